// The open model apart from any window: where it lives and its connection,
// the participant shown, the record collections (read-only here; written
// through store(), model/ModelStore.h), the model properties, the change
// flags; the engine's working state is its own (model/EngineScratch.h). The main window inherits it
// (so members keep their names, frmMain::mcNodeDefs), and the computations
// that need a model but no window (engine, load, participant switch,
// combination, save) work on a ModelContext& and are tested without one.
// Keep it free of widgets: forward declarations only.
#pragma once
#include "common/ModelFacts.h"
#include "engine/ShownComparison.h"
#include "model/CopiedNode.h"
#include "model/HierarchyTree.h"
#include "model/HierarchyViews.h"
#include "model/ModelWindowHooks.h"
#include "model/records.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <array>
#include <vector>

class ModelQuestions;
class ModelChanges;
struct EngineScratch;
struct ModelCollections;
namespace db { class Connection; class FileLock; class Recordset; }
namespace LoadTree { class Assembly; }
namespace Engine { struct ClusterKeys; }

class ModelContext : public ModelFacts {
public:
    ModelContext();
    virtual ~ModelContext();
    ModelContext(const ModelContext &) = delete;
    ModelContext &operator=(const ModelContext &) = delete;

    // ---- what common's shared procedures read of the model (ModelContext_facts.cpp) ----
    QString modelNameForLog() const override;
    QStringList globalAlternativeNames() const override;
    QString facilitatorPasswordStored() const override;
    void keepSuppliedPassword(const QString &entered) override;
    QString databaseConnectionString() const override;
    void setUpDatabaseAgain() override;
    const std::vector<int> &activePIDs() const override;
    bool gridColumnKeyAtPos(int pos, QString &key) const override;
    bool sendsLogByEMail() const override;
    void setPromptToShowSensitivity(bool on) override;

    // ---- what a window adds to a computation ----
    // Who answers the questions the model's procedures ask and hears what
    // they say (ModelQuestions.h): the window that shows the model, else the
    // process's unattended asker.
    ModelQuestions &questions();
    void setQuestions(std::unique_ptr<ModelQuestions> asker);
    // What the model asks of the window that shows it and tells it
    // (model/ModelWindowHooks.h): the window's, installed by the window;
    // without one, the defaults of a model no window shows.
    ModelWindowHooks &windowHooks() { return *mWindowHooks; }
    const ModelWindowHooks &windowHooks() const { return *mWindowHooks; }
    // Null puts the defaults back (a window that goes).
    void setWindowHooks(std::unique_ptr<ModelWindowHooks> hooks);
private:
    std::unique_ptr<ModelQuestions> mQuestions;
    std::unique_ptr<ModelWindowHooks> mWindowHooks = std::make_unique<ModelWindowHooks>();
public:

    // ---- the host that drives the model ----
    QString mSessionParent;                // how a hosting program identifies itself
    bool mWebForm = false;
    bool mbInvisible = false;              // the host drives the model with the windows hidden
    bool mPromptAssumeOK = false;          // while true, confirmations are taken as answered yes
    bool mbQuiet = false;                  // no message boxes from the scale synchronisation
    bool mSynForCoveringObjectivesOnly = false;   // the synthesis ends at the covering objectives
    int mSessionID = -1;                   // the session number; -1 until an opening sets it
    bool mAllModal = false;                // every window the session opens is shown modally
    QString mNewModelFileName;             // read by the new-model command of a hidden window
    QString mNewModelGoalDescription;
    bool mCallFromDoEvents = false;        // set around our own event pumps; handlers ignore events then

    // ---- participant shown and model lifecycle ----
    float mPID = 0;                        // the participant shown
    bool mFacilitator = false;             // the model owner is working
    bool mCreatingNewDB = false;
    bool mOpeningModel = false;
private:
    bool mUnsavedState = false;            // what mEditsNotInWorkingCopy reads; only changes() sets it
public:
    // Edits in memory not yet written into the working copy: read-only, it
    // follows the changes the model notes (changes(): a change, the save or
    // a command's write into the copy, a failed save, a revert). Whether the
    // model file lacks work (these edits, or committed writes of the copy no
    // save has published) is UnsavedWork::any, which is what "unsaved" means.
    const bool &mEditsNotInWorkingCopy = mUnsavedState;
    // The model's change signal: every change the model makes is noted
    // there, which makes the model unsaved until the save (ModelChanges.h).
    ModelChanges &changes() { return *mChanges; }
    int mNextNodeID = 0;                   // 0 while no model is loaded

