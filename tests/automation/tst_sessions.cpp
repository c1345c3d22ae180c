// The session's test of a model name given by a host, with no session: a
// name that is no text, a folder or a missing file is no model file.
#include "QvTest.h"

#include "automation/Session.h"

#include <QVariant>

namespace tests_sessions {

class tst_Sessions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileExists_data() {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<bool>("exists");
        const QString file = QvTest::tempPath("exists.txt");
        QVERIFY(QvTest::writeFile(file, "x"));
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("not text") << QVariant(5) << false;
        QTest::newRow("folder") << QVariant(QvTest::tempPath(QString())) << false;
        QTest::newRow("missing") << QVariant(QvTest::tempPath("missing.ahp")) << false;
        QTest::newRow("file") << QVariant(file) << true;
    }
    void fileExists() {
        QFETCH(QVariant, name);
        QFETCH(bool, exists);
        QCOMPARE(Session::FileExists(name), exists);
    }
};

QV_TEST_MAIN(tst_Sessions)
} // namespace tests_sessions

#include "tst_sessions.moc"
