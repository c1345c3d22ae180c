// The group ratings window's moves between cells, waves, hiding, deleting and
// restoring the entries, its tools and the facilitator's commands, the poll
// box, and the navigation controls (column scroll bar, alternative spinner,
// tree and tabs).
#include "group/frmRatIndiv.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/UpDown.h"
#include "common/clsMousePointer.h"
#include "group/IndivBas.h"
#include "group/KeypadVotes.h"
#include "group/PollBoxPicture.h"
#include "group/RatingsData.h"
#include "model/ModelContext.h"
#include "common/StartupSettings.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"

// ---- moves ---------------------------------------------------------------------------

void frmRatIndiv::mnuMoveDir_Click(int index) {
    static const char *const words[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    // The index picks the word: 0 UP, 1 DOWN, 2 LEFT, 3 RIGHT. Any other index is dropped before
    // it can reach past the table.
    if (index < 0 || index > 3) return;
    if (index <= 1) {
        // Up and down mean nothing while the tree stands on a node with children, because such a
        // node has no cell. Left and right still work there and lead back to a covering objective.
        const TreeNode sel = TVratIndiv->SelectedItem();
        if (!sel.isNull() && sel.Children() > 0) return;
    }
    subMoveCell(QString::fromLatin1(words[index]));
}

void frmRatIndiv::subMoveCell(const QString &direction) {
    if (!attached()) return;
    ModelContext &model = *mModel;
    RatIndivGlobals &g = ratIndivGlobals();
    // Holds for the whole move, also through the nested RIGHT of a DOWN and the event processing
    // at the end, so the main window does not take the focus while cells change.
    FlagGuard<bool> suppress(g.gbSuppressRatIndivFocus, true);
    // Other methods here, such as Intensity_Click and mnuFileRefresh, work from the main tree's
    // selection and give up without one, so a move makes sure that some node is selected.
    if (TreeViews::mtv(model) && TreeViews::mtv(model)->SelectedItem().isNull() && TreeViews::mtv(model)->NodeCount() > 0) TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes(1));
    const int cols = HScroll1->maximum();
    const int alts = model.mcAltsGlobal.Count();
    if (direction == QLatin1String("RIGHT")) {
        // Columns wrap around at both ends. With 6 covering objectives, RIGHT from 6 goes to 1 and
        // LEFT from 1 goes to 6, the alternative staying the same.
        HScroll1->setValue(HScroll1->value() >= cols ? 1 : HScroll1->value() + 1);
    } else if (direction == QLatin1String("LEFT")) {
        HScroll1->setValue(HScroll1->value() <= 1 ? cols : HScroll1->value() - 1);
    } else if (direction == QLatin1String("DOWN")) {
        // The spinner counts from the bottom, so DOWN lowers its value and 1 is the last
        // alternative. From there the move goes on at the top of the next column: with 5
        // alternatives the spinner goes from 1 to 5, then the nested call steps one column right.
        if (UpDown1->value() < 2) {
            UpDown1->setValue(alts);
            subMoveCell(QStringLiteral("RIGHT"));
        } else {
            UpDown1->setValue(UpDown1->value() - 1);
        }
    } else if (direction == QLatin1String("UP")) {
        // UP from the first alternative, where the spinner equals alts, wraps to the last one in
        // the same column. Unlike DOWN it does not change the column.
        if (UpDown1->value() < alts) UpDown1->setValue(UpDown1->value() + 1);
        else UpDown1->setValue(1);
    } else {
        return;
    }
    // Lets the events of the move run before the grid's visibility is tested and the focus goes
    // back to it.
    Guards::DoEvents(model.mCallFromDoEvents);
    if (ssVotes->isVisible()) ssVotes->setFocus();
}

bool frmRatIndiv::ChangeCurrentCellGlobals(const QString &newAID, const QString &newWRT) {
    if (!attached()) return false;
    ModelContext &model = *mModel;
    // The old pair is kept because the model's current cell is changed before the save: SaveData
    // needs the cell being left, and a refused save has to put it back.
    const QString oldAID = model.mAID, oldWRT = model.mWRT;
    // An empty argument leaves that half of the cell as it is. HScroll1_Change passes only an
    // objective, UpDown1_Change within a column only an alternative.
    if (!newAID.isEmpty()) model.mAID = newAID;
    if (!newWRT.isEmpty()) model.mWRT = newWRT;
    if (model.mNotSavedIndiv && !SaveData(oldWRT, oldAID)) {
        // The entries could not be written: stay on their cell so that they
        // are neither lost nor shown under another one.
        model.mAID = oldAID;
        model.mWRT = oldWRT;
        // The caller has already moved the scroll bar, tree or spinner, so these are set back to
        // the cell that stays current. While unloading the controls are left alone.
        if (!mUnloading) showCellPosition(oldAID, oldWRT);
        return false;
    }
    if (!mUnloading) {
        setStatusPanel(2, QStringLiteral("Row") + txtSpin1->text());
        setStatusPanel(3, QStringLiteral("Col ") + QString::number(HScroll1->value()));
    }
    Guards::Quietly("frmRatIndiv::ChangeCurrentCellGlobals note", [&] {
        // A cell's data is keyed by the alternative's ID followed directly by the covering
        // objective's ID. A cell without a record counts as having no note.
        const AltData *d = model.mcAltsData.Find(model.mAID + model.mWRT);
        const bool note = d && !d->Note.isEmpty();
        mHost->showCellNoteIcon(note);
    });
    return true;
}

