/*
 * Turns the direct values gathered from the older tables into data of the global alternatives,
 * which must therefore be in the model first. Each nonzero value becomes a short text, is stored
 * under its alternative and objective, and can raise the upper limit of that objective's formula,
 * in memory and, for a participant, in the model file too. Once all data are in, the values are
 * recomputed through the formulas, and clusters without one are calculated from judgments.
 */
#include "model/conversion/QV9Data.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"

#include <QLocale>

namespace QV9cvt {

// Precision is given up digit by digit until the text fits: 0.333333333333333 inverted would take
// 19 characters, while 11 digits give 1/0.33333333333, exactly 15.
QString datumText(double value, bool inverted, int width) {
    const QString lead = inverted ? QStringLiteral("1/") : QString();
    const QString whole = lead + Conv::CStr(value);
    if (whole.size() <= width) return whole;
    for (int digits = 15; digits >= 1; --digits) {
        const QString t = lead + QString::number(value, 'g', digits);
        if (t.size() <= width) return t;
    }
    return whole.left(width);
}

} // namespace QV9cvt

namespace {

// The formula row of the model file for wrt, added or widened to hold f.
void storeWidened(ModelContext &m, const llCritFormula &f) {
    db::Connection &cn = *m.mAdoCn;
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT Low, High FROM llCritFormulas WHERE WRT = ?"), cn, {f.WRT});
    if (rs.EOF_()) {
        rs.Close();
        cn.Execute(QStringLiteral("INSERT INTO llCritFormulas (WRT, FType, Low, High, Curvature, GE, LE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {f.WRT, f.FType, f.Low, f.High, f.Curvature, f.GE, f.LE});
        return;
    }
    const QString low = rs.value(0).toString(), high = rs.value(1).toString();
    rs.Close();
    const QLocale stored = QLocale::c();
    // The limits are kept as text, so they are compared as numbers; as strings, 9 would exceed 10.
    // A stored range only grows: a High of 10 becomes 25 for a new 25 and stays for a 7.
    if (Globals::fcnToSingle(f.Low, stored) < Globals::fcnToSingle(low, stored))
        cn.Execute(QStringLiteral("UPDATE llCritFormulas SET Low = ? WHERE WRT = ?"), {f.Low, f.WRT});
    if (Globals::fcnToSingle(f.High, stored) > Globals::fcnToSingle(high, stored))
        cn.Execute(QStringLiteral("UPDATE llCritFormulas SET High = ? WHERE WRT = ?"), {f.High, f.WRT});
}

} // namespace

void Functions::subConvertQV9HierarchyData(ModelContext &m, const QList<QV9cvt::DirectValue> &values,
                                           const QStringList &leaves) {
    // The alternative of a slot name: the first whose name begins with it
    // (the older format kept eight characters of a name).
    QHash<QString, QString> aidOfName;
    for (const AltGlobal &a : m.mcAltsGlobal) {
        const QString key = a.AltName.left(8);
        if (!aidOfName.contains(key)) aidOfName.insert(key, a.AID);
    }
    double high = 0;
    QString previous;
    for (const QV9cvt::DirectValue &v : values) {
        // The running maximum starts again at each change of objective, so the records of one
        // objective must be adjacent. Values 3, 7, 5 set High to 3, 7 and 7.
        if (v.wrt != previous) high = 0;
        previous = v.wrt;
        // A zero leaves no datum, and an objective with nothing but zeros gets no formula from
        // this loop.
        if (v.value == 0) continue;
        const auto found = aidOfName.constFind(v.name);
        if (found == aidOfName.constEnd()) {
            const NodeDefs *def = m.mcNodeDefs.Find(v.wrt);
            m.questions().say(QStringLiteral("Cannot translate data for objectives: ") + v.name + QStringLiteral(" w.r.t. ") +
                                  (def ? def->NodeName : v.wrt));
            continue;
        }
        AltData d;
        d.AID = *found;
        d.WRT = v.wrt;
        d.Data = QV9cvt::datumText(v.value, v.inverted == QLatin1String("I"));
        d.Changed = true;
        // A later value for the same alternative and objective replaces the earlier.
        if (AltData *old = m.store().mcAltsData.Find(d.AID + d.WRT)) *old = d;
        else m.store().mcAltsData.Add(d, d.AID + d.WRT);
        // Taken from the datum's text, not from v.value, so that the limit matches what is stored
        // after inversion and shortening; text that cannot be evaluated counts as 0.
        const double value = Conv::fcnEvaluate(d.Data, QLocale::c()).value_or(0);
        if (value > high) high = value;

        llCritFormula *f = m.store().mcLLcritFormulas.Find(v.wrt);
        if (!f) {
            llCritFormula made;
            made.WRT = v.wrt;
            made.FType = QStringLiteral("1");
            made.Low = QStringLiteral("0");
            made.High = Conv::CStr(high);
            m.store().mcLLcritFormulas.Add(made, made.WRT);
            f = m.store().mcLLcritFormulas.Find(v.wrt);
        } else {
            f->High = Conv::CStr(high);
        }
        if (m.mPID != 0 && m.mAdoCn) storeWidened(m, *f);
    }
    m.mAltDataChanged = true;
    m.windowHooks().subDataToValuesViaFormulas(QString());
    // A formula of type 8 counts like none here: such an objective is calculated from its
    // judgments too.
    for (const QString &leaf : leaves) {
        const llCritFormula *f = m.mcLLcritFormulas.Find(leaf);
        if (!f || f->FType == QLatin1String("8")) m.CalculateForCluster(leaf);
    }
}
