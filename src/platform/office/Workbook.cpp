/*
 * Holds sheets of cells in memory, sizes their columns, and writes them with charts and defined
 * names to an .xlsx file through libxlsxwriter. Callers fill a Sheet by its put methods, then
 * writeWorkbook turns each sheet into a worksheet, sharing one Formats among them so that equal
 * styles become one format. Rows and columns count from 1 here and from 0 in the library, so the
 * writing code takes 1 off at each call. The library writes into a temporary folder, and the
 * target is touched only after the workbook has closed without error and no cancel came. The end
 * of the file chooses paths and opens finished files.
 */
#include "platform/office/Workbook.h"

#include "common/Registry.h"
#include "platform/office/WorkbookClose.h"
#include "platform/office/Zip.h"
#include "platform/progress/ProgressWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <tuple>
#include <xlsxwriter.h>

namespace Office {

// This order is also the test of equality: Formats keys its map by it and takes two styles as the
// same when neither is less. A field left out of both ties would let cells that differ in it share
// one format.
bool Style::operator<(const Style &o) const {
    return std::tie(fill, fontColour, fontSize, centred, borders, bold, rotation, edges, numberFormat, right, wrap) <
           std::tie(o.fill, o.fontColour, o.fontSize, o.centred, o.borders, o.bold, o.rotation, o.edges, o.numberFormat, o.right,
                    o.wrap);
}

namespace {
bool columnBefore(const std::pair<int, Cell> &c, int col) { return c.first < col; }
} // namespace

// Rows are found by index and the cells of a row are kept sorted by column, which the binary
// searches here rely on. Filling a row from left to right takes the short way and appends; a
// column before the last is searched for and inserted in its place. An insertion can move the
// row's other cells, so the reference is for use at once.
Cell &CellMap::operator[](const Key &k) {
    if (k.first < 0) throw std::out_of_range("a sheet has no row below 0");
    // The table reaches up to the highest row asked for: a first cell in row 1000 makes 1001 rows,
    // nearly all empty.
    if (size_t(k.first) >= mRows.size()) mRows.resize(size_t(k.first) + 1);
    Row &row = mRows[size_t(k.first)];
    if (row.empty() || row.back().first < k.second) {
        if (row.capacity() == 0) row.reserve(4);
        ++mCount;
        return row.emplace_back(k.second, Cell{}).second;
    }
    auto it = std::lower_bound(row.begin(), row.end(), k.second, columnBefore);
    if (it != row.end() && it->first == k.second) return it->second;
    ++mCount;
    return row.emplace(it, k.second, Cell{})->second;
}

CellMap::iterator CellMap::find(const Key &k) {
    if (k.first < 0 || size_t(k.first) >= mRows.size()) return end();
    Row &row = mRows[size_t(k.first)];
    auto it = std::lower_bound(row.begin(), row.end(), k.second, columnBefore);
    if (it == row.end() || it->first != k.second) return end();
    return {&mRows, size_t(k.first), size_t(it - row.begin())};
}

// The cast is harmless to a const map because the other find only looks and adds no row or cell.
CellMap::const_iterator CellMap::find(const Key &k) const { return const_cast<CellMap *>(this)->find(k); }

// Gives the number of cells removed, 0 or 1. The row stays in the table even when its last cell
// goes.
size_t CellMap::erase(const Key &k) {
    if (k.first < 0 || size_t(k.first) >= mRows.size()) return 0;
    Row &row = mRows[size_t(k.first)];
    auto it = std::lower_bound(row.begin(), row.end(), k.second, columnBefore);
    if (it == row.end() || it->first != k.second) return 0;
    row.erase(it);
    --mCount;
    return 1;
}

// Unlike at(), this can be asked of a const sheet and answers null where there is no cell. The
// pointer holds only while the cells are not changed.
const Cell *Sheet::find(int row, int col) const {
    auto it = cells.find({row, col});
    return it == cells.end() ? nullptr : &it->second;
}

// The text is kept as typed even when it reads as a number: " 12.5 " gives the value 12.5 with its
// blanks still in text. The C locale makes the point the decimal sign whatever the user's
// settings. "inf" and "nan" parse too, so the finite test is what leaves them as text.
void Sheet::put(int row, int col, const QString &text) {
    Cell &c = at(row, col);
    c.text = text;
    bool ok = false;
    const QString typed = text.trimmed();
    const double v = typed.isEmpty() ? 0.0 : QLocale::c().toDouble(typed, &ok);
    c.number = ok && std::isfinite(v);
    c.value = c.number ? v : 0.0;
}

// For text that must not turn into a number, such as an article code "007", which put would store
// as 7.
void Sheet::putText(int row, int col, const QString &text) {
    Cell &c = at(row, col);
    c.text = text;
    c.number = false;
    c.value = 0;
}

void Sheet::putNumber(int row, int col, double value) {
    Cell &c = at(row, col);
    if (!std::isfinite(value)) {
        // A file holds no infinite number: the cell says what it is.
        c.text = QString::number(value);
        c.number = false;
        c.value = 0;
        return;
    }
    // shownLength measures the text first if there is one, so an old text left here would set the
    // column's width instead of the value.
    c.text.clear();
    c.number = true;
    c.value = value;
}

// Marks only the outline; cells inside keep their style. The edges are added to those already
// there, so boxes that touch keep both borders, and a box of one cell gets all four. The corners
// may come in either order.
void Sheet::box(int r1, int c1, int r2, int c2) {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    for (int c = c1; c <= c2; ++c) {
        at(r1, c).style.edges |= EdgeTop;
        at(r2, c).style.edges |= EdgeBottom;
    }
    for (int r = r1; r <= r2; ++r) {
        at(r, c1).style.edges |= EdgeLeft;
        at(r, c2).style.edges |= EdgeRight;
    }
}

// The cell at col itself is not looked at. With columns 3, 4 and 6 filled, starting from 2 gives
// 4; if col + 1 is not filled, col comes back.
int Sheet::endRight(int row, int col) const {
    auto filled = [&](int c) {
        const Cell *x = find(row, c);
        return x && x->filled();
    };
    int c = col;
    while (filled(c + 1)) ++c;
    return c;
}

// 16384 is the last column an .xlsx sheet can have.
void Sheet::fitColumns() { fitColumns(1, 16384); }

namespace {

constexpr int kGeneralWidth = 11;

// The characters a number shows: the digits its format shows, the general
// format at most eleven, as a spreadsheet shows it.
int shownLength(const Cell &cell) {
    if (!cell.text.isEmpty()) return int(cell.text.size());
    const double a = std::fabs(cell.value);
    const int sign = cell.value < 0 ? 1 : 0;
    // Counts the digits before the point, at least one for the zero of 0.5: 1234.5 passes 10, 100
    // and 1000 and gives 4. The limit of 16 ends the loop for huge values.
    int whole = 1;
    for (double t = 10; t <= a && whole < 16; t *= 10) ++whole;
    const QString &f = cell.style.numberFormat;
    // For 1234.5 in "#,##0.00" this adds 4 digits, 1 comma, and 2 decimals with their point: 8,
    // the length of "1,234.50".
    if (!f.isEmpty()) {
        const qsizetype dot = f.indexOf(QLatin1Char('.'));
        const int decimals = dot < 0 ? 0 : int(f.size() - dot - 1);
        const int commas = f.contains(QLatin1Char(',')) ? (whole - 1) / 3 : 0;
        return sign + whole + commas + (decimals ? decimals + 1 : 0);
    }
    if (a == std::floor(a) && a < 1e11) return sign + whole;
    return kGeneralWidth;
}

// The general format's text of a number that is no whole number, as wide as it shows.
int generalLength(double v) { return std::min(kGeneralWidth, int(QString::number(v, 'g', 10).size())); }

} // namespace

// A width is the longest line of a cell in characters, scaled by font, plus one for margin. Cells
// with line breaks count by their longest line. Columns in the range without a filled cell keep
// the width they had.
void Sheet::fitColumns(int c1, int c2) {
    std::map<int, double> fitted;
    for (const auto &[pos, cell] : cells) {
        if (!cell.filled() || pos.second < c1 || pos.second > c2) continue;
        const double size = cell.style.fontSize > 0 ? cell.style.fontSize : 11.0;
        // Widths are counted in characters of 11-point text: ten bold characters at 22 points need
        // 10 * 2 * 1.1 + 1 = 23.
        const double scale = size / 11.0 * (cell.style.bold ? 1.1 : 1.0);
        qsizetype longest = 0;
        if (!cell.text.contains(QLatin1Char('\n'))) {
            longest = shownLength(cell);
            // A general number's own text only where it could be the widest yet.
            if (cell.text.isEmpty() && longest == kGeneralWidth && cell.style.numberFormat.isEmpty() && !cell.style.rotation) {
                // Making the number's text is the costly part. If the column is already as wide as
                // eleven characters at this scale, the exact length could not widen it, and the 11
                // left in longest changes nothing either. Otherwise 0.5 counts as 3 characters,
                // not 11.
                auto it = fitted.find(pos.second);
                if (it == fitted.end() || it->second < double(longest) * scale + 1.0) longest = generalLength(cell.value);
            }
        } else {
            for (const auto &line : QStringView(cell.text).split(u'\n')) longest = std::max(longest, line.size());
        }
        double w = double(longest) * scale + 1.0;
        // A rotated heading needs only the width of its slant.
        if (cell.style.rotation) w = std::max(3.0, w * std::cos(cell.style.rotation * 3.14159265358979 / 180.0));
        double &f = fitted[pos.second];
        f = std::max(f, w);
    }
    for (const auto &[col, w] : fitted) widths[col] = w;
}

// Letters have no zero, hence the c - 1 in both places: 26 gives Z, 27 gives AA, and 28 gives B
// with 1 left over, so AB. A column below 1 gives an empty text.
static QString columnLetters(int col) {
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

QString cellRef(int row, int col) { return QStringLiteral("$%1$%2").arg(columnLetters(col)).arg(row); }
QString plainRef(int row, int col) { return QStringLiteral("%1%2").arg(columnLetters(col)).arg(row); }

// The sheet's name goes in as given, so a name that needs quotes must come with them. Both texts
// are filled in by one arg call, so a "%2" within the name is not taken for a place to fill. A
// range of one cell has no colon: "=Data!$A$1", otherwise "=Data!$A$1:$B$3".
QString rangeRef(const QString &sheet, int r1, int c1, int r2, int c2) {
    QString ref = QStringLiteral("=%1!%2").arg(sheet, cellRef(r1, c1));
    if (r1 != r2 || c1 != c2) ref += QLatin1Char(':') + cellRef(r2, c2);
    return ref;
}

namespace {

// The classic palette's colours as RGB.
lxw_color_t paletteColour(int index) {
    switch (index) {
    case 1: return LXW_COLOR_BLACK;   // 0 would mean "no colour" to the writer
    case 2: return 0xFFFFFF;
    case 3: return 0xFF0000;
    case 4: return 0x00FF00;
    case 6: return 0xFFFF00;
    case 15: return 0xC0C0C0;
    case 35: return 0xCCFFCC;
    case 36: return 0xFFFF99;
    case 37: return 0x99CCFF;
    case 40: return 0xFFCC99;
    default: return LXW_COLOR_BLACK;
    }
}

// Makes one library format for each distinct style. The formats belong to the workbook wb and are
// freed with it, so an instance serves that workbook alone.
struct Formats {
    lxw_workbook *wb;
    std::map<Style, lxw_format *> made;
    std::vector<QByteArray> keep;   // number-format texts outlive the formats

    lxw_format *get(const Style &s) {
        // A style equal to the default needs no format. writeSheet counts on the null: a cell with
        // neither content nor format is not written at all.
        if (!(s < Style{}) && !(Style{} < s)) return nullptr;
        auto it = made.find(s);
        if (it != made.end()) return it->second;
        lxw_format *f = workbook_add_format(wb);
        if (s.fill) format_set_bg_color(f, paletteColour(s.fill));
        if (s.fontColour) format_set_font_color(f, paletteColour(s.fontColour));
        if (s.fontSize > 0) format_set_font_size(f, s.fontSize);
        if (s.centred) format_set_align(f, LXW_ALIGN_CENTER);
        else if (s.right) format_set_align(f, LXW_ALIGN_RIGHT);
        if (s.wrap) format_set_text_wrap(f);
        if (s.bold) format_set_bold(f);
        if (s.rotation) format_set_rotation(f, int16_t(s.rotation));
        if (s.borders) format_set_border(f, LXW_BORDER_THIN);
        if (s.edges & EdgeLeft) format_set_left(f, LXW_BORDER_THIN);
        if (s.edges & EdgeTop) format_set_top(f, LXW_BORDER_THIN);
        if (s.edges & EdgeRight) format_set_right(f, LXW_BORDER_THIN);
        if (s.edges & EdgeBottom) format_set_bottom(f, LXW_BORDER_THIN);
        if (!s.numberFormat.isEmpty()) {
            // When keep grows it moves the byte arrays, not the characters they own, so pointers
            // given out earlier still hold.
            keep.push_back(s.numberFormat.toUtf8());
            format_set_num_format(f, keep.back().constData());
        }
        made.emplace(s, f);
        return f;
    }
};

// A text as the writer takes it, in one buffer reused for every cell.
struct Utf8 {
    // Stateless, so that half a surrogate pair at the end of one text is not carried into the
    // next.
    QStringEncoder encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    std::vector<char> buffer;
    const char *of(const QString &text) {
        // requiredSpace is an upper bound, and the one byte more is for the closing zero. The
        // pointer returned holds until the next call, which reuses the buffer.
        buffer.resize(size_t(encoder.requiredSpace(text.size())) + 1);
        char *end = encoder.appendToBuffer(buffer.data(), text);
        *end = '\0';
        return buffer.data();
    }
};

// The height in points a row needs for its rotated headings: the rise of
// each heading's slant (its text at about half its font size a character)
// and a line's height across it; 0 for a row without rotated cells.
std::map<int, double> rotatedRowHeights(const Sheet &s) {
    std::map<int, double> heights;
    for (const auto &[pos, cell] : s.cells) {
        if (!cell.style.rotation || cell.text.isEmpty()) continue;
        const double size = cell.style.fontSize > 0 ? cell.style.fontSize : 11.0;
        qsizetype longest = 0;
        for (const auto &line : QStringView(cell.text).split(u'\n')) longest = std::max(longest, line.size());
        const double a = std::abs(cell.style.rotation) * 3.14159265358979 / 180.0;
        // Twenty plain characters at 11 points turned by 90 degrees need 20 * 11 * 0.55 + 4 = 125
        // points; the line's own height counts more the flatter the slant. The angle is taken
        // without its sign, as text falling to the right needs the same room.
        const double need = double(longest) * size * (cell.style.bold ? 0.6 : 0.55) * std::sin(a) + size * 1.3 * std::cos(a) + 4.0;
        double &h = heights[pos.first];
        h = std::max(h, need);
    }
    return heights;
}

// False once the user cancelled the running command (the rest of the sheet is not written).
bool writeSheet(lxw_worksheet *ws, const Sheet &s, Formats &formats) {
    Utf8 utf8;
    for (const auto &[col, w] : s.widths) worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), w, nullptr);
    // A row of rotated headings is as tall as its headings rise, so that a
    // spreadsheet program shows them whole.
    for (const auto &[row, h] : rotatedRowHeights(s))
        if (h > 15.0) worksheet_set_row(ws, lxw_row_t(row - 1), std::ceil(h), nullptr);
    // The rows done, on the running command's window, every so many rows.
    const int lastRow = s.cells.lastRow();
    int toldRow = 0;
    for (const auto &[at, cell] : s.cells) {
        // Measured in row numbers, not cells, so wide rows do not report more often, and a long
        // gap between rows is told once. It relies on the cells coming in rising row order.
        if (at.first - toldRow >= 2000) {
            toldRow = at.first;
            if (!ProgressWindow::tellCount(toldRow, lastRow,
                                           QObject::tr("Writing the sheet %1: row %2 of %3...")
                                               .arg(s.name, QLocale().toString(toldRow), QLocale().toString(lastRow))))
                return false;
        }
        const auto row = lxw_row_t(at.first - 1);
        const auto col = lxw_col_t(at.second - 1);
        lxw_format *f = formats.get(cell.style);
        // The number flag decides before the text, so a "12" stored by put is written as the
        // number 12. An empty cell with a style is written blank to keep its fill and borders.
        if (cell.number) worksheet_write_number(ws, row, col, cell.value, f);
        else if (!cell.text.isEmpty()) worksheet_write_string(ws, row, col, utf8.of(cell.text), f);
        else if (f) worksheet_write_blank(ws, row, col, f);
    }
    worksheet_set_selection(ws, lxw_row_t(s.selectedRow - 1), lxw_col_t(s.selectedCol - 1), lxw_row_t(s.selectedRow - 1),
                            lxw_col_t(s.selectedCol - 1));
    for (const ListValidation &v : s.validations) {
        // The writer copies every text it is given here.
        QByteArray source = v.source.toUtf8(), input = v.inputMessage.toUtf8(), error = v.errorMessage.toUtf8();
        // Starts with all fields zero: an empty message stays a null pointer and so is not set.
        // The three byte arrays above must live until the call that takes dv.
        lxw_data_validation dv{};
        dv.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
        dv.criteria = LXW_VALIDATION_CRITERIA_BETWEEN;
        dv.error_type = LXW_VALIDATION_ERROR_TYPE_STOP;
        dv.ignore_blank = LXW_VALIDATION_ON;
        dv.dropdown = LXW_VALIDATION_ON;
        dv.value_formula = source.data();
        if (!input.isEmpty()) dv.input_message = input.data();
        dv.show_input = v.showInput ? LXW_VALIDATION_ON : LXW_VALIDATION_OFF;
        if (!error.isEmpty()) dv.error_message = error.data();
        dv.show_error = v.showError ? LXW_VALIDATION_ON : LXW_VALIDATION_OFF;
        worksheet_data_validation_cell(ws, lxw_row_t(v.row - 1), lxw_col_t(v.col - 1), &dv);
    }
    // A hidden sheet cannot be the active one, and the library makes the first sheet active unless
    // another is activated, which writeWorkbook does after all sheets are written.
    if (s.hidden) worksheet_hide(ws);
    return true;
}

// Each column from firstSeriesCol to lastSeriesCol becomes one series over the same rows, and all
// share the categories of categoryCol: columns 2 to 4 give three series. A nameRow of 0 leaves the
// series without a name from the sheet.
void writeChart(lxw_workbook *wb, lxw_chartsheet *cs, const ChartSheet &c) {
    lxw_chart *chart = workbook_add_chart(wb, LXW_CHART_COLUMN);
    const QByteArray sheet = c.dataSheet.toUtf8();
    for (int col = c.firstSeriesCol; col <= c.lastSeriesCol; ++col) {
        lxw_chart_series *s = chart_add_series(chart, nullptr, nullptr);
        chart_series_set_categories(s, sheet.constData(), lxw_row_t(c.firstRow - 1), lxw_col_t(c.categoryCol - 1),
                                    lxw_row_t(c.lastRow - 1), lxw_col_t(c.categoryCol - 1));
        chart_series_set_values(s, sheet.constData(), lxw_row_t(c.firstRow - 1), lxw_col_t(col - 1), lxw_row_t(c.lastRow - 1),
                                lxw_col_t(col - 1));
        if (c.nameRow > 0)
            chart_series_set_name_range(s, sheet.constData(), lxw_row_t(c.nameRow - 1), lxw_col_t(col - 1));
    }
    if (!c.title.isEmpty()) chart_title_set_name(chart, c.title.toUtf8().constData());
    chartsheet_set_chart(cs, chart);
}

} // namespace

