// A run's own home, settings, data, cache, temporary and runtime folders
// under root, named in the environment before the application starts, so a
// test run reads and writes nothing of the user's. Header only: the program
// that links the model library alone uses it too.
#pragma once
#include <QDir>
#include <QFile>
#include <QString>

namespace QvTest {

inline void useRunFolders(const QString &root) {
    for (const char *sub : {"home", "config", "data", "state", "cache", "tmp", "runtime"}) QDir(root).mkpath(QString::fromLatin1(sub));
    auto set = [&](const char *var, const char *sub) {
        qputenv(var, QFile::encodeName(root + QLatin1Char('/') + QString::fromLatin1(sub)));
    };
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "config");
    set("XDG_DATA_HOME", "data");
    set("XDG_STATE_HOME", "state");
    set("XDG_CACHE_HOME", "cache");
    set("TMPDIR", "tmp");
    set("XDG_RUNTIME_DIR", "runtime");
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace QvTest
