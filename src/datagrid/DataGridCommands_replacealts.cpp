// Replacing the active alternatives: from the marked rows of the data grid
// (the entry that hands them to the extraction into the hierarchy) and from
// the selected rows of the values grid, which also derives the alternatives'
// priorities under every covering objective for the participant shown or,
// on request, for every participant. Also the window's side of the values
// grid: making its view (datagrid/ValuesGridView.h) and the members that
// forward to it.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/ValuesGridView.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "hierarchy/TreeNodes.h"
#include "model/People.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <optional>
#include <QBoxLayout>
#include <QStackedWidget>

#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/AssessmentEdits.h"
#include "model/ops/GroupEdits.h"
#include "model/ops/HierarchyEdits.h"

using namespace DataGridSupport;

namespace {

const QString kTitle = QStringLiteral("Quorvane");
const QString kBackup = QStringLiteral("Before Extracting Global Alternatives");
// The system's own notice for a row whose alternative is not among the global ones.
const QString kNotGlobal = QStringLiteral("J>gcAltsGlobal.Count");

QList<int> peopleInTable(ModelContext &m) {
    QList<int> pids;
    if (!m.mAdoCn) return pids;
    for (const QVariant &pid : People::pidsAsStored(*m.mAdoCn)) pids << pid.toInt();
    return pids;
}

// Each once: the priorities are derived per objective, and a second pass
// over one would only repeat the first.
QList<TreeNode> coveringObjectives(ModelContext &m) {
    return CoveringObjectives::nodes(TreeSupport::firstNode(m), CoveringObjectives::Repeats::Once);
}

// The formula type as a number; an objective without a formula counts as 8 ("NONE").
int formulaCode(const ModelContext &m, const QString &WRT) {
    const llCritFormula *f = m.mcLLcritFormulas.Find(WRT);
    if (!f) return 8;
    return int(std::lround(Conv::fcnParseNumber(f->FType.trimmed(), QLocale::c()).value_or(0.0)));
}

// Priorities under a judged objective from the participant's judgments among the active alternatives.
void prioritiesFromJudgments(ModelContext &m, DataGridHost &w, const TreeNode &W) {
    const QString WRT = W.Key();
    const Engine::LaidOutCluster laid = Engine::laidOutCluster(m, Nodes::clusterInput(W));
    const int n = laid.size();
    Functions::SingleMatrix M = Functions::NewMatrix(n);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const QString &a = laid.keys[size_t(i)], &b = laid.keys[size_t(j)];
            const bool inOrder = QString::compare(a, b, Qt::CaseSensitive) < 0;
            const Judgment *jr = m.mcJudgments.Find(WRT + (inOrder ? a + b : b + a));
            if (!jr) continue;
            const float x = float(jr->j);
            M[size_t(i)][size_t(j)] = inOrder ? x : (x != 0.0f ? 1.0f / x : 0.0f);
        }
    if (n >= 1 && Functions::fcnJudgmentsSpanAllElements(M, n)) {
        HierarchyEdits::markClusterAssessed(m, WRT, true);
        Functions::subFillReciprocals(n, M);
        Functions::SingleVector w = Functions::NewVector(n);
        float lambda = 0.0f;
        int missing = 0;
        Functions::subCalcPrioritiesAndLambda(n, M, w, lambda, missing);
        DataGridEdits::setClusterPriorities(m, WRT, laid.keys, w, n);
    } else {
        // The old priorities stay; the tree stops showing fills it cannot back.
        HierarchyEdits::markClusterAssessed(m, WRT, false);
        w.setPriorityFillsOff();
    }
}

// Priorities under a formula objective: each alternative's share of the values.
void prioritiesFromValues(ModelContext &m, DataGridHost &w, const TreeNode &W) {
    const QString WRT = W.Key();
    const Engine::LaidOutCluster laid = Engine::laidOutCluster(m, Nodes::clusterInput(W));
    const std::vector<float> pty = DataGridEdits::takeClusterPrioritiesFromValues(m, WRT, laid.keys, laid.size());
    Nodes::subAddPrioritiesWhenExtracting(m, W, pty, w.shownComparison());
}

void prioritiesStep(ModelContext &m, DataGridHost &w, const QList<TreeNode> &objectives) {
    FlexGrid *values = w.flxValues();
    const bool redraw = values && values->Redraw();
    if (values) values->setRedraw(false);
    w.leaveIntensities();
    for (const TreeNode &W : objectives) {
        const int type = formulaCode(m, W.Key());
        if (type == 9 || type == 8) prioritiesFromJudgments(m, w, W);
        else prioritiesFromValues(m, w, W);
    }
    if (values) values->setRedraw(redraw);
}

