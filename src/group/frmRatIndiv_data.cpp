// The group ratings window's cell: loading it into the vote grid, recording
// an entry, combining and saving (the computations are group/RatingsData.h),
// and carrying the combined mean into the main window's data grid and totals.
#include "group/frmRatIndiv.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/clsMousePointer.h"
#include "group/KeypadVotes.h"
#include "group/RatingsData.h"
#include "datagrid/DataGridRefresh.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "common/StartupSettings.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "model/ops/GroupEdits.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

namespace {

// Background of a vote whose rating is hidden: it tells that the participant has an entry without
// showing which one.
const QColor Grey(128, 128, 128);
// Rounds to the nearest whole percent, halves away from zero: 0.125 becomes 12.5 and then 13.
int percent(double v) { return int(std::lround(v * 100.0)); }
// QProgressBar ignores a value outside its range, so without the clamp a result such as 120 would
// leave the bar at its former length.
void setTherm(QProgressBar *t, int p) { t->setValue(std::clamp(p, 0, 100)); }

} // namespace

void frmRatIndiv::setRowFlood(int row, double value) {
    ssVotes->setCell(FlexCellProperty::flexcpFloodPercent, row, 2, double(percent(value)));
}

// Arriving at a cell: the next key starts a new entry, keypads that are responding are switched
// off if the startup setting asks for it, and the cursor goes to the first participant.
// drawFollowedChanges redraws through showCellEntries directly and so skips these steps.
void frmRatIndiv::LoadData(const QString &WRT, const QString &AID) {
    if (!attached()) return;
    ModelContext &model = *mModel;
    mbStartNewEntry = true;
    if (model.mRespondToKeyPads && StartupSettings::values().gKeypadsOffWhenMove) {
        KeypadCode::MainKeypadState s = mainKeypadState(*mModel, mActive);
        KeypadCode::subSetRespondToKeypads(*this, s, false);
    }
    showCellEntries(WRT, AID, false);
}

// Reads the cell into the model with loadCell, then draws the vote grid from IndivData and
// IndivValues and the bars from the returned statistics. With keepRow the cursor stays on its
// participant, otherwise it goes to row 1.
void frmRatIndiv::showCellEntries(const QString &WRT, const QString &AID, bool keepRow) {
    GroupWindowHost &m = *mHost;
    ModelContext &model = *mModel;
    const RatIndivGlobals &g = ratIndivGlobals();
    clsMousePointer pointer;
    pointer.SetCursor();
    // Taken before the grid is redrawn, since keepRow needs the row as it was on entry.
    const int row = ssVotes->Row();
    const int n = N();
    // Participants count from 1, so both arrays have N() + 1 places and index 0 stays unused.
    // Refilling them drops a half-keyed decimal and the changed marks of the cell shown before.
    mDecDigits.assign(std::size_t(n) + 1, 0);
    mbIndivChanged.assign(std::size_t(n) + 1, false);
    RatingsData::Stats st;
    try {
        st = RatingsData::loadCell(model, mActive, WRT, AID);
    } catch (const QvError &e) {
        // A failed read is reported and drawing goes on, with the statistics as they were
        // constructed and the entries the model holds.
        Prompt::MsgBox(QStringLiteral("The entries of this cell could not be read.\n\n") + e.message(), Prompt::vbOKOnly,
                       QString(), this);
    }
    ssVotes->setCol(2);
    SetCaptions(WRT, AID);
    const QString type = formulaType();
    ssVotes->setRedraw(false);
    for (int r = 1; r <= n && r < ssVotes->Rows(); ++r) {
        const QString entry = r < int(model.IndivData.size()) ? model.IndivData[std::size_t(r)] : QString();
        // White comes first, so that grey left by a hidden vote of the former cell does not stay
        // on a participant without an entry.
        ssVotes->setCell(FlexCellProperty::flexcpBackColor, r, 2, QColor(Qt::white));
        if (entry.isEmpty()) {
            ssVotes->setTextMatrix(r, 2, QString());
            setRowFlood(r, 0);
            continue;
        }
        if (g.gbShowIndivRatings) {
            const ::Intensity *in = type == QLatin1String("4") && entry.startsWith(QLatin1Char('I')) ? model.mcIntensities.Find(entry) : nullptr;
            ssVotes->setTextMatrix(r, 2, in ? in->IntensityName : entry);
            setRowFlood(r, model.IndivValues[std::size_t(r)]);
        } else {
            // With ratings hidden, both the text and the bar must be empty, as the length of the
            // bar would give the value away.
            setRowFlood(r, 0);
            ssVotes->setTextMatrix(r, 2, QString());
            ssVotes->setCell(FlexCellProperty::flexcpBackColor, r, 2, Grey);
        }
    }
    ssVotes->setRedraw(true);
    const double s = st.spread;
    setTherm(vsELVarTherm, percent(s / 0.707));
    vsElAvgTherm->setVisible(g.gbShowIndivRatings);
    setTherm(vsElAvgTherm, percent(st.mean));
    subSetThermometerCaptions(s / 0.707, st.mean);
    lblNumRat->setText(QStringLiteral("%1 of %2").arg(st.count).arg(n));
    lblNumRat->show();
    // A kept row must still belong to a participant: with 5 participants row 4 is kept, while row
    // 7 falls back to row 1.
    if (n >= 1) ssVotes->setRow(keepRow && row >= 1 && row <= n ? row : 1);
    if (m.mWindowSwitchInProgress()) pointer.SetCursor(true);
    markDataGridCell();
    if (m.TV2() && m.TV2()->NodeCount() > 0) {
        Guards::Quietly("frmRatIndiv::LoadData tree", [&] {
            TreeNode node = m.TV2()->Nodes(model.mWRT);
            if (!node.isNull()) m.TV2()->setSelectedItem(node);
        });
    }
    if (VSTab->currentIndex() == 1) subDrawRatingsPollBox();
}