void frmRatIndiv::showCellPosition(const QString &AID, const QString &WRT) {
    ModelContext &model = *mModel;
    const int col = mcCoveringObjectives.IndexOf(WRT);
    if (col >= 1) {
        // With the flag set HScroll1_Change returns at once, so showing the position does not
        // start another move, with its own save and load. The spinner below has its signals
        // blocked for the same reason.
        FlagGuard<bool> ignore(ratIndivGlobals().gbIgnoreColumnScroll, true);
        HScroll1->setValue(col);
        TreeNode n = mcCoveringObjectives.Item(col);
        if (n.Exists()) TVratIndiv->setSelectedItem(n);
    }
    const int C = model.mcAltsGlobal.Count();
    for (int n = 1; n <= C; ++n) {
        if (model.mcAltsGlobal.Item(n).AID != AID) continue;
        const QSignalBlocker block(UpDown1);
        // The spinner counts from the bottom and the text box from the top. With 5 alternatives
        // the second one is 4 on the spinner and 2 in the text.
        UpDown1->setValue(C - n + 1);
        txtSpin1->setText(QString::number(n));
        break;
    }
}

void frmRatIndiv::mnuWaveNextPrevious_Click(int index) {
    if (!attached()) return;
    ModelContext &model = *mModel;
    // The wave stays between 1 and mMaxWave; a step past either end changes nothing, but the poll
    // box and the status panel are still brought up to date.
    if (index == 0 && model.mWaveNumber > 1) --model.mWaveNumber;
    else if (index == 1 && model.mWaveNumber < model.mMaxWave) ++model.mWaveNumber;
    // Drawn before the panel text is made, because the drawing turns a wave number of 0 into 1 and
    // the panel should show the number in use.
    if (VSTab->currentIndex() == 1) subDrawRatingsPollBox();
    setStatusPanel(6, QStringLiteral("Wave ") + (model.mWaveNumber >= 0 ? QStringLiteral(" ") : QString()) +
                          QString::number(model.mWaveNumber));
}

void frmRatIndiv::mnuWindowHideRatings_Click() {
    RatIndivGlobals &g = ratIndivGlobals();
    // Flipped first, since subHideShowRatings and the menu captions it sets read the new value.
    g.gbShowIndivRatings = !g.gbShowIndivRatings;
    subHideShowRatings();
    vsElAvgTherm->setVisible(g.gbShowIndivRatings);
}

void frmRatIndiv::subDeleteAllIndivEntries() {
    if (!attached()) return;
    const QString text = QStringLiteral("Delete all individual judgments for: ") + QChar(13) + mAltName.trimmed() +
                         QLatin1Char('/') + mWRTName;
    if (Prompt::MsgBox(text, Prompt::vbYesNo, QString(), this) != Prompt::vbYes) return;
    {
        // Every participant's entry is cleared where it stands: no move to another participant or cell.
        FlagGuard<bool> noMove(KeypadCode::globals().gbKeypadVoteInProgress, true);
        for (int r = 1; r <= N(); ++r) {
            // subSetIndivEntry is given no row, so each participant's row has to be made current
            // before the empty entry is set.
            ssVotes->setRow(r);
            subSetIndivEntry(QString());
        }
    }
    ssVotes->setFocus();
    if (N() >= 1) ssVotes->setRow(1);
}

void frmRatIndiv::subRestoreAllIndivEntries() {
    if (!attached()) return;
    const QString text = QStringLiteral("Restore all individual judgments for: ") + QChar(13) + mAltName.trimmed() +
                         QLatin1Char('/') + mWRTName;
    if (Prompt::MsgBox(text, Prompt::vbYesNo, QString(), this) != Prompt::vbYes) return;
    // Reading the cell again brings back the stored entries, so only what was entered since the
    // last save is undone. Entries already saved by a move or a refresh are not brought back.
    LoadData(mModel->mWRT, mModel->mAID);
    // Cleared after the reading, so that the next move finds nothing to save for this cell.
    mModel->mNotSavedIndiv = false;
    ssVotes->setFocus();
    if (N() >= 1) ssVotes->setRow(1);
}

