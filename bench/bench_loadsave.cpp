// The load and the save of a large model, each against the same reads and
// writes done with SQLite's C library directly (statements prepared once,
// bound and stepped, in one transaction), in the same run and on the same file.
//
// The model: a goal, 20 objectives, 5 covering objectives under each (100),
// 2,000 alternatives, the facilitator, the combined participant and three
// participants, each participant with a datum and a value for every
// alternative under every covering objective (3 x 2,000 x 100 x 2 = 1.2
// million rows), with the node records and judgments the hierarchy needs.
//
// The load is what an open reads: the connection and its check, the model's
// settings, the hierarchy, alternatives and formulas, then a participant's
// rows; all three participants are read in turn, so that every row is read.
// The save is the facilitator's save of each participant in turn with every
// record marked changed and the collections written whole (delete and
// replace), so that every row is written. The reference reads into plain
// structs with a key index, as the model's collections are keyed, and writes
// the same rows from them. Each figure is the fastest of the rounds, by the
// clock on the wall (the *_s counters) and by the thread's processor time
// (*_cpu_s, which other work on a busy machine disturbs less; it leaves out
// the waits for the disk at a commit); the two sides run in turns so that a
// busy machine slows both alike.
//
//   bench_loadsave --benchmark_filter=2000     the full size
//   bench_loadsave --benchmark_filter=/200/    a tenth, for a profiler
#include "BenchMain.h"
#include "hierarchy/TreeViews.h"
#include "RawSqlite.h"
#include "StopAtPrompts.h"
#include "ModelFixture.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kObjectives = 20;
constexpr int kPerObjective = 5;
// 20 objectives of 5 give 100 covering objectives. The expected row counts are all multiples of
// this number, so a change to either factor changes the size of the file and the checks together.
constexpr int kCovering = kObjectives * kPerObjective;
// PIDs of the participants who get data and values. PID 1 is the combined participant and 0 the
// facilitator, so these start at 2, and the next free person id that fill writes must stay above
// the last of them.
const std::vector<int> kParticipants = {2, 3, 4};

// A moment by the clock on the wall and by the thread's processor time, in seconds.
struct Stamp {
    double wall = 0, cpu = 0;
    // The processor clock counts the calling thread alone. Both stamps of a pair must therefore be
    // taken on the same thread, and work handed to another thread would show in wall but not in
    // cpu.
    static Stamp now() {
        timespec w{}, c{};
        clock_gettime(CLOCK_MONOTONIC, &w);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c);
        return {double(w.tv_sec) + double(w.tv_nsec) * 1e-9, double(c.tv_sec) + double(c.tv_nsec) * 1e-9};
    }
    // The difference of two moments is a duration, and the sum below adds up durations. The save
    // benchmark needs the sum because its three timed saves are separated by untimed loads.
    Stamp operator-(const Stamp &o) const { return {wall - o.wall, cpu - o.cpu}; }
    Stamp operator+(const Stamp &o) const { return {wall + o.wall, cpu + o.cpu}; }
};

// ---- the C library, thinly ----------------------------------------------------------

using RawSqlite::exec;
using RawSqlite::fail;
using RawSqlite::Stmt;

