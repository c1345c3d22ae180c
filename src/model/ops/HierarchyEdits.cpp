// The hierarchy's edits of the open model in memory (HierarchyEdits.h).
#include "model/ops/HierarchyEdits.h"

#include "common/Conversions.h"
#include "model/EngineScratch.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/WriteSupport.h"
#include "platform/QvError.h"

namespace HierarchyEdits {

NodeInfo &shownNodeRecord(ModelContext &m, const QString &nid) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) return *r;
    NodeInfo n;
    n.NID = nid;
    n.PID = Conv::CStr(m.mPID);
    return m.store().mcNodeinfo.Add(n, nid);
}

namespace {

template <class C>
std::vector<typename C::value_type> snapshot(const C &c) {
    std::vector<typename C::value_type> out;
    out.reserve(size_t(c.Count()));
    for (const auto &r : c) out.push_back(r);
    return out;
}

// Inserts at the front of a collection (the classic "before 1"), or as the only element.
template <class C, class R>
void addFirst(C &c, const R &r, const QString &key) {
    if (c.Count() == 0) c.Add(r, key);
    else c.Add(r, key, 1, 0);
}

AltPrty &altPriorityMadeIfMissing(ModelContext &m, const QString &aid, const QString &wrt) {
    return recordFor(m.store().mcAltsPrty, aid, wrt, [&m](AltPrty &r) { r.PID = Conv::CStr(m.mPID); });
}

} // namespace

// ---- a node's definition ----

void addNodeDefinition(ModelContext &m, const QString &nid, const QString &name, const QString &parent) {
    NodeDefs d;
    d.NID = nid;
    d.NodeName = name;
    d.Parent = parent;
    m.store().mcNodeDefs.Add(d, nid);
}

void addNodeRecords(ModelContext &m, const QString &nid, const QString &name, const QString &parent) {
    addNodeDefinition(m, nid, name, parent);
    addNodeRecord(m, nid);
}

void setNodeParent(ModelContext &m, const QString &nid, const QString &parent) {
    NodeDefs *d = m.store().mcNodeDefs.Find(nid);
    if (d && d->Parent != parent) d->Parent = parent;
}

void setNodeName(ModelContext &m, const QString &nid, const QString &name) {
    if (NodeDefs *d = m.store().mcNodeDefs.Find(nid)) {
        d->NodeName = name;
        m.changes().note(ModelChange::Nodes, nid);
    }
}

void removeNodeDefinition(ModelContext &m, const QString &nid) { m.store().mcNodeDefs.Remove(nid); }

void removeNodeRecords(ModelContext &m, QString nid) {
    if (m.store().mcNodeDefs.Exists(nid)) m.store().mcNodeDefs.Remove(nid);
    if (m.store().mcNodeinfo.Exists(nid)) m.store().mcNodeinfo.Remove(nid);
}

// ---- the current participant's record of a node ----

const NodeInfo &addNodeRecord(ModelContext &m, const QString &nid, double lpriority) {
    NodeInfo n;
    n.NID = nid;
    n.PID = Conv::CStr(m.mPID);
    n.Lpriority = lpriority;
    return m.store().mcNodeinfo.Add(n, nid);
}

NodeInfo ensureNodeRecord(ModelContext &m, const QString &nid) { return shownNodeRecord(m, nid); }

void putBackNodeRecord(ModelContext &m, const QString &nid, const NodeInfo &before) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) *r = before;
}

void setLocalPriority(ModelContext &m, const QString &nid, double lpriority) {
    NodeInfo &r = shownNodeRecord(m, nid);
    r.Lpriority = lpriority;
    r.Changed = true;
}

void setClusterAssessed(ModelContext &m, const QString &nid, bool assessed) { shownNodeRecord(m, nid).Assessed = assessed; }

double clearClusterResults(ModelContext &m, const QString &nid) {
    NodeInfo &r = shownNodeRecord(m, nid);
    r.Changed = true;
    const double before = r.EigenValue;
    r.EigenValue = 0;
    r.numMissing = 0;
    return before;
}

bool markRecordedClusterAssessed(ModelContext &m, const QString &nid, bool assessed) {
    NodeInfo *r = m.store().mcNodeinfo.Find(nid);
    if (!r) return false;
    r->Changed = true;
    r->Assessed = assessed;
    return true;
}

