/*
 * Plots the last increasing-budgets run as a scatter of cost against benefit. The constructor lays
 * out the bands and hooks up the callbacks, Setup takes the header colour and the note from the
 * engine, and ActiveReport_ReportStart builds the chart into mScene. The chart control's draw
 * callback only renders that scene, so it paints nothing before the report has started. mParentBX
 * has to be set before both steps; without it the axes and title appear with no points.
 */
#include "allocation/reports/ARbxIncBudgetsChart.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/reports/ReportGrid.h"
#include "common/Conversions.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QScatterSeries>
#include <QSet>
#include <QValueAxis>
#include <cmath>

using namespace ReportEngine;
using namespace AllocationReports;

namespace {
constexpr double ChartLeft = 90, ChartTop = 90;
// Twips per unit of the scene the chart is laid out in (96 dots per inch).
constexpr double TwipsPerUnit = 15;
constexpr int CostTicks = 5;
} // namespace

ARbxIncBudgetsChart::ARbxIncBudgetsChart() {
    pageHeader.height = 900;
    pageHeader.opaque = true;
    addTitle(pageHeader, QStringLiteral("Label1"), QStringLiteral("Increasing Budgets -- Pareto Chart"), QRectF(1980, 180, 6930, 360), 16);
    lblInsure = pageHeader.addLabel(QStringLiteral("lblInsure"), QStringLiteral("(Insure Funded Alternatives Remain Funded)"),
                                    QRectF(1980, 540, 6930, 360), Qt::AlignHCenter | Qt::AlignTop);
    detail.height = 10000;
    // The chart stays inside the printable width, so no part of it moves
    // to a column band of its own.
    Control chartControl;
    chartControl.kind = ControlKind::Picture;
    chartControl.name = QStringLiteral("cfxIB");
    // The width gives up ChartLeft so that the right edge lands on the printable width. The height
    // holds only until the report starts, which sets it from the detail band.
    chartControl.box = QRectF(ChartLeft, ChartTop, pageContentWidth() - ChartLeft, 6390);
    chartControl.draw = [this](QPainter &painter, const QRectF &box) {
        if (mScene) mScene->render(&painter, box, mScene->sceneRect(), Qt::IgnoreAspectRatio);
    };
    cfxIB = detail.add(chartControl);
    pageFooter.height = 360;
    addPageNumberFooter();
    onInitialize = [this] { ActiveReport_Initialize(); };
    onReportStart = [this] { ActiveReport_ReportStart(); };
    onFetch = [this](bool &eof) { ActiveReport_FetchData(eof); };
}

// Defaulted here, where QGraphicsScene is a complete type: mScene's unique_ptr needs that to
// delete the scene, and the header only forward-declares it.
ARbxIncBudgetsChart::~ARbxIncBudgetsChart() = default;

void ARbxIncBudgetsChart::Setup() {
    commonSetup(QStringLiteral("Pareto Chart"));
    pageHeader.backColor = pageHeaderColour(mParentBX);
    lblInsure->visible = mParentBX && mParentBX->mbDontLeaveSwitch;
}

