#include "engine/Functions.h"
#include "engine/GeneralEigen.h"

#include "platform/QvError.h"
#include "platform/progress/ProgressWindow.h"

#include <Eigen/Eigenvalues>
// GCC 12 takes a vector Eigen frees and allocates again within Spectra's
// eigenvector step for a use after the free: a false alarm in the library.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#include <Spectra/GenEigsSolver.h>
#pragma GCC diagnostic pop
#else
#include <Spectra/GenEigsSolver.h>
#endif
#include <QGuiApplication>
#include <QObject>
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Functions {

namespace {

// Library routines that run between two solves (the C library's memory and
// string routines, for one) can leave the upper halves of the vector registers
// in use; the scalar arithmetic of the iteration then waits on them at every
// step on some processors, which doubled the cost of a solve inside a
// recalculation. Clearing them first costs one instruction.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx"))) void clearUpperHalvesAvx() { _mm256_zeroupper(); }
void clearUpperHalves() {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) clearUpperHalvesAvx();
}
#else
void clearUpperHalves() {}
#endif

constexpr int DivisionByZero = 11;

// Random consistency indexes by element count n = 3..15 and, within one n, by
// missing count m = 0..(n-1)(n-2)/2 - 1: the average consistency index of
// random reciprocal matrices of that size with that many missing judgments.
constexpr std::array<float, RandomIndexPositions> kRandomIndex = {
    0.0f,   // position 0 is never written
    // n = 3
    0.524798f,
    // n = 4
    0.885525f, 0.586181f, 0.305721f,
    // n = 5
    1.109603f, 0.929794f, 0.753945f, 0.578654f, 0.400880f, 0.209687f,
    // n = 6
    1.248525f, 1.130791f, 1.011786f, 0.899072f, 0.784339f, 0.673577f, 0.551588f, 0.428321f,
    0.298776f, 0.159703f,
    // n = 7
    1.340638f, 1.258079f, 1.177866f, 1.095937f, 1.010882f, 0.931079f, 0.846418f, 0.768697f,
    0.687280f, 0.608921f, 0.520272f, 0.429790f, 0.334024f, 0.232800f, 0.122950f,
    // n = 8
    1.404015f, 1.345213f, 1.281236f, 1.220447f, 1.159021f, 1.099818f, 1.038897f, 0.981949f,
    0.921855f, 0.861171f, 0.800061f, 0.739759f, 0.679541f, 0.614440f, 0.550374f, 0.482955f,
    0.418362f, 0.346263f, 0.271889f, 0.187941f, 0.096368f,
    // n = 9
    1.453623f, 1.403196f, 1.352890f, 1.308871f, 1.260744f, 1.213565f, 1.167524f, 1.121670f,
    1.076941f, 1.032166f, 0.984555f, 0.936397f, 0.892079f, 0.843351f, 0.796615f, 0.754357f,
    0.702631f, 0.655433f, 0.604886f, 0.559354f, 0.504604f, 0.455802f, 0.398200f, 0.345085f,
    0.284650f, 0.221381f, 0.153532f, 0.077026f,
    // n = 10
    1.486882f, 1.449657f, 1.409195f, 1.375561f, 1.336401f, 1.295840f, 1.261634f, 1.226417f,
    1.186202f, 1.150671f, 1.114156f, 1.074076f, 1.038174f, 1.001585f, 0.966195f, 0.926667f,
    0.889592f, 0.857121f, 0.817509f, 0.783038f, 0.739745f, 0.703546f, 0.669850f, 0.628844f,
    0.589912f, 0.549922f, 0.510110f, 0.470014f, 0.427166f, 0.381850f, 0.340635f, 0.290525f,
    0.239734f, 0.185580f, 0.129560f, 0.069135f,
    // n = 11
    1.512402f, 1.481821f, 1.451974f, 1.419872f, 1.392137f, 1.363117f, 1.332152f, 1.297890f,
    1.265526f, 1.240872f, 1.206383f, 1.176049f, 1.148060f, 1.114958f, 1.087022f, 1.056561f,
    1.024961f, 0.993591f, 0.967907f, 0.936322f, 0.905087f, 0.875095f, 0.843812f, 0.814955f,
    0.785560f, 0.754244f, 0.723207f, 0.693790f, 0.666884f, 0.631451f, 0.602084f, 0.569533f,
    0.537568f, 0.501964f, 0.466683f, 0.435521f, 0.400519f, 0.367412f, 0.330129f, 0.292925f,
    0.247988f, 0.204172f, 0.161966f, 0.110765f, 0.057692f,
    // n = 12
    1.537052f, 1.512892f, 1.483826f, 1.458745f, 1.432271f, 1.413141f, 1.383130f, 1.359214f,
    1.331448f, 1.309026f, 1.281296f, 1.256626f, 1.228864f, 1.205165f, 1.182959f, 1.155190f,
    1.133998f, 1.104310f, 1.081410f, 1.054026f, 1.030090f, 1.006228f, 0.978166f, 0.956734f,
    0.929632f, 0.901754f, 0.880044f, 0.853905f, 0.827031f, 0.805755f, 0.778149f, 0.753798f,
    0.728618f, 0.701592f, 0.675916f, 0.651245f, 0.627767f, 0.602359f, 0.576021f, 0.546931f,
    0.521348f, 0.494248f, 0.465545f, 0.439398f, 0.406270f, 0.379972f, 0.349436f, 0.316035f,
    0.282566f, 0.249352f, 0.215677f, 0.177464f, 0.139448f, 0.095431f, 0.050304f,
    // n = 13
    1.554726f, 1.532934f, 1.511617f, 1.489902f, 1.466052f, 1.447460f, 1.424823f, 1.403936f,
    1.382132f, 1.364042f, 1.339561f, 1.316460f, 1.294614f, 1.272292f, 1.251347f, 1.232298f,
    1.209625f, 1.192101f, 1.168278f, 1.146896f, 1.124608f, 1.104945f, 1.083615f, 1.060432f,
    1.040464f, 1.017079f, 0.998363f, 0.978008f, 0.955817f, 0.935564f, 0.912539f, 0.891952f,
    0.869414f, 0.851877f, 0.831027f, 0.808060f, 0.787033f, 0.765925f, 0.743406f, 0.723538f,
    0.704822f, 0.679800f, 0.658331f, 0.636647f, 0.614979f, 0.593498f, 0.571807f, 0.543517f,
    0.525475f, 0.501369f, 0.479104f, 0.456399f, 0.431042f, 0.406208f, 0.382756f, 0.358609f,
    0.334359f, 0.303843f, 0.276770f, 0.253414f, 0.217294f, 0.190777f, 0.156304f, 0.119964f,
    0.082939f, 0.041249f,
    // n = 14
    1.571859f, 1.550894f, 1.533429f, 1.514920f, 1.497511f, 1.480128f, 1.460021f, 1.437396f,
    1.422862f, 1.401864f, 1.383911f, 1.368073f, 1.347574f, 1.329143f, 1.311077f, 1.293179f,
    1.280042f, 1.256873f, 1.237197f, 1.220051f, 1.201922f, 1.181827f, 1.164307f, 1.146626f,
    1.130001f, 1.109489f, 1.094341f, 1.072629f, 1.056834f, 1.038282f, 1.016950f, 1.004433f,
    0.984386f, 0.968009f, 0.946693f, 0.929750f, 0.912898f, 0.895590f, 0.875695f, 0.856205f,
    0.837566f, 0.821854f, 0.802669f, 0.787586f, 0.763692f, 0.748355f, 0.726521f, 0.711184f,
    0.691417f, 0.676178f, 0.655001f, 0.636501f, 0.619815f, 0.599656f, 0.582709f, 0.566613f,
    0.542722f, 0.528605f, 0.505221f, 0.483554f, 0.468446f, 0.444615f, 0.426062f, 0.405703f,
    0.381645f, 0.363396f, 0.339644f, 0.318352f, 0.293073f, 0.273259f, 0.249150f, 0.221910f,
    0.195490f, 0.167197f, 0.140346f, 0.106907f, 0.073673f, 0.037916f,
    // n = 15
    1.582128f, 1.570134f, 1.549642f, 1.535807f, 1.518322f, 1.507496f, 1.487493f, 1.469523f,
    1.452685f, 1.439122f, 1.423782f, 1.404097f, 1.389286f, 1.373614f, 1.356172f, 1.343948f,
    1.326337f, 1.312550f, 1.294761f, 1.279645f, 1.265842f, 1.246177f, 1.227988f, 1.214746f,
    1.200682f, 1.183356f, 1.166872f, 1.155006f, 1.140756f, 1.119675f, 1.106599f, 1.090258f,
    1.072904f, 1.057449f, 1.039775f, 1.028525f, 1.012912f, 0.997791f, 0.981242f, 0.965154f,
    0.950569f, 0.931514f, 0.917257f, 0.901608f, 0.888644f, 0.870813f, 0.856744f, 0.842106f,
    0.822344f, 0.805749f, 0.787735f, 0.776085f, 0.759648f, 0.744349f, 0.725533f, 0.713833f,
    0.696605f, 0.682689f, 0.661616f, 0.648204f, 0.631615f, 0.617862f, 0.602149f, 0.586213f,
    0.567397f, 0.550948f, 0.537121f, 0.519371f, 0.499328f, 0.484357f, 0.469175f, 0.446666f,
    0.433622f, 0.416310f, 0.399531f, 0.378860f, 0.361002f, 0.341580f, 0.323768f, 0.308251f,
    0.280180f, 0.267009f, 0.245382f, 0.220690f, 0.197420f, 0.175429f, 0.147570f, 0.122506f,
    0.095709f, 0.068864f, 0.031597f,
};

[[noreturn]] void outOfRange() {
    throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// The caller's arrays must reach index n.
void needMatrix(const SingleMatrix &A, int n) {
    if (n < 1) return;
    if (int(A.size()) <= n) outOfRange();
    for (int i = 1; i <= n; ++i)
        if (int(A[i].size()) <= n) outOfRange();
}
void needVector(const SingleVector &v, int n) {
    if (n >= 1 && int(v.size()) <= n) outOfRange();
}
void growMatrix(SingleMatrix &A, int n) {
    if (int(A.size()) < n + 1) A.resize(n + 1);
    for (auto &row : A)
        if (int(row.size()) < n + 1) row.resize(n + 1, 0.0f);
}

// Tolerance of the power iteration by cluster size: larger clusters converge
// more slowly and need fewer digits per element.
double powerTolerance(int n) {
    if (n <= 10) return 1e-9;
    if (n <= 15) return 1e-8;
    if (n <= 20) return 1e-7;
    if (n <= 30) return 1e-6;
    return 1e-5;
}

// From this many elements a cluster's solve holds a progress window, which
// comes up if the solve runs long.
constexpr int ProgressFromElements = 300;

// Large clusters: the completed matrix's principal (Perron) eigenvalue, real
// and the largest in modulus, and its eigenvector, positive once divided by
// its sum, by the Arnoldi solver, which computes only those; a matrix it
// does not solve (entries no judgment gives, from an automation caller) goes
// to the general solver whole, as every large cluster once did.
void solveLarge(int n, const SingleMatrix &H, float &lambdaMax, SingleVector &w) {
    std::vector<double> a(size_t(n) * size_t(n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) a[size_t(i - 1) * size_t(n) + size_t(j - 1)] = double(H[i][j]);
    std::optional<ProgressWindow> progress;
    const QString what = QObject::tr("Calculating the priorities of %1 elements...").arg(n);
    std::function<void(double)> heard;
    int percent = 0;
    // (Only a program with windows has a pointer and a window to show.)
    if (n >= ProgressFromElements && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        progress.emplace(what);
        heard = [&what, &percent](double done) {
            percent = std::max(percent, int(done * 100.0));
            ProgressWindow::tellCount(percent, 100, what);
        };
    }
    double lambda = 0;
    std::vector<double> vec;
    if (!perronEigenpair(n, a, lambda, vec, heard)) {
        bool solved = false;
        // The general solve cannot tell how far it is: the bar goes on from
        // where the iteration left it as though the solve takes what its size
        // usually costs (about 5 s for 1,000 elements, growing as the cube).
        if (progress) {
            const double seconds = 5.0 * std::pow(double(n) / 1000.0, 3.0);
            const int expected = std::max(1, int(seconds * 1000.0 / ProgressWindow::TickBesideMs));
            progress->countTicks(std::min(percent, 99), 100, 100, expected, what);
        }
        ProgressWindow::besideTheWindowTicking([&] { solved = principalEigenpair(n, a, lambda, vec); });
        if (!solved) throw QvError(QStringLiteral("The eigenvalues of the judgment matrix could not be computed"));
    }
    lambdaMax = float(lambda);
    double sum = 0;
    for (double x : vec) sum += x;
    if (sum != 0.0)
        for (int i = 1; i <= n; ++i) w[i] = float(vec[size_t(i - 1)] / sum);
}

// n - 1 judgments that connect all n elements (a chain, or any tree of
// them) fix the priorities outright: each element's is its neighbour's
// divided by their judgment, and they meet every judgment exactly, so the
// completed matrix (each row's diagonal raised by its missing ones) gives
// lambda = n. No solve is needed, which for thousands of elements is the
// difference between a moment and a minute, and no iteration can settle on
// another root where the largest eigenvalues lie so close. False, with w
// untouched, when the judgments leave an element unreached or one is not a
// positive finite number (from an automation caller): those are solved.
bool spanningTreePriorities(int n, const SingleMatrix &H, SingleVector &w) {
    std::vector<double> p(size_t(n) + 1, 0.0);
    std::vector<int> queue;
    queue.reserve(size_t(n));
    p[1] = 1.0;
    queue.push_back(1);
    for (size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const SingleVector &row = H[i];
        for (int j = 1; j <= n; ++j) {
            if (j == i || p[size_t(j)] != 0.0) continue;
            // The judgment of the pair as given, above the diagonal (0: none).
            const float a = i < j ? row[j] : H[j][i];
            if (a == 0.0f) continue;
            if (!(a > 0.0f) || !std::isfinite(a)) return false;
            const double v = i < j ? p[size_t(i)] / double(a) : p[size_t(i)] * double(a);
            if (!(v > 0.0) || !std::isfinite(v)) return false;
            p[size_t(j)] = v;
            queue.push_back(j);
        }
    }
    if (int(queue.size()) != n) return false;
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += p[size_t(i)];
    if (!(sum > 0.0) || !std::isfinite(sum)) return false;
    for (int i = 1; i <= n; ++i) w[i] = float(p[size_t(i)] / sum);
    return true;
}

// The Krylov space's dimension between restarts: enough for clusters whose
// judgments leave the largest eigenvalues close together (many missing ones
// raise every diagonal entry alike), small beside any cluster it serves.
constexpr int KrylovDimension = 32;

using RowMajor = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// The matrix's products for the solver, counted against a budget: past it the
// solve stops (by the exception, the solver's only way out) and the caller
// solves in full. Each product tells progress how much of the budget is spent.
struct PerronProducts {
    using Scalar = double;
    struct OverBudget {};
    Eigen::Map<const RowMajor> A;
    qint64 budget;
    const std::function<void(double)> &progress;
    mutable qint64 products = 0;
    Eigen::Index rows() const { return A.rows(); }
    Eigen::Index cols() const { return A.cols(); }
    void perform_op(const double *x, double *y) const {
        if (++products > budget) throw OverBudget{};
        Eigen::Map<Eigen::VectorXd>(y, A.rows()).noalias() = A * Eigen::Map<const Eigen::VectorXd>(x, A.cols());
        if (progress) progress(double(products) / double(budget));
    }
};

} // namespace

bool perronEigenpair(int n, const std::vector<double> &a, double &lambda, std::vector<double> &vector,
                     const std::function<void(double)> &progress) {
    if (n < 1 || a.size() < size_t(n) * size_t(n)) return false;
    const size_t count = size_t(n) * size_t(n);
    for (size_t i = 0; i < count; ++i)
        if (!(a[i] >= 0.0) || !std::isfinite(a[i])) return false;
    const Eigen::Map<const RowMajor> A(a.data(), n, n);
    if (!(A.rowwise().sum().maxCoeff() > 0.0)) return false;
    if (n == 1) {
        lambda = a[0];
        vector.assign(1, 1.0);
        return true;
    }
    double theta = 0.0;
    Eigen::VectorXd y;
    if (n == 2) {
        // Too small for the Krylov solver, which keeps two dimensions beside
        // the one it seeks: the general solve of a 2 x 2 costs nothing.
        std::vector<double> v;
        if (!principalEigenpair(n, a, theta, v)) return false;
        y = Eigen::Map<const Eigen::VectorXd>(v.data(), n);
    } else {
        // Converged: the residual |a v - lambda v| within what the products'
        // rounding leaves of |lambda| |v|.
        const double converged = std::max(1e-13, 4e-16 * double(n));
        // Past this many products the general solve costs less: only clusters
        // whose few judgments leave the largest eigenvalues almost equal come near it.
        PerronProducts op{A, qint64(n) + 600, progress};
        Spectra::GenEigsSolver<PerronProducts> solver(op, 1, std::min(n, KrylovDimension));
        // Started from a positive vector, which has a share of the Perron vector.
        const Eigen::VectorXd start = Eigen::VectorXd::Constant(n, 1.0);
        try {
            solver.init(start.data());
            solver.compute(Spectra::SortRule::LargestMagn, 1000, converged);
        } catch (const PerronProducts::OverBudget &) {
            return false;
        }
        if (solver.info() != Spectra::CompInfo::Successful) return false;
        const std::complex<double> t = solver.eigenvalues()(0);
        if (!(std::fabs(t.imag()) <= 1e-12 * std::fabs(t.real()))) return false;
        theta = t.real();
        y = solver.eigenvectors().col(0).real();
    }
    if (y.sum() < 0.0) y = -y;
    // Of the eigenvalues only the Perron root has a vector of one sign; where
    // the largest ones lie close together the solver may settle on another,
    // which is no answer.
    if (!(theta > 0.0) || y.minCoeff() < -1e-9 * y.maxCoeff()) return false;
    const double sum = y.sum();
    if (!(sum > 0.0) || !std::isfinite(sum)) return false;
    lambda = theta;
    vector.resize(size_t(n));
    for (int i = 0; i < n; ++i) vector[size_t(i)] = y(i) / sum;
    if (progress) progress(1.0);
    return true;
}

bool principalEigenpair(int n, const std::vector<double> &a, double &lambda, std::vector<double> &vector) {
    Eigen::MatrixXd D(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) D(i, j) = a[size_t(i) * size_t(n) + size_t(j)];
    Eigen::EigenSolver<Eigen::MatrixXd> solver(D, true);
    if (solver.info() != Eigen::Success) return false;
    const auto values = solver.eigenvalues();
    int best = 0;
    for (int k = 1; k < n; ++k)
        if (values(k).real() > values(best).real()) best = k;
    lambda = values(best).real();
    const Eigen::VectorXd vec = solver.eigenvectors().col(best).real();
    vector.assign(vec.data(), vec.data() + n);
    return true;
}

SingleMatrix NewMatrix(int n) {
    const int size = std::max(n, 0) + 1;
    return SingleMatrix(size, SingleVector(size, 0.0f));
}

SingleVector NewVector(int n) { return SingleVector(std::max(n, 0) + 1, 0.0f); }

void subBuildReciprocalMatrix(int n, const SingleMatrix &M, SingleMatrix &H, int &numMissing) {
    needMatrix(M, n);
    numMissing = 0;
    if (&M != &H) {
        growMatrix(H, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) H[i][j] = M[i][j];
    }
    for (int i = 1; i <= n; ++i) H[i][i] = 1.0f;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (H[i][j] != 0.0f) {
                H[j][i] = 1.0f / H[i][j];
            } else {
                H[j][i] = 0.0f;
                H[i][i] += 1.0f;
                H[j][j] += 1.0f;
                ++numMissing;
            }
        }
    }
}

