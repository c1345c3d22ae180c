// The model code writes its statements once, in the form SQLite reads. A
// PostgreSQL server reads most of them as they are; this turns the rest into
// the server's form:
//  - quoted names ("NodeDefs", [NodeDefs]) are folded to lower case, as the
//    server folds the unquoted names that the tables are created with;
//  - LIKE compares without regard to case, as SQLite's does (ILIKE);
//  - COLLATE NOCASE is dropped: key columns compare without case by their type;
//  - IFNULL becomes COALESCE;
//  - each ORDER BY term without a NULLS rule gets SQLite's (Nulls first when
//    ascending, last when descending), so rows come in the file's order;
//  - INSERT OR REPLACE / OR IGNORE become INSERT ... ON CONFLICT on the
//    table's primary key (keyOf gives it; an empty key leaves a plain INSERT).
// Texts in single quotes are never changed.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

QString pgStatement(const QString &sql, const std::function<QStringList(const QString &table)> &keyOf);

} // namespace db
