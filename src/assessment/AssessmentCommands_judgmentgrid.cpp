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
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QHash>
#include <QStackedWidget>
#include <algorithm>
#include <cmath>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kDormant(0, 128, 128);

bool dormantAt(const GridCluster &cluster, int i) {
    return i >= 0 && cluster.isDormant(i);
}

// The texts of one format by value, with what each reads as in a cell: a
// cluster's judgments are mostly a few values of the scale, and formatting
// and reading back each of a large cluster's millions of cells again was
// most of the time its grid took to fill.
class FormatOnce {
public:
    struct Shown {
        QString text;
        double value;
    };
    explicit FormatOnce(QString format) : mFormat(std::move(format)) {}
    Shown operator()(double v) {
        if (v != v) return make(v);   // no key for a value unequal to itself
        auto it = mTexts.constFind(v);
        if (it == mTexts.constEnd()) it = mTexts.insert(v, make(v));
        return *it;
    }

private:
    Shown make(double v) const {
        const QString text = Conv::Format(v, mFormat);
        return {text, text.isEmpty() ? 0.0 : Globals::fcnGridDouble(text)};
    }
    QString mFormat;
    QHash<double, Shown> mTexts;
};

// A ratio of the row element over the column element for a judgment cell:
// black for 1 or more, else its reciprocal in red. The text shows it rounded;
// the cell holds it whole, so that what reads the cell (recording,
// propagation) reads the judgment as stored. The cells are written together
// once all are known (PairwiseView::fillJudgments).
void writeRatio(std::vector<PairwiseView::FilledCell> &out, int r, int c, double v, FormatOnce &above, FormatOnce &below) {
    const double shown = v >= 1.0 ? v : 1.0 / v;
    FormatOnce::Shown s = v >= 1.0 ? above(shown) : below(shown);
    const double held = s.text.isEmpty() ? 0.0 : shown;
    out.push_back({r, c, std::move(s.text), held, v < 1.0});
}

// The bar of the progress window a large cluster's filling holds, if any:
// the judgments read (the first third), then their cells written
// (up to two thirds; the calculation comes after).
void filledRows(int done, int n) {
    if (n >= AssessmentCommands::LargeGridFrom)
        ProgressWindow::tellCount(done, 3 * n, QObject::tr("Showing the judgments of %1 elements...").arg(n));
}

// The look of a dormant element: its header cell and the judgment cells of its
// row and column. Toggling an element's dormancy by the user comes with the
// dormant elements' commands; building the grid only shows it.
void paintDormant(FlexGrid *g, int i, int n) {
    g->setCell(flexcpBackColor, i, 0, kDormant);
    for (int c = i + 1; c <= n; ++c) g->setCell(flexcpBackColor, i, c, kDormant);
    for (int r = 1; r < i; ++r) g->setCell(flexcpBackColor, r, i, kDormant);
}

const char *const kNoElements = "There are no alternatives or elements below current node to compare";
const char *const kTwoFactors = "There must be at least two factors for pairwise comparisons.";

} // namespace




