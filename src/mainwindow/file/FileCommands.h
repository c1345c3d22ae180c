// The File commands of a main window: open, new, save and close, the file
// and path helpers they share, the window's part of the model's save, the
// recent models of the File menu, the welcome dialog and the samples' file
// dialog. The steps work on the model; what is the window's own (its tools,
// tabs, tree, cover, dialogs, and the load, closing question, reset and Save
// As of the other file steps) goes through FileCommandsHost.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class ModelContext;
class QLabel;
class QVariant;
class QWidget;
class TabStrip;
class ToolbarControl;
class TreeControl;
class frmWelcome;

// What the file commands ask of their window; each method is named after the
// window member it reaches.
class FileCommandsHost {
public:
    virtual ~FileCommandsHost() = default;
    virtual QWidget *promptParent() = 0;
    virtual ToolbarControl *tlbMain() = 0;           // null before the tools are built
    virtual TabStrip *Tab1() = 0;                    // the main tab strip, or null
    virtual TreeControl *mtv() = 0;                  // the tree shown, or null
    virtual QLabel *pCover() = 0;                    // the "Please wait..." cover, or null
    virtual void pCoverOn(bool turnOn) = 0;
    virtual frmWelcome &mfrmWelcome() = 0;           // the welcome dialog, made on first use
    virtual bool mfrmWelcomeLoaded() = 0;
    virtual QString &mFileDialogFilter() = 0;        // the file dialog's filter as the last command set it
    virtual QString &mMainToolbarSetTo() = 0;        // the view mode last given to the toolbar
    virtual QString cmbPersonText() = 0;             // the participant shown (the tool "ID_cmbPerson")
    // The models of the other sessions' windows that have not agreed to close
    // (HostSessions::otherWindows).
    virtual std::vector<const ModelContext *> otherWindows() = 0;
    // The model view's pane buttons (vsElButtonTreeViewPane and the other four) shown or hidden.
    virtual void vsElButtonPanesVisible(bool visible) = 0;
    virtual void setOptionsForBlankTV() = 0;
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void subClearModelControls() = 0;        // the model view's controls show no model
    virtual int fcnSaveAndContinueOrRevert(bool noPrompt) = 0;
    virtual void subRevertToLastSave() = 0;
    virtual void Initialize() = 0;                   // the window's reset of the model, its trees included
    virtual void subFileLoad() = 0;                  // the window's load of mAppFilename
    virtual void mnuFileSaveAs_Click() = 0;
    virtual bool chooseServerModel() = 0;            // ServerDialogs::chooseServerModel over the window
    virtual bool chooseOutsideDatabase() = 0;        // ServerDialogs::chooseOutsideDatabase over the window
    virtual void subConvertQV95Model() = 0;          // Functions::subConvertQV95Model over the window
    virtual void mnuAssessRecalculateEntireModel_Click() = 0;
    virtual void ReplaceAltsFromDataGrid(bool prompt) = 0;
};

class FileCommands {
public:
    FileCommands(ModelContext &m, FileCommandsHost &w) : m(m), w(w) {}

    // Every command that leaves a model first asks through
    // fcnSaveAndContinueOrRevert; a "No" gives the changes up
    // (Reverting::subRevertToLastSave).
    void mnuFileOpen_Click(int kind);        // 1 file, 2 web, 3 SQL Server, 4 web SQL Server, 5 samples
    void FileOpen(int kind);                 // the host's variant: no dialog for a file
    void DatabaseOpen(int kind);             // the host's choice of an external database
    void mnuFileNew_Click();
    void mnuFileSave_Click();
    void mnuFileClose_Click();
    // True when another session's window has the file as its model, or any
    // connection of this process or another program holds its lock.
    bool fcnFileInUse(const QString &path);
    // True when another session of this process or another program has this
    // window's model file open too; such a file is not written from here.
    bool fcnModelHeldElsewhere();
    // File helpers that report on this window (model/FileUtils.h holds the windowless parts).
    bool FileExists(const QVariant &name);
    void MyFCopy(const QString &infile, const QString &outfile, int &errCode);
    // The window's part of the model save (model/ModelWindowHooks.h): stale
    // results brought up to date, and the participant shown for the caption.
    void recalculateBeforeSave();
    QString shownParticipantName();

    // Recent models (FileCommands_recent.cpp): six entries in the File menu,
    // the newest four kept in the settings store.
    void LoadRecentFiles();
    void UpdateFileList(const QString &infile);     // infile to the top of the list
    void SaveRecentFiles();
    void mnuFileMRU_Click(int n);                   // opens the n-th recent model
    // The welcome dialog, shown modally; its closing hands the choice over.
    void subShowWelcomeDialog();
    void subSetSamplesFilter(const QString &kind);
    void getSampleFileName(bool &ok);               // the samples' file dialog; ok false on cancel

private:
    void openModel(int kind, bool fromHost);
    void getNewFileName(QString &newFile);          // a model file that does not exist yet; empty on cancel
    void AddToFileMenu(const QStringList &fileList, int numFile);   // fileList from index 0

    ModelContext &m;
    FileCommandsHost &w;
};
