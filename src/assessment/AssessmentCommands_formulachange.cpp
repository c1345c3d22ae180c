// Recording an edited formula and bringing every participant's values in line
// with it; the confirmation before a type change discards data. And the
// formula-type command: a covering objective gets a new formula type, the
// data that type cannot use go, and the editor the type needs opens.
#include "assessment/FormulaGridView.h"
#include "model/Formulas.h"
#include "assessment/UtilityCurveView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "common/strBas.h"
#include "hierarchy/TreeSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/AssessmentWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "model/People.h"
#include "model/ops/AssessmentEdits.h"
#include "model/ops/DataGridEdits.h"

#include <QHash>
#include <QLabel>
#include <QScopeGuard>

namespace {

QVariant pidParam(float pid) { return qint64(pid); }

bool isCurve(const QString &t) { return t == Formulas::Increasing || t == Formulas::Decreasing; }

} // namespace

void AssessmentCommands::subDataToValuesViaFormulas(const QString &WRT) {
    const llCritFormula *current = m.fcnCurrentObjFormula();
    const bool pairwise = current && current->FType.trimmed().toInt() == 9;
    if (!pairwise && !WRT.isEmpty()) {
        Guards::Quietly("subDataToValuesViaFormulas: delete", [&] {
            if (m.mAdoCn)
                AssessmentWrites::removeValues(m, WRT, pidParam(m.mPID));
        });
        AssessmentEdits::removeAlternativeValuesUnder(m, WRT);
    }

    // The objectives in the order of their first datum, each with its data in
    // collection order, gathered in one pass. The data are copied: a message
    // box below lets events run.
    QStringList objectives;
    std::vector<QList<AltData>> dataOf;
    QHash<QString, qsizetype> objectiveAt;   // by the case-folded key
    // The same spellings come back datum after datum: each is folded once.
    QHash<QString, qsizetype> spellingAt;
    for (const AltData &d : m.mcAltsData) {
        if (!WRT.isEmpty() && d.WRT.compare(WRT, Qt::CaseInsensitive) != 0) continue;
        auto at = spellingAt.constFind(d.WRT);
        if (at == spellingAt.constEnd()) {
            const QString folded = d.WRT.toCaseFolded();
            auto it = objectiveAt.constFind(folded);
            if (it == objectiveAt.constEnd()) {
                it = objectiveAt.insert(folded, objectives.size());
                objectives << d.WRT;
                dataOf.emplace_back();
            }
            at = spellingAt.insert(d.WRT, *it);
        }
        dataOf[size_t(*at)] << d;
    }

    AssessmentEdits::FormulaValues written(m);
    auto write = [&](const AltData &d, double value) { written.set(d.AID, d.WRT, value); };

    if (WRT.isEmpty()) AssessmentEdits::reserveAlternativeValues(m, m.mcAltsData.Count());
    for (qsizetype at = 0; at < objectives.size(); ++at) {
        const QString &objective = objectives[at];
        const QList<AltData> data = std::move(dataOf[size_t(at)]);
        const llCritFormula *f = m.mcLLcritFormulas.Find(objective);
        const QString type = f ? f->FType.trimmed() : Formulas::NoFormula;
        // The formula's kind is told once per objective, not once per datum.
        enum class Kind { Ratings, Step, Number, Curve, None };
        const Kind kind = type == Formulas::Ratings                              ? Kind::Ratings
                          : type == Formulas::Step                               ? Kind::Step
                          : type == Formulas::Direct || type == Formulas::Pairwise ? Kind::Number
                          : isCurve(type)                                        ? Kind::Curve
                                                                                 : Kind::None;
        if (kind == Kind::None) continue;
        std::vector<const llCritIntensity *> intensities;
        if (kind == Kind::Ratings || kind == Kind::Step)
            intensities = Formulas::objectiveIntensities(m.mcLLcritIntensities, objective);
        for (const AltData &d : data) {
            Guards::Quietly("subDataToValuesViaFormulas", [&] {
                if (kind == Kind::Ratings) {
                    write(d, Formulas::ratingValue(intensities, d.Data));
                } else if (kind == Kind::Step) {
                    if (auto v = Formulas::stepValue(intensities, d.Data)) write(d, *v);
                } else if (kind == Kind::Number) {
                    write(d, Formulas::readNumber(d.Data));
                } else {
                    if (f->Low.isEmpty() || f->High.isEmpty()) {
                        const TreeNode node = TreeSupport::treeNode(m, objective);
                        const QString caption = node.isNull() ? objective : node.Text();
                        Prompt::MsgBox(QStringLiteral("Formula for ") + caption + QStringLiteral(" not set properly.  Will ignore"),
                                       Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.widget());
                        return;
                    }
                    if (auto v = Formulas::curveValue(*f, Formulas::readExpression(d.Data))) write(d, *v);
                }
            });
        }
    }
}