void frmRatIndiv::IndivRatingsPollboxTimer_Timer() {
    clsMousePointer pointer;
    pointer.SetCursor();
    // The box is emptied and pending events are run before the new drawing, so the old picture can
    // disappear from the screen first.
    pP->clearPoll();
    if (attached()) Guards::DoEvents(mModel->mCallFromDoEvents);
    subDrawRatingsPollBox();
    IndivRatingsPollboxTimer->stop();
}

void frmRatIndiv::subEditNote() {
    if (attached()) mHost->subEditNote();
}

void frmRatIndiv::subShowFacilitator() {
    if (!attached()) return;
    // Read before the host shows its pages, so that keypads which were on can be switched on again
    // afterwards. Any state other than 0 comes back as 1; keypads that were off are left alone.
    const int state = Reply1->KeypadState();
    mHost->showFacilitatorPages();
    if (state != 0) Reply1->setKeypadState(1);
}

void frmRatIndiv::subKeypadOptions() {
    if (!attached()) return;
    // The state is put together anew at each call and for this window's own participants in
    // mActive, not for a list loaded afresh.
    KeypadCode::MainKeypadState s = mainKeypadState(*mModel, mActive);
    IndivBas::subKeypadOptions(s, this);
}

void frmRatIndiv::subKeypadsOnOff() {
    if (!attached()) return;
    KeypadCode::MainKeypadState s = mainKeypadState(*mModel, mActive);
    IndivBas::subKeypadsOnOff(s, this);
}

void frmRatIndiv::subReceiverOnOff(int index) {
    if (!attached()) return;
    clsMousePointer pointer;
    pointer.SetCursor();
    KeypadCode::MainKeypadState s = mainKeypadState(*mModel, mActive);
    // Index 1 switches the receiver on and 0 off. Any other index changes nothing and only shows
    // the status again.
    if (index == 0 || index == 1) KeypadCode::subReceiverOnOff(*this, s, index == 1);
    showKeypadStatus();
}

// ---- tools ---------------------------------------------------------------------------------

void frmRatIndiv::tlbRI_ToolClick(const QString &key) {
    // Setting a tool's state or name from code may arrive here like a click; mbSettingTools marks
    // those times so that no command runs.
    if (mbSettingTools || !attached()) return;
    GroupWindowHost &m = *mHost;
    RatIndivGlobals &g = ratIndivGlobals();
    auto checked = [&](const char *k) { return tlbRI->Tools(QString::fromLatin1(k)).State() == 1; };
    const QString k = key;
    // An error from any of the commands ends that command only: it is logged with the tool's key
    // and shown to the user, and the window stays open.
    try {
        if (k == QLatin1String("ID_Keypadson/off")) subKeypadsOnOff();
        else if (k == QLatin1String("ID_KeypadOptions")) subKeypadOptions();
        else if (k == QLatin1String("ID_Receiver_Off")) subReceiverOnOff(0);
        else if (k == QLatin1String("ID_Receiver_On")) subReceiverOnOff(1);
        else if (k == QLatin1String("ID_FacilitatorMenus")) subShowFacilitator();
        else if (k == QLatin1String("ID_FileSave") || k == QLatin1String("ID_picSave")) {
            // Entries still held by the window go into the model first, so that the host's file
            // save can include them.
            if (mModel->mNotSavedIndiv) SaveData(mModel->mWRT, mModel->mAID);
            m.mnuFileSave_Click();
        } else if (k == QLatin1String("ID_FileClose")) mnuFileClose_Click();
        else if (k == QLatin1String("ID_Refresh")) mnuFileRefresh();
        else if (k == QLatin1String("ID_EditInfoDocs") || k == QLatin1String("ID_picInfoDoc")) mnuEditInfoDocs_Click();
        else if (k == QLatin1String("ID_EditNote") || k == QLatin1String("ID_PicNoteYes") || k == QLatin1String("ID_PicNoteNo"))
            subEditNote();
        else if (k == QLatin1String("ID_Edit_Restore")) subRestoreAllIndivEntries();
        else if (k == QLatin1String("ID_Edit_Deleteratings")) subDeleteAllIndivEntries();
        else if (k == QLatin1String("ID_View_HideRatings")) mnuWindowHideRatings_Click();
        else if (k == QLatin1String("ID_AssessmentWeightingon/off") || k == QLatin1String("ID_picWeightingon/off")) {
            // Weighting has two tools, and the clicked one's new state is copied to both.
            // subApplyWeighting reads only ID_AssessmentWeightingon/off, so it has to run after
            // the copying.
            const int state = tlbRI->Tools(k).State();
            {
                FlagGuard<bool> setting(mbSettingTools, true);
                tlbRI->Tools(QStringLiteral("ID_AssessmentWeightingon/off")).setState(state);
                tlbRI->Tools(QStringLiteral("ID_picWeightingon/off")).setState(state);
            }
            subApplyWeighting();
        } else if (k == QLatin1String("ID_KeypadDecimals")) g.gbKeypadDecimals = checked("ID_KeypadDecimals");
        else if (k == QLatin1String("ID_Option_Anonymous")) {
            mModel->mAnon = checked("ID_Option_Anonymous");
            // The participants are loaded again after the change, as the flag alone does not alter
            // the list this window already holds.
            reloadActiveParticipants();
        } else if (k == QLatin1String("ID_Option_KPOffwhenmove"))
            StartupSettings::values().gKeypadsOffWhenMove = checked("ID_Option_KPOffwhenmove");
        else if (k == QLatin1String("ID_Option_Autokeypad")) StartupSettings::values().gAutoKeypad = checked("ID_Option_Autokeypad");
        else if (k == QLatin1String("ID_Move_Up")) mnuMoveDir_Click(0);
        else if (k == QLatin1String("ID_Move_Down")) mnuMoveDir_Click(1);
        else if (k == QLatin1String("ID_Move_Left")) mnuMoveDir_Click(2);
        else if (k == QLatin1String("ID_Move_Right")) mnuMoveDir_Click(3);
        else if (k == QLatin1String("ID_Wave_Previous")) mnuWaveNextPrevious_Click(0);
        else if (k == QLatin1String("ID_Wave_Next")) mnuWaveNextPrevious_Click(1);
        else if (k == QLatin1String("ID_PicFontUp")) subChangeFontSize(1);
        else if (k == QLatin1String("ID_PicFontDown")) subChangeFontSize(0);
        else if (k.startsWith(QLatin1String("ID_Help"))) m.tlbMain_ToolClick(k);
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("frmRatIndiv::tlbRI_ToolClick %1: %2").arg(k, e.message()));
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
    }
}

