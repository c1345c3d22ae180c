// The controls of the main window: the tools, the form container with the main
// tab strip and one page per tab, the model view's areas and panes, and the
// status bar. Design sizes are in twips and become pixels here. The tools of
// the menus and toolbars are built from the toolbar layout with their
// pictures and first states, and the toolbar's and the timers' events are
// connected (subCreateTools).
#include "mainwindow/frmMain.h"
#include "mainwindow/AltsList.h"
#include "mainwindow/WindowKeys.h"
#include "model/ModelFields.h"
#include "platform/richtext/RichTextEdit.h"

#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "mainwindow/toolbar/ToolLayout.h"
#include "mainwindow/toolbar/ToolPictures.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"
#include "mainwindow/hosts/StructuringHostOver.h"
#include "hierarchy/HierarchyCommands.h"

#include <QFrame>
#include <QLabel>
#include <QKeySequence>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <tuple>
#include <utility>

void subInstallPaneEvents(frmMain &m);   // mainwindow/frmMain_layout.cpp

namespace {

int px(double twips) { return Twips::toPixelsX(twips); }
int py(double twips) { return Twips::toPixelsY(twips); }

QWidget *container(const char *name, QWidget *parent, bool withLayout = true) {
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (withLayout) {
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
    return w;
}

QVBoxLayout *vbox(QWidget *w) { return static_cast<QVBoxLayout *>(w->layout()); }

// The header row at the top of an area of the model view: a band of a fixed
// height with the area's caption label, indented.
std::pair<QWidget *, QLabel *> headerRow(QWidget *area, const char *bandName, int heightTwips, const char *labelName) {
    QWidget *band = container(bandName, area, false);
    band->setFixedHeight(py(heightTwips));
    vbox(area)->addWidget(band);
    auto *label = new QLabel(band);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setIndent(4);
    return {band, label};
}

// The small pictures of the pane buttons, drawn so that no image files are needed.
enum class Glyph { Tree, Cluster, ProCon, AltsDoc, AllProsCons, AddAlternative };

// A glyph's strokes on its 22 x 18 picture: 'r' a rectangle (x, y, width,
// height), 'l' a line (x1, y1, x2, y2), 'A' the letter A centred in a rectangle.
struct Stroke {
    char kind;
    int a, b, c, d;
};

// By Glyph, in its order.
const std::initializer_list<Stroke> kGlyphs[] = {
    {{'r', 2, 1, 6, 4}, {'l', 5, 5, 5, 14}, {'l', 5, 9, 11, 9}, {'l', 5, 14, 11, 14}, {'r', 12, 7, 6, 4},
     {'r', 12, 12, 6, 4}},
    {{'r', 2, 2, 7, 5}, {'r', 12, 2, 7, 5}, {'r', 2, 10, 7, 5}, {'r', 12, 10, 7, 5}},
    {{'l', 3, 8, 9, 8}, {'l', 6, 5, 6, 11}, {'l', 13, 8, 19, 8}, {'l', 11, 1, 11, 16}},
    {{'l', 3, 3, 18, 3}, {'l', 3, 5, 18, 5}, {'l', 3, 7, 18, 7}, {'r', 3, 10, 15, 6}},
    {{'r', 2, 2, 17, 13}, {'l', 10, 2, 10, 15}, {'l', 2, 7, 19, 7}, {'l', 2, 11, 19, 11}},
    {{'l', 3, 9, 11, 9}, {'l', 7, 5, 7, 13}, {'A', 12, 2, 10, 14}},
};

QIcon glyph(Glyph g) {
    QPixmap pm(22, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(0, 0, 102);
    p.setPen(ink);
    for (const Stroke &s : kGlyphs[int(g)]) {
        switch (s.kind) {
        case 'r': p.drawRect(s.a, s.b, s.c, s.d); break;
        case 'l': p.drawLine(s.a, s.b, s.c, s.d); break;
        case 'A': p.drawText(QRect(s.a, s.b, s.c, s.d), Qt::AlignCenter, QStringLiteral("A")); break;
        }
    }
    return QIcon(pm);
}

QToolButton *paneButton(const char *name, const char *tip, Glyph g, int leftTwips, int widthTwips, QWidget *holder,
                        bool checkable = true) {
    auto *b = new QToolButton(holder);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    b->setIcon(glyph(g));
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(px(leftTwips), 0, px(widthTwips), py(300));
    return b;
}

} // namespace

void frmMain::subCreateControls() {
    if (tlbMain) return;
    tlbMain = new ToolbarControl(this);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));