void subFillReciprocals(int n, SingleMatrix &A) {
    needMatrix(A, n);
    for (int i = 1; i <= n; ++i) {
        A[i][i] = 1.0f;
        for (int j = 1; j < i; ++j)
            if (A[j][i] != 0.0f) A[i][j] = 1.0f / A[j][i];
    }
}

QString fcnPowerMethodEigenvector(int n, const SingleMatrix &H, SingleVector &w) {
    needMatrix(H, n);
    needVector(w, n);
    if (n < 1) return QString();
    const double tol = powerTolerance(n);
    // The matrix in double precision, converted once instead of in every
    // iteration, and the iterates, in one block: on the stack for the sizes
    // this method serves, so a recalculation of many clusters allocates nothing here.
    constexpr int kStackSize = 20;
    double stackBlock[kStackSize * kStackSize + 3 * kStackSize];
    std::vector<double> heapBlock;
    double *block = stackBlock;
    if (n > kStackSize) {
        heapBlock.resize(std::size_t(n) * std::size_t(n) + 3 * std::size_t(n));
        block = heapBlock.data();
    }
    const std::size_t N = std::size_t(n);
    double *h = block, *x = block + N * N, *y = x + N, *xOld = y + N;
    for (std::size_t i = 0; i < N; ++i) {
        const SingleVector &row = H[i + 1];
        for (std::size_t j = 0; j < N; ++j) h[i * N + j] = double(row[j + 1]);
        x[i] = h[i * N];
        y[i] = xOld[i] = 0.0;
    }
    // The loop calls nothing, so the registers stay clear through it.
    clearUpperHalves();
    for (int iter = 0; iter < MaxPowerIterations; ++iter) {
        while (x[0] > 1e9 && std::isfinite(x[0]))
            for (std::size_t i = 0; i < N; ++i) x[i] /= 1e9;
        double s = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            const double *hi = h + i * N;
            double acc = 0.0;
            for (std::size_t j = 0; j < N; ++j) acc += hi[j] * x[j];
            y[i] = acc;
            s += acc;
        }
        // The next iterate, its distance from the last one, and the last one kept.
        bool converged = true;
        for (std::size_t i = 0; i < N; ++i) {
            const double v = s > 0.0 ? y[i] / s : 0.0;
            if (!(std::fabs(v - xOld[i]) <= tol)) converged = false;
            x[i] = v;
            xOld[i] = v;
        }
        if (converged) break;
    }
    for (std::size_t i = 0; i < N; ++i) w[i + 1] = float(x[i]);
    return QString();
}

