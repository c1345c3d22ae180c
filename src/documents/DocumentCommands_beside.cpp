// The information documents beside the pairwise comparison and the data
// grid: the two options, opening the documents of the current pair or cell
// in editor windows tagged with their role, closing them when the pair or
// cell changes, and placing them in thirds below the host window.
#include "common/Globals.h"
#include "engine/ClusterInput.h"
#include "common/ProcessState.h"
#include "documents/DocumentCommands.h"
#include "documents/InfoDocsBeside.h"

#include "datagrid/DataGridView.h"
#include "documents/DocumentKeys.h"
#include "documents/DocumentsHost.h"
#include "documents/frmRTF.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"

#include "common/Guards.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using namespace Documents;

namespace {

const QString kRow = QStringLiteral("ROW");
const QString kCol = QStringLiteral("COL");
const QString kWrt = QStringLiteral("WRT");
const QString kGoal = QStringLiteral("N1");

bool pairwiseTab(DocumentsHost &w) {
    const int t = w.currentTab();
    return t >= 1 && t <= 3;
}

using DocumentsHostFlag = SetterGuard<DocumentsHost, bool>;

// The caption of an element's window: a node's or an alternative's name; any
// other key (an intensity compared under an objective) is its own caption.
QString elementName(ModelContext &m, const QString &key) {
    if (key.startsWith(QLatin1Char('A'), Qt::CaseInsensitive)) {
        if (const AltGlobal *a = m.mcAltsGlobal.Find(key)) return a->AltName;
    } else if (key.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) {
        if (const NodeDefs *n = m.mcNodeDefs.Find(key)) return n->NodeName;
    }
    return key;
}

// The windows of the pair just left, out of the registry but still up: the
// next pair takes back those that show the same stored document unchanged,
// so a move along a row reads again but lays out only the one new element's
// text. What is not taken closes right after that pair opened, or at the next
// turn of the event loop when no pair follows.
class Parking;
// Each main window's parking, made on first use and gone with its window.
QHash<const DocumentCommands *, Parking *> &allParkings() {
    static QHash<const DocumentCommands *, Parking *> all;
    return all;
}

class Parking : public QObject {
public:
    Parking(const DocumentCommands &d, QObject *window) : QObject(window), mOwner(&d) { allParkings().insert(&d, this); }
    ~Parking() override { allParkings().remove(mOwner); }
    QList<QPointer<frmRTF>> windows;
    bool closeQueued = false;
    int holds = 0;                         // a cell's entry is under way: it closes them at its end

private:
    const DocumentCommands *mOwner;
};

Parking *parkingOf(const DocumentCommands &d) { return allParkings().value(&d, nullptr); }

Parking &parking(const DocumentCommands &d, QObject *window) {
    if (Parking *p = parkingOf(d)) return *p;
    return *new Parking(d, window);
}

// The stored text a pair window was opened with.
const char *const StoredText = "qvPairStoredText";

bool gParkOnClose = false;

// The parked window of the key whose stored text is the same and which still
// holds it unedited, taken out of the parking; null when there is none.
} // namespace

frmRTF *DocumentCommands::takeParked(const QString &key, const QString &text, bool locked) {
    Parking &p = parking(*this, w.frmMainWidget());
    for (qsizetype i = 0; i < p.windows.size(); ++i) {
        frmRTF *w = p.windows[i];
        if (!w || w->mDocIDinRTF != key) continue;
        const bool same = !w->mDocChanged && w->rtfData->isReadOnly() == locked &&
                          RichText::isUnedited(*w->rtfData->document()) &&
                          w->property(StoredText).toString() == text;
        if (!same) return nullptr;
        p.windows.removeAt(i);
        w->unpark();
        return w;
    }
    return nullptr;
}

