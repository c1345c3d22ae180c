#include "synthesis/SynthesisSpreadsheet.h"
#include "synthesis/SynthesisDetails.h"
#include "common/Globals.h"
#include "shell/WindowHandle.h"

#include "common/ProcessState.h"
#include "common/clsMousePointer.h"
#include "synthesis/SynthesisPrint.h"
#include "model/ModelFields.h"
#include "platform/grid/FlexGrid.h"
#include "platform/office/WorkbookClose.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/SafeWrite.h"
#include "platform/prompt.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include "platform/office/Workbook.h"

namespace SynthesisSpreadsheet {

namespace {

// The levels below the goal that the table's columns are named for.
int fieldCount(const SynthesisDetails::Table &t) { return std::max(1, t.levels - 1); }

// Sums by alternative over columns named by the first n levels of each path,
// with a total column after each group of the levels above the last. Items
// are told apart by their captions, alternatives by their position, so two
// alternatives of one name keep a row each.
CrossTable crossTable(const SynthesisDetails::Table &t, int n, const QString &title) {
    Office::CrossTableBuilder::Options o;
    o.title = title;
    o.dataCaption = QStringLiteral("Sum of Prty");
    o.rowFields = QStringList{QStringLiteral("Alts")};
    for (int k = 1; k <= n; ++k) o.columnFields.append(QStringLiteral("Level %1").arg(k));
    o.labelShared = false;
    Office::CrossTableBuilder b(o);
    std::vector<Office::CrossItem> levels(static_cast<size_t>(n));
    for (const auto &r : t.rows) {
        for (int k = 0; k < n; ++k) {
            const QString caption = r.path.value(k);
            levels[size_t(k)] = {caption, caption};
        }
        const Office::CrossItem alt{QString::number(r.altIndex), r.altName};
        b.add(&alt, levels.data(), n, r.weight);
    }
    return b.table();
}

QByteArray utf8(const QString &s) { return s.toUtf8(); }

// Writes a cross-table with its top-left corner at (row, col); returns the
// row below it. Header rows: one per column field, the first cell naming it.
int writeCross(lxw_worksheet *ws, const CrossTable &ct, int row, int col, lxw_format *bold, lxw_format *number) {
    worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), utf8(ct.title).constData(), bold);
    ++row;
    worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), utf8(ct.dataCaption).constData(), bold);
    ++row;
    for (int k = 0; k < ct.columnFields.size(); ++k, ++row) {
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), utf8(ct.columnFields[k]).constData(), bold);
        for (size_t c = 0; c < ct.columnHeads.size(); ++c) {
            const QString &text = ct.columnHeads[c].value(k);
            // A name shows once, at the start of its group, as a pivot table shows it.
            const bool repeat = c > 0 && ct.columnHeads[c - 1].mid(0, k + 1) == ct.columnHeads[c].mid(0, k + 1);
            if (!text.isEmpty() && !repeat)
                worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col + 1 + int(c)), utf8(text).constData(), bold);
        }
    }
    worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), utf8(ct.rowFields.value(0)).constData(), bold);
    ++row;
    for (size_t r = 0; r < ct.rowHeads.size(); ++r, ++row) {
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), utf8(ct.rowHeads[r].value(0)).constData(),
                               ct.isTotalRow(r) ? bold : nullptr);
        for (size_t c = 0; c < ct.columnHeads.size(); ++c)
            worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col + 1 + int(c)), ct.values[r][c], number);
    }
    return row;
}

} // namespace

CrossTable byAltAndLevels(const SynthesisDetails::Table &t) {
    return crossTable(t, fieldCount(t), QStringLiteral("Pivot table 1 (computed): Prty by Alts and levels"));
}

CrossTable byAltAndFirstLevel(const SynthesisDetails::Table &t) {
    return crossTable(t, 1, QStringLiteral("Pivot table 2 (computed): Prty by Alts and Level 1"));
}

void setOpener(Opener o) { Office::setOpener(std::move(o)); }

