// The conversions between a complete hierarchy (alternatives under every
// covering objective) and an incomplete one (alternatives as tree nodes), with
// no window: names merged, priorities, judgments and documents carried for
// the participant shown and the other participants' rows, the refusals, a
// failure injected at each write, and on the sample model the new nodes'
// numbers and rows, the round trip, an inactive alternative, a failed save
// first, the tree after them and the Cancel.
#include "LoadedSample.h"
#include "ModelRows.h"
#include "NullHostsHierarchy.h"
#include "ProgressClock.h"

#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"
#include "model/HierarchyTree.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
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

struct SampleModel : LoadedSample {
    SampleModel() = default;
    // The sample model built in a folder of the test's own, or at file.
    explicit SampleModel(const QString &folder, const QString &file = QString()) {
        openSample(folder, file);
        if (!model().mAdoCn || !model().mFacilitator) qFatal("the sample model did not open");
    }
    QVariant scalar(const QString &sql, const QVariantList &v = {}) { return model().mAdoCn->Scalar(sql, v); }
    void toIncomplete() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "WARNING: This will place the alternatives under each of the lowest level sub-objectives.");
        Restructure::mnuFileConvertToIncompleteHierarchy_Click(model(), restructure());
        QV_VERIFY_PROMPTS(p);
    }
    void toComplete() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "This will move the alternatives that are under each of the lowest level sub-objectives");
        Restructure::mnuFileConvertToCompleteHierarchy_Click(model(), restructure());
        QV_VERIFY_PROMPTS(p);
    }
    // Renames a node as the tree's label edit does; the change is not saved.
    void rename(const QString &key, QString name) {
        mtv()->setSelectedItem(mtv()->Nodes(key));
        bool cancel = false;
        hierarchyCommands().TV_AfterLabelEdit(0, cancel, name);
        if (cancel || !model().mEditsNotInWorkingCopy) qFatal("the rename was not taken");
    }
    QByteArray fileHash() const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }
    QStringList sortedDump() {
        QStringList rows = QvTest::everyRow(*model().mAdoCn);
        rows.sort();
        return rows;
    }
};

// A restructuring command by its tool's key: the question it asks first (none
// for the roll-up), the tree node selected, and the start of the message its
// failure gives.
struct Command {
    QString key, question, select, failure;
    bool fromIncomplete = false;   // runs on the sample converted to an incomplete hierarchy
};
Command command(const QString &name) {
    if (name == QLatin1String("to incomplete"))
        return {"ID_FileConvertToIncompleteHierarchy", "WARNING: This will place the alternatives", "N1",
                "The conversion to an incomplete hierarchy", false};
    if (name == QLatin1String("to complete"))
        return {"ID_FileConvertToCompleteHierarchy", "This will move the alternatives", "N1",
                "The conversion to a complete hierarchy", true};
    return {"ID_EditRollupWhat_1", QString(), "N2", "The rollup", false};
}

// The command of the tool key, as the window's command table runs it.
void runCommand(SampleModel &m, const QString &key) {
    if (key == QLatin1String("ID_FileConvertToIncompleteHierarchy"))
        Restructure::mnuFileConvertToIncompleteHierarchy_Click(m.model(), m.restructure());
    else if (key == QLatin1String("ID_FileConvertToCompleteHierarchy"))
        Restructure::mnuFileConvertToCompleteHierarchy_Click(m.model(), m.restructure());
    else if (key == QLatin1String("ID_EditRollupWhat_1"))
        Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), 1);
    else
        qFatal("no command of that key here");
}

QString altName(SampleModel &m, const QString &aid) {
    const AltGlobal *a = m.model().mcAltsGlobal.Find(aid);
    return a ? a->AltName : QString();
}

