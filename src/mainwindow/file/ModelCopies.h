// Save As, the model's copies, delete, compress and the server-model
// commands. A model file is only ever written by a complete, checked copy
// that is renamed over it, and never while another session or program has it
// open. The steps work on the model; what is the window's own (its prompts'
// parent, its open entries, caption and recent models, its file dialog's
// filter, its save guard, the revert copy first, the server dialogs) goes
// through ModelCopiesHost.
#pragma once

class ModelContext;
class QString;
class QWidget;

// What the copies ask of their window; each method is named after the window
// member it reaches.
class ModelCopiesHost {
public:
    virtual ~ModelCopiesHost() = default;
    virtual QWidget *promptParent() = 0;          // the window, the parent of prompts and progress
    virtual void takeOpenEntryBeforeSave() = 0;
    virtual bool fcnModelHeldElsewhere() = 0;
    virtual bool fcnFileInUse(const QString &path) = 0;
    virtual void makePermanentBackupFile() = 0;
    virtual void UpdateFileList(const QString &infile) = 0;
    virtual void setAppCaption() = 0;
    virtual QString &mFileDialogFilter() = 0;
    virtual bool &mSaveGuard() = 0;               // windowKeys().mSaveGuard: no autosave while set
    virtual bool fcnRevertCopyFirst(const QString &description, const QString &what) = 0;   // hierarchyCommands()'s
    virtual void newServerModel() = 0;            // ServerDialogs::newServerModel over the window
    virtual void saveAsServerModel() = 0;         // ServerDialogs::saveAsServerModel over the window
};

class ModelCopies {
public:
    ModelCopies(ModelContext &m, ModelCopiesHost &w) : m(m), w(w) {}
    void mnuFileSaveAs_Click();
    // Copies the model file from into copyTo (asked for when prompt); the
    // open model is copied from its working copy. errCode true when nothing
    // was copied (cancelled, refused or failed, each said).
    void subCopyModel(bool prompt, const QString &from, QString &copyTo, bool &errCode);
    // Save As of a server model: its database copied into a model file,
    // which the window then has open.
    void subCopyModelfromSQL(bool prompt, const QString &from, QString &copyTo, bool &errCode);
    void mnuFileDelete_Click();
    void mnuFileNewSQLModel();
    void mnuFileConvert();
    void SaveAsSQLModel();                  // a model file saved, then copied to a server model
    void mnuFileCompress();

private:
    ModelContext &m;
    ModelCopiesHost &w;
};
