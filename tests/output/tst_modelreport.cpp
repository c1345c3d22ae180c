// The model report on a model alone over a model file made from the schema,
// with documents, the notes of three participants and of the combined one,
// and cluster boxes, through the reports dialog's host and its own print
// window: nothing printed without a section, the documents and notes
// section's filters, the goal's document first, a compared pair's
// documents, the affinity diagram's page limits and names. The sections a
// main window shows (its tree, lists, grids, panes and tabs) are read back
// from its printed pages in tst_modelreportwindow.cpp.
#include "ModelFixture.h"
#include "ModelTree.h"
#include "NullHostsOutput.h"
#include "PageCheck.h"
#include "QvTest.h"

#include "common/ProcessState.h"
#include "common/strBas.h"
#include "engine/EngineSupport.h"
#include "output/print/PrintWindowHost.h"
#include "output/print/frmPrint.h"
#include "platform/db/Connection.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "model/ModelStore.h"
#include "output/report/frmReports.h"
#include "structuring/StructuringPanes.h"

#include <QPointer>
#include <QTemporaryDir>

namespace tests_modelreport {

namespace {

using S = frmReports::Section;

QString rtf(const QString &text) { return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + text + QLatin1Char('}'); }

struct Report : ModelTree {
    QvTest::ModelFile file;
    // The reports dialog's host, whose print window prints this model; the
    // dialog takes it when it opens.
    std::unique_ptr<PrintWindowHost> ownHost = QvTest::nullReportsHost(model);
    PrintWindowHost &host = *ownHost;
    QPointer<frmReports> d;

    explicit Report(bool facilitator = true, const QString &participant = QString()) {
        model.mAdoCn = file.connection();
        model.mDbSource = 1;
        model.mFacilitator = facilitator;
        model.mParticipantName = participant;
        model.mPID = facilitator ? 0 : 2;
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
        if (d) d->Form_Unload();
        delete d.data();
        Engine::calcState().gPrintingModelReport = false;
    }
    void proCon(int id, int forAlt, const QString &text) {
        cPC p;
        p.PCid = id;
        p.PC4A = qint16(forAlt);
        p.desc = text;
        p.PCtype = QStringLiteral("PRO");
        model.store().mcProCons.Add(p, QString::number(id));
    }
    frmReports &open() {
        d = new frmReports(model, std::move(ownHost), nullptr);
        return *d;
    }
    frmReports &tick(std::initializer_list<int> boxes) {
        frmReports &r = d ? *d : open();
        for (int b : boxes) r.chkReport[b]->setChecked(true);
        return r;
    }
    frmPrint &window() { return host.printWindow(); }
    // The report laid out as the dialog's preview lays it out.
    QList<PageCheck::Page> run() {
        gProcess().gPrintCaller = 4;
        Engine::calcState().gPrintingModelReport = true;
        frmPrint &w = window();
        w.Print_ActiveControl();
        Engine::calcState().gPrintingModelReport = false;
        return PageCheck::readAll(w.vp());
    }
    static QString all(const QList<PageCheck::Page> &pages) {
        QStringList t;
        for (const auto &p : pages) t << p.all();
        return t.join(QLatin1Char(' '));
    }
};

} // namespace

class tst_modelreport : public QObject {
    Q_OBJECT
private slots:
    // Nothing chosen: no page holds anything, not even the model's name, and the tab is back.
    void noSectionPrintsNothing() {
        Report f;
        f.open();
        const auto pages = f.run();
        QVERIFY(!Report::all(pages).contains(QStringLiteral("fixture")));
        QVERIFY(!gProcess().gPrintAborted);
    }

