// Judgment modes of nodes, the participants' inconsistencies and the
// eigenvector of any judgment matrix a host hands in.
#include "automation/Session.h"
#include "automation/SessionHost.h"

#include "automation/SessionSupport.h"
#include "engine/Functions.h"
#include "shell/WindowParts.h"
#include "assessment/AssessmentCommands.h"
#include "model/ModelFields.h"
#include "model/SqlChecks.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QScopeGuard>
#include "hierarchy/TreeViews.h"
#include "hierarchy/ModelNodes.h"
#include "model/ops/HierarchyEdits.h"

namespace {

// The match is exact and case-sensitive, so "v" or an empty text is no mode. Both setters below
// return without an error or a write when this answers false.
bool isMode(const QString &v) {
    return v == QLatin1String("N") || v == QLatin1String("V") || v == QLatin1String("G");
}

} // namespace

// A node without a record raises an error here, whereas ModelNodeJudgmentType answers an empty
// text for one.
QString Session::ModelCurrentNodeJudgmentType() const { return ModelFields::nodeInfos(*model()).Item(currentNode().Key()).jMode; }

// Lower case is accepted here, "g" being stored as "G". The mode is written to the model first,
// and only then do the main window's tab and slider follow it.
void Session::setModelCurrentNodeJudgmentType(const QString &value) {
    const QString mode = value.toUpper();
    if (!isMode(mode)) return;
    SessionSupport::requireInstanceWrite(model(), "ModelCurrentNodeJudgmentType", ModelFields::pid(*model()));
    const QString nid = currentNode().Key();
    ModelFields::nodeInfos(*model()).Item(nid);   // a node without a record fails here
    HierarchyEdits::setJudgmentMode(*model(), nid, mode);
    {
        // The flag stays up while the tab changes and is lowered by the guard even if the change
        // throws. The guard looks at the model again because it may be gone by then.
        WindowParts::setSwitchingModes(*FormMain(), true);
        const auto done = qScopeGuard([this] {
            if (model()) WindowParts::setSwitchingModes(*FormMain(), false);
        });
        // N shows tab 1, V tab 2, and the remaining case, tab 3, can only be G since isMode has
        // let nothing else through.
        WindowParts::Tab1(*FormMain())->setCurrTab(mode == QLatin1String("N") ? 1 : mode == QLatin1String("V") ? 2 : 3);
    }
    bool showSensitivity = false;
    WindowParts::setSliderValue(*FormMain(), &showSensitivity);
}

QString Session::ModelNodeJudgmentType(const QString &NID) const {
    if (!model()) return QString();
    const ::NodeInfo *r = ModelFields::nodeInfo(*model(), NID);
    return r ? r->jMode : QString();
}

// The value is not upper-cased here, so "n" is ignored. Only the model is written: the tab and
// slider stay as they are, even when NID is the current node.
void Session::setModelNodeJudgmentType(const QString &NID, const QString &value) {
    if (!isMode(value)) return;
    const QString nid = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, NID, "NID");
    SessionSupport::requireInstanceWrite(model(), "ModelNodeJudgmentType", ModelFields::pid(*model()));
    ModelFields::nodeInfos(*model()).Item(nid);   // a node without a record fails here
    HierarchyEdits::setJudgmentMode(*model(), nid, value);
}

