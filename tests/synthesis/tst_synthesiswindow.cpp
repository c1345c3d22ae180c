// The synthesis window and the main window's synthesis commands on a real
// main window loaded from a fixture model: the details printed,
// the participant in the heading, the sample's synthesis beside the data
// grid, the commands opening the window, the copy entry, the mode toggle
// and the main window's views that follow it.
#include "ModelFixture.h"
#include "PageCheck.h"
#include "QvTest.h"
#include "SynthesisModels.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "common/ProcessState.h"
#include "common/Globals.h"
#include "common/Registry.h"
#include "datagrid/DataGridTotals.h"
#include "synthesis/frmSynthesis.h"
#include "synthesis/SynthesisWindowHost.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "output/print/frmPrint.h"
#include "synthesis/SynthesisDetails.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "model/ops/HierarchyEdits.h"
#include "model/ops/WindowEdits.h"

namespace tests_synthesiswindow {

namespace {

using namespace SynthesisModels;

struct Model {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &main = *owner;
    ModelContext &m = *modelOf(&main);
    explicit Model(const Setup &setup = judgedModel, bool ideal = false) {
        static int count = 0;
        const QFileInfo fi(makeModel(QStringLiteral("syn%1").arg(++count), setup));
        m.mDbSource = 1;
        m.mLocation = fi.absolutePath() + QLatin1Char('/');
        m.mModelName = fi.fileName();
        WindowParts::subFileLoad(main);
        m.mSynIdeal = ideal ? -1 : 0;
        m.mNotAllEvaluated = false;
        for (const char *key : {"ID_ViewModeIdeal", "ID_ViewModeDistributive"})
            if (!WindowParts::tlbMain(main)->ToolExists(QString::fromLatin1(key)))
                WindowParts::tlbMain(main)->AddTool(QString::fromLatin1(key), QString::fromLatin1(key), ToolKind::StateButton);
        select("N1");
    }
    void select(const char *key) { TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QString::fromLatin1(key))); }
    // A loaded, unshown window in a mode, as the copy entry leaves one.
    frmSynthesis *window(int mode) {
        auto *w = new frmSynthesis(m, synthesisWindowHost(main), widgetOf(&main));
        w->mParentFrmMain = guardedWindow(&main);
        w->mSynWhat = qint16(mode);
        w->move(10, 10);
        w->resize(500, 400);
        w->Load();
        return w;
    }
    int tool(const char *key) { return WindowParts::tlbMain(main)->Tools(QString::fromLatin1(key)).State(); }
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

class tst_SynthesisWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Details printed with long objective names: the page shows every column
    // the window shows (the Level 1 names among them, a Level 1 leaf's rows
    // named), wrapped within their cells, read back from the pages and from
    // the PDF.
    void detailsPrintEveryColumn_data() {
        QTest::addColumn<bool>("byAlts");
        QTest::newRow("by objectives") << false;
        QTest::newRow("by alternatives") << true;
    }
    void detailsPrintEveryColumn() {
        QFETCH(bool, byAlts);
        const QString quality = QStringLiteral("Quality of the neighbourhood, the buildings and the roads that reach the site");
        const QString price = QStringLiteral("Price of the land with the taxes and the fees of the first five years");
        const QString leaf = QStringLiteral("Access for the clients who come by train, by bus or on foot from the centre");
        QvTest::Prompts p;
        Model model([&](db::Connection &cn) {
            deepModel(cn);
            cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N2'"), {quality});
            cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N3'"), {price});
            cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N4'"),
                       {QStringLiteral("Quality measured by the people who live and work around the site today")});
            cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N5'"),
                       {QStringLiteral("Price as the agents of the three banks that lend for it have set it")});
            // A leaf at the first level beside the two objectives with children.
            cn.Execute(QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (6, 'N6', ?, 'N1')"), {leaf});
            cn.Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = 0.3 WHERE NID IN ('N2', 'N3')"));
            cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority, "
                                      "Eigenvalue, NumMissing, JMode, JType) VALUES (0, 'N6', 0, -1, 0, 0, 0.4, 3, 0, 'N', 'I')"));
            for (const char *a : {"A1", "A2", "A3"})
                cn.Execute(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority, Dormant) VALUES (0, ?, 'N6', ?, 0)"),
                           {QString::fromLatin1(a), 1.0 / 3});
        });
        // Synthesize > With Respect to Goal, Details, File > Print Preview, in the window the command opens.
        p->expectDialog(QStringLiteral("frmSynthesis"), false, [&](QDialog &d) {
            auto *w = qobject_cast<frmSynthesis *>(&d);
            QVERIFY(w);
            w->resize(1400, 700);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->setCurrentTab(1);
            QCOMPARE(w->currentTab(), 1);
            if (byAlts) {
                QVERIFY(w->mDetails && w->mDetails->chkByAlts);
                w->mDetails->chkByAlts->click();
                QVERIFY(w->mDetails->chkByAlts->isChecked());
            }
            QCoreApplication::processEvents();
            FlexGrid &g = *w->flxSynDetails();
            // The columns the window shows, by their headings.
            QStringList headings;
            for (int c = 0; c < g.Cols(); ++c)
                if (!g.ColHidden(c) && g.ColWidth(c) > 0 && !g.TextMatrix(0, c).trimmed().isEmpty()) headings << g.TextMatrix(0, c).trimmed();
            QVERIFY2(headings.contains(QStringLiteral("Level 1")), qPrintable(headings.join(QLatin1Char('|'))));
            w->mnuFilePrintPreview_Click();
            QPointer<frmPrint> print = WindowCalls::mfrmPrint(model.main);
            QVERIFY(print);
            const auto dropPrint = qScopeGuard([&] { delete print.data(); });
            const QList<PageCheck::Page> pages = PageCheck::readAll(print->vp());
            QVERIFY(!pages.isEmpty());
            PageCheck::readAll(print->vp(), 96).first().image.save(QStringLiteral("details-%1.png").arg(byAlts ? "alts" : "objectives"));
            QStringList all;
            for (const PageCheck::Page &page : pages) {
                QCOMPARE(PageCheck::offPaper(page), QStringList());
                all << page.all();
            }
            const QString printed = all.join(QLatin1Char(' ')).simplified();
            QVERIFY2(printed.contains(QStringLiteral("Synthesis: Details")), qPrintable(printed.left(300)));
            for (const QString &h : headings) QVERIFY2(printed.contains(h), qPrintable(h + QStringLiteral(" in ") + printed.left(400)));
            // Every name, wrapped or not, word for word.
            const QStringList words = printed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &name : {quality, price, leaf})
                for (const QString &word : name.split(QLatin1Char(' ')))
                    QVERIFY2(words.contains(word), qPrintable(word + QStringLiteral(" of ") + name + QStringLiteral(" in ") + printed.left(600)));
            // A reader of the PDF sees the same, and a page for a person to look at.
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("details.pdf"));
            QVERIFY(print->vp().writePdf(pdf));
            const QString text = PageCheck::pdfText(pdf).simplified();
            for (const QString &h : headings) QVERIFY2(text.contains(h), qPrintable(h + QStringLiteral(" in ") + text.left(400)));
            const QStringList pdfWords = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &name : {quality, leaf})
                for (const QString &word : name.split(QLatin1Char(' '))) QVERIFY2(pdfWords.contains(word), qPrintable(word + QStringLiteral(" in ") + text.left(600)));
        });
        WindowCalls::mnuSynthesize_Click(model.main, 1);
        QV_VERIFY_PROMPTS(p);
    }

    void headingNamesTheParticipant() {
        QvTest::Prompts p;
        Model model;
        model.m.mNextPersonID = 3;
        if (!WindowParts::tlbMain(model.main)->ToolExists(QStringLiteral("ID_cmbPerson")))
            WindowParts::tlbMain(model.main)->AddTool(QStringLiteral("ID_cmbPerson"), QString(), ToolKind::Combo);
        WindowParts::tlbMain(model.main)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().Clear();   // the model's list names nobody here
        frmSynthesis *w = model.window(1);
        // A box that names nobody adds nothing.
        QCOMPARE(captions(w).value(0), QStringLiteral("Synthesis with respect to: "));
        WindowParts::tlbMain(model.main)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().setText(QStringLiteral("Dana Reyes"));
        w->subSynthesisSummary();
        QCOMPARE(captions(w).value(0), QStringLiteral("Dana Reyes instance -- Synthesis with respect to: "));
        model.m.mNextPersonID = 1;
        w->subSynthesisSummary();
        QCOMPARE(captions(w).value(0), QStringLiteral("Synthesis with respect to: "));
        QV_VERIFY_PROMPTS(p);
    }

    // The bundled sample is one decision told twice: the synthesis from the
    // goal and the data grid's totals rank the five buildings alike in both
    // modes (the cheaper rent counts for more), and in distributive mode they
    // are the same numbers. Figures by hand from the weights and values of the
    // participant a login without a name shows, the combined one.
    void sampleSynthesisAndDataGridAgree_data() {
        QTest::addColumn<bool>("ideal");
        QTest::addColumn<QList<double>>("grid");   // Downtown, Riverside, Airport, Old town, Suburban
        QTest::newRow("ideal") << true << QList<double>{0.2137, 0.5338, 0.5672, 0.3439, 0.8148};
        QTest::newRow("distributive") << false << QList<double>{0.0822, 0.2176, 0.2242, 0.1387, 0.3375};
    }
    void sampleSynthesisAndDataGridAgree() {
        QFETCH(bool, ideal);
        QFETCH(QList<double>, grid);
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("sample-story/Sample.ahp")));
        const QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &main = *owner;
        ModelContext &m = *modelOf(&main);
        {
            QvTest::Prompts p;
            QvTest::loadWithoutName(main, path, *p);
        }
        QVERIFY(m.mAdoCn);
        const auto closeAtEnd = qScopeGuard([&] { m.mAdoCn->Close(); });
        m.mSynIdeal = ideal ? -1 : 0;

        DataGrid::TotalsRequest r;
        r.ideal = ideal;
        const DataGrid::TotalsResult totals = DataGrid::computeTotals(m, r);
        QCOMPARE(m.mcAltsGlobal.Count(), 5);
        for (int k = 1; k <= 5; ++k)
            QVERIFY2(std::abs(totals.sums[size_t(k)] - grid[k - 1]) < 5e-5 && m.mPID == 1,
                     qPrintable(QStringLiteral("%1: %2").arg(k).arg(totals.sums[size_t(k)])));

        std::vector<double> priorities;
        float largest = 0;
        QStringList names;
        std::vector<bool> infeasible(1001, false);
        int count = 0, levels = 0;
        WindowParts::subSynthesizeFrom(main, 1, priorities, largest, names, infeasible, count, levels);
        QCOMPARE(count, 5);
        auto order = [](const std::function<double(int)> &score) {
            QList<int> k{1, 2, 3, 4, 5};
            std::stable_sort(k.begin(), k.end(), [&](int a, int b) { return score(a) > score(b); });
            return k;
        };
        const QList<int> byGrid = order([&](int k) { return totals.sums[size_t(k)]; });
        QCOMPARE(byGrid, (QList<int>{5, 3, 2, 4, 1}));   // Suburban campus first, Downtown tower last
        QCOMPARE(order([&](int k) { return priorities[size_t(k)]; }), byGrid);
        QCOMPARE(names.value(5).trimmed(), QStringLiteral("Suburban campus"));
        if (!ideal)
            for (int k = 1; k <= 5; ++k) QVERIFY(std::abs(priorities[size_t(k)] - totals.sums[size_t(k)]) < 5e-5);
    }

    // A goal alone has nothing to synthesize: the command says so and opens
    // no window; the goal is never listed as a result of its own.
    void emptyModelHasNothingToSynthesize() {
        Model model([](db::Connection &cn) { cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = 'Empty test' WHERE NID = 'N1'")); });
        QCOMPARE(TreeViews::mtv(model.m)->NodeCount(), 1);
        model.m.mNotAllEvaluated = true;
        for (int mode : {1, 2}) {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("There is nothing to synthesize yet"));
            WindowCalls::mnuSynthesize_Click(model.main, mode);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!WindowCalls::mFrmSynthesis(model.main));
        }
        std::vector<double> priorities;
        float largest = 1;
        QStringList names;
        std::vector<bool> infeasible;
        int count = -1, levels = 0;
        WindowParts::subSynthesizeFrom(model.main, 1, priorities, largest, names, infeasible, count, levels);
        QCOMPARE(largest, 0.0f);
        QCOMPARE(count, 0);
    }

    void commandsWithoutJudgementsOpenNothing() {
        Model model(unjudgedModel);
        for (int mode : {1, 2, 3}) {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, kNotEnough);
            WindowCalls::mnuSynthesize_Click(model.main, mode);
            QVERIFY(!WindowCalls::mFrmSynthesis(model.main));
            QVERIFY(p->asked().value(0).title.startsWith(QLatin1String("Quorvane")));   // no title of its own
            QV_VERIFY_PROMPTS(p);
        }
    }

    void commandOpensTheWindowInItsMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("first");
        QTest::newRow("from the goal") << 1 << "Alpha|.380";
        QTest::newRow("from the current node") << 2 << "Alpha|.500";
        QTest::newRow("through level 2") << 3 << "Quality|.600";
    }
    void commandOpensTheWindowInItsMode() {
        QFETCH(int, mode);
        QFETCH(QString, first);
        QvTest::Prompts p;
        Model model(deepModel);
        model.select("N2");
        QPointer<frmSynthesis> seen;
        p->expectDialog(QStringLiteral("frmSynthesis"), false, [&](QDialog &d) {
            seen = qobject_cast<frmSynthesis *>(&d);
            QVERIFY(seen);
            QCOMPARE(int(seen->mSynWhat), mode);
            QCOMPARE(windowOf(seen->mParentFrmMain), &model.main);
            QCOMPARE(rows(seen).value(0), first);
            QVERIFY(WindowCalls::mfrmSynthesisLoaded(model.main));
        });
        WindowCalls::mnuSynthesize_Click(model.main, mode);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(seen);
        QVERIFY(!WindowCalls::mFrmSynthesis(model.main));
        QVERIFY(!WindowCalls::mfrmSynthesisLoaded(model.main));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!seen);
    }

    void synthesisTabRunsTheCommand() {
        QvTest::Prompts p;
        Model model(unjudgedModel);
        WindowParts::Tab1(model.main)->setCurrTab(0);
        // The synthesis tab is never entered: it runs the synthesis of the current node.
        p->expectMessage(Prompt::vbOK, kNotEnough);
        WindowParts::Tab1(model.main)->setCurrTab(5);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(WindowParts::Tab1(model.main)->CurrTab(), 0);
    }

    void copyEntryKeepsOneHiddenWindow() {
        QvTest::Prompts p;
        Model model;
        WindowCalls::QvcCopySynthesisSummaryToClipboard(model.main);
        QPointer<frmSynthesis> first = WindowCalls::mFrmSynthesis(model.main);
        QVERIFY(first);
        QVERIFY(first->isHidden());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Alternative\tPriority\r\nAlpha\t.380\r\nBeta\t.260\r\nGamma\t.360\r\n"));
        WindowCalls::QvcCopySynthesisSummaryToClipboard(model.main);
        QCOMPARE(WindowCalls::mFrmSynthesis(model.main).data(), first.data());
        // The synthesize command shows that window, in its own mode, then drops it.
        model.select("N2");
        p->expectDialog(QStringLiteral("frmSynthesis"), false, [&](QDialog &d) {
            QCOMPARE(&d, static_cast<QDialog *>(first.data()));
            QCOMPARE(rows(first).value(0), QStringLiteral("Alpha|.500"));
        });
        WindowCalls::mnuSynthesize_Click(model.main, 2);
        QVERIFY(!WindowCalls::mFrmSynthesis(model.main));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        WindowCalls::QvcCopySynthesisSummaryToClipboard(model.main);
        QVERIFY(WindowCalls::mFrmSynthesis(model.main));
        QV_VERIFY_PROMPTS(p);
    }

    void modeToggle() {
        QvTest::Prompts p;
        Model model;
        frmSynthesis *w = model.window(1);
        model.m.changes().setUnsavedByHand(false);
        model.m.mSensOpen = true;
        w->optSynIdeal[2]->click();
        QCOMPARE(int(model.m.mSynIdeal), -1);
        QVERIFY(model.m.mEditsNotInWorkingCopy);
        QVERIFY(!model.m.mSensOpen);
        QCOMPARE(rows(w), (QStringList{"Alpha|.393", "Beta|.264", "Gamma|.343"}));
        QCOMPARE(model.tool("ID_ViewModeIdeal"), 1);
        QCOMPARE(model.tool("ID_ViewModeDistributive"), 0);
        QVERIFY(model.m.mStateWasChangedByUser);
        // The same mode again: no new synthesis, nothing marked, tools refreshed.
        model.m.changes().setUnsavedByHand(false);
        model.m.mSensOpen = true;
        WindowParts::tlbMain(model.main)->Tools(QStringLiteral("ID_ViewModeIdeal")).setState(0);
        w->flxSynSummary->setTextMatrix(1, 2, QStringLiteral("kept"));
        w->optSynIdeal_Click(2);
        QVERIFY(!model.m.mEditsNotInWorkingCopy);
        QVERIFY(model.m.mSensOpen);
        QCOMPARE(w->flxSynSummary->TextMatrix(1, 2), QStringLiteral("kept"));
        QCOMPARE(model.tool("ID_ViewModeIdeal"), 1);
        w->optSynIdeal_Click(1);
        QCOMPARE(int(model.m.mSynIdeal), 0);
        QCOMPARE(rows(w), (QStringList{"Alpha|.380", "Beta|.260", "Gamma|.360"}));
        QCOMPARE(model.tool("ID_ViewModeDistributive"), 1);
        QV_VERIFY_PROMPTS(p);
    }

    // A shown window follows the model: a change made elsewhere (an
    // operation called alone, as a host session makes one) is drawn when the
    // event loop next runs, one made inside a command once the command is
    // done, each once; an unloaded window follows no more, and one loaded
    // unseen fills again when it is next used.
    void followsTheModel() {
        QvTest::Prompts p;
        Model model;
        frmSynthesis *w = model.window(1);
        w->show();
        QCOMPARE(rows(w).value(0), QStringLiteral("Alpha|.380"));
        QVERIFY(HierarchyEdits::renameAlternative(model.m, QStringLiteral("A1"), QStringLiteral("Alef")));
        QCOMPARE(rows(w).value(0), QStringLiteral("Alpha|.380"));
        QCoreApplication::processEvents();
        QCOMPARE(rows(w).value(0), QStringLiteral("Alef|.380"));
        {
            const ModelChanges::Command command(model.m.changes());
            QVERIFY(WindowEdits::chooseSynthesisMode(model.m, true));
            QCoreApplication::processEvents();
            QCOMPARE(rows(w).value(0), QStringLiteral("Alef|.380"));
        }
        QCOMPARE(rows(w), (QStringList{"Alef|.393", "Beta|.264", "Gamma|.343"}));
        QVERIFY(w->optSynIdeal[2]->isChecked());
        w->flxSynSummary->setTextMatrix(1, 2, QStringLiteral("kept"));
        QCoreApplication::processEvents();
        QCOMPARE(w->flxSynSummary->TextMatrix(1, 2), QStringLiteral("kept"));
        w->unloadWindow();
        QVERIFY(HierarchyEdits::renameAlternative(model.m, QStringLiteral("A1"), QStringLiteral("Alpha")));
        QCoreApplication::processEvents();
        QCOMPARE(w->flxSynSummary->TextMatrix(1, 1), QStringLiteral("Alef"));

        WindowCalls::QvcCopySynthesisSummaryToClipboard(model.main);
        frmSynthesis *unseen = WindowCalls::mFrmSynthesis(model.main);
        QVERIFY(unseen && unseen->isHidden());
        QVERIFY(HierarchyEdits::renameAlternative(model.m, QStringLiteral("A1"), QStringLiteral("Aleph")));
        QCoreApplication::processEvents();
        QCOMPARE(rows(unseen).value(0), QStringLiteral("Alpha|.393"));
        WindowCalls::QvcCopySynthesisSummaryToClipboard(model.main);
        QCOMPARE(rows(unseen).value(0), QStringLiteral("Aleph|.393"));
        QV_VERIFY_PROMPTS(p);
    }

    // The mode chosen in the synthesis window reaches the data grid: its
    // corner names the mode the View menu shows once the grid is entered.
    void modeChosenHereReachesTheDataGrid() {
        QvTest::Prompts p;
        Model model(judgedModel, true);
        WindowParts::subSwitchInAltDataGrid(model.main);
        const int corner = model.m.mposAlts;
        QCOMPARE(WindowParts::flxData(model.main)->TextMatrix(0, corner), QStringLiteral("Ideal mode"));
        frmSynthesis *w = model.window(1);
        w->optSynIdeal[1]->click();
        QCOMPARE(int(model.m.mSynIdeal), 0);
        QCOMPARE(model.tool("ID_ViewModeDistributive"), 1);
        WindowParts::subSwitchInAltDataGrid(model.main);
        QCOMPARE(WindowParts::flxData(model.main)->TextMatrix(0, corner), QStringLiteral("Distributive mode"));
        QV_VERIFY_PROMPTS(p);
    }

    void mainWindowModeToggle() {
        QvTest::Prompts p;
        Model model(judgedModel, true);
        WindowCalls::switchSynMode(model.main);
        QCOMPARE(int(model.m.mSynIdeal), 0);
        WindowCalls::switchSynMode(model.main);
        QCOMPARE(int(model.m.mSynIdeal), -1);
        model.m.mIE = true;
        WindowCalls::lblSynMode_Click(model.main);
        QCOMPARE(int(model.m.mSynIdeal), -1);
        model.m.mIE = false;
        WindowCalls::lblSynMode_Click(model.main);
        QCOMPARE(int(model.m.mSynIdeal), 0);
        QV_VERIFY_PROMPTS(p);
    }

};

QV_TEST_MAIN(tst_SynthesisWindow)

} // namespace tests_synthesiswindow
#include "tst_synthesiswindow.moc"
