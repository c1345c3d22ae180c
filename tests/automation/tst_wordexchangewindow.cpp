// The Word exchange document: the hierarchy and the alternatives written as
// styled paragraphs, read back by our reader (styles, body order, header,
// footer, lead-ins with hidden text) and by python-docx; an unchanged file
// read back changes nothing, a copy edited by python-docx applies exactly
// its edits, a failure at the transaction leaves file and memory as they
// were, and the reader's refusals on small documents.
#include "ProgressClock.h"
#include "QvTest.h"
#include "WordDocReads.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "ModelFixture.h"
#include "XlsxRead.h"

#include "automation/Application.h"
#include "automation/Session.h"
#include "common/Registry.h"
#include "shell/WindowParts.h"
#include "automation/WordExchange.h"
#include "platform/db/Connection.h"
#include "platform/office/Workbook.h"
#include "platform/office/WordDoc.h"
#include "platform/office/WordDocXml.h"
#include "platform/office/Zip.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/QvError.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <array>
#include <functional>
#include <zip.h>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"

namespace tests_wordexchangewindow {

namespace {


int serial() {
    static int n = 0;
    return ++n;
}

QString pngHex() { return QvTest::pngHex(Qt::darkGreen); }

// Rich texts of the fixture: formats, a centred paragraph, a tab, a line
// break, a colour and a picture.
QString nodeDocument() {
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;}"
                          "\\pard\\qc\\f0\\fs24\\b Centre bold\\b0\\par"
                          "\\pard\\f1\\fs20 plain \\i italic\\i0\\tab after tab\\line next \\ul line\\ulnone  \\cf1 red\\cf0\\par"
                          "\\pard\\f0\\fs20 With a picture {\\pict\\pngblip\\picw4\\pich3\\picwgoal60\\pichgoal45 ") +
           pngHex() + QStringLiteral("}\\par}");
}
const QString kDanaNode = QvTest::arialNote(QStringLiteral("Dana: location is \\b key\\b0"));
const QString kSamNode = QvTest::arialNote(QStringLiteral("Sam: close to clients"));
const QString kOwnNode = QvTest::arialNote(QStringLiteral("My own \\i note\\i0"));
const char *kAltDoc = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 Tower with \\b views\\b0\\par Second line\\par}";
const QString kDanaAlt = QvTest::arialNote(QStringLiteral("Dana likes the tower"));
const QString kOwnAlt = QvTest::arialNote(QStringLiteral("Mine on the tower"));

