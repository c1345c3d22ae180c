// The host of NullHostsGroup.h.
#include "NullHostsGroup.h"
#include "NullHostParts.h"
#include "NullHostsAreas.h"
#include "NullHostsHierarchy.h"

#include "documents/frmRTF.h"
#include "group/GroupCommands.h"
#include "group/GroupWindowHost.h"
#include "hierarchy/HierarchyCommands.h"
#include "model/ModelContext.h"
#include "platform/KeyedCollection.h"

namespace QvTest {

namespace {

using namespace NullHostParts;

// Answers what a group window asks of its main window, with a model and no window behind it. Flags
// that have a field in GroupWindowRecord go there and the others into a HeldState keyed by name.
// Questions about absent controls get null, 0, false or empty text, and drawing requests mostly do
// nothing. The combine command, the keypad message and the revert copy pass to command objects
// over the same model. The remaining requests throw through missing, so a test that reaches one
// stops with its name. The factory at the end is how other code gets the host, since the class has
// internal linkage.
class NullGroupWindowHost final : public GroupWindowHost {
public:
    // With no record given, mRecord points at the host's own mOwnRecord, so it is never null and
    // the methods below use it unchecked. A given record is written in place, so the test can read
    // it while the window is still working.
    NullGroupWindowHost(ModelContext &model, GroupWindowRecord *record) : m(model), mRecord(record ? record : &mOwnRecord) {}

