// One participant's rows: loading them into the window and writing the
// alternatives' data and values back.
#include "common/Guards.h"
#include "model/ModelContext.h"

#include "common/Globals.h"
#include "model/LoadRead.h"
#include "model/LoadTree.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/prompt.h"

#include <QStringBuilder>

using namespace LoadRead;

namespace {

QVariant pidValue(float pid) { return qint64(pid); }

void readNodeInfoRow(db::Recordset &rs, NodeInfo &n, bool trash) {
    double d = 0;
    if (trash) {
        // Trash rows are taken as far as they can be read: a field that does
        // not read stays empty, as a field of a new record does.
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
        return;
    }
    n.NID = requiredText(rs, QStringLiteral("NID"));
    n.PID = text(rs, QStringLiteral("PID"));
    n.Note = text(rs, QStringLiteral("Note"));
    n.Dormant = boolean(rs, QStringLiteral("Dormant"));
    if (optionalNumber(rs, QStringLiteral("Lpriority"), d)) n.Lpriority = d;
    if (n.NID == QLatin1String("N1")) n.Lpriority = 1;
    n.Assessed = boolean(rs, QStringLiteral("Assessed"));
    if (optionalNumber(rs, QStringLiteral("EigenValue"), d)) n.EigenValue = d;
    if (optionalNumber(rs, QStringLiteral("numMissing"), d)) n.numMissing = qint16(d);
    n.jMode = text(rs, QStringLiteral("jMode"));
    n.jType = text(rs, QStringLiteral("jType"));
    n.jQMode = text(rs, QStringLiteral("jQMode"));
    n.InverseData = boolean(rs, QStringLiteral("InverseData"));
    n.WhatifMode = boolean(rs, QStringLiteral("WhatifMode"));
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
    // so a failure leaves the window with the rows it had.
    cNodeInfo nodeinfo;
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("select * from NodeInfo where PID = ?"), cn, {p});
        for (; !rs.eof(); rs.MoveNext()) {
            NodeInfo n;
            readNodeInfoRow(rs, n, false);
            if (!nodeinfo.Exists(n.NID)) nodeinfo.Add(n, n.NID);
        }
    }
    try {
        db::Recordset rs;
        rs.Open(QStringLiteral("select * from TrashNodeInfo where PID = ?"), cn, {p});
        for (; !rs.eof(); rs.MoveNext()) {
            NodeInfo n;
            readNodeInfoRow(rs, n, true);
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
        db::Recordset rs;
        rs.Open(QStringLiteral("select * from Judgments where PID = ?"), cn, {p});
        for (; !rs.eof(); rs.MoveNext()) {
            Judgment j;
            j.WRT = requiredText(rs, QStringLiteral("WRT"));
            j.N1 = requiredText(rs, QStringLiteral("N1"));
            j.N2 = requiredText(rs, QStringLiteral("N2"));
            j.j = number(rs, QStringLiteral("j"));
            j.PID = text(rs, QStringLiteral("PID"));
            j.Note = text(rs, QStringLiteral("Note"));
            judgments.Add(j, j.WRT + j.N1 + j.N2);
        }
    }

    cAltPriorities prty;
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("select * from AltsPrty where PID = ?"), cn, {p});
        for (; !rs.eof(); rs.MoveNext()) {
            AltPrty a;
            a.AID = requiredText(rs, QStringLiteral("AID"));
            a.WRT = requiredText(rs, QStringLiteral("WRT"));
            a.Note = text(rs, QStringLiteral("Note"));
            a.Lpriority = number(rs, QStringLiteral("Lpriority"));
            a.Dormant = boolean(rs, QStringLiteral("Dormant"));
            prty.Add(a, a.AID + a.WRT);
        }
    }

    // The participant's data and values are most of a model's rows: they are
    // taken as the query steps, each column found once by name.
    cAltData data;
    try {
        RowColumns c;
        cn.forEachRow(QStringLiteral("Select * from AltsData where PID = ?"), {p}, c.names, [&](QVariant *row) {
            static const char *const columns[] = {"AID", "WRT", "Data", "Note"};
            const int *at = c.find(columns);
            AltData a;
            // A field that does not read stays empty, as in a new record.
            a.AID = c.text(row, at[0]);
            a.WRT = c.text(row, at[1]);
            a.Data = c.text(row, at[2]);
            a.Note = c.text(row, at[3]);
            const QString key = a.AID % a.WRT;
            if (!key.isEmpty() && !data.Exists(key)) data.Add(std::move(a), key);
        });
    } catch (const QvError &e) {
        // Without its data the participant's grid starts empty.
        Guards::quietlyFailed("loadIndivInfo AltsData", e.message());
    }

    cAltValues values;
    try {
        RowColumns c;
        cn.forEachRow(QStringLiteral("Select * from AltsValues where PID = ?"), {p}, c.names, [&](QVariant *row) {
            static const char *const columns[] = {"AID", "WRT", "AltValue"};
            const int *at = c.find(columns);
            AltValue v;
            // A field that does not read stays empty, as in a new record.
            v.AID = c.text(row, at[0]);
            v.WRT = c.text(row, at[1]);
            if (at[2] >= 0 && !row[at[2]].isNull()) {
                try { v.Value = toNumber(row[at[2]], QStringLiteral("AltValue")); } catch (const QvError &) {}
            }
            const QString key = v.AID % v.WRT;
            if (!key.isEmpty() && !values.Exists(key)) values.Add(std::move(v), key);
        });
    } catch (const QvError &e) {
        // Without its values the participant's values are recalculated from its data.
        Guards::quietlyFailed("loadIndivInfo AltsValues", e.message());
    }

    mcNodeinfo = std::move(nodeinfo);
    mcJudgments = std::move(judgments);
    mcAltsPrty = std::move(prty);
    mcAltsData = std::move(data);
    mcAltsValues = std::move(values);
    mFlxDataUpToDate = false;
}

