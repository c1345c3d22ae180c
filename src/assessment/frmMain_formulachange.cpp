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
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "model/ops/AssessmentWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "model/People.h"

#include <QHash>
#include <QLabel>
#include <QScopeGuard>

namespace {

QVariant pidParam(float pid) { return qint64(pid); }

bool isCurve(const QString &t) { return t == Formulas::Increasing || t == Formulas::Decreasing; }

} // namespace

void frmMain::subDataToValuesViaFormulas(const QString &WRT) {
    mNotSaved = true;
    const llCritFormula *current = fcnCurrentObjFormula();
    const bool pairwise = current && current->FType.trimmed().toInt() == 9;
    if (!pairwise && !WRT.isEmpty()) {
        Guards::Quietly("subDataToValuesViaFormulas: delete", [&] {
            if (mAdoCn)
                AssessmentWrites::removeValues(*this, WRT, pidParam(mPID));
        });
        for (int i = mcAltsValues.Count(); i >= 1; --i)
            if (mcAltsValues.Item(i).WRT.compare(WRT, Qt::CaseInsensitive) == 0) mcAltsValues.Remove(i);
    }

    // The objectives in the order of their first datum, each with its data in
    // collection order, gathered in one pass. The data are copied: a message
    // box below lets events run.
    QStringList objectives;
    std::vector<QList<AltData>> dataOf;
    QHash<QString, qsizetype> objectiveAt;   // by the case-folded key
    // The same spellings come back datum after datum: each is folded once.
    QHash<QString, qsizetype> spellingAt;
    for (const AltData &d : mcAltsData) {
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

    auto write = [&](const AltData &d, double value) {
        AltValue &v = recordFor(mcAltsValues, d.AID, d.WRT);
        v.Value = value;
        v.Changed = true;
    };

    if (WRT.isEmpty()) mcAltsValues.reserve(mcAltsValues.Count() + mcAltsData.Count());
    for (qsizetype at = 0; at < objectives.size(); ++at) {
        const QString &objective = objectives[at];
        const QList<AltData> data = std::move(dataOf[size_t(at)]);
        const llCritFormula *f = mcLLcritFormulas.Find(objective);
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
            intensities = Formulas::objectiveIntensities(mcLLcritIntensities, objective);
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
                        const TreeNode node = TreeSupport::treeNode(*this, objective);
                        const QString caption = node.isNull() ? objective : node.Text();
                        Prompt::MsgBox(QStringLiteral("Formula for ") + caption + QStringLiteral(" not set properly.  Will ignore"),
                                       Prompt::vbOKOnly, QStringLiteral("Quorvane"), promptParent());
                        return;
                    }
                    if (auto v = Formulas::curveValue(*f, Formulas::readExpression(d.Data))) write(d, *v);
                }
            });
        }
    }
    mAltValuesChanged = true;
}

