// The alternatives list of the model view (flxAlts): its names column for the
// active alternatives, the order in which its rows stand for them, the switch
// between alternatives and children, its column widths, and its reactions to
// the user: a row entered shows the alternative's document and keeps the
// pros/cons pane in step, Delete and F2, the right button's menu of
// alternative commands. The model view's priorities, which the list shows, are
// drawn by the tree's follower of the model's changes (hierarchy/TreeFollower.h).
#include "mainwindow/AltsList.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "hierarchy/TreeViews.h"

#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "hierarchy/TreeSupport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QScrollBar>
#include <QCursor>
#include <QFrame>
#include <QSplitter>
#include <cmath>

namespace {

// The active alternative that list row `row` shows, by the list rule; empty for none.
QString listedAID(const AltsList &list, const ModelContext &m, int row) {
    const int pos = row + list.fcnAltsListRowOffset();
    if (row < 0 || pos < 1 || pos > ModelFields::activeAlternativeCount(m)) return QString();
    return ModelFields::activeAlternatives(m).Item(pos);
}

bool holdsFocus(QWidget *w) {
    QWidget *f = QApplication::focusWidget();
    return w && f && (f == w || w->isAncestorOf(f));
}

bool pointerBusy() {
    const QCursor *c = QApplication::overrideCursor();
    return c && c->shape() != Qt::ArrowCursor;
}

} // namespace

AltsList::AltsList(ModelContext &model, FlexGrid *list, std::unique_ptr<AltsListHost> host, QObject *parent)
    : QObject(parent), flxAlts(list), m(model), mHost(std::move(host)), w(*mHost) {}

AltsList::~AltsList() = default;

int AltsList::fcnAltsListRowOffset(const ModelContext &m) {
    // The ideal alternative "A0" leaves the list while it is hidden.
    if (ModelFields::hideIdealAlternative(m) && ModelFields::activeAlternativeCount(m) > 0 &&
        ModelFields::activeAlternatives(m).Item(1).compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0)
        return 2;
    return 1;
}

void AltsList::subSetAltFlxText() {
    // Without active alternatives the list is left as it is (the window's
    // reset empties it for a model opened next).
    if (!flxAlts || ModelFields::activeAlternativeCount(m) == 0 || ModelFields::alternativeCount(m) == 0) return;
    // One row for each listed alternative and no more: every row is written
    // from the model open now, so nothing of a model shown before stays.
    const int offset = fcnAltsListRowOffset();
    const int rows = std::max(0, ModelFields::activeAlternativeCount(m) - offset + 1);
    if (flxAlts->Cols() < 2) flxAlts->setCols(2);
    if (flxAlts->Rows() != rows) flxAlts->setRows(rows);
    for (int pos = offset; pos <= ModelFields::activeAlternativeCount(m); ++pos) {
        const AltGlobal *alt = ModelFields::altsGlobal(m).Find(ModelFields::activeAlternatives(m).Item(pos));
        const int row = pos - offset;
        if (!alt) {
            // A row without its global alternative names nothing.
            flxAlts->setTextMatrix(row, 0, QString());
            flxAlts->setTextMatrix(row, 1, QString());
            continue;
        }
        const QString name = alt->AltName.trimmed();
        flxAlts->setTextMatrix(row, 0, name);
        flxAlts->setCell(flexcpFontStrikethru, row, 0, alt->Infeasible);
        // A name over several lines gets a row as tall as its lines, not one line of it.
        if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
            flxAlts->AutoSizeRowHeights(0, 0, row, row, 20);
    }
}

void AltsList::subsetflxAltsColWidths() {
    if (!flxAlts || flxAlts->Cols() < 2) return;
    if (ModelFields::viewLocalGlobal(m) != 0 && ModelFields::viewLocalGlobal(m) != 4) {
        flxAlts->setAutoSizeMode(flexAutoSizeColWidth);
        flxAlts->AutoSize(1, 1, false, 200);
    } else {
        flxAlts->setColWidth(1, 0);
    }
    // The names take what the priorities leave of the list's visible width.
    // A list with more rows than it shows gets its scroll bar, maybe only at
    // its next layout: its room is left now, so the bar never covers the
    // priorities.
    const QScrollBar *bar = flxAlts->verticalScrollBar();
    int client = flxAlts->viewport()->width();
    if (bar->maximum() > 0 && !bar->isVisibleTo(flxAlts)) client -= bar->sizeHint().width();
    const int listWidth = int(std::lround(Twips::fromPixelsX(client)));
    flxAlts->setColWidth(0, std::max(0, listWidth - flxAlts->ColWidth(1) - 15));
    flxAlts->setExtendLastCol(true);
}

void AltsList::subSwitchShowAltsOrChildren() {
    if (ModelFields::showAlternativesOrChildren(m) == 1) {
        ModelFields::showAlternativesOrChildren(m) = 2;
    } else if (ModelFields::showAlternativesOrChildren(m) == 2) {
        if (flxAlts) flxAlts->Clear(true, false);
        ModelFields::showAlternativesOrChildren(m) = 1;
        subSetAltFlxText();
    }
    w.updatePriorityTxts();
    subsetflxAltsColWidths();
    if (TreeControl *tree = TreeViews::mtv(m); tree && tree->isVisible()) tree->setFocus();
}

void AltsList::flxAlts_BeforeScrollTip(int row) {
    if (!flxAlts || row < 0 || row >= flxAlts->Rows()) return;
    flxAlts->setScrollTipText(flxAlts->TextMatrix(row, 0).trimmed());
}

