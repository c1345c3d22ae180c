/*
 * Pulls the text of a workbook's active sheet out of its zip package. readActiveSheet follows the
 * package's own links: the root relationships lead to the workbook part, which gives the sheets
 * and the active index, and the workbook's relationships then lead to the shared texts and the
 * sheet's part. The shared texts have to be loaded before the cells, since a cell may hold just an
 * index into them. Parts are streamed through readElements, which checks the markup, counts
 * elements and reports progress while a callback picks out what it needs. A failure travels back
 * as false with a reason in why, and out may then be partly filled.
 */
#include "platform/office/WorkbookReader.h"

#include "platform/office/Zip.h"

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Office {

namespace {

// The size of an .xlsx worksheet: 2^20 rows and 2^14 columns, the last column being XFD.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

// A part's XML is refused when it declares a document type: a workbook has no
// use for one, and its entities could expand without bound.
bool refusesDtd(QXmlStreamReader &x, QString *why) {
    if (x.tokenType() != QXmlStreamReader::DTD) return false;
    if (why) *why = QObject::tr("a part of it declares a document type, which a workbook never does");
    return true;
}

bool readPart(ZipReader &zip, const QString &name, QByteArray &bytes, QString *why) {
    if (zip.read(name, bytes)) return true;
    if (why) *why = zip.errorString();
    return false;
}

// To be asked after a read loop: atEnd() also turns true on a parse error, so a loop that ended
// does not mean the part was read whole.
bool xmlFailed(const QXmlStreamReader &x, const QString &part, QString *why) {
    if (!x.hasError()) return false;
    if (why) *why = QObject::tr("the part %1 is not well-formed (%2)").arg(part, x.errorString());
    return true;
}

// Reads a part and hands each of its start elements to onStart, which may
// read on from there and returns false (its reason in *why) to stop. False
// as well for a part the package lacks, a document type, or XML that is not
// well-formed.
template <typename OnStart>
bool readElements(ZipReader &zip, const QString &part, QString *why, OnStart onStart) {
    QByteArray bytes;
    if (!readPart(zip, part, bytes, why)) return false;
    QXmlStreamReader x(bytes);
    ReadControl *const control = zip.control();
    // At least 1, because the progress below divides by it and a part may be empty.
    const qint64 size = std::max<qsizetype>(1, bytes.size());
    unsigned elements = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (refusesDtd(x, why)) return false;
        if (!x.isStartElement()) continue;
        // Progress is stored once per 4096 elements seen here, in thousandths of the part: offset
        // 500000 in a part of 2000000 bytes gives 250. The offset counts characters and the size
        // bytes, so text outside ASCII makes the figure run low; min caps it at 1000.
        if (control && (++elements & 0xfff) == 0)
            control->permille.store(int(std::min<qint64>(1000, x.characterOffset() * 1000 / size)), std::memory_order_relaxed);
        // Each element read here keeps at most one text or cell: their count
        // bounds the memory a few bytes of markup could take.
        if (!zip.countElement()) {
            if (why) *why = zip.errorString();
            return false;
        }
        if (!onStart(x)) return false;
    }
    return !xmlFailed(x, part, why);
}

// The folder of a part ("xl/" for "xl/workbook.xml").
QString folderOf(const QString &part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship's target as a part name: absolute ("/xl/...") or relative to the source's folder.
QString resolve(const QString &source, const QString &target) {
    // From "xl/workbook.xml", the target "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml", "../a.xml" becomes "a.xml" and "/xl/b.xml" becomes "xl/b.xml". A
    // ".." at the package's root is dropped.
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folderOf(source) + target;
    QStringList out;
    for (const QString &seg : path.split(QLatin1Char('/'))) {
        if (seg == QLatin1String("..")) {
            if (!out.isEmpty()) out.removeLast();
        } else if (!seg.isEmpty() && seg != QLatin1String(".")) {
            out << seg;
        }
    }
    return out.join(QLatin1Char('/'));
}

// The relationships of a part: id -> (type, target part).
struct Rel {
    QString id, type, target;
};
bool readRels(ZipReader &zip, const QString &source, std::vector<Rel> &rels, QString *why) {
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels"; the empty source
    // stands for the package itself and gives "_rels/.rels".
    const QString part = folderOf(source) + QStringLiteral("_rels/") + source.mid(folderOf(source).size()) + QStringLiteral(".rels");
    return readElements(zip, part, why, [&](QXmlStreamReader &x) {
        if (x.name() != QLatin1String("Relationship")) return true;
        const auto a = x.attributes();
        // An external target lies outside the package, so it must not be resolved to a part name.
        if (a.value(QLatin1String("TargetMode")) == QLatin1String("External")) return true;
        rels.push_back({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                        resolve(source, a.value(QLatin1String("Target")).toString())});
        return true;
    });
}

// Types are long URIs whose front differs between the format's variants, so the last segment
// decides; the suffix brings its own slash so that it matches a whole segment. The first match
// wins. The result points into rels and is valid while that vector stays unchanged.
const Rel *relOfType(const std::vector<Rel> &rels, QLatin1String suffix) {
    for (const Rel &r : rels)
        if (r.type.endsWith(suffix)) return &r;
    return nullptr;
}

// The text of a string item (<si> or <is>): its <t> and its runs' <t>
// joined, phonetic hints (<rPh>) left out. The reader stands on the item's start.
QString itemText(QXmlStreamReader &x) {
    // Kept as a copy, since the reader's name changes with each step; the loop ends at the closing
    // tag of this name and leaves the reader there. On broken XML it returns what it has, and
    // readElements reports the error afterwards.
    const QString end = x.name().toString();
    QString text;
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh")) ++phonetic;
            else if (x.name() == QLatin1String("t") && !phonetic) text += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh")) --phonetic;
            else if (x.name() == end) break;
        }
    }
    return text;
}

