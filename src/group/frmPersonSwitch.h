// The participant picker ("Switch to ...."): every participant in PID order as
// a numbered list, the one shown selected. A digit key 1 to 9 picks that row,
// Enter, a double click or the close box closes the picker with the row
// chosen, Esc without a choice.
#pragma once
#include <QDialog>
#include <QStringList>

class QTreeWidget;

class frmPersonSwitch : public QDialog {
    Q_OBJECT
public:
    explicit frmPersonSwitch(QWidget *parent = nullptr);
    // selected: the row to make current from 0; -1 leaves none current.
    void setPeople(const QStringList &names, int selected);
    // The current row counted from 0, or -1 when none is current.
    int chosen() const;
    void choose(int row);                 // selects a row as the user would
    QTreeWidget *lstPeople = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool handleKey(QKeyEvent *e);
};
