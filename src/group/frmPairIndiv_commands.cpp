// The group pairwise window's commands: moving between pairs, by spread, by
// wave and to another cluster; keypad votes and facilitator keys; the
// toolbar's dispatch, closing and printing; the timers and the layout pass;
// the documents beside the pair; font sizes; participants without a weight.
#include "platform/richtext/RichText.h"
#include "engine/ClusterInput.h"
#include "documents/DocumentKeys.h"
#include "group/frmPairIndiv.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/Registry.h"
#include "common/clsColors.h"
#include "common/clsMousePointer.h"
#include "common/modCheckers.h"
#include "engine/ActiveParticipants.h"
#include "group/PairIndivBars.h"
#include "group/RatingsData.h"
#include "hierarchy/TreeSupport.h"
#include "help/Help.h"
#include "common/StartupSettings.h"
#include "model/ModelChanges.h"
#include "model/People.h"
#include "output/print/frmPrint.h"
#include "common/ProcessState.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "model/ModelContext.h"
#include "model/ops/DataGridEdits.h"
#include "engine/EngineSupport.h"
#include "model/ops/GroupEdits.h"
#include "model/ops/HierarchyEdits.h"

using PairIndivBars::TwipsPerPixel;

namespace {

QColor colorOf(quint32 ref) { return clsColors::toColor(ref); }

// The milliseconds of the tick count the keypad repeat rule compares.
double tickCount() {
    // The timer starts on the first call and is shared by the whole process, so ticks can be
    // compared with each other but say nothing about the time of day.
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    // One millisecond is added so that a tick is never 0. ProcessKeyPadPressIndiv reads a stored
    // tick of 0 as no earlier key, and without the addition a key pressed at the very first call
    // would look like that.
    return double(t.elapsed()) + 1.0;
}

} // namespace

// ============================================================================
// ---- moving between pairs ----
// ============================================================================

void frmPairIndiv::movePairCursor(int r, int c) {
    // Pairs count elements from 1 and the pair map counts cells from 0, so pair (2, 3) is cell (1,
    // 2). A move may need two steps, row then column. Control events are ignored during the row
    // step only if a column step follows; when the column is already right, as from (1, 3) to (2,
    // 3), the row step is the one change of cell and its event must get through.
    if (flxSpots->Col() != c - 1) mIgnoreControlEvents = true;
    {
        FlagGuard<bool> moving(mMovingSpotsCursor, true);
        flxSpots->setRow(r - 1);
    }
    mIgnoreControlEvents = false;
    // This runs after the ignore flag is down, so a change of column is the event that counts for
    // the whole move. Setting the column before the row would announce a cell that mixes the old
    // row with the new column.
    flxSpots->setCol(c - 1);
}

// Index 1 goes forward, either in the model's judgment order or row by row; any other index goes
// back through mcPairHistory. Each pass makes one move and the loop repeats it while the cell
// reached has a dormant element.
void frmPairIndiv::mnuNextPrevious_Click(int index) {
    GroupWindowHost &m = host();
    ModelContext &model = *mModel;
    const int n = mNumElements;
    if (n < 2) return;
    const Engine::LaidOutCluster shown = shownCluster();
    auto dormant = [&](int k) { return k >= 1 && shown.isDormant(k); };
    // Pairs with a dormant element are passed over; one round through the pairs at most.
    const int rounds = n * (n - 1) / 2;
    // The loop itself never writes mPairRow or mPairCol: it reads them afresh in each pass and
    // relies on the cursor's move having updated them. The bound ends the search when no pair is
    // free of dormant elements; with 4 elements there are 6 pairs and at most 7 passes.
    for (int round = 0; round <= rounds; ++round) {
        int r = mPairRow, c = mPairCol;
        bool move = true;
        if (index == 1) {
            // With a judgment order set in the model, the main window's own grid is asked for the
            // next cell: its cursor is put on the current pair, the host moves it, and the new
            // position is read back. Once the order is exhausted, this branch is passed over and
            // pairs follow row order for as long as the flag stays set.
            if (!gJudgmentOrderExhausted && model.mOptJdgOrder != 0) {
                if (FlexGrid *g = m.judgmentFlex(); g && r < g->Rows() && c < g->Cols()) {
                    // Enter-cell handling is suppressed for the whole exchange, because the main
                    // grid's cursor serves here only to work out the next pair.
                    FlagGuard<bool> cursor(gProcess().gSuppressEnterCell, true);
                    g->setRow(r);
                    g->setCol(c);
                    Guards::Quietly("frmPairIndiv::fcnNextPairByJudgmentOrder", [&] { mHost->subMoveToNextJudgmentCell(); });
                    r = g->Row();
                    c = g->Col();
                }
                gJudgmentOrderExhausted = false;
                // An unmoved cursor on a pair that already has a group mean counts as the end of
                // the order. The window then starts again at (1, 2), or at (1, 3) when it already
                // stands on (1, 2) and there are more than two elements, so that the command still
                // moves. With a mean of 0 the pair is kept, as it is still to be judged.
                if (r == mPairRow && c == mPairCol && mGroupMean != 0) {
                    r = 1;
                    c = mPairRow == 1 && mPairCol == 2 && n > 2 ? 3 : 2;
                    gJudgmentOrderExhausted = true;
                }
                // Only cells above the diagonal and within the cluster are pairs. A cell such as
                // (3, 3), or a column beyond n, is refused and the cursor stays where it is.
                if (r < 1 || c <= r || c > n) move = false;
            } else {
                PairIndiv::nextPairInRowOrder(r, c, n);
            }
        } else {
            // Back through the pairs visited; staying put when there are none.
            if (mcPairHistory.isEmpty()) return;
            // The flag is up just for the cursor's move below, which marks that move as a step
            // back. takeLast also removes the entry, so with a history of (1, 2), (1, 3) two steps
            // back give (1, 3) and then (1, 2); a dormant pair on the way uses up its entry and
            // the next one is taken.
            mGoingBack = true;
            const ObjOfElements o = mcPairHistory.takeLast();
            r = o.E1;
            c = o.E2;
        }
        if (move && (r != mPairRow || c != mPairCol)) movePairCursor(r, c);
        mGoingBack = false;
        // The check uses the cell the map's cursor really stands on, turned back into element
        // numbers, so it also holds when no move was made.
        if (!(dormant(flxSpots->Row() + 1) || dormant(flxSpots->Col() + 1))) return;
        if (!move) return;
    }
}

