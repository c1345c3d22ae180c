// The hosts an area's commands run over when there is no window: each part
// of the window a host hands out answers as a model alone has it (no widget,
// nothing shown: no please-wait cover and no status bar, no tool, the
// hierarchy's selection as the model's own tree holds it), and the window's
// state the commands keep there is held as they set it. A command that reaches a part of the window a model alone does not
// have (a view made on first use, a prompt of the window, a redraw, a tool
// set, another window) throws MissingHostPart naming it: a test on a model
// that needs the window fails instead of passing on nothing.
//
//   auto c = QvTest::assessmentCommands(model);   // ModelFixture.h
//   c->subMakeandRecordJudgmentsFromAltsValues(node);
#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

class AssessmentHost;
class DataGridHost;
class GroupCommands;
class HierarchyCommands;
class ModelContext;
class PairwiseView;
class QWidget;
class TabStrip;
class ToolbarControl;

namespace QvTest {

// What a command asked of a host that has no window.
class MissingHostPart : public std::logic_error {
public:
    explicit MissingHostPart(const QString &part);
};

// The revert copy a command takes before it changes the model, as the
// window takes it (the hierarchy's, over the model alone).
using RevertCopyFirst = std::function<bool(const QString &description, const QString &what)>;

// The parts of the window a test of the assessment holds itself and hands to
// the host (null: the host has none): the judgment grids are the pairwise
// view's, of the model's grid mode, and its captions the view's too.
struct AssessmentParts {
    QWidget *window = nullptr;   // the parent of the commands' timers and messages
    PairwiseView *pairwise = nullptr;
    TabStrip *Tab1 = nullptr;   // the window's tabs, switched by the commands (entering no view)
    ToolbarControl *tlbMain = nullptr;   // the tools whose states the commands set and read
    HierarchyCommands *hierarchy = nullptr;   // the tree's steps and the revert copy before a command
    GroupCommands *group = nullptr;   // the participants' copies of what the facilitator changes
    bool questionnaireLoaded = false;   // the questionnaire is open over the judgment grid (its host sets it)
    bool calculateQuestJudgments = false;   // the questionnaire asks for the completion question
};

// The assessment's host over the model m alone; its revert copy before a
// command is the one given, else the parts' hierarchy's, else refused. The parts given are read as the
// commands ask, so a test may set them later. Given the data grid's host of a
// test that holds the grid (NullHostsAreas.h), the assessment's steps on a
// typed cell work that grid, its undo tool and the window's flags it shares.
std::unique_ptr<AssessmentHost> nullAssessmentHost(ModelContext &m, RevertCopyFirst revertCopyFirst = {},
                                                   const AssessmentParts *parts = nullptr,
                                                   DataGridHost *dataGrid = nullptr);

// The window's state the assessment's null host holds as its commands set it
// (mDoingPairIndiv and the like), by the window member's name.
QVariant held(AssessmentHost &host, const char *name);

} // namespace QvTest
