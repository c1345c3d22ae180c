// Which pairwise tabs a node offers, the compare caption above the judgment
// grid and the comparison type of the selected node with its type tools.
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "common/strBas.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"

#include <QLabel>

using TreeSupport::childCount;
using TreeSupport::selectedNode;
using TreeSupport::treeNode;

namespace {

// A node whose cluster has something to compare: two children or more, or,
// for a covering objective, more than one active alternative.
bool hasCluster(const frmMain &m, const TreeNode &node) {
    if (node.isNull()) return false;
    const int children = childCount(node);
    return children >= 2 || (children == 0 && m.mcAltsActive.Count() > 1);
}

// The facilitator's mode of the node as the model stores it; empty when the
// facilitator has no row for the node.
QString facilitatorMode(frmMain &m, const QString &NID) {
    if (!m.mAdoCn) return QString();
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT jMode FROM NodeInfo WHERE PID = 0 AND NID = ?"), *m.mAdoCn, {NID});
    const QString mode = rs.eof() ? QString() : rs.value(QStringLiteral("jMode")).toString().trimmed();
    rs.Close();
    return mode;
}

} // namespace

void frmMain::subShowPairwiseTabs(const QString &NID, int tab) {
    // 1. Do the pairwise tabs apply at all?
    bool apply = false;
    if (tab == 1 || tab == 2 || tab == 3 || tab == 4 || tab == 10) {
        apply = true;
    } else if (tab == 0 && NID.startsWith(QLatin1Char('N'))) {
        apply = hasCluster(*this, treeNode(*this, NID));
    }
    if (!apply) {
        for (int t : {1, 2, 3, 4}) ShowHideTab(t, false);
        return;
    }

    // 2. The comparison tabs: the facilitator's enforced mode, or all three.
    const TreeNode current = selectedNode(*this);
    if (!NID.isEmpty()) {
        const NodeDefs *def = mcNodeDefs.Find(NID);
        if (def && def->EnforceMode) {
            NodeInfo *own = mcNodeinfo.Find(NID);
            QString mode = own ? own->jMode : QString();
            if (mode.isEmpty()) {
                Guards::Quietly("subShowPairwiseTabs facilitator mode", [&] { mode = facilitatorMode(*this, NID); });
                if (own) own->jMode = mode;
            }
            if (mode.isEmpty()) {
                mode = mMode;
                if (own) own->jMode = mode;
            }
            if (mode == QLatin1String("V")) {
                ShowHideTab(3, false);
                ShowHideTab(1, false);
                ShowHideTab(2, true);
            } else if (mode == QLatin1String("N")) {
                ShowHideTab(3, false);
                ShowHideTab(1, true);
                ShowHideTab(2, false);
            } else if (mode == QLatin1String("G")) {
                ShowHideTab(3, true);
                ShowHideTab(2, false);
                ShowHideTab(1, false);
            } else if (mode == QLatin1String("Q")) {
                ShowHideTab(3, false);
                ShowHideTab(1, false);
                ShowHideTab(2, false);
            }
        } else if (hasCluster(*this, current)) {
            ShowHideTab(3, true);
            ShowHideTab(1, true);
            ShowHideTab(2, true);
        }
    }

    // 3. The priorities tab: an assessed cluster whose priorities are its own
    // (a covering objective valued by a data formula has none).
    bool showPriorities = false;
    if (!current.isNull()) {
        const NodeInfo *info = mcNodeinfo.Find(TreeSupport::keyOf(current));
        if (info && info->Assessed) {
            const int children = childCount(current);
            if (children >= 2) {
                showPriorities = true;
            } else if (children == 0 && mcAltsActive.Count() > 1) {
                const QString ftype = ftypeOfNode(TreeSupport::keyOf(current)).trimmed();
                bool numeric = false;
                const double code = ftype.toDouble(&numeric);
                showPriorities = ftype.isEmpty() || (numeric && (code == 8 || code == 9));
            }
        }
    }
    ShowHideTab(4, showPriorities);
}

void frmMain::subSetPairwiseCompareCaptions() {
    QString caption;
    if (mType == QLatin1String("I")) caption = QStringLiteral("Compare the relative importance ");
    else if (mType == QLatin1String("P")) caption = QStringLiteral("Compare the relative preference ");
    else if (mType == QLatin1String("L")) caption = QStringLiteral("Compare the relative likelihood ");
    else if (mType == QLatin1String("C")) caption = QStringLiteral("Compare the relative cost ");
    else if (mType == QLatin1String("R")) caption = QStringLiteral("Compare the relative risk ");
    else caption = QStringLiteral("Compare ");

    if (!mvElWRT) {
        if (mMode == QLatin1String("N")) mvElWRT = vsElPairwiseNumWrt;
        else if (mMode == QLatin1String("V")) mvElWRT = vsELPairwiseVrbBottomLeft;
        else mvElWRT = vsELPairwiseGraphWrt;
    }

    const TreeNode current = selectedNode(*this);
    const QString path = current.isNull() ? QString() : strBas::fcnStripPriorityText(current.FullPath());
    caption += QStringLiteral("with respect to: ") + shorten(path, 0);
    // Doubled, an ampersand of a name is shown instead of marking an access key.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (mvElWRT) {
        // The label reads ampersands as access keys only while it has a buddy.
        if (!mvElWRT->buddy()) mvElWRT->setBuddy(mvElWRT);
        mvElWRT->setText(caption);
    }
}

void frmMain::subReadAndCheckSelectedCompareType() {
    const TreeNode current = selectedNode(*this);
    if (!current.isNull()) {
        if (const NodeInfo *info = mcNodeinfo.Find(TreeSupport::keyOf(current))) mType = info->jType;
    }
    if (mType.isEmpty() && !current.isNull()) {
        if (childCount(current) > 0) mType = QStringLiteral("I");
        else if (mcAltsActive.Count() >= 1) mType = QStringLiteral("P");
    }
    mStateWasChangedByUser = false;
    for (int i = 1; i <= 3; ++i) Tabs::setToolState(*this, QStringLiteral("ID_AssessmentTypeSelect_%1").arg(i), 0);
    if (mType == QLatin1String("I")) Tabs::setToolState(*this, QStringLiteral("ID_AssessmentTypeSelect_1"), 1);
    else if (mType == QLatin1String("P")) Tabs::setToolState(*this, QStringLiteral("ID_AssessmentTypeSelect_2"), 1);
    else if (mType == QLatin1String("L")) Tabs::setToolState(*this, QStringLiteral("ID_AssessmentTypeSelect_3"), 1);
    mStateWasChangedByUser = true;
}

void frmMain::QvcAssessmentPairwise() { mnuAssessmentPairwise_Click(); }
