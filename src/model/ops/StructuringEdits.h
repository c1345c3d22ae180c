// Edits of the open model in memory that the structuring panes make: the
// places of the nodes laid out in a pane (their names are HierarchyEdits'), and the pros and cons of
// the alternatives (added, described, placed, marked as taken into the
// hierarchy, removed). They change the records the next save writes, and each
// notes its change as it is made (a node's place as a Nodes change of that
// node, a pro or con as a Documents change naming its owner,
// RestructureEdits::proConOwner, and
// marked for the next save); one that finds no record changes nothing and
// notes nothing.
#pragma once
#include <QString>

class ModelContext;
struct cPC;

namespace StructuringEdits {

// The node's place in a pane, noted when it moved; nothing for a node the
// model lacks or a place it has already.
void setNodePlace(ModelContext &m, const QString &nid, qint32 top, qint32 left);

// Adds a pro or con under its id as text.
void addProCon(ModelContext &m, const cPC &proCon);
// Removes the pro or con under key; nothing when there is none.
void removeProCon(ModelContext &m, const QString &key);
// Sets the description of the pro or con under key; false when there is none.
bool setProConDescription(ModelContext &m, const QString &key, const QString &text);
// The place of the pro or con under key in its pane, noted when it moved;
// nothing when there is none or it is there already.
void setProConPlace(ModelContext &m, const QString &key, qint32 top, qint32 left);
// The pro or con at position pos (from 1) was taken into the hierarchy.
void markProConInHierarchy(ModelContext &m, int pos);
// Takes the pro or con at position pos (from 1) into the hierarchy or out of
// it again; returns whether it is in now.
bool toggleProConInHierarchy(ModelContext &m, int pos);

} // namespace StructuringEdits
