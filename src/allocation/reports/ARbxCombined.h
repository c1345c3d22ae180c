// The container of a combined allocation document: the pages of several
// report runs one after another, numbered over the whole document, each run
// with its contents entry.
#pragma once
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"

#include <QString>

class ARbxCombined {
public:
    ReportEngine::ReportPages pages;
    // The document's own name ("Quorvane Dependencies Report").
    QString tag;

    // Runs the report after the pages already here.
    void append(ReportEngine::Report &report) { report.run(pages); }
    int pageCount() const { return pages.count(); }
};
