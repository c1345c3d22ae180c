/*
 * Works out, participant by participant, what the alternatives score under the covering
 * objectives, and lists the stored values and data behind those scores. The window's entries at
 * the end gather the active participants, the alternatives and, where needed, the grid's options,
 * and pass them to the functions above. Totals and priorities go through participantRows, which
 * takes the shown participant from the model's collections and the others from the database, then
 * through weights and, for the grid's form, gridResults. Those entries call saveFirst before any
 * participant's rows are read. Listings of values and data go through storedRows instead, which
 * reads the database for every participant.
 */
#include "output/excel/ByParticipant.h"

#include "datagrid/DataGridTotals.h"
#include "datagrid/DataGridView.h"
#include "model/ModelContext.h"
#include "output/excel/WorkbookHost.h"
#include "model/SqlChecks.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/progress/ProgressWindow.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace ExcelByParticipant {

// Gives a number that went through single precision its short decimal form back: 0.1 held as a
// float widens to 0.10000000149011612, is written as "0.1" and read again as the double 0.1. A
// value that is not exactly a float, such as the double 0.1 itself, comes back unchanged, as do
// infinities and NaN.
double withoutSingleNoise(double v) {
    if (!std::isfinite(v)) return v;
    const float f = float(v);
    if (double(f) != v) return v;
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, f);
    if (written.ec != std::errc()) return v;
    double shortest = v;
    const auto read = std::from_chars(buf, written.ptr, shortest);
    return read.ec == std::errc() ? shortest : v;
}

