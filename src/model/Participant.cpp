// One participant's rows: loading them into the window and writing the
// alternatives' data and values back.
#include "common/Guards.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"

#include "common/Globals.h"
#include "model/LoadRead.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/progress/ProgressWindow.h"
#include "model/ModelStore.h"

#include <QStringBuilder>

#include <algorithm>
#include <cmath>

using namespace LoadRead;

namespace {

QVariant pidValue(float pid) { return qint64(pid); }

// Adds the row's record unless its key is taken (the first row of a key
// stands), with one look-up of the key: the collection refuses a key it holds.
template <typename C, typename T>
void addFirst(C &collection, T &&record, const QString &key) {
    try {
        collection.Add(std::forward<T>(record), key);
    } catch (const QvError &e) {
        if (e.number() != QvError::KeyAlreadyExists) throw;
    }
}

// The key of an alternative's row under an objective, AID then WRT, made in
// one allocation.
QString joinedKey(const QString &aid, const QString &wrt) {
    QString key(aid.size() + wrt.size(), Qt::Uninitialized);
    QChar *out = key.data();
    std::copy_n(aid.constData(), aid.size(), out);
    std::copy_n(wrt.constData(), wrt.size(), out + aid.size());
    return key;
}

// A trash can row is taken as far as it can be read: a field that does not
// read stays empty, as a field of a new record does.
void readTrashNodeInfoRow(db::Recordset &rs, NodeInfo &n) {
    double d = 0;
    auto tryRead = [&](auto &&f) { try { f(); } catch (const QvError &) {} };
    tryRead([&] { n.NID = requiredText(rs, QStringLiteral("NID")); });
    tryRead([&] { n.PID = text(rs, QStringLiteral("PID")); });
    tryRead([&] { n.Note = text(rs, QStringLiteral("Note")); });
    tryRead([&] { if (optionalNumber(rs, QStringLiteral("Lpriority"), d)) n.Lpriority = d; });
    tryRead([&] { n.Assessed = boolean(rs, QStringLiteral("Assessed")); });
    tryRead([&] { if (optionalNumber(rs, QStringLiteral("EigenValue"), d)) n.EigenValue = d; });
    tryRead([&] { if (optionalNumber(rs, QStringLiteral("numMissing"), d)) n.numMissing = qint16(d); });
    tryRead([&] { n.jMode = text(rs, QStringLiteral("jMode")); });
    tryRead([&] { n.jType = text(rs, QStringLiteral("jType")); });
    tryRead([&] { n.jQMode = text(rs, QStringLiteral("jQMode")); });
    tryRead([&] { n.InverseData = boolean(rs, QStringLiteral("InverseData")); });
    tryRead([&] { n.WhatifMode = boolean(rs, QStringLiteral("WhatifMode")); });
}

// Runs a writer; when it fails, the records it had marked as written are
// marked changed again, so that the next save still writes them.
template <typename F>
void writeKeepingMarks(db::Connection &cn, bool batch, QList<bool *> &cleared, F &&body) {
    try {
        if (batch) db::inTransaction(cn, body); else body();
    } catch (...) {
        for (bool *c : cleared) *c = true;
        throw;
    }
}

// The participant's stored rows of AltsData or AltsValues by their key as
// the file's key compares it (the key columns ignore the case of ASCII
// letters), so that a whole save writes only the rows that differ from the
// collection and leaves the file holding exactly what delete-and-insert would.
struct StoredRow {
    qint64 rowid = 0;
    QVariant aid, wrt, a, b;   // the key as stored, then Data and Note, or AltValue
    QString key;               // nocaseKey of the key as stored
    bool keep = false;         // the collection still holds it
};
QString nocaseKey(const QString &aid, const QString &wrt) {
    QString k = aid;
    k += QChar(0);
    k += wrt;
    for (QChar &c : k)
        if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(char16_t(c.unicode() - 32));
    return k;
}
// A whole save of a large grid reads, matches and compares hundreds of
// thousands of rows before it writes one: the running command's window comes
// up and keeps painting through those loops too, checked every few hundred
// rows, where a check per row would cost more than the loop's own work.
using EveryFewRows = ProgressWindow::EveryFewRows;

// The participant's stored rows in the order the file gives them, found by
// their key. The records mostly come in that same order (the open read them
// so): the row after the one found last is tried first, and the rows are
// indexed by key only when a record is not found there.
class StoredRows {
public:
    std::vector<StoredRow> rows;

