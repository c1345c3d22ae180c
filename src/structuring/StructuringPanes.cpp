// The structuring panes' controls and events: the button bars, the boxes and
// markers, the pointer and the keys on boxes and pictures, the drags through
// the process-wide drag manager, the layout of the pros/cons pane and the
// events of the grid of all pros and cons.
#include "structuring/PaneSupport.h"

#include "common/Guards.h"
#include "common/strBas.h"
#include "hierarchy/EditSupport.h"
#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "structuring/PaneState.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include "hierarchy/TreeViews.h"
#include "model/ops/StructuringEdits.h"

using namespace PaneSupport;

// Builds the controls of the cluster view and the pros/cons pane and turns their events into calls
// of strBas functions. Mouse and key events pass through eventFilter, which converts pixels to
// twips and picks the handler. Drags run through one shared TreeDragManager whose signals reach
// the panes of every model, so the target's window is checked first. Boxes live in ObjItem and
// PCitem, with a hidden template in slot 0. Followers of the model's changes redraw a pane on show
// or leave it for its next showing.
PaneState &gPanes() {
    static PaneState state;
    return state;
}

namespace {

// Positions are kept in twips and drawn in pixels: px and py go to whole pixels, tx and ty go
// back. A round trip can lose a fraction, so calculate in twips and convert last.
int px(double twips) { return Twips::toPixelsX(twips); }
int py(double twips) { return Twips::toPixelsY(twips); }
double tx(double pixels) { return pixels * Twips::perPixelX(); }
double ty(double pixels) { return pixels * Twips::perPixelY(); }
// A missing widget measures 0, so callers need no test of their own.
double twipsW(const QWidget *w) { return w ? Twips::fromPixelsX(w->width()) : 0; }
double twipsH(const QWidget *w) { return w ? Twips::fromPixelsY(w->height()) : 0; }

// Button codes as the handlers compare them: 1 left, 2 right, 4 middle. A move event names no
// button and gives 0, which is why gBandButton remembers the one pressed.
int buttonOf(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0; }

QPushButton *barButton(const char *name, const char *caption, int left, int top, int width, int height, QWidget *bar) {
    auto *b = new QPushButton(QString::fromUtf8(caption), bar);
    b->setObjectName(QString::fromLatin1(name));
    // Never narrower than its caption in the desktop's font.
    b->setGeometry(px(left), py(top), std::max(px(width), b->sizeHint().width()), py(height));
    return b;
}

// A dot of 90 by 90 twips made from a PaneBox. Its index of -1 and its own object name keep it
// from being taken for a numbered box in eventFilter and the drag handlers.
PaneBox *marker(QWidget *parent, const char *name) {
    auto *dot = new PaneBox(parent, QString::fromLatin1(name), -1);
    dot->setFrameStyle(QFrame::NoFrame);
    dot->setBackColor(QColor(0, 0, 128));
    dot->setWidth(90);
    dot->setHeight(90);
    dot->Move(0, 0);
    dot->show();
    return dot;
}

} // namespace

// ============================================================================
// PaneBox
// ============================================================================

PaneBox::PaneBox(QWidget *parent, const QString &name, int index) : QLabel(parent), mIndex(index) {
    setObjectName(name);
    // Without this a QLabel guesses the format, and typed text that looks like markup would be
    // rendered instead of shown.
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setIndent(Twips::toPixelsX(60));
    // The default colours are only stored values until these calls put them into the palette.
    setBackColor(mBack);
    setForeColor(mFore);
    place();
}

// The twips are the real position and the widget's geometry is derived from them, so rounding does
// not add up over repeated moves. Each side is at least one pixel, even for a size of 0.
void PaneBox::place() { setGeometry(px(mLeft), py(mTop), std::max(1, px(mWidth)), std::max(1, py(mHeight))); }
void PaneBox::setLeft(double v) { mLeft = v; place(); }
void PaneBox::setTop(double v) { mTop = v; place(); }
void PaneBox::setWidth(double v) { mWidth = v; place(); }
void PaneBox::setHeight(double v) { mHeight = v; place(); }
// Stores both coordinates before placing, where setLeft followed by setTop would move the widget
// twice.
void PaneBox::Move(double left, double top) {
    mLeft = left;
    mTop = top;
    place();
}

void PaneBox::setCaption(const QString &caption) {
    // An unchanged caption emits no Change, so the box is not fitted to its text again.
    if (caption == text()) return;
    setText(caption);
    emit Change();
}