void subLambdaMax(int n, const SingleMatrix &H, const SingleVector &w, float &lambdaMax) {
    if (n < 1) return;
    needMatrix(H, n);
    needVector(w, n);
    float s = 0.0f;
    for (int i = 1; i <= n; ++i) s += H[1][i] * w[i];
    if (w[1] != 0.0f) lambdaMax = s / w[1];
}

QString fcnCalcRightEigen(int n, const SingleMatrix &M, float &lambdaMax, SingleVector &w, int &numMissing) {
    // Every cell of H that is read (rows and columns 1..n) is written first, so
    // the matrix keeps its storage, grown to the largest cluster so far.
    thread_local SingleMatrix H;
    if (int(H.size()) < std::max(n, 0) + 1) H = NewMatrix(n);
    subBuildReciprocalMatrix(n, M, H, numMissing);
    needVector(w, n);
    if (n >= 2 && numMissing == (n - 1) * (n - 2) / 2 && spanningTreePriorities(n, H, w)) {
        lambdaMax = float(n);
        return QString();
    }
    if (n < 20) {
        fcnPowerMethodEigenvector(n, H, w);
        subLambdaMax(n, H, w, lambdaMax);
    } else {
        solveLarge(n, H, lambdaMax, w);
    }
    return QString();
}

