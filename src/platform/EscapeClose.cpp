#include "platform/EscapeClose.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace EscapeClose {

void install(QWidget *window, std::function<void()> close) {
    // A window shortcut, so that a control that takes every key (the grids,
    // the trees) does not swallow it before the window sees it.
    auto *action = new QAction(window);
    action->setShortcut(QKeySequence(Qt::Key_Escape));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [close = std::move(close)] { close(); });
    window->addAction(action);
}

} // namespace EscapeClose
