// The dependency reports, all read from the dependencies editor's grid: the
// matrix as the editor shows it, and four listings of its codes ("Depends
// On", "Is Dependent On", "Mutually Exclusive", "No Dependencies") with the
// alternatives' names.
#pragma once

#include "allocation/reports/AllocationLayout.h"
#include "allocation/reports/ReportGrid.h"

#include <QStringList>
#include <vector>

class FlexGrid;

namespace AllocationReports {

// The codes of a dependency grid (n + 1 by n + 1, captions in row 0 and
// column 0), copied when it is assigned: one byte per pair, "D", "M", "X"
// or none, and the display names of the row and column alternatives.
class DependencyMatrix {
public:
    DependencyMatrix() = default;
    DependencyMatrix &operator=(const FlexGrid &grid);

    int n = 0;
    QStringList rowNames, colNames;   // 0-based: alternative i + 1
    char code(int r, int c) const { return mCodes[size_t(r - 1) * size_t(n) + size_t(c - 1)]; }

    // The next cell at or after (r, c) in the walk (row by row, or column by
    // column) whose code is one of codes; (r, c) then stands just after it.
    // False when none is left. Positions below 1 count as 1.
    bool next(qint32 &r, qint32 &c, bool byColumn, const char *codes, int &foundR, int &foundC) const;
    // Whether row r holds any code.
    bool rowHasCode(int r) const;

private:
    std::vector<char> mCodes;
};

class DependencyListing : public AllocationLayout {
public:
    QVresourceAllocation *mParentBX = nullptr;
    // Assigning a grid copies its codes and names.
    DependencyMatrix m_Grid;

protected:
    void listingSetup(const QString &reportTitle, const QStringList &fields);
    qint32 mRow = 0, mCol = 0;
};

} // namespace AllocationReports

class ARbxDependencies : public AllocationReports::AllocationLayout {
public:
    ARbxDependencies();
    QVresourceAllocation *mParentBX = nullptr;

    // Copies the grid and builds one detail field per grid column.
    void grid(const FlexGrid &flexGrid);
    void Setup();
    void ActiveReport_FetchData(bool &eof);
    void Detail_Format();

private:
    AllocationReports::ReportGrid mGrid;
    std::vector<ReportEngine::Control *> mFields;
    qint32 mRecord = 0;
};

class ARbxDependenciesDependsOn : public AllocationReports::DependencyListing {
public:
    ARbxDependenciesDependsOn();
    void Setup();
    void ActiveReport_FetchData(bool &eof);
};

class ARbxDependenciesDependentOn : public AllocationReports::DependencyListing {
public:
    ARbxDependenciesDependentOn();
    void Setup();
    void ActiveReport_FetchData(bool &eof);
};

class ARbxDependenciesMutuallyExclusive : public AllocationReports::DependencyListing {
public:
    ARbxDependenciesMutuallyExclusive();
    void Setup();
    void ActiveReport_FetchData(bool &eof);
};

class ARbxDependenciesNoDependencies : public AllocationReports::DependencyListing {
public:
    ARbxDependenciesNoDependencies();
    void Setup();
    void ActiveReport_FetchData(bool &eof);
};
