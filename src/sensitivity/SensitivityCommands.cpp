// The main window's side of sensitivity analysis: the command that opens it
// for the selected node, and the closing of its windows when the model, the
// participant or the synthesis mode changes under them.
#include "sensitivity/SensitivityCommands.h"

#include "common/MBform.h"
#include "model/ChangeFollower.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "sensitivity/SensitivityHost.h"
#include "sensitivity/SensitivityData.h"
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

SensitivityCommands::SensitivityCommands(ModelContext &model, std::unique_ptr<SensitivityHost> host)
    : m(model), mHost(std::move(host)), w(*mHost) {
    // What the figures below a node are made of: the tree, the alternatives,
    // the judgments and the priorities kept, the costs, and the settings
    // (the ideal alternative hidden).
    auto wants = [this](const ModelChange &c) {
        if (!ModelFields::sensOpen(m)) return false;
        switch (c.kind) {
        case ModelChange::Nodes: case ModelChange::Alternatives: case ModelChange::Judgments: case ModelChange::Data:
        case ModelChange::Priorities: case ModelChange::Properties: return true;
        default: return false;
        }
    };
    mFollower = std::make_unique<ChangeFollower>(ModelFields::changes(m), wants, [this](const ChangeFollower::Pending &) { redrawFollowed(); });
}

// The coordinator outlives the commands as the window's child: it asks
// neither the model nor this host any more.
SensitivityCommands::~SensitivityCommands() {
    if (SensClass *s = w.mSensClass()) s->letGoOfOwner();
}

void SensitivityCommands::redrawFollowed() {
    SensClass *s = w.mSensClass();
    if (!ModelFields::sensOpen(m) || !s) return;
    const TreeNode selected = treeNode(m, mLastSelectedKey);
    const TreeNode reference = treeNode(m, mLastReferenceKey);
    // Windows of another synthesis mode close, as a switch of the mode closes them.
    bool fits = !selected.isNull() && !reference.isNull() && (ModelFields::synIdeal(m) != 0) == (s->mSynIdeal != 0);
    if (fits) {
        // The figures are taken as the launch takes them.
        try {
            const Sensitivity::BelowNode d = Sensitivity::belowNode(m, selected, reference, ModelFields::synIdeal(m) != 0, ModelFields::hideIdealAlternative(m));
            fits = s->takeModelFigures(d.NumAlt, d.NumCrit, d.Priority, d.Costs, d.AltName, d.LnlInfeas, d.Ssens, d.OW);
        } catch (const QvError &) {
            fits = false;   // a node or alternative of the analysis without its record
        }
    }
    if (fits) return;
    s->CloseAllSensWindows();
    ModelFields::sensOpen(m) = false;
}

void SensitivityCommands::subCloseAllSens() {
    if (w.mSensClass()) w.mSensClass()->CloseAllSensWindows();
}

void SensitivityCommands::mnuSensDo_Click(qint16 Index) {
    static const char *const kinds[] = {"", "PERFORMANCE", "DYNAMIC", "GRADIENT", "DIFFERENCE", "2D", "FOUR"};
    // A graph this version does not have is not offered.
    const bool available = Index >= 1 && Index <= 5 ? SensPlots::available(Index)
                           : Index == 6 ? SensPlots::available(1) || SensPlots::available(2) ||
                                              SensPlots::available(3) || SensPlots::available(4)
                                        : true;
    if (!available) {
        w.subCommandNotImplemented(QStringLiteral("ID_SensDo_%1").arg(Index));
        return;
    }
    const TreeNode selected = selectedNode(m);
    const TreeNode goal = firstNode(m);
    if (selected.isNull() || goal.isNull()) return;
    Nodes::setClusterNIDs(m, selected, w.shownComparison());
    if (w.AnyChildrenAreAlternatives(selected) || (ModelFields::alternativeCount(m) > 0 && ModelFields::activeAlternativeCount(m) == 0)) {
        Prompt::MsgBox(QStringLiteral("Cannot do sensitivity if node is the lowest level in the hierarchy or there are "
                                      "no active alternatives."),
                       Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.frmMainWidget());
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
    Nodes::TraverseByLevel(m, reference, levels, &nodes, &leaves);
    if (ModelFields::activeAlternativeCount(m) == 1) {
        Prompt::MsgBox(QStringLiteral("Cannot do sensitivity unless there are at least 2 alternatives."), Prompt::vbOKOnly,
                       QStringLiteral("Quorvane"), w.frmMainWidget());
        return;
    }
    Sensitivity::BelowNode data;
    try {
        data = Sensitivity::belowNode(m, selected, reference, ModelFields::synIdeal(m) != 0, ModelFields::hideIdealAlternative(m));
    } catch (const QvError &e) {
        // A node or alternative without its record: nothing is handed over.
        Prompt::MsgBox(e.message(), Prompt::vbExclamation, QStringLiteral("Quorvane"), w.frmMainWidget());
        return;
    }
    QString wrt, below;
    Nodes::getAncestry(m, wrt, reference, 65);
    Nodes::getAncestry(m, below, selected, 65);

    // Open windows keep their numbers only for the same analysis: the same
    // reference and the same node (so the same criteria).
    const bool same = wrt == mLastSensWRT && below == mLastSensForNodesBelow;
    if (!same && ModelFields::sensOpen(m) && w.mSensClass()) {
        w.mSensClass()->CloseAllSensWindows();
        ModelFields::sensOpen(m) = false;
    }
    if (!ModelFields::sensOpen(m) && w.mSensClass()) {
        w.mSensClass()->deleteLater();
        w.setSensClass(nullptr);
    }
    if (!w.mSensClass()) w.makeSensClass();
    SensClass *s = w.mSensClass();
    s->setModelName(ModelFields::modelName(m));
    gSensClass = s;
    const QString kind = Index >= 1 && Index <= 6 ? QString::fromLatin1(kinds[Index]) : QString();
    s->passData(data.NumAlt, data.NumCrit, data.Priority, data.Costs, data.AltName, data.LnlInfeas, data.Ssens, data.OW,
                ModelFields::synIdeal(m) != 0, wrt, below, kind);
    s->DoIt(kind);
    if (!w.mSensClass()) return;
    mLastSensWRT = wrt;
    mLastSensForNodesBelow = below;
    mLastSelectedKey = selected.Key();
    mLastReferenceKey = reference.Key();
    // Open while a window of the coordinator is (a modal one has closed again by now).
    bool open = false;
    for (int k = 1; k <= 5; ++k) open = open || w.mSensClass()->frmLoaded(k).toInt() != 0;
    ModelFields::sensOpen(m) = open;
}
