// Models of older layouts, made here from a new model by undoing what each
// layout lacks, opened in the main window: the question, the backups, the
// upgrade in place, and what a failed upgrade leaves (the file as it was).
#include "QvTest.h"
#include "WindowFixture.h"
#include "ModelFixture.h"

#include "WindowCalls.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"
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
#include <QLabel>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_upgrade {

namespace {

using Setup = std::function<void(db::Connection &)>;

using QvTest::fileHash;

// Every file below a folder with its hash, to see that nothing was added or changed.
QStringList folderState(const QString &folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        out << f + QLatin1Char(' ') + QString::fromLatin1(fileHash(f).toHex());
    }
    out.sort();
    return out;
}

bool atLeast(const QString &layout, float v) {
    if (layout.isEmpty() || layout == QLatin1String("01") || layout == QLatin1String("01a") || layout == QLatin1String("002"))
        return false;
    return Globals::fcnToSingle(layout, QLocale::c()) >= v;
}

void run(db::Connection &cn, const QString &sql, const QVariantList &values = {}) { cn.Execute(sql, values); }

// The table made again from its rows only: no key, no rules, plain types.
void strip(db::Connection &cn, const QString &t) {
    run(cn, QStringLiteral("CREATE TABLE \"old_%1\" AS SELECT * FROM \"%1\"").arg(t));
    run(cn, QStringLiteral("DROP TABLE \"%1\"").arg(t));
    run(cn, QStringLiteral("ALTER TABLE \"old_%1\" RENAME TO \"%1\"").arg(t));
}

void dropColumns(db::Connection &cn, const QString &t, const QStringList &cols) {
    for (const QString &c : cols) run(cn, QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\"").arg(t, c));
}

