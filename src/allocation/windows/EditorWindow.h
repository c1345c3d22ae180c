// What the editors of an allocation window share: one object per opening,
// closed once however it closes (the close box, the Close command, Esc, the
// end of a modal show, a hidden load closed again), the toolbar
// of icon buttons, and the two ways it is opened: modally by the window's Go
// To command, and modeless (or only loaded) by the automation entries.
#pragma once
#include "allocation/windows/frmBX.h"
#include "platform/prompt.h"

#include <QDialog>
#include <QPointer>

class FlexGrid;
class ToolbarControl;

namespace Allocation {

class EditorWindow : public QDialog {
    Q_OBJECT
public:
    explicit EditorWindow(frmBX &owner);

    // The closing steps of the editor; they run once.
    void Form_Unload();

    // A toolbar key: its tool tip and the theme icon of its button.
    struct ToolKey {
        const char *key, *tip, *icon;
    };

protected:
    // The editor's own closing steps.
    virtual void subUnload() = 0;
    // Adds a toolbar of these buttons at the top of the editor; its clicks
    // reach the handler with the button's key.
    ToolbarControl *addToolbar(const QString &name, std::initializer_list<ToolKey> keys, const std::function<void(const QString &)> &handler);
    // The editors' two grids and their font. At load: a size above 0 goes
    // into every cell of both with the face "Tahoma"; both are fitted.
    static void subApplyGridFont(float size, FlexGrid &lead, FlexGrid &other);
    // A font step of both grids; the lead grid is fitted whole, the other
    // only its rows. Answers the lead grid's new size.
    static float fcnStepGridFont(int direction, FlexGrid &lead, FlexGrid &other);
    // The rows of the second grid take the heights of the first's, so that they line up.
    static void subCopyRowHeights(const FlexGrid &from, FlexGrid &to);
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mUnloaded = false;
};

// The Go To command: a new editor (Editor::create stores it in the window's
// member and loads it) shown modally, then gone and the member cleared.
template <class Editor>
void subShowEditorModally(frmBX &owner, QPointer<QWidget> frmBX::*member, const QString &tag) {
    owner.DisableButtons();
    QPointer<Editor> editor = Editor::create(owner);
    Prompt::ExecDialog(*editor, tag);
    if (editor) {
        editor->Form_Unload();
        delete editor.data();
    }
    owner.*member = nullptr;
}

// The automation entry: a new editor over the open allocation window, shown
// modeless while the main window shows, else only loaded.
template <class Editor>
QWidget *fcnOpenEditorWindowModeless(ModelContext &m, QPointer<QWidget> frmBX::*member) {
    frmBX &owner = fcnOpenAllocationWindow(m);
    Editor *editor = Editor::create(owner);
    subShowEditorModeless(*editor, owner.mParentBX->mMain);
    return owner.*member;
}

} // namespace Allocation
