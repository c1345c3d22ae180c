// Text helpers of the structuring panes that other areas share.
#pragma once
#include <QString>

namespace strBas {

// A node caption without its priority groups: every group from "(L: " and then
// every group from "(G: " up to and including the next ")" (or to the end when
// none follows) is removed, and the result trimmed.
QString fcnStripPriorityText(const QString &caption);

// An inconsistency ratio as every view shows it: "0" for 0; below 0.01 with
// up to five decimals and at least one digit before the point (0.00433);
// otherwise with two decimals (0.10, 0.07).
QString fcnInconsistencyText(double ratio);

} // namespace strBas
