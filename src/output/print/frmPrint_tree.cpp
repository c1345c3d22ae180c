// The hierarchy printed as an indented tree: one caption per node, each
// generation a step further right, a connector from every node to its
// parent continued over page breaks, and an icon of the node's image (plain
// mode) or filled caption boxes (text-box mode). Only what is expanded in
// the tree is printed. Where each node went is kept in this run's placement
// records: the tree's nodes are not touched, so a model saved after a print
// is the model before it.
#include "output/print/frmPrint.h"
#include "output/print/PrintSupport.h"
#include "output/print/PrintWindowHost.h"

#include "common/MBform.h"
#include "common/ProcessState.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"

#include <QHash>
#include <QPainter>
#include <QScopeGuard>
#include <cmath>
#include <functional>

namespace {

using Printing::PageDocument;

double nearest(double v) { return std::nearbyint(v); }

// Where one node was drawn. Later nodes read their parent's and ancestors' records to know where a
// connector begins and on which page.
struct Placed {
    // Middle of the caption's height measured unwrapped, so in a wrapped box it lies above the
    // middle of the box.
    double midY = 0;
    // The x of the vertical line that drops from this node to its children.
    double connX = 0;
    double boxHeight = 0;
    bool wrapped = false;
    int page = 0;
};

// Every ancestor of the node expanded, the goal included.
bool ancestorsExpanded(const TreeNode &n) {
    // Climbs to the root of the tree, past the start node of a partial print. The node's own state
    // is not tested, so a collapsed node still prints and only its descendants drop out.
    for (TreeNode p = n.Parent(); !p.isNull(); p = p.Parent())
        if (!p.Expanded()) return false;
    return true;
}

// Lists a parent before its children and finishes each branch before the next sibling. The drawing
// loop relies on this: a parent's record must exist when its child is connected. Collapsed
// branches are listed too and filtered out later.
void preOrder(const TreeNode &n, QList<TreeNode> &out) {
    out << n;
    for (const TreeNode &c : n.ChildNodes()) preOrder(c, out);
}

} // namespace

// Takes its argument from gMyNode, which the caller must set first. Counts the steps up to the
// root, so a child of the root gives 2; an unknown key or no tree gives 1.
int frmPrint::FindNodeLevel() {
    if (gMyNode == QLatin1String("N1")) return 1;
    ModelContext *model = PrintSupport::printedModel(*this);
    TreeControl *tv = gTVtoPrint ? gTVtoPrint.data() : (model ? TreeViews::mtv(*model) : nullptr);
    if (!tv) return 1;
    TreeNode n = tv->Nodes().Exists(gMyNode) ? tv->Nodes(gMyNode) : TreeNode();
    int level = 0;
    for (; !n.isNull(); n = n.Parent()) ++level;
    return std::max(1, level);
}

