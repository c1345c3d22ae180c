// What a host session asks of its main window: the window's commands behind
// the host's members (each named after the window member that does the work,
// so a grep for the member finds its host caller too), the few controls a
// host shows, hides or captions, and the settings a host keeps on the window.
// The session gets one from sessionWindow when it makes its window; it only
// asks.
#pragma once
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/KeyedCollection.h"

class QLabel;
class QWidget;
class SensClass;
class TreeNode;
class frmMain;
class frmPeople;
class frmSynthesis;
struct QVnode;

class SessionWindow {
public:
    virtual ~SessionWindow() = default;

    // ---- the tree ----
    // The operations of QVCMoveCopyNodeOrPlexOrDescentants, as frmMain numbers
    // them (the implementation checks they agree).
    enum MoveCopyOperation { MoveAsChild = 1, MoveAsNextSibling = 2, CopyAsChild = 3, CopyDescendants = 4 };
    virtual void QVCMoveCopyNodeOrPlexOrDescentants(const TreeNode &fromNode, const TreeNode &toNode, int Operation) = 0;
    virtual void QVCDeleteNode(const QString &NID, const QString &ParentNID, const QString &NodeName) = 0;
    virtual void QVCSetNodeText(const QString &NID, const QString &newText) = 0;   // the automation's rename
    virtual void QVCSetNodeEnforceMode(const QString &NID, bool newMode) = 0;   // the automation's node, by its NID
    virtual void subAddChild(const TreeNode &ParentOfChildToAdd, const QString &Nme, TreeNode &nodeAdded) = 0;
    virtual void mnuEditSortClusterByPriority(const TreeNode &cluster) = 0;
    virtual void subFindNextUnassessedNode(TreeNode &xNode) = 0;
    virtual void subFindNextUnassessedNodeBottomUp(TreeNode &xNode) = 0;
    virtual bool mnuNextUnassessed_Click(bool quiet) = 0;   // true when a node was selected

    // ---- alternatives ----
    virtual void CheckCollectionOfAlternativesInDataGrid(const KeyedCollection<QString> &alts) = 0;
    virtual void ConvertToPairwiseForAlternatives() = 0;
    virtual void InactivateAllAlternatives() = 0;
    virtual void QVCSetAlternativeText(const QString &AID, const QString &newText) = 0;   // throws for an unknown AID
    virtual void QvcExtractSelectedAlternatives(bool bExtractForAll) = 0;
    virtual void mnuEditAltName_Click(const QString &WhereToEdit) = 0;   // "" the list's row, "Data Grid" the grid's row
    virtual void mnuEditAlternativeInactivate_Click() = 0;
    virtual void mnuEditInsertAlt_Click() = 0;
    virtual void mnuEditSelectDeselectAll_Click(int Index) = 0;   // 0 select, 1 deselect every alternative row
    virtual void ReplaceAltsFromDataGrid(bool prompt) = 0;   // the active alternatives from the grid's rows

    // ---- assessment and synthesis ----
    virtual KeyedCollection<QVariant> QvcAssessmentCalculate(bool dontShowPriorities) = 0;
    virtual void QvcAssessmentPairwise() = 0;   // the automation's "assess pairwise": the pairwise command
    virtual void cmdRatingsAssess_Click() = 0;   // the intensities' priorities by pairwise comparison
    virtual void cmdRatingsTabExit_Click() = 0;   // back to the tab the ratings were entered from
    virtual void mnuFormulasRatings_Click() = 0;
    virtual void setCurrentObjFormula(const QString &WRT) = 0;   // the stored record; unset when there is none
    virtual void mnuAssessmentEditPasteJudgmentsFromClipboard(bool &noPrompt) = 0;
    virtual void mnuAssmentEditCopyToClipboard() = 0;
    virtual void subSetPairwiseCompareCaptions() = 0;
    virtual void QvcCopySynthesisDetailsToClipboard() = 0;
    virtual frmSynthesis *QvcSynthesisLoad() = 0;   // a new synthesis window, shown when this window is
    virtual void QvcSynthesize(bool visible) = 0;   // from the goal; visible has no effect
    virtual void QvcCopySynthesisSummaryToClipboard() = 0;
    virtual void mnuSensDo_Click(qint16 Index) = 0;
    virtual SensClass *mSensClass() = 0;   // the coordinator of this window's sensitivity windows, or none

