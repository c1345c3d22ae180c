// The direct values of an older single-file model, once its alternatives
// have become global alternatives, as the alternatives' data: one datum per
// alternative and objective, and an increasing utility curve up to the
// largest value for every objective that received data.
#pragma once
#include "model/conversion/QV9Tables.h"
#include <QStringList>

class ModelContext;

namespace Functions {

// values as one pass of the intermediate tables collected them (the records
// of one objective follow each other); leaves the covering objectives in the
// order of a walk from the goal. For a participant other than the
// facilitator the stored formula rows are widened to hold the participant's
// values (or added). Values whose alternative is not found are named and
// skipped. Recomputes the values from the data and the clusters of the
// covering objectives without a data formula from their judgments.
void subConvertQV9HierarchyData(ModelContext &m, const QList<QV9cvt::DirectValue> &values, const QStringList &leaves);

} // namespace Functions

namespace QV9cvt {

// A value as the text of a datum ("1/" and the value when inverted) within
// width characters, with as many significant digits as fit.
QString datumText(double value, bool inverted, int width = 15);

} // namespace QV9cvt
