// The registry of collection addresses that guards a session's back link.
#include "QvTest.h"
#include "automation/MValidatePointer.h"
#include "automation/cSessions.h"

namespace tests_pointerregistry {

// Checks the address registry through its static calls, first with plain numbers standing for
// addresses and then with a real cSessions that enters and leaves it by itself. A lookup answers
// the zero-based position in ascending order, or -1 when the address is absent. The registry is
// shared by the whole process, so the tests depend on it being emptied between them.
class tst_PointerRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row; without it, addresses left by
    // one row would shift the positions expected in the next.
    void init() { MValidatePointer::ResetForTests(); }

    void nothingRegisteredFindsNothing() {
        QCOMPARE(MValidatePointer::IsValidPointer(100), -1);
        QVERIFY(MValidatePointer::Pointers().empty());
    }

    void addressesKeptInAscendingOrder_data() {
        QTest::addColumn<QList<quintptr>>("added");
        QTest::addColumn<QList<quintptr>>("expected");
        QTest::newRow("300 100 200") << QList<quintptr>{300, 100, 200} << QList<quintptr>{100, 200, 300};
        QTest::newRow("ascending") << QList<quintptr>{1, 2, 3, 4} << QList<quintptr>{1, 2, 3, 4};
        QTest::newRow("descending") << QList<quintptr>{9, 7, 5, 3, 1} << QList<quintptr>{1, 3, 5, 7, 9};
        QTest::newRow("duplicates") << QList<quintptr>{5, 5, 2, 5, 2} << QList<quintptr>{2, 5};
        // Zero is kept like any other address and sorts first.
        QTest::newRow("mixed") << QList<quintptr>{50, 10, 40, 20, 30, 60, 0}
                               << QList<quintptr>{0, 10, 20, 30, 40, 50, 60};
    }
    void addressesKeptInAscendingOrder() {
        QFETCH(QList<quintptr>, added);
        QFETCH(QList<quintptr>, expected);
        for (quintptr a : added) MValidatePointer::AddPointer(a);
        const auto &p = MValidatePointer::Pointers();
        QCOMPARE(QList<quintptr>(p.begin(), p.end()), expected);
        for (int i = 0; i < expected.size(); ++i) QCOMPARE(MValidatePointer::IsValidPointer(expected[i]), i);
    }

    void lookupsAndAddResults() {
        // A new address answers -1, not the place it took: 200 comes last but lands between 100
        // and 300, at position 1.
        QCOMPARE(MValidatePointer::AddPointer(300), -1);
        QCOMPARE(MValidatePointer::AddPointer(100), -1);
        QCOMPARE(MValidatePointer::AddPointer(200), -1);
        QCOMPARE(MValidatePointer::IsValidPointer(200), 1);
        // One miss falls between two entries, the other past the last.
        QCOMPARE(MValidatePointer::IsValidPointer(150), -1);
        QCOMPARE(MValidatePointer::IsValidPointer(400), -1);
        // An address already registered answers its position and is not added again.
        QCOMPARE(MValidatePointer::AddPointer(300), 2);
        QCOMPARE(int(MValidatePointer::Pointers().size()), 3);
    }

    void collectionRegistersAndWithdrawsItself() {
        // Held outside the block as a number, so it can be looked up after the collection is
        // destroyed without touching the object.
        quintptr address = 0;
        {
            cSessions c;
            address = reinterpret_cast<quintptr>(&c);
            QVERIFY(MValidatePointer::IsValidPointer(address) >= 0);
        }
        // A session that outlives its collection finds nothing at the old address.
        QCOMPARE(MValidatePointer::IsValidPointer(address), -1);
        MValidatePointer::AddPointer(7);   // the emptied registry still takes addresses
        QCOMPARE(MValidatePointer::IsValidPointer(7), 0);
    }
};

QV_TEST_MAIN(tst_PointerRegistry)

} // namespace tests_pointerregistry
#include "tst_pointerregistry.moc"
