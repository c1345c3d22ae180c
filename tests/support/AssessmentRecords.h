// Records of the assessment put straight into the open model: value
// formulas of covering objectives, their intensities, data, values, dormant
// elements and judgments, for the tests of the formula grid, the curve
// editor, the data grid's links and the conversions between formulas and
// judgments. Needs no window (AssessmentFixture.h adds the window's steps).
#pragma once
#include "assessment/AssessmentCommands.h"
#include "model/ModelContext.h"
#include "model/records.h"

#include <QString>
#include <vector>

namespace QvTest {

// What the calculation of the judgment grid hands back: the size of the
// cluster taken, the matrix, the priorities (from 1), the inconsistency and
// the count of missing judgments.
struct GridCalculation {
    int n = 0;
    std::vector<std::vector<float>> M;
    std::vector<float> w;
    float incon = 0;
    int missing = 0;
};

// The judgment grid's cluster of n elements calculated by the assessment's
// commands c of the model m, marked as needing it first; action is the
// code for what to do with the result (2 records it, 3 only computes).
inline GridCalculation calculateTheGrid(ModelContext &m, AssessmentCommands &c, int n, int action) {
    GridCalculation r;
    r.n = n;
    m.mCalcNeeded = true;
    c.CalculateWhatsInFlex(r.n, r.M, r.w, r.incon, r.missing, action);
    return r;
}

// A formula of type `type` (the stored FType code) for wrt, over data from
// low to high, with the curve's bend; the empty texts leave a field unset.
inline llCritFormula &addRangedFormula(cLLcritFormulas &c, const QString &wrt, const QString &type, const QString &low = {},
                                       const QString &high = {}, const QString &curvature = {}) {
    llCritFormula f;
    f.WRT = wrt;
    f.FType = type;
    f.Low = low;
    f.High = high;
    f.Curvature = curvature;
    return c.Add(f, wrt);
}

// An intensity of wrt's ratings or steps: its priority and, for steps, the
// datum from which it holds; the intensity's name is not touched.
inline llCritIntensity &addIntensityOf(cLLcritIntensities &c, const QString &wrt, const QString &iid, double lp, double stepGE = 0) {
    llCritIntensity i;
    i.WRT = wrt;
    i.IID = iid;
    i.StepGE = stepGE;
    i.Lpriority = lp;
    return c.Add(i, wrt + iid);
}

// An alternative's datum under a covering objective, keyed as the model keys
// it (AID and WRT joined).
inline AltData &addDatum(cAltData &c, const QString &aid, const QString &wrt, const QString &data) {
    AltData d;
    d.AID = aid;
    d.WRT = wrt;
    d.Data = data;
    return c.Add(d, aid + wrt);
}

// An alternative's value under a covering objective, keyed as the model
// keys it (AID and WRT joined).
inline AltValue &addValue(cAltValues &c, const QString &aid, const QString &wrt, double v) {
    AltValue r;
    r.AID = aid;
    r.WRT = wrt;
    r.Value = v;
    return c.Add(r, aid + wrt);
}

// An alternative made dormant under wrt: its priority record there, with
// no priority, holds the mark.
inline AltPrty &addDormant(cAltPriorities &c, const QString &aid, const QString &wrt) {
    AltPrty p;
    p.AID = aid;
    p.WRT = wrt;
    p.Dormant = true;
    return c.Add(p, aid + wrt);
}

// The intensities' keys (WRT and IID joined) in the collection's order,
// separated by spaces.
inline QString intensityKeys(const cLLcritIntensities &c) {
    QStringList out;
    for (const llCritIntensity &r : c) out << r.WRT + r.IID;
    return out.join(QLatin1Char(' '));
}

// The judgment of n1 over n2 with respect to wrt, keyed as the model keys it
// (wrt, n1 and n2 joined) and with no participant set.
inline Judgment &addJudgmentRecord(cJudgments &c, const QString &wrt, const QString &n1, const QString &n2, double j) {
    Judgment r;
    r.WRT = wrt;
    r.N1 = n1;
    r.N2 = n2;
    r.j = j;
    return c.Add(r, wrt + n1 + n2);
}

} // namespace QvTest
