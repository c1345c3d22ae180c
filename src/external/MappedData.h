// Import and export of the data of mapped data-grid columns: the command with
// its choice dialog, the import from the outside tables into the grid and
// the model (for the participant shown) and the export of the grid's texts
// back into the outside tables.
//
// Both directions read the outside tables completely before they change
// anything: an import that cannot read every chosen column changes nothing
// in the model, and an export runs all of its checks (and questions) before
// its first write, then writes each column in one transaction. Table and
// field names must be in the source's catalog and are quoted by the driver;
// every value is a bound parameter.
#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class frmMain;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The choice of the columns an import or export covers. Shown through the
// prompt layer under the tag "DataImportExport"; a scripted accept presses OK.
class frmDataImportExport : public QDialog {
    Q_OBJECT
public:
    explicit frmDataImportExport(QWidget *parent = nullptr);

    // Sets the dialog up for action (1 import, 2 export), shows it modally and
    // returns the choice. inoutCurrentOption: in, the option preselected; out,
    // the option chosen (also in outInclude).
    void GetUserSelection(int inAction, bool inUDColselected, qint16 &inoutCurrentOption, qint16 &outInclude,
                          bool &outCancel, const QString &inInstance, bool &outAddNewAlts,
                          bool &outPropagate2ActiveParticipants);
    // The set-up GetUserSelection makes before it shows the dialog.
    void prepare(int inAction, bool inUDColselected, qint16 currentOption, const QString &inInstance);

    QGroupBox *fraImportExport = nullptr, *fraOptions = nullptr;
    QRadioButton *optIE[6] = {};   // 1..5 by choice value
    QCheckBox *chkAddNewAlt = nullptr, *chkPropagate2ActiveParticipants = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;

    void optIE_Click(int index);
    void cmdHelp_Click();
    void accept() override;   // OK and Enter
    void reject() override;   // Cancel, Escape and the close box

private:
    void finish(bool cancel);
    int mAction = 0;
    qint16 mChosen = 0;
    bool mCancel = false, mSettingUp = false, mClosed = false;
    bool mAddNewAlts = true, mPropagate = false;
};

namespace Mapping {

// The map-a-column command is in MappingState.h.

// The import (direction 1) and export (direction 2) command.
void mnuDataImportExportData_Click(frmMain &w, int direction);
// The keys of the mapped columns the choice option covers, in the order of
// the window's column definitions.
void subCollectMappedColumns(frmMain &w, QStringList &columns, int option);

// Imports the chosen columns for the participant shown; true when data were
// imported (count raised by the records stored).
bool fcnImportMappedColumns(frmMain &w, QStringList columns, int &count, bool addNewAlternatives, bool propagate);
// Stores one grid datum of column WRT for the alternative AID by the
// column's kind and formula type (FType 0 when it has none).
void DecodeDataGridEntry(frmMain &w, const QString &AID, const QString &WRT, const QString &Data, int Row, int Col,
                         int FType);
// Stores one datum of the participant shown in its data collection.
void subSetAltData(frmMain &w, const QString &AID, const QString &WRT, const QString &Data);

// Exports the chosen columns' grid texts; true when every column was written
// (count raised by the records written for the first column).
bool fcnExportMappedColumns(frmMain &w, const QStringList &columns, int &count);

} // namespace Mapping
