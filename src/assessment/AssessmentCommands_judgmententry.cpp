// Opening the pairwise assessment of a node, the grid's events (current cell,
// typed entries, keys, inversion), the numerical scale and its slider, the
// scale synchronisation that every change passes through, and the undo.
#include "assessment/PairwiseView.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/MBform.h"
#include "common/ProcessState.h"
#include "common/modCheckers.h"
#include "documents/InfoDocsBeside.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "group/frmPairIndiv.h"
#include "hierarchy/TreeSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelContext.h"
#include "output/report/frmQuestionnaire.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/AssessmentEdits.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <optional>

using namespace TreeSupport;
using modCheckers::fcnDoubleAmpersands;

namespace {
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kLightYellow(255, 255, 153);

// A cell's text colour: a judgment cell's says whether it is held as a
// reciprocal; any other cell never given one is black.
QColor foreColor(AssessmentCommands &cmd, FlexGrid *g, int r, int c) {
    if (r >= 1 && c > r) return cmd.w.pairwiseView()->isReciprocal(g, r, c) ? kRed : kBlack;
    const QColor x = g->Cell(flexcpForeColor, r, c).value<QColor>();
    return x.isValid() ? x : kBlack;
}

bool frozenCluster(ModelContext &m) {
    const NodeDefs *d = m.mcNodeDefs.Find(m.mNodeInFlex);
    return d && d->ProtectedJudgments;
}

// The frozen and combined-participant guard of an entry.
bool entryAllowed(AssessmentCommands &c) {
    const bool frozen = frozenCluster(c.m);
    if (!frozen && !c.m.mIsCombinedChecked) return true;
    return c.w.fcnAllowJudgmentsInCombined(frozen);
}

// No cluster is in the grid (none built yet): an entry has no cell to write.
bool noCluster(FlexGrid *g) { return g->Rows() < 3 || g->Cols() < 3; }

// Puts the current cell on a judgment cell when there is none (row 0 or column 0).
void fixCurrentCell(FlexGrid *g) {
    FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
    if (g->Row() == 0 && g->Rows() > 1) g->setRow(1);
    if (g->Col() == 0 && g->Cols() > 2) g->setCol(2);
}

void writeCurrentCell(AssessmentCommands &c, FlexGrid *g, const QString &text, bool reciprocal) {
    g->setText(text);
    c.w.pairwiseView()->setCurrentReciprocal(g, reciprocal);
    g->setForeColorSel(reciprocal ? kRed : kBlack);
}

// The main tab strip's tab, switched as a click switches it (leaving and entering the views).
int shownTab(AssessmentCommands &c) { return c.w.Tab1() ? c.w.Tab1()->CurrTab() : 0; }
void showTab(AssessmentCommands &c, int tab) {
    if (c.w.Tab1()) c.w.Tab1()->setCurrTab(tab);
}

void startMoveNextDelay(AssessmentCommands &c) { c.subStartMoveNextDelay(); }
} // namespace

// ---- opening ----------------------------------------------------------------------

