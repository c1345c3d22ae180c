// The principal eigenpair of a matrix in double precision: by Eigen's
// general solver (every eigenvalue and eigenvector), and by Spectra's
// implicitly restarted Arnoldi solver, which finds only the principal one and
// which the engine solves its large clusters with; tests and benchmarks
// compare the two. They are declared apart so that only the unit that
// defines them compiles the solvers.
#pragma once
#include <functional>
#include <vector>

namespace Functions {

// a: n x n, row by row. Gives the eigenvalue of largest real part and the
// real part of its eigenvector as the solver scales it; false when the
// solver did not converge.
bool principalEigenpair(int n, const std::vector<double> &a, double &lambda, std::vector<double> &vector);

// The Perron root of a non-negative matrix (a: n x n, row by row) and its
// eigenvector divided by its sum, by Spectra's Arnoldi solver for the
// eigenvalue of largest modulus: only matrix-vector products with a, so a
// cluster of thousands of elements takes a fraction of the general solve.
// Converged when the residual |a v - lambda v| is within 1e-13 of
// |lambda| |v| (4e-16 n from 250 elements on, as rounding allows). False, with
// lambda and vector unchanged, for a matrix with a negative or non-finite
// entry or none above 0, or one on which it does not converge within a budget
// of products near the cost of the general solve, or settles on a vector not
// of one sign; the caller then solves it in full. progress, when given, hears
// after each product how much of that budget is spent, from 0 to 1, and 1 at
// the end.
bool perronEigenpair(int n, const std::vector<double> &a, double &lambda, std::vector<double> &vector,
                     const std::function<void(double)> &progress = {});

} // namespace Functions
