// Participants' rows in the model database without a window: one
// participant's judgments and data copied onto another, new participants
// numbered with their keypads and fields, deletions with every table's rows,
// the data shown replicated to everyone, and password checks with a bounded
// number of tries. A failure in the middle of a write that touches several
// participants leaves every participant's rows as they were.
#include "GroupFixture.h"
#include "QvTest.h"
#include "common/Globals.h"
#include "group/Participants.h"
#include "common/PasswordRetries.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"

namespace tests_peoplerows {

namespace {

const char *const kTables[] = {"NodeInfo", "Judgments", "AltsPrty", "AltsData", "AltsValues"};

// The facilitator 0, the combined participant 1 and the participants 2, 3
// and 4; each has one row with a note in every participant table, his own
// numbers in it (PID x 10), and participant 4 is not participating.
struct Rows {
    QvTest::ModelFile f;
    ModelContext m;

    Rows() {
        m.mAdoCn = f.connection();
        m.mDbSource = 1;
        m.mNextPersonID = 5;
        m.mPeopleActive = QStringLiteral("Select * from People order by PID");
        QvTest::addAnnBoCy(f, false);
        f.exec(QStringLiteral("DELETE FROM NodeInfo"));
        for (int pid = 0; pid <= 4; ++pid) {
            const double v = pid * 10;
            f.exec(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Lpriority, Note, JQMode) VALUES (?, 'N2', ?, 'n', 'Q')"), {pid, v});
            f.exec(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, 'N1', 'N2', 'N3', ?, 'n')"), {pid, v});
            f.exec(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority, Note) VALUES (?, 'A1', 'N2', ?, 'n')"), {pid, v});
            f.exec(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (?, 'A1', 'N2', ?, 'n')"),
                   {pid, QString::number(v)});
            f.exec(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (?, 'A1', 'N2', ?)"), {pid, v});
        }
    }
    int count(const char *table, int pid) {
        return f.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PID = ?").arg(QLatin1String(table)), {pid}).toInt();
    }
    // A participant's number in each table (NodeInfo's Lpriority, J, ...), -1 for a missing row.
    QList<double> numbers(int pid) {
        const char *const sql[] = {"SELECT Lpriority FROM NodeInfo WHERE PID = ?", "SELECT J FROM Judgments WHERE PID = ?",
                                   "SELECT Lpriority FROM AltsPrty WHERE PID = ?", "SELECT DATA FROM AltsData WHERE PID = ?",
                                   "SELECT ALTVALUE FROM AltsValues WHERE PID = ?"};
        QList<double> out;
        for (const char *s : sql) {
            const QVariant v = f.scalar(QString::fromLatin1(s), {pid});
            out << (v.isNull() ? -1.0 : v.toDouble());
        }
        return out;
    }
    QList<double> own(int pid) { return QList<double>(5, pid * 10.0); }
    QVariant person(int pid, const char *column) {
        return f.scalar(QStringLiteral("SELECT %1 FROM People WHERE PID = ?").arg(QLatin1String(column)), {pid});
    }
    // Every participant's rows as they are, to compare after a refused write.
    QList<QList<double>> everyone() {
        QList<QList<double>> out;
        for (int pid = 0; pid <= 4; ++pid) out << numbers(pid);
        return out;
    }
    int people() { return f.scalar(QStringLiteral("SELECT count(*) FROM People")).toInt(); }
    void refuse(const char *when) {
        f.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(QLatin1String(when)));
    }
};

} // namespace

class tst_PeopleRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Judgments are NodeInfo, Judgments and AltsPrty; data are AltsData and
    // AltsValues. The target's rows are replaced, notes are not copied.
    void copyReplacesTheChosenGroups_data() {
        QTest::addColumn<bool>("judgments");
        QTest::addColumn<bool>("data");
        QTest::newRow("judgments") << true << false;
        QTest::newRow("data") << false << true;
        QTest::newRow("both") << true << true;
    }
    void copyReplacesTheChosenGroups() {
        QFETCH(bool, judgments);
        QFETCH(bool, data);
        Rows r;
        r.f.exec(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (3, 'N1', 'N3', 'N4', 5)"));
        Participants::copyPersonRows(r.m, 2, 3, judgments, data);
        const QList<double> bo = r.numbers(3);
        for (int t = 0; t < 5; ++t) QCOMPARE(bo[t], (t < 3 ? judgments : data) ? 20.0 : 30.0);
        QCOMPARE(r.count("Judgments", 3), judgments ? 1 : 2);   // his own pair is gone with the copy
        if (judgments) {
            QVERIFY(r.f.scalar(QStringLiteral("SELECT Note FROM NodeInfo WHERE PID = 3")).toString().isEmpty());
            QVERIFY(r.f.scalar(QStringLiteral("SELECT JQMode FROM NodeInfo WHERE PID = 3")).toString().isEmpty());
            QVERIFY(r.f.scalar(QStringLiteral("SELECT Note FROM Judgments WHERE PID = 3")).toString().isEmpty());
        }
        if (data) QVERIFY(r.f.scalar(QStringLiteral("SELECT Note FROM AltsData WHERE PID = 3")).toString().isEmpty());
        QCOMPARE(r.numbers(2), r.own(2));
        QCOMPARE(r.numbers(4), r.own(4));
    }

    // Writes that reach several participants are all done or not at all.
    void aFailureHalfWayChangesNobody_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("copy to everyone") << "copyAll" << "BEFORE INSERT ON AltsValues WHEN NEW.PID = 4";
        QTest::newRow("add three with copies") << "add" << "BEFORE INSERT ON AltsValues WHEN NEW.PID = 7";
        QTest::newRow("delete all active") << "deleteAll" << "BEFORE DELETE ON AltsValues WHEN OLD.PID = 3";
        QTest::newRow("delete one") << "deleteOne" << "BEFORE DELETE ON AltsValues WHEN OLD.PID = 3";
        QTest::newRow("replicate") << "replicate" << "BEFORE INSERT ON AltsValues WHEN NEW.PID = 3";
    }
    void aFailureHalfWayChangesNobody() {
        QFETCH(QString, operation);
        QFETCH(QString, trigger);
        Rows r;
        r.m.store().mcAltsValues.Add(AltValue{QStringLiteral("A1"), QStringLiteral("N2"), {}, {}, 0.5, false}, QStringLiteral("A1N2"));
        const auto before = r.everyone();
        r.refuse(trigger.toLatin1().constData());
        QVERIFY_THROWS_EXCEPTION(QvError, {
            if (operation == QLatin1String("copyAll")) {
                db::inTransaction(r.f.cn(), [&] {
                    for (int pid : {1, 3, 4}) Participants::copyPersonRows(r.m, 2, float(pid), true, true);
                });
            } else if (operation == QLatin1String("add")) {
                Participants::NewPeople add;
                add.names = {"P5", "P6", "P7"};
                add.copyFrom = 2;
                add.copyJudgments = add.copyData = true;
                Participants::addPeople(r.m, add);
            } else if (operation == QLatin1String("deleteAll")) {
                Participants::deleteActivePeople(r.m);
            } else if (operation == QLatin1String("deleteOne")) {
                Participants::deletePerson(r.m, 3);
            } else {
                Participants::replicateData(r.m);
            }
        });
        QCOMPARE(r.everyone(), before);
        QCOMPARE(r.people(), 5);
        QCOMPARE(r.m.mNextPersonID, 5);
        for (int pid = 5; pid <= 7; ++pid) QCOMPARE(r.count("NodeInfo", pid), 0);
    }

