#include "platform/layout/FitTexts.h"

#include <QPointer>
#include <QApplication>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace FitTexts {

QString plain(const QString &text) {
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument d;
    d.setHtml(text);
    return d.toPlainText();
}

QString withoutMnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

namespace {

bool inLayout(const QWidget *w) {
    const QWidget *p = w->parentWidget();
    return p && p->layout() && p->layout()->indexOf(const_cast<QWidget *>(w)) >= 0;
}

bool elided(const QWidget *w, const QString &text) {
    return (text.endsWith(QChar(0x2026)) || text.endsWith(QLatin1String("..."))) && !w->toolTip().isEmpty();
}

struct Placed {
    QWidget *w;
    QRect was;      // where the design put it
    QSize grown;    // by how much it grew
    QPoint shift;   // how far it moves
};

// Fits the controls of a container that are placed by coordinates; returns
// whether anything changed.
bool fitChildren(QWidget *container) {
    std::vector<Placed> kids;
    for (QObject *o : container->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || w->isHidden() || inLayout(w)) continue;
        kids.push_back({w, w->geometry(), QSize(), QPoint()});
    }
    bool changed = false;
    for (Placed &k : kids) {
        const QSize before = k.w->size();
        if (!k.w->layout()) fitChildren(k.w);
        QSize want = k.w->size().expandedTo(need(k.w)).boundedTo(k.w->maximumSize());
        if (want != k.w->size()) k.w->resize(want);
        k.grown = k.w->size() - before;
        changed = changed || !k.grown.isNull();
    }
    if (!changed) return false;
    // A control moves on by the growth of every control left of it (above
    // it) on its band, through the chain of them.
    auto bandY = [](const QRect &a, const QRect &b) { return a.top() < b.bottom() && b.top() < a.bottom(); };
    auto bandX = [](const QRect &a, const QRect &b) { return a.left() < b.right() && b.left() < a.right(); };
    std::vector<size_t> order(kids.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return kids[a].was.left() < kids[b].was.left(); });
    for (size_t i : order)
        for (size_t j : order)
            if (j != i && kids[j].was.right() <= kids[i].was.left() + 2 && bandY(kids[i].was, kids[j].was))
                kids[i].shift.setX(std::max(kids[i].shift.x(), kids[j].shift.x() + kids[j].grown.width()));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return kids[a].was.top() < kids[b].was.top(); });
    for (size_t i : order)
        for (size_t j : order)
            if (j != i && kids[j].was.bottom() <= kids[i].was.top() + 2 && bandX(kids[i].was, kids[j].was))
                kids[i].shift.setY(std::max(kids[i].shift.y(), kids[j].shift.y() + kids[j].grown.height()));
    // The container keeps its margin right of and below its controls.
    QRect before, after;
    for (Placed &k : kids) {
        if (!k.shift.isNull()) k.w->move(k.was.topLeft() + k.shift);
        before |= k.was;
        after |= k.w->geometry();
    }
    const int right = std::max(0, container->width() - before.right() - 1);
    const int bottom = std::max(0, container->height() - before.bottom() - 1);
    const QSize want(std::max(container->width(), after.right() + 1 + right), std::max(container->height(), after.bottom() + 1 + bottom));
    if (want != container->size()) {
        if (container->isWindow() && container->minimumSize() == container->maximumSize()) container->setFixedSize(want);
        else container->resize(want.boundedTo(container->maximumSize()));
    }
    return true;
}

} // namespace

QSize need(const QWidget *control) {
    if (auto *l = qobject_cast<const QLabel *>(control)) {
        const QString text = plain(l->text());
        if (text.trimmed().isEmpty() || elided(l, text) || !l->pixmap().isNull()) return {};
        if (l->wordWrap()) return QSize(0, l->heightForWidth(l->width()));
        return l->sizeHint();
    }
    if (auto *b = qobject_cast<const QAbstractButton *>(control)) {
        const QString text = withoutMnemonic(b->text());
        if (text.trimmed().isEmpty() || elided(b, text)) return {};
        if (auto *t = qobject_cast<const QToolButton *>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
        const QFontMetrics fm(b->font());
        if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b))
            return QSize(b->sizeHint().width(), fm.height());
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                           2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return fm.size(Qt::TextShowMnemonic, text) + QSize(margin + (b->icon().isNull() ? 0 : b->iconSize().width() + 4), 2);
    }
    if (auto *g = qobject_cast<const QGroupBox *>(control)) {
        const QString text = withoutMnemonic(g->title());
        if (text.isEmpty()) return {};
        int w = QFontMetrics(g->font()).horizontalAdvance(text) + 16;
        if (g->isCheckable()) w += g->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
        return QSize(w, QFontMetrics(g->font()).height());
    }
    return {};
}

namespace {
QList<QPointer<QWidget>> &arranged() {
    static QList<QPointer<QWidget>> list;
    return list;
}

// The title bar shows the whole title beside the frame's icon and buttons.
void fitTitle(QWidget *window) {
    const QString title = window->windowTitle();
    if (title.isEmpty()) return;
    arranged().removeAll(nullptr);
    if (arranged().contains(window)) return;
    const QFontMetrics fm(QApplication::font());
    const int need = fm.horizontalAdvance(title) + fm.height() * 6;
    if (need > window->width() && need <= window->maximumWidth()) window->resize(need, window->height());
}
} // namespace

void keepArrangedWidth(QWidget *window) {
    arranged().removeAll(nullptr);
    if (window && !arranged().contains(window)) arranged().append(window);
}

void fitWindow(QWidget *window) {
    if (!window) return;
    if (!window->layout()) {
        fitChildren(window);
        fitTitle(window);
        return;
    }
    // Laid out by Qt: its own controls fit through the layout; controls of
    // its parts placed by coordinates fit in those parts.
    for (QWidget *w : window->findChildren<QWidget *>())
        // A scroll area (a grid, a list) places its viewport and scroll bars
        // itself and shows any content by scrolling: its size is no least one.
        if (!w->isWindow() && !w->layout() && !w->isHidden() && w->window() == window && !qobject_cast<QAbstractScrollArea *>(w)) {
            bool placed = false;
            for (QObject *o : w->children())
                if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && !inLayout(c)) placed = true;
            if (placed && inLayout(w)) {
                fitChildren(w);
                w->setMinimumSize(w->minimumSize().expandedTo(w->size()));
            }
        }
    // A dialog opens at least at its size hint; another window at least at
    // the least size its layout needs, whatever minimum it was given.
    QSize hint = qobject_cast<QDialog *>(window) ? window->sizeHint() : window->minimumSizeHint();
    // A dialog's tabs all in view: a tab bar's hint counts whole, not cut to
    // the little a scrolling bar asks for.
    if (qobject_cast<QDialog *>(window))
        for (const QTabBar *t : window->findChildren<QTabBar *>())
            if (t->isVisibleTo(window) && t->count() > 1 && t->sizeHint().width() > t->width())
                hint.setWidth(std::max(hint.width(), window->width() + t->sizeHint().width() - t->width() + 4));
    if (hint.isValid() && (hint.width() > window->width() || hint.height() > window->height()))
        window->resize(window->size().expandedTo(hint).boundedTo(window->maximumSize()));
    fitTitle(window);
}

} // namespace FitTexts
