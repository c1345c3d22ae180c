// The participants' notes report on a model alone (no window) over a
// model file made from the schema, run from the reports dialog's button: the
// document read back by our reader and by python-docx (headings, item and
// participant lines, spacing, the notes' text and formats in order) with
// inactive participants, the combined participant, orphan rows of every kind
// and sections without entries; the same model on a database server; the
// save dialog's request; and the ways it writes nothing: a cancelled dialog,
// no notes, a data source without note queries, the open model chosen as
// target, a declined replacement and a full disk, each leaving the target as
// it was.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "ModelTree.h"
#include "NullHostsOutput.h"
#include "PgTest.h"
#include "XlsxRead.h"

#include "model/SQLServer.h"
#include "output/report/frmReports.h"
#include "output/word/ParticipantsNotes.h"
#include "platform/db/Connection.h"
#include "platform/office/WordDoc.h"
#include "platform/office/Workbook.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace tests_participantsnotes {

namespace {

int serial() {
    static int n = 0;
    return ++n;
}

const QString kBob = QvTest::arialNote(QStringLiteral("Bob: \\b cheap\\b0  matters"));
const QString kAnn = QvTest::arialNote(QStringLiteral("Ann: first line\\par \\i second\\i0  line"));
const QString kJudged = QvTest::arialNote(QStringLiteral("Cost beats quality"));
const QString kCombined = QvTest::arialNote(QStringLiteral("The group's view"));
const QString kBobAlts = QvTest::arialNote(QStringLiteral("Beta looks \\i better\\i0"));
const QString kBobAlpha = QvTest::arialNote(QStringLiteral("Bob on Alpha"));
const char *kAnnData = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\qc\\f0\\fs20 Ann's \\b data\\b0  note\\par}";

// A model from the schema in a tree of its own: Goal, Cost and Quality with Looks
// below it, the alternatives Alpha and Beta, and the participants Combined (1),
// Ann (2) and Bob (3), who take part, and Cleo (4) and Dee (5), who do not.
// PID 9 writes notes but has no row in People. Reports go to a folder of their
// own and the opener only records what it is handed.
struct Report : ModelTree {
    QvTest::ModelFile file;
    QString folder;
    QStringList opened;

    explicit Report(bool withNotes = true) {
        folder = QvTest::tempPath(QStringLiteral("notes%1").arg(serial()));
        QDir().mkpath(folder);
        context->mAdoCn = file.connection();
        context->mDbSource = 1;
        context->mAppFilename = file.path();
        context->mFacilitator = true;
        context->mPeopleActive = QStringLiteral("Select * from People where Participating <> 0 order by PID");
        node(QString(), "N1", "Goal", 1);
        node("N1", "N2", "Cost", 0.6);
        node("N1", "N3", "Quality", 0.4);
        node("N3", "N4", "Looks", 1);
        tn("N2").setText(QStringLiteral("Cost (L: .600) (G: .600)"));
        tn("N3").setText(QStringLiteral("Quality (L: .400)"));
        tn("N4").setText(QStringLiteral("Looks (L: 1.000) (G: .400)"));
        alt("A1", "Alpha");
        alt("A2", "Beta");
        file.execRows("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, ?, ?)",
                      {{1, "Combined", -1, 0}, {2, "Ann", 0, -1}, {3, "Bob", 0, -1}, {4, "Cleo", 0, 0}, {5, "Dee", 0, 0}});
        Office::setOpener([this](const QString &path) {
            opened << path;
            return true;
        });
        if (!withNotes) return;
        // Bob's note on Cost is stored before Ann's: the set gives them in that order.
        file.execRows("INSERT INTO NodeInfo (PID, NID, Note, Lpriority) VALUES (?, ?, ?, 0)",
                      {{3, "N2", kBob}, {2, "N2", kAnn}, {4, "N3", "Cleo is not taking part"},
                       {9, "N3", "nobody's"}, {2, "N77", "on no node"}, {2, "N4", "Plain words"}, {3, "N3", ""},
                       {3, "n4", "A key in other letters"}});
        file.execRows("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, ?, ?, ?, 1, ?)",
                      {{2, "N1", "N2", "N3", kJudged},
                       {2, "N1", "N2", "N99", "N2 is no node"},
                       {3, "N77", "N2", "N3", "WRT is no node"},
                       {1, "N2", "A1", "A2", kCombined},
                       {4, "N2", "A2", "A1", "Cleo is not taking part"},
                       {2, "N2", "A1", "A9", "A9 is no alternative"},
                       {2, "N88", "A2", "A1", "N88 is no node definition"},
                       {9, "N4", "A2", "A1", "nobody's"},
                       {3, "N4", "A2", "A1", kBobAlts}});
        file.execRows("INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority) VALUES (?, ?, ?, ?, 0)",
                      {{3, "A1", "N2", kBobAlpha}, {4, "A2", "N2", "Cleo is not taking part"}});
        file.execRows("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (?, ?, ?, '1', ?)",
                      {{2, "A2", "N4", kAnnData}, {2, "A1", "N99", "N99 has no tree node"}, {9, "A1", "N4", "nobody's"}});
    }
    ~Report() { Office::setOpener(nullptr); }