void frmMain::AfterFormulaChange() {
    mExitSetMainTlb = true;
    const auto done = qScopeGuard([this] {
        setStatusBarCaption(QString());
        mExitSetMainTlb = false;
    });
    if (Tabs::currentTab(*this) == 8 && flxData && flxData->Col() == mFormulaTypeDataCol && !mFormulaChanged) return;

    setStatusBarCaption(QStringLiteral("Please Wait..."));
    if (flxFormulas) setFormulaRowText(flxFormulas->Row());

    const llCritFormula *f = fcnCurrentObjFormula();
    const QString WRT = f ? f->WRT : QString();
    const QString type = f ? f->FType.trimmed() : QString();
    if (f) {
        const QString orig = mOrigFormulaType.trimmed();
        if (type != orig) {
            if (isCurve(type)) {
                if (!isCurve(orig)) subRemoveDataAndValuesFromColumn(WRT);
            } else if (type == Formulas::NoFormula) {
                subRemoveDataAndValuesFromColumn(WRT);
                for (int i = mcLLcritIntensities.Count(); i >= 1; --i)
                    if (mcLLcritIntensities.Item(i).WRT.compare(WRT, Qt::CaseInsensitive) == 0) mcLLcritIntensities.Remove(i);
            } else if (type == Formulas::Pairwise) {
                subRemoveDataAndValuesFromColumn(WRT);   // keeps the values: they become the judgments
            } else {
                subRemoveDataAndValuesFromColumn(WRT);
                subSetDataGridWithData();
                if (flxData) flxData->setRedraw(true);
            }
        } else if (type == Formulas::Ratings || type == Formulas::Step) {
            if (!mPastingFormulas && !mKeepDataGridColumn && flxData && flxFormulas)
                flxData->setCol(flxFormulas->Row() + mposUDCol);
            setIntensitiesForDataCol();
            // Data naming an intensity the editor removed name nothing now.
            Guards::Quietly("AfterFormulaChange: removed intensities", [&] {
                for (const llCritIntensity &o : mcOrigIntensities) {
                    if (o.WRT.compare(WRT, Qt::CaseInsensitive) != 0 || mcLLcritIntensities.Exists(WRT + o.IID)) continue;
                    if (mAdoCn)
                        AssessmentWrites::removeDataOfIntensity(*this, WRT, o.IID);
                    for (int i = mcAltsData.Count(); i >= 1; --i) {
                        const AltData &d = mcAltsData.Item(i);
                        if (d.WRT.compare(WRT, Qt::CaseInsensitive) == 0 && d.Data == o.IID) mcAltsData.Remove(i);
                    }
                    mFlxDataUpToDate = false;
                }
            });
        }
        if (!mIsCombinedChecked && type != Formulas::Pairwise) subDataToValuesViaFormulas(WRT);
    }

    // Every other participant's values follow the formula, one participant at a time.
    const float remembered = mPID;
    ProcessState &g = gProcess();
    // Off for the whole loop, so that the model is not recalculated once per
    // participant; back on every way out, a failing combination included.
    const bool recalculate = g.gRecalculateBeforeSave;
    g.gRecalculateBeforeSave = false;
    auto restoreRecalculation = qScopeGuard([&g, recalculate] { g.gRecalculateBeforeSave = recalculate; });
    auto coverShowing = [this] { return pCover && !pCover->isHidden(); };
    QList<Person> people;
    Guards::Quietly("AfterFormulaChange: people", [&] {
        if (mAdoCn) people = People::readPeople(*mAdoCn);
    });
    bool savedShown = false;
    if (people.size() >= 2) {
        Guards::Quietly("AfterFormulaChange: save", [&] {
            if (!coverShowing()) pCoverOn(true);
            mNotSaved = true;
            subFileSave();
            savedShown = !mNotSaved;
        });
    }
    // The loop loads other participants' rows and then the shown one's again
    // from the file: after a failed save that would throw his changes away,
    // so they stay in memory, unsaved, and the others wait for the next change.
    if (savedShown) {
        pCoverOn(true);
        pCoverOn(false);
        const TreeNode node = TreeSupport::treeNode(*this, WRT);
        const QString caption = node.isNull() ? QString() : strBas::fcnStripPriorityText(node.Text());
        for (const Person &p : people) {
            const float pid = float(p.PID);
            if (p.Combined || pid == remembered) continue;
            Guards::Quietly("AfterFormulaChange: participant", [&] {
                setStatusBarCaption(f ? QStringLiteral("Saving values wrt: ") + caption + QStringLiteral(" for: ") + p.PersonName
                                      : QStringLiteral("Saving values for: ") + p.PersonName);
                Guards::DoEvents(mCallFromDoEvents);
                {
                    FlagGuard<bool> ie(mIE, true);
                    loadIndivInfo(pid);
                }
                // Nothing to recompute without data; a pairwise formula works on
                // the values, which outlive the data removed above.
                if (mcAltsData.isEmpty() && (type != Formulas::Pairwise || mcAltsValues.isEmpty())) return;
                mPID = pid;
                if (!f)
                    subDataToValuesViaFormulas(QString());
                else if (type == Formulas::Pairwise)
                    subConvertValuesToJudgments();
                else
                    subDataToValuesViaFormulas(WRT);
                mNotSaved = true;
                FlagGuard<bool> participantsOnly(mSavingForParticipants, true);
                subFileSave();
            });
        }
        Guards::Quietly("AfterFormulaChange: back", [&] {
            mPID = remembered;
            loadIndivInfo(mPID);
        });
        setStatusBarCaption(QString());
        if (!coverShowing()) pCoverOn(true, false, QStringLiteral("Combining..."));
        if (type != Formulas::Pairwise) mnuDataEditCombineWhat_Click(3);
        mDontTurnPcoverOff = false;
    }
    g.gRecalculateBeforeSave = recalculate;
    restoreRecalculation.dismiss();
    if (!coverShowing()) pCoverOn(true);

    if (mPID != remembered) {
        QVariant back = remembered;
        subChangePerson(back);
    }
    mFlxDataUpToDate = false;
    if (coverShowing()) {
        calcTotals(0);
    } else {
        pCoverOn(true, false, QStringLiteral("Calculating Totals..."));
        calcTotals(0);
        pCoverOn(false);
    }

    mIeSwitchInAltsDataGrid = false;
    if (!mPastingFormulas) {
        subSwitchInAltDataGrid();
        mDataGridPrevCol = 0;   // the cell counts as newly entered
        flxData_EnterCell();
    }
    mFormulaChanged = false;
    // A NONE formula is not stored: once followed up, it is no formula at all.
    if (mNewObjFormula && mNewObjFormula->FType.trimmed() == Formulas::NoFormula) unsetCurrentObjFormula();
}

