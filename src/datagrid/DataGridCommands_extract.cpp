// Extracting alternatives into the hierarchy: chosen rows of the data grid
// (or, for the automation layer, the alternatives the host names in
// mcAltsSelected) become the active alternatives, with local priorities
// derived from their values, for the participant shown or for everyone.
#include "hierarchy/TreeViews.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/clsColors.h"
#include "datagrid/DataGridSupport.h"
#include "hierarchy/TreeNodes.h"
#include "model/CoveringObjectives.h"
#include "model/People.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"

#include <optional>
#include <QHash>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/AssessmentEdits.h"

using namespace DataGridSupport;

void DataGridCommands::QvcExtractSelectedAlternatives(bool bExtractForAll) {
    FlexGrid &g = *view().flxData;
    std::vector<int> rows;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString AID = g.TextMatrix(r, 0);
        if (AID.isEmpty()) break;
        for (const QString &item : m.mcAltsSelected)
            if (item == AID) {
                rows.push_back(r);
                break;
            }
    }
    if (m.mcAltsSelected.Count() == 0) {
        m.mNeedsReExtraction = false;
        w.setNeedsReExtractionFormulaChange(false);
        return;
    }
    w.pCoverOn(true, false, QStringLiteral("Extracting Active Alternatives..."));
    try {
        if (!w.fcnRevertCopyFirst(QStringLiteral("Before Extracting Global Alternatives"), QStringLiteral("The extraction"))) {
            w.pCoverOn(false);
            return;
        }
        QStringList pids;
        if (m.mAdoCn && m.mAdoCn->isOpen()) {
            for (const QVariant &pid : People::pidsAsStored(*m.mAdoCn)) pids << pid.toString();
        }
        subExtractAlternativesFromDataGrid(pids, m.mcAltsSelected, rows, bExtractForAll, false);
    } catch (...) {
        // The failure is the caller's to report; the cover must not stay over the window.
        w.pCoverOn(false);
        throw;
    }
    w.pCoverOn(false);
}

namespace {

struct ExtractPerson {
    float PID = 0;
    QString name;
};

QList<TreeNode> coveringObjectives(ModelContext &m) { return CoveringObjectives::nodes(TreeSupport::firstNode(TreeViews::mtv(m))); }

bool sameCurve(const llCritFormula &a, const llCritFormula &b) {
    return a.FType == b.FType && a.Low == b.Low && a.High == b.High && a.Curvature == b.Curvature;
}

// The status bar as a progress bar: the caption over a light blue fill.
void showProgress(DataGridHost &w, const QString &caption, int percent) {
    if (!w.vsELStatusBar()) return;
    w.vsELStatusBar()->setText(caption);
    const QColor blue = clsColors::toColor(clsColors::instance().qvLightBlue);
    const double f = std::clamp(percent / 100.0, 0.0, 1.0);
    const QString fill = QStringLiteral("rgb(%1,%2,%3)").arg(blue.red()).arg(blue.green()).arg(blue.blue());
    w.vsELStatusBar()->setStyleSheet(
        QStringLiteral("QLabel { color: rgb(255,255,255); background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 %1, stop:%2 %1, stop:%3 transparent, stop:1 transparent); }")
            .arg(fill)
            .arg(f)
            .arg(std::min(1.0, f + 0.0001)));
}

void endProgress(DataGridHost &w) {
    if (!w.vsELStatusBar()) return;
    w.vsELStatusBar()->setText(QString());
    w.vsELStatusBar()->setStyleSheet(QStringLiteral("QLabel { color: rgb(0,0,0); }"));
}

// One call turns the listed alternatives into the active ones and gives them
// priorities from their values under every covering objective, for the
// participant shown and, on request, for every other participant.
class AltExtraction {
public:
    AltExtraction(ModelContext &m, DataGridHost &w, bool prompt) : m(m), w(w), prompt(prompt), leaves(coveringObjectives(m)) {}

