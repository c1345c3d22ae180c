// The model connection of a main window: built from the window's description
// of where the model lives, opened, and checked before anyone reads from it.
#include "model/ModelContext.h"
#include "common/Globals.h"
#include "common/Registry.h"
#include "model/FileUtils.h"
#include "model/ModelFiles.h"
#include "model/ModelQuestions.h"
#include "model/SchemaCheck.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"

#include <sys/stat.h>
#include "platform/QvError.h"

#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

const QString kSep = QStringLiteral(" > ");

// What makes a database a model: the properties table that holds its layout
// version, and pages that read back intact. The check of the pages runs
// beside the reading of the model; a caller that goes on to write waits for
// its finding first (Connection::pageCheckFinding).
QString modelProblem(db::Connection &cn) {
    cn.startPageCheck();
    bool isModel = false;
    try {
        isModel = cn.TableExists(QStringLiteral("Properties"));
    } catch (const QvError &) {
        // A catalog that cannot be read is said as the damage it is.
        const QString damage = cn.pageCheckFinding();
        if (!damage.isEmpty()) return damage;
        throw;
    }
    if (!isModel) {
        const QString damage = cn.pageCheckFinding();
        if (!damage.isEmpty()) return damage;
        return QStringLiteral("The file is not a Quorvane model database: ") + cn.filePath();
    }
    return {};
}

// Schema objects a model never holds (a file made or changed outside the
// program) would act inside our saves: a writable model loses the triggers
// and foreign indexes as it is opened, and the user is told; a table that
// would change what a write does refuses the file, which stays as it was.
void checkSchema(ModelContext &w) {
    db::Connection &cn = *w.mAdoCn;
    const SchemaCheck::Findings found = SchemaCheck::inspect(cn);
    if (!found.refused.isEmpty())
        throw QvError(QvError::Generic, QStringLiteral("The model file holds SQL objects that a Quorvane model never holds and that "
                                                       "could change its data behind the program's back: %1. The model was not "
                                                       "opened, and the file has not been changed: %2")
                                            .arg(found.refused.join(QStringLiteral(", ")), cn.filePath()));
    if (found.dropped.isEmpty() || cn.readOnly()) return;
    // A damaged file is not written to.
    const QString damage = cn.pageCheckFinding();
    if (!damage.isEmpty()) throw QvError(QvError::Generic, damage);
    const QString list = found.dropped.join(QStringLiteral(", "));
    try {
        SchemaCheck::drop(cn, found);
    } catch (const QvError &e) {
        throw QvError(QvError::Generic, QStringLiteral("The model file holds SQL objects (%1) that a Quorvane model never holds and "
                                                       "that could change its data behind the program's back. They cannot be "
                                                       "removed, so the model was not opened: %2\n%3")
                                            .arg(list, cn.filePath(), e.message()));
    }
    Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: schema objects removed: ") + list, QFileInfo(w.mModelName).fileName(),
                         false);
    // The same file set up again (the open's own second setup, a revert, a
    // compaction's reopening) holds the same objects: said once.
    struct stat st {};
    const QString told = ::stat(QFile::encodeName(cn.filePath()).constData(), &st) != 0
                             ? QString()
                             : QStringLiteral("%1 %2 %3 %4.%5 %6 ")
                                   .arg(quint64(st.st_dev))
                                   .arg(quint64(st.st_ino))
                                   .arg(qint64(st.st_size))
                                   .arg(qint64(st.st_mtim.tv_sec))
                                   .arg(qint64(st.st_mtim.tv_nsec))
                                   .arg(cn.filePath()) +
                                   list;
    if (!told.isEmpty() && told == w.mToldLeftOutObjects) return;
    w.mToldLeftOutObjects = told;
    w.questions().say(QStringLiteral("The model file held SQL objects (%1) that a Quorvane model never holds and that could "
                                     "change its data behind the program's back. They were left out of this session's copy of the model, "
                                     "so they act on none of its work; the model file still holds them until the model is "
                                     "saved: %2")
                          .arg(list, cn.filePath()),
                      ModelQuestions::Tone::Warning);
}

