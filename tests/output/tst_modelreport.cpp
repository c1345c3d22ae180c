// Parts of the model report on a model alone, over the reports dialog's
// host and its own print window: the documents of a compared pair and the
// affinity diagram's page limits and names. The report of the sections a
// main window shows, read back from its printed pages, is in
// tst_modelreportwindow.cpp.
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
#include "structuring/StructuringPanes.h"

#include <QTemporaryDir>

namespace tests_modelreport {

namespace {

QString rtf(const QString &text) { return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + text + QLatin1Char('}'); }

struct Report : ModelTree {
    QvTest::ModelFile file;
    // The reports dialog's host, whose print window prints this model.
    const std::unique_ptr<PrintWindowHost> host = QvTest::nullReportsHost(model);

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
    ~Report() { Engine::calcState().gPrintingModelReport = false; }
    void proCon(int id, int forAlt, const QString &text) {
        cPC p;
        p.PCid = id;
        p.PC4A = qint16(forAlt);
        p.desc = text;
        p.PCtype = QStringLiteral("PRO");
        model.store().mcProCons.Add(p, QString::number(id));
    }
    frmPrint &window() { return host->printWindow(); }
};

} // namespace

class tst_modelreport : public QObject {
    Q_OBJECT
private slots:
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