    // The report as the reports dialog's button starts it.
    void pressButton() {
        QPointer<frmReports> d = QvTest::reportsDialog(*context);
        d->cmdViewNotes->click();
        if (d) d->Form_Unload();
        delete d.data();
    }
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
};

// Each paragraph as "text|alignment|before|after|indent|runs", the distances
// in points and "-" for what the paragraph leaves to its style; runs as
// "b"/"i" marks and their text, joined by "/".
QString points(int twips) { return twips < 0 ? QStringLiteral("-") : QString::number(twips / 20.0); }

QStringList shape(const Office::WordDoc &d) {
    QStringList out;
    for (const Office::Paragraph &p : d.paragraphs) {
        QStringList runs;
        for (const Office::Run &r : p.runs)
            runs << QStringLiteral("%1%2:%3").arg(r.format.bold ? "b" : "", r.format.italic ? "i" : "", r.text);
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(p.text().chopped(1), p.alignment < 0 ? QStringLiteral("-") : QString::number(p.alignment),
                        points(p.spaceBefore), points(p.spaceAfter), points(p.leftIndent), runs.join('/'));
    }
    return out;
}

QStringList pythonShape(const QString &path) {
    const QString script = QStringLiteral(
        "import sys, docx\n"
        "def pt(v):\n"
        "    return '-' if v is None else ('%g' % v.pt)\n"
        "for p in docx.Document(sys.argv[1]).paragraphs:\n"
        "    f = p.paragraph_format\n"
        "    a = '-' if p.alignment is None else str(int(p.alignment))\n"
        "    runs = '/'.join(('b' if r.bold else '') + ('i' if r.italic else '') + ':' + r.text for r in p.runs)\n"
        "    print('|'.join([p.text, a, pt(f.space_before), pt(f.space_after), pt(f.left_indent), runs]))\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    p.waitForFinished(60000);
    if (p.exitCode() != 0) qWarning() << p.readAllStandardError();
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QStringList texts(const Office::WordDoc &d) {
    QStringList out;
    for (const Office::Paragraph &p : d.paragraphs) out << p.text().chopped(1);
    return out;
}

// The lines of one entry up to its note's last paragraph.
QStringList entry(const QString &item, const QString &who, const QStringList &note) {
    return QStringList{item, "Participant:  " + who, " "} + note;
}

QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_ParticipantsNotes : public QObject {
    Q_OBJECT
private slots:
    // The whole document: sections and walks in order, inactive participants,
    // orphans and unknown keys left out, "Combined" on judgments between
    // alternatives, stripped captions but for the data line's; the same
    // paragraphs, spacing and note formats in both readers.
    void document() {
        Report r;
        const QStringList before = QvTest::everyRow(r.file.cn());
        const QString chosen = r.folder + "/Notes";
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text"));
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, chosen);
        r.pressButton();
        QV_VERIFY_PROMPTS(p);
        // The save dialog as asked.
        const Prompt::Request &rq = p->asked().first();
        QCOMPARE(rq.title, QString("Save model as"));
        QCOMPARE(rq.filter, QString("All Files (*);;Quorvane (*.docx)"));
        QCOMPARE(rq.selectedFilter, QString("Quorvane (*.docx)"));
        QCOMPARE(rq.defaultText, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Notes");
        // Written with its suffix and handed to the opener.
        const QString path = chosen + ".docx";
        QCOMPARE(r.opened, QStringList{path});
        QCOMPARE(r.files(), QStringList{"Notes.docx"});

        Office::WordDoc d;
        QString why;
        QVERIFY2(Office::WordDoc::read(path, d, &why), qPrintable(why));
        QStringList expected{"Notes for Objectives"};
        expected << entry("Objective:  Cost", "Bob", {"Bob: cheap matters"}) << ""
                 << entry("Objective:  Cost", "Ann", {"Ann: first line", "second line"}) << ""
                 << entry("Objective:  Looks", "Ann", {"Plain words"}) << ""
                 << entry("Objective:  Looks", "Bob", {"A key in other letters"}) << "Notes for Judgments"
                 << entry("Judgment:  Cost / Quality wrt to Goal", "Ann", {"Cost beats quality"}) << ""
                 << entry("Alpha / Beta wrt to Cost", "Combined", {"The group's view"}) << ""
                 << entry("Beta / Alpha wrt to Looks", "Bob", {"Beta looks better"}) << "Notes for Alternatives"
                 << entry("Alternative:  Alpha", "Bob", {"Bob on Alpha"}) << "Notes for Alternatives/Covering Objectives Data"
                 << entry("Data:  Beta / Looks (L: 1.000) (G: .400)", "Ann", {"Ann's data note"}) << "";
        QCOMPARE(texts(d), expected);

        // Spacing and formats: headings, the lines of an entry, the note and
        // the paragraph that ends it.
        const QStringList s = shape(d);
        QCOMPARE(s[0], QString("Notes for Objectives|1|-|20|-|:Notes for Objectives"));
        QCOMPARE(s[1], QString("Objective:  Cost|0|-|20|0|:Objective:  Cost"));
        QCOMPARE(s[2], QString("Participant:  Bob|-|-|20|-|:Participant:  Bob"));
        QCOMPARE(s[3], QString(" |-|-|0|-|: "));
        QCOMPARE(s[4], QString("Bob: cheap matters|-|-|-|-|:Bob: /b:cheap/: matters"));
        QCOMPARE(s[5], QString("|-|-|12|-|"));
        QCOMPARE(s[10], QString("second line|-|-|-|-|i:second/: line"));
        const int judgments = expected.indexOf("Notes for Judgments");
        QCOMPARE(s[judgments], QString("Notes for Judgments|1|20|20|-|:Notes for Judgments"));
        QCOMPARE(s[expected.indexOf("Ann's data note")], QString("Ann's data note|1|-|-|-|:Ann's /b:data/: note"));
        QCOMPARE(s.last(), QString("|-|-|12|-|"));

        // An independent reader sees the same, and the package is sound.
        QCOMPARE(pythonShape(path), s);
        QvTest::XlsxFile x;
        QVERIFY(x.open(path));
        QCOMPARE(x.structureProblems(), QStringList());
        // The model is only read, and the clipboard is the user's still.
        QCOMPARE(QvTest::everyRow(r.file.cn()), before);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("the user's own text"));
    }

    // Sections whose set has rows but whose notes are all of inactive
    // participants: each heading a paragraph of its own; the combined
    // participant's note on a judgment between alternatives still shows.
    void sectionsWithoutEntries() {
        Report r;
        r.context->mPeopleActive = QStringLiteral("Select * from People where PID = 5 order by PID");
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, r.folder + "/Only Dee.docx");
        r.pressButton();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(r.opened.size(), 1);
        Office::WordDoc d;
        QVERIFY(Office::WordDoc::read(r.opened.first(), d));
        QStringList expected{"Notes for Objectives", "Notes for Judgments"};
        expected << entry("Alpha / Beta wrt to Cost", "Combined", {"The group's view"}) << "Notes for Alternatives"
                 << "Notes for Alternatives/Covering Objectives Data";
        QCOMPARE(texts(d), expected);
        const QStringList s = shape(d);
        QCOMPARE(s[1], QString("Notes for Judgments|1|20|20|-|:Notes for Judgments"));
        QCOMPARE(s.last(), QString("Notes for Alternatives/Covering Objectives Data|1|20|20|-|:Notes for Alternatives/Covering Objectives Data"));
        QCOMPARE(pythonShape(r.opened.first()), s);
        // A document no program takes is still written, and the user told where.
        Office::setOpener([](const QString &) { return false; });
        QvTest::Prompts unopened;
        unopened->expectFile(Prompt::Kind::SaveFile, r.folder + "/Unopened.docx");
        unopened->expectMessage(Prompt::vbOK, "No program could open the document");
        r.pressButton();
        QV_VERIFY_PROMPTS(unopened);
        QVERIFY(QFileInfo::exists(r.folder + "/Unopened.docx"));
    }

    // Far more paragraphs than a 16-bit count holds: every entry is laid out.
    void noParagraphLimit() {
        ParticipantsNotes::Sections s;
        for (int i = 0; i < 6600; ++i) s.objectives.push_back({"Objective:  Cost", "Ann", QStringLiteral("note %1").arg(i)});
        const Office::WordDoc d = ParticipantsNotes::layout(s);
        QCOMPARE(d.count(), 1 + 6600 * 5);
        QVERIFY(d.count() > 32767);
        QCOMPARE(d.paragraph(d.count() - 1).text(), QString("note 6599\r"));
        QCOMPARE(d.paragraph(d.count() - 3).text(), QString("Participant:  Ann\r"));
    }

    // The same model on a database server, read with the server's note
    // queries, gives the same document.
    void serverModel() {
        QV_PG_SERVER(pg);
        Report r;
        // The server may give one key's rows in another order: one note per objective.
        r.file.exec("DELETE FROM NodeInfo WHERE PID = 3 AND NID = 'N2'");
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, r.folder + "/File.docx");
        p->expectFile(Prompt::Kind::SaveFile, r.folder + "/Server.docx");
        r.pressButton();
        const QString name = QStringLiteral("NotesReport");
        QCOMPARE(QvTest::createServerDatabase(pg, name), QString());
        QCOMPARE(SQLServer::fcnCopyAccessModelToSQL(r.file.path(), pg->server(), name, false, pg->user(), pg->password()), QString());
        r.context->mAdoCn = QvTest::openServerDatabase(pg, name);
        r.context->mDbSource = 3;
        r.context->mAppFilename.clear();
        r.pressButton();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(r.opened, (QStringList{r.folder + "/File.docx", r.folder + "/Server.docx"}));
        Office::WordDoc file, server;
        QVERIFY(Office::WordDoc::read(r.opened[0], file));
        QVERIFY(Office::WordDoc::read(r.opened[1], server));
        QCOMPARE(shape(server), shape(file));
        QVERIFY(texts(server).contains("Alpha / Beta wrt to Cost"));
    }