    // ---- frame: the form container holds the tab holder; the status bar is the window's ----
    auto *central = centralWidget();
    if (!central) {
        central = new QWidget(this);
        setCentralWidget(central);
    }
    vsELFormContainer = central;
    if (central->objectName().isEmpty()) central->setObjectName(QStringLiteral("vsELFormContainer"));
    auto *formLayout = new QVBoxLayout(central);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);

    vsELTabHolder = container("vsELTabHolder", central);
    formLayout->addWidget(vsELTabHolder, 1);

    Tab1 = new TabStrip(vsELTabHolder);
    Tab1->setObjectName(QStringLiteral("Tab1"));
    // Tabs whose views are shown only when a model calls for them start hidden.
    static const char *const captions[] = {
        "&Model View", "&Numerical", "&Verbal", "&Graphical", "&Priorities", "&Synthesis",
        "-&Values", "-&Formulas", "&Data Grid", "-&Utility Curve", "-&Ratings", "-P&articipants"};
    for (const char *c : captions) Tab1->AddTab(QString::fromUtf8(c));
    vbox(vsELTabHolder)->addWidget(Tab1);

    TabPages = new QStackedWidget(vsELTabHolder);
    TabPages->setObjectName(QStringLiteral("TabPages"));
    // Each page holds the view's own container, named as the layout code knows it.
    static const char *const pageViews[] = {
        nullptr, "vsELPairwiseNumTab", "vsELTabPairVerb", "vsELTabPairGraph", "vsELPrioritiesTab", "vsELsynTab",
        "vsELValuetabAll", nullptr, "vsElDataTab", "vsElVrbTabBase", "picTabRatings", nullptr};
    QWidget *views[12] = {};
    for (int i = 0; i < 12; ++i) {
        QWidget *page = container("", TabPages);
        page->setObjectName(QStringLiteral("TabPage%1").arg(i));
        if (pageViews[i]) {
            views[i] = container(pageViews[i], page);
            vbox(page)->addWidget(views[i]);
        }
        TabPages->addWidget(page);
    }
    vbox(vsELTabHolder)->addWidget(TabPages, 1);

    // Data grid page: the header band (its grids come with the data grid) above
    // the tree beside the grid and the grid's holder.
    vsElDataTab = views[8];
    vsElDataTabTop = container("vsElDataTabTop", vsElDataTab);
    vsElDataTabTop->setFixedHeight(py(975));
    vsElDataTabTop->hide();
    vbox(vsElDataTab)->addWidget(vsElDataTabTop);
    vsElDataTabBottom = new QSplitter(Qt::Horizontal, vsElDataTab);
    vsElDataTabBottom->setObjectName(QStringLiteral("vsElDataTabBottom"));
    vsElDataBottomLeft = container("vsElDataBottomLeft", vsElDataTabBottom);
    vsELDataBottomRight = container("vsELDataBottomRight", vsElDataTabBottom);
    vsElDataTabBottom->addWidget(vsElDataBottomLeft);
    vsElDataTabBottom->addWidget(vsELDataBottomRight);
    vsElDataTabBottom->setStretchFactor(0, 0);
    vsElDataTabBottom->setStretchFactor(1, 1);
    vbox(vsElDataTab)->addWidget(vsElDataTabBottom, 1);
    // Ratings page: the ratings grid and the intensities list are placed by code.
    picTabRatings = views[10];
    vsELRatBottom = container("vsELRatBottom", picTabRatings, false);
    vbox(picTabRatings)->addWidget(vsELRatBottom, 1);

    // ---- model view (tab 0): the left and the right area side by side ----
    QWidget *page0 = TabPages->widget(0);
    vsELTreeviewTabAll = new QSplitter(Qt::Horizontal, page0);
    vsELTreeviewTabAll->setObjectName(QStringLiteral("vsELTreeviewTabAll"));
    vsELTreeviewTabAll->setChildrenCollapsible(true);
    vbox(page0)->addWidget(vsELTreeviewTabAll);

    // Left area: header row, then one of the tree, cluster and pros/cons panes.
    vsELTVtabLeft = container("vsELTVtabLeft", vsELTreeviewTabAll);
    std::tie(vsElLblPrtyObjectivesHolder, lblTreeviewLeftHeader) =
        headerRow(vsELTVtabLeft, "vsElLblPrtyObjectivesHolder", 405, "lblTreeviewLeftHeader");
    vsElLeftButtonHolder = container("vsElLeftButtonHolder", vsElLblPrtyObjectivesHolder, false);
    vsElLeftButtonHolder->setGeometry(0, py(52), px(660 + 375), py(300));
    vsElButtonTreeViewPane = paneButton("vsElButtonTreeViewPane", "Treeview pane", Glyph::Tree, 0, 375, vsElLeftButtonHolder);
    vsElButtonClusterViewPane = paneButton("vsElButtonClusterViewPane", "Affinity Diagramming pane", Glyph::Cluster, 345, 375,
                                           vsElLeftButtonHolder);
    vsElButtonProConPane = paneButton("vsElButtonProConPane", "ProCon pane", Glyph::ProCon, 660, 375, vsElLeftButtonHolder);
    vsElButtonTreeViewPane->setChecked(true);

    vsELTVholder = container("vsELTVholder", vsELTVtabLeft);
    if (!TV1) {
        TV1 = new TreeControl(vsELTVholder);
        TV1->setObjectName(QStringLiteral("TV"));
    } else {
        TV1->setParent(vsELTVholder);
    }
    TV1->setVisible(true);
    vbox(vsELTVholder)->addWidget(TV1);
    if (!mtv) mtv = TV1;
    vbox(vsELTVtabLeft)->addWidget(vsELTVholder, 1);

    // Cluster pane: the scrolling viewport with its button bar and the picture of the boxes.
    vsElClusterHolder = container("vsElClusterHolder", vsELTVtabLeft);
    vp = new QScrollArea(vsElClusterHolder);
    vp->setObjectName(QStringLiteral("vp"));
    vp->setWidgetResizable(false);
    ObjPic1 = new QWidget;
    ObjPic1->setObjectName(QStringLiteral("ObjPic1"));
    ObjPic1->setAutoFillBackground(true);
    ObjPic1->resize(px(4000), py(4000));
    vp->setWidget(ObjPic1);
    picClusterPaneTopHolder = container("picClusterPaneTopHolder", vp->viewport(), false);
    picClusterPaneTopHolder->setGeometry(0, 0, px(3700), py(360));
    vbox(vsElClusterHolder)->addWidget(vp);
    vsElClusterHolder->setFocusPolicy(Qt::StrongFocus);
    vsElClusterHolder->hide();
    vbox(vsELTVtabLeft)->addWidget(vsElClusterHolder, 1);

    // Pros/cons pane of one alternative: its bar, the picture of the boxes and a scroll bar.
    vsElAltProConHolder = container("vsElAltProConHolder", vsELTVtabLeft, false);
    picProConPaneTopHolder = container("picProConPaneTopHolder", vsElAltProConHolder, false);
    picProConPaneTopHolder->setAutoFillBackground(true);
    picProConPaneTopHolder->setGeometry(px(120), py(120), px(3500), py(384));
    auto *picFrame = container("PicFrame", vsElAltProConHolder, false);
    picFrame->setGeometry(px(120), py(480), px(6500), py(5000));
    PCPic1 = container("PCPic1", picFrame, false);
    PCPic1->setAutoFillBackground(true);
    PCPic1->setFocusPolicy(Qt::StrongFocus);
    PCPic1->setGeometry(0, 0, px(6500), py(5000));
    PCVscroll = new QScrollBar(Qt::Vertical, vsElAltProConHolder);
    PCVscroll->setObjectName(QStringLiteral("PCVscroll"));
    vsElAltProConHolder->setFocusPolicy(Qt::StrongFocus);
    vsElAltProConHolder->hide();
    vbox(vsELTVtabLeft)->addWidget(vsElAltProConHolder, 1);

    // Right area: top bar, then the alternatives-and-document pane or the all-pros/cons pane.
    vsELTVTabRight = container("vsELTVTabRight", vsELTreeviewTabAll);
    std::tie(vsELtvRightTopTop, lblSynMode) = headerRow(vsELTVTabRight, "vsELtvRightTopTop", 435, "lblSynMode");
    vselRightButtonHolder = container("vselRightButtonHolder", vsELtvRightTopTop, false);
    vselRightButtonHolder->setGeometry(0, py(67), px(375 + 375 + 480 + 60), py(300));
    vsElButtonAltsDocPane = paneButton("vsElButtonAltsDocPane", "Alts/Children/InfoDocs pane", Glyph::AltsDoc, 0, 375,
                                       vselRightButtonHolder);
    vsElButtonAllProsConsPane = paneButton("vsElButtonAllProsConsPane", "All Pros/Cons pane", Glyph::AllProsCons, 405, 375,
                                           vselRightButtonHolder);
    vsElButtonAddAlternative = paneButton("vsElButtonAddAlternative", "Add Alternative", Glyph::AddAlternative, 810, 480,
                                          vselRightButtonHolder, false);
    vsElButtonAltsDocPane->setChecked(true);

    vsElTVTopRight2 = new QSplitter(Qt::Vertical, vsELTVTabRight);
    vsElTVTopRight2->setObjectName(QStringLiteral("vsElTVTopRight2"));
    vsElTVTopRight2->setChildrenCollapsible(false);
    vsElTvRightAltsHolder = new QFrame(vsElTVTopRight2);
    vsElTvRightAltsHolder->setObjectName(QStringLiteral("vsElTvRightAltsHolder"));
    auto *altsLayout = new QVBoxLayout(vsElTvRightAltsHolder);
    altsLayout->setContentsMargins(1, 1, 1, 1);
    flxAlts = new FlexGrid(vsElTvRightAltsHolder);
    flxAlts->setObjectName(QStringLiteral("flxAlts"));
    flxAlts->setCols(2);
    flxAlts->setRows(0);
    flxAlts->setFixedRows(0);
    flxAlts->setFixedCols(0);
    flxAlts->setSelectionMode(flexSelectionByRow);
    flxAlts->setEditable(flexEDNone);
    flxAlts->setScrollTips(true);
    flxAlts->setExtendLastCol(true);
    altsLayout->addWidget(flxAlts);
    vsRichTextHolder = new QFrame(vsElTVTopRight2);
    vsRichTextHolder->setObjectName(QStringLiteral("vsRichTextHolder"));
    auto *docLayout = new QVBoxLayout(vsRichTextHolder);
    docLayout->setContentsMargins(1, 1, 1, 1);
    docLayout->setSpacing(0);
    lblInfoDocument = new QLabel(QStringLiteral("Information Document"), vsRichTextHolder);
    lblInfoDocument->setObjectName(QStringLiteral("lblInfoDocument"));
    lblInfoDocument->setIndent(4);
    docLayout->addWidget(lblInfoDocument);
    rtTVDoc = new RichTextEdit(vsRichTextHolder);
    rtTVDoc->setObjectName(QStringLiteral("rtTVDoc"));
    rtTVDoc->setReadOnly(true);
    docLayout->addWidget(rtTVDoc, 1);
    // The hidden box through which texts reach the editor windows.
    RichTextBackup = new RichTextEdit(this);
    RichTextBackup->setObjectName(QStringLiteral("RichTextBackup"));
    RichTextBackup->hide();
    vsElTVTopRight2->addWidget(vsElTvRightAltsHolder);
    vsElTVTopRight2->addWidget(vsRichTextHolder);
    vsElTVTopRight2->setStretchFactor(0, 3);
    vsElTVTopRight2->setStretchFactor(1, 2);
    // Neither pane is framed until one has the focus.
    vsElTvRightAltsHolder->setFrameStyle(QFrame::NoFrame);
    vsElTVTopRight2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    vbox(vsELTVTabRight)->addWidget(vsElTVTopRight2, 1);

    vsElTvRightPCs = container("vsElTvRightPCs", vsELTVTabRight);
    PCs = new FlexGrid(vsElTvRightPCs);
    PCs->setObjectName(QStringLiteral("PCs"));
    PCs->setRows(0);
    PCs->setCols(4);
    PCs->setFixedRows(0);
    PCs->setFixedCols(0);
    vbox(vsElTvRightPCs)->addWidget(PCs);
    vsElTvRightPCs->hide();
    vbox(vsELTVTabRight)->addWidget(vsElTvRightPCs, 1);

    // The right area keeps its width while the window grows or shrinks; the left takes the change.
    vsELTreeviewTabAll->addWidget(vsELTVtabLeft);
    vsELTreeviewTabAll->addWidget(vsELTVTabRight);
    vsELTreeviewTabAll->setStretchFactor(0, 1);
    vsELTreeviewTabAll->setStretchFactor(1, 0);
    vsELTreeviewTabAll->setSizes({650, 350});

    // ---- status bar ----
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

    // ---- events of the panes, the buttons and the list ----
    connect(vsElButtonTreeViewPane, &QToolButton::clicked, this, [this] { vsElButtonTreeViewPane_Click(); });
    connect(vsElButtonClusterViewPane, &QToolButton::clicked, this, [this] { vsElButtonClusterViewPane_Click(); });
    connect(vsElButtonProConPane, &QToolButton::clicked, this, [this] { vsElButtonProConPane_Click(); });
    connect(vsElButtonAltsDocPane, &QToolButton::clicked, this, [this] { vsElButtonAltsDocPane_Click(); });
    connect(vsElButtonAllProsConsPane, &QToolButton::clicked, this, [this] { vsElButtonAllProsConsPane_Click(); });
    connect(vsElButtonAddAlternative, &QToolButton::clicked, this, [this] { hierarchyCommands().mnuEditAlternativeX_Click(1); });
    connect(vp->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { vp_Scroll(); });
    connect(vp->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { vp_Scroll(); });
    altsList().subConnectAltsListEvents();
    subInstallPaneEvents(*this);
    // The panes' buttons and boxes on the window's pictures, owned by the window.
    if (!StructuringPanes::of(model())) new StructuringPanes(model(), structuringHostOver(*this), {.vp = vp, .ObjPic1 = ObjPic1, .picClusterPaneTopHolder = picClusterPaneTopHolder, .PCPic1 = PCPic1, .picProConPaneTopHolder = picProConPaneTopHolder, .PCVscroll = PCVscroll});
    subCreatePairwiseView();
    subCreateUtilityCurveView();
    subCreateFormulaGridView();
    dataGridView();
    valuesGridView();

    subCreateTools();
    subConnectTabEvents();
    hierarchyCommands().subConnectTreeEvents();
}

