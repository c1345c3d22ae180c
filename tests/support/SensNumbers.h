// The numbers a sensitivity launch hands its windows, without a window:
// those below the goal of the bundled sample model, and a large made-up set.
#pragma once
#include "QvTest.h"
#include "ModelFixture.h"
#include "hierarchy/LoadTreeControl.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/SensitivityData.h"

namespace QvTest {

// The numbers below the goal of the bundled sample model.
inline Sensitivity::BelowNode sampleNumbers() {
    const QString file = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("dynsample")) + QStringLiteral("/Sample.ahp"));
    QvTest::OpenModel o(file, 0, QvTest::OpenModel::InTree);   // the sensitivity walks the tree's nodes
    if (!o.opened) return {};
    const TreeNode goal = LoadTree::FirstNode(*o.tree);
    return Sensitivity::belowNode(o.m, goal, goal, false, false);
}

// crit criteria of equal weight over alts alternatives, each criterion's priorities summing to 1.
inline Sensitivity::BelowNode largeNumbers(int crit, int alts) {
    Sensitivity::BelowNode d;
    d.NumAlt = alts;
    d.NumCrit = crit;
    d.Priority.assign(size_t(crit) + 1, std::vector<float>(size_t(alts) + 1, 0.0f));
    d.AltName.assign(size_t(alts) + 1, QString());
    d.Costs.assign(size_t(alts) + 1, QString());
    d.LnlInfeas.assign(size_t(alts) + 1, false);
    d.Ssens.assign(size_t(crit) + 1, QString());
    d.OW.assign(size_t(crit) + 1, 1.0f / float(crit));
    for (int i = 1; i <= crit; ++i) {
        d.Ssens[size_t(i)] = QStringLiteral("Objective %1").arg(i);
        float sum = 0;
        for (int j = 1; j <= alts; ++j) sum += (d.Priority[size_t(i)][size_t(j)] = float(1 + (i * 7 + j * 13) % 97));
        for (int j = 1; j <= alts; ++j) d.Priority[size_t(i)][size_t(j)] /= sum;
    }
    for (int j = 1; j <= alts; ++j) {
        d.AltName[size_t(j)] = QStringLiteral("Alternative %1").arg(j);
        d.LnlInfeas[size_t(j)] = j % 11 == 0;
        for (int i = 1; i <= crit; ++i) d.Priority[0][size_t(j)] += d.OW[size_t(i)] * d.Priority[size_t(i)][size_t(j)];
    }
    return d;
}

} // namespace QvTest