void PaneBox::setBackColor(const QColor &c) {
    mBack = c;
    QPalette p = palette();
    // The Window role shows because the constructor turned on autoFillBackground.
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

void PaneBox::setForeColor(const QColor &c) {
    mFore = c;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

// ============================================================================
// The panes' controls
// ============================================================================

namespace {
// Each model's panes, made with its window's controls and gone with them.
QHash<const ModelContext *, StructuringPanes *> &allPanes() {
    static QHash<const ModelContext *, StructuringPanes *> panes;
    return panes;
}
} // namespace

// Null for a model that has no panes, so callers must test the result.
StructuringPanes *StructuringPanes::of(const ModelContext &model) { return allPanes().value(&model, nullptr); }

// The parent widget is read from panesHost while the base class is set up, which happens before
// the member takes the pointer over. In the body panesHost is empty; use host there. It must not
// be null on entry.
StructuringPanes::StructuringPanes(ModelContext &panesModel, std::unique_ptr<StructuringHost> panesHost, const Pictures &windowPictures)
    : QObject(panesHost->widget()), model(panesModel), pictures(windowPictures), host(std::move(panesHost)) {
    auto *const ObjPic1 = pictures.ObjPic1;
    auto *const PCPic1 = pictures.PCPic1;
    auto *const vp = pictures.vp;
    auto *const PCs = host->PCs();
    auto *const picClusterPaneTopHolder = pictures.picClusterPaneTopHolder;
    setObjectName(QStringLiteral("StructuringPanes"));
    // Entered under the model's address; the destructor takes the entry out again.
    allPanes().insert(&model, this);
    TreeDragManager &drag = TreeDragManager::instance();
    // ---- cluster view: the picture sits below the button bar, which stays at the top while it scrolls ----
    if (vp && ObjPic1) {
        // setWidget deletes the widget a scroll area still holds, so the picture is taken out
        // before the sheet is put in its place.
        QWidget *picture = vp->takeWidget();
        auto *sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("vpSheet"));
        sheet->setAutoFillBackground(true);
        picture->setParent(sheet);
        picture->move(0, py(360));
        // eventFilter repeats this sum whenever ObjPic1 is resized; the 360 twips must agree in
        // all three places.
        sheet->resize(picture->width(), picture->height() + py(360));
        sheet->installEventFilter(this);
        vp->setWidget(sheet);
        vp->setBackgroundRole(QPalette::Window);
        ObjPic1->setFocusPolicy(Qt::StrongFocus);
        ObjPic1->installEventFilter(this);
        // Without tracking, moves are reported only while a button is down, which is when the
        // selection band is drawn.
        ObjPic1->setMouseTracking(false);
        drag.RegisterTarget(ObjPic1);
        if (picClusterPaneTopHolder) picClusterPaneTopHolder->raise();
        ImageDot = marker(ObjPic1, "ImageDot");
        Shape1 = new QFrame(ObjPic1);
        Shape1->setObjectName(QStringLiteral("Shape1"));
        Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
        Shape1->hide();
        // Box i stands for tree node i. Slot 0 is the template, and node 1 is the parent under
        // which the handlers below add new objectives.
        ObjItem.resize(std::max<size_t>(ObjItem.size(), 2));
        auto *templ = new PaneBox(ObjPic1, QStringLiteral("ObjItem"), 0);
        templ->hide();
        ObjItem[0] = templ;
    }
    if (QWidget *bar = picClusterPaneTopHolder) {
        cmdAddObjective = barButton("cmdAddObjective", "&Objective / criterion / group", 120, 0, 2304, 360, bar);
        cmdOrganize = barButton("cmdOrganize", "Organi&ze", 2640, 0, 900, 360, bar);
        cmdDeleteAll = barButton("cmdDeleteAll", "&Delete All", 3600, 0, 1100, 360, bar);
        // A button widened for its caption pushes the ones after it along.
        const int gap = px(216);
        // With a gap of 14 pixels and the first button ending at 190, a second button at 176 moves
        // to 204. The next line measures from the second button's new place, so the two must stay
        // in this order.
        if (cmdOrganize->x() < cmdAddObjective->geometry().right() + gap) cmdOrganize->move(cmdAddObjective->geometry().right() + gap, cmdOrganize->y());
        if (cmdDeleteAll->x() < cmdOrganize->geometry().right() + gap) cmdDeleteAll->move(cmdOrganize->geometry().right() + gap, cmdDeleteAll->y());
        cmdDeleteAll->hide();
        connect(cmdAddObjective, &QPushButton::clicked, this, [this] { cmdAddObjective_Click(); });
        connect(cmdOrganize, &QPushButton::clicked, this, [this] { cmdOrganize_Click(); });
    }
    // ---- pros/cons pane ----
    if (QWidget *bar = pictures.picProConPaneTopHolder) {
        // The index is the type handed to subAddProCon: 1 for a pro, 2 for a con.
        cmdAddProCon[1] = barButton("cmdAddProCon_1", "Add &Pro", 1000, 0, 1150, 375, bar);
        cmdOrganizePC = barButton("cmdOrganizePC", "&Organize", 2400, 0, 975, 375, bar);
        cmdAddProCon[2] = barButton("cmdAddProCon_2", "Add &Con", 3600, 0, 1150, 375, bar);
        connect(cmdAddProCon[1], &QPushButton::clicked, this, [this] { cmdAddProCon_Click(1); });
        connect(cmdAddProCon[2], &QPushButton::clicked, this, [this] { cmdAddProCon_Click(2); });
        connect(cmdOrganizePC, &QPushButton::clicked, this, [this] { cmdOrganizePC_Click(); });
    }
    if (PCPic1) {
        // The frame is the window onto the picture: PCVscroll_Change slides PCPic1 inside it.
        PicFrame = PCPic1->parentWidget();
        PCPic1->installEventFilter(this);
        drag.RegisterTarget(PCPic1);
        pcImageDot = marker(PCPic1, "pcImageDot");
        // Slot 0 holds the template and the other slots are indexed by record id.
        PCitem.resize(std::max<size_t>(PCitem.size(), 1));
        auto *templ = new PaneBox(PCPic1, QStringLiteral("PCitem"), 0);
        templ->setBackColor(QColor(0x00, 0xC0, 0xC0));
        templ->hide();
        PCitem[0] = templ;
    }
    // Watched for its Resize, which lays the pane out again.
    if (host->vsElAltProConHolder()) host->vsElAltProConHolder()->installEventFilter(this);
    if (QScrollBar *scroll = pictures.PCVscroll) connect(scroll, &QScrollBar::valueChanged, this, [this] { PCVscroll_Change(); });
    // ---- the grid of all pros and cons ----
    if (PCs) {
        drag.RegisterTarget(PCs);
        connect(PCs, &FlexGrid::MouseDown, this, [this](int button, int, double x, double y) { PCs_MouseDown(button, x, y); });
        connect(PCs, &FlexGrid::AfterUserResize, this, [this](int, int) { PCs_AfterUserResize(); });
    }
    // Giving this object as the context ends the connection with it, since the manager is shared
    // by the process and goes on without these panes.
    connect(&drag, &TreeDragManager::Over, this,
            [this](QWidget *target, QWidget *source, const QPoint &pos, int) { dragOver(target, source, pos); });
    connect(&drag, &TreeDragManager::Dropped, this,
            [this](QWidget *target, QWidget *source, const QPoint &pos) { dropped(target, source, pos); });
    // Comes last because the followers draw on the controls made above.
    followTheModel();
}

namespace {

bool onShow(const QWidget *w) { return w && w->isVisible(); }

// A change of the hierarchy's shape or names, which the cluster view shows.
bool hierarchyShape(const ModelChange &c) { return c.kind == ModelChange::Nodes && c.tree == ModelChange::Hierarchy; }

// A change of an element's notes (the pros and cons name their alternative
// or node) or of the alternatives, which the pros/cons panes show.
bool notesOrAlternatives(const ModelChange &c) {
    return c.kind == ModelChange::Alternatives || (c.kind == ModelChange::Documents && !c.id.isEmpty());
}

} // namespace

// Each follower pairs a test that picks the changes it wants with an action that redraws its pane.
// A pane not on show is left alone or has its loaded flag cleared.
void StructuringPanes::followTheModel() {
    ModelChanges &changes = model.changes();
    // This test also writes: a change that leaves the hierarchy's shape alone can clear
    // mClusterviewLoaded and still be refused. It must therefore see the changes even when no
    // redraw is wanted.
    auto clusterWants = [this](const ModelChange &c) {
        if (hierarchyShape(c)) return true;
        // What the nodes define (their tree unchanged) and the active
        // alternatives it lists are drawn as the view is next shown.
        if ((c.kind == ModelChange::Nodes && c.tree != ModelChange::Trash) || c.kind == ModelChange::Alternatives)
            model.mClusterviewLoaded = false;
        return false;
    };
    clusterFollower = std::make_unique<ChangeFollower>(changes, clusterWants, [this](const ChangeFollower::Pending &) {
        if (onShow(host->vsElClusterHolder())) {
            strBas::subDrawClusterView(*this, false);
            model.mClusterviewLoaded = true;
        } else {
            model.mClusterviewLoaded = false;   // drawn anew when it is next shown
        }
    });
    proConFollower = std::make_unique<ChangeFollower>(changes, notesOrAlternatives, [this](const ChangeFollower::Pending &what) {
        // A pane not on show is drawn as it is shown.
        if (!onShow(host->vsElAltProConHolder())) return;
        // A change of the alternatives or of the documents as a whole redraws at once. Otherwise
        // an id must name the alternative on show: with gCurrentAltNum at 3, both A3 and a3 match
        // and A4 does not.
        bool shown = what.has(ModelChange::Alternatives) || what.whole(ModelChange::Documents);
        const QString aid = QStringLiteral("A") + QString::number(gCurrentAltNum);
        for (const QString &id : what.ids(ModelChange::Documents)) shown = shown || id.compare(aid, Qt::CaseInsensitive) == 0;
        if (shown) strBas::subDrawProConPane(*this, 0);
    });
    allProConsFollower = std::make_unique<ChangeFollower>(changes, notesOrAlternatives, [this](const ChangeFollower::Pending &) {
        if (onShow(host->vsElTvRightPCs())) strBas::subFillAllProsCons(*this);
        else model.mAllProConsLoaded = false;   // filled again when it is next shown
    });
    for (ChangeFollower *f : {clusterFollower.get(), proConFollower.get(), allProConsFollower.get()}) f->setEditor(f);
}

// Without this, of would go on handing out a pointer to destroyed panes.
StructuringPanes::~StructuringPanes() { allPanes().remove(&model); }

// An index out of range, an emptied slot and a widget that is no PaneBox all give null, so a test
// of the pointer is enough.
PaneBox *StructuringPanes::objItem(int i) const {
    if (i < 0 || size_t(i) >= ObjItem.size()) return nullptr;
    return qobject_cast<PaneBox *>(ObjItem[size_t(i)].data());
}

// Looked up by record id, not by the record's position in mcProCons.
PaneBox *StructuringPanes::pcItem(int id) const {
    if (id < 0 || size_t(id) >= PCitem.size()) return nullptr;
    return qobject_cast<PaneBox *>(PCitem[size_t(id)].data());
}

// Replaces the box in slot i, if there is one. The index must not be negative, since it is
// converted to size_t, and 0 would replace the template.
PaneBox *StructuringPanes::newObjItem(int i) {
    if (ObjItem.size() <= size_t(i)) ObjItem.resize(size_t(i) + 1);
    if (QWidget *old = ObjItem[size_t(i)].data()) {
        old->hide();
        old->deleteLater();
    }
    auto *b = new PaneBox(pictures.ObjPic1, QStringLiteral("ObjItem"), i);
    if (const PaneBox *t = objItem(0)) {
        b->setWidth(t->Width());
        b->setHeight(t->Height());
    }
    b->hide();
    b->installEventFilter(this);
    TreeDragManager::instance().RegisterTarget(b);
    ObjItem[size_t(i)] = b;
    return b;
}

// As newObjItem, for a record id, and with the box tied to its text so that a new caption fits it
// again.
PaneBox *StructuringPanes::newPCitem(int id) {
    // Ids index the list directly: id 40 makes it 41 slots long, with null in the slots of ids
    // that have no box.
    if (PCitem.size() <= size_t(id)) PCitem.resize(size_t(id) + 1);
    if (QWidget *old = PCitem[size_t(id)].data()) {
        old->hide();
        old->deleteLater();
    }
    auto *b = new PaneBox(pictures.PCPic1, QStringLiteral("PCitem"), id);
    if (const PaneBox *t = pcItem(0)) {
        b->setWidth(t->Width());
        b->setHeight(t->Height());
    }
    // Stays hidden until the caller has placed it; subAddProCon and subDrawProConPane show it
    // afterwards.
    b->hide();
    b->installEventFilter(this);
    TreeDragManager::instance().RegisterTarget(b);
    // The handler is given the id and not the box, so no caption may be set until the slot is
    // filled just below.
    connect(b, &PaneBox::Change, this, [this, id] { strBas::subFitItemToText(*this, 1, id); });
    PCitem[size_t(id)] = b;
    return b;
}

// Drops the selection, the grab point, the band and the boxes, but keeps the templates and the
// markers. The box in ObjItem's slot 1 is deleted too, although the slot itself stays.
void StructuringPanes::reset() {
    mSelected.clear();
    gPrevSelectedItem = 0;
    gGrabX = gGrabY = gGrabSum = 0;
    gBandStartX = gBandStartY = 0;
    gBandButton = 0;
    gDraggedProConText.clear();
    for (auto *boxes : {&ObjItem, &PCitem})
        for (size_t i = boxes->size(); i > 1; --i)
            if (QWidget *w = (*boxes)[i - 1].data()) {
                w->hide();
                w->deleteLater();
            }
    ObjItem.resize(std::min<size_t>(ObjItem.size(), 2));
    PCitem.resize(std::min<size_t>(PCitem.size(), 1));
    if (ImageDot) ImageDot->Move(0, 0);
    // subDrawProConPane reads 0, 0 as not placed and then puts the marker below the last box.
    if (pcImageDot) pcImageDot->Move(0, 0);
}

// Compares top-level windows, which tells this window's boxes and pictures from those of another
// session.
bool StructuringPanes::ownControl(QWidget *w) const { return w && w->window() == host->widget(); }

// ============================================================================
// Widget events to handlers
// ============================================================================

bool StructuringPanes::eventFilter(QObject *watched, QEvent *event) {
    auto *const ObjPic1 = pictures.ObjPic1;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize) {
        if (w == ObjPic1 && w->parentWidget())
            w->parentWidget()->resize(w->width(), w->height() + py(360));
        else if (w == host->vsElAltProConHolder())
            vsElAltProConHolder_Resize();
        // A resize is only observed: returning false lets the widget handle it too.
        return false;
    }
    auto *box = qobject_cast<PaneBox *>(w);
    // Boxes are told apart by the object names newObjItem and newPCitem give them, so renaming
    // them there breaks the routing here and in the drag handlers.
    const bool cluster = box && box->objectName() == QLatin1String("ObjItem");
    const bool proCon = box && box->objectName() == QLatin1String("PCitem");
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick ||
        type == QEvent::MouseMove) {
        auto *e = static_cast<QMouseEvent *>(event);
        const double x = tx(e->position().x()), y = ty(e->position().y());
        const int button = buttonOf(e->button());
        const int shift = TreeControl::ShiftOf(e->modifiers());
        if (cluster) {
            if (type == QEvent::MouseButtonPress) ObjItem_MouseDown(box->index(), button, shift, x, y);
            else if (type == QEvent::MouseButtonRelease) ObjItem_MouseUp(box->index());
            else if (type == QEvent::MouseButtonDblClick) ObjItem_DblClick(box->index());
            // Consumed for the whole group of mouse events, so a press on a box does not also
            // count as a press on the picture behind it.
            return true;
        }
        if (proCon) {
            if (type == QEvent::MouseButtonPress) PCitem_MouseDown(box->index(), button, x, y);
            else if (type == QEvent::MouseButtonRelease) PCitem_MouseUp(box->index());
            else if (type == QEvent::MouseButtonDblClick) PCitem_DblClick(box->index());
            return true;
        }
        if (w == ObjPic1) {
            if (type == QEvent::MouseButtonPress) ObjPic1_MouseDown(button, x, y);
            else if (type == QEvent::MouseMove) ObjPic1_MouseMove(x, y);
            else if (type == QEvent::MouseButtonRelease) ObjPic1_MouseUp(x, y);
            return true;
        }
        if (w == pictures.PCPic1 && type == QEvent::MouseButtonPress) {
            PCPic1_MouseDown(x, y);
            return true;
        }
        return false;
    }
    if (type == QEvent::KeyPress) {
        const int code = TreeControl::KeyCodeOf(static_cast<QKeyEvent *>(event)->key());
        if (w == ObjPic1) {
            ObjPic1_KeyDown(code);
            // The one code ObjPic1_KeyDown acts on is consumed; other keys go on to their usual
            // handling.
            return code == 46;
        }
        if (w == pictures.PCPic1) {
            PCPic1_KeyDown(code);
            // These are the codes PCPic1_KeyDown handles. They are consumed even when there is no
            // row to move to.
            return code == 38 || code == 40 || code == 46;
        }
    }
    return false;
}

