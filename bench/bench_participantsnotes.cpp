// The participants' notes report against the same document written with the
// document layer alone, in the same run.
//
// BM_ParticipantsNotesReport: the report as the command runs it short of the
// save dialog and the opener (the four note sets read, the active
// participants loaded, the entries collected, laid out and written as a
// .docx) over 1,000 objectives, 300 alternatives, 5 participants and 10,000
// notes in a model file, on an offscreen main window.
// BM_SameEntriesWithDocumentLayer: the same headings and entries, known in
// advance, put into a document through the document layer's own operations
// and written to a .docx.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "BenchCalls.h"
#include "BenchWindow.h"
#include "output/word/ParticipantsNotes.h"
#include "platform/HeapSettings.h"
#include "platform/office/WordDoc.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include "hierarchy/TreeViews.h"

namespace {

constexpr int kGroups = 20, kLeaves = 49;   // 1 + 20 + 20 x 49 = 1,001 nodes
constexpr int kAlts = 300;
constexpr int kPeople = 5;                  // PIDs 2 to 6
constexpr int kAltsNoted = 250;             // alternatives with priority and data notes, under 2 covering objectives

QString note(int n) {
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Note %1 says \\b why\\b0  the "
                          "participant judged as he did, with \\i a reason\\i0  or two.\\par Second paragraph of note %1.\\par}")
        .arg(n);
}

struct Expected {
    QString item, who, note;
};

struct Model {
    QTemporaryDir dir;
    QvTest::ModelFile f;
    BenchCalls::Window window = BenchCalls::newWindow();
    ModelContext *m = modelOf(window.get());
    // The entries of the four sections in the report's order.
    std::vector<Expected> objectives, judgments, alternatives, data;
    int notes = 0;

    Model() {
        ModelContext &w = *m;
        if (!TreeViews::mtv(w)) TreeViews::mtv(w) = WindowParts::TV1(*window);
        workOnFile(w, f);
        w.mFacilitator = true;
        w.mPeopleActive = QStringLiteral("Select * from People where PID > 1 order by PID");
        QList<QVariantList> people;
        for (int p = 2; p < 2 + kPeople; ++p) people.append({p, QStringLiteral("Person %1").arg(p), 0, -1});
        f.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, ?, ?)"), people);

        // The hierarchy in the tree's order: the goal, each group followed by its leaves.
        QStringList order{QStringLiteral("N1")}, leaves;
        QHash<QString, QString> parent;
        QvTest::addNode(w, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        int next = 2;
        for (int g = 0; g < kGroups; ++g) {
            const QString gid = QStringLiteral("N%1").arg(next++);
            QvTest::addNode(w, QStringLiteral("N1"), gid, QStringLiteral("Group %1").arg(g), 1.0 / kGroups);
            order << gid;
            parent.insert(gid, QStringLiteral("N1"));
            for (int l = 0; l < kLeaves; ++l) {
                const QString lid = QStringLiteral("N%1").arg(next++);
                QvTest::addNode(w, gid, lid, QStringLiteral("Leaf %1.%2").arg(g).arg(l), 1.0 / kLeaves);
                order << lid;
                leaves << lid;
                parent.insert(lid, gid);
            }
        }
        for (int a = 1; a <= kAlts; ++a)
            QvTest::addAlternative(w, QStringLiteral("A%1").arg(a), QStringLiteral("Alternative %1").arg(a));
        auto name = [&](const QString &nid) { return w.mcNodeDefs.Item(nid).NodeName; };
        auto person = [](int pid) { return QStringLiteral("Person %1").arg(pid); };

        // 3,400 objective notes: three participants on every node but the
        // goal, a fourth on the first 400.
        QList<QVariantList> nodeRows, judgmentRows, prtyRows, dataRows;
        for (int i = 1; i < order.size(); ++i)
            for (int pid = 2; pid < (i <= 400 ? 6 : 5); ++pid) {
                const QString nid = order[i], t = note(notes++);
                nodeRows.append({pid, nid, t});
                objectives.push_back({QStringLiteral("Objective:  ") + name(nid), person(pid), t});
            }
        // 1,600 judgment notes: each node judged against the next one in the
        // tree, then each alternative against the next one under a leaf.
        for (int i = 1; i < order.size(); ++i) {
            const QString n1 = order[i], n2 = order[i + 1 < order.size() ? i + 1 : 1];
            const QString t = note(notes++);
            judgmentRows.append({5, parent.value(n1), n1, n2, t});
            judgments.push_back({QStringLiteral("Judgment:  ") + name(n1) + QStringLiteral(" / ") + name(n2) +
                                     QStringLiteral(" wrt to ") + name(parent.value(n1)),
                                 person(5), t});
        }
        for (int a = 1; a <= kAlts; ++a)
            for (int pid : {5, 6}) {
                const QString n1 = QStringLiteral("A%1").arg(a), n2 = QStringLiteral("A%1").arg(a % kAlts + 1);
                const QString wrt = leaves[a % leaves.size()];
                const QString t = note(notes++);
                judgmentRows.append({pid, wrt, n1, n2, t});
                judgments.push_back({QStringLiteral("Alternative %1 / Alternative %2 wrt to ").arg(a).arg(a % kAlts + 1) + name(wrt),
                                     person(pid), t});
            }
        // 2,500 notes on alternatives' priorities and 2,500 on data cells.
        for (int a = 1; a <= kAltsNoted; ++a)
            for (int pid = 2; pid < 2 + kPeople; ++pid)
                for (int k = 0; k < 2; ++k) {
                    const QString aid = QStringLiteral("A%1").arg(a), wrt = leaves[(a + k) % leaves.size()];
                    const QString t = note(notes++), d = note(notes++);
                    prtyRows.append({pid, aid, wrt, t});
                    dataRows.append({pid, aid, wrt, d});
                    alternatives.push_back({QStringLiteral("Alternative:  Alternative %1").arg(a), person(pid), t});
                    data.push_back({QStringLiteral("Data:  Alternative %1 / ").arg(a) + TreeViews::mtv(w)->Nodes(wrt).Text(), person(pid), d});
                }
        if (notes != 10000) qFatal("the fixture holds %d notes", notes);
        f.execRows(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Note, Lpriority) VALUES (?, ?, ?, 0)"), nodeRows);
        f.execRows(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, ?, ?, ?, 1, ?)"), judgmentRows);
        f.execRows(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority) VALUES (?, ?, ?, ?, 0)"), prtyRows);
        f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (?, ?, ?, '1', ?)"), dataRows);
    }
    QString path(const char *name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }
};

