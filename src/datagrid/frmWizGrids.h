// The data wizard: five pages of text that guide a user through the data
// grid, with buttons that turn the page or run a data-grid command of the
// current main window. One window for the whole process.
#pragma once
#include <QWidget>

class QTabWidget;
class QToolButton;

class frmWizGrids : public QWidget {
    Q_OBJECT
public:
    // Shows the window without modality: the open one comes forward on the
    // page it shows, a new one opens on page 0 at the screen's top right.
    static frmWizGrids *showWizard();
    static frmWizGrids *instance();   // the open window, or none

    QTabWidget *SSTab1 = nullptr;
    // The buttons, by page: the data grid, turn to page 1; the INCREASING
    // formula, page 2; page 3; the formulas grid, page 4; the formulas grid.
    QToolButton *cmdShowDataGrid = nullptr, *cmdNext0 = nullptr;
    QToolButton *cmdIncreasing = nullptr, *cmdNext1 = nullptr;
    QToolButton *cmdNext2 = nullptr;
    QToolButton *cmdShowFormulas3 = nullptr, *cmdNext3 = nullptr;
    QToolButton *cmdShowFormulas4 = nullptr;

    void cmdIncreasing_Click();

private:
    explicit frmWizGrids(QWidget *parent = nullptr);
    void turnTo(int page);
};
