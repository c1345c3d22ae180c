// What the user waits for on a real, saved model: a model file opened into a
// main window as the program opens it (so the facilitator's open takes the
// revert copy of the model as opened, and every structural command saves and
// takes its own), each beside the same work done without the file:
//
//   BM_OpenSaved/<model>           the open of the file into the window
//   BM_ReadTablesRaw/<model>       the same tables read with SQLite's C
//                                  library into plain arrays
//   BM_RecalculateCommandSaved/<m> the recalculate command on the opened model
//   BM_EngineRecalculation/<m>     the engine's recalculation of that model
//   BM_PasteOpened                 a paste of 2,000 x 100 data on the opened model
//   BM_SplitPasteCells             the same clipboard text split into its cells
//   BM_SaveAfterPaste              the save (Ctrl+S) after that paste
//   BM_WriteChangedRowsRaw         the data and values it changed written with
//                                  SQLite's C library, one transaction
//   BM_EraseDataAfterPaste         Erase > data of every objective after that
//                                  paste, saved into the working copy only: a
//                                  command that commits step by step into a
//                                  copy holding writes the file lacks
//   BM_HierarchyViewSaved/<m>      View > Hierarchy View on the opened model,
//                                  until its window is shown and painted
//   BM_AllotrixAdvancedSaved/<m>   Tools > Allotrix > Advanced on the opened
//                                  model, until its window has painted once
//   BM_FirstDataGridSaved/<m>      the first Go > Data Grid after the open,
//                                  the window shown, until the grid is
//                                  painted; window_ms: until its progress
//                                  window came up
//
// Models (the argument): 0 is 500 clusters of 7 judged pairwise, 1 is 2,000
// alternatives x 100 covering objectives of data, 2 is 10,000 x 30. Each
// file is made once per process, with SQLite's C library.
#include "BenchMain.h"
#include "ModelFixture.h"
#include "PasteCells.h"
#include "RawSqlite.h"
#include "StopAtPrompts.h"
#include "BenchCalls.h"
#include "allocation/AllocationOpening.h"
#include "mainwindow/hosts/AllocationHostOver.h"
#include "engine/EngineSupport.h"
#include "hierarchy/chart/frmOrgView.h"
#include "engine/JudgmentIndex.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "platform/HeapSettings.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace {

constexpr int kClusterSize = 7;
constexpr int kClusters = 500;

struct Shape {
    int alternatives, objectives;   // alternatives x covering objectives (both 0: the cluster model)
};
const Shape kShapes[] = {{0, 0}, {2000, 100}, {10000, 30}};

// ---- SQLite's C library, thinly --------------------------------------------------

using RawSqlite::exec;
using RawSqlite::fail;

// Texts are bound as copies: the callers bind temporaries.
struct Stmt : RawSqlite::Stmt {
    Stmt(sqlite3 *db, const char *sql) : RawSqlite::Stmt(db, sql, RawSqlite::Text::Copied) {}
};

sqlite3 *openFile(const QString &path) {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toStdString().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail(db, "open");
    sqlite3_busy_timeout(db, 5000);
    return db;
}

std::string nid(int n) { return "N" + std::to_string(n); }
std::string aid(int n) { return "A" + std::to_string(n); }

// ---- the model files --------------------------------------------------------------

struct ModelOnDisk {
    QTemporaryDir dir;
    QString path;
    Shape shape;

    explicit ModelOnDisk(int which) : shape(kShapes[which]) {
        path = dir.filePath(QStringLiteral("saved.ahp"));
        QvTest::ModelFile::create(path);
        sqlite3 *db = openFile(path);
        exec(db, "BEGIN");
        if (shape.alternatives == 0) fillClusters(db);
        else fillData(db);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }

