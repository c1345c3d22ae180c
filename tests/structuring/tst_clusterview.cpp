// The cluster view over a model, drawn on a stand-in for the window
// offscreen: box captions and the nested placement of a group, drawing at
// stored positions and organising, adding objectives, the drops (group
// moved, node re-parented, plex copied, pro or con made an objective) and
// their refusals, deleting to the trash can, the keys, two sessions' panes
// kept apart, and following the hierarchy changed elsewhere. The panes in a
// main window on a model file (the sample shown, revert copies, a save and
// a reopen) are tst_structuringwindow.cpp.
#include "NullHostsStructuring.h"
#include "QvTest.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "structuring/PaneState.h"
#include "platform/db/Connection.h"
#include "structuring/StructuringPanes.h"
#include "structuring/frmEditItem.h"
#include "platform/grid/FlexGrid.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/HierarchyCommands.h"

#include <QLineEdit>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScrollArea>
#include <functional>

namespace tests_clusterview {

namespace {

struct Panes : StructuringModel {
    StructuringPanes &p = panes;
    Panes() {
        model.mFacilitator = true;
        gProcess().gPathCharsForPanes = 30;
        gPanes().gLastOrganizeOrientation = 0;
        gPanes().gItemFontSize = 8.25f;
    }
    PaneBox *box(const char *key) { return p.objItem(tn(key).Index()); }
    int idx(const char *key) { return tn(key).Index(); }
    void draw() {
        window.vsElClusterHolder->show();
        model.mClusterviewLoaded = true;
        strBas::subDrawClusterView(p, false);
    }
    void place(const char *key, int left, int top) {
        model.store().mcNodeDefs.Item(key).Left = left;
        model.store().mcNodeDefs.Item(key).Top = top;
    }
    QStringList children(const char *key) {
        QStringList out;
        for (const TreeNode &c : tn(key).ChildNodes()) out << c.Key();
        return out;
    }
};

// Goal with the groups Cost N2 (Price N3 with Tax N5, Upkeep N4) and Site N6.
void costAndSite(Panes &f) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "Cost", 0.5);
    f.node("N2", "N3", "Price", 0.5);
    f.node("N2", "N4", "Upkeep", 0.5);
    f.node("N3", "N5", "Tax", 1);
    f.node("N1", "N6", "Site", 0.5);
    f.model.mNextNodeID = 7;
    f.place("N2", 700, 500);
    f.place("N6", 4000, 500);
}

// Counts the times a picture is shown again: a pane drawn whole hides its
// picture while it makes its boxes and shows it when they are done.
struct ShowCounter : QObject {
    int count = 0;
    explicit ShowCounter(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Show) ++count;
        return false;
    }
};

QString lastLogLines(int n) {
    QFile file(Globals::fcnLogFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(std::max<qsizetype>(0, lines.size() - n)).join(QLatin1Char('\n'));
}

} // namespace

