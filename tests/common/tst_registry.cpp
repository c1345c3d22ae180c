/*
 * Checks the settings store by saving with subSaveSetting() and reading back with fcnGetSetting(),
 * and goes round it with QSettings where the file itself matters. What a call reaches depends on
 * process-wide state in gProcess(): a base key, a machine-wide flag and a write-access flag.
 * init() resets that state and deletes both store files, so the test functions do not depend on
 * their order. MachineWide is a scope guard that turns calls to the machine store and puts the
 * state back when it ends.
 */
#include "QvTest.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"

#include <QFile>
#include <QSettings>

namespace tests_registry {

using namespace Registry;

namespace {
// A file that cannot be opened gives an empty array, the same as an empty file. The machine-wide
// test therefore writes its file before taking the first copy.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Writes a value the way another program would, bypassing the store.
void writeRaw(QSettings::Scope scope, const QString &key, const QVariant &value) {
    QSettings s(QSettings::IniFormat, scope, "Quorvane", "Quorvane");
    s.setValue(key, value);
    // Puts the value on disk before returning, so that fileBytes() can read the file straight
    // afterwards.
    s.sync();
}
// The base key that init() sets, spelled with the slashes QSettings uses between groups. The two
// must stay in step, or the direct reads and writes look in another place than the store does.
const QString kBase = "Software/Quorvane/QV version 8/";
} // namespace

class tst_Registry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a data-driven one.
    void init() {
        QFile::remove(fcnUserStorePath());
        QFile::remove(fcnMachineStorePath());
        gProcess().gRegBaseKey = "Software\\Quorvane\\QV version 8";
        gProcess().gRegMachineWide = false;
        gProcess().gRegWriteAccess = false;
    }

    void missingAndEmptyGiveTheDefault() {
        QCOMPARE(fcnGetSetting("NoSuchSection", "X", "dflt"), QString("dflt"));
        QVERIFY(!QFile::exists(fcnUserStorePath()));   // reading creates nothing
        subSaveSetting("Option", "UserName", "");
        // An empty text that was saved reads like a missing value, so a caller cannot tell the two
        // apart.
        QCOMPARE(fcnGetSetting("Option", "UserName", "dflt"), QString("dflt"));
        subSaveSetting("Option", "UserName", "Ann");
        QCOMPARE(fcnGetSetting("Option", "UserName", "dflt"), QString("Ann"));
        QCOMPARE(fcnGetSetting("Option", "Missing", "7"), QString("7"));
    }

    void namesIgnoreCase() {
        subSaveSetting("Fonts", "HVFontname", "Serif");
        QCOMPARE(fcnGetSetting("fonts", "HVFontName", ""), QString("Serif"));
        subSaveSetting("FONTS", "HVFONTNAME", "Sans");   // same value, not a second one
        QCOMPARE(fcnGetSetting("Fonts", "HVFontname", ""), QString("Sans"));
        QSettings s(fcnUserStorePath(), QSettings::IniFormat);
        s.beginGroup(kBase + "Fonts");
        // One key remains after two saves, under the spelling of the first. A second spelling in
        // the file would show up here as another child key.
        QCOMPARE(s.childKeys(), QStringList{"HVFontname"});
    }

