// The solver session: elements reaching the library in batches of 100, the
// meanings of the bound names, the status texts, snapping, and the faults a
// session must report instead of a solution.
#include "QvTest.h"
#include "AllocationRecorder.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "platform/solver/XaLibrary.h"

#include <cmath>
#include <limits>

namespace tests_solversession {

namespace {
using Hooks = QvTest::SolverHooks<true>;

// A fresh session with a new model.
void begin(QVresourceAllocation &e) { QVERIFY(!e.Initialize()); }
} // namespace

class tst_solversession : public QObject {
    Q_OBJECT
private slots:
    void batchesOfHundred_data() {
        QTest::addColumn<int>("elements");
        QTest::addColumn<QList<int>>("batches");
        QTest::newRow("250") << 250 << QList<int>{100, 100, 50};
        QTest::newRow("exactly 100") << 100 << QList<int>{100, 0};
        QTest::newRow("none") << 0 << QList<int>{0};
    }
    void batchesOfHundred() {
        QFETCH(int, elements);
        QFETCH(QList<int>, batches);
        Hooks h;
        QVresourceAllocation e;
        begin(e);
        for (int i = 0; i < elements; ++i) QVERIFY(!e.AddPoint(QStringLiteral("R%1").arg(i), QStringLiteral("X"), i));
        QVERIFY(!e.SolveModel());
        QCOMPARE(Xa::handOverBatches(e.controlBlock()), batches);
        const QStringList stream = Xa::handedOver(e.controlBlock());
        QCOMPARE(stream.size(), elements);
        if (elements) {
            QCOMPARE(stream.first(), QStringLiteral("R0|X|0"));
            QCOMPARE(stream.last(), QStringLiteral("R%1|X|%1").arg(elements - 1));
        }
        QCOMPARE(e.ReturnMessage, QStringLiteral("Successful"));
        QCOMPARE(e.statusWord(), 6);
    }

    // Bound names, case-insensitive names and replaced pairs, solved by CBC.
    void elementMeanings() {
        Hooks h;
        QVresourceAllocation e;
        begin(e);
        // maximise 3x + 2y; x + y <= 4; x <= 3 (column bound); y integer 0/1; row r2: x - y fixed 2.
        e.AddPoint("OBJ", "x", 1);
        e.AddPoint("obj", "X", 3);          // replaces, whatever the case
        e.AddPoint("OBJ", "y", 2);
        e.AddPoint("R1", "x", 1);
        e.AddPoint("R1", "y", 1);
        e.AddPoint("R1", "MAX", 4);
        e.AddPoint("MAX", "x", 3);
        e.AddPoint("STATUS", "y", 4);
        e.AddPoint("R2", "x", 1);
        e.AddPoint("R2", "y", -1);
        e.AddPoint("R2", "FIX", 2);
        QVERIFY(!e.SolveModel());
        QCOMPARE(e.ModelStatus, QStringLiteral("Successful"));
        QVERIFY(e.SolutionFeasible());
        QCOMPARE(e.SolutionValue("x"), 3.0);
        QCOMPARE(e.SolutionValue("Y"), 1.0);
        QCOMPARE(e.SolutionValue("Obj"), 11.0);
        QCOMPARE(e.SolutionValue("r1"), 4.0);
        QCOMPARE(e.SolutionValue("nothing"), 0.0);
        // The loaded model changed and solved again: y goes.
        e.XAdeleteVariable("y");
        QVERIFY(!e.XAsolve());
        QCOMPARE(e.ModelStatus, QStringLiteral("Successful"));
        QCOMPARE(e.SolutionValue("x"), 2.0);
        QCOMPARE(e.SolutionValue("Obj"), 6.0);
    }

    void statusTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("failed");
        QTest::newRow("infeasible") << 0 << "INFEASIBLE" << false;
        QTest::newRow("unbounded") << 1 << "Report Model Status Termination Condition of  2 TO qvi" << false;
        QTest::newRow("time limit") << 2 << "Report Solver Status Termination Condition of  3 TO qvi" << false;
        QTest::newRow("abandoned") << 3 << "Report Solver Status Termination Condition of  4 TO qvi" << false;
        QTest::newRow("bounds cross") << 4 << "Optimization Failed: lower bound > upper bound" << true;
    }
    void statusTexts() {
        QFETCH(int, kind);
        QFETCH(QString, status);
        QFETCH(bool, failed);
        Hooks h;
        QVresourceAllocation e;
        begin(e);
        e.AddPoint("OBJ", "x", 1);
        if (kind == 0) {
            e.AddPoint("R", "x", 1);
            e.AddPoint("R", "MIN", 2);
            e.AddPoint("MAX", "x", 1);
        } else if (kind == 4) {
            e.AddPoint("R", "x", 1);
            e.AddPoint("R", "MIN", 2);
            e.AddPoint("R", "MAX", 1);
        } else if (kind >= 2) {
            e.AddPoint("MAX", "x", 1);
            (kind == 2 ? Xa::testHooks().timeLimitStop : Xa::testHooks().abandonSolve) = true;
        }
        QCOMPARE(e.SolveModel(), failed);
        QCOMPARE(e.ModelStatus, status);
        QVERIFY(!e.SolutionFeasible());
        if (failed) QCOMPARE(e.ReturnMessage, QStringLiteral("8) XASOLV FAILED, RC = 304"));
    }

