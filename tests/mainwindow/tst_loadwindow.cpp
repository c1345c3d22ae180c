// Opening a model file into the main window: what a failed load leaves in
// the window (blank, no cover), the login's status line, the next model in
// the same window, a hosting program's window, and the document pane.
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "ModelFixture.h"
#include "LoadModels.h"

#include "automation/Application.h"
#include "automation/Session.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/LoadRead.h"
#include "hierarchy/LoadTreeControl.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <QProcess>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_loadwindow {

using namespace tests_load::load_models;
using QvTest::sortedDump;

namespace {

// A window left blank: nothing of a model in it and no load in progress.
void verifyBlank(frmMain &w) {
    // QVERIFY and QCOMPARE return from the function they stand in, so a failure here ends this
    // helper only; the calling test is marked failed but goes on with the checks after its call.
    ModelContext &m = *modelOf(&w);
    QCOMPARE(m.mcNodeDefs.Count(), 0);
    QCOMPARE(m.mcNodeinfo.Count(), 0);
    QCOMPARE(m.mcAltsGlobal.Count(), 0);
    QCOMPARE(m.mcAltsActive.Count(), 0);
    QCOMPARE(m.mcLLcritFormulas.Count(), 0);
    QCOMPARE(m.mcIntensities.Count(), 0);
    QCOMPARE(m.mcProperties.Count(), 0);
    // The tree is checked for null first because the next line reads its node count through the
    // same pointer.
    QVERIFY(TreeViews::mtv(m));
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 0);
    // A blank window has no connection object at all; one that is merely closed fails this check.
    QVERIFY(!m.mAdoCn);
    QVERIFY(!m.mInsubFileLoad);
    QVERIFY(!m.mOpeningModel);
    // isHidden is true only for a widget that was itself hidden, so a cover that is out of sight
    // just because its window is not on screen would still fail here.
    QVERIFY(WindowParts::pCover(w)->isHidden());
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs a test once for each row its
// _data slot adds, so the two names must match exactly. The class has no fields: what a test
// needs, its model file, window and expected prompts, it makes itself, and one row leaves nothing
// in the object for the next.
class tst_loadwindow : public QObject {
    Q_OBJECT
private slots:
    void blankDefaultModel();
    void damagedFileIsSaidOnceAndLeftAsItIs_data();
    void damagedFileIsSaidOnceAndLeftAsItIs();
    void damagedIndexIsSaidAndLeftAsItIs_data();
    void damagedIndexIsSaidAndLeftAsItIs();
    void failedLoadLeavesBlankWindow_data();
    void failedLoadLeavesBlankWindow();
    void layoutVersions_data();
    void layoutVersions();
    void login_data();
    void login();
    void triggersOfTheFileAreDroppedOnOpen_data();
    void triggersOfTheFileAreDroppedOnOpen();
    void loginSaysWhatToType_data();
    void loginSaysWhatToType();
    void largeTextsDoNotStopTheOpen_data();
    void largeTextsDoNotStopTheOpen();
    void hostileSchemaObjects_data();
    void hostileSchemaObjects();
    void nextModelAsksWhoOpensIt_data();
    void nextModelAsksWhoOpensIt();
};

// The plain successful load, against which the blank windows of the failed loads can be read. No
// prompt is queued, so the model is expected to open without a login question or a message,
// straight to the facilitator, participant 0.
void tst_loadwindow::blankDefaultModel() {
    const QString path = makeModel(QStringLiteral("default"));
    // The hash is taken before any window exists and compared again at the end, so opening a model
    // and closing its connection may not change one byte of its file.
    const QByteArray before = fileHash(path);
    QvTest::Prompts p;
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 1);
    QCOMPARE(LoadTree::FirstNode(*TreeViews::mtv(m)).Text(), QStringLiteral("Goal"));
    QCOMPARE(m.mcNodeDefs.Count(), 1);
    QCOMPARE(m.mcNodeinfo.Item("N1").Lpriority, 1.0);
    QCOMPARE(m.mVersion, QStringLiteral("3.01"));
    // N1 is the only node, so the next free number is 2.
    QCOMPARE(m.mNextNodeID, 2);
    // QCOMPARE measures floats relative to the smaller of the two, which against 0 leaves room for
    // nothing but an exact 0.
    QCOMPARE(m.mPID, 0.0f);
    QVERIFY(m.mFacilitator);
    QVERIFY(!m.mOpeningModel);
    QVERIFY(!m.mInsubFileLoad);
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QVERIFY(WindowParts::pCover(w)->isHidden());
    QCOMPARE(m.mWasSelected, QStringLiteral("N1"));
    QCOMPARE(m.mcProperties.Count(), 27);
    QCOMPARE(m.mposAlts, qint16(3));
    QCOMPARE(m.mposUDCol, qint16(5));
    QCOMPARE(m.mSynIdeal, qint16(-1));
    QCOMPARE(m.mPeopleActive, QStringLiteral("Select * from People order by PID"));
    // The collection counts from 1. A good load leaves this one entry, while the tests of damaged
    // files expect none.
    QCOMPARE(m.mcBackups.Count(), 1);
    QCOMPARE(m.mcBackups.Item(1).Description, QStringLiteral("ORIGINAL"));
    // The connection goes before the hash is taken, so the comparison covers the closing as well
    // as the opening.
    m.mAdoCn->Close();
    QCOMPARE(fileHash(path), before);
}

// The check of the file's pages runs while the model is read; the open
// waits for it before it first writes. Whether the damage stops a read or
// lies where the reading passes over it quietly, the user is told once that
// the file is damaged, the window stays blank and the file as it was.
void tst_loadwindow::damagedFileIsSaidOnceAndLeftAsItIs_data() {
    QTest::addColumn<double>("from");   // where the damage starts, as a part of the file
    // A part of 0 still spares the first page: the test raises the starting page to at least 1.
    QTest::newRow("every page after the first") << 0.0;
    QTest::newRow("the data's pages, read last") << 0.6;
}