    // The row of a key as nocaseKey makes it, or null.
    StoredRow *find(const QString &key) {
        if (mNext < rows.size() && rows[mNext].key == key) return &rows[mNext++];
        if (!mIndexed) index();
        const auto it = mAt.constFind(key);
        if (it == mAt.constEnd()) return nullptr;
        mNext = size_t(*it) + 1;
        return &rows[size_t(*it)];
    }

private:
    void index() {
        mIndexed = true;
        mAt.reserve(qsizetype(rows.size()));
        // Of rows spelt alike the last one is found.
        for (size_t i = 0; i < rows.size(); ++i) mAt.insert(rows[i].key, int(i));
    }
    QHash<QString, int> mAt;
    size_t mNext = 0;
    bool mIndexed = false;
};

StoredRows storedRows(db::Connection &cn, const QString &sql, const QVariant &pid, qsizetype expected) {
    StoredRows out;
    out.rows.reserve(size_t(std::max<qsizetype>(expected, 0)));   // about one stored row per record
    QStringList names;
    EveryFewRows tick;
    cn.forEachRow(sql, {pid}, names, [&](QVariant *v) {
        tick();
        StoredRow &r = out.rows.emplace_back();
        r.rowid = v[0].toLongLong();
        r.aid = std::move(v[1]);
        r.wrt = std::move(v[2]);
        r.a = std::move(v[3]);
        if (names.size() > 4) r.b = std::move(v[4]);
        r.key = nocaseKey(r.aid.toString(), r.wrt.toString());
    });
    return out;
}
// A stored text is the text the save would bind (a null text binds Null).
bool sameText(const QVariant &stored, const QString &text) {
    if (text.isNull()) return stored.isNull();
    return !stored.isNull() && stored.typeId() == QMetaType::QString && stored.toString() == text;
}
// The rows no record holds any more go first, so that a record whose key
// differs from a stored one only in case is never refused as a second row.
void deleteRowsNotKept(db::Connection &cn, const QString &table, const StoredRows &stored) {
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table);
    EveryFewRows tick;
    for (const StoredRow &r : stored.rows) {
        tick();
        if (!r.keep) cn.Execute(sql, {r.rowid});
    }
}

void requireConnection(const ModelContext &w) {
    if (!w.mAdoCn || !w.mAdoCn->isOpen())
        throw QvError(QvError::Generic, QStringLiteral("No model is open."));
}

} // namespace

