// Help pages by context, web pages by keyword, the about box and the splash.
#include "QvTest.h"

#include "common/Registry.h"
#include "mainwindow/Help.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace tests_help {

namespace {

class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class tst_help : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &mBrowser, "open");
    }
    void cleanupTestCase() {
        for (const char *scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    void init() {
        QFile::remove(Registry::fcnUserStorePath());
        mBrowser.opened.clear();
    }
    void webPageByKeyword_data();
    void webPageByKeyword();
    void webPageFailures();
    void helpByContext_data();
    void helpByContext();
    void missingHelpOpensNothing();
    void f1OpensTheTopicOrSaysThereIsNone();
    void aboutBox();
    void splash();

private:
    Browser mBrowser;
};

void tst_help::webPageByKeyword_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("setting");   // the WebPages key whose address opens
    QTest::newRow("Support") << QStringLiteral("Support") << QStringLiteral("Support");
    QTest::newRow("support") << QStringLiteral("support") << QStringLiteral("Support");
    QTest::newRow("SUPPORT") << QStringLiteral("SUPPORT") << QStringLiteral("Support");
    QTest::newRow("BETA7") << QStringLiteral("BETA7") << QStringLiteral("Download");
    QTest::newRow("rds") << QStringLiteral("rds") << QStringLiteral("RemoteDataFAQ");
    QTest::newRow("BETA8 is the home page") << QStringLiteral("BETA8") << QStringLiteral("Home");
    QTest::newRow("empty") << QString() << QStringLiteral("Home");
}

void tst_help::webPageByKeyword() {
    QFETCH(QString, keyword);
    QFETCH(QString, setting);
    for (const char *k : {"Home", "Support", "Download", "RemoteDataFAQ"})
        Registry::subSaveSetting(QStringLiteral("WebPages"), QString::fromLatin1(k),
                                 QStringLiteral("https://pages.test/") + QString::fromLatin1(k));
    QvTest::Prompts p;
    modHTMLHelp::subLaunchWebPage(nullptr, keyword, QStringLiteral("https://ignored.test/"));
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(mBrowser.opened, QList<QUrl>{QUrl(QStringLiteral("https://pages.test/") + setting)});
}

void tst_help::webPageFailures() {
    QvTest::Prompts p;
    // The samples page with no address: nothing opens, nothing is said.
    modHTMLHelp::subLaunchWebPage(nullptr, QStringLiteral("samples"), QString());
    // An address that is not a web page is refused.
    Registry::subSaveSetting(QStringLiteral("WebPages"), QStringLiteral("Home"), QStringLiteral("javascript:alert(1)"));
    p->expectMessage(Prompt::vbOK, QStringLiteral("Web Page not Opened"));
    modHTMLHelp::subLaunchWebPage(nullptr, QString(), QString());
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(p->asked().last().title, QStringLiteral("URL   Failed"));
    // A local samples page that does not exist opens nothing either.
    p->expectMessage(Prompt::vbOK, QStringLiteral("Web Page not Opened"));
    modHTMLHelp::subLaunchWebPage(nullptr, QStringLiteral("SAMPLES"), QvTest::tempPath(QStringLiteral("none.htm")));
    QV_VERIFY_PROMPTS(p);
    QVERIFY(mBrowser.opened.isEmpty());
}

void tst_help::helpByContext_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::newRow("pros and cons") << 903 << QStringLiteral("context-903.html");
    QTest::newRow("cluster pane") << 203 << QStringLiteral("context-203.html");
    QTest::newRow("gradient") << 47 << QStringLiteral("context-47.html");
    QTest::newRow("allocation") << 276 << QStringLiteral("context-276.html");
    QTest::newRow("unknown context") << 12345 << QStringLiteral("index.html");
    QTest::newRow("no context") << 0 << QStringLiteral("index.html");
}

