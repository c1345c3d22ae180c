// What a participant's stored rows must give, computed apart from the
// program: the principal eigenvector of his stored judgments of a cluster,
// and the priorities he has stored beside them.
#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <Eigen/Eigenvalues>
#include <cmath>
#include <vector>

namespace QvTest {

// The principal eigenvector, summing to 1, of the participant's judgments of
// the elements ids under wrt as the file holds them (J of N1 over N2, the
// pair in character order). A pair without a judgment is 0 in the matrix and
// adds 1 to the diagonal of both its rows; empty when no pair is judged.
inline std::vector<double> eigenOfStoredJudgments(db::Connection &cn, int pid, const QString &wrt, const QStringList &ids) {
    const int n = int(ids.size());
    Eigen::MatrixXd a = Eigen::MatrixXd::Identity(n, n);
    int judged = 0;
    for (int r = 0; r < n; ++r)
        for (int c = r + 1; c < n; ++c) {
            const bool inOrder = ids[r] < ids[c];
            const QVariant j = cn.Scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"),
                                         {pid, wrt, inOrder ? ids[r] : ids[c], inOrder ? ids[c] : ids[r]});
            if (j.isNull() || !(j.toDouble() > 0)) {
                a(r, r) += 1;
                a(c, c) += 1;
                continue;
            }
            ++judged;
            a(r, c) = inOrder ? j.toDouble() : 1.0 / j.toDouble();
            a(c, r) = 1.0 / a(r, c);
        }
    if (judged == 0) return {};
    Eigen::EigenSolver<Eigen::MatrixXd> es(a);
    int top = 0;
    for (int k = 1; k < n; ++k)
        if (es.eigenvalues()[k].real() > es.eigenvalues()[top].real()) top = k;
    Eigen::VectorXd v = es.eigenvectors().col(top).real();
    v /= v.sum();
    return std::vector<double>(v.data(), v.data() + n);
}

// The local priorities the participant has stored for the elements ids.
inline std::vector<double> storedPriorities(db::Connection &cn, int pid, const QStringList &ids) {
    std::vector<double> out;
    for (const QString &id : ids)
        out.push_back(cn.Scalar(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, id}).toDouble());
    return out;
}

// Empty when the two agree within tol; else both, for the failure message.
inline QString disagreement(const std::vector<double> &stored, const std::vector<double> &computed, double tol = 1e-4) {
    bool same = !computed.empty() && stored.size() == computed.size();
    for (std::size_t k = 0; same && k < stored.size(); ++k) same = std::abs(stored[k] - computed[k]) <= tol;
    if (same) return QString();
    QStringList a, b;
    for (double x : stored) a << QString::number(x, 'f', 4);
    for (double x : computed) b << QString::number(x, 'f', 4);
    return QStringLiteral("stored %1, from the stored judgments %2").arg(a.join(QLatin1Char('/')), b.join(QLatin1Char('/')));
}

} // namespace QvTest
