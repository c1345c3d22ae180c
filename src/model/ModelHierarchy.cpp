// The hierarchy and the trash can as plain data, and the model's operations
// on them. The model's trees are the truth: the views (model/HierarchyViews.h)
// hand in what the user edited on the trees that show them before the model
// is read. An operation brings its tree in step with them first, edits it and
// notes the plex it reshaped on the model's change signal (ModelChange::Nodes
// with the tree), from which the trees on screen redraw it.
#include "model/ModelContext.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "model/LoadTree.h"
#include "model/EngineScratch.h"
#include "engine/EngineState.h"
#include "model/ModelChanges.h"
#include "model/People.h"
#include "model/PlexRecords.h"
#include "model/ops/HierarchyEdits.h"
#include "model/ops/HierarchyWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// The tree view's numbers and messages for a key it does not hold and for one it holds already.
[[noreturn]] void notFound(const QString &key) {
    throw QvError(35601, QStringLiteral("Element not found: %1").arg(key));
}
[[noreturn]] void notUnique(const QString &key) {
    throw QvError(35602, QStringLiteral("Key is not unique in collection: %1").arg(key));
}

// The model's hierarchy in step with the tree that shows it, for an edit.
HierarchyTree &editedHierarchy(ModelContext &m) {
    if (!(m.mHierarchyViews && m.mHierarchyViews->takeShownHierarchy(m.mHierarchy))) m.takeAddedNodes();
    return m.mHierarchy;
}

// The plex topped by key reshaped in one of the model's trees: each of its
// definitions names the parent the tree gives it (none in the trash can), as
// the model read again from its file would, the model holds an edit of the
// user's since it was opened, and the change is noted.
void noteReshaped(ModelContext &m, ModelChange::Tree tree, const QString &key) {
    const HierarchyTree &t = tree == ModelChange::Trash ? m.mTrash : m.mHierarchy;
    const int top = t.find(key);
    if (top >= 0) {
        for (int i = top; i < t.node(top).end; ++i) {
            const HierarchyNode &n = t.node(i);
            const bool root = tree == ModelChange::Trash || n.parent < 0;
            HierarchyEdits::setNodeParent(m, n.key, root ? QString() : t.node(n.parent).key);
        }
    }
    m.mUserMadeChanges = true;
    m.changes().note(ModelChange{ModelChange::Nodes, key, ModelChange::AnyParticipant, tree});
}

int parentPosition(const HierarchyTree &tree, const QString &parentKey) {
    if (parentKey.isEmpty()) return -1;
    const int parent = tree.find(parentKey);
    if (parent < 0) notFound(parentKey);
    return parent;
}

int childCount(const HierarchyTree &tree, int parent) {
    return int(parent < 0 ? tree.roots().size() : tree.node(parent).children.size());
}

// The trash can's root "T1", made with its definition when the trash can is
// empty; true when it was made.
bool makeTrashRoot(ModelContext &m) {
    if (!m.mTrash.isEmpty()) return false;
    const QString root = QStringLiteral("T1");
    const QString caption = QStringLiteral("Trash Can");
    m.mTrash.insertLeaf(-1, 0, root, caption, QString());
    if (!m.mcNodeDefs.Exists(root)) {
        NodeDefs d;
        d.NID = root;
        d.NodeName = strBas::fcnStripPriorityText(caption);
        m.store().mcNodeDefs.Add(d, d.NID);
    }
    return true;
}

// The largest number whose ID fits the 8 characters of an NID.
constexpr int MaxNodeNumber = 9999999;

// A cluster's local priority after a node joined it: 1 for a cluster of one, else none yet.
double joinedPriority(int n) { return n == 1 ? 1.0 : 0.0; }

