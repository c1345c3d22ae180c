// Models of the older single-file format on a model alone: nodes and
// judgments added in the older format's terms, and the hierarchy rebuilt from
// small intermediate databases (the whole conversion in the main window is
// tst_convertqv95window).
#include "ModelTree.h"
#include "OlderModels.h"
#include "QvTest.h"
#include "ModelFixture.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "engine/EngineSupport.h"
#include "hierarchy/restructure/Restructure.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "model/conversion/ConvertQV95.h"
#include "model/conversion/QV9Data.h"
#include "model/conversion/QV9Ratings.h"
#include "model/conversion/QV9Tables.h"
#include "model/conversion/QV9cvt.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <sys/resource.h>
#include "hierarchy/TreeViews.h"

namespace tests_convertqv95 {

using namespace older_models;

namespace {

// The model alone with its tree, as the conversion's steps fill it.
struct Converted : ModelTree {
    // Writes each judgment as "WRT N1 N2 value" in the order the collection yields it, so a
    // comparison covers the order as well. arg() prints a double to six significant digits: 0.25
    // stays "0.25", 1/3 becomes "0.333333".
    QStringList judgments() {
        QStringList out;
        for (const Judgment &j : model.mcJudgments) out << QStringLiteral("%1 %2 %3 %4").arg(j.WRT, j.N1, j.N2).arg(j.j);
        return out;
    }
    QStringList children(const QString &key) {
        QStringList out;
        for (const TreeNode &c : TreeViews::mtv(model)->Nodes(key).ChildNodes()) out << c.Key() + '=' + c.Text();
        return out;
    }
};

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot named
// without that ending. Each test builds its own model and databases; cleanup restores the process
// flag and the settings they share.
class tst_convertqv95 : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and each data row, also when one fails halfway. addNodeForParticipant
    // depends on it: it sets the flag and does not clear it, and with the flag still set the next
    // ConvertAddNode would leave the tree and the definitions empty.
    void cleanup() {
        gProcess().gConvertingOlderModel = false;
        Registry::subSaveSetting(QStringLiteral("Conversion"), QStringLiteral("Converter"), QString());
        Registry::subSaveSetting(QStringLiteral("Conversion"), QStringLiteral("ConverterSeconds"), QString());
    }

    // ---- one node, one judgment --------------------------------------------

    void addNode_data() {
        QTest::addColumn<QString>("indicators");
        QTest::addColumn<int>("branches");
        QTest::addColumn<QString>("state");   // structural inverse type mode protected whatif assessed
        QTest::addColumn<int>("synIdeal");
        QTest::newRow("S, blank, I, N, P, blank, W") << "S INP W" << 2 << "1 0 I N 1 1 1" << 0;
        QTest::newRow("mode I is G") << " III I " << 2 << "0 1 I G 0 0 1" << -1;
        // A blank mode is stored as an empty string, which leaves two spaces in a row in the
        // expected state. With its single branch the node still counts as assessed.
        QTest::newRow("blank mode, one branch") << "  P    " << 1 << "0 0 P  0 0 1" << 0;
        // This string ends after the mode. The positions past its end act as blanks, so protected,
        // what-if and mSynIdeal are 0; mode Q with two branches is not assessed.
        QTest::newRow("mode Q, two branches") << "  LQ" << 2 << "0 0 L Q 0 0 0" << 0;
    }
    void addNode() {
        QFETCH(QString, indicators);
        QFETCH(int, branches);
        QFETCH(QString, state);
        QFETCH(int, synIdeal);
        Converted f;
        QV9cvt::ConvertAddNode(f.model, QString(), "N1", "Goal", qint16(branches), 1, 3.2, 1, indicators);
        const NodeDefs *d = f.model.mcNodeDefs.Find("N1");
        const NodeInfo *i = f.model.mcNodeinfo.Find("N1");
        QVERIFY(d && i);
        const QString got = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                .arg(int(d->StructuralAdjust))
                                .arg(int(i->InverseData))
                                .arg(i->jType, i->jMode)
                                .arg(int(d->ProtectedJudgments))
                                .arg(int(i->WhatifMode))
                                .arg(int(i->Assessed));
        QCOMPARE(got, state);
        QCOMPARE(int(f.model.mSynIdeal), synIdeal);
        QCOMPARE(i->EigenValue, 3.2);
        QVERIFY(i->Changed);
        QCOMPARE(TreeViews::mtv(f.model)->Nodes("N1").Text(), QStringLiteral("Goal"));
    }