// Its window goes before the application object does.
std::unique_ptr<Model> gModel;
Model &model() { return BenchMain::madeOnce(gModel); }

// The document of the expected entries through the layer's operations.
Office::WordDoc referenceDocument(const Model &f) {
    Office::WordDoc doc;
    auto heading = [&](const QString &text, bool first) {
        if (!doc.paragraphs.back().runs.isEmpty()) doc.appendParagraphMark();
        doc.appendText(text);
        Office::Paragraph &p = doc.paragraphs.back();
        if (!first) p.spaceBefore = 400;
        p.alignment = Office::AlignCentre;
        p.spaceAfter = 400;
    };
    auto lineOf = [&](const QString &text, int after) -> Office::Paragraph & {
        doc.appendParagraphMark();
        doc.appendText(text);
        doc.paragraphs.back().spaceAfter = after;
        return doc.paragraphs.back();
    };
    auto section = [&](const QString &title, const std::vector<Expected> &entries, bool first) {
        heading(title, first);
        for (const Expected &e : entries) {
            Office::Paragraph &item = lineOf(e.item, 400);
            item.alignment = Office::AlignLeft;
            item.leftIndent = 0;
            lineOf(QStringLiteral("Participant:  ") + e.who, 400);
            lineOf(QStringLiteral(" "), 0);
            doc.appendParagraphMark();
            doc.appendRichText(e.note);
            doc.appendParagraphMark();
            doc.paragraphs.back().spaceAfter = 240;
        }
    };
    section(QStringLiteral("Notes for Objectives"), f.objectives, true);
    section(QStringLiteral("Notes for Judgments"), f.judgments, false);
    section(QStringLiteral("Notes for Alternatives"), f.alternatives, false);
    section(QStringLiteral("Notes for Alternatives/Covering Objectives Data"), f.data, false);
    return doc;
}

// Both sides write the same paragraphs: checked once before the report is timed.
bool sameDocuments(Model &f) {
    const QString report = f.path("check.docx");
    if (ParticipantsNotes::writeReport(*f.m, report).kind != ParticipantsNotes::Outcome::Written) return false;
    Office::WordDoc written;
    if (!Office::WordDoc::read(report, written)) return false;
    const Office::WordDoc reference = referenceDocument(f);
    if (written.count() != reference.count()) return false;
    for (int n = 1; n <= reference.count(); ++n)
        if (written.paragraph(n).text() != reference.paragraph(n).text()) return false;
    return true;
}

void BM_ParticipantsNotesReport(benchmark::State &state) {
    Model &f = model();
    static const bool same = sameDocuments(f);
    if (!same) {
        state.SkipWithError("the report's document differs from the reference's");
        return;
    }
    const QString path = f.path("report.docx");
    for (auto _ : state) {
        const ParticipantsNotes::Outcome o = ParticipantsNotes::writeReport(*f.m, path);
        if (o.kind != ParticipantsNotes::Outcome::Written) state.SkipWithError("no document was written");
    }
    state.counters["notes"] = f.notes;
}

void BM_SameEntriesWithDocumentLayer(benchmark::State &state) {
    Model &f = model();
    const QString path = f.path("reference.docx");
    for (auto _ : state) {
        const Office::WordDoc doc = referenceDocument(f);
        if (!doc.write(path)) state.SkipWithError("no document was written");
    }
}

} // namespace

BENCHMARK(BM_ParticipantsNotesReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameEntriesWithDocumentLayer)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    HeapSettings::keepFreedMemory();   // as the program starts
    return BenchMain::runOffscreen(argc, argv, [] { gModel.reset(); });
}
