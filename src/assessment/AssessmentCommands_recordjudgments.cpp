// Recording the judgment grid into the participant's judgments and posting
// the changed judgments to the model file; what is being typed when a save
// starts.
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "engine/JudgmentWrite.h"
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/AssessmentWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/AssessmentEdits.h"
#include "model/ops/DataGridEdits.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

using namespace TreeSupport;

namespace {
// The cluster element still belongs to the model (a node, an alternative or an intensity).
bool elementExists(const ModelContext &m, const QString &id) {
    return m.mcNodeDefs.Exists(id) || m.mcAltsGlobal.Exists(id) || m.mcIntensities.Exists(id);
}
} // namespace

QString AssessmentCommands::builtWRT() const {
    const GridCluster &b = mGridCluster;
    if (!b.isBuilt() || b.mode != std::clamp(int(m.mFlexMode), 1, 3)) return QString();
    FlexGrid *g = w.judgmentFlex();
    const int n = b.size();
    if (!g || g->Rows() - 1 != n || !m.mcNodeDefs.Exists(b.WRT)) return QString();
    for (int i = 1; i <= n; ++i)
        if (!elementExists(m, b.keys[i])) return QString();
    return b.WRT;
}

void AssessmentCommands::gridFilledFor(const TreeNode &node) {
    mGridCluster.take(Engine::laidOutAsShown(m, Nodes::clusterOf(node), mShown), std::clamp(int(m.mFlexMode), 1, 3));
}

Engine::LaidOutCluster AssessmentCommands::gridClusterForGroup() const {
    Engine::LaidOutCluster c = mGridCluster;
    c.padDormant(c.size());
    c.WRT = builtWRT();
    return c;
}

void AssessmentCommands::subRecordJudgmentsInFlex() {
    // The grid records what it shows: its own follower passes these changes by.
    const ModelChanges::Origin grid(m.changes(), this);
    // Recording calculates nothing itself: a calculation asked for before it
    // (the recording's own) is still due after it, whatever the views that
    // follow its changes calculate for the grid alone meanwhile.
    const bool calculationDue = m.mCalcNeeded;
    const auto due = qScopeGuard([&] { m.mCalcNeeded = m.mCalcNeeded || calculationDue; });
    FlexGrid *g = w.judgmentFlex();
    FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
    const bool wasVisible = g->isVisible();
    const int row = g->Row(), col = g->Col();
    // The judgments go to the cluster the grid was built for, whichever node is
    // selected now and whichever cluster was laid out since.
    QString WRT = builtWRT();
    if (WRT.isEmpty()) WRT = m.mNodeInFlex.isEmpty() ? keyOf(selectedNode(m)) : m.mNodeInFlex;
    if (WRT.isEmpty()) return;
    const GridCluster &cluster = mGridCluster;
    const int n = cluster.size();
    // A grid that holds no such cluster has nothing to record.
    if (n < 1 || g->Rows() < n + 1) return;
    g->setVisible(false);
    Guards::Quietly("subRecordJudgmentsInFlex: columns", [&] { g->setCols(n + 1); });
    // An emptied cell leaves an existing judgment missing and adds none; a
    // value typed again leaves its record as it was.
    Engine::JudgmentWrite how;
    how.missing = Engine::JudgmentWrite::Missing::NotAdded;
    how.same = Engine::JudgmentWrite::Same::LeavesAlone;
    how.fifteenDigits = true;
    how.pid = Engine::participantText(m.mPID);
    const JudgmentMatrix shown = w.pairwiseView()->judgments(g, n);
    auto active = [&](int i) { return cluster.takesPart(i); };
    // A cell that still holds the stored judgment it was filled with (the
    // user did not change it) leaves that record as it is, bit for bit: its
    // text has fewer digits than a mean or a host-written judgment.
    auto untouched = [&](int i, int k) {
        if (!w.pairwiseView()->holdsWhole(g, i, k)) return false;
        const QString &a = cluster.keys[i], &b = cluster.keys[k];
        const bool inOrder = QString::compare(a, b, Qt::CaseSensitive) < 0;
        const Judgment *r = m.mcJudgments.Find(inOrder ? WRT + a + b : WRT + b + a);
        if (!r || !(r->j > 0.0)) return false;
        const double stored = inOrder ? r->j.value() : 1.0 / r->j.value();
        return std::abs(shown.ratio(i, k) - stored) <= 1e-12 * stored;
    };
    std::vector<AssessmentEdits::PairJudgment> entered;
    for (int i = 1; i <= n; ++i) {
        if (!active(i)) continue;
        for (int k = i + 1; k <= n; ++k) {
            if (!active(k) || untouched(i, k)) continue;
            entered.push_back({cluster.keys[i], cluster.keys[k], shown.ratioOfSingle(i, k)});
        }
    }
    Guards::Quietly("subRecordJudgmentsInFlex: record", [&] { AssessmentEdits::writeJudgments(m, WRT, entered, how); });
    Guards::Quietly("subRecordJudgmentsInFlex: formula", [&] {
        if (mShown.alternativeClusters && mShown.keepFormulas) return;
        // Judging rating intensities keeps the ratings formula, and a ratings
        // or step formula of the objective is never replaced by recording:
        // only the formula commands remove one.
        if (comparingIntensities()) return;
        const llCritFormula *f = m.mcLLcritFormulas.Find(WRT);
        const QString type = f ? f->FType.trimmed() : QString();
        if (type == QLatin1String("4") || type == QLatin1String("5")) return;
        AssessmentEdits::makeFormulaPairwise(m, WRT);
    });
    // The intensities' judgments feed the ratings formula being edited (its own editor's mark).
    if (comparingIntensities()) m.mFormulaChanged = true;
    m.mTVchanged = true;
    m.mJdgInClusterChanged = false;
    (void)wasVisible;
    g->setVisible(true);
    if (row < g->Rows()) g->setRow(row);
    if (col < g->Cols()) g->setCol(col);
    if (w.mPropogatedJudgments()) {
        Guards::Quietly("subRecordJudgmentsInFlex: participants", [&] {
            if (TreeNode node = treeNode(m, WRT); !node.isNull()) w.CalculateWRTForAllPlayers(node, true);
            w.setStatusBarCaption(QString());
        });
        w.setMPropogatedJudgments(false);
    }
    Guards::Quietly("subRecordJudgmentsInFlex: focus", [&] { g->setFocus(); });
}

