// The import of mapped columns: every chosen column's outside records are
// read into memory first (open, query, close); only when all of them could
// be read are they applied to the grid and the model, for the participant
// shown. Records are matched to alternatives by map identifier, the first
// alternative row with that identifier taking the datum.
#include "external/ExternalConnection.h"
#include "external/MappedData.h"
#include "external/MappedSource.h"

#include "model/Formulas.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "common/modCheckers.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "external/ExternalWindowHost.h"
#include "model/ModelContext.h"
#include "shell/WindowParts.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/ExternalEdits.h"
#include "model/ops/HierarchyEdits.h"

#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace {

const QString kTitle = QStringLiteral("Quorvane");

// What the model's tables hold at most: a datum of AltsData, and a name,
// map identifier or user-defined cell.
constexpr int kDataLimit = 15;
constexpr int kTextLimit = 255;

const QString kAddThem = QStringLiteral("Do you wish to have these records added as new alternatives? ");
const QString kTemporaryNames = QStringLiteral("(If yes, then a temporary name will be given to the new alternatives "
                                               "which you can change either manually or by creating and importing from "
                                               "a mapping for the alternative name column)");

// The prefix takes 16 characters, so up to 239 of the key survive the cut to 255. Key 'A7' gives
// 'New Alternative A7'.
QString temporaryName(const QString &key) { return (QStringLiteral("New Alternative ") + key).left(kTextLimit); }

// One outside row as text. The null marks are kept apart because toString turns a null into an
// empty string, after which the two could not be told from each other.
struct Record {
    QString key;
    QString data;
    bool keyNull = false;
    bool dataNull = false;
};

struct ColumnRead {
    clsGridColumn def;
    bool booleanData = false;   // the data field is of the Boolean type
    std::vector<Record> records;
};

// Reads one column's records; false after its message.
bool readColumn(frmMain &w, const clsGridColumn &def, ColumnRead &out) {
    const int type = def.ExDatabaseType == 0 ? 1 : def.ExDatabaseType;
    // Only plain database files are looked for on disk. A server link has no path to test, and an
    // Access path goes on to open, whose own message explains the refusal.
    if (type == 1 && !ExternalLink::isAccessFile(def.ColumnConnection) && !QFileInfo(def.ColumnConnection.trimmed()).isFile()) {
        Prompt::MsgBox(QStringLiteral("Specified database ") + def.ColumnConnection + QStringLiteral(" does not exist anymore.") +
                           QLatin1Char('\r') + QStringLiteral("It was either deleted or moved to another place.") +
                           QLatin1Char('\r'),
                       Prompt::vbOKOnly, QStringLiteral("No Mapped Database Found for ") + def.ColumnName, widgetOf(&w));
        return false;
    }
    out.def = def;
    try {
        ExternalConnection cn;
        cn.open(type, def.ColumnConnection, def.ExPassword);
        const MappedSource::Names names = MappedSource::catalogNames(cn, def);
        QSqlQuery q(cn.database());
        q.setForwardOnly(true);
        if (!q.exec(MappedSource::selectText(cn, names)))
            throw QvError(MappedSource::driverError(q.lastError()));
        out.booleanData = q.record().field(0).metaType().id() == QMetaType::Bool;
        while (q.next()) {
            Record r;
            const QVariant data = q.value(0), key = q.value(1);
            r.keyNull = key.isNull();
            r.key = key.toString();
            r.dataNull = data.isNull();
            r.data = data.toString();
            out.records.push_back(std::move(r));
        }
        // next() answers false both at the end and on a failure, so without this check a broken
        // read would pass as a short but complete table.
        if (q.lastError().isValid()) throw QvError(MappedSource::driverError(q.lastError()));
    } catch (const QvError &e) {
        Prompt::MsgBox(QStringLiteral("The data of the column '") + def.ColumnName + QStringLiteral("' cannot be read.") +
                           QLatin1Char('\r') + e.message(),
                       Prompt::vbOKOnly | Prompt::vbExclamation, kTitle, widgetOf(&w));
        return false;
    }
    // An empty table stops the whole import, not just this column, since the caller gives up on
    // the first false.
    if (out.records.empty()) {
        Prompt::MsgBox(QStringLiteral("No data to import"), Prompt::vbOKOnly, kTitle, widgetOf(&w));
        return false;
    }
    return true;
}

