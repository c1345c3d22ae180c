// The pros/cons pane and the grid of all pros and cons over a model, drawn
// on a stand-in for the window offscreen: adding (placement, text as typed,
// cancel), drawing one alternative, organising, moving, deleting, Up and
// Down, the grid's order and colours, a row dropped on the tree or back on
// the grid, and following the pros and cons changed elsewhere. The pane in
// a main window (shown by the View command, the tree pane shown back when
// there is no alternative, a save and a reopen) is tst_structuringwindow.cpp.
#include "NullHostsStructuring.h"
#include "QvTest.h"

#include "structuring/PaneState.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"
#include "structuring/frmEditItem.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "model/ops/StructuringEdits.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tests_procons {

namespace {

struct Pane : StructuringModel {
    StructuringPanes &p = panes;
    Pane() {
        model.mFacilitator = true;
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "Cost", 1);
        model.mNextNodeID = 3;
        alt("A1", "North");
        alt("A2", "South");
        host().subSetAltFlxText();
        window.flxAlts->setRow(0);
    }
    cPC &add(const QString &aid, const char *type, const QString &desc, int id) {
        cPC r;
        r.PCid = QString::number(id);
        r.PC4A = qint16(aid.mid(1).toInt());
        r.PCtype = QString::fromLatin1(type);
        r.desc = desc;
        return model.store().mcProCons.Add(r, QString::number(id));
    }
    PaneBox *box(int id) { return p.pcItem(id); }
    double proColumn() { return Twips::fromPixelsX(p.cmdAddProCon[1]->x()) - 950; }
    double conColumn() { return std::round(Twips::fromPixelsX(p.cmdAddProCon[2]->x()) - 2000); }
};

} // namespace

class tst_ProCons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addsInTwoColumns() {
        Pane f;
        f.model.mNextProConID = 1;
        QvTest::Prompts p;
        p->expectInput("Cheap & close", "Enter Pro:");
        p->expectInput("Near the river", "Enter Pro:");
        p->expectInput("Noisy", "Enter Con:");
        f.p.cmdAddProCon_Click(1);
        f.p.cmdAddProCon_Click(1);
        f.p.cmdAddProCon_Click(2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().title, QString("Add Pro for North"));
        QCOMPARE(f.model.mcProCons.Count(), 3);
        const cPC &first = f.model.mcProCons.Item("1");
        QCOMPARE(first.desc, QString("Cheap & close"));   // as typed
        QCOMPARE(first.PCtype, QString("PRO"));
        QCOMPARE(first.PC4A, qint16(1));
        QCOMPARE(double(first.Left), std::round(f.proColumn()));
        QCOMPARE(first.Top, 40);
        QCOMPARE(f.box(1)->Caption(), QString("Cheap & close\r\n"));
        QCOMPARE(f.box(1)->ForeColor(), gPanes().gProForeColor);
        QCOMPARE(double(f.model.mcProCons.Item("2").Top), std::round(f.box(1)->Top() + f.box(1)->Height() + 25));
        QCOMPARE(double(f.model.mcProCons.Item("3").Left), f.conColumn());
        QCOMPARE(f.model.mcProCons.Item("3").Top, 40);
        QCOMPARE(f.box(3)->ForeColor(), gPanes().gConForeColor);
        QCOMPARE(f.model.mNextProConID, 4);
        QVERIFY(f.model.mProConsChanged && f.model.mEditsNotInWorkingCopy);

