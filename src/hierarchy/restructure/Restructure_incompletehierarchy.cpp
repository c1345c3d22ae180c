// Conversion to an incomplete hierarchy: under every node without children
// one new node per active alternative, carrying that alternative's local
// priority there, its judgments, its information document and the notes on
// it, for the participant shown in memory and every other participant in the
// model file; every other row naming an alternative stays with its node under
// the first leaf; the alternatives then go, with their priorities, data and
// values.
#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "hierarchy/restructure/RestructureSupport.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "hierarchy/EditSupport.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyWrites.h"
#include "model/ops/RestructureEdits.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/progress/ProgressWindow.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"

using namespace TreeSupport;
using Restructure::orderPair;

namespace {

struct StoredPriority {
    QVariant pid;
    QVariant lpriority;
    QString note;
};

struct StoredJudgment {
    QVariant pid;
    QString wrt, n1, n2;
    double j;
};

QString pairKey(const QString &a, const QString &b) { return a.toUpper() + QLatin1Char('|') + b.toUpper(); }

// The tables the conversion writes itself: the alternatives' own, their
// documents and the judgments. Every other row naming an alternative follows
// it through the steps the conversions share.
const QStringList kAlternativesTables{QStringLiteral("AltsGlobal"), QStringLiteral("AltsActive"), QStringLiteral("AltsPrty"),
                                      QStringLiteral("AltsData"), QStringLiteral("AltsValues")};
const QStringList kOwnTables = kAlternativesTables + QStringList{QStringLiteral("Documents"), QStringLiteral("Judgments")};

QString namesInWords(const QStringList &tables) {
    QStringList words;
    for (const QString &t : tables) words << Restructure::tableInWords(t);
    if (words.size() < 2) return words.join(QString());
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The question before the conversion, naming what happens to every kind of
// row that names an alternative.
QString conversionWarning(ModelContext &model) {
    QSet<QString> active;
    for (const QString &aid : model.mcAltsActive) active.insert(aid.toUpper());
    QStringList placed, inactive;
    for (const AltGlobal &a : model.mcAltsGlobal) (active.contains(a.AID.toUpper()) ? placed : inactive) << a.AID;
    QString text = QStringLiteral("WARNING: This will place the alternatives under each of the lowest level sub-objectives.  "
                                  "Any data on the datagrid will be discarded.");
    if (const QStringList carried = Restructure::tablesNaming(model, placed, kOwnTables); !carried.isEmpty())
        text += QStringLiteral("  Their ") + namesInWords(carried) +
                QStringLiteral(" stay with each alternative's node under the first of those sub-objectives, and come back "
                               "when the model is converted to a complete hierarchy again.");
    if (!inactive.isEmpty()) {
        const QStringList with = Restructure::tablesNaming(model, inactive, kAlternativesTables);
        text += inactive.size() == 1 ? QStringLiteral("  The alternative that is not active is discarded")
                                     : QStringLiteral("  The %1 alternatives that are not active are discarded").arg(inactive.size());
        text += with.isEmpty() ? QStringLiteral(".") : QStringLiteral(", with their ") + namesInWords(with) + QStringLiteral(".");
    }
    return text + QStringLiteral("  Proceed?");
}

// A node's note: the alternative's note under the objective, followed by the
// alternative's own note (kept under the goal), so that neither is lost.
QString nodeNote(const QString &underObjective, const QString &own) {
    return own.isEmpty() ? underObjective : Restructure::appendDocument(underObjective, own);
}

// The conversion's bar, from its placing to the views drawn after the save,
// in hundredths of an alternative placed: each step after the placing a
// stretch as long as the time it takes beside the placing's; the save, and
// the steps that tick without counting, move through their stretch with
// their ticks.
struct ConversionBar {
    enum Step { Carrying, Removing, Inserting, Saving, Drawing, End };
    // Each step's time against the placing's, on 10,000 alternatives under
    // 30 leaves (14 s of placing; the save 20 s).
    static constexpr double kLength[End] = {0.12, 0.02, 0.5, 1.4, 0.4};
    int placing;
    explicit ConversionBar(int alternatives) : placing(std::max(alternatives, 1)) {}
    int placed(int k) const { return k * 100; }
    int at(Step step) const {
        double done = 1.0;
        for (int s = 0; s < step; ++s) done += kLength[s];
        return int(done * placing * 100);
    }
    int total() const { return at(End); }
};

} // namespace

void Restructure::mnuFileConvertToIncompleteHierarchy_Click(ModelContext &model, RestructureHost &host) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    Restructure::AutoSaveHold autoSave(host);
    if (Prompt::MsgBox(conversionWarning(model), Prompt::vbOKCancel, QStringLiteral("Proceed?"), host.promptParent()) != Prompt::vbOK)
        return;
    int revertCopy = -1;
    // Cancel stays until the conversion is complete in memory, before the save writes it.
    ProgressWindow progress(QObject::tr("Converting to an incomplete hierarchy..."), host.promptParent(), ProgressWindow::cancellable());
    if (!Restructure::prepareRestructuring(model, host, QStringLiteral("Before Converting to Incomplete Hierarchy"),
                                           QStringLiteral("The conversion to an incomplete hierarchy"), revertCopy))
        return;
    const TreeNode goal = firstNode(TreeViews::mtv(model));
    if (goal.isNull()) return;
    const bool group = model.mNextPersonID != 1;
    const int shown = int(model.mPID);
    const ConversionBar bar(model.mcAltsActive.Count());

