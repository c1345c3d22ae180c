// Every participant's stored rows of a copied plex, written into the model at
// once under the copy's NIDs: node state (notes included), alternatives'
// priorities, data and values, and the judgments. Judgments between two
// children of a copied node take the children's new NIDs (reciprocal when the
// pair's order flips); judgments between alternatives or between rating
// intensities keep their elements. The IDs are the program's own NIDs, and
// every value is a bound parameter.
#include "hierarchy/ModelNodes.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyWrites.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"

void Nodes::copyIndivInfoforAllPlayers(ModelContext &m, const KeyedCollection<TreeNode> &cNodesToProcess,
                                         const KeyedCollection<ModelContext::ObjOfElements> &cMapOldToNew) {
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) return;
    db::Connection &cn = *m.mAdoCn;
    auto mapped = [&](const QString &nid) -> QString {
        const ModelContext::ObjOfElements *e = cMapOldToNew.Find(nid);
        return e ? e->E2 : QString();
    };
    for (const TreeNode &n : cNodesToProcess) {
        const QString S = n.Key(), T = mapped(S);
        if (T.isEmpty()) continue;
        HierarchyWrites::copyParticipantsNodeRows(m, S, T);
    }

    struct Row {
        QVariant pid;
        QString n1, n2;
        double j;
        QString note;
    };
    for (const TreeNode &n : cNodesToProcess) {
        const QString S = n.Key(), T = mapped(S);
        if (T.isEmpty()) continue;
        QList<Row> rows;
        {
            db::Recordset rs;
            rs.Open(QStringLiteral("SELECT PID, N1, N2, J, Note FROM Judgments WHERE WRT = ? AND PID IN (SELECT PID FROM People)"),
                    cn, {S});
            for (; !rs.eof(); rs.MoveNext())
                rows << Row{rs.value(0), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toDouble(),
                            rs.value(4).isNull() ? QString() : rs.value(4).toString()};
        }
        for (Row r : rows) {
            if (r.n1.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) {
                // A pair of children of the copied node: both must be in the copy.
                const QString a = mapped(r.n1), b = mapped(r.n2);
                if (a.isEmpty() || b.isEmpty()) continue;
                r.n1 = a;
                r.n2 = b;
                if (QString::compare(r.n1, r.n2, Qt::CaseSensitive) > 0) {
                    std::swap(r.n1, r.n2);
                    r.j = r.j != 0 ? 1.0 / r.j : 0.0;
                }
            }
            HierarchyWrites::putJudgment(m, r.pid, T, r.n1, r.n2, r.j, r.note);
        }
    }
}