sqlite3 *openFile(const std::string &path) {
    sqlite3 *db = nullptr;
    // Opened without the create flag, so a wrong path is an error here and not a new empty
    // database that fails later on a missing table.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail(db, path);
    // Waits up to five seconds for a lock held by another connection, where SQLite would otherwise
    // report busy at once.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

// ---- the model --------------------------------------------------------------------

std::string nid(int n) { return "N" + std::to_string(n); }
std::string aid(int n) { return "A" + std::to_string(n); }
// Covering objective c (0-based) of objective o (0-based).
int coveringNode(int o, int c) { return 2 + kObjectives + o * kPerObjective + c; }

// The model file of a size, made once for the run.
struct ModelOnDisk {
    // The directory and the model file in it are removed when this object is destroyed, so the
    // object must outlive every connection to the file.
    QTemporaryDir dir;
    QString path;
    int alternatives = 0;

    explicit ModelOnDisk(int alts) : alternatives(alts) {
        path = dir.filePath(QStringLiteral("large.ahp"));
        QvTest::ModelFile::create(path);
        sqlite3 *db = openFile(path.toStdString());
        // One transaction around the whole fill. Outside it SQLite would commit each insert on its
        // own, which at full size means more than 1.2 million commits.
        exec(db, "BEGIN");
        fill(db);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }

    void fill(sqlite3 *db) const {
        // The fixed seed gives the same model in each run with the same standard library.
        // Judgments and data draw from this one generator in turn, so adding or moving a draw
        // changes all the values after it.
        std::mt19937 gen(5);
        std::uniform_int_distribution<int> scale(1, 9);
        std::uniform_real_distribution<double> datum(0, 1000);
        // 1 + 20 + 100 = 121 nodes: N1 is the goal, N2 to N21 are the objectives and N22 to N121
        // the covering objectives. The last one is coveringNode(19, 4) = 2 + 20 + 95 + 4 = 121.
        const int nodes = 1 + kObjectives + kCovering;
        {
            Stmt s(db, "UPDATE MProperties SET PValue = ? WHERE PropertyName = ?");
            // The next free ids are kept in two places, as text rows here and as columns of
            // Properties below, and both get the same numbers: 122 for nodes, and 2001 for
            // alternatives at full size. An update touches existing rows only, so a property name
            // that the new file lacks would be passed over without an error.
            auto set = [&](const char *k, int v) { s.bind(1, std::to_string(v)).bind(2, std::string(k)).run(); };
            set("NextNodeID", nodes + 1);
            set("NextAltID", alternatives + 1);
            set("NextPersonID", 5);
            Stmt p(db, "UPDATE Properties SET NextNodeID = ?, NextAltID = ?, NextPersonID = 5");
            p.bind(1, nodes + 1).bind(2, alternatives + 1).run();
        }
        {
            Stmt s(db, "INSERT INTO People (PID, PersonName, Combined, Participating, Password) VALUES (?, ?, ?, -1, '')");
            // Flags are stored as -1 for true and 0 for false throughout this file, and the
            // readers test for non-zero.
            s.bind(1, 1).bind(2, std::string("Combined")).bind(3, -1).run();
            for (int pid : kParticipants) s.bind(1, pid).bind(2, "Participant " + std::to_string(pid)).bind(3, 0).run();
        }
        // The hierarchy in pre-order.
        {
            exec(db, "DELETE FROM NodeDefs");
            Stmt s(db, "INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
                       "VALUES (?, ?, ?, ?, 0, 0, 0)");
            // SOrder follows the walk through the tree and not the node number. The goal gets 1,
            // N2 gets 2, its children N22 to N26 get 3 to 7, and N3 gets 8. A parent thus comes
            // before its children when rows are read by SOrder.
            int order = 0;
            s.bind(1, ++order).bind(2, nid(1)).bind(3, std::string("Goal")).bind(4, std::string()).run();
            for (int o = 0; o < kObjectives; ++o) {
                s.bind(1, ++order).bind(2, nid(2 + o)).bind(3, "Objective " + std::to_string(o + 1)).bind(4, nid(1)).run();
                for (int c = 0; c < kPerObjective; ++c)
                    s.bind(1, ++order)
                        .bind(2, nid(coveringNode(o, c)))
                        .bind(3, "Covering objective " + std::to_string(o * kPerObjective + c + 1))
                        .bind(4, nid(2 + o))
                        .run();
            }
        }
        std::vector<int> people = {0, 1};
        people.insert(people.end(), kParticipants.begin(), kParticipants.end());
        {
            exec(db, "DELETE FROM NodeInfo");
            Stmt s(db, "INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, "
                       "JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (?, ?, '', '', 0, ?, -1, 0, 0, '', '', '', 0, 0)");
            // Each of the five people gets a record for each of the 121 nodes, 605 in all. The
            // priorities of siblings add up to 1: 20 objectives at 0.05 each, and 5 covering
            // objectives at 0.2 each under their objective.
            for (int pid : people)
                for (int n = 1; n <= nodes; ++n)
                    s.bind(1, pid).bind(2, nid(n)).bind(3, n == 1 ? 1.0 : n <= 1 + kObjectives ? 1.0 / kObjectives : 0.2).run();
        }
        // Judgments of every cluster, pairs in key order as text.
        {
            Stmt s(db, "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)");
            // Stores each unordered pair of a cluster once, n(n-1)/2 rows: 190 for the 20
            // objectives and 10 for each group of five, so 390 per person.
            auto cluster = [&](int pid, const std::string &wrt, std::vector<std::string> kids) {
                // As text N10 sorts before N2, so that pair is stored with N10 in the N1 column
                // and N2 in the N2 column. Sorting by number would turn such pairs round.
                std::sort(kids.begin(), kids.end());
                for (size_t i = 0; i < kids.size(); ++i)
                    for (size_t j = i + 1; j < kids.size(); ++j) {
                        // Drawn in a statement of its own so that it comes before the draw that
                        // picks v or its reciprocal. A 4 is stored as 4 or as 0.25, and all
                        // judgments lie between 1/9 and 9.
                        const double v = scale(gen);
                        s.bind(1, pid).bind(2, wrt).bind(3, kids[i]).bind(4, kids[j]).bind(5, gen() % 2 ? v : 1 / v).run();
                    }
            };
            for (int pid : people) {
                if (pid == 1) continue;   // the combined participant's are combined, not stored
                std::vector<std::string> objectives;
                for (int o = 0; o < kObjectives; ++o) objectives.push_back(nid(2 + o));
                cluster(pid, nid(1), objectives);
                for (int o = 0; o < kObjectives; ++o) {
                    std::vector<std::string> kids;
                    for (int c = 0; c < kPerObjective; ++c) kids.push_back(nid(coveringNode(o, c)));
                    cluster(pid, nid(2 + o), kids);
                }
            }
        }
        {
            // SOrder and the number in the id are the same for alternatives, and every one is also
            // entered as active, so both tables hold the same ids.
            Stmt g(db, "INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (?, ?, ?, 0)");
            Stmt a(db, "INSERT INTO AltsActive (AID) VALUES (?)");
            for (int i = 1; i <= alternatives; ++i) {
                g.bind(1, i).bind(2, aid(i)).bind(3, "Alternative " + std::to_string(i)).run();
                a.bind(1, aid(i)).run();
            }
        }
        {
            // LOW and HIGH are the ends of the range the data are drawn from, so the x / 1000
            // stored as the value below is the datum's share of the way from LOW to HIGH.
            Stmt s(db, "INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, CURVATURE) VALUES (?, '1', '0', '1000', '0')");
            for (int o = 0; o < kObjectives; ++o)
                for (int c = 0; c < kPerObjective; ++c) s.bind(1, nid(coveringNode(o, c))).run();
        }
        {
            Stmt d(db, "INSERT INTO AltsData (PID, AID, WRT, Data) VALUES (?, ?, ?, ?)");
            Stmt v(db, "INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)");
            char buf[32];
            for (int pid : kParticipants)
                for (int i = 1; i <= alternatives; ++i)
                    for (int o = 0; o < kObjectives; ++o)
                        for (int c = 0; c < kPerObjective; ++c) {
                            const double x = datum(gen);
                            // The datum is stored as text with two decimals and the value from the
                            // unrounded number. A draw of 437.128 gives the text 437.13 and the
                            // value 0.437128, so the value cannot be recomputed exactly from the
                            // text.
                            std::snprintf(buf, sizeof buf, "%.2f", x);
                            const std::string a = aid(i), w = nid(coveringNode(o, c));
                            d.bind(1, pid).bind(2, a).bind(3, w).bind(4, std::string(buf)).run();
                            v.bind(1, pid).bind(2, a).bind(3, w).bind(4, x / 1000).run();
                        }
        }
    }

    // Data and value rows together: 2 x 3 x 2,000 x 100 = 1,200,000 at full size and 120,000 at a
    // tenth. The save benchmark compares the file with this number after its last round.
    long long rows() const { return 2LL * (long long)kParticipants.size() * alternatives * kCovering; }
};

ModelOnDisk &model(int alternatives) {
    // One slot for each size, kept until the process ends. The load and the save of one size share
    // a file, so whatever a save writes is what later runs read. References into a std::map stay
    // valid when another size is added.
    static std::map<int, std::unique_ptr<ModelOnDisk>> made;
    return BenchMain::madeOnce(made[alternatives], alternatives);
}

// ---- the reference: plain structs and the C library ------------------------------------

struct RProperty { std::string name, value; };
// The rows are built with positional braces, so the order of the fields here must be the order of
// the columns in the matching SELECT. Swapping two strings in one place only would still compile
// and would mix up the columns.
struct RNodeDef { std::string nid, name, parent; int sOrder = 0; bool structural = false, protectedJ = false, enforce = false; int top = 0, left = 0; };
struct RNodeInfo { std::string nid, pid, note, tag, jMode, jType, jQMode; bool dormant = false, assessed = false, inverse = false, whatIf = false; double lp = 0, eigen = 0; int missing = 0; };
struct RJudgment { std::string wrt, n1, n2, pid, note; double j = 0; };
struct RAltPrty { std::string aid, wrt, note; double lp = 0; bool dormant = false; };
struct RAltGlobal { std::string aid, name, mid; bool infeasible = false; };
struct RFormula { std::string wrt, type, low, high, curvature, ge, le; };
struct RAltData { std::string aid, wrt, data, note; };
struct RAltValue { std::string aid, wrt; double value = 0; };

// Records in order with an index by key, as the model keeps them.
template <typename T>
struct Keyed {
    std::vector<T> items;
    // Maps a key to the position of its record in items. Positions stay right because records are
    // only appended, or all cleared together with the index.
    std::unordered_map<std::string, size_t> index;
    void add(T &&t, std::string key) {
        // The first record with a key wins. For a duplicate, emplace inserts nothing and the
        // record is dropped, so items and index always have the same length. The position is taken
        // before the push, when size() is still the index the new record will get.
        if (index.emplace(std::move(key), items.size()).second) items.push_back(std::move(t));
    }
    void clear() { items.clear(); index.clear(); }
};

struct Reference {
    // The first five collections belong to the whole model and are filled by loadModel. The other
    // five belong to one participant and are replaced by each loadParticipant. Both must have run
    // before save, which deletes the stored rows and writes back what is held here.
    Keyed<RProperty> properties;
    Keyed<RNodeDef> nodeDefs;
    Keyed<RAltGlobal> altsGlobal;
    Keyed<std::string> altsActive;
    Keyed<RFormula> formulas;
    Keyed<RNodeInfo> nodeInfo;
    Keyed<RJudgment> judgments;
    Keyed<RAltPrty> prty;
    Keyed<RAltData> data;
    Keyed<RAltValue> values;
    // Counts over all loads of this object and is not reset by them, so after the three
    // participants it holds the whole round's rows.
    long long rowsRead = 0;

    // The check of the file that an open makes before it reads.
    static void check(sqlite3 *db) {
        Stmt s(db, "PRAGMA quick_check(1)");
        if (!s.row() || s.text(0) != "ok") throw std::runtime_error("the model file is damaged");
    }

    // What an open reads before any participant's rows.
    void loadModel(sqlite3 *db) {
        properties.clear();
        for (Stmt s(db, "SELECT PropertyName, PValue FROM MProperties"); s.row(); ++rowsRead)
            properties.add({s.text(0), s.text(1)}, s.text(0));
        // Read by SOrder because save numbers the records again from 1 by their place in items.
        // Without the ordering a save could reorder the tree.
        nodeDefs.clear();
        for (Stmt s(db, "SELECT NID, NodeName, Parent, SOrder, StructuralAdjust, ProtectedJudgments, EnforceMode, topp, Leftt "
                        "FROM NodeDefs ORDER BY SOrder");
             s.row(); ++rowsRead) {
            RNodeDef d{s.text(0), s.text(1), s.text(2), s.integer(3), s.integer(4) != 0, s.integer(5) != 0, s.integer(6) != 0,
                       s.integer(7), s.integer(8)};
            std::string key = d.nid;
            nodeDefs.add(std::move(d), std::move(key));
        }
        // Rows are stepped and counted but kept nowhere. The same goes for the six tables read
        // with SELECT * below, to which fill adds no rows.
        for (Stmt s(db, "SELECT NID FROM TrashNodeDefs"); s.row(); ++rowsRead) {}
        altsGlobal.clear();
        for (Stmt s(db, "SELECT AID, AltName, MID, Infeasible FROM AltsGlobal ORDER BY SOrder"); s.row(); ++rowsRead) {
            RAltGlobal a{s.text(0), s.text(1), s.text(2), s.integer(3) != 0};
            std::string key = a.aid;
            altsGlobal.add(std::move(a), std::move(key));
        }
        for (const char *sql : {"SELECT * FROM DataMapping", "SELECT * FROM UDColsDefs", "SELECT * FROM UDColsData",
                                "SELECT * FROM Intensities", "SELECT * FROM llCritIntensities", "SELECT * FROM ProCons"})
            for (Stmt s(db, sql); s.row(); ++rowsRead) {}
        altsActive.clear();
        for (Stmt s(db, "SELECT AID FROM AltsActive"); s.row(); ++rowsRead) altsActive.add(s.text(0), s.text(0));
        formulas.clear();
        for (Stmt s(db, "SELECT WRT, FTYPE, LOW, HIGH, CURVATURE, GE, LE FROM llCritFormulas"); s.row(); ++rowsRead) {
            RFormula f{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6)};
            std::string key = f.wrt;
            formulas.add(std::move(f), std::move(key));
        }
    }

    // One participant's rows.
    void loadParticipant(sqlite3 *db, int pid) {
        // Each participant replaces the one before, so only one participant's rows are in memory
        // at a time and the keys need no PID.
        nodeInfo.clear();
        {
            Stmt s(db, "SELECT NID, PID, Note, Tag, JMode, JType, JQMode, Dormant, Assessed, InverseData, WhatIfMode, "
                       "Lpriority, Eigenvalue, NumMissing FROM NodeInfo WHERE PID = ?");
            for (s.bind(1, pid); s.row(); ++rowsRead) {
                RNodeInfo n{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6), s.integer(7) != 0,
                            s.integer(8) != 0, s.integer(9) != 0, s.integer(10) != 0, s.number(11), s.number(12), s.integer(13)};
                std::string key = n.nid;
                nodeInfo.add(std::move(n), std::move(key));
            }
        }
        {
            Stmt s(db, "SELECT NID FROM TrashNodeInfo WHERE PID = ?");
            for (s.bind(1, pid); s.row(); ++rowsRead) {}
        }
        judgments.clear();
        {
            Stmt s(db, "SELECT WRT, N1, N2, PID, Note, J FROM Judgments WHERE PID = ?");
            for (s.bind(1, pid); s.row(); ++rowsRead) {
                RJudgment j{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.number(5)};
                // The ids are joined without a separator, as in N1N10N2. That stays unambiguous
                // because each id starts with a letter followed by digits only. Ids of another
                // form could make two different pairs share a key, and the second would be
                // dropped.
                std::string key = j.wrt + j.n1 + j.n2;
                judgments.add(std::move(j), std::move(key));
            }
        }
        prty.clear();
        {
            Stmt s(db, "SELECT AID, WRT, Note, Lpriority, Dormant FROM AltsPrty WHERE PID = ?");
            for (s.bind(1, pid); s.row(); ++rowsRead) {
                RAltPrty a{s.text(0), s.text(1), s.text(2), s.number(3), s.integer(4) != 0};
                std::string key = a.aid + a.wrt;
                prty.add(std::move(a), std::move(key));
            }
        }
        data.clear();
        {
            Stmt s(db, "SELECT AID, WRT, Data, Note FROM AltsData WHERE PID = ?");
            // At full size this and the values below are 2,000 x 100 = 200,000 rows each per
            // participant, so these two loops carry nearly all the work of the load.
            for (s.bind(1, pid); s.row(); ++rowsRead) {
                RAltData a{s.text(0), s.text(1), s.text(2), s.text(3)};
                std::string key = a.aid + a.wrt;
                data.add(std::move(a), std::move(key));
            }
        }
        values.clear();
        {
            Stmt s(db, "SELECT AID, WRT, AltValue FROM AltsValues WHERE PID = ?");
            for (s.bind(1, pid); s.row(); ++rowsRead) {
                RAltValue v{s.text(0), s.text(1), s.number(2)};
                std::string key = v.aid + v.wrt;
                values.add(std::move(v), std::move(key));
            }
        }
    }

    // The facilitator's whole save of one participant: the rows the program's save writes.
    void save(sqlite3 *db, int pid) {
        // All the deletes and inserts below stand or fall together. An exception at any point, the
        // commit included, leads to the rollback and is passed on, so the file is not left with a
        // table emptied and not yet refilled.
        exec(db, "BEGIN");
        try {
            exec(db, "DELETE FROM MProperties");
            {
                Stmt s(db, "INSERT INTO MProperties (PropertyName, PValue) VALUES (?, ?)");
                for (const RProperty &p : properties.items) s.bind(1, p.name).bind(2, p.value).run();
            }
            {
                Stmt s(db, "UPDATE Properties SET NextNodeID = ?, NextAltID = ? WHERE rowid = (SELECT min(rowid) FROM Properties)");
                // Count plus one is the next free id only because fill numbers ids from 1 without
                // gaps: 121 nodes give 122. With a deleted node in between, this could hand out an
                // id in use.
                s.bind(1, int(nodeDefs.items.size()) + 1).bind(2, int(altsGlobal.items.size()) + 1).run();
            }
            {
                Stmt s(db, "UPDATE People SET LastChanged = ? WHERE PID = ?");
                // A constant, so every round writes the same row.
                s.bind(1, std::string("2026-01-01T00:00:00")).bind(2, pid).run();
            }
            exec(db, "DELETE FROM NodeDefs");
            {
                Stmt s(db, "INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, "
                           "EnforceMode, topp, Leftt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
                int order = 0;
                for (const RNodeDef &d : nodeDefs.items)
                    s.bind(1, ++order).bind(2, d.nid).bind(3, d.name).bind(4, d.parent).bind(5, d.structural ? -1 : 0)
                        .bind(6, d.protectedJ ? -1 : 0).bind(7, d.enforce ? -1 : 0).bind(8, d.top).bind(9, d.left).run();
            }
            {
                // Node records are updated in place and not replaced. Parameters 13 and 14 are the
                // key, and a record without a stored row would change nothing and raise no error.
                Stmt u(db, "UPDATE NodeInfo SET Tag = ?, Lpriority = ?, Dormant = ?, Eigenvalue = ?, NumMissing = ?, Assessed = ?, "
                           "InverseData = ?, JType = ?, JMode = ?, JQMode = ?, WhatIfMode = ?, Note = ? WHERE PID = ? AND NID = ?");
                for (const RNodeInfo &n : nodeInfo.items) {
                    u.bind(1, n.tag).bind(2, n.lp).bind(3, n.dormant ? -1 : 0).bind(4, n.eigen).bind(5, n.missing)
                        .bind(6, n.assessed ? -1 : 0).bind(7, n.inverse ? -1 : 0).bind(8, n.jType).bind(9, n.jMode)
                        .bind(10, n.jQMode).bind(11, n.whatIf ? -1 : 0).bind(12, n.note).bind(13, pid).bind(14, n.nid).run();
                }
            }
            {
                // Only this participant's rows go. The other two keep theirs, which is why the
                // file has its full row count again after each save. Note is written as null here,
                // and fill stores none.
                Stmt del(db, "DELETE FROM AltsData WHERE PID = ?");
                del.bind(1, pid).run();
                Stmt s(db, "INSERT INTO AltsData (AID, PID, WRT, Data, Note) VALUES (?, ?, ?, ?, ?)");
                for (const RAltData &a : data.items) s.bind(1, a.aid).bind(2, pid).bind(3, a.wrt).bind(4, a.data).null(5).run();
            }
            {
                Stmt del(db, "DELETE FROM AltsValues WHERE PID = ?");
                del.bind(1, pid).run();
                Stmt s(db, "INSERT INTO AltsValues (AID, PID, WRT, AltValue) VALUES (?, ?, ?, ?)");
                for (const RAltValue &v : values.items) s.bind(1, v.aid).bind(2, pid).bind(3, v.wrt).bind(4, v.value).run();
            }
            // These tables belong to the whole model, yet each participant's save writes them
            // again, so three times in a round. DataMapping and the two UDCols tables are emptied
            // and not refilled, which loses nothing only because fill puts no rows there.
            for (const char *sql : {"DELETE FROM DataMapping", "DELETE FROM UDColsData", "DELETE FROM UDColsDefs",
                                    "DELETE FROM AltsGlobal", "DELETE FROM AltsActive"})
                exec(db, sql);
            {
                Stmt g(db, "INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible, MID) VALUES (?, ?, ?, ?, ?)");
                int order = 0;
                for (const RAltGlobal &a : altsGlobal.items) g.bind(1, ++order).bind(2, a.aid).bind(3, a.name).bind(4, a.infeasible ? -1 : 0).null(5).run();
                Stmt s(db, "INSERT INTO AltsActive (AID) VALUES (?)");
                for (const std::string &a : altsActive.items) s.bind(1, a).run();
            }
            {
                // Delete without insert: fill stores no AltsPrty rows, so prty is empty for this
                // model. A model that has such rows would need an insert here to keep them.
                Stmt del(db, "DELETE FROM AltsPrty WHERE PID = ?");
                del.bind(1, pid).run();
            }
            {
                Stmt del(db, "DELETE FROM Judgments WHERE PID = ?");
                del.bind(1, pid).run();
                Stmt s(db, "INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, ?, ?, ?, ?, ?)");
                for (const RJudgment &j : judgments.items)
                    s.bind(1, pid).bind(2, j.wrt).bind(3, j.n1).bind(4, j.n2).bind(5, j.j).null(6).run();
            }
            exec(db, "DELETE FROM llCritFormulas");
            {
                Stmt s(db, "INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, CURVATURE, GE, LE) VALUES (?, ?, ?, ?, ?, ?, ?)");
                for (const RFormula &f : formulas.items)
                    s.bind(1, f.wrt).bind(2, f.type).bind(3, f.low).bind(4, f.high).bind(5, f.curvature).null(6).null(7).run();
            }
            exec(db, "DELETE FROM Intensities");
            exec(db, "DELETE FROM llCritIntensities");
            // The wait for the disk falls mostly here. It counts in the wall time of the save but
            // hardly in the processor time.
            exec(db, "COMMIT");
        } catch (...) {
            exec(db, "ROLLBACK");
            throw;
        }
    }
};

