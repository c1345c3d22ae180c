// The keyed toolbar and menu control on real widgets, offscreen.
#include "QvTest.h"
#include "platform/QvError.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

namespace tests_toolbars {

namespace {

// A window with a menu bar and a button bar, laid out as the main window does it.
struct Fixture {
    QMainWindow window;
    ToolbarControl *tlb = nullptr;

    Fixture() {
        tlb = new ToolbarControl(&window);
        tlb->AddMenuBar(QStringLiteral("Menu"));
        tlb->AddToolBar(QStringLiteral("Standard"));
        window.setMenuBar(tlb->menuBar(QStringLiteral("Menu")));
        window.addToolBar(tlb->toolBar(QStringLiteral("Standard")));

        tlb->AddTool("ID_File", "&File", ToolKind::Menu);
        tlb->AddTool("ID_FileNew", "&New").setShortcut(14);
        tlb->AddTool("ID_FileSave", "&Save");
        tlb->AddTool("ID_TVEdit", "Edit-TV", ToolKind::Menu);
        tlb->AddTool("ID_EditInsertChild", "Insert &Child of Current Node");
        tlb->AddTool("ID_Go_ModelView", "&ModelView");
        tlb->AddTool("ID_View", "&View", ToolKind::Menu);
        tlb->AddTool("ID_RightClickDragDropInTV", "RightClickDragDropInTV", ToolKind::Menu);
        tlb->AddTool("ID_MovePlex/NodehereasChild", "&Move Plex as Child");
        tlb->AddTool("ID_RightClickDragDropInTVCancel", "C&ancel");
        tlb->AddTool("ID_Tools", "&Tools", ToolKind::Menu);
        tlb->AddTool("ID_ResourceAllocation", "&Allotrix", ToolKind::Menu);
        tlb->AddTool("ID_ResourceAllocationUsingSolver", "&Basic");
        tlb->AddTool("ID_cmbPerson", "cmbPerson", ToolKind::Combo);
        for (const char *k : {"ID_ViewTreeview", "ID_ViewClusterView", "ID_ViewAlternativeProCon"})
            tlb->AddTool(k, QString::fromLatin1(k).mid(7), ToolKind::StateButton).setGroup("ModelviewLeftPane");
        for (const char *k : {"ID_ViewAlts/Children/InfoDocs", "ID_ViewAllProsCons"})
            tlb->AddTool(k, QString::fromLatin1(k).mid(7), ToolKind::StateButton).setGroup("ModelViewRightPane");
        tlb->AddTool("ID_chkAutoRedraw", "Auto Redra&w", ToolKind::StateButton);

        ToolBand menu = tlb->Toolbars("Menu");
        menu.Add("ID_File");
        menu.Add("ID_TVEdit");
        menu.Add("ID_View");
        menu.Add("ID_Tools");
        menu.Add("ID_RightClickDragDropInTV");
        tlb->Tools("ID_RightClickDragDropInTV").setVisible(false);
        ToolBand file = tlb->Tools("ID_File").Menu();
        file.Add("ID_FileNew");
        file.AddSeparator();
        file.Add("ID_FileSave");
        tlb->Tools("ID_TVEdit").Menu().Add("ID_EditInsertChild");
        ToolBand view = tlb->Tools("ID_View").Menu();
        for (const char *k : {"ID_ViewTreeview", "ID_ViewClusterView", "ID_ViewAlternativeProCon",
                              "ID_ViewAlts/Children/InfoDocs", "ID_ViewAllProsCons", "ID_Go_ModelView"})
            view.Add(k);
        ToolBand drop = tlb->Tools("ID_RightClickDragDropInTV").Menu();
        drop.Add("ID_MovePlex/NodehereasChild");
        drop.Add("ID_RightClickDragDropInTVCancel");
        tlb->Tools("ID_Tools").Menu().Add("ID_ResourceAllocation");
        tlb->Tools("ID_ResourceAllocation").Menu().Add("ID_ResourceAllocationUsingSolver");
        ToolBand standard = tlb->Toolbars("Standard");
        standard.Add("ID_FileSave");
        standard.AddSeparator();
        standard.Add("ID_chkAutoRedraw");
        standard.Add("ID_cmbPerson");
        tlb->Tools("ID_ViewTreeview").setState(1);
        tlb->Tools("ID_ViewAlts/Children/InfoDocs").setState(1);
        window.resize(800, 400);
    }
    QToolBar *standard() const { return tlb->toolBar("Standard"); }
    QMenu *menuOf(const QString &key) const { return qobject_cast<QMenu *>(tlb->Tools(key).Menu().widget()); }
    // The widget action of an entry: the n-th action of the band's widget (1-based).
    QAction *actionOf(const ToolBand &band, int n) const { return band.widget()->actions().at(n - 1); }
    QToolButton *buttonOf(int n) const {
        return qobject_cast<QToolButton *>(standard()->widgetForAction(actionOf(tlb->Toolbars("Standard"), n)));
    }
};

// Clicks the entry with this caption in the pop-up menu that is open now.
void pickInActivePopup(const QString &caption) {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction *a : menu->actions()) {
        if (a->text().section(QLatin1Char('\t'), 0, 0) == caption) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    }
    menu->close();
}

} // namespace

