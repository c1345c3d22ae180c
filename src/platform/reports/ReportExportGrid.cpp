// The grid a page is rebuilt into by the worksheet and the HTML table layout:
// the placed items' edges become column and row boundaries (close edges
// merged, too narrow columns and too low rows folded into their neighbours),
// and every item is anchored in the cell holding its top-left corner.
#include "platform/reports/ReportExport.h"
#include "platform/reports/ReportExportFiles.h"

#include <algorithm>

namespace ReportEngine::Grid {

namespace {

bool inGrid(const PlacedItem &it) {
    return it.kind == ItemKind::Text || it.kind == ItemKind::CheckBox || it.kind == ItemKind::Picture ||
           it.kind == ItemKind::Fill;
}

QList<double> boundaries(QList<double> edges, double snap, double minGap) {
    if (edges.isEmpty()) return {};
    std::sort(edges.begin(), edges.end());
    const double last = edges.last();
    const double gap = std::max({snap, minGap, 1.0});
    QList<double> out{edges.first()};
    for (double e : edges)
        if (e - out.last() >= gap) out.append(e);
    // The far edge closes the last column, even when it came closer than the gap.
    if (out.size() == 1) {
        if (last > out.first()) out.append(last);
        else out.append(out.first() + gap);
    } else if (out.last() < last) {
        if (last - out.last() > snap) out.append(last);
        else out.last() = last;
    }
    return out;
}

// The boundary index at or before x (within the snap), clamped to a cell.
int startIndex(const QList<double> &b, double x, double snap) {
    const int n = int(b.size()) - 1;
    int i = int(std::upper_bound(b.begin(), b.end(), x + snap) - b.begin()) - 1;
    return std::clamp(i, 0, std::max(0, n - 1));
}
// The last cell that an item ending at x reaches into by more than the snap.
int endIndex(const QList<double> &b, double x, double snap, int from) {
    const int n = int(b.size()) - 1;
    int i = int(std::lower_bound(b.begin(), b.end(), x - snap) - b.begin()) - 1;
    return std::clamp(i, from, std::max(from, n - 1));
}

} // namespace

QString Cell::text() const {
    QStringList parts;
    for (const PlacedItem *it : items)
        if (it->kind != ItemKind::Picture) parts << itemText(*it);
    return parts.join(QLatin1Char(' '));
}

const Cell *Plan::at(int r, int c) const {
    const auto it = covered.constFind(key(r, c));
    return it == covered.cend() ? nullptr : &cells[*it];
}

bool Plan::isAnchor(int r, int c) const {
    const Cell *cell = at(r, c);
    return cell && cell->r1 == r && cell->c1 == c;
}

QColor Plan::fill(int r, int c) const { return fills.value(key(r, c)); }

QList<double> columnBoundaries(const QList<const ReportPage *> &pages, const Options &o) {
    QList<double> edges;
    for (const ReportPage *page : pages) {
        if (o.marginSpace) edges.append(0);
        if (!o.trimEmptySpace) edges.append(page->size.width());
        for (const PlacedItem &it : page->items) {
            if (!inGrid(it)) continue;
            edges.append(it.box.left());
            if (o.doubleBoundaries) edges.append(it.box.right());
        }
        // The right end of the widest item closes the grid.
        double right = 0;
        for (const PlacedItem &it : page->items)
            if (inGrid(it)) right = std::max(right, it.box.right());
        if (right > 0) edges.append(right);
    }
    return boundaries(edges, o.borderSpace, o.minColWidth);
}

QList<double> rowBoundaries(const ReportPage &page, const Options &o) {
    QList<double> edges;
    if (o.marginSpace) edges.append(0);
    if (!o.trimEmptySpace) edges.append(page.size.height());
    double bottom = 0;
    for (const PlacedItem &it : page.items) {
        if (!inGrid(it)) continue;
        edges.append(it.box.top());
        if (o.doubleBoundaries) edges.append(it.box.bottom());
        bottom = std::max(bottom, it.box.bottom());
    }
    if (bottom > 0) edges.append(bottom);
    return boundaries(edges, o.borderSpace, o.minRowHeight);
}

Plan plan(const ReportPage &page, const QList<double> &cols, const QList<double> &rows, const Options &o) {
    Plan p;
    p.cols = cols;
    p.rows = rows;
    if (p.columnCount() == 0 || p.rowCount() == 0) return p;
    const double snap = o.borderSpace;
    for (const PlacedItem &it : page.items) {
        if (!inGrid(it)) continue;
        const int c1 = startIndex(cols, it.box.left(), snap), r1 = startIndex(rows, it.box.top(), snap);
        int c2 = endIndex(cols, it.box.right(), snap, c1), r2 = endIndex(rows, it.box.bottom(), snap, r1);
        if (it.backColor.isValid() && it.backColor.alpha() > 0)
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c) p.fills.insert(Plan::key(r, c), it.backColor);
        if (it.kind == ItemKind::Fill) continue;
        if (it.kind != ItemKind::Picture && itemText(it).trimmed().isEmpty()) continue;
        if (const auto found = p.covered.constFind(Plan::key(r1, c1)); found != p.covered.cend()) {
            p.cells[*found].items.append(&it);
            continue;
        }
        // Stop short of any cell that an earlier anchor holds.
        for (int c = c1 + 1; c <= c2; ++c)
            if (p.covered.contains(Plan::key(r1, c))) {
                c2 = c - 1;
                break;
            }
        for (int r = r1 + 1; r <= r2; ++r) {
            bool taken = false;
            for (int c = c1; c <= c2 && !taken; ++c) taken = p.covered.contains(Plan::key(r, c));
            if (taken) {
                r2 = r - 1;
                break;
            }
        }
        Cell cell;
        cell.r1 = r1, cell.c1 = c1, cell.r2 = r2, cell.c2 = c2;
        cell.items.append(&it);
        const int index = int(p.cells.size());
        p.cells.append(cell);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) p.covered.insert(Plan::key(r, c), index);
    }
    return p;
}

} // namespace ReportEngine::Grid
