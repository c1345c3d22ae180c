// What the restructuring commands share: the automatic-save timer held off
// for a whole command, the way back to the revert copy a command took when
// one of its writes fails, and the rule that puts a judgment's pair in order.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class ModelContext;
class RestructureHost;
class TreeControl;
struct Judgment;

namespace Restructure {

// Stops the automatic-save timer for its scope and starts it again on every
// way out, when it was running before.
class AutoSaveHold {
public:
    explicit AutoSaveHold(RestructureHost &host);
    ~AutoSaveHold();
    AutoSaveHold(const AutoSaveHold &) = delete;
    AutoSaveHold &operator=(const AutoSaveHold &) = delete;
private:
    RestructureHost &mHost;
    bool mWasOn = false;
};

// The number of the revert copy just taken (the newest point), or -1.
int newestRevertCopy(const ModelContext &m);

// Saves the open model and takes the revert point `description` before a
// restructuring: false, with the model and its unsaved edits left as they
// are, when the copy is not taken or the edits could not be saved (a
// restructuring that fails goes back to the file, which must hold them).
// revertCopy gets the number of the copy taken, or -1 where none is taken.
bool prepareRestructuring(ModelContext &m, RestructureHost &host, const QString &description, const QString &what,
                          int &revertCopy);

// Runs body, whose table writes go into one transaction, and ends it with the
// save of the open model in that same transaction: the command's rows and the
// records it changed in memory reach the file together or not at all, so a
// run stopped at any moment leaves the file as the save before the command
// left it or with the whole command. body therefore leaves the records, the
// tree and the change flags as the command ends them. When anything fails the
// transaction is rolled back, which leaves the model file as it was; the
// window's model is read again from that file when a revert copy `revertCopy`
// was taken before (the file then holds every edit), and the user is told
// what failed. Returns false then.
bool runAsOneStep(ModelContext &m, RestructureHost &host, const QString &what, int revertCopy,
                  const std::function<void()> &body);
// Thrown by a body whose user pressed its progress window's Cancel: the
// command is taken back as after a failure, with no message. A progress
// window's Cancel goes once the body is done, before the save writes.
struct Cancelled {};

// The save that ends a restructuring, inside the transaction the command's
// writes are in; throws when the model was not saved (the save has said why).
// The recalculation a save may run first, with its question and its revert
// copy, is left to the next save. Nothing is saved for a kind of model that
// the save does not write in place, nor when nothing in memory has changed.
void saveInStep(ModelContext &model);

// The tree that shows the model's hierarchy becomes tree (the window's own
// after a command that another tree stood for, or the one it began with when
// the command is taken back), showing the model's hierarchy as it now is;
// nothing when tree shows it already.
void showHierarchyOn(ModelContext &model, TreeControl *tree);

// The stored order of a pair: first before second in character-code order.
// Swaps them and inverts j (0 stays 0) when they are the other way round.
void orderPair(QString &first, QString &second, double &j);
// The same for a judgment's elements and value.
void orderPair(Judgment &r);
// f(N1, N2, j) on a judgment's elements and value, written back into the
// record as f leaves them; returns what f returns.
bool mapPair(Judgment &r, const std::function<bool(QString &, QString &, double &)> &f);

} // namespace Restructure

namespace Restructure {

// One information document holding first's text followed by second's.
QString appendDocument(const QString &first, const QString &second);

} // namespace Restructure

namespace Restructure {

// ---- the rows that name an element ----
// A conversion between a complete and an incomplete hierarchy gives elements
// new IDs (an alternative becomes nodes, a node becomes an alternative). Every
// table of the format that names an element by its ID (a column AID, NID, N1
// or N2; WRT and Parent name a node as an objective or a parent) follows from
// the schema; a conversion carries the tables it does not write itself with
// these steps, in the file and in the collections the save writes whole
// (pros and cons, the data grid's own columns).

// Every row of a table not in `handled` that names moves[i].first names
// moves[i].second instead, in the order given. Where the column is part of
// the table's key and the new ID has a row of that key already, the row
// there stays and the later one goes.
void moveElementRows(ModelContext &model, const QList<QPair<QString, QString>> &moves, const QStringList &handled);
// The rows of the tables not in `handled` that name one of ids go.
void dropElementRows(ModelContext &model, const QStringList &ids, const QStringList &handled);
// The tables not in `handled` holding rows that name one of ids, in the
// format's order.
QStringList tablesNaming(ModelContext &model, const QStringList &ids, const QStringList &handled);
// What a table holds, in the user's words ("pros and cons"); the table's own
// name for a table without words of its own.
QString tableInWords(const QString &table);

} // namespace Restructure
