/*
 * Answers small questions for other code: whether an update check is due, whether a table or
 * column exists, whether a participant is active, whether a text is a number, and where the
 * samples page lies. Questions about the open model go through currentModelFacts(), which can give
 * null, so its users here test it before use. The database checks work on a side connection, and
 * the registry values are read and written inside a MachineWide block.
 */
#include "common/modCheckers.h"

#include "common/Conversions.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/strBas.h"
#include "common/ModelFacts.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <cmath>

namespace modCheckers {

namespace {
const QString kMaintenance = QStringLiteral("Maintenance");
const QString kLastUpdated = QStringLiteral("LastUpdated");
const QString kSamplesBase = QStringLiteral("Software\\Quorvane");
const QString kSamplesSection = QStringLiteral("QV version 8");
} // namespace

// The milliseconds since the last check are divided by 86400000, the length of a day, so parts of
// a day count: with an interval of 7, a check 6.5 days old is not due and one exactly 7 days old
// is. A stored time later than now gives negative days, so with a positive interval the check is
// not due.
bool fcnUpdateCheckDue(int intervalDays, const QDateTime &now) {
    QString text;
    {
        Registry::MachineWide machine;
        text = Registry::fcnGetSetting(kMaintenance, kLastUpdated, QString());
    }
    const QDateTime last = Registry::fcnSettingToDate(text);
    if (!last.isValid()) return true;   // never checked, or a value that is no date
    const double days = double(last.msecsTo(now)) / 86400000.0;
    return days >= double(intervalDays);
}

bool fcnUpdateCheckDue() { return fcnUpdateCheckDue(gProcess().gUpdatesInterval, QDateTime::currentDateTime()); }

// Writes the value that fcnUpdateCheckDue reads. The two date conversions must stay a matching
// pair, since text that does not read back as a date makes the check due at once.
void subSaveLastUpdated(const QDateTime &now) {
    Registry::MachineWide machine;
    Registry::subSaveSetting(kMaintenance, kLastUpdated, Registry::fcnDateToSetting(now));
}

namespace {

// A side connection: the given database, or the current model's; on failure
// the model connection is rebuilt and the model's database opened once more.
std::unique_ptr<db::Connection> openSide(const QString &given) {
    ModelFacts *main = currentModelFacts();
    // A lambda, so that the string is asked for anew after setUpDatabaseAgain and not reused from
    // the first try.
    auto modelString = [main]() { return main ? main->databaseConnectionString() : QString(); };
    QString cs = given.isEmpty() ? modelString() : given;
    try {
        auto cn = std::make_unique<db::Connection>(cs);
        cn->Open();
        return cn;
    } catch (const QvError &) {
        // not a string that opens: the model's own connection is set up again below
    }
    if (main) {
        try {
            main->setUpDatabaseAgain();
        } catch (...) {
            // the setup has told the user already; an empty string ends below
        }
        // A given string that failed is dropped here, so the second try goes to the model's
        // database. Without a main window cs stays as it was, and the same string is tried again.
        cs = modelString();
    }
    if (cs.isEmpty()) throw QvError(QStringLiteral("No database is open."));
    auto cn = std::make_unique<db::Connection>(cs);
    cn->Open();   // a second failure reaches the caller
    return cn;
}

// Expects an open connection and closes it before the throw as well as before the answer. The
// table is tested first so that a missing table raises an error and does not pass for a missing
// column.
bool columnIn(db::Connection &cn, const QString &columnName, const QString &tableName) {
    if (!cn.TableExists(tableName)) {
        cn.Close();
        throw QvError(3265, QStringLiteral("Table '%1' not found in the database.").arg(tableName));
    }
    const bool found = cn.ColumnExists(tableName, columnName);
    cn.Close();
    return found;
}

} // namespace

bool fcnTableExists(const QString &tableName, const QString &connectionString) {
    auto cn = openSide(connectionString);
    // The list is searched for the whole name: where the table is "AltsData", both "altsdata" and
    // "Alts" give false.
    const bool found = cn->database().tables(QSql::AllTables).contains(tableName, Qt::CaseSensitive);
    cn->Close();
    return found;
}

bool fcnColumnExists(const QString &columnName, const QString &tableName) {
    auto cn = openSide(QString());
    return columnIn(*cn, columnName, tableName);
}

bool fcnColumnExistsIn(const QString &columnName, const QString &tableName, const QString &connectionString) {
    db::Connection cn(connectionString);
    cn.Open();
    return columnIn(cn, columnName, tableName);
}

bool fcnIsActivePID(int pid, const std::vector<int> &activePIDs) {
    if (activePIDs.empty()) throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // For the list {0, 4, 7}, pid 4 gives true and pid 0 gives false, because the search skips
    // entry 0. A list with entry 0 alone gives false, not the error.
    for (std::size_t i = 1; i < activePIDs.size(); ++i)
        if (activePIDs[i] == pid) return true;
    return false;
}

bool fcnIsActivePID(int pid) {
    const ModelFacts *main = currentModelFacts();
    // No main window is treated like a list that was never set up, so callers meet the same error
    // for both.
    if (!main) throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return fcnIsActivePID(pid, main->activePIDs());
}

bool fcnGridColumnKeyAtPos(int pos, QString &key) {
    const ModelFacts *main = currentModelFacts();
    return main && main->gridColumnKeyAtPos(pos, key);
}

bool fcnIsNumericText(const QString &text) { return Conv::fcnParseNumber(text).has_value(); }

// The limit is 9223372036854775807 divided by 10000, tested against the magnitude so that both
// signs share it.
bool fcnIsCurrencyOrBlank(const QString &text) {
    if (text.trimmed().isEmpty()) return true;
    const auto v = Conv::fcnParseNumber(text);
    if (!v) return false;
    // The currency type: 64-bit whole number of ten-thousandths.
    return std::fabs(*v) <= 922337203685477.5807;
}

// "R&D" becomes "R&&D". Apply it once per caption: a second pass would give "R&&&&D".
QString fcnDoubleAmpersands(const QString &text) {
    if (!text.contains(u'&')) return text;
    QString r = text;
    r.replace(u'&', QLatin1String("&&"));
    return r;
}

QString fcnLastLineOf(QString &text) {
    QString s = strBas::fcnStripPriorityText(text.trimmed());
    // Stripping a group can leave a line break at the end, as it trims blanks only.
    // "Cost\nUSD\n(L: 0.5)" becomes "Cost\nUSD\n"; without this step the last line would be empty
    // instead of "USD".
    if (s.endsWith(u'\n')) {
        s.chop(1);
        s = s.trimmed();
    }
    const qsizetype lf = s.lastIndexOf(u'\n');
    if (lf >= 0) s = s.mid(lf + 1);
    text = s;
    return s;
}

static bool found(const QString &p) { return QFileInfo(p).isFile(); }

bool fcnFindSamplesPage(QString &path) {
    try {
        QString folder;
        {
            // The block ends the machine-wide scope before the search and the dialogs below.
            Registry::MachineWide machine(kSamplesBase);
            folder = Registry::fcnGetSetting(kSamplesSection, QStringLiteral("SamplesPath"), QString());
        }
        if (!folder.isEmpty()) {
            // One trailing separator is dropped because the next line adds its own.
            if (folder.endsWith(u'/') || folder.endsWith(u'\\')) folder.chop(1);
            const QString p = folder + QStringLiteral("/samples.htm");
            if (found(p)) {
                path = p;
                return true;
            }
        }
        QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/qvSamples/samples.htm")};
        const QString share = qEnvironmentVariable("QV_SHARE_DIR");
        if (!share.isEmpty()) candidates << share + QStringLiteral("/qvSamples/samples.htm");
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/share/qvSamples/samples.htm");
        // The build puts the sample models and their page in samples/ beside the program.
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/samples/samples.htm");
        // The first existing file wins, so the order in which the candidates were added is their
        // order of preference.
        for (const QString &p : candidates) {
            if (found(p)) {
                path = p;
                return true;
            }
        }
        if (Prompt::MsgBox(QStringLiteral("Could not find QVsamples\\samples.htm directory.\rDo you want to find it youself?"),
                           Prompt::vbYesNo | Prompt::vbExclamation) != Prompt::vbYes)
            return false;
        const QString chosen = Prompt::GetOpenFileName(QString(), QCoreApplication::applicationDirPath(),
                                                       QStringLiteral("Web pages (*.htm *.html)"));
        if (chosen.isEmpty()) return false;
        {
            Registry::MachineWide machine(kSamplesBase);
            Registry::subSaveSetting(kSamplesSection, QStringLiteral("SamplesHtmPath"), chosen);
        }
        // Reached only after the choice was stored: if saving throws, path stays untouched and the
        // result is false. Callers must go by the result, since path is set here before the file
        // is tested.
        path = chosen;
        return found(chosen);
    } catch (...) {
        return false;   // a page that cannot be looked up or remembered is not opened
    }
}

} // namespace modCheckers
