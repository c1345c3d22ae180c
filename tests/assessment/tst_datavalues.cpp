// Data cells and a host's data becoming AltsData and AltsValues records:
// the conversion of a cell by its formula with its undo entry, taking an
// edited cell (length limit, ratings), the values grid's edit and the host's
// datum with its note.
#include "../datagrid/DataGridModel.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"

#include <QtTest>

#include <QScopeGuard>

namespace tests_datavalues {

namespace {
struct Cells : Grid {
    Cells() {
        asFacilitator();
        model.mFmtStr = QStringLiteral("0.000");
        miscCurve();
        intensity("N3", "I2", "High", 0.9, 0);
        intensity("N3", "I3", "Low", 0.2, 0);
        enterDataGrid();
    }
};
} // namespace

class tst_datavalues : public QObject {
    Q_OBJECT
private slots:
    // Curves, direct and ratings cells by their formula (a ratings cell without a datum by its text).
    void cellValues_data() {
        QTest::addColumn<QString>("nid");
        QTest::addColumn<QString>("ftype");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("value");
        QTest::newRow("incr 50") << "N5" << "1" << "50" << 0.5;
        QTest::newRow("incr -5") << "N5" << "1" << "-5" << 0.0;
        QTest::newRow("incr 120") << "N5" << "1" << "120" << 1.0;
        QTest::newRow("decr 50") << "N5" << "2" << "50" << 0.5;
        QTest::newRow("decr -5") << "N5" << "2" << "-5" << 1.0;
        QTest::newRow("decr 120") << "N5" << "2" << "120" << 0.0;
        QTest::newRow("direct rounds") << "N2" << "3" << "0.12345" << 0.123;
        QTest::newRow("direct negative") << "N2" << "3" << "-2" << 0.0;
        QTest::newRow("direct text") << "N2" << "3" << "abc" << 0.0;
        QTest::newRow("ratings name") << "N3" << "4" << " high " << 0.9;
        QTest::newRow("ratings prefix") << "N3" << "4" << "hi" << 0.0;
        QTest::newRow("ratings number") << "N3" << "4" << "0.35" << 0.35;
    }
    void cellValues() {
        QFETCH(QString, nid);
        QFETCH(QString, ftype);
        QFETCH(QString, entry);
        QFETCH(double, value);
        Cells f;
        f.model.store().mcLLcritFormulas.Item(nid).FType = ftype;
        const int c = f.g.ColIndex(nid);
        f.g.setTextMatrix(4, c, entry);   // the conversion alone: A3 has no datum to go by
        f.assessment().subFlxDataToValuesViaFormulas(3, c - f.model.mposUDCol);
        QVERIFY(qAbs(f.value(qPrintable("A3" + nid)) - value) < 1e-9);
        QVERIFY(f.model.mcAltsValues.Item("A3" + nid).Changed);
        QVERIFY(f.model.mAltValuesChanged && f.model.mNeedsReExtraction && f.model.mEditsNotInWorkingCopy);
    }

    // A ratings datum is the intensity's key, a number's text, or empty.
    void ratingsDatum() {
        Cells f;
        f.g.Select(4, f.col("N3"));
        f.put(4, "N3", QStringLiteral("hi"));
        QCOMPARE(f.data("A3N3"), QStringLiteral("I2"));
        f.put(4, "N3", QStringLiteral("0.7"));
        QCOMPARE(f.data("A3N3"), QStringLiteral("0.7"));
        f.put(4, "N3", QStringLiteral("xyz"));
        QCOMPARE(f.data("A3N3"), QStringLiteral("0"));
        f.put(4, "N3", QString());
        QCOMPARE(f.data("A3N3"), QString());
        QVERIFY(f.model.mAltDataChanged && f.model.mEditsNotInWorkingCopy);
    }

    // A step cell takes the step it falls in; below every bound it is 0 and shows its number.
    void stepCells() {
        Cells f;
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N3")).FType = QStringLiteral("5");
        f.model.store().mcLLcritIntensities.Clear();
        f.intensity("N3", "I1", "Excellent", 0.2, 0);
        f.intensity("N3", "I2", "High", 0.5, 10);
        f.intensity("N3", "I3", "Low", 1.0, 20);
        f.put(3, "N3", QStringLiteral("15"));
        QCOMPARE(f.value("A2N3"), 0.5);
        f.put(3, "N3", QStringLiteral("20"));
        QCOMPARE(f.value("A2N3"), 1.0);
        f.put(3, "N3", QStringLiteral("-1"));
        QCOMPARE(f.value("A2N3"), 0.0);
        QCOMPARE(f.text(3, "N3"), QStringLiteral("-1"));
        f.put(3, "N3", QStringLiteral("abc"));
        QCOMPARE(f.value("A2N3"), 0.0);
        QCOMPARE(f.text(3, "N3"), QStringLiteral("0"));
    }

