// What a host session may read: a participant's session is shown only the
// instances its window may show (its own, any without a password, the
// others only with the password given at the login), and what reads every
// instance at once only the facilitator's. A refusal names the member, reads
// nothing, writes no workbook and leaves the session on its own participant
// with its edits; the same members go through for the facilitator and for
// the participant's own instance.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowFixture.h"
#include "automation/Application.h"
#include "automation/ObjectModel.h"
#include "automation/Session.h"
#include "common/Globals.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/office/Workbook.h"
#include "common/Registry.h"
#include "shell/WindowParts.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <functional>
#include "hierarchy/TreeViews.h"

namespace tests_hostreads {

namespace {

// The sample model (goal N1 over N2 (N5, N6), N3 (N7, N8) and N4; A1 to A5;
// participants 0 to 3) with a facilitator's password and one of participant 3.
QString guardedSample(const QString &name) {
    const QString file = QvTest::sampleCopy(name);
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.Open();
    cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = 0"), {Globals::fcnScramblePassword("BOSS")});
    cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = 3"), {Globals::fcnScramblePassword("SAM")});
    return file;
}

// A hidden session of the guarded sample, as participant 2 (no password) or as the facilitator.
struct Host {
    Application app;
    SessionPtr s;
    QString file;
    explicit Host(bool facilitator) {
        if (facilitator) {
            // The facilitator is shown everyone whatever the passwords: the plain sample does.
            file = QvTest::sampleCopy(QStringLiteral("ReadFac.ahp"));
            s = QvTest::openAsFacilitator(app, file);
            if (s) s->setInvisible(true);
            return;
        }
        file = guardedSample(QStringLiteral("ReadP2.ahp"));
        s = app.CreateSession();
        s->setHideSplashScreen(true);
        s->setInvisible(true);
        s->setModelPID(2);
        app.OpenSessionWithExistingModel(s, file);
    }
    ~Host() {
        if (s && s->FormMain()) {
            s->setNotSavedFlag(false);
            app.EndSession(s);
        }
    }
    bool ok() const { return s && !s->ModelName().isEmpty(); }
    ModelContext &m() const { return *modelOf(s->FormMain()); }
    std::unique_ptr<db::Connection> reader() const {
        auto cn = std::make_unique<db::Connection>(db::Connection::fileConnectionString(file));
        cn->setHoldsLock(false);
        cn->Open();
        return cn;
    }
};

// One reading member from participant 2's session; own: the same member on
// the participant's own instance, which must go through (none for the
// members that read every instance).
struct ReadCase {
    const char *row;
    const char *member;
    std::function<void(Session &)> call;
    std::function<void(Session &)> own;
};

const std::vector<ReadCase> &reads() {
    static const std::vector<ReadCase> cases{
        {"ModelPID to the facilitator", "ModelPID", [](Session &s) { s.setModelPID(0); }, [](Session &s) { s.setModelPID(2); }},
        {"ModelPID to participant 3", "ModelPID", [](Session &s) { s.setModelPID(3); }, nullptr},
        {"ModelPID to the combined", "ModelPID", [](Session &s) { s.setModelPID(1); }, nullptr},
        {"NodeRolledUpValue", "NodeRolledUpValue", [](Session &s) { s.NodeRolledUpValue(0, "N1", "A1"); },
         [](Session &s) { s.NodeRolledUpValue(2, "N1", "A1"); }},
        {"NodeRolledUpValue of participant 3", "NodeRolledUpValue", [](Session &s) { s.NodeRolledUpValue(3, "N1", "A1"); }, nullptr},
        {"NthMostInconsistentJudgment", "ModelInstanceCurrentNodeNthMostInconsistentJudgment",
         [](Session &s) { s.ModelInstanceCurrentNodeNthMostInconsistentJudgment(0, 1); },
         [](Session &s) { s.ModelInstanceCurrentNodeNthMostInconsistentJudgment(2, 1); }},
        {"ModelDgAltDataForInstance", "ModelDgAltDataForInstance",
         [](Session &s) {
             qint32 pid = 0;
             s.ModelDgAltDataForInstance(pid);
         },
         [](Session &s) {
             qint32 pid = 2;
             s.ModelDgAltDataForInstance(pid);
         }},
        {"ModelDgAltDataForInstance of participant 3", "ModelDgAltDataForInstance",
         [](Session &s) {
             qint32 pid = 3;
             s.ModelDgAltDataForInstance(pid);
         },
         nullptr},
        {"RetrieveParticipantActiveAlternatives", "RetrieveParticipantActiveAlternatives",
         [](Session &s) {
             cAltsActive a;
             s.RetrieveParticipantActiveAlternatives(3, a);
         },
         nullptr},
        {"ModelDgAltTotalsByInstance", "ModelDgAltTotalsByInstance", [](Session &s) { s.ModelDgAltTotalsByInstance(); }, nullptr},
        {"ModelDgAltPrioritiesByInstance", "ModelDgAltPrioritiesByInstance", [](Session &s) { s.ModelDgAltPrioritiesByInstance(); }, nullptr},
        {"ModelDgAltValuesByInstance", "ModelDgAltValuesByInstance", [](Session &s) { s.ModelDgAltValuesByInstance(); }, nullptr},
        {"ModelDgAltDataByInstance", "ModelDgAltDataByInstance", [](Session &s) { s.ModelDgAltDataByInstance(); }, nullptr},
        {"ModelActiveParticipantsInconsistencies", "ModelActiveParticipantsInconsistencies",
         [](Session &s) { s.ModelActiveParticipantsInconsistencies("N1"); }, nullptr},
        {"ModelActiveParticipantsOverallIncon", "ModelActiveParticipantsOverallIncon",
         [](Session &s) { s.ModelActiveParticipantsOverallIncon(); }, nullptr},
        {"DgAltDataByInstanceToExcelUnformatted", "DgAltDataByInstanceToExcelUnformatted",
         [](Session &s) { s.DgAltDataByInstanceToExcelUnformatted(); }, nullptr},
        {"DgAltDataByInstanceToExcelFormatted", "DgAltDataByInstanceToExcelFormatted",
         [](Session &s) { s.DgAltDataByInstanceToExcelFormatted(); }, nullptr},
        {"DgAltValuesByInstanceToExcelFormatted", "DgAltValuesByInstanceToExcelFormatted",
         [](Session &s) { s.DgAltValuesByInstanceToExcelFormatted(); }, nullptr},
        {"DgAltTotalsByInstanceToExcelFormatted", "DgAltTotalsByInstanceToExcelFormatted",
         [](Session &s) { s.DgAltTotalsByInstanceToExcelFormatted(); }, nullptr},
        {"DgAltPrioritiesByInstanceToExcelFormatted", "DgAltPrioritiesByInstanceToExcelFormatted",
         [](Session &s) { s.DgAltPrioritiesByInstanceToExcelFormatted(); }, nullptr},
        {"DgAltPrioritiesByInstanceToExcel", "DgAltPrioritiesByInstanceToExcel",
         [](Session &s) {
             bool pivot = false;
             s.DgAltPrioritiesByInstanceToExcel(pivot);
         },
         nullptr},
        {"DgAltValuesByInstanceToExcel", "DgAltValuesByInstanceToExcel",
         [](Session &s) {
             bool pivot = true;
             s.DgAltValuesByInstanceToExcel(pivot);
         },
         nullptr},
        {"DgAltTotalsByInstanceToExcel", "DgAltTotalsByInstanceToExcel",
         [](Session &s) {
             bool pivot = false;
             s.DgAltTotalsByInstanceToExcel(pivot);
         },
         nullptr},
        {"DgAltTotalsAndRanksByInstanceToExcelPivotTable", "DgAltTotalsAndRanksByInstanceToExcelPivotTable",
         [](Session &s) {
             QString said;
             s.DgAltTotalsAndRanksByInstanceToExcelPivotTable(said);
         },
         nullptr},
        {"ModelPlexToWord with everyone's notes", "ModelPlexToWord",
         [](Session &s) { s.ModelPlexToWord(nullptr, nullptr, false, false, true, false, false); }, nullptr},
        {"AlternativesToWord with everyone's notes", "AlternativesToWord",
         [](Session &s) { s.AlternativesToWord(nullptr, false, false, true, false, false); }, nullptr},
    };
    return cases;
}

QStringList exportedFiles() { return QDir(Office::exportFolder()).entryList(QDir::Files, QDir::Name); }

} // namespace

class tst_HostReads : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), QvTest::freshFolder("exports")); }

    void participantReadsAreRefused_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(reads().size()); ++i) QTest::newRow(reads()[std::size_t(i)].row) << i;
    }
    void participantReadsAreRefused() {
        QFETCH(int, index);
        const ReadCase &c = reads()[std::size_t(index)];
        Host h(false);
        QVERIFY(h.ok());
        ModelContext &m = h.m();
        QCOMPARE(m.mPID, 2.0f);
        QVERIFY(!m.mFacilitator);
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes("N1"));
        h.s->InsertJudgment("N1", "N2", "N3", false, 7);   // an edit of the participant's own, kept

        const QByteArray hash = QvTest::fileHash(h.file);
        const QString dump = QvTest::sortedDump(h.file);
        const QStringList files = exportedFiles();
        QString said;
        {
            QvTest::Prompts noQuestion;   // a refusal asks nothing
            try {
                c.call(*h.s);
            } catch (const QvError &e) {
                said = e.message();
            }
            QV_VERIFY_PROMPTS(noQuestion);
        }
        QVERIFY2(said.contains(QLatin1String(c.member)) && said.contains("refused") && said.contains("participant 2"),
                 qPrintable(said));
        QVERIFY(h.s->FormMain());
        QCOMPARE(m.mPID, 2.0f);
        QCOMPARE(h.s->ModelPID().toInt(), 2);
        QCOMPARE(exportedFiles(), files);
        QCOMPARE(QvTest::fileHash(h.file), hash);
        QCOMPARE(QvTest::sortedDump(h.file), dump);
        QVERIFY(m.mEditsNotInWorkingCopy);
        QCOMPARE(m.mcJudgments.Item(QString("N1N2N3")).j, 7.0);

        // The participant's own instance goes through.
        if (c.own) {
            try {
                c.own(*h.s);
            } catch (const QvError &e) {
                QFAIL(qPrintable(e.message()));
            }
            QCOMPARE(m.mPID, 2.0f);
            // A switch saves the participant's edit into the working copy
            // only; the participant's own save leaves nothing for the closing to ask.
            m.subFileSave();
        }
    }

    // The facilitator reads every instance, with nothing refused.
    void facilitatorReadsEveryInstance() {
        Host h(true);
        QVERIFY(h.ok());
        QVERIFY(h.m().mFacilitator);
        QVERIFY(h.s->ModelDgAltTotalsByInstance().Count() > 0);
        QVERIFY(h.s->ModelDgAltDataByInstance().Count() > 0);
        qint32 pid = 3;
        h.s->ModelDgAltDataForInstance(pid);
        h.s->NodeRolledUpValue(3, "N1", "A1");
        TreeViews::mtv(h.m())->setSelectedItem(TreeViews::mtv(h.m())->Nodes("N1"));
        h.s->ModelActiveParticipantsInconsistencies("N1");
        h.s->setModelPID(3);
        QCOMPARE(h.m().mPID, 3.0f);
    }

    // A model that never stored a participant's set says so, in words.
    void retrievingSetsOfAModelWithoutThem() {
        Host h(true);
        QVERIFY(h.ok());
        cAltsActive a;
        QString said;
        try {
            h.s->RetrieveParticipantActiveAlternatives(0, a);
        } catch (const QvError &e) {
            said = e.message();
        }
        QVERIFY2(said.contains("no saved sets of active alternatives") && !said.contains("no such table"), qPrintable(said));
        QCOMPARE(a.Count(), 0);
    }
};

QV_TEST_MAIN(tst_HostReads)
} // namespace tests_hostreads
#include "tst_hostreads.moc"
