// The Word exchange document over 2,000 nodes, each with a 4 KB information
// document and notes of 5 participants (the shown one's in memory, four in
// the model file). The hierarchy written to a .docx beside converting the
// same rich texts to document XML alone; the document read back into its
// blocks' rich texts beside the same conversion backwards.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "SessionOnFile.h"
#include "automation/Session.h"
#include "automation/WordExchange.h"
#include "platform/db/Connection.h"
#include "platform/office/Workbook.h"
#include "platform/office/WordDoc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kGroups = 40, kLeaves = 49;   // 1 + 40 + 40 x 49 = 2,001 nodes
// Participants 2 to 6: 2 is the shown one, whose notes sit in the nodes, and 3 to 6 have theirs in
// NodeInfo rows.
constexpr int kParticipants = 5;

// Whole paragraphs are added until the body reaches the wanted size, so the result runs over by
// part of a paragraph plus the RTF header and closing brace. The text is plain ASCII, so counting
// characters counts bytes.
QString richText(int n, int bytes) {
    QString body;
    for (int k = 0; body.size() < bytes; ++k)
        body += QStringLiteral("Paragraph %1 of text %2 with \\b bold\\b0 , \\i italic\\i0  and plain words about the node.\\par\n")
                    .arg(k)
                    .arg(n);
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 ") +
           body + QLatin1Char('}');
}

struct Fixture;
bool writePlex(Fixture &f, const QString &path);

struct Fixture : SessionFixture {
    QStringList texts;   // every rich text the export carries
    QString exports;
    QString document;    // one export, for the reader
};

// Built by whichever benchmark runs first and shared by the rest; f.session, which sessionOnFile
// sets, marks it as made. Call it before the timing loop, or the building is timed too.
Fixture &fixture() {
    static Fixture f;
    if (f.session) return f;
    // Static, so the folder lasts until the program exits; its destructor deletes the exports with
    // it.
    static QTemporaryDir dir;
    f.exports = dir.path();
    f.file = std::make_unique<QvTest::ModelFile>();
    ModelContext &m = *modelOf(&sessionOnFile(f.session, *f.file));
    m.mPeopleActive = QStringLiteral("Select * from People where PID > 1 order by PID");
    m.mPID = 2;
    f.session->mModelPID = 2;
    QList<QVariantList> people, docs, notes;
    for (int p = 2; p < 2 + kParticipants; ++p) people << QVariantList{p, QStringLiteral("Person %1").arg(p)};
    QStringList nids{QStringLiteral("N1")};
    NodeInfo *goal = QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
    int next = 2;
    // Pairs key and node in creation order, so the texts can be filled in once the tree is
    // complete. The pointers have to stay valid while further nodes are added.
    QList<std::pair<QString, NodeInfo *>> all{{QStringLiteral("N1"), goal}};
    for (int g = 0; g < kGroups; ++g) {
        // Keys run on depth first: group 0 is N2 with leaves N3 to N51, group 1 is N52, and the
        // last leaf is N2001.
        const QString gid = QStringLiteral("N%1").arg(next++);
        all << std::pair{gid, QvTest::addNode(m, QStringLiteral("N1"), gid, QStringLiteral("Group %1").arg(g), 1.0 / kGroups)};
        for (int l = 0; l < kLeaves; ++l) {
            const QString lid = QStringLiteral("N%1").arg(next++);
            all << std::pair{lid, QvTest::addNode(m, gid, lid, QStringLiteral("Leaf %1.%2").arg(g).arg(l), 1.0 / kLeaves)};
        }
    }
    int n = 0;
    for (auto &[nid, info] : all) {
        const QString doc = richText(n, 4096);
        docs << QVariantList{nid, doc};
        f.texts << doc;
        // The offset keeps these text numbers clear of the documents' 0 to 2000 and of the file
        // notes' 3000 to 8000.
        info->Note = richText(n + 100000, 512);
        f.texts << info->Note;
        // Starts at 3 because participant 2's note has just gone into the node. Four rows per node
        // make 8,004 rows, and six texts per node make 12,006 in f.texts.
        for (int p = 3; p < 2 + kParticipants; ++p) {
            const QString note = richText(n + 1000 * p, 512);
            notes << QVariantList{p, nid, note};
            f.texts << note;
        }
        ++n;
    }
    f.file->execRows(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), people);
    f.file->execRows(QStringLiteral("INSERT INTO Documents (NID, INFODOC) VALUES (?, ?)"), docs);
    f.file->execRows(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Note) VALUES (?, ?, ?)"), notes);
    f.document = QDir(f.exports).filePath(QStringLiteral("hierarchy.docx"));
    // Has to follow the inserts, since the export draws on the rows in the file.
    if (!writePlex(f, f.document)) qFatal("the document was not written");
    return f;
}