    void scalarsAreStoredAsText_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("true") << QVariant(true) << "True";
        QTest::newRow("false") << QVariant(false) << "False";
        QTest::newRow("integer") << QVariant(-1) << "-1";
        QTest::newRow("16-bit") << QVariant::fromValue<qint16>(30) << "30";
        QTest::newRow("double") << QVariant(0.5) << "0.5";
        // 0.1f widened to a double is about 0.100000001, so the text has to be made at single
        // precision to come out as 0.1.
        QTest::newRow("single") << QVariant(0.1f) << "0.1";
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))) << "2026-03-04T05:06:07";
        // Text goes in unchanged: a "yes" or "1" is not turned into True.
        QTest::newRow("switch yes") << QVariant("yes") << "yes";
        QTest::newRow("switch 1") << QVariant("1") << "1";
    }
    void scalarsAreStoredAsText() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        subSaveSetting("Option", "V", value);
        QCOMPARE(fcnGetSetting("Option", "V", "dflt"), text);
    }
    void booleanReadAsNumberIsZero() {
        subSaveSetting("Option", "ShowTotals", true);
        // The stored text is True, which is not a number, so the conversion gives 0 rather than 1
        // or -1.
        QCOMPARE(Globals::fcnToDouble(fcnGetSetting("Option", "ShowTotals", "0")), 0.0);
    }

    void emptySectionIsTheBaseKey() {
        subSaveSetting("", "Top", "x");
        QSettings s(fcnUserStorePath(), QSettings::IniFormat);
        // With no section name the value lies directly under the base key, with no empty group
        // between.
        QCOMPARE(s.value(kBase + "Top").toString(), QString("x"));
        QCOMPARE(fcnGetSetting("", "top", ""), QString("x"));
    }

    void otherValueTypes() {
        // A 32-bit number written as such reads as its digits.
        RegKey k{HKEY_CURRENT_USER, "Software\\Quorvane\\QV version 8\\Maintenance", true};
        QCOMPARE(fcnRegSetValueEx(k, "UpdatesInterval", REG_DWORD, QVariant(42)), 0);
        QCOMPARE(fcnGetSetting("Maintenance", "UpdatesInterval", "16"), QString("42"));
        // Types the store does not write: nothing is written, the read is missing.
        QCOMPARE(fcnRegSetValueEx(k, "Blob", REG_BINARY, QVariant(QByteArray("ab"))), 0);
        // The write above answered 0 although it stored nothing, so only this read shows the
        // outcome.
        QCOMPARE(fcnGetSetting("Maintenance", "Blob", "dflt"), QString("dflt"));
        writeRaw(QSettings::UserScope, kBase + "Maintenance/Raw", QByteArray("\x01\x02", 2));
        QVariant v;
        // The query reports -1 and leaves v invalid; fcnGetSetting() turns the same case into the
        // caller's default.
        QCOMPARE(fcnRegQueryValueEx(k, "Raw", v), -1);
        QVERIFY(!v.isValid());
        QCOMPARE(fcnGetSetting("Maintenance", "Raw", "dflt"), QString("dflt"));
    }

    void machineWideNeedsWriteAccess() {
        // Written past the store, because init() has turned write access off.
        writeRaw(QSettings::SystemScope, kBase + "Maintenance/LastUpdated", "2026-01-01T00:00:00");
        const QByteArray before = fileBytes(fcnMachineStorePath());
        {
            MachineWide m;
            // Without write access the save is dropped quietly: no error, and the read below still
            // finds the 2026 value.
            subSaveSetting("Maintenance", "LastUpdated", "2030-01-01T00:00:00");
            QCOMPARE(fcnGetSetting("Maintenance", "LastUpdated", ""), QString("2026-01-01T00:00:00"));
        }
        // Comparing the whole file also catches a change to some other key or to the layout.
        QCOMPARE(fileBytes(fcnMachineStorePath()), before);
        QVERIFY(!gProcess().gRegMachineWide);
        // Machine-wide values never show through to the user's reads.
        QCOMPARE(fcnGetSetting("Maintenance", "LastUpdated", "none"), QString("none"));
        gProcess().gRegWriteAccess = true;
        {
            MachineWide m;
            subSaveSetting("Maintenance", "LastUpdated", "2030-01-01T00:00:00");
            QCOMPARE(fcnGetSetting("Maintenance", "LastUpdated", ""), QString("2030-01-01T00:00:00"));
        }
        // And a per-user write does not reach the machine root.
        subSaveSetting("Maintenance", "LastUpdated", "user");
        MachineWide m;
        QCOMPARE(fcnGetSetting("Maintenance", "LastUpdated", ""), QString("2030-01-01T00:00:00"));
    }

    void machineWideGuardRestoresOnError() {
        try {
            // Given a key, the guard replaces the base key as well as setting the flag, so both
            // have to come back.
            MachineWide m("Software\\Quorvane");
            QCOMPARE(gProcess().gRegBaseKey, QString("Software\\Quorvane"));
            QVERIFY(gProcess().gRegMachineWide);
            // Leaves the block by stack unwinding, so only the guard's destructor can restore the
            // state.
            throw 1;
        } catch (int) {
        }
        QVERIFY(!gProcess().gRegMachineWide);
        QCOMPARE(gProcess().gRegBaseKey, QString("Software\\Quorvane\\QV version 8"));
    }

    void samplesPathUnderItsOwnBaseKey() {
        gProcess().gRegWriteAccess = true;
        {
            MachineWide m("Software\\Quorvane");
            // Base "Software\Quorvane" with section "QV version 8" names the same place as the
            // usual base key with an empty section, which is how the read below finds the value.
            subSaveSetting("QV version 8", "SamplesPath", "/opt/samples");
        }
        MachineWide m;
        QCOMPARE(fcnGetSetting("", "samplespath", ""), QString("/opt/samples"));
    }

    void dates() {
        const QDateTime t(QDate(2026, 12, 16), QTime(20, 40, 44));
        QCOMPARE(fcnDateToSetting(t), QString("2026-12-16T20:40:44"));
        QCOMPARE(fcnSettingToDate("2026-12-16T20:40:44"), t);
        // Text that is no date gives an invalid QDateTime instead of an error, so callers have to
        // test isValid().
        QVERIFY(!fcnSettingToDate("not a date").isValid());
        QVERIFY(!fcnSettingToDate("").isValid());
    }
};

QV_TEST_MAIN(tst_Registry)

} // namespace tests_registry
#include "tst_registry.moc"
