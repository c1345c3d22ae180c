// The main window's side of the shell: the one file that opens the window
// for the accessors of shell/WindowParts.h and shell/WindowHandle.h (and the
// current window's readers of common/ProcessState.h), so their callers need
// not include frmMain.h. Each implementation is installed as the library
// loads, before any window exists.
#include "shell/WindowHandle.h"
#include "shell/WindowParts.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "documents/DocumentCommands.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "sensitivity/SensitivityCommands.h"
#include "synthesis/SynthesisCommands.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include <utility>

namespace {

// ---- WindowHandle.h: the window as a model, a widget or a guarded pointer ----

class WindowHandleOver final : public WindowHandleService {
public:
    // The other overloads and modelOfWidget end here, so the test for null is made in one place. A
    // window gives the address of its own model, valid only as long as the window is.
    ModelContext *modelOf(frmMain *window) override { return window ? &window->model() : nullptr; }
    // A guarded pointer turns null when its window is destroyed, so a caller that kept one gets a
    // null model instead of a dangling address.
    ModelContext *modelOf(const QPointer<frmMain> &window) override { return modelOf(window.data()); }
    // The cast gives null for a null widget and for one that is not itself a main window. A
    // control inside the window therefore gives no model: the caller has to pass the window.
    ModelContext *modelOfWidget(QWidget *widget) override { return modelOf(qobject_cast<frmMain *>(widget)); }
    // The conversion to the base class needs the full definition of frmMain, which callers that
    // only declare the class don't have.
    QWidget *widgetOf(frmMain *window) override { return window ? static_cast<QWidget *>(window) : nullptr; }
    QWidget *widgetOf(const QPointer<frmMain> &window) override { return widgetOf(window.data()); }
    frmMain *windowOf(const QPointer<frmMain> &window) override { return window.data(); }
    QPointer<frmMain> guardedWindow(frmMain *window) override { return window; }

    // Hands out the window's own flag by reference: an assignment by the caller changes the
    // window, and the reference must not be kept beyond the window's life.
    bool &printsToPrinter(frmMain &window) override { return window.mPrintToPrinter; }

    // A static member, so one flag serves all main windows and no window is asked for.
    bool &treeDragStarted() override { return frmMain::gTreeDragStarted; }
};

// ---- WindowParts.h: the window's parts and commands ----

class WindowPartsOver final : public WindowPartsService {
public:
    // The accessors that return a plain pointer hand over the window's member as it stands, with
    // no test and no transfer of ownership. A part can be null, which is why subWriteExitSettings
    // tests the toolbar and the alternatives list before using them.
    ToolbarControl *tlbMain(frmMain &w) override { return w.tlbMain; }
    FlexGrid *PCs(frmMain &w) override { return w.PCs; }
    // Calls the window's method, while mUtilityCurve below only reads the member. The two are
    // separate entries, so a caller has to choose the one it means.
    UtilityCurveView *utilityCurveView(frmMain &w) override { return w.utilityCurveView(); }
    UtilityCurveView *mUtilityCurve(frmMain &w) override { return w.mUtilityCurve; }
    QWidget *vsElAltProConHolder(frmMain &w) override { return w.vsElAltProConHolder; }
    QWidget *vsElClusterHolder(frmMain &w) override { return w.vsElClusterHolder; }
    PairwiseView *pairwiseView(frmMain &w) override { return w.pairwiseView(); }