        // A cancelled add gives its number back and leaves nothing.
        p->expectInputCancel("Enter Con:");
        f.p.cmdAddProCon_Click(2);
        QCOMPARE(f.model.mNextProConID, 4);
        QCOMPARE(f.model.mcProCons.Count(), 3);
        QVERIFY(!f.box(4));
        // After a click on the empty picture the next item goes there.
        f.p.PCPic1_MouseDown(3000, 2000);
        p->expectInput("Windy", "Enter Con:");
        f.p.cmdAddProCon_Click(2);
        QCOMPARE(f.model.mcProCons.Item("4").Left, 3000);
        QCOMPARE(f.model.mcProCons.Item("4").Top, 2000);
        QVERIFY(f.p.gAutoPlaceProCon);
        // A participant adds nothing.
        f.model.mFacilitator = false;
        f.p.cmdAddProCon_Click(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.model.mcProCons.Count(), 4);
    }

    void drawsOnlyTheAlternativeShownAndMovesBetweenThem() {
        Pane f;
        f.add("A1", "PRO", "Cheap", 1).Top = 100;
        f.add("A2", "CON", "Far", 2).Top = 400;
        f.add("A1", "CON", "Small", 3).Left = 3000;
        f.add("A9", "PRO", "Gone alternative", 4);
        strBas::subDrawProConPane(f.p, 0);
        QCOMPARE(f.p.gCurrentAltNum, qint16(1));
        QVERIFY(f.box(1) && f.box(3));
        QVERIFY(!f.box(2) && !f.box(4));
        QCOMPARE(f.box(3)->Left(), 3000.0);
        QCOMPARE(f.box(1)->toolTip(), QString("Cheap"));
        QCOMPARE(f.window.lblTreeviewLeftHeader->text(), QString("North"));
        // Down on the last alternative wraps to the first; Up on the first to the last.
        f.p.PCPic1_KeyDown(40);
        QCOMPARE(f.p.gCurrentAltNum, qint16(2));
        QVERIFY(f.box(2) && !f.box(1));
        f.p.PCPic1_KeyDown(40);
        QCOMPARE(f.p.gCurrentAltNum, qint16(1));
        f.p.PCPic1_KeyDown(38);
        QCOMPARE(f.p.gCurrentAltNum, qint16(2));
    }

    void selectsMovesOrganisesAndDeletes() {
        Pane f;
        f.add("A1", "PRO", "Cheap", 1).Left = 500;
        f.add("A1", "PRO", "Close", 2).Left = 700;
        f.add("A1", "CON", "Noisy", 3);
        f.add("A2", "PRO", "Other", 4);
        strBas::subDrawProConPane(f.p, 0);
        f.p.PCitem_MouseDown(2, 1, 30, 20);
        TreeDragManager::instance().Cancel();
        QCOMPARE(f.p.gSelectedItem(1), 2);
        QCOMPARE(f.box(2)->BackColor(), gPanes().gSelectedItemBackColor);
        // Dropped on the empty picture: the box lands at the pointer less the grab point.
        f.p.PCPic1_DragDrop(f.box(2), 2030, 1020);
        QCOMPARE(f.model.mcProCons.Item("2").Left, 2000);
        QCOMPARE(f.model.mcProCons.Item("2").Top, 1000);
        // Grid rows and other controls are not moved.
        f.p.PCPic1_DragDrop(f.window.PCs, 10, 10);
        f.p.PCPic1_DragDrop(f.p.cmdOrganizePC, 10, 10);
        QCOMPARE(f.model.mcProCons.Item("2").Left, 2000);

        // Organize: pros under Add Pro, cons under Add Con, 25 apart.
        f.p.cmdOrganizePC_Click();
        const double pro = f.proColumn();
        QCOMPARE(f.box(1)->Left(), pro);
        QCOMPARE(f.box(1)->Top(), 25.0);
        QCOMPARE(f.box(2)->Top(), f.box(1)->Top() + 25 + f.box(2)->Height());
        QCOMPARE(f.box(3)->Top(), 25.0);
        QCOMPARE(f.model.mcProCons.Item("4").Top, 0);   // another alternative's item stays

        // Delete removes the selected item at once; a second Delete removes nothing.
        f.p.PCPic1_KeyDown(46);
        QVERIFY(!f.model.mcProCons.Exists("2"));
        QCOMPARE(f.p.gSelectedItem(1), 0);
        f.p.PCPic1_KeyDown(46);
        QCOMPARE(f.model.mcProCons.Count(), 3);
        // A selection whose item went with its alternative is dropped quietly.
        f.p.gSelectedItem(1) = 99;
        f.p.PCPic1_KeyDown(46);
        QCOMPARE(f.model.mcProCons.Count(), 3);
    }

    void editsTheSelectedProCon() {
        Pane f;
        f.add("A1", "PRO", "Cheap  ", 1);
        strBas::subDrawProConPane(f.p, 0);
        f.p.gSelectedItem(1) = 1;
        f.model.mAllProConsLoaded = true;
        QvTest::Prompts p;
        p->expectDialog("frmEditItem", true, [](QDialog &d) {
            QLineEdit *e = static_cast<frmEditItem &>(d).Text1[1];
            QCOMPARE(e->text(), QString("Cheap"));
            e->setText("Very cheap");
        });
        f.model.mFacilitator = false;   // any user edits pros and cons
        f.p.PCitem_DblClick(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.model.mcProCons.Item("1").desc, QString("Very cheap"));
        QCOMPARE(f.box(1)->Caption(), QString("Very cheap"));
        QVERIFY(!f.model.mAllProConsLoaded && f.model.mProConsChanged);
    }

    // ---- the grid of all pros and cons ----
    void gridListsEveryAlternativesProsThenCons() {
        Pane f;
        f.add("A2", "CON", "Far", 1);
        f.add("A1", "PRO", "Cheap", 2);
        f.add("A1", "CON", "Small", 3).InHierarchy = true;
        f.add("A2", "PRO", "Big", 4);
        f.add("A1", "PRO", "Close", 5);
        f.add("A9", "PRO", "Orphan", 6);
        strBas::subFillAllProsCons(f.p);
        FlexGrid *g = f.window.PCs;
        QCOMPARE(g->Rows(), 7);
        QStringList texts;
        for (int r = 1; r <= 5; ++r) texts << g->TextMatrix(r, 2);
        QCOMPARE(texts, (QStringList{"Cheap", "Close", "Small", "Big", "Far"}));
        QCOMPARE(g->TextMatrix(1, 3), QString("1:North"));
        QCOMPARE(g->TextMatrix(4, 3), QString("2:South"));
        QCOMPARE(g->TextMatrix(3, 0), QString("3"));
        QCOMPARE(g->TextMatrix(6, 1), QString("6"));
        QCOMPARE(g->TextMatrix(6, 2), QString());   // the item of no listed alternative
        QCOMPARE(g->Cell(flexcpBackColor, 3, 2).value<QColor>(), QColor(128, 128, 128));
        QCOMPARE(g->Cell(flexcpForeColor, 1, 2).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(g->Cell(flexcpForeColor, 3, 2).value<QColor>(), QColor(255, 0, 255));
    }

    void gridRowBecomesAnObjectiveOrToggles() {
        Pane f;
        f.add("A1", "PRO", "Cheap", 1);
        f.add("A2", "PRO", "Cheap", 2);
        f.add("A1", "CON", "Small", 3);
        strBas::subFillAllProsCons(f.p);
        FlexGrid *g = f.window.PCs;
        g->setRow(1);
        g->setCol(2);
        f.p.gDraggedProConText = "Cheap ";
        // Dropped between the tree's nodes: nothing asked.
        strBas::subProConToTreeObjective(f.p);
        // Dropped on Cost: the confirmed text becomes a child of Cost; both "Cheap" rows grey.
        f.mtv()->setDropHighlight(f.tn("N2"));
        QvTest::Prompts p;
        p->expectInput("Low price", "Re-define the pro as an objective");
        strBas::subProConToTreeObjective(f.p);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().defaultText, QString("Cheap"));
        const TreeNode added = f.mtv()->Nodes(f.mtv()->NodeCount());
        QCOMPARE(added.Parent().Key(), QString("N2"));
        QCOMPARE(f.model.mcNodeDefs.Item(added.Key()).NodeName, QString("Low price"));
        QVERIFY(f.model.mcProCons.Item("1").InHierarchy);
        QVERIFY(!f.model.mcProCons.Item("2").InHierarchy);
        QCOMPARE(g->TextMatrix(3, 2), QString("Cheap"));   // the second alternative's
        QCOMPARE(g->Cell(flexcpBackColor, 3, 2).value<QColor>(), QColor(128, 128, 128));
        QCOMPARE(g->Cell(flexcpBackColor, 2, 2).value<QColor>(), QColor(255, 255, 255));
        QCOMPARE(f.model.mcProCons.Item("1").desc, QString("Cheap"));
        // Cancel adds nothing and marks nothing for the save.
        f.model.mProConsChanged = false;
        f.mtv()->setDropHighlight(f.tn("N2"));
        p->expectInputCancel("Re-define the pro");
        strBas::subProConToTreeObjective(f.p);
        QVERIFY(!f.model.mProConsChanged);
        QCOMPARE(f.mtv()->Nodes(f.mtv()->NodeCount()).Key(), added.Key());

        // Dropped back on the grid: the dragged row's item toggles, and the save will write it.
        g->setRow(2);   // "Small", the third record
        f.model.mProConsChanged = false;
        f.p.PCs_DragDrop(g);
        QVERIFY(f.model.mcProCons.Item("3").InHierarchy);
        QVERIFY(f.model.mProConsChanged);
        f.p.PCs_DragDrop(g);
        QVERIFY(!f.model.mcProCons.Item("3").InHierarchy);
        QCOMPARE(g->Cell(flexcpBackColor, 2, 2).value<QColor>(), QColor(255, 255, 255));
        // A box is no row.
        f.p.PCs_DragDrop(f.p.pictures.ObjPic1);
        QVERIFY(!f.model.mcProCons.Item("3").InHierarchy);
        // A row dropped on the pane changes nothing.
        strBas::subDrawProConPane(f.p, 0);
        const int left = f.model.mcProCons.Item("1").Left;
        f.p.PCPic1_DragDrop(g, 5000, 5000);
        QCOMPARE(f.model.mcProCons.Item("1").Left, left);
    }

    // ---- following the model ----

    // A pro or con changed elsewhere (the pane of another window's session,
    // a host's call) is drawn, once the command that changed it is done, in
    // the pane on show when it is of the alternative shown, and in the grid
    // of all pros and cons on show; a grid not on show is filled again when
    // it is next shown.
    void followsTheProsAndConsChangedElsewhere_data() {
        QTest::addColumn<QString>("aid");
        QTest::addColumn<bool>("paneDrawn");
        QTest::addColumn<bool>("gridShown");
        QTest::newRow("of the alternative shown") << QString("A1") << true << true;
        QTest::newRow("of another alternative") << QString("A2") << false << true;
        QTest::newRow("the grid not on show") << QString("A1") << true << false;
    }

    void followsTheProsAndConsChangedElsewhere() {
        QFETCH(QString, aid);
        QFETCH(bool, paneDrawn);
        QFETCH(bool, gridShown);
        Pane f;
        f.add("A1", "PRO", "Cheap", 1);
        f.add("A2", "CON", "Far", 2);
        f.window.resize(1400, 900);
        f.window.show();
        f.window.vsElAltProConHolder->show();
        f.window.vsElTvRightPCs->setVisible(gridShown);
        strBas::subDrawProConPane(f.p, 0);
        strBas::subFillAllProsCons(f.p);
        f.model.mAllProConsLoaded = true;
        const QPointer<PaneBox> before = f.box(1);
        const QString key = aid == "A1" ? "1" : "2";
        {
            const ModelChanges::Command command(f.model.changes());
            QVERIFY(StructuringEdits::setProConDescription(f.model, key, "Changed"));
            QCOMPARE(f.box(1), before.data());   // nothing half made is drawn
        }
        QCOMPARE(f.box(1) != before.data(), paneDrawn);
        if (paneDrawn) QCOMPARE(f.box(1)->Caption(), QString("Changed\r\n"));
        QStringList texts;
        for (int r = 1; r < f.window.PCs->Rows(); ++r) texts << f.window.PCs->TextMatrix(r, 2);
        QCOMPARE(texts.contains("Changed"), gridShown);
        QCOMPARE(f.model.mAllProConsLoaded, gridShown);
    }

    // The pane draws its own edit itself and its follower passes it by; the
    // grid of all pros and cons beside it follows it.
    void thePanesOwnEditIsNotDrawnAgain() {
        Pane f;
        f.add("A1", "PRO", "Cheap", 1);
        f.window.resize(1400, 900);
        f.window.show();
        f.window.vsElAltProConHolder->show();
        f.window.vsElTvRightPCs->show();
        strBas::subDrawProConPane(f.p, 0);
        strBas::subFillAllProsCons(f.p);
        f.p.gSelectedItem(1) = 1;
        const QPointer<PaneBox> before = f.box(1);
        QvTest::Prompts p;
        p->expectDialog("frmEditItem", true, [](QDialog &d) { static_cast<frmEditItem &>(d).Text1[1]->setText("Very cheap"); });
        f.p.PCitem_DblClick(1);
        QV_VERIFY_PROMPTS(p);
        QCoreApplication::processEvents();
        QCOMPARE(f.box(1), before.data());
        QCOMPARE(f.box(1)->Caption(), QString("Very cheap"));
        QCOMPARE(f.window.PCs->TextMatrix(1, 2), QString("Very cheap"));
    }
};

QV_TEST_MAIN(tst_ProCons)
} // namespace tests_procons
#include "tst_procons.moc"