void subCalcPrioritiesAndLambda(int n, const SingleMatrix &M, SingleVector &w, float &lambdaMax, int &numMissing) {
    // Completing an already completed matrix gives the same matrix, so the
    // judgments go to the eigen-solve as they are.
    fcnCalcRightEigen(n, M, lambdaMax, w, numMissing);
    const double spanning = double(n) * (double(n) - 1.0) / 2.0 - (double(n) - 1.0);
    if (double(numMissing) == spanning) lambdaMax = float(n);
}

void subEigenvectorFullMatrix(int n, SingleMatrix &A, SingleVector &v) {
    subFillReciprocals(n, A);
    needVector(v, n);
    if (n < 1) return;
    const float tol = 1e-6f;
    SingleVector y(n + 1, 0.0f), prev(n + 1, 0.0f);
    for (int i = 1; i <= n; ++i) v[i] = A[i][1];
    for (int iter = 0; iter < MaxPowerIterations; ++iter) {
        while (v[1] > 1e9f && std::isfinite(v[1]))
            for (int i = 1; i <= n; ++i) v[i] /= 1e9f;
        float s = 0.0f;
        for (int i = 1; i <= n; ++i) {
            float acc = 0.0f;
            for (int j = 1; j <= n; ++j) acc += v[j] * A[j][i];
            y[i] = acc;
            s += acc;
        }
        for (int i = 1; i <= n; ++i) v[i] = s > 0.0f ? y[i] / s : 0.0f;
        bool converged = true;
        for (int i = 1; i <= n; ++i)
            if (!(std::fabs(v[i] - prev[i]) <= tol)) { converged = false; break; }
        for (int i = 1; i <= n; ++i) prev[i] = v[i];
        if (converged) break;
    }
}

