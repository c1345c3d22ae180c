/*
 * Writes one alternative's data, notes and info documents to a workbook and reads an edited
 * workbook back into the model. On the way out, exportWorkbook has contentOf gather the texts from
 * the session, layout turn them into cells, and ExcelExports deliver the book. On the way back,
 * importWorkbook has readWorkbook check the sheet and fill an ImportPlan without changing the
 * model; storeRows then applies the plan and restores the earlier state if a row throws. Both
 * directions rely on the same shape: identifiers within rows 1 to 3, objectives from row 4 without
 * a gap, and the same Columns.
 */
#include "automation/DataNotesWorkbook.h"

#include "common/ShortList.h"

#include "automation/Session.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/clsMousePointer.h"
#include "shell/WindowParts.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/LoadRead.h"
#include "output/excel/ByParticipant.h"
#include "output/excel/ExcelExports.h"
#include "platform/QvError.h"
#include "platform/office/WorkbookReader.h"
#include "platform/office/Zip.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/DataGridEdits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

namespace DataNotesWorkbook {

using Office::Sheet;
using Office::Style;

namespace {

// The FType, compared after trimming, that marks an objective as rated by intensities. Export
// offers a pick list for such objectives, and import lets their names exceed the datum's length.
const QString kRatings = QStringLiteral("4");
const QString kListsSheet = QStringLiteral("Lists");
const QString kDecimalsLine =
    QStringLiteral("Direct ratings: clear a rating cell's validation (Data, Validation) and type a decimal between 0 and 1.");
// The last column of a sheet. exportWorkbook refuses it for its own columns, because layout also
// writes one column further right.
constexpr int kSheetCols = 16384;
// Upper bound of the reading loop, which otherwise ends at the first row whose identifier does not
// begin with N.
constexpr int kLastObjectiveRow = 32000;
constexpr double kWidestColumn = 255;

enum class Align { General, Centre, Right };
// Sets both flags each time, so a later alignment replaces an earlier one; General clears both.
void align(Style &s, Align a) {
    s.centred = a == Align::Centre;
    s.right = a == Align::Right;
}

// Formats a rectangle given by any two corner cells, as the spreadsheet does.
template <class F> void rect(Sheet &s, int r1, int c1, int r2, int c2, F f) {
    s.format(std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2), f);
}

void heading(Style &s) {
    align(s, Align::Centre);
    s.bold = true;
    s.fontSize = 12;
    s.fontColour = 2;
    s.fill = 1;
}

bool filled(const Sheet &s, int row, int col) {
    const Office::Cell *c = s.find(row, col);
    return c && c->filled();
}

// The spreadsheet's end toward the right: along a filled run to its last
// cell, else to the next filled cell, else to the row's end. The row's end
// is given as the sheet's last used column: formats past it change nothing
// anyone sees.
int endToRight(const Sheet &s, int row, int col) {
    int last = col;
    // Looks at the cells of every row, not just this one, so a row without filled cells still ends
    // at the sheet's last used column.
    for (const auto &[pos, cell] : s.cells) last = std::max(last, pos.second);
    if (filled(s, row, col) && filled(s, row, col + 1)) {
        int c = col + 1;
        while (c < kSheetCols && filled(s, row, c + 1)) ++c;
        return c;
    }
    for (int c = col + 1; c <= last; ++c)
        if (filled(s, row, c)) return c;
    return last;
}

// Makes a defined name from an objective's identifier. Whatever is not an ASCII letter or digit
// becomes an underscore: "N1.2" gives "Scale_N1_2".
QString nameFor(const QString &nid) {
    QString out = QStringLiteral("Scale_");
    for (QChar ch : nid) out += (ch.isLetterOrNumber() && ch.unicode() < 128) ? ch : QLatin1Char('_');
    return out;
}

struct Writer {
    Sheet &s;
    QStringList *cut;
    // Shortens a text so that, with the mark added, it is exactly kCellLimit characters long, and
    // notes the cell's reference in cut. With a null cut the text is shortened just the same but
    // not reported. readWorkbook looks for the mark at the end of a note to keep the model's full
    // text.
    QString fit(int r, int c, const QString &text) {
        if (text.size() <= kCellLimit) return text;
        if (cut) *cut << Office::plainRef(r, c);
        return text.left(kCellLimit - kCutMark.size()) + kCutMark;
    }
    void text(int r, int c, const QString &t) { s.putText(r, c, fit(r, c, t)); }
    void typed(int r, int c, const QString &t) { s.put(r, c, fit(r, c, t)); }
};

} // namespace