// Reads the element's stored document, opens its window hidden with that
// text, tags it and places it.
void DocumentCommands::openTagged(const QString &key, const QString &role, bool locked, bool pumpFirst) {
    QString text;
    if (m.mAdoCn && m.mAdoCn->isOpen()) text = readDocument(*m.mAdoCn, key).value_or(QString());
    if (frmRTF *w = takeParked(key, text, locked)) {
        mcOpenInfoDocs.Add(w, key);
        mLastOpenedInfoDoc = key;
        mLastOpenedNote.clear();
        w->setCaptionText(elementName(m, key));
        w->Tag = role;
        PositionInfoDoc(key, QString());
        return;
    }
    {
        // Built once, in the window's own box; the hand-over box is not filled.
        const frmRTF::StoredText direct(text);
        OpenInfoOrNote(InfoDoc, key, w.RichTextBackup(), elementName(m, key), locked, true);
    }
    frmRTF **w = mcOpenInfoDocs.Find(key);
    if (!w) return;
    (*w)->Tag = role;
    (*w)->setProperty(StoredText, text);
    if (pumpFirst) Guards::DoEvents(m.mCallFromDoEvents);
    PositionInfoDoc(key, QString());
}

void DocumentCommands::showWindow(const QString &key) {
    if (key.isEmpty()) return;
    if (frmRTF **w = mcOpenInfoDocs.Find(key)) (*w)->show();
}

void DocumentCommands::closeIfOpen(const QString &key) {
    if (key.isEmpty() || !InfodocIsOpen(key)) return;
    frmRTF *w = mcOpenInfoDocs.Item(key);
    // A window with a change of its own closes as ever, saving it.
    if (!gParkOnClose || w->mDocChanged || w->Tag.isEmpty()) return subCloseInfoOrMemo(key, InfoDoc);
    w->park();
    mcOpenInfoDocs.Remove(key);
    Parking &p = parking(*this, this->w.frmMainWidget());
    p.windows.append(w);
    if (!p.closeQueued) {
        p.closeQueued = true;
        QTimer::singleShot(0, &p, [this, &p] {
            p.closeQueued = false;
            if (p.holds == 0) closeParked();
        });
    }
}

// The host the documents stand below, and whether it is the group ratings window.
QWidget *DocumentCommands::hostWindow() {
    if (w.mfrmRatIndivLoaded() && w.mFrmRatIndiv()) return w.mFrmRatIndiv();
    return w.frmMainWidget();
}

namespace {

// The key of the judgment grid's row or column i; empty outside its cluster.
QString clusterKey(const Engine::LaidOutCluster &cluster, int i) { return cluster.key(i); }

QRect twipsRect(const QRect &px) {
    return QRect(int(std::lround(Twips::fromPixelsX(px.x()))), int(std::lround(Twips::fromPixelsY(px.y()))),
                 int(std::lround(Twips::fromPixelsX(px.width()))), int(std::lround(Twips::fromPixelsY(px.height()))));
}

// The data grid's alternative of a row and key of a column, empty outside the grid.
QString gridAlt(FlexGrid *g, int row) { return g && row >= 0 && row < g->Rows() && g->Cols() > 0 ? g->TextMatrix(row, 0) : QString(); }
QString gridColKey(FlexGrid *g, int col) { return g && col >= 0 && col < g->Cols() ? g->ColKey(col) : QString(); }

} // namespace

// ============================================================================
// ---- placement ----
// ============================================================================

QRect InfoDocs::thirds(const QString &role, const QRect &host, const QRect &screen) {
    int slot = -1;
    if (role == kRow) slot = 0;
    else if (role == kWrt) slot = 1;
    else if (role == kCol) slot = 2;
    if (slot < 0) return QRect();
    const int width = host.width() / 3;
    const int left = host.x() + slot * width;
    const int screenBottom = screen.y() + screen.height();
    int top = host.y() + host.height();
    int height = screenBottom - top;
    // A host that reaches far down leaves the windows their least height, on screen.
    if (height < MinimumHeight) {
        height = MinimumHeight;
        top = screenBottom - MinimumHeight;
    }
    return QRect(left, top, width, height);
}

