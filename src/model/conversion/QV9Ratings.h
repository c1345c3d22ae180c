// A rated model of the older single-file format: its scales, kept there as
// an extra lowest level of the hierarchy, become rating intensities of their
// covering objectives, and its ratings table fills the alternatives and
// their data.
#pragma once
#include <QString>

class ModelContext;

namespace QV9cvt {

// Every node whose first child has no children becomes a covering objective
// with a ratings formula; its children become its intensities (priorities
// relative to the largest), their judgments the intensities' judgments, and
// they leave the tree.
void ConvertLLCritToIntensities(ModelContext &m);

// Reads the table Ratings of the intermediate database at path: for the
// facilitator the global alternatives, for the participant shown the cost
// (under "N0") and each covering objective's intensity or direct value.
// Throws QvError when the database cannot be read.
void subConvertQV9Ratings(ModelContext &m, const QString &path);

} // namespace QV9cvt