class tst_ClusterView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- captions, sizes and nesting ----

    // The buttons above the two panes show their whole captions, side by
    // side, in the desktop's font and at 125 %.
    void paneButtonsShowTheirCaptions_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("100 %") << 100;
        QTest::newRow("125 %") << 125;
    }

    void paneButtonsShowTheirCaptions() {
        QFETCH(int, percent);
        const QFont desktop = QApplication::font();
        const auto restore = qScopeGuard([desktop] { QApplication::setFont(desktop); });
        QFont scaled = desktop;
        scaled.setPointSizeF(desktop.pointSizeF() * percent / 100.0);
        QApplication::setFont(scaled);
        Panes f;
        f.showWindow(1200, 800);
        for (const QList<QPushButton *> &bar : {QList<QPushButton *>{f.p.cmdAddObjective, f.p.cmdOrganize},
                                                QList<QPushButton *>{f.p.cmdAddProCon[1], f.p.cmdOrganizePC, f.p.cmdAddProCon[2]}}) {
            for (int i = 0; i < bar.size(); ++i) {
                QPushButton *b = bar[i];
                QVERIFY(b);
                QVERIFY2(b->width() >= b->sizeHint().width(),
                         qPrintable(QStringLiteral("%1: %2 px of %3").arg(b->text()).arg(b->width()).arg(b->sizeHint().width())));
                if (i > 0) QVERIFY2(!bar[i - 1]->geometry().intersects(b->geometry()), qPrintable(b->text()));
            }
        }
    }

    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        const QString forty = QString(40, u'f'), thirty = QString(30, u't'), twentyNine = QString(29, u'n');
        QTest::newRow("short") << "Short name" << 30 << "Short name\r\n" << "Short name";
        QTest::newRow("40: cut, no line break") << forty << 30 << forty.left(30) << forty;
        QTest::newRow("30: no line break") << thirty << 30 << thirty << thirty;
        QTest::newRow("29: only the return") << twentyNine << 30 << (twentyNine + "\r") << twentyNine;
        QTest::newRow("priority group") << "Cost (L: 0.25)" << 30 << "Cost\r\n" << "Cost";
        QTest::newRow("full names") << forty << -1 << (forty + "\r\n") << forty;
    }

    void captions() {
        QFETCH(QString, name);
        QFETCH(int, limit);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        Panes f;
        gProcess().gPathCharsForPanes = qint16(limit);
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", name, 1);
        f.place("N2", 100, 100);
        f.draw();
        QCOMPARE(f.box("N2")->Caption(), caption);
        QCOMPARE(f.box("N2")->toolTip(), tip);
        gProcess().gPathCharsForPanes = 30;
    }

    void groupNestsItsMembers() {
        Panes f;
        costAndSite(f);
        f.draw();
        PaneBox *T = f.box("N2"), *C1 = f.box("N3"), *C11 = f.box("N5"), *C2 = f.box("N4");
        // Each member a step below the box visited before it: 245 twips for
        // 8.25 points, or that box's height and 50 where the font makes it taller.
        const double step = 20 * 8.25 + 80;
        QCOMPARE(T->Left(), 700.0);
        QCOMPARE(T->Top(), 500.0);
        QCOMPARE(C1->Left(), T->Left() + 360);
        QVERIFY(C1->Top() >= T->Top() + step);
        QCOMPARE(C11->Left(), C1->Left() + 360);
        QCOMPARE(C11->Top(), C1->Top() + std::max(step, C11->Height() + 50));
        QCOMPARE(C2->Left(), T->Left() + 360);
        QCOMPARE(C2->Top(), C11->Top() + std::max(step, C11->Height() + 50));
        QVERIFY(C2->Top() > C1->Top() + C1->Height());   // below the group above it
        QCOMPARE(C1->Height(), C11->Top() + C11->Height() - C1->Top() + 48);
        QCOMPARE(T->Height(), C2->Top() + C2->Height() - T->Top() + 48);
        QVERIFY(C1->Left() + C1->Width() >= C11->Left() + C11->Width() + 300 - 0.01);
        QVERIFY(T->Left() + T->Width() >= C1->Left() + C1->Width() + 300 - 0.01);
        // Every member lies in front of its group.
        const QObjectList order = f.p.pictures.ObjPic1->children();
        QVERIFY(order.indexOf(C11) > order.indexOf(C1));
        QVERIFY(order.indexOf(C1) > order.indexOf(T));
        // A leaf is as wide as its caption plus 120; a box with members keeps its width when repainted.
        const double width = T->Width();
        strBas::subShowItemCaption(f.p, 0, f.idx("N2"));
        QCOMPARE(T->Width(), width);
        strBas::subShowItemCaption(f.p, 0, 0);   // the template: nothing
    }

    // ---- drawing and organising ----
    void drawsStoredPositionsOrStacks() {
        Panes f;
        costAndSite(f);
        f.node("N1", "N7", "Staff", 0.5);   // no stored position: below the box before it
        f.draw();
        QCOMPARE(f.box("N6")->Left(), 4000.0);
        QCOMPARE(f.box("N7")->Left(), f.box("N6")->Left());
        QCOMPARE(f.box("N7")->Top(), f.box("N6")->Top() + f.box("N6")->Height() + 300);
        QVERIFY(f.box("N2")->isVisibleTo(f.p.pictures.ObjPic1));
        QCOMPARE(f.model.mcNodeDefs.Item("N7").Top, 0);   // drawing stores nothing
        // Every box is as tall as its caption with its frame and indent: no
        // text cut at the bottom, at the default font and a larger one.
        for (double size : {0.0, 12.0}) {
            if (size > 0) gPanes().gItemFontSize = float(size);
            if (size > 0) f.draw();
            for (const char *key : {"N6", "N7"}) {
                const PaneBox *b = f.box(key);
                QVERIFY2(b->height() >= b->sizeHint().height(),
                         qPrintable(QStringLiteral("%1 at %2: %3 < %4").arg(key).arg(size).arg(b->height()).arg(b->sizeHint().height())));
            }
        }
    }

    void organisesWithoutPositionsAsAColumn() {
        Panes f;
        f.node(QString(), "N1", "Goal", 1, true);
        for (int i = 2; i <= 4; ++i) f.node("N1", QStringLiteral("N%1").arg(i), QStringLiteral("G%1").arg(i), 0.3);
        f.draw();
        PaneBox *a = f.box("N2"), *b = f.box("N3"), *c = f.box("N4");
        QCOMPARE(a->Left(), 20.0);
        QCOMPARE(a->Top(), 50.0);
        QVERIFY(qFuzzyCompare(b->Left(), 20.0 - 20.0f / 3));
        QCOMPARE(b->Top(), a->Top() + a->Height() + 24);
        QCOMPARE(c->Top(), b->Top() + b->Height() + 24);
        QCOMPARE(f.model.mcNodeDefs.Item("N3").Top, qint32(std::lround(b->Top())));
        QCOMPARE(gPanes().gLastOrganizeOrientation, 2);

        // The button asks; Yes lays the groups out in a row, Cancel changes nothing.
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, "Horizontal");
        f.p.cmdOrganize_Click();
        QCOMPARE(a->Left(), 108.0);
        QCOMPARE(a->Top(), 50.0);
        QCOMPARE(b->Left(), a->Left() + a->Width() + 60);
        QCOMPARE(c->Top(), 50.0);
        p->expectMessage(Prompt::vbCancel, "Horizontal");
        f.p.cmdOrganize_Click();
        QCOMPARE(b->Left(), a->Left() + a->Width() + 60);
        QCOMPARE(gPanes().gLastOrganizeOrientation, 1);
        QV_VERIFY_PROMPTS(p);
    }

    void onlyTheGoalDrawsNoBoxes() {
        Panes f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.draw();
        QCOMPARE(int(f.p.ObjItem.size()), 2);
        QCOMPARE(f.p.ImageDot->Left(), 100.0);
        QCOMPARE(f.p.ImageDot->Top(), 480.0 + 50);
    }

    // ---- adding objectives ----
    void addsAtTheMarkerAndRepairsTheCounter() {
        Panes f;
        costAndSite(f);
        f.node("N1", "N7", "Taken", 0.5);
        f.node("N1", "N8", "Taken too", 0.5);
        f.place("N7", 100, 3000);
        f.place("N8", 100, 3500);
        f.model.mNextNodeID = 7;
        f.draw();
        f.p.ImageDot->Move(200, 4000);
        QvTest::Prompts p;
        p->expectInput("R&D", "Enter Objective");
        f.p.cmdAddObjective_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.mtv()->Nodes().Exists("N9"));
        QCOMPARE(f.model.mNextNodeID, 10);
        QVERIFY(lastLogLines(2).contains("strBas, subAddChild: The fix was made to the mNextNodeID 7"));
        QVERIFY(lastLogLines(1).contains("strBas, subAddChild: The fix was made to the mNextNodeID 8"));
        // Kept as typed: one ampersand in the name, the tree and the box.
        QCOMPARE(f.model.mcNodeDefs.Item("N9").NodeName, QString("R&D"));
        PaneBox *b = f.box("N9");
        QVERIFY(b);
        QCOMPARE(b->Caption(), QString("R&D\r\n"));
        QCOMPARE(b->Left(), 200.0);
        QCOMPARE(b->Top(), 4015.0);
        QCOMPARE(f.model.mcNodeDefs.Item("N9").Top, 4015);
        QCOMPARE(f.p.gSelectedItem(0), f.idx("N9"));
        QCOMPARE(f.p.ImageDot->Top(), b->Top() + b->Height() + 0.2);
        QVERIFY(f.model.mEditsNotInWorkingCopy && f.model.mTVchanged);

        // A participant adds nothing; a cancelled name adds nothing.
        p->expectInputCancel("Enter Objective");
        f.p.cmdAddObjective_Click();
        f.model.mFacilitator = false;
        f.p.cmdAddObjective_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.mtv()->NodeCount(), 9);
    }

    // A marker over a box of a cluster does not put the new objective, a
    // child of the goal, on top of that cluster: it goes to a free place.
    void addsBesideTheClustersWhenTheMarkerIsOverOne() {
        Panes f;
        costAndSite(f);
        f.draw();
        const PaneBox *price = f.box("N3");
        f.p.ImageDot->Move(price->Left() + 30, price->Top() + 30);
        QvTest::Prompts p;
        p->expectInput("Staff", "Enter Objective");
        f.p.cmdAddObjective_Click();
        QV_VERIFY_PROMPTS(p);
        const TreeNode staff = f.mtv()->Nodes(f.mtv()->NodeCount());
        QCOMPARE(staff.Text(), QString("Staff"));
        QCOMPARE(staff.Parent().Key(), QString("N1"));
        const PaneBox *b = f.p.objItem(staff.Index());
        QVERIFY(b && !b->isHidden());
        const QRectF mine(b->Left(), b->Top(), b->Width(), b->Height());
        for (int i = 2; i < f.mtv()->NodeCount(); ++i) {
            const PaneBox *o = f.p.objItem(i);
            if (!o || o->isHidden()) continue;
            QVERIFY2(!mine.intersects(QRectF(o->Left(), o->Top(), o->Width(), o->Height())),
                     qPrintable(QStringLiteral("the new box lies over %1").arg(o->Caption())));
        }
        QCOMPARE(f.model.mcNodeDefs.Item(staff.Key()).Top, qint32(std::lround(b->Top())));
    }

    void rectangleGroupsTheBoxesItSpans() {
        Panes f;
        costAndSite(f);
        f.draw();
        // Drawn from bottom right to top left around Site only; Cost's members stay in Cost.
        QvTest::Prompts p;
        p->expectInput("Places", "Enter Objective");
        f.p.ObjPic1_MouseDown(1, 5000, 900);
        f.p.ObjPic1_MouseMove(3900, 400);
        f.p.ObjPic1_MouseUp(3900, 400);
        QV_VERIFY_PROMPTS(p);
        const TreeNode places = f.mtv()->Nodes(f.mtv()->NodeCount());
        QCOMPARE(places.Text(), QString("Places"));
        QCOMPARE(f.children("N1"), (QStringList{"N2", places.Key()}));
        QCOMPARE(f.tn("N6").Parent().Key(), places.Key());
        QCOMPARE(f.tn("N3").Parent().Key(), QString("N2"));
        QVERIFY(f.p.Shape1->isHidden());
        // A release on the press point only moves the marker.
        f.p.ObjPic1_MouseDown(1, 300, 300);
        f.p.ObjPic1_MouseUp(300, 300);
        QCOMPARE(f.p.ImageDot->Left(), 300.0);
        QCOMPARE(f.p.ImageDot->Top(), 300.0);
    }

    // ---- drops ----
    void dropsOnBoxesAndPicture() {
        Panes f;
        costAndSite(f);
        f.draw();
        // A click on a box selects it and leaves it in place.
        f.p.ObjItem_MouseDown(f.idx("N6"), 1, 0, 50, 40);
        TreeDragManager::instance().Cancel();
        f.p.ObjItem_DragDrop(f.idx("N6"), f.box("N6"), 50, 40);
        QCOMPARE(f.p.gSelectedItem(0), f.idx("N6"));
        QCOMPARE(f.box("N6")->BackColor(), gPanes().gSelectedItemBackColor);
        QCOMPARE(f.box("N6")->Left(), 4000.0);
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N6"));
        QVERIFY(!f.p.host->mDragCopy());

        // A group dropped on the picture only moves.
        f.p.gGrabX = 50;
        f.p.gGrabY = 40;
        f.p.ObjPic1_DragDrop(f.box("N6"), 2050, 3040);
        QCOMPARE(f.model.mcNodeDefs.Item("N6").Left, 2000);
        QCOMPARE(f.model.mcNodeDefs.Item("N6").Top, 3000);
        QCOMPARE(f.tn("N6").Parent().Key(), QString("N1"));

        // A group dropped into another box joins it; the children end in descending node order.
        f.p.ObjItem_DragDrop(f.idx("N2"), f.box("N6"), 10, 10);
        QCOMPARE(f.children("N2"), (QStringList{"N6", "N4", "N3"}));
        QCOMPARE(f.box("N6")->Left(), f.box("N2")->Left() + 360);

        // A nested box dropped into another box is appended, the others keep their order.
        f.p.ObjItem_DragDrop(f.idx("N3"), f.box("N4"), 10, 10);
        QCOMPARE(f.children("N3"), (QStringList{"N5", "N4"}));
        QCOMPARE(f.children("N2"), (QStringList{"N6", "N3"}));

        // A box dropped into its own plex is refused quietly.
        f.p.ObjItem_DragDrop(f.idx("N5"), f.box("N3"), 10, 10);
        QCOMPARE(f.tn("N3").Parent().Key(), QString("N2"));

        // A nested box dropped on the picture becomes a group at the drop point.
        f.p.gGrabX = f.p.gGrabY = 0;
        f.p.ObjPic1_DragDrop(f.box("N5"), 6000, 200);
        QCOMPARE(f.tn("N5").Parent().Key(), QString("N1"));
        QCOMPARE(f.model.mcNodeDefs.Item("N5").Left, 6000);
        QVERIFY(f.model.mEditsNotInWorkingCopy && f.model.mTVchanged);
    }

    // A drop makes a saved model unsaved exactly when it stores something:
    // a box put back where it was (a click) writes nothing.
    void dropUnsavedExactlyWhenItStores_data() {
        QTest::addColumn<QString>("drop");
        QTest::addColumn<bool>("writes");
        QTest::newRow("a click: the box dropped where it was") << "click" << false;
        QTest::newRow("dropped on itself, moved") << "nudge" << true;
        QTest::newRow("a group moved on the picture") << "picture" << true;
        QTest::newRow("a group dropped into another box") << "into" << true;
    }

    void dropUnsavedExactlyWhenItStores() {
        QFETCH(QString, drop);
        QFETCH(bool, writes);
        Panes f;
        costAndSite(f);
        f.draw();
        f.p.ObjItem_MouseDown(f.idx("N6"), 1, 0, 50, 40);
        TreeDragManager::instance().Cancel();
        f.model.changes().setUnsavedByHand(false);
        if (drop == "click") f.p.ObjItem_DragDrop(f.idx("N6"), f.box("N6"), 50, 40);
        if (drop == "nudge") f.p.ObjItem_DragDrop(f.idx("N6"), f.box("N6"), 70, 40);
        if (drop == "picture") f.p.ObjPic1_DragDrop(f.box("N6"), 2050, 3040);
        if (drop == "into") f.p.ObjItem_DragDrop(f.idx("N2"), f.box("N6"), 10, 10);
        QCoreApplication::processEvents();
        QCOMPARE(f.model.changes().unsaved(), writes);
        if (drop == "into") QCOMPARE(f.tn("N6").Parent().Key(), QString("N2"));
        else QCOMPARE(f.model.mcNodeDefs.Item("N6").Left != 4000, writes);
    }

    // A drop or an edit in the cluster view changes the model's hierarchy,
    // and the tree redraws from the model's change: afterwards the tree shows
    // the model's hierarchy node for node, and the model took nothing from
    // the tree whole in between.
    void theTreeShowsTheModelsHierarchy_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("a group dropped into a box") << "group into box";
        QTest::newRow("a nested box dropped into a box") << "nested into box";
        QTest::newRow("a nested box dropped on the picture") << "nested on picture";
        QTest::newRow("a plex copied on the picture") << "copy on picture";
        QTest::newRow("a rectangle drawn around a group") << "rectangle";
        QTest::newRow("a box's text edited") << "text";
    }

    void theTreeShowsTheModelsHierarchy() {
        QFETCH(QString, edit);
        Panes f;
        costAndSite(f);
        f.draw();
        const HierarchyTree before = f.model.hierarchy();
        const quint64 rebuilds = f.model.mHierarchyRebuilds;
        QvTest::Prompts p;
        if (edit == QLatin1String("group into box")) {
            f.p.ObjItem_DragDrop(f.idx("N2"), f.box("N6"), 10, 10);
        } else if (edit == QLatin1String("nested into box")) {
            f.p.ObjItem_DragDrop(f.idx("N3"), f.box("N4"), 10, 10);
        } else if (edit == QLatin1String("nested on picture")) {
            f.p.ObjPic1_DragDrop(f.box("N5"), 6000, 200);
        } else if (edit == QLatin1String("copy on picture")) {
            f.p.ObjItem_MouseDown(f.idx("N2"), 1, 1, 0, 0);
            TreeDragManager::instance().Cancel();
            f.p.gSelectedItem(0) = f.idx("N2");
            f.p.ObjPic1_DragDrop(f.box("N2"), 8000, 300);
        } else if (edit == QLatin1String("rectangle")) {
            p->expectInput("Places", "Enter Objective");
            f.p.ObjPic1_MouseDown(1, 5000, 900);
            f.p.ObjPic1_MouseMove(3900, 400);
            f.p.ObjPic1_MouseUp(3900, 400);
        } else {
            f.p.gSelectedItem(0) = f.idx("N6");
            p->expectDialog("frmEditItem", true, [](QDialog &d) { static_cast<frmEditItem &>(d).Text1[1]->setText("Location"); });
            f.p.ObjItem_DblClick(f.idx("N6"));
        }
        QV_VERIFY_PROMPTS(p);
        const HierarchyTree &after = f.model.hierarchy();
        QCOMPARE(f.model.mHierarchyRebuilds, rebuilds);
        QCOMPARE(QvTest::shownTree(*f.mtv()).firstDifference(after), QString());
        QVERIFY(after.firstDifference(before) != QString());
    }

    void shiftDropCopiesThePlex() {
        Panes f;
        costAndSite(f);
        f.node("N5", "N7", "Vat", 0.5);   // three levels under Cost: Price > Tax > Vat, then Upkeep
        f.model.mNextNodeID = 8;
        f.draw();
        f.p.ObjItem_MouseDown(f.idx("N2"), 1, 1, 0, 0);
        TreeDragManager::instance().Cancel();
        QVERIFY(f.p.host->mDragCopy());
        f.p.gSelectedItem(0) = f.idx("N2");
        f.p.ObjPic1_DragDrop(f.box("N2"), 8000, 300);
        QVERIFY(!f.p.host->mDragCopy());
        const QStringList groups = f.children("N1");
        QCOMPARE(groups.size(), 3);
        const QString copy = groups.last();
        QCOMPARE(f.tn(copy.toLatin1()).Text(), QString("Cost"));
        const QStringList members = f.children(copy.toLatin1());
        QCOMPARE(members.size(), 2);
        QCOMPARE(f.tn(members[0].toLatin1()).Text(), QString("Price"));
        QCOMPARE(f.tn(members[1].toLatin1()).Text(), QString("Upkeep"));
        const QStringList tax = f.children(members[0].toLatin1());
        QCOMPARE(tax.size(), 1);
        QCOMPARE(f.children(tax[0].toLatin1()).size(), 1);
        QCOMPARE(f.model.mcNodeDefs.Item(copy).Left, 8000);
        QCOMPARE(f.p.gSelectedItem(0), f.tn(copy.toLatin1()).Index());
        // A shift-drop on the own parent copies nothing.
        const int count = f.mtv()->NodeCount();
        f.p.host->setDragCopy(true);
        f.p.gSelectedItem(0) = f.idx("N3");
        f.p.ObjItem_DragDrop(f.idx("N2"), f.box("N3"), 0, 0);
        QCOMPARE(f.mtv()->NodeCount(), count);
    }

    void sourcesOfOtherWindowsAreRefused() {
        Panes f, other;
        costAndSite(f);
        costAndSite(other);
        f.draw();
        other.draw();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "use the Treeview Display");
        f.p.ObjItem_DragDrop(f.idx("N2"), other.box("N6"), 0, 0);
        // A trash can's tree: ignored on the picture, refused on a box.
        frmTC trash;
        f.p.ObjPic1_DragDrop(trash.TVtrash, 10, 10);
        p->expectMessage(Prompt::vbOK, "use the Treeview Display");
        f.p.ObjItem_DragDrop(f.idx("N2"), trash.TVtrash, 0, 0);
        QCOMPARE(f.children("N1"), (QStringList{"N2", "N6"}));
        QV_VERIFY_PROMPTS(p);
        // The two windows keep their own selections and grab points.
        f.p.ObjItem_MouseDown(f.idx("N6"), 1, 0, 30, 30);
        TreeDragManager::instance().Cancel();
        f.p.ObjItem_DragDrop(f.idx("N6"), f.box("N6"), 30, 30);
        QCOMPARE(f.p.gSelectedItem(0), f.idx("N6"));
        QCOMPARE(other.p.gSelectedItem(0), 0);
        QCOMPARE(other.p.gGrabX, 0.0);
    }

    // ---- keys and deleting ----
    void deleteKeyMovesThePlexToTheTrash() {
        Panes f;
        costAndSite(f);
        f.draw();
        f.p.gSelectedItem(0) = f.idx("N2");
        f.p.gCurrentAltNum = 1;
        f.p.gSelectedItem(1) = 5;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbCancel, "OK to delete this node and any descendants?");
        f.p.ObjPic1_KeyDown(46);
        QVERIFY(f.mtv()->Nodes().Exists("N2"));
        p->expectMessage(Prompt::vbOK, "OK to delete this node and any descendants?");
        f.p.ObjPic1_KeyDown(46);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.mtv()->Nodes().Exists("N2"));
        QVERIFY(f.mtvTrash()->Nodes().Exists("N5"));
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N1"));
        QCOMPARE(f.p.gSelectedItem(0), 0);
        QCOMPARE(f.p.gSelectedItem(f.p.gCurrentAltNum), 0);
        QCOMPARE(int(f.p.ObjItem.size()), 3);   // template, goal, Site
        // Nothing selected: nothing asked.
        f.p.ObjPic1_KeyDown(46);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- editing a box's text ----
    void editsTheSelectedBox() {
        Panes f;
        costAndSite(f);
        f.tn("N6").setText("Site (L: 0.500)");
        f.draw();
        f.p.gSelectedItem(0) = f.idx("N6");
        f.model.changes().setUnsavedByHand(false);
        QvTest::Prompts p;
        p->expectDialog("frmEditItem", false);
        f.p.ObjItem_DblClick(f.idx("N6"));
        QCOMPARE(f.tn("N6").Text(), QString("Site (L: 0.500)"));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
        p->expectDialog("frmEditItem", true, [](QDialog &d) {
            auto &e = static_cast<frmEditItem &>(d);
            QCOMPARE(e.Text1[1]->text(), QString("Site"));
            e.Text1[1]->setText("Location & access");
        });
        f.p.ObjItem_DblClick(f.idx("N6"));
        QV_VERIFY_PROMPTS(p);
        // The tree shows the new name as its priority view shows every node.
        QCOMPARE(f.tn("N6").Text(), QString("Location & access (L: .500)"));
        QCOMPARE(f.model.mcNodeDefs.Item("N6").NodeName, QString("Location & access"));
        QCOMPARE(f.box("N6")->Caption(), QString("Location & access\r\n"));
        QVERIFY(f.model.mEditsNotInWorkingCopy);
    }

    // A name longer than the model's NodeName column is refused with the
    // message the tree's edits give, and the box keeps its name.
    void refusesANameTheModelCannotHold() {
        Panes f;
        costAndSite(f);
        f.draw();
        f.model.mNodeNameFieldSize = 10;
        f.p.gSelectedItem(0) = f.idx("N6");
        f.model.changes().setUnsavedByHand(false);
        QvTest::Prompts p;
        p->expectDialog("frmEditItem", true, [](QDialog &d) { static_cast<frmEditItem &>(d).Text1[1]->setText("Location & access"); });
        p->expectMessage(Prompt::vbOK, "Node names can have at most 10 characters");
        f.p.ObjItem_DblClick(f.idx("N6"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.tn("N6").Text(), QString("Site"));
        QCOMPARE(f.model.mcNodeDefs.Item("N6").NodeName, QString("Site"));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
    }

    // ---- following the model ----

    // A change of the hierarchy made elsewhere (the tree's commands, a
    // host's call) draws the cluster view on show once, when the command
    // that made it is done; hidden, the view is drawn anew when next shown.
    void followsTheHierarchyChangedElsewhere_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("caption");   // of the box of N6, or the group N4 went to
        QTest::newRow("renamed") << 0 << true << QString("Place\r\n");
        QTest::newRow("moved") << 1 << true << QString("Site\r\n");
        QTest::newRow("removed") << 2 << true << QString("Site\r\n");
        QTest::newRow("renamed, not on show") << 0 << false << QString();
    }

    void followsTheHierarchyChangedElsewhere() {
        QFETCH(int, edit);
        QFETCH(bool, shown);
        QFETCH(QString, caption);
        Panes f;
        costAndSite(f);
        f.window.resize(1400, 900);
        f.window.show();
        f.draw();
        if (!shown) f.window.vsElClusterHolder->hide();
        ShowCounter draws(f.p.pictures.ObjPic1);
        {
            const ModelChanges::Command command(f.model.changes());
            if (edit == 0) f.model.renameHierarchyNode("N6", "Place", "Place");
            if (edit == 1) f.model.moveHierarchyPlex("N4", "N6", 0);
            if (edit == 2) f.model.removeHierarchyNode("N4");
            QCOMPARE(draws.count, 0);   // nothing half made is drawn
        }
        if (!shown) {
            QCOMPARE(draws.count, 0);
            QVERIFY(!f.model.mClusterviewLoaded);   // drawn anew as it is shown
            return;
        }
        QCOMPARE(draws.count, 1);
        QVERIFY(f.model.mClusterviewLoaded);
        QCOMPARE(f.box("N6")->Caption(), caption);
        QCOMPARE(f.p.objItem(f.mtv()->NodeCount() + 1), nullptr);   // a box for each node, none more
        if (edit == 1) QCOMPARE(f.mtv()->Nodes("N4").Parent().Key(), QString("N6"));
    }

    // The pane's own edit is drawn by the pane, and its follower does not
    // draw it again; the same change from elsewhere is drawn.
    void passesByItsOwnEdit() {
        Panes f;
        costAndSite(f);
        f.window.resize(1400, 900);
        f.window.show();
        f.draw();
        f.p.gSelectedItem(0) = f.idx("N6");
        ShowCounter draws(f.p.pictures.ObjPic1);
        QvTest::Prompts p;
        p->expectDialog("frmEditItem", true, [](QDialog &d) { static_cast<frmEditItem &>(d).Text1[1]->setText("Place"); });
        f.p.ObjItem_DblClick(f.idx("N6"));
        QV_VERIFY_PROMPTS(p);
        QCoreApplication::processEvents();
        QCOMPARE(f.box("N6")->Caption(), QString("Place\r\n"));
        QCOMPARE(draws.count, 0);
        f.model.renameHierarchyNode("N6", "Site", "Site");   // outside any command: when the event loop runs
        QCOMPARE(draws.count, 0);
        QCoreApplication::processEvents();
        QCOMPARE(draws.count, 1);
        QCOMPARE(f.box("N6")->Caption(), QString("Site\r\n"));
    }
};

QV_TEST_MAIN(tst_ClusterView)
} // namespace tests_clusterview
#include "tst_clusterview.moc"
