// The outside database of a data-grid column link, opened for reading or by
// the mapped export for writing: a journal beside it that this user's
// program did not write, or one that names a super-journal, is refused with
// a message, never played into the file, and the file it names stays.
//
// The journal is a real one: a child of this test program is killed inside
// a write that spilled its pages into the file.
#include "QvTest.h"
#include "external/ExternalConnection.h"
#include "platform/QvError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tests_outsidejournal {

namespace {

// A file that can't be opened gives an empty array, not a failure.
QByteArray sha(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

// Results are ignored, so a failed statement shows only in the caller's later checks. Opening
// creates the file if it is missing.
void exec(const QString &path, const char *sql) {
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The journal's record that names a super-journal, as the database writes it.
void nameSuperJournal(const QString &journal, const QByteArray &super) {
    QFile f(journal);
    // Append mode keeps the pages already journalled and puts the record at the very end.
    if (!f.open(QIODevice::Append)) return;
    QByteArray rec = super;
    // Most significant byte first, whatever the machine's own order: 300 is 0x12c and goes out as
    // 00 00 01 2c.
    const auto be32 = [&](quint32 v) {
        for (int s = 24; s >= 0; s -= 8) rec.append(char((v >> s) & 0xff));
    };
    // The checksum is the plain sum of the name's bytes: "ab" gives 97 + 98 = 195.
    qint32 sum = 0;
    for (char c : super) sum += c;
    be32(quint32(super.size()));
    be32(quint32(sum));
    rec.append(QByteArray::fromHex("d9d505f920a163d7"));
    f.write(rec);
}

} // namespace

class tst_outsidejournal : public QObject {
    Q_OBJECT
private slots:
    void childDiesInAWrite() {
        // The variable is set only in the child's environment. Without this guard an ordinary run
        // of all the slots would kill itself here.
        const QString path = qEnvironmentVariable("QV_OJ_FILE");
        if (path.isEmpty()) QSKIP("runs only as the child of aPlantedJournalIsRefused");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // Eight rows of 300000 bytes overflow the one-page cache, so changed pages reach the file
        // before any commit, and their old content must be in the journal first. The transaction
        // is left open on purpose: a commit would delete the journal.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN; UPDATE Prices SET Price = 'PLANTED'; "
                     "INSERT INTO Prices SELECT 'X' || value, zeroblob(300000) FROM (WITH RECURSIVE c(value) AS (SELECT 1 UNION "
                     "ALL SELECT value + 1 FROM c WHERE value < 8) SELECT value FROM c)",
                     nullptr, nullptr, nullptr);
        ::kill(::getpid(), SIGKILL);
    }

    void aPlantedJournalIsRefused_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("said");
        QTest::newRow("other users may change it, read") << "foreign" << false << "did not write here";
        QTest::newRow("other users may change it, written by the export") << "foreign" << true << "did not write here";
        QTest::newRow("it names a super-journal, read") << "super" << false << "names another file";
        QTest::newRow("it names a super-journal, written by the export") << "super" << true << "names another file";
    }
    void aPlantedJournalIsRefused() {
        QFETCH(QString, journal);
        QFETCH(bool, writable);
        QFETCH(QString, said);
        // The tag's first letter enters as its character code, so the first row gets
        // "outsidejournal-111foreignr". The journal kind and the last letter keep the four folders
        // apart.
        const QString folder = QvTest::freshFolder(QStringLiteral("outsidejournal-") + QString::number(QTest::currentDataTag()[0]) +
                                                   journal + (writable ? QStringLiteral("w") : QStringLiteral("r")));
        const QString path = folder + QStringLiteral("/prices.db");
        exec(path, "CREATE TABLE Prices (AID TEXT PRIMARY KEY, Price TEXT); INSERT INTO Prices VALUES ('A1', '10'), ('A2', '20')");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_OJ_FILE"), path);
        child.setProcessEnvironment(env);
        // The slot's name as argument makes the child run that one slot only.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childDiesInAWrite")});
        // A child that skipped or ended normally would leave no journal, so only a death by signal
        // counts.
        QVERIFY(child.waitForFinished(60000) && child.exitStatus() == QProcess::CrashExit);
        const QString companion = path + QStringLiteral("-journal");
        QVERIFY(QFileInfo(companion).size() > 0);
        const QString precious = folder + QStringLiteral("/precious.txt");
        QVERIFY(QvTest::writeFile(precious, "kept"));
        // Sets write permission for group and others; chmod is not narrowed by the umask.
        if (journal == QLatin1String("foreign")) ::chmod(QFile::encodeName(companion).constData(), 0666);
        else nameSuperJournal(companion, QFile::encodeName(precious));
        // Taken after the journal is altered, so any later difference comes from the open. Opening
        // the database through SQLite before this could already roll the journal back.
        const QByteArray before = sha(path), journalBefore = sha(companion);

        ExternalConnection cn;
        QString message;
        // If nothing is thrown, the message stays empty and the checks below fail.
        try {
            cn.open(1, path, QString(), writable);
        } catch (const QvError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(said), qPrintable(message));
        QVERIFY2(message.contains(companion), qPrintable(message));
        // The file still holds the child's spilled pages; a rollback would have changed its hash.
        QCOMPARE(sha(path), before);
        QCOMPARE(sha(companion), journalBefore);
        // SQLite may delete a super-journal after rolling back a journal that names it, which here
        // would remove this file.
        QCOMPARE(QvTest::fileBytes(precious), QByteArray("kept"));
    }
};

QV_TEST_MAIN(tst_outsidejournal)

} // namespace tests_outsidejournal
#include "tst_outsidejournal.moc"