void ModelContext::subChangePerson(QVariant &pid) {
    // The program's own changes of controls during the switch leave the flag as it was.
    FlagGuard<bool> keepIE(mIE, mIE);
    const float newPID = pid.toFloat();
    // Rows not saved would be replaced by the new participant's; a save that
    // failed keeps the participant shown.
    if (!participantSwitchSaved(newPID)) return;
    mPID = newPID;
    participantChanged();
    mSensOpen = false;
    loadIndivInfo(mPID);
    if (!mInsubFileLoad) modelCaptionChanged();
    participantShown();
}

// ---- writers of data and values -------------------------------------------------------

void ModelContext::SaveAltDataAll(db::Recordset &rs, bool &batch) {
    requireConnection(*this);
    if (rs.isOpen()) rs.Close();
    db::Connection &cn = *mAdoCn;
    const QVariant p = pidValue(mPID);
    const int size = fieldSize(cn, QStringLiteral("AltsData"), QStringLiteral("Data"), 15);
    QList<bool *> cleared;
    auto write = [&] {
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
        for (AltData &a : mcAltsData) {
            if (a.Data.size() > size) {
                const clsGridColumn *col = mcGridColsDefs.Find(a.WRT);
                if (!col || !col->UserDefined)
                    Prompt::MsgBox(QStringLiteral("Invalid data for: ") + a.AID + QStringLiteral(" ") + a.WRT +
                                       QStringLiteral("(") + a.Data + QStringLiteral(")"),
                                   Prompt::vbOKOnly, QString(), promptParent());
                continue;
            }
            cn.Execute(QStringLiteral("insert into AltsData (AID, PID, WRT, Data, Note) values (?, ?, ?, ?, ?)"),
                       {a.AID, p, a.WRT, a.Data, a.Note});
            a.Changed = false;
            cleared << &a.Changed;
        }
    };
    writeKeepingMarks(cn, batch, cleared, write);
    mAltDataChanged = false;
}

void ModelContext::SaveAltValuesAll(db::Recordset &rs, bool &batch) {
    requireConnection(*this);
    if (rs.isOpen()) rs.Close();
    db::Connection &cn = *mAdoCn;
    const QVariant p = pidValue(mPID);
    QList<bool *> cleared;
    auto write = [&] {
        cn.Execute(QStringLiteral("Delete FROM AltsValues where PID = ?"), {p});
        for (AltValue &v : mcAltsValues) {
            cn.Execute(QStringLiteral("insert into AltsValues (AID, PID, WRT, AltValue) values (?, ?, ?, ?)"),
                       {v.AID, p, v.WRT, v.Value});
            v.Changed = false;
            cleared << &v.Changed;
        }
    };
    writeKeepingMarks(cn, batch, cleared, write);
    mAltValuesChanged = false;
}

void ModelContext::SaveAltDataOnlyChanged(db::Recordset &rs, bool &batch) {
    requireConnection(*this);
    if (rs.isOpen()) rs.Close();
    db::Connection &cn = *mAdoCn;
    const QVariant p = pidValue(mPID);
    QList<bool *> cleared;
    auto write = [&] {
        for (AltData &a : mcAltsData) {
            if (!a.Changed) continue;
            a.Changed = false;
            cleared << &a.Changed;
            const int n = cn.Execute(
                QStringLiteral("update AltsData set Data = ?, Note = ? where PID = ? and WRT = ? and AID = ?"),
                {a.Data, a.Note, p, a.WRT, a.AID});
            if (n == 0)
                cn.Execute(QStringLiteral("insert into AltsData (AID, PID, WRT, Data, Note) values (?, ?, ?, ?, ?)"),
                           {a.AID, p, a.WRT, a.Data, a.Note});
        }
    };
    writeKeepingMarks(cn, batch, cleared, write);
    mAltDataChanged = false;
}

void ModelContext::SaveAltValuesOnlyChanged(db::Recordset &rs, bool &batch) {
    requireConnection(*this);
    if (rs.isOpen()) rs.Close();
    db::Connection &cn = *mAdoCn;
    const QVariant p = pidValue(mPID);
    QList<bool *> cleared;
    auto write = [&] {
        for (AltValue &v : mcAltsValues) {
            if (!v.Changed) continue;
            v.Changed = false;
            cleared << &v.Changed;
            const int n = cn.Execute(
                QStringLiteral("update AltsValues set AltValue = ? where PID = ? and WRT = ? and AID = ?"),
                {v.Value, p, v.WRT, v.AID});
            if (n == 0)
                cn.Execute(QStringLiteral("insert into AltsValues (AID, PID, WRT, AltValue) values (?, ?, ?, ?)"),
                           {v.AID, p, v.WRT, v.Value});
        }
    };
    writeKeepingMarks(cn, batch, cleared, write);
    mAltValuesChanged = false;
}

void ModelContext::subPostDataGrid() {
    db::Recordset rs;
    bool batch = true;
    try {
        SaveAltDataOnlyChanged(rs, batch);
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("subPostDataGrid: The data could not be saved. ") + e.message());
        Prompt::MsgBox(QStringLiteral("The data could not be saved.\n\n") + e.message(), Prompt::vbOKOnly, QString(), promptParent());
    }
}
