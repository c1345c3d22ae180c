// The details' "Create Pivot Table" command, declared apart from the
// spreadsheet's tables and writer so the details view reaches it without
// including them, whose command reads the view back.
#pragma once

class QWidget;
class SynthesisDetails;

namespace SynthesisSpreadsheet {

// The command: asks where to save the workbook, copies the details to the
// clipboard, writes the workbook and opens it. False when nothing was
// written (no details, cancelled, or a failure that was reported).
bool mnuEditPivotTableCreate_Click(SynthesisDetails &details, QWidget *parent = nullptr);

} // namespace SynthesisSpreadsheet
