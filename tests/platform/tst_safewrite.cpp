// The writer of files put into folders the user picks: the rights the file
// ends with, what it leaves behind when it fails or is cancelled, a link at
// the target's name, and a file another program put at that name while it
// was written.
#include "QvTest.h"

#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace tests_safewrite {

mode_t modeOf(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

QStringList namesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The access ACL of a file as getfacl shows it.
QString aclOf(const QString &path) {
    QProcess p;
    p.start(QStringLiteral("getfacl"), {QStringLiteral("-p"), QStringLiteral("--omit-header"), path});
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

class tst_SafeWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { SafeWrite::setStepHook({}); }

    // Readable by its owner alone while it is written; in place, a new file
    // has the rights of any new file of the user's and a replaced one keeps
    // the rights it had.
    void rights_data() {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("was");   // 0: no file there before
        QTest::addColumn<int>("expected");
        QTest::newRow("new, umask 022") << 022 << 0 << 0644;
        QTest::newRow("new, umask 077") << 077 << 0 << 0600;
        QTest::newRow("new, umask 002") << 002 << 0 << 0664;
        QTest::newRow("replaces 0640") << 022 << 0640 << 0640;
        QTest::newRow("replaces 0666") << 077 << 0666 << 0666;
        QTest::newRow("replaces a set-user file") << 022 << 04755 << 0755;
    }
    void rights() {
        QFETCH(int, umask);
        QFETCH(int, was);
        QFETCH(int, expected);
        const QString folder = QvTest::freshFolder(QStringLiteral("safewrite-rights"));
        const QString target = folder + QStringLiteral("/out.txt");
        if (was) {
            QVERIFY(QvTest::writeFile(target, "old"));
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(was)), 0);
        }
        const mode_t before = ::umask(mode_t(umask));
        QList<mode_t> whileWritten;
        SafeWrite::setStepHook([&](const QString &tmp, SafeWrite::Step s) {
            if (s == SafeWrite::Step::Created) whileWritten << modeOf(tmp);
        });
        const QString why = SafeWrite::writeFile(target, "new bytes");
        ::umask(before);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(whileWritten, QList<mode_t>{0600});
        QCOMPARE(QvTest::fileBytes(target), QByteArray("new bytes"));
        QCOMPARE(int(modeOf(target)), expected);
        QCOMPARE(namesIn(folder), QStringList{QStringLiteral("out.txt")});
    }

    // In a folder with a default ACL a new export gets that ACL as any
    // program's new file does (made with 0666), not one narrowed to its maker.
    void newFileTakesTheFoldersDefaultAcl() {
        const QString folder = QvTest::freshFolder(QStringLiteral("safewrite-acl"));
        QCOMPARE(QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-d"), QStringLiteral("-m"),
                                                               QStringLiteral("u::rwx,g::r-x,o::r--,u:nobody:rw-,m::rwx"), folder}),
                 0);
        const QString plain = folder + QStringLiteral("/plain");
        {
            QFile f(plain);   // a new file as any program makes one
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString target = folder + QStringLiteral("/out.txt");
        QCOMPARE(SafeWrite::writeFile(target, "new"), QString());
        QCOMPARE(aclOf(target), aclOf(plain));
        QVERIFY(aclOf(target).contains(QStringLiteral("user:nobody:rw-")));
    }

    // A link at the target's name stays a link; the file it names gets the bytes.
    void linkAtTargetIsFollowed() {
        const QString folder = QvTest::freshFolder(QStringLiteral("safewrite-link"));
        const QString real = folder + QStringLiteral("/real.txt");
        const QString link = folder + QStringLiteral("/link.txt");
        QVERIFY(QvTest::writeFile(real, "old"));
        QVERIFY(QFile::link(real, link));
        QCOMPARE(SafeWrite::writeFile(link, "new"), QString());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QvTest::fileBytes(real), QByteArray("new"));
    }

    // While an export is written into a group folder, another program puts
    // a 0644 file of the user's at its name (the picked file renamed aside,
    // or where there was none), before the name is looked at again or just
    // before the move itself: that file is not replaced, nor is the export
    // shaped like it, and the refusal says so.
    void fileSwappedInIsNotReplaced_data() {
        QTest::addColumn<bool>("targetWas");
        QTest::addColumn<int>("at");
        for (const auto &[name, step] : {std::pair{"before the check", SafeWrite::Step::Renaming}, std::pair{"at the move", SafeWrite::Step::Moving}}) {
            QTest::addRow("over a 0600 file, %s", name) << true << int(step);
            QTest::addRow("at a new name, %s", name) << false << int(step);
        }
    }
    void fileSwappedInIsNotReplaced() {
        QFETCH(bool, targetWas);
        QFETCH(int, at);
        const QString folder = QvTest::freshFolder(QStringLiteral("safewrite-swapped-%1-%2").arg(targetWas).arg(at));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
        const QString target = folder + QStringLiteral("/out.txt"), notes = folder + QStringLiteral("/notes.txt");
        if (targetWas) {
            QVERIFY(QvTest::writeFile(target, "old"));
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0600), 0);
        }
        QVERIFY(QvTest::writeFile(notes, "her notes"));
        QCOMPARE(::chmod(QFile::encodeName(notes).constData(), 0644), 0);
        SafeWrite::setStepHook([&](const QString &, SafeWrite::Step s) {
            if (int(s) != at) return;
            if (targetWas) QCOMPARE(::rename(QFile::encodeName(target).constData(), QFile::encodeName(target + ".aside").constData()), 0);
            QCOMPARE(::rename(QFile::encodeName(notes).constData(), QFile::encodeName(target).constData()), 0);
        });
        const QString why = SafeWrite::writeFile(target, "new bytes");
        SafeWrite::setStepHook({});
        QVERIFY2(why.contains(QLatin1String("another program put another file at ") + target), qPrintable(why));
        QCOMPARE(QvTest::fileBytes(target), QByteArray("her notes"));
        QCOMPARE(int(modeOf(target)), 0644);
        if (targetWas) {
            QCOMPARE(QvTest::fileBytes(target + ".aside"), QByteArray("old"));
            QCOMPARE(int(modeOf(target + ".aside")), 0600);
        }
        QStringList expected{QStringLiteral("out.txt")};
        if (targetWas) expected << QStringLiteral("out.txt.aside");
        QCOMPARE(namesIn(folder), expected);
    }

    // A write that fails or is cancelled leaves the target and its folder as
    // they were, and says why.
    void failureLeavesTarget() {
        const QString folder = QvTest::freshFolder(QStringLiteral("safewrite-fail"));
        const QString target = folder + QStringLiteral("/out.txt");
        QVERIFY(QvTest::writeFile(target, "old"));
        {
            SafeWrite::File f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write("partial"), qint64(7));
            f.cancelWriting();
        }
        {
            SafeWrite::File f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write("dropped"), qint64(7));
        }   // neither committed nor cancelled
        QCOMPARE(QvTest::fileBytes(target), QByteArray("old"));
        QCOMPARE(namesIn(folder), QStringList{QStringLiteral("out.txt")});

        const QString missing = SafeWrite::writeFile(folder + QStringLiteral("/no such folder/out.txt"), "x");
        QVERIFY(!missing.isEmpty());
        const QString onFolder = SafeWrite::writeFile(folder, "x");
        QVERIFY(!onFolder.isEmpty());
        QCOMPARE(namesIn(folder), QStringList{QStringLiteral("out.txt")});
    }
};

QV_TEST_MAIN(tst_SafeWrite)
} // namespace tests_safewrite
#include "tst_safewrite.moc"
