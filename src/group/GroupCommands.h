// The main window's side of the group pairwise and group ratings windows:
// opening them (with the combined participant shown), the automation entries
// that steer and close them, and the loader's names in the ratings window's
// vote grid. Built and held by the main window with its model and its host.
#pragma once
#include <QString>
#include <memory>

class GroupHost;
class TreeNode;
class ModelContext;

class GroupCommands {
public:
    GroupCommands(ModelContext &model, std::unique_ptr<GroupHost> host);
    ~GroupCommands();
    GroupCommands(const GroupCommands &) = delete;
    GroupCommands &operator=(const GroupCommands &) = delete;

    // The group pairwise window.
    void mnuAssessmentPairwiseIndividual_Click();    // opens it for the selected node's cluster
    void QvcAssessmentPairwiseIndividuals();
    void QvcAssessmentPairwiseIndividualsCalculate(); // closes it through its own close command

    // The group ratings window.
    void mnuDataAssessIndividual_click();            // opens it for the data grid's current column
    void mnuSwitchToCombinedAndDataIndividual_Click();
    void subDataAssessIndividualAsCombined();
    void QvcMoveInDataIndiv(const QString &direction);   // "UP", "DOWN", "LEFT", "RIGHT", "TOP"
    int QvcModelCurrentDataIndivAlternative();       // position of its current alternative, 0 when closed
    void QvcAssessmentDataIndividualsCalculate();    // closes it through its own close command
    // The loader's names in the open ratings window's vote grid.
    void subActiveNamesToVoteGrid(int i, const QString &name);
    void subSetVoteGridRows(int rows);

    // The combine command (GroupCommands_combine.cpp): 1 the model, 2 the plex, 3 the node.
    void mnuEditCombineWhat_Click(int Index);

    // The participants' commands (GroupCommands_participants.cpp).
    // Edits in a combined instance or under a frozen node: the user is asked
    // or told; false when the edit is refused.
    bool fcnAllowJudgmentsInCombined(bool frozen);
    bool fcnAllowDataEntryInCombined(bool frozen);
    void mnuFreezeJudgments();
    QString fcnDataColumnObjective(int col);         // the covering objective of a data-grid column, or empty
    void mnuFreezeData();
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation);
    void LoadFlexforClusterForCombined(TreeNode &forNode);
    void subPropogateDormant(int &elementInCluster);
    void subPropogateCellData();
    void subPropogateJudgments();

private:
    ModelContext &m;
    std::unique_ptr<GroupHost> mHost;
    GroupHost &w;
};