// Builds a pick list entry as name, colon, priority. The colon matters on the way back:
// readWorkbook keeps only what stands before the first one, so the priority shown here is never
// stored.
QString intensityEntry(const QString &name, double priority) {
    return name.trimmed().left(20) + QStringLiteral(":   ") + Conv::Format(priority, QStringLiteral("#.##0"), QLocale());
}

Office::Workbook layout(const Content &c, const Columns &k, QStringList *cut) {
    Office::Workbook book;
    layout(book, c, k, cut);
    return book;
}

// Formats overlap, so their order counts: a later rectangle overrides what an earlier one set. The
// book should come without defined names, since their number decides which column of the list
// sheet comes next.
void layout(Office::Workbook &book, const Content &c, const Columns &k, QStringList *cut) {
    book.sheets.resize(1);
    Sheet &s = book.sheets[0];
    s.name = QStringLiteral("Sheet1");
    Writer w{s, cut};
    const int n = int(c.objectives.size());
    // Objectives fill rows 4 to n + 3, so five of them end at row 8. With none, lastRow is 3 and
    // the rectangles from row 4 to lastRow cover rows 3 and 4, as rect sorts its corners.
    const int lastRow = n + 3;

    s.putText(1, k.nid, QStringLiteral("NID"));
    s.putText(1, k.objective, QStringLiteral("Objective/Criterion"));
    s.putText(1, k.data, QStringLiteral("Data"));
    s.putText(1, k.note, QStringLiteral("Note"));
    s.putText(1, k.infoDoc, QStringLiteral("InfoDoc"));
    rect(s, 1, k.nid, 1, k.infoDoc, heading);
    rect(s, 4, k.data, lastRow, k.data, [](Style &st) { align(st, Align::Right); });

    // readWorkbook finds the participant and the alternative by these identifiers: participant 7
    // is written as "P7". The labels beside them are for the reader's eye and are not read back.
    w.text(2, k.nid, QStringLiteral("P") + QString::number(c.pid));
    w.text(2, k.objective, c.instanceLabel);
    w.typed(2, k.data, c.participantName);
    w.text(3, k.nid, c.aid);
    w.text(3, k.objective, c.alternativeLabel);
    w.typed(3, k.data, c.alternativeName);
    // The alternative's own document goes one column to the right of the objectives' documents, so
    // that column must exist too.
    if (c.hasAltInfoDoc) w.text(3, k.infoDoc + 1, c.altInfoDoc);

    rect(s, 2, k.nid, 3, k.objective, heading);
    rect(s, 2, k.nid, 3, k.nid, [](Style &st) { st.fontColour = 1; });   // the identifiers black on black
    rect(s, 2, k.data, 3, k.infoDoc, [](Style &st) { st.fill = 15; });
    rect(s, 4, k.nid, lastRow, k.objective, [](Style &st) { st.fill = 15; });

    // Turns the headings and undoes their centring. The range follows the filled run from the
    // identifier column, so with columns 1 to 5 it ends at column 5.
    rect(s, 1, k.nid, 1, endToRight(s, 1, k.nid), [](Style &st) {
        align(st, Align::General);
        st.wrap = false;
        st.rotation = 57;
    });
    // No text has been put in row 4 yet, so endToRight runs on to the last used column. The fit
    // therefore also takes in a column beyond the five, such as the one holding the alternative's
    // document.
    const int fitTo = endToRight(s, 4, k.nid);
    s.fitColumns(std::min(k.nid, fitTo), std::max(k.nid, fitTo));
    for (auto &[col, width] : s.widths) width = std::min(width, kWidestColumn);
    // Fixed widths replace the fitted ones for the five known columns, so this has to come after
    // the fit.
    s.widths[k.nid] = 6;
    s.widths[k.objective] = 30;
    s.widths[k.data] = 35;
    s.widths[k.note] = 30;
    s.widths[k.infoDoc] = 30;
    // Has to follow the sweep over the headings above, which would clear this centring again.
    rect(s, 1, k.data, 1, k.data, [](Style &st) { align(st, Align::Centre); });
    rect(s, 1, k.note, lastRow, k.note, [](Style &st) { st.wrap = true; });
    rect(s, 1, k.infoDoc, lastRow, k.infoDoc, [](Style &st) { st.wrap = true; });

    // Holds the pick lists, one column for each rated objective that gets one. It joins the book
    // only if at least one list was written.
    Sheet lists;
    lists.name = kListsSheet;
    lists.hidden = true;
    for (int i = 0; i < n; ++i) {
        const Objective &o = c.objectives[size_t(i)];
        // Rows follow the order of the objectives with no gaps, because the reader stops at the
        // first row without an objective's identifier.
        const int r = i + 4;
        w.text(r, k.nid, o.nid);
        w.text(r, k.objective, o.pathText);
        w.typed(r, k.data, o.datum);
        w.text(r, k.note, o.note);
        w.text(r, k.infoDoc, o.infoDoc);
        if (!o.rating) continue;
        const bool iid = o.datum.startsWith(QLatin1Char('I'));
        if (iid) {
            // A datum naming no intensity of the scale is shown as it is.
            for (const auto &[id, entry] : o.scale)
                if (id.compare(o.datum, Qt::CaseInsensitive) == 0) {
                    w.text(r, k.data, entry);
                    break;
                }
        }
        // A typed priority such as 0.35 gets no list, so its cell goes on accepting decimals. An
        // empty rating gets one, so that an intensity can be picked.
        if ((iid || o.datum.isEmpty()) && !o.scale.empty()) {
            // One name is added for each list, so the count gives the next free column: the first
            // scale goes to column 1, the second to column 2. A scale of five intensities fills
            // rows 1 to 5.
            const int col = int(book.names.size()) + 1;
            int row = 0;
            for (const auto &[id, entry] : o.scale) lists.putText(++row, col, entry);
            const QString name = nameFor(o.nid);
            book.names.emplace_back(name, Office::rangeRef(kListsSheet, 1, col, row, col));
            Office::ListValidation v;
            v.row = r;
            v.col = k.data;
            v.source = QStringLiteral("=") + name;
            v.inputMessage = QStringLiteral("Selecct appropriate rating intensity");
            v.showInput = false;
            v.errorMessage = QStringLiteral("Invalid choice.");
            v.showError = true;
            s.validations.push_back(v);
        }
    }
    // The hint goes to the right of the rightmost of the five columns, whatever their order. It
    // sits in row 2, so it does not meet the alternative's document in row 3.
    const int lastCol = std::max({k.nid, k.objective, k.data, k.note, k.infoDoc});
    s.putText(2, lastCol + 1, kDecimalsLine);
    s.selectedRow = 4;
    s.selectedCol = k.data;
    // Must stay after the last use of s: push_back may move the sheets in memory, which would
    // leave s and the Writer's reference dangling.
    if (!lists.cells.empty()) book.sheets.push_back(std::move(lists));
    book.active = 0;
}

