// The pictures of the hierarchy tree, drawn in code at 16 and 32 pixels:
// 1 node with children, assessed; 2 node without children (no judgments needed,
// or assessed); 3 node with children, not assessed; 4 node without children,
// not assessed; 5..30 priority fill bars from empty to full. The small list
// adds the four drag pictures 31..34.
#pragma once
#include <QIcon>
#include <QList>
#include <QStringList>

namespace TreeImages {

constexpr int AssessedParent = 1;
constexpr int PlainLeaf = 2;
constexpr int UnassessedParent = 3;
constexpr int UnassessedLeaf = 4;
constexpr int FillEmpty = 5;
constexpr int FillFull = 30;
constexpr int SmallSize = 16;
constexpr int LargeSize = 32;

// The 30 tree pictures (and, for the small list, the drag pictures) at size px.
QList<QIcon> images(int px, bool withDragImages);
// Keys of the pictures, by position: empty for the tree pictures, then
// "DragNormal", "DragShift", "DragCtrl", "DragAlt".
QStringList keys(bool withDragImages);

} // namespace TreeImages