void AssessmentCommands::subSetupJudgmentFlex(const TreeNode &node) {
    PairwiseView *v = w.pairwiseView();
    FlexGrid *g = w.judgmentFlex();
    HostFlagGuard settingUp(w, &AssessmentHost::mSettingUpJudgmentFlex, &AssessmentHost::setMSettingUpJudgmentFlex, true);
    FlagGuard<bool> byProgram(Engine::calcState().gFlexChangedByProgram, true);
    const bool wasVisible = g->isVisible();
    g->setVisible(false);
    g->Clear();
    v->forgetJudgments(g);
    mGridCluster = GridCluster();

    // The compare caption of the tab in use, then the cluster.
    w.setMvElWRT(v->mvElWRT);
    subSetPairwiseCompareCaptions();
    // The grid's own cluster, as the engine lays it out for the node; its
    // grid is set once the grid is built.
    mGridCluster.take(Engine::laidOutAsShown(m, Nodes::clusterOf(node), mShown), 0);
    GridCluster &cluster = mGridCluster;
    const int n = cluster.size();
    if (n < 1) {
        m.mAbort = -1;
        Prompt::MsgBox(QString::fromLatin1(kNoElements), Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName),
                       w.widget());
        return;
    }
    const QString WRT = keyOf(node);
    g->setRedraw(false);
    g->setRows(n + 1);
    g->setCols(n + 1);
    g->setFixedRows(1);
    // The header column can be current: its cells carry the priority bars the user drags.
    g->setFixedCols(0);
    g->setCell(flexcpBackColor, 0, 0, n, 0, kWhite);
    auto caption = [&](const QString &id) {
        if (const NodeDefs *d = m.mcNodeDefs.Find(id)) return d->NodeName;
        if (const AltGlobal *a = m.mcAltsGlobal.Find(id)) return a->AltName;
        if (const Intensity *in = m.mcIntensities.Find(id)) return in->IntensityName;
        if (TreeNode t = treeNode(m, id); !t.isNull()) return t.Text();
        return id;
    };
    for (int i = 1; i <= n; ++i) {
        const QString name = caption(cluster.keys[i]);
        g->setTextMatrix(0, i, name);
        g->setTextMatrix(i, 0, name);
        if (dormantAt(cluster, i)) paintDormant(g, i, n);
    }
    m.mLastRow = 0;
    m.mLastCol = 0;

    const QString ftype = m.ftypeOfNode(WRT).trimmed();
    const bool dataFormula = !ftype.isEmpty() && ftype != QLatin1String("9") && ftype != QLatin1String("8");
    if (dataFormula) m.mCalcNeeded = true;
    const QString fmt = QStringLiteral("#.0####");
    FormatOnce judgmentText(fmt), valueText(QStringLiteral("#.0######"));
    std::vector<PairwiseView::FilledCell> filled;
    if (dataFormula && !comparingIntensities()) {
        // Adjacent pairs from the alternatives' values.
        bool anyPriority = false;
        for (int i = 1; i <= n; ++i)
            if (const AltPrty *p = m.mcAltsPrty.Find(cluster.keys[i] + WRT); p && p->Lpriority != 0.0) anyPriority = true;
        auto value = [&](int i) {
            const AltValue *a = m.mcAltsValues.Find(cluster.keys[i] + WRT);
            return a ? double(a->Value) : 0.0;
        };
        auto makeDormant = [&](int i) {
            cluster.setDormant(i, true);
            paintDormant(g, i, n);
        };
        for (int r = 1; r < n; ++r) {
            const double vr = value(r), vc = value(r + 1);
            if (vr != 0.0 && vc != 0.0) {
                writeRatio(filled, r, r + 1, vr / vc, valueText, judgmentText);
                continue;
            }
            if (anyPriority) {
                if (vr == 0.0) makeDormant(r);
                if (vc == 0.0) makeDormant(r + 1);
            }
            if (vc == 0.0 && vr != 0.0)
                for (int k = r + 2; k <= n; ++k)
                    if (const double vk = value(k); vk != 0.0) {
                        writeRatio(filled, r, k, vr / vk, valueText, judgmentText);
                        break;
                    }
        }
    } else {
        // The stored judgments in one pass, each to its cell, rather than a
        // keyed lookup for each of the n(n - 1)/2 pairs (millions in a large
        // cluster). A pair's judgment is the record under its keys in
        // character order (N1 before N2), as stored; its elements' keys are
        // matched without regard to case, as the collection's keys are.
        const std::vector<QString> &keys = cluster.keys;
        QHash<QString, int> at;
        at.reserve(n);
        for (int i = 1; i <= n; ++i) at.insert(keys[size_t(i)].toUpper(), i);
        // Each element's place in its keys' character order, compared for
        // each record instead of the keys themselves (distinct elements'
        // keys differ).
        std::vector<int> order(size_t(n) + 1), rank(size_t(n) + 1, 0);
        for (int i = 0; i <= n; ++i) order[size_t(i)] = i;
        std::sort(order.begin() + 1, order.end(),
                  [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)], Qt::CaseSensitive) < 0; });
        for (int i = 1; i <= n; ++i) rank[size_t(order[size_t(i)])] = i;
        auto position = [&](const QString &key) {
            const auto it = at.constFind(key);
            return it != at.constEnd() ? *it : at.value(key.toUpper(), 0);
        };
        // The records come a row element's at a time: its place is found once.
        QString lastKey;
        int lastAt = 0;
        auto rowPosition = [&](const QString &key) {
            if (key != lastKey || lastKey.isNull()) {
                lastKey = key;
                lastAt = position(key);
            }
            return lastAt;
        };
        const qsizetype total = m.mcJudgments.Count();
        filled.reserve(size_t(std::min<qsizetype>(total, qsizetype(n) * (n - 1) / 2)));
        qsizetype seen = 0;
        for (const Judgment &j : m.mcJudgments) {
            if ((++seen & 0x3fff) == 0) filledRows(int(seen * n / std::max<qsizetype>(total, 1)), n);
            if (j.j == 0.0 || (j.WRT != WRT && j.WRT.compare(WRT, Qt::CaseInsensitive) != 0)) continue;
            const int a = rowPosition(j.N1), b = position(j.N2);
            if (a == 0 || b == 0 || a == b || rank[size_t(a)] > rank[size_t(b)]) continue;
            if (a < b) writeRatio(filled, a, b, j.j.value(), judgmentText, judgmentText);
            else writeRatio(filled, b, a, 1.0 / j.j, judgmentText, judgmentText);
        }
        filledRows(n, n);
    }
    const size_t cells = std::max<size_t>(filled.size(), 1);
    v->fillJudgments(g, filled, [n, cells](size_t written) { filledRows(n + int(written * size_t(n) / cells), n); });
    filled = {};

    if (n < 2) {
        m.mAbort = -1;
        Prompt::MsgBox(QString::fromLatin1(kTwoFactors), Prompt::vbOKOnly, QString::fromLatin1(Prompt::ProductName),
                       w.widget());
        return;
    }
    for (int r = 1; r <= n; ++r) g->setCell(flexcpBackColor, r, 1, r, r, kGrey);
    g->setRow(n);
    g->setCol(n);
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
        const QFontMetrics fm(f, g->viewport());
        int word = 0;
        for (const QString &w : g->TextMatrix(0, c).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = std::max(word, fm.horizontalAdvance(w));
        const int need = int(Twips::fromPixelsX(std::min(word, Twips::toPixelsX(2400)) + 8));
        if (g->ColWidth(c) < need) g->setColWidth(c, need);
    }
    g->AutoSizeRowHeights(1, n, 0, 0);

    // The last row's first judgment cell also holds the inconsistency: wide
    // enough for "Incon: " and two decimals, which a clipped cell cuts to one.
    if (n <= 15) {
        const int need = int(Twips::fromPixelsX(g->fontMetrics().horizontalAdvance(QStringLiteral("Incon: 00.00")) + 8));
        if (g->ColWidth(1) < need) g->setColWidth(1, need);
    }
    // The header column takes what the judgment columns leave of the container.
    int used = 0;
    for (int c = 1; c <= n; ++c) used += g->ColWidth(c);
    const QWidget *holder = g->parentWidget();
    const int width = holder ? int(Twips::fromPixelsX(holder->width())) : 0;
    g->setColWidth(0, std::max(width - used - 875, 1500));
    // Measured and drawn once, with every width set, rather than once a column.
    g->setRedraw(true);

    m.mNodeInFlex = WRT;
    cluster.mode = std::clamp(int(m.mFlexMode), 1, 3);
}

