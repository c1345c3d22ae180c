/*
 * Turns the model's results by participant into workbooks, writes them to disk and opens them. The
 * File menu's commands pass through byParticipant, which saves the model before the export runs;
 * the totals and ranks command calls its export directly. An export gathers records through
 * ExcelByParticipant, lays them out in memory as a Workbook and hands that to deliver. There are
 * three layouts: a formatted grid, a flat list with an optional computed cross-table, and a sheet
 * of totals and ranks with a chart. The formatted grid draws its frames through book.selection, so
 * a range must be selected before it is framed.
 */
#include "output/excel/ExcelExports.h"

#include "common/Globals.h"
#include "common/clsMousePointer.h"
#include "common/strBas.h"
#include "datagrid/DataGridTotals.h"
#include "hierarchy/TreeSupport.h"
#include "common/Guards.h"
#include "model/ModelContext.h"
#include "output/excel/ByParticipant.h"
#include "platform/QvError.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>

namespace ExcelExports {

using Office::Sheet;
using Office::Workbook;

namespace {

// The limit counts the heading rows too, so the checks against it add them to the number of
// records.
constexpr int kSheetRows = 1048576;
const QString kQuorvane = QStringLiteral("Quorvane");
const QString kGrandTotal = QStringLiteral("Grand Total");
// Starts with a space because it is appended directly to a title.
const QString kComputed = QStringLiteral(" (computed when written, not a live pivot table)");

// Numbers shown in the computed tables.
const QString kSumFormat = QStringLiteral("#,##0.0000");

// Bold is assigned, not added, so a call with the default also clears bold from a cell that had
// it.
void putSum(Sheet &s, int r, int c, double v, bool bold = false) {
    s.putNumber(r, c, v);
    s.at(r, c).style.numberFormat = kSumFormat;
    s.at(r, c).style.bold = bold;
}

} // namespace

// Sheets count from 0 in the selection and from 1 in the message. The sign is tested before the
// cast, since a negative index cast to size_t would become a huge one.
void SetExcelBorderAroundSelection(Office::Workbook &book) {
    const Office::Selection &s = book.selection;
    if (s.sheet < 0 || size_t(s.sheet) >= book.sheets.size())
        throw QvError(QvError::Generic, QStringLiteral("The workbook has no sheet %1 to frame a selection on.").arg(s.sheet + 1));
    book.sheets[size_t(s.sheet)].box(s.r1, s.c1, s.r2, s.c2);
}

// Frames the selection of the workbook the host currently holds. That is set by a live
// BuildingWorkbook, so outside one this can throw for want of a workbook.
void SetExcelBorderAroundSelection(WorkbookHost &w) {
    Office::Workbook *book = w.mExcelApp();
    if (!book)
        throw QvError(QvError::Generic, QStringLiteral("No spreadsheet export is running: there is no selection to frame."));
    SetExcelBorderAroundSelection(*book);
}

// The host's earlier workbook is read before the new one replaces it, and the destructor puts it
// back, also when an exception leaves the scope. Nested holders therefore unwind in order. The
// host keeps a bare pointer, so book must outlive this object: declare the workbook first and the
// holder after it.
BuildingWorkbook::BuildingWorkbook(WorkbookHost &w, Office::Workbook &book) : mHost(w), mBefore(w.mExcelApp()) {
    mHost.setExcelApp(&book);
}
BuildingWorkbook::~BuildingWorkbook() { mHost.setExcelApp(mBefore); }

// A rank is 1 plus the number of strictly greater values, so equal values share a rank and the
// next one is skipped: 0.5, 0.3, 0.5, 0.1 gives 1, 3, 1, 4. Every value is compared with every
// other, so the time grows with the square of the count.
std::vector<int> ranks(const std::vector<double> &values) {
    std::vector<int> out(values.size(), 1);
    for (size_t i = 0; i < values.size(); ++i)
        for (double v : values)
            if (v > values[i]) ++out[i];
    return out;
}

// ---- the formatted sheet ------------------------------------------------------------

void formattedSheet(Workbook &book, const QString &sheetName, const std::vector<Item> &alts, const std::vector<Item> &pids,
                    const QStringList &headings, const CellText &cell) {
    // The sheets are created before a reference to the first is taken; a later resize could leave
    // that reference dangling.
    book.sheets.resize(3);
    book.sheets[1].name = QStringLiteral("Sheet2");
    book.sheets[2].name = QStringLiteral("Sheet3");
    Sheet &s = book.sheets[0];
    s.name = sheetName;
    // Writes the selection that SetExcelBorderAroundSelection reads next. The leading 0 is the
    // index of the sheet being filled.
    auto select = [&](int r1, int c1, int r2, int c2) { book.selection = {0, r1, c1, r2, c2}; };
    // Two fixed columns, the alternative and the participant, stand before the headings: with 4
    // headings the last column is 6.
    const int lastCol = 2 + int(headings.size());
    // The product is taken in 64 bits because two int counts could overflow. The leading 1 is the
    // heading row: 1024 alternatives by 1024 participants make 1048576 rows, which with the
    // heading is one too many and is refused before any cell is filled.
    if (1 + qint64(alts.size()) * qint64(pids.size()) > kSheetRows)
        throw QvError(QvError::Generic, QObject::tr("The table has %1 rows; a sheet holds at most %2.")
                                            .arg(qint64(alts.size()) * qint64(pids.size()) + 1)
                                            .arg(kSheetRows));
    s.putText(1, 1, QStringLiteral("Alternative"));
    s.putText(1, 2, QStringLiteral("Instance"));
    for (int c = 0; c < headings.size(); ++c) s.putText(1, 3 + c, headings[c]);
    int r = 1;
    // Hundreds of thousands of cells on a large model: the running
    // command's window keeps painting while they are laid out.
    ProgressWindow::EveryFewRows tick;
    // Each alternative takes one block of rows, one per participant. With 3 participants the first
    // block is rows 2 to 4 and the second rows 5 to 7.
    for (const Item &a : alts) {
        const int first = r + 1;
        for (size_t k = 0; k < pids.size(); ++k) {
            ++r;
            // The name stands on the first row of its block only; the frame around the block shows
            // which rows belong to it.
            if (k == 0) s.putText(r, 1, a.name);
            s.putText(r, 2, pids[k].name);
            for (int c = 0; c < headings.size(); ++c) {
                tick();
                const QString text = cell(a, pids[k], c);
                // An empty text means there is no record for this combination, and the cell is
                // left untouched, so a missing value can be told from a stored 0.
                if (!text.isEmpty()) s.put(r, 3 + c, text);
            }
        }
        // Without participants r has not moved and first is already r + 1, so the range would be
        // upside down.
        if (!pids.empty()) {
            select(first, 1, r, lastCol);
            SetExcelBorderAroundSelection(book);
        }
    }
    const int end = s.endRight(1, 1);
    s.format(1, 1, 1, end, [](Office::Style &st) { st.rotation = 57; });
    select(1, 1, 1, end);
    SetExcelBorderAroundSelection(book);
    s.fitColumns(1, lastCol);
    // The framing moved the selection over the whole sheet. It ends on the single cell in row 2,
    // column 1, and selectedRow and selectedCol are set to the same cell.
    s.selectedRow = 2;
    s.selectedCol = 1;
    select(2, 1, 2, 1);
}

// For a caller that wants only the workbook: no host is involved, and the framing works on the
// local book directly.
Office::Workbook formattedSheet(const QString &sheetName, const std::vector<Item> &alts, const std::vector<Item> &pids,
                                const QStringList &headings, const CellText &cell) {
    Workbook book;
    formattedSheet(book, sheetName, alts, pids, headings, cell);
    return book;
}

// ---- the list and its computed table ----------------------------------------------

namespace {

// The cross-table of a list: rows by alternative and participant (the
// totals list: by alternative), columns by the objective levels in the
// model's node order (the totals list: by participant), sums of the values.
Office::CrossTable listCrossTable(const std::vector<ListRow> &rows, const ListOptions &o) {
    const bool byObjectives = o.objectives;
    // The goal counts as a level but gets no column, so 4 levels give the fields WRT1 to WRT3. A
    // model with only a goal gives none, and max keeps the count from going negative.
    const int F = byObjectives ? std::max(0, o.levels - 1) : 1;
    Office::CrossTableBuilder::Options to;
    to.title = QStringLiteral("PivotTable1") + kComputed;
    to.dataCaption = QStringLiteral("Sum of ") + o.resultHeading.trimmed();
    to.rowFields << QStringLiteral("Alternative");
    if (byObjectives) {
        to.rowFields << QStringLiteral("Instance");
        for (int f = 1; f <= F; ++f) to.columnFields << QStringLiteral("WRT%1").arg(f);
        // Columns follow the order of the model's nodes, not the order in which the records happen
        // to arrive.
        to.columnOrder = o.nodeOrder;
    } else {
        to.columnFields << QStringLiteral("Instance");
    }
    Office::CrossTableBuilder b(to);
    for (const ListRow &r : rows) {
        if (byObjectives) {
            if (r.path.empty()) continue;   // its objective is not in the hierarchy
            const Item down[2] = {r.alt, r.pid};
            // An objective higher in the tree has a shorter path than there are column fields, so
            // the count passed is the smaller of the two: with F = 3 and a path of one objective,
            // one key is read. Passing F would read past the end of the path.
            b.add(down, r.path.data(), std::min(F, int(r.path.size())), r.value);
        } else {
            // A total has one key each way, so the addresses of the single items serve as arrays
            // of length 1.
            b.add(&r.alt, &r.pid, 1, r.value);
        }
    }
    return b.table();
}

// Places a computed table with its title at row 1, column col0: the data
// caption and the column fields' captions in row 2, one row of heads per
// column field, the row fields' captions beside the last of them, then the
// rows. A name shows once, where its group starts; totals are bold.
void placeCrossTable(Sheet &s, const Office::CrossTable &ct, int col0) {
    // With col0 = 6, two row fields and two column fields, the row names go in columns 6 and 7 and
    // the sums start in column 8. The column heads fill rows 3 and 4, the row captions share row
    // 4, and the first line of sums is row 5.
    const int RF = int(ct.rowFields.size()), F = int(ct.columnFields.size());
    auto bold = [&](int r, int c, const QString &text) {
        s.putText(r, c, text);
        s.at(r, c).style.bold = true;
    };
    // Compares all fields from the outermost down to f, not f alone. An inner name repeated under
    // a new outer one starts a group again: after A / x, the head B / x shows both B and x.
    auto startsGroup = [](const std::vector<QStringList> &heads, size_t x, int f) {
        if (x == 0) return true;
        for (int g = 0; g <= f; ++g)
            if (heads[x - 1].value(g) != heads[x].value(g)) return true;
        return false;
    };
    bold(1, col0, ct.title);
    bold(2, col0, ct.dataCaption);
    for (int f = 0; f < F; ++f) bold(2, col0 + RF + f, ct.columnFields[f]);
    const int headRow0 = 3;
    // One head row is reserved even when there are no column fields, so the row captions still
    // come below row 2.
    const int fieldsRow = headRow0 + std::max(F, 1) - 1;
    const size_t columns = ct.columnHeads.size();
    for (size_t x = 0; x < columns; ++x) {
        const int c = col0 + RF + int(x);
        for (int f = 0; f < std::max(F, 1); ++f) {
            const QString text = ct.columnHeads[x].value(f);
            if (!text.isEmpty() && startsGroup(ct.columnHeads, x, f)) bold(headRow0 + f, c, text);
        }
    }
    for (int i = 0; i < RF; ++i) bold(fieldsRow, col0 + i, ct.rowFields[i]);
    // Only the number of rows is tested, and before the rows are written. The cross-table can need
    // more rows than the list beside it, because of its extra head rows and its total rows.
    if (qint64(fieldsRow) + qint64(ct.rowHeads.size()) > kSheetRows)
        throw QvError(QvError::Generic, QObject::tr("The computed table does not fit on one sheet."));
    int r = fieldsRow;
    for (size_t y = 0; y < ct.rowHeads.size(); ++y) {
        ++r;
        const bool total = ct.isTotalRow(y);
        for (int i = 0; i < RF; ++i) {
            const QString text = ct.rowHeads[y].value(i);
            // Skipping a repeated or empty name affects only the name cells; the sums of the row
            // are written below in any case.
            if (text.isEmpty() || !startsGroup(ct.rowHeads, y, i)) continue;
            if (total) bold(r, col0 + i, text);
            else s.putText(r, col0 + i, text);
        }
        const std::vector<double> &line = ct.values[y];
        for (size_t x = 0; x < columns; ++x) putSum(s, r, col0 + RF + int(x), line[x], total);
    }
    // Column col0 is left out of the fit: it holds the title of row 1, which is much longer than
    // the names under it.
    s.fitColumns(col0 + 1, col0 + RF + int(columns));
}

} // namespace

Office::Workbook listSheet(const std::vector<ListRow> &rows, const ListOptions &o) {
    Workbook book;
    book.sheets.resize(3);
    book.sheets[1].name = QStringLiteral("Sheet2");
    book.sheets[2].name = QStringLiteral("Sheet3");
    Sheet &s = book.sheets[0];
    s.name = QStringLiteral("Sheet1");
    // Besides Alternative and Instance there are L - 1 objective columns and then the result. With
    // 3 levels these are WRT1 and WRT2 in columns 3 and 4 and the result in column 5. Without
    // objectives the result is in column 3.
    const int L = std::max(1, o.levels);
    const int resultCol = o.objectives ? L + 2 : 3;
    s.putText(1, 1, QStringLiteral("Alternative"));
    s.putText(1, 2, QStringLiteral("Instance"));
    if (o.objectives)
        for (int k = 1; k <= L - 1; ++k) s.putText(1, k + 2, QStringLiteral("WRT%1").arg(k));
    s.putText(1, resultCol, o.resultHeading);
    // This return also comes before the cross-table, so an empty list never reaches the builder.
    if (rows.empty()) return book;   // the heading row alone, the sheet keeps its name
    // The heading takes one row, so the most that fits is 1048575 records.
    if (qint64(rows.size()) + 1 > kSheetRows)
        throw QvError(QvError::Generic, QObject::tr("The list has %1 records; a sheet holds at most %2 rows.")
                                            .arg(rows.size())
                                            .arg(kSheetRows - 1));
    int r = 1;
    for (const ListRow &row : rows) {
        ++r;
        s.putText(r, 1, row.alt.name);
        s.putText(r, 2, row.pid.name);
        // Such a record keeps its row with the two names, but its result is not written either.
        // The cross-table leaves it out as well, so the list and the sums agree.
        if (o.objectives && row.path.empty()) continue;   // its objective is not in the hierarchy
        // A path shorter than the deepest one leaves the remaining objective columns of the row
        // empty.
        for (size_t d = 0; d < row.path.size() && int(d) < L - 1; ++d) s.putText(r, 3 + int(d), row.path[d].name);
        // The numeric flag decides, not the value, so a result of 0 is written as a number. Other
        // results are written from their text, and an empty text leaves no cell.
        if (row.numeric) s.putNumber(r, resultCol, row.value);
        else if (!row.result.isEmpty()) s.put(r, resultCol, row.result);
    }
    // The table starts in the column right after the result and shares the list's rows from row 1
    // down.
    if (o.crossTable) placeCrossTable(s, listCrossTable(rows, o), resultCol + 1);
    s.name = o.sheetName;
    return book;
}

// ---- the totals and ranks workbook ----------------------------------------------------

Office::Workbook ranksWorkbook(const cParticipantsTotals &totals) {
    // The sums by alternative and participant, as the computed table shows them.
    Office::CrossTableBuilder::Options to;
    to.rowFields << QStringLiteral("Alternative");
    to.columnFields << QStringLiteral("Instance");
    // The builder sums by key, so records with the same alternative and participant are added
    // together here, while the RawData sheet lists each of them.
    Office::CrossTableBuilder b(to);
    for (const PidAltTotal &t : totals) b.add({{t.AID, t.AIDname}}, {{QString::number(t.PID), t.PIDName}}, t.Total);
    const Office::CrossTable ct = b.table();
    // The last row and the last column of the table are the grand totals. H and n count the real
    // alternatives and participants, and v(H, j) and v(k, n) read the totals. The subtraction
    // relies on the totals being present, which is why the export returns before this point when
    // there are no records.
    const int H = int(ct.rowHeads.size()) - 1, n = int(ct.columnHeads.size()) - 1;   // without the grand totals
    const auto altName = [&](int k) { return ct.rowHeads[size_t(k)].value(0); };
    const auto pidName = [&](int j) { return ct.columnHeads[size_t(j)].value(0); };
    const auto v = [&](int k, int j) { return ct.values[size_t(k)][size_t(j)]; };

    Workbook book;
    // Both sheets must exist before the references p and raw are taken.
    book.sheets.resize(2);
    Sheet &p = book.sheets[0];
    Sheet &raw = book.sheets[1];
    p.name = QStringLiteral("PivotTableAndRanks");
    raw.name = QStringLiteral("RawData");

    raw.putText(1, 1, QStringLiteral("Alternative"));
    raw.putText(1, 2, QStringLiteral("Instance"));
    raw.putText(1, 3, QStringLiteral("Priority"));
    int rr = 1;
    for (const PidAltTotal &t : totals) {
        ++rr;
        raw.putText(rr, 1, t.AIDname);
        raw.putText(rr, 2, t.PIDName);
        raw.putNumber(rr, 3, t.Total);
    }
    raw.fitColumns();

    // The computed table at A2 in the classic layout: D = B4, L = (H + 3, n + 1).
    p.putText(1, 1, QStringLiteral("Pivot Table") + kComputed);
    p.at(1, 1).style.bold = true;
    p.putText(2, 1, QStringLiteral(" "));
    p.putText(2, 2, QStringLiteral("Instance"));
    p.putText(3, 1, QStringLiteral("Alternative"));
    for (int j = 0; j < n; ++j) p.putText(3, 2 + j, pidName(j));
    p.putText(3, n + 2, kGrandTotal);
    // Both loops run one step past the names to take in the grand totals. With H = 3 and n = 2 the
    // alternatives are in rows 4 to 6 and the totals in row 7 and column 4.
    for (int k = 0; k <= H; ++k) {
        p.putText(4 + k, 1, k < H ? altName(k) : kGrandTotal);
        for (int j = 0; j <= n; ++j) putSum(p, 4 + k, 2 + j, v(k, j));
    }

    // A rank table: its title row, the names down column A, the ranks
    // centred, framed as a plain table with a line under the title row, filled.
    auto rankTable = [&](int top, const QString &title, int fill, bool boldNames, auto rankOf) {
        p.putText(top, 1, title);
        for (int j = 0; j < n; ++j) p.putText(top, 2 + j, pidName(j));
        for (int k = 0; k < H; ++k) {
            p.putText(top + 1 + k, 1, altName(k));
            for (int j = 0; j < n; ++j) {
                p.putNumber(top + 1 + k, 2 + j, rankOf(k, j));
                p.at(top + 1 + k, 2 + j).style.centred = true;
            }
        }
        // With boldNames the title cell and the names in column A are bold and the participants'
        // names stay plain; without it the whole title row is bold and the names in column A are
        // plain.
        p.format(top, 1, top, boldNames ? 1 : n + 1, [](Office::Style &st) { st.bold = true; });
        if (boldNames) p.format(top + 1, 1, top + H, 1, [](Office::Style &st) { st.bold = true; });
        p.format(top, 1, top + H, n + 1, [fill](Office::Style &st) { st.fill = fill; });
        p.box(top, 1, top + H, n + 1);
        // The line is added to the edges already there with |=. A plain assignment would remove
        // the frame that box has just drawn round the title row.
        p.format(top, 1, top, n + 1, [](Office::Style &st) { st.edges |= Office::EdgeBottom; });
    };
    // The two tables rank the same totals in different directions: byInstance[j] compares the
    // alternatives within one participant, byAlternative[k] compares the participants on one
    // alternative. The grand totals are kept out of both, since they would outrank the real
    // entries.
    std::vector<std::vector<int>> byInstance(static_cast<size_t>(n)), byAlternative(static_cast<size_t>(H));
    for (int j = 0; j < n; ++j) {
        std::vector<double> col;
        for (int k = 0; k < H; ++k) col.push_back(v(k, j));
        byInstance[size_t(j)] = ranks(col);
    }
    for (int k = 0; k < H; ++k) {
        std::vector<double> row;
        for (int j = 0; j < n; ++j) row.push_back(v(k, j));
        byAlternative[size_t(k)] = ranks(row);
    }
    // The tops follow from H. With H = 3 the totals end in row 7, this table takes rows 9 to 12
    // and the next one rows 16 to 19. A change to the height of one table must be carried into the
    // tops of those below it.
    rankTable(H + 6, QStringLiteral("Ranks of Alternatives"), 36, true,
              [&](int k, int j) { return byInstance[size_t(j)][size_t(k)]; });
    rankTable(2 * H + 10, QStringLiteral("Ranks of Instances"), 35, false,
              [&](int k, int j) { return byAlternative[size_t(k)][size_t(j)]; });
    // Fits all columns first; the block below then replaces the width of column A, so the order
    // matters.
    p.fitColumns();
    {
        // Column A is fitted to its names, not to the title above the table.
        Sheet colA;
        for (const auto &[pos, cell] : p.cells)
            if (pos.second == 1 && pos.first > 1) colA.cells[pos] = cell;
        colA.fitColumns();
        // The width is replaced only if the scratch sheet worked one out; otherwise the first fit
        // stands.
        if (colA.widths.count(1)) p.widths[1] = colA.widths[1];
    }
    p.selectedRow = 1;
    p.selectedCol = 1;

    // The chart covers rows 4 to H + 3 and columns 2 to n + 1, which stops just short of the grand
    // totals on both sides; with them included the bars of the real entries would be dwarfed. Row
    // 3 names the series. The data sheet is found by name, so it must match p.name.
    Office::ChartSheet chart;
    chart.name = QStringLiteral("Alternatives");
    chart.dataSheet = p.name;
    chart.firstRow = 4;
    chart.lastRow = H + 3;
    chart.categoryCol = 1;
    chart.firstSeriesCol = 2;
    chart.lastSeriesCol = n + 1;
    chart.nameRow = 3;
    book.charts.push_back(chart);
    book.chartsAfter = 1;
    book.active = 0;
    return book;
}

// ---- the exports on the open model ------------------------------------------------

namespace {

// The main window's wait cover while an export runs, taken down on every way out.
struct Cover {
    WorkbookHost &w;
    explicit Cover(WorkbookHost &host) : w(host) { w.pCoverOn(true, false, QStringLiteral("Please wait...")); }
    ~Cover() { w.pCoverOn(false); }
};

} // namespace

// Returns an empty text when the file was written, otherwise the reason. With quiet no box is
// shown and the caller passes the text on, as the totals and ranks export does; the other exports
// here ignore the result.
QString deliver(ModelContext &model, WorkbookHost &w, const Workbook &book, const QString &tag, bool quiet) {
    const QString folder = Office::exportFolder();
    // Only the last suffix is dropped: a model file "Plan.v2.x" with the tag ValuesByInstance
    // gives "Plan.v2 ValuesByInstance". A model without a file name gives the tag alone.
    QString base = QFileInfo(model.mAppFilename).completeBaseName();
    base = base.isEmpty() ? tag : base + QLatin1Char(' ') + tag;
    const QString path = Office::freshPath(folder, base);
    QString why;
    {
        // The inner scope closes the progress window before any of the message boxes below can
        // appear.
        ProgressWindow progress(QObject::tr("Writing the workbook %1...").arg(QFileInfo(path).fileName()), w.frmMainWidget(),
                                ProgressWindow::cancellable());
        why = Office::writeWorkbook(path, book);
        // Stopped by its Cancel: nothing was written, nothing to tell.
        if (progress.cancelled()) return why.isEmpty() ? Office::cancelledText() : why;
    }
    if (!why.isEmpty()) {
        // A failure goes to the log even when quiet holds back the box.
        Globals::subWriteLog(QStringLiteral("Spreadsheet export: %1 could not be written: %2").arg(path, why));
        const QString text = QObject::tr("The workbook %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why);
        if (!quiet) Prompt::MsgBox(text, Prompt::vbExclamation, kQuorvane, w.frmMainWidget());
        return text;
    }
    // The file is opened in quiet mode too; quiet only drops the message. Failing to open it does
    // not count as a failed export, because the workbook is on disk.
    if (!Office::openFile(path) && !quiet)
        Prompt::MsgBox(QObject::tr("No program could open the workbook. It is in %1.").arg(QDir::toNativeSeparators(path)),
                       Prompt::vbInformation, kQuorvane, w.frmMainWidget());
    return QString();
}

namespace {

// The key is the PID in decimal, the same form the record keys start with, so the lookups of the
// formatted sheets depend on it.
std::vector<Item> participantItems(const ExcelByParticipant::Participants &pids) {
    std::vector<Item> out;
    for (const QVParticipant &p : pids) out.push_back({QString::number(p.PID), p.Name});
    return out;
}

// With rebuild the host refreshes the grid's selection first, as alternativeList reads
// mcAltsSelected directly afterwards. Without it the selection is used as it stands.
std::vector<Item> alternativeItems(ModelContext &model, WorkbookHost &w, bool rebuild) {
    if (rebuild) w.SetSelectedAlternativesCollection();
    std::vector<Item> out;
    for (const QString &aid : ExcelByParticipant::alternativeList(model.mcAltsSelected, model.mcAltsGlobal)) {
        const AltGlobal *a = model.mcAltsGlobal.Find(aid);
        // An id not found among the global alternatives keeps its row, with an empty name.
        out.push_back({aid, a ? a->AltName : QString()});
    }
    return out;
}

// The covering objectives: their keys and captions as the tree shows them,
// without the priorities the tree shows beside them: those are the shown
// participant's, and the sheet's rows are every participant's.
std::vector<Item> objectiveItems(ModelContext &model) {
    std::vector<Item> out;
    const std::vector<QString> covering = DataGrid::coveringObjectives(model);
    // The list counts from 1, as the data grid's columns do.
    for (size_t j = 1; j < covering.size(); ++j) {
        // The caption comes from the tree, and from the node's definition when the tree has none.
        // An objective with neither still gets its column, so that column c of the sheet and
        // objectives[c] stay in step.
        const QString &nid = covering[j];
        const TreeNode node = TreeSupport::treeNode(model, nid);
        QString caption = node.isNull() ? QString() : strBas::fcnStripPriorityText(node.Text());
        if (caption.isEmpty())
            if (const NodeDefs *d = model.mcNodeDefs.Find(nid)) caption = d->NodeName;
        out.push_back({nid, caption});
    }
    return out;
}

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 reads 0.3, not
// 0.30000000000000004.
QString number(double v) { return QString::number(v, 'g', 15); }

// A formatted sheet of values looked up by PID & AID & WRT.
template <class Lookup>
void formattedByObjective(ModelContext &model, WorkbookHost &w, const QString &sheetName, Lookup text) {
    const std::vector<Item> pids = participantItems(ExcelByParticipant::activeParticipants(model));
    const std::vector<Item> objectives = objectiveItems(model);
    const std::vector<Item> alts = alternativeItems(model, w, true);
    QStringList headings;
    for (const Item &o : objectives) headings << o.name;
    Workbook book;
    // Held until deliver has returned, so the host points at this workbook during both the layout
    // and the writing.
    const BuildingWorkbook holding(w, book);
    formattedSheet(book, sheetName, alts, pids, headings, [&](const Item &a, const Item &p, int c) {
        // Participant "3", alternative "A1" and objective "N5" make the key "3A1N5". The order of
        // the parts must match the keys of the ByParticipant collections, or every lookup misses
        // and the sheet comes out blank.
        return text(p.key + a.key + objectives[size_t(c)].key);
    });
    deliver(model, w, book, sheetName);
}

// The hierarchy's depth (the goal counting 1), the objectives above each node, and their order.
struct Hierarchy {
    int levels = 1;
    QStringList order;
    // A reference, so a Hierarchy must not outlive its model. Levels and order are taken once, in
    // the constructor, and do not follow later changes to the nodes.
    const ModelContext &m;
    explicit Hierarchy(const ModelContext &mc) : m(mc) {
        for (const NodeDefs &d : m.mcNodeDefs) {
            order << d.NID;
            // A node without a parent has its place in the order but adds no depth.
            if (d.Parent.isEmpty()) continue;
            // The path leaves out the goal, hence the 1: for a node two steps below the goal the
            // path has 2 entries and the depth is 3. A node that is not in the hierarchy has an
            // empty path and changes nothing.
            levels = std::max(levels, int(pathTo(d.NID).size()) + 1);
        }
    }
    // The objectives from a child of the goal down to nid; empty when nid is not in the hierarchy.
    std::vector<Item> pathTo(const QString &nid) const {
        std::vector<Item> path;
        QString cur = nid;
        // The count bounds the walk, so parent links that run in a circle cannot hang it.
        for (int guard = 0; guard < 10000; ++guard) {
            const NodeDefs *d = m.mcNodeDefs.Find(cur);
            // A link to a node that does not exist drops the whole path rather than returning a
            // part of it.
            if (!d) return {};
            if (d->Parent.isEmpty()) {
                // The goal ends the walk; a trash-can node has no parent either.
                if (path.empty() || m.mcNodeDefs.isEmpty() || m.mcNodeDefs.Item(1).NID.compare(cur, Qt::CaseInsensitive) != 0)
                    return {};
                break;
            }
            // The walk goes upwards, so each objective is put in front of those already found, and
            // the path reads from the top down.
            path.insert(path.begin(), Item{d->NID, d->NodeName});
            cur = d->Parent;
        }
        return path;
    }
};

template <class Records, class Result>
std::vector<ListRow> listRows(const Hierarchy &h, const Records &records, Result result) {
    std::vector<ListRow> rows;
    rows.reserve(size_t(records.Count()));
    for (const auto &r : records) {
        ListRow row;
        row.alt = {r.AID, r.AIDname};
        row.pid = {QString::number(r.PID), r.PIDName};
        row.path = h.pathTo(r.WRT);
        // The last step takes the name the record carries, while its key stays that of the node.
        // The test is needed because back() on an empty path is undefined.
        if (!row.path.empty()) row.path.back().name = r.WRTname;
        // The callback fills in the result, as a number with numeric set or as a text; the rest of
        // the row is the same for all record types.
        result(r, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

void deliverList(ModelContext &model, WorkbookHost &w, const std::vector<ListRow> &rows, ListOptions o, const QString &tag) {
    const Workbook book = listSheet(rows, o);
    deliver(model, w, book, tag);
}

// The objectives flag is left at its default here. The totals list, which has no objectives,
// builds its own options instead.
ListOptions listOptions(const Hierarchy &h, const QString &sheet, const QString &heading, bool pivot) {
    ListOptions o;
    o.sheetName = sheet;
    o.resultHeading = heading;
    o.levels = h.levels;
    o.crossTable = pivot;
    o.nodeOrder = h.order;
    return o;
}

// A list of one number per participant, alternative and covering objective.
template <class Records, class Record>
void deliverNumbers(ModelContext &model, WorkbookHost &w, const Records &records, double Record::*number, const QString &sheet,
                    const QString &heading, bool pivot, const QString &tag) {
    // One Hierarchy serves both the rows and the options, so the number of WRT columns fits the
    // longest path among the rows. The member pointer picks the field to report, which lets
    // priorities and values share this code.
    const Hierarchy h(model);
    deliverList(model, w, listRows(h, records, [number](const Record &r, ListRow &row) {
                    row.value = r.*number;
                    row.numeric = true;
                }),
                listOptions(h, sheet, heading, pivot), tag);
}

} // namespace

void DgAltValuesByInstanceToExcelFormatted(ModelContext &model, WorkbookHost &w) {
    const cParticipantsValues values = ExcelByParticipant::modelValuesByInstance(model, w);
    formattedByObjective(model, w, QStringLiteral("ValuesByInstance"), [&](const QString &key) {
        const PidAltValues *v = values.Find(key);
        // A combination without a record gives an empty text and so an empty cell, while a stored
        // 0 shows as 0.
        return v ? number(v->Value) : QString();
    });
}

void DgAltPrioritiesByInstanceToExcelFormatted(ModelContext &model, WorkbookHost &w) {
    Cover cover(w);
    // Taken in the data grid's own mode and normalisation, so that a participant's priorities here
    // add up to his totals in the totals workbook.
    const cDgPidAltPriorities prios = ExcelByParticipant::gridPrioritiesByInstance(model, w);
    formattedByObjective(model, w, QStringLiteral("PrioritiesByInstance"), [&](const QString &key) {
        const PidDgAltPriorities *v = prios.Find(key);
        return v ? number(v->Priority) : QString();
    });
}

void DgAltDataByInstanceToExcelFormatted(ModelContext &model, WorkbookHost &w) {
    // Data are read for all alternatives; the sheet looks up only those in its own rows, which
    // narrows them to the selection. The last argument turns the id of a rating intensity into its
    // name.
    const cParticipantsData data =
        ExcelByParticipant::dataByParticipant(model, ExcelByParticipant::activeParticipants(model), true);
    formattedByObjective(model, w, QStringLiteral("DataByInstance"), [&](const QString &key) {
        const PidAltData *v = data.Find(key);
        return v ? v->Data : QString();
    });
}

void DgAltTotalsByInstanceToExcelFormatted(ModelContext &model, WorkbookHost &w) {
    Cover cover(w);
    cParticipantsTotals totals;
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(model, w, totals);
    // The totals arrive without keys, so an index by PID and AID is built here. Both sides are put
    // in upper case, which lets ids that differ only in case meet. Should a pair occur twice, the
    // later total replaces the earlier one.
    QHash<QString, double> byKey;
    for (const PidAltTotal &t : totals) byKey.insert(QString::number(t.PID) + t.AID.toUpper(), t.Total);
    const std::vector<Item> pids = participantItems(ExcelByParticipant::activeParticipants(model));
    const std::vector<Item> alts = alternativeItems(model, w, true);
    Workbook book;
    const BuildingWorkbook holding(w, book);
    formattedSheet(book, QStringLiteral("TotalsByInstance"), alts, pids, {QStringLiteral("Total Priority")},
                   [&](const Item &a, const Item &p, int) {
                       auto it = byKey.constFind(p.key + a.key.toUpper());
                       return it == byKey.cend() ? QString() : number(*it);
                   });
    deliver(model, w, book, QStringLiteral("TotalsByInstance"));
}

void DgAltPrioritiesByInstanceToExcel(ModelContext &model, WorkbookHost &w, bool bPivotTable) {
    Cover cover(w);
    deliverNumbers(model, w, ExcelByParticipant::gridPrioritiesByInstance(model, w), &PidDgAltPriorities::Priority,
                   QStringLiteral("PrioritiesByIntance"), QStringLiteral("Priority"), bPivotTable,
                   QStringLiteral("PrioritiesByInstance"));
}

void DgAltValuesByInstanceToExcel(ModelContext &model, WorkbookHost &w, bool bPivotTable) {
    deliverNumbers(model, w, ExcelByParticipant::modelValuesByInstance(model, w), &PidAltValues::Value,
                   QStringLiteral("ValuesByInstance"), QStringLiteral("Value"), bPivotTable,
                   QStringLiteral("ValuesByInstance"));
}

void DgAltDataByInstanceToExcelUnformatted(ModelContext &model, WorkbookHost &w) {
    const cParticipantsData records = ExcelByParticipant::dataByParticipant(model, ExcelByParticipant::activeParticipants(model), true);
    const Hierarchy h(model);
    // The result is a text and value is not set, so no cross-table is asked for: it would have
    // nothing to sum.
    deliverList(model, w, listRows(h, records, [](const PidAltData &r, ListRow &row) { row.result = r.Data; }),
                listOptions(h, QStringLiteral("DataByInstance"), QStringLiteral("Data "), false), QStringLiteral("DataByInstance"));
}

void DgAltTotalsByInstanceToExcel(ModelContext &model, WorkbookHost &w, bool bPivotTable) {
    Cover cover(w);
    cParticipantsTotals totals;
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(model, w, totals);
    std::vector<ListRow> rows;
    rows.reserve(size_t(totals.Count()));
    for (const PidAltTotal &t : totals) {
        ListRow row;
        row.alt = {t.AID, t.AIDname};
        row.pid = {QString::number(t.PID), t.PIDName};
        row.value = t.Total;
        row.numeric = true;
        rows.push_back(std::move(row));
    }
    ListOptions o;
    o.sheetName = QStringLiteral("TotalsByInstance");
    o.resultHeading = QStringLiteral("Priority");
    // Needed because these rows have no path: with objectives on, listSheet would take each one
    // for a record outside the hierarchy and leave out its total.
    o.objectives = false;
    o.crossTable = bPivotTable;
    deliverList(model, w, rows, o, QStringLiteral("TotalsByInstance"));
}

void QvcModelDgAltTotalsandRanksByInstanceToExcelPivotTable(ModelContext &model, WorkbookHost &w, QString &ReturnMsg) {
    Cover cover(w);
    cParticipantsTotals totals;
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(model, w, totals);
    // Stops before ranksWorkbook, which counts on at least one record.
    if (totals.Count() == 0) {
        ReturnMsg = QStringLiteral("No data.  You might need to extract one or more Instances");
        return;
    }
    // Quiet, so that the outcome is told once, by the caller from ReturnMsg, after the cover has
    // come down.
    const QString why = deliver(model, w, ranksWorkbook(totals), QStringLiteral("TotalsAndRanksByInstance"), true);
    ReturnMsg = why.isEmpty() ? QStringLiteral("Pivot table and chart are in spreadsheet.") : why;
}

// ---- the main window's commands ---------------------------------------------------

namespace {

// Says so when the combined participant's priorities, about to be written,
// leave out clusters the participants judged; the workbook is still written.
void tellIfNotCombined(ModelContext &model, WorkbookHost &w) {
    // Starts at 0, so the notice appears only when the count has finished and found something.
    int missing = 0;
    Guards::Quietly("tellIfNotCombined", [&] {
        missing = ExcelByParticipant::uncombinedClusters(model, ExcelByParticipant::activeParticipants(model));
    });
    if (missing == 0) return;
    Prompt::MsgBox(QObject::tr("The combined participant's priorities leave out the participants' judgments of %n "
                               "cluster(s), which have not been combined; its results there are not the group's. "
                               "Combine the judgments for the entire hierarchy first to include them.",
                               nullptr, missing),
                   Prompt::vbInformation, kQuorvane, w.frmMainWidget());
}

// The shared pattern of the by-participant commands: a model with global
// alternatives, saved with a revert backup, then the export under the
// hourglass; a failure the export passes on is told, and the pointer comes back.
template <class F>
void byParticipant(ModelContext &model, WorkbookHost &w, const char *description, F exportIt) {
    if (model.mcAltsGlobal.Count() == 0) {
        Prompt::MsgBox(QStringLiteral("There are no global alternatives in the model"), Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }
    // Declared outside the block below, so that the failure is told after the progress window has
    // closed.
    QString failed;
    {
        // The backup's description says what is done: "Before Sending Data by Instance to Excel".
        QString what = QString::fromLatin1(description);
        // Drops the 7 characters of "Before ", so the window reads "Sending Data by Instance to
        // Excel..." while the backup keeps the full description.
        if (what.startsWith(QLatin1String("Before "))) what.remove(0, 7);
        ProgressWindow progress(what + QStringLiteral("..."), w.frmMainWidget(), ProgressWindow::cancellable());
        // The workbook is read from the file: without the open changes saved
        // into it, it would not show the model the user sees.
        model.mAbort = 0;
        // A Cancel at this point leaves the model and its file untouched.
        if (progress.cancelled()) return;
        const ModelContext::RevertCopy outcome = model.SaveAndMakeRevertBackup(QString::fromLatin1(description));
        // A declined save was the user's own choice and ends the command without a word; a save
        // that failed is explained below.
        if (outcome == ModelContext::RevertCopy::Declined) return;
        if (outcome == ModelContext::RevertCopy::NotSaved) {
            Prompt::MsgBox(QStringLiteral("The export was not done: the open changes could not be saved first.\n\n"
                                          "The model is as it was, and your changes are still open."),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.frmMainWidget());
            return;
        }
        // A Cancel during the save stops the export; the save, which kept the
        // user's edits, stands.
        if (progress.cancelled()) return;
        progress.say(QObject::tr("Gathering the results by participant..."));
        // Only a QvError is turned into a message; any other exception passes through to the
        // caller.
        try {
            exportIt();
        } catch (const QvError &e) {
            failed = e.message();
        }
    }
    if (!failed.isEmpty())
        Prompt::MsgBox(QObject::tr("The workbook could not be made: %1").arg(failed), Prompt::vbExclamation, kQuorvane, w.frmMainWidget());
}

void notAvailable(WorkbookHost &w, const QString &what) {
    Prompt::MsgBox(QStringLiteral("%1 is not available in this version of Quorvane.").arg(what), Prompt::vbOKOnly, QString(), w.frmMainWidget());
}

} // namespace

void mnuFileIODataByInstanceToExcel(ModelContext &model, WorkbookHost &w) {
    byParticipant(model, w, "Before Sending Data by Instance to Excel", [&] { DgAltDataByInstanceToExcelFormatted(model, w); });
}
void mnuFileIOValuesByInstanceToExcel(ModelContext &model, WorkbookHost &w) {
    byParticipant(model, w, "Before Sending Values by Instance to Excel", [&] { DgAltValuesByInstanceToExcelFormatted(model, w); });
}
void mnuFileIOValuesByInstanceToExcelPivotTable(ModelContext &model, WorkbookHost &w) {
    byParticipant(model, w, "Before Sending Values by Instance to Excel Pivot Table", [&] { DgAltValuesByInstanceToExcel(model, w, true); });
}
void mnuFileIOPrioritiesByInstanceToExcel(ModelContext &model, WorkbookHost &w) {
    byParticipant(model, w, "Before Sending Priorities by Instance to Excel", [&] {
        // Inside the export step, so the notice comes after the save, and not at all when the save
        // was declined or failed. The data and values commands go without it, as they report
        // stored entries and not computed priorities.
        tellIfNotCombined(model, w);
        DgAltPrioritiesByInstanceToExcelFormatted(model, w);
    });
}
void mnuFileIOPrioritiesByInstanceToExcelPivotTable(ModelContext &model, WorkbookHost &w) {
    byParticipant(model, w, "Before Sending Priorities by Instance to Excel Pivot Table",
                  [&] {
                      tellIfNotCombined(model, w);
                      DgAltPrioritiesByInstanceToExcel(model, w, true);
                  });
}
void mnuFileIOTotalsByInstanceToExcel(ModelContext &model, WorkbookHost &w) {
    byParticipant(model, w, "Before Sending Totals by Instance to Excel", [&] {
        tellIfNotCombined(model, w);
        DgAltTotalsByInstanceToExcelFormatted(model, w);
    });
}
void mnuFileIOTotalsByInstanceToExcelPivotTable(ModelContext &model, WorkbookHost &w) {
    byParticipant(model, w, "Before Sending Totals by Instance to Excel Pivot Table", [&] {
        tellIfNotCombined(model, w);
        DgAltTotalsByInstanceToExcel(model, w, true);
    });
}

// Does not go through byParticipant, so no revert backup is made. The notice comes before the
// progress window opens, and the closing message after that window is gone, since it lives inside
// the try block.
void mnuEditAltInstancePivotTableCreate_click(ModelContext &model, WorkbookHost &w) {
    QString ReturnMsg;
    try {
        tellIfNotCombined(model, w);
        ProgressWindow progress(QObject::tr("Gathering the totals and ranks by participant..."), w.frmMainWidget(),
                                ProgressWindow::cancellable());
        // The gathering saves the open edits first: a Cancel before it changes nothing.
        if (progress.cancelled()) ReturnMsg = Office::cancelledText();
        else QvcModelDgAltTotalsandRanksByInstanceToExcelPivotTable(model, w, ReturnMsg);
    } catch (const QvError &e) {
        // Replaces whatever the export may already have put into ReturnMsg, so that only the
        // failure is reported.
        ReturnMsg = QObject::tr("The workbook could not be made: %1").arg(e.message());
    }
    if (!ReturnMsg.isEmpty()) Prompt::MsgBox(ReturnMsg, Prompt::vbOKOnly, QString(), w.frmMainWidget());
}

// These three commands can still be called, but they only tell the user so and leave the model
// alone.
void DoInputFromExcel(WorkbookHost &w) { notAvailable(w, QStringLiteral("Input from Excel")); }
void ImportDataFromExternalDB(WorkbookHost &w) { notAvailable(w, QStringLiteral("Importing data from an external data source")); }
void ExportDataToExternalDB(WorkbookHost &w) { notAvailable(w, QStringLiteral("Exporting data to an external data source")); }

} // namespace ExcelExports
