/*
 * Shows the model's hierarchy as an organisation chart in a window of its own, with the active
 * alternatives hung below the covering objectives. One table describes the tools; createTools
 * builds menus and toolbar from it, and a click comes back by key to tblTB_ToolClick, which sets a
 * chart property, runs a chart command or asks the user for a value. A new window must go through
 * Form_Load before it is shown, as openNewView does, since the constructor leaves the chart empty.
 * The chart's font passes from one window to the next through the settings that closeEvent writes
 * and Form_Load reads.
 */
#include "hierarchy/chart/frmOrgView.h"
#include "platform/EscapeClose.h"
#include "shell/WindowHandle.h"

#include "common/Conversions.h"
#include "common/Registry.h"
#include "common/clsMousePointer.h"
#include "hierarchy/TreeImages.h"
#include "help/Help.h"
#include "shell/TabSupport.h"
#include "common/ProcessState.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/QvError.h"
#include "platform/orgchart/OrgChart.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <cmath>
#include <functional>
#include <limits>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"

namespace {

// The settings section that holds the chart font, read in Form_Load and written in closeEvent.
const QString kFonts = QStringLiteral("Fonts");
// The one window subShowHierarchyDiagram brings back. The window deletes itself on closing, and
// the QPointer then turns null by itself, so no dangling window is ever raised.
QPointer<frmOrgView> gShared;

// The tools of the window: key, caption, menu ("" the menu band, "#" the
// "Standard" band, nullptr no band), kind, option group, checked at start, hidden.
struct ToolDef {
    // A key of "-" is no tool but a separator in the named menu, so such a row needs a menu.
    const char *key, *caption, *menu;
    ToolKind kind;
    const char *group;
    bool checked, hidden;
};

// Short names that keep the rows of the table below to a line.
constexpr ToolKind B = ToolKind::Button, S = ToolKind::StateButton, M = ToolKind::Menu;

// Order matters: createTools runs through the rows once, so the row of a menu stands before the
// rows that name it, and the rows of a menu appear in it in this order. ID_TreeLayoutStyle, for
// one, is made before ID_TopDown is put in it.
const ToolDef kTools[] = {
    {"ID_File", "&File", "", M, nullptr, false, false},
    {"ID_PrintwhatyouSee", "Print what you &See", "ID_File", B, nullptr, false, false},
    {"-", nullptr, "ID_File", B, nullptr, false, false},
    {"ID_Exit", "&Close", "ID_File", B, nullptr, false, false},
    {"ID_Edit", "&Edit", "", M, nullptr, false, false},
    {"ID_CopywhatyouSee", "Copy what you See", "ID_Edit", B, nullptr, false, false},
    {"ID_CopyEntiretree", "Copy Entire tree", "ID_Edit", B, nullptr, false, false},
    {"-", nullptr, "ID_Edit", B, nullptr, false, false},
    {"ID_CutBranch", "Cut Branch", "ID_Edit", B, nullptr, false, false},
    {"ID_PasteBranch", "Paste Branch", "ID_Edit", B, nullptr, false, false},
    {"-", nullptr, "ID_Edit", B, nullptr, false, false},
    {"ID_AddNode", "Add Node", "ID_Edit", B, nullptr, false, false},
    {"ID_DeleteNode", "Delete Node", "ID_Edit", B, nullptr, false, false},
    {"-", nullptr, "ID_Edit", B, nullptr, false, false},
    {"ID_DeleteSelectedNodes", "Delete Selected Nodes", "ID_Edit", B, nullptr, false, false},
    {"ID_DeleteTree", "Delete Tree", "ID_Edit", B, nullptr, false, false},
    {"-", nullptr, "ID_Edit", B, nullptr, false, false},
    {"ID_ReAlignTree", "ReAlign Tree", "ID_Edit", B, nullptr, false, false},
    {"ID_Node", "&Node", "", M, nullptr, false, false},
    {"ID_Expand", "&Expand", "ID_Node", B, nullptr, false, false},
    {"ID_Collapse", "&Collapse", "ID_Node", B, nullptr, false, false},
    {"-", nullptr, "ID_Node", B, nullptr, false, false},
    {"ID_Expandall", "Expand &all", "ID_Node", B, nullptr, false, false},
    {"ID_Collapseall", "Collapse a&ll", "ID_Node", B, nullptr, false, false},
    {"-", nullptr, "ID_Node", B, nullptr, false, false},
    {"ID_Find...", "&Find...", "ID_Node", B, nullptr, false, true},
    {"-", nullptr, "ID_Node", B, nullptr, false, false},
    {"ID_SetTitle...", "Set &Title...", "ID_Node", B, nullptr, false, true},
    {"-", nullptr, "ID_Node", B, nullptr, false, false},
    {"ID_SetPicture-Emptystate...", "Set Picture - Empty state...", "ID_Node", B, nullptr, false, true},
    {"ID_SetPicture-Fullstate...", "Set Picture - Full state...", "ID_Node", B, nullptr, false, true},
    {"ID_SetPicture-Openstate...", "Set Picture - Open state...", "ID_Node", B, nullptr, false, true},
    {"ID_Options", "&Options", "", M, nullptr, false, false},
    {"ID_TreeLayoutStyle", "Tree &Layout Style", "ID_Options", M, nullptr, false, false},
    {"ID_TreeBackgroundColor...", "Tree Back&ground Color...", "ID_Options", B, nullptr, false, false},
    {"ID_ChildDistance...", "&Child Distance...", "ID_Options", B, nullptr, false, false},
    {"ID_SiblingDistance...", "&Sibling Distance...", "ID_Options", B, nullptr, false, false},
    {"-", nullptr, "ID_Options", B, nullptr, false, false},
    {"ID_NodeColor...", "Node Color...", "ID_Options", B, nullptr, false, false},
    {"ID_NodeTitleColor...", "Node Title Color...", "ID_Options", B, nullptr, false, false},
    {"ID_NodeFont...", "Node Font...", "ID_Options", B, nullptr, false, false},
    {"-", nullptr, "ID_Options", B, nullptr, false, false},
    {"ID_NodeHighlightStyle", "Node Highlight Style", "ID_Options", M, nullptr, false, false},
    {"ID_NodeHighlightColor...", "Node Highlight Color...", "ID_Options", B, nullptr, false, false},
    {"-", nullptr, "ID_Options", B, nullptr, false, false},
    {"ID_NodeMask", "Node Mask", "ID_Options", S, nullptr, true, true},
    {"ID_ShadowVisible", "Shadow Visible", "ID_Options", S, nullptr, true, true},
    {"ID_TopDown", "&TopDown", "ID_TreeLayoutStyle", S, "layout", true, false},
    {"ID_LeftRight", "&Left Right", "ID_TreeLayoutStyle", S, "layout", false, false},
    {"ID_Outline", "&Outline", "ID_TreeLayoutStyle", S, "layout", false, false},
    {"ID_3D_NHS", "3D", "ID_NodeHighlightStyle", S, "highlight", false, false},
    {"ID_Flat_NHS", "Flat", "ID_NodeHighlightStyle", S, "highlight", true, false},
    {"ID_FlatFilled_NHS", "Flat Filled", "ID_NodeHighlightStyle", S, "highlight", false, false},
    {"ID_FrameOnly_NHS", "Frame Only", "ID_NodeHighlightStyle", S, "highlight", false, false},
    {"ID_FontUp", "FontUp", "#", B, nullptr, false, false},
    {"ID_FontDown", "FontDown", "#", B, nullptr, false, false},
    // On no band: reached by key only.
    {"ID_PrintEntire", "Print &Entire", nullptr, B, nullptr, false, false},
    {"ID_LinkColor...", "Link Color...", nullptr, B, nullptr, false, false},
    {"ID_LinkVisible", "Link Visible", nullptr, S, nullptr, true, true},
    {"ID_LinkThickness...", "Link Thickness...", nullptr, B, nullptr, false, false},
    {"ID_NodeSizeStyle", "Node Size Style", nullptr, M, nullptr, false, false},
    {"ID_Fontdependent_NSS", "Font dependent", "ID_NodeSizeStyle", S, "size", false, false},
    {"ID_Picturedependent_NSS", "Picture dependent", "ID_NodeSizeStyle", S, "size", true, false},
    {"ID_FontdependentwithPictureStretch_NSS", "Font dependent with Picture Stretch", "ID_NodeSizeStyle", S, "size",
     false, false},
    {"ID_NodeStyle", "NodeStyle", nullptr, M, nullptr, false, false},
    {"ID_TextOnly", "Text Only", "ID_NodeStyle", S, "nodestyle", false, false},
    {"ID_FolderPicture", "Folder Picture", "ID_NodeStyle", S, "nodestyle", true, false},
    {"ID_Plus-MinusPicture", "Plus-Minus Picture", "ID_NodeStyle", S, "nodestyle", false, false},
    {"ID_Custompicture", "Custom picture", "ID_NodeStyle", S, "nodestyle", false, false},
    {"ID_NodeAppearance", "Node Appearance", nullptr, M, nullptr, false, false},
    {"ID_3D_NA", "3D", "ID_NodeAppearance", S, "appearance", true, false},
    {"ID_Flat_NA", "Flat", "ID_NodeAppearance", S, "appearance", false, false},
    {"ID_NodeCoding", "Node Coding", nullptr, M, nullptr, false, false},
    {"ID_NoCoding", "No Coding", "ID_NodeCoding", S, "coding", true, false},
    {"ID_ByBitmap", "By Bitmap", "ID_NodeCoding", S, "coding", false, false},
    {"ID_ByColor", "By Color", "ID_NodeCoding", S, "coding", false, false},
    {"ID_ByBitmapandColor", "By Bitmap and Color", "ID_NodeCoding", S, "coding", false, false},
    {"ID_LinkStyle", "Link Style", nullptr, M, nullptr, false, false},
    {"ID_SolidLine", "Solid Line", "ID_LinkStyle", S, "line", true, false},
    {"ID_DashLine", "Dash Line", "ID_LinkStyle", S, "line", false, false},
    {"ID_DottedLine", "Dotted Line", "ID_LinkStyle", S, "line", false, false},
    {"ID_Dash-DotLine", "Dash-Dot Line", "ID_LinkStyle", S, "line", false, false},
    {"ID_DashDot-DashLine", "Dash Dot-Dash Line", "ID_LinkStyle", S, "line", false, false},
    {"ID_FineDotLine", "Fine Dot Line", "ID_LinkStyle", S, "line", false, false},
    {"ID_LinkShape", "Link Shape", nullptr, M, nullptr, false, false},
    {"ID_RightAngled", "Right Angled", "ID_LinkShape", S, "shape", true, false},
    {"ID_Straight", "Straight", "ID_LinkShape", S, "shape", false, false},
    {"ID_MouseStyle", "Mouse Style", nullptr, M, nullptr, false, false},
    {"ID_ExpandnodeonSingleClick", "Expand node on Single Click", "ID_MouseStyle", S, "mouse", false, false},
    {"ID_ExpandnodeonDoubleClick", "Expand node on Double Click", "ID_MouseStyle", S, "mouse", false, false},
    {"ID_ExpandnodeonPictureClick", "Expand node on Picture Click", "ID_MouseStyle", S, "mouse", true, false},
};

// Option-group tools: the property each sets, and its value.
struct Option {
    // A member pointer, so that one line in setOption serves each of these properties; a setter
    // named here has to take a single int.
    void (OrgChart::*set)(int);
    int value;
};

// Keyed by the tool's key, and built at the first call. A tool found here is handled by setOption
// alone, so a new choice in an option group needs a row here and one in kTools. The values are the
// chart's own and need not follow the menu's order: expanding on a single click is 1, on a double
// click 0.
const QHash<QString, Option> &options() {
    static const QHash<QString, Option> table = {
        {"ID_TopDown", {&OrgChart::setLayoutStyle, 0}},
        {"ID_LeftRight", {&OrgChart::setLayoutStyle, 1}},
        {"ID_Outline", {&OrgChart::setLayoutStyle, 2}},
        {"ID_3D_NHS", {&OrgChart::setNodeHighlightStyle, 0}},
        {"ID_Flat_NHS", {&OrgChart::setNodeHighlightStyle, 1}},
        {"ID_FlatFilled_NHS", {&OrgChart::setNodeHighlightStyle, 2}},
        {"ID_FrameOnly_NHS", {&OrgChart::setNodeHighlightStyle, 3}},
        {"ID_Fontdependent_NSS", {&OrgChart::setNodeSizeStyle, 0}},
        {"ID_Picturedependent_NSS", {&OrgChart::setNodeSizeStyle, 1}},
        {"ID_FontdependentwithPictureStretch_NSS", {&OrgChart::setNodeSizeStyle, 2}},
        {"ID_TextOnly", {&OrgChart::setNodeStyle, 0}},
        {"ID_FolderPicture", {&OrgChart::setNodeStyle, 1}},
        {"ID_Plus-MinusPicture", {&OrgChart::setNodeStyle, 2}},
        {"ID_Custompicture", {&OrgChart::setNodeStyle, 3}},
        {"ID_3D_NA", {&OrgChart::setNodeAppearance, 0}},
        {"ID_Flat_NA", {&OrgChart::setNodeAppearance, 1}},
        {"ID_NoCoding", {&OrgChart::setNodeCoding, 0}},
        {"ID_ByBitmap", {&OrgChart::setNodeCoding, 1}},
        {"ID_ByColor", {&OrgChart::setNodeCoding, 2}},
        {"ID_ByBitmapandColor", {&OrgChart::setNodeCoding, 3}},
        {"ID_SolidLine", {&OrgChart::setLinkLineStyle, 0}},
        {"ID_DashLine", {&OrgChart::setLinkLineStyle, 1}},
        {"ID_DottedLine", {&OrgChart::setLinkLineStyle, 2}},
        {"ID_Dash-DotLine", {&OrgChart::setLinkLineStyle, 3}},
        {"ID_DashDot-DashLine", {&OrgChart::setLinkLineStyle, 4}},
        {"ID_FineDotLine", {&OrgChart::setLinkLineStyle, 5}},
        {"ID_RightAngled", {&OrgChart::setLinkShape, 0}},
        {"ID_Straight", {&OrgChart::setLinkShape, 1}},
        {"ID_ExpandnodeonSingleClick", {&OrgChart::setExpandMode, 1}},
        {"ID_ExpandnodeonDoubleClick", {&OrgChart::setExpandMode, 0}},
        {"ID_ExpandnodeonPictureClick", {&OrgChart::setExpandMode, 2}},
    };
    return table;
}

// The number of a hierarchy node: the digits after the key's first character.
bool nodeNumber(const QString &nid, qint32 &out) {
    // The first character is skipped without being looked at, and out is written only on success.
    // "N12" gives 12; "N" alone is too short, and "N0", "N-3" and "Nx" are refused further down.
    if (nid.size() < 2) return false;
    bool ok = false;
    const qlonglong v = nid.mid(1).toLongLong(&ok);
    // The chart numbers its nodes with 32 bits, and 0 is kept for "no parent", so only 1 to
    // 2147483647 pass. Parsing in 64 bits lets 2147483648 be refused here rather than wrap.
    if (!ok || v <= 0 || v > std::numeric_limits<qint32>::max()) return false;
    out = qint32(v);
    return true;
}

} // namespace

