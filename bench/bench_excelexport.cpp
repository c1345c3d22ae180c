// Results by participant and their workbooks. The totals entry over 20
// participants, 1,000 alternatives and 100 covering objectives, beside
// reading the same participants' NodeInfo and AltsValues rows alone; and the
// priorities list of 200,000 records with its computed table written as a
// workbook, beside writing the same cells with libxlsxwriter directly.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "SessionOnFile.h"
#include "automation/Session.h"
#include "output/excel/ByParticipant.h"
#include "output/excel/ExcelExports.h"
#include "platform/db/Connection.h"
#include "platform/office/Workbook.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <xlsxwriter.h>

namespace {

constexpr int kParticipants = 20, kAlternatives = 1000, kObjectives = 100;

using Totals = SessionFixture;

Totals &totals() {
    static Totals f;
    if (f.session) return f;
    f.file = std::make_unique<QvTest::ModelFile>();
    QList<QVariantList> people, info, values;
    for (int p = 2; p < 2 + kParticipants; ++p) {
        people << QVariantList{p, QStringLiteral("Person %1").arg(p)};
        for (int j = 2; j < 2 + kObjectives; ++j) info << QVariantList{p, QStringLiteral("N%1").arg(j), 1.0 / kObjectives};
        for (int k = 1; k <= kAlternatives; ++k)
            for (int j = 2; j < 2 + kObjectives; ++j)
                values << QVariantList{p, QStringLiteral("A%1").arg(k), QStringLiteral("N%1").arg(j), double((k * j + p) % 97) / 97.0};
    }
    f.file->execRows(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), people);
    f.file->execRows(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Lpriority) VALUES (?, ?, ?)"), info);
    f.file->execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"), values);

    frmMain &w = sessionOnFile(f.session, *f.file);
    ModelContext &m = *modelOf(&w);
    m.mPeopleActive = QStringLiteral("Select * from People where PID > 1 order by PID");
    m.mPID = 2;   // the shown participant, its rows in memory
    QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
    for (int j = 2; j < 2 + kObjectives; ++j)
        QvTest::addNode(m, QStringLiteral("N1"), QStringLiteral("N%1").arg(j), QStringLiteral("Objective %1").arg(j), 1.0 / kObjectives);
    for (int k = 1; k <= kAlternatives; ++k) QvTest::addAlternative(m, QStringLiteral("A%1").arg(k), QStringLiteral("Alt %1").arg(k));
    for (int k = 1; k <= kAlternatives; ++k)
        for (int j = 2; j < 2 + kObjectives; ++j) {
            AltValue v;
            v.AID = QStringLiteral("A%1").arg(k);
            v.WRT = QStringLiteral("N%1").arg(j);
            v.Value = double((k * j + 2) % 97) / 97.0;
            m.store().mcAltsValues.Add(v, v.AID + v.WRT);
        }
    cParticipantsTotals warm;
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(m, *workbookHost(w), warm);   // the data grid filled once
    return f;
}

void BM_TotalsByInstance(benchmark::State &state) {
    Totals &f = totals();
    frmMain &m = *f.session->FormMain();
    const std::unique_ptr<WorkbookHost> host = workbookHost(m);
    for (auto _ : state) {
        cParticipantsTotals t;
        ExcelByParticipant::QvcModelDgAltTotalsByInstance(*modelOf(&m), *host, t);
        if (t.Count() != kParticipants * kAlternatives) state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(t.Count());
    }
}

void BM_ReadParticipantRowsAlone(benchmark::State &state) {
    Totals &f = totals();
    db::Connection &cn = f.file->cn();
    for (auto _ : state) {
        double sum = 0;
        QStringList names;
        for (int p = 2; p < 2 + kParticipants; ++p) {
            cn.forEachRow(QStringLiteral("select NID, Lpriority from NodeInfo where PID = ?"), {p}, names,
                          [&](QVariant *row) { sum += row[1].toDouble() + row[0].toString().size(); });
            cn.forEachRow(QStringLiteral("select AID, WRT, AltValue from AltsValues where PID = ?"), {p}, names,
                          [&](QVariant *row) { sum += row[2].toDouble() + row[0].toString().size() + row[1].toString().size(); });
        }
        benchmark::DoNotOptimize(sum);
    }
}

// ---- the priorities list ----

constexpr int kRecords = 200000;