void frmPairIndiv::mnuVariance_Click(int index) {
    ModelContext &model = openersModel();
    // The pair is remembered because the cursor's events further down may change mPairRow and
    // mPairCol; when nothing is found they are put back to these values.
    const int keepRow = mPairRow, keepCol = mPairCol;
    clsMousePointer hourglass;
    hourglass.SetCursor();
    const TreeNode node = selectedNode();
    // Votes still held by the window are stored before the cluster's judgments are read from the
    // model below. Otherwise the search would rank the current pair by its old votes.
    if (mIndivJdgChanged) SaveJudgments(mPairRow, mPairCol, node);
    // Indexes 1 to 3 walk the pairs by spread (mode 2) and 4 asks for the least spread (mode 3).
    // Rank 1 is the largest spread. From rank 4, More Variance hands the search rank 2 and Less
    // Variance hands it 4. Indexes 5 and 6 keep their rank while the same command is repeated and
    // start afresh after another mode.
    switch (index) {
    case 1: mVarianceMode = 2; mVarianceRank = 0; break;
    case 2: mVarianceMode = 2; mVarianceRank = qint16(mVarianceRank - 2); break;
    case 3: mVarianceMode = 2; break;
    case 4: mVarianceMode = 3; mVarianceRank = 0; break;
    case 5: if (mVarianceMode != 0) mVarianceRank = 0; mVarianceMode = 0; break;
    case 6: if (mVarianceMode != 1) mVarianceRank = 0; mVarianceMode = 1; break;
    default: if (mVarianceMode < 0) mVarianceMode = 0; break;
    }
    int n = 0;
    PairIndiv::ClusterJudgments judged;
    try {
        judged = PairIndiv::readClusterJudgments(model, mActive, node, n);
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // The number of pairs is also the highest rank there can be: 5 elements give 10.
    const int P = n * (n - 1) / 2;
    PairIndiv::VarianceSearch s;
    s.rank = mVarianceRank;
    s.row = mPairRow;
    s.col = mPairCol;
    bool search = true;
    int startRow = 1, startCol = 2;
    // Modes 0 and 1 are not ranked by spread: they go through the pairs in row order, so a
    // repeated command starts just after the current pair. With 4 elements, pair (1, 4) gives
    // column 5, which is past the end, so the search starts at (2, 3). On the last pair, (3, 4),
    // nothing is left; the rank becomes 0 without a search and the message below appears.
    if (mVarianceMode == 0 || mVarianceMode == 1) {
        if (mVarianceRank != 0) {
            if (mPairRow == n - 1 && mPairCol == n) {
                s.rank = 0;
                search = false;
            } else {
                startRow = mPairRow;
                startCol = mPairCol + 1;
                if (startCol > n) {
                    startRow = mPairRow + 1;
                    startCol = mPairRow + 2;
                }
            }
        }
    }
    if (search) PairIndiv::findPairByVariance(mActive, judged, n, startRow, startCol, mVarianceMode, model.mbWeightByPlayer, s);
    mVarianceRank = qint16(s.rank);
    // The last rank is kept for modes 2 and 3 only, since they alone order the pairs by spread. It
    // switches off the Less Variance tool at the end of the list.
    if (mVarianceMode >= 2) mVarianceLastRank = qint16(s.lastRank);
    if (mVarianceRank != 0 && s.rank > 0) {
        mPairRow = qint16(s.row);
        mPairCol = qint16(s.col);
        // The final column setting is always a change of cell, so the found pair shows.
        if (flxSpots->Col() == mPairCol - 1) {
            FlagGuard<bool> ignore(mIgnoreControlEvents, true);
            flxSpots->setCol(0);
        }
        if (flxSpots->Col() != mPairCol - 1) mIgnoreControlEvents = true;
        {
            FlagGuard<bool> moving(mMovingSpotsCursor, true);
            flxSpots->setRow(mPairRow - 1);
        }
        if (flxSpots->Col() == mPairCol - 1) flxSpots->setCol(0);
        mIgnoreControlEvents = false;
        flxSpots->setCol(mPairCol - 1);
    } else if (mVarianceRank == 0) {
        // Nothing was found, so the pair stays. Moving the cursor to column 0 silently and back
        // with events let through shows it again. Mode -1 matches none of the searches, so the
        // next Loner or All Agree command starts from rank 0.
        Prompt::MsgBox(QStringLiteral("None or none remaining."), Prompt::vbOKOnly, QString(), this);
        {
            FlagGuard<bool> ignore(mIgnoreControlEvents, true);
            flxSpots->setCol(0);
        }
        flxSpots->setCol(mPairCol - 1);
        mVarianceMode = -1;
        mPairRow = qint16(keepRow);
        mPairCol = qint16(keepCol);
    }
    // The two tools follow the rank. With 5 elements, rank 1 leaves only Less Variance, rank 10 or
    // the last rank found leaves only More Variance, and rank 4 leaves both. Rank 0 or -1 leaves
    // neither, as there is no position in the order to step from.
    bool more, less;
    if (mVarianceRank == 0 || mVarianceRank == -1) more = less = false;
    else if (mVarianceRank == 1) { more = false; less = true; }
    else if (mVarianceRank == P || mVarianceRank == mVarianceLastRank) { more = true; less = false; }
    else more = less = true;
    setTool(QStringLiteral("ID_MoveJudgmentWith_MoreVariance"), more);
    setTool(QStringLiteral("ID_MoveJudgmentWith_LessVariance"), less);
}

void frmPairIndiv::mnuWaveNextPrevious_Click(int index) {
    ModelContext &model = openersModel();
    // Next wraps round and Previous does not: with three waves, Next goes from 3 to 1, while
    // Previous stays at 1.
    if (index == 1) model.mWaveNumber = model.mWaveNumber < model.mMaxWave ? qint16(model.mWaveNumber + 1) : qint16(1);
    else if (model.mWaveNumber > 1) model.mWaveNumber = qint16(model.mWaveNumber - 1);
    // Page 2 holds the poll boxes, the one page redrawn for a change of wave. Keypad votes pick up
    // the new wave by themselves, since Reply2_VoteKey compares against mWaveNumber at each key.
    if (Vtab->currentIndex() == 2) setPairwisePollBoxes();
    UpdatePairwiseStatusBar(6, QStringLiteral("Wave ") + QString::number(model.mWaveNumber));
}

void frmPairIndiv::xfer_Click() {
    const QString tag = xfer->property("Tag").toString();
    // The position in this list plus one is the index mnuVariance_Click takes, so the order must
    // match its switch: "Loner" is fifth and becomes 5. The same holds for the list in
    // subRunFacilitatorCommand.
    static const char *const variance[] = {"Most Variance", "More Variance", "Less Variance", "Least Variance", "Loner",
                                           "All Agree on Direction"};
    if (tag == QLatin1String("Previous Judgment")) return mnuNextPrevious_Click(0);
    if (tag == QLatin1String("Next Judgment")) return mnuNextPrevious_Click(1);
    for (int i = 0; i < 6; ++i)
        if (tag == QLatin1String(variance[i])) return mnuVariance_Click(i + 1);
    if (tag == QLatin1String("Show/Hide judgments")) return mnuWindowHideJudgments_Click();
    if (tag == QLatin1String("Show/Hide Graphical Scale")) return mnuWindowGraphicalScale_Click();
}

void frmPairIndiv::TVpairIndiv_MouseDown(int x, int y) {
    ModelContext &model = openersModel();
    if (model.mCallFromDoEvents) return;
    const TreeNode hit = TVpairIndiv->HitTest(x, y);
    // For a node without children in a model with active alternatives, the host must first agree
    // to the change to pairwise. The question comes before anything is stored or selected, so a
    // refusal leaves the window exactly as it was.
    if (!hit.isNull() && hit.Children() == 0 && model.mcAltsActive.Count() > 0 && !mHost->oktoChangeFormulaToPairwise(hit.Key())) return;
    // Storing and calculating both work on the node still selected, so they must come before the
    // selection changes. If the votes cannot be stored the move is given up and the window stays
    // on their pair.
    if (!SaveJudgments(mPairRow, mPairCol, selectedNode())) return;
    subCalculateClusterIfChanged();
    // A click beside the nodes still stores the votes and calculates the cluster, but goes
    // nowhere.
    if (hit.isNull()) return;
    TVpairIndiv->setSelectedItem(hit);
    // The main window's tree draws the cluster unassessed from the change.
    HierarchyEdits::setRecordedClusterUnassessed(model, hit.Key());
    DataGridEdits::setFormulaType(model, hit.Key(), QStringLiteral("8"));
    TVpairIndiv_Click();
}

void frmPairIndiv::TVpairIndiv_Click() {
    GroupWindowHost &m = host();
    ModelContext &model = *mModel;
    // The name is noted before the checks below, so subChangeFontSize applies to the tree after a
    // click here even when the click itself is turned away.
    mFocusControlName = QStringLiteral("TVpairIndiv");
    // Laying out a cluster can let events run, and a second click handled in the middle would
    // start another layout over the first. The two guards below hold until this function returns.
    if (model.mCallFromDoEvents || mInTreeClick || mBusy) return;
    FlagGuard<bool> busy(mBusy, true);
    FlagGuard<bool> inClick(mInTreeClick, true);
    clsMousePointer hourglass;
    hourglass.SetCursor();
    Guards::Quietly("frmPairIndiv::TVpairIndiv_Click", [&] { m.subCloseInfoDocsForCurrentPair(); });
    // The main grid's cursor goes back to the first pair, (1, 2), because the old position may not
    // exist in the new cluster. The size check keeps an empty grid from being addressed there, and
    // the suppressed enter-cell handling keeps the move from acting as the user's.
    if (FlexGrid *g = m.judgmentFlex(); g && g->Rows() > 1 && g->Cols() > 2) {
        FlagGuard<bool> cursor(gProcess().gSuppressEnterCell, true);
        g->setRow(1);
        g->setCol(2);
    }
    // The cluster's nodes must be set for the new selection before subIndivPairwise builds the
    // window from them.
    Nodes::setClusterNIDs(model, selectedNode(), mComparison);
    subIndivPairwise();
    // Focus and documents are extras: a failure here is kept quiet, and the cluster laid out above
    // remains usable.
    Guards::Quietly("frmPairIndiv::TVpairIndiv_Click", [&] {
        TVpairIndiv->setFocus();
        subLoadInfoDocs();
    });
}

void frmPairIndiv::tmrTVtoGoal_Timer() {
    // The timer is stopped first so that it fires once and cannot fire again while the cluster is
    // being laid out.
    tmrTVtoGoal->stop();
    if (TVpairIndiv->Nodes().Count() == 0) return;
    TVpairIndiv->setSelectedItem(TVpairIndiv->Nodes(1));
    subIndivPairwise();
}

void frmPairIndiv::subSetupStatusBar() {
    // The panels with a changing text are filled elsewhere: 4 shows whether keypads or receiver
    // are on, 5 the port, 6 the wave, 7 the facilitator's page or a pending "*", and 8 the time.
    sbPanel[2]->setMinimumWidth(55);
    sbPanel[2]->setToolTip(QStringLiteral("Alternative Row"));
    sbPanel[3]->setMinimumWidth(55);
    sbPanel[3]->setToolTip(QStringLiteral("Covering Objective Column"));
    sbPanel[4]->setMinimumWidth(100);
    sbPanel[5]->setMinimumWidth(47);
    sbPanel[6]->setMinimumWidth(47);
    sbPanel[7]->setAlignment(Qt::AlignCenter);
    sbPanel[8]->setMinimumWidth(63);
    sb->setVisible(true);
}

// ============================================================================
// ---- keypads ----
// ============================================================================

KeypadCode::MainKeypadState frmPairIndiv::keypadState() {
    ModelContext &model = openersModel();
    KeypadCode::MainKeypadState s{model.mAnon, model.mWaveNumber, mRespondToKeyPads, {}, {}};
    // Participants count from 1 and the two lists from 0, so participant i is entry i - 1 in both.
    // A participant without a keypad entry gets 0 instead of being left out, which keeps the lists
    // the same length and in step.
    for (int i = 1; i <= mActive.count && i < int(mActive.pids.size()); ++i) {
        s.activePIDs.push_back(mActive.pids[std::size_t(i)]);
        s.activeKeypads.push_back(i < int(model.ActivePwaveKP[1].size()) ? model.ActivePwaveKP[1][std::size_t(i)] : 0);
    }
    return s;
}

void frmPairIndiv::keypadMarks(int i, bool highlight) {
    if (i < 1 || i >= int(barTitle.size())) return;
    QPalette p = barTitle[std::size_t(i)]->palette();
    // The title's background is the mark itself, with no flag beside it. ProcessKeyPadPressIndiv
    // compares it with this exact cyan to decide whether key 3 sets or clears the mark, so the
    // colour has to be changed in both places together.
    p.setColor(QPalette::Window, highlight ? QColor(0, 255, 255) : QColor(Qt::white));
    p.setColor(QPalette::WindowText, highlight ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    barTitle[std::size_t(i)]->setPalette(p);
}

void frmPairIndiv::Reply2_VoteKey(qint16 keypad, const QString &key) {
    ModelContext &model = openersModel();
    if (!mRespondToKeyPads) return;
    // The first active participant of the current wave who holds that keypad.
    for (int i = 1; i <= mActive.count; ++i) {
        // Row 0 of ActivePwaveKP holds each participant's wave and row 1 the keypad. Both must
        // match, since one keypad can serve different people in different waves: if keypad 7
        // belongs to participant 2 in wave 1 and participant 5 in wave 2, a key pressed in wave 2
        // votes for participant 5. A keypad nobody holds in the current wave is ignored.
        if (i >= int(model.ActivePwaveKP[1].size()) || i >= int(model.ActivePwaveKP[0].size())) break;
        if (model.ActivePwaveKP[1][std::size_t(i)] == keypad && model.ActivePwaveKP[0][std::size_t(i)] == model.mWaveNumber) {
            ProcessKeyPadPressIndiv(i, key);
            return;
        }
    }
}

void frmPairIndiv::ProcessKeyPadPressIndiv(int P, const QString &K) {
    // The judgments and ticks are indexed from 1 with entry 0 unused, so P must be below each
    // vector's size as well as within the active count.
    if (!mRespondToKeyPads || P < 1 || P > mActive.count || P >= int(mPairJudgments.size()) ||
        P >= int(mKeypadKeyTicks.size()))
        return;
    // This is a reference into the participant's own entry. The functions below that take the tick
    // can update it in place, which gives each participant a separate repeat interval.
    double &tick = mKeypadKeyTicks[std::size_t(P)];
    const int page = Vtab->currentIndex();
    const double now = tickCount();
    // A reversal key that repeats the last one within the repeat interval is
    // the same press sent again: it flags nothing, so a pair stored or left
    // in between is not marked as judged by it.
    const bool reversal = page == 1 ? K == QLatin1String("6")
                                    : (page == 0 || page == 2) && (K == QLatin1String(":") || K == QLatin1String("*"));
    // With a last tick of 1000, a reversal key at 1400 is dropped. On the bars page the tick then
    // becomes 1400, so another at 1800 is dropped too, and a held key stays one press. On the
    // other pages the tick stays at 1000, so the key at 1800 is 800 ms later and counts.
    if (reversal && tick != 0.0 && now - tick <= 500.0) {
        if (page == 1) tick = now;
        return;
    }
    enterVoteOf(P);
    mJudgmentsChanged = true;   // the window's own: the cluster's priorities are to be calculated before it leaves
    // The grid and poll pages read a key as a vote built on the judgment so far. The bars page
    // reads it as a command for the bar: 3 toggles the participant's mark, 9 does what a
    // double-click on the title does, and other keys move the bar by a step.
    if (page == 0 || page == 2) {
        const float j = PairIndiv::keypadVoteJudgment(mPairJudgments[std::size_t(P)], K, now, tick);
        mPairJudgments[std::size_t(P)] = j;
        subShowIndivJudgment(P, j);
        IndivPairwiseJudgmentMade();
        if (page == 2) setPairwisePollBoxes();
    } else if (page == 1) {
        if (K == QLatin1String("3")) {
            const bool cyan = barTitle[std::size_t(P)]->palette().color(QPalette::Window) == QColor(0, 255, 255);
            keypadMarks(P, !cyan);
        } else if (K == QLatin1String("9")) {
            barTitle_DblClick(P);
        } else {
            subApplyKeypadBarStep(P, PairIndiv::keypadBarStep(K, now, tick));
        }
    }
}

void frmPairIndiv::subApplyKeypadBarStep(int P, float step) {
    // A step of 0 means the key moves nothing, so neither the bar nor the group's figures are
    // drawn again.
    if (step == 0.0f) return;
    const float j = PairIndiv::applyBarStep(mPairJudgments[std::size_t(P)], step, mBar);
    mPairJudgments[std::size_t(P)] = j;
    drawBar(P, j);
    IndivPairwiseJudgmentMade();
}

void frmPairIndiv::Reply2_FacilitatorKey(const QString &K) {
    // Choosing a page takes two keys: "*" and then its number. With the default pages, "*", "2"
    // and "7" switch to page 2 and run its entry 7, "Most Variance".
    if (K == QLatin1String("*")) {
        gFacilitatorPageKeyPending = true;
        UpdatePairwiseStatusBar(7, QStringLiteral("*"));
        return;
    }
    double v = 0;
    const bool number = StartupSettings::fcnLeadingNumber(K, v);
    const int a = number ? int(std::nearbyint(v)) : 0;
    if (gFacilitatorPageKeyPending) {
        // A key that is no positive number leaves the page as it was, but still ends the wait, so
        // the key after it is taken as a command again.
        if (a > 0) {
            gFacilitatorPage = qint16(a);
            UpdatePairwiseStatusBar(7, QStringLiteral("Page ") + K);
        }
        gFacilitatorPageKeyPending = false;
        return;
    }
    // Entry 0 of a page holds its title, so the 0 key stands for entry 10.
    const int key = K == QLatin1String("0") ? 10 : a;
    if (gFacilitatorPage == 0) gFacilitatorPage = 1;
    auto lookup = [&]() -> const QString * {
        // The page number is taken from the key without an upper limit, so the bounds are checked
        // here. A page or key outside the table gives a null pointer, which ends as an empty
        // caption and the "not found" message.
        if (gFacilitatorPage < 0 || gFacilitatorPage >= int(gFacilitatorCommands.size())) return nullptr;
        const auto &page = gFacilitatorCommands[std::size_t(gFacilitatorPage)];
        if (key < 0 || key >= int(page.size())) return nullptr;
        return &page[std::size_t(key)];
    };
    const QString *caption = lookup();
    // The table is filled on the first command that needs it and then kept for the whole process,
    // so a changed setting is not read again while the table has entries.
    if (!caption && gFacilitatorCommands.empty()) {
        // Made anew from the settings: entries "page|key|caption\".
        gFacilitatorCommands.assign(11, std::vector<QString>(11));
        const QString set = Registry::fcnGetSetting(QStringLiteral("Pairwise"), QStringLiteral("FacilitatorCommands"), QString()).trimmed();
        if (set.isEmpty()) setDefaultFacilitatorPages(gFacilitatorCommands);
        for (const QString &entry : set.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
            const QStringList f = entry.split(QLatin1Char('|'));
            // An entry with fewer than three fields, or with a page or key that is no number from
            // 0 to 10, is passed over and the rest are still read. The text "2|5|Next Wave\" puts
            // "Next Wave" on key 5 of page 2.
            if (f.size() < 3) continue;
            bool ok1 = false, ok2 = false;
            const int p = f[0].trimmed().toInt(&ok1), k = f[1].trimmed().toInt(&ok2);
            if (ok1 && ok2 && p >= 0 && p <= 10 && k >= 0 && k <= 10) gFacilitatorCommands[std::size_t(p)][std::size_t(k)] = f[2];
        }
        caption = lookup();
    }
    subRunFacilitatorCommand(caption ? *caption : QString());
}

// The facilitator's pages when none are stored: three pages of the commands
// used most, key 10 always bringing up the menus.
void frmPairIndiv::setDefaultFacilitatorPages(std::vector<std::vector<QString>> &pages) {
    static const char *const defaults[3][11] = {
        {"General", "Keypad Toggle On/Off", "Poll Tab On/Off", "Most Variance", "Anonymous toggle", "Show/Hide judgments",
         "Previous Judgment", "Calculate", "Close", "Next Judgment", "Show/Hide Facilitator Menus"},
        {"General 2", "Keypad Toggle On/Off", "Loner", "All Agree on Direction", "Least Variance", "More Variance",
         "Previous Judgment", "Most Variance", "Less Variance", "Next Judgment", "Show/Hide Facilitator Menus"},
        {"General 3", "Poll Tab On/Off", "Show/Hide judgments", "Show/Hide Graphical Scale", "PollBoxOptions_Yes/NoOnly",
         "PollBoxOptions_Direction", "PollBoxOptions_Judgments", "InfoDocs On/Off", "", "", "Show/Hide Facilitator Menus"},
    };
    // The three rows go to pages 1 to 3. Page 0 and pages 4 to 10 exist with empty captions, so
    // looking them up is valid but finds no command.
    pages.assign(11, std::vector<QString>(11));
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k <= 10; ++k) pages[std::size_t(p + 1)][std::size_t(k)] = QString::fromLatin1(defaults[p][k]);
}

void frmPairIndiv::subRunFacilitatorCommand(const QString &c) {
    host();   // throws once the opener is gone: no command runs then
    static const char *const variance[] = {"Most Variance", "More Variance", "Less Variance", "Least Variance", "Loner",
                                           "All Agree on Direction"};
    // Captions are compared exactly, capitals and spaces included. A caption stored in the
    // settings must therefore be spelled as in this function, or it ends in the message at the
    // bottom.
    for (int i = 0; i < 6; ++i)
        if (c == QLatin1String(variance[i])) return mnuVariance_Click(i + 1);
    if (c == QLatin1String("Keypad Toggle On/Off")) return mnuFileKeypads_Click();
    if (c == QLatin1String("Show/Hide Facilitator Menus")) return mnuFileFacilitator_Click();
    if (c == QLatin1String("Poll Tab On/Off")) {
        // The page to return to is static, so it is shared by successive windows and outlives each
        // of them. Until the poll page has been entered this way once, it is 0, the votes grid.
        static int remembered = 0;
        if (Vtab->currentIndex() != 2) {
            remembered = Vtab->currentIndex();
            Vtab->setCurrentIndex(2);
        } else {
            Vtab->setCurrentIndex(remembered);
        }
        return;
    }
    if (c == QLatin1String("Previous Judgment")) return mnuNextPrevious_Click(0);
    if (c == QLatin1String("Next Judgment")) return mnuNextPrevious_Click(1);
    if (c == QLatin1String("Show/Hide Graphical Scale")) return mnuWindowGraphicalScale_Click();
    if (c == QLatin1String("Show/Hide judgments")) return mnuWindowHideJudgments_Click();
    if (c == QLatin1String("Calculate")) return mnuCalculate_Click();
    if (c == QLatin1String("Close")) return mnuFileClose_Click();
    if (c == QLatin1String("Previous Wave")) return mnuWaveNextPrevious_Click(0);
    if (c == QLatin1String("Next Wave")) return mnuWaveNextPrevious_Click(1);
    if (c == QLatin1String("Anonymous toggle")) {
        // The model's switch is turned first, then the tool is made to match it, and last the
        // names are reloaded, because the list of participants is built from the model.
        mModel->mAnon = !mModel->mAnon;
        setOptionToolState(QStringLiteral("ID_Option_Anonymous"), mModel->mAnon ? 1 : 0);
        return reloadActiveParticipants();
    }
    const char *const poll[] = {"PollBoxOptions_Yes/NoOnly", "PollBoxOptions_Direction", "PollBoxOptions_Judgments"};
    for (int i = 0; i < 3; ++i)
        if (c == QLatin1String(poll[i])) {
            // The poll options act only while the poll page is showing. On another page the
            // caption is recognised but changes nothing, and no message appears.
            if (Vtab->currentIndex() == 2) {
                mPollMode = qint16(i);
                setPairwisePollBoxes();
            }
            return;
        }
    if (c == QLatin1String("InfoDocs On/Off")) {
        mShowInfodocs = !mShowInfodocs;
        return mnuShowInfoDocs();
    }
    Prompt::MsgBox(QStringLiteral("Facilitator command: ") + c + QStringLiteral(" not found"), Prompt::vbOKOnly, QString(), this);
}

void frmPairIndiv::mnuFileKeypads_Click() {
    KeypadCode::MainKeypadState s = keypadState();
    IndivBas::subKeypadsOnOff(s, this);
}

void frmPairIndiv::mnuFileKeypadOptions_Click() {
    KeypadCode::MainKeypadState s = keypadState();
    IndivBas::subKeypadOptions(s, this);
}

void frmPairIndiv::mnuReceiverOnOff_Click(int index) {
    // 0 turns the receiver off and 1 turns it on. Another index only brings the status panels up
    // to date.
    if (index == 0 || index == 1) {
        KeypadCode::MainKeypadState s = keypadState();
        KeypadCode::subReceiverOnOff(*this, s, index == 1);
    }
    subShowPairIndivKeypadStatus();
}

void frmPairIndiv::mnuFileFacilitator_Click() {
    if (attached()) mHost->showFacilitatorPages();
}

void frmPairIndiv::subShowPairIndivKeypadStatus() {
    if (!attached()) return;
    UpdatePairwiseStatusBar(5, QStringLiteral("COM") + QString::number(Reply2->CommPort()));
    // With no reply system found, the wave and keypad panels are emptied so that they do not go on
    // showing an earlier state. With one found, the wave and page are written only while the
    // receiver is on.
    if (!Reply2->ReplySystemFound()) {
        UpdatePairwiseStatusBar(6, QString());
        UpdatePairwiseStatusBar(4, QString());
    } else if (Reply2->KeypadState() == 1) {
        UpdatePairwiseStatusBar(6, QStringLiteral("Wave ") + QString::number(mModel->mWaveNumber));
        UpdatePairwiseStatusBar(4, mRespondToKeyPads ? QStringLiteral("Keypads <On>") : QStringLiteral("Receiver <On>"));
        UpdatePairwiseStatusBar(7, QStringLiteral("Page ") + QString::number(gFacilitatorPage));
    } else {
        UpdatePairwiseStatusBar(4, QStringLiteral("Receiver <Off>"));
    }
}

void frmPairIndiv::reloadActiveParticipants() {
    ModelContext &model = openersModel();
    mActive = IndivBas::subLoadActiveParticipants(model);
    // Row r of the grid shows participant r + 1, and so does bar title r + 1. The number of rows
    // is not changed here: a row beyond the reloaded list gets an empty name.
    for (int r = 0; r < grdIndiv->Rows(); ++r) {
        const QString name = r + 1 < int(mActive.names.size()) ? mActive.names[std::size_t(r + 1)] : QString();
        grdIndiv->setTextMatrix(r, 1, name);
        if (r + 1 < int(barTitle.size())) barTitle[std::size_t(r + 1)]->setText(name + QStringLiteral("  "));
    }
}

// ============================================================================
// ---- the toolbar ----
// ============================================================================

void frmPairIndiv::tlbPI_ToolClick(const QString &key) {
    if (!attached()) return;
    GroupWindowHost &m = host();
    ModelContext &model = *mModel;
    // While the window itself sets a tool's state, mSettingTools is up and the resulting click is
    // ignored. Without this, bringing two tools into step would run their command again.
    if (mSettingTools || model.mCallFromDoEvents) return;
    auto is = [&](std::initializer_list<const char *> keys) {
        for (const char *k : keys)
            if (key == QLatin1String(k)) return true;
        return false;
    };
    auto checked = [&](const char *k) { return tlbPI->Tools(QString::fromLatin1(k)).State() == 1; };
    if (is({"ID_Refresh"})) mnuFileRefresh_Click();
    else if (is({"ID_Keypadson/off"})) mnuFileKeypads_Click();
    else if (is({"ID_KeypadOptions"})) mnuFileKeypadOptions_Click();
    else if (is({"ID_Receiver_Off"})) mnuReceiverOnOff_Click(0);
    else if (is({"ID_Receiver_On"})) mnuReceiverOnOff_Click(1);
    else if (is({"ID_FacilitatorMenus"})) mnuFileFacilitator_Click();
    else if (is({"ID_FileSave", "ID_picSave"})) {
        // The save writes what the model holds, so votes still kept by the window must be handed
        // over before the main window's command runs.
        takeVotesBeforeSave();
        m.mnuFileSave_Click();
    } else if (is({"ID_FileClose"})) mnuFileClose_Click();
    else if (is({"ID_FilePrint", "ID_PicPrint"})) mnuFilePrint_Click();
    else if (is({"ID_PrintSetup"})) Prompt::MsgBox(QStringLiteral("todo - Print setup"), Prompt::vbOKOnly, QString(), this);
    else if (is({"ID_FilePrintPreview", "ID_PicPreview"})) mnuPrintPreview_Click();
    else if (is({"ID_AssessmentWeightingon/off", "ID_picWeightingon/off"})) {
        // Weighting has a menu entry and a picture button. The state of whichever was clicked is
        // copied to both under the guard, and the weighting is applied once afterwards.
        const int state = tlbPI->Tools(key).State();
        {
            FlagGuard<bool> g(mSettingTools, true);
            setToolState(QStringLiteral("ID_AssessmentWeightingon/off"), state);
            setToolState(QStringLiteral("ID_picWeightingon/off"), state);
        }
        subApplyWeighting();
    } else if (is({"ID_EditInfoDocs", "ID_ViewShowInfo"})) {
        mShowInfodocs = !mShowInfodocs;
        mnuShowInfoDocs();
    } else if (is({"ID_EditNote", "ID_PicNoteNo", "ID_PicNoteYes"})) mHost->subEditNote();
    else if (is({"ID_GraphicalScaleOn"})) mnuWindowGraphicalScale_Click();
    else if (is({"ID_HideJudgments"})) mnuWindowHideJudgments_Click();
    else if (is({"ID_PollBoxOptions_Yes/NoOnly"})) mnuWindowPollBoxOption_Click(0);
    else if (is({"ID_PollBoxOptions_Direction"})) mnuWindowPollBoxOption_Click(1);
    else if (is({"ID_PollBoxOptions_Judgments"})) mnuWindowPollBoxOption_Click(2);
    else if (is({"ID_Option_Anonymous"})) {
        // The tool has already changed its state by the time the click arrives, so the model takes
        // the state over instead of toggling it.
        model.mAnon = checked("ID_Option_Anonymous");
        reloadActiveParticipants();
    } else if (is({"ID_Option_Autokeypad"})) StartupSettings::values().gAutoKeypad = checked("ID_Option_Autokeypad");
    else if (is({"ID_Option_KPOffwhenmove"})) StartupSettings::values().gKeypadsOffWhenMove = checked("ID_Option_KPOffwhenmove");
    else if (is({"ID_Move_PreviousJudgments", "ID_picMovePrevJudgment"})) mnuNextPrevious_Click(0);
    else if (is({"ID_Move_NextJudgments", "ID_picMoveNextJudgment"})) mnuNextPrevious_Click(1);
    else if (is({"ID_MoveJudgmentWith_MostVariance"})) mnuVariance_Click(1);
    else if (is({"ID_MoveJudgmentWith_MoreVariance"})) mnuVariance_Click(2);
    else if (is({"ID_MoveJudgmentWith_LessVariance"})) mnuVariance_Click(3);
    else if (is({"ID_MoveJudgmentWith_LeastVariance"})) mnuVariance_Click(4);
    else if (is({"ID_MoveJudgmentWith_Loaner"})) mnuVariance_Click(5);
    else if (is({"ID_MoveJudgmentWith_AllAgreeonDirection"})) mnuVariance_Click(6);
    else if (is({"ID_Wave_Previous", "ID_picWavePrev"})) mnuWaveNextPrevious_Click(0);
    else if (is({"ID_Wave_Next", "ID_picWaveNext"})) mnuWaveNextPrevious_Click(1);
    else if (is({"ID_HelpContents"})) modHTMLHelp::subShowHelpContents();
    else if (is({"ID_HelpTutorials"})) modHTMLHelp::subShowHelpTutorials();
    else if (is({"ID_HelpQuickStartGuide"})) modHTMLHelp::subShowHelpQuickStartGuide();
    else if (is({"ID_HelpArtofModeling"})) modHTMLHelp::subShowHelpArtOfModeling();
    else if (is({"ID_HelpQvOnWeb"})) modHTMLHelp::subLaunchWebPage(this, QString(), QString());
    else if (is({"ID_HelpAbout"})) modHTMLHelp::subShowAbout();
    else if (is({"ID_PicFontUp"})) subChangeFontSize(1);
    else if (is({"ID_PicFontDown"})) subChangeFontSize(0);
    else if (is({"ID_PicCalcGreen", "ID_PicCalcYellow", "ID_PicCalcRed", "ID_AssessmentCalculate"})) {
        // The red calculation picture doubles as the record that the judgments do not link all
        // elements. While it is visible, the command explains this instead of calculating.
        if (toolVisible(QStringLiteral("ID_PicCalcRed")))
            Prompt::MsgBox(QStringLiteral("Judgments do not span all elements"), Prompt::vbOKOnly, QString(), this);
        else mnuCalculate_Click();
    } else if (is({"ID_CombineJudgmentsForCluster"})) {
        // The views draw the combination once, when the window has shown it.
        const ModelChanges::Command command(model.changes());
        TreeNode node = selectedNode();
        {
            const Engine::ClusterKeys cluster = Nodes::clusterOf(node);
            const ModelChanges::Origin mine(model.changes(), this);   // shown again below
            GroupEdits::combineClusterJudgments(model, cluster, mComparison, nullptr);
        }
        mHost->LoadFlexforClusterForCombined(node);
        mnuFileRefresh_Click();
        setSpotsColors(mNumElements);
        if (isVisible()) flxSpots->setFocus();
        // Only cells above the diagonal are pairs, so the highlight of the current one is put back
        // only when the cursor stands on such a cell. It has to follow setSpotsColors, which
        // colours the cells anew.
        if (flxSpots->Row() < flxSpots->Col() && flxSpots->Col() > 0)
            flxSpots->setCell(flexcpBackColor, flxSpots->Row(), flxSpots->Col(), colorOf(clsColors::instance().qvLightYellow));
        // The main window's tree draws the combined cluster from the judgments' change.
    }
    // Focus returns to the pair map after a command so that the keyboard goes on working there. It
    // is left alone when the window is unloading or when the command has brought another window to
    // the front.
    if (!mUnloading && QApplication::activeWindow() == this && flxSpots->isVisible()) flxSpots->setFocus();
}

void frmPairIndiv::mnuFileClose_Click() {
    // The host is told before close() runs, so whatever asks during the closing already finds the
    // window no longer loaded.
    if (attached()) mHost->setPairIndivLoaded(false);
    close();
}

// Both print through the main window's print job: its caption and
// participants grid, then the current pair as the window shows it.
void frmPairIndiv::mnuPrintPreview_Click() {
    GroupWindowHost &m = host();
    auto &ps = gProcess();
    FlagGuard<bool> printing(ps.gPrintingOn, true);
    frmPrint &w = m.mainPrintWindow();
    // The number 6 identifies this window to the print job; printing directly passes the same
    // number.
    ps.gPrintCaller = 6;
    w.Print_ActiveControl();
    // The abort flag is shared by the whole process, so it is cleared here to keep a cancelled
    // preview from counting against the next print.
    if (ps.gPrintAborted) ps.gPrintAborted = false;
}

void frmPairIndiv::mnuFilePrint_Click() {
    GroupWindowHost &m = host();
    m.printToPrinter(6, true);
}

// ============================================================================
// ---- timers and layout ----
// ============================================================================

void frmPairIndiv::StatTimer_Timer() {
    // The C locale keeps the same form whatever the system's language, for example "3:05 PM".
    UpdatePairwiseStatusBar(8, QLocale::c().toString(QTime::currentTime(), QStringLiteral("h:mm AP")));
}

void frmPairIndiv::TimerAutoRefresh_Timer() {
    if (!attached()) return;
    // The refresh waits for a later tick when no pair is selected, or when the timer fires while
    // the program is only letting events run in the middle of other work.
    if (!(flxSpots->Row() < flxSpots->Col() && flxSpots->Col() > 0) || mModel->mCallFromDoEvents) return;
    // While this flag is up, SetCaptionHeight leaves the captions' text and layout alone, so they
    // are not refitted at every tick.
    FlagGuard<bool> refreshing(mAutoRefreshing, true);
    mnuFileRefresh_Click();
    if (flxSpots->Row() < flxSpots->Col() && mPairRow >= 1 && mPairCol >= 2)
        flxSpots->setCell(flexcpBackColor, mPairRow - 1, mPairCol - 1, colorOf(clsColors::instance().qvLightYellow));
}

void frmPairIndiv::subResizeAdjust() {
    if (!attached()) return;
    // Pending layout events are let through first, because the sizes read below would otherwise be
    // those from before the resize.
    Guards::DoEvents(mModel->mCallFromDoEvents);
    // The divider's position outlives the window, so the size of a minimized window must not
    // overwrite it.
    if (!isMinimized()) gDividerBarPosition = int(std::lround(vsElVerbNumTab->sizes().value(0) * TwipsPerPixel));
    if (!mResizing) grdIndiv->setColWidth(0, 400);
    // forWidth builds a new geometry from the width alone, so the bar height has to be carried
    // across: it comes from the first title's present height, or from the old geometry when there
    // are no titles.
    const double h = mBar.height;
    mBar = PairIndiv::BarGeometry::forWidth(twipsWidth());
    mBar.height = barTitle.size() > 1 ? barTitle[1]->height() * TwipsPerPixel : h;
    // The scale's ticks over the bars.
    const double W = mBar.right - mBar.left;
    // The bars and the pointer strip may start at different places in the window. The offset turns
    // a bar coordinate into one of the strip, so that the ticks stand over the right spots.
    const double offset = (vpPairInd->mapTo(this, QPoint(0, 0)).x() - picPointerContainer->mapTo(this, QPoint(0, 0)).x()) * TwipsPerPixel;
    picPointerContainer->tickLefts.clear();
    picPointerContainer->tickLabels.clear();
    for (int k = 0; k <= 12; ++k) {
        // The scale runs from the first element's side (left) to the second's.
        double left = mBar.right - PairIndiv::scalePosition(mScaleValues[std::size_t(k)]) * W + offset;
        picPointerContainer->tickLefts.push_back(std::nearbyint(left));
        picPointerContainer->tickLabels.push_back(Conv::Format(std::abs(double(mScaleValues[std::size_t(k)])), QStringLiteral("0.#")));
    }
    // The format "0.#" leaves a bare point on whole numbers, so "3." is cut to "3" while "1.5"
    // stays.
    for (QString &l : picPointerContainer->tickLabels)
        if (l.endsWith(QLatin1Char('.'))) l.chop(1);
    if (!mResizing && !mIgnoreControlEvents) IndivPairwiseJudgmentMade();
    if (Vtab->currentIndex() == 1) refreshGraphical();
    else if (Vtab->currentIndex() == 2) setPairwisePollBoxes();
    picPointerContainer->update();
}

// ============================================================================
// ---- information documents ----
// ============================================================================

void frmPairIndiv::subLoadInfoDocs() {
    ModelContext &model = openersModel();
    // The panes are emptied before the early return below, so a cluster without elements does not
    // go on showing the previous one's documents.
    for (QTextEdit *t : {rtWRT, rtLeftFactor, rtRightFactor}) t->clear();
    // The documents of the cluster the window shows, as it lays it out.
    mInfoDocNIDs = shownCluster().keys;
    if (mInfoDocNIDs.size() <= 1 || !model.mAdoCn) return;
    // Shown formatted and read-only: documents are edited in the editor window.
    for (QTextEdit *pane : {rtWRT, rtLeftFactor, rtRightFactor}) {
        const QString key = paneElement(pane);
        if (key.isEmpty()) continue;
        // An element without a stored document gives an empty pane.
        RichText::read(*pane->document(), Documents::readDocument(*model.mAdoCn, key).value_or(QString()));
        pane->setReadOnly(true);
    }
}

QString frmPairIndiv::paneElement(const QTextEdit *pane) const {
    if (pane == rtWRT) {
        const TreeNode sel = selectedNode();
        return sel.isNull() ? QString() : sel.Key();
    }
    // The left pane belongs to the row element and the right pane to the column element. Map cells
    // count from 0 and the keys of the elements from 1, so row 0 means key 1. An unknown pane
    // gives -1 and, like a cursor outside the cluster, ends as an empty key.
    const int i = pane == rtLeftFactor ? flxSpots->Row() + 1 : pane == rtRightFactor ? flxSpots->Col() + 1 : -1;
    return i >= 1 && i < int(mInfoDocNIDs.size()) ? mInfoDocNIDs[std::size_t(i)] : QString();
}

void frmPairIndiv::mnuPaneInformationDocument(QTextEdit *pane) {
    if (!attached()) return;
    const QString key = paneElement(pane);
    if (key.isEmpty()) return;
    GroupWindowHost &m = host();
    ModelContext &model = *mModel;
    // The host learns which pane the document belongs to before the document is loaded and the
    // editor opened.
    mHost->setPairIndivDocumentPane(pane);
    mFocusInfoDocNID = key;
    m.loadDocument(key);
    m.subEditDocument(!model.mFacilitator);
}

void frmPairIndiv::mnuShowInfoDocs() {
    GroupWindowHost &m = host();
    // While this flag is up, SetCaptionHeight returns at once, so showing or hiding the panes does
    // not refit the captions halfway through.
    FlagGuard<bool> toggling(mTogglingInfoDocs, true);
    if (!mHost->mfrmPairIndivLoaded()) Guards::Quietly("frmPairIndiv::mnuShowInfoDocs", [&] { subLoadInfoDocs(); });
    if (mShowInfodocs) {
        Guards::Quietly("frmPairIndiv::mnuShowInfoDocs", [&] { subLoadInfoDocs(); });
        // The main window's separate documents for the pair are closed because the panes now show
        // them. When the panes are hidden, the separate ones come back if the model's option asks
        // for them.
        Guards::Quietly("frmPairIndiv::mnuShowInfoDocs", [&] { m.subCloseInfoDocsForCurrentPair(); });
        vsElInfoDoc->setVisible(true);
        if (mInfoDocHeight > 0) vsElInfoDoc->setFixedHeight(int(mInfoDocHeight / TwipsPerPixel));
    } else {
        vsElInfoDoc->setVisible(false);
        if (mModel->mShowInfoDocsDuringPairwise)
            Guards::Quietly("frmPairIndiv::mnuShowInfoDocs", [&] { mHost->subShowInfoDocsDuringPairwise(); });
    }
    {
        FlagGuard<bool> g(mSettingTools, true);
        setToolState(QStringLiteral("ID_ViewShowInfo"), mShowInfodocs ? 1 : 0);
    }
    Guards::DoEvents(mModel->mCallFromDoEvents);
}

void frmPairIndiv::subApplyInfoDocPortions() {
    // A portion of 0 or less means none has been set, and a third is used. With 900 pixels and no
    // portions set, each pane is given 300.
    for (float *p : {&mLeftInfoPortion, &mCenterInfoPortion, &mRightInfoPortion})
        if (*p <= 0) *p = 1.0f / 3;
    const int w = std::max(1, vsElInfoDocSplit->width());
    vsElInfoDocSplit->setSizes({int(w * mLeftInfoPortion), int(w * mCenterInfoPortion), int(w * mRightInfoPortion)});
    // The splitter may not grant exactly what was asked, for instance because of a pane's minimum
    // width, so the real sizes are read back as the new portions. This is done only while the
    // panes are visible, as a hidden splitter's sizes do not reflect a real layout.
    if (vsElInfoDoc->isVisible()) {
        const QList<int> s = vsElInfoDocSplit->sizes();
        const double total = std::max(1, s.value(0) + s.value(1) + s.value(2));
        mLeftInfoPortion = float(s.value(0) / total);
        mCenterInfoPortion = float(s.value(1) / total);
        mRightInfoPortion = float(s.value(2) / total);
    }
}

// ============================================================================
// ---- font sizes and captions ----
// ============================================================================

void frmPairIndiv::subChangeFontSize(int mode, QLabel *label) {
    // Given a label, only that label changes. Otherwise the page and the control last used decide
    // what is resized: the votes grid, the tree or the bar titles. Mode 0 is a step down and 1 a
    // step up.
    if (label) {
        QFont f = label->font();
        f.setFamily(QStringLiteral("Tahoma"));
        f.setPointSizeF(PairIndiv::fontStep(f.pointSizeF(), mode));
        label->setFont(f);
        return;
    }
    if (mFocusControlName.isEmpty() && focusWidget()) mFocusControlName = focusWidget()->objectName();
    const int page = Vtab->currentIndex();
    if (page == 0 && mFocusControlName != QLatin1String("TVpairIndiv")) {
        const double size = grdIndiv->FontSize();
        // A larger font widens the grid, so a step up needs more than 1100 twips free to the right
        // of it.
        const bool room = width() * TwipsPerPixel - (grdIndiv->x() + grdIndiv->width()) * TwipsPerPixel > 1100;
        // Only a real step refits the columns; clamping to 8 or 24 leaves the widths.
        const bool refit = (mode == 0 && size > 10) || (mode == 1 && room && size < 24);
        const bool resize = mode == 0 || (mode == 1 && room);
        const bool wasRedrawing = grdIndiv->Redraw();
        grdIndiv->setRedraw(false);
        grdIndiv->setFontName(QStringLiteral("Tahoma"));
        if (resize) grdIndiv->setFontSize(PairIndiv::fontStep(size, mode));
        if (refit) {
            // Columns 2 to 18 are the scale and must be equally wide, so after the automatic fit
            // they all take the width of column 18.
            grdIndiv->AutoSize(0, 18);
            const int w18 = grdIndiv->ColWidth(18);
            for (int c = 2; c <= 18; ++c) grdIndiv->setColWidth(c, w18);
        }
        grdIndiv->setRedraw(wasRedrawing);
        if (grdIndiv->ColWidth(0) < 405) grdIndiv->setColWidth(0, 405);
        IndivPairwiseJudgmentMade();
        // This flag stays up when the function returns. While it is up, subResizeAdjust neither
        // resets the first column's width nor redraws the votes grid.
        mResizing = true;
        // The grid's pane follows the grid: narrower after a smaller step,
        // wider after a larger one while 1000 twips stay for the tree.
        gDividerBarPosition = grdIndiv->ColPos(18) + 2 * grdIndiv->ColWidth(18) + gridScrollAllowance();
        const QList<int> sizes = vsElVerbNumTab->sizes();
        const int treeLeft = int(std::lround(sizes.value(0) * TwipsPerPixel));
        bool movePane = false;
        if (mode == 0) {
            movePane = treeLeft > gDividerBarPosition;
        } else if (mode == 1) {
            // In a window 12000 twips wide, a wanted position of 11400 is cut back to 11000. The
            // pane then moves only if it is narrower than that.
            if (twipsWidth() - gDividerBarPosition < 1000) gDividerBarPosition = twipsWidth() - 1000;
            movePane = treeLeft < gDividerBarPosition;
        }
        if (movePane) {
            // The two sizes are set from their present sum, so the splitter as a whole keeps its
            // width and the tree gives or takes the difference.
            const int total = sizes.value(0) + sizes.value(1);
            const int left = int(std::lround(gDividerBarPosition / TwipsPerPixel));
            vsElVerbNumTab->setSizes({left, std::max(0, total - left)});
        }
    } else if (page == 0) {
        QFont f = TVpairIndiv->font();
        f.setPointSizeF(PairIndiv::fontStep(f.pointSizeF(), mode));
        TVpairIndiv->setFont(f);
        gPairIndivTreeFontSize = float(f.pointSizeF());
    } else if (page == 1) {
        for (std::size_t i = 1; i < barTitle.size(); ++i) {
            QLabel *t = barTitle[i];
            QFont f = t->font();
            f.setFamily(QStringLiteral("Tahoma"));
            const double s = PairIndiv::fontStep(f.pointSizeF(), mode);
            f.setPointSizeF(s);
            t->setFont(f);
            // Bar i belongs to grid row i - 1. The caption is made again from the full name in the
            // grid, because how much of it fits depends on the new font size.
            const QString name = int(i) - 1 < grdIndiv->Rows() ? grdIndiv->TextMatrix(int(i) - 1, 1) : QString();
            t->setText(PairIndiv::barTitleCaption(name, s, t->text()));
        }
        if (barTitle.size() > 1) {
            // The first title's font sets one height for all bars. Each bar then starts a height
            // and a gap below the one before, so the third lies two of these steps below the top.
            const double height = barTitleHeight(barTitle[1]->font());
            mBar.height = height;
            for (std::size_t i = 1; i < barTitle.size(); ++i)
                barTitle[i]->setGeometry(2, int((mBar.top + (int(i) - 1) * (mBar.height + mBar.gap)) / TwipsPerPixel),
                                         int((mBar.left - 60) / TwipsPerPixel), int(height / TwipsPerPixel));
        }
        // The page is drawn again through its own click handler, since the bars must follow the
        // new height; mode 2 leaves that out.
        if (mode != 2) Vtab_Click();
    }
    // These sizes are static, so the next window can open with what was chosen in this one.
    if (barTitle.size() > 1) gPairIndivGraphicalFontSize = float(barTitle[1]->font().pointSizeF());
    gPairIndivGridFontSize = float(grdIndiv->FontSize());
}

void frmPairIndiv::SetCaptionHeight(QLabel *label) {
    if (mTogglingInfoDocs || !label) return;
    if (!mAutoRefreshing) {
        txtFactors[1]->setText(txtFactors[1]->text().trimmed());
        txtFactors[2]->setText(txtFactors[2]->text().trimmed());
        // The labels wrap their text; the layout gives each row the height it needs.
        label->updateGeometry();
    }
    if (attached()) Guards::DoEvents(mModel->mCallFromDoEvents);
}

// Room for a vertical scroll bar when the rows do not all fit.
int frmPairIndiv::gridScrollAllowance() const {
    // The rows are counted with one extra for room: 10 rows of 255 twips need 2805. A grid at
    // least that high gets a margin of 100 twips, a lower one 300.
    return grdIndiv->height() * TwipsPerPixel >= (grdIndiv->Rows() + 1) * grdIndiv->RowHeight(0) ? 100 : 300;
}

void frmPairIndiv::vsElVerbNumTabLeft_Resize() {
    // Setting the splitter's sizes below can resize the pane again, so mAdjustingGridPane keeps
    // this function from entering itself.
    if (!attached() || mModel->mCallFromDoEvents || mAdjustingGridPane) return;
    FlagGuard<bool> adjusting(mAdjustingGridPane, true);
    grdIndiv->AutoSize(1, 1);
    const int namesMin = grdIndiv->ColWidth(1);
    const int w18 = grdIndiv->ColWidth(18);
    const int allowance = gridScrollAllowance();
    const int pane = int(std::lround(vsElVerbNumTab->sizes().value(0) * TwipsPerPixel));
    auto fitNames = [&] {
        // The names get what the first column, the 17 scale columns and the margin leave, but
        // never less than their text needs. With a grid of 12000 twips, a first column of 400,
        // scale columns of 500 and a margin of 100, that is 12000 - 400 - 8500 - 100 = 3000.
        const long rest = std::lround(grdIndiv->width() * TwipsPerPixel - grdIndiv->ColWidth(0) - 17.0 * w18 - allowance);
        grdIndiv->setColWidth(1, int(std::max<long>(namesMin, rest)));
    };
    // A pane made wider gives the extra room to the names. One made narrower takes it from the
    // names first, and the splitter is then set to what the columns still need, so the scale is
    // not cut off.
    if (pane > gDividerBarPosition) {
        gDividerBarPosition = grdIndiv->ColPos(18) + 2 * w18;
        fitNames();
    } else if (pane < gDividerBarPosition) {
        fitNames();
        gDividerBarPosition = grdIndiv->ColPos(18) + 2 * w18 + allowance;
        const QList<int> sizes = vsElVerbNumTab->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        const int left = int(std::lround(gDividerBarPosition / TwipsPerPixel));
        vsElVerbNumTab->setSizes({left, std::max(0, total - left)});
    }
    IndivPairwiseJudgmentMade();
}

// ============================================================================
// ---- participants without a weight ----
// ============================================================================

void frmPairIndiv::subMarkUnweightedParticipants() {
    ModelContext &model = openersModel();
    // With weighting off, nobody counts as unweighted and every strike-through is removed.
    if (!model.mbWeightByPlayer) {
        for (int r = 0; r < grdIndiv->Rows(); ++r) grdIndiv->setCell(flexcpFontStrikethru, r, 1, false);
        return;
    }
    if (!model.mAdoCn) return;
    QStringList unweighted;
    // Participants are matched to the grid by name, as column 1 holds no identifier. A stored name
    // that is null cannot be matched and is passed over.
    for (const People::StoredName &p : People::unweighted(*model.mAdoCn))
        if (!p.second.isNull()) unweighted << p.second.toString();
    for (const QString &name : unweighted)
        for (int r = 0; r < grdIndiv->Rows(); ++r)
            if (grdIndiv->TextMatrix(r, 1) == name) {
                grdIndiv->setCell(flexcpFontStrikethru, r, 1, true);
                break;
            }
}