    // An emptied cell zeroes an existing value and creates none; pairwise and NONE columns are left alone.
    void emptiedAndUntouched() {
        Cells f;
        f.put(2, "N2", QString());
        QCOMPARE(f.value("A1N2"), 0.0);
        QVERIFY(f.model.mcAltsValues.Item(QStringLiteral("A1N2")).Changed);
        f.put(4, "N2", QString());
        QVERIFY(!f.model.mcAltsValues.Exists(QStringLiteral("A3N2")) || f.value("A3N2") == 0.0);
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N5")).FType = QStringLiteral("8");
        f.put(2, "N5", QStringLiteral("42"));
        QVERIFY(!f.model.mcAltsValues.Exists(QStringLiteral("A1N5")));
        f.put(2, "N4", QStringLiteral("0.7"));
        QCOMPARE(f.value("A1N4"), 0.1234567891);
    }

    // A curve without its bounds says so (the decreasing one by key) and keeps the value.
    void curveWithoutBounds() {
        Cells f;
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N5")).High.clear();
        f.value("A1N5");
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Formula for Misc not set properly"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Formula for N5 not set properly"));
        f.put(2, "N5", QStringLiteral("40"));
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N5")).FType = QStringLiteral("2");
        f.put(2, "N5", QStringLiteral("50"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.model.mcAltsValues.Exists(QStringLiteral("A1N5")));
    }

    // A change of a cell leaves one undo entry; no change, or the undo itself, none.
    void undoEntry() {
        Cells f;
        const int c = f.col("N2");
        f.g.Select(2, c);   // entering the cell records its text
        QCOMPARE(f.v().mDataPriorText, QStringLiteral("12"));
        f.tool("ID_DataEditUndo").setEnabled(false);
        f.put(2, "N2", QStringLiteral("15"));
        QCOMPARE(f.v().mcChangedData.Count(), 1);
        const ChangedData &u = f.v().mcChangedData.Item(1);
        QCOMPARE(u.Row, 2);
        QCOMPARE(u.col, c);
        QCOMPARE(u.PriorData, QStringLiteral("12"));
        QCOMPARE(u.NewData, QStringLiteral("15"));
        QVERIFY(f.tool("ID_DataEditUndo").Enabled());
        f.v().mDataPriorText = QStringLiteral("15");
        f.assessment().subFlxDataToValuesViaFormulas(1, c - f.model.mposUDCol);
        f.host().setDataUndoInProgress(true);
        f.put(2, "N2", QStringLiteral("12"));
        f.host().setDataUndoInProgress(false);
        QCOMPARE(f.v().mcChangedData.Count(), 1);
    }

