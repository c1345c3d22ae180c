// The judgment mode, comparison type and enforce flag of the current node:
// the set-mode command with its dialog, the comparison-type commands, the
// commands that switch between the pairwise tabs, and the automation's entry
// for the enforce flag.
#include "assessment/frmSetCompareMode.h"
#include "automation/ObjectModel.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "model/ops/AssessmentWrites.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

using namespace TreeSupport;

namespace {

int tabOfMode(const QString &mode) {
    if (mode == QLatin1String("N")) return 1;
    if (mode == QLatin1String("V")) return 2;
    if (mode == QLatin1String("G")) return 3;
    return 0;
}

// The pairwise tabs for a node: only the tab of an enforced mode (none for a
// questionnaire), all three otherwise.
void showModeTabs(frmMain &m, bool enforced, const QString &mode) {
    const int only = tabOfMode(mode);
    for (int t = 1; t <= 3; ++t) m.ShowHideTab(t, !enforced || t == only);
}

// Makes a pairwise tab current as the program's own switch of modes.
void switchToTab(frmMain &m, int tab) {
    if (!m.Tab1) return;
    FlagGuard<bool> switching(m.mSwitchingModes, true);
    m.Tab1->setCurrTab(tab);
}

} // namespace

void frmMain::mnuAssessmentSetMode_Click() {
    const TreeNode node = selectedNode(*this);
    if (node.isNull()) return;
    const QString key = keyOf(node);
    const NodeInfo *before = mcNodeinfo.Find(key);
    NodeDefs *def = mcNodeDefs.Find(key);
    QString jMode = before ? before->jMode : QString();
    QString jType = before ? before->jType : QString();
    bool qMode = before && before->jQMode == QLatin1String("Q");
    bool enforce = def && def->EnforceMode;
    const QString typeBefore = jType;

    {
        frmSetCompareMode dlg(this);
        if (dlg.SetComparisonModes(node, mcAltsActive.Count(), jMode, jType, qMode, enforce)) return;
    }
    mMode = jMode;
    mQmode = qMode ? QStringLiteral("Q") : QStringLiteral("2");
    mType = jType;

    if (def) def->EnforceMode = enforce;
    // A node added since the last save has no record yet: the new one carries the codes to the save.
    NodeInfo &info = Engine::nodeRecord(*this, key);
    info.jMode = mMode;
    if (enforce && mAdoCn)
        AssessmentWrites::setModeForAll(*this, key, mMode);
    info.jType = mType;
    info.jQMode = mQmode;

    const int shown = Tab1 ? Tab1->CurrTab() : 0;
    if (shown >= 1 && shown <= 3) {
        if (const int tab = tabOfMode(mMode)) {
            // The tab of the chosen mode may be hidden until the visibility below.
            ShowHideTab(tab, true);
            switchToTab(*this, tab);
        }
    }
    info.Changed = true;
    mNotSaved = true;
    if (mType != typeBefore) subSetPairwiseCompareCaptions();

    if (mAdoCn) {
        AssessmentWrites::setEnforcedMode(*this, key, enforce, info.jMode, info.jType, info.jQMode, int(mPID));
    }
    showModeTabs(*this, enforce, mMode);
}

void frmMain::mnuAssessmentTypeSelect_Click(int n) {
    const QString clicked = QStringLiteral("ID_AssessmentTypeSelect_%1").arg(n);
    if (!mtv || mtv->NodeCount() <= 1) {
        Prompt::MsgBox(QStringLiteral("There are no alternatives or elements below current node to compare"), Prompt::vbOKOnly,
                       QString::fromLatin1(Prompt::ProductName), this);
        FlagGuard<bool> byProgram(mStateWasChangedByUser, false);
        Tabs::setToolState(*this, clicked, 0);
        return;
    }
    mNotSaved = true;
    {
        FlagGuard<bool> byProgram(mStateWasChangedByUser, false);
        for (int i = 1; i <= 3; ++i) Tabs::setToolState(*this, QStringLiteral("ID_AssessmentTypeSelect_%1").arg(i), 0);
        Tabs::setToolState(*this, clicked, 1);
    }
    mStateWasChangedByUser = true;
    // "Other" assigns no code of its own: the node keeps the type it has.
    if (n >= 1 && n <= 3) mType = QString(QLatin1Char("IPL"[n - 1]));
    const TreeNode node = selectedNode(*this);
    if (!node.isNull()) Engine::nodeRecord(*this, keyOf(node)).jType = mType;
    subSetPairwiseCompareCaptions();
    if (Tab1 && Tab1->CurrTab() == 0) mnuAssessmentPairwise_Click();
    mJdgInClusterChanged = true;
}

void frmMain::mnuCompareNumerical_Click() { switchToTab(*this, 1); }

void frmMain::mnuCompareVerbal_Click() { switchToTab(*this, 2); }

void frmMain::mnuCompareGraphical_Click() {
    switchToTab(*this, 3);
    setSliderValue(nullptr);
}

void frmMain::QVCSetNodeEnforceMode(const QVnode &NodeToEdit, bool newMode) {
    mNotSaved = true;
    mcNodeDefs.Item(NodeToEdit.NID).EnforceMode = newMode;
    setModelChangedFlags();
}
