// The File commands that open, create, save and close a model, and the file
// and path helpers they share. A model file is never overwritten while another
// session or program has it open, and a command that fails leaves the window
// either on the model it had or blank.
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/HostSessions.h"
#include "mainwindow/file/SavedState.h"
#include "external/ServerDialogs.h"
#include "model/Login.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "common/clsMousePointer.h"
#include "shell/TabSupport.h"
#include "model/FileUtils.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelChanges.h"
#include "model/conversion/ConvertQV95.h"
#include "mainwindow/file/ConvertQV95Window.h"
#include "model/records.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/prompt.h"
#include "platform/QvError.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/HierarchyEdits.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"

#include <QComboBox>
#include "platform/progress/ProgressWindow.h"
#include "mainwindow/hosts/RevertingHostOver.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QToolButton>
#include <QVariant>

#include <filesystem>
#include <system_error>

namespace {

// A compaction rewrites the whole file, which on a large model costs more
// than the save before it: it is worth it once a quarter of the file's pages
// are free (rows deleted since), not after every save that updated rows in
// place and freed next to nothing.
bool worthCompacting(db::Connection &cn) {
    const qint64 free = cn.Scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong();
    const qint64 pages = cn.Scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    return free > 0 && free * 4 >= pages;
}

const QString kOpenFilter =
    QStringLiteral("Quorvane (*.ahp *.ahb);;QV Backup files (*.ahb);;QV 9.5 (*.qv1);;All Files (*)");
const QString kNewFilter = QStringLiteral("Quorvane (*.ahp *.ahb);;QV 9.5 (*.qv1);;All Files (*)");

// The data sources that come with the server route, as the user knows them.
QString kindNotAvailable(int kind) {
    const char *what = kind == 2 ? "Web" : kind == 3 ? "SQL Server" : "Web SQL Server";
    return QString::fromLatin1(what) + QStringLiteral(" models are not available in this version of Quorvane.");
}

// The path the new command creates from a chosen name: the same folder and
// base name with the extension ".ahp", whatever extension was chosen.
QString newModelPath(const QString &chosen, QString *folder = nullptr, QString *file = nullptr) {
    QString location, name, base;
    FileUtils::pathFile(chosen, location, name);
    const qsizetype dot = name.lastIndexOf(u'.');
    base = dot < 0 ? name : name.left(dot);
    if (folder) *folder = location;
    if (file) *file = base + QStringLiteral(".ahp");
    return location + base + QStringLiteral(".ahp");
}

// True when another session of this program has the model file open.
bool openInAnotherSession(const frmMain &self, const QString &path) {
    for (frmMain *fm : HostSessions::otherWindows(self))
        if (!fm->fcnUnloaded() && fm->model().mDbSource == 1 && FileUtils::samePath(fm->model().mAppFilename, path)) return true;
    return false;
}

// True when another session or program holds the window's own model open.
bool othersHoldOwnModel(frmMain &w) {
    const QString path = w.model().mAppFilename;
    if (openInAnotherSession(w, path)) return true;
    if (!w.model().mAdoCn || !w.model().mAdoCn->isOpen()) return db::FileLock::othersHold(path);
    return w.model().mAdoCn->fileHeldByOthers();
}

void goToTab0(frmMain &w) {
    if (w.Tab1 && w.Tab1->CurrTab() != 0) w.Tab1->setCurrTab(0);
}

void focusTree(frmMain &w) {
    // The focus only helps the user; a tree that cannot take it changes nothing.
    if (w.mtv && w.mtv->isVisible()) w.mtv->setFocus();
}

} // namespace

// ---- open ------------------------------------------------------------------------

