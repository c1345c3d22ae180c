// New nodes of the hierarchy: the node-ID counter with its repair of a number
// that is already taken, adding a child or a sibling with the records of the
// new node and the reset of the cluster it joins, the two insert commands
// with their ordinal names, the edit command, and the automation's rename.
// An addition whose writes to the model file fail is taken back whole.
// Also the bookkeeping that every structural edit shares: the revert copy
// taken first, the change marks set afterwards, and the node-name limit.
//
// Children from the clipboard: each line of the clipboard's plain text
// becomes a child of the selected node, in the order of the lines. Lines may
// end in CR, LF or CR LF, and a last line without an ending counts as well.
// A name the model cannot hold is shortened by the user before anything is
// added; the whole list is confirmed; a revert copy is taken first.
#include "hierarchy/HierarchyCommands.h"
#include "engine/ClusterInput.h"

#include "hierarchy/HierarchyHost.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "common/strBas.h"
#include "hierarchy/EditSupport.h"
#include "hierarchy/TreeSupport.h"
#include "model/People.h"
#include "model/ops/HierarchyEdits.h"
#include "model/ops/HierarchyWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QClipboard>
#include <QHash>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

// ---- what every structural edit shares ---------------------------------------------------

bool HierarchyCommands::fcnRevertCopyFirst(const QString &description, const QString &what) {
    // The facilitator's model file always gets its copy: when none is taken
    // (declined, refused, failed, or the file cannot be written), the change
    // is not made. Participants and other kinds of model take no copies, but
    // their open changes are saved first all the same.
    m.mAbort = 0;   // only this copy's outcome counts
    const ModelContext::RevertCopy outcome = m.SaveAndMakeRevertBackup(description, true);
    m.mAbort = 0;
    const QString change = what.isEmpty() ? QStringLiteral("The command") : what;
    QString text;
    switch (outcome) {
    case ModelContext::RevertCopy::Ready:
        return true;
    case ModelContext::RevertCopy::Declined:
        return false;
    case ModelContext::RevertCopy::NotSaved:
        text = change + QStringLiteral(" was not done: the open changes could not be saved first.\n\n"
                                       "The model is as it was, and your changes are still open.");
        break;
    case ModelContext::RevertCopy::ReadOnly:
        text = change + QStringLiteral(" was not done: the model file cannot be written (it or its folder has been made "
                                       "read-only since the model was opened):\n") +
               m.mAppFilename + QStringLiteral("\n\nThe model is as it was. Save it to another file with File > Save As to change it.");
        break;
    case ModelContext::RevertCopy::NoCopy:
        text = QStringLiteral("No revert copy of the model could be taken, so the model has not been changed.");
        break;
    case ModelContext::RevertCopy::SavedNoCopy:
        text = QStringLiteral("No revert copy of the model could be taken, so the model has not been changed by ") +
               change.at(0).toLower() + change.mid(1) +
               QStringLiteral(".\n\nYour open changes were saved before the copy was tried.");
        break;
    }
    Prompt::MsgBox(text, Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
    return false;
}

int HierarchyCommands::fcnNodeNameMaxLength() const { return EditSupport::nodeNameMaxLength(m); }

bool HierarchyCommands::fcnNodeNameFits(const QString &name) { return EditSupport::nodeNameFits(m, name); }

// ---- the node-ID counter ------------------------------------------------------------------

void HierarchyCommands::GetNextNodeID(int Increment, bool RecetToZero) {
    if (RecetToZero) m.mNextNodeID = 0;
    m.mNextNodeID += Increment;
}

namespace {

// The node's place among its siblings, 0 for the first.
int siblingPlace(const TreeNode &node) {
    int place = 0;
    for (TreeNode p = node.Previous(); !p.isNull(); p = p.Previous()) ++place;
    return place;
}

// The cluster that received a node: every element's local priority p (1 for
// a cluster of one), in the other participants' stored rows when the model
// has participants (the facilitator's row is written by the save), all of
// them in one transaction, so that a write that fails leaves the file as it
// was; and in memory.
double clusterPriority(int n, double p) { return n == 1 ? 1.0 : p; }

// What each addition changed in the other participants' rows, kept for the
// window while the new node's name is being typed.
class EntryRows : public QObject {
public:
    explicit EntryRows(QObject &window) : QObject(&window) {}
    static EntryRows &of(HierarchyHost &host) {
        QObject &window = *host.promptParent();
        for (QObject *c : window.children())
            if (auto *s = dynamic_cast<EntryRows *>(c)) return *s;
        return *new EntryRows(window);
    }
    QHash<QString, HierarchyWrites::ClusterRowsBefore> before;
};

// The other participants' rows of a new node: every participant but the
// facilitator and the one shown (whose record the save writes) gets the node,
// and the cluster's priorities are reset, in one transaction.
void writeClusterRows(ModelContext &m, HierarchyHost &w, const std::vector<QString> &nids, int n, double p, const QString &newNid = QString()) {
    if (m.mNextPersonID == 1 || !m.mAdoCn || !m.mAdoCn->isOpen()) return;
    QStringList cluster;
    for (int i = 1; i <= n && i < int(nids.size()); ++i) cluster << nids[size_t(i)];
    const QList<int> pids = newNid.isEmpty() ? QList<int>{} : People::pidsNotIn(*m.mAdoCn, {0, m.mPID});
    HierarchyWrites::ClusterRowsBefore before = HierarchyWrites::addNodeToCluster(m, newNid, pids, cluster, clusterPriority(n, p));
    if (!newNid.isEmpty()) EntryRows::of(w).before.insert(newNid.toUpper(), std::move(before));
}

void setClusterRecords(ModelContext &m, const std::vector<QString> &nids, int n, double p) {
    for (int i = 1; i <= n && i < int(nids.size()); ++i) {
        HierarchyEdits::setLocalPriority(m, nids[size_t(i)], clusterPriority(n, p));
    }
}

// A node whose cluster could not be reset in the file goes again, with its
// records, and its parent's record is put back: the hierarchy is as it was,
// and the model as saved as it was.
void takeBackNode(ModelContext &m, HierarchyHost &w, const QString &nid, const QString &parentKey, const NodeInfo &parentBefore,
                  bool unsavedBefore, const QvError &e) {
    Guards::Quietly("takeBackNode", [&] {
        if (m.hierarchy().contains(nid)) m.removeHierarchyNode(nid);
    });
    HierarchyEdits::removeNodeRecords(m, nid);
    HierarchyEdits::putBackNodeRecord(m, parentKey, parentBefore);
    m.changes().takenBack(unsavedBefore);
    Globals::subWriteLog(QStringLiteral("subAddChild/subAddSibling: the node was not added: ") + e.message(), m.mModelName,
                         m.mSendEMail);
    // The statement that failed goes to the log only.
    const QString reason = e.message().section(QStringLiteral("\nStatement: "), 0, 0);
    Prompt::MsgBox(QStringLiteral("The node could not be added: the other participants' priorities in its cluster could not be "
                                  "written to the model file.\n\n") +
                       reason + QStringLiteral("\n\nThe hierarchy and the model file are as they were."),
                   Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
}

// A new node goes next to a node of the hierarchy; the tree's own words for one of another tree.
[[noreturn]] void refuseNodeOfAnotherTree() {
    throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The node belongs to another tree"));
}

void priorityFillsOff(HierarchyHost &w) { w.setToolState(QStringLiteral("ID_ViewPriorityFillsOff"), 1); }

} // namespace

void HierarchyCommands::takeBackEntryRows(const QString &nid) {
    EntryRows &rows = EntryRows::of(w);
    const auto it = rows.before.constFind(nid.toUpper());
    if (it == rows.before.constEnd()) return;
    const HierarchyWrites::ClusterRowsBefore before = *it;
    rows.before.erase(it);
    if (m.mAdoCn && m.mAdoCn->isOpen()) HierarchyWrites::takeBackNodeAddition(m, before);
}

void HierarchyCommands::keepEntryRows(const QString &nid) { EntryRows::of(w).before.remove(nid.toUpper()); }

// ---- adding --------------------------------------------------------------------------------

void HierarchyCommands::subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded) {
    nodeAdded = addChild(ParentOfChildToAdd, Nme, "frmMain, subAddChild");
}

// The child creation of the tree and of the structuring panes: the records,
// the tree node, the other participants' rows and the reset of the cluster.
TreeNode HierarchyCommands::addChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, const char *who) {
    TreeNode nodeAdded;
    if (!m.mFacilitator || !TreeViews::mtv(m) || ParentOfChildToAdd.isNull()) return nodeAdded;
    if (!fcnNodeNameFits(Nme)) return nodeAdded;
    HierarchyHostFlag<bool> adding(w, &HierarchyHost::mAddingNewNode, &HierarchyHost::setAddingNewNode, true);
    const QString nid = w.claimNodeID(who);
    if (w.lblTreeviewLeftHeader()) w.lblTreeviewLeftHeader()->clear();
    const bool unsavedBefore = m.changes().unsaved();
    const NodeInfo parentBefore = HierarchyEdits::ensureNodeRecord(m, ParentOfChildToAdd.Key());
    w.addNodeRecords(nid, Nme, ParentOfChildToAdd.Key());
    // The model adds the child, and the tree redraws; a node of another tree
    // is refused as the tree refuses it.
    if (ParentOfChildToAdd.tree() != TreeViews::mtv(m)) refuseNodeOfAnotherTree();
    m.insertHierarchyNode(ParentOfChildToAdd.Key(), -1, nid, Nme);
    nodeAdded = TreeViews::mtv(m)->Nodes(nid);

    const int children = ParentOfChildToAdd.Children();
    if (children > 1) {
        HierarchyEdits::setClusterAssessed(m, ParentOfChildToAdd.Key(), false);
        priorityFillsOff(w);
    } else {
        // A cluster of one element needs no judgment.
        HierarchyEdits::setClusterAssessed(m, ParentOfChildToAdd.Key(), true);
    }
    w.setParentEigenValueBeforeAdd(float(HierarchyEdits::clearClusterResults(m, ParentOfChildToAdd.Key())));
    const Engine::LaidOutCluster laid = Engine::laidOutCluster(m, Nodes::clusterInput(ParentOfChildToAdd));
    const int n = laid.size();
    const std::vector<QString> &nids = laid.keys;
    if (children == 1) {
        // The node stays added even when the other participants' rows cannot be set.
        setClusterRecords(m, nids, n, 0.0);
        Guards::Quietly("subAddChild", [&] { writeClusterRows(m, w, nids, n, 0.0, nid); });
    } else {
        try {
            writeClusterRows(m, w, nids, n, 0.0, nid);
        } catch (const QvError &e) {
            takeBackNode(m, w, nid, ParentOfChildToAdd.Key(), parentBefore, unsavedBefore, e);
            return TreeNode();
        }
        setClusterRecords(m, nids, n, 0.0);
    }
    GetNextNodeID(1, false);

    // The captions and the priority list follow the change once the command is done.
    TreeViews::mtv(m)->setSelectedItem(nodeAdded);
    TreeViews::mtv(m)->setDropHighlight(TreeNode());
    // Only the insert commands open the new name for typing.
    if (w.mAllowLabelEdit()) TreeViews::mtv(m)->StartLabelEdit();
    return nodeAdded;
}

