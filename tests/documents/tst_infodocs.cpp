// The documents' windows placed in thirds below their host, and the links
// typed in a text opened through the link check, on a model alone; the
// windows of a pair and of a cell on a main window: tst_infodocswindow.
#include "ModelFixture.h"
#include "NullHostsAreas.h"
#include "QvTest.h"

#include "documents/DocumentCommands.h"
#include "documents/InfoDocsBeside.h"
#include "model/ModelContext.h"

#include <QDesktopServices>
#include <QTextEdit>

namespace tests_infodocs {

// Catches what the desktop would be asked to open.
class LinkSink : public QObject {
    Q_OBJECT
public:
    LinkSink() {
        for (const char *s : {"http", "https", "mailto", "file"}) QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    ~LinkSink() override {
        for (const char *s : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &u) { opened << u; }
};

class tst_InfoDocs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thirds_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QRect>("host");
        QTest::addColumn<QRect>("expected");
        const QRect host(300, 600, 9000, 6000);
        QTest::newRow("row") << "ROW" << host << QRect(300, 6600, 3000, 5400);
        QTest::newRow("wrt") << "WRT" << host << QRect(3300, 6600, 3000, 5400);
        QTest::newRow("col") << "COL" << host << QRect(6300, 6600, 3000, 5400);
        // A host reaching near the bottom: the least height, on screen.
        QTest::newRow("low host") << "ROW" << QRect(0, 1000, 9000, 10500) << QRect(0, 10500, 3000, 1500);
        QTest::newRow("host below") << "COL" << QRect(0, 13000, 9000, 500) << QRect(6000, 10500, 3000, 1500);
        QTest::newRow("no role") << "" << host << QRect();
    }
    void thirds() {
        QFETCH(QString, role);
        QFETCH(QRect, host);
        QFETCH(QRect, expected);
        QCOMPARE(InfoDocs::thirds(role, host, QRect(0, 0, 12000, 12000)), expected);
    }

    // A typed address opens by a double click through the link check only:
    // in any letter case, at the start of a line without its line feed; any
    // other word, or another scheme, opens nothing.
    void linksUnderTheCaret_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("opened");
        QTest::newRow("mixed case") << "see hTtP://example.org/a now" << 8 << "http://example.org/a";
        QTest::newRow("line start") << "first\nhttp://example.org/b\nlast" << 9 << "http://example.org/b";
        QTest::newRow("tab before") << "x\thttp://example.org/c" << 5 << "http://example.org/c";
        QTest::newRow("plain word") << "see http://example.org now" << 1 << "";
        QTest::newRow("other scheme") << "run javascript://alert(1)" << 8 << "";
        QTest::newRow("missing file") << "open file:///no/such/file.txt" << 10 << "";
    }
    void linksUnderTheCaret() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, opened);
        LinkSink catcher;
        const std::unique_ptr<ModelContext> model = QvTest::newModel();
        QTextEdit editor;
        QTextEdit *box = &editor;
        box->setPlainText(text);
        QTextCursor c = box->textCursor();
        c.setPosition(caret);
        box->setTextCursor(c);
        QvTest::documentCommands(*model)->CheckForURLandLaunch(box);
        QCOMPARE(catcher.opened.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty()) QCOMPARE(catcher.opened.at(0), QUrl(opened));
    }
};

QV_TEST_MAIN(tst_InfoDocs)

} // namespace tests_infodocs
#include "tst_infodocs.moc"
