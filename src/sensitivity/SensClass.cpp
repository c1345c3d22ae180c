/*
 * Keeps the figures behind the sensitivity graphs and runs the windows that draw them. A handover
 * of priorities, weights and names is stored as originals; Initialize2 copies them into working
 * rows (mUNPriority), drawn rows (mPriority) and a home copy (mSAVEPriority), with row 0 the
 * overall row and alternatives counted from 1. Moving a criterion's weight goes through
 * AltWeightsCalc for the overall row and then CritWeightsCalc for the weights, both reading the
 * split that ensureBase caches in mBase. Windows learn of a change through a word put in their
 * Trick control. The remaining code opens, closes, sorts and tiles the windows and spreads their
 * legend labels.
 */
#include "sensitivity/SensClass.h"
#include "sensitivity/SensitivityCurrent.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "model/ModelFields.h"
#include "platform/layout/FitTexts.h"
#include "platform/QvError.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "platform/twips.h"
#include "sensitivity/DynamicLayout.h"
#include "sensitivity/SensWindow.h"
#include "sensitivity/SensitivityHost.h"

#include <QApplication>
#include <QColor>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <algorithm>
#include <cmath>

// A QPointer turns null by itself when the coordinator is destroyed, so a test for null tells
// whether there still is one.
QPointer<SensClass> gSensClass;

