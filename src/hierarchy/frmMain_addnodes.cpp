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
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "mainwindow/frmMain.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "common/strBas.h"
#include "hierarchy/EditSupport.h"
#include "hierarchy/TreeSupport.h"
#include "model/People.h"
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
using EditSupport::claimNodeID;
using EditSupport::recordOf;
using EditSupport::addNodeRecords;

// ---- what every structural edit shares ---------------------------------------------------

bool frmMain::fcnRevertCopyFirst(const QString &description, const QString &what) {
    // The facilitator's model file always gets its copy: when none is taken
    // (declined, refused, failed, or the file cannot be written), the change
    // is not made. Participants and other kinds of model take no copies, but
    // their open changes are saved first all the same.
    mAbort = 0;   // only this copy's outcome counts
    const RevertCopy outcome = SaveAndMakeRevertBackup(description, true);
    mAbort = 0;
    const QString change = what.isEmpty() ? QStringLiteral("The command") : what;
    QString text;
    switch (outcome) {
    case RevertCopy::Ready:
        return true;
    case RevertCopy::Declined:
        return false;
    case RevertCopy::NotSaved:
        text = change + QStringLiteral(" was not done: the open changes could not be saved first.\n\n"
                                       "The model is as it was, and your changes are still open.");
        break;
    case RevertCopy::ReadOnly:
        text = change + QStringLiteral(" was not done: the model file cannot be written (it or its folder has been made "
                                       "read-only since the model was opened):\n") +
               mAppFilename + QStringLiteral("\n\nThe model is as it was. Save it to another file with File > Save As to change it.");
        break;
    case RevertCopy::NoCopy:
        text = QStringLiteral("No revert copy of the model could be taken, so the model has not been changed.");
        break;
    case RevertCopy::SavedNoCopy:
        text = QStringLiteral("No revert copy of the model could be taken, so the model has not been changed by ") +
               change.at(0).toLower() + change.mid(1) +
               QStringLiteral(".\n\nYour open changes were saved before the copy was tried.");
        break;
    }
    Prompt::MsgBox(text, Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
    return false;
}

void frmMain::subMarkStructureChanged() {
    // A node being added named its parent already; every other edit may have moved nodes.
    if (!mAddingNewNode) EditSupport::recordParents(*this);
    setModelChangedFlags();
    mUserMadeChanges = true;
    mTVchanged = true;
}

int frmMain::fcnNodeNameMaxLength() const { return EditSupport::nodeNameMaxLength(*this); }

bool frmMain::fcnNodeNameFits(const QString &name) { return EditSupport::nodeNameFits(*this, name); }

// ---- the node-ID counter ------------------------------------------------------------------

void frmMain::GetNextNodeID(int Increment, bool RecetToZero) {
    if (RecetToZero) mNextNodeID = 0;
    mNextNodeID += Increment;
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
    explicit EntryRows(frmMain &w) : QObject(&w) {}
    static EntryRows &of(frmMain &w) {
        for (QObject *c : w.children())
            if (auto *s = dynamic_cast<EntryRows *>(c)) return *s;
        return *new EntryRows(w);
    }
    QHash<QString, HierarchyWrites::ClusterRowsBefore> before;
};

// The other participants' rows of a new node: every participant but the
// facilitator and the one shown (whose record the save writes) gets the node,
// and the cluster's priorities are reset, in one transaction.
void writeClusterRows(frmMain &m, const std::vector<QString> &nids, int n, double p, const QString &newNid = QString()) {
    if (m.mNextPersonID == 1 || !m.mAdoCn || !m.mAdoCn->isOpen()) return;
    QStringList cluster;
    for (int i = 1; i <= n && i < int(nids.size()); ++i) cluster << nids[size_t(i)];
    const QList<int> pids = newNid.isEmpty() ? QList<int>{} : People::pidsNotIn(*m.mAdoCn, {0, m.mPID});
    HierarchyWrites::ClusterRowsBefore before = HierarchyWrites::addNodeToCluster(m, newNid, pids, cluster, clusterPriority(n, p));
    if (!newNid.isEmpty()) EntryRows::of(m).before.insert(newNid.toUpper(), std::move(before));
}

void setClusterRecords(frmMain &m, const std::vector<QString> &nids, int n, double p) {
    for (int i = 1; i <= n && i < int(nids.size()); ++i) {
        NodeInfo &r = recordOf(m, nids[size_t(i)]);
        r.Lpriority = clusterPriority(n, p);
        r.Changed = true;
    }
}

// A node whose cluster could not be reset in the file goes again, with its
// records, and its parent's record is put back: the hierarchy is as it was.
void takeBackNode(frmMain &m, const QString &nid, const QString &parentKey, const NodeInfo &parentBefore,
                  const QvError &e) {
    Guards::Quietly("takeBackNode", [&] {
        if (TreeViews::mtv(m)->Nodes().Exists(nid)) TreeViews::mtv(m)->Nodes().Remove(nid);
    });
    if (m.mcNodeDefs.Exists(nid)) m.mcNodeDefs.Remove(nid);
    if (m.mcNodeinfo.Exists(nid)) m.mcNodeinfo.Remove(nid);
    if (NodeInfo *parent = m.mcNodeinfo.Find(parentKey)) *parent = parentBefore;
    Globals::subWriteLog(QStringLiteral("subAddChild/subAddSibling: the node was not added: ") + e.message(), m.mModelName,
                         m.mSendEMail);
    // The statement that failed goes to the log only.
    const QString reason = e.message().section(QStringLiteral("\nStatement: "), 0, 0);
    Prompt::MsgBox(QStringLiteral("The node could not be added: the other participants' priorities in its cluster could not be "
                                  "written to the model file.\n\n") +
                       reason + QStringLiteral("\n\nThe hierarchy and the model file are as they were."),
                   Prompt::vbOKOnly | Prompt::vbExclamation, QString(), &m);
}

void priorityFillsOff(frmMain &m) { setToolState(m, QStringLiteral("ID_ViewPriorityFillsOff"), 1); }

} // namespace

