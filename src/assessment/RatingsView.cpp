#include "assessment/RatingsView.h"

#include "common/ProcessState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

RatingsView::RatingsView(QWidget *owner, std::unique_ptr<RatingsInput> input, QWidget *page, QWidget *bottom)
    : QObject(owner), mInput(std::move(input)) {
    if (!page) page = owner;
    if (!bottom) bottom = page;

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

    connect(flxRatings, &FlexGrid::EnterCell, this, [this] { mInput->flxRatings_EnterCell(); });
    connect(flxRatings, &FlexGrid::ValidateEdit, this,
            [this](int r, int c, bool &cancel) { mInput->flxRatings_ValidateEdit(r, c, cancel); });
    connect(flxRatings, &FlexGrid::AfterEdit, this, [this](int r, int c) { mInput->flxRatings_AfterEdit(r, c); });
    connect(flxRatings, &FlexGrid::KeyDown, this, [this](int &key, int) { mInput->flxRatings_KeyDown(key); });
    connect(flxRatings, &FlexGrid::KeyUp, this, [this](int &key, int) { mInput->flxRatings_KeyUp(key); });
    // An intensity's fields are typed one after the other: Right at the end
    // of the typed text (Left at its start) takes the entry and goes on to
    // the next (the previous) field of the row, rather than running the
    // fields together into one name. Inside the text the caret moves.
    connect(flxRatings, &FlexGrid::KeyDownEdit, this, [this](int, int c, int &key, int shift) {
        if ((key != Qt::Key_Right && key != Qt::Key_Left) || shift != 0) return;
        const auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!edit) return;
        const bool right = key == Qt::Key_Right;
        if (right ? edit->cursorPosition() < edit->text().size() : edit->cursorPosition() > 0) return;
        const int next = right ? c + 1 : c - 1;
        if (next < nameCol || next >= flxRatings->Cols()) return;
        key = 0;
        if (flxRatings->FinishEditing(true)) flxRatings->setCol(next);
    });
    connect(flxRatings, &FlexGrid::MouseMove, this, [this](int button, int, double x, double) {
        mInput->flxRatings_MouseMove(button, x);
    });
    connect(flxRatings, &FlexGrid::MouseUp, this, [this](int, int, double, double) { mInput->flxRatings_MouseUp(); });
    connect(lstIntensities, &QListWidget::itemClicked, this, [this] { mInput->lstIntensities_Click(); });
    connect(cmdIntensititesSort, &QPushButton::clicked, this, [this] { mInput->cmdIntensititesSort_Click(); });
    connect(cmdRatingsAssess, &QPushButton::clicked, this, [this] { mInput->cmdRatingsAssess_Click(); });
    connect(cmdRatingsTabExit, &QPushButton::clicked, this, [this] { mInput->cmdRatingsTabExit_Click(); });

}

RatingsView::~RatingsView() = default;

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
