/*
 * Compares two alternatives objective by objective, one held as the reference and the other picked
 * by the current tab. Tab clicks, resizes and the frame's relays lead to DisplayDifference, which
 * gathers names, colours and bars from the coordinator (SensClass), has HeadToHead lay them out
 * into mChart and asks the picture to repaint; painting and pointer lookups then just read mChart.
 * Tabs leave out the reference, so a tab number has to pass through HeadToHead::comparedAlt, and
 * the strip must be rebuilt when mFromAlt changes. addTopMenus has to run before formLoad, which
 * fills mnuFrom; while that list is empty, nothing is laid out.
 */
#include "sensitivity/HeadToHeadPlot.h"

#include "common/Guards.h"
#include "platform/tabs/TabStrip.h"
#include "platform/twips.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensPrint.h"

#include <QApplication>
#include <QStyle>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

const bool kRegistered = [] {
    // Registration is a side effect of initializing the constant; its value carries nothing, and
    // the constructor mentions it just to mark it as used.
    SensPlots::setFactory(kindDifference, [](SensWindow &w) { return new HeadToHeadPlot(w); });
    return true;
}();

// A flag text of the coordinator ("True", "False", or a number) as a Boolean.
bool readsTrue(const QString &text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "-1" counts as true, while "0", "False" and an empty text count as false: a text that is no
    // number fails on ok, a zero on the value.
    return ok && v != 0;
}

// The chart picture: it paints the laid-out chart and lays it out again when its size changes.
class ChartPicture : public QWidget {
public:
    ChartPicture(HeadToHeadPlot &plot, QWidget *parent) : QWidget(parent), mPlot(plot) {
        setObjectName(QStringLiteral("DiffPic"));
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        HeadToHead::paint(p, QRectF(rect()), mPlot.chart());
    }
    void resizeEvent(QResizeEvent *e) override {
        QWidget::resizeEvent(e);
        mPlot.DiffPic_Resize();
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        const QString text = mPlot.statusTextAt(e->position().toPoint());
        // A null text means "leave the panel as it is" and an empty one clears it, so the test
        // must be isNull; isEmpty would mix up the two.
        if (!text.isNull()) mPlot.frame().setPanelText(1, text);
    }

private:
    HeadToHeadPlot &mPlot;
};

} // namespace

HeadToHeadPlot::HeadToHeadPlot(SensWindow &frame) : SensPlot(frame) {
    (void)kRegistered;
    setObjectName(QStringLiteral("HeadToHeadPlot"));
    // The picture comes before the strip because makeTabStrip ends in placeChildren, which does
    // nothing until both exist.
    DiffPic = new ChartPicture(*this, this);
    makeTabStrip();
}

// Replaces the strip by a new, empty one instead of removing its tabs. The caller has to add the
// tabs and, as the new widget has no focus, hand the focus over.
void HeadToHeadPlot::makeTabStrip() {
    if (vsTab) {
        // Disconnecting first keeps the old strip from reaching this plot while it waits for its
        // deletion; deleteLater leaves it valid should it still be in the middle of an event.
        vsTab->disconnect(this);
        vsTab->hide();
        vsTab->deleteLater();
    }
    vsTab = new TabStrip(this);
    vsTab->setObjectName(QStringLiteral("vsTab"));
    vsTab->setExpanding(false);
    connect(vsTab, &TabStrip::Click, this, [this] { vsTab_Click(); });
    connect(vsTab, &TabStrip::GotFocus, this, [this] { vsTab_GotFocus(); });
    connect(vsTab, &TabStrip::MouseMove, this, [this](int, int, int x, int y) {
        if (SensClass *s = sens())
            if (const int j = altOfTabAt(QPoint(x, y))) frame().setPanelText(1, s->AltName(j));
    });
    placeChildren();
    vsTab->show();
}

void HeadToHeadPlot::placeChildren() {
    if (!vsTab || !DiffPic) return;
    // The strip takes the height it asks for and the picture gets the rest, down to zero in a
    // window lower than the strip.
    const int tabHeight = vsTab->sizeHint().height();
    vsTab->setGeometry(0, 0, width(), tabHeight);
    fitTabCaptions();
    // The picture fills the strip's page; its resize lays the chart out.
    DiffPic->setGeometry(0, tabHeight, width(), std::max(0, height() - tabHeight));
}

