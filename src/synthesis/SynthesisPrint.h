// Copy and print of the synthesis window: what its current tab shows goes to
// the clipboard as text, to a printer, or to a PDF file (the window's own
// print and preview go through the print job).
// The window hands over its grids; nothing here reaches into the window.
#pragma once
#include <QString>
#include <functional>

class FlexGrid;
class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

namespace SynthesisPrint {

// The summary list as text: "Alternative", a tab, "Priority", then for every
// row of the list its name (column 1), a tab and its priority (column 2), in
// the order shown; every line ends in CR LF. Tabs and line breaks inside a
// cell become blanks.
QString summaryText(const FlexGrid &summary);
// The whole details grid from row 0, column 0: tabs between cells (a hidden
// column an empty cell), every row ending in CR LF, tabs and line breaks
// inside a cell turned into blanks. The grid is left with every cell selected.
QString detailsText(FlexGrid &details);
// The copy command: tab 0 copies the summary, tab 1 the details; any other
// tab nothing. Returns the text put on the clipboard (empty for none).
QString copyToClipboard(int tab, const FlexGrid *summary, FlexGrid *details);

// One print job: a title line, the captions grid (may be null) on the first
// page, then the grid, its fixed rows repeated on every page.
struct Job {
    QString title;
    const FlexGrid *captions = nullptr;
    const FlexGrid *grid = nullptr;
};
// The job for a tab: 1 the details, any other the summary with its captions.
Job jobFor(int tab, const QString &title, const FlexGrid *captions, const FlexGrid *summary, const FlexGrid *details);

// Paints the job onto a printer or PDF writer; returns the number of pages.
// The grids and their texts keep their size on paper as on the screen,
// shrunk only to fit the page's width.
int paint(QPagedPaintDevice &device, const Job &job);
// The same onto any paint device; newPage starts the next page (false stops).
int paintPages(QPaintDevice &device, const Job &job, const std::function<bool()> &newPage);
// Writes the job as a PDF file, complete or not at all (the file is written
// beside the target and renamed); false after telling the user on failure.
bool exportPdf(const Job &job, const QString &path, QWidget *parent = nullptr);
// The printer dialog ("SynthesisPrint"), then the pages to the printer, or to
// a PDF file when the user chose printing to a file. False when the user
// cancelled or nothing was printed.
bool print(const Job &job, QWidget *parent = nullptr);

} // namespace SynthesisPrint
