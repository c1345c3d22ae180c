// Pasting the whole data grid from tab-separated clipboard text. The
// fixture's covering objectives are Price (N2, direct, field 6), Quality
// (N3, ratings, field 7), Fit (N4, pairwise, field 8) and Misc (N5, none,
// field 9); field 1 is the key, 2 the map key, 3 the name, 5 the costs.
#include "DataGridModel.h"
#include "datagrid/DataGridCommands.h"
#include "ModelFixture.h"
#include "model/Formulas.h"
#include "model/ModelStore.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace tests_datagridpaste {

namespace {

const QString kHeader = QStringLiteral("AID\tMap Key\tAlternative\tTotal\tCosts\tPrice\tQuality\tFit\tMisc");

struct Paste : Grid {
    explicit Paste(float pid = 0) {
        asFacilitator(pid);
        model.mNextAltID = 4;
        fractionPrices();
        datum("A2", "N3", "I1", 1.0);
        model.store().mcAltsData.Item(QStringLiteral("A1N2")).Note = QStringLiteral("checked");
        model.store().mcAltsGlobal.Item(QStringLiteral("A1")).MID = QStringLiteral("M-1");
        ratings(2);
        enterDataGrid();
    }
    // Pastes quietly from the clipboard holding `text`.
    void run(const QString &text) {
        QGuiApplication::clipboard()->setText(text);
        commands().mnuDataEditPaste_Click(true);
    }
    // Everything a paste may change, as text.
    QStringList state() {
        QStringList s;
        for (const AltGlobal &a : model.mcAltsGlobal) s << QStringLiteral("alt ") + a.AID + '=' + a.AltName + '|' + a.MID;
        for (const AltData &d : model.mcAltsData) s << QStringLiteral("data ") + d.AID + d.WRT + '=' + d.Data + '|' + d.Note;
        for (const AltValue &v : model.mcAltsValues) s << QStringLiteral("value ") + v.AID + v.WRT + '=' + QString::number(v.Value);
        for (const clsUDColData &u : model.mcUDColsData) s << QStringLiteral("ud ") + u.PID + u.AID + u.UID + '=' + u.Data;
        for (const QString &a : model.mcAltsActive) s << QStringLiteral("active ") + a;
        s << QStringLiteral("next %1").arg(model.mNextAltID);
        return s;
    }
    // A user-defined column "Owner" (U1) in grid column 6, before the objectives.
    void userDefinedColumn(int dataType) {
        clsUDColDefs ud;
        ud.UID = QStringLiteral("U1");
        ud.UDColName = QStringLiteral("Owner");
        ud.UDColPosition = 6;
        model.store().mcUDColsDefs.Add(ud, ud.UID);
        clsGridColumn def;
        def.ColumnKey = ud.UID;
        def.ColumnName = ud.UDColName;
        def.ColumnPos = 6;
        def.UserDefined = true;
        def.ColumnDataType = qint16(dataType);
        model.store().mcGridColsDefs.Add(def, def.ColumnKey);
        model.mposUDCol = 6;
    }
    QStringList active() { return QvTest::activeAlternatives(model); }
};

QString line(const QStringList &fields) { return fields.join(QLatin1Char('\t')); }

} // namespace