void frmRatIndiv::subApplyWeighting() {
    if (!attached()) return;
    ModelContext &model = *mModel;
    const RatIndivGlobals &g = ratIndivGlobals();
    model.mbWeightByPlayer = tlbRI->Tools(QStringLiteral("ID_AssessmentWeightingon/off")).State() == 1;
    double mean = 0, spread = 0;
    // Combined anew after the weighting flag is set, since the mean and the spread depend on it.
    // The participants' own entries are not changed here.
    CombineValues(mean, spread);
    showCombinedMean(mean, model.mFmtStr);
    vsElAvgTherm->setVisible(g.gbShowIndivRatings);
    // A spread of 0.5 fills the bar: 0.2 gives 0.2 / 0.5 * 100 = 40, and anything above 0.5 stays
    // at 100. The mean is taken as a share of 1, so 0.63 shows as 63.
    vsELVarTherm->setValue(std::clamp(int(std::lround(spread / 0.5 * 100)), 0, 100));
    vsElAvgTherm->setValue(std::clamp(int(std::lround(mean * 100)), 0, 100));
    subSetThermometerCaptions(spread / 0.5, mean);
    // Grid rows and IndivValues share the participant's number from 1, so the row is checked
    // against the vector before use. The bar is repainted only while entries are shown, otherwise
    // it would give away a hidden value.
    const int r = currentRow();
    if (g.gbShowIndivRatings && r >= 1 && r < int(model.IndivValues.size()))
        ssVotes->setCell(FlexCellProperty::flexcpFloodPercent, r, 2, double(std::lround(model.IndivValues[std::size_t(r)] * 100)));
}

void frmRatIndiv::mnuFileRefresh() {
    if (!attached() || !TreeViews::mtv(*mModel)) return;
    const TreeNode sel = TreeViews::mtv(*mModel)->SelectedItem();
    if (sel.isNull() || sel.Children() > 0) return;
    // Saved before reading again, because the reading would replace entries not stored yet. When
    // the save is refused the cell is not read and the entries stay on screen.
    if (!SaveData(mModel->mWRT, mModel->mAID)) return;
    LoadData(mModel->mWRT, mModel->mAID);
}

