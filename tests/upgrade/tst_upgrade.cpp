// Models of older layouts, made here from a new model by undoing what each
// layout lacks, opened as the open command opens them: the question, the backups, the
// upgrade in place, what a failed upgrade leaves (the file as it was), and
// what the close of an upgraded model asks.
#include "QvTest.h"
#include "NullHostsLoading.h"
#include "OldLayouts.h"
#include "ModelFixture.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "model/upgrade/LayoutUpgrade.h"
#include "model/upgrade/modTranslateDBversion.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_upgrade {

using namespace old_layouts;

// Most tests here follow one pattern: makeOld writes a small model file of a given layout, a
// callback may spoil or vary it through SQL, the upgrade runs, and the file is then read back.
// Tests about what the user sees go through LoadedModel::load with the answers prepared in
// Prompts. Tests about the data alone call upgradeFile, which hands back an Outcome with its
// notices, and inspect the tables through openFile. File hashes taken before and after serve as
// the proof that a file was left alone.
class tst_upgrade : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row. The option is
    // process-wide, so it is put back each time; with it off, a backup found by a test comes from
    // the upgrade itself and not from the user's setting.
    void init() { gProcess().gSaveBackupCopies = false; }
    void eachLayoutOpensSavesAndReopens_data();
    void eachLayoutOpensSavesAndReopens();
    void cancelLeavesEverything();
    void failureLeavesTheFileAsItWas_data();
    void failureLeavesTheFileAsItWas();
    void participantOne_data();
    void participantOne();
    void settingsRows_data();
    void settingsRows();
    void participantColumns_data();
    void participantColumns();
    void duplicateKeyRows();
    void allocationTables();
    void participantLogsOnWithOldPassword();
    void refusedFiles();
    void upgradedOpenSaysWhatIsUnsaved_data();
    void upgradedOpenSaysWhatIsUnsaved();
};

// The stages column is the exact sequence the hook must see, joined by bars. A stage is named
// after the layout it leads to, so a 2.03 file starts with "2.04", and a 2.02 file with
// "2.03|2.04".
void tst_upgrade::eachLayoutOpensSavesAndReopens_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("stages");
    // Every layout ends with these stages. The string has no bar in front, so each prefix passed
    // to s has to end in one, or be empty as for 2.04.
    const QString last = QStringLiteral("3.01 widths|3.01 settings|3.01 columns|3.01 tables|3.01 keys|stamp");
    auto s = [&](const QString &upTo) { return upTo + last; };
    QTest::newRow("empty") << "" << s(QStringLiteral("2.02|2.03|2.04|"));
    QTest::newRow("01") << "01" << s(QStringLiteral("2.02|2.03|2.04|"));
    QTest::newRow("01a") << "01a" << s(QStringLiteral("2.02|2.03|2.04|"));
    QTest::newRow("002") << "002" << s(QStringLiteral("2.02|2.03|2.04|"));
    QTest::newRow("2.01") << "2.01" << s(QStringLiteral("2.02|2.03|2.04|"));
    QTest::newRow("2.02 skips the step to 2.02") << "2.02" << s(QStringLiteral("2.03|2.04|"));
    QTest::newRow("2.03") << "2.03" << s(QStringLiteral("2.04|"));
    QTest::newRow("2.04 takes only the last step") << "2.04" << s(QString());
}

