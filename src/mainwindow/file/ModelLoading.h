// Opening a model into its window: the load's stages in order (the
// connection, the layout check, the login, the completion) and the reset to
// a blank model with the window's trees. The model's half, which reads the
// tables into the collections and resets the context, is model/ModelLoad.cpp;
// what is the window's own (its caption, cover, tabs, tools, trees and
// panes, and the recent models) goes through ModelLoadingHost.
#pragma once

#include <QPointer>

class DocumentCommands;
class FlexGrid;
class GroupCommands;
class ModelContext;
class PairwiseView;
class QLabel;
class QString;
class QWidget;
class SensitivityCommands;
class TabStrip;
class TreeControl;
class frmTC;

// What the load asks of its window; each method is named after the window
// member it reaches.
class ModelLoadingHost {
public:
    virtual ~ModelLoadingHost() = default;
    virtual QWidget *widget() = 0;                         // the window itself, its trees' parent
    virtual QWidget *promptParent() = 0;
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void setAppCaption() = 0;
    virtual void setmWindowSwitchInProgress(bool on) = 0;
    virtual void setmMainToolbarSetTo(const QString &mode) = 0;
    virtual void setmDontTurnPcoverOff(bool on) = 0;
    virtual QLabel *pCover() = 0;                          // the wait cover, or null
    virtual void pCoverOn(bool turnOn) = 0;
    virtual TabStrip *Tab1() = 0;                          // null before the controls are built
    virtual void ShowHideTab(int tab, bool show) = 0;
    virtual PairwiseView *mPairwise() = 0;                 // the pairwise tabs' view, or null
    virtual SensitivityCommands &mSensitivity() = 0;
    virtual DocumentCommands &mDocuments() = 0;
    virtual GroupCommands &mGroup() = 0;
    virtual void setmDocID(const QString &id) = 0;
    virtual void setmInfoDocLoaded(const QString &id) = 0;
    virtual TreeControl *&TV1() = 0;                       // the model view's tree, made by Initialize
    virtual TreeControl *&TV2() = 0;                       // the data grid's tree, made by Initialize
    virtual frmTC &newmFrmTC() = 0;                        // mFrmTC let go and made anew, hidden
    virtual FlexGrid *flxAlts() = 0;                       // the list beside the tree, or null
    virtual void subSetAltFlxText() = 0;                   // the list beside the tree names the model's alternatives
    virtual void subResetStructuringPanes() = 0;           // no selection, no boxes
    virtual void ResetTVview() = 0;
    virtual void SetMainToolbar(const QString &mode) = 0;
    virtual void setOptionsForBlankTV() = 0;
    virtual void UpdateFileList(const QString &file) = 0;  // the recent models, this one first
    virtual void SaveRecentFiles() = 0;
};

class ModelLoading {
public:
    ModelLoading(ModelContext &m, ModelLoadingHost &w) : m(m), w(w) {}
    // Loads the model that mLocation and mModelName name (mAppFilename once
    // open) whole, or leaves the window blank with the user told why.
    void subFileLoad();
    // The model's reset with the window's trees, the trash can and the model
    // view's controls: a blank window, no model open.
    void Initialize();

private:
    ModelContext &m;
    ModelLoadingHost &w;
};
