// Builds a model file from SQL text: a new model made from the schema, then
// the statements of the SQL file run into it in one transaction. The file
// takes its name only when it is complete.
//   make_model <statements.sql> <model.ahp>
#include "model/ModelFiles.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s statements.sql model.ahp\n", argv[0]);
        return 2;
    }
    const QString sqlPath = QString::fromLocal8Bit(argv[1]);
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QFile f(sqlPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QStringList statements = Schema::splitStatements(QString::fromUtf8(f.readAll()));
    const QString tmp = ModelFiles::temporaryBeside(target, QStringLiteral("building"));
    try {
        {
            db::Connection cn(db::Connection::fileConnectionString(tmp));
            cn.Create();
            Schema::createModel(cn);
            db::Transaction tr(cn);
            for (const QString &s : statements) cn.Execute(s);
            tr.commit();
            cn.Close();
        }
        ModelFiles::checkModel(tmp);
        ModelFiles::replaceFile(tmp, target);
    } catch (const QvError &e) {
        ModelFiles::removeQuietly(tmp);
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("%s: %d statements\n", qPrintable(target), int(statements.size()));
    return 0;
}
