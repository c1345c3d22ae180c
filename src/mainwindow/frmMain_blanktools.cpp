// The tools of a main window whose tree holds no node (no model open, the
// model closed, an open that failed): only what leads to a model stays
// available, the File and Help menus and the Open and New buttons, so no
// command meets a model that is not there; and the first toolbar switch after
// a model was loaded gives the tools back.
#include "mainwindow/BlankTools.h"
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QToolButton>

namespace {

bool keptForBlankModel(const QString &key) {
    const QString group = key.left(7);
    return group == QLatin1String("ID_File") || group == QLatin1String("ID_Help") || key == QLatin1String("ID_PicOpen") ||
           key == QLatin1String("ID_PicNew");
}

// What the blank state switched off, held by the window while the state lasts:
// its presence is the state.
class BlankToolsState : public QObject {
    Q_OBJECT
public:
    explicit BlankToolsState(frmMain *owner) : QObject(owner) {}
    std::vector<QString> disabledTools;
    bool hidSynthesis = false;
};

BlankToolsState *stateOf(const frmMain &m) { return m.findChild<BlankToolsState *>(QString(), Qt::FindDirectChildrenOnly); }

} // namespace

void frmMain::setOptionsForBlankTV() {
    if (Tab1 && Tab1->CurrTab() != 0) Tab1->setCurrTab(0);
    if (!mtv || mtv->NodeCount() >= 1) return;
    if (!tlbMain) return;

    BlankToolsState *state = stateOf(*this);
    if (!state) state = new BlankToolsState(this);
    tlbMain->BeginUpdate();
    // Only the tools switched off here are switched on again later: a tool that
    // was off already stays off.
    for (const QString &key : tlbMain->ToolKeys()) {
        if (keptForBlankModel(key)) continue;
        Tool t = tlbMain->Tools(key);
        if (!t.Enabled()) continue;
        t.setEnabled(false);
        state->disabledTools.push_back(key);
    }
    // Printing and the exchange with other programs need a model too.
    for (const char *k : {"ID_FilePrint", "ID_FilePrintPreview", "ID_FilePrintOptions", "ID_FileInput/Output"}) {
        const QString key = QString::fromLatin1(k);
        if (!tlbMain->ToolExists(key)) continue;
        Tool t = tlbMain->Tools(key);
        if (!t.Enabled()) continue;
        t.setEnabled(false);
        state->disabledTools.push_back(key);
    }
    tlbMain->EndUpdate();

    for (QToolButton *b : {vsElButtonTreeViewPane, vsElButtonClusterViewPane, vsElButtonProConPane, vsElButtonAddAlternative,
                           vsElButtonAltsDocPane, vsElButtonAllProsConsPane})
        if (b) b->setVisible(false);
    // The synthesis of a model without nodes has nothing to show.
    if (Tab1 && !Tab1->TabCaption(5).startsWith(QLatin1Char('-'))) {
        ShowHideTab(5, false);
        state->hidSynthesis = true;
    }
}

namespace BlankTools {

bool fcnBlankToolsOn(const frmMain &m) { return stateOf(m) != nullptr; }

void subEnableToolsAfterBlankModel(frmMain &m) {
    BlankToolsState *state = stateOf(m);
    if (!state) return;
    if (m.tlbMain) {
        m.tlbMain->BeginUpdate();
        for (const QString &key : state->disabledTools)
            if (m.tlbMain->ToolExists(key) && key != QLatin1String("ID_EditAssessmentPairwise"))
                m.tlbMain->Tools(key).setEnabled(true);
        m.tlbMain->EndUpdate();
    }
    const bool structuring = gProcess().gEnableStructuring;
    for (QToolButton *b : {m.vsElButtonTreeViewPane, m.vsElButtonClusterViewPane, m.vsElButtonProConPane,
                           m.vsElButtonAltsDocPane, m.vsElButtonAllProsConsPane})
        if (b) b->setVisible(structuring);
    if (m.mFacilitator && m.vsElButtonAddAlternative) m.vsElButtonAddAlternative->setVisible(true);
    const bool showSynthesis = state->hidSynthesis;
    delete state;
    if (showSynthesis) m.ShowHideTab(5, true);
}

} // namespace BlankTools

#include "frmMain_blanktools.moc"