// ============================================================================
// ---- the window ----
// ============================================================================

frmOrgView::frmOrgView(QWidget *parent) : QMainWindow(parent) {
    // Goes through close() rather than hiding the window, so that closeEvent saves the font and
    // the window is deleted.
    EscapeClose::install(this, [this] { close(); });
    // A window of its own, owned by the main window: it closes with it and
    // does not keep the program running after the main window has closed.
    setWindowFlag(Qt::Window);
    // Callers hold a plain pointer to the window, which is not valid after it has closed; gShared
    // follows the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Hierarchy View"));
    // At 15 twips to the pixel: 11385 / 15 = 759 and 6390 / 15 = 426.
    resize(759, 426);   // 11385 x 6390 twips
    TB = new OrgChart(this);
    setCentralWidget(TB);
    // Starts hidden; resizeEvent keeps it as large as the window while it is visible.
    picBlank = new QWidget(this);
    picBlank->setAutoFillBackground(true);
    picBlank->hide();
    // Comes after the chart is made, because the tool handler connected in there uses TB without a
    // check.
    createTools();
}

frmOrgView::~frmOrgView() = default;

// Null before the first shared window and again once it has been deleted; a window opened by
// openNewView directly is not reported here.
frmOrgView *frmOrgView::sharedWindow() { return gShared.data(); }

