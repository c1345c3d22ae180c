// What the questionnaire window asks of the main window it was opened for:
// its loaded flag there, the combined-participant guard of a judgment, the
// note editor fed through the hidden text box, the scale synchronisation
// that hands the cluster back, the toolbar made to set every tool again and
// the pictures of the window's own toolbar.
// Each method is named after the window member it reaches. The window gets
// one from questionnaireWindowHost when it is made.
#pragma once
#include <QString>
#include <memory>

class QTextEdit;
class ToolbarControl;
class frmMain;

class QuestionnaireWindowHost {
public:
    virtual ~QuestionnaireWindowHost() = default;
    virtual bool mfrmQuestionnaireLoaded() const = 0;   // the questionnaire is loaded
    virtual void setQuestionnaireLoaded(bool loaded) = 0;   // the questionnaire's load and unload
    virtual bool fcnAllowJudgmentsInCombined(bool frozen) = 0;
    virtual QTextEdit *RichTextBackup() = 0;   // hidden box through which texts reach the editors
    virtual void OpenInfoOrNote(int DocType, const QString &DocID, QTextEdit *rtb, const QString &Caption, bool Locked, bool Invisible) = 0;
    virtual void setSliderValueForQuestionnaire() = 0;   // the scale synchronisation asking the completion question (mCalculateQuestJudgments)
    virtual void forgetMainToolbarMode() = 0;   // empties mMainToolbarSetTo: the next SetMainToolbar sets every tool
    virtual void subSetToolbarIcons(ToolbarControl &bar) = 0;   // the window's toolbar gets the pictures of its tools (ToolPictures)
};

// The host over a main window, made by the factory the main window installs
// when it is built (mainwindow/hosts/OutputHostsOver.cpp): the area names no code of the window.
std::unique_ptr<QuestionnaireWindowHost> questionnaireWindowHost(frmMain &window);
using QuestionnaireWindowHostFactory = std::unique_ptr<QuestionnaireWindowHost> (*)(frmMain &window);
void installQuestionnaireWindowHostFactory(QuestionnaireWindowHostFactory factory);
