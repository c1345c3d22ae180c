// The tools of a main window without a model (frmMain::setOptionsForBlankTV
// switches off all but what leads to a model) and their return once a model
// with a tree is loaded.
#pragma once

class QString;
class frmMain;

namespace BlankTools {
// True while the window shows the tools of a blank tree view (the window's
// mBlankTVOptionsOn, kept with its view-mode switch).
bool fcnBlankToolsOn(const frmMain &m);
// Switches every tool on again but the file group, ID_EditAssessmentPairwise,
// Open and New, shows the pane buttons the options allow and clears the
// state. Called by the view-mode switch, which sets each view's tools after it.
// Nothing while no model is there (the empty window after File > Close).
void subEnableToolsAfterBlankModel(frmMain &m);
// The tools the blank window keeps on: the File commands that lead to a
// model (open, new, recent files, convert, exit; not those that work on the
// model open), the Help group, Open and New.
bool offeredWithoutModel(const QString &key);
// Whether the command of key may run: always, but in the blank window with
// no model, where only what leads to a model runs.
bool runsNow(const frmMain &m, const QString &key);
// After a view's tools were set: in the blank window with no model, every
// tool off again but what leads to a model.
void keepBlankWithoutModel(frmMain &m);
} // namespace BlankTools
