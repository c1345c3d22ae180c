// A plex handed over from another session's model: inserted below the
// selected node, or in its place. Every node becomes a new node of this model
// (new NID, the next node number); parents, judgments and documents are
// rewritten through the map from the source's NIDs to the new ones.
//
// Only the facilitator's records receive the copy (the caller switched both
// sessions to participant 0): the node's attributes and note, and the
// participant 0 judgments among nodes of the plex. Judgments among
// alternatives and the alternatives' priorities are never copied.
//
// The model adds the nodes with those records and judgments
// (insertPlexCopy, model/PlexRecords.h) and the tree redraws from its
// change; the command checks first, then calculates the new clusters, copies
// the documents and the other participants' rows, and selects.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "hierarchy/PlexRecords.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyWrites.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "documents/DocumentKeys.h"
#include "hierarchy/TreeSupport.h"
#include "model/People.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"

#include <QMap>
#include <optional>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {

QString mappedID(const KeyedCollection<QString> &idMap, const QString &nid) {
    const QString *e = idMap.Find(nid);
    return e ? *e : QString();
}

[[noreturn]] void fail(const QString &text) { throw QvError(QvError::InvalidProcedureCall, text); }

// What adding the plex's nodes showed, as adding each by hand does: the
// cluster's priorities shown for the last node added, the fills off when a
// cluster grew (the model's copy noted its change). A node the model could not add
// ends the insert there, said as an addition by hand says it.
void showNodesAdded(HierarchyCommands &c, const PlexCopy &copy) {
    ModelContext &m = c.model();
    HierarchyHost &w = c.host();
    TreeControl *mtv = TreeViews::mtv(m);
    if (!copy.lastAdded.isEmpty()) {
        HierarchyHostFlag<bool> adding(w, &HierarchyHost::mAddingNewNode, &HierarchyHost::setAddingNewNode, true);
        if (w.lblTreeviewLeftHeader()) w.lblTreeviewLeftHeader()->clear();
        if (copy.clusterGrew) w.setToolState(QStringLiteral("ID_ViewPriorityFillsOff"), 1);
        w.setParentEigenValueBeforeAdd(copy.parentEigenValueBeforeAdd);
        const TreeNode last = mtv->Nodes(copy.lastAdded);
        mtv->setSelectedItem(last);
        mtv->setDropHighlight(TreeNode());
    }
    if (copy.failedName.isEmpty()) return;
    Globals::subWriteLog(QStringLiteral("subAddChild/subAddSibling: the node was not added: ") + copy.failure, m.mModelName,
                         m.mSendEMail);
    // The statement that failed goes to the log only.
    const QString reason = copy.failure.section(QStringLiteral("\nStatement: "), 0, 0);
    Prompt::MsgBox(QStringLiteral("The node could not be added: the other participants' priorities in its cluster could not be "
                                  "written to the model file.\n\n") +
                       reason + QStringLiteral("\n\nThe hierarchy and the model file are as they were."),
                   Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
    fail(QStringLiteral("The node '%1' could not be added.").arg(copy.failedName));
}

// Each node of the plex calculated from the judgments it brought.
void calculateClusters(ModelContext &m, const Engine::ShownComparison &shown, const cNodes &plex,
                       const KeyedCollection<QString> &idMap) {
    for (const QVnode &r : plex) Nodes::CalculateWRT(m, TreeViews::mtv(m)->Nodes(mappedID(idMap, r.NID)), shown);
}

} // namespace

// Before anything is written: an open hierarchy, the facilitator, a plex whose
// first item is its root, and names the NodeName column can hold whole.
bool HierarchyCommands::fcnPlexCanBeInserted(const cNodes &plex) {
    if (!mtv || selectedNode(mtv).isNull()) fail(QStringLiteral("No node is selected."));
    if (!m.mFacilitator) fail(QStringLiteral("Only the facilitator can insert nodes."));
    if (plex.Count() == 0) fail(QStringLiteral("The plex has no nodes."));
    for (const QVnode &r : plex)
        if (!fcnNodeNameFits(strBas::fcnStripPriorityText(r.NodeName))) return false;
    return true;
}

void HierarchyCommands::subCopyPlexDocuments(const cInfoDocuments &documents, const KeyedCollection<QString> &idMap, bool replace) {
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) return;
    // Documents are keyed by NID: a new node gets its row, and a node that
    // keeps its NID (the goal, when replaced) has its row overwritten. A row
    // left behind under a new NID is overwritten as well, so the insert never
    // stops at one; both cases therefore write alike.
    Q_UNUSED(replace);
    for (int i = 1; i <= documents.Count(); ++i) {
        const QVInfoDocument &d = documents.Item(i);
        const QString nid = mappedID(idMap, d.NodeID);
        if (nid.isEmpty()) continue;   // a node outside the plex, or an alternative
        HierarchyWrites::putDocument(m, nid, d.RichText,
                                     d.Modified.isValid() ? QVariant(Documents::modificationStamp(d.Modified)) : QVariant());
    }
}

