// The host of NullHostsStructuring.h.
#include "NullHostsStructuring.h"
#include "NullHostParts.h"

#include "ModelFixture.h"
#include "NullHostsAreas.h"
#include "NullHostsHierarchy.h"

#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "datagrid/DataGridCommands.h"
#include "engine/EngineState.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/HierarchyHost.h"
#include "mainwindow/AltsList.h"
#include "mainwindow/frmOptions.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"
#include "shell/WindowHandle.h"
#include "structuring/StructuringHost.h"

#include <QDebug>
#include <QLabel>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace QvTest {

namespace {

using NullHostParts::missing;

// Answers the dialog from three sources: the controls in the optional parts, the hierarchy's
// commands for what touches the tree, list and captions, and the data grid's commands for work on
// alternatives. Both sets of commands are obtained through the private helpers when first needed,
// so a dialog that is merely opened need not pay for them.
class NullOptionsHost final : public OptionsHost {
public:
    // The list is copied into hierarchyParts here, so that commands this host makes itself draw on
    // the same grid that flxAlts() returns. Set the list in the parts before making the host,
    // since this copy is not refreshed.
    NullOptionsHost(ModelContext &model, const OptionsParts *parts) : m(model), parts(parts) {
        hierarchyParts.flxAlts = parts ? parts->flxAlts : nullptr;
    }
    QWidget *widget() override { return nullptr; }   // shown over no window
    ToolbarControl *tlbMain() override { return nullptr; }
    TabStrip *Tab1() override { return nullptr; }
    // Parts may be null altogether, which counts as having neither list nor timer.
    FlexGrid *flxAlts() override { return parts ? parts->flxAlts : nullptr; }
    FlexGrid *flxData() override { return nullptr; }
    FlexGrid *flxFormulas() override { return nullptr; }
    FlexGrid *Flex(int) override { return nullptr; }
    QTimer *tmrAutoSave() override { return parts ? parts->tmrAutoSave : nullptr; }
    QWidget *vsELTVholder() override { return nullptr; }
    QWidget *vsElClusterHolder() override { return nullptr; }
    QWidget *vsElTvRightPCs() override { return nullptr; }
    QToolButton *vsElButtonTreeViewPane() override { return nullptr; }
    QToolButton *vsElButtonClusterViewPane() override { return nullptr; }
    QToolButton *vsElButtonProConPane() override { return nullptr; }
    QToolButton *vsElButtonAltsDocPane() override { return nullptr; }
    QToolButton *vsElButtonAllProsConsPane() override { return nullptr; }
    int mCalledOptionsFromTab() const override { return 0; }
    void calcTotals(int) override {}   // no data grid: no totals column to fill
    void subTVrefresh() override { hierarchy().subTVrefresh(); }
    void updatePriorityTxts() override { hierarchy().updatePriorityTxts(); }
    // Throws instead of doing nothing, so a test that gets here fails with the name of the part
    // and does not pass over a step that never happened.
    void subSwitchInAltDataGrid() override { missing("subSwitchInAltDataGrid"); }
    void CalculateAndSetBars() override { missing("CalculateAndSetBars"); }
    void ReplaceAltsFromDataGrid(bool fromGrid) override { dataGrid().ReplaceAltsFromDataGrid(fromGrid); }
    void cmbFontName_Click() override { hierarchy().cmbFontName_Click(); }
    void cmbFontSize_Click() override { hierarchy().cmbFontSize_Click(); }
    // The assessment's recalculation, its revert copy the hierarchy's; nothing to redraw.
    void mnuAssessRecalculateEntireModel_Click() override {
        // Fetched before the assessment is built, because the lambda holds it by reference. The
        // commands belong to the test or to this host, so they outlast the temporary
        // AssessmentCommands, which lives for this one statement.
        HierarchyCommands &h = hierarchy();
        AssessmentCommands(m, nullAssessmentHost(m, [&h](const QString &description, const QString &what) {
            // The hierarchy's answer is returned unchanged, so the recalculation acts on it as if
            // it had asked the hierarchy directly.
            return h.fcnRevertCopyFirst(description, what);
        })).mnuAssessRecalculateEntireModel_Click();
    }
    void mnuDataEditDeleteAlternative_Click(bool quiet) override { dataGrid().mnuDataEditDeleteAlternative_Click(quiet); }
    void setDataGridHeadings() override {}   // no data grid to head
    void subAddIdealAlt() override { dataGrid().subAddIdealAlt(); }
    void subCollectSelectedAlts() override { dataGrid().subCollectSelectedAlts(); }
    void subDrawClusterView(bool) override {}   // no panes to draw
    void subDrawProConPane(int) override {}
    // Goes through the host of the commands in use, so if the test supplied its own hierarchy, it
    // is that hierarchy's list that is filled.
    void subSetAltFlxText() override { hierarchy().host().subSetAltFlxText(); }
    void subsetflxAltsColWidths() override { hierarchy().host().subsetflxAltsColWidths(); }

private:
    // The test's own commands come first and are looked for at each call, so they may be put into
    // the parts late. Otherwise one set is built and kept, and later redraws work on the same
    // object.
    HierarchyCommands &hierarchy() {
        if (parts && parts->hierarchy) return *parts->hierarchy;
        if (!mHierarchy) mHierarchy = hierarchyCommands(m, &hierarchyParts);
        return *mHierarchy;
    }
    // Built once and kept, so that calls which follow one another, such as collecting the selected
    // alternatives and then deleting, meet the same commands object and whatever it holds.
    DataGridCommands &dataGrid() {
        if (!mDataGrid) mDataGrid = dataGridCommands(m);
        return *mDataGrid;
    }