// The other participants' rows of a node that joined a cluster (every
// participant but the facilitator and the one shown gets the node, and the
// cluster's priorities are reset), in one transaction.
void writeJoinedCluster(ModelContext &m, const QString &nid, const std::vector<QString> &nids, int n) {
    if (m.mNextPersonID == 1 || !m.mAdoCn || !m.mAdoCn->isOpen()) return;
    QStringList cluster;
    for (int i = 1; i <= n && i < int(nids.size()); ++i) cluster << nids[size_t(i)];
    HierarchyWrites::addNodeToCluster(m, nid, People::pidsNotIn(*m.mAdoCn, {0, m.mPID}), cluster, joinedPriority(n));
}

void setJoinedCluster(ModelContext &m, const std::vector<QString> &nids, int n) {
    for (int i = 1; i <= n && i < int(nids.size()); ++i) HierarchyEdits::setLocalPriority(m, nids[size_t(i)], joinedPriority(n));
}

QString mappedID(const KeyedCollection<QString> &ids, const QString &nid) {
    const QString *e = ids.Find(nid);
    return e ? *e : QString();
}

// A plex node's definition and state copied onto the model's node nid.
void copyPlexNodeAttributes(ModelContext &m, const QVnode &r, const QString &nid, bool keepPriority) {
    NodeDefs &d = m.store().mcNodeDefs.Item(nid);
    d.ProtectedJudgments = r.ProtectedJudgment;
    d.StructuralAdjust = r.StructuralAdjust;
    d.EnforceMode = r.EnforceMode;
    NodeInfo &i = HierarchyEdits::shownNodeRecord(m, nid);
    i.PID = QString::number(r.PID);
    i.Note = r.Note.RichText;
    if (keepPriority) i.Lpriority = r.Lpriority;
    i.Changed = true;
    i.Assessed = r.Assessed;
    i.EigenValue = r.EigenValue;
    i.numMissing = qint16(r.NumMissingJudgments);
    i.jMode = r.JudgmentMode;
    i.jType = r.JudgmentType;
    i.jQMode = r.JudgmentQMode;
}

