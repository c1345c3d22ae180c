// The cluster view: drawing every box, the organise layout, box captions and
// sizes, the nested placement of a group, and the scrollable size of both
// panes. Box i shows the tree node at index i; the goal (index 1) has none.
#include "structuring/PaneSupport.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/clsMousePointer.h"
#include "common/strBas.h"
#include "engine/EngineSupport.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "structuring/PaneState.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"
#include "model/ops/StructuringEdits.h"

using namespace PaneSupport;

// ============================================================================
// Shared helpers
// ============================================================================

namespace PaneSupport {

// Members are built in declaration order, the command first and then the origin, and destroyed in
// reverse, so the origin ends while the command is still open. Swapping the two fields in the
// class would change that.
PaneEdit::PaneEdit(ModelContext &model, const std::unique_ptr<ChangeFollower> &pane)
    : mCommand(model.changes()), mOrigin(model.changes(), pane.get()) {}

// Indexes start at 1. An index outside the tree, or a missing tree, gives a null node, so the
// helpers below can be called with 0 or a stale index.
TreeNode nodeAt(StructuringPanes &p, int i) {
    ModelContext &model = p.model;
    if (!TreeViews::mtv(model) || i < 1 || i > TreeViews::mtv(model)->NodeCount()) return TreeNode();
    return TreeViews::mtv(model)->Nodes(i);
}

int indexOf(const TreeNode &n) { return n.isNull() ? 0 : n.Index(); }

// The node is tested before its parent is asked for. An index outside the tree ends as 0, which
// never equals the goal's 1, so isGroup answers false for it.
int parentIndex(StructuringPanes &p, int i) { return indexOf(nodeAt(p, i).isNull() ? TreeNode() : nodeAt(p, i).Parent()); }

bool isGroup(StructuringPanes &p, int i) { return i >= 2 && parentIndex(p, i) == 1; }

QString nodeName(StructuringPanes &p, int i) {
    const TreeNode n = nodeAt(p, i);
    return n.isNull() ? QString() : strBas::fcnStripPriorityText(n.Text());
}

QSizeF textSize(StructuringPanes &p, const QString &text, double pointSize) {
    QFont f = p.host->widget()->font();
    if (pointSize > 0) f.setPointSizeF(pointSize);
    const QFontMetricsF fm(f);
    // Both kinds of line break count alike. An empty text is one line of no width, and a text that
    // ends in a break has one more, empty line: "Cost\r\n" measures two lines high.
    const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
    double w = 0;
    for (const QString &l : lines) w = std::max(w, fm.horizontalAdvance(l));
    return {w * Twips::perPixelX(), fm.height() * lines.size() * Twips::perPixelY()};
}

QFont boxFont(StructuringPanes &p) {
    const PaneState &g = gPanes();
    QFont f = p.host->widget()->font();
    if (!g.gItemFontName.isEmpty()) f.setFamily(g.gItemFontName);
    f.setPointSizeF(g.gItemFontSize);
    f.setBold(g.gItemFontBold);
    f.setItalic(g.gItemFontItalic);
    return f;
}

double boxTextHeight(StructuringPanes &p, int lines) {
    const QFontMetricsF fm(boxFont(p));
    // Worked in pixels and turned into twips at the end. At 15 twips a pixel the 60 twips are 4
    // pixels and the chrome is 8, so one line of a 14 pixel font needs 22 pixels, or 330 twips.
    const int chrome = 2 + Twips::toPixelsX(60) + 2;   // the frame, the indent PaneBox gives its text, a pixel's slack each side
    return std::ceil((fm.height() * std::max(1, lines) + chrome) * Twips::perPixelY());
}

void recalculateCluster(StructuringPanes &p, const TreeNode &node, bool statusBar) {
    // Exists is asked as well as isNull, since a node held by the caller may have left the tree in
    // the meantime.
    if (node.isNull() || !node.Exists()) return;
    Nodes::CalculateWRT(p.model, node, p.host->shownComparison());
    if (p.model.mNextPersonID != 1) p.host->CalculateWRTForAllPlayers(node, false);
    if (statusBar) p.host->setStatusBarCaption(QString());
}

void keepClusterView(StructuringPanes &p, bool wasLoaded) {
    QWidget *holder = p.host->vsElClusterHolder();
    // The caller reads wasLoaded before its edit clears the mark. This only ever sets the mark.
    // isHidden tells whether the holder itself was hidden, so a holder inside a window not on
    // screen still counts as shown.
    if (wasLoaded && holder && !holder->isHidden()) p.model.mClusterviewLoaded = true;
}

bool recording(StructuringPanes &p) {
    return gProcess().gPrintingOn || Engine::calcState().gPrintingModelReport || p.host->mPreviewingOn();
}

bool pointerBusy() {
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() != Qt::ArrowCursor;
}

int currentAlternative(StructuringPanes &p) {
    auto *const flxAlts = p.host->flxAlts();
    if (!flxAlts || flxAlts->Rows() <= 0) return 0;
    // The row is a grid position, and the offset turns it into the 1-based position in
    // mcAltsActive. A negative row is taken as row 0, and a position outside the list gives 0.
    const int pos = std::max(0, flxAlts->Row()) + p.host->fcnAltsListRowOffset();
    if (pos < 1 || pos > p.model.mcAltsActive.Count()) return 0;
    // The first character of the entry is dropped and the rest read as a number, so one letter
    // followed by 12 gives 12. A rest that is no number gives 0.
    return int(std::lround(p.model.mcAltsActive.Item(pos).mid(1).toDouble()));
}

} // namespace PaneSupport