// Moves the data grid's border to the cell this window is showing and scrolls it into view.
void frmRatIndiv::markDataGridCell() {
    GroupWindowHost &m = *mHost;
    ModelContext &model = *mModel;
    if (!m.flxData()) return;
    Guards::Quietly("frmRatIndiv::markDataGridCell", [&] {
        // CellBorder works on the grid's current cell, so the old border must be removed before
        // the row and column change.
        m.flxData()->CellBorder(QColor(0, 0, 255), 0, 0, 0, 0, 0, 0);
        // With 3 in the spin box the row is 4, or 5 when the ideal alternative takes a row of its
        // own.
        const int row = int(Globals::fcnToDouble(txtSpin1->text())) + 1 + (model.mIdealAltInDataGrid ? 1 : 0);
        const int col = model.mposUDCol + HScroll1->value();
        if (row < m.flxData()->Rows() && col < m.flxData()->Cols()) {
            m.flxData()->setRow(row);
            m.flxData()->setCol(col);
        }
        model.mIEDataEnter = false;
        m.flxData()->CellBorder(QColor(0, 0, 255), 3, 3, 3, 3, 3, 3);
        m.flxData()->ShowCell(m.flxData()->Row(), m.flxData()->Col());
    });
}

// Reads and draws the current cell again to follow changes in the model. It does nothing before
// the window is loaded, without a current cell, or while unsaved entries would be overwritten.
void frmRatIndiv::drawFollowedChanges() {
    if (!mLoaded || !attached()) return;
    ModelContext &model = *mModel;
    // Entries made here and not stored yet win: they are stored as the cell is left.
    if (model.mNotSavedIndiv || model.mWRT.isEmpty() || model.mAID.isEmpty()) return;
    ++mFollowedDraws;
    // The cell stays the one shown: the keypads stay as they are and the
    // facilitator's row is kept.
    showCellEntries(model.mWRT, model.mAID, true);
}

