// Escape in the program's windows does what each window's Close does: the
// window goes, after the question its Close asks where it asks one.
#include "QvTest.h"
#include "SampleWindow.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "mainwindow/WindowCatalog.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QTest>
#include <QWidget>

namespace tests_escape {

class tst_escape : public QObject {
    Q_OBJECT
    std::unique_ptr<QvTest::SampleModelWindow> mSample;

    static const WindowCatalog::Entry *entry(const QString &window) {
        for (const WindowCatalog::Entry &e : WindowCatalog::entries())
            if (e.name == window) return &e;
        return nullptr;
    }

    QvTest::SampleModelWindow &sample() {
        if (!mSample) {
            mSample = std::make_unique<QvTest::SampleModelWindow>();
            mSample->openSample(QStringLiteral("escape"));
        }
        return *mSample;
    }

private Q_SLOTS:
    void cleanupTestCase() { mSample.reset(); }

    // Each window opened as its command opens it, shown and active; Escape on
    // the control that has the focus closes it.
    void escapeCloses_data() {
        QTest::addColumn<QString>("window");
        for (const char *name : {"Direct entry", "Document window", "Print preview", "Help", "Hierarchy chart",
                                 "Participants", "Performance sensitivity", "Dynamic sensitivity",
                                 "Gradient sensitivity", "Head to head sensitivity", "Two-dimensional sensitivity",
                                 "Questionnaire", "Trash can", "Allocation", "Dependencies", "Groups",
                                 "Funding pools", "Risks", "Group pairwise", "Group ratings",
                                 "Map data grid column", "Allocation reports", "Data wizard"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void escapeCloses() {
        QFETCH(QString, window);
        const WindowCatalog::Entry *entry = tst_escape::entry(window);
        QVERIFY2(entry, qPrintable(window));
        frmMain &m = sample().m;
        QvTest::Prompts p;
        QPointer<QWidget> w = entry->open(m);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // An editor shown over its allocation window is the active one, as it
        // is on a desktop; offscreen the owner can keep the activation.
        if (QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && w->isAncestorOf(focus) ? focus : w.data(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
        const bool closed = !w || !w->isVisible();
        if (w && !closed) {
            if (entry->close) entry->close(w, m);
            else if (!entry->ownedElsewhere) delete w.data();
            else w->hide();
        } else if (w && !entry->ownedElsewhere && !entry->close) {
            delete w.data();
        }
        QVERIFY2(closed, qPrintable(window));
    }

    // Escape in the increasing-budgets window asks whether to stop the run
    // after the step in progress, from the window's opening on: Yes stops a
    // run, No lets it go on; the window stays either way.
    void escapeInIncreasingBudgetsAsksToStop_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("answer");
        QTest::newRow("before any run") << false << int(Prompt::vbYes);
        QTest::newRow("during a run, Yes") << true << int(Prompt::vbYes);
        QTest::newRow("during a run, No") << true << int(Prompt::vbNo);
    }
    void escapeInIncreasingBudgetsAsksToStop() {
        QFETCH(bool, running);
        QFETCH(int, answer);
        frmMain &m = sample().m;
        QvTest::Prompts p;
        QPointer<frmIncreasingBudgets> w = qobject_cast<frmIncreasingBudgets *>(entry(QStringLiteral("Increasing budgets"))->open(m));
        QVERIFY(w && w->mParentBX);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->mParentBX->mOptimizingForIncreasingBudgets = running;
        p->expectMessage(answer, QStringLiteral("Do you want to cancel after next optimization?"));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && w->isAncestorOf(focus) ? focus : w.data(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->mParentBX->mOptimizingForIncreasingBudgets, running && answer == Prompt::vbNo);
        w->mParentBX->mOptimizingForIncreasingBudgets = false;
        w->close();
        QCoreApplication::processEvents();
        QVERIFY(!w || !w->isVisible());
    }

    // Return in a dialog runs its main action, never a button that throws
    // away what the user chose.
    void returnKeepsTheChoice() {
        QvTest::Prompts p;
        QPointer<QWidget> w = entry(QStringLiteral("Allocation reports"))->open(sample().m);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && w->isAncestorOf(focus) ? focus : w.data(), Qt::Key_Return);
        QV_VERIFY_PROMPTS(p);
        const QList<QCheckBox *> boxes = w ? w->findChildren<QCheckBox *>() : QList<QCheckBox *>();
        QVERIFY(!boxes.isEmpty());
        for (QCheckBox *b : boxes) QVERIFY2(b->isChecked(), qPrintable(b->text()));
        delete w.data();
    }

    // A cell being typed into keeps its Escape: the edit is abandoned and the
    // window stays; the next Escape closes it.
    void openEditorKeepsEscape() {
        QvTest::Prompts p;
        QPointer<QWidget> w = entry(QStringLiteral("Direct entry"))->open(sample().m);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *grid = w->findChild<FlexGrid *>();
        QVERIFY(grid);
        grid->setFocus();
        grid->setRow(1);
        grid->setCol(2);
        grid->EditCell();
        QVERIFY(grid->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!grid->IsEditing());
        QVERIFY(w->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QV_VERIFY_PROMPTS(p);
        const bool closed = !w || !w->isVisible();
        delete w.data();
        QVERIFY(closed);
    }
};

QV_TEST_MAIN(tst_escape)

} // namespace tests_escape
#include "tst_escape.moc"
