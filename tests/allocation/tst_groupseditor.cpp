// The groups editor offscreen over an open allocation window on a model
// alone: new group IDs, the type dialog's refusals, members added by command
// and by dragging (and never twice), removing, the hand-offs and re-solves,
// closing, label modes and the automation entry.
#include "AllocationRecorder.h"
#include "EditorFixture.h"

#include "allocation/windows/frmGroup.h"
#include "allocation/windows/frmGroupSetType.h"
#include "common/Registry.h"
#include "common/StartupSettings.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/twips.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>

namespace tests_groupseditor {

namespace {
using AllocationFixture = QvTest::AllocationFixture;

using Group = QvTest::EngineGroup;

// Groups held by the engine as a load from the model leaves them.
std::function<void(QVresourceAllocation &)> groups(const QList<Group> &list) {
    return [list](QVresourceAllocation &e) { QvTest::setGroups(e, list); };
}

// An editor loaded over the window, and its grids.
struct Editor : QvTest::OpenEditor<frmGroup> {
    using OpenEditor::OpenEditor;
    QPointer<frmGroup> &g = w;
    FlexGrid &groups() const { return *g->flxGroups; }
    FlexGrid &alts() const { return *g->flxAlts; }
    // One row of the groups grid as "ID|name|type|AID|index|alternative".
    QString row(int r) const {
        QStringList cells;
        for (int c = 0; c < 6; ++c) cells << groups().TextMatrix(r, c);
        return cells.join('|');
    }
    void select(std::initializer_list<int> rows) const {
        for (int r = 1; r < alts().Rows(); ++r) alts().setIsSelected(r, false);
        for (int r : rows) alts().setIsSelected(r, true);
    }
    // A drop on a row of the groups grid (or below the rows, -1).
    void drop(int row) const {
        const QRect cell = row >= 0 ? groups().CellRect(row, 5) : QRect();
        const QPoint at = row >= 0 ? cell.center() : QPoint(5, groups().viewport()->height() - 2);
        int effect = 2;
        g->flxGroups_OLEDragDrop(effect, Twips::fromPixelsX(at.x()), Twips::fromPixelsY(at.y()));
    }
};

// The type dialog answered with a name and a type (0 none).
void answerDialog(Prompt::ScriptedResponder &p, const QString &name, int type, bool accept = true) {
    p.expectDialog(QStringLiteral("frmGroupSetType"), accept, [name, type](QDialog &d) {
        auto &t = static_cast<frmGroupSetType &>(d);
        t.txtGroupName->setText(name);
        t.setType(type);
    });
}
} // namespace

class tst_groupseditor : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartupSettings::values().gBXGroupsFontSize = 10;
        StartupSettings::values().gBXMainFontSize = 8;
    }

    // ---- loading --------------------------------------------------------------------

    void loadsTheEngineGroups() {
        QvTest::Prompts p;
        AllocationFixture f(groups({{"G1", "Coast", 1, {"A1", "A3"}}, {"G2", "Inland", 3, {"A9"}}, {"G4", "Empty", 2, {}}}));
        f.model.mNextPersonID = 2;
        QvTest::setShownParticipant(*f.e().mMain.host(), QStringLiteral("Ann"));
        Editor g(*f.w);
        QCOMPARE(f.w->mFrmGroup.data(), g.g.data());
        QCOMPARE(g->windowTitle(), QStringLiteral("Quorvane: Groups     /tmp/fixture.ahp    Ann"));
        QCOMPARE(g.alts().Rows(), 5);
        QCOMPARE(g.alts().TextMatrix(3, 0) + g.alts().TextMatrix(3, 1) + g.alts().TextMatrix(3, 2), QStringLiteral("A33South"));
        QCOMPARE(g.groups().Rows(), 50);
        QCOMPARE(g.row(0), QStringLiteral("ID|Group|Type|AID|Index|Alternative"));
        QCOMPARE(g.row(1), QStringLiteral("G1|Coast|1|A1|1|North"));
        QCOMPARE(g.row(2), QStringLiteral("G1|Coast|1|A3|3|South"));
        // An AID outside the allocation shows without index and name.
        QCOMPARE(g.row(3), QStringLiteral("G2|Inland|3|A9||"));
        QCOMPARE(g.row(4), QStringLiteral("G4|Empty|2|||"));
        QCOMPARE(g.row(5), QStringLiteral("|||||"));
        QVERIFY(!g.groups().Cell(flexcpPicture, 1, 1).value<QPixmap>().isNull());
        // The ID and type columns stay hidden; merging draws a group once.
        QVERIFY(g.groups().ColHidden(0) && g.groups().ColHidden(2));
        int r1, c1, r2, c2;
        g.groups().GetMergedRange(1, 1, r1, c1, r2, c2);
        QCOMPARE(QList<int>({r1, r2}), QList<int>({1, 2}));
        QVERIFY(!f.e().mGroupsChanged);
        QV_VERIFY_PROMPTS(p);
    }

    void manyMembershipsLeaveNoBlankRow() {
        QStringList many;
        for (int i = 0; i < 60; ++i) many << QStringLiteral("A%1").arg(i % 4 + 1);
        AllocationFixture f(groups({{"G1", "All", 1, many}}));
        Editor g(*f.w);
        QCOMPARE(g.groups().Rows(), 61);
        QCOMPARE(g.groups().TextMatrix(60, 0), QStringLiteral("G1"));
    }

    // ---- adding groups ---------------------------------------------------------------------

    void newGroupIDs_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("id");
        QTest::newRow("first") << QStringList{} << "G1";
        QTest::newRow("next") << QStringList{"G1"} << "G2";
        QTest::newRow("after removing the last") << QStringList{"G1", "G2"} << "G3";
        // The highest number in use counts, not the last group's.
        QTest::newRow("gap below") << QStringList{"G7", "G2"} << "G8";
        QTest::newRow("two digits") << QStringList{"G9", "G10"} << "G11";
    }
    void newGroupIDs() {
        QFETCH(QStringList, existing);
        QFETCH(QString, id);
        QList<Group> list;
        for (const QString &e : existing) list << Group{e, "Old " + e, 1, {"A1"}};
        AllocationFixture f(groups(list));
        f.solving(false, false);
        Editor g(*f.w);
        QvTest::Prompts p;
        answerDialog(*p, QStringLiteral("New"), 2);
        g->mnuAddGroup_Click();
        QV_VERIFY_PROMPTS(p);
        const int row = int(existing.size()) + 1;
        QCOMPARE(g.row(row), id + QStringLiteral("|New|2|||"));
        QCOMPARE(g.groups().Row(), row);
        QVERIFY(f.e().mGroupsChanged);
    }

    void theTypeDialogRefusesUntilComplete() {
        AllocationFixture f;
        f.solving(false, false);
        Editor g(*f.w);
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmGroupSetType"), true, [](QDialog &d) {
            auto &t = static_cast<frmGroupSetType &>(d);
            t.txtGroupName->setText(QStringLiteral("Sites"));
            t.accept();   // no type chosen
            t.txtGroupName->clear();
            t.optGroupType[3]->setChecked(true);
            t.accept();   // no name
            t.txtGroupName->setText(QString(256, QLatin1Char('x')));
            t.accept();   // too long for the model's table
            QCOMPARE(t.result(), int(QDialog::Rejected));
            t.txtGroupName->setText(QString(255, QLatin1Char('y')));
        });
        p->expectMessage(Prompt::vbOK, QStringLiteral("Select a group type or cancel"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Enter a Group name"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("at most 255 characters"));
        g->mnuAddGroup_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(g.groups().TextMatrix(1, 1), QString(255, QLatin1Char('y')));
        QCOMPARE(g.groups().TextMatrix(1, 2), QStringLiteral("3"));

        // Cancel adds nothing, and the next add works as usual.
        p->expectDialog(QStringLiteral("frmGroupSetType"), false);
        answerDialog(*p, QStringLiteral("Second"), 1);
        g->mnuAddGroup_Click();
        QCOMPARE(g.groups().TextMatrix(2, 0), QString());
        g->mnuAddGroup_Click();
        QCOMPARE(g.row(2), QStringLiteral("G2|Second|1|||"));
        QV_VERIFY_PROMPTS(p);
    }

    void editGroupRenamesAndRetypesAllItsRows() {
        // The group's rows reach the grid's last row.
        QStringList members;
        for (int i = 0; i < 49; ++i) members << QStringLiteral("A%1").arg(i % 4 + 1);
        AllocationFixture f(groups({{"G1", "One", 1, {"A2"}}, {"G2", "Two", 1, members}}));
        f.solving(false, false);
        Editor g(*f.w);
        QCOMPARE(g.groups().Rows(), 51);
        QvTest::Prompts p;
        // Cancel leaves everything as it was.
        g.groups().setRow(3);
        p->expectDialog(QStringLiteral("frmGroupSetType"), false, [](QDialog &d) {
            auto &t = static_cast<frmGroupSetType &>(d);
            QCOMPARE(t.txtGroupName->text(), QStringLiteral("Two"));
            QCOMPARE(t.chosenType(), 1);
            t.txtGroupName->setText(QStringLiteral("Changed"));
        });
        g->mnuEditGroup_Click();
        QCOMPARE(g.groups().TextMatrix(3, 1), QStringLiteral("Two"));
        answerDialog(*p, QStringLiteral("Renamed"), 3);
        g->mnuEditGroup_Click();
        for (int r = 2; r <= 50; ++r) QCOMPARE(g.groups().TextMatrix(r, 1) + g.groups().TextMatrix(r, 2), QStringLiteral("Renamed3"));
        QCOMPARE(g.row(1), QStringLiteral("G1|One|1|A2|2|East"));
        // No group under the cursor.
        p->expectMessage(Prompt::vbOK, QStringLiteral("No group is selected"));
        g.groups().Select(0, 0);
        g->mnuEditGroup_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // ---- members --------------------------------------------------------------------------

    void addingAlternativesAsksAndNeverRepeats() {
        AllocationFixture f(groups({{"G1", "Coast", 1, {"A1"}}, {"G2", "Inland", 2, {"A4"}}}));
        f.solving(false, false);
        Editor g(*f.w);
        QvTest::Prompts p;
        // One selected: the question names it; A1 is in the group already.
        g.groups().setRow(1);
        g.select({2});
        p->expectMessage(Prompt::vbYes, QStringLiteral("Add East to Group Coast?"));
        g->mnuAddAlternativetoGroup_Click();
        g.select({1, 2, 3});
        p->expectMessage(Prompt::vbYes, QStringLiteral("Add the 3 selected alternatives to Group Coast?"));
        g->mnuAddAlternativetoGroup_Click();
        QCOMPARE(g.row(1), QStringLiteral("G1|Coast|1|A1|1|North"));
        QCOMPARE(g.row(2), QStringLiteral("G1|Coast|1|A2|2|East"));
        QCOMPARE(g.row(3), QStringLiteral("G1|Coast|1|A3|3|South"));
        QCOMPARE(g.row(4), QStringLiteral("G2|Inland|2|A4|4|West"));
        // One alternative in a second group.
        g.groups().setRow(4);
        g.select({1});
        p->expectMessage(Prompt::vbYes, QStringLiteral("Add North to Group Inland?"));
        g->mnuAddAlternativetoGroup_Click();
        QCOMPARE(g.row(5), QStringLiteral("G2|Inland|2|A1|1|North"));
        // None selected: Yes changes nothing; No asks and stops.
        g.select({});
        p->expectMessage(Prompt::vbYes, QStringLiteral("Add the 0 selected alternatives to Group Inland?"));
        g->mnuAddAlternativetoGroup_Click();
        g.select({3});
        p->expectMessage(Prompt::vbNo, QStringLiteral("Add South to Group Inland?"));
        g->mnuAddAlternativetoGroup_Click();
        QCOMPARE(g.row(6), QStringLiteral("|||||"));
        // A blank row is no group.
        g.groups().setRow(6);
        p->expectMessage(Prompt::vbOK, QStringLiteral("No group is selected"));
        g->mnuAddAlternativetoGroup_Click();
        QV_VERIFY_PROMPTS(p);
    }

    void aMemberAlreadyThereRaisesNoChange() {
        AllocationFixture f(groups({{"G1", "Coast", 1, {"A1"}}}));
        f.solving(false, false);
        Editor g(*f.w);
        g->AddAltToGroup(1, QStringLiteral("A1"));
        QVERIFY(!f.e().mGroupsChanged);
        QVERIFY(!g->mSettingCells);
        QCOMPARE(g.row(2), QStringLiteral("|||||"));
        // Later changes notify as usual.
        g->AddAltToGroup(1, QStringLiteral("A2"));
        QVERIFY(f.e().mGroupsChanged);
    }

    void membersAtTheEndOfAFullGrid() {
        QStringList members;
        for (int i = 0; i < 49; ++i) members << QStringLiteral("A%1").arg(i % 3 + 1);
        AllocationFixture f(groups({{"G1", "Full", 1, members}}));
        f.solving(false, false);
        Editor g(*f.w);
        QCOMPARE(g.groups().Rows(), 50);
        g->AddAltToGroup(1, QStringLiteral("A4"));
        QCOMPARE(g.groups().Rows(), 52);
        QCOMPARE(g.row(50), QStringLiteral("G1|Full|1|A4|4|West"));
        QCOMPARE(g.row(51), QStringLiteral("|||||"));

        // A group added to a grid without a blank row keeps its own row, and
        // its first member lands below it.
        AllocationFixture f2(groups({{"G1", "Full", 1, members}}));
        f2.solving(false, false);
        Editor g2(*f2.w);
        QvTest::Prompts p;
        answerDialog(*p, QStringLiteral("Late"), 2);
        g2->mnuAddGroup_Click();
        QCOMPARE(g2.row(50), QStringLiteral("G2|Late|2|||"));
        g2->AddAltToGroup(50, QStringLiteral("A2"));
        QCOMPARE(g2.row(50), QStringLiteral("G2|Late|2|||"));
        QCOMPARE(g2.row(51), QStringLiteral("G2|Late|2|A2|2|East"));
        QCOMPARE(g2.row(52), QStringLiteral("|||||"));
        QV_VERIFY_PROMPTS(p);
    }

    void dragsAddWithoutAsking() {
        AllocationFixture f(groups({{"G1", "Coast", 1, {"A1"}}, {"G2", "Inland", 2, {"A4"}}}));
        f.solving(false, false);
        Editor g(*f.w);
        g->show();
        QvTest::Prompts p;
        // A drop before any Shift-press adds nothing.
        g.drop(1);
        QCOMPARE(g.row(3), QStringLiteral("|||||"));
        g.select({2, 3});
        bool cancel = false;
        // Shift with Ctrl is no drag start.
        g->flxAlts_BeforeMouseDown(1, flexShiftMask | flexCtrlMask, cancel);
        QVERIFY(!cancel);
        g->flxAlts_BeforeMouseDown(1, flexShiftMask, cancel);
        QVERIFY(cancel);
        QCOMPARE(g->mcDragAIDs, QStringList({"A2", "A3"}));
        g.drop(0);    // the headings
        g.drop(3);    // a blank row
        g.drop(-1);   // below the rows
        QCOMPARE(g.row(3), QStringLiteral("|||||"));
        g.drop(1);
        QCOMPARE(g.row(2), QStringLiteral("G1|Coast|1|A2|2|East"));
        QCOMPARE(g.row(3), QStringLiteral("G1|Coast|1|A3|3|South"));
        QCOMPARE(g.row(4), QStringLiteral("G2|Inland|2|A4|4|West"));
        // A Shift-press with nothing selected drags nothing.
        g.select({});
        g->flxAlts_BeforeMouseDown(1, flexShiftMask, cancel);
        g.drop(4);
        QCOMPARE(g.row(5), QStringLiteral("|||||"));
        QV_VERIFY_PROMPTS(p);
    }

    void dragWithTheMouseFromListToGroup() {
        AllocationFixture f(groups({{"G1", "Coast", 1, {"A1"}}}));
        f.solving(false, false);
        Editor g(*f.w);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.g.data()));
        g.select({4});
        QWidget *from = g.alts().viewport();
        QTest::mousePress(from, Qt::LeftButton, Qt::ShiftModifier, g.alts().CellRect(1, 2).center());
        const QPoint target = from->mapFromGlobal(g.groups().viewport()->mapToGlobal(g.groups().CellRect(1, 5).center()));
        QTest::mouseRelease(from, Qt::LeftButton, Qt::ShiftModifier, target);
        QCOMPARE(g.row(2), QStringLiteral("G1|Coast|1|A4|4|West"));
        QVERIFY(g.alts().IsSelected(4));
    }

    // ---- removing -----------------------------------------------------------------------

    void removing() {
        AllocationFixture f(groups({{"G1", "Coast", 1, {"A1"}}, {"G2", "Inland", 2, {"A3", "A4"}}}));
        f.solving(false, false);
        Editor g(*f.w);
        QvTest::Prompts p;
        // The only row of a group takes the group with it.
        g.groups().setRow(1);
        p->expectMessage(Prompt::vbYes, QStringLiteral("OK to delete Alternative North from Group Coast?"));
        g->mnuRemoveAlternativeFromGroup_Click();
        QCOMPARE(g.row(1), QStringLiteral("G2|Inland|2|A3|3|South"));
        QCOMPARE(g.groups().Rows(), 49);
        // Only Yes removes a group.
        p->expectMessage(Prompt::vbCancel, QStringLiteral("OK to delete Group Inland?"));
        g->mnuRemoveGroup_Click();
        QCOMPARE(g.row(2), QStringLiteral("G2|Inland|2|A4|4|West"));
        // With a blank row current the question names no group, and Yes
        // removes every blank row.
        g.groups().setRow(10);
        p->expectMessage(Prompt::vbYes, QStringLiteral("OK to delete Group ?"));
        g->mnuRemoveGroup_Click();
        QCOMPARE(g.groups().Rows(), 3);
        // Remove all keeps the rows, blank; closing cuts them away.
        p->expectMessage(Prompt::vbYes, QStringLiteral("OK to delete All Groups?"));
        g->mnuRemoveAllGroups_Click();
        QCOMPARE(g.groups().Rows(), 3);
        QCOMPARE(g.row(1), QStringLiteral("|||||"));
        // Nothing left: Remove group does nothing.
        g->mnuRemoveGroup_Click();
        QV_VERIFY_PROMPTS(p);
        g->Form_Unload();
        QCOMPARE(f.e().numGroups, 0);
        QCOMPARE(f.e().numGroupMembers, 0);
    }

    // ---- hand-offs and solving ----------------------------------------------------------

    void changesSolveAsTheWindowsBoxesSay_data() {
        QTest::addColumn<bool>("feasibility");
        QTest::addColumn<bool>("autoSolve");
        QTest::addColumn<QStringList>("funded");
        QTest::addColumn<bool>("handedOver");
        // At most one of A1 and A2: A1, A3 and A4 fit the budget best.
        QTest::newRow("autosolve") << true << true << QStringList{"A1", "A3", "A4"} << true;
        // The model is solved, but the window keeps its results.
        QTest::newRow("feasibility only") << true << false << QStringList{"A1", "A2"} << true;
        QTest::newRow("neither") << false << false << QStringList{"A1", "A2"} << false;
    }
    void changesSolveAsTheWindowsBoxesSay() {
        QFETCH(bool, feasibility);
        QFETCH(bool, autoSolve);
        QFETCH(QStringList, funded);
        QFETCH(bool, handedOver);
        AllocationFixture f;
        f.w->mnuFileSolve_Click();
        QCOMPARE(f.funded(), QStringList({"A1", "A2"}));
        f.solving(feasibility, autoSolve);
        Editor g(*f.w);
        QvTest::Prompts p;
        answerDialog(*p, QStringLiteral("Rivals"), 1);
        g->mnuAddGroup_Click();
        g->AddAltToGroup(1, QStringLiteral("A1"));
        g->AddAltToGroup(1, QStringLiteral("A2"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.e().mGroupsChanged);
        QCOMPARE(f.funded(), funded);
        QCOMPARE(f.e().numGroups, handedOver ? 1 : 0);
        if (feasibility) QCOMPARE(f.e().ModelGroupIDs(), QStringList({"G1"}));
    }

    void closingHandsTheGroupsBackAndTheyAreSaved() {
        AllocationFixture f;
        f.solving(false, false);
        StartupSettings::values().gBXGroupsFontSize = 12;
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmGroup"), true, [&](QDialog &d) {
            auto &g = static_cast<frmGroup &>(d);
            QCOMPARE(f.w->mFrmGroup.data(), &g);
            QVERIFY(!f.w->btnGroups->isEnabled());
            QCOMPARE(g.flxAlts->Cell(flexcpFontSize, 1, 2).toDouble(), 12.0);
            QCOMPARE(g.flxAlts->Cell(flexcpFontName, 1, 2).toString(), QStringLiteral("Tahoma"));
            answerDialog(*p, QStringLiteral("North or South"), 2);
            g.mnuAddGroup_Click();
            g.AddAltToGroup(1, QStringLiteral("A1"));
            g.AddAltToGroup(1, QStringLiteral("A3"));
            g.vbtlbGroups_ToolClick(QStringLiteral("FontUp"));
        });
        f.w->vbTlbBX_ToolClick(QStringLiteral("Groups"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.w->mFrmGroup);
        QVERIFY(!f.w->findChild<frmGroup *>());
        QCOMPARE(Registry::fcnGetSetting("Fonts", "BXGroupsFontSize", "").toDouble(), 14.0);
        QVresourceAllocation &e = f.e();
        QCOMPARE(e.numGroups, 1);
        QCOMPARE(e.numGroupMembers, 2);
        QCOMPARE(e.GroupIDs[1] + e.GroupNames[1] + QString::number(e.GroupTypes[1]), QStringLiteral("G1North or South2"));
        QCOMPARE(e.GroupMembers(2, 2), QStringLiteral("A3"));
        QVERIFY(e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        QCOMPARE(f.file.scalar("SELECT Groupname || '/' || \"Type\" FROM Groups WHERE GID = ?", {"G1"}).toString(),
                 QStringLiteral("North or South/2"));
        QCOMPARE(f.file.scalar("SELECT COUNT(*) FROM GroupMembers WHERE GID = ?", {"G1"}).toInt(), 2);

        // Opening and closing without a change leaves the mark as it was.
        e.mGroupsChanged = false;
        p->expectDialog(QStringLiteral("frmGroup"), false);
        f.w->goTo(QStringLiteral("Groups"));
        QVERIFY(!e.mGroupsChanged);
        QCOMPARE(e.numGroupMembers, 2);
        QV_VERIFY_PROMPTS(p);
    }

    void fontSizeNotPositiveKeepsTheDesign() {
        StartupSettings::values().gBXGroupsFontSize = 0;
        AllocationFixture f;
        Editor g(*f.w);
        QVERIFY(g.alts().Cell(flexcpFontName, 1, 2).toString() != QLatin1String("Tahoma"));
    }

    // ---- label columns --------------------------------------------------------------------

    void labelModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");   // AID and index columns of both grids: 1 shown
        QTest::addColumn<QString>("checked");
        QTest::newRow("neither") << 0 << "0000" << "001";
        QTest::newRow("ids") << 1 << "1010" << "100";
        QTest::newRow("index") << 2 << "0101" << "010";
        // An unknown mode changes nothing: the hidden box has hidden the IDs,
        // and the design's check mark stays.
        QTest::newRow("unknown") << 3 << "0101" << "100";
    }
    void labelModes() {
        QFETCH(int, mode);
        QFETCH(QString, shown);
        QFETCH(QString, checked);
        AllocationFixture f;
        f.model.mShowNoneAidOrIndex = qint16(mode);
        Editor g(*f.w);
        auto state = [&] {
            QString s;
            for (auto [grid, c] : {std::pair<FlexGrid *, int>{&g.alts(), 0}, {&g.groups(), 3}, {&g.alts(), 1}, {&g.groups(), 4}})
                s += grid->ColHidden(c) ? '0' : '1';
            return QString(s[0]) + s[2] + s[1] + s[3];
        };
        auto marks = [&] {
            const Allocation::LabelMenu &m = g->mLabelMenu;
            return QString::number(m.ids->isChecked()) + QString::number(m.index->isChecked()) + QString::number(m.neither->isChecked());
        };
        QCOMPARE(state(), shown);
        QCOMPARE(marks(), checked);
        // The menu sets the main window's mode; the box and the mode share one flag.
        g->mLabelMenu.index->trigger();
        QCOMPARE(f.model.mShowNoneAidOrIndex, qint16(2));
        g->chkHideAIDs->setChecked(false);
        QVERIFY(!g.alts().ColHidden(0) && !g.groups().ColHidden(3));
        g->mLabelMenu.neither->trigger();
        QVERIFY(g.alts().ColHidden(0) && g.groups().ColHidden(4));
    }

    // ---- automation -------------------------------------------------------------------------

    void automationEntry() {
        QVERIFY(QvTest::refusedWithoutAllocation(&Allocation::QvcOpenBxGroupReturnForm));
        AllocationFixture f(groups({{"G1", "Coast", 1, {"A1"}}}));
        // While the main window is hidden the editor is only loaded.
        QWidget *w = Allocation::QvcOpenBxGroupReturnForm(f.model);
        QVERIFY(w);
        QCOMPARE(w, f.w->mFrmGroup.data());
        QVERIFY(!w->isVisible());
        QCOMPARE(static_cast<frmGroup *>(w)->flxGroups->TextMatrix(1, 1), QStringLiteral("Coast"));
        // The allocation window waits for it; closing it lets the window go.
        QVERIFY(!f.w->close());
        QPointer<QWidget> gone(w);
        w->close();
        QVERIFY(!f.w->mFrmGroup);
        QTRY_VERIFY(!gone);
    }
};

QV_TEST_MAIN(tst_groupseditor)
} // namespace tests_groupseditor
#include "tst_groupseditor.moc"
