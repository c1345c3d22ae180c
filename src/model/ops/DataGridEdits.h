// The data grid's edits of the open model in memory: the alternatives (their
// order, names, keys and feasibility), the active ones, the current
// participant's data, values and local priorities, the columns of the grid
// and their cells, the objectives' formulas and musts, and the judgments and
// pros and cons an alternative or an objective takes with it. Each is one
// named step on the model's collections; none writes the database (that is
// DataGridWrites). The edits of the alternatives' list (set, cleared, one
// added or removed, names and map key) note their Alternatives change
// themselves, once each (one that finds no such alternative changes nothing
// and notes nothing); the cells' edits, made by the thousand in a paste or an
// import, note none: the grid's edits of a cell or of many (below, "the
// grid's edits") are each one step that marks what the save writes and
// notes its change once.
#pragma once
#include "model/records.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

class ModelContext;

namespace DataGridEdits {

// ---- the alternatives ----

// The model's alternatives become these, in this order.
void setAlternatives(ModelContext &m, cAltsGlobal alts);
void clearAlternatives(ModelContext &m);
// An alternative added at the 1-based position before (0: at the end).
void addAlternative(ModelContext &m, const AltGlobal &alt, int before = 0);
// The alternative aid, when the model has it. (The operations that remove
// records take their keys by value: a key read from a record they remove
// outlives it.)
void removeAlternative(ModelContext &m, QString aid);
// Its name and map key, and its user key when one is given.
void setAlternativeNames(ModelContext &m, const QString &aid, const QString &name, const QString &mid,
                         const std::optional<QString> &udaid);
void setAlternativeMapKey(ModelContext &m, const QString &aid, const QString &mid);
// Notes nothing: the musts' result as the grid paints them; the musts themselves are noted (setMustLimit).
void setAlternativeInfeasible(ModelContext &m, const QString &aid, bool infeasible);

// The alternatives the user marked become these (none: read from the
// grid's marks when next asked for).
void setSelectedAlternatives(ModelContext &m, cAltsActive selected);

// The active alternatives become these; the ones that are no alternative of
// the model any more leave them. Silent: the tabs put back the set the
// linking of alternatives left, which is no edit of the user's.
// Notes nothing: the set the linking of alternatives left put back, no edit of the user's.
void setActiveAlternatives(ModelContext &m, cAltsActive active);
// The user's choice of the active alternatives (an extraction, a
// replacement from the values grid): the set becomes these, noted.
void chooseActiveAlternatives(ModelContext &m, cAltsActive active);
// Notes nothing: the active set kept to the model's alternatives after an edit of them, which noted its change.
void dropActiveAlternativesNotInModel(ModelContext &m);

// ---- the current participant's data and values ----

// The datum of aid under wrt, marked changed (its note kept), made when there is none.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void setAlternativeDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text);
// The datum's note (the record made when it has none): a record made here
// counts as changed even with an empty note, one that was there only when
// its note differs.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void setAlternativeDatumNote(ModelContext &m, const QString &aid, const QString &wrt, const QString &note);
// The datum and its note both (the record made when it has none), marked changed.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void setAlternativeDatumAndNote(ModelContext &m, const QString &aid, const QString &wrt, const QString &text,
                                const QString &note);
// The datum of aid under wrt replaced by a fresh record holding text, marked changed.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void replaceAlternativeDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text);
// The value of aid under wrt, marked changed, made when there is none.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void setAlternativeValue(ModelContext &m, const QString &aid, const QString &wrt, double value);
// The same for a value the model holds already; false (nothing written) when it has none.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
bool updateAlternativeValue(ModelContext &m, const QString &aid, const QString &wrt, double value);
// One cell's datum and value, both marked changed (made when there are
// none), as a single edit of the shown participant's data: it notes its change.
void setAlternativeCell(ModelContext &m, const QString &aid, const QString &wrt, const QString &text, double value);
// The values the model holds already set to these, as one edit that notes its
// change; false (nothing written or noted) when the model holds none of them.
bool updateAlternativeValues(ModelContext &m, const cAltValues &values);
// The datum and the value of one cell.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void removeCellRecords(ModelContext &m, QString aid, QString wrt);
// Every value of aid (keys compared without case); true when there was one.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
bool removeAlternativeValueRecords(ModelContext &m, QString aid);
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void setAlternativeData(ModelContext &m, cAltData data);
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void setAlternativeValues(ModelContext &m, cAltValues values);
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void clearAlternativeData(ModelContext &m);
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void clearAlternativeValues(ModelContext &m);

