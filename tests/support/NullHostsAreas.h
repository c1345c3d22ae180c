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
class FlexGrid;
class PairwiseView;
class PrintCommands;
class PrintWindowHost;
class QLabel;
class QTextEdit;
class TabStrip;
class ToolbarControl;
class QWidget;
class ToolbarControl;
class SensClass;
class SensitivityCommands;
class SensitivityHost;
class SynthesisCommands;
class SynthesisHost;
class SynthesisWindowHost;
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

// What the documents' host has of a window: the widget that owns the editor
// windows and the pane's events, the document pane, the box through which
// texts reach the editors and the toolbar whose note and information tools
// the commands set, each held by the test (without them an editor window, a
// note tool or a tool's state is refused).
struct DocumentsParts {
    QWidget *window = nullptr;
    QTextEdit *rtTVDoc = nullptr;
    QTextEdit *RichTextBackup = nullptr;
    ToolbarControl *tlbMain = nullptr;
};

// The window parts a test holds for the data grid's commands, to work the
// real grid without a window: the widget the data grid view is laid out in
// (its owner; the view is made there on first use, into the holder's box
// layout and the band above it, and goes with the host, its events going to
// the commands), the cover, the toolbar (the tools the test put on it), the
// tabs (the grid is shown while tab 8 is current) and the assessment
// whose steps store a typed cell. With parts the host also fills the grid
// and replaces the alternatives by the commands' own steps, remembers the
// view mode a command gives the toolbar, makes the values grid of tab 6 and
// the linking dialog and holds them, shows the note pictures, the tabs
// and the cover as the window does, and runs what the window hands to the
// hierarchy's and the group's commands on those commands over the model. A
// part left null: the host has none, as without parts.
struct DataGridParts {
    QWidget *window = nullptr;
    QWidget *gridHolder = nullptr;   // where in the window the grid goes (the window itself when null)
    QWidget *band = nullptr;         // the band above the grid for the intensities and limits (the holder when null)
    QLabel *pCover = nullptr;
    ToolbarControl *tlbMain = nullptr;
    TabStrip *Tab1 = nullptr;
    AssessmentCommands *assessment = nullptr;
    bool enteringDataGrid = false;   // the window's flag while its data page is entered: the cell events work
};

// The pairwise view a test holds for the print host, and the judgment grid
// it shows (read as the print asks); null: the host has none.
struct PrintParts {
    PairwiseView *pairwise = nullptr;
    std::function<FlexGrid *()> judgmentFlex;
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
std::unique_ptr<PrintWindowHost> nullPrintWindowHost(ModelContext &m, const PrintParts *parts = nullptr);
std::unique_ptr<WorkbookHost> nullWorkbookHost(ModelContext &m);
std::unique_ptr<SensitivityHost> nullSensitivityHost(ModelContext &m, SensitivityParts *parts = nullptr);
std::unique_ptr<DocumentsHost> nullDocumentsHost(ModelContext &m, DocumentsParts *parts = nullptr,
                                                 ShowPairwiseTabs showPairwiseTabs = {});
std::unique_ptr<SynthesisHost> nullSynthesisHost(ModelContext &m);
// What the synthesis window's null host keeps for the test: the window's
// loaded flag and the font sizes its buttons last chose (0 none).
struct SynthesisWindowState {
    bool loaded = false;
    float detailsFontSize = 0;
    float summaryFontSize = 0;
};
// The synthesis window's host with no main window: the synthesis over m
// alone, its state kept in *state (the host's own where none is given).
std::unique_ptr<SynthesisWindowHost> nullSynthesisWindowHost(ModelContext &m, SynthesisWindowState *state = nullptr);

// Each area's commands over the model m alone, on its host above: they
// follow m's changes as the window's do.
std::unique_ptr<DataGridCommands> dataGridCommands(ModelContext &m, DataGridParts *parts = nullptr);
std::unique_ptr<GroupCommands> groupCommands(ModelContext &m, AssessmentOf assessment = {});
std::unique_ptr<PrintCommands> printCommands(ModelContext &m);
std::unique_ptr<SensitivityCommands> sensitivityCommands(ModelContext &m, SensitivityParts *parts = nullptr);
std::unique_ptr<DocumentCommands> documentCommands(ModelContext &m, DocumentsParts *parts = nullptr,
                                                   ShowPairwiseTabs showPairwiseTabs = {});
std::unique_ptr<SynthesisCommands> synthesisCommands(ModelContext &m);

} // namespace QvTest
