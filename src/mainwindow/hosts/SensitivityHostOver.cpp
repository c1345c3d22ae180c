// The sensitivity commands' host over a main window: each method reaches the
// window member it is named after.
#include "mainwindow/hosts/SensitivityHostOver.h"

#include "mainwindow/frmMain.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensitivityHost.h"

namespace {

// Stores nothing but the window reference. The SensClass belongs to the window's member, so every
// host made over one window sees the same one.
class SensitivityHostOver final : public SensitivityHost {
public:
    explicit SensitivityHostOver(frmMain &window) : mW(window) {}
    QWidget *frmMainWidget() override { return &mW; }
    SensClass *mSensClass() override { return mW.mSensClass.data(); }
    void setSensClass(SensClass *coordinator) override { mW.mSensClass = coordinator; }
    // Returns nothing: the new object is put in the window's member, and the caller fetches it
    // with mSensClass(). Its link to the window is filled in after the constructor has run.
    void makeSensClass() override {
        mW.mSensClass = new SensClass(&mW);
        mW.mSensClass->mParentFrmMain = &mW;
    }
    void subCommandNotImplemented(const QString &key) override { mW.subCommandNotImplemented(key); }
    bool AnyChildrenAreAlternatives(const TreeNode &pNode) override { return mW.AnyChildrenAreAlternatives(pNode); }

private:
    frmMain &mW;
};

}   // namespace

// The caller owns the host and must drop it before the window goes.
std::unique_ptr<SensitivityHost> sensitivityHostOver(frmMain &window) { return std::make_unique<SensitivityHostOver>(window); }
