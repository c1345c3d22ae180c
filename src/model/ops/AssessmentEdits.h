// The assessment's edits of the open model in memory: the records a
// comparison's calculation, its erasing and its dormant marks write, the
// comparison modes and structural adjustment of a node, the formulas of the
// covering objectives with their intensities, and the data, values and
// judgments a formula's change takes away. Each is one named step on the
// collections; none notes a change or sets a changed flag of the model's:
// the caller does that as before. The writes of the model file's rows are
// AssessmentWrites.h.
#pragma once
#include "model/records.h"

#include <QString>

#include <optional>

class ModelContext;

namespace AssessmentEdits {

// ---- a node's records ----
// (A node's judgment mode alone is HierarchyEdits::setJudgmentMode.)
// (A node's assessed and changed marks are HierarchyEdits'.)
// The cluster of wrt is no longer assessed, with no eigenvalue and no missing
// count, where the node has a record (not marked changed).
void resetClusterAssessment(ModelContext &m, const QString &wrt);
// The node's record (which must exist) is no longer assessed, and is stamped
// with how the cluster is judged now (Engine's stampNode).
void markClusterReset(ModelContext &m, const QString &wrt);
// A child objective's local priority erased (0, taking part, marked changed),
// where it has a record.
void resetNodePriority(ModelContext &m, const QString &nid);
// The node's comparison type ("C" cost, "R" risk, ...), marked changed, where
// it has a record.
void setNodeComparisonType(ModelContext &m, const QString &nid, const QString &jType);
// The structural adjustment and the enforced mode of a node's definition
// (which must exist).
void setStructuralAdjust(ModelContext &m, const QString &nid, bool on);
void setEnforceMode(ModelContext &m, const QString &nid, bool on);

// ---- an alternative's priority under a covering objective ----
// The dormant mark of the alternative under wrt; a record made for it is
// marked changed, an existing one keeps its mark.
void setAlternativeDormant(ModelContext &m, const QString &aid, const QString &wrt, bool dormant);
// The alternative's priority under wrt erased (0, taking part, marked
// changed); a record made for it is marked changed.
void resetAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt);
// The alternative takes no part under wrt: dormant, priority 0, marked
// changed; a record made for it is the current participant's.
void makeAlternativeDormant(ModelContext &m, const QString &aid, const QString &wrt);
// The dormant mark of a cluster's element under wrt, marked changed: an
// objective's (an ID starting with N) own record, else the alternative's
// record under wrt; nothing where there is no record.
void markElementDormant(ModelContext &m, const QString &id, const QString &wrt, bool dormant);
// The current participant's records of other participants' results, put in
// place of the model's and back: each call exchanges the model's node records
// and alternative priorities with these.
void exchangeParticipantRecords(ModelContext &m, cNodeInfo &nodes, cAltPriorities &alts);

// ---- values, data and judgments under a covering objective ----
// (A value itself is set by DataGridEdits::setAlternativeValue and
// updateAlternativeValue.)
// Room for extra values more, for a pass that writes many.
void reserveAlternativeValues(ModelContext &m, int extra);
// Every value, datum or judgment under wrt (its key compared without case).
void removeAlternativeValuesUnder(ModelContext &m, const QString &wrt);
void removeAlternativeDataUnder(ModelContext &m, const QString &wrt);
void removeJudgmentsUnder(ModelContext &m, const QString &wrt);
// The data under wrt that name the intensity iid.
void removeDataNamingIntensity(ModelContext &m, const QString &wrt, const QString &iid);
// The judgment at position i (from 1) of the collection is in the model
// file now: its changed mark goes.
void markJudgmentPosted(ModelContext &m, int i);
// A judgment copied in under its WRT & N1 & N2, unless one is there.
void addJudgmentUnlessPresent(ModelContext &m, const Judgment &j);

// ---- formulas ----
// The objective's formula (added under wrt when it has none) takes from's
// type, bounds, curvature and limits.
void copyFormulaFields(ModelContext &m, const QString &wrt, const llCritFormula &from);
// The formula added under its WRT (which has none). A formula's type alone
// is set by DataGridEdits::setFormulaType.
void addFormula(ModelContext &m, const llCritFormula &f);
// The objective's formula, where it has one, removed.
void removeFormula(ModelContext &m, const QString &wrt);

// ---- a calculated cluster (each record made when it has none) ----
// An element's local priority and dormant mark as the calculation left them, marked changed.
void setClusterElementPriority(ModelContext &m, const QString &nid, float lpriority, bool dormant);
// An alternative's local priority under wrt and its dormant mark, marked changed.
void setClusterAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt, float lpriority, bool dormant);
// The cluster's eigenvalue and its count of missing judgments.
void setClusterResults(ModelContext &m, const QString &wrt, double eigenValue, int numMissing);
// An element's dormant mark, marked changed (its priority stays).
void setElementDormant(ModelContext &m, const QString &nid, bool dormant);

// ---- comparison modes (the node's record made when it has none) ----
// The node's comparison mode, type and questionnaire mode.
void setNodeModes(ModelContext &m, const QString &nid, const QString &jMode, const QString &jType, const QString &jQMode);
// The node's comparison type alone, not marked changed.
void setNodeTypeCode(ModelContext &m, const QString &nid, const QString &jType);

// ---- the formula being edited (ModelContext::fcnCurrentObjFormula) ----
// Its type; there must be one.
void setEditedFormulaType(ModelContext &m, const QString &ftype);
// Its curve: type, range ends and curvature, where there is one.
void setEditedFormulaCurve(ModelContext &m, const QString &ftype, const QString &low, const QString &high,
                           const QString &curvature);

// ---- intensities ----
// A new intensity named name, with the model's next intensity ID; returns the ID.
QString addIntensity(ModelContext &m, const QString &name);
// The intensity's name (the intensity must exist).
void renameIntensity(ModelContext &m, const QString &iid, const QString &name);
// An objective's intensity as a calculation left it: its priority and
// dormant mark, added when the objective has none for it.
void setIntensityPriority(ModelContext &m, const QString &wrt, const QString &iid, double lpriority, bool dormant);
// An objective's existing intensity takes this priority, and this step
// threshold when one is given.
void setIntensityScale(ModelContext &m, const QString &wrt, const QString &iid, double lpriority,
                       std::optional<double> stepGE = std::nullopt);
// An intensity added to its objective (under its WRT & IID, which has none).
void addObjectiveIntensity(ModelContext &m, const llCritIntensity &r);
// The objective's intensity iid, where it has it, or every intensity of the
// objective, removed.
void removeObjectiveIntensity(ModelContext &m, const QString &wrt, const QString &iid);
void removeIntensitiesOf(ModelContext &m, const QString &wrt);
// The intensities and the objectives' intensities put back as they were.
void restoreIntensities(ModelContext &m, const cIntensities &intensities, const cLLcritIntensities &objectives);

} // namespace AssessmentEdits