namespace {

// The one road of the open command and of the host's variant: leave the open
// model, choose the new file (from the dialog, or the host's description of
// the window's model), then load it. fromHost: no pointer and no dialog.
void openModel(frmMain &w, int kind, bool fromHost) {
    if (kind == 2 || kind == 4) {
        Prompt::MsgBox(kindNotAvailable(kind), Prompt::vbOKOnly | Prompt::vbInformation, QString(), &w);
        return;
    }
    if (kind != 1 && kind != 3 && kind != 5) return;

    clsMousePointer pointer;
    if (!fromHost) pointer.SetCursor();
    w.model().mOpeningModel = true;

    const int r = w.fcnSaveAndContinueOrRevert(false);
    if (r == 2) {
        w.model().mOpeningModel = false;
        return;
    }
    const bool declined = r == 7;
    if (declined) RevertingOver::subRevertToLastSave(w);

    // What the window had, for a choice that is cancelled while its model stays open.
    const int prevSource = w.model().mDbSource;
    const QString prevPath = w.model().mAppFilename, prevLocation = w.model().mLocation, prevName = w.model().mModelName, prevServer = w.model().mSQLSERVER;
    const QString hostChoice = w.model().mLocation + w.model().mModelName;
    const int stored = kind == 3 ? 3 : 1;   // the samples are model files
    if (kind == 3) {
        // The dialog starts from the window's last server and leaves the
        // accepted choice in its connection members.
        if (!ServerDialogs::chooseServerModel(w)) {
            w.model().mOpeningModel = false;
            if (declined) w.mnuFileClose_Click();
            return;
        }
    } else if (stored != w.model().mDbSource) {
        w.model().mLocation.clear();
        w.model().mModelName.clear();
        w.model().mSQLSERVER.clear();
    }
    w.model().mDbSource = stored;
    w.model().mAppFilename.clear();

    // A cancelled or refused choice: a model that the user declined to save is
    // closed; one that is still open keeps its description, so that it is
    // saved where it lives (a window without a model has none).
    auto giveUp = [&] {
        if (declined || prevPath.isEmpty() || !w.model().mAdoCn || !w.model().mAdoCn->isOpen()) {
            if (declined) w.mnuFileClose_Click();
            w.model().mAppFilename.clear();
            w.model().mDbSource = 0;
        } else {
            w.model().mDbSource = prevSource;
            w.model().mAppFilename = prevPath;
            w.model().mLocation = prevLocation;
            w.model().mModelName = prevName;
            w.model().mSQLSERVER = prevServer;
        }
        w.model().mOpeningModel = false;
    };

    if (kind == 3) {
        // chosen above
    } else if (kind == 1) {
        QString name = fromHost ? hostChoice : Prompt::GetOpenFileName(QStringLiteral("Open"), w.model().mLocation, kOpenFilter, &w);
        if (name.isEmpty()) {
            giveUp();
            return;
        }
        // A typed drive form "C:.\folder" means "C:\folder".
        const qsizetype rep = name.indexOf(QLatin1String(":."));
        if (rep >= 0) name.remove(rep + 1, 1);
        frmMain::pathFile(name, w.model().mLocation, w.model().mModelName);
    } else {
        w.subSetSamplesFilter(QStringLiteral("SAMPLES"));
        bool ok = true;
        w.getSampleFileName(ok);
        if (!ok) {
            giveUp();
            return;
        }
    }

    if (w.model().mModelName.toUpper().contains(QLatin1String(".QV1"))) {
        // An older single-file model is converted into a model beside it.
        goToTab0(w);
        w.model().DeleteBackupFolder();
        w.model().mDbSource = 1;
        w.model().mAppFilename = w.model().mLocation + w.model().mModelName;
        Functions::subConvertQV95Model(w);
        w.model().mOpeningModel = false;
        return;
    }

    goToTab0(w);
    w.model().DeleteBackupFolder();
    w.model().setmAppFilename();
    w.model().mAbort = 0;
    Login::forgetRole(w.model());
    ModelLoadingOver::subFileLoad(w);   // refuses a model that another session or program holds open
    if (w.model().mAbort || w.model().mAppFilename.isEmpty() || !w.model().mAdoCn || !w.model().mAdoCn->isOpen()) {
        // A load that failed or was refused has said why; the window is blank.
        w.model().mAppFilename.clear();
        w.mnuFileClose_Click();
        w.model().mAbort = 0;
    }
    w.model().mOpeningModel = false;
}

} // namespace

void frmMain::mnuFileOpen_Click(int kind) { openModel(*this, kind, false); }

void frmMain::FileOpen(int kind) { openModel(*this, kind, true); }

