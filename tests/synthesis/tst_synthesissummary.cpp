// The synthesis window over a model with no main window: the details tab,
// the summary lines
// in each mode and from each start, the heading, sorting, the hidden ideal
// alternative, too few judgements, copying, the details' font, placement,
// keys, fonts and the summary's layout.
#include "DetailsModel.h"
#include "ModelFixture.h"
#include "ModelTree.h"
#include "NullHostsAreas.h"
#include "NullHostsLoading.h"
#include "QvTest.h"
#include "SynthesisModels.h"

#include "common/Globals.h"
#include "common/Registry.h"
#include "synthesis/frmSynthesis.h"
#include "synthesis/SynthesisWindowHost.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QScopeGuard>
#include <QPushButton>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "model/ops/HierarchyEdits.h"

namespace tests_synthesissummary {

namespace {

using namespace SynthesisModels;

// The synthesis details' model (DetailsModel.h) alone, in a tree of its own.
struct DetailsAlone : QvTest::ModelAndTree, QvTest::DetailsModel {
    DetailsAlone() : QvTest::DetailsModel(*context) {}
};

// A fixture model loaded with no window, and synthesis windows over it on
// the null host; what the host keeps (the loaded flag, the font sizes
// chosen) is the fixture's, shared by every window it makes.
struct Model {
    QvTest::LoadedModel f;
    ModelContext &m = f.model;
    QvTest::SynthesisWindowState state;
    explicit Model(const Setup &setup = judgedModel, bool ideal = false) {
        static int count = 0;
        f.load(makeModel(QStringLiteral("synsum%1").arg(++count), setup));
        m.mSynIdeal = ideal ? -1 : 0;
        m.mNotAllEvaluated = false;
        select("N1");
    }
    void select(const char *key) { TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QString::fromLatin1(key))); }
    frmSynthesis *makeWindow() { return new frmSynthesis(m, QvTest::nullSynthesisWindowHost(m, &state), f.widget()); }
    // A loaded, unshown window in a mode, as the copy entry leaves one.
    frmSynthesis *window(int mode) {
        auto *w = makeWindow();
        w->mSynWhat = qint16(mode);
        w->move(10, 10);
        w->resize(500, 400);
        w->Load();
        return w;
    }
};

// The list rows as "name|priority", top to bottom.
QStringList rows(frmSynthesis *w) {
    QStringList out;
    for (int r = 1; r < w->flxSynSummary->Rows(); ++r)
        out << w->flxSynSummary->TextMatrix(r, 1) + QLatin1Char('|') + w->flxSynSummary->TextMatrix(r, 2);
    return out;
}
QStringList captions(frmSynthesis *w) {
    QStringList out;
    for (int r = 0; r < w->flxSynSummaryCaptions->Rows(); ++r) out << w->flxSynSummaryCaptions->TextMatrix(r, 1);
    return out;
}

} // namespace