// A small group model in the older layout: the goal with two criteria, two
// alternatives, the facilitator and the participants Ann (password "secret",
// kept in clear as older layouts did) and Bob. Before layout 2.04 Ann is
// participant 1; from 2.04 on that number was given up and she is 3.
QString makeOld(const QString &name, const QString &layout, const Setup &extra = {}) {
    const QString path = QvTest::tempPath(name + QStringLiteral(".ahp"));
    QFile::remove(path);
    QFile::remove(Globals::fcnBackupFileName(path));
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Create();
    Schema::createModel(cn);
    const int ann = atLeast(layout, 2.04f) ? 3 : 1;
    run(cn, QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
                           "VALUES (2, 'N2', 'Cost', 'N1', 0, 0, 0), (3, 'N3', 'Safety', 'N1', 0, 0, 0)"));
    for (int pid : {0, 2, ann})
        for (const char *nid : {"N1", "N2", "N3"})
            if (!(pid == 0 && QLatin1String(nid) == QLatin1String("N1")))
                run(cn, QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Lpriority, Assessed, InverseData, WhatIfMode) "
                                       "VALUES (?, ?, 0, 0.5, 0, 0, 0)"),
                    {pid, QString::fromLatin1(nid)});
    run(cn, QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (1, 'A1', 'Car A', 0), (2, 'A2', 'Car B', 0)"));
    run(cn, QStringLiteral("INSERT INTO AltsActive (AID) VALUES ('A1'), ('A2')"));
    run(cn, QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 3), (?, 'N1', 'N2', 'N3', 0.5)"), {ann});
    run(cn, QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (0, 'A1', 'N2', '100')"));
    run(cn, QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A1', 'N2', 0.5)"));
    run(cn, QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Password) VALUES (?, 'Ann', 0, -1, 'secret'), "
                           "(2, 'Bob', 0, -1, '')"),
        {ann});
    run(cn, QStringLiteral("UPDATE Properties SET NextNodeID = 4, NextAltID = 3, NextPersonID = ?, Version = ?"), {ann == 1 ? 3 : 4, layout});

    // What layout 3.01 added.
    for (const char *t : {"MProperties", "PeopleClusterAccessDenied", "UDColsData", "UDColsDefs", "DataMapping", "Hyperlinks"})
        run(cn, QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromLatin1(t)));
    for (const char *t : {"AltsValues", "NodeDefs", "NodeInfo", "People", "Documents", "TrashNodeDefs", "TrashNodeInfo", "AltsGlobal",
                          "AltsPrty", "Judgments", "AltsActive", "AltsData", "Intensities", "llCritIntensities", "llCritFormulas",
                          "ProCons", "Properties"})
        strip(cn, QString::fromLatin1(t));
    dropColumns(cn, QStringLiteral("AltsGlobal"), {QStringLiteral("MID")});
    dropColumns(cn, QStringLiteral("NodeDefs"), {QStringLiteral("EnforceMode")});
    dropColumns(cn, QStringLiteral("TrashNodeDefs"), {QStringLiteral("EnforceMode")});
    dropColumns(cn, QStringLiteral("NodeInfo"), {QStringLiteral("JQMode")});
    dropColumns(cn, QStringLiteral("TrashNodeInfo"), {QStringLiteral("JQMode")});
    dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("PortalDeployed"), QStringLiteral("PortalSettings")});
    dropColumns(cn, QStringLiteral("People"), {QStringLiteral("ProgressStatus"), QStringLiteral("Location"), QStringLiteral("Email"),
                                               QStringLiteral("Eval"), QStringLiteral("EvalCluster"), QStringLiteral("LastChanged")});
    run(cn, QStringLiteral("ALTER TABLE People RENAME COLUMN Organization TO Org"));
    run(cn, QStringLiteral("ALTER TABLE People ADD COLUMN Age INT"));
    if (!atLeast(layout, 2.04f)) dropColumns(cn, QStringLiteral("People"), {QStringLiteral("Combined")});
    if (!atLeast(layout, 2.03f))
        dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("NextProConID"), QStringLiteral("NextUDColID"), QStringLiteral("posAlts"),
                                                       QStringLiteral("posTotals"), QStringLiteral("posCosts"), QStringLiteral("posUDCol")});
    if (!atLeast(layout, 2.02f)) {
        dropColumns(cn, QStringLiteral("NodeDefs"), {QStringLiteral("topp"), QStringLiteral("Leftt")});
        run(cn, QStringLiteral("DROP TABLE ProCons"));
    }
    if (layout == QLatin1String("002")) {
        for (const char *t : {"TrashNodeDefs", "TrashNodeInfo", "Intensities", "llCritIntensities"})
            run(cn, QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromLatin1(t)));
        for (const char *name : {"People", "NodeInfo", "AltsPrty", "Judgments", "AltsData", "AltsValues"}) {
            const QString t = QString::fromLatin1(name);
            run(cn, QStringLiteral("ALTER TABLE \"%1\" RENAME COLUMN PID TO OldPID").arg(t));
            run(cn, QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN PID TEXT").arg(t));
            run(cn, QStringLiteral("UPDATE \"%1\" SET PID = 'P' || OldPID").arg(t));
            dropColumns(cn, t, {QStringLiteral("OldPID")});
        }
        dropColumns(cn, QStringLiteral("AltsGlobal"), {QStringLiteral("SOrder")});
        dropColumns(cn, QStringLiteral("NodeDefs"), {QStringLiteral("SOrder")});
        dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("IdealAlt")});
    }
    if (layout.isEmpty() || layout == QLatin1String("01") || layout == QLatin1String("01a"))
        dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("OpenOption"), QStringLiteral("CopyToPartcipantOption")});
    if (layout.isEmpty() || layout == QLatin1String("01"))
        dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("qPeopleActive"), QStringLiteral("NewUserPassword")});
    if (extra) extra(cn);
    cn.Close();
    return path;
}

std::unique_ptr<db::Connection> openFile(const QString &path) {
    auto cn = std::make_unique<db::Connection>(db::Connection::fileConnectionString(path));
    cn->Open();
    return cn;
}

QString prop(db::Connection &cn, const QString &name) {
    return cn.Scalar(QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = ?"), {name}).toString();
}

// The question and the notice of an upgrade, answered OK.
void expectUpgrade(Prompt::ScriptedResponder &p) {
    p.expectMessage(Prompt::vbOK, QStringLiteral("Translate this file to latest database vesion?"));
    p.expectMessage(Prompt::vbOK, QStringLiteral("A backup copy of the original file will be saved as "));
}

// The layout of the permanent backup beside a model; "none" without one.
QString backupLayout(const QString &path) {
    const QString backup = Globals::fcnBackupFileName(path);
    if (!QFileInfo::exists(backup)) return QStringLiteral("none");
    db::Connection cn(db::Connection::fileConnectionString(backup) + QStringLiteral(";Mode=Read"));
    cn.Open();
    if (cn.TableExists(QStringLiteral("MProperties"))) return QStringLiteral("has MProperties");
    return cn.Scalar(QStringLiteral("SELECT Version FROM Properties")).toString();
}

// Runs the upgrade alone on a file.
Upgrade::Outcome upgradeFile(const QString &path, const QString &layout) {
    auto cn = openFile(path);
    return Upgrade::upgradeLayout(*cn, layout);
}

struct HookScope {
    explicit HookScope(std::function<void(const QString &)> h) { Upgrade::gStageHook = std::move(h); }
    ~HookScope() { Upgrade::gStageHook = nullptr; }
};

} // namespace

