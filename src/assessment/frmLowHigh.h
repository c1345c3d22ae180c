// The low and high values dialog: asks for the range of X values of a
// utility curve when the curve's editor lacks its low or high value, and
// hands the two texts to the editor (the curve editor's two boxes and its apply).
// Numbers are checked here first, so that a range the editor cannot take
// never reaches it; Cancel returns the main tab strip to the tab it came from.
#pragma once
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class frmMain;

class frmEnterHighLowValues : public QDialog {
    Q_OBJECT
public:
    explicit frmEnterHighLowValues(frmMain *parentFrmMain, QWidget *parent = nullptr);

    QPointer<frmMain> mParentFrmMain;
    QLineEdit *txtLow = nullptr, *txtHigh = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;   // Enter and Esc trigger neither button
};
