// Reads back an .xlsx file the program wrote: its parts through libzip, and
// from them the sheet names, the active sheet, cells, workbook names, cell
// fills and borders, and column widths, for the checks of the tests.
#pragma once
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>
#include <zip.h>

namespace QvTest {

// Every file of a zip archive by name; empty when the archive cannot be read.
inline QMap<QString, QByteArray> unzip(const QString &path) {
    QMap<QString, QByteArray> out;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) continue;
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        QByteArray data(qsizetype(st.size), '\0');
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        out.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(z);
    return out;
}

struct XlsxFile {
    QMap<QString, QByteArray> parts;
    QStringList strings;

    bool open(const QString &path) {
        if (!QFile::exists(path)) return false;
        parts = unzip(path);
        if (parts.isEmpty()) return false;
        QXmlStreamReader x(parts.value("xl/sharedStrings.xml"));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t")) strings << x.readElementText();
        return true;
    }

    // Every start element of a part with the given name, as its attributes.
    QList<QXmlStreamAttributes> elements(const QString &part, const char *name) const {
        QList<QXmlStreamAttributes> out;
        QXmlStreamReader x(parts.value(part));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String(name)) out << x.attributes();
        return out;
    }

    QStringList sheetNames() const {
        QStringList names;
        for (const auto &a : elements("xl/workbook.xml", "sheet")) names << a.value("name").toString();
        return names;
    }
    // The sheet shown when the workbook opens, counted from 0.
    int activeSheet() const {
        const auto v = elements("xl/workbook.xml", "workbookView");
        return v.isEmpty() ? 0 : v.first().value("activeTab").toInt();
    }
    // Workbook names and what they refer to ("Sheet!$A$1:$B$2").
    QMap<QString, QString> definedNames() const {
        QMap<QString, QString> out;
        QXmlStreamReader x(parts.value("xl/workbook.xml"));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("definedName")) {
                const QString n = x.attributes().value("name").toString();
                out.insert(n, x.readElementText());
            }
        return out;
    }

    static QString sheetPart(int sheet) { return QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet); }

    // A cell by reference ("A1") of sheet 1, 2, ...: its text or number as text.
    QString cell(const QString &ref, int sheet = 1) const {
        QXmlStreamReader x(parts.value(sheetPart(sheet)));
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("c")) continue;
            if (x.attributes().value("r") != ref) continue;
            const bool shared = x.attributes().value("t") == QLatin1String("s");
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("v")) {
                    const QString v = x.readElementText();
                    return shared ? strings.value(v.toInt()) : v;
                }
                if (x.isEndElement() && x.name() == QLatin1String("c")) return QString();
            }
        }
        return QString();
    }
    // Whether the cell holds a number (not a text).
    bool isNumber(const QString &ref, int sheet = 1) const {
        for (const auto &a : elements(sheetPart(sheet), "c"))
            if (a.value("r") == ref) return a.value("t").isEmpty();
        return false;
    }
    // The cell's style attributes (its "xf" in the styles part); empty when it has none.
    QXmlStreamAttributes cellFormat(const QString &ref, int sheet = 1) const {
        for (const auto &a : elements(sheetPart(sheet), "c"))
            if (a.value("r") == ref) {
                const auto xfs = cellXfs();
                const int s = a.value("s").toInt();
                return s < xfs.size() ? xfs[s] : QXmlStreamAttributes();
            }
        return {};
    }
    // The cell's fill colour as "RRGGBB" (empty when it has none).
    QString fill(const QString &ref, int sheet = 1) const {
        const auto xf = cellFormat(ref, sheet);
        if (xf.isEmpty()) return QString();
        const int id = xf.value("fillId").toInt();
        QXmlStreamReader x(parts.value("xl/styles.xml"));
        int k = -1;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("fill")) ++k;
            if (k == id && x.isStartElement() && x.name() == QLatin1String("fgColor"))
                return x.attributes().value("rgb").toString().right(6);
            if (k > id) break;
        }
        return QString();
    }
    // The line style of each side of the cell's border ("thin", ...), left, right, top, bottom.
    QStringList borders(const QString &ref, int sheet = 1) const {
        const auto xf = cellFormat(ref, sheet);
        if (xf.isEmpty()) return {};
        const int id = xf.value("borderId").toInt();
        QXmlStreamReader x(parts.value("xl/styles.xml"));
        int k = -1;
        QStringList sides;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("border")) ++k;
            if (k == id && x.isStartElement() && QStringList{"left", "right", "top", "bottom"}.contains(x.name().toString()))
                sides << x.attributes().value("style").toString();
            if (k > id) break;
        }
        return sides;
    }
    // The width of a column counted from 1, 0 when the sheet sets none.
    double columnWidth(int col, int sheet = 1) const {
        for (const auto &a : elements(sheetPart(sheet), "col"))
            if (a.value("min").toInt() <= col && col <= a.value("max").toInt()) return a.value("width").toDouble();
        return 0;
    }

private:
    QList<QXmlStreamAttributes> cellXfs() const {
        QList<QXmlStreamAttributes> out;
        QXmlStreamReader x(parts.value("xl/styles.xml"));
        bool in = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.name() == QLatin1String("cellXfs")) in = x.isStartElement();
            else if (in && x.isStartElement() && x.name() == QLatin1String("xf")) out << x.attributes();
        }
        return out;
    }
};

} // namespace QvTest
