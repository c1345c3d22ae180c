// The hierarchy tree brought up to date with the model: every node's record,
// picture (assessed indicator or priority fill) and caption (name with local
// and/or global priority), the model's all-assessed flag, and the automatic
// switch between indicators and fills; the priority view and image-kind
// commands and the tree font chosen in the options dialog.
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "mainwindow/frmOptions.h"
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
        // A priority of 0.5 gives 12.5, which rounds to the even 12 and so to picture 17; 1.0
        // gives 25 and picture 30.
        image = TreeImages::FillEmpty + Conv::CInt(double(quarterPercent));
    } catch (...) {
        image = TreeImages::FillEmpty;   // a priority too large to round shows the empty bar
    }
    // Priorities outside 0 to 1 end at the nearest bar: 1.2 would give 35 and is held at 30.
    return std::clamp(image, int(TreeImages::FillEmpty), int(TreeImages::FillFull));
}

} // namespace

void frmMain::subSetTreeImageList(bool large) {
    mTreeImagesLarge = large;
    TreeControl *trees[] = {TV1, TV2};
    for (TreeControl *t : trees) {
        if (!t) continue;
        const int px = large ? TreeImages::LargeSize : TreeImages::SmallSize;
        t->setImageList(TreeImages::images(px, !large), TreeImages::keys(!large), QSize(px, px));
    }
    // Covers a current tree that is neither TV1 nor TV2, without loading the pictures twice for
    // those two. Images and keys must be asked for with the same flag, since the keys name the
    // images.
    if (mtv && mtv != TV1 && mtv != TV2) {
        const int px = large ? TreeImages::LargeSize : TreeImages::SmallSize;
        mtv->setImageList(TreeImages::images(px, !large), TreeImages::keys(!large), QSize(px, px));
    }
}

