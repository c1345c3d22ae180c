// Showing and hiding tabs of the main tab strip. A tab is hidden exactly while
// its caption begins with "-"; the rest of the caption is what the strip shows.
#include "mainwindow/frmMain.h"

#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"

namespace {

// The caption in the wanted state: one leading "-" when hidden, none when shown.
QString captionFor(const QString &caption, bool show) {
    const bool hidden = caption.startsWith(QLatin1Char('-'));
    if (show) return hidden ? caption.mid(1) : caption;
    return hidden ? caption : QStringLiteral("-") + caption;
}

void reportShowHideError(const QvError &e) {
    Prompt::MsgBox(QStringLiteral("Eror ") + QString::number(e.number()) + QStringLiteral(" occured while trying to show/hide tabs"),
                   Prompt::vbOKOnly, QStringLiteral("Quorvane"));
}

} // namespace

void frmMain::ShowHideTab(int tab, bool show) {
    try {
        if (!Tab1) throw QvError(91, QStringLiteral("No tab strip"));
        const QString caption = Tab1->TabCaption(tab);
        const QString wanted = captionFor(caption, show);
        if (wanted != caption) Tab1->setTabCaption(tab, wanted);
    } catch (const QvError &e) {
        reportShowHideError(e);
    }
}

void frmMain::ShowHideAllTabs(bool show) {
    try {
        if (!Tab1) throw QvError(91, QStringLiteral("No tab strip"));
        // Tabs already handled keep their new captions when one fails.
        for (int tab = 0; tab < Tab1->Tabs(); ++tab) {
            const QString caption = Tab1->TabCaption(tab);
            const QString wanted = captionFor(caption, show);
            if (wanted != caption) Tab1->setTabCaption(tab, wanted);
        }
    } catch (const QvError &e) {
        reportShowHideError(e);
    }
}