    void deletingRemovesEveryTablesRows() {
        Rows r;
        Participants::deletePerson(r.m, 3);
        QVERIFY(r.person(3, "PID").isNull());
        for (const char *t : kTables) QCOMPARE(r.count(t, 3), 0);
        QCOMPARE(r.numbers(2), r.own(2));
        // The facilitator and the combined participant are never deleted.
        for (float pid : {0.0f, 1.0f}) QVERIFY_THROWS_EXCEPTION(QvError, Participants::deletePerson(r.m, pid));
        QCOMPARE(r.numbers(1), r.own(1));

        // Delete all: the participating individuals only.
        QCOMPARE(Participants::deleteActivePeople(r.m), QList<int>({2}));
        QCOMPARE(r.people(), 3);   // 0, 1 and the non-participating 4
        QCOMPARE(r.numbers(4), r.own(4));
        for (const char *t : kTables) QCOMPARE(r.count(t, 2), 0);
    }

    // New participants: numbered from the next free number, the combined
    // participant first in a model without any; keypads end at 250.
    void addingNumbersAndKeypads_data() {
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("pids");
        QTest::addColumn<QList<QVariant>>("keypads");
        QTest::newRow("first participants") << 1 << 3 << QList<int>{2, 3, 4} << QList<QVariant>{2, 3, 4};
        QTest::newRow("past keypad 250") << 249 << 4 << QList<int>{249, 250, 251, 252}
                                         << QList<QVariant>{249, 250, QVariant(), QVariant()};
    }
    void addingNumbersAndKeypads() {
        QFETCH(int, next);
        QFETCH(int, n);
        QFETCH(QList<int>, pids);
        QFETCH(QList<QVariant>, keypads);
        QvTest::ModelFile f;
        ModelContext m;
        m.mAdoCn = f.connection();
        m.mNextPersonID = next;
        Participants::NewPeople add;
        for (int i = 0; i < n; ++i) add.names << QStringLiteral("Name %1").arg(i);
        QCOMPARE(Participants::addPeople(m, add), pids);
        QCOMPARE(m.mNextPersonID, pids.last() + 1);
        for (int i = 0; i < n; ++i) {
            const QVariantList params{pids[i]};
            QCOMPARE(f.scalar(QStringLiteral("SELECT PersonName FROM People WHERE PID = ?"), params).toString(),
                     QStringLiteral("Name %1").arg(i));
            const QVariant kp = f.scalar(QStringLiteral("SELECT Keypad FROM People WHERE PID = ?"), params);
            QCOMPARE(kp.isNull() ? QVariant() : QVariant(kp.toInt()), keypads[i]);
            QCOMPARE(f.scalar(QStringLiteral("SELECT Wave FROM People WHERE PID = ?"), params).toInt(), 1);
            QCOMPARE(f.scalar(QStringLiteral("SELECT Participating FROM People WHERE PID = ?"), params).toInt(), -1);
        }
        const bool combined = next == 1;
        QCOMPARE(f.scalar(QStringLiteral("SELECT count(*) FROM People WHERE PID = 1 AND PersonName = 'Combined' "
                                         "AND Combined <> 0 AND Participating <> 0")).toInt(),
                 combined ? 1 : 0);
    }

