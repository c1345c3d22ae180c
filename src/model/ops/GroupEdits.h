// Edits of the open model in memory that the group windows make: the
// participants' model properties, frozen judgments and data, the combined
// participant's records the pairwise and ratings windows show and compute,
// the formula a pairwise judgment gives an objective, and the data a
// participant's ratings enter (through the data grid's edits of a cell). They change the records the next save writes;
// the rows in the database are GroupWrites'. A property set, the active
// participants' query applied and judgments frozen or freed each note their
// change as they are made (one that finds
// nothing to change notes nothing). The empty formula made ready for an
// objective shown, the combine's results and stored priorities, the combined
// participant's records, the intensities' order and the grid's cell brought in
// step with the ratings window as it opens are what the group windows read
// and compute, no edit of the user's: they note nothing. The group windows'
// entries (a vote, a ratings entry, a pair stored, a propagated judgment, a
// cluster combined, an objective turned pairwise) note their change as they
// are made.
#pragma once
#include <QString>
#include <functional>
#include <optional>

class ModelContext;
struct llCritFormula;
struct llCritIntensity;
namespace Engine {
struct ClusterKeys;
class ParticipantJudgments;
struct ShownComparison;
} // namespace Engine

namespace GroupEdits {

// Sets the value of the model property `name` when the model has one; false
// when it has none (nothing is added).
bool setExistingProperty(ModelContext &m, const QString &name, const QString &value);

// The query that lists the active participants, as the participants window
// applies one it has checked and shown; noted as a change of the participants.
void setActivePeopleQuery(ModelContext &m, const QString &sql);

// Freezes the node's judgments (its data, for a covering objective) when they
// were free and frees them when frozen. Nothing for a node the model lacks.
void toggleJudgmentsFrozen(ModelContext &m, const QString &nid);

// The objective's formula, an empty one (bounds read as 0 to 1) added first
// when it has none (its type is DataGridEdits::setFormulaType's).
// Notes nothing: an empty formula made for a view entered, no edit of the user's.
const llCritFormula &ensureFormula(ModelContext &m, const QString &wrt);


// What the combine of a cluster gives the node's record: whether its
// judgments connect, the mode, and when they connect the eigenvalue (the
// record is then marked changed). Nothing for a node without its record.
// Notes nothing: a step of the group's combine, which notes its change once.
void setClusterResult(ModelContext &m, const QString &nid, bool connects, const QString &mode, float lambda);
// The local priority of a node under its parent as the combination just
// stored it in the file, so not marked changed; a record holding only the
// NID and the priority is added for a node without one.
void setStoredNodePriority(ModelContext &m, const QString &nid, double priority);
// The local priority of alternative aid under wrt as the combination just
// stored it, not marked changed; its record added when missing.
// Notes nothing: a step of the group's combine, which notes its change once.
void setStoredAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt, double priority);

// The combined participant's (PID 1) NodeInfo and Judgments rows replace the
// records in memory.
// Notes nothing: the combined participant's rows read into memory, no edit of the user's.
void loadCombinedNodeInfoAndJudgments(ModelContext &m);

// The intensity of an objective's ratings replaces its record, which moves to
// the end of the intensities (taken by value: it may be that record).
// Notes nothing: the ratings window lays its objective's intensities out, no edit of the user's.
void replaceObjectiveIntensity(ModelContext &m, llCritIntensity i);

// A datum of alternative aid under wrt: its text and its value (given whole,
// where the text may show it rounded), both marked changed (the value's
// record added when the text is not empty), and the data due at the save; an
// empty text removes both records.
void enterAlternativeDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text, double value);

// ---- the group windows' entries, before they are stored for each participant ----
// Participant person's vote on the pair shown in the group pairwise window of
// the cluster wrt, entered (from the grid, a keypad, a bar): his entry is
// marked to be stored and his priorities of the cluster to be calculated, and
// the cluster holds judgments not recorded yet; noted as a change of the
// cluster's judgments by that participant. Nothing for a person outside the
// active participants (1..the number to combine).
void enterIndividualVote(ModelContext &m, const QString &wrt, int person);