class tst_upgrade : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSaveBackupCopies = false; }
    void eachLayoutOpensSavesAndReopens_data();
    void eachLayoutOpensSavesAndReopens();
    void cancelLeavesEverything();
    void upgradedOpenSaysWhatIsUnsaved_data();
    void upgradedOpenSaysWhatIsUnsaved();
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
};

void tst_upgrade::eachLayoutOpensSavesAndReopens_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("stages");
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

void tst_upgrade::eachLayoutOpensSavesAndReopens() {
    QFETCH(QString, layout);
    QFETCH(QString, stages);
    const QString path = makeOld(QStringLiteral("layout"), layout);
    QStringList ran;
    {
        HookScope hook([&](const QString &stage) { ran << stage; });
        QvTest::Prompts p;
        expectUpgrade(*p);
        p->expectInput(QStringLiteral("0"));   // the facilitator opens it
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        QvTest::loadInWindow(w, path);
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
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM MProperties")).toInt(), 27);
        QCOMPARE(prop(cn, QStringLiteral("NextPersonID")), QStringLiteral("4"));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT PID FROM People WHERE PersonName = 'Ann'")).toInt(), 3);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = 3")).toInt(), 1);
        // Every table of a new model is there, with a new model's key.
        for (const Schema::Table &t : Schema::modelTables()) {
            QVERIFY2(cn.TableExists(t.name), qPrintable(t.name));
            QCOMPARE(cn.PrimaryKey(t.name), t.key);
        }
        QVERIFY(cn.ColumnExists(QStringLiteral("People"), QStringLiteral("Organization")));
        QVERIFY(!cn.ColumnExists(QStringLiteral("People"), QStringLiteral("Age")));
        QVERIFY(cn.ColumnExists(QStringLiteral("People"), QStringLiteral("LastChanged")));

        m.store().mcNodeDefs.Item("N2").NodeName = QStringLiteral("Price");
        m.mTVchanged = true;
        m.changes().setUnsavedByHand(true);
        m.subFileSave();
        QVERIFY(!m.mEditsNotInWorkingCopy);
    }
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"));
    const QvTest::WindowPtr againWindow = QvTest::newWindow();
    frmMain &again = *againWindow;
    ModelContext &wm = *modelOf(&again);
    QvTest::loadInWindow(again, path);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(TreeViews::mtv(wm)->NodeCount(), 3);
    QCOMPARE(wm.mcNodeDefs.Item("N2").NodeName, QStringLiteral("Price"));
    QVERIFY(!wm.mEditsNotInWorkingCopy);
}

void tst_upgrade::cancelLeavesEverything() {
    const QString path = makeOld(QStringLiteral("cancel"), QStringLiteral("2.03"));
    const QByteArray before = fileHash(path);
    const QStringList backups = folderState(ModelContext::fcnQVbackupRoot());
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbCancel, QStringLiteral("Translate this file"));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(modelOf(&w)->mcNodeDefs.Count(), 0);
    QVERIFY(!modelOf(&w)->mAdoCn);
    QCOMPARE(fileHash(path), before);
    QCOMPARE(folderState(ModelContext::fcnQVbackupRoot()), backups);
    QVERIFY(!QFileInfo::exists(Globals::fcnBackupFileName(path)));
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
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    {
        QvTest::Prompts p;
        expectUpgrade(*p);
        p->expectInput(QStringLiteral("0"));
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
    }
    const QByteArray opened = fileHash(path);
    QVERIFY(!m.mEditsNotInWorkingCopy && !m.mUserMadeChanges);
    QVERIFY2(!WindowCalls::vsELStatusBar(w)->text().contains(QStringLiteral("Putting")), qPrintable(WindowCalls::vsELStatusBar(w)->text()));
    if (edited) {
        QvTest::renameGoal(w, QStringLiteral("Renamed"));
        m.mUserMadeChanges = true;
    }
    QvTest::Prompts p;
    if (edited) p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
    WindowCalls::mnuFileClose_Click(w);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(fileHash(path), opened);
}

