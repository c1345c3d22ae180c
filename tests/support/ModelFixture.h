// A model file for tests and benchmarks: a new model made from the schema
// (every table, key and default row, as the program makes a new model), an
// open connection to it, and a short way to add rows with bound values.
// Needs no Qt Test, so benchmarks link it as well. Failures throw QvError.
//
//   QvTest::ModelFile f;                       // model.ahp in a temporary folder of its own
//   f.exec("INSERT INTO People (PID, PersonName) VALUES (?, ?)", {2, "Ann"});
//   f.execRows("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)",
//              {{2, "N1", "N2", "N3", 3.0}, {2, "N1", "N2", "N4", 0.5}});
//   m.mAdoCn = f.connection();                 // share the connection with a window
#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

class AssessmentCommands;
class QTemporaryDir;
class ModelContext;
class TreeControl;
struct NodeInfo;
namespace db { class Connection; }
class PgServer;

namespace QvTest {

class ModelFile {
public:
    // A new model "model.ahp" in a temporary folder of its own, removed with the fixture.
    ModelFile();
    // A new model at path (a file there is replaced; the folder must exist).
    // The file stays after the fixture.
    explicit ModelFile(const QString &path);
    ~ModelFile();
    ModelFile(const ModelFile &) = delete;
    ModelFile &operator=(const ModelFile &) = delete;

    // Makes a new model at path and closes it again, for code that opens the
    // file itself; returns path.
    static QString create(const QString &path);

    QString path() const { return mPath; }
    QString folder() const;

    // The open connection (holding the file's shared lock like every open
    // connection). Share it as a window's or model context's mAdoCn.
    db::Connection &cn() const;
    const std::shared_ptr<db::Connection> &connection() const { return mCn; }

