// The main window's tabs and tools as the areas see them: small helpers of
// the tab switch and of entering the views: tool states by key, help topics
// and the tree's selection. Declared here as an interface (TabsService) and
// implemented by the main window (mainwindow/frmMain_tabs.cpp), which installs
// it as its library loads; the functions of namespace Tabs hand each call
// that needs the window to it. The help topics are properties of a control
// and need no window.
#pragma once
#include <QObject>
#include <QString>
#include <QVariant>

class TreeNode;
class frmMain;

class TabsService {
public:
    virtual ~TabsService() = default;

    // Tools of tlbMain by key; an absent tool reads 0 / false and ignores changes.
    virtual int toolState(frmMain &m, const QString &key) = 0;
    virtual void setToolState(frmMain &m, const QString &key, int state) = 0;
    virtual void setToolEnabled(frmMain &m, const QString &key, bool on) = 0;
    virtual void setToolVisible(frmMain &m, const QString &key, bool on) = 0;
    // The normalisation the data grid's totals column shows: its menu's checked
    // entry (1 to 3), 0 for none.
    virtual int normalizeMode(frmMain &m) = 0;
    virtual bool coverVisible(const frmMain &m) = 0;
    // Puts the tree's "priority fills off" tool into its pressed state as a
    // change of the program's, not of the user's.
    virtual void setPriorityFillsOff(frmMain &m) = 0;
    virtual QString toolText(frmMain &m, const QString &key) = 0;   // a combo tool's text, else its caption

    // The current page of the main tab strip (0 when there is none).
    virtual int currentTab(frmMain &m) = 0;
    virtual void setCurrentTab(frmMain &m, int tab) = 0;

    // The selected node of mtv (null when none) and selection by key (false when
    // the key is not in the tree).
    virtual TreeNode selectedNode(frmMain &m) = 0;
    virtual QString selectedKey(frmMain &m) = 0;
    virtual bool selectKey(frmMain &m, const QString &key) = 0;
    virtual void selectFirst(frmMain &m) = 0;
};

namespace Shell {
// The main window's implementation, installed as the window's library loads.
inline TabsService *tabs = nullptr;
} // namespace Shell

namespace Tabs {

// Tools of tlbMain by key; an absent tool reads 0 / false and ignores changes.
inline int toolState(frmMain &m, const QString &key) { return Shell::tabs->toolState(m, key); }
inline void setToolState(frmMain &m, const QString &key, int state) { Shell::tabs->setToolState(m, key, state); }
inline void setToolEnabled(frmMain &m, const QString &key, bool on) { Shell::tabs->setToolEnabled(m, key, on); }
inline void setToolVisible(frmMain &m, const QString &key, bool on) { Shell::tabs->setToolVisible(m, key, on); }
// The normalisation the data grid's totals column shows: its menu's checked
// entry (1 to 3), 0 for none.
inline int normalizeMode(frmMain &m) { return Shell::tabs->normalizeMode(m); }
// The help topic of a control (read by the help commands as "HelpContextID").
inline void setHelpContext(QObject *control, int context) {
    if (control) control->setProperty("HelpContextID", context);
}
inline int helpContext(const QObject *control) { return control ? control->property("HelpContextID").toInt() : 0; }
inline bool coverVisible(const frmMain &m) { return Shell::tabs->coverVisible(m); }
// Puts the tree's "priority fills off" tool into its pressed state as a
// change of the program's, not of the user's.
inline void setPriorityFillsOff(frmMain &m) { Shell::tabs->setPriorityFillsOff(m); }
inline QString toolText(frmMain &m, const QString &key) { return Shell::tabs->toolText(m, key); }   // a combo tool's text, else its caption

// The current page of the main tab strip (0 when there is none).
inline int currentTab(frmMain &m) { return Shell::tabs->currentTab(m); }
inline void setCurrentTab(frmMain &m, int tab) { Shell::tabs->setCurrentTab(m, tab); }

// The selected node of mtv (null when none) and selection by key (false when
// the key is not in the tree).
TreeNode selectedNode(frmMain &m);   // TabSupport.cpp, where a tree node is a whole type
inline QString selectedKey(frmMain &m) { return Shell::tabs->selectedKey(m); }
inline bool selectKey(frmMain &m, const QString &key) { return Shell::tabs->selectKey(m, key); }
inline void selectFirst(frmMain &m) { Shell::tabs->selectFirst(m); }

} // namespace Tabs