class tst_SynthesisSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Inside the synthesis window: the details tab fills the embedded pane,
    // the window's copy command copies it, and its levels reach the window.
    void detailsInTheWindow() {
        QvTest::Prompts p;
        DetailsAlone f;
        f.m.mSynIdeal = -1;
        f.m.mHideIdealAlternative = true;
        frmSynthesis w(f.m, QvTest::nullSynthesisWindowHost(f.m));
        w.mSynWhat = 1;
        w.Load();
        w.setCurrentTab(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.currentTab(), 1);
        FlexGrid *g = w.flxSynDetails();
        QVERIFY(g);
        QCOMPARE(g->Rows(), 1 + 9);
        QCOMPARE(w.mLevels, 3);
        w.mnuEditCopyToClipboard_Click();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("\tLevel 1\tLevel 2\tAlts\tPrty\r"));
    }

    void summaryLines_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("levels");
        const QStringList goalCaptions{"Synthesis with respect to: ", "Pick a site", "     Overall Inconsistency = .00"};
        QTest::newRow("goal, distributive") << 1 << false << "N1" << QStringList{"Alpha|.380", "Beta|.260", "Gamma|.360"}
                                            << goalCaptions << 2;
        QTest::newRow("goal, ideal") << 1 << true << "N1" << QStringList{"Alpha|.393", "Beta|.264", "Gamma|.343"}
                                     << goalCaptions << 2;
        QTest::newRow("current node") << 2 << false << "N2" << QStringList{"Alpha|.500", "Beta|.300", "Gamma|.200"}
                                      << QStringList{"Synthesis with respect to: Quality", "(Pick a site > Quality)",
                                                     "     Overall Inconsistency = .00"}
                                      << 1;
        QTest::newRow("current node is the goal") << 2 << false << "N1"
                                                  << QStringList{"Alpha|.380", "Beta|.260", "Gamma|.360"}
                                                  << QStringList{"Synthesis with respect to: Pick a site", "",
                                                                 "     Overall Inconsistency = .00"}
                                                  << 2;
        QTest::newRow("through level 2") << 3 << true << "N2" << QStringList{"Quality|.600", "Price|.400"}
                                         << QStringList{"", "", ""} << 2;
        QTest::newRow("three levels from the goal") << 1 << false << "N1"
                                                    << QStringList{"Alpha|.380", "Beta|.260", "Gamma|.360"}
                                                    << goalCaptions << 3;
    }
    void summaryLines() {
        QFETCH(int, mode);
        QFETCH(bool, ideal);
        QFETCH(QString, node);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, captions);
        QFETCH(int, levels);
        QvTest::Prompts p;
        const bool deep = mode == 3 || levels == 3;
        Model model(deep ? deepModel : judgedModel, ideal);
        model.select(node.toLatin1().constData());
        frmSynthesis *w = model.window(mode);
        QCOMPARE(tests_synthesissummary::rows(w), rows);
        QCOMPARE(tests_synthesissummary::captions(w), captions);
        QCOMPARE(w->mLevels, levels);
        QVERIFY(!w->mAbort);
        QVERIFY(model.state.loaded);
        QCOMPARE(w->optSynIdeal[ideal ? 2 : 1]->isChecked(), true);
        // Names bold and blue, the bar of the best full, in the mode's colour.
        QCOMPARE(w->flxSynSummary->Cell(flexcpForeColor, 1, 1).value<QColor>(), QColor(0, 0, 255));
        QVERIFY(w->flxSynSummary->Cell(flexcpFontBold, 1, 1).toBool());
        double best = 0;
        for (int r = 1; r < w->flxSynSummary->Rows(); ++r)
            best = std::max(best, w->flxSynSummary->Cell(flexcpFloodPercent, r, 3).toDouble());
        QVERIFY(qAbs(best - 100.0) < 0.5);   // the shown figure over the largest
        QCOMPARE(w->flxSynSummary->Cell(flexcpFloodColor, 1, 3).value<QColor>(),
                 ideal ? QColor(0, 0, 102) : QColor(102, 153, 204));
        QV_VERIFY_PROMPTS(p);
    }

    // A name over several lines is shown whole in the list: its row is as tall as its lines.
    void namesOverSeveralLinesAreShownWhole() {
        QvTest::Prompts p;
        Model model(judgedModel);
        model.m.store().mcAltsGlobal.Item(QStringLiteral("A2")).AltName = QStringLiteral("Beta\nnorth");
        frmSynthesis *w = model.window(1);
        FlexGrid *g = w->flxSynSummary;
        int row = 0;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == QLatin1String("Beta\nnorth")) row = r;
        QVERIFY(row > 0);
        const int lines = int(std::lround(Twips::fromPixelsY(2 * g->fontMetrics().height())));
        QVERIFY2(g->RowHeight(row) >= lines, qPrintable(QString("%1 < %2").arg(g->RowHeight(row)).arg(lines)));
        QV_VERIFY_PROMPTS(p);
    }

    // The path line of a synthesis from a node below the goal: a name cut to
    // its first 25 characters ends with an ellipsis, a name that fits is
    // whole, and the line fits its row.
    void pathLineMarksCutNames_data() {
        QTest::addColumn<QString>("level1");
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("line");
        QTest::newRow("short names") << "Quality" << "Q1" << "(Pick a site > Quality > Q1)";
        QTest::newRow("long names") << "Quality of the clinical outcome for patients"
                                    << "Physicians' acceptance of the new scheduling workflow"
                                    << QStringLiteral("(Pick a site > Quality of the clinical o\u2026 > Physicians' acceptance of\u2026)");
    }
    void pathLineMarksCutNames() {
        QFETCH(QString, level1);
        QFETCH(QString, leaf);
        QFETCH(QString, line);
        QvTest::Prompts p;
        Model model(deepModel);
        TreeViews::mtv(model.m)->Nodes(QStringLiteral("N2")).setText(level1);
        TreeViews::mtv(model.m)->Nodes(QStringLiteral("N4")).setText(leaf);
        model.select("N4");
        auto *w = model.makeWindow();
        w->mSynWhat = 2;
        w->resize(700, 500);
        w->Load();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        FlexGrid *caps = w->flxSynSummaryCaptions;
        QCOMPARE(caps->TextMatrix(1, 1), line);
        QFont bold = caps->font();
        bold.setBold(true);
        QVERIFY(caps->CellRect(1, 1).width() >= QFontMetrics(bold).horizontalAdvance(line) + 4);
        QV_VERIFY_PROMPTS(p);
    }

    // A goal's name that takes more than one line: the heading shows it
    // whole as the window opens in either mode, after the window's own mode
    // switch and after a change drawn from elsewhere; a font size the user
    // chose (with this window's tools, or in a window before it) outlives
    // the redraw, in the heading and in the list.
    void longHeadingStaysWhole_data() {
        QTest::addColumn<bool>("ideal");      // the model's mode as the window opens
        QTest::addColumn<QString>("then");    // what happens with the window up
        QTest::addColumn<int>("steps");       // font steps with the window's tools first (below 0: smaller)
        QTest::addColumn<double>("chosen");   // the size chosen in an earlier window (0: none)
        QTest::newRow("opened in distributive mode") << false << QString() << 0 << 0.0;
        QTest::newRow("opened in ideal mode") << true << QString() << 0 << 0.0;
        QTest::newRow("switched to distributive mode") << true << "distributive" << 0 << 0.0;
        QTest::newRow("switched to ideal mode") << false << "ideal" << 0 << 0.0;
        QTest::newRow("distributive, redrawn for a change") << false << "rename" << 0 << 0.0;
        QTest::newRow("larger font, switched to ideal mode") << false << "ideal" << 2 << 0.0;
        QTest::newRow("smaller font, redrawn for a change") << false << "rename" << -1 << 0.0;
        QTest::newRow("font chosen before, switched to distributive mode") << true << "distributive" << 0 << 12.0;
        QTest::newRow("font chosen before, redrawn for a change") << false << "rename" << 0 << 16.0;
        QTest::newRow("font chosen before and stepped, switched to ideal mode") << false << "ideal" << 1 << 10.0;
    }
    void longHeadingStaysWhole() {
        QFETCH(bool, ideal);
        QFETCH(QString, then);
        QFETCH(int, steps);
        QFETCH(double, chosen);
        QvTest::Prompts p;
        Model model(judgedModel, ideal);
        TreeViews::mtv(model.m)->Nodes(QStringLiteral("N1")).setText(
            QStringLiteral("Choose the regional distribution centre that serves every store of the northern district best"));
        if (chosen > 0) model.state.summaryFontSize = float(chosen);
        frmSynthesis *w = model.window(1);
        w->resize(520, 420);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (int k = 0; k < std::abs(steps); ++k) w->tbSynthesis_ButtonClick(steps > 0 ? 1 : 2);
        FlexGrid *caps = w->flxSynSummaryCaptions;
        auto fonts = [&] {
            QStringList sizes;
            for (int r = 0; r < caps->Rows(); ++r) sizes << QString::number(caps->Cell(flexcpFontSize, r, 1).toDouble());
            for (int r = 1; r < w->flxSynSummary->Rows(); ++r)
                sizes << QString::number(w->flxSynSummary->Cell(flexcpFontSize, r, 1).toDouble());
            return sizes;
        };
        const QStringList before = fonts();
        if (steps != 0 || chosen > 0) QVERIFY(before.value(0) != QStringLiteral("14"));   // not the built-in size
        if (then == QLatin1String("distributive")) w->optSynIdeal[1]->click();
        else if (then == QLatin1String("ideal")) w->optSynIdeal[2]->click();
        else if (then == QLatin1String("rename")) QVERIFY(HierarchyEdits::renameAlternative(model.m, QStringLiteral("A1"), QStringLiteral("Alef")));
        QCoreApplication::processEvents();
        QCOMPARE(caps->Rows(), 3);
        QVERIFY(caps->TextMatrix(1, 1).startsWith(QStringLiteral("Choose the regional")));
        QCOMPARE(fonts().join(QLatin1Char(' ')), before.join(QLatin1Char(' ')));   // the heading's rows, then the list's
        int rowsHeight = 0;
        for (int r = 0; r < caps->Rows(); ++r) {
            QVERIFY2(!caps->CellTextCut(r, 1), qPrintable(QStringLiteral("row %1 is cut: ").arg(r) + caps->TextMatrix(r, 1)));
            rowsHeight += caps->CellRect(r, 1).height();
        }
        // The goal's name takes two lines or more here, all of them in sight.
        QVERIFY(caps->CellRect(1, 1).height() > QFontMetrics(caps->font()).height() * 3 / 2);
        QVERIFY2(caps->viewport()->height() >= rowsHeight,
                 qPrintable(QStringLiteral("the heading shows %1 of its %2 px").arg(caps->viewport()->height()).arg(rowsHeight)));
        QV_VERIFY_PROMPTS(p);
    }

    void sortingMovesWholeRows() {
        QvTest::Prompts p;
        Model model;
        model.m.store().mcAltsGlobal.Item(QStringLiteral("A3")).Infeasible = true;
        frmSynthesis *w = model.window(1);
        FlexGrid *g = w->flxSynSummary;
        QVERIFY(g->Cell(flexcpFontStrikethru, 3, 1).toBool());
        QTest::mouseClick(w->cmdPrioritiesSort[1], Qt::LeftButton);
        QCOMPARE(rows(w), (QStringList{"Alpha|.380", "Gamma|.360", "Beta|.260"}));
        QVERIFY(g->Cell(flexcpFontStrikethru, 2, 1).toBool());   // Gamma's strike-through moved with it
        QVERIFY(!g->Cell(flexcpFontStrikethru, 3, 1).toBool());
        w->cmdPrioritiesSort_Click(0);
        QCOMPARE(rows(w), (QStringList{"Alpha|.380", "Beta|.260", "Gamma|.360"}));
        w->cmdPrioritiesSort_Click(1);
        w->cmdPrioritiesSort_Click(2);
        QCOMPARE(rows(w), (QStringList{"Alpha|.380", "Beta|.260", "Gamma|.360"}));
        QCOMPARE(g->TextMatrix(3, 0), QStringLiteral("3"));
        QV_VERIFY_PROMPTS(p);
    }

    void hiddenIdealAlternative() {
        QvTest::Prompts p;
        Model model([](db::Connection &cn) {
            judgedModel(cn);
            cn.Execute(QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (0, 'A0', 'Ideal', 0)"));
            cn.Execute(QStringLiteral("INSERT INTO AltsActive (AID) VALUES ('A0')"));
            cn.Execute(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority, Dormant) VALUES "
                                      "(0, 'A0', 'N2', 0.5, 0), (0, 'A0', 'N3', 0.5, 0)"));
        });
        QCOMPARE(model.m.mcAltsActive.Item(1), QStringLiteral("A0"));
        model.m.mHideIdealAlternative = true;
        frmSynthesis *w = model.window(1);
        QCOMPARE(w->flxSynSummary->Rows(), 4);
        double sum = 0, best = 0;
        for (int r = 1; r < 4; ++r) {
            sum += w->flxSynSummary->TextMatrix(r, 2).toDouble();
            best = std::max(best, w->flxSynSummary->Cell(flexcpFloodPercent, r, 3).toDouble());
            QCOMPARE(w->flxSynSummary->TextMatrix(r, 0), QString::number(r));
        }
        QVERIFY(qAbs(sum - 1.0) < 0.002);
        QVERIFY(qAbs(best - 100.0) < 1e-3);
        QCOMPARE(rows(w).value(0).section('|', 0, 0), QStringLiteral("Alpha"));
        // Not hidden: listed like any alternative.
        model.m.mHideIdealAlternative = false;
        w->subSynthesisSummary();
        QCOMPARE(w->flxSynSummary->Rows(), 5);
        QCOMPARE(rows(w).value(0).section('|', 0, 0), QStringLiteral("Ideal"));
        QV_VERIFY_PROMPTS(p);
    }

    void tooFewJudgements() {
        QvTest::Prompts p;
        Model model(unjudgedModel);
        model.m.mNotAllEvaluated = true;
        p->expectMessage(Prompt::vbOK, kNotEnough);
        p->expectMessage(Prompt::vbOK, QStringLiteral("Not all judgments were made"));
        frmSynthesis *w = model.window(1);
        QVERIFY(w->mAbort);
        QVERIFY(!model.state.loaded);
        QVERIFY(w->isHidden());
        QCOMPARE(w->flxSynSummaryCaptions->Rows(), 0);
        QV_VERIFY_PROMPTS(p);
        // mSynWhat 0 does nothing at all.
        w->mSynWhat = 0;
        w->subSynthesisSummary();
        QV_VERIFY_PROMPTS(p);
    }

    void copyOfASortedSummary() {
        QvTest::Prompts p;
        Model model;
        frmSynthesis *w = model.window(1);
        w->cmdPrioritiesSort_Click(1);
        w->mnuEditCopyToClipboard_Click();
        QCOMPARE(w->mSummaryText, QStringLiteral("Alternative\tPriority\r\nAlpha\t.380\r\nGamma\t.360\r\nBeta\t.260\r\n"));
        QV_VERIFY_PROMPTS(p);
    }

    void detailsNeedTwoLevels() {
        QvTest::Prompts p;
        Model model;
        model.select("N2");
        frmSynthesis *w = model.window(2);
        QCOMPARE(w->mLevels, 1);
        p->expectMessage(Prompt::vbOK, QStringLiteral("No details."));
        w->setCurrentTab(1);
        QCOMPARE(w->currentTab(), 0);
        QV_VERIFY_PROMPTS(p);
    }

    void placement() {
        QvTest::Prompts p;
        Model model;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        for (const char *key : {"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight"})
            Registry::subSaveSetting("SynWindow", key, "");
        // No saved values: the left, width and height the window has, top 0.
        frmSynthesis *w = model.window(1);
        QCOMPARE(w->geometry(), QRect(10, 0, 500, 400));
        // Saved on closing, in twips.
        w->move(30, 40);
        w->mnuFileClose_Click();
        QVERIFY(!w->isLoaded());
        QVERIFY(!model.state.loaded);
        QCOMPARE(Registry::fcnGetSetting("SynWindow", "WindowLeft", ""), QString::number(qRound(Twips::fromPixelsX(30))));
        QCOMPARE(Registry::fcnGetSetting("SynWindow", "WindowTop", ""), QString::number(qRound(Twips::fromPixelsY(40))));
        // Loaded again, it returns there.
        w->Load();
        QCOMPARE(w->pos(), QPoint(30, 40));
        // A maximised window saves nothing.
        Registry::subSaveSetting("SynWindow", "WindowLeft", "999");
        w->setWindowState(Qt::WindowMaximized);
        QVERIFY(w->isMaximized());
        w->unloadWindow();
        QCOMPARE(Registry::fcnGetSetting("SynWindow", "WindowLeft", ""), QStringLiteral("999"));
        // A saved left that is no number counts as 0.
        Registry::subSaveSetting("SynWindow", "WindowLeft", "abc");
        frmSynthesis *v = model.window(1);
        QCOMPARE(v->x(), 0);
        // A window beyond the screen goes to the corner at three quarters of the screen.
        auto *u = model.makeWindow();
        u->mSynWhat = 1;
        u->move(screen.width() - 10, 0);
        u->resize(300, 200);
        u->Load();
        QCOMPARE(u->geometry(), QRect(0, 0, int(screen.width() * 0.75), int(screen.height() * 0.75)));
        QV_VERIFY_PROMPTS(p);
    }

    // A place saved on a larger screen comes up fitted to this one, frame
    // included, before the window shows: the size and place it has once loaded.
    void savedPlaceFitsBeforeShowing_data() {
        QTest::addColumn<int>("top");      // pixels, from the screen's available area
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        const QRect a = Globals::fcnAvailableScreen(nullptr);
        QTest::newRow("taller than the screen") << 0 << 400 << a.height() + 94;
        QTest::newRow("reaching below the screen") << a.height() / 2 << 400 << a.height() * 3 / 4;
        QTest::newRow("wider than the screen") << 0 << a.width() + 50 << 300;
        QTest::newRow("fits as saved") << 20 << 400 << 300;
    }
    void savedPlaceFitsBeforeShowing() {
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QvTest::Prompts p;
        Model model;
        const QRect avail = Globals::fcnAvailableScreen(nullptr);
        Registry::subSaveSetting("SynWindow", "WindowLeft", QString::number(qRound(Twips::fromPixelsX(10))));
        Registry::subSaveSetting("SynWindow", "WindowTop", QString::number(qRound(Twips::fromPixelsY(top))));
        Registry::subSaveSetting("SynWindow", "WindowWidth", QString::number(qRound(Twips::fromPixelsX(width))));
        Registry::subSaveSetting("SynWindow", "WindowHeight", QString::number(qRound(Twips::fromPixelsY(height))));
        const auto clear = qScopeGuard([] {
            for (const char *key : {"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight"}) Registry::subSaveSetting("SynWindow", key, "");
        });
        auto *w = model.makeWindow();
        const auto gone = qScopeGuard([&] { w->unloadWindow(); delete w; });
        w->mSynWhat = 1;
        w->move(10, 10);
        w->resize(300, 200);
        w->Load();
        QVERIFY(!w->isVisible());
        const QRect frame = Globals::fcnFrameRect(w);
        QVERIFY2(avail.contains(frame), qPrintable(QStringLiteral("%1,%2 %3 x %4 on %5 x %6").arg(frame.x()).arg(frame.y())
                                                       .arg(frame.width()).arg(frame.height()).arg(avail.width()).arg(avail.height())));
        if (top + height <= avail.height() && width <= avail.width()) QCOMPARE(w->geometry(), QRect(10, top, width, height));
        QV_VERIFY_PROMPTS(p);
    }

    void escapeAndEnterClose_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void escapeAndEnterClose() {
        QFETCH(int, key);
        QvTest::Prompts p;
        Model model;
        frmSynthesis *w = model.window(1);
        w->show();
        QVERIFY(w->isVisible());
        QTest::keyClick(w->cmdPrioritiesSort[0], Qt::Key(key));
        QVERIFY(!w->isVisible());
        QVERIFY(!w->isLoaded());
        QV_VERIFY_PROMPTS(p);
    }

    void fontStepsLastUntilTheNextLoad() {
        QvTest::Prompts p;
        Model model;
        frmSynthesis *w = model.window(1);
        const double start = w->flxSynSummary->Cell(flexcpFontSize, 1, 1).toDouble();
        w->tbSynthesis_ButtonClick(1);
        w->tbSynthesis_ButtonClick(1);
        const float chosen = model.state.summaryFontSize;
        QVERIFY(chosen > start);
        QCOMPARE(w->flxSynSummary->Cell(flexcpFontSize, 0, 0).toDouble(), double(chosen));
        w->unloadWindow();
        frmSynthesis *again = model.window(1);
        QCOMPARE(again->flxSynSummary->Cell(flexcpFontSize, 2, 1).toDouble(), double(chosen));
        QCOMPARE(again->flxSynSummaryCaptions->Cell(flexcpFontSize, 1, 1).toDouble(), double(chosen));
        QV_VERIFY_PROMPTS(p);
    }

    // The size chosen on the Details tab stays on every cell of the grid when
    // the tab is drawn again: after a mode switch, after a rename, and a
    // step back down after one redraw through the next.
    void detailsFontSizeSurvivesARedraw_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("distributive") << "distributive";
        QTest::newRow("ideal") << "ideal";
        QTest::newRow("rename") << "rename";
        QTest::newRow("smaller after a redraw, then ideal") << "smaller";
    }
    void detailsFontSizeSurvivesARedraw() {
        QFETCH(QString, then);
        QvTest::Prompts p;
        Model model(deepModel);
        frmSynthesis *w = model.window(1);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->setCurrentTab(1);
        QCOMPARE(w->currentTab(), 1);
        FlexGrid *g = w->flxSynDetails();
        QVERIFY(g && g->Rows() > 2);
        const double start = g->Cell(flexcpFontSize, 1, 1).toDouble();
        w->tbSynthesis_ButtonClick(1);
        w->tbSynthesis_ButtonClick(1);
        QVERIFY(g->Cell(flexcpFontSize, 1, 1).toDouble() > start);
        double chosen = g->Cell(flexcpFontSize, 1, 1).toDouble();
        if (then == QLatin1String("smaller")) {
            w->optSynIdeal[1]->click();
            QCoreApplication::processEvents();
            w->tbSynthesis_ButtonClick(2);
            chosen = w->flxSynDetails()->Cell(flexcpFontSize, 1, 1).toDouble();
            QVERIFY(chosen > start);
        }
        if (then == QLatin1String("distributive")) w->optSynIdeal[1]->click();
        else if (then == QLatin1String("ideal") || then == QLatin1String("smaller")) w->optSynIdeal[2]->click();
        else QVERIFY(HierarchyEdits::renameAlternative(model.m, QStringLiteral("A1"), QStringLiteral("Alef")));
        QCoreApplication::processEvents();
        QCOMPARE(w->currentTab(), 1);
        g = w->flxSynDetails();
        QVERIFY(g && g->Rows() > 2);
        // The grid was filled again (the rename shows), in the size chosen.
        if (then == QLatin1String("rename")) {
            bool renamed = false;
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c) renamed = renamed || g->TextMatrix(r, c) == QLatin1String("Alef");
            QVERIFY(renamed);
        }
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                QVERIFY2(g->Cell(flexcpFontSize, r, c).toDouble() == chosen,
                         qPrintable(QStringLiteral("row %1, column %2: %3 pt, chosen %4 (%5 at first)")
                                        .arg(r).arg(c).arg(g->Cell(flexcpFontSize, r, c).toDouble()).arg(chosen).arg(start)));
        QV_VERIFY_PROMPTS(p);
    }

    // With no node selected in the tree (a click on its empty area), the list
    // is laid out as it is with one: names whole, the bars their full width.
    void summaryLayoutWithoutASelectedNode() {
        QvTest::Prompts p;
        Model model;
        auto shown = [&] {
            frmSynthesis *w = model.window(1);
            w->show();
            w->resize(600, 400);
            [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(w);
            QCoreApplication::processEvents();
            return w;
        };
        frmSynthesis *withNode = shown();
        TreeViews::mtv(model.m)->setSelectedItem(TreeNode());
        QVERIFY(TreeViews::mtv(model.m)->SelectedItem().isNull());
        frmSynthesis *without = shown();
        FlexGrid *a = withNode->flxSynSummary, *b = without->flxSynSummary;
        QCOMPARE(rows(without), rows(withNode));
        QCOMPARE(b->width(), a->width());
        for (int c = 1; c <= 3; ++c) QCOMPARE(b->ColWidth(c), a->ColWidth(c));
        QFont bold = b->font();
        bold.setBold(true);
        QVERIFY(Twips::toPixelsX(b->ColWidth(1)) >= QFontMetrics(bold).horizontalAdvance(QStringLiteral("Gamma")));
        QVERIFY(b->ColWidth(3) >= 1500);
        withNode->hide();
        without->hide();
        QV_VERIFY_PROMPTS(p);
    }

    void summaryLayout() {
        QvTest::Prompts p;
        Model model;
        frmSynthesis *w = model.window(1);
        FlexGrid *g = w->flxSynSummary;
        g->resize(100, 200);   // narrower than the names and the bar
        w->vsElSynSummary_ResizeChildren();
        QCOMPARE(g->ColWidth(3), 1500);
        QVERIFY(g->ColWidth(1) >= 0);
        QVERIFY(!g->ExtendLastCol());
        g->resize(900, 200);
        w->vsElSynSummary_ResizeChildren();
        const int W = int(Twips::fromPixelsX(900));
        QCOMPARE(g->ColWidth(3), W - g->ColWidth(1) - g->ColWidth(2) - 300);
        // Only row 0: nothing is laid out.
        g->setRows(1);
        g->setColWidth(3, 111);
        w->vsElSynSummary_ResizeChildren();
        QCOMPARE(g->ColWidth(3), 111);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_SynthesisSummary)

} // namespace tests_synthesissummary
#include "tst_synthesissummary.moc"
