// The model's change signal on a model without a window: a model operation's
// write is told as one typed change and makes the model unsaved, the save
// makes it saved again, and an operation that fails tells nothing.
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/AssessmentWrites.h"
#include "model/ops/GroupWrites.h"
#include "platform/QvError.h"

namespace tests_modelchanges {

namespace {

using QvTest::OpenModel;

// What the signal told, in order.
struct Heard {
    QList<ModelChange> changes;
    QList<bool> unsaved;
    explicit Heard(ModelContext &m) {
        QObject::connect(&m.changes(), &ModelChanges::changed, [this](const ModelChange &c) { changes << c; });
        QObject::connect(&m.changes(), &ModelChanges::unsavedChanged, [this](bool u) { unsaved << u; });
    }
};

} // namespace

class tst_modelchanges : public QObject {
    Q_OBJECT
    QString sample;

private slots:
    void initTestCase() {
        sample = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("changes")) + QStringLiteral("/Sample.ahp"));
    }

    void anOperationsChangeMakesTheModelUnsavedUntilTheSave() {
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.mFacilitator = true;
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QVERIFY(!m.changes().unsaved());
        const HierarchyTree tree = m.hierarchy();
        const HierarchyNode &goal = tree.node(0);
        QVERIFY(goal.children.size() >= 2);
        const QString n1 = tree.node(goal.children[0]).key, n2 = tree.node(goal.children[1]).key;

        Heard heard(m);
        AssessmentWrites::postJudgment(m, 0, goal.key, n1, n2, 3.0, QString());
        QCOMPARE(heard.changes.size(), 1);
        QCOMPARE(heard.changes[0], (ModelChange{ModelChange::Judgments, goal.key, 0}));
        QVERIFY(m.mEditsNotInWorkingCopy);
        QCOMPARE(heard.unsaved, QList<bool>{true});

        // A change in memory is told the same way; the model was unsaved already.
        m.changes().note(ModelChange::Properties);
        QCOMPARE(heard.changes.size(), 2);
        QCOMPARE(heard.changes[1].kind, ModelChange::Properties);
        QCOMPARE(heard.changes[1].pid, ModelChange::AnyParticipant);
        QCOMPARE(heard.unsaved, QList<bool>{true});

        QvTest::Prompts p;
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QVERIFY(!m.changes().unsaved());
        QCOMPARE(heard.unsaved, (QList<bool>{true, false}));
        QCOMPARE(heard.changes.size(), 2);   // the save itself is no change
    }

    // The unsaved state set as it is (the host's "not saved" switch, the
    // recovery copy): no change is told, the state turns and says so, and a
    // save clears it like any other.
    void theStateSetByHandTurnsWithoutAChange() {
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        Heard heard(m);
        m.changes().setUnsavedByHand(true);
        m.changes().setUnsavedByHand(true);
        QVERIFY(m.mEditsNotInWorkingCopy);
        QVERIFY(heard.changes.isEmpty());
        QCOMPARE(heard.unsaved, QList<bool>{true});
        m.changes().setUnsavedByHand(false);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QCOMPARE(heard.unsaved, (QList<bool>{true, false}));
    }

    void anOperationThatFailsTellsNothing() {
        OpenModel o(sample);
        QVERIFY(o.opened);
        Heard heard(o.m);
        QVERIFY_THROWS_EXCEPTION(QvError, GroupWrites::deletePerson(o.m, 0));   // the facilitator stays
        QVERIFY(heard.changes.isEmpty());
        QVERIFY(heard.unsaved.isEmpty());
        QVERIFY(!o.m.mEditsNotInWorkingCopy);
    }

    // A view that follows the changes draws once what a command made, at its
    // end, also when the command handled events half-way (a dialog); a
    // change outside any command waits for the event loop; what the view
    // does not show, and what it made itself, draws nothing.
    void aFollowerDrawsACommandOnceAtItsEnd() {
        bool unsaved = false;
        ModelChanges changes(unsaved);
        QList<ChangeFollower::Pending> drawn;
        int editor = 0;
        ChangeFollower follower(
            changes, [](const ModelChange &c) { return c.kind != ModelChange::Documents; },
            [&](const ChangeFollower::Pending &p) { drawn << p; });
        follower.setEditor(&editor);
        {
            ModelChanges::Command command(changes);
            {
                ModelChanges::Command inner(changes);
                changes.note(ModelChange::Data, QStringLiteral("A1"));
            }
            QCOMPARE(drawn.size(), 0);   // the outer command goes on
            changes.note(ModelChange::Data, QStringLiteral("A2"));
            changes.note(ModelChange{ModelChange::Nodes, QStringLiteral("N3"), ModelChange::AnyParticipant, ModelChange::Hierarchy});
            changes.note(ModelChange::Documents, QStringLiteral("N3"));
            QCoreApplication::processEvents();
            QCOMPARE(drawn.size(), 0);
        }
        QCOMPARE(drawn.size(), 1);
        const ChangeFollower::Pending &p = drawn[0];
        QCOMPARE(p.ids(ModelChange::Data), (QSet<QString>{QStringLiteral("A1"), QStringLiteral("A2")}));
        QVERIFY(!p.whole(ModelChange::Data));
        QVERIFY(p.has(ModelChange::Nodes) && p.treeChanged());
        QVERIFY(!p.has(ModelChange::Documents) && !p.has(ModelChange::Judgments));
        QCoreApplication::processEvents();
        QCOMPARE(drawn.size(), 1);   // the queued call finds nothing left

        // Outside a command: two changes, one draw on the next turn of the loop.
        changes.note(ModelChange::Judgments, QStringLiteral("N1"));
        changes.note(ModelChange::Judgments);
        QCOMPARE(drawn.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(drawn.size(), 2);
        QVERIFY(drawn[1].whole(ModelChange::Judgments));

        // The view's own edit is passed by; another's under it is drawn.
        {
            ModelChanges::Origin mine(changes, &editor);
            changes.note(ModelChange::Data, QStringLiteral("A1"));
            int other = 0;
            ModelChanges::Origin theirs(changes, &other);
            changes.note(ModelChange::Data, QStringLiteral("A3"));
        }
        changes.note(ModelChange::Priorities);
        follower.drawNow();
        QCOMPARE(drawn.size(), 3);
        QCOMPARE(drawn[2].ids(ModelChange::Data), QSet<QString>{QStringLiteral("A3")});
        QVERIFY(drawn[2].whole(ModelChange::Priorities));
        QCoreApplication::processEvents();
        QCOMPARE(drawn.size(), 3);
        QVERIFY(unsaved);
    }

    // A view whose drawing notes a change it follows (a redraw that lays the
    // shown cluster out again and notes it) draws once, not on every turn of
    // the event loop; another follower still hears that change.
    void aChangeNotedWhileAFollowerDrawsDoesNotDrawItAgain() {
        bool unsaved = false;
        ModelChanges changes(unsaved);
        int drawn = 0, otherDrawn = 0;
        ChangeFollower follower(changes, nullptr, [&](const ChangeFollower::Pending &) {
            ++drawn;
            changes.note(ModelChange::Priorities, QStringLiteral("N1"));
        });
        ChangeFollower other(changes, nullptr, [&](const ChangeFollower::Pending &) { ++otherDrawn; });
        changes.note(ModelChange::Judgments, QStringLiteral("N1"));
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        QCOMPARE(drawn, 1);
        QVERIFY(!follower.waiting());
        QVERIFY(otherDrawn >= 1);
        // Inside a command the command's end draws it, once as well.
        {
            ModelChanges::Command command(changes);
            changes.note(ModelChange::Judgments, QStringLiteral("N2"));
        }
        for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
        QCOMPARE(drawn, 2);
        // A change after the drawing is drawn again.
        changes.note(ModelChange::Data, QStringLiteral("A1"));
        QCoreApplication::processEvents();
        QCOMPARE(drawn, 3);
    }

    // A command that outlives its model (the window closed by it) ends quietly.
    void aCommandOutlivingItsModelEndsQuietly() {
        bool unsaved = false;
        auto changes = std::make_unique<ModelChanges>(unsaved);
        ModelChanges::Command command(*changes);
        changes.reset();
    }
};

QV_TEST_MAIN(tst_modelchanges)

} // namespace tests_modelchanges
#include "tst_modelchanges.moc"
