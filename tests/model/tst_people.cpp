// Reading the People table: every row in PID order with the columns the
// program uses, whatever order the rows were written in and whichever of
// those columns an older file lacks, the questions about one participant,
// the PIDs and names in the table's own order with the values as stored, and
// the named reads the areas ask (each in PID order, values bound).
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/People.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <functional>
#include <memory>

namespace tests_people {

namespace {

// A People table of the given columns with rows of bound values.
std::unique_ptr<db::Connection> peopleTable(const QString &name, const QString &columns, const QList<QVariantList> &rows) {
    auto cn = QvTest::newDatabase(QvTest::tempPath(name));
    // The column text goes into the statement as it stands, so the declared types decide how
    // SQLite stores the bound values: a PID of 3 in a REAL column comes back as a double, and a
    // column without a type keeps what was bound.
    cn->Execute(QStringLiteral("CREATE TABLE People (%1)").arg(columns));
    for (const QVariantList &r : rows) {
        // One mark is made for each value, so a row of five gives "?,?,?,?,?". The INSERT names no
        // columns: a row must hold as many values as the table has columns, in the declared order.
        QStringList marks;
        for (qsizetype i = 0; i < r.size(); ++i) marks << QStringLiteral("?");
        cn->Execute(QStringLiteral("INSERT INTO People VALUES (%1)").arg(marks.join(QLatin1Char(','))), r);
    }
    return cn;
}

// A row as "PID name password combined participating", NULL password as "-".
QString shown(const Person &p) {
    // An empty password leaves two spaces in a row, as in "2 Bo  0 0", which sets it apart from a
    // NULL one. Name and password go in with one arg call, so a percent mark within a name is not
    // taken for a place to fill.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(p.PID)
        .arg(p.PersonName, p.Password.isNull() ? QStringLiteral("-") : p.Password.toString())
        .arg(int(p.Combined))
        .arg(int(p.Participating));
}

// The rows of most tests are written in this column order, with the password last. PID is REAL, so
// whole numbers, fractions and numeric text are all held as doubles. No key is declared here.
const QString kColumns = QStringLiteral("PID REAL, PersonName TEXT, Combined INT, Participating INT, Password TEXT");

// A small model's participants, written out of PID order: keypads as a
// number, a fraction and a text, weights 0, NULL and set, two saved.
std::unique_ptr<db::Connection> participants() {
    // A null of a known type is bound as SQL NULL, which the reads must tell from an empty text.
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    // Keypad and LastChanged carry no type, so the text "7", the fraction 3.7 and the integer 2
    // are stored just as bound. The expected answers in namedReads_data are worked out from these
    // five rows, and a change here has to be carried over there.
    return peopleTable(QStringLiteral("named"),
                       kColumns + QStringLiteral(", Keypad, Weight REAL, LastChanged"),
                       {{5, "Ed", 0, -1, null, "7", 0, null},
                        {0, "Facilitator", 0, 0, null, null, 1, "2026-01-02T03:04:05"},
                        {3, "Cy", 0, 0, "c", 3.7, null, null},
                        {2, null, 0, -1, null, 2, 1.5, "2026-02-01T00:00:00"},
                        {1, "Combined", -1, -1, null, null, 0, null}});
}

// NULL becomes "-" so that it can't be mistaken for an empty text in an expected answer.
QString text(const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); }
QString joined(const QList<People::StoredName> &rows) {
    QStringList out;
    for (const People::StoredName &p : rows) out << text(p.first) + QLatin1Char(' ') + text(p.second);
    return out.join(QLatin1Char('|'));
}
QString joined(const QList<int> &pids) {
    QStringList out;
    for (int pid : pids) out << QString::number(pid);
    return out.join(QLatin1Char(' '));
}
// The answers are put together without a separator, so "yesnono" stands for yes, no, no.
QString yes(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }
// Three results stay apart: "none" where no row was found, "-" where the row holds NULL, and
// otherwise the value.
QString found(const std::optional<QVariant> &v) { return v ? text(*v) : QStringLiteral("none"); }

using Read = std::function<QString(db::Connection &)>;
// Test data can only carry the name of a read, so this table turns that name into the call and its
// result into one text to compare.
const QHash<QString, Read> &readsByName() {
    using People::KeypadAs;
    // The table is built once. Its lambdas capture nothing and get the connection as an argument,
    // so the same entries serve each data row's new database.
    static const QHash<QString, Read> reads{
        {"names", [](db::Connection &cn) { return joined(People::names(cn)); }},
        {"namesFrom 2", [](db::Connection &cn) { return joined(People::namesFrom(cn, 2)); }},
        {"unweighted", [](db::Connection &cn) { return joined(People::unweighted(cn)); }},
        {"pidsNotIn none", [](db::Connection &cn) { return joined(People::pidsNotIn(cn, {})); }},
        {"pidsNotIn 0", [](db::Connection &cn) { return joined(People::pidsNotIn(cn, {0})); }},
        {"pidsNotIn 0 and a float 2", [](db::Connection &cn) { return joined(People::pidsNotIn(cn, {0, 2.0f})); }},
        {"count all", [](db::Connection &cn) { return QString::number(People::count(cn, People::Rows::All)); }},
        {"count participating",
         [](db::Connection &cn) { return QString::number(People::count(cn, People::Rows::Participating)); }},
        {"isParticipating 2 3 9",
         [](db::Connection &cn) {
             // The three cases are a participant marked -1, one marked 0, and a PID with no row,
             // which counts as not participating.
             return yes(People::isParticipating(cn, 2)) + yes(People::isParticipating(cn, 3)) +
                    yes(People::isParticipating(cn, 9));
         }},
        {"lastChanged 0 3 9",
         [](db::Connection &cn) {
             // PID 0 has a saved time, PID 3 has a row with NULL, and PID 9 has no row, so each
             // outcome of found() comes up once.
             return found(People::lastChanged(cn, 0)) + QLatin1Char('|') + found(People::lastChanged(cn, 3)) +
                    QLatin1Char('|') + found(People::lastChanged(cn, 9));
         }},
        {"readPeople's LastChanged",
         [](db::Connection &cn) {
             QStringList out;
             for (const Person &p : People::readPeople(cn)) out << text(p.LastChanged);
             return out.join(QLatin1Char('|'));
         }},
        {"keypadHolders",
         [](db::Connection &cn) {
             QStringList out;
             for (const People::KeypadHolder &h : People::keypadHolders(cn))
                 out << text(h.PID) + QLatin1Char(' ') + text(h.PersonName) + QLatin1Char(' ') + text(h.Keypad);
             return out.join(QLatin1Char('|'));
         }},
        {"keypadHeld",
         [](db::Connection &cn) {
             // The last argument is a PID whose own keypad is not counted. Keypad 2 is held by
             // participant 2 alone, so leaving out 2 gives no and leaving out 5 gives yes.
             return yes(People::keypadHeld(cn, 3, KeypadAs::Whole)) + yes(People::keypadHeld(cn, 3, KeypadAs::Number)) +
                    yes(People::keypadHeld(cn, 7.0, KeypadAs::Number)) +
                    yes(People::keypadHeld(cn, 2, KeypadAs::Whole, QVariant(2))) +
                    yes(People::keypadHeld(cn, 2, KeypadAs::Whole, QVariant(5)));
         }},
        {"openWithoutPasswords",
         [](db::Connection &cn) {
             db::Recordset rs;
             People::openWithoutPasswords(rs, cn);
             QStringList fields, pids;
             // The field names come ahead of the PIDs in the answer, so a password column that
             // slipped into the query would show even if the rows were right.
             for (int i = 0; i < rs.FieldCount(); ++i) fields << rs.FieldName(i);
             for (; !rs.eof(); rs.MoveNext()) pids << rs.value(QStringLiteral("PID")).toString();
             return fields.join(QLatin1Char(',')) + QLatin1Char(' ') + pids.join(QLatin1Char(' '));
         }},
    };
    return reads;
}

} // namespace

