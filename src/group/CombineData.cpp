/*
 * Works out the group's combined data, values and costs as weighted means of the active
 * participants' rows. dataScope chooses the objectives and whether costs take part;
 * combineAltDataValues computes the weights once and handles the whole choice in one transaction.
 * For each objective the rows are read, grouped by alternative, averaged by weightedMean and
 * stored through GroupWrites, data before values, because a step objective takes its value from
 * the mean datum. Participants and weights share indexes that start at 1.
 */
#include "group/CombineData.h"

#include "model/Formulas.h"
#include "common/Conversions.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "model/SqlChecks.h"
#include "model/ops/GroupWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace Participants {

namespace {

// Participants' rows of one objective, grouped by alternative (keys compare without case).
using RowsByAlt = QHash<QString, std::vector<PidNumber>>;

struct ObjectiveRows {
    RowsByAlt rows;
    // The rows of alternative AID, or null when it has none.
    const std::vector<PidNumber> *of(const QString &AID) const {
        // readRows stores the keys in upper case, so the lookup must do the same: "a1" and "A1"
        // reach the same rows. The pointer is good only while the map lives unchanged.
        auto it = rows.constFind(AID.toUpper());
        return it == rows.constEnd() ? nullptr : &*it;
    }
};

// table is AltsData (column DATA, read by number) or AltsValues (column AltValue).
ObjectiveRows readRows(db::Connection &cn, const QString &people, const QString &table, const QString &column,
                       const QString &WRT, double (*number)(const QString &)) {
    ObjectiveRows out;
    QStringList names;
    // people is inserted as SQL text and must be what SqlChecks::sqlPeoplePart built; the
    // objective is bound as a parameter.
    const QString sql = QStringLiteral("SELECT PID, AID, %1 FROM %2 WHERE PID IN (%3) AND WRT = ?")
                            .arg(db::quoteIdent(column), db::quoteIdent(table), people);
    cn.forEachRow(sql, {WRT}, names, [&](QVariant *v) {
        // With a null number the column is taken as numeric; otherwise its text goes through the
        // given reader.
        const double x = number ? number(v[2].toString()) : v[2].toDouble();
        out.rows[v[1].toString().toUpper()].push_back({v[0].toInt(), x});
    });
    return out;
}

double readDatum(const QString &text) { return Formulas::readNumber(text); }
double readCost(const QString &text) { return leadingNumber(text); }

// The combined datum as stored: up to six decimals with the user's separator,
// as typed data are, since data are read back with it. The pattern writes a
// mean below half a millionth without any digit ("."), which reads back as no
// number at all: such a mean is stored as 0.
QString datumText(double mean) {
    const QString text = Conv::Format(mean, QStringLiteral("#.######"), QLocale());
    // One digit is enough to accept the text. A mean of 0.0000001 comes out as "." and falls
    // through to "0".
    for (const QChar c : text)
        if (c.isDigit()) return text;
    return QStringLiteral("0");
}
// The combined value as stored: the number that five decimals denote.
double storedValue(double x) {
    // Formats and parses with the same C locale, so the user's separator plays no part: 0.1234567
    // becomes 0.12346.
    return Conv::fcnParseNumber(Conv::Format(x, QStringLiteral("0.#####"), QLocale::c()), QLocale::c()).value_or(0.0);
}

// Gives 0 for an objective without a formula and for a type that is no number; otherwise the
// nearest whole number, so "4" gives 4.
int formulaCode(const ModelContext &m, const QString &WRT) {
    const llCritFormula *f = ModelFields::llcritFormulas(m).Find(WRT);
    if (!f) return 0;
    return int(std::lround(Conv::fcnParseNumber(f->FType.trimmed(), QLocale::c()).value_or(0.0)));
}

void combineObjective(ModelContext &m, const Engine::ActiveParticipants &active, db::Connection &cn, const QString &people,
                      const std::vector<float> &w, const QString &WRT) {
    const int type = formulaCode(m, WRT);
    // Old combined data go first, so an alternative that no longer has rows ends up without a
    // datum instead of keeping an outdated one.
    GroupWrites::clearCombinedData(m, WRT);
    const ObjectiveRows values = readRows(cn, people, QStringLiteral("AltsValues"), QStringLiteral("AltValue"), WRT, nullptr);
    // A ratings objective's combined datum is the mean of the participants'
    // values (intensity priorities), not an intensity.
    const ObjectiveRows data = type == 4 ? ObjectiveRows{}
                                         : readRows(cn, people, QStringLiteral("AltsData"), QStringLiteral("DATA"), WRT, readDatum);
    const ObjectiveRows &dataSource = type == 4 ? values : data;
    QHash<QString, double> meanDatum;   // step functions: the value is the step at the mean datum
    for (const AltGlobal &alt : ModelFields::altsGlobal(m)) {
        const std::vector<PidNumber> *rows = dataSource.of(alt.AID);
        if (!rows) continue;
        const double mean = weightedMean(active, w, *rows);
        // Keeps the mean at full precision for the step lookup, not the six-decimal text that is
        // stored.
        if (type == 5) meanDatum.insert(alt.AID, mean);
        GroupWrites::addCombinedDatum(m, alt.AID, WRT, datumText(mean));
    }
    GroupWrites::clearCombinedValues(m, WRT);
    for (const AltGlobal &alt : ModelFields::altsGlobal(m)) {
        const std::vector<PidNumber> *rows = values.of(alt.AID);
        if (!rows) continue;
        // With equal weights, data of 2 and 4 give the step at 3, which can differ from the mean
        // of the two participants' own step values. An alternative with values but no data is
        // looked up at 0.
        const double x = type == 5 ? Formulas::stepDataToValue(ModelFields::llcritIntensities(m), WRT, meanDatum.value(alt.AID, 0.0))
                                   : weightedMean(active, w, *rows);
        GroupWrites::addCombinedValue(m, alt.AID, WRT, storedValue(x));
    }
}

void combineCosts(ModelContext &m, const Engine::ActiveParticipants &active, db::Connection &cn, const QString &people,
                  const std::vector<float> &w) {
    const QString goal = QStringLiteral("N1");
    // With formula type 4 on "N1" the combined costs are left untouched.
    if (formulaCode(m, goal) == 4) return;
    const ObjectiveRows costs = readRows(cn, people, QStringLiteral("AltsData"), QStringLiteral("DATA"),
                                         QStringLiteral("N0"), readCost);
    for (const AltGlobal &alt : ModelFields::altsGlobal(m)) {
        const std::vector<PidNumber> *rows = costs.of(alt.AID);
        if (!rows) continue;
        // Nothing is cleared beforehand here, unlike for objectives; an alternative without cost
        // rows is simply skipped.
        GroupWrites::storeCombinedCost(m, alt.AID, datumText(weightedMean(active, w, *rows)));
    }
}

} // namespace

