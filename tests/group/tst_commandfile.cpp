// The commands of the group features, the documents, the allocation, the
// host's members and the Word import that write other rows than the
// collections the save writes: none of them changes the model file before the
// user saves, the save then stores the rows the command always stored, and a
// save the file or its disk refuses leaves the file as it was and the
// command's rows open in the session. Each case runs on the sample model
// opened by the facilitator's host session, and looks at the file by its
// SHA-256 and its sorted dump.
#include "DiskLimits.h"
#include "model/EngineScratch.h"
#include "ModelDump.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "automation/Application.h"
#include "automation/Session.h"
#include "common/Registry.h"
#include "documents/DocumentKeys.h"
#include "documents/frmImageSelect.h"
#include "engine/ActiveParticipants.h"
#include "group/CombineData.h"
#include "group/PairIndivCalc.h"
#include "group/Participants.h"
#include "group/RatingsData.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/file/frmReverts.h"
#include "automation/WordExchange.h"
#include "model/ModelContext.h"
#include "model/ops/GroupWrites.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/office/Workbook.h"
#include "platform/tree/TreeControl.h"
#include "shell/WindowHandle.h"
#include "group/GroupCommands.h"

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include <csignal>
#include <cstdio>

#include <functional>
#include "hierarchy/ModelNodes.h"
#include "model/ModelChanges.h"
#include "mainwindow/hosts/StartingUpHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

namespace tests_commandfile {

namespace {

// The sample (goal N1 over N2 (N5, N6), N3 (N7, N8) and N4; A1 to A5;
// participants 0 to 3) opened by the facilitator's host session.
struct Opened {
    Application app;
    SessionPtr s;
    QString file;
    explicit Opened(const QString &path) : file(path) {
        s = QvTest::openAsFacilitator(app, file);
        if (!s || !s->FormMain()) qFatal("the sample did not open");
        s->setInvisible(true);
    }
    ~Opened() {
        if (s && s->FormMain()) {
            s->setNotSavedFlag(false);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, QString());
            p->expectMessage(Prompt::vbYes, QString());
            p->expectMessage(Prompt::vbYes, QString());
            app.EndSession(s);
        }
    }
    frmMain &w() const { return *s->FormMain(); }
    ModelContext &m() const { return *modelOf(s->FormMain()); }
};

// The dump with what differs from one run to the next (the moments of a
// change, a document's stamp, the salt of a password's hash) written as a mark.
QStringList steady(QStringList lines) {
    static const QRegularExpression moment(QStringLiteral("\\d{4}-\\d\\d-\\d\\d[T ]\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?"));
    static const QRegularExpression stamp(QStringLiteral("(?<![\\d.])\\d{6}\\.\\d+"));
    static const QRegularExpression hash(QStringLiteral("pbkdf2\\$[^']*"));
    for (QString &l : lines)
        l.replace(moment, QStringLiteral("<moment>")).replace(stamp, QStringLiteral("<stamp>")).replace(hash, QStringLiteral("<hash>"));
    lines.sort();
    return lines;
}

QString pictureFile() {
    const QString folder = QvTest::tempPath(QStringLiteral("pictures"));
    const QString path = folder + QStringLiteral("/red.png");
    if (!QFile::exists(path)) {
        QDir().mkpath(folder);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path);
    }
    return path;
}

// The group features' shared arrays laid out for the active participants.
Engine::ActiveParticipants loadActive(ModelContext &m) { return IndivBas::subLoadActiveParticipants(m); }

struct Command {
    const char *name;
    std::function<void(Opened &)> run;
    // A step on the file before the session opens it.
    std::function<void(const QString &file)> before = [](const QString &) {};
};

// The Word document of the sample's hierarchy with its documents and notes,
// exported by a session of its own from the file as it stands.
QString wordExport(const QString &file) {
    const QString exports = QvTest::tempPath(QStringLiteral("word-exports"));
    QDir().mkpath(exports);
    Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
    QString opened;
    Office::setOpener([&](const QString &path) {
        opened = path;
        return true;
    });
    {
        Opened o(file);
        QV2WordSpecs specs;
        o.s->ModelPlexToWord(nullptr, &specs, true, true, true, true, false);
    }
    Office::setOpener(nullptr);
    return opened;
}

