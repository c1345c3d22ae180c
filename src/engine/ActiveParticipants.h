// The active participants of a group decision: who the active-participants
// query selects (the combined participant aside), in the order every group
// feature lists, combines and routes them, with their names, normalised
// weights, voting waves and keypad numbers.
#pragma once
#include <QString>
#include <vector>

class ModelContext;

namespace Engine {

// The active participants a load found, by position from 1 (entry 0 unused).
struct ActiveParticipants {
    int count = 0;                     // how many take part
    std::vector<int> pids = std::vector<int>(1, 0);
    std::vector<QString> names = std::vector<QString>(1);
    std::vector<float> weights = std::vector<float>(1, 0.0f);   // sum to 1 when any has a weight
    bool weightsExist = false;
};

} // namespace Engine

namespace IndivBas {

// Rebuilds ActivePID, ActivePName, ActivePWeight and ActivePwaveKP (from 1,
// entry 0 unused) and mNumToCombine, mMaxWave, mNumActivePWithWeights,
// mbPlayerWeightsExist from the People table; clears mbWeightByPlayer when no
// one has a weight, and resets the keypad count to the highest keypad in use.
// Weights are read only for the facilitator and only when People has a
// weight column. No one to combine: says so, sets mAbort (-1) and leaves the
// arrays empty; mAbort is never cleared here, callers test and clear it.
// Returns the participants loaded.
Engine::ActiveParticipants subLoadActiveParticipants(ModelContext &m);
// The same on the current main window; nothing without one.
void subLoadActiveParticipants();

} // namespace IndivBas

namespace Participants {

// Rebuilds m.mPeopleToCombine from the active-participants query and returns
// it. In a SQL Server model a query selecting "where Participating order" is
// corrected in m.mPeopleActive itself first, since the server wants a
// comparison there.
const QString &setSqlPeopleToCombine(ModelContext &m);

} // namespace Participants