    // The hierarchy, parent of each node in pre-order; node 1 is the goal.
    void writeNodes(sqlite3 *db, const std::vector<int> &parentOf) {
        exec(db, "DELETE FROM NodeDefs");
        exec(db, "DELETE FROM NodeInfo");
        Stmt d(db, "INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
                   "VALUES (?, ?, ?, ?, 0, 0, 0)");
        Stmt i(db, "INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, "
                   "JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (0, ?, '', '', 0, 0, -1, 0, 0, '', '', '', 0, 0)");
        const int nodes = int(parentOf.size()) - 1;
        for (int n = 1; n <= nodes; ++n) {
            d.bind(1, n).bind(2, nid(n)).bind(3, n == 1 ? std::string("Goal") : "Node " + std::to_string(n))
                .bind(4, parentOf[n] ? nid(parentOf[n]) : std::string())
                .run();
            i.bind(1, nid(n)).run();
        }
        Stmt s(db, "UPDATE MProperties SET PValue = ? WHERE PropertyName = ?");
        s.bind(1, std::to_string(nodes + 1)).bind(2, std::string("NextNodeID")).run();
        s.bind(1, std::to_string(shape.alternatives + 1)).bind(2, std::string("NextAltID")).run();
        Stmt p(db, "UPDATE Properties SET NextNodeID = ?, NextAltID = ?");
        p.bind(1, nodes + 1).bind(2, shape.alternatives + 1).run();
    }

    // The judgments of one cluster, pairs in key order as text.
    static void judge(Stmt &s, std::mt19937 &gen, const std::string &wrt, std::vector<std::string> kids) {
        std::uniform_int_distribution<int> scale(1, 9);
        std::sort(kids.begin(), kids.end());
        for (size_t a = 0; a < kids.size(); ++a)
            for (size_t b = a + 1; b < kids.size(); ++b) {
                const double v = scale(gen);
                s.bind(1, wrt).bind(2, kids[a]).bind(3, kids[b]).bind(4, gen() % 2 ? v : 1 / v).run();
            }
    }

    // kClusters clusters of kClusterSize, breadth first from the goal (node
    // numbers are not in pre-order, so the order is taken from a walk).
    void fillClusters(sqlite3 *db) {
        std::vector<std::vector<int>> kids(1);
        kids.push_back({});
        int next = 2;
        std::vector<int> queue{1};
        for (int c = 0; c < kClusters; ++c) {
            const int p = queue.front();
            queue.erase(queue.begin());
            for (int k = 0; k < kClusterSize; ++k) {
                kids.push_back({});
                kids[p].push_back(next);
                queue.push_back(next++);
            }
        }
        // Renumber in pre-order so that SOrder and the numbers agree.
        std::vector<int> order, parent(size_t(next), 0);
        std::vector<int> stack{1};
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            order.push_back(n);
            for (auto it = kids[n].rbegin(); it != kids[n].rend(); ++it) {
                parent[size_t(*it)] = n;
                stack.push_back(*it);
            }
        }
        std::vector<int> number(size_t(next), 0);
        for (size_t i = 0; i < order.size(); ++i) number[size_t(order[i])] = int(i) + 1;
        std::vector<int> parentOf(order.size() + 1, 0);
        for (int n : order) parentOf[size_t(number[size_t(n)])] = parent[size_t(n)] ? number[size_t(parent[size_t(n)])] : 0;
        writeNodes(db, parentOf);
        std::mt19937 gen(7);
        Stmt s(db, "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, ?, ?, ?, ?)");
        for (int n : order) {
            if (kids[n].empty()) continue;
            std::vector<std::string> names;
            for (int k : kids[n]) names.push_back(nid(number[size_t(k)]));
            judge(s, gen, nid(number[size_t(n)]), names);
        }
    }

    // A goal over the covering objectives, judged pairwise, every
    // alternative's datum and value under each.
    void fillData(sqlite3 *db) {
        const int K = shape.objectives;
        std::vector<int> parentOf(size_t(K) + 2, 1);
        parentOf[0] = parentOf[1] = 0;
        writeNodes(db, parentOf);
        std::mt19937 gen(5);
        {
            Stmt s(db, "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, ?, ?, ?, ?)");
            std::vector<std::string> names;
            for (int j = 2; j <= K + 1; ++j) names.push_back(nid(j));
            judge(s, gen, nid(1), names);
        }
        {
            Stmt f(db, "INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, CURVATURE) VALUES (?, '3', '0', '1', '0')");
            for (int j = 2; j <= K + 1; ++j) f.bind(1, nid(j)).run();
        }
        {
            Stmt g(db, "INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (?, ?, ?, 0)");
            Stmt a(db, "INSERT INTO AltsActive (AID) VALUES (?)");
            for (int i = 1; i <= shape.alternatives; ++i) {
                g.bind(1, i).bind(2, aid(i)).bind(3, "Alternative " + std::to_string(i)).run();
                a.bind(1, aid(i)).run();
            }
        }
        Stmt d(db, "INSERT INTO AltsData (PID, AID, WRT, Data) VALUES (0, ?, ?, ?)");
        Stmt v(db, "INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (0, ?, ?, ?)");
        char buf[32];
        for (int i = 1; i <= shape.alternatives; ++i)
            for (int j = 2; j <= K + 1; ++j) {
                const double x = double((i * 13 + j * 7) % 1000) / 1000.0;
                std::snprintf(buf, sizeof buf, "%g", x);
                d.bind(1, aid(i)).bind(2, nid(j)).bind(3, std::string(buf)).run();
                v.bind(1, aid(i)).bind(2, nid(j)).bind(3, x).run();
            }
    }
};

