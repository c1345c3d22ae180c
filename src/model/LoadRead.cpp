/*
 * Turns stored values into text, numbers and booleans, either from a recordset by column name or
 * from a row in place by position. Both ways share toNumber and toBoolean, so a value reads alike
 * whichever is used. Further functions take numbers out of text and find the declared width of a
 * column. The last part passes the stages and row ticks of a running open to the innermost
 * OpenProgress, reached through one pointer shared in this namespace.
 */
#include "model/LoadRead.h"

#include "common/Conversions.h"
#include "model/ModelQuestions.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace LoadRead {

namespace {
QvError nullError(const QString &column) {
    return QvError(ErrInvalidUseOfNull, QStringLiteral("Invalid use of Null (column %1)").arg(column));
}
}

// Looks among the columns already asked for, by pointer first and then by content, before it
// searches names. A miss is remembered as -1 too, so names must be filled before the first call.
// The pointer itself is kept, not a copy of the text, so column must outlive this object, as a
// string literal does.
int RowColumns::operator()(const char *column) {
    for (const auto &f : std::as_const(mFound))
        if (f.first == column || qstrcmp(f.first, column) == 0) return f.second;
    const QString name = QString::fromLatin1(column);
    int at = -1;
    for (int i = 0; i < int(names.size()); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            at = i;
            break;
        }
    mFound.append({column, at});
    return at;
}

QVariant raw(db::Recordset &rs, const QString &column) {
    return rs.value(column);   // as Fields(column).Value(), without the field object
}

QString text(db::Recordset &rs, const QString &column) {
    const QVariant v = raw(rs, column);
    return v.isNull() ? QString() : v.toString();
}

QString requiredText(db::Recordset &rs, const QString &column) {
    const QVariant v = raw(rs, column);
    if (v.isNull()) throw nullError(column);
    return v.toString();
}

// Numeric types convert directly; any other type is parsed from its text in the C locale, so the
// user's regional settings do not change how a stored number reads.
double toNumber(const QVariant &v, const QString &what) {
    bool ok = false;
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
        d = v.toDouble(&ok);
        break;
    default:
        if (auto n = Conv::fcnParseNumber(v.toString(), QLocale::c())) { d = *n; ok = true; }
        break;
    }
    if (!ok)
        throw QvError(QvError::TypeMismatch, QStringLiteral("Type mismatch (%1: \"%2\")").arg(what, v.toString()));
    return d;
}

// The words are tried first, with blanks around them ignored; whatever else comes must pass
// toNumber. A stored -1 gives true and 0 gives false.
bool toBoolean(const QVariant &v, const QString &what) {
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return toNumber(v, what) != 0.0;
}

bool boolean(db::Recordset &rs, const QString &column) {
    const QVariant v = raw(rs, column);
    if (v.isNull()) throw nullError(column);
    return toBoolean(v, column);
}

double number(db::Recordset &rs, const QString &column) {
    const QVariant v = raw(rs, column);
    if (v.isNull()) throw nullError(column);
    return toNumber(v, column);
}

bool optionalNumber(db::Recordset &rs, const QString &column, double &out) {
    const QVariant v = raw(rs, column);
    if (v.isNull()) return false;
    out = toNumber(v, column);
    return true;
}

namespace {
// Must run before the row is touched, since -1 is RowColumns' answer for an absent column and no
// position in the row. The number and wording are those ADO gives for a missing field.
void requireColumn(int column, const char *name) {
    if (column < 0)
        throw QvError(3265, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: ") +
                                QLatin1String(name));
}
}

// Makes no check of the position, unlike columnText, which throws for a negative one.
QString text(const db::QueryRow &row, int column) { return row.text(column); }

QString columnText(const db::QueryRow &row, int column, const char *name) {
    requireColumn(column, name);
    return row.text(column);
}

QString requiredText(const db::QueryRow &row, int column, const char *name) {
    requireColumn(column, name);
    if (row.isNull(column)) throw nullError(QLatin1String(name));
    return row.text(column);
}

bool boolean(const db::QueryRow &row, int column, const char *name) {
    requireColumn(column, name);
    if (row.isNull(column)) throw nullError(QLatin1String(name));
    double d = 0;
    // When storedNumber has nothing to give, the value goes through toBoolean, which also reads
    // the words True and False.
    if (row.storedNumber(column, d)) return d != 0.0;
    return toBoolean(row.value(column), QLatin1String(name));
}

