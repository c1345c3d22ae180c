// The judgment grid of a cluster: building it from the judgments (or from the
// alternatives' values), and what the window derives from it as the user
// judges: the reduced matrix, the missing count, the calculate picture, the
// priority bars and the inconsistency, and erasing one judgment.
#include "assessment/PairwiseView.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QStackedWidget>
#include <algorithm>
#include <cmath>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
// Grey marks the cells on and below the diagonal, where no pair is entered.
const QColor kGrey(128, 128, 128);
const QColor kDormant(0, 128, 128);

// An index outside the flags counts as not dormant, as the list may be shorter than the grid.
bool dormantAt(const frmMain &m, int i) {
    return i >= 0 && i < int(m.ClusterDormantFlags.size()) && m.ClusterDormantFlags[i];
}

// A ratio of the row element over the column element into a judgment cell:
// black for 1 or more, else its reciprocal in red.
void writeRatio(PairwiseView &view, FlexGrid *g, int r, int c, double v, const QString &fmtAbove, const QString &fmtBelow) {
    // v must not be 0, or the reciprocal has no value; the callers test for that. A v of 0.25 is
    // marked reciprocal and written as 4.
    view.setReciprocal(g, r, c, v < 1.0);
    g->setTextMatrix(r, c, v >= 1.0 ? Conv::Format(v, fmtAbove) : Conv::Format(1.0 / v, fmtBelow));
}

// The look of a dormant element: its header cell and the judgment cells of its
// row and column. Toggling an element's dormancy by the user comes with the
// dormant elements' commands; building the grid only shows it.
void paintDormant(FlexGrid *g, int i, int n) {
    // With i = 3 and n = 5 this paints the header, cells (3,4) and (3,5) of the row, and (1,3) and
    // (2,3) of the column; the half below the diagonal is left alone.
    g->setCell(flexcpBackColor, i, 0, kDormant);
    for (int c = i + 1; c <= n; ++c) g->setCell(flexcpBackColor, i, c, kDormant);
    for (int r = 1; r < i; ++r) g->setCell(flexcpBackColor, r, i, kDormant);
}

const char *const kNoElements = "There are no alternatives or elements below current node to compare";
const char *const kTwoFactors = "There must be at least two factors for pairwise comparisons.";

// The pairwise view's input goes to the window's handlers of the pairwise tabs.
class WindowPairwiseInput final : public PairwiseInput {
public:
    // The window is borrowed, not owned, so this object must not be used after the window has
    // gone.
    explicit WindowPairwiseInput(frmMain &w) : w(w) {}
    void Label1_MouseDown(int Index, int Button) override { w.Label1_MouseDown(Index, Button); }
    void Label1_MouseUp(int Index, int Button) override { w.Label1_MouseUp(Index, Button); }
    void frameVerbScale_Click() override { w.frameVerbScale_Click(); }
    void lblvrb_MouseDown(int Index, int Button) override { w.lblvrb_MouseDown(Index, Button); }
    void lblvrb_MouseUp(int Index, int Button) override { w.lblvrb_MouseUp(Index, Button); }
    void Slider_Scroll(int Index) override { w.Slider_Scroll(Index); }
    void Slider_MouseDown(int Index, int Button) override { w.Slider_MouseDown(Index, Button); }
    void bar_MouseDown(int Index, int Button, double X) override { w.bar_MouseDown(Index, Button, X); }
    void bar_MouseMove(int Index, int Button, double X) override { w.bar_MouseMove(Index, Button, X); }
    void bar_MouseUp(int Index, int Button, double X) override { w.bar_MouseUp(Index, Button, X); }
    void lblGraph_MouseMove(double X) override { w.lblGraph_MouseMove(X); }
    void lblGraph_MouseUp() override { w.lblGraph_MouseUp(); }
    void Flex_EnterCell(int Index) override { w.Flex_EnterCell(Index); }
    // Cancel goes through by reference, as KeyCode and KeyAscii do in the key handlers, so a
    // change made by the window reaches the view.
    void Flex_ValidateEdit(int Index, int Row, int Col, bool &Cancel) override { w.Flex_ValidateEdit(Index, Row, Col, Cancel); }
    void Flex_AfterEdit(int Index, int Row, int Col) override { w.Flex_AfterEdit(Index, Row, Col); }
    void Flex_KeyDown(int Index, int &KeyCode, int Shift) override { w.Flex_KeyDown(Index, KeyCode, Shift); }
    void Flex_KeyUp(int Index) override { w.Flex_KeyUp(Index); }
    void Flex_KeyPressEdit(int Index, int Row, int Col, int &KeyAscii) override { w.Flex_KeyPressEdit(Index, Row, Col, KeyAscii); }
    void Flex_MouseMove(int Index, int Button, int Shift, double X, double Y) override { w.Flex_MouseMove(Index, Button, Shift, X, Y); }
    void Flex_MouseDown(int Index, int Button, int Shift, double X, double Y) override { w.Flex_MouseDown(Index, Button, Shift, X, Y); }
    void Flex_MouseUp(int Index, int Button, int Shift, double X, double Y) override { w.Flex_MouseUp(Index, Button, Shift, X, Y); }

private:
    frmMain &w;
};
} // namespace