void tst_upgrade::failureLeavesTheFileAsItWas_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("failAt");   // a stage that fails, or empty
    QTest::addColumn<QString>("sql");      // what makes the file unfit
    QTest::addColumn<QString>("told");
    QTest::newRow("identifier longer than 8") << "2.04" << "" << "UPDATE AltsData SET WRT = 'N123456789'"
                                              << "AltsData holds a value longer than 8 characters in the column WRT";
    QTest::newRow("constraint text longer than 50")
        << "2.01" << ""
        << "CREATE TABLE BXconstraints (\"Constraint\" TEXT, AID TEXT, CONSTRAINT PK PRIMARY KEY (\"Constraint\", AID));"
           "INSERT INTO BXconstraints VALUES ('" + QString(60, QLatin1Char('c')) + "', 'A1')"
        << "BXconstraints holds a value longer than 50 characters in the column Constraint";
    QTest::newRow("no next participant number") << "2.03" << "" << "UPDATE Properties SET NextPersonID = NULL"
                                                << "the table Properties holds no NextPersonID";
    QTest::newRow("a table of the step to 2.04 missing") << "2.03" << "" << "DROP TABLE AltsPrty" << "the table AltsPrty is missing";
    QTest::newRow("failure at the keys") << "01" << "3.01 keys" << "" << "stopped here";
    QTest::newRow("failure at the stamp") << "2.02" << "stamp" << "" << "stopped here";
}

void tst_upgrade::failureLeavesTheFileAsItWas() {
    QFETCH(QString, layout);
    QFETCH(QString, failAt);
    QFETCH(QString, sql);
    QFETCH(QString, told);
    const QString path = makeOld(QStringLiteral("fails"), layout, [&](db::Connection &cn) {
        for (const QString &s : Schema::splitStatements(sql)) cn.Execute(s);
    });
    const QByteArray before = fileHash(path);
    HookScope hook([&](const QString &stage) {
        if (stage == failAt) throw QvError(QvError::Generic, QStringLiteral("stopped here"));
    });
    QvTest::Prompts p;
    expectUpgrade(*p);
    p->expectMessage(Prompt::vbOK, QStringLiteral("The model could not be upgraded: "));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    const QString message = p->asked().last().text;
    QVERIFY2(message.contains(told) && message.endsWith(QStringLiteral(". The model file has not been changed.")), qPrintable(message));
    QCOMPARE(modelOf(&w)->mcNodeDefs.Count(), 0);
    QVERIFY(!modelOf(&w)->mAdoCn);
    QCOMPARE(fileHash(path), before);
    // The backup taken before stays.
    QCOMPARE(backupLayout(path), layout);
}

void tst_upgrade::participantOne_data() {
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("extra");      // further participants
    QTest::addColumn<int>("ann");            // participant 1 afterwards
    QTest::addColumn<int>("stored");         // NextPersonID afterwards
    QTest::addColumn<bool>("notice");
    QTest::newRow("moves to the next free number") << 5 << "" << 5 << 6 << false;
    QTest::newRow("counter at 1: nobody moves") << 1 << "" << 1 << 2 << false;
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
        if (!extra.isEmpty()) cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Participating, Password) VALUES ") + extra);
    });
    const Upgrade::Outcome o = upgradeFile(path, QStringLiteral("2.03"));
    auto cn = openFile(path);
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT PID FROM People WHERE PersonName = 'Ann'")).toInt(), ann);
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = ?"), {ann}).toInt(), 3);
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 2")).toInt(), 3);   // Bob stays
    QCOMPARE(prop(*cn, QStringLiteral("NextPersonID")), QString::number(stored));
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT COUNT(DISTINCT PID) FROM People")).toInt(),
             cn->Scalar(QStringLiteral("SELECT COUNT(*) FROM People")).toInt());
    QCOMPARE(!o.notices.isEmpty(), notice);
}