namespace {

int px(double twips) { return Twips::toPixelsX(twips); }
int py(double twips) { return Twips::toPixelsY(twips); }
double twipsW(const QWidget *w) { return w ? Twips::fromPixelsX(w->width()) : 0; }
double twipsH(const QWidget *w) { return w ? Twips::fromPixelsY(w->height()) : 0; }

// The highest box index, not the number of boxes, because slot 0 holds the template. With an empty
// list it is -1, and loops that run up to it do nothing.
int boxCount(StructuringPanes &p) { return int(p.ObjItem.size()) - 1; }

// Hides a picture for the length of a scope, then puts its visibility back.
struct HiddenWhile {
    QWidget *w;
    bool wasVisible;
    // The state is read before the body hides the widget. Scopes can nest: when an outer caller
    // has already hidden the picture, the inner scope notes it as hidden and leaves it so, and the
    // picture appears once, when the outermost caller shows it.
    explicit HiddenWhile(QWidget *widget) : w(widget), wasVisible(widget && !widget->isHidden()) {
        if (w) w->hide();
    }
    ~HiddenWhile() {
        if (w && wasVisible) w->show();
    }
};

void recordCluster(PaneBox *b, int i) {
    if (!b || i < 1) return;
    auto &layout = strBas::gClusterPrintLayout();
    auto &fonts = strBas::gClusterPrintFonts();
    // The tables are indexed by box index and only grow here, so rows left from a larger, earlier
    // recording remain until they are overwritten.
    if (int(layout.size()) <= i) layout.resize(size_t(i) + 1);
    if (int(fonts.size()) <= i) fonts.resize(size_t(i) + 1);
    const auto q = [](double v) { return qint32(std::lround(v)); };
    // The colour is kept as a number without its alpha. 24 bits fit a float exactly: the default
    // grey 220, 220, 220 becomes 14474460 and loses nothing.
    layout[size_t(i)] = {q(b->Top()), q(b->Left()), q(b->Width()), q(b->Height()), b->Caption(), float(b->BackColor().rgb() & 0xFFFFFF)};
    const QFont f = b->font();
    fonts[size_t(i)] = {q(b->Top()), q(b->Left()), q(b->Width()), q(b->Height()), f.family(), float(f.pointSizeF()), f.bold(), f.italic()};
}

int captionLimit() { return gProcess().gPathCharsForPanes; }

// The children of a node in ascending node index, as the nesting and the plex listing visit them.
std::vector<int> childIndices(const TreeNode &n) {
    std::vector<int> out;
    for (const TreeNode &c : n.ChildNodes()) out.push_back(c.Index());
    std::sort(out.begin(), out.end());
    return out;
}

// The nested placement of one group: the path of boxes being placed and the boxes in visiting order.
struct Nesting {
    // Slot 0 is filler, so that the group, placed at level 1, is path[1] and its members follow at
    // their own depth.
    std::vector<int> path{0};
    std::vector<int> visits{0};
    int level = 0;
};

// Visits the group depth first. On the way down each box is placed and sized to its own text, and
// on the way back each one stretches its parent around itself. The caller must have pushed q on
// visits already, since the box before it is read from there.
void nestItems(StructuringPanes &p, Nesting &s, int q) {
    PaneBox *box = p.objItem(q);
    // Leaving before the level is raised keeps the level in step when a node has no box.
    if (!box) return;
    ++s.level;
    if (int(s.path.size()) <= s.level) s.path.resize(size_t(s.level) + 1);
    s.path[size_t(s.level)] = q;
    // A parent is raised before its members, so the members end up in front of it.
    box->raise();
    // The group itself is level 1 and keeps its place. Only its members are moved, relative to it.
    if (s.level > 1) {
        PaneBox *parent = p.objItem(parentIndex(p, q));
        // The last entry of visits is q itself, so the one before it is the box visited just
        // before. With group 2, members 3 and 5, and 4 under 3, box 5 goes below box 4 and not
        // below box 3. For a first child it is the parent.
        PaneBox *before = p.objItem(s.visits.size() >= 2 ? s.visits[s.visits.size() - 2] : 0);
        // The step is one box of the boxes' font and 50 twips (245 for 8.25
        // points); a box above taller than that (another font, a caption of
        // more lines) is cleared by the same 50, so that no member covers
        // the one above it or the bottom edge of the group above it.
        if (parent && before)
            box->Move(parent->Left() + 360, before->Top() + std::max(20 * double(gPanes().gItemFontSize) + 80, before->Height() + 50));
    }
    // Must run before the children are visited. It takes back the height and width a former
    // nesting gave the box, and the first child is placed below this height. Done later, or left
    // out, the children would start below the old, stretched box.
    strBas::subFitItemToText(p, 0, q);
    if (box->Caption().isEmpty() || q == p.gSelectedItem(0)) strBas::subShowItemCaption(p, 0, q);
    for (int i : childIndices(nodeAt(p, q))) {
        if (i < 2 || i > boxCount(p)) continue;
        s.visits.push_back(i);
        nestItems(p, s, i);
    }
    // The subtree of q is complete, so its box has its final size and can stretch the parent. For
    // the group itself the level falls to 0 and nothing is left to stretch.
    --s.level;
    if (s.level <= 0) return;
    PaneBox *P = p.objItem(s.path[size_t(s.level)]);
    if (!P) return;
    // Each child sets the height anew, so the last and lowest one decides it. A parent at 50 with
    // a child at 430 that is 330 high becomes 430 + 330 - 50 + 48 = 758 high.
    P->setHeight(box->Top() + box->Height() - P->Top() + 48);
    // The width only grows. A parent from 20 to 1020 with a child that ends at 1280 widens from
    // 1000 to 1560, which leaves 300 twips to the right of the child.
    if (box->Left() + box->Width() >= P->Left() + P->Width())
        P->setWidth(P->Width() + (box->Left() + box->Width() - (P->Left() + P->Width())) + 300);
}

} // namespace

