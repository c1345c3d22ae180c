// Data typed into the data grid (or handed in by a host) become the shown
// participant's AltsData records and, through the column's formula, its
// AltsValues records; the grid's edit also leaves its undo entry. Nothing
// here writes the model file: the next save does.
#include "model/Formulas.h"
#include "model/ModelChanges.h"
#include "model/Ratings.h"
#include "datagrid/DataGridSupport.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/modCheckers.h"
#include "hierarchy/TreeSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/AssessmentEdits.h"
#include "model/ops/DataGridEdits.h"

#include <cmath>
#include <optional>

using namespace DataGridSupport;

namespace {
const QString kTitle = QStringLiteral("Quorvane");
constexpr int kMaxDatum = 15;   // the width of the model file's Data column


QString nodeCaption(ModelContext &m, const QString &NID) {
    const TreeNode n = TreeSupport::treeNode(m, NID);
    return n.isNull() || !n.Exists() ? NID : n.Text();
}

// A number rounded to the grid's number of decimals.
double throughGridFormat(const AssessmentCommands &c, double x) { return Globals::fcnToDouble(c.w.fmt(x)); }

// A host's or a workbook's datum is the program's own text: its numbers are
// read with a point for the decimals, whatever the user's locale, and only
// then as the user writes them.
std::optional<double> hostNumber(const QString &datum) {
    if (auto v = Conv::fcnParseNumber(datum, QLocale::c())) return v;
    return Conv::fcnParseNumber(datum, QLocale());
}
double hostExpression(const QString &datum) {
    if (auto v = Conv::fcnEvaluate(datum, QLocale::c())) return *v;
    return Formulas::readExpression(datum);
}

// The name of an intensity as a host's datum is matched against it: capitals,
// cut before its first colon, without surrounding blanks, at most 20 characters.
QString hostMatchName(const QString &name) {
    QString s = name.toUpper();
    const int colon = s.indexOf(QLatin1Char(':'));
    if (colon >= 0) s.truncate(colon);
    return s.trimmed().left(20);
}
} // namespace

void AssessmentCommands::subProcessFlxData() {
    FlexGrid &g = *w.dataGridView()->flxData;
    const int r = g.Row(), c = g.Col();
    const QString typed = g.Text();
    if (r > m.mcAltsGlobal.Count() + 1) {
        g.setText(QString());   // a spare row below the alternatives keeps nothing
        return;
    }
    const int k = c - m.mposUDCol;
    if (k < 1 || k >= int(m.mDataGridColNIDs.size())) throw QvError(QStringLiteral("subProcessFlxData: no covering objective in column %1").arg(c));
    const QString WRT = m.mDataGridColNIDs[size_t(k)];
    if (WRT.isEmpty()) {
        // A datum stored under no objective would make every later save fail.
        Prompt::MsgBox(QStringLiteral("The data grid's column %1 has no covering objective, so the entry cannot be stored. "
                                      "Show the data grid again (Go > Data Grid) and enter it there.")
                           .arg(k),
                       Prompt::vbOKOnly | Prompt::vbExclamation, kTitle, w.widget());
        return;
    }
    const int type = w.formulaType(WRT);
    const QString AID = g.TextMatrix(r, 0);
    QString entry = typed;

    // A text too long for the file is cut; a number never is, whatever its length.
    if (!modCheckers::fcnIsNumericText(typed) && !w.mDataUndoInProgress() && typed.length() > kMaxDatum) {
        Prompt::MsgBox(QStringLiteral("Entry too long for database field definition"), Prompt::vbOKOnly, kTitle, w.widget());
        entry = typed.left(kMaxDatum);
        g.setText(entry);
        if (g.IsEditing()) g.setEditText(entry);
        w.dataGridView()->mDataPriorText = entry;
        Guards::Quietly("subProcessFlxData", [&] { AssessmentEdits::enterDatum(m, AID, WRT, QString()); });
        subFlxDataToValuesViaFormulas(r - 1, k);
    }

    Guards::Quietly("subProcessFlxData", [&] {
        QString d;
        if (type == 4) {
            if (!typed.isEmpty()) {
                // A ratings column still matches the text as it was typed.
                const int p = m.matchTextToIntensity(typed);
                d = p >= 1 ? m.mcClusterLLcritIntensities.Item(p).IID : Conv::CStr(Conv::fcnReadAnyNumber(typed).value_or(0.0));
            }
        } else {
            // One stored form whatever the locale: "0,35" typed is kept as "0.35",
            // and the cell shows what a refill will show.
            d = Conv::fcnStoredNumberText(entry);
            if (d != entry) {
                g.setText(d);
                if (g.IsEditing()) g.setEditText(d);
            }
        }
        AssessmentEdits::enterDatum(m, AID, WRT, d);
    });
}

