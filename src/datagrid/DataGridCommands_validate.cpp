// The one check every entry of the data grid passes before the grid commits
// it: refused (the editor stays open), discarded (the old text comes back)
// or accepted by its column; a covering objective's datum is stored and
// turned into its value, the row's total follows and the cursor advances.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "datagrid/DataGridChecks.h"
#include "datagrid/DataGridSupport.h"

#include "model/Formulas.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/modCheckers.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "model/ops/DataGridEdits.h"

#include <cmath>

using namespace DataGridSupport;

namespace {
const QString kTitle = QStringLiteral("Quorvane");

// A datum the model file could not hold is refused while it is still in the
// editor: kept, it would be left out of every save.
bool refusedAsTooLong(DataGridCommands &c, int row, const QString &WRT, const QString &entry) {
    ModelContext &m = c.model();
    const QString why = DataGridChecks::datumTooLong(entry, DataGridChecks::dataLimit(m), rowAlternativeName(c, row),
                                                     objectiveCaption(m, WRT));
    if (why.isEmpty()) return false;
    Prompt::MsgBox(why, Prompt::vbExclamation, kTitle, c.host().promptParent());
    return true;
}
} // namespace

void DataGridCommands::flxData_ValidateEdit(int Row, int Col, bool &Cancel) {
    const auto mine = ownEdit();   // what the entry stores is in the cell
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int n = ModelFields::alternativeCount(m);
    // No column right of the names takes an entry below the last alternative;
    // the name column does, so that a new alternative can be typed there.
    if (Col > ModelFields::posAlts(m) && Row > n + 1) {
        Cancel = true;
        return;
    }
    const QString entry = w.mPastingDataCell() ? g.Text() : g.EditText();
    const QString oldText = g.Text();

    const QString colKey = g.ColKey(Col);
    const clsGridColumn *def = colKey.isEmpty() ? nullptr : ModelFields::gridColsDefs(m).Find(colKey);
    if (def && def->UserDefined) {
        const QString refusal = DataGridChecks::udColumnRefusal(g.ColDataType(Col), entry);
        if (!refusal.isEmpty()) {
            Prompt::MsgBox(refusal, Prompt::vbExclamation, kTitle, w.promptParent());
            Cancel = true;
        }
        return;   // the cell is stored after the commit
    }
    if (Col == 0 || Col == 1) {
        Cancel = true;
        return;
    }
    if (Col == ModelFields::posAlts(m)) {
        if (entry.isEmpty() || ModelFields::pid(m) == 0 || (ModelFields::pid(m) == 1 && ModelFields::facilitator(m))) return;
        Prompt::MsgBox(QStringLiteral("Only the Facilitator can add/modify alternatives"), Prompt::vbOKOnly, QString(), w.promptParent());
        Cancel = true;
        return;
    }
    if ((ModelFields::udAID(m) > 0 && Col == ModelFields::udAID(m)) || Col == ModelFields::posTotals(m) || Col == ModelFields::posMID(m)) return;
    if (Col == ModelFields::posCosts(m)) {
        if (!entry.isEmpty() && !modCheckers::fcnIsNumericText(entry)) {
            Prompt::MsgBox(QStringLiteral("'Costs' column accepts only numeric values"), Prompt::vbExclamation, kTitle, w.promptParent());
            Cancel = true;
            g.setEditText(QString());
            return;
        }
        if (refusedAsTooLong(*this, Row, QStringLiteral("N0"), entry)) {
            Cancel = true;
            return;
        }
        Guards::Quietly("flxData_ValidateEdit", [&] {
            const QString a = g.TextMatrix(Row, 0);
            if (a.isEmpty()) return;   // no alternative in this row: nothing to keep a cost for
            const double cost = Globals::fcnToDouble(fmt(m, Formulas::readExpression(entry)));
            DataGridEdits::enterCostValue(m, a, cost);
        });
        return;   // the cost's text is stored after the commit
    }

    // A covering objective's column.
    const QString a = g.TextMatrix(Row, 0);
    if (a.isEmpty()) {
        Cancel = true;
        return;
    }
    const int k = Col - ModelFields::udCol(m);
    const QString WRT = k >= 1 && k < int(ModelFields::dataGridColNIDs(m).size()) ? ModelFields::dataGridColNIDs(m)[size_t(k)] : QString();
    const llCritFormula *f = WRT.isEmpty() ? nullptr : ModelFields::llcritFormulas(m).Find(WRT);
    bool numberType = false;
    const int t = f ? f->FType.trimmed().toInt(&numberType) : 0;
    if (!numberType || t < 1 || t > 5) {
        Prompt::MsgBox(QStringLiteral("A formula must be defined for a column in order to enter data."), Prompt::vbOKOnly,
                       QStringLiteral("Specify Formula"), w.promptParent());
        g.setEditText(oldText);
        return;
    }

    const float x = float(Formulas::readExpression(entry));
    const bool isZeroText = entry == QStringLiteral("0");
    auto store = [&] {
        if (!w.mPastingDataCell()) g.setText(entry);
        w.subProcessFlxData();
    };
    auto discard = [&] { g.setEditText(oldText); };
    bool takes = false;
    switch (t) {
    case 1:
    case 2:
    case 5: takes = x != 0.0f || isZeroText; break;
    case 3: takes = (x > 0.0f && x <= 1.0f) || isZeroText; break;
    case 4:
        // Not a number: the key handling put the intensity's name there.
        takes = Formulas::startsLikeNumber(entry) && ((x > 0.0f && x <= 1.0f) || oldText == QStringLiteral("0"));
        break;
    }
    if (takes && refusedAsTooLong(*this, Row, WRT, entry)) {
        Cancel = true;
        return;
    }
    if (takes) store();
    else discard();
    w.subFlxDataToValuesViaFormulas(Row - 1, k);

    // The combined participant sees the value its data give, not the datum.
    if (ModelFields::pid(m) == 1 && (t == 1 || t == 2 || t == 5)) {
        if (const AltValue *val = ModelFields::altsValues(m).Find(a + WRT)) {
            const QString shown = fmt(m, val->Value);
            if (w.mPastingDataCell()) g.setText(shown);
            else g.setEditText(shown);
        }
    }
    calcTotals(Row - 1);

    if (w.mMovingAfterIntensityPick() || !gProcess().gAutoAdvance || w.mPastingDataCell()) return;
    auto advance = [this, &g, n] {
        const int lastRow = n + 1, lastCol = g.Cols() - 1;
        const int r = g.Row(), c = g.Col();
        if (ModelFields::dataMoveNextDirection(m) == 0) {
            if (r < lastRow) {
                g.setRow(r + 1);
                return;
            }
            {
                FlagGuard<bool> ie(ModelFields::ieDataEnter(m), true);
                g.setRow(2);
            }
            g.setCol(c < lastCol ? c + 1 : ModelFields::udCol(m) + 1);
        } else if (ModelFields::dataMoveNextDirection(m) == 1) {
            if (c < lastCol) {
                g.setCol(c + 1);
                return;
            }
            g.setCol(ModelFields::posCosts(m) + 1);
            g.setRow(r < lastRow ? r + 1 : 2);
            g.setLeftCol(g.Col());
        }
    };
    // The grid will not move its cursor while its editor is closing: the
    // move follows once the entry is committed (and stored after the commit).
    if (g.IsEditing())
        QObject::connect(&g, &FlexGrid::AfterEdit, &g, [advance](int, int) { Guards::Quietly("flxData_ValidateEdit", advance); },
                Qt::SingleShotConnection);
    else
        Guards::Quietly("flxData_ValidateEdit", advance);
}