void AssessmentCommands::AfterFormulaChange() {
    w.setMExitSetMainTlb(true);
    const auto done = qScopeGuard([this] {
        w.setStatusBarCaption(QString());
        w.setMExitSetMainTlb(false);
    });
    if (w.currentTab() == 8 && w.flxData() && w.flxData()->Col() == w.mFormulaTypeDataCol() && !m.mFormulaChanged) return;

    w.setStatusBarCaption(QStringLiteral("Please Wait..."));
    if (w.flxFormulas()) w.setFormulaRowText(w.flxFormulas()->Row());

    const llCritFormula *f = m.fcnCurrentObjFormula();
    const QString WRT = f ? f->WRT : QString();
    const QString type = f ? f->FType.trimmed() : QString();
    if (f) {
        const QString orig = m.mOrigFormulaType.trimmed();
        if (type != orig) {
            if (isCurve(type)) {
                if (!isCurve(orig)) subRemoveDataAndValuesFromColumn(WRT);
            } else if (type == Formulas::NoFormula) {
                subRemoveDataAndValuesFromColumn(WRT);
                AssessmentEdits::removeIntensitiesOf(m, WRT);
            } else if (type == Formulas::Pairwise) {
                subRemoveDataAndValuesFromColumn(WRT);   // keeps the values: they become the judgments
            } else {
                subRemoveDataAndValuesFromColumn(WRT);
                if (w.flxData()) w.flxData()->setRedraw(true);
            }
        } else if (type == Formulas::Ratings || type == Formulas::Step) {
            if (!w.mPastingFormulas() && !w.mKeepDataGridColumn() && w.flxData() && w.flxFormulas())
                w.flxData()->setCol(w.flxFormulas()->Row() + m.mposUDCol);
            w.setIntensitiesForDataCol();
            // Data naming an intensity the editor removed name nothing now.
            Guards::Quietly("AfterFormulaChange: removed intensities", [&] {
                for (const llCritIntensity &o : w.mcOrigIntensities()) {
                    if (o.WRT.compare(WRT, Qt::CaseInsensitive) != 0 || m.mcLLcritIntensities.Exists(WRT + o.IID)) continue;
                    if (m.mAdoCn)
                        AssessmentWrites::removeDataOfIntensity(m, WRT, o.IID);
                    AssessmentEdits::removeDataNamingIntensity(m, WRT, o.IID);
                }
            });
        }
        if (!m.mIsCombinedChecked && type != Formulas::Pairwise) subDataToValuesViaFormulas(WRT);
    }

    // Every other participant's values follow the formula, one participant at a time.
    const float remembered = m.mPID;
    ProcessState &g = gProcess();
    // Off for the whole loop, so that the model is not recalculated once per
    // participant; back on every way out, a failing combination included.
    const bool recalculate = g.gRecalculateBeforeSave;
    g.gRecalculateBeforeSave = false;
    auto restoreRecalculation = qScopeGuard([&g, recalculate] { g.gRecalculateBeforeSave = recalculate; });
    auto coverShowing = [this] { return w.pCover() && !w.pCover()->isHidden(); };
    QList<Person> people;
    Guards::Quietly("AfterFormulaChange: people", [&] {
        if (m.mAdoCn) people = People::readPeople(*m.mAdoCn);
    });
    bool savedShown = false;
    if (people.size() >= 2) {
        Guards::Quietly("AfterFormulaChange: save", [&] {
            if (!coverShowing()) w.pCoverOn(true);
            // The shown participant's edits go to the file now, whatever the
            // host did before calling.
            m.subSaveIntoWorkingCopy(true);
            savedShown = !m.mEditsNotInWorkingCopy;
        });
    }
    // The loop loads other participants' rows and then the shown one's again
    // from the file: after a failed save that would throw his changes away,
    // so they stay in memory, unsaved, and the others wait for the next change.
    if (savedShown) {
        w.pCoverOn(true);
        w.pCoverOn(false);
        const TreeNode node = TreeSupport::treeNode(m, WRT);
        const QString caption = node.isNull() ? QString() : strBas::fcnStripPriorityText(node.Text());
        for (const Person &p : people) {
            const float pid = float(p.PID);
            if (p.Combined || pid == remembered) continue;
            Guards::Quietly("AfterFormulaChange: participant", [&] {
                w.setStatusBarCaption(f ? QStringLiteral("Saving values wrt: ") + caption + QStringLiteral(" for: ") + p.PersonName
                                      : QStringLiteral("Saving values for: ") + p.PersonName);
                Guards::DoEvents(m.mCallFromDoEvents);
                {
                    FlagGuard<bool> ie(m.mIE, true);
                    m.loadIndivInfo(pid);
                }
                // Nothing to recompute without data; a pairwise formula works on
                // the values, which outlive the data removed above.
                if (m.mcAltsData.isEmpty() && (type != Formulas::Pairwise || m.mcAltsValues.isEmpty())) return;
                m.mPID = pid;
                if (!f)
                    subDataToValuesViaFormulas(QString());
                else if (type == Formulas::Pairwise)
                    subConvertValuesToJudgments();
                else
                    subDataToValuesViaFormulas(WRT);
                // This participant's rows were just loaded, saved: what the
                // formula made of them is written whether or not a value moved.
                FlagGuard<bool> participantsOnly(m.mSavingForParticipants, true);
                m.subSaveIntoWorkingCopy(true);
            });
        }
        Guards::Quietly("AfterFormulaChange: back", [&] {
            m.mPID = remembered;
            m.loadIndivInfo(m.mPID);
        });
        // The participant shown read back from the file is no edit, so no
        // change tells the grid: filled now when shown (the cell entered
        // below reads it), else when its tab is entered.
        w.refillIfShown();
        w.setStatusBarCaption(QString());
        if (!coverShowing()) w.pCoverOn(true, false, QStringLiteral("Combining..."));
        if (type != Formulas::Pairwise) w.mnuDataEditCombineWhat_Click(3);
        w.setMDontTurnPcoverOff(false);
    }
    g.gRecalculateBeforeSave = recalculate;
    restoreRecalculation.dismiss();
    if (!coverShowing()) w.pCoverOn(true);

    if (m.mPID != remembered) {
        QVariant back = remembered;
        m.subChangePerson(back);
    }
    if (coverShowing()) {
        w.calcTotals(0);
    } else {
        w.pCoverOn(true, false, QStringLiteral("Calculating Totals..."));
        w.calcTotals(0);
        w.pCoverOn(false);
    }

    w.setMIeSwitchInAltsDataGrid(false);
    if (!w.mPastingFormulas()) {
        // The cell is entered anew below, which reads the grid and sets its
        // tools: the grid is brought up to date (filled only when a change
        // left it stale) and switched in now, not at the command's end.
        w.subSwitchInAltDataGrid();
        m.mDataGridPrevCol = 0;   // the cell counts as newly entered
        w.flxData_EnterCell();
    }
    m.mFormulaChanged = false;
    // A NONE formula is not stored: once followed up, it is no formula at all.
    if (m.mNewObjFormula && m.mNewObjFormula->FType.trimmed() == Formulas::NoFormula) m.unsetCurrentObjFormula();
}

