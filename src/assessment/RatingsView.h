// The view of main tab 10, the ratings and step intensities of one covering
// objective: the grid of intensities, the list of every intensity name, the
// objective's path and the Sort, Assess and Close buttons. The window creates
// it into the tab's page on first use; its members (assessment/AssessmentCommands_ratings.cpp)
// do the work and reach the controls through the pointers it sets.
#pragma once
#include "model/records.h"

#include <QObject>
#include <memory>

class FlexGrid;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// The window's handlers of what the user does on the ratings tab: the grid of
// intensities, the list of names and the three buttons. The window that makes
// the view gives them; the view only reports.
class RatingsInput {
public:
    virtual ~RatingsInput() = default;
    virtual void flxRatings_EnterCell() = 0;
    virtual void flxRatings_ValidateEdit(int Row, int Col, bool &Cancel) = 0;
    virtual void flxRatings_AfterEdit(int Row, int Col) = 0;   // stores the row into the model
    virtual void flxRatings_KeyDown(int KeyCode) = 0;
    virtual void flxRatings_KeyUp(int KeyCode) = 0;
    virtual void flxRatings_MouseMove(int Button, double x) = 0;
    virtual void flxRatings_MouseUp() = 0;
    virtual void lstIntensities_Click() = 0;
    virtual void cmdIntensititesSort_Click() = 0;
    virtual void cmdRatingsAssess_Click() = 0;
    virtual void cmdRatingsTabExit_Click() = 0;
};

class RatingsView : public QObject {
    Q_OBJECT
public:
    // Owned by owner and laid out into the tab's page and its lower pane
    // (owner itself and the page when they are missing).
    RatingsView(QWidget *owner, std::unique_ptr<RatingsInput> input, QWidget *page, QWidget *bottom);
    ~RatingsView() override;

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
    std::unique_ptr<RatingsInput> mInput;
};
