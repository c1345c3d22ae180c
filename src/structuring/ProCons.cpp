// Pros and cons: adding one to the alternative shown, drawing the pane of one
// alternative, the insertion marker, the grid of every alternative's pros and
// cons, and turning a row of that grid into an objective of the tree.
#include "structuring/PaneSupport.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "hierarchy/EditSupport.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "output/print/frmPrint.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "structuring/PaneState.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include "hierarchy/TreeViews.h"
#include "model/ops/StructuringEdits.h"

using namespace PaneSupport;

namespace {

// Works on the pros and cons in two views: boxes on the picture of one alternative, and rows of a
// grid that lists them across alternatives. The records live in model.mcProCons; a box sits in
// p.PCitem at its record's PCid, while a grid row carries the record's collection position in its
// hidden column 0. A new pro or con takes its place from the marker pcImageDot, and changes to the
// records go through StructuringEdits. A row dragged onto the tree ends in takeOverProCon, which
// asks for a name and then adds the objective.
const QColor kGrey(128, 128, 128), kWhite(255, 255, 255);

// Slot 0 is left out because it holds the hidden template box. Emptied slots fail the cast and are
// skipped, and a pane without boxes gives 0.
double lowestBottom(StructuringPanes &p) {
    double lowest = 0;
    const auto &PCitem = p.PCitem;
    for (size_t i = 1; i < PCitem.size(); ++i)
        if (auto *b = qobject_cast<PaneBox *>(PCitem[i].data())) lowest = std::max(lowest, b->Top() + b->Height());
    return lowest;
}

// Keeps slot 0, the template newPCitem takes its size from. deleteLater leaves a box alive until
// control is back in the event loop, so a box whose own event led here is not destroyed under its
// handler.
void removeBoxes(StructuringPanes &p) {
    auto &PCitem = p.PCitem;
    for (size_t i = PCitem.size(); i > 1; --i)
        if (QWidget *w = PCitem[i - 1].data()) {
            w->hide();
            w->deleteLater();
        }
    // The min keeps an empty list empty instead of growing it by a null slot: five slots become
    // one, none stay none.
    PCitem.resize(std::min<size_t>(PCitem.size(), 1));
}

// Takes off trailing spaces and nothing else: leading spaces and tabs stay, and a text of spaces
// becomes empty.
QString rightTrimmed(QString s) {
    while (s.endsWith(u' ')) s.chop(1);
    return s;
}

// The prompt that asks for a pro's or con's text as an objective; empty for neither kind.
QString objectivePrompt(const QString &type) {
    if (type == QLatin1String("PRO")) return QStringLiteral("Re-define the pro as an objective or sub-objective:");
    if (type == QLatin1String("CON")) return QStringLiteral("Re-define the con as an objective or sub-objective:");
    return QString();
}

QPixmap dragPicture() {
    QPixmap pm(24, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0, 0, 128));
    p.setBrush(QColor(220, 220, 255));
    p.drawRect(1, 1, 21, 13);
    p.drawLine(5, 6, 18, 6);
    p.drawLine(5, 9, 14, 9);
    return pm;
}

} // namespace