void frmRatIndiv::subChangeFontSize(int direction) {
    RatIndivGlobals &g = ratIndivGlobals();
    if (VSTab->currentIndex() == 0) {
        // The size change goes to the tree when the focus is in it or in one of its child widgets,
        // and otherwise to the vote grid.
        if (QApplication::focusWidget() == TVratIndiv || (QApplication::focusWidget() && TVratIndiv->isAncestorOf(QApplication::focusWidget()))) {
            QFont f = TVratIndiv->font();
            double s = f.pointSizeF();
            // Steps of 2 points with a floor of 8: 12 goes to 10, then to 8, where it stays.
            // Growing stops at 24.
            if (direction == 0) s = s > 10 ? s - 2 : 8;
            else s = s < 24 ? s + 2 : 24;
            f.setPointSizeF(s);
            TVratIndiv->setFont(f);
            g.gRatIndivTreeFontSize = float(s);
        } else {
            const bool redraw = ssVotes->Redraw();
            ssVotes->setRedraw(false);
            const int last = ssVotes->Cols() - 1;
            ssVotes->setCell(FlexCellProperty::flexcpFontName, 0, 0, ssVotes->Rows() - 1, last, QStringLiteral("Tahoma"));
            // The size is read from the first participant's row, or from the heading when there is
            // none, and then applied to all cells. Without a size of its own the cell goes by the
            // grid's font.
            double s = ssVotes->Cell(FlexCellProperty::flexcpFontSize, 1 < ssVotes->Rows() ? 1 : 0, 1).toDouble();
            if (s <= 0) s = ssVotes->FontSize();
            auto apply = [&](double size) {
                ssVotes->setCell(FlexCellProperty::flexcpFontSize, 0, 0, ssVotes->Rows() - 1, last, size);
            };
            if (direction == 0) {
                if (s > 10) {
                    apply(s - 2);
                    ssVotes->AutoSize(0, last);
                } else {
                    apply(8);
                }
            } else {
                // The free width to the right of the grid, in twips. The font grows only when more
                // than 1100 twips are left there, as larger text makes the columns wider.
                const int room = Twips::fromPixelsX(width()) - Twips::fromPixelsX(ssVotes->mapTo(this, QPoint(0, 0)).x() + ssVotes->width());
                if (room > 1100) {
                    if (s < 24) {
                        apply(s + 2);
                        ssVotes->AutoSize(0, last);
                    } else {
                        apply(24);
                    }
                }
            }
            ssVotes->setRedraw(redraw);
            // Set after AutoSize, which fits the columns to their text: column 2 gets what column
            // 1 leaves of the grid, less 310 twips. A grid of 6000 with a first column of 2200
            // gives 3490, and the width never goes below 0.
            ssVotes->setColWidth(2, std::max(0, int(Twips::fromPixelsX(ssVotes->width())) - ssVotes->ColWidth(1) - 310));
        }
    }
    // Remembered on each call, also when only the tree's font was changed, and taken from the
    // grid's own font when the cell reports no size.
    const double size = ssVotes->Cell(FlexCellProperty::flexcpFontSize, ssVotes->Rows() > 1 ? 1 : 0, 1).toDouble();
    g.gRatIndivGridFontSize = float(size > 0 ? size : ssVotes->FontSize());
}

void frmRatIndiv::mnuEditInfoDocs_Click() {
    if (!attached()) return;
    ModelContext &model = *mModel;
    mHost->ShowDGInfoDocs();
    model.mInfoYes = tlbRI->Tools(QStringLiteral("ID_picInfoDoc")).State() == 1;
    if (model.mShowInfoDocsDuringDataGrid) Form_Resize();
}

void frmRatIndiv::subPollTabOnOff() {
    if (VSTab->currentIndex() == 1) {
        VSTab->setCurrentIndex(0);
        if (attached()) Guards::DoEvents(mModel->mCallFromDoEvents);
        ssVotes->setFocus();
        if (ssVotes->Rows() > 1) ssVotes->setRow(1);
        ssVotes->setCol(2);
    } else if (VSTab->currentIndex() == 0) {
        VSTab->setCurrentIndex(1);
        subDrawRatingsPollBox();
    }
}

bool frmRatIndiv::runFacilitatorCommand(const QString &caption) {
    // True tells the caller that the command was dealt with. A window whose opener is gone answers
    // true and does nothing; only a caption not known here gives false.
    if (!attached()) return true;
    if (caption == QLatin1String("Keypad Toggle On/Off")) subKeypadsOnOff();
    else if (caption == QLatin1String("Anonymous toggle")) {
        bool &anonymous = mModel->mAnon;
        anonymous = !anonymous;
        // The menu tool has to follow, as the flag was changed here and not by a click on the
        // tool.
        setOptionToolState(QStringLiteral("ID_Option_Anonymous"), anonymous ? 1 : 0);
        reloadActiveParticipants();
    } else if (caption == QLatin1String("Left")) mnuMoveDir_Click(2);
    else if (caption == QLatin1String("Right")) mnuMoveDir_Click(3);
    else if (caption == QLatin1String("Previous Item")) mnuMoveDir_Click(0);
    else if (caption == QLatin1String("Next Item")) mnuMoveDir_Click(1);
    else if (caption == QLatin1String("Previous Wave")) mnuWaveNextPrevious_Click(0);
    else if (caption == QLatin1String("Next Wave")) mnuWaveNextPrevious_Click(1);
    else if (caption == QLatin1String("Toggle Window Hide/Show")) mnuWindowHideRatings_Click();
    else if (caption == QLatin1String("Close")) mnuFileClose_Click();
    else if (caption == QLatin1String("Poll Tab On/Off")) subPollTabOnOff();
    else return false;
    return true;
}

void frmRatIndiv::Reply1_FacilitatorKey(const QString &key) {
    if (attached()) mHost->technographerKey(*this, key);
}

// ---- poll box and hiding the entries -----------------------------------------------------------------

