#pragma once
// The Go To commands of the allocation window: each opens one editor window.
// Declared apart from the editors so the allocation window reaches them
// without including the editors' classes, which include the window back.

class frmBX;

namespace Allocation {
// The Go To command of the allocation window: a new editor, shown modally.
void subGoToDependencies(frmBX &bx);
// The Go To command of the allocation window: a new editor, shown modally.
void subGoToRisks(frmBX &bx);
// The Go To Groups command of the window: a new editor shown modally.
void subGoToGroups(frmBX &owner);
// The Go To Funding Pools command of the window: a new editor shown modally.
void subGoToFundingPools(frmBX &owner);
} // namespace Allocation
