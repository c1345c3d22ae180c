// The grid control as the user drives it: cursor events for clicks, keys and
// program moves, the edit cycle, combo lists, check boxes, the pointer's cell.
#include "QvTest.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>

namespace tests_flexgrid_input {

namespace {
// Records the grid's events by name, in the order they arrive.
struct EventLog {
    // One list takes the events of all the signals, so a test can compare their order across
    // signals, which a separate spy per signal would not show.
    QStringList seen;
    explicit EventLog(FlexGrid &g) {
        // Only the target cell is logged, and the cancel flag is left as it is, so having a log
        // attached does not change whether a move goes through.
        QObject::connect(&g, &FlexGrid::BeforeRowColChange, [this](int, int, int r, int c, bool &) { seen << QString("Before %1,%2").arg(r).arg(c); });
        QObject::connect(&g, &FlexGrid::LeaveCell, [this] { seen << "Leave"; });
        // EnterCell brings no cell with it, so the log asks the grid. An "Enter 3,1" therefore
        // also proves that Row and Col already hold the new cell when the event arrives.
        QObject::connect(&g, &FlexGrid::EnterCell, [this, &g] { seen << QString("Enter %1,%2").arg(g.Row()).arg(g.Col()); });
        QObject::connect(&g, &FlexGrid::AfterRowColChange, [this](int oR, int oC, int r, int c) { seen << QString("After %1,%2>%3,%4").arg(oR).arg(oC).arg(r).arg(c); });
        QObject::connect(&g, &FlexGrid::MouseDown, [this] { seen << "MouseDown"; });
        QObject::connect(&g, &FlexGrid::MouseUp, [this] { seen << "MouseUp"; });
        QObject::connect(&g, &FlexGrid::Click, [this] { seen << "Click"; });
        QObject::connect(&g, &FlexGrid::DblClick, [this] { seen << "DblClick"; });
        QObject::connect(&g, &FlexGrid::BeforeEdit, [this](int r, int c, bool &) { seen << QString("BeforeEdit %1,%2").arg(r).arg(c); });
        QObject::connect(&g, &FlexGrid::ValidateEdit, [this](int, int, bool &) { seen << "ValidateEdit"; });
        QObject::connect(&g, &FlexGrid::AfterEdit, [this](int r, int c) { seen << QString("AfterEdit %1,%2").arg(r).arg(c); });
    }
    // Empties the log as it returns it, so each comparison covers just the events since the
    // previous take().
    QStringList take() { QStringList s = seen; seen.clear(); return s; }
};

// A pointer move with no button held, straight to the viewport.
void hover(FlexGrid &g, const QPoint &pos) {
    // The button argument is the one that caused the event and the next is the set held down. Both
    // are empty here, which is what separates a hover from the drag built by hand in
    // userResizesAColumn.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), g.viewport()->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &move);
}

// With 8 rows, 5 columns and one fixed row and column, the scrollable cells run from 1,1 to 7,4
// and the cursor starts at 1,1. Each cell's text is its own starting position, so after a sort or
// a column move the text tells where a cell came from.
struct Grid : FlexGrid {
    Grid() {
        setRows(8);
        setCols(5);
        setFixedRows(1);
        setFixedCols(1);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 5; ++c) setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        resize(500, 300);
        show();
        // The tests take click positions from CellRect and send keys to the grid, so the window
        // has to be on screen before it is activated and given the focus.
        QVERIFY(QTest::qWaitForWindowExposed(this));
        activateWindow();
        setFocus();
    }
    // Clicks go to the viewport, whose coordinates CellRect uses, while the tests send keys to the
    // grid itself.
    void click(int r, int c, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(viewport(), Qt::LeftButton, m, CellRect(r, c).center()); }
    // Gives null when no line edit exists. The search goes through all descendants, so the line
    // edit inside an editable combo box would be found too.
    QLineEdit *lineEditor() const { return findChild<QLineEdit *>(); }
};
} // namespace

