// Creation of a new model database. The database is built in a temporary
// file beside the target and takes the target's name only once it is
// complete, so an existing file at that path survives any failure.
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "common/Globals.h"
#include "model/ModelFiles.h"
#include "model/Schema.h"
#include "model/SQLServer.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"
#include "platform/db/Recordset.h"
#include "platform/QvError.h"
#include "model/ModelStore.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// Builds an empty database (no tables) at path, or throws.
std::unique_ptr<db::Connection> createEmpty(const QString &path) {
    auto cn = std::make_unique<db::Connection>(db::Connection::fileConnectionString(path));
    cn->Create();
    return cn;
}

} // namespace

void ModelContext::subTableAdd(db::Connection &cat, const QString &tableName) {
    // Only the format's own tables, spelled exactly.
    const Schema::Table *t = nullptr;
    for (const Schema::Table &m : Schema::modelTables())
        if (m.name == tableName) t = &m;
    if (!t) return;

    const bool batch = t->name == QLatin1String("MProperties");
    if (batch) cat.BeginTrans();
    try {
        Schema::createTable(cat, *t, true);
        if (batch) cat.CommitTrans();
    } catch (...) {
        if (batch && cat.inTransaction()) cat.RollbackTrans();
        throw;
    }

    // What defining a table does to the window.
    if (t->name == QLatin1String("Properties")) {
        mVersion = QString::fromLatin1(Schema::LayoutVersion);
    } else if (t->name == QLatin1String("MProperties")) {
        store().mcProperties = cModelProperties();
        db::Recordset rs;
        rs.OpenTable(t->name, cat);
        while (!rs.eof()) {
            clsModelProperty p;
            p.PropertyName = rs.value(QStringLiteral("PropertyName")).toString();
            p.Value = rs.value(QStringLiteral("PValue")).toString();
            store().mcProperties.Add(p, p.PropertyName);
            rs.MoveNext();
        }
    } else if (t->name == QLatin1String("People")) {
        mPID = 0;
        mFacilitator = true;
        mNextPersonID = 1;
        mNextProConID = 1;
    }
}

QString ModelContext::markNewFile(const QString &target) {
    // A model of no session (a server model's template, made in a private
    // folder) makes no session folder for it.
    return mBackupsubfolder.isEmpty() ? QString() : fcnMarkCopyBeside(target);
}

void ModelContext::CreateNewAccessDB(const QString &newFile, int &ErrCode) {
    const QString tmp = ModelFiles::temporaryBeside(newFile, QStringLiteral("creating"));
    // Named in the session's folder while the file is made beside its
    // target: a later start removes what a run killed meanwhile left there.
    const auto unmark = qScopeGuard([mark = markNewFile(newFile)] { subRemoveCopyMark(mark); });
    // Made by the database in the session's own folder, then put beside its
    // target through a file held open.
    QString built;
    // Held from the read of a file at that name to the rename.
    std::shared_ptr<db::WriteIntent> intent;
    try {
        built = ModelFiles::privateTemporary(QStringLiteral("creating"));
        createEmpty(built)->Close();
        intent = ModelFiles::holdAgainstWriters(newFile);
        ModelFiles::copyBesideTarget(built, tmp, newFile, false);
        ModelFiles::removeQuietly(built);
    } catch (const QvError &e) {
        ModelFiles::removeQuietly(built);
        ModelFiles::removeQuietly(tmp);
        Globals::subWriteLog(QStringLiteral("CreateNewAccessDB: ") + e.message());
        questions().tell(e, ModelQuestions::Tone::Plain);
        ErrCode = e.number() ? e.number() : QvError::Generic;
        mAbort = 1;
        return;
    }
    try {
        ModelFiles::replaceFile(tmp, newFile);
    } catch (const QvError &e) {
        ModelFiles::removeQuietly(tmp);
        Globals::subWriteLog(QStringLiteral("CreateNewAccessDB: ") + e.message());
        questions().tell(e, ModelQuestions::Tone::Plain);
        ErrCode = e.number();
        mAbort = 1;
        return;
    }
    mFacilitator = true;
}

void ModelContext::CreateNewDB(QString &newFile, int &ErrCode) {
    if (mDbSource == 3) {
        // A database of that name is never replaced here.
        const QString why = SQLServer::createServerModel(*this, false);
        if (!why.isEmpty()) {
            questions().say(why, ModelQuestions::Tone::Warning);
            ErrCode = -1;
            mAbort = 1;
            return;
        }
        mFacilitator = true;
        GlobalAdoConnectionSetup();
        return;
    }
    if (mDbSource == 4) {
        questions().say(QStringLiteral("This data source is not available: SQL Server models cannot be created in this version."),
                        ModelQuestions::Tone::Warning);
        ErrCode = -1;
        mAbort = 1;
        return;
    }

    // Any kind but a server database is a model file.
    mDbSource = 1;
    const QString target = QFileInfo(newFile).absoluteFilePath();
    if (mLocation.isEmpty() && mModelName.isEmpty()) {
        mLocation = QFileInfo(target).absolutePath() + QLatin1Char('/');
        mModelName = QFileInfo(target).fileName();
    }
    const QString tmp = ModelFiles::temporaryBeside(target, QStringLiteral("creating"));
    const auto unmark = qScopeGuard([mark = markNewFile(target)] { subRemoveCopyMark(mark); });
    // Made by the database in the session's own folder, then put beside its
    // target through a file held open.
    QString built;
    auto fail = [&](const QString &message, int number) {
        ModelFiles::removeQuietly(built);
        ModelFiles::removeQuietly(tmp);
        questions().say(message);
        ErrCode = number ? number : int(QvError::Generic);
        mAbort = 1;
    };

    std::unique_ptr<db::Connection> cat;
    try {
        built = ModelFiles::privateTemporary(QStringLiteral("creating"));
        cat = createEmpty(built);
    } catch (const QvError &e) {
        fail(e.message(), e.number());
        return;
    }

    mFacilitator = true;
    try {
        for (const Schema::Table &t : Schema::modelTables()) subTableAdd(*cat, t.name);
    } catch (const QvError &e) {
        cat.reset();
        fail(e.message(), e.number());
        return;
    }

    // Confirm the facilitator's row through a connection of its own.
    try {
        auto second = cat->openSecond();
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from People where PID = 0"), *second);
        if (!rs.eof()) {
            rs.Fields(QStringLiteral("PersonName")) = QStringLiteral("Facilitator");
            rs.Update();
        }
        rs.Close();
        second->Close();
    } catch (const QvError &) {
        questions().say(QStringLiteral("Minor error has occured in the program. It will not affect your model. Please report this error to QVI"),
                        ModelQuestions::Tone::Information);
    }
    cat->Close();
    cat.reset();

    // The window lets go of its model before the new file takes the name.
    mAdoCn.reset();
    db::FileLock targetLock;
    if (QFileInfo::exists(target) && !targetLock.acquire(target, db::FileLock::Kind::Exclusive, 0)) {
        fail(QStringLiteral("The file is open in another session and cannot be replaced: ") + target, QvError::Generic);
        return;
    }
    try {
        const auto intent = ModelFiles::holdAgainstWriters(target);
        ModelFiles::copyBesideTarget(built, tmp, target);
        ModelFiles::removeQuietly(built);
        ModelFiles::replaceFile(tmp, target);
    } catch (const QvError &e) {
        fail(e.message(), e.number());
        return;
    }
    targetLock.release();
    newFile = target;

    GlobalAdoConnectionSetup();
}
