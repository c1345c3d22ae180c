// Process-wide values shared by the model view's panes: the structuring panes
// (cluster view and pros/cons boxes) write them as they draw, the pane layout
// and the font commands read and raise them.
#pragma once

struct PaneState {
    int gCurrentProConAlt = 0;        // number of the alternative whose pros/cons pane is shown (digits of its AID)
    float gDragOffsetX = 0;           // offset inside a cluster-view box at which a drag started, twips
    float gDragOffsetY = 0;
    float gItemFontSize = 8.25f;      // font size of the pane boxes, points
    float gItemHeight = 0;            // height of the pane boxes, twips
    // How far down and right the boxes of the cluster view or the pros/cons pane reach, twips.
    struct Extent {
        float bottom = 0;
        float right = 0;
    } gStructurePaneExtent;
};

PaneState &gPanes();
