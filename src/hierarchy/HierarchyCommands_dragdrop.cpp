// The drop side of a drag on the hierarchy tree. The drag itself is armed and
// begun by the tree's mouse handlers (HierarchyCommands_treemouse.cpp) or by the trash
// window's; the drag manager then raises DragOver and DragDrop on the tree
// under the pointer, in whichever session's window that is, which hands them
// to its HierarchyCommands.
//
// Inside one model a drop moves the plex as a child or as the next sibling,
// copies it (through the trash can) or brings a plex back from the trash can;
// a right-button drag asks which with the drop menu first. A drop of another
// session's node asks with that session's own menu and hands the answer to the
// session, whose host copies the plex between the two models.
//
// Every menu starts from no choice: closing a menu with Esc, or without
// choosing, does nothing, whatever an earlier drop chose.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelFields.h"

#include "common/Guards.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeSupport.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>

using namespace TreeSupport;

namespace {

const QString kPopupFailed = QStringLiteral("Can not display a popup menu if form is disabled ");

// A long operation shows another pointer than the default one.
bool pointerBusy() {
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() != Qt::ArrowCursor;
}

// Only the facilitator (or the combined participant shown to the facilitator) restructures.
bool facilitatorCondition(const ModelContext &m) { return ModelFields::pid(m) == 0 || (ModelFields::pid(m) == 1 && ModelFields::facilitator(m)); }

// What was dragged, as the drop tells sources apart.
QString sourceKind(HierarchyHost &w, QWidget *source) {
    if (!source) return QString();
    const QString name = source->objectName();
    if (name == QLatin1String("TVtrash") || name == QLatin1String("PCs") || name == QLatin1String("ObjItem") ||
        name == QLatin1String("PCitem"))
        return name;
    // The hierarchy trees of a main window (the model view's and the data grid's).
    if (qobject_cast<TreeControl *>(source) && w.isMainWindow(source->window())) return QStringLiteral("TV");
    return name;
}

void clearFlags(HierarchyHost &w) {
    w.setDragCopy(false);
    w.setDragCopyWithoutRoot(false);
    w.setDragMoveBelow(false);
}

void setEntryCaption(HierarchyHost &w, const char *key, const char *caption) {
    Guards::Quietly("TV_DragDrop", [&] {
        w.tlbMain()->Tools(QStringLiteral("ID_RightClickDragDropInTV")).Menu().Tools(QString::fromLatin1(key)).setCaption(
            QString::fromLatin1(caption));
    });
}

} // namespace

void HierarchyCommands::TV_DragOver(int, QWidget *, int x, int y, int) {
    if (!w.gTreeDragStarted() || !mtv) return;
    mtv->setDropHighlight(mtv->HitTest(x, y));
}

