// The conversion to a complete hierarchy (alternatives under every covering
// objective) from an incomplete one (alternatives as tree nodes), on a model
// with its tree: names merged, priorities, judgments and documents carried
// for the participant shown and the other participants' rows, the refusals,
// and a failure injected at each write. The conversions run from the tools
// of a window on the sample model are tst_converthierarchywindow.
#include "ModelRows.h"
#include "NullHostsHierarchy.h"

#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"

#include <QTimer>
#include <memory>

namespace tests_converthierarchy {

namespace {

using QvTest::childKeys;

// What of the window the tests look at: the model, its tree and the
// automatic save's timer.
struct Shown {
    ModelContext &m;
    TreeControl *mtv;
    QTimer *tmrAutoSave;
    ModelContext &model() { return m; }
};

// An incomplete hierarchy: P1 (N2) with Car (N5, first in the tree) and Bus
// (N4); P2 (N3) with car (N6), Train (N7) and Group (N9, with Tram N10). A
// participant, Dana (2), has rows for some of the leaves.
struct Incomplete {
    QvTest::ModelFile file;
    HierarchyModel f;
    QTimer autoSave;   // the window's automatic save's timer
    Shown m{f.model, f.mtv(), &autoSave};
    explicit Incomplete(bool sameNameUnderOneParent = false) {
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "P1", 0.5, true);
        f.node("N1", "N3", "P2", 0.5, true);
        f.node("N2", "N5", "Car (L: 0.750)", 0.75, true);
        f.node("N2", "N4", sameNameUnderOneParent ? "car" : "Bus", 0.25, true);
        f.node("N3", "N6", "car", 0.6, true);
        f.node("N3", "N7", "Train", 0.3, true);
        f.node("N3", "N9", "Group", 0.1, true);
        f.node("N9", "N10", "Tram", 1, true);
        QvTest::addJudgment(m.model(), "N2", "N4", "N5", 3);   // Bus over Car
        QvTest::addJudgment(m.model(), "N3", "N6", "N7", 0);
        QvTest::addJudgment(m.model(), "N3", "N6", "N9", 6);   // a leaf and a sibling with children
        m.model().mNextAltID = 1;
        m.model().mNextPersonID = 3;
        m.model().mFacilitator = true;
        m.model().mAdoCn = file.connection();
        file.exec("INSERT INTO People (PID, PersonName) VALUES (2, 'Dana')");
        file.execRows("INSERT INTO NodeInfo (PID, NID, Lpriority, Dormant) VALUES (?, ?, ?, ?)",
                      {{0, "N5", 0.75, 0}, {2, "N4", 0.3, 0}, {2, "N5", 0.7, -1}, {2, "N6", 0.5, 0}, {2, "N9", 0.5, 0}});
        file.execRows("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (?, ?, ?, ?, ?)",
                      {{2, "N2", "N4", "N5", 2.0}, {2, "N3", "N6", "N9", 5.0}});
        file.execRows("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES (?, ?, ?)",
                      {{"N5", "{\\rtf1\\ansi first {\\b bold} text\\par}", 31000.25}, {"N6", "{\\rtf1\\ansi second text\\par}", 32000.5}});
    }
    ~Incomplete() { m.model().mAdoCn.reset(); }
    // The restructuring commands' host over the model, its timer the one above.
    RestructureHost &host() {
        if (!mHost) mHost = QvTest::restructureHost(f.model, f.commands(), &autoSave);
        return *mHost;
    }
    QVariant scalar(const QString &sql, const QVariantList &v = {}) { return file.scalar(sql, v); }

private:
    std::unique_ptr<RestructureHost> mHost;
};
} // namespace

