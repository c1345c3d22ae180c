// The values grid's switch-in on a main window: the active alternatives
// selected and the values tab made current. The rest is on a model, in
// tst_valuesgrid.cpp.
#include "DataGridWindow.h"
#include "datagrid/ValuesGridView.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"

#include <QtTest>

namespace tests_valuesgridwindow {

namespace {
struct Values : WindowGrid {
    FlexGrid &vg;
    Values() : vg(*m.flxValues) {
        m.model().mFmtStr = QStringLiteral("0.000");
        m.model().mNextAltID = 4;
        m.valuesGridView()->subSwitchInValuesGrid();
    }
    QString cell(int r, const char *nid) { return vg.TextMatrix(r, vg.ColIndex(QString::fromLatin1(nid))); }
    QString f(double x) { return DataGridSupport::fmt(m, x); }
};
} // namespace

class tst_valuesgridwindow : public QObject {
    Q_OBJECT
private slots:
    // Going to the values tab fills the grid and selects the active alternatives' rows.
    void switchInSelectsActive() {
        Values v;
        v.m.model().store().mcAltsActive.Clear();
        v.m.model().store().mcAltsActive.Add(QStringLiteral("A3"));
        v.m.model().store().mcAltsActive.Add(QStringLiteral("A1"));
        v.value("A3", "N2", 0.5);
        v.m.assessment()->mnuGoValuesGrid_Click();
        QCOMPARE(v.m.Tab1->CurrTab(), 6);
        QCOMPARE(v.cell(3, "N2"), v.f(0.5));
        QVERIFY(v.vg.IsSelected(1));
        QVERIFY(!v.vg.IsSelected(2));
        QVERIFY(v.vg.IsSelected(3));
        QCOMPARE(v.vg.SelectionMode(), flexSelectionListBox);
    }

};

QV_TEST_MAIN(tst_valuesgridwindow)

} // namespace tests_valuesgridwindow
#include "tst_valuesgridwindow.moc"
