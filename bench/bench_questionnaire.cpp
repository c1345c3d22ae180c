// The questionnaire grid of a cluster of 60 elements (1,770 pairs, every pair
// judged) built by the questionnaire window, beside filling the same texts,
// back colours and text colours straight into a FlexGrid.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "BenchCalls.h"
#include "BenchWindow.h"
#include "output/report/frmQuestionnaire.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace {

constexpr int kElements = 60;

BenchCalls::Window gWindow;

// Builds the model on the first call and returns the same window afterwards, so both benchmarks
// work on the same judgments.
frmMain &window() {
    if (gWindow) return *gWindow;
    ModelContext *m = modelOf(&newBenchWindow(gWindow));
    QvTest::addNode(*m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
    for (int i = 1; i <= kElements; ++i)
        QvTest::addNode(*m, QStringLiteral("N1"), QStringLiteral("N%1").arg(i + 1), QStringLiteral("Objective number %1").arg(i),
                        1.0 / kElements);
    for (int i = 1; i <= kElements; ++i)
        for (int k = i + 1; k <= kElements; ++k) {
            Judgment j;
            j.WRT = QStringLiteral("N1");
            const QString a = QStringLiteral("N%1").arg(i + 1), b = QStringLiteral("N%1").arg(k + 1);
            // The pair is stored in text order, not number order: elements 1 and 9 are N2 and N10,
            // and "N10" sorts before "N2", so the key becomes N1N10N2.
            j.N1 = a < b ? a : b;
            j.N2 = a < b ? b : a;
            // Made-up but repeatable values from 1/9 to 17/9; for i = 1 and k = 9, 34 % 17 + 1 = 1
            // gives 1/9.
            j.j = double((i * 7 + k * 3) % 17 + 1) / 9.0;
            j.PID = QStringLiteral("0");
            m->store().mcJudgments.Add(j, j.WRT + j.N1 + j.N2);
        }
    TreeViews::mtv(*m)->setSelectedItem(TreeViews::mtv(*m)->Nodes(QStringLiteral("N1")));
    return *gWindow;
}

void BM_BuildQuestionnaireGrid(benchmark::State &state) {
    frmMain &m = window();
    frmQuestionnaire w(*modelOf(&m), questionnaireWindowHost(m));
    w.Form_Load();
    // Guards against timing a grid of the wrong size; after SkipWithError the loop below makes no
    // pass.
    if (w.flxQuestionnaire->Rows() != kElements * (kElements - 1) / 2) state.SkipWithError("wrong row count");
    for (auto _ : state) w.subSetQuestionnaireGrid();
}

// The same 1,770 rows filled directly: the 22 texts of every row, white backs
// on the scale with one marked cell, blue and red scale texts.
void BM_FillFlexGridDirectly(benchmark::State &state) {
    frmMain &m = window();
    // A loaded questionnaire window serves as the source: its texts and marked cells are copied
    // out before timing, so reading them is not measured.
    frmQuestionnaire probe(*modelOf(&m), questionnaireWindowHost(m));
    probe.Form_Load();
    const FlexGrid &src = *probe.flxQuestionnaire;
    const int rows = src.Rows();
    std::vector<QString> texts;
    std::vector<int> marks;
    for (int r = 0; r < rows; ++r) {
        // Stays -1 when no scale cell, columns 2 to 18, has the grey back colour.
        int mark = -1;
        for (int c = 0; c < 22; ++c) {
            texts.push_back(src.TextMatrix(r, c));
            if (c >= 2 && c <= 18 && src.Cell(flexcpBackColor, r, c).value<QColor>() == QColor(192, 192, 192)) mark = c;
        }
        marks.push_back(mark);
    }
    FlexGrid g;
    g.resize(probe.flxQuestionnaire->size());
    g.setCols(22);
    g.setFixedRows(0);
    g.setFixedCols(1);
    const QColor white(255, 255, 255), grey(192, 192, 192), blue(0, 0, 255), red(255, 0, 0);
    for (auto _ : state) {
        g.setRedraw(false);
        // Dropping all rows first makes every pass fill an empty grid, not overwrite the last one.
        g.setRows(0);
        g.setRows(rows);
        // Texts were gathered row by row, so t runs along as r * 22 + c.
        size_t t = 0;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 22; ++c) g.setTextMatrix(r, c, texts[t++]);
            // White goes over the whole scale first; the other way round it would wipe out the
            // grey mark.
            g.setCell(flexcpBackColor, r, 2, r, 18, white);
            if (marks[size_t(r)] >= 2) g.setCell(flexcpBackColor, r, marks[size_t(r)], grey);
        }
        // Blue covers columns 2 to 9 and red 11 to 18; the middle column, 10, keeps the default
        // text colour.
        g.setCell(flexcpForeColor, 0, 2, rows - 1, 9, blue);
        g.setCell(flexcpForeColor, 0, 11, rows - 1, 18, red);
        g.setRedraw(true);
    }
}

} // namespace

BENCHMARK(BM_BuildQuestionnaireGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFlexGridDirectly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return BenchMain::runOffscreen(argc, argv, [] { gWindow.reset(); });
}