    // The values of the active alternatives become their priorities.
    void dataPriorities() {
        w.leaveIntensities();
        for (const TreeNode &c : leaves) {
            const QString WRT = c.Key();
            const int type = formulaType(m, WRT);
            const Engine::ClusterInput cluster = Nodes::clusterInput(c);
            const Engine::LaidOutCluster laid = Engine::laidOutCluster(m, cluster);
            const std::vector<float> v =
                DataGridEdits::extractClusterPriorities(m, WRT, laid.keys, laid.size(), m.mbLinkAltsInDataGrid);
            if (type == 9 || type == 8) {
                if (!Engine::calculateCluster(m, cluster)) w.setPriorityFillsOff();
            } else {
                Nodes::subAddPrioritiesWhenExtracting(m, c, v, w.shownComparison());
            }
        }
    }

    // Offers to derive the priorities of a parent's children from the totals
    // of the alternatives' values below them.
    void transform() {
        if (!prompt) return;
        if (!parentsBuilt) {
            parentsBuilt = true;
            for (const TreeNode &c : leaves) {
                const TreeNode p = c.Parent();
                if (p.isNull() || parents.Exists(p.Key())) continue;
                parents.Add(p, p.Key());
            }
        }
        const bool mayAsk = int(m.mPID) == 0 || (int(m.mPID) == 1 && m.mFacilitator);
        for (const TreeNode &p : parents) {
            KeyedCollection<TreeNode> children;
            qint16 count = 0;
            Nodes::FindChildren(m, p, count, children);
            if (children.Count() < 2 || !qualifies(children)) continue;
            const QString key = p.Key();
            bool yes = true;
            if (answers.contains(key)) {
                yes = answers.value(key);
            } else if (mayAsk) {
                yes = Prompt::MsgBox(QStringLiteral("Do you want the priorities of the nodes below ") + p.Text() +
                                         QStringLiteral("\r\n calculated based on the alternative data values?"),
                                     Prompt::vbYesNo, QStringLiteral("Transform data"), w.promptParent()) == Prompt::vbYes;
                answers.insert(key, yes);
            }
            if (!yes) continue;
            const int k = children.Count();
            std::vector<double> sum(size_t(k) + 1, 0.0);
            double total = 0.0;
            for (int l = 1; l <= k; ++l) {
                const QString WRT = children.Item(l).Key();
                for (const QString &a : m.mcAltsActive)
                    if (const AltValue *value = m.mcAltsValues.Find(a + WRT)) sum[size_t(l)] += value->Value;
                total += sum[size_t(l)];
            }
            std::vector<float> priority(size_t(k) + 1, 0.0f);
            if (total > 0)
                for (int l = 1; l <= k; ++l) priority[size_t(l)] = float(sum[size_t(l)] / total);
            Nodes::subAddJudgmentsAndPriorities(m, p, priority, w.shownComparison());
        }
    }

    void pass() {
        dataPriorities();
        transform();
    }

private:
    // Children that share one formula other than ratings or pairwise.
    bool qualifies(const KeyedCollection<TreeNode> &children) const {
        const llCritFormula *first = m.mcLLcritFormulas.Find(children.Item(1).Key());
        if (!first) return false;
        const int type = formulaType(m, first->WRT);
        if (type == 4 || type == 9) return false;
        for (int l = 2; l <= children.Count(); ++l) {
            const llCritFormula *f = m.mcLLcritFormulas.Find(children.Item(l).Key());
            if (!f || !sameCurve(*first, *f)) return false;
        }
        return true;
    }

    ModelContext &m;
    DataGridHost &w;
    const bool prompt;
    const QList<TreeNode> leaves;
    bool parentsBuilt = false;
    KeyedCollection<TreeNode> parents;
    QHash<QString, bool> answers;   // by parent NID, for the rest of the call
};

} // namespace

