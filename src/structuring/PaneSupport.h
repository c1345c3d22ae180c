// What the structuring panes' files share: the panes' own state, the
// hierarchy by node index, text measures in twips, and the recalculation
// of a cluster whose members changed.
#pragma once
#include "structuring/StructuringPanes.h"

#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"

#include <QFont>
#include <QSizeF>
#include <QString>

class TreeNode;

namespace PaneSupport {

// While a pane's own handler runs: what it changes carries the pane's
// follower as its origin (the pane draws its own edits), and the views that
// follow the model draw once, when it ends.
class PaneEdit {
public:
    PaneEdit(ModelContext &model, const std::unique_ptr<ChangeFollower> &pane);
    PaneEdit(const PaneEdit &) = delete;
    PaneEdit &operator=(const PaneEdit &) = delete;

private:
    ModelChanges::Command mCommand;
    ModelChanges::Origin mOrigin;
};

// The node at tree index i (1 the goal), or null outside.
TreeNode nodeAt(StructuringPanes &p, int i);
int indexOf(const TreeNode &n);                  // 0 for a null node
int parentIndex(StructuringPanes &p, int i);     // 0 for the goal or outside
bool isGroup(StructuringPanes &p, int i);        // a direct child of the goal
QString nodeName(StructuringPanes &p, int i);    // the caption without its priority groups

// Size of a text in twips in the window's font at the given size (0: the window's own size);
// multi-line texts by their widest line and their number of lines.
QSizeF textSize(StructuringPanes &p, const QString &text, double pointSize = 0);

// The font of new boxes, from the shared look settings.
QFont boxFont(StructuringPanes &p);
// The height in twips an objective's box needs for lines of its caption in
// the boxes' font: the text, the frame on both sides and the indent above it.
double boxTextHeight(StructuringPanes &p, int lines = 1);

// The local priorities of node's children again, for every participant when the model has any.
void recalculateCluster(StructuringPanes &p, const TreeNode &node, bool statusBar = true);

// The model's change marks forget a drawn cluster view; while the pane is
// shown its boxes stay drawn, so the mark is put back.
void keepClusterView(StructuringPanes &p, bool wasLoaded);

// A print job, print preview or model report is being built.
bool recording(StructuringPanes &p);
// A long operation shows another pointer than the default one.
bool pointerBusy();
// The alternative shown by the alternatives list's current row (its AID's number), 0 for none.
int currentAlternative(StructuringPanes &p);

// The row of the grid of all pros and cons being dragged becomes a child
// objective of parent, named by the text the user confirms; the rows with
// its text are greyed. False when nothing was added.
bool takeOverProCon(StructuringPanes &p, const TreeNode &parent);

} // namespace PaneSupport