void AssessmentCommands::setFlexTextAndColor(float v, int row, int col) {
    FlexGrid *g = w.judgmentFlex();
    if (v == 0.0f) {
        g->setTextMatrix(row, col, QString());
        return;
    }
    if (dormantAt(mGridCluster, row) || dormantAt(mGridCluster, col)) return;
    if (v >= 1.0f) {
        w.pairwiseView()->setReciprocal(g, row, col, false);
        g->setTextMatrix(row, col, Conv::Format(v, m.mFmtStr));
    } else {
        w.pairwiseView()->setReciprocal(g, row, col, true);
        g->setCell(flexcpFontBold, row, col, true);
        g->setTextMatrix(row, col, Conv::Format(1.0 / double(v), m.mFmtStr));
    }
}

void AssessmentCommands::FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) {
    numActive = 0;
    FlexGrid *g = w.judgmentFlex();
    const int n = g->Rows() - 1;
    const int highest = int(mGridCluster.dormant.size()) - 1;
    if (highest <= 0 || highest < n) return;
    if (int(AReduced.size()) < n + 1) AReduced.resize(n + 1);
    for (auto &row : AReduced)
        if (int(row.size()) < n + 1) row.resize(n + 1, 0.0f);
    // Each active element's place among the active ones (0: dormant).
    std::vector<int> place(size_t(n) + 1, 0);
    for (int j = 1; j <= n; ++j)
        if (!mGridCluster.dormant[j]) place[size_t(j)] = ++numActive;
    w.pairwiseView()->eachJudgment(g, n, [&](int j, int l, const JudgmentMatrix &one) {
        const int i = place[size_t(j)], k = place[size_t(l)];
        if (i == 0 || k == 0) return;
        ++numJudgments;
        // A red 0 leaves the matrix's cell as it was.
        const float x = one.ratioSingle(0, 1);
        if (x != 0.0f || !one.reciprocal(0, 1)) AReduced[i][k] = x;
    });
}