void AssessmentCommands::subAssessmentPairwise() {
    PairwiseView *v = w.pairwiseView();
    // A move that an entry in the cluster shown before had started is not for this one.
    subStopMoveNextDelay();
    v->mcChangedJudgments = std::make_unique<cChangedJudgments>();
    w.setToolEnabled(QStringLiteral("ID_AssessmentEditX_3"), false);
    w.setMRecordingJudgments(false);
    v->mFlexPriorRow = 0;
    m.mNodeInFlex.clear();
    w.setGRandomOrderExhausted(false);

    if (shownTab(*this) == 8 && w.flxData()) {
        const int c = w.flxData()->Col() - m.mposUDCol;
        if (c > 0 && c < int(m.mDataGridColNIDs.size())) w.selectKey(m.mDataGridColNIDs[c]);
    }
    TreeNode node = selectedNode(m);
    // Without a model or a current node there is no cluster to open.
    if (node.isNull()) {
        m.mAbort = -1;
        return;
    }
    const QString key = keyOf(node);
    const NodeDefs *def = m.mcNodeDefs.Find(key);
    const bool enforce = def && def->EnforceMode;

    bool storedFound = false;
    if (comparingIntensities()) {
        if (mode().isEmpty()) showMode(QStringLiteral("G"));
    } else if (!w.mSwitchingModes()) {
        Guards::Quietly("subAssessmentPairwise: stored mode", [&] {
            QString stored;
            if (int(m.mPID) != 0) {
                if (m.mAdoCn)
                    stored = m.mAdoCn->Scalar(QStringLiteral("SELECT JMode FROM NodeInfo WHERE NID = ? AND PID = ?"),
                                            {key, enforce ? 0 : int(m.mPID)})
                                 .toString();
            } else if (const NodeInfo *r = m.mcNodeinfo.Find(key)) {
                stored = r->jMode;
            }
            if (!stored.isEmpty()) {
                showMode(stored);
                storedFound = true;
            }
        });
    }
    HostFlagGuard tabClick(w, &AssessmentHost::mIGtabClick, &AssessmentHost::setMIGtabClick, true);
    if (!enforce) {
        const int count = node.isNull() ? 0 : childCount(node) > 0 ? childCount(node) : m.mcAltsActive.Count();
        if (!storedFound && !w.mSwitchingModes() && count <= 2) showMode(QString());
        if (mode().isEmpty() || mode() == QLatin1String(" ")) showMode(QLatin1String(count >= 3 ? "V" : "G"));
    }
    // A cover that a caller put up before stays for that caller to take down.
    const bool coverOurs = !w.coverVisible();
    if (coverOurs) w.pCoverOn(true);
    auto coverOff = [&] {
        Guards::DoEvents(m.mCallFromDoEvents);
        if (coverOurs && w.coverVisible()) w.pCoverOn(false);
    };
    const int tab = mode() == QLatin1String("N") ? 1 : mode() == QLatin1String("V") ? 2 : mode() == QLatin1String("G") ? 3 : 0;
    if (tab) {
        v->mvLblLeft = v->lblLeft[tab];
        v->mvLblRight = v->lblRight[tab];
        v->mvElWRT = v->lblWrt[tab];
        v->mvSlider = v->Slider[tab <= 2 ? tab : 1];
        m.mFlexMode = qint16(tab);
        showTab(*this, tab);
    }
    if (shownTab(*this) == 0) {
        m.mAbort = -1;
        return;
    }
    FlexGrid *g = w.judgmentFlex();
    g->setVisible(false);
    m.mAbort = 0;
    // A large cluster's grid takes seconds to fill and calculate: the wait
    // is named within half a second (its window due a little before, so
    // that it is up by then) and its bar follows the judgments filled.
    std::optional<ProgressWindow> progress;
    if (const int count = childCount(node) > 0 ? childCount(node) : m.mcAltsActive.Count(); count >= LargeGridFrom)
        progress.emplace(QObject::tr("Showing the judgments of %1 elements...").arg(count), w.widget(),
                         ProgressWindow::Options{false, 400});
    subSetupJudgmentFlex(node);
    if (m.mAbort) {
        coverOff();
        return;
    }
    {
        FlagGuard<bool> ie(m.mIE, true);
        FlagGuard<bool> byUser(m.mStateWasChangedByUser, false);
        w.setToolState(QStringLiteral("ID_Structuraladjust"), def && def->StructuralAdjust ? 1 : 0);
        w.setToolState(QStringLiteral("ID_EditAssessFreezeJudgments"), def && def->ProtectedJudgments ? 1 : 0);
    }
    if (w.toolState(QStringLiteral("ID_Structuraladjust")) == 1) {
        m.mCalcNeeded = true;
        CalculateAndSetBars();
    }
    Guards::DoEvents(m.mCallFromDoEvents);
    Guards::Quietly("subAssessmentPairwise: focus", [&] { g->setFocus(); });
    Guards::Quietly("subAssessmentPairwise: first cell", [&] {
        FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
        if (v->mvLblLeft) v->mvLblLeft->setText(fcnDoubleAmpersands(g->TextMatrix(g->Row(), 0)));
        if (v->mvLblRight) v->mvLblRight->setText(fcnDoubleAmpersands(g->TextMatrix(0, g->Col())));
        g->setRow(m.mOptJdgOrder == 2 ? 0 : 1);
        g->setCol(1);
    });
    g->setVisible(true);
    subMoveToNextJudgmentCell();
    coverOff();
}

