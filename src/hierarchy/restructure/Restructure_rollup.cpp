// The roll-up command: the selected node, or it with all its peers, is
// replaced by new childless nodes of the same names, each a covering
// objective whose alternatives carry, as judgments, the composite priorities
// they had under the plex it replaces, for the participant shown and every
// other participant. The replaced plexes go to the trash can. The judgments
// are recorded by Engine::ConvertAddJudgment, as the older-format conversion
// records its own.
#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "hierarchy/restructure/RestructureSupport.h"
#include "hierarchy/restructure/RollUpFigures.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeSupport.h"
#include "engine/EngineSupport.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "model/ops/HierarchyWrites.h"
#include "model/ops/RestructureEdits.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/progress/ProgressWindow.h"
#include "model/People.h"

#include <QWidget>
#include <optional>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"

using namespace TreeSupport;
using Restructure::orderPair;

namespace {

QString nidOf(const TreeNode &n) { return n.Key(); }

// Step of the roll-up for one replaced node: the new node with copies of the
// old one's document and cluster judgments, the old plex to the trash, and
// the alternatives' figures under the new node as priorities and judgments.
struct RollUpRun {
    RollUpRun(ModelContext &model, RestructureHost &h) : m(model), host(&h) {}
    ModelContext &m;
    RestructureHost *const host;
    int kind = 1;
    bool group = false;
    QList<int> pids;
    KeyedCollection<TreeNode> nodes;
    // The keys of nodes: the model's edits redraw the tree, so a node is
    // looked up by its key when it is needed.
    QStringList nodeKeys;
    KeyedCollection<AltGlobal> alts;
    KeyedCollection<KeyedCollection<float>> figures;
    KeyedCollection<KeyedCollection<KeyedCollection<float>>> participantFigures;
    QString firstNew;   // the key of the first new node
    QStringList removedNodes;

    float w(int pid, int p, int h) const {
        const auto *byNode = participantFigures.Find(QString::number(pid));
        if (!byNode) return 0;
        const KeyedCollection<float> *f = byNode->Find(QString::number(p));
        return f && h <= f->Count() ? f->Item(h) : 0.0f;
    }

    void copyDocument(const QString &oldNid, const QString &newNid) {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT INFODOC, MODIFIED FROM Documents WHERE NID = ?"), *ModelFields::connection(m), {oldNid});
        if (rs.eof()) return;
        const QString doc = rs.value(0).isNull() ? QString() : rs.value(0).toString();
        const QVariant modified = rs.value(1);
        rs.Close();
        HierarchyWrites::addDocument(m, newNid, doc, modified);
    }

    void copyClusterJudgmentsInMemory(const QString &parent, const QString &oldNid, const QString &newNid) {
        ModelContext &model = m;
        // From the last to the first, so that the copies appended are not visited.
        for (int i = ModelFields::judgments(model).Count(); i >= 1; --i) {
            const Judgment &j = ModelFields::judgments(model).Item(i);
            if (j.WRT.compare(parent, Qt::CaseInsensitive) != 0) continue;
            const bool first = j.N1.compare(oldNid, Qt::CaseInsensitive) == 0;
            if (!first && j.N2.compare(oldNid, Qt::CaseInsensitive) != 0) continue;
            Judgment c;
            c.WRT = j.WRT;
            c.PID = j.PID;
            c.j = j.j;
            c.N1 = first ? newNid : j.N1.value();
            c.N2 = first ? j.N2.value() : newNid;
            orderPair(c);
            c.Changed = true;
            RestructureEdits::addJudgmentUnlessHeld(model, c);
        }
    }