void tst_loadwindow::damagedFileIsSaidOnceAndLeftAsItIs() {
    QFETCH(double, from);
    // The callback fills the model through an open connection before makeModel returns the path;
    // the bytes are overwritten only after that, when the file is complete.
    const QString path = makeModel(QStringLiteral("damaged"), [](db::Connection &cn) {
        richModel(cn);
        // The data go in last, so that their pages end the file.
        db::Transaction tr(cn);
        // 399 alternatives, A2 to A400, times 10 nodes, N100 to N109, make 3,990 rows. Their
        // 60-character notes alone come to 239,400 bytes, more than 58 pages of 4,096, so the last
        // two fifths of the file have plenty of pages to damage.
        for (int a = 2; a <= 400; ++a)
            for (int k = 0; k < 10; ++k)
                cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, ?, ?, '1', ?)"),
                           {QStringLiteral("A%1").arg(a), QStringLiteral("N%1").arg(100 + k), QString(60, QLatin1Char('x'))});
        // All the rows go in under one transaction, which spares SQLite a separate commit for each
        // of them.
        tr.commit();
    });
    {
        // The block ends the QFile's life, so the damaged bytes are written out and the file is
        // closed before it is hashed and opened below.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 4096;
        // With 100 pages, a part of 0.0 gives max(1, 0) = 1 and a part of 0.6 gives page 60,
        // counted from 0. Page 0 must stay whole: it holds SQLite's file header and the start of
        // the schema, without which the file would not be taken for a database at all.
        const qint64 first = std::max<qint64>(1, qint64(double(pages) * from));
        // At least five pages have to be hit; a smaller model would make the row say little, so
        // the test stops instead.
        QVERIFY(pages - first > 4);
        f.seek(first * 4096);
        // The filler's first byte in a page, 0x5a, is none of SQLite's b-tree page types (2, 5, 10
        // and 13), so an overwritten table or index page cannot be read as a sound one. The file
        // keeps its length.
        f.write(QByteArray(int((pages - first) * 4096), '\x5a'));
    }
    // Taken after the damage: the file must stay as damaged as it was, neither repaired nor made
    // worse.
    const QByteArray before = fileHash(path);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    {
        QvTest::Prompts p;
        // The words are cut off before the verb, so that both endings, cannot be opened and cannot
        // be read, are accepted, whichever of the two ways the damage comes to light.
        p->expectMessage(Prompt::vbOK, QStringLiteral(" is damaged and cannot be "));
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
        // Counting the prompts asked makes sure that the reading and the page check do not each
        // report the same damage.
        QCOMPARE(p->asked().size(), 1);
    }
    verifyBlank(w);
    // verifyBlank does not look at the backups, so they are checked apart.
    QCOMPARE(modelOf(&w)->mcBackups.Count(), 0);
    // The window is closed before the hash is compared, since closing a window whose load failed
    // may not write to the file either.
    widgetOf(&w)->close();
    QCOMPARE(fileHash(path), before);
}

// What a check of the pages alone passes over: an index whose entries no
// longer match its table's rows. A save would carry it into the published
// file; the open says which file is damaged and how, and leaves it as it was.
void tst_loadwindow::damagedIndexIsSaidAndLeftAsItIs_data() {
    QTest::addColumn<bool>("cut");   // the file's last byte cut off, else a byte of an index key changed
    QTest::newRow("an index key changed") << false;
    QTest::newRow("the last byte cut") << true;
}

void tst_loadwindow::damagedIndexIsSaidAndLeftAsItIs() {
    QFETCH(bool, cut);
    QString path = makeModel(QStringLiteral("index"), richModel);
    {
        // Compacted, the file ends in the index of the last table with rows,
        // whose first entry takes the page's last bytes: its key, then the
        // row's number.
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        cn.Execute(QStringLiteral("VACUUM"));
        // The connection is closed before the file is read and rewritten as raw bytes, so that
        // nothing of the compacting is still outstanding.
        cn.Close();
    }
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const qint64 pageSize = 4096;
        // A size that is a multiple of 4,096 supports the page size assumed here; without it the
        // start of the last page would be worked out wrongly.
        QCOMPARE(bytes.size() % pageSize, 0);
        const qint64 last = bytes.size() - pageSize;
        // The first byte of a b-tree page gives its type. If the layout changed so that a table's
        // page came last, the test would stop here and not damage the wrong thing.
        QCOMPARE(int(bytes[last]), 0x0a);   // an index's leaf
        // The cut takes a byte of the entry's row number. The other case flips the lowest bit of
        // the key's last character, so that '2' (0x32) becomes '3' (0x33): the entry keeps its
        // length and the page its structure, and only the match with the table's row is lost.
        if (cut) bytes.chop(1);
        else bytes[bytes.size() - 2] = char(bytes[bytes.size() - 2] ^ 1);   // the key's last character
        // After readAll the position is at the end of the file; resize(0) brings it back to 0, so
        // the write starts at the beginning and leaves no gap.
        QVERIFY(f.resize(0) && f.write(bytes) == bytes.size());
    }
    // Declared outside the block because the index it names is looked for in the user's message
    // further down.
    QString finding;
    {
        // The damage the page check alone does not see.
        const QString copy = QvTest::tempPath(QStringLiteral("index-copy.ahp"));
        // QFile::copy refuses a target that exists, and both rows use this same name.
        QFile::remove(copy);
        QVERIFY(QFile::copy(path, copy));
        // The two checks run on a read-only connection to a copy, so the model file itself is not
        // touched between its damage and its opening in the window.
        db::Connection cn(db::Connection::fileConnectionString(copy) + QStringLiteral(";Mode=Read"));
        cn.setHoldsLock(false);
        cn.Open();
        // quick_check looks at the pages but does not compare index entries with table rows;
        // integrity_check does. The first must say ok and the second must not, or the row would
        // test the same damage as damagedFileIsSaidOnceAndLeftAsItIs. The argument 1 stops the
        // check at its first finding.
        QCOMPARE(cn.Scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        finding = cn.Scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
        QVERIFY2(finding.contains(QStringLiteral(" index ")), qPrintable(finding));
    }
    const QByteArray before = fileHash(path);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model file is damaged and cannot be opened: ") + path);
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().size(), 1);
        // The full check's finding names the index; the open says it of the same one.
        const QString index = QStringLiteral("index ") + finding.section(QLatin1Char(' '), -1);
        // A finding such as "row 7 missing from index Pkey" has Pkey as its last word, which makes
        // "index Pkey" the text to look for. Only the message after its first line break is
        // searched, because the first line holds the path, and a file name is no proof that the
        // index was named.
        QVERIFY2(p->asked().first().text.section(QLatin1Char('\n'), 1).contains(index), qPrintable(p->asked().first().text));
    }
    verifyBlank(w);
    QCOMPARE(modelOf(&w)->mcBackups.Count(), 0);
    widgetOf(&w)->close();
    QCOMPARE(fileHash(path), before);
}

