// A host session's requests go to its main window's members.
#include "automation/SessionWindow.h"
#include "mainwindow/WindowParts.h"
#include "mainwindow/frmMain.h"

#include <QPointer>
#include <memory>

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
    void QVCSetNodeEnforceMode(const QVnode &NodeToEdit, bool newMode) override { w().QVCSetNodeEnforceMode(NodeToEdit, newMode); }
    void subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded) override {
        w().subAddChild(ParentOfChildToAdd, Nme, nodeAdded);
    }
    void mnuEditSortClusterByPriority(const TreeNode &cluster) override { w().mnuEditSortClusterByPriority(cluster); }
    void subFindNextUnassessedNode(TreeNode &xNode) override { w().subFindNextUnassessedNode(xNode); }
    void subFindNextUnassessedNodeBottomUp(TreeNode &xNode) override { w().subFindNextUnassessedNodeBottomUp(xNode); }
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

    QString QvcModelCurrentDataAlternativeAID() override { return w().QvcModelCurrentDataAlternativeAID(); }
    void mnuDataEditCopy_Click(bool quiet) override { w().mnuDataEditCopy_Click(quiet); }
    void mnuDataEditPasteFromFile(QString &path, bool quiet) override { w().mnuDataEditPasteFromFile(path, quiet); }
    void mnuDataEditSort_Click(int Index) override { w().mnuDataEditSort_Click(Index); }

    void QvcDataAssessIndividual() override { w().QvcDataAssessIndividual(); }
    int QvcModelCurrentDataIndivAlternative() override { return w().QvcModelCurrentDataIndivAlternative(); }
    void QvcMoveInDataIndiv(const QString &direction) override { w().QvcMoveInDataIndiv(direction); }
    frmPeople *QvcPeopleTableShow() override { return w().QvcPeopleTableShow(); }
    void QvcPeopleTableUnload() override { w().QvcPeopleTableUnload(); }
    void subSetTVHolderColor() override { w().subSetTVHolderColor(); }

    void qvcEditInformationDocumentforObjective(const QString &NID) override { w().qvcEditInformationDocumentforObjective(NID); }
    void qvcEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top, int Left, int Height, int Width) override {
        w().qvcEditNoteForDatagridCell(AID, NID, Top, Left, Height, Width);
    }
    void qvcEditNoteForObjective(const QString &NID, int Top, int Left, int Height, int Width) override {
        w().qvcEditNoteForObjective(NID, Top, Left, Height, Width);
    }
    void subCloseInfoDocsForDataGridCell() override { w().subCloseInfoDocsForDataGridCell(); }

    void ResetTVview() override { w().ResetTVview(); }
    void ShowHideAllTabs(bool show) override { w().ShowHideAllTabs(show); }
    void ShowTreeviewPanes(int whichPanes) override { w().ShowTreeviewPanes(whichPanes); }
    void mnuGoModelView_Click() override { w().mnuGoModelView_Click(); }
    void subViewAlternativeProConPane() override { w().subViewAlternativeProConPane(); }
    bool mModelIgnoreMinimumWindowSizeLimit() override { return w().mModelIgnoreMinimumWindowSizeLimit; }
    int mTmrGridFocusInterval() override { return w().mTmrGridFocusInterval; }
    void setTmrGridFocusInterval(int value) override { w().mTmrGridFocusInterval = value; }

private:
    // The session asks only while its window lives, as it did when it called
    // the window's members itself.
    frmMain &w() const { return *mWindow; }
    QPointer<frmMain> mWindow;
};

} // namespace

std::unique_ptr<SessionWindow> WindowParts::sessionWindow(frmMain &window) { return std::make_unique<MainWindowSession>(window); }