namespace {

const QString kIdeal = QStringLiteral("A0");
const QString kGoal = QStringLiteral("N1");

// Every database read here gets its connection through this function, so a closed model ends in a
// QvError and not in a null pointer.
db::Connection &connection(ModelContext &m) {
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    return *m.mAdoCn;
}

bool isShown(const ModelContext &m, qint32 pid) { return qint64(m.mPID) == pid; }

// A participant's local priorities (by NID) and values (by alternative and
// objective position), read aside or taken from the window's collections.
struct Rows {
    // Keys are upper-cased NIDs, so each lookup has to upper-case its NID as well.
    QHash<QString, double> lpriority;
    std::vector<double> value;   // [k * M + j]
    // Tells a stored zero from a pair without a row; both have 0.0 in value.
    std::vector<char> has;
};

// Positions of the alternatives and objectives a computation looks values up for.
struct Index {
    QHash<QString, int> alt;   // AID -> 0..N-1
    QHash<QString, int> obj;   // WRT -> 0..M-1
    int N = 0, M = 0;
    // Identifiers are upper-cased here and at each lookup. If one comes twice, the later position
    // replaces the earlier one.
    Index(const QStringList &aids, const std::vector<QString> &objectives) {
        N = int(aids.size());
        M = int(objectives.size());
        for (int k = 0; k < N; ++k) alt.insert(aids[k].toUpper(), k);
        for (int j = 0; j < M; ++j) obj.insert(objectives[size_t(j)].toUpper(), j);
    }
};

// Both sources fill the same Rows, so the computations need not know where a participant came
// from. Rows for an alternative or objective outside ix are passed over.
Rows participantRows(ModelContext &m, qint32 pid, const Index &ix) {
    Rows r;
    r.value.assign(size_t(ix.N) * size_t(ix.M), 0.0);
    r.has.assign(r.value.size(), 0);
    auto store = [&](const QString &aid, const QString &wrt, double v) {
        const auto a = ix.alt.constFind(aid.toUpper());
        if (a == ix.alt.cend()) return;
        const auto o = ix.obj.constFind(wrt.toUpper());
        if (o == ix.obj.cend()) return;
        // The table is flat, one stretch of M objectives per alternative: with M = 4, alternative
        // 2 and objective 1 meet at 2 * 4 + 1 = 9.
        const size_t at = size_t(*a) * size_t(ix.M) + size_t(*o);
        if (r.has[at]) return;   // the first row of a key stays
        r.value[at] = withoutSingleNoise(v);
        r.has[at] = 1;
    };
    // The shown participant comes from the collections in memory, so the results hold even when
    // the model could not be saved.
    if (isShown(m, pid)) {
        for (const NodeInfo &n : m.mcNodeinfo) r.lpriority.insert(n.NID.toUpper(), withoutSingleNoise(n.Lpriority));
        for (const AltValue &v : m.mcAltsValues) store(v.AID, v.WRT, v.Value);
        return r;
    }
    db::Connection &cn = connection(m);
    QStringList names;
    int nid = -1, lp = -1;
    cn.forEachRow(QStringLiteral("select NID, Lpriority from NodeInfo where PID = ?"), {qint64(pid)}, names,
                  [&](QVariant *row) {
                      if (nid < 0) { nid = 0; lp = 1; }
                      const QString key = row[nid].toString().toUpper();
                      if (key.isEmpty() || r.lpriority.contains(key)) return;
                      bool ok = false;
                      const double d = row[lp].toDouble(&ok);
                      // For rows from the database the goal counts as 1 whatever is stored, and a
                      // priority that does not read as a number counts as 0.
                      r.lpriority.insert(key, key == kGoal ? 1.0 : ok ? withoutSingleNoise(d) : 0.0);
                  });
    cn.forEachRow(QStringLiteral("select AID, WRT, AltValue from AltsValues where PID = ?"), {qint64(pid)}, names,
                  [&](QVariant *row) {
                      bool ok = false;
                      const double v = row[2].toDouble(&ok);
                      // A value that does not read as a number still marks its pair as present,
                      // with 0.
                      store(row[0].toString(), row[1].toString(), ok ? v : 0.0);
                  });
    return r;
}

// The global priority of an objective from a participant's local priorities:
// the product along its path below the goal; 0 without its own record.
double globalPriority(const ModelContext &m, const Rows &r, const QString &nid) {
    auto l = r.lpriority.constFind(nid.toUpper());
    if (l == r.lpriority.cend()) return 0.0;
    // A local priority of 0.5 under a parent with 0.4 gives 0.2. The walk ends at the goal, at a
    // node that is unknown or has no parent, or at a parent without a record, and the product so
    // far stands. Parent links must not form a circle, or the walk would not end.
    double g = *l;
    QString cur = nid;
    while (cur.compare(kGoal, Qt::CaseInsensitive) != 0) {
        const NodeDefs *d = m.mcNodeDefs.Find(cur);
        if (!d || d->Parent.isEmpty() || d->Parent.compare(kGoal, Qt::CaseInsensitive) == 0) break;
        auto p = r.lpriority.constFind(d->Parent.toUpper());
        if (p == r.lpriority.cend()) break;
        g *= *p;
        cur = d->Parent;
    }
    return g;
}

// The result follows the order of objectives, so w[j] belongs to column j of Rows. When the goal
// itself is a covering objective its weight is 1, with no look at the participant's record.
std::vector<double> weights(const ModelContext &m, const Rows &r, const std::vector<QString> &objectives) {
    std::vector<double> w;
    w.reserve(objectives.size());
    for (const QString &wrt : objectives)
        w.push_back(wrt.compare(kGoal, Qt::CaseInsensitive) == 0 ? 1.0 : globalPriority(m, r, wrt));
    return w;
}

QString altName(const ModelContext &m, const QString &aid) {
    const AltGlobal *a = m.mcAltsGlobal.Find(aid);
    return a ? a->AltName : QString();
}

// A node of the hierarchy (the goal, or a node with a parent); trash-can nodes have none.
const NodeDefs *hierarchyNode(const ModelContext &m, const QString &nid) {
    const NodeDefs *d = m.mcNodeDefs.Find(nid);
    if (!d) return nullptr;
    if (!d->Parent.isEmpty()) return d;
    // The goal has no parent either, so it is told from a trash-can node by being the first item
    // of mcNodeDefs.
    return !m.mcNodeDefs.isEmpty() && m.mcNodeDefs.Item(1).NID.compare(nid, Qt::CaseInsensitive) == 0 ? d : nullptr;
}

void saveFirst(ModelContext &m) {
    // Written once; a model that cannot be written says so once, and the
    // shown participant's rows are taken from memory all the same.
    if (m.mEditsNotInWorkingCopy) m.subSaveIntoWorkingCopy();
}

// The participant a gathering step has reached, on the running command's window.
void tellParticipant(const Participants &pids, const QVParticipant &p) {
    // The position comes from the address, so p must be the element inside pids and not a copy of
    // it. The third of five has done = 2 and is shown as 3 of 5.
    const int done = int(&p - pids.data());
    ProgressWindow::tellCount(done, int(pids.size()),
                              QObject::tr("Gathering the results of %1 (%2 of %3)...").arg(p.Name).arg(done + 1).arg(pids.size()));
}

} // namespace

