// The open model's hierarchy as the host reads it: node records with their
// documents and notes, the definitions, and the tree's own nodes by the three
// orders of the tree (index order, display order, pre-order).
#include "automation/Session.h"

#include "common/Guards.h"
#include "common/strBas.h"
#include "documents/DocumentKeys.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace {

bool connected(const ModelContext *m) { return m && m->mAdoCn && m->mAdoCn->isOpen(); }

// The tree nodes of the model in index order (the order they were added).
QList<TreeNode> inIndexOrder(TreeControl *tv) {
    QList<TreeNode> out;
    if (!tv) return out;
    const int n = tv->NodeCount();
    out.reserve(n);
    for (int i = 1; i <= n; ++i) out.append(tv->Nodes(i));
    return out;
}

enum class Which { All, Covering, NonCovering };

// The participant's state of the node, with the stored global priority.
void takeState(QVnode &r, const ::NodeInfo &i) {
    r.Dormant = i.Dormant;
    r.Lpriority = i.Lpriority;
    r.gPriority = i.gPriority;
    r.Assessed = i.Assessed;
    r.EigenValue = i.EigenValue;
    r.NumMissingJudgments = i.numMissing;
    r.JudgmentMode = i.jMode;
    r.JudgmentType = i.jType;
    r.JudgmentQMode = i.jQMode;
}

// What a node record takes from the node's definition, its document and
// note, and the participant's state, whichever way the record was found.
void takeDefinition(QVnode &r, const ::NodeDefs &d, const cInfoDocuments &docs, const cNodeNotes &notes, const ::NodeInfo &i) {
    r.StructuralAdjust = d.StructuralAdjust;
    r.ProtectedJudgment = d.ProtectedJudgments;
    r.EnforceMode = d.EnforceMode;
    if (const QVInfoDocument *doc = docs.Find(r.NID)) r.Infodoc = *doc;
    if (const QVnote4Node *note = notes.Find(r.NID)) r.Note = *note;
    takeState(r, i);
}

} // namespace

bool Session::fcnNoModel() const { return !model() || model()->mAppFilename.isEmpty(); }

TreeNode Session::currentNode() const {
    const TreeNode n = (model() && TreeViews::mtv(*model())) ? TreeViews::mtv(*model())->SelectedItem() : TreeNode();
    if (n.isNull()) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No node is selected."));
    return n;
}

QVnode Session::nodeRecord(const TreeNode &n, const cInfoDocuments &docs, const cNodeNotes &notes, bool stripNames,
                           bool computeGpriority) const {
    QVnode r;
    r.NID = n.Key();
    const ::NodeDefs &d = model()->mcNodeDefs.Item(r.NID);
    r.NodeName = stripNames ? strBas::fcnStripPriorityText(d.NodeName) : d.NodeName;
    const TreeNode parent = n.Parent();
    r.ParentNID = parent.isNull() || r.NID == QLatin1String("N1") ? QString() : parent.Key();
    r.numChildren = qint16(n.Children());
    takeDefinition(r, d, docs, notes, model()->mcNodeinfo.Item(r.NID));
    if (computeGpriority) r.gPriority = Nodes::calcGpriority(*model(), n);
    return r;
}

namespace {

cNodes treeNodes(const Session &s, ModelContext *m, Which which,
                 const std::function<QVnode(const TreeNode &, const cInfoDocuments &, const cNodeNotes &)> &record,
                 bool plainTexts = true) {
    cNodes out;
    if (!m || !TreeViews::mtv(*m)) return out;
    const cInfoDocuments docs = s.ModelInfoDocuments(plainTexts);
    const cNodeNotes notes = plainTexts ? s.ModelNodeNotes() : s.XModelNodeNotes();
    m->updateNodeInfoGlobalPriorities();
    const QList<TreeNode> nodes = inIndexOrder(TreeViews::mtv(*m));
    out.reserve(int(nodes.size()));
    for (const TreeNode &n : nodes) {
        const bool leaf = n.Children() == 0;
        if ((which == Which::Covering && !leaf) || (which == Which::NonCovering && leaf)) continue;
        const QVnode r = record(n, docs, notes);
        out.Add(r, r.NID);
    }
    return out;
}

} // namespace