void HierarchyCommands::subAddSibling(const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) {
    nodeAdded = TreeNode();
    // The structure is the facilitator's, for siblings as for children.
    if (!m.mFacilitator || !mtv || PeerOfSiblingBeingAdded.isNull()) return;
    const TreeNode parentNode = PeerOfSiblingBeingAdded.Parent();
    if (parentNode.isNull()) return;   // the goal has no siblings
    if (!fcnNodeNameFits(Nme)) return;
    const QString nid = w.claimNodeID("subAddSibling");
    if (w.lblTreeviewLeftHeader()) w.lblTreeviewLeftHeader()->clear();
    const bool unsavedBefore = m.changes().unsaved();
    const NodeInfo parentBefore = HierarchyEdits::ensureNodeRecord(m, parentNode.Key());
    w.addNodeRecords(nid, Nme, parentNode.Key());
    // The model adds the sibling, and the tree redraws; a node of another
    // tree is refused as the tree refuses it.
    if (PeerOfSiblingBeingAdded.tree() != mtv) refuseNodeOfAnotherTree();
    m.insertHierarchyNode(parentNode.Key(), siblingPlace(PeerOfSiblingBeingAdded) + 1, nid, Nme);
    nodeAdded = mtv->Nodes(nid);
    HierarchyHostFlag<bool> adding(w, &HierarchyHost::mAddingNewNode, &HierarchyHost::setAddingNewNode, true);

    HierarchyEdits::setClusterAssessed(m, parentNode.Key(), false);
    if (w.mNodeBeingAdded().isEmpty()) priorityFillsOff(w);
    // Marked, so that the save writes the parent's reset too.
    HierarchyEdits::clearClusterResults(m, parentNode.Key());
    const Engine::LaidOutCluster laid = Engine::laidOutCluster(m, Nodes::clusterInput(parentNode));
    const int n = laid.size();
    const std::vector<QString> &nids = laid.keys;
    try {
        writeClusterRows(m, w, nids, n, 0.0, nid);
    } catch (const QvError &e) {
        takeBackNode(m, w, nid, parentNode.Key(), parentBefore, unsavedBefore, e);
        nodeAdded = TreeNode();
        return;
    }
    setClusterRecords(m, nids, n, 0.0);
    GetNextNodeID(1, false);

    if (m.mRollingUp) return;
    mtv->setSelectedItem(nodeAdded);
    mtv->setDropHighlight(TreeNode());
    if (w.mAllowLabelEdit()) mtv->StartLabelEdit();
}

