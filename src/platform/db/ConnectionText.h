// Writing a connection string pair by pair, in the form that
// db::Connection::parseConnectionString reads back: a value holding ';' or
// '"', or with blanks at either end, is written in double quotes with any
// '"' inside doubled. No value is ever pasted into the text as it stands.
#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace db {
QString joinConnectionString(const QList<QPair<QString, QString>> &pairs);
}
