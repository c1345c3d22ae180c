// The help commands of every window: the HTML help in the program's share
// folder, shown in the program's own help window (by context, by view or by
// role), the product's web pages (their
// addresses are settings), the about box and the update check on request.
#pragma once
#include <QString>
#include <QUrl>

class QWidget;

namespace modHTMLHelp {

// The help folder: QV_SHARE_DIR/help when set, else share/help beside the program.
QString fcnHelpFolder();
// The page of a help context ("pairwise.html#verbal"), else the contents page.
QString fcnHelpPageForContext(int context);
// The page of a main tab's view, else the contents page.
QString fcnHelpPageForTab(int tab);

// True when the context has a page of its own and the help folder holds it.
bool fcnHelpTopicExists(int context);

// Each shows its page in the help window; when the help files are missing it
// says in which folder they were looked for.
void subShowHelpContext(int context);
void subShowHelpPage(const QString &page);
void subShowHelpContents();
void subShowHelpTutorials();
void subShowHelpQuickStartGuide();
void subShowHelpArtOfModeling();
void subShowChartHelp();

// The address of a web page by keyword (compared without regard to case):
// "SUPPORT", "BETA7" (downloads), "RDS" (remote data questions), "SAMPLES"
// (the address given), anything else the home page. Settings of section
// "WebPages": "Home", "Support", "Download", "RemoteDataFAQ".
QString fcnWebPageAddress(const QString &keyword, const QString &address);
// Opens that page in the user's browser; "Web Page not Opened" when it could not.
// For "SAMPLES" with an empty address nothing happens.
void subLaunchWebPage(QWidget *owner, const QString &keyword, const QString &address);

void subShowAbout();
void subCheckForUpdate();

} // namespace modHTMLHelp