// ---- the grid's events ----------------------------------------------------------------

void AssessmentCommands::Flex_EnterCell(int Index) {
    // The best fit moves the cell to write its corner text and back: that is no entry.
    if (gProcess().gSuppressEnterCell || Engine::calcState().gFlexChangedByProgram || w.mRecordingJudgments() || mCalculating ||
        w.mAlreadyinLeaveCell() || w.mSettingUpJudgmentFlex())
        return;
    const auto documentsLeft = w.ParkedHold();
    PairwiseView *v = w.pairwiseView();
    FlexGrid *g = v->Flex[std::clamp(Index, 1, 3)];
    FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
    int row = g->Row(), col = g->Col();
    if (col >= 1 && g->isVisible()) {
        if (row >= 1 && col >= 2 && row < col) {
            g->setBackColorSel(kLightYellow);
            g->setForeColorSel(foreColor(*this, g, row, col));
            m.mLastRow = row;
            m.mLastCol = col;
        } else if (m.mLastCol >= 1 && m.mLastCol <= g->Cols() - 1) {
            if (g->MouseCol() != 0) QApplication::beep();
            g->setRow(m.mLastRow);
            g->setCol(m.mLastCol);
            row = m.mLastRow;
            col = m.mLastCol;
        } else {
            m.mLastRow = row;
            m.mLastCol = col;
        }
        if (!w.mfrmPairIndivLoaded()) setSliderValue(nullptr);
        mMissingBefore = NumMissingJudgmentsInFlex();
        g->setRedraw(false);
        g->setTextMatrix(0, 0, QString());
        g->setCell(flexcpBackColor, 0, 0, QColor(192, 192, 192));
        if (row >= 1 && v->mvLblLeft) v->mvLblLeft->setText(fcnDoubleAmpersands(g->TextMatrix(row, 0)));
        if (v->mvLblRight) v->mvLblRight->setText(fcnDoubleAmpersands(g->TextMatrix(0, col)));
        g->setRedraw(true);
    } else {
        if (row >= 1 && v->mvLblLeft) v->mvLblLeft->setText(fcnDoubleAmpersands(g->TextMatrix(row, 0)));
        if (v->mvLblRight) v->mvLblRight->setText(fcnDoubleAmpersands(g->TextMatrix(0, col)));
        g->setBackColorSel(QColor(255, 255, 255));
        g->setForeColorSel(kBlack);
        Guards::DoEvents(m.mCallFromDoEvents);
    }
    if (g->IsEditing()) g->setEditText(QString());
    if (!comparingIntensities()) {
        bool note = false;
        Guards::Quietly("Flex_EnterCell: note", [&] {
            const QString wrt = w.selectedKey();
            if (col >= 1) {
                w.loadDocument(wrt);
                if (row >= 1 && row < int(mGridCluster.keys.size()) && col < int(mGridCluster.keys.size())) {
                    QString a = mGridCluster.keys[row], b = mGridCluster.keys[col];
                    if (b.compare(a, Qt::CaseSensitive) < 0) std::swap(a, b);
                    if (const Judgment *j = m.mcJudgments.Find(wrt + a + b)) note = !j->Note.isEmpty();
                }
            } else if (row >= 1 && row < int(mGridCluster.keys.size())) {
                const QString id = mGridCluster.keys[row];
                w.loadDocument(id);
                if (id.startsWith(QLatin1Char('A'))) {
                    if (const AltPrty *p = m.mcAltsPrty.Find(id + QStringLiteral("N1"))) note = !p->Note.isEmpty();
                } else if (const NodeInfo *r = m.mcNodeinfo.Find(id)) {
                    note = !r->Note.isEmpty();
                }
            }
        });
        w.NoteIcon(note);
        w.setMNoteYes(note);
    }
    gProcess().gSuppressEnterCell = false;
    QSlider *slider = Index >= 1 && Index <= 2 ? v->Slider[Index] : nullptr;
    if (slider) slider->setEnabled(col >= 1);
    w.setMNoJudgmentCell(col < 1);
    // The pair's documents, unless the group pairwise window shows them in its own panes.
    if (m.mShowInfoDocsDuringPairwise && !(w.mfrmPairIndivLoaded() && w.mFrmPairIndiv() && w.mFrmPairIndiv()->mShowInfodocs))
        Guards::Quietly("Flex_EnterCell: documents", [&] { w.subShowInfoDocsDuringPairwise(); });
}

