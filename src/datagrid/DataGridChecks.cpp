// Checks of a data-grid cell's text shared by the typed entry and the paste.
#include "datagrid/DataGridChecks.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/modCheckers.h"
#include "model/LoadRead.h"
#include "model/ops/WriteSupport.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"

#include <cmath>

namespace DataGridChecks {

// Gives an empty string when the entry is accepted, otherwise the message to show. The tests run
// from number to range to whole number, and the first that fails decides: in a flexDTShort column
// "40000.5" gets the range message, while "1.5" gets the whole-number one. Column types outside
// the four numeric ones take any text.
QString udColumnRefusal(int dataType, const QString &entry) {
    if (entry.isEmpty()) return QString();
    double limit = 0;
    QString range;
    bool whole = false;
    switch (dataType) {
    case flexDTShort:
        limit = 32767;
        whole = true;
        range = QStringLiteral("Number too large. The allowed range for this column is from -32,767 to 32,767");
        break;
    case flexDTLong:
        limit = 2147483647.0;
        whole = true;
        range = QStringLiteral("Number too large. The allowed range for this column is from -2,147,483,647 to 2,147,483,647");
        break;
    case flexDTSingle:
        limit = 3.402823E38;
        range = QStringLiteral("Wrong entry. The allowed range for this column is -3.402823E38 to -1.401298E-45 for "
                               "negative values; 1.401298E-45 to 3.402823E38 for positive values");
        break;
    case flexDTDouble:
        limit = 1.79769313486231E308;
        range = QStringLiteral("Wrong entry. The allowed range for this column is -1.79769313486231E308 to "
                               "-4.94065645841247E-324 for negative values; 4.94065645841247E-324 to "
                               "1.79769313486231E308 for positive values");
        break;
    default:
        return QString();
    }
    if (!modCheckers::fcnIsNumericText(entry)) return QStringLiteral("Only numbers allowed in this column");
    const double x = Globals::fcnToDouble(entry);
    // The limit holds for both signs, so -32768 is refused in a flexDTShort column. The isfinite
    // test is needed for a NaN, which would pass the comparison with the limit.
    if (!std::isfinite(x) || std::fabs(x) > limit) return range;
    if (whole && x != std::trunc(x)) return QStringLiteral("Only whole numbers allowed in this column");
    return QString();
}

// Lists the same four numeric types as udColumnRefusal; a numeric type added to one switch belongs
// in the other too, or its entries would be stored as typed.
QString storedUDText(int dataType, const QString &entry) {
    switch (dataType) {
    case flexDTShort:
    case flexDTLong:
    case flexDTSingle:
    case flexDTDouble: return Conv::fcnStoredNumberText(entry);
    default: return entry;
    }
}

// The size comes from the schema, or is 15 when the schema gives none, and an open connection's
// own field size then takes precedence.
int dataLimit(const ModelContext &m) {
    int size = Schema::fieldSize(QStringLiteral("AltsData"), QStringLiteral("Data"));
    if (size <= 0) size = 15;
    if (db::Connection *cn = ModelOps::heldConnection(m); cn && cn->isOpen()) {
        int fromFile = size;
        // fromFile starts as size and is assigned only when the read returns, so a read that
        // throws leaves the earlier size in force.
        Guards::Quietly("dataLimit", [&] { fromFile = LoadRead::fieldSize(*cn, QStringLiteral("AltsData"), QStringLiteral("Data"), size); });
        if (fromFile > 0) size = fromFile;
    }
    return size;
}

QString datumTooLong(const QString &datum, int limit, const QString &alternative, const QString &objective) {
    // A text exactly at the limit passes: with a limit of 15, "0.1234567890123" is accepted and
    // one more digit is refused.
    if (datum.size() <= limit) return QString();
    // The five texts go into one arg call, which fills the places in a single pass, so a "%1"
    // inside a name stays as it is. That form takes strings only, hence QString::number for the
    // two sizes.
    return QStringLiteral("The data of \"%1\" under \"%2\" can be at most %3 characters long; \"%4\" has %5. "
                          "Enter it with fewer digits.")
        .arg(alternative, objective, QString::number(limit), datum, QString::number(datum.size()));
}

} // namespace DataGridChecks