// Turns each row of kTools into a tool and puts it where the row's menu field says. Only the tools
// are set up here: a row that starts checked marks its tool and leaves the chart's property alone.
void frmOrgView::createTools() {
    tblTB = new ToolbarControl(this);
    ToolBand menus = tblTB->AddMenuBar(QStringLiteral("Menu"));
    ToolBand standard = tblTB->AddToolBar(QStringLiteral("Standard"));
    for (const ToolDef &t : kTools) {
        const QString key = QString::fromLatin1(t.key);
        if (key == QLatin1String("-")) {
            tblTB->Tools(QString::fromLatin1(t.menu)).Menu().AddSeparator();
            continue;
        }
        Tool tool = tblTB->AddTool(key, QString::fromLatin1(t.caption), t.kind);
        // The group is set before the state, so that the tool is already a member of its group
        // when it is checked.
        if (t.group) tool.setGroup(QString::fromLatin1(t.group));
        if (t.checked) tool.setState(1);
        // A tool without a band still exists under its key, and can be a menu that later rows
        // fill, as ID_NodeSizeStyle is.
        if (!t.menu) continue;
        // The tests go from null to empty to "#": the first character may be read only once the
        // pointer is known not to be null.
        if (!*t.menu) menus.Add(key);
        else if (*t.menu == '#') {
            tool.setToolTipText(QString::fromLatin1(t.caption));
            standard.Add(key);
        } else {
            tblTB->Tools(QString::fromLatin1(t.menu)).Menu().Add(key);
        }
    }
    // Taken from the desktop's icon theme; where the theme has no such icon, Qt gives an empty one
    // and the tool keeps its caption and tooltip.
    tblTB->Tools(QStringLiteral("ID_FontUp")).setPicture(QIcon::fromTheme(QStringLiteral("zoom-in")));
    tblTB->Tools(QStringLiteral("ID_FontDown")).setPicture(QIcon::fromTheme(QStringLiteral("zoom-out")));
    // The bars go into the window after the loop has filled them.
    if (QMenuBar *mb = tblTB->menuBar(QStringLiteral("Menu"))) setMenuBar(mb);
    if (QToolBar *tb = tblTB->toolBar(QStringLiteral("Standard"))) addToolBar(tb);
    // Connected last, so nothing that happens while the tools are being built reaches
    // tblTB_ToolClick.
    connect(tblTB, &ToolbarControl::ToolClick, this, [this](const QString &key) { tblTB_ToolClick(key); });
}