// Takes one file through its whole life: upgrade on opening, checks on the model and on the
// database, an edit, a save, and a second open from the saved file.
void tst_upgrade::eachLayoutOpensSavesAndReopens() {
    QFETCH(QString, layout);
    QFETCH(QString, stages);
    const QString path = makeOld(QStringLiteral("layout"), layout);
    QStringList ran;
    {
        // Collects the stage names as they run; comparing the joined list later catches a stage
        // that is skipped, repeated or out of order. The hook lives in this inner block, so it is
        // gone before the file is opened again.
        HookScope hook([&](const QString &stage) { ran << stage; });
        QvTest::Prompts p;
        // The answers have to be prepared before load, because load raises its prompts while it
        // runs.
        expectUpgrade(*p);
        p->expectInput(QStringLiteral("0"));   // the facilitator opens it
        QvTest::LoadedModel f;
        ModelContext &m = f.model;
        f.load(path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(ran.join(QLatin1Char('|')), stages);
        QCOMPARE(m.mVersion, QStringLiteral("3.01"));
        // The upgrade is in the file: nothing is left unsaved.
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QCOMPARE(TreeViews::mtv(m)->NodeCount(), 3);
        QCOMPARE(m.mcAltsGlobal.Count(), 2);
        QCOMPARE(m.mcBackups.Item(1).Description, QStringLiteral("Before Translating"));
        // The permanent backup holds the file as it was, though the option is off, and stays off.
        QCOMPARE(backupLayout(path), layout);
        QVERIFY(!gProcess().gSaveBackupCopies);

        db::Connection &cn = *m.mAdoCn;
        QCOMPARE(prop(cn, QStringLiteral("Version")), QStringLiteral("3.01"));
        // The total count catches a setting that is lost or written twice, which looking up single
        // names would not show.
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM MProperties")).toInt(), 27);
        // Ann was participant 1 in the old file. The upgrade gives her the counter's number, 3,
        // and moves the counter on to 4; her judgment must have moved with her, or it would belong
        // to nobody.
        QCOMPARE(prop(cn, QStringLiteral("NextPersonID")), QStringLiteral("4"));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT PID FROM People WHERE PersonName = 'Ann'")).toInt(), 3);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = 3")).toInt(), 1);
        // Every table of a new model is there, with a new model's key.
        for (const Schema::Table &t : Schema::modelTables()) {
            // The expected tables and keys come from Schema and not from a list kept here, so a
            // table added to the schema is checked without touching this test. Keys are compared
            // column by column, in order.
            QVERIFY2(cn.TableExists(t.name), qPrintable(t.name));
            QCOMPARE(cn.PrimaryKey(t.name), t.key);
        }
        // The old Org column has become Organization and Age has been dropped; participantColumns
        // tries the variants of these two changes.
        QVERIFY(cn.ColumnExists(QStringLiteral("People"), QStringLiteral("Organization")));
        QVERIFY(!cn.ColumnExists(QStringLiteral("People"), QStringLiteral("Age")));
        QVERIFY(cn.ColumnExists(QStringLiteral("People"), QStringLiteral("LastChanged")));

        // The name is written straight into the node definition, so the test itself sets the
        // tree's change flag and the unsaved state before it saves.
        m.store().mcNodeDefs.Item("N2").NodeName = QStringLiteral("Price");
        m.mTVchanged = true;
        m.changes().setUnsavedByHand(true);
        m.subFileSave();
        QVERIFY(!m.mEditsNotInWorkingCopy);
    }
    // No upgrade question is prepared this time: the file now carries the current version, and the
    // facilitator's logon is the one prompt expected. The first model went out of scope with the
    // block above, so this open reads what was really saved.
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"));
    QvTest::LoadedModel again;
    ModelContext &wm = again.model;
    again.load(path);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(TreeViews::mtv(wm)->NodeCount(), 3);
    QCOMPARE(wm.mcNodeDefs.Item("N2").NodeName, QStringLiteral("Price"));
    QVERIFY(!wm.mEditsNotInWorkingCopy);
}

// Cancel has to stop the open before anything is written. The hash and the listing of the backup
// folder are taken first, since afterwards there would be nothing to compare with.
void tst_upgrade::cancelLeavesEverything() {
    const QString path = makeOld(QStringLiteral("cancel"), QStringLiteral("2.03"));
    const QByteArray before = fileHash(path);
    const QStringList backups = folderState(ModelContext::fcnQVbackupRoot());
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbCancel, QStringLiteral("Translate this file"));
    QvTest::LoadedModel f;
    f.load(path);
    QV_VERIFY_PROMPTS(p);
    // No nodes and no connection: a cancelled open leaves an empty model, not a half-loaded one.
    QCOMPARE(f.model.mcNodeDefs.Count(), 0);
    QVERIFY(!f.model.mAdoCn);
    QCOMPARE(fileHash(path), before);
    QCOMPARE(folderState(ModelContext::fcnQVbackupRoot()), backups);
    QVERIFY(!QFileInfo::exists(Globals::fcnBackupFileName(path)));
}

