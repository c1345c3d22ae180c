// One open model with the window that shows it. The session reaches the
// model and the window through its host (automation/SessionHost.h): a
// program's session owns exactly one frmMain for its whole life; a session
// over a model alone has none. It turns the window's events into its own
// events and into reports to its collection.
#pragma once
#include "automation/ObjectModel.h"
#include "mainwindow/SessionWindow.h"
#include "platform/KeyedCollection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <functional>
#include <vector>
#include <memory>

class frmMain;
class ModelContext;
class SessionHost;
class HierarchyCommands;
class TreeControl;
class TreeNode;
class frmPeople;
class frmSynthesis;
class SensWindow;
class frmPairIndiv;
class frmRatIndiv;
class QWidget;
namespace db { class Recordset; }
namespace SessionSupport { class UnattendedPrompts; }
struct QV2WordSpecs;
namespace WordExchange { struct State; }

// Panes of the model view the host can show.
enum WhichPanes2Show { LeftPane = 0, RightPane = 1, bothpanes = 2 };
// Direction of the automatic move in the data grid.
enum DataMoveDirection { DownColumns = 0, AcrossRows = 1 };

class Session : public QObject, public std::enable_shared_from_this<Session> {
    Q_OBJECT
public:
    // Creates and loads the main window (hidden); it becomes the current main window.
    Session();
    // Over the model and window parts the host gives.
    explicit Session(std::unique_ptr<SessionHost> host);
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
    // For Application only: hand the four collections to the window, which
    // inserts the plex below its selected node or in its place.
    void InsertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                 cInfoDocuments &documents);
    void InsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                              cInfoDocuments &documents);
    // Every alternative's priority of the participant shown, as copies.
    cAltPriorities ModelAltPriorities() const;

    // ---- the hierarchy as records (Session_nodes.cpp) -----------------------------
    // New collections of copies, keyed by NID. ModelNodes and the two covering
    // builders walk the tree in index order, strip priority texts from the
    // names (ModelNodes only) and compute global priorities, which they also
    // store in the participant's records; the other builders hand out the
    // stored global priorities. Every node carries a document and a note,
    // blank when it has none. A tree node without a definition or record of
    // the participant shown fails with QvError.
    // Without plain texts the documents and notes carry their rich texts only
    // (Text blank), for a caller that never reads the plain ones.
    cNodes ModelNodes(bool plainTexts = true);
    cNodes XModelNodes();                            // from the definitions alone, tree not used
    cNodes ModelCoveringObjectiveNodes();
    cNodes ModelNonCoveringObjectiveNodes();
    // The current node's children in display order / the current node's plex
    // breadth first. No current node fails; past the first node a field or
    // node that cannot be read is left empty or out.
    cNodes ModelCurrentNodeChildren();
    cNodes ModelNodesOfCurrentPlex();
    Automation::cNodeDefs ModelNodedefs() const;     // copies without Parent
    cInfoDocuments ModelInfoDocuments(bool plainTexts = true) const;   // every row of Documents, alternatives' too
    cNodeNotes ModelNodeNotes() const;               // the participant's non-empty notes
    cNodeNotes XModelNodeNotes() const;              // the same with empty Text
    // Tree nodes: children in display order without keys; the walks keyed by NID.
    KeyedCollection<TreeNode> ModelChildrenOfQVnode(const QVnode &node) const;
    KeyedCollection<TreeNode> CurrentNodeChildren() const;
    KeyedCollection<TreeNode> ChildrenOf(const TreeNode &xNode) const;
    KeyedCollection<TreeNode> ModelCoveringObjectives() const;
    KeyedCollection<TreeNode> LowerLevelCriteria() const;
    KeyedCollection<TreeNode> AllCriteria() const;
    // The window's own collections: a host's change of a definition reaches
    // the model's memory; the node records are for reading.
    cNodeDefs &NodeDefs() const;
    const cNodeInfo &NodeInfo() const;

    // ---- editing the hierarchy (Session_editing.cpp) ------------------------------
    // The moves and copies find both nodes in the tree by NID; an unknown NID
    // fails before anything changes.
    void CopyPlexAsChild(const QVnode &fromNode, const QVnode &childOfNode);
    void CopyNodeDescendants(const QVnode &fromNode, const QVnode &childOfNode);
    void MovePlexAsChild(const QVnode &fromNode, const QVnode &childOfNode);
    void MovePlexAsNextSibling(const QVnode &fromNode, const QVnode &childOfNode);
    QVariant DeleteNodeAndDescendants(const QVnode &NodeToDelete);   // always empty; the goal stays
    void SortClusterByPriority(const TreeNode &ClusterWRT);
    void SortAndRearrangeItems(std::vector<double> &p, std::vector<QString> &Key);
    void setModelNodeName(const QVnode &Node, const QString &newName);
    void setModelNodeEnforceMode(const QVnode &Node, bool newMode);
    // Pre-order walk of frmNode's plex into the collections (either may be null).
    void Traverse(const TreeNode &frmNode, KeyedCollection<TreeNode> *cAllCrit, KeyedCollection<TreeNode> *cLLCrit);
    void traverseByTvPosition(const TreeNode &frmNode, KeyedCollection<qint16> &colOfIndexes);
    void ModelAddTable(const QString &TableName);
    void ModelTableAddField(const QString &TableName, const QString &FieldName, const QString &fieldType,
                            qint16 fieldSize);
    // Adds the names as children of the current node in their order (empty
    // names after the first are skipped); false for an empty list.
    bool AddChildrenToCurrentNode(const QStringList &colOfChildrenNames);
    qint16 CurrentNodeChildClusterPosition(const QString &NID) const;   // 1-based, 0 when no child has it
    qint32 ModelLevelsBelowCurrentNode(const TreeNode &CurrentNode);    // the node itself counts as a level

    // ---- rolled-up values (Session_rollup.cpp) ------------------------------------
    // The alternative's stored values (table AltsValues) of participant PID,
    // rolled up to node NID through the local priorities of the participant
    // shown; 0 for whatever cannot be read.
    double NodeRolledUpValue(qint32 PID, const QString &NID, const QString &AID);
    // rs: the participant's and alternative's AltsValues rows; at a covering
    // objective it is left filtered to that objective's row.
    double NodeRolledUpValueRecursive(qint32 PID, const QString &NID, const QString &AID, const cNodes &cModelNodes,
                                      db::Recordset &rs);

    // ---- judgments (Session_judgments.cpp) ----------------------------------------
    // Every judgment is kept under its pair in character-code order: a pair
    // given the other way round is turned, j inverted (0 stays 0).
    // PostJudgment writes the record and the participant's row together;
    // InsertJudgment and ModelWriteJudgments change memory and the change flags.
    void PostJudgment(const QString &WRT, const QString &LeftNID, const QString &RightNID, bool inverse, float j);
    void InsertJudgment(const QString &WRT, const QString &LeftNID, const QString &RightNID, bool inverse, float j);
    void setModelWriteJudgments(const KeyedCollection<Judgment> &judgments);
    // The current node's pairs in display order, looked up under NID.
    Automation::cJudgments ModelClusterJudgments(const QString &NID) const;
    Automation::cJudgments ModelJudgments() const;   // copies of every judgment of the participant shown
    const cJudgments &Judgments() const;             // the window's own
    bool ClusterAllJudgmentsMade() const;            // the green indicator is shown
    bool ClusterCanCalculate() const;                // the yellow or green one is shown

    // ---- judgments through the clipboard (Session_judgmentclipboard.cpp) ----------
    void AssessCopyJudgmentsToClipboard();
    // Appends one text per pair of the current cluster ("3.0", "", "-2.0").
    void AssessCopyJudgmentsToCollection(QStringList &cJudgments);
    void AssessPasteJudgmentsFromClipboard();
    // "" on success, else why the list does not fit the current node.
    QString AssessPasteJudgmentsFromCollection(const QStringList &cJudgments);

    // ---- judgment modes, inconsistency, eigenvector (Session_modes.cpp) -----------
    QString ModelCurrentNodeJudgmentType() const;
    void setModelCurrentNodeJudgmentType(const QString &value);   // "N", "V" or "G" in any case; shows the tab
    QString ModelNodeJudgmentType(const QString &NID) const;      // "" without a record
    void setModelNodeJudgmentType(const QString &NID, const QString &value);   // exactly "N", "V" or "G"
    // Per active participant: E1 the PID, E2 the overall inconsistency. The
    // session comes back to its participant and visibility on every way out.
    KeyedCollection<Automation::ObjOfElements> ModelActiveParticipantsOverallIncon();
    KeyedCollection<QVariant> ModelActiveParticipantsInconsistencies(const QString &WRT);
    Judgment ModelInstanceCurrentNodeNthMostInconsistentJudgment(qint16 PID, qint16 M);
    // M and vSingle indexed from 1; fails with error 9 when either is too small.
    QString CalcRightEigen(qint16 n, const std::vector<std::vector<float>> &M, float &lambdaMax,
                           std::vector<float> &vSingle, qint32 &numMissing);

    // ---- documents and notes (Session_documents.cpp) ------------------------------
    // Plain text T as a document: bold 12-point text, T's special characters
    // written as RTF escapes. Infodoc receives the stored text.
    void InsertInfoDoc(const QString &NID, QString &Infodoc);
    void InsertInfoDocFromClipboard(const QString &NID);
    void InsertNoteForTreeviewNodeFromClipboard(const QString &PID, const QString &NID);
    void InsertNoteForAlternativeFromClipboard(const QString &PID, const QString &AID);
    // Replaces whole \fsN codes of the size From by those of To (points).
    void InfoDocChangeFontSize(const QString &NID, const QVariant &FromFontSize, const QVariant &ToFontSize);
    void InsertNoteForTreeViewNode(const QString &WRT, const QString &Note);   // the participant shown, in memory
    void InfoDocChangeRichText(const QString &NID, const QString &RichText);   // only an existing document
    QVInfoDocument ModelInfoDoc(const QString &NID) const;   // blank without a document
    // Rich text is stored as given, anything else wrapped as InsertInfoDoc wraps it.
    void setModelInfoDoc(const QString &NID, const QVInfoDocument &doc);
    // The component's own writers, which the clipboard members and the
    // import of documents use: rich text as the element's document (one
    // transaction, stamped), or as a participant's note of a node or an
    // alternative (in memory for the participant shown, else in the row).
    void StoreInfoDoc(const QString &NID, const QString &rtf);
    void StoreNodeNote(const QString &PID, const QString &NID, const QString &rtf);
    void StoreAlternativeNote(const QString &PID, const QString &AID, const QString &rtf);
    // The text InsertInfoDoc stores for plain text T.
    static QString wrappedDocument(const QString &T);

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
    // The allocation main window and its editors (error 91 when none opens or
    // none is open).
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
    // A PID or a participant's exact name ("" is the facilitator). With a
    // model open one that names nobody fails and changes nothing, and the
    // window switches only as the login would let it; before, a number is kept.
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

    // ---- alternatives (Session_alternatives.cpp) ----------------------------------
    // Global alternatives with the totals and costs the data grid shows for
    // them (read by the AID in column 0); active alternatives with the
    // synthesis from the current node. Blank documents and notes where none.
    cGlobalAlternatives ModelGlobalAlternatives();
    cActiveAlts ModelActiveAlternatives();
    // The alternatives' own notes (their records under the goal), by AID.
    cAlternativeNotes ModelAlternativeNotes() const;
    qint16 SelectAllGlobalalternatives();            // every global alternative selected; their number
    // The window's selection, filled from the grid's marks when empty.
    cAltsActive &SelectedAlternatives();
    // Row numbers (grid row n + 1) or AIDs; the host's list is turned into
    // AIDs in place and becomes the selection. A row the grid lacks fails
    // before anything changes.
    void setSelectedAlternatives(cAltsActive &alternatives);
    QString AddGlobalAlternative(QString &AName);    // the new AID
    QString AddGlobalAlternativeAndMakeActive(QString &AName);
    void ExtractSelectedAlternatives(bool bExtractForAllParicipants);
    void InactivateAllAlternatives();
    void setModelAlternativeName(const QVglobalAlt &alternative, const QString &newName);
    KeyedCollection<QString> *GlobalAlternatives() const { return nullptr; }   // always none
    const ::cAltsGlobal &GlobalAlternativeIDs() const;   // the window's own collections
    const cAltsActive &ActiveAlternatives() const;
    const ::cAltPriorities &AlternativePriorities() const;

    // ---- data and values (Session_data.cpp) ---------------------------------------
    // Copies with the alternatives' current names.
    Automation::cAltData ModelAlternativeWRTData() const;
    Automation::cAltValues ModelAlternativeWRTValues() const;
    cDataNotes ModelDataNotes() const;               // cells with a note only
    // Every item's pair must have a value record, else nothing changes;
    // posted values are marked changed and reach the file with the next save.
    void PostAltValues(const Automation::cAltValues &values);
    // The data grid on screen follows the datum once the event loop next
    // runs; dontRefreshDataGrid stays in the member's form for the hosts
    // that pass it, and no longer changes anything.
    void InsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note,
                           bool dontRefreshDataGrid = false);
    void PasteDataFromTabDelimitedFile(QString &fileName);   // "" lets the user choose
    const ::cAltData &AlternativeWRTData() const;    // the window's own collections
    const ::cAltData &AlternativeData() const;
    const ::cAltValues &AlternativeValues() const;
    void setLLCriteriaWhileInDataGrid(const KeyedCollection<QString> &objectives);
    // Every cell of the grid, alternative by alternative, bound to this
    // session's window; building reads only. One cell, the same way.
    cDGcells ModelDgCells();
    QVdgCell ModelDGCell(const QString &AID, const QString &WRT);

    // ---- participants as records (Session_people.cpp) -----------------------------
    cParticipants ModelParticipants() const;         // every row of People, by PID
    cParticipants ModelParticipantsActive() const;   // the rows of the active-participants query
    // Whole numbers only, else nothing changes; the query selects exactly them.
    void setModelParticipantsActive(const QVariantList &PIDs);
    // A read-only record set of People without the Password column, on a
    // connection of its own that lives as long as the record set.
    std::shared_ptr<db::Recordset> ModelParticipantsRecordset() const;
    QString PeopleSelectFromSqlString(const QString &sqlQuery);   // "Succeeded" or why not
    void CopyPersonJudgmentOrData(float fromPID, const cParticipants &cToPIDs, bool bcopyHierarchyJudgments = false,
                                  bool bcopyDataAndRatings = false);
    // Renames a column a user or host added to People; the format's own
    // columns, a name in use and a name that is no plain identifier are refused.
    void ModelPeopleColumnRename(const QString &OldName, const QString &NewName);

    // ---- formulas and intensities (Session_formulas.cpp) --------------------------
    void setModelFormulaIntensity(const QString &NID, const QString &IID, const llCritIntensity &value,
                                  const QString &IntensityName = QString());
    void setModelIntensity(Intensity &value, const QString &IID = QString());   // an empty IID gets a new one
    // The objective's use of IID (a new, unsaved record when it has none);
    // null for an unknown IID; an empty IID makes a new intensity named IntensityName.
    std::shared_ptr<llCritIntensity> ModelFormulaIntensity(const QString &NID, QString IID,
                                                           const QString &IntensityName = QString());
    // A new collection on every call; the session keeps the last one.
    std::shared_ptr<Automation::cLLcritIntensities> ModelLLCritIntensities();
    Automation::cLLcritIntensities ModelClusterLLIntensities();
    const Intensity &ModelIntensity(const QString &IID) const;   // the model's own; an unknown IID fails
    Automation::cIntensities ModelIntensities() const;
    void AddOrChangeDataFormula(qint16 formulaType, const QString &WRT);
    void MakeDataFormulaRatings(const QString &WRT);
    void MakeDataFormulaDecreasingUtilityCurve(const QString &WRT);
    void MakeDataFormulaIncreasingUtilityCurve(const QString &WRT);
    void MakeDataFormulaStep(const QString &WRT);
    void MakeDataFormulaDirect(const QString &WRT);
    void MakeDataFormulaNone(const QString &WRT);
    // The model's own records of WRT: ratings by priority from the highest,
    // any other type by step threshold from the lowest; keyed by IID.
    KeyedCollection<llCritIntensity *> CoveringObjectiveIntensities(const QString &WRT) const;
    const llCritIntensity &ModelNewIntensityAndLLCritIntensity(const QString &WRT, const QString &IntensityName,
                                                         double StepGE = 0, double Priority = 0, bool Dormant = false);
    const ::cIntensities &Intensities() const;
    const ::cLLcritIntensities &FormulaIntensities() const;
    cFormulas ModelFormulas() const;                 // FType as the type's name
    QVformula ModelFormula(const QString &WRT) const;   // FType as the code; blank without a formula
    // FType may be a code or a name; other text fails and changes nothing.
    void setModelFormula(const QVformula &value, const QString &WRT = QString());

    // ---- active sets, clipboard alternatives, linking (Session_activesets.cpp) ----
    // The model's active alternatives stored as participant PID's set (the
    // host's list is not read); PID must be a number.
    void SaveParticipantActiveAlternatives(const QVariant &PID, const cAltsActive &cActiveAlts);
    // Appends PID's stored set in ascending order of the AIDs' numbers.
    void RetrieveParticipantActiveAlternatives(const QVariant &PID, cAltsActive &cActiveAlts);
    void AddAlternativesFromClipboard(bool quiet);   // one name a line
    void ConvertForLinking();

    // ---- results by participant and their workbooks (Session_excel.cpp) -----------
    cParticipantsTotals ModelDgAltTotalsByInstance();
    cDgPidAltPriorities ModelDgAltPrioritiesByInstance();
    cParticipantsValues ModelDgAltValuesByInstance();
    cParticipantsData ModelDgAltDataByInstance();
    cParticipantsData ModelDgAltDataForInstance(qint32 &PID);
    void DgAltValuesByInstanceToExcelFormatted();
    void DgAltTotalsByInstanceToExcelFormatted();
    void DgAltPrioritiesByInstanceToExcelFormatted();
    void DgAltDataByInstanceToExcelFormatted();
    void DgAltPrioritiesByInstanceToExcel(bool &bPivotTable);
    void DgAltValuesByInstanceToExcel(bool &bPivotTable);
    void DgAltTotalsByInstanceToExcel(bool &bPivotTable);
    void DgAltDataByInstanceToExcelUnformatted();
    void DgAltTotalsAndRanksByInstanceToExcelPivotTable(QString &ReturnMsg);
    void SetExcelBorderAroundSelection();
    // The data-and-notes workbook of one alternative, out and back; an empty
    // label is given its default ("Instance:", "Alternative:"), which the caller receives.
    void DgAltDataAndNotesToExcel(QString &AIDToFromExcel, qint32 &NIDColumn, qint32 &CoveringObjectiveColumn, qint32 &DataColumn,
                                  qint32 &NoteColumn, qint32 &InfoDocColumn, QString &InstanceLabel, QString &AlternativeLabel);
    void ExcelDataAndNotesToDataGrid(QString &DocName, qint32 &NIDColumn, qint32 &DataColumn, qint32 &NoteColumn,
                                     qint32 &InfoDocColumn);

    // ---- the Word exchange document (Session_word.cpp) ----------------------------
    // Each export writes a new .docx in the export folder and opens it; no
    // options count as no borders. The readers change names, documents and
    // notes only when the whole file could be used.
    void ModelPlexToWord(const TreeNode *fromNode = nullptr, const QV2WordSpecs *specs = nullptr, bool Infodocs = false,
                         bool Notes = false, bool NotesForActivePartipants = false, bool IncludeHiddenNIDs = false,
                         bool NumberHierarchy = false);
    void AlternativesToWord(const QV2WordSpecs *specs = nullptr, bool Infodocs = false, bool Notes = false,
                            bool NotesForActivePartipants = false, bool IncludeHiddenAIDs = false,
                            bool ExtractedOnly = false);
    void WordDocToHierarchy(const QString &DocName);
    void WordDocToAlts(const QString &DocName);
    // While an export builds its document; otherwise they fail.
    void WORDinsertNormalCR();
    void WordStyleBorderShadow(const qint32 &Color);
    void WordStyleBorderUnderline(const qint32 &Color);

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
    // The record of one tree node with the participant's state of it, its
    // document and note from the collections given (blank when absent).
    QVnode nodeRecord(const TreeNode &n, const cInfoDocuments &docs, const cNodeNotes &notes, bool stripNames,
                      bool computeGpriority) const;
    bool fcnNoModel() const;                         // no model open in the window
    TreeNode currentNode() const;                    // the selected node; fails with none
    // Stores a note of participant PID (a number the model's People has; in
    // memory when it is the window's mPID) under a node (kind 0) or an
    // alternative (kind 1).
    // member: the host's name of the caller, which a refusal names.
    void storeNote(const char *member, const QString &PID, int kind, const QString &key, const QString &rtf);
    // The participants of the model as last read, in PID order: (PID, name).
    QList<QPair<int, QString>> participantsList() const;
    void subWrapInCover(const std::function<void()> &command);
    void subOnHostTree(QObject *TV, const std::function<void()> &command);
    void subReloadPersonCombo();

    void onFrmMainEvent(const QVariant &value);
    void onFrmMainPIDchanged();
    void onFrmMainActiveSessionChanged();
    void onFrmMainSessionModelChanged(int sessionID);
    void onFrmMainCurrentNodeChanged(const QVariant &node);
    void onFrmMainActiveSessionClosed();
    void onFrmMainTVDragDropFromAnotherSession(TreeControl *Source, TreeControl *Destination,
                                               const QString &CopyOrReplace);

    std::unique_ptr<SessionHost> mHost;
    QPointer<frmMain> mFm;   // the host's window, null without one: for the members that work the window itself
    ModelContext *model() const;   // the host's model, null once its window is gone
    ModelContext &m() const { return *model(); }
    SessionWindow &window() const;   // the window's commands a member runs
    HierarchyCommands &hierarchy() const;   // the hierarchy's commands over the model
    friend class Application;   // it discards the window of a session whose opening failed
    friend class SessionHostOverMain;   // it relays its window's events
    friend class QVdgCell;   // a cell the session built writes into its model
    friend class SessionSupport::UnattendedPrompts;   // it answers for the session's model
    QString mKey;
    qint16 mSessionID = 0;
    bool mSessionOpened = false;
    quintptr mParentPtr = 0;
    QVariant mEventObject;
    std::shared_ptr<QVnode> mCurrentQVNode;   // the record ModelCurrentQVNode last gave or answered
    std::shared_ptr<Automation::cLLcritIntensities> mLLCritIntensities;   // what ModelLLCritIntensities built last
    std::shared_ptr<WordExchange::State> mWord;   // the Word export in progress and its numbering
    WordExchange::State &wordState();
};
