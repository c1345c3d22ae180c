// The allocation fixture of EditorFixture.h over a real main window and its
// host, for the tests of what the allocation does with that window (its
// close, the report viewers it parents, its data grid).
#pragma once
#include "EditorFixture.h"
#include "TreeFixture.h"

#include "mainwindow/hosts/AllocationHostOver.h"

inline std::shared_ptr<AllocationHost> allocationHostFor(TreeFixture &f) { return allocationHostOver(f.m); }

namespace QvTest {

struct WindowAllocationFixture : AllocationOver<TreeFixture> {
    using AllocationOver::AllocationOver;
};

} // namespace QvTest