float randomIndexAt(int position) {
    if (position < 0 || position >= RandomIndexPositions) outOfRange();
    return kRandomIndex[position];
}

float fcnRandomIndex(int n, int m) {
    if (n > 15) return -1.0f;
    if (n == 2) return 0.0f;
    if (qint64(m) > qint64(n) * (n - 1) / 2 - n) return 0.0f;
    if (n < 3 || m < 0) return 0.0f;
    int position = 1 + m;
    for (int a = 3; a <= n - 1; ++a) position += (a - 1) * (a - 2) / 2;
    return kRandomIndex[position];
}

float fcnConsistencyRatio(int n, float lambdaMax, int m) {
    if (n < 3) return 0.0f;
    const float ri = fcnRandomIndex(n, m);
    if (!(ri > 0.0f)) return 0.0f;
    // Lambda max is never below n for judgments: below it (rounding, or no
    // calculation's lambda at all) there is no inconsistency to report.
    const float ci = (lambdaMax - float(n)) / float(n - 1);
    if (!(ci > 0.0f)) return 0.0f;
    return ci / ri;
}

bool fcnJudgmentsSpanAllElements(const SingleMatrix &M, int n, int &reached) {
    if (n <= 0) {
        reached = 0;
        return false;
    }
    needMatrix(M, n);
    // Breadth-first over the judged pairs, read straight from the matrix: a
    // cluster is checked before every calculation, so no neighbour lists.
    // The usual cluster keeps its queue and marks on the stack.
    constexpr int kOnStack = 64;
    int queueOnStack[kOnStack];
    char seenOnStack[kOnStack + 1];
    std::vector<int> queueOnHeap;
    std::vector<char> seenOnHeap;
    int *queue = queueOnStack;
    char *seen = seenOnStack;
    if (n > kOnStack) {
        queueOnHeap.resize(std::size_t(n));
        seenOnHeap.resize(std::size_t(n) + 1);
        queue = queueOnHeap.data();
        seen = seenOnHeap.data();
    }
    std::fill(seen, seen + n + 1, char(0));
    seen[1] = 1;
    queue[0] = 1;
    int tail = 1;
    for (int head = 0; head < tail; ++head) {
        const int i = queue[head];
        for (int j = 1; j <= n; ++j)
            if (!seen[j] && (i < j ? M[i][j] : M[j][i]) != 0.0f) {
                seen[j] = 1;
                queue[tail++] = j;
            }
    }
    reached = tail;
    return reached == n;
}

