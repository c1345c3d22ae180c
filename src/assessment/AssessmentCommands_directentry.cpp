// The direct-entry command: the priorities of the current cluster typed in
// the direct-entry dialog become judgments of the judgment grid. Each judgment
// is the ratio of two values, so the judgments written are perfectly
// consistent and give back the typed values in proportion. The grid is then
// handled as after typed judgments: it is recorded and calculated by the
// usual steps, and a cancelled dialog leaves it as the pairwise command left it.
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "assessment/frmDirectEntry.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "hierarchy/TreeSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelFields.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QScopeGuard>

using namespace TreeSupport;

void AssessmentCommands::mnuAssessmentDirect_Click() {
    const TreeNode node = selectedNode(m);
    if (node.isNull()) return;
    const int children = childCount(node);
    if (children == 1 || (children == 0 && ModelFields::activeAlternativeCount(m) < 2)) {
        Prompt::MsgBox(QStringLiteral("There must be at least two factors for pairwise comparisons."), Prompt::vbOKOnly,
                       QString::fromLatin1(Prompt::ProductName), w.widget());
        return;
    }
    mnuAssessmentPairwise_Click();
    FlexGrid *g = w.judgmentFlex();
    if (ModelFields::abortFlag(m) || !g || g->Rows() < 3) {
        ModelFields::abortFlag(m) = 0;
        return;
    }

    const int n = g->Rows() - 1;
    QStringList labels;
    for (int i = 1; i <= n; ++i) labels << g->TextMatrix(i, 0);
    frmAssessmentDirect dlg(labels, w.widget());
    {
        int cn = n, missing = 0;
        float incon = 0.0f;
        std::vector<std::vector<float>> M;
        std::vector<float> w;
        CalculateWhatsInFlex(cn, M, w, incon, missing, 3);
        for (int i = 1; i <= n; ++i)
            if (i < int(w.size()) && w[i] != 0.0f)
                dlg.flxDirect->setTextMatrix(i, 2, Conv::Format(double(w[i]), QStringLiteral("#.#####")));
    }
    dlg.flxDirect_AfterEdit(1, 2);

    // The main window stays locked while the dialog is open, whatever ends it.
    const auto unlock = qScopeGuard([&] {
        if (w.tlbMain()) w.tlbMain()->setEnabled(true);
        if (w.Tab1()) w.Tab1()->setEnabled(true);
        ModelFields::abortFlag(m) = 0;
    });
    if (w.tlbMain()) w.tlbMain()->setEnabled(false);
    if (w.Tab1()) w.Tab1()->setEnabled(false);

    const int result = Prompt::ExecDialog(dlg, QStringLiteral("frmAssessmentDirect"));
    if (result != QDialog::Accepted || dlg.action != 1) return;

    std::vector<double> v(size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) v[size_t(i)] = Globals::fcnGridDouble(dlg.value(i));
    const QString fmt = QStringLiteral("#.0#####");
    // Dormant elements take no part: their cells keep the judgments they show,
    // and the facilitator's neighbouring pairs are those of active elements.
    const auto dormant = [&](int i) { return mGridCluster.isDormant(i); };
    const auto nextActive = [&](int i) {
        int k = i + 1;
        while (k <= n && dormant(k)) ++k;
        return k;
    };
    {
        const bool wasSuppressed = gProcess().gSuppressEnterCell;
        gProcess().gSuppressEnterCell = true;
        const auto restore = qScopeGuard([&] { gProcess().gSuppressEnterCell = wasSuppressed; });
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                if (dormant(i) || dormant(j)) continue;
                g->setTextMatrix(i, j, QString());
                g->setCell(flexcpFontBold, i, j, false);
                w.pairwiseView()->setReciprocal(g, i, j, false);
                // The facilitator keeps only the neighbouring pairs: they connect the
                // cluster and determine its priorities without redundant judgments.
                if (ModelFields::pid(m) == 0 && j != nextActive(i)) continue;
                // A value of 0 or less leaves its pairs open (missing judgments).
                if (v[size_t(i)] <= 0 || v[size_t(j)] <= 0) continue;
                const double r = v[size_t(i)] / v[size_t(j)];
                if (r >= 1) {
                    g->setTextMatrix(i, j, Conv::Format(r, fmt));
                } else {
                    g->setTextMatrix(i, j, Conv::Format(1.0 / r, fmt));
                    g->setCell(flexcpFontBold, i, j, true);
                    w.pairwiseView()->setReciprocal(g, i, j, true);
                }
            }
        }
    }
    ModelFields::calcNeeded(m) = true;
    ModelFields::judgmentsInClusterChanged(m) = true;   // the grid holds judgments not recorded yet: its own mark
    setSliderValue();
}