// A row fails in one of two ways: the sql column makes the file unfit, so that the upgrade's own
// checks stop it, or failAt names a stage at which the hook throws. The other column stays empty.
void tst_upgrade::failureLeavesTheFileAsItWas_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("failAt");   // a stage that fails, or empty
    QTest::addColumn<QString>("sql");      // what makes the file unfit
    QTest::addColumn<QString>("told");
    // The value has 10 characters where the column allows 8. The upgrade must refuse it with the
    // table and column named, not cut it short.
    QTest::newRow("identifier longer than 8") << "2.04" << "" << "UPDATE AltsData SET WRT = 'N123456789'"
                                              << "AltsData holds a value longer than 8 characters in the column WRT";
    // Sixty characters against a limit of 50. The file is a 2.01 one, so the message must also
    // come through when the earlier steps are still to be done.
    QTest::newRow("constraint text longer than 50")
        << "2.01" << ""
        << "CREATE TABLE BXconstraints (\"Constraint\" TEXT, AID TEXT, CONSTRAINT PK PRIMARY KEY (\"Constraint\", AID));"
           "INSERT INTO BXconstraints VALUES ('" + QString(60, QLatin1Char('c')) + "', 'A1')"
        << "BXconstraints holds a value longer than 50 characters in the column Constraint";
    QTest::newRow("no next participant number") << "2.03" << "" << "UPDATE Properties SET NextPersonID = NULL"
                                                << "the table Properties holds no NextPersonID";
    QTest::newRow("a table of the step to 2.04 missing") << "2.03" << "" << "DROP TABLE AltsPrty" << "the table AltsPrty is missing";
    // By this stage a 01 file has been through the steps to 2.02, 2.03 and 2.04 and through the
    // widths, settings, columns and tables, so much work has to leave no trace in the file.
    QTest::newRow("failure at the keys") << "01" << "3.01 keys" << "" << "stopped here";
    // The stamp is the last stage, which makes this the latest point at which the hook can stop
    // the upgrade.
    QTest::newRow("failure at the stamp") << "2.02" << "stamp" << "" << "stopped here";
}

// Whatever the cause, the user gets one message with the reason and the assurance that the file is
// unchanged, the model stays empty, and the file's hash is the same as before.
void tst_upgrade::failureLeavesTheFileAsItWas() {
    QFETCH(QString, layout);
    QFETCH(QString, failAt);
    QFETCH(QString, sql);
    QFETCH(QString, told);
    const QString path = makeOld(QStringLiteral("fails"), layout, [&](db::Connection &cn) {
        // A row may hold several statements, such as a CREATE TABLE followed by an INSERT, so they
        // are split and run one at a time.
        for (const QString &s : Schema::splitStatements(sql)) cn.Execute(s);
    });
    // Taken after makeOld has applied the row's SQL: the state to be preserved is the unfit file,
    // not the plain old layout.
    const QByteArray before = fileHash(path);
    HookScope hook([&](const QString &stage) {
        // An empty failAt equals none of the stage names, so in the rows that rely on sql the hook
        // does nothing.
        if (stage == failAt) throw QvError(QvError::Generic, QStringLiteral("stopped here"));
    });
    QvTest::Prompts p;
    expectUpgrade(*p);
    p->expectMessage(Prompt::vbOK, QStringLiteral("The model could not be upgraded: "));
    QvTest::LoadedModel f;
    f.load(path);
    QV_VERIFY_PROMPTS(p);
    // The prepared message matches the opening words only; the reason in the middle and the
    // closing sentence are checked here on the full text.
    const QString message = p->asked().last().text;
    QVERIFY2(message.contains(told) && message.endsWith(QStringLiteral(". The model file has not been changed.")), qPrintable(message));
    QCOMPARE(f.model.mcNodeDefs.Count(), 0);
    QVERIFY(!f.model.mAdoCn);
    QCOMPARE(fileHash(path), before);
    // The backup taken before stays.
    QCOMPARE(backupLayout(path), layout);
}