class tst_ConvertHierarchy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toCompleteMergesNamesAndCarriesEverything() {
        Incomplete x;
        Shown &m = x.m;
        // Rows naming a leaf in tables the conversion does not write itself;
        // Car (N5) and car (N6) become one alternative.
        for (const char *t : {"BXrisks", "GroupMembers"}) Schema::createTable(x.file.cn(), *Schema::findTable(t), false);
        x.file.execRows("INSERT INTO BXrisks (AID, Risk) VALUES (?, ?)", {{"N5", 0.1}, {"N6", 0.2}, {"N4", 0.3}});
        x.file.execRows("INSERT INTO GroupMembers (SOrder, GID, AID) VALUES (?, ?, ?)", {{1, "G1", "N6"}, {2, "G1", "N5"}, {3, "G2", "N6"}});
        m.tmrAutoSave->setInterval(60000);
        m.tmrAutoSave->start();
        QVERIFY(Restructure::subConvertToCompleteHierarchy(m.model(), x.host()));
        QVERIFY(m.tmrAutoSave->isActive());
        // They follow their leaves' alternatives; where both leaves of one name
        // have a row of one key, the first leaf's stays.
        QCOMPARE(QvTest::rows(x.file.cn(), "SELECT AID, Risk FROM BXrisks ORDER BY AID"), (QStringList{"A1|0.1", "A2|0.3"}));
        QCOMPARE(QvTest::rows(x.file.cn(), "SELECT GID, AID, SOrder FROM GroupMembers ORDER BY GID"),
                 (QStringList{"G1|A1|2", "G2|A1|3"}));

        // One alternative per name, in any letter case, named as first met; without the priority groups.
        QStringList alts;
        for (const AltGlobal &a : m.model().mcAltsGlobal) alts << a.AID + "=" + a.AltName;
        QCOMPARE(alts, (QStringList{"A1=Car", "A2=Bus", "A3=Train", "A4=Tram"}));
        QCOMPARE(m.model().mcAltsActive.Count(), 4);
        QCOMPARE(m.model().mcAltsPrty.Item("A1N2").Lpriority, 0.75);
        QCOMPARE(m.model().mcAltsPrty.Item("A2N2").Lpriority, 0.25);
        QCOMPARE(m.model().mcAltsPrty.Item("A1N3").Lpriority, 0.6);
        QCOMPARE(m.model().mcAltsPrty.Item("A3N3").Lpriority, 0.3);
        QCOMPARE(m.model().mcAltsPrty.Item("A4N9").Lpriority, 1.0);
        // The leaves leave the tree and the records; their parents are covering objectives.
        QCOMPARE(childKeys(m.mtv, "N1"), (QStringList{"N2", "N3"}));
        QCOMPARE(childKeys(m.mtv, "N2"), QStringList());
        QCOMPARE(childKeys(m.mtv, "N3"), QStringList{"N9"});
        for (const QString nid : {"N4", "N5", "N6", "N7", "N10"}) {
            QVERIFY(!m.model().mcNodeinfo.Exists(nid));
            QVERIFY(!m.model().mcNodeDefs.Exists(nid));
        }
        QVERIFY(m.model().mEditsNotInWorkingCopy && m.model().mTVchanged && m.model().mJdgChanged);
        // Judgments: Bus over Car 3 is Car over Bus 1/3; 0 stays 0; a pair with a non-leaf is left alone.
        QCOMPARE(m.model().mcJudgments.Item("N2A1A2").j, 1.0 / 3);
        QVERIFY(m.model().mcJudgments.Item("N2A1A2").Changed);
        QCOMPARE(m.model().mcJudgments.Item("N3A1A3").j, 0.0);
        QCOMPARE(m.model().mcJudgments.Item("N3N6N9").j, 6.0);
        QCOMPARE(m.model().mcJudgments.Count(), 3);