double number(const db::QueryRow &row, int column, const char *name) {
    requireColumn(column, name);
    if (row.isNull(column)) throw nullError(QLatin1String(name));
    double d = 0;
    if (row.storedNumber(column, d)) return d;
    return toNumber(row.value(column), QLatin1String(name));
}

bool optionalNumber(const db::QueryRow &row, int column, const char *name, double &out) {
    requireColumn(column, name);
    // Tested before out is passed on, so a caller's default in out survives a Null.
    if (row.isNull(column)) return false;
    if (row.storedNumber(column, out)) return true;
    out = toNumber(row.value(column), QLatin1String(name));
    return true;
}

// The pattern is tied to the start and ignores what follows the number: "12.5 kg" gives 12.5, "-
// 5" gives -5 and "abc" gives 0. A number too large for a double also gives 0.
double Val(const QString &text) {
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\s*(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return 0.0;
    QString s = m.captured(1);
    s.remove(QLatin1Char(' '));
    s.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double d = s.toDouble(&ok);   // QString::toDouble reads the C form
    return ok ? d : 0.0;
}

int idNumber(const QString &id, QChar prefix) {
    if (id.size() < 2 || id.at(0).toUpper() != prefix.toUpper()) return -1;
    bool ok = false;
    const int n = id.mid(1).toInt(&ok);
    // toInt accepts a sign, so "N-3" converts and is turned away only by the test for n >= 0.
    // Digits beyond the range of int fail the conversion and give -1 as well.
    return ok && n >= 0 ? n : -1;
}

// The width declared in the database wins, then the one Schema knows, then the caller's fallback.
// A server is asked for its column types; an SQLite file is read through the CREATE TABLE text it
// keeps.
int fieldSize(db::Connection &cn, const QString &table, const QString &column, int fallback) {
    if (cn.isServer()) {
        // A server column gives its width in its type; a key column's is its length check, the format's.
        const int known = Schema::fieldSize(table, column);
        if (known > 0) fallback = known;
        static const QRegularExpression varchar(QStringLiteral("^varchar\\((\\d+)\\)$"));
        for (const db::ColumnInfo &c : cn.Columns(table))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                const auto m = varchar.match(c.type);
                // The first column of that name decides: "varchar(50)" gives 50, and a type of
                // another form gives the fallback at once.
                return m.hasMatch() ? m.captured(1).toInt() : fallback;
            }
        return fallback;
    }
    QSqlQuery q(cn.database());
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    const int known = Schema::fieldSize(table, column);
    if (known > 0) fallback = known;
    if (!q.exec() || !q.next()) return fallback;
    const QString sql = q.value(0).toString();
    // Finds a check such as length([Name]) <= 50, with the name bare or in quotes, backticks or
    // brackets. The name is escaped so that its punctuation is matched literally.
    const QRegularExpression re(
        QStringLiteral("length\\s*\\(\\s*[\"`\\[]?%1[\"`\\]]?\\s*\\)\\s*<=\\s*(\\d+)")
            .arg(QRegularExpression::escape(column)),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1).toInt() : fallback;
}

namespace {
// The innermost open. Each OpenProgress keeps the one before it in mOuter and puts it back when
// destroyed, so nested ones must end in reverse order of their making.
OpenProgress *gOpenUnderWay = nullptr;
} // namespace

// An open that ends within half a second shows no window; a longer one gets
// the program's progress window, titled with the open and saying the stage
// it is at.
OpenProgress::OpenProgress(ModelQuestions &asker, const QString &command) : mOuter(gOpenUnderWay) {
    gOpenUnderWay = this;
    mWindow = asker.progressWindow(command.isEmpty() ? QObject::tr("Opening the model...") : command, ProgressWindow::usuallyQuick());
}

OpenProgress::~OpenProgress() { gOpenUnderWay = mOuter; }

OpenProgress *OpenProgress::current() { return gOpenUnderWay; }

// Reached from tick once in 8192 rows (the mask 0x1fff is 8191), which keeps the cost for each row
// to a count and a test.
void OpenProgress::tickWindow() { ProgressWindow::tick(); }

void OpenProgress::stage(const QString &what) { mWindow->say(what + QStringLiteral("...")); }

void openStage(const QString &what) {
    if (OpenProgress *p = OpenProgress::current()) p->stage(what);
}

void openTick() {
    if (OpenProgress *p = OpenProgress::current()) p->tick();
}

} // namespace LoadRead