namespace {

[[noreturn]] void outOfRange() {
    throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// Checked access for tables counted from 1. Index 0 passes, because slot 0 exists in them: row 0
// of a priority table is the overall row. A negative index is tested before the cast, which would
// turn it into a huge positive number.
template <class T> T &cell(std::vector<T> &v, int i) {
    if (i < 0 || size_t(i) >= v.size()) outOfRange();
    return v[size_t(i)];
}
template <class T> const T &cell(const std::vector<T> &v, int i) {
    if (i < 0 || size_t(i) >= v.size()) outOfRange();
    return v[size_t(i)];
}
template <class T> T &cell(std::vector<std::vector<T>> &v, int i, int j) { return cell(cell(v, i), j); }
template <class T> const T &cell(const std::vector<std::vector<T>> &v, int i, int j) { return cell(cell(v, i), j); }

// std::vector<bool> packs its elements and hands out a proxy instead of a bool&, so the template
// above cannot serve it and these two overloads stand in.
std::vector<bool>::reference cell(std::vector<bool> &v, int i) {
    if (i < 0 || size_t(i) >= v.size()) outOfRange();
    return v[size_t(i)];
}
bool cell(const std::vector<bool> &v, int i) {
    if (i < 0 || size_t(i) >= v.size()) outOfRange();
    return v[size_t(i)];
}

// One row and one column more than asked for, all zero, so that 1..rows and 1..cols are valid
// indexes: table<float>(3, 4) has 4 rows of 5 cells.
template <class T> std::vector<std::vector<T>> table(int rows, int cols) {
    return std::vector<std::vector<T>>(size_t(rows) + 1, std::vector<T>(size_t(cols) + 1, T()));
}

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// A Boolean from its text as the flags are written: "True", "False" or a number.
bool textBool(const QString &text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Text that is neither word must be a number: "-1" gives true, "0" gives false, and text that
    // does not parse throws a type mismatch instead of counting as false.
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw QvError(QvError::TypeMismatch, QStringLiteral("Type mismatch"));
    return v != 0.0;
}

int toInt(double v) { return int(std::nearbyint(v)); }   // halves to even

} // namespace

SensClass::SensClass(QObject *parent) : QObject(parent) { mColor.assign(1000, 0); }

// The model and the host are kept by address and not owned. They must outlive this object or be
// dropped with letGoOfOwner before they go.
SensClass::SensClass(ModelContext &model, SensitivityHost &host, QObject *parent) : SensClass(parent) {
    mModel = &model;
    mHost = &host;
}

// After this the helpers that reach for the main window find null and fall back: no owner widget,
// empty texts, not modal, and flag changes that do nothing. The graphs' own figures stay usable.
void SensClass::letGoOfOwner() {
    mModel = nullptr;
    mHost = nullptr;
}

QWidget *SensClass::ownerWidget() const { return mHost ? mHost->frmMainWidget() : nullptr; }

// The windows still held in the slots go with the coordinator, including one put there through
// setFrmSens.
SensClass::~SensClass() {
    for (auto &w : mWindows) delete w.data();
}

// ---- handover and set-up ----------------------------------------------------------

void SensClass::passData(int NumAlt, int NumCrit, const std::vector<std::vector<float>> &Priority,
                         const std::vector<QString> &Costs, const std::vector<QString> &AltName,
                         const std::vector<bool> &LnlInfeas, const std::vector<QString> &Ssens,
                         const std::vector<float> &OW, bool SynIdeal, const QString &WRT, const QString &ForNodesBelow,
                         const QString &kind) {
    // These settings are taken at each handover, before the test of mInitialized, so they change
    // even when the figures below are kept.
    if (mModel) ModelFields::groupWRT(*mModel) = WRT;
    mForNodesBelow = ForNodesBelow;
    mTypeSens = kind;
    mSynIdeal = SynIdeal ? -1 : 0;
    // Windows index the working arrays by the counts: while the arrays are
    // kept, so are the counts they were built for.
    if (mInitialized) return;
    takeOriginals(NumAlt, NumCrit, Priority, Costs, AltName, LnlInfeas, Ssens, OW);
}

// The inputs are counted from 1 like the stores here: Priority needs rows 0..NumCrit and columns
// 1..NumAlt, and a shorter table throws through cell. LnlInfeas is stored as mAltInfeas and Ssens
// as mObjName; Initialize2 later copies them into mLnlInfeas and mSsens, which the windows'
// accessors read.
void SensClass::takeOriginals(int NumAlt, int NumCrit, const std::vector<std::vector<float>> &Priority,
                              const std::vector<QString> &Costs, const std::vector<QString> &AltName,
                              const std::vector<bool> &LnlInfeas, const std::vector<QString> &Ssens,
                              const std::vector<float> &OW) {
    mNumAlt = NumAlt;
    mNumCrit = NumCrit;
    mOrigPriorities = table<float>(NumCrit, NumAlt);
    mOrigCosts.assign(size_t(NumAlt) + 1, QString());
    mOrigAltName.assign(size_t(NumAlt) + 1, QString());
    mAltName.assign(size_t(NumAlt) + 1, QString());
    mAltInfeas.assign(size_t(NumAlt) + 1, false);
    mObjName.assign(size_t(NumCrit) + 1, QString());
    mOrigWeights.assign(size_t(NumCrit) + 1, 0.0f);
    for (int i = 0; i <= NumCrit; ++i)
        for (int j = 1; j <= NumAlt; ++j) mOrigPriorities[size_t(i)][size_t(j)] = cell(Priority, i, j);
    for (int j = 1; j <= NumAlt; ++j) {
        mOrigAltName[size_t(j)] = cell(AltName, j);
        mAltInfeas[size_t(j)] = cell(LnlInfeas, j);
        // A model without alternatives hands over no cost texts.
        if (size_t(j) < Costs.size()) mOrigCosts[size_t(j)] = Costs[size_t(j)];
    }
    for (int i = 1; i <= NumCrit; ++i) {
        mObjName[size_t(i)] = cell(Ssens, i);
        mOrigWeights[size_t(i)] = cell(OW, i);
    }
}

// Brings changed model figures into open windows. False means that the counts differ and nothing
// was touched; true means that the figures either were the same or have been taken over. Taking
// them over sends the weights home, so a dragged weight is lost then.
bool SensClass::takeModelFigures(int NumAlt, int NumCrit, const std::vector<std::vector<float>> &Priority,
                                 const std::vector<QString> &Costs, const std::vector<QString> &AltName,
                                 const std::vector<bool> &LnlInfeas, const std::vector<QString> &Ssens,
                                 const std::vector<float> &OW) {
    if (NumAlt != mNumAlt || NumCrit != mNumCrit) return false;
    // A change that leaves these figures as they were keeps what the user
    // has dragged the weights to.
    bool same = true;
    // The floats are compared exactly. That works because the originals are plain copies of a
    // handover, so figures that did not change match to the last bit.
    for (int i = 0; i <= NumCrit && same; ++i)
        for (int j = 1; j <= NumAlt && same; ++j) same = cell(Priority, i, j) == cell(mOrigPriorities, i, j);
    // A missing cost text compares as an empty one, which is how takeOriginals stores it. Without
    // this a model with no costs would count as changed each time.
    for (int j = 1; j <= NumAlt && same; ++j)
        same = cell(AltName, j) == cell(mOrigAltName, j) && cell(LnlInfeas, j) == cell(mAltInfeas, j) &&
               (size_t(j) < Costs.size() ? Costs[size_t(j)] : QString()) == cell(mOrigCosts, j);
    for (int i = 1; i <= NumCrit && same; ++i) same = cell(Ssens, i) == cell(mObjName, i) && cell(OW, i) == cell(mOrigWeights, i);
    if (same) return true;
    takeOriginals(NumAlt, NumCrit, Priority, Costs, AltName, LnlInfeas, Ssens, OW);
    mInitialized = false;
    if (mSS) {
        // Sorted windows stay sorted, by the new overall priorities.
        mSS = 0;
        // ToggleSort flips mSS, so it has to be cleared first to end up sorted again. It runs
        // Initialize2 and HomeJudgments itself, which is why this branch calls neither.
        ToggleSort();
    } else {
        Initialize2();
        HomeJudgments();
    }
    return true;
}

// Makes a fresh set of five windows unless the working arrays are being kept, in which case the
// existing windows go on. It builds no arrays; that is left to Initialize2.
void SensClass::Initialize1(const QString &) {
    if (mInitialized) return;
    mLegendOn = -1;
    // The windows size their arrays for at least 99 elements, more when the
    // handover has more: no alternative or criterion is left out.
    mNNmax = std::max({99, mNumAlt, mNumCrit});
    // Colour codes for alternatives 1 to 9, which altColor turns into colours. The list counts
    // from 0 and mColor from 1, hence j - 1.
    const int codes[9] = {9, 12, 10, 4, 6, 13, 2, 11, 1};
    for (int j = 1; j <= 9; ++j) mColor[size_t(j)] = codes[j - 1];
    for (const int kind : {kindPerformance, kindDynamic, kindTwoD, kindGradient, kindDifference}) {
        // deleteLater destroys the old window once control is back in the event loop, so a handler
        // of that window that is still running can finish first.
        if (SensWindow *old = mWindows[size_t(kind)]) old->deleteLater();
        mWindows[size_t(kind)] = new SensWindow(kind, this);
    }
    // 0 means that no criterion has been chosen; AltWeightsCalc then leaves the overall row alone.
    mChld = 0;
}

void SensClass::allocate() {
    mPriority = table<float>(mNumCrit, mNumAlt);
    mUNPriority = table<float>(mNumCrit, mNumAlt);
    mSAVEPriority = table<float>(mNumCrit, mNumAlt);
    mCosts.assign(size_t(mNumAlt) + 1, QString());
    mLnlInfeas.assign(size_t(mNumAlt) + 1, false);
    // One slot more than the weights have: the label of the overall column sits at mNumCrit + 1.
    mSsens.assign(size_t(mNumCrit) + 2, QString());
    mW.assign(size_t(mNumCrit) + 1, 0.0f);
    mOW.assign(size_t(mNumCrit) + 1, 0.0f);
}

// Builds the working state from the originals, in the order of the handover and at the original
// weights. Sorting, dragging and edits to the working arrays are gone afterwards, so a caller that
// wants sorted windows sorts again, as ToggleSort does.
void SensClass::Initialize2() {
    mInitialized = true;
    mGlossWidth = QStringLiteral("XXXXX XXXXXXXX");
    mTickDivisor = 60;
    mNNmax = std::max({99, mNumAlt, mNumCrit});
    // Colours of alternatives from 9 on; kept while the count is the same, so
    // that a sort and its undoing leave every place its colour.
    if (mNumAlt > 9 && mC3.size() != size_t(mNumAlt) + 1) {
        mC3 = table<int>(mNumAlt, 3);
        auto *rng = QRandomGenerator::global();
        // The parts lie between 128 and 256, which gives light colours. The top value does occur:
        // a random 0.999 makes 255.87, which rounds to 256, and altColor cuts it back to 255.
        for (int i = 9; i <= mNumAlt; ++i)
            for (int c = 1; c <= 3; ++c) mC3[size_t(i)][size_t(c)] = toInt(128.0 + 128.0 * rng->generateDouble());
    }
    allocate();
    for (int i = 0; i <= mNumCrit; ++i)
        for (int j = 1; j <= mNumAlt; ++j) mPriority[size_t(i)][size_t(j)] = cell(mOrigPriorities, i, j);
    for (int j = 1; j <= mNumAlt; ++j) mCosts[size_t(j)] = cell(mOrigCosts, j);
    // The working rows are the rows handed over; in ideal mode only the drawn
    // ones are divided by their sums. (Working rows divided too made a moved
    // weight's overall row something other than the ideal synthesis at it.)
    mUNPriority = mPriority;
    // Must follow the copy to mUNPriority, since it divides mPriority in place. An ideal row of
    // 1.0, 0.6 and 0.4 is drawn as 0.5, 0.3 and 0.2, while the working row keeps its sum of 2.0.
    if (mSynIdeal != 0) normalisePriorities();
    mNumOfChars = 90;
    for (int j = 1; j <= mNumAlt; ++j) {
        mAltName[size_t(j)] = cell(mOrigAltName, j).left(90);
        mLnlInfeas[size_t(j)] = cell(mAltInfeas, j);
    }
    // Comes after the loop over the alternatives and before the one over the criteria, so the
    // shorter limit cuts the criterion names to 30 characters while alternative names keep up to
    // 90.
    if (mPrintingDynamic) mNumOfChars = 30;
    for (int i = 1; i <= mNumCrit; ++i) {
        mSsens[size_t(i)] = cell(mObjName, i).left(mNumOfChars);
        mOW[size_t(i)] = cell(mOrigWeights, i);
        mW[size_t(i)] = mOW[size_t(i)];
    }
    mSsens[size_t(mNumCrit) + 1] = QStringLiteral("OVERALL");
    mSAVEPriority = mUNPriority;
    mBase.valid = false;
}

// ---- arrays -----------------------------------------------------------------------

float SensClass::OrigPriorities(int i, int j) const { return cell(mOrigPriorities, i, j); }
void SensClass::setOrigPriorities(int i, int j, float v) { cell(mOrigPriorities, i, j) = v; }
float SensClass::Priority(int i, int j) const { return cell(mPriority, i, j); }
void SensClass::setPriority(int i, int j, float v) { cell(mPriority, i, j) = v; }
float SensClass::UNPriority(int i, int j) const { return cell(mUNPriority, i, j); }
// The cached split in mBase was worked out from these rows, so a changed cell makes it stale. The
// drawn row does not follow until rebuildShown or resetPriority runs.
void SensClass::setUNPriority(int i, int j, float v) {
    cell(mUNPriority, i, j) = v;
    mBase.valid = false;
}
float SensClass::SAVEPriority(int i, int j) const { return cell(mSAVEPriority, i, j); }
void SensClass::setSAVEPriority(int i, int j, float v) { cell(mSAVEPriority, i, j) = v; }
float SensClass::C3(int i, int j) const { return float(cell(mC3, i, j)); }
void SensClass::setC3(int i, int j, float v) { cell(mC3, i, j) = toInt(v); }
float SensClass::OrigWeights(int i) const { return cell(mOrigWeights, i); }
void SensClass::setOrigWeights(int i, float v) { cell(mOrigWeights, i) = v; }
float SensClass::OW(int i) const { return cell(mOW, i); }
void SensClass::setOW(int i, float v) { cell(mOW, i) = v; }
float SensClass::w(int i) const { return cell(mW, i); }
// A weight set from outside changes the proportions that mBase holds, so the split is dropped.
// CritWeightsCalc writes mW directly instead, because a drag has to keep it.
void SensClass::setW(int i, float v) {
    cell(mW, i) = v;
    mBase.valid = false;
}
QString SensClass::AltName(int i) const { return cell(mAltName, i); }
void SensClass::setAltName(int i, const QString &v) { cell(mAltName, i) = v; }
QString SensClass::Ssens(int i) const { return cell(mSsens, i); }
void SensClass::setSsens(int i, const QString &v) { cell(mSsens, i) = v; }
QString SensClass::ObjName(int i) const { return cell(mObjName, i); }
void SensClass::setObjName(int i, const QString &v) { cell(mObjName, i) = v; }
QString SensClass::AltInfeas(int i) const { return boolText(cell(mAltInfeas, i)); }
void SensClass::setAltInfeas(int i, const QString &v) { cell(mAltInfeas, i) = textBool(v); }
QString SensClass::LnlInfeas(int i) const { return boolText(cell(mLnlInfeas, i)); }
void SensClass::setLnlInfeas(int i, const QString &v) { cell(mLnlInfeas, i) = textBool(v); }
QString SensClass::Costs(int i) const { return cell(mCosts, i); }
void SensClass::setCosts(int i, const QString &v) { cell(mCosts, i) = v; }
int SensClass::Color(int i) const { return cell(mColor, i); }
void SensClass::setColor(int i, int v) { cell(mColor, i) = v; }

// The factor between a criterion's drawn row and its part in the drawn overall row. In ideal mode
// each row is divided by its own sum, so weight times drawn priority no longer adds up to the
// overall; multiplying by this ratio of sums mends that. A row summing to 2.0 against an overall
// sum of 1.6 gives 1.25. Outside ideal mode it is 1.
float SensClass::overallShare(int i) const {
    if (mSynIdeal == 0) return 1.0f;
    float row = 0.0f, overall = 0.0f;
    for (int j = 1; j <= mNumAlt; ++j) {
        row += cell(mUNPriority, i, j);
        overall += cell(mUNPriority, 0, j);
    }
    return overall > 0.0f ? row / overall : 0.0f;
}

QColor SensClass::altColor(int j) const {
    if (j >= 1 && j <= 9) return DynamicLayout::paletteColor(Color(j));
    // Alternatives from 10 on take their colour from the random table by place, not by name, so
    // after a sort the colour stays with the place. An index beyond the table gives grey.
    if (size_t(j) < mC3.size())
        return QColor(std::min(mC3[size_t(j)][1], 255), std::min(mC3[size_t(j)][2], 255), std::min(mC3[size_t(j)][3], 255));
    return QColor(Qt::gray);
}

// ---- weight algebra -----------------------------------------------------------------

void SensClass::ensureBase(int c) {
    if (mBase.valid && mBase.chld == c) return;
    const float wc = w(c);
    const float free = 1.0f - wc;
    mBase.share.assign(size_t(mNumCrit) + 1, 0.0f);
    mBase.rest.assign(size_t(mNumAlt) + 1, 0.0f);
    // Solves overall = wc * own + (1 - wc) * rest for rest. Close to wc = 1 the division would
    // blow up the rounding errors of the floats, hence the limit and the other way of working
    // below.
    if (free > 0.001f) {
        for (int i = 1; i <= mNumCrit; ++i)
            if (i != c) mBase.share[size_t(i)] = mW[size_t(i)] / free;
        for (int j = 1; j <= mNumAlt; ++j)
            mBase.rest[size_t(j)] = (mUNPriority[0][size_t(j)] - wc * mUNPriority[size_t(c)][size_t(j)]) / free;
    } else {
        // The criterion holds (nearly) all the weight: the others' shares and
        // the alternatives' standing without it come from their own rows.
        float others = 0.0f;
        for (int i = 1; i <= mNumCrit; ++i)
            if (i != c) others += std::max(mW[size_t(i)], 0.0f);
        // If the other criteria have no weight at all they share equally: with four criteria each
        // of the other three gets 1/3. The max keeps the divisor at 1 or more.
        for (int i = 1; i <= mNumCrit; ++i)
            if (i != c)
                mBase.share[size_t(i)] = others > 0.0f ? std::max(mW[size_t(i)], 0.0f) / others
                                                       : 1.0f / float(std::max(mNumCrit - 1, 1));
        // With free near 0 the overall row says almost nothing about the other criteria, so the
        // standing without c is summed from their own rows instead.
        for (int j = 1; j <= mNumAlt; ++j) {
            float r = 0.0f;
            for (int i = 1; i <= mNumCrit; ++i)
                if (i != c) r += mBase.share[size_t(i)] * mUNPriority[size_t(i)][size_t(j)];
            mBase.rest[size_t(j)] = r;
        }
    }
    mBase.chld = c;
    mBase.valid = true;
}

// Derives the drawn rows from the working rows: divided by their sums in ideal mode, copied as
// they are otherwise. Anything written to mPriority alone is overwritten here.
void SensClass::rebuildShown() {
    if (mSynIdeal != 0) {
        for (int i = 0; i <= mNumCrit; ++i) {
            float s = 0.0f;
            for (int j = 1; j <= mNumAlt; ++j) s += mUNPriority[size_t(i)][size_t(j)];
            // A row that sums to 0 cannot be divided, so its drawn values stay as they were.
            if (s > 0.0f)
                for (int j = 1; j <= mNumAlt; ++j) mPriority[size_t(i)][size_t(j)] = mUNPriority[size_t(i)][size_t(j)] / s;
        }
    } else {
        for (int i = 0; i <= mNumCrit; ++i) {
            const auto from = mUNPriority[size_t(i)].begin() + 1;
            std::copy(from, from + mNumAlt, mPriority[size_t(i)].begin() + 1);
        }
    }
}

// Moves the overall row to where criterion mChld has delta more weight. The weights themselves
// stay, so this must run before CritWeightsCalc for the same step; the other way round delta would
// be added twice. delta is changed in place to the step really made, so the caller can pass that
// on: at a weight of 0.3 a step of 0.9 comes back as 0.7.
void SensClass::AltWeightsCalc(float &delta) {
    const int c = mChld;
    if (c >= 1 && c <= mNumCrit) {
        const float wc = w(c);
        // A weight at the top moves no further up; it may always come down.
        if (wc >= 0.999f && delta > 0.0f) {
            delta = 0.0f;
            return;
        }
        // No weight goes below 0 or above 1.
        if (wc + delta > 1.0f) delta = 1.0f - wc;
        if (wc + delta < 0.0f) delta = -wc;
        // Comes before the overall row is written, because a new split is worked out from that row
        // together with the present weight, and the two have to belong together.
        ensureBase(c);
        const float moved = wc + delta;
        // No overall priority goes below 0: a standing without the criterion
        // that rounding (or a handed-over overall row that is not quite the
        // weighted sum of its criteria) puts under 0 counts as 0.
        for (int j = 1; j <= mNumAlt; ++j)
            mUNPriority[0][size_t(j)] = std::max(
                0.0f, moved * mUNPriority[size_t(c)][size_t(j)] + (1.0f - moved) * mBase.rest[size_t(j)]);
    }
    rebuildShown();
}

// The drawn overall row for criterion c at weight x, without moving any weight or priority; just
// the cached split may be renewed. An own priority of 0.5 and a standing of 0.3 without c give
// 0.35 at x = 0.25. Slot 0 is unused, x is not limited here, and a criterion out of range gives
// zeros.
std::vector<float> SensClass::overallAtWeight(int c, float x) {
    std::vector<float> row(size_t(std::max(mNumAlt, 0)) + 1, 0.0f);
    if (c < 1 || c > mNumCrit) return row;
    ensureBase(c);
    float sum = 0.0f;
    for (int j = 1; j <= mNumAlt; ++j) {
        // As AltWeightsCalc moves it, 0 at the least.
        row[size_t(j)] = std::max(0.0f, x * mUNPriority[size_t(c)][size_t(j)] + (1.0f - x) * mBase.rest[size_t(j)]);
        sum += row[size_t(j)];
    }
    if (mSynIdeal != 0 && sum > 0.0f)
        for (int j = 1; j <= mNumAlt; ++j) row[size_t(j)] /= sum;
    return row;
}

// Gives criterion chld its new weight and spreads what is left over the others by their shares, so
// their proportions to each other stay the same and the weights go on adding up to 1. delta is
// limited as in AltWeightsCalc, but the caller does not see the limited value.
void SensClass::CritWeightsCalc(float delta, int chld) {
    if (chld >= 1 && chld <= mNumCrit) {
        const float wc = w(chld);
        if (wc + delta > 1.0f) delta = 1.0f - wc;
        if (wc + delta < 0.0f) delta = -wc;
        ensureBase(chld);
        const float moved = wc + delta;
        // mBase stays valid, as the shares and the standing without chld do not depend on the
        // weight being moved. That is what lets the next step of a drag start from the same split.
        for (int i = 1; i <= mNumCrit; ++i)
            if (i != chld) mW[size_t(i)] = (1.0f - moved) * mBase.share[size_t(i)];
        mW[size_t(chld)] = moved;
        return;
    }
    // A criterion index outside the criteria (0 before any is chosen).
    const float wc = w(chld);
    const float r = 1.0f - (wc + delta);
    if (wc != 1.0f)
        for (int i = 1; i <= mNumCrit; ++i)
            if (i != chld) mW[size_t(i)] = r * mW[size_t(i)] / (1.0f - wc);
    mW[size_t(chld)] = wc + delta;
}

void SensClass::setWeightsBack() {
    for (int i = 1; i <= mNumCrit; ++i) {
        mW[size_t(i)] = cell(mOW, i);
        // A weight of 0 goes in as a tiny positive number, too small to show in any sum. With home
        // weights 1, 0 and 0, ensureBase then finds a total of 2e-20 for the others and gives each
        // a share of one half.
        if (mW[size_t(i)] == 0.0f) mW[size_t(i)] = 1e-20f;
    }
    mBase.valid = false;
}

// Divides in place, so both callers first fill mPriority with the working rows. A row that sums to
// 0 is left alone.
void SensClass::normalisePriorities() {
    for (int i = 0; i <= mNumCrit; ++i) {
        float s = 0.0f;
        for (int j = 1; j <= mNumAlt; ++j) s += mPriority[size_t(i)][size_t(j)];
        if (s > 0.0f)
            for (int j = 1; j <= mNumAlt; ++j) mPriority[size_t(i)][size_t(j)] /= s;
    }
}

// Goes back to mSAVEPriority and not to the originals, because the saved rows are in the sorted
// order when the windows are sorted.
void SensClass::resetPriority() {
    for (int i = 0; i <= mNumCrit; ++i)
        for (int j = 1; j <= mNumAlt; ++j) {
            mUNPriority[size_t(i)][size_t(j)] = cell(mSAVEPriority, i, j);
            mPriority[size_t(i)][size_t(j)] = mUNPriority[size_t(i)][size_t(j)];
        }
    // The mode of this coordinator's numbers, not that of the current main window.
    if (mSynIdeal != 0) normalisePriorities();
    mBase.valid = false;
}

// Undoes the dragging. Weights and priorities go back together, since ensureBase reads them as one
// state. All loaded windows are told, hidden ones too, unlike in Update_Screens.
void SensClass::HomeJudgments() {
    setWeightsBack();
    resetPriority();
    clsMousePointer mp;
    mp.SetCursor();
    FlagGuard<bool> g(mUpdateChanges, true);
    sendToWindows(QStringLiteral("repaint"), loadedWindows());
}

float SensClass::scaleTop(float largest) {
    if (largest < 0.999999f) {
        const float tenfold = 10.0f * largest;
        // Seven significant digits, so that 2.9999999 counts as 3.
        const double t = QString::number(double(tenfold), 'g', 7).toDouble();
        const int d = t < 1.0 ? 0 : int(std::floor(t)) % 10;
        return float(d + 1) / 10.0f;
    }
    return 1.0f;
}

// The first index of the table is the row, although the column count comes first among the
// parameters. Row 0 and column 0 are left out, and a table without positive values gives the
// smallest scale, 0.1.
void SensClass::Get_Y_Scale_Multiplier(const std::vector<std::vector<float>> &AAray, int NumCols, int numRows) {
    float m = 0.0f;
    for (int row = 1; row <= numRows; ++row)
        for (int col = 1; col <= NumCols; ++col)
            if (cell(AAray, row, col) > m) m = cell(AAray, row, col);
    mMymult = scaleTop(m);
}

// ---- windows ----------------------------------------------------------------------

namespace {
// A word's place in its list is the window kind handed to openWindow, so the order of both lists
// matters. A word that is in neither place gives 0, which the callers take as no single window.
int kindOfWord(const QString &word, bool commandWords) {
    static const char *const doIt[] = {"", "PERFORMANCE", "DYNAMIC", "GRADIENT", "DIFFERENCE", "2D"};
    static const char *const window[] = {"", "PERF", "DYN", "GRAD", "DIFF", "TWOD"};
    for (int k = 1; k <= 5; ++k)
        if (word == QLatin1String(commandWords ? window[k] : doIt[k])) return k;
    return 0;
}
} // namespace

bool SensClass::allModal() const { return mModel && ModelFields::allModal(*mModel); }

QString SensClass::mainPersonText() const {
    return mHost ? mHost->cmbPersonText() : QString();
}

QString SensClass::mainWRT() const { return mModel ? ModelFields::groupWRT(*mModel) : QString(); }

void SensClass::pumpMainEvents() const {
    if (mModel) Guards::DoEvents(ModelFields::callFromDoEvents(*mModel));
}

void SensClass::setMainSensOpen(bool open) {
    if (mModel) ModelFields::sensOpen(*mModel) = open;
}

// The kind becomes part of the command key, so kind 3 gives "ID_SensDo_3"; fourAvailable passes 6
// for the group of four. The message box is for a coordinator without a host.
void SensClass::notAvailable(int kind) {
    const QString key = QStringLiteral("ID_SensDo_%1").arg(kind);
    if (mHost) {
        mHost->subCommandNotImplemented(key);
        return;
    }
    Prompt::MsgBox(QStringLiteral("This graph is not available in this version of Quorvane."), Prompt::vbInformation,
                   QStringLiteral("Quorvane"), nullptr);
}

SensWindow *SensClass::frmSens(int i) const {
    if (i < 1 || i > 5) outOfRange();
    return mWindows[size_t(i)];
}

// A null window is refused here, but frmSens can still return null for a slot whose window is
// gone, so its callers have to test.
void SensClass::setFrmSens(int i, SensWindow *window) {
    if (i < 1 || i > 5) outOfRange();
    if (!window) throw QvError(QvError::TypeMismatch, QStringLiteral("Type mismatch"));
    mWindows[size_t(i)] = window;
}

QVariant SensClass::frmLoaded(int i) const {
    if (i < 1 || i > 5) outOfRange();
    return mLoaded[size_t(i)];
}

void SensClass::setFrmLoaded(int i, const QVariant &value) {
    if (i < 1 || i > 5) outOfRange();
    mLoaded[size_t(i)] = value.toInt();
    bool any = false;
    for (int k = 1; k <= 5; ++k) any = any || mLoaded[size_t(k)] != 0;
    // A window that opens by a window command ("OPENFOUR" after the windows
    // closed) counts as open for the main window too, so its next sensitivity
    // command finds this coordinator instead of leaving these windows behind.
    if (any) {
        if (value.toInt() != 0) setMainSensOpen(true);
        return;
    }
    // Reached when all five slots are 0. The signal goes out last, so its receivers find the main
    // window's flag already cleared.
    setMainSensOpen(false);
    emit allWindowsClosed();
}

// An unknown form name gives an invalid QVariant, not 0, so the caller has to test for it before
// using the number.
QVariant SensClass::SensFrmNumber(const QString &formName) {
    for (int k = 1; k <= 5; ++k)
        if (formName == SensWindow::formName(k)) return k;
    return QVariant();
}

// The list of loaded windows is shared by all coordinators, hence the test of the parent. Its load
// order is kept, and ArrangeWindows deals out the tiles by it.
QList<SensWindow *> SensClass::loadedWindows() const {
    QList<SensWindow *> list;
    for (SensWindow *w : SensWindow::loadedInOrder())
        if (w->mParentSensClass == this) list << w;
    return list;
}

void SensClass::sendToWindows(const QString &word, const QList<SensWindow *> &windows) {
    for (const QPointer<SensWindow> w : windows) {
        if (!w || !w->isLoaded() || !w->Trick) continue;
        // One window failing to draw leaves the others to be told.
        try {
            // The word goes in before the value is set, so that whatever the change of value sets
            // off can read it.
            w->Trick->Tag = word;
            w->Trick->setValue(true);
        } catch (...) {
        }
    }
}

void SensClass::openWindow(int kind, bool modal, bool onlyLoad) {
    SensWindow *w = frmSens(kind);
    if (!w) return;
    // Set before Load, so the window can reach its figures while it loads and is found by
    // loadedWindows.
    w->mParentSensClass = this;
    w->Load();
    if (onlyLoad || !w->isLoaded()) return;
    if (modal && !w->isVisible()) {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        // Runs until the window is closed.
        QEventLoop loop;
        QObject::connect(w, &SensWindow::windowHidden, &loop, &QEventLoop::quit);
        // The loop has to end as well when the window is deleted without being hidden first. After
        // the loop the window may no longer exist, so it is not touched again.
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

void SensClass::openIfAvailable(int kind, bool modal, bool onlyLoad) {
    if (!SensPlots::available(kind)) {
        notAvailable(kind);
        return;
    }
    openWindow(kind, modal, onlyLoad);
}

QList<int> SensClass::fourAvailable() {
    QList<int> kinds;
    for (const int k : {1, 2, 3, 4})
        if (SensPlots::available(k)) kinds << k;
    if (kinds.isEmpty()) notAvailable(6);
    return kinds;
}

void SensClass::showFour(const QList<int> &kinds) {
    for (const int k : {1, 2, 4, 3})
        if (kinds.contains(k) && frmSens(k)->isLoaded()) frmSens(k)->show();
}

// The kind comes from mTypeSens, set by passData, not from the argument. Initialize1 runs first
// because the slots must hold windows before one can be opened.
void SensClass::DoIt(const QString &Stype) {
    Initialize1(Stype);
    const bool modal = allModal();
    // Without a visible main window the graphs are loaded but not shown; having no owner widget at
    // all counts the same.
    const bool mainHidden = !ownerWidget() || !ownerWidget()->isVisible();
    if (const int kind = kindOfWord(mTypeSens, false)) {
        openIfAvailable(kind, modal, mainHidden);
        return;
    }
    if (mTypeSens == QLatin1String("FOUR")) {
        const QList<int> kinds = fourAvailable();
        if (kinds.isEmpty()) return;
        // A modal window blocks until it is closed, so four side by side are impossible and just
        // the first available one opens.
        if (modal) {
            openWindow(kinds.first(), true, mainHidden);
            return;
        }
        // Loaded hidden, then tiled, then shown, so the windows appear in their places instead of
        // jumping there.
        for (int k : kinds) openWindow(k, false, true);
        if (mainHidden) return;
        ArrangeWindows(1);
        showFour(kinds);
        return;
    }
    Prompt::MsgBox(QStringLiteral("Not defined."), Prompt::vbOKOnly, QStringLiteral("Quorvane"),
                   ownerWidget());
}

void SensClass::Window(const QString &what) {
    const bool modal = allModal();
    if (what == QLatin1String("HOME")) {
        HomeJudgments();
        return;
    }
    if (const int kind = kindOfWord(what, true)) {
        openIfAvailable(kind, modal, false);
        return;
    }
    if (what == QLatin1String("ARRANGE")) {
        ArrangeWindows(1);
    } else if (what == QLatin1String("OPENFOUR")) {
        const QList<int> kinds = fourAvailable();
        if (kinds.isEmpty()) return;
        CloseAllSensWindows();
        for (int k : kinds) openWindow(k, false, true);
        mTypeSens = QStringLiteral("FOUR");
        ArrangeWindows(1);
        showFour(kinds);
        // The first pass placed hidden windows; this one works with the frames they have now that
        // they are shown.
        ArrangeWindows(1);
    } else if (what == QLatin1String("CLOSEALL")) {
        CloseAllSensWindows();
        // The next handover may now replace the originals and Initialize1 makes new windows.
        // OPENFOUR closes windows too but leaves this flag, so it reopens on the same figures.
        mInitialized = false;
    }
}

void SensClass::CloseAllSensWindows() {
    if (!allModal()) {
        for (int k = 1; k <= 5; ++k)
            if (SensWindow *w = mWindows[size_t(k)]) w->Unload();
    } else {
        // Modal windows go from the top: the active one first, again and again.
        QList<QPointer<SensWindow>> open;
        for (SensWindow *w : loadedWindows()) open << w;
        while (!open.isEmpty()) {
            QWidget *active = QApplication::activeWindow();
            auto it = std::find_if(open.begin(), open.end(), [&](const QPointer<SensWindow> &w) { return w == active; });
            // None of them is active (hidden, or under another window): the first goes.
            if (it == open.end()) it = open.begin();
            if (*it) (*it)->Unload();
            // Each round takes one entry off the list whether or not Unload closed the window, so
            // the loop ends even if one stays open.
            open.erase(it);
        }
    }
    setMainSensOpen(false);
}

void SensClass::Update_Screens(qint32) {
    clsMousePointer mp;
    mp.SetCursor();
    FlagGuard<bool> g(mUpdateChanges, true);
    QList<SensWindow *> receivers;
    const SensWindow *twoD = mWindows[kindTwoD];
    const bool projections = twoD && twoD->plot() && twoD->plot()->showsProjections();
    for (SensWindow *w : loadedWindows()) {
        if (!w->isVisible()) continue;
        // The performance, dynamic, gradient and difference graphs are told at each change; the
        // two-dimensional one joins them while its plot shows projections.
        if (w->kind() <= kindDifference || (w->kind() == kindTwoD && projections)) receivers << w;
    }
    sendToWindows(QStringLiteral("repaint"), receivers);
}

// Sizes are matched as exact text. 800 x 600 gives 768 / 600 = 1.28, and a size not listed, such
// as 1920 x 1080, keeps the factor from before.
double SensLayout::screenFactor(const QSize &pixels, double previous) {
    const QString text = QStringLiteral("%1 x %2").arg(pixels.width()).arg(pixels.height());
    for (const char *s : {"640 x 480", "1024 x 768", "1152 x 864", "1280 x 864"})
        if (text == QLatin1String(s)) return 1.0;
    if (text == QLatin1String("800 x 600")) return 768.0 / 600.0;
    return previous;
}

// Tiles in twips, counted from 1 with slot 0 unused; any n outside 2..5 gives an empty list. Two
// or three windows are stacked at full width: with H = 9000 and n = 3 the tops are 0, 3000 and
// 6000.
std::vector<QRect> SensLayout::arrange(int n, int W, int H, double factor, int fifthLeft) {
    std::vector<QRect> r;
    if (n < 2 || n > 5) return r;
    r.resize(size_t(n) + 1);
    if (n <= 3) {
        for (int k = 1; k <= n; ++k) r[size_t(k)] = QRect(0, toInt(double(H) * (k - 1) / n), W, toInt(double(H) / n));
        return r;
    }
    const int width = toInt(W / 2.0);
    const int height = toInt(H / 2.0 - 200.0 * factor);
    for (int k = 1; k <= n; ++k) {
        const int left = (k == 1 || k == 3) ? 0 : (k == 2 || k == 4) ? width : fifthLeft;
        r[size_t(k)] = QRect(left, 0, width, height);
    }
    // With W = 16000, H = 12000 and factor 1 the upper tiles are 8000 by 5800 and the lower ones
    // start at 5810. The sum uses height() because QRect's bottom() lies one less than top plus
    // height.
    r[3].moveTop(r[1].top() + r[1].height() + 10);
    r[4].moveTop(r[2].top() + r[2].height() + 10);
    // A fifth window lies over the middle of the other four, half the area wide and high.
    if (n == 5) r[5] = QRect(toInt(W / 4.0), toInt(H / 4.0), width, toInt(H / 2.0));
    return r;
}

void SensClass::ArrangeWindows(int) {
    QScreen *screen = ownerWidget() && ownerWidget()->screen() ? ownerWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    mScreenFactor = SensLayout::screenFactor(screen->geometry().size(), mScreenFactor);
    // The windows are tiled, frames included, on the area the task bar leaves.
    const QRect area = screen->availableGeometry();
    const int W = toInt(Twips::fromPixelsX(area.width()));
    const int H = toInt(Twips::fromPixelsY(area.height()));
    const QList<SensWindow *> windows = loadedWindows();
    const int n = int(windows.size());
    // The same range that SensLayout::arrange accepts, so r has an entry for each window below. A
    // single window stays where it is.
    if (n < 2 || n > 5) return;
    // A minimised or maximised window is brought back to normal first, so that the place and size
    // given below apply to it.
    for (SensWindow *w : windows)
        if (w->isMinimized() || w->isMaximized()) w->showNormal();
    const int fifthLeft = n == 5 ? toInt(Twips::fromPixelsX(windows[4]->pos().x())) : 0;
    const std::vector<QRect> r = SensLayout::arrange(n, W, H, mScreenFactor, fifthLeft);
    for (int k = 1; k <= n; ++k) {
        SensWindow *w = windows[k - 1];
        const QRect &g = r[size_t(k)];
        mIE = true;
        FitTexts::keepArrangedWidth(w);
        // Edges, not sizes, are turned into pixels, so that neighbouring
        // tiles meet without a pixel of overlap from the rounding.
        const QPoint from(Twips::toPixelsX(g.left()), Twips::toPixelsY(g.top()));
        // The lower tiles start a step below the upper ones: where that takes
        // them past the area's bottom they end there, their status lines whole.
        const QPoint to(std::min(Twips::toPixelsX(g.left() + g.width()), area.width()),
                        std::min(Twips::toPixelsY(g.top() + g.height()), area.height()));
        const QSize tile(to.x() - from.x(), to.y() - from.y());
        // The tile is the window's size as it lays itself out, however small.
        const QMargins frame = Globals::fcnFrameMargins(w);
        // A frame larger than the tile would leave a negative size, so at least one pixel each way
        // is kept.
        const QSize inside = tile.shrunkBy(frame).expandedTo(QSize(1, 1));
        w->setTileSize(inside);
        // The inside is placed where the frame will hold it: a window the
        // window manager has not framed yet (hidden, or shown a moment ago)
        // gets its frame around that place, never its title bar above the
        // tile, over the status line of the tile above it.
        w->setGeometry(QRect(area.topLeft() + from + QPoint(frame.left(), frame.top()), inside));
        mIE = false;
    }
}

// Starts again from the originals in either direction, so unsorting is simply a rebuild without
// the sort. The originals are never reordered, which keeps takeModelFigures comparing like with
// like. Dragged weights go home.
void SensClass::ToggleSort() {
    mSS = mSS ? 0 : -1;
    clsMousePointer mp;
    mp.SetCursor();
    mInitialized = false;
    Initialize2();
    if (mSS) {
        // Insertion sort by overall priority, largest first; ties keep their order.
        std::vector<int> order(size_t(mNumAlt) + 1, 0);
        std::vector<float> key(size_t(mNumAlt) + 1, 0.0f);
        for (int k = 1; k <= mNumAlt; ++k) {
            order[size_t(k)] = k;
            key[size_t(k)] = mPriority[0][size_t(k)];
        }
        // order[k] ends as the old place of the alternative now at place k: keys 0.2, 0.5 and 0.3
        // give the order 2, 3, 1. The strict comparison is what keeps ties in sequence.
        for (int k = 2; k <= mNumAlt; ++k)
            for (int m = k; m >= 2 && key[size_t(m)] > key[size_t(m) - 1]; --m) {
                std::swap(key[size_t(m)], key[size_t(m) - 1]);
                std::swap(order[size_t(m)], order[size_t(m) - 1]);
            }
        // Copies, because the loop below overwrites places that it still has to read from.
        const auto names = mAltName;
        const auto infeasible = mLnlInfeas;
        const auto costs = mCosts;
        const auto priorities = mPriority;
        const auto working = mUNPriority;
        const int bound = std::max(mNumAlt, mNNmax);
        mPriority = table<float>(mNumCrit, bound);
        mUNPriority = table<float>(mNumCrit, bound);
        mLnlInfeas.assign(size_t(bound) + 1, false);
        for (int k = 1; k <= mNumAlt; ++k) {
            const size_t from = size_t(order[size_t(k)]);
            mAltName[size_t(k)] = names[from];
            mLnlInfeas[size_t(k)] = infeasible[from];
            mCosts[size_t(k)] = costs[from];
            for (int i = 0; i <= mNumCrit; ++i) {
                mPriority[size_t(i)][size_t(k)] = priorities[size_t(i)][from];
                mUNPriority[size_t(i)][size_t(k)] = working[size_t(i)][from];
            }
        }
    }
    // The working rows in their new order are the new home.
    mSAVEPriority = mUNPriority;
    CritWeightsCalc(0.0f, mChld);
    HomeJudgments();
    QPointer<QWidget> active = QApplication::activeWindow();
    for (const QPointer<SensWindow> w : loadedWindows()) {
        try {
            if (!w) continue;
            if (w->mnuSortUnsort) w->mnuSortUnsort->setText(mSS ? QStringLiteral("&Unsort") : QStringLiteral("&Sort"));
            w->Trick->Tag = QStringLiteral("resize");
            w->Trick->setValue(true);
        } catch (...) {
            // a window that fails to lay out leaves the others to be told
        }
    }
    // Laying out the windows can shift the activation, so the window that was active before gets
    // it back.
    if (active) active->activateWindow();
}

// Labels count from 1 and y runs downwards. Going from the lowest label up, each one that would
// reach into the one below is moved up to sit on it: tops of 300 and 280 with heights of 50 become
// 300 and 250. With overlap the tops stay. The result lists the labels lowest first.
std::vector<int> SensLayout::arrangeLegend(std::vector<LegendBox> &boxes, bool overlap) {
    const int n = int(boxes.size()) - 1;
    std::vector<int> order(size_t(std::max(n, 0)) + 1, 0);
    std::vector<double> top(size_t(std::max(n, 0)) + 1, 0.0);
    for (int j = 1; j <= n; ++j) {
        order[size_t(j)] = j;
        top[size_t(j)] = boxes[size_t(j)].top;
    }
    // Lowest label on the screen first; equal Tops keep their index order.
    for (int pass = 1; pass <= n - 1; ++pass)
        for (int k = n; k >= 2; --k)
            if (top[size_t(order[size_t(k)])] > top[size_t(order[size_t(k) - 1])])
                std::swap(order[size_t(k)], order[size_t(k) - 1]);
    if (!overlap)
        for (int b = 2; b <= n; ++b) {
            LegendBox &L = boxes[size_t(order[size_t(b)])];
            const LegendBox &P = boxes[size_t(order[size_t(b) - 1])];
            if (L.top + L.height > P.top) L.top = P.top - L.height;
        }
    return order;
}

// Works on the places the plot has already given its labels and needs one label for each
// alternative; a missing one throws. On screen just the height changes. While a page is being
// printed it also paints the labels there.
void SensClass::subArrangeLegendLabels(SensWindow &window) {
    if (!mLegendOn) return;
    const int n = mNumAlt;
    std::vector<SensLayout::LegendBox> boxes(size_t(n) + 1);
    for (int j = 1; j <= n; ++j) {
        const LegendLabel *l = cell(window.legendLabels, j);
        if (!l) outOfRange();
        boxes[size_t(j)] = {Twips::fromPixelsX(l->x()), Twips::fromPixelsY(l->y()), Twips::fromPixelsX(l->width()),
                            Twips::fromPixelsY(l->height())};
    }
    const bool overlap = mOverlapAlt != 0;
    const std::vector<int> order = SensLayout::arrangeLegend(boxes, overlap);
    const bool onPage = gSensPrintingOn && mPrintPage;
    std::vector<SensLayout::LegendBox> paper(onPage ? size_t(n) + 1 : 0);
    for (int b = 1; b <= n; ++b) {
        const int j = order[size_t(b)];
        LegendLabel *L = window.legendLabels[size_t(j)];
        const SensLayout::LegendBox &box = boxes[size_t(j)];
        L->setVisible(true);
        // The order runs from the lowest label up, so where labels overlap the higher one ends in
        // front.
        if (overlap) L->raise();
        else L->move(L->x(), Twips::toPixelsY(box.top));
        if (onPage) {
            const bool normal = !(window.isMinimized() || window.isMaximized());
            const double x1 = mPrintLeftMargin + gPrintScale * box.left;
            const double y1 = normal ? gPrintTop + gPrintScale * box.top : gPrintScaleY * box.top - gPrintScaleY * gPrintTop / 2;
            // The label's font is in points; the page's painter works in twips.
            const QFontMetricsF fm(Printing::PageDocument::pageFont(L->font()));
            // As wide as on screen, no further than the page's right margin.
            const double width = mPrintRight > x1 ? std::min(box.width, mPrintRight - x1) : box.width;
            // A box of 240 at scale 0.5 would be 120 high; if the page font needs 200, it becomes
            // 220. Because heights can grow like this, the page gets its own arrangement below
            // instead of the scaled screen places.
            paper[size_t(j)] = {x1, y1, width, std::max(gPrintScale * box.height, fm.height() + 20)};
        }
    }
    if (!onPage) return;
    // On paper the labels keep their screen places, scaled with the graph,
    // and as tall as the page's font needs; laid out again so that none
    // lies over another.
    const std::vector<int> paperOrder = SensLayout::arrangeLegend(paper, overlap);
    QPainter &page = *mPrintPage;
    for (int b = 1; b <= n; ++b) {
        const int j = paperOrder[size_t(b)];
        const LegendLabel *L = window.legendLabels[size_t(j)];
        const SensLayout::LegendBox &box = paper[size_t(j)];
        // The painter is shared with the rest of the page, so the font and pen set here are put
        // back after each label.
        page.save();
        page.setFont(Printing::PageDocument::pageFont(L->font()));
        const QRectF r(box.left, box.top, box.width, box.height);
        page.fillRect(r, L->palette().color(QPalette::Window));
        page.setPen(L->palette().color(QPalette::WindowText));
        // The text is fitted to 40 twips less than the box, which leaves about 20 free on either
        // side once it is centred.
        page.drawText(r, Qt::AlignCenter, LegendLabel::fitted(L->name(), page.font(), box.width - 40));
        page.restore();
    }
}

void setCurrentSensitivity(const QPointer<SensClass> &sens) { gSensClass = sens; }
