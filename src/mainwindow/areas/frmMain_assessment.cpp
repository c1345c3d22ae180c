// The window's members that other code names for the assessment's commands:
// each forwards to the AssessmentCommands the window makes on first use.
#include "assessment/AssessmentCommands.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/AssessmentHostOver.h"
#include "assessment/AssessmentHost.h"
#include "assessment/DormantElements.h"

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
// ---- opening, entering and recording judgments, the next judgment, dormant elements, the graphical scale, the pairwise commands, calculation, data values and formula changes ----
void frmMain::CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &w, float &Inconx, int &numMissing, int RecordSwitch) { assessment()->CalculateWhatsInFlex(n, M, w, Inconx, numMissing, RecordSwitch); }
void frmMain::mnuAssessmentCalculate_Click(bool noPrompt, bool dontShowPriorities) { assessment()->mnuAssessmentCalculate_Click(noPrompt, dontShowPriorities); }
KeyedCollection<QVariant> frmMain::QvcAssessmentCalculate(bool dontShowPriorities) { return assessment()->QvcAssessmentCalculate(dontShowPriorities); }
void frmMain::mnuBestFit_Click() { assessment()->mnuBestFit_Click(); }
void frmMain::mnuAssessRecalculateEntireModel_Click() { assessment()->mnuAssessRecalculateEntireModel_Click(); }
void frmMain::subAssessmentErase(const TreeNode &wrtNode, bool EraseJudgmentsAsWellAsPriorities, bool &PromptToEraseForIndiv, bool &eraseForAll) { assessment()->subAssessmentErase(wrtNode, EraseJudgmentsAsWellAsPriorities, PromptToEraseForIndiv, eraseForAll); }
void frmMain::mnuInconsistencyLocate_Click(int k) { assessment()->mnuInconsistencyLocate_Click(k); }
void frmMain::ConsistencyLocateInFlex(int &n, std::vector<std::vector<float>> &A, int inconth, int &Row, int &col) { assessment()->ConsistencyLocateInFlex(n, A, inconth, Row, col); }
void frmMain::subProcessFlxData() { assessment()->subProcessFlxData(); }
void frmMain::subFlxDataToValuesViaFormulas(int row, int col) { assessment()->subFlxDataToValuesViaFormulas(row, col); }
void frmMain::subInsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note) { assessment()->subInsertDataAndNote(AID, WRT, Dat, Note); }
void frmMain::flxValues_AfterEdit(int Row, int Col) { assessment()->flxValues_AfterEdit(Row, Col); }
void frmMain::Flex_MouseDown(int Index, int Button, int Shift, double X, double Y) { assessment()->Flex_MouseDown(Index, Button, Shift, X, Y); }
void frmMain::Flex_MouseUp(int Index, int Button, int Shift, double X, double Y) { assessment()->Flex_MouseUp(Index, Button, Shift, X, Y); }
void frmMain::subDataToValuesViaFormulas(const QString &WRT) { assessment()->subDataToValuesViaFormulas(WRT); }
void frmMain::AfterFormulaChange() { assessment()->AfterFormulaChange(); }
void frmMain::checkAnDoFormulaAddition() { assessment()->checkAnDoFormulaAddition(); }
void frmMain::RecordFormulaChange() { assessment()->RecordFormulaChange(); }
bool frmMain::OKtoReplaceExistingData(int OrigFormulaType, int newFormulaType) { return assessment()->OKtoReplaceExistingData(OrigFormulaType, newFormulaType); }
bool frmMain::oktoChangeFormulaToPairwise(const QString &NID) { return assessment()->oktoChangeFormulaToPairwise(NID); }
void frmMain::checkAndDoFormulaRemoval() { assessment()->checkAndDoFormulaRemoval(); }
void frmMain::MnuFormType_Click(int Index) { assessment()->MnuFormType_Click(Index); }
void frmMain::subFormulaType(int Index, bool noPrompt) { assessment()->subFormulaType(Index, noPrompt); }
void frmMain::subRemoveDataAndValuesFromColumn(const QString &WRT) { assessment()->subRemoveDataAndValuesFromColumn(WRT); }
void frmMain::subRemoveJudgmentsForColumn(const QString &WRT) { assessment()->subRemoveJudgmentsForColumn(WRT); }
void frmMain::bar_MouseDown(int Index, int Button, double X) { assessment()->bar_MouseDown(Index, Button, X); }
void frmMain::bar_MouseMove(int Index, int Button, double X) { assessment()->bar_MouseMove(Index, Button, X); }
void frmMain::lblGraph_MouseMove(double X) { assessment()->lblGraph_MouseMove(X); }
void frmMain::lblGraph_MouseUp() { assessment()->lblGraph_MouseUp(); }
void frmMain::bar_MouseUp(int Index, int Button, double X) { assessment()->bar_MouseUp(Index, Button, X); }
void frmMain::Flex_MouseMove(int Index, int Button, int Shift, double X, double Y) { assessment()->Flex_MouseMove(Index, Button, Shift, X, Y); }
void frmMain::subAssessmentPairwise() { assessment()->subAssessmentPairwise(); }
void frmMain::Flex_EnterCell(int Index) { assessment()->Flex_EnterCell(Index); }
void frmMain::Flex_ValidateEdit(int Index, int Row, int Col, bool &Cancel) { assessment()->Flex_ValidateEdit(Index, Row, Col, Cancel); }
void frmMain::Flex_AfterEdit(int Index, int Row, int Col) { assessment()->Flex_AfterEdit(Index, Row, Col); }
void frmMain::Flex_KeyDown(int Index, int &KeyCode, int Shift) { assessment()->Flex_KeyDown(Index, KeyCode, Shift); }
void frmMain::Flex_KeyPressEdit(int Index, int Row, int Col, int &KeyAscii) { assessment()->Flex_KeyPressEdit(Index, Row, Col, KeyAscii); }
void frmMain::InvertCell() { assessment()->InvertCell(); }
void frmMain::Label1_MouseDown(int Index, int Button) { assessment()->Label1_MouseDown(Index, Button); }
void frmMain::Label1_MouseUp(int Index, int Button) { assessment()->Label1_MouseUp(Index, Button); }
void frmMain::Slider_Scroll(int Index) { assessment()->Slider_Scroll(Index); }
void frmMain::Slider_MouseDown(int Index, int Button) { assessment()->Slider_MouseDown(Index, Button); }
void frmMain::setSliderValue(bool *showSensitivity) { assessment()->setSliderValue(showSensitivity); }
void frmMain::subUndoJudgmentChange() { assessment()->subUndoJudgmentChange(); }
void frmMain::lblvrb_MouseDown(int Index, int Button) { assessment()->lblvrb_MouseDown(Index, Button); }
void frmMain::lblvrb_MouseUp(int Index, int Button) { assessment()->lblvrb_MouseUp(Index, Button); }
void frmMain::frameVerbScale_Click() { assessment()->frameVerbScale_Click(); }
bool frmMain::fcnNextRandomPair(int &row, int &col, bool &exhausted) { return assessment()->fcnNextRandomPair(row, col, exhausted); }
void frmMain::subMoveToNextJudgmentCell() { assessment()->subMoveToNextJudgmentCell(); }
void frmMain::subStartMoveNextDelay() { assessment()->subStartMoveNextDelay(); }
void frmMain::mnuAssessmentPairwise_Click() { assessment()->mnuAssessmentPairwise_Click(); }
void frmMain::mnuEditAssessmentPairwise_Click() { assessment()->mnuEditAssessmentPairwise_Click(); }
void frmMain::linkAlternativesByJudgments() { assessment()->linkAlternativesByJudgments(); }
void frmMain::mnuReorder_Click() { assessment()->mnuReorder_Click(); }
void frmMain::mnuStructuralAdjust_Click() { assessment()->mnuStructuralAdjust_Click(); }
void frmMain::mnuAssessmentEdit_Click(int n) { assessment()->mnuAssessmentEdit_Click(n); }
void frmMain::mnuAssessmentEraseNode_Click() { assessment()->mnuAssessmentEraseNode_Click(); }
void frmMain::mnuAssessmentErasePlex_Click() { assessment()->mnuAssessmentErasePlex_Click(); }
void frmMain::mnuAssessmentQuestionnaire_Click() { assessment()->mnuAssessmentQuestionnaire_Click(); }
void frmMain::mnuDisplayInconsistencies() { assessment()->mnuDisplayInconsistencies(); }
QString frmMain::fcnRestoreBuiltCluster() { return assessment()->fcnRestoreBuiltCluster(); }
void frmMain::subRecordJudgmentsInFlex() { assessment()->subRecordJudgmentsInFlex(); }
void frmMain::subPostJudgmentsInFlex() { assessment()->subPostJudgmentsInFlex(); }
void frmMain::takeOpenEntryBeforeSave() { assessment()->takeOpenEntryBeforeSave(); }
int Globals::fcnCountActiveRows(frmMain &m) { return m.assessment()->fcnCountActiveRows(); }

