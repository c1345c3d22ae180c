// The host of NullHostsHierarchy.h.
#include "NullHostsHierarchy.h"
#include "NullHostParts.h"
#include "engine/EngineState.h"
#include "NullHostsStructuring.h"

#include "group/Participants.h"
#include "hierarchy/EditSupport.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/HierarchyHost.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "mainwindow/AltsList.h"
#include "mainwindow/frmOptions.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyEdits.h"
#include "platform/db/Connection.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "common/ProcessState.h"

#include <QDebug>
#include <QTest>
#include <QHash>
#include <QListWidget>
#include <QVariant>

namespace QvTest {

namespace {

using namespace NullHostParts;

// Lets the hierarchy's commands, the list beside the tree and the restructuring commands run
// without a main window. hierarchyCommands builds a host, hands it to new commands and then tells
// it which commands it serves, so requests that are really command work come back to them. The
// list's host and the restructuring host pass much of their work to that pair, and so share its
// toolbar and held state. Controls are optional: HierarchyModel's functions at the end create them
// on demand and enter them in parts, where the host looks at each call. CurrentModel separately
// swaps the process-wide window readers for its lifetime.
class NullHierarchyHost;

// The list beside the tree, when the test holds one: what the list asks of
// its window goes to the hierarchy's host and commands.
class NullAltsListHost final : public AltsListHost {
public:
    // The reference cannot outlive its target: the NullHierarchyHost owns the AltsList, which is
    // given this object to own.
    explicit NullAltsListHost(NullHierarchyHost &host) : h(host) {}
    QFrame *vsElTvRightAltsHolder() override { return nullptr; }
    QFrame *vsElTVTopRight2() override { return nullptr; }
    QWidget *vsElAltProConHolder() override { missing("vsElAltProConHolder"); }
    QWidget *PCPic1() override { missing("PCPic1"); }
    QWidget *vsELTVholder() override { missing("vsELTVholder"); }
    // Declared without a body because NullHierarchyHost is still an incomplete type here. The
    // bodies that call into it stand after that class.
    ToolbarControl *tlbMain() override;
    QWidget *widget() override;
    void loadDocument(const QString &) override {}   // no document pane to show it in
    void subDrawProConPane(int) override { missing("subDrawProConPane"); }
    void setgCurrentAltNum(int) override { missing("setgCurrentAltNum"); }
    void mnuEditAlternativeInactivate_Click() override;
    void mnuEditAltName_Click(const QString &whereToEdit) override;
    void subSetAltsOrChildrenMenus() override {}   // no menus
    void setToolShown(const QString &key, bool visible, bool enabled) override;
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void updatePriorityTxts() override;

private:
    NullHierarchyHost &h;
};

// Each getter and setter pair meets in mHeld under one key, so a key changed in one must be
// changed in the other. A value never set reads as false, 0 or empty text, because that is what an
// invalid QVariant converts to. Controls taken from parts are null until the test supplies them.
class NullHierarchyHost final : public HierarchyHost {
public:
    // The parts are kept as a pointer and read at each call, so a control entered after the
    // commands were made is still seen. Null is allowed and means no controls at all; otherwise
    // the parts must outlive the host.
    NullHierarchyHost(ModelContext &model, const HierarchyParts *parts) : m(model), parts(parts) {}
    // Set by hierarchyCommands once the commands exist, since they need the host for their own
    // construction. It is a plain pointer because the commands own this host, and owning them back
    // would make a cycle.
    HierarchyCommands *served = nullptr;   // the commands this host serves