void DataGridCommands::subExtractAlternativesFromDataGrid(const QStringList &, const cAltsActive &AIDs, const std::vector<int> &,
                                                  bool forAll, bool promptToReplace) {
    const bool coverWas = w.coverVisible();
    const float startPID = m.mPID;

    // The active alternatives are one list for the whole model, in the order
    // given; listed keys that are no global alternative take no part.
    cAltsActive active;
    for (const QString &AID : AIDs)
        if (m.mcAltsGlobal.Exists(AID) && !active.Exists(AID)) active.Add(AID, AID);
    DataGridEdits::chooseActiveAlternatives(m, active);
    // The list beside the tree is cut to the new set at once (the names the
    // follower fills after the command keep rows the set no longer has).
    if (w.flxAlts()) {
        w.flxAlts()->Clear();
        w.flxAlts()->setRows(500);
        w.subsetflxAltsColWidths();
        w.subSetAltFlxText();
        w.flxAlts()->setRows(std::max(m.mcAltsActive.Count(), 0));
    }

    // Each cluster's extraction notes its priorities; the passes end as one
    // change of the whole model's priorities, once every participant's is done.
    std::optional<AssessmentEdits::Recalculation> priorities;
    priorities.emplace(m);
    AltExtraction extraction(m, w, promptToReplace);
    if (!coverWas) w.pCoverOn(true);
    extraction.pass();
    m.mNeedsReExtraction = false;
    w.setNeedsReExtractionFormulaChange(false);

    if (forAll) {
        w.pCoverOn(false);
        showProgress(w, QStringLiteral("  Extracting alternatives for participants ..."), 0);
        const bool canWrite = m.mDbSource == 1 && m.mAdoCn && m.mAdoCn->isOpen();
        // The shown participant's results, and whatever else the model had
        // unsaved, are saved first, in a save of their own: a failure of a
        // later participant then takes nothing of them back.
        bool startSaved = false;
        if (canWrite) {
            m.subSaveIntoWorkingCopy();
            startSaved = !m.mEditsNotInWorkingCopy;
        }
        // The other participants' rows are written together or not at all.
        QString failure;
        if (startSaved) {
            try {
                db::Transaction tr(*m.mAdoCn);
                std::vector<ExtractPerson> people;
                for (const People::StoredName &p : People::names(*m.mAdoCn))
                    people.push_back({float(p.first.toDouble()), p.second.toString()});
                const int total = int(people.size());
                int counter = 1;
                for (const ExtractPerson &p : people) {
                    const int percent = int(std::nearbyint(double(counter) / total * 100.0));
                    Guards::DoEvents(m.mCallFromDoEvents);
                    showProgress(w, p.name, percent);
                    ++counter;
                    if (p.PID == startPID) continue;
                    {
                        FlagGuard<bool> ie(m.mIE, true);
                        m.loadIndivInfo(p.PID);
                    }
                    m.mPID = p.PID;
                    extraction.pass();
                    FlagGuard<bool> participantsOnly(m.mSavingForParticipants, true);
                    m.subSaveIntoWorkingCopy();
                    if (m.mEditsNotInWorkingCopy)
                        throw QvError(QvError::Generic, QStringLiteral("The rows of %1 could not be saved.").arg(p.name));
                }
                tr.commit();
            } catch (const QvError &e) {
                failure = e.message();
            }
            // The shown participant's rows as just saved.
            m.mPID = startPID;
            Guards::Quietly("subExtractAlternativesFromDataGrid", [&] {
                FlagGuard<bool> ie(m.mIE, true);
                m.loadIndivInfo(startPID);
            });
        } else if (canWrite) {
            failure = QStringLiteral("The model could not be saved.");
        }
        m.mPID = startPID;
        endProgress(w);
        if (!failure.isEmpty()) {
            Globals::subWriteLog(QStringLiteral(" subExtractAlternativesFromDataGrid: ") + failure);
            Prompt::MsgBox(QStringLiteral("The alternatives could not be extracted for every participant: ") +
                               failure.section(QLatin1Char('\n'), 0, 0) +
                               QStringLiteral("\n\nThey are extracted for the participant shown; the other "
                                              "participants' rows in the model file have not been changed."),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
        }
    }

    priorities.reset();
    const TreeNode goal = TreeSupport::firstNode(TreeViews::mtv(m));
    if (!goal.isNull()) TreeViews::mtv(m)->setSelectedItem(goal);
    // The tree and the list beside it show the goal's new priorities once the
    // command is done (hierarchy/TreeFollower.h).
    const int tab = w.Tab1() ? w.Tab1()->CurrTab() : 0;
    if (w.Tab1() && tab != 0 && !(tab >= 7 && tab <= 10) && !w.mWindowSwitchInProgress()) w.Tab1()->setCurrTab(0);
}
