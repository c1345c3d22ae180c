// The assessment's commands on the pairwise, formula and ratings views:
// opening, entering and recording judgments, the pairwise tabs and modes,
// dormant elements, the graphical scale, direct entry, the judgments
// clipboard, judgments from values, calculation, data values, formula changes
// and the ratings tab (AssessmentCommands_<topic>.cpp). The window makes one
// (mainwindow/areas/frmMain_assessment.cpp), holds it by pointer and forwards
// to it the members other code names on the window. The commands reach the
// model through `m` and the window only through `w`, the host interface of
// AssessmentHost.h.
#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "assessment/GridCluster.h"
#include "engine/ShownComparison.h"
#include "platform/KeyedCollection.h"

class ModelContext;
class AssessmentHost;
class ChangeFollower;
class FlexGrid;
class PairwiseView;
class TreeNode;

class AssessmentCommands {
    std::unique_ptr<AssessmentHost> mHost;

public:
    AssessmentCommands(ModelContext &model, std::unique_ptr<AssessmentHost> host);
    ~AssessmentCommands();
    AssessmentCommands(const AssessmentCommands &) = delete;
    AssessmentCommands &operator=(const AssessmentCommands &) = delete;

    ModelContext &m;
    AssessmentHost &w;

    // From this many elements a cluster's judgment grid is filled under a
    // progress window, which comes up if the filling runs long.
    static constexpr int LargeGridFrom = 300;