// The participant shown's priorities and judgments of the alternatives, by names.
QStringList byNames(SampleModel &m) {
    QStringList out;
    for (const AltPrty &p : m.model().mcAltsPrty)
        out << QStringLiteral("%1 under %2: %3").arg(altName(m, p.AID), p.WRT).arg(p.Lpriority, 0, 'g', 8);
    for (const Judgment &j : m.model().mcJudgments) {
        const QString a = altName(m, j.N1), b = altName(m, j.N2);
        if (a.isEmpty() || b.isEmpty()) continue;
        // Compared by name, the pair in name order.
        out << (a < b ? QStringLiteral("%1/%2 under %3: %4").arg(a, b, j.WRT).arg(j.j, 0, 'g', 8)
                      : QStringLiteral("%1/%2 under %3: %4").arg(b, a, j.WRT).arg(j.j == 0 ? 0 : 1 / j.j, 0, 'g', 8));
    }
    out.sort();
    return out;
}

// A participant's stored priorities and judgments of the alternatives, by names.
QStringList storedByNames(SampleModel &m, int pid) {
    QStringList out, names;
    m.model().mAdoCn->forEachRow("SELECT g.AltName, p.WRT, p.Lpriority FROM AltsPrty p JOIN AltsGlobal g ON g.AID = p.AID WHERE p.PID = ?",
                         {pid}, names, [&](QVariant *v) {
                             out << QStringLiteral("%1 under %2: %3").arg(v[0].toString(), v[1].toString()).arg(v[2].toDouble(), 0, 'g', 8);
                         });
    m.model().mAdoCn->forEachRow("SELECT a.AltName, b.AltName, j.WRT, j.J FROM Judgments j JOIN AltsGlobal a ON a.AID = j.N1 "
                         "JOIN AltsGlobal b ON b.AID = j.N2 WHERE j.PID = ?",
                         {pid}, names, [&](QVariant *v) {
                             const QString a = v[0].toString(), b = v[1].toString();
                             const double j = v[3].toDouble();
                             out << (a < b ? QStringLiteral("%1/%2 under %3: %4").arg(a, b, v[2].toString()).arg(j, 0, 'g', 8)
                                           : QStringLiteral("%1/%2 under %3: %4").arg(b, a, v[2].toString()).arg(j == 0 ? 0 : 1 / j, 0, 'g', 8));
                         });
    out.sort();
    return out;
}

// A row of the format's table made from its columns: alternative aid in the
// column AID, and a value of each other column's kind (text that fits it).
Schema::Row rowNaming(const Schema::Table &t, const QString &aid) {
    Schema::Row row;
    for (const Schema::Column &c : t.columns) {
        QVariant v;
        if (c.name == QLatin1String("AID")) v = aid;
        else if (c.kind == Schema::Kind::Text) v = QStringLiteral("Z9").left(c.size > 0 ? c.size : 2);
        else if (c.kind == Schema::Kind::Memo) v = QStringLiteral("made by the test");
        else if (c.kind == Schema::Kind::Long || c.kind == Schema::Kind::Short) v = 97;
        else if (c.kind == Schema::Kind::Single || c.kind == Schema::Kind::Double) v = 0.5;
        else if (c.kind == Schema::Kind::YesNo) v = 0;
        else continue;
        row.append({c.name, v});
    }
    return row;
}

