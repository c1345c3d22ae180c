// Node names typed into the tree of a real main window: which label edits
// open, what a finished edit stores and shows (with the priority groups put
// back), the empty and the over-long name, and the entry of new nodes that
// Enter continues and Escape, an untouched name, an emptied name or the loss
// of focus ends.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "common/strBas.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

#include <QLineEdit>

namespace tests_labeledit {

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

QLineEdit *editor(TreeFixture &f) {
    for (QLineEdit *e : f.m.mtv->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible()) return e;
    return nullptr;
}

// Opens the label of a node as the program's commands do.
QLineEdit *open(TreeFixture &f, const QString &key) {
    f.select(key);
    FlagGuard<bool> allow(f.m.mAllowLabelEdit, true);
    f.m.mtv->StartLabelEdit();
    return editor(f);
}

// Ends the edit with a key: pressed in the editor, released on the tree, as the user does it.
void finish(TreeFixture &f, QLineEdit *e, Qt::Key key) {
    QTest::keyPress(e, key);
    QTest::keyRelease(f.m.mtv, key);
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

class tst_LabelEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheProgramOpensALabel() {
        TreeFixture f;
        model(f);
        f.select("N4");
        f.m.mtv->StartLabelEdit();
        QVERIFY(!f.m.mtv->IsEditing());
        f.m.Tab1->setCurrTab(8);
        QVERIFY(!open(f, "N4"));
        f.m.Tab1->setCurrTab(0);
        QLineEdit *e = open(f, "N4");
        QVERIFY(e);
        finish(f, e, Qt::Key_Escape);
        QCOMPARE(strBas::fcnStripPriorityText(f.text("N4")), QString("A1"));
        QCOMPARE(f.m.model().mcNodeDefs.Item("N4").NodeName, QString("A1"));
    }

    void rename_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stripped");
        QTest::addColumn<QString>("caption");
        QTest::newRow("local") << 1 << "N4" << true << "Cost (L:  .250)  ";
        QTest::newRow("global") << 2 << "N4" << true << "Cost (G:  .125)  ";
        QTest::newRow("both") << 3 << "N4" << true << "Cost (L:  .250 G:  .125)  ";
        QTest::newRow("only child") << 1 << "N6" << true << "Cost";
        QTest::newRow("goal") << 3 << "N1" << true << "Cost";
        QTest::newRow("names only") << 0 << "N4" << true << "Cost";
        QTest::newRow("caption kept its groups") << 1 << "N4" << false << "Cost";
    }
    void rename() {
        QFETCH(int, view);
        QFETCH(QString, key);
        QFETCH(bool, stripped);
        QFETCH(QString, caption);
        TreeFixture f;
        model(f);
        f.m.model().mViewLocalGlobal = view;
        f.m.model().changes().setUnsavedByHand(false);
        f.m.model().mTVchanged = false;
        QLineEdit *e = open(f, key);
        QVERIFY(e);
        f.m.mCaptionStrippedForEdit = stripped;
        e->setText("Cost");
        finish(f, e, Qt::Key_Return);
        QCOMPARE(f.m.model().mcNodeDefs.Item(key).NodeName, QString("Cost"));
        QCOMPARE(f.text(key), caption);
        QVERIFY(!f.m.mCaptionStrippedForEdit);
        QVERIFY(f.m.model().mTVchanged && f.m.model().mEditsNotInWorkingCopy);
    }

    // The heading line above the priorities list names the node by its new name.
    void renameShowsInTheHeadingLine() {
        TreeFixture f;
        model(f);
        f.m.model().mViewLocalGlobal = 0;
        f.select("N4");
        f.m.hierarchyCommands().updatePriorityTxts();
        QVERIFY(f.m.lblTreeviewLeftHeader->text().contains("A1"));
        QLineEdit *e = open(f, "N4");
        QVERIFY(e);
        e->setText("Cost");
        finish(f, e, Qt::Key_Return);
        QTRY_VERIFY(f.m.lblTreeviewLeftHeader->text().endsWith("Cost"));
        QVERIFY(!f.m.lblTreeviewLeftHeader->text().contains("A1"));
    }

    void zeroLocalPriorityShowsTheName() {
        TreeFixture f;
        model(f);
        f.m.model().store().mcNodeinfo.Item("N4").Lpriority = 0;
        QLineEdit *e = open(f, "N4");
        f.m.mCaptionStrippedForEdit = true;
        e->setText("Cost");
        finish(f, e, Qt::Key_Return);
        QCOMPARE(f.text("N4"), QString("Cost"));
    }

