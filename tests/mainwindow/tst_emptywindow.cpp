// The empty window after File > Close: on every tab the user can still
// click, no command that needs a model is offered, and none runs when it is
// reached anyway (by its key or shortcut): it neither fails nor asks nor
// opens a window. A formula type chosen on the empty Formulas tab read a
// formula that was not there and ended the program; Revert to and Export
// Data opened their windows over no model.
#include "QvTest.h"
#include "SampleWindow.h"
#include "WindowCalls.h"

#include "mainwindow/BlankTools.h"
#include "mainwindow/frmMain.h"
#include "platform/db/Connection.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "shell/WindowParts.h"

#include <QApplication>
#include <QTest>

namespace tests_emptywindow {

namespace {

struct Closed : QvTest::SampleModelWindow {
    Closed() {
        widgetOf(&m)->show();
        openSample(QStringLiteral("empty-window"));
        QvTest::Prompts p;
        m.model().mStateWasChangedByUser = true;
        WindowParts::tlbMain_ToolClick(m, QStringLiteral("ID_FileClose"));
        if (!p->failures().isEmpty()) qFatal("the close asked: %s", qPrintable(p->failures().join(QStringLiteral("; "))));
    }
};

QStringList shownWindows() {
    QStringList out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<frmMain *>(w)) out << QString::fromLatin1(w->metaObject()->className());
    return out;
}

} // namespace

class tst_emptywindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noCommandThatNeedsAModelIsOfferedOrRuns_data() {
        QTest::addColumn<int>("tab");
        // The tabs the empty window shows.
        QTest::newRow("model view") << 0;
        QTest::newRow("numerical") << 1;
        QTest::newRow("verbal") << 2;
        QTest::newRow("graphical") << 3;
        QTest::newRow("priorities") << 4;
        QTest::newRow("formulas") << 7;
        QTest::newRow("data grid") << 8;
    }
    void noCommandThatNeedsAModelIsOfferedOrRuns() {
        QFETCH(int, tab);
        Closed f;
        ModelContext &model = *modelOf(&f.m);
        QVERIFY(!model.mAdoCn || !model.mAdoCn->isOpen());
        QCOMPARE(f.m.mtv->NodeCount(), 0);
        QVERIFY(!f.m.Tab1->TabCaption(tab).startsWith(QLatin1Char('-')));
        {
            QvTest::Prompts p;
            f.m.Tab1->setCurrTab(tab);
            QCoreApplication::processEvents();
            QV_VERIFY_PROMPTS(p);
        }
        ToolbarControl *bar = f.m.tlbMain;
        // What leads to a model stays on.
        for (const char *key : {"ID_File", "ID_FileOpen", "ID_FileNew", "ID_FileExit", "ID_HelpAbout"})
            QVERIFY2(bar->Tools(QString::fromLatin1(key)).Enabled(), key);
        QStringList offered, asked;
        const QStringList before = shownWindows();
        for (const QString &key : bar->ToolKeys()) {
            if (BlankTools::offeredWithoutModel(key)) continue;
            if (bar->Tools(key).Enabled()) offered << key;
            // Reached anyway: nothing runs, nothing asks, no window comes.
            QvTest::Prompts p;
            f.m.model().mStateWasChangedByUser = true;
            WindowParts::tlbMain_ToolClick(f.m, key);
            if (!p->failures().isEmpty()) asked << key + QStringLiteral(": ") + p->failures().join(QStringLiteral(" / "));
        }
        QVERIFY2(offered.isEmpty(), qPrintable(offered.join(QLatin1Char(' '))));
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));
        QCOMPARE(shownWindows(), before);
        QCOMPARE(f.m.mtv->NodeCount(), 0);
        QVERIFY(model.mAppFilename.isEmpty());
    }
};

QV_TEST_MAIN(tst_emptywindow)

} // namespace tests_emptywindow

#include "tst_emptywindow.moc"
