// A plex handed over from another session's model: inserted below the
// selected node, or in its place. Every node becomes a new node of this model
// (new NID, the next node number); parents, judgments and documents are
// rewritten through the map from the source's NIDs to the new ones.
//
// Only the facilitator's records receive the copy (the caller switched both
// sessions to participant 0): the node's attributes and note, and the
// participant 0 judgments among nodes of the plex. Judgments among
// alternatives and the alternatives' priorities are never copied.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "hierarchy/PlexRecords.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyWrites.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "documents/DocumentKeys.h"
#include "hierarchy/TreeSupport.h"
#include "model/People.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"

#include <QMap>
#include <optional>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"

using namespace TreeSupport;

namespace {

QString mappedID(const KeyedCollection<QString> &idMap, const QString &nid) {
    const QString *e = idMap.Find(nid);
    return e ? *e : QString();
}

[[noreturn]] void fail(const QString &text) { throw QvError(QvError::InvalidProcedureCall, text); }

// Adds a child named as the plex record names its node, or fails: a node that
// cannot be added ends the insert where it is.
TreeNode addChildOf(HierarchyCommands &c, const TreeNode &parent, const QVnode &r) {
    TreeNode added;
    c.subAddChild(parent, strBas::fcnStripPriorityText(r.NodeName), added);
    if (added.isNull()) fail(QStringLiteral("The node '%1' could not be added.").arg(r.NodeName));
    return added;
}

// Items 2 to the count, each below the node made for its source parent.
void addDescendants(HierarchyCommands &c, const cNodes &plex, KeyedCollection<QString> &idMap, bool copyLpriority,
                    void (HierarchyCommands::*attributes)(const QVnode &, const QString &, bool)) {
    for (int i = 2; i <= plex.Count(); ++i) {
        const QVnode &r = plex.Item(i);
        const QString parent = mappedID(idMap, r.ParentNID);
        if (parent.isEmpty()) fail(QStringLiteral("The parent of '%1' is not in the plex.").arg(r.NodeName));
        const TreeNode added = addChildOf(c, TreeViews::mtv(c.model())->Nodes(parent), r);
        idMap.Add(added.Key(), r.NID);
        (c.*attributes)(r, added.Key(), copyLpriority);
    }
}

void copyClustersAndCalculate(HierarchyCommands &c, const cNodes &plex, const cJudgments &judgments,
                              const KeyedCollection<QString> &idMap,
                              void (HierarchyCommands::*copyJudgments)(const cJudgments &, const KeyedCollection<QString> &,
                                                                       const TreeNode &)) {
    for (const QVnode &r : plex) {
        const TreeNode n = TreeViews::mtv(c.model())->Nodes(mappedID(idMap, r.NID));
        (c.*copyJudgments)(judgments, idMap, n);
        Nodes::CalculateWRT(c.model(), n);
    }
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

void HierarchyCommands::subCopyPlexNodeAttributes(const QVnode &r, const QString &nid, bool copyLpriority) {
    NodeDefs &d = m.store().mcNodeDefs.Item(nid);
    d.ProtectedJudgments = r.ProtectedJudgment;
    d.StructuralAdjust = r.StructuralAdjust;
    d.EnforceMode = r.EnforceMode;
    NodeInfo &i = w.recordOf(nid);
    i.PID = QString::number(r.PID);
    i.Note = r.Note.RichText;
    if (copyLpriority) i.Lpriority = r.Lpriority;
    i.Changed = true;
    i.Assessed = r.Assessed;
    i.EigenValue = r.EigenValue;
    i.numMissing = qint16(r.NumMissingJudgments);
    i.jMode = r.JudgmentMode;
    i.jType = r.JudgmentType;
    i.jQMode = r.JudgmentQMode;
}

void HierarchyCommands::subCopyPlexClusterJudgments(const cJudgments &judgments, const KeyedCollection<QString> &idMap,
                                          const TreeNode &newNode) {
    const QString k = newNode.Key();
    for (const Judgment &j : judgments) {
        if (mappedID(idMap, j.WRT).compare(k, Qt::CaseInsensitive) != 0) continue;
        if (j.PID.trimmed() != QLatin1String("0")) continue;
        if (!j.N1.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) continue;   // among alternatives: never
        if (j.j == 0) continue;
        const QString a = mappedID(idMap, j.N1), b = mappedID(idMap, j.N2);
        if (a.isEmpty() || b.isEmpty()) continue;
        Judgment c;
        c.WRT = k;
        // Stored with N1 before N2 in plain character order; a pair that flips takes the reciprocal.
        if (QString::compare(a, b, Qt::CaseSensitive) < 0) {
            c.N1 = a;
            c.N2 = b;
            c.j = j.j;
        } else {
            c.N1 = b;
            c.N2 = a;
            c.j = 1.0 / j.j;
        }
        c.Note = j.Note;
        c.PID = j.PID;
        c.Changed = true;
        const QString key = c.WRT + c.N1 + c.N2;
        if (Judgment *old = m.store().mcJudgments.Find(key)) *old = c;
        else m.store().mcJudgments.Add(c, key);
    }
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
    if (!fcnPlexCanBeInserted(plex)) return;
    const TreeNode below = selectedNode(mtv);
    if (!fcnRevertCopyFirst(QStringLiteral("Before Inserting Collection Of Nodes"))) return;

    KeyedCollection<QString> idMap;
    const QVnode &root = plex.Item(1);
    const TreeNode added = addChildOf(*this, below, root);
    idMap.Add(added.Key(), root.NID);
    subCopyPlexNodeAttributes(root, added.Key(), true);
    addDescendants(*this, plex, idMap, true, &HierarchyCommands::subCopyPlexNodeAttributes);
    copyClustersAndCalculate(*this, plex, judgments, idMap, &HierarchyCommands::subCopyPlexClusterJudgments);
    subCopyPlexDocuments(documents, idMap, false);
    subCopyPlexParticipantsRows(idMap);

    m.mJdgChanged = true;
    m.changes().note(ModelChange::Nodes);
    subMarkStructureChanged();
    subTVrefresh();
    if (below.Exists()) mtv->setSelectedItem(below);
    Guards::Quietly("QvcInsertCollectionOfNodesBelowCurrentNode", [&] { focusTree(mtv); });
}

void HierarchyCommands::QvcInsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &,
                                                      cInfoDocuments &documents) {
    if (!fcnPlexCanBeInserted(plex)) return;
    const TreeNode selected = selectedNode(mtv);
    if (!fcnRevertCopyFirst(QStringLiteral("Before Inserting Collection Of Nodes"))) return;

    KeyedCollection<QString> idMap;
    const QVnode &root = plex.Item(1);
    TreeNode standIn;   // the node that stands where the selected node stood
    if (selected.Key().compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0) {
        TreeNode goal = selected;
        while (goal.Children() > 0) subDeleteNodeAndPutInTrash(goal.Child());
        const QString name = strBas::fcnStripPriorityText(root.NodeName);
        NodeDefs &d = m.store().mcNodeDefs.Item(QStringLiteral("N1"));
        d.NodeName = name;
        goal.setText(name);
        d.ProtectedJudgments = root.ProtectedJudgment;
        d.StructuralAdjust = root.StructuralAdjust;
        d.EnforceMode = root.EnforceMode;
        NodeInfo &i = w.recordOf(QStringLiteral("N1"));
        i.Assessed = root.Assessed;
        i.Changed = true;
        i.Dormant = root.Dormant;
        i.EigenValue = root.EigenValue;
        i.gPriority = 1;
        i.jMode = root.JudgmentMode;
        i.Note = root.Note.RichText;
        i.jType = root.JudgmentType;
        i.jQMode = root.JudgmentQMode;
        i.Lpriority = 1;
        i.numMissing = qint16(root.NumMissingJudgments);
        i.PID = QString::number(root.PID);
        idMap.Add(QStringLiteral("N1"), root.NID);
        for (int k = m.mcJudgments.Count(); k >= 1; --k)
            if (m.store().mcJudgments.Item(k).WRT.compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0) m.store().mcJudgments.Remove(k);
        addDescendants(*this, plex, idMap, false, &HierarchyCommands::subCopyPlexNodeAttributes);
        standIn = goal;
    } else {
        const TreeNode parent = selected.Parent();
        const int position = int(childrenOf(parent).indexOf(selected));   // 0 for the first child
        subDeleteNodeAndPutInTrash(selected);
        const TreeNode added = addChildOf(*this, parent, root);
        idMap.Add(added.Key(), root.NID);
        subCopyPlexNodeAttributes(root, added.Key(), false);
        addDescendants(*this, plex, idMap, false, &HierarchyCommands::subCopyPlexNodeAttributes);
        // Into the replaced node's place: each re-parenting puts a node first,
        // so the siblings that follow go first from the last, then the new root,
        // then the siblings before it.
        QList<TreeNode> order = childrenOf(parent);
        order.removeAll(added);
        order.insert(std::min<qsizetype>(position, order.size()), added);
        for (int k = int(order.size()) - 1; k >= 0; --k) order[k].setParent(parent);
        standIn = added;
    }
    copyClustersAndCalculate(*this, plex, judgments, idMap, &HierarchyCommands::subCopyPlexClusterJudgments);
    subCopyPlexDocuments(documents, idMap, true);
    subCopyPlexParticipantsRows(idMap);

    m.mJdgChanged = true;
    m.changes().note(ModelChange::Nodes);
    subMarkStructureChanged();
    if (standIn.Exists()) mtv->setSelectedItem(standIn);
    subTVrefresh();
    Guards::Quietly("QvcInsertCollectionOfNodesAtCurrentNode", [&] { focusTree(mtv); });
}