    // ---- model collections and load ----
private:
    std::unique_ptr<ModelCollections> mStore;   // made before the names below bind to it
public:
    // The open model in memory, rebuilt on every load (records: model/records.h),
    // read-only here; the model's operations write them (model/ModelStore.h).
    const cNodeDefs &mcNodeDefs;                    // hierarchy, then trash-can nodes, by NID
    const cNodeInfo &mcNodeinfo;                    // current participant, by NID
    const cJudgments &mcJudgments;                  // current participant, by WRT & N1 & N2
    const cAltsGlobal &mcAltsGlobal;                // by AID, in SOrder
    const cAltsActive &mcAltsActive;                // AID texts, no keys, in mcAltsGlobal order
    cAltsActive mcAltsActiveSavedWhileLinkingAlts;
    const cAltPriorities &mcAltsPrty;               // current participant, by AID & WRT
    const cAltData &mcAltsData;                     // current participant, by AID & WRT
    const cAltValues &mcAltsValues;                 // current participant, by AID & WRT
    const cLLcritFormulas &mcLLcritFormulas;        // by WRT
    const cIntensities &mcIntensities;              // by IID
    const cLLcritIntensities &mcLLcritIntensities;  // by WRT & IID
    cLLcritIntensities mcClusterLLcritIntensities;
    KeyedCollection<QString> mcLLcritWhileInFlxData;   // covering objectives' NIDs, grid order
    const cColumnDefs &mcGridColsDefs;              // by ColumnKey
    const cUDColsDefs &mcUDColsDefs;                // by UID
    const cUDColsData &mcUDColsData;                // every participant, by PID & AID & UID
    const cModelProperties &mcProperties;           // by PropertyName
    const cProCons &mcProCons;                      // this model's pros and cons, by PCid
    const cBackups &mcBackups;                      // revert points, oldest first

    // Model properties copied into the window by the load.
    QString mVersion;                        // layout version
    bool mAllowViewIndivPairwise = false;
    bool mAllowViewIndivData = false;
    int mNextAltID = 1;
    int mNextIntensID = 1;
    qint16 mNextUDColID = 1;
    qint16 mposIndex = 1, mposMID = 2, mposAlts = 3, mposTotals = 4, mposCosts = 5;
    qint16 mposUDCol = 5, mposUDAID = 0;
    qint16 mSynIdeal = -1;                   // -1 ideal, 0 distributive
    bool mIdealAltInDataGrid = false;
    int mOpenOption = 0;                     // 0 closed, 1 open, 2 with registration password
    int mCopyToPartcipantOption = 0;
    QString mNewUserPassword;                // registration password, scrambled
    QString mPeopleActive;                   // active-participants query
    // Makes a checked participants query the active one: "Succeeded", or the
    // reason it was refused, leaving the active query as it was (group/ModelContext_groupstate.cpp).
    QString QvcApplyPeopleSqlQuery(const QString &sqlQuery);
    // One participant's rows copied to another, in one transaction (model/ModelContext_people.cpp).
    void copyPersonmInfo(float fromPID, float toPID, bool copyHierarchy, bool copyData);   // throws QvError
    // A node of a copied plex: its source NID and the copy's.
    using ObjOfElements = CopiedNode;
    qint16 mDecisionType = 0, mDecisionPhase = 0, mDecisionStep = 0;
    bool mDecisionBottomUp = false;

    // Set by the load for other areas.
    qint16 mNodeNameFieldSize = 255;
    qint16 mAltNameFieldSize = 255;
    // What the open shortened, one line a name (ModelLoad::checkReadLimits),
    // for the window to tell; and the participants' names so shortened, by
    // PID, which the next save writes.
    QStringList mOpenShortened;
    QMap<qint64, QString> mShortenedPeopleNames;
    int mMIDFieldSize = 255;
    bool mMIDExists = false;
    bool mUDColsExist = false;
    bool mMappingExists = false;
    bool mGlobalMustsFlag = false;
    bool mUDAIDisOutline = false;            // user-defined key column holds dotted outline numbers
    qint16 mAltLevelCount = 0;               // deepest outline level built in the data grid; 0 none
    // Columns the data grid holds between the alternatives and the totals
    // column that the model does not keep (the user-key and outline-level
    // columns). They move the positions after them; the save writes the
    // positions without them, and refilling the grid drops them.
    qint16 mGridOnlyCols = 0;
    QString mLastFTypeShown;                 // formula type of the last covering objective shown
    int mDataGridCurrentCol = 6;
    int mDataGridPrevCol = 0;
    int mPathCharsLimit = 30;

    // Login.
    QString mFacilitatorName;
    QVariant mFacilitatorPassword;           // stored (scrambled) password, may be null
    QString mParticipantName;
    int mRevertTo = 0;                       // the revert dialog's choice (a position in mcBackups); non-zero while reopening for a revert
    QString mUserSuppliedPassword;           // the login's password (clear, in memory only)

