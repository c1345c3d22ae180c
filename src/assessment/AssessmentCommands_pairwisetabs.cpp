// Which pairwise tabs a node offers, the compare caption above the judgment
// grid and the comparison type of the selected node with its type tools.
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"

#include "common/Guards.h"
#include "common/strBas.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/HierarchyEdits.h"

#include <QLabel>

using TreeSupport::childCount;
using TreeSupport::selectedNode;
using TreeSupport::treeNode;

namespace {

// A node whose cluster has something to compare: two children or more, or,
// for a covering objective, more than one active alternative.
bool hasCluster(const ModelContext &m, const TreeNode &node) {
    if (node.isNull()) return false;
    const int children = childCount(node);
    return children >= 2 || (children == 0 && ModelFields::activeAlternativeCount(m) > 1);
}

// The facilitator's mode of the node as the model stores it; empty when the
// facilitator has no row for the node.
QString facilitatorMode(ModelContext &m, const QString &NID) {
    db::Connection *cn = ModelFields::connection(m);
    if (!cn) return QString();
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT jMode FROM NodeInfo WHERE PID = 0 AND NID = ?"), *cn, {NID});
    const QString mode = rs.eof() ? QString() : rs.value(QStringLiteral("jMode")).toString().trimmed();
    rs.Close();
    return mode;
}

} // namespace

void AssessmentCommands::subShowPairwiseTabs(const QString &NID, int tab) {
    // 1. Do the pairwise tabs apply at all?
    bool apply = false;
    if (tab == 1 || tab == 2 || tab == 3 || tab == 4 || tab == 10) {
        apply = true;
    } else if (tab == 0 && NID.startsWith(QLatin1Char('N'))) {
        apply = hasCluster(m, treeNode(m, NID));
    }
    if (!apply) {
        for (int t : {1, 2, 3, 4}) w.ShowHideTab(t, false);
        return;
    }

    // 2. The comparison tabs: the facilitator's enforced mode, or all three.
    const TreeNode current = selectedNode(m);
    if (!NID.isEmpty()) {
        const NodeDefs *def = ModelFields::nodeDef(m, NID);
        if (def && def->EnforceMode) {
            const NodeInfo *own = ModelFields::nodeInfo(m, NID);
            QString mode = own ? own->jMode : QString();
            if (mode.isEmpty()) {
                Guards::Quietly("subShowPairwiseTabs facilitator mode", [&] { mode = facilitatorMode(m, NID); });
                if (own) HierarchyEdits::setJudgmentMode(m, NID, mode);
            }
            if (mode.isEmpty()) {
                mode = this->mode();
                if (own) HierarchyEdits::setJudgmentMode(m, NID, mode);
            }
            if (mode == QLatin1String("V")) {
                w.ShowHideTab(3, false);
                w.ShowHideTab(1, false);
                w.ShowHideTab(2, true);
            } else if (mode == QLatin1String("N")) {
                w.ShowHideTab(3, false);
                w.ShowHideTab(1, true);
                w.ShowHideTab(2, false);
            } else if (mode == QLatin1String("G")) {
                w.ShowHideTab(3, true);
                w.ShowHideTab(2, false);
                w.ShowHideTab(1, false);
            } else if (mode == QLatin1String("Q")) {
                w.ShowHideTab(3, false);
                w.ShowHideTab(1, false);
                w.ShowHideTab(2, false);
            }
        } else if (hasCluster(m, current)) {
            w.ShowHideTab(3, true);
            w.ShowHideTab(1, true);
            w.ShowHideTab(2, true);
        }
    }

    // 3. The priorities tab: an assessed cluster whose priorities are its own
    // (a covering objective valued by a data formula has none).
    bool showPriorities = false;
    if (!current.isNull()) {
        const NodeInfo *info = ModelFields::nodeInfo(m, TreeSupport::keyOf(current));
        if (info && info->Assessed) {
            const int children = childCount(current);
            if (children >= 2) {
                showPriorities = true;
            } else if (children == 0 && ModelFields::activeAlternativeCount(m) > 1) {
                const QString ftype = ModelFields::formulaTypeOfNode(m, TreeSupport::keyOf(current)).trimmed();
                bool numeric = false;
                const double code = ftype.toDouble(&numeric);
                showPriorities = ftype.isEmpty() || (numeric && (code == 8 || code == 9));
            }
        }
    }
    w.ShowHideTab(4, showPriorities);
}

void AssessmentCommands::subSetPairwiseCompareCaptions() {
    QString caption;
    if (type() == QLatin1String("I")) caption = QStringLiteral("Compare the relative importance ");
    else if (type() == QLatin1String("P")) caption = QStringLiteral("Compare the relative preference ");
    else if (type() == QLatin1String("L")) caption = QStringLiteral("Compare the relative likelihood ");
    else if (type() == QLatin1String("C")) caption = QStringLiteral("Compare the relative cost ");
    else if (type() == QLatin1String("R")) caption = QStringLiteral("Compare the relative risk ");
    else caption = QStringLiteral("Compare ");

    if (!w.mvElWRT()) {
        if (mode() == QLatin1String("N")) w.setMvElWRT(w.vsElPairwiseNumWrt());
        else if (mode() == QLatin1String("V")) w.setMvElWRT(w.vsELPairwiseVrbBottomLeft());
        else w.setMvElWRT(w.vsELPairwiseGraphWrt());
    }

    const TreeNode current = selectedNode(m);
    const QString path = current.isNull() ? QString() : strBas::fcnStripPriorityTextOfPath(current.FullPath());
    caption += QStringLiteral("with respect to: ") + w.shorten(path, 0);
    // Doubled, an ampersand of a name is shown instead of marking an access key.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (w.mvElWRT()) {
        // The label reads ampersands as access keys only while it has a buddy.
        if (!w.mvElWRT()->buddy()) w.mvElWRT()->setBuddy(w.mvElWRT());
        w.mvElWRT()->setText(caption);
    }
}

void AssessmentCommands::subReadAndCheckSelectedCompareType() {
    const TreeNode current = selectedNode(m);
    if (!current.isNull()) {
        if (const NodeInfo *info = ModelFields::nodeInfo(m, TreeSupport::keyOf(current))) showType(info->jType);
    }
    if (type().isEmpty() && !current.isNull()) {
        if (childCount(current) > 0) showType(QStringLiteral("I"));
        else if (ModelFields::activeAlternativeCount(m) >= 1) showType(QStringLiteral("P"));
    }
    ModelFields::stateWasChangedByUser(m) = false;
    for (int i = 1; i <= 3; ++i) w.setToolState(QStringLiteral("ID_AssessmentTypeSelect_%1").arg(i), 0);
    if (type() == QLatin1String("I")) w.setToolState(QStringLiteral("ID_AssessmentTypeSelect_1"), 1);
    else if (type() == QLatin1String("P")) w.setToolState(QStringLiteral("ID_AssessmentTypeSelect_2"), 1);
    else if (type() == QLatin1String("L")) w.setToolState(QStringLiteral("ID_AssessmentTypeSelect_3"), 1);
    ModelFields::stateWasChangedByUser(m) = true;
}

void AssessmentCommands::QvcAssessmentPairwise() { mnuAssessmentPairwise_Click(); }
