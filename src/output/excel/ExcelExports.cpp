#include "output/excel/ExcelExports.h"

#include "common/Globals.h"
#include "common/clsMousePointer.h"
#include "datagrid/DataGridTotals.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/frmMain.h"
#include "output/excel/ByParticipant.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace ExcelExports {

using Office::Sheet;
using Office::Workbook;

namespace {

constexpr int kSheetRows = 1048576;
const QString kQuorvane = QStringLiteral("Quorvane");
const QString kGrandTotal = QStringLiteral("Grand Total");
const QString kComputed = QStringLiteral(" (computed when written, not a live pivot table)");

// The selection of the sheet an export is building, for the frame operation.
struct Selection {
    Sheet *sheet = nullptr;
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
};
Selection *gBuilding = nullptr;

struct Building {
    Selection sel;
    Selection *before;
    explicit Building(Sheet &s) : before(gBuilding) {
        sel.sheet = &s;
        gBuilding = &sel;
    }
    ~Building() { gBuilding = before; }
    void select(int r1, int c1, int r2, int c2) {
        sel.r1 = r1, sel.c1 = c1, sel.r2 = r2, sel.c2 = c2;
    }
};

// Names shared by items of different keys are shown with their key: "Alpha (A1)".
void labelShared(std::vector<Item> &items) {
    QHash<QString, QSet<QString>> keysOf;
    for (const Item &i : items) keysOf[i.name].insert(i.key.toUpper());
    for (Item &i : items)
        if (keysOf.value(i.name).size() > 1) i.name = QStringLiteral("%1 (%2)").arg(i.name, i.key);
}

// Items in first-appearance order, by key.
struct Distinct {
    std::vector<Item> items;
    QHash<QString, int> at;   // upper-cased key -> position
    int add(const Item &i) {
        const QString k = i.key.toUpper();
        auto it = at.constFind(k);
        if (it != at.cend()) return *it;
        items.push_back(i);
        at.insert(k, int(items.size()) - 1);
        return int(items.size()) - 1;
    }
};

// Numbers shown in the computed tables.
const QString kSumFormat = QStringLiteral("#,##0.0000");

void putSum(Sheet &s, int r, int c, double v, bool bold = false) {
    s.putNumber(r, c, v);
    s.at(r, c).style.numberFormat = kSumFormat;
    s.at(r, c).style.bold = bold;
}

} // namespace

void SetExcelBorderAroundSelection() {
    if (!gBuilding || !gBuilding->sheet)
        throw QvError(QvError::Generic, QStringLiteral("No spreadsheet export is running: there is no selection to frame."));
    const Selection &s = *gBuilding;
    s.sheet->box(s.r1, s.c1, s.r2, s.c2);
}

std::vector<int> ranks(const std::vector<double> &values) {
    std::vector<int> out(values.size(), 1);
    for (size_t i = 0; i < values.size(); ++i)
        for (double v : values)
            if (v > values[i]) ++out[i];
    return out;
}

// ---- the formatted sheet ------------------------------------------------------------

Office::Workbook formattedSheet(const QString &sheetName, const std::vector<Item> &alts, const std::vector<Item> &pids,
                                const QStringList &headings,
                                const std::function<QString(const Item &, const Item &, int)> &cell) {
    Workbook book;
    book.sheets.resize(3);
    book.sheets[1].name = QStringLiteral("Sheet2");
    book.sheets[2].name = QStringLiteral("Sheet3");
    Sheet &s = book.sheets[0];
    s.name = sheetName;
    Building b(s);
    const int lastCol = 2 + int(headings.size());
    if (1 + qint64(alts.size()) * qint64(pids.size()) > kSheetRows)
        throw QvError(QvError::Generic, QObject::tr("The table has %1 rows; a sheet holds at most %2.")
                                            .arg(qint64(alts.size()) * qint64(pids.size()) + 1)
                                            .arg(kSheetRows));
    s.putText(1, 1, QStringLiteral("Alternative"));
    s.putText(1, 2, QStringLiteral("Instance"));
    for (int c = 0; c < headings.size(); ++c) s.putText(1, 3 + c, headings[c]);
    int r = 1;
    for (const Item &a : alts) {
        const int first = r + 1;
        for (size_t k = 0; k < pids.size(); ++k) {
            ++r;
            if (k == 0) s.putText(r, 1, a.name);
            s.putText(r, 2, pids[k].name);
            for (int c = 0; c < headings.size(); ++c) {
                const QString text = cell(a, pids[k], c);
                if (!text.isEmpty()) s.put(r, 3 + c, text);
            }
        }
        if (!pids.empty()) {
            b.select(first, 1, r, lastCol);
            SetExcelBorderAroundSelection();
        }
    }
    const int end = s.endRight(1, 1);
    s.format(1, 1, 1, end, [](Office::Style &st) { st.rotation = 57; });
    b.select(1, 1, 1, end);
    SetExcelBorderAroundSelection();
    s.fitColumns(1, lastCol);
    s.selectedRow = 2;
    s.selectedCol = 1;
    return book;
}