    // What the model asks of the trees that show the hierarchy and the trash
    // can (model/HierarchyViews.h; the hierarchy area's hierarchy/TreeViews.h
    // holds those trees); null when no window shows the model: its own plain
    // trees are then all there is.
    std::unique_ptr<HierarchyViews> mHierarchyViews;
    // The hierarchy and the trash can's nodes (the root "T1" and the deleted
    // plexes below it) as plain data, with what the user edited on the trees
    // that show them taken in. Empty while the model holds none.
    const HierarchyTree &hierarchy();
    const HierarchyTree &trash();
    // A tree shows the hierarchy, or the model holds one of its own.
    bool holdsHierarchy();
    // The load's trees become the model's, and the views show them.
    void setHierarchyTrees(HierarchyTree hierarchy, HierarchyTree trash);
    // Both emptied, in the views and the model (the reset before a load).
    void clearHierarchyTrees();
    // A node added to the hierarchy as a root (empty parentKey) or as the
    // last child of parentKey (the tree that shows the hierarchy takes it,
    // and the model takes it from there), and a node removed with its plex
    // (the views redraw). Errors as the tree view's.
    void addHierarchyNode(const QString &parentKey, const QString &key, const QString &text);
    void removeHierarchyNode(const QString &key);
    // The plex topped by key in the hierarchy copied into the trash can as
    // the last plex below its root "T1" (made, with its definition, when the
    // trash can is empty): its nodes keep their keys and are named as their
    // definitions name them. The hierarchy keeps the plex (removeHierarchyNode
    // takes it out). False, with nothing changed, when the hierarchy has no
    // such node; QvError 35602 when the trash can holds one of its keys.
    bool putPlexInTrash(const QString &key);
    // The plex topped by key in the hierarchy copied into the trash can as
    // the last plex below its root "T1" (made, with its definition, when the
    // trash can is empty), under new keys: the next free node numbers, taken
    // breadth first so that the copy's top has the smallest; each copy named
    // as its original's definition names it (else by its caption without
    // priority groups), with a definition and a node record copied from the
    // original's (taking part, no global priority, changed). The hierarchy
    // keeps the plex. Returns the copy's top key; an empty key, with nothing
    // changed, when the hierarchy has no such node; a QvError, with nothing
    // changed, when the model has no free node number left.
    QString copyPlexIntoTrash(const QString &key);
    // A new node with no children in the hierarchy: the index-th child of
    // parentKey (0 for the first, -1 for after the last), or the index-th
    // root for an empty parentKey. QvError 35601 when the parent is absent,
    // 35602 for a key the hierarchy holds already, with nothing changed.
    void insertHierarchyNode(const QString &parentKey, int index, const QString &key, const QString &caption);
    // The plex topped by key moved, its nodes and their order kept, to be the
    // index-th child of parentKey (0 for the first, -1 for after the last,
    // counted without the plex) or the index-th root for an empty parentKey.
    // QvError 35601 for an absent key or parent, 35614 when parentKey lies in
    // the plex, 35600 for no such place, with nothing changed. A plex moved to
    // where it is already changes and notes nothing.
    void moveHierarchyPlex(const QString &key, const QString &parentKey, int index);
    // The plex topped by top in from (the trash can) copied into the
    // hierarchy as the index-th child of parentKey (-1 for after the last):
    // its nodes keep their keys, places and order and are named as their
    // definitions name them (else their captions without priority groups).
    // QvError 35601 for an absent top or parent, 35602 for a key the
    // hierarchy holds already, with nothing changed.
    void copyPlexIntoHierarchy(const HierarchyTree &from, const QString &top, const QString &parentKey, int index);
    // The plex topped by key taken out of the trash can (35601 when absent).
    void removeTrashPlex(const QString &key);
    // The children of key (the roots for an empty key) put in the order of
    // order, which names each of them once (else QvError 5, nothing changed);
    // the order they have already changes and notes nothing.
    void sortHierarchyChildren(const QString &key, const QStringList &order);
    // A node named anew: its definition's name (when it has one) and its
    // caption in the hierarchy (35601 for an absent key). The name it has
    // already is no edit of the user's: the model stays as saved as it was.
    void renameHierarchyNode(const QString &key, const QString &name, const QString &caption);
    // A node's caption in the hierarchy set, its definition's name kept (the
    // caption without its priority groups that a label edit starts from;
    // 35601 for an absent key, with nothing changed). The trees draw it; no
    // edit of the user's, it leaves the model as saved as it was.
    void setHierarchyCaption(const QString &key, const QString &caption);
    // A node with no children of the hierarchy: its parent's key (empty for a
    // root), its place among its parent's children (0 for the first), its
    // key, caption and tag.
    struct HierarchyLeaf {
        QString parent;
        int index = -1;
        QString key, caption, tag;
    };
    // Nodes with no children taken out of the hierarchy at once (a conversion
    // turns them into alternatives). Returns them as they were, in pre-order,
    // which insertHierarchyLeaves puts back where they were. QvError 35601
    // for an absent key, 5 for a node with children, with nothing changed.
    // One change is noted for each parent that lost children (for a root,
    // the root itself).
    std::vector<HierarchyLeaf> removeHierarchyLeaves(const QStringList &keys);
    // New nodes with no children put in the hierarchy at once, one after the
    // other in the order given: each the index-th child of its parent (-1
    // for after the last), or the index-th root for an empty parent, with its
    // caption and tag. QvError 35601 for a parent the hierarchy does not hold
    // before them, 35602 for a key it holds or one given twice, with nothing
    // changed. One change is noted for each parent that got children (for a
    // root, the root itself).
    void insertHierarchyLeaves(const std::vector<HierarchyLeaf> &leaves);
    // The hierarchy and the trash can: what the views show, handed in by
    // them before each read (model/HierarchyViews.h).
    HierarchyTree mHierarchy;
    HierarchyTree mTrash;
    // Nodes added to the model's own hierarchy since it was last read: the
    // tree is built once from them when it is next read, not once per node.
    std::shared_ptr<LoadTree::Assembly> mHierarchyAdded;
    void takeAddedNodes();
    quint64 mHierarchyRebuilds = 0;          // times a view's tree was taken whole (for tests)
    // The node's name (not its caption) holds the text, without regard to case.
    bool fcnNodeNameHolds(const QString &nid, const QString &text) const;
    // Typed text against mcClusterLLcritIntensities as it stands
    // (assessment/Ratings.h has the rules; assessment/ModelContext_ratingtext.cpp).
    int matchTextToIntensity(const QString &text);   // 1-based, 0 none (datagrid/DataGridCommands_edit.cpp)
    void matchTextToIntensity(const QString &text, int &position);
    QString RatingTextToIntensity(const QString &text);
    // Formulas (assessment/ModelContext_formulas.cpp; the rules are in
    // assessment/Formulas.h): the value of one datum under a covering
    // objective by its formula, and a node's formula type (empty for none).
    double DataToValueViaFormula(const QString &WRT, const QString &Data);
    double fcnStepDataToValue(const QString &WRT, double Data);
    QString ftypeOfNode(const QString &NID);
    // The formula being edited, of the covering objective shown on the curve
    // and ratings tabs: the stored record of mCurrentObjFormulaKey, or a new
    // record not recorded yet; null when there is none. Read-only: its type
    // and curve change through AssessmentEdits (editedFormula in
    // model/ModelStore.h for the model's own code).
    const llCritFormula *fcnCurrentObjFormula() const;
    QString mCurrentObjFormulaKey;
    void setCurrentObjFormula(const QString &WRT);             // the stored record; unset when there is none
    llCritFormula &setNewCurrentObjFormula(const QString &WRT); // a new record (every field empty but WRT)
    void unsetCurrentObjFormula();
    std::unique_ptr<llCritFormula> mNewObjFormula;   // the new record while it is not in mcLLcritFormulas
    QString mOrigFormulaType;                // its type when the editing began
    bool mFormulaChanged = false;            // it (or a rating intensities comparison) was changed and recorded
    bool mInsubFileLoad = false;             // a model is being loaded
    bool mIE = false;                        // the program itself is changing views and tools
    bool mStateWasChangedByUser = true;      // false while the program sets tool states
    bool mNotAllEvaluated = false;
    int mViewLocalGlobal = 1;
    bool mSensOpen = false;
    bool mIEDataEnter = false;