// The upgrade from 2.03 gives participant 1 a new number, taken from NextPersonID. The rows cover
// a counter that is free, one that is 1 itself, and one already in use.
void tst_upgrade::participantOne_data() {
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("extra");      // further participants
    QTest::addColumn<int>("ann");            // participant 1 afterwards
    QTest::addColumn<int>("stored");         // NextPersonID afterwards
    QTest::addColumn<bool>("notice");
    QTest::newRow("moves to the next free number") << 5 << "" << 5 << 6 << false;
    // The counter's number is the one Ann already has, so she keeps 1 and the counter goes to 2.
    QTest::newRow("counter at 1: nobody moves") << 1 << "" << 1 << 2 << false;
    // Number 2 is Bob's, so the counter cannot be used. The highest number is Cy's 7; Ann gets 8,
    // the counter becomes 9, and a notice tells of it.
    QTest::newRow("counter taken: one above the highest") << 2 << "(7, 'Cy', -1, '')" << 8 << 9 << true;
}

void tst_upgrade::participantOne() {
    QFETCH(int, next);
    QFETCH(QString, extra);
    QFETCH(int, ann);
    QFETCH(int, stored);
    QFETCH(bool, notice);
    const QString path = makeOld(QStringLiteral("pone"), QStringLiteral("2.03"), [&](db::Connection &cn) {
        cn.Execute(QStringLiteral("UPDATE Properties SET NextPersonID = ?"), {next});
        // The extra participants are a ready VALUES list and are appended as text; an empty list
        // would make an invalid INSERT, hence the test.
        if (!extra.isEmpty()) cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Participating, Password) VALUES ") + extra);
    });
    const Upgrade::Outcome o = upgradeFile(path, QStringLiteral("2.03"));
    auto cn = openFile(path);
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT PID FROM People WHERE PersonName = 'Ann'")).toInt(), ann);
    // Ann's three node rows must be found under her new number. If only People were changed, this
    // count would be 0 for the rows in which she moves.
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = ?"), {ann}).toInt(), 3);
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 2")).toInt(), 3);   // Bob stays
    QCOMPARE(prop(*cn, QStringLiteral("NextPersonID")), QString::number(stored));
    // Equal counts mean that no two participants ended up sharing a number.
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT COUNT(DISTINCT PID) FROM People")).toInt(),
             cn->Scalar(QStringLiteral("SELECT COUNT(*) FROM People")).toInt());
    QCOMPARE(!o.notices.isEmpty(), notice);
}

// Each row changes the single settings row of a 2.04 file and lists what must stand in MProperties
// afterwards. The upgrade copies most values but corrects, replaces or fixes some, and the notice
// column says whether the user is told.
void tst_upgrade::settingsRows_data() {
    QTest::addColumn<QString>("sql");          // on Properties of a 2.04 model
    QTest::addColumn<QStringList>("expected"); // "Name=value" rows of MProperties
    QTest::addColumn<bool>("notice");
    // Each position moves up by one: 2, 3, 4, 4 become 3, 4, 5, 5.
    QTest::newRow("old positions move") << "UPDATE Properties SET posAlts = 2, posTotals = 3, posCosts = 4, posUDCol = 4"
                                        << QStringList{"posAlts=3", "posTotals=4", "posCosts=5", "posUDCol=5"} << false;
    // These positions already follow the newer numbering; adding one again would shift them
    // wrongly, so they are carried over as they are.
    QTest::newRow("newer positions kept") << "UPDATE Properties SET posAlts = 3, posTotals = 6, posCosts = 7, posUDCol = 8"
                                          << QStringList{"posAlts=3", "posTotals=6", "posCosts=7", "posUDCol=8"} << false;
    // The bare column name used as a condition gets an explicit "<> 0" and the rest of the query
    // stays the same.
    QTest::newRow("query without the number test")
        << "UPDATE Properties SET qPeopleActive = 'Select * from People where Participating order by PID'"
        << QStringList{"qPeopleActive=Select * from People where Participating <> 0 order by PID"} << false;
    // The correction looks for the text with its exact capitals, so this query is copied unchanged
    // and gives no notice.
    QTest::newRow("query in capitals left as it is")
        << "UPDATE Properties SET qPeopleActive = 'SELECT * FROM PEOPLE WHERE PARTICIPATING ORDER BY PID'"
        << QStringList{"qPeopleActive=SELECT * FROM PEOPLE WHERE PARTICIPATING ORDER BY PID"} << false;
    QTest::newRow("empty query lists everybody") << "UPDATE Properties SET qPeopleActive = ''"
                                                 << QStringList{"qPeopleActive=Select * from People order by PID"} << false;
    // Forty numbers with their commas make 119 characters, and the whole query 155. It is not cut,
    // which would leave broken SQL, but replaced by the query for everybody, and the user gets a
    // notice.
    QTest::newRow("query too long for the settings")
        << "UPDATE Properties SET qPeopleActive = 'Select * from People where PID in (" + QStringList(QList<QString>(40, QStringLiteral("12"))).join(QLatin1Char(',')) + ")'"
        << QStringList{"qPeopleActive=Select * from People order by PID"} << true;
    // A missing value is filled in here, unlike a missing NextPersonID, which stops the upgrade of
    // a 2.03 file.
    QTest::newRow("empty NextProConID is 0") << "UPDATE Properties SET NextProConID = NULL" << QStringList{"NextProConID=0"} << false;
    QTest::newRow("ideal synthesis, no ideal alternative") << "UPDATE Properties SET SynIdeal = -1, IdealAlt = 0"
                                                           << QStringList{"SynIdeal=-1", "IdealAlt=0"} << false;
    // These settings come out the same whatever the file held: OpenOption 2 becomes 0, AllowGuests
    // 0 becomes -1, and CopyToPartcipantOption 3 becomes empty.
    QTest::newRow("fixed settings, whatever was stored")
        << "UPDATE Properties SET OpenOption = 2, CopyToPartcipantOption = 3, AllowGuests = 0"
        << QStringList{"AllowGuests=-1", "GuestCopyOption=3", "OpenOption=0", "CopyToPartcipantOption=", "apVP=0", "apVD=0",
                       "DecisionType=0", "DecisionPhase=0", "DecisionStep=0", "Version=3.01"}
        << false;
}

