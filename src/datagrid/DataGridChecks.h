// Checks of a data-grid cell's text that hold for a typed entry and for a
// pasted one alike.
#pragma once
#include <QString>

class ModelContext;

namespace DataGridChecks {

// Why a user-defined column of the given grid data type refuses an entry;
// empty when it takes it (text columns take anything).
QString udColumnRefusal(int dataType, const QString &entry);
// What a user-defined column of that type stores for an entry it takes: a
// number column's number in the C form (Conv::fcnStoredNumberText), a text
// column's text as it stands.
QString storedUDText(int dataType, const QString &entry);

// How many characters the model file keeps of one datum (a cost or a
// covering objective's datum): the width of the data column of the open
// model, else of the schema's.
int dataLimit(const ModelContext &m);
// Why a datum cannot be kept for an alternative under an objective (or
// "Costs"): it is longer than the model file holds and no save could write
// it. Empty when it fits.
QString datumTooLong(const QString &datum, int limit, const QString &alternative, const QString &objective);

} // namespace DataGridChecks