void AssessmentCommands::subFlxDataToValuesViaFormulas(int row, int col) {
    DataGridView &v = *w.dataGridView();
    FlexGrid &g = *v.flxData;

    if (row == v.mDataPriorRow - 1 && col == v.mDataPriorCol - m.mposUDCol && !w.mDataUndoInProgress() &&
        g.Text() != v.mDataPriorText) {
        v.mcChangedData.Add(v.mDataPriorRow, v.mDataPriorCol, v.mDataPriorText, g.Text());
        w.setToolEnabled(QStringLiteral("ID_DataEditUndo"), true);
    }

    const bool redraw = g.Redraw();
    g.setRedraw(false);
    std::optional<FlagGuard<bool>> ie;
    ie.emplace(m.mIEDataEnter, true);
    m.mLastCol = m.mLastRow = 0;
    m.mNodeInFlex.clear();
    if (m.mDataGridColNIDs.size() < 2) set_mLLCritWRT();
    const int columns = int(m.mDataGridColNIDs.size()) - 1;

    int firstK = col, lastK = col, firstR = row + 1, lastR = row + 1;
    if (row == 0 && col == 0) {
        firstK = 1;
        lastK = columns;
        firstR = 2;
        lastR = g.Rows() - 1;
    } else if (col < 1 || col > columns) {
        g.setRedraw(redraw);
        throw QvError(QStringLiteral("subFlxDataToValuesViaFormulas: no covering objective in data column %1").arg(col));
    }

    // Noted once, when the pass is done (ended below, once the entry flag is put back).
    std::optional<AssessmentEdits::FormulaValues> written;
    written.emplace(m);
    QString lastWRT;
    int rowsEnd = lastR;   // the first column to meet the end of the alternatives stops the others there
    for (int k = firstK; k <= lastK; ++k) {
        const QString WRT = m.mDataGridColNIDs[size_t(k)];
        const llCritFormula *f = m.mcLLcritFormulas.Find(WRT);
        if (!f) continue;
        lastWRT = WRT;
        const QString type = f->FType.trimmed();
        std::vector<const llCritIntensity *> list;
        if (type == Formulas::Ratings || type == Formulas::Step) list = Formulas::objectiveIntensities(m.mcLLcritIntensities, WRT);
        const int gc = m.mposUDCol + k;
        for (int r = firstR; r <= rowsEnd; ++r) {
            const QString AID = r < g.Rows() && gc < g.Cols() ? g.TextMatrix(r, 0) : QString();
            if (AID.isEmpty()) {
                rowsEnd = r - 1;
                break;
            }
            const QString e = g.TextMatrix(r, gc);
            if (e.isEmpty()) {
                written->update(AID, WRT, 0);
                continue;
            }
            double value = 0;
            if (type == Formulas::Increasing || type == Formulas::Decreasing) {
                if (f->Low.isEmpty() || f->High.isEmpty()) {
                    const QString who = type == Formulas::Decreasing ? WRT : nodeCaption(m, WRT);
                    Prompt::MsgBox(QStringLiteral("Formula for ") + who + QStringLiteral(" not set properly.  Will ignore"),
                                   Prompt::vbOKOnly, kTitle, w.widget());
                    continue;
                }
                // An overflowing exponential leaves no number: the value is 0 then.
                value = Formulas::curveValue(*f, Formulas::readExpression(e)).value_or(0.0);
            } else if (type == Formulas::Direct) {
                const double x = Formulas::readExpression(e);
                if (x > 0 || e == QStringLiteral("0")) value = throughGridFormat(*this, x);
            } else if (type == Formulas::Ratings) {
                if (const AltData *d = m.mcAltsData.Find(AID + WRT)) {
                    for (const llCritIntensity *i : list)
                        if (i->IID == d->Data) {
                            value = i->Lpriority;
                            break;
                        }
                } else {
                    const QString typed = e.trimmed().toUpper();
                    for (const llCritIntensity *i : list) {
                        const Intensity *named = m.mcIntensities.Find(i->IID);
                        if (named && named->IntensityName.trimmed().toUpper() == typed) {
                            value = i->Lpriority;
                            break;
                        }
                    }
                }
                if (value == 0) {
                    const double x = Formulas::readExpression(e);
                    if (x > 0 || e == QStringLiteral("0")) value = throughGridFormat(*this, x);
                }
            } else if (type == Formulas::Step) {
                const std::optional<double> step = Formulas::stepValue(list, e);
                if (step) {
                    value = *step;
                } else {
                    g.setTextMatrix(r, gc, Conv::CStr(Globals::fcnToSingle(e), QLocale()));
                    value = 0;
                }
            } else {
                continue;   // no formula, pairwise or another type: the value is not the formula's
            }
            written->set(AID, WRT, value);
        }
    }

    Guards::Quietly("subFlxDataToValuesViaFormulas", [&] {
        if (m.mImportingExternalData) {
            const int gr = row + 1, gc = m.mposUDCol + col;
            const QString AID = gr < g.Rows() ? g.TextMatrix(gr, 0) : QString();
            if (const AltValue *val = lastWRT.isEmpty() ? nullptr : m.mcAltsValues.Find(AID + lastWRT))
                g.setCell(flexcpFloodPercent, gr, gc, val->Value * 100.0);
            return;
        }
        const QString AID = g.Row() >= 0 && g.Row() < g.Rows() ? g.TextMatrix(g.Row(), 0) : QString();
        if (const AltValue *val = lastWRT.isEmpty() ? nullptr : m.mcAltsValues.Find(AID + lastWRT))
            g.setCell(flexcpFloodPercent, g.Row(), g.Col(), std::nearbyint(val->Value * 100.0));
    });

    ie.reset();
    written.reset();
    m.mNeedsReExtraction = true;
    w.setStatusBarCaption(QString());
    g.setRedraw(redraw);
}

