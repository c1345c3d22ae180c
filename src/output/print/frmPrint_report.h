// The model report's own printouts beside the print window's members: the
// documents and notes section, the priority graphs, the synthesis-mode
// footnote, and the reports dialog shown again from the print window.
#pragma once
#include "output/report/ReportsOpening.h"

#include <QString>

class FlexGrid;
class ModelContext;
class frmPrint;

namespace ModelReport {
// The grid a grid printer takes, with its control name and its height and
// width as shown (twips).
void handOver(frmPrint &w, FlexGrid *grid, const QString &name);
// The documents and notes of every node and alternative, by the reports
// dialog's "Information Documents" and "Notes"; with both ticked the first
// call prints them together and the next call nothing.
void subPrintNotesAndDocuments(frmPrint &w);
// Set while the documents turn has printed the notes too; a new report clears it.
bool &notesPrintedWithDocs();
// The priorities grid of the node with that key (nothing when it is not
// assessed), or with no key every objective chosen in the reports dialog,
// each fitted to the printable width and put back afterwards.
void subPrintPriorityGraphs(frmPrint &w, const QString &nodeKey = QString());
// The synthesis mode in small italics near the foot of the page; the cursor and font stay.
void subPrintSynModeFootnote(frmPrint &w);
// The line under the heading "Alternatives" that names the node whose
// priorities the list beside the tree shows (the node selected in the tree),
// as the header over the list does on the screen: "Priorities with respect
// to: " and its name. Empty while the list shows no priorities.
QString alternativesPrioritiesFor(ModelContext &m);
// showReportsAgain, the window's loaded reports dialog shown again, is in
// output/report/ReportsOpening.h.
} // namespace ModelReport
