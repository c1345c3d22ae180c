// The main window's side of opening a model of the older single-file format:
// the cover that tells each step, the first tab, the blank window after a
// refusal, the complete-hierarchy step, the check that no session has the
// target open, and opening the converted model. The conversion itself is the
// model's (model/conversion/ConvertQV95.cpp).
#include "mainwindow/file/ConvertQV95Window.h"
#include "platform/EventPump.h"
#include "mainwindow/WindowHandle.h"

#include "model/conversion/ConvertQV95.h"

#include "common/ProcessState.h"
#include "hierarchy/restructure/Restructure.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "model/ModelContext.h"
#include "platform/tabs/TabStrip.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

struct MainWindowSide final : ConvertQV95::WindowSide {
    explicit MainWindowSide(frmMain &w) : m(w) {}
    frmMain &m;

    void showFirstTab() override {
        if (m.Tab1 && m.Tab1->CurrTab() != 0) m.Tab1->setCurrTab(0);
    }
    void caption(const QString &text) override {
        if (m.pCover && !m.pCover->isVisible()) m.pCoverOn(true);
        if (m.pCover) m.pCover->setText(text);
        EventPump::run();
    }
    void coverOff() override { m.pCoverOn(false); }
    void blankWindow() override { m.setOptionsForBlankTV(); }
    bool convertToCompleteHierarchy() override { return Restructure::subConvertToCompleteHierarchy(m); }
    bool fileInUse(const QString &file) override { return m.fcnFileInUse(file); }
    void openConverted() override {
        ModelContext &model = *modelOf(&m);
        m.subFileLoad();
        m.pCoverOn(false);
        if (m.tlbMain) {
            const bool ideal = model.mSynIdeal != 0;
            model.mStateWasChangedByUser = false;
            Tabs::setToolState(m, QStringLiteral("ID_ViewModeIdeal"), ideal ? 1 : 0);
            Tabs::setToolState(m, QStringLiteral("ID_ViewModeDistributive"), ideal ? 0 : 1);
            model.mStateWasChangedByUser = true;
        }
    }
};

} // namespace

void Functions::subConvertQV95Model(frmMain &m) {
    MainWindowSide side(m);
    ConvertQV95::convert(*modelOf(&m), side);
}
