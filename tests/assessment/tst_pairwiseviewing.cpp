// The pairwise tabs as a user only looks at them: viewing the judgments,
// the tabs and the most inconsistent judgment changes nothing the closing
// would ask about; another model opened shows none of the pairwise controls
// of the one before; and a large cluster's grid tells that it is being
// filled once the wait is due.
#include "PairwiseFixture.h"
#include "ProgressClock.h"
#include "QvTest.h"
#include "SampleWindow.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "assessment/PairwiseView.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "model/JudgmentMatrix.h"
#include "mainwindow/file/SavedState.h"
#include "mainwindow/frmMain.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "shell/WindowParts.h"
#include "mainwindow/hosts/ClosingHostOver.h"

#include <QLabel>
#include <QTest>

#include <map>

namespace tests_pairwiseviewing {

namespace {

struct Viewed : QvTest::SampleModelWindow {
    explicit Viewed(const QString &folder) {
        widgetOf(&m)->resize(1200, 800);
        widgetOf(&m)->show();
        openSample(folder);
        m.model().mStateWasChangedByUser = true;
    }
    void select(const QString &key) { m.TV1->setSelectedItem(m.TV1->Nodes(key)); }
    void go(int tab) {
        m.Tab1->setCurrTab(tab);
        QCoreApplication::processEvents();
    }
    void click(const char *key) {
        m.model().mStateWasChangedByUser = true;
        WindowParts::tlbMain_ToolClick(m, QString::fromLatin1(key));
        QCoreApplication::processEvents();
    }
};

} // namespace

class tst_pairwiseviewing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QvTest::Prompts reset; }

    // The goal's judgments on each pairwise tab, the most inconsistent one
    // located, and back to the model view: the closing asks nothing and the
    // file is as it was.
    void viewingChangesNothing() {
        Viewed w(QStringLiteral("viewing"));
        const QByteArray hash = QvTest::fileHash(w.path);
        const QString goal = w.m.mtv->Nodes(1).Key();
        {
            QvTest::Prompts p;
            w.select(goal);
            for (int tab : {1, 2, 3, 1}) w.go(tab);
            w.click("ID_inc_1");
            w.go(4);
            w.go(0);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!SavedState::hasUnsavedWork(w.m.model()));
        QvTest::Prompts p;
        QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(w.m), int(Prompt::vbYes));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(w.path), hash);
    }

    // Another model opened: the pairwise tabs hold nothing of the one
    // before (its grid, its pair's names, its caption), so that entering
    // them shows none of it while the new cluster fills.
    void anotherModelOpenedClearsThePairwiseControls() {
        Viewed w(QStringLiteral("viewing-next"));
        {
            QvTest::Prompts p;
            w.select(w.m.mtv->Nodes(1).Key());
            w.go(1);
            w.go(0);
            QV_VERIFY_PROMPTS(p);
        }
        PairwiseView &v = *w.m.pairwiseView();
        QVERIFY(v.Flex[1]->Rows() > 2);
        QVERIFY(!v.lblWrt[1]->text().isEmpty() && !v.lblLeft[1]->text().isEmpty());
        const QString next = QvTest::sampleCopy(QStringLiteral("Next.ahp"));
        QvTest::Prompts p;
        QvTest::loadWithoutName(w.m, next, *p);
        QVERIFY2(p->failures().isEmpty(), qPrintable(p->failures().join(QStringLiteral("; "))));
        QCOMPARE(modelOf(&w.m)->mAppFilename, next);
        for (int t = 1; t <= 3; ++t) {
            QCOMPARE(v.Flex[t]->Rows(), 0);
            for (QLabel *l : {v.lblLeft[t], v.lblRight[t], v.lblWrt[t]}) QVERIFY2(l->text().isEmpty(), qPrintable(l->text()));
        }
        if (modelOf(&w.m)->mAdoCn) modelOf(&w.m)->mAdoCn->Close();
    }

    // A cluster of hundreds of alternatives: its grid fills under a
    // progress window that names the wait once it is due, its bar going on
    // with the rows; the cells show the stored judgments, each as its own
    // value (the scale's values and a few of many digits, either way round).
    void aLargeClusterFillsUnderItsProgressWindow() {
        const int n = AssessmentCommands::LargeGridFrom;
        PairwiseWindow f;
        f.node(QString(), "N1", "Goal", 1, true);
        std::vector<double> judged(size_t(n) + 1, 0.0);   // alternative i over i + 1
        for (int i = 1; i <= n; ++i) f.alt(QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Alternative %1").arg(i));
        for (int i = 1; i < n; ++i) {
            const double v = i % 7 == 0 ? 1.0 + i / 1000.0 : double(1 + i % 9);
            judged[size_t(i)] = i % 2 ? v : 1.0 / v;
            f.judgment("N1", QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("A%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                       judged[size_t(i)]);
        }
        f.showExpanded();
        QvTest::LateProgressClock late;
        QStringList shown;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &s) {
            if (s.shown) shown << s.text;
        });
        QvTest::Prompts p;
        FlexGrid *g = f.open(QStringLiteral("N1"));
        ProgressWindow::setWatcher({});
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(shown.contains(QStringLiteral("Showing the judgments of %1 elements...").arg(n)), qPrintable(shown.join(QStringLiteral(" / "))));
        QCOMPARE(g->Rows(), n + 1);
        for (int i = 1; i < n; ++i) {
            const QString text = g->TextMatrix(i, i + 1);
            const bool red = f.fore(i, i + 1) == QColor(255, 0, 0);
            const double v = red ? 1.0 / Globals::fcnGridDouble(text) : Globals::fcnGridDouble(text);
            QVERIFY2(std::fabs(v - judged[size_t(i)]) <= 1e-4 * judged[size_t(i)],
                     qPrintable(QStringLiteral("cell %1 shows %2 for %3").arg(i).arg(text).arg(judged[size_t(i)])));
        }
        QVERIFY(g->TextMatrix(1, 3).isEmpty());
    }

    // A large cluster's grid, filled in one pass, against the same cells
    // written one at a time through the grid's change events (as every
    // writer of a single cell does): each cell's text and colour, what the
    // computations read (the held values, each cell's ratio) and the
    // cells' copy are the same; a cell typed afterwards is held.
    void aLargeClusterFilledAtOnceIsTheGridCellByCell() {
        const int n = AssessmentCommands::LargeGridFrom;
        PairwiseWindow f;
        f.node(QString(), "N1", "Goal", 1, true);
        auto id = [](int i) { return QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')); };
        for (int i = 1; i <= n; ++i) f.alt(id(i), QStringLiteral("Alternative %1").arg(i));
        std::map<std::pair<int, int>, double> stored;   // a tenth missing, both ways round, a few of many digits
        for (int i = 1; i <= n; ++i)
            for (int k = i + 1; k <= n; ++k) {
                if (k != i + 1 && (i * 7 + k * 3) % 10 == 0) continue;
                const double v = (i + k) % 13 == 0 ? 1.0 + 1.0 / double(i + k) : double(1 + (i * k) % 9);
                stored[{i, k}] = (i + 2 * k) % 3 ? v : 1.0 / v;
                f.judgment("N1", id(i), id(k), stored[{i, k}]);
            }
        f.showExpanded();
        QvTest::Prompts p;
        FlexGrid *g = f.open(QStringLiteral("N1"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(g->Rows(), n + 1);

        PairwiseView &v = *f.m.pairwiseView();
        FlexGrid *one = v.Flex[g == v.Flex[2] ? 1 : 2];
        one->setRows(n + 1);
        one->setCols(n + 1);
        v.forgetJudgments(one);
        for (const auto &[at, j] : stored) {
            v.setReciprocal(one, at.first, at.second, j < 1.0);
            one->setTextMatrix(at.first, at.second, Conv::Format(j < 1.0 ? 1.0 / j : j, QStringLiteral("#.0####")));
            v.holdWhole(one, at.first, at.second, j < 1.0 ? 1.0 / j : j);   // the stored judgment held whole, as the fill holds it
        }
        int differ = 0;
        QString first;
        for (int r = 1; r <= n; ++r)
            for (int c = r + 1; c <= n; ++c) {
                const bool same = g->TextMatrix(r, c) == one->TextMatrix(r, c) &&
                                  g->Cell(flexcpForeColor, r, c) == one->Cell(flexcpForeColor, r, c) &&
                                  v.ratioAt(g, r, c) == v.ratioAt(one, r, c) && v.isReciprocal(g, r, c) == v.isReciprocal(one, r, c);
                if (!same && differ++ == 0) first = QStringLiteral("%1,%2: %3 / %4").arg(r).arg(c).arg(g->TextMatrix(r, c), one->TextMatrix(r, c));
            }
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 cells differ, first %2").arg(differ).arg(first)));
        const JudgmentMatrix filled = v.judgments(g, n), byCell = v.judgments(one, n);
        for (int r = 1; r <= n; ++r)
            for (int c = r + 1; c <= n; ++c)
                if (filled.entered(r, c) != byCell.entered(r, c) || filled.ratio(r, c) != byCell.ratio(r, c) ||
                    filled.entered(r, c) != bool(stored.count({r, c})))
                    QFAIL(qPrintable(QStringLiteral("judgment %1,%2 is held differently").arg(r).arg(c)));
        QCOMPARE(g->ClipRange(1, 1, n, n), one->ClipRange(1, 1, n, n));

        // The grid's events are its own again: a cell typed is held.
        int r = 1, c = 3;
        while (c <= n && stored.count({r, c})) ++c;
        QVERIFY(c <= n && !v.judgments(g, n).entered(r, c));
        g->setTextMatrix(r, c, QStringLiteral("4.0"));
        QVERIFY(v.judgments(g, n).entered(r, c));
        QCOMPARE(v.ratioAt(g, r, c), 4.0);
    }

    // One cell of a filled grid changed afterwards (typed, emptied, turned
    // round, made bold, a grey cell recoloured, cells cut off by a narrower
    // grid and the grid widened again): that cell reads as changed, what
    // the computations read of it included, and every other cell reads as
    // before, though the fill gave cells alike one look.
    void oneCellChangedAfterTheFillChangesOnlyItself_data() {
        QTest::addColumn<QString>("change");
        for (const char *c : {"typed", "emptied", "reciprocal typed", "made black", "bold", "grey recoloured", "narrowed and widened"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void oneCellChangedAfterTheFillChangesOnlyItself() {
        QFETCH(QString, change);
        const int n = 7;
        PairwiseWindow f;
        f.node(QString(), "N1", "Goal", 1, true);
        auto id = [](int i) { return QStringLiteral("A%1").arg(i); };
        for (int i = 1; i <= n; ++i) f.alt(id(i), QStringLiteral("Alternative %1").arg(i));
        for (int i = 1; i <= n; ++i)
            for (int k = i + 1; k <= n; ++k)
                if ((i + k) % 5 != 0 || k == i + 1) f.judgment("N1", id(i), id(k), (i + k) % 2 ? 1.0 + 1.0 / double(i * k) : 1.0 / double(k));
        f.showExpanded();
        QvTest::Prompts p;
        FlexGrid *g = f.open(QStringLiteral("N1"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(g->Rows(), n + 1);
        PairwiseView &v = *f.m.pairwiseView();
        struct Look {
            QString text;
            QColor fore, back;
            bool bold = false, own = false;
            double ratio = 0;
            bool reciprocal = false, whole = false;
            bool operator==(const Look &) const = default;
        };
        auto look = [&](int r, int c) {
            return Look{g->TextMatrix(r, c),
                        g->Cell(flexcpForeColor, r, c).value<QColor>(),
                        g->Cell(flexcpBackColor, r, c).value<QColor>(),
                        g->Cell(flexcpFontBold, r, c).toBool(),
                        g->Cell(flexcpCustomFormat, r, c).toBool(),
                        v.ratioAt(g, r, c),
                        v.isReciprocal(g, r, c),
                        v.holdsWhole(g, r, c)};
        };
        auto describe = [](const Look &l) {
            return QStringLiteral("\"%1\" %2/%3%4%5 ratio %6%7%8")
                .arg(l.text, l.fore.isValid() ? l.fore.name() : QStringLiteral("none"), l.back.isValid() ? l.back.name() : QStringLiteral("none"))
                .arg(l.bold ? QStringLiteral(" bold") : QString(), l.own ? QString() : QStringLiteral(" unformatted"))
                .arg(l.ratio)
                .arg(l.reciprocal ? QStringLiteral(" reciprocal") : QString(), l.whole ? QStringLiteral(" whole") : QString());
        };
        std::map<std::pair<int, int>, Look> want;
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) want[{r, c}] = look(r, c);
        auto first = [&](bool red) {
            for (int r = 1; r <= n; ++r)
                for (int c = r + 1; c <= n; ++c)
                    if (!g->TextMatrix(r, c).isEmpty() && v.isReciprocal(g, r, c) == red) return std::pair{r, c};
            return std::pair{0, 0};
        };
        const auto black = first(false), red = first(true);
        QVERIFY(black.first > 0 && red.first > 0);
        QCOMPARE(want[black].fore, QColor(0, 0, 0));
        QCOMPARE(want[red].fore, QColor(255, 0, 0));
        QVERIFY(want[black].whole && want[red].whole);
        QCOMPARE((want[{3, 2}].back), QColor(128, 128, 128));
        const double redShown = v.judgments(g, n).shown(red.first, red.second);
        if (change == QLatin1String("typed")) {
            g->setTextMatrix(black.first, black.second, QStringLiteral("3.0"));
            Look &w = want[black];
            w.text = QStringLiteral("3.0");
            w.ratio = 3.0;
            w.whole = false;
        } else if (change == QLatin1String("emptied")) {
            g->setTextMatrix(red.first, red.second, QString());
            Look &w = want[red];
            w.text.clear();
            w.ratio = 0;
            w.whole = false;
        } else if (change == QLatin1String("reciprocal typed")) {
            v.setReciprocal(g, black.first, black.second, true);
            g->setTextMatrix(black.first, black.second, QStringLiteral("5.0"));
            Look &w = want[black];
            w.text = QStringLiteral("5.0");
            w.fore = QColor(255, 0, 0);
            w.ratio = 0.2;
            w.reciprocal = true;
            w.whole = false;
        } else if (change == QLatin1String("made black")) {
            v.setReciprocal(g, red.first, red.second, false);
            Look &w = want[red];
            w.fore = QColor(0, 0, 0);
            w.ratio = redShown;
            w.reciprocal = false;
        } else if (change == QLatin1String("bold")) {
            g->setCell(flexcpFontBold, red.first, red.second, true);
            want[red].bold = true;
        } else if (change == QLatin1String("grey recoloured")) {
            g->setCell(flexcpBackColor, 3, 2, QColor(0, 128, 128));
            want[{3, 2}].back = QColor(0, 128, 128);
        } else {
            // As the program reshapes the grid: the cursor put inside is no entry.
            const FlagGuard<bool> byProgram(Engine::calcState().gFlexChangedByProgram, true);
            g->setCols(4);
            (void)v.judgments(g, 3);   // read narrowed, as the calculation reads the grid it reshapes
            g->setCols(n + 1);
            for (auto &[at, w] : want)
                if (at.second >= 4) w = Look{QString(), g->ForeColor(), g->BackColor()};
        }
        for (const auto &[at, w] : want)
            if (!(look(at.first, at.second) == w))
                QFAIL(qPrintable(QStringLiteral("cell %1,%2 reads %3 where %4 is due")
                                     .arg(at.first)
                                     .arg(at.second)
                                     .arg(describe(look(at.first, at.second)), describe(w))));
        // The computations read the same cells.
        const JudgmentMatrix held = v.judgments(g, n);
        for (const auto &[at, w] : want)
            if (at.second > at.first && (held.ratio(at.first, at.second) != w.ratio || held.entered(at.first, at.second) != !w.text.isEmpty()))
                QFAIL(qPrintable(QStringLiteral("judgment %1,%2 is held differently").arg(at.first).arg(at.second)));
    }
};

QV_TEST_MAIN(tst_pairwiseviewing)

} // namespace tests_pairwiseviewing

#include "tst_pairwiseviewing.moc"
