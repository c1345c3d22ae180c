// The main window's parts and commands that code outside the window's member
// files reaches, as free functions on the window held as an opaque pointer or
// reference. Each keeps the name of the member it reaches, so a grep for the
// member finds its users here too. A file that needs only these (and the
// model, through modelOf) includes this header instead of frmMain.h and is
// not rebuilt when the window's header changes.
#pragma once
#include <QPointer>
#include <QString>

#include "common/ProcessState.h"

class frmMain;
class FlexGrid;
class TabStrip;
class ToolbarControl;
class SensClass;
class TreeNode;
class QWidget;

namespace WindowParts {

// ---- controls ----
ToolbarControl *tlbMain(frmMain &w);   // every menu and toolbar tool, by key; null before the controls exist

// ---- commands ----
void subDataToValuesViaFormulas(frmMain &w, const QString &WRT);   // empty WRT: every objective with data
void makePermanentBackupFile(frmMain &w);                          // "Backup of <name>.AHb" beside the model
void subDiscardWindow(frmMain &w);   // unloads without asking
bool fcnUnloaded(const frmMain &w);   // true once the window agreed to close
QPointer<frmMain> &mPlexSourceWindow(frmMain &w);   // the session a plex being copied comes from
TabStrip *Tab1(frmMain &w);   // the main tab strip, tabs 0..11
bool &mSwitchingModes(frmMain &w);   // the pairwise view is rebuilt for a mode change
void pCoverOn(frmMain &w, bool turnOn, bool hideText = false, const QString &text = QString());
void setSliderValue(frmMain &w, bool *showSensitivity = nullptr);
void CloseAllSensitivityPlots(frmMain &w);
bool &mCallFromDoEvents(frmMain &w);   // set around our own event pumps; handlers ignore events then
SensClass *mSensClass(frmMain &w);   // the coordinator of this window's sensitivity windows, or none
void mnuSensDo_Click(frmMain &w, qint16 Index);
void loadDocument(frmMain &w, const QString &objectID);   // the element's information document beside the tree
bool mnuNextUnassessed_Click(frmMain &w, bool quiet = false);   // true when a node was selected
void subFindNextUnassessedNode(frmMain &w, TreeNode &xNode);
void subFindNextUnassessedNodeBottomUp(frmMain &w, TreeNode &xNode);

} // namespace WindowParts
