// The model of the synthesis details' tests, in any model m whose tree shows
// it: goal N1 with "Cost" N2 (0.4, cost type) and "Benefit" N3 (0.6) whose
// children are "Speed" N4 (0.5) and "Comfort" N5 (0.5); alternatives A0 (the
// ideal one), A1, A2 and A3 under every leaf; the goal selected.
#pragma once
#include "ModelFixture.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "platform/tree/TreeControl.h"

#include <QList>
#include <QString>

namespace QvTest {

struct DetailsModel {
    ModelContext &m;
    explicit DetailsModel(ModelContext &model) : m(model) {
        node("", "N1", "Goal", 1.0);
        node("N1", "N2", "Cost", 0.4, "C");
        node("N1", "N3", "Benefit", 0.6);
        node("N3", "N4", "Speed", 0.5);
        node("N3", "N5", "Comfort", 0.5);
        alt("A0", "Ideal");
        alt("A1", "Alpha");
        alt("A2", "A name much longer than fifteen");
        alt("A3", "Gamma");
        prty("N2", {0.1, 0.4, 0.25, 0.25});
        prty("N4", {0.1, 0.1, 0.3, 0.5});
        prty("N5", {0.1, 0.5, 0.2, 0.2});
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")));
    }
    void node(const QString &parent, const QString &key, const QString &text, double lp, const QString &type = "P") {
        LoadTree::AddNode(*TreeViews::mtv(m), parent, key, text);
        NodeInfo r;
        r.NID = key;
        r.Lpriority = lp;
        r.jType = type;
        r.Assessed = true;
        m.store().mcNodeinfo.Add(r, key);
    }
    void alt(const QString &aid, const QString &name) { addAlternative(m, aid, name); }
    void prty(const QString &wrt, const QList<double> &values) {
        for (int k = 0; k < values.size(); ++k) {
            AltPrty p;
            p.AID = m.mcAltsActive.Item(k + 1);
            p.WRT = wrt;
            p.Lpriority = values[k];
            m.store().mcAltsPrty.Add(p, p.AID + wrt);
        }
    }
};

} // namespace QvTest
