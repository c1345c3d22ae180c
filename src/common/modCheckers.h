// Small checks and lookups many areas share. The collection checks are
// templates over the collection shape (platform/KeyedCollection.h) so they take
// any record type.
#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace modCheckers {

// ---- update check -----------------------------------------------------------------
// Due when the machine-wide "Maintenance"\"LastUpdated" is missing or not a
// date, or when at least intervalDays (with the fraction of a day) have passed
// since it. The no-argument form uses gUpdatesInterval and the current time.
bool fcnUpdateCheckDue();
bool fcnUpdateCheckDue(int intervalDays, const QDateTime &now);
// Records now as the last update check (machine-wide, ISO form; needs write access).
void subSaveLastUpdated(const QDateTime &now);

// ---- database catalogue ------------------------------------------------------------
// Both open a second connection of their own and close it before returning,
// so the model connection is never disturbed. An empty connection string (and
// fcnColumnExists always) means the current main window's model database;
// when the first open fails, the window's model connection is rebuilt and the
// model's database tried once more. Tables: exact name, case included, views
// and system tables counted. Columns: name without regard to case. They throw
// QvError when the database cannot be opened; fcnColumnExists also when the
// table does not exist.
bool fcnTableExists(const QString &tableName, const QString &connectionString = QString());
bool fcnColumnExists(const QString &columnName, const QString &tableName);
// The same on a given database only (no model fallback).
bool fcnColumnExistsIn(const QString &columnName, const QString &tableName, const QString &connectionString);

// ---- participants and grid columns -----------------------------------------------------
// True when pid is among the active participants (entries from 1; entry 0 is
// unused). Throws QvError (subscript out of range) when the list was never set up.
bool fcnIsActivePID(int pid, const std::vector<int> &activePIDs);
// The same for the current main window's ActivePID.
bool fcnIsActivePID(int pid);

// The key of the grid column definition at position pos (records with
// ColumnPos and ColumnKey); false (key untouched) when none or no collection.
// The two-argument form looks in the current main window's mcGridColsDefs.
bool fcnGridColumnKeyAtPos(int pos, QString &key);
template <typename Coll>
bool fcnGridColumnKeyAtPos(const Coll *columns, int pos, QString &key) {
    if (!columns) return false;
    for (const auto &c : *columns) {
        if (int(c.ColumnPos) == pos) {
            key = c.ColumnKey;
            return true;
        }
    }
    return false;
}

// ---- collections and arrays ----------------------------------------------------------
// True when the collection answers for the key, or for the 1-based index;
// false for an absent collection.
template <typename Coll>
bool fcnCollectionHasKey(const Coll *collection, const QString &key) {
    return collection && collection->Exists(key);
}
template <typename Coll>
bool fcnCollectionHasKey(const Coll *collection, int index) {
    return collection && index >= 1 && index <= collection->Count();
}
// A variant key: a whole number is an index, anything else a key text.
template <typename Coll>
bool fcnCollectionHasKey(const Coll *collection, const QVariant &keyOrIndex) {
    const auto t = keyOrIndex.typeId();
    if (t == QMetaType::Int || t == QMetaType::Short || t == QMetaType::LongLong || t == QMetaType::UInt)
        return fcnCollectionHasKey(collection, keyOrIndex.toInt());
    return fcnCollectionHasKey(collection, keyOrIndex.toString());
}

namespace detail {
inline bool sameFType(const QString &f, int type) { return f.trimmed() == QString::number(type); }
inline bool sameFType(int f, int type) { return f == type; }
} // namespace detail

// True when one formula record of the collection has the formula type.
template <typename Coll>
bool fcnCollectionHasFType(const Coll &formulas, int ftype) {
    for (int i = 1; i <= formulas.Count(); ++i)
        if (detail::sameFType(formulas.Item(i).FType, ftype)) return true;
    return false;
}

// True unless index is outside the array.
template <typename T>
bool fcnArrayHasIndex(const std::vector<T> &array, long long index) {
    return index >= 0 && index < static_cast<long long>(array.size());
}

// ---- text -------------------------------------------------------------------------------
// A number as the user types it (the user's separators; Globals::fcnToDouble reads it).
bool fcnIsNumericText(const QString &text);
// Blank, or a number within the currency range (about +-922 337 203 685 477).
bool fcnIsCurrencyOrBlank(const QString &text);
// Every "&" doubled, so that a caption shows it instead of taking an access key.
QString fcnDoubleAmpersands(const QString &text);
// The last line of a grid heading, trimmed and without priority groups; the
// argument receives it as well.
QString fcnLastLineOf(QString &text);

// ---- samples page ------------------------------------------------------------------------
// Finds samples.htm: in the machine-wide "SamplesPath", else in the program's
// folder (qvSamples/) or the share folder, else asks the user to find it and
// keeps the choice machine-wide as "SamplesHtmPath". True and the path when found.
bool fcnFindSamplesPage(QString &path);

} // namespace modCheckers