// The edited record replaces the stored one; a NONE formula is not stored, so
// the objective is left without a record (the edited one stays the current
// formula, unstored, for the follow-up to compare its type). Either way the
// formulas differ from the file's until the next save writes them, a first
// formula of an objective as much as a replaced one.
void AssessmentCommands::checkAnDoFormulaAddition() {
    const llCritFormula *f = m.fcnCurrentObjFormula();
    if (!f) return;
    AssessmentEdits::recordEditedFormula(m);
}

void AssessmentCommands::RecordFormulaChange() {
    checkAnDoFormulaAddition();
    m.mNeedsReExtraction = true;
    w.setMNeedsReExtractionFormulaChange(true);
}

bool AssessmentCommands::OKtoReplaceExistingData(int OrigFormulaType, int newFormulaType) {
    QString question;
    switch (OrigFormulaType) {
    case 1:
    case 2:
        if (newFormulaType != 1 && newFormulaType != 2) question = QStringLiteral("This will replace any existing data. Proceed?");
        break;
    case 3:
    case 4:
    case 5:
        if (newFormulaType != OrigFormulaType) question = QStringLiteral("This will replace any existing data. Proceed?");
        break;
    case 9:
        if (newFormulaType != 8)
            question = QStringLiteral("This will replace any pairwise comparisons if alternatives are subsequently extracted. Proceed?");
        break;
    default:
        break;
    }
    if (question.isEmpty()) return true;
    return Prompt::MsgBox(question, Prompt::vbOKCancel, QStringLiteral("Proceed?"), w.widget()) == Prompt::vbOK;
}

