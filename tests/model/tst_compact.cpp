// Keeping a model file in shape: compaction, obsolete rows and the names of
// revert copies.
#include "ModelFixture.h"
#include "QvTest.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"

namespace tests_compact {

namespace {
QString makeModel(const QString &name) {
    const QString path = QvTest::tempPath(name);
    QFile::remove(path);
    const std::unique_ptr<ModelContext> context = QvTest::newModel();
    if (QvTest::createModel(*context, path)) qFatal("no model");
    return path;
}
qlonglong count(db::Connection &cn, const QString &table) {
    return cn.Scalar(QStringLiteral("SELECT count(*) FROM ") + db::quoteIdent(table)).toLongLong();
}
} // namespace

class tst_compact : public QObject {
    Q_OBJECT
private slots:
    void compactionKeepsEveryRow() {
        const QString path = makeModel(QStringLiteral("compact.ahp"));
        QMap<QString, qlonglong> before;
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            db::Transaction tr(cn);
            for (int i = 0; i < 3000; ++i)
                cn.Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N1', ?, ?, ?, ?)"),
                           {QStringLiteral("N%1").arg(i), QStringLiteral("N%1").arg(i + 1), 1.0 + i % 9, QString(200, QLatin1Char('x'))});
            tr.commit();
            cn.Execute(QStringLiteral("DELETE FROM Judgments WHERE J > 3"));
            for (const QString &t : cn.Tables()) before[t] = count(cn, t);
        }
        const qint64 sizeBefore = QFileInfo(path).size();
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QVERIFY(w.subCompactDatabase(path));
        QVERIFY(QFileInfo(path).size() < sizeBefore);
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        QMap<QString, qlonglong> after;
        for (const QString &t : cn.Tables()) after[t] = count(cn, t);
        QCOMPARE(after, before);
        QCOMPARE(cn.Scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        // No temporary is left beside the model.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral(".compact.ahp.compact-*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void compactionRefusedWhileAnotherConnectionHoldsTheFile() {
        const QString path = makeModel(QStringLiteral("held.ahp"));
        db::Connection other(db::Connection::fileConnectionString(path));
        other.Open();
        other.Execute(QStringLiteral("INSERT INTO AltsGlobal (AID, AltName) VALUES ('A1', 'Kept')"));
        const QByteArray before = QvTest::fileBytes(path);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("another session or program has it open"));
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QVERIFY(!w.subCompactDatabase(path));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileBytes(path), before);
        QCOMPARE(other.Scalar(QStringLiteral("SELECT AltName FROM AltsGlobal")).toString(), QStringLiteral("Kept"));
    }

    void compactionOfAFileThatIsNotADatabaseChangesNothing() {
        const QString path = QvTest::tempPath(QStringLiteral("junk.ahp"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(5000, 'j'));
        f.close();
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &w = *context;
        QVERIFY(!w.subCompactDatabase(path));
        QCOMPARE(QvTest::fileBytes(path), QByteArray(5000, 'j'));
    }

    void obsoleteRecords() {
        const QString path = makeModel(QStringLiteral("obsolete.ahp"));
        const std::unique_ptr<ModelContext> context = QvTest::newModel();
        ModelContext &m = *context;
        QvTest::setModelFile(m, path);
        m.GlobalAdoConnectionSetup();
        db::Connection &cn = *m.mAdoCn;
        const QVariant null;
        // AltsData: (AID, DATA, Note, stays)
        const QList<std::tuple<QString, QVariant, QVariant, bool>> data = {
            {"A1", "", "", false}, {"A2", "", "a note", true}, {"A3", "5", "", true}, {"A4", null, "", true}, {"A5", "", null, true}};
        for (const auto &[aid, d, note, stays] : data)
            cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, ?, 'N2', ?, ?)"), {aid, d, note});
        // Judgments: (N2, J, Note, stays)
        const QList<std::tuple<QString, double, QVariant, bool>> judgments = {
            {"N3", 0.0, "", false}, {"N4", 0.0, "why", true}, {"N5", 2.0, "", true}, {"N6", 0.0, null, true}};
        for (const auto &[n2, j, note, stays] : judgments)
            cn.Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N1', 'N2', ?, ?, ?)"), {n2, j, note});
        m.subRemoveObsoleteRecords();
        for (const auto &[aid, d, note, stays] : data)
            QVERIFY2((cn.Scalar(QStringLiteral("SELECT count(*) FROM AltsData WHERE AID = ?"), {aid}).toInt() == 1) == stays, qPrintable(aid));
        for (const auto &[n2, j, note, stays] : judgments)
            QVERIFY2((cn.Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE N2 = ?"), {n2}).toInt() == 1) == stays, qPrintable(n2));
    }

    void revertCopyNames() {
        QCOMPARE(ModelFiles::revertCopyPath(QStringLiteral("/b"), QStringLiteral("/m/My.Model.ahp"), 12), QStringLiteral("/b/My.Model.AHB0012"));
        QCOMPARE(ModelFiles::revertCopyPath(QStringLiteral("/b"), QStringLiteral("/m/Office.ahp"), 1), QStringLiteral("/b/Office.AHB0001"));
    }
};

QV_TEST_MAIN(tst_compact)

} // namespace tests_compact
#include "tst_compact.moc"
