// The recent models of the File menu: order, length, what is kept, what is
// stored, the start-up reading and reopening an entry.
#include "QvTest.h"
#include "WindowCalls.h"
#include "ModelFixture.h"
#include "common/Registry.h"
#include "external/ServerDialogs.h"
#include "model/ModelContext.h"
#include "shell/WindowParts.h"
#include "platform/db/Connection.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>

#include <sys/stat.h>

namespace tests_recent {

namespace {

Tool mru(frmMain &w, int n) { return WindowParts::tlbMain(w)->Tools(QStringLiteral("ID_FileMRU_%1").arg(n)); }

// The shown entries in order, and the check that shown entries come first
// with captions "&n text".
QStringList entries(frmMain &w) {
    QStringList out;
    for (int n = 1; n <= 6; ++n) {
        Tool t = mru(w, n);
        if (!t.Visible()) continue;
        out << t.Tag().toString();
    }
    return out;
}

QString stored(int n) { return Registry::fcnGetSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile%1").arg(n), QString()); }

void clearStore() {
    for (int n = 1; n <= 6; ++n) Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile%1").arg(n), QString());
}

// An empty file standing for a model: the list only asks whether it is there.
QString file(const QString &name) {
    const QString path = QvTest::tempPath(QStringLiteral("recent/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    return path;
}

} // namespace

class tst_recent : public QObject {
    Q_OBJECT
private slots:
    void init() { clearStore(); }

    void theToolsExist() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        for (int n = 1; n <= 6; ++n) {
            QVERIFY(WindowParts::tlbMain(w)->ToolExists(QStringLiteral("ID_FileMRU_%1").arg(n)));
            QVERIFY(!mru(w, n).Visible());
        }
    }

    void newestFirstAndMovedToTop() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        const QString a = file("a.ahp"), b = file("b.ahp"), c = file("c.ahp");
        for (const QString &f : {c, b, a}) WindowCalls::UpdateFileList(w, f);
        QCOMPARE(entries(w), (QStringList{a, b, c}));
        WindowCalls::UpdateFileList(w, c);   // third goes to the top, the others keep their order
        QCOMPARE(entries(w), (QStringList{c, a, b}));
        QCOMPARE(mru(w, 1).Caption(), QStringLiteral("&1 ") + c);
        QCOMPARE(mru(w, 3).Caption(), QStringLiteral("&3 ") + b);
        QVERIFY(!mru(w, 4).Visible());
    }

    void sixInTheMenuFourStored() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        QStringList files;
        for (int i = 1; i <= 7; ++i) files << file(QStringLiteral("m%1.ahp").arg(i));
        for (const QString &f : files) WindowCalls::UpdateFileList(w, f);
        // The seventh drops the oldest.
        QCOMPARE(entries(w), (QStringList{files[6], files[5], files[4], files[3], files[2], files[1]}));
        WindowCalls::SaveRecentFiles(w);
        for (int n = 1; n <= 4; ++n) QCOMPARE(stored(n), files[7 - n]);
        QCOMPARE(stored(5), QString());
    }

    // Every write of the store is synced to disk, and an open waits for it:
    // saving the list it already holds leaves the store's file untouched.
    void savingTheStoredListAgainWritesNothing() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        const QString a = file("a.ahp"), b = file("b.ahp");
        WindowCalls::UpdateFileList(w, a);
        WindowCalls::UpdateFileList(w, b);
        WindowCalls::SaveRecentFiles(w);
        const QByteArray ini =
            QFile::encodeName(QSettings(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "Quorvane").fileName());
        struct stat before {}, after {};
        QCOMPARE(::stat(ini.constData(), &before), 0);
        WindowCalls::UpdateFileList(w, b);   // the newest again: the same list
        WindowCalls::SaveRecentFiles(w);
        QCOMPARE(::stat(ini.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        QCOMPARE(stored(1), b);
        QCOMPARE(stored(2), a);
        WindowCalls::UpdateFileList(w, a);   // a changed list is written
        WindowCalls::SaveRecentFiles(w);
        QCOMPARE(stored(1), a);
        QCOMPARE(stored(2), b);
    }

    void sameModelWhateverCaseOrBlanks() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        const QString a = file("Same.ahp"), b = file("other.ahp");
        WindowCalls::UpdateFileList(w, a);
        WindowCalls::UpdateFileList(w, b);
        WindowCalls::UpdateFileList(w, QStringLiteral("  ") + a.toUpper() + QStringLiteral(" "));
        QCOMPARE(entries(w), (QStringList{a, b}));   // the entry moved, spelled as it was
    }

    void databaseEntriesStayVanishedFilesGo() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        const QString gone = file("gone.ahp"), kept = file("kept.ahp");
        const QString server = QStringLiteral("(local) > Budget");
        WindowCalls::UpdateFileList(w, gone);
        WindowCalls::UpdateFileList(w, server);
        WindowCalls::UpdateFileList(w, kept);
        QVERIFY(QFile::remove(gone));
        const QString next = file("next.ahp");
        WindowCalls::UpdateFileList(w, next);
        QCOMPARE(entries(w), (QStringList{next, kept, server}));   // no gap where the file was
        QCOMPARE(mru(w, 3).Caption(), QStringLiteral("&3 (local) > Budget"));
    }