// Only the facilitator may give up a formula for pairwise comparisons.
bool AssessmentCommands::oktoChangeFormulaToPairwise(const QString &sKey) {
    if (w.currentTab() == 10) return true;
    const QString key = sKey.isEmpty() ? w.selectedKey() : sKey;
    const QString ftype = m.ftypeOfNode(key).trimmed();
    if (Formulas::isJudgedPairwise(ftype)) return true;
    const int code = ftype.toInt();
    QString name = code > 0 && code < int(w.mFormulaTypeNames().size()) ? w.mFormulaTypeNames()[size_t(code)] : QString();
    if (name.isEmpty()) name = Formulas::typeName(code);
    const bool printing = Engine::calcState().gPrintingModelReport;
    if (m.mFacilitator) {
        if (printing) return false;
        return Prompt::MsgBox(QStringLiteral("There is a ") + name +
                                  QStringLiteral(" formula associated with this node.  Do you wish to remove the formula "
                                                 "(abandoning any existing data) and derive priorities with pairwise "
                                                 "comparisons instead?"),
                              Prompt::vbYesNo | Prompt::vbDefaultButton2, QString(), w.widget()) == Prompt::vbYes;
    }
    if (!printing)
        Prompt::MsgBox(QStringLiteral("There is a ") + name +
                           QStringLiteral(" formula associated with this node so you can not make pairwise comparisons."),
                       Prompt::vbOKOnly, QString(), w.widget());
    if (w.Tab1()) w.Tab1()->setCurrTab(w.mEnteredTabFrom());
    w.setMWindowSwitchInProgress(false);
    m.mAbort = 1;
    return false;
}