    const bool done = Restructure::runAsOneStep(model, host, QStringLiteral("The conversion to an incomplete hierarchy"), revertCopy, [&] {
        // The records' edits are one change of each kind, noted before the save that ends the conversion.
        const RestructureEdits::OneChange oneChange(model);
        KeyedCollection<TreeNode> all, leaves;
        int levels = 0, level = 0;
        Nodes::Traverse(model, goal, levels, &all, &leaves, false, level);

        // The other participants' priorities of the alternatives under the
        // leaves, and their notes on the alternatives themselves (under the goal).
        const QString goalKey = goal.Key();
        QHash<QString, QList<StoredPriority>> stored;   // AID|WRT
        QHash<QString, QList<StoredPriority>> ownNotes;   // AID
        QHash<QString, QList<StoredJudgment>> storedJudgments;   // WRT
        if (group) {
            QStringList names;
            model.mAdoCn->forEachRow(QStringLiteral("SELECT PID, AID, WRT, Lpriority, Note FROM AltsPrty "
                                              "WHERE PID <> ? AND PID IN (SELECT PID FROM People)"),
                               {shown}, names, [&](QVariant *v) {
                                   const StoredPriority row{v[0], v[3], v[4].isNull() ? QString() : v[4].toString()};
                                   stored[pairKey(v[1].toString(), v[2].toString())].append(row);
                                   if (!row.note.isEmpty() && v[2].toString().compare(goalKey, Qt::CaseInsensitive) == 0)
                                       ownNotes[v[1].toString().toUpper()].append(row);
                               });
        }
        // Every participant's stored judgments under the leaves, the shown one's
        // too: the save writes the rewritten records under their new keys but
        // would leave the rows under the old ones behind.
        {
            QHash<QString, bool> isLeaf;
            for (const TreeNode &l : leaves) isLeaf.insert(l.Key().toUpper(), true);
            QStringList names;
            model.mAdoCn->forEachRow(QStringLiteral("SELECT PID, WRT, N1, N2, J FROM Judgments"), {}, names, [&](QVariant *v) {
                const QString wrt = v[1].toString();
                if (!isLeaf.contains(wrt.toUpper())) return;
                storedJudgments[wrt.toUpper()].append({v[0], wrt, v[2].toString(), v[3].toString(), v[4].isNull() ? 0.0 : v[4].toDouble()});
            });
        }

        // New nodes, alternative by alternative, one under each leaf. They go
        // into the hierarchy at once when every alternative is placed (or the
        // placing stops: then those placed so far).
        QHash<QString, QString> newNode;   // AID|leaf -> NID
        QStringList leafKeys;
        for (const TreeNode &leaf : leaves) leafKeys << leaf.Key();
        std::vector<ModelContext::HierarchyLeaf> placed;
        placed.reserve(std::size_t(model.mcAltsActive.Count()) * std::size_t(leafKeys.size()));
        const auto putPlacedInHierarchy = [&] {
            model.insertHierarchyLeaves(placed);
            placed.clear();
        };
        const int placing = model.mcAltsActive.Count();
        try {
            for (int k = 1; k <= placing; ++k) {
                if (!progress.count(bar.placed(k - 1), bar.total(), QObject::tr("Placing alternative %1 of %2 under the covering objectives...").arg(k).arg(placing)))
                    throw Restructure::Cancelled{};
                const QString aid = model.mcAltsActive.Item(k);
                const AltGlobal *alt = model.mcAltsGlobal.Find(aid);
                if (!alt) continue;   // an active entry without its alternative has nothing to place
                db::Recordset doc;
                doc.Open(QStringLiteral("SELECT INFODOC, MODIFIED FROM Documents WHERE NID = ?"), *model.mAdoCn, {aid});
                const bool hasDoc = !doc.eof();
                const QVariant infodoc = hasDoc ? doc.value(0) : QVariant(), modified = hasDoc ? doc.value(1) : QVariant();
                doc.Close();
                const AltPrty *own = model.mcAltsPrty.Find(aid + goalKey);
                const QString ownNote = own ? own->Note : QString();
                const QList<StoredPriority> theirOwnNotes = ownNotes.value(aid.toUpper());
                for (const QString &L : std::as_const(leafKeys)) {
                    const QString nid = EditSupport::claimNodeID(model, "frmMain, mnuFileConvertToIncompleteHierarchy_Click");
                    placed.push_back({L, -1, nid, alt->AltName, QString()});
                    NodeDefs d;
                    d.NID = nid;
                    d.NodeName = alt->AltName;
                    d.Parent = L;
                    NodeInfo r;
                    r.NID = nid;
                    r.PID = Conv::CStr(model.mPID);
                    if (const AltPrty *p = model.mcAltsPrty.Find(aid + L)) {
                        r.Lpriority = p->Lpriority;
                        r.Note = p->Note;
                    }
                    r.Note = nodeNote(r.Note, ownNote);
                    r.Changed = true;
                    RestructureEdits::addGivenNodeRecords(model, d, r);
                    host.GetNextNodeID(1);
                    newNode.insert(pairKey(aid, L), nid);
                    const auto ownNoteOf = [&](const QVariant &pid) {
                        for (const StoredPriority &o : theirOwnNotes)
                            if (o.pid == pid) return o.note;
                        return QString();
                    };
                    const QList<StoredPriority> rows = stored.value(pairKey(aid, L));
                    for (const StoredPriority &s : rows)
                        HierarchyWrites::addParticipantNodeRow(model, s.pid, nid,
                                                               theirOwnNotes.isEmpty() ? s.note : nodeNote(s.note, ownNoteOf(s.pid)),
                                                               s.lpriority.isNull() ? QVariant(0.0) : s.lpriority);
                    // A participant's own note on the alternative reaches its nodes
                    // even where he gave it no priority under the objective.
                    for (const StoredPriority &o : theirOwnNotes)
                        if (std::none_of(rows.cbegin(), rows.cend(), [&](const StoredPriority &s) { return s.pid == o.pid; }))
                            HierarchyWrites::addParticipantNodeRow(model, o.pid, nid, o.note, 0);
                    if (hasDoc)
                        HierarchyWrites::addDocument(model, nid, infodoc, modified);
                }
                if (hasDoc) HierarchyWrites::removeDocuments(model, {aid});
            }
        } catch (...) {
            // The nodes whose records are made are in the hierarchy too, as
            // when they went in one by one; the model is as unsaved as it was.
            const bool unsaved = model.mEditsNotInWorkingCopy;
            Guards::Quietly("mnuFileConvertToIncompleteHierarchy_Click placed", putPlacedInHierarchy);
            model.changes().takenBack(unsaved);
            throw;
        }

        if (progress.cancelled()) throw Restructure::Cancelled{};
        // Each step's count is drawn at once (a tick shows a count the
        // redraws' pace held back): the step may not tick before it ends.
        const auto step = [&](ConversionBar::Step at, const QString &text) {
            progress.count(bar.at(at), bar.total(), text);
            ProgressWindow::tick();
        };
        step(ConversionBar::Carrying, QObject::tr("Carrying the judgments and the other rows to the new nodes..."));

        // A leaf's judgments between alternatives become judgments between its new nodes.
        const auto mapped = [&](const QString &wrt, QString &n1, QString &n2, double &j) {
            const QString a = newNode.value(pairKey(n1, wrt)), b = newNode.value(pairKey(n2, wrt));
            if (a.isEmpty() && b.isEmpty()) return false;
            if (!a.isEmpty()) n1 = a;
            if (!b.isEmpty()) n2 = b;
            orderPair(n1, n2, j);
            return true;
        };
        const auto mappedJudgment = [&](Judgment &c) {
            return mapPair(c, [&](QString &n1, QString &n2, double &j) { return mapped(c.WRT, n1, n2, j); });
        };
        QStringList keys;
        for (int i = 1; i <= model.mcJudgments.Count(); ++i) {
            Judgment c = model.mcJudgments.Item(i);
            if (mappedJudgment(c)) keys << model.mcJudgments.KeyAt(i);
        }
        for (const QString &key : keys) {
            Judgment c = model.mcJudgments.Item(key);
            mappedJudgment(c);
            c.Changed = true;
            RestructureEdits::moveJudgment(model, key, c);
        }
        for (const QList<StoredJudgment> &rows : std::as_const(storedJudgments))
            for (const StoredJudgment &r : rows) {
                QString n1 = r.n1, n2 = r.n2;
                double j = r.j;
                if (!mapped(r.wrt, n1, n2, j)) continue;
                HierarchyWrites::moveJudgment(model, r.pid, r.wrt, r.n1, r.n2, n1, n2, j);
            }

        // Every other row that names an alternative follows it to its node
        // under the first leaf, and comes back with it when that node becomes
        // an alternative again; the rows of an alternative that becomes no
        // node (one that is not active) go with it.
        {
            QList<QPair<QString, QString>> moves;
            QStringList gone;
            const QString firstLeaf = leafKeys.isEmpty() ? QString() : leafKeys.first();
            for (const AltGlobal &a : model.mcAltsGlobal) {
                const QString node = newNode.value(pairKey(a.AID, firstLeaf));
                if (node.isEmpty()) gone << a.AID;
                else moves.append({a.AID, node});
            }
            Restructure::moveElementRows(model, moves, kOwnTables);
            Restructure::dropElementRows(model, gone, kAlternativesTables);
            QSet<QString> goneIDs;
            for (const QString &aid : gone) goneIDs.insert(aid.toUpper());
            RestructureEdits::removeJudgmentsNaming(model, goneIDs);
        }

        // The alternatives go with everything that refers to them, so that no
        // later save writes rows for alternatives that no longer exist.
        step(ConversionBar::Removing, QObject::tr("Removing the alternatives..."));
        RestructureEdits::removeAllAlternatives(model);
        HierarchyWrites::clearTables(model, {QStringLiteral("AltsPrty"), QStringLiteral("AltsData"), QStringLiteral("AltsGlobal"),
                                             QStringLiteral("AltsValues"), QStringLiteral("AltsActive")});

        // The tree redraws the new nodes from the model's change, which also
        // marks the copy beside the data grid to be made again; with no node
        // placed (no leaf, or no active alternative) that copy is marked here.
        if (placed.empty()) model.mTVchanged = true;
        const int nodes = int(std::min<qint64>(qint64(placing) * leafKeys.size(), 1 << 26));
        progress.countTicks(bar.at(ConversionBar::Inserting), bar.at(ConversionBar::Saving), bar.total(), nodes / 256 + 16,
                            QObject::tr("Putting the new nodes in the hierarchy..."));
        ProgressWindow::tick();
        putPlacedInHierarchy();
        if (host.TV1()) Restructure::showHierarchyOn(model, host.TV1());
        // The save that ends the step tells its stages and ticks through its
        // rows: about four statements for each node, a tick every 256.
        progress.countTicks(bar.at(ConversionBar::Saving), bar.at(ConversionBar::Drawing), bar.total(), nodes / 64 + 32,
                            QObject::tr("Saving the converted model..."));
    });
    if (!done) return;

    // The views drawn again (a count of theirs goes within this stretch).
    progress.countTicks(bar.at(ConversionBar::Drawing), bar.total(), bar.total(), 16, QObject::tr("Drawing the new hierarchy..."));
    if (FlexGrid *list = host.flxAlts()) {
        list->Clear();
        list->setRows(0);
    }
    host.setToolVisible(QStringLiteral("ID_EditRollup"), false);
    host.subViewTreeviewPane();
    host.mnuViewAltsAndInfoDocs();
    host.subTVrefresh();
    Guards::Quietly("mnuFileConvertToIncompleteHierarchy_Click focus", [&] { focusTree(TreeViews::mtv(model)); });
}
