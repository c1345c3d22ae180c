// Checks of a data-grid cell's text that hold for a typed entry and for a
// pasted one alike.
#pragma once
#include <QString>

namespace DataGridChecks {

// Why a user-defined column of the given grid data type refuses an entry;
// empty when it takes it (text columns take anything).
QString udColumnRefusal(int dataType, const QString &entry);

} // namespace DataGridChecks
