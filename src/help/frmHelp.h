// The help window: the HTML pages of the program's share folder shown inside
// the program, so help works on a machine without a browser. One window per
// process; every help command shows its page there and brings it forward.
#pragma once
#include <QMainWindow>

class QTextBrowser;
class QAction;

class frmHelp : public QMainWindow {
    Q_OBJECT
public:
    // The process's help window, made when first asked for.
    static frmHelp *instance();
    // The window while it exists, else null.
    static frmHelp *fcnOpenInstance();

    // Shows a page of the help folder ("datagrid.html", "pairwise.html#verbal")
    // and brings the window forward. False when the page is not there.
    bool showPage(const QString &page);

    QTextBrowser *txtPage = nullptr;
    QAction *actBack = nullptr, *actForward = nullptr, *actContents = nullptr;

private:
    explicit frmHelp(QWidget *parent = nullptr);
};
