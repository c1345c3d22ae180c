// The head-to-head window's graph: a tab per alternative other than the
// reference, the reference chosen in the "&Head_to_head_from" menu, the
// "&Weighted" switch of the Options menu, and the chart of the two
// alternatives' differences objective by objective, laid out and drawn by
// HeadToHead from the coordinator's current numbers.
#pragma once
#include <QStringList>
#include "sensitivity/HeadToHead.h"
#include "sensitivity/SensWindow.h"

#include <QPointer>
#include <vector>

class QAction;
class QMenu;
class TabStrip;

class HeadToHeadPlot : public SensPlot {
    Q_OBJECT
public:
    explicit HeadToHeadPlot(SensWindow &frame);

    int mFromAlt = 1;          // the reference alternative
    int mToAlt = 0;            // the compared alternative, from the tab on every drawing
    bool mWeighted = true;     // objective bars times their weights
    int mShownTab = 0;         // the tab last recorded
    float mMaxDiff = 0;        // the scale's maximum, fixed at load and by the weighted switch

    // The scale maximum for the current mode.
    void calcMaxDiffData();
    // Lays the chart out and draws it for the current tab and reference.
    void SetupDifferences();
    // Draws the comparison of tab TabNum against the reference From; while
    // the coordinator prints, onto its print page as well.
    void DisplayDifference(qint16 TabNum, qint16 From);
    void FormDiffSize();
    void DiffPic_Resize();
    void subSetupTabs();
    void vsTab_Click();
    void vsTab_GotFocus();
    void mnuWeighted_Click();
    void mnuFrom_Click(int Index);

    // The status text for a point of the chart picture (pixels): an
    // objective's or alternative's full name over its label, the base text
    // elsewhere. A null text leaves the panel as it is.
    QString statusTextAt(const QPoint &pixels) const;
    // The alternative named by the tab under a point of the tab strip, 0 for none.
    int altOfTabAt(const QPoint &pixels) const;

    const HeadToHead::Chart &chart() const { return mChart; }
    // Where the page goes on below the chart after a drawing onto the print page.
    double mPrintBottom = 0;

    TabStrip *vsTab = nullptr;
    QWidget *DiffPic = nullptr;
    QMenu *mnuFromTop = nullptr;
    std::vector<QAction *> mnuFrom;   // 0 the hidden template, 1..N the alternatives
    QAction *mnuWeighted = nullptr;
    QAction *mnuIdealDistributive = nullptr;

    void relayRepaint() override;
    void relayResize() override;
    void formResize() override;
    bool busy() const override { return mBusy; }
    void formLoad() override;
    void addOptionsEntries(QMenu *options) override;
    void addTopMenus(SensWindow &frame) override;
    bool printable() const override { return true; }
    void mnuFilePrintPreview_Click() override;
    void mnuFilePrint_Click() override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void makeTabStrip();
    void placeChildren();
    // Each tab names its alternative whole while the strip holds every
    // name; else the names too long for an even share share what the others
    // leave, cut with an ellipsis and whole in the tab's tooltip.
    void fitTabCaptions();
    QStringList mTabNames;     // the alternatives' names, by tab
    void printChart(SensClass &s);
    HeadToHead::Chart mChart;
    double mTopPoints = 24, mBottomPoints = 24;
    bool mBusy = false;
};
