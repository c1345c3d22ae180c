// Reading model tables: a text column that may be NULL reads as empty text, a
// number is taken only when it holds a value, and Boolean and key columns must
// not be NULL. Column names are matched without regard to case. A value that
// cannot be taken throws a QvError that names the column.
#pragma once
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class ModelQuestions;
class ProgressWindow;

namespace LoadRead {

constexpr int ErrInvalidUseOfNull = 94;

// The columns of a query's rows (Connection::forEachRow fills names), each
// found by name once, without regard to case; -1 for a column the rows lack.
struct RowColumns {
    QStringList names;
    int operator()(const char *column);
    // The columns of a list of names, found with the first row and kept:
    // their positions in the list's order.
    template <size_t N>
    const int *find(const char *const (&columns)[N]) {
        if (mPositions.empty())
            for (const char *c : columns) mPositions.push_back((*this)(c));
        return mPositions.data();
    }
    // The text of a column, empty for Null or a column the rows lack.
    static QString text(const QVariant *row, int column) {
        return column < 0 || row[column].isNull() ? QString() : row[column].toString();
    }

private:
    QList<QPair<const char *, int>> mFound;
    std::vector<int> mPositions;
};

// The raw value; throws when the set has no such column.
QVariant raw(db::Recordset &rs, const QString &column);
// NULL as empty text.
QString text(db::Recordset &rs, const QString &column);
// Throws when NULL.
QString requiredText(db::Recordset &rs, const QString &column);
// Stored -1/0 (any number other than 0 is true; "True"/"False" are read too); throws when NULL.
bool boolean(db::Recordset &rs, const QString &column);
// Throws when NULL or not a number.
double number(db::Recordset &rs, const QString &column);
// False (and out untouched) when NULL; throws when not a number.
bool optionalNumber(db::Recordset &rs, const QString &column, double &out);

// The same readings of a row read in place (Connection::readRows), the
// column by its position (RowColumns; -1 for one the rows lack, which
// throws as a missing column does) and named by name in what they throw.
QString text(const db::QueryRow &row, int column);
QString requiredText(const db::QueryRow &row, int column, const char *name);
bool boolean(const db::QueryRow &row, int column, const char *name);
double number(const db::QueryRow &row, int column, const char *name);
bool optionalNumber(const db::QueryRow &row, int column, const char *name, double &out);
// The text of a column the rows must have, Null as empty text.
QString columnText(const db::QueryRow &row, int column, const char *name);

// What a long open is doing. From the moment an open has taken 2 s a
// progress window says the stage it is at and keeps painting; outside an
// open both do nothing. A reader of a large table ticks for each row.
void openStage(const QString &what);
void openTick();
// The open under way, held by the open for its whole duration; what the two
// above say goes to its progress window, made by the asker of the model
// (over its window).
class OpenProgress {
public:
    // command: the window's title, the open as the user asked for it
    // ("Opening sample.ahp..."); the stages are its text.
    explicit OpenProgress(ModelQuestions &asker, const QString &command = QString());
    ~OpenProgress();
    OpenProgress(const OpenProgress &) = delete;
    OpenProgress &operator=(const OpenProgress &) = delete;

    static OpenProgress *current();
    void stage(const QString &what);
    void tick() {
        if ((++mRows & 0x1fff) == 0) tickWindow();
    }

private:
    static void tickWindow();
    OpenProgress *mOuter;
    quint32 mRows = 0;
    std::unique_ptr<ProgressWindow> mWindow;
};

// Converts a stored value to a number or throws a type mismatch naming what.
double toNumber(const QVariant &v, const QString &what);
bool toBoolean(const QVariant &v, const QString &what);

// The leading number of a text, as the classic Val reads it: blanks skipped,
// an optional sign, digits, a decimal point, an exponent; 0 when none.
double Val(const QString &text);

// The number after the one-letter prefix of an ID ("N12" gives 12), or -1
// when the rest is not a whole number.
int idNumber(const QString &id, QChar prefix);

// The defined size of a text column as the model file declares it
// (CHECK(length(col) <= n)), or fallback when it declares none.
int fieldSize(db::Connection &cn, const QString &table, const QString &column, int fallback = 255);

} // namespace LoadRead
