// The tools of a main window without a model (frmMain::setOptionsForBlankTV
// switches off all but what leads to a model) and their return once a model
// with a tree is loaded.
#pragma once

class frmMain;

namespace BlankTools {
// True while the window shows the tools of a blank tree view.
bool fcnBlankToolsOn(const frmMain &m);
// Switches on again what the blank state switched off (a tool that was off
// before stays off), shows the pane buttons the options allow and the
// synthesis tab; nothing when the blank state is not on.
void subEnableToolsAfterBlankModel(frmMain &m);
} // namespace BlankTools