// The view is made on first use; code that needs it should come through here, not read mPairwise,
// which may still be null.
PairwiseView *frmMain::pairwiseView() {
    if (!mPairwise) subCreatePairwiseView();
    return mPairwise;
}

void frmMain::subCreatePairwiseView() {
    if (mPairwise) return;
    // The member is set before the controls are made, so a call to pairwiseView() during their
    // creation finds this view and does not make a second.
    mPairwise = new PairwiseView(*this, std::make_unique<WindowPairwiseInput>(*this));
    // The slots follow the tab numbers 1 to 3; slot 0 stays null.
    QWidget *pages[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int t = 1; t <= 3; ++t) {
        QWidget *page = TabPages ? TabPages->widget(t) : nullptr;
        // The view's own container of the page, where it has one.
        if (page)
            if (auto *view = page->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly); view && view->layout())
                page = view;
        // Without a tab page the controls still need a parent, and a hidden child of the window
        // serves as one.
        if (!page) {
            page = new QWidget(this);
            page->hide();
        }
        pages[t] = page;
    }
    mPairwise->subCreateControls(pages);
    // The window's pointers name the same widgets as the view's, so a change through either is
    // seen by both.
    for (int t = 1; t <= 3; ++t) Flex[t] = mPairwise->Flex[t];
    // The compare captions of the three tabs, which the tabs' own code writes.
    vsElPairwiseNumWrt = mPairwise->lblWrt[1];
    vsELPairwiseVrbBottomLeft = mPairwise->lblWrt[2];
    vsELPairwiseGraphWrt = mPairwise->lblWrt[3];
}

FlexGrid *frmMain::judgmentFlex() {
    // The clamp keeps the index on a real grid: a mode of 0 gives grid 1 and a mode of 7 gives
    // grid 3. The grid follows mFlexMode, so a pointer fetched before a mode change may be the
    // wrong one after it.
    const int mode = std::clamp(int(mFlexMode), 1, 3);
    return pairwiseView()->Flex[mode];
}

