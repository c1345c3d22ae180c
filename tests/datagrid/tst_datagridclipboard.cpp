// The whole data and values grids copied as text, clearing the data grid,
// data taken from another model file, and one data cell copied into
// another. The fixture's covering objectives are Price (N2, direct),
// Quality (N3, ratings), Fit (N4, pairwise) and Misc (N5, no formula).
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
#include "ModelFixture.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtTest>

namespace tests_datagridclipboard {

namespace {

struct Board : Grid {
    Board() {
        asFacilitator();
        fractionPrices();
        datum("A2", "N3", "I1", 1.0);
        ratings(2);
        tool("ID_DataEditUndo");
        enterDataGrid();
    }
    static QString clip() { return QGuiApplication::clipboard()->text(); }
    void at(int r, const char *nid) { g.Select(r, col(nid)); }
    void cell(const char *what) { commands().subDataCellCopyPaste(QString::fromLatin1(what)); }
};


} // namespace

class tst_datagridclipboard : public QObject {
    Q_OBJECT
private slots:
    // One line per row up to the last alternative, each ended by a CR alone;
    // the index column is left out, the hidden totals column is filled; with
    // full-path headings the cells are trimmed and a heading's lines joined by "|".
    void dataGridText_data() {
        QTest::addColumn<bool>("fullPath");
        QTest::addColumn<QString>("priceHeading");
        QTest::newRow("as shown") << false << " Goal \n Price ";
        QTest::newRow("full path") << true << "Goal|Price";
    }
    void dataGridText() {
        QFETCH(bool, fullPath);
        QFETCH(QString, priceHeading);
        Board f;
        f.g.setTextMatrix(1, f.col("N2"), QStringLiteral(" Goal \n Price "));
        f.model.store().mcAltsData.Item(QStringLiteral("A1N0")).Data = QStringLiteral("12");
        gProcess().gShowFullPath = fullPath;
        f.g.setTextMatrix(2, f.model.mposTotals, QString());   // stale while the column is hidden
        f.at(3, "N3");
        QCOMPARE(f.state("ID_ViewDataTotalCost_1"), 0);
        f.commands().mnuDataEditCopy_Click(true);
        gProcess().gShowFullPath = false;

        const QString text = f.clip();
        QVERIFY(text.endsWith(QLatin1Char('\r')));
        QVERIFY(!text.contains(QLatin1Char('\n')) || !fullPath);
        const QStringList lines = text.chopped(1).split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 2 + 3);
        QStringList heading = lines[1].split(QLatin1Char('\t'));
        QCOMPARE(heading.size(), f.g.Cols() - 1);
        QCOMPARE(heading.mid(0, 4), QStringList({"AID", "Map Key", "Alternative", "Total"}));
        QCOMPARE(heading[f.col("N2") - 1], priceHeading);
        const QStringList tower = lines[2].split(QLatin1Char('\t'));
        QCOMPARE(tower[0], QStringLiteral("A1"));
        QCOMPARE(tower[2], QStringLiteral("Tower"));
        QVERIFY(!tower[3].isEmpty());   // the totals, computed for the copy
        QCOMPARE(tower[4], QStringLiteral("12"));
        QCOMPARE(tower[f.col("N2") - 1], QStringLiteral("0.6"));
        QCOMPARE(f.state("ID_ViewDataTotalCost_1"), 0);
        QCOMPARE(f.g.Row(), 3);
        QCOMPARE(f.g.Col(), f.col("N3"));
    }

    // Clearing asks first; then the grid goes to the clipboard and every
    // alternative leaves, while the participant's data stay for a paste.
    void clear_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void clear() {
        QFETCH(bool, confirmed);
        Board f;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        {
            QvTest::Prompts p;
            p->expectMessage(confirmed ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("Clear all?"));
            if (confirmed) p->expectMessage(Prompt::vbOK, QStringLiteral("Entire grid is on clipboard."));
            f.commands().mnuDataClearAll_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.model.mcAltsGlobal.Count(), confirmed ? 0 : 3);
        QCOMPARE(f.model.mcAltsActive.Count(), confirmed ? 0 : 3);
        QCOMPARE(f.clip().contains(QLatin1String("Park")), confirmed);
        QCOMPARE(f.data("A2N2"), QStringLiteral("0.4"));
        QCOMPARE(f.g.TextMatrix(3, f.model.mposAlts).isEmpty(), confirmed);
    }