// After judgments were entered for an objective with a data formula, the
// formula becomes a pairwise one: its data go, its values become judgments.
void AssessmentCommands::checkAndDoFormulaRemoval() {
    const TreeNode node = TreeSupport::selectedNode(m);
    if (node.isNull() || TreeSupport::childCount(node) > 0) return;
    if (m.mcAltsActive.isEmpty() || comparingIntensities() || mShown.alternativeClusters) return;
    if (!oktoChangeFormulaToPairwise(QString())) return;
    const QString key = TreeSupport::keyOf(node);
    const QString earlier = m.ftypeOfNode(key);
    if (Formulas::isJudgedPairwise(earlier)) return;
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before Changing Formula to Pairwise"), QStringLiteral("The change of formula"))) return;
    if (m.mcLLcritFormulas.Exists(key)) m.setCurrentObjFormula(key);
    else m.setNewCurrentObjFormula(key);
    AssessmentEdits::setEditedFormulaType(m, Formulas::Pairwise);
    // The follow-up compares with the type the objective had, whatever an
    // editor opened earlier left here.
    m.mOrigFormulaType = earlier;
    m.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
    m.mJdgInClusterChanged = true;   // the grid holds judgments not recorded yet: its own mark
    RecordFormulaChange();
    AfterFormulaChange();
    m.mNeedsReExtraction = false;
}

// ---- the formula-type command ----

namespace {
// The covering objective of formula-grid row or data-grid column k (from 1).
QString objectiveAt(const ModelContext &m, int k) {
    return k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[size_t(k)] : QString();
}
} // namespace

void AssessmentCommands::MnuFormType_Click(int Index) { subFormulaType(Index, false); }