QString &wordDocument() {
    static QString path;
    return path;
}

// The file without the goal's document and participant 2's note of N8, which
// the Word document still holds.
void wordDocumentAhead(const QString &file) {
    wordDocument() = wordExport(file);
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.Open();
    cn.Execute(QStringLiteral("DELETE FROM Documents WHERE NID = 'N1'"));
    cn.Execute(QStringLiteral("UPDATE NodeInfo SET Note = '' WHERE PID = 2 AND NID = 'N8'"));
}

const std::vector<Command> &commands() {
    static const std::vector<Command> c{
        {"participants added", [](Opened &o) { WindowCalls::group(o.w()).QvcAddPeople({QStringLiteral("Dana"), QStringLiteral("Eli")}); }},
        {"participant copied", [](Opened &o) { WindowCalls::group(o.w()).QvcCopyPerson(2, QStringLiteral("Copy of two"), true, true); }},
        {"participant removed", [](Opened &o) { Participants::deletePerson(o.m(), 3); }},
        {"participant's fields set",
         [](Opened &o) { WindowCalls::group(o.w()).QvcChangePersonDesignatedFields(2, {QStringLiteral("Email")}, {QStringLiteral("two@example.org")}); }},
        {"password set", [](Opened &o) { Participants::setPassword(o.m(), 2, QStringLiteral("secret")); }},
        {"participants column added", [](Opened &o) { GroupWrites::addPeopleColumn(o.m(), QStringLiteral("Dept"), QStringLiteral("String"), 20); }},
        {"participants query saved",
         [](Opened &o) { GroupWrites::storePeopleQuery(o.m(), QStringLiteral("Later"), QStringLiteral("SELECT * FROM People WHERE PID > 2"), false); }},
        {"data replicated", [](Opened &o) { Participants::replicateData(o.m()); }},
        {"judgment propagated",
         [](Opened &o) {
             Participants::propagateJudgment(o.m(), TreeSupport::treeNode(o.m(), QStringLiteral("N1")), QStringLiteral("N2"),
                                             QStringLiteral("N3"), 5);
         }},
        {"dormant flag propagated",
         [](Opened &o) {
             const TreeNode goal = TreeSupport::treeNode(o.m(), QStringLiteral("N1"));
             Engine::LaidOutCluster cluster = Engine::laidOutAsShown(o.m(), Nodes::clusterOf(goal), Engine::ShownComparison());
             cluster.setDormant(2, true);
             Participants::propagateDormant(o.m(), goal, cluster, 2);
         }},
        {"cell data propagated",
         [](Opened &o) { Participants::propagateCellData(o.m(), QStringLiteral("A3"), QStringLiteral("N5"), QStringLiteral("41")); }},
        {"combined participant dated", [](Opened &o) { Participants::touchCombinedParticipant(o.m()); }},
        {"pairwise priorities of each participant",
         [](Opened &o) {
             const Engine::ActiveParticipants active = loadActive(o.m());
             const TreeNode goal = TreeSupport::treeNode(o.m(), QStringLiteral("N1"));
             std::vector<float> inconx(std::size_t(engineScratch(o.m()).mNumToCombine) + 1, 0.0f);
             PairIndiv::WindowState ws;
             ws.type = QStringLiteral("I");
             PairIndiv::calculateForEachActiveParticipant(o.m(), active, goal, inconx, true, {}, ws);
             PairIndiv::calculateForCombined(o.m(), goal, ws);
         }},
        {"cluster priorities of everyone",
         [](Opened &o) { Participants::calculateClusterForAll(o.m(), TreeSupport::treeNode(o.m(), QStringLiteral("N1"))); }},
        {"group pairwise votes",
         [](Opened &o) {
             const Engine::ActiveParticipants active = loadActive(o.m());
             const int n = engineScratch(o.m()).mNumToCombine;
             std::vector<float> j(std::size_t(n) + 1, 3.0f);
             std::vector<bool> entered(std::size_t(n) + 1, true);
             PairIndiv::savePairJudgments(o.m(), active, QStringLiteral("N1"), PairIndiv::pairIds(QStringLiteral("N2"), QStringLiteral("N3")),
                                          j, entered, 3.0);
         }},
        {"group ratings cell",
         [](Opened &o) {
             const Engine::ActiveParticipants active = loadActive(o.m());
             RatingsData::loadCell(o.m(), active, QStringLiteral("N4"), QStringLiteral("A2"));
             const int n = engineScratch(o.m()).mNumToCombine;
             std::vector<bool> changed(std::size_t(n) + 1, false);
             if (n >= 1) {
                 o.m().IndivData[1] = QStringLiteral("0.25");
                 o.m().IndivValues[1] = 0.25;
                 changed[1] = true;
             }
             RatingsData::saveCell(o.m(), active, QStringLiteral("N4"), QStringLiteral("A2"), changed);
         }},
        {"data combined",
         [](Opened &o) {
             const Engine::ActiveParticipants active = loadActive(o.m());
             Participants::combineAltDataValues(o.m(), active, {QStringLiteral("N4"), QStringLiteral("N5")}, true);
         }},
        {"document saved",
         [](Opened &o) {
             const QList<Documents::Link> links{{QStringLiteral("Site"), QStringLiteral("https://example.org/")}};
             Documents::writeDocument(o.m(), QStringLiteral("N3"), QStringLiteral("{\\rtf1 Stored text}"), false,
                                      QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), &links);
         }},
        {"picture chosen",
         [](Opened &o) {
             o.m().SetupImageTables();
             const ImageLibrary::Picture p = ImageLibrary::import(o.m(), *o.m().mAdoCn, pictureFile());
             ImageLibrary::attach(o.m(), *o.m().mAdoCn, QStringLiteral("N3"), p.name);
         }},
        {"allocation tables written",
         [](Opened &o) {
             QVresourceAllocation e;
             e.mModel = &o.m();
             e.setAlternatives({{QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("0.3"), QStringLiteral("10")},
                                {QStringLiteral("A2"), QStringLiteral("A2"), QStringLiteral("0.2"), QStringLiteral("20")}});
             e.mBudgetLimit = 25;
             e.mBudgetLimitsChanged = true;
             e.Dependencies.set(1, 2, QStringLiteral("M"));
             e.mDependencyChanged = true;
             QVERIFY(e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
         }},
        {"host: judgment posted", [](Opened &o) { o.s->PostJudgment(QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N4"), false, 7); }},
        {"host: another participant's note",
         [](Opened &o) { o.s->StoreNodeNote(QStringLiteral("2"), QStringLiteral("N2"), QStringLiteral("{\\rtf1 Two's note}")); }},
        {"host: active alternatives kept", [](Opened &o) { o.s->SaveParticipantActiveAlternatives(2, cAltsActive()); }},
        {"host: document text changed",
         [](Opened &o) { o.s->InfoDocChangeRichText(QStringLiteral("N1"), QStringLiteral("{\\rtf1 Changed by the host}")); }},
        {"Word import",
         [](Opened &o) {
             QvTest::Prompts p;
             p->expectMessage(Prompt::vbOK, QStringLiteral("replaced"));
             o.s->WordDocToHierarchy(wordDocument());
             QV_VERIFY_PROMPTS(p);
         },
         wordDocumentAhead},
    };
    return c;
}

const Command &command(const QString &name) {
    for (const Command &c : commands())
        if (QLatin1String(c.name) == name) return c;
    qFatal("no such command");
}

QString expectationFile(const QString &name) {
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    return QStringLiteral(QV_SOURCE_DIR "/tests/group/commandfile/") + file + QStringLiteral(".txt");
}

void addCommandRows() {
    QTest::addColumn<QString>("name");
    for (const Command &c : commands()) QTest::newRow(c.name) << QString::fromLatin1(c.name);
}

// What the command and its save change in the file, the moments marked.
QStringList changeOf(const QStringList &before, const QString &file) {
    return QvTest::dumpChange(steady(before), steady(QvTest::dumpLines(file)));
}

// Every row and every statement of the schema the session reads through the
// model's connection.
QStringList sessionRows(Opened &o) {
    QStringList rows = QvTest::everyRow(*o.m().mAdoCn);
    QStringList names;
    o.m().mAdoCn->forEachRow(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL"), {}, names,
                             [&](QVariant *v) { rows << v[0].toString(); });
    rows.sort();
    return rows;
}

// Every row of the file as another reader sees it.
QStringList fileRows(const QString &file) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    QStringList rows = QvTest::everyRow(cn);
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL"), {}, names,
                  [&](QVariant *v) { rows << v[0].toString(); });
    rows.sort();
    return rows;
}

} // namespace

