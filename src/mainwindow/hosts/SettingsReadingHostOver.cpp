// The settings reading's host over a main window: each method reaches the
// window member of its name.
#include "mainwindow/hosts/SettingsReadingHostOver.h"

#include "mainwindow/SettingsReading.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

namespace {

// Lets the reading put saved values onto the window without knowing frmMain. It exists only while
// subReadStartupSettings runs.
class SettingsReadingOverMain final : public SettingsReadingHost {
public:
    explicit SettingsReadingOverMain(frmMain &f) : f(f) {}
    QWidget *widget() override { return &f; }
    ToolbarControl *tlbMain() override { return f.tlbMain; }
    QSplitter *vsELTreeviewTabAll() override { return f.vsELTreeviewTabAll; }
    TreeControl *mtv() override { return f.mtv; }
    FlexGrid *flxAlts() override { return f.flxAlts; }
    // The three width setters only store the number in twips (1440 to the inch). They neither
    // convert it to pixels nor resize anything.
    void setmTVWidthRightTab(int twips) override { f.mTVWidthRightTab = twips; }
    void setmTVWidthProConPane(int twips) override { f.mTVWidthProConPane = twips; }
    void setmTVWidthClusterPane(int twips) override { f.mTVWidthClusterPane = twips; }
    // The recent files are read by the file commands' own function, so the start-up and those
    // commands share one way of loading them.
    void LoadRecentFiles() override { FileCommandsOver::LoadRecentFiles(f); }

private:
    frmMain &f;
};

} // namespace

// runA goes through unchanged; the choice of what to read is made in SettingsReading.
void SettingsReadingOver::subReadStartupSettings(frmMain &window, bool runA) {
    SettingsReadingOverMain host(window);
    SettingsReading(window.model(), host).subReadStartupSettings(runA);
}
