// Going back to a revert point: the revert dialog and its commands, the
// revert itself (the copy read into the working copy, then loaded again),
// and leaving a model without keeping its changes, which writes nothing into
// its file. The steps work on the model; what is the window's own (its
// dialogs, cover, tools, tree, and its reset and load of the model) goes
// through RevertingHost.
#pragma once

#include <QtGlobal>

class ModelContext;
class QString;
class QWidget;
class ToolbarControl;
class TreeControl;
class frmReverts;

// What reverting asks of its window; each method is named after the window
// member it reaches.
class RevertingHost {
public:
    virtual ~RevertingHost() = default;
    virtual frmReverts &mFrmReverts() = 0;        // the revert dialog, made on first use
    virtual void closeSplash() = 0;               // mFrmSplash hidden and let go, when shown
    virtual void subCloseAllInfoDocsAndNotes() = 0;
    virtual void pCoverOn(bool turnOn) = 0;
    virtual QWidget *promptParent() = 0;
    virtual ToolbarControl *tlbMain() = 0;        // null before the tools are built
    virtual TreeControl *mtv() = 0;               // the tree shown, or null
    virtual void Initialize() = 0;                // the window's reset of the model, its trees included
    virtual void subFileLoad() = 0;               // the window's load of mAppFilename
};

class Reverting {
public:
    Reverting(ModelContext &m, RevertingHost &w) : m(m), w(w) {}
    // Fills and shows the revert dialog for mcBackups, naming the model file
    // they belong to and preselecting a position (-1: the dialog's own
    // choice); the position chosen (also in the model's mRevertTo), 0 for
    // "Don't revert".
    int fcnChooseRevertPoint(const QString &modelFile, int selected = -1);
    bool fcnFileRevert();                    // the revert dialog; true when a revert was carried out
    void mnuEditRevert_Click();
    void mnuDataEditRevert_Click();          // selects the tree's first node when none is
    // Gives up the changes of a model being left without them, writing
    // nothing into its file (already the last save, or another program's
    // change of it, which stays and is told once).
    void subRevertToLastSave();
    void revertPointTaken();                 // the revert commands become available
    // The model goes back to revert copy number revertTo (0 to 9999) and is
    // loaded again unless the window is closing; revertTo is 0 after success.
    void subDoFileRevert(qint16 &revertTo);

private:
    ModelContext &m;
    RevertingHost &w;
};
