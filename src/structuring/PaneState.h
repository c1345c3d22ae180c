// Process-wide look of the structuring panes' boxes (cluster view and
// pros/cons), shared by every main window: the panes draw with them, the
// pane layout and the font commands read and raise them. What a pane shows
// and selects belongs to its own window (structuring/StructuringPanes.h).
#pragma once
#include <QColor>
#include <QString>

struct PaneState {
    QString gItemFontName;            // font of new boxes; empty: the message boxes' font
    float gItemFontSize = 8.25f;      // font size of the pane boxes, points
    bool gItemFontBold = false;
    bool gItemFontItalic = false;
    float gItemHeight = 0;            // height of the pane boxes, twips
    int gItemLines = 1;               // text lines a box is sized for
    QString gItemCaptionEnd = QStringLiteral("\r\n");
    QColor gItemBackColor{220, 220, 220};
    QColor gSelectedItemBackColor{220, 220, 255};
    QColor gObjectiveForeColor{0, 0, 0};
    QColor gProForeColor{0, 0, 128};
    QColor gConForeColor{153, 0, 0};
    int gLastOrganizeOrientation = 0; // 0 before the first organise, then 1 row or 2 column
    // How far down and right the boxes of the cluster view or the pros/cons pane reach, twips.
    struct Extent {
        float bottom = 0;
        float right = 0;
    } gStructurePaneExtent;
};

PaneState &gPanes();