// Returns false only when the user or a failed check gives up, with gPrintAborted set. No tree, or
// an empty one, counts as done and returns true.
bool frmPrint::Print_TreeView() {
    auto &ps = gProcess();
    ModelContext *model = PrintSupport::printedModel(*this);
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    TreeControl *tv = gTVtoPrint ? gTVtoPrint.data() : (model ? TreeViews::mtv(*model) : nullptr);
    if (!tv || tv->NodeCount() == 0) return true;
    TreeNode start = tv->SelectedItem();
    if (start.isNull()) start = tv->Nodes(1);
    auto giveUp = [&](bool uncover) {
        ps.gPrintAborted = true;
        if (uncover && host) host->pCoverOn(false);
        return false;
    };
    if (start.Key() != QLatin1String("N1")) {
        QVariant pressed;
        MBform::HelpContextID() = 36;
        MBform::MBformsub(QStringLiteral("Print"), QString(), 2,
                          QStringList{QString(), QStringLiteral("Print &Children of current node only"),
                                      QStringLiteral("Print &Entire hierarchy")},
                          1, pressed, false);
        const int answer = pressed.toInt();
        if (answer == 0) return giveUp(true);
        if (answer == 2) {
            // Printed from the top; the tree keeps the node the user selected,
            // whose priorities the list beside it goes on showing.
            tv->setSelectedItem(tv->Nodes(1));
            // Restores the selection on every way out of this block. The key is looked up afresh,
            // and nothing is selected if it no longer exists.
            const auto back = qScopeGuard([&] {
                if (tv->Nodes().Exists(start.Key())) tv->setSelectedItem(tv->Nodes(start.Key()));
            });
            // The nested call picks up the selection just set, so it starts at the first node;
            // with key N1 it skips the question.
            Print_TreeView();
            return true;
        }
        if (start.Children() == 0) {
            Prompt::MsgBox(QStringLiteral("Can not print all children of current node") + QChar(13) +
                               QStringLiteral("because this node doesn't have children.") + QChar(13) +
                               QStringLiteral("Aborting printing."),
                           Prompt::vbOKOnly, QString(), this);
            return giveUp(true);
        }
        // Under a collapsed start node ancestorsExpanded rejects every descendant, so the start
        // node alone would be printed.
        if (!start.Expanded()) {
            Prompt::MsgBox(QStringLiteral("To print all children of current node") + QChar(13) +
                               QStringLiteral("you have to expand this node."),
                           Prompt::vbOKOnly, QString(), this);
            return giveUp(false);
        }
    }

    PageDocument &d = vp();
    const QFont treeFont = tv->font();
    // Qt reports -1 as the point size of a font that was set in pixels, hence the fallback.
    const double points = treeFont.pointSizeF() > 0 ? treeFont.pointSizeF() : 8.25;
    const std::optional<ReportFormat> fmt = reportsDialog();
    const bool textBoxes = fmt && fmt->treeTextBoxes;
    double gap = nearest(5 * points);
    // Widened for text boxes and also when there is no report format at all: 8.25 points give 41,
    // then 53.
    if (!(fmt && !fmt->treeTextBoxes)) gap = nearest(gap * 1.3);
    double indent = nearest(30 * points);
    if (fmt) {
        // An indent that is not a whole number of twips is the dialog's default.
        bool whole = false;
        const int typed = fmt->treeIndent.trimmed().toInt(&whole);
        // Empty text, "12.5", zero and negative numbers all end as 400. The font-based indent
        // above survives only without a format.
        indent = whole && typed > 0 ? typed : 400;
    }
    const bool fills = host && host->toolState(QStringLiteral("ID_ViewPriorityFills")) == 1;
    const double left = d.currentX();
    const QMarginsF mg = d.margins();
    const double pw = d.pageWidth(), ph = d.pageHeight();
    const double bottom = ph - mg.bottom();
    double lastY = d.currentY();
    int pageNo = d.currentPage();
    const QString startKey = start.Key();

    QList<TreeNode> order;
    preOrder(start, order);
    QHash<QString, Placed> placed;
    ps.gPrintNIDs.clear();
    QFont f = d.font();
    f.setFamily(treeFont.family());
    f.setPointSizeF(points);
    QPen black(QBrush(Qt::black), 15);
    // Draws downwards only; an empty or reversed span is dropped, so callers need not check their
    // ends.
    auto vline = [&](double x, double from, double to) {
        if (from < to) d.line(QPointF(x, from), QPointF(x, to), black);
    };

    for (const TreeNode &node : order) {
        // Set again for each node, because the end of the previous pass switched bold and italic
        // off and the caption must be measured in the font it is drawn in.
        f.setBold(treeFont.bold());
        f.setItalic(treeFont.italic());
        d.setFont(f);
        if (node != start && !ancestorsExpanded(node)) continue;
        const QString key = node.Key();
        const QString caption = node.Text();
        const double W = d.textWidth(caption);
        const double H = d.textSize(caption).height();
        // Half the caption's height, the unit for the connector offsets and icon sizes below.
        const double h = nearest(H / 2);
        gMyNode = key;
        const int level = FindNodeLevel();
        // The level counts from the root of the tree even when only a branch is printed. With an
        // indent of 400, a level 3 node sits 800 right of the left edge, whether or not it is the
        // start.
        const double X = left + (level - 1) * indent;
        Placed rec;
        double boxW = nearest(W + 100);
        const double avail = pw - X - mg.right();
        if (boxW > avail) {
            // Keeps the width positive for nodes so deep that no room is left before the right
            // margin.
            boxW = nearest(std::max(1.0, avail));
            rec.wrapped = true;
        }
        ps.gPrintNIDs << key;
        rec.page = pageNo;
        double Y = lastY + gap;
        if (Y > bottom - h) {
            // The page breaks before the node: the lines still open run on to the foot.
            const double f2 = fills ? h / 2 : 2 * h / 3;
            // Taken before newPage, so it tells parents on the page being closed from those on
            // earlier pages, whose lines must run from the top margin.
            const int finishing = d.currentPage();
            ++pageNo;
            rec.page = pageNo;
            if (key != startKey) {
                const TreeNode parent = node.Parent();
                const Placed p = placed.value(parent.Key());
                const double from = p.page == finishing ? (textBoxes ? p.midY + p.boxHeight - h : p.midY + f2)
                                                        : mg.top() + (textBoxes ? h : f2);
                vline(p.connX, from, bottom);
                // An ancestor's parent still needs its line only if a further sibling follows. Say
                // A has children B and C, and the page breaks before B's child: B's line and A's
                // line both run to the foot, as C is still to come. Had the break come before a
                // child of C, A's line would have ended at C. The climb stops at the start node,
                // whose siblings are not printed.
                for (TreeNode a = parent; !a.isNull() && a.Key() != startKey; a = a.Parent()) {
                    if (a.LastSibling() == a) continue;   // the last of its siblings: nothing below it
                    const TreeNode q = a.Parent();
                    if (q.isNull() || !placed.contains(q.Key())) continue;
                    const Placed qp = placed.value(q.Key());
                    const double qFrom = qp.page == finishing
                                             ? (textBoxes ? (qp.wrapped ? qp.midY + 3 * h : qp.midY + h) : qp.midY + f2)
                                             : mg.top() + (textBoxes ? h : f2);
                    vline(qp.connX, qFrom, bottom);
                }
            }
            d.newPage();
            d.paragraph(QString());
            Y = d.currentY();
        }
        // The caption box.
        const QColor fill(255, 224, 192);
        d.setTextAlignCode(11);
        const double boxH = d.textHeight(caption, boxW);
        // Plain mode shifts the caption right to leave room for the icon; text-box mode has no
        // icon and moves the box left.
        const QRectF box(textBoxes ? X - 2 * h : X + 100, Y, boxW, boxH);
        if (textBoxes) d.rectangle(box, QPen(Qt::NoPen), QBrush(fill));
        d.textBox(caption, box, PageDocument::alignmentOfCode(11));
        // Puts the cursor at the foot of the box; boxHeight and lastY are both read back from it.
        d.setCurrentY(Y + boxH);
        f.setBold(false);
        f.setItalic(false);
        d.setFont(f);
        rec.midY = Y + H / 2;
        rec.connX = X - h / 2;
        rec.boxHeight = d.currentY() - Y;
        placed.insert(key, rec);

        // The connector to the parent; the start node has none.
        if (key != startKey && !node.Parent().isNull() && placed.contains(node.Parent().Key())) {
            const Placed p = placed.value(node.Parent().Key());
            // Equals the parent's connX, since a child lies exactly one indent further right.
            const double xP = rec.connX - indent;
            d.line(QPointF(textBoxes ? rec.connX - 1.5 * h : rec.connX, rec.midY), QPointF(xP, rec.midY), black);
            double top;
            // A parent on an earlier page had its line drawn to the foot at the break, so here it
            // resumes from the top margin.
            if (p.page < rec.page) top = mg.top() + (textBoxes ? h : h / 2);
            else if (!textBoxes) top = p.midY + h / 2;
            else top = p.wrapped ? p.midY + p.boxHeight - h : p.midY + h;
            vline(xP, top, rec.midY);
        }
        // The icon of the node's image (plain mode).
        if (!textBoxes) {
            // A value that is no number becomes 0 and draws no icon.
            const int image = node.Image().toInt();
            const double b = rec.midY + h / 2, t = b - h, l = rec.connX - h / 2;
            const double r = fills ? rec.connX + h / 2 : rec.connX + 3 * h / 4;
            const QRectF icon(QPointF(l, t), QPointF(r, b));
            const QPen none(Qt::NoPen);
            auto mark = [&] {
                d.rectangle(QRectF(QPointF(rec.connX - h / 4, b - 3 * h / 4), QPointF(r - h / 4, b - h / 4)), none,
                            QBrush(QColor(255, 0, 0)));
            };
            if (image == 1 || image == 3) d.rectangle(icon, black, QBrush(QColor(255, 255, 0)));
            if (image == 2 || image == 4) d.rectangle(icon, black, QBrush(Qt::black));
            if (image == 3 || image == 4) mark();
            if (image >= 5 && image <= 30) {
                // Splits the icon into green below and grey above: 5 is all grey, 30 all green,
                // and 15 gives 10/25, so 0.4 of the height is green.
                const double g = (image - 5) * h / 25;
                if (g > 0) d.rectangle(QRectF(QPointF(l, b - g), QPointF(r, b)), none, QBrush(QColor(0, 255, 0)));
                d.rectangle(QRectF(QPointF(l, t), QPointF(r, b - g)), none, QBrush(QColor(128, 128, 128)));
            }
        }
        lastY = d.currentY();
    }

    // Space below the tree down to its last node.
    const int passes = int(nearest((lastY - mg.top()) / 200));
    for (int i = 0; i < passes; ++i) {
        if (d.currentY() > lastY || mNewPageStarted) {
            mNewPageStarted = false;
            break;
        }
        d.paragraph(QString());
    }
    d.setLeftIndent(0);
    // The loop used this shared key to pass each node to FindNodeLevel, so it would otherwise
    // still name the last node printed.
    gMyNode.clear();
    return true;
}