// ---- the list and its computed table ----------------------------------------------

namespace {

// The cross-table of a list: rows by alternative (and participant), columns
// by the objective levels (or the participant), sums of the rows' values.
void crossTable(Sheet &s, const std::vector<ListRow> &rows, const ListOptions &o, int col0) {
    const bool byObjectives = o.objectives;
    const int RF = byObjectives ? 2 : 1;             // row fields
    const int F = byObjectives ? std::max(0, o.levels - 1) : 1;   // column fields
    QHash<QString, int> nodePos;
    for (int i = 0; i < o.nodeOrder.size(); ++i) nodePos.insert(o.nodeOrder[i].toUpper(), i);

    // Row items: alternatives, and within each the participants.
    Distinct alts;
    std::vector<Distinct> pidsOf;
    // Column tuples.
    using Tuple = std::vector<Item>;
    auto colTuple = [&](const ListRow &r) {
        Tuple t;
        if (!byObjectives) {
            t.push_back(r.pid);
        } else {
            for (int f = 0; f < F; ++f) t.push_back(f < int(r.path.size()) ? r.path[size_t(f)] : Item{});
        }
        return t;
    };
    auto tupleLess = [&](const Tuple &a, const Tuple &b) {
        for (size_t f = 0; f < a.size(); ++f) {
            const int pa = a[f].key.isEmpty() ? INT_MAX : nodePos.value(a[f].key.toUpper(), INT_MAX - 1);
            const int pb = b[f].key.isEmpty() ? INT_MAX : nodePos.value(b[f].key.toUpper(), INT_MAX - 1);
            if (pa != pb) return pa < pb;
            if (a[f].key != b[f].key) return a[f].key < b[f].key;
        }
        return false;
    };
    std::vector<Tuple> cols;
    QHash<QString, int> colAt;
    auto tupleKey = [](const Tuple &t) {
        QStringList k;
        for (const Item &i : t) k << i.key.toUpper();
        return k.join(QChar(0x1f));
    };
    Distinct pidOrder;   // participants in first-appearance order (the totals' columns)
    for (const ListRow &r : rows) {
        if (byObjectives && r.path.empty()) continue;
        const int a = alts.add(r.alt);
        if (int(pidsOf.size()) <= a) pidsOf.resize(size_t(a) + 1);
        pidsOf[size_t(a)].add(r.pid);
        pidOrder.add(r.pid);
        const Tuple t = colTuple(r);
        const QString k = tupleKey(t);
        if (!colAt.contains(k)) {
            colAt.insert(k, int(cols.size()));
            cols.push_back(t);
        }
    }
    if (byObjectives) {
        std::stable_sort(cols.begin(), cols.end(), tupleLess);
    } else {
        std::stable_sort(cols.begin(), cols.end(), [&](const Tuple &a, const Tuple &b) {
            return pidOrder.at.value(a[0].key.toUpper()) < pidOrder.at.value(b[0].key.toUpper());
        });
    }
    colAt.clear();
    for (int i = 0; i < int(cols.size()); ++i) colAt.insert(tupleKey(cols[size_t(i)]), i);
    labelShared(alts.items);
    // Shown names of the column items, shared names with their key.
    {
        std::vector<Item> all;
        for (const Tuple &t : cols)
            for (const Item &i : t) all.push_back(i);
        std::vector<Item> labelled = all;
        labelShared(labelled);
        size_t n = 0;
        for (Tuple &t : cols)
            for (Item &i : t) i.name = labelled[n++].name;
    }
    for (Distinct &d : pidsOf) labelShared(d.items);

    // Sums: [alternative][participant][column].
    std::vector<std::vector<std::vector<double>>> sum(alts.items.size());
    for (size_t a = 0; a < alts.items.size(); ++a)
        sum[a].assign(pidsOf[a].items.size(), std::vector<double>(cols.size(), 0.0));
    for (const ListRow &r : rows) {
        if (byObjectives && r.path.empty()) continue;
        const int a = alts.at.value(r.alt.key.toUpper());
        const int p = byObjectives ? pidsOf[size_t(a)].at.value(r.pid.key.toUpper()) : 0;
        const int c = colAt.value(tupleKey(colTuple(r)));
        sum[size_t(a)][size_t(byObjectives ? p : pidsOf[size_t(a)].at.value(r.pid.key.toUpper()))][size_t(c)] += r.value;
    }
    if (!byObjectives) {
        // One row per alternative: its participants' sums go to their columns.
        for (size_t a = 0; a < sum.size(); ++a) {
            std::vector<double> row(cols.size(), 0.0);
            for (size_t p = 0; p < sum[a].size(); ++p)
                for (size_t c = 0; c < cols.size(); ++c) row[c] += sum[a][p][c];
            sum[a].assign(1, row);
        }
    }

    // Column layout: leaf columns, a total after each outer group (two or more levels), the grand total.
    struct Col {
        int leaf = -1;                 // a column of cols, or -1
        int groupFirst = 0, groupLast = -1;   // the leaves an outer-group total sums
        QString label;
    };
    std::vector<Col> layout;
    for (int i = 0; i < int(cols.size()); ++i) {
        layout.push_back({i, 0, -1, {}});
        const bool lastOfGroup = i + 1 == int(cols.size()) || cols[size_t(i + 1)][0].key != cols[size_t(i)][0].key;
        if (F >= 2 && lastOfGroup) {
            int first = i;
            while (first > 0 && cols[size_t(first - 1)][0].key == cols[size_t(i)][0].key) --first;
            layout.push_back({-1, first, i, QStringLiteral("%1 Total").arg(cols[size_t(i)][0].name)});
        }
    }
    layout.push_back({-1, 0, int(cols.size()) - 1, kGrandTotal});

    const QString valueName = o.resultHeading.trimmed();
    s.putText(1, col0, QStringLiteral("PivotTable1") + kComputed);
    s.at(1, col0).style.bold = true;
    s.putText(2, col0, QStringLiteral("Sum of ") + valueName);
    s.at(2, col0).style.bold = true;
    for (int f = 0; f < F; ++f) {
        s.putText(2, col0 + RF + f, byObjectives ? QStringLiteral("WRT%1").arg(f + 1) : QStringLiteral("Instance"));
        s.at(2, col0 + RF + f).style.bold = true;
    }
    const int headRow0 = 3;                    // one row per column field
    const int fieldsRow = headRow0 + std::max(F, 1) - 1;
    for (size_t x = 0; x < layout.size(); ++x) {
        const int c = col0 + RF + int(x);
        const Col &L = layout[x];
        if (L.leaf < 0) {
            s.putText(headRow0, c, L.label);
        } else {
            const auto &t = cols[size_t(L.leaf)];
            for (int f = 0; f < int(t.size()); ++f) {
                const bool startsGroup = L.leaf == 0 || [&] {
                    const auto &prev = cols[size_t(L.leaf - 1)];
                    for (int g = 0; g <= f; ++g)
                        if (prev[size_t(g)].key != t[size_t(g)].key) return true;
                    return false;
                }();
                if (startsGroup) s.putText(headRow0 + f, c, t[size_t(f)].key.isEmpty() ? QStringLiteral("(blank)") : t[size_t(f)].name);
            }
        }
        for (int f = 0; f < std::max(F, 1); ++f) s.at(headRow0 + f, c).style.bold = true;
    }
    s.putText(fieldsRow, col0, QStringLiteral("Alternative"));
    s.at(fieldsRow, col0).style.bold = true;
    if (RF == 2) {
        s.putText(fieldsRow, col0 + 1, QStringLiteral("Instance"));
        s.at(fieldsRow, col0 + 1).style.bold = true;
    }
    auto writeValues = [&](int r, const std::vector<double> &leafs, bool bold) {
        for (size_t x = 0; x < layout.size(); ++x) {
            const Col &L = layout[x];
            double v = 0;
            if (L.leaf >= 0) v = leafs[size_t(L.leaf)];
            else
                for (int i = L.groupFirst; i <= L.groupLast; ++i) v += leafs[size_t(i)];
            putSum(s, r, col0 + RF + int(x), v, bold);
        }
    };
    int r = fieldsRow;
    std::vector<double> grand(cols.size(), 0.0);
    for (size_t a = 0; a < alts.items.size(); ++a) {
        std::vector<double> group(cols.size(), 0.0);
        for (size_t p = 0; p < sum[a].size(); ++p) {
            ++r;
            if (r > kSheetRows) throw QvError(QvError::Generic, QObject::tr("The computed table does not fit on one sheet."));
            if (p == 0) s.putText(r, col0, alts.items[a].name);
            if (RF == 2) s.putText(r, col0 + 1, pidsOf[a].items[p].name);
            writeValues(r, sum[a][p], false);
            for (size_t c = 0; c < cols.size(); ++c) group[c] += sum[a][p][c];
        }
        if (RF == 2) {
            ++r;
            s.putText(r, col0, QStringLiteral("%1 Total").arg(alts.items[a].name));
            s.at(r, col0).style.bold = true;
            writeValues(r, group, true);
        }
        for (size_t c = 0; c < cols.size(); ++c) grand[c] += group[c];
    }
    ++r;
    s.putText(r, col0, kGrandTotal);
    s.at(r, col0).style.bold = true;
    writeValues(r, grand, true);
    s.fitColumns(col0 + 1, col0 + RF + int(layout.size()));
}

} // namespace

