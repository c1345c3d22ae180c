// A sheet's cells in memory: written in any order, walked row by row and
// by column; found, replaced and erased by position; numbers kept as
// numbers and texts that read as numbers taken as typed input.
#include "QvTest.h"
#include "platform/office/Workbook.h"

#include <limits>

namespace tests_workbookcells {

using Office::Sheet;

class tst_WorkbookCells : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void orderFindAndErase() {
        Sheet s;
        s.putText(3, 2, "c");
        s.putText(1, 5, "b");
        s.putText(1, 1, "a");
        s.putText(3, 1, "before c");
        s.putText(1, 3, "between");
        s.putText(1, 3, "replaced");
        QStringList walked;
        for (const auto &[pos, cell] : s.cells) walked << QStringLiteral("%1,%2=%3").arg(pos.first).arg(pos.second).arg(cell.text);
        QCOMPARE(walked, (QStringList{"1,1=a", "1,3=replaced", "1,5=b", "3,1=before c", "3,2=c"}));
        QCOMPARE(s.cells.size(), size_t(5));
        QVERIFY(s.find(1, 3) && !s.find(1, 4) && !s.find(2, 1) && !s.find(99, 1));
        QCOMPARE(s.cells.erase({1, 3}), size_t(1));
        QCOMPARE(s.cells.erase({1, 3}), size_t(0));
        QCOMPARE(s.cells.erase({2, 2}), size_t(0));
        QVERIFY(!s.find(1, 3));
        QCOMPARE(s.endRight(1, 1), 1);
        auto it = s.cells.find({3, 2});
        QVERIFY(it != s.cells.end());
        it->second.text = "changed";
        QCOMPARE(s.find(3, 2)->text, QStringLiteral("changed"));
        QCOMPARE(s.cells.size(), size_t(4));
        QVERIFY(Sheet().cells.empty());
    }

    void typedInput_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal") << "0.35" << true << 0.35;
        QTest::newRow("blanks around") << " 12 " << true << 12.0;
        QTest::newRow("formula is data") << "=1+1" << false << 0.0;
        QTest::newRow("user's separator is text") << "0,35" << false << 0.0;
        QTest::newRow("infinity is text") << "inf" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void typedInput() {
        QFETCH(QString, typed);
        QFETCH(bool, number);
        QFETCH(double, value);
        Sheet s;
        s.put(2, 2, typed);
        QCOMPARE(s.find(2, 2)->number, number);
        QCOMPARE(s.find(2, 2)->value, value);
        QCOMPARE(s.find(2, 2)->filled(), !typed.isEmpty());
    }

    // A number put as a number is filled and written as its value; one that
    // no file can hold says what it is instead.
    void numbers() {
        Sheet s;
        s.putNumber(1, 1, 0.125);
        s.putNumber(1, 2, std::numeric_limits<double>::infinity());
        QVERIFY(s.find(1, 1)->number && s.find(1, 1)->filled());
        QCOMPARE(s.find(1, 1)->value, 0.125);
        QVERIFY(!s.find(1, 2)->number);
        QCOMPARE(s.find(1, 2)->text, QStringLiteral("inf"));
        QCOMPARE(s.endRight(1, 1), 2);
    }
};

QV_TEST_MAIN(tst_WorkbookCells)

} // namespace tests_workbookcells
#include "tst_workbookcells.moc"
