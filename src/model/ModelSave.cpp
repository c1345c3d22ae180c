// The model save: the in-memory model written into its model file.
//
// Everything the save writes happens in one transaction, begun once the
// pre-save recalculation (which may take a revert copy of the file) is done.
// A save that fails anywhere rolls the whole transaction back, so the file
// holds exactly what it held before; the in-memory model stays unsaved, with
// every Changed mark as it was, and the user is told which part of the model
// could not be written. Marks are cleared only after the commit.
//
// Every value is a bound parameter; table and column names come from the
// schema and are quoted.
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "model/SchemaCheck.h"
#include "model/ops/ElementRows.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "model/Schema.h"
#include "platform/QvError.h"
#include "model/LinkPassword.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/progress/ProgressWindow.h"
#include "model/ModelStore.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <functional>
#include <utility>

namespace {

// A driver's text of several lines as one paragraph of sentences: a line
// that ends without a stop gets one before the next, so that "Connection
// refused" and "Is the server running...?" do not run together.
QString asOneParagraph(const QString &text) {
    QStringList parts;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString t = line.simplified();
        if (t.isEmpty()) continue;
        if (!parts.isEmpty() && !QStringLiteral(".!?:;").contains(parts.last().back())) parts.last() += QLatin1Char('.');
        parts << t;
    }
    return parts.join(QLatin1Char(' '));
}


// A key of the order saved that the tree no longer holds: the tree view's number for it.
constexpr int ErrSavedNodeNotFound = 35601;

using Schema::Row;

QVariant flag(bool b) { return b ? -1 : 0; }

// Rows of one table of the format: inserted, updated by key, deleted, always
// with bound values and with the names the schema gives. A table of a large
// model takes tens of thousands of rows: every few hundred written or read
// back let the save's window come up once due and keep painting.
class TableRows {
public:
    TableRows(db::Connection &cn, const QString &name) : mCn(cn), mTable(table(name)) {}

    void deleteAll() { mCn.Execute(QStringLiteral("DELETE FROM %1").arg(db::quoteIdent(mTable.name))); }
    void deleteWhere(const Row &where) {
        QVariantList values;
        const QString cond = conditions(where, values);
        mCn.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::quoteIdent(mTable.name), cond), values);
    }
    void insert(const Row &row) {
        const Row r = stored(row);
        QVariantList values;
        values.reserve(r.size());
        for (const auto &v : r) values << v.second;
        // A save writes thousands of rows of the same columns: each statement
        // text is made once.
        QString &sql = mSql[shape(QStringLiteral("I"), r)];
        if (sql.isEmpty()) {
            QStringList cols, marks;
            for (const auto &v : r) {
                cols << db::quoteIdent(column(v.first).name);
                marks << QStringLiteral("?");
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::quoteIdent(mTable.name), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        mCn.Execute(sql, values);
        mTick();
    }
    // Sets the columns of the rows that match; returns how many rows matched.
    int update(const Row &set, const Row &where) {
        const Row r = stored(set);
        QVariantList values;
        values.reserve(r.size() + where.size());
        for (const auto &v : r) values << v.second;
        for (const auto &v : where) values << v.second;
        QString &sql = mSql[shape(QStringLiteral("U"), r) + shape(QStringLiteral("W"), where)];
        if (sql.isEmpty()) {
            QStringList assignments;
            for (const auto &v : r) assignments << db::quoteIdent(column(v.first).name) + QStringLiteral(" = ?");
            QVariantList unused;
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(db::quoteIdent(mTable.name), assignments.join(QStringLiteral(", ")), conditions(where, unused));
        }
        const int matched = mCn.Execute(sql, values);
        mTick();
        return matched;
    }
    // Updates the row of the key, or adds it with the key and the other columns.
    void upsert(const Row &key, const Row &other, const Row &onlyOnInsert = {}) {
        if (update(other, key) > 0) return;
        insert(key + onlyOnInsert + other);
    }
    int width(const QString &col) const { return Schema::fieldSize(mTable.name, col); }
    // Puts rows (all of the same columns) in place of every row of the table.
    // A table that holds exactly these rows in this order is not written:
    // deleting and inserting them again would leave it as it is.
    void replaceAll(const QList<Row> &rows) {
        if (holdsExactly(rows)) return;
        deleteAll();
        for (const Row &r : rows) insert(r);
    }

private:
    static const Schema::Table &table(const QString &name) {
        const Schema::Table *t = Schema::findTable(name, false);
        if (!t) throw QvError(QvError::Generic, QStringLiteral("The model format has no table %1.").arg(name));
        return *t;
    }
    const Schema::Column &column(const QString &name) const {
        const Schema::Column *c = mTable.column(name);
        if (!c) throw QvError(QvError::Generic, QStringLiteral("The table %1 has no column %2.").arg(mTable.name, name));
        return *c;
    }
    QString conditions(const Row &where, QVariantList &values) const {
        QStringList parts;
        for (const auto &v : where) {
            parts << db::quoteIdent(column(v.first).name) + QStringLiteral(" = ?");
            values << v.second;
        }
        return parts.join(QStringLiteral(" AND "));
    }
    // A text column that refuses the empty text stores "nothing" as Null,
    // which is what the load reads back as empty text.
    Row stored(const Row &row) const {
        Row out = row;
        for (auto &v : out) {
            const Schema::Column &c = column(v.first);
            const bool text = c.kind == Schema::Kind::Text || c.kind == Schema::Kind::Memo;
            if (text && !c.allowEmpty && !c.required && v.second.typeId() == QMetaType::QString &&
                v.second.toString().isEmpty())
                v.second = QVariant();
        }
        return out;
    }

    bool holdsExactly(const QList<Row> &rows) {
        if (mCn.isServer()) return false;   // no row ids there: written whole
        if (rows.isEmpty())
            return mCn.Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteIdent(mTable.name))).toLongLong() == 0;
        QStringList cols;
        for (const auto &v : rows.first()) cols << db::quoteIdent(column(v.first).name);
        QStringList names;
        qsizetype n = 0;
        ProgressWindow::EveryFewRows tick;
        bool same = true;
        mCn.forEachRow(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(cols.join(QStringLiteral(", ")), db::quoteIdent(mTable.name)),
                       {}, names, [&](QVariant *stored) {
                           tick();
                           if (!same) return;
                           if (n >= rows.size()) {
                               same = false;
                               return;
                           }
                           const Row r = this->stored(rows[n++]);
                           if (r.size() != cols.size()) {
                               same = false;
                               return;
                           }
                           for (qsizetype i = 0; i < r.size() && same; ++i) {
                               const QVariant &a = stored[i], &b = r[i].second;
                               same = a.isNull() ? b.isNull() : !b.isNull() && a.toString() == b.toString();
                           }
                       });
        return same && n == rows.size();
    }

    // The columns of a row in order, which with the statement's kind pick its text.
    static QString shape(const QString &kind, const Row &row) {
        QString out = kind;
        for (const auto &v : row) {
            out += v.first;
            out += QLatin1Char(',');
        }
        return out;
    }

    db::Connection &mCn;
    const Schema::Table &mTable;
    QHash<QString, QString> mSql;
    ProgressWindow::EveryFewRows mTick;   // a table of a large model writes its rows by the ten thousand
};

