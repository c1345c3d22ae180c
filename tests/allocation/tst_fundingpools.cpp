// The funding pools editor offscreen over an open allocation window: the
// grids as loaded, pool names (duplicates, cancel, length), refused cells and
// pastes, the results after a solve (funded rows, empty limits, ignored pools,
// an infeasible model), removing pools, closing and the automation entry.
#include "EditorFixture.h"

#include "allocation/windows/frmFundingPools.h"
#include "common/Registry.h"
#include "common/clsColors.h"
#include "common/StartupSettings.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"

#include <QAction>
#include <QClipboard>
#include <QPushButton>

namespace tests_fundingpools {

namespace {
using QvTest::AllocationFixture;

// One pool as plain text, the way a user would type it. An empty limit means the pool has no
// limit. The amounts run in alternative order, and the list may be shorter than the number of
// alternatives.
struct Pool {
    QString name, limit;
    QStringList amounts;   // by alternative, "" none
};

// Builds the setup step that writes a list of pools into the allocation's table. The list is
// captured by value, so the returned function stays usable after a temporary list at the call is
// gone. The count is set and the table reset before a cell is written.
std::function<void(QVresourceAllocation &)> pools(const QList<Pool> &list) {
    return [list](QVresourceAllocation &e) {
        e.numPools = qint32(list.size());
        e.PoolsReset();
        const int n = e.numAlts();
        for (int j = 1; j <= e.numPools; ++j) {
            const Pool &p = list[j - 1];
            // In the allocation's table row 0 holds the names, rows 1 to n the alternatives and
            // row n + 1 the limits. With four alternatives the limit is in row 5, whereas the
            // editor's grid shows it in row 1.
            e.Pools(0, j) = p.name;
            e.Pools(n + 1, j) = p.limit;
            for (int i = 1; i <= n; ++i) {
                e.Pools(i, 0) = e.AID[size_t(i)];
                // QList::value gives an empty string past the end of the list, so {"50"} sets 50
                // for A1 and leaves the other three without an amount.
                e.Pools(i, j) = p.amounts.value(i - 1);
            }
        }
    };
}

// P1 (limit 60): A1 may draw 50, A2 40. Only they can be funded, and not both.
const QList<Pool> onePool = {{"P1", "60", {"50", "40", "", ""}}};

// Grid positions used throughout the tests: row 0 is the heading, row 1 the limit (or the
// allocated total in the results), and alternative i stands in row i + 1. Pool j is in column j +
// 3 of the pools grid but in column j + 2 of the results grid, which has no cost column.
struct Editor : QvTest::OpenEditor<frmFundingPools> {
    using OpenEditor::OpenEditor;
    FlexGrid &pools() const { return *w->flxPools; }
    FlexGrid &results() const { return *w->flxPoolResults; }
    // Starting at the first pool column gives just the pool names: from is 4 for the pools grid
    // and 3 for the results grid.
    QStringList headings(const FlexGrid &g, int from) const {
        QStringList out;
        for (int c = from; c < g.Cols(); ++c) out << g.TextMatrix(0, c);
        return out;
    }
    // Skips the heading row, so element 0 is the limit or the allocated total and elements 1 to 4
    // are A1 to A4.
    QStringList column(const FlexGrid &g, int col) const {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
        return out;
    }
};

// The background expected on a funded alternative's row. It is taken from the shared colour table,
// so the tests hold no colour value of their own.
QColor yellow() { return clsColors::toColor(clsColors::instance().qvLightYellow); }
} // namespace

class tst_fundingpools : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. Without it the font raised in
    // the closing test could carry over into later tests that expect the starting size.
    void init() {
        StartupSettings::values().gBXFundingPoolsFontSize = 10;
        StartupSettings::values().gBXMainFontSize = 8;
    }

