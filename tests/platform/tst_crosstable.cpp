// The computed cross-table behind the spreadsheet exports: items in their
// order and grouped whatever order the records come in, a total after each
// group of every outer field, shared names shown with their keys, keys told
// apart without regard to case, blanks last, and every sum.
#include "QvTest.h"
#include "platform/office/CrossTable.h"

namespace tests_crosstable {

using Office::CrossItem;
using Office::CrossTable;
using Office::CrossTableBuilder;

QStringList heads(const std::vector<QStringList> &h) {
    QStringList out;
    for (const QStringList &l : h) out << l.join('/');
    return out;
}

class tst_CrossTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Three column fields given out of order: grouped by the given order,
    // subtotals after every group of the first and the second field, the
    // blank last within its group; two row fields with a total per
    // alternative; sums over every range.
    void threeLevels() {
        CrossTableBuilder::Options o;
        o.title = "T";
        o.dataCaption = "Sum of Priority";
        o.rowFields = {"Alternative", "Instance"};
        o.columnFields = {"WRT1", "WRT2", "WRT3"};
        o.columnOrder = {"N1", "N2", "N3", "N4", "N5", "N6", "N7"};
        CrossTableBuilder b(o);
        const CrossItem a1{"A1", "Alpha"}, ann{"2", "Ann"}, bob{"3", "Bob"};
        const CrossItem cost{"N2", "Cost"}, benefit{"N3", "Benefit"}, speed{"N4", "Speed"}, comfort{"N5", "Comfort"},
            top{"N6", "Top"}, low{"N7", "Low"};
        b.add({a1, bob}, {benefit, speed, low}, 1.0);
        b.add({a1, ann}, {benefit, comfort}, 2.0);
        b.add({a1, ann}, {cost}, 4.0);
        b.add({a1, ann}, {benefit, speed, top}, 8.0);
        b.add({{"a1", "Alpha"}, ann}, {benefit, speed, top}, 16.0);   // the same alternative in another case
        const CrossTable t = b.table();
        QCOMPARE(heads(t.columnHeads),
                 (QStringList{"Cost/(blank)/(blank)", "Cost/(blank) Total/", "Cost Total//", "Benefit/Speed/Top", "Benefit/Speed/Low",
                              "Benefit/Speed Total/", "Benefit/Comfort/(blank)", "Benefit/Comfort Total/", "Benefit Total//",
                              "Grand Total//"}));
        QCOMPARE(t.columnDepth, (std::vector<int>{3, 2, 1, 3, 3, 2, 3, 2, 1, 0}));
        QCOMPARE(heads(t.rowHeads), (QStringList{"Alpha/Bob", "Alpha/Ann", "Alpha Total/", "Grand Total/"}));
        QVERIFY(!t.isTotalRow(1) && t.isTotalRow(2) && t.isTotalRow(3));
        const auto &ann1 = t.values[1];
        QCOMPARE(ann1, (std::vector<double>{4, 4, 4, 24, 0, 24, 2, 2, 26, 30}));
        QCOMPARE(t.values[0][4], 1.0);
        QCOMPARE(t.values[2][8], 27.0);
        QCOMPARE(t.values[3][9], 31.0);
    }

    // Items of one field that share a name show their key; a name shared
    // across fields is no clash; first-appearance order where no order is given.
    void sharedNamesAndFirstAppearance_data() {
        QTest::addColumn<bool>("labelShared");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("labelled") << true << QStringList{"Alpha (A9)", "Beta", "Alpha (A1)", "Grand Total"};
        QTest::newRow("as they are") << false << QStringList{"Alpha", "Beta", "Alpha", "Grand Total"};
    }
    void sharedNamesAndFirstAppearance() {
        QFETCH(bool, labelShared);
        QFETCH(QStringList, rows);
        CrossTableBuilder::Options o;
        o.rowFields = {"Alternative"};
        o.columnFields = {"Instance"};
        o.labelShared = labelShared;
        CrossTableBuilder b(o);
        b.add({{"A9", "Alpha"}}, {{"3", "Bob"}}, 0.5);
        b.add({{"A2", "Beta"}}, {{"2", "Alpha"}}, 0.25);
        b.add({{"A1", "Alpha"}}, {{"3", "Bob"}}, 0.125);
        const CrossTable t = b.table();
        QCOMPARE(heads(t.rowHeads), rows);
        QCOMPARE(heads(t.columnHeads), (QStringList{"Bob", "Alpha", "Grand Total"}));
        QCOMPARE(t.values[2][0], 0.125);
        QCOMPARE(t.values[3][2], 0.875);
    }

    // No record: the grand totals alone, both 0.
    void empty() {
        CrossTableBuilder::Options o;
        o.rowFields = {"Alternative", "Instance"};
        o.columnFields = {"WRT1", "WRT2"};
        const CrossTable t = CrossTableBuilder(o).table();
        QCOMPARE(heads(t.columnHeads), QStringList{"Grand Total/"});
        QCOMPARE(heads(t.rowHeads), QStringList{"Grand Total/"});
        QCOMPARE(t.values, (std::vector<std::vector<double>>{{0.0}}));
    }
};

QV_TEST_MAIN(tst_CrossTable)

} // namespace tests_crosstable
#include "tst_crosstable.moc"
