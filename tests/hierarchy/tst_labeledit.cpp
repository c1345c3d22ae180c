// Node names typed into the model's tree, shown and handed to the hierarchy's
// commands as the main window's is: which label edits
// open, what a finished edit stores and shows (with the priority groups put
// back), the empty and the over-long name, and the entry of new nodes that
// Enter continues and Escape, an untouched name, an emptied name or the loss
// of focus ends.
#include "NullHostsHierarchy.h"

#include "common/strBas.h"
#include "platform/grid/FlexGrid.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

#include <QLabel>
#include <QLineEdit>

namespace tests_labeledit {

namespace {

// Goal: A (A1, A2), B (B1).
void model(HierarchyModel &f) {
    f.outline(R"(
        N1 1 Goal
          N2 0.5 A
            N4 0.25 A1
            N5 0.75 A2
          N3 0.5 B
            N6 1 B1)");
    f.model.mNextNodeID = 7;
    f.showTree();
}

QLineEdit *editor(HierarchyModel &f) {
    for (QLineEdit *e : f.mtv()->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible()) return e;
    return nullptr;
}

// Opens the label of a node as the program's commands do.
QLineEdit *open(HierarchyModel &f, const QString &key) {
    f.select(key);
    const bool allowed = f.host().mAllowLabelEdit();
    f.host().setAllowLabelEdit(true);
    f.mtv()->StartLabelEdit();
    f.host().setAllowLabelEdit(allowed);
    return editor(f);
}

// Ends the edit with a key: pressed in the editor, released on the tree, as the user does it.
void finish(HierarchyModel &f, QLineEdit *e, Qt::Key key) {
    QTest::keyPress(e, key);
    QTest::keyRelease(f.mtv(), key);
}

// A node just inserted as the last child of parent, waiting for its name.
void pending(HierarchyModel &f, const QString &parent, const QString &key, const QString &name) {
    f.node(parent, key, name, 0, true);
    f.host().setNodeBeingAdded(key);
    f.host().setNewNodeDefaultName(name);
    f.model.mNextNodeID = key.mid(1).toInt() + 1;
    f.mtv()->expandAll();
}

} // namespace

class tst_LabelEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheProgramOpensALabel() {
        HierarchyModel f;
        model(f);
        f.select("N4");
        f.mtv()->StartLabelEdit();
        QVERIFY(!f.mtv()->IsEditing());
        f.tabs().setCurrTab(8);
        QVERIFY(!open(f, "N4"));
        f.tabs().setCurrTab(0);
        QLineEdit *e = open(f, "N4");
        QVERIFY(e);
        finish(f, e, Qt::Key_Escape);
        QCOMPARE(strBas::fcnStripPriorityText(f.text("N4")), QString("A1"));
        QCOMPARE(f.model.mcNodeDefs.Item("N4").NodeName, QString("A1"));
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
        HierarchyModel f;
        model(f);
        f.model.mViewLocalGlobal = view;
        f.model.changes().setUnsavedByHand(false);
        f.model.mTVchanged = false;
        QLineEdit *e = open(f, key);
        QVERIFY(e);
        f.host().setCaptionStrippedForEdit(stripped);
        e->setText("Cost");
        finish(f, e, Qt::Key_Return);
        QCOMPARE(f.model.mcNodeDefs.Item(key).NodeName, QString("Cost"));
        QCOMPARE(f.text(key), caption);
        QVERIFY(!f.host().mCaptionStrippedForEdit());
        QVERIFY(f.model.mTVchanged && f.model.mEditsNotInWorkingCopy);
    }

    // The heading line above the priorities list names the node by its new name.
    void renameShowsInTheHeadingLine() {
        QLabel header;   // the caption above the tree, over the list beside it
        FlexGrid list;
        HierarchyModel f;
        f.parts.lblTreeviewLeftHeader = &header;
        f.parts.flxAlts = &list;
        model(f);
        f.model.mViewLocalGlobal = 0;
        f.select("N4");
        f.commands().updatePriorityTxts();
        QVERIFY(header.text().contains("A1"));
        QLineEdit *e = open(f, "N4");
        QVERIFY(e);
        e->setText("Cost");
        finish(f, e, Qt::Key_Return);
        QTRY_VERIFY(header.text().endsWith("Cost"));
        QVERIFY(!header.text().contains("A1"));
    }

    void zeroLocalPriorityShowsTheName() {
        HierarchyModel f;
        model(f);
        f.model.store().mcNodeinfo.Item("N4").Lpriority = 0;
        QLineEdit *e = open(f, "N4");
        f.host().setCaptionStrippedForEdit(true);
        e->setText("Cost");
        finish(f, e, Qt::Key_Return);
        QCOMPARE(f.text("N4"), QString("Cost"));
    }

