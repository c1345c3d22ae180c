// A model alone with the sensitivity commands over it, on the null host of
// NullHostsAreas.h: the hierarchy built by the steps of ModelSteps.h, the
// coordinator the command makes held by the host (sens()), over a plain
// widget standing for the main window (owner: while it is hidden the
// windows only load, as they do beside a hidden window).
//
//   SensitivityModel f;
//   f.twoSitesOverAB();
//   f.select("N1");
//   f.sensitivity->mnuSensDo_Click(1);
#pragma once
#include "ModelTree.h"
#include "NullHostsAreas.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensitivityCommands.h"

#include <QWidget>
#include <memory>

struct SensitivityModel : ModelTree {
    QWidget owner;
    QvTest::SensitivityParts parts{.window = &owner};
    std::unique_ptr<SensitivityCommands> sensitivity = QvTest::sensitivityCommands(model, &parts);

    SensClass *sens() const { return parts.coordinator; }
};
