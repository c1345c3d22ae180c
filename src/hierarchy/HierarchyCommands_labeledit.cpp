// Node names typed into the hierarchy tree and the tree's keys: which label
// edits are let through, what a finished edit stores in the model (a rename,
// ModelContext::renameHierarchyNode) and shows, and the entry
// of a run of new sibling nodes that Enter continues and Escape, a click
// elsewhere or the loss of focus ends.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyEdits.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "hierarchy/EditSupport.h"
#include "hierarchy/TreeSupport.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {

constexpr int kPageUp = 33, kEnter = 13, kEscape = 27, kUp = 38, kDown = 40, kDelete = 46, kF2 = 113;

// A priority as the caption's groups show it: a blank, three decimals, no
// digit before the separator below 1.
QString priorityText(double p) { return Conv::Format(p, QStringLiteral(" #.##0")); }

bool onlyChild(const TreeNode &node) {
    const TreeNode parent = node.Parent();
    return !parent.isNull() && parent.Children() == 1;
}

} // namespace

void HierarchyCommands::TV_BeforeLabelEdit(int, bool &Cancel) {
    // Only the insert and edit commands open a label; never on the data-grid tab.
    if (!w.mAllowLabelEdit()) Cancel = true;
    if (w.Tab1() && w.Tab1()->CurrTab() == 8) Cancel = true;
}

void HierarchyCommands::TV_AfterLabelEdit(int, bool &Cancel, QString &NewString) {
    if (!mtv) return;
    if (NewString.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("Enter node definition"), Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.promptParent());
        Cancel = true;
        return;
    }
    const int limit = m.mNodeNameFieldSize;
    if (limit > 0 && NewString.size() > limit) {
        // The name would not fit the model's column: it is refused, never cut,
        // and the edit opens again with the typed text so it can be shortened.
        Prompt::MsgBox(QStringLiteral("A node name can have at most %1 characters; this one has %2. Please shorten it.")
                           .arg(limit)
                           .arg(NewString.size()),
                       Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.promptParent());
        Cancel = true;
        mRefusedLabelText = NewString;
        const QString key = keyOf(selectedNode(mtv));
        QPointer<QWidget> self(w.promptParent());
        QPointer<TreeControl> tv(mtv);
        HierarchyCommands *c = this;
        QTimer::singleShot(0, w.promptParent(), [self, c, tv, key] {
            if (!self || !tv) return;
            const QString text = c->mRefusedLabelText;
            c->mRefusedLabelText.clear();
            if (text.isEmpty() || !tv->Nodes().Exists(key)) return;
            tv->setSelectedItem(tv->Nodes(key));
            {
                HierarchyHostFlag<bool> allow(c->host(), &HierarchyHost::mAllowLabelEdit, &HierarchyHost::setAllowLabelEdit, true);
                tv->StartLabelEdit();
            }
            if (!tv->IsEditing()) return;
            for (QLineEdit *e : tv->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible()) e->setText(text);
        });
        return;
    }

    const TreeNode sel = selectedNode(mtv);
    if (sel.isNull()) return;
    const QString key = sel.Key();
    const QString name = NewString;

    if (key.compare(QLatin1String("N1"), Qt::CaseInsensitive) != 0 && m.mViewLocalGlobal != 0 && w.mCaptionStrippedForEdit()) {
        Guards::Quietly("TV_AfterLabelEdit caption", [&] {
            const NodeInfo *info = m.mcNodeinfo.Find(key);
            switch (m.mViewLocalGlobal) {
            case 1:
                if (info && !onlyChild(sel) && info->Lpriority > 0)
                    NewString += QStringLiteral(" (L: ") + priorityText(info->Lpriority) + QStringLiteral(")  ");
                break;
            case 2: {
                const double g = Nodes::calcGpriority(m, sel);
                if (g != 0 && !onlyChild(sel)) NewString += QStringLiteral(" (G: ") + priorityText(g) + QStringLiteral(")  ");
                break;
            }
            case 3: {
                const double g = Nodes::calcGpriority(m, sel);
                if (g != 0 && !onlyChild(sel))
                    NewString += QStringLiteral(" (L: ") + priorityText(info ? info->Lpriority : 0.0) + QStringLiteral(" G: ") +
                                 priorityText(g) + QStringLiteral(")  ");
                break;
            }
            default:
                break;
            }
        });
    }
    w.setCaptionStrippedForEdit(false);
    // The model names the node; the tree shows the caption from the model's
    // change signal, and takes the same text from the edit once this returns.
    // The edit ends only once this handler has returned; the heading line and
    // the priorities list follow the model's change when the event loop next
    // runs, after it.
    // The rename notes the node's change, and the model turns unsaved, only
    // when the name is a new one.
    m.renameHierarchyNode(key, name, NewString);
}

