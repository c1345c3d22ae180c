/*
 * Moves the ratings of one cell between the database, the model's 1-based arrays and the
 * statistics. loadCell fills the arrays, enterIndividualEntry changes one participant's entry by
 * way of entryValue, and saveCell writes the changed participants back and stores the mean under
 * participant 1. Load must come first, since entering and combining work on the arrays as they
 * stand. Priorities are derived from the stored values, so they are written after them and within
 * the same transaction.
 */
#include "group/RatingsData.h"

#include "model/Formulas.h"
#include "common/Conversions.h"
#include "engine/Functions.h"
#include "model/ModelContext.h"
#include "model/ops/GroupEdits.h"
#include "model/ops/GroupWrites.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace RatingsData {

namespace {

// Gives 0 both when WRT has no formula and when its type is not a whole number; entryValue then
// takes its default branch and keeps the old value.
int formulaType(const ModelContext &m, const QString &WRT) {
    const llCritFormula *f = m.mcLLcritFormulas.Find(WRT);
    if (!f) return 0;
    bool ok = false;
    const int t = f->FType.trimmed().toInt(&ok);
    return ok ? t : 0;
}

// One element more than n, so that 1..n can be used as indexes; n = 0 still leaves the unused
// element 0.
template <class T> void fresh(std::vector<T> &v, int n, const T &value) { v.assign(std::size_t(n) + 1, value); }

// The participant's local priorities of the active alternatives under WRT
// from his stored values, as a covering objective's formula gives them:
// each alternative's share of the values (all 0 when none is above 0).
void storePrioritiesFromValues(ModelContext &m, db::Connection &cn, int pid, const QString &WRT) {
    QHash<QString, double> values;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT AID, ALTVALUE FROM AltsValues WHERE PID = ? AND WRT = ?"), {pid, WRT}, names,
                  [&](QVariant *row) { values.insert(row[0].toString(), row[1].isNull() ? 0.0 : row[1].toDouble()); });
    // Only active alternatives enter the sum, and a negative, null or absent value counts as 0.
    // Values 3, -1 and 1 give the sum 4 and the priorities 0.75, 0 and 0.25.
    double sum = 0.0;
    for (const QString &aid : m.mcAltsActive) sum += std::max(0.0, values.value(aid));
    for (const QString &aid : m.mcAltsActive) {
        const double v = std::max(0.0, values.value(aid));
        GroupWrites::storeAltPriority(m, pid, aid, WRT, sum > 0.0 ? v / sum : 0.0);
    }
}

} // namespace

// Returning c untouched means the value 0, not the old value: a branch that wants the old value
// kept has to set keepValue.
Conversion entryValue(const ModelContext &m, const QString &WRT, const QString &entry) {
    Conversion c;
    const int type = formulaType(m, WRT);
    auto value = [&] { return Formulas::dataToValue(m.mcLLcritFormulas, m.mcLLcritIntensities, WRT, entry); };
    switch (type) {
    case 1:
    case 2: {
        // The pointer needs no check here: types 1 and 2 can only come from a formula that was
        // found.
        const llCritFormula *f = m.mcLLcritFormulas.Find(WRT);
        if (f->Low.trimmed().isEmpty() || f->High.trimmed().isEmpty()) {
            c.keepValue = true;
            c.message = type == 1 ? QStringLiteral("Formula not set properly.  Will ignore")
                                  : QStringLiteral("Formula  not set properly.  Will ignore");
            return c;
        }
        if (!entry.isEmpty()) c.value = value();
        return c;
    }
    case 3: {
        const double v = entry.isEmpty() ? 0.0 : value();
        // The round trip through text does the rounding: 0.12345 becomes 0.123. The number is read
        // back with the C locale, whatever the user's own is.
        if (v > 0.0) c.value = Conv::fcnParseNumber(Conv::Format(v, QStringLiteral("#.0##")), QLocale::c()).value_or(0.0);
        return c;
    }
    case 4: {
        if (entry.isEmpty()) return c;
        // This test comes before the conversion below, so "0" and "0.35" are taken as values
        // themselves and not looked up as intensities.
        if (entry == QLatin1String("0") || entry.contains(QLatin1Char('.'))) {
            c.value = Formulas::readNumber(entry);
            return c;
        }
        if (entry.startsWith(QLatin1Char('I'))) {
            bool known = false;
            for (const llCritIntensity *i : Formulas::objectiveIntensities(m.mcLLcritIntensities, WRT))
                if (i->IID == entry) known = true;
            if (!known) {
                c.keepValue = true;
                return c;
            }
        }
        c.value = value();
        return c;
    }
    case 5: {
        const auto v = Formulas::stepValue(Formulas::objectiveIntensities(m.mcLLcritIntensities, WRT), entry);
        if (v) c.value = *v;
        else c.clearEntry = true;
        return c;
    }
    default:
        c.keepValue = true;
        return c;
    }
}