void frmRatIndiv::subDrawRatingsPollBox() {
    if (!attached()) return;
    ModelContext &model = *mModel;
    if (model.mWaveNumber == 0) model.mWaveNumber = 1;
    // Entry 0 stays unused so that the index is the participant's number: 3 participants give 4
    // entries. Where the model's lists are shorter, a participant counts as without entry, with
    // wave -1 and keypad 0.
    std::vector<bool> entered(std::size_t(std::max(0, mActive.count)) + 1, false);
    std::vector<int> waves(entered.size(), -1), keypads(entered.size(), 0);
    for (int i = 1; i <= mActive.count; ++i) {
        if (i < int(model.IndivData.size())) entered[std::size_t(i)] = !model.IndivData[std::size_t(i)].isEmpty();
        if (i < int(model.ActivePwaveKP[0].size())) waves[std::size_t(i)] = model.ActivePwaveKP[0][std::size_t(i)];
        if (i < int(model.ActivePwaveKP[1].size())) keypads[std::size_t(i)] = model.ActivePwaveKP[1][std::size_t(i)];
    }
    const IndivBas::PollBoxLayout layout =
        IndivBas::pollBoxLayout(waves, keypads, entered, model.mWaveNumber, model.mMaxWave, int(Twips::fromPixelsX(width())),
                                int(Twips::fromPixelsY(pP->height())));
    if (layout.boxes.empty()) {
        // Without boxes the wave line is still drawn if the layout has one, and then the user is
        // told why the box is empty.
        if (layout.waveLine) pP->setPoll(layout, model.mWaveNumber);
        Prompt::MsgBox(QStringLiteral("No active participants.  Use Window - People to add participants."),
                       Prompt::vbOKOnly, QString(), this);
        return;
    }
    pP->setPoll(layout, model.mWaveNumber);
}

void frmRatIndiv::subSetHideShowMenus() {
    if (!attached()) return;
    const QString type = formulaType();
    const RatIndivGlobals &g = ratIndivGlobals();
    // The names set below must not be taken for clicks on the tools.
    FlagGuard<bool> setting(mbSettingTools, true);
    tlbRI->Tools(QStringLiteral("ID_Edit_Deleteratings")).setName(IndivBas::deleteCaption(type));
    // Until the host reports the window as loaded, the caption is the one for entries shown, and
    // the rows are left uncoloured.
    if (!mHost->mfrmRatIndivLoaded()) {
        tlbRI->Tools(QStringLiteral("ID_View_HideRatings")).setName(IndivBas::hideShowCaption(type, true));
        return;
    }
    tlbRI->Tools(QStringLiteral("ID_View_HideRatings")).setName(IndivBas::hideShowCaption(type, g.gbShowIndivRatings));
    for (int r = 1; r <= N() && r < ssVotes->Rows(); ++r) {
        ssVotes->setRow(r);
        // Shown entries get a white background in every row. When hidden, only rows with text in
        // column 2 turn grey, so the group can see who has entered something but not what.
        if (g.gbShowIndivRatings) ssVotes->setCell(FlexCellProperty::flexcpBackColor, r, ssVotes->Col(), QColor(Qt::white));
        else if (!ssVotes->TextMatrix(r, 2).isEmpty())
            ssVotes->setCell(FlexCellProperty::flexcpBackColor, r, ssVotes->Col(), QColor(128, 128, 128));
    }
}

void frmRatIndiv::subHideShowRatings() {
    if (!attached()) return;
    ssVotes->hide();
    subSetHideShowMenus();
    // The entries are stored before the cell is read again for the new display. If the save is
    // refused, the reading is skipped so that they are not lost.
    if (SaveData(mModel->mWRT, mModel->mAID)) LoadData(mModel->mWRT, mModel->mAID);
    ssVotes->show();
}

// ---- covering objectives and navigation -----------------------------------------------------------------

