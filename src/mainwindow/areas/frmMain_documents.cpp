// The main window's documents members other code calls: forwarders to the
// window's documents commands (documents/DocumentCommands.h).
// The window's side of the area in one file: below the forwarders, the
// adapter of the area's host over the window, which its commands ask it through.
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/DocumentsHostOver.h"

#include "documents/DocumentCommands.h"
#include "documents/DocumentsHost.h"
#include "documents/frmRTF.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "platform/tree/TreeControl.h"
#include "assessment/AssessmentCommands.h"
#include "group/Participants.h"

#include <QTextEdit>

// Carries the documents commands' dealings with the main window, in both directions. Other code
// asks the window, which passes the request to mDocuments; the commands ask back through
// DocumentsHostOver, which reads and writes the window's members directly. The adapter stores
// nothing but the window, so its answers are as current as the members behind them.
void frmMain::saveDocumentPaneBeforeSave() { mDocuments->saveDocumentPaneBeforeSave(); }

// The documents' commands' host over a main window: each method reaches the
// window member it is named after.
namespace {

class DocumentsHostOver final : public DocumentsHost {
public:
    // Must not read the window's controls here: the window builds its documents commands, and this
    // host with them, before it calls subCreateControls(). Each method looks its member up when
    // called instead.
    explicit DocumentsHostOver(frmMain &window) : w(window) {}
    QWidget *frmMainWidget() override { return &w; }
    // Makes a new document window at each call. The main window is its parent, so Qt deletes it
    // with the main window if nothing does so earlier.
    frmRTF *newDocumentWindow() override { return new frmRTF(&w.model(), &w); }

    QTextEdit *rtTVDoc() override { return w.rtTVDoc; }
    QTextEdit *RichTextBackup() override { return w.RichTextBackup; }
    QFrame *vsRichTextHolder() override { return w.vsRichTextHolder; }
    QSplitter *vsElTVTopRight2() override { return w.vsElTVTopRight2; }
    FlexGrid *flxAlts() override { return w.flxAlts; }
    FlexGrid *flxData() override { return w.flxData; }
    // The index is used unchecked, so the caller has to keep it within the window's array.
    FlexGrid *Flex(int index) override { return w.Flex[index]; }
    FlexGrid *judgmentFlex() override { return w.judgmentFlex(); }
    // A reference to the assessment's own cluster, not a copy: a caller that holds on to it sees
    // later changes to the grid's layout.
    const Engine::LaidOutCluster &gridCluster() override { return w.assessment()->mGridCluster; }
    ToolbarControl *tlbMain() override { return w.tlbMain; }
    // Hands out the member as it is and does not build the grid, so it is null for as long as
    // nobody has asked the window for its data grid.
    DataGridView *mDataGrid() override { return w.mDataGrid; }

    QString mDocID() override { return w.mDocID; }
    void setDocID(const QString &id) override { w.mDocID = id; }
    QString mInfoDocLoaded() override { return w.mInfoDocLoaded; }
    void setInfoDocLoaded(const QString &id) override { w.mInfoDocLoaded = id; }
    QTextEdit *mRTF() override { return w.mRTF; }
    // Sets only the flag and leaves the icon alone; NoteIcon() is a separate call, so a caller
    // that wants both to agree makes both.
    void setNoteYes(bool on) override { w.mNoteYes = on; }
    void NoteIcon(bool on) override { w.NoteIcon(on); }
    void setOID(const QString &oid) override { w.OID = oid; }

    int currentTab() override { return Tabs::currentTab(w); }
    QString selectedKey() override { return Tabs::selectedKey(w); }
    TreeNode selectedNode() override { return Tabs::selectedNode(w); }
    int toolState(const QString &key) override { return Tabs::toolState(w, key); }
    void setToolState(const QString &key, int state) override { Tabs::setToolState(w, key, state); }
    void setToolVisible(const QString &key, bool on) override { Tabs::setToolVisible(w, key, on); }
    void SetMainToolbar(const QString &mode) override { w.SetMainToolbar(mode); }
    void subShowPairwiseTabs(const QString &objectID, int tab) override { w.assessment()->subShowPairwiseTabs(objectID, tab); }
    void mnuEditInformation_Click() override { w.mDocuments->mnuEditInformation_Click(); }
    void Form_Resize() override { w.Form_Resize(); }
    // Saves by sending the toolbar's save key, so a save asked for by the documents takes the
    // toolbar's route.
    void mnuFileSave_Click() override { WindowParts::tlbMain_ToolClick(w, QStringLiteral("ID_FileSave")); }

    bool mfrmPairIndivLoaded() override { return w.mfrmPairIndivLoaded; }
    // The pointer and the loaded flag above are separate members: a window can exist before its
    // flag is set.
    frmPairIndiv *mFrmPairIndiv() override { return w.mFrmPairIndiv.data(); }
    bool mfrmRatIndivLoaded() override { return w.mfrmRatIndivLoaded; }
    frmRatIndiv *mFrmRatIndiv() override { return w.mFrmRatIndiv.data(); }

    bool mIeLoadDocument() override { return w.mIeLoadDocument; }
    bool mWindowSwitchInProgress() override { return w.mWindowSwitchInProgress; }
    bool mAlreadyinLeaveCell() override { return w.mAlreadyinLeaveCell; }
    bool mRecordingJudgments() override { return w.mRecordingJudgments; }
    bool calculating() override { return w.assessment()->mCalculating; }
    bool comparingIntensities() override { return w.assessment()->comparingIntensities(); }
    bool mInFormResize() override { return w.mInFormResize; }
    void setInFormResize(bool on) override { w.mInFormResize = on; }
    bool mPositioningInfoDoc() override { return w.mPositioningInfoDoc; }
    void setPositioningInfoDoc(bool on) override { w.mPositioningInfoDoc = on; }
    QString fPersonsName(float &pid) override { return Participants::personName(w.model(), pid); }

private:
    frmMain &w;
};

}   // namespace

// The caller owns the adapter, and the window must outlive it.
std::unique_ptr<DocumentsHost> documentsHostOver(frmMain &window) { return std::make_unique<DocumentsHostOver>(window); }