    // Guards of the load.
    int mAbort = 0;                          // 1: the connection setup gave up; -1: user abort
    bool mEnding = false;
    bool mBeginning = false;
    bool mClosingWindow = false;
    int mModelDataType = 0;

    // Change flags (the reset clears them, the model's edits raise them).
    bool mJdgChanged = false, mJdgInClusterChanged = false;
    bool mAltDataChanged = false, mAltValuesChanged = false;
    bool mLLcritFormulasChanged = false, mProConsChanged = false, mDocChanged = false;
    bool mUserMadeChanges = false, mNeedsReExtraction = false, mNeedsRecalculation = false;
    bool mPeopleUpdated = false, mTVchanged = true;
    bool mbWeightByPlayer = false, mbAlreadyPromptedToUseWeightings = false;
    bool mWasAlreadyInNodeClick = false;
    bool mFlxDataUpToDate = false, mFlxFormulasUpToDate = false;
    bool mClusterviewLoaded = false, mAllProConsLoaded = false, mInfoYes = false;
    bool mOptAutoSave = false;
    bool mDeleteAndReplacefromCollections = false;
    bool mSavingAtClose = false;
    QString mWasSelected;                    // NID of the remembered node, empty for none
    QString mNodeInFlex;                     // node shown in the judgment grid, empty for none
    int mLastCol = 0, mLastRow = 0;

    // Options of the calculation (the options dialog edits them).
    bool mCalcNeeded = false;
    bool mbLinkAltsInDataGrid = true;
    bool mReorderB4Compare = false;          // the cluster is compared in another order than the tree's

    // The user's options of how the model is shown and assessed: read from the
    // settings at start-up, edited by the options dialog and the host, read by
    // the views, the group windows, the synthesis and the printed reports.
    bool mSendEMail = false;                 // offer logged errors for mailing
    bool mPromptToShowSensitivity = true;    // offer the sensitivity graphs after judgments
    bool mClusterviewAutoScroll = false;
    bool mHideIdealAlternative = false;
    int mShowAlternativesOrChildren = 1;     // 1 alternatives, 2 children of the selected node
    int mOptJdgOrder = 0;                    // 0 next, 1 randomize, 2 diagonal
    int mOptAutoSaveEvery = 10;              // whole minutes; 0 or less: no autosave
    qint16 mDataMoveNextDirection = 0;       // 0 Enter moves down the column
    qint16 mShowNoneAidOrIndex = 0;          // 0 nothing, 1 IDs, 2 index before the names
    qint16 mNumOfDecimalsInDG = 3;
    qint16 mNumOfDecimalsInMV = 3;
    qint16 mNumOfDecimalsInTotals = 0;
    qint16 mFlexMode = 1;                    // pairwise grid in use, 1 to 3
    float mAltsGridFontSize = 12;
    QString mDataGridFontName;
    QString mFmtStr = QStringLiteral("##.##0");     // the number pattern of priorities shown
    QString mFmtStrMV = QStringLiteral("##.##0");
    bool mShowTotals = false, mShowCosts = false, mShowTreeview = false;
    bool mShowUDcolumns = true, mShowMapKey = true;
    bool mAnon = false;                      // participants are shown without their names
    bool mShowInfoDocsDuringPairwise = false;
    bool mShowInfoDocsDuringDataGrid = false;
    int mDataGridColWidth = 2000;            // twips, every covering-objective column
    int mDataZeroColWidth = 600;             // twips, column 0
    int mDataAltsColWidth = 2000;            // twips
    float mPrioritiesGridFontSize = 8;       // priorities grid, points
    float mDataGridFontsize = 10;            // data grid, points

