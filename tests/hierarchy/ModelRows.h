// The rows a query of a model file returns, for the hierarchy tests that
// check what a command wrote: each row its fields joined by "|".
#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantList>

namespace QvTest {
inline QStringList rows(db::Connection &cn, const QString &sql, const QVariantList &values = {}) {
    db::Recordset rs;
    rs.Open(sql, cn, values);
    QStringList out;
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldCount(); ++i) cells << rs.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
} // namespace QvTest