class TestToolbars : public QObject {
    Q_OBJECT
private slots:
    void lookupIgnoresCaseAndClickKeepsSpelling_data();
    void lookupIgnoresCaseAndClickKeepsSpelling();
    void unknownKeyRaises();
    void programChangesRaiseNoClick();
    void userClickAppliesStateThenReports();
    void optionGroups();
    void clickStateUndoneWhileReported();
    void toolInSeveralPlacesCaptionPerEntry();
    void shortcutOfHiddenOrDisabledToolDoesNothing();
    void shortcutLiveOnlyWhereTheUserReachesTheTool();
    void buttonWithoutPictureShowsItsTooltip();
    void popupFromCodeReportsOnlyThePick();
    void userOpenedMenuReportsHeading();
    void toolsAddedAndRemovedAtRunTime();
    void emptyMenuActsAsCommand();
    void comboReportsDropDownAndCloseUpWithChoice();
    void mouseOnBandReportsBandCoordinates();
    void handlesOutliveTheirControl();
};

void TestToolbars::lookupIgnoresCaseAndClickKeepsSpelling_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("stored");
    QTest::newRow("TvEdit") << "ID_TvEdit" << "ID_TVEdit";
    QTest::newRow("Go_Modelview") << "ID_Go_Modelview" << "ID_Go_ModelView";
    QTest::newRow("lower") << "id_viewtreeview" << "ID_ViewTreeview";
}

void TestToolbars::lookupIgnoresCaseAndClickKeepsSpelling() {
    QFETCH(QString, asked);
    QFETCH(QString, stored);
    Fixture f;
    Tool t = f.tlb->Tools(asked);
    QCOMPARE(t.Key(), stored);
    QVERIFY(f.tlb->ToolExists(asked));
    // The click reports the key as the layout spells it, so an exact dispatch finds it.
    QSignalSpy clicks(f.tlb, &ToolbarControl::ToolClick);
    f.window.show();
    if (stored == "ID_ViewTreeview") {
        QMenu *view = f.menuOf("ID_View");
        view->popup(QPoint(10, 10));
        clicks.clear();
        QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(view->actions().at(0)).center());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toString(), stored);
    }
}

// A handle names its part by the control and the part's id: two handles on
// one part are equal, and once the control is gone every use of one says so.
void TestToolbars::handlesOutliveTheirControl() {
    Fixture f;
    Tool save = f.tlb->Tools("ID_FileSave");
    ToolBand file = f.tlb->Tools("ID_File").Menu();
    ToolEntry first = file.Item(1);
    ToolCombo person = f.tlb->Tools("ID_cmbPerson").ComboBox();
    QVERIFY(save == f.tlb->Tools("id_filesave"));
    QVERIFY(save != f.tlb->Tools("ID_FileNew"));
    QVERIFY(first.tool() == f.tlb->Tools("ID_FileNew"));
    QVERIFY(Tool().isNull() && Tool() == Tool() && !save.isNull() && !first.isNull() && !file.isNull());

    delete f.tlb;
    f.tlb = nullptr;
    QVERIFY(!save.Exists());
    QVERIFY(!save.isNull());
    const auto gone = [](const std::function<void()> &use) {
        try {
            use();
        } catch (const QvError &e) {
            return e.number() == 91 && e.message() == QStringLiteral("The toolbar no longer exists");
        }
        return false;
    };
    QVERIFY(gone([&] { save.Key(); }));
    QVERIFY(gone([&] { first.Caption(); }));
    QVERIFY(gone([&] { file.Count(); }));
    QVERIFY(gone([&] { person.Text(); }));
}