int AssessmentCommands::NumMissingJudgmentsInFlex() {
    FlexGrid *g = w.judgmentFlex();
    const int n = g->Rows() - 1;
    const int highest = int(mGridCluster.dormant.size()) - 1;
    int missing = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (i <= highest && j <= highest && !mGridCluster.dormant[i] && !mGridCluster.dormant[j] &&
                g->TextMatrix(i, j).isEmpty())
                ++missing;
    return missing;
}

void AssessmentCommands::setCalcIconColor() {
    Guards::Quietly("setCalcIconColor", [&] {
        const int n = std::max(w.judgmentFlex()->Rows() - 1, 0);
        Functions::SingleMatrix A = Functions::NewMatrix(n);
        int numJudgments = 0, m = 0;
        FlexToSpansMatrix(A, numJudgments, m);
        const bool spans = m > 0 && Functions::fcnJudgmentsSpanAllElements(A, m);
        const char *shown = !spans ? "ID_PicCalculateRed"
                            : m * (m - 1) / 2 > numJudgments ? "ID_PicCalculateYellow"
                                                             : "ID_PicCalculateGreen";
        for (const char *key : {"ID_PicCalculateRed", "ID_PicCalculateYellow", "ID_PicCalculateGreen"})
            w.setToolVisible(QString::fromLatin1(key), qstrcmp(key, shown) == 0);
    });
    Guards::DoEvents(m.mCallFromDoEvents);
}