void ARbxIncBudgetsChart::ActiveReport_ReportStart() {
    // As high as the detail band.
    cfxIB->box.setHeight(detail.height);
    const QString money = mParentBX ? mParentBX->mfmtBXDol : QString();
    const double maxBase = mParentBX ? mParentBX->mMaxBenefitBaseCase : 0;
    QList<QVresourceAllocation::IncreasingBudgetSolution> steps;
    if (mParentBX) steps = mParentBX->mcIncreasingBudgetSolutions;

    // The scene owns the chart and the labels, and the chart owns its series and axes once they
    // are added. mChart, mSeries and mLabels are therefore plain pointers that live no longer than
    // mScene.
    mScene = std::make_unique<QGraphicsScene>();
    mChart = new QChart;
    mScene->addItem(mChart);
    // A box 10000 twips high becomes 10000 / 15, about 667 units. Scene and box keep the same
    // proportions, so rendering one into the other does not distort the text.
    const QSizeF size(cfxIB->box.width() / TwipsPerUnit, cfxIB->box.height() / TwipsPerUnit);
    mChart->setGeometry(QRectF(QPointF(0, 0), size));
    mScene->setSceneRect(QRectF(QPointF(0, 0), size));
    mChart->setBackgroundBrush(Qt::white);
    mChart->setTitle(QStringLiteral("Efficient Frontier"));
    mChart->legend()->hide();
    mChart->setAnimationOptions(QChart::NoAnimation);

    mSeries = new QScatterSeries;
    mSeries->setColor(QColor(0, 0, 255));
    mSeries->setBorderColor(QColor(0, 0, 255));
    mSeries->setMarkerSize(8);

    double maxCost = 0;
    for (const auto &s : steps) maxCost = qMax(maxCost, s.cost);
    // A run needs the base case's maximum to be a percentage of: without
    // one, no point is plotted, and the axes and title still print.
    QList<double> budgets;
    if (maxBase > 0)
        for (const auto &s : steps) {
            // A benefit of 30 against a base case maximum of 40 plots at 75.
            const double y = s.benefit * 100 / maxBase;
            if (!std::isfinite(y) || !std::isfinite(s.cost)) continue;
            mSeries->append(s.cost, y);
            // Filled in step with the series, after the skip above, so budgets[k] belongs to point
            // k when the labels are made.
            budgets << s.budget;
        }
    // The series joins the chart before any axis is attached: attachAxis needs both in the same
    // chart.
    mChart->addSeries(mSeries);

    auto *percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setTitleText(QStringLiteral("Percent"));
    percent->setLabelFormat(QStringLiteral("%d"));
    mChart->addAxis(percent, Qt::AlignLeft);
    mSeries->attachAxis(percent);

    auto *cost = new QCategoryAxis;
    // Leaves 30 % of room right of the dearest point for its label: a maximum of 1000 gives an
    // axis to 1300, with ticks at 260, 520, 780, 1040 and 1300. With no cost at all, 1 keeps the
    // range from being empty.
    const double top = maxCost > 0 ? maxCost + 0.3 * maxCost : 1;
    cost->setRange(0, top);
    cost->setStartValue(0);
    cost->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (maxCost > 0) {
        QSet<QString> used;
        for (int k = 1; k <= CostTicks; ++k) {
            const double v = top * k / CostTicks;
            const QString label = Conv::Format(v, money);
            // The axis holds each label once.
            if (label.isEmpty() || used.contains(label)) continue;
            // In a format without decimals, ticks at 0.52 and 1.04 both read "1"; the first keeps
            // the label and the second is left out.
            used.insert(label);
            cost->append(label, v);
        }
    }
    mChart->addAxis(cost, Qt::AlignBottom);
    mSeries->attachAxis(cost);

    // Each point's budget beside it, in the money format.
    if (mChart->layout()) mChart->layout()->activate();
    mLabels.clear();
    const QList<QPointF> points = mSeries->points();
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(7);
    for (int k = 0; k < points.size(); ++k) {
        auto *label = new QGraphicsSimpleTextItem(Conv::Format(budgets[k], money));
        label->setFont(f);
        mScene->addItem(label);
        // The position depends on the plot area's geometry, which is why the layout is activated
        // before this loop.
        const QPointF at = mChart->mapToPosition(points[k], mSeries);
        label->setPos(at.x() + 5, at.y() - label->boundingRect().height() / 2);
        label->setZValue(10);
        mLabels << label;
    }
}

// The first call finds the counter at 0 and yields the record; the second finds 1 and ends the
// report.
void ARbxIncBudgetsChart::ActiveReport_FetchData(bool &eof) {
    // One record: the chart.
    eof = mRecords++ > 0;
}