    ModelContext &m;
    // Not owned and possibly null; when given, it must outlive the host, which reads it again at
    // each call.
    const OptionsParts *parts;
    // Declared before mHierarchy because those commands are made with its address: members are
    // destroyed in reverse order, so the commands go first.
    HierarchyParts hierarchyParts;
    std::unique_ptr<HierarchyCommands> mHierarchy;
    std::unique_ptr<DataGridCommands> mDataGrid;
};

class NullStructuringHost final : public StructuringHost {
public:
    NullStructuringHost(ModelContext &model, PanesWindow &window, HierarchyCommands &hierarchy)
        : m(model), window(window), hierarchy(hierarchy) {}

    QWidget *widget() const override { return &window; }
    FlexGrid *flxAlts() const override { return window.flxAlts; }
    FlexGrid *PCs() const override { return window.PCs; }
    QWidget *vsElAltProConHolder() const override { return window.vsElAltProConHolder; }
    QWidget *vsElClusterHolder() const override { return window.vsElClusterHolder; }
    QWidget *vsElTvRightPCs() const override { return window.vsElTvRightPCs; }
    // Taken from the hierarchy's host and not from the window. Both are the same label only if the
    // hierarchy was given the window's, as StructuringModel's constructor does.
    QLabel *lblTreeviewLeftHeader() const override { return hierarchy.host().lblTreeviewLeftHeader(); }
    QPointer<frmTC> mFrmTC() const override { return hierarchy.host().mFrmTC(); }
    QPointer<frmPrint> mfrmPrint() const override { return {}; }   // no print window

    // The value is held by name, so getter and setter must keep using the same string and type.
    bool mDragCopy() const override { return state.get<bool>("mDragCopy"); }
    void setDragCopy(bool value) override { state.set("mDragCopy", value); }
    bool mPreviewingOn() const override { return false; }   // nothing previewed
    bool fcnRevertCopyFirst(const QString &description, const QString &what) override {
        return hierarchy.fcnRevertCopyFirst(description, what);
    }
    void pCoverOn(bool, bool, const QString &) override {}   // no cover
    void setStatusBarCaption(const QString &) override {}   // no status bar
    void subTVrefresh() override { hierarchy.subTVrefresh(); }
    void subViewTreeviewPane() override { missing("subViewTreeviewPane"); }   // the window's panes switched
    void TV_NodeClick(int Index, const TreeNode &Node) override { hierarchy.TV_NodeClick(Index, Node); }
    void updatePriorityTxts() override { hierarchy.updatePriorityTxts(); }
    void CalculateWRTForAllPlayers(const TreeNode &node, bool forceCalculation) override {
        // Made at the first recalculation and kept for later ones; tests that never recalculate do
        // without the group's commands.
        if (!mGroup) mGroup = groupCommands(m);
        mGroup->CalculateWRTForAllPlayers(node, forceCalculation);
    }
    Engine::ShownComparison shownComparison() override { return Engine::shownComparison(m); }   // the model's record
    int fcnAltsListRowOffset() const override { return AltsList::fcnAltsListRowOffset(m); }
    void subDeleteNodeAndPutInTrash(const TreeNode &NodeToDelete) override { hierarchy.subDeleteNodeAndPutInTrash(NodeToDelete); }
    TreeNode addChild(const TreeNode &parent, const QString &name, const char *who) override {
        return hierarchy.addChild(parent, name, who);
    }

