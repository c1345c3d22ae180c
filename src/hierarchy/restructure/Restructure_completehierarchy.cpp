// Conversion to a complete hierarchy: every node without children becomes an
// alternative under its parent (nodes of one name, in any letter case, become
// one alternative), and the nodes' local priorities, pairwise judgments,
// information documents and notes pass to the alternatives, for the
// participant shown in memory and for every other participant in the model file.
#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "hierarchy/restructure/RestructureSupport.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyEdits.h"
#include "model/ops/HierarchyWrites.h"
#include "model/ops/RestructureEdits.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "platform/progress/ProgressWindow.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <vector>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"

using namespace TreeSupport;
using Restructure::orderPair;

namespace {

// What the conversion changes in memory before its rows are committed, put
// back when a write fails.
struct MemorySnapshot {
    RestructureEdits::RecordsBefore records;
    explicit MemorySnapshot(const ModelContext &m) : records(m) {}
    void restore(ModelContext &m, RestructureHost &host) {
        RestructureEdits::putBackRecords(m, records);
        if (host.flxAlts()) {
            host.flxAlts()->setRows(0);
            host.subSetAltFlxText();
        }
    }
};

QString leafName(const TreeNode &leaf) { return strBas::fcnStripPriorityText(leaf.Text()).trimmed(); }

// Two leaves of one name under one parent would become one alternative
// judged against itself with one priority record: refused, naming both.
bool namesClash(RestructureHost &host, const KeyedCollection<TreeNode> &leaves) {
    QHash<QString, TreeNode> seen;
    for (const TreeNode &leaf : leaves) {
        const TreeNode parent = leaf.Parent();
        if (parent.isNull()) continue;
        const QString key = parent.Key().toUpper() + QLatin1Char('|') + leafName(leaf).toUpper();
        const auto it = seen.constFind(key);
        if (it == seen.constEnd()) {
            seen.insert(key, leaf);
            continue;
        }
        Prompt::MsgBox(QStringLiteral("\"") + leafName(*it) + QStringLiteral("\" and \"") + leafName(leaf) +
                           QStringLiteral("\" under \"") + strBas::fcnStripPriorityText(parent.Text()) +
                           QStringLiteral("\" have the same name, so they would become one alternative compared with itself.  "
                                          "Rename one of them before converting to a complete hierarchy."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), host.promptParent());
        return true;
    }
    return false;
}

// A note that a participant gave every leaf of one name alike (as the
// conversion to an incomplete hierarchy gives an alternative's own note to
// each of its nodes) is the alternative's own note, kept under the goal,
// rather than one copy under each objective. An alternative of one leaf, or
// with a leaf right under the goal (whose row there is its priority), keeps
// its notes under its objectives.
void alternativesOwnNotes(ModelContext &model, const QString &goalKey, const QHash<QString, QStringList> &leavesOf,
                          const QSet<QString> &underGoal, bool group, int shown) {
    const auto alike = [](const QStringList &notes, int leaves) {
        return notes.size() == leaves && !notes.first().isEmpty() && notes.count(notes.first()) == leaves;
    };
    // The other participants' notes of the new alternatives, read in one pass.
    QHash<QString, QHash<int, QStringList>> stored;   // AID -> PID -> notes
    if (group) {
        QStringList names;
        model.mAdoCn->forEachRow(QStringLiteral("SELECT PID, AID, Note FROM AltsPrty WHERE PID <> ?"), {shown}, names, [&](QVariant *v) {
            const QString aid = v[1].toString();
            if (leavesOf.contains(aid)) stored[aid][v[0].toInt()] << (v[2].isNull() ? QString() : v[2].toString());
        });
    }
    for (auto it = leavesOf.constBegin(); it != leavesOf.constEnd(); ++it) {
        const QString &aid = it.key();
        const int leaves = int(it->size());
        if (leaves < 2 || underGoal.contains(aid)) continue;
        QStringList mine;
        for (const QString &parent : *it)
            if (const AltPrty *p = model.mcAltsPrty.Find(aid + parent)) mine << p->Note;
        if (alike(mine, leaves)) RestructureEdits::moveAltNoteToGoal(model, aid, *it, goalKey, Conv::CStr(model.mPID), mine.first());
        const QHash<int, QStringList> theirs = stored.value(aid);
        for (auto t = theirs.constBegin(); t != theirs.constEnd(); ++t) {
            if (!alike(*t, leaves)) continue;
            HierarchyWrites::moveAltNoteToGoal(model, t.key(), aid, goalKey, t->first());
        }
    }
}

} // namespace

