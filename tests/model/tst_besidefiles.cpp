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
#include "platform/SafeWrite.h"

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
        QVERIFY(!o.m.mEditsNotInWorkingCopy);
        QCOMPARE(lstatOf(model).st_ino, inode);
        QCOMPARE(lstatOf(model).st_nlink, nlink_t(2));
        QCOMPARE(goalOf(second), QStringLiteral("Saved through both names"));
    }

    // Every step that makes a file beside a model, its fresh name swapped at
    // each step of the making for a file, a FIFO or a link of another
    // program's. In a folder others may write (2775), that name is a private
    // folder held by its descriptor: taking it changes nothing, the work is
    // done and the other program's thing is left as it put it. In a folder of
    // the user's alone (0755) it is the file itself, and the work is refused.
    void swappedNameGetsNothing_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("attack");
        QTest::addColumn<bool>("shared");
        const QList<QPair<const char *, ModelFiles::Step>> steps{{"made", ModelFiles::Step::Created},
                                                                 {"written", ModelFiles::Step::Written},
                                                                 {"synced", ModelFiles::Step::Synced},
                                                                 {"renaming", ModelFiles::Step::Renaming}};
        const QList<QPair<const char *, Attack>> attacks{{"file", Attack::File}, {"fifo", Attack::Fifo}, {"link", Attack::Link}};
        for (const bool shared : {true, false})
            for (const char *op : {"save", "compact", "backup", "create"})
                for (const auto &s : steps)
                    for (const auto &a : attacks)
                        QTest::addRow("%s %s %s %s", shared ? "2775" : "0755", op, s.first, a.first)
                            << QString::fromLatin1(op) << int(s.second) << int(a.second) << shared;
    }
    void swappedNameGetsNothing() {
        QFETCH(QString, op);
        QFETCH(int, at);
        QFETCH(int, attack);
        QFETCH(bool, shared);
        const QString folder = QvTest::freshFolder(QStringLiteral("swap-%1-%2-%3-%4").arg(op).arg(at).arg(attack).arg(shared));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), shared ? 02775 : 0755) == 0);
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        const QString bait = folder + QStringLiteral("/bait");
        QvTest::writeFile(bait, "bait");
        const QByteArray hash = QvTest::fileHash(model);
        const QString tag = op == QLatin1String("create") ? QStringLiteral("creating") : op;
        Swap swap(ModelFiles::Step(at), Attack(attack), tag, bait);

        if (op == QLatin1String("save")) {
            OpenModel o(model);
            QVERIFY(o.opened);
            renameGoal(o.m, QStringLiteral("Edited"));
            const QStringList edits = QvTest::catalogAndRows(*o.m.mAdoCn);
            QvTest::Prompts p;
            // A successor taken just before its move: the message says it was
            // the temporary that went, not the model.
            if (!shared)
                p->expectMessage(Prompt::vbOK, ModelFiles::Step(at) == ModelFiles::Step::Renaming ? QStringLiteral("temporary file")
                                                                                                  : QString());
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            swap.checkUntouched();
            QCOMPARE(o.m.mEditsNotInWorkingCopy, !shared);
            QCOMPARE(o.m.mcNodeDefs.Find(QStringLiteral("N1"))->NodeName, QStringLiteral("Edited"));
            if (!shared) QCOMPARE(QvTest::catalogAndRows(*o.m.mAdoCn), edits);
            if (shared) QCOMPARE(goalOf(model), QStringLiteral("Edited"));
        } else if (op == QLatin1String("compact")) {
            ModelContext m;
            QvTest::Prompts p;
            if (!shared) p->expectMessage(Prompt::vbOK, QStringLiteral("The model was not compacted: another program took"));
            QCOMPARE(m.subCompactDatabase(model), shared);
            QV_VERIFY_PROMPTS(p);
            swap.checkUntouched();
        } else if (op == QLatin1String("create")) {
            // A new model made over the file, as the New command does.
            ModelContext m;
            m.mDbSource = 1;
            QString target = model;
            int err = 0;
            QvTest::Prompts p;
            if (!shared) p->expectMessage(Prompt::vbOK);
            m.CreateNewDB(target, err);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(err != 0, !shared);
            swap.checkUntouched();
        } else {
            // A checked copy made as the model is and put in place, as the
            // permanent backup, a revert and a Save As onto a file do.
            const QString backup = folder + QStringLiteral("/Backup of m.AHb");
            const QString tmp = ModelFiles::temporaryBeside(backup, QStringLiteral("backup"));
            bool failed = false;
            try {
                ModelFiles::copyChecked(model, tmp, model);
                ModelFiles::replaceFile(tmp, backup, SafeWrite::Name::Derived);
            } catch (const QvError &) {
                failed = true;
                ModelFiles::removeQuietly(tmp);
            }
            QCOMPARE(failed, !shared);
            swap.checkUntouched();
            QCOMPARE(QFileInfo::exists(backup), shared);
            if (shared) QCOMPARE(QvTest::fileHash(backup), hash);
        }
        if (!shared || op == QLatin1String("backup")) QCOMPARE(QvTest::fileHash(model), hash);
        QVERIFY(S_ISREG(lstatOf(model).st_mode));
        ModelFiles::checkModel(model);
        // Whatever was made is the user's alone or the model's own shape: the
        // model keeps its rights, a private folder that was taken stays empty
        // and closed to others.
        QCOMPARE(lstatOf(model).st_mode & 07777, mode_t(0600));
        if (S_ISDIR(lstatOf(swap.taken).st_mode)) {
            QCOMPARE(lstatOf(swap.taken).st_mode & 0777, mode_t(0700));
            QVERIFY(QDir(swap.taken).isEmpty());
        }
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        left.removeAll(QStringLiteral("bait"));
        left.removeAll(QStringLiteral("m.ahp"));
        left.removeAll(QStringLiteral("Backup of m.AHb"));
        left.removeAll(QFileInfo(swap.name).fileName());
        left.removeAll(QFileInfo(swap.taken).fileName());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    }

    // Just after the successor takes the model's name, another program
    // renames it away and puts its own file (or a link to another of the
    // user's files) at the name: the save says so and takes nothing of
    // that file as the session's, so the next save does not write the model
    // into it.
    void replacedAsItIsPlaced_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("attack");
        QTest::newRow("save, his file") << QStringLiteral("save") << int(Attack::File);
        QTest::newRow("save, link to the user's file") << QStringLiteral("save") << int(Attack::Link);
        QTest::newRow("compact, his file") << QStringLiteral("compact") << int(Attack::File);
    }
    void replacedAsItIsPlaced() {
        QFETCH(QString, op);
        QFETCH(int, attack);
        const QString folder = QvTest::freshFolder(QStringLiteral("placed-%1-%2").arg(op).arg(attack));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02775) == 0);
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        const QString bait = folder + QStringLiteral("/bait");
        QvTest::writeFile(bait, "bait");
        const QString his = folder + QStringLiteral("/his");
        QString tag = op == QLatin1String("save") ? QStringLiteral("save") : QStringLiteral("compact");
        bool fired = false;
        ModelFiles::setStepHook([&](const QString &path, ModelFiles::Step step) {
            if (step != ModelFiles::Step::Placed || fired || !QFileInfo(path).fileName().contains(QLatin1Char('.') + tag + QLatin1Char('-')))
                return;
            fired = true;
            const QByteArray n = QFile::encodeName(model);
            QVERIFY(::rename(n.constData(), QFile::encodeName(his).constData()) == 0);
            if (Attack(attack) == Attack::File) {
                QvTest::writeFile(model, "his own");
                ::chmod(n.constData(), 0666);
            } else {
                QVERIFY(::symlink(QFile::encodeName(bait).constData(), n.constData()) == 0);
            }
        });
        const auto planted = [&] {
            const struct stat s = lstatOf(model);
            if (Attack(attack) == Attack::Link) QVERIFY(S_ISLNK(s.st_mode));
            else QCOMPARE(readFile(model), QByteArray("his own"));
            QCOMPARE(readFile(bait), QByteArray("bait"));
        };
        if (op == QLatin1String("save")) {
            OpenModel o(model);
            QVERIFY(o.opened);
            renameGoal(o.m, QStringLiteral("Edited"));
            {
                QvTest::Prompts p;
                p->expectMessage(Prompt::vbOK, QStringLiteral("replaced by another program"));
                o.m.subFileSave();
                QV_VERIFY_PROMPTS(p);
            }
            QVERIFY(fired);
            ModelFiles::setStepHook(nullptr);
            planted();
            QVERIFY(o.m.mEditsNotInWorkingCopy);
            QCOMPARE(o.m.mcNodeDefs.Find(QStringLiteral("N1"))->NodeName, QStringLiteral("Edited"));
            // The next save is refused: the file at the name is not the session's.
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK);
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(o.m.mEditsNotInWorkingCopy);
            planted();
        } else {
            ModelContext m;
            QvTest::Prompts p;
            // The compacted file did take the name: the message says the name
            // now leads to another file, not that the model is as it was.
            p->expectMessage(Prompt::vbOK, QStringLiteral("the model's name now leads to another file"));
            QVERIFY(!m.subCompactDatabase(model));
            QV_VERIFY_PROMPTS(p);
            QVERIFY(fired);
            planted();
        }
        ModelFiles::setStepHook(nullptr);
    }

    // A name the program makes up beside a model (the permanent backup, a
    // revert copy's description, a page of a report) at which another user
    // put a link to a file of the user's or to /dev/zero, a FIFO or a file of
    // his own, in a sticky folder and in a group folder: nothing is written
    // there, nothing is followed, and the refusal says whose it is.
    void derivedNameIsNeverFollowed_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("planted");
        QTest::addColumn<uint>("folderMode");
        for (const char *w : {"backup", "description", "report page"})
            for (const char *a : {"link to the user's file", "link to /dev/zero", "fifo", "his file"})
                for (const uint mode : {01777u, 02775u})
                    QTest::addRow("%s, %s, %o", w, a, mode) << QString::fromLatin1(w) << QString::fromLatin1(a) << mode;
    }
    void derivedNameIsNeverFollowed() {
        if (::geteuid() != 0) QSKIP("needs a second user: only the administrator can give a file to another user here");
        QFETCH(QString, writer);
        QFETCH(QString, planted);
        QFETCH(uint, folderMode);
        const QString folder = QvTest::freshFolder(QStringLiteral("derived-") + QString::fromLatin1(QTest::currentDataTag())
                                                                                   .replace(QLatin1Char(' '), QLatin1Char('-'))
                                                                                   .replace(QLatin1Char('/'), QLatin1Char('-'))
                                                                                   .remove(QLatin1Char(',')));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        const QString victim = folder + QStringLiteral("/notes.txt");
        QvTest::writeFile(victim, "the user's notes");
        QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0600) == 0);
        const QString copy = ModelFiles::revertCopyPath(folder, model, 1);
        QvTest::writeFile(copy, "a revert copy");
        const QString at = writer == QLatin1String("backup")        ? ModelFiles::backupFileName(model)
                           : writer == QLatin1String("description") ? ModelFiles::revertCopyDescriptionFile(copy)
                                                                    : folder + QStringLiteral("/report_page2.htm");
        const QByteArray n = QFile::encodeName(at);
        if (planted.startsWith(QLatin1String("link"))) {
            const QByteArray to = planted.endsWith(QLatin1String("zero")) ? QByteArray("/dev/zero") : QFile::encodeName(victim);
            QVERIFY(::symlink(to.constData(), n.constData()) == 0);
        } else if (planted == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(n.constData(), 0666) == 0);
        } else {
            QvTest::writeFile(at, "his own");
            QVERIFY(::chmod(n.constData(), 0666) == 0);
        }
        QVERIFY(::lchown(n.constData(), 65534, 65534) == 0);   // another user's
        const struct stat before = lstatOf(at);

        QString why;
        if (writer == QLatin1String("backup")) {
            const QString tmp = ModelFiles::temporaryBeside(at, QStringLiteral("backup"));
            try {
                ModelFiles::copyChecked(model, tmp, model);
                ModelFiles::replaceFile(tmp, at, SafeWrite::Name::Derived);
            } catch (const QvError &e) {
                why = e.message();
                ModelFiles::removeQuietly(tmp);
            }
        } else if (writer == QLatin1String("description")) {
            // Kept quietly where it can be: there is nobody to tell.
            ModelFiles::describeRevertCopy(copy, QStringLiteral("Before a command"));
            QVERIFY(!ModelFiles::revertCopyDescription(copy).contains(QLatin1String("Before a command")));
        } else {
            why = SafeWrite::writeFile(at, "<html>page 2</html>", nullptr, SafeWrite::Name::Derived);
        }
        if (writer != QLatin1String("description")) QVERIFY2(why.contains(QLatin1String("the user nobody")), qPrintable(why));
        const struct stat after = lstatOf(at);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, uid_t(65534));
        if (planted == QLatin1String("his file")) QCOMPARE(readFile(at), QByteArray("his own"));
        QCOMPARE(readFile(victim), QByteArray("the user's notes"));
        QCOMPARE(lstatOf(victim).st_mode & 07777, mode_t(0600));
        // Nothing of the model was left beside it.
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        for (const QString &kept : {QStringLiteral("m.ahp"), QStringLiteral("notes.txt"), QFileInfo(copy).fileName(), QFileInfo(at).fileName()})
            left.removeAll(kept);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    }

    // A model whose name is as long as the folder allows is opened, edited,
    // saved and opened again: every name made beside it (the successor, the
    // compacted copy, the revert copies and their descriptions, the backup)
    // fits, its own name cut and the names kept apart.
    void longNamesAreSaved_data() {
        QTest::addColumn<int>("length");
        for (const int n : {200, 236, 237, 240, 248, 251, 255}) QTest::addRow("%d", n) << n;
    }
    void longNamesAreSaved() {
        QFETCH(int, length);
        const QString folder = QvTest::freshFolder(QStringLiteral("long-%1").arg(length));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02775) == 0);
        const QString name = QString(length - 4, QLatin1Char('m')) + QStringLiteral(".ahp");
        // Built under a short name: the database's own journal beside a long
        // one would not fit.
        const QString model = folder + QLatin1Char('/') + name;
        QVERIFY(QFile::rename(QvTest::buildSampleModel(folder + QStringLiteral("/short.ahp")), model));
        {
            ModelContext m;
            QvTest::Prompts p;
            QVERIFY(m.subCompactDatabase(model));
            QV_VERIFY_PROMPTS(p);
        }
        // The derived names fit, and copies of two numbers stay apart.
        for (const QString &derived : {ModelFiles::backupFileName(model), ModelFiles::temporaryBeside(model, QStringLiteral("compact")),
                                       ModelFiles::revertCopyPath(folder, model, 1),
                                       ModelFiles::revertCopyDescriptionFile(ModelFiles::revertCopyPath(folder, model, 9999))})
            QVERIFY2(QFile::encodeName(QFileInfo(derived).fileName()).size() <= 255, qPrintable(derived));
        QVERIFY(ModelFiles::revertCopyPath(folder, model, 1) != ModelFiles::revertCopyPath(folder, model, 2));
        const QString copy = ModelFiles::revertCopyPath(folder, model, 3);
        QvTest::writeFile(copy, "copy");
        ModelFiles::describeRevertCopy(copy, QStringLiteral("Before a long command"));
        QCOMPARE(ModelFiles::revertCopyDescription(copy), QStringLiteral("Before a long command"));
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        left.removeAll(name);
        left.removeAll(QFileInfo(copy).fileName());
        left.removeAll(QFileInfo(ModelFiles::revertCopyDescriptionFile(copy)).fileName());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        {
            QvTest::Prompts opening;
            OpenModel o(model);
            QV_VERIFY_PROMPTS(opening);
            QVERIFY2(o.opened, "the model was not opened");
            renameGoal(o.m, QStringLiteral("Edited"));
            QvTest::Prompts p;
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!o.m.mEditsNotInWorkingCopy);
        }
        QCOMPARE(goalOf(model), QStringLiteral("Edited"));
        {   // compacted again after the save
            ModelContext m;
            QvTest::Prompts p;
            QVERIFY(m.subCompactDatabase(model));
            QV_VERIFY_PROMPTS(p);
        }
        {
            OpenModel o(model);
            QVERIFY(o.opened);
            QCOMPARE(o.m.mcNodeDefs.Find(QStringLiteral("N1"))->NodeName, QStringLiteral("Edited"));
        }
    }

    // Two models whose names are cut for the names made from them and that
    // differ only past the cut: every made-up name (the backup, the revert
    // copies and their descriptions, the kept copy of a restore) stays the
    // model's own, and fits.
    void longNamesThatStartAlikeStayApart_data() {
        QTest::addColumn<int>("length");
        for (const int n : {244, 250, 255}) QTest::addRow("%d", n) << n;
    }
    void longNamesThatStartAlikeStayApart() {
        QFETCH(int, length);
        const QString folder = QStringLiteral("/models");
        const QString stem(length - 9, QLatin1Char('m'));
        const QString a = folder + QLatin1Char('/') + stem + QStringLiteral("AAAAA.ahp");
        const QString b = folder + QLatin1Char('/') + stem + QStringLiteral("BBBBB.ahp");
        const auto derived = [&](const QString &model) {
            return QStringList{ModelFiles::backupFileName(model), ModelFiles::revertCopyPath(folder, model, 1),
                               ModelFiles::revertCopyDescriptionFile(ModelFiles::revertCopyPath(folder, model, 9999)),
                               SafeWrite::fitName(QStringLiteral("Before restore of "), QFileInfo(model).completeBaseName(),
                                                  QStringLiteral(" (12).ahp"))};
        };
        const QStringList ofA = derived(a), ofB = derived(b);
        for (int i = 0; i < ofA.size(); ++i) {
            QVERIFY2(ofA[i] != ofB[i], qPrintable(ofA[i]));
            for (const QString &name : {ofA[i], ofB[i]})
                QVERIFY2(QFile::encodeName(QFileInfo(name).fileName()).size() <= 255, qPrintable(name));
        }
        // A name that fits is kept whole, as before.
        QCOMPARE(ModelFiles::backupFileName(folder + QStringLiteral("/m.ahp")), folder + QStringLiteral("/Backup of m.AHb"));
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
            QVERIFY(!o.m.mEditsNotInWorkingCopy);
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

    // In a group folder (set-group bit) a new model and a new export take
    // the folder's group, as any program's new file there does, though they
    // are made inside a private folder.
    void newFileTakesTheGroupFoldersGroup() {
        // A group of the folder's that is not the user's own: as the
        // administrator any, else one the user is also a member of.
        gid_t group = 65534;
        if (::geteuid() != 0) {
            gid_t groups[NGROUPS_MAX];
            const int n = ::getgroups(NGROUPS_MAX, groups);
            group = gid_t(-1);
            for (int i = 0; i < n; ++i)
                if (groups[i] != ::getegid()) group = groups[i];
            if (group == gid_t(-1)) QSKIP("needs a second group: the user is in no group but the own, and only the administrator can give a folder to another");
        }
        const QString folder = QvTest::freshFolder(QStringLiteral("group-folder-new"));
        QVERIFY(::chown(QFile::encodeName(folder).constData(), uid_t(-1), group) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02775) == 0);
        const QString model = QvTest::buildSampleModel(QvTest::freshFolder(QStringLiteral("group-folder-source")) + QStringLiteral("/m.ahp"));
        const QString to = folder + QStringLiteral("/copy.ahp");
        const QString tmp = ModelFiles::temporaryBeside(to, QStringLiteral("saveas"));
        ModelFiles::copyChecked(model, tmp, QString(), ModelFiles::Made::New);
        ModelFiles::replaceFile(tmp, to);
        QCOMPARE(lstatOf(to).st_gid, group);
        QCOMPARE(SafeWrite::writeFile(folder + QStringLiteral("/export.txt"), "export"), QString());
        QCOMPARE(lstatOf(folder + QStringLiteral("/export.txt")).st_gid, group);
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