    // The group's recalculation of the cluster for every participant, as the
    // window's group commands run it: nothing without a model database, put
    // off while calculations are deferred; the question they ask first about
    // a large cluster is the window's.
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        // Tested before the size and deferral checks, so a null node or a closed database neither
        // throws nor marks the model as needing recalculation.
        if (node.isNull() || !m.mAdoCn || !m.mAdoCn->isOpen()) return;
        // The limit is exclusive: with deferral off, 15 children go on to the calculation and 16
        // throw. forceCalculation does not get past this check, but deferral does, as it makes the
        // condition false.
        if (TreeSupport::childCount(node) > 15 && !gProcess().gDeferCalculations) missing("the deferral question of a large cluster");
        // Deferring only leaves a mark on the model. With deferral on and a cluster of 20, an
        // unforced call sets mNeedsRecalculation and returns, while a forced one calculates at
        // once.
        if (!forceCalculation && gProcess().gDeferCalculations) {
            m.mNeedsRecalculation = true;
            return;
        }
        Participants::calculateClusterForAll(m, node, [](const QString &) {});
    }
    void keepEntryRows(const QString &nid) override { commands().keepEntryRows(nid); }
    QLabel *lblTreeviewLeftHeader() const override { return parts ? parts->lblTreeviewLeftHeader : nullptr; }
    QListWidget *lst1() const override { return mLst1.get(); }
    // Takes ownership: the list set before is deleted here, and null just deletes it. A pointer
    // obtained from lst1() is therefore valid only until the next call.
    void setLst1(QListWidget *value) override { mLst1.reset(value); }
    bool mAddingNewNode() const override { return flag("mAddingNewNode"); }
    bool mAllowLabelEdit() const override { return flag("mAllowLabelEdit"); }
    void setAllowLabelEdit(bool value) override { set("mAllowLabelEdit", value); }
    bool mCaptionStrippedForEdit() const override { return flag("mCaptionStrippedForEdit"); }
    void setCaptionStrippedForEdit(bool value) override { set("mCaptionStrippedForEdit", value); }
    bool mDragCopy() const override { return flag("mDragCopy"); }
    void setDragCopy(bool value) override { set("mDragCopy", value); }
    bool mDragCopyWithoutRoot() const override { return flag("mDragCopyWithoutRoot"); }
    void setDragCopyWithoutRoot(bool value) override { set("mDragCopyWithoutRoot", value); }
    bool mDragMoveBelow() const override { return flag("mDragMoveBelow"); }
    void setDragMoveBelow(bool value) override { set("mDragMoveBelow", value); }
    QString mNewNodeDefaultName() const override { return held("mNewNodeDefaultName").toString(); }
    QString mNodeBeingAdded() const override { return held("mNodeBeingAdded").toString(); }
    void setNodeBeingAdded(const QString &value) override { set("mNodeBeingAdded", value); }
    QString nameOf(const QString &nid, const QString &caption) override { return EditSupport::nameOf(m, nid, caption); }
    void setNoTreeDrag(bool value) override { set("mNoTreeDrag", value); }
    float mParentEigenValueBeforeAdd() const override { return held("mParentEigenValueBeforeAdd").toFloat(); }
    void setParentEigenValueBeforeAdd(float value) override { set("mParentEigenValueBeforeAdd", value); }
    void setTreeArrowKeyDown(bool value) override { set("mTreeArrowKeyDown", value); }
    // No window: the questions, and what the commands keep on the window
    // (the entry rows of a node being named, the controls and the trash
    // can's window they make for it), have a hidden widget in its place.
    QWidget *promptParent() override { return &mStandIn; }
    void setFlxDataColFromTreeviewPosition() override { missing("setFlxDataColFromTreeviewPosition"); }
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void setToolVisible(const QString &key, bool visible) override { TreeSupport::setToolVisible(&mBar, key, visible); }
    void setTreeDragStarted(bool value) override { set("gTreeDragStarted", value); }
    TabStrip *Tab1() const override { return parts ? parts->Tab1 : nullptr; }
    void takeBackEntryRows(const QString &nid) override { commands().takeBackEntryRows(nid); }
    const void *judgmentGridEditor() const override { return nullptr; }

