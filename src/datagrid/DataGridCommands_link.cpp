// The data grid's linking command: the values of the alternatives under one
// covering objective are derived again from pairwise ratios, the ratios of
// their current values standing in for the judgments the user has not made.
// The arithmetic is in DataLinking; this file asks, fills the dialog, stores
// the judgments typed there and writes the new values back.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataLinking.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "engine/JudgmentWrite.h"
#include "hierarchy/TreeNodes.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/DataGridEdits.h"


using namespace DataGridSupport;
using DataLinking::LinkedAlt;

namespace {

void totalsOn(ModelContext &m, DataGridHost &w) {
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    w.setToolState(QStringLiteral("ID_ViewDataTotalCost_1"), 1);
}

// How the linking is to be done: 1..4, 0 when the user gave an empty answer.
int askMethod(DataGridHost &w, int linkedCount, int &diagonals) {
    const QChar cr(13);
    const QString prompt = QStringLiteral("Method: ") + cr +
                           QStringLiteral(" '1' artificials on primary diagonal, remove 'to' columns of reals") + cr +
                           QStringLiteral(" '2' artificials on k diagonals, remove those in columns of reals") + cr +
                           QStringLiteral(" '3' artificlas in every cell, remove those in columns of reals") + cr +
                           QStringLiteral(" '4' artificals in every cell,don't remove");
    for (;;) {
        const QString a = Prompt::InputBox(prompt, QString(), QString(), nullptr, w.promptParent());
        if (a.isEmpty()) return 0;
        if (a == QLatin1String("1") || a == QLatin1String("3") || a == QLatin1String("4")) return a.toInt();
        if (a != QLatin1String("2")) continue;
        for (;;) {
            const QString k = Prompt::InputBox(QStringLiteral("How many diagonals of artificials should be generaged?"),
                                               QString(), QString(), nullptr, w.promptParent());
            if (k.isEmpty()) return 0;
            bool ok = false;
            const int n = k.trimmed().toInt(&ok);
            if (ok && n >= 1 && n <= linkedCount) {
                diagonals = n;
                return 2;
            }
        }
    }
}

void unloadLinkingDialog(DataGridHost &w) {
    delete w.mLinkingDialog();
    w.setLinkingDialog(nullptr);
}

} // namespace

