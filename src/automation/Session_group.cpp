// The session's group assessment members: the group pairwise and group
// ratings windows opened, moved through and closed through the main window.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "mainwindow/frmMain.h"

QWidget *Session::PairIndivForm() const { return nullptr; }
QWidget *Session::RatIndivForm() const { return nullptr; }
void Session::AssessPairwiseIndividuals() {}
void Session::AssessPairwiseIndividualsMoveNextPair() {}
void Session::AssessPairwiseIndividualsMovePriorPair() {}
void Session::ClosePairwiseIndiv() {}
QVariant Session::AssessPairwiseIndividualsCalculate() { return QVariant(); }
QVariant Session::AssessPairwiseIndividualsCalculateAndShowPriorities() { return QVariant(); }
void Session::AssessDataIndividual() {}
void Session::AssessDataIndividualsMoveUp() {}
void Session::AssessDataIndividualsMoveDown() {}
void Session::AssessDataIndividualsMoveLeft() {}
void Session::AssessDataIndividualsMoveRight() {}
void Session::AssessDataIndividualsMoveTop() {}
void Session::MoveDownInDataIndivAssessments() {}
void Session::MoveLeftInDataIndivAssessments() {}
void Session::MoveRightInDataIndivAssessments() {}
void Session::MoveTopInDataIndivAssessments() {}
QVariant Session::ModelCurrentDataIndivAlternative() { return 0; }
void Session::CloseDataIndiv() {}
QVariant Session::AssessDataIndividualsCalculate() { return QVariant(); }