void HeadToHeadPlot::fitTabCaptions() {
    // Captions and tabs go together by index, so nothing is fitted while their counts differ, as
    // with a fresh strip that has no tabs yet.
    if (!vsTab || vsTab->count() != mTabNames.size() || mTabNames.isEmpty()) return;
    const QFontMetrics fm(vsTab->font());
    const int n = int(mTabNames.size());
    // What a tab adds to its text, measured on the first tab with its whole name.
    vsTab->setTabText(0, mTabNames[0]);
    // The style's own figure can fall short of the real padding, so the larger of it and the
    // measured difference counts.
    const int extra = std::max(vsTab->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, vsTab),
                               vsTab->tabRect(0).width() - fm.horizontalAdvance(mTabNames[0]));
    // A name that needs less than an even share of the strip is shown whole;
    // the longer ones share what those leave, so no name is cut while the
    // strip has room for it.
    std::vector<int> needs;
    for (const QString &name : mTabNames) needs.push_back(fm.horizontalAdvance(name) + extra);
    std::vector<int> ascending = needs;
    std::sort(ascending.begin(), ascending.end());
    // With 298 pixels of room and needs of 50, 120 and 200: 50 is within 298/3 = 99 and leaves 248
    // for two, 120 is within 248/2 = 124 and leaves 128 for one, 200 is over 128 and ends the
    // loop. The share is then 128, and just the third name is cut.
    int room = vsTab->width() - 2, left = n;
    for (const int need : ascending) {
        if (need > room / left) break;
        room -= need;
        --left;
    }
    // When all the names fit, left has come down to 0; the test avoids dividing by it, and the
    // loop below shows the names whole.
    const int share = left > 0 ? room / left : room;
    for (int t = 0; t < n; ++t) {
        const QString &name = mTabNames[t];
        // The lower bound keeps about one wide letter and the ellipsis visible, even where the
        // share is smaller than the tab's padding.
        const QString shown = needs[size_t(t)] <= share || left == 0
                                  ? name
                                  : fm.elidedText(name, Qt::ElideRight, std::max(share - extra, fm.horizontalAdvance(QStringLiteral("W\u2026"))));
        // Setting an unchanged text is avoided, as it would make the strip lay itself out again
        // for nothing.
        if (vsTab->tabText(t) != shown) vsTab->setTabText(t, shown);
        vsTab->setTabToolTip(t, shown == name ? QString() : name);
    }
}

void HeadToHeadPlot::resizeEvent(QResizeEvent *e) {
    SensPlot::resizeEvent(e);
    placeChildren();
}

// ---- numbers --------------------------------------------------------------------------------

void HeadToHeadPlot::calcMaxDiffData() {
    // Depends on mWeighted, so it has to run after that flag changes and before the next drawing.
    if (SensClass *s = sens()) mMaxDiff = HeadToHead::maxDiff(HeadToHead::numbersOf(*s), mWeighted);
}

// ---- layout and drawing ------------------------------------------------------------------------

void HeadToHeadPlot::SetupDifferences() {
    // Starts at 1 because entry 0 is the hidden template; from there on the index equals the
    // alternative's number.
    for (size_t a = 1; a < mnuFrom.size(); ++a) mnuFrom[a]->setChecked(int(a) == mFromAlt);
    DisplayDifference(qint16(vsTab ? vsTab->CurrTab() : 0), qint16(mFromAlt));
}

