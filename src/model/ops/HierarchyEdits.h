// The hierarchy's edits of the open model in memory: the definitions and the
// current participant's records of nodes made, renamed, re-parented, reset
// and removed, the records a copied plex takes from its originals, the local
// priorities of a cluster, and the alternatives' names and active set. The
// rows of the model database the hierarchy writes at once are
// HierarchyWrites.h. A definition renamed and the edits of the alternatives
// (added, renamed, made active or inactive) note their change themselves; the
// others are steps of a hierarchy command whose edit of the model's trees
// (ModelContext's hierarchy operations) or of the alternatives notes the change.
#pragma once
#include "model/CopiedNode.h"
#include "platform/KeyedCollection.h"

#include <QString>
#include <vector>

class ModelContext;
struct NodeInfo;

namespace HierarchyEdits {

// ---- a node's definition ----

// A new definition of node nid named name, naming parent (none for the goal
// and the trash can's nodes).
// Notes nothing: a step of addNodeRecords, whose node the model's tree edit notes.
void addNodeDefinition(ModelContext &m, const QString &nid, const QString &name, const QString &parent = QString());
// The definition and the current participant's record of a new node.
void addNodeRecords(ModelContext &m, const QString &nid, const QString &name, const QString &parent);
// The definition's parent, where nid has a definition that names another.
// Notes nothing: the parent the model's tree gives the node, set by the tree's edit that notes the change.
void setNodeParent(ModelContext &m, const QString &nid, const QString &parent);
// The definition's name, noted as a Nodes change of nid (nothing changed or
// noted when nid has no definition).
void setNodeName(ModelContext &m, const QString &nid, const QString &name);
// The definition of nid removed; throws when it has none.
// Notes nothing: a step of an edit of the hierarchy whose change of the model's trees notes it.
void removeNodeDefinition(ModelContext &m, const QString &nid);
// The definition and the current participant's record of nid, each removed
// where there is one (nid taken by value: it may be the definition's own).
// Notes nothing: a step of an edit of the hierarchy whose change of the model's trees notes it.
void removeNodeRecords(ModelContext &m, QString nid);

// ---- the current participant's record of a node ----
// The names below say two things about each edit of a record: "set..."
// leaves the record as the save will find it, "mark..." marks it changed so
// the next save writes it; "...Recorded..." edits only a node that has its
// record, the others make the record when there is none.

// A new record of nid for the current participant, with local priority lpriority.
// Notes nothing: a record made for a node that has none, as the captions and the calculation make one, no edit of the user's.
const NodeInfo &addNodeRecord(ModelContext &m, const QString &nid, double lpriority = 0.0);
// The record of nid as it is, made first when it has none.
NodeInfo ensureNodeRecord(ModelContext &m, const QString &nid);
// The record of nid put back as it was, where it still has one.
// Notes nothing: a step of an edit of the hierarchy whose change of the model's trees notes it.
void putBackNodeRecord(ModelContext &m, const QString &nid, const NodeInfo &before);
// The local priority of nid (record made when it has none), marked changed.
// Notes nothing: a step of an edit of the hierarchy whose change of the model's trees notes it.
void setLocalPriority(ModelContext &m, const QString &nid, double lpriority);
// Whether the cluster below nid counts as assessed (record made when it has none; not marked).
void setClusterAssessed(ModelContext &m, const QString &nid, bool assessed);
// The cluster below nid waits for its judgments again: its eigenvalue and its
// count of missing judgments go to 0 (record made when it has none), marked
// changed. Returns the eigenvalue it had.
// Notes nothing: a step of an edit of the hierarchy whose change of the model's trees notes it.
double clearClusterResults(ModelContext &m, const QString &nid);
// Whether the cluster below nid counts as assessed, marked changed; false
// (and nothing made) when nid has no record.
// Notes nothing: a step of an alternative's insertion, which notes the alternative's change.
bool markRecordedClusterAssessed(ModelContext &m, const QString &nid, bool assessed);
// The cluster below nid is to be assessed again, not marked; nothing
// without its record. Noted as the cluster's priorities of the participant
// shown, no edit of the user's (the model stays as saved as it was).
void setRecordedClusterUnassessed(ModelContext &m, const QString &nid);
// Whether the cluster below nid counts as assessed, marked changed (the
// record made as the calculation makes one when it has none).
// Notes nothing: a step of a replacement of the alternatives, which notes its change.
void markClusterAssessed(ModelContext &m, const QString &nid, bool assessed);
// The cluster below nid assessed in comparison mode jMode, marked changed
// (the record made as the calculation makes one when it has none): the last
// step of a cluster's calculation, whose records are then in place. Noted as
// a change of the model's priorities that is no edit of the user's: the
// calculation gives what the recorded judgments (noted as they were
// recorded) give, so the model stays as saved as it was.
void markClusterAssessedInMode(ModelContext &m, const QString &nid, const QString &jMode);
// The node's record marked changed for the save (made as the calculation
// makes one when it has none), and the same only where it has its record.
void markNodeChanged(ModelContext &m, const QString &nid);
// Notes nothing: the node's record marked for the save with its document, which the document's write notes.
void markRecordedNodeChanged(ModelContext &m, const QString &nid);
// The eigenvalue of nid's cluster, where it has a record.
// Notes nothing: a step of an edit of the hierarchy whose change of the model's trees notes it.
void setNodeEigenValue(ModelContext &m, const QString &nid, double eigenValue);
// The judgment mode of nid's cluster, where it has a record.
// Notes nothing: the mode a cluster shown takes when it has none (the facilitator's, the model's), no edit of the user's; a host's choice of the mode through it leaves the model as saved as it was, as it always has.
void setJudgmentMode(ModelContext &m, const QString &nid, const QString &mode);

// ---- a plex copied ----

// Each copied node (E2) takes its original's (E1) records below it, marked
// changed: the judgments (a pair between children mapped to the copy's
// children, skipped when one is not in the copy; a pair whose order flips
// takes the reciprocal), and where the copy has none of its own yet the
// alternatives' priorities, data and values, the formula and its
// intensities. The judgments, formulas, data and values are then marked for the
// next save, and the copy is noted as one Judgments change.
void copyNodesRecords(ModelContext &m, const KeyedCollection<CopiedNode> &map);

// ---- the local priorities of alternatives ----

// The cluster of n alternatives below wrt (engineScratch(m).ClusterNIDs) takes
// values pty[1..n] as its local priorities, normalised to sum 1: a zero
// value makes its alternative dormant; all zero leaves the cluster
// unassessed. Throws QvError when pty holds fewer values than a nonzero sum needs.
// Notes nothing: a step of an extraction of priorities from values, which notes them.
void setPrioritiesFromValues(ModelContext &m, const QString &wrt, int n, const std::vector<float> &pty);
// The local priority of alternative aid under wrt (record made for the
// current participant when it has none), marked changed.
// Notes nothing: a step of an alternative's insertion, which notes the alternative's change.
void setAltLocalPriority(ModelContext &m, const QString &aid, const QString &wrt, double lpriority);
// The local priority of alternative aid under wrt back to 0, marked changed, where it has a record.
// Notes nothing: a step of an alternative's insertion, which notes the alternative's change.
void clearAltLocalPriority(ModelContext &m, const QString &aid, const QString &wrt);

// ---- alternatives ----

// A new global alternative; throws when aid is in use, adding nothing.
void addGlobalAlternative(ModelContext &m, const QString &aid, const QString &name);
// aid appended to the active alternatives.
void appendActiveAlternative(ModelContext &m, const QString &aid);
// The active alternative at pos (1 for the first) taken out of the active set.
void removeActiveAlternativeAt(ModelContext &m, int pos);
// No alternative is active (taken out last first).
void clearActiveAlternatives(ModelContext &m);
// The global alternative aid renamed, noted as an Alternatives change of aid
// (the name it has already notes nothing); false (nothing changed, nothing
// noted) when there is none.
bool renameAlternative(ModelContext &m, const QString &aid, const QString &name);

} // namespace HierarchyEdits