namespace strBas {

// Each of these tables is made on first use with one filler row, so that row i belongs to box i.
// Callers get the table itself and not a copy.
std::vector<ClusterPrintLayout> &gClusterPrintLayout() {
    static std::vector<ClusterPrintLayout> t(1);
    return t;
}
std::vector<ClusterPrintFont> &gClusterPrintFonts() {
    static std::vector<ClusterPrintFont> t(1);
    return t;
}
std::vector<ClusterPrintLayout> &gProConPrintLayout() {
    static std::vector<ClusterPrintLayout> t(1);
    return t;
}

// ============================================================================
// Captions, sizes and nesting
// ============================================================================

void subShowItemCaption(StructuringPanes &p, int kind, int i) {
    const PaneState &g = gPanes();
    // Kind 0 is a box of the cluster view, where i is a node index. With any other kind i is the
    // number of a pro or con, which is also its key in mcProCons.
    if (kind == 0) {
        if (i == 0) return;
        PaneBox *b = p.objItem(i);
        if (!b) return;
        if (b->ForeColor() != g.gObjectiveForeColor) b->setForeColor(g.gObjectiveForeColor);
        const QString name = nodeName(p, i);
        const TreeNode node = nodeAt(p, i);
        const bool leaf = node.isNull() || node.Children() == 0;
        const int limit = captionLimit();
        QString text;
        // The limit holds for the caption with its end mark. With a limit of 20, "Cost" keeps the
        // line break added to it. With a limit of 6, "Cost of ownership" is cut to "Cost o" and
        // the break is cut off again.
        if (limit > 0) {
            QString cut = name.left(limit);
            while (cut.endsWith(u' ')) cut.chop(1);
            text = cut + g.gItemCaptionEnd;
            if (text.size() > limit) text = text.left(limit);
        } else {
            QString trimmed = name;
            while (trimmed.endsWith(u' ')) trimmed.chop(1);
            text = trimmed + g.gItemCaptionEnd;
        }
        // Only a leaf is resized here. The width of a box with children was stretched around them
        // by nestItems, and setting it from the caption would leave them sticking out.
        if (leaf) b->setWidth(textSize(p, limit > 0 ? text : name, g.gItemFontSize).width() + 120);
        const QColor back = p.gSelectedItem(0) == i ? g.gSelectedItemBackColor : g.gItemBackColor;
        if (b->BackColor() != back) b->setBackColor(back);
        b->setCaption(text);
        b->setToolTip(name.trimmed());
        // Never shorter than its caption: a box's text is not cut at the bottom.
        if (const double need = boxTextHeight(p, int(text.count(QLatin1Char('\n'))) + 1); b->Height() < need) b->setHeight(need);
        return;
    }
    PaneBox *b = p.pcItem(i);
    const cPC *pc = p.model.mcProCons.Find(QString::number(i));
    if (!b || !pc) return;
    // Trailing spaces are removed so that a padded type still matches. A type that is neither of
    // the two leaves the text colour as it was.
    QString type = pc->PCtype;
    while (type.endsWith(u' ')) type.chop(1);
    if (type == QLatin1String("PRO") && b->ForeColor() != g.gProForeColor) b->setForeColor(g.gProForeColor);
    if (type == QLatin1String("CON") && b->ForeColor() != g.gConForeColor) b->setForeColor(g.gConForeColor);
    // The selection is kept per alternative, while slot 0 of gSelectedItem belongs to the cluster
    // view.
    const QColor back = p.gSelectedItem(p.gCurrentAltNum) == i ? g.gSelectedItemBackColor : g.gItemBackColor;
    if (b->BackColor() != back) b->setBackColor(back);
    // The whole text is shown here. The character limit only enters the size of the box, in
    // subFitItemToText.
    b->setCaption(pc->desc.trimmed() + g.gItemCaptionEnd);
    b->setToolTip(pc->desc.trimmed());
}

void subFitItemToText(StructuringPanes &p, int kind, int i) {
    const int limit = captionLimit();
    if (kind == 0) {
        PaneBox *b = p.objItem(i);
        if (!b) return;
        QString text = nodeName(p, i);
        if (limit > 0) text = text.left(limit);
        const QSizeF s = textSize(p, text, gPanes().gItemFontSize);
        b->setWidth(s.width() + 120);
        // textSize measures in the window's own font family, while the boxes may use another, so
        // the height is raised to what the boxes' font needs for as many lines.
        b->setHeight(std::max(s.height(), boxTextHeight(p, int(text.count(QLatin1Char('\n'))) + 1)));
        return;
    }
    PaneBox *b = p.pcItem(i);
    const cPC *pc = p.model.mcProCons.Find(QString::number(i));
    if (!b || !pc) return;
    // A limit of 0 measures none of the text, and the box then takes the width of the twelve
    // letters below, which is the least width for any limit.
    const int n = limit >= 0 ? limit : int(b->Caption().size());
    const QSizeF a = textSize(p, QString(12, u'A'));
    const QSizeF t = textSize(p, pc->desc.left(n));
    b->setWidth(std::round(std::max(a.width(), t.width())) + 960);
    b->setHeight(std::round(std::max(a.height(), t.height())) + 240);
    // The box is sized by the first characters of its text: a longer text
    // goes on over more lines in the same width, and the box grows to hold
    // them rather than cut it off.
    b->setWordWrap(true);
    // Width and word wrap have to be set first, as the height depends on both. heightForWidth
    // works in pixels, so it is compared with height() and turned into twips only for setHeight.
    // The box never shrinks here.
    if (const int need = b->heightForWidth(b->width()); need > b->height()) b->setHeight(std::ceil(Twips::fromPixelsY(need)));
}

int subFindTopItem(StructuringPanes &p, int n) {
    while (n > 1 && parentIndex(p, n) > 1) n = parentIndex(p, n);
    // The climb stops below the goal. If 4 is under 3, 3 under 2 and 2 under the goal, 4 gives 2.
    // A group gives itself, and so do the goal and an index outside the tree.
    return n;
}

// ============================================================================
// Drawing, refreshing and laying out
// ============================================================================

void subRefreshClusterItem(StructuringPanes &p, int index) {
    // Nothing happens until mClusterviewLoaded is set. Drawing and organising call this for each
    // group but do not set the mark themselves, so it must be set before they run for the groups
    // to get captions and nesting.
    if (!p.model.mClusterviewLoaded || index < 2) return;
    subShowItemCaption(p, 0, index);
    const TreeNode n = nodeAt(p, index);
    if (!n.isNull() && n.Children() > 0) subLayoutGroup(p, index);
}

void subLayoutGroup(StructuringPanes &p, int index) {
    // Whichever member is given, its whole group is laid out, because a change in one member moves
    // the boxes below it and stretches every box around it.
    const int t = subFindTopItem(p, index);
    if (t < 2) return;
    Nesting s;
    // nestItems expects the box it is called for at the end of visits, so the group is entered
    // before the first call.
    s.visits.push_back(t);
    HiddenWhile hidden(p.pictures.ObjPic1);
    clsMousePointer mp;
    mp.SetCursor();
    const std::vector<int> children = childIndices(nodeAt(p, t));
    for (int i : children)
        if (PaneBox *b = p.objItem(i)) b->hide();
    if (PaneBox *b = p.objItem(t)) b->hide();
    nestItems(p, s, t);
    if (PaneBox *b = p.objItem(t)) b->show();
    for (int i : children)
        if (PaneBox *b = p.objItem(i)) b->show();
}

void subDrawClusterView(StructuringPanes &p, bool organize) {
    auto *const ObjPic1 = p.pictures.ObjPic1;
    ModelContext &model = p.model;
    if (!TreeViews::mtv(model) || !ObjPic1) return;
    auto &ObjItem = p.ObjItem;
    clsMousePointer mp;
    mp.SetCursor();
    const int n = TreeViews::mtv(model)->NodeCount();
    ObjPic1->hide();
    // Every box is made anew; the template stays.
    // (deleted later: the box being dropped may still be handling its own event)
    for (int i = boxCount(p); i >= 2; --i)
        if (QWidget *w = ObjItem[size_t(i)].data()) {
            w->hide();
            w->deleteLater();
        }
    // Slots 0 and 1 stay, the template's and the empty one of the goal. The minimum keeps a
    // shorter list from being lengthened.
    ObjItem.resize(std::min<size_t>(ObjItem.size(), 2));
    PaneState &g = gPanes();
    const QFont font = boxFont(p);
    // At 8.25 points the first term is 8.25 * 20 + 50 = 215 twips. A font that needs 330 twips for
    // a line wins over it.
    g.gItemHeight = float(std::max<double>(g.gItemFontSize * 20 + 50, boxTextHeight(p)));
    ObjItem.reserve(size_t(n) + 1);
    // All boxes are made before any is placed, since laying out a group moves and sizes the boxes
    // of its members as well.
    for (int i = 2; i <= n; ++i) {
        PaneBox *b = p.newObjItem(i);
        b->setFont(font);
        b->setHeight(g.gItemHeight);
    }
    // Other events can run here, though no user input. The loop below therefore reads the node
    // count again and also stops at the last box made, instead of trusting n.
    Guards::DoEvents(model.mCallFromDoEvents, QEventLoop::ExcludeUserInputEvents);
    double maxBottom = 0;
    const bool record = recording(p);
    for (int i = 2; i <= TreeViews::mtv(model)->NodeCount() && i <= boxCount(p); ++i) {
        PaneBox *b = p.objItem(i);
        if (!b) continue;
        if (isGroup(p, i)) {
            const NodeDefs *d = model.mcNodeDefs.Find(nodeAt(p, i).Key());
            const double L = d ? d->Left : 0, T = d ? d->Top : 0;
            PaneBox *before = p.objItem(i - 1);
            // A left and top of 0 stand for no stored place. Such a group goes 300 twips below the
            // box with the index before it, which can be a member of the group above. Box 2 has
            // none before it and takes the stored values as they are.
            if (L != 0 || T != 0 || i == 2 || !before) b->Move(L, T);
            else b->Move(before->Left(), before->Top() + before->Height() + 300);
            // Runs after the move, because members are placed relative to their group, and before
            // the extents are taken, because the nesting changes the group's height and width.
            subRefreshClusterItem(p, i);
            if (T + b->Height() > maxBottom) maxBottom = T + b->Height();
            g.gStructurePaneExtent.bottom = float(maxBottom);
            if (b->Left() + b->Width() > g.gStructurePaneExtent.right)
                g.gStructurePaneExtent.right = float(b->Left() + b->Width());
        }
        b->show();
        if (record) recordCluster(b, i);
    }
    // A dot at 0, 0 has not been placed yet. It goes 30 twips below the box of the last node, or
    // near the top and 15 twips further right when that would fall beyond the window's height.
    if (p.ImageDot->Left() == 0 && p.ImageDot->Top() == 0 && n > 1) {
        if (PaneBox *last = p.objItem(n)) {
            p.ImageDot->Move(100, last->Top() + last->Height() + 30);
            if (p.ImageDot->Top() > twipsH(p.host->widget()) - 5) p.ImageDot->Move(p.ImageDot->Left() + 15, 3);
        }
    }
    subFitPaneToItems(p, 0, maxBottom);
    // Only a stored top other than 0 counts as a place. Without one the groups are organised, in
    // the last orientation used and without asking.
    bool anyStored = false;
    for (int i = 2; i <= boxCount(p) && !anyStored; ++i)
        if (const NodeDefs *d = model.mcNodeDefs.Find(nodeAt(p, i).Key())) anyStored = d->Top != 0;
    if (!anyStored || organize) {
        // The places a drawing gives the boxes are no edit of the user's.
        const ModelChanges::NotUserChanges laidOut(model.changes());
        subOrganizeClusterView(p, true, true);
    }
    ObjPic1->show();
}

void subOrganizeClusterView(StructuringPanes &p, bool automatic, bool reuseLast) {
    auto *const ObjPic1 = p.pictures.ObjPic1;
    ModelContext &model = p.model;
    if (!TreeViews::mtv(model) || TreeViews::mtv(model)->NodeCount() == 0) return;
    PaneState &g = gPanes();
    int orientation = 2;
    if (automatic) {
        if (reuseLast && g.gLastOrganizeOrientation != 0) orientation = g.gLastOrganizeOrientation;
    } else {
        const int answer = Prompt::MsgBox(QStringLiteral("Horizontal"), Prompt::vbYesNoCancel | Prompt::vbQuestion,
                                          QStringLiteral("Organize Objectives"), p.host->widget());
        // Cancel leaves before the orientation is stored or a box is moved.
        if (answer == Prompt::vbCancel) return;
        orientation = answer == Prompt::vbYes ? 1 : 2;
    }
    g.gLastOrganizeOrientation = orientation;
    clsMousePointer mp;
    mp.SetCursor();
    HiddenWhile hidden(ObjPic1);
    int groups = 0;
    for (int i = 2; i <= TreeViews::mtv(model)->NodeCount(); ++i)
        if (isGroup(p, i)) ++groups;
    // Each group in a column sits a little further left than the one above, and the shift is
    // shared out so that it stays under 20 in total. Four groups give a step of 5 and lefts of 20,
    // 15, 10 and 5. No groups would mean a division by zero.
    const float step = groups == 0 ? 0.0f : 20.0f / float(groups);
    int k = 0;
    double maxBottom = 0, maxRight = 0;
    PaneBox *previous = nullptr;
    const bool record = recording(p);
    for (int i = 2; i <= boxCount(p); ++i) {
        PaneBox *b = p.objItem(i);
        if (!b) continue;
        if (isGroup(p, i)) {
            ++k;
            if (orientation == 1) {
                if (!previous) {
                    b->Move(108, 50);
                } else {
                    // The previous group has been refreshed by now, so its width already includes
                    // its members.
                    b->Move(previous->Left() + previous->Width() + 60, previous->Top());
                    if (b->Left() + b->Width() > maxRight) maxRight = b->Left() + b->Width();
                    g.gStructurePaneExtent.right = float(maxRight);
                    if (maxRight + 120 > twipsW(p.pictures.vp)) ObjPic1->resize(px(maxRight + 300), ObjPic1->height());
                }
            } else if (!previous) {
                b->Move(20, 50);
            } else {
                QWidget &window = *p.host->widget();
                const QScreen *screen = window.screen();
                const double screenH = screen ? Twips::fromPixelsY(screen->geometry().height()) : 0;
                // Once the column runs past the bottom of the screen, the window is moved to the
                // top and given the full screen height, keeping its left and width. Maximised and
                // minimised windows are left alone, and so is one already at the top.
                if (screen && previous->Top() + Twips::fromPixelsY(window.y()) + 10 > screenH && !window.isMaximized() &&
                    !window.isMinimized() && window.y() != 0)
                    Globals::subSetFrameGeometry(&window, QRect(Globals::fcnFrameRect(&window).x(), 0, Globals::fcnFrameRect(&window).width(),
                                                                screen->geometry().height()));
                b->Move(previous->Left() - step, previous->Top() + previous->Height() + 24);
                if (b->Top() + b->Height() > maxBottom) maxBottom = b->Top() + b->Height();
                g.gStructurePaneExtent.bottom = float(maxBottom);
                subFitPaneToItems(p, 0, maxBottom);
            }
            // The place can be saved before the refresh, as the nesting never moves the group's
            // own box.
            subSaveItemPositions(p, 0, i);
            subRefreshClusterItem(p, i);
            // Taken over only after the refresh, so the next group is placed by the full size of
            // this one.
            previous = b;
        }
        if (record) recordCluster(b, i);
    }
    const PaneBox *templ = p.objItem(0);
    p.ImageDot->Move(100, (templ ? templ->Height() : 480) + 50);
}

void subSaveItemPositions(StructuringPanes &p, int kind, int index) {
    ModelContext &model = p.model;
    if (kind == 0) {
        PaneBox *b = p.objItem(index);
        const TreeNode n = nodeAt(p, index);
        if (!b || n.isNull()) return;
        // Places are stored as whole twips, top before left. Mixing up the two arguments would
        // still compile.
        StructuringEdits::setNodePlace(model, n.Key(), qint32(std::lround(b->Top())), qint32(std::lround(b->Left())));
        return;
    }
    const QString key = QString::number(index);
    if (!model.mcProCons.Exists(key)) return;
    if (PaneBox *b = p.pcItem(index))
        StructuringEdits::setProConPlace(model, key, qint32(std::lround(b->Top())), qint32(std::lround(b->Left())));
}

void subFitPaneToItems(StructuringPanes &p, int kind, double bottom) {
    auto *const ObjPic1 = p.pictures.ObjPic1;
    auto *const PCPic1 = p.pictures.PCPic1;
    auto *const PCVscroll = p.pictures.PCVscroll;
    auto *const picProConPaneTopHolder = p.pictures.picProConPaneTopHolder;
    // For kind 0 the bottom is in twips. For the pros and cons it is a row number, each row being
    // 240 twips high.
    if (kind == 0) {
        if (!p.pictures.vp || !ObjPic1) return;
        // The picture only grows here, once the boxes come within 240 twips of the viewport's
        // bottom.
        if (bottom + 240 > twipsH(p.pictures.vp)) ObjPic1->resize(ObjPic1->width(), py(bottom + 240));
        return;
    }
    QWidget *holder = p.host->vsElAltProConHolder();
    QWidget *frame = p.PicFrame;
    if (!holder || !frame || !PCPic1 || !PCVscroll) return;
    const double rows = twipsH(holder) / 240;
    double picRows;
    if (bottom + 1 > rows) {
        picRows = bottom + 1;
        // A holder of 4800 twips shows 20 rows. With a bottom of 25 the picture gets 26 rows, or
        // 6240 twips, and the scroll bar runs to 26 - 20 + 6 = 12.
        PCVscroll->setMaximum(int(std::lround(picRows - rows + 6)));
        PCVscroll->show();
    } else {
        // Everything fits, so the picture takes the frame's height, and the frame, picture and top
        // holder use the width up to the holder's right edge.
        picRows = twipsH(frame) / 240;
        PCVscroll->setMaximum(0);
        PCVscroll->hide();
        frame->resize(holder->width() - frame->x(), frame->height());
        PCPic1->resize(frame->width(), PCPic1->height());
        if (picProConPaneTopHolder) picProConPaneTopHolder->resize(frame->width(), picProConPaneTopHolder->height());
    }
    PCPic1->resize(PCPic1->width(), py(picRows * 240));
    // The frame follows the picture's height, so this has to come after the picture is resized.
    frame->resize(frame->width(), PCPic1->height());
}

void subSelectCurrentNodeBox(StructuringPanes &p) {
    if (!TreeViews::mtv(p.model)) return;
    // The grab offset of an earlier drag is cleared, because the current node's box is handled
    // below as a drop that no mouse drag came before.
    p.gGrabX = p.gGrabY = 0;
    const int i = indexOf(TreeViews::mtv(p.model)->SelectedItem());
    PaneBox *b = p.objItem(i);
    if (!b || i < 2) return;
    // A group box is dropped at its own place; a member on itself without an offset.
    if (isGroup(p, i)) p.ObjPic1_DragDrop(b, b->Left(), b->Top());
    else p.ObjItem_DragDrop(i, b, 0, 0);
}

} // namespace strBas