// Builds the chart in a fixed order: pictures, hierarchy nodes, alternatives, look and font, then
// the layout and the scroll position. Alternatives need the highest node number and their parents
// in the chart, so they cannot come before the nodes.
void frmOrgView::Form_Load(ModelContext &m) {
    // The hidden tools: built, and nothing shows them.
    for (const ToolDef &t : kTools)
        if (t.hidden) tblTB->Tools(QString::fromLatin1(t.key)).setVisible(false);
    // Redrawing stays off until all nodes and the font are in; turned on earlier, the chart would
    // be laid out again and again while it is filled.
    TB->setRedraw(false);
    TB->Clear();

    // Pictures: 1 an assessed node, 2 one not assessed.
    const QList<QIcon> images = TreeImages::images(TreeImages::SmallSize, false);
    // These image numbers count from 1 and the list from 0, hence the minus one below. A number
    // beyond the list gives an empty icon, not an error.
    const int pictures[] = {TreeImages::AssessedParent, TreeImages::UnassessedParent};
    for (int i = 0; i < 2; ++i) {
        const QPixmap px = images.value(pictures[i] - 1).pixmap(TreeImages::SmallSize, TreeImages::SmallSize);
        // One pixmap serves for all three pictures of a number, so a node looks the same in each
        // state. The numbers 1 and 2 made here are the ones passed to AddNode below.
        TB->DefinePicture(i + 1, QColor(255, 0, 0), px, px, px);
    }

    // The hierarchy: every node of the tree, in stored order.
    ProgressWindow::tell(QObject::tr("Adding the objectives..."));
    // Tracks the largest number really added to the chart; the alternatives are numbered from
    // there.
    qint32 highest = 0;
    for (const NodeDefs &d : ModelFields::nodeDefs(m)) {
        qint32 number = 0, parent = 0;
        // A key without a usable number cannot be a chart node, so its definition is passed over.
        if (!nodeNumber(d.NID, number)) continue;
        if (!TreeViews::mtv(m) || !TreeViews::mtv(m)->Nodes().Exists(d.NID)) continue;   // in the trash can, not the hierarchy
        // N1 is the goal and keeps parent 0, which makes it the chart's root. Any other node needs
        // a parent with a usable number: "N7" below "N3" is added as 7 under 3, and a node without
        // such a parent is left out.
        if (d.NID.compare(QLatin1String("N1"), Qt::CaseInsensitive) != 0) {
            const TreeNode p = TreeViews::mtv(m)->Nodes(d.NID).Parent();
            if (p.isNull() || !nodeNumber(p.Key(), parent)) continue;
        }
        // A node without an info record is drawn like one not assessed.
        const NodeInfo *info = ModelFields::nodeInfo(m, d.NID);
        TB->AddNode(number, parent, d.NodeName, 0, info && info->Assessed ? 1 : 2);
        highest = std::max(highest, number);
        ProgressWindow::tick();
    }

    // The active alternatives, and the covering objectives in depth-first order.
    ProgressWindow::tell(QObject::tr("Adding the alternatives..."));
    // The names are gathered once, as the same list is repeated under each covering objective. An
    // active alternative without a global record is left out.
    QStringList names;
    for (const AltActive &aid : ModelFields::activeAlternatives(m))
        if (const AltGlobal *g = ModelFields::altsGlobal(m).Find(aid)) names << g->AltName;
    // Stays empty when no tree shows the hierarchy or the tree has no nodes; the chart then gets
    // no alternatives.
    KeyedCollection<TreeNode> leaves;
    if (TreeViews::mtv(m) && TreeViews::mtv(m)->NodeCount() > 0) {
        int levels = 0, level = 0;
        Nodes::Traverse(m, TreeViews::mtv(m)->Nodes(1), levels, nullptr, &leaves, false, level);
    }
    // Leaves are numbered after the highest node number, so that none shares
    // a number with a node (objective 2 and alternative 3 would otherwise
    // both be 23).
    qint64 next = qint64(highest) + 1;
    for (const TreeNode &c : leaves) {
        qint32 parent = 0;
        // A covering objective skipped above is not in the chart, so no alternatives are added for
        // it.
        if (!nodeNumber(c.Key(), parent) || !TB->NodeExists(parent)) continue;
        for (const QString &name : names) {
            // The counter is 64 bits wide, so it can pass the 32-bit limit without overflowing and
            // be caught here. It is not reset, so the objectives that follow get no alternatives
            // either.
            if (next > std::numeric_limits<qint32>::max()) break;
            // With a highest node number of 40, three alternatives and two covering objectives,
            // the first objective gets 41 to 43 and the second 44 to 46. An alternative thus
            // appears once under each objective, each time with a number of its own.
            TB->AddNode(qint32(next++), parent, name, 0, 1);
            ProgressWindow::tick();
        }
    }
    // The look and the font are set before the one layout: each change
    // after it lays out the whole chart again, seconds on a large model
    // while the window would stand shown and unpainted.
    TB->setNodeStyle(0);
    TB->setNodeCoding(0);
    // Read with the C locale, since closeEvent writes the size with a decimal point whatever the
    // user's locale is.
    const QString sizeText = Registry::fcnGetSetting(kFonts, QStringLiteral("HVFontSize"), QStringLiteral("12"));
    // A size that is not a number counts as missing; 0 (or less) as 12.
    double size = Conv::fcnParseNumber(sizeText, QLocale::c()).value_or(12);
    // Written as a negation so that a NaN, which fails every comparison, also becomes 12.
    if (!(size > 0)) size = 12;
    QString name = Registry::fcnGetSetting(kFonts, QStringLiteral("HVFontName"), QStringLiteral("Tahoma"));
    // A name stored as empty text is no missing setting, so the default given to the read does not
    // cover it.
    if (name.isEmpty()) name = QStringLiteral("Tahoma");
    // Starts from the chart's own font, so that its other attributes stay as they are.
    QFont f = TB->chartFont();
    f.setFamily(name);
    f.setPointSizeF(size);
    TB->setChartFont(f);
    TB->setSiblingDistance(1);
    ProgressWindow::tell(QObject::tr("Laying out the chart..."));
    // The chart is laid out now, with nodes, font and distance in place; the goal's rectangle
    // asked for below depends on that layout.
    TB->setRedraw(true);
    // Node 1 is the goal, from the key N1.
    TB->ExpandNode(1);

    // The chart opens on its goal, at the top, not on the middle of the tree.
    const QRectF goal = TB->NodeRect(1);
    // Without a goal in the chart there is nothing to aim at, and the view stays where it is.
    if (!goal.isEmpty()) {
        TB->centerOn(goal.center());
        TB->ensureVisible(goal, 8, 8);
        // Comes after the centring, which moves the view both ways: the horizontal position is
        // kept and only the vertical one goes back to the top.
        if (QScrollBar *v = TB->verticalScrollBar()) v->setValue(v->minimum());
    }
    Tabs::setHelpContext(this, HelpContext);
    Tabs::setHelpContext(TB, HelpContext);
}

