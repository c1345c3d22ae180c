// The main window's group members other code calls: forwarders to the
// window's group commands (group/GroupCommands.h), and the relay of the
// group windows' activation to the session.
// The window's side of the area in one file: below the forwarders, the
// adapter of the area's host over the window, which its commands ask it through.
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/GroupWindowHostOver.h"

#include "documents/DocumentCommands.h"
#include "engine/ActiveParticipants.h"
#include "group/GroupCommands.h"
#include "group/GroupHost.h"
#include "group/GroupWindowHost.h"
#include "group/Participants.h"
#include "group/ParticipantsView.h"
#include "group/GroupPrint.h"
#include "group/KeypadVotes.h"
#include "group/frmFacilitator.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "mainwindow/HostSessions.h"
#include "shell/TabSupport.h"
#include "mainwindow/toolbar/ToolPictures.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridRefresh.h"
#include "hierarchy/HierarchyCommands.h"
#include "sensitivity/SensitivityCommands.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "output/print/frmPrint.h"

#include <QTextEdit>

// Connects the group area to the main window through two adapters with different clients.
// MainWindowGroupHost answers the group's windows, and MainWindowGroupCommandsHost answers the
// group commands and also creates those windows for them. Both work on the same members of one
// window, so a flag set through one is read through the other. Calls from other code take the
// opposite way, through the window's forwarders to mGroup, which exists only once the window's
// constructor has made it.
void frmMain::subActiveNamesToVoteGrid(int i, const QString &name) { mGroup->subActiveNamesToVoteGrid(i, name); }

void frmMain::subSetVoteGridRows(int rows) { mGroup->subSetVoteGridRows(rows); }

bool frmMain::participantSwitchSaved(float newPID) { return mGroup->participantSwitchSaved(newPID); }

void frmMain::participantShown() { mGroup->participantShown(); }

