/*
 * Builds what the allocation windows share, from label columns, menus and captions to the parsing
 * of pasted text, and runs the life of the editor dialogs. An opener stores the new editor in a
 * member of the allocation window, has the engine read the grids through DisplaysToArrays and only
 * then calls Form_Load, so the editor starts from current values. Closing leads through done or
 * closeEvent into one guarded unload. The label mode itself is kept in the model, while
 * applyLabelMode only brings check marks and column widths in line with the mode it is given. A
 * paste goes from fcnPasteBlock through fcnPasteRange to PasteBlock::value.
 */
#include "help/Help.h"
#include "allocation/windows/AllocationWindowCommon.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "model/ModelFields.h"
#include "platform/EscapeClose.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QVBoxLayout>
#include <QScreen>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

namespace Allocation {

bool applyLabelMode(int mode, const LabelMenu &menu, std::initializer_list<LabelColumns> grids) {
    if (mode < 0 || mode > 2) return false;
    // The three marks are set together because the items share no action group, so a click alone
    // would leave the previous item checked as well.
    if (menu.ids) menu.ids->setChecked(mode == 1);
    if (menu.index) menu.index->setChecked(mode == 2);
    if (menu.neither) menu.neither->setChecked(mode == 0);
    for (const LabelColumns &g : grids) {
        if (!g.grid) continue;
        // A column at or past Cols() is skipped, so a grid too narrow for its label columns can
        // still be passed. With the default widths, mode 1 gives the ID column 600 and the index
        // column 0, and mode 0 hides both.
        if (g.aidCol < g.grid->Cols()) g.grid->setColWidth(g.aidCol, mode == 1 ? g.aidWidth : 0);
        if (g.indexCol < g.grid->Cols()) g.grid->setColWidth(g.indexCol, mode == 2 ? g.indexWidth : 0);
    }
    return true;
}

LabelMenu addLabelItems(QMenu *view, QObject *owner, const std::function<void(qint16)> &choose) {
    LabelMenu m;
    m.ids = view->addAction(QStringLiteral("&Alternative IDs"));
    m.index = view->addAction(QStringLiteral("&Index"));
    m.neither = view->addAction(QStringLiteral("&Neither"));
    for (QAction *a : {m.ids, m.index, m.neither}) a->setCheckable(true);
    // setChecked does not emit triggered, so choose is not called while the menu is built. Each
    // connection below keeps its own copy of choose, so the caller may pass a temporary.
    m.neither->setChecked(true);
    QObject::connect(m.ids, &QAction::triggered, owner, [choose] { choose(1); });
    QObject::connect(m.index, &QAction::triggered, owner, [choose] { choose(2); });
    QObject::connect(m.neither, &QAction::triggered, owner, [choose] { choose(0); });
    return m;
}

void fillBackground(QWidget *pane, const QColor &ground) {
    // A child widget normally lets its parent's background through, so the Window colour set below
    // needs this flag to be painted.
    pane->setAutoFillBackground(true);
    QPalette p = pane->palette();
    p.setColor(QPalette::Window, ground);
    pane->setPalette(p);
}

QMenu *addHelpMenu(QMenuBar *bar, QWidget *owner, int helpContext) {
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    QObject::connect(help->addAction(QStringLiteral("&Contents and Index")), &QAction::triggered, owner,
                     [helpContext] { modHTMLHelp::subShowHelpContext(helpContext); });
    QObject::connect(help->addAction(QStringLiteral("&Quick Start Guide")), &QAction::triggered, owner,
                     [] { modHTMLHelp::subShowHelpQuickStartGuide(); });
    QObject::connect(help->addAction(QStringLiteral("&Tutorials")), &QAction::triggered, owner,
                     [] { modHTMLHelp::subShowHelpTutorials(); });
    QAction *art = help->addAction(QStringLiteral("Art of &Modeling"));
    art->setVisible(false);
    art->setEnabled(false);
    QObject::connect(help->addAction(QStringLiteral("Quorvane on the &Web")), &QAction::triggered, owner,
                     [owner] { modHTMLHelp::subLaunchWebPage(owner, QString(), QString()); });
    QObject::connect(help->addAction(QStringLiteral("&About")), &QAction::triggered, owner, [] { modHTMLHelp::subShowAbout(); });
    return help;
}

QString windowCaption(const QString &title, const AllocationParent &main) {
    ModelContext *m = main.model();
    QString caption = title + QStringLiteral("     ") + (m ? ModelFields::appFilename(*m) : QString());
    // Participants count as present once the next person ID is above 1. The test of m comes first,
    // so neither the ID nor the host is read without a model.
    if (QString person; m && ModelFields::nextPersonID(*m) > 1 && main.host()->shownParticipant(person)) caption += QStringLiteral("    ") + person;
    return caption;
}

QPushButton *addSolveToolbar(QMainWindow *window, ToolbarControl *control, std::initializer_list<ToolKey> keys) {
    const QString name = control->objectName();
    ToolBand band = control->AddToolBar(name);
    for (const ToolKey &k : keys) {
        const QString key = QString::fromLatin1(k.key);
        Tool t = control->AddTool(key, QString::fromLatin1(k.tip));
        t.setToolTipText(QString::fromLatin1(k.tip));
        // The icon must not be a null pointer, since its first character is read here; an empty
        // string leaves the button without a picture.
        if (*k.icon) t.setPicture(QIcon::fromTheme(QString::fromLatin1(k.icon)));
        band.Add(key);
    }
    QToolBar *tb = control->toolBar(name);
    // The caller gets a button to connect even when the control has no such toolbar; it is then a
    // plain child of the window.
    if (!tb) return new QPushButton(QStringLiteral("&Solve"), window);
    window->addToolBar(Qt::TopToolBarArea, tb);
    auto *solve = new QPushButton(QStringLiteral("&Solve"), tb);
    // insertWidget places the button before the given action and appends it when that is null, so
    // an empty key list works too.
    QAction *first = tb->actions().isEmpty() ? nullptr : tb->actions().first();
    tb->insertWidget(first, solve);
    return solve;
}

void subNotAvailableHere(QWidget *owner, const QString &command) {
    Prompt::MsgBox(QStringLiteral("\"%1\" is not available in this version of Quorvane.").arg(command), Prompt::vbInformation, QString(),
                   owner);
}

// ---- the editor windows of an allocation -----------------------------------

int labelModeOf(const AllocationParent &main) { return main ? ModelFields::showNoneAidOrIndex(*main.model()) : 0; }

// Stores the mode without a range check; it is applyLabelMode that turns away values outside 0 to
// 2.
void setLabelModeOf(const AllocationParent &main, int mode) {
    if (main) ModelFields::showNoneAidOrIndex(*main.model()) = qint16(mode);
}

QString editorCaption(const AllocationParent &main, const QString &title) { return windowCaption(QStringLiteral("Quorvane: ") + title, main); }

// The offset counts from the available area, which leaves out a taskbar at the top or left;
// without a screen it counts from 0,0. A twip is 1/1440 inch, so at 96 dots per inch the editor
// sits 161 pixels down and measures 783 by 442.
void placeEditor(QWidget *editor) {
    QPoint origin;
    if (QScreen *s = QApplication::primaryScreen()) origin = s->availableGeometry().topLeft();
    editor->move(origin + QPoint(0, Twips::toPixelsY(2415)));
    editor->resize(Twips::toPixelsX(11745), Twips::toPixelsY(6630));
}

AllocationEditor::AllocationEditor(frmBX *bx) : QDialog(bx, Qt::Window) {
    mParentBXfrm = bx;
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    EscapeClose::install(this, [this] { close(); });
}

void AllocationEditor::takeLinks() {
    mParentBX = mParentBXfrm ? mParentBXfrm->mParentBX : nullptr;
    mMain = mParentBX ? mParentBX->mMain : AllocationParent();
}

// bar is set before fileItems runs, so the callback can already use it, and Close is added
// afterwards to stay last. Call this once for each editor, as a widget takes only one layout.
QVBoxLayout *AllocationEditor::buildFrame(QMenuBar *&bar, const std::function<void(QMenu *)> &fileItems) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    fileItems(file);
    QAction *closeItem = file->addAction(QStringLiteral("&Close"), this, [this] { close(); });
    closeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    return layout;
}