void frmMain::DatabaseOpen(int kind) {
    // An external database is chosen here for later use; nothing is loaded.
    if (kind == 2 || kind == 4) {
        Prompt::MsgBox(kindNotAvailable(kind), Prompt::vbOKOnly | Prompt::vbInformation, QString(), this);
        return;
    }
    if (kind != 1 && kind != 3 && kind != 5) return;
    mOpeningModel = true;
    const int r = fcnSaveAndContinueOrRevert(false);
    if (r == 2) {
        mOpeningModel = false;
        return;
    }
    if (r == 7 && mDbSource == 0) RevertingOver::subRevertToLastSave(*this);
    if (kind == 3) {
        // The open model stays loaded where it is: only the outside-database choice changes.
        if (!ServerDialogs::chooseOutsideDatabase(*this)) mAbort = 1;
    } else if (kind == 1) {
        const QString chosen = mLocation + mModelName;
        if (!chosen.isEmpty()) pathFile(chosen, mLocation, mModelName);
    } else {
        subSetSamplesFilter(QStringLiteral("SAMPLES"));
        bool ok = true;
        getSampleFileName(ok);
    }
    mOpeningModel = false;
}

// ---- new -------------------------------------------------------------------------

void frmMain::getNewFileName(QString &newFile) {
    newFile.clear();
    // Ends when a name of a file that does not exist yet is chosen, or on Cancel.
    for (;;) {
        if (pCover && !pCover->isVisible()) pCoverOn(true);
        const QString chosen = Prompt::GetSaveFileName(QStringLiteral("New File Name"), mLocation, kNewFilter, this);
        if (chosen.isEmpty()) {
            mAbort = 1;
            if (pCover && pCover->isVisible()) pCoverOn(false);
            return;
        }
        const QString target = newModelPath(QFileInfo(chosen).absoluteFilePath());
        if (!FileExists(target) && !QFileInfo::exists(target)) {
            newFile = chosen;
            return;
        }
        Prompt::MsgBox(QStringLiteral("File already exists"), Prompt::vbOKOnly, QStringLiteral("File already exists"), this);
    }
}

void frmMain::mnuFileNew_Click() {
    const int r = fcnSaveAndContinueOrRevert(false);
    if (r == 2) return;
    if (r == 7) RevertingOver::subRevertToLastSave(*this);

    QString path;
    if (!mNewModelFileName.isEmpty() && mbInvisible) {
        path = mNewModelFileName;
        // The host's name is taken only for a file that is not there yet.
        if (QFileInfo::exists(newModelPath(QFileInfo(path).absoluteFilePath()))) {
            Prompt::MsgBox(QStringLiteral("File already exists"), Prompt::vbOKOnly, QStringLiteral("File already exists"), this);
            path.clear();
            mAbort = 1;
        }
    } else {
        getNewFileName(path);
    }
    if (path.isEmpty() || mAbort) {
        if (!mfrmWelcomeLoaded) mAbort = 0;
        return;
    }
    if (pCover && !pCover->isVisible()) {
        pCoverOn(true);
        Guards::DoEvents(mCallFromDoEvents);
    }
    // As an opened model does, the new one starts in the model view, and as a
    // closed one does, the model left takes its cluster and alternatives off
    // the screen.
    goToTab0(*this);
    subClearModelControls();

    QString folder, file;
    QString target = newModelPath(QFileInfo(path).absoluteFilePath(), &folder, &file);
    mLocation = folder;
    mModelName = file;
    mAppFilename.clear();
    mDbSource = 1;
    {
        FlagGuard<bool> creating(mCreatingNewDB, true);
        int err = 0;
        CreateNewDB(target, err);
        if (err != 0) {
            if (pCover && pCover->isVisible()) pCoverOn(false);
            // The model that was open has been left: the window is blank now.
            const int abort = mAbort;
            mAppFilename.clear();
            mnuFileClose_Click();
            mAbort = abort;
            return;
        }
        mAppFilename = target;
        DeleteBackupFolder();
        ModelLoadingOver::subFileLoad(*this);
        if (mAppFilename.isEmpty() || !mAdoCn || !mAdoCn->isOpen()) {
            mAppFilename.clear();
            mnuFileClose_Click();
            return;
        }

        QString goal;
        if (!mNewModelGoalDescription.isEmpty() || mbInvisible) {
            goal = mNewModelGoalDescription;
        } else {
            goal = Globals::fcnLongInputBox(QStringLiteral("Enter a description for your goal:"), QStringLiteral("Goal Description"),
                                            QString(), 0, false);
        }
        if (!goal.isEmpty() && goal != QString(QChar(27))) {
            Guards::DoEvents(mCallFromDoEvents);
            Guards::Quietly("mnuFileNew_Click goal", [&] {
                const QString text = QStringLiteral("Goal: ") + goal;
                TreeNode first = mtv ? LoadTree::FirstNode(*mtv) : TreeNode();
                if (!first.isNull()) {
                    first.setText(text);
                    HierarchyEdits::setNodeName(*this, first.Key(), text);
                }
            });
        }
        mOpeningModel = false;
    }
}

