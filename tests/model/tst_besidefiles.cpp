// The files the program makes beside a model: a model of more than one name
// is saved into itself; a successor, a compacted copy, a new model and a checked copy are
// written through the descriptor that made them, so another program that
// swaps their name (for a file of its own, a FIFO or a link) receives no
// byte of the model, holds nothing up and leaves the model as last saved
// with the edits open; a successor keeps the model's ACL and attributes;
// a new file gets the rights of any new file of the user's.
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "model/ModelStore.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace tests_besidefiles {

namespace {

using QvTest::OpenModel;

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

struct stat lstatOf(const QString &path) {
    struct stat s {};
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0) s.st_mode = 0;
    return s;
}

QString goalOf(const QString &path) {
    db::Connection cn(db::Connection::fileConnectionString(path) + QStringLiteral(";Mode=Read"));
    cn.setHoldsLock(false);
    cn.Open();
    return cn.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N1'")).toString();
}

// The model's goal renamed in the open model, which is then unsaved.
void renameGoal(ModelContext &m, const QString &name) {
    m.mFacilitator = true;
    m.store().mcNodeDefs.Find(QStringLiteral("N1"))->NodeName = name;
    m.changes().setUnsavedByHand(true);
}

QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The file's ACL and extended attributes as the tools show them, without its name.
QString shapeOf(const QString &path) {
    return run(QStringLiteral("getfacl"), {QStringLiteral("-p"), QStringLiteral("--omit-header"), path}) +
           run(QStringLiteral("getfattr"), {QStringLiteral("-d"), QStringLiteral("-m"), QStringLiteral("^user\\."),
                                            QStringLiteral("--absolute-names"), path})
               .section(QLatin1Char('\n'), 1);
}

enum class Attack { File, Fifo, Link };

// What another program does to the name of a file being made at the step
// the test chose: it takes the file away (to taken) and puts its own thing
// at the name.
struct Swap {
    ModelFiles::Step at;
    Attack attack;
    QString tag;       // which files: their names hold ".<tag>-"
    QString bait;      // a file of the other program's, for the link
    QString name, taken;
    Swap(ModelFiles::Step s, Attack a, const QString &t, const QString &b) : at(s), attack(a), tag(t), bait(b) {
        ModelFiles::setStepHook([this](const QString &path, ModelFiles::Step step) {
            if (step != at || !name.isEmpty() || !QFileInfo(path).fileName().contains(QLatin1Char('.') + tag + QLatin1Char('-'))) return;
            name = path;
            taken = path + QStringLiteral(".taken");
            const QByteArray n = QFile::encodeName(path);
            QVERIFY(::rename(n.constData(), QFile::encodeName(taken).constData()) == 0);
            switch (attack) {
            case Attack::File: QvTest::writeFile(path, "his own"); ::chmod(n.constData(), 0666); break;
            case Attack::Fifo: QVERIFY(::mkfifo(n.constData(), 0666) == 0); break;
            case Attack::Link: QVERIFY(::symlink(QFile::encodeName(bait).constData(), n.constData()) == 0); break;
            }
        });
    }
    ~Swap() { ModelFiles::setStepHook(nullptr); }
    // The other program's thing at the name is as it put it there.
    void checkUntouched() const {
        QVERIFY2(!name.isEmpty(), "the step was never reached");
        const struct stat s = lstatOf(name);
        switch (attack) {
        case Attack::File: QVERIFY(S_ISREG(s.st_mode)); QCOMPARE(readFile(name), QByteArray("his own")); break;
        case Attack::Fifo: QVERIFY(S_ISFIFO(s.st_mode)); break;
        case Attack::Link: QVERIFY(S_ISLNK(s.st_mode)); break;
        }
        QCOMPARE(readFile(bait), QByteArray("bait"));
    }
};

} // namespace