bool fcnJudgmentsSpanAllElements(const SingleMatrix &M, int n) {
    int reached = 0;
    return fcnJudgmentsSpanAllElements(M, n, reached);
}

float fcnGeometricMean(const SingleVector &judgments, bool weighted, const SingleVector &weights,
                       float &dispersion, int &count) {
    const int upper = int(judgments.size()) - 1;
    if (weighted && int(weights.size()) - 1 < upper) {
        // Weights are read only where a judgment was made.
        for (int j = int(weights.size()); j <= upper; ++j)
            if (judgments[j] != 0.0f) outOfRange();
    }
    auto counts = [&](int j) { return judgments[j] != 0.0f && (!weighted || weights[j] > 0.0f); };

    count = 0;
    double weightSum = 0.0;
    for (int j = 1; j <= upper; ++j) {
        if (!counts(j)) continue;
        ++count;
        if (weighted) weightSum += double(weights[j]);
    }
    if (count < 1) {
        dispersion = 0.0f;
        return 0.0f;
    }
    auto exponent = [&](int j) { return weighted ? double(weights[j]) / weightSum : 1.0 / double(count); };

    double product = 1.0;
    for (int j = 1; j <= upper; ++j)
        if (counts(j)) product *= std::pow(double(judgments[j]), exponent(j));
    const float mean = float(product);
    if (!(mean > 0.0f)) {
        dispersion = 0.0f;
        return mean;
    }

    double spread = 1.0;
    float largest = 0.0f;
    for (int j = 1; j <= upper; ++j) {
        const float x = judgments[j];
        if (x == 0.0f) continue;
        if (x > 1.0f) {
            if (x > largest) largest = x;
        } else if (1.0f / x > largest) {
            largest = 1.0f / x;
        }
        if (!counts(j)) continue;
        const float r = x / mean;
        const double f = std::pow(double(r), exponent(j));
        if (r >= 1.0f) spread *= f;
        else spread /= f;
    }
    dispersion = float(spread);
    if (largest < 9.0f) largest = 9.0f;
    if (dispersion > 0.0f) dispersion = float(std::log(double(dispersion)) / std::log(double(largest)));
    return mean;
}