// Walks the nodes of the current tree once, creating missing records on the way, and collects in
// mNotAllEvaluated whether anything is unassessed. That result may switch the display mode at the
// end, which calls this method a second time.
void frmMain::subTVrefresh() {
    if (!mtv) return;
    TreeControl *tv = mtv;
    mTVRefreshing = true;
    mNotAllEvaluated = false;
    // The tree is painted once, after the walk; hiding it would also take its focus away.
    const bool painting = tv->updatesEnabled();
    if (!mAddingNewNode) {
        tv->setUpdatesEnabled(false);
        tv->deferLayout();
    }

    // Read once for the whole walk; a switch made at the end therefore needs another run to show.
    const bool fillMode = toolState(*this, kFills) == 1;
    const int nActive = mcAltsActive.Count();
    const int view = mViewLocalGlobal;
    const int decimals = mNumOfDecimalsInMV;
    const QLocale locale;
    auto pattern = [&](double x) { return Conv::Format(x, mFmtStrMV, locale); };
    auto localeForm = [&](double x) { return locale.toString(x, 'f', decimals); };

    const int count = tv->NodeCount();
    for (int i = 1; i <= count; ++i) {
        // A node whose caption cannot be made keeps what it showed; the walk goes on.
        Guards::Quietly("subTVrefresh", [&] {
            TreeNode node = tv->Nodes(i);
            const QString k = node.Key();
            const int children = node.Children();
            NodeInfo *r = mcNodeinfo.Find(k);
            bool assessed = false;
            if (!r) {
                NodeInfo n;
                n.NID = k;
                n.PID = Conv::CStr(mPID);
                // The goal carries the whole weight, so its new record starts with priority 1.
                if (k.compare(QLatin1String("N1"), Qt::CaseInsensitive) == 0) n.Lpriority = 1.0;
                r = &mcNodeinfo.Add(n, k);
                // Counted as assessed for this walk only; the record itself stays unassessed.
                assessed = children <= 1 && nActive == 0;
            } else {
                assessed = r->Assessed;
            }

            if (!fillMode) {
                if (children > 0) {
                    node.setImage(assessed ? TreeImages::AssessedParent : TreeImages::UnassessedParent);
                    if (!assessed) mNotAllEvaluated = true;
                } else if (nActive >= 2) {
                    node.setImage(assessed ? TreeImages::PlainLeaf : TreeImages::UnassessedLeaf);
                    if (!assessed) mNotAllEvaluated = true;
                } else if (nActive == 1) {
                    // A single alternative needs no warning picture, yet an unassessed objective
                    // still keeps the model from counting as fully evaluated.
                    node.setImage(TreeImages::PlainLeaf);
                    if (!assessed) mNotAllEvaluated = true;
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
                // The same rule as in indicator mode: a leaf without active alternatives does not
                // count. Both modes must judge alike, or the automatic switch below would go back
                // and forth between them.
                if (!assessed && (children > 0 || nActive > 0)) mNotAllEvaluated = true;
            }

            // The first node (the goal) keeps its caption.
            if (i < 2 || view < 0 || view > 4) return;
            const NodeDefs *def = mcNodeDefs.Find(k);
            if (!def) return;
            const QString name = def->NodeName;
            // Priority text already in the name is removed first; otherwise the new text would be
            // added behind the old.
            const QString stripped = strBas::fcnStripPriorityText(name);
            const NodeInfo *info = mcNodeinfo.Find(k);
            const double L = info ? info->Lpriority : 0.0;
            QString caption;
            switch (view) {
            case 0:
            case 4:
                caption = stripped;
                break;
            case 1:
                // Without a positive local priority the name is shown as stored, not stripped.
                caption = info && L > 0 ? stripped + QStringLiteral(" (L: ") + pattern(L) + QStringLiteral(")") : name;
                break;
            case 2: {
                const double G = Nodes::calcGpriority(*this, node);
                caption = G > 0 ? stripped + QStringLiteral(" (G: ") + pattern(G) + QStringLiteral(")") : name;
                break;
            }
            case 3: {
                const double G = Nodes::calcGpriority(*this, node);
                // One positive value is enough for the usual pattern. When neither is positive,
                // the fixed number of decimals is used: with three, zeros appear as 0.000 in a
                // locale with a decimal point.
                if (G > 0 || L > 0)
                    caption = stripped + QStringLiteral(" (L: ") + pattern(L) + QStringLiteral(" G: ") + pattern(G) +
                              QStringLiteral(")");
                else
                    caption = stripped + QStringLiteral(" (L: ") + localeForm(L) + QStringLiteral(" G: ") +
                              localeForm(G) + QStringLiteral(")");
                break;
            }
            }
            // Unchanged captions are not written again, which spares the tree needless updates.
            if (node.Text() != caption) node.setText(caption);
        });
    }

    // The hierarchy conversions: one of the two applies, by whether there are alternatives.
    if (!mAppFilename.isEmpty()) {
        const bool alts = nActive > 0;
        setToolShown(*this, QStringLiteral("ID_FileConvertToCompleteHierarchy"), !alts, !alts);
        setToolShown(*this, QStringLiteral("ID_FileConvertToIncompleteHierarchy"), alts, alts);
    }

    // Restored before the automatic switch, so that a second run reads the true painting state.
    if (!mAddingNewNode) tv->setUpdatesEnabled(painting);
    tv->setVisible(true);

    const TreeNode sel = selectedNode(tv);
    if (!sel.isNull() && !mWindowSwitchInProgress) {
        Guards::Quietly("subTVrefresh", [&] { loadDocument(sel.Key()); });
    }

    // Skipped while the user's own fills command runs, so that the chosen mode is not switched
    // away at once.
    if (!mSettingViewPriorityFills) {
        mStateWasChangedByUser = false;
        // A tree with the goal and at most one other node counts as not evaluated and gets the
        // indicators.
        if (count <= 2) mNotAllEvaluated = true;
        if (mNotAllEvaluated) {
            // While a node is being added, the switch to the indicators is held back.
            if (toolExists(*this, kFillsOff) && toolState(*this, kFillsOff) != 1 && mNodeBeingAdded.isEmpty()) {
                setToolState(*this, kFillsOff, 1);
                // The second run finds its tool checked and does not switch again.
                if (toolState(*this, kFillsOff) == 1) subTVrefresh();
            }
        } else if (toolExists(*this, kFills) && toolState(*this, kFills) != 1) {
            setToolState(*this, kFills, 1);
            // Checking that the state was really taken keeps the calls from nesting without end.
            if (toolState(*this, kFills) == 1) subTVrefresh();
        }
        mStateWasChangedByUser = true;
    }
    mTVRefreshing = false;
}

void frmMain::mnuViewLocalGlobalPriorities_Click(int view) {
    mViewLocalGlobal = view;
    // True for views 1 to 3, the ones that put priorities into the captions.
    gProcess().gShowPrioritiesAndHistogram = view >= 1 && view <= 3;
    mStateWasChangedByUser = false;
    for (int v = 0; v <= 4; ++v) setToolState(*this, QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(v), 0);
    setToolState(*this, QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(view), 1);
    mStateWasChangedByUser = true;
    subTVrefresh();
    // The grid is marked as out of date; if its tab is showing, the headings are renewed right
    // away.
    mFlxDataUpToDate = false;
    if (Tabs::currentTab(*this) == 8) setDataGridHeadings();
    mTVchanged = true;
    TreeNode sel = selectedNode(mtv);
    if (!sel.isNull()) sel.EnsureVisible();
    // Each of these steps has its own guard, so one that fails does not hold up the rest.
    Guards::Quietly("mnuViewLocalGlobalPriorities_Click", [&] { focusTree(mtv); });
    Guards::Quietly("mnuViewLocalGlobalPriorities_Click", [&] { updatePriorityTxts(selectedNode(mtv)); });
    Guards::Quietly("mnuViewLocalGlobalPriorities_Click", [&] { subsetflxAltsColWidths(); });
    Guards::Quietly("mnuViewLocalGlobalPriorities_Click", [&] { setIdealDistrCaptionOnTreeview(); });
}

void frmMain::mnuViewPriorityFills_Click() {
    {
        // The flag holds for this refresh alone and is put back when the block ends. Without it, a
        // model with unassessed nodes would leave the fills again immediately.
        FlagGuard<bool> fills(mSettingViewPriorityFills, true);
        subTVrefresh();
    }
    Guards::Quietly("mnuViewPriorityFills_Click", [&] { focusTree(mtv); });
    mTVchanged = true;
}

void frmMain::cmbFontName_Click() {
    if (mIE || !mtv) return;
    frmOptions *o = frmOptions::fcnOpenInstance();
    if (!o || !o->cmbFontName) return;
    const QString name = o->cmbFontName->currentText();
    if (name.isEmpty()) return;
    // Works on a copy of the present font, so the size and style stay as they are.
    QFont f = mtv->font();
    f.setFamily(name);
    mtv->setFont(f);
}

void frmMain::cmbFontSize_Click() {
    if (mIE || !mtv) return;
    frmOptions *o = frmOptions::fcnOpenInstance();
    const QString text = o && o->cmbFontSize ? o->cmbFontSize->currentText() : QString();
    if (!text.isEmpty()) {
        const float size = Globals::fcnToSingle(text);
        if (size > 0) {
            QFont f = mtv->font();
            f.setPointSizeF(size);
            mtv->setFont(f);
            // The list of alternatives follows the tree's font size.
            if (flxAlts) flxAlts->setFontSize(size);
        }
    }
    // Runs even when no valid size was chosen. Size 16 still uses the small pictures; going from
    // 12 to 14 loads nothing, while going from 14 to 18 loads the large set and refreshes the
    // tree.
    const bool large = mtv->font().pointSizeF() > 16;
    if (large != mTreeImagesLarge) {
        subSetTreeImageList(large);
        subTVrefresh();
    }
}
