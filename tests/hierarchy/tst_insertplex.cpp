// A plex from another session: inserted below the selected node or in its
// place (a middle child, the goal), with new NIDs, the facilitator's
// judgments among nodes of the plex (reciprocal when renumbering flips a
// pair), names without priority groups and a name too long refused whole.
// The drop between two sessions' windows is tst_hierarchywindow.
#include "NullHostsHierarchy.h"

#include "model/ModelStore.h"
#include "model/PlexRecords.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

namespace tests_insertplex {

namespace {

QVnode plexNode(const QString &nid, const QString &name, const QString &parent, double lp = 0.5) {
    QVnode r;
    r.NID = nid;
    r.NodeName = name;
    r.ParentNID = parent;
    r.Lpriority = lp;
    r.Assessed = true;
    r.EigenValue = 2;
    r.JudgmentMode = "V";
    r.JudgmentType = "P";
    r.PID = 0;
    r.Note.RichText = name + " note";
    return r;
}

Judgment judgment(const QString &wrt, const QString &n1, const QString &n2, double j, const QString &pid = "0") {
    Judgment r = QvTest::judgmentRecord(wrt, n1, n2, j);
    r.PID = pid;
    return r;
}

// A source plex: R (N5) with children N9 "S" and N12 "Q (L: 0.300)"; its
// judgments: N12 over N9 three times, plus ones that must stay behind.
struct Source {
    cNodes plex;
    cJudgments judgments;
    cAltPriorities priorities;
    cInfoDocuments documents;
    Source() {
        plex.Add(plexNode("N5", "R", "N1", 0.7), "N5");
        plex.Add(plexNode("N9", "S", "N5"), "N9");
        plex.Add(plexNode("N12", "Q (L: 0.300)", "N5"), "N12");
        plex.Item(QStringLiteral("N5")).StructuralAdjust = true;
        for (const Judgment &j : {judgment("N5", "N12", "N9", 3), judgment("N5", "N12", "N9", 5, "2"),
                                  judgment("N5", "A1", "A2", 4), judgment("N9", "N12", "N9", 0),
                                  judgment("N1", "N5", "N7", 2)})
            judgments.Add(j, j.WRT + j.N1 + j.N2 + j.PID);
    }
};

// Goal N1 with A (N2), B (N3: b1 N6), C (N4); the counter at 40.
void target(HierarchyModel &f) {
    f.facilitatorOutline(R"(
        N1 1 Goal
          N2 0.3 A
          N3 0.3 B
            N6 1 b1
          N4 0.4 C)", 40);
    Judgment j = judgment("N1", "N2", "N3", 2);
    f.model.store().mcJudgments.Add(j, "N1N2N3");
}

} // namespace

class tst_InsertPlex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void insertBelowTheSelectedNode() {
        HierarchyModel f;
        target(f);
        Source s;
        f.select("N4");
        f.commands().QvcInsertCollectionOfNodesBelowCurrentNode(s.plex, s.judgments, s.priorities, s.documents);
        QCOMPARE(QvTest::childNames(f.model, "N4"), QStringList{"R"});
        QCOMPARE(f.tn("N4").Child().Key(), QString("N40"));
        QCOMPARE(QvTest::childNames(f.model, "N40"), (QStringList{"S", "Q"}));   // without its priority group
        QCOMPARE(f.model.mNextNodeID, 43);
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N4"));
        // The root keeps its source priority and settings, with its note.
        const NodeInfo &root = f.model.mcNodeinfo.Item("N40");
        QCOMPARE(root.Lpriority, 0.7);
        QCOMPARE(root.Note, QString("R note"));
        QVERIFY(f.model.mcNodeDefs.Item("N40").StructuralAdjust);
        // N9 became N41 and N12 N42: the pair flips and takes the reciprocal.
        QVERIFY(!f.model.mcJudgments.Exists("N40N42N41"));
        QCOMPARE(f.model.mcJudgments.Item("N40N41N42").j, 1.0 / 3.0);
        // Only the facilitator's judgments among nodes of the plex came along.
        int copied = 0;
        for (const Judgment &j : f.model.mcJudgments)
            if (j.WRT.startsWith("N4") && j.WRT != "N4") ++copied;
        QCOMPARE(copied, 1);
        // The cluster was calculated from the copy: Q three times S.
        QCOMPARE(f.model.mcNodeinfo.Item("N41").Lpriority, 0.25);
        QCOMPARE(f.model.mcNodeinfo.Item("N42").Lpriority, 0.75);
        QVERIFY(f.model.mEditsNotInWorkingCopy && f.model.mJdgChanged && f.model.mTVchanged);
    }

