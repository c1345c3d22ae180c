/*
 * A tip is a frameless widget that filters its control's events: entering or moving places it by
 * the pointer and shows it, leaving hides it. Its size comes from the measured text through
 * fcnBalloonGeometry, and subDrawBalloon counts on the same margins when it paints. The
 * caption-bar functions work on window flags and remember the removed hints in a property of the
 * window itself.
 */
#include "common/ToolTip.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace ToolTip {

namespace {

// Measuring in placeAt and painting share this font; with two different ones the text would no
// longer fit its balloon.
QFont balloonFont() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setWeight(QFont::Normal);
    return f;
}

class BalloonTip : public QWidget {
public:
    BalloonTip(QWidget *control, const QString &text, QWidget *owner)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), mControl(control), mText(text) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("BalloonTip"));
        // Without tracking, move events would come only while a mouse button is held.
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    ~BalloonTip() override {
        // The owner may outlive the control, so the guarded pointer can be null here.
        if (mControl) mControl->removeEventFilter(this);
    }
    void deactivate() {
        mActive = false;
        hide();
    }
    void placeAt(const QPoint &cursor) {
        const QFontMetrics fm(balloonFont());
        const QSize textSize = fm.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignVCenter, mText).size();
        // A text of 100 by 16 with the pointer at (200, 300) gives a balloon at (198, 320), 116 by
        // 40.
        setGeometry(fcnBalloonGeometry(cursor, textSize));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (watched == mControl && mActive) {
            switch (e->type()) {
            case QEvent::Enter:
            case QEvent::MouseMove:
                placeAt(QCursor::pos());
                show();
                update();
                break;
            case QEvent::Leave:
            case QEvent::Hide:
                hide();
                break;
            default:
                break;
            }
        }
        return false;
    }
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setFont(balloonFont());
        subDrawBalloon(p, rect(), mText);
    }

private:
    QPointer<QWidget> mControl;
    QString mText;
    bool mActive = true;
};

} // namespace

void subCreateToolTip(QWidget *control, const QString &text, QWidget *owner, QWidget *&tip) {
    tip = nullptr;
    if (!control) return;
    tip = new BalloonTip(control, text, owner ? owner : control->window());
}

void subRemoveToolTip(QWidget *&tip) {
    if (auto *b = dynamic_cast<BalloonTip *>(tip)) {
        // Deletion waits for the event loop; until then a mouse move could show the tip again, so
        // it is switched off first.
        b->deactivate();
        b->deleteLater();
    }
    tip = nullptr;
}

QRect fcnBalloonGeometry(const QPoint &cursor, const QSize &textSize) {
    return QRect(QPoint(cursor.x() - 2, cursor.y() + 20), QSize(textSize.width() + 16, textSize.height() + 24));
}

void subDrawBalloon(QPainter &painter, const QRect &rect, const QString &text) {
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(l, t + 8, r - l, b - (t + 8)), 7.5, 7.5);
    QPainterPath pointer;
    pointer.moveTo(l + 8, t);
    pointer.lineTo(l + 8, t + 8);
    pointer.lineTo(l + 16, t + 8);
    pointer.closeSubpath();
    // United into one outline, so that no line is drawn between pointer and box.
    shape = shape.united(pointer);
    auto *w = dynamic_cast<QWidget *>(painter.device());
    const QPalette pal = w ? w->palette() : QPalette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(shape, pal.color(QPalette::ToolTipBase));
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawPath(shape);
    // Takes back what fcnBalloonGeometry added: 8 at each side, 8 below and 16 above, of which 8
    // are the pointer's height.
    QRect textRect(QPoint(l + 8, t + 16), QPoint(r - 8, b - 8));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
    // The light copy goes first; the text colour then covers it one pixel up and left, which
    // leaves a light edge.
    painter.setPen(pal.color(QPalette::Light));
    painter.drawText(textRect, flags, text);
    textRect.translate(-1, -1);
    painter.setPen(pal.color(QPalette::ToolTipText));
    painter.drawText(textRect, flags, text);
    painter.restore();
}

} // namespace ToolTip

namespace ToggleCaptionCode {

// The caption bar carries the title and its buttons: hiding it takes them all
// away (the window system would otherwise bring the title back for the
// buttons), and showing it again brings back the ones the window had.
bool fcnShowCaptionBar(bool show, QWidget *window) {
    if (!window || !window->isWindow()) return false;
    constexpr Qt::WindowFlags captionHints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                             Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint |
                                             Qt::WindowFullscreenButtonHint;
    static const char *const kSaved = "qvCaptionHints";
    const Qt::WindowFlags before = window->windowFlags();
    // Makes Qt take the hints as given instead of adding its default ones.
    Qt::WindowFlags wanted = before | Qt::CustomizeWindowHint;
    if (show) {
        const QVariant saved = window->property(kSaved);
        // A window with nothing saved gets the title, system menu and close button.
        wanted |= saved.isValid() ? Qt::WindowFlags(saved.toInt()) : (Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        wanted |= Qt::WindowTitleHint;
    } else {
        // Saved only while the title is there: a second hide in a row would otherwise store an
        // empty set and lose the buttons.
        if (before & Qt::WindowTitleHint) window->setProperty(kSaved, int(before & captionHints));
        wanted &= ~captionHints;
    }
    if (wanted != before) {
        const bool visible = window->isVisible();
        window->setWindowFlags(wanted);   // hides the window
        if (visible) window->show();
    }
    return window->windowFlags().testFlag(Qt::WindowTitleHint) == show;
}

bool fcnShowCaptionBar(bool show, WId windowHandle) {
    // A handle that belongs to no widget of this process finds null, which gives false.
    return fcnShowCaptionBar(show, QWidget::find(windowHandle));
}

} // namespace ToggleCaptionCode