std::vector<float> combineWeights(const ModelContext &m, const Engine::ActiveParticipants &active) {
    const int n = active.count;
    if (n <= 0) return {};
    // Slot 0 is unused, so that j matches the participants' index.
    std::vector<float> w(size_t(n) + 1, 0.0f);
    // Player weights are copied as they are, with 0 for a missing one. Otherwise all weigh the
    // same: four participants get 0.25 each.
    for (int j = 1; j <= n; ++j)
        w[size_t(j)] = ModelFields::weightByPlayer(m) ? (j < int(active.weights.size()) ? active.weights[size_t(j)] : 0.0f)
                                          : 1.0f / float(n);
    return w;
}

// Divides by the weight of the participants who have a row, so missing answers do not pull the
// mean down. With four weights of 0.25 and two rows, 2 and 6, the result is 2.0 / 0.5 = 4. Rows of
// people outside the active list are ignored, and a total weight of 0 gives 0.
double weightedMean(const Engine::ActiveParticipants &active, const std::vector<float> &weights, const std::vector<PidNumber> &rows) {
    double sum = 0.0, weightSum = 0.0;
    const int n = std::min<int>(active.count, int(weights.size()) - 1);
    for (const PidNumber &row : rows) {
        for (int j = 1; j <= n && j < int(active.pids.size()); ++j)
            if (int(active.pids[size_t(j)]) == row.pid) {
                sum += row.x * double(weights[size_t(j)]);
                weightSum += double(weights[size_t(j)]);
                break;
            }
    }
    return weightSum != 0.0 ? sum / weightSum : 0.0;
}

// Reads the number at the start of a text and ignores what follows: "1200.50 each" gives 1200.5.
// Only a point is a decimal sign, so "1,200" gives 1. Text that does not begin with a number, or a
// number too large for a double, gives 0.
double leadingNumber(const QString &text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return 0.0;
    bool ok = false;
    const double x = match.captured(0).trimmed().toDouble(&ok);
    return ok && std::isfinite(x) ? x : 0.0;
}

void combineAltDataValues(ModelContext &m, const Engine::ActiveParticipants &active, const QStringList &objectives, bool costs) {
    const std::vector<float> w = combineWeights(m, active);
    // Both checks come before the transaction, so a failure here leaves the stored results as they
    // were.
    if (w.empty()) throw QvError(QStringLiteral("There are no participants to combine."));
    if (!ModelFields::connection(m)) throw QvError(QStringLiteral("No model is open"));
    db::Connection &cn = *ModelFields::connection(m);
    const QString people = SqlChecks::sqlPeoplePart(ModelFields::peopleActive(m));
    // The reads hold the model's participants query.
    SqlChecks::runBounded(cn, [&] {
        db::inTransaction(cn, [&] {
            for (const QString &WRT : objectives) combineObjective(m, active, cn, people, w, WRT);
            if (costs) combineCosts(m, active, cn, people, w);
        });
    }, SqlChecks::QueryBound::ValuesOnly);
}

// Both outputs are reset first. what is 1 for all objectives and costs, 2 for the leaves below the
// selected node, and any other value for the selected node alone.
void dataScope(ModelContext &m, int gridColumn, int what, QStringList &objectives, bool &costs) {
    objectives.clear();
    costs = false;
    auto leavesBelow = [&](const TreeNode &from) {
        if (from.isNull()) return;
        // Only nodes without children count. A leaf met twice, as under two parents, is listed
        // once, compared without case.
        for (const TreeNode &n : TreeSupport::plexPreOrder(from))
            if (TreeSupport::childCount(n) == 0 && !objectives.contains(n.Key(), Qt::CaseInsensitive)) objectives << n.Key();
    };
    if (what == 1) {
        leavesBelow(TreeSupport::firstNode(m));
        costs = true;
        return;
    }
    // The data grid's current column as it was last left, also for the hierarchy's command.
    const int col = gridColumn;
    // The column decides only that objectives are meant; which ones comes from the tree's selected
    // node. A column that is neither an objective nor the costs leaves both outputs empty.
    if (col > ModelFields::udCol(m)) {
        const TreeNode sel = TreeSupport::selectedNode(m);
        if (what == 2) leavesBelow(sel);
        else if (!sel.isNull()) objectives << sel.Key();
    } else if (col == ModelFields::posCosts(m)) {
        costs = true;
    }
}

} // namespace Participants
