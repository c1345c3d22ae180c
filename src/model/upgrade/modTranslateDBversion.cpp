#include "model/upgrade/modTranslateDBversion.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "model/ModelFiles.h"
#include "model/Schema.h"
#include "model/upgrade/LayoutUpgrade.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"
#include "model/ModelStore.h"

#include <QFileInfo>
#include <QLocale>
#include <QTime>

namespace modTranslateDBversion {

namespace {

const QString kBeforeTranslating = QStringLiteral("Before Translating");

void log(ModelContext &w, const QString &text) {
    Globals::subWriteLog(QStringLiteral("fcnTranslateDBversion: ") + text, w.mModelName, false);
}

// The revert copy of the file as it is, before anything changes. Only the
// file is copied: nothing of the model is loaded yet that a save could write.
bool takeRevertCopy(ModelContext &w) {
    qint16 n = 1;
    if (w.mcBackups.Count() > 0) n = qint16((w.mcBackups.Item(w.mcBackups.Count()).IDnum + 1) % 10000);
    try {
        if (!w.fcnCopyFileToBackupFolder(w.mAppFilename, n)) return false;
    } catch (const QvError &e) {
        log(w, QStringLiteral("no revert copy: ") + e.message());
        return false;
    }
    w.store().mcBackups.Add(kBeforeTranslating, n, QLocale().toString(QTime::currentTime(), QLocale::LongFormat), QString::number(n));
    Guards::Quietly("fcnTranslateDBversion revert copy", [&] {
        ModelFiles::describeRevertCopy(ModelFiles::revertCopyPath(w.fcnQVbackupFolder(), w.mAppFilename, n), kBeforeTranslating);
    });
    w.windowHooks().revertPointTaken();
    return true;
}

void refuse(ModelContext &w, const QString &why) {
    QString reason = why.section(QStringLiteral("\nStatement: "), 0, 0).trimmed();
    while (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
    log(w, QStringLiteral("the model with layout %1 could not be upgraded: ").arg(w.mVersion) + why);
    w.questions().say(QStringLiteral("The model could not be upgraded: %1. The model file has not been changed.").arg(reason),
                      ModelQuestions::Tone::Warning);
}

} // namespace

bool fcnTranslateDBversion(ModelContext &w) {
    if (!w.mAdoCn || !w.mAdoCn->isOpen()) return false;
    const auto progress = w.questions().progressWindow(QObject::tr("Upgrading the model to the current layout..."), ProgressWindow::Options{});
    // A file that cannot be written cannot be upgraded: said before the question.
    if (w.mAdoCn->readOnly()) {
        log(w, QStringLiteral("the model with layout %1 is read-only and was not upgraded").arg(w.mVersion));
        w.questions().say(QStringLiteral("This model was saved in an older layout and must be upgraded before it can be opened, but the "
                                         "model file cannot be written. The model file has not been changed."),
                          ModelQuestions::Tone::Warning);
        return false;
    }
    if (!w.questions().upgradeLayout()) {
        log(w, QStringLiteral("the upgrade of the model with layout %1 was declined").arg(w.mVersion));
        return false;
    }
    const QString backup = Globals::fcnBackupFileName(w.mAppFilename);
    w.questions().say(QStringLiteral("File being converted to latest format. A backup copy of the original file will be saved as ") + backup);

    // Both copies are taken before anything in the file changes; the
    // permanent one whatever the user's option says.
    bool copied = false;
    {
        const bool keep = gProcess().gSaveBackupCopies;
        // For the copies only: the user has changed nothing by opening the model.
        FlagGuard<bool> forTheCopies(w.mUserMadeChanges, true);
        gProcess().gSaveBackupCopies = true;
        try {
            copied = takeRevertCopy(w);
            if (copied) w.windowHooks().makePermanentBackupFile();
        } catch (...) {
            gProcess().gSaveBackupCopies = keep;
            throw;
        }
        gProcess().gSaveBackupCopies = keep;
    }
    QString why;
    if (!copied || !QFileInfo(backup).isFile() || !ModelFiles::sameContents(w.mAppFilename, backup, &why)) {
        refuse(w, QStringLiteral("no backup copy of it could be made (") + backup + QLatin1Char(')'));
        return false;
    }

    Upgrade::Outcome o;
    try {
        o = Upgrade::upgradeLayout(*w.mAdoCn, w.mVersion, w.mDecisionBottomUp);
    } catch (const QvError &e) {
        refuse(w, e.message());
        return false;
    }
    w.mPeopleActive = o.peopleActive;
    w.mNextPersonID = o.nextPersonID;
    w.mVersion = QString::fromLatin1(Schema::LayoutVersion);
    log(w, QStringLiteral("the model was upgraded to layout %1").arg(w.mVersion));
    // The upgrade the user agreed to, with its backups taken, reaches the file.
    try {
        w.mAdoCn->publish();
    } catch (const QvError &e) {
        log(w, QStringLiteral("the upgraded layout reaches the file with the next save: ") + e.message());
    }
    // An upgrade that could not reach the file is the model's to save.
    if (w.mAdoCn->hasUnpublishedWrites()) w.changes().note(ModelChange::Properties);
    if (!o.notices.isEmpty())
        w.questions().say(QStringLiteral("The model was upgraded to the current layout.\n\n") + o.notices.join(QStringLiteral("\n\n")),
                          ModelQuestions::Tone::Information);
    return true;
}

} // namespace modTranslateDBversion