class tst_commandfile : public QObject {
    Q_OBJECT
private slots:
    // The command writes nothing into the file; its save stores what the
    // command stored before the save took its rows (the expectations were
    // taken from the program that wrote them at once).
    void fileChangesOnlyWithTheSave_data() { addCommandRows(); }
    void fileChangesOnlyWithTheSave() {
        QFETCH(QString, name);
        const QString file = QvTest::sampleCopy(QStringLiteral("cmd-%1.ahp").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        command(name).before(file);
        Opened o(file);
        const QvTest::FileState before = QvTest::fileState(o.file);
        const QStringList unchanged = sessionRows(o);
        command(name).run(o);
        if (QTest::currentTestFailed()) return;
        // The session reads the rows the command wrote.
        QVERIFY(sessionRows(o) != unchanged);
        const bool recording = qEnvironmentVariableIsSet("QV_RECORD_COMMANDFILE");
        if (!recording) QCOMPARE(QvTest::fileState(o.file), before);

        // A whole save, whether or not the command marked the model.
        o.m().changes().setUnsavedByHand(true);
        QVERIFY(QvTest::saveModel(o.w()));
        const QStringList change = changeOf(before.dump, o.file);
        if (recording) QVERIFY(QvTest::writeLines(expectationFile(name), change));
        QCOMPARE(change, QvTest::readLines(expectationFile(name)));
        QVERIFY(!change.isEmpty());
        // The session goes on reading what the file holds.
        QCOMPARE(sessionRows(o), fileRows(o.file));
    }

    // The command, and the program told to end (SIGTERM) right after it: the
    // next start takes the unsaved work it kept, and the file then holds
    // what a save of the session at that moment publishes. The program is
    // this test itself, run as a child that runs the command, says so and
    // waits for the signal.
    void childRunsTheCommandAndIsTold() {
        const QString name = qEnvironmentVariable("QV_TOLD_COMMAND");
        if (name.isEmpty()) QSKIP("runs only as the child of theRecoveryHoldsWhatASaveWouldPublish");
        qputenv("XDG_STATE_HOME", qgetenv("QV_TOLD_STATE"));   // the parent's next start looks there
        const QString file = qEnvironmentVariable("QV_TOLD_MODEL");
        command(name).before(file);
        auto o = std::make_unique<Opened>(file);
        o->app.subEndWithTheDesktop();
        command(name).run(*o);
        if (QTest::currentTestFailed()) return;
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        QEventLoop loop;
        loop.exec();   // until the signal ends the program
        QFAIL("the program did not end");
    }

    void theRecoveryHoldsWhatASaveWouldPublish_data() { addCommandRows(); }
    void theRecoveryHoldsWhatASaveWouldPublish() {
        QFETCH(QString, name);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        // What a save publishes after the command, in a session of the test's own.
        const QString saved = QvTest::sampleCopy(QStringLiteral("saved-%1.ahp").arg(tag));
        command(name).before(saved);
        {
            Opened o(saved);
            command(name).run(o);
            if (QTest::currentTestFailed()) return;
            o.m().subFileSave();
            QVERIFY(!o.m().mEditsNotInWorkingCopy);
        }
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();

        const QString file = QvTest::sampleCopy(QStringLiteral("told-%1.ahp").arg(tag));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_TOLD_COMMAND"), name);
        env.insert(QStringLiteral("QV_TOLD_MODEL"), file);
        env.insert(QStringLiteral("QV_TOLD_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRunsTheCommandAndIsTold")});
        QByteArray said;
        while (!said.contains("ready\n") && child.state() != QProcess::NotRunning && child.waitForReadyRead(120000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("ready\n"), (said + child.readAllStandardError()).constData());
        ::kill(pid_t(child.processId()), SIGTERM);
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, child.readAllStandardError().constData());
        QCOMPARE(child.exitCode(), 128 + SIGTERM);

        QString selected;
        QStringList restored;
        const QByteArray killedFile = QvTest::fileHash(file);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
            p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) {
                auto &r = static_cast<frmReverts &>(d);
                selected = r.flxReverts->TextMatrix(r.flxReverts->Row(), 1);
            });
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            QvTest::WindowPtr owner = QvTest::newWindow();
            frmMain &w = *owner;
            ModelContext &model = *modelOf(&w);
            model.mSessionID = 1;
            model.mAppFilename = file;
            StartingUpOver::subFormLoad(w);
            QV_VERIFY_PROMPTS(p);
            // Taken into the session's working copy; the file waits for the user's save.
            QVERIFY(model.mAdoCn && model.mAdoCn->isOpen());
            restored = steady(QvTest::dumpLines(model.mAdoCn->databasePath()));
            model.mAdoCn->Close();
            model.DeleteBackupFolder();
        }
        QVERIFY2(selected.startsWith(QStringLiteral("Unsaved work")), qPrintable(selected));
        QCOMPARE(restored, steady(QvTest::dumpLines(saved)));
        QCOMPARE(QvTest::fileHash(file), killedFile);
    }

    // A full disk refuses the save: the file stays byte for byte, the
    // command's rows stay open; with room the save stores them.
    void fullDiskKeepsTheFileAndTheEdits_data() { addCommandRows(); }
    void fullDiskKeepsTheFileAndTheEdits() {
        QFETCH(QString, name);
        const QString folder = QvTest::tempPath(QStringLiteral("full-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(':')).remove(QLatin1Char('\''))) +
                               QStringLiteral("/disk");
        QvTest::SmallDisk disk(folder, QStringLiteral("size=4m"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        const QString file = folder + QStringLiteral("/Sample.ahp");
        QVERIFY(QFile::copy(QvTest::sampleCopy(QStringLiteral("full.ahp")), file));
        command(name).before(file);
        Opened o(file);
        const QvTest::FileState before = QvTest::fileState(o.file);
        command(name).run(o);
        if (QTest::currentTestFailed()) return;
        const QStringList seen = sessionRows(o);
        o.m().changes().setUnsavedByHand(true);
        disk.fill();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("could not be saved"));
            FileCommandsOver::mnuFileSave_Click(o.w());
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::fileState(o.file), before);
        QVERIFY(o.m().mEditsNotInWorkingCopy);
        QCOMPARE(sessionRows(o), seen);

        disk.makeRoom();
        QVERIFY(QvTest::saveModel(o.w()));
        QCOMPARE(changeOf(before.dump, o.file), QvTest::readLines(expectationFile(name)));
    }

    // A file made read-only after the open refuses the save the same way.
    // Last: from here on file rights hold for this process.
    void readOnlyFileKeepsTheFileAndTheEdits_data() { addCommandRows(); }
    void readOnlyFileKeepsTheFileAndTheEdits() {
        QFETCH(QString, name);
        QvTest::applyPermissionsFromNowOn();
        const QString file = QvTest::sampleCopy(QStringLiteral("ro-%1.ahp").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        command(name).before(file);
        Opened o(file);
        const QvTest::FileState before = QvTest::fileState(o.file);
        command(name).run(o);
        if (QTest::currentTestFailed()) return;
        const QStringList seen = sessionRows(o);
        o.m().changes().setUnsavedByHand(true);
        const QFileDevice::Permissions was = QFile::permissions(o.file);
        QFile::setPermissions(o.file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        auto restore = qScopeGuard([&] { QFile::setPermissions(o.file, was); });
        {
            QvTest::Prompts p;
            // Refused with a message, whichever step finds the file read-only.
            p->expectMessage(Prompt::vbOK, QString());
            FileCommandsOver::mnuFileSave_Click(o.w());
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::fileState(o.file), before);
        QVERIFY(o.m().mEditsNotInWorkingCopy);
        QCOMPARE(sessionRows(o), seen);

        restore.dismiss();
        QFile::setPermissions(o.file, was);
        QVERIFY(QvTest::saveModel(o.w()));
        QCOMPARE(changeOf(before.dump, o.file), QvTest::readLines(expectationFile(name)));
    }
};

QV_TEST_MAIN(tst_commandfile)

} // namespace tests_commandfile
#include "tst_commandfile.moc"
