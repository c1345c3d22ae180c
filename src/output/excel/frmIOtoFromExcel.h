// The spreadsheet exchange dialog: one alternative's data and notes to a
// workbook, and such a workbook back into the data grid. Each opening builds
// a fresh dialog; it closes only with its close box.
#pragma once

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class frmMain;

class frmIOtoFromExcel : public QDialog {
    Q_OBJECT
public:
    explicit frmIOtoFromExcel(frmMain &parentFrmMain);

    frmMain &mParentFrmMain;

    QGroupBox *Frame28 = nullptr, *Frame32 = nullptr, *Frame33 = nullptr;
    QLabel *lblAIDToFromExcel = nullptr, *lblNIDColumn = nullptr, *lblCovObjectiveColumn = nullptr,
           *lblDataColumn = nullptr, *lblNoteColumn = nullptr, *Label7 = nullptr, *lblInstance = nullptr,
           *lblAlternative = nullptr;
    QLineEdit *txtAIDToFromExcel = nullptr, *txtNIDColumn = nullptr, *txtCoveringObjectiveColumn = nullptr,
              *txtDataColumn = nullptr, *txtNoteColumn = nullptr, *txtInfoDocColumn = nullptr, *txtInstance = nullptr,
              *txtAlternative = nullptr, *txtInputExcelDoc = nullptr;
    QPushButton *cmdDataAndNotesToExcel = nullptr, *cmdRatingsNotesFromExcel = nullptr;

    void cmdDataAndNotesToExcel_Click();
    void cmdRatingsNotesFromExcel_Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;   // Esc does not close this dialog

private:
    struct Column {
        QLineEdit *box;
        QString name;
    };
    // The boxes' numbers into out, in order; false after telling the user
    // which box holds no column of a sheet or repeats another.
    bool readColumns(const QList<Column> &columns, QList<int> &out);
    QPointer<QObject> mSession;   // the host session of the window, as Exchange::calls() knows it
};

namespace Exchange {

// "ID_FileIOtoExcel": the dialog, modal, without owner.
void DoOutputToExcel(frmMain &m);

// Columns a sheet has.
constexpr int LastSheetColumn = 16384;

} // namespace Exchange