// A read-only model file is copied to a name the user picks, and the window
// is pointed at the copy. The read-only file itself is not touched.
bool saveReadOnlyModelAs(ModelContext &w) {
    const QString from = w.mAdoCn ? w.mAdoCn->filePath() : QString();
    QFileInfo fi(from);
    // The dialog starts beside the model when its folder can be written; else
    // in the folder of the last model used; else in the home folder.
    QString folder = fi.absolutePath();
    if (!QFileInfo(folder).isWritable()) {
        const QFileInfo last(Registry::fcnGetSetting(QStringLiteral("Recent"), QStringLiteral("RemoteLocation"), QString()));
        folder = !last.filePath().isEmpty() && last.isDir() && last.isWritable() ? last.absoluteFilePath() : QDir::homePath();
    }
    const QString to = w.questions().readOnlyModelCopyName(QDir(folder).filePath(fi.completeBaseName() + QStringLiteral(" copy.ahp")));
    if (to.isEmpty()) return false;
    if (FileUtils::samePath(to, from)) return false;
    auto failed = [&](const QString &why) {
        Globals::subWriteLog(QStringLiteral("Save Model As: ") + why, QFileInfo(w.mModelName).fileName(), false);
        w.questions().say(why);
        return false;
    };
    // A model that someone has open is not replaced, and the file the copy
    // replaces stays until the copy is complete and sound.
    if (QFileInfo::exists(to) &&
        (db::FileLock::othersHold(to) || db::FileLock::othersHold(FileUtils::canonicalPath(to))))
        return failed(QStringLiteral("The file is open in another session or program and cannot be replaced: ") + to);
    // The target is held while its copy is made, so that nobody opens it
    // meanwhile and the clean-up of stopped copies leaves this one alone.
    db::FileLock alone;
    if (!alone.acquire(to, db::FileLock::Kind::Exclusive, 0) && !alone.unavailable())
        return failed(QStringLiteral("The file is open in another session or program and cannot be replaced: ") + to);
    const QString tmp = ModelFiles::temporaryBeside(to, QStringLiteral("saveas"));
    // Named in the session's folder while the copy is made beside its
    // target: a later start removes what a run killed meanwhile left there.
    const auto unmark = qScopeGuard([mark = w.fcnMarkCopyBeside(to)] { ModelContext::subRemoveCopyMark(mark); });
    // The database writes the copy by its name in the session's own folder;
    // it goes beside its target through a file held open.
    QString scratch;
    try {
        const auto intent = ModelFiles::holdAgainstWriters(to);
        scratch = ModelFiles::privateTemporary(QStringLiteral("saveas"));
        w.mAdoCn->Execute(QStringLiteral("VACUUM INTO ?"), {scratch});
        ModelFiles::checkModel(scratch);
        // Made as the file it replaces is, or else as a new file of the
        // user's; writable by its owner from the start.
        ModelFiles::copyBesideTarget(scratch, tmp, to, false);
        ModelFiles::removeQuietly(scratch);
        ModelFiles::replaceFile(tmp, to);
    } catch (const QvError &e) {
        ModelFiles::removeQuietly(scratch);
        ModelFiles::removeQuietly(tmp);
        return failed(e.message());
    }
    alone.release();
    const QFileInfo nt(to);
    w.mLocation = nt.absolutePath() + QLatin1Char('/');
    w.mModelName = nt.fileName();
    w.mDbSource = 1;
    w.GlobalAdoConnectionSetup();
    return w.mAdoCn && w.mAdoCn->isOpen();
}

} // namespace