void tst_upgrade::settingsRows_data() {
    QTest::addColumn<QString>("sql");          // on Properties of a 2.04 model
    QTest::addColumn<QStringList>("expected"); // "Name=value" rows of MProperties
    QTest::addColumn<bool>("notice");
    QTest::newRow("old positions move") << "UPDATE Properties SET posAlts = 2, posTotals = 3, posCosts = 4, posUDCol = 4"
                                        << QStringList{"posAlts=3", "posTotals=4", "posCosts=5", "posUDCol=5"} << false;
    QTest::newRow("newer positions kept") << "UPDATE Properties SET posAlts = 3, posTotals = 6, posCosts = 7, posUDCol = 8"
                                          << QStringList{"posAlts=3", "posTotals=6", "posCosts=7", "posUDCol=8"} << false;
    QTest::newRow("query without the number test")
        << "UPDATE Properties SET qPeopleActive = 'Select * from People where Participating order by PID'"
        << QStringList{"qPeopleActive=Select * from People where Participating <> 0 order by PID"} << false;
    QTest::newRow("query in capitals left as it is")
        << "UPDATE Properties SET qPeopleActive = 'SELECT * FROM PEOPLE WHERE PARTICIPATING ORDER BY PID'"
        << QStringList{"qPeopleActive=SELECT * FROM PEOPLE WHERE PARTICIPATING ORDER BY PID"} << false;
    QTest::newRow("empty query lists everybody") << "UPDATE Properties SET qPeopleActive = ''"
                                                 << QStringList{"qPeopleActive=Select * from People order by PID"} << false;
    QTest::newRow("query too long for the settings")
        << "UPDATE Properties SET qPeopleActive = 'Select * from People where PID in (" + QStringList(QList<QString>(40, QStringLiteral("12"))).join(QLatin1Char(',')) + ")'"
        << QStringList{"qPeopleActive=Select * from People order by PID"} << true;
    QTest::newRow("empty NextProConID is 0") << "UPDATE Properties SET NextProConID = NULL" << QStringList{"NextProConID=0"} << false;
    QTest::newRow("ideal synthesis, no ideal alternative") << "UPDATE Properties SET SynIdeal = -1, IdealAlt = 0"
                                                           << QStringList{"SynIdeal=-1", "IdealAlt=0"} << false;
    QTest::newRow("fixed settings, whatever was stored")
        << "UPDATE Properties SET OpenOption = 2, CopyToPartcipantOption = 3, AllowGuests = 0"
        << QStringList{"AllowGuests=-1", "GuestCopyOption=3", "OpenOption=0", "CopyToPartcipantOption=", "apVP=0", "apVD=0",
                       "DecisionType=0", "DecisionPhase=0", "DecisionStep=0", "Version=3.01"}
        << false;
}

void tst_upgrade::settingsRows() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    QFETCH(bool, notice);
    const QString path = makeOld(QStringLiteral("settings"), QStringLiteral("2.04"), [&](db::Connection &cn) { cn.Execute(sql); });
    const Upgrade::Outcome o = upgradeFile(path, QStringLiteral("2.04"));
    auto cn = openFile(path);
    for (const QString &e : expected) QCOMPARE(e.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + prop(*cn, e.section(QLatin1Char('='), 0, 0)), e);
    QCOMPARE(!o.notices.isEmpty(), notice);
    // The data-grid positions and the version of the older settings row are a new model's.
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT posAlts || posTotals || posCosts || posUDCol || PortalSettings || Version FROM Properties"))
                 .toString(),
             QStringLiteral("23440") + QStringLiteral("3.01"));
}

void tst_upgrade::participantColumns_data() {
    QTest::addColumn<QString>("sql");            // on the People table of a 2.04 model
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("org in small letters") << "ALTER TABLE People RENAME COLUMN Org TO org" << QStringList{"Organization"} << QStringList{"org"};
    QTest::newRow("ORG in capitals") << "ALTER TABLE People RENAME COLUMN Org TO ORG" << QStringList{"Organization"} << QStringList{"ORG"};
    QTest::newRow("without Org") << "ALTER TABLE People DROP COLUMN Org" << QStringList{} << QStringList{"Organization"};
    QTest::newRow("Org beside Organization") << "ALTER TABLE People ADD COLUMN Organization TEXT"
                                             << QStringList{"Org", "Organization"} << QStringList{};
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
    QStringList names;
    for (const db::ColumnInfo &c : cn->Columns(QStringLiteral("People"))) names << c.name;
    for (const QString &c : present) QVERIFY2(names.contains(c), qPrintable(names.join(QLatin1Char(' '))));
    for (const QString &c : absent) QVERIFY2(!names.contains(c), qPrintable(names.join(QLatin1Char(' '))));
    // The rows keep their values.
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT COUNT(*) FROM People")).toInt(), 3);
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT PersonName FROM People WHERE PID = 2")).toString(), QStringLiteral("Bob"));
}

