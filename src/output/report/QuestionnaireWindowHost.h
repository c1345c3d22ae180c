// What the questionnaire window asks of the main window it was opened for:
// its loaded flag there, the combined-participant guard of a judgment, the
// note editor fed through the hidden text box, the scale synchronisation
// that hands the cluster back, the toolbar made to set every tool again and
// the pictures of the window's own toolbar; the judgment grid it follows,
// the cover, the calculation, the document editor, the tabs it goes back to
// and the print window and flag of its printout.
// Each method is named after the window member it reaches. The window gets
// one from questionnaireWindowHost when it is made.
#pragma once
#include "engine/ShownComparison.h"

#include <QString>
#include <memory>

class QTextEdit;
class QWidget;
class TreeNode;
class frmPrint;
class ToolbarControl;
class frmMain;

class QuestionnaireWindowHost {
public:
    virtual ~QuestionnaireWindowHost() = default;
    virtual bool mfrmQuestionnaireLoaded() const = 0;   // the questionnaire is loaded
    virtual void setQuestionnaireLoaded(bool loaded) = 0;   // the questionnaire's load and unload
    virtual bool fcnAllowJudgmentsInCombined(bool frozen) = 0;
    virtual Engine::ShownComparison shownComparison() = 0;   // how the window's assessment compares its cluster
    virtual QTextEdit *RichTextBackup() = 0;   // hidden box through which texts reach the editors
    virtual void OpenInfoOrNote(int DocType, const QString &DocID, QTextEdit *rtb, const QString &Caption, bool Locked, bool Invisible) = 0;
    virtual void setSliderValueForQuestionnaire() = 0;   // the scale synchronisation asking the completion question (mCalculateQuestJudgments)
    virtual void forgetMainToolbarMode() = 0;   // empties mMainToolbarSetTo: the next SetMainToolbar sets every tool
    virtual void subSetToolbarIcons(ToolbarControl &bar) = 0;   // the window's toolbar gets the pictures of its tools (ToolPictures)

    // ---- the main window the questionnaire follows and goes back to ----
    virtual void subSetupJudgmentFlex(const TreeNode &node) = 0;   // the judgment grid built again for node
    virtual void setGridMissingBefore(int missing) = 0;   // the pairs missing before the change, as the grid asks to record
    virtual void setSliderValue() = 0;   // the scale synchronisation
    virtual void pCoverOn(bool turnOn) = 0;   // the wait cover over the working area
    virtual void mnuAssessmentCalculate_Click() = 0;   // the calculation, no question asked
    virtual void subReadAndCheckSelectedCompareType() = 0;   // the node's comparison type read again
    virtual void loadDocument(const QString &key) = 0;   // the node's information document into the editor
    virtual void subEditDocument(bool locked) = 0;
    virtual void switchToTab(int tab) = 0;   // the tab shown while the window's mode switch is raised
    virtual void setCurrentTab(int tab) = 0;
    virtual QWidget *vsELTVholder() = 0;   // the model tab's tree pane
    virtual void claimPrintWindow(frmPrint &w) = 0;   // w prints for this main window (its mParentFrmMain)
    virtual bool &printsToPrinter() = 0;   // the running job goes to the printer
};

// The host over a main window, made by the factory the main window installs
// when it is built (mainwindow/areas/frmMain_output.cpp): the area names no code of the window.
std::unique_ptr<QuestionnaireWindowHost> questionnaireWindowHost(frmMain &window);
using QuestionnaireWindowHostFactory = std::unique_ptr<QuestionnaireWindowHost> (*)(frmMain &window);
void installQuestionnaireWindowHostFactory(QuestionnaireWindowHostFactory factory);