// The participant 0 judgments among nodes of the plex in the cluster below
// the new node k, under the new NIDs.
void copyPlexClusterJudgments(ModelContext &m, const cJudgments &judgments, const KeyedCollection<QString> &ids,
                              const QString &k) {
    for (const Judgment &j : judgments) {
        if (mappedID(ids, j.WRT).compare(k, Qt::CaseInsensitive) != 0) continue;
        if (j.PID.trimmed() != QLatin1String("0")) continue;
        if (!j.N1.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) continue;   // among alternatives: never
        if (j.j == 0) continue;
        const QString a = mappedID(ids, j.N1), b = mappedID(ids, j.N2);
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

} // namespace

const HierarchyTree &ModelContext::hierarchy() {
    if (mHierarchyViews && mHierarchyViews->takeShownHierarchy(mHierarchy)) return mHierarchy;
    if (mHierarchyAdded) takeAddedNodes();
    return mHierarchy;
}

void ModelContext::takeAddedNodes() {
    if (!mHierarchyAdded) return;
    mHierarchy = mHierarchyAdded->tree();
    mHierarchyAdded.reset();
}

const HierarchyTree &ModelContext::trash() {
    if (mHierarchyViews) mHierarchyViews->takeShownTrash(mTrash);
    return mTrash;
}

QString ModelContext::selectedNodeKey() {
    // The plain tree holds no selection: without a tree that shows the
    // hierarchy no node is selected.
    return mHierarchyViews ? mHierarchyViews->selectedNodeKey() : QString();
}

bool ModelContext::holdsHierarchy() {
    if (mHierarchyViews && mHierarchyViews->takeShownHierarchy(mHierarchy)) return true;
    takeAddedNodes();
    return !mHierarchy.isEmpty();
}

void ModelContext::setHierarchyTrees(HierarchyTree hierarchy, HierarchyTree trash) {
    mHierarchyAdded.reset();
    mHierarchy = std::move(hierarchy);
    mTrash = std::move(trash);
    if (!mHierarchyViews) return;
    mHierarchyViews->showHierarchy(mHierarchy);
    mHierarchyViews->showTrash(mTrash);
}

void ModelContext::clearHierarchyTrees() {
    mHierarchyAdded.reset();
    mHierarchy.clear();
    mTrash.clear();
    if (mHierarchyViews) mHierarchyViews->clearShown();
}

void ModelContext::addHierarchyNode(const QString &parentKey, const QString &key, const QString &text) {
    if (mHierarchyViews && mHierarchyViews->addNode(parentKey, key, text)) return;
    if (!mHierarchyAdded) {
        mHierarchyAdded = std::make_shared<LoadTree::Assembly>();
        mHierarchyAdded->addAll(mHierarchy);
    }
    mHierarchyAdded->add(parentKey, key, text);
}

void ModelContext::removeHierarchyNode(const QString &key) {
    if (mHierarchyViews && mHierarchyViews->takeShownHierarchy(mHierarchy)) {
        const int at = mHierarchy.find(key);
        if (at < 0) notFound(key);
        mHierarchy.removePlex(at);
        noteReshaped(*this, ModelChange::Hierarchy, key);
        return;
    }
    takeAddedNodes();
    const int at = mHierarchy.find(key);
    if (at < 0) notFound(key);
    const int end = mHierarchy.node(at).end;
    LoadTree::Assembly without;
    for (int i = 0; i < mHierarchy.count(); ++i) {
        if (i >= at && i < end) continue;
        const HierarchyNode &n = mHierarchy.node(i);
        without.add(n.parent < 0 ? QString() : mHierarchy.node(n.parent).key, n.key, n.caption, n.tag);
    }
    mHierarchy = without.tree();
    noteReshaped(*this, ModelChange::Hierarchy, key);
}

void ModelContext::insertHierarchyNode(const QString &parentKey, int index, const QString &key,
                                       const QString &caption) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int parent = parentPosition(tree, parentKey);
    if (tree.contains(key)) notUnique(key);
    const int siblings = childCount(tree, parent);
    tree.insertLeaf(parent, index < 0 || index > siblings ? siblings : index, key, caption, QString());
    noteReshaped(*this, ModelChange::Hierarchy, key);
}

bool ModelContext::putPlexInTrash(const QString &key) {
    const HierarchyTree &tree = hierarchy();
    const int top = tree.find(key);
    if (top < 0) return false;
    const HierarchyTree &bin = trash();
    const QString root = QStringLiteral("T1");
    // The plex as the trash can takes it: each node's key, its parent's, and
    // its name as its definition gives it (else its caption without its
    // priority groups).
    struct Taken {
        QString key, parent, name;
    };
    std::vector<Taken> plex;
    const int end = tree.node(top).end;
    plex.reserve(std::size_t(end - top));
    for (int i = top; i < end; ++i) {
        const HierarchyNode &n = tree.node(i);
        if (bin.contains(n.key)) notUnique(n.key);
        const NodeDefs *d = mcNodeDefs.Find(n.key);
        plex.push_back({n.key, i == top ? root : tree.node(n.parent).key,
                        d ? d->NodeName : strBas::fcnStripPriorityText(n.caption)});
    }
    auto tell = [this](const QString &added) { noteReshaped(*this, ModelChange::Trash, added); };
    if (makeTrashRoot(*this)) tell(root);
    if (!mTrash.contains(root)) notFound(root);
    for (const Taken &t : plex) {
        const int parent = mTrash.find(t.parent);
        mTrash.insertLeaf(parent, int(mTrash.node(parent).children.size()), t.key, t.name, QString());
    }
    tell(key);
    return true;
}