// Only the cluster view reacts while a drag passes over it; the pros/cons pane and the grid wait
// for the drop.
void StructuringPanes::dragOver(QWidget *target, QWidget *source, const QPoint &pos) {
    if (!ownControl(target)) return;
    auto *box = qobject_cast<PaneBox *>(target);
    if (box && box->objectName() == QLatin1String("ObjItem")) ObjItem_DragOver(box->index(), source, tx(pos.x()), ty(pos.y()));
    else if (target == pictures.ObjPic1) ObjPic1_DragOver(source, tx(pos.x()), ty(pos.y()));
}

void StructuringPanes::dropped(QWidget *target, QWidget *source, const QPoint &pos) {
    if (!ownControl(target)) return;
    const double x = tx(pos.x()), y = ty(pos.y());
    auto *box = qobject_cast<PaneBox *>(target);
    if (box && box->objectName() == QLatin1String("ObjItem")) ObjItem_DragDrop(box->index(), source, x, y);
    else if (box && box->objectName() == QLatin1String("PCitem")) PCitem_DragDrop(box->index(), source, x, y);
    else if (target == pictures.ObjPic1) ObjPic1_DragDrop(source, x, y);
    else if (target == pictures.PCPic1) PCPic1_DragDrop(source, x, y);
    else if (target == host->PCs()) PCs_DragDrop(source);
}