void DocumentCommands::PositionInfoDoc(const QString &ID, const QString &) {
    frmRTF **found = mcOpenInfoDocs.Find(ID);
    if (!found) return;
    frmRTF *w = *found;
    if (w->isMinimized()) return;
    DocumentsHostFlag positioning(this->w, &DocumentsHost::mPositioningInfoDoc, &DocumentsHost::setPositioningInfoDoc, true);
    QWidget *host = hostWindow();
    const QScreen *scr = host->screen() ? host->screen() : QGuiApplication::primaryScreen();
    const QRect avail = scr ? scr->availableGeometry() : QRect(0, 0, 1024, 768);
    if (host->isMinimized() || host->isMaximized()) {
        FlagGuard<bool> restoring(InfoDocs::gRestoringInfoDocHost, true);
        host->showNormal();
        Globals::subSetFrameGeometry(host, QRect(avail.x(), avail.y(), avail.width(), Globals::fcnFrameRect(host).height()));
    }
    if (w->isMaximized()) return;

    const QRect hostTw = twipsRect(host->frameGeometry());
    QRect at = InfoDocs::thirds(w->Tag, hostTw, twipsRect(avail));
    if (at.isNull()) return;
    // Where the user last left a window of the role, outside a layout pass.
    struct Remembered {
        qint16 test, width, left, height, top;
    };
    std::optional<Remembered> r;
    if (w->Tag == QLatin1String("ROW"))
        r = Remembered{mShowInfoDocsCHeight, mShowInfoDocsRWidth, mShowInfoDocsRLeft, mShowInfoDocsRHeight, mShowInfoDocsRTop};
    else if (w->Tag == QLatin1String("WRT"))
        r = Remembered{mShowInfoDocsRHeight, mShowInfoDocsWRTWidth, mShowInfoDocsWRTLeft, mShowInfoDocsWRTHeight, mShowInfoDocsWRTTop};
    else
        r = Remembered{mShowInfoDocsRHeight, mShowInfoDocsCWidth, mShowInfoDocsCLeft, mShowInfoDocsCHeight, mShowInfoDocsCTop};
    // A role with nothing of its own remembered keeps the thirds: a window of no size helps nobody.
    const bool remembered = !this->w.mInFormResize() && r->test != 0 && r->width > 0 && r->height > 0;
    if (remembered) at = QRect(r->left, r->top, r->width, r->height);

    const QRect px(Twips::toPixelsX(at.x()), Twips::toPixelsY(at.y()), std::max(1, Twips::toPixelsX(at.width())),
                   std::max(1, Twips::toPixelsY(at.height())));
    // The thirds share the room below the host among the windows' frames;
    // a remembered place is the window's own position and size.
    if (remembered) {
        w->move(px.topLeft());
        w->resize(px.size());
    } else {
        Globals::subSetFrameGeometry(w, px);
    }
    if (w->isVisible()) Globals::subKeepOnScreen(w);
}

// ============================================================================
// ---- the pair ----
// ============================================================================

void DocumentCommands::mnuToggleInfoDocsDuringPairwise() {
    const bool onPairTab = pairwiseTab(w);
    if (m.mShowInfoDocsDuringPairwise && onPairTab) subCloseInfoDocsForCurrentPair();
    m.mShowInfoDocsDuringPairwise = !m.mShowInfoDocsDuringPairwise;
    if (!onPairTab) return;
    if (m.mShowInfoDocsDuringPairwise) {
        subShowInfoDocsDuringPairwise();
        w.Form_Resize();
    }
    Guards::Quietly("mnuToggleInfoDocsDuringPairwise: tools", [&] {
        w.SetMainToolbar(QStringLiteral("PAIRWISEMODES"));
        w.setToolState(QStringLiteral("ID_PicShowInfoDocs"), m.mShowInfoDocsDuringPairwise ? 1 : 0);
    });
}