// Rebuilds the grid of the current mode for the node's cluster: headings, then ratios from the
// alternatives' values or from stored judgments, then widths. Both early returns set mAbort to -1
// and leave the built record empty and mNodeInFlex as it was, so a caller should look at mAbort
// before using the grid.
void frmMain::subSetupJudgmentFlex(const TreeNode &node) {
    PairwiseView *v = pairwiseView();
    FlexGrid *g = judgmentFlex();
    // Both flags stay up for the whole build, so that handlers can tell these cell changes from
    // the user's.
    FlagGuard<bool> settingUp(mSettingUpJudgmentFlex, true);
    FlagGuard<bool> byProgram(Engine::calcState().gFlexChangedByProgram, true);
    const bool wasVisible = g->isVisible();
    g->setVisible(false);
    g->Clear();
    v->forgetJudgments(g);
    // Emptied first and filled only in the last lines, so a build that stops halfway does not pass
    // for the former cluster.
    v->built = PairwiseView::BuiltCluster();

    // The compare caption of the tab in use, then the cluster.
    mvElWRT = v->mvElWRT;
    subSetPairwiseCompareCaptions();
    int n = 0;
    Nodes::setClusterNIDs(*this, node, n);
    if (n < 1) {
        mAbort = -1;
        Prompt::MsgBox(QString::fromLatin1(kNoElements), Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName),
                       promptParent());
        return;
    }
    const QString WRT = keyOf(node);
    g->setRedraw(false);
    // One row and one column more than the elements hold the headings: 4 elements need a grid of 5
    // by 5.
    g->setRows(n + 1);
    g->setCols(n + 1);
    g->setFixedRows(1);
    // The header column can be current: its cells carry the priority bars the user drags.
    g->setFixedCols(0);
    g->setCell(flexcpBackColor, 0, 0, n, 0, kWhite);
    // The first collection that knows the id gives the name; an id unknown to all of them is shown
    // as it is, so no heading is lost.
    auto caption = [&](const QString &id) {
        if (const NodeDefs *d = mcNodeDefs.Find(id)) return d->NodeName;
        if (const AltGlobal *a = mcAltsGlobal.Find(id)) return a->AltName;
        if (const Intensity *in = mcIntensities.Find(id)) return in->IntensityName;
        if (TreeNode t = treeNode(*this, id); !t.isNull()) return t.Text();
        return id;
    };
    for (int i = 1; i <= n; ++i) {
        const QString name = caption(ClusterNIDs[i]);
        g->setTextMatrix(0, i, name);
        g->setTextMatrix(i, 0, name);
        if (dormantAt(*this, i)) paintDormant(g, i, n);
    }
    // A zero means no remembered cell; Flex_KeyUp then leaves the cursor where it is.
    mLastRow = 0;
    mLastCol = 0;

    const QString ftype = ftypeOfNode(WRT).trimmed();
    // No formula, type 8 and type 9 show stored judgments; another type, such as "4", has its
    // ratios worked out from the values.
    const bool dataFormula = !ftype.isEmpty() && ftype != QLatin1String("9") && ftype != QLatin1String("8");
    if (dataFormula) mCalcNeeded = true;
    const QString fmt = QStringLiteral("#.0####");
    if (dataFormula && !mComparingIntensities) {
        // Adjacent pairs from the alternatives' values.
        bool anyPriority = false;
        // One non-zero priority is enough. It decides below whether a zero value makes its element
        // dormant; while no element has a priority, zeros leave them all active.
        for (int i = 1; i <= n; ++i)
            if (const AltPrty *p = mcAltsPrty.Find(ClusterNIDs[i] + WRT); p && p->Lpriority != 0.0) anyPriority = true;
        // A missing value counts as 0, so it is treated like a stored zero.
        auto value = [&](int i) {
            const AltValue *a = mcAltsValues.Find(ClusterNIDs[i] + WRT);
            return a ? double(a->Value) : 0.0;
        };
        // The flag must change along with the colour, because the matrix and the missing count go
        // by the flags.
        auto makeDormant = [&](int i) {
            if (i < int(ClusterDormantFlags.size())) ClusterDormantFlags[i] = true;
            paintDormant(g, i, n);
        };
        // Neighbouring pairs are enough to link all the elements: values 6, 3 and 2 give 2 in cell
        // (1,2) and 1.5 in cell (2,3), and the other cells stay empty.
        for (int r = 1; r < n; ++r) {
            const double vr = value(r), vc = value(r + 1);
            if (vr != 0.0 && vc != 0.0) {
                writeRatio(*v, g, r, r + 1, vr / vc, QStringLiteral("#.0######"), fmt);
                continue;
            }
            if (anyPriority) {
                if (vr == 0.0) makeDormant(r);
                if (vc == 0.0) makeDormant(r + 1);
            }
            // A zero neighbour would break the chain, so the row is compared with the next element
            // that has a value. With 8, 0, 0 and 2, row 1 skips columns 2 and 3 and gets 4 in cell
            // (1,4).
            if (vc == 0.0 && vr != 0.0)
                for (int k = r + 2; k <= n; ++k)
                    if (const double vk = value(k); vk != 0.0) {
                        writeRatio(*v, g, r, k, vr / vk, QStringLiteral("#.0######"), fmt);
                        break;
                    }
        }
    } else {
        for (int r = 1; r <= n; ++r)
            for (int c = r + 1; c <= n; ++c) {
                const QString &x = ClusterNIDs[r], &y = ClusterNIDs[c];
                // A pair's judgment is looked up under the two ids in case-sensitive order,
                // whichever of them heads the row; another order here would miss stored judgments.
                const bool inOrder = x.compare(y, Qt::CaseSensitive) < 0;
                const Judgment *j = mcJudgments.Find(inOrder ? WRT + x + y : WRT + y + x);
                // A stored 0 means no judgment, and skipping it also keeps the inversion below
                // from dividing by zero.
                if (!j || j->j == 0.0) continue;
                // When the row's id comes second, the stored ratio is turned round: a stored 4
                // becomes 0.25 and shows as a red 4.
                writeRatio(*v, g, r, c, inOrder ? j->j.value() : 1.0 / j->j, fmt, fmt);
            }
    }

    if (n < 2) {
        mAbort = -1;
        Prompt::MsgBox(QString::fromLatin1(kTwoFactors), Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName),
                       promptParent());
        return;
    }
    // Row 3, for example, is greyed from column 1 to column 3, its diagonal cell included.
    for (int r = 1; r <= n; ++r) g->setCell(flexcpBackColor, r, 1, r, r, kGrey);
    g->setRow(n);
    g->setCol(n);
    g->setRedraw(true);
    g->setVisible(wasVisible);

    // The names head the judgment columns whole: each column at least as
    // wide as its name's longest word, the name wrapped in the heading row
    // within four lines and elided past them, whole in its tooltip.
    g->setWordWrap(true);
    g->setHeadingLinesMax(4);
    for (int c = 1; c <= n; ++c) {
        QFont f = g->font();
        if (const double size = g->Cell(flexcpFontSize, 0, c).toDouble(); size > 0) f.setPointSizeF(size);
        f.setBold(g->Cell(flexcpFontBold, 0, c).toBool());
        // Measured in the heading cell's own size and weight, as a bold or larger heading needs
        // more room than the grid's font suggests.
        const QFontMetrics fm(f, g->viewport());
        int word = 0;
        for (const QString &w : g->TextMatrix(0, c).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = std::max(word, fm.horizontalAdvance(w));
        // The longest word counts for at most 2400 twips, and 8 pixels are added after that cap.
        // Columns are only ever widened here.
        const int need = int(Twips::fromPixelsX(std::min(word, Twips::toPixelsX(2400)) + 8));
        if (g->ColWidth(c) < need) g->setColWidth(c, need);
    }
    // Must follow the widths, since they decide where the names wrap and so how tall the heading
    // row gets.
    g->AutoSizeRowHeights(1, n, 0, 0);

    // The last row's first judgment cell also holds the inconsistency: wide
    // enough for "Incon: " and two decimals, which a clipped cell cuts to one.
    if (n <= 15) {
        // The limit of 15 matches CalculateAndSetBars, which writes no inconsistency into a larger
        // grid.
        const int need = int(Twips::fromPixelsX(g->fontMetrics().horizontalAdvance(QStringLiteral("Incon: 00.00")) + 8));
        if (g->ColWidth(1) < need) g->setColWidth(1, need);
    }
    // The header column takes what the judgment columns leave of the container.
    int used = 0;
    for (int c = 1; c <= n; ++c) used += g->ColWidth(c);
    const QWidget *holder = g->parentWidget();
    const int width = holder ? int(Twips::fromPixelsX(holder->width())) : 0;
    // With a holder of 12000 twips and 6000 used, the header column gets 5125; when too little is
    // left, or there is no holder, it gets 1500.
    g->setColWidth(0, std::max(width - used - 875, 1500));

    mNodeInFlex = WRT;
    v->built.WRT = WRT;
    // These are taken at the end, so the dormant list includes the elements that the zero values
    // put to sleep above.
    v->built.nids = ClusterNIDs;
    v->built.dormant = ClusterDormantFlags;
    v->built.mode = std::clamp(int(mFlexMode), 1, 3);
}

