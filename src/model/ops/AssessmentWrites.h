// The assessment's and the priority engine's writes of rows the save does
// not write itself: a participant's judgments posted from the grid, the
// assessment modes set for every participant, the results erased for other
// participants, the rows a formula's change takes away, and the local
// priorities computed for every participant. Named operations on the open
// model's connection, every value bound; none asks anything. Each marks the
// model unsaved: what it writes is the model's until the next save.
#pragma once
#include <QString>
#include <QVariant>

class ModelContext;

namespace AssessmentWrites {

// One judgment of a participant, stored or replaced (J and Note).
void postJudgment(ModelContext &m, int pid, const QString &wrt, const QString &n1, const QString &n2, const QVariant &j,
                  const QString &note);

// The judgment mode of a node for every participant.
void setModeForAll(ModelContext &m, const QString &nid, const QString &jMode);
// The node's enforced mode, with its codes for every participant when it is
// enforced, else for participant pid alone.
void setEnforcedMode(ModelContext &m, const QString &nid, bool enforce, const QString &jMode, const QString &jType,
                     const QString &jQMode, int pid);

// ---- erasing for other participants ----
void eraseJudgment(ModelContext &m, int pid, const QString &wrt, const QString &n1, const QString &n2);
// A node's local priority and dormant mark of participant pid, reset.
void resetElement(ModelContext &m, int pid, const QString &nid);
// A cluster's assessed mark, eigenvalue and missing count of participant pid, reset.
void resetCluster(ModelContext &m, int pid, const QString &wrt);
// An alternative's priority and dormant mark under wrt of participant pid, reset.
void resetAltPriority(ModelContext &m, int pid, const QString &aid, const QString &wrt);

// ---- a formula's change ----
// The values under wrt of participant pid.
void removeValues(ModelContext &m, const QString &wrt, const QVariant &pid);
// The data under wrt that name the intensity iid, of every participant.
void removeDataOfIntensity(ModelContext &m, const QString &wrt, const QString &iid);
// Every participant's data, values or judgments under wrt.
void removeAllData(ModelContext &m, const QString &wrt);
void removeAllValues(ModelContext &m, const QString &wrt);
void removeAllJudgments(ModelContext &m, const QString &wrt);

// ---- the engine ----
// Every participant's local priority of nid but the facilitator's.
void setPriorityForParticipants(ModelContext &m, const QString &nid, double lpriority);
// An alternative's value, and its priority, under wrt of participant pid.
void removeAltValue(ModelContext &m, int pid, const QString &wrt, const QString &aid);
void removeAltPriority(ModelContext &m, int pid, const QString &wrt, const QString &aid);

} // namespace AssessmentWrites
