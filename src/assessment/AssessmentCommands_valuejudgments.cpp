// Values of a covering objective turned into pairwise judgments of its
// alternatives: each judgment is the ratio of two values, written as a chain
// between neighbours of the cluster so that the other pairs stay missing.
#include "hierarchy/TreeViews.h"
#include "model/Formulas.h"
#include "model/ModelChanges.h"
#include "common/Conversions.h"
#include "common/Guards.h"
#include "engine/JudgmentWrite.h"
#include "hierarchy/TreeSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "hierarchy/TreeNodes.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include "hierarchy/ModelNodes.h"
#include "model/ops/AssessmentEdits.h"
#include "model/ops/HierarchyEdits.h"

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

// The judgment r, the ratio of x to y, with the pair in text order.
AssessmentEdits::PairJudgment ratioJudgment(const QString &x, const QString &y, double r, bool single) {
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
    return {n1, n2, t.number};
}

// How the ratios are written. removeOnZero: a 0 removes an existing judgment
// instead of storing 0 in it.
Engine::JudgmentWrite ratioWrite(const ModelContext &m, bool removeOnZero) {
    Engine::JudgmentWrite how;
    how.missing = removeOnZero ? Engine::JudgmentWrite::Missing::Removes : Engine::JudgmentWrite::Missing::NotAdded;
    how.same = Engine::JudgmentWrite::Same::LeavesAlone;
    how.pid = Engine::participantText(m.mPID);
    return how;
}

double valueOf(const ModelContext &m, const QString &AID, const QString &WRT) {
    const AltValue *v = m.mcAltsValues.Find(AID + WRT);
    return v ? v->Value : 0.0;
}

} // namespace

void AssessmentCommands::subMakeandRecordJudgmentsFromAltsValues(const TreeNode &node) {
    const QString nodeKey = TreeSupport::keyOf(node);
    const QString WRT = w.selectedKey();
    Engine::LaidOutCluster laid = Engine::laidOutCluster(m, Nodes::clusterInput(node));
    const int n = laid.size();
    const std::vector<QString> ids = std::move(laid.keys);
    std::vector<bool> dormant = std::move(laid.dormant);
    dormant.resize(size_t(n) + 1, false);
    std::vector<double> neighbour(size_t(n) + 1, 0.0);
    for (int i = 1; i < n; ++i) {
        const double v = valueOf(m, ids[size_t(i)], nodeKey);
        const double w = valueOf(m, ids[size_t(i) + 1], nodeKey);
        neighbour[size_t(i)] = w == 0.0 ? 0.0 : v / w;
    }
    HierarchyEdits::setJudgmentMode(m, nodeKey, QStringLiteral("G"));
    std::vector<AssessmentEdits::PairJudgment> ratios;
    for (int i = 1; i < n; ++i) {
        if (dormant[size_t(i)]) continue;
        for (int k = i + 1; k <= n; ++k) {
            if (dormant[size_t(k)]) continue;
            const double r = k == i + 1 ? neighbour[size_t(i)] : 0.0;
            ratios.push_back(ratioJudgment(ids[size_t(i)], ids[size_t(k)], r, false));
        }
    }
    AssessmentEdits::writeJudgments(m, WRT, ratios, ratioWrite(m, false));
}

void AssessmentCommands::subConvertValuesToJudgments() {
    const TreeNode node = TreeSupport::selectedNode(m);
    if (node.isNull()) return;
    const QString WRT = TreeSupport::keyOf(node);
    int n = TreeSupport::childCount(node);
    if (n == 0 && !m.mcAltsActive.isEmpty()) n = m.mcAltsActive.Count();
    // The node's cluster as the engine lays it out under the assessment's comparison.
    const Engine::LaidOutCluster cluster = Engine::laidOutAsShown(m, Nodes::clusterOf(node), mShown);
    n = std::min(n, cluster.size());
    if (n < 1) return;
    std::vector<float> values(size_t(n) + 1, 0.0f);
    bool anyPositive = false;
    for (int i = 1; i <= n; ++i) {
        values[size_t(i)] = float(valueOf(m, cluster.keys[size_t(i)], WRT));
        anyPositive = anyPositive || values[size_t(i)] > 0.0f;
    }
    if (!anyPositive) return;

    // An alternative valued 0 takes no part in the comparisons.
    for (int i = 1; i <= n; ++i) {
        if (values[size_t(i)] != 0.0f) continue;
        const QString AID = cluster.keys[size_t(i)];
        AssessmentEdits::makeAlternativeDormant(m, AID, WRT);
    }
    std::vector<AssessmentEdits::PairJudgment> ratios;
    for (int i = 1; i < n; ++i) {
        if (!(values[size_t(i)] > 0.0f)) continue;
        int k = i + 1;
        while (k <= n && !(values[size_t(k)] > 0.0f)) ++k;
        if (k > n) continue;
        const float r = values[size_t(i)] / values[size_t(k)];
        ratios.push_back(ratioJudgment(cluster.keys[size_t(i)], cluster.keys[size_t(k)], double(r), true));
    }
    AssessmentEdits::writeJudgments(m, WRT, ratios, ratioWrite(m, true));
}

// Steps 1 to 4 of the conversion of one objective: its judgments from its
// values and, unless the formulas are kept, its formula made pairwise.
static void convertObjective(AssessmentCommands &c, const TreeNode &node) {
    const QString key = TreeSupport::keyOf(node);
    c.m.mNodeInFlex.clear();
    const llCritFormula *f = c.m.mcLLcritFormulas.Find(key);
    if (!f || f->FType.trimmed().toInt() == 9) return;
    c.m.setCurrentObjFormula(key);
    Guards::Quietly("convertObjective", [&] { c.subMakeandRecordJudgmentsFromAltsValues(node); });
    if (c.comparison().keepFormulas) return;
    if (c.m.mcLLcritFormulas.Exists(key)) c.m.setCurrentObjFormula(key);
    else c.m.setNewCurrentObjFormula(key);
    c.m.mOrigFormulaType = c.m.fcnCurrentObjFormula()->FType;
    AssessmentEdits::setEditedFormulaType(c.m, Formulas::Pairwise);
    c.m.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
    c.m.mJdgInClusterChanged = true;   // the grid holds judgments not recorded yet: its own mark
    c.RecordFormulaChange();
    c.AfterFormulaChange();
    c.m.mNeedsReExtraction = false;
}

// Step 5: the priorities as stored are shown again (the judgments written
// are drawn by the assessment's follower of the changes).
static void afterConversion(AssessmentCommands &c, bool clearStatus) {
    c.w.pCoverOn(false);
    if (clearStatus) c.w.setStatusBarCaption(QString());
    c.m.mNeedsRecalculation = false;
    if (clearStatus) c.w.setStatusBarCaption(QString());
    if (QApplication::activeWindow() == c.w.widget() && c.w.currentTab() == 0 && TreeViews::mtv(c.m) && TreeViews::mtv(c.m)->isVisible())
        TreeSupport::focusTree(TreeViews::mtv(c.m));
}

void AssessmentCommands::GenerateJudgmentsForAlternativesFromFormulaValues(const TreeNode &node) {
    convertObjective(*this, node);
    afterConversion(*this, false);
}

void AssessmentCommands::ConvertToPairwiseForAlternatives() {
    const QList<TreeNode> objectives = CoveringObjectives::nodes(TreeSupport::firstNode(m));
    for (const TreeNode &n : objectives) {
        TreeSupport::selectNode(m, n);
        convertObjective(*this, n);
    }
    afterConversion(*this, true);
}
