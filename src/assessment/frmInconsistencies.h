// The inconsistencies window: for every active participant, the inconsistency
// ratio of the participant's stored judgments in each cluster of a scope (the
// current node, its plex or the entire model) and the participant's overall
// inconsistency of the whole hierarchy.
//
// The opener (open, for the main window's mnuDisplayInconsistencies, which
// first records the judgments typed into the grid) sets mParentFrmMain, runs
// cmdCalculate_Click and shows the window modally. Choosing a scope
// calculates again; a double-click on a ratio opens that cluster as that
// participant; the window stays open until it is closed.
#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>

#include "platform/KeyedCollection.h"

class FlexGrid;
class QAction;
class QGroupBox;
class QMenuBar;
class QRadioButton;
class frmMain;

class frmInconsistencies : public QDialog {
    Q_OBJECT
public:
    explicit frmInconsistencies(QWidget *parent = nullptr);

    QPointer<frmMain> mParentFrmMain;   // set by the opener before anything else
    KeyedCollection<QString> mColNodesForInconDisplay;   // the node keys of the columns, in order; each calculation replaces them

    // Records the judgment grid's unrecorded judgments, then shows the window
    // over m modally, calculated for the current node.
    static void open(frmMain &m);

    // ---- controls ----
    QMenuBar *menuBar = nullptr;
    QAction *mnuFileClose = nullptr, *mnuEditCopyToClipboard = nullptr;
    QGroupBox *fraInclude = nullptr;
    QRadioButton *optCurrentNode = nullptr, *optPlex = nullptr, *optModel = nullptr;
    FlexGrid *flxInconsistencies = nullptr;

    // Runs the calculation for the chosen scope with the hourglass pointer.
    void cmdCalculate_Click();
    void optCurrentNode_Click();
    void optPlex_Click();
    void optModel_Click();
    // The grid's events with the cell under the pointer.
    void flxInconsistencies_Click(int mouseCol);
    void flxInconsistencies_DblClick(int mouseRow, int mouseCol);
    void mnuEditCopyToClipboard_Click();
    void mnuFileClose_Click();

    // The name of the tree's selected node without its priority groups.
    QString fcnCurrentNodeName() const;

private:
    void subCalculateInconsistencies();
    int mLastParticipantRow = 2;         // the participant row last current, for a double-click on a fixed row
};