void tst_upgrade::duplicateKeyRows() {
    const QString path = makeOld(QStringLiteral("dups"), QStringLiteral("2.04"), [](db::Connection &cn) {
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Lpriority, Assessed, InverseData, WhatIfMode) "
                                  "VALUES (2, 'N2', 0, 0.25, 0, 0, 0)"));
        cn.Execute(QStringLiteral("DROP TABLE Documents"));
    });
    const Upgrade::Outcome o = upgradeFile(path, QStringLiteral("2.04"));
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
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT group_concat(BXConstraint || AID || Amount, ' ') FROM "
                                       "(SELECT * FROM BXconstraints ORDER BY BXConstraint, AID)")).toString(),
             QStringLiteral("BudgetA15.0 BudgetA26.0 StaffA11.0"));
    QVERIFY_THROWS_EXCEPTION(QvError, cn->Execute(QStringLiteral("INSERT INTO BXconstraints (BXConstraint, AID) VALUES ('Budget', 'A123456789')")));
    QCOMPARE(cn->PrimaryKey(QStringLiteral("BXBudgetLimits")), QStringList{"BXCase"});
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT BXCase FROM BXBudgetLimits")).toString(), QStringLiteral("Low"));
    QCOMPARE(cn->PrimaryKey(QStringLiteral("Dependencies")), (QStringList{"BXcolumn", "row"}));
    // A table named differently in its capitals is not one of the feature's.
    QCOMPARE(cn->Scalar(QStringLiteral("SELECT GID FROM groups")).toString(), QStringLiteral("G123456789"));
}

void tst_upgrade::participantLogsOnWithOldPassword() {
    const QString path = makeOld(QStringLiteral("logon"), QStringLiteral("2.01"), [](db::Connection &cn) {
        cn.Execute(QStringLiteral("UPDATE Properties SET NewUserPassword = 'join      '"));
    });
    {
        QvTest::Prompts p;
        expectUpgrade(*p);
        p->expectInput(QStringLiteral("Ann"));
        p->expectInput(QStringLiteral("SECRET"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(modelOf(&w)->mPID, 3.0f);
        QVERIFY(!modelOf(&w)->mFacilitator);
    }
    auto cn = openFile(path);
    const QString stored = cn->Scalar(QStringLiteral("SELECT Password FROM People WHERE PersonName = 'Ann'")).toString();
    QVERIFY(Globals::fcnIsPasswordHash(stored));
    QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("secret"), stored));
    const QString registration = prop(*cn, QStringLiteral("NewUserPassword"));
    QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("join"), registration));
    QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("join"),
                                        cn->Scalar(QStringLiteral("SELECT NewUserPassword FROM Properties")).toString()));
}

void tst_upgrade::refusedFiles() {
    {   // A database of the Windows program's format.
        const QString path = QvTest::tempPath(QStringLiteral("windows.ahp"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray head(2048, '\0');
        head.replace(4, 15, "Standard Jet DB");
        f.write(head);
        f.close();
        const QByteArray before = fileHash(path);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This model was saved in the older database format of the Windows program and "
                                                      "cannot be opened in this version. The file has not been changed."));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(fileHash(path), before);
        QVERIFY(!m.mAdoCn);
    }
    {   // A file that cannot be written: refused before the question.
        const QString path = makeOld(QStringLiteral("readonly"), QStringLiteral("2.04"));
        const QByteArray before = fileHash(path);
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        ModelContext &m = *modelOf(&w);
        m.mDbSource = 1;
        m.mAppFilename = path;
        m.mVersion = QStringLiteral("2.04");
        m.mAdoCn = std::make_shared<db::Connection>(db::Connection::fileConnectionString(path) + QStringLiteral(";Mode=Read"));
        m.mAdoCn->Open();
        QVERIFY(m.mAdoCn->readOnly());
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("the model file cannot be written. The model file has not been changed."));
        QVERIFY(!modTranslateDBversion::fcnTranslateDBversion(w.model()));
        QV_VERIFY_PROMPTS(p);
        m.mAdoCn->Close();
        QCOMPARE(fileHash(path), before);
        QVERIFY(!QFileInfo::exists(Globals::fcnBackupFileName(path)));
    }
}

QV_TEST_MAIN(tst_upgrade)
} // namespace tests_upgrade
#include "tst_upgrade.moc"