// A fresh copy of the model file of a shape for each benchmark process: the
// model as it was made, never as an earlier benchmark left it.
ModelOnDisk &model(int which) {
    static std::map<int, std::unique_ptr<ModelOnDisk>> made;
    return BenchMain::madeOnce(made[which], which);
}

// ---- the window ------------------------------------------------------------------------

// The window is destroyed by main while the application still exists.
BenchCalls::Window gWindow;

// A new window, not yet showing a model (its making is the program's start,
// not the open).
frmMain &newWindow() {
    gWindow = BenchCalls::newWindow();
    return *gWindow;
}

// The file opened into the window as the program opens it.
void load(frmMain &w, const QString &path) {
    const QFileInfo fi(path);
    ModelContext &m = *modelOf(&w);
    m.mDbSource = 1;
    m.mLocation = fi.absolutePath() + QLatin1Char('/');
    m.mModelName = fi.fileName();
    WindowParts::subFileLoad(w);
}

frmMain &openWindow(const QString &path) {
    frmMain &w = newWindow();
    load(w, path);
    return w;
}

void closeWindow() {
    if (!gWindow) return;
    ModelContext &m = *modelOf(gWindow.get());
    m.changes().setUnsavedByHand(false);
    m.mAdoCn.reset();
    m.DeleteBackupFolder();
    gWindow.reset();
}

// Only the model as opened is kept among the revert points, so that the
// copies of many rounds neither fill the disk nor reach the limit of points.
void dropLaterRevertPoints(ModelContext &w) {
    while (w.mcBackups.Count() > 1) {
        w.fcnDeleteFileFromBackupFolder(w.mAppFilename, w.mcBackups.Item(w.mcBackups.Count()).IDnum);
        w.store().mcBackups.Remove(w.store().mcBackups.Count());
    }
}

bool opened(benchmark::State &state, frmMain &window, const Shape &shape) {
    const ModelContext &w = *modelOf(&window);
    const bool ok = w.mAdoCn && w.mAdoCn->isOpen() && w.mcAltsGlobal.Count() == shape.alternatives &&
                    w.mcAltsData.Count() == shape.alternatives * shape.objectives && w.mcBackups.Count() == 1;
    if (!ok) state.SkipWithError("the model did not open as the facilitator's, with its revert copy");
    return ok;
}

void BM_OpenSaved(benchmark::State &state) {
    ModelOnDisk &file = model(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        frmMain &w = newWindow();
        state.ResumeTiming();
        load(w, file.path);
        state.PauseTiming();
        const bool ok = opened(state, w, file.shape);
        closeWindow();
        state.ResumeTiming();
        if (!ok) break;
    }
}