// ============================================================================
// Cluster view: pointer and keys
// ============================================================================

void StructuringPanes::ObjItem_MouseDown(int index, int button, int shift, double x, double y) {
    // The grab point is where the box was pressed, in twips from its own corner, and the drag
    // begins with the press itself. Button 2 just gives the picture the focus.
    if (!model.mFacilitator) return;
    if (button != 2) {
        gGrabX = x;
        gGrabY = y;
        gGrabSum = x + y;
        // Exactly 1 makes the drop a copy; any other value, a combination included, makes it a
        // move.
        host->setDragCopy(shift == 1);
        if (PaneBox *b = objItem(index)) TreeDragManager::instance().Begin(b, model.mSessionID);
    }
    if (pictures.ObjPic1) pictures.ObjPic1->setFocus();
}

// Qt sends the release to the box that was pressed, not to the widget under the pointer, so the
// drop is made at the cursor's screen position. A drag that began in another window is left alone.
void StructuringPanes::ObjItem_MouseUp(int) {
    TreeDragManager &drag = TreeDragManager::instance();
    if (drag.IsDragging() && ownControl(drag.SourceControl())) drag.DropAt(QCursor::pos());
    if (pictures.ObjPic1) pictures.ObjPic1->setFocus();
}

void StructuringPanes::ObjItem_DblClick(int) {
    // Declared first and therefore destroyed last, after the changes made below it. The editing
    // handlers that follow open in the same way, each naming the follower of the pane it works on.
    const PaneEdit editing(model, clusterFollower);
    if (model.mFacilitator) strBas::subEditItemText(*this, 4);
}

