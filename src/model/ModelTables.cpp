// Tables and columns added on request, and the time a participant last saved.
// Schema changes go through a second connection, so the model connection is
// left as it is; names are quoted identifiers, values bound parameters.
#include "common/Guards.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"
#include "model/People.h"

#include <QDateTime>
#include <QLocale>

namespace {
// SQLite has no table without columns: a new table holds this one until the
// first real column arrives, and the catalog does not show it.
const QString kPlaceholder = QStringLiteral("__qv_empty");
} // namespace

void ModelContext::QvcModelAddTable(const QString &tName) {
    if (!mAdoCn) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    auto cn = mAdoCn->openSecond();
    if (cn->TableExists(tName)) throw QvError(QvError::Generic, QStringLiteral("The table %1 already exists.").arg(tName));
    cn->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(db::quoteIdent(tName), db::quoteIdent(kPlaceholder)));
}

void ModelContext::QvcModelTableAddField(const QString &tName, const QString &fName, const QString &FType, qint16 fSize) {
    std::unique_ptr<db::Connection> cn;
    try {
        if (!mAdoCn) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
        cn = mAdoCn->openSecond();
    } catch (const QvError &) {
        // The model connection is set up anew and the second one tried once more.
        if (!GlobalAdoConnectionSetup()) return;
        if (!Guards::Quietly("QvcModelTableAddField", [&] { cn = mAdoCn->openSecond(); })) return;
    }
    if (!cn->TableExists(tName)) throw QvError(QvError::Generic, QStringLiteral("The table %1 does not exist.").arg(tName));
    for (const db::ColumnInfo &c : cn->Columns(tName))
        if (c.name.compare(fName, Qt::CaseInsensitive) == 0) return;
    if (fName.isEmpty()) return;

    const QString type = FType.toUpper();
    const bool server = mDbSource == 3 || mDbSource == 4;
    const bool boolean = type == QLatin1String("BOOLEAN");
    const bool nullable = fName != QLatin1String("PortalSettings") && !(boolean && !server);
    const bool allowEmpty = fName == QLatin1String("Location") || fName == QLatin1String("Email");
    const QString q = db::quoteIdent(fName);
    QString decl = q;
    QString fallback = QStringLiteral("''");
    if (type == QLatin1String("INTEGER") || boolean) decl += QStringLiteral(" INT"), fallback = QStringLiteral("0");
    else if (type == QLatin1String("LONG")) decl += QStringLiteral(" BLOB"), fallback = QStringLiteral("x''");
    else if (type == QLatin1String("SINGLE") || type == QLatin1String("DOUBLE")) decl += QStringLiteral(" REAL"), fallback = QStringLiteral("0");
    else if (type == QLatin1String("STRING")) {
        decl += QStringLiteral(" TEXT CHECK(length(%1) <= %2)").arg(q).arg(std::max<int>(fSize, 1));
        if (!allowEmpty) decl += QStringLiteral(" CHECK(%1 <> '')").arg(q);
        fallback = QStringLiteral("' '");
    }
    // A column that refuses Null needs a default for the rows already there.
    if (!nullable) decl += QStringLiteral(" NOT NULL DEFAULT ") + fallback;

    try {
        cn->Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(db::quoteIdent(tName), decl));
        bool placeholder = false;
        for (const db::ColumnInfo &c : cn->Columns(tName)) placeholder = placeholder || c.name == kPlaceholder;
        if (placeholder) cn->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(db::quoteIdent(tName), db::quoteIdent(kPlaceholder)));
    } catch (const QvError &e) {
        questions().tell(e, ModelQuestions::Tone::Plain);
    }
}

QString ModelContext::QVCModelLastSavedDateTime() {
    if (!mAdoCn) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    auto cn = mAdoCn->openSecond();
    const std::optional<QVariant> stored = People::lastChanged(*cn, double(mPID));
    if (!stored) throw QvError(QvError::Generic, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    const QVariant v = *stored;
    if (v.isNull()) return {};
    const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
    return dt.isValid() ? QLocale().toString(dt, QLocale::ShortFormat) : v.toString();
}
