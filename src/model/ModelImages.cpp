// The image library tables of a model, made the first time they are needed.
#include "model/ModelContext.h"
#include "common/ShareFolder.h"
#include "model/ModelChanges.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {
QString shareDir() { return shareFolder(); }
} // namespace

void ModelContext::SetupImageTables() {
    if (!mAdoCn) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    auto cn = mAdoCn->openSecond();
    if (cn->TableExists(QStringLiteral("Images"), true)) return;

    QByteArray blank;
    {
        QFile f(QDir(shareDir()).filePath(QStringLiteral("blank.gif")));
        if (f.open(QIODevice::ReadOnly)) blank = f.readAll();
    }
    // Without the default picture nothing is set up, and a later call tries again.
    if (blank.isEmpty()) return;

    const Schema::Table &images = Schema::imageTables().at(0);
    const Schema::Table &refs = Schema::imageTables().at(1);
    db::Transaction tr(*cn);
    Schema::createTable(*cn, images, false);
    Schema::insertRow(*cn, images,
                      {{QStringLiteral("IID"), -1},
                       {QStringLiteral("Image"), blank},
                       {QStringLiteral("Modified"), QDateTime::currentDateTime()},
                       {QStringLiteral("TextName"), QStringLiteral("Default.gif")}});
    cn->Execute(QStringLiteral("ALTER TABLE \"AltsGlobal\" ADD COLUMN \"IID\" INT"));
    Schema::createTable(*cn, refs, false);
    tr.commit();
    changes().note(ModelChange::Documents);
}