void tst_loadwindow::failedLoadLeavesBlankWindow_data() {
    // One or more statements separated by semicolons. They are split at every semicolon before
    // they run, so no text value in them may contain one.
    QTest::addColumn<QString>("sql");
    // A part of the message the user must see, which the log line must hold too: usually the
    // table, setting or value at fault.
    QTest::addColumn<QString>("told");
    // N5 sorts first (0) but hangs under N6, which sorts later (5), so the parent is not there yet
    // when the child is read.
    QTest::newRow("node before its parent")
        << "INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
           "VALUES (0, 'N5', 'early', 'N6', 0, 0, 0), (5, 'N6', 'late', 'N1', 0, 0, 0)"
        << "NodeDefs";
    QTest::newRow("required setting missing")
        << "DELETE FROM MProperties WHERE PropertyName = 'posAlts'" << "posAlts";
    QTest::newRow("setting not a number")
        << "UPDATE MProperties SET PValue = 'many' WHERE PropertyName = 'NextAltID'" << "NextAltID";
    QTest::newRow("user column without definition")
        << "INSERT INTO UDColsDefs (UID, UDColName) VALUES ('U4', 'x')" << "U4";
    QTest::newRow("table missing") << "DROP TABLE AltsActive" << "AltsActive";
    QTest::newRow("no facilitator") << "DELETE FROM People" << "People";
    // The number is 2 to the 62nd: it fits SQLite's 64-bit integers but is far above
    // 2,147,483,647, the largest Long. The expected text has all its digits, so the value must be
    // reported as stored and not rounded by way of a float.
    QTest::newRow("participant number beyond a Long")
        << "INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (4611686018427387904, 'Huge', 0, -1)"
        << "4611686018427387904, which is no participant number";
    // SQLite keeps 2.5 as it is even in an integer column. A reader that rounded it would turn it
    // into another participant's number.
    QTest::newRow("participant number not whole")
        << "INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (2.5, 'Half', 0, -1)"
        << "2.5, which is no participant number";
    // N1 is already the goal in the tree, so the same ID in the trash would stand for two nodes.
    QTest::newRow("trash node twice")
        << "INSERT INTO TrashNodeDefs (NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
           "VALUES ('N1', 'again', 'T1', 0, 0, 0)"
        << "TrashNodeDefs";
    // The table is made anew without constraints, so that a row with a NULL judgment can be stored
    // whatever the model's own table would demand.
    QTest::newRow("participant rows")
        << "DROP TABLE Judgments; CREATE TABLE Judgments (PID INT, WRT TEXT, N1 TEXT, N2 TEXT, J REAL, Note TEXT);"
           "INSERT INTO Judgments VALUES (0, 'N1', 'N2', 'N3', NULL, '')"
        << "Null";
    // A judgment is a number above 0, or 0 where it is missing.
    QTest::newRow("judgment below 0")
        << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', -3)"
        << "The judgment of N2 against N3 under N1 is -3, which is no judgment";
    // 9e999 is beyond the range of a double, and SQLite reads it as infinity. It is above 0, so a
    // test of the sign alone would let it pass.
    QTest::newRow("judgment infinite")
        << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 9e999)"
        << "The judgment of N2 against N3 under N1 is inf, which is no judgment";
    // SQLite stores text even in a numeric column when it cannot be converted, so the wrong type
    // shows only when the value is read.
    QTest::newRow("judgment not a number") << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 'high')"
                                           << "Type mismatch";
}

void tst_loadwindow::failedLoadLeavesBlankWindow() {
    QFETCH(QString, sql);
    QFETCH(QString, told);
    const QString path = makeModel(QStringLiteral("broken"), [&](db::Connection &cn) {
        // The statements run one at a time. The participant row needs three of them, to drop the
        // table, create it and fill it.
        for (const QString &s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) cn.Execute(s);
    });
    const QByteArray before = fileHash(path);
    // The log's size before the load marks where this load's own lines begin.
    const qint64 logged = logSize();
    QvTest::Prompts p;
    // Answers are queued before the load, because its prompts come up while loadInWindow is still
    // running.
    p->expectMessage(Prompt::vbOK, told);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    verifyBlank(w);
    // The window also forgets the file's name. The refusal of a newer layout differs in this, as
    // the rows of layoutVersions show.
    QVERIFY(modelOf(&w)->mAppFilename.isEmpty());
    QCOMPARE(fileHash(path), before);
    // What the user was told is in the log too, in one line naming the model.
    const QStringList lines = logLinesSince(logged);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(told) && lines[0].endsWith(QStringLiteral(" with model broken.ahp")), qPrintable(lines[0]));
}

void tst_loadwindow::layoutVersions_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("keepsName");
    QTest::addColumn<int>("button");
    // The default model carries 3.01, so 3.02 is the nearest later layout. It is refused with a
    // plain message, and the window keeps the file's name; a declined upgrade clears it.
    QTest::newRow("newer") << "3.02" << "later version" << true << int(Prompt::vbOK);
    QTest::newRow("older, upgrade declined") << "2.5" << "Translate this file" << false << int(Prompt::vbCancel);
    // A version that cannot be read as a number is offered the same upgrade as an old one. It is
    // neither refused as newer nor opened as current.
    QTest::newRow("not a number, upgrade declined") << "abc" << "Translate this file" << false << int(Prompt::vbCancel);
}

