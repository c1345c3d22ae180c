// Values of a covering objective turned into pairwise judgments of its
// alternatives: each judgment is the ratio of two values, written as a chain
// between neighbours of the cluster so that the other pairs stay missing.
#include "hierarchy/TreeViews.h"
#include "model/Formulas.h"
#include "common/Conversions.h"
#include "common/Guards.h"
#include "engine/JudgmentWrite.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "hierarchy/TreeNodes.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include "hierarchy/ModelNodes.h"

namespace {

// A judgment goes through its decimal text, and the number read back is what
// is stored and compared: 15 significant digits in double precision, 7 in single.
struct Ratio {
    QString text;
    double number = 0.0;
};

Ratio ratioOf(double r, bool single) {
    Ratio out;
    out.text = single ? Conv::CStr(float(r)) : Conv::CStr(r);
    out.number = Conv::fcnParseNumber(out.text, QLocale::c()).value_or(0.0);
    return out;
}

// Records r, the ratio of x to y, under WRT with the pair in text order.
// removeOnZero: a 0 removes an existing judgment instead of storing 0 in it.
void recordRatio(frmMain &m, const QString &WRT, const QString &x, const QString &y, double r, bool single,
                 bool removeOnZero) {
    QString n1 = x, n2 = y;
    Ratio t;
    if (x < y) {   // ordinal, so "A10" comes before "A2"
        t = ratioOf(r, single);
    } else {
        n1 = y;
        n2 = x;
        if (r == 0.0) t = Ratio{QStringLiteral("0"), 0.0};
        else t = ratioOf(single ? double(1.0f / float(r)) : 1.0 / r, single);
    }
    Engine::JudgmentWrite how;
    how.missing = removeOnZero ? Engine::JudgmentWrite::Missing::Removes : Engine::JudgmentWrite::Missing::NotAdded;
    how.same = Engine::JudgmentWrite::Same::LeavesAlone;
    how.pid = Engine::participantText(m.mPID);
    Engine::writeJudgment(m, WRT, n1, n2, t.number, how);
}

double valueOf(const frmMain &m, const QString &AID, const QString &WRT) {
    const AltValue *v = m.mcAltsValues.Find(AID + WRT);
    return v ? v->Value : 0.0;
}

} // namespace

void frmMain::subMakeandRecordJudgmentsFromAltsValues(const TreeNode &node) {
    const QString nodeKey = TreeSupport::keyOf(node);
    const QString WRT = Tabs::selectedKey(*this);
    const int n = Nodes::setClusterNIDs(*this, node);
    // Copies: the cluster arrays belong to whoever lays out a cluster next.
    const std::vector<QString> ids(ClusterNIDs.begin(), ClusterNIDs.end());
    std::vector<bool> dormant(ClusterDormantFlags.begin(), ClusterDormantFlags.end());
    dormant.resize(size_t(n) + 1, false);
    std::vector<double> neighbour(size_t(n) + 1, 0.0);
    for (int i = 1; i < n; ++i) {
        const double v = valueOf(*this, ids[size_t(i)], nodeKey);
        const double w = valueOf(*this, ids[size_t(i) + 1], nodeKey);
        neighbour[size_t(i)] = w == 0.0 ? 0.0 : v / w;
    }
    if (NodeInfo *r = mcNodeinfo.Find(nodeKey)) r->jMode = QStringLiteral("G");
    for (int i = 1; i < n; ++i) {
        if (dormant[size_t(i)]) continue;
        for (int k = i + 1; k <= n; ++k) {
            if (dormant[size_t(k)]) continue;
            const double r = k == i + 1 ? neighbour[size_t(i)] : 0.0;
            recordRatio(*this, WRT, ids[size_t(i)], ids[size_t(k)], r, false, false);
        }
    }
}