bool readSharedStrings(ZipReader &zip, const QString &part, QStringList &strings, QString *why) {
    return readElements(zip, part, why, [&](QXmlStreamReader &x) {
        // An item without text is appended too: cells refer to items by position, so leaving one
        // out would shift all later ones.
        if (x.name() == QLatin1String("si")) strings << itemText(x);
        return true;
    });
}

// A number's text as the C locale writes it, shortest form that reads back the same.
QString numberText(const QString &v) {
    // Rewrites the stored form with up to 15 significant digits: "0.30000000000000004" becomes
    // "0.3" and "1E3" becomes "1000". Text that is no finite number is returned unchanged.
    bool ok = false;
    const double d = QLocale::c().toDouble(v.trimmed(), &ok);
    if (!ok || !std::isfinite(d)) return v;
    return QString::number(d, 'g', 15);
}

bool readCells(ZipReader &zip, const QString &part, const QStringList &strings, ReadSheet &out, QString *why) {
    // The position last read. The r attribute is optional on rows and cells, and one without it
    // follows its predecessor: after B2 comes C2, after row 4 row 5.
    int row = 0, col = 0;
    return readElements(zip, part, why, [&](QXmlStreamReader &x) {
        if (x.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok ? r : row + 1;
            col = 0;
            return true;
        }
        if (x.name() != QLatin1String("c")) return true;
        const auto a = x.attributes();
        const QString type = a.value(QLatin1String("t")).toString();
        int r = row, c = col + 1;
        // A cell's own reference overrides the position counted so far. parseCellRef leaves r and
        // c alone unless it succeeds.
        if (a.hasAttribute(QLatin1String("r")) && !parseCellRef(a.value(QLatin1String("r")), r, c)) {
            if (why) *why = QObject::tr("the sheet names a cell %1 that no sheet has").arg(a.value(QLatin1String("r")));
            return false;
        }
        // Needed besides parseCellRef's own limits, as a counted position can fall outside too: a
        // cell before any row has row 0, one after column 16384 has column 16385.
        if (r < 1 || r > kMaxRows || c < 1 || c > kMaxCols) {
            if (why) *why = QObject::tr("the sheet holds a cell outside a sheet's rows and columns");
            return false;
        }
        // Moved on before the value is looked at, so that an empty cell still takes up its column
        // for the next one.
        row = r;
        col = c;
        QString value;
        bool has = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == QLatin1String("c")) break;
            if (!x.isStartElement()) continue;
            if (x.name() == QLatin1String("is")) {
                value = itemText(x);
                has = true;
            } else if (x.name() == QLatin1String("v")) {
                value = x.readElementText();
                has = true;
            } else if (x.name() == QLatin1String("f")) {
                x.skipCurrentElement();   // the formula's cached value follows in <v>
            }
        }
        // A cell with neither <v> nor <is>, such as one that carries just a style, gets no entry.
        if (!has) return true;
        // The value is a zero-based index into the shared texts: "0" is the first item. Types not
        // named in this chain, such as a formula's text result, keep their value as it stands.
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = value.trimmed().toInt(&ok);
            if (!ok || i < 0 || i >= strings.size()) {
                if (why) *why = QObject::tr("a cell refers to a shared text the workbook does not hold");
                return false;
            }
            value = strings[i];
        } else if (type == QLatin1String("b")) {
            value = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            value = numberText(value);
        }
        if (!value.isEmpty()) out.cells.insert(ReadSheet::key(r, c), value);
        return true;
    });
}

} // namespace

