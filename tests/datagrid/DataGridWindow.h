// A main window with the small model of the data grid's tests
// (DataGridCells.h), for those that work the window itself: its tools, its
// tab switch, its menus, its keys.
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


struct WindowGrid : TreeFixture, DataGridSteps<WindowGrid> {
    FlexGrid &g;
    WindowGrid() : g(*m.flxData) {
        buildSmallModel();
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
    // A typed entry stored as the grid's edit check stores it once it has
    // accepted the entry.
    void put(int r, const char *nid, const QString &text) {
        const int c = col(nid);
        g.Select(r, c);
        g.setTextMatrix(r, c, text);
        m.assessment()->subProcessFlxData();
        m.assessment()->subFlxDataToValuesViaFormulas(r - 1, c - m.model().mposUDCol);
    }
    DataGridView &v() { return *m.dataGridView(); }
    int col(const char *nid) { return g.ColIndex(QString::fromLatin1(nid)); }
    QString text(int r, const char *nid) { return g.TextMatrix(r, col(nid)); }
    double flood(int r, int c) { return g.Cell(flexcpFloodPercent, r, c).toDouble(); }
    QColor fore(int r, int c) { return g.Cell(flexcpForeColor, r, c).value<QColor>(); }
    void fill() { m.dataGridCommands().subSetDataGridWithData(); }
    DataGridCommands &commands() { return m.dataGridCommands(); }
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