QString cancelledText() { return QObject::tr("The export was cancelled; nothing was written."); }

// workbook_close frees the workbook whether it succeeds or fails, so wb must not be used after
// this call.
lxw_error closeWorkbook(lxw_workbook *wb, int *systemError) {
    lxw_error err = LXW_NO_ERROR;
    int code = 0;
    // The system's code is read on the thread that met it.
    ProgressWindow::besideTheWindow([&] {
        // Calls that succeed do not clear errno, so an older code could pass for the reason. For
        // the same cause a code found after a success is reported as 0.
        errno = 0;
        err = workbook_close(wb);
        code = errno;
    });
    if (systemError) *systemError = err == LXW_NO_ERROR ? 0 : code;
    return err;
}

// Returns an empty text on success, else the reason to show. The temporary folder is removed with
// its content on every return, so it has to outlive the closing and the reading back.
QString writeWorkbook(const QString &path, const Workbook &book) {
    const QFileInfo target(path);
    if (!QFileInfo(target.absolutePath()).isDir())
        return QObject::tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(target.absolutePath()));
    // The library writes its file by name: into a folder of the user's own
    // that nobody else can enter, whose bytes then go in place as a whole.
    QTemporaryDir privateFolder;
    if (!privateFolder.isValid()) return privateFolder.errorString();
    const QString temp = privateFolder.filePath(QStringLiteral("book.xlsx"));
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook *wb = workbook_new(tempName.constData());
    if (!wb) return QObject::tr("The file %1 could not be created.").arg(QDir::toNativeSeparators(temp));
    Formats formats{wb, {}, {}};
    std::vector<void *> order;   // sheets and chart sheets as the workbook lists them
    std::vector<lxw_worksheet *> sheets;
    auto addCharts = [&] {
        for (const ChartSheet &c : book.charts) {
            lxw_chartsheet *cs = workbook_add_chartsheet(wb, c.name.toUtf8().constData());
            if (cs) writeChart(wb, cs, c);
        }
    };
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        // With three sheets, a chartsAfter of 1 puts the charts between the first and the second;
        // 3 or more puts them at the end, by the test after the loop.
        if (int(i) == book.chartsAfter) addCharts();
        const Sheet &s = book.sheets[i];
        lxw_worksheet *ws = workbook_add_worksheet(wb, s.name.isEmpty() ? nullptr : s.name.toUtf8().constData());
        // A null is kept too, so that positions here match those in book.sheets and book.active
        // finds its sheet.
        sheets.push_back(ws);
        if (ws && !writeSheet(ws, s, formats)) break;
    }
    if (book.chartsAfter >= int(book.sheets.size())) addCharts();
    if (book.active >= 0 && size_t(book.active) < sheets.size() && sheets[size_t(book.active)])
        worksheet_activate(sheets[size_t(book.active)]);
    for (const auto &[name, ref] : book.names)
        workbook_define_name(wb, name.toUtf8().constData(), ref.toUtf8().constData());

    // Closing would write the file, so a cancelled workbook is freed directly. This also ends the
    // run when writeSheet broke off the loop above.
    if (!ProgressWindow::tick()) {
        lxw_workbook_free(wb);
        return cancelledText();
    }
    ProgressWindow::tell(QObject::tr("Writing the workbook %1...").arg(target.fileName()));
    int code = 0;
    const lxw_error err = closeWorkbook(wb, &code);
    if (err != LXW_NO_ERROR) {
        // The library's text names only its own step ("Zip generic error
        // ZIP_ERRNO"); where a file operation failed, the system's code says why.
        QFile::remove(temp);
        // Only for these errors does the system's code concern the failure; for others 0 is passed
        // and the library's text has to explain.
        const bool fileStep = err == LXW_ERROR_CREATING_XLSX_FILE || err == LXW_ERROR_CREATING_TMPFILE ||
                              err == LXW_ERROR_READING_TMPFILE || err == LXW_ERROR_ZIP_FILE_OPERATION ||
                              err == LXW_ERROR_ZIP_FILE_ADD || err == LXW_ERROR_ZIP_CLOSE;
        return writeFailure(fileStep ? code : 0, QString::fromUtf8(lxw_strerror(err)));
    }
    // A Cancel pressed while the workbook was closed: the file of that name stays as it was.
    if (!ProgressWindow::tick()) {
        QFile::remove(temp);
        return cancelledText();
    }
    QFile written(temp);
    if (!written.open(QIODevice::ReadOnly)) return written.errorString();
    const QByteArray bytes = written.readAll();
    written.close();
    QString why;
    if (!writeWholeFile(path, bytes, &why)) return why;
    return QString();
}

QString documentsFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) return QDir::homePath();
    // A fresh account may not have it yet: it is made, as the desktop makes
    // it at the first login; where it cannot be, the home folder serves.
    if (QFileInfo(docs).isDir() || QDir().mkpath(docs)) return docs;
    return QDir::homePath();
}

// The default is worked out before the setting is read, so the documents folder may be created
// even when another folder is stored.
QString exportFolder() { return Registry::fcnGetSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), documentsFolder()); }

// For the base "Report" it tries Report.xlsx, then Report (2).xlsx, Report (3).xlsx and so on,
// until no file has the name.
QString freshPath(const QString &folder, const QString &base) {
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1 (%2).xlsx").arg(base).arg(n));
    return path;
}

namespace {
Opener desktopOpener() {
    return [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}
// Made at first use, so it is ready even if called while other static objects are still being set
// up.
Opener &opener() {
    static Opener o = desktopOpener();
    return o;
}
} // namespace

// An empty opener brings the desktop's own back, so openFile has something to call at any time.
void setOpener(Opener o) { opener() = o ? std::move(o) : desktopOpener(); }
bool openFile(const QString &path) { return opener()(path); }

} // namespace Office