// The participants both models share keep their state of every plex node
// (notes included) and their judgments among nodes of the plex, under the new
// NIDs. Alternatives and rating intensities are the source model's own and
// stay behind, as they do for the facilitator. The source is the model
// whose connection the host's copy between sessions left in
// mPlexSourceConnection; none, or this model's own, copies no rows.
void HierarchyCommands::subCopyPlexParticipantsRows(const KeyedCollection<QString> &idMap) {
    const std::shared_ptr<db::Connection> source = m.mPlexSourceConnection.lock();
    if (!source || source == m.mAdoCn || m.mNextPersonID == 1) return;
    if (!m.mAdoCn || !m.mAdoCn->isOpen() || !source->isOpen()) return;
    db::Connection &from = *source, &to = *m.mAdoCn;
    QMap<int, QString> ours;
    for (const People::StoredName &p : People::namesFrom(to, 2)) ours.insert(p.first.toInt(), p.second.toString().trimmed());
    QList<int> shared;
    for (const People::StoredName &p : People::namesFrom(from, 2)) {
        const int pid = p.first.toInt();
        if (ours.contains(pid) && ours.value(pid) == p.second.toString().trimmed()) shared << pid;
    }
    if (shared.isEmpty()) return;
    std::optional<db::Transaction> tr;
    if (!to.inTransaction()) tr.emplace(to);   // the rows go in together
    for (int i = 1; i <= idMap.Count(); ++i) {
        const QString S = idMap.KeyAt(i), T = idMap.Item(i);
        const bool goal = T.compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0;
        for (int pid : shared) {
            db::Recordset rs;
            rs.Open(QStringLiteral("SELECT Note, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode "
                                   "FROM NodeInfo WHERE NID = ? AND PID = ?"),
                    from, {S, pid});
            if (!rs.eof()) {
                QVariantList v;
                for (int c = 0; c < 9; ++c) v << rs.value(c);
                if (goal) v[2] = 1.0;   // the goal's priority
                HierarchyWrites::putParticipantNodeRow(m, pid, T, v);
            }
            rs.Close();
            if (goal) HierarchyWrites::removeParticipantJudgments(m, pid, T);
            rs.Open(QStringLiteral("SELECT N1, N2, J, Note FROM Judgments WHERE WRT = ? AND PID = ?"), from, {S, pid});
            for (; !rs.eof(); rs.MoveNext()) {
                const QString n1 = rs.value(0).toString(), n2 = rs.value(1).toString();
                if (!n1.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) continue;
                QString a = mappedID(idMap, n1), b = mappedID(idMap, n2);
                if (a.isEmpty() || b.isEmpty()) continue;
                double j = rs.value(2).toDouble();
                if (QString::compare(a, b, Qt::CaseSensitive) > 0) {
                    std::swap(a, b);
                    j = j != 0 ? 1.0 / j : 0.0;
                }
                HierarchyWrites::putJudgment(m, pid, T, a, b, j, rs.value(3));
            }
        }
    }
    if (tr) tr->commit();
}

void HierarchyCommands::QvcInsertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &,
                                                         cInfoDocuments &documents) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    if (!fcnPlexCanBeInserted(plex)) return;
    const TreeNode below = selectedNode(mtv);
    if (!fcnRevertCopyFirst(QStringLiteral("Before Inserting Collection Of Nodes"))) return;

    const PlexCopy copy = insertPlexCopy(m, plex, judgments, below.Key(), -1, false, true, w.shownComparison());
    showNodesAdded(*this, copy);
    const KeyedCollection<QString> &idMap = copy.ids;
    calculateClusters(m, w.shownComparison(), plex, idMap);
    subCopyPlexDocuments(documents, idMap, false);
    subCopyPlexParticipantsRows(idMap);

    if (below.Exists()) mtv->setSelectedItem(below);
    Guards::Quietly("QvcInsertCollectionOfNodesBelowCurrentNode", [&] { focusTree(mtv); });
}

void HierarchyCommands::QvcInsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &,
                                                      cInfoDocuments &documents) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    if (!fcnPlexCanBeInserted(plex)) return;
    const TreeNode selected = selectedNode(mtv);
    if (!fcnRevertCopyFirst(QStringLiteral("Before Inserting Collection Of Nodes"))) return;

    PlexCopy copy;
    if (selected.Key().compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0) {
        // The goal stands where it stood and takes the root's place.
        TreeNode goal = selected;
        while (goal.Children() > 0) subDeleteNodeAndPutInTrash(goal.Child());
        copy = insertPlexCopy(m, plex, judgments, QString(), -1, true, false, w.shownComparison());
    } else {
        // Into the replaced node's place among its siblings.
        const QString parent = selected.Parent().Key();
        const int position = int(childrenOf(selected.Parent()).indexOf(selected));   // 0 for the first child
        subDeleteNodeAndPutInTrash(selected);
        copy = insertPlexCopy(m, plex, judgments, parent, position, false, false, w.shownComparison());
    }
    showNodesAdded(*this, copy);
    const KeyedCollection<QString> &idMap = copy.ids;
    const TreeNode standIn = mtv->Nodes(idMap.Item(1));   // the node that stands where the selected node stood
    calculateClusters(m, w.shownComparison(), plex, idMap);
    subCopyPlexDocuments(documents, idMap, true);
    subCopyPlexParticipantsRows(idMap);

    if (standIn.Exists()) mtv->setSelectedItem(standIn);
    Guards::Quietly("QvcInsertCollectionOfNodesAtCurrentNode", [&] { focusTree(mtv); });
}
