// The session's working options and the decision-process values a host keeps
// in the model: each reads or writes one variable of the main window (auto-
// advance one of the process). No setter marks the model changed.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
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

QVariant Session::ModelJudgmentOrder() const { return modelOf(FormMain())->mOptJdgOrder; }
void Session::setModelJudgmentOrder(const QVariant &value) { modelOf(FormMain())->mOptJdgOrder = toLong(value); }

bool Session::ShowInfoDocsDuringPairwise() const { return modelOf(FormMain())->mShowInfoDocsDuringPairwise; }
void Session::setShowInfoDocsDuringPairwise(bool value) {
    // The documents the option opened close while it is still on.
    if (!value) WindowParts::subCloseInfoDocsForCurrentPair(*FormMain());
    modelOf(FormMain())->mShowInfoDocsDuringPairwise = value;
}

QVariant Session::ShowInfoDocsDuringDataGrid() const { return modelOf(FormMain())->mShowInfoDocsDuringDataGrid; }
void Session::setShowInfoDocsDuringDataGrid(const QVariant &value) {
    const bool v = toBoolean(value);
    if (!v) window().subCloseInfoDocsForDataGridCell();
    modelOf(FormMain())->mShowInfoDocsDuringDataGrid = v;
}

QVariant Session::AutoSaveEvery() const { return modelOf(FormMain())->mOptAutoSaveEvery; }
void Session::setAutoSaveEvery(const QVariant &value) { modelOf(FormMain())->mOptAutoSaveEvery = toLong(value); }

bool Session::OptAutoSave() const { return model()->mOptAutoSave; }
void Session::setOptAutoSave(bool value) {
    model()->mOptAutoSave = value;
    if (!value) modelOf(FormMain())->mOptAutoSaveEvery = 0;
}

bool Session::ReplaceAllDataAndValues() const { return model()->mDeleteAndReplacefromCollections; }
void Session::setReplaceAllDataAndValues(bool value) { model()->mDeleteAndReplacefromCollections = value; }

QVariant Session::NextIntensityID() const { return model()->mNextIntensID; }
void Session::setNextIntensityID(const QVariant &value) {
    SessionSupport::requireModelWrite(model(), "NextIntensityID");
    model()->mNextIntensID = toLong(value);
}

QVariant Session::FormulaChanged() const { return modelOf(FormMain())->mFormulaChanged; }
// The mark makes the next read recompute every participant's values.
void Session::setFormulaChanged(const QVariant &value) {
    SessionSupport::requireModelWrite(model(), "FormulaChanged");
    modelOf(FormMain())->mFormulaChanged = toBoolean(value);
}

bool Session::SynthesizeForCoveringObjectivesOnly() const { return modelOf(FormMain())->mSynForCoveringObjectivesOnly; }
void Session::setSynthesizeForCoveringObjectivesOnly(bool value) { modelOf(FormMain())->mSynForCoveringObjectivesOnly = value; }

bool Session::SynthesisIdealMode() const { return model()->mSynIdeal != 0; }
void Session::setSynthesisIdealMode(bool value) { model()->mSynIdeal = value ? -1 : 0; }

qint16 Session::DecisionType() const { return model()->mDecisionType; }
void Session::setDecisionType(qint16 value) { model()->mDecisionType = value; }
qint16 Session::DecisionPhase() const { return model()->mDecisionPhase; }
void Session::setDecisionPhase(qint16 value) { model()->mDecisionPhase = value; }
qint16 Session::DecisionStep() const { return model()->mDecisionStep; }
void Session::setDecisionStep(qint16 value) { model()->mDecisionStep = value; }
bool Session::DecisionBottomUp() const { return model()->mDecisionBottomUp; }
void Session::setDecisionBottomUp(bool value) { model()->mDecisionBottomUp = value; }

int Session::DataMoveNextDiretion() const { return modelOf(FormMain())->mDataMoveNextDirection; }
void Session::setDataMoveNextDiretion(qint64 value) {
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw QvError(ErrOverflow, QStringLiteral("Overflow"));
    modelOf(FormMain())->mDataMoveNextDirection = qint16(value);
}

QVariant Session::TimerGridFocusInterval() const { return window().mTmrGridFocusInterval(); }
void Session::setTimerGridFocusInterval(const QVariant &value) { window().setTmrGridFocusInterval(toLong(value)); }
