// Model files for the group tests that work on the participants' rows
// without a window: the participants most of them use, and a goal over three
// children with a tree of its own.
#pragma once
#include "ModelFixture.h"
#include "hierarchy/TreeViews.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

#include <memory>

namespace QvTest {
// The combined participant 1 and the participants Ann (2), Bo (3) and Cy (4),
// all participating unless Cy is told not to.
inline void addAnnBoCy(ModelFile &f, bool cyParticipating = true) {
    f.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, ?, ?)"),
               {{1, "Combined", -1, -1}, {2, "Ann", 0, -1}, {3, "Bo", 0, -1}, {4, "Cy", 0, cyParticipating ? -1 : 0}});
}

// The goal N1 over children named by their keys (in the tree order given,
// each 0.3), alternatives A1.. with the names given, and the participants of
// addAnnBoCy.
struct GroupModel {
    ModelFile f;
    std::unique_ptr<TreeControl> tree = std::make_unique<TreeControl>();
    ModelContext m;
    TreeNode goal;

    GroupModel(const QStringList &children, const QStringList &alternatives) {
        TreeViews::mtv(m) = tree.get();
        TreeViews::install(m);
        m.mAdoCn = f.connection();
        m.mDbSource = 1;
        addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        for (const QString &k : children) addNode(m, QStringLiteral("N1"), k, k, 0.3);
        for (int i = 0; i < alternatives.size(); ++i) addAlternative(m, QStringLiteral("A%1").arg(i + 1), alternatives[i]);
        goal = TreeSupport::treeNode(m, QStringLiteral("N1"));
        addAnnBoCy(f);
    }
    void judge(int pid, const char *wrt, const char *n1, const char *n2, double j) {
        f.exec(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)"), {pid, wrt, n1, n2, j});
    }
};
} // namespace QvTest