namespace {

// The further a box is out of view, the larger the step, in twips: with limits of 240 and 480, a
// distance of 100 gives 10, 300 gives 20 and 600 gives 50.
double scrollStep(double d, double first, double second) { return d < first ? 10 : d < second ? 20 : 50; }

// In twips: mDown and mRight are the margins inside the visible edge where scrolling starts, gDown
// and gRight the room added when the picture grows. v1, v2 and h1, h2 are the limits for
// scrollStep down and across.
struct DragConstants {
    double mDown, gDown, mRight, gRight, v1, v2, h1, h2;
};

// Keeps a dragged box in view: scrolls the viewport and grows the picture.
void keepInView(StructuringPanes &p, QWidget *source, double x, double y, const DragConstants &c) {
    auto *const ObjPic1 = p.pictures.ObjPic1;
    auto *const vp = p.pictures.vp;
    auto *const picClusterPaneTopHolder = p.pictures.picClusterPaneTopHolder;
    auto *src = qobject_cast<PaneBox *>(source);
    // A source that is not a cluster box, and the template too, gives 0 and ends the work here.
    const int a = src && src->objectName() == QLatin1String("ObjItem") ? src->index() : 0;
    if (a <= 0 || float(x + y) == float(p.gGrabSum) || !vp || !ObjPic1) return;
    PaneBox *box = p.objItem(a);
    if (!box) return;
    // Where the box would lie if dropped now: with the pointer at 3000 and the box grabbed 200
    // from its left edge, it starts at 2800.
    const double left = x - p.gGrabX, top = y - p.gGrabY;
    const double right = left + box->Width(), bottom = top + box->Height();
    QScrollBar *v = vp->verticalScrollBar(), *h = vp->horizontalScrollBar();
    const double scrollTop = ty(v->value()), scrollLeft = tx(h->value());
    const double visibleBottom = scrollTop + twipsH(vp->viewport()), visibleRight = scrollLeft + twipsW(vp->viewport());
    // ObjPic1_DragOver returns at once while mIE is set, so a drag report that arrives during the
    // resizing or scrolling below does not scroll a second time.
    FlagGuard<bool> program(p.model.mIE, true);
    // One direction is served per report, downwards first. With the visible bottom at 6000 and a
    // margin of 264, a box ending at 5900 is 164 past the limit.
    if (bottom - (visibleBottom - c.mDown) > 0) {
        // The picture grows before the bar moves, because a scroll bar cuts setValue off at its
        // range.
        if (bottom + c.gDown > twipsH(ObjPic1)) ObjPic1->resize(ObjPic1->width(), py(bottom + c.gDown));
        v->setValue(v->value() + py(scrollStep(bottom - (visibleBottom - c.mDown), c.v1, c.v2)));
    } else if (top < scrollTop) {
        if (scrollTop > 0) v->setValue(v->value() - py(scrollStep(scrollTop - top, c.v1, c.v2)));
    } else if (right > visibleRight - c.mRight) {
        if (right + c.gRight > twipsW(ObjPic1)) {
            ObjPic1->resize(px(right + c.gRight), ObjPic1->height());
            if (picClusterPaneTopHolder) picClusterPaneTopHolder->resize(ObjPic1->width(), picClusterPaneTopHolder->height());
        }
        // Switching automatic scrolling off stops the sideways scrolling alone: the picture still
        // grows to the right, and vertical scrolling goes on.
        if (p.model.mClusterviewAutoScroll)
            h->setValue(h->value() + px(scrollStep(right - (visibleRight - 132), c.h1, c.h2)));
    } else if (left < scrollLeft) {
        if (scrollLeft > 0 && p.model.mClusterviewAutoScroll)
            h->setValue(h->value() - px(scrollStep(scrollLeft - left, c.h1, c.h2)));
    }
}

} // namespace

void StructuringPanes::ObjItem_DragOver(int index, QWidget *source, double x, double y) {
    PaneBox *over = objItem(index);
    if (!over) return;
    // The pointer is given relative to the box under it; adding that box's place turns it into a
    // position on the picture, which keepInView expects.
    keepInView(*this, source, x + over->Left(), y + over->Top(), {264, 720, 1.1, 3, 240, 480, 120, 240});
    model.mIE = false;
}

void StructuringPanes::ObjPic1_DragOver(QWidget *source, double x, double y) {
    if (!model.mFacilitator || model.mIE) return;
    keepInView(*this, source, x, y, {1.1, 920, 132, 360, 120, 240, 120, 240});
}

