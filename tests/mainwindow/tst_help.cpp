// Help pages by context, web pages by keyword, the about box and the splash.
#include "QvTest.h"

#include "common/Registry.h"
#include "help/Help.h"
#include "help/frmAbout.h"
#include "help/frmHelp.h"
#include "mainwindow/frmSplash.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace tests_help {

// Drives the help entry points through `modHTMLHelp` and looks at three outcomes: the page loaded
// in the shared `frmHelp` window, the addresses that reached the browser, and the message boxes
// raised. `mBrowser` records the addresses and is shared by the test functions, so `init` empties
// it before each run. The `QvTest::Prompts` object in a test holds the messages it expects, which
// are queued before the call that raises them and verified afterwards. The about box and the
// splash are built directly as local objects.
class tst_help : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. Removing the user store drops
    // the WebPages addresses that an earlier test saved, so none of them carries over.
    void init() {
        QFile::remove(Registry::fcnUserStorePath());
        mBrowser.opened.clear();
    }
    void webPageByKeyword_data();
    void webPageByKeyword();
    void webPageFailures();
    void helpByContext_data();
    void helpByContext();
    void pagesLinkTogether();
    void missingHelpSaysWhere();
    void helpWindowLinks();
    void aboutBox();
    void splash();

private:
    // The file scheme is in the list along with the web ones, so a local page handed to the
    // desktop would show up in `opened` too.
    QvTest::UrlCatcher mBrowser{{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")}};
};

// The three spellings of Support show that case does not matter. A keyword with no page of its
// own, such as BETA8, ends at Home just as an empty one does.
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
    // Comparing the whole list also proves that exactly one address was opened.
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
    // Covers all three calls above, since the list was last emptied in `init`.
    QVERIFY(mBrowser.opened.isEmpty());
}

// An anchor after # is part of the expected result. Context 0 and a number with no topic both fall
// back to the contents page.
void tst_help::helpByContext_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::newRow("pros and cons") << 903 << QStringLiteral("structuring.html#proscons");
    QTest::newRow("cluster pane") << 203 << QStringLiteral("structuring.html#affinity");
    QTest::newRow("gradient") << 47 << QStringLiteral("sensitivity.html#gradient");
    QTest::newRow("allocation") << 276 << QStringLiteral("allocation.html");
    QTest::newRow("verbal tab") << 861 << QStringLiteral("pairwise.html#verbal");
    QTest::newRow("unknown context") << 12345 << QStringLiteral("index.html");
    QTest::newRow("no context") << 0 << QStringLiteral("index.html");
}

// Help opens inside the program, on the page of the context, with no browser asked.
void tst_help::helpByContext() {
    QFETCH(int, context);
    QFETCH(QString, page);
    QvTest::Prompts p;
    modHTMLHelp::subShowHelpContext(context);
    frmHelp *h = frmHelp::fcnOpenInstance();
    QVERIFY(h && h->isVisible());
    // The expected value is split at #: "structuring.html#proscons" gives the file
    // structuring.html and the fragment proscons. For "allocation.html" the second part is empty,
    // so the source must have no fragment.
    QCOMPARE(QFileInfo(h->txtPage->source().toLocalFile()).fileName(), page.section(QLatin1Char('#'), 0, 0));
    QCOMPARE(h->txtPage->source().fragment(), page.section(QLatin1Char('#'), 1));
    // The source could be set while the page shows little or nothing, so the text length is
    // checked as well.
    QVERIFY(h->txtPage->toPlainText().size() > 300);
    // Every role has its page, in the same window.
    for (auto show : {modHTMLHelp::subShowHelpContents, modHTMLHelp::subShowHelpTutorials,
                      modHTMLHelp::subShowHelpQuickStartGuide, modHTMLHelp::subShowHelpArtOfModeling,
                      modHTMLHelp::subShowChartHelp}) {
        show();
        QCOMPARE(frmHelp::fcnOpenInstance(), h);
        QVERIFY(!h->txtPage->toPlainText().trimmed().isEmpty());
    }
    QV_VERIFY_PROMPTS(p);
    QVERIFY(mBrowser.opened.isEmpty());
    // `missingHelpSaysWhere` runs later and requires that no help window is visible.
    h->close();
}

// The pages form one set: every link from a page reaches a page (and an anchor
// in it) of the folder, every page is reached from the contents, and every
// context and view names a page that is there.
void tst_help::pagesLinkTogether() {
    const QDir folder(modHTMLHelp::fcnHelpFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    // With an empty folder the loops over the files would pass without checking anything.
    QVERIFY(files.size() >= 15);
    // The keys double as the set of existing pages. The map is filled completely before links are
    // checked, because a page may link to one that comes later in the list.
    QHash<QString, QSet<QString>> anchors;
    QHash<QString, QString> texts;
    for (const QString &f : files) {
        QFile file(folder.filePath(f));
        QVERIFY(file.open(QIODevice::ReadOnly));
        texts[f] = QString::fromUtf8(file.readAll());
        QSet<QString> ids;
        const QRegularExpression id(QStringLiteral("id=\"([^\"]+)\""));
        for (auto it = id.globalMatch(texts[f]); it.hasNext();) ids.insert(it.next().captured(1));
        anchors[f] = ids;
    }
    // "structuring.html#affinity" needs both the file and the id, "allocation.html" only the file.
    // A bare "#values" or a web address fails, because the part before # is not a file name of the
    // folder.
    auto reachable = [&](const QString &target) {
        const QString file = target.section(QLatin1Char('#'), 0, 0);
        const QString anchor = target.section(QLatin1Char('#'), 1);
        return anchors.contains(file) && (anchor.isEmpty() || anchors[file].contains(anchor));
    };
    QSet<QString> linked;
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const QString &f : files) {
        for (auto it = href.globalMatch(texts[f]); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target.endsWith(QLatin1String(".css"))) continue;
            QVERIFY2(reachable(target), qPrintable(f + QStringLiteral(" links to ") + target));
            // Only links on the contents page count, with the anchor cut off. A page linked solely
            // from another page fails the next loop.
            if (f == QLatin1String("index.html")) linked.insert(target.section(QLatin1Char('#'), 0, 0));
        }
    }
    for (const QString &f : files)
        if (f != QLatin1String("index.html")) QVERIFY2(linked.contains(f), qPrintable(f + QStringLiteral(" is not on the contents")));
    for (int context : {859, 29, 176, 200, 864, 861, 865, 298, 7, 586, 852, 310, 32, 4, 35, 18, 46, 47, 48, 49, 50, 85, 953, 954,
                        54, 203, 903, 276}) {
        // Checked apart from the page, because an unknown context falls back to index.html, which
        // is reachable and would pass the next line.
        QVERIFY2(modHTMLHelp::fcnHelpTopicExists(context), qPrintable(QString::number(context)));
        QVERIFY(reachable(modHTMLHelp::fcnHelpPageForContext(context)));
    }
    for (int tab = 0; tab <= 11; ++tab) QVERIFY2(reachable(modHTMLHelp::fcnHelpPageForTab(tab)), qPrintable(QString::number(tab)));
}