void EditSupport::takeBackEntryRows(frmMain &m, const QString &nid) {
    EntryRows &rows = EntryRows::of(m);
    const auto it = rows.before.constFind(nid.toUpper());
    if (it == rows.before.constEnd()) return;
    const HierarchyWrites::ClusterRowsBefore before = *it;
    rows.before.erase(it);
    if (m.mAdoCn && m.mAdoCn->isOpen()) HierarchyWrites::takeBackNodeAddition(m, before);
}

void EditSupport::keepEntryRows(frmMain &m, const QString &nid) { EntryRows::of(m).before.remove(nid.toUpper()); }

// ---- adding --------------------------------------------------------------------------------

void frmMain::subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded) {
    nodeAdded = EditSupport::addChild(*this, ParentOfChildToAdd, Nme, "frmMain, subAddChild");
}

// The child creation of the tree and of the structuring panes: the records,
// the tree node, the other participants' rows and the reset of the cluster.
TreeNode EditSupport::addChild(frmMain &m, const TreeNode &ParentOfChildToAdd, const QString &Nme, const char *who) {
    TreeNode nodeAdded;
    if (!m.mFacilitator || !TreeViews::mtv(m) || ParentOfChildToAdd.isNull()) return nodeAdded;
    if (!m.fcnNodeNameFits(Nme)) return nodeAdded;
    FlagGuard<bool> adding(m.mAddingNewNode, true);
    const QString nid = claimNodeID(m, who);
    if (m.lblTreeviewLeftHeader) m.lblTreeviewLeftHeader->clear();
    const NodeInfo parentBefore = recordOf(m, ParentOfChildToAdd.Key());
    addNodeRecords(m, nid, Nme, ParentOfChildToAdd.Key());
    if (ParentOfChildToAdd.tree() == TreeViews::mtv(m)) {
        // A node of the hierarchy: the model adds the child, and the tree redraws.
        m.insertHierarchyNode(ParentOfChildToAdd.Key(), -1, nid, Nme);
        nodeAdded = TreeViews::mtv(m)->Nodes(nid);
    } else {
        nodeAdded = TreeViews::mtv(m)->Nodes().Add(ParentOfChildToAdd, tvwChild, nid, Nme);
    }

    const int children = ParentOfChildToAdd.Children();
    NodeInfo &parent = recordOf(m, ParentOfChildToAdd.Key());
    if (children > 1) {
        parent.Assessed = false;
        priorityFillsOff(m);
    } else {
        // A cluster of one element needs no judgment.
        parent.Assessed = true;
    }
    parent.Changed = true;
    m.mParentEigenValueBeforeAdd = float(parent.EigenValue);
    parent.EigenValue = 0;
    parent.numMissing = 0;
    const int n = Nodes::setClusterNIDs(m, ParentOfChildToAdd);
    const std::vector<QString> nids = m.ClusterNIDs;
    if (children == 1) {
        // The node stays added even when the other participants' rows cannot be set.
        setClusterRecords(m, nids, n, 0.0);
        Guards::Quietly("subAddChild", [&] { writeClusterRows(m, nids, n, 0.0, nid); });
    } else {
        try {
            writeClusterRows(m, nids, n, 0.0, nid);
        } catch (const QvError &e) {
            takeBackNode(m, nid, ParentOfChildToAdd.Key(), parentBefore, e);
            return TreeNode();
        }
        setClusterRecords(m, nids, n, 0.0);
    }
    m.GetNextNodeID(1, false);

    TreeViews::mtv(m)->setSelectedItem(nodeAdded);
    if (!m.mRollingUp) m.subTVrefresh();
    m.updatePriorityTxts(nodeAdded);
    TreeViews::mtv(m)->setDropHighlight(TreeNode());
    // Only the insert commands open the new name for typing.
    if (m.mAllowLabelEdit) TreeViews::mtv(m)->StartLabelEdit();
    m.subMarkStructureChanged();
    return nodeAdded;
}