// What a failure at a table means to the user.
QString partOfModel(const QString &table) {
    static const QList<QPair<const char *, const char *>> words = {
        {"MProperties", "the model's settings"},
        {"Properties", "the model's settings"},
        {"People", "the participant's record"},
        {"NodeDefs", "the hierarchy"},
        {"NodeInfo", "the node priorities and notes"},
        {"TrashNodeDefs", "the trash can"},
        {"TrashNodeInfo", "the trash can"},
        {"AltsData", "the alternatives' data"},
        {"AltsValues", "the alternatives' values"},
        {"DataMapping", "the links of data grid columns to outside data"},
        {"UDColsData", "the user-defined columns"},
        {"UDColsDefs", "the user-defined columns"},
        {"AltsGlobal", "the alternatives"},
        {"AltsActive", "the active alternatives"},
        {"AltsPrty", "the alternatives' priorities"},
        {"Judgments", "the judgments"},
        {"llCritFormulas", "the formulas"},
        {"Intensities", "the rating intensities"},
        {"llCritIntensities", "the ratings of the covering objectives"},
        {"ProCons", "the pros and cons"},
    };
    for (const auto &w : words)
        if (table.compare(QLatin1String(w.first), Qt::CaseInsensitive) == 0) return QString::fromLatin1(w.second);
    return QStringLiteral("the model");
}

// The change marks a save may clear, taken before it starts so that a save
// that fails can put every one of them back (the writers of data and values
// clear theirs as they go).
struct Marks {
    std::vector<bool> nodeinfo, judgments, prty, data, values;
    bool jdg = false, altData = false, altValues = false, formulas = false, proCons = false;

    template <typename C>
    static std::vector<bool> take(const C &c) {
        std::vector<bool> v;
        v.reserve(size_t(c.Count()));
        for (const auto &r : c) v.push_back(r.Changed);
        return v;
    }
    template <typename C>
    static void put(C &c, const std::vector<bool> &v) {
        size_t i = 0;
        for (auto &r : c)
            if (i < v.size()) r.Changed = v[i++];
    }
    explicit Marks(const ModelContext &m)
        : nodeinfo(take(m.mcNodeinfo)), judgments(take(m.mcJudgments)), prty(take(m.mcAltsPrty)),
          data(take(m.mcAltsData)), values(take(m.mcAltsValues)), jdg(m.mJdgChanged), altData(m.mAltDataChanged),
          altValues(m.mAltValuesChanged), formulas(m.mLLcritFormulasChanged), proCons(m.mProConsChanged) {}
    void restore(ModelContext &m) const {
        put(m.store().mcNodeinfo, nodeinfo);
        put(m.store().mcJudgments, judgments);
        put(m.store().mcAltsPrty, prty);
        put(m.store().mcAltsData, data);
        put(m.store().mcAltsValues, values);
        m.mJdgChanged = jdg;
        m.mAltDataChanged = altData;
        m.mAltValuesChanged = altValues;
        m.mLLcritFormulasChanged = formulas;
        m.mProConsChanged = proCons;
    }
};

// The hierarchy's keys in pre-order from its first node.
QStringList preOrderKeys(const HierarchyTree &tree) {
    return tree.isEmpty() ? QStringList() : tree.plexKeys(tree.node(0).key);
}

Row nodeInfoColumns(const NodeInfo &r) {
    return {{QStringLiteral("Lpriority"), r.Lpriority},   {QStringLiteral("Dormant"), flag(r.Dormant)},
            {QStringLiteral("Eigenvalue"), r.EigenValue}, {QStringLiteral("NumMissing"), r.numMissing},
            {QStringLiteral("Assessed"), flag(r.Assessed)}, {QStringLiteral("InverseData"), flag(r.InverseData)},
            {QStringLiteral("JType"), r.jType},           {QStringLiteral("JMode"), r.jMode},
            {QStringLiteral("JQMode"), r.jQMode},         {QStringLiteral("WhatIfMode"), flag(r.WhatifMode)},
            {QStringLiteral("Note"), r.Note}};
}

// The user's Cancel of a save in its own window: the transaction rolls back.
struct SaveCancelled {};

// One save's writing: the steps in their order, the table being written (for
// the message when it fails) and the marks to clear once it is committed.