QString subBestFitJudgment(int n, const SingleMatrix &M, int i, int j, float &value, bool &inverted) {
    needMatrix(M, n);
    SingleMatrix work = NewMatrix(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) work[r][c] = M[r][c];
    if (i < 1 || i > n || j < 1 || j > n) outOfRange();
    work[i][j] = 0.0f;
    if (n == 2) {
        value = 100.0f;
        return QStringLiteral("No best fit when only 2 factors");
    }
    if (!fcnJudgmentsSpanAllElements(work, n)) {
        value = 100.0f;
        return QStringLiteral("judgments do not span all elements");
    }
    SingleVector w = NewVector(n);
    float lambdaMax = 0.0f;
    int missing = 0;
    subCalcPrioritiesAndLambda(n, work, w, lambdaMax, missing);
    if (w[j] == 0.0f) throw QvError(DivisionByZero, QStringLiteral("Division by zero"));
    value = w[i] / w[j];
    inverted = false;
    if (value != 0.0f && value < 1.0f) {
        value = 1.0f / value;
        inverted = true;
    }
    if (value > 99.9f) value = 99.9f;
    return {};
}

QString fcnDataGridHeadingText(QString &text) {
    const QChar lf(10);
    const QStringList lines = text.split(lf);
    const int nf = int(lines.size());
    QString result;
    for (int i = 1; i <= nf; ++i) {
        QString line = lines.at(i - 1);
        if (i == nf) {
            if (i > 1) result += lf;
            int p = int(line.indexOf(QStringLiteral("(L: ")));
            if (p < 0) p = int(line.indexOf(QStringLiteral("(G: ")));
            if (p >= 0) result += line.left(p) + lf + line.mid(p);
            else result += line;
        } else {
            for (int p = int(line.indexOf(QStringLiteral("(L: "))); p >= 0;
                 p = int(line.indexOf(QStringLiteral("(L: ")))) {
                const int close = int(line.indexOf(QLatin1Char(')'), p + 3));
                line = close < 0 ? line.left(p) : line.left(p) + line.mid(close + 1);
            }
            const int g = int(line.indexOf(QStringLiteral("(G: ")));
            // The blank before the annotation goes too; a line that starts
            // with the annotation keeps nothing.
            if (g >= 0) line = line.left(std::max(g - 1, 0));
            if (i > 1) result += lf;
            result += line;
        }
    }
    text = result;
    return result;
}

