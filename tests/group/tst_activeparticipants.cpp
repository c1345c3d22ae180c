// The active participants as the group windows and the combination see them:
// their order, names, normalised weights, waves and keypad numbers, and the
// warnings and refusal of the loader.
#include "ModelFixture.h"
#include "model/EngineScratch.h"
#include "QvTest.h"
#include "NullHostsAreas.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "engine/ActiveParticipants.h"
#include "group/CombineData.h"
#include "group/GroupCommands.h"
#include "group/Participants.h"
#include "common/StartupSettings.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <functional>

namespace tests_activeparticipants {

namespace {

struct Context : ModelContext {
    bool anon = false;
    QStringList gridNames;
    int gridRows = -1;
    struct VoteGrid : ModelWindowHooks {
        Context &c;
        explicit VoteGrid(Context &context) : c(context) {}
        bool anonymousParticipants() const override { return c.anon; }
        void subActiveNamesToVoteGrid(int i, const QString &name) override { c.gridNames << QStringLiteral("%1:%2").arg(i).arg(name); }
        void subSetVoteGridRows(int rows) override { c.gridRows = rows; }
    };
    Context() { setWindowHooks(std::make_unique<VoteGrid>(*this)); }
};

struct Group {
    QvTest::ModelFile f;
    Context m;
    Group() {
        m.mAdoCn = f.connection();
        m.mDbSource = 1;
        m.mFacilitator = true;
        m.mPeopleActive = QStringLiteral("Select * from People where Participating <> 0 order by PID");
        f.exec(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (1, 'Combined', -1, -1)"));
    }
    // PID, name, weight, wave, keypad (null QVariant: the column left empty)
    void person(int pid, const QString &name, const QVariant &weight, const QVariant &wave = {}, const QVariant &keypad = {}) {
        f.exec(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Weight, Wave, Keypad) "
                              "VALUES (?, ?, 0, -1, ?, ?, ?)"),
               {pid, name, weight, wave, keypad});
    }
};

} // namespace