    void aNameTooLongRefusesTheWholePlex() {
        QvTest::Prompts p;
        HierarchyModel f;
        target(f);
        Source s;
        s.plex.Item(QStringLiteral("N9")).NodeName = QString(300, 'n');
        f.select("N4");
        p->expectMessage(Prompt::vbOK, "The node name is too long - it contains 300 characters");
        f.commands().QvcInsertCollectionOfNodesBelowCurrentNode(s.plex, s.judgments, s.priorities, s.documents);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.tn("N4").Children(), 0);
        QCOMPARE(f.model.mNextNodeID, 40);
        // A participant inserts nothing, and says so to the caller.
        f.model.mFacilitator = false;
        s.plex.Item(QStringLiteral("N9")).NodeName = "S";
        QVERIFY_THROWS_EXCEPTION(QvError, f.commands().QvcInsertCollectionOfNodesBelowCurrentNode(s.plex, s.judgments, s.priorities,
                                                                                         s.documents));
        QCOMPARE(f.tn("N4").Children(), 0);
    }

    void replaceTakesThePlace_data() {
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first") << "N2" << QStringList{"R", "B", "C"};
        QTest::newRow("middle") << "N3" << QStringList{"A", "R", "C"};
        QTest::newRow("last") << "N4" << QStringList{"A", "B", "R"};
    }
    void replaceTakesThePlace() {
        QFETCH(QString, replaced);
        QFETCH(QStringList, order);
        HierarchyModel f;
        target(f);
        Source s;
        f.select(replaced);
        f.commands().QvcInsertCollectionOfNodesAtCurrentNode(s.plex, s.judgments, s.priorities, s.documents);
        QCOMPARE(QvTest::childNames(f.model, "N1"), order);
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N40"));
        QCOMPARE(QvTest::childNames(f.model, "N40"), (QStringList{"S", "Q"}));
        // The replaced plex waits in the trash; the root's own priority is not taken.
        QVERIFY(f.mtvTrash()->Nodes().Exists(replaced));
        QVERIFY(!f.mtv()->Nodes().Exists(replaced));
        QVERIFY(f.model.mcNodeinfo.Item("N40").Lpriority != 0.7);
    }

    void replaceAtTheGoal() {
        HierarchyModel f;
        target(f);
        Source s;
        f.select("N1");
        f.commands().QvcInsertCollectionOfNodesAtCurrentNode(s.plex, s.judgments, s.priorities, s.documents);
        QCOMPARE(f.model.mcNodeDefs.Item("N1").NodeName, QString("R"));
        QCOMPARE(f.tn("N1").Text().left(1), QString("R"));
        QCOMPARE(QvTest::childNames(f.model, "N1"), (QStringList{"S", "Q"}));
        QCOMPARE(f.model.mcNodeinfo.Item("N1").Lpriority, 1.0);
        QCOMPARE(f.model.mcNodeinfo.Item("N1").gPriority, 1.0);
        QVERIFY(f.model.mcNodeDefs.Item("N1").StructuralAdjust);
        // Every plex that was below the goal is in the trash; the goal's judgments are the root's.
        QCOMPARE(f.mtvTrash()->Nodes("T1").Children(), 3);
        QVERIFY(!f.model.mcJudgments.Exists("N1N2N3"));
        QCOMPARE(f.model.mcJudgments.Item("N1N40N41").j, 1.0 / 3.0);   // N9 is N40 here
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N1"));
    }

};

QV_TEST_MAIN(tst_InsertPlex)

} // namespace tests_insertplex
#include "tst_insertplex.moc"
