#include "QvTest.h"
#include "platform/KeyedCollection.h"

#include <map>
#include <memory>
#include <random>

namespace tests_keyedcollection {

struct Rec {
    QString name;
    int value = 0;
};

// An element that counts how many of its kind are alive, so a test sees each
// one destroyed exactly once.
struct Counted {
    std::shared_ptr<int> alive;
    int value = 0;
    Counted(std::shared_ptr<int> a, int v) : alive(std::move(a)), value(v) { ++*alive; }
    Counted(const Counted &o) : alive(o.alive), value(o.value) { ++*alive; }
    ~Counted() { --*alive; }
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

    // A reader's many rows at once: the first element of a key stays, here
    // or from before, later ones are dropped (destroyed), unkeyed ones kept;
    // a reader that fails keeps what it added, indexed.
    void addManyKeepsTheFirstOfAKey() {
        auto alive = std::make_shared<int>(0);
        KeyedCollection<Counted> c;
        c.Add(Counted(alive, 0), "A0");
        const int dropped = c.AddMany([&](auto &&add) {
            add(Counted(alive, 1), QStringLiteral("a1"));
            add(Counted(alive, 2), QStringLiteral("a0"));   // taken before
            add(Counted(alive, 3), QString());              // no key
            add(Counted(alive, 4), QStringLiteral("A1"));   // taken in this batch
            add(Counted(alive, 5), QStringLiteral("A2"));
        });
        QCOMPARE(dropped, 2);
        QCOMPARE(*alive, 4);
        QStringList order;
        for (const Counted &e : c) order << QString::number(e.value);
        QCOMPARE(order, QStringList({"0", "1", "3", "5"}));
        QCOMPARE(c.Item("A1").value, 1);
        QCOMPARE(c.KeyAt(2), QString("a1"));                // the key as given
        QCOMPARE(c.IndexOf("a2"), 4);
        QVERIFY_THROWS_EXCEPTION(QvError, c.Add(Counted(alive, 9), "A2"));
        QVERIFY_THROWS_EXCEPTION(QvError, c.AddMany([&](auto &&add) {
            add(Counted(alive, 6), QStringLiteral("B1"));
            throw QvError(QvError::Generic, QStringLiteral("row failed"));
        }));
        QCOMPARE(c.Count(), 5);
        QCOMPARE(c.Item("b1").value, 6);
        c.Clear();
        QCOMPARE(*alive, 0);
    }
    // The index against a plain map through many adds, removes (which close
    // gaps in runs of keys that share buckets), re-adds, bulk adds, copies
    // and keys that differ in case, also outside ASCII.
    void indexAgreesWithAMap_data() {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("steps");
        QTest::newRow("few keys, crowded") << 40 << 4000;
        QTest::newRow("many keys") << 3000 << 20000;
    }
    void indexAgreesWithAMap() {
        QFETCH(int, keys);
        QFETCH(int, steps);
        std::mt19937 gen(11);
        const QStringList spellings = {"N%1", "n%1", "A%1n", "\u00c9t%1", "\u00e9T%1"};
        auto keyOf = [&](int k, int spelling) { return spellings[spelling].arg(k); };
        auto canon = [&](int k, int spelling) { return spelling >= 3 ? 3 * keys + k : spelling == 2 ? keys + k : k; };
        KeyedCollection<int> c;
        std::map<int, int> model;   // canonical key -> value
        std::uniform_int_distribution<int> pick(0, keys - 1), spell(0, 4), op(0, 9);
        for (int step = 0; step < steps; ++step) {
            const int k = pick(gen), sp = spell(gen), id = canon(k, sp);
            const QString key = keyOf(k, sp);
            switch (op(gen)) {
            case 0: case 1: case 2: case 3:
                if (model.count(id)) {
                    QVERIFY_THROWS_EXCEPTION(QvError, c.Add(step, key));
                } else {
                    c.Add(step, key);
                    model[id] = step;
                }
                break;
            case 4: case 5: case 6:
                if (model.count(id)) {
                    c.Remove(key);
                    model.erase(id);
                } else {
                    QVERIFY_THROWS_EXCEPTION(QvError, c.Remove(key));
                }
                break;
            case 7:
                c.AddMany([&](auto &&add) {
                    for (int i = 0; i < 3; ++i) {
                        const int k2 = pick(gen), sp2 = spell(gen);
                        add(step, keyOf(k2, sp2));
                        model.emplace(canon(k2, sp2), step);
                    }
                });
                break;
            case 8:
                if (step % 50 == 0) c = KeyedCollection<int>(c);
                break;
            default: break;
            }
            // Looked up in another spelling of the same key.
            QString other = key;
            for (QChar &ch : other)
                if (ch.isLetter() && ch.unicode() < 0x80) ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
            const int *found = c.Find(other);
            QCOMPARE(found != nullptr, model.count(id) == 1);
            if (found) QCOMPARE(*found, model[id]);
        }
        QCOMPARE(c.Count(), int(model.size()));
        for (int k = 0; k < keys; ++k)
            for (int sp = 0; sp < 5; ++sp) {
                const auto it = model.find(canon(k, sp));
                const int *found = c.Find(keyOf(k, sp));
                QCOMPARE(found != nullptr, it != model.end());
                if (found) QCOMPARE(*found, it->second);
            }
    }
};

QV_TEST_MAIN(tst_KeyedCollection)

} // namespace tests_keyedcollection
#include "tst_keyedcollection.moc"
