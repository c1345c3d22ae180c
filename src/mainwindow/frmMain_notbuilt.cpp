// Members of the main window whose areas are not built yet. Other areas call
// them as they will be; until an area is built, each body here does what the
// window does without it: usually nothing, sometimes the small step the
// callers relied on, or the message that the command is not available. The
// area that builds a member takes its body from here.
#include "mainwindow/frmMain.h"

#include "common/Conversions.h"

#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>

// ---- pages of the main tabs ----
// An area that builds its view takes its tab out of this list.
void frmMain::subShowPagesNotBuilt() {
    if (!TabPages) return;
    static const struct {
        int tab;
        const char *text;
    } pages[] = {
        {3, "Graphical pairwise comparison is not available in this version of Quorvane."},
        {6, "The values grid is not available in this version of Quorvane."},
        {7, "The formulas grid is not available in this version of Quorvane."},
        {8, "The data grid is not available in this version of Quorvane."},
        {9, "The utility curve is not available in this version of Quorvane."},
        {10, "Ratings and step functions are not available in this version of Quorvane."},
        {11, "The participants table is not available in this version of Quorvane."},
    };
    for (const auto &p : pages) {
        // The data grid's page keeps the tree beside the grid; the sentence takes the grid's place.
        QWidget *holder = p.tab == 8 && vsELDataBottomRight ? vsELDataBottomRight
                          : p.tab == 10 && vsELRatBottom   ? vsELRatBottom
                                                           : TabPages->widget(p.tab);
        if (!holder) continue;
        if (p.tab != 8 && p.tab != 10) {
            // Into the view's own container where the page has one.
            if (auto *l = qobject_cast<QBoxLayout *>(holder->layout()); l && l->count() > 0)
                if (QWidget *view = l->itemAt(0)->widget(); view && view->layout()) holder = view;
        }
        auto *label = new QLabel(QString::fromLatin1(p.text), holder);
        label->setObjectName(QStringLiteral("lblNotAvailable"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        auto *layout = qobject_cast<QBoxLayout *>(holder->layout());
        if (!layout) layout = new QVBoxLayout(holder);
        layout->addWidget(label, 1);
    }
}

// ---- toolbar and menu states ----
void frmMain::SetMainToolbar(const QString &mode) { mMainToolbarSetTo = mode; }
void frmMain::setOptionsForBlankTV() {}

// ---- documents and notes ----
void frmMain::loadDocument(const QString &) {}
void frmMain::PositionInfoDoc(const QString &, const QString &) {}
void frmMain::subCloseInfoDocsForDataGridCell() {}
void frmMain::subCloseInfoDocsForCurrentPair() {}
// Named by the running command (its caption, as "Information", "Editor" or "View").
void frmMain::subEditDocument(bool) { subCommandNotImplemented(); }
void frmMain::subEditNote() { subCommandNotImplemented(QStringLiteral("ID_EditNote")); }

// ---- pairwise entry ----
// The least of the utility curve's apply that the low and high values dialog
// relies on: the range is taken when low is below high; otherwise the user is
// told and both boxes show the last range taken again.
void frmMain::cmdUCApply_Click() {
    if (!txtLow || !txtHigh) return;
    // What the user typed reads in the user's locale; what the program wrote, in the C locale.
    auto number = [](const QString &text, bool &ok) {
        const double v = QLocale().toDouble(text.trimmed(), &ok);
        return ok ? v : QLocale::c().toDouble(text.trimmed(), &ok);
    };
    bool okLow = false, okHigh = false;
    const double low = number(txtLow->text(), okLow);
    const double high = number(txtHigh->text(), okHigh);
    if (okLow && okHigh && low < high) {
        mLow = float(low);
        mHigh = float(high);
        return;
    }
    Prompt::MsgBox(QStringLiteral("Low cannot equal or exceed high"), Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
    txtLow->setText(Conv::CStr(mLow));
    txtHigh->setText(Conv::CStr(mHigh));
}

// ---- formulas ----
void frmMain::subSwitchInFormulaGrid() { SetMainToolbar(QStringLiteral("LLCRITFORMULAS")); }
void frmMain::checkAndDoFormulaRemoval() {}
bool frmMain::oktoChangeFormulaToPairwise(const QString &) { return true; }
QString frmMain::ftypeOfNode(const QString &NID) {
    const llCritFormula *f = mcLLcritFormulas.Find(NID);
    return f ? f->FType : QString();
}

// ---- data grid ----
void frmMain::subSetDataGridWithData() {}
void frmMain::mnuGoDataGrid_Click() {
    if (Tab1) Tab1->setCurrTab(8);
}
// A rebuild asked for while another view is entered keeps that view's tools.
void frmMain::subSwitchInAltDataGrid() {
    if (!mExitSetMainTlb) SetMainToolbar(QStringLiteral("ALTSDATA"));
}
void frmMain::subSetDataGridSelectionMode() {}
void frmMain::subUpdateGridColsDefs() {}
void frmMain::setFlxDataColFromTreeviewPosition() {}
void frmMain::subAutoSizeDataGridColumns(const QList<int> &) {}
void frmMain::dataGridHeadingsAdjust() {}
void frmMain::setDataGridHeadings() {}
void frmMain::mnuViewDataTotalCost_Click(int) {}
void frmMain::subToggleUDcolumns() {}
void frmMain::calcTotals(int) {}
void frmMain::ReplaceAltsFromDataGrid(bool) {}
void frmMain::subCollectSelectedAlts() {}
void frmMain::mnuDataEditDeleteAlternative_Click(bool) {}
void frmMain::subAddIdealAlt() {}

// ---- utility curve ----
void frmMain::setDataForPlot(int) {}
void frmMain::subSetupAndDrawUtilCurve() {}

// ---- ratings and step functions ----
void frmMain::setOrigIntensitiesCollection(const QString &) {}
void frmMain::setupRatingsFlex() {}
void frmMain::cmdRatingsTabExit_Click() {
    if (Tab1) Tab1->setCurrTab(mEnteredTabFrom);
}

// ---- cluster view ----
void frmMain::subSetToolbarForClusterView() {}
void frmMain::subDrawClusterView(bool) {}

// ---- pros and cons ----
void frmMain::subFillAllProsCons() {}
void frmMain::subSetToolbarForProConPane() {}
void frmMain::subDrawProConPane(int) {}

// ---- participants ----
void frmMain::combineAltDataValues(int) {}

// ---- mapping to external data ----
void frmMain::subPlaceMapIndicators() {}
void frmMain::mnuViewMapKey_Click() {}
