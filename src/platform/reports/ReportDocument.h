// The pages of a report run as a PageDocument, for what shows and prints
// pages: the preview, the printer, a PDF file.
#pragma once
#include "platform/printing/PageDocument.h"
#include "platform/reports/ReportPages.h"

class QWidget;

namespace ReportEngine {

// A closed document of the pages, each on paper of its own size (the first
// page's size for the document; margins of 0, the pages carry their own).
Printing::PageDocument pageDocument(const ReportPages &pages);

// The report component's own preview window: the pages shown modally under a
// caption, the window as wide as given (twips; 0 leaves the window's width).
void showPreview(const ReportPages &pages, const QString &caption, int widthTwips, QWidget *owner);
// The same for the pages made into a document already (under the window of
// the command that made them, which ends before the preview is shown).
void showPreview(Printing::PageDocument document, const QString &caption, int widthTwips, QWidget *owner);

} // namespace ReportEngine