void AltsList::flxAlts_Click() {
    if (!flxAlts || flxAlts->Rows() <= 0 || flxAlts->Row() < 0) return;
    flxAlts->setCell(flexcpForeColor, flxAlts->Row(), 0, flxAlts->Row(), flxAlts->Cols() - 1, QColor(0, 0, 255));
}

void AltsList::flxAlts_LostFocus() {
    // Only the pane with the focus is framed.
    if (w.vsElTvRightAltsHolder()) w.vsElTvRightAltsHolder()->setFrameStyle(QFrame::NoFrame);
    if (w.vsElTVTopRight2()) w.vsElTVTopRight2()->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void AltsList::subConnectAltsListEvents() {
    if (!flxAlts) return;
    connect(flxAlts, &FlexGrid::BeforeScrollTip, this, [this](int row) { flxAlts_BeforeScrollTip(row); });
    connect(flxAlts, &FlexGrid::Click, this, [this] { flxAlts_Click(); });
    connect(flxAlts, &FlexGrid::LostFocus, this, [this] { flxAlts_LostFocus(); });
    connect(flxAlts, &FlexGrid::EnterCell, this, [this] { flxAlts_EnterCell(); });
    connect(flxAlts, &FlexGrid::GotFocus, this, [this] { flxAlts_GotFocus(); });
    connect(flxAlts, &FlexGrid::KeyDown, this,
            [this](int &keyCode, int shift) { flxAlts_KeyDown(TreeControl::KeyCodeOf(keyCode), shift); });
    connect(flxAlts, &FlexGrid::MouseDown, this,
            [this](int button, int shift, double x, double y) { flxAlts_MouseDown(button, shift, x, y); });
    connect(flxAlts, &FlexGrid::MouseMove, this,
            [this](int button, int shift, double x, double y) { flxAlts_MouseMove(button, shift, x, y); });
}

void AltsList::flxAlts_EnterCell() {
    if (!flxAlts || flxAlts->Rows() == 0) return;
    FlexGrid &g = *flxAlts;
    // The list is drawn before the document loads; not while a command
    // (hourglass) is changing the list, whose work must not be interleaved.
    if (!pointerBusy()) Guards::Quietly("flxAlts_EnterCell", [&] { Guards::DoEvents(ModelFields::callFromDoEvents(m)); });
    if (holdsFocus(flxAlts) || holdsFocus(w.vsElAltProConHolder())) {
        Guards::Quietly("flxAlts_EnterCell document", [&] {
            const QString aid = listedAID(*this, m, g.Row());
            if (!aid.isEmpty()) w.loadDocument(aid);
        });
        Guards::Quietly("flxAlts_EnterCell focus", [&] {
            if (g.isVisible()) g.setFocus();
        });
        Guards::Quietly("flxAlts_EnterCell pros and cons", [&] {
            if (!w.vsElAltProConHolder() || !w.vsElAltProConHolder()->isVisible()) return;
            w.subDrawProConPane(0);
            if (g.Row() >= 0) g.setCell(flexcpFontBold, g.Row(), 0, true);
            if (w.PCPic1()) w.PCPic1()->setFocus();
        });
    }
    // The pros/cons commands work on the alternative the row shows, by the list's rule
    // (a hidden ideal alternative takes no row).
    Guards::Quietly("flxAlts_EnterCell pros/cons number", [&] {
        const QString aid = listedAID(*this, m, g.Row());
        if (!aid.isEmpty()) w.setgCurrentAltNum(aid.mid(1).toInt());
    });
}

void AltsList::flxAlts_GotFocus() {
    // The pane with the focus is framed.
    if (w.vsElTvRightAltsHolder()) w.vsElTvRightAltsHolder()->setFrameStyle(QFrame::Box | QFrame::Plain);
    if (w.vsElTVTopRight2()) w.vsElTVTopRight2()->setFrameStyle(QFrame::NoFrame);
    flxAlts_EnterCell();
}

void AltsList::flxAlts_KeyDown(int KeyCode, int) {
    if (KeyCode == 46)
        w.mnuEditAlternativeInactivate_Click();
    else if (KeyCode == 113)
        w.mnuEditAltName_Click(QString());
}

void AltsList::flxAlts_MouseDown(int Button, int, double, double) {
    if (pointerBusy() || ModelFields::appFilename(m).isEmpty() || !flxAlts) return;
    FlexGrid &g = *flxAlts;
    if (g.MouseRow() >= 0) g.setRow(g.MouseRow());
    if (Button != 2 || !ModelFields::facilitator(m)) return;
    using namespace TreeSupport;
    w.subSetAltsOrChildrenMenus();
    const bool treeShown = w.vsELTVholder() && w.vsELTVholder()->isVisible();
    w.setToolShown(QStringLiteral("ID_EditalternativeX_6"), treeShown, treeShown);
    Guards::Quietly("flxAlts_MouseDown document", [&] {
        const QString aid = listedAID(*this, m, g.Row());
        if (!aid.isEmpty()) w.loadDocument(aid);
    });
    w.setToolShown(QStringLiteral("ID_Editinformation"), true, true);
    {
        // The tree's got-focus handler leaves the alternative's document shown meanwhile.
        FlagGuard<bool> popup(mAltsPopupOpen, true);
        try {
            if (!w.tlbMain()) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("no toolbar"));
            w.tlbMain()->PopupMenu(QStringLiteral("ID_EditAlterntive"), QCursor::pos());
        } catch (const QvError &) {
            Prompt::MsgBox(QStringLiteral("Can not display a popup menu if form is disabled "), Prompt::vbExclamation,
                           QStringLiteral("Quorvane"), w.widget());
        }
    }
    w.setToolShown(QStringLiteral("ID_Editinformation"), false, false);
}

void AltsList::flxAlts_MouseMove(int, int, double, double) { w.setStatusBarCaption(QString()); }
