// A main window with a small model for the data grid's tests that work the
// window itself (its tab switch, its menus, its keys): goal N1 over
// Price (N2, direct, 0.5), Quality (N3, ratings, 0.3), Fit (N4, pairwise,
// 0.2) and Misc (N5, no formula, local priority 0); alternatives A1..A3,
// every one active, with data, values and a cost.
#pragma once
#include "DataGridCells.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "TreeFixture.h"
#include "common/ProcessState.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "mainwindow/frmMain.h"
#include "model/ModelStore.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"

#include <initializer_list>


struct WindowGrid : TreeFixture {
    FlexGrid &g;
    WindowGrid() : g(*m.flxData) {
        gProcess().gShowFullPath = false;
        gProcess().gShowGlobalAltIDs = false;
        m.model().mShowNoneAidOrIndex = 2;
        m.model().mDataGridFontsize = 10;
        outline(R"(
            N1 1 Goal
              N2 0.5 Price
              N3 0.3 Quality
              N4 0.2 Fit
              N5 0 Misc
        )");
        formula("N2", "3");
        formula("N3", "4");
        formula("N4", "9");
        Intensity in;
        in.IID = QStringLiteral("I1");
        in.IntensityName = QStringLiteral("Excellent");
        m.model().store().mcIntensities.Add(in, in.IID);
        alt("A1", "  Tower ");
        alt("A2", "Park");
        alt("A3", "Loft");
        datum("A1", "N2", "12", 0.6);
        datum("A2", "N2", "8", 0.4);
        datum("A3", "N2", "0", 0.0);
        datum("A1", "N3", "I1", 1.0);
        datum("A2", "N3", "X9", 0.0);
        value("A1", "N4", 0.1234567891);
        value("A2", "N4", 0.0);
        datum("A1", "N0", "12.0", 12);
    }
    // The first n of the rating intensities Excellent I1, Fair I2 and Poor
    // I3, intensity i with priority 1/i, under each of the objectives wrts.
    void ratings(int n, std::initializer_list<const char *> wrts = {"N3"}) {
        const char *const names[] = {"Excellent", "Fair", "Poor"};
        for (int i = 1; i <= n; ++i)
            for (const char *wrt : wrts)
                intensity(QString::fromLatin1(wrt), QStringLiteral("I%1").arg(i), QString::fromLatin1(names[i - 1]), 1.0 / i);
    }
    void value(const QString &aid, const QString &wrt, double v) {
        AltValue r;
        r.AID = aid;
        r.WRT = wrt;
        r.Value = v;
        if (AltValue *old = m.model().store().mcAltsValues.Find(aid + wrt)) *old = r;
        else m.model().store().mcAltsValues.Add(r, aid + wrt);
    }
    void datum(const QString &aid, const QString &wrt, const QString &data, double v) {
        AltData d;
        d.AID = aid;
        d.WRT = wrt;
        d.Data = data;
        if (AltData *old = m.model().store().mcAltsData.Find(aid + wrt)) *old = d;
        else m.model().store().mcAltsData.Add(d, aid + wrt);
        value(aid, wrt, v);
    }
    // The window's user is the facilitator, working as participant pid.
    void asFacilitator(float pid = 0) {
        m.model().mFacilitator = true;
        m.model().mPID = pid;
    }
    // Price typed as the fractions 0.6 for A1 and 0.4 for A2.
    void fractionPrices() {
        datum("A1", "N2", "0.6", 0.6);
        datum("A2", "N2", "0.4", 0.4);
    }
    // The data grid entered, as the switch to its tab enters it: from then on
    // the cell events do their work.
    void enterDataGrid() {
        m.mEnteringDataGrid = true;
        m.dataGridCommands().subSwitchInAltDataGrid();
    }
    // The grid entered, the window shown and the data grid's tab (8) current,
    // as for a user working in it.
    void showDataGrid() {
        enterDataGrid();
        m.show();
        m.Tab1->setCurrTab(8);
    }
    // Misc (N5) becomes an increasing curve from 0 to 100.
    void miscCurve() {
        formula("N5", "1");
        llCritFormula &f = m.model().store().mcLLcritFormulas.Item(QStringLiteral("N5"));
        f.Low = QStringLiteral("0");
        f.High = QStringLiteral("100");
    }
    // A typed entry stored as the grid's edit check stores it once it has
    // accepted the entry.
    void put(int r, const char *nid, const QString &text) {
        const int c = col(nid);
        g.Select(r, c);
        g.setTextMatrix(r, c, text);
        m.assessment()->subProcessFlxData();
        m.assessment()->subFlxDataToValuesViaFormulas(r - 1, c - m.model().mposUDCol);
    }
    // A user-defined column U1 of this name in the grid column of the map
    // key; answers that column.
    int userColumnAtTheMapKey(const QString &name) {
        clsGridColumn def;
        def.ColumnKey = QStringLiteral("U1");
        def.ColumnName = name;
        def.UserDefined = true;
        m.model().store().mcGridColsDefs.Add(def, def.ColumnKey);
        g.setColKey(m.model().mposMID, def.ColumnKey);
        return m.model().mposMID;
    }
    // Every alternative as "AID=name", in the model's order.
    QStringList altNames() {
        QStringList out;
        for (const AltGlobal &a : m.model().mcAltsGlobal) out << a.AID + QLatin1Char('=') + a.AltName;
        return out;
    }
    // The stored datum and value of an alternative under an objective, by
    // their key (AID and WRT joined); "<none>" and -1 where there is none.
    QString data(const char *key) {
        const AltData *d = m.model().mcAltsData.Find(QString::fromLatin1(key));
        return d ? d->Data : QStringLiteral("<none>");
    }
    double value(const char *key) {
        const AltValue *v = m.model().mcAltsValues.Find(QString::fromLatin1(key));
        return v ? v->Value : -1;
    }
    // The facilitator's model file behind the window, for the commands that
    // save: its properties are read so that the save writes them back, and
    // the save does not recalculate first.
    void saveTo(QvTest::ModelFile &file) {
        m.model().mAdoCn = file.connection();
        m.model().loadModelProperties();
        gProcess().gRecalculateBeforeSave = false;
        m.model().mAppFilename = file.path();
        m.model().mDbSource = 1;
        m.model().mPID = 0;
        m.model().mFacilitator = true;
    }
    DataGridView &v() { return *m.dataGridView(); }
    int col(const char *nid) { return g.ColIndex(QString::fromLatin1(nid)); }
    QString text(int r, const char *nid) { return g.TextMatrix(r, col(nid)); }
    double flood(int r, int c) { return g.Cell(flexcpFloodPercent, r, c).toDouble(); }
    QColor fore(int r, int c) { return g.Cell(flexcpForeColor, r, c).value<QColor>(); }
    void fill() { m.dataGridCommands().subSetDataGridWithData(); }
};

// The data grid fixture over a model file, whose tables the grid's commands
// read and write.
struct WindowFileGrid : WindowGrid {
    QvTest::ModelFile file;
    WindowFileGrid() {
        m.model().mAdoCn = file.connection();
        m.model().mDbSource = 1;
    }
    // A column's texts in the alternatives' rows, down to the first row
    // without an index.
    QStringList column(int c) {
        QStringList out;
        for (int r = 2; r < g.Rows() && !g.TextMatrix(r, 0).isEmpty(); ++r) out << g.TextMatrix(r, c);
        return out;
    }
};


