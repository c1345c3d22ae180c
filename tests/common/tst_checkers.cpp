/*
 * Exercises the small yes/no helpers of modCheckers against real collaborators: a settings store,
 * keyed collections, a database file on disk and scripted prompts. Each test runs after init(),
 * which deletes the machine store and withdraws write access, so a setting reaches a checker only
 * if that same test wrote it through setMachineValue(). The later tests work in stages on shared
 * state: catalogue() builds a file, closes it and then queries it by connection string and through
 * a current model, while samplesPage() takes away one source of the page after another until the
 * user has to be asked.
 */
#include "QvTest.h"
#include "ModelFixture.h"
#include "NullHostsHierarchy.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/modCheckers.h"
#include "model/ModelContext.h"
#include "model/records.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace tests_checkers {

using namespace modCheckers;

class tst_Checkers : public QObject {
    Q_OBJECT

    void setMachineValue(const QString &base, const QString &section, const QString &key, const QString &value) {
        // Write access is granted before the store is touched and stays on after the return;
        // init() withdraws it for the next test. The object m has to be alive during the save,
        // because it directs subSaveSetting to the machine-wide store under base.
        gProcess().gRegWriteAccess = true;
        Registry::MachineWide m(base);
        Registry::subSaveSetting(section, key, value);
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so a LastUpdated or
    // SamplesPath value left by one test cannot decide the outcome of another.
    void init() {
        QFile::remove(Registry::fcnMachineStorePath());
        gProcess().gRegWriteAccess = false;
    }

    void updateCheckDue() {
        // A fixed moment keeps the day arithmetic independent of the clock. With the last check 16
        // days earlier, the limit of 16 is met exactly and counts as due. An hour earlier only 15
        // days and 23 hours have passed, which is not due for 16 but is due for 15.
        const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));
        QVERIFY(fcnUpdateCheckDue(16, now));   // never checked
        setMachineValue(QString(), "Maintenance", "LastUpdated", Registry::fcnDateToSetting(now.addDays(-16)));
        QVERIFY(fcnUpdateCheckDue(16, now));
        QVERIFY(!fcnUpdateCheckDue(16, now.addSecs(-3600)));
        QVERIFY(fcnUpdateCheckDue(15, now.addSecs(-3600)));
        setMachineValue(QString(), "Maintenance", "LastUpdated", "garbage");
        QVERIFY(fcnUpdateCheckDue(16, now));   // an unreadable date does not stop start-up
        // The machine-wide switch must be off again once the calls are over, or later settings
        // would go to the wrong store.
        QVERIFY(!gProcess().gRegMachineWide);
        // The check's own record is read back.
        subSaveLastUpdated(now);
        QVERIFY(!fcnUpdateCheckDue(16, now.addDays(3)));
    }

    void collections() {
        // Positions count from 1, so with one item 1 exists and 2 does not. A QVariant is taken by
        // its content: a number is looked up as a position, a string as a key. A null collection
        // gives false instead of failing.
        KeyedCollection<QString> c;
        c.Add("x", "A1");
        QVERIFY(fcnCollectionHasKey(&c, QString("A1")));
        QVERIFY(fcnCollectionHasKey(&c, 1));
        QVERIFY(!fcnCollectionHasKey(&c, QString("a2")));
        QVERIFY(!fcnCollectionHasKey(&c, 2));
        QVERIFY(fcnCollectionHasKey(&c, QVariant(1)));
        QVERIFY(!fcnCollectionHasKey(&c, QVariant("a2")));
        QVERIFY(!fcnCollectionHasKey(static_cast<KeyedCollection<QString> *>(nullptr), QString("A1")));

        // The type is matched by number against the second field, which is held as text. The hit
        // is in the second item, so the search must go past the first, and 1 fails although it
        // would be a valid position.
        cLLcritFormulas f;
        f.Add(llCritFormula{"N1", "4", "", "", "", "", ""}, "N1");
        f.Add(llCritFormula{"N2", "9", "", "", "", "", ""}, "N2");
        QVERIFY(fcnCollectionHasFType(f, 9));
        QVERIFY(!fcnCollectionHasFType(f, 1));

        cColumnDefs cols;
        clsGridColumn g;
        g.ColumnKey = "K7";
        g.ColumnPos = 7;
        cols.Add(g, "K7");
        // The key is an output that is written on success alone; a caller may rely on its old
        // value after a false result.
        QString key = "untouched";
        QVERIFY(!fcnGridColumnKeyAtPos(&cols, 3, key));
        QCOMPARE(key, QString("untouched"));
        QVERIFY(fcnGridColumnKeyAtPos(&cols, 7, key));
        QCOMPARE(key, QString("K7"));
        QVERIFY(!fcnGridColumnKeyAtPos(3, key));   // no main window

        // Valid indexes run from 0 to 2 here. The PID search starts at index 1, so 5 is found
        // while the 0 in the first entry is not. An empty array raises an error instead of meaning
        // that no PID is active.
        const std::vector<int> arr{0, 5, 6};
        QVERIFY(fcnArrayHasIndex(arr, 2));
        QVERIFY(!fcnArrayHasIndex(arr, 3));
        QVERIFY(!fcnArrayHasIndex(arr, -1));
        QVERIFY(fcnIsActivePID(5, arr));
        QVERIFY(!fcnIsActivePID(2, arr));
        QVERIFY(!fcnIsActivePID(0, arr));   // entry 0 is unused
        QVERIFY_THROWS_EXCEPTION(QvError, fcnIsActivePID(5, std::vector<int>{}));
    }

    void text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<bool>("currencyOrBlank");
        QTest::newRow("blanks") << "   " << false << true;
        QTest::newRow("decimal") << "12.5" << true << true;
        QTest::newRow("letters") << "abc" << false << false;
        // 1e20 is a valid number but too large for the currency check, which shows that the two
        // checks do not simply share one answer.
        QTest::newRow("beyond currency") << "1e20" << true << false;
        QTest::newRow("negative") << " -3 " << true << true;
    }
    void text() {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(bool, currencyOrBlank);
        // The checkers are given no locale, so the default is fixed to keep "12.5" a decimal on a
        // machine with other regional settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(fcnIsNumericText(text), numeric);
        QCOMPARE(fcnIsCurrencyOrBlank(text), currencyOrBlank);
    }

    void captions() {
        QCOMPARE(fcnDoubleAmpersands("R&D"), QString("R&&D"));
        QCOMPARE(fcnDoubleAmpersands("Plain"), QString("Plain"));
        // The helper also rewrites its argument, as the second comparison shows. From "
        // Cost\nPrice (L: .250) " it takes the last line, drops the part in parentheses and trims
        // the rest to "Price".
        QString heading = " Cost\nPrice (L: .250) ";
        QCOMPARE(fcnLastLineOf(heading), QString("Price"));
        QCOMPARE(heading, QString("Price"));
        QString one = "  Price  ";
        QCOMPARE(fcnLastLineOf(one), QString("Price"));
        // A line break at the end does not make the last line empty: the result is still "Name".
        QString trailing = "Goal\nName (G: .5)\n";
        QCOMPARE(fcnLastLineOf(trailing), QString("Name"));
    }

    void catalogue() {
        const QString file = QvTest::tempPath("cat.ahp");
        QFile::remove(file);
        const QString cs = db::Connection::fileConnectionString(file);
        {
            db::Connection cn(cs);
            cn.Create();
            cn.Execute("CREATE TABLE People (PID INT, PersonName TEXT)");
            cn.Execute("CREATE VIEW Active AS SELECT PID FROM People");
            cn.Close();
        }
        // Table names are matched with case, column names without it, and a view counts as a
        // table. A missing table or file raises an error in these calls, so false means that the
        // lookup itself worked.
        QVERIFY(fcnTableExists("People", cs));
        QVERIFY(!fcnTableExists("PEOPLE", cs));
        QVERIFY(fcnTableExists("Active", cs));
        QVERIFY(fcnColumnExistsIn("pid", "People", cs));
        QVERIFY(!fcnColumnExistsIn("Password", "People", cs));
        QVERIFY_THROWS_EXCEPTION(QvError, fcnColumnExistsIn("PID", "NoTable", cs));
        QVERIFY_THROWS_EXCEPTION(QvError, fcnTableExists("People", db::Connection::fileConnectionString(QvTest::tempPath("none.ahp"))));
        // The model's own database, through a side connection.
        const std::unique_ptr<ModelContext> model = QvTest::newModel();
        ModelContext &w = *model;
        w.mAdoCn = std::make_shared<db::Connection>(cs);
        w.mAdoCn->Open();
        {
            // The overloads without a connection string find the database through the current
            // model, so they are called while this object is alive. The model's own connection has
            // to be open still when they are done.
            const QvTest::CurrentModel current(w);
            QVERIFY(fcnTableExists("People"));
            QVERIFY(fcnColumnExists("PERSONNAME", "People"));
            QVERIFY(w.mAdoCn->isOpen());
        }
    }

    void samplesPage() {
        const QString folder = QvTest::tempPath("samples");
        QDir().mkpath(folder);
        QVERIFY(QvTest::writeFile(folder + "/samples.htm"));
        QString path;
        setMachineValue("Software\\Quorvane", "QV version 8", "SamplesPath", folder + "/");
        {
            QvTest::Prompts p;
            QVERIFY(fcnFindSamplesPage(path));
            QCOMPARE(path, folder + "/samples.htm");
            QV_VERIFY_PROMPTS(p);
        }
        // The lookup leaves the base key as base and section joined by a backslash.
        QCOMPARE(gProcess().gRegBaseKey, QString("Software\\Quorvane\\QV version 8"));
        setMachineValue("Software\\Quorvane", "QV version 8", "SamplesPath", "");
        // Without the setting, the page the build puts beside the sample models.
        const QString shipped = QCoreApplication::applicationDirPath() + "/samples/samples.htm";
        {
            QvTest::Prompts p;
            QVERIFY(fcnFindSamplesPage(path));
            QCOMPARE(path, shipped);
            QFile page(path);
            QVERIFY(page.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(page.readAll());
            QVERIFY(text.contains("href=\"Sample.ahp\""));
            QVERIFY(QFileInfo::exists(QFileInfo(path).dir().filePath("Sample.ahp")));
            QV_VERIFY_PROMPTS(p);
        }
        // Nowhere to be found: the user is asked to find it.
        const QString aside = QvTest::tempPath("samples-page-aside.htm");
        // QFile::rename does not overwrite, so a leftover from an interrupted run would make the
        // next step fail.
        QFile::remove(aside);
        QVERIFY(QFile::rename(shipped, aside));
        // A failing QVERIFY returns from the function at once; the guard still puts the shipped
        // page back for later runs.
        const auto putBack = qScopeGuard([&] { QFile::rename(aside, shipped); });
        {
            QvTest::Prompts p;
            // Answering No ends the search with false and no file dialog.
            p->expectMessage(Prompt::vbNo, "Could not find QVsamples");
            QVERIFY(!fcnFindSamplesPage(path));
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            // Answering Yes leads to a file dialog, and the chosen file becomes the result.
            p->expectMessage(Prompt::vbYes).expectFile(Prompt::Kind::OpenFile, folder + "/samples.htm");
            QVERIFY(fcnFindSamplesPage(path));
            QV_VERIFY_PROMPTS(p);
        }
        // The chosen page is remembered under its own setting, SamplesHtmPath, as a full file
        // path, whereas SamplesPath holds a folder. The read needs m alive, as the write did.
        Registry::MachineWide m("Software\\Quorvane");
        QCOMPARE(Registry::fcnGetSetting("QV version 8", "SamplesHtmPath", ""), folder + "/samples.htm");
    }
};

QV_TEST_MAIN(tst_Checkers)

} // namespace tests_checkers
#include "tst_checkers.moc"
