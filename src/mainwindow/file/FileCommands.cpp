// The File commands that open, create, save and close a model, and the file
// and path helpers they share. A model file is never overwritten while another
// session or program has it open, and a command that fails leaves the window
// either on the model it had or blank.
#include "mainwindow/file/FileCommands.h"
#include "mainwindow/file/SavedState.h"
#include "model/ModelContext.h"
#include "model/Login.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "common/clsMousePointer.h"
#include "model/FileUtils.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelChanges.h"
#include "model/records.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/prompt.h"
#include "platform/QvError.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/HierarchyEdits.h"

#include "platform/progress/ProgressWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>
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

// The texts of the save's window, translated as the window's own.
QString saveText(const char *text) { return QCoreApplication::translate("frmMain", text); }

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
bool openInAnotherSession(FileCommandsHost &w, const QString &path) {
    for (const ModelContext *other : w.otherWindows())
        if (other->mDbSource == 1 && FileUtils::samePath(other->mAppFilename, path)) return true;
    return false;
}

// True when another session or program holds the window's own model open.
bool othersHoldOwnModel(ModelContext &m, FileCommandsHost &w) {
    const QString path = m.mAppFilename;
    if (openInAnotherSession(w, path)) return true;
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) return db::FileLock::othersHold(path);
    return m.mAdoCn->fileHeldByOthers();
}

void goToTab0(FileCommandsHost &w) {
    TabStrip *tabs = w.Tab1();
    if (tabs && tabs->CurrTab() != 0) tabs->setCurrTab(0);
}

void focusTree(FileCommandsHost &w) {
    // The focus only helps the user; a tree that cannot take it changes nothing.
    TreeControl *tree = w.mtv();
    if (tree && tree->isVisible()) tree->setFocus();
}

// The window's "Please wait..." cover shown or hidden, where it is not so already.
void coverOn(FileCommandsHost &w, bool on) {
    QLabel *cover = w.pCover();
    if (cover && cover->isVisible() != on) w.pCoverOn(on);
}

} // namespace

// ---- open ------------------------------------------------------------------------

// The one road of the open command and of the host's variant: leave the open
// model, choose the new file (from the dialog, or the host's description of
// the window's model), then load it. fromHost: no pointer and no dialog.
void FileCommands::openModel(int kind, bool fromHost) {
    if (kind == 2 || kind == 4) {
        Prompt::MsgBox(kindNotAvailable(kind), Prompt::vbOKOnly | Prompt::vbInformation, QString(), w.promptParent());
        return;
    }
    if (kind != 1 && kind != 3 && kind != 5) return;

    clsMousePointer pointer;
    if (!fromHost) pointer.SetCursor();
    m.mOpeningModel = true;

    const int r = w.fcnSaveAndContinueOrRevert(false);
    if (r == 2) {
        m.mOpeningModel = false;
        return;
    }
    const bool declined = r == 7;
    if (declined) w.subRevertToLastSave();

    // What the window had, for a choice that is cancelled while its model stays open.
    const int prevSource = m.mDbSource;
    const QString prevPath = m.mAppFilename, prevLocation = m.mLocation, prevName = m.mModelName, prevServer = m.mSQLSERVER;
    const QString hostChoice = m.mLocation + m.mModelName;
    const int stored = kind == 3 ? 3 : 1;   // the samples are model files
    if (kind == 3) {
        // The dialog starts from the window's last server and leaves the
        // accepted choice in its connection members.
        if (!w.chooseServerModel()) {
            m.mOpeningModel = false;
            if (declined) mnuFileClose_Click();
            return;
        }
    } else if (stored != m.mDbSource) {
        m.mLocation.clear();
        m.mModelName.clear();
        m.mSQLSERVER.clear();
    }
    m.mDbSource = stored;
    m.mAppFilename.clear();

    // A cancelled or refused choice: a model that the user declined to save is
    // closed; one that is still open keeps its description, so that it is
    // saved where it lives (a window without a model has none).
    auto giveUp = [&] {
        if (declined || prevPath.isEmpty() || !m.mAdoCn || !m.mAdoCn->isOpen()) {
            if (declined) mnuFileClose_Click();
            m.mAppFilename.clear();
            m.mDbSource = 0;
        } else {
            m.mDbSource = prevSource;
            m.mAppFilename = prevPath;
            m.mLocation = prevLocation;
            m.mModelName = prevName;
            m.mSQLSERVER = prevServer;
        }
        m.mOpeningModel = false;
    };

    if (kind == 3) {
        // chosen above
    } else if (kind == 1) {
        QString name = fromHost ? hostChoice : Prompt::GetOpenFileName(QStringLiteral("Open"), m.mLocation, kOpenFilter, w.promptParent());
        if (name.isEmpty()) {
            giveUp();
            return;
        }
        // A typed drive form "C:.\folder" means "C:\folder".
        const qsizetype rep = name.indexOf(QLatin1String(":."));
        if (rep >= 0) name.remove(rep + 1, 1);
        FileUtils::pathFile(name, m.mLocation, m.mModelName);
    } else {
        subSetSamplesFilter(QStringLiteral("SAMPLES"));
        bool ok = true;
        getSampleFileName(ok);
        if (!ok) {
            giveUp();
            return;
        }
    }

    if (m.mModelName.toUpper().contains(QLatin1String(".QV1"))) {
        // An older single-file model is converted into a model beside it.
        goToTab0(w);
        m.DeleteBackupFolder();
        m.mDbSource = 1;
        m.mAppFilename = m.mLocation + m.mModelName;
        w.subConvertQV95Model();
        m.mOpeningModel = false;
        return;
    }

    goToTab0(w);
    m.DeleteBackupFolder();
    m.setmAppFilename();
    m.mAbort = 0;
    Login::forgetRole(m);
    w.subFileLoad();   // refuses a model that another session or program holds open
    if (m.mAbort || m.mAppFilename.isEmpty() || !m.mAdoCn || !m.mAdoCn->isOpen()) {
        // A load that failed or was refused has said why; the window is blank.
        m.mAppFilename.clear();
        mnuFileClose_Click();
        m.mAbort = 0;
    }
    m.mOpeningModel = false;
}

