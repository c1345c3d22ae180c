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
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMain_settings.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

namespace {

const QColor Grey(128, 128, 128);
int percent(double v) { return int(std::lround(v * 100.0)); }
void setTherm(QProgressBar *t, int p) { t->setValue(std::clamp(p, 0, 100)); }

} // namespace

void frmRatIndiv::setRowFlood(int row, double value) {
    ssVotes->setCell(FlexCellProperty::flexcpFloodPercent, row, 2, double(percent(value)));
}

void frmRatIndiv::LoadData(const QString &WRT, const QString &AID) {
    if (!mParentFrmMain) return;
    frmMain &m = *mParentFrmMain;
    const RatIndivGlobals &g = ratIndivGlobals();
    clsMousePointer pointer;
    pointer.SetCursor();
    mbStartNewEntry = true;
    if (m.mRespondToKeyPads && StartupSettings::values().gKeypadsOffWhenMove) {
        KeypadCode::MainKeypadState s = mainKeypadState(m);
        KeypadCode::subSetRespondToKeypads(*this, s, false);
    }
    const int n = N();
    mDecDigits.assign(std::size_t(n) + 1, 0);
    mbIndivChanged.assign(std::size_t(n) + 1, false);
    RatingsData::Stats st;
    try {
        st = RatingsData::loadCell(m, WRT, AID);
    } catch (const QvError &e) {
        Prompt::MsgBox(QStringLiteral("The entries of this cell could not be read.\n\n") + e.message(), Prompt::vbOKOnly,
                       QString(), this);
    }
    ssVotes->setCol(2);
    SetCaptions(WRT, AID);
    const QString type = formulaType();
    ssVotes->setRedraw(false);
    for (int r = 1; r <= n && r < ssVotes->Rows(); ++r) {
        const QString entry = r < int(m.IndivData.size()) ? m.IndivData[std::size_t(r)] : QString();
        ssVotes->setCell(FlexCellProperty::flexcpBackColor, r, 2, QColor(Qt::white));
        if (entry.isEmpty()) {
            ssVotes->setTextMatrix(r, 2, QString());
            setRowFlood(r, 0);
            continue;
        }
        if (g.gbShowIndivRatings) {
            const ::Intensity *in = type == QLatin1String("4") && entry.startsWith(QLatin1Char('I')) ? m.mcIntensities.Find(entry) : nullptr;
            ssVotes->setTextMatrix(r, 2, in ? in->IntensityName : entry);
            setRowFlood(r, m.IndivValues[std::size_t(r)]);
        } else {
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
    if (n >= 1) ssVotes->setRow(1);
    if (m.mWindowSwitchInProgress) pointer.SetCursor(true);
    markDataGridCell();
    if (m.TV2 && m.TV2->NodeCount() > 0) {
        Guards::Quietly("frmRatIndiv::LoadData tree", [&] {
            TreeNode node = m.TV2->Nodes(m.mWRT);
            if (!node.isNull()) m.TV2->setSelectedItem(node);
        });
    }
    if (VSTab->currentIndex() == 1) subDrawRatingsPollBox();
}

void frmRatIndiv::markDataGridCell() {
    frmMain &m = *mParentFrmMain;
    if (!m.flxData) return;
    Guards::Quietly("frmRatIndiv::markDataGridCell", [&] {
        m.flxData->CellBorder(QColor(0, 0, 255), 0, 0, 0, 0, 0, 0);
        const int row = int(Globals::fcnToDouble(txtSpin1->text())) + 1 + (m.mIdealAltInDataGrid ? 1 : 0);
        const int col = m.mposUDCol + HScroll1->value();
        if (row < m.flxData->Rows() && col < m.flxData->Cols()) {
            m.flxData->setRow(row);
            m.flxData->setCol(col);
        }
        m.mIEDataEnter = false;
        m.flxData->CellBorder(QColor(0, 0, 255), 3, 3, 3, 3, 3, 3);
        m.flxData->ShowCell(m.flxData->Row(), m.flxData->Col());
    });
}

void frmRatIndiv::subIndivDataToValuesViaFormulas(int person) {
    clsMousePointer pointer;
    pointer.SetCursor();
    const QString message = RatingsData::subIndivDataToValuesViaFormulas(*mParentFrmMain, mParentFrmMain->mWRT, person);
    if (!message.isEmpty()) Prompt::MsgBox(message, Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
}

void frmRatIndiv::subSetIndivEntry(const QString &text) {
    if (!mParentFrmMain) return;
    frmMain &m = *mParentFrmMain;
    RatIndivGlobals &g = ratIndivGlobals();
    const int r = currentRow();
    if (r < 1 || r > N() || r >= int(m.IndivData.size())) return;
    g.gbIndivEntryRecorded = true;
    m.mNotSaved = true;
    m.mNotSavedIndiv = true;
    mbIndivChanged[std::size_t(r)] = true;
    const QString type = formulaType();
    QString &entry = m.IndivData[std::size_t(r)];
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
            entry = text;
            if (g.gbShowIndivRatings) {
                const ::Intensity *in = m.mcIntensities.Find(text);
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
    subIndivDataToValuesViaFormulas(r);
    if (g.gbShowIndivRatings && type == QLatin1String("5")) ssVotes->setTextMatrix(r, 2, entry);
    double mean = 0, spread = 0;
    CombineValues(mean, spread);
    if (m.flxData) {
        m.flxData->setText(mean != 0 ? Conv::Format(mean, QStringLiteral("#.###")) : QString());
        m.flxData->setCellFloodColor(QApplication::palette().color(QPalette::Highlight));
        m.flxData->setCellFloodPercent(mean * 100);
    }
    vsElAvgTherm->setVisible(g.gbShowIndivRatings);
    setTherm(vsElAvgTherm, percent(mean));
    setTherm(vsELVarTherm, percent(spread / 0.5));
    subSetThermometerCaptions(spread / 0.5, mean);
    if (g.gbShowIndivRatings) setRowFlood(r, m.IndivValues[std::size_t(r)]);
    SyncronizeTotals();
    if (VSTab->currentIndex() == 1) subDrawRatingsPollBox();
    if (KeypadCode::globals().gbKeypadVoteInProgress) return;
    const QString next = lblNext->text().toUpper();
    if (next == QLatin1String("PERSON")) {
        // While the grid's editor is closing, the move waits until it has closed.
        const int to = r >= N() ? 1 : r + 1;
        if (ssVotes->IsEditing()) QTimer::singleShot(0, this, [this, to] { if (to < ssVotes->Rows()) ssVotes->setRow(to); });
        else ssVotes->setRow(to);
    } else if (next == QLatin1String("ROW")) {
        mnuMoveDir_Click(1);
    } else if (next == QLatin1String("COL")) {
        mnuMoveDir_Click(3);
    } else {
        ssVotes->setCol(1);
        ssVotes->setCol(2);
        mbStartNewEntry = true;
    }
}

void frmRatIndiv::CombineValues(double &avgV, double &stdDevV) {
    frmMain &m = *mParentFrmMain;
    if (m.mbPlayerWeightsExist && !m.mbAlreadyPromptedToUseWeightings) {
        m.mbWeightByPlayer =
            Prompt::MsgBox(QStringLiteral("Weight judgments by participant priorities?"), Prompt::vbYesNo, QString(), this) ==
            Prompt::vbYes;
        m.mbAlreadyPromptedToUseWeightings = true;
    }
    const RatingsData::Stats st = RatingsData::combineValues(m);
    avgV = st.mean;
    stdDevV = st.spread;
    if (!st.defined) return;
    lblNumRat->setText(QStringLiteral("%1 of %2").arg(st.count).arg(N()));
    lblNumRat->show();
}

bool frmRatIndiv::SaveData(const QString &WRT, const QString &AID) {
    if (!mParentFrmMain) return false;
    frmMain &m = *mParentFrmMain;
    try {
        RatingsData::saveCell(m, WRT, AID, mbIndivChanged);
    } catch (const QvError &e) {
        // Nothing of the cell was written; its entries stay here, unsaved.
        Prompt::MsgBox(QStringLiteral("The entries of this cell could not be saved; the model was left as it was.\n\n") +
                           e.message(),
                       Prompt::vbOKOnly, QString(), this);
        return false;
    }
    m.mNotSavedIndiv = false;
    return true;
}

void frmRatIndiv::SyncronizeTotals() {
    frmMain &m = *mParentFrmMain;
    if (m.mcAltsGlobal.isEmpty() || !m.flxData) return;
    m.mAltDataChanged = true;
    Guards::Quietly("frmRatIndiv::SyncronizeTotals", [&] {
        FlexGrid &g = *m.flxData;
        const QString aid = g.TextMatrix(g.Row(), 0);
        if (aid.isEmpty()) return;
        const int k = g.Col() - m.mposUDCol;
        const QString wrt = k >= 1 && k < int(m.mDataGridColNIDs.size()) ? m.mDataGridColNIDs[std::size_t(k)] : QString();
        const QString key = aid + wrt;
        const QString text = g.Text();
        AltData &d = recordFor(m.mcAltsData, aid, wrt);
        d.Data = text;
        d.Changed = true;
        const double value = Globals::fcnToDouble(text);
        if (AltValue *v = m.mcAltsValues.Find(key)) {
            v->Value = value;
            v->Changed = true;
        } else if (!text.isEmpty()) {
            AltValue nv;
            nv.AID = aid;
            nv.WRT = wrt;
            nv.Value = value;
            nv.Changed = true;
            m.mcAltsValues.Add(nv, key);
        }
        if (text.isEmpty()) {
            if (m.mcAltsData.Exists(key)) m.mcAltsData.Remove(key);
            if (m.mcAltsValues.Exists(key)) m.mcAltsValues.Remove(key);
        }
        if (!gProcess().gDeferCalculations) m.calcTotals(g.Row() - 1);
    });
}