    // ---- the trash can: its window, made by the commands, held here ----
    frmTC *mFrmTC() const override { return mTrash.get(); }
    // Owns the window it is given, as setLst1 does its list, so passing null is how the trash
    // can's window is destroyed early. Otherwise it goes with the host.
    void setFrmTC(frmTC *value) override { mTrash.reset(value); }
    void mnuMappingDelete_Click(const QString &) override { missing("mnuMappingDelete_Click"); }
    void pCoverOn(bool) override {}   // no window to cover

    // ---- captions ----
    TreeControl *TV1() const override { return parts ? parts->TV1 : nullptr; }
    TreeControl *TV2() const override { return nullptr; }
    bool toolExists(const QString &key) override { return TreeSupport::toolExists(&mBar, key); }
    bool mWindowSwitchInProgress() const override { return false; }
    bool mSettingViewPriorityFills() const override { return flag("mSettingViewPriorityFills"); }
    void setSettingViewPriorityFills(bool value) override { set("mSettingViewPriorityFills", value); }
    void setDataGridHeadings() override { missing("setDataGridHeadings"); }
    void subsetflxAltsColWidths() override {
        if (AltsList *l = list()) l->subsetflxAltsColWidths();
    }
    // The fonts the options dialog shows while it is open.
    QString cmbFontNameText() override {
        // Both the dialog and its combo box may be null, so each is tested before use. An empty
        // string then stands for no font choice on show.
        frmOptions *o = frmOptions::fcnOpenInstance();
        return o && o->cmbFontName ? o->cmbFontName->currentText() : QString();
    }
    QString cmbFontSizeText() override {
        frmOptions *o = frmOptions::fcnOpenInstance();
        return o && o->cmbFontSize ? o->cmbFontSize->currentText() : QString();
    }

    // ---- tree commands ----
    ToolbarControl *tlbMain() const override { return &mBar; }
    QWidget *vsELFormContainer() const override { missing("vsELFormContainer"); }
    QSplitter *vsELTreeviewTabAll() const override { missing("vsELTreeviewTabAll"); }
    QWidget *vsELTVholder() const override { missing("vsELTVholder"); }
    QWidget *vsElClusterHolder() const override { missing("vsElClusterHolder"); }
    QWidget *vsElAltProConHolder() const override { missing("vsElAltProConHolder"); }
    QToolButton *vsElButtonTreeViewPane() const override { missing("vsElButtonTreeViewPane"); }
    QToolButton *vsElButtonClusterViewPane() const override { missing("vsElButtonClusterViewPane"); }
    QToolButton *vsElButtonProConPane() const override { missing("vsElButtonProConPane"); }
    QSplitter *vsElDataTabBottom() const override { missing("vsElDataTabBottom"); }
    QWidget *vsElDataBottomLeft() const override { missing("vsElDataBottomLeft"); }
    void setTVmode(int value) override { set("mTVmode", value); }
    int mTVWidthRightTab() const override { return held("mTVWidthRightTab").toInt(); }
    void setTVWidthRightTab(int value) override { set("mTVWidthRightTab", value); }
    void setCalledOptionsFromTab(int value) override { set("mCalledOptionsFromTab", value); }
    // The options dialog on the model, over its host without a window that
    // draws through these commands and the list the test holds.
    void subShowOptions() override {
        OptionsParts optionsParts;
        // The dialog's host gets the very grid and commands that this host uses, so a change made
        // in the options shows in the controls the test holds. The grid is null when the test has
        // none.
        optionsParts.flxAlts = flxAlts();
        optionsParts.hierarchy = &commands();
        frmOptions::subShowOptions(&m, optionsHost(m, &optionsParts));
    }
    void setButton(int value) override { set("mButton", value); }

