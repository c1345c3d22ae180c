#include "platform/office/Workbook.h"

#include "common/Registry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <filesystem>
#include <tuple>
#include <xlsxwriter.h>

namespace Office {

bool Style::operator<(const Style &o) const {
    return std::tie(fill, fontColour, fontSize, centred, borders, bold, rotation, edges, numberFormat, right, wrap) <
           std::tie(o.fill, o.fontColour, o.fontSize, o.centred, o.borders, o.bold, o.rotation, o.edges, o.numberFormat, o.right,
                    o.wrap);
}

const Cell *Sheet::find(int row, int col) const {
    auto it = cells.find({row, col});
    return it == cells.end() ? nullptr : &it->second;
}

void Sheet::put(int row, int col, const QString &text) {
    Cell &c = at(row, col);
    c.text = text;
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    c.number = ok && !text.trimmed().isEmpty() && std::isfinite(v);
}

void Sheet::putText(int row, int col, const QString &text) {
    Cell &c = at(row, col);
    c.text = text;
    c.number = false;
}

void Sheet::putNumber(int row, int col, double value) {
    Cell &c = at(row, col);
    c.text = QString::number(value, 'g', 15);
    c.number = true;
}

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

int Sheet::endRight(int row, int col) const {
    auto filled = [&](int c) {
        const Cell *x = find(row, c);
        return x && !x->text.isEmpty();
    };
    int c = col;
    while (filled(c + 1)) ++c;
    return c;
}

void Sheet::fitColumns() { fitColumns(1, 16384); }

void Sheet::fitColumns(int c1, int c2) {
    std::map<int, double> fitted;
    for (const auto &[pos, cell] : cells) {
        if (cell.text.isEmpty() || pos.second < c1 || pos.second > c2) continue;
        const double size = cell.style.fontSize > 0 ? cell.style.fontSize : 11.0;
        qsizetype longest = 0;
        for (const auto &line : QStringView(cell.text).split(u'\n')) longest = std::max(longest, line.size());
        double w = double(longest) * size / 11.0 * (cell.style.bold ? 1.1 : 1.0) + 1.0;
        // A rotated heading needs only the width of its slant.
        if (cell.style.rotation) w = std::max(3.0, w * std::cos(cell.style.rotation * 3.14159265358979 / 180.0));
        double &f = fitted[pos.second];
        f = std::max(f, w);
    }
    for (const auto &[col, w] : fitted) widths[col] = w;
}

static QString columnLetters(int col) {
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

QString cellRef(int row, int col) { return QStringLiteral("$%1$%2").arg(columnLetters(col)).arg(row); }
QString plainRef(int row, int col) { return QStringLiteral("%1%2").arg(columnLetters(col)).arg(row); }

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

struct Formats {
    lxw_workbook *wb;
    std::map<Style, lxw_format *> made;
    std::vector<QByteArray> keep;   // number-format texts outlive the formats

    lxw_format *get(const Style &s) {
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
            keep.push_back(s.numberFormat.toUtf8());
            format_set_num_format(f, keep.back().constData());
        }
        made.emplace(s, f);
        return f;
    }
};

void writeSheet(lxw_worksheet *ws, const Sheet &s, Formats &formats) {
    for (const auto &[col, w] : s.widths) worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), w, nullptr);
    for (const auto &[at, cell] : s.cells) {
        const auto row = lxw_row_t(at.first - 1);
        const auto col = lxw_col_t(at.second - 1);
        lxw_format *f = formats.get(cell.style);
        if (cell.number) worksheet_write_number(ws, row, col, QLocale::c().toDouble(cell.text.trimmed()), f);
        else if (!cell.text.isEmpty()) worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(), f);
        else if (f) worksheet_write_blank(ws, row, col, f);
    }
    worksheet_set_selection(ws, lxw_row_t(s.selectedRow - 1), lxw_col_t(s.selectedCol - 1), lxw_row_t(s.selectedRow - 1),
                            lxw_col_t(s.selectedCol - 1));
    for (const ListValidation &v : s.validations) {
        // The writer copies every text it is given here.
        QByteArray source = v.source.toUtf8(), input = v.inputMessage.toUtf8(), error = v.errorMessage.toUtf8();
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
    if (s.hidden) worksheet_hide(ws);
}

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

QString writeWorkbook(const QString &path, const Workbook &book) {
    const QFileInfo target(path);
    if (!QFileInfo(target.absolutePath()).isDir())
        return QObject::tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(target.absolutePath()));
    const QString temp = target.absolutePath() + QStringLiteral("/.~") + QUuid::createUuid().toString(QUuid::Id128) +
                         QStringLiteral(".xlsx");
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
        if (int(i) == book.chartsAfter) addCharts();
        const Sheet &s = book.sheets[i];
        lxw_worksheet *ws = workbook_add_worksheet(wb, s.name.isEmpty() ? nullptr : s.name.toUtf8().constData());
        sheets.push_back(ws);
        if (ws) writeSheet(ws, s, formats);
    }
    if (book.chartsAfter >= int(book.sheets.size())) addCharts();
    if (book.active >= 0 && size_t(book.active) < sheets.size() && sheets[size_t(book.active)])
        worksheet_activate(sheets[size_t(book.active)]);
    for (const auto &[name, ref] : book.names)
        workbook_define_name(wb, name.toUtf8().constData(), ref.toUtf8().constData());

    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR) {
        QFile::remove(temp);
        return QString::fromUtf8(lxw_strerror(err));
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(tempName.constData()), std::filesystem::path(QFile::encodeName(path).constData()),
                            ec);
    if (ec) {
        QFile::remove(temp);
        return QString::fromStdString(ec.message());
    }
    return QString();
}

QString exportFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return Registry::fcnGetSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), docs.isEmpty() ? QDir::homePath() : docs);
}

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
Opener &opener() {
    static Opener o = desktopOpener();
    return o;
}
} // namespace

void setOpener(Opener o) { opener() = o ? std::move(o) : desktopOpener(); }
bool openFile(const QString &path) { return opener()(path); }

} // namespace Office
