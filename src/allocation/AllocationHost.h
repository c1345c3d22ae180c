// What the resource allocation asks of the main window that opens it: the
// window as the parent of its messages, whether it shows, its data grid (the
// alternatives, their costs and totals and the rows marked), two of its tool
// states and the participant its toolbar shows. The main window hands its
// own host over itself (mainwindow/hosts/AllocationHostOver.h) with its
// model; the allocation only asks.
//
// AllocationParent is what the engine and its windows hold of that window:
// its model and its host, both null once the window has gone (its lifetime
// object destroyed) or when there is none (the tables' own tests).
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class FlexGrid;
class ModelContext;
class QWidget;

class AllocationHost {
public:
    virtual ~AllocationHost() = default;
    // Gone when the window is gone; null for a host that lasts as long as
    // the engine holds it.
    virtual QObject *lifetime() = 0;
    virtual QWidget *promptParent() = 0;    // the window as a dialog's parent; null for none
    virtual bool isVisible() = 0;           // the window shows: the allocation shows too
    // The data grid: headings in rows 0 and 1, one row per alternative; null
    // until its view is made into the data page.
    virtual FlexGrid *flxData() = 0;
    virtual void makeDataGridView() = 0;
    virtual void subSwitchInAltDataGrid() = 0;               // fills the data grid and sets its tools
    virtual void SetSelectedAlternativesCollection() = 0;    // mcAltsSelected from the marked rows
    virtual bool AltIsSelected(qint16 row) = 0;              // the row's check box is set
    virtual void calcTotals(int row) = 0;                    // 0 every row, k alternative k
    virtual void subStoreAlternativeFromRow(int row) = 0;    // the data grid's store of a row's name
    virtual int toolState(const QString &key) = 0;
    virtual void setToolState(const QString &key, int state) = 0;
    // The participant the toolbar's box shows; false where the toolbar has no such box.
    virtual bool shownParticipant(QString &name) = 0;
};

class AllocationParent {
public:
    AllocationParent() = default;
    AllocationParent(ModelContext &model, std::shared_ptr<AllocationHost> host) : mModel(&model), mHost(std::move(host)) {
        if (QObject *lifetime = mHost ? mHost->lifetime() : nullptr) {
            mAlive = lifetime;
            mGuarded = true;
        }
    }

    ModelContext *model() const { return alive() ? mModel : nullptr; }
    AllocationHost *host() const { return alive() ? mHost.get() : nullptr; }
    bool isNull() const { return !alive(); }
    explicit operator bool() const { return alive(); }
    // The window as a dialog's parent, null without one.
    QWidget *widget() const { return alive() ? mHost->promptParent() : nullptr; }
    bool isVisible() const { return alive() && mHost->isVisible(); }

private:
    bool alive() const { return mHost && (!mGuarded || !mAlive.isNull()); }
    ModelContext *mModel = nullptr;
    std::shared_ptr<AllocationHost> mHost;
    QPointer<QObject> mAlive;
    bool mGuarded = false;
};