        // The participant's rows: priorities where she had a node row (with its dormant flag), judgments rewritten.
        QCOMPARE(x.scalar("SELECT COUNT(*) FROM NodeInfo WHERE NID IN ('N4', 'N5', 'N6', 'N7', 'N10')").toInt(), 0);
        QCOMPARE(x.scalar("SELECT COUNT(*) FROM AltsPrty WHERE PID = 2").toInt(), 3);
        QCOMPARE(x.scalar("SELECT Lpriority FROM AltsPrty WHERE PID = 2 AND AID = 'A1' AND WRT = 'N2'").toDouble(), 0.7);
        QCOMPARE(x.scalar("SELECT Dormant FROM AltsPrty WHERE PID = 2 AND AID = 'A1' AND WRT = 'N2'").toInt(), -1);
        QCOMPARE(x.scalar("SELECT Lpriority FROM AltsPrty WHERE PID = 2 AND AID = 'A2' AND WRT = 'N2'").toDouble(), 0.3);
        QCOMPARE(x.scalar("SELECT Lpriority FROM AltsPrty WHERE PID = 2 AND AID = 'A1' AND WRT = 'N3'").toDouble(), 0.5);
        QCOMPARE(x.scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N2' AND N1 = 'A1' AND N2 = 'A2'").toDouble(), 0.5);
        QCOMPARE(x.scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N3' AND N1 = 'N6' AND N2 = 'N9'").toDouble(), 5.0);
        // The first leaf's document becomes the alternative's; the next one's paragraphs follow its own.
        QCOMPARE(x.scalar("SELECT MODIFIED FROM Documents WHERE NID = 'A1'").toDouble(), 31000.25);
        const QString rtf = x.scalar("SELECT INFODOC FROM Documents WHERE NID = 'A1'").toString();
        QVERIFY(RichText::isRtf(rtf));
        const QString doc = RichText::plainText(rtf);
        QVERIFY2(doc.indexOf("first bold text") >= 0 && doc.indexOf("second text") > doc.indexOf("first bold text"), qPrintable(doc));
        QCOMPARE(x.scalar("SELECT COUNT(*) FROM Documents WHERE NID = 'N5'").toInt(), 0);
    }

    void toCompleteRefusals_data() {
        QTest::addColumn<bool>("goalAlone");
        QTest::addColumn<QString>("message");
        QTest::newRow("goal without children") << true << "Not applicable if there are no nodes below the goal.";
        QTest::newRow("one name twice under one parent") << false << "\"Car\" and \"car\" under \"P1\" have the same name";
    }
    void toCompleteRefusals() {
        QFETCH(bool, goalAlone);
        QFETCH(QString, message);
        Incomplete x(true);
        Shown &m = x.m;
        if (goalAlone)
            for (const QString nid : {"N2", "N3"}) m.mtv->Nodes().Remove(nid);
        const QStringList rows = QvTest::everyRow(x.file.cn());
        const int treeNodes = m.mtv->NodeCount();
        m.tmrAutoSave->setInterval(60000);
        m.tmrAutoSave->start();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message);
        QVERIFY(!Restructure::subConvertToCompleteHierarchy(m.model(), x.host()));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(m.tmrAutoSave->isActive());
        QCOMPARE(QvTest::everyRow(x.file.cn()), rows);
        QCOMPARE(m.model().mcAltsGlobal.Count(), 0);
        QCOMPARE(m.mtv->NodeCount(), treeNodes);
        QCOMPARE(m.model().mcJudgments.Count(), 3);
    }

    void toCompleteFailedWriteChangesNothing_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("document") << "BEFORE UPDATE ON main.Documents";
        QTest::newRow("participant's priorities") << "BEFORE INSERT ON main.AltsPrty";
        QTest::newRow("node rows") << "BEFORE DELETE ON main.NodeInfo";
        QTest::newRow("participant's judgments") << "BEFORE UPDATE ON main.Judgments";
    }
    void toCompleteFailedWriteChangesNothing() {
        QFETCH(QString, trigger);
        Incomplete x;
        Shown &m = x.m;
        const QStringList rows = QvTest::everyRow(x.file.cn());
        const int nodes = m.mtv->NodeCount(), records = m.model().mcNodeinfo.Count(), defs = m.model().mcNodeDefs.Count();
        x.file.exec("CREATE TEMP TRIGGER injected " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "The conversion to a complete hierarchy failed: ");
        QVERIFY(!Restructure::subConvertToCompleteHierarchy(m.model(), x.host()));
        QV_VERIFY_PROMPTS(p);
        x.file.exec("DROP TRIGGER temp.injected");
        QCOMPARE(QvTest::everyRow(x.file.cn()), rows);
        QCOMPARE(m.mtv->NodeCount(), nodes);
        QCOMPARE(m.model().mcNodeinfo.Count(), records);
        QCOMPARE(m.model().mcNodeDefs.Count(), defs);
        QCOMPARE(m.model().mcAltsGlobal.Count(), 0);
        QCOMPARE(m.model().mcAltsActive.Count(), 0);
        QCOMPARE(m.model().mcAltsPrty.Count(), 0);
        QCOMPARE(m.model().mNextAltID, 1);
        QVERIFY(m.model().mcJudgments.Exists("N2N4N5"));
    }
};

QV_TEST_MAIN(tst_ConvertHierarchy)
} // namespace tests_converthierarchy
#include "tst_converthierarchy.moc"