// The tables an open reads (the facilitator's rows), into plain arrays.
void BM_ReadTablesRaw(benchmark::State &state) {
    ModelOnDisk &file = model(int(state.range(0)));
    struct Def { std::string nid, name, parent; int order; };
    struct Info { std::string nid; double lp; };
    struct Jdg { std::string wrt, n1, n2; double j; };
    struct Alt { std::string aid, name; };
    struct Datum { std::string aid, wrt, data; };
    struct Value { std::string aid, wrt; double v; };
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3 *db = openFile(file.path);
        exec(db, "BEGIN");
        std::vector<Def> defs;
        std::vector<Info> infos;
        std::vector<Jdg> jdgs;
        std::vector<Alt> alts;
        std::vector<std::string> active, formulas;
        std::vector<Datum> data;
        std::vector<Value> values;
        for (Stmt s(db, "SELECT NID, NodeName, Parent, SOrder FROM NodeDefs ORDER BY SOrder"); s.row();)
            defs.push_back({s.text(0), s.text(1), s.text(2), s.integer(3)});
        for (Stmt s(db, "SELECT NID, Lpriority FROM NodeInfo WHERE PID = 0"); s.row();) infos.push_back({s.text(0), s.number(1)});
        for (Stmt s(db, "SELECT WRT, N1, N2, J FROM Judgments WHERE PID = 0"); s.row();)
            jdgs.push_back({s.text(0), s.text(1), s.text(2), s.number(3)});
        for (Stmt s(db, "SELECT AID, AltName FROM AltsGlobal ORDER BY SOrder"); s.row();) alts.push_back({s.text(0), s.text(1)});
        for (Stmt s(db, "SELECT AID FROM AltsActive"); s.row();) active.push_back(s.text(0));
        for (Stmt s(db, "SELECT WRT FROM llCritFormulas"); s.row();) formulas.push_back(s.text(0));
        for (Stmt s(db, "SELECT AID, WRT, Data FROM AltsData WHERE PID = 0"); s.row();)
            data.push_back({s.text(0), s.text(1), s.text(2)});
        for (Stmt s(db, "SELECT AID, WRT, AltValue FROM AltsValues WHERE PID = 0"); s.row();)
            values.push_back({s.text(0), s.text(1), s.number(2)});
        exec(db, "COMMIT");
        sqlite3_close(db);
        rows = defs.size() + infos.size() + jdgs.size() + alts.size() + active.size() + formulas.size() + data.size() + values.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_RecalculateCommandSaved(benchmark::State &state) {
    ModelOnDisk &file = model(int(state.range(0)));
    frmMain &w = openWindow(file.path);
    if (!opened(state, w, file.shape)) return closeWindow();
    // The command's question, and after the first round (its priorities not
    // yet saved) the question before the revert copy of a large model.
    BenchPrompts::answer({{QStringLiteral("This will recalculate the entire model. Proceed?"), Prompt::vbYes},
                          {QStringLiteral("This is a large model and making a backup may take some time."), Prompt::vbYes}});
    ModelContext &m = *modelOf(&w);
    for (auto _ : state) {
        BenchCalls::mnuAssessRecalculateEntireModel_Click(w);
        state.PauseTiming();
        if (m.mcBackups.Count() != 2) {
            state.SkipWithError("the command took no revert copy");
            break;
        }
        dropLaterRevertPoints(m);
        state.ResumeTiming();
    }
    BenchPrompts::restore();
    closeWindow();
}

void BM_EngineRecalculation(benchmark::State &state) {
    ModelOnDisk &file = model(int(state.range(0)));
    frmMain &w = openWindow(file.path);
    if (!opened(state, w, file.shape)) return closeWindow();
    ModelContext &m = *modelOf(&w);
    const QString goal = LoadTree::FirstNode(*TreeViews::mtv(m)).Key();
    for (auto _ : state) {
        const Engine::PlexRun run(m, goal, Engine::ShownComparison());
        Engine::recalculatePlex(m, run);
    }
    closeWindow();
}

// The clipboard text of the 2,000 x 100 model as the data grid's copy writes
// it, every datum changed from the file's.
const QString &clipboardText(const Shape &shape) {
    static QString text;
    if (!text.isEmpty()) return text;
    text += QStringLiteral("\t\t\t\t");
    for (int j = 1; j <= shape.objectives; ++j) text += QStringLiteral("\tDIRECT");
    text += QStringLiteral("\rAID\tMap Key\tAlternative\tTotal\tCosts");
    for (int j = 2; j <= shape.objectives + 1; ++j) text += QStringLiteral("\tNode %1").arg(j);
    text += QLatin1Char('\r');
    for (int k = 1; k <= shape.alternatives; ++k) {
        text += QStringLiteral("A%1\t\tAlternative %1\t\t").arg(k);
        for (int j = 2; j <= shape.objectives + 1; ++j)
            text += QLatin1Char('\t') + QString::number(double((k * 31 + j * 17) % 1000) / 1000.0);
        text += QLatin1Char('\r');
    }
    return text;
}

void BM_SplitPasteCells(benchmark::State &state) {
    splitPasteCells(state, clipboardText(kShapes[1]));
}

bool pastedAll(benchmark::State &state, const ModelContext &w, const Shape &shape) {
    const bool ok = w.mcAltsData.Count() == shape.alternatives * shape.objectives && w.mEditsNotInWorkingCopy;
    if (!ok) state.SkipWithError("the paste did not take every cell");
    return ok;
}

// The paste on the opened model, each round on a saved model (as after the
// open or a save), so that it takes its revert copy without asking. The
// paste is a command of the data grid: the user has it filled before him.
void BM_PasteOpened(benchmark::State &state) {
    ModelOnDisk &file = model(1);
    frmMain &w = openWindow(file.path);
    if (!opened(state, w, file.shape)) return closeWindow();
    ModelContext &m = *modelOf(&w);
    WindowParts::subSwitchInAltDataGrid(w);
    QGuiApplication::clipboard()->setText(clipboardText(file.shape));
    for (auto _ : state) {
        BenchCalls::mnuDataEditPaste_Click(w, true);
        state.PauseTiming();
        if (!pastedAll(state, m, file.shape)) break;
        m.subFileSave();
        dropLaterRevertPoints(m);
        state.ResumeTiming();
    }
    closeWindow();
}

// Ctrl+S after the paste.
void BM_SaveAfterPaste(benchmark::State &state) {
    ModelOnDisk &file = model(1);
    frmMain &w = openWindow(file.path);
    if (!opened(state, w, file.shape)) return closeWindow();
    ModelContext &m = *modelOf(&w);
    QGuiApplication::clipboard()->setText(clipboardText(file.shape));
    for (auto _ : state) {
        state.PauseTiming();
        BenchCalls::mnuDataEditPaste_Click(w, true);
        if (!pastedAll(state, m, file.shape)) break;
        state.ResumeTiming();
        WindowParts::mnuFileSave_Click(w);
        state.PauseTiming();
        if (m.mEditsNotInWorkingCopy) {
            state.SkipWithError("the save failed");
            break;
        }
        dropLaterRevertPoints(m);
        state.ResumeTiming();
    }
    closeWindow();
}

// Every question of the command answered Yes.
struct AnswerYes : Prompt::Responder {
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override {
        Prompt::Reply r;
        r.button = Prompt::vbYes;
        return r;
    }
};

// The erase of the pasted data, each round after the paste was saved into
// the working copy (not the file): the command's writes go into a copy that
// holds work the model file lacks.
void BM_EraseDataAfterPaste(benchmark::State &state) {
    const auto restore = qScopeGuard([] { BenchPrompts::restore(); });
    ModelOnDisk &file = model(1);
    frmMain &w = openWindow(file.path);
    if (!opened(state, w, file.shape)) return closeWindow();
    ModelContext &m = *modelOf(&w);
    WindowParts::subSwitchInAltDataGrid(w);
    QGuiApplication::clipboard()->setText(clipboardText(file.shape));
    for (auto _ : state) {
        state.PauseTiming();
        BenchPrompts::restore();
        BenchCalls::mnuDataEditPaste_Click(w, true);
        if (!pastedAll(state, m, file.shape)) break;
        m.subSaveIntoWorkingCopy();
        if (m.mEditsNotInWorkingCopy || !m.mAdoCn->hasUnpublishedWrites()) {
            state.SkipWithError("the paste was not saved into the working copy");
            break;
        }
        Prompt::setResponder(std::make_shared<AnswerYes>());
        state.ResumeTiming();
        BenchCalls::mnuDataEditEraseWhat_Click(w, 1);
        state.PauseTiming();
        BenchPrompts::restore();
        m.subFileSave();
        dropLaterRevertPoints(m);
        state.ResumeTiming();
    }
    closeWindow();
}

// The rows that paste changed (every datum and value of the facilitator)
// updated with SQLite's C library in one transaction.
void BM_WriteChangedRowsRaw(benchmark::State &state) {
    ModelOnDisk &file = model(1);
    const Shape &shape = file.shape;
    std::vector<std::string> aids, wrts;
    for (int k = 1; k <= shape.alternatives; ++k) aids.push_back(aid(k));
    for (int j = 2; j <= shape.objectives + 1; ++j) wrts.push_back(nid(j));
    int round = 0;
    char buf[32];
    for (auto _ : state) {
        ++round;
        sqlite3 *db = openFile(file.path);
        exec(db, "BEGIN");
        {
            Stmt d(db, "UPDATE AltsData SET Data = ? WHERE PID = 0 AND AID = ? AND WRT = ?");
            Stmt v(db, "UPDATE AltsValues SET AltValue = ? WHERE PID = 0 AND AID = ? AND WRT = ?");
            for (int k = 0; k < shape.alternatives; ++k)
                for (int j = 0; j < shape.objectives; ++j) {
                    const double x = double((k * 31 + j * 17 + round) % 1000) / 1000.0;
                    std::snprintf(buf, sizeof buf, "%g", x);
                    d.bind(1, std::string(buf)).bind(2, aids[size_t(k)]).bind(3, wrts[size_t(j)]).run();
                    v.bind(1, x).bind(2, aids[size_t(k)]).bind(3, wrts[size_t(j)]).run();
                }
        }
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
}

} // namespace

BENCHMARK(BM_OpenSaved)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTablesRaw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateCommandSaved)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineRecalculation)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitPasteCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterPaste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteChangedRowsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EraseDataAfterPaste)->Unit(benchmark::kMillisecond)->Iterations(3);

