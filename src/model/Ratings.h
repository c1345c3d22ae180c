// The intensities of a covering objective as the ratings and step editors and
// the data grid use them: a typed text matched to an intensity, the datum a
// ratings cell stores for a text, and the order in which an objective's
// intensities are listed. Pure functions on the model's collections: no
// window, no prompts.
#pragma once
#include "model/records.h"

#include <QString>

namespace Ratings {

// The position (from 1) in `list` of the intensity whose name begins with
// `text`, letters compared without case; 0 when none begins with it, or when
// several do and none is named exactly so (then the first exact one).
// A list entry whose IID has no Intensity record throws QvError.
int matchTextToIntensity(const cLLcritIntensities &list, const cIntensities &intensities, const QString &text);

// The datum a ratings cell stores for a text: an IID of the list (in capitals),
// the IID of the one intensity whose name begins with the text (or is it
// exactly), "0", the IID at the position of a single digit 1 to 9, or a
// direct priority above 0 up to 1 as typed. Empty when the text is none of these.
QString ratingTextToIntensity(const cLLcritIntensities &list, const cIntensities &intensities, const QString &text);

// An objective's intensities in the order the data grid lists them: a ratings
// scale (step false) by priority, highest first; a step scale by lower bound,
// lowest first; both compared at single precision, ties in collection order.
// Each comes keyed WRT & IID. The objective's records are moved to the end of
// `all` in that order, so the model keeps it.
cLLcritIntensities arrangeIntensities(cLLcritIntensities &all, const QString &WRT, bool step);

} // namespace Ratings
