// The main allocation report: the solution as the allocation window shows
// it. The page header carries the budget figures and, per constraint family,
// whether the model defines it, the solve ignores it and the base case
// includes it; one detail row per alternative (funded rows light yellow);
// the group footer the total cost of every alternative.
//
// The caller sets the three links, calls Setup, then runs the report. Setup
// reads the window and the engine once; the run reads only what Setup kept,
// so the window may change or close afterwards.
#pragma once
#include "allocation/AllocationHost.h"
#include "platform/reports/Report.h"

#include <QList>
#include <QStringList>

class QVresourceAllocation;
class frmBX;

class ARbxMain : public ReportEngine::Report {
public:
    ARbxMain();

    QVresourceAllocation *mParentBX = nullptr;
    AllocationParent mMain;
    frmBX *mParentBXfrm = nullptr;

    void Setup();
    void ActiveReport_Initialize() {}
    void ActiveReport_FetchData(bool &eof);

    // Tops of the page header's rows.
    static constexpr double FiguresTop = 900, FamiliesTop = 1440, DefinedTop = 1890, IgnoreTop = 2160, BaseCaseTop = 2430;
    static constexpr double DesignedHeaderHeight = 2730;

    // Controls the setup changes.
    ReportEngine::Control *lblNumber = nullptr, *lblAltName = nullptr, *txtAltNumber = nullptr, *txtAltName = nullptr;
    ReportEngine::Control *lblDate = nullptr, *txtTotAltCost = nullptr;

private:
    QStringList mNumber, mName, mFunded, mBenefit, mCost, mPartial, mMust, mMustNot;
    QList<bool> mShaded;
    qint32 mCounter = 0;
    QString mMoneyFormat;
};
