// The judgment mode, comparison type and enforce flag of the current node:
// the set-mode command with its dialog, the comparison-type commands, the
// commands that switch between the pairwise tabs, the automation's entry for
// the enforce flag, and the comparison the assessment shows (its own
// switches, and the record's mode and intensities switch that the views
// beside it change through it).
#include "hierarchy/TreeViews.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/AssessmentWrites.h"
#include "model/ops/HierarchyEdits.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/AssessmentEdits.h"

#include <QScopeGuard>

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
void showModeTabs(AssessmentCommands &c, bool enforced, const QString &mode) {
    const int only = tabOfMode(mode);
    for (int t = 1; t <= 3; ++t) c.w.ShowHideTab(t, !enforced || t == only);
}

// Makes a pairwise tab current as the program's own switch of modes.
void switchToTab(AssessmentCommands &c, int tab) {
    if (!c.w.Tab1()) return;
    const bool switchingBefore = c.w.mSwitchingModes();
    c.w.setMSwitchingModes(true);
    const auto switching = qScopeGuard([&] { c.w.setMSwitchingModes(switchingBefore); });
    c.w.Tab1()->setCurrTab(tab);
}

} // namespace

void AssessmentCommands::mnuAssessmentSetMode_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    // The command shows the grid in the chosen mode itself.
    const ModelChanges::Origin grid(m.changes(), this);
    const TreeNode node = selectedNode(m);
    if (node.isNull()) return;
    const QString key = keyOf(node);
    const NodeInfo *before = m.mcNodeinfo.Find(key);
    const NodeDefs *def = m.mcNodeDefs.Find(key);
    QString jMode = before ? before->jMode : QString();
    QString jType = before ? before->jType : QString();
    bool qMode = before && before->jQMode == QLatin1String("Q");
    bool enforce = def && def->EnforceMode;
    const QString typeBefore = jType;

    {
        if (w.SetComparisonModes(node, m.mcAltsActive.Count(), jMode, jType, qMode, enforce)) return;
    }
    showMode(jMode);
    showQuestionnaireMode(qMode ? QStringLiteral("Q") : QStringLiteral("2"));
    showType(jType);

    if (def) AssessmentEdits::setEnforceMode(m, key, enforce);
    // A node added since the last save has no record yet: the new one carries the codes to the save.
    AssessmentEdits::setNodeModes(m, key, mode(), type(), questionnaireMode());
    if (enforce && m.mAdoCn)
        AssessmentWrites::setModeForAll(m, key, mode());

    const int shown = w.Tab1() ? w.Tab1()->CurrTab() : 0;
    if (shown >= 1 && shown <= 3) {
        if (const int tab = tabOfMode(mode())) {
            // The tab of the chosen mode may be hidden until the visibility below.
            w.ShowHideTab(tab, true);
            switchToTab(*this, tab);
        }
    }
    HierarchyEdits::markNodeChanged(m, key);
    if (type() != typeBefore) subSetPairwiseCompareCaptions();

    if (m.mAdoCn) {
        const NodeInfo &info = *m.mcNodeinfo.Find(key);
        AssessmentWrites::setEnforcedMode(m, key, enforce, info.jMode, info.jType, info.jQMode, int(m.mPID));
    }
    showModeTabs(*this, enforce, mode());
}

void AssessmentCommands::mnuAssessmentTypeSelect_Click(int n) {
    // The grid keeps its entries; only its captions follow the type (below).
    const ModelChanges::Origin grid(m.changes(), this);
    const QString clicked = QStringLiteral("ID_AssessmentTypeSelect_%1").arg(n);
    if (!TreeViews::mtv(m) || TreeViews::mtv(m)->NodeCount() <= 1) {
        Prompt::MsgBox(QStringLiteral("There are no alternatives or elements below current node to compare"), Prompt::vbOKOnly,
                       QString::fromLatin1(Prompt::ProductName), w.widget());
        FlagGuard<bool> byProgram(m.mStateWasChangedByUser, false);
        w.setToolState(clicked, 0);
        return;
    }
    {
        FlagGuard<bool> byProgram(m.mStateWasChangedByUser, false);
        for (int i = 1; i <= 3; ++i) w.setToolState(QStringLiteral("ID_AssessmentTypeSelect_%1").arg(i), 0);
        w.setToolState(clicked, 1);
    }
    m.mStateWasChangedByUser = true;
    // "Other" assigns no code of its own: the node keeps the type it has.
    if (n >= 1 && n <= 3) showType(QString(QLatin1Char("IPL"[n - 1])));
    const TreeNode node = selectedNode(m);
    if (!node.isNull()) AssessmentEdits::setNodeTypeCode(m, keyOf(node), type());
    subSetPairwiseCompareCaptions();
    if (w.Tab1() && w.Tab1()->CurrTab() == 0) mnuAssessmentPairwise_Click();
    m.mJdgInClusterChanged = true;   // the grid holds judgments not recorded yet: its own mark
}

void AssessmentCommands::mnuCompareNumerical_Click() { switchToTab(*this, 1); }

void AssessmentCommands::mnuCompareVerbal_Click() { switchToTab(*this, 2); }

void AssessmentCommands::mnuCompareGraphical_Click() {
    switchToTab(*this, 3);
    setSliderValue(nullptr);
}

void AssessmentCommands::QVCSetNodeEnforceMode(const QString &NID, bool newMode) {
    AssessmentEdits::setEnforceMode(m, NID, newMode);   // notes its change, none when the mode is as it was
}

void AssessmentCommands::showMode(const QString &mode) {
    mShown.mode = mode;
}

void AssessmentCommands::showQuestionnaireMode(const QString &mode) {
    mShown.questionnaireMode = mode;
}

void AssessmentCommands::showType(const QString &type) {
    mShown.type = type;
}

void AssessmentCommands::compareIntensities(bool on) {
    mShown.intensities = on;
}

void AssessmentCommands::leaveIntensities() { compareIntensities(false); }

void AssessmentCommands::compareAlternativeClusters(bool on) { mShown.alternativeClusters = on; }

void AssessmentCommands::keepFormulas(bool on) { mShown.keepFormulas = on; }