// Keeps the order in which the query of active participants returns them; the results below follow
// that order.
Participants activeParticipants(ModelContext &m) {
    Participants out;
    db::Recordset rs;
    SqlChecks::openPeopleQuery(rs, m.mPeopleActive, connection(m));
    for (; !rs.eof(); rs.MoveNext())
        out.push_back({qint32(rs.value(QStringLiteral("PID")).toLongLong()), rs.value(QStringLiteral("PersonName")).toString()});
    return out;
}

int uncombinedClusters(ModelContext &m, const Participants &pids) {
    // Without participant 1 among the active ones there is no combined result to warn about.
    if (std::none_of(pids.begin(), pids.end(), [](const QVParticipant &p) { return p.PID == 1; })) return 0;
    db::Connection &cn = connection(m);
    int n = 0;
    // The facilitator's own judgments are no group's input, and judgments of
    // a rating scale's intensities are never combined: a combination cannot
    // bring either into the combined participant, so neither is told.
    SqlChecks::runBounded(cn, [&] {
        // Counts each WRT once, however many active participants judged it. If 2 and 3 judged
        // under two nodes and participant 1 has judgments under one of them, the answer is 1.
        n = cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT WRT FROM Judgments WHERE PID >= 2 AND PID IN (") +
                      SqlChecks::sqlPeoplePart(m.mPeopleActive) +
                      QStringLiteral(") AND N1 NOT IN (SELECT IID FROM Intensities) AND N2 NOT IN (SELECT IID FROM Intensities)) AS judged "
                                     "WHERE NOT EXISTS (SELECT 1 FROM Judgments c WHERE c.PID = 1 AND c.WRT = judged.WRT)"))
                .toInt();
    }, SqlChecks::QueryBound::ValuesOnly);
    return n;
}

// An empty selection means all global alternatives, not none.
QStringList alternativeList(const cAltsActive &selected, const cAltsGlobal &globals) {
    QStringList out;
    if (selected.Count() > 0) {
        for (const QString &aid : selected) out << aid;
    } else {
        for (const AltGlobal &a : globals) out << a.AID;
    }
    return out;
}

std::vector<QString> coveringList(ModelContext &m) {
    // The list is worked out only while the model's collection is empty and is then kept there, so
    // later calls reuse it until something empties it. Its order sets the column number j in
    // everything computed from it.
    if (m.mcLLcritWhileInFlxData.isEmpty())
        for (const QString &nid : DataGrid::coveringObjectives(m))
            if (!nid.isEmpty() && !m.mcLLcritWhileInFlxData.Exists(nid)) m.mcLLcritWhileInFlxData.Add(nid, nid);
    std::vector<QString> out;
    for (const QString &nid : m.mcLLcritWhileInFlxData) out.push_back(nid);
    return out;
}

namespace {

// One participant's results as the data grid's totals column computes them:
// what each reported alternative adds to its total under each covering
// objective (in distributive mode, its value over the objective's column
// sum) and the totals; normalised() applies the grid's normalisation mode to
// any of them, so contributions add up to the normalised total.
struct GridResults {
    int M = 0;
    // Row k is here the position in the list of reported alternatives, not the position in Index.
    std::vector<double> part;    // [k * M + j]
    std::vector<char> counts;    // [k * M + j]: the pair adds to the total
    std::vector<double> totals;  // [k]
    int mode = 0;
    double largest = 0, sum = 0, smallest = 1000;

