// The main window's group members other code calls: forwarders to the
// window's group commands (group/GroupCommands.h), and the relay of the
// group windows' activation to the session.
#include "mainwindow/frmMain.h"

#include "engine/ActiveParticipants.h"
#include "group/GroupCommands.h"
#include "group/Participants.h"

void frmMain::QvcAssessmentPairwiseIndividuals() { mGroup->QvcAssessmentPairwiseIndividuals(); }

void frmMain::mFrmPairIndiv_PairIndivGotFocus() { emit frmMainActiveSessionChanged(); }

void frmMain::mnuDataAssessIndividual_click() { mGroup->mnuDataAssessIndividual_click(); }

void frmMain::mnuSwitchToCombinedAndDataIndividual_Click() { mGroup->mnuSwitchToCombinedAndDataIndividual_Click(); }

void frmMain::subDataAssessIndividualAsCombined() { mGroup->subDataAssessIndividualAsCombined(); }

void frmMain::QvcDataAssessIndividual() { mGroup->mnuDataAssessIndividual_click(); }

void frmMain::QvcMoveInDataIndiv(const QString &direction) { mGroup->QvcMoveInDataIndiv(direction); }

int frmMain::QvcModelCurrentDataIndivAlternative() { return mGroup->QvcModelCurrentDataIndivAlternative(); }

void frmMain::QvcAssessmentDataIndividualsCalculate() { mGroup->QvcAssessmentDataIndividualsCalculate(); }

void frmMain::mFrmRatIndiv_RatIndivGotFocus() { emit frmMainActiveSessionChanged(); }

void frmMain::subActiveNamesToVoteGrid(int i, const QString &name) { mGroup->subActiveNamesToVoteGrid(i, name); }

void frmMain::subSetVoteGridRows(int rows) { mGroup->subSetVoteGridRows(rows); }

void frmMain::mnuEditCombineWhat_Click(int Index) { mGroup->mnuEditCombineWhat_Click(Index); }

QString frmMain::fPersonsName(float &pid) { return Participants::personName(*this, pid); }

void frmMain::setSqlPeopleToCombine() { Participants::setSqlPeopleToCombine(*this); }
void frmMain::setSqlPeoplePart(QVariant &sql) { sql = Participants::sqlPeoplePart(*this); }

bool frmMain::fcnAllowJudgmentsInCombined(bool frozen) { return mGroup->fcnAllowJudgmentsInCombined(frozen); }

bool frmMain::fcnAllowDataEntryInCombined(bool frozen) { return mGroup->fcnAllowDataEntryInCombined(frozen); }

void frmMain::mnuFreezeJudgments() { mGroup->mnuFreezeJudgments(); }

QString frmMain::fcnDataColumnObjective(int col) { return mGroup->fcnDataColumnObjective(col); }

void frmMain::mnuFreezeData() { mGroup->mnuFreezeData(); }

void frmMain::CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) {
    mGroup->CalculateWRTForAllPlayers(node, forceCalculation);
}

void frmMain::LoadFlexforClusterForCombined(TreeNode &forNode) { mGroup->LoadFlexforClusterForCombined(forNode); }

void frmMain::subPropogateDormant(int &elementInCluster) { mGroup->subPropogateDormant(elementInCluster); }

void frmMain::subPropogateCellData() { mGroup->subPropogateCellData(); }

void frmMain::subPropogateJudgments() { mGroup->subPropogateJudgments(); }

bool frmMain::participantSwitchSaved(float newPID) { return mGroup->participantSwitchSaved(newPID); }

void frmMain::participantShown() { mGroup->participantShown(); }

void frmMain::cmbPerson_Click() { mGroup->cmbPerson_Click(); }

void frmMain::subPersonSwitch() { mGroup->subPersonSwitch(); }

void frmMain::subSetTVHolderColor() { mGroup->subSetTVHolderColor(); }

void frmMain::mnuEditPassword_Click() { mGroup->mnuEditPassword_Click(); }

bool frmMain::subSaveAndSwitchToCombined() { return mGroup->subSaveAndSwitchToCombined(); }

void frmMain::reloadCmbPersonAndSetIndex() { mGroup->reloadCmbPersonAndSetIndex(); }

qint16 frmMain::QvcCopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData) {
    return mGroup->QvcCopyPerson(fromPID, ToName, bcopyJudgments, bcopyData);
}

void frmMain::QvcAddPeople(const QVariantList &colOfPeople) { mGroup->QvcAddPeople(colOfPeople); }

void frmMain::QvcAddPeopleAndSetDesignatedFields(const QVariantList &colOfPeople, const QVariantList &colOfFieldNames,
                                                 const QVariantList &colOfFieldValues) {
    mGroup->QvcAddPeopleAndSetDesignatedFields(colOfPeople, colOfFieldNames, colOfFieldValues);
}

void frmMain::QvcChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) {
    mGroup->QvcChangePersonDesignatedFields(PID, colOfFieldNames, colOfFieldValues);
}

void frmMain::mnuEditReplicateData_Click() { mGroup->mnuEditReplicateData_Click(); }

void frmMain::mnuGoPeople_Click() { mGroup->mnuGoPeople_Click(); }

frmPeople *frmMain::QvcPeopleTableLoad() { return mGroup->QvcPeopleTableLoad(); }

frmPeople *frmMain::QvcPeopleTableShow() { return mGroup->QvcPeopleTableShow(); }

void frmMain::QvcPeopleTableUnload() { mGroup->QvcPeopleTableUnload(); }

void frmMain::subShowParticipantsTab() { mGroup->subShowParticipantsTab(); }

// The load lets go of a participants window kept for the model it replaces.
void subLetGoOfKeptPeopleWindow(frmMain &m) { m.mGroup->subLetGoOfKeptPeopleWindow(); }
