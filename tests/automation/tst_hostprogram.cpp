// The host program as a user starts it: the real program runs in a child
// process, offscreen, its prompts answered by a script (QV_PROMPT_SCRIPT), and
// it must end once its last window is closed, whatever its opening met. A run
// that does not end is killed after a timeout, so the test never hangs.
#include "QvTest.h"

#include "common/Globals.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace tests_hostprogram {

namespace {

struct Run {
    bool ended = false;     // ended by itself before the timeout
    int exitCode = -1;
    QStringList prompts;    // "kind: text" of every prompt asked, in order
    QString errors;         // what the program wrote to standard error
};

QString programPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane"); }

// Runs the program on the arguments with the scripted answers.
Run runProgram(const QStringList &arguments, const QStringList &script, int timeoutMs = 30000) {
    static int serial = 0;
    const QString scriptPath = QvTest::tempPath(QStringLiteral("script-%1.txt").arg(++serial));
    {
        QFile f(scriptPath);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write((script.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();   // the test's own folders
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QV_PROMPT_SCRIPT"), scriptPath);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QvTest::tempPath(QString()));
    p.start(programPath(), arguments);
    Run run;
    if (!p.waitForStarted(10000)) return run;
    run.ended = p.waitForFinished(timeoutMs);
    if (!run.ended) {
        p.kill();
        p.waitForFinished(5000);
    }
    run.exitCode = p.exitCode();
    run.errors = QString::fromLocal8Bit(p.readAllStandardError());
    for (const QString &line : run.errors.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("prompt: "))) run.prompts << line.mid(8);
    return run;
}

QString freshPath(const QString &name) {
    const QString path = QvTest::tempPath(name);
    QFile::remove(path);
    return path;
}

QString blankModel(const QString &name) {
    const QString path = freshPath(name);
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Create();
    Schema::createModel(cn);
    cn.Close();
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// The model argument of each case, made on demand.
QString makeCase(const QString &kind) {
    if (kind == QLatin1String("missing")) return freshPath(QStringLiteral("no such model.ahp"));
    if (kind == QLatin1String("empty")) {
        const QString path = freshPath(QStringLiteral("empty.ahp"));
        writeFile(path, QByteArray());
        return path;
    }
    if (kind == QLatin1String("text")) {
        const QString path = freshPath(QStringLiteral("notes.ahp"));
        writeFile(path, "These are notes, not a model.\n");
        return path;
    }
    if (kind == QLatin1String("foreign")) {
        const QString path = freshPath(QStringLiteral("foreign.ahp"));
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Create();
        cn.Execute(QStringLiteral("CREATE TABLE Things (x INT)"));
        cn.Close();
        return path;
    }
    if (kind == QLatin1String("damaged")) {
        const QString path = blankModel(QStringLiteral("damaged.ahp"));
        QFile f(path);
        if (f.open(QIODevice::ReadWrite)) {
            const qint64 size = f.size();
            f.seek(8192);
            f.write(QByteArray(int(std::max<qint64>(0, size - 8192 - 4096)), char(0x55)));
        }
        return path;
    }
    if (kind == QLatin1String("folder")) {
        const QString path = QvTest::tempPath(QStringLiteral("x.ahp"));
        QDir().mkpath(path);
        return path;
    }
    if (kind == QLatin1String("read-only")) {
        const QString path = blankModel(QStringLiteral("locked.ahp"));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        return path;
    }
    if (kind == QLatin1String("model")) return blankModel(QStringLiteral("fine.ahp"));
    if (kind == QLatin1String("comma")) {
        QDir().mkpath(QvTest::tempPath(QStringLiteral("co,mma")));
        return blankModel(QStringLiteral("co,mma/a,b.ahp"));
    }
    return QString();
}

} // namespace

class tst_HostProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(QFileInfo(programPath()).isExecutable(), qPrintable(programPath())); }

    // After any opening, good or failed, File > Exit or closing the window
    // ends the program: no process is left running without a window.
    void endsWhenItsLastWindowCloses_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("expected");   // a piece of each prompt's text, in order
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("logged");             // lines the log receives: every refusal shown
        const QStringList notFound{QStringLiteral("message ok")};
        // A file that is there but refused is told once, with its reason.
        const QStringList refused{QStringLiteral("message ok")};
        for (const char *ending : {"exit", "close"}) {
            const QString e = QString::fromLatin1(ending);
            auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s, then %s", name, ending); };
            row("a missing path") << "missing" << notFound << QStringList{"Model Not Found"} << e << 1;
            row("an empty file") << "empty" << refused << QStringList{"not a Quorvane model"} << e << 1;
            row("a text file") << "text" << refused << QStringList{"not a model database"} << e << 1;
            row("a foreign database") << "foreign" << refused << QStringList{"not a Quorvane model"} << e << 1;
            row("a damaged model") << "damaged" << refused << QStringList{"damaged"} << e << 1;
            row("a folder named x.ahp") << "folder" << notFound << QStringList{"not a model file"} << e << 1;
            row("a read-only copy declined") << "read-only" << QStringList{"message no"}
                                             << QStringList{"File is read only"} << e << 0;
            row("a model that opens") << "model" << QStringList{} << QStringList{} << e << 0;
            row("a model whose path holds commas") << "comma" << QStringList{} << QStringList{} << e << 0;
        }
    }
    void endsWhenItsLastWindowCloses() {
        QFETCH(QString, kind);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, expected);
        QFETCH(QString, ending);
        QFETCH(int, logged);
        const QString model = makeCase(kind);
        const qint64 logBefore = QFileInfo(Globals::fcnLogFilePath()).size();
        if (kind == QLatin1String("read-only") && QFileInfo(model).isWritable())
            QSKIP("running with rights that ignore file permissions");
        const Run run = runProgram({model}, answers + QStringList{ending});
        QVERIFY2(run.ended, qPrintable(QStringLiteral("still running after its window closed; it said:\n") + run.errors));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.errors.contains(QLatin1String("unexpected")), qPrintable(run.errors));
        QCOMPARE(run.prompts.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(run.prompts[i].contains(expected[i], Qt::CaseInsensitive), qPrintable(run.prompts.join(QLatin1Char('\n'))));
        // What the user reads names the file, in words: no statement, no database internals.
        for (const QString &said : run.prompts) {
            QVERIFY2(said.contains(QFileInfo(model).fileName()), qPrintable(said));
            for (const char *inner : {"Statement:", "SELECT ", "***", "btree", "error code"})
                QVERIFY2(!said.contains(QLatin1String(inner)), qPrintable(said));
        }
        // Each refusal the user saw is one line of the log, naming the model.
        QFile log(Globals::fcnLogFilePath());
        QStringList lines;
        if (log.open(QIODevice::ReadOnly) && log.seek(logBefore))
            lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), logged);
        for (const QString &line : lines)
            QVERIFY2(line.endsWith(QStringLiteral(" with model ") + QFileInfo(model).fileName()), qPrintable(line));
    }

    // A run leaves no lock file in the folder of the revert copies, and clears
    // those whose programs have gone; a lock somebody holds stays.
    void leavesNoLockFilesBehind() {
        const QString root = QvTest::root() + QStringLiteral("/state/Quorvane/QVBAK11");
        QDir().mkpath(root);
        const QString stale = root + QStringLiteral("/.run-999999.lock");
        const QString staleFolder = root + QStringLiteral("/.20200101-000000-000-999999-1.lock");
        writeFile(stale, QByteArray());
        writeFile(staleFolder, QByteArray());
        db::FileLock live;
        QVERIFY(live.acquire(root + QStringLiteral("/run-1"), db::FileLock::Kind::Shared, 0));
        const Run run = runProgram({makeCase(QStringLiteral("model"))}, {QStringLiteral("exit")});
        QVERIFY2(run.ended, qPrintable(run.errors));
        const QStringList left = QDir(root).entryList({QStringLiteral(".*.lock")}, QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList{QStringLiteral(".run-1.lock")});
    }
};

QV_TEST_MAIN(tst_HostProgram)

} // namespace tests_hostprogram
#include "tst_hostprogram.moc"
