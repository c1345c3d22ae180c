// The session's participants as records: every participant, the active ones
// (read, or chosen by number or by a checked query), People as a read-only
// record set, judgments or data copied between participants, and the renaming
// of a column a user or host added to People.
#include "automation/Session.h"
#include "hierarchy/HierarchyCommands.h"

#include "automation/SessionSupport.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "model/ops/AutomationWrites.h"
#include "model/People.h"
#include "model/Schema.h"
#include "model/SqlChecks.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>
#include <cmath>

namespace {

using SessionSupport::modelConnection;

qint32 pidOf(const QVariant &v) { return qint32(std::lround(v.toDouble())); }

} // namespace

cParticipants Session::ModelParticipants() const {
    cParticipants out;
    auto cn = modelConnection(model()).openSecond();
    for (const People::StoredName &p : People::namesAsStored(*cn)) {
        const qint32 pid = pidOf(p.first);
        out.Add(pid, p.second.isNull() ? QString() : p.second.toString(), QString::number(pid));
    }
    return out;
}

cParticipants Session::ModelParticipantsActive() const {
    cParticipants out;
    db::Connection &cn = modelConnection(model());
    db::Recordset rs;
    SqlChecks::openPeopleQuery(rs, ModelFields::peopleActive(*model()), cn);
    if (!rs.hasField(QStringLiteral("PID")))
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The active-participants query selects no PID."));
    const bool named = rs.hasField(QStringLiteral("PersonName"));
    for (; !rs.eof(); rs.MoveNext()) {
        const qint32 pid = pidOf(rs.value(QStringLiteral("PID")));
        const QVariant name = named ? rs.value(QStringLiteral("PersonName")) : QVariant();
        out.Add(pid, name.isNull() ? QString() : name.toString(), QString::number(pid));
    }
    return out;
}

void Session::setModelParticipantsActive(const QVariantList &PIDs) {
    SessionSupport::requireModelWrite(model(), "ModelParticipantsActive");
    // The query is made of the numbers alone, formatted here: no caller text
    // reaches it. Anything that is no whole number applies nothing.
    QStringList terms;
    for (const QVariant &v : PIDs) {
        bool ok = false;
        const double n = v.toString().trimmed().toDouble(&ok);
        if (!ok || n != std::floor(n) || std::fabs(n) > 2147483647.0) return;
        terms << QStringLiteral("PID = %1").arg(qint64(n));
    }
    if (terms.isEmpty() || fcnNoModel()) return;
    for (const QVariant &v : PIDs) SessionSupport::requireId(model(), SessionSupport::IdOf::Participant, v.toString(), "PIDs");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    ModelFields::applyPeopleQuery(*model(), QStringLiteral("SELECT * FROM People WHERE ") + terms.join(QStringLiteral(" OR ")));
}

std::shared_ptr<db::Recordset> Session::ModelParticipantsRecordset() const {
    std::shared_ptr<db::Connection> cn(modelConnection(model()).openSecond());
    auto *rs = new db::Recordset;
    std::shared_ptr<db::Recordset> out(rs, [cn](db::Recordset *p) { delete p; });
    People::openWithoutPasswords(*rs, *cn);
    return out;
}

QString Session::PeopleSelectFromSqlString(const QString &sqlQuery) {
    SessionSupport::requireModelWrite(model(), "PeopleSelectFromSqlString");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    return ModelFields::applyPeopleQuery(*model(), sqlQuery);
}

void Session::CopyPersonJudgmentOrData(float fromPID, const cParticipants &cToPIDs, bool bcopyHierarchyJudgments,
                                       bool bcopyDataAndRatings) {
    SessionSupport::requireModelWrite(model(), "CopyPersonJudgmentOrData");
    SessionSupport::requireId(model(), SessionSupport::IdOf::Participant, QString::number(double(fromPID)), "fromPID");
    for (const QVParticipant &p : cToPIDs) SessionSupport::requireId(model(), SessionSupport::IdOf::Participant, p.PID, "cToPIDs");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    // The number as the revert list has always shown it: a blank before a
    // number that is not negative.
    const QString number = (fromPID < 0 ? QString() : QStringLiteral(" ")) + QString::number(double(fromPID));
    if (!hierarchy().fcnRevertCopyFirst(QStringLiteral("Before copying judgments and or data from ") + number)) return;
    for (const QVParticipant &p : cToPIDs) {
        if (!model()) return;
        if (float(p.PID) == fromPID) continue;
        ModelFields::copyParticipant(*model(), fromPID, float(p.PID), bcopyHierarchyJudgments, bcopyDataAndRatings);
    }
}

void Session::ModelPeopleColumnRename(const QString &OldName, const QString &NewName) {
    SessionSupport::requireModelWrite(model(), "ModelPeopleColumnRename");
    auto cn = modelConnection(model()).openSecond();
    const QList<db::ColumnInfo> columns = cn->Columns(QStringLiteral("People"));
    const db::ColumnInfo *target = nullptr;
    for (const db::ColumnInfo &c : columns)
        if (c.name.compare(OldName, Qt::CaseInsensitive) == 0) {
            target = &c;
            break;
        }
    if (!target)
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("OldName: People has no column \"%1\"; nothing was changed.").arg(OldName.left(64)));

    const Schema::Table *people = Schema::findTable(QStringLiteral("People"));
    if (people && people->column(target->name))
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("%1 is a column of the model format and cannot be renamed.").arg(target->name));
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!plain.match(NewName).hasMatch())
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("\"%1\" is no valid column name: use letters, digits and _ only, "
                                     "beginning with a letter.").arg(NewName));
    if (people && people->column(NewName) && NewName.compare(target->name, Qt::CaseInsensitive) != 0)
        throw QvError(QvError::KeyAlreadyExists,
                      QStringLiteral("%1 is the name of a column of the model format.").arg(NewName));
    for (const db::ColumnInfo &c : columns)
        if (&c != target && c.name.compare(NewName, Qt::CaseInsensitive) == 0)
            throw QvError(QvError::KeyAlreadyExists, QStringLiteral("People already has a column %1.").arg(c.name));
    if (target->name == NewName) return;
    const QString from = target->name;
    cn.reset();
    AutomationWrites::renamePeopleColumn(*model(), from, NewName);
}