bool Restructure::subConvertToCompleteHierarchy(ModelContext &model, RestructureHost &host) {
    Restructure::AutoSaveHold autoSave(host);
    const TreeNode goal = firstNode(TreeViews::mtv(model));
    if (goal.isNull()) return false;
    KeyedCollection<TreeNode> all, leaves;
    int levels = 0, level = 0;
    Nodes::Traverse(model, goal, levels, &all, &leaves, false, level);
    if (all.Count() <= 1) {
        Prompt::MsgBox(QStringLiteral("Not applicable if there are no nodes below the goal."), Prompt::vbOKOnly,
                       QStringLiteral("Quorvane"), host.promptParent());
        return false;
    }
    if (namesClash(host, leaves)) return false;
    const bool group = model.mNextPersonID != 1;
    const int shown = int(model.mPID);

    MemorySnapshot before(model);
    TreeControl *const tree = TreeViews::mtv(model);
    const bool notSavedBefore = model.mEditsNotInWorkingCopy;
    // The leaves as the hierarchy held them, to put back when the conversion is taken back.
    std::vector<ModelContext::HierarchyLeaf> removed;
    QStringList leafKeys;
    for (const TreeNode &leaf : leaves) leafKeys << leaf.Key();
    QHash<QString, QString> leafAID;   // NID (upper case) -> AID
    QString failure;
    try {
        if (!model.mAdoCn || !model.mAdoCn->isOpen()) throw QvError(QvError::Generic, QStringLiteral("The model file is not open."));
        db::Transaction tr(*model.mAdoCn);
        // The records' edits are one change of each kind, noted before the save that ends the conversion.
        std::optional<RestructureEdits::OneChange> oneChange(std::in_place, model);
        QHash<QString, QString> nameAID;   // name (upper case) -> AID
        QHash<QString, QStringList> docsHeld;   // AID -> the leaf documents it holds
        QHash<QString, QStringList> leavesOf;   // AID -> the parents of its leaves
        QSet<QString> underGoal;                // AIDs of a leaf right under the goal
        const QString goalKey = goal.Key();
        for (const TreeNode &leaf : leaves) {
            const QString nid = leaf.Key();
            const QString parent = leaf.Parent().Key();
            QString name = leafName(leaf);
            QString aid = nameAID.value(name.toUpper());
            if (aid.isEmpty()) {
                host.subAddAltGlobalAndMakeActive(name, aid, true, false);
                nameAID.insert(name.toUpper(), aid);
            }
            leafAID.insert(nid.toUpper(), aid);

            // The leaf's document becomes the alternative's, or is added to it;
            // a text the alternative already holds (the copies one alternative's
            // document got under each objective) is not added again. The leaf's
            // row goes: its node does not outlive the conversion.
            const QVariant leafDoc = model.mAdoCn->Scalar(QStringLiteral("SELECT INFODOC FROM Documents WHERE NID = ?"), {nid});
            const bool leafHasDoc =
                !leafDoc.isNull() || model.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE NID = ?"), {nid}).toInt() > 0;
            if (leafHasDoc) {
                const QString text = leafDoc.toString();
                QStringList &held = docsHeld[aid];
                const int altDocs = model.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE NID = ?"), {aid}).toInt();
                if (altDocs == 0) {
                    HierarchyWrites::moveDocument(model, nid, aid);
                } else {
                    const QString altDoc = model.mAdoCn->Scalar(QStringLiteral("SELECT INFODOC FROM Documents WHERE NID = ?"), {aid}).toString();
                    if (text != altDoc && !held.contains(text))
                        HierarchyWrites::setDocumentText(model, aid, Restructure::appendDocument(altDoc, text));
                    HierarchyWrites::removeDocuments(model, {nid});
                }
                held << text;
            }

            // The leaf's priority and note become the alternative's under its parent.
            AltPrty p;
            p.AID = aid;
            p.WRT = parent;
            p.PID = Conv::CStr(model.mPID);
            if (const NodeInfo *r = model.mcNodeinfo.Find(nid)) {
                p.Lpriority = r->Lpriority;
                p.Note = r->Note;
            }
            p.Changed = true;
            RestructureEdits::addAltPriority(model, p);
            leavesOf[aid] << parent;
            if (parent.compare(goalKey, Qt::CaseInsensitive) == 0) underGoal.insert(aid);
            if (group)
                HierarchyWrites::leafRowsAsAltPriorities(model, nid, aid, parent, shown);

            HierarchyEdits::removeNodeRecords(model, nid);
            HierarchyWrites::removeNodeInfoRows(model, nid);
        }

        alternativesOwnNotes(model, goalKey, leavesOf, underGoal, group, shown);

        // Judgments between two converted leaves become judgments between their alternatives.
        const auto mapped = [&](QString &n1, QString &n2, double &j) {
            const QString a1 = leafAID.value(n1.toUpper()), a2 = leafAID.value(n2.toUpper());
            if (a1.isEmpty() || a2.isEmpty()) return false;
            n1 = a1;
            n2 = a2;
            orderPair(n1, n2, j);
            return true;
        };
        QStringList keys;
        for (int i = 1; i <= model.mcJudgments.Count(); ++i) {
            const Judgment &j = model.mcJudgments.Item(i);
            if (leafAID.contains(j.N1.toUpper()) && leafAID.contains(j.N2.toUpper())) keys << model.mcJudgments.KeyAt(i);
        }
        for (const QString &key : keys) {
            Judgment c = model.mcJudgments.Item(key);
            mapPair(c, mapped);
            c.Changed = true;
            RestructureEdits::moveJudgment(model, key, c);
        }
        // Every participant's stored rows, the shown one's too: the save writes
        // the rewritten records under their new keys but would leave the rows
        // under the old ones behind.
        {
            struct Row {
                QVariant pid;
                QString wrt, n1, n2;
                double j;
            };
            QList<Row> rows;
            QStringList names;
            model.mAdoCn->forEachRow(QStringLiteral("SELECT PID, WRT, N1, N2, J FROM Judgments"), {}, names,
                               [&](QVariant *v) {
                                   if (leafAID.contains(v[2].toString().toUpper()) && leafAID.contains(v[3].toString().toUpper()))
                                       rows.append({v[0], v[1].toString(), v[2].toString(), v[3].toString(),
                                                    v[4].isNull() ? 0.0 : v[4].toDouble()});
                               });
            for (const Row &r : rows) {
                QString n1 = r.n1, n2 = r.n2;
                double j = r.j;
                mapped(n1, n2, j);
                HierarchyWrites::moveJudgment(model, r.pid, r.wrt, r.n1, r.n2, n1, n2, j);
            }
        }

        // Every other row that names a leaf follows it to its alternative; of
        // two leaves of one name, the first one's row stays where both have one.
        {
            QList<QPair<QString, QString>> moves;
            for (const TreeNode &leaf : leaves) moves.append({leaf.Key(), leafAID.value(leaf.Key().toUpper())});
            Restructure::moveElementRows(model, moves,
                                         {QStringLiteral("NodeDefs"), QStringLiteral("NodeInfo"), QStringLiteral("Documents"),
                                          QStringLiteral("Judgments")});
        }

        // The leaves leave the hierarchy before the save that ends the
        // conversion, which writes the hierarchy as the conversion leaves it;
        // the tree redraws from the model's change.
        removed = model.removeHierarchyLeaves(leafKeys);
        if (host.TV1()) Restructure::showHierarchyOn(model, host.TV1());
        oneChange.reset();
        Restructure::saveInStep(model);
        tr.commit();
    } catch (const QvError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        before.restore(model, host);
        Restructure::showHierarchyOn(model, tree);
        // The leaves go back where they were, and the tree redraws them.
        Guards::Quietly("subConvertToCompleteHierarchy leaves back", [&] { model.insertHierarchyLeaves(removed); });
        model.changes().takenBack(notSavedBefore);
        host.subTVrefresh();
        Globals::subWriteLog(QStringLiteral("subConvertToCompleteHierarchy: ") + failure, model.mModelName, model.mSendEMail);
        Prompt::MsgBox(QStringLiteral("The conversion to a complete hierarchy failed: ") +
                           failure.section(QStringLiteral("\nStatement: "), 0, 0) +
                           QStringLiteral("\n\nThe model is as it was before."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), host.promptParent());
        return false;
    }

    host.subTVrefresh();
    Guards::Quietly("subConvertToCompleteHierarchy focus", [&] { focusTree(TreeViews::mtv(model)); });
    Guards::Quietly("subConvertToCompleteHierarchy tab", [&] {
        if (host.Tab1()) host.Tab1()->setCurrTab(0);
    });
    Guards::Quietly("subConvertToCompleteHierarchy list", [&] { host.updatePriorityTxts(); });
    return true;
}