void DocumentCommands::subShowInfoDocsDuringPairwise() {
    FlexGrid *g = w.judgmentFlex();
    if (!g) return;
    const bool locked = !m.mFacilitator;
    const int row = g->Row(), col = g->Col();
    const Engine::LaidOutCluster &cluster = w.gridCluster();
    if (row < 0 || col < 0 || size_t(std::max(row, col)) >= cluster.keys.size()) return;
    const QString rowKey = clusterKey(cluster, row), colKey = clusterKey(cluster, col);
    const QString parentKey = w.selectedKey();
    if (!rowKey.isEmpty() && !colKey.isEmpty()) {
        if (!parentKey.isEmpty() && !InfodocIsOpen(parentKey)) openTagged(parentKey, kWrt, locked);
        if (!InfodocIsOpen(rowKey)) openTagged(rowKey, kRow, locked);
        if (!InfodocIsOpen(colKey)) openTagged(colKey, kCol, locked, true);
    }
    Guards::Quietly("subShowInfoDocsDuringPairwise: show", [&] {
        showWindow(colKey);
        showWindow(rowKey);
        showWindow(parentKey);
    });
    closeParked();
    Guards::DoEvents(m.mCallFromDoEvents);
    frmPairIndiv *pair = w.mFrmPairIndiv();
    TreeControl *mtv = TreeViews::mtv(m);
    if (pair && mtv && mtv == pair->TVpairIndiv) pair->activateWindow();
    else w.frmMainWidget()->activateWindow();
}

void DocumentCommands::subCloseInfoDocsForCurrentPair() {
    const Engine::LaidOutCluster &cluster = w.gridCluster();
    if (!m.mShowInfoDocsDuringPairwise || cluster.keys.size() <= 1) return;
    if (m.mLastRow < 0 || m.mLastCol < 0 || size_t(std::max(m.mLastRow, m.mLastCol)) >= cluster.keys.size()) return;
    const frmRTF::PlacementBatch placements;
    QString a = clusterKey(cluster, m.mLastRow), b = clusterKey(cluster, m.mLastCol);
    if (b.compare(a, Qt::CaseSensitive) < 0) std::swap(a, b);
    closeIfOpen(a);
    if (b.isEmpty()) return;
    closeIfOpen(b);
    closeIfOpen(w.selectedKey());
}

void DocumentCommands::Flex_LeaveCell(int) {
    if (w.mAlreadyinLeaveCell() || w.calculating() || w.mRecordingJudgments() || gProcess().gSuppressEnterCell) return;
    FlagGuard<bool> park(gParkOnClose, true);
    subCloseInfoDocsForCurrentPair();
}

void InfoDocs::Flex_LeaveCell(ModelContext &m, int index) { DocumentCommands::of(m)->Flex_LeaveCell(index); }

void DocumentCommands::holdParked() { ++parking(*this, w.frmMainWidget()).holds; }

void DocumentCommands::releaseParked() {
    if (--parking(*this, w.frmMainWidget()).holds == 0) closeParked();
}

InfoDocs::ParkedHold::ParkedHold(ModelContext &m) : m(m) { DocumentCommands::of(m)->holdParked(); }

InfoDocs::ParkedHold::~ParkedHold() { DocumentCommands::of(m)->releaseParked(); }

void InfoDocs::closeParked(ModelContext &m) { DocumentCommands::of(m)->closeParked(); }

void DocumentCommands::closeParked() {
    Parking *p = parkingOf(*this);
    if (!p) return;
    const QList<QPointer<frmRTF>> windows = std::exchange(p->windows, {});
    for (const QPointer<frmRTF> &w : windows)
        if (w) Guards::Quietly("closeParked", [&] { w->unloadWindow(); });
}

// ============================================================================
// ---- the data grid's cell ----
// ============================================================================

void DocumentCommands::ShowDGInfoDocs() {
    m.mInfoYes = w.toolState(QStringLiteral("ID_PicShowInfoDocs")) == 1;
    const bool onGrid = w.currentTab() == 8;
    if (m.mShowInfoDocsDuringDataGrid && onGrid) subCloseInfoDocsForDataGridCell();
    m.mShowInfoDocsDuringDataGrid = !m.mShowInfoDocsDuringDataGrid;
    if (m.mShowInfoDocsDuringDataGrid && onGrid) subShowInfoDocsDuringDataGrid();
}

void DocumentCommands::mnuDataEditInfo_Click() {
    FlexGrid *g = w.flxData();
    if (!g) return;
    const int row = g->Row();
    if (row < 2 || row - 1 > m.mcAltsGlobal.Count()) return;
    ShowDGInfoDocs();
    if (m.mShowInfoDocsDuringDataGrid) w.Form_Resize();
}

