// Keeping a model file in shape: obsolete rows and compaction. A model file
// is only ever replaced by a complete, checked successor that is renamed over
// it; no step deletes it first.
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "common/Globals.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/QvError.h"
#include "platform/progress/ProgressWindow.h"

#include <QFileInfo>
#include <QScopeGuard>

void ModelContext::subRemoveObsoleteRecords() {
    if (!mAdoCn || !mAdoCn->isOpen()) return;
    // Right after a save the file holds the working copy, and takes the
    // removal as that save's state; otherwise the copy holds work the user
    // has not saved, and the removal waits for the save with it.
    const bool fileHoldsCopy = !mAdoCn->hasUnpublishedWrites();
    db::Transaction tr(*mAdoCn);
    int removed = mAdoCn->Execute(QStringLiteral("Delete from AltsData where DATA = '' and NOTE LIKE ''"));
    removed += mAdoCn->Execute(QStringLiteral("Delete from Judgments where J = 0 and NOTE LIKE ''"));
    if (removed > 0 && fileHoldsCopy) mAdoCn->publish();
    tr.commit();
}

bool ModelContext::subCompactWorkingCopy() {
    if (!mAdoCn || !mAdoCn->isOpen() || !mAdoCn->hasWorkingCopy() || mAdoCn->readOnly() || mAdoCn->inTransaction()) return false;
    try {
        // The copy is this session's alone: nobody else's write can be lost.
        // Other connections of the session to it (a group window, a report)
        // keep it from running, and then it waits for another time.
        const auto vacuum = [&] { mAdoCn->Execute(QStringLiteral("VACUUM")); };
        if (mAdoCn->directStatements()) ProgressWindow::besideTheWindow(vacuum);
        else vacuum();
        return true;
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("subCompactWorkingCopy: not compacted: ") + e.message());
        return false;
    }
}

