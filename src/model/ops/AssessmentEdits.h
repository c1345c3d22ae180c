// The assessment's edits of the open model in memory: the records a
// comparison's calculation, its erasing and its dormant marks write, the
// comparison modes and structural adjustment of a node, the formulas of the
// covering objectives with their intensities, and the data, values and
// judgments a formula's change takes away. Each is one named step on the
// collections. The user's edits (the comparison modes, the formulas, the
// intensities, the data and values typed or taken from the formulas, the
// judgments recorded and erased) note their change and set the save's marks
// of what they change themselves; the records a recalculation of many
// clusters writes are noted once for the whole recalculation (Recalculation). The writes of the
// model file's rows are AssessmentWrites.h.
#pragma once
#include "engine/JudgmentWrite.h"
#include "engine/ShownComparison.h"
#include "model/records.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class ModelContext;
namespace Engine {
class PlexRun;
} // namespace Engine

namespace AssessmentEdits {

// ---- a node's records ----
// (A node's judgment mode alone is HierarchyEdits::setJudgmentMode.)
// (A node's assessed and changed marks are HierarchyEdits'.)
// The cluster of wrt is no longer assessed, with no eigenvalue and no missing
// count, where the node has a record (not marked changed).
// Notes nothing: a step of a cluster's erase, which markClusterReset notes.
void resetClusterAssessment(ModelContext &m, const QString &wrt);
// The node's record (which must exist) is no longer assessed, and is stamped
// with how the cluster is judged now (Engine's stampNode): the cluster's
// results erased, noted. Without a comparison: the one the engine's record holds.
void markClusterReset(ModelContext &m, const QString &wrt, const Engine::ShownComparison &comparison);
// A child objective's local priority erased (0, taking part, marked changed),
// where it has a record.
// Notes nothing: a step of a cluster's erase, which markClusterReset notes.
void resetNodePriority(ModelContext &m, const QString &nid);
// The node's comparison type ("C" cost, "R" risk, ...), marked changed, where
// it has a record.
// Notes nothing: a mark of the grid's cluster, marked for the save; the cluster's judgments are recorded and noted after it.
void setNodeComparisonType(ModelContext &m, const QString &nid, const QString &jType);
// The structural adjustment and the enforced mode of a node's definition
// (which must exist); the enforced mode is the user's choice and noted when
// it changes.
// Notes nothing: it goes with the cluster's judgments and is noted as their calculation ends (HierarchyEdits::markClusterAssessedInMode).
void setStructuralAdjust(ModelContext &m, const QString &nid, bool on);
void setEnforceMode(ModelContext &m, const QString &nid, bool on);

// ---- an alternative's priority under a covering objective ----
// The dormant mark of the alternative under wrt; a record made for it is
// marked changed, an existing one keeps its mark.
// Notes nothing: a step of a cluster's calculation, noted as it ends (HierarchyEdits::markClusterAssessedInMode).
void setAlternativeDormant(ModelContext &m, const QString &aid, const QString &wrt, bool dormant);
// The alternative's priority under wrt erased (0, taking part, marked
// changed); a record made for it is marked changed.
// Notes nothing: a step of a cluster's erase, which markClusterReset notes.
void resetAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt);
// The alternative takes no part under wrt: dormant, priority 0, marked
// changed; a record made for it is the current participant's.
// Notes nothing: a step of the judgments taken from values, which writeJudgments notes.
void makeAlternativeDormant(ModelContext &m, const QString &aid, const QString &wrt);
// The dormant mark of a cluster's element under wrt, marked changed: an
// objective's (an ID starting with N) own record, else the alternative's
// record under wrt; nothing where there is no record.
// Notes nothing: the grid's dormant mark, marked for the save, recorded with the cluster's calculation, which notes it.
void markElementDormant(ModelContext &m, const QString &id, const QString &wrt, bool dormant);
// The current participant's records of other participants' results, put in
// place of the model's and back: each call exchanges the model's node records
// and alternative priorities with these.
// Notes nothing: a swap made and undone around a reading, no change of the user's.
void exchangeParticipantRecords(ModelContext &m, cNodeInfo &nodes, cAltPriorities &alts);

