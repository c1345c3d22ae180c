#include "common/clsMousePointer.h"
#include "platform/EventPump.h"

#include <QGuiApplication>

Qt::CursorShape clsMousePointer::shapeOf(int pointer) {
    switch (pointer) {
    case vbArrow: return Qt::ArrowCursor;
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizeNESW: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeNWSE: return Qt::SizeFDiagCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbArrowQuestion: return Qt::WhatsThisCursor;
    case vbSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// The application's pointer is one value, as the screen's pointer is: a
// guard changes it and puts back what it found, so a guard that keeps its
// pointer is not undone by the end of an outer guard's inner ones.
void clsMousePointer::SetCursor(bool keep, QWidget *target, const QVariant &pointer) {
    if (mSet) return;   // one pointer change per guard
    if (EventPump::stoppedForGood()) return;   // the program ends without its display
    bool numeric = false;
    const int n = pointer.isValid() ? pointer.toInt(&numeric) : 0;
    const QCursor cursor(shapeOf(numeric ? n : int(vbHourglass)));
    mKeep = keep;
    if (target) {
        mOnWidget = true;
        mTarget = target;
        mTargetHadCursor = target->testAttribute(Qt::WA_SetCursor);
        mPrevious = target->cursor();
        target->setCursor(cursor);
    } else if (numeric && n == vbDefault && !QGuiApplication::overrideCursor()) {
        // The default where the program shows no pointer of its own: each
        // widget keeps its own (a text field's I-beam); one set over the
        // whole application would stay after a kept guard. Nothing to put back.
        mKeep = true;
    } else if (const QCursor *now = QGuiApplication::overrideCursor()) {
        mHadOverride = true;
        mPrevious = *now;
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
    }
    mSet = true;
}

clsMousePointer::~clsMousePointer() {
    if (!mSet || mKeep) return;
    if (mOnWidget) {
        if (!mTarget) return;   // the widget is gone
        if (mTargetHadCursor) mTarget->setCursor(mPrevious);
        else mTarget->unsetCursor();
    } else if (mHadOverride) {
        QGuiApplication::changeOverrideCursor(mPrevious);
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
    }
}