void AssessmentCommands::subFormulaType(int Index, bool noPrompt) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    w.setMIeSwitchInAltsDataGrid(true);
    const auto clear = qScopeGuard([this] { w.setMIeSwitchInAltsDataGrid(false); });

    if (!noPrompt && !(m.mPID == 0 || (m.mPID == 1 && m.mFacilitator))) {
        Prompt::MsgBox(QStringLiteral("Open Facilitator or Combined model to define a formula"), Prompt::vbOKOnly, QString(),
                       w.widget());
        return;
    }
    const int tab = w.currentTab();
    w.setMEnteredTabFrom(tab);

    // The objective's formula as it is; an objective without one counts as type "0".
    QString key = w.selectedKey();
    QString earlier = QStringLiteral("0");
    if (const llCritFormula *f = m.mcLLcritFormulas.Find(key)) earlier = f->FType;
    const QString earlierTrimmed = earlier.trimmed();
    bool wasStored = m.mcLLcritFormulas.Exists(key);
    if (wasStored) m.setCurrentObjFormula(key);
    else m.setNewCurrentObjFormula(key).FType = earlier;
    // A command that ends before the change leaves no stand-in record behind.
    auto dropStandIn = [&] {
        if (!wasStored) m.unsetCurrentObjFormula();
    };

    if (!noPrompt) {
        if (!OKtoReplaceExistingData(earlierTrimmed.toInt(), Index)) {
            if (w.flxFormulas() && w.mFormulaGrid()) w.flxFormulas()->setTextMatrix(w.flxFormulas()->Row(), w.flxFormulas()->Col(), w.mFormulaGrid()->mFlxFormulasPriorText);
            dropStandIn();
            return;
        }
        if (Index == 0 || Index == 8 || Index == 9) {
            const clsGridColumn *col = m.mcGridColsDefs.Find(key);
            if (col && !col->ColumnConnection.isEmpty()) w.mnuMappingDelete_Click(key);
        }
    }

    // The tree follows the grid the command was given in.
    if (tab == 7 && w.flxFormulas()) {
        Guards::Quietly("subFormulaType: formula row", [&] { w.selectKey(objectiveAt(m, w.flxFormulas()->Row())); });
    } else if (tab == 8 && w.flxData()) {
        const int col = w.flxData()->Col();
        if (col <= m.mposUDCol && !noPrompt) {
            Prompt::MsgBox(QStringLiteral("To perform this operation you have to choose a column other than 'Alternative'"),
                           Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.widget());
            dropStandIn();
            return;
        }
        if (w.flxFormulas() && col - m.mposUDCol >= 1 && col - m.mposUDCol < w.flxFormulas()->Rows()) w.flxFormulas()->setRow(col - m.mposUDCol);
        w.selectKey(objectiveAt(m, col - m.mposUDCol));
    }

    const QString toolKey = QStringLiteral("ID_FormType_") + QString::number(Index);
    QString caption;
    if (w.toolExists(toolKey)) {
        caption = w.toolText(toolKey);
        const qsizetype amp = caption.indexOf(u'&');
        if (amp >= 0) caption.remove(amp, 1);
    } else if (tab != 7) {
        dropStandIn();
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    }
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before Changing Formula to ") + caption, QStringLiteral("The change of formula"))) {
        if (!noPrompt && w.flxFormulas() && w.mFormulaGrid()) w.flxFormulas()->setTextMatrix(w.flxFormulas()->Row(), w.flxFormulas()->Col(), w.mFormulaGrid()->mFlxFormulasPriorText);
        dropStandIn();
        return;
    }

    // The record that gets the new type: curves, ratings, steps and NONE keep
    // the existing record's range and bounds; any other type starts afresh.
    key = w.selectedKey();
    const bool keeps = Index == 1 || Index == 2 || Index == 4 || Index == 5 || Index == 8;
    if (keeps && m.mcLLcritFormulas.Exists(key)) m.setCurrentObjFormula(key);
    else m.setNewCurrentObjFormula(key);
    wasStored = true;   // from here the record is the objective's formula
    const QString newType = QString::number(Index);
    AssessmentEdits::setEditedFormulaType(m, newType);

    if (Index == 1) w.utilityCurveView()->mDecreasing = false;
    else if (Index == 2) w.utilityCurveView()->mDecreasing = true;
    else if (Index == 8) m.mNeedsReExtraction = m.mFormulaChanged = true;   // the record's change is noted as it is recorded next

    checkAnDoFormulaAddition();

    switch (Index) {
    case 1:
    case 2:
        subShowUtilityCurveTab();
        break;
    case 4:
        mnuFormulasRatings_Click();
        break;
    case 5:
        setOrigIntensitiesCollection(key);
        mnuFormulasStep_Click();
        break;
    case 3:
    case 8:
        m.mOrigFormulaType = earlier;
        m.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
        w.setMExitSetMainTlb(true);
        AfterFormulaChange();
        break;
    default:
        if (w.flxData() && !w.flxData()->ColIsVisible(w.flxData()->Col())) w.flxData()->setLeftCol(w.flxData()->Col());
        break;
    }

    if (newType != earlierTrimmed) {
        m.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
        m.mNeedsReExtraction = true;
        w.setMNeedsReExtractionFormulaChange(true);
    }
    m.mOrigFormulaType = earlier;
    if (w.currentTab() == 8 && w.flxData()) w.setMFormulaTypeDataCol(w.flxData()->Col());

    if (w.mEnteredTabFrom() == 7) {
        if (Index != 4 && Index != 5) w.ShowHideTab(10, false);
        if (Index != 1 && Index != 2) w.ShowHideTab(9, false);
    } else if (w.mEnteredTabFrom() == 8 && Index == 4) {
        w.setToolVisible(QStringLiteral("ID_DataEdit"), false);
    }
}

void AssessmentCommands::subRemoveDataAndValuesFromColumn(const QString &WRT) {
    if (m.mAdoCn) AssessmentWrites::removeAllData(m, WRT);
    AssessmentEdits::removeAlternativeDataUnder(m, WRT);
    // Under a pairwise formula the values stay: they become the judgments.
    const llCritFormula *f = m.fcnCurrentObjFormula();
    if (f && f->FType.trimmed().toInt() == 9) return;
    if (m.mAdoCn) AssessmentWrites::removeAllValues(m, WRT);
    AssessmentEdits::removeAlternativeValuesUnder(m, WRT);
}

void AssessmentCommands::subRemoveJudgmentsForColumn(const QString &WRT) {
    if (m.mAdoCn) AssessmentWrites::removeAllJudgments(m, WRT);
    AssessmentEdits::removeJudgmentsUnder(m, WRT);
}
