// What the user sees of a main window's tools, for the view-state tests: the
// headings the menu bar shows, and a Ctrl key that two reachable tools share.
#pragma once

#include "platform/toolbars/ToolbarControl.h"

#include <QHash>
#include <QStringList>

namespace QvTest {

// The captions of the menu bar's shown headings, in order.
inline QStringList menuBarCaptions(const ToolbarControl &bar) {
    QStringList shown;
    const ToolBand band = bar.Toolbars(QStringLiteral("Menu"));
    for (int i = 1; i <= band.Count(); ++i) {
        const ToolEntry e = band.Item(i);
        if (!e.IsSeparator() && e.tool().Visible()) shown << e.Caption();
    }
    return shown;
}

// "A and B" when two tools the user can reach answer the same Ctrl key; empty otherwise.
inline QString sharedShortcut(const ToolbarControl &bar) {
    QHash<int, QString> live;
    for (const QString &key : bar.ToolKeys()) {
        const Tool t = bar.Tools(key);
        if (t.Shortcut() <= 0 || !t.ShortcutLive()) continue;
        if (live.contains(t.Shortcut())) return live.value(t.Shortcut()) + QStringLiteral(" and ") + key;
        live.insert(t.Shortcut(), key);
    }
    return QString();
}

} // namespace QvTest