    // The leading colons matter: without them the name would find this method and call itself
    // without end. The flag lies behind a free function, not in this host, so other hosts see the
    // same value and a test that leaves it raised passes it on to the next.
    bool treeDragStarted() const override { return ::treeDragStarted(); }
    void setTreeDragStarted(bool value) override { ::treeDragStarted() = value; }

private:
    ModelContext &m;
    PanesWindow &window;
    HierarchyCommands &hierarchy;
    NullHostParts::HeldState state;
    std::unique_ptr<GroupCommands> mGroup;
};

// Sizes below are given in twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel, so
// 360 twips come to 24 pixels; other resolutions give other pixel sizes.
int px(double twips) { return Twips::toPixelsX(twips); }
int py(double twips) { return Twips::toPixelsY(twips); }

// With a layout, the margins and spacing are zero so that a child added to it fills the widget
// edge to edge. Without one, children stay where setGeometry puts them. The object name lets
// findChild reach the widget.
QWidget *container(const char *name, QWidget *parent, bool withLayout = true) {
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (withLayout) {
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
    return w;
}

} // namespace

std::unique_ptr<OptionsHost> optionsHost(ModelContext &m, const OptionsParts *parts) {
    return std::make_unique<NullOptionsHost>(m, parts);
}

// The column's order from top to bottom is the order of the addWidget calls. The three holders
// carry stretch 1 and the list and caption none; a hidden holder takes no room, so two shown
// together divide the spare height between them.
PanesWindow::PanesWindow() {
    setObjectName(QStringLiteral("PanesWindow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Cluster pane: a scrolling picture with its button bar over the top.
    vsElClusterHolder = container("vsElClusterHolder", this);
    auto *vp = new QScrollArea(vsElClusterHolder);
    vp->setObjectName(QStringLiteral("vp"));
    // Keeps the picture at its own size, so one larger than the viewport scrolls; otherwise the
    // area would resize the picture to fit.
    vp->setWidgetResizable(false);
    // Created without a parent because setWidget takes ownership of it below.
    auto *ObjPic1 = new QWidget;
    ObjPic1->setObjectName(QStringLiteral("ObjPic1"));
    ObjPic1->setAutoFillBackground(true);
    ObjPic1->resize(px(4000), py(4000));
    vp->setWidget(ObjPic1);
    // A child of the viewport, not of the picture, so it stays in place while the picture scrolls.
    // It must be made after setWidget: later siblings stack higher, and the picture would
    // otherwise cover it.
    QWidget *clusterBar = container("picClusterPaneTopHolder", vp->viewport(), false);
    clusterBar->setGeometry(0, 0, px(3700), py(360));
    vsElClusterHolder->layout()->addWidget(vp);
    vsElClusterHolder->setFocusPolicy(Qt::StrongFocus);
    // An explicit hide survives the parent being shown, so showing the window does not bring the
    // pane up; the test has to show the holder itself.
    vsElClusterHolder->hide();
    column->addWidget(vsElClusterHolder, 1);
    // Pros/cons pane of one alternative: its bar, the picture of the boxes and a scroll bar.
    vsElAltProConHolder = container("vsElAltProConHolder", this, false);
    QWidget *proConBar = container("picProConPaneTopHolder", vsElAltProConHolder, false);
    proConBar->setAutoFillBackground(true);
    proConBar->setGeometry(px(120), py(120), px(3500), py(384));
    QWidget *picFrame = container("PicFrame", vsElAltProConHolder, false);
    picFrame->setGeometry(px(120), py(480), px(6500), py(5000));
    QWidget *PCPic1 = container("PCPic1", picFrame, false);
    PCPic1->setAutoFillBackground(true);
    PCPic1->setFocusPolicy(Qt::StrongFocus);
    // Fills its frame exactly. As a child it is clipped to the frame, so a picture made taller or
    // moved upwards shows just the part inside.
    PCPic1->setGeometry(0, 0, px(6500), py(5000));
    // The holder has no layout and no geometry is set here, so placing the bar is left to code
    // that uses it.
    auto *PCVscroll = new QScrollBar(Qt::Vertical, vsElAltProConHolder);
    PCVscroll->setObjectName(QStringLiteral("PCVscroll"));
    vsElAltProConHolder->setFocusPolicy(Qt::StrongFocus);
    vsElAltProConHolder->hide();
    column->addWidget(vsElAltProConHolder, 1);
    // The alternatives list beside the tree.
    flxAlts = new FlexGrid(this);
    flxAlts->setObjectName(QStringLiteral("flxAlts"));
    flxAlts->setCols(2);
    // The list starts empty. With no fixed rows or columns, the first row added is an ordinary one
    // and not a heading.
    flxAlts->setRows(0);
    flxAlts->setFixedRows(0);
    flxAlts->setFixedCols(0);
    flxAlts->setSelectionMode(flexSelectionByRow);
    flxAlts->setEditable(flexEDNone);
    flxAlts->setScrollTips(true);
    flxAlts->setExtendLastCol(true);
    column->addWidget(flxAlts);
    // The grid of all pros and cons.
    vsElTvRightPCs = container("vsElTvRightPCs", this);
    PCs = new FlexGrid(vsElTvRightPCs);
    PCs->setObjectName(QStringLiteral("PCs"));
    PCs->setRows(0);
    PCs->setCols(4);
    PCs->setFixedRows(0);
    PCs->setFixedCols(0);
    vsElTvRightPCs->layout()->addWidget(PCs);
    vsElTvRightPCs->hide();
    column->addWidget(vsElTvRightPCs, 1);
    lblTreeviewLeftHeader = new QLabel(this);
    lblTreeviewLeftHeader->setObjectName(QStringLiteral("lblTreeviewLeftHeader"));
    column->addWidget(lblTreeviewLeftHeader);
    // Filled last, when all the widgets exist. These are plain pointers, as the widgets belong to
    // their Qt parents, and the names must follow the order of the struct's members for designated
    // initialisers to compile.
    pictures = {.vp = vp, .ObjPic1 = ObjPic1, .picClusterPaneTopHolder = clusterBar, .PCPic1 = PCPic1,
                .picProConPaneTopHolder = proConBar, .PCVscroll = PCVscroll};
}

std::unique_ptr<StructuringHost> structuringHost(ModelContext &m, PanesWindow &window, HierarchyCommands &hierarchy) {
    return std::make_unique<NullStructuringHost>(m, window, hierarchy);
}

} // namespace QvTest

// Relies on the order of construction: the base and then window are complete before panes, a
// reference bound to what the lambda returns. Declaring panes ahead of window would make the
// lambda read controls that do not exist yet.
StructuringModel::StructuringModel()
    : panes(*[this] {
          parts.flxAlts = window.flxAlts;
          parts.lblTreeviewLeftHeader = window.lblTreeviewLeftHeader;
          return new StructuringPanes(model, QvTest::structuringHost(model, window, commands()), window.pictures);
      }()) {}

void StructuringModel::showWindow(int width, int height) {
    // Sized before it is shown, so the first layout and paint already use the requested size.
    window.resize(width, height);
    window.show();
    // On a timeout QVERIFY records the failure and returns from this method alone; the calling
    // test carries on with its next statement.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}