// The start is kept for any button, because ObjPic1_MouseUp compares against it. The band itself
// is drawn for button 1 alone.
void StructuringPanes::ObjPic1_MouseDown(int button, double x, double y) {
    gBandStartX = x;
    gBandStartY = y;
    gBandButton = button;
    if (button == 1 && Shape1) {
        Shape1->setGeometry(px(x), py(y), 0, 0);
        Shape1->show();
        Shape1->raise();
    }
}

void StructuringPanes::ObjPic1_MouseMove(double x, double y) {
    if (gBandButton != 1 || !Shape1) return;
    const double w = x - gBandStartX, h = y - gBandStartY;
    // The band can be drawn in any direction: starting at 1000 with the pointer at 400, it lies at
    // 400 and is 600 wide.
    const double left = w >= 0 ? gBandStartX : x, top = h >= 0 ? gBandStartY : y;
    Shape1->setGeometry(px(left), py(top), px(std::abs(w)), py(std::abs(h)));
}

// A plain click moves the insertion marker. A band adds an objective placed at the band's starting
// point and moves the groups caught inside it under the new one.
void StructuringPanes::ObjPic1_MouseUp(double x, double y) {
    const PaneEdit editing(model, clusterFollower);
    auto *const ObjPic1 = pictures.ObjPic1;
    // Both ways out call this; it ends the band and shows the picture again, which is hidden while
    // the groups are moved.
    const auto done = [this, ObjPic1] {
        gBandButton = 0;
        if (Shape1) Shape1->hide();
        if (ObjPic1) ObjPic1->show();
    };
    // A start of 0 is what reset leaves behind and counts as no band.
    if (gBandStartX == 0 || (x == gBandStartX && y == gBandStartY)) {
        ImageDot->Move(x, y);
        done();
        return;
    }
    const double left = std::min(x, gBandStartX), right = std::max(x, gBandStartX);
    const double top = std::min(y, gBandStartY), bottom = std::max(y, gBandStartY);
    const int before = TreeViews::mtv(model) ? TreeViews::mtv(model)->NodeCount() : 0;
    ImageDot->Move(gBandStartX, gBandStartY);
    strBas::subAddObjective(*this, nodeAt(*this, 1), 0, 0, false);
    // The new node is taken to be the last, so the count is also its index. An unchanged count
    // means that no objective was added, and nothing is moved.
    const int k = TreeViews::mtv(model) ? TreeViews::mtv(model)->NodeCount() : 0;
    if (k != before && k > 1) {
        if (ObjPic1) ObjPic1->hide();
        const TreeNode group = nodeAt(*this, k);
        // Leaves out node 1, the parent, and k, the new group itself.
        for (int i = k - 1; i >= 2; --i) {
            PaneBox *b = objItem(i);
            if (!b || !isGroup(*this, i)) continue;
            // Only the top left corner decides. With a band from 1000 to 3000, a box starting at
            // 2900 is taken even if it runs out of the band, and one starting at 900 is not.
            if (b->Left() >= left && b->Top() >= top && b->Left() <= right && b->Top() <= bottom)
                model.moveHierarchyPlex(nodeAt(*this, i).Key(), group.Key(), 0);   // the tree redraws
        }
        // Done once, after the last move and before the new group is laid out.
        EditSupport::recordParents(model);
        strBas::subLayoutGroup(*this, k);
        if (PaneBox *b = objItem(k)) ImageDot->setTop(b->Top() + b->Height() + 0.2);
    }
    done();
}

void StructuringPanes::ObjPic1_KeyDown(int keyCode) {
    const PaneEdit editing(model, clusterFollower);
    if (model.mFacilitator && keyCode == 46) strBas::subDeleteSelectedItem(*this, 0);
}

// ============================================================================
// Pros/cons pane: pointer and keys
// ============================================================================

void StructuringPanes::PCitem_MouseDown(int index, int button, double x, double y) {
    PaneBox *b = pcItem(index);
    if (!b) return;
    if (button == 2) {
        // Button 2 sends the box behind those that overlap it, so a covered one can be reached; it
        // neither selects nor drags.
        b->lower();
    } else {
        gCurrentAltNum = qint16(currentAlternative(*this));
        // The selection is kept per alternative. The old id is read before it is overwritten, and
        // both captions are shown again once the new one is stored.
        const int old = gSelectedItem(gCurrentAltNum);
        gSelectedItem(gCurrentAltNum) = index;
        if (old > 0) strBas::subShowItemCaption(*this, 1, old);
        strBas::subShowItemCaption(*this, 1, index);
        gGrabX = x;
        gGrabY = y;
        TreeDragManager::instance().Begin(b, model.mSessionID);
    }
    if (pictures.PCPic1) pictures.PCPic1->setFocus();
}

void StructuringPanes::PCitem_MouseUp(int) {
    TreeDragManager &drag = TreeDragManager::instance();
    if (drag.IsDragging() && ownControl(drag.SourceControl())) drag.DropAt(QCursor::pos());
    if (pictures.PCPic1) pictures.PCPic1->setFocus();
}

void StructuringPanes::PCitem_DblClick(int) {
    const PaneEdit editing(model, proConFollower);
    strBas::subEditItemText(*this, 3);
}

namespace {
// Only this pane's own boxes move in it; every other source is ignored.
PaneBox *ownProConBox(StructuringPanes &p, QWidget *source) {
    auto *b = qobject_cast<PaneBox *>(source);
    // Another window's boxes bear the same name, so the window is compared as well. Index 0 is the
    // template, which must not be moved.
    if (!b || b->objectName() != QLatin1String("PCitem") || b->window() != p.host->widget() || b->index() <= 0) return nullptr;
    return b;
}
} // namespace

void StructuringPanes::PCitem_DragDrop(int index, QWidget *source, double x, double y) {
    const PaneEdit editing(model, proConFollower);
    PaneBox *dragged = ownProConBox(*this, source);
    PaneBox *target = pcItem(index);
    if (!dragged || !target) return;
    // The pointer on the picture, less the grab point: the box lands where it was dropped.
    dragged->Move(target->Left() + x - gGrabX, target->Top() + y - gGrabY);
    // The dragged box is the selected one, because PCitem_MouseDown selected it before the drag
    // began.
    strBas::subSaveItemPositions(*this, std::max(1, int(gCurrentAltNum)), gSelectedItem(gCurrentAltNum));
}