// The sample model with documents and notes added: N2 and A1 carry a
// document, Dana (2) and Sam (3) stored notes, the facilitator (0) notes
// that the open model holds.
QString fixtureModel() {
    static const QString master = [] {
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("master/Sample.ahp")));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wordfixture"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            auto exec = [&](const QString &sql, const QVariantList &values) {
                q.prepare(sql);
                for (const QVariant &v : values) q.addBindValue(v);
                if (!q.exec()) qWarning() << q.lastError().text();
            };
            exec(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES (?, ?, ?)"), {"N2", nodeDocument(), 260101.1});
            exec(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES (?, ?, ?)"), {"A1", kAltDoc, 260101.1});
            exec(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE PID = ? AND NID = ?"), {kDanaNode, 2, "N2"});
            exec(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE PID = ? AND NID = ?"), {kSamNode, 3, "N2"});
            exec(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE PID = ? AND NID = ?"), {kOwnNode, 0, "N2"});
            for (int pid : {0, 2}) exec(QStringLiteral("INSERT OR IGNORE INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (?, 'A1', 'N1', '', 0, 0)"), {pid});
            exec(QStringLiteral("UPDATE AltsPrty SET Note = ? WHERE PID = 2 AND AID = 'A1' AND WRT = 'N1'"), {kDanaAlt});
            exec(QStringLiteral("UPDATE AltsPrty SET Note = ? WHERE PID = 0 AND AID = 'A1' AND WRT = 'N1'"), {kOwnAlt});
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("wordfixture"));
        return path;
    }();
    return QvTest::freshCopy(master, QStringLiteral("Sample.ahp"));
}

// One session with the fixture open as the facilitator; exports go to a
// folder of its own and are caught instead of opened.
struct Opened {
    Application app;
    SessionPtr s;
    QString exports;
    QStringList opened;
    Opened() {
        exports = QvTest::tempPath(QStringLiteral("exports%1").arg(serial()));
        QDir().mkpath(exports);
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
        Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserName"), QStringLiteral("Tess Tester"));
        Office::setOpener([this](const QString &path) {
            opened << path;
            return true;
        });
        s = QvTest::openAsFacilitator(app, fixtureModel());
    }
    ~Opened() {
        Office::setOpener(nullptr);
        if (s && s->FormMain()) {
            // A reading that renamed something leaves the model changed: it is not saved.
            const auto before = Prompt::responder();
            auto close = std::make_shared<Prompt::ScriptedResponder>();
            close->expectMessage(Prompt::vbNo, QStringLiteral("Save changes"));
            close->expectMessage(Prompt::vbYes, QStringLiteral("quit without saving"));
            Prompt::setResponder(close);
            s->setNotSavedFlag(false);
            app.EndSession(s);
            Prompt::setResponder(before);
        }
    }
    frmMain &window() const { return *s->FormMain(); }
    ModelContext &m() const { return *modelOf(s->FormMain()); }
    db::Connection &cn() const { return *m().mAdoCn; }

    QString plex(bool all = true, bool numbered = false, const QV2WordSpecs *specs = nullptr) {
        QV2WordSpecs borders;
        borders.Borders = true;
        s->ModelPlexToWord(nullptr, specs ? specs : &borders, all, all, all, all, numbered);
        return opened.isEmpty() ? QString() : opened.last();
    }
    QString alternatives(bool all = true) {
        s->AlternativesToWord(nullptr, all, all, all, all, false);
        return opened.isEmpty() ? QString() : opened.last();
    }

    // Names, stored texts with their stamps, stored and in-memory notes, and
    // the unsaved flag: everything a reading may change.
    QStringList state() const {
        QStringList out;
        for (const NodeDefs &d : m().mcNodeDefs) out << d.NID + '=' + d.NodeName;
        for (const AltGlobal &a : m().mcAltsGlobal) out << a.AID + '=' + a.AltName;
        QStringList names;
        auto rows = [&](const QString &sql) {
            cn().forEachRow(sql, {}, names, [&](QVariant *v) {
                QStringList row;
                for (int i = 0; i < names.size(); ++i) row << v[i].toString();
                out << row.join('|');
            });
        };
        rows(QStringLiteral("SELECT NID, INFODOC, MODIFIED FROM Documents ORDER BY NID"));
        rows(QStringLiteral("SELECT PID, NID, Note FROM NodeInfo ORDER BY PID, NID"));
        rows(QStringLiteral("SELECT PID, AID, Note FROM AltsPrty WHERE WRT = 'N1' ORDER BY PID, AID"));
        for (const ::NodeInfo &n : m().mcNodeinfo) out << "memory " + n.NID + '|' + n.Note;
        for (const AltPrty &a : m().mcAltsPrty) out << "memory " + a.AID + a.WRT + '|' + a.Note;
        out << QStringLiteral("not saved %1").arg(m().mEditsNotInWorkingCopy);
        return out;
    }
    QString storedNodeNote(int pid, const QString &nid) const {
        return cn().Scalar(QStringLiteral("SELECT Note FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, nid}).toString();
    }
    QString document(const QString &id) const {
        return cn().Scalar(QStringLiteral("SELECT INFODOC FROM Documents WHERE NID = ?"), {id}).toString();
    }
};

using namespace WordDocReads;

QStringList styleNames(const Office::WordDoc &d) {
    QStringList out;
    for (const Office::Paragraph &p : d.paragraphs) out << p.style;
    return out;
}

// The text and formats of a rich text, fragment by fragment.
QStringList looks(const QString &rtf) {
    QTextDocument d;
    RichText::read(d, rtf);
    QStringList out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        out << QStringLiteral("block %1").arg(int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            out << QStringLiteral("%1 b%2 i%3 u%4 %5 %6 %7")
                       .arg(it.fragment().text())
                       .arg(f.fontWeight() > QFont::Medium)
                       .arg(f.fontItalic())
                       .arg(f.fontUnderline())
                       .arg(f.fontPointSize())
                       .arg(f.foreground().color().name())
                       .arg(f.isImageFormat() ? f.toImageFormat().property(RichText::PictureBytesProperty).toByteArray().size() : 0);
        }
    }
    while (!out.isEmpty() && out.last().startsWith("block")) out.removeLast();
    return out;
}

// The attributes of one element inside a style of styles.xml ("pBdr/bottom").
QString styleAttribute(const QString &docx, const QString &styleId, const QString &element, const QString &attribute) {
    const QByteArray xml = QvTest::unzip(docx).value(QStringLiteral("word/styles.xml"));
    QXmlStreamReader x(xml);
    bool in = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("style"))
            in = x.attributes().value(QStringLiteral("w:styleId")) == styleId;
        else if (in && x.isStartElement() && x.name() == element)
            return x.attributes().value(QStringLiteral("w:") + attribute).toString();
    }
    return QStringLiteral("-");
}

QString writeDoc(const QString &name, const Office::WordDoc &d) {
    const QString path = QvTest::tempPath(QStringLiteral("small%1/%2").arg(serial()).arg(name));
    QDir().mkpath(QFileInfo(path).path());
    QString why;
    if (!d.write(path, &why)) qWarning() << why;
    return path;
}

// A small document of paragraphs given as "style|text".
Office::WordDoc small(const QStringList &paragraphs) {
    Office::WordDoc d;
    for (const char *n : {"QVhidden", "QVInfoDoc", "QVNote", "QVL2"}) d.addStyle(QString::fromLatin1(n));
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) d.appendParagraphMark();
        const QString style = paragraphs[i].section('|', 0, 0), text = paragraphs[i].section('|', 1);
        if (text.startsWith("PID")) {   // a lead-in: the participant part hidden
            Office::RunFormat h;
            h.hidden = true;
            d.appendText(text.section(' ', 0, 0), h);
            d.appendText(' ' + text.section(' ', 1));
        } else {
            d.appendText(text);
        }
        d.setStyle(d.count(), style);
    }
    return d;
}

using QvTest::fileHash;

using QvTest::sortedDump;

// The export with its one picture (in N2's document) made `kb` KB large
// (a png with zeros after its end) and shown `times` times, and a text of
// `textKb` KB added to the body.
QString swollenExport(const QString &plex, int kb, int times, int textKb) {
    Office::ZipParts zp;
    const QMap<QString, QByteArray> parts = QvTest::unzip(plex);
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        QByteArray data = it.value();
        if (it.key().startsWith(QLatin1String("word/media/"))) data.append(QByteArray(kb * 1024 - data.size(), '\0'));
        if (it.key() == QLatin1String("word/document.xml")) {
            static const QRegularExpression run(QStringLiteral("<w:r>(?:(?!</w:r>).)*?<w:drawing>.*?</w:r>"),
                                                QRegularExpression::DotMatchesEverythingOption);
            QString xml = QString::fromUtf8(data);
            const QRegularExpressionMatch m = run.match(xml);
            if (m.hasMatch()) xml.replace(m.capturedStart(), m.capturedLength(), m.captured().repeated(times));
            if (textKb > 0)
                xml.replace(QStringLiteral("</w:body>"),
                            QStringLiteral("<w:p><w:r><w:t>%1</w:t></w:r></w:p></w:body>").arg(QString(textKb * 1024, QLatin1Char('a'))));
            data = xml.toUtf8();
        }
        zp.append({it.key(), data});
    }
    QByteArray bytes;
    Office::zipParts(zp, bytes);
    const QString path = QFileInfo(plex).path() + QStringLiteral("/swollen.docx");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// The export with its document part edited: the hostile files of the