// A parent whose children are covering objectives with one same formula may
// take its children's priorities from the totals of their values. Each parent
// is judged on its own.
void transformStep(ModelContext &m, DataGridHost &w, const QList<TreeNode> &objectives) {
    QList<TreeNode> parents;
    QStringList seen;
    for (const TreeNode &W : objectives) {
        const TreeNode P = W.Parent();
        if (P.isNull() || seen.contains(P.Key(), Qt::CaseInsensitive)) continue;
        seen << P.Key();
        parents << P;
    }
    for (const TreeNode &P : parents) {
        const QList<TreeNode> children = TreeSupport::childrenOf(P);
        if (children.size() < 2) continue;
        const llCritFormula *first = m.mcLLcritFormulas.Find(children.first().Key());
        if (!first) continue;
        const int type = formulaCode(m, children.first().Key());
        if (type == 4 || type == 9) continue;
        bool same = true;
        for (int i = 1; i < children.size() && same; ++i) {
            const llCritFormula *f = m.mcLLcritFormulas.Find(children[i].Key());
            same = f && f->FType == first->FType && f->Low == first->Low && f->High == first->High &&
                   f->Curvature == first->Curvature;
        }
        if (!same) continue;
        if (Prompt::MsgBox(QStringLiteral("Do you want the priorities of the nodes below ") + P.Text() +
                               QStringLiteral(" calculated based on the alternative data values?"),
                           Prompt::vbYesNo, QStringLiteral("Transform data"), w.promptParent()) != Prompt::vbYes)
            continue;
        std::vector<float> sums(size_t(children.size()) + 1, 0.0f);
        float total = 0.0f;
        for (int i = 0; i < children.size(); ++i) {
            const QString WRT = children[i].Key();
            for (const QString &AID : m.mcAltsActive)
                if (const AltValue *v = m.mcAltsValues.Find(AID + WRT)) sums[size_t(i) + 1] += float(v->Value);
            total += sums[size_t(i) + 1];
        }
        std::vector<float> priorities(sums.size(), 0.0f);
        if (total > 0.0f)
            for (size_t i = 1; i < sums.size(); ++i) priorities[i] = sums[i] / total;
        Nodes::subAddJudgmentsAndPriorities(m, P, priorities, w.shownComparison());
    }
}

// The active alternatives become the listed ones, and the list beside the tree shows them.
void replaceActive(DataGridCommands &c, const QStringList &AIDs) {
    ModelContext &m = c.model();
    DataGridHost &w = c.host();
    cAltsActive active;
    for (const QString &AID : AIDs) active.Add(AID);
    DataGridEdits::chooseActiveAlternatives(m, active);
    // The list's rows are cut to the new set at once (the names the follower
    // fills after the command keep rows the set no longer has).
    Guards::Quietly("ReplaceAltsFromAltsValueGrid", [&] {
        FlexGrid *list = w.flxAlts();
        if (!list) return;
        list->Clear();
        list->setRows(std::max<int>(1, int(AIDs.size())));
        for (int r = 0; r < AIDs.size(); ++r)
            if (const AltGlobal *g = m.mcAltsGlobal.Find(AIDs[r])) list->setTextMatrix(r, 0, g->AltName);
        list->setRows(int(AIDs.size()));
    });
    // The data grid's marks follow, so that a later extraction from it keeps this choice.
    Guards::Quietly("ReplaceAltsFromAltsValueGrid marks", [&] { c.CheckAcitiveAltsInDataFlex(); });
}

} // namespace

void DataGridCommands::ReplaceAltsFromDataGrid(bool prompt) {
    FlexGrid *grid = w.flxData();
    if (!grid || grid->Rows() < 3) return;
    FlexGrid &g = *grid;
    std::vector<int> rows;
    cAltsActive AIDs;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString key = g.TextMatrix(r, 0).trimmed();
        if (key.isEmpty()) break;
        // Only a checked box marks a row; an unchecked one has a state of its own.
        if (g.Cell(flexcpChecked, r, m.mposAlts).toInt() != flexChecked) continue;
        if (const AltGlobal *alt = m.mcAltsGlobal.Find(key); alt && alt->AID == key) {
            rows.push_back(r);
            AIDs.Add(key);
        } else {
            Prompt::MsgBox(kNotGlobal, Prompt::vbOKOnly, kTitle, w.promptParent());
        }
    }
    if (rows.empty()) {
        m.mNeedsReExtraction = false;
        w.setNeedsReExtractionFormulaChange(false);
        return;
    }
    const bool asking = prompt && w.isVisible();
    if (asking) {
        if (Prompt::MsgBox(QStringLiteral("Extract selected alternatives?"), Prompt::vbYesNo,
                           QStringLiteral("Extract Selected Alternatives from Data Grid"), w.promptParent()) != Prompt::vbYes) {
            w.setExtractDeclined(true);
            return;
        }
        w.setExtractDeclined(false);
    }
    w.pCoverOn(true, false, QStringLiteral("Extracting Active Alternatives..."));
    struct Cover {
        DataGridHost &w;
        ~Cover() { w.pCoverOn(false); }
    } cover{w};
    if (!w.fcnRevertCopyFirst(kBackup, QStringLiteral("The extraction"))) return;
    QStringList pids;
    bool forAll = false;
    if (m.mNeedsReExtraction || w.mNeedsReExtractionFormulaChange()) {
        const QList<int> people = peopleInTable(m);
        for (int p : people) pids << QString::number(p);
        if (people.size() > 1 && asking && m.mFacilitator)
            forAll = Prompt::MsgBox(QStringLiteral("Extract for all Participants?"), Prompt::vbYesNo,
                                    QStringLiteral("For All Participants?"), w.promptParent()) == Prompt::vbYes;
    }
    subExtractAlternativesFromDataGrid(pids, AIDs, rows, forAll, prompt);
}