class tst_ActiveParticipants : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { StartupSettings::values().gKeypadTechnographer = 0; }

    // Positive weights are normalised to a sum of 1, the others are 0; only
    // the facilitator's load reads them, and without any the combination is unweighted.
    void weights_data() {
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QList<float>>("expected");
        QTest::addColumn<int>("withWeights");
        QTest::addColumn<bool>("weightByPlayer");
        QTest::newRow("mixed") << true << QVariantList{2, 0, -1, 6} << QList<float>{0.25f, 0, 0, 0.75f} << 2 << true;
        QTest::newRow("none positive") << true << QVariantList{0, QVariant(), -3, 0} << QList<float>{0, 0, 0, 0} << 0 << false;
        QTest::newRow("participant's load") << false << QVariantList{2, 0, -1, 6} << QList<float>{0, 0, 0, 0} << 0 << false;
    }
    void weights() {
        QFETCH(bool, facilitator);
        QFETCH(QVariantList, stored);
        QFETCH(QList<float>, expected);
        QFETCH(int, withWeights);
        QFETCH(bool, weightByPlayer);
        Group g;
        g.m.mFacilitator = facilitator;
        g.m.mbWeightByPlayer = true;
        for (int i = 0; i < stored.size(); ++i) g.person(i + 2, QStringLiteral("P%1").arg(i + 2), stored[i]);
        IndivBas::subLoadActiveParticipants(g.m);
        QCOMPARE(engineScratch(g.m).mNumToCombine, 4);
        for (int i = 1; i <= 4; ++i) QCOMPARE(engineScratch(g.m).ActivePWeight[i], expected[i - 1]);
        QCOMPARE(g.m.mNumActivePWithWeights, withWeights);
        QCOMPARE(engineScratch(g.m).mbPlayerWeightsExist, withWeights > 0);
        QCOMPARE(g.m.mbWeightByPlayer, weightByPlayer);
    }

    // Ascending PID without the combined participant; waves and keypads from
    // their leading numbers, empty as 0; the keypad count becomes the highest keypad.
    void orderWavesAndKeypads() {
        Group g;
        StartupSettings::values().gKeypadMaxNum = 50;
        g.person(7, QStringLiteral("Cy"), {}, QStringLiteral("2"), QStringLiteral("7"));
        g.person(3, QStringLiteral("Ann"), {}, QVariant(), QStringLiteral("3"));
        g.person(5, QStringLiteral("Bo"), {}, QStringLiteral("1"), QStringLiteral("12"));
        IndivBas::subLoadActiveParticipants(g.m);
        QCOMPARE(engineScratch(g.m).mNumToCombine, 3);
        QCOMPARE((std::vector<int>(engineScratch(g.m).ActivePID.begin() + 1, engineScratch(g.m).ActivePID.end())), (std::vector<int>{3, 5, 7}));
        QCOMPARE(engineScratch(g.m).ActivePName[1], QStringLiteral("Ann"));
        QCOMPARE((std::vector<int>(g.m.ActivePwaveKP[0].begin() + 1, g.m.ActivePwaveKP[0].end())), (std::vector<int>{0, 1, 2}));
        QCOMPARE((std::vector<int>(g.m.ActivePwaveKP[1].begin() + 1, g.m.ActivePwaveKP[1].end())), (std::vector<int>{3, 12, 7}));
        QCOMPARE(g.m.mMaxWave, 2);
        QCOMPARE(int(StartupSettings::values().gKeypadMaxNum), 12);
        QCOMPARE(g.m.gridNames, (QStringList{QStringLiteral("1:Ann"), QStringLiteral("2:Bo"), QStringLiteral("3:Cy")}));
        QCOMPARE(g.m.gridRows, 4);
    }

    // Anonymous names go by position in the list, not by PID.
    void anonymousNames() {
        Group g;
        g.m.anon = true;
        g.person(9, QStringLiteral("Zed"), {});
        g.person(4, QStringLiteral("Amy"), {});
        IndivBas::subLoadActiveParticipants(g.m);
        QCOMPARE(engineScratch(g.m).ActivePName[1], QStringLiteral("Person 1"));
        QCOMPARE(engineScratch(g.m).ActivePName[2], QStringLiteral("Person 2"));
        g.m.anon = false;
        IndivBas::subLoadActiveParticipants(g.m);
        QCOMPARE(engineScratch(g.m).ActivePName[1], QStringLiteral("Amy"));
    }

    // A keypad shared with the technographer is warned about once per load; a
    // technographer keypad of 0 warns nobody.
    void technographerWarning() {
        Group g;
        g.person(2, QStringLiteral("Ann"), {}, {}, 7);
        g.person(3, QStringLiteral("Bo"), {}, {}, 0);
        QvTest::Prompts p;
        IndivBas::subLoadActiveParticipants(g.m);   // technographer 0: no prompt
        StartupSettings::values().gKeypadTechnographer = 7;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Warning: Ann has same keypad number as technographer."));
        IndivBas::subLoadActiveParticipants(g.m);
        QV_VERIFY_PROMPTS(p);
    }

    // Nobody to combine: the message, the abort flag, empty arrays.
    void nobody() {
        Group g;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("No active participants."));
        IndivBas::subLoadActiveParticipants(g.m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(g.m.mAbort != 0);
        QCOMPARE(engineScratch(g.m).mNumToCombine, 0);
        QCOMPARE(int(engineScratch(g.m).ActivePID.size()), 1);
    }

    // The combined participant's row when it is not marked as combined.
    void unmarkedCombinedRow() {
        Group g;
        g.f.exec(QStringLiteral("UPDATE People SET Combined = 0 WHERE PID = 1"));
        g.person(2, QStringLiteral("Ann"), {});
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Warning: The P1 or 'combined' participant"));
        IndivBas::subLoadActiveParticipants(g.m);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(engineScratch(g.m).mNumToCombine, 2);
    }

    // A participants query of the model that passes the plain-query check but
    // makes ever larger values (hex of hex of ...): every reader of the
    // model's query, whole or as a part of its own, stops at the bound on a
    // value with a message, and the model's rows stay as they were.
    void growingValuesStopEveryReader_data() {
        QTest::addColumn<QString>("reader");
        for (const char *r : {"active participants", "active people", "people to combine", "engine's people to combine", "combined data"})
            QTest::newRow(r) << r;
    }
    void growingValuesStopEveryReader() {
        QFETCH(QString, reader);
        Group g;
        g.person(2, QStringLiteral("Ann"), 1.0);
        g.person(3, QStringLiteral("Bob"), 1.0);
        QString growing = QStringLiteral("PersonName");
        for (int i = 0; i < 22; ++i) growing = QStringLiteral("hex(%1)").arg(growing);   // 2^22 times the name
        g.m.mPeopleActive = QStringLiteral("Select * from People where length(%1) > 0 order by PID").arg(growing);
        engineScratch(g.m).mNumToCombine = 1;
        engineScratch(g.m).ActivePID.assign(2, 2);
        engineScratch(g.m).ActivePWeight.assign(2, 1.0f);
        Engine::ActiveParticipants one;
        one.count = 1;
        one.pids.assign(2, 2);
        one.names.assign(2, QString());
        one.weights.assign(2, 1.0f);
        const QMap<QString, std::function<void()>> readers{
            {QStringLiteral("active participants"), [&] { IndivBas::subLoadActiveParticipants(g.m); }},
            {QStringLiteral("active people"), [&] { Participants::activePeople(g.m); }},
            {QStringLiteral("people to combine"), [&] { Participants::peopleToCombine(g.m); }},
            {QStringLiteral("engine's people to combine"), [&] { Engine::participantsToCombine(g.m); }},
            {QStringLiteral("combined data"), [&] { Participants::combineAltDataValues(g.m, one, {}, true); }},
        };
        const auto rows = QvTest::rowsWithIds(*g.m.mAdoCn);
        QString message;
        try {
            readers.value(reader)();
        } catch (const QvError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(QStringLiteral("The participants query was stopped: it makes a value larger than 1 MB")),
                 qPrintable(message));
        QCOMPARE(QvTest::rowsWithIds(*g.m.mAdoCn), rows);
    }

    // A blank stored query (" ") is no query, as an empty one is: the
    // participants list takes everyone, the inconsistencies of the active
    // participants and the combine command those taking part; a real query
    // is taken as it stands by all three.
    void blankQueryIsNoQuery_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("inconsistencies");
        QTest::addColumn<bool>("combines");   // false: nobody to combine
        QTest::newRow("blank") << " " << QList<int>{0, 1, 2, 3} << 2 << true;
        QTest::newRow("empty") << "" << QList<int>{0, 1, 2, 3} << 2 << true;
        QTest::newRow("a real query") << "Select * from People where PID = 3 order by PID" << QList<int>{3} << 1 << true;
        QTest::newRow("a real query of the combined alone") << "Select * from People where PID = 1 order by PID" << QList<int>{1} << 1
                                                           << false;
    }
    void blankQueryIsNoQuery() {
        QFETCH(QString, stored);
        QFETCH(QList<int>, listed);
        QFETCH(int, inconsistencies);
        QFETCH(bool, combines);
        Group g;
        g.person(2, QStringLiteral("Ann"), {});
        g.f.exec(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (3, 'Bob', 0, 0)"));
        QvTest::addNode(g.m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        QvTest::addNode(g.m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("A"), 0.5);
        QvTest::addNode(g.m, QStringLiteral("N1"), QStringLiteral("N3"), QStringLiteral("B"), 0.5);
        g.m.mPeopleActive = stored;
        QCOMPARE(Participants::activePeople(g.m), listed);
        QCOMPARE(g.m.QVCActiveParticipantsInconsistencies(QStringLiteral("N1")).Count(), inconsistencies);

        const std::unique_ptr<ModelContext> model = QvTest::newModel();
        ModelContext &w = *model;
        w.mAdoCn = g.f.connection();
        w.mDbSource = 1;
        w.mPeopleActive = stored;
        QvTest::Prompts prompts;
        if (combines) prompts->expectDialog(QStringLiteral("MBform"), false);   // what to combine: cancelled
        else prompts->expectMessage(Prompt::vbOK, QStringLiteral("No active participants to combine"));
        QvTest::groupCommands(w)->mnuEditCombineWhat_Click(1);
        QV_VERIFY_PROMPTS(prompts);
    }

    // A host's participants query becomes the active one only when it is a
    // plain read of People that runs; otherwise the reason comes back and the
    // active query stays.
    void hostQuery_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("taken");
        QTest::newRow("plain") << "Select * from People where Keypad > 2 order by PID" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("second statement") << "Select * from People; DELETE FROM People" << false;
        QTest::newRow("other table") << "Select * from Judgments" << false;
        QTest::newRow("unknown column") << "Select * from People where Nope = 1" << false;
    }
    void hostQuery() {
        QFETCH(QString, sql);
        QFETCH(bool, taken);
        QvTest::ModelFile f;
        const std::unique_ptr<ModelContext> model = QvTest::newModel();
        ModelContext &w = *model;
        w.mAdoCn = f.connection();
        w.mDbSource = 1;
        const QString before = QStringLiteral("Select * from People order by PID");
        w.mPeopleActive = before;
        const QString result = w.QvcApplyPeopleSqlQuery(sql);
        QCOMPARE(result == QLatin1String("Succeeded"), taken);
        QVERIFY(!result.isEmpty());
        QCOMPARE(w.mPeopleActive, taken ? sql : before);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM People")).toInt(), 1);
    }
};

QV_TEST_MAIN(tst_ActiveParticipants)

} // namespace tests_activeparticipants
#include "tst_activeparticipants.moc"