void AssessmentCommands::Flex_ValidateEdit(int Index, int, int Col, bool &Cancel) {
    if (w.mSwitchingModes()) return;
    if (Col == 0) {
        Cancel = true;
        return;
    }
    FlexGrid *g = w.pairwiseView()->Flex[std::clamp(Index, 1, 3)];
    const QString text = g->EditText().trimmed();
    if (text.isEmpty()) return;
    // What a refusal adds to its message: how the judgment meant is entered.
    const QString howTo = QStringLiteral("\n\nA judgment is a number from 1 up, or an expression such as 3 or 9/2, of how "
                                         "much more the row's element is preferred; Esc leaves the cell as it was.");
    if (const QChar c = text.at(0).toUpper(); c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
        Prompt::MsgBox(QStringLiteral("Please enter a number") + howTo, Prompt::vbOKOnly,
                       QString::fromLatin1(Prompt::ProductName), w.widget());
        Cancel = true;
        return;
    }
    // A text the expression reader cannot evaluate counts as 0 and is refused.
    const double value = Conv::fcnEvaluate(text).value_or(0.0);
    g->setEditText(Conv::CStr(value, QLocale()));
    if (value >= 1.0) return;
    // A value below 1 prefers the column's element: it is entered as its
    // reciprocal, shown in red.
    QString reciprocal = value > 0.0 ? Conv::Format(1.0 / value, QStringLiteral("0.##"), QLocale()) : QString();
    if (reciprocal.endsWith(QLocale().decimalPoint())) reciprocal.chop(QLocale().decimalPoint().size());
    const QString why =
        value > 0.0 ? QStringLiteral("\n\nA value below 1 means the column's element is the preferred one: type %1 and "
                                     "press Alt+I, which turns the judgment red.")
                          .arg(reciprocal)
                    : QStringLiteral("\n\nA judgment is 1 or more; Delete erases a judgment, and Esc leaves the cell as it was.");
    Prompt::MsgBox(QStringLiteral("Please enter a number or expression >= 1...") + why, Prompt::vbOKOnly, QString(), w.widget());
    Cancel = true;
}

void AssessmentCommands::Flex_AfterEdit(int Index, int Row, int Col) {
    if (w.mSwitchingModes()) return;
    FlexGrid *g = w.pairwiseView()->Flex[std::clamp(Index, 1, 3)];
    const float value = Globals::fcnGridSingle(g->TextMatrix(Row, Col));
    if (value > 99999999.0f) {
        Prompt::MsgBox(QStringLiteral("Number too large"), Prompt::vbOKOnly, QString(), w.widget());
        if (g->IsEditing()) g->setEditText(QString());
        g->setTextMatrix(Row, Col, QString());
        return;
    }
    // An editor left as it opened leaves the cell holding its whole value:
    // its text is not cut to the typed judgments' decimals.
    if (value != 0.0f && !w.pairwiseView()->holdsWhole(g, Row, Col))
        g->setTextMatrix(Row, Col,
                         Conv::Format(value, QStringLiteral("#.0") + QString(std::max(m.mNumOfDecimalsInDG - 1, 0), QLatin1Char('#'))));
    m.mJdgInClusterChanged = true;   // the grid holds judgments not recorded yet: its own mark
    m.mCalcNeeded = true;
    const QString noted = w.selectedKey();
    bool showSensitivity = false;
    setSliderValue(&showSensitivity);
    if (!noted.isEmpty()) w.selectKey(noted);
    if (shownTab(*this) != 0 && gProcess().gAutoAdvance) startMoveNextDelay(*this);
    // The sensitivity graphs are shown from the goal.
    if (showSensitivity) {
        w.selectFirst();
        w.mnuSensDo_Click(1);
    }
}