// ---- the program ------------------------------------------------------------------------

// Any question fails the run: a save that fails says so in a message.
class Refuse : public Prompt::Responder {
public:
    QString asked;
    Prompt::Reply answer(const Prompt::Request &r, QWidget *) override {
        // Keeps the first question only, since later ones may just follow from it. Answering OK
        // lets the program go on without a user, and a non-empty text is what tells the benchmark
        // that the save failed.
        if (asked.isEmpty()) asked = r.text;
        Prompt::Reply reply;
        reply.button = Prompt::vbOK;
        return reply;
    }
};

// A model context with a tree of its own, opened on the file as an open does.
struct Program {
    std::unique_ptr<TreeControl> tree = std::make_unique<TreeControl>();
    std::unique_ptr<ModelContext> context = std::make_unique<ModelContext>();
    // A reference into context, so it must be declared after it. The tree is declared first and is
    // therefore destroyed last, after the context that points to it.
    ModelContext &m = *context;

    ~Program() {
        // The pointer to the tree is cleared while the context still exists. After the reset
        // below, m refers to a destroyed object and must not be used.
        TreeViews::mtv(m) = nullptr;
        context.reset();
    }
    bool open(const QString &file) {
        TreeViews::mtv(m) = tree.get();
        TreeViews::install(m);
        m.mDbSource = 1;
        m.mFacilitator = true;
        // The path is handed over in two parts, the folder with its closing slash and the bare
        // file name. All of these fields are set before the connection is made, and a false result
        // means that nothing should be loaded.
        m.mLocation = QFileInfo(file).absolutePath() + QLatin1Char('/');
        m.mModelName = QFileInfo(file).fileName();
        return m.GlobalAdoConnectionSetup();
    }
    long long rows() const {
        // Counts the participant loaded last, so a total has to be summed after each load. At full
        // size fill stores 121 + 390 + 0 + 200,000 + 200,000 = 400,511 such rows for one
        // participant.
        return m.mcNodeinfo.Count() + m.mcJudgments.Count() + m.mcAltsPrty.Count() + m.mcAltsData.Count() + m.mcAltsValues.Count();
    }
    // Every record of the participant shown counts as changed, and the save
    // writes the collections whole.
    void markAllChanged() {
        // Marks the records that are in the store at this moment, so it has to be called after
        // each loadParticipant and before the save. The flags below it speak for whole collections
        // and for the model.
        for (auto &r : m.store().mcNodeinfo) r.Changed = true;
        for (auto &r : m.store().mcJudgments) r.Changed = true;
        for (auto &r : m.store().mcAltsPrty) r.Changed = true;
        for (auto &r : m.store().mcAltsData) r.Changed = true;
        for (auto &r : m.store().mcAltsValues) r.Changed = true;
        m.mJdgChanged = m.mAltDataChanged = m.mAltValuesChanged = m.mLLcritFormulasChanged = true;
        m.mDeleteAndReplacefromCollections = true;
        m.changes().setUnsavedByHand(true);
    }
};

