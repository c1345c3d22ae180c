// The assessment's commands on the main window's pairwise, formula and
// ratings views: opening and recording judgments, the pairwise tabs and
// modes, direct entry, the judgments clipboard, judgments from values. The
// window makes one (mainwindow/areas/frmMain_assessment.cpp), holds it by
// pointer and forwards to it the members other code names on the window.
// The commands reach the model through `m` and the window only through `w`,
// the host interface of AssessmentHost.h.
#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "model/ModelContext.h"

class AssessmentHost;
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
    void QVCSetNodeEnforceMode(const QString &NID, bool newMode);   // the automation's node: its NID
    void subShowPairwiseTabs(const QString &NID, int tab);   // the tabs that the node's kind of assessment offers
    void subSetPairwiseCompareCaptions();
    void subReadAndCheckSelectedCompareType();    // the selected node's comparison type (assessment/frmMain_pairwisetabs.cpp)
    void QvcAssessmentPairwise();                    // the automation's "assess pairwise": the pairwise command
    void subMakeandRecordJudgmentsFromAltsValues(const TreeNode &node);
    void subConvertValuesToJudgments();
    void GenerateJudgmentsForAlternativesFromFormulaValues(const TreeNode &node);
    void ConvertToPairwiseForAlternatives();
// @decls
};
