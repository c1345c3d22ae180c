// What every allocation window shares: the label column before the
// alternatives' names (the main window's mShowNoneAidOrIndex: 0 neither,
// 1 the alternative's ID, 2 its index number) with the three View items that
// choose it, and the six items of the Help menu.
#pragma once
#include "allocation/AllocationHost.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <initializer_list>

class FlexGrid;
class QColor;
class QAction;
class QDialog;
class QMainWindow;
class QCloseEvent;
class QVBoxLayout;
class QVresourceAllocation;
class frmBX;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;
class ToolbarControl;

namespace Allocation {

// One grid's label columns and the widths (twips) they get when shown.
struct LabelColumns {
    FlexGrid *grid = nullptr;
    int aidCol = 0, indexCol = 1;
    int aidWidth = 600, indexWidth = 600;
};

// The View items "&Alternative IDs", "&Index" and "&Neither".
struct LabelMenu {
    QAction *ids = nullptr, *index = nullptr, *neither = nullptr;
};

// Applies a label mode: the check marks and the label columns' widths (a
// hidden column is 0 wide). Any other mode changes nothing and answers false.
bool applyLabelMode(int mode, const LabelMenu &menu, std::initializer_list<LabelColumns> grids);

// The main window's label mode (mShowNoneAidOrIndex), which every allocation
// window shares with the data grid: read (0 without a window) and set.
int labelModeOf(const AllocationParent &main);
void setLabelModeOf(const AllocationParent &main, int mode);

// Adds the three View items to a menu (checkable, "&Neither" checked as a
// window starts); a click hands choose its mode (1 IDs, 2 index, 0 neither)
// for as long as owner lives.
LabelMenu addLabelItems(QMenu *view, QObject *owner, const std::function<void(qint16)> &choose);

// The Help menu of an allocation window: "&Contents and Index" opens the help
// at the window's context, then the quick-start guide, the tutorials, a
// hidden and disabled "Art of &Modeling", the product's web page and the
// about box.
QMenu *addHelpMenu(QMenuBar *bar, QWidget *owner, int helpContext);

// A pane filled with its own ground colour behind its children.
void fillBackground(QWidget *pane, const QColor &ground);

// A window's caption: the title, five blanks and the model's path, then four
// blanks and the current participant's name when the model has participants.
QString windowCaption(const QString &title, const AllocationParent &main);

// One toolbar button: its key, tooltip and theme icon ("" for none).
struct ToolKey {
    const char *key, *tip, *icon;
};
// The window's toolbar of these buttons, named as the control, with a
// "&Solve" push button at its left end; returns the button.
QPushButton *addSolveToolbar(QMainWindow *window, ToolbarControl *control, std::initializer_list<ToolKey> keys);

// The message of a command the window does not have (an editor name no menu gives).
void subNotAvailableHere(QWidget *owner, const QString &command);

// ---- the editor windows of an allocation -----------------------------------

// What the editor windows of an allocation window share: the links, taken
// when the window loads; a frame of a menu bar over a column of controls;
// and one unload, whether the window closes by its own commands, by Esc or,
// loaded but never shown, by close().
class AllocationEditor : public QDialog {
    Q_OBJECT
public:
    // A window of its own over the allocation window, linked to it.
    explicit AllocationEditor(frmBX *bx);
    QPointer<frmBX> mParentBXfrm;
    QVresourceAllocation *mParentBX = nullptr;
    AllocationParent mMain;
    virtual void Form_Load() = 0;

protected:
    // The engine from mParentBXfrm, the main window from the engine.
    void takeLinks();
    // The window's column of controls under its menu bar, which gets "&File"
    // with "&Close" (Ctrl+X) after the items that fileItems adds.
    QVBoxLayout *buildFrame(QMenuBar *&bar, const std::function<void(QMenu *)> &fileItems);
    // Writes the working copy back and lets go of the allocation window; runs once.
    virtual void Form_QueryUnload() = 0;
    bool unloaded() const { return mUnloaded; }
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void subUnload();
    bool mUnloaded = false;
};


// The caption of an editor: "Quorvane: " and its title, five spaces, the
// model's path and, when the model has participants, four spaces and the
// participant the main window shows.
QString editorCaption(const AllocationParent &main, const QString &title);
// Where the dependencies, risks and funding pools editors stand: 2415 twips
// below the top of the screen at its left edge, 11745 by 6630 twips.
void placeEditor(QWidget *editor);
// The Go To commands: the fresh editor (its mParentBXfrm already set) is held
// by the member, the allocation window's editor buttons are disabled, the
// engine reads the grids back, the editor loads and is shown modally; on
// return it has closed and is deleted, and the member is empty.
void subRunEditorModal(frmBX &bx, QPointer<QWidget> &member, AllocationEditor *editor, const QString &tag);
// The automation entries: the same without disabling buttons; the editor is
// shown modeless when the main window is visible, otherwise only loaded. It
// deletes itself when it closes.
QWidget *fcnOpenEditorModeless(frmBX &bx, QPointer<QWidget> &member, AllocationEditor *editor);
// Clipboard text as the allocation grids paste it: line feeds dropped, a
// carriage return added at the end, lines split at carriage returns and the
// values of each line at tabs.
struct PasteBlock {
    QList<QStringList> lines;   // empty: nothing to paste
    int rows() const { return int(lines.size()); }
    int cols() const { return lines.isEmpty() ? 0 : int(lines.first().size()); }
    bool single() const { return rows() == 1 && cols() == 1; }
    // The value for a cell at this offset from the range's first cell: a
    // single value everywhere, else the block's own (null beyond it).
    QString value(int row, int col) const;
};
PasteBlock fcnPasteBlock(QString text);
// The range a block goes into: a single value fills the selection; a block
// grows a single selected cell to its size and selects that range, or shows
// "Cannot paste into selected range" and answers false when it does not fit;
// otherwise the selection as it is.
bool fcnPasteRange(FlexGrid &grid, const PasteBlock &block, int &r1, int &c1, int &r2, int &c2, QWidget *owner);
// The allocation window of the main window's open allocation; without one
// the automation caller gets "No resource allocation is open." and nothing
// is made.
frmBX &fcnOpenAllocationWindow(ModelContext &m);


// An editor opened through automation: shown modeless while the main window
// shows, else only loaded; either way it goes once it is closed.
void subShowEditorModeless(QDialog &editor, const AllocationParent &main);

} // namespace Allocation
