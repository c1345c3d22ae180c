/*
 * Keeps the strip's own current tab in mCurrTab and makes the highlight of the QTabBar follow it.
 * Clicks, arrow keys, caption letters and setCurrTab all pass through switchTo, which asks the
 * Switch handlers first and then has syncBar move the highlight. While mSyncing is above zero, the
 * currentChanged handler leaves the bar's own changes alone, and a syncBar call afterwards settles
 * them. The full caption, with its hiding dash and letter mark, is kept as tab data; shownText
 * derives the bar's text from it, so the data has to be set before the text.
 */
#include "platform/tabs/TabStrip.h"

#include <QKeySequence>
#include <QShortcutEvent>

#include "platform/MouseCodes.h"
#include "platform/QvError.h"

#include <QFocusEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

int vbButton(Qt::MouseButton b) { return MouseCodes::button(b); }
int vbButtons(Qt::MouseButtons b) { return MouseCodes::buttons(b); }
int vbShift(Qt::KeyboardModifiers m) { return MouseCodes::shift(m); }

bool hiddenCaption(const QString &caption) { return caption.startsWith(QLatin1Char('-')); }

// The letter after a single "&" of a caption, lower case; none without one.
QChar markedLetter(const QString &caption) {
    // Stopping one short of the end means that a trailing "&" marks nothing. In "R&&D &Plan" the
    // doubled pair is stepped over and the result is "p".
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return {};
}

// The caption without its letter mark ("&&" stays a shown "&").
QString withoutMark(const QString &caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            // The pair stays doubled because the bar reads the text for marks again: "R&&D &Plan"
            // becomes "R&&D Plan" and is drawn as "R&D Plan".
            if (caption.at(i + 1) == QLatin1Char('&')) out += QStringLiteral("&&");
            else out += caption.at(i + 1);
            ++i;
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

} // namespace

// The room beside a caption: the strip's own while its tabs are narrowed. The
// tab and its label are laid out from the same figure, so a narrowed caption
// is still drawn whole.
class NarrowTabsStyle : public QProxyStyle {
public:
    // A negative mTabRoom falls through to the base style; fitTabsToWidth depends on that when it
    // measures the full room.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override {
        if (metric == PM_TabBarTabHSpace)
            if (auto *strip = qobject_cast<const TabStrip *>(widget); strip && strip->mTabRoom >= 0) return strip->mTabRoom;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

TabStrip::TabStrip(QWidget *parent) : QTabBar(parent) {
    auto *style = new NarrowTabsStyle;
    // setStyle does not take ownership, so the strip is made the parent that frees the style.
    style->setParent(this);
    setStyle(style);
    setMovable(false);
    // Without tracking, MouseMove would go out only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The bar follows CurrTab; changes the bar makes on its own (hiding the
    // current tab, removing tabs) are put back.
    connect(this, &QTabBar::currentChanged, this, [this](int) {
        if (mSyncing == 0) syncBar();
    });
}

void TabStrip::checkTab(int tab) const {
    if (tab < 0 || tab >= count())
        throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Invalid tab number %1").arg(tab));
}

int TabStrip::AddTab(const QString &caption) {
    ++mSyncing;
    const int i = addTab(QString());
    setTabData(i, caption);
    setTabText(i, shownText(i));
    setTabVisible(i, !hiddenCaption(caption));
    --mSyncing;
    // The first tab becomes current without Switch, CurrTabChanged or Click, even when its caption
    // hides it.
    if (mCurrTab < 0) mCurrTab = 0;
    syncBar();
    fitTabsToWidth();
    return i;
}

void TabStrip::setCurrTab(int tab) {
    checkTab(tab);
    if (tab == mCurrTab) return;
    if (switchTo(tab)) emit Click();
}

// Each attempt takes a new generation number, so a handler that starts another switch ends this
// one, even if the inner one was cancelled. With mGeneration at 4 this call takes 5; a setCurrTab
// to another tab inside the handler takes 6, and the comparison below returns false.
bool TabStrip::switchTo(int tab) {
    const int old = mCurrTab;
    const quint64 generation = ++mGeneration;
    bool cancel = false;
    emit Switch(old, tab, cancel);
    // A handler that moved the strip itself has settled the tab: this switch is over.
    if (cancel || generation != mGeneration || mCurrTab != old) return false;
    mCurrTab = tab;
    ++mGeneration;
    // The highlight moves before the signal, so CurrTabChanged handlers find the bar and mCurrTab
    // in agreement, unless the new tab is hidden.
    syncBar();
    emit CurrTabChanged(tab);
    return true;
}

void TabStrip::syncBar() {
    if (mCurrTab < 0 || mCurrTab >= count()) return;
    // A hidden current tab cannot be highlighted; the bar keeps its own choice until setTabCaption
    // shows the tab and calls this again.
    if (currentIndex() == mCurrTab || !isTabVisible(mCurrTab)) return;
    ++mSyncing;
    setCurrentIndex(mCurrTab);
    --mSyncing;
}

QString TabStrip::TabCaption(int tab) const {
    checkTab(tab);
    return tabData(tab).toString();
}

void TabStrip::setTabCaption(int tab, const QString &caption) {
    checkTab(tab);
    const bool hide = hiddenCaption(caption);
    // Hiding the current tab makes the bar pick another one; the counter holds the answer back
    // until text and visibility are both set.
    ++mSyncing;
    setTabData(tab, caption);
    setTabText(tab, shownText(tab));
    if (isTabVisible(tab) == hide) setTabVisible(tab, !hide);
    --mSyncing;
    syncBar();
    fitTabsToWidth();
}

bool TabStrip::fitTabsToWidth() {
    // The width the shown tabs take at the style's full room.
    const int was = mTabRoom;
    // The measurement below needs the full room, so an earlier narrowing is lifted first.
    mTabRoom = -1;
    const int full = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
    int roomy = 0, shown = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) {
            roomy += QTabBar::tabSizeHint(i).width();
            ++shown;
        }
    // Too wide: the room the width leaves each caption, down to a few pixels;
    // below that the strip scrolls.
    constexpr int kLeast = 6;
    // The excess is divided by the shown tabs and rounded up, so the result fits. With a full room
    // of 24, four tabs 460 wide and a strip of 400, (60 + 3) / 4 = 15 is taken from each tab and 9
    // remains.
    if (shown > 0 && width() > 0 && roomy > width())
        mTabRoom = std::max(kLeast, std::min(full - 1, full - (roomy - width() + shown - 1) / shown));
    if (mTabRoom == was) return false;
    // Lays the tabs out again from the room the style now gives.
    setElideMode(elideMode());
    updateGeometry();
    return true;
}