void ModelContext::loadIndivInfo(float pid) {
    requireConnection(*this);
    db::Connection &cn = *mAdoCn;
    const QVariant p = pidValue(pid);

    // The new rows are gathered apart and replace the collections together,
    // so a failure leaves the window with the rows it had. The rows are read
    // in place as the query steps, each column found once by name.
    cNodeInfo nodeinfo;
    {
        RowColumns c;
        cn.readRows(QStringLiteral("select * from NodeInfo where PID = ?"), {p}, c.names, [&](const db::QueryRow &row) {
            static const char *const columns[] = {"NID",      "PID",        "Note",  "Dormant", "Lpriority",
                                                  "Assessed", "EigenValue", "numMissing", "jMode", "jType",
                                                  "jQMode",   "InverseData", "WhatifMode"};
            const int *at = c.find(columns);
            NodeInfo n;
            double d = 0;
            n.NID = requiredText(row, at[0], columns[0]);
            n.PID = text(row, at[1]);
            n.Note = text(row, at[2]);
            n.Dormant = boolean(row, at[3], columns[3]);
            if (optionalNumber(row, at[4], columns[4], d)) n.Lpriority = d;
            if (n.NID == QLatin1String("N1")) n.Lpriority = 1;
            n.Assessed = boolean(row, at[5], columns[5]);
            if (optionalNumber(row, at[6], columns[6], d)) n.EigenValue = d;
            if (optionalNumber(row, at[7], columns[7], d)) n.numMissing = qint16(d);
            n.jMode = text(row, at[8]);
            n.jType = text(row, at[9]);
            n.jQMode = text(row, at[10]);
            n.InverseData = boolean(row, at[11], columns[11]);
            n.WhatifMode = boolean(row, at[12], columns[12]);
            const QString key = n.NID;
            addFirst(nodeinfo, std::move(n), key);
        });
    }
    try {
        db::Recordset rs;
        rs.Open(QStringLiteral("select * from TrashNodeInfo where PID = ?"), cn, {p});
        for (; !rs.eof(); rs.MoveNext()) {
            NodeInfo n;
            readTrashNodeInfoRow(rs, n);
            if (!n.NID.isEmpty() && !nodeinfo.Exists(n.NID)) nodeinfo.Add(n, n.NID);
        }
    } catch (const QvError &e) {
        // The trash can's rows are not needed to work on the model.
        Guards::quietlyFailed("loadIndivInfo TrashNodeInfo", e.message());
    }

    // The next node number stays above every node the model has, in the
    // hierarchy, in the trash can and in the participant's rows.
    int highest = 0;
    QString highestNID;
    auto consider = [&](const QString &nid) {
        const int n = idNumber(nid, QLatin1Char('N'));
        if (n > highest) { highest = n; highestNID = nid; }
    };
    for (const NodeDefs &d : mcNodeDefs) consider(d.NID);
    for (const NodeInfo &n : nodeinfo) consider(n.NID);
    if (mNextNodeID <= highest) {
        Globals::subWriteLog(QStringLiteral(" loadIndivInfo: The fix was made to the NextNodeID for node ") + highestNID);
        mNextNodeID = highest + 1;
    }

    cJudgments judgments;
    {
        RowColumns c;
        cn.readRows(QStringLiteral("select * from Judgments where PID = ?"), {p}, c.names, [&](const db::QueryRow &row) {
            static const char *const columns[] = {"WRT", "N1", "N2", "j", "PID", "Note"};
            const int *at = c.find(columns);
            Judgment j;
            j.WRT = requiredText(row, at[0], columns[0]);
            j.N1 = requiredText(row, at[1], columns[1]);
            j.N2 = requiredText(row, at[2], columns[2]);
            j.j = number(row, at[3], columns[3]);
            // A judgment says how many times N1 is preferred to N2, 0 where it
            // is missing: any other number would be taken into the priorities
            // and saved back, so it is refused as an empty one is.
            if (!std::isfinite(j.j) || j.j < 0)
                throw QvError(QvError::InvalidProcedureCall,
                              QStringLiteral("The judgment of %1 against %2 under %3 is %4, which is no judgment (a number above 0, "
                                             "or 0 where it is missing).")
                                  .arg(j.N1, j.N2, j.WRT, QString::number(j.j)));
            j.PID = text(row, at[4]);
            j.Note = text(row, at[5]);
            const QString key = j.WRT % j.N1 % j.N2;
            judgments.Add(std::move(j), key);
        });
    }

    cAltPriorities prty;
    {
        RowColumns c;
        cn.readRows(QStringLiteral("select * from AltsPrty where PID = ?"), {p}, c.names, [&](const db::QueryRow &row) {
            static const char *const columns[] = {"AID", "WRT", "Note", "Lpriority", "Dormant"};
            const int *at = c.find(columns);
            AltPrty a;
            a.AID = requiredText(row, at[0], columns[0]);
            a.WRT = requiredText(row, at[1], columns[1]);
            a.Note = text(row, at[2]);
            a.Lpriority = number(row, at[3], columns[3]);
            a.Dormant = boolean(row, at[4], columns[4]);
            const QString key = a.AID % a.WRT;
            prty.Add(std::move(a), key);
        });
    }

    // The participant's data and values are most of a model's rows: each
    // row's record goes on the end as it is read, and the keys are indexed
    // together once the table is read.
    cAltData data;
    try {
        data.AddMany([&](auto &&add) {
            RowColumns c;
            cn.readRows(QStringLiteral("Select * from AltsData where PID = ?"), {p}, c.names, [&](const db::QueryRow &row) {
                static const char *const columns[] = {"AID", "WRT", "Data", "Note"};
                const int *at = c.find(columns);
                openTick();
                AltData a;
                // A field that does not read stays empty, as in a new record.
                a.AID = row.text(at[0]);
                a.WRT = row.text(at[1]);
                a.Data = row.text(at[2]);
                a.Note = row.text(at[3]);
                QString key = joinedKey(a.AID, a.WRT);
                if (!key.isEmpty()) add(std::move(a), std::move(key));
            });
        });
    } catch (const QvError &e) {
        // Without its data the participant's grid starts empty.
        Guards::quietlyFailed("loadIndivInfo AltsData", e.message());
    }

    cAltValues values;
    try {
        values.AddMany([&](auto &&add) {
            RowColumns c;
            cn.readRows(QStringLiteral("Select * from AltsValues where PID = ?"), {p}, c.names, [&](const db::QueryRow &row) {
                static const char *const columns[] = {"AID", "WRT", "AltValue"};
                const int *at = c.find(columns);
                openTick();
                AltValue v;
                // A field that does not read stays empty, as in a new record.
                v.AID = row.text(at[0]);
                v.WRT = row.text(at[1]);
                // A value that is not a number stays 0.
                try { optionalNumber(row, at[2], columns[2], v.Value); } catch (const QvError &) {}
                QString key = joinedKey(v.AID, v.WRT);
                if (!key.isEmpty()) add(std::move(v), std::move(key));
            });
        });
    } catch (const QvError &e) {
        // Without its values the participant's values are recalculated from its data.
        Guards::quietlyFailed("loadIndivInfo AltsValues", e.message());
    }

    store().mcNodeinfo = std::move(nodeinfo);
    store().mcJudgments = std::move(judgments);
    store().mcAltsPrty = std::move(prty);
    store().mcAltsData = std::move(data);
    store().mcAltsValues = std::move(values);
    mFlxDataUpToDate = false;
}