// count limits are built from it.
QString editedExport(const QString &plex, const QString &name, const std::function<QString(QString)> &edit,
                     const QString &part = QStringLiteral("word/document.xml")) {
    Office::ZipParts zp;
    const QMap<QString, QByteArray> parts = QvTest::unzip(plex);
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        zp.append({it.key(), it.key() == part ? edit(QString::fromUtf8(it.value())).toUtf8() : it.value()});
    QByteArray bytes;
    Office::zipParts(zp, bytes);
    const QString path = QFileInfo(plex).path() + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// The run of the export that shows N2's picture.
QString pictureRun(const QString &xml) {
    static const QRegularExpression run(QStringLiteral("<w:r>(?:(?!</w:r>).)*?<w:drawing>.*?</w:r>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    return run.match(xml).captured();
}

// Paragraphs put into N2's document (after its first paragraph, in its
// style), or unstyled markup at the end of the part (before the end tag
// given); "PICTURE" in the markup stands for the run of N2's picture.
QString withParagraphs(const QString &xml, const QString &markup, int times, const QString &where) {
    const QString filled = QString(markup).replace(QStringLiteral("PICTURE"), pictureRun(xml));
    if (where != QLatin1String("N2")) {
        QString out = xml;
        return out.replace(where, filled.repeated(times) + where);
    }
    const QString styled = QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"QVInfoDoc\"/></w:pPr>%1</w:p>").arg(filled);
    const qsizetype style = xml.indexOf(QStringLiteral("w:val=\"QVInfoDoc\""), xml.indexOf(QStringLiteral(">N2</w:t>")));
    const qsizetype end = xml.indexOf(QStringLiteral("</w:p>"), style) + 6;
    return xml.left(end) + styled.repeated(times) + xml.mid(end);
}

// The progress windows on screen now.
QList<QProgressDialog *> progressShown() {
    QList<QProgressDialog *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(w);
            d && d->isVisible() && d->objectName() == QLatin1String(ProgressWindow::WindowName))
            out << d;
    return out;
}

} // namespace

class tst_wordexchangewindow : public QObject {
    Q_OBJECT
private slots:
    // ---- the writers ------------------------------------------------------------------------
    void hierarchyDocument() {
        Opened o;
        const QString path = o.plex();
        QCOMPARE(o.opened.size(), 1);
        QCOMPARE(QFileInfo(path).fileName(), QString("Sample hierarchy.docx"));
        const Office::WordDoc d = readBack(path);
        const QStringList b = body(d);
        QCOMPARE(b.mid(0, 2), (QStringList{"QVhidden: N1", "QVL1: " + TreeViews::mtv(o.m())->Nodes("N1").Text()}));
        // N2: separator, identifier, caption, its document, own note, Dana's and Sam's notes.
        const int n2 = b.indexOf("QVhidden: N2");
        QVERIFY(n2 > 0);
        QCOMPARE(b[n2 - 1], QString("Normal: "));
        QCOMPARE(b[n2 + 1], "QVL2: " + TreeViews::mtv(o.m())->Nodes("N2").Text());
        QCOMPARE(b.mid(n2 + 2, 5), (QStringList{"Normal: ", "QVInfoDoc: Centre bold",
                                                "QVInfoDoc: plain italic\tafter tab\nnext line red",
                                                "QVInfoDoc: With a picture ", "Normal: "}));
        const QString facilitator = o.s->ModelPIDname().toString();
        QCOMPARE(b.mid(n2 + 7, 3), (QStringList{"QVNote: PID0:" + facilitator + " Note", "QVNote: My own note", "Normal: "}));
        QCOMPARE(b.mid(n2 + 10, 6), (QStringList{"Normal: ", "QVNote: PID2: Dana Reyes Note", "QVNote: Dana: location is key",
                                                 "Normal: ", "QVNote: PID3: Sam Okafor Note", "QVNote: Sam: close to clients"}));
        QCOMPARE(b[n2 + 16], QString("QVhidden: N5"));
        QCOMPARE(b[b.indexOf("QVhidden: N5") + 1].section(':', 0, 0), QString("QVL3"));
        // The lead-in: centred, 8 points, its participant part hidden.
        const Office::Paragraph &lead = d.paragraph(n2 + 8);
        QCOMPARE(lead.alignment, int(Office::AlignCentre));
        QCOMPARE(lead.runs.size(), 2);
        QVERIFY(lead.runs[0].format.hidden && !lead.runs[1].format.hidden);
        QCOMPARE(lead.runs[1].format.size, 8.0);
        // The picture went along.
        const Office::Paragraph &pic = d.paragraph(n2 + 6);
        QVERIFY(!pic.runs.last().picture.isEmpty());
        QCOMPARE(pic.runs.last().pictureKind, QString("png"));
        // Header and footer, the page numbers as fields.
        QString header;
        for (const auto &r : d.header) header += r.text;
        QCOMPARE(header, "Sample.ahp\t" + facilitator + '\t' + o.s->ModelLastSavedDateTime());
        QStringList footer;
        for (const auto &r : d.footer) footer << (r.field.isEmpty() ? r.text : '[' + r.field + ']');
        QCOMPARE(footer.join(QString()), QDir::toNativeSeparators(QFileInfo(o.s->ModelName()).path()) + QDir::separator() +
                                             "\tPage [PAGE ] of [SECTIONPAGES ]\tTess Tester");
        // A sound package that an independent reader takes, every style by name.
        QvTest::XlsxFile x;
        QVERIFY(x.open(path));
        QCOMPARE(x.structureProblems(), QStringList());
        QCOMPARE(pythonStyles(path), styleNames(d));
        // A second export takes a new name; the model is only read.
        o.plex();
        QCOMPARE(QFileInfo(o.opened.last()).fileName(), QString("Sample hierarchy (2).docx"));
        QVERIFY(!o.m().mEditsNotInWorkingCopy);
        // A current participant missing from the participants has no name to print.
        o.s->mModelPID = 42;
        const Office::WordDoc nobody = readBack(o.plex());
        QCOMPARE(nobody.header.first().text, "Sample.ahp\t\t" + o.s->ModelLastSavedDateTime());
        QVERIFY(body(nobody).contains("QVNote: PID42: Note"));
    }

