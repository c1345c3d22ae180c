/*
 * Turns a judgment into stored order first, so that a pair given either way round reaches the same
 * key, then edits or removes the record under that key or adds a new one, and returns which of
 * these happened.
 */
#include "engine/JudgmentWrite.h"

#include "common/Conversions.h"
#include "engine/EngineSupport.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

namespace Engine {

JudgmentWritten writeJudgment(ModelContext &m, const QString &WRT, const QString &a, const QString &b, double j,
                              const JudgmentWrite &how) {
    using Missing = JudgmentWrite::Missing;
    if (j == 0.0 && how.missing == Missing::Ignored) return JudgmentWritten::Nothing;
    QString n1 = a, n2 = b;
    orderPair(n1, n2, j);
    // Done after the inversion: 3 given for a swapped pair becomes 1/3 and is kept as
    // 0.333333333333333, the number compared with the held value below.
    if (how.fifteenDigits) j = Conv::CStr(j).toDouble();
    const QString key = WRT + n1 + n2;
    if (Judgment *r = m.store().mcJudgments.Find(key)) {
        if (j == 0.0 && how.missing == Missing::Removes) {
            m.store().mcJudgments.Remove(key);
            return JudgmentWritten::Removed;
        }
        if (how.same == JudgmentWrite::Same::LeavesAlone && r->j == j) return JudgmentWritten::Nothing;
        r->j = j;
        if (how.marksExisting) r->Changed = true;
        return JudgmentWritten::Updated;
    }
    // No record exists here, so a zero under NotAdded or Removes has nothing to empty or take out.
    if (j == 0.0 && how.missing != Missing::Stored) return JudgmentWritten::Nothing;
    Judgment r;
    r.WRT = WRT;
    r.N1 = n1;
    r.N2 = n2;
    r.j = j;
    r.PID = how.pid;
    r.Changed = how.marksAdded;
    m.store().mcJudgments.Add(r, key);
    return JudgmentWritten::Added;
}

QString participantText(float pid) { return Conv::CStr(double(pid)); }

} // namespace Engine