class SaveRun {
public:
    // cancellable: the save's own window, whose Cancel stops it (null inside
    // another command, which decides itself whether it stops).
    SaveRun(ModelContext &m, const ProgressWindow *cancellable) : m(m), cn(*m.mAdoCn), pid(qint64(m.mPID)), mCancellable(cancellable) {}

    QString table;                       // the table being written
    std::vector<std::function<void()>> afterCommit;

    void write() {
        const bool fullSave = m.mFacilitator && !m.mSavingForParticipants;
        const bool converting = gProcess().gConvertingOlderModel;
        if (fullSave) settings();
        person();
        status(m.mFacilitator ? QStringLiteral("  Saving Hierarchy information")
                              : QStringLiteral("  Saving node priorities and notes"));
        if (m.holdsHierarchy()) hierarchy(fullSave && !converting);
        if (fullSave && !m.trash().isEmpty()) trash();
        dataAndValues();
        if (fullSave && !converting) columns();
        if (fullSave) alternatives();
        priorities();
        if (m.mJdgChanged) judgments();
        if (fullSave && m.mLLcritFormulasChanged) formulas();
        if (fullSave && m.mProConsChanged) proCons();
    }

private:
    ModelContext &m;
    db::Connection &cn;
    const QVariant pid;
    const ProgressWindow *mCancellable;

    // Each part written names itself as the save's stage (a long save puts
    // its window up here, once it is due) and stops there at a Cancel.
    void stage(const QString &name) {
        ProgressWindow::tell(QObject::tr("Saving %1...").arg(partOfModel(name)));
        if (mCancellable && mCancellable->cancelled()) throw SaveCancelled{};
    }

    void status(const QString &caption) {
        if (!m.mSaveQuietly && !caption.isEmpty()) m.windowHooks().modelStatus(caption);
    }
    TableRows at(const QString &name) {
        table = name;
        stage(name);
        return TableRows(cn, name);
    }

    // ---- model settings ----
    void settings() {
        m.mUserMadeChanges = true;
        auto set = [&](const char *key, const QString &value) {
            clsModelProperty *p = m.store().mcProperties.Find(QString::fromLatin1(key));
            if (!p) {
                table = QStringLiteral("MProperties");
                throw QvError(QvError::Generic, QStringLiteral("The model setting %1 is missing.").arg(QLatin1String(key)));
            }
            p->Value = value;
        };
        const auto num = [](qint64 n) { return QString::number(n); };
        // The grid's own columns before the totals are not the model's.
        const qint16 shift = m.mGridOnlyCols;
        set("NextNodeID", num(m.mNextNodeID));
        set("NextAltID", num(m.mNextAltID));
        set("NextIntensityID", num(m.mNextIntensID));
        set("NextPersonID", num(m.mNextPersonID));
        set("NextProConID", num(m.mNextProConID));
        set("NextUDColID", num(m.mNextUDColID));
        set("posAlts", num(m.mposAlts));
        set("posTotals", num(m.mposTotals - shift));
        set("posCosts", num(m.mposCosts - shift));
        set("posUDCol", num(m.mposUDCol - shift));
        set("SynIdeal", num(m.mSynIdeal != 0 ? -1 : 0));
        set("IdealAlt", num(m.mIdealAltInDataGrid ? -1 : 0));
        set("AllowGuests", num(-1));
        set("qPeopleActive", m.mPeopleActive);
        set("version", m.mVersion);
        set("OpenOption", num(m.mOpenOption));
        set("CopyToPartcipantOption", num(m.mCopyToPartcipantOption));
        set("NewUserPassword", m.mNewUserPassword);
        set("apVP", num(m.mAllowViewIndivPairwise ? -1 : 0));
        set("apVD", num(m.mAllowViewIndivData ? -1 : 0));
        set("DecisionType", num(m.mDecisionType));
        set("DecisionPhase", num(m.mDecisionPhase));
        set("DecisionStep", num(m.mDecisionStep));
        set("DecisionBottomUp", num(m.mDecisionBottomUp ? -1 : 0));

        TableRows mp = at(QStringLiteral("MProperties"));
        mp.deleteAll();
        for (const clsModelProperty &p : m.mcProperties)
            mp.insert({{QStringLiteral("PropertyName"), p.PropertyName}, {QStringLiteral("PValue"), p.Value}});

        table = QStringLiteral("Properties");
        // The one settings row; the stored next participant number is never lowered.
        // Properties has no key: its first row is found by the database's row id.
        const QString rowId = cn.rowIdColumn();
        const QString first = QStringLiteral("(SELECT min(%1) FROM Properties)").arg(rowId);
        const int storedNextPerson =
            cn.Scalar(QStringLiteral("SELECT NextPersonID FROM Properties WHERE %1 = ").arg(rowId) + first).toInt();
        Row row = {{QStringLiteral("NextNodeID"), m.mNextNodeID},   {QStringLiteral("NextAltID"), m.mNextAltID},
                   {QStringLiteral("NextIntensityID"), m.mNextIntensID}, {QStringLiteral("NextProConID"), m.mNextProConID},
                   {QStringLiteral("NextUDColID"), m.mNextUDColID}, {QStringLiteral("posAlts"), m.mposAlts},
                   {QStringLiteral("posTotals"), qint16(m.mposTotals - shift)},     {QStringLiteral("posCosts"), qint16(m.mposCosts - shift)},
                   {QStringLiteral("posUDCol"), qint16(m.mposUDCol - shift)},       {QStringLiteral("SynIdeal"), flag(m.mSynIdeal != 0)},
                   {QStringLiteral("IdealAlt"), flag(m.mIdealAltInDataGrid)}, {QStringLiteral("AllowGuests"), -1},
                   {QStringLiteral("qPeopleActive"), m.mPeopleActive}, {QStringLiteral("Version"), m.mVersion},
                   {QStringLiteral("OpenOption"), m.mOpenOption},
                   {QStringLiteral("CopyToPartcipantOption"), m.mCopyToPartcipantOption},
                   {QStringLiteral("NewUserPassword"), m.mNewUserPassword}};
        if (storedNextPerson < m.mNextPersonID) row.append({QStringLiteral("NextPersonID"), m.mNextPersonID});
        // Columns that older layouts lack are left out.
        Row present;
        for (const auto &v : row) {
            ProgressWindow::tick();   // each a read of the table's catalogue
            if (cn.ColumnExists(QStringLiteral("Properties"), v.first)) present.append(v);
        }
        QStringList assignments;
        QVariantList values;
        for (const auto &v : present) {
            assignments << db::quoteIdent(Schema::findTable(QStringLiteral("Properties"))->column(v.first)->name) +
                               QStringLiteral(" = ?");
            values << v.second;
        }
        cn.Execute(QStringLiteral("UPDATE Properties SET %1 WHERE %2 = %3").arg(assignments.join(QStringLiteral(", ")), rowId, first),
                   values);
    }

