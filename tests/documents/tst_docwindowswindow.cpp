// The document pane beside the model view's tree, on a real main window
// (loading an element's document also sets the window's pairwise tabs):
// the element's document with the information tools, documents written
// elsewhere followed, and texts too large to show. The editor windows over
// a model alone are in tst_docwindows.cpp.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentKeys.h"
#include "documents/frmRTF.h"
#include "platform/db/Connection.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/twips.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QFocusEvent>
#include <QTemporaryDir>
#include <QTextBlock>

namespace tests_docwindowswindow {

using namespace Documents;

// A facilitator's window on a model file: goal N1 with N2 and N3, alternatives A1 and A2.
struct Docs : TreeFixture {
    QvTest::ModelFile f;
    Docs() {
        m.model().mAdoCn = f.connection();
        m.model().mAppFilename = f.path();
        m.model().mDbSource = 1;
        m.model().mFacilitator = true;
        m.model().mPID = 0;
        f.exec("DELETE FROM People WHERE PID = 0");
        f.exec("INSERT INTO People (PID, PersonName) VALUES (0, 'Facilitator')");
        for (const char *k : {"ID_PicNoteYes", "ID_PicNoteNo", "ID_PicInfoYes", "ID_PicInfoNo", "ID_PicShowInfoDocs"}) tool(k);
        tool("ID_PicNoteYes").setVisible(false);
        tool("ID_PicInfoYes").setVisible(false);
        node(QString(), "N1", "Goal", 1);
        node("N1", "N2", "Cost", 0.5);
        node("N1", "N3", "Quality", 0.5);
        alt("A1", "Alpha");
        alt("A2", "Beta");
        m.model().store().mcAltsActive.Add(QStringLiteral("A1"));
        m.model().store().mcAltsActive.Add(QStringLiteral("A2"));
    }
    frmRTF *note(const QString &key) { return m.mDocuments->mcOpenNotes.Exists(key) ? m.mDocuments->mcOpenNotes.Item(key) : nullptr; }
    frmRTF *doc(const QString &key) { return m.mDocuments->mcOpenInfoDocs.Exists(key) ? m.mDocuments->mcOpenInfoDocs.Item(key) : nullptr; }
    void open(int kind, const QString &key, const QString &text = QString(), bool locked = false) {
        qobject_cast<RichTextEdit *>(m.RichTextBackup)->setTextRTF(text);
        m.mDocuments->OpenInfoOrNote(kind, key, m.RichTextBackup, QStringLiteral("caption"), locked);
    }
    // What leaving the text does.
    static void leave(frmRTF *w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w->rtfData, &out);
    }
    static void type(frmRTF *w, const QString &text) {
        QTextCursor c = w->rtfData->textCursor();
        c.movePosition(QTextCursor::End);
        w->rtfData->setTextCursor(c);
        w->rtfData->insertPlainText(text);
    }
    bool visible(const char *key) { return m.tlbMain->Tools(QString::fromLatin1(key)).Visible(); }
};