    void opensWithoutPools() {
        QvTest::Prompts p;
        AllocationFixture f;
        Editor w(*f.w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Quorvane: Funding Pools     /tmp/fixture.ahp"));
        // Four fixed columns and no pool; the six rows are the heading, the limit row and four
        // alternatives.
        QCOMPARE(w.pools().Cols(), 4);
        QCOMPARE(w.pools().Rows(), 6);
        QCOMPARE(w.headings(w.pools(), 0), QStringList({"AID", "", "Alternatives", "Costs"}));
        QCOMPARE(w.column(w.pools(), 2), QStringList({"   ...Pool Limit", "North", "East", "South", "West"}));
        QCOMPARE(w.column(w.pools(), 3), QStringList({"", "50", "40", "30", "20"}));
        QCOMPARE(w.column(w.results(), 2).first(), QStringLiteral("...Allocated"));
        QCOMPARE(w.results().Cols(), 3);
        QVERIFY(w->vsRight->isHidden());
        QVERIFY(!w->cmdRemovePool->isEnabled() && !w->cmdRenamePool->isEnabled());
        // Just after loading, only the two buttons are disabled and the menu entry is still
        // enabled. Removing the last pool disables the menu entries too, as removingPools checks.
        QVERIFY(w->mnuRemovePool->isEnabled());
        // Without results a new pool waits for the next solve to show there.
        f.solving(false, false);
        // The answer is queued before the command, because the command asks for the name while it
        // runs.
        p->expectInput(QStringLiteral("Grants"));
        w->mnuAddPool_Click();
        QCOMPARE(w.pools().Cols(), 5);
        QCOMPARE(w.results().Cols(), 3);
        QVERIFY(w->vsRight->isHidden());
        QV_VERIFY_PROMPTS(p);
    }

    // ---- names -------------------------------------------------------------------------

    void poolNames_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("col");
        // A null string and an empty one are different cases here: null cancels the prompt, while
        // "" confirms it with nothing typed.
        QTest::addColumn<QString>("answer");   // null: Cancel
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("add") << "add" << 4 << "Grants" << "" << QStringList{"P1", "P2", "Grants"};
        // Names are compared without regard to case, so "p2" collides with the existing P2.
        QTest::newRow("add same but case") << "add" << 4 << "p2" << "Duplicate Name" << QStringList{"P1", "P2"};
        // Confirming an empty name adds no pool and, unlike a duplicate, shows no message.
        QTest::newRow("add empty") << "add" << 4 << "" << "" << QStringList{"P1", "P2"};
        QTest::newRow("add cancelled") << "add" << 4 << QString() << "" << QStringList{"P1", "P2"};
        // 256 characters is one more than the longest name accepted.
        QTest::newRow("add too long") << "add" << 4 << QString(256, 'n') << "at most 255 characters" << QStringList{"P1", "P2"};
        QTest::newRow("rename") << "rename" << 5 << "Loans" << "" << QStringList{"P1", "Loans"};
        // Two pools of one name would be one row of the model.
        QTest::newRow("rename to another") << "rename" << 4 << "P2" << "Duplicate Name" << QStringList{"P1", "P2"};
        // The pool being renamed must be left out of the duplicate check; otherwise changing only
        // the case, P1 to p1, would be refused as a clash with itself.
        QTest::newRow("rename own case") << "rename" << 4 << "p1" << "" << QStringList{"p1", "P2"};
        QTest::newRow("rename cancelled") << "rename" << 4 << QString() << "" << QStringList{"P1", "P2"};
    }
    void poolNames() {
        QFETCH(QString, command);
        QFETCH(int, col);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, names);
        AllocationFixture f(pools({{"P1", "60", {"50"}}, {"P2", "", {}}}));
        f.solving(false, false);
        Editor w(*f.w);
        // Solving first gives the results grid its pool columns, so the test can check that an
        // added or renamed pool shows in both grids.
        w->mnuSolve_Click();
        QvTest::Prompts p;
        if (answer.isNull()) p->expectInputCancel();
        else p->expectInput(answer, command == "add" ? "Enter the Name of the Funding Pool: " : "Change name of Funding Pool ");
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        // Rename acts on the pool of the current column, so column 4 means P1 and column 5 means
        // P2. Row 2 is just some cell within that column.
        w.pools().Select(2, col);
        if (command == "add") w->mnuAddPool_Click();
        else w->vbtlbFP_ToolClick(QStringLiteral("RenameFundingPool"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.headings(w.pools(), 4), names);
        QCOMPARE(w.headings(w.results(), 3), names);
        // Refused, empty and cancelled names must leave the allocation unmarked. A change of case
        // alone, P1 to p1, counts as a change.
        QCOMPARE(f.e().mFundingPoolsChanged, names != QStringList({"P1", "P2"}));
        // After an add the cursor waits in the new pool's limit cell: row 1, and column 6 for the
        // third pool.
        if (command == "add" && names.size() == 3) QCOMPARE(QList<int>({w.pools().Row(), w.pools().Col()}), QList<int>({1, 6}));
    }

