// Runs a handler whenever a watched container is resized; owned by the container.
#pragma once
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

class ResizeHook : public QObject {
public:
    ResizeHook(QWidget *watched, std::function<void()> onResize) : QObject(watched), mOnResize(std::move(onResize)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Resize) mOnResize();
        return false;
    }

private:
    std::function<void()> mOnResize;
};
