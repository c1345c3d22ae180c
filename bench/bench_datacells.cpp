// The object model's data-grid cells: ModelDgCells over 2,000 alternatives and
// 100 covering objectives (200,000 cells, 10,000 of them with a note), beside
// copying the same data and value records and the notes' plain text into a
// vector directly.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "SessionOnFile.h"
#include "automation/Session.h"
#include "model/records.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kAlternatives = 2000;
constexpr int kObjectives = 100;
constexpr int kNoteEvery = 20;   // one cell in 20 has a note: 10,000 notes

// The number k makes each note's text different. The bold run and the two \par marks mean that
// getting the plain text takes real parsing of the RTF, not just a copy.
QString note(int k) {
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Note %1 on a "
                          "\\b data\\b0  cell\\par with a second line\\par }")
        .arg(k);
}

using Fixture = SessionFixture;

// Built on the first call and then shared by both benchmarks, so neither may change the model: the
// set session is what marks it as already filled.
Fixture &fixture() {
    static Fixture f;
    if (f.session) return f;
    f.file = std::make_unique<QvTest::ModelFile>();
    ModelContext &m = *modelOf(&sessionOnFile(f.session, *f.file));
    QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
    // Objectives are numbered from 2 because N1 is the goal, so they run from N2 to N101.
    for (int o = 2; o <= kObjectives + 1; ++o) {
        const QString nid = QStringLiteral("N%1").arg(o);
        QvTest::addNode(m, QStringLiteral("N1"), nid, QStringLiteral("Objective %1 (L: 0.010)").arg(o), 0.01);
        llCritFormula fm;
        fm.WRT = nid;
        fm.FType = QStringLiteral("3");
        m.store().mcLLcritFormulas.Add(fm, nid);
    }
    m.store().mcAltsData.reserve(kAlternatives * kObjectives);
    m.store().mcAltsValues.reserve(kAlternatives * kObjectives);
    int k = 0;
    for (int a = 1; a <= kAlternatives; ++a) {
        const QString aid = QStringLiteral("A%1").arg(a);
        QvTest::addAlternative(m, aid, QStringLiteral("Alternative %1").arg(a));
        for (int o = 2; o <= kObjectives + 1; ++o) {
            const QString wrt = QStringLiteral("N%1").arg(o);
            AltData d;
            d.AID = aid;
            d.WRT = wrt;
            d.Data = QString::number(a + o);
            // k runs on across alternatives and is raised before the test, so cells 20, 40 and so
            // on get notes. As 100 objectives divide evenly by 20, the notes fall under the same
            // five in every alternative: N21, N41, N61, N81 and N101.
            if (++k % kNoteEvery == 0) d.Note = note(k);
            // Data and value records share one key, such as A1N2, which is how the direct copy
            // pairs them.
            m.store().mcAltsData.Add(d, aid + wrt);
            AltValue v;
            v.AID = aid;
            v.WRT = wrt;
            v.Value = double(a + o) / 1000.0;
            m.store().mcAltsValues.Add(v, aid + wrt);
        }
    }
    return f;
}

void BM_ModelDgCells(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        // The collection is made and destroyed within each pass, so both are timed.
        const cDGcells cells = f.session->ModelDgCells();
        benchmark::DoNotOptimize(cells.Count());
        if (cells.Count() != kAlternatives * kObjectives) state.SkipWithError("wrong cell count");
    }
}

// The QString members share their text with the records, so copying one costs a reference count,
// not its characters.
struct PlainCell {
    QString AID, WRT, Data;
    double Value = 0;
    QString Note;
};

void BM_RecordsCopiedDirectly(benchmark::State &state) {
    Fixture &f = fixture();
    const ModelContext &m = *modelOf(f.session->FormMain());
    for (auto _ : state) {
        std::vector<PlainCell> out;
        out.reserve(std::size_t(m.mcAltsData.Count()));
        for (const AltData &d : m.mcAltsData) {
            const QString key = d.AID + d.WRT;
            // The lookup by key is part of the timed work; a data record without a value counts as
            // 0.
            const AltValue *v = m.mcAltsValues.Find(key);
            out.push_back({d.AID, d.WRT, d.Data, v ? v->Value : 0.0,
                           d.Note.isEmpty() ? QString() : RichText::plainText(d.Note)});
        }
        benchmark::DoNotOptimize(out.data());
        if (out.size() != std::size_t(kAlternatives * kObjectives)) state.SkipWithError("wrong record count");
    }
}

} // namespace

BENCHMARK(BM_ModelDgCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsCopiedDirectly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
