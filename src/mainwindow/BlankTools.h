// The tools of a main window without a model (frmMain::setOptionsForBlankTV
// switches off all but what leads to a model) and their return once a model
// with a tree is loaded.
#pragma once

class frmMain;

namespace BlankTools {
// True while the window shows the tools of a blank tree view (the window's
// mBlankTVOptionsOn, kept with its view-mode switch).
bool fcnBlankToolsOn(const frmMain &m);
// Switches every tool on again but the file group, ID_EditAssessmentPairwise,
// Open and New, shows the pane buttons the options allow and clears the
// state. Called by the view-mode switch, which sets each view's tools after it.
void subEnableToolsAfterBlankModel(frmMain &m);
} // namespace BlankTools