    // While participants are converted only the node state is added: the
    // tree and the definitions stay as they are.
    void addNodeForParticipant() {
        Converted f;
        gProcess().gConvertingOlderModel = true;
        // The model is empty, so the parent N99 does not exist in it; the node's state has to be
        // added even so.
        QV9cvt::ConvertAddNode(f.model, "N99", "N12000", "Lost", 0, 0.5, 0, 0, "  IN");
        QVERIFY(f.model.mcNodeinfo.Find("N12000"));
        QVERIFY(!f.model.mcNodeDefs.Find("N12000"));
        QCOMPARE(TreeViews::mtv(f.model)->Nodes().Count(), 0);
    }

    // ---- the hierarchy from QVrec and Glossary ------------------------------

    void pairwiseGoal() {
        Intermediate db(QvTest::tempPath("pairwise.mdb"));
        threeChildren(db);
        db.glossary("A", "  Apples  ");
        // A definition of blanks counts as none: the child's text stays "B", with no colon after
        // it.
        db.glossary("B", "   ");
        db.glossary("C", "Cherries");
        // With two definitions for one name neither is used, and the child's text stays "C".
        db.glossary("C", "Chestnuts");
        db.glossary("Goal", "Fruit");
        // Closed first, since the conversion opens the file itself by its path.
        db.close();
        Converted f;
        QList<QV9cvt::DirectValue> values;
        QV9cvt::subConvertQV9Tables(f.model, db.path, values);
        QCOMPARE(TreeViews::mtv(f.model)->Nodes("N1").Text(), QStringLiteral("Goal: Fruit"));
        QCOMPARE(f.children("N1"), (QStringList{"N10000=A: Apples", "N20000=B", "N30000=C"}));
        // The judgments go through the pairs row by row: position 23 is A to B (3), 24 is A to C
        // (5) and 25 is B to C (2). RECID 99 is N1, and the children's keys are N before their
        // codes.
        QCOMPARE(f.judgments(), (QStringList{"N1 N10000 N20000 3", "N1 N10000 N30000 5", "N1 N20000 N30000 2"}));
        // A child's priority comes from its parent's row, where B is the second slot with 0.3; the
        // row of B itself holds no priorities.
        QCOMPARE(f.model.mcNodeinfo.Find("N20000")->Lpriority, 0.3);
        QVERIFY(values.isEmpty());
        QVERIFY(!QV9cvt::gbLeavesDiffer);   // one parent of leaves only
    }

