// A host session's requests go to its main window's members.
#include "mainwindow/SessionWindow.h"
#include "mainwindow/frmMain.h"
#include "model/ModelFields.h"
#include "sensitivity/SensClass.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "documents/DocumentCommands.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "sensitivity/SensitivityCommands.h"
#include "synthesis/SynthesisCommands.h"

#include <QPointer>
#include <memory>
#include "hierarchy/ModelNodes.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

namespace {

// Carries the requests of a host session to one frmMain. sessionWindow wraps the window in a
// MainWindowSession and returns it as the SessionWindow interface, so the session works against
// that interface alone. A request reaches the window through w() and goes on to one of its command
// objects, to a function that is given the window or its model, or to a member of the window
// itself. The adapter keeps no state but its pointer to the window: settings are read from and
// written to the window's own fields, so both sides see the same value.
static_assert(int(SessionWindow::MoveAsChild) == int(frmMain::MoveAsChild) &&
              int(SessionWindow::MoveAsNextSibling) == int(frmMain::MoveAsNextSibling) &&
              int(SessionWindow::CopyAsChild) == int(frmMain::CopyAsChild) &&
              int(SessionWindow::CopyDescendants) == int(frmMain::CopyDescendants));

// Arguments and results pass through unchanged, so checks, prompts and defaults belong in the
// member that does the work. A new request needs a pure virtual in SessionWindow and its override
// here; without the override this class stays abstract and make_unique in sessionWindow does not
// compile.
class MainWindowSession final : public SessionWindow {
public:
    // Takes a reference, so there is a window at the start; only its address is kept and ownership
    // stays with the caller.
    explicit MainWindowSession(frmMain &window) : mWindow(&window) {}

    // Operation travels as a plain int, which is why the enumerators are compared at compile time:
    // MoveAsNextSibling arrives as 2 and must mean the same to frmMain. Renumbering one enum alone
    // stops the build instead of turning a move into a copy.
    void QVCMoveCopyNodeOrPlexOrDescentants(const TreeNode &fromNode, const TreeNode &toNode, int Operation) override {
        w().hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(fromNode, toNode, Operation);
    }
    void QVCDeleteNode(const QString &NID, const QString &ParentNID, const QString &NodeName) override {
        w().hierarchyCommands().QVCDeleteNode(NID, ParentNID, NodeName);
    }
    void QVCSetNodeText(const QString &NID, const QString &newText) override { w().hierarchyCommands().QVCSetNodeText(NID, newText); }
    // Handled by the assessment commands, although the node is named by its NID as in the
    // hierarchy requests. assessment() is dereferenced directly here and below, so it must exist
    // before a session asks.
    void QVCSetNodeEnforceMode(const QString &NID, bool newMode) override { w().assessment()->QVCSetNodeEnforceMode(NID, newMode); }
    // nodeAdded is passed on by reference, so what the command writes into it lands in the
    // caller's node.
    void subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded) override {
        w().hierarchyCommands().subAddChild(ParentOfChildToAdd, Nme, nodeAdded);
    }
    void mnuEditSortClusterByPriority(const TreeNode &cluster) override { w().hierarchyCommands().mnuEditSortClusterByPriority(cluster); }
    // The two searches work on the model rather than through a command object; xNode is both
    // handed in and open to change, and is the only way a result comes back.
    void subFindNextUnassessedNode(TreeNode &xNode) override { Nodes::subFindNextUnassessedNode(w().model(), xNode); }
    void subFindNextUnassessedNodeBottomUp(TreeNode &xNode) override { Nodes::subFindNextUnassessedNodeBottomUp(w().model(), xNode); }
    bool mnuNextUnassessed_Click(bool quiet) override { return w().hierarchyCommands().mnuNextUnassessed_Click(quiet); }