void HeadToHeadPlot::DisplayDifference(qint16 TabNum, qint16 From) {
    SensClass *s = sens();
    // Invalid numbers leave the last chart standing: mChart and mToAlt change only once both
    // alternatives are known to exist.
    if (!s || mnuFrom.empty() || From < 1 || From > s->mNumAlt) return;
    // With reference 2 of four alternatives the tabs 0, 1 and 2 stand for alternatives 1, 3 and 4.
    // A negative tab number is taken as tab 0.
    const int to = HeadToHead::comparedAlt(std::max<int>(TabNum, 0), From);
    if (to < 1 || to > s->mNumAlt) return;
    mToAlt = to;
    // busy() reports true until this method returns, by whichever way, so the frame can tell that
    // a drawing is under way.
    FlagGuard<bool> busy(mBusy, true);
    HeadToHead::Input in;
    in.width = Twips::fromPixelsX(DiffPic->width());
    in.height = Twips::fromPixelsY(DiffPic->height());
    in.fromName = s->AltName(From);
    in.toName = s->AltName(to);
    in.fromInfeasible = readsTrue(s->LnlInfeas(From));
    in.toInfeasible = readsTrue(s->LnlInfeas(to));
    in.weighted = mWeighted;
    for (int i = 1; i <= s->mNumCrit; ++i) in.shortNames << s->Ssens(i);
    in.bars = HeadToHead::bars(HeadToHead::numbersOf(*s), From, to, mWeighted);
    in.fromColor = s->altColor(From);
    in.toColor = s->altColor(to);
    in.maxDiff = mMaxDiff;
    in.topPoints = mTopPoints;
    in.bottomPoints = mBottomPoints;
    mChart = HeadToHead::layOut(in);
    // The point sizes the layout settled on are the starting sizes of the next drawing, until
    // DiffPic_Resize sets them back to 24.
    mTopPoints = mChart.topPoints;
    mBottomPoints = mChart.bottomPoints;
    DiffPic->update();
    if (s->gSensPrintingOn && s->mPrintPage) printChart(*s);
}

// Writes the heading and then the chart below it, moving gPrintTop along. The heading keeps its 12
// points, while the chart grows and shrinks with gPrintScale.
void HeadToHeadPlot::printChart(SensClass &s) {
    QPainter &page = *s.mPrintPage;
    const double scale = s.gPrintScale;
    const QRectF across(s.mPrintLeftMargin, s.gPrintTop, mChart.width * scale, 0);
    // The heading carries the words of the bottom title, then an empty line.
    page.save();
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    // At 20 twips to a point this is 240: the size is given in the page's own units, not in
    // points.
    f.setPixelSize(int(Twips::fromPoints(12)));
    page.setFont(f);
    page.setPen(Qt::black);
    const double line = QFontMetricsF(f).height();
    // Long names wrap the heading onto further lines inside the graph's width.
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // The height of 20 lines is just space for measuring; the heading takes what its wrapped text
    // needs, and at least one line.
    const QRectF room(across.left(), across.top(), across.width(), 20 * line);
    const double used = std::max(line, QFontMetricsF(f).boundingRect(room, flags, mChart.heading()).height());
    page.drawText(QRectF(room.left(), room.top(), room.width(), used), flags, mChart.heading());
    page.restore();
    // From a top of 1000, a one-line heading with a line height of 290 moves it to 1580. This must
    // come before the painting, because the chart and mPrintBottom both start from the new value.
    s.gPrintTop = std::nearbyint(s.gPrintTop + used + line);
    HeadToHead::paint(page, QRectF(s.mPrintLeftMargin, s.gPrintTop, mChart.width * scale, mChart.height * scale), mChart,
                      true);
    mPrintBottom = mChart.bottom() * scale + s.gPrintTop;
}

