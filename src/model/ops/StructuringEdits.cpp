#include "model/ops/StructuringEdits.h"

#include "model/ModelChanges.h"
#include "model/ModelStore.h"

namespace StructuringEdits {

namespace {
// The pros and cons are the alternatives' notes: what a pane shows of them
// changed, and the next save writes them.
void proConsChanged(ModelContext &m) { m.changes().note(ModelChange::Documents); }
} // namespace

void setNodePlace(ModelContext &m, const QString &nid, qint32 top, qint32 left) {
    if (NodeDefs *d = m.store().mcNodeDefs.Find(nid)) {
        d->Top = top;
        d->Left = left;
        m.changes().note(ModelChange::Nodes, nid);
    }
}

void addProCon(ModelContext &m, const cPC &proCon) {
    m.store().mcProCons.Add(proCon, proCon.PCid.toString());
    proConsChanged(m);
}

void removeProCon(ModelContext &m, const QString &key) {
    m.store().mcProCons.Remove(key);
    proConsChanged(m);
}

bool setProConDescription(ModelContext &m, const QString &key, const QString &text) {
    cPC *pc = m.store().mcProCons.Find(key);
    if (!pc) return false;
    pc->desc = text;
    proConsChanged(m);
    return true;
}

void setProConPlace(ModelContext &m, const QString &key, qint32 top, qint32 left) {
    if (cPC *pc = m.store().mcProCons.Find(key)) {
        pc->Top = top;
        pc->Left = left;
        proConsChanged(m);
    }
}

void markProConInHierarchy(ModelContext &m, int pos) {
    m.store().mcProCons.Item(pos).InHierarchy = true;
    proConsChanged(m);
}

bool toggleProConInHierarchy(ModelContext &m, int pos) {
    cPC &pc = m.store().mcProCons.Item(pos);
    pc.InHierarchy = !pc.InHierarchy;
    proConsChanged(m);
    return pc.InHierarchy;
}

} // namespace StructuringEdits