    // A file without the data table, or no database at all, is refused; so is a "No"; nothing changes.
    void dataFromAnotherModelRefused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("model");
        QTest::newRow("not a database") << QByteArray("just text\n") << false;
        QTest::newRow("answered No") << QByteArray() << true;
    }
    void dataFromAnotherModelRefused() {
        QFETCH(QByteArray, content);
        QFETCH(bool, model);
        Board f;
        QvTest::ModelFile other;
        other.exec(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)"), {0, "A1", "N2", "0.9"});
        other.close();
        QString path = other.path();
        if (!model) {
            path = QvTest::tempPath(QStringLiteral("notes.txt"));
            QvTest::writeFile(path, content);
        }
        const QByteArray before = QvTest::fileHash(path);
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, path);
        if (model) p->expectMessage(Prompt::vbNo, QStringLiteral("Replace all values"));
        else p->expectMessage(Prompt::vbOK, QStringLiteral("No AltData table found in this file."));
        f.commands().mnuDataLoadFromDB_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.data("A1N2"), QStringLiteral("0.6"));
        QCOMPARE(QvTest::fileHash(path), before);
    }

    // A direct cell pasted into another row of any direct column is stored,
    // valued and can be undone; nothing is copied outside the objectives' columns.
    void cellDirect() {
        Board f;
        f.at(2, "N2");
        f.cell("Copy");
        QCOMPARE(f.host().mCellCopyText(), QStringLiteral("0.6"));
        f.g.Select(2, f.model.mposAlts);
        f.cell("Copy");                      // the name column: nothing
        QCOMPARE(f.host().mCellCopyText(), QStringLiteral("0.6"));
        f.at(4, "N2");
        f.cell("Paste");
        QCOMPARE(f.text(4, "N2"), QStringLiteral("0.6"));
        QCOMPARE(f.data("A3N2"), QStringLiteral("0.6"));
        QCOMPARE(f.value("A3N2"), 0.6);
        QVERIFY(!f.host().mPastingDataCell());
        QCOMPARE(f.g.Row(), 4);              // the paste does not move on
        QCOMPARE(f.v().mcChangedData.Count(), 1);
        QCOMPARE(f.v().mcChangedData.Item(1).PriorData, QStringLiteral("0"));
    }

    // A direct cell the column refuses leaves the target as it was: the grid
    // does not show a text its datum does not hold, and nothing is to undo.
    void cellDirectRefusedByColumn_data() {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<int>("row");
        QTest::newRow("above 1") << "25" << 4;
        QTest::newRow("not a number") << "abc" << 3;
        QTest::newRow("row without an alternative") << "0.5" << 5;
    }
    void cellDirectRefusedByColumn() {
        QFETCH(QString, copied);
        QFETCH(int, row);
        Board f;
        f.at(2, "N2");
        f.cell("Copy");
        f.host().setCellCopyText(copied);
        f.at(row, "N2");
        const QString shown = f.text(row, "N2");
        const QString aid = f.g.TextMatrix(row, 0);
        const QString datum = f.data(qPrintable(aid + QStringLiteral("N2")));
        QvTest::Prompts p;
        f.cell("Paste");
        QCOMPARE(f.text(row, "N2"), shown);
        QCOMPARE(f.data(qPrintable(aid + QStringLiteral("N2"))), datum);
        QCOMPARE(f.v().mcChangedData.Count(), 0);
        QVERIFY(!f.tlbMain.Tools(QStringLiteral("ID_DataEditUndo")).Enabled());
    }

    // A rating goes only into its own column, picked as the strip picks it.
    void cellRatings() {
        Board f;
        f.at(3, "N3");
        f.cell("Copy");
        QCOMPARE(f.host().mCellCopyText(), QStringLiteral("Excellent"));
        f.at(4, "N3");
        f.cell("Paste");
        QCOMPARE(f.data("A3N3"), QStringLiteral("I1"));
        QCOMPARE(f.value("A3N3"), 1.0);
        QCOMPARE(f.text(4, "N3"), QStringLiteral("Excellent"));
        f.host().setCellCopyText(QStringLiteral("nothing like it"));
        f.at(2, "N3");
        f.cell("Paste");                     // no intensity matches: nothing, no message
        QCOMPARE(f.data("A1N3"), QStringLiteral("I1"));
    }

};

QV_TEST_MAIN(tst_datagridclipboard)

} // namespace tests_datagridclipboard
#include "tst_datagridclipboard.moc"