void StructuringPanes::PCPic1_DragDrop(QWidget *source, double x, double y) {
    const PaneEdit editing(model, proConFollower);
    PaneBox *dragged = ownProConBox(*this, source);
    if (!dragged) return;
    // The pointer is already measured on the picture here, so there is no target position to add.
    dragged->Move(x - gGrabX, y - gGrabY);
    strBas::subSaveItemPositions(*this, std::max(1, int(gCurrentAltNum)), gSelectedItem(gCurrentAltNum));
}

// Marks the place for the next pro or con by hand; subAddProCon returns to automatic placing once
// it has been added.
void StructuringPanes::PCPic1_MouseDown(double x, double y) {
    if (pcImageDot) pcImageDot->Move(x, y);
    gAutoPlaceProCon = false;
}

void StructuringPanes::PCPic1_KeyDown(int keyCode) {
    const PaneEdit editing(model, proConFollower);
    FlexGrid *g = host->flxAlts();
    if ((keyCode == 38 || keyCode == 40) && g && g->Rows() > 0) {
        const int last = g->Rows() - 1;
        const int row = g->Row();
        // Wraps at both ends: in a list of rows 0 to 3, going up from 0 leads to 3 and going down
        // from 3 leads to 0. Without a current row, up goes to the last row and down to the first.
        if (keyCode == 38) g->setRow(row <= 0 ? last : row - 1);
        else g->setRow(row >= last ? 0 : row + 1);
        strBas::subDrawProConPane(*this, 0);
    } else if (keyCode == 46) {
        strBas::subDeleteSelectedItem(*this, 1);
    }
}

// ============================================================================
// Button bars and the pros/cons pane's layout
// ============================================================================

void StructuringPanes::cmdAddObjective_Click() {
    const PaneEdit editing(model, clusterFollower);
    if (pointerBusy()) return;
    strBas::subAddObjective(*this, nodeAt(*this, 1), 0, 0, false);
}

void StructuringPanes::cmdOrganize_Click() {
    const PaneEdit editing(model, clusterFollower);
    strBas::subOrganizeClusterView(*this, false, false);
}

void StructuringPanes::cmdAddProCon_Click(int index) {
    const PaneEdit editing(model, proConFollower);
    strBas::subAddProCon(*this, index);
    QWidget *holder = host->vsElAltProConHolder();
    // The picture needs the focus for its keys to work after the prompt. The visibility test
    // matters because subAddProCon may have switched to the tree when there were no alternatives.
    if (holder && holder->isVisible() && pictures.PCPic1) pictures.PCPic1->setFocus();
}

// Stacks the current alternative's pros in one column and its cons in another, in collection
// order, and saves each new position. A list of fewer than two slots holds no box besides the
// template.
void StructuringPanes::cmdOrganizePC_Click() {
    const PaneEdit editing(model, proConFollower);
    auto *const PCPic1 = pictures.PCPic1;
    if (PCitem.size() < 2 || !PCPic1) return;
    PCPic1->hide();
    PaneBox *last = nullptr;
    for (int pass = 1; pass <= 2; ++pass) {
        const QString type = pass == 1 ? QStringLiteral("PRO") : QStringLiteral("CON");
        bool first = true;
        double x = 0, o = 0;
        for (const cPC &pc : model.mcProCons) {
            if (pc.PC4A != gCurrentAltNum || pc.PCtype != type) continue;
            const int id = pc.PCid.toInt();
            PaneBox *b = pcItem(id);
            if (!b) continue;
            if (first) {
                x = pass == 1 ? Twips::fromPixelsX(cmdAddProCon[1]->x()) - 950 : Twips::fromPixelsX(cmdAddProCon[2]->x()) - 2000;
                // The next top is o plus the box's height, so this start puts the first box at 25.
                // With boxes 300 high the tops are 25, 350 and 675, which leaves 25 between them.
                o = 25 - b->Height();
                first = false;
            }
            b->Move(x, o + b->Height());
            o = b->Top() + 25;
            strBas::subSaveItemPositions(*this, std::max(1, int(gCurrentAltNum)), id);
            last = b;
        }
    }
    // The cons are placed second, so the marker ends below the last con, or below the last pro
    // when there are no cons.
    if (last && pcImageDot) pcImageDot->Move(last->Left(), last->Top() + last->Height() + 0.3);
    PCPic1->show();
}

