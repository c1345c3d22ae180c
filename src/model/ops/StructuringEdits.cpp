#include "model/ops/StructuringEdits.h"

#include "model/ModelStore.h"

namespace StructuringEdits {

void setNodePlace(ModelContext &m, const QString &nid, qint32 top, qint32 left) {
    if (NodeDefs *d = m.store().mcNodeDefs.Find(nid)) {
        d->Top = top;
        d->Left = left;
    }
}

void addProCon(ModelContext &m, const cPC &proCon) { m.store().mcProCons.Add(proCon, proCon.PCid.toString()); }

void removeProCon(ModelContext &m, const QString &key) { m.store().mcProCons.Remove(key); }

bool setProConDescription(ModelContext &m, const QString &key, const QString &text) {
    cPC *pc = m.store().mcProCons.Find(key);
    if (!pc) return false;
    pc->desc = text;
    return true;
}

void setProConPlace(ModelContext &m, const QString &key, qint32 top, qint32 left) {
    if (cPC *pc = m.store().mcProCons.Find(key)) {
        pc->Top = top;
        pc->Left = left;
    }
}

void markProConInHierarchy(ModelContext &m, int pos) { m.store().mcProCons.Item(pos).InHierarchy = true; }

bool toggleProConInHierarchy(ModelContext &m, int pos) {
    cPC &pc = m.store().mcProCons.Item(pos);
    pc.InHierarchy = !pc.InHierarchy;
    return pc.InHierarchy;
}

} // namespace StructuringEdits