// The edited record replaces the stored one; a NONE formula is not stored, so
// the objective is left without a record (the edited one stays the current
// formula, unstored, for the follow-up to compare its type). Either way the
// formulas differ from the file's until the next save writes them, a first
// formula of an objective as much as a replaced one.
void frmMain::checkAnDoFormulaAddition() {
    llCritFormula *f = fcnCurrentObjFormula();
    if (!f) return;
    llCritFormula edited = *f;
    mLLcritFormulasChanged = true;
    mNotSaved = true;
    if (mcLLcritFormulas.Exists(edited.WRT)) mcLLcritFormulas.Remove(edited.WRT);
    if (edited.FType.trimmed() == Formulas::NoFormula) {
        setNewCurrentObjFormula(edited.WRT) = edited;
        return;
    }
    mcLLcritFormulas.Add(edited, edited.WRT);
    setCurrentObjFormula(edited.WRT);
}

void frmMain::RecordFormulaChange() {
    checkAnDoFormulaAddition();
    mFlxDataUpToDate = false;
    mLLcritFormulasChanged = true;
    mNeedsReExtraction = true;
    mNeedsReExtractionFormulaChange = true;
}

bool frmMain::OKtoReplaceExistingData(int OrigFormulaType, int newFormulaType) {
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
    return Prompt::MsgBox(question, Prompt::vbOKCancel, QStringLiteral("Proceed?"), promptParent()) == Prompt::vbOK;
}

// Only the facilitator may give up a formula for pairwise comparisons.
bool frmMain::oktoChangeFormulaToPairwise(const QString &sKey) {
    if (Tabs::currentTab(*this) == 10) return true;
    const QString key = sKey.isEmpty() ? Tabs::selectedKey(*this) : sKey;
    const QString ftype = ftypeOfNode(key).trimmed();
    if (Formulas::isJudgedPairwise(ftype)) return true;
    const int code = ftype.toInt();
    QString name = code > 0 && code < int(mFormulaTypeNames.size()) ? mFormulaTypeNames[size_t(code)] : QString();
    if (name.isEmpty()) name = Formulas::typeName(code);
    const bool printing = Engine::calcState().gPrintingModelReport;
    if (mFacilitator) {
        if (printing) return false;
        return Prompt::MsgBox(QStringLiteral("There is a ") + name +
                                  QStringLiteral(" formula associated with this node.  Do you wish to remove the formula "
                                                 "(abandoning any existing data) and derive priorities with pairwise "
                                                 "comparisons instead?"),
                              Prompt::vbYesNo | Prompt::vbDefaultButton2, QString(), promptParent()) == Prompt::vbYes;
    }
    if (!printing)
        Prompt::MsgBox(QStringLiteral("There is a ") + name +
                           QStringLiteral(" formula associated with this node so you can not make pairwise comparisons."),
                       Prompt::vbOKOnly, QString(), promptParent());
    if (Tab1) Tab1->setCurrTab(mEnteredTabFrom);
    mWindowSwitchInProgress = false;
    mAbort = 1;
    return false;
}