    // Totals of 2, 3 and 5 become 0.4, 0.6 and 1 in mode 1 (share of the largest), 0.2, 0.3 and
    // 0.5 in mode 2 (share of the sum), and 1, 1.5 and 2.5 in mode 3 (multiples of the smallest).
    // Each mode only divides by one number per participant, which is why the parts of a total can
    // be put through it one by one. When no total is above zero, the guards prevent a division by
    // zero.
    double normalised(double t) const {
        switch (mode) {
        case 1: return t / (largest == 0 ? 1.0 : largest);
        case 2: return largest > 0 ? t / (sum == 0 ? 1.0 : sum) : 0.0;
        case 3: return largest > 0 ? t / smallest : 0.0;
        default: return t;
        }
    }
};

// ix looks values up for every global alternative and every reported one.
GridResults gridResults(const ModelContext &m, const Rows &r, const std::vector<double> &w, const Index &ix,
                        const QStringList &globals, const QStringList &alts, const TotalsOptions &o) {
    const bool ideal = m.mSynIdeal != 0;
    const int M = ix.M;
    GridResults g;
    g.M = M;
    g.mode = o.mode;
    // Column sums run over the global alternatives and not over the reported ones, so reporting
    // fewer alternatives does not by itself change the share of each.
    std::vector<double> colsum(size_t(M), 0.0);
    if (!ideal) {
        for (int j = 0; j < M; ++j)
            for (int i = 0; i < int(globals.size()); ++i) {
                // The selection restricts the sums only in a normalised mode. An empty takesPart
                // lets every alternative take part, and a position beyond its end counts as not
                // selected.
                if (o.mode != 0 && !o.takesPart.empty() && (size_t(i) >= o.takesPart.size() || !o.takesPart[size_t(i)]))
                    continue;
                if (globals[i].compare(kIdeal, Qt::CaseInsensitive) == 0) {
                    // A0 puts the sum at 1 without looking for a row, and the globals after it are
                    // added to that.
                    colsum[size_t(j)] = 1;
                    continue;
                }
                const size_t at = size_t(i) * size_t(M) + size_t(j);   // the globals come first in ix
                if (r.has[at]) colsum[size_t(j)] += r.value[at];
            }
    }
    g.part.assign(size_t(alts.size()) * size_t(M), 0.0);
    g.counts.assign(g.part.size(), 0);
    g.totals.reserve(size_t(alts.size()));
    for (int a = 0; a < int(alts.size()); ++a) {
        const QString &aid = alts[a];
        // value() would give 0, the first alternative's row, for an unknown identifier. The lookup
        // relies on lookedUp having put every reported alternative into ix.
        const int k = ix.alt.value(aid.toUpper());
        const bool a0 = aid.compare(kIdeal, Qt::CaseInsensitive) == 0;
        double t = 0;
        for (int j = 0; j < M; ++j) {
            const size_t at = size_t(k) * size_t(M) + size_t(j);
            // A0 needs no row, since its value is taken as 1 under every objective. With hideIdeal
            // it adds nothing, and its total stays 0.
            if (!r.has[at] && !a0) continue;
            if (a0 && o.hideIdeal) continue;
            const double v = a0 ? 1.0 : r.value[at];
            const double c = colsum[size_t(j)];
            // In distributive mode a value of 0.2 in a column that sums to 0.8, under a weight of
            // 0.5, adds 0.5 * 0.2 / 0.8 = 0.125. A column that sums to 0 is left undivided.
            const double add = ideal || c == 0 ? w[size_t(j)] * v : w[size_t(j)] * v / c;
            // Two positions are in play: at finds the value by the alternative's place in ix, mine
            // files the result by its place in alts.
            const size_t mine = size_t(a) * size_t(M) + size_t(j);
            g.part[mine] = add;
            g.counts[mine] = 1;
            t += add;
        }
        // The divisors for normalised() are drawn from the reported alternatives only, so they are
        // complete only after this loop has ended.
        g.largest = std::max(g.largest, t);
        g.sum += t;
        // Zero totals are left out, otherwise mode 3 would divide by zero.
        if (t > 0 && t < g.smallest) g.smallest = t;
        g.totals.push_back(t);
    }
    return g;
}

// Every global alternative and then the reported ones not among them: the
// alternatives a participant's values are looked up for.
QStringList lookedUp(const ModelContext &m, const QStringList &alts, QStringList &globals) {
    // The globals have to come first and in this order: gridResults uses a position in globals
    // directly as a row of ix.
    globals.clear();
    for (const AltGlobal &a : m.mcAltsGlobal) globals << a.AID;
    QStringList looked = globals;
    for (const QString &aid : alts)
        if (!looked.contains(aid, Qt::CaseInsensitive)) looked << aid;
    return looked;
}

} // namespace

