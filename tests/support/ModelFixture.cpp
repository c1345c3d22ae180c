/*
 * Builds model files from the schema, fills models in memory, and reads databases back as text for
 * comparison. ModelFile owns a shared connection that other holders may keep using, and its
 * statements go straight to the file. The add functions instead fill the collections of a
 * ModelContext's store, under keys joined from the ids, without running SQL. OpenModel takes the
 * other direction and loads a file into a context in stages. The dump and row functions at the end
 * differ in how they treat nulls, types and rowids, so the choice decides which changes a
 * comparison can see.
 */
#include "ModelFixture.h"
#include "NullHosts.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "hierarchy/TreeViews.h"

#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "model/SQLServer.h"
#include "model/Schema.h"
#include "PgServer.h"
#include "platform/tree/TreeControl.h"

#include <QCryptographicHash>
#include <QDir>
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/QvError.h"
#include "model/ModelStore.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QSqlRecord>

namespace QvTest {

ModelFile::ModelFile() : mDir(std::make_unique<QTemporaryDir>()) {
    // The folder is checked before the path is formed, as make() needs a place to create the file.
    if (!mDir->isValid()) throw QvError(QStringLiteral("No temporary folder for a model file: ") + mDir->errorString());
    mPath = mDir->filePath(QStringLiteral("model.ahp"));
    make();
}

ModelFile::ModelFile(const QString &path) : mPath(QFileInfo(path).absoluteFilePath()) { make(); }

ModelFile::~ModelFile() {
    // Close before the temporary folder goes.
    mCn.reset();
}

// An existing file is removed first so that the schema goes into an empty database; when removal
// fails, nothing is opened and mCn stays null.
void ModelFile::make() {
    if (QFileInfo::exists(mPath) && !QFile::remove(mPath))
        throw QvError(QStringLiteral("The file cannot be replaced: ") + mPath);
    mCn = std::make_shared<db::Connection>(db::Connection::fileConnectionString(mPath));
    mCn->Create();
    Schema::createModel(*mCn);
}

// The local fixture ends with this call and drops its connection, so the caller gets a path to a
// file this function no longer holds open.
QString ModelFile::create(const QString &path) {
    ModelFile f(path);
    return f.path();
}

QString ModelFile::folder() const { return QFileInfo(mPath).absolutePath(); }

// Each statement helper of the class goes through here, so using one between close() and reopen()
// throws QvError instead of following a null pointer.
db::Connection &ModelFile::cn() const {
    if (!mCn) throw QvError(QStringLiteral("The fixture's model file is closed: ") + mPath);
    return *mCn;
}

int ModelFile::exec(const QString &sql, const QVariantList &values) { return cn().Execute(sql, values); }

int ModelFile::execRows(const QString &sql, const QList<QVariantList> &rows) {
    db::Connection &c = cn();
    db::Transaction tr(c);
    int n = 0;
    for (const QVariantList &r : rows) n += c.Execute(sql, r);
    // Reached only when each row has run; an exception from a row leaves the loop before the
    // commit.
    tr.commit();
    return n;
}

// The number is kept twice, as a number in Properties and as text in MProperties, and both must
// agree; 12 is bound as 12 and then as "12".
void ModelFile::setNextNodeID(int id) {
    exec(QStringLiteral("UPDATE Properties SET NextNodeID = ?"), {id});
    exec(QStringLiteral("UPDATE MProperties SET PValue = ? WHERE PropertyName = 'NextNodeID'"), {QString::number(id)});
}

QVariant ModelFile::scalar(const QString &sql, const QVariantList &values) { return cn().Scalar(sql, values); }

void ModelFile::close() { mCn.reset(); }

// Uses Open and not Create, so the rows written before close() are still there. Holders of the
// earlier connection keep that one and do not get the new one.
void ModelFile::reopen() {
    mCn = std::make_shared<db::Connection>(db::Connection::fileConnectionString(mPath));
    mCn->Open();
}

// ---- the open model in memory --------------------------------------------------

NodeInfo *addNode(ModelContext &m, const QString &parent, const QString &key, const QString &name, double lp, bool record) {
    // The hierarchy and mcNodeDefs are filled in either case; only the mcNodeinfo record depends
    // on record. Parents are to be added before their children, as addObjectives does.
    m.addHierarchyNode(parent, key, name);
    NodeDefs d;
    d.NID = key;
    d.NodeName = name;
    d.Parent = parent;
    m.store().mcNodeDefs.Add(d, key);
    if (!record) return nullptr;
    NodeInfo r;
    r.NID = key;
    r.Lpriority = lp;
    // The address is that of the stored record, not of the local r, so a caller can go on to
    // change it, as ModelSteps::node does with Assessed.
    return &m.store().mcNodeinfo.Add(r, key);
}

void addAlternative(ModelContext &m, const QString &aid, const QString &name, bool infeasible) {
    AltGlobal g;
    g.AID = aid;
    g.AltName = name;
    g.Infeasible = infeasible;
    // The details go under the AID in mcAltsGlobal, while mcAltsActive holds just the AID; an
    // alternative counts as active through the second.
    m.store().mcAltsGlobal.Add(g, aid);
    m.store().mcAltsActive.Add(aid);
}

// With n = 4 the goal N1 gets 1 and N2 to N5 get 0.25 each. The 1.0 keeps the division from being
// done in integers, and with n = 0 the loop body never runs, leaving the goal alone.
void addObjectives(ModelContext &m, int n, const QString &ftype) {
    addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
    for (int j = 1; j <= n; ++j) {
        const QString nid = QStringLiteral("N%1").arg(j + 1);
        addNode(m, QStringLiteral("N1"), nid, QStringLiteral("Objective %1").arg(j), 1.0 / n);
        addFormula(m, nid, ftype);
    }
}

void addAlternatives(ModelContext &m, int n) {
    for (int k = 1; k <= n; ++k) addAlternative(m, QStringLiteral("A%1").arg(k), QStringLiteral("Alternative %1").arg(k));
}

// Relies on the numbering of addObjectives and addAlternatives: objective j is node N<j+1>, so
// value(2, 1) is stored for A2 under N2 with the key "A2N2".
void addValues(ModelContext &m, int alternatives, int objectives, const std::function<double(int, int)> &value) {
    for (int k = 1; k <= alternatives; ++k) {
        const QString aid = QStringLiteral("A%1").arg(k);
        for (int j = 1; j <= objectives; ++j) {
            AltValue x;
            x.AID = aid;
            x.WRT = QStringLiteral("N%1").arg(j + 1);
            x.Value = value(k, j);
            m.store().mcAltsValues.Add(x, aid + x.WRT);
        }
    }
}

void makeLarge(ModelContext &m) {
    // Both ends are included, which makes 20001 values, A0 to A20000. The alternatives and N3
    // themselves are not added, and Value keeps its default.
    for (int i = 0; i <= 20000; ++i) {
        AltValue v;
        v.AID = QStringLiteral("A%1").arg(i);
        v.WRT = QStringLiteral("N3");
        m.store().mcAltsValues.Add(v, v.AID + v.WRT);
    }
}

// Changes the row through the context's connection, so mAdoCn must be set; the name held in
// mcNodeDefs is not touched.
void setGoalName(ModelContext &m, const QString &name) {
    m.mAdoCn->Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N1'"), {name});
}

QString goalNameIn(const QString &file) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    // Must come before Open, so that the connection is opened without the lock and a model open
    // elsewhere can be read.
    cn.setHoldsLock(false);
    cn.Open();
    return cn.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString();
}