// Gathers everything layout needs, so that layout itself never touches the session. An empty or
// unknown alternative throws before anything is collected.
Content contentOf(Session &s, const QString &aid, const QString &instanceLabel, const QString &alternativeLabel) {
    frmMain &m = *s.FormMain();
    ModelContext &model = *modelOf(&m);
    const AltGlobal *alt = aid.isEmpty() ? nullptr : model.mcAltsGlobal.Find(aid);
    if (!alt) throw QvError(QvError::InvalidProcedureCall, aid + QStringLiteral(" is not an alternative in this model."));
    Content c;
    c.pid = model.mPID;
    c.aid = aid;
    c.alternativeName = alt->AltName;
    c.instanceLabel = instanceLabel;
    c.alternativeLabel = alternativeLabel;
    // Kept in a local because the pointer from Find points into the collection; the same goes for
    // docs and notes below.
    const cParticipants people = s.ModelParticipants();
    if (const QVParticipant *p = people.Find(QString::number(c.pid))) c.participantName = p->Name;
    const cInfoDocuments docs = s.ModelInfoDocuments();
    if (const QVInfoDocument *d = docs.Find(alt->AID)) {
        c.hasAltInfoDoc = true;
        c.altInfoDoc = d->Text;
    }
    const cDataNotes notes = s.ModelDataNotes();

    // The order of the covering objectives becomes the order of the rows. Data, notes and
    // documents are optional, and one that is not found leaves its text empty.
    for (const TreeNode &node : s.ModelCoveringObjectives()) {
        Objective o;
        o.nid = node.Key();
        o.pathText = WindowParts::shorten(m, node.FullPath(), 4);
        // The shown participant's data as the grid holds them, saved or not.
        if (const AltData *d = model.mcAltsData.Find(alt->AID + o.nid)) o.datum = d->Data;
        if (const QVnote4Data *nt = notes.Find(alt->AID + o.nid)) o.note = nt->Text;
        if (const QVInfoDocument *d = docs.Find(o.nid)) o.infoDoc = d->Text;
        // An objective without a formula counts as not rated, and so gets no scale.
        const llCritFormula *f = model.mcLLcritFormulas.Find(o.nid);
        o.rating = f && f->FType.trimmed() == kRatings;
        if (o.rating)
            for (const llCritIntensity *i : s.CoveringObjectiveIntensities(o.nid)) {
                // An intensity without a named record still gets its entry, with nothing before
                // the colon, so the scale keeps its full length and order.
                const Intensity *named = model.mcIntensities.Find(i->IID);
                o.scale.emplace_back(i->IID, intensityEntry(named ? named->IntensityName : QString(), i->Lpriority));
            }
        c.objectives.push_back(std::move(o));
    }

    return c;
}

