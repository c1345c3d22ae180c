// The model connection of a model shown in a window: a file that cannot be a
// model is refused with one message and left as it was, and an opened model
// tells its window once (modelSourceChanged, which the window hands its
// session as frmMainSessionModelChanged with the session's ID).
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/ModelContext.h"
#include "model/ModelWindowHooks.h"
#include "platform/db/Connection.h"
#include "platform/db/FileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

namespace tests_modelconnection {

namespace {
QString freshPath(const QString &name) {
    const QString p = QvTest::tempPath(name);
    QFile::remove(p);
    return p;
}
QString makeModel(const QString &name) { return QvTest::ModelFile::create(QvTest::tempPath(name)); }

// The window's side of the model's hooks: it shows the model, and tells its
// session of a new model source with the session's ID, as the window does.
class SessionTold : public QObject {
    Q_OBJECT
signals:
    void frmMainSessionModelChanged(int sessionID);
};

class ShownHooks : public ModelWindowHooks {
public:
    ShownHooks(ModelContext &m, SessionTold &told) : m(m), told(told) {}
    bool shownInWindow() const override { return true; }
    void modelSourceChanged() override { emit told.frmMainSessionModelChanged(m.mSessionID); }

private:
    ModelContext &m;
    SessionTold &told;
};

// A model with no window, its hooks telling w.
struct ShownModel {
    SessionTold w;
    std::unique_ptr<ModelContext> context = QvTest::newModel();
    ShownModel() { context->setWindowHooks(std::make_unique<ShownHooks>(*context, w)); }
};
} // namespace

class tst_modelconnection : public QObject {
    Q_OBJECT
private slots:
    // Files that cannot be models are refused with a message and left as they are.
    void refusedFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("inMessage");
        QTest::newRow("missing") << "missing" << "does not exist";
        QTest::newRow("text file") << "text" << "not a model database";
        QTest::newRow("damaged") << "damaged" << "damaged";
        QTest::newRow("database without model tables") << "plain" << "not a Quorvane model";
    }
    void refusedFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, inMessage);
        const QString path = freshPath(QStringLiteral("refused-") + kind + QStringLiteral(".ahp"));
        if (kind == QLatin1String("text")) {
            QVERIFY(QvTest::writeFile(path, QByteArray("This is not a database, just some text that goes on for a while.\n").repeated(100)));
        } else if (kind == QLatin1String("damaged")) {
            QFile::copy(makeModel(QStringLiteral("todamage.ahp")), path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(4096);   // every page after the first
            f.write(QByteArray(int(f.size()) - 4096, '\x5a'));
        } else if (kind == QLatin1String("plain")) {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Create();
            cn.Execute(QStringLiteral("CREATE TABLE Other (X INT)"));
        }
        const QByteArray before = QvTest::fileBytes(path);
        ShownModel shown;
        SessionTold &w = shown.w;
        ModelContext &m = *shown.context;
        m.mDbSource = 1;
        m.mLocation = QString();
        m.mModelName = path;
        QvTest::Prompts p;
        if (kind != QLatin1String("missing")) p->expectMessage(Prompt::vbOK, inMessage);
        QSignalSpy changed(&w, SIGNAL(frmMainSessionModelChanged(int)));
        m.GlobalAdoConnectionSetup();
        QV_VERIFY_PROMPTS(p);
        // One message, naming the file, without the database's own words beside ours.
        if (kind != QLatin1String("missing")) {
            QCOMPARE(p->asked().size(), 1);
            const QString said = p->asked().at(0).text;
            QVERIFY2(said.contains(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())), qPrintable(said));
            QVERIFY2(!said.contains(QLatin1Char('(')), qPrintable(said));
        }
        if (kind == QLatin1String("missing")) {
            // Nothing attempted: a closed connection, the path kept, no event.
            QVERIFY(m.mAdoCn && !m.mAdoCn->isOpen());
            QCOMPARE(m.mAppFilename, path);
            QCOMPARE(changed.count(), 0);
            QVERIFY(!QFileInfo::exists(path));
        } else {
            QVERIFY(!m.mAdoCn);
            QVERIFY(m.mAppFilename.isEmpty());
            QCOMPARE(changed.count(), 1);
            QCOMPARE(QvTest::fileBytes(path), before);
        }
    }

    void opensModelAndRaisesEventOnce() {
        const QString path = makeModel(QStringLiteral("open.ahp"));
        ShownModel shown;
        SessionTold &w = shown.w;
        ModelContext &m = *shown.context;
        m.mSessionID = 7;
        QvTest::setModelFile(m, path);
        QSignalSpy changed(&w, SIGNAL(frmMainSessionModelChanged(int)));
        m.GlobalAdoConnectionSetup();
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(m.mAppFilename, path);
        QVERIFY(m.mDeleteAndReplacefromCollections);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 7);
        // Every open connection is known to others through the lock.
        QVERIFY(db::FileLock::othersHold(path));
        m.mAdoCn.reset();
        QVERIFY(!db::FileLock::othersHold(path));
    }

};

QV_TEST_MAIN(tst_modelconnection)

} // namespace tests_modelconnection
#include "tst_modelconnection.moc"