// The rows of a table with the element its column names given by the
// element's name (an alternative's, or a node's of that name), sorted.
QStringList rowsByName(db::Connection &cn, const QString &table, const QString &column) {
    QStringList others;
    for (const Schema::Column &c : Schema::findTable(table)->columns)
        if (c.name != column) others << "t." + db::quoteIdent(c.name);
    QStringList out = QvTest::rows(cn, QStringLiteral("SELECT COALESCE(g.AltName, d.NodeName, '?' || t.%1), %2 FROM %3 t "
                                                      "LEFT JOIN AltsGlobal g ON g.AID = t.%1 LEFT JOIN NodeDefs d ON d.NID = t.%1")
                                           .arg(db::quoteIdent(column), others.join(", "), db::quoteIdent(table)));
    out.sort();
    return out;
}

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

    void toIncompleteNumbersAndRewrites() {
        SampleModel s("incomplete");
        SampleModel &m = s;
        // A judgment whose new nodes compare the other way round (N14 before N9), and one of 0.
        QvTest::addJudgment(m.model(), "N5", "A1", "A2", 4);
        QvTest::addJudgment(m.model(), "N5", "A1", "A3", 0);
        m.model().mAdoCn->Execute("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (2, 'N5', 'A1', 'A2', 4)");
        m.model().mAdoCn->Execute("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('A2', 'about the park', 31000.5)");
        m.model().mAdoCn->Execute("DELETE FROM AltsPrty WHERE PID = 3 AND AID = 'A1' AND WRT = 'N5'");
        const double a1n5 = m.model().mcAltsPrty.Item("A1N5").Lpriority;
        const double dana = s.scalar("SELECT Lpriority FROM AltsPrty WHERE PID = 2 AND AID = 'A1' AND WRT = 'N5'").toDouble();
        const double a1a2 = m.model().mcJudgments.Item("N8A1A2").j;
        const double intensities = s.scalar("SELECT COUNT(*) FROM Judgments WHERE WRT = 'N6' AND N1 LIKE 'I%'").toInt();
        QCOMPARE(m.model().mNextNodeID, 9);
        s.toIncomplete();

        // Alternative by alternative, one node under each leaf in depth-first order (N5, N6, N7, N8, N4).
        QCOMPARE(m.model().mNextNodeID, 34);
        QCOMPARE(childKeys(m.mtv(), "N5"), (QStringList{"N9", "N14", "N19", "N24", "N29"}));
        QCOMPARE(childKeys(m.mtv(), "N4"), (QStringList{"N13", "N18", "N23", "N28", "N33"}));
        QCOMPARE(m.mtv()->Nodes("N14").Text().section(" (", 0, 0), QString("Riverside park"));
        QCOMPARE(m.model().mcNodeDefs.Item("N14").NodeName, QString("Riverside park"));
        QCOMPARE(m.model().mcNodeinfo.Item("N9").Lpriority, a1n5);
        // The participant shown's records are saved with the command's own rows.
        QCOMPARE(s.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = ? AND NID = 'N9'", {int(m.model().mPID)}).toDouble(), a1n5);
        QCOMPARE(s.scalar("SELECT NodeName FROM NodeDefs WHERE NID = 'N14'").toString(), QString("Riverside park"));
        QCOMPARE(s.scalar("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N9'").toDouble(), dana);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM NodeInfo WHERE PID = 3 AND NID = 'N9'").toInt(), 0);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM NodeInfo WHERE PID = 3 AND NID = 'N10'").toInt(), 1);
        // Judgments under the leaves now compare the new nodes, each pair in stored order.
        QCOMPARE(m.model().mcJudgments.Item("N5N14N9").j, 0.25);
        QCOMPARE(m.model().mcJudgments.Item("N5N19N9").j, 0.0);
        QCOMPARE(m.model().mcJudgments.Item("N8N12N17").j, a1a2);
        QCOMPARE(s.scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N5' AND N1 = 'N14' AND N2 = 'N9'").toDouble(), 0.25);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Judgments WHERE PID <> 0 AND (N1 LIKE 'A%' OR N2 LIKE 'A%')").toInt(), 0);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Judgments WHERE WRT = 'N6' AND N1 LIKE 'I%'").toInt(), intensities);
        // The document goes to every node of its alternative.
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Documents WHERE INFODOC = 'about the park' AND MODIFIED = 31000.5").toInt(), 5);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Documents WHERE NID = 'N16'").toInt(), 1);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Documents WHERE NID = 'A2'").toInt(), 0);
        // The alternatives go with everything that refers to them.
        for (const QString table : {"AltsPrty", "AltsData", "AltsGlobal", "AltsValues", "AltsActive"})
            QCOMPARE(s.scalar("SELECT COUNT(*) FROM " + table).toInt(), 0);
        QCOMPARE(m.model().mcAltsGlobal.Count() + m.model().mcAltsActive.Count() + m.model().mcAltsPrty.Count() + m.model().mcAltsData.Count() +
                     m.model().mcAltsValues.Count(),
                 0);
        QVERIFY(!m.model().mEditsNotInWorkingCopy && !m.model().mFlxDataUpToDate);
    }

    // There and back: priorities, judgments, every document once and every
    // note where it was (a participant's own note on an alternative, kept
    // under the goal, and notes under an objective), for the participant
    // shown and the others.
    void roundTripKeepsPrioritiesJudgmentsDocumentsAndNotes() {
        SampleModel s("roundtrip");
        SampleModel &m = s;
        m.model().mAdoCn->Execute("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('A1', '{\\rtf1\\ansi About the tower\\par}', 31000.5)");
        m.model().mAdoCn->Execute("UPDATE AltsPrty SET Note = 'Sam: too far from the station' WHERE PID = 3 AND AID = 'A3' AND WRT = 'N5'");
        AltPrty own;
        own.AID = "A4";
        own.WRT = "N1";
        own.PID = QString::number(int(m.model().mPID));
        own.Note = "{\\rtf1\\ansi The loft needs a lift\\par}";
        own.Changed = true;
        m.model().store().mcAltsPrty.Add(own, "A4N1");
        m.model().store().mcAltsPrty.Item("A2N7").Note = "Small floors";
        m.model().store().mcAltsPrty.Item("A2N7").Changed = true;
        m.model().changes().setUnsavedByHand(true);
        m.save();
        const auto notes = [&] {
            QStringList out, names;
            m.model().mAdoCn->forEachRow("SELECT p.PID, g.AltName, p.WRT, p.Note FROM AltsPrty p JOIN AltsGlobal g ON g.AID = p.AID "
                                 "WHERE p.Note <> '' ORDER BY 1, 2, 3",
                                 {}, names, [&](QVariant *v) {
                                     out << QStringLiteral("%1 %2 under %3: %4")
                                                .arg(v[0].toString(), v[1].toString(), v[2].toString(), RichText::plainText(v[3].toString()).trimmed());
                                 });
            return out;
        };
        const auto documents = [&] {
            QStringList out, names;
            m.model().mAdoCn->forEachRow("SELECT NID, INFODOC FROM Documents ORDER BY NID", {}, names, [&](QVariant *v) {
                const QString nid = v[0].toString();
                const QString name = nid.startsWith('A') ? altName(m, nid) : nid;
                out << name + ": " + RichText::plainText(v[1].toString()).trimmed();
            });
            out.sort();
            return out;
        };
        const QStringList mine = byNames(m), dana = storedByNames(m, 2), sam = storedByNames(m, 3);
        const QStringList notesBefore = notes(), documentsBefore = documents();
        QVERIFY(notesBefore.filter("Dana visited in March").size() == 1 && notesBefore.filter("needs a lift").size() == 1);
        QVERIFY(documentsBefore.filter("About the tower").size() == 1);

        s.toIncomplete();
        // Each node of an alternative carries its document and its notes.
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM NodeInfo WHERE PID = 2 AND Note LIKE 'Dana visited in March%'").toInt(), 5);
        m.save();
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM NodeInfo WHERE PID = ? AND Note LIKE '%needs a lift%'", {int(m.model().mPID)}).toInt(), 5);
        s.toComplete();
        QCOMPARE(childKeys(m.mtv(), "N1"), (QStringList{"N2", "N3", "N4"}));
        QCOMPARE(m.model().mcAltsActive.Count(), 5);
        QCOMPARE(byNames(m), mine);
        // The alternatives' own rows reach the file with the save.
        m.save();
        QCOMPARE(storedByNames(m, 2), dana);
        QCOMPARE(storedByNames(m, 3), sam);
        QCOMPARE(storedByNames(m, int(m.model().mPID)), mine);
        // The alternatives are new ones: notes and documents are compared by their names.
        QCOMPARE(notes(), notesBefore);
        QCOMPARE(documents(), documentsBefore);
    }

    // Every table naming an alternative that the conversions do not write
    // themselves: its rows stay with the alternative's node under the first
    // leaf, the warning says so, and they come back with the alternative of
    // that name, in the file and in what the save writes from memory.
    void roundTripCarriesEveryRowNamingAnAlternative_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("words");   // in the warning
        QTest::newRow("pros and cons") << "ProCons" << "pros and cons";
        QTest::newRow("the data grid's own columns") << "UDColsData" << "data grid's own columns";
        QTest::newRow("risks") << "BXrisks" << "allocation risks";
        QTest::newRow("constraints") << "BXconstraints" << "allocation constraints";
        QTest::newRow("funding pools") << "FundingPools" << "funding pools";
        QTest::newRow("group members") << "GroupMembers" << "group memberships";
    }
    void roundTripCarriesEveryRowNamingAnAlternative() {
        QFETCH(QString, table);
        QFETCH(QString, words);
        const Schema::Table &t = *Schema::findTable(table);
        const QString path = QvTest::buildSampleModel(QvTest::tempPath("carried-" + table) + "/Sample.ahp");
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.setHoldsLock(false);
            cn.Open();
            if (!cn.TableExists(table)) Schema::createTable(cn, t, false);
            // A row of the test's own beside the sample's (a pro or con needs a
            // key of its own and is a pro or a con).
            Schema::Row row = rowNaming(t, "A3");
            if (table == QLatin1String("ProCons")) row = {{"PCid", "97"}, {"AID", "A3"}, {"PCtype", 1}, {"PCname", "Near the river"},
                                                          {"InHierarchy", 0}, {"Topp", 10.0}, {"Leftt", 20.0}};
            if (t.key != QStringList{"AID"} || cn.Scalar("SELECT COUNT(*) FROM " + db::quoteIdent(table) + " WHERE AID = 'A3'").toInt() == 0)
                Schema::insertRow(cn, t, row);
        }
        SampleModel s;
        s.path = path;
        s.openSample(QString());
        SampleModel &m = s;
        const QStringList before = rowsByName(*m.model().mAdoCn, table, "AID");
        QVERIFY(!before.isEmpty());
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, " stay with each alternative's node under the first of those sub-objectives");
            Restructure::mnuFileConvertToIncompleteHierarchy_Click(m.model(), m.restructure());
            QV_VERIFY_PROMPTS(p);
            QVERIFY2(p->asked().first().text.section(" stay with", 0, 0).contains(words), qPrintable(p->asked().first().text));
        }
        // On the alternative's node under the first leaf (N5), named as the alternative was.
        QCOMPARE(rowsByName(*m.model().mAdoCn, table, "AID"), before);
        QCOMPARE(QvTest::rows(*m.model().mAdoCn, "SELECT DISTINCT d.Parent FROM " + db::quoteIdent(table) +
                                             " t JOIN NodeDefs d ON d.NID = t.AID"),
                 QStringList{"N5"});
        m.mtv()->setSelectedItem(m.mtv()->Nodes("N1"));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "This will move the alternatives");
            Restructure::mnuFileConvertToCompleteHierarchy_Click(m.model(), m.restructure());
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(m.model().mcAltsGlobal.Item("A6").AltName, QString("Downtown tower"));
        QCOMPARE(rowsByName(*m.model().mAdoCn, table, "AID"), before);
        QCOMPARE(QvTest::namedButMissing(*m.model().mAdoCn).filter(table + "."), QStringList());
        // As the model opens again after the user's save.
        m.model().subFileSave();
        m.model().mAdoCn->Close();
        QvTest::OpenModel reopened(path);
        QCOMPARE(rowsByName(*reopened.m.mAdoCn, table, "AID"), before);
        if (table == QLatin1String("ProCons")) {
            QStringList owners;
            for (const cPC &pc : reopened.m.mcProCons) owners << QString::number(pc.PC4A);
            owners.removeDuplicates();
            owners.sort();
            QCOMPARE(owners, (QStringList{"10", "6", "7", "8"}));
        }
    }

    // An alternative that is not active becomes no node: the warning says it
    // goes, and its rows go with it, in every table that names it.
    void anInactiveAlternativeGoesWithItsRows() {
        SampleModel s("inactive-goes");
        SampleModel &m = s;
        for (int i = 1; i <= m.model().mcAltsActive.Count(); ++i)
            if (m.model().store().mcAltsActive.Item(i) == QLatin1String("A5")) m.model().store().mcAltsActive.Remove(i);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "The alternative that is not active is discarded, with their information documents, "
                                       "judgments, pros and cons and allocation risks.");
        Restructure::mnuFileConvertToIncompleteHierarchy_Click(m.model(), m.restructure());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::namedButMissing(*m.model().mAdoCn).filter("=A"), QStringList());
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM BXrisks").toInt(), 4);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM ProCons").toInt(), 4);
    }

    void toIncompleteFailedWriteLeavesTheModelAsItWas_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("participant's node rows") << "BEFORE INSERT ON main.NodeInfo WHEN NEW.NID = 'N9'";
        QTest::newRow("document copies") << "BEFORE INSERT ON main.Documents WHEN NEW.NID = 'N14'";
        QTest::newRow("participants' judgments") << "BEFORE UPDATE ON main.Judgments WHEN NEW.WRT = 'N8'";
        QTest::newRow("the alternatives' rows")
            << "BEFORE DELETE ON main.AltsGlobal WHEN EXISTS (SELECT 1 FROM NodeInfo WHERE NID = 'N9')";
    }
    void toIncompleteFailedWriteLeavesTheModelAsItWas() {
        QFETCH(QString, trigger);
        SampleModel s("incomplete-failure");
        SampleModel &m = s;
        m.model().mAdoCn->Execute("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('A2', 'about the park', 31000.5)");
        m.model().SaveAndMakeRevertBackup("test");
        const QStringList before = QvTest::everyRow(*m.model().mAdoCn);
        const QStringList mine = byNames(m);
        m.model().mAdoCn->Execute("CREATE TEMP TRIGGER injected " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "WARNING: This will place the alternatives");
            p->expectMessage(Prompt::vbOK, "The conversion to an incomplete hierarchy failed: ");
            Restructure::mnuFileConvertToIncompleteHierarchy_Click(m.model(), m.restructure());
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::everyRow(*m.model().mAdoCn), before);
        QCOMPARE(childKeys(m.mtv(), "N5"), QStringList());
        QCOMPARE(m.model().mcAltsActive.Count(), 5);
        QCOMPARE(byNames(m), mine);
        QCOMPARE(m.model().mNextNodeID, 9);
    }

    // A restructuring whose first save fails (the database refuses the
    // rows) stops before it changes anything: the file is byte for byte as
    // it was, the open model keeps its unsaved rename, and once the rows are
    // taken again it saves. (A full disk at the model stops no command: its
    // save writes the session's working copy.)
    void failedSaveStopsTheRestructuring_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("to incomplete") << "to incomplete";
        QTest::newRow("to complete") << "to complete";
        QTest::newRow("rollup") << "rollup";
    }
    void failedSaveStopsTheRestructuring() {
        QFETCH(QString, name);
        const Command c = command(name);
        const QString folder = QvTest::tempPath("full-" + QString(name).replace(' ', '-')) + "/disk";
        SampleModel s(QString(), folder + "/Sample.ahp");
        SampleModel &m = s;
        if (c.fromIncomplete) {
            s.toIncomplete();
            m.save();
        }
        s.rename("N8", "Parking RS");
        const QByteArray hash = s.fileHash();
        const QStringList rows = s.sortedDump();
        const int nodes = m.mtv()->NodeCount(), active = m.model().mcAltsActive.Count();
        m.model().mAdoCn->Execute("CREATE TEMP TRIGGER refused BEFORE INSERT ON main.NodeDefs BEGIN SELECT RAISE(ABORT, 'refused'); END");
        m.mtv()->setSelectedItem(m.mtv()->Nodes(c.select));
        {
            QvTest::Prompts p;
            if (!c.question.isEmpty()) p->expectMessage(Prompt::vbOK, c.question);
            p->expectMessage(Prompt::vbOK, "could not be written");
            p->expectMessage(Prompt::vbOK, c.failure + " was not done: the open changes could not be saved first.");
            runCommand(m, c.key);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(s.fileHash(), hash);
        QCOMPARE(s.sortedDump(), rows);
        QVERIFY(m.model().mEditsNotInWorkingCopy);
        QCOMPARE(m.model().mcNodeDefs.Item("N8").NodeName, QString("Parking RS"));
        QCOMPARE(m.mtv()->NodeCount(), nodes);
        QCOMPARE(m.model().mcAltsActive.Count(), active);

        m.model().mAdoCn->Execute("DROP TRIGGER temp.refused");
        QvTest::Prompts p;
        m.save();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        QCOMPARE(s.scalar("SELECT NodeName FROM NodeDefs WHERE NID = 'N8'").toString(), QString("Parking RS"));
    }

    // A restructuring whose own writes fail, or the save that ends it, leaves
    // the file byte for byte as the save before it left it, and the window
    // shows that model, the rename saved by the command included.
    void failedWriteKeepsTheFileByteForByte_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("inTheSave");
        QTest::newRow("to incomplete") << "to incomplete" << "BEFORE INSERT ON main.Documents" << false;
        QTest::newRow("to complete") << "to complete" << "BEFORE DELETE ON main.NodeInfo" << false;
        QTest::newRow("rollup") << "rollup" << "BEFORE INSERT ON main.AltsPrty" << false;
        QTest::newRow("to incomplete, its save") << "to incomplete" << "BEFORE INSERT ON main.NodeDefs" << true;
        QTest::newRow("to complete, its save") << "to complete" << "BEFORE DELETE ON main.NodeDefs" << true;
        QTest::newRow("rollup, its save") << "rollup" << "BEFORE INSERT ON main.NodeDefs" << true;
    }
    void failedWriteKeepsTheFileByteForByte() {
        QFETCH(QString, name);
        QFETCH(QString, trigger);
        QFETCH(bool, inTheSave);
        const Command c = command(name);
        SampleModel s("write-" + QString(name).replace(' ', '-'));
        SampleModel &m = s;
        if (c.fromIncomplete) {
            s.toIncomplete();
            m.save();
        }
        s.rename("N8", "Parking RS");
        m.save();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        const QByteArray hash = s.fileHash();
        const QStringList rows = s.sortedDump();
        const QStringList tree = childKeys(m.mtv(), c.select);
        const int active = m.model().mcAltsActive.Count();
        m.model().mAdoCn->Execute("CREATE TEMP TRIGGER injected " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        m.mtv()->setSelectedItem(m.mtv()->Nodes(c.select));
        {
            QvTest::Prompts p;
            if (!c.question.isEmpty()) p->expectMessage(Prompt::vbOK, c.question);
            if (inTheSave) p->expectMessage(Prompt::vbOK, "could not be written");
            p->expectMessage(Prompt::vbOK, c.failure + " failed: ");
            runCommand(m, c.key);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(s.fileHash(), hash);
        QCOMPARE(s.sortedDump(), rows);
        QCOMPARE(childKeys(m.mtv(), c.select), tree);
        QCOMPARE(m.model().mcNodeDefs.Item("N8").NodeName, QString("Parking RS"));
        QCOMPARE(m.model().mcAltsActive.Count(), active);
        // With the failure gone, the model saves again.
        m.model().mAdoCn->Execute("DROP TRIGGER IF EXISTS temp.injected");
        m.model().changes().setUnsavedByHand(true);
        QvTest::Prompts p;
        m.save();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        QCOMPARE(s.scalar("SELECT NodeName FROM NodeDefs WHERE NID = 'N8'").toString(), QString("Parking RS"));
    }

    // A restructuring edits the model's hierarchy and the tree redraws from
    // the model's change: afterwards the tree shows the model's hierarchy node
    // for node, and the model took nothing from the tree in between. A
    // conversion whose save fails leaves both as they were (the conversion
    // to a complete hierarchy puts its leaves back itself, the others read
    // the model again from its file).
    void theTreeShowsTheModelsHierarchy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("trigger");   // injected into the save; empty: none
        QTest::newRow("to incomplete") << "to incomplete" << "";
        QTest::newRow("to complete") << "to complete" << "";
        QTest::newRow("rollup") << "rollup" << "";
        QTest::newRow("to complete, its save fails") << "to complete" << "BEFORE DELETE ON main.NodeDefs";
        QTest::newRow("to incomplete, its save fails") << "to incomplete" << "BEFORE INSERT ON main.NodeDefs";
    }
    void theTreeShowsTheModelsHierarchy() {
        QFETCH(QString, name);
        QFETCH(QString, trigger);
        const Command c = command(name);
        SampleModel s("shown-" + QString(name).replace(' ', '-') + (trigger.isEmpty() ? "" : "-fails"));
        SampleModel &m = s;
        if (c.fromIncomplete) {
            s.toIncomplete();
            m.save();
        }
        const HierarchyTree before = m.model().hierarchy();
        QCOMPARE(QvTest::shownTree(*m.mtv()).firstDifference(before), QString());
        const quint64 rebuilds = m.model().mHierarchyRebuilds;
        if (!trigger.isEmpty())
            m.model().mAdoCn->Execute("CREATE TEMP TRIGGER injected " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        m.mtv()->setSelectedItem(m.mtv()->Nodes(c.select));
        {
            QvTest::Prompts p;
            if (!c.question.isEmpty()) p->expectMessage(Prompt::vbOK, c.question);
            if (!trigger.isEmpty()) {
                p->expectMessage(Prompt::vbOK, "could not be written");
                p->expectMessage(Prompt::vbOK, c.failure + " failed: ");
            }
            runCommand(m, c.key);
            QV_VERIFY_PROMPTS(p);
        }
        const HierarchyTree &after = m.model().hierarchy();
        QCOMPARE(m.model().mHierarchyRebuilds, rebuilds);
        QCOMPARE(QvTest::shownTree(*m.mtv()).firstDifference(after), QString());
        if (trigger.isEmpty()) QVERIFY(after.keysInPreOrder() != before.keysInPreOrder());
        else QCOMPARE(after.firstDifference(before), QString());
    }

    void cancelChangesNothing() {
        SampleModel s("incomplete-cancel");
        SampleModel &m = s;
        const int backups = m.model().mcBackups.Count();
        m.autoSave.setInterval(60000);
        m.autoSave.start();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbCancel, "WARNING: This will place the alternatives");
        Restructure::mnuFileConvertToIncompleteHierarchy_Click(m.model(), m.restructure());
        QV_VERIFY_PROMPTS(p);
        QVERIFY(m.autoSave.isActive());
        QCOMPARE(m.model().mcBackups.Count(), backups);
        QCOMPARE(m.model().mcAltsActive.Count(), 5);
    }

    // The conversion shows how far it has placed the alternatives, and its
    // Cancel, pressed while it places them, takes it back: the model file's
    // rows and the window are as the save before it left them, with no
    // message. Once placed, the Cancel goes before the save writes.
    void cancelWhilePlacingTakesItBack_data() {
        QTest::addColumn<QString>("at");   // the progress text the Cancel answers; empty: none
        QTest::newRow("while placing") << "Placing alternative 3 of 5";
        QTest::newRow("not cancelled") << "";
    }
    void cancelWhilePlacingTakesItBack() {
        QFETCH(QString, at);
        SampleModel s("incomplete-progress");
        SampleModel &m = s;
        const QStringList tree = QvTest::childKeys(m.mtv(), QStringLiteral("N2"));
        QvTest::LateProgressClock late;
        QStringList seen;
        bool cancelGone = false;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &shown) {
            if (!shown.shown) return;
            seen << shown.text;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible()) {
                    if (!at.isEmpty() && shown.text.startsWith(at)) d->cancel();
                    if (shown.text.startsWith(QStringLiteral("Saving"))) cancelGone = !d->findChild<QPushButton *>();
                }
        });
        const auto unwatch = qScopeGuard([] { ProgressWindow::setWatcher({}); });
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "WARNING: This will place the alternatives");
            Restructure::mnuFileConvertToIncompleteHierarchy_Click(m.model(), m.restructure());
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY2(seen.filter(QStringLiteral("Placing alternative 1 of 5")).size() == 1, qPrintable(seen.join(QLatin1Char('|'))));
        if (at.isEmpty()) {
            QCOMPARE(m.model().mcAltsActive.Count(), 0);
            QVERIFY(cancelGone);
            return;
        }
        QCOMPARE(seen.filter(QStringLiteral("Placing alternative 4 of 5")).size(), 0);
        QCOMPARE(m.model().mcAltsActive.Count(), 5);
        QCOMPARE(QvTest::childKeys(m.mtv(), QStringLiteral("N2")), tree);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM AltsGlobal").toInt(), 5);
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM NodeDefs").toInt(), 8);
    }
};

QV_TEST_MAIN(tst_ConvertHierarchy)
} // namespace tests_converthierarchy
#include "tst_converthierarchy.moc"
