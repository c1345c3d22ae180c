// The participant's pairwise judgments as a host reads and writes them. The
// grid and the calculation find a pair only under its ordered key (the
// smaller identifier by character code first), so every writer here puts a
// pair given the other way round into that order and inverts its value.
#include "automation/Session.h"

#include "automation/SessionSupport.h"

#include "engine/JudgmentWrite.h"
#include "model/ModelFields.h"
#include "model/ops/AutomationEdits.h"
#include "model/ops/AutomationWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/ModelNodes.h"

namespace {

double reciprocal(double j) { return j == 0 ? 0.0 : 1.0 / j; }

struct Pair {
    QString n1, n2;
    double j;
    QString key(const QString &wrt) const { return wrt + n1 + n2; }
};

Pair ordered(const QString &left, const QString &right, double j) {
    if (right.compare(left, Qt::CaseSensitive) < 0) return {right, left, reciprocal(j)};
    return {left, right, j};
}

// The value a caller means: inverse says the right element is preferred.
double givenValue(bool inverse, float j) { return inverse && j != 0 ? double(1.0f / j) : double(j); }

// A judgment is of two elements of the model with respect to one of its
// nodes; the answer holds the three as the model spells them.
struct Ids {
    QString wrt, a, b;
};
Ids checkIds(const ModelContext *m, const QString &wrt, const QString &a, const QString &b) {
    if (wrt.isEmpty() || a.isEmpty() || b.isEmpty())
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("A judgment needs its node and both elements."));
    using SessionSupport::IdOf;
    Ids ids{SessionSupport::requireId(m, IdOf::Node, wrt, "WRT"), SessionSupport::requireId(m, IdOf::Element, a, "LeftNID"),
            SessionSupport::requireId(m, IdOf::Element, b, "RightNID")};
    if (ids.a == ids.b) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("An element is not judged against itself."));
    return ids;
}

} // namespace

void Session::PostJudgment(const QString &WRT, const QString &LeftNID, const QString &RightNID, bool inverse, float j) {
    if (!model() || !ModelFields::connection(*model()) || !ModelFields::connection(*model())->isOpen())
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No model is open."));
    // The row written is the session's participant's, the record the one shown.
    const Ids ids = checkIds(model(), WRT, LeftNID, RightNID);
    SessionSupport::requireInstanceWrite(model(), "PostJudgment", float(mModelPID), ids.wrt);
    SessionSupport::requireInstanceWrite(model(), "PostJudgment", ModelFields::pid(*model()));
    const QString &wrt = ids.wrt;
    const Pair p = ordered(ids.a, ids.b, givenValue(inverse, j));
    // The row first, in its own transaction: a failed write leaves the record as it was.
    AutomationWrites::postJudgment(*model(), mModelPID, wrt, p.n1, p.n2, p.j);
    // The row is written already: a record there keeps its mark.
    Engine::JudgmentWrite how;
    how.marksExisting = false;
    Engine::writeJudgment(*model(), wrt, p.n1, p.n2, p.j, how);
}

void Session::InsertJudgment(const QString &WRT, const QString &LeftNID, const QString &RightNID, bool inverse,
                             float j) {
    if (fcnNoModel()) return;
    const Ids ids = checkIds(model(), WRT, LeftNID, RightNID);
    SessionSupport::requireInstanceWrite(model(), "InsertJudgment", ModelFields::pid(*model()), ids.wrt);
    const Pair p = ordered(ids.a, ids.b, givenValue(inverse, j));
    AutomationEdits::writeJudgment(*model(), ids.wrt, p.n1, p.n2, p.j, Engine::JudgmentWrite());
}

void Session::setModelWriteJudgments(const KeyedCollection<Judgment> &judgments) {
    if (fcnNoModel()) return;
    SessionSupport::requireInstanceWrite(model(), "ModelWriteJudgments", ModelFields::pid(*model()));
    for (const Judgment &given : judgments) {
        // A record that cannot be taken is passed over; the next one is tried.
        try {
            const Ids ids = checkIds(model(), given.WRT, given.N1, given.N2);
            SessionSupport::requireInstanceWrite(model(), "ModelWriteJudgments", ModelFields::pid(*model()), ids.wrt);
            // A missing judgment is not added; one equal to the record changes nothing.
            Engine::JudgmentWrite how;
            how.missing = Engine::JudgmentWrite::Missing::NotAdded;
            how.same = Engine::JudgmentWrite::Same::LeavesAlone;
            how.pid = QString::number(mModelPID);
            AutomationEdits::writeJudgment(*model(), ids.wrt, ids.a, ids.b, given.j, how);
        } catch (const QvError &) {
        }
    }
}

Automation::cJudgments Session::ModelClusterJudgments(const QString &NID) const {
    Automation::cJudgments out;
    currentNode();   // none selected fails here
    const KeyedCollection<TreeNode> kids = Nodes::QVCModelCurrentNodeChildren(*model());
    if (kids.isEmpty()) {
        for (const Judgment &r : ModelFields::judgments(*model()))
            if (r.WRT == NID) out.Add(NID, r.N1, r.N2, float(r.j), r.PID, r.Note, false, r.N1 + r.N2);
        return out;
    }
    QStringList keys;
    for (const TreeNode &n : kids) keys << n.Key();
    for (int i = 0; i < keys.size(); ++i) {
        for (int k = i + 1; k < keys.size(); ++k) {
            QString a = keys[i], b = keys[k];
            const bool reversed = b.compare(a, Qt::CaseSensitive) < 0;
            if (reversed) std::swap(a, b);
            const Judgment *r = ModelFields::judgments(*model()).Find(NID + a + b);
            if (!r) {
                out.Add(NID, a, b, 0.0f, QString::number(mModelPID), QString(), false, NID + a + b);
            } else if (!reversed) {
                out.Add(r->WRT, r->N1, r->N2, float(r->j), r->PID, r->Note, r->Changed, r->WRT + r->N1 + r->N2);
            } else {
                out.Add(r->WRT, r->N2, r->N1, float(reciprocal(r->j)), r->PID, r->Note, r->Changed,
                        r->WRT + r->N1 + r->N2);
            }
        }
    }
    return out;
}

Automation::cJudgments Session::ModelJudgments() const {
    Automation::cJudgments out;
    if (!model()) return out;
    out.reserve(ModelFields::judgments(*model()).Count());
    for (const Judgment &r : ModelFields::judgments(*model()))
        out.Add(r.WRT, r.N1, r.N2, float(r.j), r.PID, r.Note, r.Changed, r.WRT + r.N1 + r.N2);
    return out;
}

const cJudgments &Session::Judgments() const { return ModelFields::judgments(*model()); }