void AllocationEditor::subUnload() {
    if (mUnloaded) return;
    // Set before Form_QueryUnload, so a close started from inside that call returns at once
    // instead of unloading twice.
    mUnloaded = true;
    Form_QueryUnload();
}

void AllocationEditor::done(int result) {
    subUnload();
    QDialog::done(result);
}

void AllocationEditor::closeEvent(QCloseEvent *event) {
    // QDialog::closeEvent rejects a visible dialog, which leads to done and its unload. A hidden
    // one gets no reject, so its unload has to start here.
    if (!isVisible()) subUnload();
    QDialog::closeEvent(event);
}

void subRunEditorModal(frmBX &bx, QPointer<QWidget> &member, AllocationEditor *editor, const QString &tag) {
    // Owns the editor from the start, so it is deleted on return and also when loading or showing
    // it throws.
    std::unique_ptr<QDialog> owned(editor);
    member = editor;
    bx.DisableButtons();
    if (bx.mParentBX) bx.mParentBX->DisplaysToArrays();
    editor->Form_Load();
    editor->setWindowModality(Qt::ApplicationModal);
    Prompt::ExecDialog(*editor, tag);
    member = nullptr;
}

QWidget *fcnOpenEditorModeless(frmBX &bx, QPointer<QWidget> &member, AllocationEditor *editor) {
    member = editor;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (bx.mParentBX) bx.mParentBX->DisplaysToArrays();
    editor->Form_Load();
    if (bx.mMain.isVisible()) editor->show();
    return member;
}