    // The participant's time stamp; a participant without a row gets none.
    void person() {
        TableRows people = at(QStringLiteral("People"));
        // Names the open shortened go in first: their rows take no other change while the name is too long.
        // The facilitator's save writes all of them, a participant's his own.
        for (auto it = m.mShortenedPeopleNames.cbegin(); it != m.mShortenedPeopleNames.cend(); ++it) {
            if (!m.mFacilitator && it.key() != pid.toLongLong()) continue;
            people.update({{QStringLiteral("PersonName"), it.value()}}, {{QStringLiteral("PID"), it.key()}});
            ModelContext *model = &m;
            const qint64 written = it.key();
            afterCommit.push_back([model, written] { model->mShortenedPeopleNames.remove(written); });
        }
        people.update({{QStringLiteral("LastChanged"), QDateTime::currentDateTime()}}, {{QStringLiteral("PID"), pid}});
    }

    // ---- hierarchy ----
    void hierarchy(bool withDefs) {
        const HierarchyTree &tree = m.hierarchy();
        if (!m.mSavingForParticipants || m.mcSaveTreeOrder.isEmpty()) m.mcSaveTreeOrder = preOrderKeys(tree);
        if (withDefs) {
            TableRows defs = at(QStringLiteral("NodeDefs"));
            QList<Row> rows;
            rows.reserve(m.mcSaveTreeOrder.size());
            int order = 0;
            for (const QString &key : m.mcSaveTreeOrder) {
                const HierarchyNode *node = tree.byKey(key);
                if (!node) throw QvError(ErrSavedNodeNotFound, QStringLiteral("Element not found: %1").arg(key));
                const NodeDefs *d = m.mcNodeDefs.Find(key);
                if (!d) throw QvError(QvError::Generic, QStringLiteral("The node %1 has no definition.").arg(key));
                rows.push_back(Row{{QStringLiteral("SOrder"), ++order},
                             {QStringLiteral("NID"), key},
                             {QStringLiteral("NodeName"), d->NodeName},
                             {QStringLiteral("Parent"), node->parent < 0 ? QString() : tree.node(node->parent).key},
                             {QStringLiteral("StructuralAdjust"), flag(d->StructuralAdjust)},
                             {QStringLiteral("ProtectedJudgments"), flag(d->ProtectedJudgments)},
                             {QStringLiteral("EnforceMode"), flag(d->EnforceMode)},
                             {QStringLiteral("topp"), d->Top},
                             {QStringLiteral("Leftt"), d->Left}});
            }
            defs.replaceAll(rows);
        }
        TableRows info = at(QStringLiteral("NodeInfo"));
        for (const QString &key : m.mcSaveTreeOrder) {
            NodeInfo *r = m.store().mcNodeinfo.Find(key);
            if (!r || !r->Changed) continue;
            // A node of an earlier full save's order that has left the tree since.
            const HierarchyNode *node = tree.byKey(key);
            if (!node) continue;
            info.upsert({{QStringLiteral("PID"), pid}, {QStringLiteral("NID"), key}},
                        Row{{QStringLiteral("Tag"), node->tag}} + nodeInfoColumns(*r));
            // The combined participant's row follows the facilitator's dormant elements.
            if (m.mPID == 0)
                info.update({{QStringLiteral("Dormant"), flag(r->Dormant)}},
                            {{QStringLiteral("PID"), 1}, {QStringLiteral("NID"), key}});
            afterCommit.push_back([r] { r->Changed = false; });
        }
    }

    // The deleted plexes below the trash can's root "T1"; their records keep
    // their Changed marks.
    void trash() {
        const HierarchyTree &tree = m.trash();
        TableRows defs = at(QStringLiteral("TrashNodeDefs"));
        defs.deleteAll();
        TableRows info(cn, QStringLiteral("TrashNodeInfo"));
        // The nodes below the first root, as the trash can's tree has them.
        const int end = tree.node(0).end;
        for (int i = 0; i < end; ++i) {
            const HierarchyNode &node = tree.node(i);
            const QString &key = node.key;
            if (key == QLatin1String("T1")) continue;
            const NodeDefs *d = m.mcNodeDefs.Find(key);
            if (!d) throw QvError(QvError::Generic, QStringLiteral("The node %1 has no definition.").arg(key));
            table = QStringLiteral("TrashNodeDefs");
            defs.insert({{QStringLiteral("NID"), key},
                         {QStringLiteral("NodeName"), d->NodeName},
                         {QStringLiteral("Parent"), node.parent < 0 ? QString() : tree.node(node.parent).key},
                         {QStringLiteral("StructuralAdjust"), flag(d->StructuralAdjust)},
                         {QStringLiteral("ProtectedJudgments"), flag(d->ProtectedJudgments)},
                         {QStringLiteral("EnforceMode"), flag(d->EnforceMode)}});
            const NodeInfo *r = m.mcNodeinfo.Find(key);
            if (!r || !r->Changed) continue;
            table = QStringLiteral("TrashNodeInfo");
            info.upsert({{QStringLiteral("PID"), pid}, {QStringLiteral("NID"), key}}, nodeInfoColumns(*r),
                        {{QStringLiteral("Tag"), node.tag}});
        }
    }

