// The main window's sensitivity members other code calls: forwarders to the
// window's sensitivity commands (sensitivity/SensitivityCommands.h).
// The window's side of the area in one file: below the forwarders, the
// adapter of the area's host over the window, which its commands ask it through.
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/SensitivityHostOver.h"

#include "shell/TabSupport.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensitivityCommands.h"
#include "sensitivity/SensitivityHost.h"
#include "hierarchy/HierarchyCommands.h"
#include "assessment/AssessmentCommands.h"

// The sensitivity commands' host over a main window: each method reaches the
// window member it is named after.
namespace {

class SensitivityHostOver final : public SensitivityHost {
public:
    explicit SensitivityHostOver(frmMain &window) : mW(window) {}
    QWidget *frmMainWidget() override { return &mW; }
    SensClass *mSensClass() override { return mW.mSensClass.data(); }
    void setSensClass(SensClass *coordinator) override { mW.mSensClass = coordinator; }
    void makeSensClass() override { mW.mSensClass = new SensClass(mW.model(), *this, &mW); }
    QString cmbPersonText() override { return Tabs::toolText(mW, QStringLiteral("ID_cmbPerson")); }
    void subCommandNotImplemented(const QString &key) override { mW.subCommandNotImplemented(key); }
    bool AnyChildrenAreAlternatives(const TreeNode &pNode) override { return mW.hierarchyCommands().AnyChildrenAreAlternatives(pNode); }
    Engine::ShownComparison shownComparison() override { return mW.assessment()->comparison(); }

private:
    frmMain &mW;
};

}   // namespace

std::unique_ptr<SensitivityHost> sensitivityHostOver(frmMain &window) { return std::make_unique<SensitivityHostOver>(window); }
