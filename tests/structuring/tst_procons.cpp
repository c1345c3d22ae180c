// The pros/cons pane and the grid of all pros and cons on real main windows
// offscreen: adding (placement, text as typed, cancel), drawing one
// alternative, organising, moving, deleting, Up and Down, the grid's order
// and colours, a row dropped on the tree or back on the grid, and the pros
// and cons kept through a save and a reopen.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "structuring/PaneState.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"
#include "structuring/frmEditItem.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "model/ops/StructuringEdits.h"
#include "mainwindow/AltsList.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tests_procons {

namespace {

struct Pane : TreeFixture {
    StructuringPanes &p = *StructuringPanes::of(m);
    Pane() {
        m.model().mFacilitator = true;
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "Cost", 1);
        m.model().mNextNodeID = 3;
        alt("A1", "North");
        alt("A2", "South");
        m.altsList().subSetAltFlxText();
        m.flxAlts->setRow(0);
    }
    cPC &add(const QString &aid, const char *type, const QString &desc, int id) {
        cPC r;
        r.PCid = QString::number(id);
        r.PC4A = qint16(aid.mid(1).toInt());
        r.PCtype = QString::fromLatin1(type);
        r.desc = desc;
        return m.model().store().mcProCons.Add(r, QString::number(id));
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
        f.m.model().mNextProConID = 1;
        QvTest::Prompts p;
        p->expectInput("Cheap & close", "Enter Pro:");
        p->expectInput("Near the river", "Enter Pro:");
        p->expectInput("Noisy", "Enter Con:");
        f.p.cmdAddProCon_Click(1);
        f.p.cmdAddProCon_Click(1);
        f.p.cmdAddProCon_Click(2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().title, QString("Add Pro for North"));
        QCOMPARE(f.m.model().mcProCons.Count(), 3);
        const cPC &first = f.m.model().mcProCons.Item("1");
        QCOMPARE(first.desc, QString("Cheap & close"));   // as typed
        QCOMPARE(first.PCtype, QString("PRO"));
        QCOMPARE(first.PC4A, qint16(1));
        QCOMPARE(double(first.Left), std::round(f.proColumn()));
        QCOMPARE(first.Top, 40);
        QCOMPARE(f.box(1)->Caption(), QString("Cheap & close\r\n"));
        QCOMPARE(f.box(1)->ForeColor(), gPanes().gProForeColor);
        QCOMPARE(double(f.m.model().mcProCons.Item("2").Top), std::round(f.box(1)->Top() + f.box(1)->Height() + 25));
        QCOMPARE(double(f.m.model().mcProCons.Item("3").Left), f.conColumn());
        QCOMPARE(f.m.model().mcProCons.Item("3").Top, 40);
        QCOMPARE(f.box(3)->ForeColor(), gPanes().gConForeColor);
        QCOMPARE(f.m.model().mNextProConID, 4);
        QVERIFY(f.m.model().mProConsChanged && f.m.model().mEditsNotInWorkingCopy);

        // A cancelled add gives its number back and leaves nothing.
        p->expectInputCancel("Enter Con:");
        f.p.cmdAddProCon_Click(2);
        QCOMPARE(f.m.model().mNextProConID, 4);
        QCOMPARE(f.m.model().mcProCons.Count(), 3);
        QVERIFY(!f.box(4));
        // After a click on the empty picture the next item goes there.
        f.p.PCPic1_MouseDown(3000, 2000);
        p->expectInput("Windy", "Enter Con:");
        f.p.cmdAddProCon_Click(2);
        QCOMPARE(f.m.model().mcProCons.Item("4").Left, 3000);
        QCOMPARE(f.m.model().mcProCons.Item("4").Top, 2000);
        QVERIFY(f.p.gAutoPlaceProCon);
        // A participant adds nothing.
        f.m.model().mFacilitator = false;
        f.p.cmdAddProCon_Click(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcProCons.Count(), 4);
    }

