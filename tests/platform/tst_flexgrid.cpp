// The grid control's cell store: shape changes, cell properties over ranges,
// clipboard text, merging, sorting, sizing and drawing.
#include "QvTest.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QPainter>

#include <map>

namespace tests_flexgrid {

namespace {
// A grid of rows x cols with "r,c" in every cell.
void fill(FlexGrid &g, int rows, int cols, int fixedRows = 1, int fixedCols = 1) {
    // The sizes come before the fixed counts because a fixed count is held to the number of rows
    // there are: asked for earlier, it could be cut down to a smaller grid.
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(fixedRows);
    g.setFixedCols(fixedCols);
    // Each text names the cell it was written to, so after a move, sort or insert the text still
    // tells where the cell came from.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

// Both ends are included: column(g, 2, 3, 5) gives the three texts of rows 3, 4 and 5. A row
// beyond the grid throws from TextMatrix.
QStringList column(const FlexGrid &g, int col, int from, int to) {
    QStringList out;
    for (int r = from; r <= to; ++r) out << g.TextMatrix(r, col);
    return out;
}
} // namespace

// The slots share no state: each builds its own FlexGrid, so they can run alone or in any order. A
// slot whose name ends in _data supplies the rows for the slot of the same name without that
// ending, which then runs once for each row.
class tst_FlexGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resizingKeepsContents() {
        FlexGrid g;
        fill(g, 4, 3);
        g.setCell(flexcpBackColor, 2, 1, QColor(Qt::red));
        // Adding columns to a filled grid must neither shift the texts row by row nor lose
        // formats, so a text in the last old column and a colour are both read back.
        g.setCols(5);
        QCOMPARE(g.TextMatrix(3, 2), QString("3,2"));
        QCOMPARE(g.TextMatrix(3, 4), QString());
        QCOMPARE(g.Cell(flexcpBackColor, 2, 1).value<QColor>(), QColor(Qt::red));
        // Now both sizes are cut below the filled area, to 3 x 2, and then the rows grow again.
        // What is still inside stays, and row 5 starts out empty.
        g.setRows(3);
        g.setCols(2);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.Cols(), 2);
        QCOMPARE(g.TextMatrix(2, 1), QString("2,1"));
        g.setRows(6);
        QCOMPARE(g.TextMatrix(5, 1), QString());
        QCOMPARE(g.TextMatrix(0, 0), QString("0,0"));
    }