void DocumentCommands::subShowInfoDocsDuringDataGrid() {
    if (mInShowInfoDocsDuringDataGrid) return;
    FlagGuard<bool> inShow(mInShowInfoDocsDuringDataGrid, true);
    DataGridView *mDataGrid = w.mDataGrid();
    if (mDataGrid && mDataGrid->mieDataEnterCell) return;
    FlexGrid *g = w.flxData();
    if (!g) return;
    subCloseInfoDocsForDataGridCell();
    const bool locked = !m.mFacilitator;
    const QString colKey = gridColKey(g, g->Col());
    // Every step on its own: one that fails leaves the others to run.
    Guards::Quietly("subShowInfoDocsDuringDataGrid: column", [&] { closeIfOpen(colKey); });
    Guards::Quietly("subShowInfoDocsDuringDataGrid: goal", [&] {
        if (!InfodocIsOpen(kGoal)) openTagged(kGoal, kWrt, locked);
    });
    const QString altKey = gridAlt(g, g->Row());
    const QString objKey = g->Col() > m.mposUDCol ? colKey : QString();
    Guards::Quietly("subShowInfoDocsDuringDataGrid: alternative", [&] {
        if (!altKey.isEmpty() && !InfodocIsOpen(altKey)) openTagged(altKey, kRow, locked);
    });
    Guards::Quietly("subShowInfoDocsDuringDataGrid: objective", [&] {
        if (!objKey.isEmpty() && !InfodocIsOpen(objKey)) openTagged(objKey, kCol, locked);
    });
    for (const QString &key : {objKey, altKey, kGoal})
        Guards::Quietly("subShowInfoDocsDuringDataGrid: show", [&] { showWindow(key); });
    Guards::Quietly("subShowInfoDocsDuringDataGrid: focus", [&] {
        if (w.mfrmRatIndivLoaded() && w.mFrmRatIndiv()) w.mFrmRatIndiv()->activateWindow();
        else w.frmMainWidget()->activateWindow();
    });
}

void DocumentCommands::subCloseInfoDocsForDataGridCell() {
    DataGridView *mDataGrid = w.mDataGrid();
    if (!m.mShowInfoDocsDuringDataGrid || !mDataGrid) return;
    const frmRTF::PlacementBatch placements;
    FlexGrid *g = w.flxData();
    const QString altKey = gridAlt(g, mDataGrid->mDataPriorRow);
    const QString colKey = gridColKey(g, mDataGrid->mDataPriorCol);
    closeIfOpen(colKey);
    closeIfOpen(altKey);
    closeIfOpen(kGoal);
}

// ============================================================================
// ---- the group ratings window as host ----
// ============================================================================

void DocumentCommands::placeForRatingsWindow() {
    if (!m.mShowInfoDocsDuringDataGrid) return;
    DocumentsHostFlag layout(w, &DocumentsHost::mInFormResize, &DocumentsHost::setInFormResize, true);
    FlexGrid *g = w.flxData();
    for (const QString &key : {kGoal, gridAlt(g, g ? g->Row() : -1), gridColKey(g, g ? g->Col() : -1)})
        if (!key.isEmpty()) PositionInfoDoc(key, QString());
}

void InfoDocs::placeForRatingsWindow(ModelContext &m) { DocumentCommands::of(m)->placeForRatingsWindow(); }

void DocumentCommands::closeWithRatingsWindow() {
    if (!m.mShowInfoDocsDuringDataGrid) return;
    FlexGrid *g = w.flxData();
    for (const QString &key : {gridColKey(g, g ? g->Col() : -1), gridAlt(g, g ? g->Row() : -1), kGoal})
        if (!key.isEmpty())
            if (frmRTF **w = mcOpenInfoDocs.Find(key); w && !(*w)->Tag.isEmpty()) subCloseInfoOrMemo(key, InfoDoc);
}

void InfoDocs::closeWithRatingsWindow(ModelContext &m) { DocumentCommands::of(m)->closeWithRatingsWindow(); }
