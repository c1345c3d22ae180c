// The export of mapped columns: the grid's texts of the participant shown go
// into the outside records with the alternatives' map identifiers. Every
// check and question comes before the first write, so an export that stops
// there has written nothing; each column is then written in one transaction.
#include "external/ExternalConnection.h"
#include "common/ShortList.h"
#include "external/MappedData.h"
#include "external/MappedSource.h"

#include "common/clsMousePointer.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace {

const QString kTitle = QStringLiteral("Quorvane");

// What the checks decide for one column, kept until the writing starts. The pairs stand in the
// order in which their statement's values are bound: an insert binds the key first, an update the
// datum first, so swapping a pair's halves would write keys into the data field.
struct ColumnPlan {
    clsGridColumn def;
    int type = 1;
    std::vector<std::pair<QString, QString>> inserts;   // key, datum
    std::vector<std::pair<QString, QString>> updates;   // datum, key
};

// written names the columns whose transactions are already committed; the message lists them
// because a later error does not undo them. The checking pass leaves it out, having written
// nothing.
void exportError(frmMain &w, const QString &details, const QStringList &written = {}) {
    QString text = QStringLiteral("Error when exporting.") + QLatin1Char('\r') + QStringLiteral("Details: ") + details;
    if (!written.isEmpty())
        text += QLatin1Char('\r') + QStringLiteral("These columns were exported before the error and stay written: ") +
                ShortList::of(written, QStringLiteral(", "));
    Prompt::MsgBox(text, Prompt::vbOKOnly, kTitle, widgetOf(&w));
}

// One outside table, whatever column writes to it.
QString target(const clsGridColumn &d, const MappedSource::Names &n) {
    // Type 0 and type 1 give the same text, so two links to one file count as one table whichever
    // number they carry. The control character keeps the parts' borders apart: without it, table
    // 'ab' with key 'c' would equal table 'a' with key 'bc'.
    return QString::number(d.ExDatabaseType == 0 ? 1 : d.ExDatabaseType) + QLatin1Char('\x1f') + d.ColumnConnection +
           QLatin1Char('\x1f') + n.table + QLatin1Char('\x1f') + n.key;
}

// Uses a writable connection of its own, apart from the one the checks read through, and so looks
// the names up in the catalog again. A driver failure leaves as a QvError.
void writeColumn(const ColumnPlan &p) {
    ExternalConnection cn;
    cn.open(p.type, p.def.ColumnConnection, p.def.ExPassword, true);
    const MappedSource::Names names = MappedSource::catalogNames(cn, p.def);
    QSqlDatabase dbx = cn.database();
    if (!dbx.transaction()) throw QvError(MappedSource::driverError(dbx.lastError()));
    try {
        QSqlQuery insert(dbx), update(dbx);
        if (!p.inserts.empty() && !insert.prepare(MappedSource::insertText(cn, names)))
            throw QvError(MappedSource::driverError(insert.lastError()));
        if (!p.updates.empty() && !update.prepare(MappedSource::updateText(cn, names)))
            throw QvError(MappedSource::driverError(update.lastError()));
        for (const auto &[key, datum] : p.inserts) {
            insert.bindValue(0, key);
            insert.bindValue(1, datum);
            if (!insert.exec()) throw QvError(MappedSource::driverError(insert.lastError()));
        }
        for (const auto &[datum, key] : p.updates) {
            update.bindValue(0, datum);
            update.bindValue(1, key);
            if (!update.exec()) throw QvError(MappedSource::driverError(update.lastError()));
        }
        if (!dbx.commit()) throw QvError(MappedSource::driverError(dbx.lastError()));
    } catch (...) {
        // A commit that fails also comes here. The rollback takes back the column's records, and
        // the rethrow carries the driver's message to the caller for its error box.
        dbx.rollback();
        throw;
    }
}

} // namespace

