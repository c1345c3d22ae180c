/*
 * Answers the alternatives plot's questions about its surroundings by asking the main window
 * afresh each time, through WindowParts and Tabs. Nothing is cached, so a change of tab, tool or
 * selection shows in the next answer. The host is shared by its holders but only refers to the
 * window, which must therefore outlive the last of them.
 */
#include "mainwindow/hosts/PlotAlternativesHostOver.h"

#include "hierarchy/plot/PlotAlternativesHost.h"
#include "shell/TabSupport.h"
#include "shell/WindowHandle.h"
#include "shell/WindowParts.h"

namespace {

class PlotAlternativesHostOver final : public PlotAlternativesHost {
public:
    explicit PlotAlternativesHostOver(frmMain &window) : w(window) {}
    int plotWhat() override { return WindowParts::mPlotWhat(w); }
    FlexGrid *flxData() override { return WindowParts::flxData(w); }
    // True only when the grid exists and the current tab is 8: with a grid but tab 7 it is false,
    // and without a grid the tab is not even asked for.
    bool dataGridShown() override { return WindowParts::flxData(w) && Tabs::currentTab(w) == 8; }
    bool AltIsSelected(qint16 row) override { return WindowParts::AltIsSelected(w, row); }
    int normalizeMode() override { return Tabs::normalizeMode(w); }
    int toolState(const QString &key) override { return Tabs::toolState(w, key); }
    FlexGrid *flxAlts() override { return WindowParts::flxAlts(w); }
    QWidget *widget() override { return widgetOf(&w); }

private:
    frmMain &w;
};

} // namespace

std::shared_ptr<PlotAlternativesHost> plotAlternativesHostOver(frmMain &window) {
    return std::make_shared<PlotAlternativesHostOver>(window);
}
