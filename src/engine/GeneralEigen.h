// The principal eigenpair of a general real matrix by Eigen's general
// solver, in double precision. The engine solves its large clusters with it,
// and tests and benchmarks compare the engine's own method with it; it is
// declared apart so that only the unit that defines it compiles the solver.
#pragma once
#include <vector>

namespace Functions {

// a: n x n, row by row. Gives the eigenvalue of largest real part and the
// real part of its eigenvector as the solver scales it; false when the
// solver did not converge.
bool principalEigenpair(int n, const std::vector<double> &a, double &lambda, std::vector<double> &vector);

} // namespace Functions
