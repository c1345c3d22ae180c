// The export dialog of report pages, shown modally over its owner.
#pragma once

class QWidget;

namespace ReportEngine { class ReportPages; }

void showReportExport(ReportEngine::ReportPages &pages, QWidget *owner);