    // Clusters assessed by values: judgments are ratios (reciprocals when
    // inverted), a zero value gives none, and the values are handed back.
    void directValues_data() {
        QTest::addColumn<QList<double>>("direct");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("judgments");
        // Each judgment is the first value over the second: 4/2 = 2, 4/1 = 4 and 2/1 = 2.
        QTest::newRow("4, 2, 1") << QList<double>{4, 2, 1} << "" << QStringList{"N1 N10000 N20000 2", "N1 N10000 N30000 4", "N1 N20000 N30000 2"};
        QTest::newRow("inverted") << QList<double>{4, 2, 1} << "xI" << QStringList{"N1 N10000 N20000 0.5", "N1 N10000 N30000 0.25", "N1 N20000 N30000 0.5"};
        // Both pairs with B drop out, since a ratio with its zero means nothing; only A to C
        // remains, 4/1 = 4.
        QTest::newRow("a zero value") << QList<double>{4, 0, 1} << "" << QStringList{"N1 N10000 N30000 4"};
    }
    void directValues() {
        QFETCH(QList<double>, direct);
        QFETCH(QString, flags);
        QFETCH(QStringList, judgments);
        Intermediate db(QvTest::tempPath("direct.mdb"));
        // The 9999 at position 23 marks direct values. A 0 follows at 24, and the values
        // themselves start at 25.
        db.row(99, {"A", "B", "C"}, {0.6, 0.3, 0.1}, QList<double>{9999, 0} + direct, "  IQ", flags);
        db.leaf(10000);
        db.leaf(20000);
        db.leaf(30000);
        db.close();
        Converted f;
        QList<QV9cvt::DirectValue> values;
        QV9cvt::subConvertQV9Tables(f.model, db.path, values);
        QCOMPARE(f.judgments(), judgments);
        QCOMPARE(f.model.mcNodeinfo.Find("N1")->jMode, QStringLiteral("G"));
        // All three values are handed back, the zero one too, although it gave no judgment.
        QCOMPARE(values.size(), 3);
        QCOMPARE(values[0].wrt, QStringLiteral("N1"));
        QCOMPARE(values[2].name, QStringLiteral("C"));
        QCOMPARE(values[0].value, direct[0]);
        QCOMPARE(values[1].inverted, flags.mid(1, 1));
    }

    // Two parents of leaves; nodes at the third level; a queued node without
    // a row gets neutral values.
    void deeperTree_data() {
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("differ");
        QTest::newRow("a name the first lacks") << QStringList{"x", "y", "z"} << true;
        QTest::newRow("a subset") << QStringList{"x"} << false;
    }
    void deeperTree() {
        QFETCH(QStringList, second);
        QFETCH(bool, differ);
        Intermediate db(QvTest::tempPath("deeper.mdb"));
        // The goal's children get the codes 10000, 20000 and 30000. No row 30000 is written, which
        // makes Gone the queued node without a row.
        db.row(99, {"L", "R", "Gone"}, {0.5, 0.4, 0.1}, {2, 3, 1});
        // A negative judgment stands for the reciprocal: -4 for x to y is expected below as 0.25.
        db.row(10000, {"x", "y"}, {0.7, 0.3}, {-4});
        db.row(20000, second, {0.5, 0.3, 0.2}, {1, 1, 1});
        // The second digit of a code counts the children of a first-level node: 11000 and 12000
        // under 10000, 21000 and up under 20000.
        for (int i = 1; i <= 2; ++i) db.leaf(10000 + i * 1000);
        for (int i = 1; i <= second.size(); ++i) db.leaf(20000 + i * 1000);
        db.close();
        Converted f;
        QList<QV9cvt::DirectValue> values;
        QV9cvt::subConvertQV9Tables(f.model, db.path, values);
        // The flag belongs to QV9cvt and not to the model, so it outlives a conversion. The first
        // row leaves it true and the second expects false, so each conversion has to set it
        // afresh.
        QCOMPARE(QV9cvt::gbLeavesDiffer, differ);
        QCOMPARE(f.children("N10000"), (QStringList{"N11000=x", "N12000=y"}));
        QVERIFY(f.judgments().contains("N10000 N11000 N12000 0.25"));
        const NodeInfo *gone = f.model.mcNodeinfo.Find("N30000");
        QVERIFY(gone && gone->EigenValue == 0 && gone->numMissing == 0 && gone->jMode.isEmpty());
        // The priority is still known because it stands in the goal's row, third slot.
        QCOMPARE(gone->Lpriority, 0.1);
    }