    // ---- the tree's mouse ----
    void frmMainCurrentNodeChanged(const QVariant &) override {}   // no window to tell
    bool gTreeDragStarted() const override { return flag("gTreeDragStarted"); }
    bool mNoTreeDrag() const override { return flag("mNoTreeDrag"); }
    int mButton() const override { return held("mButton").toInt(); }
    bool mTreeArrowKeyDown() const override { return flag("mTreeArrowKeyDown"); }
    QWidget *vsElTvRightPCs() const override { missing("vsElTvRightPCs"); }
    void subReadAndCheckSelectedCompareType() override { missing("subReadAndCheckSelectedCompareType"); }
    void ShowHideTab(int, bool) override { missing("ShowHideTab"); }
    // No window: the comparison the model records as shown.
    Engine::ShownComparison shownComparison() override { return Engine::shownComparison(m); }

    // ---- the priority list beside the tree ----
    FlexGrid *flxAlts() const override { return parts ? parts->flxAlts : nullptr; }
    QLabel *lblSynMode() const override { return parts ? parts->lblSynMode : nullptr; }
    int currentTab() override { return 0; }
    void setToolShown(const QString &key, bool visible, bool enabled) override { TreeSupport::setToolShown(&mBar, key, visible, enabled); }
    void setToolState(const QString &key, int state) override { TreeSupport::setToolState(m, &mBar, key, state); }
    // The bar holds only tools a test has added, so existence is asked first. A missing tool reads
    // as 0, which a caller cannot tell from a tool whose state is 0; toolExists tells them apart.
    int toolState(const QString &key) override { return toolExists(key) ? mBar.Tools(key).State() : 0; }
    void subSetAltFlxText() override {
        if (AltsList *l = list()) l->subSetAltFlxText();
    }
    void subSwitchShowAltsOrChildren() override {
        // With no list this throws, unlike subSetAltFlxText and subsetflxAltsColWidths, which then
        // return quietly. A test that switches between alternatives and children has to call
        // flxAlts() on its HierarchyModel first.
        if (AltsList *l = list()) l->subSwitchShowAltsOrChildren();
        else missing("subSwitchShowAltsOrChildren");
    }
    void subCloseAllSens() override {}   // no sensitivity window open
    void calcTotals(int) override { missing("calcTotals"); }
    void refillIfShown() override {}   // no data grid shown

    // ---- adding nodes ----
    void setAddingNewNode(bool value) override { set("mAddingNewNode", value); }
    void setNewNodeDefaultName(const QString &value) override { set("mNewNodeDefaultName", value); }
    QString claimNodeID(const char *who) override { return EditSupport::claimNodeID(m, who); }
    void addNodeRecords(const QString &nid, const QString &name, const QString &parent) override {
        HierarchyEdits::addNodeRecords(m, nid, name, parent);
    }
    void loadDocument(const QString &) override {}   // no document pane to show it in

    // ---- global and active alternatives ----
    FlexGrid *flxData() const override { return nullptr; }
    int fcnAltsListRowOffset() const override { return AltsList::fcnAltsListRowOffset(m); }
    void mnuDataEditInsertAlternative_Click() override { missing("mnuDataEditInsertAlternative_Click"); }
    void CheckAcitiveAltsInDataFlex() override {}   // no data grid whose marks to set

    // ---- the drop on the tree ----
    bool isMainWindow(QWidget *) const override { return false; }   // no main window at all
    QString gDragDropBetweenModelsChoice() const override { return held("gDragDropBetweenModelsChoice").toString(); }
    void setDragDropBetweenModelsChoice(const QString &value) override { set("gDragDropBetweenModelsChoice", value); }
    void otherTlbMainPopupMenu(QWidget *, const QString &) override { missing("otherTlbMainPopupMenu"); }
    void frmMainTVDragDropFromAnotherSession(TreeControl *, TreeControl *, const QString &) override {
        missing("frmMainTVDragDropFromAnotherSession");
    }
    void subProConToTreeObjective() override { missing("subProConToTreeObjective"); }