// The group area's hosts over a main window: what the group windows ask
// (group/GroupWindowHost.h) and what the group commands ask
// (group/GroupHost.h), each forwarded to the window member it is named after.
namespace {

// The mode and type a group window hands the main window: its assessment shows them.
void showInAssessment(frmMain &w, const Engine::ShownComparison &comparison) {
    // Mode and type are handed over in two calls, so between them the assessment already has the
    // new mode but still the old type.
    w.assessment()->showMode(comparison.mode);
    w.assessment()->showType(comparison.type);
}

// The group windows' requests go to the main window's members.
class MainWindowGroupHost final : public GroupWindowHost {
public:
    // Only the reference is kept, so several of these hosts over one window give the same answers,
    // and each group window can own one.
    explicit MainWindowGroupHost(frmMain &w) : w(w) {}
    void subCopyTv(TreeControl *source, TreeControl *target) override { w.hierarchyCommands().subCopyTv(source, target); }
    void subEditNote() override { w.mDocuments->subEditNote(); }
    void subSetToolbarIcons(ToolbarControl &bar) override { ToolPictures::subSetToolbarIcons(bar); }
    void ActiveSessionChanged() override { HostSessions::activeSessionChanged(w); }
    void setFrmPairIndiv(frmPairIndiv *window) override { w.mFrmPairIndiv = window; }
    // Shares its helper with the commands' host below, so a comparison reaches the assessment the
    // same way from either side.
    void showComparison(const Engine::ShownComparison &comparison) override { showInAssessment(w, comparison); }
    void FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) override {
        // The matrix and both counts come back through the reference parameters; there is no
        // return value to test.
        w.assessment()->FlexToSpansMatrix(AReduced, numJudgments, numActive);
    }
    std::vector<std::vector<QString>> JudgmentsInFlexArray() override { return w.assessment()->JudgmentsInFlexArray(); }
    void subShowInfoDocsDuringPairwise() override { w.mDocuments->subShowInfoDocsDuringPairwise(); }
    void subMoveToNextJudgmentCell() override { w.assessment()->subMoveToNextJudgmentCell(); }
    bool oktoChangeFormulaToPairwise(const QString &NID) override { return w.assessment()->oktoChangeFormulaToPairwise(NID); }
    bool mfrmPairIndivLoaded() const override { return w.mfrmPairIndivLoaded; }
    // The other half of newPairIndivWindow(), which starts this flag at false: the window reports
    // its own state through here.
    void setPairIndivLoaded(bool loaded) override { w.mfrmPairIndivLoaded = loaded; }
    bool mNoteYes() const override { return w.mNoteYes; }
    // This is the pane that the documents commands get as mRTF(), so setting it turns their work
    // to the group window's document. It has to be set again when that pane goes away, since the
    // member is passed on without a check.
    void setPairIndivDocumentPane(QTextEdit *pane) override { w.mRTF = pane; }
    void setDontRefreshToolbar(bool on) override { w.mDontRefreshToolbar = on; }
    void LoadFlexforClusterForCombined(TreeNode &forNode) override {
        // The grid is filled first and the assessment told afterwards, so that it never takes a
        // cluster as shown before its judgments are in place.
        w.mGroup->LoadFlexforClusterForCombined(forNode);
        // The node is passed by reference and tested after the load, so the test sees it as the
        // load left it. For a null node the assessment is told nothing and keeps the cluster it
        // had.
        if (!forNode.isNull()) w.assessment()->gridFilledFor(forNode);
    }
    void subRecordJudgmentsInFlex() override { w.assessment()->subRecordJudgmentsInFlex(); }
    FlexGrid *judgmentFlex() override { return w.judgmentFlex(); }
    PairwiseView *pairwiseView() override { return w.pairwiseView(); }
    void subSetupJudgmentFlex(const TreeNode &node) override { w.assessment()->subSetupJudgmentFlex(node); }
    Engine::ShownComparison assessmentComparison() override { return w.assessment()->comparison(); }
    // The second argument is fixed at false here, so a group window can decide only about the
    // prompt.
    void mnuAssessmentCalculate_Click(bool noPrompt) override { w.assessment()->mnuAssessmentCalculate_Click(noPrompt, false); }
    bool mSwitchingModes() const override { return w.mSwitchingModes; }
    void setSwitchingModes(bool on) override { w.mSwitchingModes = on; }
    QString mMainToolbarSetTo() const override { return w.mMainToolbarSetTo; }
    void SetMainToolbar(const QString &mode) override { w.SetMainToolbar(mode); }
    void subTVrefresh() override { w.hierarchyCommands().subTVrefresh(); }
    void updatePriorityTxts(const TreeNode &node) override { w.hierarchyCommands().updatePriorityTxts(node); }
    void subCloseInfoDocsForCurrentPair() override { w.mDocuments->subCloseInfoDocsForCurrentPair(); }
    void loadDocument(const QString &objectID) override { w.mDocuments->loadDocument(objectID); }
    void subEditDocument(bool locked) override { w.mDocuments->subEditDocument(locked); }
    // The main window's own print window. printWindow() below returns the shared one instead, and
    // the two are not interchangeable.
    frmPrint &mainPrintWindow() override { return frmPrint::forMain(w); }
    void printToPrinter(int caller, bool markPrinting) override { GroupPrint::toPrinter(frmPrint::forMain(w), w, caller, markPrinting); }
    void Form_Resize() override { w.Form_Resize(); }
    void ShowDGInfoDocs() override { w.mDocuments->ShowDGInfoDocs(); }
    void setRatIndivLoaded(bool loaded) override { w.mfrmRatIndivLoaded = loaded; }
    void showCellNoteIcon(bool hasNote) override {
        // Icon and flag change together here. The data grid's host reads mNoteYes, so changing
        // only the icon would leave the commands believing the old state.
        w.NoteIcon(hasNote);
        w.mNoteYes = hasNote;
    }
    // A reference to the documents commands' own collection, not a copy, so a caller that walks it
    // must not do anything on the way that opens or closes documents.
    const KeyedCollection<frmRTF *> &mcOpenInfoDocs() const override { return w.mDocuments->mcOpenInfoDocs; }
    bool mfrmRatIndivLoaded() const override { return w.mfrmRatIndivLoaded; }
    FlexGrid *flxData() override { return w.flxData; }
    // Goes through the accessor, so the data grid's commands are created if this is the first use
    // of them.
    void calcTotals(int row) override { w.dataGridCommands().calcTotals(row); }
    // Uses the window's overload of refillIfShown(), which leaves it to the data grid to decide
    // whether there is anything to refill; the caller need not test first.
    void refillDataGridIfShown() override { DataGridRefresh::refillIfShown(w); }
    TreeControl *TV1() override { return w.TV1; }
    TreeControl *TV2() override { return w.TV2; }
    TabStrip *Tab1() override { return w.Tab1; }
    ToolbarControl *tlbMain() override { return w.tlbMain; }
    void tlbMain_ToolClick(const QString &key) override { w.tlbMain_ToolClick(key); }
    // Calls the file command directly, while the documents' host reaches saving through the
    // toolbar's key.
    void mnuFileSave_Click() override { FileCommandsOver::mnuFileSave_Click(w); }
    void subRedraw() override { w.hierarchyCommands().subRedraw(); }
    bool mWindowSwitchInProgress() const override { return w.mWindowSwitchInProgress; }
    void keypadVote(int participants, qint16 keypad, const QString &key) override {
        // The keypad code gets the main window itself and not this host, so it can act on every
        // part of the window.
        KeypadCode::subKeypadVote(w, participants, keypad, key);
    }
    void technographerKey(KeypadCode::KeypadWindow &window, const QString &key) override {
        KeypadCode::subTechnographerKey(w, window, key);
    }
    void showFacilitatorPages() override { frmFacilitator::showPages(w); }
    void mnuEditCombineWhat_Click(int Index) override { w.mGroup->mnuEditCombineWhat_Click(Index); }
    void subKeypadLimitMessage(int fromPID, int toPID, QWidget *owner) override {
        w.mGroup->subKeypadLimitMessage(fromPID, toPID, owner);
    }
    void setPeopleLoaded(bool loaded) override { w.mfrmPeopleLoaded = loaded; }
    // Passes on only the switch, so the text settings take the defaults of the window's own
    // method. The commands' host below takes all three values.
    void pCoverOn(bool turnOn) override { w.pCoverOn(turnOn); }
    int currentTab() override { return Tabs::currentTab(w); }
    void subSwitchInAltDataGrid() override { w.dataGridCommands().subSwitchInAltDataGrid(); }
    void subSetDataGridWithData() override { w.dataGridCommands().subSetDataGridWithData(); }
    QString toolText(const QString &key) override { return Tabs::toolText(w, key); }
    QTimer *tmrAutoSave() override { return w.tmrAutoSave; }
    void reloadCmbPersonAndSetIndex() override { w.mGroup->reloadCmbPersonAndSetIndex(); }
    void setAppCaption() override { ClosingOver::setAppCaption(w); }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        return w.hierarchyCommands().fcnRevertCopyFirst(description, what);
    }
    frmPrint &printWindow() override {
        frmPrint &print = frmPrint::shared();
        // Set again at each request because the print window is shared: if one main window asks
        // and then a second does, the parent is the second. A caller should therefore ask for the
        // print window just before using it and not keep the reference.
        print.mParentFrmMain = &w;
        return print;
    }
    void setFacilitatorLoaded(bool loaded) override { w.mfrmFacilitatorLoaded = loaded; }