void totalsByParticipant(ModelContext &m, const Participants &pids, const QStringList &alts, const TotalsOptions &o,
                         cParticipantsTotals &out) {
    // Objectives, index and names are the same for all participants and are prepared once; only
    // the rows, weights and results are made anew for each. Results are added to out, which is not
    // emptied here.
    const std::vector<QString> objectives = coveringList(m);
    QStringList globals;
    const Index ix(lookedUp(m, alts, globals), objectives);
    QStringList names;
    for (const QString &aid : alts) names << altName(m, aid);

    for (const QVParticipant &p : pids) {
        tellParticipant(pids, p);
        const Rows r = participantRows(m, p.PID, ix);
        const GridResults g = gridResults(m, r, weights(m, r, objectives), ix, globals, alts, o);
        for (int k = 0; k < int(alts.size()); ++k) out.Add(p.PID, p.Name, alts[k], names[k], g.normalised(g.totals[size_t(k)]));
    }
}

cDgPidAltPriorities prioritiesByParticipant(ModelContext &m, const Participants &pids, const QStringList &alts,
                                            const TotalsOptions &o, PriorityForm form) {
    cDgPidAltPriorities out;
    const std::vector<QString> objectives = coveringList(m);
    QStringList globals;
    // Only the grid's form needs the other global alternatives, for its column sums. The other
    // form looks at the reported ones alone, so a smaller index will do.
    const Index ix = form == PriorityForm::AsTheGridTotals ? Index(lookedUp(m, alts, globals), objectives) : Index(alts, objectives);
    const int M = ix.M;
    for (const QVParticipant &p : pids) {
        tellParticipant(pids, p);
        const Rows r = participantRows(m, p.PID, ix);
        const std::vector<double> w = weights(m, r, objectives);
        GridResults g;
        if (form == PriorityForm::AsTheGridTotals) g = gridResults(m, r, w, ix, globals, alts, o);
        const QString pidText = QString::number(p.PID);
        for (int a = 0; a < int(alts.size()); ++a) {
            const QString &aid = alts[a];
            const AltGlobal *alt = m.mcAltsGlobal.Find(aid);
            // An alternative that is no longer among the global ones has no name to report and is
            // left out.
            if (!alt) continue;
            const int k = ix.alt.value(aid.toUpper());
            const bool a0 = aid.compare(kIdeal, Qt::CaseInsensitive) == 0;
            for (int j = 0; j < M; ++j) {
                const size_t at = size_t(k) * size_t(M) + size_t(j);
                // These two tests match those in gridResults, so a pair that added nothing to the
                // total is not listed either.
                if (!r.has[at] && !a0) continue;
                if (a0 && o.hideIdeal) continue;
                const QString &wrt = objectives[size_t(j)];
                const NodeDefs *node = m.mcNodeDefs.Find(wrt);
                if (!node) continue;
                const QString key = pidText + aid + wrt;
                // The key joins participant, alternative and objective, and the first entry under
                // a key stays.
                if (out.Exists(key)) continue;
                // The grid's form takes the contribution already computed and normalises it. The
                // other form is plain value times weight, so 0.6 under a weight of 0.25 gives
                // 0.15, with no column sum and no normalisation.
                const double priority = form == PriorityForm::AsTheGridTotals
                                            ? g.normalised(g.part[size_t(a) * size_t(M) + size_t(j)])
                                            : (a0 ? 1.0 : r.value[at]) * w[size_t(j)];
                out.Add(p.PID, p.Name, aid, alt->AltName, wrt, node->NodeName, priority, key);
            }
        }
    }
    return out;
}