void AssessmentCommands::subInsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) {
    const llCritFormula *f = m.mcLLcritFormulas.Find(WRT);
    const QString type = f ? f->FType.trimmed() : QStringLiteral("NONE");
    std::vector<const llCritIntensity *> list;
    if (type == Formulas::Ratings || type == Formulas::Step) list = Formulas::objectiveIntensities(m.mcLLcritIntensities, WRT);
    QString datum = Dat;
    AssessmentEdits::HostCell cell;
    cell.note = Note;
    if (type == Formulas::Ratings) {
        QString taken;
        bool took = false, typedPriority = false;
        if (!Dat.isEmpty()) {
            const std::optional<double> typed = Conv::fcnParseNumber(Dat, QLocale::c());
            typedPriority = Dat == QStringLiteral("0") || Dat == QStringLiteral("1") ||
                            (typed && *typed >= 0 && Dat.contains(QLatin1Char('.')));
            if (typedPriority) {
                taken = Dat;
                took = true;
            } else {
                const QString wanted = Dat.toUpper().trimmed().left(20);
                for (const llCritIntensity *i : list) {
                    // An intensity without its name record can still be matched by its key.
                    const Intensity *named = m.mcIntensities.Find(i->IID);
                    if ((named && hostMatchName(named->IntensityName) == wanted) ||
                        i->IID.compare(Dat, Qt::CaseInsensitive) == 0) {
                        taken = i->IID;
                        took = true;
                        break;
                    }
                }
            }
            // The note follows, for a taken datum as for any other.
            if (took) cell.datum = taken;
        }
        // A record made here counts as changed even with an empty note; one
        // that was there only when its note differs. (The other find-or-add
        // places of the program fill other fields of other records, so they
        // keep their own code.)
        cell.noteAlone = true;
        datum = took ? taken : QString();
    } else {
        cell.datum = Dat;
    }

    std::optional<double> value;
    if (type == Formulas::Ratings) {
        value = 0.0;
        const QString upper = datum.toUpper();
        bool matched = false;
        for (const llCritIntensity *i : list)
            if (i->IID == upper) {
                value = i->Lpriority;
                matched = true;
                break;
            }
        const double typed = hostNumber(datum).value_or(0.0);
        if (!matched && (datum == QStringLiteral("0") || typed > 0)) value = typed;
    } else if (type == Formulas::Step) {
        const std::optional<double> x = hostNumber(datum);
        value = x && Formulas::startsLikeNumber(datum) ? Formulas::stepValue(list, *x) : Formulas::stepValue(list, datum);
    } else if (type == Formulas::Direct || type == Formulas::Pairwise) {
        value = hostNumber(datum).value_or(0.0);
    } else if (type == Formulas::Increasing || type == Formulas::Decreasing) {
        if (f->Low.isEmpty() || f->High.isEmpty())
            Prompt::MsgBox(QStringLiteral("Formula for ") + nodeCaption(m, WRT) + QStringLiteral(" not set properly.  Will ignore"),
                           Prompt::vbOKOnly, kTitle, w.widget());
        else
            value = Formulas::curveValue(*f, hostExpression(datum)).value_or(0.0);
    }
    cell.value = value;
    AssessmentEdits::putHostCell(m, AID, WRT, cell);
}

void AssessmentCommands::flxValues_AfterEdit(int, int) {
    // The typed value is not taken: the values stay what the formulas give,
    // so nothing the save writes changes; the values are only extracted again
    // to show the formulas' values in place of the typed text.
    m.mNeedsReExtraction = true;
    w.setStatusBarCaption(QString());
}

void AssessmentCommands::UpdateGCAltsDataFromFlxData() {}