void frmMain::setFlexTextAndColor(float v, int row, int col) {
    FlexGrid *g = judgmentFlex();
    // Zero stands for no judgment. It is handled before the dormancy test, so a dormant pair can
    // be emptied but not given a value.
    if (v == 0.0f) {
        g->setTextMatrix(row, col, QString());
        return;
    }
    if (dormantAt(*this, row) || dormantAt(*this, col)) return;
    if (v >= 1.0f) {
        pairwiseView()->setReciprocal(g, row, col, false);
        g->setTextMatrix(row, col, Conv::Format(v, mFmtStr));
    } else {
        // A v of 0.2 is marked reciprocal and written in bold as 5 in the format mFmtStr.
        pairwiseView()->setReciprocal(g, row, col, true);
        g->setCell(flexcpFontBold, row, col, true);
        g->setTextMatrix(row, col, Conv::Format(1.0 / double(v), mFmtStr));
    }
}

// Copies the upper triangle without the dormant elements, closing the gaps: with 4 elements and
// the second dormant, 1, 3 and 4 become 1, 2 and 3, and cell (3,4) lands in AReduced[2][3].
// numActive is reset here but numJudgments is added to, so the caller must start it at 0.
void frmMain::FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) {
    numActive = 0;
    FlexGrid *g = judgmentFlex();
    const int n = g->Rows() - 1;
    const int highest = int(ClusterDormantFlags.size()) - 1;
    // Flags that do not cover the whole grid end the copy with numActive at 0, which
    // setCalcIconColor shows as red.
    if (highest <= 0 || highest < n) return;
    // The matrix only grows; entries it already holds stay unless a judgment overwrites them, so
    // callers pass a fresh one.
    if (int(AReduced.size()) < n + 1) AReduced.resize(n + 1);
    for (auto &row : AReduced)
        if (int(row.size()) < n + 1) row.resize(n + 1, 0.0f);
    const JudgmentMatrix shown = pairwiseView()->judgments(g, n);
    int i = 0;
    for (int j = 1; j <= n; ++j) {
        if (ClusterDormantFlags[j]) continue;
        i = ++numActive;
        int k = i;
        for (int l = j + 1; l <= n; ++l) {
            if (ClusterDormantFlags[l]) continue;
            ++k;
            if (!shown.entered(j, l)) continue;
            ++numJudgments;
            // A red 0 leaves the matrix's cell as it was.
            const float x = shown.ratioSingle(j, l);
            if (x != 0.0f || !shown.reciprocal(j, l)) AReduced[i][k] = x;
        }
    }
}

