/*
 * Maps a page name such as "index.html" to a file in the help folder and loads it into a text
 * browser that makes up the whole window. Toolbar actions and link clicks move through the same
 * browser, whose signals keep the buttons and the title current. Closing destroys the window, so
 * callers go through instance() or fcnOpenInstance() each time and do not keep the pointer.
 */
#include "help/frmHelp.h"
#include "platform/EscapeClose.h"

#include "common/Globals.h"
#include "help/Help.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {
// A QPointer turns null by itself when the closed window is deleted; a plain pointer would dangle
// here and instance() would return it.
QPointer<frmHelp> &theWindow() {
    static QPointer<frmHelp> w;
    return w;
}
} // namespace

frmHelp::frmHelp(QWidget *parent) : QMainWindow(parent) {
    EscapeClose::install(this, [this] { close(); });
    setWindowTitle(QStringLiteral("Quorvane Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtPage = new QTextBrowser(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    // Links between help pages stay here; a web address goes to the user's browser.
    txtPage->setOpenLinks(false);
    connect(txtPage, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
            Globals::fcnOpenUrlInBrowser(this, url.toString());
            return;
        }
        // A relative link such as "#verbal" or "datagrid.html" is resolved against the page now
        // shown; an absolute one is loaded as it stands.
        txtPage->setSource(url.isRelative() ? txtPage->source().resolved(url) : url);
    });
    setCentralWidget(txtPage);

    auto *bar = addToolBar(QStringLiteral("Help"));
    bar->setMovable(false);
    actContents = bar->addAction(QStringLiteral("&Contents"), this, [this] { showPage(QStringLiteral("index.html")); });
    actBack = bar->addAction(QStringLiteral("&Back"), txtPage, &QTextBrowser::backward);
    actForward = bar->addAction(QStringLiteral("&Forward"), txtPage, &QTextBrowser::forward);
    actBack->setShortcut(QKeySequence::Back);
    actForward->setShortcut(QKeySequence::Forward);
    // Both start disabled because there is no history yet; the browser's signals switch them from
    // here on.
    actBack->setEnabled(false);
    actForward->setEnabled(false);
    connect(txtPage, &QTextBrowser::backwardAvailable, actBack, &QAction::setEnabled);
    connect(txtPage, &QTextBrowser::forwardAvailable, actForward, &QAction::setEnabled);
    connect(txtPage, &QTextBrowser::historyChanged, this, [this] {
        const QString title = txtPage->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Quorvane Help") : title);
    });

    // Each side is capped on its own at 90% of the usable screen: with 1000 x 600 available the
    // window becomes 760 x 540.
    QSize size(760, 640);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        size = size.boundedTo(s->availableGeometry().size() * 0.9);
    resize(size);
}

frmHelp *frmHelp::instance() {
    if (!theWindow()) theWindow() = new frmHelp();
    return theWindow();
}

frmHelp *frmHelp::fcnOpenInstance() { return theWindow(); }

bool frmHelp::showPage(const QString &page) {
    const QString folder = modHTMLHelp::fcnHelpFolder();
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    const QString anchor = page.section(QLatin1Char('#'), 1);
    const QString path = QDir(folder).filePath(file);
    // An empty file part, as in "#verbal", would name the folder itself. Leaving here keeps the
    // window and its current page untouched.
    if (file.isEmpty() || !QFileInfo(path).isFile()) return false;
    txtPage->setSearchPaths({folder});
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!anchor.isEmpty()) url.setFragment(anchor);
    // The comparison includes the fragment, so another anchor of the same page goes through
    // setSource.
    if (txtPage->source() == url) txtPage->reload();
    else txtPage->setSource(url);
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // The anchor is reached once the page is laid out at the window's size.
    if (!anchor.isEmpty()) {
        txtPage->scrollToAnchor(anchor);
        QTimer::singleShot(0, txtPage, [page = QPointer<QTextBrowser>(txtPage), anchor] {
            if (page) page->scrollToAnchor(anchor);
        });
    }
    return true;
}
