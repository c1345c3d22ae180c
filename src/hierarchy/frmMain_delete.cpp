// Deleting a node: its plex goes into the trash can with its NIDs and every
// record untouched, after a revert copy; the parent's cluster is calculated
// again from the children that remain. The command asks first; the automation
// entry does not.
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "hierarchy/TreeSupport.h"
#include "model/LoadTree.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QScopeGuard>

using namespace TreeSupport;

namespace {

// A covering objective that leaves the hierarchy takes its data column's
// link to outside data with it (the marks and the mapping flag follow).
void dropOutsideLink(frmMain &m, const QString &nid) {
    QStringList keys;
    for (const clsGridColumn &c : m.mcGridColsDefs)
        if (!c.ColumnConnection.isEmpty() &&
            (c.ColumnKey.compare(nid, Qt::CaseInsensitive) == 0 || c.WRT.compare(nid, Qt::CaseInsensitive) == 0))
            keys << c.ColumnKey;
    for (const QString &k : keys) m.mnuMappingDelete_Click(k);
}

// The cluster of the node for the participant shown and, when the model has
// participants, for every participant; then the captions and the list.
void recalculateAndRefresh(frmMain &m, const TreeNode &node) {
    if (!node.isNull()) {
        m.CalculateWRT(node);
        if (m.mNextPersonID != 1) m.CalculateWRTForAllPlayers(node, false);
    }
    m.setStatusBarCaption(QString());
    m.subTVrefresh();
    m.updatePriorityTxts(node);
}

} // namespace

void frmMain::mnuEditDeleteNode_Click() {
    if (!mFacilitator) {
        Prompt::MsgBox(QStringLiteral("Only Facilitator is allowed to delete a node"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    if ((Tab1 && Tab1->CurrTab() == 8) || !mtv || mtv->NodeCount() == 0) return;
    const TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) return;
    if (sel == firstNode(mtv) || sel.Index() == 1) {
        Prompt::MsgBox(QStringLiteral("Goal cannot be deleted"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("OK to delete this node and any descendants? (A copy will be placed in the trash can) "),
                       Prompt::vbOKCancel, QString(), this) != Prompt::vbOK)
        return;
    pCoverOn(true);
    const auto coverOff = qScopeGuard([this] { pCoverOn(false); });
    const TreeNode parent = sel.Parent();
    const QString description =
        QStringLiteral("Before Deleting Node: '") + sel.Text() + QStringLiteral("' and its descendants");
    bool deleted = false;
    if (fcnRevertCopyFirst(description)) {
        if (sel.Children() == 0) dropOutsideLink(*this, sel.Key());
        subDeleteNodeAndPutInTrash(sel);
        if (mFrmTC) mFrmTC->show();
        mtv->setSelectedItem(parent);
        deleted = true;
    }
    recalculateAndRefresh(*this, selectedNode(mtv));
    Guards::Quietly("mnuEditDeleteNode_Click", [&] { focusTree(mtv); });
    if (deleted) subMarkStructureChanged();
}

void frmMain::QVCDeleteNode(const QString &NID, const QString &ParentNID, const QString &NodeName) {
    if (NID == QLatin1String("N1")) return;
    if (!mtv) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No model is open."));
    const TreeNode node = mtv->Nodes(NID);   // an unknown NID fails to the caller before anything changes
    const TreeNode parent = ParentNID.isEmpty() ? node.Parent() : mtv->Nodes(ParentNID);
    // A revert copy that was given up leaves the model as it is.
    if (!fcnRevertCopyFirst(QStringLiteral("Before Deleting Node: '") + NodeName + QStringLiteral("' and its descendants")))
        return;
    subDeleteNodeAndPutInTrash(node);
    recalculateAndRefresh(*this, parent);
    Guards::Quietly("QVCDeleteNode", [&] { focusTree(mtv); });
    subMarkStructureChanged();
}
