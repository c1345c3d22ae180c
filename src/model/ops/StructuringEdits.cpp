#include "model/ops/StructuringEdits.h"

#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/RestructureEdits.h"

namespace StructuringEdits {

namespace {
// The pros and cons are the alternatives' notes: the next save writes them,
// and the change names the alternative that holds the pro or con (its node
// while the alternative is one of an incomplete hierarchy's nodes).
void proConsChanged(ModelContext &m, const cPC &pc) {
    m.mProConsChanged = true;
    m.changes().note(ModelChange::Documents, RestructureEdits::proConOwner(pc));
}
} // namespace


void setNodePlace(ModelContext &m, const QString &nid, qint32 top, qint32 left) {
    const NodeDefs *now = m.mcNodeDefs.Find(nid);
    if (!now || (now->Top == top && now->Left == left)) return;
    NodeDefs &d = *m.store().mcNodeDefs.Find(nid);
    d.Top = top;
    d.Left = left;
    m.changes().note(ModelChange::Nodes, nid);
}

void addProCon(ModelContext &m, const cPC &proCon) {
    m.store().mcProCons.Add(proCon, proCon.PCid.toString());
    proConsChanged(m, proCon);
}

void removeProCon(ModelContext &m, const QString &key) {
    const cPC *pc = m.mcProCons.Find(key);
    if (!pc) return;
    const cPC gone = *pc;
    m.store().mcProCons.Remove(key);
    proConsChanged(m, gone);
}

bool setProConDescription(ModelContext &m, const QString &key, const QString &text) {
    cPC *pc = m.store().mcProCons.Find(key);
    if (!pc) return false;
    pc->desc = text;
    proConsChanged(m, *pc);
    return true;
}

void setProConPlace(ModelContext &m, const QString &key, qint32 top, qint32 left) {
    const cPC *now = m.mcProCons.Find(key);
    if (!now || (now->Top == top && now->Left == left)) return;
    cPC &pc = *m.store().mcProCons.Find(key);
    pc.Top = top;
    pc.Left = left;
    proConsChanged(m, pc);
}

void markProConInHierarchy(ModelContext &m, int pos) {
    cPC &pc = m.store().mcProCons.Item(pos);
    pc.InHierarchy = true;
    proConsChanged(m, pc);
}

bool toggleProConInHierarchy(ModelContext &m, int pos) {
    cPC &pc = m.store().mcProCons.Item(pos);
    pc.InHierarchy = !pc.InHierarchy;
    proConsChanged(m, pc);
    return pc.InHierarchy;
}

} // namespace StructuringEdits