void HierarchyCommands::setLpriorityOfChildrenToZero(const TreeNode &NodY) {
    const int c = childCount(NodY);
    if (c <= 0) return;
    std::vector<QString> nids(size_t(c) + 1);
    Nodes::NIDofChildren(m, nids, NodY);
    for (int i = 1; i <= c; ++i) {
        HierarchyEdits::setLocalPriority(m, nids[size_t(i)], 0);
    }
}

void HierarchyCommands::QVCSetNodeText(const QString &NID, const QString &newText) {
    if (!mtv) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No model is open."));
    (void)mtv->Nodes(NID);   // an unknown NID fails to the caller
    if (!fcnNodeNameFits(newText)) return;
    if (!m.mcNodeDefs.Exists(NID)) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The node %1 has no definition.").arg(NID));
    // The model names the node and the tree redraws its caption; the copy of
    // the tree beside the data grid is made again (the change signal marks it).
    m.renameHierarchyNode(NID, newText, newText);
}

// ---- the commands --------------------------------------------------------------------------

QString HierarchyCommands::fcnOrdinalName(int c) {
    const char *suffix = c == 0 ? "st" : c == 1 ? "nd" : c == 2 ? "rd" : "th";
    return QString::number(c + 1) + QString::fromLatin1(suffix);
}