void tst_loadwindow::layoutVersions() {
    QFETCH(QString, version);
    QFETCH(QString, told);
    QFETCH(bool, keepsName);
    QFETCH(int, button);
    const QString path = makeModel(QStringLiteral("version"), [&](db::Connection &cn) {
        cn.Execute(QStringLiteral("UPDATE Properties SET Version = ?"), {version});
    });
    const QByteArray before = fileHash(path);
    const qint64 logged = logSize();
    QvTest::Prompts p;
    p->expectMessage(button, told);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    verifyBlank(w);
    // The column says whether the name is kept, while the check asks whether it is empty, hence
    // the negation.
    QCOMPARE(modelOf(&w)->mAppFilename.isEmpty(), !keepsName);
    QCOMPARE(fileHash(path), before);
    const QStringList lines = logLinesSince(logged);
    QCOMPARE(lines.size(), 1);
    // The log line gives the version as the file spells it, "layout abc" for instance, so a
    // version that is no number can still be traced.
    QVERIFY2(lines[0].contains(QStringLiteral("layout ") + version) && lines[0].endsWith(QStringLiteral(" with model version.ahp")),
             qPrintable(lines[0]));
}

void tst_loadwindow::login_data() {
    QTest::addColumn<QString>("facilitatorPassword");
    QTest::addColumn<bool>("combined");
    QTest::addColumn<int>("openOption");
    // The prefixes name and pw are handled alike and only show the reader which prompt is meant.
    // The message buttons are numbered as in Visual Basic: 1 is OK, 6 is Yes and 7 is No.
    QTest::addColumn<QStringList>("answers");   // "name:x", "pw:x", "cancel", "msg:<button>[:<text>]"
    // Who logged in; it decides whether the window has the facilitator's rights. The next column
    // is whose data are shown, and the two may differ: an empty name gives 0 here and 1 there, the
    // facilitator looking at the combined participant.
    QTest::addColumn<float>("pid");             // -1: the load ended blank
    QTest::addColumn<float>("viewPid");

    QTest::newRow("name in capitals") << "" << true << 0 << QStringList{"name:BOB", "pw:secret"} << 2.0f << 2.0f;
    // The stored password is "secret" and the one typed is "Secret", so this row also holds that
    // case does not matter in passwords.
    QTest::newRow("number chooses participant") << "" << true << 0 << QStringList{"name:2", "pw:Secret"} << 2.0f << 2.0f;
    QTest::newRow("wrong password asked again")
        << "" << true << 0 << QStringList{"name:bob", "pw:nope", "msg:1:The password is not correct. Try again.", "pw:secret"} << 2.0f << 2.0f;
    QTest::newRow("participant password cancelled") << "" << true << 0 << QStringList{"name:bob", "cancel"} << -1.0f << -1.0f;
    QTest::newRow("empty name opens the combined participant, saying so")
        << "" << true << 0 << QStringList{"name:", "msg:1:combined participant"} << 0.0f << 1.0f;
    // Without participant 1 there is no combined view to show, so the empty name falls back to
    // participant 0 for the rights and the view alike.
    QTest::newRow("no combined row: facilitator, saying so")
        << "" << false << 0 << QStringList{"name:", "msg:1:opens for the facilitator"} << 0.0f << 0.0f;
    // An empty name gives the facilitator's rights, so it may not be a way round the password:
    // that is asked first, and the message about the combined participant comes after it.
    QTest::newRow("empty name asks the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:", "pw:boss", "msg:1:combined participant"} << 0.0f << 1.0f;
    // A lenient conversion would read 2 from "2abc" and go on to bob's password. The whole text
    // has to be a number; otherwise it is looked up as a name, which here is unknown.
    QTest::newRow("a number with letters is a name, not a number")
        << "" << true << 0 << QStringList{"name:2abc", "msg:7:Try Again"} << -1.0f << -1.0f;
    QTest::newRow("a number with a blank is a name") << "" << true << 0 << QStringList{"name: 2", "msg:7"} << -1.0f << -1.0f;
    // Participant 1 is the combined one and has no password of its own, so the facilitator's is
    // asked. The login is still not the facilitator's: the ID stays 1 and mFacilitator is expected
    // to be false.
    QTest::newRow("1 asks the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:1", "pw:Boss"} << 1.0f << 1.0f;
    QTest::newRow("Combined asks the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:combined", "pw:nope", "msg:1:The password is not correct", "pw:BOSS"} << 1.0f << 1.0f;
    QTest::newRow("Combined refused without the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:Combined", "cancel"} << -1.0f << -1.0f;
    QTest::newRow("1 opens at once when the facilitator has no password") << "" << true << 0 << QStringList{"name:1"} << 1.0f << 1.0f;
    QTest::newRow("facilitator password")
        << "boss" << true << 0 << QStringList{"name:0", "pw:bad", "msg:1:The password is not correct", "pw:BOSS"} << 0.0f << 0.0f;
    QTest::newRow("facilitator password cancelled") << "boss" << true << 0 << QStringList{"name:0", "cancel"} << -1.0f << -1.0f;
    QTest::newRow("name prompt cancelled") << "" << true << 0 << QStringList{"cancel"} << -1.0f << -1.0f;
    QTest::newRow("unknown name, try again")
        << "" << true << 0 << QStringList{"name:zed", "msg:6", "name:bob", "pw:secret"} << 2.0f << 2.0f;
    QTest::newRow("unknown name, give up") << "" << true << 0 << QStringList{"name:zed", "msg:7"} << -1.0f << -1.0f;
    // With OpenOption 3 an unknown name gets a message with only OK to press, and the load ends
    // blank; there is no second try as in the rows before.
    QTest::newRow("unknown name, closed model") << "" << true << 3 << QStringList{"name:zed", "msg:1"} << -1.0f << -1.0f;
}