void setRecordedClusterUnassessed(ModelContext &m, const QString &nid) {
    NodeInfo *r = m.store().mcNodeinfo.Find(nid);
    if (!r) return;
    r->Assessed = false;
    // The record is not marked for the save, which writes the cluster's
    // results once they are calculated again: the views draw the mark, and
    // the model stays as saved as it was.
    const ModelChanges::NotUserChanges notTheUsers(m.changes());
    m.changes().note(ModelChange::Priorities, nid, m.mPID);
}

void markClusterAssessed(ModelContext &m, const QString &nid, bool assessed) {
    NodeInfo &r = Engine::nodeRecord(m, nid);
    r.Assessed = assessed;
    r.Changed = true;
}

void markClusterAssessedInMode(ModelContext &m, const QString &nid, const QString &jMode) {
    NodeInfo &r = Engine::nodeRecord(m, nid);
    r.Assessed = true;
    r.Changed = true;
    r.jMode = jMode;
    const ModelChanges::NotUserChanges derived(m.changes());
    m.changes().note(ModelChange::Priorities);
}

void markNodeChanged(ModelContext &m, const QString &nid) { Engine::nodeRecord(m, nid).Changed = true; }

void markRecordedNodeChanged(ModelContext &m, const QString &nid) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) r->Changed = true;
}

void setNodeEigenValue(ModelContext &m, const QString &nid, double eigenValue) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) r->EigenValue = eigenValue;
}

void setJudgmentMode(ModelContext &m, const QString &nid, const QString &mode) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) r->jMode = mode;
}

// ---- a plex copied ----

void copyNodesRecords(ModelContext &m, const KeyedCollection<ModelContext::ObjOfElements> &map) {
    ModelCollections &s = m.store();
    auto mapped = [&](const QString &nid) -> QString {
        const ModelContext::ObjOfElements *e = map.Find(nid);
        return e ? e->E2 : QString();
    };
    // The records of each node, read from snapshots so that the copies added meanwhile are not read again.
    const std::vector<Judgment> judgments = snapshot(s.mcJudgments);
    const std::vector<AltPrty> prty = snapshot(s.mcAltsPrty);
    const std::vector<llCritFormula> formulas = snapshot(s.mcLLcritFormulas);
    const std::vector<llCritIntensity> intensities = snapshot(s.mcLLcritIntensities);
    const std::vector<AltData> data = snapshot(s.mcAltsData);
    const std::vector<AltValue> values = snapshot(s.mcAltsValues);
    // An alternative's records under S copied under T, marked changed, where
    // T has none of its own yet.
    auto copyAltRecords = [](auto &into, const auto &records, const QString &S, const QString &T) {
        for (const auto &r : records) {
            if (r.WRT.compare(S, Qt::CaseInsensitive) != 0) continue;
            auto c = r;
            c.WRT = T;
            c.Changed = true;
            if (!into.Exists(c.AID + T)) addFirst(into, c, c.AID + T);
        }
    };
    if (map.Count() == 0) return;
    // The copies' judgments are the next save's to write.
    m.mJdgChanged = true;
    const ModelOps::Changes changed(m, ModelChange::Judgments);
    for (const ModelContext::ObjOfElements &e : map) {
        const QString &S = e.E1, &T = e.E2;
        for (const Judgment &j : judgments) {
            if (j.WRT.compare(S, Qt::CaseInsensitive) != 0) continue;
            Judgment c = j;
            c.WRT = T;
            if (j.N1.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) {
                // A judgment between two children: both must be in the copy.
                const QString a = mapped(j.N1), b = mapped(j.N2);
                if (a.isEmpty() || b.isEmpty()) continue;
                c.N1 = a;
                c.N2 = b;
            }
            // The pair is stored with N1 before N2 in plain text order; a
            // pair whose order flips takes the reciprocal judgment.
            if (QString::compare(c.N1, c.N2, Qt::CaseSensitive) > 0) {
                std::swap(c.N1, c.N2);
                c.j = c.j != 0 ? 1.0 / c.j : 0.0;
            }
            c.Changed = true;
            const QString key = c.WRT + c.N1 + c.N2;
            if (Judgment *old = s.mcJudgments.Find(key)) *old = c;
            else s.mcJudgments.Add(c, key);
        }
        if (s.mcAltsGlobal.Count() > 0) copyAltRecords(s.mcAltsPrty, prty, S, T);
        for (const llCritFormula &f : formulas) {
            if (f.WRT.compare(S, Qt::CaseInsensitive) != 0) continue;
            llCritFormula c = f;
            c.WRT = T;
            if (!s.mcLLcritFormulas.Exists(T)) addFirst(s.mcLLcritFormulas, c, T);
            const int type = f.FType.trimmed().toInt();
            if (type != 4 && type != 5) continue;
            for (const llCritIntensity &r : intensities) {
                if (r.WRT.compare(S, Qt::CaseInsensitive) != 0) continue;
                if (llCritIntensity *old = s.mcLLcritIntensities.Find(T + r.IID)) {
                    old->Lpriority = r.Lpriority;
                    continue;
                }
                llCritIntensity c2;
                c2.WRT = T;
                c2.IID = r.IID;
                c2.Lpriority = r.Lpriority;
                c2.Dormant = r.Dormant;
                if (type == 5) c2.StepGE = r.StepGE;
                s.mcLLcritIntensities.Add(c2, T + r.IID);
            }
        }
        copyAltRecords(s.mcAltsData, data, S, T);
        copyAltRecords(s.mcAltsValues, values, S, T);
    }
    m.mLLcritFormulasChanged = true;
    m.mAltDataChanged = true;
    m.mAltValuesChanged = true;
}