QString ModelContext::copyPlexIntoTrash(const QString &key) {
    const HierarchyTree &tree = hierarchy();
    const int top = tree.find(key);
    if (top < 0) return QString();
    const HierarchyTree &bin = trash();
    const QString root = QStringLiteral("T1");
    if (!bin.isEmpty() && !bin.contains(root)) notFound(root);
    // The plex breadth first, every node after its parent, so that the copy's
    // top takes the smallest number; each copy goes in as the last child of
    // its parent's copy, which keeps the order of the siblings.
    std::vector<int> byLevel;
    for (std::deque<int> queue{top}; !queue.empty(); queue.pop_front()) {
        byLevel.push_back(queue.front());
        for (int c : tree.node(queue.front()).children) queue.push_back(c);
    }
    // The new keys first, so that a model without a free number changes nothing:
    // the next number that no record and neither tree holds.
    QStringList copies;
    auto taken = [&](const QString &nid) {
        return mcNodeDefs.Exists(nid) || mcNodeinfo.Exists(nid) || tree.contains(nid) || bin.contains(nid) ||
               copies.contains(nid, Qt::CaseInsensitive);
    };
    int next = mNextNodeID;
    for (std::size_t i = 0; i < byLevel.size(); ++i) {
        for (;;) {
            if (next > MaxNodeNumber || next < 2)
                throw QvError(QvError::Generic, QStringLiteral("The model has no free node number left."));
            const QString nid = QStringLiteral("N") + QString::number(next);
            if (!taken(nid)) break;
            Globals::subWriteLog(QStringLiteral(" subCopyPlexToTrashcan: The fix was made to the mNextNodeID ") +
                                 QString::number(next));
            ++next;
        }
        copies << QStringLiteral("N") + QString::number(next);
        ++next;
    }
    // Each node's name as its definition gives it (else its caption without its priority groups).
    struct Copy {
        QString source, copy, name;
        int parent;   // the place in byLevel of the parent's copy, -1 for the top
    };
    std::vector<Copy> plex;
    plex.reserve(byLevel.size());
    for (std::size_t i = 0; i < byLevel.size(); ++i) {
        const HierarchyNode &n = tree.node(byLevel[i]);
        const NodeDefs *d = mcNodeDefs.Find(n.key);
        int parent = -1;
        if (i > 0) parent = int(std::find(byLevel.begin(), byLevel.end(), n.parent) - byLevel.begin());
        plex.push_back({n.key, copies[qsizetype(i)], d ? d->NodeName : strBas::fcnStripPriorityText(n.caption), parent});
    }

    const bool madeRoot = makeTrashRoot(*this);
    for (const Copy &c : plex) {
        const int under = mTrash.find(c.parent < 0 ? root : plex[std::size_t(c.parent)].copy);
        mTrash.insertLeaf(under, int(mTrash.node(under).children.size()), c.copy, c.name, QString());
        NodeDefs d;
        d.NID = c.copy;
        d.NodeName = c.name;
        if (const NodeDefs *s = mcNodeDefs.Find(c.source)) {
            d.ProtectedJudgments = s->ProtectedJudgments;
            d.StructuralAdjust = s->StructuralAdjust;
            d.EnforceMode = s->EnforceMode;
        }
        store().mcNodeDefs.Add(d, c.copy);
        NodeInfo i;
        if (const NodeInfo *s = mcNodeinfo.Find(c.source)) {
            i = *s;
            i.Dormant = false;   // the copy starts taking part
        }
        i.NID = c.copy;
        i.PID = Conv::CStr(mPID);
        i.gPriority = 0;
        i.Changed = true;
        store().mcNodeinfo.Add(i, c.copy);
    }
    mNextNodeID = next;
    // One change: a trash can made for the copy is reshaped whole.
    noteReshaped(*this, ModelChange::Trash, madeRoot ? root : copies.front());
    return copies.front();
}