// ---- the judgment grid, the formula and utility-curve commands, ratings ----
void frmMain::mnuDataEditFormulaType_Click() { assessment()->mnuDataEditFormulaType_Click(); }
void frmMain::mnuDataEditUtilityCurve_Click() { assessment()->mnuDataEditUtilityCurve_Click(); }
void frmMain::mnuDataEditRatings_Click() { assessment()->mnuDataEditRatings_Click(); }
void frmMain::mnuDataEditStep_Click() { assessment()->mnuDataEditStep_Click(); }
void frmMain::mnuFormulaEditFormulaType_Click() { assessment()->mnuFormulaEditFormulaType_Click(); }
void frmMain::mnuFormulasRatings_Click() { assessment()->mnuFormulasRatings_Click(); }
void frmMain::mnuFormulasStep_Click() { assessment()->mnuFormulasStep_Click(); }
void frmMain::mnuGoValuesGrid_Click() { assessment()->mnuGoValuesGrid_Click(); }
void frmMain::mnuGoFormulaGrid_Click() { assessment()->mnuGoFormulaGrid_Click(); }
void frmMain::mnuViewFormulaMustsChoice_Click(int n) { assessment()->mnuViewFormulaMustsChoice_Click(n); }
void frmMain::set_mLLCritWRT() { assessment()->set_mLLCritWRT(); }
void frmMain::setFlxDataColFromTreeviewPosition() { assessment()->setFlxDataColFromTreeviewPosition(); }
void frmMain::AssessmentAlternativeClusters() { assessment()->AssessmentAlternativeClusters(); }
void frmMain::setIntensitiesForFormulasRow(int row) { assessment()->setIntensitiesForFormulasRow(row); }
void frmMain::subSetupJudgmentFlex(const TreeNode &node) { assessment()->subSetupJudgmentFlex(node); }
void frmMain::setFlexTextAndColor(float v, int row, int col) { assessment()->setFlexTextAndColor(v, row, col); }
void frmMain::FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) { assessment()->FlexToSpansMatrix(AReduced, numJudgments, numActive); }
int frmMain::NumMissingJudgmentsInFlex() { return assessment()->NumMissingJudgmentsInFlex(); }
void frmMain::setCalcIconColor() { assessment()->setCalcIconColor(); }
void frmMain::CalculateAndSetBars() { assessment()->CalculateAndSetBars(); }
void frmMain::eraseJudgment() { assessment()->eraseJudgment(); }
void frmMain::Flex_KeyUp(int Index) { assessment()->Flex_KeyUp(Index); }
std::vector<std::vector<QString>> frmMain::JudgmentsInFlexArray() { return assessment()->JudgmentsInFlexArray(); }
void frmMain::setOrigIntensitiesCollection(const QString &WRT) { assessment()->setOrigIntensitiesCollection(WRT); }
void frmMain::setupRatingsFlex() { assessment()->setupRatingsFlex(); }
void frmMain::flxRatings_EnterCell() { assessment()->flxRatings_EnterCell(); }
void frmMain::flxRatings_ValidateEdit(int Row, int Col, bool &Cancel) { assessment()->flxRatings_ValidateEdit(Row, Col, Cancel); }
void frmMain::flxRatings_AfterEdit(int Row, int Col) { assessment()->flxRatings_AfterEdit(Row, Col); }
void frmMain::flxRatings_KeyDown(int KeyCode) { assessment()->flxRatings_KeyDown(KeyCode); }
void frmMain::flxRatings_KeyUp(int KeyCode) { assessment()->flxRatings_KeyUp(KeyCode); }
void frmMain::flxRatings_MouseMove(int Button, double x) { assessment()->flxRatings_MouseMove(Button, x); }
void frmMain::flxRatings_MouseUp() { assessment()->flxRatings_MouseUp(); }
void frmMain::lstIntensities_Click() { assessment()->lstIntensities_Click(); }
void frmMain::cmdIntensititesSort_Click() { assessment()->cmdIntensititesSort_Click(); }
void frmMain::cmdRatingsAssess_Click() { assessment()->cmdRatingsAssess_Click(); }
void frmMain::cmdRatingsTabExit_Click() { assessment()->cmdRatingsTabExit_Click(); }
void frmMain::QVCSetNodeEnforceMode(const QString &NID, bool newMode) { assessment()->QVCSetNodeEnforceMode(NID, newMode); }