// ---- the local priorities of alternatives ----

void setPrioritiesFromValues(ModelContext &m, const QString &WRT, int n, const std::vector<float> &pty) {
    if (int(engineScratch(m).ClusterDormantFlags.size()) < n + 1) engineScratch(m).ClusterDormantFlags.resize(size_t(n) + 1, false);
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
            engineScratch(m).ClusterDormantFlags[size_t(i)] = true;
            if (AltPrty *p = m.store().mcAltsPrty.Find(engineScratch(m).ClusterNIDs[size_t(i)] + WRT)) {
                p->Dormant = true;
                p->Lpriority = 0.0;
                p->Changed = true;
            }
        }
    }

    for (int i = 1; i <= n; ++i) {
        const QString aid = engineScratch(m).ClusterNIDs[size_t(i)];
        AltPrty *p = &altPriorityMadeIfMissing(m, aid, WRT);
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

    NodeInfo *info = &shownNodeRecord(m, WRT);
    info->Changed = true;
    if (S == 0.0) {
        info->Assessed = false;
    } else {
        info->Assessed = true;
        info->EigenValue = n;
    }
}

void setAltLocalPriority(ModelContext &m, const QString &aid, const QString &wrt, double lpriority) {
    AltPrty &p = altPriorityMadeIfMissing(m, aid, wrt);
    p.Lpriority = lpriority;
    p.Changed = true;
}

void clearAltLocalPriority(ModelContext &m, const QString &aid, const QString &wrt) {
    if (AltPrty *p = m.store().mcAltsPrty.Find(aid + wrt)) {
        p->Lpriority = 0;
        p->Changed = true;
    }
}

// ---- alternatives ----

void addGlobalAlternative(ModelContext &m, const QString &aid, const QString &name) {
    AltGlobal alt;
    alt.AltName = name;
    alt.AID = aid;
    m.store().mcAltsGlobal.Add(alt, alt.AID);
    m.changes().note(ModelChange::Alternatives, aid);
}

void appendActiveAlternative(ModelContext &m, const QString &aid) {
    m.store().mcAltsActive.Add(aid);
    m.changes().note(ModelChange::Alternatives, aid);
}

void removeActiveAlternativeAt(ModelContext &m, int pos) {
    const QString aid = m.mcAltsActive.Item(pos);
    m.store().mcAltsActive.Remove(pos);
    m.changes().note(ModelChange::Alternatives, aid);
}

void clearActiveAlternatives(ModelContext &m) {
    if (m.mcAltsActive.Count() == 0) return;
    for (int pos = m.store().mcAltsActive.Count(); pos >= 1; --pos) m.store().mcAltsActive.Remove(pos);
    m.changes().note(ModelChange::Alternatives);
}

bool renameAlternative(ModelContext &m, const QString &aid, const QString &name) {
    AltGlobal *alt = m.store().mcAltsGlobal.Find(aid);
    if (!alt) return false;
    if (alt->AltName == name) return true;   // the name it has: no change, nothing noted
    alt->AltName = name;
    m.changes().note(ModelChange::Alternatives, aid);
    return true;
}

} // namespace HierarchyEdits