    // What the views and the running procedures have set up for the model.
    bool mIsCombinedChecked = false;         // the participant shown is a combined participant
    bool mRollingUp = false;                 // a roll-up adds or removes nodes: most refreshing is skipped
    bool mImportingExternalData = false;     // linked external data are being stored
    cAltsActive mcAltsSelected;              // alternatives marked in the data grid
    std::vector<QString> mDataGridColNIDs;   // 1..n: covering objective of data column mposUDCol + i

    // The load's stages that read the model (model/ModelLoad.cpp;
    // frmMain::subFileLoad adds the version check, the login and the window
    // around them): the model's properties; its hierarchy, trash can,
    // alternatives and formulas; then the participant P's rows and the next
    // free numbers. Each throws QvError.
    void loadModelProperties();
    void loadModelStructure();
    void loadParticipant(float P);
    // Reset of the collections and flags before a load.
    void Initialize();
    void orderAltsActive();
    // The current participant's rows (node info, judgments, priorities, data, values).
    void loadIndivInfo(float pid);
    // Participant switch: sets mPID and loads the participant's rows.
    void subChangePerson(QVariant &pid);
    // Writers of the current participant's data and values.
    void SaveAltDataAll(db::Recordset &rs, bool &batch);
    void SaveAltValuesAll(db::Recordset &rs, bool &batch);
    void SaveAltDataOnlyChanged(db::Recordset &rs, bool &batch);
    void SaveAltValuesOnlyChanged(db::Recordset &rs, bool &batch);
    void subPostDataGrid();

    // ---- model database connection ----
    // Where the model lives and the connection to it (src/model/ModelConnection.cpp).
    std::shared_ptr<db::Connection> mAdoCn;  // the model connection; null after a failed open
    // While a host copies a plex from another session into this model: the
    // source model's connection, whose participants this one shares.
    std::weak_ptr<db::Connection> mPlexSourceConnection;
    int mDbSource = 0;                       // 0 none, 1 model file, 2 remote DSN, 3 SQL Server, 4 remote SQL Server
    QString mLocation;                       // model file: its folder with the trailing separator, or empty
    QString mModelName;                      // model file: its name (or whole path); server: the database
    QString mAppFilename;                    // full path, or display name "a > b"; empty when no model is open
    QString mSQLSERVER;                      // server models: the server
    QString mDBPath;                         // new server model: folder for its files
    bool mDbWindowsAuthentication = false;
    QString mDbUserID;                       // server login, held in memory only
    QString mdbPassword;
    QString m_strWebModelLocation, m_strWebModelName, m_strWebModelUsername, m_strWebModelPassword;
    int mNextPersonID = 1;                   // model property NextPersonID
    int mNextProConID = 1;                   // model property NextProConID
    // Opens mAdoCn for the description above and checks that it holds a model;
    // false (after saying why) when no model is open afterwards.
    bool GlobalAdoConnectionSetup();
    // Points the model at the model file path and opens it (mDbSource 1, the
    // path as mModelName and mAppFilename, the checked connection). False
    // when no model is open afterwards; the connection setup has said why,
    // but for a path that names no file.
    bool setModelFile(const QString &path);
    void GlobalAdoConnectionOpen();          // reopens mAdoCn with its connection string; throws
    void setmAppFilename();                 // mAppFilename from the description above
    // New model database at newFile (every table, key and default row); ErrCode non-zero on failure.
    void CreateNewDB(QString &newFile, int &ErrCode);
    void CreateNewAccessDB(const QString &newFile, int &ErrCode);   // an empty database file
    void subTableAdd(db::Connection &cat, const QString &tableName);  // one table of the format
    // Empty judgment and data rows; the removal reaches the model file at
    // once only when the file held the working copy as it was (right after a
    // save), else with the next save.
    void subRemoveObsoleteRecords();
    // Compacts the open model's working copy (its free pages go); the model
    // file takes the compacted form when a save next publishes the copy.
    // False, with the reason logged, when it cannot run now.
    bool subCompactWorkingCopy();
    // Compacts the model file when nobody else has it open; the caller closes mAdoCn first.
    // A caller that keeps the model locked meanwhile passes its shared lock,
    // which is made exclusive for the compaction and shared again after it.
    bool subCompactDatabase(const QString &fileToCompact, db::FileLock *held = nullptr);
    void QvcModelAddTable(const QString &tName);
    void QvcModelTableAddField(const QString &tName, const QString &fName, const QString &FType, qint16 fSize);
    QString QVCModelLastSavedDateTime();
    // Copies every row of a table or query into a table of another database,
    // committing every 1000 rows; false (after reporting) on failure.
    bool copyData(db::Connection &rFromDB, db::Connection &rToDB, const QString &rFromName, const QString &rToName);
    void ShowError(const QString &description, int number);
    void MsgBar(const QString &rsMsg, bool rPauseFlag);
    // INSERT with placeholders from name/value pairs of fields; the values go to `values`.
    QString awkToInsertSql(const QString &TableName, const QStringList &fields, QVariantList &values);
    QString DoubleUpSingleQuotes(QString &text, qint16 checkFrom);
    void SetupImageTables();

