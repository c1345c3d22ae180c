// The figures a roll-up needs: the single-precision matrix product, the
// current participant's composite priorities under the roll-up nodes from the
// records in memory, and every other participant's from the stored rows.
// Nothing here changes the model.
#include "hierarchy/restructure/RollUpFigures.h"
#include "hierarchy/restructure/Restructure.h"

#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "model/People.h"

#include <QVariant>
#include "hierarchy/ModelNodes.h"
#include <QWidget>

namespace RollUp {

// Positions are taken after the append, so they run from 1 and the start node gets 1. A key
// outside the walk reads back from position as 0, which the callers use as their test for a node
// that has no place in the matrix.
Walk walkFrom(ModelContext &m, const TreeNode &start) {
    Walk w;
    KeyedCollection<TreeNode> nodes, leaves;
    Nodes::TraverseByLevel(m, start, w.levels, &nodes, &leaves);
    w.nodes.reserve(nodes.Count());
    for (const TreeNode &n : nodes) {
        w.nodes << n;
        w.position.insert(n.Key(), int(w.nodes.size()));
    }
    for (const TreeNode &n : leaves) w.leaves << n;
    return w;
}

// The answer depends on the hierarchy and not on a participant's figures, so
// getRollUpParticipantInfo asks once and uses the result for every participant.
QHash<QString, bool> costOrRiskLeaves(ModelContext &m, const Walk &walk) {
    QHash<QString, bool> out;
    for (const TreeNode &l : walk.leaves) out.insert(l.Key(), Nodes::IsCostOrRiskInAncestor(m, l));
    return out;
}

// Rows and columns 1..N are the walk's nodes, N+1..N+A the alternatives; row and column 0 stay
// unused. An entry (i, j) is the weight of i directly under j, so only adjacent levels are linked
// here and rolledUp has to chain them.
Matrix hierarchyMatrix(ModelContext &, const Walk &walk, int A, const Weights &weights, const QHash<QString, bool> &costOrRisk) {
    const int N = int(walk.nodes.size());
    Matrix W(size_t(N + A + 1), std::vector<float>(size_t(N + A + 1), 0.0f));
    for (const TreeNode &j : walk.nodes) {
        if (j.Children() <= 0) continue;
        const int pj = walk.position.value(j.Key());
        for (const TreeNode &c : j.ChildNodes()) {
            const int pc = walk.position.value(c.Key());
            // A child that the walk did not reach has position 0 and is left out, which keeps row
            // 0 clear.
            if (pc > 0) W[size_t(pc)][size_t(pj)] = float(weights.child(c.Key()));
        }
    }
    if (A > 0) {
        for (const TreeNode &l : walk.leaves) {
            const QString nid = l.Key();
            const size_t pl = size_t(walk.position.value(nid));
            for (int k = 1; k <= A; ++k) W[size_t(N + k)][pl] = float(weights.alternative(k, nid));
            if (!costOrRisk.value(nid)) continue;
            // Under a cost or risk node the smaller figure is the better one.
            float s = 0;
            for (int k = 1; k <= A; ++k) {
                float &p = W[size_t(N + k)][pl];
                // A zero priority stays zero instead of being divided into. For example 0.2 and
                // 0.8 become 5 and 1.25 with s = 6.25, and end as 0.8 and 0.2.
                if (p != 0) {
                    p = 1.0f / p;
                    s += p;
                }
            }
            // When every alternative is zero under this leaf, s is 0 and the column stays all
            // zero.
            if (s > 0)
                for (int k = 1; k <= A; ++k) W[size_t(N + k)][pl] /= s;
        }
        // The self-loop carries a figure that has reached an alternative unchanged through the
        // remaining products, so branches of different depth can be summed in one block.
        for (int k = 1; k <= A; ++k) W[size_t(N + k)][size_t(N + k)] = 1.0f;
    } else {
        // Without alternatives the paths end at the leaves, so these take the self-loops instead.
        for (const TreeNode &l : walk.leaves) {
            const size_t pl = size_t(walk.position.value(l.Key()));
            W[pl][pl] = 1.0f;
        }
    }
    return W;
}

// With two levels, child weights 0.6 and 0.4, and an alternative at 0.5 and 0.25 under them, B
// starts with the child weights in the start node's column. One product then gives the alternative
// 0.6 * 0.5 + 0.4 * 0.25 = 0.4.
Matrix rolledUp(ModelContext &m, const Walk &walk, const Matrix &W, const QStringList &rollUpNids, bool nodeAlone) {
    const size_t rows = W.size();
    const int R = int(rollUpNids.size());
    Matrix B(rows, std::vector<float>(size_t(R + 1), 0.0f));
    for (int r = 1; r <= R; ++r) {
        // The node alone is the start node, column 1; a peer's column is its own.
        const int col = nodeAlone ? 1 : walk.position.value(rollUpNids[r - 1]);
        // A roll-up node outside the walk keeps a column of zeros, so the later columns still
        // match their places in rollUpNids.
        if (col <= 0) continue;
        for (size_t i = 1; i < rows; ++i) B[i][size_t(r)] = W[i][size_t(col)];
    }
    // A block without columns would make matrixMult refuse and show its message box, so it is
    // returned before the products.
    if (R == 0) return B;
    // B starts one step below the roll-up node. With L levels an alternative lies at most L steps
    // below the start node, which leaves L - 1 products: three levels take two. A single level
    // still gets one product, which the self-loops make harmless to the alternatives' rows.
    const int products = walk.levels >= 3 ? walk.levels - 1 : 1;
    for (int t = 0; t < products; ++t) Restructure::matrixMult(m, W, B, B);
    return B;
}

} // namespace RollUp