    void emptyNameIsRefused() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Enter node definition");
        TreeFixture f;
        model(f);
        QLineEdit *e = open(f, "N4");
        e->setText(QString());
        finish(f, e, Qt::Key_Return);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.text("N4"), QString("A1"));
        QCOMPARE(f.m.model().mcNodeDefs.Item("N4").NodeName, QString("A1"));
    }

    void tooLongNameIsRefusedAndOfferedAgain() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "at most 255 characters; this one has 300");
        TreeFixture f;
        model(f);
        QCOMPARE(f.m.model().mNodeNameFieldSize, qint16(255));
        pending(f, "N3", "N7", "2nd");
        const QString typed(300, QLatin1Char('x'));
        QLineEdit *e = open(f, "N7");
        e->setText(typed);
        finish(f, e, Qt::Key_Return);
        QV_VERIFY_PROMPTS(p);
        // Nothing is cut or stored, and the pending node is not given up.
        QCOMPARE(f.m.model().mcNodeDefs.Item("N7").NodeName, QString("2nd"));
        QCOMPARE(f.m.mNodeBeingAdded, QString("N7"));
        QTRY_VERIFY(f.m.mtv->IsEditing());
        e = editor(f);
        QVERIFY(e);
        QCOMPARE(e->text(), typed);
        e->setText(typed.left(255));
        finish(f, e, Qt::Key_Return);
        QCOMPARE(f.m.model().mcNodeDefs.Item("N7").NodeName, typed.left(255));
        QVERIFY(f.m.mNodeBeingAdded.isEmpty());   // named; the next sibling's insert takes over
    }

    void nodeEntryEnds_data() {
        QTest::addColumn<int>("how");   // 0 Enter untouched, 1 Escape, 2 emptied and Enter
        QTest::newRow("enter on the ordinal name") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("emptied") << 2;
    }
    void nodeEntryEnds() {
        QFETCH(int, how);
        QvTest::Prompts p;
        if (how == 2) p->expectMessage(Prompt::vbOK, "Enter node definition");
        TreeFixture f;
        model(f);
        // "Cost" was named under B1's parent; "2nd" waits after it.
        f.m.model().store().mcNodeDefs.Item("N6").NodeName = "Cost";
        f.tn("N6").setText("Cost");
        pending(f, "N3", "N7", "2nd");
        QLineEdit *e = open(f, "N7");
        QVERIFY(e);
        if (how == 2) e->setText(QString());
        finish(f, e, how == 1 ? Qt::Key_Escape : Qt::Key_Return);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.m.mtv->Nodes().Exists("N7"));
        QVERIFY(!f.m.model().mcNodeDefs.Exists("N7") && !f.m.model().mcNodeinfo.Exists("N7"));
        QVERIFY(f.m.mNodeBeingAdded.isEmpty());
        QCOMPARE(f.m.model().mNextNodeID, 7);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N6"));
        QCOMPARE(strBas::fcnStripPriorityText(f.text("N6")), QString("Cost"));   // the tree is refreshed
    }

    void firstChildOfALeafGivesBackTheEigenvalue() {
        TreeFixture f;
        model(f);
        f.m.model().store().mcNodeinfo.Item("N4").EigenValue = 0;
        f.m.mParentEigenValueBeforeAdd = 4.5f;
        pending(f, "N4", "N7", "1st");
        QLineEdit *e = open(f, "N7");
        finish(f, e, Qt::Key_Escape);
        QCOMPARE(f.m.model().mcNodeinfo.Item("N4").EigenValue, 4.5);
        QCOMPARE(f.m.mParentEigenValueBeforeAdd, 0.0f);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N4"));
    }

    void namedNodeStays() {
        TreeFixture f;
        model(f);
        pending(f, "N3", "N7", "2nd");
        QLineEdit *e = open(f, "N7");
        e->setText("Risk");
        finish(f, e, Qt::Key_Return);
        QVERIFY(f.m.mtv->Nodes().Exists("N7"));
        QCOMPARE(f.m.model().mcNodeDefs.Item("N7").NodeName, QString("Risk"));
        QCOMPARE(f.m.model().mNextNodeID, 8);
    }

    void focusLossEndsTheEntry() {
        TreeFixture f;
        model(f);
        pending(f, "N3", "N7", "2nd");
        // Our own pump and a running insert leave the pending node alone.
        f.m.model().mCallFromDoEvents = true;
        f.m.hierarchyCommands().TV_LostFocus(1);
        f.m.hierarchyCommands().TV_KeyUp(1, 27, 0);
        f.m.model().mCallFromDoEvents = false;
        f.m.mAddingNewNode = true;
        f.m.hierarchyCommands().TV_LostFocus(1);
        QVERIFY(f.m.mtv->Nodes().Exists("N7"));
        QVERIFY(f.m.mNoTreeDrag);
        f.m.mAddingNewNode = false;
        f.m.hierarchyCommands().TV_LostFocus(1);
        QVERIFY(!f.m.mtv->Nodes().Exists("N7"));
        QVERIFY(f.m.mNodeBeingAdded.isEmpty());
    }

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

QV_TEST_MAIN(tst_LabelEdit)

} // namespace tests_labeledit
#include "tst_labeledit.moc"
