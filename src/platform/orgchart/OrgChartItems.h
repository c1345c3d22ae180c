// The graphics items of the organisation chart: one box per node shown and one
// item that draws every link. They paint from the chart's properties and
// nodes; their size and place are set by the chart's layout.
#pragma once
#include <QGraphicsItem>
#include <QSizeF>

class OrgChart;

namespace orgchart {

class NodeItem : public QGraphicsItem {
public:
    NodeItem(OrgChart *chart, qint32 number, const QSizeF &size);
    qint32 number() const { return mNumber; }
    void setSize(const QSizeF &size);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    OrgChart *mChart;
    qint32 mNumber;
    QSizeF mSize;
};

class LinksItem : public QGraphicsItem {
public:
    explicit LinksItem(OrgChart *chart);
    void setArea(const QRectF &area);
    QRectF boundingRect() const override { return mArea; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    OrgChart *mChart;
    QRectF mArea;
};

} // namespace orgchart