namespace {

// The stored rows of one table for one participant, in AID then WRT order,
// handed to row(PID, AID, WRT, value) when they belong to the hierarchy and a
// global alternative.
template <class F>
void storedRows(ModelContext &m, const QString &table, const QString &column, qint32 pid, F row) {
    QStringList names;
    // A participant's rows of a large model are read for most of a second:
    // the running command's window comes up and paints meanwhile.
    ProgressWindow::EveryFewRows tick;
    // Table and column are put into the statement as text, because SQL cannot bind names; callers
    // must pass fixed names only. The participant's number is bound.
    connection(m).forEachRow(QStringLiteral("select PID, AID, WRT, %1 from %2 where PID = ? ORDER BY AID, PID, WRT").arg(column, table),
                             {qint64(pid)}, names, [&](QVariant *r) {
                                 tick();
                                 const QString wrt = r[2].toString();
                                 // Rows under N0 are skipped before any lookup in the hierarchy.
                                 if (wrt.compare(QLatin1String("N0"), Qt::CaseInsensitive) == 0) return;
                                 const QString aid = r[1].toString();
                                 const NodeDefs *node = hierarchyNode(m, wrt);
                                 const AltGlobal *alt = m.mcAltsGlobal.Find(aid);
                                 if (!node || !alt) return;
                                 // The callback receives the model's own records, so names and
                                 // identifiers come in the spelling of the definitions and not in
                                 // that of the stored row.
                                 row(qint32(r[0].toLongLong()), *alt, *node, r[3]);
                             });
}

} // namespace

cParticipantsValues valuesByParticipant(ModelContext &m, const Participants &pids, const QStringList &alts) {
    cParticipantsValues out;
    for (const QVParticipant &p : pids) {
        tellParticipant(pids, p);
        storedRows(m, QStringLiteral("AltsValues"), QStringLiteral("AltValue"), p.PID,
                   [&](qint32 pid, const AltGlobal &alt, const NodeDefs &node, const QVariant &v) {
                       if (!alts.contains(alt.AID)) return;   // exact text, as the list holds it
                       const QString key = QString::number(pid) + alt.AID + node.NID;
                       // The first row of a key stays, as in participantRows, and a stored value
                       // that is not a number is listed as 0.
                       if (!out.Exists(key)) out.Add(pid, p.Name, alt.AID, alt.AltName, node.NID, node.NodeName, withoutSingleNoise(v.toDouble()), key);
                   });
    }
    return out;
}

cParticipantsData dataByParticipant(ModelContext &m, const Participants &pids, bool intensityNames) {
    cParticipantsData out;
    for (const QVParticipant &p : pids) {
        tellParticipant(pids, p);
        storedRows(m, QStringLiteral("AltsData"), QStringLiteral("Data"), p.PID,
                   [&](qint32 pid, const AltGlobal &alt, const NodeDefs &node, const QVariant &v) {
                       QString datum = v.toString();
                       if (intensityNames && datum.startsWith(QLatin1Char('I')))
                           if (const Intensity *in = m.mcIntensities.Find(datum)) datum = in->IntensityName;
                       const QString key = QString::number(pid) + alt.AID + node.NID;
                       if (!out.Exists(key)) out.Add(pid, p.Name, alt.AID, alt.AltName, node.NID, node.NodeName, datum, key);
                   });
    }
    return out;
}

// For a participant who is not in pids the rows are still read, and the name is left empty.
// Intensities stay as their stored identifiers.
cParticipantsData dataForParticipant(ModelContext &m, const Participants &pids, qint32 pid) {
    QString name;
    for (const QVParticipant &p : pids)
        if (p.PID == pid) { name = p.Name; break; }
    cParticipantsData out;
    storedRows(m, QStringLiteral("AltsData"), QStringLiteral("Data"), pid,
               [&](qint32, const AltGlobal &alt, const NodeDefs &node, const QVariant &v) {
                   const QString key = QString::number(pid) + alt.AID + node.NID;
                   if (!out.Exists(key)) out.Add(pid, name, alt.AID, alt.AltName, node.NID, node.NodeName, v.toString(), key);
               });
    return out;
}

// ---- the main window's entries ----------------------------------------------------

