#include "model/SqlChecks.h"

#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace SqlChecks {

QString checkedPeopleQuery(const QString &sql) {
    QString s = sql.trimmed();
    while (s.endsWith(QLatin1Char(';'))) s = s.chopped(1).trimmed();
    // Words that write, reach other tables or files, or build large values cheaply.
    static const QRegularExpression forbidden(
        QStringLiteral("\\b(insert|update|delete|drop|alter|create|attach|detach|pragma|replace|union|intersect|except|join|"
                       "into|vacuum|exec|execute|with|recursive|values|randomblob|zeroblob|printf|format|load_extension)\\b"
                       "|;|--|/\\*"),
        QRegularExpression::CaseInsensitiveOption);
    // One table after FROM: People, perhaps quoted, perhaps with an alias,
    // then nothing, or a WHERE, GROUP BY or ORDER BY clause.
    static const QRegularExpression shape(
        QStringLiteral("^select\\s.+?\\sfrom\\s+(people|\\[people\\]|\"people\"|`people`)"
                       "(\\s+(as\\s+)?(?!where\\b|order\\b|group\\b)[A-Za-z_][A-Za-z0-9_]*)?"
                       "(\\s+(where|order|group)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression fromWord(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression selectWord(QStringLiteral("\\bselect\\b"), QRegularExpression::CaseInsensitiveOption);
    auto count = [&](const QRegularExpression &re) {
        int n = 0;
        for (auto it = re.globalMatch(s); it.hasNext(); it.next()) ++n;
        return n;
    };
    if (s.isEmpty() || forbidden.match(s).hasMatch() || !shape.match(s).hasMatch() || count(fromWord) != 1 ||
        count(selectWord) != 1)
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("The active-participants query is not a plain query of the People table"));
    return s;
}

QueryLimits &queryLimits() {
    static QueryLimits limits;
    return limits;
}

struct QueryBound::State {
    db::Connection *cn = nullptr;
    sqlite3 *handle = nullptr;
    Scope scope = Whole;
    QElapsedTimer clock;
    qint64 steps = 0;
    QueryLimits limits;
    int lengthBefore = -1;
    bool stopped = false;
    bool late = false;
};

namespace {
constexpr int kStepsPerCall = 1000;

int progress(void *p) {
    auto *d = static_cast<QueryBound::State *>(p);
    d->steps += kStepsPerCall;
    if (d->clock.elapsed() > d->limits.timeMs) d->late = true;
    if (d->steps > d->limits.steps || d->late) d->stopped = true;
    return d->stopped ? 1 : 0;
}

QString megabytes(qint64 bytes) { return QString::number(double(bytes) / 1e6, 'g', 3); }
} // namespace

QueryBound::QueryBound(db::Connection &cn, Scope scope) : d(new State) {
    d->limits = queryLimits();
    d->scope = scope;
    d->clock.start();
    if (!cn.isOpen() || !cn.directStatements()) return;
    const QVariant h = cn.database().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return;
    d->handle = *static_cast<sqlite3 *const *>(h.constData());
    if (!d->handle) return;
    d->cn = &cn;
    // No text or blob grows past the bound: the database refuses to make it.
    d->lengthBefore = sqlite3_limit(d->handle, SQLITE_LIMIT_LENGTH, d->limits.valueBytes);
    if (scope == ValuesOnly) return;
    sqlite3_progress_handler(d->handle, kStepsPerCall, &progress, d);
    cn.setReadBound(d->limits.rows, d->limits.bytes);
}

QueryBound::~QueryBound() {
    if (d->handle) {
        sqlite3_limit(d->handle, SQLITE_LIMIT_LENGTH, d->lengthBefore);
        if (d->scope == Whole) {
            sqlite3_progress_handler(d->handle, 0, nullptr, nullptr);
            d->cn->setReadBound(0, 0);
        }
    }
    delete d;
}

bool QueryBound::stopped() const { return !passed().isEmpty(); }

bool QueryBound::watched() const { return d->handle != nullptr; }

QString QueryBound::passed() const {
    if (!d->handle) return {};
    const QueryLimits &l = d->limits;
    if (d->stopped && d->late) return QStringLiteral("it ran longer than %1 seconds").arg(double(l.timeMs) / 1000.0);
    if (d->stopped) return QStringLiteral("it took more than %1 steps of the database").arg(l.steps);
    if (d->scope == Whole && d->cn->readBoundReached())
        return QStringLiteral("it returns more than %1 rows or more than %2 MB").arg(l.rows).arg(megabytes(l.bytes));
    if (sqlite3_errcode(d->handle) == SQLITE_TOOBIG)
        return QStringLiteral("it makes a value larger than %1 MB").arg(megabytes(l.valueBytes));
    return {};
}

void runBounded(db::Connection &cn, const std::function<void()> &read, QueryBound::Scope scope) {
    QueryBound bound(cn, scope);
    try {
        read();
    } catch (const QvError &e) {
        QString why = bound.passed();
        // The database's own words for a value past the bound, where a later
        // statement (a rollback) has already cleared its error code.
        if (why.isEmpty() && bound.watched() && e.message().contains(QLatin1String("string or blob too big")))
            why = QStringLiteral("it makes a value larger than %1 MB").arg(megabytes(queryLimits().valueBytes));
        if (why.isEmpty()) throw;
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The participants query was stopped: ") + why + QLatin1Char('.'));
    }
}

void openBoundedQuery(db::Recordset &rs, const QString &sql, db::Connection &cn) {
    const QueryLimits limits = queryLimits();
    runBounded(cn, [&] { rs.Open(sql, cn); });
    // Rows read where the bound cannot watch them.
    if (rs.RecordCount() > limits.rows) {
        rs.Close();
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("The participants query was stopped: it returns more than %1 rows.").arg(limits.rows));
    }
}