// The best of the rounds, by the clock on the wall and by the thread's own
// processor time (which a machine busy with other work disturbs less).
struct Best {
    // Starts far above any real time, so the first round always replaces it. The two minima are
    // kept apart and may come from different rounds.
    double wall = 1e30, cpu = 1e30;
    void take(const Stamp &d) {
        wall = std::min(wall, d.wall);
        cpu = std::min(cpu, d.cpu);
    }
};

void report(benchmark::State &state, const char *name, const Best &b) {
    state.counters[std::string(name) + "_s"] = b.wall;
    state.counters[std::string(name) + "_cpu_s"] = b.cpu;
}

void BM_LoadAgainstSqlite(benchmark::State &state) {
    // The argument is the number of alternatives. The file is made here, before the loop, so
    // making it is not part of any round.
    ModelOnDisk &file = model(int(state.range(0)));
    Best program, reference, open, structure, participants, referenceOpen;
    long long programRows = 0, referenceRows = 0;
    for (auto _ : state) {
        {
            // The reference's time starts before the opening, so it includes the check, which is
            // also taken by itself in referenceOpen. It ends after the close, but before r frees
            // its records.
            const Stamp t0 = Stamp::now();
            sqlite3 *db = openFile(file.path.toStdString());
            Reference::check(db);
            referenceOpen.take(Stamp::now() - t0);
            Reference r;
            // One read transaction around all the selects, so SQLite takes its lock once and not
            // for each statement.
            exec(db, "BEGIN");
            r.loadModel(db);
            for (int pid : kParticipants) r.loadParticipant(db, pid);
            exec(db, "COMMIT");
            sqlite3_close(db);
            reference.take(Stamp::now() - t0);
            referenceRows = r.rowsRead;
        }
        {
            // Built before the first stamp and destroyed after the last, so neither making the
            // tree and context nor freeing the loaded model is timed.
            Program p;
            const Stamp t0 = Stamp::now();
            if (!p.open(file.path)) {
                state.SkipWithError("the model did not open");
                return;
            }
            const Stamp t1 = Stamp::now();
            p.m.loadModelProperties();
            p.m.loadModelStructure();
            const Stamp t2 = Stamp::now();
            programRows = 0;
            for (int pid : kParticipants) {
                p.m.loadParticipant(float(pid));
                programRows += p.rows();
            }
            const Stamp t3 = Stamp::now();
            // The whole is t3 - t0, and the three parts below share its stamps, so in any one
            // round they add up to it exactly. The reported minima need not, as each part keeps
            // its own best round.
            program.take(t3 - t0);
            open.take(t1 - t0);
            structure.take(t2 - t1);
            participants.take(t3 - t2);
            // Looks at the participant loaded last: 200,000 data rows at full size. Without this
            // test a load that stopped early would pass for a fast one.
            if (p.m.mcAltsData.Count() != file.alternatives * kCovering) {
                state.SkipWithError("the program read fewer rows than the model has");
                return;
            }
        }
    }
    report(state, "program", program);
    report(state, "sqlite", reference);
    // Above 1 the program is slower than the plain library. It divides the best round of one side
    // by the best of the other, not two times of the same round.
    state.counters["ratio"] = program.wall / reference.wall;
    state.counters["ratio_cpu"] = program.cpu / reference.cpu;
    report(state, "open", open);
    report(state, "sqlite_open", referenceOpen);
    // Both sides without the opening and its check of the file.
    state.counters["ratio_cpu_after_open"] = (program.cpu - open.cpu) / (reference.cpu - referenceOpen.cpu);
    report(state, "structure", structure);
    report(state, "participants", participants);
    state.counters["data_rows"] = double(file.rows());
    // This is not meant to equal sqlite_rows, which also counts the settings, node definitions,
    // alternatives and formulas that belong to the whole model.
    state.counters["program_rows"] = double(programRows);
    state.counters["sqlite_rows"] = double(referenceRows);
}

