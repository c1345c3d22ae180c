// What stands at a name when the program puts a file there is never taken as
// the session's: a file of the user's own that another program renamed or
// linked to the model's name just before the successor's move is refused
// (the save, the compaction, a restore and a new model over a file), and
// nothing is shaped like it; a file at a name the program makes up (the
// permanent backup, a report page) that this program did not write is
// refused, and what it writes there has the model's (or the umask's) rights;
// a folder put at the name of a private folder being made is left as it is;
// the start's clean-up removes only what this program leaves behind; a model
// of two names keeps both through a compaction.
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

#include <sys/stat.h>
#include <unistd.h>

namespace tests_foundatname {

namespace {

using QvTest::OpenModel;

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

QStringList namesIn(const QString &folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// What another program puts at a name: a file of the user's own renamed
// there, another name (hard link) of a group-writable file of hers, a file
// of another user's, a FIFO, a link to a file of hers.
enum class Planted { OwnRenamed, OwnLinked, Others, Fifo, Link };
const QList<QPair<const char *, Planted>> kPlanted{{"her own file renamed in", Planted::OwnRenamed},
                                                   {"a hard link to her file", Planted::OwnLinked},
                                                   {"another user's file", Planted::Others},
                                                   {"a fifo", Planted::Fifo},
                                                   {"a link to her file", Planted::Link}};

// The victim's files in folder and what is planted at a name from them.
struct Bait {
    QString folder, notes, shared;
    explicit Bait(const QString &f) : folder(f), notes(f + QStringLiteral("/notes.txt")), shared(f + QStringLiteral("/shared.txt")) {
        QvTest::writeFile(notes, "her notes");
        ::chmod(QFile::encodeName(notes).constData(), 0644);
        QvTest::writeFile(shared, "her group's file");
        ::chmod(QFile::encodeName(shared).constData(), 0664);
    }
    // Puts p at name; returns what the name must still show afterwards.
    void plant(Planted p, const QString &name) {
        const QByteArray n = QFile::encodeName(name);
        switch (p) {
        case Planted::OwnRenamed: QVERIFY(::rename(QFile::encodeName(notes).constData(), n.constData()) == 0); break;
        case Planted::OwnLinked: QVERIFY(::link(QFile::encodeName(shared).constData(), n.constData()) == 0); break;
        case Planted::Others:
            QVERIFY(QvTest::writeFile(name, "his own"));
            QVERIFY(::chmod(n.constData(), 0666) == 0);
            QVERIFY(::chown(n.constData(), 65534, 65534) == 0);
            break;
        case Planted::Fifo: QVERIFY(::mkfifo(n.constData(), 0666) == 0); break;
        case Planted::Link: QVERIFY(::symlink(QFile::encodeName(shared).constData(), n.constData()) == 0); break;
        }
        at = name;
        seen = lstatOf(name);
    }
    // What was planted is as it was put there, and her files are untouched.
    void checkUntouched() const {
        QVERIFY2(!at.isEmpty(), "nothing was planted");
        const struct stat now = lstatOf(at);
        QCOMPARE(now.st_ino, seen.st_ino);
        QCOMPARE(now.st_mode, seen.st_mode);
        QCOMPARE(now.st_uid, seen.st_uid);
        if (S_ISREG(now.st_mode)) QVERIFY(!QvTest::fileBytes(at).startsWith("SQLite format 3"));
        QCOMPARE(QvTest::fileBytes(shared), QByteArray("her group's file"));
        QCOMPARE(lstatOf(shared).st_mode & 07777, mode_t(0664));
    }
    QString at;
    struct stat seen {};
};

} // namespace

class tst_foundatname : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        ModelFiles::setStepHook(nullptr);
        SafeWrite::setStepHook(nullptr);
    }