// Counts empty cells above the diagonal between active elements; 4 active elements have 6 such
// pairs. Unlike in dormantAt, an element beyond the flags is left out here.
int frmMain::NumMissingJudgmentsInFlex() {
    FlexGrid *g = judgmentFlex();
    const int n = g->Rows() - 1;
    const int highest = int(ClusterDormantFlags.size()) - 1;
    int missing = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (i <= highest && j <= highest && !ClusterDormantFlags[i] && !ClusterDormantFlags[j] &&
                g->TextMatrix(i, j).isEmpty())
                ++missing;
    return missing;
}

void frmMain::setCalcIconColor() {
    Guards::Quietly("setCalcIconColor", [&] {
        const int n = std::max(judgmentFlex()->Rows() - 1, 0);
        Functions::SingleMatrix A = Functions::NewMatrix(n);
        int numJudgments = 0, m = 0;
        FlexToSpansMatrix(A, numJudgments, m);
        // Red means the judgments do not link all active elements, yellow that they do but pairs
        // are missing, green that each pair is judged. With 4 active elements there are 6 pairs,
        // so 4 linking judgments give yellow and 6 give green.
        const bool spans = m > 0 && Functions::fcnJudgmentsSpanAllElements(A, m);
        const char *shown = !spans ? "ID_PicCalculateRed"
                            : m * (m - 1) / 2 > numJudgments ? "ID_PicCalculateYellow"
                                                             : "ID_PicCalculateGreen";
        for (const char *key : {"ID_PicCalculateRed", "ID_PicCalculateYellow", "ID_PicCalculateGreen"})
            Tabs::setToolVisible(*this, QString::fromLatin1(key), qstrcmp(key, shown) == 0);
    });
    // Stands outside the guarded block, so events are handled even when the colour could not be
    // worked out.
    Guards::DoEvents(mCallFromDoEvents);
}