    // A number already taken refuses the whole addition with a message.
    void aTakenNumberIsRefused() {
        Rows r;
        r.m.mNextPersonID = 3;
        Participants::NewPeople add;
        add.names = {"Dee", "Eve"};
        try {
            Participants::addPeople(r.m, add);
            QFAIL("a taken number was accepted");
        } catch (const QvError &e) {
            QVERIFY(e.message().contains(QLatin1String("Participant number 3 is already in use")));
        }
        QCOMPARE(r.people(), 5);
        QCOMPARE(r.m.mNextPersonID, 3);
    }

    // A keypad another participant already holds is not handed out again:
    // the new participant gets none, the holder keeps his.
    void aHeldKeypadIsNotGivenTwice() {
        Rows r;
        r.f.exec(QStringLiteral("UPDATE People SET Keypad = 6 WHERE PID = 2"));
        Participants::NewPeople add;
        add.names = {"Dee", "Eve"};
        QCOMPARE(Participants::addPeople(r.m, add), QList<int>({5, 6}));
        QCOMPARE(r.person(5, "Keypad").toInt(), 5);
        QVERIFY(r.person(6, "Keypad").isNull());
        QCOMPARE(r.person(2, "Keypad").toInt(), 6);
        // Nor is it set by field: that field is skipped, the others are set.
        QCOMPARE(Participants::setPersonFields(r.m, 3, {{"Keypad", 5}, {"Email", "bo@example.org"}}), QStringList({"Email"}));
        QVERIFY(r.person(3, "Keypad").toInt() != 5);
        QCOMPARE(Participants::setPersonFields(r.m, 3, {{"Keypad", 9}}), QStringList({"Keypad"}));
        QCOMPARE(r.person(3, "Keypad").toInt(), 9);
    }

