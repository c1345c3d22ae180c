// The revert points' steps shared by the revert copies' tests on a model alone
// (tst_backups) and beside a window (tst_backupswindow): w is either, reached
// through its model().
#pragma once
#include "ModelFixture.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace RevertPoints {

// The goal's name stands for the state of the model.
template <class W> void setGoal(W &w, const QString &name) { QvTest::setGoalName(w.model(), name); }
inline QString goalIn(const QString &file) { return QvTest::goalNameIn(file); }

inline QList<int> numbers(const cBackups &points) {
    QList<int> out;
    for (const Backup &b : points) out << b.IDnum;
    return out;
}
template <class W> QString copyOf(W &w, int n) {
    return ModelFiles::revertCopyPath(w.model().fcnQVbackupFolder(), w.model().mAppFilename, n);
}

// Takes the points in order, each after its own change of the goal's name
// (the description stands for the state).
template <class W> void takePoints(W &w, const QStringList &descriptions) {
    for (const QString &d : descriptions) {
        setGoal(w, d);
        w.model().SaveAndMakeRevertBackup(d);
    }
}

} // namespace RevertPoints