    void subCopyTv(TreeControl *, TreeControl *) override { missing("subCopyTv"); }
    void subEditNote() override { missing("subEditNote"); }
    void subSetToolbarIcons(ToolbarControl &) override {}   // no theme's pictures to give
    void ActiveSessionChanged() override {}                 // no session behind a model alone
    void setFrmPairIndiv(frmPairIndiv *) override {}        // no main window to hold it
    // Appends and never clears: two comparisons handed over leave two entries, the latest last,
    // and a record used again for a second host still holds the first one's entries.
    void showComparison(const Engine::ShownComparison &comparison) override { mRecord->shown << comparison; }
    void FlexToSpansMatrix(std::vector<std::vector<float>> &, int &, int &) override { missing("FlexToSpansMatrix"); }
    // A function with a result can consist of this call alone because missing throws and does not
    // come back, so no made-up value reaches the caller.
    std::vector<std::vector<QString>> JudgmentsInFlexArray() override { missing("JudgmentsInFlexArray"); }
    void subShowInfoDocsDuringPairwise() override { missing("subShowInfoDocsDuringPairwise"); }
    void subMoveToNextJudgmentCell() override { missing("subMoveToNextJudgmentCell"); }
    bool oktoChangeFormulaToPairwise(const QString &) override { missing("oktoChangeFormulaToPairwise"); }
    bool mfrmPairIndivLoaded() const override { return mRecord->pairIndivLoaded; }
    void setPairIndivLoaded(bool loaded) override { mRecord->pairIndivLoaded = loaded; }
    bool mNoteYes() const override { return state.get<bool>("mNoteYes"); }
    void setPairIndivDocumentPane(QTextEdit *) override {}   // no main window to show it
    void setDontRefreshToolbar(bool on) override { state.set("mDontRefreshToolbar", on); }
    void LoadFlexforClusterForCombined(TreeNode &) override { missing("LoadFlexforClusterForCombined"); }
    void subRecordJudgmentsInFlex() override { missing("subRecordJudgmentsInFlex"); }
    FlexGrid *judgmentFlex() override { return nullptr; }      // no judgment grid
    PairwiseView *pairwiseView() override { return nullptr; }
    void subSetupJudgmentFlex(const TreeNode &) override { missing("subSetupJudgmentFlex"); }
    Engine::ShownComparison assessmentComparison() override { missing("assessmentComparison"); }
    void mnuAssessmentCalculate_Click(bool) override { missing("mnuAssessmentCalculate_Click"); }
    bool mSwitchingModes() const override { return state.get<bool>("mSwitchingModes"); }
    void setSwitchingModes(bool on) override { state.set("mSwitchingModes", on); }
    QString mMainToolbarSetTo() const override { return {}; }   // no main toolbar
    void SetMainToolbar(const QString &) override {}
    void subTVrefresh() override { missing("subTVrefresh"); }
    void updatePriorityTxts(const TreeNode &) override { missing("updatePriorityTxts"); }
    void subCloseInfoDocsForCurrentPair() override {}   // no document pane
    void loadDocument(const QString &) override { missing("loadDocument"); }
    void subEditDocument(bool) override { missing("subEditDocument"); }
    frmPrint &mainPrintWindow() override { missing("mainPrintWindow"); }
    void printToPrinter(int, bool) override { missing("printToPrinter"); }
    void Form_Resize() override { missing("Form_Resize"); }
    void ShowDGInfoDocs() override { missing("ShowDGInfoDocs"); }
    void setRatIndivLoaded(bool loaded) override { mRecord->ratIndivLoaded = loaded; }
    // No icon is drawn; what stays is the flag, under the same key that mNoteYes() reads. After
    // showCellNoteIcon(true), mNoteYes() answers true, so the two spellings must stay alike.
    void showCellNoteIcon(bool hasNote) override { state.set("mNoteYes", hasNote); }
    // The result is a reference, so it has to name a member that lives as long as the host; a
    // collection made inside the function would be gone on return.
    const KeyedCollection<frmRTF *> &mcOpenInfoDocs() const override { return mNoDocuments; }
    bool mfrmRatIndivLoaded() const override { return mRecord->ratIndivLoaded; }
    FlexGrid *flxData() override { return nullptr; }   // no data grid: the ratings window marks no cell
    void calcTotals(int) override { missing("calcTotals"); }
    void refillDataGridIfShown() override {}   // no data grid shown
    TreeControl *TV1() override { missing("TV1"); }
    TreeControl *TV2() override { return nullptr; }    // no data grid's tree
    TabStrip *Tab1() override { return nullptr; }              // no tab strip
    ToolbarControl *tlbMain() override { return nullptr; }     // no main toolbar
    void tlbMain_ToolClick(const QString &) override { missing("tlbMain_ToolClick"); }
    void mnuFileSave_Click() override { missing("mnuFileSave_Click"); }
    void subRedraw() override { missing("subRedraw"); }
    bool mWindowSwitchInProgress() const override { return false; }
    void keypadVote(int, qint16, const QString &) override { missing("keypadVote"); }
    void technographerKey(KeypadCode::KeypadWindow &, const QString &) override { missing("technographerKey"); }
    void showFacilitatorPages() override { missing("showFacilitatorPages"); }
    void mnuEditCombineWhat_Click(int Index) override { group().mnuEditCombineWhat_Click(Index); }
    void subKeypadLimitMessage(int fromPID, int toPID, QWidget *owner) override {
        group().subKeypadLimitMessage(fromPID, toPID, owner);
    }
    void setPeopleLoaded(bool loaded) override { mRecord->peopleLoaded = loaded; }
    void pCoverOn(bool) override {}   // no window to cover
    int currentTab() override { return 0; }
    void subSwitchInAltDataGrid() override { missing("subSwitchInAltDataGrid"); }
    void subSetDataGridWithData() override { missing("subSetDataGridWithData"); }
    QString toolText(const QString &) override { return {}; }   // no toolbar
    QTimer *tmrAutoSave() override { return nullptr; }
    void reloadCmbPersonAndSetIndex() override {}   // no participant combo
    void setAppCaption() override {}                // no caption
    // Each call builds new hierarchy commands and drops them when the statement ends. Window state
    // their host held is lost with them; only what the command did to the model, and its answer,
    // remain.
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        return hierarchyCommands(m)->fcnRevertCopyFirst(description, what);
    }
    frmPrint &printWindow() override { missing("printWindow"); }
    void setFacilitatorLoaded(bool loaded) override { state.set("mfrmFacilitatorLoaded", loaded); }

private:
    // Built on first use and then kept, so the combine command and the keypad message run on one
    // GroupCommands, and a window that asks for neither never creates it.
    GroupCommands &group() {
        if (!mGroup) mGroup = groupCommands(m);
        return *mGroup;
    }
    ModelContext &m;
    GroupWindowRecord mOwnRecord;
    GroupWindowRecord *mRecord;
    HeldState state;
    KeyedCollection<frmRTF *> mNoDocuments;
    // Declared last and so destroyed first, while the record, the held state and the collection
    // above still exist.
    std::unique_ptr<GroupCommands> mGroup;
};

} // namespace

// The caller owns the result. The model is kept by reference, so it must outlive the host and the
// window that uses it.
std::unique_ptr<GroupWindowHost> nullGroupWindowHost(ModelContext &m, GroupWindowRecord *record) {
    return std::make_unique<NullGroupWindowHost>(m, record);
}

} // namespace QvTest