// True for text to be stored as a direct rating and not looked up as an intensity: '0', '1', or a
// number of at least 0 written with a point. '0.75' qualifies; '2' does not and is tried as an
// intensity name or IID. Text that is no number falls to -1 and fails the test.
bool ratingValue(const QString &d) {
    return d == QLatin1String("0") || d == QLatin1String("1") ||
           (Conv::fcnParseNumber(d, QLocale::c()).value_or(-1) >= 0 && d.contains(QLatin1Char('.')));
}

// The validation of a data column's datum.
bool accepted(frmMain &w, const clsGridColumn &def, int ftype, const QString &d) {
    ModelContext &model = *modelOf(&w);
    if (def.ColumnPos == model.mposCosts) return modCheckers::fcnIsCurrencyOrBlank(d);
    if (def.UserDefined) return true;
    switch (ftype) {
    case 1: case 2: case 3: case 5: return modCheckers::fcnIsNumericText(d);
    case 4: {
        if (ratingValue(d)) return true;
        const QString name = d.trimmed();
        for (const Intensity &i : model.mcIntensities)
            if (i.IID.compare(d, Qt::CaseInsensitive) == 0 || i.IntensityName.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    default: return true;
    }
}

// The IID of the objective's intensity that d names, else "".
QString intensityOf(frmMain &w, int col, const QString &d) {
    ModelContext &model = *modelOf(&w);
    // Turns a grid column into an index of mDataGridColNIDs. With mposUDCol at 5, grid column 7
    // gives k = 2; a column at or before mposUDCol, or past the list's end, has no objective and
    // yields an empty string.
    const int k = col - model.mposUDCol;
    const std::vector<QString> &columns = model.mDataGridColNIDs;
    if (k < 1 || size_t(k) >= columns.size()) return {};
    const QString wrt = columns[size_t(k)];
    const QString name = d.trimmed();
    // Only intensities attached to this objective are tried, so a name that another objective also
    // uses resolves to this one's IID. The first match wins, by trimmed name or by IID, without
    // regard to case.
    for (const llCritIntensity *i : Formulas::objectiveIntensities(model.mcLLcritIntensities, wrt)) {
        const Intensity *named = model.mcIntensities.Find(i->IID);
        if ((named && named->IntensityName.trimmed().compare(name, Qt::CaseInsensitive) == 0) ||
            i->IID.compare(d, Qt::CaseInsensitive) == 0)
            return i->IID;
    }
    return {};
}

// The text DecodeDataGridEntry would store for the datum (empty when it
// stores nothing), so that a datum the model cannot hold is found first.
QString storedText(frmMain &w, const clsGridColumn &def, int ftype, const QString &d) {
    // Must keep in step with DecodeDataGridEntry: a case changed there and not here would let the
    // length check measure the wrong text.
    ModelContext &model = *modelOf(&w);
    if (def.UserDefined || def.ColumnPos == model.mposCosts) return d;
    switch (ftype) {
    case 1: case 2: case 3: case 5: return modCheckers::fcnIsNumericText(d) ? d : QString();
    // A rating given by name is measured by its IID, so a 20-character intensity name is not
    // refused for being over the 15 characters a datum may have.
    case 4: return d.isEmpty() ? QString() : ratingValue(d) ? d : intensityOf(w, def.ColumnPos, d);
    case 8: case 9: return {};
    default: return d;
    }
}

// The state of one run, shared by all its columns.
struct Run {
    // Holds references to the window, model, grid and count, so a Run must not outlive the import
    // that makes it. Raising count here raises the caller's.
    Run(frmMain &window, FlexGrid &grid, int &counter, bool addNewAlternatives)
        : w(window), model(*modelOf(&window)), g(grid), count(counter), addNew(addNewAlternatives) {}
    frmMain &w;
    ModelContext &model;
    FlexGrid &g;
    int &count;
    bool addNew;
    bool nullKeyWarned = false, tooLongWarned = false;
    // asked marks that the question has been put, add keeps its answer, and cancelled makes the
    // column loops and their caller stop.
    bool asked = false, add = false, cancelled = false;

    // The first alternative row of each map identifier, rows 2 to n + 1.
    QHash<QString, int> rows;
    void indexRows() {
        rows.clear();
        const int last = std::min(int(model.mcAltsGlobal.Count()) + 1, g.Rows() - 1);
        // Filled from the last row upwards, since insert replaces an earlier entry: with 'A7' in
        // rows 3 and 6, row 6 goes in first and row 3 overwrites it, which leaves the first row as
        // the match.
        for (int r = last; r >= 2; --r) rows.insert(g.TextMatrix(r, model.mposMID), r);
    }
    // 0 stands for no match, which is free to use because alternatives begin at row 2. The key is
    // compared as read, blanks and case included.
    int matched(const QString &key) const { return rows.value(key, 0); }

    // Five alternatives ask for 15 rows: two of headings, five in use and eight spare. The grid
    // only grows here.
    void growRows() {
        if (g.Rows() < int(model.mcAltsGlobal.Count()) + 10) g.setRows(int(model.mcAltsGlobal.Count()) + 10);
    }

    // The one question of the run; false when the record is to be skipped.
    bool mayAdd(const QString &question) {
        // Both kinds of column share this answer. A Yes or No to the first question holds for all
        // later records, even where another question text is passed in.
        if (!asked) {
            const int a = Prompt::MsgBox(question, Prompt::vbYesNoCancel, kTitle, widgetOf(&w));
            asked = true;
            if (a == Prompt::vbCancel) {
                cancelled = true;
                return false;
            }
            if (a == Prompt::vbYes) add = true;
            else if (a == Prompt::vbNo) add = false;
        }
        return add;
    }

    void tooLong(const clsGridColumn &def, int limit) {
        if (tooLongWarned) return;
        tooLongWarned = true;
        Prompt::MsgBox(QStringLiteral("Some records for the column '") + def.ColumnName +
                           QStringLiteral("' hold more than the %1 characters that the model can store. They will be ignored.").arg(limit),
                       Prompt::vbOKOnly, kTitle, widgetOf(&w));
    }

    QString newAlternative(QString name) {
        QString aid;
        WindowParts::subAddAltGlobalDontMakeActive(w, name, aid, true, false);
        return aid;
    }

    // Puts the datum into both places: the grid gets the text as it came, the model what
    // DecodeDataGridEntry makes of it, such as an IID for an intensity name.
    void writeDatum(int row, const clsGridColumn &def, int ftype, const QString &AID, const QString &datum) {
        DataGridView &v = DataGridSupport::view(w);
        {
            FlagGuard<bool> cells(v.mieDataEnterCell, true);
            g.setRow(row);
        }
        g.setTextMatrix(row, def.ColumnPos, datum);
        ExternalWindowHost::over(w)->setIEDGScroll(true);
        Mapping::DecodeDataGridEntry(w, AID, def.ColumnKey, datum, row, def.ColumnPos, ftype);
        ++count;
    }

    // Renames matched alternatives in grid and model together. New ones are not written to the
    // grid here; the caller refills it afterwards, and until then the row index does not know
    // them.
    void nameColumn(const ColumnRead &c) {
        if (addNew) growRows();
        for (const Record &rec : c.records) {
            if (!keyUsable(rec)) continue;
            const QString name = rec.dataNull ? QString() : rec.data;
            if (name.size() > kTextLimit) {
                tooLong(c.def, kTextLimit);
                continue;
            }
            if (const int r = matched(rec.key)) {
                g.setTextMatrix(r, model.mposAlts, name);
                HierarchyEdits::renameAlternative(model, g.TextMatrix(r, 0), name);
                ++count;
                continue;
            }
            if (!addNew) continue;
            QString newName = name;
            if (rec.dataNull || name.trimmed().isEmpty()) {
                const bool yes = mayAdd(QStringLiteral("There are one or more records in the external database ") +
                                        QStringLiteral("where alternatives names to be imported are not defined. ") +
                                        kAddThem + QLatin1Char('\r') + kTemporaryNames);
                if (cancelled) return;
                if (!yes) continue;
                newName = temporaryName(rec.key);
            }
            // A new alternative of this column is not matched by its later
            // records: a key twice in the table makes two alternatives.
            const QString aid = newAlternative(newName);
            DataGridEdits::setAlternativeMapKey(model, aid, rec.key);
            ++count;
        }
    }

    // Each record passes the key check, validation and length check before its datum is written. A
    // matched record goes to its row; an unmatched one may become a new alternative, with its name
    // and map identifier in place before the datum is stored.
    void dataColumn(const ColumnRead &c, int ftype) {
        const clsGridColumn &def = c.def;
        // User-defined cells hold up to 255 characters and other data 15. A datum that would store
        // nothing has length 0 and so never trips the limit.
        const int limit = def.UserDefined ? kTextLimit : kDataLimit;
        for (size_t i = 0; i < c.records.size(); ++i) {
            const Record &rec = c.records[i];
            if (!keyUsable(rec)) continue;
            const QString datum = rec.dataNull ? QString() : rec.data;
            if (!accepted(w, def, ftype, datum)) continue;
            if (storedText(w, def, ftype, datum).size() > limit) {
                tooLong(def, limit);
                continue;
            }
            if (const int r = matched(rec.key)) {
                writeDatum(r, def, ftype, g.TextMatrix(r, 0), datum);
                continue;
            }
            growRows();
            if (!addNew) continue;
            // The row just below the last alternative: with three in rows 2 to 4 it is row 5. It
            // has to be worked out before newAlternative, since adding one raises the count.
            const int row = int(model.mcAltsGlobal.Count()) + 2;
            const bool nameEmpty = row >= g.Rows() || g.TextMatrix(row, model.mposAlts).isEmpty();
            // Until the question has been put, text in that row's name cell makes the record be
            // passed over; after it, the stored answer decides.
            if (!asked && !nameEmpty) continue;
            const bool yes = mayAdd(QStringLiteral("There are one or more records in the external database with map ID's ") +
                                    QStringLiteral("that don't yet exist in Quorvane. ") + kAddThem + kTemporaryNames);
            if (cancelled) return;
            if (!yes) continue;
            const QString name = temporaryName(rec.key);
            const QString aid = newAlternative(name);
            if (row >= g.Rows()) g.setRows(row + 10);
            g.setTextMatrix(row, model.mposMID, rec.key);
            if (g.TextMatrix(row, model.mposAlts).isEmpty()) {
                g.setTextMatrix(row, model.mposAlts, name);
                g.setTextMatrix(row, 0, aid);
            }
            DataGridEdits::setAlternativeMapKey(model, aid, rec.key);
            // Later records of the run find the new alternative in its row.
            if (!rows.contains(rec.key)) rows.insert(rec.key, row);
            QString value = datum;
            if (c.booleanData) {
                if (value.toUpper() == QLatin1String("FALSE")) value = QStringLiteral("No");
                else if (value.toUpper() == QLatin1String("TRUE")) value = QStringLiteral("Yes");
            }
            writeDatum(row, def, ftype, aid, value);
        }
        growRows();
    }

    // Decides whether a record takes part at all; both column kinds ask it first. Null and blank
    // keys share one notice for the run, while each overlong key gets a message of its own.
    bool keyUsable(const Record &rec) {
        const QString trimmed = rec.key.trimmed();
        if (rec.keyNull || trimmed.isEmpty()) {
            if (!nullKeyWarned) {
                nullKeyWarned = true;
                Prompt::MsgBox(QStringLiteral("There are one or more records in the external database that have a Null key field. ") +
                                   QStringLiteral("They will be ignored"),
                               Prompt::vbOKOnly, kTitle, widgetOf(&w));
            }
            return false;
        }
        if (trimmed.size() > model.mMIDFieldSize) {
            Prompt::MsgBox(QStringLiteral("The key name ") + trimmed + QStringLiteral(" is too long - it contains ") +
                               QString::number(trimmed.size()) + QStringLiteral(" characters.  ") +
                               QStringLiteral("Please trancate it to ") + QString::number(model.mMIDFieldSize) +
                               QStringLiteral(" characters. ") + QStringLiteral("The record will be ignored. You can import it later."),
                           Prompt::vbOKOnly, kTitle, widgetOf(&w));
            return false;
        }
        return true;
    }
};

} // namespace

bool Mapping::fcnImportMappedColumns(frmMain &w, QStringList columns, int &count, bool addNewAlternatives, bool) {
    ModelContext &model = *modelOf(&w);
    if (!WindowParts::flxData(w)) return false;
    clsMousePointer hourglass;
    hourglass.SetCursor(false);
    // The totals are never imported, and the names come first.
    columns.removeAll(QStringLiteral("Total"));
    // Names go first because that column can create alternatives, which the data columns after it
    // then find by map identifier. 'N3', 'Alternat', 'N5' becomes 'Alternat', 'N3', 'N5'.
    if (columns.contains(QStringLiteral("Alternat")) && columns.first() != QLatin1String("Alternat")) {
        columns.removeAll(QStringLiteral("Alternat"));
        columns.prepend(QStringLiteral("Alternat"));
    }

    // Everything is read before anything changes.
    std::vector<ColumnRead> read;
    read.reserve(size_t(columns.size()));
    {
        WindowParts::pCoverOn(w, true, false, QStringLiteral("Please wait..."));
        auto cover = qScopeGuard([&] { WindowParts::pCoverOn(w, false); });
        for (const QString &key : columns) {
            const clsGridColumn *def = model.mcGridColsDefs.Find(key);
            if (!def || def->ColumnConnection.isEmpty()) continue;
            ProgressWindow::tell(QObject::tr("Reading %1 from %2.%3...").arg(def->ColumnName, def->ExTableName, def->ExFieldName));
            ColumnRead c;
            if (!readColumn(w, *def, c)) return false;
            read.push_back(std::move(c));
            if (!ProgressWindow::tick()) return false;
        }
    }
    if (read.empty()) return false;
    // Up to here nothing has changed and a Cancel stops the import; from here
    // the columns go into the model one by one, which cannot stop halfway.
    if (ProgressWindow *p = ProgressWindow::current()) {
        if (p->cancelled()) return false;
        p->cancelNoLonger();
    }

    if (!WindowParts::fcnRevertCopyFirst(w, QStringLiteral("Before Importing from External Source"), QStringLiteral("The import")))
        return false;
    WindowParts::pCoverOn(w, true, false, QStringLiteral("Please wait..."));
    FlexGrid &g = *WindowParts::flxData(w);
    DataGridView &v = DataGridSupport::view(w);
    Run run(w, g, count, addNewAlternatives);
    {
        FlagGuard<bool> cells(v.mieDataEnterCell, true);
        for (const ColumnRead &c : read) {
            ProgressWindow::tellCount(int(&c - read.data()), int(read.size()),
                                      QObject::tr("Importing %1: %2 records...").arg(c.def.ColumnName).arg(c.records.size()));
            if (c.def.ColumnPos >= 0 && c.def.ColumnPos < g.Cols()) g.setCol(c.def.ColumnPos);
            int ftype = 0;
            // A column with no formula keeps 0, which the type switches send to their default
            // branch: any text is accepted, and stored as it is unless empty.
            if (const llCritFormula *f = model.mcLLcritFormulas.Find(c.def.ColumnKey)) ftype = f->FType.trimmed().toInt();
            run.indexRows();
            if (c.def.ColumnPos == model.mposAlts) {
                run.nameColumn(c);
                // New alternatives from the name column reach the grid here. Without this step the
                // next column's index would miss their identifiers and the same keys would be
                // taken as unknown.
                if (!run.cancelled) WindowParts::subSetDataGridWithData(w);
            } else {
                run.dataColumn(c, ftype);
            }
            // Cancel stops at the record in question; whatever was stored before it stays, and so
            // the steps below still run.
            if (run.cancelled) break;
        }
    }

    // Finish, also after a Cancel at a question.
    ProgressWindow::tell(QObject::tr("Bringing the values and the data grid up to date..."));
    // The values are worked out from the stored data before the grid is switched in, and
    // mFlxDataUpToDate is set only after both.
    ExternalWindowHost::over(w)->subDataToValuesViaFormulas(QString());
    WindowParts::subSwitchInAltDataGrid(w);
    model.mFlxDataUpToDate = true;
    if (g.Rows() > 2) {
        FlagGuard<bool> cells(v.mieDataEnterCell, true);
        g.setRow(2);
        if (g.Col() >= 0) g.ShowCell(2, g.Col());
    }
    WindowParts::pCoverOn(w, false);
    return true;
}

void Mapping::subSetAltData(frmMain &w, const QString &AID, const QString &WRT, const QString &Data) {
    ModelContext &model = *modelOf(&w);
    ExternalEdits::setMappedDatum(model, AID, WRT, Data);
}

// The order of tests matters: a user-defined column is settled before position and type are looked
// at, the cost column before type. What a case cannot use, such as text in a numeric column, is
// dropped without a message.
void Mapping::DecodeDataGridEntry(frmMain &w, const QString &AID, const QString &WRT, const QString &Data, int Row, int Col,
                                  int FType) {
    ModelContext &model = *modelOf(&w);
    const clsGridColumn *def = model.mcGridColsDefs.Find(WRT);
    if (def && def->UserDefined) {
        const QString pid = QString::number(int(model.mPID));
        ExternalEdits::setMappedUserCell(model, pid, AID, WRT, Data);
        return;
    }
    if (Col == model.mposCosts) {
        // Costs are kept under the fixed key 'N0', not under the column's own key.
        subSetAltData(w, AID, QStringLiteral("N0"), Data);
        return;
    }
    switch (FType) {
    case 1: case 2: case 3:
        if (modCheckers::fcnIsNumericText(Data)) subSetAltData(w, AID, WRT, Data);
        return;
    case 4: {
        if (Data.isEmpty()) return;
        if (ratingValue(Data)) {
            subSetAltData(w, AID, WRT, Data);
            return;
        }
        const QString iid = intensityOf(w, Col, Data);
        if (!iid.isEmpty()) subSetAltData(w, AID, WRT, iid);
        return;
    }
    case 5:
        if (modCheckers::fcnIsNumericText(Data)) {
            subSetAltData(w, AID, WRT, Data);
            // Type 5 recalculates its cell at once. The call counts from the first alternative and
            // the first objective: row 2 becomes 1, and with mposUDCol at 5, column 7 becomes 2.
            ExternalWindowHost::over(w)->subFlxDataToValuesViaFormulas(Row - 1, Col - model.mposUDCol);
        }
        return;
    case 8: case 9: return;
    default:
        // An empty text leaves the stored datum as it was.
        if (!Data.isEmpty()) subSetAltData(w, AID, WRT, Data);
    }
}
