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
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "model/ops/AssessmentWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>

using namespace TreeSupport;

namespace {
// The cluster element still belongs to the model (a node, an alternative or an intensity).
bool elementExists(const frmMain &m, const QString &id) {
    return m.mcNodeDefs.Exists(id) || m.mcAltsGlobal.Exists(id) || m.mcIntensities.Exists(id);
}
} // namespace

QString frmMain::fcnRestoreBuiltCluster() {
    PairwiseView *v = pairwiseView();
    const PairwiseView::BuiltCluster &b = v->built;
    if (!b.isBuilt() || b.mode != std::clamp(int(mFlexMode), 1, 3)) return QString();
    FlexGrid *g = judgmentFlex();
    const int n = int(b.nids.size()) - 1;
    if (g->Rows() - 1 != n || !mcNodeDefs.Exists(b.WRT)) return QString();
    for (int i = 1; i <= n; ++i)
        if (!elementExists(*this, b.nids[i])) return QString();
    // The dormant flags may have been changed in place for this cluster; they
    // are kept while the cluster is the one laid out.
    if (ClusterNIDs != b.nids) {
        ClusterNIDs = b.nids;
        ClusterDormantFlags = b.dormant;
    }
    if (int(ClusterDormantFlags.size()) < n + 1) ClusterDormantFlags.resize(std::size_t(n) + 1, false);
    return b.WRT;
}

void frmMain::subRecordJudgmentsInFlex() {
    FlexGrid *g = judgmentFlex();
    FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
    const bool wasVisible = g->isVisible();
    const int row = g->Row(), col = g->Col();
    // The judgments go to the cluster the grid was built for, whichever node is
    // selected now and whichever cluster was laid out since.
    QString WRT = fcnRestoreBuiltCluster();
    if (WRT.isEmpty()) WRT = mNodeInFlex.isEmpty() ? keyOf(selectedNode(*this)) : mNodeInFlex;
    if (WRT.isEmpty()) return;
    const int n = int(ClusterNIDs.size()) - 1;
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
    how.pid = Engine::participantText(mPID);
    const JudgmentMatrix shown = pairwiseView()->judgments(g, n);
    auto active = [&](int i) { return i < int(ClusterDormantFlags.size()) && !ClusterDormantFlags[i]; };
    for (int i = 1; i <= n; ++i) {
        if (!active(i)) continue;
        for (int k = i + 1; k <= n; ++k) {
            if (!active(k)) continue;
            const double v = shown.ratioOfSingle(i, k);
            Guards::Quietly("subRecordJudgmentsInFlex: record",
                            [&] { Engine::writeJudgment(*this, WRT, ClusterNIDs[i], ClusterNIDs[k], v, how); });
        }
    }
    Guards::Quietly("subRecordJudgmentsInFlex: formula", [&] {
        if (mComparingAlternativeClusters && mKeepFormulas) return;
        // Judging rating intensities keeps the ratings formula, and a ratings
        // or step formula of the objective is never replaced by recording:
        // only the formula commands remove one.
        if (mComparingIntensities) return;
        llCritFormula *f = mcLLcritFormulas.Find(WRT);
        const QString type = f ? f->FType.trimmed() : QString();
        if (type == QLatin1String("4") || type == QLatin1String("5")) return;
        mLLcritFormulasChanged = true;
        if (!f) {
            llCritFormula r;
            r.WRT = WRT;
            f = &mcLLcritFormulas.Add(r, WRT);
        }
        f->FType = QStringLiteral("9");
    });
    if (mComparingIntensities) mFormulaChanged = true;
    if (mJdgInClusterChanged) mNotSaved = true;
    mTVchanged = true;
    mFlxDataUpToDate = false;
    mJdgInClusterChanged = false;
    mJdgChanged = true;
    (void)wasVisible;
    g->setVisible(true);
    if (row < g->Rows()) g->setRow(row);
    if (col < g->Cols()) g->setCol(col);
    if (mPropogatedJudgments) {
        Guards::Quietly("subRecordJudgmentsInFlex: participants", [&] {
            if (TreeNode node = treeNode(*this, WRT); !node.isNull()) CalculateWRTForAllPlayers(node, true);
            setStatusBarCaption(QString());
        });
        mPropogatedJudgments = false;
    }
    Guards::Quietly("subRecordJudgmentsInFlex: focus", [&] { g->setFocus(); });
}

void frmMain::subPostJudgmentsInFlex() {
    subRecordJudgmentsInFlex();
    if (!mJdgChanged || !mAdoCn) return;
    const int pid = int(mPID);
    QString failed;
    for (Judgment &r : mcJudgments) {
        if (!r.Changed) continue;
        try {
            AssessmentWrites::postJudgment(*this, pid, r.WRT.value(), r.N1.value(), r.N2.value(), r.j.value(), r.Note);
            r.Changed = false;
        } catch (const QvError &e) {
            // The judgment keeps its mark: the next post or the model save writes it.
            if (failed.isEmpty()) failed = e.message();
        }
    }
    if (!failed.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("Some judgments could not be posted to the model file; they are kept and written "
                                      "with the next save.") +
                           QStringLiteral("\r\n\r\n") + failed,
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), promptParent());
        return;
    }
    mJdgChanged = false;
}

// ---- what is being typed when a save starts ----

void frmMain::takeOpenEntryBeforeSave() {
    // The grid the user is typing in holds the keyboard focus in its cell
    // editor (a shortcut, a menu or a tool leaves it there): its entry is
    // checked and committed as Return would commit it.
    FlexGrid *grid = nullptr;
    for (QWidget *w = QApplication::focusWidget(); w && !grid; w = w->parentWidget()) grid = qobject_cast<FlexGrid *>(w);
    // A command that saves more than once (a save and its revert copy) refuses
    // the same entry once: the refusal is remembered until the command ends.
    static QPointer<FlexGrid> refusedIn;
    static QString refusedText;
    if (grid && grid->IsEditing() && grid->window() == window() &&
        !(refusedIn == grid && refusedText == grid->EditText())) {
        const QString typed = grid->EditText();
        if (!grid->FinishEditing(true)) {
            refusedIn = grid;
            refusedText = grid->EditText();
            QTimer::singleShot(0, grid, [] { refusedIn = nullptr; });
            Prompt::MsgBox(QStringLiteral("The entry \"") + typed +
                               QStringLiteral("\" that is being typed was not taken, so the save leaves it out. Correct it "
                                              "and press Enter, or press Esc to drop it."),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString::fromLatin1(Prompt::ProductName), this);
        }
    }
    // Judgments typed into the judgment grid on screen reach the participant's
    // judgments, as leaving the tab records them: the save is the user's word
    // to keep them, so it does not ask again.
    const int tab = Tabs::currentTab(*this);
    if (!mJdgInClusterChanged || tab < 1 || tab > 3 || !pairwiseView()->built.isBuilt()) return;
    const QString key = Tabs::selectedKey(*this);
    const QString ftype = ftypeOfNode(key).trimmed();
    if (!ftype.isEmpty() && ftype != QLatin1String("9") && ftype != QLatin1String("8")) {
        checkAndDoFormulaRemoval();
        Tabs::selectKey(*this, key);
    }
    int n = judgmentFlex()->Rows() - 1;
    if (n < 1) return;
    std::vector<std::vector<float>> M;
    std::vector<float> w;
    float incon = 0;
    int missing = 0;
    CalculateWhatsInFlex(n, M, w, incon, missing, 2);
}
