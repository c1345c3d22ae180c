// The window's own parts that are classes of their own (the priorities pane,
// the alternatives list, the font commands, the keys and timers): their hosts
// over this window, their making on first use, their end before the window's
// controls, and the forwarders of the members the rest of the program and the
// tests name on the window; and what the options helpers ask of the window.
#include "mainwindow/frmMain.h"

#include "hierarchy/TreeSupport.h"
#include "mainwindow/AltsList.h"
#include "mainwindow/FontSteps.h"
#include "mainwindow/PrioritiesPane.h"
#include "shell/TabSupport.h"
#include "mainwindow/WindowKeys.h"
#include "mainwindow/WindowOptions.h"
#include "output/print/frmPrint.h"
#include "mainwindow/toolbar/ToolStates.h"
#include "structuring/StructuringPanes.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "documents/DocumentCommands.h"
#include "external/MappingCommands.h"
#include "group/frmPairIndiv.h"
#include "hierarchy/HierarchyCommands.h"
#include "synthesis/SynthesisCommands.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include <QFrame>
#include <QSplitter>

namespace {

// Answers the pane's questions by reading the window at the time of the call and keeps no pointers
// of its own. A control that the window makes, replaces or clears later is therefore what the pane
// gets on its next call. prioritiesPane() hands the object over in a unique_ptr, so the window
// does not delete it.
class PrioritiesPaneOver final : public PrioritiesPaneHost {
public:
    explicit PrioritiesPaneOver(frmMain &f) : f(f) {}
    QStackedWidget *TabPages() override { return f.TabPages; }
    TabStrip *Tab1() override { return f.Tab1; }
    ToolbarControl *tlbMain() override { return f.tlbMain; }
    void ShowHideTab(int tab, bool show) override { f.ShowHideTab(tab, show); }
    void subConnectSynthesisEvents() override { f.mSynthesis->subConnectSynthesisEvents(); }
    int width() const override { return f.width(); }
    bool comparingIntensities() override { return f.assessment()->comparingIntensities(); }

private:
    // A reference, not ownership: the window must outlive this host, which is why subEndOwnParts()
    // deletes the parts while the window still stands.
    frmMain &f;
};

// Besides handing out the window's containers, this host passes the list's commands on to
// whichever object carries them out: the documents, the hierarchy's commands, the toolbar helpers
// or the window itself.
class AltsListOver final : public AltsListHost {
public:
    explicit AltsListOver(frmMain &f) : f(f) {}
    QFrame *vsElTvRightAltsHolder() override { return f.vsElTvRightAltsHolder; }
    QFrame *vsElTVTopRight2() override { return f.vsElTVTopRight2; }
    QWidget *vsElAltProConHolder() override { return f.vsElAltProConHolder; }
    QWidget *PCPic1() override { return f.PCPic1; }
    QWidget *vsELTVholder() override { return f.vsELTVholder; }
    ToolbarControl *tlbMain() override { return f.tlbMain; }
    QWidget *widget() override { return &f; }
    void loadDocument(const QString &objectID) override { f.mDocuments->loadDocument(objectID); }
    void subDrawProConPane(int which) override { f.subDrawProConPane(which); }
    void setgCurrentAltNum(int altNum) override {
        // The current alternative's number is kept in the model's structuring panes, not in the
        // window. If the model has no panes, of() gives null and the number is dropped without an
        // error.
        if (StructuringPanes *p = StructuringPanes::of(f.model())) p->gCurrentAltNum = altNum;
    }
    void mnuEditAlternativeInactivate_Click() override { f.hierarchyCommands().mnuEditAlternativeInactivate_Click(); }
    void mnuEditAltName_Click(const QString &whereToEdit) override { f.hierarchyCommands().mnuEditAltName_Click(whereToEdit); }
    void subSetAltsOrChildrenMenus() override { ToolStates::subSetAltsOrChildrenMenus(f); }
    void setToolShown(const QString &key, bool visible, bool enabled) override {
        TreeSupport::setToolShown(f, key, visible, enabled);
    }
    void setStatusBarCaption(const QString &text) override { f.setStatusBarCaption(text); }
    void updatePriorityTxts() override { f.hierarchyCommands().updatePriorityTxts(); }

private:
    frmMain &f;
};

class FontStepsOver final : public FontStepsHost {
public:
    explicit FontStepsOver(frmMain &f) : f(f) {}
    QWidget *widget() override { return &f; }
    // Qt's focusWidget() of the window, not of the application: it names the child that last took
    // the focus here, even while another window is active.
    QWidget *focusWidget() override { return f.focusWidget(); }
    TabStrip *Tab1() override { return f.Tab1; }
    TreeControl *TV1() override { return f.TV1; }
    FlexGrid *flxAlts() override { return f.flxAlts; }
    FlexGrid *PCs() override { return f.PCs; }
    // Null until the priorities pane has been made; asking for the grid does not make it.
    FlexGrid *flxPriorities() override { return f.flxPriorities(); }
    FlexGrid *flxFormulas() override { return f.flxFormulas; }
    FlexGrid *flxData() override { return f.flxData; }
    QWidget *vsELTVholder() override { return f.vsELTVholder; }
    QWidget *vsElClusterHolder() override { return f.vsElClusterHolder; }
    QWidget *vsElAltProConHolder() override { return f.vsElAltProConHolder; }
    StructuringPanes *structuringPanes() override { return StructuringPanes::of(f.model()); }
    bool mDataTabTreeClicked() const override { return f.mDataTabTreeClicked; }
    int toolState(const QString &key) override { return Tabs::toolState(f, key); }
    void subDrawClusterView(bool redraw) override { f.subDrawClusterView(redraw); }
    // Unlike flxPriorities() above, this goes through prioritiesPane(), so it makes the pane if
    // none exists yet.
    void vsELCalculatedPriorities_ResizeChildren() override { f.prioritiesPane().vsELCalculatedPriorities_ResizeChildren(); }
    void subPlaceMapIndicators() override { f.mMapping->subPlaceMapIndicators(); }

private:
    frmMain &f;
};

class WindowKeysOver final : public WindowKeysHost {
public:
    explicit WindowKeysOver(frmMain &f) : f(f) {}
    QWidget *widget() override { return &f; }
    TabStrip *Tab1() override { return f.Tab1; }
    QLabel *pCover() override { return f.pCover; }
    void pCoverOn(bool turnOn, bool hideText, const QString &text) override { f.pCoverOn(turnOn, hideText, text); }
    QTimer *tmrGridFocus() override { return f.tmrGridFocus; }
    QTimer *tmrStatusBarFromTab() override { return f.tmrStatusBarFromTab; }
    // The mode indexes the window's array directly, without a range check, so the caller has to
    // pass a valid one. Form_Resize, for example, accepts modes 1 to 3 before it indexes.
    FlexGrid *Flex(int mode) override { return f.Flex[mode]; }
    FlexGrid *flxData() override { return f.flxData; }
    // The order of the tests matters: the loaded flag and the pointer are checked before the print
    // window is asked whether it is visible. A print window that is loaded but hidden counts as
    // not shown.
    bool printPreviewShown() override { return f.mfrmPrintLaoded && f.mfrmPrint && f.mfrmPrint->isVisible(); }
    int mEnteredTabFrom() override { return f.mEnteredTabFrom; }
    bool comparingIntensities() override { return f.assessment()->comparingIntensities(); }
    // A write back into the window: the flag is the window's own, so other code that reads it
    // there sees the change at once.
    void setMDiscardTabChanges(bool discard) override { f.mDiscardTabChanges = discard; }
    void cmdRatingsTabExit_Click() override { f.assessment()->cmdRatingsTabExit_Click(); }
    void mnuGoDataGrid_Click() override { f.dataGridCommands().mnuGoDataGrid_Click(); }
    void mnuGoModelView_Click() override { f.mnuGoModelView_Click(); }
    void setStatusBarAndToolTips(int tab) override { f.setStatusBarAndToolTips(tab); }
    void subShowHelpForFocus() override { f.subShowHelpForFocus(); }

private:
    frmMain &f;
};

} // namespace

