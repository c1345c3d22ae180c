/*
 * Turns the CREATE TABLE text that SQLite keeps into an editable TableDef and turns an edited
 * TableDef back into a table. readTable splits the text into columns, key and constraints;
 * createSql joins them again; rebuild copies the rows between the two forms through SQL
 * expressions held per column. RebuildPlan keeps one edited TableDef per table, under its
 * lower-case name, until a flush hands it to rebuild. Nothing here opens a transaction, so a
 * caller that needs all or nothing has to hold one around these calls.
 */
#include "model/upgrade/TableRebuild.h"

#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace Upgrade {

namespace {

// Splits the text between CREATE TABLE's parentheses at its top-level commas.
QStringList splitDefinitions(const QString &body) {
    // A comma separates only at depth 0 and outside quotes: "a DECIMAL(10,2), b TEXT" gives two
    // parts, because the comma in (10,2) is met at depth 1.
    QStringList out;
    QString cur;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        // A doubled quote inside quoted text closes the quote and opens it again at the next
        // character, so 'it''s, ok' still hides its comma.
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) quote = c;
        else if (c == QLatin1Char('[')) quote = QLatin1Char(']');
        else if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

// The first word of a definition, without its quotes, and where it ends.
QString firstName(const QString &def, qsizetype *end = nullptr) {
    qsizetype i = 0;
    QString name;
    if (def.isEmpty()) return name;
    const QChar open = def[0];
    QChar close;
    if (open == QLatin1Char('"') || open == QLatin1Char('`') || open == QLatin1Char('\'')) close = open;
    else if (open == QLatin1Char('[')) close = QLatin1Char(']');
    if (!close.isNull()) {
        for (i = 1; i < def.size(); ++i) {
            if (def[i] == close) {
                // Two closing quotes in a row stand for one in the name, so "a""b" reads as a"b. A
                // bracketed name has no such form and ends at its first closing bracket.
                if (close != QLatin1Char(']') && i + 1 < def.size() && def[i + 1] == close) {
                    name += close;
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            name += def[i];
        }
    } else {
        while (i < def.size() && !def[i].isSpace() && def[i] != QLatin1Char('(')) name += def[i++];
    }
    if (end) *end = i;
    return name;
}

// The column names of "(a, "b", [c])".
QStringList nameList(const QString &text) {
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
    QStringList out;
    if (open < 0 || close < open) return out;
    // firstName drops whatever follows a column's name, so ("a", b DESC) gives a and b.
    for (const QString &part : splitDefinitions(text.mid(open + 1, close - open - 1))) out << firstName(part);
    return out;
}

// The word boundary keeps a column called Checked from passing for a CHECK constraint, and a
// quoted column name begins with its quote and so never matches.
bool isConstraint(const QString &def) {
    static const QRegularExpression re(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|CHECK|FOREIGN)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(def).hasMatch();
}

bool isPrimaryKeyConstraint(const QString &def, QString *name, QStringList *cols) {
    static const QRegularExpression re(QStringLiteral("^(?:CONSTRAINT\\s+(\\S+)\\s+)?PRIMARY\\s+KEY\\s*\\("),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(def);
    if (!m.hasMatch()) return false;
    if (name) *name = m.captured(1).isEmpty() ? QString() : firstName(m.captured(1));
    // The pattern ends on the opening parenthesis, so one character back from the end of the match
    // is where the column list starts.
    if (cols) *cols = nameList(def.mid(m.capturedEnd() - 1));
    return true;
}

} // namespace

// Compares without regard to case, as SQLite does with column names.
int TableDef::indexOf(const QString &column) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The name is a parameter because rebuild first creates the new form under a temporary name.
// Column texts go in as they stand, then the key, then the other constraints.
QString TableDef::createSql(const QString &asName) const {
    QStringList parts;
    for (const ColumnDef &c : columns) parts << c.sql;
    if (!key.isEmpty()) {
        QStringList k;
        for (const QString &c : key) k << db::quoteIdent(c);
        parts << (keyName.isEmpty() ? QString() : QStringLiteral("CONSTRAINT %1 ").arg(db::quoteIdent(keyName))) +
                     QStringLiteral("PRIMARY KEY (%1)").arg(k.join(QStringLiteral(", ")));
    }
    parts << constraints;
    // The three-argument arg() fills all places in one pass, so a %1 inside a column's default or
    // a CHECK text is not taken for a place to fill.
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)%3").arg(db::quoteIdent(asName), parts.join(QStringLiteral(",\n  ")), tail);
}

TableDef readTable(db::Connection &cn, const QString &table) {
    const QVariant sqlV = cn.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    if (sqlV.isNull()) throw QvError(QvError::Generic, QStringLiteral("the table %1 is missing").arg(table));
    const QString sql = sqlV.toString();
    TableDef t;
    // The name is read back in its stored spelling, so a table asked for in another case keeps its
    // own spelling after the rebuild.
    t.name = cn.Scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table}).toString();
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open) throw QvError(QvError::Generic, QStringLiteral("the definition of the table %1 cannot be read").arg(table));
    t.tail = sql.mid(close + 1);
    static const QRegularExpression inlineKey(QStringLiteral("\\bPRIMARY\\s+KEY(\\s+(ASC|DESC))?(\\s+AUTOINCREMENT)?\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const QString &part : splitDefinitions(sql.mid(open + 1, close - open - 1))) {
        if (isConstraint(part)) {
            QString name;
            QStringList cols;
            if (isPrimaryKeyConstraint(part, &name, &cols)) {
                t.keyName = name;
                t.key = cols;
            } else {
                t.constraints << part;
            }
            continue;
        }
        ColumnDef c;
        c.name = firstName(part);
        c.sql = part;
        // By default a column is copied from itself. Name and source are separate, so an edit can
        // rename a column and still draw on the old one.
        c.source = QStringLiteral("o.") + db::quoteIdent(c.name);
        // A key given on the column itself becomes the table's key, so
        // that the key can be edited like any other.
        if (inlineKey.match(part).hasMatch()) {
            // "ID INTEGER PRIMARY KEY NOT NULL" keeps its type and NOT NULL here and leaves the
            // key to createSql. Left in place, it would give the new table two primary keys.
            c.sql = QString(part).remove(inlineKey);
            t.key = {c.name};
        }
        t.columns << c;
    }
    return t;
}