    // Codes the format cannot have are damage, named by the node.
    void damaged_data() {
        // level picks the kind of damage: 0 for a goal with too many children, otherwise a chain
        // that goes too deep. code is the node expected in the message; the goal is reported as 0,
        // not as its RECID 99.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("code");
        QTest::newRow("ten children") << 0 << 0;
        QTest::newRow("below the fifth level") << 5 << 11111;
    }
    void damaged() {
        QFETCH(int, level);
        QFETCH(int, code);
        Intermediate db(QvTest::tempPath("damaged.mdb"));
        if (level == 0) {
            db.row(99, {"A"}, {1}, {});
            // row() takes NumBranches from the number of names and has nine slots for them, so the
            // count of ten is set afterwards.
            db.cn->Execute("UPDATE QVrec SET NumBranches = 10");
        } else {
            // Each row has one child, and each level fills the next digit: 10000, 11000, 11100,
            // 11110, 11111. The last row claims a child too, for which the five digits have no
            // place left.
            db.row(99, {"A"}, {1}, {});
            db.row(10000, {"A"}, {1}, {});
            db.row(11000, {"A"}, {1}, {});
            db.row(11100, {"A"}, {1}, {});
            db.row(11110, {"A"}, {1}, {});
            db.row(11111, {"A"}, {1}, {});
        }
        db.close();
        Converted f;
        QList<QV9cvt::DirectValue> values;
        try {
            QV9cvt::subConvertQV9Tables(f.model, db.path, values);
            QFAIL("no damage found");
        } catch (const QvError &e) {
            QCOMPARE(e.message(), QStringLiteral("The converted data of damaged.mdb are damaged (node %1).").arg(code));
        }
    }

    // ---- ratings --------------------------------------------------------------

    // Scales kept as a lowest level become intensities of their parent.
    void lowestLevelToIntensities() {
        Converted f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N10000", "Taste", 0.5, true);
        f.node("N10000", "N11000", "Good", 0.5);
        f.node("N10000", "N12000", "Fair", 0.3);
        f.node("N10000", "N13000", "Poor", 0.2);
        f.node("N1", "N20000", "Size", 0.5, true);
        // Priorities of 0 leave the scale no largest value to divide by; both intensities are
        // expected to keep 0.
        f.node("N20000", "N21000", "Big", 0);
        f.node("N20000", "N22000", "Small", 0);
        // Starting at 9 takes the numbers from one digit to two, so the order of the IDs as text
        // differs from the order in which they are given out.
        f.model.mNextIntensID = 9;
        Engine::ConvertAddJudgment(f.model, "N10000", "N11000", "N12000", 3, 0);
        Engine::ConvertAddJudgment(f.model, "N20000", "N21000", "N22000", 2, 0);
        QV9cvt::ConvertLLCritToIntensities(f.model);
        QCOMPARE(f.model.mcLLcritFormulas.Find("N10000")->FType, QStringLiteral("4"));
        QStringList scale;
        for (const llCritIntensity &li : f.model.mcLLcritIntensities)
            scale << QStringLiteral("%1 %2 %3 %4").arg(li.WRT, li.IID, f.model.mcIntensities.Find(li.IID)->IntensityName).arg(li.Lpriority);
        // Each priority is divided by the largest of its scale: 0.5/0.5 = 1, 0.3/0.5 = 0.6 and
        // 0.2/0.5 = 0.4.
        QCOMPARE(scale, (QStringList{"N10000 I9 Good 1", "N10000 I10 Fair 0.6", "N10000 I11 Poor 0.4", "N20000 I12 Big 0",
                                     "N20000 I13 Small 0"}));
        // I10 sorts before I9: the pair turns round and the judgment with it.
        QVERIFY(f.judgments().contains(QStringLiteral("N10000 I10 I9 %1").arg(1.0 / 3)));
        QVERIFY(f.judgments().contains("N20000 I12 I13 2"));
        QCOMPARE(TreeViews::mtv(f.model)->Nodes("N10000").Children(), 0);
        QVERIFY(!f.model.mcNodeinfo.Find("N11000"));
        QVERIFY(f.model.mEditsNotInWorkingCopy && f.model.mLLcritFormulasChanged);
    }

