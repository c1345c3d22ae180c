// The session's working options and the decision-process values a host keeps
// in the model: each reads or writes one variable of the main window (auto-
// advance one of the process). No setter marks the model changed.
#include "automation/Session.h"

#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"

#include <cmath>
#include <limits>

namespace {

constexpr int ErrOverflow = 6;

// A host's value as a whole number, rounded half to even; a value that is no
// number fails with a type error, one beyond 32 bits with an overflow.
int toLong(const QVariant &value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? -1 : 0;
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok || !value.isValid()) throw QvError(QvError::TypeMismatch, QStringLiteral("Type mismatch"));
    const double r = std::nearbyint(d);
    if (r < double(std::numeric_limits<int>::min()) || r > double(std::numeric_limits<int>::max()))
        throw QvError(ErrOverflow, QStringLiteral("Overflow"));
    return int(r);
}

bool toBoolean(const QVariant &value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    return toLong(value) != 0;
}

} // namespace

bool Session::ModelAutoAdvance() const { return gProcess().gAutoAdvance; }
void Session::setModelAutoAdvance(bool value) { gProcess().gAutoAdvance = value; }

QVariant Session::ModelJudgmentOrder() const { return mFm->mOptJdgOrder; }
void Session::setModelJudgmentOrder(const QVariant &value) { mFm->mOptJdgOrder = toLong(value); }

bool Session::ShowInfoDocsDuringPairwise() const { return mFm->mShowInfoDocsDuringPairwise; }
void Session::setShowInfoDocsDuringPairwise(bool value) {
    // The documents the option opened close while it is still on.
    if (!value) mFm->subCloseInfoDocsForCurrentPair();
    mFm->mShowInfoDocsDuringPairwise = value;
}

QVariant Session::ShowInfoDocsDuringDataGrid() const { return mFm->mShowInfoDocsDuringDataGrid; }
void Session::setShowInfoDocsDuringDataGrid(const QVariant &value) {
    const bool v = toBoolean(value);
    if (!v) mFm->subCloseInfoDocsForDataGridCell();
    mFm->mShowInfoDocsDuringDataGrid = v;
}

QVariant Session::AutoSaveEvery() const { return mFm->mOptAutoSaveEvery; }
void Session::setAutoSaveEvery(const QVariant &value) { mFm->mOptAutoSaveEvery = toLong(value); }

bool Session::OptAutoSave() const { return mFm->mOptAutoSave; }
void Session::setOptAutoSave(bool value) {
    mFm->mOptAutoSave = value;
    if (!value) mFm->mOptAutoSaveEvery = 0;
}

bool Session::ReplaceAllDataAndValues() const { return mFm->mDeleteAndReplacefromCollections; }
void Session::setReplaceAllDataAndValues(bool value) { mFm->mDeleteAndReplacefromCollections = value; }

QVariant Session::NextIntensityID() const { return mFm->mNextIntensID; }
void Session::setNextIntensityID(const QVariant &value) { mFm->mNextIntensID = toLong(value); }

QVariant Session::FormulaChanged() const { return mFm->mFormulaChanged; }
void Session::setFormulaChanged(const QVariant &value) { mFm->mFormulaChanged = toBoolean(value); }

bool Session::SynthesizeForCoveringObjectivesOnly() const { return mFm->mSynForCoveringObjectivesOnly; }
void Session::setSynthesizeForCoveringObjectivesOnly(bool value) { mFm->mSynForCoveringObjectivesOnly = value; }

bool Session::SynthesisIdealMode() const { return mFm->mSynIdeal != 0; }
void Session::setSynthesisIdealMode(bool value) { mFm->mSynIdeal = value ? -1 : 0; }

qint16 Session::DecisionType() const { return mFm->mDecisionType; }
void Session::setDecisionType(qint16 value) { mFm->mDecisionType = value; }
qint16 Session::DecisionPhase() const { return mFm->mDecisionPhase; }
void Session::setDecisionPhase(qint16 value) { mFm->mDecisionPhase = value; }
qint16 Session::DecisionStep() const { return mFm->mDecisionStep; }
void Session::setDecisionStep(qint16 value) { mFm->mDecisionStep = value; }
bool Session::DecisionBottomUp() const { return mFm->mDecisionBottomUp; }
void Session::setDecisionBottomUp(bool value) { mFm->mDecisionBottomUp = value; }

int Session::DataMoveNextDiretion() const { return mFm->mDataMoveNextDirection; }
void Session::setDataMoveNextDiretion(qint64 value) {
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw QvError(ErrOverflow, QStringLiteral("Overflow"));
    mFm->mDataMoveNextDirection = qint16(value);
}

QVariant Session::TimerGridFocusInterval() const { return mFm->mTmrGridFocusInterval; }
void Session::setTimerGridFocusInterval(const QVariant &value) { mFm->mTmrGridFocusInterval = toLong(value); }
