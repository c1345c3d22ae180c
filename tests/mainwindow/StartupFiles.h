// What the tests of the start-up begin from: a model file with its goal,
// the saved settings cleared or set, and the backup folders a run that was
// stopped leaves behind.
#pragma once
#include "QvTest.h"
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "common/Registry.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace tests_startup::startup_files {


using Setup = std::function<void(db::Connection &)>;

inline QString makeModel(const QString &path, const QString &goal = QString()) {
    QFile::remove(path);
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Create();
    QvTest::createModelTablesWidePassword(cn);   // room for the stored password form
    if (!goal.isEmpty()) cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N1'"), {goal});
    cn.Close();
    return path;
}

inline void clearSettings() {
    QFile::remove(Registry::fcnUserStorePath());
    QFile::remove(Registry::fcnMachineStorePath());
}

inline void put(const QString &section, const QString &key, const QString &value) {
    Registry::subSaveSetting(section, key, value);
}

// The folder that holds every session's backup folder.
inline QString backupRoot() {
    QvTest::LoadedModel probe;
    const QString own = probe.model.fcnQVbackupFolder();
    const QString root = QFileInfo(own).absolutePath();
    probe.model.DeleteBackupFolder();
    return root;
}

// A folder as a program that has ended would leave it.
// A session's folder as a run that was stopped leaves it: the user's own,
// closed to others, with the lock file the session held.
inline QString leftBehindFolder(const QString &name) {
    const QString f = QDir(backupRoot()).filePath(name);
    QDir(f).removeRecursively();
    QDir().mkpath(f);
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile lock(db::FileLock::lockPathFor(f));
    if (lock.open(QIODevice::WriteOnly)) lock.close();
    return f;
}


} // namespace tests_startup::startup_files