void AssessmentCommands::Flex_KeyDown(int, int &KeyCode, int Shift) {
    if (KeyCode == Qt::Key_I && Shift == 4) {
        KeyCode = 0;
        InvertCell();
        return;
    }
    if (KeyCode == Qt::Key_Delete) {
        if (w.judgmentFlex()->Col() >= 1) eraseJudgment();
        return;
    }
    if ((KeyCode == Qt::Key_C || KeyCode == Qt::Key_R) && Shift == 2) {
        const bool cost = KeyCode == Qt::Key_C;
        const QString text = QStringLiteral("You have pressed Ctrl %1 which will set the comparison type for this cluster to '%2'.  "
                                            "The priorities for the cluster will be displayed normally, but a synthesis will "
                                            "calculaulate the inverse of the priorities for this cluster.  Is this really what "
                                            "you want to do?")
                                 .arg(cost ? QStringLiteral("C") : QStringLiteral("R"), cost ? QStringLiteral("Cost") : QStringLiteral("Risk"));
        KeyCode = 0;
        if (Prompt::MsgBox(text, Prompt::vbYesNo | Prompt::vbDefaultButton2, QString(), w.widget()) != Prompt::vbYes) return;
        showType(cost ? QStringLiteral("C") : QStringLiteral("R"));
        AssessmentEdits::setNodeComparisonType(m, w.selectedKey(), type());
        m.mJdgInClusterChanged = true;   // the grid holds judgments not recorded yet: its own mark
    }
}

void AssessmentCommands::Flex_KeyPressEdit(int, int Row, int Col, int &KeyAscii) {
    if (m.mCallFromDoEvents) return;
    if (Col <= Row) {
        KeyAscii = 0;
        return;
    }
    const QChar ch(KeyAscii);
    const QChar up = ch.toUpper();
    const int tab = up == QLatin1Char('N') ? 1 : up == QLatin1Char('V') ? 2 : up == QLatin1Char('G') ? 3 : 0;
    if (tab) {
        // The letter is never a judgment: it is discarded also when it switches the tab.
        KeyAscii = 0;
        if (shownTab(*this) == tab) return;
        {
            HostFlagGuard switching(w, &AssessmentHost::mSwitchingModes, &AssessmentHost::setMSwitchingModes, true);
            w.judgmentFlex()->FinishEditing(false);
            showTab(*this, tab);
        }
        if (tab == 3) setSliderValue(nullptr);
        return;
    }
    if (ch.isDigit()) {
        const bool frozen = frozenCluster(m);
        if ((frozen || (!comparingIntensities() && m.mIsCombinedChecked)) && !w.fcnAllowJudgmentsInCombined(frozen)) KeyAscii = 0;
    }
}

void AssessmentCommands::InvertCell() {
    if (noCluster(w.judgmentFlex())) return;
    if (!entryAllowed(*this)) return;
    m.mJdgInClusterChanged = true;   // the grid holds judgments not recorded yet: its own mark
    m.mCalcNeeded = true;
    FlexGrid *g = w.judgmentFlex();
    const bool reciprocal = foreColor(*this, g, g->Row(), g->Col()) != kRed;
    w.pairwiseView()->setCurrentReciprocal(g, reciprocal);
    g->setForeColorSel(reciprocal ? kRed : kBlack);
    setSliderValue(nullptr);
}

// ---- the numerical scale -----------------------------------------------------------------

