// Entering a pairwise tab of a large cluster on a real, saved model: a
// model file whose goal judges 2,000 alternatives pairwise (a tenth of the
// pairs missing, the cluster calculated and its priorities stored), opened
// into the main window as the program opens it, the window shown:
//
//   BM_EnterNumericalSaved   the Numerical tab clicked, until the judgment
//                            grid is shown and painted; window_ms: from
//                            the click to its progress window coming up
//                            (-1: none came)
//
// The file is made once per process, with SQLite's C library.
#include "BenchMain.h"
#include "BenchCalls.h"
#include "ModelFixture.h"
#include "RawSqlite.h"
#include "StopAtPrompts.h"
#include "platform/HeapSettings.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kAlternatives = 2000;

using RawSqlite::exec;
using RawSqlite::fail;

struct Stmt : RawSqlite::Stmt {
    Stmt(sqlite3 *db, const char *sql) : RawSqlite::Stmt(db, sql, RawSqlite::Text::Copied) {}
};

// Keys in the alternatives' order, so that the pairs' key order is theirs.
std::string aid(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "A%05d", n);
    return buf;
}

struct ModelOnDisk {
    QTemporaryDir dir;
    QString path;

    ModelOnDisk() {
        path = dir.filePath(QStringLiteral("pairwise.ahp"));
        QvTest::ModelFile::create(path);
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.toStdString().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail(db, "open");
        exec(db, "BEGIN");
        exec(db, "DELETE FROM NodeDefs");
        exec(db, "DELETE FROM NodeInfo");
        exec(db, "INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
                 "VALUES (1, 'N1', 'Goal', '', 0, 0, 0)");
        // Calculated: the judgments' lambda and priorities stored as a calculation leaves them.
        exec(db, "INSERT INTO NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, "
                 "JMode, JType, JQMode, InverseData, WhatIfMode) VALUES (0, 'N1', '', '', 0, 1, -1, 2400, 0, 'N', '', '', 0, 0)");
        {
            Stmt g(db, "INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (?, ?, ?, 0)");
            Stmt a(db, "INSERT INTO AltsActive (AID) VALUES (?)");
            Stmt p(db, "INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (0, ?, 'N1', '', ?, 0)");
            for (int i = 1; i <= kAlternatives; ++i) {
                g.bind(1, i).bind(2, aid(i)).bind(3, "Alternative " + std::to_string(i)).run();
                a.bind(1, aid(i)).run();
                p.bind(1, aid(i)).bind(2, 1.0 / kAlternatives).run();
            }
        }
        {
            std::mt19937 gen(11);
            std::uniform_int_distribution<int> scale(1, 9);
            std::bernoulli_distribution drop(0.1);
            Stmt s(db, "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', ?, ?, ?)");
            for (int a = 1; a <= kAlternatives; ++a)
                for (int b = a + 1; b <= kAlternatives; ++b) {
                    if (b != a + 1 && drop(gen)) continue;   // neighbours always: the cluster stays spanned
                    const double v = scale(gen);
                    s.bind(1, aid(a)).bind(2, aid(b)).bind(3, gen() % 2 ? v : 1 / v).run();
                }
        }
        Stmt s(db, "UPDATE MProperties SET PValue = ? WHERE PropertyName = ?");
        s.bind(1, std::string("2")).bind(2, std::string("NextNodeID")).run();
        s.bind(1, std::to_string(kAlternatives + 1)).bind(2, std::string("NextAltID")).run();
        exec(db, "UPDATE Properties SET NextNodeID = 2, NextAltID = 2001");
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
};

ModelOnDisk &model() {
    static std::unique_ptr<ModelOnDisk> made;
    return BenchMain::madeOnce(made);
}

BenchCalls::Window gWindow;

void closeWindow() {
    if (!gWindow) return;
    ModelContext &m = *modelOf(gWindow.get());
    m.changes().setUnsavedByHand(false);
    m.mAdoCn.reset();
    m.DeleteBackupFolder();
    gWindow.reset();
}

// The file opened into a new window as the program opens it, the window shown.
frmMain &openShown(const QString &path) {
    gWindow = BenchCalls::newWindow();
    frmMain &w = *gWindow;
    const QFileInfo fi(path);
    ModelContext &m = *modelOf(&w);
    m.mDbSource = 1;
    m.mLocation = fi.absolutePath() + QLatin1Char('/');
    m.mModelName = fi.fileName();
    WindowParts::subFileLoad(w);
    QWidget &widget = *widgetOf(&w);
    widget.resize(1280, 900);
    widget.show();
    QElapsedTimer exposed;
    exposed.start();
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && exposed.elapsed() < 5000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return w;
}

void BM_EnterNumericalSaved(benchmark::State &state) {
    ModelOnDisk &file = model();
    double windowMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frmMain &w = openShown(file.path);
        ModelContext &m = *modelOf(&w);
        if (!m.mAdoCn || !m.mAdoCn->isOpen() || m.mcAltsActive.Count() != kAlternatives) {
            state.SkipWithError("the model did not open");
            return closeWindow();
        }
        TreeControl &tree = *WindowParts::TV1(w);
        tree.setSelectedItem(tree.Nodes(QStringLiteral("N1")));
        QCoreApplication::processEvents();
        QElapsedTimer since;
        qint64 up = -1;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &s) {
            if (s.shown && up < 0) up = since.elapsed();
        });
        since.start();
        state.ResumeTiming();
        WindowParts::Tab1(w)->setCurrTab(1);
        QCoreApplication::processEvents();
        FlexGrid &g = *WindowParts::judgmentFlex(w);
        g.viewport()->repaint();
        state.PauseTiming();
        ProgressWindow::setWatcher({});
        const bool shown = WindowParts::Tab1(w)->CurrTab() == 1 && g.isVisible() && g.Rows() == kAlternatives + 1;
        closeWindow();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the judgment grid was not shown");
            break;
        }
        windowMs += double(up);
        ++rounds;
    }
    state.counters["window_ms"] = rounds ? windowMs / rounds : -1;
}

} // namespace

BENCHMARK(BM_EnterNumericalSaved)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) {
    HeapSettings::keepFreedMemory();   // as the program starts
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
