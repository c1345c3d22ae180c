/*
 * Detaches a window from its descendant objects, however deeply nested.
 */
#include "platform/WindowEnd.h"

#include <QWidget>

namespace WindowEnd {

void letGoOfControls(QWidget &window) {
    for (QObject *child : window.findChildren<QObject *>()) {
        // Null matches any signal and any slot.
        QObject::disconnect(child, nullptr, &window, nullptr);
        child->removeEventFilter(&window);
    }
}

} // namespace WindowEnd
