#include "sensitivity/SensitivityData.h"
#include "engine/ClusterInput.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/modCheckers.h"
#include "common/strBas.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include "hierarchy/ModelNodes.h"

namespace Sensitivity {

namespace {

// One column of the transfer matrix: what an element passes down, as
// (row, share) pairs in ascending row order. Columns are sparse: a node
// passes to its children only, a covering objective to the alternatives, so
// storage grows with the model and never with its square.
using Column = std::vector<std::pair<int, float>>;

const NodeInfo &record(ModelContext &m, const QString &nid) {
    const NodeInfo *r = m.mcNodeinfo.Find(nid);
    if (!r)
        throw QvError(QvError::SubscriptOutOfRange,
                      QStringLiteral("The node %1 has no priorities for the participant shown.").arg(nid));
    return *r;
}

struct Walk {
    QList<TreeNode> nodes;   // level order, the start node first
    QList<int> leaves;       // positions (from 1) of the nodes without children, same order
    int levels = 1;
};

Walk walkByLevel(const TreeNode &start) {
    Walk w;
    std::deque<std::pair<TreeNode, int>> queue{{start, 1}};
    while (!queue.empty()) {
        auto [node, level] = queue.front();
        queue.pop_front();
        w.nodes << node;
        const QList<TreeNode> children = TreeSupport::childrenOf(node);
        if (children.isEmpty()) {
            w.leaves << int(w.nodes.size());
            continue;
        }
        if (level + 1 > w.levels) w.levels = level + 1;
        for (const TreeNode &c : children) queue.push_back({c, level + 1});
    }
    return w;
}

// u replaced steps times by T x u. Each row sums its contributions in column
// order, as a dense product would, in single precision.
std::vector<float> propagate(const std::vector<Column> &T, std::vector<float> u, int steps) {
    const size_t n = T.size();
    for (int s = 0; s < steps; ++s) {
        std::vector<float> r(n, 0.0f);
        for (size_t k = 1; k < n; ++k) {
            const float x = u[k];
            if (x == 0.0f) continue;
            for (const auto &[row, share] : T[k]) r[size_t(row)] = r[size_t(row)] + share * x;
        }
        u = std::move(r);
    }
    return u;
}

// Keys compare without regard to case; most are upper case already.
QString upper(const QString &key) {
    for (const QChar c : key)
        if (c.unicode() >= 0x80 || (c.unicode() >= u'a' && c.unicode() <= u'z')) return key.toUpper();
    return key;
}

std::vector<float> dense(const Column &c, size_t n) {
    std::vector<float> v(n, 0.0f);
    for (const auto &[row, share] : c) v[size_t(row)] = share;
    return v;
}

void divideBySum(std::vector<float> &row, int from, int to, bool onlyBelowOne = false) {
    float s = 0.0f;
    for (int j = from; j <= to; ++j) s += row[size_t(j)];
    const bool divide = onlyBelowOne ? (s > 0.0f && s < 1.0f) : s > 0.0f;
    if (divide)
        for (int j = from; j <= to; ++j) row[size_t(j)] /= s;
}

} // namespace

QString costText(const QString &data) {
    // A stored cost, read as stored whatever the user's locale.
    const std::optional<double> read = Conv::fcnReadAnyNumber(data);
    if (!read) return QString();
    const double v = *read;
    if (v == std::floor(v)) return QString::number(v, 'f', 0);
    return Conv::Format(v, QStringLiteral("0.##"));
}

BelowNode belowNode(ModelContext &m, const TreeNode &selected, const TreeNode &reference, bool ideal,
                    bool hideIdealAlternative) {
    BelowNode out;
    // The criteria are the node's children as the engine lays them out;
    // the clusters the other views show are theirs.
    const Engine::LaidOutCluster below = Engine::laidOutCluster(m, Nodes::clusterInput(selected));
    const int numCrit = below.size();
    const std::vector<QString> &criteria = below.keys;

    const Walk walk = walkByLevel(reference);
    const int p = int(walk.nodes.size());
    const int q = m.mcAltsActive.Count();
    const int n = p + q;
    QHash<QString, int> index;   // keys without regard to case, as the tree finds them
    for (int k = 1; k <= p; ++k) index.insert(walk.nodes[k - 1].Key().toUpper(), k);
    auto indexOf = [&](const QString &nid) { return index.value(nid.toUpper(), 0); };

    std::vector<const AltGlobal *> alts(size_t(q) + 1, nullptr);
    for (int j = 1; j <= q; ++j) {
        const QString aid = m.mcAltsActive.Item(j);
        alts[size_t(j)] = m.mcAltsGlobal.Find(aid);
        if (!alts[size_t(j)])
            throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("The alternative %1 is not in the model.").arg(aid));
    }