    QWidget *standIn() { return &mStandIn; }
    AltsList *altsList() { return list(); }
    QVariant heldValue(const QString &name) const { return held(name); }
    HierarchyCommands &commands() {
        // Guards the time before hierarchyCommands has filled served. A request that needs the
        // commands while they are still being constructed ends here with a named error instead of
        // a null dereference.
        if (!served) missing("the hierarchy's commands");
        return *served;
    }

private:
    // The list's own steps over the list the test holds; none without one.
    AltsList *list() {
        // Checked at each call, so the list can appear after the host was made, and callers must
        // be ready for null.
        if (!parts || !parts->flxAlts) return nullptr;
        // Made once over the first grid found and then reused, so the list's own state lasts
        // between calls. The AltsList stays tied to that grid, so parts->flxAlts should not be
        // pointed at a different one afterwards.
        if (!mList) mList = std::make_unique<AltsList>(m, parts->flxAlts, std::make_unique<NullAltsListHost>(*this), nullptr);
        return mList.get();
    }
    QVariant held(const QString &name) const { return mHeld.value(name); }
    bool flag(const QString &name) const { return mHeld.value(name).toBool(); }
    // Replaces any earlier value under the name and stores it with its own type, so a float set
    // here is a float in the QVariant a test gets from held().
    template <class T> void set(const QString &name, const T &value) { mHeld.insert(name, QVariant::fromValue(value)); }

    ModelContext &m;
    const HierarchyParts *parts;
    QHash<QString, QVariant> mHeld;   // the window's state, as the commands set it
    // Members are destroyed from the last declared to the first, so the list, the trash window,
    // the list widget and the toolbar go before this widget and detach from it. Were it destroyed
    // first, QWidget would delete the children it still has, including ones these members own.
    // Keep it declared above them.
    QWidget mStandIn;   // goes after what is made on it
    // The window's toolbar, holding only the tools the test adds (HierarchyModel::tool).
    mutable ToolbarControl mBar{&mStandIn};
    std::unique_ptr<QListWidget> mLst1;
    std::unique_ptr<frmTC> mTrash;
    std::unique_ptr<AltsList> mList;
};

ToolbarControl *NullAltsListHost::tlbMain() { return h.tlbMain(); }
QWidget *NullAltsListHost::widget() { return h.standIn(); }
void NullAltsListHost::mnuEditAlternativeInactivate_Click() { h.commands().mnuEditAlternativeInactivate_Click(); }
void NullAltsListHost::mnuEditAltName_Click(const QString &whereToEdit) { h.commands().mnuEditAltName_Click(whereToEdit); }
void NullAltsListHost::setToolShown(const QString &key, bool visible, bool enabled) { h.setToolShown(key, visible, enabled); }
void NullAltsListHost::updatePriorityTxts() { h.commands().updatePriorityTxts(); }

// The restructuring commands' host: the hierarchy's commands and their host
// stand for the window.
class NullRestructureHost final : public RestructureHost {
public:
    // The tree is looked up once, here, and it is the model's own: TV1() gives it even when the
    // hierarchy host's TV1() is still null because no test has shown the tree. The commands and
    // the timer are borrowed and must outlive this host; the timer may be null.
    NullRestructureHost(ModelContext &model, HierarchyCommands &commands, QTimer *autoSave, std::function<void()> reload)
        : c(commands), mAutoSave(autoSave), mReload(std::move(reload)), mTree(TreeViews::mtv(model)) {}
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        // Goes through the hierarchy's host, so the same rules hold here: nothing without an open
        // database, a throw for a large cluster, a mark when deferred.
        c.host().CalculateWRTForAllPlayers(node, forceCalculation);
    }
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void GetNextNodeID(int Increment, bool RecetToZero) override { c.GetNextNodeID(Increment, RecetToZero); }
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) override { c.subDeleteNodeAndPutInTrash(NodeToDelete); }
    TreeControl *fcnTrashTree() override { return c.fcnTrashTree(); }
    void TrashCanIconOn() override { c.TrashCanIconOn(); }
    void subSetAltFlxText() override { c.host().subSetAltFlxText(); }
    void mnuViewLocalGlobalPriorities_Click(int view) override { c.mnuViewLocalGlobalPriorities_Click(view); }
    bool subCloseAllInfoDocsAndNotes() override { return true; }   // no document or note open
    QWidget *promptParent() override { return c.host().promptParent(); }
    QTimer *tmrAutoSave() override { return mAutoSave; }
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        return c.fcnRevertCopyFirst(description, what);
    }
    void pCoverOn(bool, bool, const QString &) override {}   // no window to cover
    void subFileLoad() override {
        // Tested first because calling an empty std::function throws std::bad_function_call, which
        // would not say what the test failed to supply.
        if (!mReload) missing("the model read again (subFileLoad)");
        mReload();
    }
    FlexGrid *flxAlts() override { return c.host().flxAlts(); }
    TreeControl *TV1() override { return mTree; }
    TabStrip *Tab1() override { return c.host().Tab1(); }
    QWidget *vsELTVholder() override { return nullptr; }   // no tree pane
    void subTVrefresh() override { c.subTVrefresh(); }
    void updatePriorityTxts() override { c.updatePriorityTxts(); }
    void subViewTreeviewPane() override {}   // no panes to switch
    void mnuViewAltsAndInfoDocs() override {}   // no pane beside the tree to switch
    Engine::ShownComparison shownComparison() override { return c.host().shownComparison(); }
    void subAddSibling(const TreeNode &PeerOfSiblingBeingAdded, const QString &Nme, TreeNode &nodeAdded) override {
        c.subAddSibling(PeerOfSiblingBeingAdded, Nme, nodeAdded);
    }
    void subAddAltGlobalAndMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter) override {
        c.subAddAltGlobalAndMakeActive(AName, AID, quiet, refreshAfter);
    }
    void setToolVisible(const QString &key, bool visible) override { c.host().setToolVisible(key, visible); }