    void outOfRangeIsAnError() {
        FlexGrid g;
        fill(g, 3, 3);
        // Caught by hand because the error number is checked as well, not just the type. With
        // three rows the last valid index is 2, so row 3 is the first one out of range.
        try {
            g.TextMatrix(3, 0);
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), 381);
        }
        QVERIFY_THROWS_EXCEPTION(QvError, g.setTextMatrix(0, 3, "x"));
        // setRow does not read -1 as "the current row", although setCell takes -1 that way.
        QVERIFY_THROWS_EXCEPTION(QvError, g.setRow(-1));
    }

    void shrinkingMovesTheCursorInside() {
        FlexGrid g;
        fill(g, 10, 4);
        g.setRow(8);
        g.setCol(3);
        // The spy is made after the cursor has been placed, so it counts just the moves that the
        // shrinking causes.
        QSignalSpy enter(&g, &FlexGrid::EnterCell);
        g.setRows(5);
        g.setCols(2);
        // The cursor stood at 8,3. With 5 rows and 2 columns the last cell is 4,1, and the cursor
        // is pulled back to it, with the selection's end following. The enter count has only a
        // lower bound, since the two cuts may each move the cursor.
        QCOMPARE(g.Row(), 4);
        QCOMPARE(g.Col(), 1);
        QVERIFY(enter.count() >= 1);
        QCOMPARE(g.RowSel(), 4);
        QCOMPARE(g.FixedRows(), 1);
        g.setFixedRows(9);   // never more fixed rows than rows
        QCOMPARE(g.FixedRows(), 5);
    }

    void fixedCellsHoldTheCursor() {
        FlexGrid g;
        fill(g, 5, 5, 2, 1);
        // With two fixed rows and one fixed column, 0,0 is a heading cell. Code may put the cursor
        // there, and Text, setText and setCellBackColor then act on it as on other cells.
        g.setRow(0);
        g.setCol(0);
        QCOMPARE(g.Text(), QString("0,0"));
        g.setText("head");
        QCOMPARE(g.TextMatrix(0, 0), QString("head"));
        g.setCellBackColor(Qt::yellow);
        QCOMPARE(g.Cell(flexcpBackColor, 0, 0).value<QColor>(), QColor(Qt::yellow));
    }

    void cellPropertiesOverRanges() {
        FlexGrid g;
        fill(g, 6, 6);
        g.setCell(flexcpForeColor, 1, 1, 3, 2, QColor(Qt::red));
        // The corners 3,2 and 1,1 span the same block as the line above: rows 1 to 3, columns 1 to
        // 2. That is why one condition below serves both properties.
        g.setCell(flexcpFontBold, 3, 2, 1, 1, true);   // corners in any order
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                const bool in = r >= 1 && r <= 3 && c >= 1 && c <= 2;
                // The comparison yields a bool that is matched against "in", so a cell outside the
                // block may have any colour but red. Its default colour need not be known here.
                QCOMPARE(g.Cell(flexcpForeColor, r, c).value<QColor>() == QColor(Qt::red), in);
                QCOMPARE(g.Cell(flexcpFontBold, r, c).toBool(), in);
            }
        g.setCell(flexcpText, 4, 1, 5, 2, "t");
        // Row 3 lies just above the text range and must keep its own text. One value given for a
        // range goes into each of its cells.
        QCOMPARE(column(g, 2, 3, 5), QStringList({"3,2", "t", "t"}));
        g.setCell(flexcpFontStrikethru, 1, 1, true);
        // The check boxes cover rows 2 to 5, so row 1 still reads flexNoCheckbox, which is a state
        // of its own and differs from an unchecked box.
        g.setCell(flexcpChecked, 2, 1, 5, 1, int(flexChecked));
        g.setCell(flexcpData, 2, 2, QVariant(42));
        QVERIFY(g.Cell(flexcpFontStrikethru, 1, 1).toBool());
        QCOMPARE(g.Cell(flexcpChecked, 5, 1).toInt(), int(flexChecked));
        QCOMPARE(g.Cell(flexcpChecked, 1, 1).toInt(), int(flexNoCheckbox));
        QCOMPARE(g.Cell(flexcpData, 2, 2).toInt(), 42);
        g.setCell(flexcpAlignment, 1, 3, int(flexAlignCenterCenter));
        QCOMPARE(g.Cell(flexcpAlignment, 1, 3).toInt(), int(flexAlignCenterCenter));
        QCOMPARE(g.Cell(flexcpAlignment, 2, 3).toInt(), int(flexAlignGeneral));
        // -1 is the current cell
        g.Select(2, 3);
        // The Select call above made 2,3 the current cell. The size is then read back twice, by
        // explicit position and through CellFontSize, to show that both reach the same cell.
        g.setCell(flexcpFontSize, -1, -1, 14.0);
        QCOMPARE(g.Cell(flexcpFontSize, 2, 3).toDouble(), 14.0);
        QCOMPARE(g.CellFontSize(), 14.0);
    }

    // Cells coloured alike, by range or one by one, each change their own
    // format afterwards: a change of one cell (its colour, bold, bar, data)
    // leaves every other cell as it was, also after cells went and came
    // back with a shape change.
    void cellsColouredAlikeKeepTheirOwnFormats() {
        // What one cell is expected to read. An invalid colour stands for "no colour of its own"
        // and is looked up in the plain grid, so the grid's default colours are not repeated here.
        struct Look {
            QColor back, fore;   // none: as the cell reads unformatted
            bool bold = false;
            int data = 0;
            double flood = 0;
            bool own = false;   // the cell has any format
        };
        FlexGrid g, plain;   // plain: how a cell reads without a format of its own
        fill(g, 6, 6);
        fill(plain, 6, 6);
        // The expected state, changed by hand alongside each change of g. Looking up a missing
        // cell adds a default Look, so the first check, which visits all 36 cells, also completes
        // the map. The loops over "want" further down rely on that to reach cells that were never
        // set by hand.
        std::map<std::pair<int, int>, Look> want;
        // Compares the whole grid with "want", not just the cells last touched, because the error
        // looked for is a change that spills over to another cell of the same look. The step name
        // goes into the message, as one lambda serves all the steps.
        auto check = [&](const char *step) {
            for (int r = 0; r < g.Rows(); ++r)
                for (int c = 0; c < g.Cols(); ++c) {
                    const Look &w = want[{r, c}];
                    const QColor back = w.back.isValid() ? w.back : plain.Cell(flexcpBackColor, r, c).value<QColor>();
                    const QColor fore = w.fore.isValid() ? w.fore : plain.Cell(flexcpForeColor, r, c).value<QColor>();
                    const bool same = g.Cell(flexcpBackColor, r, c).value<QColor>() == back &&
                                      g.Cell(flexcpForeColor, r, c).value<QColor>() == fore &&
                                      g.Cell(flexcpFontBold, r, c).toBool() == w.bold && g.Cell(flexcpData, r, c).toInt() == w.data &&
                                      g.Cell(flexcpFloodPercent, r, c).toDouble() == w.flood &&
                                      g.Cell(flexcpCustomFormat, r, c).toBool() == w.own;
                    if (!same)
                        QFAIL(qPrintable(QStringLiteral("%1: cell %2,%3 reads %4/%5 bold %6 data %7 bar %8 formatted %9")
                                             .arg(QLatin1String(step))
                                             .arg(r)
                                             .arg(c)
                                             .arg(g.Cell(flexcpBackColor, r, c).value<QColor>().name(),
                                                  g.Cell(flexcpForeColor, r, c).value<QColor>().name())
                                             .arg(g.Cell(flexcpFontBold, r, c).toBool())
                                             .arg(g.Cell(flexcpData, r, c).toInt())
                                             .arg(g.Cell(flexcpFloodPercent, r, c).toDouble())
                                             .arg(g.Cell(flexcpCustomFormat, r, c).toBool())));
                }
        };
        const QColor grey(128, 128, 128), red(255, 0, 0), black(0, 0, 0), blue(0, 0, 255), green(0, 255, 0);
        // Cell 4,4 gets data before it is coloured, so the range below meets a cell that already
        // carries something. The colour must be added to it and the 7 must survive.
        g.setCell(flexcpData, 4, 4, QVariant(7));
        want[{4, 4}].data = 7;
        g.setCell(flexcpBackColor, 1, 1, 4, 4, grey);
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c) {
                // A chessboard: 1,1 has the even sum 2 and turns black, 1,2 has the sum 3 and
                // turns red. The sixteen cells thus share two colour pairs, although each text
                // colour was set separately.
                g.setCell(flexcpForeColor, r, c, (r + c) % 2 ? red : black);
                want[{r, c}].back = grey;
                want[{r, c}].fore = (r + c) % 2 ? red : black;
                want[{r, c}].own = true;
            }
        check("coloured");
        g.setCell(flexcpFontBold, 1, 2, true);
        want[{1, 2}].bold = true;
        check("one made bold");
        g.setCell(flexcpForeColor, 2, 3, blue);
        want[{2, 3}].fore = blue;
        // 3,4 has the odd sum 7 and is red already. Setting the same value again must change
        // nothing, so "want" is left alone.
        g.setCell(flexcpForeColor, 3, 4, red);   // as it was
        check("one recoloured");
        // The bar and the data are given to cells that still look like others of the block. The
        // blue passed here is the bar's colour and must not show up as the cell's back or fore
        // colour.
        g.setCellFlood(3, 3, blue, 40.0);
        want[{3, 3}].flood = 40.0;
        g.setCell(flexcpData, 2, 2, QVariant(42));
        want[{2, 2}].data = 42;
        g.setCell(flexcpData, 4, 4, QVariant(8));
        want[{4, 4}].data = 8;
        check("a bar and data");
        // Cutting to 3 x 3 and growing back to 6 x 6 drops the cells with a row or column of 3 or
        // more. They must return unformatted, without their old grey or the data of 4,4, while
        // cells such as 1,2 keep their bold.
        g.setRows(3);
        g.setCols(3);
        g.setRows(6);
        g.setCols(6);
        for (auto &[at, w] : want)
            if (at.first >= 3 || at.second >= 3) w = Look();
        check("cut and grown");
        // This covers the cells that survived as well as those that came back, so both kinds take
        // a new colour together. The bold, bar and data that survived must still be there
        // afterwards.
        g.setCell(flexcpBackColor, 0, 0, 5, 5, green);
        for (auto &[at, w] : want) {
            w.back = green;
            w.own = true;
        }
        g.setCell(flexcpForeColor, 4, 1, 4, 5, red);
        for (int c = 1; c <= 5; ++c) want[{4, c}].fore = red;
        g.setCell(flexcpBackColor, 5, 5, grey);
        want[{5, 5}].back = grey;
        check("coloured again");
        // With these arguments the formats go and the texts stay. The expected Look is wholly
        // default, so the data of 2,2 and the bar of the earlier steps count as format here, while
        // the text of 2,2 is still read afterwards.
        g.Clear(false, true);
        for (auto &[at, w] : want) w = Look();
        check("formats cleared");
        QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("2,2"));
    }

    void fillStyleRepeatAppliesToTheSelection() {
        FlexGrid g;
        fill(g, 5, 5);
        // The first corner, 1,1, becomes the current cell and 2,3 the far end. Cell 2,3 thus tells
        // the two fill styles apart: it is selected but not current.
        g.Select(1, 1, 2, 3);
        g.setCellBackColor(Qt::green);   // single fill: the current cell only
        QCOMPARE(g.Cell(flexcpBackColor, 2, 3).value<QColor>() == QColor(Qt::green), false);
        g.setFillStyle(flexFillRepeat);
        g.setCellFontBold(true);
        g.setText("x");
        // With flexFillRepeat the bold and the text reach all six selected cells, and row 3 just
        // below is left out. Clip joins cells with a tab and rows with a carriage return, without
        // one after the last row.
        QCOMPARE(g.Cell(flexcpFontBold, 2, 3).toBool(), true);
        QCOMPARE(g.Cell(flexcpFontBold, 3, 3).toBool(), false);
        QCOMPARE(g.Clip(), QString("x\tx\tx\rx\tx\tx"));
    }

    void floodPercentIsKeptExactly() {
        FlexGrid g;
        fill(g, 3, 3);
        // About 13.7174, with digits to the full length of a double. QCOMPARE allows doubles a
        // relative difference of about 1e-12, so a share stored as a float or in whole percents
        // would fail.
        const double p = 100.0 * 0.123456789012345 / 0.9;
        g.setCell(flexcpFloodPercent, 1, 1, p);
        QCOMPARE(g.Cell(flexcpFloodPercent, 1, 1).toDouble(), p);
        g.setFloodColor(QColor(1, 2, 3));
        QCOMPARE(g.Cell(flexcpFloodColor, 1, 1).value<QColor>(), QColor(1, 2, 3));   // the grid's colour unless set
        g.Select(1, 1);
        // A colour set on the cell wins over the grid's 1,2,3. CellFloodColor reads the current
        // cell, hence the Select before it.
        g.setCellFloodColor(QColor(9, 8, 7));
        QCOMPARE(g.CellFloodColor(), QColor(9, 8, 7));
    }

    void clipGetAndSet() {
        FlexGrid g;
        fill(g, 5, 4);
        g.Select(1, 1, 2, 2);
        QCOMPARE(g.Clip(), QString("1,1\t1,2\r2,1\t2,2"));
        g.Select(2, 2, 1, 1);   // selection made backwards
        QCOMPARE(g.Clip(), QString("1,1\t1,2\r2,1\t2,2"));
        // one cell selected: the block lands from there, clipped to the grid
        g.Select(3, 2);
        // Three by three cells, with \r\n line ends and one after the last row. From 3,2 a 5 x 4
        // grid has room for two rows and two columns, so a, b, d and e land and the rest is
        // dropped. The grid does not grow, and the closing line end adds no row.
        g.setClip("a\tb\tc\r\nd\te\tf\r\ng\th\ti\r\n");
        QCOMPARE(g.TextMatrix(3, 2), QString("a"));
        QCOMPARE(g.TextMatrix(3, 3), QString("b"));
        QCOMPARE(g.TextMatrix(4, 3), QString("e"));
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.Cols(), 4);
        // a range selected: only the range is filled
        g.Select(1, 1, 1, 2);
        // A bare \n also separates rows. The range is one row of two cells, so p and q are taken,
        // while r and the second row fall away.
        g.setClip("p\tq\tr\ns\tt");
        // A wider block than the one filled is read, columns 0 to 3 of rows 1 and 2, so that a
        // value written beside or below the selection would show.
        QCOMPARE(g.ClipRange(1, 0, 2, 3), QString("1,0\tp\tq\t1,3\r2,0\t2,1\t2,2\t2,3"));
    }

    void cellChangedForEveryKindOfChange() {
        FlexGrid g;
        fill(g, 4, 4);
        // Made after the fill, whose many text changes would otherwise be counted too.
        QSignalSpy changed(&g, &FlexGrid::CellChanged);
        g.setTextMatrix(1, 1, "new");
        g.setTextMatrix(1, 1, "new");   // no change, no signal
        g.Select(2, 2);
        g.setClip("a\tb");
        g.setCell(flexcpChecked, 3, 3, int(flexChecked));
        // One for the new text, two for the clip into 2,2 and 2,3, and one for the check box. The
        // signal carries row and column, so the third one has column 3.
        QCOMPARE(changed.count(), 4);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        QCOMPARE(changed.at(2).at(1).toInt(), 3);
    }

    void columnKeysAndMoves() {
        FlexGrid g;
        fill(g, 3, 4);
        g.setColKey(2, "Alternat");
        g.setColWidth(2, 2000);
        g.setColData(2, "d");
        // Keys are found without regard to case, and an unknown key gives -1 instead of an error.
        QCOMPARE(g.ColIndex("ALTERNAT"), 2);
        QCOMPARE(g.ColIndex("none"), -1);
        // The columns now stand in the order 2, 0, 1, 3: those passed over shift right by one.
        // Key, width and data travel with the column, so a caller that looks up ColIndex again
        // still finds it.
        g.setColPosition(2, 0);
        QCOMPARE(g.ColIndex("Alternat"), 0);
        QCOMPARE(g.TextMatrix(1, 0), QString("1,2"));
        QCOMPARE(g.TextMatrix(1, 1), QString("1,0"));
        QCOMPARE(g.ColWidth(0), 2000);
        QCOMPARE(g.ColData(0).toString(), QString("d"));
        // Back across the whole grid, to the order 0, 1, 3, 2. Moving to the right shifts the
        // others left, and the column ends exactly at the position asked for.
        g.setColPosition(0, 3);
        QCOMPARE(g.TextMatrix(2, 3), QString("2,2"));
        QCOMPARE(g.ColKey(3), QString("Alternat"));
    }

    void addAndRemoveRows() {
        FlexGrid g;
        fill(g, 3, 3);
        g.AddItem("a\tb\tc");
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.ClipRange(3, 0, 3, 2), QString("a\tb\tc"));
        // With an index the row goes in before the one that stood there. Two texts for three
        // columns leave the last cell empty, which is the trailing tab in the expected clip.
        g.AddItem("x\ty", 1);
        QCOMPARE(g.ClipRange(1, 0, 2, 2), QString("x\ty\t\r1,0\t1,1\t1,2"));
        g.RemoveItem(1);
        QCOMPARE(g.TextMatrix(1, 0), QString("1,0"));
        QCOMPARE(g.Rows(), 4);
    }

    void widthsAndHeightsInTwips() {
        FlexGrid g;
        fill(g, 3, 3);
        // 1234 twips is not a whole number of pixels at 96 dpi, where a pixel is 15 twips, so a
        // width stored in pixels would come back changed.
        g.setColWidth(1, 1234);
        QCOMPARE(g.ColWidth(1), 1234);   // kept as set
        g.setRowHeight(2, 600);
        QCOMPARE(g.RowHeight(2), 600);
        // -1 is a special value that gives the column a usable width again. Other negative widths,
        // such as the -250 below, become 0.
        g.setColWidth(1, -1);
        QVERIFY(g.ColWidth(1) > 0);
        g.setColWidth(2, -250);   // a width computed below nothing
        QCOMPARE(g.ColWidth(2), 0);
        // Positions are sums of the widths before a column. Column 0 now adds nothing, so column 1
        // starts at 0 and, once it is 1500 wide, column 2 starts at 1500.
        g.setColWidth(0, 0);
        QCOMPARE(g.ColWidth(0), 0);
        QCOMPARE(g.ColPos(1), 0);   // a zero-width column takes no room
        g.setColWidth(1, 1500);
        QCOMPARE(g.Cell(flexcpWidth, 1, 1).toInt(), 1500);
        QCOMPARE(g.ColPos(2), 1500);
        g.setColHidden(1, true);
        QCOMPARE(g.ColPos(2), 0);
        QCOMPARE(g.ColWidth(1), 1500);   // hiding keeps the width
    }

    void autoSizeFitsTheContents() {
        FlexGrid g;
        fill(g, 4, 3);
        g.setTextMatrix(2, 1, "a much longer text than the others");
        // Fits column 1 alone. The width must exceed the bare text width, as the cell needs some
        // room around the text.
        g.AutoSize(1, 1);
        const int fitted = g.ColWidth(1);
        QVERIFY(fitted > Twips::fromPixelsX(g.fontMetrics().horizontalAdvance("a much longer text than the others")));
        // The last argument is extra room in twips on top of the fitted width. Fitting again with
        // 300 gives exactly 300 more, so the call starts from the contents and not from the
        // present width.
        g.AutoSize(1, 1, false, 300);
        QCOMPARE(g.ColWidth(1), fitted + 300);
        // With the third argument true, the columns of the range share one width. Column 1 holds
        // the long text, so columns 0 and 2 are both widened to match.
        g.AutoSize(0, 2, true);
        QCOMPARE(g.ColWidth(0), g.ColWidth(2));
        // rows: a three-line cell gets a taller row
        g.setTextMatrix(1, 2, "one\rtwo\rthree");
        // The mode decides what the same AutoSize call changes: from here on the heights. A
        // carriage return in a text starts a new line, so row 1 needs three lines where row 2
        // needs one.
        g.setAutoSizeMode(flexAutoSizeRowHeight);
        g.AutoSize(0, 2);
        QVERIFY(g.RowHeight(1) >= 2 * g.RowHeight(2));
        // a range of rows: those outside it keep their heights, in either mode
        g.setAutoSizeMode(flexAutoSizeColWidth);
        const int tall = g.RowHeight(1);
        // Row 3 gets four lines but lies outside the rows fitted next, so it must keep its
        // one-line height. Row 0 is made too tall first, to show that fitting also lowers a row.
        g.setTextMatrix(3, 1, "one\rtwo\rthree\rfour");
        g.setRowHeight(0, 2000);
        g.AutoSizeRowHeights(0, 2, 0, 1);
        QVERIFY(g.RowHeight(0) < 2000);
        QCOMPARE(g.RowHeight(1), tall);
        QCOMPARE(g.RowHeight(3), g.RowHeight(2));
        QCOMPARE(g.ColWidth(0), g.ColWidth(2));   // widths untouched
        g.AutoSizeRowHeights(0, 2, 3, 99);   // clipped to the grid
        QVERIFY(g.RowHeight(3) > tall);
    }

    void mergingEqualNeighbours() {
        FlexGrid g;
        g.setRows(5);
        g.setCols(3);
        g.setFixedRows(1);
        g.setFixedCols(0);
        // Column 0 has the runs a in rows 1 to 2 and b in rows 3 to 4. Column 1 has x in rows 1 to
        // 3, across the border between a and b, and then an empty cell. The restricted mode
        // differs from the free one only because of that overlap.
        const QStringList c0 = {"h", "a", "a", "b", "b"}, c1 = {"h", "x", "x", "x", ""};
        for (int r = 0; r < 5; ++r) {
            g.setTextMatrix(r, 0, c0[r]);
            g.setTextMatrix(r, 1, c1[r]);
        }
        g.setMergeCol(0, true);
        g.setMergeCol(1, true);
        int r1, c1_, r2, c2;
        // The four results come back through references. A cell that is not merged gives itself as
        // the range, so callers need no separate case for it.
        g.GetMergedRange(1, 0, r1, c1_, r2, c2);
        QCOMPARE(QList<int>({r1, c1_, r2, c2}), QList<int>({1, 0, 1, 0}));   // merging is off by default
        g.setMergeCells(flexMergeFree);
        g.GetMergedRange(2, 0, r1, c1_, r2, c2);
        QCOMPARE(QList<int>({r1, r2}), QList<int>({1, 2}));
        g.GetMergedRange(2, 1, r1, c1_, r2, c2);
        QCOMPARE(QList<int>({r1, r2}), QList<int>({1, 3}));   // the fixed row does not join, the empty cell neither
        // In column 1 the x of row 3 would join rows 1 and 2, but column 0 changes from a to b
        // there, so the range ends at row 2.
        g.setMergeCells(flexMergeRestrictColumns);
        g.GetMergedRange(2, 1, r1, c1_, r2, c2);
        QCOMPARE(QList<int>({r1, r2}), QList<int>({1, 2}));   // breaks where the column to the left breaks
        // rows merge horizontally
        g.setMergeCells(flexMergeFree);
        // Row 0 now reads h, h, h. The question is put to the middle cell, so the range must be
        // found in both directions.
        g.setMergeRow(0, true);
        g.setTextMatrix(0, 2, "h");
        g.GetMergedRange(0, 1, r1, c1_, r2, c2);
        QCOMPARE(QList<int>({r1, c1_, r2, c2}), QList<int>({0, 0, 0, 2}));
    }

    void sortOrders_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        // Generic order puts numbers before text, compares numbers by value (9 before 10) and
        // ignores case, so apple precedes Banana. The descending row is its exact reverse.
        QTest::newRow("generic ascending") << int(flexSortGenericAscending) << QStringList{"2", "9", "10", "apple", "Banana"};
        QTest::newRow("generic descending") << int(flexSortGenericDescending) << QStringList{"Banana", "apple", "10", "9", "2"};
        // Numeric order puts texts that are no numbers ahead of 2, 9 and 10. Here apple and Banana
        // keep the order in which they were entered.
        QTest::newRow("numeric ascending") << int(flexSortNumericAscending) << QStringList{"apple", "Banana", "2", "9", "10"};
        // As strings the digits compare character by character, so 10 comes before 2. With case,
        // the capital B has the lower code and Banana moves ahead of apple.
        QTest::newRow("string no case") << int(flexSortStringNoCaseAscending) << QStringList{"10", "2", "9", "apple", "Banana"};
        QTest::newRow("string with case") << int(flexSortStringAscending) << QStringList{"10", "2", "9", "Banana", "apple"};
    }
    void sortOrders() {
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        FlexGrid g;
        g.setRows(6);
        g.setCols(2);
        g.setFixedRows(1);
        g.setFixedCols(0);
        g.setTextMatrix(0, 0, "header");
        const QStringList data = {"10", "apple", "2", "Banana", "9"};
        for (int i = 0; i < 5; ++i) g.setTextMatrix(i + 1, 0, data[i]);
        g.Select(1, 0);   // one row selected: every scrollable row sorts
        // Assigning the sort order sorts at once, there is no separate call to start it. The key
        // is the column of the cursor, set to 0 by the Select above, and the fixed header row
        // takes no part.
        g.setSort(order);
        QCOMPARE(column(g, 0, 1, 5), expected);
        QCOMPARE(g.TextMatrix(0, 0), QString("header"));
    }

    void sortMovesWholeRowsWithinTheRange() {
        FlexGrid g;
        g.setRows(7);
        g.setCols(3);
        g.setFixedRows(0);
        g.setFixedCols(0);
        const QStringList names = {"top", "c", "a", "b", "foot"};
        for (int i = 0; i < 5; ++i) {
            g.setTextMatrix(i, 0, QString::number(i));
            g.setTextMatrix(i, 1, names[i]);
            g.setCell(flexcpFloodPercent, i, 2, 10.0 * i);
            g.setRowData(i, i);
        }
        // Rows 1 to 3 hold c, a, b and become a, b, c, so the old row numbers in column 0 read 2,
        // 3, 1. The rows above and below, "top" and "foot", must not be drawn in.
        g.SortRows(1, 3, 1, flexSortGenericAscending);
        QCOMPARE(column(g, 1, 0, 4), QStringList({"top", "a", "b", "c", "foot"}));
        QCOMPARE(column(g, 0, 0, 4), QStringList({"0", "2", "3", "1", "4"}));
        QCOMPARE(g.Cell(flexcpFloodPercent, 1, 2).toDouble(), 20.0);   // the bar moved with its row
        QCOMPARE(g.RowData(3).toInt(), 1);
        // several key columns through the selection: Col..ColSel, left key first
        g.setTextMatrix(1, 0, "1");
        g.setTextMatrix(2, 0, "1");
        g.setTextMatrix(3, 0, "0");
        g.Select(1, 0, 3, 1);
        g.setSort(flexSortGenericDescending);
        QCOMPARE(column(g, 1, 1, 3), QStringList({"b", "a", "c"}));
    }

    void customSortAsksTheCaller() {
        FlexGrid g;
        fill(g, 5, 2, 1, 0);
        // by the row number after the comma, descending
        connect(&g, &FlexGrid::Compare, this, [&g](int a, int b, int &cmp) {
            // The grid asks about two row numbers and reads the answer from the reference. The
            // texts start with the row number, and comparing b with a reverses them: for "1,0" and
            // "4,0" the result is positive, so the first goes after the second.
            cmp = g.TextMatrix(b, 0).compare(g.TextMatrix(a, 0));
        });
        g.SortRows(1, 4, 0, flexSortCustom);
        QCOMPARE(column(g, 0, 1, 4), QStringList({"4,0", "3,0", "2,0", "1,0"}));
    }

    void columnFormatShapesTheShownText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        // In a format 0 always gives a digit and # gives one only where it is needed: "0.00" pads
        // 0.5 to 0.50, while "#.000" drops the zero before the point.
        QTest::newRow("fixed") << "0.5" << "0.00" << "0.50";
        QTest::newRow("no leading zero") << "0.5" << "#.000" << ".500";
        QTest::newRow("optional decimals") << "2.5" << "0.##" << "2.5";
        // A percent sign multiplies by 100, so 0.257 shows as 25.7%. The thousands case also
        // rounds, from .891 to .9, and a text that is no number passes through unchanged.
        QTest::newRow("percent") << "0.257" << "#.#%" << "25.7%";
        QTest::newRow("thousands") << "1234567.891" << "#,##0.0" << "1,234,567.9";
        QTest::newRow("not a number") << "n/a" << "0.00" << "n/a";
    }
    void columnFormatShapesTheShownText() {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        FlexGrid g;
        fill(g, 3, 3);
        // The format is set before the text and belongs to the column. It is applied when the
        // shown text is asked for, so TextMatrix keeps returning what was entered.
        g.setColFormat(1, format);
        g.setTextMatrix(1, 1, text);
        QCOMPARE(g.Cell(flexcpTextDisplay, 1, 1).toString(), shown);
        QCOMPARE(g.TextMatrix(1, 1), text);   // the text itself stays
    }

    void subtotalsAndOutline() {
        // level 1, level 2, value
        FlexGrid g;
        g.setRows(1);
        g.setCols(3);
        g.setFixedRows(1);
        g.setFixedCols(0);
        const QList<QStringList> data = {{"A", "x", "1"}, {"A", "y", "3"}, {"B", "x", "4"}, {"B", "x", "2"}};
        for (const auto &row : data) g.AddItem(row.join('\t'));
        // Groups by column 0 and takes the values of column 2: A has 1 + 3 = 4 and B has 4 + 2 = 6
        // of 10 in all, hence 40 and 60. Each total goes in above its group, so the five rows
        // become seven, with totals at rows 1 and 4.
        g.Subtotal(flexSTPercent, 0, 2, "#.#", QColor(255, 255, 128), QColor(Qt::black), true);
        QCOMPARE(g.Rows(), 7);
        QCOMPARE(column(g, 0, 1, 6), QStringList({"A", "A", "A", "B", "B", "B"}));
        QVERIFY(g.IsSubtotal(1) && g.IsSubtotal(4) && !g.IsSubtotal(2));
        QCOMPARE(g.TextMatrix(1, 2), QString("40"));
        QCOMPARE(g.TextMatrix(4, 2), QString("60"));
        QCOMPARE(g.Cell(flexcpBackColor, 4, 1).value<QColor>(), QColor(255, 255, 128));
        QVERIFY(g.Cell(flexcpFontBold, 4, 2).toBool());
        // a deeper level inside the groups; the existing totals end groups and are not counted
        g.Subtotal(flexSTSum, 1, 2);
        QCOMPARE(g.Rows(), 10);
        QStringList level2;
        // Level-0 totals are subtotals too, so the level is checked as well; otherwise the two
        // percent rows would be listed among the sums.
        for (int r = 1; r < g.Rows(); ++r)
            if (g.IsSubtotal(r) && g.RowOutlineLevel(r) == 1) level2 << g.TextMatrix(r, 1) + "=" + g.TextMatrix(r, 2);
        QCOMPARE(level2, QStringList({"x=1", "y=3", "x=6"}));
        // collapsing the first group hides every row up to the next level-0 total
        const int before = g.RowPos(6);
        g.setIsCollapsed(1, true);
        // A hidden row takes no height, so the next row starts where it does. The sums at rows 2
        // and 4 must vanish along with the data rows.
        for (int r = 2; r <= 5; ++r) QVERIFY(g.RowPos(r + 1) == g.RowPos(r) || g.Cell(flexcpHeight, r, 0).toInt() == 0);
        QVERIFY(g.RowPos(6) < before);
        QCOMPARE(g.Cell(flexcpHeight, 3, 0).toInt(), 0);
        QVERIFY(g.Cell(flexcpHeight, 6, 0).toInt() > 0);
        g.setIsCollapsed(1, false);
        QCOMPARE(g.RowPos(6), before);
        // Removes the totals of both levels, five rows in all, and leaves the four data rows in
        // their old order with their old texts.
        g.Subtotal(flexSTClear);
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.ClipRange(1, 0, 4, 2), QString("A\tx\t1\rA\ty\t3\rB\tx\t4\rB\tx\t2"));
    }

    void listBoxSelection() {
        FlexGrid g;
        fill(g, 6, 3);
        // In this mode rows are marked one by one and need not adjoin: 2 and 4 are selected and 3
        // is not. SelectedRow counts the marked rows from 0, so with two of them index 1 gives row
        // 4 and index 2 is an error.
        g.setSelectionMode(flexSelectionListBox);
        g.setIsSelected(2, true);
        g.setIsSelected(4, true);
        QCOMPARE(g.SelectedRows(), 2);
        QCOMPARE(g.SelectedRow(1), 4);
        QVERIFY(!g.IsSelected(3));
        QVERIFY_THROWS_EXCEPTION(QvError, g.SelectedRow(2));
    }

    void floodBarIsPainted() {
        FlexGrid g;
        g.setRows(2);
        g.setCols(2);
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setGridLines(flexGridNone);
        // A cell of 100 x 20 pixels makes one percent of the bar one pixel wide. The red half ends
        // at 50, which is why pixels 48 and 52 are read.
        g.setColWidth(0, int(Twips::fromPixelsX(100)));
        g.setRowHeight(0, int(Twips::fromPixelsY(20)));
        g.setCell(flexcpFloodPercent, 0, 0, 50.0);
        g.setCell(flexcpFloodColor, 0, 0, QColor(Qt::red));
        g.setCell(flexcpFloodPercent, 1, 0, -25.0);   // negative: from the right
        // The highlight and the focus frame are turned off because the current cell lies in the
        // painted block and its selection colour would hide the colours being read.
        g.setHighLight(flexHighlightNever);
        g.setFocusRect(flexFocusNone);
        g.resize(300, 200);
        QImage img(100, 60, QImage::Format_RGB32);
        // Black occurs neither in the bars nor in the cells, so a place that PaintCells leaves out
        // fails the white checks below.
        img.fill(Qt::black);
        {
            // The painter's own scope ends the painting before the image's pixels are read.
            QPainter p(&img);
            g.PaintCells(p, 0, 0, 1, 0, QPoint(0, 0));
        }
        QCOMPARE(QColor(img.pixel(10, 10)), QColor(Qt::red));
        QCOMPARE(QColor(img.pixel(48, 10)), QColor(Qt::red));
        QCOMPARE(QColor(img.pixel(52, 10)), QColor(Qt::white));
        // The middle of row 1, which starts below the 20 pixels of row 0. Its bar of -25 covers
        // the rightmost quarter, from 75 on, so x 90 is bar and x 10 is plain cell. No colour was
        // set for it, so the grid's own is used.
        const int y1 = Twips::toPixelsY(g.RowHeight(1)) / 2 + 20;
        QCOMPARE(QColor(img.pixel(90, y1)), g.FloodColor());
        QCOMPARE(QColor(img.pixel(10, y1)), QColor(Qt::white));
        // the window paints the same bar
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QImage shot = g.viewport()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(10, 10)), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(60, 10)), QColor(Qt::white));
    }

    // Cells painted elsewhere (a page, a PDF, an image) are painted kind by
    // kind over the block, rules and backgrounds joined: they look as the
    // window shows them, pixel for pixel, whatever a cell carries.
    void paintedCellsLookAsShown_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("fixedLines");
        QTest::newRow("flat") << int(flexGridFlat) << int(flexGridFlat);
        QTest::newRow("raised headings") << int(flexGridFlat) << int(flexGridRaised);
        QTest::newRow("inset, dotted") << int(flexGridDots) << int(flexGridInset);
        QTest::newRow("none") << int(flexGridNone) << int(flexGridNone);
    }
    void paintedCellsLookAsShown() {
        QFETCH(int, lines);
        QFETCH(int, fixedLines);
        FlexGrid g;
        fill(g, 9, 5);
        g.setGridLines(FlexGridLines(lines));
        g.setGridLinesFixed(FlexGridLines(fixedLines));
        g.setHighLight(flexHighlightNever);
        g.setFocusRect(flexFocusNone);
        g.setBackColorAlternate(QColor(235, 245, 235));
        // Forty pixels is far too narrow for the name in row 2, so both ways of painting must cut
        // the text at the same pixel.
        g.setColWidth(1, int(Twips::fromPixelsX(40)));
        g.setTextMatrix(0, 2, QStringLiteral("A heading much too long for its column"));
        g.setTextMatrix(2, 1, QStringLiteral("A name cut to its cell"));
        g.setTextMatrix(5, 3, QStringLiteral("12.5"));
        g.setCell(flexcpBackColor, 1, 2, 3, 3, QColor(255, 230, 200));   // a block of one colour
        g.setCell(flexcpForeColor, 2, 2, 2, 3, QColor(0, 0, 160));
        // Bars light enough that the window keeps the texts' colour over them.
        g.setFloodColor(QColor(190, 200, 255));
        g.setCell(flexcpFloodPercent, 4, 2, 50.0);
        g.setCell(flexcpFloodPercent, 4, 3, -30.0);
        g.setCell(flexcpFloodColor, 4, 3, QColor(255, 180, 180));
        g.setCell(flexcpChecked, 5, 1, int(flexChecked));
        g.setCell(flexcpChecked, 6, 1, int(flexTSGrayed));
        g.setCell(flexcpChecked, 7, 1, int(flexUnchecked));
        g.setCell(flexcpFontBold, 6, 2, 6, 4, true);
        QPixmap dot(6, 6);
        dot.fill(Qt::darkGreen);
        g.setCell(flexcpPicture, 7, 3, dot);
        // CellBorder works on the selection, so the block is selected first. The cursor then moves
        // to 1,1, away from the cells under test.
        g.Select(6, 3, 7, 4);
        g.CellBorder(QColor(Qt::blue), 2, 1, 2, 1, 1, 0);
        g.Select(1, 1);
        g.setMergeCells(flexMergeFree);
        // Row 8 may merge across, and the two equal texts make columns 2 and 3 one cell. The
        // joined cell is painted as one by the window and by PaintCells.
        g.setMergeRow(8, true);
        g.setTextMatrix(8, 2, QStringLiteral("merged"));
        g.setTextMatrix(8, 3, QStringLiteral("merged"));
        g.resize(600, 400);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Two QImages of different formats are not equal whatever they show, so the shot is
        // converted to the format of the painted image.
        const QImage shot = g.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The corner cells' rectangles together give the whole block in viewport coordinates. It
        // sizes the painted image and later cuts the same area out of the shot, so borders and
        // empty space beyond the cells do not take part.
        const QRect cells = g.CellRect(0, 0).united(g.CellRect(8, 4));
        QVERIFY(!cells.isEmpty());
        QImage painted(cells.size(), QImage::Format_RGB32);
        painted.setDevicePixelRatio(shot.devicePixelRatio());
        // A pixel that PaintCells does not touch stays black and shows up as a difference from the
        // window.
        painted.fill(Qt::black);
        {
            QPainter p(&painted);
            g.PaintCells(p, 0, 0, 8, 4, QPoint(0, 0));
        }
        QCOMPARE(painted, shot.copy(cells));
    }

    // Text over a bar and over the selection stays readable on the screen: a
    // colour that would vanish into what lies under it gives way to black or
    // white; a readable colour is kept.
    void textStandsOutFromBarAndSelection() {
        FlexGrid g;
        g.setRows(2);
        g.setCols(1);
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setGridLines(flexGridNone);
        // With 200 pixels the 50 percent bar ends at 100. The scans below stop at 96 and start
        // again at 104, so the bar's edge falls in neither half.
        g.setColWidth(0, int(Twips::fromPixelsX(200)));
        for (int r = 0; r < 2; ++r) {
            g.setRowHeight(r, int(Twips::fromPixelsY(24)));
            g.setTextMatrix(r, 0, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
            g.setCell(flexcpFloodPercent, r, 0, 50.0);
            g.setCell(flexcpFloodColor, r, 0, QColor(0xC0, 0xC0, 0xC0));
        }
        g.setBackColorSel(QColor(0, 0, 0x80));
        g.setForeColorSel(QColor(Qt::white));
        g.setCell(flexcpForeColor, 1, 0, QColor(0, 0, 0x80));   // dark blue text, row 1
        g.setHighLight(flexHighlightAlways);
        g.setSelectionMode(flexSelectionByRow);
        g.setFocusRect(flexFocusNone);
        // Selection is by row, so moving the cursor here paints row 0 in the selection colours and
        // leaves row 1 in its own.
        g.setRow(0);
        g.resize(260, 120);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QImage shot = g.viewport()->grab().toImage();
        // Pixels of the text: those that differ from the colour painted under them.
        auto countInk = [&](int y0, int x0, int x1, const QColor &under, auto &&isInk) {
            int n = 0;
            for (int y = y0 + 4; y < y0 + 20; ++y)
                for (int x = x0; x < x1; ++x) {
                    const QColor c(shot.pixel(x, y));
                    if (c != under && isInk(c)) ++n;
                }
            return n;
        };
        // The bar's grey has a qGray value of 192, between the two limits of 80 and 200, so it
        // counts as neither dark nor light.
        auto dark = [](const QColor &c) { return qGray(c.rgb()) < 80; };
        auto light = [](const QColor &c) { return qGray(c.rgb()) > 200; };
        // Row 0, selected: over the light bar the white text turns dark; beyond it on navy it stays white.
        QVERIFY(countInk(0, 4, 96, QColor(0xC0, 0xC0, 0xC0), dark) > 20);
        // Not a single light pixel may remain over the bar: white text left there would show even
        // if a dark copy were drawn as well.
        QCOMPARE(countInk(0, 4, 96, QColor(0xC0, 0xC0, 0xC0), light), 0);
        QVERIFY(countInk(0, 104, 196, QColor(0, 0, 0x80), light) > 20);
        // Row 1: dark blue text is kept over the light bar and the white cell.
        bool blueInk = false;
        // Row 1 starts at pixel 24, so this scans the same 16 lines, in the half to the right of
        // the bar. One hit is enough, and the flag in both conditions ends both loops.
        for (int y = 28; y < 44 && !blueInk; ++y)
            for (int x = 104; x < 196 && !blueInk; ++x) {
                const QColor c(shot.pixel(x, y));
                // Navy (0, 0, 128) passes, while black fails for want of blue and white fails on
                // red and green. Text switched to black would therefore not be taken for kept.
                blueInk = c.blue() > 100 && c.red() < 60 && c.green() < 60;
            }
        QVERIFY(blueInk);
    }

    void strikeThroughAndCheckBoxArePainted() {
        FlexGrid g;
        g.setRows(1);
        g.setCols(1);
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setGridLines(flexGridNone);
        g.setColWidth(0, int(Twips::fromPixelsX(120)));
        g.setRowHeight(0, int(Twips::fromPixelsY(24)));
        g.setTextMatrix(0, 0, "mmmmmmmm");
        // The image has exactly the size of the cell, 120 x 24, so a pixel line of the image is a
        // pixel line of the cell.
        auto render = [&g] {
            QImage img(120, 24, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            g.PaintCells(p, 0, 0, 0, 0, QPoint(0, 0));
            return img;
        };
        // Counts the dark pixels along one line, each true comparison adding 1.
        auto darkInRow = [](const QImage &img, int y) {
            int n = 0;
            for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
            return n;
        };
        const QImage plain = render();
        g.setCell(flexcpFontStrikethru, 0, 0, true);
        const QImage struck = render();
        // The height of the strike line depends on the font, so the darkest line of each picture
        // is compared instead of a fixed one. The stroke also fills the gaps between the letters,
        // so its line must have clearly more dark pixels than the letters alone ever reach.
        int most = 0, mostPlain = 0;
        for (int y = 0; y < 24; ++y) {
            most = std::max(most, darkInRow(struck, y));
            mostPlain = std::max(mostPlain, darkInRow(plain, y));
        }
        QVERIFY2(most > mostPlain + 10, qPrintable(QString("%1 vs %2").arg(most).arg(mostPlain)));
        g.setTextMatrix(0, 0, QString());
        g.setCell(flexcpChecked, 0, 0, int(flexChecked));
        const QImage box = render();
        QVERIFY(darkInRow(box, 12) > 0);   // the box and its mark left of any text
    }

    void redrawOffPaintsNothingUntilOn() {
        FlexGrid g;
        fill(g, 20, 5);
        g.resize(300, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Watches the viewport, which is where the cells are painted. Returning false lets the
        // event go on, so the grid still paints as usual while it is counted.
        struct Counter : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *e) override {
                if (e->type() == QEvent::Paint) ++paints;
                return false;
            }
        } counter;
        g.viewport()->installEventFilter(&counter);
        // Paints still waiting from the showing of the window are worked off first, and then the
        // count starts from zero.
        QCoreApplication::processEvents();
        counter.paints = 0;
        g.setRedraw(false);
        for (int r = 1; r < 20; ++r) {
            g.setTextMatrix(r, 1, "changed");
            g.setCell(flexcpBackColor, r, 2, QColor(Qt::blue));
        }
        g.setRows(500);
        // Repaints asked for with update() arrive through the event loop. Without this call the
        // count would be 0 even if the grid had asked for a paint.
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        g.setRedraw(true);
        QCoreApplication::processEvents();
        QVERIFY(counter.paints >= 1);
        // The rows were added while redraw was off, so the scroll range must have caught up with
        // the 500 rows once it is on again.
        QVERIFY(g.verticalScrollBar()->maximum() > 0);
    }

    void largeGridScrolls() {
        FlexGrid g;
        // Redraw stays off while some 300,000 texts are set, and goes on again before the window
        // is shown.
        g.setRedraw(false);
        g.setRows(10001);
        g.setCols(30);
        for (int r = 0; r < 10001; ++r)
            for (int c = 0; c < 30; ++c) g.setTextMatrix(r, c, QString::number(r * 30 + c));
        g.setRedraw(true);
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy scrolled(&g, &FlexGrid::AfterScroll);
        // The row asked for becomes the first one below the fixed row, and the jump gives one
        // scroll signal, not one for each row passed. The spy was made after showing, so scrolling
        // during set-up is not counted.
        g.setTopRow(5000);
        QCOMPARE(g.TopRow(), 5000);
        QCOMPARE(scrolled.count(), 1);
        QVERIFY(g.RowIsVisible(5000));
        QVERIFY(g.RowIsVisible(0));    // fixed rows stay
        // Row 1 is the first scrollable row and has gone, though row 0 above it stays. Neither
        // fixed count is set in this test, so it relies on a new grid having a fixed row and a
        // fixed column.
        QVERIFY(!g.RowIsVisible(1));
        QVERIFY(g.BottomRow() > 5000);
        int r = -1, c = -1;
        // HitTest undoes CellRect: the centre of a cell's rectangle must lead back to that cell,
        // also when the grid is scrolled. Row and column come back through references.
        QVERIFY(g.HitTest(g.CellRect(5001, 2).center(), r, c));
        QCOMPARE(QList<int>({r, c}), QList<int>({5001, 2}));
        // Close to the window's corner lies the fixed cell 0,0, however far the rest is scrolled.
        QVERIFY(g.HitTest(QPoint(5, 5), r, c));
        QCOMPARE(QList<int>({r, c}), QList<int>({0, 0}));
        g.setTopRow(10000);   // cannot scroll past the end
        // The last row can be the bottom one but not the top one while the window has room for
        // more rows, so the scroll stops earlier with row 10000 in view.
        QVERIFY(g.TopRow() < 10000);
        QVERIFY(g.RowIsVisible(10000));
        // Scrolls both ways in one call, far up to row 20 and right to column 15. The fixed column
        // 0 stays in view.
        g.ShowCell(20, 15);
        QVERIFY(g.RowIsVisible(20));
        QVERIFY(g.ColIsVisible(15));
        QVERIFY(g.ColIsVisible(0));
    }
};

// The class has Q_OBJECT but is declared in a .cpp file, so moc's output is included after it, at
// the end of this file. It must keep this source file's name.
QV_TEST_MAIN(tst_FlexGrid)

} // namespace tests_flexgrid
#include "tst_flexgrid.moc"