void frmRatIndiv::subIndivRatings() {
    GroupWindowHost &m = *mHost;
    ModelContext &model = *mModel;
    RatIndivGlobals &g = ratIndivGlobals();
    mcCoveringObjectives.Clear();
    KeyedCollection<TreeNode> scratch;
    int levels = 0, level = 0;
    if (TVratIndiv->NodeCount() > 0) {
        TreeNode root = TVratIndiv->Nodes(1).Root();
        Nodes::Traverse(model, root, levels, &scratch, &mcCoveringObjectives, false, level);
    }
    // At least 1, so that the scroll bar keeps a valid range of 1 to 1 when the tree yields no
    // covering objective.
    const int count = std::max(1, mcCoveringObjectives.Count());
    {
        FlagGuard<bool> ignore(g.gbIgnoreColumnScroll, true);
        HScroll1->setMaximum(count);
        HScroll1->setSingleStep(1);
        // A page is about a third of the columns: 10 give 3, and a single one gives 0, which is
        // raised to 1.
        HScroll1->setPageStep(std::max(1, int(std::lround(double(mcCoveringObjectives.Count()) / 3.0))));
        const int col = m.flxData() ? m.flxData()->Col() : 0;
        // Objectives start in the data grid column after mposUDCol. With mposUDCol at 4, grid
        // column 7 is objective 3; a column at or before mposUDCol starts the window at objective
        // 1.
        HScroll1->setValue(col > model.mposUDCol ? col - model.mposUDCol : 1);
        HScroll1->setMinimum(1);
        if (mcCoveringObjectives.Count() > 0) model.mWRT = mcCoveringObjectives.KeyAt(HScroll1->value());
    }
    FlexGrid *grid = m.flxData();
    // Alternatives begin at grid row 2, so a current row above that is moved down to the first of
    // them.
    if (grid && grid->Row() <= 1 && grid->Rows() > 2) grid->setRow(2);
    const int alts = model.mcAltsGlobal.Count();
    const int gridRow = grid ? grid->Row() : 2;
    // Turns the grid row into the spinner's count from the bottom: with 5 alternatives row 2 gives
    // 5, the first one, and row 4 gives 3. A result outside 1 to alts falls back to 1.
    int v = alts - gridRow + 2;
    if (v < 1 || v > alts) v = 1;
    if (mcCoveringObjectives.Count() > 0) {
        TreeNode n = mcCoveringObjectives.Item(HScroll1->value());
        if (n.Exists()) TVratIndiv->setSelectedItem(n);
    }
    // A spinner already at v would not change when set, so its handler is called directly;
    // otherwise the first cell would not be loaded.
    if (UpDown1->value() == v) UpDown1_Change();
    else UpDown1->setValue(v);
    Guards::DoEvents(model.mCallFromDoEvents);
    if (pCover->isVisible()) VSElasticInVoteTab_ResizeChildren();
    if (ssVotes->Rows() > 1) ssVotes->setRow(1);
    ssVotes->setCol(2);
    TVratIndiv->show();
    const TreeNode sel = TVratIndiv->SelectedItem();
    if (!sel.isNull()) TVratIndiv->SelectedItem().EnsureVisible();
}

void frmRatIndiv::HScroll1_Change() {
    if (ratIndivGlobals().gbIgnoreColumnScroll || !attached() || mcCoveringObjectives.Count() == 0) return;
    ModelContext &model = *mModel;
    // Taken before the cell is loaded, so that the focus is claimed at the end only if the window
    // was active when the column changed.
    const bool active = isActiveWindow();
    const int i = std::clamp(HScroll1->value(), 1, mcCoveringObjectives.Count());
    const QString key = mcCoveringObjectives.KeyAt(i);
    TreeNode n = mcCoveringObjectives.Item(i);
    if (n.Exists()) TVratIndiv->setSelectedItem(n);
    // When the entries left behind cannot be saved, ChangeCurrentCellGlobals has already put the
    // bar and the tree back, and the old cell must not be loaded over.
    if (!ChangeCurrentCellGlobals(QString(), key)) return;
    LoadData(model.mWRT, model.mAID);
    subSetHideShowMenus();
    Guards::Quietly("frmRatIndiv::HScroll1_Change documents", [&] {
        // Without an open connection the objective counts as having no documents.
        const bool docs = model.mAdoCn && model.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE NID = ?"), {model.mWRT}).toInt() > 0;
        model.mInfoYes = docs;
    });
    if (active) VSTab->setFocus();
}

void frmRatIndiv::TVratIndiv_NodeClick(const TreeNode &node) {
    if (!attached() || node.isNull()) return;
    GroupWindowHost &m = *mHost;
    Guards::Quietly("frmRatIndiv::TVratIndiv_NodeClick redraw", [&] { m.subRedraw(); });
    if (node.Children() == 0) {
        const int i = mcCoveringObjectives.IndexOf(node.Key());
        if (i < 1) return;
        // A bar already at this column would report no change, so the cell is loaded here. For
        // another column setting the bar is enough, and HScroll1_Change does the saving and
        // loading.
        if (HScroll1->value() == i) {
            if (ChangeCurrentCellGlobals(QString(), mcCoveringObjectives.KeyAt(i))) LoadData(mModel->mWRT, mModel->mAID);
        } else {
            HScroll1->setValue(i);
        }
    } else {
        // A node with children has no cell to show, so the intensity buttons are hidden and column
        // 2 is emptied, heading included. Only the display is cleared; the model's entries are not
        // touched here.
        for (QPushButton *b : Intensity) b->hide();
        for (int r = 0; r < ssVotes->Rows(); ++r) {
            ssVotes->setTextMatrix(r, 2, QString());
            if (r >= 1) ssVotes->setCell(FlexCellProperty::flexcpFloodPercent, r, 2, 0.0);
        }
    }
    VSTab->setFocus();
}