// After judgments were entered for an objective with a data formula, the
// formula becomes a pairwise one: its data go, its values become judgments.
void frmMain::checkAndDoFormulaRemoval() {
    const TreeNode node = TreeSupport::selectedNode(*this);
    if (node.isNull() || TreeSupport::childCount(node) > 0) return;
    if (mcAltsActive.isEmpty() || mComparingIntensities || mComparingAlternativeClusters) return;
    if (!oktoChangeFormulaToPairwise(QString())) return;
    const QString key = TreeSupport::keyOf(node);
    const QString earlier = ftypeOfNode(key);
    if (Formulas::isJudgedPairwise(earlier)) return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before Changing Formula to Pairwise"), QStringLiteral("The change of formula"))) return;
    if (mcLLcritFormulas.Exists(key)) setCurrentObjFormula(key);
    else setNewCurrentObjFormula(key);
    fcnCurrentObjFormula()->FType = Formulas::Pairwise;
    // The follow-up compares with the type the objective had, whatever an
    // editor opened earlier left here.
    mOrigFormulaType = earlier;
    mFormulaChanged = true;
    mJdgInClusterChanged = true;
    RecordFormulaChange();
    AfterFormulaChange();
    mNeedsReExtraction = false;
}

// ---- the formula-type command ----

namespace {
// The covering objective of formula-grid row or data-grid column k (from 1).
QString objectiveAt(const frmMain &m, int k) {
    return k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[size_t(k)] : QString();
}
} // namespace

void frmMain::MnuFormType_Click(int Index) { subFormulaType(Index, false); }

