// What the synthesis window asks of the main window whose model it shows: its
// loaded flag, the font sizes the window's buttons last chose, the mark that a
// summary of the current node is shown, the synthesis from a node and through
// a level, the comparison shown, the participant named, the views that follow
// the mode (the caption over the tree, the priorities' texts, the data grid,
// the toolbar's mode buttons, the sensitivity windows closed first), the
// main window's cover and print window, and the main window itself as the
// owner of the questions asked and the source of the title. The window is
// made with the host of the main window it shows (synthesisWindowHost); the
// window only asks.
#pragma once
#include <QStringList>
#include <QString>
#include <memory>
#include <vector>

class QWidget;
class frmMain;
class frmPrint;
namespace Engine {
struct ShownComparison;
}

class SynthesisWindowHost {
public:
    virtual ~SynthesisWindowHost() = default;
    virtual void setSynthesisLoaded(bool loaded) = 0;   // the synthesis window's load and unload
    virtual float mSynDetailsFontSize() const = 0;
    virtual float mSynSummaryFontSize() const = 0;   // last font sizes chosen in the synthesis window; 0 none
    virtual void setSynDetailsFontSize(float size) = 0;
    virtual void setSynSummaryFontSize(float size) = 0;   // the size the synthesis window's font buttons chose
    virtual void markSynthesisOfCurrentNode() = 0;   // mSynWRT = "CURRENT": a summary of the current node is shown
    virtual void subSynthesizeThru(int thruLevel, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                                   std::vector<bool> &infeasible, int &numAlt, int &levels) = 0;
    virtual void setIdealDistrCaptionOnTreeview() = 0;
    virtual QWidget *frmMainWidget() = 0;   // the main window: title, icon and owner of the questions; none without one
    virtual void subSynthesizeFrom(int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                                   std::vector<bool> &infeasible, int &numAlt, int &levels) = 0;
    virtual const Engine::ShownComparison &comparison() = 0;   // the assessment's comparison shown
    virtual QString personShown() = 0;   // the participant box's text
    virtual void subCloseAllSens() = 0;
    virtual void refillDataGridIfShown() = 0;
    virtual void updatePriorityTxts() = 0;   // for the tree's selected node
    virtual void showModeOnToolbar(int mode) = 0;   // the main toolbar's mode buttons: 1 distributive, 2 ideal
    virtual void pCoverOff() = 0;   // the main window's wait cover taken down
    virtual frmPrint &printWindow() = 0;   // the main window's print window
};

// The host over a main window, made by the factory the main window installs
// when it is built (mainwindow/areas/frmMain_synthesis.cpp): the area names no code of the window.
std::unique_ptr<SynthesisWindowHost> synthesisWindowHost(frmMain &window);
using SynthesisWindowHostFactory = std::unique_ptr<SynthesisWindowHost> (*)(frmMain &window);
void installSynthesisWindowHostFactory(SynthesisWindowHostFactory factory);
