// The output's hosts when there is no window, beside NullHostsAreas.h's
// print host: the reports dialog's host holds a print window of its own that
// prints the model it was made for, as a main window holds one; every other
// part answers as that print host does (a part a model alone does not have
// throws QvTest::MissingHostPart naming it). The questionnaire's host works
// the assessment a test holds (its judgment grid, tabs and flags, the
// assessment's null host's parts) and the model's documents' commands.
//
//   QPointer<frmReports> d = QvTest::reportsDialog(model);
//   d->cmdViewNotes->click();
#pragma once
#include <functional>
#include <memory>

class AssessmentCommands;
class ModelContext;
class QuestionnaireWindowHost;
class PrintWindowHost;
class QWidget;
class frmReports;

namespace QvTest {

struct AssessmentParts;

// The reports dialog's host over the model m alone.
std::unique_ptr<PrintWindowHost> nullReportsHost(ModelContext &m);

// A reports dialog of the model m over that host, loaded, owned by parent.
frmReports *reportsDialog(ModelContext &m, QWidget *parent = nullptr);

// The questionnaire's host over the model m alone: the judgment grid it
// follows, the calculation and the comparison type are the assessment's that
// commands gives, its loaded flag and completion question the flags of that
// assessment's parts (which its null host reads), the combined guard the
// parts' group's, the tabs the parts' tabs (switched with the assessment's
// mode switch raised), the notes and documents the model's documents'
// commands. No cover, no tree pane and no main toolbar to set again; a print
// is refused.
std::unique_ptr<QuestionnaireWindowHost> nullQuestionnaireHost(ModelContext &m, AssessmentParts &parts,
                                                              std::function<AssessmentCommands &()> commands);

} // namespace QvTest