private:
    HierarchyCommands &c;
    QTimer *mAutoSave;
    std::function<void()> mReload;
    TreeControl *mTree;
};

// Kept at namespace level because the reader installed below captures nothing. It looks here at
// each call, and so reports the model current at that moment and not the one at installation.
ModelContext *gCurrentModel = nullptr;   // the model a CurrentModel makes current

} // namespace

// The initializers save the earlier model and readers before the body replaces them; saving
// afterwards would record the new ones and the destructor would restore nothing.
CurrentModel::CurrentModel(ModelContext &m) : mModelBefore(gCurrentModel), mBefore(currentWindowReaders()) {
    gCurrentModel = &m;
    setCurrentWindowReaders([] { return gCurrentModel; }, []() -> QWidget * { return nullptr; });
}

CurrentModel::~CurrentModel() {
    // Puts back what this object found, so such objects must end in the reverse order of their
    // making. With one for model A and a second inside it for model B, the end of the second makes
    // A current again, and the end of the first brings back the state before both.
    gCurrentModel = mModelBefore;
    setCurrentWindowReaders(mBefore.model, mBefore.widget);
}

QVariant held(HierarchyHost &host, const char *name) {
    // Held values exist only in NullHierarchyHost, so another kind of host throws. A name that was
    // never set, or is misspelt, gives an invalid QVariant and no error, so a test should check
    // the key when it gets an unexpected false or 0.
    auto *h = dynamic_cast<NullHierarchyHost *>(&host);
    if (!h) missing("a held value of a window's host");
    return h->heldValue(QString::fromLatin1(name));
}

std::unique_ptr<RestructureHost> restructureHost(ModelContext &m, HierarchyCommands &commands, QTimer *autoSave,
                                                 std::function<void()> reload) {
    // The reload function is moved in and kept, so whatever it captured by reference has to live
    // as long as the returned host.
    return std::make_unique<NullRestructureHost>(m, commands, autoSave, std::move(reload));
}

