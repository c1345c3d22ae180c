// Leaving a model: the closing question with the close's save and
// compaction, the permanent backup beside the model, restoring from it, and
// the window caption that names the model. The steps work on the model; what
// is the window's own (its text windows, its open entry, its cover, its
// close and load of a model, its title) goes through ClosingHost.
#pragma once

class ModelContext;
class QString;
class QWidget;

// What leaving a model asks of its window; each method is named after the
// window member it reaches.
class ClosingHost {
public:
    virtual ~ClosingHost() = default;
    virtual void subCloseAllInfoDocsAndNotes() = 0;   // the texts' windows save as they close
    virtual void takeOpenEntryBeforeSave() = 0;       // what is being typed counts as a change
    virtual bool fcnUnloading() = 0;                  // the window's closing question is being asked
    virtual void pCoverOn(bool turnOn, bool hideText, const QString &text) = 0;
    virtual QWidget *promptParent() = 0;
    virtual void mnuFileClose_Click() = 0;            // File > Close, which asks first
    virtual void subFileLoad() = 0;                   // the window's load of mAppFilename
    virtual void setWindowTitle(const QString &caption) = 0;
};

class Closing {
public:
    Closing(ModelContext &m, ClosingHost &w) : m(m), w(w) {}
    // The closing question: 6 go on (keep), 7 do not keep the changes, 2
    // cancel, 0 no model. noPrompt saves without asking.
    int fcnSaveAndContinueOrRevert(bool noPrompt = false);
    void makePermanentBackupFile();          // "Backup of <name>.AHb" beside the model
    void munFileRestoreFromBackup();         // the model goes back to its permanent backup
    void setAppCaption();                    // the window's title names the model and the participant

private:
    ModelContext &m;
    ClosingHost &w;
};
