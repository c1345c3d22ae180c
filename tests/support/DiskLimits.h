// Disks that refuse writes, for tests of what the program does when they do:
// a small filesystem that can be filled up (with data or with files), and
// file permissions that hold even for a test run with administrator rights.
#pragma once
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <linux/capability.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace QvTest {

// A tmpfs mounted at folder, unmounted when this ends; mounted()
// is false where the process may not mount.
class SmallDisk {
public:
    // options: "size=3m", and "nr_inodes=" for a disk of few files.
    SmallDisk(const QString &folder, const QString &options) : mFolder(folder) {
        QDir().mkpath(folder);
        QProcess p;
        p.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          options, QStringLiteral("qvtest"), folder});
        mMounted = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    ~SmallDisk() {
        if (mMounted) QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mFolder});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return mMounted; }
    // Writes a file until the filesystem refuses more.
    void fill() {
        QFile f(mFolder + QStringLiteral("/filler"));
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
    }
    // Writes a file until the filesystem has no more than bytes left
    // (to its block): a write of more fails partway through.
    void fillLeaving(qint64 bytes) {
        QFile f(mFolder + QStringLiteral("/filler"));
        if (!f.open(QIODevice::WriteOnly)) return;
        struct statvfs v {};
        if (::statvfs(QFile::encodeName(mFolder).constData(), &v) != 0) return;
        qint64 spare = qint64(v.f_bavail) * qint64(v.f_frsize) - bytes;
        const QByteArray block(4096, 'x');
        while (spare >= block.size() && f.write(block) == block.size() && f.flush()) spare -= block.size();
    }
    // Makes empty files until the filesystem refuses more (its files are
    // counted: mount it with "nr_inodes=").
    void fillFiles() {
        for (int i = 0; i < 100000; ++i) {
            QFile f(mFolder + QStringLiteral("/filler-%1").arg(i));
            if (!f.open(QIODevice::WriteOnly)) return;
        }
    }
    void makeRoom() {
        QFile::remove(mFolder + QStringLiteral("/filler"));
        for (const QString &f : QDir(mFolder).entryList({QStringLiteral("filler-*")}, QDir::Files))
            QFile::remove(mFolder + QLatin1Char('/') + f);
    }

private:
    QString mFolder;
    bool mMounted = false;
};

// From this call on, file and folder permissions apply to this process even
// when it runs as the administrator, whose rights would otherwise ignore
// them (the rights to mount and the like stay). There is no way back, so a
// test file calls it in its last tests.
inline void applyPermissionsFromNowOn() {
    __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct d[2]{};
    if (syscall(SYS_capget, &h, d) != 0) return;
    const unsigned int rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    d[0].effective &= ~rights;
    d[0].permitted &= ~rights;
    d[0].inheritable &= ~rights;
    syscall(SYS_capset, &h, d);
}

} // namespace QvTest