    // ---- alternatives and what hangs on them ----
    void dataAndValues() {
        db::Recordset rs;
        bool batch = true;
        if (m.mAltDataChanged) {
            table = QStringLiteral("AltsData");
            stage(table);
            if (m.mDeleteAndReplacefromCollections) m.SaveAltDataAll(rs, batch);
            else m.SaveAltDataOnlyChanged(rs, batch);
        }
        if (m.mAltValuesChanged) {
            table = QStringLiteral("AltsValues");
            stage(table);
            if (m.mDeleteAndReplacefromCollections) m.SaveAltValuesAll(rs, batch);
            else m.SaveAltValuesOnlyChanged(rs, batch);
        }
    }

    void columns() {
        TableRows mapping = at(QStringLiteral("DataMapping"));
        mapping.deleteAll();
        for (const clsGridColumn &c : m.mcGridColsDefs)
            mapping.insert({{QStringLiteral("ColID"), c.ColumnKey},
                            // The file needs a WRT on every row; a definition without one is its own column's.
                            {QStringLiteral("WRT"), c.WRT.isEmpty() ? c.ColumnKey : c.WRT},
                            {QStringLiteral("Connection"), LinkPassword::storedConnection(c.ColumnConnection)},
                            {QStringLiteral("ExSourceType"), c.ExDatabaseType},
                            {QStringLiteral("ExTableName"), c.ExTableName},
                            {QStringLiteral("ExFieldDataType"), c.ExFieldDataType},
                            {QStringLiteral("ExFieldName"), c.ExFieldName},
                            {QStringLiteral("ExKeyFieldName"), c.ExKeyFieldName},
                            {QStringLiteral("ExRecordID"), c.ExRecordID},
                            {QStringLiteral("ExFieldID"), c.ExFieldID},
                            {QStringLiteral("ExServer"), c.ExServer},
                            {QStringLiteral("ExDatabaseName"), c.ExDatabaseName},
                            {QStringLiteral("ExAuthentication"), c.ExAuthentication},
                            {QStringLiteral("ExUserName"), c.ExUserName},
                            // The logon password of a link is written sealed, never in clear.
                            {QStringLiteral("ExPassword"), LinkPassword::protect(c.ExPassword)}});
        TableRows cells = at(QStringLiteral("UDColsData"));
        cells.deleteAll();
        for (const clsUDColData &d : m.mcUDColsData)
            cells.insert({{QStringLiteral("AID"), d.AID},
                          {QStringLiteral("PID"), d.PID},
                          {QStringLiteral("UID"), d.UID},
                          {QStringLiteral("Data"), d.Data}});
        TableRows defs = at(QStringLiteral("UDColsDefs"));
        defs.deleteAll();
        for (const clsUDColDefs &u : m.mcUDColsDefs)
            defs.insert({{QStringLiteral("UID"), u.UID},
                         {QStringLiteral("UDColName"), u.UDColName},
                         {QStringLiteral("UDColPosition"), qint16(u.UDColPosition - m.mGridOnlyCols)},
                         {QStringLiteral("UDColDataType"), u.UDColDataType}});
    }

    void alternatives() {
        status(QStringLiteral("  Saving Global Alternative definitions"));
        TableRows global = at(QStringLiteral("AltsGlobal"));
        const int nameWidth = m.mAltNameFieldSize > 0 ? m.mAltNameFieldSize : global.width(QStringLiteral("AltName"));
        const int midWidth = global.width(QStringLiteral("MID"));
        // The user keys' field is not among the rows compared: a model with
        // it writes its alternatives whole.
        const bool userKeys = cn.ColumnExists(QStringLiteral("AltsGlobal"), QStringLiteral("UDAID"));
        QList<Row> rows;
        rows.reserve(m.mcAltsGlobal.Count());
        int order = 0;
        for (AltGlobal &a : m.store().mcAltsGlobal) {
            // The format keeps no empty alternative name.
            if (a.AltName.isEmpty()) a.AltName = QStringLiteral(" ");
            rows.push_back(Row{{QStringLiteral("SOrder"), ++order},
                           {QStringLiteral("AID"), a.AID},
                           {QStringLiteral("AltName"), a.AltName.left(nameWidth)},
                           {QStringLiteral("Infeasible"), flag(a.Infeasible)},
                           // No key in an outside source is stored as none, as the load reads it.
                         {QStringLiteral("MID"), a.MID.isEmpty() ? QVariant() : QVariant(a.MID.left(midWidth))}});
        }
        if (userKeys) {
            global.deleteAll();
            for (const Row &r : std::as_const(rows)) global.insert(r);
        } else {
            global.replaceAll(rows);
        }
        // The alternatives' own keys, in the field a model gains when its
        // user-key column is inserted (text of at most 30 characters).
        if (userKeys)
            for (const AltGlobal &a : m.mcAltsGlobal)
                if (!a.UDAID.isEmpty())
                    cn.Execute(QStringLiteral("UPDATE AltsGlobal SET UDAID = ? WHERE AID = ?"),
                               {a.UDAID.left(30), a.AID});
        TableRows active = at(QStringLiteral("AltsActive"));
        QList<Row> actives;
        actives.reserve(m.mcAltsActive.Count());
        for (const QString &aid : m.mcAltsActive) actives.push_back(Row{{QStringLiteral("AID"), aid}});
        active.replaceAll(actives);
    }

    // What a delete-and-replace does to the records' change marks.
    enum class Rewrite { ClearsMarks, KeepsMarks };