    // Every other participant's stored judgments of the old node in the
    // parent's cluster, copied for the new node with each pair in its stored
    // order. The participant shown gets the copies in memory, whoever it is.
    void copyClusterJudgmentsInTable(const QString &parent, const QString &oldNid, const QString &newNid) {
        ModelContext &model = m;
        struct Row {
            QVariant pid;
            QString n1, n2;
            double j;
        };
        QList<Row> rows;
        QStringList names;
        ModelFields::connection(model)->forEachRow(
            QStringLiteral("SELECT PID, N1, N2, J FROM Judgments WHERE PID <> ? AND WRT = ? AND (N1 = ? OR N2 = ?)"),
            {int(ModelFields::pid(model)), parent, oldNid, oldNid}, names, [&](QVariant *v) {
                rows.append({v[0], v[1].toString(), v[2].toString(), v[3].isNull() ? 0.0 : v[3].toDouble()});
            });
        for (Row r : rows) {
            if (r.n1.compare(oldNid, Qt::CaseInsensitive) == 0) r.n1 = newNid;
            else r.n2 = newNid;
            orderPair(r.n1, r.n2, r.j);
            HierarchyWrites::addJudgment(model, r.pid, parent, r.n1, r.n2, r.j);
        }
    }

    void recalculate(const TreeNode &node) {
        Nodes::CalculateWRT(m, node, host->shownComparison());
        if (group) host->CalculateWRTForAllPlayers(node, false);
        host->setStatusBarCaption(QString());
    }

    void rollUpOne(int p) {
        ModelContext &model = m;
        const QString oldNid = nodeKeys[p - 1];
        const TreeNode old = treeNode(model, oldNid);
        const QString parent = nidOf(old.Parent());
        const QString name = strBas::fcnStripPriorityText(old.Text());
        TreeNode added;
        host->subAddSibling(old, name, added);
        if (added.isNull()) throw QvError(QvError::Generic, QStringLiteral("The new node \"") + name + QStringLiteral("\" could not be added."));
        const QString newNid = added.Key();
        if (firstNew.isEmpty()) firstNew = newNid;

        copyDocument(oldNid, newNid);
        copyClusterJudgmentsInMemory(parent, oldNid, newNid);
        if (group) copyClusterJudgmentsInTable(parent, oldNid, newNid);
        // The replaced plex leaves the hierarchy with every participant's rows.
        QStringList removed;
        for (const TreeNode &n : TreeSupport::plexPreOrder(old)) removed << n.Key();
        host->subDeleteNodeAndPutInTrash(old);
        HierarchyWrites::removeNodesRows(model, removed);
        // Nor does the open model keep a record of them for a later save to write back.
        RestructureEdits::removeRecordsOfNodes(model, removed);
        removedNodes += removed;
        recalculate(treeNode(model, parent));

        const KeyedCollection<float> &v = figures.Item(QString::number(p));
        const int A = alts.Count();
        for (int h = 1; h <= A; ++h) {
            AltPrty r;
            r.AID = alts.Item(h).AID;
            r.WRT = newNid;
            r.PID = Conv::CStr(ModelFields::pid(model));
            r.Lpriority = v.Item(h);
            r.Changed = true;
            RestructureEdits::addAltPriority(model, r);
            if (group)
                for (const int pid : pids)
                    HierarchyWrites::addAltPriority(model, pid, newNid, r.AID, double(w(pid, p, h)));
        }
        for (int i = 1; i <= A; ++i)
            for (int k = i + 1; k <= A; ++k) {
                const float vi = v.Item(i), vk = v.Item(k);
                if (vk == 0) continue;
                const QString ai = alts.Item(i).AID, ak = alts.Item(k).AID;
                Engine::ConvertAddJudgment(model, newNid, ai, ak, double(vi) / double(vk), 0);
                if (!group) continue;
                for (const int pid : pids) {
                    const float wi = w(pid, p, i), wk = w(pid, p, k);
                    const double ratio = wk == 0 ? 0.0 : double(wi) / double(wk);
                    if (ratio == 0) continue;
                    QString n1 = ai, n2 = ak;
                    double j = ratio;
                    orderPair(n1, n2, j);
                    HierarchyWrites::addJudgment(model, pid, newNid, n1, n2, j);
                }
            }
        recalculate(treeNode(model, newNid));
    }
};

// What the command hides while it works comes back on every way out.
struct PanesHidden {
    ModelContext &model;
    RestructureHost &host;
    PanesHidden(ModelContext &m, RestructureHost &h) : model(m), host(h) {
        if (host.vsELTVholder()) host.vsELTVholder()->setVisible(false);
        if (TreeViews::mtv(model)) TreeViews::mtv(model)->setVisible(false);
        if (TreeControl *t = host.fcnTrashTree()) t->setVisible(false);
    }
    ~PanesHidden() {
        Guards::Quietly("mnuEditRollupWhat_Click panes", [&] {
            if (host.vsELTVholder()) host.vsELTVholder()->setVisible(true);
            if (TreeViews::mtv(model)) TreeViews::mtv(model)->setVisible(true);
            if (TreeControl *t = host.fcnTrashTree()) t->setVisible(true);
            host.TrashCanIconOn();
            host.setToolVisible(QStringLiteral("ID_EditEmptyTrash"), true);
            focusTree(TreeViews::mtv(model));
            host.pCoverOn(false, false, QString());
        });
    }
};

} // namespace

