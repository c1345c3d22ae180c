// The steps that build a model in memory for a test, on whichever model the
// fixture holds (a window's or one alone): nodes given as parent/key/name
// with an optional local priority and assessed flag, alternatives by AID,
// their priorities, formulas, intensities and judgments, and the nodes read
// back from the tree that shows the model's hierarchy (TreeViews::mtv).
#pragma once
#include "ModelFixture.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeViews.h"
#include "model/HierarchyTree.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "platform/tree/TreeControl.h"

#include <QStringList>
#include <functional>

namespace QvTest {
// The tree as its handles show it, built apart from the model's walk.
inline HierarchyTree shownTree(TreeControl &tree) {
    HierarchyTree out;
    HierarchyTree::Builder build(out, tree.NodeCount());
    std::function<void(const TreeNode &, int)> add = [&](const TreeNode &n, int parent) {
        const int self = out.count();
        build.add(n.Key(), n.Text(), n.Tag().toString(), parent);
        for (TreeNode c = n.Child(); !c.isNull(); c = c.Next()) add(c, self);
    };
    if (tree.NodeCount() > 0)
        for (TreeNode r = LoadTree::FirstNode(tree); !r.isNull(); r = r.Next()) add(r, -1);
    build.finish();
    return out;
}

// The keys of a tree node's children, in order.
inline QStringList childKeys(TreeControl *tree, const QString &key) {
    QStringList out;
    for (const TreeNode &c : tree->Nodes(key).ChildNodes()) out << c.Key();
    return out;
}

// A judgment record: n1 over n2 under wrt, j times as strong; of no
// participant yet, without a note.
inline Judgment judgmentRecord(const QString &wrt, const QString &n1, const QString &n2, double j) {
    return Judgment{.WRT = wrt, .N1 = n1, .N2 = n2, .PID = {}, .Note = {}, .j = j};
}

struct ModelSteps {
    explicit ModelSteps(ModelContext &m) : model(m) {}
    ModelSteps(const ModelSteps &) = delete;
    ModelSteps &operator=(const ModelSteps &) = delete;