    void noActiveAlternativeSaysSo() {
        TreeFixture f;
        f.m.model().mFacilitator = true;
        f.node(QString(), "N1", "Goal", 1, true);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "There are no active alternatives.");
        StructuringPanes::of(f.m)->cmdAddProCon_Click(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcProCons.Count(), 0);
    }

    void drawsOnlyTheAlternativeShownAndMovesBetweenThem() {
        Pane f;
        f.add("A1", "PRO", "Cheap", 1).Top = 100;
        f.add("A2", "CON", "Far", 2).Top = 400;
        f.add("A1", "CON", "Small", 3).Left = 3000;
        f.add("A9", "PRO", "Gone alternative", 4);
        strBas::subDrawProConPane(f.m, 0);
        QCOMPARE(f.p.gCurrentAltNum, qint16(1));
        QVERIFY(f.box(1) && f.box(3));
        QVERIFY(!f.box(2) && !f.box(4));
        QCOMPARE(f.box(3)->Left(), 3000.0);
        QCOMPARE(f.box(1)->toolTip(), QString("Cheap"));
        QCOMPARE(f.m.lblTreeviewLeftHeader->text(), QString("North"));
        // Down on the last alternative wraps to the first; Up on the first to the last.
        f.p.PCPic1_KeyDown(40);
        QCOMPARE(f.p.gCurrentAltNum, qint16(2));
        QVERIFY(f.box(2) && !f.box(1));
        f.p.PCPic1_KeyDown(40);
        QCOMPARE(f.p.gCurrentAltNum, qint16(1));
        f.p.PCPic1_KeyDown(38);
        QCOMPARE(f.p.gCurrentAltNum, qint16(2));
    }

    // A pro or con longer than its box's width is shown whole: the box keeps
    // its width and wraps the text over as many lines as it needs.
    void longTextIsWholeInItsBox_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "Cheap";
        QTest::newRow("long") << "Close to the river, the station and the schools, with a view over the old town";
    }
    void longTextIsWholeInItsBox() {
        QFETCH(QString, text);
        Pane f;
        f.showWindow(1200, 800);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_ViewAlternativeProCon"));
        f.add("A1", "PRO", text, 1).Top = 100;
        strBas::subDrawProConPane(f.m, 0);
        PaneBox *b = f.box(1);
        QVERIFY(b);
        const int room = b->contentsRect().width() - b->indent();
        const bool oneLine = b->fontMetrics().horizontalAdvance(text) <= room;
        QVERIFY2(oneLine || (b->wordWrap() && b->heightForWidth(b->width()) <= b->height()),
                 qPrintable(QStringLiteral("%1 px of text in %2 px").arg(b->fontMetrics().horizontalAdvance(text)).arg(room)));
    }

    void selectsMovesOrganisesAndDeletes() {
        Pane f;
        f.add("A1", "PRO", "Cheap", 1).Left = 500;
        f.add("A1", "PRO", "Close", 2).Left = 700;
        f.add("A1", "CON", "Noisy", 3);
        f.add("A2", "PRO", "Other", 4);
        strBas::subDrawProConPane(f.m, 0);
        f.p.PCitem_MouseDown(2, 1, 30, 20);
        TreeDragManager::instance().Cancel();
        QCOMPARE(f.p.gSelectedItem(1), 2);
        QCOMPARE(f.box(2)->BackColor(), gPanes().gSelectedItemBackColor);
        // Dropped on the empty picture: the box lands at the pointer less the grab point.
        f.p.PCPic1_DragDrop(f.box(2), 2030, 1020);
        QCOMPARE(f.m.model().mcProCons.Item("2").Left, 2000);
        QCOMPARE(f.m.model().mcProCons.Item("2").Top, 1000);
        // Grid rows and other controls are not moved.
        f.p.PCPic1_DragDrop(f.m.PCs, 10, 10);
        f.p.PCPic1_DragDrop(f.p.cmdOrganizePC, 10, 10);
        QCOMPARE(f.m.model().mcProCons.Item("2").Left, 2000);

        // Organize: pros under Add Pro, cons under Add Con, 25 apart.
        f.p.cmdOrganizePC_Click();
        const double pro = f.proColumn();
        QCOMPARE(f.box(1)->Left(), pro);
        QCOMPARE(f.box(1)->Top(), 25.0);
        QCOMPARE(f.box(2)->Top(), f.box(1)->Top() + 25 + f.box(2)->Height());
        QCOMPARE(f.box(3)->Top(), 25.0);
        QCOMPARE(f.m.model().mcProCons.Item("4").Top, 0);   // another alternative's item stays

        // Delete removes the selected item at once; a second Delete removes nothing.
        f.p.PCPic1_KeyDown(46);
        QVERIFY(!f.m.model().mcProCons.Exists("2"));
        QCOMPARE(f.p.gSelectedItem(1), 0);
        f.p.PCPic1_KeyDown(46);
        QCOMPARE(f.m.model().mcProCons.Count(), 3);
        // A selection whose item went with its alternative is dropped quietly.
        f.p.gSelectedItem(1) = 99;
        f.p.PCPic1_KeyDown(46);
        QCOMPARE(f.m.model().mcProCons.Count(), 3);
    }

    void editsTheSelectedProCon() {
        Pane f;
        f.add("A1", "PRO", "Cheap  ", 1);
        strBas::subDrawProConPane(f.m, 0);
        f.p.gSelectedItem(1) = 1;
        f.m.model().mAllProConsLoaded = true;
        QvTest::Prompts p;
        p->expectDialog("frmEditItem", true, [](QDialog &d) {
            QLineEdit *e = static_cast<frmEditItem &>(d).Text1[1];
            QCOMPARE(e->text(), QString("Cheap"));
            e->setText("Very cheap");
        });
        f.m.model().mFacilitator = false;   // any user edits pros and cons
        f.p.PCitem_DblClick(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcProCons.Item("1").desc, QString("Very cheap"));
        QCOMPARE(f.box(1)->Caption(), QString("Very cheap"));
        QVERIFY(!f.m.model().mAllProConsLoaded && f.m.model().mProConsChanged);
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
        strBas::subFillAllProsCons(f.m);
        FlexGrid *g = f.m.PCs;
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
        strBas::subFillAllProsCons(f.m);
        FlexGrid *g = f.m.PCs;
        g->setRow(1);
        g->setCol(2);
        f.p.gDraggedProConText = "Cheap ";
        // Dropped between the tree's nodes: nothing asked.
        strBas::subProConToTreeObjective(f.m);
        // Dropped on Cost: the confirmed text becomes a child of Cost; both "Cheap" rows grey.
        f.m.mtv->setDropHighlight(f.tn("N2"));
        QvTest::Prompts p;
        p->expectInput("Low price", "Re-define the pro as an objective");
        strBas::subProConToTreeObjective(f.m);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().defaultText, QString("Cheap"));
        const TreeNode added = f.m.mtv->Nodes(f.m.mtv->NodeCount());
        QCOMPARE(added.Parent().Key(), QString("N2"));
        QCOMPARE(f.m.model().mcNodeDefs.Item(added.Key()).NodeName, QString("Low price"));
        QVERIFY(f.m.model().mcProCons.Item("1").InHierarchy);
        QVERIFY(!f.m.model().mcProCons.Item("2").InHierarchy);
        QCOMPARE(g->TextMatrix(3, 2), QString("Cheap"));   // the second alternative's
        QCOMPARE(g->Cell(flexcpBackColor, 3, 2).value<QColor>(), QColor(128, 128, 128));
        QCOMPARE(g->Cell(flexcpBackColor, 2, 2).value<QColor>(), QColor(255, 255, 255));
        QCOMPARE(f.m.model().mcProCons.Item("1").desc, QString("Cheap"));
        // Cancel adds nothing and marks nothing for the save.
        f.m.model().mProConsChanged = false;
        f.m.mtv->setDropHighlight(f.tn("N2"));
        p->expectInputCancel("Re-define the pro");
        strBas::subProConToTreeObjective(f.m);
        QVERIFY(!f.m.model().mProConsChanged);
        QCOMPARE(f.m.mtv->Nodes(f.m.mtv->NodeCount()).Key(), added.Key());

        // Dropped back on the grid: the dragged row's item toggles, and the save will write it.
        g->setRow(2);   // "Small", the third record
        f.m.model().mProConsChanged = false;
        f.p.PCs_DragDrop(g);
        QVERIFY(f.m.model().mcProCons.Item("3").InHierarchy);
        QVERIFY(f.m.model().mProConsChanged);
        f.p.PCs_DragDrop(g);
        QVERIFY(!f.m.model().mcProCons.Item("3").InHierarchy);
        QCOMPARE(g->Cell(flexcpBackColor, 2, 2).value<QColor>(), QColor(255, 255, 255));
        // A box is no row.
        f.p.PCs_DragDrop(f.m.ObjPic1);
        QVERIFY(!f.m.model().mcProCons.Item("3").InHierarchy);
        // A row dropped on the pane changes nothing.
        strBas::subDrawProConPane(f.m, 0);
        const int left = f.m.model().mcProCons.Item("1").Left;
        f.p.PCPic1_DragDrop(g, 5000, 5000);
        QCOMPARE(f.m.model().mcProCons.Item("1").Left, left);
    }

    void savedAndReopened() {
        const QString path = QvTest::tempPath("proconsave") + QStringLiteral("/procons.ahp");
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QvTest::ModelFile file(path);
            file.exec("INSERT INTO AltsGlobal (AID, AltName) VALUES ('A1', 'North')");
            file.exec("INSERT INTO AltsActive (AID) VALUES ('A1')");
        }
        {
            frmMain m;
            QvTest::loadInWindow(m, path);
            QVERIFY(!m.model().mAppFilename.isEmpty());
            m.model().mFacilitator = true;
            m.altsList().subSetAltFlxText();
            m.flxAlts->setRow(0);
            QvTest::Prompts p;
            p->expectInput("Cheap & close", "Enter Pro:");
            p->expectInput("Noisy", "Enter Con:");
            StructuringPanes::of(m)->cmdAddProCon_Click(1);
            StructuringPanes::of(m)->cmdAddProCon_Click(2);
            QV_VERIFY_PROMPTS(p);
            m.model().store().mcProCons.Item("1").InHierarchy = true;
            m.model().subFileSave();
            QVERIFY(!m.model().mEditsNotInWorkingCopy);
        }
        frmMain again;
        QvTest::loadInWindow(again, path);
        QCOMPARE(again.model().mcProCons.Count(), 2);
        QCOMPARE(again.model().mcProCons.Item("1").desc, QString("Cheap & close"));
        QCOMPARE(again.model().mcProCons.Item("2").PCtype, QString("CON"));
        QVERIFY(again.model().mcProCons.Item("1").InHierarchy);
        QCOMPARE(again.model().mcProCons.Item("2").Top, 40);
        QCOMPARE(again.model().mNextProConID, 3);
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
        f.m.resize(1400, 900);
        f.m.show();
        f.m.vsElAltProConHolder->show();
        f.m.vsElTvRightPCs->setVisible(gridShown);
        strBas::subDrawProConPane(f.m, 0);
        strBas::subFillAllProsCons(f.m);
        f.m.model().mAllProConsLoaded = true;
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
        for (int r = 1; r < f.m.PCs->Rows(); ++r) texts << f.m.PCs->TextMatrix(r, 2);
        QCOMPARE(texts.contains("Changed"), gridShown);
        QCOMPARE(f.m.model().mAllProConsLoaded, gridShown);
    }

    // The pane draws its own edit itself and its follower passes it by; the
    // grid of all pros and cons beside it follows it.
    void thePanesOwnEditIsNotDrawnAgain() {
        Pane f;
        f.add("A1", "PRO", "Cheap", 1);
        f.m.resize(1400, 900);
        f.m.show();
        f.m.vsElAltProConHolder->show();
        f.m.vsElTvRightPCs->show();
        strBas::subDrawProConPane(f.m, 0);
        strBas::subFillAllProsCons(f.m);
        f.p.gSelectedItem(1) = 1;
        const QPointer<PaneBox> before = f.box(1);
        QvTest::Prompts p;
        p->expectDialog("frmEditItem", true, [](QDialog &d) { static_cast<frmEditItem &>(d).Text1[1]->setText("Very cheap"); });
        f.p.PCitem_DblClick(1);
        QV_VERIFY_PROMPTS(p);
        QCoreApplication::processEvents();
        QCOMPARE(f.box(1), before.data());
        QCOMPARE(f.box(1)->Caption(), QString("Very cheap"));
        QCOMPARE(f.m.PCs->TextMatrix(1, 2), QString("Very cheap"));
    }
};

QV_TEST_MAIN(tst_ProCons)
} // namespace tests_procons
#include "tst_procons.moc"
