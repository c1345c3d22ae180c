// The values grid of the values tab: its fill from the participant's values,
// an edit that only marks the model, the selection of the active alternatives,
// its scroll tip and click, and the host's rebuild of the values from its texts.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
#include "datagrid/ValuesGridView.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"

#include <QtTest>

namespace tests_valuesgrid {

namespace {
struct Values : Grid {
    FlexGrid &vg;
    Values() : vg(*host().valuesGridView()->flxValues) {
        model.mFmtStr = QStringLiteral("0.000");
        model.mNextAltID = 4;
        host().valuesGridView()->subSwitchInValuesGrid();
    }
    QString cell(int r, const char *nid) { return vg.TextMatrix(r, vg.ColIndex(QString::fromLatin1(nid))); }
    QString f(double x) { return DataGridSupport::fmt(model, x); }
};
} // namespace

class tst_valuesgrid : public QObject {
    Q_OBJECT
private slots:
    // One heading row, one row per global alternative, one column per covering
    // objective in the data grid's order; judged objectives show values above 0 only.
    void fill() {
        Values v;
        QCOMPARE(v.vg.Rows(), 4);
        QCOMPARE(v.vg.Cols(), 5);
        QStringList headings;
        for (int c = 0; c < v.vg.Cols(); ++c) headings << v.vg.TextMatrix(0, c);
        QCOMPARE(headings, (QStringList{"Alternative", "Price", "Quality", "Fit", "Misc"}));
        QCOMPARE(v.vg.TextMatrix(1, 0), QStringLiteral("  Tower "));
        QCOMPARE(v.vg.TextMatrix(3, 0), QStringLiteral("Loft"));
        // direct: every entry, 0 too; ratings: an entry of 0 shows; pairwise: only above 0; none: nothing.
        QCOMPARE(v.cell(1, "N2"), v.f(0.6));
        QCOMPARE(v.cell(3, "N2"), v.f(0));
        QCOMPARE(v.cell(2, "N3"), v.f(0));
        QCOMPARE(v.cell(3, "N3"), QString());
        QCOMPARE(v.cell(1, "N4"), v.f(0.1234567891));
        QCOMPARE(v.cell(2, "N4"), QString());
        QCOMPARE(v.cell(1, "N5"), QString());
        QCOMPARE(v.vg.Cell(flexcpFloodPercent, 1, v.vg.ColIndex("N2")).toDouble(), double(0.6f) * 100.0);   // single precision, as in the data grid
        QCOMPARE(v.vg.Cell(flexcpFloodColor, 1, v.vg.ColIndex("N4")).value<QColor>(), DataGridSupport::lightYellow());

        // Another participant's values replace the shown ones on the next switch-in.
        v.value("A1", "N2", 0.25);
        v.model.store().mcAltsValues.Remove(QStringLiteral("A2N2"));
        v.host().valuesGridView()->subSwitchInValuesGrid();
        QCOMPARE(v.cell(1, "N2"), v.f(0.25));
        QCOMPARE(v.cell(2, "N2"), QString());
    }

    // A typed value is not taken: the value stays the formulas', to be
    // extracted again, and a saved model stays saved.
    void editOnlyMarks() {
        Values v;
        v.model.mNeedsReExtraction = v.model.mAltValuesChanged = false;
        v.model.changes().setUnsavedByHand(false);
        const int c = v.vg.ColIndex("N2");
        v.vg.Select(2, c);
        v.vg.EditCell();
        QVERIFY(v.vg.IsEditing());
        v.vg.setEditText(QStringLiteral("0.9"));
        QVERIFY(v.vg.FinishEditing(true));
        QCOMPARE(v.vg.TextMatrix(2, c), QStringLiteral("0.9"));
        QVERIFY(v.model.mNeedsReExtraction);
        QVERIFY(!v.model.changes().unsaved() && !v.model.mEditsNotInWorkingCopy && !v.model.mAltValuesChanged);
        QCOMPARE(v.model.mcAltsValues.Item(QStringLiteral("A2N2")).Value, 0.4);
        // Names and headings are not edited.
        v.vg.Select(2, 0);
        v.vg.EditCell();
        QVERIFY(!v.vg.IsEditing());
    }

    void scrollTipAndClick() {
        Values v;
        QCOMPARE(v.host().valuesGridView()->flxValues_ShowScrollTip(1), QStringLiteral("Tower"));
        QCOMPARE(v.vg.ScrollTipText(), QStringLiteral("Tower"));
        v.vg.Select(2, 3);
        v.host().valuesGridView()->flxValues_Click();
        QCOMPARE(gProcess().gGridColumn, 3);
    }

    // The host's rebuild of the values from the grid's texts.
    void rebuildFromTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("aid");      // the alternative the row's value goes to; empty: no value
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("globals");      // global alternatives afterwards
        QTest::newRow("known name") << "Park" << "0.25" << "A2" << 0.25 << 3;
        QTest::newRow("not a number") << "Park" << "abc" << "A2" << 0.0 << 3;
        QTest::newRow("empty cell") << "Park" << "" << "" << 0.0 << 3;
        QTest::newRow("new name") << "Barn" << "0.5" << "A4" << 0.5 << 4;
        QTest::newRow("case counts") << "park" << "0.5" << "A4" << 0.5 << 4;
    }
    void rebuildFromTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, aid);
        QFETCH(double, value);
        QFETCH(int, globals);
        Values v;
        v.vg.setRows(2);
        for (int c = 0; c < v.vg.Cols(); ++c) v.vg.setTextMatrix(1, c, QString());
        v.vg.setTextMatrix(1, 0, name);
        v.vg.setTextMatrix(1, v.vg.ColIndex("N2"), text);
        v.host().valuesGridView()->UpdateGCsFromFlxValues();
        QCOMPARE(v.model.mcAltsGlobal.Count(), globals);
        QCOMPARE(v.model.mcAltsValues.Count(), aid.isEmpty() ? 0 : 1);
        if (!aid.isEmpty()) {
            const AltValue &r = v.model.mcAltsValues.Item(aid + QStringLiteral("N2"));
            QCOMPARE(r.Value, value);
            QVERIFY(r.Changed);
        }
        QCOMPARE(v.model.mcAltsActive.Count(), 3);   // a new alternative is not made active
    }

    // Two rows of one name write to the first alternative of that name; the later row wins.
    void rebuildSameNameTwice() {
        Values v;
        v.vg.setTextMatrix(2, 0, QStringLiteral("Loft"));
        v.vg.setTextMatrix(2, v.vg.ColIndex("N2"), QStringLiteral("0.7"));
        v.host().valuesGridView()->UpdateGCsFromFlxValues();
        QCOMPARE(v.model.mcAltsValues.Item(QStringLiteral("A3N2")).Value, 0.0);
        v.vg.setTextMatrix(3, v.vg.ColIndex("N2"), QStringLiteral("0.8"));
        v.host().valuesGridView()->UpdateGCsFromFlxValues();
        QCOMPARE(v.model.mcAltsValues.Item(QStringLiteral("A3N2")).Value, 0.8);
        QVERIFY(!v.model.mcAltsValues.Exists(QStringLiteral("A2N2")));
    }
};

QV_TEST_MAIN(tst_valuesgrid)

} // namespace tests_valuesgrid
#include "tst_valuesgrid.moc"