    // The documents and notes section: which notes each reader sees, one
    // heading per element (by key, so two nodes of one caption each get
    // theirs), a note without a participants row left out, an alternative
    // whose key holds a quote, a broken document printed as far as it reads.
    void notesFilters_data() {
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<QString>("participant");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("facilitator")
            << true << QString()
            << QStringList{"ann on cost", "bob on cost", "combined on cost", "Cost/Quality", "combined on gamma data",
                           "Gamma/Cost", "gamma text", "first looks text", "second looks text", "broken beta text"}
            << QStringList{"stranger on cost"};
        QTest::newRow("participant") << false << QStringLiteral("ann")
                                     << QStringList{"ann on cost", "ann on the pair", "ann on gamma data"}
                                     << QStringList{"bob on cost", "combined on cost", "stranger on cost", "Gamma/Cost"};
        QTest::newRow("combined participant") << false << QStringLiteral("COMBINED")
                                              << QStringList{"combined on cost"}
                                              << QStringList{"combined on the pair", "combined on gamma data", "ann on cost"};
    }
    void notesFilters() {
        QFETCH(bool, facilitator);
        QFETCH(QString, participant);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        Report f(facilitator, participant);
        f.tick({S::GoalInfo, S::InfoDocuments, S::Notes});
        QvTest::Prompts p;
        const auto pages = f.run();
        const QString text = Report::all(pages);
        for (const QString &s : shown) QVERIFY2(text.contains(s), qPrintable(s));
        for (const QString &s : hidden) QVERIFY2(!text.contains(s), qPrintable(s));
        int headings = 0, looks = 0;
        for (const auto &pg : pages) {
            headings += pg.count(QStringLiteral("Information Documents and Notes"));
            for (const auto &t : pg.texts) looks += t.text.trimmed() == QLatin1String("Looks") ? 1 : 0;
        }
        // The notes turn adds nothing: one heading for both.
        QCOMPARE(headings, 1);
        if (facilitator) QCOMPARE(looks, 2);
        QVERIFY(!gProcess().gPrintAborted);
    }

    // The goal's document opens the report at indent 0; it does not come again
    // among the other documents, and the notes' indents are given back.
    void goalDocumentFirst() {
        Report f;
        f.tick({S::GoalInfo, S::InfoDocuments});
        const auto pages = f.run();
        QCOMPARE(Report::all(pages).count(QStringLiteral("goal text")), 1);
        const auto goal = pages[0].find(QStringLiteral("goal"));
        // The document's own margin aside, the goal's starts at the margin, the others 200 twips in.
        QVERIFY(goal.box.left() < 1440 + 100);
        QVERIFY(pages[0].find(QStringLiteral("cost")).box.left() >= goal.box.left() + 200 - 5);
        QCOMPARE(f.window().vp().leftIndent(), 0.0);
    }

    // A compared pair's documents: the heading once, before the first
    // element that has one; the goal never.
    void pairDocuments() {
        Report f;
        frmPrint &w = f.window();
        w.Form_Load();
        w.vp().startDoc();
        w.subSetPageMargins();
        gProcess().gPrintNIDs = QStringList{QStringLiteral("N1"), QStringLiteral("N3"), QStringLiteral("N2")};
        w.subPrintInfoDocuments(2);
        w.vp().endDoc();
        const PageCheck::Page page = PageCheck::read(w.vp(), 1);
        const QString text = page.all();
        QCOMPARE(text.count(QStringLiteral("Information Documents")), 1);
        QVERIFY(text.contains(QStringLiteral("Cost")) && text.contains(QStringLiteral("cost text")));
        QVERIFY(!text.contains(QStringLiteral("goal text")));
        // Each document starts at its indent, 200 twips in from the margin, as typed.
        const double left = w.vp().margins().left() + 200;
        const QRectF doc = page.find(QStringLiteral("cost text")).box;
        QVERIFY2(std::abs(doc.left() - left) < 20, qPrintable(QString::number(doc.left() - left)));
        gProcess().gPrintNIDs = QStringList{QString()};
    }