// Works from the outside in: the frame's width, the buttons, the columns of boxes, then the scroll
// bar and the heights. The order matters because the buttons are placed by the new width and the
// columns by the buttons.
void StructuringPanes::vsElAltProConHolder_Resize() {
    auto *const PCPic1 = pictures.PCPic1;
    auto *const PCVscroll = pictures.PCVscroll;
    auto *const picProConPaneTopHolder = pictures.picProConPaneTopHolder;
    QWidget *holder = host->vsElAltProConHolder();
    if (!holder || !PicFrame || !PCVscroll || !PCPic1) return;
    Guards::Quietly("vsElAltProConHolder_Resize", [&] {
        // What the scroll bar leaves over: a holder 800 pixels wide with a bar of 17 and the frame
        // at 0 gives 783. A holder too small for the bar gives 0.
        const int frameWidth = std::max(0, holder->width() - PCVscroll->sizeHint().width() - PicFrame->x());
        PicFrame->resize(frameWidth, PicFrame->height());
        if (picProConPaneTopHolder) picProConPaneTopHolder->resize(frameWidth, picProConPaneTopHolder->height());
        // The picture is widened here but not narrowed, so boxes far to the right stay on it.
        if (PCPic1->width() < frameWidth) PCPic1->resize(frameWidth, PCPic1->height());
        if (cmdAddProCon[1] && cmdAddProCon[2] && cmdOrganizePC) {
            const double L1 = 1000, W1 = Twips::fromPixelsX(cmdAddProCon[1]->width());
            const double W2 = Twips::fromPixelsX(cmdAddProCon[2]->width()), Wo = Twips::fromPixelsX(cmdOrganizePC->width());
            // The con button ends 1000 twips short of the right edge, as the pro button starts
            // 1000 from the left.
            const double L2 = Twips::fromPixelsX(frameWidth) - W2 - 1000;
            cmdAddProCon[1]->move(px(L1), cmdAddProCon[1]->y());
            cmdAddProCon[2]->move(px(L2), cmdAddProCon[2]->y());
            // Centres the button in the space between the other two. With L1 1000, W1 1150, L2
            // 7000 and Wo 975, the space runs from 2150 to 7000, its middle is 4575 and the button
            // starts at 4087.5.
            cmdOrganizePC->move(px((L2 - L1) / 2 + L1 - Wo / 2 + W1 / 2), cmdOrganizePC->y());
        }
        // Boxes the user placed by hand stay; otherwise the columns follow the buttons.
        bool byHand = false;
        // The first non-zero Left of each kind is the reference for the rest of that kind. Pros at
        // 50 and 50 with cons at 1600 still count as columns; pros at 50 and 400 count as placed
        // by hand. A Left of 0 is not considered.
        double reference[2] = {0, 0};
        for (const cPC &pc : model.mcProCons) {
            const int t = pc.PCtype == QLatin1String("PRO") ? 0 : pc.PCtype == QLatin1String("CON") ? 1 : -1;
            if (t < 0 || pc.Left == 0) continue;
            if (reference[t] == 0) reference[t] = pc.Left;
            else if (pc.Left != reference[t]) {
                byHand = true;
                break;
            }
        }
        // Must follow the moves above, since the columns take their left edges from the buttons.
        if (!byHand) cmdOrganizePC_Click();
        PCVscroll->setGeometry(PicFrame->x() + frameWidth, PicFrame->y(), PCVscroll->sizeHint().width(),
                                 std::max(0, holder->height() - PicFrame->y()));
        const int inner = std::max(0, host->widget()->height() - PicFrame->y());
        PicFrame->resize(PicFrame->width(), inner);
        // Grows to fill the frame but keeps a greater height it already has, so lower boxes remain
        // reachable.
        PCPic1->resize(PCPic1->width(), std::max(PCPic1->height(), inner));
    });
}

void StructuringPanes::PCVscroll_Change() {
    auto *const PCPic1 = pictures.PCPic1;
    if (!PCPic1 || !pictures.PCVscroll || !PicFrame) return;
    // The picture moves up as the bar goes down, 240 twips a step: a value of 5 puts its top at
    // -1200.
    const double t = -pictures.PCVscroll->value() * 240.0;
    PCPic1->move(PCPic1->x(), py(t));
    const double frameTop = twipsH(PicFrame) * 0 + Twips::fromPixelsY(PicFrame->y());
    if (t + twipsH(PicFrame) + frameTop <= twipsH(host->widget())) {
        PicFrame->resize(PicFrame->width(), std::max(0, py(twipsH(host->widget()) - t - frameTop)));
        if (PCPic1->height() < PicFrame->height()) PCPic1->resize(PCPic1->width(), PicFrame->height());
    }
}

// ============================================================================
// The grid of all pros and cons
// ============================================================================

void StructuringPanes::PCs_AfterUserResize() {
    FlexGrid *g = host->PCs();
    if (!g || g->Cols() < 4) return;
    // Column 3 takes what the other two leave, less 300 twips: in a grid 8800 wide, with 500 and
    // 5000 taken, it gets 3000. subFillAllProsCons uses the same sum.
    g->setColWidth(3, int(std::lround(Twips::fromPixelsX(g->width()) - g->ColWidth(1) - g->ColWidth(2) - 300)));
}

void StructuringPanes::PCs_MouseDown(int button, double, double) {
    FlexGrid *g = host->PCs();
    if (!g || button != 1) return;
    const int row = g->MouseRow(), col = g->MouseCol();
    // A drag starts from the text column alone and not from the header.
    if (row < 1 || col != 2) return;
    // Row and column are set here because the drop handlers read them back to find the record and
    // the cell to colour.
    g->setRow(row);
    gDraggedProConText = g->TextMatrix(row, 2);
    g->setCol(2);
    if (gDraggedProConText.trimmed().isEmpty()) return;
    // Set before the drag begins; PCs_DragDrop clears it when the row comes back to the grid.
    host->setTreeDragStarted(true);
    strBas::subBeginGridDrag(*this);
}

// A row dropped back on its own grid switches the record's hierarchy mark and recolours its cell.
// Boxes, and anything else that is not this grid, are ignored.
void StructuringPanes::PCs_DragDrop(QWidget *source) {
    const PaneEdit editing(model, allProConsFollower);
    FlexGrid *g = host->PCs();
    if (!g || !source) return;
    const QString name = source->objectName();
    if (name == QLatin1String("ObjItem") || name == QLatin1String("PCitem") || source->window() != g->window()) return;
    if (source != g) return;
    // Cleared ahead of the row checks, so the flag does not stay set when the row turns out to be
    // unusable.
    host->setTreeDragStarted(false);
    const int row = g->Row();
    if (row < 1 || row >= g->Rows()) return;
    // The same hidden position as in takeOverProCon; a blank row reads as 0 and is turned away.
    const int k = g->TextMatrix(row, 0).toInt();
    if (k < 1 || k > model.mcProCons.Count()) return;
    const bool inHierarchy = StructuringEdits::toggleProConInHierarchy(model, k);
    g->setCell(flexcpBackColor, row, g->Col(), inHierarchy ? QColor(128, 128, 128) : QColor(255, 255, 255));
    // The grid drew its own change; it is filled again when next shown, as ever.
    model.mAllProConsLoaded = false;
}