void HierarchyCommands::TV_KeyDown(int, int KeyCode, int) {
    if (m.mCallFromDoEvents) return;
    if (KeyCode == kDown || KeyCode == kUp) {
        w.setTreeArrowKeyDown(true);
    } else if (KeyCode == kDelete) {
        Guards::Quietly("TV_KeyDown delete", [&] { mnuEditDeleteNode_Click(); });
    }
}

void HierarchyCommands::TV_KeyUp(int Index, int KeyCode, int) {
    if (m.mCallFromDoEvents || !mtv || mtv->NodeCount() == 0) return;
    TreeControl *tv = mtv;
    // A name refused for its length is being offered again: its Enter ends nothing.
    if (!mRefusedLabelText.isEmpty() && KeyCode == kEnter) return;

    if (KeyCode >= kPageUp && KeyCode <= kDown) {
        // The keys that move the selection make the node current once, on release.
        if (KeyCode == kDown || KeyCode == kUp) w.setTreeArrowKeyDown(false);
        TV_NodeClick(Index, selectedNode(tv));
    } else if (KeyCode == kF2) {
        Guards::Quietly("TV_KeyUp F2", [&] { mnuEditItem_Click(); });
        return;
    }
    if (w.mNodeBeingAdded().isEmpty()) return;
    if (!tv->Nodes().Exists(w.mNodeBeingAdded())) {
        w.setNodeBeingAdded({});
        return;
    }
    TreeNode added = tv->Nodes(w.mNodeBeingAdded());
    const QString caption = added.Text();
    const bool cancel = KeyCode == kEscape ||
                        (KeyCode == kEnter && strBas::fcnStripPriorityText(caption) == w.mNewNodeDefaultName()) ||
                        caption.isEmpty();
    if (cancel) {
        const QString key = added.Key();
        const TreeNode parent = added.Parent();
        TreeNode prior;
        Guards::Quietly("TV_KeyUp cancel", [&] { prior = Nodes::PriorNode(m, added); });
        if (!prior.isNull()) tv->setSelectedItem(prior);
        if (w.mParentEigenValueBeforeAdd() != 0) {
            if (!parent.isNull())
                HierarchyEdits::setNodeEigenValue(m, parent.Key(), w.mParentEigenValueBeforeAdd());
            w.setParentEigenValueBeforeAdd(0);
        }
        GetNextNodeID(-1, false);
        HierarchyEdits::removeNodeRecords(m, key);
        m.removeHierarchyNode(key);   // the tree redraws from the model's change
        w.setNodeBeingAdded({});
        // The other participants' rows are as they were before the insert;
        // the participant shown gets the cluster's priorities from the judgments.
        Guards::Quietly("TV_KeyUp take back", [&] { w.takeBackEntryRows(key); });
        Guards::Quietly("TV_KeyUp recalculate", [&] {
            const TreeNode now = selectedNode(tv);
            if (now.isNull()) return;
            const TreeNode up = now.Parent();
            Nodes::CalculateWRT(m, up.isNull() ? now : up, w.shownComparison());
        });
        // The captions and the list follow the node's removal.
        focusTree(tv, false);
    } else if (KeyCode == kEnter) {
        // The typed name stays; the next sibling becomes the node being added.
        const QString named = w.mNodeBeingAdded();
        w.keepEntryRows(named);
        Guards::Quietly("TV_KeyUp next sibling", [&] { mnuEditInsertSibling_Click(); });
        if (w.mNodeBeingAdded() == named) w.setNodeBeingAdded({});
    }
}

void HierarchyCommands::TV_LostFocus(int) {
    if (m.mCallFromDoEvents) return;
    w.setNoTreeDrag(true);
    // The refused name's message took the focus; the edit opens again.
    if (!mRefusedLabelText.isEmpty()) return;
    if (!w.mNodeBeingAdded().isEmpty() && !w.mAddingNewNode()) TV_KeyUp(1, kEscape, 0);
}
