// F1 in the main window: the help page of what has the focus, of a
// container around it, or of the view shown.
#include "QvTest.h"
#include "WindowCalls.h"

#include "common/Registry.h"
#include "help/frmHelp.h"
#include "shell/WindowParts.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"

#include <QFileInfo>
#include <QTextBrowser>

namespace tests_helpwindow {

class tst_helpwindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QFile::remove(Registry::fcnUserStorePath());
        mBrowser.opened.clear();
    }
    void f1OpensTheTopicOfTheView();

private:
    QvTest::UrlCatcher mBrowser{{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")}};
};

// F1 in the main window: the topic of the focused control or of a container
// around it, else the page of the view shown; without help files it says
// where they are missing.
void tst_helpwindow::f1OpensTheTopicOfTheView() {
    const QvTest::WindowPtr w = QvTest::newWindow();
    ModelContext &m = *modelOf(w.get());
    QWidget *window = widgetOf(w.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    TreeViews::mtv(m)->setFocus();
    QvTest::Prompts p;
    auto shown = [] {
        frmHelp *h = frmHelp::fcnOpenInstance();
        if (!h || !h->isVisible()) return QString();
        const QUrl u = h->txtPage->source();
        return QFileInfo(u.toLocalFile()).fileName() + (u.fragment().isEmpty() ? QString() : QLatin1Char('#') + u.fragment());
    };
    WindowParts::vsELTVholder(*w)->setProperty("HelpContextID", 903);
    QTest::keyClick(TreeViews::mtv(m), Qt::Key_F1);
    QCOMPARE(shown(), QStringLiteral("structuring.html#proscons"));
    // No topic on the controls: the view's page, even when the window itself names one.
    WindowParts::vsELTVholder(*w)->setProperty("HelpContextID", 0);
    window->setProperty("HelpContextID", 29);
    WindowParts::Tab1(*w)->setProperty("HelpContextID", 7);
    window->activateWindow();
    TreeViews::mtv(m)->setFocus();
    QTest::keyClick(TreeViews::mtv(m), Qt::Key_F1);
    QCOMPARE(shown(), QStringLiteral("treeview.html"));
    frmHelp::fcnOpenInstance()->close();
    const QByteArray saved = qgetenv("QV_SHARE_DIR");
    qputenv("QV_SHARE_DIR", QFile::encodeName(QvTest::tempPath(QStringLiteral("no-share"))));
    p->expectMessage(Prompt::vbOK, QStringLiteral("The help files of Quorvane were not found in"));
    window->activateWindow();
    TreeViews::mtv(m)->setFocus();
    QTest::keyClick(TreeViews::mtv(m), Qt::Key_F1);
    qputenv("QV_SHARE_DIR", saved);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(mBrowser.opened.isEmpty());
}

QV_TEST_MAIN(tst_helpwindow)

} // namespace tests_helpwindow
#include "tst_helpwindow.moc"