// ---- values, data and judgments under a covering objective ----
// (A value itself is set by DataGridEdits::setAlternativeValue and
// updateAlternativeValue.)
// Room for extra values more, for a pass that writes many.
// Notes nothing: room only, no record changes.
void reserveAlternativeValues(ModelContext &m, int extra);
// Every value, datum or judgment under wrt (its key compared without case).
// An operation that removes records takes its keys by value, so that a key
// read from one of the records it removes (a value's WRT) outlives it.
void removeAlternativeValuesUnder(ModelContext &m, QString wrt);
void removeAlternativeDataUnder(ModelContext &m, QString wrt);
// (The judgments' removal marks the objective's data for the save as well.)
void removeJudgmentsUnder(ModelContext &m, QString wrt);
// The data under wrt that name the intensity iid.
void removeDataNamingIntensity(ModelContext &m, QString wrt, QString iid);
// The judgment at position i (from 1) of the collection is in the model
// file now: its changed mark goes.
// Notes nothing: the record holds what it held; its row reached the file through AssessmentWrites, which noted it.
void markJudgmentPosted(ModelContext &m, int i);
// A judgment copied in under its WRT & N1 & N2, unless one is there; one
// added marks the judgments for the save and is noted.
void addJudgmentUnlessPresent(ModelContext &m, const Judgment &j);

// ---- the user's data and values ----
// A datum typed into a cell of the current participant (DataGridEdits::
// setAlternativeDatum), marked for the save and noted.
void enterDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text);
// A cell a host session puts in: the datum (none: the datum stays as it is)
// and the note, and the value its formula gives, where it gives one. With
// noteAlone the note marks the record only where it differs (the datum, when
// given, is set by itself first); else datum and note are set together.
struct HostCell {
    std::optional<QString> datum;
    QString note;
    bool noteAlone = false;
    std::optional<double> value;
};
void putHostCell(ModelContext &m, const QString &aid, const QString &wrt, const HostCell &cell);
// The values a pass of the formulas writes, noted once as the pass ends (on
// its way out by an error too: what was written is written), and marked
// for the save, when one was written.
class FormulaValues {
public:
    explicit FormulaValues(ModelContext &m) : mModel(m) {}
    ~FormulaValues();
    FormulaValues(const FormulaValues &) = delete;
    FormulaValues &operator=(const FormulaValues &) = delete;
    // The value of the alternative under wrt, its record made when it has none.
    void set(const QString &aid, const QString &wrt, double value);
    // The value of an existing record; none is made.
    void update(const QString &aid, const QString &wrt, double value);

private:
    ModelContext &mModel;
    QString mWrt;   // the one objective written, empty while none or several
    int mWritten = 0;
};

// ---- a recalculation of many clusters ----
// The priorities a recalculation writes, cluster by cluster (the engine
// writes its records and notes none of them), noted once as one change of
// the priorities as the recalculation ends, on its way out by an error too,
// when one changed: a record the plex's run changed, or priorities a step of
// the caller's own noted meanwhile (a cluster it calculated itself, an
// extraction's clusters).
class Recalculation {
public:
    explicit Recalculation(ModelContext &m);
    ~Recalculation();
    Recalculation(const Recalculation &) = delete;
    Recalculation &operator=(const Recalculation &) = delete;
    // Every cluster of the plex for the participant shown
    // (Engine::recalculatePlex); returns whether a record changed.
    bool plex(const Engine::PlexRun &run, const std::function<void(int)> &status, qint64 everyMs);
    bool changed() const;

private:
    ModelContext &mModel;
    bool mChanged = false;
    quint64 mNotedBefore;   // the changes of the priorities noted before it began
};

// ---- the judgments of a cluster ----
struct PairJudgment {
    QString a, b;
    double j = 0.0;
};
// The judgments written under wrt as `how` says (Engine::writeJudgment each);
// when one changed, the judgments are marked for the save and one change is
// noted. Returns whether one changed.
bool writeJudgments(ModelContext &m, const QString &wrt, const std::vector<PairJudgment> &judgments,
                    const Engine::JudgmentWrite &how);

