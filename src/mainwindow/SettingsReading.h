// The saved preferences a main window takes when it starts: window placement,
// program options, the last model's location, data grid and model view
// options, print stamps, panes and fonts (run A, skipped for a web host's
// window), then the recent models and the fonts of the tree and the
// alternatives list (run B, every window). The options go into the model
// context; what is the window's own (its place, its tools, its panes, the
// trees' and the list's fonts) goes through SettingsReadingHost.
#pragma once

class FlexGrid;
class ModelContext;
class QSplitter;
class QWidget;
class ToolbarControl;
class TreeControl;

// What the reading asks of its window; each method is named after the window
// member it reaches.
class SettingsReadingHost {
public:
    virtual ~SettingsReadingHost() = default;
    virtual QWidget *widget() = 0;                 // the window itself, placed and sized
    virtual ToolbarControl *tlbMain() = 0;         // null before the tools are built
    virtual QSplitter *vsELTreeviewTabAll() = 0;   // the model view's tree and right pane
    virtual TreeControl *mtv() = 0;                // the tree shown, or null
    virtual FlexGrid *flxAlts() = 0;               // the alternatives beside the tree, or null
    virtual void setmTVWidthRightTab(int twips) = 0;
    virtual void setmTVWidthProConPane(int twips) = 0;
    virtual void setmTVWidthClusterPane(int twips) = 0;
    virtual void LoadRecentFiles() = 0;            // the File menu's recent models
};

class SettingsReading {
public:
    SettingsReading(ModelContext &m, SettingsReadingHost &w) : m(m), w(w) {}
    // Reads the saved settings; runA false for a web host's window (only the
    // fonts and recent files).
    void subReadStartupSettings(bool runA);

private:
    ModelContext &m;
    SettingsReadingHost &w;
};
