#include "assessment/RatingsView.h"

#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QBoxLayout>
#include <QEvent>
#include <algorithm>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

RatingsView::RatingsView(frmMain &main) : QObject(&main), m(main) {
    QWidget *page = m.picTabRatings ? m.picTabRatings : &m;
    QWidget *bottom = m.vsELRatBottom ? m.vsELRatBottom : page;

    // The objective's path and the buttons stand above the pane the grid is laid out in.
    topBar = new QWidget(page);
    topBar->setObjectName(QStringLiteral("vsELRatTop"));
    auto *bar = new QHBoxLayout(topBar);
    bar->setContentsMargins(Twips::toPixelsX(30), Twips::toPixelsY(30), Twips::toPixelsX(30), 0);
    lblWRT = new QLabel(topBar);
    lblWRT->setObjectName(QStringLiteral("lblWRT"));
    bar->addWidget(lblWRT, 1);
    auto button = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), topBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    cmdIntensititesSort = button("cmdIntensititesSort", "&Sort");
    cmdRatingsAssess = button("cmdRatingsAssess", "&Assess");
    cmdRatingsTabExit = button("cmdRatingsTabExit", "&Close");
    if (auto *l = qobject_cast<QBoxLayout *>(page->layout())) l->insertWidget(0, topBar);

    // The layout places the list beside the grid, so the grid's pane leaves it room.
    gridHolder = new QWidget(bottom);
    gridHolder->setObjectName(QStringLiteral("vsELRatGrid"));
    flxRatings = new FlexGrid(gridHolder);
    flxRatings->setObjectName(QStringLiteral("flxRatings"));
    flxRatings->setRows(10);
    flxRatings->setCols(3);
    flxRatings->setFixedRows(1);
    flxRatings->setFixedCols(1);
    flxRatings->setColWidth(0, 0);
    flxRatings->setEditable(flexEDKbdMouse);
    flxRatings->setExtendLastCol(true);
    flxRatings->resize(Twips::toPixelsX(6000), Twips::toPixelsY(4530));

    lstIntensities = new QListWidget(bottom);
    lstIntensities->setObjectName(QStringLiteral("lstIntensities"));
    lstIntensities->setSortingEnabled(true);
    lstIntensities->resize(Twips::toPixelsX(2500), Twips::toPixelsY(4660));
    lstIntensities->hide();
    placeGridHolder();
    bottom->installEventFilter(this);

    connect(flxRatings, &FlexGrid::EnterCell, this, [this] { m.flxRatings_EnterCell(); });
    connect(flxRatings, &FlexGrid::ValidateEdit, this,
            [this](int r, int c, bool &cancel) { m.flxRatings_ValidateEdit(r, c, cancel); });
    connect(flxRatings, &FlexGrid::AfterEdit, this, [this](int r, int c) { m.flxRatings_AfterEdit(r, c); });
    connect(flxRatings, &FlexGrid::KeyDown, this, [this](int &key, int) { m.flxRatings_KeyDown(key); });
    connect(flxRatings, &FlexGrid::KeyUp, this, [this](int &key, int) { m.flxRatings_KeyUp(key); });
    connect(flxRatings, &FlexGrid::MouseMove, this, [this](int button, int, double x, double) {
        m.flxRatings_MouseMove(button, x);
    });
    connect(flxRatings, &FlexGrid::MouseUp, this, [this](int, int, double, double) { m.flxRatings_MouseUp(); });
    connect(lstIntensities, &QListWidget::itemClicked, this, [this] { m.lstIntensities_Click(); });
    connect(cmdIntensititesSort, &QPushButton::clicked, this, [this] { m.cmdIntensititesSort_Click(); });
    connect(cmdRatingsAssess, &QPushButton::clicked, this, [this] { m.cmdRatingsAssess_Click(); });
    connect(cmdRatingsTabExit, &QPushButton::clicked, this, [this] { m.cmdRatingsTabExit_Click(); });

    m.flxRatings = flxRatings;
    m.lstIntensities = lstIntensities;
    m.lblWRT = lblWRT;
    m.cmdIntensititesSort = cmdIntensititesSort;
    m.cmdRatingsAssess = cmdRatingsAssess;
    m.cmdRatingsTabExit = cmdRatingsTabExit;
}

void RatingsView::placeGridHolder() {
    QWidget *bottom = gridHolder->parentWidget();
    const int room = lstIntensities->width() + Twips::toPixelsX(160);
    gridHolder->setGeometry(0, 0, std::max(0, bottom->width() - room), bottom->height());
}

// Runs before the window's layout of the pane, which lays the grid out in its holder.
bool RatingsView::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize && gridHolder && watched == gridHolder->parentWidget()) placeGridHolder();
    return QObject::eventFilter(watched, event);
}