void FileCommands::mnuFileOpen_Click(int kind) { openModel(kind, false); }

void FileCommands::FileOpen(int kind) { openModel(kind, true); }

void FileCommands::DatabaseOpen(int kind) {
    // An external database is chosen here for later use; nothing is loaded.
    if (kind == 2 || kind == 4) {
        Prompt::MsgBox(kindNotAvailable(kind), Prompt::vbOKOnly | Prompt::vbInformation, QString(), w.promptParent());
        return;
    }
    if (kind != 1 && kind != 3 && kind != 5) return;
    m.mOpeningModel = true;
    const int r = w.fcnSaveAndContinueOrRevert(false);
    if (r == 2) {
        m.mOpeningModel = false;
        return;
    }
    if (r == 7 && m.mDbSource == 0) w.subRevertToLastSave();
    if (kind == 3) {
        // The open model stays loaded where it is: only the outside-database choice changes.
        if (!w.chooseOutsideDatabase()) m.mAbort = 1;
    } else if (kind == 1) {
        const QString chosen = m.mLocation + m.mModelName;
        if (!chosen.isEmpty()) FileUtils::pathFile(chosen, m.mLocation, m.mModelName);
    } else {
        subSetSamplesFilter(QStringLiteral("SAMPLES"));
        bool ok = true;
        getSampleFileName(ok);
    }
    m.mOpeningModel = false;
}

// ---- new -------------------------------------------------------------------------

void FileCommands::getNewFileName(QString &newFile) {
    newFile.clear();
    // Ends when a name of a file that does not exist yet is chosen, or on Cancel.
    for (;;) {
        coverOn(w, true);
        const QString chosen = Prompt::GetSaveFileName(QStringLiteral("New File Name"), m.mLocation, kNewFilter, w.promptParent());
        if (chosen.isEmpty()) {
            m.mAbort = 1;
            coverOn(w, false);
            return;
        }
        const QString target = newModelPath(QFileInfo(chosen).absoluteFilePath());
        if (!FileExists(target) && !QFileInfo::exists(target)) {
            newFile = chosen;
            return;
        }
        Prompt::MsgBox(QStringLiteral("File already exists"), Prompt::vbOKOnly, QStringLiteral("File already exists"), w.promptParent());
    }
}