void ModelContext::moveHierarchyPlex(const QString &key, const QString &parentKey, int index) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int at = tree.find(key);
    if (at < 0) notFound(key);
    const int parent = parentPosition(tree, parentKey);
    if (parent >= at && parent < tree.node(at).end)
        throw QvError(35614, QStringLiteral("This would introduce a cycle: a node cannot be moved below itself or one of "
                                            "its descendants"));
    const int siblings = childCount(tree, parent) - (tree.node(at).parent == parent ? 1 : 0);
    // A plex moved to where it is changes nothing: nothing is noted, and a
    // saved model stays saved.
    if (tree.node(at).parent == parent && tree.node(at).order == (index < 0 ? siblings : index)) return;
    if (!tree.movePlex(at, parent, index < 0 ? siblings : index))
        throw QvError(35600, QStringLiteral("Index out of bounds: %1").arg(index));
    noteReshaped(*this, ModelChange::Hierarchy, key);
}

void ModelContext::copyPlexIntoHierarchy(const HierarchyTree &from, const QString &top, const QString &parentKey,
                                         int index) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int first = from.find(top);
    if (first < 0) notFound(top);
    const int parent = parentPosition(tree, parentKey);
    const int end = from.node(first).end;
    for (int i = first; i < end; ++i)
        if (tree.contains(from.node(i).key)) notUnique(from.node(i).key);
    const int siblings = childCount(tree, parent);
    if (index < 0 || index > siblings) index = siblings;
    // In pre-order each node's parent is in the tree before it, and its elder
    // siblings too: each goes in as its parent's last child.
    for (int i = first; i < end; ++i) {
        const HierarchyNode &n = from.node(i);
        const NodeDefs *d = mcNodeDefs.Find(n.key);
        const QString name = d ? d->NodeName : strBas::fcnStripPriorityText(n.caption);
        const int under = i == first ? parent : tree.find(from.node(n.parent).key);
        tree.insertLeaf(under, i == first ? index : childCount(tree, under), n.key, name, QString());
    }
    noteReshaped(*this, ModelChange::Hierarchy, top);
}

void ModelContext::removeTrashPlex(const QString &key) {
    (void)trash();
    const int at = mTrash.find(key);
    if (at < 0) notFound(key);
    mTrash.removePlex(at);
    noteReshaped(*this, ModelChange::Trash, key);
}

void ModelContext::sortHierarchyChildren(const QString &key, const QStringList &order) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int parent = parentPosition(tree, key);
    std::vector<int> positions;
    positions.reserve(std::size_t(order.size()));
    for (const QString &k : order) {
        const int at = tree.find(k);
        if (at < 0 || tree.node(at).parent != parent)
            throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Not a child of %1: %2").arg(key, k));
        positions.push_back(at);
    }
    // The children in the order they have already: nothing changes or is noted.
    if (parent >= 0 && positions == tree.node(parent).children) return;
    if (parent < 0 && positions == tree.roots()) return;
    if (!tree.reorderChildren(parent, positions))
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Not the children of %1").arg(key));
    noteReshaped(*this, ModelChange::Hierarchy, key);
}

void ModelContext::renameHierarchyNode(const QString &key, const QString &name, const QString &caption) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int at = tree.find(key);
    if (at < 0) notFound(key);
    NodeDefs *d = store().mcNodeDefs.Find(key);
    // The same name again (an edit closed as it opened) is no edit of the
    // user's: what the caption shows besides (its priorities) is drawn, and
    // a saved model stays saved.
    if (d ? d->NodeName == name : tree.node(at).caption == caption) {
        setHierarchyCaption(key, caption);
        return;
    }
    if (d) d->NodeName = name;
    tree.setCaptionAndTag(at, caption, tree.node(at).tag);
    noteReshaped(*this, ModelChange::Hierarchy, key);
}

