// The main window's side of opening a model of the older single-file format:
// the cover that tells each step, the first tab, the blank window after a
// refusal, the complete-hierarchy step, the check that no session has the
// target open, and opening the converted model. The conversion itself is the
// model's (model/conversion/ConvertQV95.cpp).
#include "mainwindow/file/ConvertQV95Window.h"
#include "platform/EventPump.h"
#include "shell/WindowHandle.h"

#include "model/conversion/ConvertQV95.h"

#include "common/ProcessState.h"
#include "hierarchy/restructure/Restructure.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "platform/tabs/TabStrip.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

struct MainWindowSide final : ConvertQV95::WindowSide {
    explicit MainWindowSide(frmMain &w) : m(w) {}
    frmMain &m;

    void showFirstTab() override {
        TabStrip *tabs = WindowParts::Tab1(m);
        if (tabs && tabs->CurrTab() != 0) tabs->setCurrTab(0);
    }
    void caption(const QString &text) override {
        QLabel *cover = WindowParts::pCover(m);
        if (cover && !cover->isVisible()) WindowParts::pCoverOn(m, true);
        if (cover) cover->setText(text);
        EventPump::run();
    }
    void coverOff() override { WindowParts::pCoverOn(m, false); }
    void blankWindow() override { WindowParts::setOptionsForBlankTV(m); }
    bool convertToCompleteHierarchy() override { return Restructure::subConvertToCompleteHierarchy(*modelOf(&m), *restructureHost(m)); }
    bool fileInUse(const QString &file) override { return WindowParts::fcnFileInUse(m, file); }
    void openConverted() override {
        ModelContext &model = *modelOf(&m);
        WindowParts::subFileLoad(m);
        WindowParts::pCoverOn(m, false);
        if (WindowParts::tlbMain(m)) {
            const bool ideal = ModelFields::synIdeal(model) != 0;
            ModelFields::stateWasChangedByUser(model) = false;
            Tabs::setToolState(m, QStringLiteral("ID_ViewModeIdeal"), ideal ? 1 : 0);
            Tabs::setToolState(m, QStringLiteral("ID_ViewModeDistributive"), ideal ? 0 : 1);
            ModelFields::stateWasChangedByUser(model) = true;
        }
    }
};

} // namespace

void Functions::subConvertQV95Model(frmMain &m) {
    MainWindowSide side(m);
    ConvertQV95::convert(*modelOf(&m), side);
}
