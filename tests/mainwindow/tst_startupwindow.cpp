// Start-up of a main window: where the window is placed and its panes'
// widths, its autosave timer, the tools of a blank window, the offer to
// recover the revert copies an earlier run left behind, and activation.
#include "StartupFiles.h"
#include "QvTest.h"
#include "TreeFixture.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/SettingsReadingHostOver.h"
#include "common/StartupSettings.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "mainwindow/hosts/StartingUpHostOver.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTimer>
#include <functional>

namespace tests_startupwindow {

using namespace tests_startup::startup_files;

class tst_startupwindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        clearSettings();
        gProcess().gRegWriteAccess = true;
    }
    void windowPlacement();
    void rightPaneWidth_data();
    void rightPaneWidth();
    void autosaveInterval_data();
    void autosaveInterval();
    void blankWindowOffersOnlyWhatLeadsToAModel();
    void activationSetsCurrentWindow();
};

void tst_startupwindow::windowPlacement() {
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect s = screen->geometry();
    {
        // A window that fits is placed exactly.
        put("MainWindow", "WindowLeft", QString::number(qRound(Twips::fromPixelsX(10))));
        put("MainWindow", "WindowTop", QString::number(qRound(Twips::fromPixelsY(20))));
        put("MainWindow", "WindowWidth", QString::number(qRound(Twips::fromPixelsX(300))));
        put("MainWindow", "WindowHeight", QString::number(qRound(Twips::fromPixelsY(200))));
        frmMain w;
        SettingsReadingOver::subReadStartupSettings(w, true);
        QCOMPARE(w.geometry(), QRect(10, 20, 300, 200));
    }
    {
        // One that reaches past the screen comes up at three quarters, centred.
        put("MainWindow", "WindowWidth", QString::number(qRound(Twips::fromPixelsX(s.width() + 50))));
        frmMain w;
        SettingsReadingOver::subReadStartupSettings(w, true);
        QVERIFY(qAbs(w.geometry().width() - qRound(s.width() * 0.75)) <= 1);
        QVERIFY(qAbs(w.geometry().height() - qRound(s.height() * 0.75)) <= 1);
        QVERIFY(qAbs(w.geometry().center().x() - s.center().x()) <= 2);
    }
    {
        put("MainWindow", "WindowState", QStringLiteral("2"));
        frmMain w;
        SettingsReadingOver::subReadStartupSettings(w, true);
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        put("MainWindow", "WindowState", QStringLiteral("1"));   // never minimised
        frmMain v;
        SettingsReadingOver::subReadStartupSettings(v, true);
        QVERIFY(!(v.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
    }
}

void tst_startupwindow::rightPaneWidth_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("applied");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("100") << QStringLiteral("100") << false;
    QTest::newRow("101") << QStringLiteral("101") << true;
    QTest::newRow("3000") << QStringLiteral("3000") << true;
    QTest::newRow("beyond the view") << QStringLiteral("999999") << false;
}

void tst_startupwindow::rightPaneWidth() {
    QFETCH(QString, stored);
    QFETCH(bool, applied);
    if (!stored.isEmpty()) put("Option", "ModelviewRightPaneWidth", stored);
    frmMain w;
    SettingsReadingOver::subReadStartupSettings(w, true);
    // Against the window as placed (a stored window too large for the screen shrinks).
    const int expected = applied ? stored.toInt() : int(std::floor(0.35 * Twips::fromPixelsX(w.width())));
    QCOMPARE(w.mTVWidthRightTab, expected);
}

void tst_startupwindow::autosaveInterval_data() {
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<int>("interval");
    QTest::newRow("1") << QStringLiteral("1") << 60000;
    QTest::newRow("10") << QStringLiteral("10") << 32000;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("-3") << QStringLiteral("-3") << 32000;
}

void tst_startupwindow::autosaveInterval() {
    QFETCH(QString, minutes);
    QFETCH(int, interval);
    put("Option", "AutoSaveFileSaveEvery", minutes);
    QvTest::Prompts p;
    frmMain w;
    w.model().mSessionID = 2;
    StartingUpOver::subFormLoad(w);
    QCOMPARE(w.tmrAutoSave->interval(), interval);
    QV_VERIFY_PROMPTS(p);
}

// Without a model only the File and Help menus and the Open and New buttons
// are available, and the synthesis tab is away; a model loaded into the window
// gives the rest back, and a tool that was off before stays off.
void tst_startupwindow::blankWindowOffersOnlyWhatLeadsToAModel() {
    const QString path = makeModel(QvTest::tempPath(QStringLiteral("blank.ahp")), QStringLiteral("Goal"));
    QvTest::Prompts p;
    frmMain w;
    w.model().mSessionID = 2;
    w.model().mAppFilename = path + QStringLiteral(".missing");
    // The blank state leaves a disabled tool off; the restore enables every tool but the file group.
    w.tlbMain->Tools(QStringLiteral("ID_PicPrint")).setEnabled(false);
    StartingUpOver::subFormLoad(w);
    QCOMPARE(w.mtv->NodeCount(), 0);
    auto enabled = [&](const char *key) { return w.tlbMain->Tools(QString::fromLatin1(key)).Enabled(); };
    for (const char *key : {"ID_FileOpen", "ID_FileNew", "ID_FileExit", "ID_HelpContents", "ID_HelpAbout", "ID_PicOpen", "ID_PicNew"})
        QVERIFY2(enabled(key), key);
    for (const char *key : {"ID_FilePrint", "ID_FilePrintPreview", "ID_EditInsertChild", "ID_EditFind", "ID_AssessmentCalculate",
                            "ID_Go_DataGrid", "ID_Options", "ID_PicSave", "ID_ViewExpandAll", "ID_FileClose", "ID_FileDelete",
                            "ID_FileSave", "ID_FileSaveAs"})
        QVERIFY2(!enabled(key), key);
    QVERIFY(w.Tab1->TabCaption(5).startsWith(QLatin1Char('-')));
    QCOMPARE(w.Tab1->CurrTab(), 0);

    QvTest::loadInWindow(w, path);
    QCOMPARE(w.mtv->NodeCount(), 1);
    for (const char *key : {"ID_FilePrint", "ID_EditInsertChild", "ID_EditFind", "ID_AssessmentCalculate", "ID_Options", "ID_PicSave",
                            "ID_FileClose", "ID_FileDelete", "ID_FileSave", "ID_FileSaveAs"})
        QVERIFY2(enabled(key), key);
    QVERIFY(enabled("ID_PicPrint"));
    // The model view's own tools come from the switch after the load.
    QVERIFY(enabled("ID_ViewMode"));
    QVERIFY(!w.Tab1->TabCaption(5).startsWith(QLatin1Char('-')));
    QV_VERIFY_PROMPTS(p);
    w.model().mAdoCn.reset();
}

void tst_startupwindow::activationSetsCurrentWindow() {
    frmMain a, b;
    QSignalSpy spyA(&a, &frmMain::frmMainActiveSessionChanged);
    QSignalSpy spyB(&b, &frmMain::frmMainActiveSessionChanged);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&b, &activate);
    QCOMPARE(gProcess().gfrmMain.data(), &b);
    QCOMPARE(spyB.count(), 1);
    QCoreApplication::sendEvent(&a, &activate);
    QCOMPARE(gProcess().gfrmMain.data(), &a);
    QCOMPARE(spyA.count(), 1);
    // Events pumped by the program still make the window current.
    b.model().mCallFromDoEvents = true;
    b.model().mShowInfoDocsDuringDataGrid = true;
    QCoreApplication::sendEvent(&b, &activate);
    QCOMPARE(gProcess().gfrmMain.data(), &b);
    QVERIFY(b.model().mShowInfoDocsDuringDataGrid);   // tool states are left alone then
    b.model().mCallFromDoEvents = false;
    // With no document windows open, the data grid's documents are off.
    b.model().mShowInfoDocsDuringPairwise = true;
    QCoreApplication::sendEvent(&b, &activate);
    QVERIFY(!b.model().mShowInfoDocsDuringDataGrid);
    QVERIFY(b.model().mShowInfoDocsDuringPairwise);
    QVERIFY(b.model().mStateWasChangedByUser);
    // A hidden session's window hides again whenever it is activated.
    a.model().mbInvisible = true;
    a.show();
    QCoreApplication::sendEvent(&a, &activate);
    QVERIFY(!a.isVisible());
    // A click in the tree remembers whether the data grid's tree was showing.
    a.mDataTabTreeClicked = true;
    a.TV_Click();
    QVERIFY(!a.mDataTabTreeClicked);
}

QV_TEST_MAIN(tst_startupwindow)
} // namespace tests_startupwindow
#include "tst_startupwindow.moc"