namespace PaneSupport {

// Gives true only after a node was added. Whatever can be refused comes first: the row, the kind,
// the user's text, the name check and the revert copy. Each of these returns before a record is
// marked or a cell is greyed.
bool takeOverProCon(StructuringPanes &p, const TreeNode &parent) {
    ModelContext &model = p.model;
    FlexGrid *g = p.host->PCs();
    if (!g || parent.isNull()) return false;
    const int row = g->Row(), col = g->Col();
    // Column 0 holds the one-based position in mcProCons that subFillAllProsCons wrote, so it is
    // good as long as the collection has kept its order since the fill. The header row, a row out
    // of range and a text that is no number give 0, which the next test turns away.
    const int pos = row >= 1 && row < g->Rows() ? g->TextMatrix(row, 0).toInt() : 0;
    if (pos < 1 || pos > model.mcProCons.Count()) return false;
    const QString prompt = objectivePrompt(model.mcProCons.Item(pos).PCtype);
    if (prompt.isEmpty()) return false;
    const QString answer = Prompt::InputBox(prompt, QStringLiteral("Enter description for OBJECTIVE"),
                                            rightTrimmed(p.gDraggedProConText), nullptr, p.host->widget());
    if (answer.isEmpty() || !EditSupport::nodeNameFits(p.model, answer)) return false;
    // Asked after the prompt, so a cancelled prompt does not get this far, and ahead of
    // subAddObjective, the first step here that adds to the tree.
    if (!p.host->fcnRevertCopyFirst(QStringLiteral("Before turning a pro or con into an objective"))) return false;
    // The text as edited replaces the dragged text before the call below, which passes no name of
    // its own.
    p.gDraggedProConText = answer;
    // The node count tells whether an objective was really added: 12 before and 12 after means
    // nothing came of it, and the record stays unmarked.
    const int before = TreeViews::mtv(model)->NodeCount();
    strBas::subAddObjective(p, parent, 3, 0, true);
    if (TreeViews::mtv(model)->NodeCount() == before) return false;
    // Rows that repeat the text are greyed too; only the dragged record is marked.
    const QString dragged = g->TextMatrix(row, col);
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 2) != dragged) continue;
        StructuringEdits::markProConInHierarchy(model, pos);
        g->setCell(flexcpBackColor, r, col, kGrey);
    }
    return true;
}

} // namespace PaneSupport

