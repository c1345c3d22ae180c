#include "ModelFixture.h"

#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace QvTest {

ModelFile::ModelFile() : mDir(std::make_unique<QTemporaryDir>()) {
    if (!mDir->isValid()) throw QvError(QStringLiteral("No temporary folder for a model file: ") + mDir->errorString());
    mPath = mDir->filePath(QStringLiteral("model.ahp"));
    make();
}

ModelFile::ModelFile(const QString &path) : mPath(QFileInfo(path).absoluteFilePath()) { make(); }

ModelFile::~ModelFile() {
    // Close before the temporary folder goes.
    mCn.reset();
}

void ModelFile::make() {
    if (QFileInfo::exists(mPath) && !QFile::remove(mPath))
        throw QvError(QStringLiteral("The file cannot be replaced: ") + mPath);
    mCn = std::make_shared<db::Connection>(db::Connection::fileConnectionString(mPath));
    mCn->Create();
    Schema::createModel(*mCn);
}

QString ModelFile::create(const QString &path) {
    ModelFile f(path);
    return f.path();
}

QString ModelFile::folder() const { return QFileInfo(mPath).absolutePath(); }

db::Connection &ModelFile::cn() const {
    if (!mCn) throw QvError(QStringLiteral("The fixture's model file is closed: ") + mPath);
    return *mCn;
}

int ModelFile::exec(const QString &sql, const QVariantList &values) { return cn().Execute(sql, values); }

int ModelFile::execRows(const QString &sql, const QList<QVariantList> &rows) {
    db::Connection &c = cn();
    db::Transaction tr(c);
    int n = 0;
    for (const QVariantList &r : rows) n += c.Execute(sql, r);
    tr.commit();
    return n;
}

QVariant ModelFile::scalar(const QString &sql, const QVariantList &values) { return cn().Scalar(sql, values); }

void ModelFile::close() { mCn.reset(); }

void ModelFile::reopen() {
    mCn = std::make_shared<db::Connection>(db::Connection::fileConnectionString(mPath));
    mCn->Open();
}

} // namespace QvTest