    // Too long a text is cut to the file's width, with a message; a number never is.
    void lengthLimit() {
        Cells f;
        const int c = f.col("N2");
        f.g.Select(3, c);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Entry too long for database field definition"));
            f.put(3, "N2", QStringLiteral("abcdefghijklmnop"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.text(3, "N2"), QStringLiteral("abcdefghijklmno"));
        QCOMPARE(f.data("A2N2"), QStringLiteral("abcdefghijklmno"));
        QCOMPARE(f.value("A2N2"), 0.0);
        QCOMPARE(f.v().mcChangedData.Count(), 0);
        f.put(3, "N2", QStringLiteral("12345678901234567890"));
        QCOMPARE(f.data("A2N2"), QStringLiteral("12345678901234567890"));
        // A spare row keeps nothing.
        const int before = f.model.mcAltsData.Count();
        f.model.mAltDataChanged = false;
        f.g.Select(6, c);
        f.g.setTextMatrix(6, c, QStringLiteral("0.4"));
        f.assessment().subProcessFlxData();
        QCOMPARE(f.g.TextMatrix(6, c), QString());
        QCOMPARE(f.model.mcAltsData.Count(), before);
        QVERIFY(!f.model.mAltDataChanged);
    }

    // A value typed in the values grid is not taken: the values stay the
    // formulas', to be extracted again, and a saved model stays saved.
    void valuesGridEdit() {
        Cells f;
        f.model.mNeedsReExtraction = f.model.mAltValuesChanged = false;
        f.model.changes().setUnsavedByHand(false);
        const double before = f.value("A1N2");
        f.assessment().flxValues_AfterEdit(2, 1);
        QVERIFY(f.model.mNeedsReExtraction);
        QVERIFY(!f.model.changes().unsaved() && !f.model.mEditsNotInWorkingCopy && !f.model.mAltValuesChanged);
        QCOMPARE(f.value("A1N2"), before);
    }

    // A host's datum and note: ratings by name, key or typed priority; steps, direct, curves, NONE.
    void insertDataAndNote_data() {
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("dat");
        QTest::addColumn<QString>("datum");   // what AltData holds afterwards
        QTest::addColumn<double>("value");    // -1: no value record
        QTest::newRow("name with colon") << "N3" << "  excellent " << "I1" << 1.0;
        QTest::newRow("key any case") << "N3" << "i3" << "I3" << 0.2;
        QTest::newRow("typed priority") << "N3" << "0.5" << "0.5" << 0.5;
        QTest::newRow("one") << "N3" << "1" << "1" << 1.0;
        QTest::newRow("above one") << "N3" << "1.5" << "1.5" << 1.5;
        QTest::newRow("two matches nothing") << "N3" << "2" << "<none>" << 0.0;
        QTest::newRow("negative matches nothing") << "N3" << "-0.5" << "<none>" << 0.0;
        QTest::newRow("empty") << "N3" << "" << "" << 0.0;
        QTest::newRow("direct") << "N2" << "0.25" << "0.25" << 0.25;
        QTest::newRow("direct empty") << "N2" << "" << "" << 0.0;
        QTest::newRow("curve") << "N5" << "5" << "5" << 0.05;
        QTest::newRow("no formula") << "N9" << "whatever" << "whatever" << -1.0;
    }
    void insertDataAndNote() {
        QFETCH(QString, wrt);
        QFETCH(QString, dat);
        QFETCH(QString, datum);
        QFETCH(double, value);
        Cells f;
        f.model.store().mcIntensities.Item(QStringLiteral("I1")).IntensityName = QStringLiteral("Excellent: top tenth");
        f.intensity("N3", "I1", "Excellent", 1.0, 0);
        f.model.mFlxDataUpToDate = true;
        f.assessment().subInsertDataAndNote(QStringLiteral("A9"), wrt, dat, QStringLiteral("a note"));
        const AltData *d = f.model.mcAltsData.Find("A9" + wrt);
        QVERIFY(d);
        QCOMPARE(d->Note, QStringLiteral("a note"));
        QVERIFY(d->Changed);
        QCOMPARE(datum == "<none>" ? QString() : datum, d->Data);
        if (value < 0) QVERIFY(!f.model.mcAltsValues.Exists("A9" + wrt));
        else QVERIFY(qAbs(f.model.mcAltsValues.Item("A9" + wrt).Value - value) < 1e-9);
        QVERIFY(f.model.mAltDataChanged && f.model.mAltValuesChanged && f.model.mEditsNotInWorkingCopy);
        QVERIFY(!f.model.mFlxDataUpToDate);
    }

    // A host's or a workbook's datum is the program's own text, its decimal
    // point a point whatever the user's locale: under German settings it is
    // never read as a thousands separator.
    void insertDataAndNoteUnderGermanLocale_data() {
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("dat");
        QTest::addColumn<double>("value");
        QTest::newRow("typed priority") << "N3" << "0.35" << 0.35;
        QTest::newRow("above one") << "N3" << "1.5" << 1.5;
        QTest::newRow("direct") << "N2" << "0.25" << 0.25;
        QTest::newRow("curve") << "N5" << "50.5" << 0.505;
        QTest::newRow("step") << "N6" << "12.5" << 0.5;
    }
    void insertDataAndNoteUnderGermanLocale() {
        QFETCH(QString, wrt);
        QFETCH(QString, dat);
        QFETCH(double, value);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Cells f;
        f.formula("N6", "5");
        f.intensity("N6", "I4", "Small", 0.2, 0);
        f.intensity("N6", "I5", "Middle", 0.5, 10);
        f.intensity("N6", "I6", "Large", 1.0, 20);
        f.assessment().subInsertDataAndNote(QStringLiteral("A9"), wrt, dat, QString());
        QCOMPARE(f.model.mcAltsData.Item("A9" + wrt).Data, dat);
        QVERIFY2(qAbs(f.model.mcAltsValues.Item("A9" + wrt).Value - value) < 1e-9,
                 qPrintable(QString::number(f.model.mcAltsValues.Item("A9" + wrt).Value)));
    }

    // An unmatched ratings datum keeps the earlier one; a step outside the steps keeps the value.
    void insertKeepsEarlier() {
        Cells f;
        f.assessment().subInsertDataAndNote(QStringLiteral("A1"), QStringLiteral("N3"), QStringLiteral("Nowhere"), QStringLiteral("n"));
        QCOMPARE(f.data("A1N3"), QStringLiteral("I1"));
        QCOMPARE(f.value("A1N3"), 0.0);
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N3")).FType = QStringLiteral("5");
        f.model.store().mcLLcritIntensities.Clear();
        f.intensity("N3", "I1", "Excellent", 0.2, 0);
        f.intensity("N3", "I2", "High", 0.5, 10);
        f.intensity("N3", "I3", "Low", 1.0, 20);
        f.assessment().subInsertDataAndNote(QStringLiteral("A1"), QStringLiteral("N3"), QStringLiteral("15"), QString());
        QCOMPARE(f.value("A1N3"), 0.5);
        f.assessment().subInsertDataAndNote(QStringLiteral("A1"), QStringLiteral("N3"), QStringLiteral("abc"), QString());
        QCOMPARE(f.data("A1N3"), QStringLiteral("abc"));
        QCOMPARE(f.value("A1N3"), 0.5);
        f.assessment().subInsertDataAndNote(QStringLiteral("A1"), QStringLiteral("N3"), QStringLiteral("-5"), QString());
        QCOMPARE(f.value("A1N3"), 0.5);
    }
};

QV_TEST_MAIN(tst_datavalues)

} // namespace tests_datavalues
#include "tst_datavalues.moc"
