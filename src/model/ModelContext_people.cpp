// The model's own group members: a host's participants query tried and
// taken, and one participant's rows copied to another.
#include "model/ModelContext.h"
#include "model/ModelChanges.h"

#include "model/SqlChecks.h"
#include "model/ops/GroupWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

QString ModelContext::QvcApplyPeopleSqlQuery(const QString &sqlQuery) {
    try {
        if (!mAdoCn) throw QvError(QStringLiteral("No model is open"));
        // Only a plain read of the People table runs; it becomes the active query once it ran.
        const QString checked = SqlChecks::checkedPeopleQuery(sqlQuery);
        db::Recordset rs;
        SqlChecks::openPeopleQuery(rs, checked, *mAdoCn);
        rs.Close();
        mPeopleActive = checked;
        return QStringLiteral("Succeeded");
    } catch (const QvError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
}

void ModelContext::copyPersonmInfo(float fromPID, float toPID, bool copyHierarchy, bool copyData) {
    GroupWrites::copyPersonRows(*this, fromPID, toPID, copyHierarchy, copyData);
    changes().note(ModelChange::Participants);
}