// One datum of a checked paste: the text row's alternative, the objective,
// what is stored and the value its formula gives.
struct PastedDatum {
    int row = 0;                                  // index into the paste's alternatives
    int objective = 0;                            // 1..M by the layout; 0 for the costs
    // What the datum becomes: a view into the pasted text, or into the
    // model's intensity keys for a rating given by name.
    QStringView data;
    bool hasValue = false;                        // the formula gives a value
    double value = 0.0;
};
// Puts a checked paste's data and values in place of the participant's:
// afterwards they are the pasted data and their values, nothing else. When
// the pasted data (or values) are the same keys as the old ones, the old
// records are written over where they stand; otherwise the collection is
// built anew, notes taken from the old data. aids are each text row's
// alternative, objectives the NIDs by objective index. Both marked for the
// save, and noted once. `records`, when given, gets the record each pasted
// datum and value stands in afterwards (by the data's index; none for a
// datum without a value).
struct PastedRecords {
    std::vector<const AltData *> data;
    std::vector<const AltValue *> values;
};
void putPastedData(ModelContext &m, const std::vector<QString> &aids, const std::vector<QString> &objectives,
                   const std::vector<PastedDatum> &data, int valueCount, PastedRecords *records = nullptr);

// ---- the grid's edits: each marks what the save writes and notes its change once ----

// A datum typed or picked into one cell (its value follows by its formula).
void enterAlternativeDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text);
struct DatumText {
    QString aid, wrt, text;
};
// Many data at once (taken from another model file); none: nothing noted.
void enterAlternativeData(ModelContext &m, const std::vector<DatumText> &data);
// A cost typed: its value (the text is stored with enterAlternativeDatum).
void enterCostValue(ModelContext &m, const QString &aid, double value);
// One cell's datum and value taken out of the collections; the
// alternatives need extracting again.
void clearTypedCell(ModelContext &m, const QString &aid, const QString &wrt);
// A typed cell of a column of the grid's own, for each participant of pids,
// and the column's definition named.
void enterUserCell(ModelContext &m, const QStringList &pids, const QString &aid, const QString &uid, const QString &data,
                   const QString &columnName);
// The cells of the grid's own columns a paste brought; none: nothing noted.
void putUserCells(ModelContext &m, const std::vector<clsUDColData> &cells);
// An import's replacement of the whole grid: these alternatives, these
// data (each a fresh record) and no values yet (the formulas give them).
void replaceWithImported(ModelContext &m, cAltsGlobal alts, const std::vector<DatumText> &data);
// The participant's data as the model file holds them after an erase, and
// no values yet (the formulas give them).
void putDataAfterErase(ModelContext &m, cAltData data);
// A row's alternative renamed, or a new one added (at the 1-based position
// before, 0 at the end), with its data marked for the save.
void renameAlternativeFromRow(ModelContext &m, const QString &aid, const QString &name, const QString &mid,
                              const std::optional<QString> &udaid);
void addAlternativeFromRow(ModelContext &m, const AltGlobal &alt, int before = 0);
// A row's alternative deleted (when the model has it), its data marked for the save.
void removeAlternativeFromRow(ModelContext &m, const QString &aid);
// The alternatives in the order the grid's rows were dragged into.
void orderAlternativesByRows(ModelContext &m, cAltsGlobal ordered);

// ---- local priorities ----

// The ideal alternative's priority under wrt: 1, dormant, marked changed.
// Notes nothing: a step of a cluster's extraction, which notes its priorities once.
void setIdealAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt);
// An alternative valued 0 under wrt: priority 0 and dormant; a record made
// for it is not marked changed, one it had is.
// Notes nothing: a step of a cluster's extraction, which notes its priorities once.
void setZeroValuedAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt);
// An alternative with a value under wrt takes part again: not dormant, marked changed.
// Notes nothing: a step of a cluster's extraction, which notes its priorities once.
void wakeAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt);
// Dormant or not, nothing else written (the record made when there is none).
// Notes nothing: a step of a cluster's extraction, which notes its priorities once.
void setAlternativePriorityDormant(ModelContext &m, const QString &aid, const QString &wrt, bool dormant);

// Each of the next three is one cluster's step of an extraction of the
// alternatives' priorities, for the participant shown: the judgments are
// marked for the save and the cluster's priorities (wrt, the participant)
// noted once. keys are the cluster's alternatives, 1..n.
//
// From the values, before the cluster's priorities are computed: the ideal
// alternative's 1, dormant; one valued 0 dormant at 0 when zeros drop out
// (else as it was); every other valued one awake; one without a value as it
// was. Gives each one's value by position (0 without one).
std::vector<float> extractClusterPriorities(ModelContext &m, const QString &wrt, const std::vector<QString> &keys, int n,
                                            bool zerosDropOut);