    bool fcnUnloaded(const frmMain &w) override { return w.fcnUnloaded(); }
    TabStrip *Tab1(frmMain &w) override { return w.Tab1; }
    bool mSwitchingModes(const frmMain &w) override { return w.mSwitchingModes; }
    // Only stores the value. Nothing here puts it back, so code that turns it on has to turn it
    // off again on each of its ways out.
    void setSwitchingModes(frmMain &w, bool on) override { w.mSwitchingModes = on; }
    void pCoverOn(frmMain &w, bool turnOn, bool hideText, const QString &text) override { w.pCoverOn(turnOn, hideText, text); }
    void setSliderValue(frmMain &w, bool *showSensitivity) override { w.assessment()->setSliderValue(showSensitivity); }
    // The document, group, sensitivity and synthesis commands are reached through window members
    // that are dereferenced without a test, so they have to exist before these calls are made.
    void loadDocument(frmMain &w, const QString &objectID) override { w.mDocuments->loadDocument(objectID); }
    void subSetDataGridWithData(frmMain &w) override { w.dataGridCommands().subSetDataGridWithData(); }
    void subSwitchInAltDataGrid(frmMain &w) override { w.dataGridCommands().subSwitchInAltDataGrid(); }
    void AfterFormulaChange(frmMain &w) override { w.assessment()->AfterFormulaChange(); }
    void RecordFormulaChange(frmMain &w) override { w.assessment()->RecordFormulaChange(); }
    FlexGrid *flxFormulas(frmMain &w) override { return w.flxFormulas; }
    int mEnteredTabFrom(frmMain &w) override { return w.mEnteredTabFrom; }
    void ShowHideTab(frmMain &w, int tab, bool show) override { w.ShowHideTab(tab, show); }
    TreeControl *TV2(frmMain &w) override { return w.TV2; }
    void subFormulaType(frmMain &w, int Index, bool noPrompt) override { w.assessment()->subFormulaType(Index, noPrompt); }
    // Saving, like the file-in-use test, goes through a function that takes the window, since the
    // command is not called on frmMain itself.
    void mnuFileSave_Click(frmMain &w) override { FileCommandsOver::mnuFileSave_Click(w); }
    void tlbMain_ToolClick(frmMain &w, const QString &key) override { w.tlbMain_ToolClick(key); }
    void subEditDocument(frmMain &w, bool locked) override { w.mDocuments->subEditDocument(locked); }
    void mnuAssessmentCalculate_Click(frmMain &w, bool noPrompt, bool dontShowPriorities) override { w.assessment()->mnuAssessmentCalculate_Click(noPrompt, dontShowPriorities); }
    // Returned as a guarded pointer, so a caller that keeps it finds null once the dialog has been
    // destroyed. It has to be tested again after anything that may close the dialog.
    QPointer<frmPairIndiv> mFrmPairIndiv(frmMain &w) override { return w.mFrmPairIndiv; }
    QPointer<frmRatIndiv> mFrmRatIndiv(frmMain &w) override { return w.mFrmRatIndiv; }
    FlexGrid *judgmentFlex(frmMain &w) override { return w.judgmentFlex(); }
    void subReadAndCheckSelectedCompareType(frmMain &w) override { w.assessment()->subReadAndCheckSelectedCompareType(); }
    // The count is stored in the assessment commands, not in the window, and replaces the earlier
    // one.
    void setGridMissingBefore(frmMain &w, int count) override { w.assessment()->mMissingBefore = count; }
    void subSetupJudgmentFlex(frmMain &w, const TreeNode &node) override { w.assessment()->subSetupJudgmentFlex(node); }
    void TV_NodeClick(frmMain &w, int Index, const TreeNode &Node) override { w.hierarchyCommands().TV_NodeClick(Index, Node); }
    // The new node comes back through nodeAdded, which the caller provides; the function itself
    // returns nothing.
    void subAddSibling(frmMain &w, const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) override { w.hierarchyCommands().subAddSibling(PeerOfSiblingBeingAdded, Nme, nodeAdded); }
    void subRedraw(frmMain &w) override { w.hierarchyCommands().subRedraw(); }
    void subCloseInfoDocsForCurrentPair(frmMain &w) override { w.mDocuments->subCloseInfoDocsForCurrentPair(); }
    void subCloseAllSens(frmMain &w) override { w.mSensitivity->subCloseAllSens(); }
    DataGridView *dataGridView(frmMain &w) override { return w.dataGridView(); }
    AssessmentCommands *assessment(frmMain &w) override { return w.assessment(); }
    FlexGrid *flxData(frmMain &w) override { return w.flxData; }
    void SetMainToolbar(frmMain &w, const QString &mode) override { w.SetMainToolbar(mode); }
    // The name and the ID are passed by changeable reference, so the caller's own strings may
    // differ after the call. Pass copies where the originals are still needed.
    void subAddAltGlobalAndMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) override { w.hierarchyCommands().subAddAltGlobalAndMakeActive(AName, AID, quiet, refreshAfter); }
    void SetSelectedAlternativesCollection(frmMain &w) override { w.dataGridCommands().SetSelectedAlternativesCollection(); }
    void calcTotals(frmMain &w, int row) override { w.dataGridCommands().calcTotals(row); }
    void subAddAltGlobalDontMakeActive(frmMain &w, QString &AName, QString &AID, bool quiet, bool refreshAfter) override { w.hierarchyCommands().subAddAltGlobalDontMakeActive(AName, AID, quiet, refreshAfter); }
    // The results come back through the references from priorities to levels, all of them owned by
    // the caller. Only synWhat is purely an input.
    void subSynthesizeFrom(frmMain &w, int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) override { w.mSynthesis->subSynthesizeFrom(synWhat, priorities, maxPriority, altNames, infeasible, numAlt, levels); }
    frmPeople *QvcPeopleTableLoad(frmMain &w) override { return w.mGroup->QvcPeopleTableLoad(); }
    // A copy of the text at this moment; it doesn't follow a later change of toolbar.
    QString mMainToolbarSetTo(const frmMain &w) override { return w.mMainToolbarSetTo; }
    QLabel *pCover(frmMain &w) override { return w.pCover; }
    void reloadCmbPersonAndSetIndex(frmMain &w) override { w.mGroup->reloadCmbPersonAndSetIndex(); }
    FlexGrid *flxAlts(frmMain &w) override { return w.flxAlts; }
    QPointer<frmPeople> mFrmPeople(frmMain &w) override { return w.mFrmPeople; }
    // A flag of its own, read separately from the guarded pointer that mFrmRatIndiv returns.
    bool mfrmRatIndivLoaded(const frmMain &w) override { return w.mfrmRatIndivLoaded; }
    void mnuViewAllProCons(frmMain &w) override { w.mnuViewAllProCons(); }
    void mnuViewAltsAndInfoDocs(frmMain &w) override { w.mnuViewAltsAndInfoDocs(); }
    void subTVrefresh(frmMain &w) override { w.hierarchyCommands().subTVrefresh(); }
    void subViewClusterViewPane(frmMain &w) override { w.subViewClusterViewPane(); }
    void subViewTreeviewPane(frmMain &w) override { w.hierarchyCommands().subViewTreeviewPane(); }
    bool fcnFileInUse(frmMain &w, const QString &path) override { return FileCommandsOver::fcnFileInUse(w, path); }
    // Returns a copy, so changing the result leaves the window as it was; setOID is the way to
    // write it.
    QString OID(const frmMain &w) override { return w.OID; }
    void setOID(frmMain &w, const QString &oid) override { w.OID = oid; }
    bool mPreviewingOn(const frmMain &w) override { return w.mPreviewingOn; }
    void setPreviewingOn(frmMain &w, bool on) override { w.mPreviewingOn = on; }
    // The row is a 16-bit number, so a caller counting in int must stay at or below 32767.
    bool AltIsSelected(frmMain &w, qint16 row) override { return w.dataGridCommands().AltIsSelected(row); }
    QString shorten(frmMain &w, const QString &path, int how) override { return w.shorten(path, how); }
    qint16 mPlotWhat(frmMain &w) override { return w.mPlotWhat; }
    // The answer goes back to the caller unchanged, and it is the caller who has to act on it.
    bool fcnRevertCopyFirst(frmMain &w, const QString &description, const QString &what) override {
        return w.hierarchyCommands().fcnRevertCopyFirst(description, what);
    }
    QTimer *tmrAutoSave(frmMain &w) override { return w.tmrAutoSave; }
    void subCommandNotImplemented(frmMain &w, const QString &key) override { w.subCommandNotImplemented(key); }
    void subFileLoad(frmMain &w) override { ModelLoadingOver::subFileLoad(w); }
    TreeControl *TV1(frmMain &w) override { return w.TV1; }
    bool mWindowSwitchInProgress(frmMain &w) override { return w.mWindowSwitchInProgress; }
    // Two overloads share this name, one for a given node and one without; each goes to its
    // counterpart in the hierarchy commands.
    void updatePriorityTxts(frmMain &w, const TreeNode &node) override { w.hierarchyCommands().updatePriorityTxts(node); }
    void updatePriorityTxts(frmMain &w) override { w.hierarchyCommands().updatePriorityTxts(); }
    QWidget *vsELTVholder(frmMain &w) override { return w.vsELTVholder; }
    void setAppCaption(frmMain &w) override { ClosingOver::setAppCaption(w); }
    void setOptionsForBlankTV(frmMain &w) override { w.setOptionsForBlankTV(); }
};

// Installed as the library loads, before any window exists; the model's side
// reads the current main window through the readers installed with them.
struct InstallWindowParts {
    // Runs once, as the global object below is constructed. Both services are static locals, so
    // the addresses stored in Shell stay valid after the constructor returns.
    InstallWindowParts() {
        static WindowHandleOver handle;
        static WindowPartsOver parts;
        Shell::windowHandle = &handle;
        Shell::windowParts = &parts;
        // The readers look up the current window each time they are called, not now. They
        // therefore follow a change of main window, and give null while there is none.
        setCurrentWindowReaders([] { return modelOf(gProcess().gfrmMain); }, [] { return widgetOf(gProcess().gfrmMain); });
    }
} gInstallWindowParts;

} // namespace
