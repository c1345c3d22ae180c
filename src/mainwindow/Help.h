// The help commands of every window: the HTML help in the program's share
// folder (opened by context or by role), the product's web pages (their
// addresses are settings), the about box and the update check on request.
#pragma once
#include <QString>
#include <QUrl>

class QWidget;

namespace modHTMLHelp {

// The help folder: QV_SHARE_DIR/help when set, else share/help beside the program.
QString fcnHelpFolder();
// The page of a help context ("context-<n>.html"), else the contents page;
// empty when neither exists.
QString fcnHelpPageForContext(int context);

// True when the help folder holds a page of its own for that context.
bool fcnHelpTopicExists(int context);

// Each opens an existing page of the help folder with the desktop's handler;
// a missing page or a handler that fails opens nothing and says nothing.
void subShowHelpContext(int context);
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
