// The increasing-budgets chart ("Pareto Chart"): the efficient frontier of
// the last increasing-budgets run, one point per budget step at its funded
// cost and its benefit as a percentage of the base case's maximum, each
// labelled with its budget. The chart is drawn as vectors into the detail
// band, which prints once.
#pragma once

#include "allocation/reports/AllocationLayout.h"

#include <QList>
#include <memory>

class QChart;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QScatterSeries;

class ARbxIncBudgetsChart : public AllocationReports::AllocationLayout {
public:
    ARbxIncBudgetsChart();
    ~ARbxIncBudgetsChart() override;
    QVresourceAllocation *mParentBX = nullptr;
    // Kept; the chart is drawn flat.
    bool Plot3D = false;

    void Setup();
    void ActiveReport_Initialize() {}
    // Draws the chart from the engine's run at the start of the report.
    void ActiveReport_ReportStart();
    void ActiveReport_FetchData(bool &eof);

    ReportEngine::Control *lblInsure = nullptr;
    ReportEngine::Control *cfxIB = nullptr;
    // The chart drawn at the start of the run, and its point labels.
    QChart *chart() const { return mChart; }
    QScatterSeries *series() const { return mSeries; }
    const QList<QGraphicsSimpleTextItem *> &pointLabels() const { return mLabels; }

private:
    std::unique_ptr<QGraphicsScene> mScene;
    QChart *mChart = nullptr;
    QScatterSeries *mSeries = nullptr;
    QList<QGraphicsSimpleTextItem *> mLabels;
    qint32 mRecords = 0;
};