    // Writes the participant's records of one table: after a delete-and-replace
    // every record again, otherwise only the changed ones, upserted by their key.
    // columns gives a record's key and its other columns. True for the whole set.
    template <typename Records, typename Columns>
    bool ownRecords(const QString &table, Records &records, Columns columns, Rewrite rewrite) {
        TableRows rows = at(table);
        const bool all = m.mDeleteAndReplacefromCollections;
        if (all) rows.deleteWhere({{QStringLiteral("PID"), pid}});
        for (auto &r : records) {
            if (!all && !r.Changed) continue;
            const std::pair<Row, Row> kv = columns(r);
            if (all) rows.insert(kv.first + kv.second);
            else rows.upsert(kv.first, kv.second);
            if (!all || rewrite == Rewrite::ClearsMarks) afterCommit.push_back([&r] { r.Changed = false; });
        }
        return all;
    }

    void priorities() {
        status(QStringLiteral("  Saving active alternative priorities"));
        ownRecords(QStringLiteral("AltsPrty"), m.store().mcAltsPrty, [this](const AltPrty &a) {
            return std::pair<Row, Row>{
                {{QStringLiteral("PID"), pid}, {QStringLiteral("AID"), a.AID}, {QStringLiteral("WRT"), a.WRT}},
                {{QStringLiteral("Note"), a.Note}, {QStringLiteral("Lpriority"), a.Lpriority}, {QStringLiteral("Dormant"), flag(a.Dormant)}}};
        }, Rewrite::ClearsMarks);
    }

    void judgments() {
        status(QStringLiteral("  Saving Judgments"));
        const bool all = ownRecords(QStringLiteral("Judgments"), m.store().mcJudgments, [this](const Judgment &j) {
            return std::pair<Row, Row>{{{QStringLiteral("PID"), pid},
                                        {QStringLiteral("WRT"), j.WRT.value()},
                                        {QStringLiteral("N1"), j.N1.value()},
                                        {QStringLiteral("N2"), j.N2.value()}},
                                       {{QStringLiteral("J"), j.j.value()}, {QStringLiteral("Note"), j.Note}}};
        }, Rewrite::KeepsMarks);
        // A whole rewrite leaves the marks, so the next save rewrites again.
        if (!all) afterCommit.push_back([this] { m.mJdgChanged = false; });
    }

    void formulas() {
        TableRows f = at(QStringLiteral("llCritFormulas"));
        f.deleteAll();
        for (const llCritFormula &r : m.mcLLcritFormulas)
            f.insert({{QStringLiteral("WRT"), r.WRT},
                      {QStringLiteral("FTYPE"), r.FType},
                      {QStringLiteral("LOW"), r.Low},
                      {QStringLiteral("HIGH"), r.High},
                      {QStringLiteral("CURVATURE"), r.Curvature},
                      {QStringLiteral("GE"), r.GE},
                      {QStringLiteral("LE"), r.LE}});
        TableRows in = at(QStringLiteral("Intensities"));
        in.deleteAll();
        const int nameWidth = in.width(QStringLiteral("IntensityName"));
        for (const Intensity &i : m.mcIntensities)
            in.insert({{QStringLiteral("IID"), i.IID}, {QStringLiteral("IntensityName"), i.IntensityName.left(nameWidth)}});
        TableRows li = at(QStringLiteral("llCritIntensities"));
        li.deleteAll();
        for (const llCritIntensity &r : m.mcLLcritIntensities)
            li.insert({{QStringLiteral("WRT"), r.WRT},
                       {QStringLiteral("IID"), r.IID},
                       {QStringLiteral("StepGE"), r.StepGE},
                       {QStringLiteral("Lpriority"), r.Lpriority},
                       {QStringLiteral("Dormant"), flag(r.Dormant)}});
        afterCommit.push_back([this] { m.mLLcritFormulasChanged = false; });
    }

    // Pros and cons; the change mark stays set.
    void proCons() {
        TableRows pc = at(QStringLiteral("ProCons"));
        pc.deleteAll();
        for (cPC &item : m.store().mcProCons) {
            if (item.desc.isEmpty()) item.desc = QStringLiteral(" ");
            const QVariant type = item.PCtype == QLatin1String("PRO")   ? QVariant(1)
                                  : item.PCtype == QLatin1String("CON") ? QVariant(2)
                                                                        : QVariant();
            pc.insert({{QStringLiteral("PCid"), item.PCid},
                       {QStringLiteral("AID"), item.NID.isEmpty() ? QStringLiteral("A%1").arg(item.PC4A) : item.NID},
                       {QStringLiteral("PCname"), item.desc},
                       {QStringLiteral("InHierarchy"), flag(item.InHierarchy)},
                       {QStringLiteral("PCtype"), type},
                       {QStringLiteral("Topp"), item.Top},
                       {QStringLiteral("Leftt"), item.Left}});
        }
    }
};

// Why a model file that was opened for writing can no longer be written in
// place, or nothing when it can.
// headline: the refusal's first line, which names what is read-only.
QString fcnNoLongerWritable(const QString &file, QString *headline = nullptr) {
    if (file.isEmpty()) return {};
    const QFileInfo fi(file);
    if (!fi.isWritable()) {
        if (headline) *headline = QStringLiteral("Can't save -- file is read only");
        return QStringLiteral("The file has been made read-only");
    }
    // The save's journal is made beside the file.
    if (!QFileInfo(fi.absolutePath()).isWritable()) {
        if (headline) *headline = QStringLiteral("Can't save -- folder is read only");
        return QStringLiteral("Its folder has been made read-only");
    }
    return {};
}

} // namespace

void ModelContext::subSaveIntoWorkingCopy(bool evenAsSaved) {
    // The save writes an unsaved model only.
    if (evenAsSaved) changes().setUnsavedByHand(true);
    FlagGuard<bool> intoCopy(mSaveIntoWorkingCopy, true);
    subFileSave();
}

