// The clusters the tests of the plain hierarchy change, on a model file,
// built by the model steps on whichever fixture F holds (a window's or a
// model alone), and the check that the plain hierarchy follows the tree
// that shows the model.
#pragma once
#include "ModelFixture.h"
#include "ModelSteps.h"
#include "hierarchy/TreeViews.h"
#include "model/HierarchyTree.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"

#include <QTest>

namespace hierarchyclusters {

// The model's plain hierarchy has the nodes of the tree that shows it.
inline void verifyFollows(ModelContext &m, const char *when) {
    const QString diff = m.hierarchy().firstDifference(QvTest::shownTree(*TreeViews::mtv(m)));
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(when), diff)));
    QCOMPARE(m.hierarchy().count(), TreeViews::mtv(m)->NodeCount());
}

// Goal N1 over P1 (N2: Car N5, Bus N4) and P2 (N3: car N6, Train N7, Group
// N9 with Tram N10), on a model file, the facilitator at work.
template <class F> struct ClustersOn {
    QvTest::ModelFile file;
    F f;
    ClustersOn() {
        f.facilitatorOutline(R"(
            N1 1 Goal
              N2 0.5 P1
                N5 0.75 Car
                N4 0.25 Bus
              N3 0.5 P2
                N6 0.6 car
                N7 0.3 Train
                N9 0.1 Group
                  N10 1 Tram)", 20);
        QvTest::addJudgment(f.model, "N2", "N4", "N5", 3);
        f.model.mNextAltID = 1;
        f.model.mNextPersonID = 2;
        f.model.mAdoCn = file.connection();
    }
    ~ClustersOn() { f.model.mAdoCn.reset(); }
    ClustersOn(const ClustersOn &) = delete;
    ClustersOn &operator=(const ClustersOn &) = delete;
};

} // namespace hierarchyclusters