    // 1. The transfer matrix.
    std::vector<Column> T(size_t(n) + 1);
    std::vector<bool> isLeaf(size_t(n) + 1, false);
    for (int k : walk.leaves) isLeaf[size_t(k)] = true;
    for (int k = 1; k <= p; ++k) {
        const TreeNode &node = walk.nodes[k - 1];
        const QList<TreeNode> children = TreeSupport::childrenOf(node);
        if (children.isEmpty()) continue;
        if (!record(m, node.Key()).Assessed) continue;
        Column col;
        for (const TreeNode &c : children) col.push_back({indexOf(c.Key()), float(record(m, c.Key()).Lpriority)});
        std::sort(col.begin(), col.end());
        T[size_t(k)] = std::move(col);
    }
    if (q > 0) {
        // The alternatives' local priorities under the covering objectives, in
        // one pass over the records (a missing record reads 0).
        QHash<QString, int> altAt, leafAt;
        for (int j = 1; j <= q; ++j) altAt.insert(alts[size_t(j)]->AID.toUpper(), j);
        for (int v : walk.leaves) leafAt.insert(walk.nodes[v - 1].Key().toUpper(), v);
        std::vector<std::vector<float>> local(size_t(p) + 1);
        for (const AltPrty &r : m.mcAltsPrty) {
            const int v = leafAt.value(upper(r.WRT), 0);
            if (v == 0) continue;
            const int j = altAt.value(upper(r.AID), 0);
            if (j == 0) continue;
            auto &column = local[size_t(v)];
            if (column.empty()) column.assign(size_t(q) + 1, 0.0f);
            column[size_t(j)] = float(r.Lpriority);
        }
        for (int v : walk.leaves) {
            const TreeNode &leaf = walk.nodes[v - 1];
            if (!record(m, leaf.Key()).Assessed) continue;
            std::vector<float> x = local[size_t(v)];
            if (x.empty()) x.assign(size_t(q) + 1, 0.0f);
            float maximum = 0.0f, sum = 0.0f;
            for (int j = 1; j <= q; ++j)
                if (x[size_t(j)] > maximum) maximum = x[size_t(j)];
            const bool inverted = Nodes::IsCostOrRiskInAncestor(m, leaf);
            if (inverted) {
                maximum = 0.0f;
                for (int j = 1; j <= q; ++j) {
                    if (x[size_t(j)] == 0.0f) continue;
                    x[size_t(j)] = 1.0f / x[size_t(j)];
                    sum += x[size_t(j)];
                    if (x[size_t(j)] > maximum) maximum = x[size_t(j)];
                }
            }
            if (ideal && maximum > 0.0f) {
                for (int j = 1; j <= q; ++j) x[size_t(j)] /= maximum;
            } else if (inverted && sum > 0.0f) {
                for (int j = 1; j <= q; ++j) x[size_t(j)] /= sum;
            }
            Column col;
            for (int j = 1; j <= q; ++j)
                if (x[size_t(j)] != 0.0f) col.push_back({p + j, x[size_t(j)]});
            T[size_t(v)] = std::move(col);
        }
    } else if (ideal) {
        // Covering objectives in the alternatives' place: the best of them under each node gets 1.
        for (int k = 1; k <= p; ++k) {
            float maximum = 0.0f;
            for (const auto &[row, share] : T[size_t(k)])
                if (isLeaf[size_t(row)] && share > maximum) maximum = share;
            if (maximum > 0.0f)
                for (auto &[row, share] : T[size_t(k)])
                    if (isLeaf[size_t(row)]) share /= maximum;
        }
    }
    // Where the weight comes to rest.
    if (q > 0) {
        for (int j = 1; j <= q; ++j) T[size_t(p + j)] = {{p + j, 1.0f}};
    } else {
        for (int v : walk.leaves) T[size_t(v)] = {{v, 1.0f}};
    }