void ModelContext::subChangePerson(QVariant &pid) {
    // The program's own changes of controls during the switch leave the flag as it was.
    FlagGuard<bool> keepIE(mIE, mIE);
    const float newPID = pid.toFloat();
    // Rows not saved would be replaced by the new participant's; a save that
    // failed keeps the participant shown.
    if (!windowHooks().participantSwitchSaved(newPID)) return;
    mPID = newPID;
    windowHooks().participantChanged();
    mSensOpen = false;
    loadIndivInfo(mPID);
    if (!mInsubFileLoad) windowHooks().modelCaptionChanged();
    windowHooks().participantShown();
}

// ---- writers of data and values -------------------------------------------------------

namespace {

// The start of every writer: an open model, and the caller's recordset let go.
db::Connection &writerConnection(const ModelContext &w, db::Recordset &rs) {
    requireConnection(w);
    if (rs.isOpen()) rs.Close();
    return *w.mAdoCn;
}

void insertRow(db::Connection &cn, const QVariant &p, const AltData &a) {
    cn.Execute(QStringLiteral("insert into AltsData (AID, PID, WRT, Data, Note) values (?, ?, ?, ?, ?)"),
               {a.AID, p, a.WRT, a.Data, a.Note});
}
void insertRow(db::Connection &cn, const QVariant &p, const AltValue &v) {
    cn.Execute(QStringLiteral("insert into AltsValues (AID, PID, WRT, AltValue) values (?, ?, ?, ?)"), {v.AID, p, v.WRT, v.Value});
}

template <typename R>
void markWritten(QList<bool *> &cleared, R &r) {
    r.Changed = false;
    cleared << &r.Changed;
}

// Each record with the stored row of its key, found once.
template <typename R>
using Matched = QList<std::pair<R *, StoredRow *>>;

// Brings the stored rows to the records: a record stands for the stored row
// of its key, whose row is updated only where it differs; the rows no record
// stands for go; the records without a row are inserted last.
template <typename R, typename Same, typename Update>
void writeDifferences(db::Connection &cn, const QVariant &p, const QString &table, StoredRows &stored,
                      const Matched<R> &matched, Same &&sameValue, Update &&update) {
    struct Pending {
        R *r;
        qint64 rowid;
        bool sameKey;   // the key as stored, in the same case
    };
    QList<Pending> updates;
    QList<R *> inserts;
    EveryFewRows tick;
    for (const auto &[r, it] : matched) {
        tick();
        if (!it || it->keep) {
            inserts << r;
            continue;
        }
        it->keep = true;
        const bool sameKey = sameText(it->aid, r->AID) && sameText(it->wrt, r->WRT);
        if (!sameKey || !sameValue(*it, *r)) updates.push_back({r, it->rowid, sameKey});
    }
    deleteRowsNotKept(cn, table, stored);
    // A first save of a large grid writes its rows for seconds within one
    // stage: the running command's window comes up here once it is due.
    for (const Pending &u : std::as_const(updates)) {
        update(*u.r, u.rowid, u.sameKey);
        ProgressWindow::tick();
    }
    for (R *r : std::as_const(inserts)) {
        insertRow(cn, p, *r);
        ProgressWindow::tick();
    }
}

// Writes the records marked changed: each updates its row, or, where the
// file has none, is inserted.
template <typename C, typename Values>
void writeChanged(db::Connection &cn, const QVariant &p, bool batch, C &records, const QString &updateSql, Values &&updateValues) {
    QList<bool *> cleared;
    writeKeepingMarks(cn, batch, cleared, [&] {
        for (auto &r : records) {
            if (!r.Changed) continue;
            markWritten(cleared, r);
            if (cn.Execute(updateSql, updateValues(r)) == 0) insertRow(cn, p, r);
            ProgressWindow::tick();
        }
    });
}

} // namespace

