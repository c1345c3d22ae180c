// Results by participant: every active participant's totals of the chosen
// alternatives, their weighted values (priorities) under each covering
// objective, and the stored values and data, as the record collections of
// the automation interface.
//
// Nothing here switches the participant shown. The model is saved once at
// the start (when it has unsaved changes); the shown participant's results
// come from memory, so unsaved work counts and is kept even when the save
// cannot write, and every other participant's rows are read aside from the
// model database without touching the window's collections.
#pragma once
#include "output/excel/ParticipantResults.h"
#include "model/records.h"

#include <QString>
#include <QStringList>
#include <vector>

class ModelContext;
class WorkbookHost;

namespace ExcelByParticipant {

using Participants = std::vector<QVParticipant>;

// A number as the model means it: one that a single-precision step left in
// the model (0.6 held as 0.600000023841858) is the shortest decimal that
// reads back as that single (0.6); any other number is kept as it is.
double withoutSingleNoise(double v);

// The rows of the model's active-participants query (checked before it runs), in its order.
Participants activeParticipants(ModelContext &m);
// The clusters that participants judged and whose judgments never reached
// the combined participant, when it is among pids: its priorities there are
// not the group's (a combine over a cluster or a plex left them out).
int uncombinedClusters(ModelContext &m, const Participants &pids);
// The alternatives to report: the data grid's selection, or every global alternative.
QStringList alternativeList(const cAltsActive &selected, const cAltsGlobal &globals);
// The covering objectives in data-grid column order (the list is filled from the tree when empty).
std::vector<QString> coveringList(ModelContext &m);

// How the totals are computed: the data grid's normalisation mode (0 none,
// 1 % of maximum, 2 priority, 3 multiple of minimum) and, for the column sums
// of a normalised distributive mode, which global alternatives take part
// (by position in mcAltsGlobal, from 0).
struct TotalsOptions {
    int mode = 0;
    std::vector<bool> takesPart;   // empty: every alternative
    bool hideIdeal = false;        // the ideal alternative "A0" is hidden: it adds nothing
};

// One record per participant and alternative, participants outer, appended to out without keys.
void totalsByParticipant(ModelContext &m, const Participants &pids, const QStringList &alts, const TotalsOptions &options,
                         cParticipantsTotals &out);
// What a priority by participant is: the value times the objective's global
// priority, whatever the model's mode (what a host reads as the model's
// priorities by instance), or the alternative's share of its total as the
// data grid's totals column computes it, in the model's mode and the grid's
// normalisation (what the workbooks show beside the totals by instance, so
// that a participant's priorities add up to his totals).
enum class PriorityForm { AsIdealModeComputes, AsTheGridTotals };
// One record per participant, alternative and covering objective that has a value (and a shown "A0"),
// keyed PID & AID & WRT. The options' mode and selection count only in the grid's form.
cDgPidAltPriorities prioritiesByParticipant(ModelContext &m, const Participants &pids, const QStringList &alts,
                                            const TotalsOptions &options, PriorityForm form);
// The stored values (only of the alternatives given) and data (every alternative) of the participants,
// keyed PID & AID & WRT, in the order participant, AID, WRT. With intensityNames a datum naming a
// rating intensity ("I2") reads as the intensity's name.
cParticipantsValues valuesByParticipant(ModelContext &m, const Participants &pids, const QStringList &alts);
cParticipantsData dataByParticipant(ModelContext &m, const Participants &pids, bool intensityNames);
// One participant's stored data, whether or not the query lists it.
cParticipantsData dataForParticipant(ModelContext &m, const Participants &pids, qint32 pid);

// The main window's entries: the lists gathered from the host (the data
// grid's selection rebuilt, its normalisation mode), then the computation.
void QvcModelDgAltTotalsByInstance(ModelContext &m, WorkbookHost &w, cParticipantsTotals &cModelParticipantsTotals);
void QvcModelDgAltPrioritiesByInstance(ModelContext &m, WorkbookHost &w, cDgPidAltPriorities &cDgPidAltPriorities);
// The priorities of the automation property: the selection as it stands, not rebuilt.
cDgPidAltPriorities modelPrioritiesByInstance(ModelContext &m);
// The priorities the workbooks write: in the data grid's mode and normalisation.
cDgPidAltPriorities gridPrioritiesByInstance(ModelContext &m, WorkbookHost &w);
cParticipantsValues modelValuesByInstance(ModelContext &m, WorkbookHost &w);

} // namespace ExcelByParticipant
