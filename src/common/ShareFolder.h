// The program's share folder (pictures, help, templates): QV_SHARE_DIR when
// set, else share/ beside the program.
#pragma once
#include <QCoreApplication>
#include <QString>

inline QString shareFolder() {
    const QString env = qEnvironmentVariable("QV_SHARE_DIR");
    if (!env.isEmpty()) return env;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/share");
}
