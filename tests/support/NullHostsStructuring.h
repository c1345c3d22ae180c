// The options dialog's and the structuring panes' hosts when there is no
// window. The options dialog's (as NullHosts.h has the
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
//
// The structuring panes' (StructuringModel below) draws the panes on a
// stand-in for the window, a plain widget holding the panes' pictures, the
// alternatives list and the grid of all pros and cons laid out as the window
// lays them out; the tree's redraws, its click, the revert copy a
// restructuring takes, a new child and the trash can are the hierarchy's
// commands over the model (HierarchyModel's), the recalculation for every
// participant the group's; the window's cover, status line and print window
// are not there (nothing shown), and a part of the window a model alone does
// not have (the window's own panes switched) throws QvTest::MissingHostPart
// naming it.
//
//   StructuringModel f;   // a model with its tree, the commands and the panes
//   f.window.vsElClusterHolder->show();
//   strBas::subDrawClusterView(f.panes, false);
#pragma once
#include "NullHostsHierarchy.h"
#include "NullHosts.h"

#include "structuring/StructuringPanes.h"

#include <QWidget>
#include <memory>

class FlexGrid;
class HierarchyCommands;
class QLabel;
class ModelContext;
class OptionsHost;
class QTimer;
class StructuringHost;

namespace QvTest {

// The controls of the window a test of the dialog holds itself and hands to
// the host (null: the host has none); read as the dialog asks.
struct OptionsParts {
    QTimer *tmrAutoSave = nullptr;   // the window's autosave timer
    FlexGrid *flxAlts = nullptr;     // the list beside the tree
    HierarchyCommands *hierarchy = nullptr;   // the commands that draw the tree; none: the host makes its own
};

std::unique_ptr<OptionsHost> optionsHost(ModelContext &m, const OptionsParts *parts = nullptr);

// A plain widget standing for the main window the structuring panes are
// drawn on: the cluster pane's holder with its scrolling picture and button
// bar, the pros/cons pane's holder with its bar, framed picture and scroll
// bar, the alternatives list, the grid of all pros and cons in its holder
// and the caption above the tree, each as the window makes it; the holders
// hidden, as the window's are until a pane is shown. Hidden until the test
// shows it.
class PanesWindow : public QWidget {
public:
    PanesWindow();
    QWidget *vsElClusterHolder = nullptr;
    QWidget *vsElAltProConHolder = nullptr;
    QWidget *vsElTvRightPCs = nullptr;
    FlexGrid *flxAlts = nullptr;
    FlexGrid *PCs = nullptr;
    QLabel *lblTreeviewLeftHeader = nullptr;
    StructuringPanes::Pictures pictures;
};

// The structuring panes' host over the model m alone, on the stand-in
// window; the hierarchy's commands it hands over to are hierarchy's, and
// the drag's copy flag is held.
std::unique_ptr<StructuringHost> structuringHost(ModelContext &m, PanesWindow &window, HierarchyCommands &hierarchy);

} // namespace QvTest

// A model alone with its tree, the hierarchy's commands over it
// (HierarchyModel, its alternatives list the stand-in's) and the
// structuring panes drawn on the stand-in window, made as the window makes
// its own.
struct StructuringModel : HierarchyModel {
    StructuringModel();
    QvTest::PanesWindow window;
    StructuringPanes &panes;
    // Shows the stand-in at the given size and waits until it is on screen.
    void showWindow(int width, int height);
};