void HeadToHeadPlot::FormDiffSize() {
    if (frame().mLoading) return;
    SensWindow &w = frame();
    const Qt::WindowStates state = w.windowState();
    if (state & Qt::WindowMinimized) return;
    // Never smaller than 4500 twips each way in the normal state, unless
    // tiled: the tile's size stays, as the other graphs keep theirs.
    if (!(state & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const int minW = Twips::toPixelsX(4500), minH = Twips::toPixelsY(4500);
        if (const QSize kept = w.keptSize(QSize(minW, minH)); kept != w.size()) w.resize(kept);
    }
    // Called even when the size stayed the same, since a resize event would not come in that case.
    placeChildren();
}

void HeadToHeadPlot::DiffPic_Resize() {
    // Resizes that arrive before formLoad has filled the menu are ignored; there is no reference
    // to draw yet.
    if (mnuFrom.empty()) return;
    mTopPoints = mBottomPoints = 24;
    SetupDifferences();
}

void HeadToHeadPlot::subSetupTabs() {
    SensClass *s = sens();
    if (!s) return;
    // Remembered before the strip is replaced, since hiding a widget that has the focus makes Qt
    // pass it on to another one.
    QWidget *active = QApplication::focusWidget();
    const bool stripHadFocus = active == vsTab;
    makeTabStrip();
    // Hidden while it is being filled, so that half-built tabs do not show.
    vsTab->hide();
    const QColor grey = palette().color(QPalette::Disabled, QPalette::WindowText);
    mTabNames.clear();
    for (int i = 1; i <= s->mNumAlt; ++i) {
        if (i == mFromAlt) continue;
        mTabNames << s->AltName(i).trimmed();
        const int t = vsTab->AddTab(mTabNames.last());
        if (readsTrue(s->LnlInfeas(i))) vsTab->setTabTextColor(t, grey);
    }
    // Has to wait until the last tab is added: the fitting demands as many tabs as names.
    fitTabCaptions();
    // The first tab is current, and the drawing that follows shows it.
    mShownTab = 0;
    vsTab->show();
    if (stripHadFocus) vsTab->setFocus();
    else if (active) active->setFocus();
}

void HeadToHeadPlot::vsTab_Click() {
    // A click on the tab already shown draws nothing, but the coordinator still gets to handle its
    // events.
    if (vsTab->CurrTab() != mShownTab) {
        mShownTab = vsTab->CurrTab();
        DisplayDifference(qint16(mShownTab), qint16(mFromAlt));
    }
    SensClass *s = sens();
    if (s) s->pumpMainEvents();
}

// Besides answering the strip's focus, this sets the window title, and formLoad calls it directly
// for that.
void HeadToHeadPlot::vsTab_GotFocus() {
    SensClass *s = sens();
    if (!s) return;
    const QString person = s->mainPersonText();
    frame().setWindowTitle(person + QStringLiteral(": Head-to-Head Sensitivity for nodes below --  ") + s->mForNodesBelow);
}

void HeadToHeadPlot::mnuWeighted_Click() {
    mWeighted = !mWeighted;
    if (mnuWeighted) mnuWeighted->setChecked(mWeighted);
    // The flag, then the maximum, then the drawing: in another order the bars of one mode would be
    // drawn against the scale of the other.
    calcMaxDiffData();
    mShownTab = vsTab->CurrTab();
    DisplayDifference(qint16(mShownTab), qint16(mFromAlt));
}

void HeadToHeadPlot::mnuFrom_Click(int Index) {
    if (Index == 0) return;
    // Just the number changes here. The tabs keep leaving out the previous reference until
    // subSetupTabs runs again.
    mFromAlt = Index;
    SensWindow &w = frame();
    if (!w.Trick) return;
    // The tag is set before the value, so that whoever reacts to the value finds it already in
    // place.
    w.Trick->Tag = QStringLiteral("resize");
    w.Trick->setValue(true);
}

// ---- pointer ----------------------------------------------------------------------------------

QString HeadToHeadPlot::statusTextAt(const QPoint &pixels) const {
    SensClass *s = sens();
    if (!s) return QString();
    // The chart's boxes are in twips, the pointer comes in pixels.
    const QPointF at(Twips::fromPixelsX(pixels.x()), Twips::fromPixelsY(pixels.y()));
    for (size_t i = 0; i < mChart.rowLabels.size(); ++i)
        if (mChart.rowLabels[i].box.contains(at))
            return i == 0 ? QStringLiteral("") : s->ObjName(int(i));   // "Overall" has no longer name
    // The fixed names come from mFromAlt and mToAlt, so they match the chart only as long as both
    // still are what was last drawn.
    if (mChart.fromName.box.contains(at)) return s->AltName(mFromAlt);
    if (mChart.toName.box.contains(at)) return s->AltName(mToAlt);
    // Texts without a name of their own leave the panel alone.
    for (const HeadToHead::Text *t : {&mChart.leftName, &mChart.middle, &mChart.rightName, &mChart.mode, &mChart.andWord})
        if (t->box.contains(at)) return QString();
    for (const HeadToHead::Text &t : mChart.scaleLabels)
        if (t.visible && t.box.contains(at)) return QString();
    return frame().baseStatusText();
}

int HeadToHeadPlot::altOfTabAt(const QPoint &pixels) const {
    SensClass *s = sens();
    const int t = vsTab ? vsTab->TabAt(pixels.x(), pixels.y()) : -1;
    // 0 stands for "no alternative", which works as a false value in the strip's pointer handler
    // because alternatives count from 1.
    if (!s || t < 0) return 0;
    const int j = HeadToHead::comparedAlt(t, mFromAlt);
    return j >= 1 && j <= s->mNumAlt ? j : 0;
}

// ---- the frame's hooks --------------------------------------------------------------------------

void HeadToHeadPlot::relayRepaint() {
    formResize();
    DisplayDifference(qint16(mShownTab), qint16(mFromAlt));
}

void HeadToHeadPlot::relayResize() {
    // Size, then tabs, then drawing. DiffPic_Resize is called outright, as a picture whose size
    // did not change gets no resize event and would keep the former point sizes.
    formResize();
    subSetupTabs();
    DiffPic_Resize();
    DisplayDifference(qint16(mShownTab), qint16(mFromAlt));
}

void HeadToHeadPlot::formResize() { FormDiffSize(); }

void HeadToHeadPlot::addOptionsEntries(QMenu *options) {
    mnuWeighted = options->addAction(QStringLiteral("&Weighted"), this, [this] { mnuWeighted_Click(); });
    mnuWeighted->setCheckable(true);
    // setChecked does not emit triggered, so setting the mark here or in the handler cannot set
    // off mnuWeighted_Click again.
    mnuWeighted->setChecked(mWeighted);
    // Kept for the menu's shape; the synthesis mode is the main window's to change.
    mnuIdealDistributive = options->addAction(QStringLiteral("&Toggle Ideal/Distributive"));
    mnuIdealDistributive->setVisible(false);
}

void HeadToHeadPlot::addTopMenus(SensWindow &frame) {
    mnuFromTop = frame.addTopMenu(QStringLiteral("&Head_to_head_from"));
    mnuFromTop->setObjectName(QStringLiteral("mnuFromTop"));
    // Stops drawing until formLoad has made entries for the new menu.
    mnuFrom.clear();
}

void HeadToHeadPlot::formLoad() {
    SensClass *s = sens();
    if (!s || !mnuFromTop) return;
    mWeighted = true;
    if (mnuWeighted) mnuWeighted->setChecked(true);
    QAction *blank = mnuFromTop->addAction(QStringLiteral("(blank)"));
    blank->setVisible(false);
    // The hidden entry takes index 0, so that mnuFrom[i] belongs to alternative i without any
    // shift.
    mnuFrom.assign(1, blank);
    for (int i = 1; i <= s->mNumAlt; ++i) {
        QAction *a = mnuFromTop->addAction(QStringLiteral("&") + QString::number(i) + QLatin1Char(' ') + s->AltName(i).trimmed(), this,
                                           [this, i] { mnuFrom_Click(i); });
        a->setCheckable(true);
        mnuFrom.push_back(a);
    }
    mFromAlt = 1;
    subSetupTabs();
    vsTab_GotFocus();
    calcMaxDiffData();
}

// ---- printing ---------------------------------------------------------------------------

void HeadToHeadPlot::mnuFilePrintPreview_Click() {
    SensPrint::Graph g;
    g.name = QStringLiteral("Difference");
    g.windowWidth = Twips::fromPixelsX(DiffPic->width());
    g.windowHeight = Twips::fromPixelsY(DiffPic->height());
    g.draw = [this](SensClass &s, Printing::PageDocument &) {
        // Preset to the current top: if DisplayDifference returns early, the graph reports that it
        // used no space instead of an earlier page's bottom.
        mPrintBottom = s.gPrintTop;
        DisplayDifference(qint16(mShownTab), qint16(mFromAlt));
        return mPrintBottom;
    };
    SensPrint::printPreview(*this, g);
}

void HeadToHeadPlot::mnuFilePrint_Click() { SensPrint::print(*this, QStringLiteral("Difference"), QStringLiteral("Head to Head Sensitivity")); }
