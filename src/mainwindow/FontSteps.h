// The main window's font size commands: the text of the view in front of the
// user one step larger or smaller, within 8 to 24 points (the boxes of the
// structuring panes 8 to 20), rows and columns refitted, the size remembered.
// The window holds one (frmMain::subFontUp, subFontDown forward to it); it
// reaches the model through its context and the window through FontStepsHost.
#pragma once
#include <QString>
#include <memory>

class FlexGrid;
class ModelContext;
class StructuringPanes;
class TabStrip;
class TreeControl;
class QWidget;

// What the font commands ask of their window; each method is named after the
// window member it reaches.
class FontStepsHost {
public:
    virtual ~FontStepsHost() = default;
    virtual QWidget *widget() = 0;          // the window itself
    virtual QWidget *focusWidget() = 0;     // the window's focused control, or null
    virtual TabStrip *Tab1() = 0;
    virtual TreeControl *TV1() = 0;
    virtual FlexGrid *flxAlts() = 0;
    virtual FlexGrid *PCs() = 0;
    virtual FlexGrid *flxPriorities() = 0;
    virtual FlexGrid *flxFormulas() = 0;
    virtual FlexGrid *flxData() = 0;
    virtual QWidget *vsELTVholder() = 0;
    virtual QWidget *vsElClusterHolder() = 0;
    virtual QWidget *vsElAltProConHolder() = 0;
    virtual StructuringPanes *structuringPanes() = 0;   // StructuringPanes::of the window
    virtual bool mDataTabTreeClicked() const = 0;
    virtual int toolState(const QString &key) = 0;       // Tabs::toolState
    virtual void subDrawClusterView(bool redraw) = 0;
    virtual void vsELCalculatedPriorities_ResizeChildren() = 0;
    virtual void subPlaceMapIndicators() = 0;
};

class FontSteps {
public:
    FontSteps(ModelContext &m, std::unique_ptr<FontStepsHost> host);
    ~FontSteps();
    void subFontUp();
    void subFontDown();
    void subFontStep(bool larger);

private:
    ModelContext &m;
    std::unique_ptr<FontStepsHost> mHost;
    FontStepsHost &w;
};