// The export as the session member runs it, short of the export folder's
// naming and the opener: the document built and written to a file.
bool writePlex(Fixture &f, const QString &path) {
    WordExchange::State st;
    QV2WordSpecs specs;
    WordExchange::PlexOptions o;
    // Asks for the documents and for the notes of the other participants too, so that the export
    // covers what f.texts holds for the conversion alone.
    o.Infodocs = o.Notes = o.NotesForActivePartipants = o.IncludeHiddenNIDs = true;
    const Office::WordDoc doc = WordExchange::plexDocument(*f.session, *f.session->FormMain(), st, nullptr, &specs, o);
    return doc.write(path);
}

void BM_ModelPlexToWord(benchmark::State &state) {
    Fixture &f = fixture();
    // A name of its own, so that the hierarchy.docx read by BM_ReadHierarchyDocument is not
    // rewritten.
    const QString path = QDir(f.exports).filePath(QStringLiteral("again.docx"));
    for (auto _ : state)
        if (!writePlex(f, path)) state.SkipWithError("no document was written");
}

void BM_RichTextToXmlAlone(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        // The sum depends on every conversion, which keeps the compiler from dropping the work.
        qsizetype bytes = 0;
        for (const QString &t : f.texts) bytes += Office::bodyXml(Office::paragraphsOfRichText(t)).size();
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_ReadHierarchyDocument(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        Office::WordDoc d;
        QString why;
        if (!Office::WordDoc::read(f.document, d, &why)) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        const WordExchange::Reading r =
            WordExchange::readBlocks(d, WordExchange::Target::Hierarchy, [](const QString &) { return true; });
        // One document per node: 1 + 40 + 1,960 = 2,001. A reader that lost or merged blocks fails
        // here instead of showing a good time.
        if (r.documents.size() != size_t(1 + kGroups + kGroups * kLeaves)) state.SkipWithError("wrong block count");
        benchmark::DoNotOptimize(r.notes.size());
    }
}

void BM_XmlToRichTextAlone(benchmark::State &state) {
    Fixture &f = fixture();
    static std::vector<QByteArray> xml;
    // Google Benchmark may call this function several times while it settles the iteration count;
    // the static vector makes the XML once, outside the timed loop.
    if (xml.empty())
        for (const QString &t : f.texts) xml.push_back(Office::bodyXml(Office::paragraphsOfRichText(t)));
    for (auto _ : state) {
        qsizetype chars = 0;
        std::vector<Office::Paragraph> ps;
        for (const QByteArray &x : xml) {
            Office::paragraphsOfBodyXml(x, ps);
            chars += Office::richTextOfParagraphs(ps.data(), ps.data() + ps.size()).size();
        }
        benchmark::DoNotOptimize(chars);
    }
}

} // namespace

// The body is deflated on several threads: processor time counts them all.
BENCHMARK(BM_ModelPlexToWord)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RichTextToXmlAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHierarchyDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlToRichTextAlone)->Unit(benchmark::kMillisecond);

// The session's main window needs a QApplication; the fixture is first made inside a benchmark,
// when runOffscreen has already constructed one.
int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