void Restructure::mnuFileConvertToCompleteHierarchy_Click(ModelContext &model, RestructureHost &host) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    if (Prompt::MsgBox(QStringLiteral("This will move the alternatives that are under each of the lowest level sub-objectives to "
                                      "both the global and active alternatives.  Data on the data grid will no longer be "
                                      "applicable.  Proceed?"),
                       Prompt::vbOKCancel, QStringLiteral("Proceed?"), host.promptParent()) != Prompt::vbOK)
        return;
    host.pCoverOn(true, false, QStringLiteral("Converting to Complete Hierarchy ..."));
    struct CoverOff {
        RestructureHost &host;
        ~CoverOff() { host.pCoverOn(false, false, QString()); }
    } coverOff{host};
    int revertCopy = -1;
    ProgressWindow progress(QObject::tr("Converting to a complete hierarchy..."), host.promptParent());
    if (!Restructure::prepareRestructuring(model, host, QStringLiteral("Before Converting to Complete Hierarchy"),
                                           QStringLiteral("The conversion to a complete hierarchy"), revertCopy))
        return;
    const int view = model.mViewLocalGlobal;
    model.mViewLocalGlobal = 0;
    host.subViewTreeviewPane();
    host.mnuViewAltsAndInfoDocs();
    host.subTVrefresh();
    subConvertToCompleteHierarchy(model, host);
    model.mViewLocalGlobal = view;
    host.mnuViewLocalGlobalPriorities_Click(view);
}
