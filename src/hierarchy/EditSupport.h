// What the structural edits of the hierarchy share: the next free node ID,
// the records of a node, the trash can's root and the rows of the model
// database that the edits write at once.
#pragma once
#include <QString>

class ModelContext;
class frmMain;
class TreeControl;
class TreeNode;

namespace EditSupport {

// The ID "N" & mNextNodeID, after skipping (with a log line naming who) every
// number whose ID some node has already. Claims nothing: the caller advances
// the counter once the node is made.
QString claimNodeID(frmMain &m, const char *who);
QString claimNodeID(ModelContext &model, const char *who);   // the same on a model alone
// A new last child of parent named name, made as the tree's child creation
// makes it: its records, the other participants' rows (one transaction with
// the reset of the cluster's priorities), the tree refreshed; who names the
// caller in the log line of a repaired counter. Null when nothing was added.
TreeNode addChild(frmMain &m, const TreeNode &parent, const QString &name, const char *who);
// The definition (naming its parent) and the current participant's record of a new node.
void addNodeRecords(frmMain &m, const QString &nid, const QString &name, const QString &parent);
// Every definition's Parent as the trees hold it now: a node of the hierarchy
// names its parent, the goal and the nodes in the trash can name none, as a
// model read from its file has them. Whatever walks up from a node through the
// definitions (global priorities, paths, the automation's node records) needs
// it, so every structural edit ends with it.
void recordParents(frmMain &m);
void recordParents(ModelContext &model);   // the same on a model alone
// The node's name as the model holds it (the caption without its priority groups when it has no definition).
QString nameOf(frmMain &m, const QString &nid, const QString &caption);
QString nameOf(const ModelContext &model, const QString &nid, const QString &caption);   // the same on a model alone

// The longest node name the model's NodeName column holds.
int nodeNameMaxLength(const ModelContext &model);
// True when the name fits whole; else tells the user so and answers false: a
// name the model cannot hold whole is refused, never cut.
bool nodeNameFits(ModelContext &model, const QString &name);

// A node whose name is being typed after an insert can still be given up:
// the other participants' rows its addition changed are kept until then.
// Puts them back as they were before the node nid was added (nothing when
// its addition changed none); forgets them either way.
void takeBackEntryRows(frmMain &m, const QString &nid);
// Forgets them: the node stays.
void keepEntryRows(frmMain &m, const QString &nid);
} // namespace EditSupport
