/*
 * Turns typed text into an intensity and puts an objective's intensities in order. Both text
 * lookups first count the names that begin with the text, and look for a whole name only when two
 * or more do. Positions run from 1, as Item takes them, which leaves 0 free to mean no match. The
 * ordering works on copies of the records, then rewrites the caller's collection to follow it.
 */
#include "model/Ratings.h"

#include "common/Globals.h"

#include <algorithm>
#include <vector>

namespace Ratings {

namespace {

QString nameOf(const cIntensities &intensities, const llCritIntensity &r) {
    return intensities.Item(r.IID).IntensityName;   // throws for an IID without its record
}

// How many names begin with the text (upper case on both sides), and the position of the last.
int countPrefixMatches(const cLLcritIntensities &list, const cIntensities &intensities, const QString &upper,
                       int &lastPosition) {
    int count = 0;
    lastPosition = 0;
    int p = 0;
    // The walk doesn't stop at a second match, so an entry without its record throws wherever it
    // stands in the list.
    for (const llCritIntensity &r : list) {
        ++p;
        if (nameOf(intensities, r).toUpper().left(upper.size()) == upper) {
            ++count;
            lastPosition = p;
        }
    }
    return count;
}

// The first position whose whole name is the text (upper case on both sides); 0 for none.
int exactMatch(const cLLcritIntensities &list, const cIntensities &intensities, const QString &upper) {
    int p = 0;
    for (const llCritIntensity &r : list) {
        ++p;
        if (nameOf(intensities, r).toUpper() == upper) return p;
    }
    return 0;
}

bool isSingleDigit(const QString &t) { return t.size() == 1 && t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('9'); }

} // namespace

int matchTextToIntensity(const cLLcritIntensities &list, const cIntensities &intensities, const QString &text) {
    const QString upper = text.toUpper();
    int last = 0;
    const int count = countPrefixMatches(list, intensities, upper, last);
    // With the names High and Higher, "hi" counts 2 and equals neither, so the result is 0; "high"
    // also counts 2, but the whole name gives position 1.
    if (count < 2) return count == 1 ? last : 0;
    return exactMatch(list, intensities, upper);
}

QString ratingTextToIntensity(const cLLcritIntensities &list, const cIntensities &intensities, const QString &text) {
    const QString upper = text.toUpper();
    if (text.startsWith(QLatin1Char('I'), Qt::CaseInsensitive)) {
        for (const llCritIntensity &r : list)
            if (r.IID.toUpper() == upper) return upper;
    }
    int last = 0;
    const int count = countPrefixMatches(list, intensities, upper, last);
    if (count == 1) return list.Item(last).IID;
    if (count >= 2) {
        const int p = exactMatch(list, intensities, upper);
        return p ? list.Item(p).IID : QString();
    }
    // Numbers come after the names, so an intensity whose name begins with "5" is found before
    // position 5.
    if (text == QLatin1String("0")) return text;
    if (isSingleDigit(text)) {
        const int p = text.toInt();
        // A digit is a position only: "1" is the first intensity, not the priority 1, and "5" in a
        // list of three gives an empty result.
        return p <= list.Count() ? list.Item(p).IID : QString();
    }
    const double v = Globals::fcnToDouble(text);
    return v > 0 && v <= 1 ? text : QString();
}

cLLcritIntensities arrangeIntensities(cLLcritIntensities &all, const QString &WRT, bool step) {
    std::vector<llCritIntensity> own;
    for (const llCritIntensity &r : all)
        if (r.WRT.compare(WRT, Qt::CaseInsensitive) == 0) own.push_back(r);
    // Single precision: bounds or priorities that differ only beyond it count as equal.
    auto key = [step](const llCritIntensity &r) { return float(step ? r.StepGE : r.Lpriority); };
    std::stable_sort(own.begin(), own.end(), [&](const llCritIntensity &a, const llCritIntensity &b) {
        return step ? key(a) < key(b) : key(a) > key(b);
    });
    cLLcritIntensities arranged;
    // Removing and adding again in sorted order moves each record to the end: A1 (0.2), B1, A2
    // (0.7) arranged by priority for A becomes B1, A2, A1. A record not stored under this key
    // keeps its place.
    for (const llCritIntensity &r : own) {
        const QString k = r.WRT + r.IID;
        if (all.Exists(k)) {
            const llCritIntensity kept = all.Item(k);
            all.Remove(k);
            all.Add(kept, k);
        }
        if (!arranged.Exists(k)) arranged.Add(r, k);
    }
    return arranged;
}

} // namespace Ratings