void AssessmentCommands::Label1_MouseDown(int Index, int Button) {
    if (noCluster(w.judgmentFlex())) return;
    if (!entryAllowed(*this)) return;
    FlexGrid *g = w.judgmentFlex();
    fixCurrentCell(g);
    w.setGAdvanceAfterEntry(Button == 2 || gProcess().gAutoAdvance);
    bool red = false;
    const QString text = PairwiseView::textOfPosition(Index, red);
    writeCurrentCell(*this, g, text, red);
    m.mJdgInClusterChanged = true;   // the grid holds judgments not recorded yet: its own mark
    m.mCalcNeeded = true;
    bool showSensitivity = false;
    setSliderValue(&showSensitivity);
    if (showSensitivity) {
        w.setMSkipTreeFocusOnce(true);
        // The sensitivity graphs are shown from the goal.
        w.selectFirst();
        w.mnuSensDo_Click(1);
    }
}

void AssessmentCommands::Label1_MouseUp(int, int) {
    if (w.gAdvanceAfterEntry()) startMoveNextDelay(*this);
}

void AssessmentCommands::Slider_Scroll(int Index) {
    if (noCluster(w.judgmentFlex())) return;
    const bool frozen = frozenCluster(m);
    if ((frozen || m.mIsCombinedChecked) && !w.fcnAllowJudgmentsInCombined(frozen)) return;
    w.setGAdvanceAfterEntry(false);
    PairwiseView *v = w.pairwiseView();
    QSlider *s = Index >= 1 && Index <= 2 ? v->Slider[Index] : nullptr;
    if (!s) return;
    FlexGrid *g = w.judgmentFlex();
    bool red = false;
    const QString text = PairwiseView::textOfPosition(s->value(), red);
    writeCurrentCell(*this, g, text, red);
    m.mJdgInClusterChanged = true;   // the grid holds judgments not recorded yet: its own mark
    m.mCalcNeeded = true;
    Guards::Quietly("Slider_Scroll: focus", [&] { g->setFocus(); });
}

void AssessmentCommands::Slider_MouseDown(int, int Button) {
    fixCurrentCell(w.judgmentFlex());
    w.setGAdvanceAfterEntry(Button == 2 || gProcess().gAutoAdvance);
}

// ---- the scale synchronisation -----------------------------------------------------------

void AssessmentCommands::setSliderValue(bool *showSensitivity) {
    PairwiseView *v = w.pairwiseView();
    FlexGrid *g = w.judgmentFlex();
    const int row = g->Row(), col = g->Col();
    // A grid without a current cell (none built yet) reads as an empty black cell.
    auto inGrid = [&] { return g->Row() >= 0 && g->Row() < g->Rows() && g->Col() >= 0 && g->Col() < g->Cols(); };
    auto text = [&] { return inGrid() ? g->TextMatrix(g->Row(), g->Col()) : QString(); };
    auto color = [&] { return inGrid() ? foreColor(*this, g, g->Row(), g->Col()) : kBlack; };
    if (row == v->mFlexPriorRow && col == v->mFlexPriorCol && !gProcess().gSuppressEnterCell &&
        (text() != v->mFlexPriorJudgment || color() != v->mFlexPriorCellColor)) {
        v->mcChangedJudgments->Add(row, col, v->mFlexPriorJudgment, v->mFlexPriorCellColor, text(), color());
        w.setToolEnabled(QStringLiteral("ID_AssessmentEditX_3"), true);
    }
    const int tab = shownTab(*this);
    if (tab == 1 || tab == 2) v->setSliderPosition(PairwiseView::positionOfCell(text(), color() == kRed));
    if (tab == 3) setGraphicalBarsFromCell();

    setCalcIconColor();
    w.setMWhatIf(0);
    CalculateAndSetBars();

    if ((mMissingBefore == 1 || w.mCalculateQuestJudgments()) && NumMissingJudgmentsInFlex() == 0) {
        mMissingBefore = 0;
        int n = g->Rows() - 1;
        int answer = Prompt::vbYes;
        if (!m.mbQuiet)
            answer = Prompt::MsgBox(w.mfrmQuestionnaireLoaded() ? QStringLiteral("Record judgments?")
                                                            : QStringLiteral("Record judgments and calculate?"),
                                    Prompt::vbYesNo, QString(), w.widget());
        if (answer == Prompt::vbYes) {
            checkAndDoFormulaRemoval();
            {
                // Cleared again once the cluster is recorded, so the grid's cell handler is never left off.
                HostFlagGuard recording(w, &AssessmentHost::mRecordingJudgments, &AssessmentHost::setMRecordingJudgments, true);
                m.mCalcNeeded = true;
                Functions::SingleMatrix M;
                Functions::SingleVector w;
                float incon = 0.0f;
                int missing = 0;
                CalculateWhatsInFlex(n, M, w, incon, missing, 2);
            }
            if (!w.AnyChildrenAreAlternatives(selectedNode(m)) && m.mPromptToShowSensitivity && !m.mNotAllEvaluated &&
                !comparingIntensities() && !m.mbQuiet) {
                QVariant result;
                MBform::MBformsub(QStringLiteral("Show Sensitivity graph?"),
                                  QStringLiteral("We recommend that you do Sensitivty-Graphs | Performance for insights into "
                                                 "the tradeoffs of your evaluation.") +
                                      QLatin1Char('\r') + QStringLiteral("Do you want do this now?"),
                                  2, {QString(), QStringLiteral("&Yes"), QStringLiteral("&No")}, 1, result, true);
                if (showSensitivity) {
                    if (result.toInt() == 1) *showSensitivity = true;
                    if (result.toInt() == 2) *showSensitivity = false;
                }
            }
            if (m.mcAltsActiveSavedWhileLinkingAlts.Count() > 0) return;
            m.mJdgInClusterChanged = false;
            if (w.mEnteredTabFrom() == 8 || w.mEnteredTabFrom() == 6)
                showTab(*this, 10);
            else
                showTab(*this, 0);
        } else if (frmQuestionnaire *q = w.mfrmQuestionnaireLoaded() ? frmQuestionnaire::current() : nullptr) {
            // The questionnaire's changes are not to be kept.
            q->RevertToOriginal();
        }
    }
    v->mFlexPriorRow = g->Row();
    v->mFlexPriorCol = g->Col();
    v->mFlexPriorJudgment = text();
    v->mFlexPriorCellColor = color();
}