class tst_besidefiles : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ModelFiles::setStepHook(nullptr); }

    // A model with a second name is saved into itself: both names show the save.
    void modelOfTwoNamesIsSavedIntoItself() {
        const QString folder = QvTest::freshFolder(QStringLiteral("hardlink"));
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        const QString second = folder + QStringLiteral("/b.ahp");
        QVERIFY(::link(QFile::encodeName(model).constData(), QFile::encodeName(second).constData()) == 0);
        const ino_t inode = lstatOf(model).st_ino;
        OpenModel o(model);
        QVERIFY(o.opened);
        renameGoal(o.m, QStringLiteral("Saved through both names"));
        QvTest::Prompts p;
        o.m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!o.m.mNotSaved);
        QCOMPARE(lstatOf(model).st_ino, inode);
        QCOMPARE(lstatOf(model).st_nlink, nlink_t(2));
        QCOMPARE(goalOf(second), QStringLiteral("Saved through both names"));
    }

    // Every step that makes a file beside a model, its name swapped at each
    // step of the making for a file, a FIFO or a link of another program's.
    void swappedNameGetsNothing_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("attack");
        const QList<QPair<const char *, ModelFiles::Step>> steps{{"made", ModelFiles::Step::Created},
                                                                 {"written", ModelFiles::Step::Written},
                                                                 {"synced", ModelFiles::Step::Synced},
                                                                 {"renaming", ModelFiles::Step::Renaming}};
        const QList<QPair<const char *, Attack>> attacks{{"file", Attack::File}, {"fifo", Attack::Fifo}, {"link", Attack::Link}};
        for (const char *op : {"save", "compact", "backup", "create"})
            for (const auto &s : steps)
                for (const auto &a : attacks)
                    QTest::addRow("%s %s %s", op, s.first, a.first) << QString::fromLatin1(op) << int(s.second) << int(a.second);
    }
    void swappedNameGetsNothing() {
        QFETCH(QString, op);
        QFETCH(int, at);
        QFETCH(int, attack);
        const QString folder = QvTest::freshFolder(QStringLiteral("swap-%1-%2-%3").arg(op).arg(at).arg(attack));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02775) == 0);
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        const QString bait = folder + QStringLiteral("/bait");
        QvTest::writeFile(bait, "bait");
        const QByteArray hash = QvTest::fileHash(model);

        if (op == QLatin1String("save")) {
            OpenModel o(model);
            QVERIFY(o.opened);
            renameGoal(o.m, QStringLiteral("Edited"));
            const QStringList edits = QvTest::catalogAndRows(*o.m.mAdoCn);
            Swap swap(ModelFiles::Step(at), Attack(attack), QStringLiteral("save"), bait);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK);
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            swap.checkUntouched();
            QVERIFY(o.m.mNotSaved);
            QCOMPARE(QvTest::catalogAndRows(*o.m.mAdoCn), edits);
            QCOMPARE(o.m.mcNodeDefs.Find(QStringLiteral("N1"))->NodeName, QStringLiteral("Edited"));
            if (QFileInfo::exists(swap.taken)) QCOMPARE(lstatOf(swap.taken).st_mode & 0077, mode_t(0));
        } else if (op == QLatin1String("compact")) {
            ModelContext m;
            Swap swap(ModelFiles::Step(at), Attack(attack), QStringLiteral("compact"), bait);
            QvTest::Prompts p;
            QVERIFY(!m.subCompactDatabase(model));
            QV_VERIFY_PROMPTS(p);
            swap.checkUntouched();
            if (QFileInfo::exists(swap.taken)) QCOMPARE(lstatOf(swap.taken).st_mode & 0077, mode_t(0));
        } else if (op == QLatin1String("create")) {
            // A new model made over the file, as the New command does.
            ModelContext m;
            m.mDbSource = 1;
            QString target = model;
            int err = 0;
            Swap swap(ModelFiles::Step(at), Attack(attack), QStringLiteral("creating"), bait);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK);
            m.CreateNewDB(target, err);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(err != 0);
            swap.checkUntouched();
        } else {
            // A checked copy made as the model is and put in place, as the
            // permanent backup, a revert and a Save As onto a file do.
            const QString backup = folder + QStringLiteral("/Backup of m.AHb");
            const QString tmp = ModelFiles::temporaryBeside(backup, QStringLiteral("backup"));
            Swap swap(ModelFiles::Step(at), Attack(attack), QStringLiteral("backup"), bait);
            bool failed = false;
            try {
                ModelFiles::copyChecked(model, tmp, model);
                ModelFiles::replaceFile(tmp, backup);
            } catch (const QvError &) {
                failed = true;
                ModelFiles::removeQuietly(tmp);
            }
            QVERIFY(failed);
            swap.checkUntouched();
            QVERIFY(!QFileInfo::exists(backup));
        }
        QCOMPARE(QvTest::fileHash(model), hash);
        QVERIFY(S_ISREG(lstatOf(model).st_mode));
    }

    // A save and a compaction keep the model's ACL and the user's
    // attributes: the group bits stay the ACL's group entry, a named user
    // keeps (or stays without) access.
    void successorKeepsTheAclAndAttributes_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("onFolder");
        QTest::addColumn<QStringList>("onModel");
        const QString u = QStringLiteral("u:nobody:");
        for (const char *op : {"save", "compact"}) {
            QTest::addRow("%s plain file", op) << op << QStringList() << QStringList();
            QTest::addRow("%s named user may write", op) << op << QStringList() << QStringList{QStringLiteral("setfacl"), QStringLiteral("-m"), u + QStringLiteral("rw")};
            QTest::addRow("%s named user denied", op) << op << QStringList() << QStringList{QStringLiteral("setfacl"), QStringLiteral("-m"), u + QStringLiteral("---,g::rw,o::r")};
            QTest::addRow("%s default ACL on the folder", op) << op << QStringList{QStringLiteral("-d"), QStringLiteral("-m"), u + QStringLiteral("rw,g::r")} << QStringList();
            QTest::addRow("%s user attributes", op) << op << QStringList() << QStringList{QStringLiteral("setfattr"), QStringLiteral("-n"), QStringLiteral("user.project"), QStringLiteral("-v"), QStringLiteral("north")};
        }
    }
    void successorKeepsTheAclAndAttributes() {
        QFETCH(QString, op);
        QFETCH(QStringList, onFolder);
        QFETCH(QStringList, onModel);
        const QString folder = QvTest::freshFolder(QStringLiteral("acl-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        if (!onFolder.isEmpty()) run(QStringLiteral("setfacl"), onFolder << folder);
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        if (onFolder.isEmpty()) QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        if (!onModel.isEmpty()) run(onModel.takeFirst(), onModel << model);
        const QString before = shapeOf(model);
        const mode_t mode = lstatOf(model).st_mode;
        const ino_t inode = lstatOf(model).st_ino;
        if (op == QLatin1String("save")) {
            OpenModel o(model);
            QVERIFY(o.opened);
            renameGoal(o.m, QStringLiteral("Saved"));
            QvTest::Prompts p;
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!o.m.mNotSaved);
        } else {
            ModelContext m;
            QvTest::Prompts p;
            QVERIFY(m.subCompactDatabase(model));
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(lstatOf(model).st_ino != inode);   // a successor took the file's place
        QCOMPARE(shapeOf(model), before);
        QCOMPARE(lstatOf(model).st_mode, mode);
        if (op == QLatin1String("save")) QCOMPARE(goalOf(model), QStringLiteral("Saved"));
    }

    // A new file (a Save As onto a new name) gets the rights of any new file
    // of the user's, whatever the rights of the model it copies.
    void newFileTakesTheUmask_data() {
        QTest::addColumn<uint>("mask");
        QTest::addColumn<uint>("mode");
        QTest::newRow("022") << 022u << 0644u;
        QTest::newRow("027") << 027u << 0640u;
        QTest::newRow("077") << 077u << 0600u;
    }
    void newFileTakesTheUmask() {
        QFETCH(uint, mask);
        QFETCH(uint, mode);
        const QString folder = QvTest::freshFolder(QStringLiteral("umask-%1").arg(mask, 0, 8));
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        const mode_t was = ::umask(mode_t(mask));
        const QString to = folder + QStringLiteral("/copy.ahp");
        const QString tmp = ModelFiles::temporaryBeside(to, QStringLiteral("saveas"));
        ModelFiles::copyChecked(model, tmp, QString(), ModelFiles::Made::New);
        ModelFiles::replaceFile(tmp, to);
        ::umask(was);
        QCOMPARE(uint(lstatOf(to).st_mode & 07777), mode);
    }

    // In a folder with a default ACL a new file gets that ACL as any
    // program's new file does (made with 0666), not one narrowed to its maker.
    void newFileTakesTheFoldersDefaultAcl() {
        const QString folder = QvTest::freshFolder(QStringLiteral("umask-default-acl"));
        run(QStringLiteral("setfacl"), {QStringLiteral("-d"), QStringLiteral("-m"), QStringLiteral("u::rwx,g::r-x,o::r--,u:nobody:rw-,m::rwx"), folder});
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        const QString plain = folder + QStringLiteral("/plain");
        {
            QFile f(plain);   // a new file as any program makes one
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString to = folder + QStringLiteral("/copy.ahp");
        const QString tmp = ModelFiles::temporaryBeside(to, QStringLiteral("saveas"));
        ModelFiles::copyChecked(model, tmp, QString(), ModelFiles::Made::New);
        ModelFiles::replaceFile(tmp, to);
        QCOMPARE(shapeOf(to), shapeOf(plain));
        QVERIFY(shapeOf(to).contains(QStringLiteral("user:nobody:rw-")));
    }
};

QV_TEST_MAIN(tst_besidefiles)

} // namespace tests_besidefiles
#include "tst_besidefiles.moc"