// Each test builds its own People table and compares what the reads return as text or lists. Qt
// Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// added there.
class tst_people : public QObject {
    Q_OBJECT

private slots:
    void readsEveryRowByPID_data() {
        // The names and types given here must match the QFETCH lines of the test, since they are
        // only checked when it runs.
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QStringList>("read");
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        // The flags are written as -1 and expected as 1: a nonzero mark reads as set.
        QTest::newRow("written out of order") << kColumns
                                              << QList<QVariantList>{{3, "Cy", 0, -1, "c"},
                                                                     {0, "Facilitator", 0, 0, null},
                                                                     {2, "Bo", 0, 0, ""},
                                                                     {1, "Combined", -1, -1, null}}
                                              << QStringList{"0 Facilitator - 0 0", "1 Combined - 1 1", "2 Bo  0 0",
                                                             "3 Cy c 0 1"};
        // 2.5 must neither be cut to 2 nor come ahead of it, though it is written first.
        QTest::newRow("a fractional number stays as stored")
            << kColumns << QList<QVariantList>{{2.5, "Half", 0, -1, null}, {2, "Two", 0, -1, null}}
            << QStringList{"2 Two - 0 1", "2.5 Half - 0 1"};
        QTest::newRow("a NULL name reads as empty") << kColumns << QList<QVariantList>{{0, null, 0, 0, null}}
                                                    << QStringList{"0  - 0 0"};
        // Columns the table lacks must not fail the read: both flags come back as 0 and the
        // password as NULL.
        QTest::newRow("an older file without the flags or a password")
            << QStringLiteral("PID INT, PersonName TEXT") << QList<QVariantList>{{2, "Bo"}, {0, "Facilitator"}}
            << QStringList{"0 Facilitator - 0 0", "2 Bo - 0 0"};
        // An empty table gives an empty list, not an error.
        QTest::newRow("no rows") << kColumns << QList<QVariantList>{} << QStringList{};
    }
    void readsEveryRowByPID() {
        QFETCH(QString, columns);
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QStringList, read);
        auto cn = peopleTable(QStringLiteral("people"), columns, rows);
        QStringList out;
        for (const Person &p : People::readPeople(*cn)) out << shown(p);
        QCOMPARE(out, read);
    }

    void aRowWithoutANumberIsRefused() {
        auto cn = peopleTable(QStringLiteral("nopid"), kColumns, {{QVariant(QMetaType::fromType<int>()), "Nobody", 0, 0, ""}});
        // The read has to fail as a whole. Taking the NULL as 0 would turn this row into the
        // participant that the other tests call the facilitator.
        QVERIFY(QvTest::errorOf([&] { People::readPeople(*cn); }) != 0);
    }

    void oneParticipant() {
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        auto cn = peopleTable(QStringLiteral("one"), kColumns,
                              {{3, "Cy", 0, -1, null}, {0, "Facilitator", 0, 0, null}, {2, null, 0, 0, null}, {1, "Combined", -1, -1, null}});
        // With value_or a missing row becomes an empty text and fails the comparison, where
        // value() would throw.
        QCOMPARE(People::nameOf(*cn, 3).value_or(QVariant()).toString(), QStringLiteral("Cy"));
        // A PID given as a double finds the same row as the integer.
        QCOMPARE(People::nameOf(*cn, 3.0).value_or(QVariant()).toString(), QStringLiteral("Cy"));
        // The optional tells whether the row exists, the variant inside it whether the name is
        // NULL. A caller has to look at both.
        QVERIFY(People::nameOf(*cn, 2).has_value());
        QVERIFY(People::nameOf(*cn, 2)->isNull());   // a row without a name
        QVERIFY(!People::nameOf(*cn, 7).has_value());
        // 2.5 must not be cut to 2, which does have a row.
        QVERIFY(!People::nameOf(*cn, 2.5).has_value());
        QCOMPARE(shown(People::person(*cn, 3).value()), QStringLiteral("3 Cy - 0 1"));
        QCOMPARE(shown(People::person(*cn, 1).value()), QStringLiteral("1 Combined - 1 1"));
        QVERIFY(!People::person(*cn, 7).has_value());
        QVERIFY(People::exists(*cn, 1));
        QVERIFY(!People::exists(*cn, 4));
        // The result is in PID order although 3 was written first. A PID that no row has, such as
        // 9 below, takes nothing out.
        QCOMPARE(People::pidsExcept(*cn, 2), (QList<int>{0, 1, 3}));
        QCOMPARE(People::pidsExcept(*cn, 9), (QList<int>{0, 1, 2, 3}));
    }

    void namesInTheStoredOrder_data() {
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QStringList>("read");   // "PID:type name" in the order read, a NULL name as "-"
        // How many PIDs are greater than 1. In the first row these are 3 and 2, so the count is 2.
        QTest::addColumn<qint64>("aboveOne");
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        QTest::newRow("written out of order") << QList<QVariantList>{{3, "Cy", 0, -1, null},
                                                                     {0, "Facilitator", 0, 0, null},
                                                                     {2, null, 0, 0, null},
                                                                     {1, "Combined", -1, -1, null}}
                                              << QStringList{"3:double Cy", "0:double Facilitator", "2:double -",
                                                             "1:double Combined"}
                                              << qint64(2);
        // The REAL column turns the text "7" into a double when it is stored, hence "7:double".
        // Both 1.5 and 7 lie above 1.
        QTest::newRow("a fractional and a text number as stored")
            << QList<QVariantList>{{1.5, "Half", 0, -1, null}, {"7", "Text", 0, -1, null}}
            << QStringList{"1.5:double Half", "7:double Text"} << qint64(2);
        // The bound itself is not counted: 1 is not above 1, so the count is 0.
        QTest::newRow("only the facilitator and the combined")
            << QList<QVariantList>{{1, "Combined", -1, -1, null}, {0, "Facilitator", 0, 0, null}}
            << QStringList{"1:double Combined", "0:double Facilitator"} << qint64(0);
        QTest::newRow("no rows") << QList<QVariantList>{} << QStringList{} << qint64(0);
    }
    void namesInTheStoredOrder() {
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QStringList, read);
        QFETCH(qint64, aboveOne);
        auto cn = peopleTable(QStringLiteral("stored"), kColumns, rows);
        QStringList out;
        // The type name is compared along with the value, because a PID turned into an integer on
        // the way would give the same text for 3.
        for (const People::StoredName &p : People::namesAsStored(*cn))
            out << p.first.toString() + QLatin1Char(':') + QLatin1String(p.first.typeName()) + QLatin1Char(' ') +
                       (p.second.isNull() ? QStringLiteral("-") : p.second.toString());
        QCOMPARE(out, read);
        QCOMPARE(People::countAbove(*cn, 1), aboveOne);
    }

    // The PIDs read alone come in the PID key's order where the file has the
    // key, else in the order the rows were written.
    void pidsInTheOrderTheQueryGives_data() {
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("with the PID key") << true << QStringList{"0", "1", "2", "3"};
        QTest::newRow("without a key") << false << QStringList{"3", "0", "2", "1"};
    }
    void pidsInTheOrderTheQueryGives() {
        QFETCH(bool, keyed);
        QFETCH(QStringList, read);
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        auto cn = peopleTable(QStringLiteral("pids"), kColumns,
                              {{3, "Cy", 0, -1, null}, {0, "Facilitator", 0, 0, null}, {2, "Bo", 0, 0, null}, {1, "Combined", -1, -1, null}});
        // The index leaves the rows where they are. It changes the order because SQLite can answer
        // a query for the PID alone from the index, which is sorted. Being unique, it can only be
        // made while no PID occurs twice.
        if (keyed) cn->Execute(QStringLiteral("CREATE UNIQUE INDEX Pkey ON People (PID)"));
        QStringList out;
        for (const QVariant &pid : People::pidsAsStored(*cn)) out << pid.toString();
        QCOMPARE(out, read);
    }

    // Each named read over one small table: in PID order whatever order the
    // rows were written in, the values as stored, a bound value compared as SQL does.
    void namedReads_data() {
        // The text must be a key of readsByName, letter for letter.
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("answer");
        QTest::newRow("every name") << "names" << "0 Facilitator|1 Combined|2 -|3 Cy|5 Ed";
        // The starting PID is itself part of the result.
        QTest::newRow("names from 2 on") << "namesFrom 2" << "2 -|3 Cy|5 Ed";
        // The weights are 0 for 1 and 5, and NULL for 3. Participants 0 and 2 have weights of 1
        // and 1.5 and stay out.
        QTest::newRow("without a weight: 0 or NULL") << "unweighted" << "1 Combined|3 Cy|5 Ed";
        // An empty list leaves nobody out, and the query must still be valid with no values to
        // bind.
        QTest::newRow("every PID") << "pidsNotIn none" << "0 1 2 3 5";
        QTest::newRow("every PID but the facilitator") << "pidsNotIn 0" << "1 2 3 5";
        // The float 2 equals the stored 2.0, so participant 2 is left out just as with an integer.
        QTest::newRow("two left out, one bound as a float") << "pidsNotIn 0 and a float 2" << "1 3 5";
        QTest::newRow("every row counted") << "count all" << "5";
        // These are 1, 2 and 5: the combined participant's row counts too.
        QTest::newRow("the participating counted") << "count participating" << "3";
        QTest::newRow("one participant participating") << "isParticipating 2 3 9" << "yesnono";
        QTest::newRow("when one participant saved") << "lastChanged 0 3 9" << "2026-01-02T03:04:05|-|none";
        QTest::newRow("when each saved, by PID") << "readPeople's LastChanged" << "2026-01-02T03:04:05|-|2026-02-01T00:00:00|-|-";
        QTest::newRow("the keypads held") << "keypadHolders" << "2 - 2|3 Cy 3.7|5 Ed 7";
        // 3.7 is keypad 3 read whole, not read as a number; the text 7 is 7.
        QTest::newRow("a keypad held, whole or as a number") << "keypadHeld" << "yesnoyesnoyes";
        QTest::newRow("the rows for a host, without the password")
            << "openWithoutPasswords" << "PID,PersonName,Combined,Participating,Keypad,Weight,LastChanged 0 1 2 3 5";
    }
    void namedReads() {
        QFETCH(QString, read);
        QFETCH(QString, answer);
        auto cn = participants();
        // A name missing from the table would give an empty function, and calling that throws.
        // This check fails first and prints the name.
        QVERIFY2(readsByName().contains(read), qPrintable(read));
        QCOMPARE(readsByName().value(read)(*cn), answer);
    }

    // The participating mark as SQL compares it with 0: NULL and a stored 0
    // (also one written as the text "0") are out, any other text is in.
    void participatingAsTheQueryCompares_data() {
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<bool>("in");
        QTest::newRow("-1") << QVariant(-1) << true;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        // The INT column converts this text to the number 0 on storing, so it compares like a
        // plain 0.
        QTest::newRow("the text 0") << QVariant(QStringLiteral("0")) << false;
        // Text that is no number stays text in an INT column, and SQLite ranks text above numbers,
        // so it differs from 0 even when the word is "no".
        QTest::newRow("a word") << QVariant(QStringLiteral("no")) << true;
        QTest::newRow("NULL") << QVariant(QMetaType::fromType<int>()) << false;
    }
    void participatingAsTheQueryCompares() {
        QFETCH(QVariant, mark);
        QFETCH(bool, in);
        const QVariant null = QVariant(QMetaType::fromType<QString>());
        auto cn = peopleTable(QStringLiteral("participating"), kColumns,
                              {{3, "Cy", 0, mark, null}, {1, "Combined", -1, -1, null}, {2, "Bo", 0, -1, null},
                               {0, "Facilitator", 0, -1, null}});
        // Participants 0 and 1 are marked as participating but are not above 1, and 2 is marked in
        // each run, so only 3 depends on the mark under test. The result is in PID order, though 3
        // was written before 2.
        QCOMPARE(People::participatingAbove(*cn, 1), in ? (QList<int>{2, 3}) : (QList<int>{2}));
    }
};

QV_TEST_MAIN(tst_people)

} // namespace tests_people
#include "tst_people.moc"
