// The file a Save As makes under a new name: a new file of the user's, with
// the rights any program gives one (0666 less the umask), whatever the
// rights of the model it copies.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "shell/WindowHandle.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tests_saveasrights {

class tst_saveasrights : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    void newCopyTakesTheUmask_data() {
        QTest::addColumn<uint>("mask");
        QTest::addColumn<uint>("mode");
        QTest::newRow("022") << 022u << 0644u;
        QTest::newRow("027") << 027u << 0640u;
        QTest::newRow("077") << 077u << 0600u;
    }
    void newCopyTakesTheUmask() {
        QFETCH(uint, mask);
        QFETCH(uint, mode);
        const QString dir = QvTest::freshFolder(QStringLiteral("saveas-umask-%1").arg(mask, 0, 8));
        const QString model = QvTest::ModelFile::create(dir + QStringLiteral("/Plan.ahp"));
        QVERIFY(::chmod(QFile::encodeName(model).constData(), 0600) == 0);
        const QString copy = dir + QStringLiteral("/Plan copy.ahp");
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        QvTest::loadInWindow(w, model);
        QVERIFY(modelOf(&w)->mAdoCn && modelOf(&w)->mAdoCn->isOpen());
        const mode_t was = ::umask(mode_t(mask));
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, copy);
        WindowCalls::mnuFileSaveAs_Click(w);
        ::umask(was);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QFileInfo(modelOf(&w)->mAdoCn->filePath()).absoluteFilePath(), copy);
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(copy).constData(), &st) == 0);
        QCOMPARE(uint(st.st_mode & 07777), mode);
        modelOf(&w)->DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_saveasrights)

} // namespace tests_saveasrights
#include "tst_saveasrights.moc"