bool fcnArithmeticMean(const std::vector<double> &values, const std::vector<bool> &present, bool weighted,
                       const SingleVector &weights, bool sample, double &mean, double &spread, int &count) {
    mean = 0.0;
    spread = 0.0;
    count = 0;
    const int upper = std::min(int(values.size()), int(present.size())) - 1;
    auto weightOf = [&](int i) { return i < int(weights.size()) ? double(weights[i]) : 0.0; };
    if (!weighted) {
        double sum = 0.0, squares = 0.0;
        for (int i = 1; i <= upper; ++i) {
            if (!present[i]) continue;
            ++count;
            sum += values[i];
            squares += values[i] * values[i];
        }
        if (count == 0) return true;
        mean = sum / count;
        if (count < 2) return true;
        const double d = squares - sum * sum / count;
        if (d > 0.0) spread = std::sqrt(d / (sample ? count - 1 : count));
        return true;
    }
    double total = 0.0;
    for (int i = 1; i <= upper; ++i)
        if (present[i] && weightOf(i) > 0.0) {
            total += weightOf(i);
            ++count;
        }
    if (!(total > 0.0)) {
        count = 0;
        return false;
    }
    for (int i = 1; i <= upper; ++i)
        if (present[i] && weightOf(i) > 0.0) mean += weightOf(i) / total * values[i];
    double v = 0.0;
    for (int i = 1; i <= upper; ++i)
        if (present[i] && weightOf(i) > 0.0) v += weightOf(i) / total * (values[i] - mean) * (values[i] - mean);
    if (upper > 1) spread = std::sqrt(v);
    return true;
}

} // namespace Functions
