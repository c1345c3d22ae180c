// Alternatives' values from pairwise comparisons (formula type 9): the
// priorities of a cluster of alternatives become values, the best being 1;
// with linking on, the alternatives valued before are valued together with
// them from the participant's judgments among all of them.
#include "model/ModelContext.h"

#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "model/ModelStore.h"

namespace {

bool dormantUnder(const ModelContext &m, const QString &AID, const QString &WRT) {
    const AltPrty *p = m.mcAltsPrty.Find(AID + WRT);
    return p && p->Dormant;
}

} // namespace

void ModelContext::SetupPartialMatrixFromAltJudgments(const QString &WRT, const std::vector<QString> &AIDs,
                                                      std::vector<std::vector<float>> &a, int &numActive) {
    const int k = int(AIDs.size()) - 1;
    std::vector<bool> dormant(std::size_t(k + 1), false);
    for (int i = 1; i <= k; ++i) dormant[i] = dormantUnder(*this, AIDs[i], WRT);
    int r = 0;
    for (int i = 1; i <= k; ++i) {
        if (dormant[i]) continue;
        ++numActive;
        ++r;
        int c = r;
        for (int j = i + 1; j <= k; ++j) {
            if (dormant[j]) continue;
            ++c;
            a.at(r).at(c) = Engine::storedJudgment(*this, WRT, AIDs[i], AIDs[j]);
        }
    }
}

void ModelContext::subNormalizegcAltsValues(int n, const std::vector<QString> &elements, const QString &WRT) {
    bool gridCalculating = false;
    subNormalizegcAltsValues(n, elements, WRT, gridCalculating);
}

void ModelContext::subNormalizegcAltsValues(int n, const std::vector<QString> &elements, const QString &WRT,
                                            bool &gridCalculating) {
    // 1. The user has judged the alternatives that waited to be linked: their
    // values are normalised and the active alternatives are the real ones again.
    if (mcAltsActiveSavedWhileLinkingAlts.Count() > 0) {
        double m = 0.0;
        for (const QString &aid : mcAltsActive)
            if (const AltValue *v = mcAltsValues.Find(aid + WRT); v && v->Value > m) m = v->Value;
        if (m > 0.0) {
            for (const QString &aid : mcAltsActive)
                if (AltValue *v = store().mcAltsValues.Find(aid + WRT)) {
                    v->Value /= m;
                    v->Changed = true;
                }
            mAltValuesChanged = true;
        }
        store().mcAltsActive = mcAltsActiveSavedWhileLinkingAlts;
        mcAltsActiveSavedWhileLinkingAlts = cAltsActive();
        gridCalculating = true;
        return;
    }

    // 2. The valued alternatives: the cluster's (a missing value record counts
    // as valued), then, with linking on, those valued before.
    QStringList listed;
    double m = 0.0;
    for (int i = 1; i <= n && i < int(elements.size()); ++i) {
        const AltValue *v = mcAltsValues.Find(elements[i] + WRT);
        if ((!v || v->Value > 0.0) && !listed.contains(elements[i])) listed << elements[i];
        if (v && v->Value > m) m = v->Value;
    }
    const QStringList clusterListed = listed;
    bool extended = false;
    if (mbLinkAltsInDataGrid) {
        for (const AltGlobal &g : mcAltsGlobal) {
            const AltValue *v = mcAltsValues.Find(g.AID + WRT);
            if (v && v->Value > 0.0 && !listed.contains(g.AID)) {
                listed << g.AID;
                extended = true;
            }
        }
    } else {
        for (const AltGlobal &g : mcAltsGlobal) {
            if (listed.contains(g.AID)) continue;
            if (AltValue *v = store().mcAltsValues.Find(g.AID + WRT)) {
                v->Value = 0.0;
                v->Changed = true;
                mAltValuesChanged = true;
            }
        }
    }

    if (extended) {
        // 4. All listed alternatives from the judgments among them.
        const int k = int(listed.size());
        std::vector<QString> AIDs(1);
        AIDs.insert(AIDs.end(), listed.begin(), listed.end());
        Functions::SingleMatrix a = Functions::NewMatrix(k);
        int numActive = 0;
        SetupPartialMatrixFromAltJudgments(WRT, AIDs, a, numActive);
        Functions::subFillReciprocals(numActive, a);
        if (numActive > 0 && Functions::fcnJudgmentsSpanAllElements(a, numActive)) {
            Functions::SingleVector p = Functions::NewVector(numActive);
            if (numActive == 1) {
                p[1] = 1.0f;
            } else {
                float lambda = 0.0f;
                int missing = 0;
                Functions::subCalcPrioritiesAndLambda(numActive, a, p, lambda, missing);
            }
            float largest = 0.0f;
            for (int r = 1; r <= numActive; ++r) largest = std::max(largest, p[r]);
            // The priorities belong to the non-dormant listed alternatives in
            // order; a dormant one takes no part and keeps its value.
            int r = 0;
            for (int i = 1; i <= k; ++i) {
                if (dormantUnder(*this, AIDs[i], WRT)) continue;
                ++r;
                subSetgcAltsValue(AIDs[i], WRT, largest > 0.0f ? p[r] / largest : p[r]);
            }
            return;
        }
        // The judgments do not link them all. While the user calculates the
        // grid, the user is to add the missing ones. A recalculation from the
        // stored judgments walks on to other clusters, which must keep the
        // real active alternatives: there the cluster is normalised alone.
        if (gridCalculating) {
            mcAltsActiveSavedWhileLinkingAlts = mcAltsActive;
            cAltsActive linking;
            for (const QString &aid : listed) linking.Add(aid);
            store().mcAltsActive = linking;
            mNodeInFlex.clear();
            windowHooks().linkAlternativesByJudgments();
            gridCalculating = false;
            return;
        }
        listed = clusterListed;
    }

    // 5. Plain normalisation of the listed alternatives.
    if (m > 0.0) {
        for (const QString &aid : listed) {
            AltValue *v = store().mcAltsValues.Find(aid + WRT);
            if (!v) continue;
            v->Changed = true;
            const float value = float(v->Value / m);
            v->Value = value;
            subSetgcAltsValue(aid, WRT, value);
        }
    }
}
