// The alternatives of the allocation benchmarks: n of them ("A1" to "An"),
// each drawing a whole cost from 50 to 500 and then a benefit in
// [benefitLow, benefitHigh) from rng, and a budget of a third of their total
// cost, rounded. The caller seeds rng, so a run is the same every time, and
// may draw on from it for what else its model needs.
//
// setRandomConstraints adds k custom constraints ("Resource 1" to "Resource k")
// over all n alternatives: each coefficient drawn from [0, 3) and rounded to
// a tenth, each limit half the row's sum, rounded.
#pragma once
#include "allocation/engine/QVresourceAllocation.h"

#include <QList>
#include <QString>

#include <cmath>
#include <random>

inline void setRandomAlternatives(QVresourceAllocation &e, int n, std::mt19937 &rng, double benefitLow, double benefitHigh) {
    std::uniform_real_distribution<double> benefit(benefitLow, benefitHigh), cost(50, 500);
    QList<QVresourceAllocation::AlternativeRow> rows;
    double total = 0;
    for (int i = 1; i <= n; ++i) {
        const int c = int(cost(rng));
        total += c;
        rows << QVresourceAllocation::AlternativeRow{QStringLiteral("A%1").arg(i), QStringLiteral("Alternative %1").arg(i),
                                                     QString::number(benefit(rng), 'g', 6), QString::number(c)};
    }
    e.setAlternatives(rows);
    e.mBudgetLimit = std::round(total / 3);
}

inline void setRandomConstraints(QVresourceAllocation &e, int k, int n, std::mt19937 &rng) {
    std::uniform_real_distribution<double> coef(0, 3);
    e.Constraints.redim(k, n + 2);
    for (int c = 1; c <= k; ++c) {
        e.Constraints(c, 0) = QStringLiteral("Resource %1").arg(c);
        double sum = 0;
        for (int i = 1; i <= n; ++i) {
            const double v = std::round(coef(rng) * 10) / 10;
            e.Constraints(c, i) = QString::number(v);
            sum += v;
        }
        e.Constraints(c, n + 2) = QString::number(std::round(sum / 2));
    }
}