class tst_datagridpaste : public QObject {
    Q_OBJECT
private slots:
    // Lines may end with CR, LF or CR LF; a last line without an ending is read too.
    void lineEndings_data() {
        QTest::addColumn<QString>("text");
        const QString a = line({"A1", "", " House ", "", "", "0.25", " excellent ", "", ""});
        const QString b = line({"A7", "", "Flat", "", "", "", "0.5", "", ""});
        QTest::newRow("CR") << QString(kHeader + '\r' + a + '\r' + b + '\r');
        QTest::newRow("LF") << QString(kHeader + '\n' + a + '\n' + b + '\n');
        QTest::newRow("CR LF") << QString(kHeader + "\r\n" + a + "\r\n" + b + "\r\n");
        QTest::newRow("no ending after the last row") << QString("DIRECT\tRATINGS\r\n" + kHeader + "\r\n" + a + "\r\n" + b);
    }
    void lineEndings() {
        QFETCH(QString, text);
        Paste f;
        f.run(text);
        QCOMPARE(f.altNames(), QStringList({"A1=House", "A7=Flat"}));
        QCOMPARE(f.data("A1N2"), QStringLiteral("0.25"));
        QCOMPARE(f.data("A1N3"), QStringLiteral("I1"));   // the intensity's name, any case
        QCOMPARE(f.data("A7N3"), QStringLiteral("0.5"));  // a rating given as a number stands
        QCOMPARE(f.model.mcAltsData.Find("A1N2")->Note, QStringLiteral("checked"));   // a surviving datum keeps its note
        QCOMPARE(f.data("A2N2"), QStringLiteral("<none>"));                       // rows not in the text are gone
        QCOMPARE(f.model.mcAltsValues.Find("A1N3")->Value, 1.0);
        QCOMPARE(f.active(), QStringList({"A1"}));
        QVERIFY(f.model.mDeleteAndReplacefromCollections && f.model.mEditsNotInWorkingCopy && f.model.mAltDataChanged);
        QCOMPARE(f.g.TextMatrix(3, f.model.mposAlts), QStringLiteral("Flat"));
        QCOMPARE(f.text(2, "N3"), QStringLiteral("Excellent"));
        QVERIFY(!f.host().coverVisible());   // the wait cover is gone again
    }