void tst_help::helpByContext() {
    QFETCH(int, context);
    QFETCH(QString, page);
    QvTest::Prompts p;
    modHTMLHelp::subShowHelpContext(context);
    QCOMPARE(mBrowser.opened.size(), 1);
    QVERIFY(mBrowser.opened.at(0).isLocalFile());
    QCOMPARE(QFileInfo(mBrowser.opened.at(0).toLocalFile()).fileName(), page);
    QVERIFY(QFileInfo(mBrowser.opened.at(0).toLocalFile()).isFile());
    mBrowser.opened.clear();
    // Every role has its page.
    modHTMLHelp::subShowHelpContents();
    modHTMLHelp::subShowHelpTutorials();
    modHTMLHelp::subShowHelpQuickStartGuide();
    modHTMLHelp::subShowHelpArtOfModeling();
    modHTMLHelp::subShowChartHelp();
    QCOMPARE(mBrowser.opened.size(), 5);
    QV_VERIFY_PROMPTS(p);
}

void tst_help::missingHelpOpensNothing() {
    const QByteArray saved = qgetenv("QV_SHARE_DIR");
    qputenv("QV_SHARE_DIR", QFile::encodeName(QvTest::tempPath(QStringLiteral("no-share"))));
    QvTest::Prompts p;
    modHTMLHelp::subShowHelpContext(903);
    modHTMLHelp::subShowHelpContents();
    QV_VERIFY_PROMPTS(p);
    qputenv("QV_SHARE_DIR", saved);
    QVERIFY(mBrowser.opened.isEmpty());
}

// F1 in the main window: the topic of the focused control or of a container
// around it, else of the view shown; a view without a topic of its own says
// so and opens the contents; without help files it says where they are missing.
void tst_help::f1OpensTheTopicOrSaysThereIsNone() {
    frmMain m;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.activateWindow();
    m.mtv->setFocus();
    QvTest::Prompts p;
    m.vsELTVholder->setProperty("HelpContextID", 903);
    QTest::keyClick(m.mtv, Qt::Key_F1);
    QCOMPARE(mBrowser.opened.size(), 1);
    QCOMPARE(QFileInfo(mBrowser.opened.at(0).toLocalFile()).fileName(), QStringLiteral("context-903.html"));
    m.vsELTVholder->setProperty("HelpContextID", 0);
    m.Tab1->setProperty("HelpContextID", 7);
    p->expectMessage(Prompt::vbOK, QStringLiteral("There is no help topic for this view"));
    QTest::keyClick(m.mtv, Qt::Key_F1);
    QCOMPARE(mBrowser.opened.size(), 2);
    QCOMPARE(QFileInfo(mBrowser.opened.at(1).toLocalFile()).fileName(), QStringLiteral("index.html"));
    const QByteArray saved = qgetenv("QV_SHARE_DIR");
    qputenv("QV_SHARE_DIR", QFile::encodeName(QvTest::tempPath(QStringLiteral("no-share"))));
    p->expectMessage(Prompt::vbOK, QStringLiteral("The help files of Quorvane were not found in"));
    QTest::keyClick(m.mtv, Qt::Key_F1);
    qputenv("QV_SHARE_DIR", saved);
    QCOMPARE(mBrowser.opened.size(), 2);
    QV_VERIFY_PROMPTS(p);
}

void tst_help::aboutBox() {
    QvTest::Prompts p;
    frmHelpAbout box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Quorvane"));
    QVERIFY(box.lblVersion->text().contains(QStringLiteral("11.1")));
    // Only Ctrl+Shift, with any button, shows the build.
    p->expectMessage(Prompt::vbOK, QStringLiteral("QV 11 version 1 build 3238"));
    QTest::mouseClick(box.lblUserData, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(box.lblUserData, Qt::LeftButton);
    QTest::mouseClick(box.lblUserData, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QV_VERIFY_PROMPTS(p);
    // Updates opens the home page, Tech Support the support page.
    box.cmdUpdate->click();
    box.cmdTechSupport->click();
    QCOMPARE(mBrowser.opened.size(), 2);
    QCOMPARE(mBrowser.opened.at(0), QUrl(modHTMLHelp::fcnWebPageAddress(QString(), QString())));
    QCOMPARE(mBrowser.opened.at(1), QUrl(modHTMLHelp::fcnWebPageAddress(QStringLiteral("SUPPORT"), QString())));
    // Esc closes it as OK does.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Rejected));
}

void tst_help::splash() {
    frmSplash s;
    QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(s.lblNotice->font().pointSize(), 7);
    QCOMPARE(s.lblNotice->text().split(QLatin1Char('\n')).size(), 4);
}

QV_TEST_MAIN(tst_help)

} // namespace tests_help
#include "tst_help.moc"