// Has to run before the window's controls and the model go, since the parts work with both.
// Clearing each pointer makes a second call harmless, because deleting null does nothing. It also
// means that a later call of an accessor such as altsList() would make a new part, so none should
// follow.
void frmMain::subEndOwnParts() {
    // Their controls' events end while the model is still here.
    delete mPrioritiesPane;
    mPrioritiesPane = nullptr;
    delete mAltsList;
    mAltsList = nullptr;
    delete mFontSteps;
    mFontSteps = nullptr;
    delete mWindowKeys;
    mWindowKeys = nullptr;
}

// ---- the priorities pane ----
PrioritiesPane &frmMain::prioritiesPane() {
    // The member is set after the constructor has returned. While the pane is being built,
    // flxPriorities() therefore still gives null, and a call of prioritiesPane() from there would
    // begin a second pane.
    if (!mPrioritiesPane) mPrioritiesPane = new PrioritiesPane(model(), std::make_unique<PrioritiesPaneOver>(*this), this);
    return *mPrioritiesPane;
}
// Reads the grid without making the pane, so callers must expect null. Form_Resize relies on this:
// with tab 4 current and no pane yet, it skips the column widths.
FlexGrid *frmMain::flxPriorities() const { return mPrioritiesPane ? mPrioritiesPane->flxPriorities : nullptr; }

