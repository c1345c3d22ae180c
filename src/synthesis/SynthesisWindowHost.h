// What the synthesis window asks of the main window whose model it shows: its
// loaded flag, the font sizes the window's buttons last chose, the mark that a
// summary of the current node is shown, the synthesis through a level, and the
// ideal/distributive caption over the tree. The window reaches the host of the
// main window it reads (frmSynthesis::mainWindow) through synthesisWindowHost;
// the window only asks.
#pragma once
#include <QStringList>
#include <memory>
#include <vector>

class frmMain;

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
};

// The host over a main window, made by the factory the main window installs
// when it is built (mainwindow/areas/frmMain_synthesis.cpp): the area names no code of the window.
std::unique_ptr<SynthesisWindowHost> synthesisWindowHost(frmMain &window);
using SynthesisWindowHostFactory = std::unique_ptr<SynthesisWindowHost> (*)(frmMain &window);
void installSynthesisWindowHostFactory(SynthesisWindowHostFactory factory);