    // ---- the data grid ----
    virtual QString QvcModelCurrentDataAlternativeAID() = 0;   // the AID of the grid's current row
    virtual void mnuDataEditCopy_Click(bool quiet) = 0;   // the whole data grid to the clipboard
    virtual void mnuDataEditPasteFromFile(QString &path, bool quiet) = 0;   // an empty path asks for the file
    virtual void mnuDataEditSort_Click(int Index) = 0;   // 0 ascending, 1 descending, by the current column
    virtual void mnuDataEditPaste_Click(bool quiet) = 0;   // the alternatives and data from tab-separated clipboard text
    virtual void mnuGoDataGrid_Click() = 0;
    virtual void subInsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) = 0;

    // ---- participants and the group's data ----
    virtual void QvcDataAssessIndividual() = 0;
    virtual int QvcModelCurrentDataIndivAlternative() = 0;   // position of its current alternative, 0 when closed
    virtual void QvcMoveInDataIndiv(const QString &direction) = 0;   // "UP", "DOWN", "LEFT", "RIGHT", "TOP"
    virtual frmPeople *QvcPeopleTableShow() = 0;   // the window, shown modeless
    virtual void QvcPeopleTableUnload() = 0;
    virtual void subSetTVHolderColor() = 0;   // the tree frame's colour by role and instance shown
    virtual void QvcAddPeople(const QVariantList &colOfPeople) = 0;
    virtual void QvcAddPeopleAndSetDesignatedFields(const QVariantList &colOfPeople, const QVariantList &colOfFieldNames,
                                                    const QVariantList &colOfFieldValues) = 0;
    virtual void QvcChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) = 0;
    virtual qint16 QvcCopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData) = 0;
    virtual void QvcAssessmentPairwiseIndividuals() = 0;
    virtual void mnuGoPeople_Click() = 0;   // a new participants window, shown modally

    // ---- documents and notes ----
    virtual void qvcEditInformationDocumentforObjective(const QString &NID) = 0;
    virtual void qvcEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top, int Left, int Height, int Width) = 0;
    virtual void qvcEditNoteForObjective(const QString &NID, int Top, int Left, int Height, int Width) = 0;
    virtual void subCloseInfoDocsForDataGridCell() = 0;

    // ---- the window's files ----
    virtual void mnuFileNew_Click() = 0;
    virtual void mnuFileExit_Click() = 0;   // asks about unsaved changes, then unloads the window
    virtual void subDiscardWindow() = 0;   // unloads without asking
    // Asks (or, with noPrompt, saves) as leaving the model does; the answer
    // as the window's member gives it (vbCancel: the session stays).
    virtual int fcnSaveAndContinueOrRevert(bool noPrompt) = 0;
    virtual void subRevertToLastSave() = 0;   // leaves the model without its changes
    virtual void subShowWelcomeDialog() = 0;

    // ---- panes, tabs and the window's settings ----
    virtual QLabel *pCover() = 0;   // the "Please wait..." cover; owned by the window
    virtual QWidget *vsELtvRightTopTop() = 0;   // top bar of the right area
    virtual QWidget *vsElLblPrtyObjectivesHolder() = 0;   // header row above the left panes
    virtual void ResetTVview() = 0;
    virtual void ShowHideAllTabs(bool show) = 0;
    virtual void ShowTreeviewPanes(int whichPanes) = 0;   // 0 left, 1 right, 2 both
    virtual void mnuGoModelView_Click() = 0;
    virtual void subViewAlternativeProConPane() = 0;
    virtual bool mModelIgnoreMinimumWindowSizeLimit() = 0;   // a resize may take the window below its smallest size
    virtual void setModelIgnoreMinimumWindowSizeLimit(bool value) = 0;   // sets mModelIgnoreMinimumWindowSizeLimit (a host's switch): a resize may take the window below its smallest size
    virtual void setDontTurnPcoverOff(bool value) = 0;   // sets mDontTurnPcoverOff: while true, pCoverOn(false) leaves the cover shown
    virtual int mTmrGridFocusInterval() = 0;   // milliseconds before the focus moves from the tab strip to the view
    virtual void setTmrGridFocusInterval(int value) = 0;   // a host's setting of mTmrGridFocusInterval
};

// The window's services to the host session that owns it
// (mainwindow/SessionWindowOverMain.cpp).
std::unique_ptr<SessionWindow> sessionWindow(frmMain &window);