// Checks both places that hold settings: the name and value rows of MProperties, and the older
// Properties row. For the latter, six columns are joined into one string, so "234403.01" reads as
// positions 2, 3, 4, 4, PortalSettings 0 and version 3.01.
void tst_upgrade::settingsRows() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    QFETCH(bool, notice);
    const QString path = makeOld(QStringLiteral("settings"), QStringLiteral("2.04"), [&](db::Connection &cn) { cn.Execute(sql); });
    const Upgrade::Outcome o = upgradeFile(path, QStringLiteral("2.04"));
    auto cn = openFile(path);
    // The part before the first equals sign is the setting's name. The name is put back in front
    // of the value found, so that a failed comparison shows which setting is wrong.
    for (const QString &e : expected) QCOMPARE(e.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + prop(*cn, e.section(QLatin1Char('='), 0, 0)), e);
    QCOMPARE(!o.notices.isEmpty(), notice);
    // The data-grid positions and the version of the older settings row are a new model's.
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT posAlts || posTotals || posCosts || posUDCol || PortalSettings || Version FROM Properties"))
                 .toString(),
             QStringLiteral("23440") + QStringLiteral("3.01"));
}

// Variants of the People table that a file may bring along. Org is to be renamed to Organization
// and four old columns are to be dropped, whatever their capitals, without harm to columns with
// similar names.
void tst_upgrade::participantColumns_data() {
    QTest::addColumn<QString>("sql");            // on the People table of a 2.04 model
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("org in small letters") << "ALTER TABLE People RENAME COLUMN Org TO org" << QStringList{"Organization"} << QStringList{"org"};
    QTest::newRow("ORG in capitals") << "ALTER TABLE People RENAME COLUMN Org TO ORG" << QStringList{"Organization"} << QStringList{"ORG"};
    // With no Org to rename, no Organization is made either, and the upgrade still goes through.
    QTest::newRow("without Org") << "ALTER TABLE People DROP COLUMN Org" << QStringList{} << QStringList{"Organization"};
    // A table cannot have two columns of one name, so when Organization is already there Org stays
    // beside it, and its values are not lost.
    QTest::newRow("Org beside Organization") << "ALTER TABLE People ADD COLUMN Organization TEXT"
                                             << QStringList{"Org", "Organization"} << QStringList{};
    // Names are compared whole: AGE goes although it is in capitals, while Ages stays although it
    // begins with the same letters.
    QTest::newRow("the four old columns side by side")
        << "ALTER TABLE People ADD COLUMN Incon REAL; ALTER TABLE People ADD COLUMN OvrInc REAL; ALTER TABLE People ADD COLUMN Sex TEXT;"
           "ALTER TABLE People ADD COLUMN Ages INT; ALTER TABLE People RENAME COLUMN Age TO AGE"
        << QStringList{"Ages", "PersonName", "Weight"} << QStringList{"Incon", "OvrInc", "Sex", "AGE"};
}

