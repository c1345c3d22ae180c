// A model alone, with no window, for the tests of what the model and the
// areas' commands do with it: its hierarchy shown in a tree of its own (the
// computations that still take a tree's nodes walk it, as they walk the
// window's), built by the steps of ModelSteps.h. An area's commands over it
// come from ModelFixture.h (QvTest::assessmentCommands and the like).
#pragma once
#include "ModelFixture.h"
#include "ModelSteps.h"
#include "QvTest.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

#include <memory>

namespace QvTest {
// The model and its tree, made before the steps take the model.
struct ModelAndTree {
    std::unique_ptr<ModelContext> context = newModel();
    TreeControl tree;
    ModelAndTree() {
        TreeViews::mtv(*context) = &tree;
        TreeViews::install(*context);
        context->mAppFilename = QStringLiteral("/tmp/fixture.ahp");
    }
    // The model lets go of the tree before the tree goes.
    ~ModelAndTree() { TreeViews::mtv(*context) = nullptr; }
    ModelAndTree(const ModelAndTree &) = delete;
    ModelAndTree &operator=(const ModelAndTree &) = delete;
};
} // namespace QvTest

struct ModelTree : QvTest::ModelAndTree, QvTest::ModelSteps {
    ModelTree() : QvTest::ModelSteps(*context) {}
};
