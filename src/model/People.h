// The model's participants as its People table holds them: every row in PID
// order, and the few questions about one participant that many places ask.
// Every value is a bound parameter.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace db {
class Connection;
class Recordset;
}

// One row of People. PID is the number as stored (a file may hold a
// fractional one); each reader types it as its use needs.
struct Person {
    double PID = 0;
    QString PersonName;       // NULL as empty
    QVariant Password;        // as stored: NULL where none was ever set
    bool Combined = false;    // a column an older file lacks reads as false
    bool Participating = false;
    QVariant LastChanged;     // as stored: NULL until the participant's work was first saved
};

namespace People {

// Every row, ordered by PID. Throws QvError for a row without a numeric PID.
QList<Person> readPeople(db::Connection &cn);
// The row of participant pid (pid bound as given); nothing where there is none.
std::optional<Person> person(db::Connection &cn, const QVariant &pid);
// The stored name of participant pid (pid bound as given; a null QVariant for
// a NULL name); nothing where there is no such row.
std::optional<QVariant> nameOf(db::Connection &cn, const QVariant &pid);
// Whether a row of participant pid (bound as given) exists.
bool exists(db::Connection &cn, const QVariant &pid);
// The PIDs of every row but except's, ordered by PID.
QList<int> pidsExcept(db::Connection &cn, const QVariant &except);

// Every row's PID and name as stored (NULL as a null value), in the order the
// table keeps its rows, not by PID: for the readers whose order of
// participants has always been the table's own. Each caller types the values
// as its use needs.
using StoredName = std::pair<QVariant, QVariant>;
QList<StoredName> namesAsStored(db::Connection &cn);
// Every row's PID as stored, read alone without an ORDER BY: the database
// answers it from the file's PID key where there is one, so the order is
// that key's, and the table's own where there is none.
QList<QVariant> pidsAsStored(db::Connection &cn);
// The PIDs above pid (bound as given) of the rows marked participating, by
// PID. The mark is the stored column compared with 0 in SQL, so a text mark
// counts as participating where reading it as a flag would not.
QList<int> participatingAbove(db::Connection &cn, const QVariant &pid);
// How many rows have a PID above pid (bound as given).
qint64 countAbove(db::Connection &cn, const QVariant &pid);

// Every row's PID and name as stored, by PID; the second form from firstPid
// on (bound as given: 2 leaves out the facilitator and the combined).
QList<StoredName> names(db::Connection &cn);
QList<StoredName> namesFrom(db::Connection &cn, const QVariant &firstPid);
// The PIDs of every row whose PID is none of except (each bound as given), by PID.
QList<int> pidsNotIn(db::Connection &cn, const QVariantList &except);
// How many rows there are, of every participant or of those marked
// participating (the mark compared with 0 in SQL).
enum class Rows { All, Participating };
qint64 count(db::Connection &cn, Rows which);
// Whether participant pid (bound as given) has a row marked participating.
bool isParticipating(db::Connection &cn, const QVariant &pid);
// When participant pid (bound as given) last saved: the stored value (NULL
// where never); nothing where there is no such row.
std::optional<QVariant> lastChanged(db::Connection &cn, const QVariant &pid);
// The PID, name and keypad as stored of every row with a keypad, by PID.
struct KeypadHolder {
    QVariant PID, PersonName, Keypad;
};
QList<KeypadHolder> keypadHolders(db::Connection &cn);
// Whether a row (but exceptPid's, where given) holds keypad: the stored
// keypad read as a whole number (Whole, a fraction cut off) or as a number
// (Number) and compared with keypad as bound.
enum class KeypadAs { Whole, Number };
bool keypadHeld(db::Connection &cn, const QVariant &keypad, KeypadAs as, const std::optional<QVariant> &exceptPid = std::nullopt);
// The PID and name as stored of every row without a weight (0 or NULL), by PID.
QList<StoredName> unweighted(db::Connection &cn);
// Opens rs on every row, by PID, with every column but the password, read-only.
// Throws QvError where the table is missing.
void openWithoutPasswords(db::Recordset &rs, db::Connection &cn);

} // namespace People