// Hands one participant's entry to the model, which works out its value, and shows the message
// that comes back if there is one.
void frmRatIndiv::subIndivDataToValuesViaFormulas(int person, const QString &entry) {
    clsMousePointer pointer;
    pointer.SetCursor();
    ModelContext &model = *mModel;
    QString message;
    {
        // The inner block ends the Origin before the message box opens, so it covers this change
        // and not what happens while the box is up.
        const ModelChanges::Origin mine(model.changes(), this);
        message = RatingsData::enterIndividualEntry(model, model.mWRT, person, entry);
    }
    if (!message.isEmpty()) Prompt::MsgBox(message, Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
}

// Keypad votes and typed entries both end here. The text is read according to the formula type,
// entered in the model for the current row, combined with the other votes and shown in the bars
// and the data grid; then the cursor moves on as lblNext says. An empty text deletes the entry.
void frmRatIndiv::subSetIndivEntry(const QString &text) {
    if (!attached()) return;
    ModelContext &model = *mModel;
    RatIndivGlobals &g = ratIndivGlobals();
    const int r = currentRow();
    if (r < 1 || r > N() || r >= int(model.IndivData.size())) return;
    // ssVotes_ValidateEdit reads this flag: a type 4 edit that closes without it is refused.
    g.gbIndivEntryRecorded = true;
    mbIndivChanged[std::size_t(r)] = true;
    const QString type = formulaType();
    // The entry as typed, taken into the model with its value below.
    QString entry = model.IndivData[std::size_t(r)];
    // The open editor is emptied along with the cell, or its old text could return when the editor
    // closes.
    auto clearEntry = [&] {
        entry.clear();
        if (ssVotes->IsEditing()) ssVotes->setEditText(QString());
        ssVotes->setTextMatrix(r, 2, QString());
        if (!g.gbShowIndivRatings) ssVotes->setCell(FlexCellProperty::flexcpBackColor, r, 2, QColor(Qt::white));
    };
    auto hideEntry = [&] {
        ssVotes->setTextMatrix(r, 2, QString());
        ssVotes->setCell(FlexCellProperty::flexcpBackColor, r, 2, entry.isEmpty() ? QColor(Qt::white) : Grey);
    };
    if (type == QLatin1String("4")) {
        if (text.isEmpty()) {
            clearEntry();
        } else if (!text.startsWith(QLatin1Char('I')) && g.gbShowIndivRatings) {
            // A direct priority may not exceed 1: 1.5 leaves the participant without an entry,
            // while 0.5 is kept.
            if (Globals::fcnToSingle(text) > 1) {
                entry.clear();
                if (ssVotes->IsEditing()) ssVotes->setEditText(QString());
                ssVotes->setTextMatrix(r, 2, QString());
            } else {
                double v = 0;
                StartupSettings::fcnLeadingNumber(text, v);
                entry = Conv::CStr(v);
                ssVotes->setTextMatrix(r, 2, entry);
                if (ssVotes->IsEditing()) ssVotes->setEditText(entry);
            }
        } else {
            // The model keeps the text as handed over, normally an intensity's id; the intensity's
            // name is for display only.
            entry = text;
            if (g.gbShowIndivRatings) {
                const ::Intensity *in = model.mcIntensities.Find(text);
                const QString shown = in ? in->IntensityName : text;
                ssVotes->setTextMatrix(r, 2, shown);
                if (ssVotes->IsEditing()) ssVotes->setEditText(shown);
            } else {
                hideEntry();
            }
        }
    } else if (type == QLatin1String("5") || type == QLatin1String("1") || type == QLatin1String("2") ||
               type == QLatin1String("3")) {
        if (text.isEmpty()) {
            clearEntry();
        } else {
            entry = text;
            if (!g.gbShowIndivRatings) hideEntry();
            else ssVotes->setTextMatrix(r, 2, text);
        }
    }
    // The model must have the entry before CombineValues runs. For a type outside 1 to 5, entry
    // still holds the model's own text, which is simply entered again.
    subIndivDataToValuesViaFormulas(r, entry);
    // For type 5 the cell is written again from the model, so it shows what was stored and not
    // what was typed.
    if (g.gbShowIndivRatings && type == QLatin1String("5")) ssVotes->setTextMatrix(r, 2, model.IndivData[std::size_t(r)]);
    double mean = 0, spread = 0;
    CombineValues(mean, spread);
    showCombinedMean(mean, QStringLiteral("#.###"));
    vsElAvgTherm->setVisible(g.gbShowIndivRatings);
    setTherm(vsElAvgTherm, percent(mean));
    setTherm(vsELVarTherm, percent(spread / 0.5));
    subSetThermometerCaptions(spread / 0.5, mean);
    if (g.gbShowIndivRatings) setRowFlood(r, model.IndivValues[std::size_t(r)]);
    if (VSTab->currentIndex() == 1) subDrawRatingsPollBox();
    // During a keypad vote the cursor must stay put, so an entry does not move the window to
    // another participant or cell.
    if (KeypadCode::globals().gbKeypadVoteInProgress) return;
    const QString next = lblNext->text().toUpper();
    if (next == QLatin1String("PERSON")) {
        // While the grid's editor is closing, the move waits until it has closed.
        const int to = r >= N() ? 1 : r + 1;
        // By the time the delayed move runs the grid may have fewer rows, hence the second check.
        // After the last participant the target is row 1: with 4 participants, row 4 leads to 1
        // and row 2 to 3.
        if (ssVotes->IsEditing()) QTimer::singleShot(0, this, [this, to] { if (to < ssVotes->Rows()) ssVotes->setRow(to); });
        else ssVotes->setRow(to);
    } else if (next == QLatin1String("ROW")) {
        mnuMoveDir_Click(1);
    } else if (next == QLatin1String("COL")) {
        mnuMoveDir_Click(3);
    } else {
        // Nothing to move to: the row stays, and the next key starts a new entry instead of adding
        // to this one.
        ssVotes->setCol(1);
        ssVotes->setCol(2);
        mbStartNewEntry = true;
    }
}

// Combines the votes in the model and returns their mean and spread through the arguments. The
// question about weights comes first, because its answer must be in the model before combineValues
// runs; the flag in the model keeps it from being asked at each entry.
void frmRatIndiv::CombineValues(double &avgV, double &stdDevV) {
    ModelContext &model = *mModel;
    if (mActive.weightsExist && !model.mbAlreadyPromptedToUseWeightings) {
        model.mbWeightByPlayer =
            Prompt::MsgBox(QStringLiteral("Weight judgments by participant priorities?"), Prompt::vbYesNo, QString(), this) ==
            Prompt::vbYes;
        model.mbAlreadyPromptedToUseWeightings = true;
    }
    const RatingsData::Stats st = RatingsData::combineValues(model, mActive);
    avgV = st.mean;
    stdDevV = st.spread;
    // Also when no entry has a weight (the last one was deleted): the count
    // then says none, not what it said before.
    lblNumRat->setText(QStringLiteral("%1 of %2").arg(st.defined ? st.count : 0).arg(N()));
    lblNumRat->show();
}

// Stores the entries marked in mbIndivChanged. It returns false when no model is attached or the
// save fails, so a caller about to leave the cell can tell that the entries are still pending.
bool frmRatIndiv::SaveData(const QString &WRT, const QString &AID) {
    if (!attached()) return false;
    // The window shows what it stores.
    const ModelChanges::Origin mine(mModel->changes(), this);
    try {
        RatingsData::saveCell(*mModel, mActive, WRT, AID, mbIndivChanged);
    } catch (const QvError &e) {
        // Nothing of the cell was written; its entries stay here, unsaved.
        Prompt::MsgBox(QStringLiteral("The entries of this cell could not be saved; the model was left as it was.\n\n") +
                           e.message(),
                       Prompt::vbOKOnly, QString(), this);
        return false;
    }
    // Cleared only after saveCell has succeeded: while it is set, drawFollowedChanges leaves the
    // entries in the window alone.
    mModel->mNotSavedIndiv = false;
    // The participant shown, one of the voters: the data grid shows his
    // stored rating at once, as a save that follows reads it from there.
    if (RatingsData::storesParticipantShown(*mModel, mActive, mbIndivChanged))
        Guards::Quietly("frmRatIndiv::SaveData", [&] { mHost->refillDataGridIfShown(); });
    return true;
}

// Writes the mean into the main window's data grid, then into the model, then has the totals
// worked out. A cell that is not in the grid ends it before any of these steps.
void frmRatIndiv::showCombinedMean(double mean, const QString &format) {
    GroupWindowHost &m = *mHost;
    ModelContext &model = *mModel;
    FlexGrid *g = m.flxData();
    if (!g) return;
    // The grid shows the records of the participant shown: another than the
    // combined one keeps his own entry in the cell (SyncronizeTotals).
    if (int(model.mPID) != 1) return;
    Guards::Quietly("frmRatIndiv::showCombinedMean", [&] {
        // The window's cell, found by its alternative and its objective: the
        // user may have made another cell of the grid current meanwhile.
        int row = -1, col = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == model.mAID && !model.mAID.isEmpty()) {
                row = r;
                break;
            }
        // Objectives count from 1 after column mposUDCol: with mposUDCol at 5, the second
        // objective is in column 7.
        for (int k = 1; k < int(model.mDataGridColNIDs.size()); ++k)
            if (model.mDataGridColNIDs[std::size_t(k)] == model.mWRT && !model.mWRT.isEmpty()) {
                col = model.mposUDCol + k;
                break;
            }
        if (row < 0 || col < 0 || col >= g->Cols()) return;
        // A mean of exactly 0 is shown as a blank cell, and that blank also becomes the datum
        // passed to SyncronizeTotals.
        const QString shown = mean != 0 ? Conv::Format(mean, format) : QString();
        g->setTextMatrix(row, col, shown);
        g->setCell(FlexCellProperty::flexcpFloodColor, row, col, QApplication::palette().color(QPalette::Highlight));
        g->setCell(FlexCellProperty::flexcpFloodPercent, row, col, mean * 100);
        // The new datum must be in the model before calcTotals runs. calcTotals takes the row
        // without the header, so grid row 3 is passed as 2.
        SyncronizeTotals(shown, mean);
        if (!gProcess().gDeferCalculations) m.calcTotals(row - 1);
    });
}

// Enters the combined datum for the current alternative and objective in the model; without both
// ids, or without alternatives, there is nothing to enter.
void frmRatIndiv::SyncronizeTotals(const QString &shown, double mean) {
    ModelContext &model = *mModel;
    if (model.mcAltsGlobal.isEmpty() || model.mAID.isEmpty() || model.mWRT.isEmpty()) return;
    // Another participant shown keeps his own records: the combined
    // participant's value row is stored by the cell's save.
    if (int(model.mPID) != 1) return;
    Guards::Quietly("frmRatIndiv::SyncronizeTotals", [&] {
        // The datum as the cell shows it, the value the whole mean.
        GroupEdits::enterAlternativeDatum(model, model.mAID, model.mWRT, shown, mean);
    });
}
