// The file a Save As makes under a new name: a new file of the user's, with
// the rights any program gives one (0666 less the umask), whatever the
// rights of the model it copies; over a file, the successor of that file
// alone, never of another that a program put at its name meanwhile.
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "QvTest.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/SafeWrite.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tests_saveasrights {

class tst_saveasrights : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        QvTest::Prompts reset;
        SafeWrite::setStepHook(nullptr);
        ModelFiles::setStepHook(nullptr);
    }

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
        QvTest::LoadedModel opened;
        ModelContext &m = opened.model;
        QvTest::FileSteps &w = opened.files;
        opened.load(model);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        const mode_t was = ::umask(mode_t(mask));
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, copy);
        w.copies.mnuFileSaveAs_Click();
        ::umask(was);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QFileInfo(m.mAdoCn->filePath()).absoluteFilePath(), copy);
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(copy).constData(), &st) == 0);
        QCOMPARE(uint(st.st_mode & 07777), mode);
        m.DeleteBackupFolder();
    }

    // Save As onto an existing private file in a group folder. Another
    // program renames that file aside and renames a 0644 file of the user's
    // to its name, as the copy's private folder appears or just before the
    // copy's move: the Save As refuses (the user cancels the retry), leaves
    // both files as they are, and the session stays on its model.
    void overAFileReplacesOnlyThatFile_data() {
        QTest::addColumn<bool>("atFolder");
        QTest::newRow("as the private folder appears") << true;
        QTest::newRow("just before the move") << false;
    }
    void overAFileReplacesOnlyThatFile() {
        QFETCH(bool, atFolder);
        const QString dir = QvTest::freshFolder(QStringLiteral("saveas-over-%1").arg(atFolder));
        QVERIFY(::chmod(QFile::encodeName(dir).constData(), 02775) == 0);
        const QString model = QvTest::ModelFile::create(dir + QStringLiteral("/Plan.ahp"));
        const QString target = QvTest::ModelFile::create(dir + QStringLiteral("/t.ahp"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0600) == 0);
        const QByteArray targetHash = QvTest::fileHash(target);
        const QString notes = dir + QStringLiteral("/notes.txt"), aside = dir + QStringLiteral("/t.aside");
        QVERIFY(QvTest::writeFile(notes, "her notes"));
        QVERIFY(::chmod(QFile::encodeName(notes).constData(), 0644) == 0);
        QvTest::LoadedModel opened;
        ModelContext &m = opened.model;
        QvTest::FileSteps &w = opened.files;
        opened.load(model);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        bool fired = false;
        const auto swap = [&](const QString &path) {
            if (fired || !QFileInfo(path).fileName().startsWith(QLatin1String(".t.ahp.saveas-"))) return;
            fired = true;
            QVERIFY(::rename(QFile::encodeName(target).constData(), QFile::encodeName(aside).constData()) == 0);
            QVERIFY(::rename(QFile::encodeName(notes).constData(), QFile::encodeName(target).constData()) == 0);
        };
        if (atFolder)
            SafeWrite::setStepHook([&](const QString &path, SafeWrite::Step s) {
                if (s == SafeWrite::Step::FolderMade) swap(path);
            });
        else
            ModelFiles::setStepHook([&](const QString &path, ModelFiles::Step s) {
                if (s == ModelFiles::Step::Renaming) swap(path);
            });
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::SaveFile, target);
        p->expectMessage(Prompt::vbCancel, QStringLiteral("Another program replaced the file"));
        w.copies.mnuFileSaveAs_Click();
        SafeWrite::setStepHook(nullptr);
        ModelFiles::setStepHook(nullptr);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(fired);
        QCOMPARE(QvTest::fileBytes(target), QByteArray("her notes"));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(uint(st.st_mode & 07777), 0644u);
        QCOMPARE(QvTest::fileHash(aside), targetHash);
        QVERIFY(::stat(QFile::encodeName(aside).constData(), &st) == 0);
        QCOMPARE(uint(st.st_mode & 07777), 0600u);
        QCOMPARE(QFileInfo(m.mAdoCn->filePath()).absoluteFilePath(), model);
        m.DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_saveasrights)

} // namespace tests_saveasrights
#include "tst_saveasrights.moc"
