/*
 * Rewrites one statement in steps: it is cut into tokens, the head of an INSERT is examined and
 * shortened in the token list, and the tokens are then copied to the output with single words
 * replaced on the way. The conflict clause comes last, because it stands at the end and needs the
 * table and columns collected from the head. Keywords are recognized only in unquoted words, so a
 * column quoted as "order" is never taken for one.
 */
#include "platform/db/PgForm.h"

#include <QList>

namespace db {

namespace {

// Joining the texts of all tokens gives the statement back, apart from quoted names, which come
// out folded and in double quotes. A Word keeps its spelling in text and is folded only in name,
// so comparisons use name.
struct Token {
    enum Kind { Space, Text, Name, Word, Other } kind;
    QString text;   // as it goes out (names already folded and quoted)
    QString name;   // Name and Word: the bare name, folded
};

QString quoted(const QString &bare) {
    QString q = bare;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Each branch moves i on by at least one character, so the loop ends on any input; a quote that is
// never closed runs to the end of the statement.
QList<Token> tokens(const QString &sql) {
    QList<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype s = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace()) ++i;
            out.append({Token::Space, sql.mid(s, i - s), {}});
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A comment, to the end of its line, goes out as it is.
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
            out.append({Token::Other, sql.mid(s, i - s), {}});
        } else if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (sql[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && sql[i + 1] == QLatin1Char('\'')) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            out.append({Token::Text, sql.mid(s, i - s), {}});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
            QString bare;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    // The doubled closing sign is stored once in bare and quoted() doubles it
                    // again, so "a""b" has the name a"b and goes out as it came.
                    if (i + 1 < n && sql[i + 1] == close) { bare += close; i += 2; continue; }
                    ++i;
                    break;
                }
                bare += sql[i++];
            }
            bare = bare.toLower();
            out.append({Token::Name, quoted(bare), bare});
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') || sql[i] == QLatin1Char('$'))) ++i;
            const QString w = sql.mid(s, i - s);
            out.append({Token::Word, w, w.toLower()});
        } else {
            ++i;
            out.append({Token::Other, QString(c), {}});
        }
    }
    return out;
}

bool isWord(const Token &t, const char *w) { return t.kind == Token::Word && t.name == QLatin1String(w); }

// The next token that is not blank, from i on; its index in at.
const Token *next(const QList<Token> &ts, qsizetype &i) {
    while (i < ts.size() && ts[i].kind == Token::Space) ++i;
    return i < ts.size() ? &ts[i] : nullptr;
}

} // namespace

