// What the assessment's commands (AssessmentCommands.h) ask of the main window
// that makes them: its controls by pointer, the window state they read and
// set, and the window's steps of other areas. Each method is named after the
// window member it reaches (a tool, tab or tree function of the window's
// support keeps its own name), so a grep for the member finds the callers
// here too. The window's adapter (mainwindow/hosts/AssessmentHostOver.cpp)
// forwards each to it.
#pragma once
#include <QString>
#include <QVariant>
#include <vector>

class FlexGrid;
class PairwiseView;
class QLabel;
class QWidget;
class TabStrip;
class ToolbarControl;
class TreeNode;

class AssessmentHost {
public:
    virtual ~AssessmentHost() = default;

    // The window itself, as the parent of the dialogs and messages the commands open.
    virtual QWidget *widget() = 0;

    // ---- controls the window holds (null when not there) ----
    virtual FlexGrid *judgmentFlex() = 0;
    virtual ToolbarControl *tlbMain() = 0;   // every menu and toolbar tool, by key
    virtual TabStrip *Tab1() = 0;   // the main tab strip, tabs 0..11
    virtual QLabel *mvElWRT() = 0;
    virtual FlexGrid *flxPriorities() = 0;
    virtual QLabel *vsElPairwiseNumWrt() = 0;
    virtual QLabel *vsELPairwiseVrbBottomLeft() = 0;
    virtual QLabel *vsELPairwiseGraphWrt() = 0;
// @controls

    // ---- window state ----
    virtual void setMvElWRT(QLabel *v) = 0;
    virtual bool mSwitchingModes() = 0;   // the pairwise view is rebuilt for a mode change
    virtual void setMSwitchingModes(bool on) = 0;
// @state

    // ---- the window's steps ----
    virtual void CalculateWhatsInFlex(int &n, std::vector<std::vector<float>> &M, std::vector<float> &w, float &Inconx, int &numMissing, int RecordSwitch) = 0;
    virtual PairwiseView *pairwiseView() = 0;                    // made into the tab pages on first use
    virtual void setSliderValue(bool *showSensitivity = nullptr) = 0;
    virtual void RecordFormulaChange() = 0;
    virtual void AfterFormulaChange() = 0;
    virtual void pCoverOn(bool turnOn, bool hideText = false, const QString &text = QString()) = 0;
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void updatePriorityTxts() = 0;   // for the tree's selected node
    virtual void subTVrefresh() = 0;
    virtual QString selectedKey() = 0;
    virtual int currentTab() = 0;
    virtual void ShowHideTab(int tab, bool show) = 0;
    virtual QString shorten(const QString &path, int how) = 0;
    virtual void setToolState(const QString &key, int state) = 0;
    virtual void mnuAssessmentPairwise_Click() = 0;   // opens the pairwise view of the current node
    // The compare-mode dialog (assessment/frmSetCompareMode.h) run over the window.
    virtual bool SetComparisonModes(const TreeNode &inWRTNode, int inActiveAlts, QString &outJMode, QString &outJType,
                                    bool &outQMode, bool &outEnforce) = 0;
// @steps
};
