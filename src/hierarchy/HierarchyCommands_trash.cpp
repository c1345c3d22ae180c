// The trash can: a second tree below the root "T1" that holds plexes taken out
// of the hierarchy (with their own NIDs and records untouched) or copied from
// it (under new NIDs, with copies of every record of their nodes). Every plex
// copy passes through it. Also emptying it and its picture on the toolbar.
//
// Deleting a node: its plex goes into the trash can with its NIDs and every
// record untouched, after a revert copy (model operations on the model's
// trees, which the tree views redraw); the parent's cluster is calculated
// again from the children that remain. The command asks first; the automation
// entry does not.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "model/ModelChanges.h"
#include "model/ops/HierarchyEdits.h"
#include "model/ops/HierarchyWrites.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/LoadTreeControl.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QHash>
#include <QScopeGuard>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

using ObjOfElements = ModelContext::ObjOfElements;

TreeControl *HierarchyCommands::fcnTrashTree() {
    if (!w.mFrmTC()) {
        frmTC *made = new frmTC(w.promptParent());
        made->setVisible(false);
        w.setFrmTC(made);
    }
    TreeControl *&mtvTrash = TreeViews::mtvTrash(m);
    mtvTrash = w.mFrmTC()->TVtrash;
    return mtvTrash;
}

namespace {

void expandAll(TreeControl &tree) {
    for (int i = 1; i <= tree.NodeCount(); ++i) tree.Nodes(i).setExpanded(true);
}

// The plex breadth first, every node after its parent.
KeyedCollection<TreeNode> byLevel(ModelContext &m, const TreeNode &top) {
    KeyedCollection<TreeNode> nodes;
    int levels = 0;
    Nodes::TraverseByLevel(m, top, levels, &nodes, nullptr);
    return nodes;
}

bool openModel(const ModelContext &m) { return m.mAdoCn && m.mAdoCn->isOpen(); }

// The keys of the trash can's top nodes (its root "T1").
QStringList trashRoots(ModelContext &m) {
    const HierarchyTree &trash = m.trash();
    QStringList keys;
    for (int p : trash.roots()) keys << trash.node(p).key;
    return keys;
}

} // namespace

// ---- into the trash ------------------------------------------------------------------------

void HierarchyCommands::subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) {
    if (NodeToDelete.isNull() || !mtv) return;
    TreeControl &trash = *fcnTrashTree();
    // The model puts the plex in the trash can and takes it out of the
    // hierarchy, and the trees redraw. A node of another tree is refused, as
    // the tree refuses to remove it, before anything changes.
    if (NodeToDelete.tree() != mtv)
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The node belongs to another tree"));
    const QString key = NodeToDelete.Key();
    m.putPlexInTrash(key);
    expandAll(trash);
    if (!m.mRollingUp) {
        trash.setVisible(true);
        TrashCanIconOn();
        w.setToolVisible(QStringLiteral("ID_EditEmptyTrash"), true);
    }
    m.removeHierarchyNode(key);
}