QString pgStatement(const QString &sql, const std::function<QStringList(const QString &)> &keyOf) {
    QList<Token> ts = tokens(sql);
    enum class Conflict { None, Replace, Ignore } conflict = Conflict::None;
    QString table;
    QStringList columns;

    // INSERT OR REPLACE / OR IGNORE INTO t (columns) ...
    qsizetype i = 0;
    const Token *t = next(ts, i);
    if (t && isWord(*t, "insert")) {
        qsizetype j = i + 1;
        const Token *o = next(ts, j);
        if (o && isWord(*o, "or")) {
            qsizetype k = j + 1;
            const Token *what = next(ts, k);
            if (what && (isWord(*what, "replace") || isWord(*what, "ignore"))) {
                conflict = isWord(*what, "replace") ? Conflict::Replace : Conflict::Ignore;
                // With INSERT as token 0, tokens 1 to 4 go (blank, OR, blank, REPLACE) and the
                // blank before INTO stays as the separator. The kind is read before this, since
                // the erase moves the tokens that what points into.
                ts.erase(ts.begin() + i + 1, ts.begin() + k + 1);   // " OR REPLACE" goes
                qsizetype m = i + 1;
                const Token *into = next(ts, m);
                if (into && isWord(*into, "into")) {
                    ++m;
                    const Token *name = next(ts, m);
                    if (name && (name->kind == Token::Word || name->kind == Token::Name)) {
                        table = name->name;
                        ++m;
                        const Token *open = next(ts, m);
                        if (open && open->text == QLatin1String("(")) {
                            for (++m; m < ts.size() && ts[m].text != QLatin1String(")"); ++m)
                                if (ts[m].kind == Token::Word || ts[m].kind == Token::Name) columns << ts[m].name;
                        }
                    }
                }
            }
        }
    }

    QString out;
    // The ORDER BY lists open at this point, innermost last: SQLite sorts
    // Nulls before every value and the server after, so each term that does
    // not say where its Nulls go gets the file's rule.
    struct OrderList {
        int depth = 0;
        qsizetype end = -1;   // where in out the current term ends; -1 before its first token
        bool desc = false, nulls = false;
    };
    QList<OrderList> orders;
    int depth = 0;
    // The rule goes in directly after the term's last token, before any blanks: "a DESC , b"
    // becomes "a DESC NULLS LAST , b NULLS FIRST". The insertion does not upset the lists further
    // out, since their end lies earlier in out.
    const auto endTerm = [&](OrderList &o) {
        if (o.end >= 0 && !o.nulls) out.insert(o.end, o.desc ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"));
        o.end = -1;
        o.desc = o.nulls = false;
    };
    for (qsizetype k = 0; k < ts.size(); ++k) {
        const Token &x = ts[k];
        // Only tokens at the list's own depth can end a term or set its direction; the comma in
        // ORDER BY f(a, b) is one level deeper and must not split the term.
        const bool inList = !orders.isEmpty() && orders.back().depth == depth;
        if (inList) {
            OrderList &o = orders.back();
            const bool clauseEnds = x.text == QLatin1String(")") || x.text == QLatin1String(";") ||
                                    (x.kind == Token::Word &&
                                     (x.name == QLatin1String("limit") || x.name == QLatin1String("offset") || x.name == QLatin1String("fetch") ||
                                      x.name == QLatin1String("for") || x.name == QLatin1String("union") || x.name == QLatin1String("except") ||
                                      x.name == QLatin1String("intersect") || x.name == QLatin1String("window")));
            if (clauseEnds) {
                endTerm(o);
                // From here on o refers to a removed entry and must not be used again; the token
                // itself is still copied below.
                orders.removeLast();
            } else if (x.text == QLatin1String(",")) {
                endTerm(o);
                // The comma is copied here and not below, so that end stays -1 until the next term
                // has a token.
                out += x.text;
                continue;
            } else if (x.kind == Token::Word) {
                if (x.name == QLatin1String("desc")) o.desc = true;
                else if (x.name == QLatin1String("asc")) o.desc = false;
                else if (x.name == QLatin1String("nulls")) o.nulls = true;
            }
        }
        if (x.text == QLatin1String("(")) ++depth;
        else if (x.text == QLatin1String(")")) --depth;
        if (x.kind == Token::Word) {
            if (x.name == QLatin1String("like")) { out += QStringLiteral("ILIKE"); continue; }
            if (x.name == QLatin1String("ifnull")) { out += QStringLiteral("COALESCE"); continue; }
            if (x.name == QLatin1String("collate")) {
                qsizetype m = k + 1;
                const Token *w = next(ts, m);
                if (w && isWord(*w, "nocase")) {
                    // k lands on NOCASE and the loop steps past it, so both words vanish while end
                    // still marks the token before COLLATE. Other collations go out as written.
                    k = m;
                    continue;
                }
            }
            if (x.name == QLatin1String("order")) {
                qsizetype m = k + 1;
                const Token *by = next(ts, m);
                if (by && isWord(*by, "by")) {
                    for (; k <= m; ++k) out += ts[k].text;
                    // The inner loop has gone one past BY and the outer loop adds one again. BY
                    // itself must not count as a term's first token.
                    --k;
                    orders.append({depth, -1, false, false});
                    continue;
                }
            }
        }
        out += x.text;
        // A comment does not move end: a rule inserted behind "--" would become part of the
        // comment.
        if (!orders.isEmpty() && x.kind != Token::Space && !x.text.startsWith(QLatin1String("--")) && depth >= orders.back().depth) orders.back().end = out.size();
    }
    while (!orders.isEmpty()) {
        endTerm(orders.back());
        orders.removeLast();
    }

    if (conflict != Conflict::None && !table.isEmpty()) {
        const QStringList key = keyOf ? keyOf(table) : QStringList();
        if (!key.isEmpty()) {
            QStringList k, sets;
            for (const QString &c : key) k << quoted(c.toLower());
            // With the key id, INSERT OR REPLACE INTO t (Id, Name) gets ON CONFLICT ("id") DO
            // UPDATE SET "name" = EXCLUDED."name". Key columns are left out, as a conflict means
            // that they match already.
            if (conflict == Conflict::Replace)
                for (const QString &c : std::as_const(columns))
                    if (!key.contains(c, Qt::CaseInsensitive)) sets << quoted(c) + QStringLiteral(" = EXCLUDED.") + quoted(c);
            while (out.endsWith(QLatin1Char(';')) || (!out.isEmpty() && out.back().isSpace())) out.chop(1);
            // Trailing semicolons and blanks were cut off above, because the clause has to stand
            // inside the statement.
            out += QStringLiteral(" ON CONFLICT (%1) DO ").arg(k.join(QStringLiteral(", ")));
            out += sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", "));
        }
    }
    return out;
}

} // namespace db