// Saves the chart font for the next window, whichever way this one was closed. With more than one
// window open, the last to close decides what is kept.
void frmOrgView::closeEvent(QCloseEvent *event) {
    const QFont f = TB->chartFont();
    const double size = f.pointSizeF();
    // A whole size is written as an integer, 12 as "12"; another keeps its fraction, 10.5 as
    // "10.5".
    Registry::subSaveSetting(kFonts, QStringLiteral("HVFontSize"),
                             size == std::floor(size) ? QString::number(qint64(size)) : QString::number(size));
    Registry::subSaveSetting(kFonts, QStringLiteral("HVFontname"), f.family());
    event->accept();
    QMainWindow::closeEvent(event);
}

void frmOrgView::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    // A hidden cover is not resized, so code that shows it has to give it its size first.
    if (picBlank->isVisible()) picBlank->setGeometry(rect());
}

void frmOrgView::keyPressEvent(QKeyEvent *event) {
    // Plain F1 is used up here; with a modifier it goes on to the base class like any other key.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        modHTMLHelp::subShowHelpContext(HelpContext);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The common answer to a command that could not be carried out. It is counted as well as sounded,
// so a refusal can be told without hearing it.
void frmOrgView::beep() {
    ++mBeeps;
    QApplication::beep();
}

// Runs f while the local pointer object lives, so its lifetime ends with f, also when f throws or
// returns early. What f returns is dropped; commands report failure by beeping inside it.
template <class F> void frmOrgView::hourglass(F &&f) {
    clsMousePointer pointer;
    pointer.SetCursor(false, nullptr, clsMousePointer::vbHourglass);
    f();
}

QPrinter &frmOrgView::printer() {
    // Made at the first print and kept for the window's life, so that opening a chart does not
    // wait for a printer.
    if (!mPrinter) mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *mPrinter;
}

// ============================================================================
// ---- commands ----
// ============================================================================

void frmOrgView::tblTB_ToolClick(const QString &key) {
    OrgChart &c = *TB;
    // Chart commands answer whether they worked; a false becomes a beep.
    auto simple = [&](bool ok) {
        if (!ok) beep();
    };
    // Asked first, so the option groups need no lines of their own below.
    if (options().contains(key)) return setOption(key);
    if (key == QLatin1String("ID_LinkVisible") || key == QLatin1String("ID_NodeMask") ||
        key == QLatin1String("ID_ShadowVisible"))
        return toggle(key);
    if (key == QLatin1String("ID_TreeBackgroundColor...")) return chooseColor(0);
    if (key == QLatin1String("ID_NodeColor...")) return chooseColor(1);
    if (key == QLatin1String("ID_NodeTitleColor...")) return chooseColor(2);
    if (key == QLatin1String("ID_NodeHighlightColor...")) return chooseColor(3);
    if (key == QLatin1String("ID_LinkColor...")) return chooseColor(4);
    if (key == QLatin1String("ID_NodeFont...")) return chooseFont();
    if (key == QLatin1String("ID_ChildDistance...")) return askDistance(true);
    if (key == QLatin1String("ID_SiblingDistance...")) return askDistance(false);
    if (key == QLatin1String("ID_LinkThickness...")) return askLinkThickness();
    if (key == QLatin1String("ID_FontUp")) return fontStep(true);
    if (key == QLatin1String("ID_FontDown")) return fontStep(false);

    if (key == QLatin1String("ID_PrintwhatyouSee")) return printChart(1);
    if (key == QLatin1String("ID_PrintEntire")) return printChart(2);
    if (key == QLatin1String("ID_Exit")) {
        close();
        return;
    }
    if (key == QLatin1String("ID_CopywhatyouSee")) return simple(c.CopyToClipboard(1));
    if (key == QLatin1String("ID_CopyEntiretree")) return simple(c.CopyToClipboard(2));
    // The selected node is passed on unchecked: a cut, paste or delete with nothing suitable
    // selected relies on the chart to answer false, which beeps.
    if (key == QLatin1String("ID_CutBranch")) return hourglass([&] { simple(c.CutBranch(c.SelectedNode())); });
    if (key == QLatin1String("ID_PasteBranch")) return hourglass([&] { simple(c.PasteBranch(c.SelectedNode())); });
    if (key == QLatin1String("ID_AddNode")) {
        return hourglass([&] {
            // The next number not in use: a node added earlier, or a leaf, may hold it.
            do {
                // Tested before the increment, as adding one to the largest 32-bit number would
                // overflow. The beep's return leaves the lambda, so no node is inserted then.
                if (mAddNodeCounter == std::numeric_limits<qint32>::max()) return beep();
                // The counter only goes up, even when the insertion fails. Standing at 5 with 6
                // and 7 taken, it stops at 8.
                ++mAddNodeCounter;
            } while (c.NodeExists(mAddNodeCounter));
            simple(c.InsertNode(mAddNodeCounter, c.SelectedNode(), QStringLiteral("New Node"), 100, 100));
        });
    }
    if (key == QLatin1String("ID_DeleteNode")) return hourglass([&] { simple(c.DeleteNode(c.SelectedNode())); });
    if (key == QLatin1String("ID_DeleteSelectedNodes")) {
        return hourglass([&] {
            // The list is taken before the first deletion, so the loop does not depend on what a
            // deletion does to the selection. Only an empty selection beeps; the result of each
            // deletion is not looked at.
            const QList<qint32> selected = c.SelectedNodes();
            if (selected.isEmpty()) return beep();
            for (qint32 n : selected) c.DeleteNode(n);
        });
    }
    if (key == QLatin1String("ID_DeleteTree")) return simple(c.Clear());
    if (key == QLatin1String("ID_ReAlignTree")) return c.ReAlign();
    if (key == QLatin1String("ID_Expand")) return hourglass([&] { simple(c.ExpandNode(c.SelectedNode())); });
    if (key == QLatin1String("ID_Collapse")) return hourglass([&] { simple(c.CollapseNode(c.SelectedNode())); });
    if (key == QLatin1String("ID_Expandall")) return hourglass([&] { simple(c.ExpandAll()); });
    if (key == QLatin1String("ID_Collapseall")) return hourglass([&] { simple(c.CollapseAll()); });
    if (key == QLatin1String("ID_Find...")) return simple(c.Find(c.SelectedNode()));
    if (key == QLatin1String("ID_SetTitle...")) {
        const qint32 n = c.SelectedNode();
        // A negative number means that no node is selected.
        if (n < 0) return beep();
        Prompt::MsgBox(c.NodeTitle(n), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // The numbers name the state whose default picture is replaced: 0 empty, 1 full, 2 open.
    if (key == QLatin1String("ID_SetPicture-Emptystate...")) return setPicture(0);
    if (key == QLatin1String("ID_SetPicture-Fullstate...")) return setPicture(1);
    if (key == QLatin1String("ID_SetPicture-Openstate...")) return setPicture(2);
    // Menu titles and unknown keys: nothing.
}

void frmOrgView::setOption(const QString &key) {
    // The key must be one of options(): for another, value() would give an Option with a null
    // setter, and the call below would be undefined. tblTB_ToolClick checks this before it comes
    // here.
    const Option o = options().value(key);
    tblTB->Tools(key).setState(1);   // clears the rest of its group
    (TB->*o.set)(o.value);
}

// Flips what the chart says now, not what the tool shows, and then sets the tool to match, so the
// two agree afterwards. The last branch takes any key that is not one of the first two, so a new
// toggle needs its own test before it.
void frmOrgView::toggle(const QString &key) {
    OrgChart &c = *TB;
    bool on = false;
    if (key == QLatin1String("ID_LinkVisible")) {
        on = !c.LinkVisible();
        c.setLinkVisible(on ? 1 : 0);
    } else if (key == QLatin1String("ID_NodeMask")) {
        on = !c.NodeMask();
        c.setNodeMask(on ? 1 : 0);
    } else {
        on = !c.ShadowVisible();
        c.setShadowVisible(on);
    }
    tblTB->Tools(key).setState(on ? 1 : 0);
}

// The number picks the colour: 0 background, 1 node, 2 node title, 3 highlight, any other the
// links. It is decoded twice, once to read and once to write, and both switches must keep the same
// order.
void frmOrgView::chooseColor(int which) {
    OrgChart &c = *TB;
    QColor colour;
    switch (which) {
    case 0: colour = c.BackColor(); break;
    case 1: colour = c.NodeColor(); break;
    case 2: colour = c.NodeTitleColor(); break;
    case 3: colour = c.NodeHighlightColor(); break;
    default: colour = c.LinkColor(); break;
    }
    // The variable goes in as the current colour and comes out as the chosen one; a false answer
    // leaves the chart untouched.
    if (!Prompt::GetColor(colour, QString(), this)) return;
    switch (which) {
    case 0: c.setBackColor(colour); break;
    case 1: c.setNodeColor(colour); break;
    case 2: c.setNodeTitleColor(colour); break;
    case 3: c.setNodeHighlightColor(colour); break;
    default: c.setLinkColor(colour); break;
    }
}

void frmOrgView::chooseFont() {
    QFont chosen = TB->chartFont();
    if (!Prompt::GetFont(chosen, QString(), this)) return;
    // The choice is copied attribute by attribute onto the chart's own font, so that properties
    // not listed here survive.
    QFont f = TB->chartFont();
    f.setFamily(chosen.family());
    // Qt gives -1 as the point size of a font measured in pixels; the chart then keeps the size it
    // had.
    if (chosen.pointSizeF() > 0) f.setPointSizeF(chosen.pointSizeF());
    f.setBold(chosen.bold());
    f.setItalic(chosen.italic());
    f.setStrikeOut(chosen.strikeOut());
    f.setUnderline(chosen.underline());
    TB->setChartFont(f);
}

// Asks for the distance to children or, when child is false, between siblings. Text that is no
// number, or too large for 16 bits, is reported; a zero or negative number is dropped without a
// message.
void frmOrgView::askDistance(bool child) {
    const QString answer = Prompt::InputBox(child ? QStringLiteral("Enter a new Child Distance")
                                                  : QStringLiteral("Enter a new Sibling Distance"),
                                            QString(), QString(), nullptr, this);
    int d = 0;
    try {
        // Half to even means that 2.5 becomes 2 and 3.5 becomes 4; 0.5 becomes 0 and is dropped
        // below.
        d = Conv::CInt(answer);   // half to even, 16-bit
    } catch (const QvError &) {
        Prompt::MsgBox(QStringLiteral("Invalid distance"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (d <= 0) return;
    if (child) TB->setChildDistance(d);
    else TB->setSiblingDistance(d);
}

void frmOrgView::askLinkThickness() {
    const QString answer =
        Prompt::InputBox(QStringLiteral("Enter a new Link Thickness (1-20)"), QString(), QString(), nullptr, this);
    const std::optional<double> t = Conv::fcnParseNumber(answer);
    // Fractions are accepted, 1.5 among them; text that is no number, and a number outside the
    // range tested, leave the thickness unchanged without a message.
    if (!t || !(*t > 0 && *t < 21)) return;
    TB->setLinkThickness(*t);
}

// Moves the font by two points, between about 8 and 24: from 12, up gives 14 and down gives 10. At
// 24 or more, up gives 24; at 10 or less, down gives 8.
void frmOrgView::fontStep(bool up) {
    QFont f = TB->chartFont();
    const double size = f.pointSizeF();
    if (up) f.setPointSizeF(size < 24 ? size + 2 : 24);
    else f.setPointSizeF(size > 10 ? size - 2 : 8);
    // Sets the whole chart's font, so the chart is laid out again at each step.
    TB->setChartFont(f);
}

void frmOrgView::setPicture(int state) {
    const QString path =
        Prompt::GetOpenFileName(QString(), QString(), QStringLiteral("Pictures (*.bmp *.ico)"), this);
    if (path.isEmpty()) return;
    // A file that cannot be read as a picture gives a null pixmap, and the present picture stays.
    const QPixmap px(path);
    if (px.isNull()) return;
    TB->setDefaultPicture(state, px);
}

// The chart picture on one page of the printer, no dialog: landscape for the
// top-down layout, in its own size, or scaled down to fit the page.
void frmOrgView::printChart(int what) {
    // The callers pass 1 for the part in view and 2 for the entire chart. An empty picture beeps
    // before the printer is touched.
    const QImage picture = TB->ChartPicture(what);
    if (picture.isNull()) return beep();
    QPrinter &pr = printer();
    // Read from the tool rather than the chart; setOption keeps the two in step.
    const bool topDown = tblTB->Tools(QStringLiteral("ID_TopDown")).State() == 1;
    // Set before the painter begins, so that this page is turned and pageRect below gives the
    // turned page's measures.
    pr.setPageOrientation(topDown ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&pr)) {
        Prompt::MsgBox(QStringLiteral("Printer error - printer is offline."), Prompt::vbCritical, QStringLiteral("Quorvane"),
                       this);
        return;
    }
    const QRectF page = pr.pageRect(QPrinter::DevicePixel);
    // There are 1440 twips to the inch, so on a printer of 1200 dots per inch this is about 0.83
    // of a dot.
    const double origin = pr.resolution() / 1440.0;   // 1 twip from the corner
    // The picture's own size: screen pixels at the screen's resolution.
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    // Keeps the size in inches: 960 pixels on a 96 dpi screen are 10 inches, which a 1200 dpi
    // printer draws 12000 dots wide. Without the factor the picture would come out a fraction of
    // that size.
    QSizeF size = QSizeF(picture.size()) * (pr.resolution() / screenDpi);
    const QSizeF room(page.width() - origin, page.height() - origin);
    // Only shrinks; a small picture is not blown up. A picture of 12000 by 6000 dots in a room of
    // 10000 by 7500 becomes 10000 by 5000, its proportions kept.
    if (size.width() > room.width() || size.height() > room.height()) size.scale(room, Qt::KeepAspectRatio);
    p.drawImage(QRectF(QPointF(origin, origin), size), picture);
    // A print job can also fail once it has begun, which shows only when the painter ends it.
    if (!p.end())
        Prompt::MsgBox(QStringLiteral("Printer error - printer is offline."), Prompt::vbCritical, QStringLiteral("Quorvane"),
                       this);
}

// ============================================================================
// ---- how the main window opens it ----
// ============================================================================

namespace HierarchyChart {

// About a fifth of a second of indexing on a desktop machine.
constexpr int LargeChartNodes = 50000;

// Makes a further window at each call and does not record it in gShared; the parent owns it until
// it closes and deletes itself.
frmOrgView *openNewView(ModelContext &m, QWidget *parent) {
    // A chart of a large model takes seconds to build and lay out.
    ProgressWindow progress(QObject::tr("Drawing the hierarchy chart..."), parent, ProgressWindow::usuallyQuick());
    auto *w = new frmOrgView(parent);
    // Runs under the progress window above, which stays until this function returns, so the
    // messages and ticks of the loading have a window to appear in.
    w->Form_Load(m);
    // The index of the chart's items too, while the wait is shown: the
    // scene builds it at the first look for the items in a place (seconds
    // on a large chart), which would otherwise be its first paint. The
    // window comes up only then, and is painted before the wait ends: shown
    // earlier it would stand empty for as long.
    ProgressWindow::tell(QObject::tr("Drawing the chart..."));
    OrgChart &chart = *w->TB;
    // The index is one call that cannot tell how far it is, a second or more
    // for a chart this large: the wait is shown before it, not after it.
    if (chart.NodeCount() >= LargeChartNodes) progress.showNow();
    // The items found are thrown away; the call is made for the index it forces the scene to
    // build. It asks for the part in view, as the first paint will.
    chart.scene()->items(chart.mapToScene(chart.viewport()->rect()).boundingRect());
    w->show();
    // repaint() paints at once, where update() would leave it to the event loop, after the
    // progress window has gone.
    w->repaint();
    return w;
}

frmOrgView *openNewView(frmMain &m) { return openNewView(*modelOf(&m), widgetOf(&m)); }

// Brings back the shared window when there is one, and builds it otherwise. A window brought back
// keeps its chart as it stands: the model and parent passed in are not used, so changes made since
// do not show until it has been closed and opened anew.
frmOrgView *subShowHierarchyDiagram(ModelContext &m, QWidget *parent) {
    if (gShared) {
        gShared->show();
        gShared->raise();
        gShared->activateWindow();
        return gShared.data();
    }
    // Recorded once the window is built and painted, so sharedWindow() does not give out a
    // half-filled one.
    gShared = openNewView(m, parent);
    return gShared.data();
}

frmOrgView *subShowHierarchyDiagram(frmMain &m) { return subShowHierarchyDiagram(*modelOf(&m), widgetOf(&m)); }

} // namespace HierarchyChart
