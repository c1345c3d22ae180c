// Text helpers of the structuring panes that other areas share.
#pragma once
#include <QString>

namespace strBas {

// A node caption without its priority groups: every group from "(L: " and then
// every group from "(G: " up to and including the next ")" (or to the end when
// none follows) is removed, and the result trimmed.
QString fcnStripPriorityText(const QString &caption);

// A node's path (captions joined by "\") with each caption stripped as
// above: the blank a caption keeps before its group goes with the group, so
// the levels join without a doubled blank.
QString fcnStripPriorityTextOfPath(const QString &path);

} // namespace strBas
