// The main window's side of shell/TabSupport.h: tool states by key, the
// cover, the main tab strip's page and the tree's selection, over the window,
// installed as the library loads. Entering a view, the second half of the
// switch, is ViewEntering.cpp's.
#include "hierarchy/TreeViews.h"
#include "mainwindow/frmMain.h"
#include "shell/TabSupport.h"

#include "common/Guards.h"
#include "hierarchy/TreeSupport.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QLabel>

namespace {

// The object keeps no state of its own: each method works on the window passed in, so one instance
// serves every main window. A tool that is not there is passed over or read as a neutral value, so
// callers need not test for it first.
class TabsOver final : public TabsService {
public:
    // A missing tool reads as 0, just like one that is off; a caller cannot tell the two apart
    // here.
    int toolState(frmMain &m, const QString &key) override {
        const Tool t = toolOf(m, key);
        return t.isNull() ? 0 : t.State();
    }

    void setToolState(frmMain &m, const QString &key, int state) override {
        if (Tool t = toolOf(m, key); !t.isNull()) t.setState(state);
    }

    void setToolEnabled(frmMain &m, const QString &key, bool on) override {
        if (Tool t = toolOf(m, key); !t.isNull()) t.setEnabled(on);
    }

    void setToolVisible(frmMain &m, const QString &key, bool on) override {
        if (Tool t = toolOf(m, key); !t.isNull()) t.setVisible(on);
    }

    // The lowest number wins: with tools 2 and 3 both on, the answer is 2. When none of the three
    // is on the answer is 0.
    int normalizeMode(frmMain &m) override {
        for (int i = 1; i <= 3; ++i)
            if (toolState(m, QStringLiteral("ID_DataTotalColumnNormalizeWhat_%1").arg(i)) == 1) return i;
        return 0;
    }

    // isHidden asks about the cover's own flag, so a cover that is up still counts while its
    // window is not on screen; isVisible would say no.
    bool coverVisible(const frmMain &m) override { return m.pCover && !m.pCover->isHidden(); }

    TreeNode selectedNode(frmMain &m) override { return TreeSupport::selectedNode(TreeViews::mtv(m)); }

    QString selectedKey(frmMain &m) override {
        const TreeNode n = selectedNode(m);
        return n.isNull() ? QString() : n.Key();
    }

    // On false the selection stays as it was. An empty key is refused, so callers may pass on a
    // lookup that found nothing.
    bool selectKey(frmMain &m, const QString &key) override {
        if (!TreeViews::mtv(m) || key.isEmpty() || !TreeViews::mtv(m)->Nodes().Exists(key)) return false;
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(key));
        return true;
    }

    // Nodes count from 1, so an empty tree must be ruled out before the first is asked for.
    void selectFirst(frmMain &m) override {
        if (TreeViews::mtv(m) && TreeViews::mtv(m)->NodeCount() > 0) TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(1));
    }

    // The flag is down while the tool changes, so that the change does not pass for a user's
    // click. The change runs under Quietly so that a fault there does not keep the flag from being
    // raised again. It ends up true whatever it was before.
    void setPriorityFillsOff(frmMain &m) override {
        m.mStateWasChangedByUser = false;
        Guards::Quietly("setPriorityFillsOff", [&] {
            if (m.tlbMain && m.tlbMain->ToolExists(QStringLiteral("ID_ViewPriorityFillsOff")))
                m.tlbMain->Tools(QStringLiteral("ID_ViewPriorityFillsOff")).setState(1);
        });
        m.mStateWasChangedByUser = true;
    }

    QString toolText(frmMain &m, const QString &key) override {
        if (!m.tlbMain || !m.tlbMain->ToolExists(key)) return QString();
        Tool t = m.tlbMain->Tools(key);
        return t.Kind() == ToolKind::Combo ? t.ComboBox().Text() : t.Caption();
    }

    // Without a strip the answer is 0, which is also the model view's index.
    int currentTab(frmMain &m) override { return m.Tab1 ? m.Tab1->currentIndex() : 0; }

    void setCurrentTab(frmMain &m, int tab) override {
        if (m.Tab1) m.Tab1->setCurrentIndex(tab);
    }

private:
    // The empty Tool stands for "no such tool"; callers test it with isNull.
    static Tool toolOf(frmMain &m, const QString &key) {
        if (!m.tlbMain || !m.tlbMain->ToolExists(key)) return Tool();
        return m.tlbMain->Tools(key);
    }
};

// The constructor runs with the library's static initialisation, before which this service is not
// in place. The function's static object outlives the call, so the pointer stays good.
struct InstallTabs {
    InstallTabs() {
        static TabsOver tabs;
        Shell::tabs = &tabs;
    }
} gInstallTabs;

} // namespace
