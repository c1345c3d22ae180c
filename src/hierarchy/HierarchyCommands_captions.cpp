// The hierarchy tree brought up to date with the model: every node's record,
// picture (assessed indicator or priority fill) and caption (name with local
// and/or global priority), the model's all-assessed flag, and the automatic
// switch between indicators and fills; the priority view and image-kind
// commands and the tree font chosen in the options dialog.
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/TreeFollower.h"
#include "datagrid/DataGridRefresh.h"

#include "hierarchy/HierarchyHost.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyEdits.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/strBas.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeImages.h"
#include "hierarchy/TreeSupport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"

#include <QComboBox>
#include <QLocale>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {

const QString kFills = QStringLiteral("ID_ViewPriorityFills");
const QString kFillsOff = QStringLiteral("ID_ViewPriorityFillsOff");

// The picture of a priority fill bar for a local priority: 5 (empty) to 30 (full).
int fillImage(float p) {
    if (p == 0.0f) return TreeImages::FillEmpty;
    int image = TreeImages::FillEmpty;
    try {
        // In single precision, as the priority is held: 0.1 gives exactly 2.5, which rounds to 2.
        const float quarterPercent = p * 100.0f / 4.0f;
        image = TreeImages::FillEmpty + Conv::CInt(double(quarterPercent));
    } catch (...) {
        image = TreeImages::FillEmpty;   // a priority too large to round shows the empty bar
    }
    return std::clamp(image, int(TreeImages::FillEmpty), int(TreeImages::FillFull));
}

} // namespace

void HierarchyCommands::subSetTreeImageList(bool large) {
    mTreeImagesLarge = large;
    TreeControl *trees[] = {w.TV1(), w.TV2()};
    for (TreeControl *t : trees) {
        if (!t) continue;
        const int px = large ? TreeImages::LargeSize : TreeImages::SmallSize;
        t->setImageList(TreeImages::images(px, !large), TreeImages::keys(!large), QSize(px, px));
    }
    if (mtv && mtv != w.TV1() && mtv != w.TV2()) {
        const int px = large ? TreeImages::LargeSize : TreeImages::SmallSize;
        mtv->setImageList(TreeImages::images(px, !large), TreeImages::keys(!large), QSize(px, px));
    }
}

void HierarchyCommands::subTVrefresh() {
    if (!mtv) return;
    TreeControl *tv = mtv;
    mTVRefreshing = true;
    m.mNotAllEvaluated = false;
    // The tree is painted once, after the walk; hiding it would also take its focus away.
    const bool painting = tv->updatesEnabled();
    if (!w.mAddingNewNode()) {
        tv->setUpdatesEnabled(false);
        tv->deferLayout();
    }

    const bool fillMode = w.toolState(kFills) == 1;
    const int nActive = m.mcAltsActive.Count();
    mTVActiveShown = nActive;
    const int view = m.mViewLocalGlobal;
    const int decimals = m.mNumOfDecimalsInMV;
    const QLocale locale;
    auto pattern = [&](double x) { return Conv::Format(x, m.mFmtStrMV, locale); };
    auto localeForm = [&](double x) { return locale.toString(x, 'f', decimals); };

    const int count = tv->NodeCount();
    for (int i = 1; i <= count; ++i) {
        // A node whose caption cannot be made keeps what it showed; the walk goes on.
        Guards::Quietly("subTVrefresh", [&] {
            TreeNode node = tv->Nodes(i);
            const QString k = node.Key();
            const int children = node.Children();
            const NodeInfo *r = m.mcNodeinfo.Find(k);
            bool assessed = false;
            if (!r) {
                const bool goal = k.compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0;
                r = &HierarchyEdits::addNodeRecord(m, k, goal ? 1.0 : 0.0);
                // Counted as assessed for this walk only; the record itself stays unassessed.
                assessed = children <= 1 && nActive == 0;
            } else {
                assessed = r->Assessed;
            }

            if (!fillMode) {
                if (children > 0) {
                    node.setImage(assessed ? TreeImages::AssessedParent : TreeImages::UnassessedParent);
                    if (!assessed) m.mNotAllEvaluated = true;
                } else if (nActive >= 2) {
                    node.setImage(assessed ? TreeImages::PlainLeaf : TreeImages::UnassessedLeaf);
                    if (!assessed) m.mNotAllEvaluated = true;
                } else if (nActive == 1) {
                    node.setImage(TreeImages::PlainLeaf);
                    if (!assessed) m.mNotAllEvaluated = true;
                } else {
                    node.setImage(TreeImages::PlainLeaf);
                }
            } else {
                float p = 0.0f;
                if (k.compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0)
                    p = 1.0f;
                else
                    p = float(r->Lpriority);
                node.setImage(fillImage(p));
                if (!assessed && (children > 0 || nActive > 0)) m.mNotAllEvaluated = true;
            }

            // The first node (the goal) keeps its caption.
            if (i < 2 || view < 0 || view > 4) return;
            const NodeDefs *def = m.mcNodeDefs.Find(k);
            if (!def) return;
            const QString name = def->NodeName;
            const QString stripped = strBas::fcnStripPriorityText(name);
            const NodeInfo *info = m.mcNodeinfo.Find(k);
            const double L = info ? info->Lpriority : 0.0;
            QString caption;
            switch (view) {
            case 0:
            case 4:
                caption = stripped;
                break;
            case 1:
                caption = info && L > 0 ? stripped + QStringLiteral(" (L: ") + pattern(L) + QStringLiteral(")") : name;
                break;
            case 2: {
                const double G = Nodes::calcGpriority(m, node);
                caption = G > 0 ? stripped + QStringLiteral(" (G: ") + pattern(G) + QStringLiteral(")") : name;
                break;
            }
            case 3: {
                const double G = Nodes::calcGpriority(m, node);
                if (G > 0 || L > 0)
                    caption = stripped + QStringLiteral(" (L: ") + pattern(L) + QStringLiteral(" G: ") + pattern(G) +
                              QStringLiteral(")");
                else
                    caption = stripped + QStringLiteral(" (L: ") + localeForm(L) + QStringLiteral(" G: ") +
                              localeForm(G) + QStringLiteral(")");
                break;
            }
            }
            if (node.Text() != caption) node.setText(caption);
        });
    }

    // The hierarchy conversions: one of the two applies, by whether there are alternatives.
    if (!m.mAppFilename.isEmpty()) {
        const bool alts = nActive > 0;
        w.setToolShown(QStringLiteral("ID_FileConvertToCompleteHierarchy"), !alts, !alts);
        w.setToolShown(QStringLiteral("ID_FileConvertToIncompleteHierarchy"), alts, alts);
    }

    if (!w.mAddingNewNode()) tv->setUpdatesEnabled(painting);
    tv->setVisible(true);

    const TreeNode sel = selectedNode(tv);
    if (!sel.isNull() && !w.mWindowSwitchInProgress()) {
        Guards::Quietly("subTVrefresh", [&] { w.loadDocument(sel.Key()); });
    }

    if (!w.mSettingViewPriorityFills()) {
        m.mStateWasChangedByUser = false;
        if (count <= 2) m.mNotAllEvaluated = true;
        if (m.mNotAllEvaluated) {
            if (w.toolExists(kFillsOff) && w.toolState(kFillsOff) != 1 && w.mNodeBeingAdded().isEmpty()) {
                w.setToolState(kFillsOff, 1);
                // The second run finds its tool checked and does not switch again.
                if (w.toolState(kFillsOff) == 1) subTVrefresh();
            }
        } else if (w.toolExists(kFills) && w.toolState(kFills) != 1) {
            w.setToolState(kFills, 1);
            if (w.toolState(kFills) == 1) subTVrefresh();
        }
        m.mStateWasChangedByUser = true;
    }
    mTVRefreshing = false;
    // The captions are drawn from the nodes as they are now: the follower
    // need not draw them again for the changes before this.
    if (mFollower) mFollower->treeDrawn();
}