QString writeWorkbook(const QString &path, const SynthesisDetails::Table &t) {
    if (t.rows.empty()) return QObject::tr("There are no details to write.");
    // The library writes its file by name: into a folder of the user's own
    // that nobody else can enter, whose bytes then go in place as a whole.
    QTemporaryDir privateFolder;
    if (!privateFolder.isValid()) return privateFolder.errorString();
    const QString temp = privateFolder.filePath(QStringLiteral("book.xlsx"));
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook *wb = workbook_new(tempName.constData());
    if (!wb) return QObject::tr("The file %1 could not be created.").arg(QDir::toNativeSeparators(temp));

    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *number = workbook_add_format(wb);
    format_set_num_format(number, "0.000");

    // The chart first: it is the sheet the user sees.
    lxw_chartsheet *cs = workbook_add_chartsheet(wb, "Chart");
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Data&Pivot");
    const char *sheet = "Data&Pivot";

    // The data: "Level 1".."Level n", "Alts", "Prty"; data rows only.
    const int n = fieldCount(t);
    for (int k = 1; k <= n; ++k)
        worksheet_write_string(ws, 0, lxw_col_t(k - 1), utf8(QStringLiteral("Level %1").arg(k)).constData(), bold);
    worksheet_write_string(ws, 0, lxw_col_t(n), "Alts", bold);
    worksheet_write_string(ws, 0, lxw_col_t(n + 1), "Prty", bold);
    int row = 1;
    for (const auto &r : t.rows) {
        for (int k = 0; k < r.path.size() && k < n; ++k)
            if (!r.path[k].isEmpty()) worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(k), utf8(r.path[k]).constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(n), utf8(r.altName).constData(), nullptr);
        worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(n + 1), r.weight, number);
        ++row;
    }

    // The first table one empty column to the right, the second one empty row below it.
    const int pivotCol = n + 3;
    const CrossTable pt1 = byAltAndLevels(t);
    const int below = writeCross(ws, pt1, 0, pivotCol, bold, number);
    const CrossTable pt2 = byAltAndFirstLevel(t);
    const int pt2Top = below + 1;
    writeCross(ws, pt2, pt2Top, pivotCol, bold, number);

    // The chart of the second table: one series per first-level name, the alternatives as categories.
    lxw_chart *chart = workbook_add_chart(wb, LXW_CHART_COLUMN);
    const int headRow = pt2Top + 2;                // the "Level 1" header row
    const int firstAlt = headRow + 1 + 1;          // below the "Alts" row
    const int lastAlt = firstAlt + int(pt2.rowHeads.size()) - 2;   // without the grand total
    for (size_t c = 0; c + 1 < pt2.columnHeads.size(); ++c) {
        lxw_chart_series *s = chart_add_series(chart, nullptr, nullptr);
        const lxw_col_t valueCol = lxw_col_t(pivotCol + 1 + int(c));
        chart_series_set_categories(s, sheet, lxw_row_t(firstAlt), lxw_col_t(pivotCol), lxw_row_t(lastAlt), lxw_col_t(pivotCol));
        chart_series_set_values(s, sheet, lxw_row_t(firstAlt), valueCol, lxw_row_t(lastAlt), valueCol);
        chart_series_set_name_range(s, sheet, lxw_row_t(headRow), valueCol);
    }
    chart_title_set_name(chart, "Prty by Alts and Level 1");
    chart_axis_set_name(chart->x_axis, "Alts");
    chart_axis_set_name(chart->y_axis, "Prty");
    chartsheet_set_chart(cs, chart);
    chartsheet_activate(cs);

    if (!ProgressWindow::tick()) {
        lxw_workbook_free(wb);
        return Office::cancelledText();
    }
    const lxw_error err = Office::closeWorkbook(wb);
    if (err != LXW_NO_ERROR) {
        QFile::remove(temp);
        return QString::fromUtf8(lxw_strerror(err));
    }
    // A Cancel pressed while the workbook was closed: the file of that name stays as it was.
    if (!ProgressWindow::tick()) {
        QFile::remove(temp);
        return Office::cancelledText();
    }
    QFile written(temp);
    if (!written.open(QIODevice::ReadOnly)) return written.errorString();
    return SafeWrite::writeFile(path, written.readAll());
}

bool mnuEditPivotTableCreate_Click(SynthesisDetails &details, QWidget *parent) {
    if (details.mAbort || details.mTable.rows.empty() || details.mLevels < 2) return false;

    QString base = QStringLiteral("Synthesis details");
    if (const ModelContext *m = details.model(); m && !ModelFields::modelName(*m).isEmpty())
        base = QFileInfo(ModelFields::modelName(*m)).completeBaseName() + QStringLiteral(" synthesis");
    const QString folder = Office::documentsFolder();
    const QString path = Prompt::GetSaveFileName(QObject::tr("Create Excel Pivot Table"), folder + '/' + base + ".xlsx",
                                                 QObject::tr("Excel workbooks (*.xlsx)"), parent);
    if (path.isEmpty()) return false;

    SynthesisPrint::copyToClipboard(1, nullptr, details.flxSynDetails);
    QString why;
    {
        ProgressWindow progress(QObject::tr("Writing the workbook %1...").arg(QFileInfo(path).fileName()), parent,
                                ProgressWindow::cancellable());
        why = writeWorkbook(path, details.mTable);
        if (progress.cancelled()) return false;
    }
    if (!why.isEmpty()) {
        Globals::subWriteLog(QStringLiteral("Synthesis workbook: %1 could not be written: %2").arg(path, why));
        Prompt::MsgBox(QObject::tr("The workbook %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why),
                       Prompt::vbExclamation, QString(), parent);
        return false;
    }
    if (Office::openFile(path)) {
        Prompt::MsgBox(QStringLiteral("Pivot table and chart are in spreadsheet."), Prompt::vbOKOnly, QString(), parent);
    } else {
        Prompt::MsgBox(QObject::tr("The workbook was saved as %1, but no spreadsheet program could open it.")
                           .arg(QDir::toNativeSeparators(path)),
                       Prompt::vbInformation, QString(), parent);
    }
    return true;
}

} // namespace SynthesisSpreadsheet
