// The numerical routines of the priority engine, checked against the worked
// cases and against Eigen as an oracle.
#include "QvTest.h"
#include "engine/Functions.h"
#include "engine/GeneralEigen.h"
#include "platform/QvError.h"
#include "ProgressClock.h"

#include <random>

namespace tests_functions {

using namespace Functions;

// Eigen's general solve of the matrix A (1-based), transposed with left:
// the principal eigenvalue and its eigenvector divided by its sum.
double eigenOracle(int n, const SingleMatrix &A, std::vector<double> &v, bool left = false) {
    std::vector<double> a(size_t(n) * size_t(n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) a[size_t((i - 1) * n + (j - 1))] = left ? A[j][i] : A[i][j];
    double lambda = 0;
    principalEigenpair(n, a, lambda, v);
    double sum = 0;
    for (double x : v) sum += x;
    for (double &x : v) x /= sum;
    return lambda;
}

namespace {

// A judgment matrix from the upper-triangle entries given row by row:
// {M(1,2), M(1,3), ..., M(2,3), ...}.
SingleMatrix upper(int n, const QList<float> &entries) {
    SingleMatrix M = NewMatrix(n);
    int k = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) M[i][j] = entries.value(k++, 0.0f);
    return M;
}

bool closeRel(double a, double b, double rel = 1e-6) {
    return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b)) + 1e-12;
}

// The oracle: the principal right eigenvector of the completed matrix H by
// Eigen in double precision, normalised to sum 1, and its eigenvalue.
void oracle(int n, const SingleMatrix &M, std::vector<double> &w, double &lambda) {
    SingleMatrix H = NewMatrix(n);
    int missing = 0;
    subBuildReciprocalMatrix(n, M, H, missing);
    std::vector<double> v;
    lambda = eigenOracle(n, H, v);
    w.assign(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) w[i] = v[size_t(i - 1)];
}

// A random reciprocal judgment matrix on the 1..9 scale, some pairs missing
// but still spanning (a chain 1-2-...-n is always kept).
SingleMatrix randomJudgments(int n, std::mt19937 &gen, double missingShare) {
    std::uniform_int_distribution<int> scale(1, 9);
    std::bernoulli_distribution invert(0.5), drop(missingShare);
    SingleMatrix M = NewMatrix(n);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            if (j != i + 1 && drop(gen)) continue;
            const float v = float(scale(gen));
            M[i][j] = invert(gen) ? 1.0f / v : v;
        }
    return M;
}

} // namespace