void openPeopleQuery(db::Recordset &rs, const QString &sql, db::Connection &cn) {
    openBoundedQuery(rs, checkedPeopleQuery(sql), cn);
}

namespace {
// Cuts a trailing "ORDER BY PID" (any letter case) and the first ';'.
QString withoutOrder(QString s) {
    static const QRegularExpression order(QStringLiteral("order\\s+by\\s+pid\\s*;?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    s.remove(order);
    const int semi = int(s.indexOf(QLatin1Char(';')));
    if (semi >= 0) s.remove(semi, 1);
    return s;
}
} // namespace

QString defaultPeopleQuery(NoPeopleQuery which) {
    return which == NoPeopleQuery::Participating ? QStringLiteral("Select * from People  Where Participating <>0 order by PID")
                                                 : QStringLiteral("Select * from People order by PID");
}

QString activePeopleQuery(const QString &peopleActive, NoPeopleQuery which) {
    return peopleActive.trimmed().isEmpty() ? defaultPeopleQuery(which) : peopleActive;
}

namespace {
// Everyone, without the order the statements built on it leave out.
QString everyone() { return withoutOrder(defaultPeopleQuery(NoPeopleQuery::Everyone)).trimmed(); }
} // namespace

QString sqlPeoplePart(const QString &peopleActive) {
    QString s = peopleActive.trimmed().isEmpty() ? everyone() : withoutOrder(checkedPeopleQuery(peopleActive));
    if (!s.contains(QStringLiteral("PID <> 1")))
        s += s.toUpper().contains(QStringLiteral("WHERE")) ? QStringLiteral(" and PID <> 1") : QStringLiteral(" where PID <> 1");
    int from = int(s.indexOf(QStringLiteral("from")));
    if (from < 0) from = int(s.toUpper().indexOf(QStringLiteral("FROM")));
    if (from >= 0) s = QStringLiteral("Select PID ") + s.mid(from);
    return s;
}

QString sqlPeopleToCombine(const QString &peopleActive, int dbSource) {
    QString s = peopleActive.trimmed().isEmpty() ? QString() : checkedPeopleQuery(peopleActive);
    if (dbSource == 3 || dbSource == 4)
        s.replace(QStringLiteral("where Participating order"), QStringLiteral("where Participating <> 0 order"));
    s = withoutOrder(s).trimmed();
    if (s.isEmpty()) s = everyone();
    // The rule as written, in its exact case: spelled otherwise it is added
    // again, which selects the same participants.
    if (!s.contains(QStringLiteral("Combined = 0"), Qt::CaseSensitive))
        s += s.toUpper().contains(QStringLiteral("WHERE")) ? QStringLiteral(" and Combined = 0") : QStringLiteral(" where Combined = 0");
    s += QStringLiteral(" Order by PID");
    return s;
}

} // namespace SqlChecks