using namespace RollUp;

// Sizes are counted without the unused row and column 0, and the column counts are read from row
// 1, so all rows of a matrix must be equally long. On a mismatch result keeps what it held.
void Restructure::matrixMult(ModelContext &m, const Matrix &a, const Matrix &b, Matrix &result) {
    const int aRows = int(a.size()) - 1;
    const int aCols = aRows >= 1 ? int(a[1].size()) - 1 : -1;
    const int bRows = int(b.size()) - 1;
    const int bCols = bRows >= 1 ? int(b[1].size()) - 1 : -1;
    if (aRows < 1 || aCols != bRows || bCols <= 0) {
        // Over the window that shows the model (none without one).
        Prompt::MsgBox(QStringLiteral("matrices incompatible for multiplication"), Prompt::vbOKOnly, QStringLiteral("Quorvane"),
                       dynamic_cast<QWidget *>(&m));
        return;
    }
    // Each sum runs over d in order, held in single precision; zero terms add nothing.
    Matrix product(size_t(aRows + 1), std::vector<float>(size_t(bCols + 1), 0.0f));
    for (int i = 1; i <= aRows; ++i) {
        const std::vector<float> &ai = a[size_t(i)];
        std::vector<float> &pi = product[size_t(i)];
        float *out = pi.data();
        // Row i of the product is built by adding up whole rows of b, each scaled by a(i, d). W is
        // mostly zeros, so the skip below saves most of the inner loops.
        for (int d = 1; d <= aCols; ++d) {
            const float x = ai[size_t(d)];
            if (x == 0.0f) continue;
            const float *bd = b[size_t(d)].data();
            for (int c = 1; c <= bCols; ++c) out[c] += x * bd[c];
        }
    }
    // The product is assigned only once it is complete, because rolledUp passes the same matrix as
    // b and result; writing into result earlier would spoil rows still to be read.
    result = std::move(product);
}