// From the values as the priorities themselves are: each valued one dormant
// when its value is 0. Gives each one's value by position (0 without one).
std::vector<float> takeClusterPrioritiesFromValues(ModelContext &m, const QString &wrt, const std::vector<QString> &keys, int n);
// The priorities computed from the judgments, by position (1..n).
void setClusterPriorities(ModelContext &m, const QString &wrt, const std::vector<QString> &keys, const std::vector<float> &priorities,
                          int n);

// ---- the grid's columns and the cells of its own columns ----

// A cell of a column of the grid's own for participant pid, made when there is none.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void setUserCell(ModelContext &m, const QString &pid, const QString &aid, const QString &uid, const QString &data);
// The participant's cells of aid in the columns of the grid's own.
// Notes nothing: a cell's step, made by the thousand in a paste or an import; the grid's edits below note once.
void removeAlternativeUserCells(ModelContext &m, QString pid, QString aid);
// The definition of a column of the grid's own named name, made when there is none.
// Notes nothing: a step of enterUserCell, which notes.
void nameUserColumnDefinition(ModelContext &m, const QString &uid, const QString &name);
// The column and its definition of the grid's own renamed, where the model
// has them (noted; nothing when it has neither).
void renameUserColumn(ModelContext &m, const QString &uid, const QString &name);
// A column of the grid's own at col.ColumnPos: its definition ud, every
// column at or right of it one to the right (the columns moved are returned,
// as they are now), then the column itself; noted.
std::vector<clsGridColumn> addUserColumn(ModelContext &m, const clsGridColumn &col, const clsUDColDefs &ud);
// Every column at or right of from moves by by, its definition of the grid's
// own with it; the columns moved, as they are now.
// Notes nothing: the columns' places as the grid lays them out; a column of the user's added or removed notes (addUserColumn, removeUserColumnRecords).
std::vector<clsGridColumn> shiftColumnPositions(ModelContext &m, int from, int by);
// A column of the grid's own at pos goes: every participant's cells of it
// (keys compared without case), its definitions, and the columns right of
// it come one to the left; noted.
void removeUserColumnRecords(ModelContext &m, QString uid, int pos);
// A column of the grid's own placed at pos (the model holds it); noted.
void setUserColumnPosition(ModelContext &m, const QString &uid, qint16 pos);
// The columns' definitions put back as they were.
// Notes nothing: the definitions put back as they were before a command that failed, no change of the user's.
void setColumnDefinitions(ModelContext &m, cColumnDefs defs, cUDColsDefs udDefs);
// The grid column key as the grid shows it (made when there is none); its
// parent objective only when one is given.
// Notes nothing: the columns as the grid shows them, recorded as it draws its headings, no edit of the user's.
void setGridColumnDefinition(ModelContext &m, const QString &key, const QString &name, qint16 pos, qint16 dataType,
                             const QString *parent);
// Notes nothing: the columns as the grid shows them, recorded as it draws its headings, no edit of the user's.
void addGridColumnDefinition(ModelContext &m, const clsGridColumn &def);

// ---- formulas, musts, intensities ----

// The formula type of wrt's formula, when it has one.
// Notes nothing: a step of the formula edits that note (AssessmentEdits::formulaCellEdited, makeFormulaPairwise).
void setFormulaType(ModelContext &m, const QString &wrt, const QString &ftype);
// A must of wrt: column 0 the lower limit, 1 the upper; the objective's
// formula record is made when there is none. Marked for the save and noted.
void setMustLimit(ModelContext &m, const QString &wrt, int column, const QString &text);
// wrt's intensities in the order the data grid lists them (the model keeps
// that order too: Ratings::arrangeIntensities).
// Notes nothing: the order the grid lists them in, which the model keeps, no edit of the user's.
cLLcritIntensities arrangeObjectiveIntensities(ModelContext &m, const QString &wrt, bool step);

// ---- what goes with an alternative or an objective ----

// The nodes the participant's values above 0 are under become assessed.
// Notes nothing: a step of a combine of data, whose rows are noted as they are written.
void markValuedObjectivesAssessed(ModelContext &m);
// The participant's judgments under wrt, marked for the save and noted.
void removeObjectiveJudgments(ModelContext &m, QString wrt);
// A judgment of a and b under wrt typed in the linking of data to
// judgments: stored as a judgment typed into the judgment grid is (0 takes
// it out, the value it holds already changes nothing), marked and noted.
void writeLinkedJudgment(ModelContext &m, const QString &wrt, const QString &a, const QString &b, double judgment);
// The pros and cons of the alternative numbered number.
// Notes nothing: a step of an alternative's deletion, which notes it.
void removeAlternativeProsCons(ModelContext &m, int number);

// An alternative's local priority under wrt (its record made when it has none), marked changed.
// Notes nothing: a step of a cluster's extraction, which notes its priorities once.
void setAlternativeLocalPriority(ModelContext &m, const QString &aid, const QString &wrt, float lpriority);

} // namespace DataGridEdits