void DataGridCommands::mnuDataAssessLinkViaPairwise() {
    const TreeNode node = TreeSupport::selectedNode(m);
    if (node.isNull()) return;
    const QString WRT = node.Key();
    // The grid draws what the linking changes itself (its values' bars, below).
    const auto mine = ownEdit();
    // The copy first: deriving the values already deletes the objective's
    // stored values from the file.
    const QString caption = strBas::fcnStripPriorityText(node.Text());
    if (!w.fcnRevertCopyFirst(QStringLiteral("Linking in Datagrid at") + caption, QStringLiteral("The link"))) return;
    m.windowHooks().subDataToValuesViaFormulas(WRT);

    // The participant's values under the objective, as they have just been
    // derived from the data; rows of alternatives that are not global are left out.
    auto valueOf = [&](const QString &AID, double &v) {
        if (!m.mcAltsGlobal.Exists(AID)) return false;
        const AltValue *r = m.mcAltsValues.Find(AID + WRT);
        if (!r || r->Value == 0.0) return false;
        v = r->Value;
        return true;
    };

    if (m.mcAltsSelected.Count() == 0 && !m.mFlxDataUpToDate) subSwitchInAltDataGrid();
    subCollectSelectedAlts();
    m.mcAltsSelected = view().cSelectedAlts;
    std::vector<QString> selection;
    if (m.mcAltsSelected.Count() == 0)
        for (int i = 1; i <= m.mcAltsGlobal.Count(); ++i) selection.push_back(m.mcAltsGlobal.Item(i).AID);
    else
        for (int i = 1; i <= m.mcAltsSelected.Count(); ++i) selection.push_back(m.mcAltsSelected.Item(i));

    std::vector<frmLinkingAltsinDatagrid::Shown> shown;
    for (const QString &AID : selection) {
        double v = 0.0;
        if (valueOf(AID, v)) shown.push_back({AID, m.mcAltsGlobal.Item(AID).AltName.trimmed(), v});
    }
    std::vector<LinkedAlt> linked;
    for (int i = 1; i <= m.mcAltsGlobal.Count(); ++i) {
        double v = 0.0;
        const QString &AID = m.mcAltsGlobal.Item(i).AID;
        if (valueOf(AID, v)) linked.push_back({AID, v});
    }

    if (!m.mFlxDataUpToDate) {
        subSetDataGridWithData();
        totalsOn(m, w);
        calcTotals(0);
    }
    totalsOn(m, w);
    calcTotals(0);

    int diagonals = 1;
    int method = askMethod(w, int(linked.size()), diagonals);
    if (method == 0) {
        unloadLinkingDialog(w);
        return;
    }

    if (!w.mLinkingDialog()) w.setLinkingDialog(new frmLinkingAltsinDatagrid(w.promptParent()));
    frmLinkingAltsinDatagrid &dlg = *w.mLinkingDialog();
    FlexGrid &g = *dlg.grid;
    const int count = int(shown.size());
    dlg.setWindowTitle(caption);
    const Functions::SingleMatrix E = dlg.fill(m.mcJudgments, WRT, shown);
    dlg.mCommand = QStringLiteral("CANCEL");
    Prompt::ExecDialog(dlg, QStringLiteral("frmLinkingAltsinDatagrid"));

    if (dlg.mCommand == QLatin1String("ERASE")) {
        DataGridEdits::removeObjectiveJudgments(m, WRT);
        method = DataLinking::PrimaryDiagonal;
    } else if (dlg.mCommand != QLatin1String("GO")) {
        unloadLinkingDialog(w);
        return;
    }

    // The judgments typed over the ratios; a cell left as it was, or emptied, stores nothing.
    for (int i = 1; i <= count; ++i)
        for (int t = i + 1; t <= count; ++t) {
            const QString text = g.TextMatrix(i, t);
            if (text.isEmpty()) continue;
            const double x = DataLinking::leadingNumber(text);
            if (DataLinking::sameEntry(E[i][t], x)) continue;
            // Read as a single, put in the pair's order, kept to fifteen digits.
            DataGridEdits::writeLinkedJudgment(m, WRT, shown[size_t(i - 1)].AID, shown[size_t(t - 1)].AID, double(float(x)));
        }

    const Functions::SingleMatrix A = DataLinking::fcnBuildLinkingMatrix(m.mcJudgments, WRT, linked, method, diagonals);
    const DataLinking::Rescaled r = DataLinking::fcnRescaledLinkedValues(int(linked.size()), A, linked);
    if (!r.failure.isEmpty()) {
        dlg.hide();
        Prompt::MsgBox(r.failure, Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    cAltValues values;
    for (size_t p = 0; p < linked.size(); ++p) {
        AltValue v;
        v.AID = linked[p].AID;
        v.WRT = WRT;
        v.Value = double(r.values[p + 1]);
        if (!values.Exists(v.AID + v.WRT)) values.Add(v, v.AID + v.WRT);
    }
    DataGridEdits::updateAlternativeValues(m, values);
    if (view().mshowValuesOnDataGrid) subSetDataGridWithValues();
    else subUpdateDataGridWithValues();
    calcTotals(0);
    unloadLinkingDialog(w);
}

void DataGridCommands::subUpdateDataGridWithValues() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    g.setRedraw(false);
    KeyedCollection<TreeNode> objectives;
    Guards::Quietly("subUpdateDataGridWithValues: objectives", [&] { w.LLcritFormulasLoad(objectives); });
    const int N = m.mcAltsGlobal.Count();
    v.mDataGridAIDs.assign(size_t(N) + 1, QString());
    const int M = int(m.mDataGridColNIDs.size()) - 1;
    for (int k = 1; k <= N && k + 1 < g.Rows(); ++k) {
        const QString &AID = m.mcAltsGlobal.Item(k).AID;
        for (int c = 1; c <= M && m.mposUDCol + c < g.Cols(); ++c) {
            const int row = k + 1, col = m.mposUDCol + c;
            const QString &WRT = m.mDataGridColNIDs[size_t(c)];
            const int type = formulaType(m, WRT);
            const AltValue *val = m.mcAltsValues.Find(AID + WRT);
            if (type == 8 || type == 9) {
                const float x = val ? float(val->Value) : 0.0f;
                if (x <= 0.0f) continue;
                g.setCell(flexcpFloodColor, row, col, lightYellow());
                g.setCell(flexcpFloodPercent, row, col, double(x) * 100.0);
            } else if (val) {
                g.setCell(flexcpFloodColor, row, col, activeBorder());
                g.setCell(flexcpFloodPercent, row, col, val->Value * 100.0);
            }
        }
    }
    g.setRedraw(true);
}
