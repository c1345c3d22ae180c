// What the group commands ask of the main window they run in: the group
// pairwise and ratings windows it holds (made by the window, which gives them
// their own host and relays their activation), the judgment grid and its
// calculation, the data grid, the tab strip, the wait cover and the switch
// flag; for the combine command the revert copy, the status bar and the
// refresh after it; for the participants' switch and rows the save offer, the
// tools, the tree frame, the document pane and the participants window and
// tab. Each method is named after the window member it reaches; the window
// implements it (mainwindow/areas/frmMain_group.cpp). The commands only ask.
#pragma once
#include "engine/ClusterInput.h"
#include "engine/ShownComparison.h"

#include <QString>
#include <vector>

class FlexGrid;
class PairwiseView;
class ParticipantsView;
class QStackedWidget;
class QTextEdit;
class QWidget;
class TabStrip;
class ToolbarControl;
class frmPairIndiv;
class frmPeople;
class frmRatIndiv;
namespace Engine { struct ActiveParticipants; }

class GroupHost {
public:
    virtual ~GroupHost() = default;
    virtual QWidget *frmMainWidget() = 0;   // the main window: the owner of the questions asked
    virtual bool isVisible() const = 0;   // the main window is shown
    virtual void pCoverOn(bool turnOn, bool hideText = false, const QString &text = QString()) = 0;   // the wait cover over the working area
    virtual bool coverVisible() = 0;   // the wait cover is shown
    virtual bool mWindowSwitchInProgress() const = 0;
    virtual void setWindowSwitchInProgress(bool on) = 0;
    virtual TabStrip *Tab1() = 0;   // the main tab strip, tabs 0..11
    // The judgment grid and its calculation.
    virtual FlexGrid *judgmentFlex() = 0;
    virtual void CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &w, float &Inconx,
                                      int &numMissing, int RecordSwitch) = 0;
    virtual bool oktoChangeFormulaToPairwise(const QString &NID) = 0;   // false when the user keeps the formula
    // The group pairwise window.
    virtual void setDoingPairIndiv(bool on) = 0;   // mDoingPairIndiv: the group pairwise window was opened from here
    virtual frmPairIndiv *mFrmPairIndiv() = 0;   // the window held, or none
    virtual bool mfrmPairIndivLoaded() const = 0;
    // A new group pairwise window held as mFrmPairIndiv (not loaded yet), with
    // its main window, its host and its activation relayed.
    virtual frmPairIndiv *newPairIndivWindow() = 0;
    // The comparison the main window's assessment shows its cluster under,
    // and the mode and type it takes from the group pairwise window's opening.
    virtual Engine::ShownComparison assessmentComparison() = 0;
    virtual void showComparison(const Engine::ShownComparison &comparison) = 0;
    // The data grid and the group ratings window.
    virtual FlexGrid *flxData() = 0;   // the data grid, or none before its view is made
    virtual void subSetDataGridSelectionMode() = 0;
    virtual void subSwitchInAltDataGrid() = 0;
    virtual frmRatIndiv *mFrmRatIndiv() = 0;   // the window held, or none
    virtual bool mfrmRatIndivLoaded() const = 0;
    // A new group ratings window held as mFrmRatIndiv (not loaded yet), with
    // its host and its activation relayed.
    virtual frmRatIndiv *newRatIndivWindow() = 0;
    // What the combine command reaches.
    virtual bool mfrmPeopleLoaded() const = 0;   // the participants window is loaded
    virtual bool fcnRevertCopyFirst(const QString &description, const QString &what) = 0;   // false: the user gave up
    virtual void setStatusBarCaption(const QString &text) = 0;
    // The combined participant's data and values (1 all, 2 plex, 3 node) from the participants given.
    virtual void combineAltDataValues(int what, const Engine::ActiveParticipants &active) = 0;
    virtual void subTVrefresh() = 0;
    virtual void updatePriorityTxts() = 0;   // for the tree's selected node
    // What the participants' commands reach.
    virtual void setPropogatedJudgments(bool on) = 0;   // mPropogatedJudgments: judgments were copied to the active participants
    // The judgment grid's own cluster (its WRT empty when the grid holds none).
    virtual Engine::LaidOutCluster gridCluster() = 0;
    virtual PairwiseView *pairwiseView() = 0;
    // What the switch of the participant shown reaches.
    virtual void subCloseAllSens() = 0;   // closes the sensitivity windows
    virtual void setAppCaption() = 0;
    virtual bool isActiveWindow() const = 0;   // the main window is the active window
    virtual ToolbarControl *tlbMain() = 0;   // every menu and toolbar tool, by key; null before the controls exist
    virtual QString toolText(const QString &key) = 0;   // a combo tool's text, else its caption
    virtual void setToolVisible(const QString &key, bool on) = 0;
    virtual int currentTab() = 0;   // the current page of the main tab strip (0 when there is none)
    virtual void SetMainToolbar(const QString &mode) = 0;   // the tools of a view mode; remembered in mMainToolbarSetTo
    virtual void forgetMainToolbarMode() = 0;   // empties mMainToolbarSetTo: the next SetMainToolbar sets every tool
    virtual void setDontRefreshToolbar(bool on) = 0;   // mDontRefreshToolbar: SetMainToolbar of the mode already set does nothing
    virtual qint16 mPersonComboIndex() const = 0;   // the participant combo's index the window last saw
    virtual void setPersonComboIndex(qint16 index) = 0;
    virtual void selectFirst() = 0;   // selects the tree's first node
    virtual QString selectedKey() = 0;   // the key of the tree's selected node, or empty
    virtual void loadDocument(const QString &objectID) = 0;   // the element's information document beside the tree
    virtual QTextEdit *rtTVDoc() = 0;   // the information document pane of the current element
    virtual QWidget *vsELTVholder() = 0;   // the tree pane (its frame shows role and instance)
    virtual QWidget *vsELDataBottomRight() = 0;   // the data grid's pane
    // What the participants table reaches.
    virtual frmPeople *mFrmPeople() = 0;   // the participants window, kept after it closes, or none
    virtual void setFrmPeople(frmPeople *window) = 0;
    // A new participants window over the main window held as mFrmPeople (not loaded yet).
    virtual frmPeople *newPeopleWindow() = 0;
    virtual void setPeopleLoaded(bool loaded) = 0;   // mfrmPeopleLoaded
    virtual QStackedWidget *TabPages() = 0;   // one page per tab of Tab1
    virtual ParticipantsView *newParticipantsView(QWidget *page) = 0;   // a participants table over the main window, in page
    virtual void mnuGoModelView_Click() = 0;   // leaves for the model view
};
