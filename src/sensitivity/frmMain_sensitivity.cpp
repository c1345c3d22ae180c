// The main window's side of sensitivity analysis: the command that opens it
// for the selected node, and the closing of its windows when the model, the
// participant or the synthesis mode changes under them.
#include "mainwindow/frmMain.h"

#include "common/MBform.h"
#include "hierarchy/TreeSupport.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "sensitivity/SensitivityData.h"
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

void frmMain::subCloseAllSens() {
    if (mSensClass) mSensClass->CloseAllSensWindows();
}

void frmMain::CloseAllSensitivityPlots() { subCloseAllSens(); }

void frmMain::mnuSensDo_Click(qint16 Index) {
    static const char *const kinds[] = {"", "PERFORMANCE", "DYNAMIC", "GRADIENT", "DIFFERENCE", "2D", "FOUR"};
    // A graph this version does not have is not offered.
    const bool available = Index >= 1 && Index <= 5 ? SensPlots::available(Index)
                           : Index == 6 ? SensPlots::available(1) || SensPlots::available(2) ||
                                              SensPlots::available(3) || SensPlots::available(4)
                                        : true;
    if (!available) {
        subCommandNotImplemented(QStringLiteral("ID_SensDo_%1").arg(Index));
        return;
    }
    const TreeNode selected = selectedNode(*this);
    const TreeNode goal = firstNode(*this);
    if (selected.isNull() || goal.isNull()) return;
    Nodes::setClusterNIDs(*this, selected);
    if (AnyChildrenAreAlternatives(selected) || (mcAltsGlobal.Count() > 0 && mcAltsActive.Count() == 0)) {
        Prompt::MsgBox(QStringLiteral("Cannot do sensitivity if node is the lowest level in the hierarchy or there are "
                                      "no active alternatives."),
                       Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
        return;
    }
    // The question is asked for any node but the goal itself, also for one
    // that happens to be captioned like the goal.
    TreeNode reference = goal;
    if (selected.Key().compare(goal.Key(), Qt::CaseInsensitive) != 0) {
        QVariant answer;
        MBform::MBformsub(QStringLiteral("Perform Sensitivity for nodes below ") + selected.Text() +
                              QStringLiteral(" with respect to"),
                          QStringLiteral("Sensitivity with respect to:"), 2,
                          {QString(), QStringLiteral("Current Node"), QStringLiteral("Goal")}, 1, answer);
        if (answer.toInt() == 1) reference = selected;
        else if (answer.toInt() != 2) return;
    }
    int levels = 0;
    KeyedCollection<TreeNode> nodes, leaves;
    Nodes::TraverseByLevel(*this, reference, levels, &nodes, &leaves);
    if (mcAltsActive.Count() == 1) {
        Prompt::MsgBox(QStringLiteral("Cannot do sensitivity unless there are at least 2 alternatives."), Prompt::vbOKOnly,
                       QStringLiteral("Quorvane"), this);
        return;
    }
    Sensitivity::BelowNode data;
    try {
        data = Sensitivity::belowNode(*this, selected, reference, mSynIdeal != 0, mHideIdealAlternative);
    } catch (const QvError &e) {
        // A node or alternative without its record: nothing is handed over.
        Prompt::MsgBox(e.message(), Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        return;
    }
    QString wrt, below;
    Nodes::getAncestry(*this, wrt, reference, 65);
    Nodes::getAncestry(*this, below, selected, 65);

    // Open windows keep their numbers only for the same analysis: the same
    // reference and the same node (so the same criteria).
    const bool same = wrt == mLastSensWRT && below == mLastSensForNodesBelow;
    if (!same && mSensOpen && mSensClass) {
        mSensClass->CloseAllSensWindows();
        mSensOpen = false;
    }
    if (!mSensOpen && mSensClass) {
        mSensClass->deleteLater();
        mSensClass = nullptr;
    }
    if (!mSensClass) {
        mSensClass = new SensClass(this);
        mSensClass->mParentFrmMain = this;
    }
    SensClass *s = mSensClass;
    s->setModelName(mModelName);
    gSensClass = s;
    const QString kind = Index >= 1 && Index <= 6 ? QString::fromLatin1(kinds[Index]) : QString();
    s->passData(data.NumAlt, data.NumCrit, data.Priority, data.Costs, data.AltName, data.LnlInfeas, data.Ssens, data.OW,
                mSynIdeal != 0, wrt, below, kind);
    s->DoIt(kind);
    if (!mSensClass) return;
    mLastSensWRT = wrt;
    mLastSensForNodesBelow = below;
    // Open while a window of the coordinator is (a modal one has closed again by now).
    bool open = false;
    for (int k = 1; k <= 5; ++k) open = open || mSensClass->frmLoaded(k).toInt() != 0;
    mSensOpen = open;
}