void HierarchyCommands::mnuEditInsertChild_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    HierarchyHostFlag<bool> allow(w, &HierarchyHost::mAllowLabelEdit, &HierarchyHost::setAllowLabelEdit, true);
    const TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) {
        Prompt::MsgBox(QStringLiteral("select a node first"), Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    w.setNewNodeDefaultName(fcnOrdinalName(sel.Children()));
    TreeNode added;
    subAddChild(sel, w.mNewNodeDefaultName(), added);
    w.setNodeBeingAdded(keyOf(added));
}

void HierarchyCommands::mnuEditInsertSibling_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    HierarchyHostFlag<bool> allow(w, &HierarchyHost::mAllowLabelEdit, &HierarchyHost::setAllowLabelEdit, true);
    const TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) {
        Prompt::MsgBox(QStringLiteral("select a node first"), Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    if (sel == firstNode(mtv) || sel.Parent().isNull()) {
        Prompt::MsgBox(QStringLiteral("A sibling of the goal can not be inserted"), Prompt::vbOKOnly, QString(), w.promptParent());
        Guards::Quietly("mnuEditInsertSibling_Click", [&] { focusTree(mtv); });
        return;
    }
    w.setNewNodeDefaultName(fcnOrdinalName(sel.Parent().Children()));
    TreeNode added;
    subAddSibling(sel, w.mNewNodeDefaultName(), added);
    w.setNodeBeingAdded(keyOf(added));
}

void HierarchyCommands::mnuEditItem_Click() {
    if (w.Tab1() && w.Tab1()->CurrTab() == 8) return;
    TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) return;
    HierarchyHostFlag<bool> allow(w, &HierarchyHost::mAllowLabelEdit, &HierarchyHost::setAllowLabelEdit, true);
    // The edit starts from the caption without its priority groups: the
    // model's caption, which the tree redraws; the node's name stays.
    m.setHierarchyCaption(sel.Key(), strBas::fcnStripPriorityText(sel.Text()));
    w.setCaptionStrippedForEdit(true);
    mtv->StartLabelEdit();
}

