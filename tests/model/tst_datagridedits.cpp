// The data grid's edits that keep several records in step: a column of the
// grid's own added, removed or moved leaves the grid's column definitions,
// their own definitions and their cells at the same positions; a local
// priority made for an alternative valued 0 is not marked changed, one it
// had is.
#include "QvTest.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/DataGridEdits.h"

#include <functional>

namespace tests_datagridedits {
// An edit of the model, for a table of cases.
struct Op {
    std::function<void(ModelContext &)> run;
};
} // namespace tests_datagridedits
Q_DECLARE_METATYPE(tests_datagridedits::Op)

namespace tests_datagridedits {

namespace {

clsGridColumn gridColumn(const QString &key, int pos, bool userDefined) {
    clsGridColumn c;
    c.ColumnKey = key;
    c.ColumnName = key;
    c.ColumnPos = qint16(pos);
    c.UserDefined = userDefined;
    return c;
}

clsUDColDefs userColumn(const QString &uid, int pos) {
    clsUDColDefs u;
    u.UID = uid;
    u.UDColName = uid;
    u.UDColPosition = qint16(pos);
    return u;
}

// Columns U1 (own) at 5, N2 (an objective) at 6, U3 (own) at 7; cells of
// U1 and U3 for participants 0 and 1.
void columns(ModelContext &m) {
    ModelCollections &s = m.store();
    for (const clsGridColumn &c : {gridColumn("U1", 5, true), gridColumn("N2", 6, false), gridColumn("U3", 7, true)})
        s.mcGridColsDefs.Add(c, c.ColumnKey);
    for (const clsUDColDefs &u : {userColumn("U1", 5), userColumn("U3", 7)}) s.mcUDColsDefs.Add(u, u.UID);
    for (const char *pid : {"0", "1"})
        for (const char *uid : {"U1", "U3"}) {
            clsUDColData d;
            d.PID = pid;
            d.AID = "A1";
            d.UID = uid;
            d.Data = "x";
            s.mcUDColsData.Add(d, d.PID + d.AID + d.UID);
        }
}

// "key@pos ..." of the grid's definitions, "| uid@pos ..." of the own ones, "| pid:uid ..." of the cells.
QString layout(const ModelContext &m) {
    QStringList out;
    for (const clsGridColumn &c : m.mcGridColsDefs) out << c.ColumnKey + '@' + QString::number(c.ColumnPos);
    out << "|";
    for (const clsUDColDefs &u : m.mcUDColsDefs) out << u.UID + '@' + QString::number(u.UDColPosition);
    out << "|";
    for (const clsUDColData &d : m.mcUDColsData) out << d.PID + ':' + d.UID;
    return out.join(' ');
}

} // namespace

class tst_datagridedits : public QObject {
    Q_OBJECT

private slots:
    void columnsStayInStep_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own column added between") << Op{[](ModelContext &m) {
            const std::vector<clsGridColumn> moved =
                DataGridEdits::addUserColumn(m, gridColumn("U9", 6, true), userColumn("U9", 6));
            QCOMPARE(int(moved.size()), 2);
            QCOMPARE(moved[0].ColumnKey, QString("N2"));
            QCOMPARE(int(moved[1].ColumnPos), 8);
        }} << "U1@5 N2@7 U3@8 U9@6 | U1@5 U3@8 U9@6 | 0:U1 0:U3 1:U1 1:U3";
        QTest::newRow("own column removed, every participant's cells with it, key in other case")
            << Op{[](ModelContext &m) { DataGridEdits::removeUserColumnRecords(m, "u1", 5); }}
            << "N2@5 U3@6 | U3@6 | 0:U3 1:U3";
        QTest::newRow("columns left of the shift stay")
            << Op{[](ModelContext &m) { DataGridEdits::shiftColumnPositions(m, 7, -1); }}
            << "U1@5 N2@6 U3@6 | U1@5 U3@6 | 0:U1 0:U3 1:U1 1:U3";
        QTest::newRow("two own columns change places") << Op{[](ModelContext &m) {
            DataGridEdits::setUserColumnPosition(m, "U1", 7);
            DataGridEdits::setUserColumnPosition(m, "U3", 5);
        }} << "U1@7 N2@6 U3@5 | U1@7 U3@5 | 0:U1 0:U3 1:U1 1:U3";
    }
    void columnsStayInStep() {
        QFETCH(Op, op);
        QFETCH(QString, expected);
        ModelContext m;
        columns(m);
        op.run(m);
        QCOMPARE(layout(m), expected);
    }

    void zeroValuedPriorityMarksOnlyAnOldRecord() {
        ModelContext m;
        AltPrty old;
        old.AID = "A1";
        old.WRT = "N2";
        old.Lpriority = 0.4;
        m.store().mcAltsPrty.Add(old, "A1N2");
        DataGridEdits::setZeroValuedAlternativePriority(m, "A1", "N2");
        DataGridEdits::setZeroValuedAlternativePriority(m, "A2", "N2");
        for (const char *key : {"A1N2", "A2N2"}) {
            const AltPrty *p = m.mcAltsPrty.Find(key);
            QVERIFY(p);
            QVERIFY(p->Dormant);
            QCOMPARE(p->Lpriority, 0.0);
        }
        QVERIFY(m.mcAltsPrty.Find("A1N2")->Changed);
        QVERIFY(!m.mcAltsPrty.Find("A2N2")->Changed);
        DataGridEdits::wakeAlternativePriority(m, "A2", "N2");
        QVERIFY(!m.mcAltsPrty.Find("A2N2")->Dormant);
        QVERIFY(m.mcAltsPrty.Find("A2N2")->Changed);
    }
};

QV_TEST_MAIN(tst_datagridedits)

} // namespace tests_datagridedits

#include "tst_datagridedits.moc"
