// One open model with its main window. The session owns exactly one frmMain
// for its whole life, reaches the model only through it, and turns the
// window's events into its own events and into reports to its collection.
#pragma once
#include "automation/PlexRecords.h"
#include "platform/KeyedCollection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class frmMain;
class TreeControl;
class TreeNode;
class frmPeople;
class frmSynthesis;
class SensWindow;
class frmPairIndiv;
class frmRatIndiv;
class QWidget;

// Panes of the model view the host can show.
enum WhichPanes2Show { LeftPane = 0, RightPane = 1, bothpanes = 2 };
// Direction of the automatic move in the data grid.
enum DataMoveDirection { DownColumns = 0, AcrossRows = 1 };

class Session : public QObject, public std::enable_shared_from_this<Session> {
    Q_OBJECT
public:
    // Creates and loads the main window (hidden); it becomes the current main window.
    Session();
    ~Session() override;

    // ---- identity -----------------------------------------------------------------
    QString Key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }
    qint16 SessionID() const { return mSessionID; }
    void setSessionID(qint16 id) { mSessionID = id; }
    bool SessionOpened() const { return mSessionOpened; }
    QVariant mStartupPathOfCaller;             // the host's start-up folder
    // Links the session to its collection once; a second call fails with
    // error 0x80000700 "Pointer already initialized".
    void SetParentPtr(quintptr address);
    quintptr ParentPtr() const { return mParentPtr; }
    int mModelPID = 0;                         // the participant shown, as the window last reported it

    // ---- the main window ----------------------------------------------------------
    frmMain *FormMain() const;
    void setForm(const QVariant &) {}          // accepted and ignored

    // ---- model name and connection ------------------------------------------------
    // The window's mAppFilename; empty while no model is open.
    QString ModelName() const;
    // Stores the name and prepares the window's connection to it.
    void setModelName(const QVariant &value);
    void GlobalConnectionSetup(const QString &ModelName);
    bool ModelExists(const QString &ModelName) const { return FileExists(ModelName); }
    // False for an empty name, a value that is not text, or a missing file.
    static bool FileExists(const QVariant &fileName);
    QString SessionParent() const;
    void setSessionParent(const QString &value);
    bool NotSavedFlag() const;
    void setNotSavedFlag(bool value);

    // ---- model lifecycle ----------------------------------------------------------
    // Opens the model named by the argument or by ModelName; failure leaves ModelName empty.
    void OpenExistingModel(const QString &sessionModelName = QString());
    // Creates a model file (".ahp" added where needed; the caller's text receives
    // the final name) with the goal "Goal: " + GoalDescription, and opens it.
    void OpenNewModel(QString &PathFileModelName, const QString &GoalDescription);
    bool fcnReplaceExistingFile(const QString &path);   // asks before a new model takes an existing file's place
    // The exit command of the window; false when refused because a group
    // assessment window's tree is current.
    bool ModelExit();
    // The exit command of the window; the user may keep it open.
    void Terminate();
    // Closes the model with every confirmation taken as answered yes; the window stays.
    void ModelClose();
    // Puts the model back as it was when it was opened (its first revert copy).
    void RevertToOriginal();

    // ---- display ------------------------------------------------------------------
    void Show();
    void ShowNonModal();
    void ShowModal();                          // returns when the user closes the window
    void Hide();
    bool WebForm() const;
    void setWebForm(bool value);
    bool AllModal() const;
    void setAllModal(bool value);
    QVariant HideSplashScreen() const;
    void setHideSplashScreen(const QVariant &value);
    QVariant Invisible() const;
    void setInvisible(const QVariant &value);  // hides or shows the session's windows
    // Shows the splash for at least 1000 ms, pumping events, unless the session
    // is hidden, a web form, all-modal, or the splash is switched off.
    void subShowSplash();

    // ---- events -------------------------------------------------------------------
    QVariant EventObject() const { return mEventObject; }
    void setEventObject(const QVariant &value) { mEventObject = value; }
    // The window's current hierarchy tree (a group assessment window's while one is in use).
    TreeControl *Treeview() const;
    // Reports an activation to the collection, as an activation of the window does.
    void ActiveSessionChanged();

    // ---- plexes between sessions ------------------------------------------------
    // Copies of the open model's data for a copy into another session: the
    // selected node's plex in level order with each node's note and document,
    // every judgment and alternative's priority of the participant shown, and
    // every information document of the model.
    cNodes ModelNodesOfCurrentPlex() const;
    cJudgments ModelJudgments() const;
    cAltPriorities ModelAltPriorities() const;
    cInfoDocuments ModelInfoDocuments() const;
    // For Application only: hand the four collections to the window, which
    // inserts the plex below its selected node or in its place.
    void InsertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                 cInfoDocuments &documents);
    void InsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                              cInfoDocuments &documents);

    // ---- windows and panes of the main window -------------------------------------
    // The host's tree (it already holds the hierarchy's nodes under their NIDs)
    // gets the captions, icons, expansion and selection of the window's own;
    // an object that is no tree control fails with error 13.
    void TreeviewResetAndExpand(QObject *TV);
    void TreeviewRefresh(QObject *TV);
    QVariant ViewTreeViewPane();
    bool ToggleQvCaption(bool Show);
    bool ToggleAnyFormCaption(qintptr frmHwnd, bool Show);
    void ShowTreeviewPanes(int whichPanes);          // WhichPanes2Show
    QVariant ToggleFormMainMenuBar(bool Show);
    QVariant ToggleFormPeopleQueryPane(bool Show);   // nothing while no participants window exists
    QVariant ToggleFormPeopleMenuBar(bool Show);
    QVariant ToggleTVUpperRightButtonBar(bool Show);
    QVariant ToggleTVUpperLeftButtonBar(bool Show);
    void ShowHideFormMainTabs(bool Show);
    // The pane and view commands leave the wait cover as visible as they found it.
    QVariant goDataView();
    QVariant ViewAlternativeProConPane();
    QVariant ViewAllProsConsPane();
    QVariant ViewAlternativesAndInfodocPanes();
    QVariant ViewClusterViewPane();
    QVariant GoModelView();
    // The participants window, modally; nothing in a session nobody can answer.
    QVariant GoPeopleTableView();
    QVariant ModelActiveWindow() const;             // the toolbar's view mode, "DATAGRID" or "DATAINDIV"
    QVariant CoverScreenMsg() const;
    void setCoverScreenMsg(const QVariant &value);
    bool coverOn() const;
    void setCoverOn(bool value);                     // true pins the cover until set false
    bool ModelIgnoreMinimumWindowSizeLimit() const;
    void setModelIgnoreMinimumWindowSizeLimit(bool value);
    bool ModelQuietMode() const;
    void setModelQuietMode(bool value);
    bool RedrawDataGrid();                           // always false

    // ---- navigation and the current node ------------------------------------------
    QString NextUnassessedTopDown();                 // "" when none follows; nothing moves
    QString NextUnassessedBottomUp();
    bool ModelAllAssessed() const;                   // as the last tree refresh found it
    // A new copy of the selected node's record on every read; with no node
    // selected, the record kept before (none on a fresh session).
    std::shared_ptr<QVnode> ModelCurrentQVNode();
    void setModelCurrentQVNode(const std::shared_ptr<QVnode> &node);   // a NID the tree lacks fails
    TreeNode ModelCurrentTVNode() const;
    void setModelCurrentTVNode(const TreeNode &node);
    QVariant MoveToNodeID(const QString &NID);       // 0, or the error number of the failed selection
    QVariant MoveToNextUnassessed();                 // true when it moved, empty otherwise
    int MoveToNodeNumber(int nn);                    // 0, or the error number of the failed selection

    // ---- file dialogs and new models ----------------------------------------------
    // The chosen path, "" when cancelled or when nobody can answer the dialog.
    QString ModelWelcomeDialog();
    QString ModelOpenDialog();
    // A new model with the goal "Goal: " + GoalDescription; "O" adds cList as
    // the goal's children, "A" shows the data grid and the alternatives' panes.
    // PathFileModelName receives the name with ".ahp" added where needed.
    void NewModelFromList(QString &PathFileModelName, const QString &GoalDescription, const QString &AltsOrObjs,
                          const QStringList &cList);
    QString ModelLastSavedDateTime();

    // ---- feature windows ----------------------------------------------------------
    SensWindow *SensitivityPerformanceForm() const;   // the open window, else none
    SensWindow *SensitivityDynamicForm() const;
    SensWindow *SensitivityGradientForm() const;
    SensWindow *SensitivityDifferenceForm() const;
    SensWindow *Sensitivity2DForm() const;
    void SensitivityPerformance();
    void SensitivityDynamic();
    void SensitivityGradient();
    void SensitivityDifference();
    void Sensitivity2D();
    void SensitivityOpenFour();
    void SensitivtyCloseAll();
    void SensitivityMakeAllInvisible(bool bInvisible);
    // The allocation main window (error 91 when none opens or none is open);
    // the editors are not in this version: each fails with ErrNotAvailable.
    QWidget *AllotrixMainForm();
    QWidget *AllotrixDependenciesForm();
    QWidget *AllotrixFundingPoolsForm();
    QWidget *AllotrixRisksForm();
    QWidget *AllotrixIncreasingBudgetsForm();
    QWidget *AllotrixGroupForm();
    QVariant AllotrixClose();
    // The group windows as the main window holds them: possibly none, possibly closed.
    QPointer<frmPairIndiv> PairIndivForm() const;
    QPointer<frmRatIndiv> RatIndivForm() const;

    // ---- participants -------------------------------------------------------------
    QVariant ModelPID() const { return mModelPID; }
    // A PID or a participant's exact name ("" is the facilitator); one that
    // names nobody changes nothing. With a model open the window switches.
    void setModelPID(const QVariant &value);
    QVariant ModelPIDname();                         // fails when nobody has mModelPID
    QString mModelPIDname;                           // the name the last read found
    // Whether Password is participant PID's, as the model was last saved.
    // Failed checks are rationed as the login's are (see PasswordAttempts.h).
    bool CheckPassword(const QVariant &PID, const QString &Password);
    QVariant FacilitatorFlag() const;
    void setFacilitatorFlag(const QVariant &value);  // true only after the supplied password checks
    // The password is kept for the login and the facilitator check and never
    // handed back: the read answers an empty text.
    QVariant UserSuppliedPassword() const;
    void setUserSuppliedPassword(const QVariant &value);
    QVariant NextPersonID() const;
    frmPeople *PeopleTableLoad();
    frmPeople *PeopleTableShow();
    void PeopleTableUnload();
    // Participants a host adds or changes in the model. The two adding members
    // take the revert copy "Before Adding People" first; all three reload the
    // toolbar's participant list. An empty list of names changes nothing.
    bool AddPeople(const QVariantList &colOfPeopleNames);   // false for an empty list
    void AddPeopleAndSetDesignatedFields(const QVariantList &colOfPeopleNames, const QVariantList &colOfFieldNames,
                                         const QVariantList &colOfFieldValues);
    void ChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues);
    // A new participant named ToName, with copies of fromPID's judgments and
    // data as the switches say; answers the new PID.
    qint32 CopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData);

    // ---- assessment, ratings and notes --------------------------------------------
    void AssessPairwise();
    // None while no model is open.
    std::shared_ptr<KeyedCollection<QVariant>> AssessCalculate(bool dontShowPriorities = false);
    std::shared_ptr<KeyedCollection<QVariant>> CalculateWRT(const QString &NID);
    QVariant ModelGoRatingsIntensities();
    QVariant ModelGoUtilityCurveSpecification();
    QVariant ModelRatingIntensitiesAssess();
    QVariant ModelRatingsIntensitiesAssessClose();
    void RecordUtilityCurveChanges();
    // Documents and notes: each opens the element's editor window.
    void ModelEditInformationDocumentforObjective(const QString &NID);
    void ModelEditNoteForObjective(const QString &NID, int Top = 0, int Left = 0, int Height = 0, int Width = 0);
    void ModelEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top = 0, int Left = 0,
                                      int Height = 0, int Width = 0);
    void EditCurrentAlternative();
    void InactivateAlternative();
    void InsertAlternative();

    // ---- data grid and synthesis --------------------------------------------------
    void MoveNextCoveringObjective();
    void MovePriorCoveringObjective();
    QString ModelCurrentDataCoveringObjective() const;   // "" off the covering objectives' columns
    void setModelCurrentDataCoveringObjective(const QString &NID);
    QString ModelCurrentDataAlternativeAID();
    // Both fill a grid that is out of date first, and neither asks to confirm.
    void CopyDataGridToClipboard();
    void PasteDataGridFromClipboard();
    void CopySynthesisDetailsToClipboard();
    void CopySynthesisSummaryToClipboard();
    void Syntheisize();
    frmSynthesis *SynthesisLoad();
    QString TotalsNormalizedAs() const;
    QVariant ModelSynthesisMode() const;            // "Ideal Mode" or "Distributive Mode"
    void setModelSynthesisMode(const QVariant &value);   // ideal only for true (-1); text that is no number fails

    // ---- group assessment ---------------------------------------------------------
    void AssessPairwiseIndividuals();
    // The pair moves and the calculation act on the open group pairwise
    // window; with none open they do nothing.
    void AssessPairwiseIndividualsMoveNextPair();
    void AssessPairwiseIndividualsMovePriorPair();
    void ClosePairwiseIndiv();
    QVariant AssessPairwiseIndividualsCalculate();
    QVariant AssessPairwiseIndividualsCalculateAndShowPriorities();
    void AssessDataIndividual();
    void AssessDataIndividualsMoveUp();
    void AssessDataIndividualsMoveDown();
    void AssessDataIndividualsMoveLeft();
    void AssessDataIndividualsMoveRight();
    void AssessDataIndividualsMoveTop();
    void MoveDownInDataIndivAssessments();
    void MoveLeftInDataIndivAssessments();
    void MoveRightInDataIndivAssessments();
    void MoveTopInDataIndivAssessments();
    QVariant ModelCurrentDataIndivAlternative();    // 1-based; 0 while the ratings window is closed
    void CloseDataIndiv();
    QVariant AssessDataIndividualsCalculate();

    // ---- options and decision state -----------------------------------------------
    // A value that does not convert to the property's type fails with error 13
    // and changes nothing; no setter marks the model changed.
    bool ModelAutoAdvance() const;                  // shared by every session of the process
    void setModelAutoAdvance(bool value);
    QVariant ModelJudgmentOrder() const;
    void setModelJudgmentOrder(const QVariant &value);
    bool ShowInfoDocsDuringPairwise() const;
    void setShowInfoDocsDuringPairwise(bool value);
    QVariant ShowInfoDocsDuringDataGrid() const;
    void setShowInfoDocsDuringDataGrid(const QVariant &value);
    QVariant AutoSaveEvery() const;
    void setAutoSaveEvery(const QVariant &value);
    bool OptAutoSave() const;
    void setOptAutoSave(bool value);                // false also stops the autosave (interval 0)
    bool ReplaceAllDataAndValues() const;
    void setReplaceAllDataAndValues(bool value);
    QVariant NextIntensityID() const;
    void setNextIntensityID(const QVariant &value);
    QVariant FormulaChanged() const;
    void setFormulaChanged(const QVariant &value);
    bool SynthesizeForCoveringObjectivesOnly() const;
    void setSynthesizeForCoveringObjectivesOnly(bool value);
    bool SynthesisIdealMode() const;
    void setSynthesisIdealMode(bool value);
    qint16 DecisionType() const;
    void setDecisionType(qint16 value);
    qint16 DecisionPhase() const;
    void setDecisionPhase(qint16 value);
    qint16 DecisionStep() const;
    void setDecisionStep(qint16 value);
    bool DecisionBottomUp() const;
    void setDecisionBottomUp(bool value);
    int DataMoveNextDiretion() const;               // DataMoveDirection
    void setDataMoveNextDiretion(qint64 value);     // beyond 16 bits fails with error 6
    QVariant TimerGridFocusInterval() const;
    void setTimerGridFocusInterval(const QVariant &value);

    // The error of a member whose feature is not in this version of the program.
    static constexpr int ErrNotAvailable = 438;

