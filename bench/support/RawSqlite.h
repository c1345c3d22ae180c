// SQLite's C library, thinly: the reference side of the benchmarks that set
// the program's reads and writes beside the same work done directly
// (statements prepared once, bound and stepped). Failures throw
// std::runtime_error naming the statement and SQLite's message.
//
//   RawSqlite::Stmt s(db, "INSERT INTO People (PID, PersonName) VALUES (?, ?)");
//   s.bind(1, 2).bind(2, name).run();
//   for (RawSqlite::Stmt q(db, "SELECT NID FROM NodeDefs"); q.row();) ids.push_back(q.text(0));
#pragma once
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace RawSqlite {

[[noreturn]] inline void fail(sqlite3 *db, const std::string &what) {
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// How a statement binds a text. Borrowed: SQLite reads the caller's bytes
// until the statement steps, so the string must live until then (the
// cheaper choice when the texts are kept anyway). Copied: SQLite takes a copy
// at once, for callers that bind temporaries.
enum class Text { Borrowed, Copied };

class Stmt {
public:
    Stmt(sqlite3 *db, const char *sql, Text text = Text::Borrowed) : mDb(db), mText(text) {
        if (sqlite3_prepare_v2(db, sql, -1, &mS, nullptr) != SQLITE_OK) fail(db, sql);
    }
    ~Stmt() { sqlite3_finalize(mS); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    Stmt &bind(int i, int v) { sqlite3_bind_int(mS, i, v); return *this; }
    Stmt &bind(int i, double v) { sqlite3_bind_double(mS, i, v); return *this; }
    Stmt &bind(int i, const std::string &v) {
        sqlite3_bind_text(mS, i, v.data(), int(v.size()), mText == Text::Copied ? SQLITE_TRANSIENT : SQLITE_STATIC);
        return *this;
    }
    Stmt &null(int i) { sqlite3_bind_null(mS, i); return *this; }
    // A row is there to read.
    bool row() {
        const int rc = sqlite3_step(mS);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail(mDb, sqlite3_sql(mS));
        return false;
    }
    // Runs a statement that returns no rows and readies it for the next;
    // returns the rows it changed.
    int run() {
        while (row()) {}
        sqlite3_reset(mS);
        return sqlite3_changes(mDb);
    }
    void reset() { sqlite3_reset(mS); }
    std::string text(int c) const {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(mS, c));
        return t ? std::string(t, size_t(sqlite3_column_bytes(mS, c))) : std::string();
    }
    double number(int c) const { return sqlite3_column_double(mS, c); }
    int integer(int c) const { return sqlite3_column_int(mS, c); }
    bool isNull(int c) const { return sqlite3_column_type(mS, c) == SQLITE_NULL; }

private:
    sqlite3 *mDb;
    Text mText;
    sqlite3_stmt *mS = nullptr;
};

// Runs statements that return no rows.
inline void exec(sqlite3 *db, const char *sql) {
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string m = err ? err : "";
        sqlite3_free(err);
        throw std::runtime_error(std::string(sql) + ": " + m);
    }
}

} // namespace RawSqlite
