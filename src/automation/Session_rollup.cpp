// An alternative's stored values rolled up to any node: at a covering
// objective its value there, above it the sum of the children's values
// weighted by their local priorities (as stored, nothing normalised).
#include "automation/Session.h"

#include "automation/SessionSupport.h"

#include "model/ops/WriteSupport.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"

double Session::NodeRolledUpValue(qint32 PID, const QString &NID, const QString &AID) {
    SessionSupport::requireInstanceRead(model(), "NodeRolledUpValue", float(PID));
    db::Recordset rs;
    try {
        db::Connection *cn = model() ? ModelOps::heldConnection(*model()) : nullptr;
        if (cn && cn->isOpen())
            rs.Open(QStringLiteral("SELECT PID, AID, WRT, ALTVALUE FROM AltsValues WHERE PID = ? AND AID = ?"),
                    *cn, {PID, AID});
    } catch (const QvError &) {
        // Without the rows every covering objective counts 0.
    }
    try {
        const cNodes nodes = ModelNodes();
        return NodeRolledUpValueRecursive(PID, NID, AID, nodes, rs);
    } catch (const QvError &) {
        return 0.0;
    }
}

double Session::NodeRolledUpValueRecursive(qint32 PID, const QString &NID, const QString &AID,
                                           const cNodes &cModelNodes, db::Recordset &rs) {
    ModelContext *m = model();
    if (!m || !TreeViews::mtv(*m)) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No model is open."));
    const TreeNode node = TreeViews::mtv(*m)->Nodes(NID);
    const KeyedCollection<TreeNode> kids = Nodes::QVCchildrenOf(*m, node);
    if (kids.isEmpty()) {
        if (!rs.isOpen()) return 0.0;
        try {
            const QString wrt = node.Key();
            rs.Filter([wrt](const db::Recordset &r) { return r.value(QStringLiteral("WRT")).toString() == wrt; });
            return rs.eof() ? 0.0 : rs.value(QStringLiteral("ALTVALUE")).toDouble();
        } catch (const QvError &) {
            return 0.0;
        }
    }
    double v = 0.0;
    for (const TreeNode &child : kids) {
        const QString key = child.Key();
        v += cModelNodes.Item(key).Lpriority * NodeRolledUpValueRecursive(PID, key, AID, cModelNodes, rs);
    }
    return v;
}
