// Moving rows between databases and building SQL text. Values always travel
// as bound parameters, so no text needs its quotes changed on the way.
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "common/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/QvError.h"

#include <cmath>

// Rows are committed in batches, so a false return can still leave earlier batches in the target;
// only the unfinished batch is rolled back.
bool ModelContext::copyData(db::Connection &rFromDB, db::Connection &rToDB, const QString &rFromName, const QString &rToName) {
    bool open = false;
    try {
        db::Recordset from;
        from.Open(rFromName, rFromDB);
        db::Recordset to;
        to.Open(rToName, rToDB);
        rToDB.BeginTrans();
        // Set only once BeginTrans has succeeded, so a failure before that never rolls back a
        // transaction this call did not start.
        open = true;
        int count = 0;
        while (!from.eof()) {
            to.AddNew();
            // Columns are matched by name, so the two tables may order them differently.
            for (int i = 0; i < from.FieldCount(); ++i) to.Fields(from.FieldName(i)) = from.value(i);
            to.Update();
            from.MoveNext();
            // With 2500 rows, this commits after rows 1000 and 2000, and the commit after the loop
            // takes the last 500.
            if (++count == 1000) {
                rToDB.CommitTrans();
                rToDB.BeginTrans();
                count = 0;
            }
        }
        rToDB.CommitTrans();
        return true;
    } catch (const QvError &e) {
        if (open && rToDB.inTransaction()) {
            // A failing rollback is swallowed so that the user sees the error that stopped the
            // copy.
            try { rToDB.RollbackTrans(); } catch (const QvError &) {}
        }
        ShowError(e.message(), e.number());
        return false;
    }
}

void ModelContext::ShowError(const QString &description, int number) {
    const QString text = QStringLiteral("The following Error occurred:") + QStringLiteral("\r\n\r\n") + description +
                         QStringLiteral("\r\n") + QStringLiteral("Number: ") + QString::number(number);
    Globals::subBeep();
    questions().say(text);
}

void ModelContext::MsgBar(const QString &rsMsg, bool rPauseFlag) {
    // An empty message is dropped even with rPauseFlag set, so the wait suffix never appears
    // alone.
    if (rsMsg.isEmpty()) return;
    questions().say(rPauseFlag ? rsMsg + QStringLiteral(", please wait...") : rsMsg);
}

QString ModelContext::awkToInsertSql(const QString &TableName, const QStringList &fields, QVariantList &values) {
    // Pairs of (column, value); an exact half rounds to the even neighbour,
    // and a field beyond the list reads as the empty text.
    const int pairs = int(std::nearbyint(fields.size() / 2.0));
    QStringList cols, marks;
    values.clear();
    // Three fields give 1.5, so two pairs, the second with an empty value; five give 2.5, so two
    // pairs, and the fifth field is dropped.
    for (int k = 1; k <= pairs; ++k) {
        cols << db::quoteIdent(fields.value(2 * k - 2));
        marks << QStringLiteral("?");
        values << fields.value(2 * k - 1);
    }
    return QStringLiteral("insert into ") + db::quoteIdent(TableName) + QStringLiteral("(") + cols.join(QLatin1Char(',')) +
           QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
}

// Changes text in place and also returns it. checkFrom counts from 1, and earlier quotes stay
// single: a'b'c with checkFrom 3 becomes a'b''c. A second call would double the quotes again.
QString ModelContext::DoubleUpSingleQuotes(QString &text, qint16 checkFrom) {
    const qsizetype at = text.indexOf(QLatin1Char('\''), std::max<qsizetype>(0, checkFrom - 1));
    if (at < 0) return text;
    QString rest = text.mid(at + 1);
    rest.replace(QLatin1Char('\''), QStringLiteral("''"));
    text = text.left(at) + QStringLiteral("''") + rest;
    return text;
}
