// The restructuring commands' edits of the model's records in memory: the
// conversions between a complete and an incomplete hierarchy and the roll-up
// of a plex into one node. Each is a named step on the open model's
// collections; the rows these commands write in the file themselves are
// HierarchyWrites'. None asks anything. Each notes its change as it is made
// (one that finds nothing to change notes nothing), and while a OneChange
// lives (a conversion under way) they note it once for the whole conversion.
#pragma once
#include "model/ModelChanges.h"
#include "model/records.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class ModelContext;

namespace RestructureEdits {

// While one lives, the edits below of its model gather the kinds of change
// they make, and it notes each kind once, as a change of the whole, when it
// ends: a conversion that moves thousands of records tells the views a few
// changes, not one for each record. One that ends by an exception notes
// nothing (the conversion puts its records back). Nested ones note with the
// outermost.
class OneChange {
public:
    explicit OneChange(ModelContext &m);
    ~OneChange();
    OneChange(const OneChange &) = delete;
    OneChange &operator=(const OneChange &) = delete;

    // The change of m made by one of the edits: gathered by the OneChange of
    // m that lives, noted at once when none does.
    static void noted(ModelContext &m, ModelChange::Kind kind, const QString &id = QString());

private:
    ModelContext &mModel;
    OneChange *mOuter;
    unsigned mKinds = 0;
    const int mExceptions;
};

// ---- what a conversion puts back when one of its writes fails ----

// The records a conversion changes in memory, as they were: the nodes'
// definitions and states, the judgments, the alternatives with their
// priorities, the pros and cons and the data grid's own columns, with the
// pros' and cons' change flag and the next alternative number.
struct RecordsBefore {
    cNodeInfo nodeinfo;
    cNodeDefs nodeDefs;
    cJudgments judgments;
    cAltPriorities prty;
    cAltsGlobal global;
    cAltsActive active;
    cProCons proCons;
    cUDColsData udColsData;
    bool proConsChanged = false;
    int nextAltID = 0;
    explicit RecordsBefore(const ModelContext &m);
};
// Every record RecordsBefore holds put back as it was then.
// Notes nothing: the command that takes its edits back leaves the model as saved as it was.
void putBackRecords(ModelContext &m, const RecordsBefore &before);

// ---- nodes ----

// A new node's definition and its state for the participant shown, each
// under its NID, as given (a node's removal is HierarchyEdits::removeNodeRecords).
void addGivenNodeRecords(ModelContext &m, const NodeDefs &def, const NodeInfo &state);

// The records the open model holds of the nodes nids, which have left the
// hierarchy with every participant's rows: the judgments in their clusters
// and naming them, the alternatives' priorities, data and values under them,
// and their formulas and intensities. A later save then writes none of them
// back (the judgments are marked for it). The participant shown's state of
// them stays: the trash can keeps it.
void removeRecordsOfNodes(ModelContext &m, const QStringList &nids);

// ---- alternatives ----

// One alternative's local priority record, under its AID and WRT; there is
// none of that key yet.
void addAltPriority(ModelContext &m, const AltPrty &p);
// An alternative's note that was the same under each of parents becomes its
// own note, under the goal, for the participant pid: the notes under parents
// are cleared and the goal gets a new record holding note.
void moveAltNoteToGoal(ModelContext &m, const QString &aid, const QStringList &parents, const QString &goal, const QString &pid,
                       const QString &note);
// Every alternative goes, with its active entry, priorities, data and values;
// noted as one Alternatives change.
void removeAllAlternatives(ModelContext &m);

// ---- judgments ----
// Each marks the judgments for the next save, which writes them whole.

// The judgment under key `from` goes, and `to` is put under its own key
// (WRT, N1, N2): in place of the judgment there, or added at the end (`to`
// taken by value: it may be the judgment that goes).
void moveJudgment(ModelContext &m, const QString &from, Judgment to);
// The judgment, added under its key unless the model holds one there.
void addJudgmentUnlessHeld(ModelContext &m, const Judgment &j);
// The judgments naming one of ids (upper case) as N1 or N2 go.
void removeJudgmentsNaming(ModelContext &m, const QSet<QString> &ids);

// ---- the collections the save writes whole, where an element's ID changes ----

// The ID a pro or con names: its alternative's ("A" and its number), or the
// node that holds it.
QString proConOwner(const cPC &pc);
// Every pro or con whose owner (upper case) is a key of `to` is held by the
// element to names instead; the pros and cons are marked changed where one moved.
void moveProConOwners(ModelContext &m, const QHash<QString, QString> &to);
// The pros and cons whose owner (upper case) is one of ids go, marked changed.
void removeProConsOf(ModelContext &m, const QSet<QString> &ids);
// Every entry of the data grid's own columns whose AID (upper case) is a key
// of `to` names the element to names instead; of two entries of one
// participant, element and column, the first stays.
void moveUserColumnCells(ModelContext &m, const QHash<QString, QString> &to);
// The entries of the data grid's own columns whose AID (upper case) is one of ids go.
void removeUserColumnCellsOf(ModelContext &m, const QSet<QString> &ids);

} // namespace RestructureEdits
