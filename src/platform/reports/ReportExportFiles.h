// Pieces the report writers share: whole-file writes that leave nothing
// behind on failure, and the grid of rows and columns that the worksheet and
// the table layout of HTML rebuild a page into.
#pragma once

#include "platform/reports/ReportPages.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace ReportEngine {
namespace Files {

// Writes data to path through SafeWrite: complete or not at all. Empty on success.
QString writeFile(const QString &path, const QByteArray &data);
// Empty when the folder of path exists, else a message naming it.
QString missingFolder(const QString &path);

} // namespace Files

namespace Grid {

struct Options {
    double borderSpace = 59;        // edges closer than this are one boundary
    double minColWidth = 0;
    double minRowHeight = 0;
    bool doubleBoundaries = true;   // right and bottom edges count too
    bool marginSpace = true;        // the paper's left and top edge are boundaries
    bool trimEmptySpace = true;     // without it the paper's right and bottom edge are boundaries
};

// One anchored cell: the items whose top-left corner falls into it, over the
// rows and columns the first of them reaches (never over another anchor).
struct Cell {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    QList<const PlacedItem *> items;
    QString text() const;           // the items' texts joined by a space
};

struct Plan {
    QList<double> cols, rows;       // boundaries in twips; n+1 for n columns or rows
    QList<Cell> cells;
    QHash<quint64, QColor> fills;   // (row << 32 | col): the fill behind the cell
    QHash<quint64, int> covered;    // (row << 32 | col): index into cells
    int columnCount() const { return std::max(0, int(cols.size()) - 1); }
    int rowCount() const { return std::max(0, int(rows.size()) - 1); }
    const Cell *at(int r, int c) const;
    bool isAnchor(int r, int c) const;
    QColor fill(int r, int c) const;
    static quint64 key(int r, int c) { return (quint64(quint32(r)) << 32) | quint32(c); }
};

// Column boundaries over the given pages together (one sheet holding them all
// shares its columns), row boundaries of one page.
QList<double> columnBoundaries(const QList<const ReportPage *> &pages, const Options &options);
QList<double> rowBoundaries(const ReportPage &page, const Options &options);
// The page's items placed into the grid of those boundaries.
Plan plan(const ReportPage &page, const QList<double> &cols, const QList<double> &rows, const Options &options);

} // namespace Grid
} // namespace ReportEngine
