// A host session's requests go to its main window's members.
#include "mainwindow/SessionWindow.h"
#include "mainwindow/frmMain.h"
#include "sensitivity/SensClass.h"

#include <QPointer>
#include <memory>
#include "hierarchy/ModelNodes.h"

namespace {

static_assert(int(SessionWindow::MoveAsChild) == int(frmMain::MoveAsChild) &&
              int(SessionWindow::MoveAsNextSibling) == int(frmMain::MoveAsNextSibling) &&
              int(SessionWindow::CopyAsChild) == int(frmMain::CopyAsChild) &&
              int(SessionWindow::CopyDescendants) == int(frmMain::CopyDescendants));

class MainWindowSession final : public SessionWindow {
public:
    explicit MainWindowSession(frmMain &window) : mWindow(&window) {}

    void QVCMoveCopyNodeOrPlexOrDescentants(const TreeNode &fromNode, const TreeNode &toNode, int Operation) override {
        w().QVCMoveCopyNodeOrPlexOrDescentants(fromNode, toNode, Operation);
    }
    void QVCDeleteNode(const QString &NID, const QString &ParentNID, const QString &NodeName) override {
        w().QVCDeleteNode(NID, ParentNID, NodeName);
    }
    void QVCSetNodeText(const QString &NID, const QString &newText) override { w().QVCSetNodeText(NID, newText); }
    void QVCSetNodeEnforceMode(const QString &NID, bool newMode) override { w().QVCSetNodeEnforceMode(NID, newMode); }
    void subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded) override {
        w().subAddChild(ParentOfChildToAdd, Nme, nodeAdded);
    }
    void mnuEditSortClusterByPriority(const TreeNode &cluster) override { w().mnuEditSortClusterByPriority(cluster); }
    void subFindNextUnassessedNode(TreeNode &xNode) override { Nodes::subFindNextUnassessedNode(w(), xNode); }
    void subFindNextUnassessedNodeBottomUp(TreeNode &xNode) override { Nodes::subFindNextUnassessedNodeBottomUp(w(), xNode); }
    bool mnuNextUnassessed_Click(bool quiet) override { return w().mnuNextUnassessed_Click(quiet); }

