// The group windows' windowless helpers: node paths for captions, the next
// pair in random order (never a judged or dormant pair, linking first), and
// the poll box's layout by wave and size.
#include "QvTest.h"
#include "group/IndivBas.h"
#include "group/PollBoxPicture.h"

#include <QImage>
#include "platform/twips.h"

#include <QRandomGenerator>

namespace tests_indivbas {

namespace {

using Matrix = std::vector<std::vector<bool>>;
using Pairs = QList<QPair<int, int>>;
using Pair = QPair<int, int>;

Matrix judgedPairs(int n, const Pairs &pairs) {
    Matrix m(std::size_t(n) + 1, std::vector<bool>(std::size_t(n) + 1, false));
    for (const auto &p : pairs) m[p.first][p.second] = true;
    return m;
}

} // namespace

class tst_IndivBas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nodePathCaption_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("chars");
        QTest::addColumn<QString>("caption");
        QTest::newRow("mode 0") << "Goal\\Cost\\Price" << 0 << "" << 30 << "Cost \\ Price";
        QTest::newRow("mode 0 cut") << "Goal\\Objectives\\Sub\\Leaf" << 0 << "" << 3 << "Obj \\ Sub \\ Leaf";
        QTest::newRow("mode 0 keep all") << "Goal\\Objectives\\Leaf" << 0 << "" << -1 << "Objectives \\ Leaf";
        QTest::newRow("mode 1") << "Goal\\Cost\\Price" << 1 << "\n" << 30 << "Goal\n    Cost\n      Price";
        QTest::newRow("mode 2") << "Goal\\Cost\\Price" << 2 << "<" << 30 << "Cost<Price";
        QTest::newRow("mode 3") << "Goal\\Cost\\Price" << 3 << "" << 30 << "Price";
        QTest::newRow("single 0") << "Goal" << 0 << "" << 30 << "Goal";
        QTest::newRow("single 1") << "Goal" << 1 << "\n" << 30 << "Goal";
        QTest::newRow("single 2") << "Goal" << 2 << "<" << 30 << "Goal";
        QTest::newRow("other mode") << "Goal\\Cost" << 7 << "" << 30 << "";
    }
    void nodePathCaption() {
        QFETCH(QString, path);
        QFETCH(int, mode);
        QFETCH(QString, separator);
        QFETCH(int, chars);
        QFETCH(QString, caption);
        QCOMPARE(IndivBas::fcnNodePathCaption(path, mode, separator, chars), caption);
    }

    // Many draws per case: every pair returned is one the rules allow.
    void randomPair_data() {
        QTest::addColumn<Pairs>("judged");
        QTest::addColumn<int>("dormant");           // 0 none
        QTest::addColumn<Pairs>("allowed");
        QTest::newRow("spanning") << Pairs{{1, 2}, {1, 3}, {1, 4}} << 0
                                  << Pairs{{2, 3}, {2, 4}, {3, 4}};
        QTest::newRow("two groups: link 3 first") << Pairs{{1, 2}, {3, 4}} << 0
                                                  << Pairs{{1, 3}, {2, 3}};
        QTest::newRow("element 2 dormant") << Pairs{{1, 3}} << 2 << Pairs{{1, 4}, {3, 4}};
        QTest::newRow("element 1 dormant") << Pairs{} << 1
                                           << Pairs{{2, 3}, {2, 4}, {3, 4}};
    }
    void randomPair() {
        QFETCH(Pairs, judged);
        QFETCH(int, dormant);
        QFETCH(Pairs, allowed);
        std::vector<bool> d(5, false);
        if (dormant) d[dormant] = true;
        QRandomGenerator rng(7);
        QSet<Pair> seen;
        for (int k = 0; k < 300; ++k) {
            int r = 0, c = 0;
            bool all = false;
            QVERIFY(IndivBas::fcnNextRandomPair(judgedPairs(4, judged), d, 0, 0, r, c, all,
                                                [&] { return float(rng.generateDouble()); }));
            QVERIFY2(allowed.contains({r, c}), qPrintable(QStringLiteral("(%1, %2)").arg(r).arg(c)));
            QVERIFY(!all);
            seen.insert({r, c});
        }
        QCOMPARE(seen.size(), allowed.size());
    }

    void randomPairCurrentCellAndAllJudged() {
        // The draw lands on the current cell: the first other free pair instead.
        int r = 0, c = 0;
        bool all = false;
        const Matrix three = judgedPairs(3, {{1, 2}});
        QVERIFY(IndivBas::fcnNextRandomPair(three, {}, 2, 3, r, c, all, [] { return 0.99f; }));
        QCOMPARE(Pair(r, c), Pair(1, 3));
        // The current cell is the only free pair: it is returned.
        QVERIFY(IndivBas::fcnNextRandomPair(judgedPairs(3, {{1, 2}, {1, 3}}), {}, 2, 3, r, c, all, [] { return 0.5f; }));
        QCOMPARE(Pair(r, c), Pair(2, 3));
        // Every pair of the active elements judged, the dormant one's empty.
        std::vector<bool> d{false, false, false, true};
        QVERIFY(!IndivBas::fcnNextRandomPair(judgedPairs(3, {{1, 2}}), d, 1, 2, r, c, all, [] { return 0.5f; }));
        QVERIFY(all);
        all = false;
        QVERIFY(!IndivBas::fcnNextRandomPair(judgedPairs(1, {}), {}, 0, 0, r, c, all, [] { return 0.5f; }));
        QVERIFY(all);
    }

    void pollBox() {
        // Three waves, wave 2 current, seven of twelve in it, 3000 wide: three to a row.
        std::vector<int> waves{0, 1, 2, 2, 3, 2, 2, 1, 2, 2, 3, 2, 1};
        std::vector<int> keypads{0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
        std::vector<bool> entered(13, false);
        entered[3] = true;
        IndivBas::PollBoxLayout l = IndivBas::pollBoxLayout(waves, keypads, entered, 2, 3, 3000, 10000);
        QVERIFY(l.waveLine);
        QCOMPARE(int(l.boxes.size()), 7);
        QCOMPARE(l.boxes[0].keypad, QStringLiteral("12"));
        QVERIFY(l.boxes[1].entered && !l.boxes[0].entered);
        QCOMPARE(l.boxes[3].x, 0);
        QCOMPARE(l.boxes[3].y, 300 + 850);
        QCOMPARE(l.boxes[2].x, 2 * 960);
        // One wave: from the top edge; a narrow window still has two to a row.
        std::vector<int> one(5, 0);
        l = IndivBas::pollBoxLayout(one, keypads, entered, 0, 0, 1000, 10000);
        QVERIFY(!l.waveLine);
        QCOMPARE(l.boxes[1].y, 0);
        QCOMPARE(l.boxes[2].y, 850);
        // Many in a short picture: the smallest boxes, and no smaller.
        std::vector<int> many(201, 1);
        l = IndivBas::pollBoxLayout(many, std::vector<int>(201, 1), std::vector<bool>(201, false), 1, 1, 2000, 1500);
        QCOMPARE(l.boxes[0].height, 220);
        QCOMPARE(l.fontSize, 8);
        // Nobody in the wave.
        QVERIFY(IndivBas::pollBoxLayout(waves, keypads, entered, 5, 3, 3000, 10000).boxes.empty());
    }

    // The keypad number stands out from its box: light on a dark box, dark on a light one.
    void pollBoxNumbersCanBeRead() {
        IndivBas::PollBoxLayout l;
        for (bool entered : {true, false}) {
            IndivBas::PollBox b;
            b.x = entered ? 0 : 1200;
            b.entered = entered;
            b.keypad = QStringLiteral("88");
            b.textTop = 200;
            l.boxes.push_back(b);
        }
        PollBoxPicture pic;
        pic.resize(300, 120);
        pic.setPoll(l, 1);
        const QImage img = pic.grab().toImage();
        auto count = [&](const IndivBas::PollBox &b, auto pred) {
            int n = 0;
            const QRect r(Twips::toPixelsX(b.x) + 2, Twips::toPixelsY(b.y) + 2, Twips::toPixelsX(b.width) - 4,
                          Twips::toPixelsY(b.height) - 4);
            for (int yy = r.top(); yy <= r.bottom(); ++yy)
                for (int xx = r.left(); xx <= r.right(); ++xx) n += pred(QColor(img.pixel(xx, yy))) ? 1 : 0;
            return n;
        };
        QVERIFY(count(l.boxes[0], [](const QColor &c) { return c.lightness() > 200; }) > 10);
        QVERIFY(count(l.boxes[1], [](const QColor &c) { return c.lightness() < 60; }) > 10);
    }
};

QV_TEST_MAIN(tst_IndivBas)

} // namespace tests_indivbas
#include "tst_indivbas.moc"