// The combined judgment of n1 over n2 under wrt that the group pairwise window
// has just stored in every participant's rows, taken into the record shown
// (unmarked, since the rows are stored) for the save's pass over the
// judgments; noted as a change of the cluster's judgments.
void showStoredPairJudgment(ModelContext &m, const QString &wrt, const QString &n1, const QString &n2, double j);

// The judgment of n1 over n2 under wrt that a propagation has just stored for
// every participant, in the record shown (marked changed, a new record given
// the participant text pid); the judgments are due at the next save and the
// cluster holds judgments not recorded yet. Noted as a change of the
// cluster's judgments, even when the record cannot be written (the rows are
// stored). The judgment is the group's mean of the pair now, over the
// reached participants to combine.
void showPropagatedJudgment(ModelContext &m, const QString &wrt, const QString &n1, const QString &n2, double j, const QString &pid,
                            int reached);

// The covering objective nid judged pairwise now (the group window has
// computed every participant's priorities of its alternatives): its formula
// (an empty one added when it has none) takes the pairwise type, due at the
// next save; noted as a change of its formula.
void setObjectiveJudgedPairwise(ModelContext &m, const QString &nid);

// The participant shown read again from the file, his rows in memory
// replaced (after a combine's save, after a copy onto him): a reading, no
// edit of the user's, so the model stays as saved as it was; the views hear
// that the priorities shown changed. Throws QvError as the reading does.
void reloadParticipantShown(ModelContext &m);
// The combination made, as the combine command ends: the participant shown
// read again when the combine's save took what it combined (else its rows
// stay in memory, unsaved), and the views told that the priorities shown
// changed.
void showCombination(ModelContext &m);
// An unsaved model about to be saved with clusters combined in memory for the
// group window: their judgments are saved with the priorities they give.
void saveCombinationWhole(ModelContext &m);

// The combined participant shown, as the combine commands switch to it after
// their first save: the judgments and values they combine into its records
// are due at the next save.
// Notes nothing: the combined participant shown; the combine then writes its rows and notes them.
void showCombinedForCombining(ModelContext &m);

// Participant person's entry in the group ratings window's cell under wrt:
// entry becomes his datum and value his value (none: his value stays), the
// cell holds entries not yet stored and the extraction is due; noted as a
// change of the objective's data. Nothing for a person outside the cell's
// participants.
void setIndividualEntry(ModelContext &m, const QString &wrt, int person, const QString &entry, std::optional<double> value);

// The group ratings window has just stored the cell of alternative aid under
// wrt for the participant shown, one of its voters: his datum and value of
// the cell and his priorities of the alternatives under wrt are taken from
// his rows into memory, unmarked (they are stored), so the views and the
// save have what the file holds. A reading: the unsaved state stays as the
// writes left it; noted as a change of the objective's data and priorities.
void showStoredRatings(ModelContext &m, const QString &aid, const QString &wrt);

// The cluster's judgments combined into the combined participant's records
// (Engine::combineCluster), noted as a change of the cluster's judgments once
// the combination is in. stored: the participants' rows read beforehand, or
// null to read them.
void combineClusterJudgments(ModelContext &m, const Engine::ClusterKeys &cluster, const Engine::ParticipantJudgments *stored);
void combineClusterJudgments(ModelContext &m, const QString &key, const Engine::ParticipantJudgments *stored);
// The same with the cluster laid out under the comparison a view shows it under.
void combineClusterJudgments(ModelContext &m, const Engine::ClusterKeys &cluster, const Engine::ShownComparison &comparison,
                             const Engine::ParticipantJudgments *stored);

// The group pairwise window's Calculate: calculate (the main window's
// calculation of the cluster shown) recomputes the priorities shown, noted
// as one whole change of the priorities (the tree and the priorities list
// are drawn again once the command is done). Noted before the calculation,
// so that one which saves the model as it goes leaves it saved with what it
// computed.
void recalculateShownPriorities(ModelContext &m, const std::function<void()> &calculate);

} // namespace GroupEdits
