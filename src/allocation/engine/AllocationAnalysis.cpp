// The relevance analysis: which conditions of the solved model shape its
// answer. Each condition gets a column that loosens it at no cost; when the
// benefit then rises, the condition is relevant.
#include "allocation/engine/QVresourceAllocation.h"

#include "platform/prompt.h"

using namespace Allocation;

// Tests one condition: puts the column cName into row rName, solves, and files the condition as
// relevant or not by comparing the new objective with currentObjValue. Returns false when the
// solve fails; then neither list is touched.
bool QVresourceAllocation::BindingConstraintCheck(const QString &rName, const QString &cName, double dummyCoeff, double currentObjValue,
                                                  QList<ObjOfElements> &cBinding, QList<ObjOfElements> &cNotBinding) {
    XAaddBindingDummyVariable(rName, cName, dummyCoeff);
    XAsolve();
    const bool solved = ModelStatus == QLatin1String("Successful");
    if (solved) {
        ObjOfElements e;
        e.E1 = cName;
        e.E2 = rName;
        e.E3 = 0;
        // The margin keeps solver rounding from counting as a rise. E3 takes how far the condition
        // was loosened, and is read here because the column is deleted below.
        if (SolutionValue(QStringLiteral("OBJ")) - currentObjValue > 1e-9) {
            e.E3 = SolutionValue(cName);
            cBinding << e;
        } else {
            cNotBinding << e;
        }
    }
    // Deleted after a failed solve too, so that the next test starts from the same model.
    XAdeleteVariable(cName);
    return solved;
}

// Collects the conditions as tests first, then solves once per test. The objective is read before
// the first test, since each test replaces the solution it comes from.
void QVresourceAllocation::BindingConstraints(QList<ObjOfElements> &cBinding, QList<ObjOfElements> &cNotBinding) {
    if (!mcModelArrays || !Available) return;
    const ModelArrays &m = *mcModelArrays;
    const double current = SolutionValue(QStringLiteral("OBJ"));
    const int n = ub(m.altAIDs);
    // Only the rows of the model that was solved are tested: a family the
    // model left out, or an edit made since, has no row to loosen.
    struct Test {
        QString row, column;
        // The sign gives the direction: -1 makes room above an upper limit, 1 helps to reach a
        // lower one. With a budget of 100, costs - d <= 100 lets 120 be spent at d = 20.
        double coeff;
        bool bothSides;   // tested again the other way when the first is not relevant
    };
    QList<Test> tests;
    auto add = [&](const QString &row, const QString &column, double coeff, bool both = false) {
        if (mConstraintNameSet.contains(row)) tests << Test{row, column, coeff, both};
    };
    auto aid = [&](int i) { return size_t(i) < m.altAIDs.size() ? m.altAIDs[size_t(i)] : QString(); };
    add(QStringLiteral("COSTS"), QStringLiteral("Total Budget "), -1);
    if (ub(m.altMins) > 0)
        for (int i = 1; i <= n; ++i)
            if (size_t(i) < m.altMins.size() && !m.altMins[size_t(i)].isEmpty())
                add(aid(i) + QStringLiteral("MIN"), QStringLiteral("Must for alternative ") + aid(i), 1);
    if (ub(m.altMaxs) > 0)
        for (int i = 1; i <= n; ++i)
            if (size_t(i) < m.altMaxs.size() && !m.altMaxs[size_t(i)].isEmpty())
                add(aid(i) + QStringLiteral("MAX"), QStringLiteral("Must-not for alternative ") + aid(i), -1);
    // Cells n + 1 and n + 2 hold a constraint's minimum and maximum, so with 5 alternatives they
    // are cells 6 and 7. A constraint with both is tested twice in the same row, once each way.
    for (int c = 1; c <= m.constraints.ub1(); ++c) {
        const QString row = QStringLiteral("C_") + m.constraints(c, 0);
        if (!m.constraints.at(c, n + 1).isEmpty())
            add(row, QStringLiteral("Custom Constraint # %1 Minimum").arg(c), 1);
        if (!m.constraints.at(c, n + 2).isEmpty())
            add(row, QStringLiteral("Custom Constraint # %1 Maximum").arg(c), -1);
    }
    if (m.hasDependencies)
        m.dependencies.forEachCell([&, u = m.dependencies.ub1()](int i, int j, const QString &code) {
                if (i < 1 || j < 1 || i > u || j > u) return;
                // The row name joins both AIDs around the code: A1 depending on A2 is row A1DA2.
                const QString row = aid(i) + code + aid(j);
                if (code == QLatin1String("D"))
                    add(row, QStringLiteral("Dependency: ") + aid(i) + QStringLiteral("Depends on ") + aid(j), 1);
                else if (code == QLatin1String("M"))
                    add(row, QStringLiteral("Dependency: ") + aid(i) + QStringLiteral(" Mutually Dependent with ") + aid(j), 1, true);
                else if (code == QLatin1String("X"))
                    add(row, QStringLiteral("Dependency: ") + aid(i) + QStringLiteral(" Mutually Exclusive with ") + aid(j), -1);
        });
    if (m.hasGroups) {
        const QStringList names = ModelGroupNames();
        for (int g = 1; g <= ub(m.groupIDs); ++g) {
            const QString &gid = m.groupIDs[size_t(g)];
            if (gid.isEmpty()) continue;
            const QString name = QStringLiteral("Group: ") + (g <= names.size() ? names[g - 1] : QString());
            const qint16 type = size_t(g) < m.groupTypes.size() ? m.groupTypes[size_t(g)] : 0;
            // Type 1 allows at most one member, 2 asks for exactly one and 3 for at least one. An
            // exact count can hold the benefit back from either side, so only type 2 is tested
            // both ways.
            if (type == 1) add(gid, name + QStringLiteral(" LE1"), -1);
            else if (type == 2) add(gid, name + QStringLiteral(" EQ1"), 1, true);
            else if (type == 3) add(gid, name + QStringLiteral(" GE1"), 1);
        }
    }
    if (m.hasPools) {
        const int P = m.altPoolNames.ub2();
        for (int a = 1; a <= n; ++a)
            for (int p = 1; p <= P; ++p)
                if (!m.altPoolLimits.at(a, p).isEmpty())
                    add(QStringLiteral("C_") + m.altPoolNames.at(a, p),
                        QStringLiteral("Funding Pool for Alternative Limit: Pool ") + m.poolNames[size_t(p)] + QStringLiteral(" for Alternative") + aid(a), -1);
        for (int p = 1; p <= P; ++p)
            add(QStringLiteral("C_Sumi") + m.poolNames[size_t(p)], QStringLiteral("Funding Pool Limit: ") + m.poolNames[size_t(p)], -1);
    }

    for (const Test &t : tests) {
        bool solved = BindingConstraintCheck(t.row, t.column, t.coeff, current, cBinding, cNotBinding);
        // The last entry carries this column's name only if the first direction was filed as not
        // relevant. It is removed before the opposite sign is tried, so a condition never stands
        // in both lists or twice in one.
        if (solved && t.bothSides && !cNotBinding.isEmpty() && cNotBinding.last().E1.toString() == t.column) {
            cNotBinding.removeLast();
            solved = BindingConstraintCheck(t.row, t.column, -t.coeff, current, cBinding, cNotBinding);
        }
        if (!solved) {
            // A test without an answer says nothing about its condition.
            message(QStringLiteral("The relevance analysis stopped: ") + ModelStatus);
            break;
        }
    }
    // The solution at hand belongs to the last test and its extra column. Solving again brings
    // back the answer of the model itself.
    SolveModel();
}