void TestToolbars::unknownKeyRaises() {
    Fixture f;
    QVERIFY_THROWS_EXCEPTION(QvError, f.tlb->Tools("ID_NoSuchTool"));
    QVERIFY(!f.tlb->ToolExists("ID_NoSuchTool"));
    try {
        f.tlb->AddTool("id_filenew", "again");
        QFAIL("a second tool under the same key was accepted");
    } catch (const QvError &e) {
        QCOMPARE(e.number(), int(QvError::KeyAlreadyExists));
    }
}

void TestToolbars::programChangesRaiseNoClick() {
    Fixture f;
    f.window.show();
    QSignalSpy clicks(f.tlb, &ToolbarControl::ToolClick);
    Tool redraw = f.tlb->Tools("ID_chkAutoRedraw");
    redraw.setState(1);
    redraw.setState(0);
    redraw.setEnabled(false);
    redraw.setEnabled(true);
    redraw.setVisible(false);
    redraw.setVisible(true);
    redraw.setName("Auto Redraw");
    f.tlb->Tools("ID_ViewClusterView").setState(1);
    f.tlb->Toolbars("Menu").Tools("ID_TVEdit").setCaption("&Edit");
    ToolCombo combo = f.tlb->Tools("ID_cmbPerson").ComboBox();
    combo.AddItem("Facilitator");
    combo.AddItem("Combined");
    combo.setText("Combined");
    combo.setListIndex(0);
    f.tlb->setRedraw(true);
    f.tlb->setRedraw(false);
    QCoreApplication::processEvents();
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(redraw.State(), 0);
    QCOMPARE(f.tlb->Tools("ID_ViewTreeview").State(), 0);
}

void TestToolbars::userClickAppliesStateThenReports() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    int stateSeen = -1;
    QStringList keys;
    connect(f.tlb, &ToolbarControl::ToolClick, this, [&](const QString &key) {
        keys << key;
        stateSeen = f.tlb->Tools(key).State();
    });
    QToolButton *autoRedraw = f.buttonOf(3);
    QVERIFY(autoRedraw);
    QTest::mouseClick(autoRedraw, Qt::LeftButton);
    QCOMPARE(keys, QStringList{"ID_chkAutoRedraw"});
    QCOMPARE(stateSeen, 1);
    QTest::mouseClick(autoRedraw, Qt::LeftButton);
    QCOMPARE(stateSeen, 0);
    // A disabled tool cannot be clicked.
    f.tlb->Tools("ID_FileSave").setEnabled(false);
    QTest::mouseClick(f.buttonOf(1), Qt::LeftButton);
    QCOMPARE(keys.count(), 2);
}

void TestToolbars::optionGroups() {
    Fixture f;
    f.window.show();
    Tool tree = f.tlb->Tools("ID_ViewTreeview");
    Tool cluster = f.tlb->Tools("ID_ViewClusterView");
    Tool proCon = f.tlb->Tools("ID_ViewAlternativeProCon");
    Tool alts = f.tlb->Tools("ID_ViewAlts/Children/InfoDocs");
    cluster.setState(1);
    QCOMPARE(tree.State(), 0);
    QCOMPARE(proCon.State(), 0);
    QCOMPARE(alts.State(), 1);   // "ModelViewRightPane" is another group
    // The user picks a member: it is checked and the others cleared; picking the
    // checked member again keeps it checked.
    QSignalSpy clicks(f.tlb, &ToolbarControl::ToolClick);
    QMenu *view = f.menuOf("ID_View");
    auto pick = [&](int n) {
        view->popup(QPoint(10, 10));
        QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(view->actions().at(n)).center());
    };
    pick(2);
    QCOMPARE(proCon.State(), 1);
    QCOMPARE(cluster.State(), 0);
    QVERIFY(!view->actions().at(1)->isChecked());
    pick(2);
    QCOMPARE(proCon.State(), 1);
    QVERIFY(view->actions().at(2)->isChecked());
    QStringList keys;
    for (const auto &c : clicks)
        if (c.at(0).toString() != "ID_View") keys << c.at(0).toString();
    QCOMPARE(keys, (QStringList{"ID_ViewAlternativeProCon", "ID_ViewAlternativeProCon"}));
    // Unchecking from code may leave a group without a checked member.
    proCon.setState(0);
    QCOMPARE(tree.State() + cluster.State() + proCon.State(), 0);
}