void addFormula(ModelContext &m, const QString &wrt, const QString &ftype, const QString &ge, const QString &le) {
    llCritFormula f;
    f.WRT = wrt;
    f.FType = ftype;
    f.GE = ge;
    f.LE = le;
    // The key is the node alone, so a formula is looked up by its covering objective.
    m.store().mcLLcritFormulas.Add(f, wrt);
}

void addIntensity(ModelContext &m, const QString &wrt, const QString &iid, const QString &name, double lp, double ge) {
    // For a shared iid the first name stays: a later call with another name only adds the link for
    // its own wrt, with its own priority and step.
    if (!m.mcIntensities.Exists(iid)) {
        Intensity i;
        i.IID = iid;
        i.IntensityName = name;
        m.store().mcIntensities.Add(i, iid);
    }
    llCritIntensity r;
    r.WRT = wrt;
    r.IID = iid;
    r.Lpriority = lp;
    r.StepGE = ge;
    m.store().mcLLcritIntensities.Add(r, wrt + iid);
}

void addJudgment(ModelContext &m, const QString &wrt, const QString &n1, const QString &n2, double j) {
    Judgment r;
    r.WRT = wrt;
    r.N1 = n1;
    r.N2 = n2;
    r.j = j;
    r.PID = QStringLiteral("0");
    // The order of the pair is part of the key: N2 over N3 under N1 is "N1N2N3", and N3 over N2
    // would be "N1N3N2".
    m.store().mcJudgments.Add(r, wrt + n1 + n2);
}

