// Where a cluster's judgments are least consistent: the judged pair whose
// judgment strays furthest from the ratio of the priorities.
#include "model/ModelContext.h"

#include "engine/Functions.h"

// The deviation of every judged pair from the priority ratio, as a factor of
// at least 1, and the inconth-th largest of them.
void ModelContext::ConsistencyLocate(int &n, Functions::SingleMatrix &A, int inconth, int &Row, int &col) {
    const int m = n;
    Functions::subFillReciprocals(m, A);
    Functions::SingleVector w = Functions::NewVector(m);
    float lambda = 0.0f;
    int missing = 0;
    Functions::subCalcPrioritiesAndLambda(m, A, w, lambda, missing);
    Functions::SingleMatrix D = Functions::NewMatrix(m);
    for (int i = 1; i < m; ++i)
        for (int j = i + 1; j <= m; ++j) {
            float x = A[i][j];
            if (x == 0.0f) continue;
            if (x < 0.0f) x = -1.0f / x;
            const float r = x / (w[i] / w[j]);
            D[i][j] = r >= 1.0f ? r : 1.0f / r;
        }
    auto largest = [&] {
        float best = 0.0f;
        for (int i = 1; i < m; ++i)
            for (int j = i + 1; j <= m; ++j)
                if (D[i][j] > best) {
                    best = D[i][j];
                    Row = i;
                    col = j;
                }
    };
    for (int k = 1; k < inconth; ++k) {
        largest();
        if (Row > 0 && col > 0) D[Row][col] = 0.0f;
    }
    largest();
}