void tst_upgrade::participantColumns() {
    QFETCH(QString, sql);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString path = makeOld(QStringLiteral("people"), QStringLiteral("2.04"), [&](db::Connection &cn) {
        for (const QString &s : Schema::splitStatements(sql)) cn.Execute(s);
    });
    upgradeFile(path, QStringLiteral("2.04"));
    auto cn = openFile(path);
    // The names are gathered into a list because its contains tells capitals apart; the rows for
    // org and ORG depend on that.
    QStringList names;
    for (const db::ColumnInfo &c : cn->Columns(QStringLiteral("People"))) names << c.name;
    for (const QString &c : present) QVERIFY2(names.contains(c), qPrintable(names.join(QLatin1Char(' '))));
    for (const QString &c : absent) QVERIFY2(!names.contains(c), qPrintable(names.join(QLatin1Char(' '))));
    // The rows keep their values.
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT COUNT(*) FROM People")).toInt(), 3);
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT PersonName FROM People WHERE PID = 2")).toString(), QStringLiteral("Bob"));
}

// Two rows with the same key do not stop the upgrade. NodeInfo keeps both rows and goes without a
// key, one notice names the table, and the other tables still get their keys and the file its new
// version.
void tst_upgrade::duplicateKeyRows() {
    const QString path = makeOld(QStringLiteral("dups"), QStringLiteral("2.04"), [](db::Connection &cn) {
        // Bob already has a row for N2, so this one repeats the pair PID and NID. The insert
        // succeeds because the 2.04 table has no key yet.
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Lpriority, Assessed, InverseData, WhatIfMode) "
                                  "VALUES (2, 'N2', 0, 0.25, 0, 0, 0)"));
        cn.Execute(QStringLiteral("DROP TABLE Documents"));
    });
    const Upgrade::Outcome o = upgradeFile(path, QStringLiteral("2.04"));
    // Exactly one notice: the missing Documents table is passed over silently and, as checked
    // below, is not created.
    QCOMPARE(o.notices.size(), 1);
    QVERIFY2(o.notices.first().contains(QStringLiteral("NodeInfo")), qPrintable(o.notices.first()));
    auto cn = openFile(path);
    QVERIFY(cn->PrimaryKey(QStringLiteral("NodeInfo")).isEmpty());
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 2 AND NID = 'N2'")).toInt(), 2);
    QVERIFY(!cn->TableExists(QStringLiteral("Documents")));
    QCOMPARE(cn->PrimaryKey(QStringLiteral("Judgments")), (QStringList{"PID", "WRT", "N1", "N2"}));
    QCOMPARE(cn->PrimaryKey(QStringLiteral("PeopleClusterAccessDenied")), (QStringList{"PID", "NID"}));
    QCOMPARE(prop(*cn, QStringLiteral("Version")), QStringLiteral("3.01"));
    // A key made refuses a second row, regardless of capitals.
    QVERIFY_THROWS_EXCEPTION(QvError, cn->Execute(QStringLiteral("INSERT INTO TrashNodeInfo (PID, NID) VALUES (0, 'n9'), (0, 'N9')")));
}