    // A link the model already holds (the goal's "lease_brief", its address
    // in the model's links) goes to Word as a link to that address, as one
    // made in the session does; the text beside it stays plain.
    void storedLinkKeepsItsAddress() {
        Opened o;
        const Office::WordDoc d = readBack(o.plex());
        QString link, plainBeside;
        bool found = false;
        for (int i = 1; i <= d.count(); ++i)
            for (const Office::Run &r : d.paragraph(i).runs) {
                if (r.text.trimmed() == QLatin1String("lease_brief")) {
                    link = r.link;
                    found = true;
                } else if (r.text.contains(QLatin1String("The brief is in the"))) {
                    plainBeside = r.link;
                }
            }
        QVERIFY(found);
        QCOMPARE(link, QStringLiteral("https://example.org/lease-brief"));
        QVERIFY(plainBeside.isEmpty());
    }

    // Captions by depth from the start node, numbers without a depth limit.
    void numberingAndLevels() {
        Opened o;
        TreeControl &tv = *TreeViews::mtv(o.m());
        TreeNode cur = tv.Nodes("N7");
        for (int k = 0; k < 10; ++k) {   // a chain ten levels below N7
            tv.setSelectedItem(cur);
            QVERIFY(o.s->AddChildrenToCurrentNode({QStringLiteral("Deep %1").arg(k)}));
            cur = cur.Child();
            QVERIFY(!cur.isNull());
        }
        QV2WordSpecs plain;
        const TreeNode n3 = tv.Nodes("N3");
        o.s->ModelPlexToWord(&n3, &plain, false, false, false, false, true);
        const QStringList b = body(readBack(o.opened.last()));
        QVERIFY2(b.first().startsWith("QVL1:  "), qPrintable(b.first()));   // the start node's number is a blank
        QCOMPARE(b[1], QString("Normal: "));
        QVERIFY2(b[2].startsWith("QVL2: 1. "), qPrintable(b[2]));
        QVERIFY2(b[3].startsWith("QVL3: 1.1. Deep 0"), qPrintable(b[3]));
        QVERIFY2(b[5].startsWith("QVL5: 1.1.1.1. Deep 2"), qPrintable(b[5]));
        const int deepest = b.indexOf(QRegularExpression("^QVL5: 1\\.1\\.1\\.1\\.1\\.1\\.1\\.1\\.1\\.1\\.1\\. Deep 9.*"));
        QVERIFY2(deepest > 0, qPrintable(b.join('\n')));
        QCOMPARE(b[deepest + 1], QString("Normal: "));   // the separator before N3's second child
        QVERIFY(b[deepest + 2].startsWith("QVL2: 2. "));
        QCOMPARE(b.last(), QString("Normal: "));
        // A second export numbers from 1 again.
        o.s->ModelPlexToWord(&n3, &plain, false, false, false, false, true);
        QCOMPARE(body(readBack(o.opened.last())), b);
        // Without numbers nothing is put before the captions.
        o.s->ModelPlexToWord(&n3, &plain);
        QCOMPARE(body(readBack(o.opened.last())).first(), "QVL1: " + tv.Nodes("N3").Text());
    }

    void alternativesDocument() {
        Opened o;
        const QString path = o.alternatives();
        QCOMPARE(QFileInfo(path).fileName(), QString("Sample alternatives.docx"));
        const Office::WordDoc d = readBack(path);
        const QStringList b = body(d);
        const QString facilitator = o.s->ModelPIDname().toString();
        QCOMPARE(b.mid(0, 14), (QStringList{"QVhidden: A1", "Heading 1: Downtown tower", "Normal: ",
                                            "QVInfoDoc: Tower with views", "QVInfoDoc: Second line", "Normal: ", "Normal: ",
                                            "QVNote: PID0:" + facilitator + " Note", "QVNote: Mine on the tower", "Normal: ",
                                            "Normal: ", "QVNote: PID2: Dana Reyes Note", "QVNote: Dana likes the tower",
                                            "QVhidden: A2"}));
        QCOMPARE(b.last(), QString("Normal: "));
        QCOMPARE(pythonStyles(path), styleNames(d));
        QvTest::XlsxFile x;
        QVERIFY(x.open(path));
        QCOMPARE(x.structureProblems(), QStringList());
        // Names only: one heading per alternative and the closing paragraph.
        o.alternatives(false);
        QCOMPARE(body(readBack(o.opened.last())),
                 (QStringList{"Heading 1: Downtown tower", "Heading 1: Riverside park", "Heading 1: Airport business center",
                              "Heading 1: Old town loft", "Heading 1: Suburban campus", "Normal: "}));
    }

