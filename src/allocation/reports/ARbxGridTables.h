// The reports that print an allocation editor's grid as a table, one report
// column per grid column and one record per data row: the custom
// constraints, the groups, the risks and the two increasing-budgets
// schedules. Each builds its columns from the grid handed to `grid`, which
// it copies: the grid's window may close before the report runs.
#pragma once

#include "allocation/AllocationHost.h"
#include "allocation/reports/AllocationLayout.h"
#include "allocation/reports/ReportGrid.h"

#include <QPointer>
#include <vector>

class FlexGrid;

namespace AllocationReports {

// The columns a grid report has built: per grid column its detail field.
class GridTableLayout : public AllocationLayout {
protected:
    struct Column {
        int gridCol = 0;
        ReportEngine::Control *field = nullptr;
    };
    ReportGrid mGrid;
    std::vector<Column> mColumns;
    qint32 mRecord = 0;

    // A detail field for grid column i at x: the grid's font, not bold; the
    // data field of the field's own name is declared and bound.
    ReportEngine::Control *addColumnField(int i, double x, double width, Qt::Alignment alignment);
    void grow(double x);
    // The next grid row from firstRow on into the fields: the key and index
    // columns only while the grid shows them, formattedCol (if any) in pattern.
    void fetchRows(int firstRow, bool &eof, int formattedCol = -1, const QString &pattern = QString());
    // The grid copied, its detail rows opaque and as high as the grid's first data row.
    void takeGrid(const FlexGrid &flexGrid);
    // The designed heights of the five bands, top to bottom, in twips.
    void setBandHeights(double page, double group, double detailRow, double groupEnd, double pageEnd);
};

// What the two increasing-budgets schedules share: the engine, the note that
// funded alternatives stay funded, and records from the grid's fourth row on.
class IncBudgetsSchedule : public GridTableLayout {
public:
    IncBudgetsSchedule();
    QVresourceAllocation *mParentBX = nullptr;
    ReportEngine::Control *lblInsure = nullptr;

    void ActiveReport_FetchData(bool &eof);

protected:
    // The common set-up under title; the header's colour and the note as the engine has them.
    void scheduleSetup(const QString &title);
};

} // namespace AllocationReports

class ARbxConstraints : public AllocationReports::GridTableLayout {
public:
    ARbxConstraints();
    QVresourceAllocation *mParentBX = nullptr;
    QPointer<frmBX> mParentBXfrm;
    AllocationParent mMain;

    void Setup();
    void grid(const FlexGrid &flexGrid);
    void ActiveReport_FetchData(bool &eof);

private:
    // The allocation window's alternatives: how many, and which are funded.
    void readAlternatives();
    bool mAlternativesRead = false;
    int mAlternativeRows = 0;
    std::vector<bool> mFunded;
    QString mPattern;
};

class ARbxGroups : public AllocationReports::GridTableLayout {
public:
    ARbxGroups();
    QVresourceAllocation *mParentBX = nullptr;

    void Setup();
    void grid(const FlexGrid &flexGrid);
    void ActiveReport_FetchData(bool &eof);
    void Detail_Format();

private:
    qint32 mGroupNumber = 0;
};

class ARbxRisks : public AllocationReports::GridTableLayout {
public:
    ARbxRisks();
    QVresourceAllocation *mParentBX = nullptr;

    void grid(const FlexGrid &flexGrid);
    void ActiveReport_FetchData(bool &eof);
    void Detail_Format();
};

// Schedule A, "Funded by Alternative", and schedule B, "Alternatives Funded".
class ArbxIncBudgetsSchedA : public AllocationReports::IncBudgetsSchedule {
public:
    ArbxIncBudgetsSchedA();
    void Setup();
    void grid(const FlexGrid &flexGrid);
    void Detail_Format();
};

class ARbxIncBudgetsSchedB : public AllocationReports::IncBudgetsSchedule {
public:
    ARbxIncBudgetsSchedB();
    void Setup();
    void grid(const FlexGrid &flexGrid);
    void Detail_Format();
};