void AssessmentCommands::CalculateAndSetBars() {
    FlexGrid *g = w.judgmentFlex();
    int n = g->Rows() - 1;
    if (n < 1) return;
    const int rows = n;
    Functions::SingleMatrix M = Functions::NewMatrix(n);
    Functions::SingleVector w = Functions::NewVector(n);
    float incon = 0.0f;
    int missing = 0;
    CalculateWhatsInFlex(n, M, w, incon, missing, 3);
    w.resize(std::size_t(rows) + 1, 0.0f);
    bool any = false;
    for (int i = 1; i <= rows; ++i) any = any || w[i] != 0.0f;
    if (n == 0 || !any) return;

    HostFlagGuard leave(this->w, &AssessmentHost::mAlreadyinLeaveCell, &AssessmentHost::setMAlreadyinLeaveCell, true);
    g->setRedraw(false);
    const bool structural = this->w.toolState(QStringLiteral("ID_Structuraladjust")) == 1;
    const QColor fill = structural ? QColor(0, 255, 255) : QColor(192, 192, 255);
    if (this->w.mWhatIf() > 0 && (this->w.mWhatIf() > rows || w[this->w.mWhatIf()] == 0.0f)) this->w.setMWhatIf(0);
    const double dragged = this->w.mWhatIf() > 0 ? g->Cell(flexcpFloodPercent, this->w.mWhatIf(), 0).toDouble() : 0.0;
    for (int i = 1; i <= rows; ++i) {
        g->setCell(flexcpFloodColor, i, 0, fill);
        if (!gProcess().gShowPriorityBars) continue;
        double percent;
        if (this->w.mWhatIf() > 0)
            percent = i == this->w.mWhatIf() ? dragged : dragged * double(w[i]) / double(w[this->w.mWhatIf()]);
        else
            percent = std::nearbyint(double(w[i]) * 1000.0) / 1000.0 * 100.0;
        g->setCell(flexcpFloodPercent, i, 0, percent);
    }
    g->setTextMatrix(rows, 1, rows > 15 ? QString() : QStringLiteral("Incon: ") + Conv::Format(incon, QStringLiteral("#0.#0")));
    g->setRedraw(true);
}

void AssessmentCommands::eraseJudgment() {
    FlexGrid *grid = w.judgmentFlex();
    if (grid->Rows() < 3 || grid->Col() < 0 || grid->Row() < 0) return;
    const NodeDefs *d = m.mcNodeDefs.Find(m.mNodeInFlex);
    const bool frozen = d && d->ProtectedJudgments;
    if ((frozen || m.mIsCombinedChecked) && !w.fcnAllowJudgmentsInCombined(frozen)) return;
    m.mJdgInClusterChanged = true;   // the grid holds judgments not recorded yet: its own mark
    m.mCalcNeeded = true;
    FlexGrid *g = w.judgmentFlex();
    g->setText(QString());
    w.pairwiseView()->setCurrentReciprocal(g, false);
    setSliderValue(nullptr);
    CalculateAndSetBars();
    if (w.tlbMain() && w.tlbMain()->ToolExists(QStringLiteral("ID_PicCalculateRed")) &&
        w.tlbMain()->Tools(QStringLiteral("ID_PicCalculateRed")).Visible()) {
        const int n = g->Rows() - 1;
        for (int i = 1; i <= n; ++i) g->setCell(flexcpFloodPercent, i, 0, 0.0);
        if (n >= 1) g->setTextMatrix(n, 1, QString());
    }
}

void AssessmentCommands::Flex_KeyUp(int Index) {
    if (m.mCallFromDoEvents) return;
    FlexGrid *g = w.pairwiseView()->Flex[std::clamp(Index, 1, 3)];
    const int row = g->Row(), col = g->Col();
    const bool judgmentCell = row > 0 && col >= 2 && row < col;
    if (judgmentCell || m.mLastCol == 0) return;
    g->setCol(m.mLastCol);
    g->setRow(m.mLastRow);
}

std::vector<std::vector<QString>> AssessmentCommands::JudgmentsInFlexArray() {
    FlexGrid *g = w.judgmentFlex();
    const int rows = g->Rows();
    std::vector<std::vector<QString>> a(std::size_t(rows) + 1, std::vector<QString>(std::size_t(rows) + 1));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rows && c < g->Cols(); ++c) a[r][c] = g->TextMatrix(r, c);
    return a;
}