// Gives one entry per participant the query returns, in its order: E1 the PID, E2 the overall
// inconsistency. Each figure is worked out by making that participant the session's own for a
// moment, so the session's state changes during the call and is put back at the end.
KeyedCollection<Automation::ObjOfElements> Session::ModelActiveParticipantsOverallIncon() {
    KeyedCollection<Automation::ObjOfElements> out;
    if (!model() || !ModelFields::connection(*model()) || !ModelFields::connection(*model())->isOpen() || !TreeViews::mtv(*model())) return out;
    SessionSupport::requireEveryInstanceRead(model(), "ModelActiveParticipantsOverallIncon");
    QList<int> pids;
    {
        const QString sql = SqlChecks::checkedPeopleQuery(
            SqlChecks::activePeopleQuery(ModelFields::peopleActive(*model()), SqlChecks::NoPeopleQuery::Participating));
        QStringList names;
        int pidColumn = -1;
        db::Connection &cn = *ModelFields::connection(*model());
        // The PIDs are collected in full before the first participant switch, so no switch happens
        // while the rows are still being read.
        SqlChecks::runBounded(cn, [&] {
            cn.forEachRow(sql, {}, names, [&](QVariant *v) {
                // The column is looked up by its exact name first, then in any case, and kept for
                // the later rows. If neither matches, no PID is taken and the result is empty.
                if (pidColumn < 0) pidColumn = int(names.indexOf(QStringLiteral("PID"), 0));
                if (pidColumn < 0)
                    for (int i = 0; i < names.size(); ++i)
                        if (names[i].compare(QLatin1String("PID"), Qt::CaseInsensitive) == 0) pidColumn = i;
                if (pidColumn >= 0) pids << v[pidColumn].toInt();
            });
        });
    }
    const QVariant participant = qint16(mModelPID);
    const QVariant invisible = Invisible();
    const bool covered = !invisible.toBool();
    // Whatever fails on the way, the session comes back to where it was.
    const auto restore = qScopeGuard([&] {
        if (!model()) return;
        // Each step has its own try, so a failure to restore the participant does not stop the
        // visibility from being restored. An exception leaving the guard would end the program.
        try {
            setModelPID(participant);
        } catch (...) {
        }
        try {
            setInvisible(invisible);
        } catch (...) {
        }
        if (covered && model()) WindowParts::pCoverOn(*FormMain(), false);
    });
    if (covered) WindowParts::pCoverOn(*FormMain(), true);
    for (const int pid : pids) {
        setModelPID(pid);
        // Starts from zero for each participant, so one figure cannot carry over into the next.
        float incon = 0.0f;
        Nodes::calcOverallIncon(*model(), TreeViews::mtv(*model())->Nodes(QStringLiteral("N1")), incon,
                                mHost->assessment().comparison());
        Automation::ObjOfElements e;
        e.E1 = qint32(pid);
        e.E2 = incon;
        out.Add(e);
    }
    return out;
}

KeyedCollection<QVariant> Session::ModelActiveParticipantsInconsistencies(const QString &WRT) {
    if (!model() || !TreeViews::mtv(*model())) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No model is open."));
    TreeViews::mtv(*model())->Nodes(WRT);   // a key the tree lacks fails here
    SessionSupport::requireEveryInstanceRead(model(), "ModelActiveParticipantsInconsistencies");
    return ModelFields::activeParticipantsInconsistencies(*model(), WRT, mHost->assessment().comparison());
}

// The node itself is not used here; the call is made so that having none selected fails before
// anything is read.
Judgment Session::ModelInstanceCurrentNodeNthMostInconsistentJudgment(qint16 PID, qint16 M) {
    currentNode();
    SessionSupport::requireInstanceRead(model(), "ModelInstanceCurrentNodeNthMostInconsistentJudgment", float(PID));
    return ModelFields::inconsistencyLocate(*model(), PID, M, mHost->assessment().comparison());
}

// Matrix and vector are counted from 1, with index 0 as an unused place. For n = 3, M needs at
// least 4 rows, rows 1 to 3 at least 4 values each, and vSingle at least 4. An n below 1 or
// anything smaller raises the subscript error before the calculation starts.
QString Session::CalcRightEigen(qint16 n, const std::vector<std::vector<float>> &M, float &lambdaMax,
                                std::vector<float> &vSingle, qint32 &numMissing) {
    const size_t need = size_t(std::max<int>(n, 0)) + 1;
    bool fits = n >= 1 && M.size() >= need && vSingle.size() >= need;
    for (size_t i = 1; fits && i < need; ++i) fits = M[i].size() >= need;
    if (!fits) throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    int missing = 0;
    const QString out = Functions::fcnCalcRightEigen(n, M, lambdaMax, vSingle, missing);
    numMissing = missing;
    return out;
}
