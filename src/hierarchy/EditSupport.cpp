// What the structural edits of the hierarchy share (hierarchy/EditSupport.h)
// and that reads and writes only the model: the next free node ID, a node's
// records, the definitions' parents as the trees hold them and a node's name
// as the model holds it.
#include "hierarchy/EditSupport.h"
#include "shell/WindowHandle.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/strBas.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyEdits.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"
#include <QWidget>

namespace EditSupport {

namespace {
constexpr int MaxNodeNumber = 9999999;   // the largest number whose ID fits the 8 characters of an NID
}

QString claimNodeID(frmMain &m, const char *who) { return claimNodeID(*modelOf(&m), who); }

// Tries the counter's number and moves on until no node has the ID. With the counter at 12 and N12
// and N13 taken, it logs twice, returns N14 and leaves the counter at 14, so a second call before
// the caller advances it returns N14 again.
QString claimNodeID(ModelContext &model, const char *who) {
    for (;;) {
        // Tested on every pass, since skipping taken numbers can itself run past the limit. A
        // counter below 2, such as one reset to 0, is refused as well.
        if (model.mNextNodeID > MaxNodeNumber || model.mNextNodeID < 2)
            throw QvError(QvError::Generic, QStringLiteral("The model has no free node number left."));
        const QString nid = QStringLiteral("N") + QString::number(model.mNextNodeID);
        // The trash can counts too, because deleted nodes keep their IDs there. Either tree may be
        // null, and the definitions and records are still checked then.
        const bool taken = model.mcNodeDefs.Exists(nid) || model.mcNodeinfo.Exists(nid) ||
                           (TreeViews::mtv(model) && TreeViews::mtv(model)->Nodes().Exists(nid)) ||
                           (TreeViews::mtvTrash(model) && TreeViews::mtvTrash(model)->Nodes().Exists(nid));
        if (!taken) return nid;
        Globals::subWriteLog(QStringLiteral(" ") + QString::fromLatin1(who) +
                             QStringLiteral(": The fix was made to the mNextNodeID ") + QString::number(model.mNextNodeID));
        ++model.mNextNodeID;
    }
}

void addNodeRecords(frmMain &m, const QString &nid, const QString &name, const QString &parent) {
    HierarchyEdits::addNodeRecords(*modelOf(&m), nid, name, parent);
}

void recordParents(frmMain &m) { recordParents(*modelOf(&m)); }

// Rewrites the parents from the trees in one pass over each, so it can be repeated at will and
// does not depend on which edit came before.
void recordParents(ModelContext &model) {
    auto follow = [&](TreeControl *tree, bool hierarchy) {
        if (!tree || tree->NodeCount() == 0) return;
        const std::vector<TreeWalkNode> walk = LoadTree::FirstNode(*tree).PlexWalk(false);
        for (const TreeWalkNode &w : walk) {
            // A tree node without a definition has nowhere to record a parent and is skipped; its
            // children are still handled.
            if (!model.mcNodeDefs.Exists(*w.key)) continue;
            // The parent member is an index into the same walk, negative for the root, so the goal
            // gets an empty parent. For the trash can the flag is false, which empties the parent
            // even of a node nested inside a deleted plex.
            const QString parent = hierarchy && w.parent >= 0 ? *walk[size_t(w.parent)].key : QString();
            HierarchyEdits::setNodeParent(model, *w.key, parent);
        }
    };
    follow(TreeViews::mtv(model), true);
    follow(TreeViews::mtvTrash(model), false);
}

QString nameOf(frmMain &m, const QString &nid, const QString &caption) { return nameOf(*modelOf(&m), nid, caption); }

// The definition's name wins over the caption, which can carry priority text; the caption serves
// only when the ID has no definition.
QString nameOf(const ModelContext &model, const QString &nid, const QString &caption) {
    if (const NodeDefs *d = model.mcNodeDefs.Find(nid)) return d->NodeName;
    return strBas::fcnStripPriorityText(caption);
}

// A field size of 0 or less counts as not known, and 255 is used instead.
int nodeNameMaxLength(const ModelContext &model) { return model.mNodeNameFieldSize > 0 ? model.mNodeNameFieldSize : 255; }

bool nodeNameFits(ModelContext &model, const QString &name) {
    const int width = nodeNameMaxLength(model);
    // The limit itself still fits: at a width of 50, a name of 50 passes and one of 51 is refused.
    // The length is in UTF-16 units, so a character outside the basic plane counts as two.
    if (name.size() <= width) return true;
    // Over the window that shows the model (none without one).
    Prompt::MsgBox(QStringLiteral("The node name is too long - it contains ") + QString::number(name.size()) +
                       QStringLiteral(" characters.  Node names can have at most ") + QString::number(width) +
                       QStringLiteral(" characters."),
                   Prompt::vbOKOnly | Prompt::vbExclamation, QString(), dynamic_cast<QWidget *>(&model));
    return false;
}

} // namespace EditSupport