    void ratingsTable() {
        const QString path = QvTest::tempPath("ratings.mdb");
        QFile::remove(path);
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Create();
            cn.Execute("CREATE TABLE Ratings (Altname TEXT, Cost REAL, Taste REAL)");
            // Costs above 0 are stored under N0; 0 and -1 give no entry. A rating of 3 picks the
            // third intensity, I3; a negative one is a direct value without its sign; 0 gives no
            // entry; and 7, beyond the three intensities, gives an empty one.
            cn.Execute("INSERT INTO Ratings VALUES ('Alpha', 250, 3), ('Beta', 0, -12.5), ('Gamma', -1, 0), ('Delta', 5, 7)");
            cn.Close();
        }
        Converted f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N10000", "Taste", 1, true);
        for (const char *iid : {"I1", "I2", "I3"}) {
            llCritIntensity li;
            li.WRT = "N10000";
            li.IID = iid;
            f.model.store().mcLLcritIntensities.Add(li, li.WRT + li.IID);
        }
        QV9cvt::subConvertQV9Ratings(f.model, path);
        QCOMPARE(f.model.mcAltsGlobal.Count(), 4);
        QCOMPARE(f.model.mcAltsGlobal.Find("A2")->AltName, QStringLiteral("Beta"));
        QStringList data;
        for (const AltData &d : f.model.mcAltsData) data << d.AID + ' ' + d.WRT + ' ' + d.Data;
        // The direct value in the data grid's number format.
        QCOMPARE(data, (QStringList{"A1 N0 250", "A1 N10000 I3", "A2 N10000 12.500", "A4 N0 5", "A4 N10000 "}));
        QVERIFY(f.model.mAltDataChanged);
        // A participant's table fills the same alternatives.
        f.model.mPID = 2;
        // With the data cleared, the 250 found below can only come from the second run.
        f.model.store().mcAltsData.Clear();
        QV9cvt::subConvertQV9Ratings(f.model, path);
        QCOMPARE(f.model.mcAltsGlobal.Count(), 4);
        QCOMPARE(f.model.mcAltsData.Find("A1N0")->Data, QStringLiteral("250"));
    }


    // ---- direct values as the alternatives' data ---------------------------

    // Objective N10000 with alternatives A1 "Riverside North", A2
    // "Riverside South" (the same eight characters) and A3 "Hilltop".
    void hierarchyData_data() {
        QTest::addColumn<QList<double>>("direct");   // values for slots Riversid, Hilltop, Hilltop...
        QTest::addColumn<QString>("inverted");
        QTest::addColumn<QStringList>("data");
        QTest::addColumn<QString>("high");
        // The third value replaces the second, so A3 ends with 4, yet High stays at 9: it covers
        // the replaced value as well.
        QTest::newRow("3, 9, 4") << QList<double>{3, 9, 4} << "" << QStringList{"A1 N10000 3", "A3 N10000 4"} << "9";
        // Inverted values are stored as the text 1/v, and High is the largest reciprocal: of 1/5 =
        // 0.2 and 1/0.5 = 2 it is 2.
        QTest::newRow("inverted 5") << QList<double>{5, 0.5} << "I" << QStringList{"A1 N10000 1/5", "A3 N10000 1/0.5"} << "2";
        QTest::newRow("zero gives nothing") << QList<double>{0, 7} << "" << QStringList{"A3 N10000 7"} << "7";
        // Only the text is shortened, to the 15 characters checked below; High is still 3, the
        // reciprocal of 1/3.
        QTest::newRow("long value shortened")
            << QList<double>{1.0 / 3} << "I" << QStringList{QStringLiteral("A1 N10000 1/0.33333333333")} << "3";
    }
    void hierarchyData() {
        QFETCH(QList<double>, direct);
        QFETCH(QString, inverted);
        QFETCH(QStringList, data);
        QFETCH(QString, high);
        Converted f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N10000", "Cost", 1, true);
        f.alt("A1", "Riverside North");
        f.alt("A2", "Riverside South");
        f.alt("A3", "Hilltop");
        // The first slot names the first alternative of its eight characters;
        // a second value for the same alternative replaces the first.
        QList<QV9cvt::DirectValue> values;
        for (int i = 0; i < direct.size(); ++i)
            values << QV9cvt::DirectValue{"N10000", i == 0 ? "Riversid" : "Hilltop", direct[i], inverted};
        const QStringList leaves{"N10000"};
        Functions::subConvertQV9HierarchyData(f.model, values, leaves);
        QStringList got;
        for (const AltData &d : f.model.mcAltsData) got << d.AID + ' ' + d.WRT + ' ' + d.Data;
        QCOMPARE(got, data);
        for (const AltData &d : f.model.mcAltsData) QVERIFY(d.Data.size() <= 15);
        const llCritFormula *fm = f.model.mcLLcritFormulas.Find("N10000");
        QVERIFY(fm);
        QCOMPARE(fm->FType + ' ' + fm->Low, QStringLiteral("1 0"));
        QCOMPARE(fm->High.left(high.size()), high);
        QVERIFY(f.model.mAltDataChanged);
    }

