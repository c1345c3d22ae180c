// What the documents' commands ask of the main window they run in: its
// controls the pane and the editors work with, the record of what the pane
// shows, the tools and tabs, the views beside them (the judgment grids, the
// data grid, the group windows) and the window's own flags. Each method is
// named after the window member it reaches; the window implements it
// (mainwindow/areas/frmMain_documents.cpp). The commands only ask.
#pragma once
#include <QString>

class DataGridView;
class FlexGrid;
class QFrame;
class QSplitter;
class QTextEdit;
class QWidget;
class ToolbarControl;
class TreeNode;
class frmPairIndiv;
class frmRTF;
class frmRatIndiv;
namespace Engine {
struct LaidOutCluster;
}

class DocumentsHost {
public:
    virtual ~DocumentsHost() = default;
    virtual QWidget *frmMainWidget() = 0;   // the main window: owner of the questions asked and of the pane's events
    virtual frmRTF *newDocumentWindow() = 0;   // a new editor window owned by the main window

    // ---- controls ----
    virtual QTextEdit *rtTVDoc() = 0;   // information document of the current element
    virtual QTextEdit *RichTextBackup() = 0;   // hidden box through which texts reach the editors
    virtual QFrame *vsRichTextHolder() = 0;
    virtual QSplitter *vsElTVTopRight2() = 0;   // alternatives list above the document
    virtual FlexGrid *flxAlts() = 0;   // alternatives or children beside the tree
    virtual FlexGrid *flxData() = 0;   // headings in rows 0 and 1, one row per alternative
    virtual FlexGrid *Flex(int index) = 0;   // judgment grid 1 numerical, 2 verbal, 3 graphical
    virtual FlexGrid *judgmentFlex() = 0;   // the judgment grid of the current mode
    virtual const Engine::LaidOutCluster &gridCluster() = 0;   // the cluster the judgment grid was built for
    virtual ToolbarControl *tlbMain() = 0;   // every menu and toolbar tool, by key
    virtual DataGridView *mDataGrid() = 0;   // the data grid's view, or none yet

    // ---- what the pane shows ----
    virtual QString mDocID() = 0;   // the element the document pane belongs to
    virtual void setDocID(const QString &id) = 0;
    virtual QString mInfoDocLoaded() = 0;   // the stored document the pane shows
    virtual void setInfoDocLoaded(const QString &id) = 0;
    virtual QTextEdit *mRTF() = 0;   // the group pairwise window's box showing a document
    virtual void setNoteYes(bool on) = 0;   // sets mNoteYes: the current element has a note
    virtual void NoteIcon(bool on) = 0;
    virtual void setOID(const QString &oid) = 0;   // the node or alternative whose image the image dialog attaches

    // ---- tools, tabs and the tree's selection ----
    virtual int currentTab() = 0;
    virtual QString selectedKey() = 0;   // the tree's selected key, or empty
    virtual TreeNode selectedNode() = 0;   // the tree's selected node (null when none)
    virtual int toolState(const QString &key) = 0;   // an absent tool reads 0
    virtual void setToolState(const QString &key, int state) = 0;
    virtual void setToolVisible(const QString &key, bool on) = 0;
    virtual void SetMainToolbar(const QString &mode) = 0;
    virtual void subShowPairwiseTabs(const QString &objectID, int tab) = 0;
    virtual void mnuEditInformation_Click() = 0;
    virtual void Form_Resize() = 0;
    virtual void mnuFileSave_Click() = 0;   // the model's File > Save, which an editor's save key gives

    // ---- the group windows ----
    virtual bool mfrmPairIndivLoaded() = 0;   // a group pairwise window is open
    virtual frmPairIndiv *mFrmPairIndiv() = 0;   // the last group pairwise window, or none
    virtual bool mfrmRatIndivLoaded() = 0;   // a group ratings window is open
    virtual frmRatIndiv *mFrmRatIndiv() = 0;   // the last group ratings window, or none

    // ---- the window's flags and names ----
    virtual bool mIeLoadDocument() = 0;   // an element's document is not to be shown now
    virtual bool mWindowSwitchInProgress() = 0;
    virtual bool mAlreadyinLeaveCell() = 0;   // the bars are being redrawn
    virtual bool mRecordingJudgments() = 0;
    virtual bool calculating() = 0;   // the assessment's calculation of its grid is running
    virtual bool comparingIntensities() = 0;   // the assessment's cluster is an objective's intensities
    virtual bool mInFormResize() = 0;   // a layout pass is under way
    virtual void setInFormResize(bool on) = 0;
    virtual bool mPositioningInfoDoc() = 0;   // a document window beside an assessment is being placed
    virtual void setPositioningInfoDoc(bool on) = 0;
    virtual QString fPersonsName(float &pid) = 0;   // throws for a PID without a name
};
