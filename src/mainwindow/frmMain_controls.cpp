// The controls of the main window: the tools, the main tab strip with one page
// per tab, the model view's tree and list, and the status bar.
#include "mainwindow/frmMain.h"

#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

void frmMain::subCreateControls() {
    if (tlbMain) return;
    tlbMain = new ToolbarControl(this);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));

    auto *central = centralWidget();
    if (!central) {
        central = new QWidget(this);
        setCentralWidget(central);
    }
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Tab1 = new TabStrip(central);
    Tab1->setObjectName(QStringLiteral("Tab1"));
    static const char *const captions[] = {
        "&Model View", "&Numerical", "&Verbal", "&Graphical", "&Priorities", "&Synthesis",
        "-Sensitivity", "&Formulas", "&Data Grid", "&Utility Curve", "&Ratings", "-Resources"};
    for (const char *c : captions) Tab1->AddTab(QString::fromUtf8(c));
    layout->addWidget(Tab1);

    TabPages = new QStackedWidget(central);
    TabPages->setObjectName(QStringLiteral("TabPages"));
    for (int i = 0; i < 12; ++i) {
        auto *page = new QWidget(TabPages);
        page->setObjectName(QStringLiteral("TabPage%1").arg(i));
        TabPages->addWidget(page);
    }
    layout->addWidget(TabPages, 1);

    // Model view: the tree on the left, the list and the document on the right.
    auto *page0 = TabPages->widget(0);
    auto *page0Layout = new QVBoxLayout(page0);
    page0Layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, page0);
    split->setObjectName(QStringLiteral("vsELTreeviewTabAll"));
    page0Layout->addWidget(split);

    auto *left = new QWidget(split);
    left->setObjectName(QStringLiteral("vsELTVtabLeft"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    lblTreeviewLeftHeader = new QLabel(left);
    lblTreeviewLeftHeader->setObjectName(QStringLiteral("lblTreeviewLeftHeader"));
    leftLayout->addWidget(lblTreeviewLeftHeader);
    if (!TV1) {
        TV1 = new TreeControl(left);
        TV1->setObjectName(QStringLiteral("TV"));
    } else {
        TV1->setParent(left);
    }
    TV1->setVisible(true);
    leftLayout->addWidget(TV1, 1);
    if (!mtv) mtv = TV1;

    auto *right = new QWidget(split);
    right->setObjectName(QStringLiteral("vsELTVTabRight"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    lblSynMode = new QLabel(right);
    lblSynMode->setObjectName(QStringLiteral("lblSynMode"));
    rightLayout->addWidget(lblSynMode);
    flxAlts = new FlexGrid(right);
    flxAlts->setObjectName(QStringLiteral("flxAlts"));
    rightLayout->addWidget(flxAlts, 2);
    rtTVDoc = new QTextEdit(right);
    rtTVDoc->setObjectName(QStringLiteral("rtTVDoc"));
    rtTVDoc->setReadOnly(true);
    rightLayout->addWidget(rtTVDoc, 1);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);

    vsELStatusBar = new QLabel(this);
    vsELStatusBar->setObjectName(QStringLiteral("vsELStatusBar"));
    statusBar()->addWidget(vsELStatusBar, 1);

    // Timers run while their interval is above 0 (they start stopped).
    for (QTimer **timer : {&tmrGridFocus, &tmrStatusBarFromTab, &tmrAutoSave}) {
        *timer = new QTimer(this);
        (*timer)->setSingleShot(false);
    }
    tmrGridFocus->setObjectName(QStringLiteral("tmrGridFocus"));
    tmrStatusBarFromTab->setObjectName(QStringLiteral("tmrStatusBarFromTab"));
    tmrAutoSave->setObjectName(QStringLiteral("tmrAutoSave"));

    connect(Tab1, &TabStrip::CurrTabChanged, TabPages, &QStackedWidget::setCurrentIndex);
    Tab1->setCurrTab(0);

    subCreateTools();
    subConnectTabEvents();
    subConnectTreeEvents();
}

// ============================================================================
// ---- window lifecycle: wait cover ----
// ============================================================================

void frmMain::pCoverOn(bool turnOn, bool hideText, const QString &text) {
    if (!pCover) return;
    if (!turnOn) {
        if (!mDontTurnPcoverOff) pCover->hide();
        return;
    }
    if (!text.isEmpty())
        pCover->setText(text);
    else
        pCover->setText(hideText ? QString() : QStringLiteral("Please wait..."));
    // The cover spans the whole window (the model view's tab strip, when there
    // is one, keeps its own height).
    pCover->setGeometry(0, 0, width(), height());
    pCover->raise();
    pCover->show();
}