bool ModelContext::subCompactDatabase(const QString &fileToCompact, db::FileLock *held) {
    const QString path = QFileInfo(fileToCompact).absoluteFilePath();
    if (!QFileInfo(path).isFile()) return false;
    // Alone with the file, or not at all.
    db::FileLock alone;
    const bool keep = held && held->held();
    if (keep ? !held->convert(db::FileLock::Kind::Exclusive, 0) : !alone.acquire(path, db::FileLock::Kind::Exclusive, 0)) {
        Globals::subWriteLog(QStringLiteral("subCompactDatabase: not compacted, another session or program has it open: ") + path);
        questions().say(QStringLiteral("The model was not compacted because another session or program has it open:\n") + path, ModelQuestions::Tone::Information);
        return false;
    }
    const auto shareAgain = qScopeGuard([&] {
        if (keep) held->convert(db::FileLock::Kind::Shared, 2000);
    });
    // From the read of the file to its rename no other program's write may
    // start or be under way: a write that is under way now is not lost under
    // the compacted copy, and one that commits while the copy is read shows
    // as a change of the file, which is then left as it is.
    const auto writerInTheWay = [&] {
        Globals::subWriteLog(QStringLiteral("subCompactDatabase: not compacted, another program is writing the model: ") + path);
        questions().say(QStringLiteral("The model was not compacted because another program is writing it:\n") + path,
                        ModelQuestions::Tone::Information);
        return false;
    };
    // A file of more than one name keeps them all: a compacted successor
    // would take one name from the others, which keep the old file and miss
    // every later save. It is compacted with the save that writes it in place.
    if (ModelFiles::linkCount(path) > 1) {
        Globals::subWriteLog(QStringLiteral("subCompactDatabase: not compacted, the model file has more than one name: ") + path);
        return false;
    }
    db::FileIdentity read;
    {
        const db::WriteIntent before(path);
        if (before.otherWriter()) return writerInTheWay();
        read = db::fileIdentity(ModelFiles::fileBehind(path));
    }
    const QString tmp = ModelFiles::temporaryBeside(path, QStringLiteral("compact"));
    // The database writes the compacted copy by its name in the session's
    // own folder; it goes beside the model through a file held open.
    QString scratch;
    try {
        scratch = ModelFiles::privateTemporary(QStringLiteral("compact"));
    } catch (const QvError &e) {
        Globals::subWriteLog(QStringLiteral("subCompactDatabase: not compacted: ") + e.message());
        return false;
    }
    const auto scratchGone = qScopeGuard([&] { ModelFiles::removeQuietly(scratch); });
    ModelFiles::BesideFile copy;
    try {
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.setHoldsLock(false);
            cn.Open();
            if (cn.readOnly()) return false;
            // The compacted copy and its check are each one call that runs
            // for about a second on a large model and cannot tell how far it
            // is: they run beside the user's thread while the window of the
            // command that compacts keeps painting. Nothing else uses this
            // connection meanwhile; one that runs through Qt SQL stays on the
            // thread that opened it.
            const auto vacuum = [&] { cn.Execute(QStringLiteral("VACUUM INTO ?"), {scratch}); };
            if (cn.directStatements()) ProgressWindow::besideTheWindow(vacuum);
            else vacuum();
            cn.Close();
        }
        QString why;
        bool same = false;
        ProgressWindow::besideTheWindow([&] { same = ModelFiles::sameContents(path, scratch, &why); });
        if (!same) throw QvError(QvError::Generic, why);
        // Nobody reads it through wider rights than the model's, from its
        // first byte; a model whose ACL or attributes it cannot keep stays
        // as it is.
        // The model as it was read is the one it replaces, and it is shaped
        // like that file alone.
        copy.create(tmp, ModelFiles::fileBehind(path), ModelFiles::Made::LikeFile, &read);
        if (!copy.keptAll())
            throw QvError(QvError::Generic, QStringLiteral("The compacted copy would not keep %1 of the model: ").arg(copy.whyNotKept()) + path);
        copy.copyFrom(scratch);
        copy.sync();
        copy.checkName();
        copy.handOn();
        // The copy is complete: what follows puts it in the model's place,
        // under the write intent taken again (the reading connection's close
        // lets every lock of this process on the file go) and only over the
        // file as it was read.
        const db::WriteIntent intent(path);
        if (intent.otherWriter()) {
            copy.discard();
            ModelFiles::removeQuietly(tmp);
            return writerInTheWay();
        }
        if (const QString change = db::identityChange(read, ModelFiles::fileBehind(path)); !change.isEmpty()) {
            const db::FileIdentity now = db::fileIdentity(ModelFiles::fileBehind(path));
            const bool elsewhere = !now.known || now.device != read.device || now.inode != read.inode;
            throw QvError(elsewhere ? ModelFiles::kNameLeadsElsewhere : QvError::Generic,
                          QStringLiteral("the model file changed while it was compacted: ") + change);
        }
        if (!mSaveQuietly) windowHooks().modelStatus(QStringLiteral("  Putting the compacted model in place..."));
        const auto statusDone = qScopeGuard([this] {
            if (!mSaveQuietly) windowHooks().modelStatus(QString());
        });
        ModelFiles::replaceFile(tmp, path);
        return true;
    } catch (const QvError &e) {
        // A compaction that cannot run leaves the model as it was, and no
        // copy of it beside the model.
        copy.discard();
        ModelFiles::removeQuietly(tmp);
        Globals::subWriteLog(QStringLiteral("subCompactDatabase: not compacted: ") + e.message());
        if (e.number() == ModelFiles::kTakenByAnother)
            questions().say(QStringLiteral("The model was not compacted: another program took or replaced the compacted copy "
                                           "before it could take the model's place. The model file is as it was.\n") + e.message(),
                            ModelQuestions::Tone::Warning);
        else if (e.number() == ModelFiles::kNameLeadsElsewhere)
            questions().say(QStringLiteral("The model was not compacted: another program replaced the model file, so its name "
                                           "now leads to another file. That file was left as it is.\n") + e.message(),
                            ModelQuestions::Tone::Warning);
        else if (e.number() == ModelFiles::kReplacedOnceInPlace)
            questions().say(QStringLiteral("The compacted model was put in place, and at once another program replaced it: the "
                                           "model's name now leads to another file, which is not this program's and was left as "
                                           "it is.\n") + e.message(),
                            ModelQuestions::Tone::Warning);
        return false;
    }
}