    void captionShowsAnAmpersandStoreKeepsTheText() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        const QString a = file("R&D.ahp");
        WindowCalls::UpdateFileList(w, a);
        QCOMPARE(mru(w, 1).Caption(), QStringLiteral("&1 ") + QString(a).replace(QStringLiteral("&"), QStringLiteral("&&")));
        WindowCalls::SaveRecentFiles(w);
        QCOMPARE(stored(1), a);
    }

    void startupShowsTheStoreAsItIs() {
        const QString a = file("first.ahp"), b = file("third.ahp");
        const QString missing = QvTest::tempPath(QStringLiteral("recent/nowhere.ahp"));
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile1"), a);
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile3"), b);
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile4"), missing);
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        WindowCalls::LoadRecentFiles(w);
        QVERIFY(mru(w, 1).Visible());
        QVERIFY(!mru(w, 2).Visible());   // the gap stays until the next rebuild
        QCOMPARE(mru(w, 3).Caption(), QStringLiteral("&3 ") + b);
        QCOMPARE(mru(w, 4).Tag().toString(), missing);   // not tested at start-up
        const QString c = file("new.ahp");
        WindowCalls::UpdateFileList(w, c);
        QCOMPARE(entries(w), (QStringList{c, a, b}));   // gap closed, missing file dropped
        WindowCalls::SaveRecentFiles(w);
        QCOMPARE(stored(3), b);
        QCOMPARE(stored(4), QString());
    }

    void reopeningAServerModelChangesNothing() {
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        WindowCalls::UpdateFileList(w, QStringLiteral("(local) > Budget"));
        QvTest::Prompts p;
        // The open dialog comes filled in from the entry; cancelled, it changes nothing.
        QString server, database;
        p->expectDialog(QStringLiteral("frmOpenModel"), false, [&](QDialog &dlg) {
            auto &d = static_cast<frmOpenModel &>(dlg);
            server = d.cmbServers->currentText();
            database = d.cmbModelName->currentText();
        });
        WindowCalls::mnuFileMRU_Click(w, 1);
        QCOMPARE(server, QStringLiteral("(local)"));
        QCOMPARE(database, QStringLiteral("Budget"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(modelOf(&w)->mAppFilename.isEmpty());
        QCOMPARE(entries(w), QStringList{QStringLiteral("(local) > Budget")});
    }

    void reopeningAVanishedModelSaysSoAndLeavesTheWindowBlank() {
        const QString path = QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("recent/Vanished.ahp")));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        WindowCalls::UpdateFileList(w, path);
        QVERIFY(QFile::remove(path));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("does not exist"));
        WindowCalls::mnuFileMRU_Click(w, 1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(m.mAppFilename.isEmpty());
        QVERIFY(!m.mAdoCn);
        QVERIFY(!m.mOpeningModel);
        QCOMPARE(m.mAbort, 0);
    }

    void reopeningAModelFileLoadsItAndStoresTheList() {
        const QString path = QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("recent/Reopen.ahp")));
        const QString other = file("other.ahp");
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        WindowCalls::UpdateFileList(w, path);
        WindowCalls::UpdateFileList(w, other);
        QvTest::Prompts p;
        WindowCalls::mnuFileMRU_Click(w, 2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mAppFilename, path);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(entries(w), (QStringList{path, other}));
        QCOMPARE(stored(1), path);
        QCOMPARE(stored(2), other);
    }
    // Cancel at the login's name leaves the window blank and says on the
    // status line that the model was not opened, whichever command opened it.
    void cancelledLoginSaysTheModelWasNotOpened_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("recent model") << QStringLiteral("recent");
        QTest::newRow("File > Open") << QStringLiteral("open");
    }
    void cancelledLoginSaysTheModelWasNotOpened() {
        QFETCH(QString, how);
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("recent-login-") + how) + QStringLiteral("/Sample.ahp"));
        const QByteArray before = QvTest::fileHash(path);
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        QvTest::Prompts p;
        if (how == QLatin1String("recent")) {
            WindowCalls::UpdateFileList(w, path);
            p->expectInputCancel(QStringLiteral("Enter name"));
            WindowCalls::mnuFileMRU_Click(w, 1);
        } else {
            p->expectFile(Prompt::Kind::OpenFile, path);
            p->expectInputCancel(QStringLiteral("Enter name"));
            WindowCalls::mnuFileOpen_Click(w, 1);
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(m.mAppFilename.isEmpty());
        QVERIFY(!m.mAdoCn || !m.mAdoCn->isOpen());
        const auto *status = widgetOf(&w)->findChild<QLabel *>(QStringLiteral("vsELStatusBar"));
        QVERIFY(status);
        QVERIFY2(status->text().contains(QStringLiteral("The model Sample.ahp was not opened: its login was cancelled")),
                 qPrintable(status->text()));
        QCOMPARE(QvTest::fileHash(path), before);
    }
};

QV_TEST_MAIN(tst_recent)

} // namespace tests_recent
#include "tst_recent.moc"