void tst_loadwindow::login() {
    QFETCH(QString, facilitatorPassword);
    QFETCH(bool, combined);
    QFETCH(int, openOption);
    QFETCH(QStringList, answers);
    QFETCH(float, pid);
    QFETCH(float, viewPid);
    const QString path = makeModel(QStringLiteral("login"), [&](db::Connection &cn) {
        // Passwords are stored scrambled, so the plain text from the row must go through the same
        // function before it is written. An empty one leaves the facilitator's row as makeModel
        // wrote it.
        if (!facilitatorPassword.isEmpty())
            cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = 0"),
                       {Globals::fcnScramblePassword(facilitatorPassword)});
        if (combined) addPerson(cn, 1, QStringLiteral("Combined"));
        addPerson(cn, 2, QStringLiteral("bob"), QStringLiteral("secret"));
        // Participants 1 and 2 may now exist, so 3 is the next free number.
        setProp(cn, "NextPersonID", "3");
        setProp(cn, "OpenOption", QString::number(openOption));
        // Only bob's row has Assessed set (-1, true in Visual Basic's way), which makes this field
        // show whose rows were loaded. The check at the end of the test relies on it.
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority) "
                                  "VALUES (1, 'N1', 0, 0, 0, 0, 1), (2, 'N1', 0, -1, 0, 0, 1)"));
    });
    QvTest::Prompts p;
    // The script becomes queued prompts in the same order. "msg:1:The password is not correct"
    // gives button 1 and the text after the second colon; "msg:6" has no text part, so only its
    // button is given. For inputs everything after the first colon counts, so "name: 2" keeps its
    // blank and "name:" gives an empty answer.
    for (const QString &a : answers) {
        if (a.startsWith(QLatin1String("name:")) || a.startsWith(QLatin1String("pw:")))
            p->expectInput(a.section(QLatin1Char(':'), 1));
        else if (a == QLatin1String("cancel"))
            p->expectInputCancel();
        else
            p->expectMessage(a.section(QLatin1Char(':'), 1, 1).toInt(), a.section(QLatin1Char(':'), 2));
    }
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    // The rows where the login fails carry -1, and the other checks would read a model that is not
    // there.
    if (pid < 0) {
        verifyBlank(w);
        return;
    }
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 1);
    QCOMPARE(m.mPID, viewPid);
    // The rights follow the login and not the view: with pid 0 and viewPid 1 mPID is 1, yet
    // mFacilitator must be true.
    QCOMPARE(m.mFacilitator, pid == 0.0f);
    // The rows shown are the participant's.
    QCOMPARE(m.mcNodeinfo.Item("N1").Assessed, viewPid == 2.0f);
}

// Who opened one model is not who opens the next one in the same window:
// opened from the recent list or the Open dialog it asks for the name, as a
// window started on it does.
void tst_loadwindow::nextModelAsksWhoOpensIt_data() {
    QTest::addColumn<QStringList>("first");   // the first model's answers
    QTest::newRow("after the facilitator") << QStringList{"0"};
    QTest::newRow("after a participant") << QStringList{"bob", "secret"};
}

void tst_loadwindow::nextModelAsksWhoOpensIt() {
    QFETCH(QStringList, first);
    // Both models get the same people, so a login carried over from the first one would fit the
    // second as well; only the prompts expected below can tell that it was asked again.
    auto withPeople = [](db::Connection &cn) {
        addPerson(cn, 1, QStringLiteral("Combined"));
        addPerson(cn, 2, QStringLiteral("bob"), QStringLiteral("secret"));
        setProp(cn, "NextPersonID", "3");
    };
    const QString a = makeModel(QStringLiteral("first-of-two"), withPeople);
    const QString b = makeModel(QStringLiteral("second-of-two"), withPeople);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    {
        QvTest::Prompts p;
        for (const QString &answer : first) p->expectInput(answer);
        QvTest::loadInWindow(w, a);
        QV_VERIFY_PROMPTS(p);
    }
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QvTest::Prompts p;
    // The second argument is text the prompt must show, which ties each answer to the question it
    // is meant for.
    p->expectInput(QStringLiteral("bob"), QStringLiteral("Enter name"));
    p->expectInput(QStringLiteral("secret"), QStringLiteral("Enter Password"));
    // The second model has to be put in the recent list first; the click then opens entry 1, the
    // one just added.
    WindowCalls::UpdateFileList(w, b);
    WindowCalls::mnuFileMRU_Click(w, 1);
    QV_VERIFY_PROMPTS(p);
    // The name shows that the window moved on to the second model, and the ID shows that bob, not
    // whoever opened the first one, is logged in.
    QCOMPARE(m.mAppFilename, b);
    QCOMPARE(m.mPID, 2.0f);
    QVERIFY(!m.mFacilitator);
    m.mAdoCn.reset();
}

// A model file that carries its own triggers (made outside the program) loses
// them as it is opened, with a message, so none runs inside a save: here one
// that deleted the facilitator's judgments whenever a node was written. The
// message comes once, in the window and when a hosting program opens the
// model (whose open sets the connection up more than once).
void tst_loadwindow::triggersOfTheFileAreDroppedOnOpen_data() {
    QTest::addColumn<bool>("host");
    QTest::newRow("in a window") << false;
    QTest::newRow("by a hosting program") << true;
}

void tst_loadwindow::triggersOfTheFileAreDroppedOnOpen() {
    QFETCH(bool, host);
    // Each row has a folder of its own, so the file saved by one is not the file opened by the
    // other.
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(host ? QStringLiteral("hostile-host") : QStringLiteral("hostile")) +
                                                  QStringLiteral("/Sample.ahp"));
    int judgments = 0;
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        // Counted before the triggers exist; this is the number that must still be there after the
        // save.
        judgments = cn.Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt();
        // arg fills every %1 in the statement, so the loop makes the triggers "wipe INSERT" and
        // "wipe UPDATE", the two names the message must list together.
        for (const char *when : {"INSERT", "UPDATE"})
            cn.Execute(QStringLiteral("CREATE TRIGGER \"wipe %1\" AFTER %1 ON NodeDefs BEGIN DELETE FROM Judgments WHERE PID = 0; END")
                           .arg(QLatin1String(when)));
    }
    // With no judgments to lose, the comparison after the save would hold even if a trigger had
    // run.
    QVERIFY(judgments > 0);
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, QStringLiteral("held SQL objects (trigger wipe INSERT, trigger wipe UPDATE)"));
    // The application, session and window are declared outside the branches because w refers to a
    // window that one of them owns, and it is used until the end of the test.
    Application app;
    SessionPtr session;
    QvTest::WindowPtr window;
    if (host) {
        session = app.CreateSession();
        // The session is made invisible before the model is opened. In this row no name is queued,
        // so a hosting program's open is expected to ask for no login.
        session->setInvisible(true);
        app.OpenSessionWithExistingModel(session, path);
        QVERIFY(session);
    } else {
        // Queued after the message about the triggers: the login comes up only when the connection
        // has been set up.
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        window = QvTest::newWindow();
        QvTest::loadInWindow(*window, path);
    }
    frmMain &w = host ? *session->FormMain() : *window;
    ModelContext &m = *modelOf(&w);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 0);
    // They went from the session's copy; the file loses them with the next save.
    QVERIFY2(p->asked().first().text.contains(QStringLiteral("the model file still holds them until the model is saved")),
             qPrintable(p->asked().first().text));
    {
        db::Connection file(db::Connection::fileConnectionString(path));
        file.setHoldsLock(false);
        file.Open();
        // Read through a separate connection to the file itself: both triggers are still there,
        // while the session's count above is already 0.
        QCOMPARE(file.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 2);
    }
    // Renaming the goal gives the save a changed node to write to NodeDefs, the table both
    // triggers were set on. Had one been left, the judgments of participant 0 would now be gone.
    QvTest::renameGoal(w, QStringLiteral("Renamed"));
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt(), judgments);
    m.mAdoCn.reset();
}

