// The recent models of the File menu over a model with no window: order,
// length, what is kept, what is stored, the start-up reading and reopening
// an entry (the window's own tools and status line: tst_filewindow).
#include "QvTest.h"
#include "NullHostsLoading.h"
#include "ModelFixture.h"
#include "common/Registry.h"
#include "external/ServerDialogs.h"
#include "model/ModelContext.h"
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

// A model with no window and its file commands, and the window's toolbar
// with the six tools of the recent models, hidden, as the window's layout
// makes them: the list lives in those tools.
struct Recent {
    QvTest::LoadedModel f;
    QWidget holder;
    ToolbarControl bar{&holder};
    Recent() {
        for (int n = 1; n <= 6; ++n) {
            const QString key = QStringLiteral("ID_FileMRU_%1").arg(n);
            bar.AddTool(key, QStringLiteral("&%1").arg(n)).setVisible(false);
        }
        f.files.tools = &bar;
    }
    FileCommands &commands() { return f.files.commands; }
};

Tool mru(Recent &w, int n) { return w.bar.Tools(QStringLiteral("ID_FileMRU_%1").arg(n)); }

// The shown entries in order, and the check that shown entries come first
// with captions "&n text".
QStringList entries(Recent &w) {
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

    void newestFirstAndMovedToTop() {
        Recent window;
        Recent &w = window;
        const QString a = file("a.ahp"), b = file("b.ahp"), c = file("c.ahp");
        for (const QString &f : {c, b, a}) w.commands().UpdateFileList(f);
        QCOMPARE(entries(w), (QStringList{a, b, c}));
        w.commands().UpdateFileList(c);   // third goes to the top, the others keep their order
        QCOMPARE(entries(w), (QStringList{c, a, b}));
        QCOMPARE(mru(w, 1).Caption(), QStringLiteral("&1 ") + c);
        QCOMPARE(mru(w, 3).Caption(), QStringLiteral("&3 ") + b);
        QVERIFY(!mru(w, 4).Visible());
    }

    void sixInTheMenuFourStored() {
        Recent window;
        Recent &w = window;
        QStringList files;
        for (int i = 1; i <= 7; ++i) files << file(QStringLiteral("m%1.ahp").arg(i));
        for (const QString &f : files) w.commands().UpdateFileList(f);
        // The seventh drops the oldest.
        QCOMPARE(entries(w), (QStringList{files[6], files[5], files[4], files[3], files[2], files[1]}));
        w.commands().SaveRecentFiles();
        for (int n = 1; n <= 4; ++n) QCOMPARE(stored(n), files[7 - n]);
        QCOMPARE(stored(5), QString());
    }

    // Every write of the store is synced to disk, and an open waits for it:
    // saving the list it already holds leaves the store's file untouched.
    void savingTheStoredListAgainWritesNothing() {
        Recent window;
        Recent &w = window;
        const QString a = file("a.ahp"), b = file("b.ahp");
        w.commands().UpdateFileList(a);
        w.commands().UpdateFileList(b);
        w.commands().SaveRecentFiles();
        const QByteArray ini =
            QFile::encodeName(QSettings(QSettings::IniFormat, QSettings::UserScope, "Quorvane", "Quorvane").fileName());
        struct stat before {}, after {};
        QCOMPARE(::stat(ini.constData(), &before), 0);
        w.commands().UpdateFileList(b);   // the newest again: the same list
        w.commands().SaveRecentFiles();
        QCOMPARE(::stat(ini.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        QCOMPARE(stored(1), b);
        QCOMPARE(stored(2), a);
        w.commands().UpdateFileList(a);   // a changed list is written
        w.commands().SaveRecentFiles();
        QCOMPARE(stored(1), a);
        QCOMPARE(stored(2), b);
    }

    void sameModelWhateverCaseOrBlanks() {
        Recent window;
        Recent &w = window;
        const QString a = file("Same.ahp"), b = file("other.ahp");
        w.commands().UpdateFileList(a);
        w.commands().UpdateFileList(b);
        w.commands().UpdateFileList(QStringLiteral("  ") + a.toUpper() + QStringLiteral(" "));
        QCOMPARE(entries(w), (QStringList{a, b}));   // the entry moved, spelled as it was
    }

    void databaseEntriesStayVanishedFilesGo() {
        Recent window;
        Recent &w = window;
        const QString gone = file("gone.ahp"), kept = file("kept.ahp");
        const QString server = QStringLiteral("(local) > Budget");
        w.commands().UpdateFileList(gone);
        w.commands().UpdateFileList(server);
        w.commands().UpdateFileList(kept);
        QVERIFY(QFile::remove(gone));
        const QString next = file("next.ahp");
        w.commands().UpdateFileList(next);
        QCOMPARE(entries(w), (QStringList{next, kept, server}));   // no gap where the file was
        QCOMPARE(mru(w, 3).Caption(), QStringLiteral("&3 (local) > Budget"));
    }

    void captionShowsAnAmpersandStoreKeepsTheText() {
        Recent window;
        Recent &w = window;
        const QString a = file("R&D.ahp");
        w.commands().UpdateFileList(a);
        QCOMPARE(mru(w, 1).Caption(), QStringLiteral("&1 ") + QString(a).replace(QStringLiteral("&"), QStringLiteral("&&")));
        w.commands().SaveRecentFiles();
        QCOMPARE(stored(1), a);
    }

    void startupShowsTheStoreAsItIs() {
        const QString a = file("first.ahp"), b = file("third.ahp");
        const QString missing = QvTest::tempPath(QStringLiteral("recent/nowhere.ahp"));
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile1"), a);
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile3"), b);
        Registry::subSaveSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile4"), missing);
        Recent window;
        Recent &w = window;
        w.commands().LoadRecentFiles();
        QVERIFY(mru(w, 1).Visible());
        QVERIFY(!mru(w, 2).Visible());   // the gap stays until the next rebuild
        QCOMPARE(mru(w, 3).Caption(), QStringLiteral("&3 ") + b);
        QCOMPARE(mru(w, 4).Tag().toString(), missing);   // not tested at start-up
        const QString c = file("new.ahp");
        w.commands().UpdateFileList(c);
        QCOMPARE(entries(w), (QStringList{c, a, b}));   // gap closed, missing file dropped
        w.commands().SaveRecentFiles();
        QCOMPARE(stored(3), b);
        QCOMPARE(stored(4), QString());
    }

    void reopeningAServerModelChangesNothing() {
        Recent window;
        Recent &w = window;
        w.commands().UpdateFileList(QStringLiteral("(local) > Budget"));
        QvTest::Prompts p;
        // The open dialog comes filled in from the entry; cancelled, it changes nothing.
        QString server, database;
        p->expectDialog(QStringLiteral("frmOpenModel"), false, [&](QDialog &dlg) {
            auto &d = static_cast<frmOpenModel &>(dlg);
            server = d.cmbServers->currentText();
            database = d.cmbModelName->currentText();
        });
        w.commands().mnuFileMRU_Click(1);
        QCOMPARE(server, QStringLiteral("(local)"));
        QCOMPARE(database, QStringLiteral("Budget"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.f.model.mAppFilename.isEmpty());
        QCOMPARE(entries(w), QStringList{QStringLiteral("(local) > Budget")});
    }

    void reopeningAVanishedModelSaysSoAndLeavesTheWindowBlank() {
        const QString path = QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("recent/Vanished.ahp")));
        Recent window;
        Recent &w = window;
        ModelContext &m = w.f.model;
        w.commands().UpdateFileList(path);
        QVERIFY(QFile::remove(path));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("does not exist"));
        w.commands().mnuFileMRU_Click(1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(m.mAppFilename.isEmpty());
        QVERIFY(!m.mAdoCn);
        QVERIFY(!m.mOpeningModel);
        QCOMPARE(m.mAbort, 0);
    }

    void reopeningAModelFileLoadsItAndStoresTheList() {
        const QString path = QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("recent/Reopen.ahp")));
        const QString other = file("other.ahp");
        Recent window;
        Recent &w = window;
        ModelContext &m = w.f.model;
        w.commands().UpdateFileList(path);
        w.commands().UpdateFileList(other);
        QvTest::Prompts p;
        w.commands().mnuFileMRU_Click(2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(m.mAppFilename, path);
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QCOMPARE(entries(w), (QStringList{path, other}));
        QCOMPARE(stored(1), path);
        QCOMPARE(stored(2), other);
    }

};

QV_TEST_MAIN(tst_recent)

} // namespace tests_recent
#include "tst_recent.moc"
