// The options dialog's host when there is no window (as NullHosts.h has the
// assessment's): the dialog edits the options of a model alone. The window's
// controls are null but for the autosave timer and the list beside the tree
// the test holds (none unless given); what shows the options (the tree's
// captions, the list, the priorities) is drawn by the hierarchy's commands
// over the model, made with the host; the model's commands the dialog runs
// (the whole model's recalculation, the ideal alternative added or deleted)
// are the assessment's and the data grid's over the model; the panes and
// the grids of a window are not there to draw, and a part of the window a
// model alone does not have throws QvTest::MissingHostPart naming it.
//
//   QvTest::OptionsParts parts;   // parts.tmrAutoSave = &timer;
//   frmOptions::subShowOptions(&model, QvTest::optionsHost(model, &parts));
#pragma once
#include "NullHosts.h"

#include <memory>

class FlexGrid;
class HierarchyCommands;
class ModelContext;
class OptionsHost;
class QTimer;

namespace QvTest {

// The controls of the window a test of the dialog holds itself and hands to
// the host (null: the host has none); read as the dialog asks.
struct OptionsParts {
    QTimer *tmrAutoSave = nullptr;   // the window's autosave timer
    FlexGrid *flxAlts = nullptr;     // the list beside the tree
    HierarchyCommands *hierarchy = nullptr;   // the commands that draw the tree; none: the host makes its own
};

std::unique_ptr<OptionsHost> optionsHost(ModelContext &m, const OptionsParts *parts = nullptr);

} // namespace QvTest