    // ---- direct entry, judgments clipboard, judgments from values, pairwise tabs, modes ----
    void mnuAssessmentDirect_Click();
    void mnuAssmentEditCopyToClipboard();
    void QvcAssessmentCopyJudmgentsToClipboard();
    void mnuCalculatedEditCopyToClipboard();
    void mnuAssessmentEditPasteJudgmentsFromClipboard(bool &noPrompt);
    void mnuAssessmentSetMode_Click();
    void mnuAssessmentTypeSelect_Click(int n);       // 1 importance, 2 preference, 3 likelihood, 4 other
    void mnuCompareNumerical_Click();
    void mnuCompareVerbal_Click();
    void mnuCompareGraphical_Click();
    void QVCSetNodeEnforceMode(const QString &NID, bool newMode);   // the automation's node, by its NID
    void subShowPairwiseTabs(const QString &NID, int tab);   // the tabs that the node's kind of assessment offers
    void subSetPairwiseCompareCaptions();
    void subReadAndCheckSelectedCompareType();    // the selected node's comparison type (assessment/AssessmentCommands_pairwisetabs.cpp)
    void QvcAssessmentPairwise();                    // the automation's "assess pairwise": the pairwise command
    void subMakeandRecordJudgmentsFromAltsValues(const TreeNode &node);
    void subConvertValuesToJudgments();
    void GenerateJudgmentsForAlternativesFromFormulaValues(const TreeNode &node);
    void ConvertToPairwiseForAlternatives();
    // ---- opening, entering and recording judgments, the next judgment, dormant elements, the graphical scale, the pairwise commands, calculation, data values and formula changes ----
    void CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &w, float &Inconx, int &numMissing, int RecordSwitch);
    void mnuAssessmentCalculate_Click(bool noPrompt = false, bool dontShowPriorities = false);
    KeyedCollection<QVariant> QvcAssessmentCalculate(bool dontShowPriorities);
    void mnuBestFit_Click();
    void mnuAssessRecalculateEntireModel_Click();
    // Returns the cluster erased as it was laid out before the erase.
    Engine::LaidOutCluster subAssessmentErase(const TreeNode &wrtNode, bool EraseJudgmentsAsWellAsPriorities, bool &PromptToEraseForIndiv, bool &eraseForAll);
    void mnuInconsistencyLocate_Click(int k);
    void ConsistencyLocateInFlex(int &n, std::vector<std::vector<float>> &A, int inconth, int &Row, int &col);
    void debug1();
    void subProcessFlxData();                        // the current cell's text becomes its AltData
    void subFlxDataToValuesViaFormulas(int row, int col);
    void subInsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note);
    void flxValues_AfterEdit(int Row, int Col);      // the typed value is not taken: the model stays as it was
    void UpdateGCAltsDataFromFlxData();              // a host's entry that changes nothing
    void subInactivateFlexRow(int &row, bool settingUp);
    void subReactivateFlexRow(int row);
    void Flex_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Flex_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void subDataToValuesViaFormulas(const QString &WRT);   // empty WRT: every objective with data
    void AfterFormulaChange();
    void checkAnDoFormulaAddition();
    void RecordFormulaChange();
    bool OKtoReplaceExistingData(int OrigFormulaType, int newFormulaType);
    bool oktoChangeFormulaToPairwise(const QString &NID);   // false when the user keeps the formula
    void checkAndDoFormulaRemoval();                 // a node now compared pairwise loses its formula
    void MnuFormType_Click(int Index);
    void subFormulaType(int Index, bool noPrompt);
    void subRemoveDataAndValuesFromColumn(const QString &WRT);
    void subRemoveJudgmentsForColumn(const QString &WRT);
    void bar_MouseDown(int Index, int Button, double X);
    void bar_MouseMove(int Index, int Button, double X);
    void lblGraph_MouseMove(double X);               // over a name or the with-respect-to text
    void lblGraph_MouseUp();
    void bar_MouseUp(int Index, int Button, double X);
    void subGraphBarDragStep(int Index, double X, const QString &fmt);
    void setGraphicalBarsFromCell();                 // the graphical tab's step of the scale synchronisation
    void picgraphout(double x);
    void Flex_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void subAssessmentPairwise();                    // the pairwise tab for the selected node's cluster
    void Flex_EnterCell(int Index);
    void Flex_ValidateEdit(int Index, int Row, int Col, bool &Cancel);
    void Flex_AfterEdit(int Index, int Row, int Col);
    void Flex_KeyDown(int Index, int &KeyCode, int Shift);
    void Flex_KeyPressEdit(int Index, int Row, int Col, int &KeyAscii);
    void InvertCell();
    void Label1_MouseDown(int Index, int Button);
    void Label1_MouseUp(int Index, int Button);
    void Slider_Scroll(int Index);
    void Slider_MouseDown(int Index, int Button);
    void setSliderValue(bool *showSensitivity = nullptr);
    void subUndoJudgmentChange();                    // takes the last change of the grid back
    void lblvrb_MouseDown(int Index, int Button);
    void lblvrb_MouseUp(int Index, int Button);
    void frameVerbScale_Click();
    bool fcnNextRandomPair(int &row, int &col, bool &exhausted);
    void subMoveToNextJudgmentCell();                // the first or next judgment cell by the judgment order
    void subStartMoveNextDelay();                    // gMoveNextDelay; 0 leaves it stopped
    void subStopMoveNextDelay();
    void TimerMoveNextDelay_Timer();
    void mnuAssessmentPairwise_Click();              // opens the pairwise view of the current node
    void mnuEditAssessmentPairwise_Click();
    void linkAlternativesByJudgments();
    void mnuReorder_Click();                         // flips mReorderB4Compare and reopens the cluster
    void mnuStructuralAdjust_Click();                // the node's flag from the tool's state
    void mnuAssessmentEdit_Click(int n);             // 1 documents, 2 note, 3 undo, 4 revert
    void mnuAssessmentEraseNode_Click();
    void mnuAssessmentErasePlex_Click();
    void mnuAssessmentQuestionnaire_Click();
    void mnuDisplayInconsistencies();
    // The node the grid was built for while the grid still shows that cluster
    // (the same grid, size and elements), else empty.
    QString builtWRT() const;
    void subRecordJudgmentsInFlex();
    void subPostJudgmentsInFlex();                   // records and writes the changed judgments to the model file
    void takeOpenEntryBeforeSave();
    int fcnCountActiveRows();   // Globals::fcnCountActiveRows
    // ---- the judgment grid, the formula and utility-curve commands, ratings ----
    void mnuDataEditFormulaType_Click();
    void mnuDataEditUtilityCurve_Click();
    void mnuDataEditRatings_Click();
    void mnuDataEditStep_Click();
    void mnuFormulaEditFormulaType_Click();
    void mnuFormulasRatings_Click();
    void mnuFormulasStep_Click();
    void mnuGoValuesGrid_Click();
    void mnuGoFormulaGrid_Click();
    void mnuViewFormulaMustsChoice_Click(int n);     // 1 the formula panes, 2 the data limits
    void set_mLLCritWRT();                           // mDataGridColNIDs from the tree's leaves
    void setFlxDataColFromTreeviewPosition();        // the column of the node selected in the tree
    void AssessmentAlternativeClusters();
    void setIntensitiesForFormulasRow(int row);
    void subShowUtilityCurveTab();
    void subSetupJudgmentFlex(const TreeNode &node);
    void setFlexTextAndColor(float v, int row, int col);
    void FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive);
    int NumMissingJudgmentsInFlex();
    void setCalcIconColor();                         // the calculate picture: red, yellow or green
    void CalculateAndSetBars();                      // the priority bars beside the judgment grid
    void eraseJudgment();
    void Flex_KeyUp(int Index);                      // a key that left the judgment cells brings the cursor back
    std::vector<std::vector<QString>> JudgmentsInFlexArray();
    void setOrigIntensitiesCollection(const QString &WRT);
    void setupRatingsFlex();
    void setAllIntensityList();
    void flxRatings_EnterCell();
    void flxRatings_ValidateEdit(int Row, int Col, bool &Cancel);
    void flxRatings_AfterEdit(int Row, int Col);     // stores the row into the model
    void flxRatings_KeyDown(int KeyCode);
    void flxRatings_KeyUp(int KeyCode);
    void flxRatings_MouseMove(int Button, double x);
    void flxRatings_MouseUp();
    void lstIntensities_Click();
    void cmdIntensititesSort_Click();
    void sortFlxRatingsbyCol(int row1, int row2, int col, int order);
    void cmdRatingsAssess_Click();                   // the intensities' priorities by pairwise comparison
    void cmdRatingsTabExit_Click();                  // back to the tab the ratings were entered from
    // ---- the comparison the assessment shows its cluster under ----
    // The assessment's own: its views and the views beside it read it here
    // and hand it to the engine's steps. The group windows still read and
    // set the engine's record of it, so each change of the mode, type and
    // intensities switch is also written there for them.
    const Engine::ShownComparison &comparison() const { return mShown; }
    const QString &mode() const { return mShown.mode; }
    const QString &questionnaireMode() const { return mShown.questionnaireMode; }
    const QString &type() const { return mShown.type; }
    bool comparingIntensities() const { return mShown.intensities; }
    void showMode(const QString &mode);              // "N", "V", "G", or none yet
    void showQuestionnaireMode(const QString &mode); // "Q" or "2"
    void showType(const QString &type);              // "I", "P", "L", "C", "R", or none yet
    void compareIntensities(bool on);                // the cluster shown is the selected objective's intensities
    void leaveIntensities();                         // the cluster shown is no longer an objective's intensities
    void compareAlternativeClusters(bool on);        // the alternatives are compared by their clusters
    void keepFormulas(bool on);                      // recording judgments leaves the formulas as they are

    // The grid's calculation is running: the grid's own events wait for it.
    // The linking of alternatives ends it early when it opens the grid on
    // the alternatives to be linked.
    bool mCalculating = false;

    // Missing judgments in the grid before the entry now being made: the
    // entry that gives the last of them asks to record. A questionnaire
    // answer sets it while the grid follows the answer.
    int mMissingBefore = 0;

    // The cluster the judgment grid was built for: what the grid's rows and
    // columns are.
    GridCluster mGridCluster;
    // The grid's own cluster as the group commands copy its judgments and
    // dormant flags to the participants: its keys and flags, its node WRT
    // (empty, as builtWRT, when the grid no longer holds it).
    Engine::LaidOutCluster gridClusterForGroup() const;
    // The grid was filled for node's cluster by another command (the group's
    // combined judgments): its cells are that cluster's.
    void gridFilledFor(const TreeNode &node);

private:
    Engine::ShownComparison mShown;
    // The judgment grid and the priorities shown beside the tree follow the
    // model's judgments and priorities: each change drawn once, after the
    // command that made it; the grid's own recording passes by (its origin
    // is this object).
    std::unique_ptr<ChangeFollower> mFollower;
    // The ratings tab follows the intensities of its objective the same way;
    // its own edits (the grid's cells, a row deleted) pass by.
    std::unique_ptr<ChangeFollower> mRatingsFollower;
    void followChanges();
};
