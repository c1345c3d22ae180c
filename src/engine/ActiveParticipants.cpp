/*
 * Reads the people taking part from the model's own query and turns them into parallel arrays of
 * ids, names, weights, waves and keypad numbers, where one index means one person. The SQL is
 * first prepared into the model's scratch, then opened and walked row by row, and the weights are
 * scaled once all rows are in. Ids, names and weights stay in the scratch and are also copied out
 * to the caller, while waves and keypads stay on the model. Slot 0 of each array is a filler, so
 * people count from 1.
 */
#include "engine/ActiveParticipants.h"
#include "model/EngineScratch.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/StartupValues.h"
#include "model/LoadRead.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "model/SqlChecks.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cmath>

namespace IndivBas {

namespace {

// The People table has a weight column; a catalogue that cannot be read counts as none.
bool peopleHaveWeights(db::Connection &cn) {
    try {
        for (const auto &c : cn.Columns(QStringLiteral("People")))
            if (c.name.compare(QLatin1String("weight"), Qt::CaseInsensitive) == 0) return true;
    } catch (const QvError &) {
        // An unreadable catalogue means no weights, which is the safe reading.
    }
    return false;
}

// The leading number of a stored text (an empty, null or non-numeric text is 0), rounded.
int leadingWhole(const QVariant &v) {
    if (v.isNull()) return 0;
    const double d = LoadRead::Val(v.toString());
    // Tested before the cast, since converting a double beyond int's range is undefined; such a
    // value counts as 0. Halves round away from zero, so 2.5 gives 3.
    if (!std::isfinite(d) || std::fabs(d) > 2147483647.0) return 0;
    return int(std::lround(d));
}

void load(ModelContext &m);

} // namespace

// An empty query is no exception here: the result has count 0 and arrays holding just the filler
// slot, and mAbort is set. With no open connection, load throws.
Engine::ActiveParticipants subLoadActiveParticipants(ModelContext &m) {
    load(m);
    Engine::ActiveParticipants out;
    out.count = engineScratch(m).mNumToCombine;
    out.pids = engineScratch(m).ActivePID;
    out.names = engineScratch(m).ActivePName;
    out.weights = engineScratch(m).ActivePWeight;
    out.weightsExist = engineScratch(m).mbPlayerWeightsExist;
    return out;
}

namespace {

void load(ModelContext &m) {
    // Cleared ahead of the connection check, so a throw or an empty query does not leave the
    // previous people in the arrays.
    engineScratch(m).ActivePID.assign(1, 0);
    engineScratch(m).ActivePName.assign(1, QString());
    engineScratch(m).ActivePWeight.assign(1, 0.0f);
    m.ActivePwaveKP[0].assign(1, 0);
    m.ActivePwaveKP[1].assign(1, 0);
    engineScratch(m).mbPlayerWeightsExist = false;
    if (!m.mAdoCn) throw QvError(QStringLiteral("No model is open"));
    db::Connection &cn = *m.mAdoCn;
    // When this is false the weights stay 0 and weighting by player is switched off at the end.
    const bool readWeights = m.mFacilitator && peopleHaveWeights(cn);

    // Must come before the query is opened, because it fills mPeopleToCombine.
    Participants::setSqlPeopleToCombine(m);
    db::Recordset rs;
    // The query comes from the model: it may not run without end nor take all memory.
    SqlChecks::openBoundedQuery(rs, engineScratch(m).mPeopleToCombine, cn);
    engineScratch(m).mNumToCombine = rs.RecordCount();
    if (engineScratch(m).mNumToCombine == 0) {
        m.mAbort = -1;
        m.questions().say(QStringLiteral("No active participants.  Use Window - People to add participants."));
        return;
    }

    auto &keypads = StartupSettings::values();
    m.mMaxWave = 0;
    m.mNumActivePWithWeights = 0;
    keypads.gKeypadMaxNum = 0;
    double weightSum = 0.0;
    const int n = engineScratch(m).mNumToCombine;
    engineScratch(m).ActivePID.assign(n + 1, 0);
    engineScratch(m).ActivePName.assign(n + 1, QString());
    engineScratch(m).ActivePWeight.assign(n + 1, 0.0f);
    m.ActivePwaveKP[0].assign(n + 1, 0);
    m.ActivePwaveKP[1].assign(n + 1, 0);
    int i = 0;
    // The bound on i keeps writes inside the arrays, which were sized from RecordCount.
    for (; !rs.eof() && i < n; rs.MoveNext()) {
        ++i;
        // The anonymous number is the row's position in the query, not the PID, so another sort
        // order gives a person another label.
        const QString name = m.windowHooks().anonymousParticipants() ? QStringLiteral("Person %1").arg(i)
                                                       : rs.value(QStringLiteral("PersonName")).toString();
        engineScratch(m).ActivePName[i] = name;
        m.windowHooks().subActiveNamesToVoteGrid(i, name);
        const int wave = leadingWhole(rs.value(QStringLiteral("Wave")));
        const int keypad = leadingWhole(rs.value(QStringLiteral("Keypad")));
        m.ActivePwaveKP[0][i] = wave;
        m.ActivePwaveKP[1][i] = keypad;
        const int pid = rs.value(QStringLiteral("PID")).toInt();
        engineScratch(m).ActivePID[i] = pid;
        // A technographer keypad of 0 disables this check. It only warns, and the person stays
        // loaded.
        if (keypads.gKeypadTechnographer != 0 && keypad == keypads.gKeypadTechnographer && pid != 0)
            m.questions().say(QStringLiteral("Warning: ") + name + QStringLiteral(" has same keypad number as technographer."));
        if (pid == 1)
            m.questions().say(QStringLiteral("Warning: The P1 or 'combined' participant should normally be excluded by "
                                             "checking the combined field in the People table."));
        if (wave > m.mMaxWave) m.mMaxWave = wave;
        // Capped to fit qint16: keypad 40000 is recorded as 32767 here, while ActivePwaveKP keeps
        // 40000.
        if (keypad > keypads.gKeypadMaxNum) keypads.gKeypadMaxNum = qint16(qMin(keypad, 32767));
        if (readWeights) {
            const QVariant w = rs.value(QStringLiteral("Weight"));
            // A stored number as it is; a text (a column made by the user) read as stored text is.
            bool isNumber = false;
            double weight = w.isNull() ? 0.0 : w.toDouble(&isNumber);
            if (!w.isNull() && !isNumber) weight = Globals::fcnToDouble(w.toString(), QLocale::c());
            // A missing, zero, negative or non-finite weight leaves the person in the list with
            // weight 0, outside the sum and the count.
            if (std::isfinite(weight) && weight > 0.0) {
                engineScratch(m).ActivePWeight[i] = float(weight);
                weightSum += weight;
                ++m.mNumActivePWithWeights;
                engineScratch(m).mbPlayerWeightsExist = true;
            }
        }
    }
    rs.Close();
    if (engineScratch(m).mbPlayerWeightsExist && weightSum > 0.0) {
        // Scales the weights to add up to 1: 2, 1 and 1 become 0.5, 0.25 and 0.25.
        for (int k = 1; k <= n; ++k) engineScratch(m).ActivePWeight[k] = float(engineScratch(m).ActivePWeight[k] / weightSum);
    } else if (!engineScratch(m).mbPlayerWeightsExist) {
        m.mbWeightByPlayer = false;
    }
    m.windowHooks().subSetVoteGridRows(n + 1);
}

} // namespace

// Does nothing when there is no current model; otherwise the loaded state is the outcome and the
// returned copy is dropped.
void subLoadActiveParticipants() {
    if (ModelContext *w = currentModel()) subLoadActiveParticipants(*w);
}

} // namespace IndivBas

namespace Participants {

// The rewrite changes mPeopleActive itself: "where Participating order by PID" becomes "where
// Participating <> 0 order by PID", as not every SQL dialect accepts a bare column as a condition.
// A second call no longer matches the rewritten text. The returned reference points into the
// scratch, so the next call for the same model changes what it shows.
const QString &setSqlPeopleToCombine(ModelContext &m) {
    if ((m.mDbSource == 3 || m.mDbSource == 4) && m.mPeopleActive.toUpper().contains(QStringLiteral("WHERE PARTICIPATING ORDER")))
        m.mPeopleActive.replace(QStringLiteral("where Participating order"), QStringLiteral("where Participating <> 0 order"));
    engineScratch(m).mPeopleToCombine = SqlChecks::sqlPeopleToCombine(m.mPeopleActive, m.mDbSource);
    return engineScratch(m).mPeopleToCombine;
}

} // namespace Participants
