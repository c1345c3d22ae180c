// The model report on a real main window (offscreen) over a model file made
// from the schema, with documents, the notes of three participants and of the
// combined one, pros and cons and cluster boxes, and on the sample model:
// the sections the window shows (its tree, lists, grids, panes and tabs)
// chosen in the reports dialog, read back from the printed pages (and one
// whole report through pdftotext); the participants list and the model's
// saved query; the tree's question cancelled on both paths; the footer; the
// window left as found. The sections of a model alone are in
// tst_modelreport.cpp.
#include "ModelFixture.h"
#include "PageCheck.h"
#include "TreeFixture.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "common/MBform.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "engine/EngineSupport.h"
#include "synthesis/frmSynthesis.h"
#include "synthesis/SynthesisWindowHost.h"
#include "shell/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "output/print/frmPrint.h"
#include "output/report/QuestionnaireChoice.h"
#include "output/report/frmReports.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shell/WindowParts.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "structuring/StructuringPanes.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "synthesis/SynthesisCommands.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <array>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace tests_modelreportwindow {

namespace {

using S = frmReports::Section;

// The reports dialog unloaded and the print window it left deleted, as
// closing them does.
void unloadReports(frmMain &m, QPointer<frmReports> &d) {
    if (d) d->Form_Unload();
    delete d.data();
    if (m.mfrmPrint) delete m.mfrmPrint.data();
}

// Lays the report out with the sections and lists the dialog has chosen,
// as its preview does; the main window's print window holds the pages.
frmPrint &printReport(frmMain &m) {
    gProcess().gPrintCaller = 4;
    Engine::calcState().gPrintingModelReport = true;
    frmPrint &w = frmPrint::forMain(m);
    w.Print_ActiveControl();
    Engine::calcState().gPrintingModelReport = false;
    return w;
}

// The texts cut on any of the pages, each as "page n: text: why".
QStringList cutOnPages(const QList<PageCheck::Page> &pages) {
    QStringList out;
    for (int i = 0; i < pages.size(); ++i)
        for (const QString &cut : PageCheck::cutInCells(pages[i])) out << QStringLiteral("page %1: ").arg(i + 1) + cut;
    return out;
}

// The sample model loaded in a window, as the facilitator.
std::unique_ptr<frmMain> sample(const QString &path) {
    auto m = std::make_unique<frmMain>();
    QvTest::Prompts p;
    QvTest::loadWithoutName(*m, path, *p);
    return m;
}

// The sample model, built in the test folder folder, loaded in a window of
// its own; the reports dialog opened on it is unloaded, and the model
// closed, at the end of the test.
struct SampleReport {
    QString path;
    std::unique_ptr<frmMain> owner;
    frmMain &m;
    QPointer<frmReports> d;
    explicit SampleReport(const QString &folder)
        : path(QvTest::buildSampleModel(QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp"))), owner(sample(path)), m(*owner) {}
    ~SampleReport() {
        unloadReports(m, d);
        if (m.model().mAdoCn) m.model().mAdoCn->Close();
    }
    frmReports *open() {
        d = new frmReports(m.model(), printWindowHost(m), &m);
        return d;
    }
};

QString rtf(const QString &text) { return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + text + QLatin1Char('}'); }

struct Report : TreeFixture {
    QvTest::ModelFile file;
    QPointer<frmReports> d;

    explicit Report(bool facilitator = true, const QString &participant = QString()) {
        m.model().mAdoCn = file.connection();
        m.model().mDbSource = 1;
        m.model().mFacilitator = facilitator;
        m.model().mParticipantName = participant;
        m.model().mPID = facilitator ? 0 : 2;
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "Cost", 0.5, true);
        node("N1", "N3", "Quality", 0.5, true);
        node("N3", "N4", "Looks", 0.5, true);
        node("N3", "N5", "Looks", 0.5, true);
        alt("A1", "Alpha");
        alt("A2", "Beta");
        alt("A'3", "Gamma");
        file.execRows("INSERT INTO People (PID, PersonName, Participating) VALUES (?, ?, ?)",
                      {{2, "Ann", -1}, {3, "Bob", -1}, {4, "Combined", 0}});
        file.execRows("INSERT INTO Documents (NID, INFODOC) VALUES (?, ?)",
                      {{"N1", rtf("goal text")}, {"N2", rtf("cost text")}, {"N4", rtf("first looks text")},
                       {"N5", rtf("second looks text")}, {"A1", rtf("alpha text")}, {"A'3", rtf("gamma text")},
                       {"A2", "{\\rtf1 {\\b broken beta text"}});
        file.execRows("INSERT INTO NodeInfo (PID, NID, Note) VALUES (?, ?, ?)",
                      {{2, "N2", rtf("ann on cost")}, {3, "N2", rtf("bob on cost")}, {4, "N2", rtf("combined on cost")},
                       {9, "N2", rtf("stranger on cost")}});
        file.execRows("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, ?, ?, ?, ?, ?)",
                      {{2, "N1", "N2", "N3", 2.0, rtf("ann on the pair")}, {4, "N1", "N2", "N3", 2.0, rtf("combined on the pair")}});
        file.execRows("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (?, ?, ?, ?, ?)",
                      {{4, "A'3", "N2", "5", rtf("combined on gamma data")}, {2, "A'3", "N2", "5", rtf("ann on gamma data")}});
        proCon(1, 2, "cheap to run");
        select("N1");
        gProcess().gPrintAborted = false;
    }
    ~Report() {
        unloadReports(m, d);
        Engine::calcState().gPrintingModelReport = false;
    }
    void proCon(int id, int forAlt, const QString &text) {
        cPC p;
        p.PCid = id;
        p.PC4A = qint16(forAlt);
        p.desc = text;
        p.PCtype = QStringLiteral("PRO");
        m.model().store().mcProCons.Add(p, QString::number(id));
    }
    frmReports &open() {
        d = new frmReports(m.model(), printWindowHost(m), &m);
        return *d;
    }
    frmReports &tick(std::initializer_list<int> boxes) {
        frmReports &r = d ? *d : open();
        for (int b : boxes) r.chkReport[b]->setChecked(true);
        return r;
    }
    frmPrint &window() { return frmPrint::forMain(m); }
    // The report laid out as the dialog's preview lays it out.
    QList<PageCheck::Page> run() { return PageCheck::readAll(printReport(m).vp()); }
    static QString all(const QList<PageCheck::Page> &pages) {
        QStringList t;
        for (const auto &p : pages) t << p.all();
        return t.join(QLatin1Char(' '));
    }
};

} // namespace

class tst_modelreportwindow : public QObject {
    Q_OBJECT
private slots:

    // The participants list by the dialog's choice, the model's saved query untouched.
    void participantsKeepTheQuery() {
        Report f;
        f.m.model().mPeopleActive = QStringLiteral("select * from People where PID = 2 order by PID");
        frmReports &r = f.tick({S::Participants});
        r.optParticipants[0]->setChecked(true);
        const auto pages = f.run();
        const QString text = Report::all(pages);
        QVERIFY(text.contains(QStringLiteral("List of Participants")));
        QVERIFY(text.contains(QStringLiteral("Ann")) && text.contains(QStringLiteral("Bob")));
        QCOMPARE(f.m.model().mPeopleActive, QStringLiteral("select * from People where PID = 2 order by PID"));
    }

    // Cancelling the tree's question stops the report at once on both paths:
    // no later section, nothing shown.
    void treeCancelStops_data() {
        QTest::addColumn<int>("view");
        QTest::newRow("priorities shown") << 1;
        QTest::newRow("names only") << 0;
    }
    void treeCancelStops() {
        QFETCH(int, view);
        Report f;
        f.m.model().mViewLocalGlobal = 1;
        frmReports &r = f.tick({S::Hierarchy, S::Alternatives});
        if (view == 1) r.chkReport[S::TreePriorities]->setChecked(true);
        f.select("N3");
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &dlg) { static_cast<MBform &>(dlg).cmd[0]->click(); });
        const auto pages = f.run();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(gProcess().gPrintAborted);
        QVERIFY(!Report::all(pages).contains(QStringLiteral("Alternatives")));
        QCOMPARE(f.m.model().mViewLocalGlobal, 1);
        gProcess().gPrintAborted = false;
    }

    // An alternative's pros and cons by the key its entry keeps: the one
    // before it without any does not shift the numbers.
    void prosConsByKey() {
        Report f;
        frmReports &r = f.tick({S::ProsConsView});
        QCOMPARE(r.lstAlts->count(), 1);
        r.lstAlts->item(0)->setSelected(true);
        const auto pages = f.run();
        const QString text = Report::all(pages);
        QVERIFY(text.contains(QStringLiteral("Pros and Cons for Beta")));
        QVERIFY(!text.contains(QStringLiteral("Pros and Cons for Alpha")));
    }

    // A whole report of many sections, as a reader of the PDF sees it: the
    // sections in their order.
    void wholeReportAsPdf() {
        Report f;
        frmReports &r = f.tick({S::GoalInfo, S::Alternatives, S::AllProsCons, S::InfoDocuments, S::Participants, S::Notes});
        r.optParticipants[0]->setChecked(true);
        f.run();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(f.window().vp().writePdf(path));
        QString why;
        const QString text = PageCheck::pdfText(path, &why);
        QVERIFY2(!text.isEmpty(), qPrintable(why));
        const QStringList order{"goal text", "Alternatives", "Information Documents and Notes", "List of Participants"};
        qsizetype at = -1;
        for (const QString &s : order) {
            const qsizetype next = text.indexOf(s);
            QVERIFY2(next > at, qPrintable(s));
            at = next;
        }
    }

    // The sample model with every box ticked: each section's heading comes
    // in order, and the model file is the same afterwards.
    void sampleModelEverySection() {
        SampleReport r(QStringLiteral("modelreport"));
        frmMain &m = r.m;
        QVERIFY(m.model().mAdoCn);
        const QString &path = r.path;
        const QByteArray before = QvTest::fileHash(path);
        frmReports *d = r.open();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("No step function scales"));
        for (int i = 0; i < frmReports::SectionCount; ++i) d->chkReport[i]->setChecked(true);
        for (QListWidget *l : {d->lstAlts, d->lstPriorities, d->lstRatScales, d->lstStepScales, d->lstUC})
            for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(true);
        frmPrint &w = printReport(m);
        QVERIFY(!gProcess().gPrintAborted);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));
        QVERIFY(w.vp().writePdf(pdf));
        const QString text = PageCheck::pdfText(pdf);
        const QStringList order{"Treeview", "Alternatives", "Data Grid", "Information Documents and Notes",
                                "List of Participants", "Synthesis"};
        qsizetype at = -1;
        for (const QString &h : order) {
            const qsizetype next = text.indexOf(h, at + 1);
            QVERIFY2(next > at, qPrintable(h));
            at = next;
        }
        // The summary names its alternatives, and the curves and questionnaires carry their labels.
        QVERIFY(text.mid(text.indexOf(QStringLiteral("Synthesis: Summary"))).contains(QStringLiteral("Suburban campus")));
        QVERIFY(text.contains(QStringLiteral("Xaxis")) && text.contains(QStringLiteral("Circle one number per row")));
        if (!qEnvironmentVariableIsEmpty("QV_REPORT_PDF")) QFile::copy(pdf, qEnvironmentVariable("QV_REPORT_PDF"));
        QCOMPARE(QvTest::fileHash(path), before);
    }

    // The report prints the model whichever tab is current: the model's
    // name under its heading, the whole hierarchy (every node, also those
    // made in the session) and one priority graph per chosen objective,
    // each for its own objective, read back from the PDF.
    void sampleReportFromEveryTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("built");
        QTest::newRow("model view") << 0 << false;
        QTest::newRow("data grid") << 8 << false;
        QTest::newRow("data grid, nodes made in the session") << 8 << true;
    }
    void sampleReportFromEveryTab() {
        QFETCH(int, tab);
        QFETCH(bool, built);
        SampleReport r(QStringLiteral("modelreport-tabs"));
        frmMain &m = r.m;
        QVERIFY(m.model().mAdoCn);
        m.resize(1400, 900);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.mSynthesis->subConnectSynthesisEvents();   // the priorities tab's grid, as the first synthesis beside the tree makes it
        if (built) {
            // Rent with two children under Facilities, added as the tree's Insert Child adds them.
            TreeNode rent, added;
            m.hierarchyCommands().subAddChild(m.mtv->Nodes(QStringLiteral("N3")), QStringLiteral("Rent"), rent);
            QVERIFY(!rent.isNull());
            m.hierarchyCommands().subAddChild(rent, QStringLiteral("Labour"), added);
            m.hierarchyCommands().subAddChild(rent, QStringLiteral("Highway"), added);
            QCOMPARE(QvTest::childNames(m, rent.Key()), (QStringList{"Labour", "Highway"}));
        }
        if (tab == 8) m.dataGridCommands().mnuGoDataGrid_Click();
        QCOMPARE(Tabs::currentTab(m), tab);
        frmReports *d = r.open();
        for (int i = 0; i < frmReports::SectionCount; ++i) d->chkReport[i]->setChecked(i == S::Hierarchy || i == S::PriorityGraphs);
        QStringList graphs;
        for (int i = 0; i < d->lstPriorities->count(); ++i) {
            d->lstPriorities->item(i)->setSelected(true);
            graphs << m.model().mcNodeDefs.Item(d->gKeyLetter + QString::number(d->lstPriorities->item(i)->data(Qt::UserRole).toInt())).NodeName;
        }
        QVERIFY(graphs.size() >= 5);
        QvTest::Prompts p;
        if (Tabs::selectedKey(m) != QLatin1String("N1"))
            p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &dlg) { static_cast<MBform &>(dlg).cmd[2]->click(); });
        frmPrint &w = printReport(m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!gProcess().gPrintAborted);
        QCOMPARE(Tabs::currentTab(m), tab);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("tabs.pdf"));
        QVERIFY(w.vp().writePdf(pdf));
        QString text = PageCheck::pdfText(pdf);
        // The PDF's text joins "ff" and "ffi" into ligatures.
        text.replace(QChar(0xFB03), QStringLiteral("ffi")).replace(QChar(0xFB00), QStringLiteral("ff")).replace(QChar(0xFB01), QStringLiteral("fi"));
        QVERIFY2(text.contains(QStringLiteral("Model Name: Sample")), qPrintable(text.left(200)));
        const qsizetype tree = text.indexOf(QStringLiteral("Treeview")), graphsAt = text.indexOf(QStringLiteral("Priority Graphs"));
        QVERIFY(tree >= 0 && graphsAt > tree);
        const QString printedTree = text.mid(tree, graphsAt - tree);
        for (const NodeDefs &n : m.model().mcNodeDefs)
            QVERIFY2(printedTree.contains(n.NodeName), qPrintable(n.NodeName + QStringLiteral(" missing from ") + printedTree));
        // Each graph names its own objective as the last step of its path,
        // followed by its elements.
        const QStringList perGraph = text.mid(graphsAt).split(QStringLiteral("Priorities with respect to:"), Qt::SkipEmptyParts).mid(1);
        QCOMPARE(perGraph.size(), graphs.size());
        for (qsizetype i = 0; i < graphs.size(); ++i) {
            const QString g = perGraph[i].simplified();
            const QString head = g.left(g.indexOf(QStringLiteral("Inconsistency")) < 0 ? g.size() : g.indexOf(QStringLiteral("Inconsistency")));
            QVERIFY2(head.contains(graphs[i]), qPrintable(QStringLiteral("graph %1 for %2: ").arg(i + 1).arg(graphs[i]) + g.left(300)));
        }
    }

    // The alternatives section prints the list beside the tree with the
    // priorities of the node selected there: the page names that node, from
    // whichever tab the report is asked, and its figures are that node's.
    void alternativesNameTheirNode_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("report");   // else the model view printed as shown
        QTest::addColumn<bool>("defaults");   // the report's default sections, the whole tree among them
        QTest::newRow("model view, the goal") << 0 << QStringLiteral("N1") << true << false;
        QTest::newRow("model view, an objective") << 0 << QStringLiteral("N2") << true << false;
        QTest::newRow("data grid, an objective") << 8 << QStringLiteral("N2") << true << false;
        QTest::newRow("defaults, model view, an objective") << 0 << QStringLiteral("N2") << true << true;
        QTest::newRow("defaults, data grid, an objective") << 8 << QStringLiteral("N2") << true << true;
        QTest::newRow("the view printed, the goal") << 0 << QStringLiteral("N1") << false << false;
        QTest::newRow("the view printed, an objective") << 0 << QStringLiteral("N2") << false << false;
        QTest::newRow("the view printed, an objective, the whole tree") << 0 << QStringLiteral("N2") << false << true;
    }
    void alternativesNameTheirNode() {
        QFETCH(int, tab);
        QFETCH(QString, node);
        QFETCH(bool, report);
        QFETCH(bool, defaults);
        SampleReport r(QStringLiteral("modelreport-alts"));
        frmMain &m = r.m;
        QVERIFY(m.model().mAdoCn);
        m.resize(1400, 900);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.model().mViewLocalGlobal = 1;
        if (tab == 8) m.dataGridCommands().mnuGoDataGrid_Click();
        m.mtv->setSelectedItem(m.mtv->Nodes(node));
        m.hierarchyCommands().updatePriorityTxts();
        // The node's figures as the list shows them before the print.
        QStringList figures;
        for (int row = 0; row < m.flxAlts->Rows(); ++row) figures << m.flxAlts->TextMatrix(row, 1);
        QvTest::Prompts p;
        frmPrint *printed = nullptr;
        if (report) {
            frmReports *d = r.open();
            if (defaults) {
                d->cmdSelectAll->click();
                d->chkReport[S::AltPriorities]->setChecked(true);
                // The whole tree is printed, which selects the goal on the way.
                if (node != QLatin1String("N1"))
                    p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &dlg) { static_cast<MBform &>(dlg).cmd[2]->click(); });
            } else {
                for (int i = 0; i < frmReports::SectionCount; ++i) d->chkReport[i]->setChecked(i == S::Alternatives || i == S::AltPriorities);
            }
            printed = &printReport(m);
        } else {
            // The tree printed from the objective down.
            if (node != QLatin1String("N1"))
                p->expectDialog(QStringLiteral("MBform"), true,
                                [defaults](QDialog &dlg) { static_cast<MBform &>(dlg).cmd[defaults ? 2 : 1]->click(); });
            m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
            printed = m.mfrmPrint.data();
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(printed);
        frmPrint &w = *printed;
        // After the print the tree selects the node it did, and the list shows that node's figures.
        const QString shownFor = Tabs::selectedKey(m);
        QCOMPARE(shownFor, node);
        QStringList after;
        for (int row = 0; row < m.flxAlts->Rows(); ++row) after << m.flxAlts->TextMatrix(row, 1);
        QCOMPARE(after, figures);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("alts.pdf"));
        QVERIFY(w.vp().writePdf(pdf));
        QString text = PageCheck::pdfText(pdf).simplified();
        // The PDF's text joins "ff" and "ffi" into ligatures.
        text.replace(QChar(0xFB03), QStringLiteral("ffi")).replace(QChar(0xFB00), QStringLiteral("ff")).replace(QChar(0xFB01), QStringLiteral("fi"));
        const qsizetype at = defaults && report ? text.indexOf(QStringLiteral("Alternatives Priorities with respect to:"))
                                      : text.lastIndexOf(QStringLiteral("Alternatives"));
        QVERIFY2(at >= 0, qPrintable(text.left(600)));
        const qsizetype end = text.indexOf(QStringLiteral("Synthesis Mode"), at);
        const QString section = text.mid(at, end < 0 ? -1 : end - at);
        const QString name = m.model().mcNodeDefs.Item(shownFor).NodeName.trimmed();
        QVERIFY2(section.contains(QStringLiteral("Priorities with respect to: ") + name), qPrintable(section.left(300)));
        for (const QString &f : figures)
            if (!f.trimmed().isEmpty()) QVERIFY2(section.contains(f.trimmed()), qPrintable(f + QStringLiteral(" in ") + section.left(300)));
    }

    // The priority graphs of the sample with alternatives named at sixty
    // characters: paper has no tooltip, so each name prints whole (wrapped
    // within its cell) or, where even that has no room, ends in an
    // ellipsis; none is cut short without one, and nothing leaves the paper.
    void priorityGraphNamesWholeOrEllipsis() {
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("modelreport-longgraphs")) + QStringLiteral("/Sample.ahp"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("modelreport-long"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("UPDATE AltsGlobal SET AltName = "
                                          "substr(AltName || ' with a long descriptive name for everyone to read', 1, 60)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("modelreport-long"));
        std::unique_ptr<frmMain> owner = sample(path);
        frmMain &m = *owner;
        QVERIFY(m.model().mAdoCn);
        QPointer<frmReports> d;
        const auto closing = qScopeGuard([&] {
            unloadReports(m, d);
            if (m.model().mAdoCn) m.model().mAdoCn->Close();
        });
        m.resize(1400, 900);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.mSynthesis->subConnectSynthesisEvents();
        d = new frmReports(m.model(), printWindowHost(m), &m);
        for (int i = 0; i < frmReports::SectionCount; ++i) d->chkReport[i]->setChecked(i == S::PriorityGraphs);
        for (int i = 0; i < d->lstPriorities->count(); ++i) d->lstPriorities->item(i)->setSelected(true);
        QvTest::Prompts p;
        if (Tabs::selectedKey(m) != QLatin1String("N1"))
            p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &dlg) { static_cast<MBform &>(dlg).cmd[2]->click(); });
        frmPrint &w = printReport(m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!gProcess().gPrintAborted);
        const QList<PageCheck::Page> pages = PageCheck::readAll(w.vp());
        QVERIFY(!pages.isEmpty());
        QCOMPARE(cutOnPages(pages), QStringList());
        QString read;
        QStringList texts;
        for (const PageCheck::Page &page : pages) {
            QCOMPARE(PageCheck::offPaper(page), QStringList());
            read += QLatin1Char(' ') + page.all().simplified();
            texts << page.strings();
        }
        QVERIFY(read.contains(QStringLiteral("Priority Graphs")));
        for (const AltGlobal &a : m.model().mcAltsGlobal) {
            const QString name = a.AltName.simplified();
            bool elided = false;
            for (const QString &t : texts)
                if (t.endsWith(QChar(0x2026)) && t.size() > 1 && name.startsWith(t.chopped(1).trimmed())) elided = true;
            QVERIFY2(read.contains(name) || elided, qPrintable(name + QStringLiteral(" in ") + read.left(600)));
        }
    }

    // The report's data grid: no text cut in its cells, and the names the
    // grid's narrow name column elides on the screen ("Airport business
    // center", "Suburban campus") printed whole, paper having no tooltip.
    void sampleDataGridNamesWhole() {
        SampleReport r(QStringLiteral("modelreport-grid"));
        frmMain &m = r.m;
        QVERIFY(m.model().mAdoCn);
        m.resize(1200, 800);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        frmReports *d = r.open();
        for (int i = 0; i < frmReports::SectionCount; ++i) d->chkReport[i]->setChecked(i == frmReports::DataGrid);
        frmPrint &w = printReport(m);
        QVERIFY(!gProcess().gPrintAborted);
        const QList<PageCheck::Page> pages = PageCheck::readAll(w.vp());
        QStringList texts;
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(PageCheck::cutInCells(pages[i]).isEmpty(),
                     qPrintable(QStringLiteral("page %1: ").arg(i + 1) + PageCheck::cutInCells(pages[i]).join(QStringLiteral(" | "))));
            texts << pages[i].strings();
        }
        QVERIFY(texts.contains(QStringLiteral("Data Grid")));
        for (const AltGlobal &a : m.model().mcAltsGlobal) {
            // Paper has no tooltip: every name prints whole.
            const bool shown = texts.contains(a.AltName.trimmed());
            QVERIFY2(shown, qPrintable(a.AltName + QStringLiteral(" in ") + texts.join(QStringLiteral(" | "))));
        }
    }

    // The data grid printed as shown, its map key column on at the width the
    // grid gives it: every heading whole on paper, the left part's headings
    // ("Map Key", the mode above the alternatives) as well as the objectives'.
    void dataGridHeadingsPrintWhole() {
        SampleReport r(QStringLiteral("modelreport-headings"));
        frmMain &m = r.m;
        QvTest::showMappedDataGrid(m);
        QvTest::mapColumn(m, QStringLiteral("Costs"), r.path, QStringLiteral("Offices"), QStringLiteral("Cost"));
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 1);
        m.model().mFlxDataUpToDate = false;
        m.dataGridCommands().subSwitchInAltDataGrid();
        QVERIFY(m.flxData->ColWidth(m.model().mposMID) > 0);
        m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
        QVERIFY(m.mfrmPrint);
        const QList<PageCheck::Page> pages = PageCheck::readAll(m.mfrmPrint->vp());
        QVERIFY(!pages.isEmpty());
        QCOMPARE(cutOnPages(pages), QStringList());
        QVERIFY(pages[0].has(QStringLiteral("Map Key")));
        QVERIFY(pages[0].has(QStringLiteral("Ideal mode")));
    }

    // The sample's pros and cons are printed as the pane shows them: each
    // caption at its box's place in the pane, the boxes' offsets kept (where
    // the user's boxes overlap in the pane, they overlap on paper too).
    void sampleProsConsAsInThePane() {
        SampleReport r(QStringLiteral("modelreport-pc"));
        frmMain &m = r.m;
        frmReports *d = r.open();
        d->cmdSelectAll_Click();
        QVERIFY(d->lstAlts->count() > 0);
        d->lstAlts->item(0)->setSelected(true);   // Downtown tower
        frmPrint &w = printReport(m);
        QVERIFY(!gProcess().gPrintAborted);
        QRectF prestige, parking;
        for (const auto &pg : PageCheck::readAll(w.vp())) {
            if (pg.has(QStringLiteral("Prestige address"))) prestige = pg.find(QStringLiteral("Prestige address")).box;
            if (pg.has(QStringLiteral("Expensive parking"))) parking = pg.find(QStringLiteral("Expensive parking")).box;
        }
        QVERIFY(!prestige.isEmpty() && !parking.isEmpty());
        // The pane keeps them at (480, 120) and (3400, 40) twips, side by
        // side: the pro's box ends before the con's begins.
        QVERIFY(std::abs(prestige.left() - (w.vp().margins().left() + 480 + 30)) < 20);
        QVERIFY(std::abs((parking.left() - prestige.left()) - (3400 - 480)) < 20);
        QVERIFY(parking.left() > prestige.right());
        QVERIFY(std::abs((prestige.top() - parking.top()) - (120 - 40)) < 20);
    }

    // The foot of each page names the user and his company as far as they
    // are set, never a separator alone.
    void footerNamesTheUser_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("line");
        QTest::newRow("neither") << "" << "" << "";
        QTest::newRow("name") << "Ann Lee" << "" << "Ann Lee";
        QTest::newRow("company") << "" << "Acme" << "Acme";
        QTest::newRow("both") << "Ann Lee" << "Acme" << "Ann Lee, Acme";
    }
    void footerNamesTheUser() {
        QFETCH(QString, name);
        QFETCH(QString, company);
        QFETCH(QString, line);
        Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserName"), name);
        Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserCompany"), company);
        const auto back = qScopeGuard([] {
            Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserName"), QString());
            Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserCompany"), QString());
        });
        Report f;
        f.tick({S::Alternatives});
        const auto pages = f.run();
        QVERIFY(!pages.isEmpty());
        for (const PageCheck::Page &page : pages) {
            QStringList foot;
            for (const PageCheck::Text &t : page.texts)
                if (t.box.top() > page.size.height() - 700) foot << t.text.trimmed();
            foot.removeAll(QString());
            QCOMPARE(foot, line.isEmpty() ? QStringList() : QStringList{line});
        }
    }

    // The participants listed are the open model's, also after another model
    // was open in the window and printed (twice in a row, as a user checks).
    void participantsOfTheModelNowOpen() {
        SampleReport r(QStringLiteral("modelreport-next"));
        QVERIFY(r.m.model().mAdoCn);
        const QString second =
            QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("modelreport-next2")) + QStringLiteral("/Other.ahp"));
        {
            db::Connection cn(db::Connection::fileConnectionString(second));
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE People SET PersonName = 'Ann', Email = 'ann@example.org' WHERE PID = 2"));
            cn.Execute(QStringLiteral("UPDATE People SET PersonName = 'Bob', Email = 'bob@example.org' WHERE PID = 3"));
            cn.Close();
        }
        auto listed = [&] {
            frmReports *d = r.open();
            d->chkReport[S::Participants]->setChecked(true);
            d->optParticipants[0]->setChecked(true);
            const QString text = Report::all(PageCheck::readAll(printReport(r.m).vp()));
            unloadReports(r.m, r.d);
            return text;
        };
        const QString first = listed();
        QVERIFY(first.contains(QStringLiteral("Dana Reyes")));
        {
            QvTest::Prompts p;
            p->expectFile(Prompt::Kind::OpenFile, second);
            p->expectInput(QString(), QStringLiteral("Enter name"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
            WindowCalls::mnuFileOpen_Click(r.m, 1);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(r.m.model().mAppFilename.endsWith(QStringLiteral("Other.ahp")));
        for (int round = 1; round <= 2; ++round) {
            const QString text = listed();
            QVERIFY2(text.contains(QStringLiteral("Ann")) && text.contains(QStringLiteral("bob@example.org")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("Dana Reyes")) && !text.contains(QStringLiteral("sam.okafor")), qPrintable(text));
        }
    }

    // The sections that switch the main window's tabs hold its toolbar while
    // they do; the report gives the hold back as it found it, either way.
    void toolbarHoldGivenBack_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("not held") << false;
        QTest::newRow("held") << true;
    }
    void toolbarHoldGivenBack() {
        QFETCH(bool, held);
        SampleReport r(QStringLiteral("modelreport-hold"));
        frmMain &m = r.m;
        QVERIFY(m.model().mAdoCn);
        frmReports *d = r.open();
        for (int i = 0; i < frmReports::SectionCount; ++i)
            d->chkReport[i]->setChecked(i == S::ProsConsView || i == S::DataGrid || i == S::RatingScales || i == S::PriorityGraphs);
        for (QListWidget *l : {d->lstAlts, d->lstPriorities, d->lstRatScales})
            for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(true);
        m.mExitSetMainTlb = held;
        QvTest::Prompts p;
        printReport(m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!gProcess().gPrintAborted);
        QCOMPARE(m.mExitSetMainTlb, held);
    }

    // Every report leaves the main window as the user had it: the synthesis
    // mode (and the caption and tools that show it), the selected node, the
    // tree's expansion, the tab and the caption view; the synthesis prints
    // in the mode the dialog asked for, its dialog starting from the model's
    // mode, each figure against a hand synthesis of the stored priorities.
    void reportsLeaveTheWindowAsFound_data() {
        QTest::addColumn<QList<int>>("sections");
        QTest::addColumn<bool>("userIdeal");
        QTest::addColumn<int>("asked");   // 1 distributive, 2 ideal, 0 the dialog's preset
        QTest::addColumn<bool>("details");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("view");    // the tree's caption view
        const QList<int> syn{S::Synthesis};
        QTest::newRow("summary, ideal asked in distributive") << syn << false << 2 << false << "N3" << 0;
        QTest::newRow("summary, distributive asked in ideal") << syn << true << 1 << false << "N1" << 0;
        QTest::newRow("summary, preset in distributive") << syn << false << 0 << false << "N1" << 0;
        QTest::newRow("summary, preset in ideal") << syn << true << 0 << false << "N1" << 0;
        QTest::newRow("details, ideal asked in distributive") << syn << false << 2 << true << "N2" << 0;
        // View 5: the synthesis window open beside the main window.
        QTest::newRow("summary, ideal asked, synthesis window open") << syn << false << 2 << false << "N1" << 5;
        QTest::newRow("entire hierarchy from a node") << QList<int>{S::Hierarchy} << false << 0 << false << "N2" << 0;
        QTest::newRow("hierarchy names only over priorities") << QList<int>{S::Hierarchy} << true << 0 << false << "N1" << 1;
        QTest::newRow("alternatives, graphs, questionnaire")
            << QList<int>{S::Alternatives, S::PriorityGraphs, S::Questionnaire} << false << 0 << false << "N5" << 1;
        QTest::newRow("everything, ideal asked in distributive")
            << QList<int>{S::Hierarchy, S::Alternatives, S::DataGrid, S::PriorityGraphs, S::Synthesis, S::Questionnaire}
            << false << 2 << false << "N4" << 1;
    }
    void reportsLeaveTheWindowAsFound() {
        QFETCH(QList<int>, sections);
        QFETCH(bool, userIdeal);
        QFETCH(int, asked);
        QFETCH(bool, details);
        QFETCH(QString, selected);
        QFETCH(int, view);
        Report f;
        f.priorities(R"(
                 A1   A2   A'3
            N2   0.6  0.3  0.1
            N4   0.2  0.5  0.3
            N5   0.1  0.1  0.8)");
        f.showWindow(1200, 800);
        f.m.model().mSynIdeal = userIdeal ? -1 : 0;
        const bool synthesisOpen = view == 5;
        if (synthesisOpen) view = 0;
        f.m.model().mViewLocalGlobal = view;
        if (synthesisOpen) {
            f.m.mFrmSynthesis = new frmSynthesis(f.m.model(), synthesisWindowHost(f.m), &f.m);
            f.m.mFrmSynthesis->mParentFrmMain = &f.m;
            f.m.mFrmSynthesis->mSynWhat = 1;
            f.m.mFrmSynthesis->Load();
            f.m.mFrmSynthesis->show();
            QVERIFY(f.m.mFrmSynthesis->optSynIdeal[userIdeal ? 2 : 1]->isChecked());
        }
        f.m.hierarchyCommands().setIdealDistrCaptionOnTreeview();
        WindowParts::subTVrefresh(f.m);
        f.m.tlbMain->Tools(QStringLiteral("ID_ViewModeIdeal")).setState(userIdeal ? 1 : 0);
        f.m.tlbMain->Tools(QStringLiteral("ID_ViewModeDistributive")).setState(userIdeal ? 0 : 1);
        f.m.mtv->expandAll();
        f.tn(QStringLiteral("N3")).setExpanded(false);
        f.select(selected);
        WindowParts::updatePriorityTxts(f.m);
        auto expansion = [&] {
            QStringList open;
            for (int i = 1; i <= f.m.mtv->NodeCount(); ++i)
                if (f.m.mtv->Nodes(i).Expanded()) open << f.m.mtv->Nodes(i).Key();
            return open;
        };
        const QStringList expanded = expansion();
        const QString caption = WindowCalls::lblSynMode(f.m)->text();
        const QStringList altTexts = [&] {
            QStringList t;
            FlexGrid *g = WindowParts::flxAlts(f.m);
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c) t << g->TextMatrix(r, c);
            return t;
        }();
        const QString toolIdeal = QString::number(Tabs::toolState(f.m, QStringLiteral("ID_ViewModeIdeal")));
        const QByteArray before = QvTest::fileHash(f.file.path());

        frmReports &r = f.tick({});
        for (int s : sections) r.chkReport[s]->setChecked(true);
        if (sections.contains(S::Synthesis)) {
            QCOMPARE(r.optReportSynMode[2]->isChecked(), userIdeal);
            QCOMPARE(r.optReportSynMode[1]->isChecked(), !userIdeal);
            if (asked) r.optReportSynMode[asked]->setChecked(true);
            (details ? r.optReportSynDetails : r.optReportSynSummary)->setChecked(true);
            // Choosing a mode here changes nothing on the main window.
            QCOMPARE(f.m.model().mSynIdeal, qint16(userIdeal ? -1 : 0));
        }
        for (QListWidget *l : {r.lstPriorities})
            for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(true);
        QvTest::Prompts p;
        if (sections.contains(S::Hierarchy) && selected != QLatin1String("N1"))
            p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &dlg) { static_cast<MBform &>(dlg).cmd[2]->click(); });
        // Through the dialog's Preview, as the user asks for it.
        r.cmdPreview->click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!gProcess().gPrintAborted);
        const auto pages = PageCheck::readAll(f.window().vp());

        QCOMPARE(f.m.model().mSynIdeal, qint16(userIdeal ? -1 : 0));
        QCOMPARE(WindowCalls::lblSynMode(f.m)->text(), caption);
        QCOMPARE(QString::number(Tabs::toolState(f.m, QStringLiteral("ID_ViewModeIdeal"))), toolIdeal);
        QCOMPARE(Tabs::selectedKey(f.m), selected);
        QCOMPARE(expansion(), expanded);
        QCOMPARE(Tabs::currentTab(f.m), 0);
        QCOMPARE(f.m.model().mViewLocalGlobal, view);
        // A synthesis window the report leaves open shows the user's mode.
        if (synthesisOpen && f.m.mFrmSynthesis && f.m.mFrmSynthesis->isLoaded())
            QVERIFY(f.m.mFrmSynthesis->optSynIdeal[userIdeal ? 2 : 1]->isChecked());
        QStringList altTextsAfter;
        FlexGrid *g = WindowParts::flxAlts(f.m);
        for (int row = 0; row < g->Rows(); ++row)
            for (int c = 0; c < g->Cols(); ++c) altTextsAfter << g->TextMatrix(row, c);
        QCOMPARE(altTextsAfter, altTexts);
        QCOMPARE(QvTest::fileHash(f.file.path()), before);

        if (!sections.contains(S::Synthesis)) return;
        // The synthesis by hand: each leaf's global weight times its
        // alternatives' priorities, in ideal mode each leaf's list divided by
        // its largest first and the totals normalised.
        const bool ideal = asked == 0 ? userIdeal : asked == 2;
        const QList<std::pair<double, std::array<double, 3>>> leaves{
            {0.5, {0.6, 0.3, 0.1}}, {0.25, {0.2, 0.5, 0.3}}, {0.25, {0.1, 0.1, 0.8}}};
        std::array<double, 3> total{};
        for (const auto &[w, lp] : leaves) {
            const double top = ideal ? *std::max_element(lp.begin(), lp.end()) : 1.0;
            for (int i = 0; i < 3; ++i) total[size_t(i)] += w * lp[size_t(i)] / top;
        }
        const double sum = total[0] + total[1] + total[2];
        const QString text = Report::all(pages);
        const qsizetype at = text.indexOf(QStringLiteral("Synthesis:"));
        QVERIFY2(at >= 0, qPrintable(text));
        QString printed = text.mid(at);
        // The summary's totals, or the details' share of each alternative under each leaf.
        QStringList figures;
        for (int i = 0; i < 3; ++i) figures << QString::number(total[size_t(i)] / sum, 'f', 3).mid(1);
        if (details) {
            figures.clear();
            for (const auto &[w, lp] : leaves) {
                const double top = ideal ? *std::max_element(lp.begin(), lp.end()) : 1.0;
                for (int i = 0; i < 3; ++i) figures << QString::number(w * lp[size_t(i)] / top / sum, 'f', 3).mid(1);
            }
        }
        for (const QString &figure : figures) {
            QVERIFY2(printed.contains(figure), qPrintable(figure + QStringLiteral(" not in ") + printed));
            printed = printed.mid(printed.indexOf(figure) + figure.size());
        }
    }

    // Print Report > Entire hierarchy from a node below the goal, with a
    // branch collapsed: the tree section prints the whole hierarchy as the
    // tree shows it (a collapsed branch's children stay off the page), and
    // the tree keeps the branches the user had open and closed.
    void entireHierarchyFromANode() {
        SampleReport r(QStringLiteral("modelreport-entire"));
        frmMain &m = r.m;
        QVERIFY(m.model().mAdoCn);
        m.resize(1400, 900);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        auto expansion = [&] {
            QStringList open;
            for (int i = 1; i <= m.mtv->NodeCount(); ++i)
                if (m.mtv->Nodes(i).Expanded()) open << m.mtv->Nodes(i).Key();
            return open;
        };
        QStringList parents;
        for (int i = 2; i <= m.mtv->NodeCount(); ++i)
            if (m.mtv->Nodes(i).Children() > 0) parents << m.mtv->Nodes(i).Key();
        QVERIFY(parents.size() >= 2);
        m.mtv->Nodes(parents.first()).setExpanded(false);
        const QString selected = parents.last();
        QVERIFY(Tabs::selectKey(m, selected));
        const QStringList expanded = expansion();
        frmReports *d = r.open();
        d->chkReport[S::Hierarchy]->setChecked(true);
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &dlg) { static_cast<MBform &>(dlg).cmd[2]->click(); });
        d->cmdPreview->click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!gProcess().gPrintAborted);
        QCOMPARE(expansion(), expanded);
        QCOMPARE(Tabs::selectedKey(m), selected);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("entire.pdf"));
        QVERIFY(m.mfrmPrint && m.mfrmPrint->vp().writePdf(pdf));
        QString text = PageCheck::pdfText(pdf);
        text.replace(QChar(0xFB03), QStringLiteral("ffi")).replace(QChar(0xFB00), QStringLiteral("ff")).replace(QChar(0xFB01), QStringLiteral("fi"));
        text = text.simplified();
        const auto shown = [&](const QString &key) {
            for (QString k = key; m.mtv->Nodes(k).Parent().Exists(); k = m.mtv->Nodes(k).Parent().Key())
                if (!m.mtv->Nodes(k).Parent().Expanded()) return false;
            return true;
        };
        int hidden = 0;
        for (int i = 1; i <= m.mtv->NodeCount(); ++i) {
            const TreeNode node = m.mtv->Nodes(i);
            if (!m.model().mcNodeDefs.Exists(node.Key())) continue;
            const QString name = m.model().mcNodeDefs.Item(node.Key()).NodeName.simplified();
            if (shown(node.Key())) {
                QVERIFY2(text.contains(name), qPrintable(name + QStringLiteral(" missing from ") + text));
            } else if (text.count(name) == 0) {
                ++hidden;
            }
        }
        QVERIFY(hidden > 0);   // the collapsed branch's children are not printed
        m.mfrmPrint->hide();
    }

    // Synthesis Details with long names over several pages: a Level 1 group
    // that a page break splits names itself at the top of its rows on each
    // page, inside the paper's margins.
    void detailsGroupNamedOnEveryPage() {
        Report f;
        const QString cost = QStringLiteral("Cost of running the office over the next ten years");
        const QString quality = QStringLiteral("Quality of the building as the staff see it");
        f.tn(QStringLiteral("N2")).setText(cost);
        f.m.model().store().mcNodeDefs.Item(QStringLiteral("N2")).NodeName = cost;
        f.tn(QStringLiteral("N3")).setText(quality);
        f.m.model().store().mcNodeDefs.Item(QStringLiteral("N3")).NodeName = quality;
        const int alts = 40;
        for (int i = 4; i <= alts; ++i) f.alt(QStringLiteral("A%1").arg(i), QStringLiteral("Site number %1 near the river").arg(i));
        QStringList aids{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A'3")};
        for (int i = 4; i <= alts; ++i) aids << QStringLiteral("A%1").arg(i);
        for (const QString &wrt : {QStringLiteral("N2"), QStringLiteral("N4"), QStringLiteral("N5")})
            for (int i = 0; i < aids.size(); ++i) f.prty(aids[i], wrt, 1.0 / aids.size());
        frmReports &r = f.tick({S::Synthesis});
        r.optReportSynDetails->setChecked(true);
        QvTest::Prompts p;
        const auto pages = f.run();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!gProcess().gPrintAborted);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        const QMarginsF margins = f.window().vp().margins();
        int split = 0;
        QString before;
        for (int i = 0; i < pages.size(); ++i) {
            const PageCheck::Page &page = pages[i];
            QVERIFY2(PageCheck::inMargins(page, margins, PageCheck::stampPatterns()).isEmpty(),
                     qPrintable(QStringLiteral("page %1: ").arg(i + 1) + PageCheck::inMargins(page, margins, PageCheck::stampPatterns()).join('|')));
            // The group whose rows the page starts with: the last one begun before it.
            const bool rows = page.has(QStringLiteral("Site number"));
            if (i > 0 && rows) {
                const QString first = page.find(QStringLiteral("Site number")).text;
                // The group its first row belongs to is named on the page, above or beside that row.
                const QString group = page.has(QStringLiteral("Cost of")) || before == cost ? cost : quality;
                const PageCheck::Text named = page.find(group == cost ? QStringLiteral("Cost of") : QStringLiteral("Quality of"));
                QVERIFY2(!named.text.isEmpty(), qPrintable(QStringLiteral("page %1 names no group: ").arg(i + 1) + page.all().left(300)));
                QVERIFY2(named.box.top() <= page.find(first).box.bottom(), qPrintable(QStringLiteral("page %1").arg(i + 1)));
                ++split;
            }
            if (page.has(QStringLiteral("Quality of"))) before = quality;
            else if (page.has(QStringLiteral("Cost of"))) before = cost;
        }
        QVERIFY(split >= 1);
    }

    // The synthesis window's preview is the main window's print job: its
    // summary under its heading, in the main window's print window.
    void synthesisWindowPreview() {
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("modelreport-syn")) + QStringLiteral("/Sample.ahp"));
        std::unique_ptr<frmMain> owner = sample(path);
        frmMain &m = *owner;
        QVERIFY(m.model().mAdoCn);
        const auto close = qScopeGuard([&] {
            if (m.mfrmPrint) delete m.mfrmPrint.data();
            m.model().mAdoCn->Close();
        });
        QvTest::Prompts p;
        m.mFrmSynthesis = new frmSynthesis(m.model(), synthesisWindowHost(m), &m);
        m.mFrmSynthesis->mParentFrmMain = &m;
        m.mFrmSynthesis->mSynWhat = 1;
        m.mFrmSynthesis->Load();
        m.mFrmSynthesis->show();
        QVERIFY(QTest::qWaitForWindowExposed(m.mFrmSynthesis));
        m.mFrmSynthesis->mnuFilePrintPreview_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(gProcess().gPrintCaller, 2);
        QVERIFY(m.mfrmPrint && m.mfrmPrint->isVisible());
        const QString text = PageCheck::read(m.mfrmPrint->vp(), 1).all();
        QVERIFY(text.contains(QStringLiteral("Synthesis: Summary")));
        QVERIFY(text.contains(QStringLiteral("Suburban campus")));
        m.mfrmPrint->hide();
    }
};

QV_TEST_MAIN(tst_modelreportwindow)
} // namespace tests_modelreportwindow
#include "tst_modelreportwindow.moc"
