// The main window's synthesis members other code calls: forwarders to the
// window's synthesis commands (synthesis/SynthesisCommands.h).
#include "mainwindow/frmMain.h"

#include "synthesis/SynthesisCommands.h"

void frmMain::subConnectSynthesisEvents() { mSynthesis->subConnectSynthesisEvents(); }

void frmMain::subSynthesizeFrom(int synWhat, std::vector<double> &priorities, float &maxPriority,
                                QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) {
    mSynthesis->subSynthesizeFrom(synWhat, priorities, maxPriority, altNames, infeasible, numAlt, levels);
}

void frmMain::mnuSynthesize_Click(int mode) { mSynthesis->mnuSynthesize_Click(mode); }

void frmMain::QvcCopySynthesisSummaryToClipboard() { mSynthesis->QvcCopySynthesisSummaryToClipboard(); }

void frmMain::mnuDebugSynDetailPrep_Click() { mSynthesis->mnuDebugSynDetailPrep_Click(); }

void frmMain::lblSynMode_Click() { mSynthesis->lblSynMode_Click(); }

void frmMain::switchSynMode() { mSynthesis->switchSynMode(); }
