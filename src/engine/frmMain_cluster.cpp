// The judgment grid as the priority engine reads and writes it.
#include "hierarchy/TreeSupport.h"
#include "common/Globals.h"
#include "engine/EngineSupport.h"
#include "mainwindow/frmMain.h"
#include "model/LoadTree.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QLocale>
#include <QStackedWidget>
#include "platform/tree/TreeControl.h"
#include <algorithm>
#include <numeric>

using namespace Engine;
using namespace TreeSupport;

namespace {
// Marks an inverted cell: the grid shows no value below 1, so a stored 0.25 appears as 4 in this
// colour. Setup, recording and the spans matrix all compare against exactly this colour; a cell in
// any other shade would be read back as 4.
const QColor kRed(255, 0, 0);
}


// Creates the grid for the current mode on first use and returns the same one afterwards. The
// clamp keeps the index within the three pairwise grids whatever the mode holds.
FlexGrid *frmMain::judgmentFlex() {
    const int mode = std::clamp(int(mFlexMode), 1, 3);
    if (!Flex[mode]) {
        // The grid lives on its own pairwise tab (1 numerical, 2 verbal,
        // 3 graphical): shown anywhere else it would cover the menus.
        QWidget *page = TabPages ? TabPages->widget(mode) : nullptr;
        Flex[mode] = new FlexGrid(page ? page : static_cast<QWidget *>(this));
        Flex[mode]->setObjectName(QStringLiteral("Flex%1").arg(mode));
        Flex[mode]->setVisible(false);
    }
    return Flex[mode];
}

// Fills the grid from the stored judgments of the node's cluster. Row and column i stand for
// ClusterNIDs[i], and subRecordJudgmentsInFlex relies on that same numbering to write the cells
// back.
void frmMain::subSetupJudgmentFlex(const TreeNode &node) {
    const int n = setClusterNIDs(node);
    if (n == 0) {
        mAbort = -1;
        Prompt::MsgBox(QStringLiteral("There are no alternatives or elements below current node to compare"),
                       Prompt::vbOKOnly, QString(), promptParent());
        return;
    }
    const QString WRT = keyOf(node);
    FlexGrid *g = judgmentFlex();
    // Up while the program itself writes cells. The return for an empty cluster comes earlier, so
    // it cannot leave this flag set or redraw off.
    calcState().gFlexChangedByProgram = true;
    g->setRedraw(false);
    g->Clear();
    g->setRows(n + 1);
    g->setCols(n + 1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    auto caption = [&](const QString &key) {
        if (TreeNode t = treeNode(*this, key); !t.isNull()) return t.Text();
        if (const AltGlobal *a = mcAltsGlobal.Find(key)) return a->AltName;
        if (const Intensity *in = mcIntensities.Find(key)) return in->IntensityName;
        return key;
    };
    for (int i = 1; i <= n; ++i) {
        g->setTextMatrix(i, 0, caption(ClusterNIDs[i]));
        g->setTextMatrix(0, i, caption(ClusterNIDs[i]));
    }
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k) {
            // Only cells above the diagonal are filled. A 0 means no judgment and leaves the cell
            // blank, which FlexToSpansMatrix does not count.
            const float v = storedJudgment(*this, WRT, ClusterNIDs[i], ClusterNIDs[k]);
            if (v == 0.0f) continue;
            const bool red = v < 1.0f;
            g->setTextMatrix(i, k, QLocale().toString(double(red ? 1.0f / v : v), 'g', 7));
            g->setCell(flexcpForeColor, i, k, red ? kRed : QColor(0, 0, 0));
        }
    g->setRedraw(true);
    calcState().gFlexChangedByProgram = false;
    // Ties the grid to its cluster; recording takes the node from here, not from the current
    // selection.
    mNodeInFlex = WRT;
}

void frmMain::subRecordJudgmentsInFlex() {
    TreeNode node = treeNode(*this, mNodeInFlex);
    if (node.isNull()) return;
    const QString WRT = keyOf(node);
    FlexGrid *g = judgmentFlex();
    // Takes the smaller of grid and cluster, so neither is read past its end if their sizes
    // differ.
    const int n = std::min(g->Rows() - 1, int(ClusterNIDs.size()) - 1);
    const QString pid = QString::number(int(mPID));
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k) {
            float x = Globals::fcnToSingle(g->TextMatrix(i, k));
            if (x != 0.0f && g->Cell(flexcpForeColor, i, k).value<QColor>() == kRed) x = 1.0f / x;
            QString n1 = ClusterNIDs[i], n2 = ClusterNIDs[k];
            double j = x;
            orderPair(n1, n2, j);
            // The key is built from the ids as orderPair leaves them. A blank cell sets an
            // existing record to 0 but creates no new one.
            if (Judgment *r = mcJudgments.Find(WRT + n1 + n2)) {
                r->j = j;
                r->Changed = true;
            } else if (j != 0.0) {
                addJudgment(*this, WRT, n1, n2, j, pid);
            }
        }
    mJdgChanged = true;
    // A node without children has alternatives as its cluster, so recording judgments turns its
    // formula type to "9". CombineIndivJudgments goes on only with types 9 and 0.
    if (childCount(node) == 0 && !mComparingIntensities && !mComparingAlternativeClusters) {
        llCritFormula *f = mcLLcritFormulas.Find(WRT);
        if (!f) {
            llCritFormula r;
            r.WRT = WRT;
            f = &mcLLcritFormulas.Add(r, WRT);
        }
        if (f->FType != QLatin1String("9")) {
            f->FType = QStringLiteral("9");
            mLLcritFormulasChanged = true;
        }
    }
}

// Copies the cells above the diagonal into a matrix without the dormant elements: r and c count
// active ones only. With element 2 of 4 dormant, cell (3,4) lands in AReduced[2][3]. numJudgments
// is added to, not reset, and blank cells leave their entry as the caller passed it.
void frmMain::FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) {
    FlexGrid *g = judgmentFlex();
    const int n = g->Rows() - 1;
    // Without a dormant flag for each grid row nothing is reduced, and all three outputs stay as
    // they came in.
    if (int(ClusterDormantFlags.size()) - 1 < n) return;
    if (int(AReduced.size()) < n + 1) AReduced.resize(n + 1);
    for (auto &row : AReduced)
        if (int(row.size()) < n + 1) row.resize(n + 1, 0.0f);
    numActive = 0;
    int r = 0;
    for (int j = 1; j <= n; ++j) {
        if (ClusterDormantFlags[j]) continue;
        ++r;
        int c = r;
        for (int l = j + 1; l <= n; ++l) {
            if (ClusterDormantFlags[l]) continue;
            ++c;
            const QString text = g->TextMatrix(j, l);
            if (text.isEmpty()) continue;
            ++numJudgments;
            float x = Globals::fcnToSingle(text);
            if (x != 0.0f && g->Cell(flexcpForeColor, j, l).value<QColor>() == kRed) x = 1.0f / x;
            AReduced[r][c] = x;
        }
    }
    numActive = r;
}
