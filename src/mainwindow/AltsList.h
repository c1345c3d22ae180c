// The alternatives list of the model view beside the tree (the window's
// control flxAlts): its names column for the active alternatives, the order in
// which its rows stand for them, the switch between alternatives and
// children, its column widths and its events; and the model view's
// priorities (the tree's pictures and captions, the list's bars and numbers),
// which the tree's follower of the model's change signal draws. The window holds one
// (frmMain::altsList()) and keeps forwarders of the members the rest of the
// program names; the list reaches the model through its context and the
// window only through AltsListHost.
#pragma once
#include <QObject>
#include <QString>
#include <memory>

class FlexGrid;
class ModelContext;
class QFrame;
class QWidget;
class ToolbarControl;

// What the list asks of its window; each method is named after the window
// member it reaches.
class AltsListHost {
public:
    virtual ~AltsListHost() = default;
    virtual QFrame *vsElTvRightAltsHolder() = 0;   // framed while the list has the focus
    virtual QFrame *vsElTVTopRight2() = 0;         // framed while it has not
    virtual QWidget *vsElAltProConHolder() = 0;
    virtual QWidget *PCPic1() = 0;
    virtual QWidget *vsELTVholder() = 0;
    virtual ToolbarControl *tlbMain() = 0;
    virtual QWidget *widget() = 0;                 // the window, as a prompt's parent
    virtual void loadDocument(const QString &objectID) = 0;
    virtual void subDrawProConPane(int which) = 0;
    virtual void setgCurrentAltNum(int altNum) = 0;   // the structuring panes' current alternative
    virtual void mnuEditAlternativeInactivate_Click() = 0;
    virtual void mnuEditAltName_Click(const QString &whereToEdit) = 0;
    virtual void subSetAltsOrChildrenMenus() = 0;     // ToolStates::subSetAltsOrChildrenMenus
    virtual void setToolShown(const QString &key, bool visible, bool enabled) = 0;
    virtual void setStatusBarCaption(const QString &text) = 0;
    virtual void updatePriorityTxts() = 0;            // for the tree's selected node
};

class AltsList : public QObject {
public:
    AltsList(ModelContext &m, FlexGrid *list, std::unique_ptr<AltsListHost> host, QObject *parent);
    ~AltsList() override;

    FlexGrid *const flxAlts;                 // the window's list control
    bool mAltsPopupOpen = false;             // the list's context menu is open

    void subConnectAltsListEvents();         // the list's events, once
    void subSetAltFlxText();
    void subsetflxAltsColWidths();
    void subSwitchShowAltsOrChildren();
    // Row r stands for active alternative r + offset; the rule reads the model only.
    static int fcnAltsListRowOffset(const ModelContext &m);
    int fcnAltsListRowOffset() const { return fcnAltsListRowOffset(m); }
    void flxAlts_BeforeScrollTip(int row);
    void flxAlts_Click();
    void flxAlts_LostFocus();
    void flxAlts_EnterCell();
    void flxAlts_GotFocus();
    void flxAlts_KeyDown(int KeyCode, int Shift);   // classic key codes: 46 Delete, 113 F2
    void flxAlts_MouseDown(int Button, int Shift, double x, double y);
    void flxAlts_MouseMove(int Button, int Shift, double x, double y);

private:
    ModelContext &m;
    std::unique_ptr<AltsListHost> mHost;
    AltsListHost &w;
};