// A handler that does nothing puts back what the user's click changed: the
// button's own check mark, or the whole option group; only while that click
// is being reported.
void TestToolbars::clickStateUndoneWhileReported() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    bool undo = true;
    QList<bool> undone;
    connect(f.tlb, &ToolbarControl::ToolClick, this, [&](const QString &key) {
        if (undo && key != QLatin1String("ID_View")) undone << f.tlb->UndoClickState(key.toLower());
    });
    QToolButton *autoRedraw = f.buttonOf(3);
    QTest::mouseClick(autoRedraw, Qt::LeftButton);
    QCOMPARE(f.tlb->Tools("ID_chkAutoRedraw").State(), 0);
    QVERIFY(!autoRedraw->isChecked());
    QMenu *view = f.menuOf("ID_View");
    view->popup(QPoint(10, 10));
    QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(view->actions().at(1)).center());
    QCOMPARE(f.tlb->Tools("ID_ViewTreeview").State(), 1);
    QCOMPARE(f.tlb->Tools("ID_ViewClusterView").State(), 0);
    QVERIFY(view->actions().at(0)->isChecked());
    QVERIFY(!view->actions().at(1)->isChecked());
    QCOMPARE(undone, (QList<bool>{true, true}));
    // No click being reported: nothing to undo; a kept click keeps its state.
    QVERIFY(!f.tlb->UndoClickState("ID_chkAutoRedraw"));
    undo = false;
    QTest::mouseClick(autoRedraw, Qt::LeftButton);
    QCOMPARE(f.tlb->Tools("ID_chkAutoRedraw").State(), 1);
    QVERIFY(!f.tlb->UndoClickState("ID_chkAutoRedraw"));
    QCOMPARE(f.tlb->Tools("ID_chkAutoRedraw").State(), 1);
}

void TestToolbars::toolInSeveralPlacesCaptionPerEntry() {
    Fixture f;
    Tool save = f.tlb->Tools("ID_FileSave");
    ToolBand file = f.tlb->Tools("ID_File").Menu();
    QAction *inMenu = f.actionOf(file, 3);
    QAction *onBar = f.actionOf(f.tlb->Toolbars("Standard"), 1);
    save.setVisible(false);
    QVERIFY(!inMenu->isVisible());
    QVERIFY(!onBar->isVisible());
    save.setVisible(true);
    save.setEnabled(false);
    QVERIFY(!inMenu->isEnabled() && !onBar->isEnabled());
    // A caption set on one entry stays with that entry; one set on the tool reaches all.
    file.Tools("ID_FileSave").setCaption("&Save Model");
    QCOMPARE(inMenu->text(), QStringLiteral("&Save Model"));
    QCOMPARE(onBar->text(), QStringLiteral("&Save"));
    QCOMPARE(save.Name(), QStringLiteral("&Save"));
    save.setName("Sa&ve");
    QCOMPARE(inMenu->text(), QStringLiteral("Sa&ve"));
    QCOMPARE(onBar->text(), QStringLiteral("Sa&ve"));
    // The shortcut shows in the menu entry, not in the caption.
    QCOMPARE(file.Tools("ID_FileNew").Caption(), QStringLiteral("&New"));
    QVERIFY(f.actionOf(file, 1)->text().startsWith(QStringLiteral("&New\t")));
    QCOMPARE(f.tlb->Tools("ID_FileNew").Shortcut(), 14);
}