void ModelContext::SaveAltDataAll(db::Recordset &rs, bool &batch) {
    db::Connection &cn = writerConnection(*this, rs);
    const QVariant p = pidValue(mPID);
    const int size = fieldSize(cn, QStringLiteral("AltsData"), QStringLiteral("Data"), 15);
    // A datum longer than the column is not written; the user hears of it
    // unless it is in a column of their own.
    auto refuse = [&](const AltData &a) {
        const clsGridColumn *col = mcGridColsDefs.Find(a.WRT);
        if (!col || !col->UserDefined)
            questions().say(QStringLiteral("Invalid data for: ") + a.AID + QStringLiteral(" ") + a.WRT + QStringLiteral("(") + a.Data +
                                QStringLiteral(")"));
    };
    QList<bool *> cleared;
    auto replace = [&] {
        // Rows whose new datum does not fit keep what the model holds for them.
        QList<QVariantList> kept;
        for (const AltData &a : mcAltsData) {
            if (a.Data.size() <= size) continue;
            db::Recordset old;
            old.Open(QStringLiteral("select * from AltsData where PID = ? and AID = ? and WRT = ?"), cn, {p, a.AID, a.WRT});
            if (!old.eof()) kept << QVariantList{raw(old, QStringLiteral("AID")), raw(old, QStringLiteral("WRT")),
                                                 raw(old, QStringLiteral("Data")), raw(old, QStringLiteral("Note"))};
        }
        cn.Execute(QStringLiteral("Delete FROM AltsData where PID = ?"), {p});
        for (const QVariantList &k : kept)
            cn.Execute(QStringLiteral("insert into AltsData (AID, PID, WRT, Data, Note) values (?, ?, ?, ?, ?)"),
                       {k[0], p, k[1], k[2], k[3]});
        for (AltData &a : store().mcAltsData) {
            if (a.Data.size() > size) {
                refuse(a);
                continue;
            }
            insertRow(cn, p, a);
            markWritten(cleared, a);
        }
    };
    auto write = [&] {
        // A server model's rows are replaced whole (its tables have no row ids).
        if (cn.isServer()) return replace();
        // The file ends holding one row for each record, and, for a record
        // whose new datum does not fit, the row the model holds for it;
        // only the rows that differ are written.
        StoredRows stored =
            storedRows(cn, QStringLiteral("select rowid, AID, WRT, Data, Note from AltsData where PID = ?"), p, mcAltsData.Count());
        Matched<AltData> writes;
        writes.reserve(mcAltsData.Count());
        EveryFewRows tick;
        for (AltData &a : store().mcAltsData) {
            tick();
            StoredRow *const it = stored.find(nocaseKey(a.AID, a.WRT));
            if (a.Data.size() > size) {
                if (it) it->keep = true;
                refuse(a);
                continue;
            }
            writes.push_back({&a, it});
        }
        writeDifferences(
            cn, p, QStringLiteral("AltsData"), stored, writes,
            [](const StoredRow &s, const AltData &a) { return sameText(s.a, a.Data) && sameText(s.b, a.Note); },
            // The key columns are only set where their case changed: setting
            // them rewrites the key's index entry as well.
            [&](const AltData &a, qint64 rowid, bool sameKey) {
                if (sameKey)
                    cn.Execute(QStringLiteral("update AltsData set Data = ?, Note = ? where rowid = ?"), {a.Data, a.Note, rowid});
                else
                    cn.Execute(QStringLiteral("update AltsData set AID = ?, WRT = ?, Data = ?, Note = ? where rowid = ?"),
                               {a.AID, a.WRT, a.Data, a.Note, rowid});
            });
        for (const auto &w : std::as_const(writes)) markWritten(cleared, *w.first);
    };
    writeKeepingMarks(cn, batch, cleared, write);
    mAltDataChanged = false;
}