void frmMain::subFormulaType(int Index, bool noPrompt) {
    mIeSwitchInAltsDataGrid = true;
    const auto clear = qScopeGuard([this] { mIeSwitchInAltsDataGrid = false; });

    if (!noPrompt && !(mPID == 0 || (mPID == 1 && mFacilitator))) {
        Prompt::MsgBox(QStringLiteral("Open Facilitator or Combined model to define a formula"), Prompt::vbOKOnly, QString(),
                       promptParent());
        return;
    }
    const int tab = Tabs::currentTab(*this);
    mEnteredTabFrom = tab;

    // The objective's formula as it is; an objective without one counts as type "0".
    QString key = Tabs::selectedKey(*this);
    QString earlier = QStringLiteral("0");
    if (const llCritFormula *f = mcLLcritFormulas.Find(key)) earlier = f->FType;
    const QString earlierTrimmed = earlier.trimmed();
    bool wasStored = mcLLcritFormulas.Exists(key);
    if (wasStored) setCurrentObjFormula(key);
    else setNewCurrentObjFormula(key).FType = earlier;
    // A command that ends before the change leaves no stand-in record behind.
    auto dropStandIn = [&] {
        if (!wasStored) unsetCurrentObjFormula();
    };

    if (!noPrompt) {
        if (!OKtoReplaceExistingData(earlierTrimmed.toInt(), Index)) {
            if (flxFormulas && mFormulaGrid) flxFormulas->setTextMatrix(flxFormulas->Row(), flxFormulas->Col(), mFormulaGrid->mFlxFormulasPriorText);
            dropStandIn();
            return;
        }
        if (Index == 0 || Index == 8 || Index == 9) {
            const clsGridColumn *col = mcGridColsDefs.Find(key);
            if (col && !col->ColumnConnection.isEmpty()) mnuMappingDelete_Click(key);
        }
    }

    // The tree follows the grid the command was given in.
    if (tab == 7 && flxFormulas) {
        Guards::Quietly("subFormulaType: formula row", [&] { Tabs::selectKey(*this, objectiveAt(*this, flxFormulas->Row())); });
    } else if (tab == 8 && flxData) {
        const int col = flxData->Col();
        if (col <= mposUDCol && !noPrompt) {
            Prompt::MsgBox(QStringLiteral("To perform this operation you have to choose a column other than 'Alternative'"),
                           Prompt::vbOKOnly, QStringLiteral("Quorvane"), promptParent());
            dropStandIn();
            return;
        }
        if (flxFormulas && col - mposUDCol >= 1 && col - mposUDCol < flxFormulas->Rows()) flxFormulas->setRow(col - mposUDCol);
        Tabs::selectKey(*this, objectiveAt(*this, col - mposUDCol));
    }

    const QString toolKey = QStringLiteral("ID_FormType_") + QString::number(Index);
    QString caption;
    if (TreeSupport::toolExists(*this, toolKey)) {
        caption = Tabs::toolText(*this, toolKey);
        const qsizetype amp = caption.indexOf(u'&');
        if (amp >= 0) caption.remove(amp, 1);
    } else if (tab != 7) {
        dropStandIn();
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    }
    if (!fcnRevertCopyFirst(QStringLiteral("Before Changing Formula to ") + caption, QStringLiteral("The change of formula"))) {
        if (!noPrompt && flxFormulas && mFormulaGrid) flxFormulas->setTextMatrix(flxFormulas->Row(), flxFormulas->Col(), mFormulaGrid->mFlxFormulasPriorText);
        dropStandIn();
        return;
    }

    // The record that gets the new type: curves, ratings, steps and NONE keep
    // the existing record's range and bounds; any other type starts afresh.
    key = Tabs::selectedKey(*this);
    const bool keeps = Index == 1 || Index == 2 || Index == 4 || Index == 5 || Index == 8;
    if (keeps && mcLLcritFormulas.Exists(key)) setCurrentObjFormula(key);
    else setNewCurrentObjFormula(key);
    wasStored = true;   // from here the record is the objective's formula
    const QString newType = QString::number(Index);
    fcnCurrentObjFormula()->FType = newType;

    if (Index == 1) utilityCurveView()->mDecreasing = false;
    else if (Index == 2) utilityCurveView()->mDecreasing = true;
    else if (Index == 8) mNeedsReExtraction = mFormulaChanged = mNotSaved = true;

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
        mOrigFormulaType = earlier;
        mFormulaChanged = true;
        mExitSetMainTlb = true;
        mFlxDataUpToDate = false;
        AfterFormulaChange();
        break;
    default:
        if (flxData && !flxData->ColIsVisible(flxData->Col())) flxData->setLeftCol(flxData->Col());
        break;
    }

    if (newType != earlierTrimmed) {
        mFormulaChanged = true;
        mNeedsReExtraction = true;
        mNeedsReExtractionFormulaChange = true;
        mFlxDataUpToDate = false;
    }
    mOrigFormulaType = earlier;
    if (Tabs::currentTab(*this) == 8 && flxData) mFormulaTypeDataCol = flxData->Col();

    if (mEnteredTabFrom == 7) {
        if (Index != 4 && Index != 5) ShowHideTab(10, false);
        if (Index != 1 && Index != 2) ShowHideTab(9, false);
    } else if (mEnteredTabFrom == 8 && Index == 4) {
        TreeSupport::setToolVisible(*this, QStringLiteral("ID_DataEdit"), false);
    }
}

void frmMain::subRemoveDataAndValuesFromColumn(const QString &WRT) {
    if (mAdoCn) AssessmentWrites::removeAllData(*this, WRT);
    for (int i = mcAltsData.Count(); i >= 1; --i)
        if (mcAltsData.Item(i).WRT.compare(WRT, Qt::CaseInsensitive) == 0) mcAltsData.Remove(i);
    mAltDataChanged = true;
    // Under a pairwise formula the values stay: they become the judgments.
    const llCritFormula *f = fcnCurrentObjFormula();
    if (f && f->FType.trimmed().toInt() == 9) return;
    if (mAdoCn) AssessmentWrites::removeAllValues(*this, WRT);
    for (int i = mcAltsValues.Count(); i >= 1; --i)
        if (mcAltsValues.Item(i).WRT.compare(WRT, Qt::CaseInsensitive) == 0) mcAltsValues.Remove(i);
}

void frmMain::subRemoveJudgmentsForColumn(const QString &WRT) {
    if (mAdoCn) AssessmentWrites::removeAllJudgments(*this, WRT);
    for (int i = mcJudgments.Count(); i >= 1; --i)
        if (mcJudgments.Item(i).WRT.compare(WRT, Qt::CaseInsensitive) == 0) mcJudgments.Remove(i);
    mAltDataChanged = true;
}