namespace {

// The start node: the node alone, or its parent for the roll-up with peers.
// The roll-up nodes go into cRollupFromNodes.
TreeNode startAndRollUpNodes(ModelContext &m, const TreeNode &rollUpNode, int kind, KeyedCollection<TreeNode> *cRollupFromNodes) {
    const TreeNode parent = rollUpNode.Parent();
    // Peers need a parent: for a node without one, kind 2 falls back to the node alone. The
    // callers' flag alone repeats this test and must stay in step with it, since it decides which
    // column rolledUp takes.
    if (kind == 2 && !parent.isNull()) {
        if (cRollupFromNodes) {
            qint16 n = 0;
            Nodes::FindChildren(m, parent, n, *cRollupFromNodes);
        }
        return parent;
    }
    if (cRollupFromNodes) cRollupFromNodes->Add(rollUpNode);
    return rollUpNode;
}

QStringList keysOf(const KeyedCollection<TreeNode> &nodes) {
    QStringList out;
    for (const TreeNode &n : nodes) out << n.Key();
    return out;
}

double number(const QVariant &v) {
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

// comparison: the caller's.
void rollUpInfo(ModelContext &m, const TreeNode &rollUpNode, int OfNodeOnlyOrPeersTo, KeyedCollection<TreeNode> &cRollupFromNodes,
                KeyedCollection<AltGlobal> &cAltNames, KeyedCollection<KeyedCollection<float>> &cRolledUpNodeResults,
                const Engine::ShownComparison &comparison) {
    if (rollUpNode.isNull()) return;
    const bool alone = !(OfNodeOnlyOrPeersTo == 2 && !rollUpNode.Parent().isNull());
    const TreeNode S = startAndRollUpNodes(m, rollUpNode, OfNodeOnlyOrPeersTo, &cRollupFromNodes);
    Nodes::setClusterNIDs(m, S, comparison);
    const Walk walk = walkFrom(m, S);
    const int A = m.mcAltsActive.Count();
    // Slot 0 is left empty so that k is the same number here, in mcAltsActive and in the matrix
    // rows N + k.
    std::vector<QString> aids(size_t(A + 1));
    for (int k = 1; k <= A; ++k) aids[size_t(k)] = m.mcAltsActive.Item(k);

    Weights weights;
    weights.child = [&m](const QString &nid) {
        const NodeInfo *r = m.mcNodeinfo.Find(nid);
        return r ? r->Lpriority : 0.0;
    };
    weights.alternative = [&m, &aids](int k, const QString &leaf) {
        // The records in memory are keyed by the alternative's id followed directly by the leaf's
        // NID.
        const AltPrty *p = m.mcAltsPrty.Find(aids[size_t(k)] + leaf);
        return p ? p->Lpriority : 0.0;
    };
    const Matrix W = hierarchyMatrix(m, walk, A, weights, costOrRiskLeaves(m, walk));
    const QStringList nids = keysOf(cRollupFromNodes);
    const Matrix B = rolledUp(m, walk, W, nids, alone);
    // Without active alternatives the caller still gets the roll-up nodes, but no names or
    // figures.
    if (A == 0) return;
    const int N = int(walk.nodes.size());
    for (int k = 1; k <= A; ++k)
        if (const AltGlobal *g = m.mcAltsGlobal.Find(aids[size_t(k)])) cAltNames.Add(*g);
    for (int r = 1; r <= int(nids.size()); ++r) {
        KeyedCollection<float> figures;
        for (int k = 1; k <= A; ++k) figures.Add(B[size_t(N + k)][size_t(r)]);
        // Results are keyed by the roll-up node's place as text, "1" for the first in
        // cRollupFromNodes; inside, the figures follow the order of the active alternatives.
        cRolledUpNodeResults.Add(figures, QString::number(r));
    }
}

} // namespace

void Restructure::getRollUpInfo(ModelContext &m, const TreeNode &rollUpNode, int OfNodeOnlyOrPeersTo, KeyedCollection<TreeNode> &cRollupFromNodes,
                            KeyedCollection<AltGlobal> &cAltNames, KeyedCollection<KeyedCollection<float>> &cRolledUpNodeResults,
                            const Engine::ShownComparison &comparison) {
    rollUpInfo(m, rollUpNode, OfNodeOnlyOrPeersTo, cRollupFromNodes, cAltNames, cRolledUpNodeResults, comparison);
}

void Restructure::getRollUpParticipantInfo(ModelContext &m, const TreeNode &rollUpNode, int OfNodeOnlyOrPeersTo,
                                       const KeyedCollection<TreeNode> &cRollupFromNodes,
                                       KeyedCollection<KeyedCollection<KeyedCollection<float>>> &cParticipantsRolledUpNodeResults) {
    // The other participants' figures exist only as stored rows, so without an open connection the
    // result is left as it was.
    if (rollUpNode.isNull() || !m.mAdoCn || !m.mAdoCn->isOpen()) return;
    const bool alone = !(OfNodeOnlyOrPeersTo == 2 && !rollUpNode.Parent().isNull());
    // The roll-up nodes are an input here, so none are collected. They should be those
    // getRollUpInfo gathered for the same node and kind, as their order gives the keys of the
    // results.
    const TreeNode S = startAndRollUpNodes(m, rollUpNode, OfNodeOnlyOrPeersTo, nullptr);
    const Walk walk = walkFrom(m, S);
    const int A = m.mcAltsActive.Count();
    const int N = int(walk.nodes.size());
    QHash<QString, int> altPosition;
    // Ids are compared in upper case throughout, so rows whose ids differ from the model's only in
    // letter case still match.
    for (int k = 1; k <= A; ++k) altPosition.insert(m.mcAltsActive.Item(k).toUpper(), k);
    const QHash<QString, bool> costOrRisk = costOrRiskLeaves(m, walk);
    const QStringList nids = keysOf(cRollupFromNodes);

    // Everybody but the participant shown, whose figures come from memory.
    const QList<int> pids = People::pidsExcept(*m.mAdoCn, int(m.mPID));
    for (const int pid : pids) {
        // The participant's stored priorities of the walk's nodes and alternatives.
        QHash<QString, double> nodePriority;
        // The bar keeps the two parts apart: without it, k = 1 with leaf "1X" and k = 11 with leaf
        // "X" would share a key.
        QHash<QString, double> altPriority;   // "k|leaf"
        QStringList names;
        m.mAdoCn->forEachRow(QStringLiteral("SELECT NID, Lpriority FROM NodeInfo WHERE PID = ?"), {pid}, names,
                           [&](QVariant *v) { nodePriority.insert(v[0].toString().toUpper(), number(v[1])); });
        if (A > 0)
            m.mAdoCn->forEachRow(QStringLiteral("SELECT AID, WRT, Lpriority FROM AltsPrty WHERE PID = ?"), {pid}, names,
                               [&](QVariant *v) {
                                   // Positions start at 1, so 0 marks a row of an alternative that
                                   // is not active, and the row is passed over.
                                   const int k = altPosition.value(v[0].toString().toUpper());
                                   if (k > 0)
                                       altPriority.insert(QString::number(k) + QLatin1Char('|') + v[1].toString().toUpper(),
                                                          number(v[2]));
                               });
        Weights weights;
        // A node without a stored row yields 0, so it adds nothing to the sums.
        weights.child = [&](const QString &nid) { return nodePriority.value(nid.toUpper()); };
        weights.alternative = [&](int k, const QString &leaf) {
            return altPriority.value(QString::number(k) + QLatin1Char('|') + leaf.toUpper());
        };
        const Matrix W = hierarchyMatrix(m, walk, A, weights, costOrRisk);
        KeyedCollection<KeyedCollection<float>> perNode;
        if (A > 0) {
            const Matrix B = rolledUp(m, walk, W, nids, alone);
            for (int r = 1; r <= int(nids.size()); ++r) {
                KeyedCollection<float> figures;
                for (int k = 1; k <= A; ++k) figures.Add(B[size_t(N + k)][size_t(r)]);
                perNode.Add(figures, QString::number(r));
            }
        }
        // The entry is added even when perNode is empty, so each participant listed can be found
        // by PID. A figure is reached by PID, then roll-up node number, then alternative position.
        cParticipantsRolledUpNodeResults.Add(perNode, QString::number(pid));
    }
}