// The sample's login asks for a name and says what to type: an empty name
// opens the model as its facilitator. Cancel there leaves the window empty,
// with a line saying that the model was not opened and why.
void tst_loadwindow::loginSaysWhatToType_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("an empty name") << false;
    QTest::newRow("Cancel") << true;
}

void tst_loadwindow::loginSaysWhatToType() {
    QFETCH(bool, cancel);
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("login")) + QStringLiteral("/Sample.ahp"));
    QvTest::Prompts p;
    if (cancel) {
        p->expectInputCancel(QStringLiteral("Enter name"));
    } else {
        // The sample is expected to answer an empty name as the login row without a combined
        // participant does: it opens for the facilitator and says so.
        p->expectInput(QString(), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered: the model opens for the facilitator"));
    }
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    // value(0) gives an empty entry when nothing was asked, so a missing prompt fails the check
    // below and does not crash the test.
    const QString asked = p->asked().value(0).text;
    QVERIFY2(asked.contains(QStringLiteral("the facilitator enters his or her name or 0, or leaves the box empty"),
                            Qt::CaseInsensitive),
             qPrintable(asked));
    // The label is looked up by its object name at any depth of the window, and findChild returns
    // null if there is none, hence the check that follows.
    const auto *status = widgetOf(&w)->findChild<QLabel *>(QStringLiteral("vsELStatusBar"));
    QVERIFY(status);
    if (cancel) {
        // A cancelled login may leave no connection or a closed one; either is accepted here.
        QVERIFY(!m.mAdoCn || !m.mAdoCn->isOpen());
        QVERIFY2(status->text().contains(QStringLiteral("The model Sample.ahp was not opened: its login was cancelled")),
                 qPrintable(status->text()));
    } else {
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(m.mFacilitator);
        // A model that did open must not show the line about a cancelled login.
        QVERIFY(!status->text().contains(QStringLiteral("not opened")));
        m.mAdoCn.reset();
    }
}

// Documents and notes far larger than any real one, on the goal the open
// shows: the load keeps the notes' stored text and parses none, the pane
// shows a line saying what the goal's document holds too much of instead of
// building it, and the stored texts stay as they were.
void tst_loadwindow::largeTextsDoNotStopTheOpen_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("reason");
    // The head opens one group, which each RTF row closes with its last brace.
    const QString head = QStringLiteral("{\\rtf1\\ansi ");
    // Each row is built to pass one limit and be named for it: here a million paragraphs against
    // 20,000.
    QTest::newRow("a million paragraphs") << head + QStringLiteral("\\par ").repeated(1000000) + "}" << "more than 20,000 paragraphs";
    // 8,388,608 characters without a paragraph mark: the paragraph count stays at one, so only the
    // limit on characters can stop it.
    QTest::newRow("one paragraph of 8 MB") << head + QString(8 * 1024 * 1024, 'w') + "}" << "more than 1,000,000 characters";
    // Without an RTF header the text is taken as plain, and its line breaks count as paragraphs,
    // 100,000 against 20,000.
    QTest::newRow("plain text of 100,000 lines") << QStringLiteral("line\n").repeated(100000) << "more than 20,000 paragraphs";
    // Together with the head's group the nesting is 5,000,001 deep, so a reader that called itself
    // for every group would run out of stack.
    QTest::newRow("five million nested groups") << head + QString(5000000, '{') + QString(5000000, '}') + "}"
                                                << "more than 1,000 groups nested in one another";
    // These groups stand side by side and are nested no more than two deep, so the nesting limit
    // does not apply and the total number of groups has to be limited as well.
    QTest::newRow("five million groups") << head + QStringLiteral("{}").repeated(5000000) + "}" << "more than 2,000,000 groups";
}

void tst_loadwindow::largeTextsDoNotStopTheOpen() {
    QFETCH(QString, document);
    QFETCH(QString, reason);
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("largetexts")) + QStringLiteral("/Sample.ahp"));
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        // The sample's own documents are removed first, so the row inserted next is the only one
        // N1 has.
        cn.Execute(QStringLiteral("DELETE FROM Documents"));
        cn.Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC) VALUES ('N1', ?)"), {document});
        // The statement names no participant, so every participant's note on the goal becomes the
        // large text, whoever's rows the load reads.
        cn.Execute(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE NID = 'N1'"), {document});
    }
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QTextEdit *pane = WindowCalls::rtTVDoc(w);
    // The single block is the line with the reason. Had the document been built, there would be up
    // to a million of them.
    QCOMPARE(pane->document()->blockCount(), 1);
    QVERIFY2(pane->toPlainText().contains(QStringLiteral("too large to show here: it holds ") + reason),
             qPrintable(pane->toPlainText().left(200)));
    // Although the pane shows only the short line, writing its document out gives the stored text
    // again. Otherwise a save from the pane would replace the user's document with the message.
    QCOMPARE(RichText::write(*pane->document()), document);
    QCOMPARE(m.mcNodeinfo.Item(QStringLiteral("N1")).Note, document);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT INFODOC FROM Documents WHERE NID = 'N1'")).toString(), document);
    m.mAdoCn.reset();
}