// The command as the user gives it, until its window painted once.
void BM_HierarchyViewSaved(benchmark::State &state) {
    ModelOnDisk &file = model(int(state.range(0)));
    frmMain &w = openWindow(file.path);
    if (!opened(state, w, file.shape)) return;
    for (auto _ : state) {
        QWidget *chart = HierarchyChart::openNewView(w);
        // Until the window system shows it, painted.
        QElapsedTimer shown;
        shown.start();
        while (!chart->windowHandle()->isExposed() && shown.elapsed() < 30000) QCoreApplication::processEvents();
        chart->repaint();
        state.PauseTiming();
        delete chart;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    closeWindow();
}

// The message that a model this large opens with AutoSolve off is answered at once.
struct AnswerOK : Prompt::Responder {
    Prompt::Reply answer(const Prompt::Request &, QWidget *) override { return Prompt::Reply{}; }
};

void BM_AllotrixAdvancedSaved(benchmark::State &state) {
    const auto restore = qScopeGuard([] { BenchPrompts::restore(); });
    Prompt::setResponder(std::make_shared<AnswerOK>());
    ModelOnDisk &file = model(int(state.range(0)));
    frmMain &w = openWindow(file.path);
    if (!opened(state, w, file.shape)) return;
    for (auto _ : state) {
        Allocation::subResourceAllocationWithoutExcel(*modelOf(&w), allocationHostOver(w));
        QWidget *bx = Allocation::QvcOpenBXreturnForm(*modelOf(&w), allocationHostOver(w));
        bx->repaint();
        state.PauseTiming();
        Allocation::BXClose(*modelOf(&w));
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    closeWindow();
}

// The first Go > Data Grid after the open, on the main window shown, until
// the grid is painted; its counter window_ms is the time from the command to
// its progress window coming up (-1: none came).
void BM_FirstDataGridSaved(benchmark::State &state) {
    ModelOnDisk &file = model(int(state.range(0)));
    double windowMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmMain &w = openWindow(file.path);
        if (!opened(state, w, file.shape)) return closeWindow();
        QWidget &widget = *widgetOf(&w);
        widget.show();
        QElapsedTimer exposed;
        exposed.start();
        while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && exposed.elapsed() < 5000)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QElapsedTimer since;
        qint64 up = -1;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &s) {
            if (s.shown && up < 0) up = since.elapsed();
        });
        since.start();
        state.ResumeTiming();
        BenchCalls::mnuGoDataGrid_Click(w);
        FlexGrid &g = *WindowParts::flxData(w);
        g.viewport()->repaint();
        state.PauseTiming();
        ProgressWindow::setWatcher({});
        const bool filled = modelOf(&w)->mFlxDataUpToDate && g.isVisible() && g.Rows() > file.shape.alternatives;
        closeWindow();
        state.ResumeTiming();
        if (!filled) {
            state.SkipWithError("the data grid was not filled and shown");
            break;
        }
        windowMs += double(up);
        ++rounds;
    }
    state.counters["window_ms"] = rounds ? windowMs / rounds : -1;
}

BENCHMARK(BM_HierarchyViewSaved)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstDataGridSaved)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AllotrixAdvancedSaved)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    HeapSettings::keepFreedMemory();   // as the program starts
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The revert copies and the settings of the runs stay out of the user's own.
    QTemporaryDir home;
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    closeWindow();
    benchmark::Shutdown();
    return 0;
}