cNodes Session::ModelNodes(bool plainTexts) {
    return treeNodes(
        *this, model(), Which::All,
        [this](const TreeNode &n, const cInfoDocuments &d, const cNodeNotes &o) { return nodeRecord(n, d, o, true, true); },
        plainTexts);
}

cNodes Session::ModelCoveringObjectiveNodes() {
    return treeNodes(*this, model(), Which::Covering,
                     [this](const TreeNode &n, const cInfoDocuments &d, const cNodeNotes &o) {
                         return nodeRecord(n, d, o, false, true);
                     });
}

cNodes Session::ModelNonCoveringObjectiveNodes() {
    return treeNodes(*this, model(), Which::NonCovering,
                     [this](const TreeNode &n, const cInfoDocuments &d, const cNodeNotes &o) {
                         return nodeRecord(n, d, o, false, true);
                     });
}

cNodes Session::XModelNodes() {
    cNodes out;
    if (!model()) return out;
    const cInfoDocuments docs = ModelInfoDocuments();
    const cNodeNotes notes = XModelNodeNotes();
    // Children counted from the definitions, once.
    QHash<QString, qint16> children;
    for (const ::NodeDefs &d : model()->mcNodeDefs) ++children[KeyedCollection<int>::fold(d.Parent)];
    for (const ::NodeDefs &d : model()->mcNodeDefs) {
        QVnode r;
        r.NID = d.NID;
        r.NodeName = d.NodeName;
        r.ParentNID = d.NID == QLatin1String("N1") ? QString() : d.Parent;
        r.numChildren = children.value(KeyedCollection<int>::fold(d.NID), 0);
        takeDefinition(r, d, docs, notes, model()->mcNodeinfo.Item(r.NID));
        out.Add(r, r.NID);
    }
    return out;
}

namespace {

// The first node must read in full; the rest are taken as far as they can be.
void addTolerantly(cNodes &out, const QList<TreeNode> &nodes,
                   const std::function<QVnode(const TreeNode &)> &record, ModelContext *m, const cInfoDocuments &docs,
                   const cNodeNotes &notes) {
    for (int k = 0; k < nodes.size(); ++k) {
        const TreeNode &n = nodes[k];
        if (k == 0) m->mcNodeDefs.Item(n.Key());   // a first node without a definition fails
        Guards::Quietly("ModelNodesOfCurrentPlex", [&] {
            QVnode r;
            Guards::Quietly("node record", [&] { r = record(n); });
            if (r.NID.isEmpty()) {
                // Whatever could be read of a node whose records are incomplete.
                r.NID = n.Key();
                if (const ::NodeDefs *d = m->mcNodeDefs.Find(r.NID)) r.NodeName = d->NodeName;
                const TreeNode p = n.Parent();
                r.ParentNID = p.isNull() ? QString() : p.Key();
                r.numChildren = qint16(n.Children());
                if (const QVInfoDocument *doc = docs.Find(r.NID)) r.Infodoc = *doc;
                if (const QVnote4Node *note = notes.Find(r.NID)) r.Note = *note;
            }
            out.Add(r, r.NID);
        });
    }
}

} // namespace

cNodes Session::ModelCurrentNodeChildren() {
    cNodes out;
    currentNode();   // none selected fails here
    const KeyedCollection<TreeNode> kids = Nodes::QVCModelCurrentNodeChildren(*model());
    QList<TreeNode> nodes;
    for (const TreeNode &n : kids) nodes.append(n);
    if (nodes.isEmpty()) return out;
    model()->mcNodeDefs.Item(nodes.first().Key());
    const cInfoDocuments docs = ModelInfoDocuments();
    const cNodeNotes notes = ModelNodeNotes();
    addTolerantly(out, nodes, [&](const TreeNode &n) { return nodeRecord(n, docs, notes, false, false); }, model(), docs,
                  notes);
    return out;
}

cNodes Session::ModelNodesOfCurrentPlex() {
    cNodes out;
    const TreeNode top = currentNode();
    model()->mcNodeDefs.Item(top.Key());
    KeyedCollection<TreeNode> plex;
    int levels = 0;
    Nodes::TraverseByLevel(*model(), top, levels, &plex, nullptr);
    QList<TreeNode> nodes;
    for (const TreeNode &n : plex) nodes.append(n);
    const cInfoDocuments docs = ModelInfoDocuments();
    const cNodeNotes notes = ModelNodeNotes();
    addTolerantly(out, nodes, [&](const TreeNode &n) { return nodeRecord(n, docs, notes, false, false); }, model(), docs,
                  notes);
    return out;
}

