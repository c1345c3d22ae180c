// The printed page of a sensitivity graph and the ways it leaves the preview:
// the printer, a PDF or a picture file of the page on show through the
// printer dialog's file output, the clipboard and a word-processor document
// with one picture per page.
//
// A graph plugs in with a SensPrint::Graph: its name, the width and height of
// the window part it draws from, and a routine that draws it onto the page
// (through the coordinator's mPrintPage) and says where the page goes on
// below it. Everything else, the preview window, the names tables and the
// furniture, is the same for every graph.
#pragma once
#include <QString>
#include <functional>

class QIODevice;
class QPainter;
class SensClass;
class SensPlot;

namespace Printing {
class PageDocument;
class frmPrintSensGraphs;
} // namespace Printing

namespace SensPrint {

struct Graph {
    QString name;              // the coordinator's gGraphToPrint: "Gradient", "Difference", "TwoD"
    QString documentName;      // the printer's document name
    double windowWidth = 0;    // twips of the window part that maps onto the printable width
    double windowHeight = 0;
    // Draws the graph from the coordinator's gPrintTop; returns the page y below it.
    std::function<double(SensClass &s, Printing::PageDocument &page)> draw;
};

// A graph drawn from the whole plot: its name and the plot's size in twips;
// the draw routine is the caller's.
Graph graphOf(const SensPlot &plot, const QString &name);

// The preview window of a plot's frame, created on first use.
Printing::frmPrintSensGraphs *printWindow(SensPlot &plot);

// Builds the page of the graph from the window's current state; shows the
// preview unless the page is for the printer or the clipboard.
void printPreview(SensPlot &plot, const Graph &graph);
// Below the graph, after two empty lines: the criteria's and the
// alternatives' names, the page's furniture; then the page ends, shown in
// the preview unless it is for the printer or the clipboard.
void finishPage(Printing::frmPrintSensGraphs &pw, SensClass &s, bool clipboard);
// The graph's title in bold 12-point Tahoma at the coordinator's gPrintTop
// on the page's painter, which then moves two lines down.
void printTitle(SensClass &s, QPainter &page, const QString &title);
// Builds the page without showing it and sends it through PrintSetup; the
// plot's own print preview composes the page again when it is needed.
void print(SensPlot &plot, const QString &graphName, const QString &documentName);

// The printer dialog, then pages from..to to the printer, or into the file
// the dialog names when printing to a file: the pages as a PDF, or the page
// on show as a picture when the name ends in ".png", ".svg", ".jpg", ".jpeg"
// or ".bmp". False for a cancelled dialog or a failure (told to the user).
bool PrintSetup(Printing::frmPrintSensGraphs &window, SensClass *s, const QString &documentName);

// The picture of page 1 without margins or furniture onto the clipboard,
// then the preview shown again; rebuild composes the page as flags say.
void EditCopyToClipboard(Printing::frmPrintSensGraphs &window, SensClass *s, const std::function<void()> &rebuild);

// Asks for a file name and writes every page as a word-processor document;
// false when cancelled or not written (told to the user).
bool SaveAsWordDoc(Printing::frmPrintSensGraphs &window);

// Page n as a picture file by the name's suffix: ".png", ".jpg"/".jpeg",
// ".bmp" (white ground) or ".svg". The file is complete or not there.
bool writePicture(const Printing::PageDocument &doc, int n, const QString &path, QString *why = nullptr);
// Every page as a ".docx" document, one picture per page filling a page
// with no margins; complete or not there.
bool writeWordDoc(const Printing::PageDocument &doc, const QString &path, QString *why = nullptr);

} // namespace SensPrint