void frmRatIndiv::UpDown1_Change() {
    if (!attached()) return;
    ModelContext &model = *mModel;
    const TreeNode sel = TVratIndiv->SelectedItem();
    if (!sel.isNull() && sel.Children() > 0) return;
    const int C = model.mcAltsGlobal.Count();
    if (C == 0) return;
    // From the bottom count to the position from the top: with 5 alternatives 5 gives 1 and 1
    // gives 5, while 0 gives 6 and so leads to the next column.
    int n = C - UpDown1->value() + 1;
    if (n >= 1 && n <= C && Globals::fcnToDouble(txtSpin1->text()) <= C) {
        txtSpin1->setText(QString::number(n));
        // An alternative named IDEAL in first place, in any letter case, is stepped over in favour
        // of the second, provided there is one.
        if (n == 1 && model.mcAltsGlobal.Item(1).AltName.toUpper() == QLatin1String("IDEAL") && C > 1) n = 2;
        if (!ChangeCurrentCellGlobals(model.mcAltsGlobal.Item(n).AID, QString())) return;
    } else {
        // Past the last alternative: the first one of the next column.
        txtSpin1->setText(QStringLiteral("1"));
        {
            const QSignalBlocker block(UpDown1);
            UpDown1->setValue(C);
        }
        {
            // The bar is moved with its handler switched off, so that alternative and column
            // change together in one call below, with one save and one load. After the last column
            // it starts again at 1.
            FlagGuard<bool> ignore(ratIndivGlobals().gbIgnoreColumnScroll, true);
            HScroll1->setValue(HScroll1->value() >= HScroll1->maximum() ? 1 : HScroll1->value() + 1);
        }
        const QString wrt = mcCoveringObjectives.Count() > 0 ? mcCoveringObjectives.KeyAt(HScroll1->value()) : QString();
        if (!ChangeCurrentCellGlobals(model.mcAltsGlobal.Item(1).AID, wrt)) return;
    }
    LoadData(model.mWRT, model.mAID);
}

void frmRatIndiv::txtSpin1_Change() {
    if (!attached()) return;
    const int C = mModel->mcAltsGlobal.Count();
    const float v = Globals::fcnToSingle(txtSpin1->text());
    // Keeps the position within the alternatives: with 5 of them, 9 becomes 5 and 0 becomes 1.
    if (v < 1) txtSpin1->setText(QStringLiteral("1"));
    else if (v > C) txtSpin1->setText(QString::number(C));
}

void frmRatIndiv::VSTab_Click(int tab) {
    if (tab == 0) {
        if (attached()) Guards::DoEvents(mModel->mCallFromDoEvents);
        ssVotes->setFocus();
        ssVotes->setCol(2);
        if (ssVotes->Rows() > 1) ssVotes->setRow(1);
    } else if (tab == 1) {
        subDrawRatingsPollBox();
    }
}

void frmRatIndiv::VSElasticInVoteTab_ResizeChildren() {
    // Takes the cover away once the vote grid can be seen; subIndivRatings calls this after it has
    // set up the first cell, if the cover is still there.
    ssVotes->show();
    pCover->hide();
}

// ---- intensity strip and Next ------------------------------------------------------------------

void frmRatIndiv::Intensity_Click(int index) {
    if (!attached()) return;
    ModelContext &model = *mModel;
    // A click that arrives while events are being processed in the middle of another step is
    // dropped, and so is one when the facilitator flag is off.
    if (model.mCallFromDoEvents || !model.mFacilitator) return;
    const TreeNode sel = TreeViews::mtv(model) ? TreeViews::mtv(model)->SelectedItem() : TreeNode();
    // The formula is that of the node selected in the main window's tree, not in this window's own
    // tree.
    const llCritFormula *f = sel.isNull() ? nullptr : model.mcLLcritFormulas.Find(sel.Key());
    if (!f) return;
    const QString type = f->FType.trimmed();
    // Only formulas of type 4 and 5 take an intensity as the entry.
    if (type != QLatin1String("4") && type != QLatin1String("5")) return;
    if (index < 1 || index > model.mcClusterLLcritIntensities.Count()) return;
    // The intensity's ID becomes the entry, not its caption, and it goes to the participant whose
    // row is current. Buttons and intensities are both counted from 1.
    subSetIndivEntry(model.mcClusterLLcritIntensities.Item(index).IID);
    if (VSTab->currentIndex() == 0) ssVotes->setFocus();
}

void frmRatIndiv::csNext_Click() {
    // The label itself holds the mode, and each click moves it on: PERSON, COL, ROW, empty, then
    // PERSON again.
    const QString mode = lblNext->text().toUpper();
    if (mode == QLatin1String("PERSON")) lblNext->setText(QStringLiteral("COL"));
    else if (mode == QLatin1String("COL")) lblNext->setText(QStringLiteral("ROW"));
    else if (mode == QLatin1String("ROW")) lblNext->setText(QString());
    else if (mode.isEmpty()) lblNext->setText(QStringLiteral("PERSON"));
    VSTab->setFocus();
    ssVotes->setFocus();
}