    // The ways the report ends without writing: the file chosen stays as it
    // was (or absent), nothing is opened, and only the prompts listed come.
    void nothingWritten_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<int>("dbSource");
        QTest::addColumn<QString>("chosen");    // "" cancels; "model" the open model's file
        QTest::addColumn<bool>("existing");     // a file is there already (chosen + ".docx" for a name without suffix)
        QTest::addColumn<QStringList>("messages");   // every message after the dialog, in order
        QTest::addColumn<int>("answer");        // the button that answers the first of them
        // A data source without note queries would fail at the first set: a
        // cancelled dialog opens none and says nothing.
        QTest::newRow("cancelled") << true << 7 << "" << false << QStringList() << 0;
        QTest::newRow("no notes") << false << 1 << "Notes.docx" << false << QStringList{"No notes"} << int(Prompt::vbOK);
        QTest::newRow("no notes, existing file kept") << false << 1 << "Notes.docx" << true << QStringList{"No notes"}
                                                      << int(Prompt::vbOK);
        QTest::newRow("data source without queries") << true << 7 << "Notes.docx" << true
                                                     << QStringList{"Error occured in subOpenParticipantsNoteswithWord"}
                                                     << int(Prompt::vbOK);
        QTest::newRow("suffix added, replacement declined") << true << 1 << "Notes" << true
                                                            << QStringList{"already exists.\nDo you want to replace it?"}
                                                            << int(Prompt::vbNo);
        QTest::newRow("the open model") << true << 1 << "model" << true
                                        << QStringList{"cannot be saved over the open model"} << int(Prompt::vbOK);
    }
    void nothingWritten() {
        QFETCH(bool, notes);
        QFETCH(int, dbSource);
        QFETCH(QString, chosen);
        QFETCH(bool, existing);
        QFETCH(QStringList, messages);
        QFETCH(int, answer);
        Report r(notes);
        r.context->mDbSource = dbSource;
        QString path = chosen.isEmpty() ? QString() : chosen == "model" ? r.file.path() : r.folder + '/' + chosen;
        const QString target = !path.isEmpty() && QFileInfo(path).suffix().isEmpty() ? path + ".docx" : path;
        if (existing && chosen != "model") {
            QVERIFY(QvTest::writeFile(target, "the user's own file"));
        }
        const QByteArray before = target.isEmpty() ? QByteArray() : bytesOf(target);
        const QStringList filesBefore = r.files();
        const QStringList rowsBefore = QvTest::everyRow(r.file.cn());
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, path);
        for (int i = 0; i < messages.size(); ++i) p->expectMessage(i == 0 ? answer : Prompt::vbOK, messages[i]);
        r.pressButton();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(r.opened.isEmpty());
        QCOMPARE(r.files(), filesBefore);
        if (!target.isEmpty()) QCOMPARE(bytesOf(target), before);
        QCOMPARE(QvTest::everyRow(r.file.cn()), rowsBefore);
    }

    // A disk that refuses the document: the message for a full disk, the
    // file that was there unchanged, and no partial file beside it.
    // The disk may refuse any more data, a new file, or the document's end.
    void fullDiskKeepsTheTarget_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("no room") << "no room";
        QTest::newRow("no room for a new file") << "no entries";
        QTest::newRow("room for the document's start") << "some room";
    }
    void fullDiskKeepsTheTarget() {
        QFETCH(QString, how);
        Report r;
        const QString dir = QvTest::tempPath(QStringLiteral("fulldisk-") + QString(QTest::currentDataTag()).replace(' ', '-'));
        QvTest::SmallDisk disk(dir, how == "no entries" ? QStringLiteral("size=1m,nr_inodes=16") : QStringLiteral("size=64k"));
        if (!disk.mounted()) QSKIP("no tmpfs can be mounted here");
        const QString target = dir + "/Notes.docx";
        QVERIFY(QvTest::writeFile(target, "the user's own file"));
        if (how == "no entries") {
            disk.fillFiles();
        } else {
            disk.fill();
            // Room for part of a document that a long note makes large.
            if (how == "some room") {
                QString noise;
                for (int i = 0; i < 40000; ++i) noise += QChar(u'a' + QRandomGenerator::global()->bounded(26));
                r.file.exec("INSERT INTO NodeInfo (PID, NID, Note, Lpriority) VALUES (2, 'N3', ?, 0)", {noise});
                QVERIFY(QFile::resize(dir + "/filler", QFileInfo(dir + "/filler").size() - 8192));
            }
        }
        const QStringList entriesBefore = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        const QByteArray modelBefore = bytesOf(r.file.path());
        const QStringList rowsBefore = QvTest::everyRow(r.file.cn());
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, target);
        p->expectMessage(Prompt::vbOK, "There is not enough space on the disk. ");
        r.pressButton();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().last().text, QString("There is not enough space on the disk. "));
        QCOMPARE(bytesOf(target), QByteArray("the user's own file"));
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), entriesBefore);
        QVERIFY(r.opened.isEmpty());
        QCOMPARE(bytesOf(r.file.path()), modelBefore);
        QCOMPARE(QvTest::everyRow(r.file.cn()), rowsBefore);
        // With room again the same report replaces the file.
        disk.makeRoom();
        QvTest::Prompts again;
        again->expectFile(Prompt::Kind::SaveFile, target);
        r.pressButton();
        QV_VERIFY_PROMPTS(again);
        QCOMPARE(r.opened, QStringList{target});
        Office::WordDoc d;
        QVERIFY(Office::WordDoc::read(target, d));
        QCOMPARE(d.paragraph(1).text(), QString("Notes for Objectives\r"));
    }
};

QV_TEST_MAIN(tst_ParticipantsNotes)

} // namespace tests_participantsnotes
#include "tst_participantsnotes.moc"