void frmMain::subConvertValuesToJudgments() {
    const TreeNode node = TreeSupport::selectedNode(*this);
    if (node.isNull()) return;
    const QString WRT = TreeSupport::keyOf(node);
    int n = TreeSupport::childCount(node);
    if (n == 0 && !mcAltsActive.isEmpty()) n = mcAltsActive.Count();
    n = std::min(n, int(ClusterNIDs.size()) - 1);
    if (n < 1) return;
    std::vector<float> values(size_t(n) + 1, 0.0f);
    bool anyPositive = false;
    for (int i = 1; i <= n; ++i) {
        values[size_t(i)] = float(valueOf(*this, ClusterNIDs[size_t(i)], WRT));
        anyPositive = anyPositive || values[size_t(i)] > 0.0f;
    }
    if (!anyPositive) return;

    // An alternative valued 0 takes no part in the comparisons.
    for (int i = 1; i <= n; ++i) {
        if (values[size_t(i)] != 0.0f) continue;
        const QString AID = ClusterNIDs[size_t(i)];
        AltPrty *p = &recordFor(mcAltsPrty, AID, WRT, [this](AltPrty &r) { r.PID = Conv::CStr(mPID); });
        p->Dormant = true;
        p->Lpriority = 0.0;
        p->Changed = true;
    }
    for (int i = 1; i < n; ++i) {
        if (!(values[size_t(i)] > 0.0f)) continue;
        int k = i + 1;
        while (k <= n && !(values[size_t(k)] > 0.0f)) ++k;
        if (k > n) continue;
        const float r = values[size_t(i)] / values[size_t(k)];
        mNotSaved = true;
        mJdgChanged = true;
        recordRatio(*this, WRT, ClusterNIDs[size_t(i)], ClusterNIDs[size_t(k)], double(r), true, true);
    }
}

// Steps 1 to 4 of the conversion of one objective: its judgments from its
// values and, unless the formulas are kept, its formula made pairwise.
static void convertObjective(frmMain &m, const TreeNode &node) {
    const QString key = TreeSupport::keyOf(node);
    m.mNodeInFlex.clear();
    const llCritFormula *f = m.mcLLcritFormulas.Find(key);
    if (!f || f->FType.trimmed().toInt() == 9) return;
    m.setCurrentObjFormula(key);
    Guards::Quietly("convertObjective", [&] { m.subMakeandRecordJudgmentsFromAltsValues(node); });
    if (m.mKeepFormulas) return;
    if (m.mcLLcritFormulas.Exists(key)) m.setCurrentObjFormula(key);
    else m.setNewCurrentObjFormula(key);
    m.mOrigFormulaType = m.fcnCurrentObjFormula()->FType;
    m.fcnCurrentObjFormula()->FType = Formulas::Pairwise;
    m.mFormulaChanged = true;
    m.mJdgInClusterChanged = true;
    m.RecordFormulaChange();
    m.AfterFormulaChange();
    m.mNeedsReExtraction = false;
}

// Step 5: the priorities as stored are shown again.
static void afterConversion(frmMain &m, bool clearStatus) {
    m.pCoverOn(false);
    if (clearStatus) m.setStatusBarCaption(QString());
    m.mNeedsRecalculation = false;
    if (clearStatus) m.setStatusBarCaption(QString());
    m.mNotSaved = true;
    m.updatePriorityTxts();
    m.subTVrefresh();
    if (QApplication::activeWindow() == &m && Tabs::currentTab(m) == 0 && TreeViews::mtv(m) && TreeViews::mtv(m)->isVisible())
        TreeSupport::focusTree(TreeViews::mtv(m));
}

void frmMain::GenerateJudgmentsForAlternativesFromFormulaValues(const TreeNode &node) {
    convertObjective(*this, node);
    afterConversion(*this, false);
}

void frmMain::ConvertToPairwiseForAlternatives() {
    const QList<TreeNode> objectives = CoveringObjectives::nodes(TreeSupport::firstNode(*this));
    for (const TreeNode &n : objectives) {
        TreeSupport::selectNode(*this, n);
        convertObjective(*this, n);
    }
    afterConversion(*this, true);
}
