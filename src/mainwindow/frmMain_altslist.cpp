// The alternatives list of the model view (flxAlts): its names column for the
// active alternatives, the order in which its rows stand for them, the switch
// between alternatives and children, and its column widths.
#include "mainwindow/frmMain.h"

#include "engine/EngineSupport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QFrame>
#include <QSplitter>
#include <cmath>

int frmMain::fcnAltsListRowOffset() const {
    // The ideal alternative "A0" leaves the list while it is hidden.
    if (mHideIdealAlternative && mcAltsActive.Count() > 0 &&
        mcAltsActive.Item(1).compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0)
        return 2;
    return 1;
}

void frmMain::subSetAltFlxText() {
    if (!flxAlts || mcAltsActive.Count() == 0 || mcAltsGlobal.Count() == 0) return;
    if (flxAlts->Cols() < 2) flxAlts->setCols(2);
    if (flxAlts->Rows() < mcAltsActive.Count()) flxAlts->setRows(mcAltsActive.Count());
    const int offset = fcnAltsListRowOffset();
    for (int pos = offset; pos <= mcAltsActive.Count(); ++pos) {
        const AltGlobal *alt = mcAltsGlobal.Find(mcAltsActive.Item(pos));
        if (!alt) continue;   // a row without its global alternative keeps what it shows
        const int row = pos - offset;
        flxAlts->setTextMatrix(row, 0, alt->AltName.trimmed());
        flxAlts->setCell(flexcpFontStrikethru, row, 0, alt->Infeasible);
    }
}

void frmMain::subsetflxAltsColWidths() {
    if (!flxAlts || flxAlts->Cols() < 2) return;
    if (mViewLocalGlobal != 0 && mViewLocalGlobal != 4) {
        flxAlts->setAutoSizeMode(flexAutoSizeColWidth);
        flxAlts->AutoSize(1, 1, false, 200);
    } else {
        flxAlts->setColWidth(1, 0);
    }
    const int listWidth = int(std::lround(Twips::fromPixelsX(flxAlts->width())));
    flxAlts->setColWidth(0, std::max(0, listWidth - flxAlts->ColWidth(1) - 100));
    flxAlts->setExtendLastCol(true);
}

void frmMain::subSwitchShowAltsOrChildren() {
    if (mShowAlternativesOrChildren == 1) {
        mShowAlternativesOrChildren = 2;
    } else if (mShowAlternativesOrChildren == 2) {
        if (flxAlts) flxAlts->Clear(true, false);
        mShowAlternativesOrChildren = 1;
        subSetAltFlxText();
    }
    updatePriorityTxts();
    subsetflxAltsColWidths();
    if (mtv && mtv->isVisible()) mtv->setFocus();
}

void frmMain::flxAlts_BeforeScrollTip(int row) {
    if (!flxAlts || row < 0 || row >= flxAlts->Rows()) return;
    flxAlts->setScrollTipText(flxAlts->TextMatrix(row, 0).trimmed());
}

void frmMain::flxAlts_Click() {
    if (!flxAlts || flxAlts->Rows() <= 0 || flxAlts->Row() < 0) return;
    flxAlts->setCell(flexcpForeColor, flxAlts->Row(), 0, flxAlts->Row(), flxAlts->Cols() - 1, QColor(0, 0, 255));
}

void frmMain::flxAlts_LostFocus() {
    // Only the pane with the focus is framed.
    if (vsElTvRightAltsHolder) vsElTvRightAltsHolder->setFrameStyle(QFrame::NoFrame);
    if (vsElTVTopRight2) vsElTVTopRight2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}
