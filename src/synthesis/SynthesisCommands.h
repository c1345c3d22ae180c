// The main window's synthesis: the model's tree and collections handed to the
// pure synthesis (engine/Synthesis.h), and the commands that open the
// synthesis window or use it unseen. Built and held by the main window with
// its model and its host.
#pragma once
#include <QStringList>
#include <memory>
#include <vector>

class ModelContext;
class SynthesisHost;

class frmSynthesis;
class SynthesisCommands {
public:
    SynthesisCommands(ModelContext &model, std::unique_ptr<SynthesisHost> host);
    ~SynthesisCommands();
    SynthesisCommands(const SynthesisCommands &) = delete;
    SynthesisCommands &operator=(const SynthesisCommands &) = delete;

    // Entries 1..numAlt of priorities and altNames (0 is a placeholder); infeasible
    // is grown when it cannot hold numAlt; levels is raised to the plex's depth.
    void subSynthesizeFrom(int synWhat, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                           std::vector<bool> &infeasible, int &numAlt, int &levels);
    void subSynthesizeThru(int thruLevel, std::vector<double> &priorities, float &maxPriority, QStringList &altNames,
                           std::vector<bool> &infeasible, int &numAlt, int &levels);
    void mnuSynthesize_Click(int mode);     // 1 from the goal, 2 the current node, 3 through level 2
    void QvcCopySynthesisSummaryToClipboard();
    // A hosting program's synthesis: a new synthesis window (shown when the
    // main window is), the synthesis from the goal (visible has no effect),
    // and the details copied to the clipboard.
    frmSynthesis *QvcSynthesisLoad();
    void QvcSynthesize(bool visible);
    void QvcCopySynthesisDetailsToClipboard();
    void mnuDebugSynDetailPrep_Click();
    void lblSynMode_Click();
    void switchSynMode();                   // ideal <-> distributive
    // Builds the priorities pane and connects the mode label's click, once.
    void subConnectSynthesisEvents();

private:
    ModelContext &m;
    std::unique_ptr<SynthesisHost> mHost;
    SynthesisHost &w;
    bool mSynthesisEventsConnected = false;
};