    // ---- revert copies and the backup folder (src/model/RevertBackups.cpp) ----
    // Before a change, after a save and right after opening, the model is
    // written in place and copied into this session's backup folder as a
    // numbered revert copy ("<base>.AHB<nnnn>"), and a revert point is added
    // to mcBackups. The folder is private to the session: it lies below
    // fcnQVbackupRoot(), is named by the moment it was made and is held by a
    // lock file for as long as the session has it, so no other session
    // shares it and a start-up recovery only takes folders nobody holds.
    QString mBackupsubfolder;                // the session folder's name; empty until first needed
    std::shared_ptr<db::FileLock> mBackupFolderLock;     // held while the folder is this session's
    // The model file as the last copy took it, kept in the folder under a name
    // no revert lists, and what told the model file apart then: the copy of a
    // model that has not changed since is a second name of it.
    struct KeptCopy;
    std::shared_ptr<KeptCopy> mKeptCopy;
    qint16 mMaxBackups = 999;                // revert points kept at most
    // The folder that holds every session's backup folder ("<state>/Quorvane/QVBAK11").
    static QString fcnQVbackupRoot();
    // The session's backup folder, made (and locked) on first use. Throws
    // QvError when no folder can be made.
    QString fcnQVbackupFolder();
    // Makes a folder an earlier run left behind this session's backup folder,
    // when nobody holds it; the session's own (empty) folder goes. False when
    // another session or program holds it.
    bool fcnTakeOverBackupFolder(const QString &folder);
    // Lets go of the backup folder without removing it (its copies stay for a
    // later start); the next revert point makes a new folder.
    void subLeaveBackupFolder();
    // What became of the save and the revert copy taken before a change.
    enum class RevertCopy {
        Ready,          // saved, and the copy taken where this kind of model takes one
        Declined,       // the user gave up the copy (mAbort is -1)
        NotSaved,       // the open changes could not be saved; the user was told why
        ReadOnly,       // nothing to save, but the model file (or its folder) cannot be written
        NoCopy,         // no copy could be taken, and nothing was saved
        SavedNoCopy     // the open changes were saved, then no copy could be taken
    };
    // Saves the model and takes a revert point with the description. Only
    // Ready lets a change go ahead: anything else leaves the model, its open
    // changes and (but for SavedNoCopy's save) the file as they were.
    // onlyWithCopy: for a change that needs the copy, a copy the backup
    // folder has no room for is known before the save, and nothing is saved.
    // May set mAbort (-1) when the user gives up a copy the disk has no room for.
    RevertCopy SaveAndMakeRevertBackup(const QString &description, bool onlyWithCopy = false);
    // The last save, revert copy or revert of the session failed: its revert
    // copies may hold the only sound states of the model, so
    // DeleteBackupFolder leaves them for a later start instead.
    bool mKeepRevertCopies = false;
    // Copies the model file into the backup folder as copy `number`: checked,
    // and only with free space of at least five times the file's size. False
    // when the copy was refused (no model file, too little space); throws
    // QvError when it failed, leaving nothing of it behind.
    bool fcnCopyFileToBackupFolder(const QString &fileName, qint16 number);
    bool fcnDeleteFileFromBackupFolder(const QString &fileName, qint16 number);   // always false
    // Removes the session's folder with its copies (and the root when no other
    // folder is left there), empties mcBackups and clears mUserMadeChanges.
    // While mKeepRevertCopies is set the folder stays, held until the program
    // ends, and the session lets go of it.
    void DeleteBackupFolder();
    // A command's own writes to the model file that are not part of a save
    // (other participants' rows, shared rows) leave the file between two
    // states of the model until the next save. From the copy taken before
    // such a command until the session saves or reverts, the session's
    // folder holds a mark naming that copy, so that the recovery after a run
    // that was stopped in between offers it first. mCommandMark is the
    // mark's path, empty while there is none.
    QString mCommandMark;
    // The model file holds a whole state of the model again (a save, a
    // revert, a command's own step committed): the mark goes.
    void subFileHoldsWholeModel();
    // The revert copy a mark in a left-behind session folder names (its file
    // name, "<base>.AHB<nnnn>"); empty when there is none. The mark is a
    // symbolic link of this user's whose text is that name: read, never followed.
    static QString fcnCommandMarkIn(const QString &folder);
    // The session's working copy, which every command's write reaches, is
    // named by a second mark in the session's folder (taken with each revert
    // copy), so that the recovery after a run that was killed offers the
    // newest state the session had. The path it names, absolute; empty
    // when there is none. Read, never followed; removed once a recovery
    // copy holds more.
    static QString fcnWorkingCopyMarkIn(const QString &folder);
    static void subRemoveWorkingCopyMark(const QString &folder);
    // A Save As makes its copy beside its target, as a new model file, a
    // server model's copy into a file and a conversion make theirs: while
    // one runs, a mark in
    // the session's folder names the target (the mark's path is returned,
    // empty when none could be made; subRemoveCopyMark takes it away once the
    // copy has its name or is gone). A later start that finds the folder of
    // a run that was killed meanwhile removes what the copy left there
    // (subRemoveStoppedCopyOf): the copies of this program's making and the
    // target's lock file, while nobody holds the target.
    QString fcnMarkCopyBeside(const QString &target);
    // The same mark for a new model file, made only in a session's folder
    // that is there already.
    QString markNewFile(const QString &target);
    static void subRemoveCopyMark(const QString &mark);
    static void subRemoveStoppedCopyOf(const QString &folder);
    // The position in mcBackups of the newest "After Save" point, else of the
    // "ORIGINAL" one; 0 when there is neither.
    int fcnLastSavePosition() const;
    // The revert copy of a point is there and is an intact model.
    bool fcnRevertCopyIsSound(const Backup &point);
    // Seams of the copy: the free bytes where the copies go, and writing the
    // open model into a new file (both overridden by tests to inject faults).
    virtual qint64 fcnFreeBytes(const QString &folder);
    virtual void subWriteModelCopy(const QString &target);