void HierarchyCommands::TV_DragDrop(int, QWidget *Source, int, int) {
    const auto ended = qScopeGuard([this] { w.setTreeDragStarted(false); });
    if (!mtv || !Source) return;
    TreeDragManager &drag = TreeDragManager::instance();
    const QString kind = sourceKind(w, Source);

    if (kind == QLatin1String("ObjItem")) {
        Prompt::MsgBox(QStringLiteral("If you want to move/copy nodes from one model to another, use the Treeview Display"),
                       Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    if (kind == QLatin1String("PCitem")) return;

    QWidget *sourceWindow = Source->window();
    const bool ownModel = sourceWindow == w.promptParent() || (w.mFrmTC() && sourceWindow == w.mFrmTC());
    if (!ownModel) {
        // ---- a node of another session ----
        const TreeNode target = mtv->DropHighlight();
        if (target.isNull()) return;
        if (kind == QLatin1String("TVtrash")) {
            Prompt::MsgBox(QStringLiteral("Nodes from trash can can be dragged only to the trash can's model"),
                           Prompt::vbOKOnly, QString(), w.promptParent());
            return;
        }
        if (kind == QLatin1String("PCs")) {
            Prompt::MsgBox(QStringLiteral("Pro/Cons can only be dragged within current model"), Prompt::vbOKOnly,
                           QString(), w.promptParent());
            return;
        }
        auto *sourceTree = qobject_cast<TreeControl *>(Source);
        QWidget *other = w.isMainWindow(sourceWindow) ? sourceWindow : nullptr;
        if (!sourceTree || !other) return;
        mtv->setSelectedItem(target);
        // The other window asks; its menu's command leaves the answer in the process-wide choice.
        w.setDragDropBetweenModelsChoice(QString());
        try {
            w.otherTlbMainPopupMenu(other, QStringLiteral("ID_DragDropBetweenModels"));
        } catch (...) {
            w.setDragDropBetweenModelsChoice(QString());
            Prompt::MsgBox(kPopupFailed, Prompt::vbExclamation, QStringLiteral("Quorvane"), w.promptParent());
            return;
        }
        const QString choice = w.gDragDropBetweenModelsChoice();
        w.setDragDropBetweenModelsChoice(QString());
        if (choice != QLatin1String("COPY") && choice != QLatin1String("REPLACE")) return;
        TreeControl *destination = mtv;
        QString answer = choice;
        w.frmMainTVDragDropFromAnotherSession(sourceTree, destination, answer);
        return;
    }

    // ---- a drop inside this model ----
    if (pointerBusy()) {
        mtv->Drag(TreeControl::vbEndDrag);
        return;
    }
    if (kind == QLatin1String("PCs")) {
        w.subProConToTreeObjective();
        return;
    }
    TreeNode source = drag.SourceNode();
    if (source.isNull() || !source.Exists()) return;
    if (source.Key().compare(QLatin1String("T1"), Qt::CaseInsensitive) == 0) {
        Prompt::MsgBox(QStringLiteral("Cannot dragdrop root of Trashnodes"), Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    // The structure is the facilitator's: a drop in a participant's view changes nothing.
    if (!facilitatorCondition(m)) {
        clearFlags(w);
        mtv->setDropHighlight(TreeNode());
        return;
    }

    if (w.mButton() == 2) {
        // Which drop: the menu's entry drops again (subTreeviewDragDropChoice) with its flags set.
        w.setNoTreeDrag(true);
        w.setButton(0);
        mtv->Drag(TreeControl::vbEndDrag);
        w.setTreeDragStarted(false);
        clearFlags(w);
        ToolbarControl *tlbMain = w.tlbMain();
        if (!tlbMain) return;
        setEntryCaption(w, "ID_CopyPlex/NodehereasChild", "&Copy Plex as Child");
        setEntryCaption(w, "ID_MovePlex/NodehereasChild", "&Move Plex as Child");
        setEntryCaption(w, "ID_MovePlex/NodehereasNextSibling", "M&ove Plex as Next Sibling");
        Guards::Quietly("TV_DragDrop", [&] {
            tlbMain->Tools(QStringLiteral("ID_CopyAllDescendants")).setEnabled(source.Children() > 0);
        });
        try {
            tlbMain->PopupMenu(QStringLiteral("ID_RightClickDragDropInTV"));
        } catch (...) {
            Prompt::MsgBox(kPopupFailed, Prompt::vbExclamation, QStringLiteral("Quorvane"), w.promptParent());
        }
        return;
    }

    const TreeNode target = mtv->DropHighlight();
    const bool fromTrash = source.tree() != mtv;
    if (fromTrash && source.tree() != TreeViews::mtvTrash(m)) {
        clearFlags(w);   // a node of a tree this window does not hold
        return;
    }

    if (fromTrash) {
        // A plex back from the trash can keeps its node IDs. Flags armed by an
        // earlier press in the hierarchy do not apply to it.
        clearFlags(w);
        if (target.isNull()) {
            mtv->setDropHighlight(TreeNode());
            return;
        }
        if (!fcnRevertCopyFirst(QStringLiteral("Before Dragdrop of ") + source.Text() + QStringLiteral(" on ") +
                                target.Text()))
            return;
        subRebuildPlexFromTrash(source, target, false);
        mtv->setDropHighlight(TreeNode());
        return;
    }

    if (w.mDragCopy()) {
        // The copy writes documents and participants' rows at once: its revert copy comes first.
        if (source.Key().compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0 && !w.mDragCopyWithoutRoot()) {
            clearFlags(w);
            Prompt::MsgBox(QStringLiteral("The Goal plex cannot be copied."), Prompt::vbOKOnly, QString(), w.promptParent());
            return;
        }
        const QString name = w.nameOf(source.Key(), source.Text());
        const QString description = target.isNull()
                                        ? QStringLiteral("Before copying plex: '") + name + QStringLiteral("' to the trash can")
                                        : QStringLiteral("Before Dragcopy of ") + name + QStringLiteral(" on ") + target.Text();
        if (!fcnRevertCopyFirst(description)) {
            clearFlags(w);
            return;
        }
        // The model's copy notes its change (none when it was refused).
        subMoveCopyByDragFlags(source, target);
        mtv->setDropHighlight(TreeNode());
        return;
    }

    if (target.isNull()) {
        mtv->setDropHighlight(TreeNode());
        return;
    }
    if (!fcnRevertCopyFirst(QStringLiteral("Before Dragdrop of ") + source.Text() + QStringLiteral(" on ") + target.Text())) {
        clearFlags(w);
        return;
    }
    // The move keeps mDragMoveBelow's meaning for this drop only.
    subMoveCopyByDragFlags(source, target);
    mtv->setDropHighlight(TreeNode());
}
