#include "engine/Synthesis.h"

#include "common/strBas.h"

#include <QHash>
#include <algorithm>

namespace Synthesis {

int Hierarchy::add(const QString &nid, const QString &caption, int parent, float lpriority,
                   bool assessed, bool costOrRisk) {
    Node n;
    n.nid = nid;
    n.caption = caption;
    n.parent = parent;
    n.lpriority = lpriority;
    n.assessed = assessed;
    n.costOrRisk = costOrRisk;
    nodes.push_back(std::move(n));
    const int index = int(nodes.size()) - 1;
    if (parent >= 0) nodes[size_t(parent)].children.push_back(index);
    return index;
}

float Alternatives::at(int node, int k) const {
    if (node < 0 || size_t(node) >= local.size()) return 0.0f;
    const auto &v = local[size_t(node)];
    return size_t(k) < v.size() ? v[size_t(k)] : 0.0f;
}

bool isCostOrRiskInAncestor(const Hierarchy &h, int node) {
    const Node &self = h.nodes.at(size_t(node));
    if (self.parent < 0) return self.costOrRisk;
    // The goal's own type does not reach down to its descendants.
    for (int x = node; x >= 0 && h.nodes[size_t(x)].parent >= 0; x = h.nodes[size_t(x)].parent)
        if (h.nodes[size_t(x)].costOrRisk) return true;
    return false;
}

void normalizeV(std::vector<double> &values, float &sum) {
    for (size_t i = 1; i < values.size(); ++i) sum = float(double(sum) + values[i]);
    if (sum != 0.0f)
        for (size_t i = 1; i < values.size(); ++i) values[i] /= sum;
}

namespace {

// Depth-first pre-order from start, children first to last; levels is raised
// to the depth reached (start = 1).
std::vector<int> walkPlex(const Hierarchy &h, int start, int &levels) {
    std::vector<int> order;
    if (start < 0 || size_t(start) >= h.nodes.size()) return order;
    std::vector<std::pair<int, int>> stack{{start, 1}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        order.push_back(node);
        levels = std::max(levels, depth);
        const auto &ch = h.nodes[size_t(node)].children;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back({*it, depth + 1});
    }
    return order;
}

// Fills priorities and names from caption/weight pairs merged by caption
// (priority groups removed), in the order in which each caption first occurs.
void mergeByCaption(const Hierarchy &h, const std::vector<int> &results,
                    const std::vector<float> &weight, Result &r) {
    QStringList names;
    std::vector<float> sums;
    QHash<QString, int> index;
    for (int node : results) {
        const QString name = strBas::fcnStripPriorityText(h.nodes[size_t(node)].caption);
        const auto it = index.constFind(name);
        if (it != index.constEnd()) {
            sums[size_t(*it)] += weight[size_t(node)];
        } else {
            index.insert(name, int(names.size()));
            names.append(name);
            sums.push_back(weight[size_t(node)]);
        }
    }
    r.numAlt = int(names.size());
    r.altNames = QStringList{QString()} + names;
    r.priorities.assign(size_t(r.numAlt) + 1, 0.0);
    for (int k = 1; k <= r.numAlt; ++k) r.priorities[size_t(k)] = sums[size_t(k - 1)];
}

void finish(Result &r) {
    float sum = 0.0f;
    normalizeV(r.priorities, sum);
    r.maxPriority = 0.0f;
    for (int k = 1; k <= r.numAlt; ++k)
        if (float(r.priorities[size_t(k)]) > r.maxPriority) r.maxPriority = float(r.priorities[size_t(k)]);
}

} // namespace

Result synthesizeFrom(const Hierarchy &h, int start, const Alternatives &alts, bool ideal,
                      bool coveringOnly, int levels) {
    Result r;
    r.levels = levels;
    const std::vector<int> plex = walkPlex(h, start, r.levels);
    const int numAlt = coveringOnly ? 0 : alts.count();

    // Share of its parent's weight that each node receives: its local
    // priority, scaled per parent when the results are covering objectives.
    std::vector<float> share(h.nodes.size(), 0.0f);
    for (int node : plex)
        for (int c : h.nodes[size_t(node)].children) share[size_t(c)] = h.nodes[size_t(c)].lpriority;

    if (numAlt == 0) {
        for (int m : plex) {
            const auto &ch = h.nodes[size_t(m)].children;
            const bool parentOfLeaf = std::any_of(ch.begin(), ch.end(), [&](int c) {
                return h.nodes[size_t(c)].children.empty();
            });
            if (!parentOfLeaf) continue;
            if (isCostOrRiskInAncestor(h, m))
                for (int c : ch)
                    if (share[size_t(c)] != 0.0f) share[size_t(c)] = 1.0f / share[size_t(c)];
            if (ideal) {
                float mx = 0.0f;
                for (int c : ch) mx = std::max(mx, share[size_t(c)]);
                if (mx > 0.0f)
                    for (int c : ch) share[size_t(c)] /= mx;
            } else {
                float s1 = 0.0f;
                for (int c : ch) s1 += share[size_t(c)];
                if (s1 > 0.0f)
                    for (int c : ch)
                        if (share[size_t(c)] > 0.0f) share[size_t(c)] /= s1;
            }
        }
    }

    // Weight of every node of the plex: the start node carries all of it,
    // each child its share of its parent's. Leaves keep what reaches them.
    std::vector<float> weight(h.nodes.size(), 0.0f);
    if (!plex.empty()) weight[size_t(plex.front())] = 1.0f;
    for (int node : plex)
        for (int c : h.nodes[size_t(node)].children)
            weight[size_t(c)] = weight[size_t(node)] * share[size_t(c)];

    if (numAlt == 0) {
        std::vector<int> leaves;
        for (int node : plex)
            if (h.nodes[size_t(node)].children.empty()) leaves.push_back(node);
        mergeByCaption(h, leaves, weight, r);
        finish(r);
        return r;
    }

    std::vector<float> total(size_t(numAlt), 0.0f), col(size_t(numAlt), 0.0f);
    for (int leaf : plex) {
        const Node &L = h.nodes[size_t(leaf)];
        if (!L.children.empty() || !L.assessed) continue;  // unassessed: its weight is lost
        float mx = 0.0f;
        for (int k = 0; k < numAlt; ++k) {
            col[size_t(k)] = alts.at(leaf, k);
            if (ideal && col[size_t(k)] > mx) mx = col[size_t(k)];
        }
        const bool inverted = isCostOrRiskInAncestor(h, leaf);
        float s2 = 0.0f;
        if (inverted) {
            mx = 0.0f;
            for (int k = 0; k < numAlt; ++k) {
                if (col[size_t(k)] == 0.0f) continue;  // no preference stays none
                col[size_t(k)] = 1.0f / col[size_t(k)];
                s2 += col[size_t(k)];
                if (col[size_t(k)] > mx) mx = col[size_t(k)];
            }
        }
        float divisor = 1.0f;
        if (ideal && mx > 0.0f) divisor = mx;
        else if (inverted && s2 > 0.0f) divisor = s2;
        const float w = weight[size_t(leaf)];
        for (int k = 0; k < numAlt; ++k) total[size_t(k)] += w * (col[size_t(k)] / divisor);
    }

    r.numAlt = numAlt;
    r.priorities.assign(size_t(numAlt) + 1, 0.0);
    r.altNames = QStringList{QString()} + alts.names;
    r.infeasible.assign(size_t(numAlt) + 1, false);
    for (int k = 1; k <= numAlt; ++k) {
        r.priorities[size_t(k)] = total[size_t(k - 1)];
        if (size_t(k - 1) < alts.infeasible.size()) r.infeasible[size_t(k)] = alts.infeasible[size_t(k - 1)];
    }
    finish(r);
    return r;
}

Result synthesizeThru(const Hierarchy &h, int thruLevel, bool ideal, int levels) {
    Result r;
    r.levels = levels;
    if (h.nodes.empty()) return r;
    const size_t count = h.nodes.size();

    // The walk enters a node's children only when its first child has
    // children of its own; otherwise the node collects weight as a result.
    // Above the level synthesised through, a cluster that mixes covering
    // objectives with objectives that have children is entered whatever its
    // order, and each covering objective that the walk reaches there or at
    // that level is a result of its own: it belongs to the level as much as
    // its siblings do.
    std::vector<int> walked, results;
    std::vector<char> isWalked(count, 0), isResult(count, 0);
    std::vector<int> pathLevel(count, 0);
    std::vector<std::pair<int, int>> stack{{0, 1}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        const Node &t = h.nodes[size_t(node)];
        walked.push_back(node);
        isWalked[size_t(node)] = 1;
        // A caption that holds a backslash counts one level deeper for each.
        pathLevel[size_t(node)] = (t.parent >= 0 ? pathLevel[size_t(t.parent)] : 0) + int(t.caption.count(u'\\')) + 1;
        r.levels = std::max(r.levels, depth);
        if (t.children.empty()) {
            if (t.parent >= 0 && pathLevel[size_t(node)] <= thruLevel) {
                results.push_back(node);
                isResult[size_t(node)] = 1;
            }
            continue;
        }
        const auto isLeaf = [&](int c) { return h.nodes[size_t(c)].children.empty(); };
        const bool collects = pathLevel[size_t(node)] < thruLevel ? std::all_of(t.children.begin(), t.children.end(), isLeaf)
                                                                   : isLeaf(t.children.front());
        if (collects) {
            results.push_back(node);
            isResult[size_t(node)] = 1;
            continue;
        }
        for (auto it = t.children.rbegin(); it != t.children.rend(); ++it) stack.push_back({*it, depth + 1});
    }

    // Nodes above thruLevel pass weight to the children the walk entered;
    // children that were not walked (below a result node) receive none.
    std::vector<float> share(count, 0.0f);
    std::vector<char> passes(count, 0);
    for (int node : walked) {
        const Node &t = h.nodes[size_t(node)];
        if (t.children.empty() || pathLevel[size_t(node)] >= thruLevel) continue;
        passes[size_t(node)] = 1;
        float mx = 0.0f;
        for (int c : t.children)
            if (isWalked[size_t(c)]) {
                share[size_t(c)] = h.nodes[size_t(c)].lpriority;
                mx = std::max(mx, share[size_t(c)]);
            }
        if (ideal && mx > 0.0f)
            for (int c : t.children) share[size_t(c)] /= mx;
    }

    std::vector<float> weight(count, 0.0f);
    weight[0] = 1.0f;
    for (int node : walked) {
        if (!passes[size_t(node)] || isResult[size_t(node)]) continue;
        for (int c : h.nodes[size_t(node)].children)
            if (isWalked[size_t(c)]) weight[size_t(c)] = weight[size_t(node)] * share[size_t(c)];
    }

    mergeByCaption(h, results, weight, r);
    finish(r);
    return r;
}

} // namespace Synthesis