    void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts) override {
        w().dataGridCommands().CheckCollectionOfAlternativesInDataGrid(alts);
    }
    // Requests about alternatives are split by who does the work: this conversion belongs to the
    // assessment, the grid's rows to the data grid commands, the rest to the hierarchy commands.
    void ConvertToPairwiseForAlternatives() override { w().assessment()->ConvertToPairwiseForAlternatives(); }
    void InactivateAllAlternatives() override { w().hierarchyCommands().InactivateAllAlternatives(); }
    void QVCSetAlternativeText(const QString &AID, const QString &newText) override { w().hierarchyCommands().QVCSetAlternativeText(AID, newText); }
    void QvcExtractSelectedAlternatives(bool bExtractForAll) override { w().dataGridCommands().QvcExtractSelectedAlternatives(bExtractForAll); }
    void mnuEditAltName_Click(const QString &WhereToEdit) override { w().hierarchyCommands().mnuEditAltName_Click(WhereToEdit); }
    void mnuEditAlternativeInactivate_Click() override { w().hierarchyCommands().mnuEditAlternativeInactivate_Click(); }
    void mnuEditInsertAlt_Click() override { w().hierarchyCommands().mnuEditInsertAlt_Click(); }
    void mnuEditSelectDeselectAll_Click(int Index) override { w().dataGridCommands().mnuEditSelectDeselectAll_Click(Index); }
    void ReplaceAltsFromDataGrid(bool prompt) override { w().dataGridCommands().ReplaceAltsFromDataGrid(prompt); }

    KeyedCollection<QVariant> QvcAssessmentCalculate(bool dontShowPriorities) override {
        return w().assessment()->QvcAssessmentCalculate(dontShowPriorities);
    }
    void QvcAssessmentPairwise() override { w().assessment()->QvcAssessmentPairwise(); }
    void cmdRatingsAssess_Click() override { w().assessment()->cmdRatingsAssess_Click(); }
    void cmdRatingsTabExit_Click() override { w().assessment()->cmdRatingsTabExit_Click(); }
    void mnuFormulasRatings_Click() override { w().assessment()->mnuFormulasRatings_Click(); }
    // Goes straight to the model's fields, with no command object between.
    void setCurrentObjFormula(const QString &WRT) override { ModelFields::setCurrentObjFormula(w().model(), WRT); }
    // noPrompt is a reference to the caller's variable, which the command may change; a literal
    // true does not compile here.
    void mnuAssessmentEditPasteJudgmentsFromClipboard(bool &noPrompt) override {
        w().assessment()->mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt);
    }
    void mnuAssmentEditCopyToClipboard() override { w().assessment()->mnuAssmentEditCopyToClipboard(); }
    void subSetPairwiseCompareCaptions() override { w().assessment()->subSetPairwiseCompareCaptions(); }
    void QvcCopySynthesisDetailsToClipboard() override { w().mSynthesis->QvcCopySynthesisDetailsToClipboard(); }
    frmSynthesis *QvcSynthesisLoad() override { return w().mSynthesis->QvcSynthesisLoad(); }
    void QvcSynthesize(bool visible) override { w().mSynthesis->QvcSynthesize(visible); }
    void QvcCopySynthesisSummaryToClipboard() override { w().mSynthesis->QvcCopySynthesisSummaryToClipboard(); }
    void mnuSensDo_Click(qint16 Index) override { w().mSensitivity->mnuSensDo_Click(Index); }
    // data() gives the bare pointer out of the window's holder. It is null when there is no
    // coordinator, so the caller must test it.
    SensClass *mSensClass() override { return w().mSensClass.data(); }

    QString QvcModelCurrentDataAlternativeAID() override { return w().dataGridCommands().QvcModelCurrentDataAlternativeAID(); }
    void mnuDataEditCopy_Click(bool quiet) override { w().dataGridCommands().mnuDataEditCopy_Click(quiet); }
    // path is a reference too, so a path set by the command is seen by the caller.
    void mnuDataEditPasteFromFile(QString &path, bool quiet) override { w().dataGridCommands().mnuDataEditPasteFromFile(path, quiet); }
    void mnuDataEditSort_Click(int Index) override { w().dataGridCommands().mnuDataEditSort_Click(Index); }
    void mnuDataEditPaste_Click(bool quiet) override { w().dataGridCommands().mnuDataEditPaste_Click(quiet); }
    void mnuGoDataGrid_Click() override { w().dataGridCommands().mnuGoDataGrid_Click(); }
    // Listed with the data grid's requests, but the assessment commands do the work.
    void subInsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) override {
        w().assessment()->subInsertDataAndNote(AID, WRT, Dat, Note);
    }

    // The request and the member differ in name here: search for mnuDataAssessIndividual_click to
    // find the work.
    void QvcDataAssessIndividual() override { w().mGroup->mnuDataAssessIndividual_click(); }
    int QvcModelCurrentDataIndivAlternative() override { return w().mGroup->QvcModelCurrentDataIndivAlternative(); }
    void QvcMoveInDataIndiv(const QString &direction) override { w().mGroup->QvcMoveInDataIndiv(direction); }
    frmPeople *QvcPeopleTableShow() override { return w().mGroup->QvcPeopleTableShow(); }
    void QvcPeopleTableUnload() override { w().mGroup->QvcPeopleTableUnload(); }
    void subSetTVHolderColor() override { w().mGroup->subSetTVHolderColor(); }
    void QvcAddPeople(const QVariantList &colOfPeople) override { w().mGroup->QvcAddPeople(colOfPeople); }
    void QvcAddPeopleAndSetDesignatedFields(const QVariantList &colOfPeople, const QVariantList &colOfFieldNames,
                                            const QVariantList &colOfFieldValues) override {
        w().mGroup->QvcAddPeopleAndSetDesignatedFields(colOfPeople, colOfFieldNames, colOfFieldValues);
    }
    void QvcChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) override {
        w().mGroup->QvcChangePersonDesignatedFields(PID, colOfFieldNames, colOfFieldValues);
    }
    // fromPID is a float, while QvcChangePersonDesignatedFields takes an int. A float holds whole
    // numbers exactly up to 16,777,216; beyond that neighbouring numbers can merge.
    qint16 QvcCopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData) override {
        return w().mGroup->QvcCopyPerson(fromPID, ToName, bcopyJudgments, bcopyData);
    }
    void QvcAssessmentPairwiseIndividuals() override { w().mGroup->QvcAssessmentPairwiseIndividuals(); }
    void mnuGoPeople_Click() override { w().mGroup->mnuGoPeople_Click(); }

    void qvcEditInformationDocumentforObjective(const QString &NID) override { w().mDocuments->qvcEditInformationDocumentforObjective(NID); }
    // The four numbers run top, left, height, width, not in Qt's usual x, y, width, height. All
    // are ints, so the compiler does not notice a swap.
    void qvcEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top, int Left, int Height, int Width) override {
        w().mDocuments->qvcEditNoteForDatagridCell(AID, NID, Top, Left, Height, Width);
    }
    void qvcEditNoteForObjective(const QString &NID, int Top, int Left, int Height, int Width) override {
        w().mDocuments->qvcEditNoteForObjective(NID, Top, Left, Height, Width);
    }
    void subCloseInfoDocsForDataGridCell() override { w().mDocuments->subCloseInfoDocsForDataGridCell(); }

    void mnuFileNew_Click() override { FileCommandsOver::mnuFileNew_Click(w()); }
    void mnuFileExit_Click() override { w().mnuFileExit_Click(); }
    // If unloading destroys the window, mWindow becomes null, and no further request may be made
    // through this object.
    void subDiscardWindow() override { w().subDiscardWindow(); }
    int fcnSaveAndContinueOrRevert(bool noPrompt) override { return ClosingOver::fcnSaveAndContinueOrRevert(w(), noPrompt); }
    void subRevertToLastSave() override { RevertingOver::subRevertToLastSave(w()); }
    void subShowWelcomeDialog() override { FileCommandsOver::subShowWelcomeDialog(w()); }

    // This and the next two hand out the window's own widgets: they may be shown, hidden or
    // captioned, but not deleted or kept beyond the window's life.
    QLabel *pCover() override { return w().pCover; }
    QWidget *vsELtvRightTopTop() override { return w().vsELtvRightTopTop; }
    QWidget *vsElLblPrtyObjectivesHolder() override { return w().vsElLblPrtyObjectivesHolder; }
    void ResetTVview() override { w().ResetTVview(); }
    void ShowHideAllTabs(bool show) override { w().ShowHideAllTabs(show); }
    void ShowTreeviewPanes(int whichPanes) override { w().ShowTreeviewPanes(whichPanes); }
    void mnuGoModelView_Click() override { w().mnuGoModelView_Click(); }
    void subViewAlternativeProConPane() override { w().subViewAlternativeProConPane(); }
    bool mModelIgnoreMinimumWindowSizeLimit() override { return w().mModelIgnoreMinimumWindowSizeLimit; }
    void setModelIgnoreMinimumWindowSizeLimit(bool value) override { w().mModelIgnoreMinimumWindowSizeLimit = value; }
    void setDontTurnPcoverOff(bool value) override { w().mDontTurnPcoverOff = value; }
    int mTmrGridFocusInterval() override { return w().mTmrGridFocusInterval; }
    // Sets the field only; nothing here restarts a timer that is already running.
    void setTmrGridFocusInterval(int value) override { w().mTmrGridFocusInterval = value; }

private:
    // The session asks only while its window lives, as it did when it called
    // the window's members itself.
    frmMain &w() const { return *mWindow; }
    // A QPointer does not keep the window alive; it turns null when the window is destroyed. w()
    // dereferences it without a test, so the rule above is a precondition of every request.
    QPointer<frmMain> mWindow;
};

} // namespace

// The caller owns the adapter and destroys it through SessionWindow's virtual destructor, which
// leaves the window itself untouched.
std::unique_ptr<SessionWindow> sessionWindow(frmMain &window) { return std::make_unique<MainWindowSession>(window); }