void HierarchyCommands::mnuViewLocalGlobalPriorities_Click(int view) {
    m.mViewLocalGlobal = view;
    gProcess().gShowPrioritiesAndHistogram = view >= 1 && view <= 3;
    m.mStateWasChangedByUser = false;
    for (int v = 0; v <= 4; ++v) w.setToolState(QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(v), 0);
    w.setToolState(QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(view), 1);
    m.mStateWasChangedByUser = true;
    subTVrefresh();
    DataGridRefresh::showingChanged(m);
    if (w.currentTab() == 8) w.setDataGridHeadings();
    m.mTVchanged = true;
    TreeNode sel = selectedNode(mtv);
    if (!sel.isNull()) sel.EnsureVisible();
    Guards::Quietly("mnuViewLocalGlobalPriorities_Click", [&] { focusTree(mtv); });
    Guards::Quietly("mnuViewLocalGlobalPriorities_Click", [&] { updatePriorityTxts(selectedNode(mtv)); });
    Guards::Quietly("mnuViewLocalGlobalPriorities_Click", [&] { w.subsetflxAltsColWidths(); });
    Guards::Quietly("mnuViewLocalGlobalPriorities_Click", [&] { setIdealDistrCaptionOnTreeview(); });
}

void HierarchyCommands::mnuViewPriorityFills_Click() {
    {
        HierarchyHostFlag<bool> fills(w, &HierarchyHost::mSettingViewPriorityFills, &HierarchyHost::setSettingViewPriorityFills, true);
        subTVrefresh();
    }
    Guards::Quietly("mnuViewPriorityFills_Click", [&] { focusTree(mtv); });
    m.mTVchanged = true;
}

void HierarchyCommands::cmbFontName_Click() {
    if (m.mIE || !mtv) return;
    const QString name = w.cmbFontNameText();
    if (name.isEmpty()) return;
    QFont f = mtv->font();
    f.setFamily(name);
    mtv->setFont(f);
}

void HierarchyCommands::cmbFontSize_Click() {
    if (m.mIE || !mtv) return;
    const QString text = w.cmbFontSizeText();
    if (!text.isEmpty()) {
        const float size = Globals::fcnToSingle(text);
        if (size > 0) {
            QFont f = mtv->font();
            f.setPointSizeF(size);
            mtv->setFont(f);
            if (w.flxAlts()) w.flxAlts()->setFontSize(size);
        }
    }
    const bool large = mtv->font().pointSizeF() > 16;
    if (large != mTreeImagesLarge) {
        subSetTreeImageList(large);
        subTVrefresh();
    }
}