void FileCommands::mnuFileNew_Click() {
    const int r = w.fcnSaveAndContinueOrRevert(false);
    if (r == 2) return;
    if (r == 7) w.subRevertToLastSave();

    QString path;
    if (!m.mNewModelFileName.isEmpty() && m.mbInvisible) {
        path = m.mNewModelFileName;
        // The host's name is taken only for a file that is not there yet.
        if (QFileInfo::exists(newModelPath(QFileInfo(path).absoluteFilePath()))) {
            Prompt::MsgBox(QStringLiteral("File already exists"), Prompt::vbOKOnly, QStringLiteral("File already exists"), w.promptParent());
            path.clear();
            m.mAbort = 1;
        }
    } else {
        getNewFileName(path);
    }
    if (path.isEmpty() || m.mAbort) {
        if (!w.mfrmWelcomeLoaded()) m.mAbort = 0;
        return;
    }
    QLabel *cover = w.pCover();
    if (cover && !cover->isVisible()) {
        w.pCoverOn(true);
        Guards::DoEvents(m.mCallFromDoEvents);
    }
    // As an opened model does, the new one starts in the model view, and as a
    // closed one does, the model left takes its cluster and alternatives off
    // the screen.
    goToTab0(w);
    w.subClearModelControls();

    QString folder, file;
    QString target = newModelPath(QFileInfo(path).absoluteFilePath(), &folder, &file);
    m.mLocation = folder;
    m.mModelName = file;
    m.mAppFilename.clear();
    m.mDbSource = 1;
    {
        FlagGuard<bool> creating(m.mCreatingNewDB, true);
        int err = 0;
        m.CreateNewDB(target, err);
        if (err != 0) {
            coverOn(w, false);
            // The model that was open has been left: the window is blank now.
            const int abort = m.mAbort;
            m.mAppFilename.clear();
            mnuFileClose_Click();
            m.mAbort = abort;
            return;
        }
        m.mAppFilename = target;
        m.DeleteBackupFolder();
        w.subFileLoad();
        if (m.mAppFilename.isEmpty() || !m.mAdoCn || !m.mAdoCn->isOpen()) {
            m.mAppFilename.clear();
            mnuFileClose_Click();
            return;
        }

        QString goal;
        if (!m.mNewModelGoalDescription.isEmpty() || m.mbInvisible) {
            goal = m.mNewModelGoalDescription;
        } else {
            goal = Globals::fcnLongInputBox(QStringLiteral("Enter a description for your goal:"), QStringLiteral("Goal Description"),
                                            QString(), 0, false);
        }
        if (!goal.isEmpty() && goal != QString(QChar(27))) {
            Guards::DoEvents(m.mCallFromDoEvents);
            Guards::Quietly("mnuFileNew_Click goal", [&] {
                const QString text = QStringLiteral("Goal: ") + goal;
                TreeControl *tree = w.mtv();
                TreeNode first = tree ? LoadTree::FirstNode(*tree) : TreeNode();
                if (!first.isNull()) {
                    first.setText(text);
                    HierarchyEdits::setNodeName(m, first.Key(), text);
                }
            });
        }
        m.mOpeningModel = false;
    }
}

// ---- save and close ---------------------------------------------------------------

bool FileCommands::fcnFileInUse(const QString &path) {
    if (path.isEmpty()) return false;
    if (openInAnotherSession(w, path)) return true;
    // Every connection holds the lock under the name it was opened by.
    return db::FileLock::othersHold(path) || db::FileLock::othersHold(FileUtils::canonicalPath(path));
}

bool FileCommands::fcnModelHeldElsewhere() { return m.mDbSource == 1 && !m.mAppFilename.isEmpty() && othersHoldOwnModel(m, w); }

