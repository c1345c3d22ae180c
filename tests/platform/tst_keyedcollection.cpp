#include "QvTest.h"
#include "platform/KeyedCollection.h"

#include <memory>

namespace tests_keyedcollection {

struct Rec {
    QString name;
    int value = 0;
};

class tst_KeyedCollection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void positionsAndKeys() {
        KeyedCollection<Rec> c;
        c.Add({"a", 1}, "N1");
        c.Add({"b", 2}, "n2");
        c.Add({"c", 3});
        QCOMPARE(c.Count(), 3);
        QCOMPARE(c.Item(1).name, QString("a"));
        QCOMPARE(c.Item("N2").value, 2);          // keys ignore case
        QCOMPARE(c.Item("n1").value, 1);
        QVERIFY(c.Exists("n2") && !c.Exists("N3") && !c.Exists(""));
        QCOMPARE(c.IndexOf("N2"), 2);
    }
    void beforeAndAfter() {
        KeyedCollection<Rec> c;
        c.Add({"a", 1}, "A");
        c.Add({"c", 3}, "C");
        c.Add({"b", 2}, "B", 2);                  // before position 2
        c.Add({"d", 4}, "D", 0, 3);               // after position 3
        c.Add({"z", 0}, "Z", QString("A"), QString());  // before key A
        QStringList order;
        for (const Rec &r : c) order << r.name;
        QCOMPARE(order, QStringList({"z", "a", "b", "c", "d"}));
    }
    void errors() {
        KeyedCollection<Rec> c;
        c.Add({"a", 1}, "K");
        try {
            c.Add({"b", 2}, "k");
            QFAIL("duplicate key accepted");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), 457);
        }
        QCOMPARE(c.Count(), 1);
        QVERIFY_THROWS_EXCEPTION(QvError, c.Item(2));
        QVERIFY_THROWS_EXCEPTION(QvError, c.Item("missing"));
        QVERIFY_THROWS_EXCEPTION(QvError, c.Item(0));
    }
    void removeKeepsReferencesAndKeys() {
        KeyedCollection<Rec> c;
        c.Add({"a", 1}, "A");
        Rec &b = c.Add({"b", 2}, "B");
        c.Add({"c", 3}, "C");
        c.Remove("a");
        QCOMPARE(b.value, 2);                     // addresses are stable
        QCOMPARE(c.Item(1).name, QString("b"));
        QVERIFY(!c.Exists("A"));
        c.Remove(2);
        QCOMPARE(c.Count(), 1);
        QVERIFY(!c.Exists("C") && c.Exists("b"));
        c.Add({"a2", 1}, "A");                    // a removed key may be used again
        QCOMPARE(c.Item("a").name, QString("a2"));
        KeyedCollection<Rec> copy = c;            // copies are deep
        copy.Item("A").value = 99;
        QCOMPARE(c.Item("A").value, 1);
    }
    // The elements' own store: references stay put across many blocks, a
    // move and reused places, and each element is destroyed exactly once.
    void storeKeepsElementsWhole() {
        auto alive = std::make_shared<int>(0);
        struct Counted {
            std::shared_ptr<int> alive;
            int value = 0;
            Counted(std::shared_ptr<int> a, int v) : alive(std::move(a)), value(v) { ++*alive; }
            Counted(const Counted &o) : alive(o.alive), value(o.value) { ++*alive; }
            ~Counted() { --*alive; }
        };
        {
            KeyedCollection<Counted> c;
            c.reserve(10);
            Counted &first = c.Add(Counted(alive, 0), "K0");
            for (int i = 1; i < 5000; ++i) c.Add(Counted(alive, i), QStringLiteral("K%1").arg(i));
            QCOMPARE(*alive, 5000);
            QVERIFY_THROWS_EXCEPTION(QvError, c.Add(Counted(alive, -1), "k7"));   // refused: nothing is kept
            QCOMPARE(*alive, 5000);
            for (int i = 4999; i >= 1; i -= 2) c.Remove(QStringLiteral("K%1").arg(i));
            QCOMPARE(*alive, 2500);
            for (int i = 1; i < 5000; i += 2) c.Add(Counted(alive, -i), QStringLiteral("K%1").arg(i));   // the freed places again
            QCOMPARE(*alive, 5000);
            KeyedCollection<Counted> moved = std::move(c);
            QCOMPARE(&moved.Item("K0"), &first);
            QCOMPARE(first.value, 0);
            QCOMPARE(moved.Item("K4998").value, 4998);
            QCOMPARE(moved.Item("K3").value, -3);
            QCOMPARE(c.Count(), 0);
            KeyedCollection<Counted> copy;
            copy.Add(Counted(alive, 1), "X");
            copy = moved;
            QCOMPARE(*alive, 10000);
            QCOMPARE(copy.Item(5000).value, -4999);
            moved = KeyedCollection<Counted>();
            QCOMPARE(*alive, 5000);
            copy.Clear();
            QCOMPARE(*alive, 0);
            copy.Add(Counted(alive, 7), "Y");   // usable after a clear
            QCOMPARE(copy.Item("y").value, 7);
        }
        QCOMPARE(*alive, 0);
    }
};

QV_TEST_MAIN(tst_KeyedCollection)

} // namespace tests_keyedcollection
#include "tst_keyedcollection.moc"