// The SQL text is opened before anything is made at path, so when it cannot be read, a model
// already there is left alone.
QString buildSampleModel(const QString &path) {
    QFile f(QStringLiteral(QV_SOURCE_DIR "/samples/sample.sql"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) throw QvError(QStringLiteral("The sample model's text cannot be read."));
    // ModelFile expects its folder to exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ModelFile model(path);
    const QStringList statements = Schema::splitStatements(QString::fromUtf8(f.readAll()));
    // One transaction for the whole text: a commit (and its wait for the disk)
    // per statement made every test that builds the sample wait seconds.
    db::Transaction tr(model.cn());
    for (const QString &s : statements) model.exec(s);
    tr.commit();
    return model.path();
}

// The path is split into a folder ending in a slash and a bare file name: /tmp/t/model.ahp gives
// "/tmp/t/" and "model.ahp". Nothing is opened here.
void setModelFile(ModelContext &m, const QString &path) {
    m.mDbSource = 1;
    m.mLocation = QFileInfo(path).absolutePath() + QLatin1Char('/');
    m.mModelName = QFileInfo(path).fileName();
}

int createModel(ModelContext &m, const QString &path) {
    setModelFile(m, path);
    // CreateNewDB is handed a copy, so the caller's path stays as it was given.
    QString file = path;
    int err = 0;
    m.CreateNewDB(file, err);
    return err;
}

QStringList catalogAndRows(db::Connection &cn) {
    QStringList out;
    QSqlQuery q(cn.database());
    q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
    while (q.next()) out << QStringLiteral("%1 %2 %3: %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    for (const QString &t : cn.Tables()) {
        QSqlQuery r(cn.database());
        r.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdent(t)));
        while (r.next()) {
            QStringList values;
            for (int i = 0; i < r.record().count(); ++i) {
                const QVariant v = r.value(i);
                // The type name in front keeps the number 1 apart from the text "1", and a null
                // reads NULL where an empty text reads "QString:".
                values << (v.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString());
            }
            out << t + QStringLiteral(" row: ") + values.join(QStringLiteral(" | "));
        }
    }
    return out;
}

std::unique_ptr<ModelContext> newModel() { return std::make_unique<ModelContext>(); }

std::unique_ptr<AssessmentCommands> assessmentCommands(ModelContext &m) {
    return std::make_unique<AssessmentCommands>(m, nullAssessmentHost(m));
}

namespace {
// Overrides the one answer that newShownModel needs; the other hooks stay as the base class has
// them.
class ShownHooks : public ModelWindowHooks {
public:
    bool shownInWindow() const override { return true; }
};
} // namespace

std::unique_ptr<ModelContext> newShownModel() {
    auto m = std::make_unique<ModelContext>();
    m->setWindowHooks(std::make_unique<ShownHooks>());
    return m;
}

OpenModel::OpenModel(const QString &file, float pid, Shown shown)
    : tree(shown == InTree ? std::make_unique<TreeControl>() : nullptr), context(std::make_unique<ModelContext>()), m(*context) {
    // The tree is attached before anything is loaded, so it is in place when the hierarchy
    // arrives.
    if (tree) {
        TreeViews::mtv(m) = tree.get();
        TreeViews::install(m);
    }
    m.mDbSource = 1;
    m.mLocation = QFileInfo(file).absolutePath() + QLatin1Char('/');
    m.mModelName = QFileInfo(file).fileName();
    opened = m.GlobalAdoConnectionSetup();
    // A failed connection leaves the context without loaded data and does not throw, so callers
    // must check opened before using the model.
    if (!opened) return;
    // Properties come first, then the structure, and the participant's rows last, since those
    // refer to the nodes and alternatives of the structure.
    m.loadModelProperties();
    m.loadModelStructure();
    m.loadParticipant(pid);
}

