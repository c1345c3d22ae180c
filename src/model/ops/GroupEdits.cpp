#include "model/ops/GroupEdits.h"

#include "common/Globals.h"
#include "model/ModelChanges.h"
#include "model/ModelStore.h"
#include "model/ops/DataGridEdits.h"
#include "platform/db/Connection.h"

#include <QStringList>
#include <QVariant>

namespace GroupEdits {

bool setExistingProperty(ModelContext &m, const QString &name, const QString &value) {
    clsModelProperty *p = m.store().mcProperties.Find(name);
    if (!p) return false;
    p->Value = value;
    m.changes().note(ModelChange::Properties);
    return true;
}

void setActivePeopleQuery(ModelContext &m, const QString &sql) {
    m.mPeopleActive = sql;
    m.changes().note(ModelChange::Participants);
}

void toggleJudgmentsFrozen(ModelContext &m, const QString &nid) {
    if (NodeDefs *d = m.store().mcNodeDefs.Find(nid)) {
        d->ProtectedJudgments = !d->ProtectedJudgments;
        m.changes().note(ModelChange::Nodes, nid);
    }
}

const llCritFormula &ensureFormula(ModelContext &m, const QString &wrt) {
    if (const llCritFormula *f = m.store().mcLLcritFormulas.Find(wrt)) return *f;
    llCritFormula fresh;
    fresh.WRT = wrt;
    return m.store().mcLLcritFormulas.Add(fresh, wrt);
}

void setClusterResult(ModelContext &m, const QString &nid, bool connects, const QString &mode, float lambda) {
    NodeInfo *r = m.store().mcNodeinfo.Find(nid);
    if (!r) return;
    r->Assessed = connects;
    r->jMode = mode;
    if (connects) {
        r->EigenValue = lambda;
        r->Changed = true;
    }
}

void setStoredNodePriority(ModelContext &m, const QString &nid, double priority) {
    Engine::nodeRecord(m, nid).Lpriority = priority;
}

void setStoredAlternativePriority(ModelContext &m, const QString &aid, const QString &wrt, double priority) {
    recordFor(m.store().mcAltsPrty, aid, wrt).Lpriority = priority;
}

void loadCombinedNodeInfoAndJudgments(ModelContext &m) {
    m.store().mcNodeinfo = cNodeInfo();
    QStringList names;
    m.mAdoCn->forEachRow(QStringLiteral("SELECT * FROM NodeInfo WHERE PID = 1"), {}, names, [&](QVariant *v) {
        auto col = [&](const char *c) { return v[names.indexOf(QString::fromLatin1(c), 0)]; };
        auto idx = [&](const char *c) {
            for (int i = 0; i < names.size(); ++i)
                if (names[i].compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return v[i];
            return QVariant();
        };
        (void)col;
        NodeInfo r;
        r.NID = idx("NID").toString();
        r.PID = idx("PID").toString();
        r.Note = idx("Note").toString();
        r.Dormant = idx("Dormant").toInt() != 0;
        r.Assessed = idx("Assessed").toInt() != 0;
        r.InverseData = idx("InverseData").toInt() != 0;
        r.WhatifMode = idx("WhatIfMode").toInt() != 0;
        r.Lpriority = idx("Lpriority").toDouble();
        r.EigenValue = idx("Eigenvalue").toDouble();
        r.numMissing = qint16(idx("NumMissing").toInt());
        r.jMode = idx("JMode").toString();
        r.jType = idx("JType").toString();
        r.jQMode = idx("JQMode").toString();
        if (!m.store().mcNodeinfo.Exists(r.NID)) m.store().mcNodeinfo.Add(r, r.NID);
    });
    m.store().mcJudgments = cJudgments();
    m.mAdoCn->forEachRow(QStringLiteral("SELECT WRT, N1, N2, J, PID, Note FROM Judgments WHERE PID = 1"), {}, names, [&](QVariant *v) {
        Judgment j;
        j.WRT = v[0].toString();
        j.N1 = v[1].toString();
        j.N2 = v[2].toString();
        j.j = v[3].toDouble();
        j.PID = v[4].toString();
        j.Note = v[5].toString();
        const QString key = j.WRT + j.N1 + j.N2;
        if (!m.store().mcJudgments.Exists(key)) m.store().mcJudgments.Add(j, key);
    });
}

void replaceObjectiveIntensity(ModelContext &m, const llCritIntensity &i) {
    const QString key = i.WRT + i.IID;
    if (m.store().mcLLcritIntensities.Exists(key)) m.store().mcLLcritIntensities.Remove(key);
    m.store().mcLLcritIntensities.Add(i, key);
}

void enterAlternativeDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &text) {
    DataGridEdits::setAlternativeDatum(m, aid, wrt, text);
    const double value = Globals::fcnToDouble(text);
    if (!DataGridEdits::updateAlternativeValue(m, aid, wrt, value) && !text.isEmpty())
        DataGridEdits::setAlternativeValue(m, aid, wrt, value);
    if (text.isEmpty()) DataGridEdits::removeCellRecords(m, aid, wrt);
}

} // namespace GroupEdits
