// The recent models of the File menu: order, length, what is kept, what is
// stored, the start-up reading and reopening an entry.
#include "QvTest.h"
#include "ModelFixture.h"
#include "common/Registry.h"
#include "external/ServerDialogs.h"
#include "mainwindow/frmMain.h"
#include "platform/db/Connection.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <sys/stat.h>

namespace tests_recent {

namespace {

Tool mru(frmMain &w, int n) { return w.tlbMain->Tools(QStringLiteral("ID_FileMRU_%1").arg(n)); }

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
        frmMain w;
        for (int n = 1; n <= 6; ++n) {
            QVERIFY(w.tlbMain->ToolExists(QStringLiteral("ID_FileMRU_%1").arg(n)));
            QVERIFY(!mru(w, n).Visible());
        }
    }

    void newestFirstAndMovedToTop() {
        frmMain w;
        const QString a = file("a.ahp"), b = file("b.ahp"), c = file("c.ahp");
        for (const QString &f : {c, b, a}) w.UpdateFileList(f);
        QCOMPARE(entries(w), (QStringList{a, b, c}));
        w.UpdateFileList(c);   // third goes to the top, the others keep their order
        QCOMPARE(entries(w), (QStringList{c, a, b}));
        QCOMPARE(mru(w, 1).Caption(), QStringLiteral("&1 ") + c);
        QCOMPARE(mru(w, 3).Caption(), QStringLiteral("&3 ") + b);
        QVERIFY(!mru(w, 4).Visible());
    }

    void sixInTheMenuFourStored() {
        frmMain w;
        QStringList files;
        for (int i = 1; i <= 7; ++i) files << file(QStringLiteral("m%1.ahp").arg(i));
        for (const QString &f : files) w.UpdateFileList(f);
        // The seventh drops the oldest.
        QCOMPARE(entries(w), (QStringList{files[6], files[5], files[4], files[3], files[2], files[1]}));
        w.SaveRecentFiles();
        for (int n = 1; n <= 4; ++n) QCOMPARE(stored(n), files[7 - n]);
        QCOMPARE(stored(5), QString());
    }

    // Every write of the store is synced to disk, and an open waits for it:
    // saving the list it already holds leaves the store's file untouched.
    void savingTheStoredListAgainWritesNothing() {
        frmMain w;
        const QString a = file("a.ahp"), b = file("b.ahp");
        w.UpdateFileList(a);
        w.UpdateFileList(b);
        w.SaveRecentFiles();
        const QByteArray ini =
            QFile::encodeName(QSettings(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "Quorvane").fileName());
        struct stat before {}, after {};
        QCOMPARE(::stat(ini.constData(), &before), 0);
        w.UpdateFileList(b);   // the newest again: the same list
        w.SaveRecentFiles();
        QCOMPARE(::stat(ini.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        QCOMPARE(stored(1), b);
        QCOMPARE(stored(2), a);
        w.UpdateFileList(a);   // a changed list is written
        w.SaveRecentFiles();
        QCOMPARE(stored(1), a);
        QCOMPARE(stored(2), b);
    }

    void sameModelWhateverCaseOrBlanks() {
        frmMain w;
        const QString a = file("Same.ahp"), b = file("other.ahp");
        w.UpdateFileList(a);
        w.UpdateFileList(b);
        w.UpdateFileList(QStringLiteral("  ") + a.toUpper() + QStringLiteral(" "));
        QCOMPARE(entries(w), (QStringList{a, b}));   // the entry moved, spelled as it was
    }

    void databaseEntriesStayVanishedFilesGo() {
        frmMain w;
        const QString gone = file("gone.ahp"), kept = file("kept.ahp");
        const QString server = QStringLiteral("(local) > Budget");
        w.UpdateFileList(gone);
        w.UpdateFileList(server);
        w.UpdateFileList(kept);
        QVERIFY(QFile::remove(gone));
        const QString next = file("next.ahp");
        w.UpdateFileList(next);
        QCOMPARE(entries(w), (QStringList{next, kept, server}));   // no gap where the file was
        QCOMPARE(mru(w, 3).Caption(), QStringLiteral("&3 (local) > Budget"));
    }

    void captionShowsAnAmpersandStoreKeepsTheText() {
        frmMain w;
        const QString a = file("R&D.ahp");
        w.UpdateFileList(a);
        QCOMPARE(mru(w, 1).Caption(), QStringLiteral("&1 ") + QString(a).replace(QStringLiteral("&"), QStringLiteral("&&")));
        w.SaveRecentFiles();
        QCOMPARE(stored(1), a);
    }

    void startupShowsTheStoreAsItIs() {
        const QString a = file("first.ahp"), b = file("third.ahp");
        const QString missing = QvTest::tempPath(QStringLiteral("recent/nowhere.ahp"));
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile1"), a);
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile3"), b);
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile4"), missing);
        frmMain w;
        w.LoadRecentFiles();
        QVERIFY(mru(w, 1).Visible());
        QVERIFY(!mru(w, 2).Visible());   // the gap stays until the next rebuild
        QCOMPARE(mru(w, 3).Caption(), QStringLiteral("&3 ") + b);
        QCOMPARE(mru(w, 4).Tag().toString(), missing);   // not tested at start-up
        const QString c = file("new.ahp");
        w.UpdateFileList(c);
        QCOMPARE(entries(w), (QStringList{c, a, b}));   // gap closed, missing file dropped
        w.SaveRecentFiles();
        QCOMPARE(stored(3), b);
        QCOMPARE(stored(4), QString());
    }

    void reopeningAServerModelChangesNothing() {
        frmMain w;
        w.UpdateFileList(QStringLiteral("(local) > Budget"));
        QvTest::Prompts p;
        // The open dialog comes filled in from the entry; cancelled, it changes nothing.
        QString server, database;
        p->expectDialog(QStringLiteral("frmOpenModel"), false, [&](QDialog &dlg) {
            auto &d = static_cast<frmOpenModel &>(dlg);
            server = d.cmbServers->currentText();
            database = d.cmbModelName->currentText();
        });
        w.mnuFileMRU_Click(1);
        QCOMPARE(server, QStringLiteral("(local)"));
        QCOMPARE(database, QStringLiteral("Budget"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.mAppFilename.isEmpty());
        QCOMPARE(entries(w), QStringList{QStringLiteral("(local) > Budget")});
    }

    void reopeningAVanishedModelSaysSoAndLeavesTheWindowBlank() {
        const QString path = QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("recent/Vanished.ahp")));
        frmMain w;
        w.UpdateFileList(path);
        QVERIFY(QFile::remove(path));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("does not exist"));
        w.mnuFileMRU_Click(1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.mAppFilename.isEmpty());
        QVERIFY(!w.mAdoCn);
        QVERIFY(!w.mOpeningModel);
        QCOMPARE(w.mAbort, 0);
    }

    void reopeningAModelFileLoadsItAndStoresTheList() {
        const QString path = QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("recent/Reopen.ahp")));
        const QString other = file("other.ahp");
        frmMain w;
        w.UpdateFileList(path);
        w.UpdateFileList(other);
        QvTest::Prompts p;
        w.mnuFileMRU_Click(2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.mAppFilename, path);
        QVERIFY(w.mAdoCn && w.mAdoCn->isOpen());
        QCOMPARE(entries(w), (QStringList{path, other}));
        QCOMPARE(stored(1), path);
        QCOMPARE(stored(2), other);
    }
};

QV_TEST_MAIN(tst_recent)

} // namespace tests_recent
#include "tst_recent.moc"