// Runs two passes. The first sorts the rows of each column into updates, for keys the outside
// table holds, and inserts, for keys the user agrees to add; the second hands the plans to
// writeColumn in the same order.
bool Mapping::fcnExportMappedColumns(frmMain &w, const QStringList &columns, int &count) {
    ModelContext &model = *modelOf(&w);
    if (!WindowParts::flxData(w)) return false;
    clsMousePointer hourglass;
    hourglass.SetCursor(false);
    const FlexGrid &g = *WindowParts::flxData(w);
    // Alternatives start at grid row 2, so four of them end at row 5; the second bound keeps the
    // loop inside a grid with fewer rows.
    const int lastRow = std::min(int(ModelFields::alternativeCount(model)) + 1, g.Rows() - 1);
    bool emptyRowsTold = false;
    // The keys each outside table will hold once the planned records are in.
    QHash<QString, QSet<QString>> keysOf;
    std::vector<ColumnPlan> plans;
    int firstColumnRows = 0;

    for (const QString &columnKey : columns) {
        const clsGridColumn *def = ModelFields::gridColsDefs(model).Find(columnKey);
        if (!def || def->ColumnConnection.isEmpty()) continue;
        ProgressWindow::tell(QObject::tr("Checking %1 against %2...").arg(def->ColumnName, def->ExTableName));
        ColumnPlan p;
        p.def = *def;
        p.type = def->ExDatabaseType == 0 ? 1 : def->ExDatabaseType;
        MappedSource::Names names;
        QSet<QString> *keys = nullptr;
        try {
            ExternalConnection cn;
            cn.open(p.type, def->ColumnConnection, def->ExPassword);
            names = MappedSource::catalogNames(cn, *def);
            const QString t = target(*def, names);
            // Keys are read once per outside table. A second column going to the same table reuses
            // the set, including keys the first column is about to insert: if the first adds 'A9',
            // the second finds it there and plans an update, which works because the plans are
            // written in order.
            if (!keysOf.contains(t)) {
                QSet<QString> found;
                QSqlQuery q(cn.database());
                q.setForwardOnly(true);
                if (!q.exec(MappedSource::selectText(cn, names))) throw QvError(MappedSource::driverError(q.lastError()));
                while (q.next())
                    if (!q.value(1).isNull()) found.insert(q.value(1).toString());
                keysOf.insert(t, found);
            }
            // The pointer stays good for the row loop, since keysOf gains no entry until the next
            // column.
            keys = &keysOf[t];
        } catch (const QvError &e) {
            exportError(w, e.message());
            return false;
        }
        const int col = def->ColumnPos;
        int rows = 0;
        for (int r = 2; r <= lastRow; ++r) {
            const QString mid = g.TextMatrix(r, ModelFields::posMID(model));
            const QString datum = col >= 0 && col < g.Cols() ? g.TextMatrix(r, col) : QString();
            if (mid.trimmed().isEmpty() || datum.trimmed().isEmpty()) {
                if (!emptyRowsTold)
                    Prompt::MsgBox(QStringLiteral("There are one or more rows in the Data Grid that don't have Mapped ID's or data. ") +
                                       QStringLiteral("They will be ignored."),
                                   Prompt::vbOKOnly, kTitle, widgetOf(&w));
                emptyRowsTold = true;
                continue;
            }
            if (keys->contains(mid)) {
                // Text is measured only when the catalog gives a positive size: 12 characters for
                // a field of 10 end the export here, before any column is written.
                if (names.fieldIsText && names.fieldSize > 0 && datum.size() > names.fieldSize) {
                    Prompt::MsgBox(QStringLiteral("The length of the strings to be exported must not exceed the defined size of the field.") +
                                       QLatin1Char('\r') + QStringLiteral("Please make sure that length of the data in the ") +
                                       QLatin1Char('\'') + g.TextMatrix(1, col) + QLatin1Char('\'') +
                                       QStringLiteral(" column is less then ") + QString::number(names.fieldSize) +
                                       QStringLiteral(" characters.") + QLatin1Char('\r') + QStringLiteral("Aborting export operation."),
                                   Prompt::vbOKOnly, QString(), widgetOf(&w));
                    return false;
                }
                p.updates.emplace_back(datum, mid);
                ++rows;
                continue;
            }
            if (Prompt::MsgBox(QStringLiteral("No record with the key '") + mid +
                                   QStringLiteral("' found. Do you want to add new record to the table?"),
                               Prompt::vbYesNo, kTitle, widgetOf(&w)) != Prompt::vbYes)
                continue;
            if (names.keySize > 0 && mid.size() > names.keySize) {
                Prompt::MsgBox(QStringLiteral("The key name '") + mid + QStringLiteral("' is too long - it contains ") +
                                   QString::number(mid.size()) + QStringLiteral(" characters.  ") +
                                   QStringLiteral("Please trancate it to ") + QString::number(names.keySize) +
                                   QStringLiteral(" characters. ") + QStringLiteral("The record will be ignored. You can import it later."),
                               Prompt::vbOKOnly, kTitle, widgetOf(&w));
                return false;
            }
            p.inserts.emplace_back(mid, datum);
            // From here the key counts as present, so a later row with the same identifier becomes
            // an update of this new record and raises no second question. This relies on
            // writeColumn running inserts before updates.
            keys->insert(mid);
            ++rows;
        }
        // The reported count is in rows of the first planned column, not a sum: columns with 5 and
        // 3 rows give 5.
        if (plans.empty()) firstColumnRows = rows;
        plans.push_back(std::move(p));
    }

    QStringList written;
    for (const ColumnPlan &p : plans) {
        ProgressWindow::tellCount(int(&p - plans.data()), int(plans.size()),
                                  QObject::tr("Writing %1 to %2: %3 records...")
                                      .arg(p.def.ColumnName, p.def.ExTableName)
                                      .arg(p.updates.size() + p.inserts.size()));
        try {
            writeColumn(p);
        } catch (const QvError &e) {
            exportError(w, e.message(), written);
            return false;
        }
        if (!written.contains(p.def.ColumnName)) written << p.def.ColumnName;
    }
    count += firstColumnRows;
    return true;
}