void TestToolbars::shortcutOfHiddenOrDisabledToolDoesNothing() {
    Fixture f;
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    if (!QTest::qWaitForWindowActive(&f.window)) QSKIP("the platform activates no window");
    QSignalSpy clicks(f.tlb, &ToolbarControl::ToolClick);
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("ID_FileNew"));
    Tool fileNew = f.tlb->Tools("ID_FileNew");
    fileNew.setEnabled(false);
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    fileNew.setEnabled(true);
    fileNew.setVisible(false);
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(clicks.count(), 1);
    // The shortcut moves to another tool at run time.
    fileNew.setShortcut(0);
    fileNew.setVisible(true);
    f.tlb->Tools("ID_Go_ModelView").setShortcut(14);
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(1).at(0).toString(), QStringLiteral("ID_Go_ModelView"));
}

// A shortcut answers only while the user could reach its tool: through shown,
// enabled menus up to a shown bar. A second tool on the same key that the user
// cannot reach does not make the key ambiguous.
void TestToolbars::shortcutLiveOnlyWhereTheUserReachesTheTool() {
    Fixture f;
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    if (!QTest::qWaitForWindowActive(&f.window)) QSKIP("the platform activates no window");
    QSignalSpy clicks(f.tlb, &ToolbarControl::ToolClick);
    Tool fileNew = f.tlb->Tools("ID_FileNew");
    Tool file = f.tlb->Tools("ID_File");
    // The same key on a tool of the hidden context menu and on one that stands nowhere.
    Tool inPopup = f.tlb->Tools("ID_MovePlex/NodehereasChild");
    inPopup.setShortcut(14);
    Tool nowhere = f.tlb->AddTool("ID_Nowhere", "&Nowhere");
    nowhere.setShortcut(14);
    QVERIFY(fileNew.ShortcutLive());
    QVERIFY(!inPopup.ShortcutLive());
    QVERIFY(!nowhere.ShortcutLive());
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("ID_FileNew"));

    // The menu that holds the tool hidden, or disabled: the key does nothing.
    file.setVisible(false);
    QVERIFY(!fileNew.ShortcutLive());
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    file.setVisible(true);
    file.setEnabled(false);
    QVERIFY(!fileNew.ShortcutLive());
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    file.setEnabled(true);
    // The whole menu bar hidden.
    f.tlb->menuBar("Menu")->hide();
    QVERIFY(!fileNew.ShortcutLive());
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(clicks.count(), 1);
    f.tlb->menuBar("Menu")->show();
    QVERIFY(fileNew.ShortcutLive());

    // Placed on a shown bar at run time, the tool answers its key; taken off, no more.
    f.tlb->Toolbars("Standard").Add("ID_Nowhere");
    QVERIFY(nowhere.ShortcutLive());
    fileNew.setShortcut(0);
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(1).at(0).toString(), QStringLiteral("ID_Nowhere"));
    f.tlb->Toolbars("Standard").Remove("ID_Nowhere");
    QVERIFY(!nowhere.ShortcutLive());

    // A nested menu: the chain up to the bar counts, also a change made between updates.
    Tool solver = f.tlb->Tools("ID_ResourceAllocationUsingSolver");
    solver.setShortcut(2);
    QVERIFY(solver.ShortcutLive());
    f.tlb->BeginUpdate();
    f.tlb->Tools("ID_ResourceAllocation").setVisible(false);
    f.tlb->EndUpdate();
    QVERIFY(!solver.ShortcutLive());
    f.tlb->Tools("ID_ResourceAllocation").setVisible(true);
    f.tlb->Tools("ID_Tools").setEnabled(false);
    QVERIFY(!solver.ShortcutLive());
}