void frmMain::CalculateAndSetBars() {
    FlexGrid *g = judgmentFlex();
    int n = g->Rows() - 1;
    if (n < 1) return;
    // n goes into the calculation and is tested for 0 after it, so the grid's own count is kept
    // apart for the loops below.
    const int rows = n;
    Functions::SingleMatrix M = Functions::NewMatrix(n);
    Functions::SingleVector w = Functions::NewVector(n);
    float incon = 0.0f;
    int missing = 0;
    CalculateWhatsInFlex(n, M, w, incon, missing, 3);
    // The loops read w up to the last grid row, so a shorter result is filled up with zeros first.
    w.resize(std::size_t(rows) + 1, 0.0f);
    bool any = false;
    for (int i = 1; i <= rows; ++i) any = any || w[i] != 0.0f;
    // Without any weight the old bars and inconsistency stay as they are; eraseJudgment clears
    // them itself when that matters.
    if (n == 0 || !any) return;

    FlagGuard<bool> leave(mAlreadyinLeaveCell, true);
    g->setRedraw(false);
    const bool structural = Tabs::toolState(*this, QStringLiteral("ID_Structuraladjust")) == 1;
    const QColor fill = structural ? QColor(0, 255, 255) : QColor(192, 192, 255);
    // The dragged element's weight is a divisor below, so one outside the grid or with weight 0
    // ends the what-if state.
    if (mWhatIf > 0 && (mWhatIf > rows || w[mWhatIf] == 0.0f)) mWhatIf = 0;
    const double dragged = mWhatIf > 0 ? g->Cell(flexcpFloodPercent, mWhatIf, 0).toDouble() : 0.0;
    for (int i = 1; i <= rows; ++i) {
        g->setCell(flexcpFloodColor, i, 0, fill);
        if (!gProcess().gShowPriorityBars) continue;
        // In a what-if the dragged bar keeps its length and the others scale with it: at 60
        // percent with a weight of 0.4, an element of weight 0.2 gets 30. Otherwise the weight is
        // rounded to three decimals, so 0.33333 gives 33.3.
        double percent;
        if (mWhatIf > 0)
            percent = i == mWhatIf ? dragged : dragged * double(w[i]) / double(w[mWhatIf]);
        else
            percent = std::nearbyint(double(w[i]) * 1000.0) / 1000.0 * 100.0;
        g->setCell(flexcpFloodPercent, i, 0, percent);
    }
    g->setTextMatrix(rows, 1, rows > 15 ? QString() : QStringLiteral("Incon: ") + Conv::Format(incon, QStringLiteral("#0.#0")));
    g->setRedraw(true);
}

void frmMain::eraseJudgment() {
    FlexGrid *grid = judgmentFlex();
    // Fewer than three rows means fewer than two elements, so there is no judgment to erase.
    if (grid->Rows() < 3 || grid->Col() < 0 || grid->Row() < 0) return;
    const NodeDefs *d = mcNodeDefs.Find(mNodeInFlex);
    const bool frozen = d && d->ProtectedJudgments;
    // Either a protected cluster or the combined state calls for permission, and a refusal leaves
    // both grid and flags untouched.
    if ((frozen || mIsCombinedChecked) && !fcnAllowJudgmentsInCombined(frozen)) return;
    mJdgInClusterChanged = true;
    mCalcNeeded = true;
    FlexGrid *g = judgmentFlex();
    g->setText(QString());
    // The text and the reciprocal mark are kept separately, so both must be cleared or the emptied
    // cell would still count as red.
    pairwiseView()->setCurrentReciprocal(g, false);
    setSliderValue(nullptr);
    CalculateAndSetBars();
    // A visible red picture means the remaining judgments no longer link the elements, so bars and
    // inconsistency from before the erasure are wiped.
    if (tlbMain && tlbMain->ToolExists(QStringLiteral("ID_PicCalculateRed")) &&
        tlbMain->Tools(QStringLiteral("ID_PicCalculateRed")).Visible()) {
        const int n = g->Rows() - 1;
        for (int i = 1; i <= n; ++i) g->setCell(flexcpFloodPercent, i, 0, 0.0);
        if (n >= 1) g->setTextMatrix(n, 1, QString());
    }
}

void frmMain::Flex_KeyUp(int Index) {
    // A key released while events are being pumped must not move the cursor under the running
    // command.
    if (mCallFromDoEvents) return;
    FlexGrid *g = pairwiseView()->Flex[std::clamp(Index, 1, 3)];
    const int row = g->Row(), col = g->Col();
    // Only cells above the diagonal take judgments: (2,3) keeps the cursor, while (3,2) or a
    // heading sends it back to the last remembered cell.
    const bool judgmentCell = row > 0 && col >= 2 && row < col;
    if (judgmentCell || mLastCol == 0) return;
    g->setCol(mLastCol);
    g->setRow(mLastRow);
}

std::vector<std::vector<QString>> frmMain::JudgmentsInFlexArray() {
    FlexGrid *g = judgmentFlex();
    const int rows = g->Rows();
    // One slot more than the rows each way, headings included: a grid of 4 rows gives 5 by 5, with
    // the last row and column left empty.
    std::vector<std::vector<QString>> a(std::size_t(rows) + 1, std::vector<QString>(std::size_t(rows) + 1));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rows && c < g->Cols(); ++c) a[r][c] = g->TextMatrix(r, c);
    return a;
}