bool parseCellRef(QStringView ref, int &row, int &col) {
    qsizetype i = 0;
    int c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // Letters count in base 26 with A as 1: "AB" is 1 * 26 + 2 = 28. Checking the limit at
        // each letter keeps a long run of letters from overflowing c.
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > kMaxCols) return false;
        ++i;
    }
    // Both letters and a rest are required, so "12" and "AB" fail; this also makes ref[i] below a
    // valid access.
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // toInt takes a sign, so the first character must be a digit as well: "A+5" is refused.
    if (!ok || r < 1 || r > kMaxRows || !ref[i].isDigit()) return false;
    row = r;
    col = c;
    return true;
}

bool readActiveSheet(const QString &path, ReadSheet &out, QString *why, ReadControl *control) {
    // Clears what an earlier read left, so that a failure cannot pass off old cells as this
    // file's.
    out = ReadSheet();
    ZipReader zip(path);
    if (!zip.isOpen()) {
        if (why) *why = QObject::tr("it is not a zip package (%1)").arg(zip.errorString());
        return false;
    }
    zip.setControl(control);
    std::vector<Rel> root;
    if (!readRels(zip, QStringLiteral(""), root, why)) return false;
    const Rel *doc = relOfType(root, QLatin1String("/officeDocument"));
    if (!doc) {
        if (why) *why = QObject::tr("the package holds no workbook");
        return false;
    }
    const QString bookPart = doc->target;
    int active = 0;
    struct SheetRef {
        QString name, rid;
    };
    std::vector<SheetRef> sheets;
    const bool bookRead = readElements(zip, bookPart, why, [&](QXmlStreamReader &x) {
        // activeTab counts from 0 in the order of the sheet elements; it stays 0 when absent, and
        // toInt gives 0 for text that is no number.
        if (x.name() == QLatin1String("workbookView") && x.attributes().hasAttribute(QLatin1String("activeTab")))
            active = x.attributes().value(QLatin1String("activeTab")).toInt();
        else if (x.name() == QLatin1String("sheet")) {
            QString rid;
            // The relationship id is matched by its local name, as the prefix before it (usually
            // "r:") is the file's choice; the sheet's own number is called sheetId and does not
            // match.
            for (const QXmlStreamAttribute &a : x.attributes())
                if (a.name() == QLatin1String("id")) rid = a.value().toString();
            sheets.push_back({x.attributes().value(QLatin1String("name")).toString(), rid});
        }
        return true;
    });
    if (!bookRead) return false;
    if (sheets.empty()) {
        if (why) *why = QObject::tr("the workbook holds no sheet");
        return false;
    }
    // An index that fits no sheet falls back to the first one, which exists because an empty list
    // was turned away above.
    if (active < 0 || size_t(active) >= sheets.size()) active = 0;
    std::vector<Rel> rels;
    if (!readRels(zip, bookPart, rels, why)) return false;
    QString sheetPart;
    for (const Rel &r : rels)
        if (r.id == sheets[size_t(active)].rid) sheetPart = r.target;
    if (sheetPart.isEmpty()) {
        if (why) *why = QObject::tr("the sheet %1 has no part in the package").arg(sheets[size_t(active)].name);
        return false;
    }
    QStringList strings;
    // A workbook without shared texts is accepted: the list stays empty, and readCells fails only
    // if a cell refers to it.
    if (const Rel *s = relOfType(rels, QLatin1String("/sharedStrings")))
        if (!readSharedStrings(zip, s->target, strings, why)) return false;
    out.name = sheets[size_t(active)].name;
    return readCells(zip, sheetPart, strings, out, why);
}

} // namespace Office
