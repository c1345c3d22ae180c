// Inserting and inactivating alternatives: the priorities and marks of the
// covering objectives after an insertion, taking every alternative out of the
// active set with and without the command, and the data grid's marks after
// an inactivation with the ideal alternative hidden.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "common/LongInputBox.h"
#include "datagrid/DataGridView.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/AltsList.h"

#include <QLineEdit>

namespace tests_activeset {

namespace {

// Goal with two covering objectives C1 (N2) and C2 (N3), both judged pairwise.
void model(TreeFixture &f) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "C1", 0.5, true);
    f.node("N1", "N3", "C2", 0.5, true);
    f.m.model().mFacilitator = true;
    f.m.model().mNextAltID = 1;
}

void longAnswer(QvTest::Prompts &p, const QString &text) {
    p->expectDialog(QStringLiteral("frmLongInputBox"), true,
                    [text](QDialog &d) { static_cast<frmLongInputBox &>(d).Text1->setText(text); });
}

void insert(TreeFixture &f, const QString &name) {
    QvTest::Prompts p;
    longAnswer(p, name);
    f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_1"), QVariant());
    QV_VERIFY_PROMPTS(p);
}

} // namespace

class tst_ActiveSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void insertingSetsTheCoveringObjectives() {
        TreeFixture f;
        model(f);
        f.select("N2");
        // The first alternative needs no judgment: priority 1 under every covering objective.
        insert(f, "Alpha");
        QCOMPARE(f.m.model().mcAltsPrty.Item("A1N2").Lpriority, 1.0);
        QCOMPARE(f.m.model().mcAltsPrty.Item("A1N3").Lpriority, 1.0);
        QVERIFY(f.m.model().mcNodeinfo.Item("N3").Assessed);
        // A further one: every covering objective waits for judgments, and the
        // current node's cluster priorities go to 0; the others keep theirs.
        f.prty("A2", "N2", 0.4);
        f.m.model().store().mcAltsPrty.Item("A1N2").Lpriority = 0.6;
        f.m.model().store().mcAltsPrty.Item("A1N2").Changed = false;
        insert(f, "Beta");
        QCOMPARE(f.m.model().mcAltsActive.Count(), 2);
        QCOMPARE(f.m.model().mcAltsPrty.Item("A1N2").Lpriority, 0.0);
        QVERIFY(f.m.model().mcAltsPrty.Item("A1N2").Changed);
        QCOMPARE(f.m.model().mcAltsPrty.Item("A1N3").Lpriority, 1.0);
        QVERIFY(!f.m.model().mcNodeinfo.Item("N2").Assessed);
        QVERIFY(!f.m.model().mcNodeinfo.Item("N3").Assessed);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N2"));
    }

    void inactivatingEveryAlternative() {
        TreeFixture f;
        model(f);
        // Directly, without alternatives: the list is cleared, and with nothing
        // to take out of the active set the model stays saved.
        f.m.model().changes().setUnsavedByHand(false);
        f.m.hierarchyCommands().InactivateAllAlternatives();
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(f.m.flxAlts->Rows(), 0);

        f.alt("A1", "Alpha");
        f.alt("A2", "Beta");
        f.prty("A1", "N2", 0.7);
        f.m.altsList().subSetAltFlxText();
        // Through the command: the question, then the alternatives stay global with their priorities.
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "OK to inactivate all Alternatives?");
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_4"), QVariant());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcAltsActive.Count(), 0);
        QCOMPARE(f.m.model().mcAltsGlobal.Count(), 2);
        QCOMPARE(f.m.flxAlts->Rows(), 0);
        QCOMPARE(f.m.model().mcAltsPrty.Item("A1N2").Lpriority, 0.7);
        // On an empty list the command asks nothing.
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_4"), QVariant());
    }

    void inactivatingWithTheIdealHiddenUpdatesTheGridMarks() {
        TreeFixture f;
        model(f);
        f.alt("A0", "IDEAL");
        f.alt("A1", "Alpha");
        f.alt("A2", "Beta");
        f.alt("A3", "Gamma");
        f.m.model().mHideIdealAlternative = true;
        f.m.altsList().subSetAltFlxText();
        FlexGrid &grid = *f.m.dataGridView()->flxData;
        grid.setRows(6);
        grid.setCols(f.m.model().mposAlts + 1);
        for (int k = 1; k <= 4; ++k) grid.setTextMatrix(k + 1, 0, f.m.model().mcAltsGlobal.Item(k).AID);
        f.m.dataGridCommands().CheckAcitiveAltsInDataFlex();
        QCOMPARE(grid.Cell(flexcpChecked, 3, f.m.model().mposAlts).toInt(), int(flexChecked));
        // Row 0 shows A1, the alternative at position 2.
        f.m.flxAlts->setRow(0);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "OK to inactivate this Alternative?");
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_2"), QVariant());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcAltsActive.Count(), 3);
        QStringList active;
        for (const QString &a : f.m.model().mcAltsActive) active << a;
        QCOMPARE(active, (QStringList{"A0", "A2", "A3"}));
        QCOMPARE(grid.Cell(flexcpChecked, 3, f.m.model().mposAlts).toInt(), int(flexUnchecked));
        QCOMPARE(grid.Cell(flexcpChecked, 4, f.m.model().mposAlts).toInt(), int(flexChecked));
    }
};

QV_TEST_MAIN(tst_ActiveSet)
} // namespace tests_activeset
#include "tst_activeset.moc"