    void commandsOutsideAPoolColumn() {
        AllocationFixture f(pools(onePool));
        Editor w(*f.w);
        QvTest::Prompts p;
        // Column 3 holds the costs, so no pool is selected. Rename then returns silently, while
        // remove tells the user to click in a pool's column.
        w.pools().Select(2, 3);
        w->mnuRenamePool_Click();   // nothing, not even a question
        p->expectMessage(Prompt::vbOK, QStringLiteral("click in a column for the pool to be removed"));
        w->mnuRemovePool_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.pools().Cols(), 5);
    }

    // ---- cells --------------------------------------------------------------------------

    void typedCells_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("changed");
        QTest::newRow("limit") << 1 << 4 << "75.5" << "75.5" << "" << true;
        QTest::newRow("limit cleared") << 1 << 4 << "" << "" << "" << true;
        QTest::newRow("amount") << 3 << 4 << "12" << "12" << "" << true;
        // The engine would read a slip as 0: the cell keeps its value.
        QTest::newRow("not a number") << 1 << 4 << "sixty" << "60" << "accept only numeric values" << false;
        // The edit is refused without a message, in contrast to a bad entry in a pool column. A1's
        // cost of 50 stays.
        QTest::newRow("costs are not the pools'") << 2 << 3 << "99" << "50" << "" << false;
        // Nor one beyond any amount of money, which the solver cannot use.
        QTest::newRow("too large") << 1 << 4 << "1e300" << "60"
                                   << "A funding pool's amount is too large: 1e300. It may be at most 922,337,203,685,477 either way."
                                   << false;
    }
    void typedCells() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QFETCH(bool, changed);
        AllocationFixture f(pools(onePool));
        f.solving(false, false);
        Editor w(*f.w);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        // The result of the edit is not checked, since some data rows are refused on purpose; the
        // stored text and the changed flag decide.
        AllocationFixture::edit(w.pools(), row, col, text);
        // Ends an edit that is still open, so that the cell's text can be compared below.
        if (w.pools().IsEditing()) w.pools().FinishEditing(false);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.pools().TextMatrix(row, col), stored);
        QCOMPARE(f.e().mFundingPoolsChanged, changed);
    }

    void pasting_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QList<int>>("selection");   // r1, c1, r2, c2
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rows");        // rows 2 and 3, pool columns, "|"-joined
        // A single value fills the whole selection: rows 2 and 3 in columns 4 and 5 become 7, and
        // P3 in column 6 stays empty.
        QTest::newRow("one value into a selection") << "7" << QList<int>{2, 4, 3, 5} << "" << QStringList{"7|7|", "7|7|"};
        // A block spreads right and down from the one selected cell, here over rows 2 and 3 and
        // columns 4 to 6. The line end after the last row does not count as a further row.
        QTest::newRow("a block from one cell") << "1\t2\t3\r\n4\t5\t6\r\n" << QList<int>{2, 4, 2, 4} << ""
                                               << QStringList{"1|2|3", "4|5|6"};
        // Column 6 is the last one, so the 2 would land in column 7. The whole paste is refused,
        // and the 1, which would fit, is not written either.
        QTest::newRow("beyond the last column") << "1\t2\r\n" << QList<int>{2, 6, 2, 6} << "Cannot paste into selected range"
                                                << QStringList{"50||", "40||"};
        QTest::newRow("into the costs") << "1\t2\r\n" << QList<int>{2, 3, 2, 3} << "Cannot paste into selected range"
                                        << QStringList{"50||", "40||"};
        // All values must be valid before a cell is written: the 1 in front of the x would be
        // fine, yet A1's amount stays 50.
        QTest::newRow("a text among numbers") << "1\tx\r\n" << QList<int>{2, 4, 2, 4} << "accept only numeric values"
                                              << QStringList{"50||", "40||"};
        // The bound applies to the size of the number whatever its sign, so a large negative
        // amount is refused as well.
        QTest::newRow("a number too large") << "1\t-1e300\r\n" << QList<int>{2, 4, 2, 4} << "is too large: -1e300"
                                            << QStringList{"50||", "40||"};
    }
    void pasting() {
        QFETCH(QString, clip);
        QFETCH(QList<int>, selection);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        AllocationFixture f(pools({{"P1", "60", {"50", "40"}}, {"P2", "", {}}, {"P3", "", {}}}));
        f.solving(false, false);
        Editor w(*f.w);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        QApplication::clipboard()->setText(clip);
        w.pools().Select(selection[0], selection[1], selection[2], selection[3]);
        // The paste goes through the grid's own key handling, so the shortcut is tested along with
        // the paste.
        QTest::keyClick(&w.pools(), Qt::Key_V, Qt::ControlModifier);
        QV_VERIFY_PROMPTS(p);
        for (int r = 2; r <= 3; ++r) {
            QStringList cells;
            for (int c = 4; c <= 6; ++c) cells << w.pools().TextMatrix(r, c);
            QCOMPARE(cells.join('|'), rows[r - 2]);
        }
        // Copying gives the selection back as text.
        if (message.isEmpty() && selection[2] == selection[0]) {
            // Runs for the block pasted from one cell only. Nothing is selected anew in between,
            // so getting all six values back shows that the paste widened the selection to the
            // block. Rows are separated by a single carriage return, with none after the last.
            QTest::keyClick(&w.pools(), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t2\t3\r4\t5\t6"));
        }
    }

    // ---- results ------------------------------------------------------------------------

    void resultsAfterASolve() {
        // P1 cannot pay for both, as 50 + 40 = 90 exceeds its limit of 60, so A1 is funded and A2
        // is not.
        AllocationFixture f(pools({{"P1", "60", {"50", "40", "", ""}}, {"P2", "", {"5", "5", "5", "5"}}}));
        Editor w(*f.w);
        w->mnuSolve_Click();
        QCOMPARE(f.funded(), QStringList({"A1"}));
        QCOMPARE(w.results().Cols(), 5);
        QCOMPARE(w.headings(w.results(), 3), QStringList({"P1", "P2"}));
        // A1 draws its cost from P1; P2 has no limit: no results in its column.
        QCOMPARE(w.column(w.results(), 3), QStringList({"50", "50", "0", "", ""}));
        // Even A1's row is empty here, although A1 is funded and has an amount of 5 in P2.
        QCOMPARE(w.column(w.results(), 4), QStringList({"", "", "", "", ""}));
        QCOMPARE(w.results().Cell(flexcpTextDisplay, 1, 3).toString(), QStringLiteral("50"));
        // Row 2 is A1 in both grids, so a funded alternative is marked in each of them. A2 in row
        // 3 is not funded and stays white.
        QCOMPARE(w.pools().Cell(flexcpBackColor, 2, 2).value<QColor>(), yellow());
        QCOMPARE(w.results().Cell(flexcpBackColor, 2, 0).value<QColor>(), yellow());
        QCOMPARE(w.pools().Cell(flexcpBackColor, 3, 2).value<QColor>(), QColor(Qt::white));
        // The test window is not on screen, so visibility is asked relative to the editor: would
        // the pane show if the editor did?
        QVERIFY(w->vsRight->isVisibleTo(w.w));
    }

    // Unlike most tests here, this one does not call f.solving(false, false), so typing a limit is
    // enough to change what is funded.
    void autoSolveShowsResultsAsTheTableChanges() {
        AllocationFixture f(pools({{"P1", "", {"50", "40", "", ""}}}));
        Editor w(*f.w);
        QVERIFY(AllocationFixture::edit(w.pools(), 1, 4, QStringLiteral("45")));
        QVERIFY(f.e().mFundingPoolsChanged);
        // Only A2 fits a limit of 45.
        QCOMPARE(f.funded(), QStringList({"A2"}));
        // The total of 40 comes first, then A1 with 0 because it has an amount but is not funded,
        // then A2 with 40. A3 and A4 have no amount in P1 and show nothing.
        QCOMPARE(w.column(w.results(), 3), QStringList({"40", "0", "40", "", ""}));
        // Ignored pools: the columns stay, every result is empty.
        f.w->ckIgnoreFundingPools->setChecked(true);
        w->mnuSolve_Click();
        QCOMPARE(w.results().Cols(), 4);
        QCOMPARE(w.column(w.results(), 3), QStringList({"", "", "", "", ""}));
        f.w->ckIgnoreFundingPools->setChecked(false);
        // An infeasible model: no results and every row white.
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Optimization has become infeasible"));
        f.w->flxBX().setCell(flexcpChecked, 3, 7, flexChecked);   // A3 must be funded but draws from no pool
        w->mnuSolve_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.e().SolutionFeasible());
        // An infeasible model takes the pool columns out of the results grid, leaving its three
        // label columns, whereas ignoring the pools above kept the column and only emptied it.
        QCOMPARE(w.results().Cols(), 3);
        for (int r = 2; r <= 5; ++r) QCOMPARE(w.pools().Cell(flexcpBackColor, r, 2).value<QColor>(), QColor(Qt::white));
    }

    void removingPools() {
        AllocationFixture f(pools({{"P1", "60", {"50", "40"}}, {"P2", "100", {"1", "2"}}}));
        f.solving(false, false);
        Editor w(*f.w);
        w->mnuSolve_Click();
        QvTest::Prompts p;
        // Removing the last column moves the cursor one column left.
        w.pools().Select(2, 5);
        // The first answer is Cancel, which must leave both pools: four fixed columns and two
        // pools make six.
        p->expectMessage(Prompt::vbCancel, QStringLiteral("OK to remove P2"));
        w->mnuRemovePool_Click();
        QCOMPARE(w.pools().Cols(), 6);
        p->expectMessage(Prompt::vbOK, QStringLiteral("OK to remove P2"));
        w->mnuRemovePool_Click();
        QCOMPARE(w.headings(w.pools(), 4), QStringList({"P1"}));
        QCOMPARE(w.pools().Col(), 4);
        QCOMPARE(f.e().numPools, 1);
        QVERIFY(f.e().mFundingPoolsChanged);
        // The only pool: the results pane goes and the commands with it.
        p->expectMessage(Prompt::vbOK, QStringLiteral("OK to remove P1"));
        // The cursor was moved to P1's column by the previous removal, so the command finds a pool
        // without a new selection.
        w->mnuRemovePool_Click();
        QCOMPARE(w.pools().Cols(), 4);
        QVERIFY(w->vsRight->isHidden());
        QVERIFY(!w->mnuRemovePool->isEnabled() && !w->mnuRenamePool->isEnabled() && !w->mnuRemoveAllPools->isEnabled());
        // Remove all without pools does nothing; adding enables the commands again.
        w->mnuRemoveAllPools_Click();
        p->expectInput(QStringLiteral("New"));
        w->mnuAddPool_Click();
        QVERIFY(w->mnuRemovePool->isEnabled());
        p->expectMessage(Prompt::vbOK, QStringLiteral("OK to remove ALL funding pools?"));
        w->mnuRemoveAllPools_Click();
        QCOMPARE(f.e().numPools, 0);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- closing ---------------------------------------------------------------------------

    void closingHandsTheTableBackAndKeepsTheFont() {
        AllocationFixture f;
        f.solving(false, false);
        QvTest::Prompts p;
        // The dialog is modal, so the steps on it run in this callback while the tool click below
        // is still in progress. Further prompts raised from inside the dialog are queued on the
        // same object.
        p->expectDialog(QStringLiteral("frmFundingPools"), true, [&](QDialog &d) {
            auto &w = static_cast<frmFundingPools &>(d);
            QCOMPARE(f.w->mFrmFundingPools.data(), &w);
            p->expectInput(QStringLiteral("Grants"));
            w.mnuAddPool_Click();
            QVERIFY(AllocationFixture::edit(*w.flxPools, 1, 4, QStringLiteral("80")));
            QVERIFY(AllocationFixture::edit(*w.flxPools, 3, 4, QStringLiteral("40")));
            w.vbtlbFP_ToolClick(QStringLiteral("FontUp"));
            // The rows of the two grids stay level.
            QCOMPARE(w.flxPoolResults->RowHeight(2), w.flxPools->RowHeight(2));
        });
        f.w->vbTlbBX_ToolClick(QStringLiteral("FundingPools"));
        QV_VERIFY_PROMPTS(p);
        // The main window's pointer is set while the dialog is open and must be null once it has
        // closed.
        QVERIFY(!f.w->mFrmFundingPools);
        // One step up takes the font from the 10 set in init to 12, and closing has stored it in
        // the settings.
        QCOMPARE(Registry::fcnGetSetting("Fonts", "BXFundingPoolsFontSize", "").toDouble(), 12.0);
        QVresourceAllocation &e = f.e();
        QCOMPARE(e.numPools, 1);
        // Editor rows are mapped back to table rows: the limit typed in row 1 ends up in row 5,
        // and the 40 typed in row 3 belongs to A2 in row 2.
        QCOMPARE(e.Pools(0, 1) + "/" + e.Pools(5, 1) + "/" + e.Pools(2, 1) + "/" + e.Pools(2, 0), QStringLiteral("Grants/80/40/A2"));
        QVERIFY(e.SaveDependenciesConstraintsMustsGroupsPoolsRisks());
        // Reads the saved amount straight from the database, so it does not depend on the table in
        // memory.
        QCOMPARE(f.file.scalar("SELECT \"Limit\" FROM FundingPools WHERE Poolname = ? AND AID = ?", {"Grants", "A2"}).toString(),
                 QStringLiteral("40"));
        // Reopened: the pool and the larger font.
        Editor again(*f.w);
        QCOMPARE(again.headings(again.pools(), 4), QStringList({"Grants"}));
        QCOMPARE(again.pools().Cell(flexcpFontSize, 2, 2).toDouble(), 12.0);
    }

    void labelColumns() {
        AllocationFixture f(pools(onePool));
        // Set before the editor is built, so that it loads in this mode: the IDs in column 0 are
        // 700 wide and column 1 has no width.
        f.model.mShowNoneAidOrIndex = 1;
        Editor w(*f.w);
        QCOMPARE(w.pools().ColWidth(0), 700);
        QCOMPARE(w.results().ColWidth(0), 700);
        QCOMPARE(w.pools().ColWidth(1), 0);
        // Hidden by the box, the IDs stay hidden whatever the mode sets.
        w->chkHideAIDs->click();
        w->mLabelMenu.index->trigger();
        // Choosing the index and then the IDs again puts the mode back to 1, which is why the last
        // check finds the value unchanged.
        w->mLabelMenu.ids->trigger();
        QVERIFY(w.pools().ColHidden(0) && w.results().ColHidden(0));
        w->chkHideAIDs->click();
        QVERIFY(!w.pools().ColHidden(0));
        QCOMPARE(f.model.mShowNoneAidOrIndex, qint16(1));
    }

    void automationEntry() {
        ModelTree none;
        // A model without an open allocation window has nothing for the editor to work on, so the
        // entry throws rather than returning null.
        QVERIFY_THROWS_EXCEPTION(QvError, Allocation::QvcOpenBxFundingPoolsReturnForm(none.model));
        AllocationFixture f(pools(onePool));
        QWidget *w = Allocation::QvcOpenBxFundingPoolsReturnForm(f.model);
        QCOMPARE(w, f.w->mFrmFundingPools.data());
        // The entry loads the form without showing it; the caller gets the same object the main
        // window points to, and closing it clears that pointer.
        QVERIFY(!w->isVisible());
        w->close();
        QVERIFY(!f.w->mFrmFundingPools);
    }
};

QV_TEST_MAIN(tst_fundingpools)
} // namespace tests_fundingpools
#include "tst_fundingpools.moc"
