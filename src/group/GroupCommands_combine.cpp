// The combine command: the combined participant's judgments (and data and
// values) from the active participants', for a node, a plex or the model.
#include "group/GroupCommands.h"
#include "engine/ActiveParticipants.h"

#include "group/GroupHost.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/SqlChecks.h"
#include "model/ops/GroupEdits.h"
#include "hierarchy/TreeSupport.h"
#include "common/Guards.h"
#include "common/MBform.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "group/CombineData.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/LoadTreeControl.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include "platform/tree/TreeControl.h"
#include <cmath>
#include "hierarchy/ModelNodes.h"

using namespace Engine;
using namespace TreeSupport;
using Functions::SingleMatrix;
using Functions::SingleVector;

namespace {
// The participants left out named in the status at most; the rest are counted.
constexpr int kLeftOutNamed = 5;
} // namespace

void GroupCommands::mnuEditCombineWhat_Click(int Index) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    // The command keeps the default it used as the model's query.
    m.mPeopleActive = SqlChecks::activePeopleQuery(m.mPeopleActive, SqlChecks::NoPeopleQuery::Participating);
    if (!m.mAdoCn) return;

    // Is there anybody other than the combined participant to combine?
    bool anybody = false;
    auto readPeople = [&] {
        db::Recordset rs;
        SqlChecks::openPeopleQuery(rs, m.mPeopleActive, *m.mAdoCn);
        for (; !rs.eof(); rs.MoveNext())
            if (rs.value(QStringLiteral("PID")).toInt() != 1) {
                anybody = true;
                break;
            }
        rs.Close();
    };
    try {
        readPeople();
    } catch (const QvError &e) {
        bool retried = false;
        if (m.mDbSource == 3 || m.mDbSource == 4) {
            const QString before = m.mPeopleActive;
            m.mPeopleActive.replace(QStringLiteral("where Participating order"), QStringLiteral("where Participating = -1 order"));
            if (m.mPeopleActive != before) {
                retried = Guards::Quietly("mnuEditCombineWhat_Click", [&] { readPeople(); });
            }
        }
        if (!retried) {
            // The model is left as it was.
            Prompt::MsgBox(QStringLiteral("The active participants could not be read: ") + e.message(), Prompt::vbOKOnly,
                           QString(), w.frmMainWidget());
            return;
        }
    }
    if (!anybody) {
        Prompt::MsgBox(QStringLiteral("No active participants to combine"), Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }

    MBform::HelpContextID() = w.mfrmPeopleLoaded() ? 953 : 954;
    QVariant answer = 0;
    MBform::MBformsub(QStringLiteral("Combine participant judgments and/or data (for active participants):"),
                      QStringLiteral("Judgments, Data or both?"), 3,
                      {QString(), QStringLiteral("&Judgments (in hierarchy) only"), QStringLiteral("&Data only"),
                       QStringLiteral("&Both")},
                      1, answer, false);
    const int what = answer.toInt();
    if (what == 0) {
        m.mAbort = -1;
        return;
    }

    clsMousePointer pointer;
    pointer.SetCursor(false);
    static const char *const descriptions[] = {"", "Before combining for entire hierarchy", "Before combining for plex",
                                               "Before combining for current node"};
    if (!w.fcnRevertCopyFirst(QString::fromLatin1(descriptions[std::clamp(Index, 1, 3)]), QStringLiteral("The combination"))) {
        m.mAbort = -1;   // the caller that combines first stops too
        return;
    }
    w.setStatusBarCaption(QStringLiteral("  Aggregating..."));

    if (!subSaveAndSwitchToCombined()) {
        w.setStatusBarCaption(QString());
        return;
    }
    m.mIE = true;
    const Engine::ActiveParticipants active = IndivBas::subLoadActiveParticipants(m);
    if (active.count <= 0) {
        // Nobody to combine: stop here rather than combine an empty group.
        m.mIE = false;
        w.setStatusBarCaption(QString());
        return;
    }
    if (active.weightsExist)
        m.mbWeightByPlayer = Prompt::MsgBox(QStringLiteral("Weight judgments by participant priorities?"), Prompt::vbYesNo,
                                          QString(), w.frmMainWidget()) == Prompt::vbYes;

    // Who takes part: the participants whose own judgments or data went in;
    // an active participant who has judged nothing adds nothing to the mean.
    QSet<int> toCombine, takingPart;
    // In a weighted combination a participant without a weight (a blank or 0
    // in the participants table) adds nothing either.
    for (int j = 1; j <= active.count && j < int(active.pids.size()); ++j) {
        const bool weighs = !m.mbWeightByPlayer || (j < int(active.weights.size()) && active.weights[size_t(j)] > 0);
        if (weighs) toCombine.insert(int(active.pids[size_t(j)]));
    }
    auto judgedIn = [&](const ParticipantJudgments &rows, const QString &WRT) {
        if (const std::vector<ParticipantJudgments::Row> *r = rows.of(WRT))
            for (const ParticipantJudgments::Row &row : *r)
                if (row.j > 0 && toCombine.contains(row.pid)) takingPart.insert(row.pid);
    };

    if (what == 1 || what == 3) {
        if (Index == 1 || Index == 2) {
            const QStringList keys = m.hierarchy().plexKeys(keyOf(Index == 1 ? firstNode(m) : selectedNode(m)));
            // The participants' judgments are read once for every cluster of the run.
            ParticipantJudgments stored;
            try {
                SqlChecks::runBounded(*m.mAdoCn, [&] { stored.read(*m.mAdoCn, SqlChecks::sqlPeoplePart(m.mPeopleActive)); },
                                      SqlChecks::QueryBound::ValuesOnly);
            } catch (const QvError &e) {
                m.mIE = false;
                w.setStatusBarCaption(QString());
                Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), w.frmMainWidget());
                return;
            }
            const Engine::ShownComparison shown = w.assessmentComparison();
            for (const QString &key : keys) {
                Guards::DoEvents(m.mCallFromDoEvents);
                GroupEdits::combineClusterJudgments(m, Engine::clusterKeys(m, key), shown, &stored);
                judgedIn(stored, key);
            }
        } else {
            const TreeNode node = selectedNode(m);
            const Engine::ClusterKeys cluster = Nodes::clusterOf(node);
            GroupEdits::combineClusterJudgments(m, cluster, w.assessmentComparison(), nullptr);
            Guards::Quietly("mnuEditCombineWhat_Click", [&] {
                ParticipantJudgments stored;
                SqlChecks::runBounded(*m.mAdoCn, [&] { stored.read(*m.mAdoCn, SqlChecks::sqlPeoplePart(m.mPeopleActive), node.Key()); },
                                      SqlChecks::QueryBound::ValuesOnly);
                judgedIn(stored, node.Key());
            });
        }
    }
    m.mIE = false;
    if (what == 2 || what == 3) {
        w.combineAltDataValues(Index, active);
        // Those whose data of what was combined went in: the covering
        // objectives and costs of the scope, not data elsewhere in the model.
        QStringList objectives;
        bool costs = false;
        Participants::dataScope(m, w.flxData() ? w.flxData()->Col() : -1, Index, objectives, costs);
        if (costs) objectives << QStringLiteral("N0");
        Guards::Quietly("mnuEditCombineWhat_Click", [&] {
            db::Recordset rs;
            if (objectives.isEmpty()) return;
            QStringList marks;
            QVariantList wrts;
            for (const QString &wrt : objectives) {
                marks << QStringLiteral("?");
                wrts << wrt;
            }
            SqlChecks::runBounded(*m.mAdoCn, [&] {
                rs.Open(QStringLiteral("SELECT DISTINCT PID FROM AltsData WHERE PID IN (") + SqlChecks::sqlPeoplePart(m.mPeopleActive) +
                            QStringLiteral(") AND WRT IN (%1) AND DATA IS NOT NULL AND DATA <> ''").arg(marks.join(QLatin1Char(','))),
                        *m.mAdoCn, wrts);
                for (; !rs.eof(); rs.MoveNext())
                    if (const int pid = rs.value(QStringLiteral("PID")).toInt(); toCombine.contains(pid)) takingPart.insert(pid);
                rs.Close();
            }, SqlChecks::QueryBound::ValuesOnly);
        });
        m.mNeedsReExtraction = true;
    }
    // What was combined has noted its change, so the save writes it.
    m.subSaveIntoWorkingCopy();
    // After a failed save the combined rows stay in memory, unsaved, rather than
    // being replaced by the file's. The tree and the priorities beside it show
    // the combined participant's priorities once the command is done, and the
    // status bar says that the combination is done.
    GroupEdits::showCombination(m);
    static const char *const combined[] = {"", "judgments", "data", "judgments and data"};
    static const char *const nothing[] = {"", "no judgments", "no data", "no judgments or data"};
    // Those who added nothing are named with the reason, so that the count is
    // seen to be of those who took part.
    QStringList leftOut;
    int more = 0;
    for (int j = 1; j <= active.count && j < int(active.pids.size()); ++j) {
        const int pid = active.pids[size_t(j)];
        if (pid == 1 || takingPart.contains(pid)) continue;
        if (leftOut.size() == kLeftOutNamed) {
            ++more;
            continue;
        }
        QString name = j < int(active.names.size()) ? active.names[size_t(j)].trimmed() : QString();
        if (name.isEmpty()) name = QStringLiteral("participant %1").arg(pid);
        leftOut << QStringLiteral("%1 (%2)").arg(name, toCombine.contains(pid) ? QString::fromLatin1(nothing[std::clamp(what, 1, 3)])
                                                                                : QStringLiteral("no weight"));
    }
    QString caption = QStringLiteral("  Combined the %1 of %2 active participants.")
                          .arg(QString::fromLatin1(combined[std::clamp(what, 1, 3)]))
                          .arg(takingPart.size());
    if (!leftOut.isEmpty()) {
        caption += QStringLiteral(" Left out: ") + leftOut.join(QStringLiteral(", "));
        if (more > 0) caption += QStringLiteral(" and %1 more").arg(more);
        caption += QLatin1Char('.');
    }
    w.setStatusBarCaption(caption);
}
