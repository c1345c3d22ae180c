// The window's members that other code names for the assessment's commands:
// each forwards to the AssessmentCommands the window makes on first use.
#include "assessment/AssessmentCommands.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/AssessmentHostOver.h"
#include "assessment/AssessmentHost.h"

AssessmentCommands *frmMain::assessment() {
    if (!mAssessment) mAssessment = new AssessmentCommands(*this, makeAssessmentHost(*this));
    return mAssessment;
}

// ---- direct entry, judgments clipboard, judgments from values, pairwise tabs, modes ----
void frmMain::mnuAssessmentDirect_Click() { assessment()->mnuAssessmentDirect_Click(); }
void frmMain::mnuAssmentEditCopyToClipboard() { assessment()->mnuAssmentEditCopyToClipboard(); }
void frmMain::mnuCalculatedEditCopyToClipboard() { assessment()->mnuCalculatedEditCopyToClipboard(); }
void frmMain::mnuAssessmentEditPasteJudgmentsFromClipboard(bool &noPrompt) { assessment()->mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt); }
void frmMain::mnuAssessmentSetMode_Click() { assessment()->mnuAssessmentSetMode_Click(); }
void frmMain::mnuAssessmentTypeSelect_Click(int n) { assessment()->mnuAssessmentTypeSelect_Click(n); }
void frmMain::mnuCompareNumerical_Click() { assessment()->mnuCompareNumerical_Click(); }
void frmMain::mnuCompareVerbal_Click() { assessment()->mnuCompareVerbal_Click(); }
void frmMain::mnuCompareGraphical_Click() { assessment()->mnuCompareGraphical_Click(); }
void frmMain::subShowPairwiseTabs(const QString &NID, int tab) { assessment()->subShowPairwiseTabs(NID, tab); }
void frmMain::subSetPairwiseCompareCaptions() { assessment()->subSetPairwiseCompareCaptions(); }
void frmMain::subReadAndCheckSelectedCompareType() { assessment()->subReadAndCheckSelectedCompareType(); }
void frmMain::QvcAssessmentPairwise() { assessment()->QvcAssessmentPairwise(); }
void frmMain::subMakeandRecordJudgmentsFromAltsValues(const TreeNode &node) { assessment()->subMakeandRecordJudgmentsFromAltsValues(node); }
void frmMain::subConvertValuesToJudgments() { assessment()->subConvertValuesToJudgments(); }
void frmMain::GenerateJudgmentsForAlternativesFromFormulaValues(const TreeNode &node) { assessment()->GenerateJudgmentsForAlternativesFromFormulaValues(node); }
void frmMain::ConvertToPairwiseForAlternatives() { assessment()->ConvertToPairwiseForAlternatives(); }
// @fwd