void DataGridCommands::ReplaceAltsFromAltsValueGrid() {
    FlexGrid &g = *w.valuesGridView()->flxValues;
    QStringList AIDs;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString name = g.TextMatrix(r, 0);
        if (name.isEmpty()) break;
        if (!g.IsSelected(r)) continue;
        QString AID;
        for (const AltGlobal &a : m.mcAltsGlobal)
            if (a.AltName == name) {
                AID = a.AID;
                break;
            }
        if (AID.isEmpty()) Prompt::MsgBox(kNotGlobal, Prompt::vbOKOnly, kTitle, w.promptParent());
        else AIDs << AID;
    }
    if (AIDs.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("select one or more rows before proceeding."), Prompt::vbOKOnly, kTitle, w.promptParent());
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("This will replace existing active alternatives. Proceed?"), Prompt::vbOKCancel,
                       QStringLiteral("Proceed?"), w.promptParent()) != Prompt::vbOK)
        return;
    if (!w.fcnRevertCopyFirst(kBackup)) return;
    const QList<int> people = peopleInTable(m);
    bool forAll = false;
    if (people.size() > 1 && m.mPID == 0)
        forAll = Prompt::MsgBox(QStringLiteral("Extract for all Participants?"), Prompt::vbYesNo,
                                QStringLiteral("For All Participants?"), w.promptParent()) == Prompt::vbYes;

    const cAltsActive before = m.mcAltsActive;
    // Each cluster's step notes its priorities; the passes end as one change
    // of the whole model's priorities, once every participant's is done.
    std::optional<AssessmentEdits::Recalculation> priorities;
    priorities.emplace(m);
    replaceActive(*this, AIDs);
    const QList<TreeNode> objectives = coveringObjectives(m);
    prioritiesStep(m, w, objectives);
    transformStep(m, w, objectives);

    if (forAll && m.mAdoCn) {
        // Every participant's rows are written together or not at all. The saves
        // in between must not extract again from the data grid: this choice holds.
        FlagGuard<bool> noExtraction(m.mNeedsReExtraction, false);
        HostFlag<bool> noFormulaExtraction(w, &DataGridHost::mNeedsReExtractionFormulaChange,
                                           &DataGridHost::setNeedsReExtractionFormulaChange, false);
        auto saved = [&] {
            m.subSaveIntoWorkingCopy();
            if (m.mEditsNotInWorkingCopy) throw QvError(QStringLiteral("A participant's rows could not be saved."));
        };
        try {
            db::inTransaction(*m.mAdoCn, [&] {
                saved();
                for (int pid : people) {
                    if (pid == 0) continue;
                    m.loadIndivInfo(float(pid));
                    m.mPID = float(pid);
                    prioritiesStep(m, w, objectives);
                    transformStep(m, w, objectives);
                    FlagGuard<bool> participantsOnly(m.mSavingForParticipants, true);
                    saved();
                }
            });
        } catch (const QvError &e) {
            priorities.reset();
            // Back to the state before the command: the file kept it, the window takes it again.
            m.mPID = 0;
            DataGridEdits::setActiveAlternatives(m, before);
            QStringList earlier;
            for (const QString &AID : before) earlier << AID;
            replaceActive(*this, earlier);
            // The participant read again is heard by the tree and the list
            // beside it, which draw the priorities the file holds.
            Guards::Quietly("ReplaceAltsFromAltsValueGrid", [&] { GroupEdits::reloadParticipantShown(m); });
            m.changes().saved();
            Prompt::MsgBox(QStringLiteral("The active alternatives were not replaced: ") + e.message() +
                               QStringLiteral(" Nothing has been changed."),
                           Prompt::vbOKOnly, kTitle, w.promptParent());
            return;
        }
        m.mPID = 0;
        m.loadIndivInfo(0);
    }

    priorities.reset();
    // The list shows the alternatives; the tree and the list draw the new
    // priorities once the command is done.
    m.mShowAlternativesOrChildren = 1;
    w.setCurrentTab(0);
}