class tst_DocWindowsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The pane shows the element's document, or nothing with the information tool off.
    void paneShowsTheDocument() {
        Docs d;
        d.f.exec("INSERT INTO Documents (NID, INFODOC) VALUES ('N3', ?)", {QStringLiteral("{\\rtf1 \\b Quality\\b0  matters\\par}")});
        d.m.mDocuments->loadDocument(QStringLiteral("N3"));
        QCOMPARE(d.m.rtTVDoc->toPlainText(), QStringLiteral("Quality matters"));
        QVERIFY(d.m.model().mInfoYes && d.visible("ID_PicInfoYes"));
        QCOMPARE(d.m.mInfoDocLoaded, QStringLiteral("N3"));
        d.m.mDocuments->loadDocument(QStringLiteral("N2"));
        QCOMPARE(d.m.rtTVDoc->toPlainText(), QString());
        QVERIFY(!d.m.model().mInfoYes && d.visible("ID_PicInfoNo") && !d.visible("ID_PicInfoYes"));
        QCOMPARE(d.m.mDocID, QStringLiteral("N2"));
    }

    // The pane follows the documents written elsewhere: the one of the
    // element it shows is drawn once the command that wrote it is done;
    // another element's leaves it alone, and its own save is not drawn again.
    void paneFollowsDocumentsWrittenElsewhere() {
        Docs d;
        d.f.exec("INSERT INTO Documents (NID, INFODOC) VALUES ('N3', ?)", {QStringLiteral("{\\rtf1 old\\par}")});
        d.m.mDocuments->loadDocument(QStringLiteral("N3"));
        QCOMPARE(d.m.rtTVDoc->toPlainText(), QStringLiteral("old"));
        int drawn = 0;
        QObject::connect(d.m.rtTVDoc, &QTextEdit::textChanged, [&] { ++drawn; });
        const auto write = [&](const char *nid, const char *text) {
            Documents::writeDocument(d.m.model(), QString::fromLatin1(nid), QStringLiteral("{\\rtf1 %1\\par}").arg(QLatin1String(text)), false,
                                     QDateTime::currentDateTime(), nullptr);
        };
        {
            const ModelChanges::Command command(d.m.model().changes());
            write("N3", "first");
            write("N3", "second");
            QCoreApplication::processEvents();
            QCOMPARE(d.m.rtTVDoc->toPlainText(), QStringLiteral("old"));   // nothing drawn amid the command
            QCOMPARE(drawn, 0);
        }
        QCOMPARE(d.m.rtTVDoc->toPlainText(), QStringLiteral("second"));
        QVERIFY(d.m.model().mInfoYes && d.visible("ID_PicInfoYes"));
        const int once = drawn;
        QVERIFY(once > 0);
        // Outside a command (a host's call, a window's own button) it is drawn when the events run.
        write("N2", "other");
        QCoreApplication::processEvents();
        QCOMPARE(drawn, once);
        QCOMPARE(d.m.rtTVDoc->toPlainText(), QStringLiteral("second"));
        // The pane's own change, written as it loses the focus, is not drawn again.
        d.m.rtTVDoc->setPlainText(QStringLiteral("typed here"));
        QVERIFY(d.m.model().mDocChanged);
        const int typed = drawn;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(d.m.rtTVDoc, &out);
        QVERIFY(!d.m.model().mDocChanged);
        QCOMPARE(RichText::plainText(d.f.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N3'").toString()), QStringLiteral("typed here"));
        QCoreApplication::processEvents();
        QCOMPARE(drawn, typed);
        // An editor window's save of the document shows in the pane; emptied, the pane is empty.
        d.open(InfoDoc, "N3", d.f.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N3'").toString());
        frmRTF *w = d.doc("N3");
        Docs::type(w, QStringLiteral(" and more"));
        Docs::leave(w);
        QCoreApplication::processEvents();
        QCOMPARE(d.m.rtTVDoc->toPlainText(), QStringLiteral("typed here and more"));
        w->rtfData->clear();
        Docs::leave(w);
        QCoreApplication::processEvents();
        QCOMPARE(d.m.rtTVDoc->toPlainText(), QString());
        QVERIFY(!d.m.model().mInfoYes && d.visible("ID_PicInfoNo"));
        d.m.mDocuments->subCloseAllInfoDocsAndNotes();
    }

    // A document or a note too large to show shows a line saying so, in the
    // pane and in its editor, which takes no typing: leaving and closing it
    // keep the stored text as it was.
    void tooLargeTextsOpenReadOnly_data() {
        QTest::addColumn<bool>("document");   // else a note
        QTest::newRow("document") << true;
        QTest::newRow("note") << false;
    }
    void tooLargeTextsOpenReadOnly() {
        QFETCH(bool, document);
        Docs d;
        const QString big = QStringLiteral("{\\rtf1 ") + QStringLiteral("p\\par ").repeated(20001) + QLatin1Char('}');
        const QString told = QStringLiteral("This text is too large to show here: it holds more than 20,000 paragraphs.");
        frmRTF *w = nullptr;
        if (document) {
            d.f.exec("INSERT INTO Documents (NID, INFODOC) VALUES ('N3', ?)", {big});
            d.m.mDocuments->loadDocument(QStringLiteral("N3"));
            QVERIFY(d.m.rtTVDoc->toPlainText().startsWith(told));
            d.m.mDocuments->subEditDocument(false);
            w = d.doc("N3");
        } else {
            d.m.model().store().mcNodeinfo.Item(QStringLiteral("N3")).Note = big;
            d.open(NodeNote, "N3", big);
            w = d.note("N3");
        }
        QVERIFY(w);
        QVERIFY(w->rtfData->isReadOnly());
        QVERIFY(w->rtfData->toPlainText().startsWith(told));
        QCOMPARE(w->rtfData->document()->blockCount(), 1);
        QTest::keyClicks(w->rtfData, QStringLiteral(" more"));
        Docs::leave(w);
        QVERIFY(!w->mDocChanged);
        d.m.mDocuments->subCloseAllInfoDocsAndNotes();
        if (document) QCOMPARE(d.f.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N3'").toString(), big);
        else QCOMPARE(d.m.model().mcNodeinfo.Item(QStringLiteral("N3")).Note, big);
    }
};

QV_TEST_MAIN(tst_DocWindowsWindow)
} // namespace tests_docwindowswindow
#include "tst_docwindowswindow.moc"
