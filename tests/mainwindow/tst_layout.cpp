// The main window laid out offscreen: the frame and the model view's areas at
// two window sizes, the window's own resize rules, and the containers that lay
// out their contents in code.
#include "QvTest.h"

#include "assessment/RatingsView.h"
#include "structuring/PaneState.h"
#include "mainwindow/frmMain.h"
#include "hierarchy/LoadTreeControl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "model/ModelStore.h"
#include "mainwindow/AltsList.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>

namespace tests_layout {

namespace {

QRect in(const QWidget *w, const QWidget *top) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); }
int twips(int px) { return int(std::lround(Twips::fromPixelsX(px))); }

void showAt(frmMain &m, int w, int h) {
    m.resize(w, h);
    if (!m.isVisible()) {
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
    }
    QTRY_COMPARE(m.size(), QSize(w, h));
    QCoreApplication::processEvents();
}

// A grid placed where the data grid or the ratings grid lives.
FlexGrid *gridIn(QWidget *h, FlexGrid *&control, int rows, int cols) {
    auto *g = new FlexGrid(h);
    control = g;
    g->setRows(rows);
    g->setCols(cols);
    if (h->layout()) h->layout()->addWidget(g);
    return g;
}

} // namespace

class tst_Layout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frameAtTwoSizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("large") << QSize(1100, 760);
        QTest::newRow("small") << QSize(700, 480);
    }
    void frameAtTwoSizes() {
        QFETCH(QSize, size);
        frmMain m;
        showAt(m, size.width(), size.height());
        m.mTVWidthRightTab = 0;   // the first layout's width is no choice of the user's
        m.ShowTreeviewPanes(2);
        QCoreApplication::processEvents();

        const QRect tabs = in(m.vsELTabHolder, &m), status = in(m.vsELStatusBar, &m);
        const QRect all = in(m.vsELTreeviewTabAll, &m);
        const QRect left = in(m.vsELTVtabLeft, &m), right = in(m.vsELTVTabRight, &m);
        // The tab holder spans the window above the status bar.
        QCOMPARE(tabs.width(), m.width());
        QVERIFY(tabs.bottom() < status.top());
        QVERIFY(all.top() > in(m.Tab1, &m).top());
        // Side by side across the whole model view, with a gap between them.
        QCOMPARE(left.left(), all.left());
        QCOMPARE(right.right(), all.right());
        QVERIFY(left.right() < right.left());
        // Nothing remembered: the right area takes 35 % of the form container.
        QVERIFY(std::abs(m.fcnTwipsWidth(m.vsELTVTabRight) - int(0.35 * m.fcnTwipsWidth(m.vsELFormContainer))) <= 30);
        // The headers keep their button groups at their right ends.
        const QRect header = in(m.vsElLblPrtyObjectivesHolder, &m), buttons = in(m.vsElLeftButtonHolder, &m);
        QCOMPARE(buttons.right() + 1 + Twips::toPixelsX(10), header.right() + 1);
        QCOMPARE(in(m.vselRightButtonHolder, &m).right(), in(m.vsELtvRightTopTop, &m).right());
        QCOMPARE(m.lblTreeviewLeftHeader->width(), m.vsElLblPrtyObjectivesHolder->width());
        // The list above the document fills the right area below its top bar.
        QVERIFY(in(m.flxAlts, &m).bottom() < in(m.rtTVDoc, &m).top());
        QVERIFY(in(m.TV1, &m).top() > header.bottom());
        // The cover: the tab holder on the model view, down to the bottom elsewhere.
        m.pCoverOn(true);
        QCOMPARE(in(m.pCover, &m), QRect(tabs.topLeft(), QSize(m.width(), tabs.height())));
        m.pCoverOn(false);
    }

    // The right area keeps its width while the window changes size.
    void rightAreaKeepsItsWidth() {
        frmMain m;
        showAt(m, 1100, 700);
        m.subSetRightAreaWidth(4000);
        QCoreApplication::processEvents();
        const int before = m.vsELTVTabRight->width();
        showAt(m, 800, 700);
        QCOMPARE(m.vsELTVTabRight->width(), before);
        QVERIFY(m.vsELTVtabLeft->width() > 0);
    }

    void minimumWidth() {
        const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
        {
            frmMain m;
            showAt(m, half + 200, 500);
            m.resize(half - 150, 500);
            QTRY_COMPARE(m.width(), half);
        }
        {
            frmMain m;
            m.mModelIgnoreMinimumWindowSizeLimit = true;
            showAt(m, half - 150, 500);
            QCoreApplication::processEvents();
            QCOMPARE(m.width(), half - 150);
        }
    }

    // The alternatives' priorities stay inside the list's visible part, also
    // when more alternatives than the list shows bring its scroll bar.
    void alternativesPriorityColumn_data() {
        QTest::addColumn<int>("alternatives");
        QTest::newRow("a few") << 5;
        QTest::newRow("more than it shows") << 40;
    }
    void alternativesPriorityColumn() {
        QFETCH(int, alternatives);
        frmMain m;
        showAt(m, 1000, 700);
        m.ShowTreeviewPanes(2);
        QCoreApplication::processEvents();
        FlexGrid &g = *m.flxAlts;
        g.setCols(2);
        g.setRows(alternatives);
        for (int r = 0; r < alternatives; ++r) {
            g.setTextMatrix(r, 0, QStringLiteral("Alternative %1").arg(r + 1));
            g.setTextMatrix(r, 1, QStringLiteral(".118"));
        }
        m.model().mViewLocalGlobal = 1;
        m.altsList().subsetflxAltsColWidths();
        // The list's next layout shows the scroll bar its rows need.
        QEvent layout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(&g, &layout);
        QCoreApplication::processEvents();
        QCOMPARE(g.verticalScrollBar()->isVisible(), alternatives > 5);
        const QRect cell = g.CellRect(0, 1);
        QVERIFY(!cell.isEmpty());
        QVERIFY2(cell.right() < g.viewport()->width(),
                 qPrintable(QStringLiteral("priority column ends at %1, the list shows %2").arg(cell.right()).arg(g.viewport()->width())));
        QVERIFY(!g.CellTextCut(0, 1));
    }

    // The names take the list's room left of the priorities after every
    // change of the list's width: the window's size (the first one a window
    // manager gives it after showing it included) and the divider beside
    // the tree. The list is laid out by its own width once its holder has
    // placed it, not by the width it had before (which left the names
    // collapsed to "..." and the priorities stretched over the list).
    void alternativesNamesFollowTheList_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<int>("treeShare");   // percent of the width the divider leaves the tree; 0 as it is
        QTest::newRow("laid out before it is shown") << QSize() << QSize(1600, 1000) << 0;
        QTest::newRow("window wider") << QSize(640, 420) << QSize(1500, 900) << 0;
        QTest::newRow("window narrower") << QSize(1500, 900) << QSize(800, 560) << 0;
        QTest::newRow("divider to the left") << QSize(1200, 800) << QSize(1200, 800) << 30;
        QTest::newRow("divider to the right") << QSize(1200, 800) << QSize(1200, 800) << 80;
    }
    void alternativesNamesFollowTheList() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(int, treeShare);
        frmMain m;
        // Not shown first: the program lays the window out for its model
        // before the window manager maps it.
        if (from.isValid()) showAt(m, from.width(), from.height());
        else m.resize(to);
        m.ShowTreeviewPanes(2);
        QCoreApplication::processEvents();
        FlexGrid &g = *m.flxAlts;
        g.setCols(2);
        g.setRows(5);
        for (int r = 0; r < 5; ++r) {
            g.setTextMatrix(r, 0, QStringLiteral("Airport business center %1").arg(r + 1));
            g.setTextMatrix(r, 1, QStringLiteral(".118"));
        }
        m.model().mViewLocalGlobal = 1;
        m.altsList().subsetflxAltsColWidths();
        showAt(m, to.width(), to.height());
        if (treeShare > 0) {
            const int total = m.vsELTreeviewTabAll->width();
            m.vsELTreeviewTabAll->setSizes({total * treeShare / 100, total - total * treeShare / 100});
            QCoreApplication::processEvents();
        }
        const int client = twips(g.viewport()->width());
        QVERIFY2(std::abs(g.ColWidth(0) + g.ColWidth(1) + 15 - client) <= 30,
                 qPrintable(QStringLiteral("names %1 + priorities %2 twips in a list of %3").arg(g.ColWidth(0)).arg(g.ColWidth(1)).arg(client)));
        QVERIFY(!g.CellTextCut(0, 0));
    }

    void coverDuringStartUp() {
        frmMain m;
        showAt(m, 900, 600);
        QVERIFY(m.pCover->isHidden());   // the first show's layout leaves no cover behind
        m.model().mBeginning = true;
        m.resize(950, 620);
        QTRY_COMPARE(m.width(), 950);
        QTRY_VERIFY(!m.pCover->isHidden());
        QCOMPARE(m.pCover->text(), QString());
        m.model().mBeginning = false;
        m.Form_Resize();
        QVERIFY(m.pCover->isHidden());
    }

    // Covering-objective columns of the data grid: the setting's width, never below 1000.
    void dataGridColumns_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("missing or 0") << 0 << 1500 << 2000;
        QTest::newRow("500") << 500 << 1500 << 1000;
        QTest::newRow("negative keeps") << -1 << 1500 << 1500;
        QTest::newRow("negative, too narrow") << -1 << 600 << 1000;
        QTest::newRow("3000") << 3000 << 1500 << 3000;
    }
    void dataGridColumns() {
        QFETCH(int, setting);
        QFETCH(int, before);
        QFETCH(int, after);
        frmMain m;
        FlexGrid *data = gridIn(m.vsELDataBottomRight, m.flxData, 4, m.model().mposUDCol + 4);
        for (int c = m.model().mposUDCol + 1; c < data->Cols(); ++c) data->setColWidth(c, before);
        data->setColWidth(1, 777);
        m.model().mDataGridColWidth = setting;
        m.vsElDataTabBottom_ResizeChildren();
        for (int c = m.model().mposUDCol + 1; c < data->Cols(); ++c) QCOMPARE(data->ColWidth(c), after);
        QCOMPARE(data->ColWidth(1), 777);

        m.mKeepDataColWidths = true;
        data->setColWidth(m.model().mposUDCol + 1, 500);
        m.vsElDataTabBottom_ResizeChildren();
        QCOMPARE(data->ColWidth(m.model().mposUDCol + 1), 500);
    }
    void dataGridWithoutObjectives() {
        frmMain m;
        FlexGrid *data = gridIn(m.vsELDataBottomRight, m.flxData, 4, m.model().mposUDCol + 1);
        data->setColWidth(m.model().mposUDCol, 300);
        m.model().mDataGridColWidth = 0;
        m.vsElDataTabBottom_ResizeChildren();
        QCOMPARE(m.model().mDataGridColWidth, 0);   // left alone altogether
        QCOMPARE(data->ColWidth(m.model().mposUDCol), 300);
    }

    void ratingsLayout_data() {
        QTest::addColumn<QString>("ftype");
        QTest::addColumn<int>("cols");
        QTest::newRow("step function") << QStringLiteral("5") << 4;
        QTest::newRow("ratings") << QStringLiteral("4") << 3;
        QTest::newRow("no formula") << QString() << 3;
    }
    void ratingsLayout() {
        QFETCH(QString, ftype);
        QFETCH(int, cols);
        frmMain m;
        showAt(m, 1000, 700);
        LoadTree::AddNode(*m.mtv, QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
        LoadTree::AddNode(*m.mtv, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("Price"));
        m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N2")));
        if (!ftype.isEmpty()) {
            llCritFormula f;
            f.WRT = QStringLiteral("N2");
            f.FType = ftype;
            m.model().store().mcLLcritFormulas.Add(f, QStringLiteral("N2"));
        }
        FlexGrid *ratings = gridIn(m.vsELRatBottom, m.ratingsView()->flxRatings, 5, 3);
        auto *list = new QListWidget(ratings->parentWidget());
        m.ratingsView()->lstIntensities = list;
        ratings->setGeometry(0, 0, 400, 100);
        m.vsELRatBottom_ResizeChildren();
        QCOMPARE(ratings->Cols(), cols);
        QCOMPARE(ratings->height(), Twips::toPixelsY(4530));
        QCOMPARE(list->x(), ratings->x() + ratings->width() + Twips::toPixelsX(100));
        QCOMPARE(list->y(), ratings->y());
        QCOMPARE(list->height(), ratings->height() + Twips::toPixelsY(130));
        if (!ftype.isEmpty()) {
            QCOMPARE(ratings->pos(), QPoint(Twips::toPixelsX(30), Twips::toPixelsY(30)));
            QCOMPARE(ratings->ColWidth(1), twips(400) / 2);
        }
    }

    // The canvas reaches 500 twips below and 300 right of the boxes' extent and
    // is never smaller than the viewport; the pane's width is recorded.
    void clusterCanvas() {
        frmMain m;
        showAt(m, 1000, 700);
        m.subViewClusterViewPane();
        QCoreApplication::processEvents();
        PaneState::Extent &e = gPanes().gStructurePaneExtent;
        e.bottom = 20000;
        e.right = 30000;
        m.vsElClusterHolder_Resize();
        QVERIFY(std::abs(twips(m.ObjPic1->height()) - (twips(m.vp->y()) + 20000 + 500)) <= 15);
        QVERIFY(std::abs(twips(m.ObjPic1->width()) - (twips(m.vp->x()) + 30000 + 300)) <= 15);
        QCOMPARE(m.picClusterPaneTopHolder->width(), m.ObjPic1->width());
        QCOMPARE(m.mTVWidthClusterPane, twips(m.vsElClusterHolder->width()));

        e.bottom = 10;
        e.right = 10;
        m.vsElClusterHolder_Resize();
        QVERIFY(m.ObjPic1->height() >= m.vp->viewport()->height());
        QVERIFY(m.ObjPic1->width() >= m.vp->viewport()->width());

        m.model().mIE = true;
        m.mTVWidthClusterPane = 1;
        m.vsElClusterHolder_Resize();
        QCOMPARE(m.mTVWidthClusterPane, 1);
    }

    void centerInContainer() {
        frmMain m;
        QWidget box;
        box.resize(200, 100);
        auto *child = new QWidget(&box);
        child->resize(50, 20);
        m.centerInContainer(child);
        QCOMPARE(child->pos(), QPoint(75, 40));
    }
};

QV_TEST_MAIN(tst_Layout)

} // namespace tests_layout
#include "tst_layout.moc"