void Restructure::mnuEditRollupWhat_Click(ModelContext &model, RestructureHost &host, int Index) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    const TreeNode sel = selectedNode(TreeViews::mtv(model));
    if (sel.isNull()) return;
    if (sel.Key() == QLatin1String("N1")) {
        Prompt::MsgBox(QStringLiteral("Move to a node below the goal before doing a rollup."), Prompt::vbOKOnly,
                       QStringLiteral("Can not rollup from Goal"), host.promptParent());
        return;
    }
    const int A = ModelFields::activeAlternativeCount(model), G = ModelFields::alternativeCount(model);
    const QString notAll = QStringLiteral("Rollup -- Not all Global Alternatives Are Active");
    if (A == 0 && G >= 1) {
        Prompt::MsgBox(QStringLiteral("You should activate all global alternatives before doing a rollup."), Prompt::vbOKCancel,
                       notAll, host.promptParent());
        return;
    }
    if (A < G &&
        Prompt::MsgBox(QStringLiteral("Priorities for non-active global alternatives will not be computed.  You should activate "
                                      "all global alternatives before doing a rollup.  Do you wish to proceed anyway?"),
                       Prompt::vbYesNo | Prompt::vbQuestion | Prompt::vbDefaultButton2, notAll, host.promptParent()) != Prompt::vbYes)
        return;
    int revertCopy = -1;
    ProgressWindow progress(QObject::tr("Rolling up the hierarchy..."), host.promptParent());
    if (!Restructure::prepareRestructuring(model, host, QStringLiteral("Before Rollup"), QStringLiteral("The rollup"), revertCopy)) return;

    host.pCoverOn(true, false, QString());
    Guards::DoEvents(ModelFields::callFromDoEvents(model));
    bool ran = false;
    {
        PanesHidden hidden(model, host);   // shown again after mRollingUp is cleared
        FlagGuard<bool> rollingUp(ModelFields::rollingUp(model), true);
        RollUpRun run(model, host);
        run.kind = Index;
        run.group = ModelFields::nextPersonID(model) != 1;
        Restructure::runAsOneStep(model, host, QStringLiteral("The rollup"), revertCopy, [&] {
            if (Index != 1 && Index != 2) return;
            // The records' edits are one change of each kind, noted before the save that ends the roll-up.
            std::optional<RestructureEdits::OneChange> oneChange(std::in_place, model);
            getRollUpInfo(model, sel, Index, run.nodes, run.alts, run.figures, host.shownComparison());
            if (run.group) getRollUpParticipantInfo(model, sel, Index, run.nodes, run.participantFigures);
            if (run.alts.Count() == 0) return;
            if (run.group) run.pids += People::pidsExcept(*ModelFields::connection(model), int(ModelFields::pid(model)));
            for (const TreeNode &n : run.nodes) run.nodeKeys << n.Key();
            for (int p = 1; p <= run.nodes.Count(); ++p) run.rollUpOne(p);
            ran = true;
            if (Index == 1 && !run.firstNew.isEmpty()) TreeViews::mtv(model)->setSelectedItem(treeNode(model, run.firstNew));
            host.subTVrefresh();
            oneChange.reset();
            Restructure::saveInStep(model);
        });
    }
}