QString PasteBlock::value(int row, int col) const {
    // Tested before the range checks because a single value answers for whatever offset is asked.
    // Further down, the column is checked against the line's own length, as a line may be shorter
    // than the first, which alone sets cols().
    if (single()) return lines.first().first();
    if (row < 0 || row >= rows() || col < 0 || col >= int(lines[row].size())) return QString();
    return lines[row][col];
}

PasteBlock fcnPasteBlock(QString text) {
    PasteBlock block;
    text.remove(QChar(10));
    if (text.isEmpty()) return block;
    if (!text.endsWith(QChar(13))) text += QChar(13);
    QStringList lines = text.split(QChar(13));
    // The closing carriage return leaves an empty last piece, dropped here so that it does not
    // become a row. For example, a, tab, b, CR, LF, c gives the lines "a, b" and "c": two rows and
    // two columns, with value(1, 1) null.
    lines.removeLast();
    for (const QString &line : lines) block.lines << line.split(QChar(9));
    return block;
}

bool fcnPasteRange(FlexGrid &grid, const PasteBlock &block, int &r1, int &c1, int &r2, int &c2, QWidget *owner) {
    grid.GetSelection(r1, c1, r2, c2);
    if (block.single() || r1 != r2 || c1 != c2) return true;
    // A block of 3 rows and 2 columns pasted at row 4, column 2 ends at row 6, column 3, so the
    // grid needs at least 7 rows and 4 columns. The sums presuppose a block with at least one
    // line.
    const int lastRow = r1 + block.rows() - 1, lastCol = c1 + block.cols() - 1;
    if (lastRow >= grid.Rows() || lastCol >= grid.Cols()) {
        Prompt::MsgBox(QStringLiteral("Cannot paste into selected range"), Prompt::vbOKOnly, QString(), owner);
        return false;
    }
    grid.Select(r1, c1, lastRow, lastCol);
    r2 = lastRow;
    c2 = lastCol;
    return true;
}

void subShowEditorModeless(QDialog &editor, const AllocationParent &main) {
    editor.setAttribute(Qt::WA_DeleteOnClose);
    editor.setModal(false);
    if (main.isVisible()) editor.show();
}

frmBX &fcnOpenAllocationWindow(ModelContext &m) {
    const std::shared_ptr<QVresourceAllocation> &engine = mBXCls(m);
    frmBX *w = engine && engine->mFrmBX ? dynamic_cast<frmBX *>(engine->mFrmBX.get()) : nullptr;
    // The engine link is checked too, because callers go on to use mParentBX without a test of
    // their own.
    if (!w || !w->mParentBX) throw QvError(91, QStringLiteral("No resource allocation is open."));
    return *w;
}

} // namespace Allocation