    // The style table of both variants, with and without borders.
    void styles_data() {
        QTest::addColumn<bool>("names");     // variant 1: names only
        QTest::addColumn<bool>("borders");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::newRow("QVL1 names size") << true << false << "QVL1" << "sz" << "val" << "32";
        QTest::newRow("QVL5 names size") << true << false << "QVL5" << "sz" << "val" << "18";
        QTest::newRow("QVL3 names not bold") << true << false << "QVL3" << "b" << "val" << "0";
        QTest::newRow("QVL4 texts size") << false << false << "QVL4" << "sz" << "val" << "24";
        QTest::newRow("QVL2 indent") << false << false << "QVL2" << "ind" << "left" << "288";
        QTest::newRow("QVL5 indent") << true << false << "QVL5" << "ind" << "left" << "1152";
        QTest::newRow("QVL2 space before") << true << false << "QVL2" << "spacing" << "before" << "120";
        QTest::newRow("QVL3 outline") << true << false << "QVL3" << "outlineLvl" << "val" << "2";
        QTest::newRow("QVNote outline") << true << false << "QVNote" << "outlineLvl" << "val" << "6";
        QTest::newRow("QVhidden hidden") << true << false << "QVhidden" << "sz" << "val" << "12";
        QTest::newRow("no borders") << false << false << "QVL1" << "top" << "val" << "-";
        QTest::newRow("QVL1 shadow box") << true << true << "QVL1" << "left" << "shadow" << "1";
        QTest::newRow("QVL1 box space") << true << true << "QVL1" << "left" << "space" << "4";
        QTest::newRow("QVL1 box width") << true << true << "QVL1" << "top" << "sz" << "4";
        QTest::newRow("QVL3 names no border") << true << true << "QVL3" << "bottom" << "val" << "-";
        QTest::newRow("QVL3 texts underline") << false << true << "QVL3" << "bottom" << "shadow" << "1";
        QTest::newRow("QVL3 texts no top") << false << true << "QVL3" << "top" << "val" << "-";
        QTest::newRow("QVInfoDoc blue") << true << true << "QVInfoDoc" << "right" << "color" << "0000FF";
        QTest::newRow("QVNote turquoise") << false << true << "QVNote" << "bottom" << "color" << "33CCCC";
        QTest::newRow("Heading 1 built in") << true << false << "Heading1" << "name" << "val" << "heading 1";
        QTest::newRow("Normal default") << true << false << "Normal" << "name" << "val" << "Normal";
    }
    void styles() {
        QFETCH(bool, names);
        QFETCH(bool, borders);
        QFETCH(QString, style);
        QFETCH(QString, element);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        Opened o;
        QV2WordSpecs specs;
        specs.Borders = borders;
        o.s->AlternativesToWord(&specs, !names);
        QCOMPARE(styleAttribute(o.opened.last(), style, element, attribute), value);
    }

    // The style operations outside an export fail instead of writing nowhere.
    void operationsOutsideAnExport() {
        Opened o;
        QVERIFY_THROWS_EXCEPTION(QvError, o.s->WORDinsertNormalCR());
        QVERIFY_THROWS_EXCEPTION(QvError, o.s->WordStyleBorderShadow(0));
    }

    // ---- reading back -------------------------------------------------------------------------
    // An unchanged document changes nothing: names, texts, stamps, notes, flag.
    void unchangedDocumentChangesNothing() {
        Opened o;
        const QStringList before = o.state();
        const QString plex = o.plex();
        const QString alts = o.alternatives();
        QvTest::Prompts p;
        o.s->WordDocToHierarchy(plex);
        o.s->WordDocToAlts(alts);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(o.state(), before);
    }

    // The texts survive the way out and back with their formats.
    void textsKeepTheirFormats() {
        Opened o;
        const QString plex = o.plex();
        o.cn().Execute("DELETE FROM Documents WHERE NID = 'N2'");
        o.cn().Execute("UPDATE NodeInfo SET Note = '' WHERE PID = 2 AND NID = 'N2'");
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Documents replaced: N2.\nNotes replaced: N2 (P2).");
        o.s->WordDocToHierarchy(plex);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(looks(o.document("N2")), looks(nodeDocument()));
        QCOMPARE(looks(o.storedNodeNote(2, "N2")), looks(kDanaNode));
    }