// Empty labels are replaced by defaults, which are handed back to the caller.
void exportWorkbook(Session &s, const QString &aid, const Columns &cols, QString &instanceLabel, QString &alternativeLabel) {
    frmMain &m = *s.FormMain();
    // Accepts 1 to 16383. Column 16383 still leaves 16384 for the texts layout puts to the right.
    for (int c : {cols.nid, cols.objective, cols.data, cols.note, cols.infoDoc})
        if (c < 1 || c >= kSheetCols)
            throw QvError(QvError::InvalidProcedureCall, QObject::tr("Column %1 is not a column of a sheet.").arg(c));
    const QString instance = instanceLabel.isEmpty() ? QStringLiteral("Instance:") : instanceLabel;
    const QString alternative = alternativeLabel.isEmpty() ? QStringLiteral("Alternative:") : alternativeLabel;
    std::optional<ProgressWindow> progress;
    progress.emplace(QObject::tr("Gathering the data and notes of the alternative..."), widgetOf(&m), ProgressWindow::cancellable());
    const Content c = contentOf(s, aid, instance, alternative);
    progress->say(QObject::tr("Laying out the workbook..."));
    // Set only after contentOf has succeeded, so a call that throws there leaves the caller's
    // labels as they were.
    instanceLabel = instance;
    alternativeLabel = alternative;
    QStringList cut;
    const AltGlobal *alt = modelOf(&m)->mcAltsGlobal.Find(aid);
    QString why;
    {
        // The block ends the book's life before the messages below. holding refers to host and
        // book and is declared after them, so it is destroyed first.
        Office::Workbook book;
        const std::unique_ptr<WorkbookHost> host = workbookHost(m);
        const ExcelExports::BuildingWorkbook holding(*host, book);
        layout(book, c, cols, &cut);
        why = ExcelExports::deliver(*modelOf(&m), *host, book, alt->AID + QStringLiteral(" data and notes"));
    }
    // Takes the progress window away before a message box can open. The notice about cut cells
    // appears only when deliver gave no reason for a failure.
    progress.reset();
    if (why.isEmpty() && !cut.isEmpty())
        Prompt::MsgBox(QObject::tr("These cells held more than the %1 characters a cell holds and were cut, ending in \"%2\": %3. "
                                   "Reading the workbook back keeps the model's texts for them.")
                           .arg(QLocale().toString(kCellLimit), kCutMark, ShortList::of(cut, QStringLiteral(", "))),
                       Prompt::vbInformation, QStringLiteral("Quorvane"), widgetOf(&m));
}

