// The steps of TreeFixture.h that work the window's own members.
#include "TreeFixture.h"

#include "mainwindow/frmMain.h"

#include <QTest>

// FixtureWindow stands before ModelSteps in the base list, so m already refers to a live window
// when modelOf(&m) is followed here. With the bases swapped, m would be read before it is bound.
TreeFixture::TreeFixture() : QvTest::ModelSteps(*modelOf(&m)) {
    m.model().mAppFilename = QStringLiteral("/tmp/fixture.ahp");
    const char *const states[] = {"ID_ViewPriorityFills", "ID_ViewPriorityFillsOff", "ID_ViewLocalGlobalPriorities_0",
                                  "ID_ViewLocalGlobalPriorities_1", "ID_ViewLocalGlobalPriorities_2",
                                  "ID_ViewLocalGlobalPriorities_3", "ID_ViewLocalGlobalPriorities_4",
                                  "ID_ViewModeIdeal", "ID_ViewModeDistributive", "ID_ViewDataTotalCost_1",
                                  "ID_chkAutoRedraw", "ID_ViewAutoRedraw", "ID_ViewTreeview"};
    for (const char *k : states) tool(k, ToolKind::StateButton);
    for (const char *k : {"ID_FileConvertToCompleteHierarchy", "ID_FileConvertToIncompleteHierarchy", "ID_ViewMode"})
        tool(k, ToolKind::Button);
    m.tlbMain->Tools(QStringLiteral("ID_ViewPriorityFills")).setGroup(QStringLiteral("fills"));
    m.tlbMain->Tools(QStringLiteral("ID_ViewPriorityFillsOff")).setGroup(QStringLiteral("fills"));
}

// An existing tool is returned as it is and kind is then ignored: tool("ID_ViewModeIdeal") after
// the constructor adds nothing, although kind defaults to Button.
Tool TreeFixture::tool(const char *key, ToolKind kind) {
    const QString k = QString::fromLatin1(key);
    if (!m.tlbMain->ToolExists(k)) m.tlbMain->AddTool(k, k, kind);
    return m.tlbMain->Tools(k);
}

int TreeFixture::state(const char *key) { return m.tlbMain->Tools(QString::fromLatin1(key)).State(); }

void TreeFixture::showWindow(int width, int height) {
    m.resize(width, height);
    m.show();
    // By default a failed QVERIFY returns from this helper alone; the calling test runs on with
    // the failure recorded.
    QVERIFY(QTest::qWaitForWindowExposed(&m));
}

void TreeFixture::showExpanded() {
    m.mtv->expandAll();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
}

void TreeFixture::openSample(Prompt::ScriptedResponder &script, const QString &folder, int width, int height) {
    const QString dir = QvTest::tempPath(folder);
    // The folder has to exist before the sample model is built in it.
    QDir().mkpath(dir);
    QvTest::loadWithoutName(m, QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp")), script);
    m.resize(width, height);
    // Unlike showWindow, this does not wait for the window to be exposed.
    m.show();
}