// The optional allocation tables have columns called Constraint and CASE, which are SQL words. The
// upgrade turns them into BXConstraint and BXCase, and rows and primary keys have to come along
// under the new names.
void tst_upgrade::allocationTables() {
    const QString path = makeOld(QStringLiteral("alloc"), QStringLiteral("2.04"), [](db::Connection &cn) {
        cn.Execute(QStringLiteral("CREATE TABLE BXconstraints (\"Constraint\" TEXT, AID TEXT, Amount REAL, CONSTRAINT PK PRIMARY KEY (\"Constraint\", AID))"));
        cn.Execute(QStringLiteral("INSERT INTO BXconstraints VALUES ('Budget', 'A1', 5), ('Budget', 'A2', 6), ('Staff', 'A1', 1)"));
        cn.Execute(QStringLiteral("CREATE TABLE BXBudgetLimits (\"CASE\" TEXT, Limit1 REAL, CONSTRAINT PK PRIMARY KEY (\"CASE\"))"));
        cn.Execute(QStringLiteral("INSERT INTO BXBudgetLimits VALUES ('Low', 10)"));
        cn.Execute(QStringLiteral("CREATE TABLE Dependencies (BXcolumn INT NOT NULL, \"row\" INT, CONSTRAINT PK PRIMARY KEY (BXcolumn, \"row\"))"));
        cn.Execute(QStringLiteral("CREATE TABLE groups (GID TEXT)"));
        cn.Execute(QStringLiteral("INSERT INTO groups VALUES ('G123456789')"));
    });
    upgradeFile(path, QStringLiteral("2.04"));
    auto cn = openFile(path);
    QCOMPARE(cn->PrimaryKey(QStringLiteral("BXconstraints")), (QStringList{"BXConstraint", "AID"}));
    QVERIFY(!cn->ColumnExists(QStringLiteral("BXconstraints"), QStringLiteral("Constraint")));
    // Each row is joined into one word: Budget, A1 and 5 give "BudgetA15.0", as Amount is a REAL.
    // The inner query sorts first, which keeps the joined order fixed.
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT group_concat(BXConstraint || AID || Amount, ' ') FROM "
                                       "(SELECT * FROM BXconstraints ORDER BY BXConstraint, AID)")).toString(),
             QStringLiteral("BudgetA15.0 BudgetA26.0 StaffA11.0"));
    // The pair Budget and A123456789 is new to the key, so the refusal comes from the length: the
    // rebuilt table itself guards the width of AID.
    QVERIFY_THROWS_EXCEPTION(QvError, cn->Execute(QStringLiteral("INSERT INTO BXconstraints (BXConstraint, AID) VALUES ('Budget', 'A123456789')")));
    QCOMPARE(cn->PrimaryKey(QStringLiteral("BXBudgetLimits")), QStringList{"BXCase"});
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT BXCase FROM BXBudgetLimits")).toString(), QStringLiteral("Low"));
    // Both columns keep their names here, row included, and the key keeps its order.
    QCOMPARE(cn->PrimaryKey(QStringLiteral("Dependencies")), (QStringList{"BXcolumn", "row"}));
    // A table named differently in its capitals is not one of the feature's.
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT GID FROM groups")).toString(), QStringLiteral("G123456789"));
}

// Covers a participant's logon in the same open that upgrades the file: old passwords must go on
// working although the file afterwards holds hashes.
void tst_upgrade::participantLogsOnWithOldPassword() {
    const QString path = makeOld(QStringLiteral("logon"), QStringLiteral("2.01"), [](db::Connection &cn) {
        // The trailing blanks must not count: further down, "join" without them has to match the
        // stored hash.
        cn.Execute(QStringLiteral("UPDATE Properties SET NewUserPassword = 'join      '"));
    });
    {
        QvTest::Prompts p;
        expectUpgrade(*p);
        p->expectInput(QStringLiteral("Ann"));
        // Typed in capitals, yet "secret" matches the stored hash below: the case of the letters
        // does not matter.
        p->expectInput(QStringLiteral("SECRET"));
        QvTest::LoadedModel f;
        f.load(path);
        QV_VERIFY_PROMPTS(p);
        // Ann logs on by name and gets her new number, 3, not the 1 she had in the old file.
        QCOMPARE(f.model.mPID, 3.0f);
        QVERIFY(!f.model.mFacilitator);
    }
    // Opened after the block has ended, so the checks read what is in the file and not what the
    // model held in memory.
    auto cn = openFile(path);
    const QString stored = cn->Scalar(QStringLiteral("SELECT Password FROM People WHERE PersonName = 'Ann'")).toString();
    QVERIFY(Globals::fcnIsPasswordHash(stored));
    QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("secret"), stored));
    // The registration password is kept in MProperties and in the older Properties row; both
    // copies must match.
    const QString registration = prop(*cn, QStringLiteral("NewUserPassword"));
    QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("join"), registration));
    QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("join"),
                                        cn->Scalar(QStringLiteral("SELECT NewUserPassword FROM Properties")).toString()));
}

