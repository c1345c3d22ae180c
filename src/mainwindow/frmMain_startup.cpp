// Start-up of a main window: the preparation that every opening runs once
// (subFormLoad, with the offer to recover the revert copies an earlier run
// left behind) and the rest of the start-up (main: the model path of the
// command line, the update check, the splash, the welcome dialog).
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/hosts/SettingsReadingHostOver.h"
#include "platform/EventPump.h"
#include "shell/WindowHandle.h"
#include "shell/WindowHelp.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/modCheckers.h"
#include "engine/EngineSupport.h"
#include "help/Help.h"
#include "help/UpdateCheck.h"
#include "common/StartupSettings.h"
#include "mainwindow/frmSplash.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/WindowEdits.h"
#include "mainwindow/hosts/RevertingHostOver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fcnIsExistingFile(const QString &path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

// The model path of the process's command line (the program's own name left out).
QString fcnCommandLineModel() {
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    return Globals::fcnModelPathFromArguments(args);
}

// ---- backup folders of other runs ---------------------------------------------
// Each session keeps its revert copies in a folder of its own below one root
// and holds that folder's lock for as long as it has it (the kernel lets go
// of the locks of a program that ends). A folder whose lock nobody holds was
// left behind by a run that did not end normally.

// Lock files in the root that nobody holds any more and whose folder is gone:
// each is taken alone for a moment, which removes it; one that someone holds stays.
void clearStaleLocks(const QString &root) {
    const QFileInfoList locks =
        QDir(root).entryInfoList({QStringLiteral(".*.lock")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : locks) {
        const QString owner = QDir(root).filePath(fi.fileName().mid(1).chopped(5));   // ".<owner>.lock"
        if (QFileInfo::exists(owner)) continue;
        db::FileLock probe;
        if (probe.acquire(owner, db::FileLock::Kind::Exclusive, 0)) probe.release();
    }
}

// The revert copies in a folder: "<model>.AHB<nnnn>", by name. Only plain
// files of this user: a copy is put back over a model, so nothing that
// another user placed there or that leads elsewhere is offered.
const QRegularExpression &revertCopyPattern() {
    static const QRegularExpression re(QStringLiteral("^(.+)\\.AHB(\\d{4})$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool ownPlainEntry(const QString &path, bool folder) {
    struct stat s {};
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0 || s.st_uid != ::getuid()) return false;
    return folder ? S_ISDIR(s.st_mode) && (s.st_mode & (S_IWGRP | S_IWOTH)) == 0 : S_ISREG(s.st_mode);
}

QFileInfoList revertCopiesIn(const QString &folder) {
    QFileInfoList out;
    const QFileInfoList all = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &fi : all)
        if (revertCopyPattern().match(fi.fileName()).hasMatch() && ownPlainEntry(fi.absoluteFilePath(), false)) out << fi;
    return out;
}

// A folder this program's session made for this user: the user's own,
// written by nobody else, with the lock file the session held beside it.
bool isSessionFolder(const QString &root, const QFileInfo &folder) {
    return ownPlainEntry(folder.absoluteFilePath(), true) &&
           ownPlainEntry(QDir(root).filePath(QStringLiteral(".") + folder.fileName() + QStringLiteral(".lock")), false);
}

// What a copy that was being written when its run was stopped left: the
// partial temporary and its journal. Only called under the folder's lock.
void removePartialCopies(const QString &folder) {
    static const QRegularExpression partial(QStringLiteral("^\\..+\\.AHB\\d{4}\\.copy-[0-9a-f]{8}\\.tmp(-journal)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList all = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &fi : all)
        if (partial.match(fi.fileName()).hasMatch()) QFile::remove(fi.absoluteFilePath());
    // The second name a run kept of its last copy: each copy has its own name.
    QDir(QDir(folder).filePath(QStringLiteral(".kept"))).removeRecursively();
    // Descriptions whose copy is gone.
    for (const QFileInfo &fi : all)
        if (fi.fileName().startsWith(QLatin1Char('.')) && fi.fileName().endsWith(QLatin1String(".about")) &&
            !QFileInfo::exists(QDir(folder).filePath(fi.fileName().mid(1).chopped(6))))
            QFile::remove(fi.absoluteFilePath());
}

// When a file was last written, to the nanosecond (0 when it is not there):
// a copy taken right after a save and the save itself can fall in one millisecond.
qint64 fcnWrittenNs(const QString &path) {
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0) return 0;
    return qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
}

// A time as the revert list shows it: date and time of day, seconds included.
QString fcnCopyTime(const QDateTime &t) {
    const QLocale loc;
    return loc.toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ') + loc.toString(t.time(), QStringLiteral("HH:mm:ss"));
}

// Where the model of the copies "<base>.AHB<n>" lives: the recent model of
// that name, else the folder of the last model; empty when neither is known.
QString fcnModelPathForCopies(const QString &base, const QString &lastLocation) {
    for (int n = 1; n <= 4; ++n) {
        const QString path = Registry::fcnGetSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile%1").arg(n), QString());
        if (!path.isEmpty() && QFileInfo(path).completeBaseName().compare(base, Qt::CaseInsensitive) == 0 &&
            QFileInfo(path).isAbsolute())
            return path;
    }
    if (!lastLocation.isEmpty() && QFileInfo(lastLocation).isDir()) {
        QString folder = lastLocation;
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
        return folder + base + QStringLiteral(".ahp");
    }
    return QString();
}

} // namespace

// ============================================================================
// ---- window lifecycle: start-up ----
// ============================================================================

void frmMain::subFormLoad() {
    if (mFormLoadDone) return;
    mFormLoadDone = true;
    Form_Load();   // the current main window from here on
    FlagGuard<bool> inStartup(mWindowSwitchInProgress, true);   // also when the start-up fails
    ProcessState &g = gProcess();
    StartupSettings::ProcessValues &pv = StartupSettings::values();

    // Process-wide values every main window sets again.
    pv.gDecimalSeparator = QLocale().decimalPoint();
    pv.gWindowsVersion = QSysInfo::prettyProductName();
    // Machine-wide settings may be written when their file can be.
    {
        const QFileInfo store(Registry::fcnMachineStorePath());
        g.gRegWriteAccess = store.exists() ? store.isWritable() : QFileInfo(store.absolutePath()).isWritable();
    }
    g.gRegBaseKey = QStringLiteral("Software\\Quorvane\\QV version 8");
    if (TV1) mtv = TV1;
    g.gDeferCalculations = false;
    g.gRecalculateBeforeSave = true;
    auto showTool = [this](const char *key, bool on) {
        if (tlbMain && tlbMain->ToolExists(QString::fromLatin1(key))) tlbMain->Tools(QString::fromLatin1(key)).setVisible(on);
    };
    showTool("ID_Tools", false);
    g.gEnableStructuring = false;
    mStateWasChangedByUser = true;
    mFormulaTypeNames.assign(10, QString());
    const char *const names[] = {"", "INCR", "DECR", "DIRECT", "RATINGS", "STEP", "", "", "NONE", "Pairwise"};
    for (int i = 1; i <= 9; ++i) mFormulaTypeNames[size_t(i)] = QString::fromLatin1(names[i]);
    showTool("ID_Debug", false);
    mPromptToShowSensitivity = true;
    g.gMoveNextDelay = 5;
    mFlexMode = 1;

    if (TV1) {
        connect(TV1, &TreeControl::Click, this, &frmMain::TV_Click, Qt::UniqueConnection);
        connect(TV1, &TreeControl::DblClick, this, &frmMain::TV_DblClick, Qt::UniqueConnection);
        connect(TV1, &TreeControl::GotFocus, this, &frmMain::TV_GotFocus, Qt::UniqueConnection);
    }

    if (!mWebForm) SettingsReadingOver::subReadStartupSettings(*this, true);

    // Autosave ticks: the old timer took at most 65,535 ms, so longer
    // intervals tick every 32 s and the handler counts the minutes.
    if (tmrAutoSave) {
        const qint64 ms = qint64(mOptAutoSaveEvery) * 60000;
        tmrAutoSave->setInterval(ms < 0 || ms > 65535 ? 32000 : int(ms));
        if (tmrAutoSave->interval() == 0) tmrAutoSave->stop();
    }

    SettingsReadingOver::subReadStartupSettings(*this, false);
    EventPump::run();

    WindowEdits::forgetRevertCopies(*this);
    if (mSessionParent == Registry::fcnGetSetting(QStringLiteral("Option"), QStringLiteral("TrustedHostToken"), QString()) &&
        !mSessionParent.isEmpty())
        mFacilitator = true;

    // The session's backup folder; the first session may take over one that
    // an earlier run left behind (nobody holds it any more), the newest first.
    // With a model asked for, only a folder with copies of that model is
    // taken: the copies of other models wait until their own model is opened.
    QString leftBehind;
    const QString requested = fcnIsExistingFile(mAppFilename) ? mAppFilename : QString();
    if (!mWebForm && (mSessionID == 0 || mSessionID == 1)) {
        const QString root = fcnQVbackupRoot();
        clearStaleLocks(root);
        const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
        // A run killed after its last copy leaves its working copy newer
        // than any copy: each such folder gets it as a copy first, the
        // folders of other models too, before an open of this run removes
        // the working copies nobody holds.
        for (const QFileInfo &f : folders) {
            if (f.fileName() == mBackupsubfolder || !isSessionFolder(root, f)) continue;
            db::FileLock probe;
            if (!probe.acquire(f.absoluteFilePath(), db::FileLock::Kind::Exclusive, 0) || !probe.held()) continue;
            // A Save As the run was killed in left its copy beside its target.
            subRemoveStoppedCopyOf(f.absoluteFilePath());
            const QFileInfoList copies = revertCopiesIn(f.absoluteFilePath());
            if (copies.isEmpty()) continue;
            QStringList names;
            for (const QFileInfo &c : copies) names << c.absoluteFilePath();
            RecoveryCopy::keepLeftWorkingCopy(f.absoluteFilePath(), revertCopyPattern().match(copies.last().fileName()).captured(1), names);
        }
        for (const QFileInfo &f : folders) {
            if (f.fileName() == mBackupsubfolder) continue;
            if (!isSessionFolder(root, f)) continue;   // not one of our sessions' folders
            {
                db::FileLock probe;   // taken only when nobody holds the folder
                if (!probe.acquire(f.absoluteFilePath(), db::FileLock::Kind::Exclusive, 0) || !probe.held()) continue;
                removePartialCopies(f.absoluteFilePath());
                const QFileInfoList copies = revertCopiesIn(f.absoluteFilePath());
                if (copies.isEmpty()) {
                    // An ended run's folder with nothing in it at all is only clutter.
                    if (QDir(f.absoluteFilePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                        QDir().rmdir(f.absoluteFilePath());
                    continue;
                }
                if (!requested.isEmpty() && !std::any_of(copies.begin(), copies.end(), [&](const QFileInfo &c) {
                        return revertCopyPattern().match(c.fileName()).captured(1).compare(
                                   QFileInfo(requested).completeBaseName(), Qt::CaseInsensitive) == 0;
                    }))
                    continue;
            }
            if (!fcnTakeOverBackupFolder(f.absoluteFilePath())) continue;   // another program took it just now
            leftBehind = f.absoluteFilePath();
            break;
        }
    }

    ModelLoadingOver::Initialize(*this);
    // The first switch always runs: no mode has been applied yet.
    SetMainToolbar(QStringLiteral("TREEVIEW"));

    if (!mWebForm && !leftBehind.isEmpty()) {
        subRecoveryOffer();
        // Whatever the user chose, the model asked for is opened when no
        // restored copy was.
        if (!requested.isEmpty() && (mAppFilename.isEmpty() || !mAdoCn || !mAdoCn->isOpen())) {
            mAppFilename = requested;
            leftBehind.clear();
        }
    }
    if (!mWebForm && leftBehind.isEmpty() && !mAppFilename.isEmpty()) {
        if (fcnIsExistingFile(mAppFilename)) {
            // The connection is described by the file named, whatever was set before.
            QString folder, file;
            ModelFiles::splitPath(mAppFilename, folder, file);
            if (mDbSource != 1 || mLocation + mModelName != mAppFilename) mAdoCn.reset();
            mLocation = folder;
            mModelName = file;
            mDbSource = 1;
            ModelLoadingOver::subFileLoad(*this);
        } else {
            mAppFilename.clear();
            mLocation.clear();
            mModelName.clear();
        }
    }

    showTool("ID_Tools", true);
    mStateWasChangedByUser = false;
    for (const char *key : {"ID_ViewDataTotalCost_1", "ID_ViewDataTotalCost_2"})
        if (tlbMain && tlbMain->ToolExists(QString::fromLatin1(key))) tlbMain->Tools(QString::fromLatin1(key)).setState(0);
    if (lblSynMode) lblSynMode->setToolTip(QStringLiteral("Switch synthesis ideal/distributive synthesis modes"));
    if (mtv && mtv->NodeCount() == 0) setOptionsForBlankTV();
    mStateWasChangedByUser = true;
    mKeepDataColWidths = false;
}

// The revert copies that an earlier run left behind in the folder this window
// took over: only the copies of one model, listed in the revert dialog, each
// restored by its own number over that model's own file.
void frmMain::subRecoveryOffer() {
    QString folder;
    Guards::Quietly("subRecoveryOffer", [&] { folder = fcnQVbackupFolder(); });
    const QFileInfoList copies = folder.isEmpty() ? QFileInfoList() : revertCopiesIn(folder);
    if (copies.isEmpty()) return;

    // The copies of the model asked for, when there is one; else those of the first model found.
    QString base = revertCopyPattern().match(copies.first().fileName()).captured(1);
    const QString requested = QFileInfo(mAppFilename).isFile() ? QFileInfo(mAppFilename).completeBaseName() : QString();
    for (const QFileInfo &fi : copies)
        if (revertCopyPattern().match(fi.fileName()).captured(1).compare(requested, Qt::CaseInsensitive) == 0) base = requested;
    WindowEdits::forgetRevertCopies(*this);
    QString target = !requested.isEmpty() && base.compare(requested, Qt::CaseInsensitive) == 0
                         ? QFileInfo(mAppFilename).absoluteFilePath()
                         : fcnModelPathForCopies(base, mLocation);
    QHash<qint16, QString> copyFiles;
    QHash<qint16, qint64> copyTimes;
    for (const QFileInfo &fi : copies) {
        const auto m = revertCopyPattern().match(fi.fileName());
        if (m.captured(1).compare(base, Qt::CaseInsensitive) != 0) continue;   // another model's copy
        const qint16 n = qint16(m.captured(2).toInt());
        if (mcBackups.Exists(QString::number(n))) continue;
        QString description = ModelFiles::revertCopyDescription(fi.absoluteFilePath());
        if (description.isEmpty()) description = QStringLiteral("Revert copy %1").arg(n);
        // The working copy of a killed run that the model file holds as it
        // is (its last write was the save) holds nothing to recover.
        if (RecoveryCopy::namesLastWrite(description) && QFileInfo(target).isFile() &&
            (fcnSameBytes(fi.absoluteFilePath(), target) || fcnSameModel(fi.absoluteFilePath(), target))) {
            QFile::remove(ModelFiles::revertCopyDescriptionFile(fi.absoluteFilePath()));
            QFile::remove(fi.absoluteFilePath());
            continue;
        }
        WindowEdits::listRevertCopy(*this, description, n, fcnCopyTime(fi.lastModified()));
        copyFiles.insert(n, fi.absoluteFilePath());
        copyTimes.insert(n, fcnWrittenNs(fi.absoluteFilePath()));
    }

    // "Don't revert" keeps the model file as it is, which is the choice
    // offered first: the file holds the last save. Only a model file that is
    // gone has the newest copy offered instead.
    int preselect = 0;
    if (!QFileInfo(target).isFile()) {
        qint64 newest = -1;
        for (int i = 1; i <= mcBackups.Count(); ++i) {
            const qint64 t = copyTimes.value(mcBackups.Item(i).IDnum);
            if (t >= newest) {
                newest = t;
                preselect = i;
            }
        }
    }
    // A run stopped after a command (or an autosave) took its copy of the
    // session's work and before the user saved it leaves the file as the
    // user last saved it, and that copy holding what was not saved: that
    // copy is the choice.
    QString underway;
    if (const QString marked = fcnCommandMarkIn(folder); !marked.isEmpty()) {
        const auto m = revertCopyPattern().match(marked);
        const qint16 n = qint16(m.captured(2).toInt());
        if (m.hasMatch() && m.captured(1).compare(base, Qt::CaseInsensitive) == 0 && copyFiles.contains(n) &&
            QFileInfo(copyFiles.value(n)).fileName() == marked &&
            !(QFileInfo(target).isFile() &&
              (ModelFiles::sameFile(copyFiles.value(n), target) || fcnSameModel(copyFiles.value(n), target)))) {
            for (int i = 1; i <= mcBackups.Count(); ++i)
                if (mcBackups.Item(i).IDnum == n) preselect = i;
            underway = mcBackups.Item(preselect).Description;
        }
    }
    // The newest copy of the work a run left when it was told to end holds
    // more than any other state: it is the choice, and nothing deletes it by
    // a default answer.
    QString unsaved;
    bool lastWrite = false;
    {
        qint64 newest = -1;
        int at = 0;
        for (int i = 1; i <= mcBackups.Count(); ++i) {
            if (!RecoveryCopy::namesUnsavedWork(mcBackups.Item(i).Description)) continue;
            // A copy of the session's work that the model file holds as it is is no unsaved work.
            if (QFileInfo(target).isFile() && (fcnSameBytes(copyFiles.value(mcBackups.Item(i).IDnum), target) ||
                                               fcnSameModel(copyFiles.value(mcBackups.Item(i).IDnum), target)))
                continue;
            const qint64 t = copyTimes.value(mcBackups.Item(i).IDnum);
            if (t >= newest) {
                newest = t;
                at = i;
            }
        }
        if (at > 0) {
            unsaved = mcBackups.Item(at).Description;
            lastWrite = RecoveryCopy::namesLastWrite(unsaved);
            preselect = at;
            underway.clear();
        }
    }
    Prompt::MsgBox(QStringLiteral("A previous execution was not successful and backup files were found in the QVBAK11 "
                                  "temporary folder.  You will be given the opportunity to revert to one of these "
                                  "backups") +
                       (preselect == 0 ? QStringLiteral("; \"Don't revert\", selected first, keeps the model file as it is.")
                                       : QStringLiteral(".")) +
                       (unsaved.isEmpty() || lastWrite
                            ? QString()
                            : QStringLiteral("\n\nThe changes that were not saved when it ended are kept as \"") + unsaved +
                                  QStringLiteral("\", which is selected: the latest is recommended.")) +
                       (!lastWrite ? QString()
                                   : QStringLiteral("\n\nIt was stopped without ending (killed, or the computer lost its power) with work "
                                                    "that was not saved into the model file. ") +
                                         RecoveryCopy::whatItHolds(unsaved) + QStringLiteral(" It is selected.")) +
                       (underway.isEmpty() ? QString()
                                           : QStringLiteral("\n\nIt was stopped with changes that were not saved into the "
                                                            "model file: the copy that holds them, \"") +
                                                 underway + QStringLiteral("\", is selected.")),
                   Prompt::vbOKOnly, QString(), this);

    {
        const int position = RevertingOver::fcnChooseRevertPoint(*this, target, preselect);
        mRevertTo = 0;
        if (position > 0) {
            if (target.isEmpty()) {
                // Nothing tells where this model lives: the user says where it goes.
                target = Prompt::GetSaveFileName(QStringLiteral("Restore ") + base + QStringLiteral(" as"),
                                                 QDir::home().filePath(base + QStringLiteral(".ahp")),
                                                 QStringLiteral("Models (*.ahp)"), this);
            }
            if (!target.isEmpty()) {
                const Backup point = mcBackups.Item(position);
                pCoverOn(true);
                ModelLoadingOver::Initialize(*this);
                mAppFilename = QFileInfo(target).absoluteFilePath();
                ModelFiles::splitPath(mAppFilename, mLocation, mModelName);
                mDbSource = 1;
                QString why;
                const QString chosen = copyFiles.value(point.IDnum);
                // A model file that is there stays as the user last saved it:
                // the copy is read into the working copy, and the model counts
                // as unsaved until the user saves it. Only a file that is gone
                // is made again from the copy.
                bool restored = true;
                bool differs = true;   // the copy holds what the model file does not
                if (QFileInfo(mAppFilename).isFile()) {
                    differs = !fcnSameBytes(chosen, mAppFilename) && !fcnSameModel(chosen, mAppFilename);
                    if (differs) mWorkingCopySource = chosen;
                } else {
                    restored = ModelFiles::restoreOver(chosen, mAppFilename, why);
                    if (restored) subFileHoldsWholeModel();
                }
                const auto taken = qScopeGuard([this] { mWorkingCopySource.clear(); });
                if (!restored) {
                    Globals::subWriteLog(QStringLiteral("subRecoveryOffer: ") + why);
                    Prompt::MsgBox(why, Prompt::vbOKOnly, QString(), this);
                }
                // The copies came from an earlier run, not from this window's
                // own login: whoever opens the model logs in as usual.
                ModelLoadingOver::subFileLoad(*this);
                // A copy that is the model file as it is holds no change of the user's.
                if (restored) mUserMadeChanges = differs && point.Description != QLatin1String("ORIGINAL");
                pCoverOn(false);
                if (mAdoCn && mAdoCn->isOpen()) return;   // restored (or told why not) and opened
                if (restored) {
                    // The login was not completed: the restored model stays in place, unopened.
                    mAppFilename.clear();
                    return;
                }
            }
        }
        // The copies may be the one copy of the last save the user accepted
        // or of work never saved: only the user's own Yes deletes them, and
        // No keeps them for a later start and goes on.
        if (Prompt::MsgBox(QStringLiteral("OK to Delete files in backupfolder?"), Prompt::vbYesNo | Prompt::vbDefaultButton2,
                           QString(), this) == Prompt::vbYes) {
            DeleteBackupFolder();
            ModelLoadingOver::Initialize(*this);
            mAppFilename.clear();
            return;
        }
    }
    // Neither restored nor deleted: the copies stay where they are for a later start.
    // No model is open yet: the line names the model whose copies they are.
    Globals::subWriteLog(QStringLiteral("subRecoveryOffer: the backup files are kept in ") + folder, base + QStringLiteral(".ahp"),
                         mSendEMail);
    subLeaveBackupFolder();
    ModelLoadingOver::Initialize(*this);
    mAppFilename.clear();
}

void frmMain::main() {
    // The model path: the one the session named; else the first item of the
    // command line, else "startup.ahp" in the current folder when it exists.
    // A model already named is never replaced: saving and the backups follow
    // mAppFilename.
    QString path = mAppFilename;
    if (path.isEmpty()) path = fcnCommandLineModel();
    if (path.isEmpty()) {
        const QString startup = QDir::current().filePath(QStringLiteral("startup.ahp"));
        if (fcnIsExistingFile(startup)) path = startup;
    }

    // The automatic update check, for a visible desktop session when it is due;
    // it runs beside the window and ends it only when the user took the update.
    if (gProcess().gUpdatesInterval > 0 && !mWebForm && !mbInvisible && !gProcess().gInvisible &&
        !UpdateCheck::fcnVersionFileLocation().isEmpty() && modCheckers::fcnUpdateCheckDue())
        CheckAndRunUpdate(false);

    Guards::Quietly("main", [&] {
        EventPump::run();
        FlagGuard<bool> beginning(mBeginning, true);
        if (mFrmSplash) {
            mFrmSplash->hide();
            mFrmSplash->deleteLater();
            mFrmSplash = nullptr;
        }
        EventPump::run();
    });

    if (mWebForm) {
        Guards::Quietly("main", [&] {
            if (mAppFilename != path) {
                mAppFilename = path;
                mDbSource = 1;
                ModelFiles::splitPath(path, mLocation, mModelName);
                mAdoCn.reset();
            }
            if (!mAppFilename.isEmpty()) ModelLoadingOver::subFileLoad(*this);
        });
        return;
    }
    Guards::Quietly("main", [&] {
        if (pCover && pCover->isVisible()) pCoverOn(false);
        // With no model named, the user of a desktop window is offered what
        // to do: our own program, or a host that identifies itself with the
        // trusted token. A window nobody sees, a hidden session or another
        // host's session gets no dialog: its host decides what opens.
        const QString token = Registry::fcnGetSetting(QStringLiteral("Option"), QStringLiteral("TrustedHostToken"), QString());
        const bool ourDesktop = mSessionParent.isEmpty() || (!token.isEmpty() && mSessionParent == token);
        if (!(path.isEmpty() && mAppFilename.isEmpty() && ourDesktop && isVisible() && !mbInvisible && !gProcess().gInvisible))
            return;
        // Once the opening that called us has ended: a window whose opening
        // failed is taken away by its session and gets no dialog.
        QTimer::singleShot(0, this, [this] {
            if (fcnUnloaded() || !isVisible() || !mAppFilename.isEmpty() || mfrmWelcomeLoaded || mbInvisible) return;
            Guards::Quietly("main", [this] { subShowWelcomeDialog(); });
        });
    });
}

bool frmMain::CheckAndRunUpdate(bool showMessage) {
    if (mUpdateCheck) return false;   // one check at a time
    const QString address = UpdateCheck::fcnVersionFileLocation();
    if (address.trimmed().isEmpty()) {
        // Nothing to ask: the check runs only once its address is set.
        if (showMessage)
            Prompt::MsgBox(QStringLiteral("No address is set for the update check. Set \"VersionFileLocation\" in the section "
                                          "\"Maintenance\" of the settings to the address of the version file."),
                           Prompt::vbOKOnly | Prompt::vbInformation, QStringLiteral("Check for Update"), this);
        return false;
    }
    const QString host = QUrl(address).host();
    const bool local = host == QLatin1String("localhost") || host.startsWith(QLatin1String("127."));
    if (!local && !NetworkStatus::fcnIsConnected()) return false;   // nothing shown, nothing recorded
    auto *check = new UpdateCheck(this, showMessage, this);
    mUpdateCheck = check;
    QPointer<frmMain> self(this);
    const bool atStartup = !showMessage;
    connect(check, &UpdateCheck::finished, this, [self, check, atStartup](bool handed) {
        check->deleteLater();
        // The start-up's own check ends the window once the browser has the update.
        if (handed && atStartup && self) QTimer::singleShot(0, self.data(), [self] {
            if (self) self->mnuFileExit_Click();
        });
    });
    return check->start(address);
}

// Help > Check for Update runs the check of the first session's window, the
// one the start-up's check belongs to. Defined beside that check rather than
// in help/Help.cpp, which holds no window, and installed as the library loads
// (shell/WindowHelp.h).
namespace {
struct UpdateCheckOfFirstWindow final : WindowHelpService {
    void subCheckForUpdate() override {
        frmMain *m = windowOf(gProcess().gfrmMain);
        if (!m) return;
        try {
            m->CheckAndRunUpdate(true);
        } catch (...) {
            Prompt::MsgBox(QStringLiteral("Error when updating"), Prompt::vbOKOnly, QStringLiteral("Quorvane"), widgetOf(m));
        }
    }
};

struct InstallUpdateCheckOfFirstWindow {
    InstallUpdateCheckOfFirstWindow() {
        static UpdateCheckOfFirstWindow check;
        Shell::windowHelp = &check;
    }
} gInstallUpdateCheckOfFirstWindow;
} // namespace