    void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts) override {
        w().CheckCollectionOfAlternativesInDataGrid(alts);
    }
    void ConvertToPairwiseForAlternatives() override { w().ConvertToPairwiseForAlternatives(); }
    void InactivateAllAlternatives() override { w().InactivateAllAlternatives(); }
    void QVCSetAlternativeText(const QString &AID, const QString &newText) override { w().QVCSetAlternativeText(AID, newText); }
    void QvcExtractSelectedAlternatives(bool bExtractForAll) override { w().QvcExtractSelectedAlternatives(bExtractForAll); }
    void mnuEditAltName_Click(const QString &WhereToEdit) override { w().mnuEditAltName_Click(WhereToEdit); }
    void mnuEditAlternativeInactivate_Click() override { w().mnuEditAlternativeInactivate_Click(); }
    void mnuEditInsertAlt_Click() override { w().mnuEditInsertAlt_Click(); }
    void mnuEditSelectDeselectAll_Click(int Index) override { w().mnuEditSelectDeselectAll_Click(Index); }
    void ReplaceAltsFromDataGrid(bool prompt) override { w().ReplaceAltsFromDataGrid(prompt); }

    KeyedCollection<QVariant> QvcAssessmentCalculate(bool dontShowPriorities) override {
        return w().QvcAssessmentCalculate(dontShowPriorities);
    }
    void QvcAssessmentPairwise() override { w().QvcAssessmentPairwise(); }
    void cmdRatingsAssess_Click() override { w().cmdRatingsAssess_Click(); }
    void cmdRatingsTabExit_Click() override { w().cmdRatingsTabExit_Click(); }
    void mnuFormulasRatings_Click() override { w().mnuFormulasRatings_Click(); }
    void setCurrentObjFormula(const QString &WRT) override { w().setCurrentObjFormula(WRT); }
    void mnuAssessmentEditPasteJudgmentsFromClipboard(bool &noPrompt) override {
        w().mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt);
    }
    void mnuAssmentEditCopyToClipboard() override { w().mnuAssmentEditCopyToClipboard(); }
    void subSetPairwiseCompareCaptions() override { w().subSetPairwiseCompareCaptions(); }
    void QvcCopySynthesisDetailsToClipboard() override { w().QvcCopySynthesisDetailsToClipboard(); }
    frmSynthesis *QvcSynthesisLoad() override { return w().QvcSynthesisLoad(); }
    void QvcSynthesize(bool visible) override { w().QvcSynthesize(visible); }
    void QvcCopySynthesisSummaryToClipboard() override { w().QvcCopySynthesisSummaryToClipboard(); }
    void mnuSensDo_Click(qint16 Index) override { w().mnuSensDo_Click(Index); }
    SensClass *mSensClass() override { return w().mSensClass.data(); }

    QString QvcModelCurrentDataAlternativeAID() override { return w().QvcModelCurrentDataAlternativeAID(); }
    void mnuDataEditCopy_Click(bool quiet) override { w().mnuDataEditCopy_Click(quiet); }
    void mnuDataEditPasteFromFile(QString &path, bool quiet) override { w().mnuDataEditPasteFromFile(path, quiet); }
    void mnuDataEditSort_Click(int Index) override { w().mnuDataEditSort_Click(Index); }
    void mnuDataEditPaste_Click(bool quiet) override { w().mnuDataEditPaste_Click(quiet); }
    void mnuGoDataGrid_Click() override { w().mnuGoDataGrid_Click(); }
    void subInsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) override {
        w().subInsertDataAndNote(AID, WRT, Dat, Note);
    }

    void QvcDataAssessIndividual() override { w().QvcDataAssessIndividual(); }
    int QvcModelCurrentDataIndivAlternative() override { return w().QvcModelCurrentDataIndivAlternative(); }
    void QvcMoveInDataIndiv(const QString &direction) override { w().QvcMoveInDataIndiv(direction); }
    frmPeople *QvcPeopleTableShow() override { return w().QvcPeopleTableShow(); }
    void QvcPeopleTableUnload() override { w().QvcPeopleTableUnload(); }
    void subSetTVHolderColor() override { w().subSetTVHolderColor(); }
    void QvcAddPeople(const QVariantList &colOfPeople) override { w().QvcAddPeople(colOfPeople); }
    void QvcAddPeopleAndSetDesignatedFields(const QVariantList &colOfPeople, const QVariantList &colOfFieldNames,
                                            const QVariantList &colOfFieldValues) override {
        w().QvcAddPeopleAndSetDesignatedFields(colOfPeople, colOfFieldNames, colOfFieldValues);
    }
    void QvcChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) override {
        w().QvcChangePersonDesignatedFields(PID, colOfFieldNames, colOfFieldValues);
    }
    qint16 QvcCopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData) override {
        return w().QvcCopyPerson(fromPID, ToName, bcopyJudgments, bcopyData);
    }
    void QvcAssessmentPairwiseIndividuals() override { w().QvcAssessmentPairwiseIndividuals(); }
    void mnuGoPeople_Click() override { w().mnuGoPeople_Click(); }

    void qvcEditInformationDocumentforObjective(const QString &NID) override { w().qvcEditInformationDocumentforObjective(NID); }
    void qvcEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top, int Left, int Height, int Width) override {
        w().qvcEditNoteForDatagridCell(AID, NID, Top, Left, Height, Width);
    }
    void qvcEditNoteForObjective(const QString &NID, int Top, int Left, int Height, int Width) override {
        w().qvcEditNoteForObjective(NID, Top, Left, Height, Width);
    }
    void subCloseInfoDocsForDataGridCell() override { w().subCloseInfoDocsForDataGridCell(); }

    void mnuFileNew_Click() override { w().mnuFileNew_Click(); }
    void mnuFileExit_Click() override { w().mnuFileExit_Click(); }
    void subDiscardWindow() override { w().subDiscardWindow(); }
    int fcnSaveAndContinueOrRevert(bool noPrompt) override { return w().fcnSaveAndContinueOrRevert(noPrompt); }
    void subRevertToLastSave() override { w().subRevertToLastSave(); }
    void subShowWelcomeDialog() override { w().subShowWelcomeDialog(); }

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
    void setTmrGridFocusInterval(int value) override { w().mTmrGridFocusInterval = value; }

private:
    // The session asks only while its window lives, as it did when it called
    // the window's members itself.
    frmMain &w() const { return *mWindow; }
    QPointer<frmMain> mWindow;
};

} // namespace

std::unique_ptr<SessionWindow> sessionWindow(frmMain &window) { return std::make_unique<MainWindowSession>(window); }
