/*
 * Answers a request to export report pages with an information message over the owner window.
 */
#include "allocation/reports/ReportExportPending.h"

#include "platform/prompt.h"
#include "platform/reports/ReportPages.h"

void showReportExport(ReportEngine::ReportPages &, QWidget *owner) {
    Prompt::MsgBox(QStringLiteral("Exporting reports is not available in this version of Quorvane."), Prompt::vbInformation, QString(), owner);
}
