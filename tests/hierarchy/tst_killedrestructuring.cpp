// A session killed (SIGKILL) right after a restructuring command, before
// the user saved: the command and its own save wrote the session's working
// copy, so the model file is byte for byte the last save, with none of the
// command's rows and not the rename saved before it. The killed session is
// this test program itself, run as a child: it opens the model with no
// window, renames a node without saving, runs the command and kills itself
// as soon as the command returns.
#include "LoadedSample.h"
#include "ModelRows.h"

#include "hierarchy/restructure/Restructure.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "hierarchy/HierarchyCommands.h"

#include <QDir>
#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace tests_killedrestructuring {

namespace {

// A restructuring by its tool's key: the question it asks first (none for the
// roll-up) and the tree node selected.
struct Command {
    QString key, question, select;
};
Command command(const QString &name) {
    if (name == QLatin1String("to incomplete"))
        return {"ID_FileConvertToIncompleteHierarchy", "WARNING: This will place the alternatives", "N1"};
    if (name == QLatin1String("to complete"))
        return {"ID_FileConvertToCompleteHierarchy", "This will move the alternatives", "N1"};
    if (name == QLatin1String("rollup with peers")) return {"ID_EditRollupWhat_2", QString(), "N3"};
    return {"ID_EditRollupWhat_1", QString(), "N2"};
}

// The command of the tool key, as the window's command table runs it.
void runCommand(LoadedSample &m, const QString &key) {
    if (key == QLatin1String("ID_FileConvertToIncompleteHierarchy"))
        Restructure::mnuFileConvertToIncompleteHierarchy_Click(m.model(), m.restructure());
    else if (key == QLatin1String("ID_FileConvertToCompleteHierarchy"))
        Restructure::mnuFileConvertToCompleteHierarchy_Click(m.model(), m.restructure());
    else if (key == QLatin1String("ID_EditRollupWhat_1"))
        Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), 1);
    else if (key == QLatin1String("ID_EditRollupWhat_2"))
        Restructure::mnuEditRollupWhat_Click(m.model(), m.restructure(), 2);
    else
        qFatal("no command of that key here");
}

void run(LoadedSample &m, const Command &c) {
    m.mtv()->setSelectedItem(m.mtv()->Nodes(c.select));
    QvTest::Prompts p;
    if (!c.question.isEmpty()) p->expectMessage(Prompt::vbOK, c.question);
    runCommand(m, c.key);
    QV_VERIFY_PROMPTS(p);
}

void rename(LoadedSample &m, const QString &key, QString name) {
    m.mtv()->setSelectedItem(m.mtv()->Nodes(key));
    bool cancel = false;
    m.hierarchyCommands().TV_AfterLabelEdit(0, cancel, name);
    if (cancel || !m.model().mEditsNotInWorkingCopy) qFatal("the rename was not taken");
}

struct FileOnly {
    db::Connection cn;
    explicit FileOnly(const QString &path) : cn(db::Connection::fileConnectionString(path)) {
        cn.setHoldsLock(false);
        cn.Open();
    }
    QString scalar(const QString &sql) { return cn.Scalar(sql).toString(); }
};

} // namespace

class tst_killedrestructuring : public QObject {
    Q_OBJECT
private slots:
    void childRestructuresAndIsKilled() {
        const QString path = qEnvironmentVariable("QV_RESTRUCTURED_MODEL");
        if (path.isEmpty()) QSKIP("runs only as the child of killedAfterTheCommand");
        LoadedSample m;
        {
            QvTest::Prompts p;
            m.f.loadWithoutName(path, *p);
        }
        if (!m.model().mAdoCn || !m.model().mFacilitator) qFatal("the model did not open");
        rename(m, "N8", "Parking RS");
        run(m, command(qEnvironmentVariable("QV_RESTRUCTURE")));
        ::kill(::getpid(), SIGKILL);
    }

    void killedAfterTheCommand_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("check");      // a query of the command's result
        QTest::addColumn<QString>("expected");
        QTest::newRow("rollup") << "rollup" << "SELECT NodeName FROM NodeDefs WHERE NID = 'N9' AND Parent = 'N1'" << "Location";
        QTest::newRow("rollup with peers") << "rollup with peers" << "SELECT COUNT(*) FROM NodeDefs WHERE Parent = 'N1' AND NID IN ('N9', 'N10', 'N11')" << "3";
        QTest::newRow("to incomplete") << "to incomplete" << "SELECT COUNT(*) FROM NodeDefs WHERE Parent = 'N5'" << "5";
        QTest::newRow("to complete") << "to complete" << "SELECT COUNT(*) FROM AltsGlobal" << "5";
    }
    void killedAfterTheCommand() {
        QFETCH(QString, name);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        const QString dir = QvTest::tempPath("killed-" + QString(name).replace(' ', '-'));
        QDir(dir).removeRecursively();
        const QString path = QvTest::buildSampleModel(dir + "/Sample.ahp");
        if (name == QLatin1String("to complete")) {
            LoadedSample s;
            s.openSample(QString(), path);
            run(s, command("to incomplete"));
            s.save();
            QVERIFY(!s.model().mEditsNotInWorkingCopy);
        }
        QStringList missingBefore;
        {
            FileOnly f(path);
            missingBefore = QvTest::namedButMissing(f.cn);
        }

        const QByteArray hash = QvTest::fileHash(path);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QV_RESTRUCTURED_MODEL", path);
        env.insert("QV_RESTRUCTURE", name);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"childRestructuresAndIsKilled"});
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAll().constData());

        FileOnly f(path);
        QCOMPARE(f.scalar("PRAGMA integrity_check"), QString("ok"));
        // No row of the command names a node or an alternative that the file lacks.
        const QStringList missing = QvTest::namedButMissing(f.cn);
        for (const QString &row : missing) QVERIFY2(missingBefore.contains(row), qPrintable(row));
        // Neither the command's result nor the rename it saved first.
        QCOMPARE(QvTest::fileHash(path), hash);
        QVERIFY(f.scalar(check) != expected);
        QVERIFY(f.scalar("SELECT NodeName FROM NodeDefs WHERE NID = 'N8' UNION SELECT NodeName FROM TrashNodeDefs WHERE NID = 'N8'") !=
                QString("Parking RS"));
    }
};

QV_TEST_MAIN(tst_killedrestructuring)
} // namespace tests_killedrestructuring
#include "tst_killedrestructuring.moc"