void FileCommands::mnuFileSave_Click() {
    if (m.mAppFilename.isEmpty()) return;
    // The save writes the whole command through; the save's own flag is
    // raised again after it, so ticks and tab switches keep out of the compaction.
    FlagGuard<bool> saving(m.mSavingModel, true);

    if (fcnModelHeldElsewhere()) {
        Prompt::MsgBox(QStringLiteral("This model is also open in another session or program:\n") + m.mAppFilename +
                           QStringLiteral("\n\nSaving it here would overwrite the work done there, so save your changes under another name."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
        m.mSavingModel = false;
        w.mnuFileSaveAs_Click();
        return;
    }

    // The save, its revert copy and the compaction are one wait: the save's
    // window (with its Cancel while the save can still stop) stays up, under
    // the save's name, until the last of them is done.
    ProgressWindow::OneWait oneWait;
    m.subFileSave();
    m.mSavingModel = true;
    // A save that failed or was refused has told the user and kept the
    // changes (the working copy's writes too): no revert point, whose save
    // would say it again, and no compaction of a file that does not hold them.
    if (m.mEditsNotInWorkingCopy || SavedState::hasUnpublishedWrites(m)) return;
    // Named as the save's own window is.
    const QString saved = m.mDbSource == 1 ? QFileInfo(m.mAppFilename).completeBaseName() : m.mModelName;
    ProgressWindow progress(saved.isEmpty() ? saveText("Saving the model...") : saveText("Saving %1...").arg(saved), w.promptParent());
    // The file as this save leaves it (compacted or not) is the saved state.
    const auto noted = qScopeGuard([this] { SavedState::note(m); });
    ProgressWindow::tell(saveText("Taking a revert copy..."));
    m.SaveAndMakeRevertBackup(QStringLiteral("After Save"));
    m.mSavingModel = true;
    m.mUserMadeChanges = false;

    // The compaction closes the connection and opens the file again: a file
    // (or folder) made read-only since the model was opened would come back
    // read-only and without the lock that tells others the model is open
    // here, so it is left open as it is until it can be written again.
    const QFileInfo file(m.mAppFilename);
    if (m.mDbSource == 1 && m.mAdoCn && m.mAdoCn->isOpen() && !m.mAdoCn->readOnly() && file.isWritable() &&
        QFileInfo(file.absolutePath()).isWritable()) {
        ProgressWindow::tell(saveText("Removing rows no longer used..."));
        Guards::Quietly("mnuFileSave_Click obsolete rows", [this] { m.subRemoveObsoleteRecords(); });
        bool worth = false;
        Guards::Quietly("mnuFileSave_Click free pages", [&] { worth = worthCompacting(*m.mAdoCn); });
        if (!worth) return;
        // The model stays locked by its name while its connection is closed,
        // so that no other session opens it between the compaction and the
        // opening that follows it.
        ProgressWindow::tell(saveText("Compacting the model file..."));
        db::FileLock keep;
        keep.acquire(m.mAppFilename, db::FileLock::Kind::Shared, 0);
        m.mAdoCn->Close();
        Guards::Quietly("mnuFileSave_Click compact", [&] { m.subCompactDatabase(m.mAppFilename, &keep); });
        try {
            m.GlobalAdoConnectionOpen();
        } catch (const QvError &e) {
            Globals::subWriteLog(QStringLiteral("mnuFileSave_Click: the model cannot be opened again: ") + e.message());
            Prompt::MsgBox(e.message(), Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
        }
    }
}

void FileCommands::mnuFileClose_Click() {
    // While the window's closing flag is up, a revert copies the saved state
    // back into the file without loading it.
    FlagGuard<bool> closing(m.mClosingWindow, true);
    // After an open that ended before its model opened, the status line says
    // why; only the close of an open model has something of it to clear.
    const bool modelWasOpen = m.mAdoCn && m.mAdoCn->isOpen();
    goToTab0(w);
    if (m.mDbSource != 2 && m.mDbSource != 4) m.mSaveQuietly = true;

    const int answer = w.fcnSaveAndContinueOrRevert(false);
    if (answer == 2) {
        m.mSaveQuietly = false;
        focusTree(w);
        return;
    }
    // The answer Yes has written the permanent backup (and said why not).
    if (answer == 7) w.subRevertToLastSave();

    m.mSaveQuietly = false;
    m.mAppFilename.clear();
    w.Initialize();   // also closes the model's connection
    w.subClearModelControls();
    if (modelWasOpen) w.setStatusBarCaption(QString());   // what it said was about the model just closed
    goToTab0(w);
    w.mMainToolbarSetTo().clear();
    TreeControl *tree = w.mtv();
    if (tree && tree->NodeCount() == 0) w.setOptionsForBlankTV();
    m.mStateWasChangedByUser = true;
    Guards::Quietly("mnuFileClose_Click backup folder", [this] { m.DeleteBackupFolder(); });
    focusTree(w);
}

// ---- file and path helpers ------------------------------------------------------------

bool FileCommands::FileExists(const QVariant &name) {
    const QString path = name.toString();
    if (path.isEmpty()) return false;
    std::error_code ec;
    const auto st = std::filesystem::status(std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
    if (ec) {
        // A location that cannot be looked into is said; a name that is simply
        // not there is not.
        if (ec == std::errc::permission_denied) {
            Prompt::MsgBox(QStringLiteral("This drive or path cannot be read: ") + path, Prompt::vbOKOnly | Prompt::vbExclamation,
                           QString(), w.promptParent());
        }
        return false;
    }
    return std::filesystem::is_regular_file(st);
}

void FileCommands::MyFCopy(const QString &infile, const QString &outfile, int &errCode) {
    errCode = 0;
    auto refuse = [&](const QString &why, int number) {
        Prompt::MsgBox(why, Prompt::vbOKOnly, QStringLiteral("Error"), w.promptParent());
        errCode = number;
    };
    // A model that a session uses is never copied over.
    const bool inUse = (m.mDbSource == 1 && FileUtils::samePath(m.mAppFilename, outfile) && m.mAdoCn && m.mAdoCn->isOpen()) ||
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
void FileCommands::recalculateBeforeSave() {
    if (m.mNeedsRecalculation) w.mnuAssessRecalculateEntireModel_Click();
    if (m.mNeedsReExtraction) w.ReplaceAltsFromDataGrid(false);
}

QString FileCommands::shownParticipantName() { return w.cmbPersonText(); }