    // ---- model save (src/model/ModelSave.cpp) ----
    // Writes the in-memory model into its model file in one transaction. A
    // save that fails leaves the file as it was, keeps mEditsNotInWorkingCopy and the
    // records' Changed marks, and tells the user which part failed.
    void subFileSave();
    // The save of a command that saves before or after its work: the same
    // transaction, committed into the working copy only. The model file
    // changes only when the user saves (File > Save, Save As, the close's
    // Yes); until then what this writes counts as unsaved work
    // (Connection::hasUnpublishedWrites), and the recovery takes it. For a
    // model without a working copy (a server model) it is subFileSave.
    // evenAsSaved: what memory holds is written whether or not a change was
    // noted since the last save (a command that reads other participants'
    // rows next, which would replace it).
    void subSaveIntoWorkingCopy(bool evenAsSaved = false);
    bool mSaveIntoWorkingCopy = false;       // the save running commits into the working copy alone
    // A revert copy whose model the next open of the model file reads into
    // its working copy, in place of the file's own bytes (a revert, the
    // start-up recovery): the file stays as the user last saved it, and the
    // model counts as unsaved when the copy holds more. Taken by that open.
    QString mWorkingCopySource;
    // The schema objects the open left out of the working copy, and the file
    // as it was then: the user is told of them once, not at every setup of
    // the connection to that same file.
    QString mToldLeftOutObjects;
    // The two files hold the same bytes (a copy that holds nothing the file does not).
    static bool fcnSameBytes(const QString &a, const QString &b);
    // The two model files hold the same tables with the same rows, whatever
    // their pages (a compaction changes the bytes, not the model).
    static bool fcnSameModel(const QString &a, const QString &b);
    // Puts the working copy of a model file in the model file's place (a
    // checked successor renamed over it), as the last step of a save; throws
    // QvError, the model file as it was, when it cannot or when someone else
    // has changed the file since this session read it (ModelPublish.cpp).
    void publishModelFile();
    // The open rolled back, on the user's answer, the journal of a write that
    // did not finish: the model file is put back as it was before that write
    // at once (its last save: no edit of the user's goes with it), or the
    // user is told why it could not be.
    void subPutBackRolledBackWrite();
    // What became of the model file since this session last read or saved
    // it (renamed away, replaced, written by someone else), or empty.
    QString fcnModelFileChanged() const;
    bool mInsubFileSave = false;             // a save is running: a second request returns at once
    bool mSavingModel = false;               // a save is running: no closing, switches do no work
    bool mSaveQuietly = false;               // no captions while the save runs
    bool mAutoSaveBusy = false;              // an automatic save or the save's recalculation runs
    bool mSavingForParticipants = false;     // only the current participant's rows are written
    bool mDataGridAltJustAdded = false;      // the data grid just made a new alternative
    QStringList mcSaveTreeOrder;             // the hierarchy's keys in pre-order at the last full save
    // The window's part of a save: windowHooks() (recalculateBeforeSave,
    // saveDocumentPaneBeforeSave, takeOpenEntryBeforeSave, modelSaved).


    // ---- priority engine: its working state (model/EngineScratch.h) ----
    // The cluster last laid out, its comparison mode and the participants to
    // combine: what one step of a calculation leaves for the next, not part
    // of the model a user saves.
    // The collections for writing: the model's and the engine's own code
    // (model/ModelStore.h, which only they include).
    ModelCollections &store() { return *mStore; }
    // The engine's working state: reached through engineScratch
    // (model/EngineScratch.h), which only the model and the engine include.
    friend EngineScratch &engineScratch(ModelContext &m);
    friend const EngineScratch &engineScratch(const ModelContext &m);

    // ---- the model's own comparison ----
    // What a step given no comparison of a view works under (the load and its
    // conversions, a model with no window); the main window's assessment
    // starts from it and then holds its own. No view writes it: the model and
    // the engine set it (Engine::setMode and its neighbours).
    const Engine::ShownComparison &ownComparison() const { return mOwnComparison; }
    friend Engine::ShownComparison &ownComparisonToSet(ModelContext &m);

    // ---- group assessment: what the group windows and the keypads share ----
    // Filled by IndivBas::subLoadActiveParticipants (engine/ActiveParticipants.h)
    // with ActivePID, ActivePName and ActivePWeight; by position from 1, entry 0 unused.
    std::array<std::vector<int>, 2> ActivePwaveKP;   // [0][i] voting wave, [1][i] keypad number
    int mMaxWave = 0;                          // the highest wave among the active participants
    int mNumActivePWithWeights = 0;            // active participants with a positive weight
    qint16 mWaveNumber = 0;                    // the wave voting now (0 before a group window opens)
    // Written by the group windows for the pair or the data cell they show.
    std::vector<bool> KeyPadEntry;             // participant i's judgment came from his keypad
    std::vector<bool> NeedToCalculateForIndiv; // participant i's priorities of the cluster are stale
    std::vector<QString> IndivData;            // participant i's datum of the current cell, as text
    std::vector<double> IndivValues;           // its value by the column's formula, 0 to 1
    std::vector<int> DecInput;                 // digits typed so far on participant i's keypad
    // The group ratings window's current cell: its alternative and its covering
    // objective (mWRT is also the sensitivity windows' reference path).
    QString mAID, mWRT;
    bool mNotSavedIndiv = false;               // that cell has entries not yet saved
    bool mRespondToKeyPads = false;            // the group ratings window takes the keypads' votes

