/*
 * Both arrows and setRange change the number through setValue, the one place that clamps it and
 * emits valueChanged.
 */
#include "common/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto arrow = [this, layout](Qt::ArrowType type, int direction) {
        auto *b = new QToolButton(this);
        b->setArrowType(type);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setFixedWidth(16);
        connect(b, &QToolButton::clicked, this, [this, direction] {
            // Summed in 64 bits so that a step near the int limits cannot overflow; 98 with step 5
            // and maximum 99 gives 103, clamped to 99.
            const qint64 next = qint64(mValue) + qint64(direction) * mStep;
            setValue(int(std::clamp<qint64>(next, mMin, mMax)));
        });
        layout->addWidget(b);
        return b;
    };
    mUp = arrow(Qt::UpArrow, 1);
    mDown = arrow(Qt::DownArrow, -1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void UpDown::setValue(int value) {
    value = std::clamp(value, mMin, mMax);
    if (value == mValue) return;
    mValue = value;
    emit valueChanged(mValue);
}

void UpDown::setRange(int min, int max) {
    mMin = min;
    // A maximum below the minimum is raised to it, as std::clamp needs ordered bounds: (5, 2)
    // becomes 5 to 5.
    mMax = std::max(min, max);
    setValue(mValue);
}