void frmMain::subAddSibling(const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) {
    nodeAdded = TreeNode();
    // The structure is the facilitator's, for siblings as for children.
    if (!mFacilitator || !mtv || PeerOfSiblingBeingAdded.isNull()) return;
    const TreeNode parentNode = PeerOfSiblingBeingAdded.Parent();
    if (parentNode.isNull()) return;   // the goal has no siblings
    if (!fcnNodeNameFits(Nme)) return;
    const QString nid = claimNodeID(*this, "subAddSibling");
    if (lblTreeviewLeftHeader) lblTreeviewLeftHeader->clear();
    const NodeInfo parentBefore = recordOf(*this, parentNode.Key());
    addNodeRecords(*this, nid, Nme, parentNode.Key());
    if (PeerOfSiblingBeingAdded.tree() == mtv) {
        // A node of the hierarchy: the model adds the sibling, and the tree redraws.
        insertHierarchyNode(parentNode.Key(), siblingPlace(PeerOfSiblingBeingAdded) + 1, nid, Nme);
        nodeAdded = mtv->Nodes(nid);
    } else {
        nodeAdded = mtv->Nodes().Add(PeerOfSiblingBeingAdded, tvwNext, nid, Nme);
    }
    FlagGuard<bool> adding(mAddingNewNode, true);

    NodeInfo &parent = recordOf(*this, parentNode.Key());
    parent.Assessed = false;
    if (mNodeBeingAdded.isEmpty()) priorityFillsOff(*this);
    parent.EigenValue = 0;
    parent.numMissing = 0;
    // Marked, so that the save writes the parent's reset too.
    parent.Changed = true;
    const int n = Nodes::setClusterNIDs(*this, parentNode);
    const std::vector<QString> nids = ClusterNIDs;
    try {
        writeClusterRows(*this, nids, n, 0.0, nid);
    } catch (const QvError &e) {
        takeBackNode(*this, nid, parentNode.Key(), parentBefore, e);
        nodeAdded = TreeNode();
        return;
    }
    setClusterRecords(*this, nids, n, 0.0);
    GetNextNodeID(1, false);

    if (mRollingUp) return;
    subTVrefresh();
    updatePriorityTxts(nodeAdded);
    subMarkStructureChanged();
    mtv->setSelectedItem(nodeAdded);
    mtv->setDropHighlight(TreeNode());
    if (mAllowLabelEdit) mtv->StartLabelEdit();
}

void frmMain::setLpriorityOfChildrenToZero(const TreeNode &NodY) {
    const int c = childCount(NodY);
    if (c <= 0) return;
    std::vector<QString> nids(size_t(c) + 1);
    Nodes::NIDofChildren(*this, nids, NodY);
    for (int i = 1; i <= c; ++i) {
        NodeInfo &r = recordOf(*this, nids[size_t(i)]);
        r.Lpriority = 0;
        r.Changed = true;
    }
}

