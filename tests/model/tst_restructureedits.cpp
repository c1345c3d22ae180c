// The restructuring commands' edits of the records in memory that do more
// than one plain write: a judgment moved to a new key takes the place of one
// held there, and an element's pros and cons and its entries in the data
// grid's own columns follow it to its new ID, or go with it.
#include "QvTest.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/RestructureEdits.h"

namespace tests_restructureedits {

namespace {

// The first field is fixed to N1, so the caller files the record under N1 followed by the two
// names: judgment("A", "B", 2) belongs under N1AB.
Judgment judgment(const QString &n1, const QString &n2, double j) {
    Judgment r;
    r.WRT = QStringLiteral("N1");
    r.N1 = n1;
    r.N2 = n2;
    r.j = j;
    return r;
}

// An owner is named in one of two ways: alternative 1 with an empty NID means A1, while -1 with
// NID N5 means the element N5. Callers must pass one of these two forms.
cPC proCon(int id, qint16 alternative, const QString &nid) {
    cPC pc;
    pc.PCid = id;
    pc.PC4A = alternative;
    pc.NID = nid;
    return pc;
}

// The key repeats the record's own IDs, here 0A1U1 for A1 and U1, so a cell that changes its
// element also needs a new key.
void addCell(ModelContext &m, const QString &aid, const QString &uid, const QString &data) {
    clsUDColData d;
    d.PID = QStringLiteral("0");
    d.AID = aid;
    d.UID = uid;
    d.Data = data;
    m.store().mcUDColsData.Add(d, d.PID + d.AID + d.UID);
}

} // namespace

class tst_restructureedits : public QObject {
    Q_OBJECT

private slots:
    // The record moved is the one under N1AB, first of the three held. On a free key it goes to
    // the end; on N1AC it takes over that position and N1AB disappears; on its own key it still
    // leaves the first place for the last.
    void aMovedJudgmentTakesThePlaceOfOneHeld_data() {
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<QStringList>("keys");   // in order, after the move
        QTest::newRow("to a free key, last") << "X" << "Y" << QStringList{"N1AC", "N1AD", "N1XY"};
        QTest::newRow("onto a held key, in its place") << "A" << "C" << QStringList{"N1AC", "N1AD"};
        QTest::newRow("to its own key, last") << "A" << "B" << QStringList{"N1AC", "N1AD", "N1AB"};
    }
    void aMovedJudgmentTakesThePlaceOfOneHeld() {
        QFETCH(QString, n1);
        QFETCH(QString, n2);
        QFETCH(QStringList, keys);
        ModelContext m;
        for (const Judgment &j : {judgment("A", "B", 2), judgment("A", "C", 3), judgment("A", "D", 4)})
            m.store().mcJudgments.Add(j, j.WRT + j.N1 + j.N2);
        // The value 5 occurs in none of the three starting records, so finding it under the target
        // key shows that the moved record is there and not the one held before.
        RestructureEdits::moveJudgment(m, QStringLiteral("N1AB"), judgment(n1, n2, 5));
        QStringList held;
        // Positions in the collection count from 1, so the loop includes Count() itself.
        for (int i = 1; i <= m.mcJudgments.Count(); ++i) held << m.mcJudgments.KeyAt(i);
        QCOMPARE(held, keys);
        QCOMPARE(double(m.mcJudgments.Item(QStringLiteral("N1") + n1 + n2).j), 5.0);
    }

    void anElementsRecordsFollowItsNewIDOrGoWithIt() {
        ModelContext m;
        m.store().mcProCons.Add(proCon(1, 1, QString()), QStringLiteral("1"));   // of alternative A1
        m.store().mcProCons.Add(proCon(2, -1, QStringLiteral("N5")), QStringLiteral("2"));
        m.store().mcProCons.Add(proCon(3, 2, QString()), QStringLiteral("3"));
        addCell(m, QStringLiteral("A1"), QStringLiteral("U1"), QStringLiteral("first"));
        addCell(m, QStringLiteral("N7"), QStringLiteral("U1"), QStringLiteral("second"));
        // The lower-case spelling still means A1, so this cell has to move to N7 along with the
        // first one.
        addCell(m, QStringLiteral("a1"), QStringLiteral("U2"), QStringLiteral("third"));
        m.mProConsChanged = false;

        // A move that names no owner marks nothing changed.
        RestructureEdits::moveProConOwners(m, {{QStringLiteral("A9"), QStringLiteral("N1")}});
        QVERIFY(!m.mProConsChanged);

        // Each move crosses from one kind of owner to the other, so both owner fields have to
        // change: record 1 goes from 1 and an empty NID to -1 and N7, record 2 from -1 and N5 to 3
        // and an empty NID.
        const QHash<QString, QString> to{{QStringLiteral("A1"), QStringLiteral("N7")}, {QStringLiteral("N5"), QStringLiteral("A3")}};
        RestructureEdits::moveProConOwners(m, to);
        RestructureEdits::moveUserColumnCells(m, to);
        QVERIFY(m.mProConsChanged);
        QCOMPARE(m.mcProCons.Item(QStringLiteral("1")).NID, QStringLiteral("N7"));
        QCOMPARE(m.mcProCons.Item(QStringLiteral("1")).PC4A, qint16(-1));
        QCOMPARE(m.mcProCons.Item(QStringLiteral("2")).NID, QString());
        QCOMPARE(m.mcProCons.Item(QStringLiteral("2")).PC4A, qint16(3));
        QCOMPARE(RestructureEdits::proConOwner(m.mcProCons.Item(QStringLiteral("3"))), QStringLiteral("A2"));
        // Of two entries that now share participant, element and column, the first stays.
        QStringList cells;
        // The first cell arrives at N7/U1, where "second" already stood. It comes earlier in the
        // collection, so "first" survives and "second" is dropped.
        for (const clsUDColData &d : m.mcUDColsData) cells << d.AID + QLatin1Char('/') + d.UID + QLatin1Char('=') + d.Data;
        QCOMPARE(cells, (QStringList{"N7/U1=first", "N7/U2=third"}));

        // N7 is named once as the second element and once, in lower case, as the first. Both
        // records must go, and only the pair A2 and N8 stays.
        m.store().mcJudgments.Add(judgment("A2", "N7", 2), QStringLiteral("N1A2N7"));
        m.store().mcJudgments.Add(judgment("n7", "N8", 2), QStringLiteral("N1n7N8"));
        m.store().mcJudgments.Add(judgment("A2", "N8", 2), QStringLiteral("N1A2N8"));
        m.mProConsChanged = false;
        const QSet<QString> gone{QStringLiteral("N7")};
        RestructureEdits::removeProConsOf(m, gone);
        RestructureEdits::removeUserColumnCellsOf(m, gone);
        RestructureEdits::removeJudgmentsNaming(m, gone);
        QVERIFY(m.mProConsChanged);
        // Record 1 belongs to N7 only since the move above. Records 2 and 3, of A3 and A2, remain.
        QCOMPARE(m.mcProCons.Count(), 2);
        QVERIFY(!m.mcProCons.Exists(QStringLiteral("1")));
        QVERIFY(m.mcUDColsData.isEmpty());
        QCOMPARE(m.mcJudgments.Count(), 1);
        QVERIFY(m.mcJudgments.Exists(QStringLiteral("N1A2N8")));
    }
};

QV_TEST_MAIN(tst_restructureedits)

} // namespace tests_restructureedits
#include "tst_restructureedits.moc"