void ModelContext::setmAppFilename() {
    switch (mDbSource) {
    case 1: mAppFilename = mLocation + mModelName; break;
    case 2: mAppFilename = m_strWebModelLocation + kSep + m_strWebModelName; break;
    case 3: mAppFilename = mSQLSERVER + kSep + mModelName; break;
    case 4: mAppFilename = mLocation + kSep + mSQLSERVER + kSep + mModelName; break;
    default: break;
    }
}

bool ModelContext::setModelFile(const QString &path) {
    mDbSource = 1;
    mLocation.clear();
    mModelName = path;
    mAppFilename = path;
    return GlobalAdoConnectionSetup();
}

namespace {
// The logon of a server model, from the window's connection members.
db::ServerLogon serverLogonOf(const ModelContext &w) {
    db::ServerLogon l;
    l.server = w.mSQLSERVER;
    l.database = w.mModelName;
    l.trusted = w.mDbWindowsAuthentication;
    if (!l.trusted) {
        l.user = w.mDbUserID;
        l.password = w.mdbPassword;
    }
    return l;
}
} // namespace

void ModelContext::GlobalAdoConnectionOpen() {
    if (!mAdoCn) mAdoCn = std::make_shared<db::Connection>();
    if (mAdoCn->isOpen()) return;
    if (mDbSource == 3 && !mAdoCn->isServer()) mAdoCn->setServerLogon(serverLogonOf(*this));
    mAdoCn->Open();
}