    // ---- priority engine: the calculation on the model ----
    // The computations read the hierarchy by keys from hierarchy(); a
    // cluster's form takes its keys. The forms that take a node of a tree
    // view are the hierarchy area's (hierarchy/ModelNodes.h).
    // The cluster under a node: children in display order, or the active
    // alternatives, or the selected objective's intensities while they are
    // compared. A form given no comparison works under the model's own
    // (Engine::shownComparison): a view passes the comparison it shows.
    void setClusterNIDs(const QString &key, int &n);
    int setClusterNIDs(const QString &key);
    void setClusterNIDs(const Engine::ClusterKeys &cluster, int &n);
    int setClusterNIDs(const Engine::ClusterKeys &cluster);
    int setClusterNIDs(const Engine::ClusterKeys &cluster, const Engine::ShownComparison &comparison);
    int setClusterNIDs(const QString &key, const Engine::ShownComparison &comparison);
    // The key of the node selected in the tree that shows the hierarchy,
    // as the views say; empty when there is none, as without views
    // (model/ModelHierarchy.cpp).
    QString selectedNodeKey();
    // An alternative's value under a covering objective, and a cluster's
    // values normalised (the extracted alternatives' are hierarchy/ModelNodes.h's).
    void subSetgcAltsValue(const QString &AID, const QString &WRT, float prty);
    // gridCalculating: the user's calculation of the judgment grid is running.
    // The linking step ends it (false) when it opens the grid on the
    // alternatives to be linked, and sets it when their link is complete; a
    // recalculation from the stored judgments passes none (normalised alone).
    void subNormalizegcAltsValues(int n, const std::vector<QString> &nids, const QString &WRT);
    void subNormalizegcAltsValues(int n, const std::vector<QString> &nids, const QString &WRT, bool &gridCalculating);
    // The upper triangle of the judgments among the non-dormant alternatives
    // AIDs(1..k) under WRT (a zero on entry, at least k by k); numActive is
    // raised by their count (engine/ModelContext_linkvalues.cpp).
    void SetupPartialMatrixFromAltJudgments(const QString &WRT, const std::vector<QString> &AIDs,
                                            std::vector<std::vector<float>> &a, int &numActive);
    void CalculateWRT(const QString &key);
    KeyedCollection<QVariant> QvcCalculateWRT(const QString &NID, const Engine::ShownComparison &comparison);
    bool CalculateForCluster(const QString &key);
    bool CalculateForCluster(const Engine::ClusterKeys &cluster);
    void subAddJudgmentsAndPriorities(const QString &key, std::vector<float> &priorities);
    void subAddJudgmentsAndPriorities(const Engine::ClusterKeys &cluster, std::vector<float> &priorities);
    void subAddJudgmentsAndPriorities(const Engine::ClusterKeys &cluster, std::vector<float> &priorities,
                                      const Engine::ShownComparison &comparison);
    // A node's global priority: its local priority times its ancestors' up
    // to the goal's children, walked in the plain tree given or hierarchy().
    double calcGpriority(const QString &key);
    double calcGpriority(const HierarchyTree &tree, const QString &key);
    double XcalcGpriority(const NodeDefs &node);
    void updateNodeInfoGlobalPriorities();
    // The node or one of its ancestors below the goal is a cost or a risk.
    bool IsCostOrRiskInAncestor(const QString &key);
    bool IsCostOrRiskInAncestor(const HierarchyTree &tree, const QString &key);
    // The overall inconsistency of the plex below a node, and whether each of
    // its clusters is assessed.
    void calcOverallIncon(const QString &key, float &overallIncon);
    void calcOverallIncon(const HierarchyTree &tree, const QString &key, float &overallIncon);
    void calcOverallIncon(const HierarchyTree &tree, const QString &key, float &overallIncon,
                          const Engine::ShownComparison &comparison);
    bool AllAreEvaluated(const QString &key);
    bool AllAreEvaluated(const HierarchyTree &tree, const QString &key);
    // Participants' own judgments, read from the model database.
    KeyedCollection<QVariant> QVCActiveParticipantsInconsistencies(const QString &WRT);
    KeyedCollection<QVariant> QVCActiveParticipantsInconsistencies(const QString &WRT, const Engine::ShownComparison &comparison);
    void readJudgmentsForClusterForActiveParticipant(const Engine::ClusterKeys &cluster, int PID,
                                                     std::vector<std::vector<float>> &M);
    void CombineIndivJudgments(const QString &key);
    void ConsistencyLocate(int &n, std::vector<std::vector<float>> &A, int inconth, int &Row, int &col);
    Judgment QvcInconsistencyLocate(int PID, int Index, const Engine::ShownComparison &comparison);

private:
    std::unique_ptr<ModelChanges> mChanges;
    std::unique_ptr<EngineScratch> mScratch;
    Engine::ShownComparison mOwnComparison;
};