namespace {
// The data grid's normalisation mode: the pressed one of its three tools, else 0.
int normalizeMode(WorkbookHost &w) {
    // The tool's number is the mode that normalised() switches on, so the second tool pressed
    // gives mode 2, shares of the sum. If several are pressed, the lowest number wins.
    for (int i = 1; i <= 3; ++i)
        if (w.toolState(QStringLiteral("ID_DataTotalColumnNormalizeWhat_%1").arg(i)) == 1) return i;
    return 0;
}

// The data grid's normalisation mode and, for a normalised distributive
// mode, the global alternatives its selection lets take part.
TotalsOptions gridOptions(ModelContext &model, WorkbookHost &w) {
    // Besides reading the options this changes the grid view's state, so it is meant for entries
    // that act as the grid's totals do.
    TotalsOptions o;
    o.mode = normalizeMode(w);
    o.hideIdeal = model.mHideIdealAlternative;
    DataGridView *view = w.dataGridView();
    if (view) view->mClearEditOnNextKey = true;   // as the grid's own totals do
    if (o.mode != 0) {
        const bool all = view && view->mNoGlobalAltsSelected;
        // Filled in the order of mcAltsGlobal, so element i - 1 matches the same position in the
        // globals of gridResults. AltIsSelected counts one higher than the collection: global
        // alternative 1 is asked for as 2.
        for (int i = 1; i <= model.mcAltsGlobal.Count(); ++i) o.takesPart.push_back(all || w.AltIsSelected(qint16(i + 1)));
    }
    return o;
}
} // namespace

void QvcModelDgAltTotalsByInstance(ModelContext &model, WorkbookHost &w, cParticipantsTotals &cModelParticipantsTotals) {
    const Participants pids = activeParticipants(model);
    // Has to come before alternativeList, which reads mcAltsSelected.
    w.SetSelectedAlternativesCollection();
    const QStringList alts = alternativeList(model.mcAltsSelected, model.mcAltsGlobal);
    const TotalsOptions o = gridOptions(model, w);
    // Comes after the selection and options are gathered and before the rows are read, so that
    // participants read from the database include edits not yet written.
    saveFirst(model);
    totalsByParticipant(model, pids, alts, o, cModelParticipantsTotals);
}

void QvcModelDgAltPrioritiesByInstance(ModelContext &model, WorkbookHost &w, cDgPidAltPriorities &out) {
    const Participants pids = activeParticipants(model);
    w.SetSelectedAlternativesCollection();
    const QStringList alts = alternativeList(model.mcAltsSelected, model.mcAltsGlobal);
    saveFirst(model);
    // The mode stays 0 and the grid's tools are not asked, since this form is not normalised. Only
    // the hiding of the ideal alternative is taken over from the model.
    TotalsOptions o;
    o.hideIdeal = model.mHideIdealAlternative;
    // The assignment replaces whatever out held, unlike the totals entry above, which adds to its
    // collection.
    out = prioritiesByParticipant(model, pids, alts, o, PriorityForm::AsIdealModeComputes);
}

cDgPidAltPriorities modelPrioritiesByInstance(ModelContext &model) {
    // There is no window here to renew the selection, so mcAltsSelected is used as it stands.
    const QStringList alts = alternativeList(model.mcAltsSelected, model.mcAltsGlobal);
    const Participants pids = activeParticipants(model);
    saveFirst(model);
    TotalsOptions o;
    o.hideIdeal = model.mHideIdealAlternative;
    return prioritiesByParticipant(model, pids, alts, o, PriorityForm::AsIdealModeComputes);
}

cDgPidAltPriorities gridPrioritiesByInstance(ModelContext &model, WorkbookHost &w) {
    const Participants pids = activeParticipants(model);
    w.SetSelectedAlternativesCollection();
    const QStringList alts = alternativeList(model.mcAltsSelected, model.mcAltsGlobal);
    const TotalsOptions o = gridOptions(model, w);
    saveFirst(model);
    // Takes the same options as the totals entry, so for the same selection the priorities of an
    // alternative add up to its normalised total, as long as all covering objectives have a node
    // definition.
    return prioritiesByParticipant(model, pids, alts, o, PriorityForm::AsTheGridTotals);
}

cParticipantsValues modelValuesByInstance(ModelContext &model, WorkbookHost &w) {
    const Participants pids = activeParticipants(model);
    w.SetSelectedAlternativesCollection();
    // Values are listed as stored, with no weights, mode or hiding of the ideal alternative: A0
    // appears when it is in the list and has a row of its own.
    return valuesByParticipant(model, pids, alternativeList(model.mcAltsSelected, model.mcAltsGlobal));
}

} // namespace ExcelByParticipant