    // One bad cell or row anywhere: nothing changes, and the message names it and why.
    void badCell_data() {
        QTest::addColumn<float>("pid");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("message");
        const QString good = line({"A1", "", "House", "", "", "0.5", "", "", ""}) + '\r';
        QTest::newRow("rating not defined") << 0.f << QString(good + line({"A2", "", "Flat", "", "", "", "High", "", ""}))
                                            << "Row 4, column 7: 'High'. Not defined for Quality.";
        QTest::newRow("whole number as rating") << 0.f << QString(good + line({"A2", "", "Flat", "", "", "", "2", "", ""}))
                                                << "Row 4, column 7: '2'. Not defined for Quality.";
        QTest::newRow("rating above 1") << 0.f << QString(good + line({"A2", "", "Flat", "", "", "", "1.5", "", ""}))
                                        << "Row 4, column 7: '1.5'. A rating given as a number lies between 0 and 1.";
        QTest::newRow("direct text") << 0.f << QString(good + line({"A2", "", "Flat", "", "", "abc", "", "", ""}))
                                     << "Row 4, column 6: 'abc'. Not a number";
        QTest::newRow("direct above 1") << 0.f << QString(good + line({"A2", "", "Flat", "", "", "1.5", "", "", ""}))
                                        << "Row 4, column 6: '1.5'. Not between 0 and 1";
        QTest::newRow("costs") << 0.f << QString(good + line({"A2", "", "Flat", "", "cheap", "", "", "", ""}))
                               << "Row 4, column 5: 'cheap'. The 'Costs' column accepts only numbers.";
        QTest::newRow("datum longer than the file holds")
            << 0.f << QString(good + line({"A2", "", "Flat", "", "", "0.1234567890123456", "", "", ""}))
            << "Row 4, column 6: '0.1234567890123456'. The data of \"Flat\" under \"Price\" can be at most 15 characters long; "
               "\"0.1234567890123456\" has 18.";
        QTest::newRow("cost longer than the file holds")
            << 0.f << QString(good + line({"A2", "", "", "", "1234567890123456", "", "", "", ""}))
            << "Row 4, column 5: '1234567890123456'. The data of \"A2\" under \"Costs\" can be at most 15 characters";
        QTest::newRow("text longer than the file holds")
            << 0.f << QString(good + line({"A2", "", "Flat", "", "", "", "", "", "a note far too long"}))
            << "Row 4, column 9: 'a note far too long'. The data of \"Flat\" under \"Misc\" can be at most 15";
        QTest::newRow("key twice") << 0.f << QString(good + line({"a1", "", "Flat", "", "", "", "", "", ""}))
                                   << "Row 4: Duplicate Key -- the alternative ID 'a1' is also in row 3.";
        QTest::newRow("more than 50,000 rows") << 0.f << QString(good.repeated(50001))
                                               << "rows of data; at most 50";
        QTest::newRow("participant without key") << 2.f << QString(good + line({"", "", "Flat", "", "", "", "", "", ""}))
                                                 << "Row 4: No Alternative ID for: .  Only the facilitator can add alternatives.";
    }
    void badCell() {
        QFETCH(float, pid);
        QFETCH(QString, rows);
        QFETCH(QString, message);
        Paste f(pid);
        f.model.changes().setUnsavedByHand(false);
        const QStringList before = f.state();
        const QString shown = f.g.TextMatrix(2, f.model.mposAlts);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, message);
            f.run(kHeader + '\r' + rows + '\r');
            QV_VERIFY_PROMPTS(p);
            QVERIFY(p->asked().last().text.endsWith(QStringLiteral("Nothing was pasted.")));
        }
        QCOMPARE(f.state(), before);
        QCOMPARE(f.g.TextMatrix(2, f.model.mposAlts), shown);
        QVERIFY(!f.model.mEditsNotInWorkingCopy);   // nothing changed, nothing to save
    }

    // A user-defined cell is checked by its column's type like a typed one;
    // a refused one changes nothing, an accepted one is added for the participant.
    void userDefinedCell_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "many" << "Row 3, column 6: 'many'. Only numbers allowed in this column.";
        QTest::newRow("not whole") << "2.5" << "Row 3, column 6: '2.5'. Only whole numbers allowed in this column.";
        QTest::newRow("whole number") << "42" << "";
    }
    void userDefinedCell() {
        QFETCH(QString, cell);
        QFETCH(QString, message);
        Paste f;
        f.userDefinedColumn(flexDTLong);
        f.model.mFlxDataUpToDate = false;
        f.commands().subSwitchInAltDataGrid();
        const QStringList before = f.state();
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        f.run(QStringLiteral("AID\tMap Key\tAlternative\tTotal\tCosts\tOwner\tPrice\tQuality\tFit\tMisc\r") +
              line({"A1", "", "House", "", "", cell, "0.5", "", "", ""}) + '\r');
        QV_VERIFY_PROMPTS(p);
        if (!message.isEmpty()) {
            QCOMPARE(f.state(), before);
            return;
        }
        QCOMPARE(f.model.mcUDColsData.Item(QStringLiteral("0A1U1")).Data, cell);
        QCOMPARE(f.data("A1N2"), QStringLiteral("0.5"));
    }

    // A text as wide as more (or fewer) objectives than the hierarchy has replaces nothing.
    void wrongWidth_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("message");
        QTest::newRow("one column more") << line({"A1", "", "House", "", "", "0.5", "", "", "", "7"})
                                         << "There are 5 columns of data.  There should be 4 columns.";
        QTest::newRow("rows of two fields") << line({"A1", "House"}) << "There are -5 columns of data.  There should be 4 columns.";
    }
    void wrongWidth() {
        QFETCH(QString, row);
        QFETCH(QString, message);
        Paste f;
        f.model.changes().setUnsavedByHand(false);
        const QStringList before = f.state();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message);
        f.run(kHeader + '\r' + row + '\r');
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.state(), before);
        QVERIFY(!f.model.mEditsNotInWorkingCopy);   // nothing changed, nothing to save
    }

    // Keyless rows of the facilitator become new, inactive alternatives whose
    // keys the text does not use; a typed key is taken as it stands. A text
    // without "Map Key" reads the name from field 2.
    void newAlternatives() {
        Paste f;
        Intensity twin;   // a second intensity of the same name: the first one is meant
        twin.IID = QStringLiteral("I3");
        twin.IntensityName = QStringLiteral("fair ");
        f.model.store().mcIntensities.Add(twin, twin.IID);
        llCritIntensity li;
        li.WRT = QStringLiteral("N3");
        li.IID = twin.IID;
        f.model.store().mcLLcritIntensities.Add(li, li.WRT + li.IID);
        const QString header = QStringLiteral("AID\tAlternative\tTotal\tCosts\t\tPrice\tQuality\tFit\tMisc");
        f.run(header + '\r' + line({"", "Barn", "", "40", "", "0.1", "", "", ""}) + '\r' +
              line({"A4", "Shed", "", "", "", "", "Fair", "", ""}) + '\r' + line({"A2", "Park", "", "", "", "", "", "", ""}) +
              '\r' + line({"A3", "", "", "", "", "0.3", "", "", ""}) + '\r');
        QCOMPARE(f.altNames(), QStringList({"A5=Barn", "A4=Shed", "A2=Park"}));   // A4 is the text's own: the new one skips it
        QCOMPARE(f.model.mNextAltID, 6);
        QCOMPARE(f.data("A5N0"), QStringLiteral("40"));
        QCOMPARE(f.data("A4N3"), QStringLiteral("I2"));
        QCOMPARE(f.data("A3N2"), QStringLiteral("0.3"));   // a key without a name keeps its data
        QVERIFY(f.model.mcAltsGlobal.Find("A5")->MID.isEmpty());
        QCOMPARE(f.active(), QStringList({"A2"}));          // new alternatives are not made active
    }

    // The pasted data get their values by their objectives' formulas; an
    // increasing curve without its range gives none and is named once.
    void valuesByFormula_data() {
        QTest::addColumn<bool>("range");
        QTest::newRow("curve with its range") << true;
        QTest::newRow("curve without its range") << false;
    }
    void valuesByFormula() {
        QFETCH(bool, range);
        Paste f;
        if (range) f.miscCurve();   // without the range the curve is not set properly
        else f.formula("N5", "1");
        QvTest::Prompts p;
        if (!range) p->expectMessage(Prompt::vbOK, QStringLiteral("Formula for Misc not set properly.  Will ignore"));
        f.run(kHeader + '\r' + line({"A1", "", "House", "", "40", "0.25", "Fair", "0.5", "50"}) + '\r' +
              line({"A2", "", "Flat", "", "", "", "0.7", "", "75"}) + '\r');
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.model.mcAltsValues.Find("A1N2")->Value, 0.25);
        QCOMPARE(f.model.mcAltsValues.Find("A1N3")->Value, 0.5);   // Fair's priority
        QCOMPARE(f.model.mcAltsValues.Find("A2N3")->Value, 0.7);
        QCOMPARE(f.model.mcAltsValues.Find("A1N4")->Value, 0.5);   // a pairwise objective's number stands
        QVERIFY(!f.model.mcAltsValues.Exists("A1N0"));              // costs have no formula
        if (range) {
            const llCritFormula &curve = f.model.mcLLcritFormulas.Item(QStringLiteral("N5"));
            QCOMPARE(f.model.mcAltsValues.Find("A1N5")->Value, *Formulas::curveValue(curve, 50));
            QCOMPARE(f.model.mcAltsValues.Find("A2N5")->Value, *Formulas::curveValue(curve, 75));
        } else {
            QVERIFY(!f.model.mcAltsValues.Exists("A1N5"));
            QCOMPARE(f.data("A2N5"), QStringLiteral("75"));   // the datum itself is kept
        }
        QCOMPARE(f.model.mcAltsValues.Count(), range ? 6 : 4);
        QVERIFY(f.model.mAltValuesChanged);
    }

    // A key typed in the text is taken as it stands, and the next new key lies
    // above it, so that an alternative added later does not run into it.
    void typedKeyAboveNextKey() {
        Paste f;
        f.run(kHeader + '\r' + line({"a9", "", "Barn", "", "", "", "", "", ""}) + '\r' +
              line({"", "", "Shed", "", "", "", "", "", ""}) + '\r');
        QCOMPARE(f.altNames(), QStringList({"a9=Barn", "A4=Shed"}));
        QCOMPARE(f.model.mNextAltID, 10);
    }

    // The combined participant is refused and an unconfirmed paste stops: nothing changes.
    void refused_data() {
        QTest::addColumn<float>("pid");
        QTest::addColumn<QString>("message");
        QTest::newRow("combined") << 1.f << "can not be pasted into the datagrid with the Combined instance";
        QTest::newRow("cancelled") << 0.f << "OK to replace contents with windows clipboard?";
    }
    void refused() {
        QFETCH(float, pid);
        QFETCH(QString, message);
        Paste f(pid);
        const QStringList before = f.state();
        QGuiApplication::clipboard()->setText(kHeader + '\r' + line({"A1", "", "Hut", "", "", "", "", "", ""}) + '\r');
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbCancel, message);
        f.commands().mnuDataEditPaste_Click(false);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.state(), before);
    }

    // The grid after a paste is the grid a fill of the pasted model gives:
    // texts, bars, marks and colours of every cell, whether the paste wrote
    // the data cells in place (the same alternatives, columns of data only)
    // or filled the grid anew; also after the same text pasted a second time
    // (over data of the same keys, changing nothing).
    void gridAfterPasteAsAfterAFill_data() {
        QTest::addColumn<QString>("fitType");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<int>("times");
        const QStringList same = {line({"A1", "M-1", "Tower", "", "7", "0.25", "fair", "0.5", ""}),
                                  line({"A2", "", "Park house", "", "", "", "excellent", "", ""}),
                                  line({"A3", "", "Loft", "", "3.5", "1", "", "0.125", ""})};
        QTest::newRow("same alternatives, data columns") << "3" << same << true << 1;
        QTest::newRow("same alternatives, pasted twice") << "3" << same << true << 2;
        QTest::newRow("same alternatives, few cells") << "3" << QStringList{
            line({"A1", "", "Tower", "", "", "", "", "0.5", ""}), line({"A2", "", "Park", "", "", "", "", "", ""}),
            line({"A3", "", "Loft", "", "", "0.75", "", "", ""})} << true << 1;
        // Data without a value (the column without a formula), and data of a
        // key the text names without an alternative: in the model, not in the grid.
        QTest::newRow("same alternatives, data of no value and of no row") << "3" << (QStringList{
            line({"A1", "", "Tower", "", "", "0.25", "fair", "0.5", "x"}), line({"A2", "", "Park", "", "", "", "", "", ""}),
            line({"A9", "", "", "", "", "0.5", "", "", ""}), line({"A3", "", "Loft", "", "", "1", "", "", "y"})}) << true << 2;
        QTest::newRow("same alternatives, a pairwise column") << "9" << QStringList{
            line({"A1", "", "Tower", "", "", "0.25", "fair", "", ""}), line({"A2", "", "Park", "", "", "", "", "", ""}),
            line({"A3", "", "Loft", "", "", "1", "", "", ""})} << false << 1;
        QTest::newRow("an alternative added") << "3" << (same + QStringList{line({"", "", "Barn", "", "", "0.75", "", "", ""})})
                                              << false << 1;
        QTest::newRow("an alternative left out") << "3" << same.mid(0, 2) << false << 1;
    }
    void gridAfterPasteAsAfterAFill() {
        QFETCH(QString, fitType);
        QFETCH(QStringList, rows);
        QFETCH(bool, inPlace);
        QFETCH(int, times);
        Paste f;
        f.model.store().mcLLcritFormulas.Item(QStringLiteral("N4")).FType = fitType;
        f.model.mFlxDataUpToDate = false;
        f.commands().subSwitchInAltDataGrid();
        auto grid = [&f] {
            QStringList out;
            for (int r = 0; r < f.g.Rows(); ++r)
                for (int c = 0; c < f.g.Cols(); ++c)
                    out << QStringLiteral("%1,%2 %3|%4|%5|%6|%7|%8")
                               .arg(r)
                               .arg(c)
                               .arg(f.g.TextMatrix(r, c))
                               .arg(f.flood(r, c))
                               .arg(f.g.Cell(flexcpFloodColor, r, c).value<QColor>().name())
                               .arg(f.g.Cell(flexcpChecked, r, c).toInt())
                               .arg(f.g.Cell(flexcpBackColor, r, c).value<QColor>().name())
                               .arg(f.fore(r, c).name());
            return out;
        };
        // A mark in a cell of the column without a formula, which only a
        // fill clears: it tells which way the paste took.
        f.g.setTextMatrix(2, f.col("N5"), QStringLiteral("mark"));
        for (int i = 0; i < times; ++i) f.run(kHeader + '\r' + rows.join('\r') + '\r');
        int named = 0;
        for (const QString &r : rows) named += r.section(QLatin1Char('\t'), 2, 2).isEmpty() ? 0 : 1;
        QCOMPARE(f.model.mcAltsGlobal.Count(), named);
        QCOMPARE(f.text(2, "N5") == QLatin1String("mark"), inPlace);
        f.g.setTextMatrix(2, f.col("N5"), QString());
        const QStringList pasted = grid();
        const QString totals = f.g.TextMatrix(2, f.model.mposTotals);
        f.model.mFlxDataUpToDate = false;
        f.commands().subSwitchInAltDataGrid();
        QCOMPARE(pasted, grid());
        QCOMPARE(f.g.TextMatrix(2, f.model.mposTotals), totals);
        // Written in place again over the filled grid, it stays as it is
        // (a pairwise column is always filled).
        QCOMPARE(DataGridSupport::refreshDataCellsInPlace(f.commands()), fitType != QLatin1String("9"));
        QCOMPARE(grid(), pasted);
    }

    // A paste over data of the same keys (the grid pasted back with other
    // data) writes the old records over where they stand, and leaves what the
    // same paste builds anew on a model whose keys differ: data, notes,
    // values, alternatives, each datum and value marked changed; whether the
    // old records stand in the text's order (as a paste leaves them) or in
    // another (as an open gives them, sorted by key). As many records with
    // one key other, found only after the others were written over, are
    // built anew all the same.
    void sameKeysPasteAsBuiltAnew_data() {
        QTest::addColumn<bool>("reordered");
        QTest::addColumn<QString>("lastRow");
        QTest::addColumn<bool>("inPlace");
        const QString same = line({"A3", "", "Loft", "", "4", "0", "", "0.5", "y"});
        QTest::newRow("in the text's order") << false << same << true;
        QTest::newRow("in another order") << true << same << true;
        QTest::newRow("the last key other") << false << line({"A3", "", "Loft", "", "4", "0", "fair", "", "y"}) << false;
    }
    void sameKeysPasteAsBuiltAnew() {
        QFETCH(bool, reordered);
        QFETCH(QString, lastRow);
        QFETCH(bool, inPlace);
        const QString first = kHeader + '\r' + line({"A1", "M-1", "Tower", "", "7", "0.25", "fair", "0.5", "x"}) + '\r' +
                              line({"A2", "", "Park", "", "", "0.5", "excellent", "", ""}) + '\r' +
                              line({"A3", "", "Loft", "", "3.5", "1", "", "0.125", "y"}) + '\r';
        const QString second = kHeader + '\r' + line({"A1", "M-1", "Tower", "", "8", " 0.75 ", "Excellent", "0.25", "z"}) + '\r' +
                               line({"A2", "", "Park", "", "", "0.1", "I2", "", ""}) + '\r' +
                               lastRow + '\r';
        Paste pasted, anew;
        pasted.run(first);
        if (reordered) {
            auto reversed = [](auto &c) {
                std::remove_reference_t<decltype(c)> out;
                for (int i = c.Count(); i >= 1; --i) out.Add(c.Item(i), c.KeyAt(i));
                c = std::move(out);
            };
            reversed(pasted.model.store().mcAltsData);
            reversed(pasted.model.store().mcAltsValues);
        }
        const AltData *record = pasted.model.mcAltsData.Find(QStringLiteral("A1N2"));
        const AltValue *value = pasted.model.mcAltsValues.Find(QStringLiteral("A1N2"));
        pasted.run(second);
        QCOMPARE(pasted.model.mcAltsData.Find(QStringLiteral("A1N2")) == record, inPlace);
        QCOMPARE(pasted.model.mcAltsValues.Find(QStringLiteral("A1N2")) == value, inPlace);
        anew.run(second);
        QStringList a = pasted.state(), b = anew.state();
        a.sort();
        b.sort();
        QCOMPARE(a, b);
        QCOMPARE(pasted.data("A1N2"), QStringLiteral("0.75"));
        QCOMPARE(pasted.model.mcAltsData.Item(QStringLiteral("A1N2")).Note, QStringLiteral("checked"));
        QCOMPARE(pasted.data("A2N3"), QStringLiteral("I2"));
        QCOMPARE(pasted.model.mcAltsValues.Find("A2N3")->Value, 0.5);   // Fair's priority
        QCOMPARE(pasted.model.mcAltsData.Count(), 11);
        for (const AltData &d : pasted.model.mcAltsData) QVERIFY(d.Changed);
        for (const AltValue &v : pasted.model.mcAltsValues) QVERIFY(v.Changed);
    }

    // A paste over data of the same keys whose last row holds a bad cell
    // changes no record, though every row before it was good.
    void badLastRowOverSameKeys_data() {
        QTest::addColumn<QString>("lastRow");
        QTest::addColumn<QString>("message");
        QTest::newRow("rating not defined") << line({"A3", "", "Loft", "", "4", "0", "High", "0.5", "y"})
                                            << "Row 5, column 7: 'High'. Not defined for Quality.";
        QTest::newRow("direct above 1") << line({"A3", "", "Loft", "", "4", "1.5", "", "0.5", "y"})
                                        << "Row 5, column 6: '1.5'. Not between 0 and 1";
        QTest::newRow("last cell too long") << line({"A3", "", "Loft", "", "4", "0", "", "0.5", "a note far too long"})
                                            << "Row 5, column 9: 'a note far too long'.";
    }
    void badLastRowOverSameKeys() {
        QFETCH(QString, lastRow);
        QFETCH(QString, message);
        Paste f;
        f.run(kHeader + '\r' + line({"A1", "M-1", "Tower", "", "7", "0.25", "fair", "0.5", "x"}) + '\r' +
              line({"A2", "", "Park", "", "", "0.5", "excellent", "", ""}) + '\r' +
              line({"A3", "", "Loft", "", "3.5", "1", "", "0.125", "y"}) + '\r');
        const QStringList before = f.state();
        const QString shown = f.text(2, "N2");
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message);
        f.run(kHeader + '\r' + line({"A1", "M-1", "Tower", "", "8", "0.75", "Excellent", "0.25", "z"}) + '\r' +
              line({"A2", "", "Park", "", "", "0.1", "fair", "", ""}) + '\r' + lastRow + '\r');
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.state(), before);
        QCOMPARE(f.text(2, "N2"), shown);
    }

    // The grid copied and pasted back unchanged gives the same alternatives,
    // map keys, costs, user-defined cells and notes; the revert copy is taken
    // before anything is replaced, on a model file.
    void copiedGridPastedBack() {
        Paste f;
        QvTest::ModelFile file;
        f.model.mAdoCn = file.connection();
        f.model.mAppFilename = file.path();
        f.model.mDbSource = 1;
        f.userDefinedColumn(flexDTString);
        addUDCell(f.model, QStringLiteral("0"), QStringLiteral("A2"), QStringLiteral("U1"), QStringLiteral("Kim"));
        f.datum("A1", "N0", "12", 12);
        f.model.store().mcAltsGlobal.Item(QStringLiteral("A1")).AltName = QStringLiteral("Tower");   // the grid shows names trimmed
        f.model.store().mcAltsValues.Remove(QStringLiteral("A1N4"));   // a pairwise value would come back as a datum
        f.model.store().mcAltsValues.Remove(QStringLiteral("A2N4"));
        f.model.mFlxDataUpToDate = false;
        f.commands().subSwitchInAltDataGrid();
        QStringList before = f.state();
        before.removeIf([](const QString &s) { return s.startsWith(QLatin1String("value")); });
        before.sort();

        f.commands().mnuDataEditCopy_Click(true);
        f.model.store().mcUDColsData.Item(QStringLiteral("0A2U1")).Data = QStringLiteral("changed since the copy");
        f.commands().mnuDataEditPaste_Click(true);
        QStringList after = f.state();
        after.removeIf([](const QString &s) { return s.startsWith(QLatin1String("value")); });
        after.sort();
        QCOMPARE(after, before);
        QCOMPARE(f.model.mcBackups.Count(), 1);
        QCOMPARE(f.model.mcBackups.Item(1).Description, QStringLiteral("Before pasting data from clipboard to data grid"));
    }
};

QV_TEST_MAIN(tst_datagridpaste)

} // namespace tests_datagridpaste
#include "tst_datagridpaste.moc"