    void emptyNameIsRefused() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Enter node definition");
        HierarchyModel f;
        model(f);
        QLineEdit *e = open(f, "N4");
        e->setText(QString());
        finish(f, e, Qt::Key_Return);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.text("N4"), QString("A1"));
        QCOMPARE(f.model.mcNodeDefs.Item("N4").NodeName, QString("A1"));
    }

    void tooLongNameIsRefusedAndOfferedAgain() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "at most 255 characters; this one has 300");
        HierarchyModel f;
        model(f);
        QCOMPARE(f.model.mNodeNameFieldSize, qint16(255));
        pending(f, "N3", "N7", "2nd");
        const QString typed(300, QLatin1Char('x'));
        QLineEdit *e = open(f, "N7");
        e->setText(typed);
        finish(f, e, Qt::Key_Return);
        QV_VERIFY_PROMPTS(p);
        // Nothing is cut or stored, and the pending node is not given up.
        QCOMPARE(f.model.mcNodeDefs.Item("N7").NodeName, QString("2nd"));
        QCOMPARE(f.host().mNodeBeingAdded(), QString("N7"));
        QTRY_VERIFY(f.mtv()->IsEditing());
        e = editor(f);
        QVERIFY(e);
        QCOMPARE(e->text(), typed);
        e->setText(typed.left(255));
        finish(f, e, Qt::Key_Return);
        QCOMPARE(f.model.mcNodeDefs.Item("N7").NodeName, typed.left(255));
        QVERIFY(f.host().mNodeBeingAdded().isEmpty());   // named; the next sibling's insert takes over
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
        HierarchyModel f;
        model(f);
        // "Cost" was named under B1's parent; "2nd" waits after it.
        f.model.store().mcNodeDefs.Item("N6").NodeName = "Cost";
        f.tn("N6").setText("Cost");
        pending(f, "N3", "N7", "2nd");
        QLineEdit *e = open(f, "N7");
        QVERIFY(e);
        if (how == 2) e->setText(QString());
        finish(f, e, how == 1 ? Qt::Key_Escape : Qt::Key_Return);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.mtv()->Nodes().Exists("N7"));
        QVERIFY(!f.model.mcNodeDefs.Exists("N7") && !f.model.mcNodeinfo.Exists("N7"));
        QVERIFY(f.host().mNodeBeingAdded().isEmpty());
        QCOMPARE(f.model.mNextNodeID, 7);
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N6"));
        QCOMPARE(strBas::fcnStripPriorityText(f.text("N6")), QString("Cost"));   // the tree is refreshed
    }

    void firstChildOfALeafGivesBackTheEigenvalue() {
        HierarchyModel f;
        model(f);
        f.model.store().mcNodeinfo.Item("N4").EigenValue = 0;
        f.host().setParentEigenValueBeforeAdd(4.5f);
        pending(f, "N4", "N7", "1st");
        QLineEdit *e = open(f, "N7");
        finish(f, e, Qt::Key_Escape);
        QCOMPARE(f.model.mcNodeinfo.Item("N4").EigenValue, 4.5);
        QCOMPARE(f.host().mParentEigenValueBeforeAdd(), 0.0f);
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N4"));
    }

    void namedNodeStays() {
        HierarchyModel f;
        model(f);
        pending(f, "N3", "N7", "2nd");
        QLineEdit *e = open(f, "N7");
        e->setText("Risk");
        finish(f, e, Qt::Key_Return);
        QVERIFY(f.mtv()->Nodes().Exists("N7"));
        QCOMPARE(f.model.mcNodeDefs.Item("N7").NodeName, QString("Risk"));
        QCOMPARE(f.model.mNextNodeID, 8);
    }

    void focusLossEndsTheEntry() {
        HierarchyModel f;
        model(f);
        pending(f, "N3", "N7", "2nd");
        // Our own pump and a running insert leave the pending node alone.
        f.model.mCallFromDoEvents = true;
        f.commands().TV_LostFocus(1);
        f.commands().TV_KeyUp(1, 27, 0);
        f.model.mCallFromDoEvents = false;
        f.host().setAddingNewNode(true);
        f.commands().TV_LostFocus(1);
        QVERIFY(f.mtv()->Nodes().Exists("N7"));
        QVERIFY(f.host().mNoTreeDrag());
        f.host().setAddingNewNode(false);
        f.commands().TV_LostFocus(1);
        QVERIFY(!f.mtv()->Nodes().Exists("N7"));
        QVERIFY(f.host().mNodeBeingAdded().isEmpty());
    }

};

QV_TEST_MAIN(tst_LabelEdit)

} // namespace tests_labeledit
#include "tst_labeledit.moc"