void HierarchyCommands::subCopyPlexToTrashcan(const TreeNode &nodeToCopy, TreeNode &newNodeCreated) {
    newNodeCreated = TreeNode();
    if (nodeToCopy.isNull()) return;
    if (nodeToCopy.Key() == QLatin1String("N1") && !w.mDragCopyWithoutRoot()) {
        Prompt::MsgBox(QStringLiteral("The Goal plex cannot be copied."), Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    TreeControl &trash = *fcnTrashTree();
    const KeyedCollection<TreeNode> nodes = byLevel(m, nodeToCopy);

    // The model copies the plex into its trash can under new keys, with their
    // definitions and node records, and the trash tree redraws it; the copy's
    // nodes pair with their originals place by place.
    const QString source = nodeToCopy.Key();
    const QString top = m.copyPlexIntoTrash(source);
    if (top.isEmpty()) return;
    newNodeCreated = trash.Nodes(top);
    QHash<QString, QString> copyOf;
    {
        const QStringList from = m.hierarchy().plexKeys(source), to = m.trash().plexKeys(top);
        for (qsizetype i = 0; i < from.size() && i < to.size(); ++i) copyOf.insert(from[i].toUpper(), to[i]);
    }
    // Breadth first, as the keys were given.
    KeyedCollection<ObjOfElements> map;
    for (const TreeNode &n : nodes) map.Add(ObjOfElements{n.Key(), copyOf.value(n.Key().toUpper())}, n.Key());

    HierarchyEdits::copyNodesRecords(m, map);

    // The documents and every participant's stored rows go into the model at once.
    if (openModel(m)) {
        db::inTransaction(*m.mAdoCn, [&] {
            for (const ObjOfElements &e : map) {
                db::Recordset rs;
                rs.Open(QStringLiteral("SELECT INFODOC, MODIFIED FROM Documents WHERE NID = ?"), *m.mAdoCn, {e.E1});
                if (!rs.eof()) {
                    const QVariant doc = rs.value(0), modified = rs.value(1);
                    rs.Close();
                    HierarchyWrites::putDocument(m, e.E2, doc, modified);
                }
            }
            if (m.mNextPersonID != 1) Nodes::copyIndivInfoforAllPlayers(m, nodes, map);
        });
    }

    expandAll(trash);
    if (!w.mDragCopy()) {
        w.mFrmTC()->show();
        trash.setVisible(true);
    }
    TrashCanIconOn();
    w.setToolVisible(QStringLiteral("ID_EditEmptyTrash"), true);
}

// ---- the commands and the picture ------------------------------------------------------------

void HierarchyCommands::TrashCanIconOn() {
    if (m.mPID != 0) return;
    Guards::Quietly("TrashCanIconOn", [&] { w.setToolVisible(QStringLiteral("ID_PicTrashCan"), true); });
}

void HierarchyCommands::TrashCanIconOff() {
    Guards::Quietly("TrashCanIconOff", [&] { w.setToolVisible(QStringLiteral("ID_PicTrashCan"), false); });
}

void HierarchyCommands::mnuEditPlexToTrashCan_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    const TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) return;
    if (sel.Key() == QLatin1String("N1") && !w.mDragCopyWithoutRoot()) {
        Prompt::MsgBox(QStringLiteral("The Goal plex cannot be copied."), Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    // The copy writes documents and participants' rows into the model at once: a revert copy comes first.
    if (!fcnRevertCopyFirst(QStringLiteral("Before copying plex: '") + sel.Text() + QStringLiteral("' to the trash can")))
        return;
    // The model's copy into the trash can notes its change; a copy refused notes none.
    TreeNode created;
    subCopyPlexToTrashcan(sel, created);
}

void HierarchyCommands::mnuEditEmptyTrash_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    if (Prompt::MsgBox(QStringLiteral("Remove everything from the trash container?"), Prompt::vbYesNo, QString(), w.promptParent()) !=
        Prompt::vbYes)
        return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before emptying trash"))) return;
    TreeControl &trash = *fcnTrashTree();
    if (openModel(m)) {
        const QStringList nids = m.trash().keysInPreOrder();
        db::inTransaction(*m.mAdoCn, [&] { HierarchyWrites::removeDocuments(m, nids); });
    }
    Guards::Quietly("mnuEditEmptyTrash_Click", [&] { HierarchyEdits::removeNodeDefinition(m, QStringLiteral("T1")); });
    if (openModel(m)) {
        Guards::Quietly("mnuEditEmptyTrash_Click", [&] { HierarchyWrites::clearTables(m, {QStringLiteral("TrashNodeDefs")}); });
        Guards::Quietly("mnuEditEmptyTrash_Click", [&] { HierarchyWrites::clearTables(m, {QStringLiteral("TrashNodeInfo")}); });
    }
    // The model takes every plex out of its trash can, and the trash tree redraws.
    for (const QString &root : trashRoots(m)) m.removeTrashPlex(root);
    TrashCanIconOff();
    w.setToolVisible(QStringLiteral("ID_EditEmptyTrash"), false);
    trash.setVisible(false);
}

// ---- deleting a node ----

namespace {

// A covering objective that leaves the hierarchy takes its data column's
// link to outside data with it (the marks and the mapping flag follow).
void dropOutsideLink(ModelContext &m, HierarchyHost &w, const QString &nid) {
    QStringList keys;
    for (const clsGridColumn &c : m.mcGridColsDefs)
        if (!c.ColumnConnection.isEmpty() &&
            (c.ColumnKey.compare(nid, Qt::CaseInsensitive) == 0 || c.WRT.compare(nid, Qt::CaseInsensitive) == 0))
            keys << c.ColumnKey;
    for (const QString &k : keys) w.mnuMappingDelete_Click(k);
}

// The cluster of the node for the participant shown and, when the model has
// participants, for every participant (the captions and the list follow the
// delete once the command is done).
void recalculate(HierarchyCommands &c, const TreeNode &node) {
    ModelContext &m = c.model();
    HierarchyHost &w = c.host();
    if (!node.isNull()) {
        Nodes::CalculateWRT(m, node, w.shownComparison());
        if (m.mNextPersonID != 1) w.CalculateWRTForAllPlayers(node, false);
    }
    w.setStatusBarCaption(QString());
}

} // namespace

void HierarchyCommands::mnuEditDeleteNode_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    if (!m.mFacilitator) {
        Prompt::MsgBox(QStringLiteral("Only Facilitator is allowed to delete a node"), Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    if ((w.Tab1() && w.Tab1()->CurrTab() == 8) || !mtv || mtv->NodeCount() == 0) return;
    const TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) return;
    if (sel == firstNode(mtv) || sel.Index() == 1) {
        Prompt::MsgBox(QStringLiteral("Goal cannot be deleted"), Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("OK to delete this node and any descendants? (A copy will be placed in the trash can) "),
                       Prompt::vbOKCancel, QString(), w.promptParent()) != Prompt::vbOK)
        return;
    w.pCoverOn(true);
    const auto coverOff = qScopeGuard([this] { w.pCoverOn(false); });
    const TreeNode parent = sel.Parent();
    const QString description =
        QStringLiteral("Before Deleting Node: '") + sel.Text() + QStringLiteral("' and its descendants");
    // A delete that is not done m.changes nothing: the recalculation writes
    // the other participants' priorities into the file at once.
    if (!fcnRevertCopyFirst(description)) return;
    if (sel.Children() == 0) dropOutsideLink(m, w, sel.Key());
    subDeleteNodeAndPutInTrash(sel);
    if (w.mFrmTC()) w.mFrmTC()->show();
    mtv->setSelectedItem(parent);
    recalculate(*this, selectedNode(mtv));
    Guards::Quietly("mnuEditDeleteNode_Click", [&] { focusTree(mtv); });
}

void HierarchyCommands::QVCDeleteNode(const QString &NID, const QString &ParentNID, const QString &NodeName) {
    if (NID == QLatin1String("N1")) return;
    if (!mtv) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No model is open."));
    const TreeNode node = mtv->Nodes(NID);   // an unknown NID fails to the caller before anything m.changes
    const TreeNode parent = ParentNID.isEmpty() ? node.Parent() : mtv->Nodes(ParentNID);
    // A revert copy that was given up leaves the model as it is.
    if (!fcnRevertCopyFirst(QStringLiteral("Before Deleting Node: '") + NodeName + QStringLiteral("' and its descendants")))
        return;
    subDeleteNodeAndPutInTrash(node);
    recalculate(*this, parent);
    Guards::Quietly("QVCDeleteNode", [&] { focusTree(mtv); });
}
