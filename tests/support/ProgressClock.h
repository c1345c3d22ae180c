// Clocks for the progress windows' delay, so that a test decides when a
// command's window is due instead of making its work slow.
#pragma once
#include "platform/progress/ProgressWindow.h"

#include <atomic>

namespace QvTest {

// A clock the test moves itself (from any thread).
struct FakeProgressClock {
    std::atomic<qint64> ms{0};
    FakeProgressClock() { ProgressWindow::setClock([this] { return ms.load(); }); }
    ~FakeProgressClock() { ProgressWindow::setClock({}); }
    FakeProgressClock(const FakeProgressClock &) = delete;
    FakeProgressClock &operator=(const FakeProgressClock &) = delete;
    void advance(qint64 by) { ms += by; }
};

// Each reading a second after the one before: every window is due at its
// first chance, as in a command on a large model.
struct LateProgressClock {
    qint64 ms = 0;
    LateProgressClock() { ProgressWindow::setClock([this] { return ms += 1000; }); }
    ~LateProgressClock() { ProgressWindow::setClock({}); }
    LateProgressClock(const LateProgressClock &) = delete;
    LateProgressClock &operator=(const LateProgressClock &) = delete;
};

// Each reading a millisecond after the one before: the delay passes after
// so many readings, wherever the work takes them.
struct CountingProgressClock {
    qint64 ms = 0;
    CountingProgressClock() { ProgressWindow::setClock([this] { return ++ms; }); }
    ~CountingProgressClock() { ProgressWindow::setClock({}); }
    CountingProgressClock(const CountingProgressClock &) = delete;
    CountingProgressClock &operator=(const CountingProgressClock &) = delete;
};

} // namespace QvTest
