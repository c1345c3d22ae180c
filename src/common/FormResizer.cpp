#include "common/FormResizer.h"

#include "platform/QvError.h"
#include "platform/twips.h"

#include <QWidget>
#include <cmath>

namespace {

// Object-defined error 601: the resizer found other controls than it recorded.
constexpr int ErrResizeAll = int(0x80040259u);
constexpr double ParkedOffset = 75000;   // twips: controls of hidden pages stand this far left

double num(const QVariant &v) { return v.isValid() ? v.toDouble() : 0.0; }

} // namespace

clsResizer::clsResizer(QObject *parent) : QObject(parent) {}

std::vector<QWidget *> clsResizer::fcnControls(QWidget *form) {
    std::vector<QWidget *> out;
    if (!form) return out;
    // Named widgets only: the unnamed parts that composite widgets build for
    // themselves are not controls of the window.
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) out.push_back(w);
    }
    return out;
}

void clsResizer::GetMySizes(QWidget *form) {
    if (!form) return;
    mWidth = int(std::lround(Twips::fromPixelsX(form->width())));
    mHeight = Twips::fromPixelsY(form->height());
    std::vector<QWidget *> controls = fcnControls(form);
    mCount = static_cast<qint16>(qMin<size_t>(controls.size(), 32767));
    mSizes.assign(size_t(mCount), Entry{});
    for (int i = 0; i < mCount; ++i) {
        QWidget *w = controls[size_t(i)];
        Entry &e = mSizes[size_t(i)];
        e.top = Twips::fromPixelsY(w->y());
        e.left = Twips::fromPixelsX(w->x());
        e.width = Twips::fromPixelsX(w->width());
        e.height = Twips::fromPixelsY(w->height());
        double pt = w->font().pointSizeF();
        if (pt > 0) e.fontSize = pt;   // a font set in pixels has no point size to scale
    }
}

void clsResizer::ResizeAll(QWidget *form) {
    if (!form || mWidth <= 0 || mHeight <= 0) return;
    std::vector<QWidget *> controls = fcnControls(form);
    if (int(controls.size()) < mCount)
        throw QvError(ErrResizeAll, QStringLiteral("clsResizer.ResizeAll: the window has %1 controls, %2 were recorded")
                                        .arg(controls.size()).arg(mCount));
    const double rx = Twips::fromPixelsX(form->width()) / mWidth;
    const double ry = Twips::fromPixelsY(form->height()) / mHeight;
    const double rf = rx < ry ? rx : ry;
    for (int i = 0; i < mCount; ++i) {
        QWidget *w = controls[size_t(i)];
        const Entry &e = mSizes[size_t(i)];
        // 1. - 2. The font by the smaller ratio; a size of 0 is not accepted and skipped.
        double pt = num(e.fontSize) * rf;
        if (pt > 0) {
            QFont f = w->font();
            f.setPointSizeF(pt);
            w->setFont(f);
        }
        if (w->objectName() == QLatin1String("flxQuestionnaire")) mgridFontSize = float(w->font().pointSizeF());
        // 3. - 6. Position and size from the recorded values.
        double left = num(e.left);
        left = left < 0 ? (left + ParkedOffset) * rx - ParkedOffset : left * rx;
        double top = num(e.top) * ry;
        double height = num(e.height) * ry;
        // The verbal-scale label and slider keep their width.
        bool keepWidth = w->objectName() == QLatin1String("lblvrb") || w->objectName() == QLatin1String("sldVerb");
        int widthPx = keepWidth ? w->width() : Twips::toPixelsX(num(e.width) * rx);
        w->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), widthPx, Twips::toPixelsY(height));
    }
    emit ResizeAllComplete();
}
