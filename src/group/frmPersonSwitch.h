// The participant picker: every participant in PID order as a numbered list,
// the one shown selected. A digit key 1 to 9 picks that row, Enter or a double
// click closes the picker with the row chosen, Esc without a choice.
#pragma once
#include <QDialog>
#include <QStringList>

class QTreeWidget;

class frmPersonSwitch : public QDialog {
    Q_OBJECT
public:
    explicit frmPersonSwitch(QWidget *parent = nullptr);
    void setPeople(const QStringList &names, int selected);
    // The chosen row counted from 0, or -1 when none was chosen.
    int chosen() const;
    void choose(int row);                 // selects a row as the user would
    QTreeWidget *lstPeople = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
