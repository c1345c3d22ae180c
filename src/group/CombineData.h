// The combined participant's data and values (PID 1) from those of the
// participants to combine: per alternative and covering objective, the
// (weighted) arithmetic mean of their rows in AltsData and AltsValues,
// written straight into the model database, for the participants to combine
// a load returned; no window, no prompts.
#pragma once
#include "engine/ActiveParticipants.h"

#include <QString>
#include <QStringList>
#include <vector>

class ModelContext;

namespace Participants {

// One weight per position 1..count of the participants to combine (entry 0
// unused): their weights when m.mbWeightByPlayer, else an equal share.
// Empty when there is nobody to combine.
std::vector<float> combineWeights(const ModelContext &m, const Engine::ActiveParticipants &active);

// The mean of the numbers of rows given as (PID, number): each row weighs with
// the weight of the first position whose participant has its PID; rows of anyone
// else are left out. 0 when the weights that took part add up to 0.
struct PidNumber {
    int pid;
    double x;
};
double weightedMean(const Engine::ActiveParticipants &active, const std::vector<float> &weights, const std::vector<PidNumber> &rows);

// The number a text begins with ("12 kg" is 12, "abc" is 0): digits, with "."
// as the decimal point and an optional sign and exponent.
double leadingNumber(const QString &text);

// Rewrites the combined participant's data and values of the covering
// objectives (their earlier combined rows go first), and with costs also the
// combined costs ("N0"; earlier combined costs of alternatives without
// participants' costs stay). Data are written with the user's decimal
// separator, values as numbers; a mean of 0 is the datum "0". Everything
// is one transaction: on a failure (thrown as QvError) nothing has changed.
void combineAltDataValues(ModelContext &m, const Engine::ActiveParticipants &active, const QStringList &objectives, bool costs);

// What a combination of data takes (what: 1 the entire model, 2 the plex of
// the selected node, 3 the current node): the covering objectives, and
// whether the costs go too. The entire model takes every covering objective
// and the costs; the plex the covering objectives below the selected node,
// and the current node its own, when the data grid's current column as it
// was last left (gridColumn, -1 without a grid) is a covering objective's;
// that column being the costs takes the costs alone.
void dataScope(ModelContext &m, int gridColumn, int what, QStringList &objectives, bool &costs);

} // namespace Participants