Office::Workbook listSheet(const std::vector<ListRow> &rows, const ListOptions &o) {
    Workbook book;
    book.sheets.resize(3);
    book.sheets[1].name = QStringLiteral("Sheet2");
    book.sheets[2].name = QStringLiteral("Sheet3");
    Sheet &s = book.sheets[0];
    s.name = QStringLiteral("Sheet1");
    const int L = std::max(1, o.levels);
    const int resultCol = o.objectives ? L + 2 : 3;
    s.putText(1, 1, QStringLiteral("Alternative"));
    s.putText(1, 2, QStringLiteral("Instance"));
    if (o.objectives)
        for (int k = 1; k <= L - 1; ++k) s.putText(1, k + 2, QStringLiteral("WRT%1").arg(k));
    s.putText(1, resultCol, o.resultHeading);
    if (rows.empty()) return book;   // the heading row alone, the sheet keeps its name
    if (qint64(rows.size()) + 1 > kSheetRows)
        throw QvError(QvError::Generic, QObject::tr("The list has %1 records; a sheet holds at most %2 rows.")
                                            .arg(rows.size())
                                            .arg(kSheetRows - 1));
    int r = 1;
    for (const ListRow &row : rows) {
        ++r;
        s.putText(r, 1, row.alt.name);
        s.putText(r, 2, row.pid.name);
        if (o.objectives && row.path.empty()) continue;   // its objective is not in the hierarchy
        for (size_t d = 0; d < row.path.size() && int(d) < L - 1; ++d) s.putText(r, 3 + int(d), row.path[d].name);
        if (!row.result.isEmpty()) s.put(r, resultCol, row.result);
    }
    if (o.crossTable) crossTable(s, rows, o, resultCol + 1);
    s.name = o.sheetName;
    return book;
}