    ModelContext &model;
    // A node with its records; no record at all when lp is negative.
    NodeInfo *node(const QString &parent, const QString &key, const QString &name, double lp = 0, bool assessed = false) {
        NodeInfo *r = QvTest::addNode(model, parent, key, name, lp, lp >= 0);
        if (r) r->Assessed = assessed;
        return r;
    }
    // A hierarchy written as an outline, one node a line: its key, then its
    // local priority, then its name (the rest of the line); a line indented
    // deeper than the one above is that node's child, and the nodes are added
    // in the order of the lines. A node given a priority is assessed; one
    // without gets priority 0 and is not. Blank lines are passed over.
    //     N1 1 Goal
    //       N2 0.6 Cost
    //         N4 1 Price
    //       N3 0.4 Site
    void outline(const char *text) {
        QList<std::pair<qsizetype, QString>> above;   // indentation and key of each open line
        for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
            QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty()) continue;
            const qsizetype indent = line.indexOf(words.first());
            while (!above.isEmpty() && above.last().first >= indent) above.removeLast();
            const QString parent = above.isEmpty() ? QString() : above.last().second;
            const QString key = words.takeFirst();
            bool assessed = false;
            const double lp = words.isEmpty() ? 0 : words.first().toDouble(&assessed);
            if (assessed) words.removeFirst();
            node(parent, key, words.join(QLatin1Char(' ')), assessed ? lp : 0, assessed);
            above.append({indent, key});
        }
    }
    // The facilitator at work on the hierarchy of the outline, the next new
    // node to be numbered nextNodeID.
    void facilitatorOutline(const char *text, int nextNodeID) {
        model.mFacilitator = true;
        outline(text);
        model.mNextNodeID = nextNodeID;
    }
    void alt(const QString &aid, const QString &name, bool infeasible = false) { QvTest::addAlternative(model, aid, name, infeasible); }
    void prty(const QString &aid, const QString &wrt, double lp) {
        AltPrty p;
        p.AID = aid;
        p.WRT = wrt;
        p.Lpriority = lp;
        model.store().mcAltsPrty.Add(p, aid + wrt);
    }
    // Alternatives' local priorities as a table: the first line names the
    // alternatives (their AIDs), each line after it gives a node's key and
    // then each alternative's priority under it, in the columns' order; "-"
    // leaves that alternative without one. Added row by row.
    //          A1    A2
    //     N4   0.75  0.25
    //     N3   0.2   -
    void priorities(const char *table) {
        QStringList aids;
        for (const QString &line : QString::fromUtf8(table).split(QLatin1Char('\n'))) {
            QStringList cells = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (cells.isEmpty()) continue;
            if (aids.isEmpty()) {
                aids = cells;
                continue;
            }
            const QString wrt = cells.takeFirst();
            Q_ASSERT(cells.size() == aids.size());   // a cell for every alternative
            for (int i = 0; i < cells.size() && i < aids.size(); ++i)
                if (cells[i] != QLatin1String("-")) prty(aids[i], wrt, cells[i].toDouble());
        }
    }
    void formula(const QString &wrt, const QString &ftype, const QString &ge = QString(), const QString &le = QString()) {
        QvTest::addFormula(model, wrt, ftype, ge, le);
    }
    void intensity(const QString &wrt, const QString &iid, const QString &name, double lp, double ge = 0) {
        QvTest::addIntensity(model, wrt, iid, name, lp, ge);
    }
    void judgment(const QString &wrt, const QString &n1, const QString &n2, double j) { QvTest::addJudgment(model, wrt, n1, n2, j); }
    TreeNode tn(const QString &key) { return TreeViews::mtv(model)->Nodes(key); }
    void select(const QString &key) { TreeViews::mtv(model)->setSelectedItem(tn(key)); }
    QString text(const QString &key) { return tn(key).Text(); }
    int image(const QString &key) { return tn(key).Image().toInt(); }
    QStringList keys(const KeyedCollection<TreeNode> &c) {
        QStringList k;
        for (const TreeNode &n : c) k << n.Key();
        return k;
    }

    // Goal N1 over A (N2: A1 N4, A2 N5) and B (N3: B1 N6), all judged;
    // alternatives X (A1) and Y (A2) unless told not to.
    void branchesAB(bool alternatives = true) {
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "A", 0.5, true);
        node("N2", "N4", "A1", 0.5, true);
        node("N2", "N5", "A2", 0.5, true);
        node("N1", "N3", "B", 0.5, true);
        node("N3", "N6", "B1", 1, true);
        if (alternatives) {
            alt("A1", "X");
            alt("A2", "Y");
        }
    }

    // Goal N1 with A (N2: A1 N4) and B (N3: B1 N5), all judged.
    void twoBranches() {
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "A", 0.6, true);
        node("N1", "N3", "B", 0.4, true);
        node("N2", "N4", "A1", 1, true);
        node("N3", "N5", "B1", 1, true);
    }

    // Goal N1 over Quality N2 (ratings) and Size N3 (step), alternatives A1
    // ("Alt 1") and A2 ("Alt 2"); no priorities.
    void qualityAndSize() {
        node(QString(), "N1", "Goal");
        node("N1", "N2", "Quality");
        node("N1", "N3", "Size");
        alt("A1", "Alt 1");
        alt("A2", "Alt 2");
        formula("N2", "4");
        formula("N3", "5");
    }

    // Goal N1 over A (N2, 0.6) and B (N3, 0.4), all judged; alternatives X
    // ("Site X") and Y ("Site Y"), each 0.5 under both: the smallest model
    // the sensitivity windows plot.
    void twoSitesOverAB() {
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "A", 0.6, true);
        node("N1", "N3", "B", 0.4, true);
        for (const char *aid : {"X", "Y"}) {
            alt(aid, QStringLiteral("Site %1").arg(QLatin1String(aid)));
            for (const char *wrt : {"N2", "N3"}) prty(aid, wrt, 0.5);
        }
    }
};
} // namespace QvTest