// ============================================================================
// ---- the tools of the menus and toolbars ----
// ============================================================================

void frmMain::subCreateTools() {
    if (!tlbMain || tlbMain->ToolExists(QStringLiteral("ID_FileExit"))) return;
    FlagGuard<bool> program(ModelFields::stateWasChangedByUser(model()), false);   // the tools' first states are the program's
    tlbMain->BeginUpdate();
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    ToolLayout::addTools(*tlbMain);
    ToolPictures::subSetToolbarIcons(*tlbMain);
    ToolLayout::placeEntries(*tlbMain);

    // Before the first view-mode switch: the test menu and the context menus
    // are off the menu bar, one picture of each one-at-a-time set shows, and
    // the recent-file entries wait for the recent files.
    for (const char *key : {"ID_Debug", "ID_DataCellCopyPaste", "ID_RightClickDragDropInTV", "ID_DragDropBetweenModels",
                            "ID_DataMoveAlt", "ID_MappingRightClick", "ID_PicCalculateRed", "ID_PicCalculateYellow",
                            "ID_PicNoteYes", "ID_PicNoteYellow", "ID_PicInfoYes", "ID_PicNextCol", "ID_FileMRU_1",
                            "ID_FileMRU_2", "ID_FileMRU_3", "ID_FileMRU_4", "ID_FileMRU_5", "ID_FileMRU_6"})
        tlbMain->Tools(QString::fromLatin1(key)).setVisible(false);
    // Check marks that mirror a setting.
    tlbMain->Tools(QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(qBound(0, ModelFields::viewLocalGlobal(model()), 4))).setState(1);
    tlbMain->Tools(QStringLiteral("ID_ViewModeIdeal")).setState(ModelFields::synIdeal(model()) != 0 ? 1 : 0);
    tlbMain->Tools(QStringLiteral("ID_ViewModeDistributive")).setState(ModelFields::synIdeal(model()) != 0 ? 0 : 1);

    if (QMenuBar *mb = tlbMain->menuBar(QString::fromLatin1(ToolLayout::kMenuBar))) {
        setMenuBar(mb);
        // Alt and a menu's letter opens the menu in every view: the tabs'
        // captions give up the letters the menus use, shown or not.
        QString letters;
        for (QAction *a : mb->actions())
            if (const QKeySequence k = QKeySequence::mnemonic(a->text()); !k.isEmpty())
                letters += QKeySequence(k[0].key()).toString();
        if (Tab1) Tab1->setMenuLetters(letters);
    }
    if (QToolBar *tb = tlbMain->toolBar(QString::fromLatin1(ToolLayout::kStandard))) {
        tb->setIconSize(QSize(22, 22));
        tb->setMovable(false);
        addToolBar(Qt::TopToolBarArea, tb);
    }
    tlbMain->EndUpdate();

    connect(tlbMain, &ToolbarControl::ToolClick, this, [this](const QString &key) { tlbMain_ToolClick(key); });
    connect(tlbMain, &ToolbarControl::ComboDropDown, this, &frmMain::tlbMain_ComboDropDown);
    connect(tlbMain, &ToolbarControl::ComboCloseUp, this, &frmMain::tlbMain_ComboCloseUp);
    connect(tlbMain, &ToolbarControl::MouseDown, this, &frmMain::tlbMain_MouseDown);
    connect(tlbMain, &ToolbarControl::MouseUp, this, &frmMain::tlbMain_MouseUp);
    windowKeys().subConnectTimers(tmrGridFocus, tmrStatusBarFromTab, tmrAutoSave);
    windowKeys().subInstallKeyPreview();
}
