// The data wizard: who may open it, one window with its pages and place,
// its buttons that turn the page or run the data grid's commands.
#include "DataGridWindow.h"
#include "datagrid/frmWizGrids.h"
#include "model/ModelStore.h"

#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace tests_datawizard {

namespace {
struct Wizard : WindowGrid {
    QvTest::Prompts prompts;
    Wizard() {
        asFacilitator();
        enterDataGrid();
        m.show();
        gProcess().gfrmMain = &m;
    }
    ~Wizard() {
        close();
        gProcess().gfrmMain = nullptr;
    }
    frmWizGrids *open() {
        m.tlbMain_ToolClick(QStringLiteral("ID_AlternativeDataWizard"));
        return frmWizGrids::instance();
    }
    void close() {
        if (frmWizGrids *w = frmWizGrids::instance()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QString ftype(const char *nid) { return m.model().mcLLcritFormulas.Item(QString::fromLatin1(nid)).FType.trimmed(); }
};
} // namespace

class tst_datawizard : public QObject {
    Q_OBJECT
private slots:
    void onlyTheFacilitatorsOwnRow() {
        Wizard f;
        f.m.model().mPID = 2;
        QVERIFY(!f.open());
        f.m.model().mPID = 0;
        QVERIFY(f.open());
    }

    // One window: opened again it comes forward on its page; closed, it opens anew on page 0 at the top right.
    void oneWindowAtTheTopRight() {
        Wizard f;
        frmWizGrids *w = f.open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Data/Ratings Wizard"));
        QStringList captions;
        for (int i = 0; i < w->SSTab1->count(); ++i) captions << w->SSTab1->tabText(i);
        QCOMPARE(captions, (QStringList{"Step 1", "Step 2a", "Step 2b", "Step 2c", "Step 3"}));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(w->frameGeometry().top(), screen.top());
        QCOMPARE(w->frameGeometry().right(), screen.right());

        w->SSTab1->setCurrentIndex(2);
        QCOMPARE(f.open(), w);
        QCOMPARE(w->SSTab1->currentIndex(), 2);

        f.close();
        QVERIFY(!frmWizGrids::instance());
        w = f.open();
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->frameGeometry().top(), screen.top());
        QCOMPARE(w->frameGeometry().right(), screen.right());
    }

    // Next and Continued walk the pages; the other buttons show the data and formulas grids.
    void buttonsTurnPagesAndShowTheGrids() {
        Wizard f;
        frmWizGrids *w = f.open();
        for (QToolButton *next : {w->cmdNext0, w->cmdNext1, w->cmdNext2, w->cmdNext3}) {
            const int page = w->SSTab1->currentIndex();
            QVERIFY(next->isVisible());
            next->click();
            QCOMPARE(w->SSTab1->currentIndex(), page + 1);
        }
        f.m.Tab1->setCurrTab(0);
        w->cmdShowDataGrid->click();
        QCOMPARE(f.m.Tab1->CurrTab(), 8);
        w->cmdShowFormulas3->click();
        QCOMPARE(f.m.Tab1->CurrTab(), 7);
        f.m.Tab1->setCurrTab(0);
        w->cmdShowFormulas4->click();
        QCOMPARE(f.m.Tab1->CurrTab(), 7);
    }

    // On a data column the column itself becomes INCREASING, without a word.
    void increasingOnADataColumn() {
        Wizard f;
        frmWizGrids *w = f.open();
        f.m.Tab1->setCurrTab(8);
        f.g.Select(2, f.col("N5"));
        w->cmdIncreasing_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.ftype("N5"), QStringLiteral("1"));
        QCOMPARE(f.g.Col(), f.col("N5"));
    }

    // On the names' column the notice comes first, then the first objective's column becomes INCREASING.
    void increasingFromTheNamesColumn() {
        Wizard f;
        f.m.model().store().mcLLcritFormulas.Remove(QStringLiteral("N2"));
        for (const char *aid : {"A1", "A2", "A3"}) f.m.model().store().mcAltsData.Remove(QString::fromLatin1(aid) + QStringLiteral("N2"));
        f.fill();
        frmWizGrids *w = f.open();
        f.m.Tab1->setCurrTab(8);
        f.g.Select(2, f.m.model().mposAlts);
        f.prompts->expectMessage(Prompt::vbOK,
                                 QStringLiteral("Will automatically position to a column corresponding to a lowest level subobjective."));
        w->cmdIncreasing_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.g.Col(), f.m.model().mposUDCol + 1);
        QCOMPARE(f.ftype("N2"), QStringLiteral("1"));

        // From another tab: the data grid comes first, its column keeps the command.
        f.g.Select(2, f.col("N5"));
        // Leaving the data grid for the model view offers to extract the marked alternatives first.
        f.prompts->expectMessage(Prompt::vbNo, QStringLiteral("Extract selected alternatives?"));
        f.m.Tab1->setCurrTab(0);
        w->cmdIncreasing_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.ftype("N5"), QStringLiteral("1"));
    }
};

QV_TEST_MAIN(tst_datawizard)

} // namespace tests_datawizard
#include "tst_datawizard.moc"
