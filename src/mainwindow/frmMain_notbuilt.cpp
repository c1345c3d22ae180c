// Members of the main window whose areas are not built yet. Other areas call
// them as they will be; until an area is built, each body here does what the
// window does without it: usually nothing, sometimes the small step the
// callers relied on, or the message that the command is not available. The
// area that builds a member takes its body from here.
#include "mainwindow/BlankTools.h"
#include "mainwindow/frmMain.h"

#include "common/Conversions.h"

#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>
#include <array>

// ---- pages of the main tabs ----
// An area that builds its view takes its tab out of this list.
void frmMain::subShowPagesNotBuilt() {
    if (!TabPages) return;
    struct Page {
        int tab;
        const char *text;
    };
    // Every main tab has its view now; the list stays for a view taken out again.
    static const std::array<Page, 0> pages{};
    for (const auto &p : pages) {
        // The data grid's page keeps the tree beside the grid; the sentence takes the grid's place.
        QWidget *holder = p.tab == 8 && vsELDataBottomRight ? vsELDataBottomRight
                          : p.tab == 10 && vsELRatBottom   ? vsELRatBottom
                                                           : TabPages->widget(p.tab);
        if (!holder) continue;
        if (p.tab != 8 && p.tab != 10) {
            // Into the view's own container where the page has one.
            if (auto *l = qobject_cast<QBoxLayout *>(holder->layout()); l && l->count() > 0)
                if (QWidget *view = l->itemAt(0)->widget(); view && view->layout()) holder = view;
        }
        auto *label = new QLabel(QString::fromLatin1(p.text), holder);
        label->setObjectName(QStringLiteral("lblNotAvailable"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        auto *layout = qobject_cast<QBoxLayout *>(holder->layout());
        if (!layout) layout = new QVBoxLayout(holder);
        layout->addWidget(label, 1);
    }
}

