// The hierarchy chart opened by the main window's commands: the view command
// opens a new chart each time, the picture command its one shared chart.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "common/Registry.h"
#include "hierarchy/chart/frmOrgView.h"

#include <QApplication>

namespace tests_orgviewwindow {

namespace {

// Goal N1 (assessed) with N2 "Cost" (assessed, covering) and N23 "Quality"
// (not assessed) over N5 "Speed" (no state record); alternatives X, Y, Z.
void smallModel(TreeFixture &f) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "Cost", 0.5, true);
    f.node("N1", "N23", "Quality", 0.5, false);
    f.node("N23", "N5", "Speed", -1);
    f.alt("A1", "X");
    f.alt("A2", "Y");
    f.alt("A3", "Z");
}

} // namespace

class tst_OrgViewWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontSize"), QStringLiteral("12"));
        Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontName"), QStringLiteral("Tahoma"));
    }

    void openedByTheMainWindowsCommands() {
        TreeFixture f;
        smallModel(f);
        auto charts = [] {
            int n = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<frmOrgView *>(w) && w->isVisible()) ++n;
            return n;
        };
        const int before = charts();
        f.m.fcnRunCommand(QStringLiteral("ID_ViewHierarchicalView"), 0);
        f.m.fcnRunCommand(QStringLiteral("ID_ViewHierarchicalView"), 0);
        f.m.fcnRunCommand(QStringLiteral("ID_picViewDiagram"), 0);
        f.m.fcnRunCommand(QStringLiteral("ID_picViewDiagram"), 0);
        QCOMPARE(charts(), before + 3);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmOrgView *>(w)) w->close();
    }
};

QV_TEST_MAIN(tst_OrgViewWindow)

} // namespace tests_orgviewwindow
#include "tst_orgviewwindow.moc"