void TabStrip::resizeEvent(QResizeEvent *event) {
    fitTabsToWidth();
    QTabBar::resizeEvent(event);
}

bool TabStrip::TabVisible(int tab) const { return !hiddenCaption(TabCaption(tab)); }

bool TabStrip::TabEnabled(int tab) const {
    checkTab(tab);
    return isTabEnabled(tab);
}

// The bar leaves a current tab that gets disabled; syncBar returns to it, so it stays current.
void TabStrip::setTabEnabled(int tab, bool on) {
    checkTab(tab);
    ++mSyncing;
    QTabBar::setTabEnabled(tab, on);
    --mSyncing;
    syncBar();
}

QIcon TabStrip::TabPicture(int tab) const {
    checkTab(tab);
    return tabIcon(tab);
}

void TabStrip::setTabPicture(int tab, const QIcon &icon) {
    checkTab(tab);
    setTabIcon(tab, icon);
}

int TabStrip::TabAt(int x, int y) const { return tabAt(QPoint(x, y)); }

QChar TabStrip::tabLetter(int tab) const {
    const QString caption = tabData(tab).toString();
    if (hiddenCaption(caption)) return {};
    const QChar letter = markedLetter(caption);
    // Both sides are lower case, so "&File" loses its letter whether the menus were given as "F"
    // or "f".
    return mMenuLetters.contains(letter) ? QChar() : letter;
}

QString TabStrip::shownText(int tab) const {
    const QString caption = tabData(tab).toString();
    const QString shown = hiddenCaption(caption) ? caption.mid(1) : caption;
    // With "f" taken by the menus, "&File" is shown as "File", while "&View" keeps its mark and
    // its Alt key.
    return tabLetter(tab).isNull() ? withoutMark(shown) : shown;
}

void TabStrip::setMenuLetters(const QString &letters) {
    mMenuLetters = letters.toLower();
    ++mSyncing;
    for (int i = 0; i < count(); ++i) setTabText(i, shownText(i));
    --mSyncing;
    syncBar();
    fitTabsToWidth();
}

bool TabStrip::event(QEvent *event) {
    // The bar's own handling of a caption's letter would only move its
    // highlight, which the strip puts back: the letter runs the switch.
    if (event->type() == QEvent::Shortcut) {
        const QKeySequence key = static_cast<QShortcutEvent *>(event)->key();
        for (int tab = 0; tab < count() && !key.isEmpty(); ++tab) {
            const QChar letter = tabLetter(tab);
            if (letter.isNull() || QKeySequence::mnemonic(QStringLiteral("&") + letter) != key) continue;
            if (isTabVisible(tab) && isTabEnabled(tab) && (tab == mCurrTab || switchTo(tab))) emit Click();
            // The first tab with the letter consumes the key, even when it is disabled or its
            // switch was refused.
            return true;
        }
    }
    return QTabBar::event(event);
}

void TabStrip::mousePressEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    emit MouseDown(vbButton(event->button()), vbShift(event->modifiers()), p.x(), p.y());
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // Looked up after MouseDown went out, so that tabs or captions changed by a handler count.
    const int tab = tabAt(p);
    event->accept();
    if (tab < 0 || !isTabEnabled(tab) || !isTabVisible(tab)) return;
    if (tab == mCurrTab) {
        emit Click();
        return;
    }
    if (switchTo(tab)) emit Click();
}

void TabStrip::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    emit MouseUp(vbButton(event->button()), vbShift(event->modifiers()), p.x(), p.y());
    event->accept();
}

void TabStrip::mouseMoveEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    emit MouseMove(vbButtons(event->buttons()), vbShift(event->modifiers()), p.x(), p.y());
    event->accept();
}

void TabStrip::keyPressEvent(QKeyEvent *event) {
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: step = 1; break;
    default:
        // Goes past QTabBar's key handling, which could move the highlight without asking Switch.
        QWidget::keyPressEvent(event);
        return;
    }
    if (layoutDirection() == Qt::RightToLeft && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) step = -step;
    event->accept();
    // Hidden and disabled tabs are passed over and the ends do not wrap: with tab 1 hidden, Right
    // on tab 0 tries tab 2. A refused switch does not try the tab beyond.
    for (int tab = mCurrTab + step; tab >= 0 && tab < count(); tab += step) {
        if (isTabVisible(tab) && isTabEnabled(tab)) {
            if (switchTo(tab)) emit Click();
            return;
        }
    }
}

// The wheel does not change the view.
void TabStrip::wheelEvent(QWheelEvent *event) { event->ignore(); }

void TabStrip::focusInEvent(QFocusEvent *event) {
    QTabBar::focusInEvent(event);
    emit GotFocus();
}

void TabStrip::focusOutEvent(QFocusEvent *event) {
    QTabBar::focusOutEvent(event);
    emit LostFocus();
}