    // Runs one statement with bound values; returns the rows affected.
    int exec(const QString &sql, const QVariantList &values = {});
    // Runs one statement for each list of bound values, in one transaction;
    // returns the rows affected in all.
    int execRows(const QString &sql, const QList<QVariantList> &rows);
    // The next node number the model hands out (both tables that hold it).
    void setNextNodeID(int id);
    // The first column of the first row of a query, or a null QVariant.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    // Lets go of the fixture's connection (it closes once nobody shares it),
    // so that code under test can open the file alone. The file stays.
    void close();
    // Opens a connection to the file again.
    void reopen();

private:
    void make();
    std::unique_ptr<QTemporaryDir> mDir;
    QString mPath;
    std::shared_ptr<db::Connection> mCn;
};

// ---- the open model in memory --------------------------------------------------

// A node of the hierarchy: in the model's tree (m.mtv, under parent; the root
// when parent is empty), in mcNodeDefs and, with record, in mcNodeinfo with
// local priority lp. Returns the record, or null without one.
NodeInfo *addNode(ModelContext &m, const QString &parent, const QString &key, const QString &name, double lp = 0,
                  bool record = true);
// An active alternative (mcAltsGlobal and mcAltsActive).
void addAlternative(ModelContext &m, const QString &aid, const QString &name, bool infeasible = false);
// A covering objective's formula (mcLLcritFormulas); ge and le bound the data
// it allows.
void addFormula(ModelContext &m, const QString &wrt, const QString &ftype, const QString &ge = QString(),
                const QString &le = QString());
// An intensity of wrt's ratings or steps (mcLLcritIntensities), with its name
// in mcIntensities unless the name is there already: intensities are shared
// between covering objectives.
void addIntensity(ModelContext &m, const QString &wrt, const QString &iid, const QString &name, double lp, double ge = 0);
// The facilitator's (PID 0) judgment of n1 over n2 with respect to wrt.
void addJudgment(ModelContext &m, const QString &wrt, const QString &n1, const QString &n2, double j);

// The goal N1 (local priority 1) over n objectives N2..N<n+1> named
// "Objective 1".."Objective n", each with local priority 1/n and a formula
// of type ftype: a wide model for the grids, plots and their benchmarks.
void addObjectives(ModelContext &m, int n, const QString &ftype);
// The active alternatives A1..An named "Alternative 1".."Alternative n".
void addAlternatives(ModelContext &m, int n);
// The value (mcAltsValues) of each of the alternatives A1..A<alternatives>
// under each of the objectives made by addObjectives: value(k, j) for
// alternative k under objective j.
void addValues(ModelContext &m, int alternatives, int objectives, const std::function<double(int, int)> &value);

// Values of the alternatives A0..A20000 under N3: enough for the model to
// count as large, so that a command's revert copy asks first.
void makeLarge(ModelContext &m);

// The goal's name, which the tests of the model files let stand for the
// state of a model: set in the open model, and read from a file without
// taking its lock.
void setGoalName(ModelContext &m, const QString &name);
QString goalNameIn(const QString &file);

// Every row of every table of the model the connection holds, one text per
// row ("Table|field|field..."), to compare a file before and after a command.
QStringList everyRow(db::Connection &cn);

// The rows of the tables named (every table when none are), by table, each
// row in rowid order with its rowid in front, so that a row deleted and
// inserted again shows even when its values are the same.
QMap<QString, QStringList> rowsWithIds(db::Connection &cn, const QStringList &tables = {});

// Every table of the model's schema created in cn, with People's Password
// wide enough for the stored password form (the form a file of an older
// version holds after its logins were set).
void createModelTablesWidePassword(db::Connection &cn);

// A model file's contents in a form that does not depend on page order:
// every line of its dump by the sqlite3 shell, sorted.
QString sortedDump(const QString &path);

// The number of the QvError f throws; 0 when it throws none.
int errorOf(const std::function<void()> &f);

// The SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray fileHash(const QString &path);

// The bundled sample model built from its SQL text into a new model at path
// (the folder is made when missing); returns path.
QString buildSampleModel(const QString &path);

// A model context with no window and no file: the model alone, for a test
// that gives it a connection of its own (it holds its hierarchy as plain
// data).
std::unique_ptr<ModelContext> newModel();
// The same as a window shows it: it says it is shown in a window (so a model
// that another program of this user holds open is not opened a second time).
std::unique_ptr<ModelContext> newShownModel();

// An area's commands over the model m alone, on a host with no window
// (NullHosts.h): a command that reaches a part of the window throws
// MissingHostPart. The commands follow m's changes as the window's do.
std::unique_ptr<AssessmentCommands> assessmentCommands(ModelContext &m);

// Names path as a model's file, as the open and new commands do first.
void setModelFile(ModelContext &m, const QString &path);
// Makes a new model file at path with the model's own new-model step
// (ModelContext::CreateNewDB), naming path as its file first; returns the
// error number (0 when the model was made and is open).
int createModel(ModelContext &m, const QString &path);

// Everything a database holds: its catalog entries and every row of every
// table, values with their types.
QStringList catalogAndRows(db::Connection &cn);

// A model context with no window, opened on a model file for participant
// pid by the load's reading stages (properties, hierarchy, alternatives and
// formulas, the participant's rows). It holds the hierarchy as plain data
// (m.hierarchy()); InTree gives it a tree view of its own that shows it, for
// the computations that still take a tree's nodes.
struct OpenModel {
    enum Shown { Plain, InTree };
    explicit OpenModel(const QString &file, float pid = 0, Shown shown = Plain);
    ~OpenModel();
    std::unique_ptr<TreeControl> tree;      // null when Plain
    std::unique_ptr<ModelContext> context;
    ModelContext &m;
    bool opened = false;
};

// A new, empty SQLite database at path, open; a file there before is removed.
std::unique_ptr<db::Connection> newDatabase(const QString &path);

// A new, empty database name on the test's PostgreSQL server (one there
// before is dropped); returns why it could not be made, empty when it was.
QString createServerDatabase(PgServer *pg, const QString &name);
// The server database name, open as the test's own user.
std::unique_ptr<db::Connection> openServerDatabase(PgServer *pg, const QString &name);

// A note as the note editor stores a plain one: Arial at 10 points, with
// body (rich text markup allowed) ending in its last paragraph mark.
QString arialNote(const QString &body);

} // namespace QvTest
