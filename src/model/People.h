// The model's participants as its People table holds them: every row in PID
// order, and the few questions about one participant that many places ask.
// Every value is a bound parameter.
#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// One row of People. PID is the number as stored (a file may hold a
// fractional one); each reader types it as its use needs.
struct Person {
    double PID = 0;
    QString PersonName;       // NULL as empty
    QVariant Password;        // as stored: NULL where none was ever set
    bool Combined = false;    // a column an older file lacks reads as false
    bool Participating = false;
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

} // namespace People
