// The priorities pane of tab 4: the local priorities of the current cluster
// with bars, its sort buttons and its Normalize box. The window holds one
// (frmMain::prioritiesPane()) and keeps forwarders of the members the rest of
// the program names; the pane reaches the model through its context and the
// window only through PrioritiesPaneHost.
#pragma once
#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

class FlexGrid;
class ModelContext;
class QCheckBox;
class QPushButton;
class QStackedWidget;
class QWidget;
class TabStrip;
class ToolbarControl;

// What the pane asks of its window; each method is named after the window
// member it reaches.
class PrioritiesPaneHost {
public:
    virtual ~PrioritiesPaneHost() = default;
    virtual QStackedWidget *TabPages() = 0;    // one page per tab; the pane goes into page 4
    virtual TabStrip *Tab1() = 0;
    virtual ToolbarControl *tlbMain() = 0;
    virtual void ShowHideTab(int tab, bool show) = 0;
    virtual void subConnectSynthesisEvents() = 0;
    virtual int width() const = 0;             // the window's width in pixels
    virtual bool comparingIntensities() = 0;   // the assessment's cluster is an objective's intensities
};

class PrioritiesPane : public QObject {
public:
    PrioritiesPane(ModelContext &m, std::unique_ptr<PrioritiesPaneHost> host, QObject *parent);
    ~PrioritiesPane() override;

    QWidget *vsELPrioritiesTab = nullptr;
    QPushButton *cmdPrioritiesSort[3] = {nullptr, nullptr, nullptr};   // name, priority, unsort
    QCheckBox *chkNormalize = nullptr;
    QWidget *vsELCalculatedPriorities = nullptr;
    FlexGrid *flxPriorities = nullptr;
    qint16 mNumPrioritiesShown = 0;
    std::vector<float> mPrioritiesShown;      // 1..n as listed with "Normalize" off

    void subCreatePrioritiesPane();   // builds the pane into tab 4's page once
    // The priorities of the cluster's elements 1..n, named by their keys (entry 0 unused).
    void ShowPriorities(int n, QVariantList priorities, float incon, int missing, const std::vector<QString> &keys);
    void chkNormalize_Click();
    void cmdPrioritiesSort_Click(int Index);
    void vsELCalculatedPriorities_ResizeChildren();
    void flxPriorities_GotFocus();
    void flxPriorities_KeyDown(int KeyCode, int Shift);
    void flxPriorities_BeforeScrollTip(int Row);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;   // the resize of vsELCalculatedPriorities

private:
    ModelContext &m;
    std::unique_ptr<PrioritiesPaneHost> mHost;
    PrioritiesPaneHost &w;
};
