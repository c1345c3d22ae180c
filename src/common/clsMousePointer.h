// The pointer guard: a command holds one for its whole duration; the pointer
// (normally the hourglass) returns to what it was when the guard ends, by any
// path. Guards nest: each restores what it found.
//   clsMousePointer mp;
//   mp.SetCursor();            // hourglass until mp goes out of scope
#pragma once
#include <QPointer>
#include <QVariant>
#include <QWidget>

class clsMousePointer {
public:
    // The classic pointer numbers.
    enum : int { vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbSizeNESW = 6, vbSizeNS = 7,
                 vbSizeNWSE = 8, vbSizeWE = 9, vbUpArrow = 10, vbHourglass = 11, vbNoDrop = 12,
                 vbArrowHourglass = 13, vbArrowQuestion = 14, vbSizeAll = 15 };

    clsMousePointer() = default;
    ~clsMousePointer();
    clsMousePointer(const clsMousePointer &) = delete;
    clsMousePointer &operator=(const clsMousePointer &) = delete;

    // Sets the pointer of target (a widget), or of the whole application when
    // none is given: the given pointer number, or the hourglass when pointer is
    // not a number. With keep the pointer stays when the guard ends.
    void SetCursor(bool keep = false, QWidget *target = nullptr, const QVariant &pointer = QVariant());

    static Qt::CursorShape shapeOf(int pointer);

private:
    bool mSet = false;
    bool mKeep = false;
    QPointer<QWidget> mTarget;
    bool mOnWidget = false;
    bool mTargetHadCursor = false;
    QCursor mPrevious;
    bool mHadOverride = false;    // the application's pointer was set when the guard started
};