QString enterIndividualEntry(ModelContext &m, const QString &WRT, int person, const QString &entry) {
    // Participants count from 1, and both arrays must reach the person; otherwise nothing changes
    // and no message is returned.
    if (person < 1 || person >= int(m.IndivData.size()) || person >= int(m.IndivValues.size())) return QString();
    const Conversion c = entryValue(m, WRT, entry);
    // An absent value tells the edit to leave IndivValues alone. A refused step entry is
    // different: it passes an empty entry together with the value 0.
    GroupEdits::setIndividualEntry(m, WRT, person, c.clearEntry ? QString() : entry,
                                   c.keepValue ? std::nullopt : std::optional<double>(c.value));
    return c.message;
}

Stats loadCell(ModelContext &m, const Engine::ActiveParticipants &active, const QString &WRT, const QString &AID) {
    const int n = std::max(0, active.count);
    // The arrays are renewed before the early return, so without a connection or participants no
    // entries of the previous cell remain.
    fresh(m.IndivData, n, QString());
    fresh(m.IndivValues, n, 0.0);
    fresh(m.DecInput, n, 0);
    Stats st;
    if (!m.mAdoCn || n == 0) return st;

    // Rows are collected by PID first and then picked by the active list, so rows of inactive
    // participants have no effect.
    QHash<int, QString> data;
    QHash<int, double> values;
    QStringList names;
    m.mAdoCn->forEachRow(QStringLiteral("SELECT PID, Data FROM AltsData WHERE WRT = ? AND AID = ?"), {WRT, AID}, names,
                         [&](QVariant *v) { data.insert(v[0].toInt(), v[1].toString()); });
    m.mAdoCn->forEachRow(QStringLiteral("SELECT PID, AltValue FROM AltsValues WHERE WRT = ? AND AID = ?"), {WRT, AID},
                         names, [&](QVariant *v) { values.insert(v[0].toInt(), v[1].isNull() ? 0.0 : v[1].toDouble()); });

    // The statistics have their own arrays because a stored value counts here even when its
    // participant has no datum; IndivValues stays 0 for him.
    std::vector<double> stored(std::size_t(n) + 1, 0.0);
    std::vector<bool> present(std::size_t(n) + 1, false);
    for (int i = 1; i <= n && i < int(active.pids.size()); ++i) {
        const int pid = active.pids[i];
        const auto v = values.constFind(pid);
        if (v != values.constEnd()) {
            stored[i] = *v;
            present[i] = true;
        }
        const auto d = data.constFind(pid);
        if (d == data.constEnd()) continue;
        m.IndivData[i] = *d;
        // The value held for the window is cut to single precision, while the statistics above use
        // the full stored double.
        if (v != values.constEnd()) m.IndivValues[i] = double(float(*v));
    }
    Functions::fcnArithmeticMean(stored, present, false, {}, true, st.mean, st.spread, st.count);
    return st;
}

