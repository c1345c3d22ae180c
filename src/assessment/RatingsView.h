// The view of main tab 10, the ratings and step intensities of one covering
// objective: the grid of intensities, the list of every intensity name, the
// objective's path and the Sort, Assess and Close buttons. frmMain creates it
// into the tab's page on first use; its members (assessment/frmMain_ratings.cpp)
// do the work and reach the controls through the pointers it sets.
#pragma once
#include "model/records.h"

#include <QObject>

class frmMain;
class FlexGrid;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

class RatingsView : public QObject {
    Q_OBJECT
public:
    explicit RatingsView(frmMain &m);

    FlexGrid *flxRatings = nullptr;
    QListWidget *lstIntensities = nullptr;
    QLabel *lblWRT = nullptr;
    QPushButton *cmdIntensititesSort = nullptr, *cmdRatingsAssess = nullptr, *cmdRatingsTabExit = nullptr;
    QWidget *topBar = nullptr;
    QWidget *gridHolder = nullptr;   // the grid's pane: the lower pane less the list's room to its right

    bool inEnterCell = false;        // the cell-entry handler is running: its own moves do nothing
    int nameCol = 1, stepCol = 0, priorityCol = 2;   // by the objective's type; stepCol 0 for none

    // The model's intensities and the flags the tab's edits set, as the tab
    // was entered: an edit goes into the collections at once, so discarding
    // the tab's changes puts these back.
    struct OnEntry {
        bool taken = false;
        cIntensities intensities;
        cLLcritIntensities objectives;
        int nextIntensID = 1;
        bool notSaved = false, llCritFormulasChanged = false, formulaChanged = false;
    } onEntry;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeGridHolder();
    frmMain &m;
};