// Schema objects a model never holds, whatever the spelling of their entry's
// type: the ones that can go are dropped with a message naming them, and the
// save after it keeps the judgments; a table whose definition would change
// what a write does refuses the file, which stays byte for byte as it was.
// The participants' saved queries (views) and tables a script added stay.
void tst_loadwindow::hostileSchemaObjects_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("respell");   // the type the entries qv_evil... get, or empty
    QTest::addColumn<QString>("dropped");   // the message's list, or empty
    QTest::addColumn<QString>("refused");   // part of the refusal, or empty
    const QString wipe = QStringLiteral("BEGIN DELETE FROM Judgments WHERE PID = 0; END");
    // Both triggers do the same harm to the judgments, one when a node is inserted and one when it
    // is updated, so a save that writes nodes either way would set one off.
    const QStringList triggers{QStringLiteral("CREATE TRIGGER qv_evil_ins AFTER INSERT ON NodeDefs ") + wipe,
                               QStringLiteral("CREATE TRIGGER qv_evil_upd AFTER UPDATE ON NodeDefs ") + wipe};
    // Only the type column of the schema entry is respelled. A search for type = 'trigger'
    // compares case and would miss the entry, though the trigger is still there.
    QTest::newRow("triggers spelled Trigger") << triggers << QStringLiteral("Trigger")
                                              << QStringLiteral("trigger qv_evil_ins, trigger qv_evil_upd") << QString();
    QTest::newRow("triggers spelled TRIGGER") << triggers << QStringLiteral("TRIGGER")
                                              << QStringLiteral("trigger qv_evil_ins, trigger qv_evil_upd") << QString();
    // SQLite itself reads no file with a trigger entered as a table.
    QTest::newRow("trigger entered as a table") << triggers << QStringLiteral("table") << QString()
                                                << QStringLiteral("damaged and cannot be read");
    // The comment between the two keywords defeats a search for "CREATE TRIGGER", and the doubled
    // quotes stand for single ones, so the message must give the name as qv_evil "t".
    QTest::newRow("trigger with a comment")
        << QStringList{QStringLiteral("CREATE /* x */\nTRIGGER \"qv_evil \"\"t\"\"\" AFTER INSERT ON NodeDefs ") + wipe}
        << QString() << QStringLiteral("trigger qv_evil \"t\"") << QString();
    QTest::newRow("foreign indexes")
        << QStringList{QStringLiteral("CREATE UNIQUE INDEX qv_evil_u ON NodeDefs (NID, NodeName)"),
                       QStringLiteral("CREATE INDEX qv_evil_i ON NodeDefs (NodeName) WHERE NodeName <> ''")}
        << QStringLiteral("Index") << QStringLiteral("index qv_evil_u, index qv_evil_i") << QString();
    // The index has a name the program uses itself, but it is built on abs(PID) and not on a plain
    // column, so its definition has to be compared as well as its name.
    QTest::newRow("own index name over an expression")
        << QStringList{QStringLiteral("DROP INDEX \"Pkey\""), QStringLiteral("CREATE INDEX \"Pkey\" ON People (abs(PID))")}
        << QString() << QStringLiteral("index Pkey") << QString();
    // With ON CONFLICT REPLACE an insert that meets an existing key deletes the old row without an
    // error. A table cannot simply be dropped as an index can, because it may hold data, so the
    // whole file is refused.
    QTest::newRow("replacing key") << QStringList{QStringLiteral("CREATE TABLE qv_evil_r (a INT PRIMARY KEY ON CONFLICT REPLACE)")}
                                   << QString() << QString() << QStringLiteral("back: table qv_evil_r (ON CONFLICT)");
    // Deleting a participant would delete rows in this table too, with no statement of the program
    // asking for it.
    QTest::newRow("cascading key")
        << QStringList{QStringLiteral("CREATE TABLE qv_evil_c (PID INT REFERENCES People (PID) ON DELETE CASCADE)")}
        << QStringLiteral("Table") << QString() << QStringLiteral("back: table qv_evil_c (REFERENCES)");
    QTest::newRow("generated column") << QStringList{QStringLiteral("CREATE TABLE qv_evil_g (a INT, b INT AS (a * 2))")}
                                      << QString() << QString() << QStringLiteral("back: table qv_evil_g (AS)");
    // The table's name lacks the qv_evil prefix on purpose: the respelling then changes the
    // trigger alone, and the table is still found as a table. Only the refusal is expected, with
    // no message about a dropped trigger.
    QTest::newRow("refusal wins over drops")
        << QStringList{triggers.first(), QStringLiteral("CREATE TABLE replacing (a INT PRIMARY KEY ON CONFLICT REPLACE)")}
        << QStringLiteral("Trigger") << QString() << QStringLiteral("back: table replacing (ON CONFLICT)");
    // A program table's name held by a view or an index: reading it may not
    // end, and writing it fails. The file is refused before anything else is
    // done to it, so the table's index (left on the renamed table) stays too.
    const auto viewFor = [](const char *table, const QString &body) {
        // The real table keeps its rows under another name while the view takes its old one, so a
        // plain SELECT from the view gives the same data.
        return QStringList{QStringLiteral("ALTER TABLE %1 RENAME TO qv_evil_rows").arg(QLatin1String(table)),
                           QStringLiteral("CREATE VIEW %1 AS %2").arg(QLatin1String(table), body)};
    };
    // The recursive part has no end condition, so a load that tried to read People would not come
    // back. The view has to be recognised from its schema entry before anything is selected from
    // it.
    QTest::newRow("People an endless view")
        << viewFor("People", QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                            "SELECT p.* FROM qv_evil_rows p, c"))
        << QString() << QString() << QStringLiteral("back: People (a view in place of the model's table)");
    QTest::newRow("People a finite view") << viewFor("People", QStringLiteral("SELECT * FROM qv_evil_rows")) << QString() << QString()
                                          << QStringLiteral("back: People (a view in place");
    QTest::newRow("Judgments a view") << viewFor("Judgments", QStringLiteral("SELECT * FROM qv_evil_rows")) << QString() << QString()
                                      << QStringLiteral("back: Judgments (a view in place");
    // SQLite compares names without regard to case, so NODEDEFS answers wherever the program
    // writes NodeDefs. The message gives the name as the file spells it.
    QTest::newRow("NodeDefs a view, named in capitals")
        << QStringList{QStringLiteral("ALTER TABLE NodeDefs RENAME TO qv_evil_rows"),
                       QStringLiteral("CREATE VIEW \"NODEDEFS\" AS SELECT * FROM qv_evil_rows")}
        << QString() << QString() << QStringLiteral("back: NODEDEFS (a view in place");
    // Without its properties table the file is no model at all.
    QTest::newRow("Properties a view")
        << viewFor("Properties", QStringLiteral("SELECT * FROM qv_evil_rows")) << QString() << QString()
        << QStringLiteral("not a Quorvane model database");
    // SQLite itself reads no file with a view entered as a table.
    QTest::newRow("a view entered as a table")
        << viewFor("People", QStringLiteral("SELECT * FROM qv_evil_rows")) + QStringList{QStringLiteral("PRAGMA writable_schema = ON"),
                                             QStringLiteral("UPDATE sqlite_master SET type = 'table' WHERE name = 'People'"),
                                             QStringLiteral("PRAGMA writable_schema = OFF")}
        << QString() << QString() << QStringLiteral("damaged and cannot be read");
    // Tables and indexes share one set of names in SQLite, so the index can take this name only
    // once the table is gone.
    QTest::newRow("an index under a table's name")
        << QStringList{QStringLiteral("DROP TABLE AltsActive"), QStringLiteral("CREATE INDEX AltsActive ON NodeDefs (NodeName)")}
        << QString() << QString() << QStringLiteral("back: AltsActive (an index in place");
    // The refusal comes before any dropping, so the trigger is not mentioned and the file keeps
    // it.
    QTest::newRow("a view and a trigger: nothing dropped")
        << viewFor("Judgments", QStringLiteral("SELECT * FROM qv_evil_rows")) + QStringList{triggers.first()} << QString() << QString()
        << QStringLiteral("back: Judgments (a view in place");
    // AS and ON CONFLICT stand inside text values here, and the table has a harmless CHECK, so a
    // search that took quoted words for keywords would wrongly refuse the file. Neither a message
    // nor a loss is expected.
    QTest::newRow("saved query and a script's table")
        << QStringList{QStringLiteral("CREATE VIEW \"qv_evil_view\" AS SELECT PID FROM People WHERE 'AS' <> 'ON CONFLICT'"),
                       QStringLiteral("CREATE TABLE \"PeopleAltsActive\" (\"PID\" INT, \"AID\" TEXT CHECK(length(\"AID\") <= 8))")}
        << QString() << QString() << QString();
}