void ModelContext::setHierarchyCaption(const QString &key, const QString &caption) {
    HierarchyTree &tree = editedHierarchy(*this);
    const int at = tree.find(key);
    if (at < 0) notFound(key);
    if (tree.node(at).caption == caption) return;   // as it is: nothing noted
    tree.setCaptionAndTag(at, caption, tree.node(at).tag);
    // The caption shows the name the node keeps, which the save writes: the
    // trees draw it, and the model stays as saved as it was.
    const ModelChanges::NotUserChanges shown(changes());
    const bool userMadeChanges = mUserMadeChanges;
    noteReshaped(*this, ModelChange::Hierarchy, key);
    mUserMadeChanges = userMadeChanges;
}

std::vector<ModelContext::HierarchyLeaf> ModelContext::removeHierarchyLeaves(const QStringList &keys) {
    HierarchyTree &tree = editedHierarchy(*this);
    std::vector<char> gone(std::size_t(tree.count()), 0);
    int leaving = 0;
    for (const QString &k : keys) {
        const int at = tree.find(k);
        if (at < 0) notFound(k);
        if (!tree.node(at).isLeaf())
            throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The node has children: %1").arg(k));
        if (!gone[std::size_t(at)]) ++leaving;
        gone[std::size_t(at)] = 1;
    }
    std::vector<HierarchyLeaf> removed;
    if (leaving == 0) return removed;
    removed.reserve(std::size_t(leaving));
    // The parents that lose children, each once, in pre-order.
    QStringList reshaped;
    std::vector<char> noted(std::size_t(tree.count()), 0);
    HierarchyTree without;
    {
        HierarchyTree::Builder build(without, tree.count() - leaving);
        std::vector<int> placed(std::size_t(tree.count()), -1);   // a kept node's position in the new tree
        for (int i = 0; i < tree.count(); ++i) {
            const HierarchyNode &n = tree.node(i);
            if (gone[std::size_t(i)]) {
                const QString parent = n.parent < 0 ? QString() : tree.node(n.parent).key;
                removed.push_back({parent, n.order, n.key, n.caption, n.tag});
                if (n.parent < 0) reshaped << n.key;
                else if (!noted[std::size_t(n.parent)]) {
                    noted[std::size_t(n.parent)] = 1;
                    reshaped << parent;
                }
                continue;
            }
            placed[std::size_t(i)] = without.count();
            build.add(n.key, n.caption, n.tag, n.parent < 0 ? -1 : placed[std::size_t(n.parent)]);
        }
        build.finish();
    }
    tree = std::move(without);
    for (const QString &k : reshaped) noteReshaped(*this, ModelChange::Hierarchy, k);
    return removed;
}

void ModelContext::insertHierarchyLeaves(const std::vector<HierarchyLeaf> &leaves) {
    HierarchyTree &tree = editedHierarchy(*this);
    if (leaves.empty()) return;
    // The children of each parent that gets some, as they will be: a node of
    // the tree by its position, a new leaf as -1 less its place in leaves.
    QHash<int, std::vector<int>> children;   // parent's position (-1 for the roots) -> children
    QSet<QString> added;
    QStringList reshaped;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const HierarchyLeaf &l = leaves[i];
        const int parent = parentPosition(tree, l.parent);
        const QString folded = l.key.toCaseFolded();
        if (tree.contains(l.key) || added.contains(folded)) notUnique(l.key);
        added.insert(folded);
        auto it = children.find(parent);
        if (it == children.end()) {
            it = children.insert(parent, parent < 0 ? tree.roots() : tree.node(parent).children);
            if (parent >= 0) reshaped << tree.node(parent).key;
        }
        if (parent < 0) reshaped << l.key;
        std::vector<int> &c = *it;
        const int at = l.index < 0 || l.index > int(c.size()) ? int(c.size()) : l.index;
        c.insert(c.begin() + at, -1 - int(i));
    }
    const auto childrenOf = [&](int parent) -> const std::vector<int> & {
        const auto it = children.constFind(parent);
        if (it != children.constEnd()) return *it;
        return parent < 0 ? tree.roots() : tree.node(parent).children;
    };
    HierarchyTree with;
    {
        HierarchyTree::Builder build(with, tree.count() + int(leaves.size()));
        // In pre-order: each node, then its children from the first.
        struct Next {
            int item, parent;   // item as in children; parent: its parent's position in the new tree
        };
        std::vector<Next> stack;
        stack.reserve(std::size_t(tree.count()) + leaves.size());
        const std::vector<int> &roots = childrenOf(-1);
        for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back({*r, -1});
        while (!stack.empty()) {
            const Next n = stack.back();
            stack.pop_back();
            if (n.item < 0) {
                const HierarchyLeaf &l = leaves[std::size_t(-1 - n.item)];
                build.add(l.key, l.caption, l.tag, n.parent);
                continue;
            }
            const int self = with.count();
            const HierarchyNode &node = tree.node(n.item);
            build.add(node.key, node.caption, node.tag, n.parent);
            const std::vector<int> &below = childrenOf(n.item);
            for (auto c = below.rbegin(); c != below.rend(); ++c) stack.push_back({*c, self});
        }
        build.finish();
    }
    tree = std::move(with);
    for (const QString &k : reshaped) noteReshaped(*this, ModelChange::Hierarchy, k);
}