OpenModel::~OpenModel() {
    // The model lets go of the tree before the tree goes.
    TreeViews::mtv(m) = nullptr;
    // From here m refers to a destroyed object, so nothing may use it after this line.
    context.reset();
}

QMap<QString, QStringList> rowsWithIds(db::Connection &cn, const QStringList &tables) {
    QMap<QString, QStringList> out;
    for (const QString &t : tables.isEmpty() ? cn.Tables() : tables) {
        db::Recordset rs;
        // The alias gives the rowid a column name of its own beside those that * brings.
        rs.Open(QStringLiteral("SELECT rowid AS qv_rowid, * FROM %1 ORDER BY rowid").arg(db::quoteIdent(t)), cn);
        QStringList rows;
        for (; !rs.eof(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.value(i);
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << cells.join(QLatin1Char('|'));
        }
        // A table without rows still gets an entry, with an empty list, so it can be told from a
        // table that was not read.
        out.insert(t, rows);
    }
    return out;
}

void createModelTablesWidePassword(db::Connection &cn) {
    for (const Schema::Table &t : Schema::modelTables()) {
        if (t.name == QLatin1String("People")) {
            // Works on a copy, as the schema's own table is const; the tables are still created in
            // the schema's order, with only this column's size differing.
            Schema::Table wide = t;
            for (auto &c : wide.columns)
                if (c.name == QLatin1String("Password")) c.size = 255;
            Schema::createTable(cn, wide);
        } else {
            Schema::createTable(cn, t);
        }
    }
}

// Keeps blank lines and returns a single string, unlike dumpLines, so the results of the two are
// not interchangeable.
QString sortedDump(const QString &path) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), path, QStringLiteral(".dump")});
    if (!p.waitForFinished(20000)) return QStringLiteral("(no dump)");
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// Only QvError is turned into a number; any other exception passes through to the caller.
int errorOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const QvError &e) {
        return e.number();
    }
    return 0;
}

QByteArray fileHash(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // An empty file still gives a 32-byte hash, so an empty result means the file could not be
    // opened.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList everyRow(db::Connection &cn) {
    QStringList out;
    for (const QString &t : cn.Tables()) {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdent(t)), cn);
        for (; !rs.eof(); rs.MoveNext()) {
            QStringList cells{t};
            // Nulls are not marked, so a null and an empty text look alike here; rowsWithIds and
            // catalogAndRows keep them apart.
            for (int i = 0; i < rs.FieldCount(); ++i) cells << rs.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

std::unique_ptr<db::Connection> newDatabase(const QString &path) {
    QFile::remove(path);
    auto cn = std::make_unique<db::Connection>(db::Connection::fileConnectionString(path));
    cn->Create();
    return cn;
}

QString createServerDatabase(PgServer *pg, const QString &name) {
    // The result of the drop is ignored, as there may be no such database yet; only the creation's
    // message is returned.
    SQLServer::fcnDropSQLDatabase(pg->server(), name, false, pg->user(), pg->password());
    return SQLServer::fcnCreateSQLDatabase(pg->server(), name, QStringLiteral("pg_default"), false, pg->user(), pg->password());
}

std::unique_ptr<db::Connection> openServerDatabase(PgServer *pg, const QString &name) {
    auto cn = std::make_unique<db::Connection>();
    // The logon has to be set before Open, which uses it to reach the server.
    cn->setServerLogon({pg->server(), name, false, pg->user(), pg->password()});
    cn->Open();
    return cn;
}

QString arialNote(const QString &body) {
    // RTF counts font size in half-points, so fs20 is 10 points. The body goes in unescaped, so
    // literal braces and backslashes must be escaped by the caller.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + body + QStringLiteral("\\par}");
}

} // namespace QvTest