    // Fields by column name: the same values for everyone or one list each;
    // a name that is not a column, the key and a value the column refuses are
    // skipped, the others set. Numbers given as text are read in the C locale.
    void designatedFields() {
        Rows r;
        r.f.exec(QStringLiteral("ALTER TABLE People ADD COLUMN Score DOUBLE"));   // a column the user added
        QLocale::setDefault(QLocale(QLocale::German));
        Participants::NewPeople add;
        add.names = {"Dee", "Eve"};
        add.fields = [](int i) {
            return QList<Participants::FieldValue>{{"weight", QStringLiteral("0.%1").arg(i + 2)},
                                                   {"Sex", "F"},
                                                   {"PID", 99},
                                                   {"EvalCluster", "too long"},
                                                   {"Organization", i == 0 ? "North" : "South"},
                                                   {"Keypad", 40 + i},
                                                   {"Score", "lots"}};
        };
        QCOMPARE(Participants::addPeople(r.m, add), QList<int>({5, 6}));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(r.person(5, "Weight").toDouble(), 0.2);
        QCOMPARE(r.person(6, "Weight").toDouble(), 0.3);
        QCOMPARE(r.person(6, "Organization").toString(), QStringLiteral("South"));
        QCOMPARE(r.person(5, "Keypad").toInt(), 40);
        QVERIFY(r.person(5, "EvalCluster").isNull());
        QVERIFY(r.person(99, "PID").isNull());
        QVERIFY(r.person(5, "Score").isNull());   // no number: skipped

        const QStringList set = Participants::setPersonFields(
            r.m, 2, {{"Email", "ann@example.org"}, {"Nope", 1}, {"Password", "open sesame"}, {"Score", "2.5"}});
        QCOMPARE(set, QStringList({"Email", "Password", "Score"}));
        QCOMPARE(r.f.scalar(QStringLiteral("SELECT typeof(Score) || Score FROM People WHERE PID = 2")).toString(),
                 QStringLiteral("real2.5"));
        QCOMPARE(r.person(2, "Email").toString(), QStringLiteral("ann@example.org"));
        QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("OPEN SESAME"), r.person(2, "Password").toString()));
        // A participant who is not there: nothing is set, nothing reported.
        QCOMPARE(Participants::setPersonFields(r.m, 42, {{"Email", "x"}}), QStringList());
        QVERIFY(r.person(42, "Email").isNull());
    }

    // Everyone but the facilitator gets exactly the data shown, the combined
    // participant included; rows the data shown lacks are gone.
    void replicationGivesEveryoneTheDataShown() {
        Rows r;
        r.m.store().mcAltsData.Add(AltData{QStringLiteral("A2"), QStringLiteral("N2"), {}, QStringLiteral("7"), QStringLiteral("why")},
                           QStringLiteral("A2N2"));
        r.m.store().mcAltsValues.Add(AltValue{QStringLiteral("A2"), QStringLiteral("N2"), {}, {}, 0.25, false}, QStringLiteral("A2N2"));
        Participants::replicateData(r.m);
        for (int pid = 1; pid <= 4; ++pid) {
            QCOMPARE(r.count("AltsData", pid), 1);
            QCOMPARE(r.f.scalar(QStringLiteral("SELECT DATA || '/' || Note FROM AltsData WHERE PID = ? AND AID = 'A2'"), {pid})
                         .toString(),
                     QStringLiteral("7/why"));
            QCOMPARE(r.f.scalar(QStringLiteral("SELECT ALTVALUE FROM AltsValues WHERE PID = ?"), {pid}).toDouble(), 0.25);
            QCOMPARE(r.count("Judgments", pid), 1);   // judgments stay
        }
        QCOMPARE(r.numbers(0), r.own(0));
    }

    // A wrong password costs a growing wait; after the last try the check
    // gives up without asking again. Cancelling ends it at once.
    void passwordTriesAreBounded_data() {
        QTest::addColumn<QStringList>("entries");   // "" cancels
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("waits");
        QTest::newRow("right at once") << QStringList{"boss"} << true << QList<int>{};
        QTest::newRow("right at the third") << QStringList{"a", "b", "BOSS"} << true << QList<int>{100, 200};
        QTest::newRow("three wrong") << QStringList{"a", "b", "c"} << false << QList<int>{100, 200, 400};
        QTest::newRow("wrong, then cancel") << QStringList{"a", ""} << false << QList<int>{100};
    }
    void passwordTriesAreBounded() {
        QFETCH(QStringList, entries);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, waits);
        Participants::PasswordRetries &rule = Participants::passwordRetries();
        const Participants::PasswordRetries saved = rule;
        QList<int> waited;
        rule.attempts = 3;
        rule.delayMs = 100;
        rule.wait = [&](int ms) { waited << ms; };
        const QString stored = Globals::fcnScramblePassword(QStringLiteral("BOSS"));
        QvTest::Prompts p;
        for (int i = 0; i < int(entries.size()); ++i) {
            const QString &e = entries[i];
            if (e.isEmpty()) {
                p->expectInputCancel(QStringLiteral("Facilitator Password"));
                continue;
            }
            p->expectInput(e, QStringLiteral("Facilitator Password"));
            // Each wrong entry is told, "Try again" while tries are left.
            if (!(accepted && i + 1 == int(entries.size())))
                p->expectMessage(Prompt::vbOK, i + 1 < 3 ? QStringLiteral("The password is not correct. Try again.")
                                                         : QStringLiteral("The password is not correct."));
        }
        QString entered;
        QCOMPARE(Globals::fcnAskFacilitatorPassword(stored, entered), accepted);
        rule = saved;
        QV_VERIFY_PROMPTS(p);   // a fourth entry would be an unexpected prompt
        QCOMPARE(waited, waits);
        QCOMPARE(entered, accepted ? QStringLiteral("BOSS") : QString());
    }
};

QV_TEST_MAIN(tst_PeopleRows)

} // namespace tests_peoplerows
#include "tst_peoplerows.moc"
