// The window's commands a session runs, over a model alone: the
// hierarchy's and the assessment's over the model's own null hosts, the file
// steps over QvTest::LoadedModel's; the settings a host keeps on the window
// are held here. A command of another part of the window (the data grid,
// the synthesis, the participants', documents' and sensitivity windows, the
// panes, the window's exit) throws QvTest::MissingHostPart naming it.
#include "NullSessionHost.h"
#include "NullHostParts.h"

#include "assessment/AssessmentCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/ModelNodes.h"
#include "mainwindow/SessionWindow.h"
#include "model/ModelContext.h"

namespace QvTest {

class NullSessionWindow final : public SessionWindow {
public:
    explicit NullSessionWindow(LoadedModel &loaded) : mLoaded(loaded) {}

    void QVCMoveCopyNodeOrPlexOrDescentants(const TreeNode &fromNode, const TreeNode &toNode, int Operation) override { mLoaded.hierarchy().QVCMoveCopyNodeOrPlexOrDescentants(fromNode, toNode, Operation); }
    void QVCDeleteNode(const QString &NID, const QString &ParentNID, const QString &NodeName) override { mLoaded.hierarchy().QVCDeleteNode(NID, ParentNID, NodeName); }
    void QVCSetNodeText(const QString &NID, const QString &newText) override { mLoaded.hierarchy().QVCSetNodeText(NID, newText); }
    void QVCSetNodeEnforceMode(const QString &NID, bool newMode) override { mLoaded.assessment().QVCSetNodeEnforceMode(NID, newMode); }
    void subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded) override { mLoaded.hierarchy().subAddChild(ParentOfChildToAdd, Nme, nodeAdded); }
    void mnuEditSortClusterByPriority(const TreeNode &cluster) override { mLoaded.hierarchy().mnuEditSortClusterByPriority(cluster); }
    void subFindNextUnassessedNode(TreeNode &xNode) override { Nodes::subFindNextUnassessedNode(mLoaded.model, xNode); }
    void subFindNextUnassessedNodeBottomUp(TreeNode &xNode) override { Nodes::subFindNextUnassessedNodeBottomUp(mLoaded.model, xNode); }
    bool mnuNextUnassessed_Click(bool quiet) override { return mLoaded.hierarchy().mnuNextUnassessed_Click(quiet); }
    void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &) override { NullHostParts::missing("CheckCollectionOfAlternativesInDataGrid"); }
    void ConvertToPairwiseForAlternatives() override { mLoaded.assessment().ConvertToPairwiseForAlternatives(); }
    void InactivateAllAlternatives() override { mLoaded.hierarchy().InactivateAllAlternatives(); }
    void QVCSetAlternativeText(const QString &AID, const QString &newText) override { mLoaded.hierarchy().QVCSetAlternativeText(AID, newText); }
    void QvcExtractSelectedAlternatives(bool) override { NullHostParts::missing("QvcExtractSelectedAlternatives"); }
    void mnuEditAltName_Click(const QString &WhereToEdit) override { mLoaded.hierarchy().mnuEditAltName_Click(WhereToEdit); }
    void mnuEditAlternativeInactivate_Click() override { mLoaded.hierarchy().mnuEditAlternativeInactivate_Click(); }
    void mnuEditInsertAlt_Click() override { mLoaded.hierarchy().mnuEditInsertAlt_Click(); }
    void mnuEditSelectDeselectAll_Click(int) override { NullHostParts::missing("mnuEditSelectDeselectAll_Click"); }
    void ReplaceAltsFromDataGrid(bool) override { NullHostParts::missing("ReplaceAltsFromDataGrid"); }
    KeyedCollection<QVariant> QvcAssessmentCalculate(bool dontShowPriorities) override { return mLoaded.assessment().QvcAssessmentCalculate(dontShowPriorities); }
    void QvcAssessmentPairwise() override { mLoaded.assessment().QvcAssessmentPairwise(); }
    void cmdRatingsAssess_Click() override { mLoaded.assessment().cmdRatingsAssess_Click(); }
    void cmdRatingsTabExit_Click() override { mLoaded.assessment().cmdRatingsTabExit_Click(); }
    void mnuFormulasRatings_Click() override { mLoaded.assessment().mnuFormulasRatings_Click(); }
    void setCurrentObjFormula(const QString &WRT) override { mLoaded.model.setCurrentObjFormula(WRT); }
    void mnuAssessmentEditPasteJudgmentsFromClipboard(bool &noPrompt) override { mLoaded.assessment().mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt); }
    void mnuAssmentEditCopyToClipboard() override { mLoaded.assessment().mnuAssmentEditCopyToClipboard(); }
    void subSetPairwiseCompareCaptions() override { mLoaded.assessment().subSetPairwiseCompareCaptions(); }
    void QvcCopySynthesisDetailsToClipboard() override { NullHostParts::missing("QvcCopySynthesisDetailsToClipboard"); }
    frmSynthesis *QvcSynthesisLoad() override { NullHostParts::missing("QvcSynthesisLoad"); }
    void QvcSynthesize(bool) override { NullHostParts::missing("QvcSynthesize"); }
    void QvcCopySynthesisSummaryToClipboard() override { NullHostParts::missing("QvcCopySynthesisSummaryToClipboard"); }
    void mnuSensDo_Click(qint16) override { NullHostParts::missing("mnuSensDo_Click"); }
    SensClass *mSensClass() override { return nullptr; }
    QString QvcModelCurrentDataAlternativeAID() override { NullHostParts::missing("QvcModelCurrentDataAlternativeAID"); }
    void mnuDataEditCopy_Click(bool) override { NullHostParts::missing("mnuDataEditCopy_Click"); }
    void mnuDataEditPasteFromFile(QString &, bool) override { NullHostParts::missing("mnuDataEditPasteFromFile"); }
    void mnuDataEditSort_Click(int) override { NullHostParts::missing("mnuDataEditSort_Click"); }
    void mnuDataEditPaste_Click(bool) override { NullHostParts::missing("mnuDataEditPaste_Click"); }
    void mnuGoDataGrid_Click() override { NullHostParts::missing("mnuGoDataGrid_Click"); }
    void subInsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) override { mLoaded.assessment().subInsertDataAndNote(AID, WRT, Dat, Note); }
    void QvcDataAssessIndividual() override { NullHostParts::missing("QvcDataAssessIndividual"); }
    int QvcModelCurrentDataIndivAlternative() override { NullHostParts::missing("QvcModelCurrentDataIndivAlternative"); }
    void QvcMoveInDataIndiv(const QString &) override { NullHostParts::missing("QvcMoveInDataIndiv"); }
    frmPeople *QvcPeopleTableShow() override { NullHostParts::missing("QvcPeopleTableShow"); }
    void QvcPeopleTableUnload() override { NullHostParts::missing("QvcPeopleTableUnload"); }
    void subSetTVHolderColor() override { NullHostParts::missing("subSetTVHolderColor"); }
    void QvcAddPeople(const QVariantList &) override { NullHostParts::missing("QvcAddPeople"); }
    void QvcAddPeopleAndSetDesignatedFields(const QVariantList &, const QVariantList &, const QVariantList &) override {
        NullHostParts::missing("QvcAddPeopleAndSetDesignatedFields");
    }
    void QvcChangePersonDesignatedFields(int, const QVariantList &, const QVariantList &) override { NullHostParts::missing("QvcChangePersonDesignatedFields"); }
    qint16 QvcCopyPerson(float, const QString &, bool, bool) override { NullHostParts::missing("QvcCopyPerson"); }
    void QvcAssessmentPairwiseIndividuals() override { NullHostParts::missing("QvcAssessmentPairwiseIndividuals"); }
    void mnuGoPeople_Click() override { NullHostParts::missing("mnuGoPeople_Click"); }
    void qvcEditInformationDocumentforObjective(const QString &) override { NullHostParts::missing("qvcEditInformationDocumentforObjective"); }
    void qvcEditNoteForDatagridCell(const QString &, const QString &, int, int, int, int) override { NullHostParts::missing("qvcEditNoteForDatagridCell"); }
    void qvcEditNoteForObjective(const QString &, int, int, int, int) override { NullHostParts::missing("qvcEditNoteForObjective"); }
    void subCloseInfoDocsForDataGridCell() override { NullHostParts::missing("subCloseInfoDocsForDataGridCell"); }
    void mnuFileNew_Click() override { mLoaded.files.commands.mnuFileNew_Click(); }
    void mnuFileExit_Click() override { NullHostParts::missing("mnuFileExit_Click"); }
    void subDiscardWindow() override { NullHostParts::missing("subDiscardWindow"); }
    int fcnSaveAndContinueOrRevert(bool noPrompt) override { return mLoaded.files.closing.fcnSaveAndContinueOrRevert(noPrompt); }
    void subRevertToLastSave() override { mLoaded.files.reverting.subRevertToLastSave(); }
    void subShowWelcomeDialog() override { NullHostParts::missing("subShowWelcomeDialog"); }
    QLabel *pCover() override { return nullptr; }
    QWidget *vsELtvRightTopTop() override { NullHostParts::missing("vsELtvRightTopTop"); }
    QWidget *vsElLblPrtyObjectivesHolder() override { NullHostParts::missing("vsElLblPrtyObjectivesHolder"); }
    void ResetTVview() override { NullHostParts::missing("ResetTVview"); }
    void ShowHideAllTabs(bool) override { NullHostParts::missing("ShowHideAllTabs"); }
    void ShowTreeviewPanes(int) override { NullHostParts::missing("ShowTreeviewPanes"); }
    void mnuGoModelView_Click() override { NullHostParts::missing("mnuGoModelView_Click"); }
    void subViewAlternativeProConPane() override { NullHostParts::missing("subViewAlternativeProConPane"); }
    bool mModelIgnoreMinimumWindowSizeLimit() override { return mHeld.get<bool>("mModelIgnoreMinimumWindowSizeLimit"); }
    void setModelIgnoreMinimumWindowSizeLimit(bool value) override { mHeld.set("mModelIgnoreMinimumWindowSizeLimit", value); }
    void setDontTurnPcoverOff(bool value) override { mHeld.set("mDontTurnPcoverOff", value); }
    int mTmrGridFocusInterval() override { return mHeld.get<int>("mTmrGridFocusInterval"); }
    void setTmrGridFocusInterval(int value) override { mHeld.set("mTmrGridFocusInterval", value); }

private:
    LoadedModel &mLoaded;
    NullHostParts::HeldState mHeld;
};

std::unique_ptr<SessionWindow> nullSessionWindow(LoadedModel &loaded) { return std::make_unique<NullSessionWindow>(loaded); }

} // namespace QvTest
