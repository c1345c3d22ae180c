// The steps of group assessment that both group windows share, on the model
// alone: the cluster copy for their documents and the test of a host's
// participants query.
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "model/SqlChecks.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/ModelNodes.h"

void ModelContext::setClusterNIDsForInfodocs(std::vector<QString> &nids) {
    const TreeNode node = TreeSupport::selectedNode(*this);
    if (node.isNull()) {
        ClusterNIDs.assign(1, QString());
        ClusterDormantFlags.assign(1, false);
    } else {
        Nodes::setClusterNIDs(*this, node);
    }
    nids = ClusterNIDs.empty() ? std::vector<QString>(1) : ClusterNIDs;
}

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
