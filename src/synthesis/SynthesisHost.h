// What the synthesis commands ask of the main window they run in: the
// synthesis window it holds (made, held and let go by the window), the mode
// label and the priorities pane the label's clicks are wired with, the view
// mode command, and the window as the owner of the questions asked. Each
// method is named after the window member it reaches; the window implements
// it (mainwindow/areas/frmMain_synthesis.cpp). The commands only ask.
#pragma once
#include <memory>

class QLabel;
class QWidget;
class SynthesisWindowHost;
class frmSynthesis;

class SynthesisHost {
public:
    virtual ~SynthesisHost() = default;
    virtual QWidget *frmMainWidget() = 0;   // the main window: the owner of the questions asked
    virtual frmSynthesis *mFrmSynthesis() = 0;   // the synthesis window held, or none
    virtual void setFrmSynthesis(frmSynthesis *window) = 0;   // sets mFrmSynthesis (none: the window holds none)
    virtual frmSynthesis *newSynthesisWindow() = 0;   // a new synthesis window owned by the main window, held as mFrmSynthesis
    virtual void setParentFrmMain(frmSynthesis &window) = 0;   // the synthesis window's mParentFrmMain: this main window
    virtual QLabel *lblSynMode() = 0;   // synthesis mode caption above flxAlts
    virtual void lblSynMode_MouseUp() = 0;
    virtual void subCreatePrioritiesPane() = 0;   // builds the pane into tab 4's page once
    virtual void mnuViewMode_Click(int mode) = 0;   // 1 distributive, 2 ideal
    virtual std::unique_ptr<SynthesisWindowHost> windowHost() = 0;   // the host a synthesis window of this main window is made with
};
