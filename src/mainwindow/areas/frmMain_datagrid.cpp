// The main window's data grid members that the rest of the program names on
// the window, forwarded to the grid's commands (datagrid/DataGridCommands.h),
// which the window makes on first use with its model and a host over itself.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "mainwindow/frmMain.h"

namespace DataGridSupport {
QString fmt(const frmMain &m, double value) { return fmt(static_cast<const ModelContext &>(m), value); }
AltData &dataRecord(frmMain &m, const QString &AID, const QString &WRT) {
    return dataRecord(static_cast<ModelContext &>(m), AID, WRT);
}
AltValue &valueRecord(frmMain &m, const QString &AID, const QString &WRT) {
    return valueRecord(static_cast<ModelContext &>(m), AID, WRT);
}
} // namespace DataGridSupport

DataGridCommands &frmMain::dataGridCommands() {
    if (!mDataGridCommands) mDataGridCommands = new DataGridCommands(*this, dataGridHost(*this));
    return *mDataGridCommands;
}

// frmMain_datagriderase.cpp
void frmMain::mnuDataEditEraseWhat_Click(int what) { dataGridCommands().mnuDataEditEraseWhat_Click(what); }

// frmMain_datagridcombine.cpp
void frmMain::combineAltDataValues(int what) { dataGridCommands().combineAltDataValues(what); }
void frmMain::mnuDataEditCombineWhat_Click(int what) { dataGridCommands().mnuDataEditCombineWhat_Click(what); }

// frmMain_datagridextract.cpp
void frmMain::QvcExtractSelectedAlternatives(bool bExtractForAll) { dataGridCommands().QvcExtractSelectedAlternatives(bExtractForAll); }
void frmMain::subExtractAlternativesFromDataGrid(const QStringList & a1, const cAltsActive &AIDs, const std::vector<int> & a3, bool forAll, bool promptToReplace) { dataGridCommands().subExtractAlternativesFromDataGrid(a1, AIDs, a3, forAll, promptToReplace); }