// ---- save and close ---------------------------------------------------------------

bool frmMain::fcnFileInUse(const QString &path) {
    if (path.isEmpty()) return false;
    if (openInAnotherSession(*this, path)) return true;
    // Every connection holds the lock under the name it was opened by.
    return db::FileLock::othersHold(path) || db::FileLock::othersHold(FileUtils::canonicalPath(path));
}

bool frmMain::fcnModelHeldElsewhere() { return mDbSource == 1 && !mAppFilename.isEmpty() && othersHoldOwnModel(*this); }

void frmMain::mnuFileSave_Click() {
    if (mAppFilename.isEmpty()) return;
    // The save writes the whole command through; the save's own flag is
    // raised again after it, so ticks and tab switches keep out of the compaction.
    FlagGuard<bool> saving(mSavingModel, true);

    if (fcnModelHeldElsewhere()) {
        Prompt::MsgBox(QStringLiteral("This model is also open in another session or program:\n") + mAppFilename +
                           QStringLiteral("\n\nSaving it here would overwrite the work done there, so save your changes under another name."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
        mSavingModel = false;
        mnuFileSaveAs_Click();
        return;
    }

    // The save, its revert copy and the compaction are one wait: the save's
    // window (with its Cancel while the save can still stop) stays up, under
    // the save's name, until the last of them is done.
    ProgressWindow::OneWait oneWait;
    subFileSave();
    mSavingModel = true;
    // A save that failed or was refused has told the user and kept the
    // changes (the working copy's writes too): no revert point, whose save
    // would say it again, and no compaction of a file that does not hold them.
    if (mEditsNotInWorkingCopy || SavedState::hasUnpublishedWrites(*this)) return;
    // Named as the save's own window is.
    const QString saved = mDbSource == 1 ? QFileInfo(mAppFilename).completeBaseName() : mModelName;
    ProgressWindow progress(saved.isEmpty() ? tr("Saving the model...") : tr("Saving %1...").arg(saved), this);
    // The file as this save leaves it (compacted or not) is the saved state.
    const auto noted = qScopeGuard([this] { SavedState::note(*this); });
    ProgressWindow::tell(tr("Taking a revert copy..."));
    SaveAndMakeRevertBackup(QStringLiteral("After Save"));
    mSavingModel = true;
    mUserMadeChanges = false;

    // The compaction closes the connection and opens the file again: a file
    // (or folder) made read-only since the model was opened would come back
    // read-only and without the lock that tells others the model is open
    // here, so it is left open as it is until it can be written again.
    const QFileInfo file(mAppFilename);
    if (mDbSource == 1 && mAdoCn && mAdoCn->isOpen() && !mAdoCn->readOnly() && file.isWritable() &&
        QFileInfo(file.absolutePath()).isWritable()) {
        ProgressWindow::tell(tr("Removing rows no longer used..."));
        Guards::Quietly("mnuFileSave_Click obsolete rows", [this] { subRemoveObsoleteRecords(); });
        bool worth = false;
        Guards::Quietly("mnuFileSave_Click free pages", [&] { worth = worthCompacting(*mAdoCn); });
        if (!worth) return;
        // The model stays locked by its name while its connection is closed,
        // so that no other session opens it between the compaction and the
        // opening that follows it.
        ProgressWindow::tell(tr("Compacting the model file..."));
        db::FileLock keep;
        keep.acquire(mAppFilename, db::FileLock::Kind::Shared, 0);
        mAdoCn->Close();
        Guards::Quietly("mnuFileSave_Click compact", [&] { subCompactDatabase(mAppFilename, &keep); });
        try {
            GlobalAdoConnectionOpen();
        } catch (const QvError &e) {
            Globals::subWriteLog(QStringLiteral("mnuFileSave_Click: the model cannot be opened again: ") + e.message());
            Prompt::MsgBox(e.message(), Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
        }
    }
}

void frmMain::mnuFileClose_Click() {
    // While the window's closing flag is up, a revert copies the saved state
    // back into the file without loading it.
    FlagGuard<bool> closing(mClosingWindow, true);
    // After an open that ended before its model opened, the status line says
    // why; only the close of an open model has something of it to clear.
    const bool modelWasOpen = mAdoCn && mAdoCn->isOpen();
    goToTab0(*this);
    if (mDbSource != 2 && mDbSource != 4) mSaveQuietly = true;

    const int answer = fcnSaveAndContinueOrRevert(false);
    if (answer == 2) {
        mSaveQuietly = false;
        focusTree(*this);
        return;
    }
    // The answer Yes has written the permanent backup (and said why not).
    if (answer == 7) RevertingOver::subRevertToLastSave(*this);

    mSaveQuietly = false;
    mAppFilename.clear();
    ModelLoadingOver::Initialize(*this);   // also closes the model's connection
    subClearModelControls();
    if (modelWasOpen) setStatusBarCaption(QString());   // what it said was about the model just closed
    goToTab0(*this);
    mMainToolbarSetTo.clear();
    if (mtv && mtv->NodeCount() == 0) setOptionsForBlankTV();
    mStateWasChangedByUser = true;
    Guards::Quietly("mnuFileClose_Click backup folder", [this] { DeleteBackupFolder(); });
    focusTree(*this);
}

// ---- file and path helpers ------------------------------------------------------------

bool frmMain::FileExists(const QVariant &name) {
    const QString path = name.toString();
    if (path.isEmpty()) return false;
    std::error_code ec;
    const auto st = std::filesystem::status(std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
    if (ec) {
        // A location that cannot be looked into is said; a name that is simply
        // not there is not.
        if (ec == std::errc::permission_denied) {
            Prompt::MsgBox(QStringLiteral("This drive or path cannot be read: ") + path, Prompt::vbOKOnly | Prompt::vbExclamation,
                           QString(), this);
        }
        return false;
    }
    return std::filesystem::is_regular_file(st);
}

void frmMain::pathFile(const QString &path, QString &folder, QString &file) { FileUtils::pathFile(path, folder, file); }

void frmMain::pathSQL(const QString &name, QString &prefix, QString &model) { FileUtils::pathSQL(name, prefix, model); }

void frmMain::MyFCopy(const QString &infile, const QString &outfile, int &errCode) {
    errCode = 0;
    auto refuse = [&](const QString &why, int number) {
        Prompt::MsgBox(why, Prompt::vbOKOnly, QStringLiteral("Error"), this);
        errCode = number;
    };
    // A model that a session uses is never copied over.
    const bool inUse = (mDbSource == 1 && FileUtils::samePath(mAppFilename, outfile) && mAdoCn && mAdoCn->isOpen()) ||
                       (QFileInfo::exists(outfile) && fcnFileInUse(outfile));
    if (inUse) {
        refuse(QStringLiteral("The file is open in a session or program and cannot be replaced: ") + outfile, QvError::Generic);
        return;
    }
    if (!QFileInfo(infile).isFile()) {
        refuse(QStringLiteral("File not found: ") + infile, QvError::FileNotFound);
        return;
    }
    QString why;
    if (!FileUtils::copyFile(infile, outfile, &why)) refuse(why, QvError::Generic);
}

// The window's part of the model save: stale results are brought up to date
// before the rows are written, and the caption names the participant shown.
void frmMain::recalculateBeforeSave() {
    if (mNeedsRecalculation) assessment()->mnuAssessRecalculateEntireModel_Click();
    if (mNeedsReExtraction) dataGridCommands().ReplaceAltsFromDataGrid(false);
}

QString frmMain::shownParticipantName() { return Tabs::toolText(*this, "ID_cmbPerson"); }