// ---- the totals and ranks workbook ----------------------------------------------------

Office::Workbook ranksWorkbook(const cParticipantsTotals &totals) {
    Distinct alts, pids;
    for (const PidAltTotal &t : totals) {
        alts.add({t.AID, t.AIDname});
        pids.add({QString::number(t.PID), t.PIDName});
    }
    labelShared(alts.items);
    labelShared(pids.items);
    const int H = int(alts.items.size()), n = int(pids.items.size());
    std::vector<std::vector<double>> v(size_t(H), std::vector<double>(size_t(n), 0.0));
    for (const PidAltTotal &t : totals)
        v[size_t(alts.at.value(t.AID.toUpper()))][size_t(pids.at.value(QString::number(t.PID)))] += t.Total;

    Workbook book;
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
    for (int j = 0; j < n; ++j) p.putText(3, 2 + j, pids.items[size_t(j)].name);
    p.putText(3, n + 2, kGrandTotal);
    std::vector<double> colSum(size_t(n), 0.0);
    double all = 0;
    for (int k = 0; k < H; ++k) {
        p.putText(4 + k, 1, alts.items[size_t(k)].name);
        double rowSum = 0;
        for (int j = 0; j < n; ++j) {
            putSum(p, 4 + k, 2 + j, v[size_t(k)][size_t(j)]);
            rowSum += v[size_t(k)][size_t(j)];
            colSum[size_t(j)] += v[size_t(k)][size_t(j)];
        }
        putSum(p, 4 + k, n + 2, rowSum);
        all += rowSum;
    }
    p.putText(H + 4, 1, kGrandTotal);
    for (int j = 0; j < n; ++j) putSum(p, H + 4, 2 + j, colSum[size_t(j)]);
    putSum(p, H + 4, n + 2, all);

    // A rank table: its title row, the names down column A, the ranks
    // centred, framed as a plain table with a line under the title row, filled.
    auto rankTable = [&](int top, const QString &title, int fill, bool boldNames, auto rankOf) {
        p.putText(top, 1, title);
        for (int j = 0; j < n; ++j) p.putText(top, 2 + j, pids.items[size_t(j)].name);
        for (int k = 0; k < H; ++k) {
            p.putText(top + 1 + k, 1, alts.items[size_t(k)].name);
            for (int j = 0; j < n; ++j) {
                p.putNumber(top + 1 + k, 2 + j, rankOf(k, j));
                p.at(top + 1 + k, 2 + j).style.centred = true;
            }
        }
        p.format(top, 1, top, boldNames ? 1 : n + 1, [](Office::Style &st) { st.bold = true; });
        if (boldNames) p.format(top + 1, 1, top + H, 1, [](Office::Style &st) { st.bold = true; });
        p.format(top, 1, top + H, n + 1, [fill](Office::Style &st) { st.fill = fill; });
        p.box(top, 1, top + H, n + 1);
        p.format(top, 1, top, n + 1, [](Office::Style &st) { st.edges |= Office::EdgeBottom; });
    };
    std::vector<std::vector<int>> byInstance(static_cast<size_t>(n)), byAlternative(static_cast<size_t>(H));
    for (int j = 0; j < n; ++j) {
        std::vector<double> col;
        for (int k = 0; k < H; ++k) col.push_back(v[size_t(k)][size_t(j)]);
        byInstance[size_t(j)] = ranks(col);
    }
    for (int k = 0; k < H; ++k) byAlternative[size_t(k)] = ranks(v[size_t(k)]);
    rankTable(H + 6, QStringLiteral("Ranks of Alternatives"), 36, true,
              [&](int k, int j) { return byInstance[size_t(j)][size_t(k)]; });
    rankTable(2 * H + 10, QStringLiteral("Ranks of Instances"), 35, false,
              [&](int k, int j) { return byAlternative[size_t(k)][size_t(j)]; });
    p.fitColumns();
    {
        // Column A is fitted to its names, not to the title above the table.
        Sheet colA;
        for (const auto &[pos, cell] : p.cells)
            if (pos.second == 1 && pos.first > 1) colA.cells[pos] = cell;
        colA.fitColumns();
        if (colA.widths.count(1)) p.widths[1] = colA.widths[1];
    }
    p.selectedRow = 1;
    p.selectedCol = 1;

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
    frmMain &m;
    explicit Cover(frmMain &w) : m(w) { m.pCoverOn(true, false, QStringLiteral("Please wait...")); }
    ~Cover() { m.pCoverOn(false); }
};

} // namespace

