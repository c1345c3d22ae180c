// Numerical routines of the priority engine: judgment matrices with missing
// judgments, the principal eigenvector and lambda max, the random-index table
// and inconsistency ratio, the spanning test, the geometric mean of several
// participants' judgments, the best-fit value of one judgment and the heading
// text of a data-grid column.
//
// Arrays are indexed from 1 as the algorithms read: a vector of n + 1 entries
// whose entry 0 is never read, a matrix of (n + 1) x (n + 1). Judgment matrices
// hold single-precision numbers; M(i, j) for i < j is how strongly element i is
// preferred to element j and 0 marks a missing judgment.
//
// None of these routines catches an error: a fault (an array too small for n,
// a failed eigen-solve, a division by zero) is raised as QvError to the caller.
#pragma once
#include <QString>
#include <vector>

namespace Functions {

using SingleVector = std::vector<float>;
using SingleMatrix = std::vector<SingleVector>;

// A zeroed matrix of (n + 1) x (n + 1) entries and a zeroed vector of n + 1.
SingleMatrix NewMatrix(int n);
SingleVector NewVector(int n);

// Completes M into H by Harker's method: reciprocals below the diagonal for
// every judged pair, 0 for a missing pair, and each diagonal entry 1 plus the
// number of missing judgments its element takes part in. H is grown to n by n
// when smaller. Entries of M on and below the diagonal are not read.
void subBuildReciprocalMatrix(int n, const SingleMatrix &M, SingleMatrix &H, int &numMissing);

// Sets A(i, i) = 1 and A(i, j) = 1 / A(j, i) for every i > j whose upper
// partner is not 0; other entries below the diagonal keep their value.
void subFillReciprocals(int n, SingleMatrix &A);

// Principal right eigenvector of H by power iteration (double precision, a
// tolerance that loosens with n), normalised to sum 1, into w(1..n).
// Returns an empty text.
QString fcnPowerMethodEigenvector(int n, const SingleMatrix &H, SingleVector &w);

// Lambda max from the first row of H and w; unchanged when w(1) is 0.
void subLambdaMax(int n, const SingleMatrix &H, const SingleVector &w, float &lambdaMax);

// Completes M (left unchanged), counts its missing judgments and fills w and
// lambda max: power iteration below 20 elements, from 20 on a Krylov
// iteration that finds the principal eigenpair alone (GeneralEigen.h), under a
// progress window from a few hundred elements. Returns an empty text. Note the argument order: lambda max before the vector.
QString fcnCalcRightEigen(int n, const SingleMatrix &M, float &lambdaMax, SingleVector &w, int &numMissing);

// As fcnCalcRightEigen, then lambda max = n exactly when exactly n - 1
// judgments are present (a spanning set is consistent by construction).
void subCalcPrioritiesAndLambda(int n, const SingleMatrix &M, SingleVector &w, float &lambdaMax, int &numMissing);

// Completes A in place (subFillReciprocals) and fills v(1..n) with its
// principal left eigenvector normalised to sum 1, in single precision.
void subEigenvectorFullMatrix(int n, SingleMatrix &A, SingleVector &v);

// Random index of an n x n judgment matrix with m missing judgments: -1 above
// 15 elements, 0 for 2 or fewer elements or when fewer than n judgments remain.
float fcnRandomIndex(int n, int m);

// ((lambda max - n) / (n - 1)) / random index; 0 below 3 elements or where no
// random index applies, and 0 for a lambda max below n (rounding of a
// consistent matrix, or a lambda that no calculation gave): never negative.
float fcnConsistencyRatio(int n, float lambdaMax, int m);

// True exactly when the non-zero entries above the diagonal link every element
// to element 1; reached is the number of elements reached from element 1.
bool fcnJudgmentsSpanAllElements(const SingleMatrix &M, int n, int &reached);
bool fcnJudgmentsSpanAllElements(const SingleMatrix &M, int n);

// Geometric mean of the non-zero judgments(1..), optionally weighted; count is
// the number of judgments that entered it and dispersion a spread between 0
// and 1 on a logarithmic scale. 0 (with dispersion and count 0) when none.
float fcnGeometricMean(const SingleVector &judgments, bool weighted, const SingleVector &weights,
                       float &dispersion, int &count);

// Arithmetic mean and standard deviation of the values(1..) whose present
// flag is set (a present value of 0 counts), for the group windows' entries
// of one cell. Plain: every present value counts; spread is the population
// deviation, or with sample the sample deviation (divided by n - 1), 0 below
// two values. Weighted: only present values with a weight above 0 count, each
// by its share of their weight sum, and the spread is the weighted population
// deviation. count is the number of values that entered. False (mean, spread
// and count 0) when weighted and no present value has a weight above 0.
bool fcnArithmeticMean(const std::vector<double> &values, const std::vector<bool> &present, bool weighted,
                       const SingleVector &weights, bool sample, double &mean, double &spread, int &count);

// The value that the other judgments of the cluster imply for the judgment at
// (i, j), i < j: 1 to 99.9, inverted when it favours element j; 100 when there
// is no best fit, and then the returned text says why (the caller shows it;
// empty otherwise). inverted is left as given then.
QString subBestFitJudgment(int n, const SingleMatrix &M, int i, int j, float &value, bool &inverted);

// Heading of a data-grid column from a multi-line node path with priority
// annotations: annotations leave every line but the last, whose annotation
// moves onto a line of its own. text is left holding the result.
QString fcnDataGridHeadingText(QString &text);

// The power iterations stop after this many rounds whatever the input, so a
// matrix that never converges (non-finite or negative entries an automation
// client could pass) cannot hang the program.
constexpr int MaxPowerIterations = 100000;

// The random-index table, positions 0..455 (position 0 reads 0).
constexpr int RandomIndexPositions = 456;
float randomIndexAt(int position);

} // namespace Functions