// ---- undo ----------------------------------------------------------------------------------

void AssessmentCommands::subUndoJudgmentChange() {
    PairwiseView *v = w.pairwiseView();
    cChangedJudgments &list = *v->mcChangedJudgments;
    if (list.Count() == 0) return;
    m.mCalcNeeded = true;
    const ChangedJudgment r = list.Item(list.Count());
    FlexGrid *g = w.judgmentFlex();
    {
        FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
        g->setRow(r.Row);
        g->setCol(r.col);
    }
    const float prior = Globals::fcnGridSingle(r.PriorJudgment);
    g->setText(r.PriorJudgment.isEmpty() || prior == 0.0f ? r.PriorJudgment : Conv::Format(prior, m.mFmtStr));
    if (r.Row >= 1 && r.col > r.Row)
        v->setCurrentReciprocal(g, r.PriorCellColor == kRed);
    else
        g->setCellForeColor(r.PriorCellColor);
    g->setForeColorSel(r.PriorCellColor);
    list.Remove(list.Count());
    if (list.Count() == 0) w.setToolEnabled(QStringLiteral("ID_AssessmentEditX_3"), false);
    FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
    setSliderValue(nullptr);
}

// The verbal scale of pairwise entry: the words beside the vertical slider.
// Its positions are those of the numerical scale, so an entry through a word
// is the numerical entry of the same position, once there is a judgment cell.
void AssessmentCommands::lblvrb_MouseDown(int Index, int Button) {
    if (Index < 1 || Index > 17) return;
    if (w.mNoJudgmentCell()) {
        Prompt::MsgBox(QStringLiteral("Move to a cell in the matrix before making judgment"), Prompt::vbOKOnly, QString(),
                       w.widget());
        return;
    }
    Label1_MouseDown(Index, Button);
}

void AssessmentCommands::lblvrb_MouseUp(int Index, int Button) { Label1_MouseUp(Index, Button); }

// w.gAdvanceAfterEntry() stays set after an entry, so a later click here starts the move again.
void AssessmentCommands::frameVerbScale_Click() { Label1_MouseUp(0, 1); }
