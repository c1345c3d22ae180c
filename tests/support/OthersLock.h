// Another program's byte-range lock on a file: a process forked for it
// (running as another user where one is given), which holds the lock until
// the fixture ends and tells it by a pipe to let go, so the test decides
// when the lock comes and goes.
#pragma once
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace QvTest {

class OthersLock {
public:
    // No user given: the process runs as the test's own user.
    static constexpr uid_t SameUser = uid_t(-1);

    OthersLock(const QString &path, uid_t user, short type, off_t start, off_t length) {
        if (::pipe(mReady) != 0 || ::pipe(mDone) != 0) return;
        const QByteArray name = QFile::encodeName(path);
        mPid = ::fork();
        if (mPid == 0) {
            char ok = 'n';
            if (user == SameUser || (::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0)) {
                const int fd = ::open(name.constData(), type == F_WRLCK ? O_RDWR : O_RDONLY);
                struct flock fl {};
                fl.l_type = type;
                fl.l_whence = SEEK_SET;
                fl.l_start = start;
                fl.l_len = length;
                if (fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0) ok = 'y';
            }
            (void)!::write(mReady[1], &ok, 1);
            char c;
            (void)!::read(mDone[0], &c, 1);
            ::_exit(0);
        }
        if (mPid > 0) (void)!::read(mReady[0], &mHeld, 1);
    }
    ~OthersLock() {
        if (mPid > 0) {
            (void)!::write(mDone[1], "x", 1);
            ::waitpid(mPid, nullptr, 0);
        }
        for (int fd : {mReady[0], mReady[1], mDone[0], mDone[1]})
            if (fd >= 0) ::close(fd);
    }
    OthersLock(const OthersLock &) = delete;
    OthersLock &operator=(const OthersLock &) = delete;
    bool held() const { return mHeld == 'y'; }

private:
    pid_t mPid = -1;
    int mReady[2]{-1, -1}, mDone[2]{-1, -1};
    char mHeld = 'n';
};

} // namespace QvTest