QString deliver(frmMain &m, const Workbook &book, const QString &tag, bool quiet) {
    const QString folder = Office::exportFolder();
    QString base = QFileInfo(m.mAppFilename).completeBaseName();
    base = base.isEmpty() ? tag : base + QLatin1Char(' ') + tag;
    const QString path = Office::freshPath(folder, base);
    QString why;
    {
        clsMousePointer mp;
        mp.SetCursor();
        why = Office::writeWorkbook(path, book);
    }
    if (!why.isEmpty()) {
        Globals::subWriteLog(QStringLiteral("Spreadsheet export: %1 could not be written: %2").arg(path, why));
        const QString text = QObject::tr("The workbook %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why);
        if (!quiet) Prompt::MsgBox(text, Prompt::vbExclamation, kQuorvane, &m);
        return text;
    }
    if (!Office::openFile(path) && !quiet)
        Prompt::MsgBox(QObject::tr("No program could open the workbook. It is in %1.").arg(QDir::toNativeSeparators(path)),
                       Prompt::vbInformation, kQuorvane, &m);
    return QString();
}

namespace {

std::vector<Item> participantItems(const ExcelByParticipant::Participants &pids) {
    std::vector<Item> out;
    for (const QVParticipant &p : pids) out.push_back({QString::number(p.PID), p.Name});
    return out;
}

std::vector<Item> alternativeItems(frmMain &m, bool rebuild) {
    if (rebuild) m.SetSelectedAlternativesCollection();
    std::vector<Item> out;
    for (const QString &aid : ExcelByParticipant::alternativeList(m.mcAltsSelected, m.mcAltsGlobal)) {
        const AltGlobal *a = m.mcAltsGlobal.Find(aid);
        out.push_back({aid, a ? a->AltName : QString()});
    }
    return out;
}

// The covering objectives: their keys and captions as the tree shows them.
std::vector<Item> objectiveItems(frmMain &m) {
    std::vector<Item> out;
    for (const QString &nid : DataGrid::coveringObjectives(m)) {
        const TreeNode node = TreeSupport::treeNode(m, nid);
        QString caption = node.isNull() ? QString() : node.Text();
        if (caption.isEmpty())
            if (const NodeDefs *d = m.mcNodeDefs.Find(nid)) caption = d->NodeName;
        out.push_back({nid, caption});
    }
    return out;
}

QString number(double v) { return QString::number(v, 'g', 15); }

// A formatted sheet of values looked up by PID & AID & WRT.
template <class Lookup>
void formattedByObjective(frmMain &m, const QString &sheetName, Lookup text) {
    const std::vector<Item> pids = participantItems(ExcelByParticipant::activeParticipants(m));
    const std::vector<Item> objectives = objectiveItems(m);
    const std::vector<Item> alts = alternativeItems(m, true);
    QStringList headings;
    for (const Item &o : objectives) headings << o.name;
    const Workbook book = formattedSheet(sheetName, alts, pids, headings, [&](const Item &a, const Item &p, int c) {
        return text(p.key + a.key + objectives[size_t(c)].key);
    });
    deliver(m, book, sheetName);
}

// The hierarchy's depth (the goal counting 1), the objectives above each node, and their order.
struct Hierarchy {
    int levels = 1;
    QStringList order;
    const ModelContext &m;
    explicit Hierarchy(const ModelContext &mc) : m(mc) {
        for (const NodeDefs &d : m.mcNodeDefs) {
            order << d.NID;
            if (d.Parent.isEmpty()) continue;
            levels = std::max(levels, int(pathTo(d.NID).size()) + 1);
        }
    }
    // The objectives from a child of the goal down to nid; empty when nid is not in the hierarchy.
    std::vector<Item> pathTo(const QString &nid) const {
        std::vector<Item> path;
        QString cur = nid;
        for (int guard = 0; guard < 10000; ++guard) {
            const NodeDefs *d = m.mcNodeDefs.Find(cur);
            if (!d) return {};
            if (d->Parent.isEmpty()) {
                // The goal ends the walk; a trash-can node has no parent either.
                if (path.empty() || m.mcNodeDefs.isEmpty() || m.mcNodeDefs.Item(1).NID.compare(cur, Qt::CaseInsensitive) != 0)
                    return {};
                break;
            }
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
        if (!row.path.empty()) row.path.back().name = r.WRTname;
        result(r, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

void deliverList(frmMain &m, const std::vector<ListRow> &rows, ListOptions o, const QString &tag) {
    const Workbook book = listSheet(rows, o);
    deliver(m, book, tag);
}

ListOptions listOptions(const Hierarchy &h, const QString &sheet, const QString &heading, bool pivot) {
    ListOptions o;
    o.sheetName = sheet;
    o.resultHeading = heading;
    o.levels = h.levels;
    o.crossTable = pivot;
    o.nodeOrder = h.order;
    return o;
}

} // namespace

void DgAltValuesByInstanceToExcelFormatted(frmMain &m) {
    const cParticipantsValues values = ExcelByParticipant::modelValuesByInstance(m);
    formattedByObjective(m, QStringLiteral("ValuesByInstance"), [&](const QString &key) {
        const PidAltValues *v = values.Find(key);
        return v ? number(v->Value) : QString();
    });
}

void DgAltPrioritiesByInstanceToExcelFormatted(frmMain &m) {
    Cover cover(m);
    const cDgPidAltPriorities prios = ExcelByParticipant::modelPrioritiesByInstance(m);
    formattedByObjective(m, QStringLiteral("PrioritiesByInstance"), [&](const QString &key) {
        const PidDgAltPriorities *v = prios.Find(key);
        return v ? number(v->Priority) : QString();
    });
}

void DgAltDataByInstanceToExcelFormatted(frmMain &m) {
    const cParticipantsData data =
        ExcelByParticipant::dataByParticipant(m, ExcelByParticipant::activeParticipants(m), true);
    formattedByObjective(m, QStringLiteral("DataByInstance"), [&](const QString &key) {
        const PidAltData *v = data.Find(key);
        return v ? v->Data : QString();
    });
}

void DgAltTotalsByInstanceToExcelFormatted(frmMain &m) {
    Cover cover(m);
    cParticipantsTotals totals;
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(m, totals);
    QHash<QString, double> byKey;
    for (const PidAltTotal &t : totals) byKey.insert(QString::number(t.PID) + t.AID.toUpper(), t.Total);
    const std::vector<Item> pids = participantItems(ExcelByParticipant::activeParticipants(m));
    const std::vector<Item> alts = alternativeItems(m, true);
    const Workbook book = formattedSheet(QStringLiteral("TotalsByInstance"), alts, pids, {QStringLiteral("Total Priority")},
                                         [&](const Item &a, const Item &p, int) {
                                             auto it = byKey.constFind(p.key + a.key.toUpper());
                                             return it == byKey.cend() ? QString() : number(*it);
                                         });
    deliver(m, book, QStringLiteral("TotalsByInstance"));
}

void DgAltPrioritiesByInstanceToExcel(frmMain &m, bool bPivotTable) {
    Cover cover(m);
    const cDgPidAltPriorities records = ExcelByParticipant::modelPrioritiesByInstance(m);
    const Hierarchy h(m);
    deliverList(m, listRows(h, records, [](const PidDgAltPriorities &r, ListRow &row) {
                    row.value = r.Priority;
                    row.result = number(r.Priority);
                }),
                listOptions(h, QStringLiteral("PrioritiesByIntance"), QStringLiteral("Priority"), bPivotTable),
                QStringLiteral("PrioritiesByInstance"));
}

void DgAltValuesByInstanceToExcel(frmMain &m, bool bPivotTable) {
    const cParticipantsValues records = ExcelByParticipant::modelValuesByInstance(m);
    const Hierarchy h(m);
    deliverList(m, listRows(h, records, [](const PidAltValues &r, ListRow &row) {
                    row.value = r.Value;
                    row.result = number(r.Value);
                }),
                listOptions(h, QStringLiteral("ValuesByInstance"), QStringLiteral("Value"), bPivotTable),
                QStringLiteral("ValuesByInstance"));
}

void DgAltDataByInstanceToExcelUnformatted(frmMain &m) {
    const cParticipantsData records = ExcelByParticipant::dataByParticipant(m, ExcelByParticipant::activeParticipants(m), true);
    const Hierarchy h(m);
    deliverList(m, listRows(h, records, [](const PidAltData &r, ListRow &row) { row.result = r.Data; }),
                listOptions(h, QStringLiteral("DataByInstance"), QStringLiteral("Data "), false), QStringLiteral("DataByInstance"));
}

void DgAltTotalsByInstanceToExcel(frmMain &m, bool bPivotTable) {
    Cover cover(m);
    cParticipantsTotals totals;
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(m, totals);
    std::vector<ListRow> rows;
    rows.reserve(size_t(totals.Count()));
    for (const PidAltTotal &t : totals) {
        ListRow row;
        row.alt = {t.AID, t.AIDname};
        row.pid = {QString::number(t.PID), t.PIDName};
        row.value = t.Total;
        row.result = number(t.Total);
        rows.push_back(std::move(row));
    }
    ListOptions o;
    o.sheetName = QStringLiteral("TotalsByInstance");
    o.resultHeading = QStringLiteral("Priority");
    o.objectives = false;
    o.crossTable = bPivotTable;
    deliverList(m, rows, o, QStringLiteral("TotalsByInstance"));
}

void QvcModelDgAltTotalsandRanksByInstanceToExcelPivotTable(frmMain &m, QString &ReturnMsg) {
    Cover cover(m);
    cParticipantsTotals totals;
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(m, totals);
    if (totals.Count() == 0) {
        ReturnMsg = QStringLiteral("No data.  You might need to extract one or more Instances");
        return;
    }
    const QString why = deliver(m, ranksWorkbook(totals), QStringLiteral("TotalsAndRanksByInstance"), true);
    ReturnMsg = why.isEmpty() ? QStringLiteral("Pivot table and chart are in spreadsheet.") : why;
}

// ---- the main window's commands ---------------------------------------------------

namespace {

// The shared pattern of the by-participant commands: a model with global
// alternatives, saved with a revert backup, then the export under the
// hourglass; a failure the export passes on is told, and the pointer comes back.
template <class F>
void byParticipant(frmMain &m, const char *description, F exportIt) {
    if (m.mcAltsGlobal.Count() == 0) {
        Prompt::MsgBox(QStringLiteral("There are no global alternatives in the model"), Prompt::vbOKOnly, QString(), &m);
        return;
    }
    clsMousePointer mp;
    mp.SetCursor();
    m.SaveAndMakeRevertBackup(QString::fromLatin1(description));
    try {
        exportIt();
    } catch (const QvError &e) {
        Prompt::MsgBox(QObject::tr("The workbook could not be made: %1").arg(e.message()), Prompt::vbExclamation, kQuorvane, &m);
    }
}

void notAvailable(frmMain &m, const QString &what) {
    Prompt::MsgBox(QStringLiteral("%1 is not available in this version of Quorvane.").arg(what), Prompt::vbOKOnly, QString(), &m);
}

} // namespace

void mnuFileIODataByInstanceToExcel(frmMain &m) {
    byParticipant(m, "Before Sending Data by Instance to Excel", [&] { DgAltDataByInstanceToExcelFormatted(m); });
}
void mnuFileIOValuesByInstanceToExcel(frmMain &m) {
    byParticipant(m, "Before Sending Values by Instance to Excel", [&] { DgAltValuesByInstanceToExcelFormatted(m); });
}
void mnuFileIOValuesByInstanceToExcelPivotTable(frmMain &m) {
    byParticipant(m, "Before Sending Values by Instance to Excel Pivot Table", [&] { DgAltValuesByInstanceToExcel(m, true); });
}
void mnuFileIOPrioritiesByInstanceToExcel(frmMain &m) {
    byParticipant(m, "Before Sending Priorities by Instance to Excel", [&] { DgAltPrioritiesByInstanceToExcelFormatted(m); });
}
void mnuFileIOPrioritiesByInstanceToExcelPivotTable(frmMain &m) {
    byParticipant(m, "Before Sending Priorities by Instance to Excel Pivot Table",
                  [&] { DgAltPrioritiesByInstanceToExcel(m, true); });
}
void mnuFileIOTotalsByInstanceToExcel(frmMain &m) {
    byParticipant(m, "Before Sending Totals by Instance to Excel", [&] { DgAltTotalsByInstanceToExcelFormatted(m); });
}
void mnuFileIOTotalsByInstanceToExcelPivotTable(frmMain &m) {
    byParticipant(m, "Before Sending Totals by Instance to Excel Pivot Table", [&] { DgAltTotalsByInstanceToExcel(m, true); });
}

void mnuEditAltInstancePivotTableCreate_click(frmMain &m) {
    QString ReturnMsg;
    try {
        QvcModelDgAltTotalsandRanksByInstanceToExcelPivotTable(m, ReturnMsg);
    } catch (const QvError &e) {
        ReturnMsg = QObject::tr("The workbook could not be made: %1").arg(e.message());
    }
    if (!ReturnMsg.isEmpty()) Prompt::MsgBox(ReturnMsg, Prompt::vbOKOnly, QString(), &m);
}

void DoInputFromExcel(frmMain &m) { notAvailable(m, QStringLiteral("Input from Excel")); }
void ImportDataFromExternalDB(frmMain &m) { notAvailable(m, QStringLiteral("Importing data from an external data source")); }
void ExportDataToExternalDB(frmMain &m) { notAvailable(m, QStringLiteral("Exporting data to an external data source")); }

} // namespace ExcelExports
