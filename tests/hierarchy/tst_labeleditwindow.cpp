// A command of the main window's tools while a new node waits for its name
// in the window's tree: the entry ends first, and the command does not run.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "model/ModelStore.h"
#include "hierarchy/HierarchyCommands.h"

namespace tests_labeleditwindow {

namespace {

// Goal: A (A1, A2), B (B1).
void model(TreeFixture &f) {
    f.outline(R"(
        N1 1 Goal
          N2 0.5 A
            N4 0.25 A1
            N5 0.75 A2
          N3 0.5 B
            N6 1 B1)");
    f.m.model().mNextNodeID = 7;
    f.m.mtv->expandAll();
    f.m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.m));
}

// A node just inserted as the last child of parent, waiting for its name.
void pending(TreeFixture &f, const QString &parent, const QString &key, const QString &name) {
    f.node(parent, key, name, 0, true);
    f.m.mNodeBeingAdded = key;
    f.m.mNewNodeDefaultName = name;
    f.m.model().mNextNodeID = key.mid(1).toInt() + 1;
    f.m.mtv->expandAll();
}

} // namespace

class tst_LabelEditWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandsWaitForTheName() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "The node entry mode is being terminated.");
        TreeFixture f;
        model(f);
        f.alt("A1", "X");
        f.alt("A2", "Y");
        f.m.flxAlts->setRows(2);
        f.m.flxAlts->setRow(0);
        pending(f, "N3", "N7", "2nd");
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_3"));   // no rename dialog
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("X"));
    }
};

QV_TEST_MAIN(tst_LabelEditWindow)

} // namespace tests_labeleditwindow
#include "tst_labeleditwindow.moc"