Automation::cNodeDefs Session::ModelNodedefs() const {
    Automation::cNodeDefs out;
    if (!model()) return out;
    for (const TreeNode &n : inIndexOrder(TreeViews::mtv(*model()))) {
        const ::NodeDefs &d = model()->mcNodeDefs.Item(n.Key());
        out.Add(d.NID, d.NodeName, d.StructuralAdjust, d.ProtectedJudgments, d.EnforceMode, d.Top, d.Left, d.NID);
    }
    return out;
}

cInfoDocuments Session::ModelInfoDocuments(bool plainTexts) const {
    cInfoDocuments out;
    if (!connected(model())) return out;
    QStringList names;
    model()->mAdoCn->forEachRow(QStringLiteral("SELECT NID, INFODOC, MODIFIED FROM Documents"), {}, names,
                            [&](QVariant *v) {
                                const QString nid = v[0].toString();
                                if (out.Exists(nid)) return;   // keys ignore case; the first row counts
                                const QString rtf = v[1].toString();
                                out.Add(nid, rtf, plainTexts ? RichText::plainText(rtf) : QString(), Documents::modificationTime(v[2]), nid);
                            });
    return out;
}

namespace {

cNodeNotes nodeNotes(const ModelContext *m, bool withText) {
    cNodeNotes out;
    if (!m) return out;
    for (const ::NodeInfo &i : m->mcNodeinfo) {
        if (i.Note.isEmpty() || out.Exists(i.NID)) continue;
        out.Add(i.NID, i.Note, withText ? RichText::plainText(i.Note) : QString(), i.NID);
    }
    return out;
}

} // namespace

cNodeNotes Session::ModelNodeNotes() const { return nodeNotes(model(), true); }

cNodeNotes Session::XModelNodeNotes() const { return nodeNotes(model(), false); }

KeyedCollection<TreeNode> Session::ChildrenOf(const TreeNode &xNode) const {
    if (xNode.isNull() || !xNode.Exists()) throw QvError(TreeControl::ErrNoNode, QStringLiteral("The node is not in the tree."));
    return Nodes::QVCchildrenOf(*model(), xNode);
}

KeyedCollection<TreeNode> Session::ModelChildrenOfQVnode(const QVnode &node) const {
    if (!model() || !TreeViews::mtv(*model())) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No model is open."));
    return ChildrenOf(TreeViews::mtv(*model())->Nodes(node.NID));
}

KeyedCollection<TreeNode> Session::CurrentNodeChildren() const {
    if (!model() || !TreeViews::mtv(*model()) || TreeViews::mtv(*model())->SelectedItem().isNull()) return {};
    return Nodes::QVCModelCurrentNodeChildren(*model());
}

namespace {

void walkAll(ModelContext *m, KeyedCollection<TreeNode> *all, KeyedCollection<TreeNode> *leaves) {
    if (!m || !TreeViews::mtv(*m) || TreeViews::mtv(*m)->NodeCount() == 0) return;
    int levels = 0, level = 0;
    Nodes::Traverse(*m, TreeViews::mtv(*m)->Nodes(1), levels, all, leaves, false, level);
}

} // namespace

KeyedCollection<TreeNode> Session::ModelCoveringObjectives() const {
    KeyedCollection<TreeNode> leaves;
    walkAll(model(), nullptr, &leaves);
    return leaves;
}

KeyedCollection<TreeNode> Session::LowerLevelCriteria() const { return ModelCoveringObjectives(); }

KeyedCollection<TreeNode> Session::AllCriteria() const {
    KeyedCollection<TreeNode> all;
    walkAll(model(), &all, nullptr);
    return all;
}

// A host edits the definitions through this collection itself (a node's
// name, say): it is the host's programming interface, so it hands out the
// model's own collection rather than a copy.
cNodeDefs &Session::NodeDefs() const { return model()->store().mcNodeDefs; }

const cNodeInfo &Session::NodeInfo() const { return model()->mcNodeinfo; }