// ---- formulas ----
// The objective's formula (added under wrt when it has none) takes from's
// type, bounds, curvature and limits.
void copyFormulaFields(ModelContext &m, const QString &wrt, const llCritFormula &from);
// The formula being edited (ModelContext::fcnCurrentObjFormula) put in place
// of the objective's stored one; a NONE formula is not stored, so the
// objective is left with none and the edited one stays current, unstored.
// Nothing without an edited formula. Noted, and marked for the save.
void recordEditedFormula(ModelContext &m);
// A cell of the formulas grid edited for the objective wrt: the formulas
// are marked for the save, and the edit noted.
void formulaCellEdited(ModelContext &m, const QString &wrt);
// The objective's formula made pairwise (added when it has none), as the
// recording of its judgments does; nothing when it is pairwise already.
void makeFormulaPairwise(ModelContext &m, const QString &wrt);
// The formula added under its WRT (which has none). A formula's type alone
// is set by DataGridEdits::setFormulaType.
// Notes nothing: a step of the formula edits that note (recordEditedFormula, makeFormulaPairwise).
void addFormula(ModelContext &m, const llCritFormula &f);
// The objective's formula, where it has one, removed.
// Notes nothing: a step of recordEditedFormula, which notes, or an empty formula dropped by the curve window as it closes, which held nothing to save.
void removeFormula(ModelContext &m, const QString &wrt);

// ---- a calculated cluster (each record made when it has none) ----
// An element's local priority and dormant mark as the calculation left them, marked changed.
// Notes nothing: a step of a cluster's calculation, noted as it ends (HierarchyEdits::markClusterAssessedInMode).
void setClusterElementPriority(ModelContext &m, const QString &nid, float lpriority, bool dormant);
// An alternative's local priority under wrt and its dormant mark, marked changed.
// Notes nothing: a step of a cluster's calculation, noted as it ends (HierarchyEdits::markClusterAssessedInMode).
void setClusterAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt, float lpriority, bool dormant);
// The cluster's eigenvalue and its count of missing judgments.
// Notes nothing: a step of a cluster's calculation, noted as it ends (HierarchyEdits::markClusterAssessedInMode).
void setClusterResults(ModelContext &m, const QString &wrt, double eigenValue, int numMissing);
// An element's dormant mark, marked changed (its priority stays).
// Notes nothing: a step of a cluster's calculation, noted as it ends (HierarchyEdits::markClusterAssessedInMode).
void setElementDormant(ModelContext &m, const QString &nid, bool dormant);

// ---- comparison modes (the node's record made when it has none) ----
// The node's comparison mode, type and questionnaire mode, noted.
void setNodeModes(ModelContext &m, const QString &nid, const QString &jMode, const QString &jType, const QString &jQMode);
// The node's comparison type alone, not marked changed, noted.
void setNodeTypeCode(ModelContext &m, const QString &nid, const QString &jType);

// ---- the formula being edited (ModelContext::fcnCurrentObjFormula) ----
// Its type; there must be one. A new type is noted.
void setEditedFormulaType(ModelContext &m, const QString &ftype);
// Its curve: type, range ends and curvature, where there is one; noted.
void setEditedFormulaCurve(ModelContext &m, const QString &ftype, const QString &low, const QString &high,
                           const QString &curvature);

// ---- intensities ----
// The user's edits of the intensities below (the calculated priority and the
// restoring excepted) mark the formulas for the save and are noted.
// A new intensity named name, with the model's next intensity ID; returns the ID.
QString addIntensity(ModelContext &m, const QString &name);
// The intensity's name (the intensity must exist).
void renameIntensity(ModelContext &m, const QString &iid, const QString &name);
// An objective's intensity as a calculation left it: its priority and
// dormant mark, added when the objective has none for it; marked for the
// save, and noted as a change of the priorities that is no edit of the
// user's (what the judgments of the intensities give).
void setIntensityPriority(ModelContext &m, const QString &wrt, const QString &iid, double lpriority, bool dormant);
// An objective's existing intensity takes this priority, and this step
// threshold when one is given.
void setIntensityScale(ModelContext &m, const QString &wrt, const QString &iid, double lpriority,
                       std::optional<double> stepGE = std::nullopt);
// An intensity added to its objective (under its WRT & IID, which has none).
void addObjectiveIntensity(ModelContext &m, const llCritIntensity &r);
// The objective's intensity iid, where it has it, or every intensity of the
// objective, removed.
void removeObjectiveIntensity(ModelContext &m, QString wrt, QString iid);
void removeIntensitiesOf(ModelContext &m, QString wrt);
// The intensities and the objectives' intensities put back as they were,
// noted (a caller that takes an edit back says how saved the model is then).
void restoreIntensities(ModelContext &m, const cIntensities &intensities, const cLLcritIntensities &objectives);

} // namespace AssessmentEdits
