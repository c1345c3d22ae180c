// The outside table of a mapped column as the import and the export read
// it: its table, data field and key field looked up in the source's own
// catalog (so a name that is not there is refused before any statement),
// and the statements built from the catalog's names quoted by the driver.
#pragma once
#include <QString>

class ExternalConnection;
class QSqlError;
struct clsGridColumn;

namespace MappedSource {

struct Names {
    QString table, field, key;   // as the catalog spells them
    int fieldSize = 0;           // defined size of a text data field, else 0
    int keySize = 0;             // defined size of a text key field, else 0
    bool fieldIsText = false;
};

// Throws QvError naming what is missing.
Names catalogNames(const ExternalConnection &cn, const clsGridColumn &def);
// SELECT data, key FROM table.
QString selectText(const ExternalConnection &cn, const Names &n);
// UPDATE table SET data = ? WHERE key = ?, and INSERT INTO table (key, data) VALUES (?, ?).
QString updateText(const ExternalConnection &cn, const Names &n);
QString insertText(const ExternalConnection &cn, const Names &n);
QString driverError(const QSqlError &e);

} // namespace MappedSource