    // A private 0600 model in a sticky or a group folder. Another program
    // renames it aside and puts something at its name, as the private
    // folder of its successor appears, just before the successor's move is
    // checked, or after that check, just before the move itself: the save,
    // the compaction, a restore of a revert copy and a new
    // model made over the file refuse, say another program replaced the
    // file, put nothing at the name, and leave both files as they are (the
    // save keeps the edits).
    void successorReplacesOnlyTheSessionsFile_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("planted");
        QTest::addColumn<uint>("folderMode");
        for (const char *op : {"save", "compact", "restore", "create"})
            for (const char *at : {"folder made", "renaming", "moving"})
                for (const auto &p : kPlanted)
                    for (const uint mode : {01777u, 02775u})
                        QTest::addRow("%s, %s, %s, %o", op, at, p.first, mode)
                            << QString::fromLatin1(op) << QString::fromLatin1(at) << int(p.second) << mode;
    }
    void successorReplacesOnlyTheSessionsFile() {
        QFETCH(QString, op);
        QFETCH(QString, at);
        QFETCH(int, planted);
        QFETCH(uint, folderMode);
        const QString folder = QvTest::freshFolder(
            QStringLiteral("found-%1-%2-%3-%4").arg(op, QString(at).replace(QLatin1Char(' '), QLatin1Char('-'))).arg(planted).arg(folderMode, 0, 8));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        const QString revert = QvTest::buildSampleModel(QvTest::freshFolder(QStringLiteral("found-copy")) + QStringLiteral("/copy.ahp"));
        const QString aside = folder + QStringLiteral("/m.aside");
        const QByteArray hash = QvTest::fileHash(model);
        Bait bait(folder);
        const QString tag = op == QLatin1String("create") ? QStringLiteral("creating") : op == QLatin1String("restore") ? QStringLiteral("revert") : op;
        bool fired = false;
        // The fresh name, or the file inside the private folder of that name.
        const auto swap = [&](const QString &path) {
            if (fired || !QString(path).remove(folder).contains(QLatin1Char('.') + tag + QLatin1Char('-'))) return;
            fired = true;
            QVERIFY(::rename(QFile::encodeName(model).constData(), QFile::encodeName(aside).constData()) == 0);
            bait.plant(Planted(planted), model);
        };
        if (at != QLatin1String("renaming"))
            SafeWrite::setStepHook([&](const QString &path, SafeWrite::Step s) {
                if (s == (at == QLatin1String("moving") ? SafeWrite::Step::Moving : SafeWrite::Step::FolderMade)) swap(path);
            });
        else
            ModelFiles::setStepHook([&](const QString &path, ModelFiles::Step s) {
                if (s == ModelFiles::Step::Renaming) swap(path);
            });

        if (op == QLatin1String("save")) {
            OpenModel o(model);
            QVERIFY(o.opened);
            o.m.mFacilitator = true;
            o.m.store().mcNodeDefs.Find(QStringLiteral("N1"))->NodeName = QStringLiteral("Edited");
            o.m.changes().setUnsavedByHand(true);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model could not be saved"));
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            const QString said = p->asked().first().text;
            if (Planted(planted) == Planted::OwnRenamed || Planted(planted) == Planted::OwnLinked)
                QVERIFY2(said.contains(QLatin1String("replaced")), qPrintable(said));
            QVERIFY(o.m.mEditsNotInWorkingCopy);
            QCOMPARE(o.m.mcNodeDefs.Find(QStringLiteral("N1"))->NodeName, QStringLiteral("Edited"));
        } else if (op == QLatin1String("compact")) {
            ModelContext m;
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model was not compacted"));
            QVERIFY(!m.subCompactDatabase(model));
            QV_VERIFY_PROMPTS(p);
        } else if (op == QLatin1String("restore")) {
            QString why;
            QVERIFY(!ModelFiles::restoreOver(revert, model, why));
            QVERIFY(!why.isEmpty());
        } else {
            ModelContext m;
            m.mDbSource = 1;
            QString target = model;
            int err = 0;
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK);
            m.CreateNewDB(target, err);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(err != 0);
        }
        QVERIFY2(fired, "the step was never reached");
        bait.checkUntouched();
        QCOMPARE(QvTest::fileHash(aside), hash);
        QCOMPARE(lstatOf(aside).st_mode & 07777, mode_t(0600));
        QStringList expected{QStringLiteral("m.ahp"), QStringLiteral("m.aside"), QStringLiteral("shared.txt")};
        if (Planted(planted) != Planted::OwnRenamed) expected << QStringLiteral("notes.txt");
        expected.sort();
        QCOMPARE(namesIn(folder), expected);
    }

    // With nothing planted, the same successors take the session's own
    // file's rights: a 0640 model stays 0640 whatever the umask.
    void successorKeepsTheModelsRights_data() {
        QTest::addColumn<QString>("op");
        for (const char *op : {"save", "compact", "restore"}) QTest::newRow(op) << QString::fromLatin1(op);
    }
    void successorKeepsTheModelsRights() {
        QFETCH(QString, op);
        const QString folder = QvTest::freshFolder(QStringLiteral("found-rights-") + op);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02775) == 0);
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0640) == 0);
        const ino_t before = lstatOf(model).st_ino;
        if (op == QLatin1String("save")) {
            OpenModel o(model);
            QVERIFY(o.opened);
            o.m.mFacilitator = true;
            o.m.store().mcNodeDefs.Find(QStringLiteral("N1"))->NodeName = QStringLiteral("Edited");
            o.m.changes().setUnsavedByHand(true);
            QvTest::Prompts p;
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!o.m.mEditsNotInWorkingCopy);
            QCOMPARE(goalOf(model), QStringLiteral("Edited"));
        } else if (op == QLatin1String("compact")) {
            ModelContext m;
            QvTest::Prompts p;
            QVERIFY(m.subCompactDatabase(model));
            QV_VERIFY_PROMPTS(p);
        } else {
            const QString revert = QvTest::buildSampleModel(QvTest::freshFolder(QStringLiteral("found-rights-copy")) + QStringLiteral("/c.ahp"));
            QString why;
            QVERIFY2(ModelFiles::restoreOver(revert, model, why), qPrintable(why));
        }
        QVERIFY(lstatOf(model).st_ino != before);
        QCOMPARE(lstatOf(model).st_mode & 07777, mode_t(0640));
        QCOMPARE(namesIn(folder), QStringList{QStringLiteral("m.ahp")});
    }

    // A name the program makes up (the permanent backup, a report page) in
    // a sticky or a group folder. A file of the user's renamed there or a
    // second name of one is not written over, and the refusal says so; an
    // earlier file of this program's is replaced, and the new one has the
    // model's rights (a backup) or a new file's (a page), never those of the
    // file it replaces.
    void derivedNameTakesOnlyItsOwnFile_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("found");
        QTest::addColumn<uint>("folderMode");
        for (const char *w : {"backup", "report page"})
            for (const char *f : {"her own file renamed in", "a hard link to her file", "an earlier one at 0644",
                                  "her own file renamed in at the move"})
                for (const uint mode : {01777u, 02775u})
                    QTest::addRow("%s, %s, %o", w, f, mode) << QString::fromLatin1(w) << QString::fromLatin1(f) << mode;
    }
    void derivedNameTakesOnlyItsOwnFile() {
        QFETCH(QString, writer);
        QFETCH(QString, found);
        QFETCH(uint, folderMode);
        const QString folder = QvTest::freshFolder(QStringLiteral("found-derived-") + QString::fromLatin1(QTest::currentDataTag())
                                                                                            .replace(QLatin1Char(' '), QLatin1Char('-'))
                                                                                            .remove(QLatin1Char(','))
                                                                                            .remove(QLatin1Char('\'')));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        Bait bait(folder);
        const bool backup = writer == QLatin1String("backup");
        const QString at = backup ? ModelFiles::backupFileName(model) : folder + QStringLiteral("/report_page2.htm");
        const QByteArray page("<html><head><title>Report</title></head><body>page 2</body></html>");
        const bool earlier = found.startsWith(QLatin1String("an earlier"));
        const bool atMove = found.endsWith(QLatin1String("at the move"));
        if (atMove) {
            // Just before the move itself, after every check of the name.
            SafeWrite::setStepHook([&](const QString &, SafeWrite::Step s) {
                if (s == SafeWrite::Step::Moving && bait.at.isEmpty()) bait.plant(Planted::OwnRenamed, at);
            });
        } else if (earlier) {
            if (backup) QVERIFY(QFile::copy(model, at));
            else QVERIFY(QvTest::writeFile(at, page.left(40) + "an older page"));
            QVERIFY(::chmod(QFile::encodeName(at).constData(), 0644) == 0);
        } else {
            bait.plant(found.startsWith(QLatin1String("her")) ? Planted::OwnRenamed : Planted::OwnLinked, at);
        }
        const mode_t mask = ::umask(022);
        QString why;
        if (backup) {
            const QString tmp = ModelFiles::temporaryBeside(at, QStringLiteral("backup"));
            try {
                ModelFiles::copyChecked(model, tmp, model);
                ModelFiles::replaceFile(tmp, at, SafeWrite::Name::Derived);
            } catch (const QvError &e) {
                why = e.message();
                ModelFiles::removeQuietly(tmp);
            }
        } else {
            why = SafeWrite::writeFile(at, page, nullptr, SafeWrite::Name::Derived);
        }
        ::umask(mask);
        SafeWrite::setStepHook(nullptr);
        if (earlier) {
            QVERIFY2(why.isEmpty(), qPrintable(why));
            QCOMPARE(lstatOf(at).st_mode & 07777, mode_t(backup ? 0600 : 0644));
            if (backup) QCOMPARE(QvTest::fileHash(at), QvTest::fileHash(model));
            else QCOMPARE(QvTest::fileBytes(at), page);
        } else {
            const QLatin1String says = atMove ? QLatin1String("another program put another file")
                                       : found.startsWith(QLatin1String("her")) ? QLatin1String("did not write")
                                                                                 : QLatin1String("another name");
            QVERIFY2(why.contains(says, Qt::CaseInsensitive), qPrintable(why));
            bait.checkUntouched();
        }
        QStringList expected{QStringLiteral("m.ahp"), QFileInfo(at).fileName(), QStringLiteral("shared.txt")};
        if (earlier || found.startsWith(QLatin1String("a hard"))) expected << QStringLiteral("notes.txt");
        expected.sort();
        QCOMPARE(namesIn(folder), expected);
    }

    // Another program renames the private folder just made for a file
    // beside a model away and puts a folder of the user's at its name (an
    // empty one of hers, or one with her files in it): the folder is left as
    // it is (its rights, its contents, its name), nothing is written, and
    // the message says another program took it.
    void takenPrivateFolderIsLeftAlone_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("withFiles");
        for (const char *w : {"save", "export"})
            for (const bool withFiles : {false, true})
                QTest::addRow("%s, %s", w, withFiles ? "her folder with files" : "her empty folder") << QString::fromLatin1(w) << withFiles;
    }
    void takenPrivateFolderIsLeftAlone() {
        QFETCH(QString, writer);
        QFETCH(bool, withFiles);
        const QString folder = QvTest::freshFolder(QStringLiteral("found-folder-%1-%2").arg(writer).arg(withFiles));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02775) == 0);
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        const QByteArray hash = QvTest::fileHash(model);
        const QString hers = folder + QStringLiteral("/hers");
        QVERIFY(QDir().mkdir(hers));
        QVERIFY(::chmod(QFile::encodeName(hers).constData(), withFiles ? 02750 : 0700) == 0);
        if (withFiles) QVERIFY(QvTest::writeFile(hers + QStringLiteral("/f"), "her file"));
        const mode_t hersMode = lstatOf(hers).st_mode;
        const ino_t hersIno = lstatOf(hers).st_ino;
        QString name, taken;
        SafeWrite::setStepHook([&](const QString &path, SafeWrite::Step s) {
            if (s != SafeWrite::Step::FolderMade || !name.isEmpty()) return;
            name = path;
            taken = path + QStringLiteral(".taken");
            QVERIFY(::rename(QFile::encodeName(path).constData(), QFile::encodeName(taken).constData()) == 0);
            QVERIFY(::rename(QFile::encodeName(hers).constData(), QFile::encodeName(path).constData()) == 0);
        });
        QString said;
        if (writer == QLatin1String("save")) {
            OpenModel o(model);
            QVERIFY(o.opened);
            o.m.mFacilitator = true;
            o.m.store().mcNodeDefs.Find(QStringLiteral("N1"))->NodeName = QStringLiteral("Edited");
            o.m.changes().setUnsavedByHand(true);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK);
            o.m.subFileSave();
            QV_VERIFY_PROMPTS(p);
            said = p->asked().first().text;
            QVERIFY(o.m.mEditsNotInWorkingCopy);
            QCOMPARE(o.m.mcNodeDefs.Find(QStringLiteral("N1"))->NodeName, QStringLiteral("Edited"));
        } else {
            said = SafeWrite::writeFile(folder + QStringLiteral("/export.txt"), "exported");
            QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/export.txt")));
        }
        SafeWrite::setStepHook(nullptr);
        QVERIFY2(!name.isEmpty(), "no private folder was made");
        QVERIFY2(said.contains(QLatin1String("another program took the private folder"), Qt::CaseInsensitive), qPrintable(said));
        QCOMPARE(QvTest::fileHash(model), hash);
        QCOMPARE(lstatOf(name).st_ino, hersIno);
        QCOMPARE(lstatOf(name).st_mode, hersMode);
        QCOMPARE(namesIn(name), withFiles ? QStringList{QStringLiteral("f")} : QStringList());
        if (withFiles) QCOMPARE(QvTest::fileBytes(name + QStringLiteral("/f")), QByteArray("her file"));
    }

    // What the start's clean-up finds at the names of the temporaries that
    // a stopped run leaves: only what this program leaves there goes (its
    // private folder with its one file, and in a folder of the user's alone
    // a file of one name); a file or folder of the user's renamed to such a
    // name by another program stays as it is, with whatever is in it.
    void cleanUpRemovesOnlyWhatItLeft_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<bool>("removed");
        for (const uint mode : {02775u, 0755u}) {
            QTest::addRow("private folder with its file, %o", mode) << QStringLiteral("private") << mode << true;
            QTest::addRow("her 2750 folder with her file, %o", mode) << QStringLiteral("her folder") << mode << false;
            QTest::addRow("her 0700 folder with two files, %o", mode) << QStringLiteral("her full folder") << mode << false;
            QTest::addRow("a second name of her file, %o", mode) << QStringLiteral("hard link") << mode << false;
            QTest::addRow("a file, %o", mode) << QStringLiteral("file") << mode << (mode == 0755u);
        }
    }
    void cleanUpRemovesOnlyWhatItLeft() {
        QFETCH(QString, left);
        QFETCH(uint, folderMode);
        QFETCH(bool, removed);
        const QString folder = QvTest::freshFolder(QStringLiteral("found-clean-%1-%2").arg(left).arg(folderMode, 0, 8).replace(QLatin1Char(' '), QLatin1Char('-')));
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        const QString shared = folder + QStringLiteral("/shared.txt");
        QVERIFY(QvTest::writeFile(shared, "her file"));
        for (const QString &name : {QStringLiteral(".m.ahp.compact-0123abcd.tmp"), QStringLiteral(".m.ahp.saveas-0123abcd.tmp")}) {
            const QString p = folder + QLatin1Char('/') + name;
            const QByteArray n = QFile::encodeName(p);
            if (left == QLatin1String("private") || left.startsWith(QLatin1String("her"))) {
                QVERIFY(QDir().mkdir(p));
                QVERIFY(::chmod(n.constData(), left == QLatin1String("her folder") ? 02750 : 0700) == 0);
                QVERIFY(QvTest::writeFile(p + QStringLiteral("/f"), "inside"));
                if (left == QLatin1String("her full folder")) QVERIFY(QvTest::writeFile(p + QStringLiteral("/g"), "inside"));
            } else if (left == QLatin1String("hard link")) {
                QVERIFY(::link(QFile::encodeName(shared).constData(), n.constData()) == 0);
            } else {
                QVERIFY(QvTest::writeFile(p, "a file"));
            }
        }
        const QStringList before = namesIn(folder);
        QCOMPARE(ModelFiles::removeLeftTemporaries(model, {QStringLiteral("compact")}), removed ? 1 : 0);
        QCOMPARE(ModelFiles::removeStoppedCopies(model), removed ? 1 : 0);
        QStringList expected{QStringLiteral("m.ahp"), QStringLiteral("shared.txt")};
        QCOMPARE(namesIn(folder), removed ? expected : before);
        QCOMPARE(QvTest::fileBytes(shared), QByteArray("her file"));
        if (!removed && left.startsWith(QLatin1String("her")))
            QCOMPARE(QvTest::fileBytes(folder + QStringLiteral("/.m.ahp.compact-0123abcd.tmp/f")), QByteArray("inside"));
    }

    // A model with a second name is not compacted into a new file, which
    // would take one name from the other: both names still lead to one file.
    void compactionKeepsASecondName() {
        const QString folder = QvTest::freshFolder(QStringLiteral("found-hardlink"));
        const QString model = QvTest::buildSampleModel(folder + QStringLiteral("/m.ahp"));
        const QString second = folder + QStringLiteral("/b.ahp");
        QVERIFY(::link(QFile::encodeName(model).constData(), QFile::encodeName(second).constData()) == 0);
        const ino_t inode = lstatOf(model).st_ino;
        ModelContext m;
        QvTest::Prompts p;
        QVERIFY(!m.subCompactDatabase(model));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(lstatOf(model).st_ino, inode);
        QCOMPARE(lstatOf(second).st_ino, inode);
        QCOMPARE(namesIn(folder), (QStringList{QStringLiteral("b.ahp"), QStringLiteral("m.ahp")}));
    }
};

QV_TEST_MAIN(tst_foundatname)
} // namespace tests_foundatname
#include "tst_foundatname.moc"