// Two files that are turned away before any upgrade question is put. In both cases a message is
// the only prompt prepared, and the hash shows that the file was not touched.
void tst_upgrade::refusedFiles() {
    {   // A database of the Windows program's format.
        const QString path = QvTest::tempPath(QStringLiteral("windows.ahp"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A stand-alone header is enough here: 2048 bytes with the 15 characters of the format's
        // name at offset 4. The replacement has the same length as what it replaces, so the size
        // stays the same.
        QByteArray head(2048, '\0');
        head.replace(4, 15, "Standard Jet DB");
        f.write(head);
        f.close();
        const QByteArray before = fileHash(path);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This model was saved in the older database format of the Windows program and "
                                                      "cannot be opened in this version. The file has not been changed."));
        QvTest::LoadedModel loaded;
        ModelContext &m = loaded.model;
        loaded.load(path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(fileHash(path), before);
        QVERIFY(!m.mAdoCn);
    }
    {   // A file that cannot be written: refused before the question.
        const QString path = makeOld(QStringLiteral("readonly"), QStringLiteral("2.04"));
        const QByteArray before = fileHash(path);
        QvTest::LoadedModel f;
        ModelContext &m = f.model;
        // The model is set up by hand around a connection opened with Mode=Read, and the upgrade
        // is called directly, without going through load.
        m.mDbSource = 1;
        m.mAppFilename = path;
        m.mVersion = QStringLiteral("2.04");
        m.mAdoCn = std::make_shared<db::Connection>(db::Connection::fileConnectionString(path) + QStringLiteral(";Mode=Read"));
        m.mAdoCn->Open();
        // Makes sure the connection really is read-only; otherwise the refusal expected below
        // would not be put to the test.
        QVERIFY(m.mAdoCn->readOnly());
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("the model file cannot be written. The model file has not been changed."));
        QVERIFY(!modTranslateDBversion::fcnTranslateDBversion(f.model));
        QV_VERIFY_PROMPTS(p);
        m.mAdoCn->Close();
        QCOMPARE(fileHash(path), before);
        // The refusal comes before the backup too, so no backup file may appear.
        QVERIFY(!QFileInfo::exists(Globals::fcnBackupFileName(path)));
    }
}

// A model upgraded as it opened, the upgrade written to its file, holds
// nothing unsaved: closing it asks nothing and leaves the file as the open
// left it, and the status line says nothing of the upgrade's last step;
// after an edit the close asks of the changes made, and No leaves the file
// as the open left it.
void tst_upgrade::upgradedOpenSaysWhatIsUnsaved_data() {
    QTest::addColumn<bool>("edited");
    QTest::newRow("opened only") << false;
    QTest::newRow("edited after the open") << true;
}

void tst_upgrade::upgradedOpenSaysWhatIsUnsaved() {
    QFETCH(bool, edited);
    const QString path = makeOld(QStringLiteral("upgraded-close"), QStringLiteral("2.03"));
    QvTest::LoadedModel f;
    ModelContext &m = f.model;
    {
        // These prompts belong to the open alone. They are checked and gone before the close gets
        // a set of its own.
        QvTest::Prompts p;
        expectUpgrade(*p);
        p->expectInput(QStringLiteral("0"));
        f.load(path);
        QV_VERIFY_PROMPTS(p);
    }
    // Taken after the open, because the upgrade has rewritten the file; the close is measured
    // against this state and not against the 2.03 file.
    const QByteArray opened = fileHash(path);
    QVERIFY(!m.mEditsNotInWorkingCopy && !m.mUserMadeChanges);
    QVERIFY2(!f.statusBarCaption().contains(QStringLiteral("Putting")), qPrintable(f.statusBarCaption()));
    if (edited) {
        QvTest::renameGoal(m, QStringLiteral("Renamed"));
        // The rename is made by the test, so the mark that the user changed something is set here
        // as well.
        m.mUserMadeChanges = true;
    }
    QvTest::Prompts p;
    // In the row without an edit nothing is prepared, so the close has to go through without a
    // question.
    if (edited) p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
    f.files.commands.mnuFileClose_Click();
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(fileHash(path), opened);
}

QV_TEST_MAIN(tst_upgrade)
} // namespace tests_upgrade
#include "tst_upgrade.moc"
