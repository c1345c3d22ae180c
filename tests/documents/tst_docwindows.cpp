// The editor windows of documents and notes, over a model alone whose
// texts' widgets the test holds as a main window holds them: opening,
// raising and closing, placement, saving, the readers' locks, links, the
// caption's font, the commands that open the current element's note and the
// editors' keys. The document pane beside a main window's tree is in
// tst_docwindowswindow.cpp.
#include "ModelTree.h"
#include "NullHostsAreas.h"
#include "QvTest.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentKeys.h"
#include "documents/DocumentsHost.h"
#include "documents/frmRTF.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include "platform/db/Connection.h"
#include "platform/office/WordDoc.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QTextBlock>

namespace tests_docwindows {

using namespace Documents;

// Catches what the desktop would be asked to open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    LinkCatcher() {
        for (const char *s : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), this, "open");
    }
    ~LinkCatcher() override {
        for (const char *s : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &u) { opened << u; }
};

// A facilitator's model file on a model alone, with the widgets through
// which a main window shows its texts: the owner of the editor windows, the
// document pane, the box that hands texts to the editors and the toolbar of
// the note and information tools. Goal N1 with N2 and N3, alternatives A1 and A2.
struct Docs : ModelTree {
    QvTest::ModelFile f;
    QWidget window;
    RichTextEdit pane{&window}, backup{&window};
    RichTextEdit *const rtTVDoc = &pane;
    ToolbarControl bar{&window};
    QvTest::DocumentsParts parts{&window, &pane, &backup, &bar};
    std::unique_ptr<DocumentsHost> ownHost = QvTest::nullDocumentsHost(model, &parts);
    DocumentsHost &host = *ownHost;
    const std::unique_ptr<DocumentCommands> documents = std::make_unique<DocumentCommands>(model, std::move(ownHost));
    Docs() {
        tree.setObjectName(QStringLiteral("TV"));   // the model view's tree, as the window names it
        model.mAdoCn = f.connection();
        model.mAppFilename = f.path();
        model.mDbSource = 1;
        model.mFacilitator = true;
        model.mPID = 0;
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
        model.store().mcAltsActive.Add(QStringLiteral("A1"));
        model.store().mcAltsActive.Add(QStringLiteral("A2"));
    }
    // The pane's events end with the window, while the model is still here.
    ~Docs() { documents->deletePane(); }
    Tool tool(const char *key) {
        const QString k = QString::fromLatin1(key);
        if (!bar.ToolExists(k)) bar.AddTool(k, k, ToolKind::Button);
        return bar.Tools(k);
    }
    frmRTF *note(const QString &key) { return documents->mcOpenNotes.Exists(key) ? documents->mcOpenNotes.Item(key) : nullptr; }
    frmRTF *doc(const QString &key) { return documents->mcOpenInfoDocs.Exists(key) ? documents->mcOpenInfoDocs.Item(key) : nullptr; }
    void open(int kind, const QString &key, const QString &text = QString(), bool locked = false) {
        backup.setTextRTF(text);
        documents->OpenInfoOrNote(kind, key, &backup, QStringLiteral("caption"), locked);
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
    bool visible(const char *key) { return bar.Tools(QString::fromLatin1(key)).Visible(); }
};

// An editor window on N2's plain document, shown and active, for the keys.
frmRTF *shownPlainDocument(Docs &d) {
    d.host.setDocID(QStringLiteral("N2"));
    d.open(InfoDoc, "N2", QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Plain\\par}"));
    frmRTF *w = d.doc("N2");
    if (!w) return nullptr;
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

class tst_DocWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Asked for again at once a text closes; after another text it is raised.
    void openRaiseAndClose() {
        Docs d;
        d.open(NodeNote, "N2");
        QVERIFY(d.note("N2"));
        d.open(NodeNote, "N2");
        QVERIFY(!d.note("N2"));
        d.open(NodeNote, "N2");
        d.open(NodeNote, "N3");
        d.open(NodeNote, "N2");
        QVERIFY(d.note("N2") && d.note("N3"));
        // A document between two requests makes the second raise the note.
        d.open(InfoDoc, "N2");
        d.open(NodeNote, "N2");
        QVERIFY(d.note("N2") && d.doc("N2"));
        // Kinds of one alternative's note share one window.
        d.open(AltNoteFromGrid, "A1N1");
        d.open(NodeNote, "N3");
        d.open(AltNoteFromList, "A1N1");
        QVERIFY(d.note("A1N1"));
        QCOMPARE(d.note("A1N1")->mDocType, int(AltNoteFromGrid));
        QVERIFY(d.documents->subCloseAllInfoDocsAndNotes());
        QCOMPARE(d.documents->mcOpenNotes.Count() + d.documents->mcOpenInfoDocs.Count(), 0);
    }

    // New windows cascade; a text opened again returns to where it closed.
    void rememberedPositions() {
        Docs d;
        d.open(NodeNote, "N2");
        QCOMPARE(d.documents->mcDocScreenLocations.Item("3N2").E2, 2000);
        d.open(NodeNote, "N3");
        QCOMPARE(d.documents->mcDocScreenLocations.Item("3N3").E3, 2500);
        d.note("N3")->move(Twips::toPixelsX(4500), Twips::toPixelsY(3000));
        d.open(NodeNote, "N3");   // closes it, remembering where it stood
        QVERIFY(!d.note("N3"));
        QVERIFY(std::abs(d.documents->mcDocScreenLocations.Item("3N3").E2 - 4500) <= 15);
        d.open(AltNoteFromList, "A2N1", QString(), false);
        QVERIFY(d.documents->mcDocScreenLocations.Exists("4A2N1"));
        d.documents->subCloseAllInfoDocsAndNotes();
    }

    // A note's save puts the text into the participant's record; an emptied note stores the empty text.
    void noteSaves() {
        Docs d;
        d.open(NodeNote, "N2");
        frmRTF *w = d.note("N2");
        Docs::type(w, QStringLiteral("remember this"));
        QVERIFY(w->mDocChanged && d.model.mEditsNotInWorkingCopy);
        Docs::leave(w);
        QVERIFY(!w->mDocChanged);
        QVERIFY(d.model.mcNodeinfo.Item("N2").Changed);
        QCOMPARE(RichText::plainText(d.model.mcNodeinfo.Item("N2").Note), QStringLiteral("remember this"));
        QVERIFY(d.visible("ID_PicNoteYes"));
        w->rtfData->selectAll();
        w->rtfData->textCursor().removeSelectedText();
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        w->rtfData->mergeCurrentCharFormat(bold);
        Docs::leave(w);
        QCOMPARE(d.model.mcNodeinfo.Item("N2").Note, QString());
        QVERIFY(d.visible("ID_PicNoteNo"));
        d.documents->subCloseAllInfoDocsAndNotes();
    }

    // Missing records are made under the note's key from where it was opened.
    void saverCreatesRecordsByKey_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("alternative") << int(AltNoteFromList) << "A2N1" << QStringList{"A2", "N1"};
        QTest::newRow("cell") << int(CellNote) << "A1N3" << QStringList{"A1", "N3"};
        QTest::newRow("judgment") << int(JudgmentNote) << judgmentKey("N1", "N3", "N2") << QStringList{"N1", "N2", "N3"};
    }
    void saverCreatesRecordsByKey() {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QStringList, ids);
        Docs d;
        d.open(kind, key);
        frmRTF *w = d.note(key);
        w->setProperty("qvNoteIds", ids);
        Docs::type(w, QStringLiteral("n"));
        Docs::leave(w);
        if (kind == JudgmentNote) {
            const Judgment &j = d.model.mcJudgments.Item(key);
            QCOMPARE(QStringList({j.WRT, j.N1, j.N2}), ids);
            QCOMPARE(j.j, 0.0);
            QVERIFY(d.model.mJdgChanged);
        } else if (kind == CellNote) {
            const AltData &r = d.model.mcAltsData.Item(key);
            QCOMPARE(QStringList({r.AID, r.WRT}), ids);
            QVERIFY(d.model.mAltDataChanged);
        } else {
            const AltPrty &r = d.model.mcAltsPrty.Item(key);
            QCOMPARE(QStringList({r.AID, r.WRT}), ids);
        }
        QVERIFY(noteOf(d.model, kind, key) && !noteOf(d.model, kind, key)->isEmpty());
        d.documents->subCloseAllInfoDocsAndNotes();
    }

    // The facilitator's document goes to its row at once, with its links; a
    // participant's typing changes nothing.
    void documentsAndReaders() {
        Docs d;
        d.host.setDocID(QStringLiteral("N2"));
        d.open(InfoDoc, "N2");
        frmRTF *w = d.doc("N2");
        Docs::type(w, QStringLiteral("Costs are high"));
        QVERIFY(d.f.scalar("SELECT COUNT(*) FROM Documents WHERE NID = 'N2'").toInt() == 1);   // the first keystroke
        w->mcHyperlinks->Add(QStringLiteral("annual report"), QStringLiteral("https://example.org/report"));
        Docs::leave(w);
        QCOMPARE(RichText::plainText(d.f.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N2'").toString()),
                 QStringLiteral("Costs are highannual_report "));
        QCOMPARE(d.f.scalar("SELECT URL FROM Hyperlinks WHERE HID = '0N2'").toString(), QStringLiteral("https://example.org/report"));
        d.documents->subCloseAllInfoDocsAndNotes();

        d.model.mFacilitator = false;
        d.model.changes().setUnsavedByHand(false);
        d.open(InfoDoc, "N2", d.f.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N2'").toString(), true);
        w = d.doc("N2");
        QVERIFY(w->rtfData->isReadOnly());
        Docs::type(w, QStringLiteral(" more"));
        QVERIFY(!w->mDocChanged && !d.model.mEditsNotInWorkingCopy);
        Docs::leave(w);
        QCOMPARE(RichText::plainText(d.f.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N2'").toString()),
                 QStringLiteral("Costs are highannual_report "));
        d.documents->subCloseAllInfoDocsAndNotes();
    }

    // A failed save tells the user, keeps the text changed and keeps the window open at the user's close.
    void failedSaveKeepsTheWindow() {
        Docs d;
        d.host.setDocID(QStringLiteral("N3"));
        d.f.exec("INSERT INTO Documents (NID, INFODOC) VALUES ('N3', 'old')");
        d.model.mInfoYes = true;
        d.open(InfoDoc, "N3", QStringLiteral("old"));
        frmRTF *w = d.doc("N3");
        w->show();
        Docs::type(w, QStringLiteral(" new"));
        d.f.exec("CREATE TRIGGER fail BEFORE INSERT ON Documents BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The information document could not be saved:"));
        QVERIFY(!w->close());
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w->mDocChanged);
        QVERIFY(d.doc("N3"));
        QCOMPARE(d.f.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N3'").toString(), QStringLiteral("old"));
        d.f.exec("DROP TRIGGER fail");
        QVERIFY(w->close());
        QVERIFY(!d.doc("N3"));
        QCOMPARE(RichText::plainText(d.f.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N3'").toString()),
                 QStringLiteral("old new"));
    }

    // Links open through the link check only: web, mail and document files; nothing that runs.
    void linksOpenOnlyWhatIsSafe() {
        Docs d;
        LinkCatcher caught;
        QTemporaryDir dir;
        const QString docFile = dir.filePath("report.txt"), program = dir.filePath("run.sh");
        for (const QString &p : {docFile, program}) {
            QVERIFY(QvTest::writeFile(p, "x"));
        }
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        d.open(NodeNote, "N2");
        frmRTF *w = d.note("N2");
        {
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("https://example.org/annual  "), QStringLiteral("URL to link to:"));
            p->expectInput(QStringLiteral("annual report"), QStringLiteral("Text to insert as the hyperlink:"));
            w->mnuHyperlinkAdd_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w->rtfData->text(), QStringLiteral("annual_report "));
        const QTextCharFormat f = w->rtfData->document()->begin().begin().fragment().charFormat();
        QVERIFY(f.fontUnderline() && f.foreground().color() == QColor(0, 0, 255));
        // The text carries its address: a Word document made of the text links it.
        QVERIFY(f.isAnchor());
        QCOMPARE(f.anchorHref(), QStringLiteral("https://example.org/annual"));
        const auto linkedInWord = [&] {
            Office::WordDoc doc;
            doc.appendRichText(RichText::write(*w->rtfData->document()));
            QStringList links;
            for (const Office::Paragraph &para : doc.paragraphs)
                for (const Office::Run &r : para.runs)
                    if (!r.link.isEmpty()) links << r.text + QLatin1Char('>') + r.link;
            return links.join(QLatin1Char('|'));
        };
        QCOMPARE(linkedInWord(), QStringLiteral("annual_report>https://example.org/annual"));
        // A new address for the link is the text's too.
        {
            QTextCursor at = w->rtfData->textCursor();
            at.setPosition(3);
            w->rtfData->setTextCursor(at);
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("https://example.org/annual-2"), QStringLiteral("Change URL to link to:"));
            w->mnuHyperLinkEdit_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(linkedInWord(), QStringLiteral("annual_report>https://example.org/annual-2"));
        w->mcHyperlinks->Item(1).LinkURL = QStringLiteral("https://example.org/annual");
        for (const QString &url : {QUrl::fromLocalFile(docFile).toString(), QUrl::fromLocalFile(program).toString(),
                                   QStringLiteral("mailto:a@example.org"), QStringLiteral("javascript:alert(1)")})
            w->mcHyperlinks->AddObjectOnly(QStringLiteral("w") + QString::number(w->mcHyperlinks->Count()), url);
        QTextCursor c = w->rtfData->textCursor();
        c.setPosition(3);
        w->rtfData->setTextCursor(c);
        w->rtfData_Click();
        for (int i = 2; i <= w->mcHyperlinks->Count(); ++i) w->mcHyperlinks->Item(i).OpenLink();
        QCOMPARE(caught.opened.size(), 3);
        QCOMPARE(caught.opened.at(0), QUrl(QStringLiteral("https://example.org/annual")));
        QCOMPARE(caught.opened.at(1).toLocalFile(), docFile);
        QCOMPARE(caught.opened.at(2).scheme(), QStringLiteral("mailto"));
        // A typed address opens by a double click through the same check.
        caught.opened.clear();
        d.rtTVDoc->setPlainText(QStringLiteral("see HTTP://example.org/x now"));
        QTextCursor pc = d.rtTVDoc->textCursor();
        pc.setPosition(8);
        d.rtTVDoc->setTextCursor(pc);
        d.documents->CheckForURLandLaunch(d.rtTVDoc);
        QCOMPARE(caught.opened.size(), 1);
        // Delete answered Yes turns the link back into plain text.
        c.setPosition(3);
        w->rtfData->setTextCursor(c);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QStringLiteral("Delete URL https://example.org/annual"));
            w->mnuHyperlinkDelete_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w->rtfData->text(), QStringLiteral("annual report "));
        QCOMPARE(linkedInWord(), QString());
        QCOMPARE(w->mcHyperlinks->Count(), 4);
        QVERIFY(!w->rtfData->document()->begin().begin().fragment().charFormat().fontUnderline());
        d.documents->subCloseAllInfoDocsAndNotes();
    }

    // A text whose pair key is wider than the links' key column takes no links:
    // the key is never cut, the user is told, and nothing is asked.
    void linksRefusedForAKeyTooLong() {
        Docs d;
        d.open(NodeNote, "N2");
        frmRTF *w = d.note("N2");
        QVERIFY(w);
        const QString key = w->mDocIDinRTF;
        w->mDocIDinRTF = QStringLiteral("N2A12345678B1234567");   // as a judgment note's key of long identifiers
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("cannot hold hyperlinks"));
            w->mnuHyperlinkAdd_Click();
            w->rtfData->selectAll();
            p->expectMessage(Prompt::vbOK, QStringLiteral("cannot hold hyperlinks"));
            w->mnuHyperlinkConvert_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!w->mcHyperlinks || w->mcHyperlinks->Count() == 0);
        w->mDocIDinRTF = key;
        d.documents->subCloseAllInfoDocsAndNotes();
    }

    // Left clicks step the caption font up by 4 to 36, right clicks down by 4 to 8.
    void captionFontSteps_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QList<double>>("sizes");
        QTest::newRow("8 up") << 8.0 << true << QList<double>{12, 16, 20, 24, 28, 32, 36, 36};
        QTest::newRow("10 up") << 10.0 << true << QList<double>{14, 18, 22, 26, 30, 34, 38, 36};
        QTest::newRow("12 down") << 12.0 << false << QList<double>{8, 8};
        QTest::newRow("11 down") << 11.0 << false << QList<double>{7, 8};
    }
    void captionFontSteps() {
        QFETCH(double, from);
        QFETCH(bool, left);
        QFETCH(QList<double>, sizes);
        Docs d;
        d.open(NodeNote, "N2");
        frmRTF *w = d.note("N2");
        w->setCaptionFontSize(from);
        for (double s : sizes) {
            w->vsElCaption_MouseUp(left ? Qt::LeftButton : Qt::RightButton);
            QCOMPARE(w->captionFontSize(), s);
        }
        QCOMPARE(frmRTF::gNoteCaptionFontSize, sizes.last());
        frmRTF::gNoteCaptionFontSize = 0;
        d.documents->subCloseAllInfoDocsAndNotes();
    }

    // The editing commands open the note of what the user is on.
    void commandsOpenTheCurrentNote() {
        Docs d;
        d.tree.show();
        d.tree.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d.tree));
        d.select("N3");
        TreeViews::mtv(d.model)->setVisible(true);
        TreeViews::mtv(d.model)->setFocus();
        QApplication::processEvents();
        d.documents->subEditNote();
        QVERIFY(d.note("N3"));
        QCOMPARE(d.note("N3")->vsElCaption->text(), QStringLiteral("Quality for Facilitator"));
        d.documents->subCloseAllInfoDocsAndNotes();
        d.documents->qvcEditNoteForDatagridCell(QStringLiteral("A2"), QStringLiteral("N2"), 0, 0, 0, 0);
        QVERIFY(d.note("A2N2"));
        QCOMPARE(d.note("A2N2")->vsElCaption->text(), QStringLiteral("Beta / Cost for Facilitator"));
        d.documents->subCloseAllInfoDocsAndNotes();
    }

    // Edit > Undo answers Ctrl+Y, as its menu says, and the desktop's Ctrl+Z.
    void undoKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y);
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z);
    }
    void undoKeys() {
        QFETCH(int, key);
        Docs d;
        frmRTF *w = shownPlainDocument(d);
        QVERIFY(w);
        QAction *undo = nullptr;
        for (QAction *a : w->menuBar()->actions())
            if (a->menu() && a->text() == QLatin1String("&Edit"))
                for (QAction *e : a->menu()->actions())
                    if (e->text() == QLatin1String("&Undo")) undo = e;
        QVERIFY(undo);
        QVERIFY(undo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key(key))));
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));   // the one the menu shows
        w->rtfData->setFocus();
        QTextCursor c = w->rtfData->textCursor();
        c.movePosition(QTextCursor::End);
        w->rtfData->setTextCursor(c);
        QTest::keyClicks(w->rtfData, QStringLiteral(" typed"));
        QVERIFY(w->rtfData->toPlainText().contains(QStringLiteral("typed")));
        QTest::keyClick(w->rtfData, Qt::Key(key), Qt::ControlModifier);
        QVERIFY2(!w->rtfData->toPlainText().contains(QStringLiteral("typed")), qPrintable(w->rtfData->toPlainText()));
        QVERIFY(w->rtfData->toPlainText().contains(QStringLiteral("Plain")));
        w->mnuFileAbandon_Click();
    }

    // Ctrl+B, Ctrl+I and Ctrl+U without a selection set the format of what is
    // typed next and leave the text before the caret as it was; pressed again
    // they turn it off. What is stored keeps the runs apart.
    void formatKeysSetWhatIsTypedNext_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("bold") << int(Qt::Key_B);
        QTest::newRow("italic") << int(Qt::Key_I);
        QTest::newRow("underline") << int(Qt::Key_U);
    }
    void formatKeysSetWhatIsTypedNext() {
        QFETCH(int, key);
        Docs d;
        frmRTF *w = shownPlainDocument(d);
        QVERIFY(w);
        w->rtfData->setFocus();
        QTextCursor c = w->rtfData->textCursor();
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::EndOfBlock);   // after "Plain"
        w->rtfData->setTextCursor(c);
        QTest::keyClicks(w->rtfData, QStringLiteral(" before"));
        QTest::keyClick(w->rtfData, Qt::Key(key), Qt::ControlModifier);
        QTest::keyClicks(w->rtfData, QStringLiteral(" marked"));
        QTest::keyClick(w->rtfData, Qt::Key(key), Qt::ControlModifier);
        QTest::keyClicks(w->rtfData, QStringLiteral(" after"));
        auto formatOf = [&](const QString &word) {
            for (QTextBlock b = w->rtfData->document()->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().text().contains(word)) {
                        const QTextCharFormat f = it.fragment().charFormat();
                        return key == Qt::Key_B ? f.fontWeight() >= QFont::DemiBold
                               : key == Qt::Key_I ? f.fontItalic()
                                                  : f.fontUnderline();
                    }
            return false;
        };
        QCOMPARE(w->rtfData->text().trimmed(), QStringLiteral("Plain before marked after"));
        QVERIFY(!formatOf(QStringLiteral("Plain")));
        QVERIFY(!formatOf(QStringLiteral("before")));
        QVERIFY(formatOf(QStringLiteral("marked")));
        QVERIFY(!formatOf(QStringLiteral("after")));
        // Stored and read back, the runs are as typed.
        Docs::leave(w);
        const QString stored = d.f.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N2'").toString();
        const QString control = key == Qt::Key_B ? QStringLiteral("\\b") : key == Qt::Key_I ? QStringLiteral("\\i")
                                                                                               : QStringLiteral("\\ul");
        const QRegularExpression run(QRegularExpression::escape(control) + QStringLiteral("[^a-z0-9][^}]*marked"));
        QVERIFY2(run.match(stored).hasMatch(), qPrintable(stored));
        d.documents->subCloseAllInfoDocsAndNotes();
    }
};

QV_TEST_MAIN(tst_DocWindows)
} // namespace tests_docwindows
#include "tst_docwindows.moc"