PlexCopy insertPlexCopy(ModelContext &m, const cNodes &plex, const cJudgments &judgments, const QString &parentKey,
                        int index, bool asGoal, bool keepPriorities) {
    return insertPlexCopy(m, plex, judgments, parentKey, index, asGoal, keepPriorities, Engine::shownComparison(m));
}

PlexCopy insertPlexCopy(ModelContext &m, const cNodes &plex, const cJudgments &judgments, const QString &parentKey,
                        int index, bool asGoal, bool keepPriorities, const Engine::ShownComparison &comparison) {
    const QString goal = QStringLiteral("N1");
    if (plex.Count() == 0) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The plex has no nodes."));
    HierarchyTree &tree = editedHierarchy(m);
    const QString top = asGoal ? goal : parentKey;
    if (!tree.contains(top)) notFound(top);
    if (asGoal && !m.mcNodeDefs.Exists(goal)) notFound(goal);
    // Every node's parent comes before it in the plex.
    QStringList sources{plex.Item(1).NID};
    for (int i = 2; i <= plex.Count(); ++i) {
        const QVnode &r = plex.Item(i);
        if (!sources.contains(r.ParentNID, Qt::CaseInsensitive))
            throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The parent of '%1' is not in the plex.").arg(r.NodeName));
        sources << r.NID;
    }
    // The new keys first, so that a model without a free number changes
    // nothing: each the next number that no record and neither tree holds.
    const HierarchyTree &bin = m.trash();
    QStringList nids;
    auto taken = [&](const QString &nid) {
        return m.mcNodeDefs.Exists(nid) || m.mcNodeinfo.Exists(nid) || tree.contains(nid) || bin.contains(nid) ||
               nids.contains(nid, Qt::CaseInsensitive);
    };
    int next = m.mNextNodeID;
    std::vector<int> numbers;
    for (int i = asGoal ? 2 : 1; i <= plex.Count(); ++i) {
        for (;;) {
            if (next > MaxNodeNumber || next < 2)
                throw QvError(QvError::Generic, QStringLiteral("The model has no free node number left."));
            const QString nid = QStringLiteral("N") + QString::number(next);
            if (!taken(nid)) break;
            Globals::subWriteLog(QStringLiteral(" frmMain, subAddChild: The fix was made to the mNextNodeID ") +
                                 QString::number(next));
            ++next;
        }
        nids << QStringLiteral("N") + QString::number(next);
        numbers.push_back(next);
        ++next;
    }

    PlexCopy copy;
    QString reshaped = asGoal ? goal : QString();
    // Each node as the last child of its parent, or the top at its place; the
    // parent's state reset and the cluster's rows written as for a node added
    // by hand. False when the rows could not be written: the node is gone again.
    auto add = [&](const QVnode &r, const QString &nid, int number, const QString &parent, int at) {
        const QString name = strBas::fcnStripPriorityText(r.NodeName);
        const NodeInfo parentBefore = HierarchyEdits::ensureNodeRecord(m, parent);
        HierarchyEdits::addNodeRecords(m, nid, name, parent);
        const int under = tree.find(parent);
        const int siblings = childCount(tree, under);
        tree.insertLeaf(under, at < 0 || at > siblings ? siblings : at, nid, name, QString());
        if (reshaped.isEmpty()) reshaped = nid;
        m.mNextNodeID = number;
        const int children = siblings + 1;
        HierarchyEdits::setClusterAssessed(m, parent, children <= 1);   // a cluster of one element needs no judgment
        if (children > 1) copy.clusterGrew = true;
        copy.parentEigenValueBeforeAdd = float(HierarchyEdits::clearClusterResults(m, parent));
        const int count = m.setClusterNIDs(parent, comparison);
        const std::vector<QString> cluster = engineScratch(m).ClusterNIDs;
        if (children == 1) {
            // The node stays added even when the other participants' rows cannot be set.
            setJoinedCluster(m, cluster, count);
            Guards::Quietly("subAddChild", [&] { writeJoinedCluster(m, nid, cluster, count); });
        } else {
            try {
                writeJoinedCluster(m, nid, cluster, count);
            } catch (const QvError &e) {
                tree.removePlex(tree.find(nid));
                HierarchyEdits::removeNodeRecords(m, nid);
                HierarchyEdits::putBackNodeRecord(m, parent, parentBefore);
                if (reshaped == nid) reshaped.clear();
                copy.failedName = r.NodeName;
                copy.failure = e.message();
                return false;
            }
            setJoinedCluster(m, cluster, count);
        }
        m.mNextNodeID = number + 1;
        copy.ids.Add(nid, r.NID);
        copy.lastAdded = nid;
        copyPlexNodeAttributes(m, r, nid, keepPriorities);
        return true;
    };

    const QVnode &root = plex.Item(1);
    bool whole = true;
    if (asGoal) {
        // The goal stands for the top: named, set and judged as the top is.
        const QString name = strBas::fcnStripPriorityText(root.NodeName);
        NodeDefs &d = m.store().mcNodeDefs.Item(goal);
        d.NodeName = name;
        const int at = tree.find(goal);
        tree.setCaptionAndTag(at, name, tree.node(at).tag);
        d.ProtectedJudgments = root.ProtectedJudgment;
        d.StructuralAdjust = root.StructuralAdjust;
        d.EnforceMode = root.EnforceMode;
        NodeInfo &i = HierarchyEdits::shownNodeRecord(m, goal);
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
        copy.ids.Add(goal, root.NID);
        for (int k = m.mcJudgments.Count(); k >= 1; --k)
            if (m.mcJudgments.Item(k).WRT.compare(goal, Qt::CaseInsensitive) == 0) m.store().mcJudgments.Remove(k);
    } else {
        whole = add(root, nids.front(), numbers.front(), parentKey, index);
    }
    for (int i = 2; whole && i <= plex.Count(); ++i) {
        const QVnode &r = plex.Item(i);
        const std::size_t at = std::size_t(i - (asGoal ? 2 : 1));
        whole = add(r, nids[qsizetype(at)], numbers[at], mappedID(copy.ids, r.ParentNID), -1);
    }
    if (whole)
        for (const QVnode &r : plex) copyPlexClusterJudgments(m, judgments, copy.ids, mappedID(copy.ids, r.NID));
    // The clusters the plex joined hold new judgments: the next save writes them.
    if (copy.ids.Count() > 0) m.mJdgChanged = true;
    if (!reshaped.isEmpty()) noteReshaped(m, ModelChange::Hierarchy, reshaped);
    return copy;
}
