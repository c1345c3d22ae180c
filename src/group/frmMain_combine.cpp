// The combine command: the combined participant's judgments (and data and
// values) from the active participants', for a node, a plex or the model.
#include "model/SqlChecks.h"
#include "hierarchy/TreeSupport.h"
#include "common/Guards.h"
#include "common/MBform.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "engine/Functions.h"
#include "engine/JudgmentIndex.h"
#include "group/CombineData.h"
#include "mainwindow/frmMain.h"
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


void frmMain::mnuEditCombineWhat_Click(int Index) {
    // The command keeps the default it used as the model's query.
    mPeopleActive = SqlChecks::activePeopleQuery(mPeopleActive, SqlChecks::NoPeopleQuery::Participating);
    if (!mAdoCn) return;

    // Is there anybody other than the combined participant to combine?
    bool anybody = false;
    auto readPeople = [&] {
        db::Recordset rs;
        SqlChecks::openPeopleQuery(rs, mPeopleActive, *mAdoCn);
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
        if (mDbSource == 3 || mDbSource == 4) {
            const QString before = mPeopleActive;
            mPeopleActive.replace(QStringLiteral("where Participating order"), QStringLiteral("where Participating = -1 order"));
            if (mPeopleActive != before) {
                retried = Guards::Quietly("mnuEditCombineWhat_Click", [&] { readPeople(); });
            }
        }
        if (!retried) {
            // The model is left as it was.
            Prompt::MsgBox(QStringLiteral("The active participants could not be read: ") + e.message(), Prompt::vbOKOnly,
                           QString(), promptParent());
            return;
        }
    }
    if (!anybody) {
        Prompt::MsgBox(QStringLiteral("No active participants to combine"), Prompt::vbOKOnly, QString(), promptParent());
        return;
    }

    MBform::HelpContextID() = mfrmPeopleLoaded ? 953 : 954;
    QVariant answer = 0;
    MBform::MBformsub(QStringLiteral("Combine participant judgments and/or data (for active participants):"),
                      QStringLiteral("Judgments, Data or both?"), 3,
                      {QString(), QStringLiteral("&Judgments (in hierarchy) only"), QStringLiteral("&Data only"),
                       QStringLiteral("&Both")},
                      1, answer, false);
    const int what = answer.toInt();
    if (what == 0) {
        mAbort = -1;
        return;
    }

    clsMousePointer pointer;
    pointer.SetCursor(false);
    static const char *const descriptions[] = {"", "Before combining for entire hierarchy", "Before combining for plex",
                                               "Before combining for current node"};
    if (!fcnRevertCopyFirst(QString::fromLatin1(descriptions[std::clamp(Index, 1, 3)]), QStringLiteral("The combination"))) {
        mAbort = -1;   // the caller that combines first stops too
        return;
    }
    setStatusBarCaption(QStringLiteral("  Aggregating..."));

    if (!subSaveAndSwitchToCombined()) {
        setStatusBarCaption(QString());
        return;
    }
    mIE = true;
    if (!loadActiveParticipants(*this)) {
        // Nobody to combine: stop here rather than combine an empty group.
        mIE = false;
        setStatusBarCaption(QString());
        return;
    }
    if (mbPlayerWeightsExist)
        mbWeightByPlayer = Prompt::MsgBox(QStringLiteral("Weight judgments by participant priorities?"), Prompt::vbYesNo,
                                          QString(), promptParent()) == Prompt::vbYes;

    // Who takes part: the participants whose own judgments or data went in;
    // an active participant who has judged nothing adds nothing to the mean.
    QSet<int> toCombine, takingPart;
    // In a weighted combination a participant without a weight (a blank or 0
    // in the participants table) adds nothing either.
    for (int j = 1; j <= mNumToCombine && j < int(ActivePID.size()); ++j) {
        const bool weighs = !mbWeightByPlayer || (j < int(ActivePWeight.size()) && ActivePWeight[size_t(j)] > 0);
        if (weighs) toCombine.insert(int(ActivePID[size_t(j)]));
    }
    auto judgedIn = [&](const ParticipantJudgments &rows, const QString &WRT) {
        if (const std::vector<ParticipantJudgments::Row> *r = rows.of(WRT))
            for (const ParticipantJudgments::Row &row : *r)
                if (row.j > 0 && toCombine.contains(row.pid)) takingPart.insert(row.pid);
    };

    if (what == 1 || what == 3) {
        if (Index == 1 || Index == 2) {
            const QStringList keys = hierarchy().plexKeys(keyOf(Index == 1 ? firstNode(*this) : selectedNode(*this)));
            // The participants' judgments are read once for every cluster of the run.
            ParticipantJudgments stored;
            try {
                SqlChecks::runBounded(*mAdoCn, [&] { stored.read(*mAdoCn, SqlChecks::sqlPeoplePart(mPeopleActive)); },
                                      SqlChecks::QueryBound::ValuesOnly);
            } catch (const QvError &e) {
                mIE = false;
                setStatusBarCaption(QString());
                Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), promptParent());
                return;
            }
            for (const QString &key : keys) {
                Guards::DoEvents(mCallFromDoEvents);
                combineCluster(*this, key, &stored);
                judgedIn(stored, key);
            }
        } else {
            const TreeNode node = selectedNode(*this);
            Nodes::CombineIndivJudgments(*this, node);
            Guards::Quietly("mnuEditCombineWhat_Click", [&] {
                ParticipantJudgments stored;
                SqlChecks::runBounded(*mAdoCn, [&] { stored.read(*mAdoCn, SqlChecks::sqlPeoplePart(mPeopleActive), node.Key()); },
                                      SqlChecks::QueryBound::ValuesOnly);
                judgedIn(stored, node.Key());
            });
        }
    }
    mIE = false;
    if (what == 2 || what == 3) {
        combineAltDataValues(Index);
        // Those whose data of what was combined went in: the covering
        // objectives and costs of the scope, not data elsewhere in the model.
        QStringList objectives;
        bool costs = false;
        Participants::dataScope(*this, flxData ? flxData->Col() : -1, Index, objectives, costs);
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
            SqlChecks::runBounded(*mAdoCn, [&] {
                rs.Open(QStringLiteral("SELECT DISTINCT PID FROM AltsData WHERE PID IN (") + SqlChecks::sqlPeoplePart(mPeopleActive) +
                            QStringLiteral(") AND WRT IN (%1) AND DATA IS NOT NULL AND DATA <> ''").arg(marks.join(QLatin1Char(','))),
                        *mAdoCn, wrts);
                for (; !rs.eof(); rs.MoveNext())
                    if (const int pid = rs.value(QStringLiteral("PID")).toInt(); toCombine.contains(pid)) takingPart.insert(pid);
                rs.Close();
            }, SqlChecks::QueryBound::ValuesOnly);
        });
        mNeedsReExtraction = true;
        mFlxDataUpToDate = false;
    }
    mNotSaved = true;
    subFileSave();
    // After a failed save the combined rows stay in memory, unsaved, rather than
    // being replaced by the file's.
    if (!mNotSaved) loadIndivInfo(mPID);
    // The tree shows the combined participant's priorities, and the status
    // bar says that the combination is done.
    subTVrefresh();
    updatePriorityTxts();
    static const char *const combined[] = {"", "judgments", "data", "judgments and data"};
    setStatusBarCaption(QStringLiteral("  Combined the %1 of %2 active participants.")
                            .arg(QString::fromLatin1(combined[std::clamp(what, 1, 3)]))
                            .arg(takingPart.size()));
}