void tst_help::missingHelpSaysWhere() {
    const QByteArray saved = qgetenv("QV_SHARE_DIR");
    // Points the program at a folder that does not exist. The variable belongs to the whole
    // process, so the saved value is put back below for the tests that follow.
    qputenv("QV_SHARE_DIR", QFile::encodeName(QvTest::tempPath(QStringLiteral("no-share"))));
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, QStringLiteral("The help files of Quorvane were not found in"));
    modHTMLHelp::subShowHelpContext(903);
    p->expectMessage(Prompt::vbOK, QStringLiteral("The help files of Quorvane were not found in"));
    modHTMLHelp::subShowHelpContents();
    QV_VERIFY_PROMPTS(p);
    QVERIFY(p->asked().last().text.contains(QDir::toNativeSeparators(QvTest::tempPath(QStringLiteral("no-share")))));
    qputenv("QV_SHARE_DIR", saved);
    QVERIFY(mBrowser.opened.isEmpty());
    // A window closed by an earlier test may still exist, so either no instance or a hidden one is
    // accepted.
    QVERIFY(!frmHelp::fcnOpenInstance() || !frmHelp::fcnOpenInstance()->isVisible());
}

// A link to the web from a help page goes to the browser; links between pages stay in the window.
void tst_help::helpWindowLinks() {
    QvTest::Prompts p;
    modHTMLHelp::subShowHelpContents();
    frmHelp *h = frmHelp::fcnOpenInstance();
    QVERIFY(h);
    // Emitting the signal stands in for a mouse click on a link. The address is relative, as in
    // the pages themselves.
    emit h->txtPage->anchorClicked(QUrl(QStringLiteral("datagrid.html#values")));
    QCOMPARE(QFileInfo(h->txtPage->source().toLocalFile()).fileName(), QStringLiteral("datagrid.html"));
    QVERIFY(h->actBack->isEnabled());
    h->actBack->trigger();
    QCOMPARE(QFileInfo(h->txtPage->source().toLocalFile()).fileName(), QStringLiteral("index.html"));
    emit h->txtPage->anchorClicked(QUrl(QStringLiteral("https://pages.test/x")));
    QCOMPARE(mBrowser.opened, QList<QUrl>{QUrl(QStringLiteral("https://pages.test/x"))});
    // The web link must leave the page shown as it was.
    QCOMPARE(QFileInfo(h->txtPage->source().toLocalFile()).fileName(), QStringLiteral("index.html"));
    QV_VERIFY_PROMPTS(p);
    h->close();
}

void tst_help::aboutBox() {
    QvTest::Prompts p;
    frmHelpAbout box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Quorvane"));
    QVERIFY(box.lblVersion->text().contains(QStringLiteral("11.1")));
    // Only Ctrl+Shift, with any button, shows the build.
    p->expectMessage(Prompt::vbOK, QStringLiteral("QV 11 version 1 build 3238"));
    // One message is expected for three clicks. The plain left click and the one with Alt added
    // must stay silent, or the prompt check below fails.
    QTest::mouseClick(box.lblUserData, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(box.lblUserData, Qt::LeftButton);
    QTest::mouseClick(box.lblUserData, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QV_VERIFY_PROMPTS(p);
    // Updates opens the home page, Tech Support the support page.
    box.cmdUpdate->click();
    box.cmdTechSupport->click();
    QCOMPARE(mBrowser.opened.size(), 2);
    // The expected addresses come from the same lookup the program offers, so this holds whatever
    // the default addresses are.
    QCOMPARE(mBrowser.opened.at(0), QUrl(modHTMLHelp::fcnWebPageAddress(QString(), QString())));
    QCOMPARE(mBrowser.opened.at(1), QUrl(modHTMLHelp::fcnWebPageAddress(QStringLiteral("SUPPORT"), QString())));
    // Esc closes it as OK does.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
    // `QDialog` turns Esc into a reject, so the result is Rejected.
    QCOMPARE(box.result(), int(QDialog::Rejected));
}

void tst_help::splash() {
    frmSplash s;
    QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(s.lblNotice->font().pointSize(), 7);
    // Four lines of text, that is three line breaks.
    QCOMPARE(s.lblNotice->text().split(QLatin1Char('\n')).size(), 4);
}

QV_TEST_MAIN(tst_help)

} // namespace tests_help
#include "tst_help.moc"
