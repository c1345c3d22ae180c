// The group area's commands: the group pairwise and group ratings windows
// (opening them with the combined participant shown, the automation entries
// that steer and close them, the loader's names in the ratings window's vote
// grid), the combine command, the switch of the participant shown, the
// participants' rows and the participants table. Built and held by the main
// window with its model and its host.
#pragma once
#include <QString>
#include <QVariantList>
#include <memory>

class GroupHost;
class ModelContext;
class ParticipantsView;
class QWidget;
class TreeNode;
class frmPeople;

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
    bool mDeclinedDeferQuestion = false;             // the user would not defer large calculations in this window

    // The switch of the participant shown (GroupCommands_switch.cpp). The
    // model asks the first before it switches (false: the participant shown
    // stays) and tells the second once the new participant's rows are loaded.
    bool participantSwitchSaved(float newPID);
    void participantShown();
    void cmbPerson_Click();                          // switches to the participant chosen in the combo
    void subPersonSwitch();                          // picks a participant in a list and switches to it
    void subSetTVHolderColor();                      // the tree frame's colour by role and instance shown
    void mnuEditPassword_Click();
    // Saves and makes the combined participant the one shown; false when the
    // save failed and the participant shown stays.
    bool subSaveAndSwitchToCombined();
    // Lists the model's participants in the combo tool "ID_cmbPerson" in PID
    // order and selects the one shown; sets mIsCombinedChecked.
    void reloadCmbPersonAndSetIndex();
    qint16 mSwitchToPerson = -1;                     // the picker's choice from 0, -1 none

    // Adding and copying participants, replicating data (GroupCommands_participantrows.cpp);
    // the writes are in group/Participants.h, each one transaction.
    // "Only keypad numbers up to 250 can be used", once, when the new numbers from..to reach 251.
    void subKeypadLimitMessage(int fromPID, int toPID, QWidget *owner = nullptr);
    qint16 QvcCopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData);
    void QvcAddPeople(const QVariantList &colOfPeople);
    // colOfFieldValues: one value per field name for everyone, or one list of values per participant.
    void QvcAddPeopleAndSetDesignatedFields(const QVariantList &colOfPeople, const QVariantList &colOfFieldNames,
                                            const QVariantList &colOfFieldValues);
    void QvcChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues);
    void mnuEditReplicateData_Click();

    // The participants table (GroupCommands_participantrows.cpp; the table itself is group/ParticipantsView.h).
    void mnuGoPeople_Click();                        // a new participants window, shown modally
    frmPeople *QvcPeopleTableLoad();                 // the window, loaded without showing it
    frmPeople *QvcPeopleTableShow();                 // the window, shown modeless
    void QvcPeopleTableUnload();
    // The participants window stays loaded, hidden, after it closes or after a
    // report or a host loaded it; a model that replaces the one it shows lets it go.
    void subLetGoOfKeptPeopleWindow();
    void subShowParticipantsTab();                   // fills the participants tab's table
    // The cell still being typed in the participants window or on the
    // participants tab, written as Return would write it.
    void takeOpenParticipantsEntry();
    ParticipantsView *mPeopleTab = nullptr;          // the table on the participants tab

private:
    ModelContext &m;
    std::unique_ptr<GroupHost> mHost;
    GroupHost &w;
};