void BM_SaveAgainstSqlite(benchmark::State &state) {
    ModelOnDisk &file = model(int(state.range(0)));
    gProcess().gRecalculateBeforeSave = false;
    // Shared with the prompt code, so the text of a question can still be read here. It lives
    // across all rounds, and one question in any of them ends the benchmark.
    auto refuse = std::make_shared<Refuse>();
    Prompt::setResponder(refuse);
    Best program, reference;
    for (auto _ : state) {
        {
            sqlite3 *db = openFile(file.path.toStdString());
            Reference r;
            Reference::check(db);
            r.loadModel(db);
            // One round's figure is the sum of the three saves. The opening, the check and the
            // loads between the saves are left out, on this side and on the program's.
            Stamp total{0, 0};
            for (int pid : kParticipants) {
                r.loadParticipant(db, pid);
                const Stamp t0 = Stamp::now();
                r.save(db, pid);
                total = total + (Stamp::now() - t0);
            }
            sqlite3_close(db);
            reference.take(total);
        }
        {
            Program p;
            if (!p.open(file.path)) {
                state.SkipWithError("the model did not open");
                // Leaves the loop and does not return, so that the prompts are put back and the
                // file is checked on this path too.
                break;
            }
            p.m.loadModelProperties();
            p.m.loadModelStructure();
            Stamp total{0, 0};
            for (int pid : kParticipants) {
                p.m.loadParticipant(float(pid));
                // Done before the stamp: marking some 400,000 records is preparation and not part
                // of the save.
                p.markAllChanged();
                const Stamp t0 = Stamp::now();
                p.m.subFileSave();
                total = total + (Stamp::now() - t0);
                // This break leaves only the loop over participants. The same test after it ends
                // the rounds, before take, so that the short total of an unfinished round is never
                // kept as the best.
                if (p.m.mEditsNotInWorkingCopy || !refuse->asked.isEmpty()) break;
            }
            if (p.m.mEditsNotInWorkingCopy || !refuse->asked.isEmpty()) {
                state.SkipWithError(("the save failed: " + refuse->asked).toStdString().c_str());
                break;
            }
            program.take(total);
        }
    }
    // The file holds what it held: the next load reads every row again.
    {
        sqlite3 *db = openFile(file.path.toStdString());
        Stmt s(db, "SELECT (SELECT count(*) FROM AltsData) + (SELECT count(*) FROM AltsValues)");
        // Compares counts and not contents: 600,000 + 600,000 at full size. Rows deleted by a save
        // and not written back would show up here.
        if (!s.row() || s.integer(0) != file.rows()) state.SkipWithError("the save lost rows");
        s.reset();
        sqlite3_close(db);
    }
    BenchPrompts::restore();
    report(state, "program", program);
    report(state, "sqlite", reference);
    state.counters["ratio"] = program.wall / reference.wall;
    state.counters["ratio_cpu"] = program.cpu / reference.cpu;
    state.counters["data_rows"] = double(file.rows());
}

} // namespace

// 2,000 alternatives (1.2 million rows of data and values), and 200 for a profiler.
BENCHMARK(BM_LoadAgainstSqlite)->Arg(2000)->Arg(200)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();
// The fixed number of iterations is the number of rounds behind each best figure. The library's
// own time per iteration covers both sides and the untimed preparation, so the counters are the
// figures to compare.
BENCHMARK(BM_SaveAgainstSqlite)->Arg(2000)->Arg(200)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