void tst_loadwindow::hostileSchemaObjects() {
    QFETCH(QStringList, statements);
    QFETCH(QString, respell);
    QFETCH(QString, dropped);
    QFETCH(QString, refused);
    // Static, so the sample is built once, on the first row, and every row works on a copy of it.
    static const QString master = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("schema")) + QStringLiteral("/Sample.ahp"));
    // The row's name becomes the file's name, with its blanks replaced: "replacing key" gives
    // schema-replacing-key.ahp.
    const QString path = QvTest::tempPath(QStringLiteral("schema-%1.ahp").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    QFile::remove(path);
    QVERIFY(QFile::copy(master, path));
    // QFile::copy takes the permissions along, so write access is added in case the master is
    // read-only.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    int judgments = 0;
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        // Counted before the statements run, because some rows put a view in the place of
        // Judgments.
        judgments = cn.Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt();
        for (const QString &sql : statements) cn.Execute(sql);
        if (!respell.isEmpty()) {
            // SQLite lets sqlite_master be updated only while this setting is on, so it is
            // switched on for the one statement and off again.
            cn.Execute(QStringLiteral("PRAGMA writable_schema = ON"));
            // Only names that begin with qv_evil are changed. The row that enters the view People
            // as a table has a name without that prefix and so does the update in its own
            // statements.
            cn.Execute(QStringLiteral("UPDATE sqlite_master SET type = ? WHERE name LIKE 'qv_evil%'"), {respell});
            cn.Execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        }
        // The pages are sound after the changes, so a refusal below is about the schema entries
        // and not about a damaged file.
        QCOMPARE(cn.Scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }
    QVERIFY(judgments > 0);
    const QByteArray hashBefore = fileHash(path);
    // The hash shows that something changed, and the dump shows what.
    const QString dumpBefore = sortedDump(path);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    {
        QvTest::Prompts p;
        // A refused file expects its one message and no question for a name: the refusal comes
        // before the login.
        if (!refused.isEmpty()) {
            // The open tries the connection once, and tells once.
            p->expectMessage(Prompt::vbOK, refused);
        } else {
            if (!dropped.isEmpty())
                p->expectMessage(Prompt::vbOK, QStringLiteral("held SQL objects (%1) that a Quorvane model never holds").arg(dropped));
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        }
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
    }
    if (!refused.isEmpty()) {
        QVERIFY(!m.mAdoCn);
        // Closed before the comparison, so that the closing is held to leave the file alone as
        // well.
        widgetOf(&w)->close();
        QCOMPARE(fileHash(path), hashBefore);
        QCOMPARE(sortedDump(path), dumpBefore);
        return;
    }
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    // Rows with a refusal have returned by now, so what may be left under these names is a trigger
    // or an index. The saved view also begins with qv_evil and is meant to stay, hence the
    // exception for views.
    const int left = m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'qv_evil%' AND sql NOT LIKE "
                                                     "'CREATE VIEW%'")).toInt();
    QCOMPARE(left, 0);
    // Nothing refused and nothing dropped leaves only the row with the saved query and the
    // script's table, and both must still be there.
    if (dropped.isEmpty()) {
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('qv_evil_view', 'PeopleAltsActive')")).toInt(),
                 2);
    }
    // The rename makes the save write NodeDefs, which is where the triggers would have run and the
    // unwanted indexes been kept up.
    QvTest::renameGoal(w, QStringLiteral("Renamed"));
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt(), judgments);
    // The full check also compares the indexes with their tables, so it would show an index left
    // out of step by the dropping or the save.
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The first window lets go of its connection before a second one opens the same file.
    m.mAdoCn.reset();
    // Opened again, the model says nothing more.
    const QvTest::WindowPtr againWindow = QvTest::newWindow();
    frmMain &again = *againWindow;
    QvTest::Prompts p;
    // The login is the only prompt queued: had the save left the dropped objects in the file,
    // their message would come up again here.
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    QvTest::loadInWindow(again, path);
    QV_VERIFY_PROMPTS(p);
    modelOf(&again)->mAdoCn.reset();
}

// The class is declared in a source file and not in a header, so the code moc generates for its
// Q_OBJECT has to be included at the end, after the class is known.
QV_TEST_MAIN(tst_loadwindow)

} // namespace tests_loadwindow
#include "tst_loadwindow.moc"