Stats combineValues(const ModelContext &m, const Engine::ActiveParticipants &active) {
    const int n = std::max(0, active.count);
    std::vector<double> values(std::size_t(n) + 1, 0.0);
    std::vector<bool> present(std::size_t(n) + 1, false);
    // Presence follows the entry, not the value. Unweighted, an entry "0" with value 0, an entry
    // worth 0.4 and an empty entry give the mean 0.2 over a count of 2.
    for (int i = 1; i <= n; ++i) {
        if (i < int(m.IndivData.size())) present[i] = !m.IndivData[i].isEmpty();
        if (i < int(m.IndivValues.size())) values[i] = m.IndivValues[i];
    }
    Stats st;
    st.defined = Functions::fcnArithmeticMean(values, present, m.mbWeightByPlayer, active.weights, false, st.mean,
                                              st.spread, st.count);
    return st;
}

QString storedDatum(const QString &entry, bool existingRow) {
    if (!existingRow) return entry;
    const auto v = Conv::fcnParseNumber(entry, QLocale::c());
    return v ? Conv::Format(*v, QStringLiteral("#.######")) : entry;
}

bool storesParticipantShown(const ModelContext &m, const Engine::ActiveParticipants &active, const std::vector<bool> &changed) {
    const int shown = int(m.mPID);
    // Participant 1 is the combined one. The comparison also refuses a fractional mPID: 2.5 is cut
    // to 2, which differs from 2.5.
    if (shown == 1 || float(shown) != m.mPID) return false;
    const int n = std::max(0, active.count);
    for (int i = 1; i <= n && i < int(changed.size()) && i < int(active.pids.size()); ++i)
        if (changed[i] && active.pids[i] == shown) return true;
    return false;
}

Stats saveCell(ModelContext &m, const Engine::ActiveParticipants &active, const QString &WRT, const QString &AID,
               const std::vector<bool> &changed) {
    // The mean covers all active participants with an entry, changed or not, and is returned even
    // when there is no connection to store it.
    const Stats st = combineValues(m, active);
    if (!m.mAdoCn) return st;
    db::Connection &cn = *m.mAdoCn;
    const int n = std::max(0, active.count);
    db::inTransaction(cn, [&] {
        for (int i = 1; i <= n; ++i) {
            if (i >= int(changed.size()) || !changed[i] || i >= int(active.pids.size())) continue;
            const int pid = active.pids[i];
            const QString entry = i < int(m.IndivData.size()) ? m.IndivData[i] : QString();
            if (entry.isEmpty()) {
                GroupWrites::removeAltCell(m, pid, AID, WRT);
                continue;
            }
            const double value = i < int(m.IndivValues.size()) ? m.IndivValues[i] : 0.0;
            // Must be asked before the datum is stored, as the row exists afterwards in either
            // case and storedDatum would no longer see a new entry.
            const bool hasData = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE PID = ? AND AID = ? AND WRT = ?"),
                                           {pid, AID, WRT}).toInt() > 0;
            GroupWrites::storeAltDatum(m, pid, AID, WRT, storedDatum(entry, hasData));
            GroupWrites::storeAltValue(m, pid, AID, WRT, value);
        }
        GroupWrites::storeAltValue(m, 1, AID, WRT, st.mean);
        // A participant's value changes his priorities under the objective:
        // they are stored with it, for him as for the combined participant.
        for (int i = 1; i <= n; ++i) {
            // A separate pass after all values are written, because the priorities are read back
            // from AltsValues. Participant 1 is left to the call below, which runs once whether or
            // not he is in the list.
            if (i >= int(changed.size()) || !changed[i] || i >= int(active.pids.size())) continue;
            if (active.pids[i] != 1) storePrioritiesFromValues(m, cn, active.pids[i], WRT);
        }
        storePrioritiesFromValues(m, cn, 1, WRT);
    });
    // The main window's records of a voter it shows are his stored rows:
    // else the save writes his old ones back beside his new rating.
    if (storesParticipantShown(m, active, changed)) GroupEdits::showStoredRatings(m, AID, WRT);
    return st;
}

} // namespace RatingsData
