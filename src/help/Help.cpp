#include "help/Help.h"
#include "shell/WindowHandle.h"
#include "shell/WindowHelp.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/ShareFolder.h"
#include "common/modCheckers.h"
#include "help/frmAbout.h"
#include "help/frmHelp.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <iterator>

namespace modHTMLHelp {

namespace {

// The page of each help context the windows set; a context not listed opens the contents.
struct ContextPage {
    int context;
    const char *page;
};
const ContextPage kContextPages[] = {
    {859, "treeview.html"},          {29, "treeview.html"},          {176, "treeview.html#find"},
    {200, "treeview.html#alternatives"},
    {864, "pairwise.html#numerical"}, {861, "pairwise.html#verbal"},   {865, "pairwise.html#graphical"},
    {298, "pairwise.html#modes"},
    {59, "pairwise.html#questionnaire"},
    {7, "priorities.html"},          {586, "priorities.html#inconsistency"},
    {852, "synthesis.html"},
    {310, "datagrid.html"},
    {32, "formulas.html"},           {4, "formulas.html#ratings"},   {35, "formulas.html#step"},
    {18, "formulas.html#curve"},
    {46, "sensitivity.html#performance"}, {47, "sensitivity.html#gradient"}, {48, "sensitivity.html#dynamic"},
    {49, "sensitivity.html#headtohead"}, {50, "sensitivity.html#twod"},
    {85, "participants.html#allow"}, {953, "participants.html#combine"}, {954, "participants.html#combine"},
    {54, "keypads.html"},
    {203, "structuring.html#affinity"}, {903, "structuring.html#proscons"},
    {276, "allocation.html"},
};

// The page of each main tab, for a view whose controls name no topic of their own.
const char *const kTabPages[] = {
    "treeview.html",            // 0 model view
    "pairwise.html#numerical",  // 1
    "pairwise.html#verbal",     // 2
    "pairwise.html#graphical",  // 3
    "priorities.html",          // 4
    "synthesis.html",           // 5
    "datagrid.html#values",     // 6 values grid
    "formulas.html",            // 7
    "datagrid.html",            // 8
    "formulas.html#curve",      // 9
    "formulas.html#ratings",    // 10
    "participants.html",        // 11
};

QString pageFile(const QString &page) { return page.section(QLatin1Char('#'), 0, 0); }

bool pageExists(const QString &page) {
    return !page.isEmpty() && QFileInfo(QDir(fcnHelpFolder()).filePath(pageFile(page))).isFile();
}

// Shows a page in the help window; without the help files it says where they were looked for.
void openPage(const QString &page) {
    if (pageExists(page) && frmHelp::instance()->showPage(page)) return;
    Prompt::MsgBox(QStringLiteral("The help files of Quorvane were not found in %1.")
                       .arg(QDir::toNativeSeparators(fcnHelpFolder())),
                   Prompt::vbInformation, QString(), widgetOf(gProcess().gfrmMain));
}

QString setting(const char *key, const char *def) {
    return Registry::fcnGetSetting(QStringLiteral("WebPages"), QString::fromLatin1(key), QString::fromLatin1(def));
}

} // namespace

QString fcnHelpFolder() {
    return QDir(shareFolder()).filePath(QStringLiteral("help"));
}

QString fcnHelpPageForContext(int context) {
    for (const ContextPage &c : kContextPages)
        if (c.context == context) return QString::fromLatin1(c.page);
    return QStringLiteral("index.html");
}

QString fcnHelpPageForTab(int tab) {
    if (tab < 0 || tab >= int(std::size(kTabPages))) return QStringLiteral("index.html");
    return QString::fromLatin1(kTabPages[tab]);
}

bool fcnHelpTopicExists(int context) {
    if (context <= 0) return false;
    for (const ContextPage &c : kContextPages)
        if (c.context == context) return pageExists(QString::fromLatin1(c.page));
    return false;
}

void subShowHelpContext(int context) { openPage(fcnHelpPageForContext(context)); }
void subShowHelpPage(const QString &page) { openPage(page); }
void subShowHelpContents() { openPage(QStringLiteral("index.html")); }
void subShowHelpTutorials() { openPage(QStringLiteral("tutorials.html")); }
void subShowHelpQuickStartGuide() { openPage(QStringLiteral("quickstart.html")); }
void subShowHelpArtOfModeling() { openPage(QStringLiteral("artofmodeling.html")); }
void subShowChartHelp() { openPage(QStringLiteral("chart.html")); }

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
    frmHelpAbout box(widgetOf(gProcess().gfrmMain));
    Prompt::ExecDialog(box, QStringLiteral("frmHelpAbout"));
}

// The check runs in the first session's window (shell/WindowHelp.h); without
// a window nothing is checked.
void subCheckForUpdate() {
    if (Shell::windowHelp) Shell::windowHelp->subCheckForUpdate();
}

} // namespace modHTMLHelp
