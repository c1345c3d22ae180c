// The image library tables, made on demand with their default picture.
#include "ModelFixture.h"
#include "QvTest.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "model/ModelChanges.h"

#include <QImage>

namespace tests_images {

namespace {
// The model works on the fixture's new model file.
void useModel(ModelContext &w, QvTest::ModelFile &model) {
    w.mDbSource = 1;
    w.mAdoCn = model.connection();
}
// The file is read anew on each call from wherever QV_SHARE_DIR points at that moment. If it
// cannot be opened, the result is an empty array.
QByteArray blankGif() {
    QFile f(qEnvironmentVariable("QV_SHARE_DIR") + QStringLiteral("/blank.gif"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

// Each test that needs a model builds its own file and context, so the tests share only the
// QV_SHARE_DIR environment variable, which one of them changes and puts back.
class tst_images : public QObject {
    Q_OBJECT
private slots:
    void theShippedPictureIsAValidGif() {
        QImage img;
        QVERIFY(img.loadFromData(blankGif(), "GIF"));
        QCOMPARE(img.size(), QSize(1, 1));
    }

    void setupMakesTheTablesOnce() {
        // Declared before the context, so the context, which works on this file's connection, is
        // destroyed first.
        QvTest::ModelFile model;
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        useModel(w, model);
        // This row exists before the set-up, so it can show below what the added IID column holds
        // for old rows: null, not the default picture's -1.
        w.mAdoCn->Execute(QStringLiteral("INSERT INTO AltsGlobal (AID, AltName) VALUES ('A1', 'Home')"));
        w.SetupImageTables();
        QVERIFY(w.mEditsNotInWorkingCopy);
        db::Connection &cn = *w.mAdoCn;
        QVERIFY(cn.TableExists(QStringLiteral("Images"), true));
        QVERIFY(cn.TableExists(QStringLiteral("ImageRefs"), true));
        QCOMPARE(cn.PrimaryKey(QStringLiteral("Images")), QStringList{QStringLiteral("IID")});
        QCOMPARE(cn.PrimaryKey(QStringLiteral("ImageRefs")), (QStringList{"OID", "IID"}));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT count(*) FROM Images")).toInt(), 1);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT IID FROM Images")).toInt(), -1);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT TextName FROM Images")).toString(), QStringLiteral("Default.gif"));
        // Comparing bytes shows that the picture is stored as it was read, not encoded again.
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT Image FROM Images")).toByteArray(), blankGif());
        QVERIFY(QDateTime::fromString(cn.Scalar(QStringLiteral("SELECT Modified FROM Images")).toString(), Qt::ISODate).isValid());
        QVERIFY(cn.ColumnExists(QStringLiteral("AltsGlobal"), QStringLiteral("IID")));
        QVERIFY(cn.Scalar(QStringLiteral("SELECT IID FROM AltsGlobal WHERE AID = 'A1'")).isNull());

        // One object may have several pictures, but not the same one twice.
        cn.Execute(QStringLiteral("INSERT INTO ImageRefs (OID, IID) VALUES ('N2', 0), ('N2', 1)"));
        // The pair ('n2', 1) differs from the stored ('N2', 1) only in case, so the error shows
        // that the key ignores case in OID.
        QVERIFY_THROWS_EXCEPTION(QvError, cn.Execute(QStringLiteral("INSERT INTO ImageRefs (OID, IID) VALUES ('n2', 1)")));

        // A second call changes nothing.
        w.changes().setUnsavedByHand(false);
        // The flag raised by the first call has just been cleared, so an edit made by this call
        // would show.
        w.SetupImageTables();
        QVERIFY(!w.mEditsNotInWorkingCopy);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT count(*) FROM Images")).toInt(), 1);
    }

    void aModelWithImagesIsLeftAlone() {
        QvTest::ModelFile model;
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        useModel(w, model);
        // An Images table alone, even with a single column, is enough for the set-up to add
        // neither ImageRefs nor the IID column.
        w.mAdoCn->Execute(QStringLiteral("CREATE TABLE Images (IID INT)"));
        w.SetupImageTables();
        QVERIFY(!w.mAdoCn->TableExists(QStringLiteral("ImageRefs")));
        QVERIFY(!w.mAdoCn->ColumnExists(QStringLiteral("AltsGlobal"), QStringLiteral("IID")));
        QVERIFY(!w.mEditsNotInWorkingCopy);
    }

    void withoutThePictureNothingIsMade() {
        const QByteArray keep = qgetenv("QV_SHARE_DIR");
        qputenv("QV_SHARE_DIR", QFile::encodeName(QvTest::tempPath(QStringLiteral("no-share"))));
        QvTest::ModelFile model;
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        useModel(w, model);
        w.SetupImageTables();
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the changed path to later tests.
        qputenv("QV_SHARE_DIR", keep);
        // A leftover Images table would make the later call below skip the set-up.
        QVERIFY(!w.mAdoCn->TableExists(QStringLiteral("Images")));
        QVERIFY(!w.mEditsNotInWorkingCopy);
        w.SetupImageTables();   // a later call completes the set-up
        QVERIFY(w.mAdoCn->TableExists(QStringLiteral("Images")));
    }
};

QV_TEST_MAIN(tst_images)

} // namespace tests_images
#include "tst_images.moc"
