// The model formulation report (the family table and the engine's
// description of the model it solves, grouped by part) and the relevancies
// report (the constraints of the current solution that matter and those
// that do not, each group with its explanation).
#pragma once

#include "allocation/engine/AllocationTypes.h"
#include "allocation/reports/AllocationLayout.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class ARbxModelSpecs : public AllocationReports::AllocationLayout {
public:
    ARbxModelSpecs();

    // The engine's lines (E1 the part, E2 the text); set after Setup.
    QList<Allocation::ObjOfElements> mSpecs;
    QVresourceAllocation *mParentBX = nullptr;
    QPointer<frmBX> mParentBXfrm;

    void Setup();
    void ActiveReport_FetchData(bool &eof);

    // The family table's controls, for what prints of them.
    ReportEngine::Control *Title = nullptr;

private:
    qint32 mRecord = 0;
    ReportEngine::Control *mText = nullptr;
    // Row controls of the family table: 0 headings, 1 "Defined:", 2 "Ignore:", 3 "Base Case Includes:".
    QList<ReportEngine::Control *> mRows[4];
};

class ARbxRelevancies : public AllocationReports::AllocationLayout {
public:
    ARbxRelevancies();

    QStringList mRelevant;
    QStringList mIrrelevant;
    QVresourceAllocation *mParentBX = nullptr;

    void Setup();
    void ActiveReport_FetchData(bool &eof);

    ReportEngine::Control *lblExplanation = nullptr;

private:
    QString mGroup;
    qint32 mPosition = 0;
};