void frmMain::QVCSetNodeText(const QString &NID, const QString &newText) {
    changes().note(ModelChange::Nodes);
    if (!mtv) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No model is open."));
    TreeNode node = mtv->Nodes(NID);   // an unknown NID fails to the caller
    if (!fcnNodeNameFits(newText)) return;
    NodeDefs *d = mcNodeDefs.Find(NID);
    if (!d) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The node %1 has no definition.").arg(NID));
    node.setText(newText);
    d->NodeName = newText;
    setModelChangedFlags();
    mUserMadeChanges = true;
    mTVchanged = true;   // the data view's copy of the tree shows the old name
}

// ---- the commands --------------------------------------------------------------------------

QString frmMain::fcnOrdinalName(int c) {
    const char *suffix = c == 0 ? "st" : c == 1 ? "nd" : c == 2 ? "rd" : "th";
    return QString::number(c + 1) + QString::fromLatin1(suffix);
}

void frmMain::mnuEditInsertChild_Click() {
    FlagGuard<bool> allow(mAllowLabelEdit, true);
    const TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) {
        Prompt::MsgBox(QStringLiteral("select a node first"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    mNewNodeDefaultName = fcnOrdinalName(sel.Children());
    TreeNode added;
    subAddChild(sel, mNewNodeDefaultName, added);
    mNodeBeingAdded = keyOf(added);
    mTVchanged = true;
}

void frmMain::mnuEditInsertSibling_Click() {
    FlagGuard<bool> allow(mAllowLabelEdit, true);
    const TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) {
        Prompt::MsgBox(QStringLiteral("select a node first"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (sel == firstNode(mtv) || sel.Parent().isNull()) {
        Prompt::MsgBox(QStringLiteral("A sibling of the goal can not be inserted"), Prompt::vbOKOnly, QString(), this);
        Guards::Quietly("mnuEditInsertSibling_Click", [&] { focusTree(mtv); });
        return;
    }
    mNewNodeDefaultName = fcnOrdinalName(sel.Parent().Children());
    TreeNode added;
    subAddSibling(sel, mNewNodeDefaultName, added);
    mNodeBeingAdded = keyOf(added);
    mTVchanged = true;
}

void frmMain::mnuEditItem_Click() {
    if (Tab1 && Tab1->CurrTab() == 8) return;
    TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) return;
    FlagGuard<bool> allow(mAllowLabelEdit, true);
    changes().note(ModelChange::Nodes);
    sel.setText(strBas::fcnStripPriorityText(sel.Text()));
    mCaptionStrippedForEdit = true;
    setModelChangedFlags();
    mtv->StartLabelEdit();
}

// ---- children from the clipboard ---------------------------------------------------------

namespace {

QString withoutTrailingBlanks(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// Asks until the name fits; a cancelled edit gives the empty name.
void shortenUntilItFits(frmMain &m, QString &name, bool withCount) {
    const int width = m.fcnNodeNameMaxLength();
    while (name.size() > width) {
        QString text = QStringLiteral("The node name '") + name + QLatin1Char('\'');
        text += withCount ? QStringLiteral(" is too long - it contains ") + QString::number(name.size()) +
                                QStringLiteral(" characters.  Please trancate it to ") + QString::number(width) +
                                QStringLiteral(" characters.")
                          : QStringLiteral(" is too long.  Please trancate it to ") + QString::number(width) +
                                QStringLiteral(" characters.");
        Prompt::MsgBox(text, Prompt::vbOKOnly, QString(), &m);
        const QString edited = Globals::fcnLongInputBox(QStringLiteral("Node name"), QStringLiteral("Edit"),
                                                        withoutTrailingBlanks(name), 0, false);
        name = edited == QString(QChar(27)) ? QString() : edited;
    }
}

} // namespace

void frmMain::mnuEditPasteChildrenFromClipboard_Click() {
    const TreeNode parent = selectedNode(mtv);
    if (parent.isNull()) return;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (text.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("Clipboard is empty"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList names = text.split(lineEnd);

    for (int i = 0; i < names.size(); ++i) shortenUntilItFits(*this, names[i], i == 0);

    QString list = QStringLiteral("Paste the following as children of current node?");
    for (const QString &n : names) list += QLatin1Char('\r') + n;
    if (Prompt::MsgBox(list, Prompt::vbYesNo, QStringLiteral("Paste from Clipboard"), this) != Prompt::vbYes) return;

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
    updatePriorityTxts(parent);
    loadDocument(parent.Key());
    subMarkStructureChanged();
}