void ModelContext::SaveAltValuesAll(db::Recordset &rs, bool &batch) {
    db::Connection &cn = writerConnection(*this, rs);
    const QVariant p = pidValue(mPID);
    QList<bool *> cleared;
    auto write = [&] {
        // A server model's rows are replaced whole (its tables have no row ids).
        if (cn.isServer()) {
            cn.Execute(QStringLiteral("Delete FROM AltsValues where PID = ?"), {p});
            for (AltValue &v : store().mcAltsValues) {
                insertRow(cn, p, v);
                markWritten(cleared, v);
            }
            return;
        }
        // The file ends holding one row for each value; only the rows that
        // differ are written.
        StoredRows stored =
            storedRows(cn, QStringLiteral("select rowid, AID, WRT, AltValue from AltsValues where PID = ?"), p, mcAltsValues.Count());
        Matched<AltValue> matched;
        matched.reserve(mcAltsValues.Count());
        EveryFewRows tick;
        for (AltValue &v : store().mcAltsValues) {
            tick();
            matched.push_back({&v, stored.find(nocaseKey(v.AID, v.WRT))});
        }
        writeDifferences(
            cn, p, QStringLiteral("AltsValues"), stored, matched,
            [](const StoredRow &s, const AltValue &v) {
                return !s.a.isNull() && s.a.typeId() == QMetaType::Double && s.a.toDouble() == v.Value;
            },
            [&](const AltValue &v, qint64 rowid, bool sameKey) {
                if (sameKey)
                    cn.Execute(QStringLiteral("update AltsValues set AltValue = ? where rowid = ?"), {v.Value, rowid});
                else
                    cn.Execute(QStringLiteral("update AltsValues set AID = ?, WRT = ?, AltValue = ? where rowid = ?"),
                               {v.AID, v.WRT, v.Value, rowid});
            });
        for (AltValue &v : store().mcAltsValues) markWritten(cleared, v);
    };
    writeKeepingMarks(cn, batch, cleared, write);
    mAltValuesChanged = false;
}

void ModelContext::SaveAltDataOnlyChanged(db::Recordset &rs, bool &batch) {
    db::Connection &cn = writerConnection(*this, rs);
    const QVariant p = pidValue(mPID);
    writeChanged(cn, p, batch, store().mcAltsData, QStringLiteral("update AltsData set Data = ?, Note = ? where PID = ? and WRT = ? and AID = ?"),
                 [&](const AltData &a) { return QVariantList{a.Data, a.Note, p, a.WRT, a.AID}; });
    mAltDataChanged = false;
}

void ModelContext::SaveAltValuesOnlyChanged(db::Recordset &rs, bool &batch) {
    db::Connection &cn = writerConnection(*this, rs);
    const QVariant p = pidValue(mPID);
    writeChanged(cn, p, batch, store().mcAltsValues, QStringLiteral("update AltsValues set AltValue = ? where PID = ? and WRT = ? and AID = ?"),
                 [&](const AltValue &v) { return QVariantList{v.Value, p, v.WRT, v.AID}; });
    mAltValuesChanged = false;
}

void ModelContext::subPostDataGrid() {
    db::Recordset rs;
    bool batch = true;
    try {
        SaveAltDataOnlyChanged(rs, batch);
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("subPostDataGrid: The data could not be saved. ") + e.message());
        questions().say(QStringLiteral("The data could not be saved.\n\n") + e.message());
    }
    // The save's progress text goes once the data is posted; a save at close keeps its own.
    if (!mSavingAtClose) windowHooks().modelStatus(QString());
}