// ---- reading it back ------------------------------------------------------------------

namespace {

// Tells a typed priority from an intensity's name. "0", "1" and "0.35" pass; "2" does not, having
// no decimal point, and neither does "-0.5". The point is required whatever the user's locale.
bool isTypedPriority(const QString &d) {
    if (d == QStringLiteral("0") || d == QStringLiteral("1")) return true;
    bool ok = false;
    const double v = QLocale::c().toDouble(d, &ok);
    return ok && v >= 0 && d.contains(QLatin1Char('.'));
}

// Judges by the file's first eight bytes, not by its extension. A file that cannot be opened gives
// false, which leaves the failure to the workbook reader to report.
bool isOldBinaryWorkbook(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1");
}

// A cell's text as a message quotes it: its start, when it is long.
QString shortly(const QString &t) { return t.size() > 40 ? t.left(40) + QStringLiteral("...") : t; }

// Takes the row number off a reference in row 1: column 28 gives "AB1" and so "AB".
QString columnName(int col) {
    const QString ref = Office::plainRef(1, col);
    return ref.left(ref.size() - 1);
}

} // namespace

// Returns an empty string on success, else the reason in words for the user. The model is only
// read here. Refused rows are collected rather than ending the reading, so one message can name
// several.
QString readWorkbook(Session &s, const QString &path, const Columns &cols, ImportPlan &plan) {
    frmMain &m = *s.FormMain();
    ModelContext &model = *modelOf(&m);
    plan = ImportPlan();
    const QString file = QDir::toNativeSeparators(path);
    if (isOldBinaryWorkbook(path))
        return QObject::tr("The file %1 is an .xls workbook, which is not read here. Save it as an .xlsx workbook "
                           "in the spreadsheet program and read that one.")
            .arg(file);
    Office::ReadSheet sheet;
    QString why;
    // Read on a worker thread: the running command's window keeps painting
    // and its Cancel stops the reader at its next element.
    Office::ReadControl control;
    const QString reading = QObject::tr("Reading the workbook %1...").arg(QFileInfo(path).fileName());
    // The worker writes to sheet and why by reference, so neither may be touched here until get()
    // returns. A Cancel only sets a flag; the loop still waits for the worker to finish.
    auto done = std::async(std::launch::async, [&] { return Office::readActiveSheet(path, sheet, &why, &control); });
    while (done.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
        if (!ProgressWindow::tellCount(control.permille.load(std::memory_order_relaxed), 1000, reading)) control.cancel = true;
    const bool read = done.get();
    // A Cancel the reader did not meet (it had just finished) still holds.
    if (control.cancel || (ProgressWindow::current() && ProgressWindow::current()->cancelled()))
        return QObject::tr("The reading of %1 was cancelled. Nothing was changed.").arg(file);
    if (!read) return QObject::tr("The file %1 cannot be read as a workbook: %2. Nothing was changed.").arg(file, why);

    ShortList refused;   // a few rows and how many more: a workbook may hold a million bad ones
    QString aid;
    int aidRow = 0;
    // The identifiers may stand in any of the first three rows, and the last match wins. "P12"
    // gives participant 12, while "Pxy" is refused. Without a P row, plan.pid keeps its initial
    // value and nothing is refused.
    for (int r = 1; r <= 3; ++r) {
        const QString t = sheet.text(r, cols.nid);
        if (t.startsWith(QLatin1Char('P'))) {
            bool ok = false;
            const qint32 pid = t.mid(1).toInt(&ok);
            if (ok) plan.pid = pid;
            else refused.add(QObject::tr("Row %1: \"%2\" is not \"P\" followed by a participant's number.").arg(r).arg(shortly(t)));
        } else if (t.startsWith(QLatin1Char('A'), Qt::CaseInsensitive)) {
            aid = t;
            aidRow = r;
        }
    }
    const AltGlobal *alt = aid.isEmpty() ? nullptr : model.mcAltsGlobal.Find(aid);
    if (aid.isEmpty())
        refused.add(QObject::tr("Rows 1 to 3 of column %1 name no alternative.").arg(columnName(cols.nid)));
    else if (!alt)
        refused.add(QObject::tr("Row %1: %2 is not an alternative in this model.").arg(aidRow).arg(shortly(aid)));
    else
        plan.aid = alt->AID;

    QHash<QString, QString> covering;   // upper-cased NID -> the model's spelling
    for (const TreeNode &n : s.ModelCoveringObjectives()) covering.insert(n.Key().toUpper(), n.Key());
    // The length limit for a datum comes from the database field when a connection is open, else
    // it is 15.
    const int size = model.mAdoCn ? LoadRead::fieldSize(*model.mAdoCn, QStringLiteral("AltsData"), QStringLiteral("Data"), 15) : 15;

    int objectiveRows = 0;
    for (int r = 4; r <= kLastObjectiveRow; ++r) {
        const QString nid = sheet.text(r, cols.nid);
        // The first row without an N ends the list, so rows below a gap are not read. The N must
        // be a capital, though the rest of the identifier matches in either case.
        if (!nid.startsWith(QLatin1Char('N'))) break;
        // Counted before the checks, so a sheet whose rows all turn out empty is a success with an
        // empty plan, not a workbook without objectives.
        ++objectiveRows;
        ImportRow row;
        row.row = r;
        const auto known = covering.constFind(nid.toUpper());
        if (known == covering.cend()) {
            refused.add(QObject::tr("Row %1: %2 is not a covering objective of this model.").arg(r).arg(shortly(nid)));
            continue;
        }
        row.wrt = *known;
        row.datum = sheet.text(r, cols.data);
        // Cuts a picked entry back to its name: "Good:   0.5" becomes "Good". This applies to
        // every datum, rated or not.
        const qsizetype colon = row.datum.indexOf(QLatin1Char(':'));
        if (colon >= 0) row.datum.truncate(colon);
        const llCritFormula *f = model.mcLLcritFormulas.Find(row.wrt);
        const bool rating = f && f->FType.trimmed() == kRatings;
        // A rating's intensity name is stored as its IID; anything else as it stands.
        if ((!rating || isTypedPriority(row.datum)) && row.datum.size() > size)
            refused.add(QObject::tr("Row %1: the datum \"%2\" is longer than the %3 characters a datum holds.")
                            .arg(r)
                            .arg(shortly(row.datum))
                            .arg(size));
        row.note = sheet.text(r, cols.note);
        const AltData *old = alt ? model.mcAltsData.Find(alt->AID + row.wrt) : nullptr;
        if (old && !old->Note.isEmpty()) {
            // A cut text, or the plain rendering of a rich note, keeps the note the model holds.
            if (row.note.endsWith(kCutMark) || (row.note != old->Note && row.note == RichText::plainText(old->Note)))
                row.note = old->Note;
        }
        // An empty row for a cell that holds nothing changes nothing: storing
        // it would add an empty record and a value of 0 the grid never had.
        if (!old && row.datum.isEmpty() && row.note.isEmpty()) continue;
        plan.rows.push_back(std::move(row));
    }
    if (!objectiveRows && refused.isEmpty())
        return QObject::tr("The workbook %1 holds no objective rows: row 4 of column %2 holds no NID.")
            .arg(file, columnName(cols.nid));
    // One refusal rejects the whole workbook. The rows are cleared so that the caller cannot store
    // a part of it.
    if (!refused.isEmpty()) {
        plan.rows.clear();
        return QObject::tr("The workbook %1 was not read, and nothing was changed:\n%2").arg(file, refused.text());
    }
    return QString();
}

// Stores all rows or none. The data, the values and the state flags are copied first; if store
// throws anything at all, they are put back and the exception goes on to the caller.
void storeRows(frmMain &w, const ImportPlan &plan, const StoreRow &store) {
    ModelContext &m = *modelOf(&w);
    const cAltData data = m.mcAltsData;
    const cAltValues values = m.mcAltsValues;
    const bool dataChanged = m.mAltDataChanged, valuesChanged = m.mAltValuesChanged, notSaved = m.mEditsNotInWorkingCopy,
               upToDate = m.mFlxDataUpToDate, reExtract = m.mNeedsReExtraction;
    try {
        for (const ImportRow &r : plan.rows) store(plan.aid, r);
    } catch (...) {
        DataGridEdits::setAlternativeData(m, data);
        DataGridEdits::setAlternativeValues(m, values);
        // The flags go back after the data, so whatever the two calls above may mark is
        // overwritten with the earlier state.
        m.mAltDataChanged = dataChanged;
        m.mAltValuesChanged = valuesChanged;
        m.changes().takenBack(notSaved);
        m.mFlxDataUpToDate = upToDate;
        m.mNeedsReExtraction = reExtract;
        throw;
    }
}

// A missing file ends the call silently. A workbook that is refused is logged, then thrown as an
// error when unattended, or else shown in a message.
void importWorkbook(Session &s, const QString &path, const Columns &cols, bool unattended) {
    if (!Session::FileExists(path)) return;
    frmMain &m = *s.FormMain();
    std::optional<ProgressWindow> progress;
    progress.emplace(QObject::tr("Reading the workbook %1...").arg(QFileInfo(path).fileName()), widgetOf(&m),
                     ProgressWindow::cancellable());
    ImportPlan plan;
    const QString why = readWorkbook(s, path, cols, plan);
    if (!why.isEmpty()) {
        progress.reset();
        Globals::subWriteLog(QStringLiteral("Data and notes workbook: ") + why);
        if (unattended) throw QvError(QvError::InvalidProcedureCall, why);
        Prompt::MsgBox(why, Prompt::vbExclamation, QStringLiteral("Quorvane"), widgetOf(&m));
        return;
    }
    const bool visible = !s.Invisible().toBool();
    // The participant's number is only compared, not handed on to the storing, so a mismatch
    // changes nothing but this message.
    if (plan.pid != modelOf(&m)->mPID && visible && !modelOf(&m)->mWebForm)
        Prompt::MsgBox(QStringLiteral("PID in spreadsheet doesn't match current PID but will proceed anyway"), Prompt::vbOKOnly,
                       QString(), widgetOf(&m));
    const int total = int(plan.rows.size());
    int done = 0;
    // A Cancel while the rows are stored: storeRows puts the data back.
    struct Cancelled {};
    try {
        storeRows(m, plan, [&](const QString &aid, const ImportRow &r) {
            ++done;
            // The bar counts finished rows while the text names the row being started: the first
            // of ten shows 0 of 10 and "row 1 of 10". Throwing is what makes storeRows undo the
            // rows already stored.
            if (!progress->count(done - 1, total, QObject::tr("Storing row %1 of %2...").arg(done).arg(total))) throw Cancelled{};
            s.InsertDataAndNote(aid, r.wrt, r.datum, r.note, true);
        });
    } catch (const Cancelled &) {
        progress.reset();
        Prompt::MsgBox(QObject::tr("The reading of %1 was cancelled. Nothing was changed.").arg(QDir::toNativeSeparators(path)),
                       Prompt::vbInformation, QStringLiteral("Quorvane"), widgetOf(&m));
        return;
    }
    progress->say(QObject::tr("Showing the data..."));
    // Puts the cover on for a visible session and takes it off in the destructor, so it also goes
    // away when switching in the grid throws.
    struct Cover {
        frmMain &m;
        bool on;
        Cover(frmMain &w, bool show) : m(w), on(show) {
            if (on) WindowParts::pCoverOn(m, true, true, QString());
        }
        ~Cover() {
            if (on) WindowParts::pCoverOn(m, false, false, QString());
        }
    } cover(m, visible);
    WindowParts::subSwitchInAltDataGrid(m);
}

} // namespace DataNotesWorkbook