class tst_Functions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void priorities_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<float>>("judgments");
        QTest::addColumn<QList<float>>("expected");
        QTest::addColumn<float>("lambda");
        QTest::addColumn<int>("missing");
        QTest::newRow("one element") << 1 << QList<float>{} << QList<float>{1} << 1.0f << 0;
        QTest::newRow("two, a = 3") << 2 << QList<float>{3} << QList<float>{0.75f, 0.25f} << 2.0f << 0;
        QTest::newRow("three judged 3, 5, 2")
            << 3 << QList<float>{3, 5, 2} << QList<float>{0.648329f, 0.229651f, 0.122020f} << 3.003695f << 0;
        QTest::newRow("consistent 2, 4, 2")
            << 3 << QList<float>{2, 4, 2} << QList<float>{0.5714286f, 0.2857143f, 0.1428571f} << 3.0f << 0;
        QTest::newRow("chain 2, -, 3 (n - 1 judgments)")
            << 3 << QList<float>{2, 0, 3} << QList<float>{0.6f, 0.3f, 0.1f} << 3.0f << 1;
        QTest::newRow("element 1 judged with nobody")
            << 4 << QList<float>{0, 0, 0, 2, 3, 4} << QList<float>{1, 0, 0, 0} << 4.0f << 3;
    }
    void priorities() {
        QFETCH(int, n);
        QFETCH(QList<float>, judgments);
        QFETCH(QList<float>, expected);
        QFETCH(float, lambda);
        QFETCH(int, missing);
        const SingleMatrix M = upper(n, judgments);
        SingleVector w = NewVector(n);
        float lm = -1;
        int miss = -1;
        subCalcPrioritiesAndLambda(n, M, w, lm, miss);
        QCOMPARE(miss, missing);
        QVERIFY2(closeRel(lm, lambda), qPrintable(QString::number(lm, 'g', 9)));
        for (int i = 1; i <= n; ++i)
            QVERIFY2(std::fabs(w[i] - expected[i - 1]) <= 1e-6, qPrintable(QString("w(%1) = %2").arg(i).arg(w[i], 0, 'g', 9)));
    }

    void harkerCompletion() {
        // M(1,2) = 2, M(2,3) = 3, M(1,3) missing: diagonal (2, 1, 2).
        SingleMatrix M = upper(3, {2, 0, 3});
        M[2][1] = 42;   // below the diagonal: ignored
        SingleMatrix H;
        int missing = 0;
        subBuildReciprocalMatrix(3, M, H, missing);
        QCOMPARE(missing, 1);
        QCOMPARE(H[1][1], 2.0f);
        QCOMPARE(H[2][2], 1.0f);
        QCOMPARE(H[3][3], 2.0f);
        QCOMPARE(H[2][1], 0.5f);
        QCOMPARE(H[3][1], 0.0f);
        QCOMPARE(H[3][2], 1.0f / 3.0f);
        // Applying it to its own output gives the same matrix and count.
        SingleMatrix H2;
        int missing2 = 0;
        subBuildReciprocalMatrix(3, H, H2, missing2);
        QCOMPARE(missing2, missing);
        QCOMPARE(H2, H);
        // fcnCalcRightEigen leaves its input as it was.
        const SingleMatrix before = M;
        SingleVector w = NewVector(3);
        float lm = 0;
        QVERIFY(fcnCalcRightEigen(3, M, lm, w, missing).isEmpty());
        QCOMPARE(M, before);
        // Without the n - 1 rule lambda max is that of the completed matrix, not 3.
        QVERIFY(lm > 0);
    }

    void fillReciprocals() {
        SingleMatrix A = upper(3, {4, 0, 2});
        A[3][1] = 7;   // its upper partner is 0: kept
        A[2][2] = 9;
        subFillReciprocals(3, A);
        QCOMPARE(A[1][1], 1.0f);
        QCOMPARE(A[2][2], 1.0f);
        QCOMPARE(A[2][1], 0.25f);
        QCOMPARE(A[3][2], 0.5f);
        QCOMPARE(A[3][1], 7.0f);
    }

    void smallArraysRaise() {
        SingleMatrix M = NewMatrix(2);
        SingleVector w = NewVector(3);
        float lm = 0;
        int miss = 0;
        QVERIFY_THROWS_EXCEPTION(QvError, subCalcPrioritiesAndLambda(3, M, w, lm, miss));
    }

    // Consistent judgments M(i, j) = p(i) / p(j) give back p, lambda = n and a
    // ratio of 0, through the power method below 20 elements and the
    // eigen-solver from 20 on (which must see the whole completed matrix).
    void consistentMatrices_data() {
        QTest::addColumn<int>("n");
        for (int n : {3, 4, 7, 10, 15, 19, 20, 25, 40}) QTest::newRow(qPrintable(QString("n = %1").arg(n))) << n;
    }
    void consistentMatrices() {
        QFETCH(int, n);
        std::mt19937 gen(1000 + n);
        std::uniform_real_distribution<double> d(0.05, 1.0);
        std::vector<double> p(n + 1, 0.0);
        double sum = 0;
        for (int i = 1; i <= n; ++i) sum += (p[i] = d(gen));
        for (int i = 1; i <= n; ++i) p[i] /= sum;
        SingleMatrix M = NewMatrix(n);
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j) M[i][j] = float(p[i] / p[j]);
        SingleVector w = NewVector(n);
        float lm = 0;
        int miss = -1;
        subCalcPrioritiesAndLambda(n, M, w, lm, miss);
        QCOMPARE(miss, 0);
        for (int i = 1; i <= n; ++i)
            QVERIFY2(closeRel(w[i], p[i], 2e-6), qPrintable(QString("w(%1) = %2, p = %3").arg(i).arg(w[i], 0, 'g', 9).arg(p[i], 0, 'g', 9)));
        QVERIFY2(closeRel(lm, n, 1e-6), qPrintable(QString::number(lm, 'g', 9)));
        if (n <= 15) QVERIFY(std::fabs(fcnConsistencyRatio(n, lm, miss)) < 1e-5);
        else QCOMPARE(fcnConsistencyRatio(n, lm, miss), 0.0f);
    }

    // Random reciprocal matrices, complete and with missing judgments, agree
    // with Eigen's solve of the completed matrix.
    void agreesWithEigen_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("missingShare");
        for (int n : {3, 5, 9, 12, 15, 18, 19, 20, 30, 40}) {
            QTest::newRow(qPrintable(QString("complete n = %1").arg(n))) << n << 0.0;
            QTest::newRow(qPrintable(QString("missing n = %1").arg(n))) << n << 0.3;
        }
    }
    void agreesWithEigen() {
        QFETCH(int, n);
        QFETCH(double, missingShare);
        std::mt19937 gen(77 * n + int(missingShare * 10));
        for (int trial = 0; trial < 5; ++trial) {
            const SingleMatrix M = randomJudgments(n, gen, missingShare);
            std::vector<double> ow;
            double olambda = 0;
            oracle(n, M, ow, olambda);
            SingleVector w = NewVector(n);
            float lm = 0;
            int miss = 0;
            fcnCalcRightEigen(n, M, lm, w, miss);
            const double wmax = *std::max_element(ow.begin() + 1, ow.end());
            for (int i = 1; i <= n; ++i) {
                // Relative to the component, with the power method's absolute
                // tolerance of its size as the floor for tiny components.
                const double tol = 1e-6 * std::max(std::fabs(ow[i]), n < 16 ? 0.0 : wmax);
                QVERIFY2(std::fabs(w[i] - ow[i]) <= tol + 1e-9,
                         qPrintable(QString("trial %1, w(%2) = %3, Eigen %4").arg(trial).arg(i).arg(w[i], 0, 'g', 9).arg(ow[i], 0, 'g', 9)));
            }
            QVERIFY2(closeRel(lm, olambda, 1e-6), qPrintable(QString("%1 vs %2").arg(lm, 0, 'g', 9).arg(olambda, 0, 'g', 9)));
        }
    }

    // The Krylov iteration that solves the large clusters finds the same
    // principal eigenpair as Eigen's full solve of the completed matrix, to
    // 1e-10, on every kind of matrix the judgments build.
    void krylovAgreesWithTheFullSolve_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("missingShare");
        for (int n : {3, 4, 12, 20, 57}) {
            for (const char *kind : {"consistent", "near-consistent", "inconsistent"})
                QTest::newRow(qPrintable(QStringLiteral("%1, n = %2").arg(QLatin1String(kind)).arg(n))) << n << QString::fromLatin1(kind) << 0.0;
            QTest::newRow(qPrintable(QStringLiteral("a third missing, n = %1").arg(n))) << n << QStringLiteral("inconsistent") << 0.33;
            QTest::newRow(qPrintable(QStringLiteral("most missing, n = %1").arg(n))) << n << QStringLiteral("inconsistent") << 0.9;
            QTest::newRow(qPrintable(QStringLiteral("consistent with missing, n = %1").arg(n))) << n << QStringLiteral("consistent") << 0.5;
        }
        // (The full solve of the largest is slow in a build without optimisation.)
        for (int n : {120, 200}) {
            QTest::newRow(qPrintable(QStringLiteral("inconsistent, n = %1").arg(n))) << n << QStringLiteral("inconsistent") << 0.0;
            QTest::newRow(qPrintable(QStringLiteral("most missing, n = %1").arg(n))) << n << QStringLiteral("inconsistent") << 0.9;
        }
        QTest::newRow("near-consistent, n = 120") << 120 << QStringLiteral("near-consistent") << 0.0;
    }
    void krylovAgreesWithTheFullSolve() {
        QFETCH(int, n);
        QFETCH(QString, kind);
        QFETCH(double, missingShare);
        std::mt19937 gen(31 * n + int(missingShare * 100) + int(kind.size()));
        SingleMatrix M;
        if (kind == QLatin1String("inconsistent")) {
            M = randomJudgments(n, gen, missingShare);
        } else {
            // p(i) / p(j), on the near-consistent rows off by up to 10 %.
            std::uniform_real_distribution<double> d(0.05, 1.0), noise(-0.1, 0.1);
            std::bernoulli_distribution drop(missingShare);
            std::vector<double> p(size_t(n) + 1);
            for (int i = 1; i <= n; ++i) p[size_t(i)] = d(gen);
            M = NewMatrix(n);
            for (int i = 1; i <= n; ++i)
                for (int j = i + 1; j <= n; ++j) {
                    if (j != i + 1 && drop(gen)) continue;
                    const double off = kind == QLatin1String("near-consistent") ? std::exp(noise(gen)) : 1.0;
                    M[i][j] = float(p[size_t(i)] / p[size_t(j)] * off);
                }
        }
        SingleMatrix H;
        int missing = 0;
        subBuildReciprocalMatrix(n, M, H, missing);
        std::vector<double> a(size_t(n) * size_t(n));
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) a[size_t(i - 1) * size_t(n) + size_t(j - 1)] = H[i][j];
        std::vector<double> full;
        const double fullLambda = eigenOracle(n, H, full);
        std::vector<double> v;
        double lambda = 0;
        double last = -1;
        bool rose = true;
        QVERIFY(perronEigenpair(n, a, lambda, v, [&](double done) {
            rose = rose && done >= last && done <= 1.0;
            last = done;
        }));
        QVERIFY(rose);
        QCOMPARE(int(v.size()), n);
        QVERIFY2(std::fabs(lambda - fullLambda) <= 1e-10 * fullLambda,
                 qPrintable(QStringLiteral("lambda %1, full solve %2").arg(lambda, 0, 'g', 17).arg(fullLambda, 0, 'g', 17)));
        for (int i = 0; i < n; ++i)
            QVERIFY2(std::fabs(v[size_t(i)] - full[size_t(i)]) <= 1e-10,
                     qPrintable(QStringLiteral("w(%1) = %2, full solve %3").arg(i + 1).arg(v[size_t(i)], 0, 'g', 17).arg(full[size_t(i)], 0, 'g', 17)));
        // The engine's large clusters are the same pair in single precision.
        if (n >= 20) {
            SingleVector w = NewVector(n);
            float lm = 0;
            int miss = 0;
            fcnCalcRightEigen(n, M, lm, w, miss);
            QCOMPARE(lm, float(lambda));
            for (int i = 1; i <= n; ++i) QVERIFY(std::fabs(double(w[i]) - v[size_t(i - 1)]) <= 1e-7 * v[size_t(i - 1)] + 1e-12);
        }
    }

    // n - 1 judgments that connect the elements (a bare chain, as the
    // conversion from a formula makes, a star, any tree) fix the priorities:
    // each element's is its neighbour's divided by their judgment, and lambda
    // is n. A chain leaves the largest eigenvalues almost equal and the
    // priorities many powers of ten apart, where an iteration may settle on
    // another root or not settle, and 2,000 of them once went to the general
    // solve for most of a minute: they take no solve, so no progress window
    // comes even when every window is due at once.
    void aBareChainOfJudgmentsStillSolves_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("n");
        for (int n : {3, 20, 57, 120, 2000}) QTest::newRow(qPrintable(QStringLiteral("chain of %1").arg(n))) << "chain" << n;
        QTest::newRow("star of 9") << "star" << 9;
        QTest::newRow("star of 300") << "star" << 300;
        QTest::newRow("tree of 40") << "tree" << 40;
        QTest::newRow("tree of 2000") << "tree" << 2000;
    }
    void aBareChainOfJudgmentsStillSolves() {
        QFETCH(QString, shape);
        QFETCH(int, n);
        std::mt19937 gen(7 * n);
        std::uniform_int_distribution<int> scale(1, 9);
        std::bernoulli_distribution invert(0.5);
        // Each element after the first joined to one before it (its parent),
        // by a judgment written either way round.
        SingleMatrix M = NewMatrix(n);
        std::vector<double> p(size_t(n) + 1, 0.0);
        p[1] = 1.0;
        for (int j = 2; j <= n; ++j) {
            const int parent = shape == "chain" ? j - 1 : shape == "star" ? 1 : std::uniform_int_distribution<int>(1, j - 1)(gen);
            const float v = float(scale(gen));
            const float a = invert(gen) ? 1.0f / v : v;   // parent over j
            M[parent][j] = a;
            p[size_t(j)] = p[size_t(parent)] / double(a);
        }
        double sum = 0;
        for (int i = 1; i <= n; ++i) sum += p[size_t(i)];
        QvTest::LateProgressClock late;
        int windows = 0;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &) { ++windows; });
        SingleVector w = NewVector(n);
        float lm = 0;
        int miss = 0;
        subCalcPrioritiesAndLambda(n, M, w, lm, miss);
        ProgressWindow::setWatcher({});
        QCOMPARE(lm, float(n));
        QCOMPARE(windows, 0);
        for (int i = 1; i <= n; ++i)
            QVERIFY2(closeRel(double(w[i]), p[size_t(i)] / sum),
                     qPrintable(QStringLiteral("w(%1) = %2, the products' %3").arg(i).arg(w[i], 0, 'g', 9).arg(p[size_t(i)] / sum, 0, 'g', 9)));
        // Where the priorities stay within a few powers of ten, the general
        // solve of the completed matrix agrees.
        if (shape != "chain" && n <= 300) {
            std::vector<double> e;
            double lambda = 0;
            oracle(n, M, e, lambda);
            QVERIFY(closeRel(lambda, double(n)));
            for (int i = 1; i <= n; ++i) QVERIFY(closeRel(double(w[i]), e[size_t(i)], 1e-5));
        }
    }

    // n - 1 judgments that leave an element unreached (two of them join the
    // same three elements) fix nothing: the matrix goes to the solver as before.
    void judgmentsThatDoNotConnectAreSolved() {
        const int n = 25;
        std::mt19937 gen(3);
        SingleMatrix M = randomJudgments(n, gen, 1.0);
        M[n - 1][n] = 0.0f;    // the last element cut off,
        M[1][3] = 2.0f;        // a triangle instead
        SingleVector w = NewVector(n);
        float lm = 0;
        int miss = 0;
        fcnCalcRightEigen(n, M, lm, w, miss);
        QCOMPARE(miss, (n - 1) * (n - 2) / 2);
        std::vector<double> e;
        double lambda = 0;
        oracle(n, M, e, lambda);
        QVERIFY(closeRel(double(lm), lambda, 1e-5));
    }

    // What it does not take (entries no judgment gives) it refuses, leaving
    // its outputs alone, and the engine solves those in full as before.
    void krylovRefusesWhatItDoesNotSolve_data() {
        QTest::addColumn<double>("entry");
        QTest::newRow("negative") << -2.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("every entry 0") << 0.0;
    }
    void krylovRefusesWhatItDoesNotSolve() {
        QFETCH(double, entry);
        const int n = 25;
        std::vector<double> a(size_t(n) * size_t(n), entry == 0.0 ? 0.0 : 1.0);
        a[7] = entry;
        double lambda = 42;
        std::vector<double> v{1, 2, 3};
        QVERIFY(!perronEigenpair(n, a, lambda, v));
        QCOMPARE(lambda, 42.0);
        QCOMPARE(v.size(), size_t(3));
        if (entry < 0.0) {
            SingleMatrix M = NewMatrix(n);
            for (int i = 1; i <= n; ++i)
                for (int j = i + 1; j <= n; ++j) M[i][j] = 1.0f;
            M[1][2] = -2.0f;
            SingleVector w = NewVector(n);
            float lm = 0;
            int miss = 0;
            fcnCalcRightEigen(n, M, lm, w, miss);
            std::vector<double> full;
            SingleMatrix H;
            subBuildReciprocalMatrix(n, M, H, miss);
            const double fullLambda = eigenOracle(n, H, full);
            QCOMPARE(lm, float(fullLambda));
        }
    }

    // A cluster of a few hundred elements holds the progress window, which
    // names the work once it is due; a smaller one holds none.
    void aLargeClusterShowsItsProgress() {
        QvTest::LateProgressClock late;
        QStringList seen;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &s) { seen << s.text; });
        std::mt19937 gen(8);
        for (int n : {299, 300}) {
            const SingleMatrix M = randomJudgments(n, gen, 0.2);
            SingleVector w = NewVector(n);
            float lm = 0;
            int miss = 0;
            subCalcPrioritiesAndLambda(n, M, w, lm, miss);
            QVERIFY(lm > float(n));
        }
        ProgressWindow::setWatcher({});
        QVERIFY(!seen.isEmpty());
        for (const QString &text : seen) QCOMPARE(text, QStringLiteral("Calculating the priorities of 300 elements..."));
    }

    void leftEigenvector() {
        std::mt19937 gen(5);
        for (int n : {3, 6, 9}) {
            SingleMatrix A = randomJudgments(n, gen, 0.0);
            SingleMatrix ref = A;
            subFillReciprocals(n, ref);
            SingleVector v = NewVector(n);
            subEigenvectorFullMatrix(n, A, v);
            QCOMPARE(A, ref);   // completed in place
            std::vector<double> e;
            eigenOracle(n, A, e, true);
            for (int i = 1; i <= n; ++i) QVERIFY(std::fabs(v[i] - e[size_t(i - 1)]) <= 1e-5);
        }
    }

    // Matrices the system never builds (negative, non-finite entries) stop
    // after the iteration bound instead of hanging.
    void powerIterationIsBounded() {
        SingleMatrix H = NewMatrix(3);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) H[i][j] = (i + j) % 2 ? -1.0f : 1.0f;
        H[1][1] = std::numeric_limits<float>::quiet_NaN();
        SingleVector w = NewVector(3);
        QVERIFY(fcnPowerMethodEigenvector(3, H, w).isEmpty());
        H[1][1] = std::numeric_limits<float>::infinity();
        fcnPowerMethodEigenvector(3, H, w);
        SingleVector v = NewVector(3);
        subEigenvectorFullMatrix(3, H, v);
        // A sum of 0 yields the zero vector, on which the next round converges.
        SingleMatrix Z = NewMatrix(2);
        Z[1][1] = 1; Z[1][2] = -1; Z[2][1] = -1; Z[2][2] = 1;
        w = NewVector(2);
        fcnPowerMethodEigenvector(2, Z, w);
        QCOMPARE(w[1], 0.0f);
        QCOMPARE(w[2], 0.0f);
    }

    void randomIndex_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("m");
        QTest::addColumn<float>("expected");
        QTest::newRow("3, 0 (position 1)") << 3 << 0 << 0.524798f;
        QTest::newRow("3, 1: only 2 judgments") << 3 << 1 << 0.0f;
        QTest::newRow("4, 0") << 4 << 0 << 0.885525f;
        QTest::newRow("4, 1") << 4 << 1 << 0.586181f;
        QTest::newRow("4, 2") << 4 << 2 << 0.305721f;
        QTest::newRow("4, 3: three judgments left") << 4 << 3 << 0.0f;
        QTest::newRow("5, 0 (position 5)") << 5 << 0 << 1.109603f;
        QTest::newRow("5, 5 (position 10)") << 5 << 5 << 0.209687f;
        QTest::newRow("9, 27 (position 84)") << 9 << 27 << 0.077026f;
        QTest::newRow("10, 0 (position 85)") << 10 << 0 << 1.486882f;
        QTest::newRow("14, 77 (position 364)") << 14 << 77 << 0.037916f;
        QTest::newRow("15, 0 (position 365)") << 15 << 0 << 1.582128f;
        QTest::newRow("15, 90 (position 455)") << 15 << 90 << 0.031597f;
        QTest::newRow("15, 91") << 15 << 91 << 0.0f;
        QTest::newRow("16") << 16 << 0 << -1.0f;
        QTest::newRow("40") << 40 << 3 << -1.0f;
        QTest::newRow("2") << 2 << 0 << 0.0f;
        QTest::newRow("1") << 1 << 0 << 0.0f;
        QTest::newRow("0") << 0 << 0 << 0.0f;
    }
    void randomIndex() {
        QFETCH(int, n);
        QFETCH(int, m);
        QFETCH(float, expected);
        QCOMPARE(fcnRandomIndex(n, m), expected);
    }
    void randomIndexTableIsWhole() {
        // Every (n, m) of the table maps to its own position, in order, and
        // within one n the index falls as judgments go missing.
        int position = 0;
        for (int n = 3; n <= 15; ++n) {
            float last = 2.0f;
            for (int m = 0; m <= (n - 1) * (n - 2) / 2 - 1; ++m) {
                ++position;
                const float ri = fcnRandomIndex(n, m);
                QCOMPARE(ri, randomIndexAt(position));
                QVERIFY2(ri > 0 && ri < last, qPrintable(QString("n %1 m %2").arg(n).arg(m)));
                last = ri;
            }
        }
        QCOMPARE(position, 455);
        QCOMPARE(randomIndexAt(0), 0.0f);
    }

    void consistencyRatio_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<float>("lambda");
        QTest::addColumn<int>("m");
        QTest::addColumn<float>("expected");
        QTest::newRow("3 elements, 3.003695") << 3 << 3.003695f << 0 << 0.0035204f;
        QTest::newRow("2 elements") << 2 << 2.5f << 0 << 0.0f;
        QTest::newRow("1 element") << 1 << 1.0f << 0 << 0.0f;
        QTest::newRow("16 elements") << 16 << 17.0f << 0 << 0.0f;
        QTest::newRow("4, only 3 judgments") << 4 << 4.0f << 3 << 0.0f;
        // Below n no inconsistency is reported, never a negative one.
        QTest::newRow("below n: rounding") << 3 << 2.9999998f << 0 << 0.0f;
        QTest::newRow("lambda 0: never calculated") << 10 << 0.0f << 2 << 0.0f;
    }
    void consistencyRatio() {
        QFETCH(int, n);
        QFETCH(float, lambda);
        QFETCH(int, m);
        QFETCH(float, expected);
        const float cr = fcnConsistencyRatio(n, lambda, m);
        QVERIFY2(closeRel(cr, expected, 1e-4), qPrintable(QString::number(cr, 'g', 9)));
    }

    void spanning_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<float>>("judgments");
        QTest::addColumn<bool>("spans");
        QTest::addColumn<int>("reached");
        QTest::newRow("no elements") << 0 << QList<float>{} << false << 0;
        QTest::newRow("one element") << 1 << QList<float>{} << true << 1;
        QTest::newRow("two, judgment missing") << 2 << QList<float>{0} << false << 1;
        QTest::newRow("chain of four") << 4 << QList<float>{2, 0, 0, 3, 0, 4} << true << 4;
        QTest::newRow("star around 3") << 4 << QList<float>{0, 2, 0, 5, 0, 7} << true << 4;
        QTest::newRow("two groups {1,2} {3,4}") << 4 << QList<float>{2, 0, 0, 0, 0, 3} << false << 2;
        QTest::newRow("two groups {1,3,5} {2,4}") << 5 << QList<float>{0, 2, 0, 0, 0, 3, 0, 0, 4, 0} << false << 3;
        QTest::newRow("complete") << 3 << QList<float>{1, 1, 1} << true << 3;
    }
    void spanning() {
        QFETCH(int, n);
        QFETCH(QList<float>, judgments);
        QFETCH(bool, spans);
        QFETCH(int, reached);
        const SingleMatrix M = upper(std::max(n, 1), judgments);
        int r = -1;
        QCOMPARE(fcnJudgmentsSpanAllElements(M, n, r), spans);
        QCOMPARE(r, reached);
    }
    void spanningIgnoresLowerTriangle() {
        SingleMatrix M = NewMatrix(3);
        M[2][1] = 2;
        M[3][2] = 2;
        int r = 0;
        QVERIFY(!fcnJudgmentsSpanAllElements(M, 3, r));
        QCOMPARE(r, 1);
    }

    void geometricMean_data() {
        QTest::addColumn<QList<float>>("judgments");
        QTest::addColumn<bool>("weighted");
        QTest::addColumn<QList<float>>("weights");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("dispersion");
        QTest::addColumn<int>("count");
        QTest::newRow("nobody judged") << QList<float>{0, 0} << false << QList<float>{} << 0.0 << 0.0 << 0;
        QTest::newRow("one judgment 4") << QList<float>{4} << false << QList<float>{} << 4.0 << 0.0 << 1;
        QTest::newRow("2 and 8") << QList<float>{2, 8} << false << QList<float>{} << 4.0 << std::log(2.0) / std::log(9.0) << 2;
        QTest::newRow("1/3 and 3") << QList<float>{1.0f / 3.0f, 3} << false << QList<float>{} << 1.0 << 0.5 << 2;
        QTest::newRow("20 and 5 widen the scale")
            << QList<float>{20, 5} << false << QList<float>{} << 10.0 << std::log(2.0) / std::log(20.0) << 2;
        QTest::newRow("2, 4, 8") << QList<float>{2, 4, 8} << false << QList<float>{} << 4.0
                                 << std::log(std::pow(4.0, 1.0 / 3.0)) / std::log(9.0) << 3;
        QTest::newRow("unjudged participants skipped") << QList<float>{0, 2, 0, 8} << false << QList<float>{} << 4.0
                                                       << std::log(2.0) / std::log(9.0) << 2;
        QTest::newRow("weighted 0.75 / 0.25") << QList<float>{2, 8} << true << QList<float>{0.75f, 0.25f}
                                              << std::pow(2.0, 0.75) * std::pow(8.0, 0.25) << -1.0 << 2;
        QTest::newRow("weighted, zero weight left out") << QList<float>{2, 8, 3} << true << QList<float>{0.5f, 0.5f, 0}
                                                        << 4.0 << std::log(2.0) / std::log(9.0) << 2;
        // The left-out judgment 20 still sets the scale.
        QTest::newRow("weighted, zero weight still widens") << QList<float>{2, 8, 20} << true << QList<float>{0.5f, 0.5f, 0}
                                                            << 4.0 << std::log(2.0) / std::log(20.0) << 2;
    }
    void geometricMean() {
        QFETCH(QList<float>, judgments);
        QFETCH(bool, weighted);
        QFETCH(QList<float>, weights);
        QFETCH(double, mean);
        QFETCH(double, dispersion);
        QFETCH(int, count);
        SingleVector j(1, 0.0f), w(1, 0.0f);
        j.insert(j.end(), judgments.begin(), judgments.end());
        w.insert(w.end(), weights.begin(), weights.end());
        float disp = -1;
        int c = -1;
        const float g = fcnGeometricMean(j, weighted, w, disp, c);
        QCOMPARE(c, count);
        QVERIFY2(closeRel(g, mean, 1e-6), qPrintable(QString::number(g, 'g', 9)));
        if (dispersion >= 0) QVERIFY2(closeRel(disp, dispersion, 1e-5), qPrintable(QString::number(disp, 'g', 9)));
        QVERIFY(disp >= 0 && disp <= 1);
    }

    void bestFit_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<float>>("judgments");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<QString>("message");
        QTest::newRow("two factors") << 2 << QList<float>{3} << 1 << 2 << 100.0f << false << "No best fit when only 2 factors";
        QTest::newRow("chain implies 6") << 3 << QList<float>{2, 5, 3} << 1 << 3 << 6.0f << false << "";
        QTest::newRow("2, inverted") << 3 << QList<float>{7, 2, 4} << 1 << 2 << 2.0f << true << "";
        QTest::newRow("only link") << 3 << QList<float>{2, 0, 3} << 2 << 3 << 100.0f << false << "judgments do not span all elements";
        QTest::newRow("150 capped") << 3 << QList<float>{1, 150, 1} << 1 << 2 << 99.9f << false << "";
        QTest::newRow("1/150 capped, inverted") << 3 << QList<float>{1, 1, 150} << 1 << 2 << 99.9f << true << "";
    }
    void bestFit() {
        QFETCH(int, n);
        QFETCH(QList<float>, judgments);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(float, value);
        QFETCH(bool, inverted);
        QFETCH(QString, message);
        QvTest::Prompts p;   // the engine says nothing itself: the reason is the caller's to show
        const SingleMatrix M = upper(n, judgments);
        const SingleMatrix before = M;
        float v = -1;
        bool inv = false;
        const QString noFit = subBestFitJudgment(n, M, row, col, v, inv);
        QVERIFY2(closeRel(v, value, 1e-5), qPrintable(QString::number(v, 'g', 9)));
        QCOMPARE(inv, inverted);
        QCOMPARE(M, before);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(noFit.isEmpty(), message.isEmpty());
        QVERIFY2(noFit.contains(message), qPrintable(noFit));
    }

    void headingText_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "Price" << "Price";
        QTest::newRow("one line, local") << "Price (L: .250)" << "Price \n(L: .250)";
        QTest::newRow("one line, global only") << "Price (G: .250)" << "Price \n(G: .250)";
        QTest::newRow("three lines")
            << "Goal\nCost (L: .400 G: .400)\nPrice (L: .250 G: .100)" << "Goal\nCost \nPrice \n(L: .250 G: .100)";
        QTest::newRow("global only above") << "Cost (G: .400)\nPrice" << "Cost\nPrice";
        QTest::newRow("unclosed local above") << "Cost (L: .400\nPrice" << "Cost \nPrice";
        QTest::newRow("two local groups above") << "A (L: .1) B (L: .2)\nC" << "A  B \nC";
        QTest::newRow("line starting with the global") << "(G: .4)\nC" << "\nC";
        QTest::newRow("empty") << "" << "";
    }
    void headingText() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QString text = in;
        QCOMPARE(fcnDataGridHeadingText(text), out);
        QCOMPARE(text, out);
    }
};

QV_TEST_MAIN(tst_Functions)

} // namespace tests_functions
#include "tst_functions.moc"
