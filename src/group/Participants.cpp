/*
 * Finds out who takes part in a group decision and writes shared results into the participants'
 * rows. The propagating functions take the open connection, collect the PIDs first, and then send
 * each write through GroupWrites inside one transaction. Dormant flags go to the active people,
 * while cell data and judgments go to the people to combine. PID 1 is treated apart in those last
 * two: it is skipped for cell data and written last for a judgment. calculateClusterForAll instead
 * works from the stored judgments of each person in People.
 */
#include "group/Participants.h"

#include "common/Guards.h"
#include "engine/Functions.h"
#include "engine/JudgmentWrite.h"
#include "hierarchy/TreeSupport.h"
#include "model/LoadRead.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/People.h"
#include "model/SqlChecks.h"
#include "model/ops/GroupEdits.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include "hierarchy/ModelNodes.h"
#include <cmath>

namespace Participants {

namespace {

// Throws instead of returning null, so callers can use the reference at once. Some callers drop
// the result and call it just for this check.
db::Connection &connection(const ModelContext &m) {
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    return *m.mAdoCn;
}

// PIDs travel as float in the model but are bound as whole numbers, so 3.0 is looked up as 3.
QVariant pidValue(float pid) { return qint64(pid); }

// Numbers are bound as they were computed: a single-precision result reaches
// the database unchanged, whatever the user's number format.
QVariant single(float v) { return double(v); }

// The query must return a PID column. The order of its rows is kept and duplicates are not
// removed.
QList<int> pidsOf(db::Connection &cn, const QString &sql) {
    QList<int> out;
    db::Recordset rs;
    // The query comes from the model.
    SqlChecks::openBoundedQuery(rs, sql, cn);
    for (; !rs.eof(); rs.MoveNext()) out << rs.value(QStringLiteral("PID")).toInt();
    return out;
}

// The cluster under node as the engine lays it out: element keys and dormant
// flags from position 1; true when its elements are alternatives.
struct Cluster {
    Engine::LaidOutCluster laid;
    bool alternatives = false;
};

Cluster layCluster(const ModelContext &m, const TreeNode &node) {
    Cluster c;
    const int children = TreeSupport::childCount(node);
    // Children take precedence: a node with children is a cluster of nodes even when alternatives
    // are active. A leaf without active alternatives gives false here too.
    c.alternatives = children == 0 && m.mcAltsActive.Count() > 0;
    // The participants' clusters are of nodes or alternatives, never of intensities.
    c.laid = Engine::laidOutCluster(m, Nodes::clusterInput(node));
    return c;
}

// Only a leaf in a model without active alternatives has no cluster.
bool hasCluster(ModelContext &m, const TreeNode &node) {
    return TreeSupport::childCount(node) > 0 || m.mcAltsActive.Count() > 0;
}

} // namespace

// ---- copies ----

QList<FieldValue> copiedFields(ModelContext &m, float fromPID) {
    db::Connection &cn = connection(m);
    // Weight is a column that People may lack, so it is searched for among the actual columns,
    // without regard to case. A missing column and a null weight both give an empty list, and the
    // copy then carries no weight.
    for (const db::ColumnInfo &c : cn.Columns(QStringLiteral("People"))) {
        if (c.name.compare(QLatin1String("Weight"), Qt::CaseInsensitive) != 0) continue;
        const QVariant w = cn.Scalar(QStringLiteral("SELECT %1 FROM People WHERE PID = ?").arg(db::quoteIdent(c.name)), {pidValue(fromPID)});
        if (w.isNull()) return {};
        return {FieldValue{c.name, w}};
    }
    return {};
}

// ---- who takes part ----

QString sqlPeoplePart(const ModelContext &m) { return SqlChecks::sqlPeoplePart(m.mPeopleActive); }

QList<int> peopleToCombine(ModelContext &m) {
    db::Connection &cn = connection(m);
    return pidsOf(cn, setSqlPeopleToCombine(m));
}

QList<int> activePeople(ModelContext &m) {
    db::Connection &cn = connection(m);
    const QString sql = SqlChecks::checkedPeopleQuery(SqlChecks::activePeopleQuery(m.mPeopleActive, SqlChecks::NoPeopleQuery::Everyone));
    return pidsOf(cn, sql);
}

void touchCombinedParticipant(ModelContext &m) {
    // Called only for its check that a model is open, before anything is written.
    connection(m);
    GroupWrites::touchCombined(m, QDateTime::currentDateTime().toString(Qt::ISODate));
}

QString personName(ModelContext &m, float pid) {
    db::Connection &cn = connection(m);
    const std::optional<QVariant> name = People::nameOf(cn, pidValue(pid));
    // A missing row and a null name are told apart by their messages; an empty name that is stored
    // is returned as it is.
    if (!name) throw QvError(QvError::Generic, QStringLiteral("There is no participant %1.").arg(qint64(pid)));
    if (name->isNull()) throw QvError(QvError::Generic, QStringLiteral("Participant %1 has no name.").arg(qint64(pid)));
    return name->toString();
}

// ---- local priorities for every participant ----

void calculateClusterForAll(ModelContext &m, const TreeNode &node, const std::function<void(const QString &)> &status) {
    db::Connection &cn = connection(m);
    // The layout is taken once from the model in memory, so the same element order and the same
    // dormant flags apply to every participant.
    const Cluster c = layCluster(m, node);
    const int n = c.laid.size();
    const QString wrt = node.Key();
    const std::vector<QString> &keys = c.laid.keys;
    const std::vector<bool> &dormant = c.laid.dormant;

    struct Person {
        qint64 pid;
        QString name;
    };
    QList<Person> people;
    for (const People::StoredName &p : People::names(cn)) people.append({p.first.toLongLong(), p.second.toString()});
    // Every participant's judgments of the node, read at once and kept by
    // participant and pair (N1 & "|" & N2).
    QHash<qint64, QHash<QString, float>> judged;
    {
        QStringList names;
        cn.forEachRow(QStringLiteral("select PID, N1, N2, J from Judgments where WRT = ?"), {wrt}, names, [&](QVariant *row) {
            // A null judgment becomes 0, the same value that a pair without a row gets when the
            // matrix is filled.
            const float j = row[3].isNull() ? 0.0f : float(row[3].toDouble());
            judged[row[0].toLongLong()].insert(row[1].toString() + QLatin1Char('|') + row[2].toString(), j);
        });
    }
    // When nobody has a judgment row for the node, the function ends before the transaction and
    // the stored priorities stay as they were. Once one person has a row, those without any are
    // set to unassessed.
    if (judged.isEmpty()) return;

    QString path = TreeSupport::fullPath(node);
    // The end of the path is kept because it names the node itself: three dots and the last 47
    // characters make 50.
    if (path.size() > 50) path = QStringLiteral("...") + path.right(47);

    auto setNodeRow = [&](qint64 pid, bool assessed, float lambda, int missing, bool withAssessed) {
        // With withAssessed false no value is passed for the assessed flag, while lambda and the
        // missing count still are.
        GroupWrites::updateNodeOutcome(m, pid, wrt, withAssessed ? std::optional<bool>(assessed) : std::nullopt, single(lambda),
                                       missing);
    };
    // Without judgments that link the cluster a participant's elements have no priorities.
    auto unassessed = [&](qint64 pid) {
        for (int i = 1; i <= n; ++i) GroupWrites::updateNodePriority(m, pid, keys[i], 0);
        setNodeRow(pid, false, 0.0f, 0, true);
    };

    db::inTransaction(cn, [&] {
        for (const Person &p : people) {
            const auto own = judged.constFind(p.pid);
            if (own == judged.constEnd()) {
                unassessed(p.pid);
                continue;
            }
            // Reported only for participants with judgments of this node; the others have already
            // been dealt with above.
            if (status) status(QStringLiteral("Calculating: ") + path + QStringLiteral(" for ") + p.name);
            Functions::SingleVector w(std::size_t(n) + 1, 0.0f);
            float lambda = 0.0f;
            int missing = 0;
            bool assessed = false;
            if (n > 1) {
                // Maps cluster positions to rows of a smaller matrix that leaves out dormant
                // elements. With three elements and the second dormant, index holds 1, 0, 2 for
                // positions 1 to 3, and active ends as 2.
                std::vector<int> index(std::size_t(n) + 1, 0);
                int active = 0;
                for (int i = 1; i <= n; ++i)
                    if (!dormant[i]) index[i] = ++active;
                Functions::SingleMatrix M = Functions::NewMatrix(active);
                for (int i = 1; i <= n; ++i) {
                    if (dormant[i]) continue;
                    for (int k = i + 1; k <= n; ++k) {
                        if (dormant[k]) continue;
                        // Judgments are looked up with the smaller key first, whatever the order
                        // in the cluster. If A over B is stored as 4 and B stands before A here,
                        // the cell for B over A gets 1/4 = 0.25. A 0 is not inverted, which avoids
                        // a division by zero.
                        const bool iFirst = keys[i] < keys[k];
                        const QString &n1 = iFirst ? keys[i] : keys[k];
                        const QString &n2 = iFirst ? keys[k] : keys[i];
                        float j = own->value(n1 + QLatin1Char('|') + n2, 0.0f);
                        if (j != 0.0f && !iFirst) j = 1.0f / j;
                        M[index[i]][index[k]] = j;
                    }
                }
                // The loops fill only the cells above the diagonal, so this must run before the
                // matrix is tested or solved.
                Functions::subFillReciprocals(active, M);
                if (active == 0 || !Functions::fcnJudgmentsSpanAllElements(M, active)) {
                    unassessed(p.pid);
                    continue;
                }
                assessed = true;
                Functions::SingleVector v(std::size_t(active) + 1, 0.0f);
                Functions::subCalcPrioritiesAndLambda(active, M, v, lambda, missing);
                // Spreads the compact result back over the full cluster. In the example with the
                // second of three dormant, v[1] goes to position 1, v[2] to position 3, and
                // position 2 gets 0.
                for (int i = 1; i <= n; ++i) w[i] = dormant[i] ? 0.0f : v[index[i]];
            } else if (n == 1) {
                // A lone element has nothing to be compared with, so it takes the whole priority
                // without a matrix.
                w[1] = 1.0f;
                lambda = 1.0f;
                assessed = true;
            }
            for (int i = 1; i <= n; ++i) {
                // An alternative has a priority under each covering objective, so its write needs
                // wrt; a node is found by its own key.
                if (c.alternatives)
                    GroupWrites::updateAltPriorityAndValue(m, p.pid, keys[i], wrt, single(w[i]));
                else
                    GroupWrites::updateNodePriority(m, p.pid, keys[i], single(w[i]));
            }
            // Passing assessed twice means the flag is written here only as true. It is still
            // false at this point just for an empty cluster, since a failed span test has already
            // moved on to the next person.
            setNodeRow(p.pid, assessed, lambda, missing, assessed);
        }
    });
}

// ---- propagation ----

bool propagateDormant(ModelContext &m, const TreeNode &node, const Engine::LaidOutCluster &cluster, int element) {
    if (!hasCluster(m, node)) return false;
    db::Connection &cn = connection(m);
    const bool objectives = TreeSupport::childCount(node) > 0 || m.mcAltsActive.Count() == 0;
    // Positions start at 1, so dormant needs one entry more than there are elements: a cluster of
    // three takes positions 1 to 3 and needs four entries.
    if (element < 1 || element > cluster.size() || element >= int(cluster.dormant.size()))
        throw QvError(QvError::Generic, QStringLiteral("The cluster has no element %1.").arg(element));
    const QString key = cluster.key(element);
    // Yes/no columns hold -1 for true and 0 for false.
    const int flag = cluster.isDormant(element) ? -1 : 0;
    const QString wrt = node.Key();
    const QList<int> people = activePeople(m);
    db::inTransaction(cn, [&] {
        for (int pid : people) {
            if (objectives) GroupWrites::storeNodeDormant(m, pid, key, flag);
            else GroupWrites::storeAltDormant(m, pid, key, wrt, flag);
        }
    });
    return true;
}

QString cellDatum(const ModelContext &m, const QString &ftype, const QString &cellText) {
    if (ftype.trimmed() != QLatin1String("4")) return cellText;
    // These two are accepted here because the number test below asks for a decimal separator,
    // which they lack.
    if (cellText == QLatin1String("0") || cellText == QLatin1String("1")) return cellText;
    // A rating typed as a number between 0 and 1 is stored as it is.
    bool ok = false;
    // The C locale is tried first and the user's second, so 0.5 is read everywhere and 0,5 where
    // the comma is the decimal separator. The number serves only for the test; the text is
    // returned as typed.
    double v = QLocale::c().toDouble(cellText.trimmed(), &ok);
    if (!ok) v = QLocale().toDouble(cellText.trimmed(), &ok);
    if (ok && v >= 0 && (cellText.contains(QLatin1Char('.')) || cellText.contains(QLocale().decimalPoint()))) return cellText;
    // A whole number such as 3 gets this far and can match an intensity with that name. Names are
    // compared trimmed and without regard to case, IDs without regard to case only, and the first
    // match wins.
    const QString wanted = cellText.trimmed().toUpper();
    for (const llCritIntensity &r : m.mcLLcritIntensities) {
        const Intensity *i = m.mcIntensities.Find(r.IID);
        if ((i && i->IntensityName.trimmed().toUpper() == wanted) || r.IID.toUpper() == cellText.toUpper()) return r.IID;
    }
    return QString();
}

bool propagateCellData(ModelContext &m, const QString &aid, const QString &wrt, const QString &cellText) {
    db::Connection &cn = connection(m);
    const llCritFormula *f = m.mcLLcritFormulas.Find(wrt);
    // An objective without a formula gets type 8, for which cellDatum returns the text unchanged.
    const QString ftype = f ? f->FType.trimmed() : QStringLiteral("8");
    const QList<int> people = peopleToCombine(m);
    // Emptying a cell is not propagated: the others keep their data.
    if (cellText.isEmpty() || people.isEmpty()) return false;
    QString datum = cellDatum(m, ftype, cellText);
    datum.truncate(LoadRead::fieldSize(cn, QStringLiteral("AltsData"), QStringLiteral("Data"), 15));
    // The value is the one held for the participant shown, or 0 when there is none; it is not
    // worked out again for each person.
    const AltValue *shown = m.mcAltsValues.Find(aid + wrt);
    const QVariant value = shown ? QVariant(shown->Value) : QVariant(0.0);
    db::inTransaction(cn, [&] {
        for (int pid : people) {
            // The combined participant's data come from combining, never from one participant's.
            if (pid == 1) continue;
            GroupWrites::storeAltDatum(m, pid, aid, wrt, datum);
            GroupWrites::storeAltValue(m, pid, aid, wrt, value);
        }
    });
    return true;
}

bool propagateJudgment(ModelContext &m, const TreeNode &node, const QString &rowElement, const QString &columnElement,
                       double value) {
    db::Connection &cn = connection(m);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with 0 and negatives. Infinity needs the second test.
    if (!(value > 0.0) || !std::isfinite(value)) return false;
    const QList<int> people = peopleToCombine(m);
    if (!hasCluster(m, node)) return false;
    // Stored pairs have the smaller key first, the order in which calculateClusterForAll looks
    // them up. Row B over column A with value 4 is stored as A, B with 1/4 = 0.25.
    const bool rowFirst = rowElement < columnElement;
    const QString n1 = rowFirst ? rowElement : columnElement;
    const QString n2 = rowFirst ? columnElement : rowElement;
    const double j = rowFirst ? value : (value > 0 ? 1.0 / value : 0.0);
    const QString wrt = node.Key();
    auto write = [&](int pid) { GroupWrites::storeJudgment(m, pid, wrt, n1, n2, j); };
    db::inTransaction(cn, [&] {
        // PID 1 is passed over in the loop and written after it, so the combined participant gets
        // the judgment exactly once, whether or not the list holds it.
        for (int pid : people)
            if (pid != 1) write(pid);
        write(1);
    });
    // Runs after the transaction, so the judgments in memory follow what the database already
    // holds.
    Guards::Quietly("propagateJudgment: the judgments shown", [&] {
        GroupEdits::showPropagatedJudgment(m, wrt, n1, n2, j, Engine::participantText(m.mPID), int(people.size()));
    });
    return true;
}

// ---- passwords ----

void setPassword(ModelContext &m, float pid, const QString &entry) {
    connection(m);
    // A false result means that no row has this PID, and it is turned into an error so that the
    // caller cannot take the password as stored.
    if (!GroupWrites::setPassword(m, pid, entry))
        throw QvError(QvError::Generic, QStringLiteral("There is no participant %1.").arg(qint64(pid)));
}

} // namespace Participants