std::vector<ExcelExports::ListRow> &listRows() {
    static std::vector<ExcelExports::ListRow> rows;
    if (!rows.empty()) return rows;
    rows.reserve(kRecords);
    // 20 participants x 1,000 alternatives x 10 objectives below 5 first-level objectives.
    for (int p = 0; p < 20; ++p)
        for (int k = 1; k <= 1000; ++k)
            for (int j = 0; j < 10; ++j) {
                ExcelExports::ListRow r;
                r.alt = {QStringLiteral("A%1").arg(k), QStringLiteral("Alt %1").arg(k)};
                r.pid = {QString::number(p + 2), QStringLiteral("Person %1").arg(p + 2)};
                r.path = {{QStringLiteral("N%1").arg(2 + j / 2), QStringLiteral("Group %1").arg(j / 2)},
                          {QStringLiteral("N%1").arg(10 + j), QStringLiteral("Leaf %1").arg(j)}};
                r.value = double((k * 7 + j + p) % 101) / 1010.0;
                r.numeric = true;
                rows.push_back(std::move(r));
            }
    return rows;
}

ExcelExports::ListOptions listOptions() {
    ExcelExports::ListOptions o;
    o.sheetName = QStringLiteral("PrioritiesByIntance");
    o.resultHeading = QStringLiteral("Priority");
    o.levels = 3;
    o.crossTable = true;
    for (int n = 1; n < 20; ++n) o.nodeOrder << QStringLiteral("N%1").arg(n);
    return o;
}

QString &folder() {
    static QTemporaryDir dir;
    static QString path = dir.path();
    return path;
}

void BM_PrioritiesListWorkbook(benchmark::State &state) {
    const auto &rows = listRows();
    const ExcelExports::ListOptions o = listOptions();
    const QString path = folder() + QStringLiteral("/list.xlsx");
    for (auto _ : state) {
        const Office::Workbook book = ExcelExports::listSheet(rows, o);
        if (!Office::writeWorkbook(path, book).isEmpty()) state.SkipWithError("not written");
    }
}

// Where the time of the workbook goes: laying the list out in memory, and
// writing a workbook laid out beforehand.
void BM_PrioritiesListLayoutOnly(benchmark::State &state) {
    const auto &rows = listRows();
    const ExcelExports::ListOptions o = listOptions();
    for (auto _ : state) {
        const Office::Workbook book = ExcelExports::listSheet(rows, o);
        benchmark::DoNotOptimize(book.sheets.size());
    }
}

void BM_PrioritiesListWriteOnly(benchmark::State &state) {
    const Office::Workbook book = ExcelExports::listSheet(listRows(), listOptions());
    const QString path = folder() + QStringLiteral("/written.xlsx");
    for (auto _ : state)
        if (!Office::writeWorkbook(path, book).isEmpty()) state.SkipWithError("not written");
}

// The same cells, found once beforehand, each written with one call.
struct PlainCell {
    int row, col;
    bool number;
    double value;
    QByteArray text;
};

std::vector<PlainCell> &plainCells() {
    static std::vector<PlainCell> cells;
    if (!cells.empty()) return cells;
    const Office::Workbook book = ExcelExports::listSheet(listRows(), listOptions());
    for (const auto &[at, c] : book.sheets[0].cells)
        cells.push_back({at.first - 1, at.second - 1, c.number, c.value, c.text.toUtf8()});
    return cells;
}

void BM_SameCellsWithLibxlsxwriter(benchmark::State &state) {
    const auto &cells = plainCells();
    const QByteArray path = QFile::encodeName(folder() + QStringLiteral("/direct.xlsx"));
    for (auto _ : state) {
        lxw_workbook *wb = workbook_new(path.constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "PrioritiesByIntance");
        workbook_add_worksheet(wb, "Sheet2");
        workbook_add_worksheet(wb, "Sheet3");
        for (const PlainCell &c : cells) {
            if (c.number) worksheet_write_number(ws, lxw_row_t(c.row), lxw_col_t(c.col), c.value, nullptr);
            else worksheet_write_string(ws, lxw_row_t(c.row), lxw_col_t(c.col), c.text.constData(), nullptr);
        }
        if (workbook_close(wb) != LXW_NO_ERROR) state.SkipWithError("not written");
    }
}

} // namespace

BENCHMARK(BM_TotalsByInstance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadParticipantRowsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrioritiesListWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameCellsWithLibxlsxwriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrioritiesListLayoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrioritiesListWriteOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
