/*
 * Reaches main toolbar tools by key, sets their state, visibility and enabling, and gives a tree
 * the input focus. The overloads on the main window fetch its toolbar, and for states its model,
 * and hand over to the overloads on the toolbar itself. Those look the tool up through one helper
 * that answers a null Tool for a missing bar or key, which the setters skip.
 */
#include "model/ModelFields.h"
#include "hierarchy/TreeSupport.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

namespace TreeSupport {

namespace {
Tool tool(ToolbarControl *bar, const QString &key) {
    if (!bar || !bar->ToolExists(key)) return Tool();
    return bar->Tools(key);
}
} // namespace

bool toolExists(frmMain &m, const QString &key) { return toolExists(WindowParts::tlbMain(m), key); }
bool toolExists(ToolbarControl *bar, const QString &key) { return bar && bar->ToolExists(key); }

void setToolState(frmMain &m, const QString &key, int state) { setToolState(*modelOf(&m), WindowParts::tlbMain(m), key, state); }

void setToolState(ModelContext &model, ToolbarControl *bar, const QString &key, int state) {
    Tool t = tool(bar, key);
    if (t.isNull()) return;
    // Stays in force to the end of the function, so the partner tool unchecked below also changes
    // as the program's doing.
    FlagGuard<bool> program(ModelFields::stateWasChangedByUser(model), false);
    t.setState(state);
    static const QString fills = QStringLiteral("ID_ViewPriorityFills"), off = QStringLiteral("ID_ViewPriorityFillsOff");
    // Checking one of the two priority fill tools unchecks the other; setting either to 0 leaves
    // its partner as it is.
    if (state == 1) {
        if (key.compare(fills, Qt::CaseInsensitive) == 0) {
            Tool o = tool(bar, off);
            if (!o.isNull()) o.setState(0);
        } else if (key.compare(off, Qt::CaseInsensitive) == 0) {
            Tool o = tool(bar, fills);
            if (!o.isNull()) o.setState(0);
        }
    }
}

void setToolShown(frmMain &m, const QString &key, bool visible, bool enabled) { setToolShown(WindowParts::tlbMain(m), key, visible, enabled); }

void setToolShown(ToolbarControl *bar, const QString &key, bool visible, bool enabled) {
    Tool t = tool(bar, key);
    if (t.isNull()) return;
    t.setVisible(visible);
    t.setEnabled(enabled);
}

void setToolVisible(frmMain &m, const QString &key, bool visible) { setToolVisible(WindowParts::tlbMain(m), key, visible); }

void setToolVisible(ToolbarControl *bar, const QString &key, bool visible) {
    Tool t = tool(bar, key);
    if (!t.isNull()) t.setVisible(visible);
}

void focusTree(TreeControl *tree, bool onlyWhenVisible) {
    if (!tree) return;
    if (onlyWhenVisible && !tree->isVisible()) return;
    tree->setFocus(Qt::OtherFocusReason);
}

} // namespace TreeSupport