// ---- the alternatives list beside the tree ----
AltsList &frmMain::altsList() {
    if (!mAltsList) {
        // The list's priorities follow the model through the hierarchy's commands (TreeFollower).
        (void)hierarchyCommands();
        // The list control is passed on the first call and not again, so flxAlts has to be set by
        // then. A resize can be that first call; the resize filter tests flxAlts before it comes
        // here.
        mAltsList = new AltsList(model(), flxAlts, std::make_unique<AltsListOver>(*this), this);
    }
    return *mAltsList;
}

// ---- the font size commands ----
static FontSteps &fontSteps(frmMain &f) {
    // Made without the window as a last argument, unlike the other three parts, so its end rests
    // on the delete in subEndOwnParts().
    if (!f.mFontSteps) f.mFontSteps = new FontSteps(f.model(), std::make_unique<FontStepsOver>(f));
    return *f.mFontSteps;
}
void frmMain::subFontUp() { fontSteps(*this).subFontUp(); }
void frmMain::subFontDown() { fontSteps(*this).subFontDown(); }

// ---- keys and timers ----
WindowKeys &frmMain::windowKeys() {
    if (!mWindowKeys) mWindowKeys = new WindowKeys(model(), std::make_unique<WindowKeysOver>(*this), this);
    return *mWindowKeys;
}
void frmMain::modelSaved() {
    // Goes through the accessor, so a save that comes before any other use of the keys and timers
    // makes their object first.
    windowKeys().mLastSaveTick = 0;
    // The main tree shows what was saved while the group window works in its own.
    if (mfrmPairIndivLoaded && mFrmPairIndiv) mFrmPairIndiv->modelSaved();
}

// ---- what the window's options helpers ask of it (WindowOptions.h) ----
void Options::Window::subSavePaneWidths(frmMain &main) { main.subSavePaneWidths(); }
// Called on the class with the window as its argument, so no host object has to be made for it.
void Options::Window::SaveRecentFiles(frmMain &main) { FileCommandsOver::SaveRecentFiles(main); }
// Can be null, as the pane may not have been used yet; the caller has to test it.
FlexGrid *Options::Window::flxPriorities(frmMain &main) { return main.flxPriorities(); }
