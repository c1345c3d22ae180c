// The data grid's editing aids: the index column's numbers, finding an
// alternative by part of its name, inserting an empty row for a new one, the
// selected rows, the leading columns that stay in place and their sizes, the
// note and document markers of the current cell, and column colours.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
#include "common/LongInputBox.h"
#include "common/Guards.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QtTest>

namespace tests_datagridaids {

namespace {
const QChar kCancel(27);

struct Aids : Grid {
    QvTest::Prompts prompts;
    const QvTest::CurrentModel current{model};   // the boxes' alternatives are the model's
    Aids() {
        model.mFacilitator = true;
        showDataGrid();
    }
    // The long input box answered with a text; list mode picks the name from the list.
    void answer(const QString &text, bool *listShown = nullptr, QString *shownDefault = nullptr) {
        prompts->expectDialog(QStringLiteral("frmLongInputBox"), true, [=](QDialog &d) {
            auto &box = static_cast<frmLongInputBox &>(d);
            if (listShown) *listShown = box.listMode();
            if (shownDefault) *shownDefault = box.Text1->text();
            if (box.listMode()) box.cmbFindAlternative->setCurrentText(text);
            else box.Text1->setText(text);
        });
    }
    void yesNo(int button, const char *text) { prompts->expectMessage(button, QString::fromLatin1(text)); }
    QStringList order() { return QvTest::alternativeKeys(model); }
};

} // namespace

class tst_datagridaids : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        gProcess().gMoveNextPending = false;
        gProcess().gAutoAdvance = false;
    }

    // 1..N in the alternative rows, the heading empty; left alone while the keys are shown.
    void renumbersTheIndexColumn() {
        Aids f;
        for (int r = 1; r <= 4; ++r) f.g.setTextMatrix(r, f.model.mposIndex, QStringLiteral("x"));
        f.commands().subRenumberIndexColumn();
        QCOMPARE(f.g.TextMatrix(1, f.model.mposIndex), QString());
        QCOMPARE(f.g.TextMatrix(2, f.model.mposIndex), QStringLiteral("1"));
        QCOMPARE(f.g.TextMatrix(4, f.model.mposIndex), QStringLiteral("3"));
        QCOMPARE(f.g.TextMatrix(5, f.model.mposIndex), QString());

        f.g.setTextMatrix(3, f.model.mposIndex, QStringLiteral("x"));
        gProcess().gShowGlobalAltIDs = true;
        f.commands().subRenumberIndexColumn();
        gProcess().gShowGlobalAltIDs = false;
        QCOMPARE(f.g.TextMatrix(3, f.model.mposIndex), QStringLiteral("x"));
    }

    // Part of a name in another case; the rows after the current one come first.
    void findsPartOfANameBelowTheCurrentRow_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");
        QTest::newRow("after the current row") << 2 << "o" << 4;
        QTest::newRow("other case") << 2 << "LOFT" << 4;
        QTest::newRow("padded name") << 3 << "O" << 4;
    }
    void findsPartOfANameBelowTheCurrentRow() {
        QFETCH(int, from);
        QFETCH(QString, text);
        QFETCH(int, found);
        Aids f;
        f.g.Select(from, f.col("N2"));
        f.answer(text);
        f.commands().mnuDataEditFindAlternative_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.g.Row(), found);
        QCOMPARE(f.g.Col(), f.model.mposAlts);
        QCOMPARE(f.g.TopRow(), found);
        QVERIFY(!f.v().mFindingAlternative);
        QCOMPARE(f.v().mlastFind, text);
    }

    // Yes starts again from the first alternative, every time; No returns to where that scan began.
    void searchesFromTheBeginningOnYes() {
        Aids f;
        f.g.Select(3, f.col("N2"));
        f.answer(QStringLiteral("tow"));
        f.yesNo(Prompt::vbYes, "Not found. Search from beginning?");
        f.commands().mnuDataEditFindAlternative_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.g.Row(), 2);

        f.g.Select(3, f.col("N2"));
        f.answer(QStringLiteral("nowhere"));
        f.yesNo(Prompt::vbYes, "Not found. Search from beginning?");
        f.yesNo(Prompt::vbYes, "Not found. Search from beginning?");
        f.yesNo(Prompt::vbNo, "Not found. Search from beginning?");
        f.commands().mnuDataEditFindAlternative_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.g.Row(), 2);
        QCOMPARE(f.g.Col(), f.model.mposAlts);

        f.g.Select(3, f.col("N2"));
        f.answer(QStringLiteral("nowhere"));
        f.yesNo(Prompt::vbNo, "Not found. Search from beginning?");
        f.commands().mnuDataEditFindAlternative_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.g.Row(), 3);
        QVERIFY(!f.v().mFindingAlternative);
    }

    // The first search of a window offers the names; a later one the text searched before.
    void firstSearchOffersTheNames() {
        Aids f;
        f.g.Select(2, f.col("N2"));
        bool list = false;
        f.answer(QStringLiteral("Loft"), &list);
        f.commands().mnuDataEditFindAlternative_Click();
        QVERIFY(list);
        QCOMPARE(f.g.Row(), 4);

        f.g.Select(2, f.col("N2"));
        QString shown;
        f.answer(QStringLiteral("Park"), &list, &shown);
        f.commands().mnuDataEditFindAlternative_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QVERIFY(!list);
        QCOMPARE(shown, QStringLiteral("Loft"));
        QCOMPARE(f.g.Row(), 3);

        // A cancelled box ends the command; other tabs ignore it.
        f.g.Select(2, f.col("N2"));
        f.prompts->expectDialog(QStringLiteral("frmLongInputBox"), false);
        f.commands().mnuDataEditFindAlternative_Click();
        QCOMPARE(f.g.Row(), 2);
        f.Tab1.setCurrTab(0);
        f.commands().mnuDataEditFindAlternative_Click();
        QV_VERIFY_PROMPTS(f.prompts);
    }

    void insertsNothingOutsideTheAlternatives() {
        Aids f;
        const int rows = f.g.Rows();
        f.g.Select(6, f.model.mposAlts);
        f.commands().mnuDataEditInsertAlternative_Click();
        QCOMPARE(f.g.Rows(), rows);
        QCOMPARE(f.g.TextMatrix(4, 0), QStringLiteral("A3"));

        // Without alternatives the cursor only goes to row 2.
        Aids empty;
        empty.model.store().mcAltsGlobal = cAltsGlobal();
        empty.fill();
        empty.g.Select(5, empty.col("N2"));
        const int before = empty.g.Rows();
        empty.commands().mnuDataEditInsertAlternative_Click();
        QVERIFY(empty.v().mNewAltRowPending);
        QCOMPARE(empty.g.Rows(), before);
        QCOMPARE(empty.g.Row(), 2);
        QCOMPARE(empty.g.Col(), empty.model.mposAlts);
    }

    void selectedRowsAreTheCheckedOnes() {
        Aids f;
        f.g.setCell(flexcpChecked, 3, f.model.mposAlts, int(flexChecked));
        f.g.setCell(flexcpChecked, 2, f.model.mposAlts, int(flexUnchecked));
        QVERIFY(f.commands().AltIsSelected(3));
        QVERIFY(!f.commands().AltIsSelected(2));
        QCOMPARE(f.g.Cell(flexcpChecked, 8, f.model.mposAlts).toInt(), int(flexNoCheckbox));
        QVERIFY(!f.commands().AltIsSelected(8));
        QVERIFY(!f.commands().AltIsSelected(-1));
    }

    // The key and index columns release the fixed columns; elsewhere 2 (1 with keys shown) stay fixed.
    void fixesTheLeadingColumns_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("keys");
        QTest::addColumn<int>("fixed");
        QTest::newRow("objective") << "N2" << false << 2;
        QTest::newRow("names") << "Alternat" << false << 2;
        QTest::newRow("objective, keys shown") << "N3" << true << 1;
        QTest::newRow("index") << "Index" << false << 0;
        QTest::newRow("key") << "AID" << true << 0;
    }
    void fixesTheLeadingColumns() {
        QFETCH(QString, column);
        QFETCH(bool, keys);
        QFETCH(int, fixed);
        Aids f;
        gProcess().gShowGlobalAltIDs = keys;
        const int c = column == QLatin1String("AID") ? 0 : f.g.ColIndex(column);
        QVERIFY(c >= 0);
        f.g.Select(2, c);
        f.commands().subSetDataGridSelectionMode();
        gProcess().gShowGlobalAltIDs = false;
        QCOMPARE(f.g.FixedCols(), fixed);
        QCOMPARE(f.g.FixedCols() + f.g.FrozenCols(), f.model.mposUDCol + 1);
    }

    // The frozen columns stay in view while the objectives scroll.
    void frozenColumnsStayWhileTheRestScrolls() {
        Aids f;
        f.g.Select(2, f.col("N2"));
        f.commands().subSetDataGridSelectionMode();
        for (const char *nid : {"N2", "N3", "N4", "N5"}) f.g.setColWidth(f.col(nid), 6000);
        f.g.setLeftCol(f.col("N4"));
        QCOMPARE(f.g.LeftCol(), f.col("N4"));
        QVERIFY(f.g.ColIsVisible(f.model.mposAlts));
        QVERIFY(!f.g.ColIsVisible(f.col("N2")));
        int r = -1, c = -1;
        QVERIFY(f.g.HitTest(f.g.CellRect(3, f.model.mposAlts).center(), r, c));
        QCOMPARE(c, f.model.mposAlts);
    }

    // Each listed column fits its contents, the totals, costs, key and index columns only while shown.
    void sizesTheLeadingColumns_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("shown");   // mShowNoneAidOrIndex
        QTest::addColumn<bool>("totals");
        QTest::addColumn<bool>("sized");
        QTest::newRow("totals on") << "Total" << 2 << true << true;
        QTest::newRow("totals off") << "Total" << 2 << false << false;
        QTest::newRow("index shown") << "Index" << 2 << false << true;
        QTest::newRow("index hidden") << "Index" << 1 << false << false;
        QTest::newRow("names") << "Alternat" << 0 << false << true;
    }
    void sizesTheLeadingColumns() {
        QFETCH(QString, column);
        QFETCH(int, shown);
        QFETCH(bool, totals);
        QFETCH(bool, sized);
        Aids f;
        f.model.mShowNoneAidOrIndex = qint16(shown);
        {
            FlagGuard<bool> program(f.model.mStateWasChangedByUser, false);
            f.host().setToolState(QStringLiteral("ID_ViewDataTotalCost_1"), totals ? 1 : 0);
        }
        const int c = f.g.ColIndex(column);
        f.g.setTextMatrix(3, c, QStringLiteral("A rather long text for this column"));
        f.g.setColWidth(c, 100);
        f.g.setAutoSizeMode(flexAutoSizeRowHeight);
        f.commands().subAutoSizeDataGridColumns({c});
        QCOMPARE(f.g.ColWidth(c) > 1000, sized);
        QCOMPARE(f.g.AutoSizeMode(), flexAutoSizeRowHeight);
    }

    // Only the alternatives' cells take the colour, never the headings or the spare rows.
    void coloursTheAlternativesCellsOfAColumn() {
        Aids f;
        const int c = f.col("N2");
        const QColor heading = f.g.Cell(flexcpBackColor, 1, c).value<QColor>();
        const QColor spare = f.g.Cell(flexcpBackColor, 5, c).value<QColor>();
        f.commands().subColourDataGridColumn(true, qint16(c));
        QCOMPARE(f.g.Cell(flexcpBackColor, 2, c).value<QColor>(), DataGridSupport::veryLightGreen());
        QCOMPARE(f.g.Cell(flexcpBackColor, 4, c).value<QColor>(), DataGridSupport::veryLightGreen());
        QCOMPARE(f.g.Cell(flexcpBackColor, 1, c).value<QColor>(), heading);
        QCOMPARE(f.g.Cell(flexcpBackColor, 5, c).value<QColor>(), spare);
        f.commands().subColourDataGridColumn(false, qint16(c));
        QCOMPARE(f.g.Cell(flexcpBackColor, 3, c).value<QColor>(), QApplication::palette().color(QPalette::Base));
    }

    // The alternative's document and goal note on its name; the objective's document and the cell's note in data.
    void marksNotesAndDocumentsOfTheCurrentCell() {
        Aids f;
        QvTest::ModelFile file;
        f.model.mAdoCn = file.connection();
        file.exec(QStringLiteral("INSERT INTO Documents (NID) VALUES (?)"), {"A2"});
        file.exec(QStringLiteral("INSERT INTO Documents (NID) VALUES (?)"), {"N3"});
        f.prty("A2", "N1", 0.5);
        f.model.store().mcAltsPrty.Item(QStringLiteral("A2N1")).Note = QStringLiteral("a note");
        f.model.store().mcAltsData.Item(QStringLiteral("A1N3")).Note = QStringLiteral("cell note");

        struct Case {
            int row;
            int col;
            bool info, note;
        } cases[] = {{3, f.model.mposAlts, true, true}, {2, f.model.mposAlts, false, false}, {2, f.col("N3"), true, true},
                     {3, f.col("N2"), false, false}, {3, f.col("N3"), true, false}};
        for (const Case &k : cases) {
            f.g.Select(k.row, k.col);
            f.commands().subSetDataCellIcons();
            QCOMPARE(f.model.mInfoYes, k.info);
            QCOMPARE(f.host().mNoteYes(), k.note);
        }
        // Other columns switch the document marker off and leave the note marker.
        f.g.Select(3, f.model.mposAlts);
        f.commands().subSetDataCellIcons();
        f.g.Select(3, f.model.mposCosts);
        f.commands().subSetDataCellIcons();
        QVERIFY(!f.model.mInfoYes);
        QVERIFY(f.host().mNoteYes());
        QVERIFY(!f.tlbMain.Tools(QStringLiteral("ID_PicInfoNo")).Enabled());
    }
};

QV_TEST_MAIN(tst_datagridaids)

} // namespace tests_datagridaids
#include "tst_datagridaids.moc"
