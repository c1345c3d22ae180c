// The wait cover over the window's working area and the status bar with its
// two standing warnings about stale results.
#include "mainwindow/frmMain.h"

#include "platform/tabs/TabStrip.h"

#include <QLabel>

void frmMain::pCoverOn(bool turnOn, bool hideText, const QString &text) {
    if (!pCover) return;
    if (!turnOn) {
        if (!mDontTurnPcoverOff) pCover->hide();
        return;
    }
    if (!text.isEmpty())
        pCover->setText(text);
    else
        pCover->setText(hideText ? QString() : QStringLiteral("Please wait..."));
    // From the top left corner of the working area (below the menus and toolbars).
    QWidget *host = pCover->parentWidget();
    QPoint origin(0, 0);
    if (host && vsELFormContainer && (host == vsELFormContainer || host->isAncestorOf(vsELFormContainer)))
        origin = vsELFormContainer->mapTo(host, QPoint(0, 0));
    const int hostHeight = host ? host->height() : height();
    int h = hostHeight - origin.y();
    // On the model view of a shown window the status bar stays in sight.
    if (Tab1 && Tab1->CurrTab() == 0 && isVisible() && vsELTabHolder) h = vsELTabHolder->height();
    pCover->setGeometry(origin.x(), origin.y(), width(), std::max(0, h));
    pCover->raise();
    pCover->show();
}

void frmMain::setStatusBarCaption(const QString &text) {
    QString caption;
    if (mNeedsRecalculation) caption = QStringLiteral("(Needs Calculation)     ");
    if (mcAltsActive.Count() > 0 && mNeedsReExtraction) caption += QStringLiteral("(Needs re-extraction)   ");
    caption += text;
    if (vsELStatusBar) vsELStatusBar->setText(caption);
}