void AssessmentCommands::subPostJudgmentsInFlex() {
    const ModelChanges::Origin grid(m.changes(), this);
    subRecordJudgmentsInFlex();
    if (!m.mJdgChanged || !m.mAdoCn) return;
    const int pid = int(m.mPID);
    QString failed;
    for (int i = 1; i <= m.mcJudgments.Count(); ++i) {
        const Judgment &r = m.mcJudgments.Item(i);
        if (!r.Changed) continue;
        try {
            AssessmentWrites::postJudgment(m, pid, r.WRT.value(), r.N1.value(), r.N2.value(), r.j.value(), r.Note);
            AssessmentEdits::markJudgmentPosted(m, i);
        } catch (const QvError &e) {
            // The judgment keeps its mark: the next post or the model save writes it.
            if (failed.isEmpty()) failed = e.message();
        }
    }
    if (!failed.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("Some judgments could not be posted to the model file; they are kept and written "
                                      "with the next save.") +
                           QStringLiteral("\r\n\r\n") + failed,
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.widget());
        return;
    }
    m.mJdgChanged = false;
}

// ---- what is being typed when a save starts ----

void AssessmentCommands::takeOpenEntryBeforeSave() {
    // The grid the user is typing in holds the keyboard focus in its cell
    // editor (a shortcut, a menu or a tool leaves it there): its entry is
    // checked and committed as Return would commit it.
    FlexGrid *grid = nullptr;
    for (QWidget *w = QApplication::focusWidget(); w && !grid; w = w->parentWidget()) grid = qobject_cast<FlexGrid *>(w);
    // A command that saves more than once (a save and its revert copy) refuses
    // the same entry once: the refusal is remembered until the command ends.
    static QPointer<FlexGrid> refusedIn;
    static QString refusedText;
    if (grid && grid->IsEditing() && grid->window() == w.window() &&
        !(refusedIn == grid && refusedText == grid->EditText())) {
        const QString typed = grid->EditText();
        if (!grid->FinishEditing(true)) {
            refusedIn = grid;
            refusedText = grid->EditText();
            QTimer::singleShot(0, grid, [] { refusedIn = nullptr; });
            Prompt::MsgBox(QStringLiteral("The entry \"") + typed +
                               QStringLiteral("\" that is being typed was not taken, so the save leaves it out. Correct it "
                                              "and press Enter, or press Esc to drop it."),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString::fromLatin1(Prompt::ProductName), w.widget());
        }
    }
    // Judgments typed into the judgment grid on screen reach the participant's
    // judgments, as leaving the tab records them: the save is the user's word
    // to keep them, so it does not ask again.
    const int tab = w.currentTab();
    if (!m.mJdgInClusterChanged || tab < 1 || tab > 3 || !mGridCluster.isBuilt()) return;
    const QString key = w.selectedKey();
    const QString ftype = m.ftypeOfNode(key).trimmed();
    if (!ftype.isEmpty() && ftype != QLatin1String("9") && ftype != QLatin1String("8")) {
        checkAndDoFormulaRemoval();
        w.selectKey(key);
    }
    int n = w.judgmentFlex()->Rows() - 1;
    if (n < 1) return;
    std::vector<std::vector<float>> M;
    std::vector<float> w;
    float incon = 0;
    int missing = 0;
    CalculateWhatsInFlex(n, M, w, incon, missing, 2);
}
