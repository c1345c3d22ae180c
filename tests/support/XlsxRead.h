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

    // What breaks the package: a part that is no well-formed XML, a
    // relationship whose target is missing, a part without a content type or
    // a content-type override naming no part. Empty for a sound workbook.
    QStringList structureProblems() const {
        QStringList out;
        for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
            if (!it.key().endsWith(".xml") && !it.key().endsWith(".rels")) continue;
            QXmlStreamReader x(it.value());
            while (!x.atEnd()) x.readNext();
            if (x.hasError()) out << QStringLiteral("%1: %2").arg(it.key(), x.errorString());
        }
        QStringList defaults, overrides;
        for (const auto &a : elements("[Content_Types].xml", "Default")) defaults << a.value("Extension").toString();
        for (const auto &a : elements("[Content_Types].xml", "Override")) {
            const QString part = a.value("PartName").toString().mid(1);
            overrides << part;
            if (!parts.contains(part)) out << QStringLiteral("content type for a missing part %1").arg(part);
        }
        for (const QString &part : parts.keys()) {
            if (part.endsWith('/')) continue;
            const QString ext = part.section('.', -1);
            if (!defaults.contains(ext) && !overrides.contains(part)) out << QStringLiteral("no content type for %1").arg(part);
        }
        for (const QString &rels : parts.keys()) {
            if (!rels.endsWith(".rels")) continue;
            // "xl/_rels/workbook.xml.rels" resolves against "xl/"; "_rels/.rels" against the root.
            QString base = rels.section("_rels/", 0, 0);
            for (const auto &a : elements(rels, "Relationship")) {
                if (a.value("TargetMode") == QLatin1String("External")) continue;
                QString target = a.value("Target").toString();
                QString path = target.startsWith('/') ? target.mid(1) : base + target;
                QStringList segs;
                for (const QString &seg : path.split('/')) {
                    if (seg == QLatin1String("..")) { if (!segs.isEmpty()) segs.removeLast(); }
                    else if (!seg.isEmpty() && seg != QLatin1String(".")) segs << seg;
                }
                path = segs.join('/');
                if (!parts.contains(path)) out << QStringLiteral("%1 points at a missing %2").arg(rels, path);
            }
        }
        return out;
    }

    // The text rotation of the cell in degrees (0 when it has none).
    // A row's height in points as the sheet sets it; 0 when it keeps the default.
    double rowHeight(int row, int sheet = 1) const {
        for (const auto &a : elements(sheetPart(sheet), "row"))
            if (a.value("r").toInt() == row) return a.value("customHeight").toInt() ? a.value("ht").toDouble() : 0;
        return 0;
    }
    int rotation(const QString &ref, int sheet = 1) const {
        const int s = styleIndex(ref, sheet);
        if (s < 0) return 0;
        QXmlStreamReader x(parts.value("xl/styles.xml"));
        bool in = false;
        int k = -1;
        while (!x.atEnd()) {
            x.readNext();
            if (x.name() == QLatin1String("cellXfs")) in = x.isStartElement();
            else if (in && x.isStartElement() && x.name() == QLatin1String("xf")) ++k;
            else if (in && k == s && x.isStartElement() && x.name() == QLatin1String("alignment"))
                return x.attributes().value("textRotation").toInt();
            if (k > s) break;
        }
        return 0;
    }
    // Whether the cell's font is bold.
    bool bold(const QString &ref, int sheet = 1) const {
        const auto xf = cellFormat(ref, sheet);
        if (xf.isEmpty()) return false;
        const int id = xf.value("fontId").toInt();
        QXmlStreamReader x(parts.value("xl/styles.xml"));
        int k = -1;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("font")) ++k;
            if (k == id && x.isStartElement() && x.name() == QLatin1String("b")) return true;
            if (k > id) break;
        }
        return false;
    }
    // The cell's number format code ("#,##0.0000"); empty for the general one.
    QString numberFormat(const QString &ref, int sheet = 1) const {
        const auto xf = cellFormat(ref, sheet);
        const QString id = xf.value("numFmtId").toString();
        for (const auto &a : elements("xl/styles.xml", "numFmt"))
            if (a.value("numFmtId") == id) return a.value("formatCode").toString();
        return QString();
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
    int styleIndex(const QString &ref, int sheet) const {
        for (const auto &a : elements(sheetPart(sheet), "c"))
            if (a.value("r") == ref) return a.value("s").isEmpty() ? -1 : a.value("s").toInt();
        return -1;
    }
};

} // namespace QvTest