    // A copy edited by another program: exactly its edits arrive.
    void editedCopyAppliesItsEdits() {
        Opened o;
        const QString plex = o.plex();
        const QString edited = QFileInfo(plex).path() + "/edited.docx";
        python(QStringLiteral(
                   "import sys, docx\n"
                   "d = docx.Document(sys.argv[1])\n"
                   "ps = d.paragraphs\n"
                   "def setText(p, t):\n"
                   "    for r in p.runs[1:]: r._element.getparent().remove(r._element)\n"
                   "    p.runs[0].text = t\n"
                   "i = [k for k, p in enumerate(ps) if p.style.name == 'QVhidden' and p.text == 'N2'][0]\n"
                   "setText(ps[i + 1], 'Location and access')\n"
                   "doc = [k for k in range(i, len(ps)) if ps[k].style.name == 'QVInfoDoc'][0]\n"
                   "setText(ps[doc], 'Edited by hand')\n"
                   "dana = [k for k in range(i, len(ps)) if ps[k].text.startswith('PID2: ')][0]\n"
                   "setText(ps[dana + 1], 'Dana changed her mind')\n"
                   "d.save(sys.argv[2])\n"),
               {plex, edited});
        QVERIFY(QFileInfo::exists(edited));
        QStringList before = o.state();
        // The tree shows local priorities; the renamed node shows its own at once.
        WindowCalls::mnuViewLocalGlobalPriorities_Click(o.window(), 1);
        const QString caption = TreeViews::mtv(o.m())->Nodes(QString("N2")).Text();
        QVERIFY2(caption.contains(" (L: "), qPrintable(caption));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "Renamed: N2 \"Location\" to \"Location and access\".\n"
                                           "Documents replaced: N2.\nNotes replaced: N2 (P2).");
            o.s->WordDocToHierarchy(edited);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(TreeViews::mtv(o.m())->Nodes(QString("N2")).Text(), QString(caption).replace("Location", "Location and access"));
        QStringList after = o.state();
        QCOMPARE(o.m().mcNodeDefs.Item(QString("N2")).NodeName, QString("Location and access"));
        QCOMPARE(RichText::plainText(o.document("N2")).section('\n', 0, 0), QString("Edited by hand"));
        QCOMPARE(RichText::plainText(o.document("N2")).section('\n', 1, 1), QString("plain italic\tafter tab"));
        QCOMPARE(RichText::plainText(o.storedNodeNote(2, "N2")).trimmed(), QString("Dana changed her mind"));
        // Nothing else moved.
        QStringList changed;
        for (const QString &line : after)
            if (!before.removeOne(line)) changed << line.section('|', 0, 1).left(24);
        QCOMPARE(changed.size(), 4);   // the name, the document, Dana's note, the unsaved flag
        QVERIFY(o.m().mEditsNotInWorkingCopy);
    }

    // A failure at the transaction: the file and the memory stay as they were.
    void failureAtTheTransactionChangesNothing() {
        Opened o;
        const QString plex = o.plex();
        const QString edited = QFileInfo(plex).path() + "/edited.docx";
        python(QStringLiteral("import sys, docx\n"
                              "d = docx.Document(sys.argv[1])\n"
                              "ps = d.paragraphs\n"
                              "for k, p in enumerate(ps):\n"
                              "    if p.style.name in ('QVInfoDoc', 'QVNote') or (k and ps[k - 1].style.name == 'QVhidden'):\n"
                              "        p.runs[0].text = 'x' + p.runs[0].text\n"
                              "d.save(sys.argv[2])\n"),
               {plex, edited});
        o.cn().Execute("CREATE TEMP TRIGGER injected BEFORE UPDATE ON NodeInfo BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        const QStringList before = o.state();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Nothing was changed");
        o.s->WordDocToHierarchy(edited);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(o.state(), before);
        o.cn().Execute("DROP TRIGGER injected");
        p->expectMessage(Prompt::vbOK, "Read from");
        o.s->WordDocToHierarchy(edited);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(o.state() != before);
    }

    // The reader's refusals and what it passes over, on small documents.
    void reader_data() {
        QTest::addColumn<int>("kind");   // 0 a WordDoc of rows, 1 bytes that are no document, 2 a damaged copy, 3 a DTD
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<QString>("message");   // part of the message; empty: none
        QTest::addColumn<QString>("n2");        // N2's name afterwards
        QTest::addColumn<QString>("sam");       // Sam's note on N2 afterwards (plain text), "=" unchanged
        const QString loc = "Location";
        QTest::newRow("no .docx") << 1 << QStringList() << true << "could not be read" << loc << "=";
        QTest::newRow("damaged archive") << 2 << QStringList() << true << "could not be read" << loc << "=";
        QTest::newRow("document type declaration") << 3 << QStringList() << true << "document type declaration" << loc << "=";
        QTest::newRow("no hidden IDs") << 0 << QStringList{"QVL1|Goal", "QVL2|Renamed"} << true << "holds no node" << loc << "=";
        QTest::newRow("alternatives' IDs") << 0 << QStringList{"QVhidden|A1", "Heading 1|Renamed"} << true << "holds no node" << loc << "=";
        QTest::newRow("empty name") << 0 << QStringList{"QVhidden|N4", "QVL2|Cost", "QVhidden|N2", "QVL2|"} << true << "empty" << loc << "=";
        QTest::newRow("too long name") << 0 << QStringList{"QVhidden|N2", "QVL2|" + QString(256, 'x')} << true << "too long" << loc << "=";
        QTest::newRow("unknown ID named once")
            << 0 << QStringList{"QVhidden|N99", "QVL2|a", "QVhidden|N2", "QVL2|Place (L: .297) (G: .1)", "QVhidden|N99", "QVL2|b"}
            << true << "Renamed: N2 \"Location\" to \"Place\".\nNot in this model, passed over: N99." << "Place" << "=";
        QTest::newRow("facilitator replaces Sam's note")
            << 0 << QStringList{"QVhidden|N2", "QVL2|Location", "Normal|", "QVNote|PID3: Sam Okafor Note", "QVNote|Sam again"}
            << true << "Notes replaced: N2 (P3)." << loc << "Sam again";
        // A participant's menus offer no reading from Word: the host's call is refused whole.
        QTest::newRow("someone else may not")
            << 0 << QStringList{"QVhidden|N2", "QVL2|Location", "Normal|", "QVNote|PID3: Sam Okafor Note", "QVNote|Sam again"}
            << false << "" << loc << "=";
        QTest::newRow("blocks before any ID skipped")
            << 0 << QStringList{"QVNote|PID3: x", "QVNote|early", "QVhidden|N2", "QVL2|Loc 2"} << true
            << "Renamed: N2 \"Location\" to \"Loc 2\"." << "Loc 2" << "=";
    }
    // Sizes past what any document holds, with the limits lowered: a picture
    // shown at many places, a huge text, pictures a read would add to the
    // model. Each is refused with its limit named, and the model file and the
    // session's edits stay as they were; a picture part shown at several
    // places is inflated once.
    void sizes_data() {
        QTest::addColumn<int>("pictureKb");
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("textKb");
        QTest::addColumn<int>("inflatedKb");   // the limits
        QTest::addColumn<int>("picturesKb");
        QTest::addColumn<int>("addedKb");
        QTest::addColumn<QString>("message");  // empty: read in
        QTest::newRow("one picture shown at many places")
            << 300 << 5 << 0 << 4096 << 1024 << 1024 << "counted at every place they are shown, come to more than 1 MB";
        QTest::newRow("a text past the inflated limit")
            << 10 << 1 << 2600 << 2048 << 1024 << 1024 << "the document part is too large to be read (its parts inflate to more than 2 MB";
        QTest::newRow("pictures the model would take")
            << 300 << 2 << 0 << 4096 << 1024 << 512 << "Its pictures would add more than 512 KB to the model";
        QTest::newRow("a part inflated once") << 200 << 3 << 0 << 500 << 1024 << 1024 << "";   // read in: what changed is said
    }
    void sizes() {
        QFETCH(int, pictureKb);
        QFETCH(int, times);
        QFETCH(int, textKb);
        QFETCH(int, inflatedKb);
        QFETCH(int, picturesKb);
        QFETCH(int, addedKb);
        QFETCH(QString, message);
        Opened o;
        const QString hostile = swollenExport(o.plex(), pictureKb, times, textKb);
        const Office::ReadLimits saved = Office::readLimits();
        const auto restore = qScopeGuard([&] { Office::readLimits() = saved; });
        Office::readLimits() = {inflatedKb * 1024ll, picturesKb * 1024ll, addedKb * 1024ll};
        // An edit of the session that is not saved.
        o.m().store().mcNodeDefs.Item(QString("N3")).NodeName = QStringLiteral("Edited here");
        o.m().changes().setUnsavedByHand(true);
        const QString model = o.m().mAppFilename;
        const QStringList before = o.state();
        const QByteArray hash = fileHash(model);
        const QString dump = sortedDump(model);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message.isEmpty() ? QStringLiteral("Documents replaced: N2.") : message);
        o.s->WordDocToHierarchy(hostile);
        QV_VERIFY_PROMPTS(p);
        if (!message.isEmpty()) {
            QCOMPARE(o.state(), before);
            QCOMPARE(fileHash(model), hash);
            QCOMPARE(sortedDump(model), dump);
            return;
        }
        // Read in: N2's document shows the picture at each place.
        QTextDocument d;
        RichText::read(d, o.document("N2"));
        int shown = 0;
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().toImageFormat().property(RichText::PictureBytesProperty).toByteArray().size() ==
                    pictureKb * 1024)
                    shown += it.fragment().length();
        QCOMPARE(shown, times);
    }


    // Bytes alone do not bound a file: a few bytes of markup make a
    // paragraph, an element or a picture that takes a hundred times that.
    // The file's elements, paragraphs and pictures are counted (the limits
    // lowered here but in the first rows), and so are those of each text it
    // brings, which must stay within what a text shown here may hold. Each
    // refusal names what passed its limit, and the model file and the
    // session's edits stay as they were; within every count the text is read.
    void counts_data() {
        QTest::addColumn<QString>("markup");    // of one paragraph (or element) added
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("where");     // "N2": into N2's document, else before this end tag
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("paragraphs");    // the file's limits; 0: as they are
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("shownParagraphs");   // a shown text's limits; 0: as they are
        QTest::addColumn<int>("shownCharacters");
        QTest::addColumn<int>("shownPictures");
        QTest::addColumn<QString>("message");   // empty: read in
        const QString x = QStringLiteral("<w:r><w:t>x</w:t></w:r>");
        const QString body = QStringLiteral("</w:body>"), n2 = QStringLiteral("N2"), doc = QStringLiteral("word/document.xml");
        QTest::newRow("a million and a half empty paragraphs")
            << "<w:p/>" << 1500000 << body << doc << 0 << 0 << 0 << 0 << 0 << 0 << "it holds more than 1,000,000 paragraphs";
        QTest::newRow("a text of 25,000 paragraphs")
            << x << 25000 << n2 << doc << 0 << 0 << 0 << 0 << 0 << 0 << "the text of N2 holds more than 20,000 paragraphs";
        QTest::newRow("paragraphs of the file")
            << "<w:p/>" << 1500 << body << doc << 1000 << 0 << 0 << 0 << 0 << 0 << "it holds more than 1,000 paragraphs";
        QTest::newRow("elements of the body")
            << "<w:proofErr/>" << 3000 << body << doc << 0 << 2000 << 0 << 0 << 0 << 0 << "it holds more than 2,000 elements";
        QTest::newRow("elements of the style table")
            << "<w:style w:type=\"paragraph\"/>" << 3000 << "</w:styles>" << "word/styles.xml" << 0 << 2000 << 0 << 0 << 0 << 0
            << "it holds more than 2,000 elements";
        QTest::newRow("elements of the relationships")
            << "<Relationship Id=\"x\" Type=\"x\" Target=\"x\"/>" << 3000 << "</Relationships>"
            << "word/_rels/document.xml.rels" << 0 << 2000 << 0 << 0 << 0 << 0 << "it holds more than 2,000 elements";
        QTest::newRow("pictures of the file")
            << "PICTURE" << 30 << n2 << doc << 0 << 0 << 20 << 0 << 0 << 0 << "it shows more than 20 pictures";
        QTest::newRow("paragraphs of a text")
            << x << 1500 << n2 << doc << 0 << 0 << 0 << 1000 << 0 << 0 << "the text of N2 holds more than 1,000 paragraphs";
        QTest::newRow("characters of a text")
            << "<w:r><w:t>" + QString(3000, 'c') + "</w:t></w:r>" << 1 << n2 << doc << 0 << 0 << 0 << 0 << 2000 << 0
            << "the text of N2 holds more than 2,000 characters";
        QTest::newRow("pictures of a text")
            << "PICTURE" << 30 << n2 << doc << 0 << 0 << 0 << 0 << 0 << 20 << "the text of N2 holds more than 20 pictures";
        QTest::newRow("within every count")
            << "PICTURE" + x << 10 << n2 << doc << 0 << 0 << 20 << 20 << 2000 << 20 << "";
    }
    void counts() {
        QFETCH(QString, markup);
        QFETCH(int, times);
        QFETCH(QString, where);
        QFETCH(QString, part);
        QFETCH(int, paragraphs);
        QFETCH(int, elements);
        QFETCH(int, pictures);
        QFETCH(int, shownParagraphs);
        QFETCH(int, shownCharacters);
        QFETCH(int, shownPictures);
        QFETCH(QString, message);
        Opened o;
        const QString plex = o.plex();
        // The picture's run is the body's, wherever the markup goes.
        const QString picture = pictureRun(QString::fromUtf8(QvTest::unzip(plex).value(QStringLiteral("word/document.xml"))));
        const QString filled = QString(markup).replace(QStringLiteral("PICTURE"), picture);
        const QString hostile = editedExport(
            plex, QStringLiteral("counted.docx"), [&](const QString &xml) { return withParagraphs(xml, filled, times, where); },
            part);
        const Office::ReadLimits saved = Office::readLimits();
        const RichText::ShowLimits shown = RichText::showLimits();
        const auto restore = qScopeGuard([&] {
            Office::readLimits() = saved;
            RichText::showLimits() = shown;
        });
        if (paragraphs) Office::readLimits().paragraphs = paragraphs;
        if (elements) Office::readLimits().elements = elements;
        if (pictures) Office::readLimits().pictures = pictures;
        if (shownParagraphs) RichText::showLimits().paragraphs = shownParagraphs;
        if (shownCharacters) RichText::showLimits().characters = shownCharacters;
        if (shownPictures) RichText::showLimits().pictures = shownPictures;
        o.m().store().mcNodeDefs.Item(QString("N3")).NodeName = QStringLiteral("Edited here");
        o.m().changes().setUnsavedByHand(true);
        const QString model = o.m().mAppFilename;
        const QStringList before = o.state();
        const QByteArray hash = fileHash(model);
        const QMap<QString, QStringList> rows = QvTest::rowsWithIds(o.cn());
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message.isEmpty() ? QStringLiteral("Documents replaced: N2.") : message);
        o.s->WordDocToHierarchy(hostile);
        QV_VERIFY_PROMPTS(p);
        if (message.isEmpty()) {
            QCOMPARE(RichText::plainText(o.document("N2")).count(QLatin1Char('x')), times + 1);
            return;
        }
        QCOMPARE(o.state(), before);
        QCOMPARE(QvTest::rowsWithIds(o.cn()), rows);
        QCOMPARE(fileHash(model), hash);
    }

    // A reading shows its progress, and a Cancel stops it wherever it comes:
    // reading the file, converting its texts, or storing them (the
    // transaction rolled back). Nothing changes, and the user is told.
    void cancel_data() {
        QTest::addColumn<QString>("at");   // the window's text that the Cancel answers; empty: none
        QTest::newRow("while the file is read") << "Reading edited.docx";
        QTest::newRow("while the texts are converted") << "Converting the texts";
        QTest::newRow("while the texts are stored") << "Storing the texts";
        QTest::newRow("no Cancel") << "";
    }
    void cancel() {
        QFETCH(QString, at);
        Opened o;
        const QString edited = editedExport(o.plex(), QStringLiteral("edited.docx"), [](QString xml) {
            return xml.replace(QStringLiteral("Centre bold"), QStringLiteral("Centre bold, edited"));
        });
        o.m().store().mcNodeDefs.Item(QString("N3")).NodeName = QStringLiteral("Edited here");
        o.m().changes().setUnsavedByHand(true);
        const QString model = o.m().mAppFilename;
        const QStringList before = o.state();
        const QByteArray hash = fileHash(model);
        const QMap<QString, QStringList> rows = QvTest::rowsWithIds(o.cn());
        // As on a large file: the window is up at the first stage, to be cancelled there.
        QvTest::LateProgressClock late;
        QStringList seen;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &s) {
            seen << s.text;
            if (s.shown && !at.isEmpty() && s.text.startsWith(at))
                for (QProgressDialog *d : progressShown()) d->cancel();
        });
        const auto unwatch = qScopeGuard([] { ProgressWindow::setWatcher({}); });
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, at.isEmpty() ? QStringLiteral("Documents replaced: N2.")
                                                    : QStringLiteral("The reading of %1 was cancelled. Nothing was changed.")
                                                          .arg(QDir::toNativeSeparators(edited)));
        o.s->WordDocToHierarchy(edited);
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(seen.contains(QStringLiteral("Reading edited.docx...")), qPrintable(seen.join('|')));
        if (at.isEmpty()) {
            QVERIFY(o.document("N2").contains(QStringLiteral("Centre bold, edited")));
            return;
        }
        QCOMPARE(o.state(), before);
        QCOMPARE(QvTest::rowsWithIds(o.cn()), rows);
        QCOMPARE(fileHash(model), hash);
    }

    void reader() {
        QFETCH(int, kind);
        QFETCH(QStringList, rows);
        QFETCH(bool, facilitator);
        QFETCH(QString, message);
        QFETCH(QString, n2);
        QFETCH(QString, sam);
        Opened o;
        o.m().mFacilitator = facilitator;
        const QString samBefore = o.storedNodeNote(3, "N2");
        QString path;
        if (kind == 0) {
            path = writeDoc("small.docx", small(rows));
        } else {
            path = QvTest::tempPath(QStringLiteral("bad%1/bad.docx").arg(serial()));
            QDir().mkpath(QFileInfo(path).path());
            QByteArray bytes = "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1 an old word-processor file";
            if (kind >= 2) {
                QFile f(writeDoc("good.docx", small({"QVhidden|N2", "QVL2|Renamed"})));
                f.open(QIODevice::ReadOnly);
                bytes = f.readAll();
                if (kind == 2) bytes.truncate(bytes.size() / 2);
            }
            if (kind == 3) {
                Office::ZipParts zp;
                const QString good = writeDoc("dtd.docx", small({"QVhidden|N2", "QVL2|Renamed"}));
                const QMap<QString, QByteArray> parts = QvTest::unzip(good);
                for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
                    const QString name = it.key();
                    QByteArray data = it.value();
                    if (name == "word/document.xml")
                        data.replace("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
                                     "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY e \"Renamed\">]>");
                    zp.append({name, data});
                }
                Office::zipParts(zp, bytes);
            }
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        const QStringList before = o.state();
        {
            QvTest::Prompts p;
            if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
            QString refusal;
            try {
                o.s->WordDocToHierarchy(path);
            } catch (const QvError &e) {
                refusal = e.message();
            }
            QCOMPARE(refusal.contains("refused"), !facilitator);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(o.m().mcNodeDefs.Item(QString("N2")).NodeName, n2);
        if (sam == "=") QCOMPARE(o.storedNodeNote(3, "N2"), samBefore);
        else QCOMPARE(RichText::plainText(o.storedNodeNote(3, "N2")).trimmed(), sam);
        if (n2 == "Location" && sam == "=") QCOMPARE(o.state(), before);
        if (!facilitator) return;
        // A missing file: nothing at all, not even a message.
        QvTest::Prompts quiet;
        o.s->WordDocToHierarchy(path + ".missing");
        QV_VERIFY_PROMPTS(quiet);
    }
};

QV_TEST_MAIN(tst_wordexchangewindow)

} // namespace tests_wordexchangewindow
#include "tst_wordexchangewindow.moc"
