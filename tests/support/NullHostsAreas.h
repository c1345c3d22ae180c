// The hosts of the data grid's, the group's, the output's, the
// sensitivity's, the documents' and the synthesis's commands when there is
// no window, as NullHosts.h has the assessment's: each part of the window a
// host hands out answers as a model alone has it (no widget, no window of
// the area held or loaded, nothing shown: no cover and no status bar; the
// hierarchy's selection as the model's own tree holds it), the
// window's state a command keeps there is held as it set it, and a command
// that reaches a part of the window a model alone does not have (a view or
// a window made, a tool set, a redraw, a tab switched) throws
// QvTest::MissingHostPart naming it.
//
//   auto g = QvTest::groupCommands(model);
//   g->mnuEditCombineWhat_Click(1);
//
// The allocation has no host: its commands take the main window itself.
#pragma once
#include "NullHosts.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class AssessmentCommands;
class DataGridCommands;
class DataGridHost;
class DocumentCommands;
class DocumentsHost;
class GroupCommands;
class GroupHost;
class ModelContext;
class PrintCommands;
class PrintWindowHost;
class QWidget;
class SensClass;
class SensitivityCommands;
class SensitivityHost;
class SynthesisCommands;
class SynthesisHost;
class WorkbookHost;

namespace QvTest {

// What the sensitivity host has of a window: the widget a test holds for it
// (the owner of the questions and of the coordinator; none, or hidden: the
// windows only load) and the person box's text; and the coordinator of the
// sensitivity windows the command made, held until the host goes (or none).
struct SensitivityParts {
    QWidget *window = nullptr;
    QString personText;
    QPointer<SensClass> coordinator;
};

// The assessment's pairwise tabs suited to an element, which the documents'
// commands ask for as they show its document; refused where none is given.
using ShowPairwiseTabs = std::function<void(const QString &objectID, int tab)>;

// The main window's assessment the group's commands read (its judgment grid
// and the grid's own cluster they copy to the participants, the comparison
// it shows); refused where none is given.
using AssessmentOf = std::function<AssessmentCommands &()>;

// Each area's host over the model m alone.
std::unique_ptr<DataGridHost> nullDataGridHost(ModelContext &m);
std::unique_ptr<GroupHost> nullGroupHost(ModelContext &m, AssessmentOf assessment = {});
std::unique_ptr<PrintWindowHost> nullPrintWindowHost(ModelContext &m);
std::unique_ptr<WorkbookHost> nullWorkbookHost(ModelContext &m);
std::unique_ptr<SensitivityHost> nullSensitivityHost(ModelContext &m, SensitivityParts *parts = nullptr);
std::unique_ptr<DocumentsHost> nullDocumentsHost(ModelContext &m, ShowPairwiseTabs showPairwiseTabs = {});
std::unique_ptr<SynthesisHost> nullSynthesisHost(ModelContext &m);

// Each area's commands over the model m alone, on its host above: they
// follow m's changes as the window's do.
std::unique_ptr<DataGridCommands> dataGridCommands(ModelContext &m);
std::unique_ptr<GroupCommands> groupCommands(ModelContext &m, AssessmentOf assessment = {});
std::unique_ptr<PrintCommands> printCommands(ModelContext &m);
std::unique_ptr<SensitivityCommands> sensitivityCommands(ModelContext &m, SensitivityParts *parts = nullptr);
std::unique_ptr<DocumentCommands> documentCommands(ModelContext &m, ShowPairwiseTabs showPairwiseTabs = {});
std::unique_ptr<SynthesisCommands> synthesisCommands(ModelContext &m);

} // namespace QvTest