    // Values under a cluster of objectives match no alternative: each is named.
    void hierarchyDataUnmatched() {
        Converted f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N10000", "Cost", 1, true);
        f.alt("A1", "Hilltop");
        const QStringList leaves;
        QvTest::Prompts p;
        // The message names a value by its slot name and the text of its node, "Quality w.r.t.
        // Goal", not by the key N1.
        p->expectMessage(Prompt::vbOK, "Cannot translate data for objectives: Quality w.r.t. Goal");
        Functions::subConvertQV9HierarchyData(f.model, {QV9cvt::DirectValue{"N1", "Quality", 4, QString()}}, leaves);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.model.mcAltsData.Count(), 0);
    }

    // A participant's values widen the stored formula but never narrow it.
    void participantWidensStoredFormula_data() {
        QTest::addColumn<double>("largest");
        QTest::addColumn<QString>("stored");
        QTest::newRow("12 widens 9") << 12.0 << "12";
        QTest::newRow("7 keeps 9") << 7.0 << "9";
    }
    void participantWidensStoredFormula() {
        QFETCH(double, largest);
        QFETCH(QString, stored);
        const QString path = QvTest::tempPath(QStringLiteral("widen-%1.ahp").arg(QTest::currentDataTag()).replace(' ', '-'));
        QvTest::ModelFile::create(path);
        Converted f;
        f.model.mAdoCn = std::make_shared<db::Connection>(db::Connection::fileConnectionString(path));
        f.model.mAdoCn->Open();
        f.model.mAdoCn->Execute("INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH) VALUES ('N10000', '1', '0', '9')");
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N10000", "Cost", 1, true);
        f.alt("A1", "Hilltop");
        llCritFormula fm;
        fm.WRT = "N10000";
        fm.FType = "1";
        fm.Low = "0";
        fm.High = "9";
        f.model.store().mcLLcritFormulas.Add(fm, fm.WRT);
        f.model.mPID = 2;
        const QStringList leaves;
        Functions::subConvertQV9HierarchyData(f.model, {QV9cvt::DirectValue{"N10000", "Hilltop", largest, QString()}}, leaves);
        // In memory High is the participant's own largest value in both rows, even when 7 is below
        // the stored 9. It is the High in the file that must not shrink.
        QCOMPARE(f.model.mcLLcritFormulas.Find("N10000")->High, Conv::CStr(largest));
        db::Recordset rs;
        rs.Open("SELECT HIGH FROM llCritFormulas WHERE WRT = 'N10000'", *f.model.mAdoCn);
        QCOMPARE(rs.value(0).toString(), stored);
        rs.Close();
        f.model.mAdoCn->Close();
    }

};

QV_TEST_MAIN(tst_convertqv95)
} // namespace tests_convertqv95
#include "tst_convertqv95.moc"
