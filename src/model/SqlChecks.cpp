#include "model/SqlChecks.h"

#include "platform/QvError.h"

#include <QRegularExpression>

namespace SqlChecks {

QString checkedPeopleQuery(const QString &sql) {
    QString s = sql.trimmed();
    while (s.endsWith(QLatin1Char(';'))) s.chop(1);
    static const QRegularExpression forbidden(
        QStringLiteral("\\b(insert|update|delete|drop|alter|create|attach|detach|pragma|replace|union|join|into|vacuum|exec|execute)\\b|;|--|/\\*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression shape(QStringLiteral("^select\\s.+?\\sfrom\\s+\\[?people\\]?(\\s|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fromWord(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
    int froms = 0;
    for (auto it = fromWord.globalMatch(s); it.hasNext(); it.next()) ++froms;
    if (s.isEmpty() || forbidden.match(s).hasMatch() || !shape.match(s).hasMatch() || froms != 1)
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("The active-participants query is not a plain query of the People table"));
    return s;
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

QString sqlPeoplePart(const QString &peopleActive) {
    QString s = peopleActive.trimmed().isEmpty() ? QStringLiteral("Select * from People")
                                                 : withoutOrder(checkedPeopleQuery(peopleActive));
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
    if (s.isEmpty()) s = QStringLiteral("Select * from People");
    // The rule as written, in its exact case: spelled otherwise it is added
    // again, which selects the same participants.
    if (!s.contains(QStringLiteral("Combined = 0"), Qt::CaseSensitive))
        s += s.toUpper().contains(QStringLiteral("WHERE")) ? QStringLiteral(" and Combined = 0") : QStringLiteral(" where Combined = 0");
    s += QStringLiteral(" Order by PID");
    return s;
}

} // namespace SqlChecks
