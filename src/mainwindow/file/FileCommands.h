// The File commands of a main window: the recent models of the File menu,
// the welcome dialog, and the samples' file dialog. The steps work on the
// model; what is the window's own (its tools, tabs, tree, cover, dialogs,
// and the load and closing question of the other file steps) goes through
// FileCommandsHost.
#pragma once

#include <QString>
#include <QStringList>

class ModelContext;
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
    virtual frmWelcome &mfrmWelcome() = 0;           // the welcome dialog, made on first use
    virtual QString &mFileDialogFilter() = 0;        // the file dialog's filter as the last command set it
    // The model view's pane buttons (vsElButtonTreeViewPane and the other four) shown or hidden.
    virtual void vsElButtonPanesVisible(bool visible) = 0;
    virtual void setOptionsForBlankTV() = 0;
    virtual int fcnSaveAndContinueOrRevert(bool noPrompt) = 0;
    virtual void subRevertToLastSave() = 0;
    virtual void subFileLoad() = 0;                  // the window's load of mAppFilename
    virtual void mnuFileOpen_Click(int kind) = 0;
    virtual void mnuFileClose_Click() = 0;
    virtual bool FileExists(const QString &name) = 0;
};

class FileCommands {
public:
    FileCommands(ModelContext &m, FileCommandsHost &w) : m(m), w(w) {}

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
    void AddToFileMenu(const QStringList &fileList, int numFile);   // fileList from index 0

    ModelContext &m;
    FileCommandsHost &w;
};