bool ModelContext::GlobalAdoConnectionSetup() {
    if (mDbSource == 3) {
        if (mAdoCn) mAdoCn->Close();
        mAdoCn.reset();
        mAdoCn = std::make_shared<db::Connection>();
        mAdoCn->setServerLogon(serverLogonOf(*this));
        setmAppFilename();
        if (mSQLSERVER.isEmpty() || mModelName.isEmpty()) return false;   // not attempted: no message
        windowHooks().modelSourceChanged();
        try {
            mAdoCn->Open();
            if (!mAdoCn->TableExists(QStringLiteral("Properties")))
                throw QvError(QvError::Generic, QStringLiteral("The database is not a Quorvane model database: ") + mAppFilename);
            SchemaCheck::requireModelTables(*mAdoCn, QStringLiteral("The model %1 on the server %2").arg(mModelName, mSQLSERVER),
                                            QStringLiteral("opened"));
            // A model shown in a window is changed there, so one server model
            // has one window that writes it; a second opens it read-only, as a
            // model file that another session has open. A context without a
            // window only reads.
            if (windowHooks().shownInWindow() && !mAdoCn->claimServerModel()) {
                Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: open in another session: ") + mAppFilename, mModelName, false);
                questions().say(QStringLiteral("The model %1 on the server %2 is open in another session, which may change it. It is "
                                               "opened read-only here: your changes can be saved to a file with File > Save As.")
                                    .arg(mModelName, mSQLSERVER),
                                ModelQuestions::Tone::Warning);
            }
            // Rows another session or client changes from now on are never written over unseen.
            mAdoCn->guardServerRows();
        } catch (const QvError &e) {
            // The driver's texts and ours name no password.
            Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: ") + e.message(), mModelName, false);
            questions().tell(e, ModelQuestions::Tone::Warning);
            if (mAdoCn) mAdoCn->Close();
            mAdoCn.reset();
            mAppFilename.clear();
            return false;
        }
        mDeleteAndReplacefromCollections = true;
        return true;
    }
    if (mDbSource == 2 || mDbSource == 4) {
        // Remote models through a data service are not available: the
        // window keeps whatever it had.
        Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: data source %1 is not available").arg(mDbSource),
                             mModelName, false);
        questions().say(QStringLiteral("This data source is not available: remote models cannot be opened in this version."),
                        ModelQuestions::Tone::Warning);
        mAbort = 1;
        return false;
    }

    // The previous connection goes first so that its lock on the file is released.
    if (mAdoCn) mAdoCn->Close();
    mAdoCn.reset();
    mAdoCn = std::make_shared<db::Connection>();

    if (mDbSource == 1) {
        const QString path = mLocation + mModelName;
        mAppFilename = path;
        mAdoCn->setConnectionString(db::Connection::fileConnectionString(path));
        if (path.isEmpty() || !QFileInfo(path).isFile()) return false;   // not attempted: no message
        // The model is read into a working copy of this session's, which
        // every write of the session goes to; a save publishes it.
        try {
            mAdoCn->setWorkingCopyFolder(db::Connection::sessionWorkFolder());
        } catch (const QvError &e) {
            Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: ") + e.message(), QFileInfo(mModelName).fileName(), false);
            questions().say(e.message() + QStringLiteral("\nThe model file has not been changed."),
                            ModelQuestions::Tone::Warning);
            mAdoCn.reset();
            mAppFilename.clear();
            return false;
        }
        mAdoCn->setPublisher([this] { publishModelFile(); });
        // A journal of a write that did not finish is the user's to decide
        // in a window, kept in the backup folder first.
        if (windowHooks().shownInWindow()) {
            const QString root = fcnQVbackupRoot();
            if (!QFileInfo(root).isDir() && QDir().mkpath(root))
                QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            mAdoCn->setHotJournalQuestion(root, [this](const db::HotJournal &j) {
                const bool rollBack = questions().rollBackUnfinishedWrite(
                    {j.journal, j.owner, j.keptAt, j.notKept, j.written, j.modelWritten, j.ofThisFile});
                // A journal older than the file is never played into it.
                if (rollBack && !j.ofThisFile) {
                    Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: a journal older than the model file was not rolled back: ") +
                                             j.journal,
                                         QFileInfo(mModelName).fileName(), false);
                    questions().say(QStringLiteral("The journal is older than the model file as it is now, so it was not rolled back: "
                                                   "its pages would have damaged the newer file. The model file is opened as it "
                                                   "stands, and the journal is left beside it:\n") +
                                        j.journal,
                                    ModelQuestions::Tone::Warning);
                }
                return rollBack;
            });
        }
        // A database of the Windows program's own format is not a model file
        // this program can read; it is said so, and the file is left alone.
        {
            QFile f(path);
            QByteArray head;
            if (f.open(QIODevice::ReadOnly)) head = f.read(20);
            if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB") {
                Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: older database format: ") + path,
                                     QFileInfo(mModelName).fileName(), false);
                questions().say(QStringLiteral("This model was saved in the older database format of the Windows program and cannot "
                                               "be opened in this version. The file has not been changed."),
                                ModelQuestions::Tone::Warning);
                mAdoCn.reset();
                mAppFilename.clear();
                mAbort = 1;
                return false;
            }
        }
        // A model shown in a window is changed there, so one file has one
        // window: a model that another session or program of this user holds
        // open is not opened a second time. A context without a window (a
        // test, a benchmark, a comparison) may read what a window has open.
        // A lock that only other users' programs hold opens it read-only below.
        if (windowHooks().shownInWindow() && db::FileLock::holder(path) == db::FileLock::Holder::Ours) {
            Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: open elsewhere: ") + path, QFileInfo(mModelName).fileName(), false);
            questions().say(FileUtils::modelOpenElsewhereMessage(path), ModelQuestions::Tone::Warning);
            mAdoCn.reset();
            mAppFilename.clear();
            mAbort = 1;
            return false;
        }
        mDeleteAndReplacefromCollections = true;
    }

    windowHooks().modelSourceChanged();
    try {
        GlobalAdoConnectionOpen();
        if (mDbSource == 1) {
            // A revert or the start-up recovery reads its copy into the
            // working copy; the model file stays as the user last saved it.
            if (const QString copy = std::exchange(mWorkingCopySource, QString()); !copy.isEmpty() && mAdoCn->hasWorkingCopy() &&
                                                                                   !mAdoCn->readOnly() && mAdoCn->pageCheckFinding().isEmpty()) {
                try {
                    mAdoCn->takeDatabaseFrom(copy);
                } catch (const QvError &e) {
                    mKeepRevertCopies = true;   // the copy may hold work the file does not
                    Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: ") + e.message(), QFileInfo(mModelName).fileName(), false);
                    questions().say(e.message() + QStringLiteral("\nThe model is read from its file as it was last saved; the copy is kept."),
                                    ModelQuestions::Tone::Warning);
                }
            }
            const QString problem = modelProblem(*mAdoCn);
            if (!problem.isEmpty()) throw QvError(QvError::Generic, problem);
            checkSchema(*this);
            // The open of a model waits for the finding only before it first
            // writes (ModelLoading); every other caller has it now.
            if (!mInsubFileLoad || mAdoCn->rolledBackHotJournal()) {
                const QString damage = mAdoCn->pageCheckFinding();
                if (!damage.isEmpty()) throw QvError(QvError::Generic, damage);
            }
            if (mAdoCn->rolledBackHotJournal()) subPutBackRolledBackWrite();
            if (!mAdoCn->readOnly()) {
                // Our shared lock shows that no compaction, restore or save of
                // this file is under way: their temporaries beside it are left
                // over from one that was stopped. The model's own journal is
                // not among them: a hot one was played into the working copy.
                // So are the copies of a Save As into this folder that was
                // stopped: whose names nobody holds now.
                const int left = ModelFiles::removeLeftTemporaries(mAdoCn->filePath(), {QStringLiteral("compact"), QStringLiteral("revert"),
                                                                                          QStringLiteral("save")}) +
                                 ModelFiles::removeStoppedCopies(mAdoCn->filePath());
                if (left > 0)
                    Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: %1 left-over temporary file(s) removed beside ").arg(left) +
                                             mAdoCn->filePath(),
                                         QFileInfo(mModelName).fileName(), false);
            }
        }
    } catch (const QvError &e) {
        if (mDbSource == 1) {
            // What failed on a damaged file is said as the damage.
            QString why = e.message();
            if (mAdoCn && mAdoCn->isOpen()) {
                const QString damage = mAdoCn->pageCheckFinding();
                if (!damage.isEmpty()) why = damage;
            }
            // Nothing of the open reaches the model file: a working copy
            // that a full disk refuses leaves it as it was, and says so as
            // the open's other refusals do.
            if (e.number() == QvError::Generic + 13 && !why.contains(QStringLiteral("has not been changed")))
                why += QStringLiteral("\nThe model file has not been changed.");
            Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: ") + why, QFileInfo(mModelName).fileName(), false);
            questions().say(why);
        }
        if (mAdoCn) mAdoCn->Close();
        mAppFilename.clear();
        mAdoCn.reset();
        return false;
    }

    if (mAdoCn->readOnly()) {
        // A model kept read-only by its lock is said so in the one question
        // that decides what follows, as a read-only file is.
        ModelQuestions::ReadOnly why = ModelQuestions::ReadOnly::File;
        if (!mAdoCn->unusableLockFile().isEmpty()) {
            Globals::subWriteLog(QStringLiteral("GlobalAdoConnectionSetup: lock file cannot be used: ") + mAdoCn->unusableLockFile(),
                                 QFileInfo(mModelName).fileName(), false);
            why = mAdoCn->lockHeldByOtherUser() ? ModelQuestions::ReadOnly::LockOfOtherUser : ModelQuestions::ReadOnly::UnusableLock;
        }
        if (questions().saveReadOnlyModelElsewhere(why, mAdoCn->filePath(), mAdoCn->unusableLockFile(), mAdoCn->unusableLockUser())) {
            if (!saveReadOnlyModelAs(*this)) {
                if (mAdoCn) mAdoCn->Close();
                mAdoCn.reset();
                mAppFilename.clear();
                mAbort = 0;
            }
        } else {
            mAdoCn->Close();
            mAdoCn.reset();
            mAppFilename.clear();
            mAbort = 1;
        }
    }
    return mAdoCn && mAdoCn->isOpen();
}
