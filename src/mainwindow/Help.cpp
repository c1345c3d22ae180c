/*
 * Finds help pages as local HTML files in the help folder and opens them with the desktop's
 * handler, opens the product's web pages, and shows the about box and the update check. Page
 * lookups return an empty path when nothing is found, and openPage then does nothing, so a caller
 * that wants to tell the user has to test first. subShowHelpForFocus does so for the control in
 * focus before it opens a topic or the contents.
 */
#include "mainwindow/Help.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/modCheckers.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmMain.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace modHTMLHelp {

namespace {

void openPage(const QString &path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;   // help that is not there opens nothing
    // The folder may come from a relative QV_SHARE_DIR, so the path is made absolute before it
    // becomes a file URL.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

// An empty result means that the page is missing; openPage accepts it, and subShowHelpForFocus
// reads it as a sign that the help is not installed.
QString page(const char *name) {
    const QString p = QDir(fcnHelpFolder()).filePath(QString::fromLatin1(name));
    return QFileInfo(p).isFile() ? p : QString();
}

// A value stored under WebPages takes precedence over the built-in default.
QString setting(const char *key, const char *def) {
    return Registry::fcnGetSetting(QStringLiteral("WebPages"), QString::fromLatin1(key), QString::fromLatin1(def));
}

} // namespace

QString fcnHelpFolder() {
    const QString env = qEnvironmentVariable("QV_SHARE_DIR");
    // An empty variable counts as unset. With QV_SHARE_DIR=/opt/qv the help folder is
    // /opt/qv/help.
    const QString share = env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/share") : env;
    return QDir(share).filePath(QStringLiteral("help"));
}

// Context 12 gives context-12.html if that file exists, otherwise index.html; zero and negative
// contexts go straight to the index. The result is empty only when the index is missing too.
QString fcnHelpPageForContext(int context) {
    const QString p = QDir(fcnHelpFolder()).filePath(QStringLiteral("context-%1.html").arg(context));
    if (context > 0 && QFileInfo(p).isFile()) return p;
    return page("index.html");
}

// Kept apart from fcnHelpPageForContext, whose fallback to the index hides whether the topic
// itself was found.
bool fcnHelpTopicExists(int context) {
    return context > 0 && QFileInfo(QDir(fcnHelpFolder()).filePath(QStringLiteral("context-%1.html").arg(context))).isFile();
}

void subShowHelpContext(int context) { openPage(fcnHelpPageForContext(context)); }
void subShowHelpContents() { openPage(page("index.html")); }
void subShowHelpTutorials() { openPage(page("tutorials.html")); }
void subShowHelpQuickStartGuide() { openPage(page("quickstart.html")); }
void subShowHelpArtOfModeling() { openPage(page("artofmodeling.html")); }
void subShowChartHelp() { openPage(page("chart.html")); }

// Keywords match in any case. The address argument counts for SAMPLES alone, and an unknown
// keyword leads to the home page.
QString fcnWebPageAddress(const QString &keyword, const QString &address) {
    const QString k = keyword.toUpper();
    if (k == QLatin1String("SUPPORT")) return setting("Support", "https://www.quorvane.example/support/");
    if (k == QLatin1String("BETA7")) return setting("Download", "https://www.quorvane.example/download/");
    if (k == QLatin1String("RDS")) return setting("RemoteDataFAQ", "https://www.quorvane.example/faq/#remote-data");
    if (k == QLatin1String("SAMPLES")) return address;
    return setting("Home", "https://www.quorvane.example/");
}

void subLaunchWebPage(QWidget *owner, const QString &keyword, const QString &address) {
    const QString target = fcnWebPageAddress(keyword, address);
    if (keyword.compare(QLatin1String("SAMPLES"), Qt::CaseInsensitive) == 0) {
        if (target.isEmpty()) return;
        // The local page of sample models is a document, opened only when it exists.
        if (!Globals::fcnOpenLink(target))
            Prompt::MsgBox(QStringLiteral("Web Page not Opened"), Prompt::vbOKOnly | Prompt::vbExclamation,
                           QStringLiteral("URL   Failed"), owner);
        return;
    }
    if (!Globals::fcnOpenUrlInBrowser(owner, target))
        Prompt::MsgBox(QStringLiteral("Web Page not Opened"), Prompt::vbOKOnly | Prompt::vbExclamation,
                       QStringLiteral("URL   Failed"), owner);
}

void subShowAbout() {
    // The box lives on the stack, so it must be finished with by the time ExecDialog returns.
    frmHelpAbout box(gProcess().gfrmMain.data());
    Prompt::ExecDialog(box, QStringLiteral("frmHelpAbout"));
}

void subCheckForUpdate() {
    frmMain *m = gProcess().gfrmMain.data();
    if (!m) return;
    // Whatever the update throws ends here as a message, because an exception must not travel on
    // into Qt's event handling.
    try {
        m->CheckAndRunUpdate(true);
    } catch (...) {
        Prompt::MsgBox(QStringLiteral("Error when updating"), Prompt::vbOKOnly, QStringLiteral("Quorvane"), m);
    }
}

} // namespace modHTMLHelp

void frmMain::subShowHelpForFocus() {
    // The topic of the focused control or of the nearest container that has one, else the view's.
    int context = 0;
    for (QWidget *w = QApplication::focusWidget(); w && context == 0; w = w->parentWidget()) {
        // A focused control in another window, such as a dialog, says nothing about this view.
        if (w->window() != this) break;
        // An unset property reads as 0, which sends the search on to the parent.
        context = w->property("HelpContextID").toInt();
    }
    if (context == 0 && Tab1) context = Tab1->property("HelpContextID").toInt();
    if (modHTMLHelp::fcnHelpTopicExists(context)) {
        modHTMLHelp::subShowHelpContext(context);
        return;
    }
    // Context 0 asks for the index alone, so an empty answer means that there are no contents to
    // fall back on.
    if (modHTMLHelp::fcnHelpPageForContext(0).isEmpty()) {
        Prompt::MsgBox(QStringLiteral("The help files of Quorvane were not found in %1.")
                           .arg(QDir::toNativeSeparators(modHTMLHelp::fcnHelpFolder())),
                       Prompt::vbInformation, QString(), this);
        return;
    }
    Prompt::MsgBox(QStringLiteral("There is no help topic for this view in this version of Quorvane; "
                                  "the help contents open instead."),
                   Prompt::vbInformation, QString(), this);
    modHTMLHelp::subShowHelpContents();
}

void frmMain::mnuHelpSamplesHtml_Click() {
    QString path;
    if (modCheckers::fcnFindSamplesPage(path)) modHTMLHelp::subLaunchWebPage(this, QStringLiteral("samples"), path);
}