namespace strBas {

// Puts the marker below the last box of the wanted kind, 1 for a pro and 2 for a con, or at the
// top of that kind's column when there is none. Any other type leaves the marker alone, and an
// altNum of 0 or less skips the search and goes to the column's top.
void subPlaceProConMarker(StructuringPanes &p, int altNum, int type) {
    int lastPro = 0, lastCon = 0;
    if (altNum > 0) {
        const auto &proCons = p.model.mcProCons;
        // Running backwards makes the first match of a kind its latest record; the loop ends early
        // once both kinds are found.
        for (int i = proCons.Count(); i >= 1 && (lastPro == 0 || lastCon == 0); --i) {
            const cPC &pc = proCons.Item(i);
            if (pc.PC4A != altNum) continue;
            if (lastPro == 0 && pc.PCtype == QLatin1String("PRO")) lastPro = pc.PCid.toInt();
            if (lastCon == 0 && pc.PCtype == QLatin1String("CON")) lastCon = pc.PCid.toInt();
        }
    }
    if (type != 1 && type != 2) return;
    const int last = type == 1 ? lastPro : lastCon;
    // An id of 0 means that no record of the kind was found. A record whose box has not been made
    // falls through to the button's column as well.
    if (last != 0) {
        if (PaneBox *b = p.pcItem(last)) {
            // Leaves a gap of 25 twips: a box at 40 that is 300 high puts the marker at 365.
            p.pcImageDot->Move(b->Left(), b->Top() + b->Height() + 25);
            return;
        }
    }
    QPushButton *button = p.cmdAddProCon[type];
    const double left = button ? Twips::fromPixelsX(button->x()) : 0;
    // The columns begin to the left of their buttons: a pro button at 1000 gives 50, a con button
    // at 3600 gives 1600. cmdOrganizePC_Click uses the same two offsets, so change them together.
    p.pcImageDot->Move(std::round(type == 1 ? left - 950 : left - 2000), 40);
}

// Adds the box and an empty record first and asks for the text afterwards, so the pane is already
// grown and scrolled to the new place while the prompt is open. An empty answer takes all of it
// back.
void subAddProCon(StructuringPanes &p, int type) {
    auto *const PCVscroll = p.pictures.PCVscroll;
    auto *const flxAlts = p.host->flxAlts();
    ModelContext &model = p.model;
    if (!model.mFacilitator) return;
    PaneState &g = gPanes();
    // gItemHeight is shared state: here it is one line of text plus 25, while subDrawProConPane
    // sets it from gItemLines lines plus 30. The later of the two calls decides its value.
    g.gItemHeight = float(textSize(p, QStringLiteral("A")).height() + 25);
    const int alt = currentAlternative(p);
    if (!flxAlts || flxAlts->Rows() <= 0 || alt == 0) {
        Prompt::MsgBox(QStringLiteral("There are no active alternatives.\u00a0 Enter new alternatives or extract existing "
                                      "alternatives from the data grid"),
                       Prompt::vbOKOnly, QString(), p.host->widget());
        p.host->subViewTreeviewPane();
        return;
    }
    p.gCurrentAltNum = qint16(alt);
    const int n = model.mNextProConID;
    ++model.mNextProConID;
    if (n > 1 && p.gSelectedItem(alt) > 0) subShowItemCaption(p, 1, p.gSelectedItem(alt));
    // After a click on the picture the flag is off and the marker stays where the user put it.
    if (p.gAutoPlaceProCon) subPlaceProConMarker(p, alt, type);
    PaneBox *box = p.newPCitem(n);
    box->setFont(boxFont(p));
    box->setHeight(g.gItemHeight);
    box->Move(p.pcImageDot->Left(), p.pcImageDot->Top());
    cPC rec;
    rec.PCid = n;
    rec.Top = qint32(std::lround(p.pcImageDot->Top()));
    rec.Left = qint32(std::lround(p.pcImageDot->Left()));
    rec.PC4A = qint16(alt);
    rec.PCtype = type == 1 ? QStringLiteral("PRO") : QStringLiteral("CON");
    const QString key = QString::number(n);
    // Both flags are read before addProCon touches the model, so that giving up can restore them:
    // a model without unsaved changes returns to that state, and one that had some keeps them.
    const bool unsavedBefore = model.changes().unsaved(), markedBefore = model.mProConsChanged;
    StructuringEdits::addProCon(model, rec);
    // The bottom edge is handed over in units of 240 twips, the distance PCVscroll_Change moves
    // the picture per scroll step: 4800 becomes 20.
    subFitPaneToItems(p, 1, lowestBottom(p) / 240);
    if (PCVscroll && p.host->vsElAltProConHolder()) {
        // Worked through with a holder 4800 high: a box at 3000 gives (6000 - 4800) / 240 = 5, and
        // one at 2000 gives a negative value that becomes 0. A target of 14 with a maximum of 10
        // becomes 9. With a maximum of 0, a positive target leaves the bar as it is.
        float v = float((2 * box->Top() - Twips::fromPixelsY(p.host->vsElAltProConHolder()->height())) / 240);
        const int max = PCVscroll->maximum();
        if (v <= 0) v = 0;
        else if (max > 0 && v > max) v = float(max - 1);
        if (v <= max) PCVscroll->setValue(int(std::lround(v)));
    }
    const QString shown = flxAlts->TextMatrix(flxAlts->Row() < 0 ? 0 : flxAlts->Row(), 0);
    const QString title = (type == 1 ? QStringLiteral("Add Pro") : QStringLiteral("Add Con")) + QStringLiteral(" for ") + shown;
    const QString answer = Prompt::InputBox(type == 1 ? QStringLiteral("Enter Pro:") : QStringLiteral("Enter Con:"), title, QString(),
                                            nullptr, p.host->widget());
    if (answer.isEmpty()) {
        // Frees the id for the next add. The slot is emptied below for the same reason: pcItem
        // must give null for an id that has no record.
        --model.mNextProConID;
        box->hide();
        box->deleteLater();
        p.PCitem[size_t(n)] = nullptr;
        StructuringEdits::removeProCon(model, key);
        // Given up before it was named: the model is as it was.
        model.changes().takenBack(unsavedBefore);
        model.mProConsChanged = markedBefore;
        return;
    }
    // Kept as typed: the box shows the text as it stands.
    StructuringEdits::setProConDescription(model, key, answer);
    subShowItemCaption(p, 1, n);
    // The box's Change signal runs subFitItemToText, so its height is read after the caption step
    // and not before it.
    p.pcImageDot->Move(box->Left(), box->Top() + box->Height() + 25);
    box->show();
    // A place clicked by hand serves one addition. The cancelled path returns earlier, so there
    // the clicked place still holds for the next try.
    p.gAutoPlaceProCon = true;
}

// Builds the boxes anew in two passes: the first makes them and notes the records' positions, the
// second places, captions and shows them. altNum counts only while a model report is printed; on
// screen the current alternative takes its place, which is why the pane's handlers pass 0.
void subDrawProConPane(StructuringPanes &p, int altNum) {
    auto *const PCPic1 = p.pictures.PCPic1;
    auto *const flxAlts = p.host->flxAlts();
    ModelContext &model = p.model;
    if (model.mcAltsActive.Count() == 0 || !flxAlts || !PCPic1) return;
    if (flxAlts->Rows() <= 0) return;
    // The header text below is read from the current row, so a list without one gets its first
    // row.
    if (flxAlts->Row() < 0) flxAlts->setRow(0);
    const bool report = Engine::calcState().gPrintingModelReport;
    int a = altNum;
    if (!report) {
        a = currentAlternative(p);
        p.gCurrentAltNum = qint16(a);
        if (QLabel *header = p.host->lblTreeviewLeftHeader()) header->setText(flxAlts->TextMatrix(flxAlts->Row(), 0));
    }
    PaneState &g = gPanes();
    g.gItemHeight = float(textSize(p, QStringLiteral("A")).height() * g.gItemLines + 30);
    // Nothing between here and the show at the end returns, so the picture cannot be left hidden
    // by an early way out.
    PCPic1->hide();
    removeBoxes(p);
    const QFont font = boxFont(p);
    std::vector<int> positions;
    for (int i = 1; i <= model.mcProCons.Count(); ++i) {
        const cPC &pc = model.mcProCons.Item(i);
        // Ids of 0 or less get no box, because slot 0 belongs to the template.
        if (pc.PC4A != a || pc.PCid.toInt() <= 0) continue;
        PaneBox *b = p.newPCitem(pc.PCid.toInt());
        b->setFont(font);
        b->setHeight(g.gItemHeight);
        positions.push_back(i);
    }
    double lowest = 0;
    const bool record = recording(p);
    auto &snapshot = gProConPrintLayout();
    for (int i : positions) {
        const cPC &pc = model.mcProCons.Item(i);
        PaneBox *b = p.pcItem(pc.PCid.toInt());
        if (!b) continue;
        b->Move(pc.Left, pc.Top);
        subShowItemCaption(p, 1, pc.PCid.toInt());
        if (pc.Top + b->Height() > lowest) lowest = pc.Top + b->Height();
        b->show();
        if (record) {
            // The print layout is indexed by collection position, not by id, and grows as needed:
            // position 7 asks for eight entries.
            if (int(snapshot.size()) <= i) snapshot.resize(size_t(i) + 1);
            snapshot[size_t(i)] = {qint32(std::lround(b->Top())), qint32(std::lround(b->Left())),
                                   qint32(std::lround(b->Width())), qint32(std::lround(b->Height())), b->Caption(),
                                   float(b->BackColor().rgb() & 0xFFFFFF)};
        }
    }
    if (record) {
        // The print window that runs the job: the main window's own, or the shared one.
        frmPrint::shared().gprintPCforThisAlt = !positions.empty();
        if (p.host->mfrmPrint()) p.host->mfrmPrint()->gprintPCforThisAlt = !positions.empty();
    }
    // A marker at exactly 0, 0 counts as not yet placed, the state in which it is created and to
    // which reset returns it. It then goes below the last record, measured with the template's
    // height, or 480 without a template.
    if (p.pcImageDot->Left() == 0 && p.pcImageDot->Top() == 0 && !positions.empty() && positions.back() > 1) {
        const cPC &last = model.mcProCons.Item(positions.back());
        const PaneBox *templ = p.pcItem(0);
        p.pcImageDot->Move(last.Left, last.Top + (templ ? templ->Height() : 480) + 0.2);
    }
    subFitPaneToItems(p, 1, lowest / 240);
    PCPic1->show();
}

// ============================================================================
// The grid of all pros and cons
// ============================================================================

void subFillAllProsCons(StructuringPanes &p) {
    ModelContext &model = p.model;
    FlexGrid *g = p.host->PCs();
    if (!g) return;
    // Redrawing stays off until the rows are written, and no return stands between here and the
    // call that turns it on again.
    g->setRedraw(false);
    g->Clear();
    g->setCols(4);
    // One row for each record plus the header. A record whose alternative or kind is not matched
    // below gets no row, which leaves blank rows at the end; their column 0 reads as 0, so the
    // drag code turns them away.
    g->setRows(model.mcProCons.Count() + 1);
    g->setFixedRows(1);
    g->setFixedCols(2);
    // Hidden by its width of 0, this column still carries the record's position for takeOverProCon
    // and PCs_DragDrop.
    g->setColWidth(0, 0);
    g->setTextMatrix(0, 2, QStringLiteral("Pros/Cons from all Alternatives"));
    g->setTextMatrix(0, 3, QStringLiteral("From Alternative"));
    g->setColWidth(1, 500);
    const int width = int(std::lround(Twips::fromPixelsX(g->width())));
    // A text column of 1500 or more keeps its width. Otherwise a grid 8800 wide gives it (8800 -
    // 800) / 2 = 4000, and column 3 gets 8800 - 500 - 4000 - 300 = 4000.
    if (g->ColWidth(2) < 1500) g->setColWidth(2, std::max(1500, (width - 800) / 2));
    g->setColWidth(3, std::max(0, width - g->ColWidth(1) - g->ColWidth(2) - 300));
    for (int r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, 1, QString::number(r));
    g->setCell(flexcpAlignment, 0, 1, 3);
    // The records by alternative number, each list in collection order.
    std::map<int, std::vector<int>> byAlternative;
    for (int i = 1; i <= model.mcProCons.Count(); ++i) byAlternative[model.mcProCons.Item(i).PC4A].push_back(i);
    const int col = std::max(2, g->Col());
    int n = 0;
    for (int k = 1; k <= model.mcAltsGlobal.Count(); ++k) {
        const AltGlobal &alt = model.mcAltsGlobal.Item(k);
        bool numbered = false;
        // The number after the first character is what PC4A holds: A12 gives 12. An id whose rest
        // is no number is passed over instead of being taken for 0.
        const int number = alt.AID.mid(1).toInt(&numbered);
        if (!numbered) continue;
        const auto it = byAlternative.find(number);
        if (it == byAlternative.end()) continue;
        // The number shown is the alternative's place in mcAltsGlobal, not the one in its id: A7
        // at place 3 is listed with 3.
        const QString from = QString::number(k) + QLatin1Char(':') + rightTrimmed(alt.AltName);
        // Within an alternative the pros come before the cons, each kind in collection order.
        for (int pass = 1; pass <= 2; ++pass) {
            const QLatin1String type = pass == 1 ? QLatin1String("PRO") : QLatin1String("CON");
            for (int i : it->second) {
                const cPC &pc = model.mcProCons.Item(i);
                if (rightTrimmed(pc.PCtype) != type) continue;
                ++n;
                g->setTextMatrix(n, 0, QString::number(i));
                g->setTextMatrix(n, 2, pc.desc);
                g->setTextMatrix(n, 3, from);
                g->setCell(flexcpBackColor, n, col, pc.InHierarchy ? kGrey : kWhite);
                if (pc.PCtype == QLatin1String("PRO")) g->setCell(flexcpForeColor, n, 2, QColor(0, 0, 255));
                else if (pc.PCtype == QLatin1String("CON")) g->setCell(flexcpForeColor, n, 2, QColor(255, 0, 255));
            }
        }
    }
    g->setRedraw(true);
}

void subBeginGridDrag(StructuringPanes &p) {
    if (!p.host->PCs()) return;
    // Drawn at the first drag and then reused. A QPixmap needs the running GUI application, so it
    // must not become a constant set up before main.
    static const QPixmap picture = dragPicture();
    TreeDragManager::instance().Begin(p.host->PCs(), p.model.mSessionID, picture);
}

// The drop's target is the node the tree has highlighted; without one, nothing happens.
void subProConToTreeObjective(StructuringPanes &p) {
    ModelContext &model = p.model;
    if (!TreeViews::mtv(model) || !p.host->PCs()) return;
    const TreeNode target = TreeViews::mtv(model)->DropHighlight();
    if (target.isNull()) return;
    takeOverProCon(p, target);
    // Cleared whether or not an objective was added, so a cancelled prompt leaves no highlight
    // behind.
    TreeViews::mtv(model)->setDropHighlight(TreeNode());
}

} // namespace strBas
