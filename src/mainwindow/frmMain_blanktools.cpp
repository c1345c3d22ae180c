// The tools of a main window whose tree holds no node (no model open, the
// model closed, an open that failed): only what leads to a model stays
// available, the File and Help menus and the Open and New buttons, so no
// command meets a model that is not there; and the first toolbar switch after
// a model was loaded gives the tools back.
#include "mainwindow/BlankTools.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/toolbar/ViewModeSwitch.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QToolButton>

namespace {

// The groups compare exactly: "ID_file..." is not of the file group.
bool fileGroup(const QString &key) { return key.left(7) == QLatin1String("ID_File"); }
bool helpGroup(const QString &key) { return key.left(7) == QLatin1String("ID_Help"); }

} // namespace

void frmMain::setOptionsForBlankTV() {
    if (Tab1 && Tab1->CurrTab() != 0) Tab1->setCurrTab(0);
    if (!mtv || mtv->NodeCount() >= 1) return;
    if (!tlbMain) return;

    viewModeSwitchOf(*this).blankTVOptionsOn = true;
    tlbMain->BeginUpdate();
    for (const QString &key : tlbMain->ToolKeys()) {
        if (fileGroup(key) || helpGroup(key) || key == QLatin1String("ID_PicOpen") || key == QLatin1String("ID_PicNew")) continue;
        tlbMain->Tools(key).setEnabled(false);
    }
    // Printing and the exchange with other programs need a model too.
    for (const char *key : {"ID_FilePrint", "ID_FilePrintPreview", "ID_FilePrintOptions", "ID_FileInput/Output"})
        tlbMain->Tools(QString::fromLatin1(key)).setEnabled(false);
    tlbMain->EndUpdate();
    // No event pump here: a waiting switch would give the tools back at once.
    tlbMain->setRedraw(true);
    tlbMain->setRedraw(false);

    for (QToolButton *b : {vsElButtonTreeViewPane, vsElButtonClusterViewPane, vsElButtonProConPane, vsElButtonAddAlternative,
                           vsElButtonAltsDocPane, vsElButtonAllProsConsPane})
        if (b) b->setVisible(false);
    // The synthesis of a model without nodes has nothing to show.
    ShowHideTab(5, false);
}

namespace BlankTools {

bool fcnBlankToolsOn(const frmMain &m) { return m.mViewModeSwitch && m.mViewModeSwitch->blankTVOptionsOn; }

// Runs inside the view-mode switch, which sets every view's tools afterwards.
// It leaves mStateWasChangedByUser as it found it: clearing it here would
// leave every command of a window restored without a model load ignored.
void subEnableToolsAfterBlankModel(frmMain &m) {
    if (m.tlbMain) {
        m.tlbMain->BeginUpdate();
        for (const QString &key : m.tlbMain->ToolKeys()) {
            if (fileGroup(key) || key == QLatin1String("ID_EditAssessmentPairwise") || key == QLatin1String("ID_PicOpen") ||
                key == QLatin1String("ID_PicNew"))
                continue;
            m.tlbMain->Tools(key).setEnabled(true);
        }
        m.tlbMain->EndUpdate();
    }
    const bool structuring = gProcess().gEnableStructuring;
    for (QToolButton *b : {m.vsElButtonTreeViewPane, m.vsElButtonClusterViewPane, m.vsElButtonProConPane,
                           m.vsElButtonAltsDocPane, m.vsElButtonAllProsConsPane})
        if (b) b->setVisible(structuring);
    if (m.mFacilitator && m.vsElButtonAddAlternative) m.vsElButtonAddAlternative->setVisible(true);
    if (m.tlbMain)
        for (const char *key : {"ID_FilePrint", "ID_FilePrintPreview", "ID_FilePrintOptions"})
            m.tlbMain->Tools(QString::fromLatin1(key)).setEnabled(true);
    viewModeSwitchOf(m).blankTVOptionsOn = false;
}

} // namespace BlankTools
