// The model view's one follower of what it shows beside the hierarchy: the
// tree's captions and pictures, the priority list beside it and the
// alternatives' names in that list follow the model's changes of the
// hierarchy's nodes, of the alternatives, of the judgments and of the
// priorities: drawn once, when the command that made them is done (or,
// outside any command, when the event loop next runs), so a command of many
// edits draws once and never half made, the captions always before the list
// (its heading reads the selected node's caption). The judgment grid's own
// judgments and priorities of one cluster pass by (the grid's commands draw
// them), and so do the priorities of a participant not shown; a
// recalculation of the whole model's priorities is drawn whoever made it. The tree's nodes themselves are redrawn as the model changes them
// (TreeViews), since a command looks the nodes it made up in the tree at once.
#pragma once
#include <memory>

class ChangeFollower;
class HierarchyCommands;

class TreeFollower {
public:
    explicit TreeFollower(HierarchyCommands &commands);
    ~TreeFollower();
    TreeFollower(const TreeFollower &) = delete;
    TreeFollower &operator=(const TreeFollower &) = delete;

    // The captions were drawn whole from the nodes as they are (a command's
    // own refresh): the nodes' changes noted before need no second drawing.
    void treeDrawn() { mTreeStale = false; }

private:
    void draw(bool nodes, bool alternatives, bool priorities);

    HierarchyCommands &c;
    std::unique_ptr<ChangeFollower> mFollower;
    bool mTreeStale = false;   // a change of the nodes came after the last drawing of the captions
};