void rebuild(db::Connection &cn, const TableDef &def) {
    // The indexes of the old form, made again where their columns are left.
    struct Ix { QString sql; QStringList cols; };
    QList<Ix> indexes;
    {
        QStringList names;
        QList<QPair<QString, QString>> found;
        // Indexes without SQL text are those SQLite makes itself for keys and UNIQUE; the new
        // CREATE TABLE brings its own.
        cn.forEachRow(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE "
                                     "AND sql IS NOT NULL"),
                      {def.name}, names, [&](QVariant *v) { found.append({v[0].toString(), v[1].toString()}); });
        for (const auto &f : found) {
            Ix ix;
            ix.sql = f.second;
            QStringList n2;
            cn.forEachRow(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {f.first}, n2,
                          [&](QVariant *v) { ix.cols << v[0].toString(); });
            indexes << ix;
        }
    }
    const QString tmp = QStringLiteral("qv_rebuild_") + def.name;
    // A table left under the temporary name would make the CREATE fail.
    cn.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(db::quoteIdent(tmp)));
    cn.Execute(def.createSql(tmp));
    QStringList into, from;
    for (const ColumnDef &c : def.columns) {
        // A column without a source stays out of the INSERT, and so receives its default.
        if (c.source.isEmpty()) continue;
        into << db::quoteIdent(c.name);
        from << c.source;
    }
    // Rows copied in the order of the key fill the key's index from one end,
    // which is much faster for a large table than inserts all over it.
    QStringList order;
    for (const QString &k : def.key) {
        const int i = def.indexOf(k);
        // If a key column is filled by its default, the old rows cannot be sorted by the whole
        // key, and the copy runs unsorted.
        if (i < 0 || def.columns[i].source.isEmpty()) {
            order.clear();
            break;
        }
        // The source expression sorts by the old column's collation, while the new key follows the
        // new definition, so NOCASE is stated explicitly.
        const bool nocase = def.columns[i].sql.contains(QLatin1String("COLLATE NOCASE"), Qt::CaseInsensitive);
        order << def.columns[i].source + (nocase ? QStringLiteral(" COLLATE NOCASE") : QString());
    }
    if (!into.isEmpty())
        cn.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS o%5")
                       .arg(db::quoteIdent(tmp), into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")),
                            db::quoteIdent(def.name),
                            order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "))));
    // The old table must go first to free its name, and its indexes go with it. Their stored texts
    // name the table by its final name, so they can only run after the rename.
    cn.Execute(QStringLiteral("DROP TABLE %1").arg(db::quoteIdent(def.name)));
    cn.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(db::quoteIdent(tmp), db::quoteIdent(def.name)));
    for (const Ix &ix : indexes) {
        bool all = true;
        for (const QString &c : ix.cols) all = all && def.has(c);
        if (all) cn.Execute(ix.sql);
    }
}

// The reference points into mPending. An edit of another table, or a flush or drop of this one,
// can make it invalid, so it should not be kept across such calls.
TableDef &RebuildPlan::edit(const QString &table) {
    const QString k = table.toLower();
    auto it = mPending.find(k);
    if (it == mPending.end()) {
        // readTable throws for a missing table before anything is entered, so neither mPending nor
        // mOrder changes.
        it = mPending.insert(k, readTable(mCn, table));
        mOrder << k;
    }
    return it.value();
}

void RebuildPlan::flush(const QString &table) {
    const QString k = table.toLower();
    // flushAll passes a reference to the first element of mOrder itself, so table must not be used
    // after this removal; k is the copy to work with.
    mOrder.removeAll(k);
    auto it = mPending.find(k);
    if (it == mPending.end()) return;
    const TableDef def = it.value();
    // Taken out before the rebuild, so that the next edit() reads the new form from the database.
    mPending.erase(it);
    rebuild(mCn, def);
}

void RebuildPlan::flushAll() {
    while (!mOrder.isEmpty()) flush(mOrder.first());
}

int RebuildPlan::exec(const QString &table, const QString &sql, const QVariantList &params) {
    // The statement may use columns that exist only after the waiting edits. Edits of other tables
    // stay waiting, so a statement that also touches those needs them flushed beforehand.
    flush(table);
    return mCn.Execute(sql, params);
}

} // namespace Upgrade