std::unique_ptr<HierarchyCommands> hierarchyCommands(ModelContext &m, const HierarchyParts *parts) {
    auto host = std::make_unique<NullHierarchyHost>(m, parts);
    // The plain pointer is taken before the move, which leaves host empty. It stays good
    // afterwards because the commands now own the object.
    NullHierarchyHost *h = host.get();
    auto commands = std::make_unique<HierarchyCommands>(m, std::move(host));
    // This closes the circle. Without it, each request that the host sends back to its commands,
    // such as keepEntryRows or takeBackEntryRows, would throw.
    h->served = commands.get();
    return commands;
}

} // namespace QvTest

// A model's bar has none of these tools until they are added, so before this call toolExists
// answers false and toolState 0 for them. Call it before a command whose effect on the view tools
// is to be read.
void HierarchyModel::viewTools() {
    const char *const states[] = {"ID_ViewPriorityFills", "ID_ViewPriorityFillsOff", "ID_ViewLocalGlobalPriorities_0",
                                  "ID_ViewLocalGlobalPriorities_1", "ID_ViewLocalGlobalPriorities_2",
                                  "ID_ViewLocalGlobalPriorities_3", "ID_ViewLocalGlobalPriorities_4",
                                  "ID_ViewModeIdeal", "ID_ViewModeDistributive", "ID_ViewDataTotalCost_1",
                                  "ID_chkAutoRedraw", "ID_ViewAutoRedraw", "ID_ViewTreeview"};
    for (const char *k : states) tool(k, ToolKind::StateButton);
    for (const char *k : {"ID_FileConvertToCompleteHierarchy", "ID_FileConvertToIncompleteHierarchy", "ID_ViewMode"})
        tool(k, ToolKind::Button);
    // Only the two priority fill buttons are put in a group, and they must carry the same name to
    // belong together. This comes after the loop that made them as state buttons.
    tool("ID_ViewPriorityFills").setGroup(QStringLiteral("fills"));
    tool("ID_ViewPriorityFillsOff").setGroup(QStringLiteral("fills"));
}

FlexGrid &HierarchyModel::flxAlts() {
    if (!mList) {
        mList = std::make_unique<FlexGrid>();
        // Entering the grid in parts is what makes it visible to the hierarchy's host. Until then
        // the host has no list and its list steps do nothing or throw.
        parts.flxAlts = mList.get();
    }
    return *mList;
}

AltsList &HierarchyModel::altsList() {
    // Must come first: without a grid in parts the host's altsList() returns null, and the check
    // below would throw.
    flxAlts();
    auto *h = dynamic_cast<QvTest::NullHierarchyHost *>(&host());
    if (!h || !h->altsList()) QvTest::NullHostParts::missing("the list beside the tree");
    return *h->altsList();
}

void HierarchyModel::showTree() {
    // Entered before the events are connected, so a handler that asks the host for TV1 finds the
    // tree from the first event on.
    parts.TV1 = mtv();
    commands().subConnectTreeEvents();
    mtv()->expandAll();
    mtv()->show();
    // A failed QVERIFY records the failure and, by default, returns from this function only. The
    // calling test runs on, so it should look at QTest::currentTestFailed() if its next steps need
    // the tree on screen.
    QVERIFY(QTest::qWaitForWindowExposed(mtv()));
}

TabStrip &HierarchyModel::tabs() {
    if (!mTabs) {
        mTabs = std::make_unique<TabStrip>();
        // The order fixes each tab's position: Model View comes first and Data Grid ninth, which
        // is 8 when counted from 0. The host's currentTab() answers 0 whatever tab is selected
        // here.
        for (const char *c : {"&Model View", "&Numerical", "&Verbal", "&Graphical", "&Priorities", "&Synthesis", "-&Values",
                              "-&Formulas", "&Data Grid", "-&Utility Curve", "-&Ratings", "-P&articipants"})
            mTabs->AddTab(QString::fromUtf8(c));
        // Entered only after the strip is filled, so the host's Tab1() goes from null straight to
        // a strip with its tabs in place. Later calls return the same strip.
        parts.Tab1 = mTabs.get();
    }
    return *mTabs;
}