// ---- children from the clipboard ---------------------------------------------------------

namespace {

QString withoutTrailingBlanks(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// Asks until the name fits; a cancelled edit gives the empty name.
void shortenUntilItFits(ModelContext &m, HierarchyHost &w, QString &name, bool withCount) {
    const int width = EditSupport::nodeNameMaxLength(m);
    while (name.size() > width) {
        QString text = QStringLiteral("The node name '") + name + QLatin1Char('\'');
        text += withCount ? QStringLiteral(" is too long - it contains ") + QString::number(name.size()) +
                                QStringLiteral(" characters.  Please trancate it to ") + QString::number(width) +
                                QStringLiteral(" characters.")
                          : QStringLiteral(" is too long.  Please trancate it to ") + QString::number(width) +
                                QStringLiteral(" characters.");
        Prompt::MsgBox(text, Prompt::vbOKOnly, QString(), w.promptParent());
        const QString edited = Globals::fcnLongInputBox(QStringLiteral("Node name"), QStringLiteral("Edit"),
                                                        withoutTrailingBlanks(name), 0, false);
        name = edited == QString(QChar(27)) ? QString() : edited;
    }
}

} // namespace

void HierarchyCommands::mnuEditPasteChildrenFromClipboard_Click() {
    const TreeNode parent = selectedNode(mtv);
    if (parent.isNull()) return;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (text.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("Clipboard is empty"), Prompt::vbOKOnly, QString(), w.promptParent());
        return;
    }
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList names = text.split(lineEnd);

    for (int i = 0; i < names.size(); ++i) shortenUntilItFits(m, w, names[i], i == 0);

    QString list = QStringLiteral("Paste the following as children of current node?");
    for (const QString &n : names) list += QLatin1Char('\r') + n;
    if (Prompt::MsgBox(list, Prompt::vbYesNo, QStringLiteral("Paste from Clipboard"), w.promptParent()) != Prompt::vbYes) return;

    if (!fcnRevertCopyFirst(QStringLiteral("Before pasting children from clipboard"))) return;

    TreeNode added;
    subAddChild(parent, names.value(0), added);
    if (added.isNull()) return;
    for (int i = 1; i < names.size(); ++i) {
        if (names[i].isEmpty()) continue;
        // Each addition selects its node, so the next lands right after it.
        const TreeNode after = selectedNode(mtv);
        TreeNode sibling;
        subAddSibling(after, names[i], sibling);
    }
    mtv->setSelectedItem(parent);
    w.loadDocument(parent.Key());
}