    // A value CBC cannot use (not finite, or past its own infinity, where it
    // reads a bound as none or stops the program) is refused before CBC runs,
    // wherever it stands; large values short of that are solved.
    void unusableValuesRefused_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("col");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("refused");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("coefficient 1e308") << "R" << "x" << 1e308 << true;
        QTest::newRow("coefficient NaN") << "R" << "x" << std::nan("") << true;
        QTest::newRow("objective -inf") << "OBJ" << "x" << -inf << true;
        QTest::newRow("row bound -1e308") << "R" << "MAX" << -1e308 << true;
        QTest::newRow("row bound past 1e30") << "R" << "MIN" << -1.5e30 << true;
        QTest::newRow("column bound inf") << "MAX" << "x" << inf << true;
        QTest::newRow("coefficient 1e20") << "R" << "x" << 1e20 << false;
        QTest::newRow("row bound 1e30") << "R" << "MAX" << 1e30 << false;
    }
    void unusableValuesRefused() {
        QFETCH(QString, row);
        QFETCH(QString, col);
        QFETCH(double, value);
        QFETCH(bool, refused);
        Hooks h;
        QVresourceAllocation e;
        begin(e);
        e.AddPoint("OBJ", "x", 1);
        e.AddPoint("R", "x", 1);
        e.AddPoint("R", "MAX", 10);
        e.AddPoint("MAX", "x", 1);
        e.AddPoint(row, col, value);
        QCOMPARE(e.SolveModel(), refused);
        QVERIFY(!e.SolutionFeasible() || !refused);
        if (refused) {
            QCOMPARE(e.ModelStatus, QStringLiteral("Optimization Failed: a number the solver cannot use"));
            QCOMPARE(e.ReturnMessage, QStringLiteral("8) XASOLV FAILED, RC = 305"));
        } else {
            QCOMPARE(e.ModelStatus, QStringLiteral("Successful"));
        }
        // The next model of the session starts clean.
        QVERIFY(!e.Initialize());
        e.AddPoint("OBJ", "x", 1);
        e.AddPoint("MAX", "x", 1);
        QVERIFY(!e.SolveModel());
        QCOMPARE(e.ModelStatus, QStringLiteral("Successful"));
    }

    // A batch that cannot be handed over is dropped, and the model is marked
    // failed: its solve gives no solution of the elements that did arrive.
    void failedHandOver() {
        Hooks h;
        QVresourceAllocation e;
        begin(e);
        e.ModelStatus = QStringLiteral("Successful");   // the previous solve's
        Xa::testHooks().failHandOverCall = 1;
        bool anyFailed = false;
        for (int i = 0; i < 150; ++i) anyFailed = e.AddPoint("OBJ", QStringLiteral("c%1").arg(i), 1) || anyFailed;
        QVERIFY(anyFailed);
        QCOMPARE(e.pendingCount(), qsizetype(50));
        QVERIFY(e.ReturnMessage.startsWith(QStringLiteral("XARCCM FAILED, RC = ")));
        QVERIFY(e.SolveModel());
        QCOMPARE(e.ModelStatus, QStringLiteral("Optimization Failed"));
        QVERIFY(!e.SolutionFeasible());
        // The last batch failing too.
        begin(e);
        e.ModelStatus = QStringLiteral("Successful");
        Xa::testHooks().failHandOverCall = 1;
        e.AddPoint("OBJ", "x", 1);
        QVERIFY(e.SolveModel());
        QVERIFY(e.ReturnMessage.startsWith(QStringLiteral("7) XARCCM FAILED, RC = ")));
        QCOMPARE(e.ModelStatus, QStringLiteral("Optimization Failed"));
    }

    void recordedNames() {
        Hooks h;
        QVresourceAllocation e;
        begin(e);
        e.AddPoint("R1", "x", 1);
        e.AddPoint("R1", "y", 1);
        e.AddPoint("R2", "_Dmust_A1", 1);
        e.AddPoint("OBJ", "_Dmust_A1", -1000);
        e.AddPoint("R3", "_dlower", 1);   // no dummy: the prefix is exact
        const QStringList rows = e.BxConstraintNames();
        QCOMPARE(rows, (QStringList{"R1", "R2", "OBJ", "R3"}));
        QCOMPARE(e.BxDummyVariableNames(), QStringList{"_Dmust_A1"});
        QCOMPARE(e.BxDummyVariableConstraints().size(), 2);
        QCOMPARE(e.BxDummyVariableConstraints().at(1).E1.toString(), QStringLiteral("OBJ"));
        QCOMPARE(e.BxDummyVariableConstraints().at(1).E3.toDouble(), -1000.0);
    }

    // Integer columns come back whole, others at their bound when within
    // 1e-9 of it; activities and the objective follow the snapped values.
    void snappedSolution() {
        Hooks h;
        QVresourceAllocation e;
        begin(e);
        e.AddPoint("OBJ", "a", 0.6);
        e.AddPoint("OBJ", "b", 0.4);
        e.AddPoint("STATUS", "a", 4);
        e.AddPoint("MAX", "b", 1);
        e.AddPoint("COSTS", "a", 100);
        e.AddPoint("COSTS", "b", 50);
        e.AddPoint("COSTS", "MAX", 120);
        QVERIFY(!e.SolveModel());
        QCOMPARE(e.SolutionValue("a"), 1.0);
        QCOMPARE(e.SolutionValue("b"), 0.4);
        QCOMPARE(e.SolutionValue("Costs"), 120.0);
        QCOMPARE(e.SolutionValue("Obj"), 0.6 + 0.4 * 0.4);
        QVERIFY(e.VarStatus("a").isEmpty());
        QCOMPARE(e.VarStatus("b"), QStringLiteral("b: is 4096\r\n"));
    }
};

QV_TEST_MAIN(tst_solversession)
} // namespace tests_solversession
#include "tst_solversession.moc"