    // 2. Propagation.
    const int steps = walk.levels - 1;
    const size_t size = size_t(n) + 1;
    std::vector<std::vector<float>> P(size_t(numCrit) + 1);
    const int sIndex = indexOf(selected.Key());
    // The reference is told apart by the node itself, not by its caption: a
    // node captioned like the goal is still another node.
    const bool referenceIsSelected = reference.Key().compare(selected.Key(), Qt::CaseInsensitive) == 0;
    if (referenceIsSelected) {
        for (int i = 1; i <= numCrit; ++i) {
            const int c = indexOf(criteria[size_t(i)]);
            P[size_t(i)] = propagate(T, c > 0 ? dense(T[size_t(c)], size) : std::vector<float>(size, 0.0f), steps);
        }
        P[0] = propagate(T, dense(T[1], size), steps);
    } else {
        if (sIndex <= 0)
            throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("The node %1 is not below the goal.").arg(selected.Key()));
        const Column saved = T[size_t(sIndex)];
        for (int i = 1; i <= numCrit; ++i) {
            const int c = indexOf(criteria[size_t(i)]);
            T[size_t(sIndex)] = c > 0 ? Column{{c, 1.0f}} : Column{};
            P[size_t(i)] = propagate(T, dense(T[1], size), steps);
        }
        T[size_t(sIndex)] = saved;
        P[0] = propagate(T, dense(T[1], size), steps);
    }

    // The criteria's names and weights.
    out.NumCrit = numCrit;
    out.Ssens.assign(size_t(numCrit) + 1, QString());
    out.OW.assign(size_t(numCrit) + 1, 0.0f);
    for (int i = 1; i <= numCrit; ++i) {
        const QString &nid = criteria[size_t(i)];
        const TreeNode tn = TreeSupport::treeNode(m, nid);
        const QString caption = tn.isNull() ? QString() : tn.Text();
        out.Ssens[size_t(i)] = q > 0 ? strBas::fcnStripPriorityText(caption) : caption;
        out.OW[size_t(i)] = float(record(m, nid).Lpriority);
    }

    if (q > 0) {
        // 3. Output with alternatives.
        const bool hide = hideIdealAlternative && q > 0 &&
                          m.mcAltsActive.Item(1).compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0;
        const int first = hide ? 2 : 1;
        const int numAlt = q - first + 1;
        out.NumAlt = numAlt;
        out.Priority.assign(size_t(numCrit) + 1, std::vector<float>(size_t(numAlt) + 1, 0.0f));
        out.Costs.assign(size_t(numAlt) + 1, QString());
        out.AltName.assign(size_t(numAlt) + 1, QString());
        out.LnlInfeas.assign(size_t(numAlt) + 1, false);
        for (int j = first; j <= q; ++j) {
            const int at = j - first + 1;
            const AltGlobal &a = *alts[size_t(j)];
            for (int i = 0; i <= numCrit; ++i) out.Priority[size_t(i)][size_t(at)] = P[size_t(i)][size_t(p + j)];
            out.AltName[size_t(at)] = a.AltName;
            out.LnlInfeas[size_t(at)] = a.Infeasible;
            if (const AltData *d = m.mcAltsData.Find(a.AID + QStringLiteral("N0"))) out.Costs[size_t(at)] = costText(d->Data);
        }
        // In ideal mode the rows go as synthesized, undivided: the overall row
        // is then the weighted sum of the criteria's rows, as the coordinator's
        // weight algebra needs, and the coordinator divides what it draws.
        if (!ideal) divideBySum(out.Priority[0], 1, numAlt, hide);
        return out;
    }

    // 4. The covering objectives in the alternatives' place, grouped by caption.
    QHash<QString, int> group;
    std::vector<std::vector<int>> members;
    out.AltName.assign(1, QString());
    for (int v : walk.leaves) {
        const QString name = strBas::fcnStripPriorityText(walk.nodes[v - 1].Text());
        const QString key = name.toUpper();
        auto it = group.constFind(key);
        if (it == group.constEnd()) {
            it = group.insert(key, int(members.size()) + 1);
            members.emplace_back();
            out.AltName.push_back(name);
        }
        members[size_t(*it) - 1].push_back(v);
    }
    out.NumAlt = int(members.size());
    out.Priority.assign(size_t(numCrit) + 1, std::vector<float>(size_t(out.NumAlt) + 1, 0.0f));
    for (int i = 0; i <= numCrit; ++i)
        for (int k = 1; k <= out.NumAlt; ++k) {
            float s = 0.0f;
            for (int v : members[size_t(k) - 1]) s += P[size_t(i)][size_t(v)];
            out.Priority[size_t(i)][size_t(k)] = s;
        }
    out.LnlInfeas.assign(size_t(out.NumAlt) + 1, false);
    return out;
}

} // namespace Sensitivity