// Without its picture a button stays readable: it shows its tooltip, not its internal caption.
void TestToolbars::buttonWithoutPictureShowsItsTooltip() {
    Fixture f;
    Tool pic = f.tlb->AddTool("ID_PicNew", "PicNew");
    pic.setToolTipText("New");
    ToolEntry entry = f.tlb->Toolbars("Standard").Add("ID_PicNew");
    QAction *button = f.actionOf(f.tlb->Toolbars("Standard"), entry.Index());
    QCOMPARE(button->text(), QStringLiteral("New"));
    QPixmap px(16, 16);
    px.fill(Qt::blue);
    pic.setPicture(QIcon(px));
    QCOMPARE(button->text(), QStringLiteral("PicNew"));
    QCOMPARE(button->toolTip(), QStringLiteral("New"));
    // The same tool in a menu keeps its caption there.
    f.tlb->Tools("ID_File").Menu().Add("ID_PicNew");
    pic.setPicture(QIcon());
    QCOMPARE(f.actionOf(f.tlb->Tools("ID_File").Menu(), f.tlb->Tools("ID_File").Menu().Count())->text(),
             QStringLiteral("PicNew"));
    QCOMPARE(button->text(), QStringLiteral("New"));
}

void TestToolbars::popupFromCodeReportsOnlyThePick() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QStringList keys;
    connect(f.tlb, &ToolbarControl::ToolClick, this, [&](const QString &k) { keys << k; });
    Tool menu = f.tlb->Tools("ID_RightClickDragDropInTV");
    QVERIFY(!menu.Visible());   // hidden on the menu bar, still opened as a context menu
    f.tlb->Tools("ID_RightClickDragDropInTV").Menu().Tools("ID_MovePlex/NodehereasChild").setCaption("&Move Plex as Child");
    bool sawPopup = false;
    QTimer::singleShot(0, this, [&] {
        sawPopup = QApplication::activePopupWidget() != nullptr;
        pickInActivePopup("&Move Plex as Child");
    });
    f.tlb->PopupMenu("ID_RightClickDragDropInTV", f.window.mapToGlobal(QPoint(50, 50)));
    QVERIFY(sawPopup);
    // The pick came while the menu was open; the menu's own opening raised nothing.
    QCOMPARE(keys, QStringList{"ID_MovePlex/NodehereasChild"});
    QVERIFY_THROWS_EXCEPTION(QvError, f.tlb->PopupMenu("ID_FileNew"));
    f.window.setEnabled(false);
    QVERIFY_THROWS_EXCEPTION(QvError, f.tlb->PopupMenu("ID_RightClickDragDropInTV"));
}

void TestToolbars::userOpenedMenuReportsHeading() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy clicks(f.tlb, &ToolbarControl::ToolClick);
    QMenuBar *bar = f.tlb->menuBar("Menu");
    QAction *file = bar->actions().at(0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    QTRY_VERIFY(f.menuOf("ID_File")->isVisible());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("ID_File"));
    f.menuOf("ID_File")->close();
}

void TestToolbars::toolsAddedAndRemovedAtRunTime() {
    Fixture f;
    ToolBand menuBar = f.tlb->Toolbars("Menu");
    f.tlb->AddTool("ID_DataAssess", "&Assessment", ToolKind::Menu);
    menuBar.Add("ID_DataAssess", 3);
    QCOMPARE(menuBar.Keys(), (QStringList{"ID_File", "ID_TVEdit", "ID_DataAssess", "ID_View", "ID_Tools",
                                          "ID_RightClickDragDropInTV"}));
    QCOMPARE(f.tlb->menuBar("Menu")->actions().at(2)->text(), QStringLiteral("&Assessment"));
    menuBar.Remove("id_dataassess");
    QVERIFY(!menuBar.Exists("ID_DataAssess"));
    QVERIFY(f.tlb->ToolExists("ID_DataAssess"));   // off the menu bar, still a tool
    // Taking out an entry that is not there fails in a way the caller can ignore.
    QVERIFY_THROWS_EXCEPTION(QvError, menuBar.Remove("ID_DataAssess"));

    // A tool added for a user-defined column, then removed with its entries.
    Tool col = f.tlb->AddTool("ID_ViewUDCol_", "Column 12", ToolKind::StateButton);
    col.setTag("UDC12");
    ToolBand view = f.tlb->Tools("ID_View").Menu();
    view.Add("ID_ViewUDCol_");
    const int before = f.menuOf("ID_View")->actions().size();
    f.tlb->RemoveTool("ID_ViewUDCol_");
    QCoreApplication::processEvents();
    QVERIFY(!col.Exists());
    QVERIFY_THROWS_EXCEPTION(QvError, col.Tag());
    QVERIFY(!view.Exists("ID_ViewUDCol_"));
    QCOMPARE(f.menuOf("ID_View")->actions().size(), before - 1);
    // Removing a menu tool takes its entries everywhere; the tools in it stay.
    f.tlb->RemoveTool("ID_TVEdit");
    QVERIFY(!menuBar.Exists("ID_TVEdit"));
    QVERIFY(f.tlb->ToolExists("ID_EditInsertChild"));
}