    // The affinity diagram at its limits: what fits prints where it starts,
    // one twip more goes to a new page; too high or too wide is refused with
    // no page left behind.
    void affinityLimits_data() {
        QTest::addColumn<int>("extraHeight");
        QTest::addColumn<int>("extraWidth");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("page");   // where the diagram prints
        QTest::newRow("fits exactly") << 0 << 0 << QString() << 1;
        QTest::newRow("one twip more: new page") << 1 << 0 << QString() << 2;
        QTest::newRow("one twip too wide") << 1 << 1 << QStringLiteral("too wide") << 1;
        QTest::newRow("too high") << 100000 << 0 << QStringLiteral("too high") << 1;
    }
    void affinityLimits() {
        QFETCH(int, extraHeight);
        QFETCH(int, extraWidth);
        QFETCH(QString, message);
        QFETCH(int, page);
        Report f;
        frmPrint &w = f.window();
        w.Form_Load();
        Printing::PageDocument &doc = w.vp();
        doc.startDoc();
        w.subSetPageMargins();
        doc.setCurrentY(5000);
        const int printable = int(doc.pageWidth() - 2880);
        const int height = int(doc.spaceLeft()) - 1000 + extraHeight;
        auto &layout = strBas::gClusterPrintLayout();
        layout.assign(6, ClusterPrintLayout());
        layout[2] = {0, 0, 1400, 300, QStringLiteral("Cost box"), 0xFFFFFF};
        // The rightmost box ends at the printable width (or a twip beyond).
        layout[3] = {height - 300, 0, printable + extraWidth, 300, QStringLiteral("Quality box"), 0xFFFFFF};
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        w.subPrintClusterView();
        QV_VERIFY_PROMPTS(p);
        doc.endDoc();
        // A refused diagram leaves no page behind.
        if (!message.isEmpty()) QCOMPARE(doc.pageCount(), 1);
        const auto shown = PageCheck::read(doc, page);
        QCOMPARE(shown.has(QStringLiteral("Affinity Diagram")), message.isEmpty());
        if (message.isEmpty()) {
            if (page > 1) QVERIFY(!PageCheck::read(doc, 1).has(QStringLiteral("Affinity")));
            QVERIFY(shown.has(QStringLiteral("Cost box")) && shown.has(QStringLiteral("Quality box")));
            // A box at the pane's top edge starts right after the heading.
            QVERIFY(shown.find(QStringLiteral("Cost")).box.top() > shown.find(QStringLiteral("Affinity")).box.bottom());
        }
        layout.assign(1, ClusterPrintLayout());
    }

    // A name longer than its box prints as whole words inside the box, the
    // words that do not fit left for an ellipsis; one that fits prints whole.
    void affinityNamesWholeOrElided_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("whole");
        QTest::newRow("one line, too narrow") << 1400 << 300 << false;
        QTest::newRow("two lines, too narrow") << 1400 << 560 << false;
        QTest::newRow("a word wider than the box") << 500 << 300 << false;
        QTest::newRow("wide enough") << 7000 << 300 << true;
    }
    void affinityNamesWholeOrElided() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, whole);
        Report f;
        frmPrint &w = f.window();
        w.Form_Load();
        Printing::PageDocument &doc = w.vp();
        doc.startDoc();
        w.subSetPageMargins();
        const QString name = QStringLiteral("Commute time for staff from the main station");
        auto &layout = strBas::gClusterPrintLayout();
        const auto reset = qScopeGuard([&] { layout.assign(1, ClusterPrintLayout()); });
        layout.assign(6, ClusterPrintLayout());
        layout[2] = {0, 0, width, height, name, 0xFFFFFF};
        QvTest::Prompts p;
        w.subPrintClusterView();
        doc.endDoc();
        const auto page = PageCheck::read(doc, 1);
        const double heading = page.find(QStringLiteral("Affinity")).box.bottom();
        QStringList lines;
        QRectF box;
        for (const PageCheck::Text &t : page.texts) {
            if (t.box.top() <= heading) continue;
            lines << t.text.trimmed();
            box = box.isNull() ? t.box : box.united(t.box);
        }
        const QString printed = lines.join(QLatin1Char(' '));
        QVERIFY2(!printed.isEmpty(), qPrintable(page.all()));
        if (whole) {
            QCOMPARE(printed, name);
        } else {
            QVERIFY2(printed.endsWith(QChar(0x2026)), qPrintable(printed));
            const QString kept = printed.chopped(1);
            const QStringList words = kept.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QStringList all = name.split(QLatin1Char(' '));
            // Whole words from the start, or the start of a single word too wide for the box.
            const bool prefix = words.size() > 1 || all.first() == kept ? all.mid(0, words.size()) == words
                                                                        : all.first().startsWith(kept);
            QVERIFY2(prefix, qPrintable(printed));
        }
        // Every line inside the box drawn for the name.
        const double left = doc.margins().left() + 50;
        QVERIFY2(box.right() <= left + width + 15, qPrintable(QStringLiteral("%1 past %2").arg(box.right()).arg(left + width)));
        const double top = page.find(lines.first()).box.top() - 15 - 15;
        QVERIFY2(box.bottom() <= top + height + 10 + 15, qPrintable(QStringLiteral("%1 below %2").arg(box.bottom()).arg(top + height)));
    }
};

QV_TEST_MAIN(tst_modelreport)

} // namespace tests_modelreport
#include "tst_modelreport.moc"
