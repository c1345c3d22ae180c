// The object model's hierarchy builder: ModelNodes over 5,000 nodes, each
// with a 2 KB information document and a 2 KB note, beside reading the same
// Documents and NodeInfo rows with prepared statements and taking their plain
// text with the rich-text layer's function.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "SessionOnFile.h"
#include "automation/Session.h"
#include "model/records.h"
#include "platform/db/Connection.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kNodes = 5000;

// About 2 KB of formatted rich text, different for every node.
QString document(int k, const char *what) {
    QString body;
    int run = 0;
    // The size is tested before each append, so the body ends at 1,900 characters or less than one
    // line above it; the header and closing brace bring it to about 2 KB. The running number keeps
    // the lines of one text different.
    while (body.size() < 1900)
        body += QStringLiteral("%1 %2 line %3 \\b bold\\b0  and \\i italic\\i0  text\\par ")
                    .arg(QLatin1String(what))
                    .arg(k)
                    .arg(++run);
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ") + body +
           QStringLiteral("}");
}

using Fixture = SessionFixture;

// Built by the first benchmark that asks, before its timed loop, and shared by both. A set session
// marks the work as done, so later calls return at once and insert no rows twice.
Fixture &fixture() {
    static Fixture f;
    if (f.session) return f;
    f.file = std::make_unique<QvTest::ModelFile>();
    db::Connection &cn = f.file->cn();
    QList<QVariantList> docs, notes;
    for (int k = 1; k <= kNodes; ++k) {
        const QString nid = QStringLiteral("N%1").arg(k);
        docs << QVariantList{nid, document(k, "Document"), 41006.153012};
        // N1 is left out of these inserts: its note is set by the UPDATE below, which relies on
        // the file already holding its row for PID 0.
        if (k > 1) notes << QVariantList{nid, document(k, "Note")};
    }
    f.file->execRows(QStringLiteral("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES (?, ?, ?)"), docs);
    f.file->execRows(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Note, Lpriority) VALUES (0, ?, ?, 0.25)"), notes);
    f.file->exec(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE PID = 0 AND NID = 'N1'"), {document(1, "Note")});

    ModelContext &m = *modelOf(&sessionOnFile(f.session, *f.file));
    // A tree of four children per node, breadth first, with the same notes in memory.
    QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1)->Note = document(1, "Note");
    for (int k = 2; k <= kNodes; ++k) {
        const QString nid = QStringLiteral("N%1").arg(k);
        // Integer division gives the parent: k = 2 to 5 go under N1, 6 to 9 under N2, and 5000
        // under N1250. The parent's number is below k, so it has been added already.
        QvTest::addNode(m, QStringLiteral("N%1").arg((k - 2) / 4 + 1), nid, nid + QStringLiteral(" (L: 0.250)"), 0.25)
            ->Note = document(k, "Note");
    }
    Q_UNUSED(cn);
    return f;
}

void BM_ModelNodes(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        const cNodes nodes = f.session->ModelNodes();
        benchmark::DoNotOptimize(nodes.Count());
        // The goal counts too: N1 and the 4,999 nodes below it.
        if (nodes.Count() != kNodes) state.SkipWithError("wrong node count");
    }
}

void BM_PreparedRowsAndPlainText(benchmark::State &state) {
    Fixture &f = fixture();
    QSqlDatabase db = f.file->cn().database();
    for (auto _ : state) {
        // The sum takes in the length of each text, so that no conversion can be dropped as
        // unused.
        qsizetype chars = 0;
        QSqlQuery d(db);
        // Set before exec, so that Qt need not cache rows for moving back.
        d.setForwardOnly(true);
        d.prepare(QStringLiteral("SELECT NID, INFODOC, MODIFIED FROM Documents"));
        d.exec();
        while (d.next()) chars += RichText::plainText(d.value(1).toString()).size() + d.value(0).toString().size();
        QSqlQuery n(db);
        n.setForwardOnly(true);
        // Prepared anew in each round, so the time includes preparing both statements.
        n.prepare(QStringLiteral("SELECT NID, Note FROM NodeInfo WHERE PID = ?"));
        n.addBindValue(0);
        n.exec();
        while (n.next()) chars += RichText::plainText(n.value(1).toString()).size() + n.value(0).toString().size();
        benchmark::DoNotOptimize(chars);
    }
}

} // namespace

BENCHMARK(BM_ModelNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparedRowsAndPlainText)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