void TestToolbars::emptyMenuActsAsCommand() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.tlb->Tools("ID_ResourceAllocation").Menu().Remove("ID_ResourceAllocationUsingSolver");
    QStringList keys;
    connect(f.tlb, &ToolbarControl::ToolClick, this, [&](const QString &k) { keys << k; });
    QTimer::singleShot(0, this, [] { pickInActivePopup("&Allotrix"); });
    f.tlb->PopupMenu("ID_Tools", f.window.mapToGlobal(QPoint(40, 40)));
    QCOMPARE(keys, QStringList{"ID_ResourceAllocation"});
}

void TestToolbars::comboReportsDropDownAndCloseUpWithChoice() {
    Fixture f;
    ToolCombo combo = f.tlb->Tools("ID_cmbPerson").ComboBox();
    combo.AddItem("Facilitator");
    combo.AddItem("Combined");
    combo.AddItem("Ann");
    combo.setListIndex(0);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    auto *box = qobject_cast<QComboBox *>(f.standard()->widgetForAction(f.actionOf(f.tlb->Toolbars("Standard"), 4)));
    QVERIFY(box);
    QCOMPARE(box->currentText(), QStringLiteral("Facilitator"));
    QStringList events;
    connect(f.tlb, &ToolbarControl::ComboDropDown, this, [&](const QString &k) { events << "down:" + k + ":" + combo.Text(); });
    connect(f.tlb, &ToolbarControl::ComboCloseUp, this, [&](const QString &k) { events << "up:" + k + ":" + combo.Text(); });
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QRect r = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTRY_COMPARE(events.size(), 2);
    QCOMPARE(events, (QStringList{"down:ID_cmbPerson:Facilitator", "up:ID_cmbPerson:Ann"}));
    QCOMPARE(combo.ListIndex(), 2);
    // Closed without a choice: the close-up still comes, with the text unchanged.
    events.clear();
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    box->hidePopup();
    QTRY_COMPARE(events.size(), 2);
    QCOMPARE(events.at(1), QStringLiteral("up:ID_cmbPerson:Ann"));
    // Text set from code shows without a report.
    combo.setText("Bob");
    QCOMPARE(combo.ListIndex(), -1);
    QCOMPARE(combo.Text(), QStringLiteral("Bob"));
    QCOMPARE(events.size(), 2);
    // Hiding and showing the tool from code, with its list closed, reports nothing either.
    f.tlb->Tools("ID_cmbPerson").setVisible(false);
    f.tlb->Tools("ID_cmbPerson").setVisible(true);
    QTest::qWait(20);
    QCOMPARE(events.size(), 2);
}

void TestToolbars::mouseOnBandReportsBandCoordinates() {
    Fixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy down(f.tlb, &ToolbarControl::MouseDown);
    QSignalSpy up(f.tlb, &ToolbarControl::MouseUp);
    QToolButton *save = f.buttonOf(1);
    QTest::mouseClick(save, Qt::RightButton, Qt::ShiftModifier, QPoint(3, 4));
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 1);
    const QPoint expected = save->mapTo(f.standard(), QPoint(3, 4));
    QCOMPARE(down.at(0).at(0).toInt(), 2);
    QCOMPARE(down.at(0).at(1).toInt(), 1);
    QCOMPARE(down.at(0).at(2).toInt(), expected.x());
    QCOMPARE(down.at(0).at(3).toInt(), expected.y());
}

QV_TEST_MAIN(TestToolbars)

} // namespace tests_toolbars
#include "tst_toolbars.moc"
