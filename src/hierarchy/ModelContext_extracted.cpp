// Alternatives extracted into the hierarchy under a covering objective whose
// formula turns data into values: their values become their local priorities
// directly (normalised to sum 1), for the participant whose rows are loaded.
#include "hierarchy/ModelNodes.h"
#include "model/EngineScratch.h"

#include "common/Conversions.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"

void Nodes::subAddPrioritiesWhenExtracting(ModelContext &m, const TreeNode &wrtNode, const std::vector<float> &pty) {
    const int n = Nodes::setClusterNIDs(m, wrtNode);
    const QString WRT = wrtNode.Key();
    if (int(m.scratch().ClusterDormantFlags.size()) < n + 1) m.scratch().ClusterDormantFlags.resize(size_t(n) + 1, false);
    auto value = [&](int i) -> float {
        if (i < 1 || i >= int(pty.size()))
            throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        return pty[size_t(i)];
    };

    double S = 0.0;
    for (int i = 1; i <= n; ++i) {
        if (i >= int(pty.size())) continue;   // a missing value counts for nothing here
        const float v = pty[size_t(i)];
        S += double(v);
        if (v == 0.0f) {
            m.scratch().ClusterDormantFlags[size_t(i)] = true;
            if (AltPrty *p = m.store().mcAltsPrty.Find(m.scratch().ClusterNIDs[size_t(i)] + WRT)) {
                p->Dormant = true;
                p->Lpriority = 0.0;
                p->Changed = true;
            }
        }
    }

    for (int i = 1; i <= n; ++i) {
        const QString aid = m.scratch().ClusterNIDs[size_t(i)];
        AltPrty *p = &recordFor(m.store().mcAltsPrty, aid, WRT, [&m](AltPrty &r) { r.PID = Conv::CStr(m.mPID); });
        p->Changed = true;
        if (S != 0.0) {
            const float v = value(i);
            p->Lpriority = double(v) / S;
            // A zero-valued element without a record before is dormant like one with a record.
            if (v == 0.0f) p->Dormant = true;
        } else {
            p->Lpriority = 0.0;
            p->Dormant = false;
        }
    }

    NodeInfo *info = m.store().mcNodeinfo.Find(WRT);
    if (!info) {
        NodeInfo r;
        r.NID = WRT;
        r.PID = Conv::CStr(m.mPID);
        r.Changed = true;
        info = &m.store().mcNodeinfo.Add(r, WRT);
    }
    info->Changed = true;
    if (S == 0.0) {
        info->Assessed = false;
    } else {
        info->Assessed = true;
        info->EigenValue = n;
    }
}