signals:
    void SessionEvent();
    void ActiveSessionChanged(qint16 SessionID);   // part of the interface; never raised
    void SessionModelChanged(qint16 SessionID);    // part of the interface; never raised
    void CurrentNodeChanged(const QVariant &CurrentNode);
    void ActiveSessionClosed();

private:
    void subNotifyParent(int index, const QVariant &argument = QVariant());
    void subUnloadSplash();
    // True while nobody can answer a prompt of the window: a hidden session or a web form.
    bool fcnUnattended() const;
    // The current tab of the window's main tab strip (0 the model view, 8 the data grid).
    QVariant fcnCurrentTab() const;
    // The record of one tree node with the participant's state of it.
    QVnode nodeRecord(const TreeNode &n) const;
    // The participants of the model as last read, in PID order: (PID, name).
    QList<QPair<int, QString>> participantsList() const;
    void subWrapInCover(const std::function<void()> &command);
    void subOnHostTree(QObject *TV, const std::function<void()> &command);
    void subReloadPersonCombo();
    [[noreturn]] static void subNotAvailable(const QString &member, const QString &feature);

    void onFrmMainEvent(const QVariant &value);
    void onFrmMainPIDchanged();
    void onFrmMainActiveSessionChanged();
    void onFrmMainSessionModelChanged(int sessionID);
    void onFrmMainCurrentNodeChanged(const QVariant &node);
    void onFrmMainActiveSessionClosed();
    void onFrmMainTVDragDropFromAnotherSession(TreeControl *Source, TreeControl *Destination,
                                               const QString &CopyOrReplace);

    QPointer<frmMain> mFm;
    QString mKey;
    qint16 mSessionID = 0;
    bool mSessionOpened = false;
    quintptr mParentPtr = 0;
    QVariant mEventObject;
    std::shared_ptr<QVnode> mCurrentQVNode;   // the record ModelCurrentQVNode last gave or answered
};