void ModelContext::subFileSave() {
    if (!mInsubFileSave) windowHooks().takeOpenEntryBeforeSave();
    mSavingModel = true;
    mDataGridAltJustAdded = false;
    // A request that arrives while a save runs (from its own event pumps or
    // from the revert copy its recalculation takes) leaves that save alone.
    if (mInsubFileSave) return;

    // On every way out, a failure of the recalculation included.
    const auto endSteps = qScopeGuard([this] {
        if (mDbSource == 2 || mDbSource == 4) mDeleteAndReplacefromCollections = false;
        mSavingModel = false;
    });
    // Only a model file or a server model with an open connection is written here.
    // A model file whose working copy holds writes not yet in the file is
    // saved as well: they reach the file with the save.
    if ((mDbSource != 1 && mDbSource != 3) || !mAdoCn || !mAdoCn->isOpen()) return;
    // A command's own save leaves the model file as the user last saved it.
    const bool intoCopy = mSaveIntoWorkingCopy && mAdoCn->hasWorkingCopy();
    const bool publishOnly = !mEditsNotInWorkingCopy;
    if (publishOnly && (intoCopy || !mAdoCn->hasUnpublishedWrites())) return;
    // The open writes nothing into the model file: what the load itself
    // wrote into the working copy reaches the file with the user's save.
    if (publishOnly && mOpeningModel) return;
    if (mAdoCn->readOnly() && mAdoCn->isServer()) {
        Globals::subWriteLog(QStringLiteral(" subFileSave: not saved, the server model is open read-only: ") + mAppFilename, mModelName,
                             false);
        questions().say(QStringLiteral("The model %1 on the server %2 is open read-only here, since another session had it open "
                                       "when it was opened, so it is not saved there. Your changes are still open: save them to a "
                                       "file with File > Save As.")
                            .arg(mModelName, mSQLSERVER), ModelQuestions::Tone::Warning);
        return;
    }
    // A model file that someone else has changed, replaced or moved away
    // since this session read it is not written over.
    if (const QString change = mAdoCn->isServer() ? QString() : fcnModelFileChanged(); !change.isEmpty()) {
        Globals::subWriteLog(QStringLiteral(" subFileSave: not saved: the model file changed: ") + change, mModelName, false);
        questions().say(QStringLiteral("The model was not saved: the model file has changed since this session read it: ") + change +
                            QStringLiteral("\n\nSaving would replace what was changed there, so nothing was written. Your changes "
                                           "are still open: save them to another file with File > Save As."),
                        ModelQuestions::Tone::Warning);
        return;
    }

    if (mAdoCn->readOnly()) {
        Globals::subWriteLog(QStringLiteral(" subFileSave: not saved, the file is read only: ") + mAdoCn->filePath(),
                             mModelName, false);
        questions().say(QStringLiteral("Can't save -- file is read only") + QStringLiteral("\n\n") + mAdoCn->filePath() +
                            QStringLiteral("\nThe model was opened read-only, so it is not saved there. Your changes are still "
                                           "open: save them to another file with File > Save As."), ModelQuestions::Tone::Warning);
        return;
    }
    // A file (or its folder) made read-only after it was opened: the open
    // handle could still write it, but the user has said it is not to change.
    QString headline;
    if (const QString why = mAdoCn->isServer() ? QString() : fcnNoLongerWritable(mAdoCn->filePath(), &headline); !why.isEmpty()) {
        Globals::subWriteLog(QStringLiteral(" subFileSave: not saved: ") + why + QStringLiteral(": ") + mAdoCn->filePath(),
                             mModelName, false);
        questions().say(headline + QStringLiteral("\n\n") + mAdoCn->filePath() +
                            QStringLiteral("\n") + why + QStringLiteral(" since the model was opened, so it is not saved there. "
                                                                  "Your changes are still open: save them to another file "
                                                                  "with File > Save As."), ModelQuestions::Tone::Warning);
        return;
    }

    if (publishOnly) {
        // Nothing in memory to write: the copy goes to the file as it is.
        try {
            mAdoCn->publish();
        } catch (const QvError &e) {
            const QString change = fcnModelFileChanged();
            Globals::subWriteLog(QStringLiteral(" subFileSave: ") + e.message());
            questions().say(QStringLiteral("The model could not be saved: ") + e.message().section(QStringLiteral("\nStatement: "), 0, 0) +
                                QStringLiteral("\n\n") +
                                (change.isEmpty() ? QStringLiteral("The model file has not been changed")
                                                  : QStringLiteral("Meanwhile the model file changed: ") + change) +
                                QStringLiteral(", and your changes are still open."), ModelQuestions::Tone::Warning);
        }
        return;
    }

    FlagGuard<bool> inSave(mInsubFileSave, true);
    // One window for the whole save, named after the model; each part it
    // writes is a stage under that. Its Cancel is safe before the commit: the
    // save is one transaction, rolled back with the file as it was.
    const bool ownWindow = !ProgressWindow::current();
    const QString shownName = mDbSource == 1 && !mAppFilename.isEmpty() ? QFileInfo(mAppFilename).completeBaseName() : mModelName;
    const auto shown = questions().progressWindow(shownName.isEmpty() ? QObject::tr("Saving the model...")
                                                                      : QObject::tr("Saving %1...").arg(shownName),
                                                  ProgressWindow::Options{true, ProgressWindow::UsuallyQuickMs});
    ProgressWindow &progress = *shown;
    if (mFacilitator && !mSavingForParticipants && mDocChanged) windowHooks().saveDocumentPaneBeforeSave();
    ProcessState &g = gProcess();
    if (g.gRecalculateBeforeSave && !g.gMakingRevertBackup && !mAutoSaveBusy) {
        FlagGuard<bool> busy(mAutoSaveBusy, true);
        windowHooks().recalculateBeforeSave();
    }
    if (!mSaveQuietly) windowHooks().modelStatus(QStringLiteral("  Saving properties for ") + windowHooks().shownParticipantName() + QStringLiteral("..."));

    const Marks marks(*this);
    SaveRun run(*this, ownWindow ? &progress : nullptr);
    QString failure;
    int failureNumber = 0;
    bool cancelled = false;
    bool published = false;   // the failure, if any, is the publish's
    try {
        db::Transaction tr(*mAdoCn);
        // A server's tables can be dropped by its other clients.
        if (mAdoCn->isServer())
            SchemaCheck::requireModelTables(*mAdoCn, QStringLiteral("The model %1 on the server %2").arg(mModelName, mSQLSERVER),
                                            QStringLiteral("saved"));
        const ElementRows::Definitions defined(*mAdoCn);
        run.write();
        if (!mAdoCn->isServer() && mFacilitator && !mSavingForParticipants && holdsHierarchy() && !g.gConvertingOlderModel)
            ElementRows::removeRowsOfMissingElements(*mAdoCn, defined);
        run.table = QString();
        if (ownWindow && progress.cancelled()) throw SaveCancelled{};
        // The database as the save leaves it takes the model file's place
        // before the transaction commits: a publish that fails rolls the save
        // back in the working copy too.
        run.table = QString();
        if (!intoCopy) {
            published = true;
            // Writing the whole file beside the model is the save's last long step.
            if (mAdoCn->hasWorkingCopy()) ProgressWindow::tell(QObject::tr("Writing the model file..."));
            mAdoCn->publish();
        }
        tr.commit();
    } catch (const SaveCancelled &) {
        cancelled = true;
    } catch (const QvError &e) {
        failure = e.message();
        failureNumber = e.number();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }

    if (cancelled) {
        // Nothing was written: the edits stay open and unsaved.
        marks.restore(*this);
        Globals::subWriteLog(QStringLiteral(" subFileSave: cancelled by the user"));
    } else if (failure.isEmpty()) {
        for (const auto &clear : run.afterCommit) clear();
        changes().saved();
        // Within a command's own transaction the file holds the save only once
        // the command commits it; a save into the working copy leaves the
        // file without what the copy taken before the command holds.
        if (!intoCopy && !mAdoCn->inTransaction()) subFileHoldsWholeModel();
        windowHooks().modelSaved();
    } else {
        marks.restore(*this);
        // The status line says no more that a save is under way while its failure is told.
        if (!mSaveQuietly) windowHooks().modelStatus(QString());
        Globals::subWriteLog(QStringLiteral(" subFileSave: ") + run.table + QStringLiteral(": ") + failure);
        // The statement that failed goes to the log only.
        const QString reason = failure.section(QStringLiteral("\nStatement: "), 0, 0);
        if (mAdoCn && mAdoCn->isServer()) {
            // The server route names the server; rows another session or
            // client changed are never written over. The driver's text is
            // one sentence of ours, not its own lines.
            const QString what = failureNumber == db::kRowsChangedElsewhere
                                     ? QStringLiteral("The model was not saved: %1 of the model %2 on the server %3 has been changed by "
                                                      "another session or program since this session read it, and saving would "
                                                      "replace those changes.")
                                           .arg(partOfModel(run.table), mModelName, mSQLSERVER)
                                     : QStringLiteral("The model could not be saved on the server %1: %2 could not be written.\n\n%3")
                                           .arg(mSQLSERVER, partOfModel(run.table), asOneParagraph(reason));
            // What to do next follows from what happened: a server that does
            // not answer is tried again once it does; one that answers (a
            // table dropped there) and rows someone else changed are not.
            bool answers = false;
            if (failureNumber != db::kRowsChangedElsewhere) {
                try {
                    answers = mAdoCn->isOpen() && mAdoCn->Scalar(QStringLiteral("SELECT 1")).toInt() == 1;
                } catch (const QvError &) {
                    answers = false;   // the server still does not answer: the advice says to wait for it
                }
            }
            questions().say(what + (failureNumber == db::kRowsChangedElsewhere
                                        ? QStringLiteral("\n\nThe model on the server has not been changed by this save, and your "
                                                         "changes are still open: save them to a file with File > Save As, or open "
                                                         "the model again to see the other changes.")
                                    : answers
                                        ? QStringLiteral("\n\nThe model on the server has not been changed, and your changes are "
                                                         "still open: save them to a file with File > Save As.")
                                        : QStringLiteral("\n\nThe model on the server has not been changed, and your changes are "
                                                         "still open: save them again once the server can be reached, or to a file "
                                                         "with File > Save As.")), ModelQuestions::Tone::Warning);
        } else {
            // What is said of the file is what a look at it finds now.
            const QString change = fcnModelFileChanged();
            const QString fileNow = change.isEmpty() ? QStringLiteral("The model file has not been changed")
                                                     : QStringLiteral("Meanwhile the model file changed: ") + change;
            // A full disk is said as the disk, not as the part that met it.
            const bool full = failureNumber == QvError::Generic + 13;
            const QString what =
                published ? QStringLiteral("The model could not be saved: ") + reason
                : full    ? QStringLiteral("The model could not be saved: the disk that holds the session's working copy of the "
                                           "model is full, so the save could not be written there (%1).\n\n%2")
                                .arg(QFileInfo(mAdoCn->databasePath()).absolutePath(), reason)
                          : QStringLiteral("The model could not be saved: ") + partOfModel(run.table) +
                                QStringLiteral(" could not be written.\n\n") + reason;
            questions().say(what + QStringLiteral("\n\n") + fileNow + QStringLiteral(", and your changes are still open."),
                            ModelQuestions::Tone::Warning);
        }
    }
    if (!mSaveQuietly) windowHooks().modelStatus(QString());
}