private:
    frmMain &w;
};
// The group commands' requests go to the main window's members.
class MainWindowGroupCommandsHost final : public GroupHost {
public:
    // Stores the window and calls nothing on it, since the host is created in the middle of the
    // window's constructor, as an argument for the commands that become mGroup.
    explicit MainWindowGroupCommandsHost(frmMain &w) : w(w) {}
    QWidget *frmMainWidget() override { return &w; }
    bool isVisible() const override { return w.isVisible(); }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { w.pCoverOn(turnOn, hideText, text); }
    bool coverVisible() override { return Tabs::coverVisible(w); }
    bool mWindowSwitchInProgress() const override { return w.mWindowSwitchInProgress; }
    void setWindowSwitchInProgress(bool on) override { w.mWindowSwitchInProgress = on; }
    TabStrip *Tab1() override { return w.Tab1; }
    FlexGrid *judgmentFlex() override { return w.judgmentFlex(); }
    void CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &weights, float &Inconx,
                              int &numMissing, int RecordSwitch) override {
        // All but RecordSwitch are references, so the size, matrix, weights, inconsistency and
        // number of missing entries that the assessment sets are what the group commands read
        // after the call.
        w.assessment()->CalculateWhatsInFlex(n, M, weights, Inconx, numMissing, RecordSwitch);
    }
    bool oktoChangeFormulaToPairwise(const QString &NID) override { return w.assessment()->oktoChangeFormulaToPairwise(NID); }
    void setDoingPairIndiv(bool on) override { w.mDoingPairIndiv = on; }
    frmPairIndiv *mFrmPairIndiv() override { return w.mFrmPairIndiv.data(); }
    bool mfrmPairIndivLoaded() const override { return w.mfrmPairIndivLoaded; }
    // Makes the window, records it in the main window and connects its focus signal, but does not
    // show it; that is left to the caller.
    frmPairIndiv *newPairIndivWindow() override {
        // Gets its host from the installed factory, so the main window's constructor has to
        // install that factory before any such window can be made.
        auto *win = new frmPairIndiv(w.model(), groupWindowHost(w), &w);
        // Qt deletes the window once its closing is accepted, so a caller must not keep the
        // returned pointer past that; mFrmPairIndiv() is the way to ask for the current window.
        win->setAttribute(Qt::WA_DeleteOnClose);
        w.mFrmPairIndiv = win;
        // The new window has not reported yet. A true value left over from an earlier window would
        // make this one count as loaded too soon.
        w.mfrmPairIndivLoaded = false;
        frmMain *main = &w;
        // The lambda captures the main window and not this host, so it does not depend on how long
        // the host lives. The main window is also the connection's context, so Qt drops the
        // connection when the main window is destroyed.
        QObject::connect(win, &frmPairIndiv::PairIndivGotFocus, main, [main] { main->mFrmPairIndiv_PairIndivGotFocus(); });
        return win;
    }
    Engine::ShownComparison assessmentComparison() override { return w.assessment()->comparison(); }
    void showComparison(const Engine::ShownComparison &comparison) override { showInAssessment(w, comparison); }
    FlexGrid *flxData() override { return w.flxData; }
    void subSetDataGridSelectionMode() override { w.dataGridCommands().subSetDataGridSelectionMode(); }
    void subSwitchInAltDataGrid() override { w.dataGridCommands().subSwitchInAltDataGrid(); }
    frmRatIndiv *mFrmRatIndiv() override { return w.mFrmRatIndiv.data(); }
    bool mfrmRatIndivLoaded() const override { return w.mfrmRatIndivLoaded; }
    frmRatIndiv *newRatIndivWindow() override {
        // Built like the pairwise window above, but without the delete on close attribute: unless
        // that is set elsewhere, closing this window only hides it and the object stays.
        auto *win = new frmRatIndiv(w.model(), groupWindowHost(w), &w);
        w.mFrmRatIndiv = win;
        w.mfrmRatIndivLoaded = false;
        // Connected straight to the main window's member function, so here too Qt ends the
        // connection with either of the two windows.
        QObject::connect(win, &frmRatIndiv::RatIndivGotFocus, &w, &frmMain::mFrmRatIndiv_RatIndivGotFocus);
        return win;
    }
    bool mfrmPeopleLoaded() const override { return w.mfrmPeopleLoaded; }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override { return w.hierarchyCommands().fcnRevertCopyFirst(description, what); }
    void setStatusBarCaption(const QString &text) override { w.setStatusBarCaption(text); }
    // The participants are passed as a const reference, so the combination is made for the
    // caller's selection and cannot change it.
    void combineAltDataValues(int what, const Engine::ActiveParticipants &active) override {
        w.dataGridCommands().combineAltDataValues(what, active);
    }
    void subTVrefresh() override { w.hierarchyCommands().subTVrefresh(); }
    void updatePriorityTxts() override { w.hierarchyCommands().updatePriorityTxts(); }
    void setPropogatedJudgments(bool on) override { w.mPropogatedJudgments = on; }
    // Returned by value through a method the assessment has for the group, so the caller works on
    // a snapshot. The documents' host returns a reference to the cluster itself.
    Engine::LaidOutCluster gridCluster() override { return w.assessment()->gridClusterForGroup(); }
    PairwiseView *pairwiseView() override { return w.pairwiseView(); }
    void subCloseAllSens() override { w.mSensitivity->subCloseAllSens(); }
    void setAppCaption() override { ClosingOver::setAppCaption(w); }
    bool isActiveWindow() const override { return w.isActiveWindow(); }
    ToolbarControl *tlbMain() override { return w.tlbMain; }
    QString toolText(const QString &key) override { return Tabs::toolText(w, key); }
    void setToolVisible(const QString &key, bool on) override { Tabs::setToolVisible(w, key, on); }
    int currentTab() override { return Tabs::currentTab(w); }
    void SetMainToolbar(const QString &mode) override { w.SetMainToolbar(mode); }
    // Empties the recorded mode name and leaves the toolbar as it is. Until SetMainToolbar()
    // records a mode again, hosts that read mMainToolbarSetTo() get an empty string.
    void forgetMainToolbarMode() override { w.mMainToolbarSetTo.clear(); }
    void setDontRefreshToolbar(bool on) override { w.mDontRefreshToolbar = on; }
    // Held in 16 signed bits, so the highest index that fits is 32767, while Qt's combo boxes
    // count in int.
    qint16 mPersonComboIndex() const override { return w.mPersonComboIndex; }
    void setPersonComboIndex(qint16 index) override { w.mPersonComboIndex = index; }
    void selectFirst() override { Tabs::selectFirst(w); }
    QString selectedKey() override { return Tabs::selectedKey(w); }
    void loadDocument(const QString &objectID) override { w.mDocuments->loadDocument(objectID); }
    QTextEdit *rtTVDoc() override { return w.rtTVDoc; }
    QWidget *vsELTVholder() override { return w.vsELTVholder; }
    QWidget *vsELDataBottomRight() override { return w.vsELDataBottomRight; }
    frmPeople *mFrmPeople() override { return w.mFrmPeople.data(); }
    void setFrmPeople(frmPeople *window) override { w.mFrmPeople = window; }
    frmPeople *newPeopleWindow() override {
        // The window is recorded in the main window before it is returned, so mFrmPeople() gives
        // the same one from then on. Its host comes directly from groupWindowHostOver() and not
        // through the installed factory.
        w.mFrmPeople = new frmPeople(w.model(), groupWindowHostOver(w), &w);
        return w.mFrmPeople.data();
    }
    void setPeopleLoaded(bool loaded) override { w.mfrmPeopleLoaded = loaded; }
    QStackedWidget *TabPages() override { return w.TabPages; }
    // Makes a new view at each call and records it nowhere in the main window, so the caller has
    // to keep the pointer.
    ParticipantsView *newParticipantsView(QWidget *page) override { return new ParticipantsView(w.model(), groupWindowHostOver(w), page); }
    void mnuGoModelView_Click() override { w.mnuGoModelView_Click(); }

private:
    frmMain &w;
};

} // namespace

// Both adapters are local to this file, and these two functions hand them out. This one is called
// once for each main window, in its constructor.
std::unique_ptr<GroupHost> groupHostOver(frmMain &window) { return std::make_unique<MainWindowGroupCommandsHost>(window); }

// The main window's constructor installs this function as the factory for the group windows'
// hosts, so its signature has to stay what the installer expects. Each call makes a new host that
// the receiver owns.
std::unique_ptr<GroupWindowHost> groupWindowHostOver(frmMain &window) { return std::make_unique<MainWindowGroupHost>(window); }
