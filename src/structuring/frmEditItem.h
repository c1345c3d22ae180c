// The small modal window in which the text of a structuring pane's box is
// edited; also used where a name that is too long is shortened. Ok (Enter)
// hides it with the text; Cancel (Esc) empties both fields first.
#pragma once
#include <QDialog>

class QLineEdit;
class QLabel;

class frmEditItem : public QDialog {
    Q_OBJECT
public:
    explicit frmEditItem(QWidget *parent = nullptr);
    QLineEdit *Text1[3] = {};   // 1 the text edited, 2 a second field below the visible area
    QLabel *Label1[3] = {};
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override { Command2_Click(); }
};