// Each slot builds a fresh grid, so no test depends on the state left by another or on the order
// they run in.
class tst_FlexGridInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programMovesRaiseTheCellEvents() {
        Grid g;
        EventLog log(g);
        g.setRow(3);
        // A move made by the program raises no BeforeRowColChange, so it cannot be cancelled that
        // way. Compare clickMovesTheCursorInOrder, where "Before" comes first.
        QCOMPARE(log.take(), QStringList({"Leave", "Enter 3,1", "After 1,1>3,1"}));
        g.setRow(3);   // no move, no events
        QCOMPARE(log.take(), QStringList());
        // The first pair is the cursor and the second the far corner of the selection. Row and
        // column change together, so there is one set of events and not one for each.
        g.Select(4, 2, 6, 3);
        QCOMPARE(log.take(), QStringList({"Leave", "Enter 4,2", "After 3,1>4,2"}));
        QCOMPARE(g.RowSel(), 6);
        QCOMPARE(g.ColSel(), 3);
        g.setCol(1);   // a move collapses the selection
        QCOMPARE(g.RowSel(), 4);
        QCOMPARE(g.ColSel(), 1);
    }

    void clickMovesTheCursorInOrder() {
        Grid g;
        EventLog log(g);
        g.click(3, 2);
        // The cursor moves on the press, between MouseDown and MouseUp. Click comes last, when a
        // handler can already read the new Row and Col.
        QCOMPARE(log.take(), QStringList({"MouseDown", "Before 3,2", "Leave", "Enter 3,2", "After 1,1>3,2", "MouseUp", "Click"}));
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.Col(), 2);
        // shift-click extends the selection
        g.click(5, 4, Qt::ShiftModifier);
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.RowSel(), 5);
        QCOMPARE(g.ColSel(), 4);
        // Clip covers rows 3 to 5 and columns 2 to 4, with tabs between columns, a carriage return
        // between rows and nothing after the last cell.
        QCOMPARE(g.Clip(), QString("3,2\t3,3\t3,4\r4,2\t4,3\t4,4\r5,2\t5,3\t5,4"));
    }

    void cancelledMoveKeepsTheCursor() {
        Grid g;
        // The flag is set afresh on each call, so only moves to row 4 are refused. The click on
        // 5,2 passes, and Key_Up from row 5 is then stopped because it aims at row 4: one handler
        // governs both mouse and keys.
        connect(&g, &FlexGrid::BeforeRowColChange, this, [](int, int, int newRow, int, bool &cancel) { cancel = newRow == 4; });
        g.click(4, 2);
        QCOMPARE(g.Row(), 1);
        g.click(5, 2);
        QCOMPARE(g.Row(), 5);
        QTest::keyClick(&g, Qt::Key_Up);
        QCOMPARE(g.Row(), 5);
    }

    void keysMoveAndExtend() {
        Grid g;
        EventLog log(g);
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(log.take(), QStringList({"Before 2,1", "Leave", "Enter 2,1", "After 1,1>2,1"}));
        // Shift moves only the far end of the selection. The cursor stays in column 1 while ColSel
        // goes from 1 to 2.
        QTest::keyClick(&g, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(g.Col(), 1);
        QCOMPARE(g.ColSel(), 2);
        // The cursor is in row 2 here, so the first Key_Up reaches row 1 and the second would have
        // to enter row 0.
        QTest::keyClick(&g, Qt::Key_Up);
        QTest::keyClick(&g, Qt::Key_Up);   // the fixed row is not entered by keys
        QCOMPARE(g.Row(), 1);
        // Ctrl+End goes to the last row and the last column at once, 7,4 in a grid of 8 by 5.
        QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(QList<int>({g.Row(), g.Col()}), QList<int>({7, 4}));
        // a cursor put in a fixed cell by the program steps back into the scrollable part
        g.setRow(0);
        g.setCol(0);
        // From 0,0 the key also corrects the column: the result is 1,1, not 1,0, though Key_Down
        // by itself concerns only the row.
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(QList<int>({g.Row(), g.Col()}), QList<int>({1, 1}));
    }

    void keyEventsCanSwallowKeys() {
        Grid g;
        // Editing must be on, or the check that "q" opens no editor would pass without the
        // KeyPress handler doing anything.
        g.setEditable(flexEDKbd);
        // The key comes by reference, and setting it to 0 makes the grid ignore it. KeyDown stops
        // a movement key this way and KeyPress a typed character.
        connect(&g, &FlexGrid::KeyDown, this, [](int &key, int) { if (key == Qt::Key_Down) key = 0; });
        connect(&g, &FlexGrid::KeyPress, this, [](int &ascii) { if (ascii == 'q') ascii = 0; });
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.Row(), 1);
        QTest::keyClick(&g, Qt::Key_Q);
        QVERIFY(!g.IsEditing());
    }

    void editCycle() {
        Grid g;
        g.setEditable(flexEDKbdMouse);
        // Connected before the handlers below. Direct connections run in the order they were made,
        // so the log records a BeforeEdit that the next handler then refuses.
        EventLog log(g);
        bool refuse = true;
        // Captures refuse by reference, so changing the variable later lets edits through without
        // a new connection.
        connect(&g, &FlexGrid::BeforeEdit, this, [&refuse](int, int, bool &cancel) { cancel = refuse; });
        connect(&g, &FlexGrid::ValidateEdit, this, [&g](int, int, bool &cancel) { cancel = g.EditText() == "bad"; });
        QTest::keyClick(&g, Qt::Key_F2);
        QVERIFY(!g.IsEditing());
        QCOMPARE(log.take(), QStringList({"BeforeEdit 1,1"}));

        refuse = false;
        QTest::keyClick(&g, Qt::Key_F2);
        QVERIFY(g.IsEditing());
        QCOMPARE(g.EditText(), QString("1,1"));
        // The pointer is used again after the refused Return, which works because a refused commit
        // leaves this same editor open.
        QLineEdit *ed = g.lineEditor();
        QVERIFY(ed);
        ed->clear();
        QTest::keyClicks(ed, "bad");
        QTest::keyClick(ed, Qt::Key_Return);
        QVERIFY(g.IsEditing());   // refused: the editor stays open with the text
        QCOMPARE(g.EditText(), QString("bad"));
        QCOMPARE(g.TextMatrix(1, 1), QString("1,1"));
        ed->clear();
        QTest::keyClicks(ed, "good");
        QTest::keyClick(ed, Qt::Key_Return);
        QVERIFY(!g.IsEditing());
        QCOMPARE(g.TextMatrix(1, 1), QString("good"));
        // One BeforeEdit covers the whole edit. ValidateEdit comes once for "bad" and once for
        // "good", and AfterEdit only after the accepted text.
        QCOMPARE(log.take(), QStringList({"BeforeEdit 1,1", "ValidateEdit", "ValidateEdit", "AfterEdit 1,1"}));

        // Escape discards without validation
        QTest::keyClick(&g, Qt::Key_F2);
        // A new edit has begun, so the editor is looked up again and the earlier pointer is not
        // reused.
        QTest::keyClicks(g.lineEditor(), "zzz");
        QTest::keyClick(g.lineEditor(), Qt::Key_Escape);
        QVERIFY(!g.IsEditing());
        QCOMPARE(g.TextMatrix(1, 1), QString("good"));
        QCOMPARE(log.take(), QStringList({"BeforeEdit 1,1"}));
    }

    void typingStartsAnEditWithTheKey() {
        Grid g;
        g.setEditable(flexEDKbd);
        QStringList typed;
        // The code is recorded before it is changed, so typed holds what the user pressed and
        // EditText() what the grid accepted.
        connect(&g, &FlexGrid::KeyPressEdit, this, [&typed](int, int, int &ascii) {
            typed << QString(QChar(ascii));
            if (ascii == 'x') ascii = 0;            // refused
            else if (ascii == 'a') ascii = 'A';     // replaced
        });
        // The key that opens the editor also passes through KeyPressEdit, which is why typed
        // begins with "7". It replaces the old "1,1" instead of being added to it.
        QTest::keyClick(&g, Qt::Key_7);
        QVERIFY(g.IsEditing());
        QLineEdit *ed = g.lineEditor();
        QTest::keyClicks(ed, "xab");
        // Of "xab", the x is dropped, the a becomes A and the b passes unchanged, which after the
        // opening 7 gives "7Ab".
        QCOMPARE(g.EditText(), QString("7Ab"));
        QCOMPARE(typed, QStringList({"7", "x", "a", "b"}));
        QTest::keyClick(ed, Qt::Key_Down);   // commits and moves down
        QVERIFY(!g.IsEditing());
        QCOMPARE(g.TextMatrix(1, 1), QString("7Ab"));
        QCOMPARE(g.Row(), 2);
    }

    void editorKeysCanBeReplacedOrMoveTheCursor() {
        Grid g;
        g.setEditable(flexEDKbd);
        EventLog log(g);
        connect(&g, &FlexGrid::KeyDownEdit, this, [](int, int, int &key, int) { if (key == Qt::Key_Down) key = Qt::Key_Return; });
        // ValidateEdit runs before the text is stored, so a handler can swap the text with
        // setEditText and the swapped text is what gets committed.
        connect(&g, &FlexGrid::ValidateEdit, this, [&g](int, int, bool &) { if (g.EditText() == "discard") g.setEditText(g.TextMatrix(1, 1)); });
        g.EditCell();
        // The cell ends up as "v" and not "1,1v": typing replaces the text the editor opened with.
        QTest::keyClicks(g.lineEditor(), "v");
        QTest::keyClick(g.lineEditor(), Qt::Key_Down);   // commits like Return, no move
        QVERIFY(!g.IsEditing());
        QCOMPARE(g.TextMatrix(1, 1), QString("v"));
        QCOMPARE(g.Row(), 1);
        // the validation may put the old text back
        g.EditCell();
        g.setEditText("discard");
        // Returns true because the commit was not refused, even though the handler put the old
        // text back.
        QVERIFY(g.FinishEditing(true));
        QCOMPARE(g.TextMatrix(1, 1), QString("v"));
        // a key handler that moves the cursor closes the editor through the validation
        connect(&g, &FlexGrid::KeyPressEdit, this, [&g](int, int, int &ascii) { if (ascii == '2') { g.setRow(3); ascii = 0; } });
        g.EditCell();
        g.setEditText("1");
        // Drops the events logged so far, including the BeforeEdit of the edit just opened, so the
        // comparison below starts at the key press.
        log.take();
        QTest::keyClick(g.lineEditor(), Qt::Key_2);
        QVERIFY(!g.IsEditing());
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.TextMatrix(1, 1), QString("1"));
        // The edit is finished for 1,1 before the cursor leaves it, so ValidateEdit and AfterEdit
        // still name the old cell. The "2" never reaches the text, since the handler sets it to 0
        // after moving the cursor.
        QCOMPARE(log.take(), QStringList({"ValidateEdit", "AfterEdit 1,1", "Leave", "Enter 3,1", "After 1,1>3,1"}));
    }

    void validationRefusedOnAClickKeepsTheCursor() {
        Grid g;
        g.setEditable(flexEDKbd);
        connect(&g, &FlexGrid::ValidateEdit, this, [](int, int, bool &cancel) { cancel = true; });
        g.EditCell();
        QVERIFY(g.IsEditing());
        // Clicking another cell first tries to commit the open edit. When that is refused, the
        // cursor move is dropped as well.
        g.click(4, 3);
        QVERIFY(g.IsEditing());
        QCOMPARE(g.Row(), 1);
        QVERIFY(!g.FinishEditing(true));
        // Passing false discards the edit without asking ValidateEdit, so it succeeds although the
        // handler refuses every commit. It is the way out of an edit that cannot be validated.
        QVERIFY(g.FinishEditing(false));
        QVERIFY(!g.IsEditing());
    }

    void focusEventsIgnoreTheGridsOwnEditor() {
        QWidget host;
        auto *g = new FlexGrid(&host);
        auto *other = new QLineEdit(&host);
        auto *lay = new QVBoxLayout(&host);
        lay->addWidget(g);
        lay->addWidget(other);
        host.resize(400, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        g->setEditable(flexEDKbd);
        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
        // Created only after the grid has the focus, so the GotFocus of the setup is not counted.
        QSignalSpy got(g, &FlexGrid::GotFocus), lost(g, &FlexGrid::LostFocus), after(g, &FlexGrid::AfterEdit);
        auto editor = [g] { return g->findChild<QLineEdit *>(); };
        g->EditCell();
        QTest::keyClicks(editor(), "9");
        QTest::keyClick(editor(), Qt::Key_Return);
        // Opening and closing the editor passes the focus between the grid and its own child. To
        // the program the grid has kept the focus throughout, so neither event is raised.
        QCOMPARE(got.count() + lost.count(), 0);
        g->EditCell();
        QTest::keyClicks(editor(), "8");
        other->setFocus();   // leaving the grid while editing commits the edit
        QTRY_COMPARE(lost.count(), 1);
        // One AfterEdit for the "9" ended by Return and one for the "8" committed by the loss of
        // focus.
        QCOMPARE(after.count(), 2);
        QCOMPARE(g->TextMatrix(1, 1), QString("8"));
        QVERIFY(!g->IsEditing());
    }

    void comboListEdits() {
        Grid g;
        g.setEditable(flexEDKbd);
        g.setColComboList(2, "Low|Medium|High");
        g.Select(2, 2);
        // The text is set before the edit opens so that the list starts on the matching entry,
        // index 1.
        g.setTextMatrix(2, 2, "Medium");
        g.EditCell();
        QVERIFY(g.IsEditing());
        auto *combo = g.findChild<QComboBox *>();
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QCOMPARE(g.ComboCount(), 3);
        QCOMPARE(g.ComboIndex(), 1);
        QCOMPARE(g.ComboItem(2), QString("High"));
        // Choosing an entry changes only the editor. The cell takes "High" when
        // FinishEditing(true) commits it.
        g.setComboIndex(2);
        QVERIFY(g.FinishEditing(true));
        QCOMPARE(g.TextMatrix(2, 2), QString("High"));
        // a list set for one edit (in BeforeEdit) wins over the column's; "|" first lets the user type
        connect(&g, &FlexGrid::BeforeEdit, this, [&g](int, int, bool &) { g.setComboList("|1|2"); });
        g.EditCell();
        combo = g.findChild<QComboBox *>();
        QVERIFY(combo && combo->isEditable());
        // The leading "|" is a marker and not an empty entry, so "|1|2" has two items.
        QCOMPARE(g.ComboCount(), 2);
        // "5" is not in the list; an editable combo commits typed text all the same.
        combo->setEditText("5");
        QVERIFY(g.FinishEditing(true));
        QCOMPARE(g.TextMatrix(2, 2), QString("5"));
        // a column without a list edits as text
        g.Select(2, 3);
        // Left connected, the handler would give column 3 the "|1|2" list too, and no plain text
        // editor would open.
        disconnect(&g, &FlexGrid::BeforeEdit, this, nullptr);
        g.EditCell();
        QVERIFY(g.lineEditor());
        g.FinishEditing(false);
    }

    void checkBoxesToggle() {
        Grid g;
        // Gives rows 1 to 7 of column 3 a check box, all unchecked.
        g.setCell(flexcpChecked, 1, 3, 7, 3, int(flexUnchecked));
        g.setTextMatrix(3, 3, QString());
        const QRect cell = g.CellRect(3, 3);
        const QPoint box(cell.left() + 8, cell.center().y());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box);
        QCOMPARE(g.Cell(flexcpChecked, 3, 3).toInt(), int(flexUnchecked));   // not editable: no toggle
        g.setEditable(flexEDKbdMouse);
        EventLog log(g);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box);
        QCOMPARE(g.Cell(flexcpChecked, 3, 3).toInt(), int(flexChecked));
        // The same click also logs mouse and perhaps cursor events, so the test looks for the two
        // entries instead of comparing the whole list. A toggle counts as an edit and raises both
        // edit events.
        QVERIFY(log.seen.contains("BeforeEdit 3,3") && log.seen.contains("AfterEdit 3,3"));
        // Space acts on the cursor's cell, which the clicks have put at 3,3.
        QTest::keyClick(&g, Qt::Key_Space);
        QCOMPARE(g.Cell(flexcpChecked, 3, 3).toInt(), int(flexUnchecked));
    }

    void doubleClickOrder() {
        Grid g;
        // Puts the cursor on the cell before the log is attached, so no cursor events mix with the
        // mouse events compared below.
        g.click(2, 2);
        EventLog log(g);
        // a double click reaches a widget as press, release, double-click, release
        const QPoint at = g.CellRect(2, 2).center();
        auto doubleClick = [&] {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at);
        };
        doubleClick();
        // The second press arrives as the double-click event, so it gives DblClick in place of a
        // second MouseDown, and its release gives MouseUp with no second Click.
        QCOMPARE(log.take(), QStringList({"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}));
        QVERIFY(!g.IsEditing());
        g.setEditable(flexEDKbdMouse);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, at);
        QVERIFY(g.IsEditing());
        g.FinishEditing(false);
    }

    void mouseRowAndCol() {
        Grid g;
        // Narrows the last column so that there is empty viewport to its right for the pointer to
        // enter later.
        g.setColWidth(4, 600);
        QSignalSpy moves(&g, &FlexGrid::MouseMove);
        hover(g, g.CellRect(3, 2).center());
        QTRY_COMPARE(g.MouseRow(), 3);
        QCOMPARE(g.MouseCol(), 2);
        hover(g, g.CellRect(0, 0).center());
        QTRY_COMPARE(g.MouseRow(), 0);
        QCOMPARE(g.MouseCol(), 0);
        // right of the last column there is no cell
        const QRect last = g.CellRect(2, 4);
        hover(g, QPoint(last.right() + 20, last.center().y()));
        QTRY_COMPARE(g.MouseRow(), -1);
        QCOMPARE(g.MouseCol(), -1);
        // A lower bound, because the window system may deliver pointer moves besides the three
        // sent here.
        QVERIFY(moves.count() >= 3);
        // the mouse events carry twips
        QSignalSpy down(&g, &FlexGrid::MouseDown);
        QTest::mousePress(g.viewport(), Qt::RightButton, Qt::ControlModifier, QPoint(30, 40));
        QTest::mouseRelease(g.viewport(), Qt::RightButton, Qt::ControlModifier, QPoint(30, 40));
        QCOMPARE(down.count(), 1);
        // The arguments are button, shift state, x and y; the right button is reported as 2.
        QCOMPARE(down.at(0).at(0).toInt(), 2);
        QCOMPARE(down.at(0).at(1).toInt(), int(flexCtrlMask));
        QCOMPARE(down.at(0).at(2).toDouble(), Twips::fromPixelsX(30));
        QCOMPARE(down.at(0).at(3).toDouble(), Twips::fromPixelsY(40));
        QCOMPARE(g.Row(), 1);   // a right click does not move the cursor
    }

    void headerClickSortsOrSelects() {
        Grid g;
        g.setTextMatrix(1, 2, "b");
        g.setTextMatrix(2, 2, "c");
        g.setTextMatrix(3, 2, "a");
        // big selection: a click on a fixed cell selects its column
        g.click(0, 2);
        // The selection runs from the first scrollable row to the last, 1,2 to 7,2, and leaves out
        // the clicked header cell.
        QCOMPARE(QList<int>({g.Row(), g.Col(), g.RowSel(), g.ColSel()}), QList<int>({1, 2, 7, 2}));
        g.setExplorerBar(flexExSort);
        QSignalSpy after(&g, &FlexGrid::AfterSort);
        int refused = 0;
        // Counts the BeforeSort calls from 0, so it is the second of the three clicks that gets
        // flexSortNone and is refused.
        connect(&g, &FlexGrid::BeforeSort, this, [&refused](int, int &order) { if (refused++ == 1) order = flexSortNone; });
        g.click(0, 2);
        // Rows 4 to 7 still hold "4,2" to "7,2". Those four take rows 1 to 4, and "a", "b" and "c"
        // follow in rows 5 to 7.
        QCOMPARE(g.TextMatrix(1, 2), QString("4,2"));   // numbers first, then text
        QCOMPARE(g.TextMatrix(5, 2), QString("a"));
        g.click(0, 2);   // refused
        QCOMPARE(g.TextMatrix(5, 2), QString("a"));
        g.click(0, 2);   // the second accepted click on a column sorts it descending
        QCOMPARE(g.TextMatrix(1, 2), QString("c"));
        // The refused click raises no AfterSort and does not advance the direction, so the next
        // click still sorts descending.
        QCOMPARE(after.count(), 2);
        QCOMPARE(after.at(1).at(1).toInt(), int(flexSortGenericDescending));
    }

    void userMovesAColumnAndCollapsesAGroup() {
        Grid g;
        g.setExplorerBar(flexExMove);
        QSignalSpy moved(&g, &FlexGrid::AfterMoveColumn);
        const QPoint from = g.CellRect(0, 1).center(), to = g.CellRect(0, 3).center();
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(moved.count(), 1);
        // Column 1 lands in the position of column 3, and the columns it passed shift left by one,
        // so the old column 2 is now column 1.
        QCOMPARE(g.TextMatrix(2, 3), QString("2,1"));
        QCOMPARE(g.TextMatrix(2, 1), QString("2,2"));
        // the outline button of a total row collapses its group
        g.setTextMatrix(1, 1, "G");
        g.setTextMatrix(2, 1, "G");
        // Groups on column 1 and inserts a total above each group. The total of "G" becomes row 1
        // and its two rows move to 2 and 3. Row 4 belongs to the next group, so it stays visible
        // after the collapse.
        g.Subtotal(flexSTCount, 1, 2);
        g.setOutlineBar(flexOutlineBarSimple);
        g.setOutlineCol(1);
        QVERIFY(g.IsSubtotal(1));
        QSignalSpy collapsed(&g, &FlexGrid::AfterCollapse);
        const QRect total = g.CellRect(1, 1);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(total.left() + 6, total.top() + 8));
        QCOMPARE(collapsed.count(), 1);
        QVERIFY(g.IsCollapsed(1));
        QVERIFY(!g.RowIsVisible(2));
        QVERIFY(g.RowIsVisible(4));
    }

    void userResizesAColumn() {
        Grid g;
        g.setAllowUserResizing(flexResizeColumns);
        QSignalSpy resized(&g, &FlexGrid::AfterUserResize);
        const QRect head = g.CellRect(0, 2);
        // A point just inside the right border of the header cell, where a press starts a resize
        // of column 2.
        const QPoint grip(head.right() - 1, head.center().y());
        const int before = g.ColWidth(2);
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, grip);
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(40, 0)), g.viewport()->mapToGlobal(QPointF(grip + QPoint(40, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &move);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, grip + QPoint(40, 0));
        QCOMPARE(resized.count(), 1);
        // A row of -1 says that a column was resized; the next argument names the column.
        QCOMPARE(resized.at(0).at(0).toInt(), -1);
        QCOMPARE(resized.at(0).at(1).toInt(), 2);
        // The 40 pixel drag is compared in twips, with some slack for rounding and for the exact
        // point where the grip was caught.
        QVERIFY(std::abs(g.ColWidth(2) - (before + Twips::fromPixelsX(40))) < 30);
    }

    void scrollingByTheUserRaisesScrollEvents() {
        Grid g;
        g.setRows(200);
        int before = 0;
        connect(&g, &FlexGrid::BeforeScroll, this, [&before](int, int, int, int, bool &) { ++before; });
        QSignalSpy after(&g, &FlexGrid::AfterScroll);
        g.verticalScrollBar()->setValue(10);
        QCOMPARE(before, 1);
        QCOMPARE(after.count(), 1);
        // The scroll bar counts rows scrolled past, after the one fixed row: value 10 puts row 11
        // on top.
        QCOMPARE(g.TopRow(), 11);
        QCOMPARE(after.at(0).at(2).toInt(), 11);
        // Added beside the counting handler, which stays connected. A cancelled scroll keeps
        // TopRow at 11 and raises no AfterScroll.
        connect(&g, &FlexGrid::BeforeScroll, this, [](int, int, int, int, bool &cancel) { cancel = true; });
        g.verticalScrollBar()->setValue(20);
        QCOMPARE(g.TopRow(), 11);
        QCOMPARE(after.count(), 1);
    }

    // Frozen columns stay in view beside the fixed ones, take clicks and edit like other cells.
    void frozenColumnsStayAndEdit() {
        Grid g;
        g.setEditable(flexEDKbdMouse);
        // Makes the columns too wide to fit together, so the grid has to scroll sideways.
        for (int c = 0; c < 5; ++c) g.setColWidth(c, 3000);
        g.setFrozenCols(1);
        // Column 1 is frozen, so scrolling to column 3 hides only column 2.
        g.setLeftCol(3);
        QCOMPARE(g.LeftCol(), 3);
        QVERIFY(g.ColIsVisible(1));
        QVERIFY(!g.ColIsVisible(2));
        g.click(3, 1);
        QCOMPARE(g.Col(), 1);
        // The first click moved the cursor to 3,1; a click on the cell that is already current
        // opens the editor.
        g.click(3, 1);
        QVERIFY(g.IsEditing());
        QCOMPARE(g.LeftCol(), 3);
    }

    // A drag of the grid's own: cancelled press, its data, the drop where the button comes up.
    void ownDragDropsWhereReleased() {
        Grid g;
        QStringList seen;
        connect(&g, &FlexGrid::BeforeMouseDown, this, [&](int, int shift, double, double, bool &cancel) {
            // Presses without exactly Ctrl go on to the grid's normal handling, since cancel is
            // left untouched.
            if (shift != flexCtrlMask) return;
            cancel = true;
            // OLEDrag returns while the drag is still under way, so the test can check
            // IsDragging() and then release the button itself.
            g.OLEDrag();
        });
        connect(&g, &FlexGrid::OLEStartDrag, this, [&](QMimeData *data, int &) { data->setText(QStringLiteral("row")); });
        connect(&g, &FlexGrid::OLEDragDrop, this, [&](const QMimeData *data, int &, int, int shift, double, double) {
            // MouseRow and MouseCol already give the cell under the drop, so the handler does not
            // have to work it out from the coordinates.
            seen << QStringLiteral("drop %1 %2,%3 %4").arg(data->text()).arg(g.MouseRow()).arg(g.MouseCol()).arg(shift);
        });
        connect(&g, &FlexGrid::OLECompleteDrag, this, [&](int effect) { seen << QStringLiteral("done %1").arg(effect); });
        connect(&g, &FlexGrid::MouseDown, this, [&] { seen << QStringLiteral("MouseDown"); });
        g.setRow(2);
        QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ControlModifier, g.CellRect(5, 2).center());
        QCOMPARE(g.Row(), 2);   // the press was the handler's alone
        QVERIFY(g.IsDragging());
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::ControlModifier, g.CellRect(3, 3).center());
        // No "MouseDown" appears, because the cancelled press raised none. The drop is reported
        // before the completion.
        QCOMPARE(seen, (QStringList{"drop row 3,3 2", "done 2"}));
        QVERIFY(!g.IsDragging());
        seen.clear();
        QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ControlModifier, g.CellRect(5, 2).center());
        // Released outside the viewport, the drag has no target: OLEDragDrop is not raised and the
        // completion reports effect 0.
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(-10, -10));
        QCOMPARE(seen, (QStringList{"done 0"}));
    }
};

QV_TEST_MAIN(tst_FlexGridInput)

} // namespace tests_flexgrid_input
#include "tst_flexgrid_input.moc"
