// Reading the data grid's clipboard text and building the records of a paste.
#include "datagrid/DataGridClipboard.h"
#include "datagrid/DataGridChecks.h"

#include "model/Formulas.h"
#include "common/Conversions.h"
#include "model/LoadRead.h"
#include "model/ModelFields.h"
#include "model/records.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace DataGridClipboard {

namespace {

const QString kCostsWRT = QStringLiteral("N0");

// A view read as a string without a copy, for a call that only reads it:
// the string must not outlive the text it points into.
QString raw(QStringView v) { return QString::fromRawData(v.data(), v.size()); }

// Field f (1-based) of a row; empty past the row's end.
QStringView field(const std::vector<QStringView> &row, int f) {
    return f >= 1 && f <= int(row.size()) ? row[size_t(f - 1)] : QStringView();
}

// How one covering objective's cells are read and checked.
struct Objective {
    QString WRT;
    QString caption;
    int type = 0;                        // the formula type; 0 without a formula
    // Ratings: the intensities by upper-cased trimmed name and by upper-cased
    // key, each to its position among the objective's intensities, and the
    // keys as the model holds them.
    QHash<QString, int> byName, byKey;
    std::vector<const QString *> iids;
    // How its data become values.
    enum class Kind { Ratings, Step, Number, Curve, None } kind = Kind::None;
    const llCritFormula *formula = nullptr;
    std::vector<const llCritIntensity *> intensities;   // ratings and steps
    bool curveUnset = false, curveReported = false;
};

Objective objectiveRule(const ModelContext &m, const QString &WRT, const QString &caption) {
    Objective o;
    o.WRT = WRT;
    o.caption = caption;
    o.formula = ModelFields::llcritFormulas(m).Find(WRT);
    if (o.formula) o.type = o.formula->FType.trimmed().toInt();
    const QString ftype = o.formula ? o.formula->FType.trimmed() : Formulas::NoFormula;
    o.kind = ftype == Formulas::Ratings                                      ? Objective::Kind::Ratings
             : ftype == Formulas::Step                                       ? Objective::Kind::Step
             : ftype == Formulas::Direct || ftype == Formulas::Pairwise      ? Objective::Kind::Number
             : ftype == Formulas::Increasing || ftype == Formulas::Decreasing ? Objective::Kind::Curve
                                                                             : Objective::Kind::None;
    if (o.kind == Objective::Kind::Ratings || o.kind == Objective::Kind::Step)
        o.intensities = Formulas::objectiveIntensities(ModelFields::llcritIntensities(m), WRT);
    if (o.kind == Objective::Kind::Curve) o.curveUnset = o.formula->Low.isEmpty() || o.formula->High.isEmpty();
    if (o.type != 4) return o;
    for (const llCritIntensity *li : Formulas::objectiveIntensities(ModelFields::llcritIntensities(m), WRT)) {
        const int at = int(o.iids.size());
        o.iids.push_back(&li->IID);
        // Two intensities of one name: the first in the objective's order is meant.
        if (const Intensity *in = ModelFields::intensities(m).Find(li->IID)) {
            const QString name = in->IntensityName.trimmed().toUpper();
            if (!o.byName.contains(name)) o.byName.insert(name, at);
        }
        const QString key = li->IID.toUpper();
        if (!o.byKey.contains(key)) o.byKey.insert(key, at);
    }
    return o;
}

// The number reading of a paste, with the locale made once for a whole paste:
// the C form, then another locale's form as it was meant (Conv::fcnReadAnyNumber).
struct Numbers {
    QLocale locale;
    std::optional<double> read(const QString &text) const { return Conv::fcnReadAnyNumber(text, locale); }
    // A number in the C form, the form it is stored in. The usual datum,
    // digits with at most a sign and a point, is read at once, as the full
    // reading would read it; any other text takes the full reading.
    static std::optional<double> readStored(const QString &text) {
        if (const std::optional<double> x = plainDecimal(text)) return x;
        return Conv::fcnParseNumber(text, QLocale::c());
    }

private:
    static std::optional<double> plainDecimal(QStringView text) {
        char buf[64];
        const qsizetype n = text.size();
        if (n == 0 || n >= qsizetype(sizeof buf)) return std::nullopt;
        qsizetype i = 0;
        int len = 0, digits = 0;
        if (text[0] == u'-' || text[0] == u'+') {
            if (text[0] == u'-') buf[len++] = '-';
            ++i;
        }
        bool point = false;
        for (; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c >= u'0' && c <= u'9') {
                buf[len++] = char(c);
                ++digits;
            } else if (c == u'.' && !point) {
                buf[len++] = '.';
                point = true;
            } else {
                return std::nullopt;
            }
        }
        if (digits == 0) return std::nullopt;
        double v = 0;
        const auto [ptr, ec] = std::from_chars(buf, buf + len, v);
        if (ec != std::errc() || ptr != buf + len || !std::isfinite(v)) return std::nullopt;
        return v;
    }
};

// A rating given as a number stands for itself: "0", "1" or a decimal that is not negative.
bool isDirectRating(const Numbers &n, const QString &cell) {
    if (cell == QLatin1String("0") || cell == QLatin1String("1")) return true;
    if (!cell.contains(QLatin1Char('.'))) return false;
    const std::optional<double> x = n.read(cell);
    return x && *x >= 0;
}

// The number of a datum as the grid reads it: a plain number, else an
// arithmetic expression; nothing when it is neither.
std::optional<double> numberOf(const Numbers &n, const QString &text) {
    if (const std::optional<double> x = n.read(text)) return x;
    const double x = Formulas::readExpression(text);
    if (x != 0) return x;
    return std::nullopt;
}

// Why an objective's cell cannot be pasted; empty when it can. `datum`
// becomes what is stored for it (empty: nothing), a view into the cell or
// into the model's intensity keys; `number` the datum read as a plain number
// in the user's form, where the check read it so; `otherForm` whether it
// is a number or expression given in another form than its stored one.
QString checkDatum(const Numbers &n, const Objective &o, QStringView cellView, QStringView &datum, std::optional<double> &number,
                   bool &otherForm) {
    datum = QStringView();
    number.reset();
    otherForm = false;
    const QStringView trimmedView = cellView.trimmed();
    if (trimmedView.isEmpty()) return QString();
    const QString cell = raw(cellView);
    if (o.type == 4) {
        if (isDirectRating(n, cell)) {
            if (n.read(cell).value_or(0) > 1) return QStringLiteral("A rating given as a number lies between 0 and 1.");
            datum = cellView;
            return QString();
        }
        int at = -1;
        if (auto it = o.byName.constFind(trimmedView.toString().toUpper()); it != o.byName.constEnd()) at = *it;
        if (auto it = o.byKey.constFind(cell.toUpper()); it != o.byKey.constEnd() && (at < 0 || *it < at)) at = *it;
        if (at < 0) return QStringLiteral("Not defined for ") + o.caption + QLatin1Char('.');
        datum = *o.iids[size_t(at)];
        return QString();
    }
    const QString trimmed = raw(trimmedView);
    if (o.type == 1 || o.type == 2 || o.type == 5 || o.type == 3) {
        number = Numbers::readStored(trimmed);
        if (!number) {
            number = n.read(trimmed);
            otherForm = true;
        }
        const std::optional<double> x = number ? number : numberOf(n, trimmed);
        if (!x) return QStringLiteral("Not a number; ") + o.caption + QStringLiteral(" takes numbers.");
        if (o.type == 3 && (*x < 0 || *x > 1))
            return QStringLiteral("Not between 0 and 1; ") + o.caption + QStringLiteral(" is a direct entry.");
    }
    datum = trimmedView;
    return QString();
}

// The value of a datum by its objective's formula; nothing where the formula
// gives none. `number` is the datum already read in the user's form, which
// is what a plain number's value is read from first.
std::optional<double> valueOf(const Objective &o, QStringView datumView, const std::optional<double> &number) {
    const QString datum = raw(datumView);
    switch (o.kind) {
    case Objective::Kind::Ratings: return Formulas::ratingValue(o.intensities, datum);
    case Objective::Kind::Step: return Formulas::stepValue(o.intensities, datum);
    case Objective::Kind::Number: return number ? *number : Formulas::readNumber(datum);
    case Objective::Kind::Curve:
        if (o.curveUnset) return std::nullopt;
        return Formulas::curveValue(*o.formula, Formulas::readExpression(datum));
    case Objective::Kind::None: break;
    }
    return std::nullopt;
}

QString cellError(int r, int f, QStringView cell, const QString &why) {
    return QStringLiteral("Row %1, column %2: '%3'. %4").arg(r + 2).arg(f).arg(cell.toString(), why);
}

} // namespace

PasteText readPasteText(QStringView text) {
    PasteText t;
    const qsizetype n = text.size();
    qsizetype at = 0;
    while (at < n) {
        qsizetype end = at;
        while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
        const QStringView line = text.mid(at, end - at);
        at = end;
        if (at < n && text[at++] == u'\r' && at < n && text[at] == u'\n') ++at;   // CR LF is one ending

        if (!t.header) {
            if (!line.startsWith(u"AID")) continue;
            t.header = true;
            t.mapKey = line.contains(u"Map Key");
            t.total = line.contains(u"Total");
            t.costs = line.contains(u"Costs");
            continue;
        }
        std::vector<QStringView> fields;
        fields.reserve(size_t(t.fieldCount > 0 ? t.fieldCount : 8));
        qsizetype from = 0;
        for (;;) {
            const qsizetype tab = line.indexOf(u'\t', from);
            if (tab < 0) {
                fields.push_back(line.mid(from));
                break;
            }
            fields.push_back(line.mid(from, tab - from));
            from = tab + 1;
        }
        if (fields.size() >= 3 && int(fields.size()) > t.fieldCount) t.fieldCount = int(fields.size());
        t.rows.push_back(std::move(fields));
    }
    return t;
}

PasteResult buildPaste(const ModelContext &m, const PasteText &t, const PasteLayout &l) {
    PasteResult out;
    out.nextAltID = ModelFields::nextAltID(m);
    const int M = int(l.objectives.size()) - 1;
    if (t.rows.empty() || objectiveFields(t, l) != M) return out;
    if (int(t.rows.size()) > kMaxRows) {
        out.error = QStringLiteral("The clipboard holds %1 rows of data; at most %2 rows can be pasted.")
                        .arg(QLocale().toString(qlonglong(t.rows.size())), QLocale().toString(kMaxRows));
        return out;
    }
    const int MK = t.mapKey ? 1 : 0, T = t.total ? 1 : 0;
    const bool facilitator = int(ModelFields::pid(m)) == 0;
    const Numbers numbers;
    const int limit = DataGridChecks::dataLimit(m);
    out.aids.reserve(t.rows.size());
    out.altOf.reserve(t.rows.size());
    out.data.reserve(t.rows.size() * size_t(qMax(M, 0) + (t.costs ? 1 : 0)));
    const QString pid = QString::number(int(ModelFields::pid(m)));

    std::vector<Objective> objectives(size_t(qMax(M, 0)) + 1);
    out.objectives.assign(size_t(qMax(M, 0)) + 1, kCostsWRT);
    for (int k = 1; k <= M; ++k) {
        objectives[size_t(k)] = objectiveRule(m, l.objectives[size_t(k)],
                                              size_t(k) < l.captions.size() ? l.captions[size_t(k)] : l.objectives[size_t(k)]);
        out.objectives[size_t(k)] = l.objectives[size_t(k)];
    }
    struct UDColumn {
        QString UID;
        int position;
        int dataType;
    };
    std::vector<UDColumn> udColumns;
    if (l.userDefinedColumns)
        for (const clsUDColDefs &d : ModelFields::udColsDefs(m)) {
            const clsGridColumn *g = ModelFields::gridColsDefs(m).Find(d.UID);
            udColumns.push_back({d.UID, d.UDColPosition, g ? g->ColumnDataType : d.UDColDataType});
        }

    // The keys the text gives; a new alternative's key is never one of them.
    KeyedCollection<int> given;
    given.reserve(int(t.rows.size()));
    int highestGiven = 0;   // the highest number of a given key "A<n>"
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const std::vector<QStringView> &row = t.rows[r];
        if (row.size() < 2 || row[0].isEmpty()) continue;
        const QString AID = row[0].toString();
        if (const int *first = given.Find(AID)) {
            out.error = QStringLiteral("Row %1: Duplicate Key -- the alternative ID '%2' is also in row %3.  You may have "
                                       "changed some AID's in the spreadsheet.")
                            .arg(int(r) + 3)
                            .arg(AID)
                            .arg(*first + 2);
            return out;
        }
        given.Add(int(r) + 1, AID);
        highestGiven = qMax(highestGiven, LoadRead::idNumber(AID, QLatin1Char('A')));
    }

    // A datum longer than the file's column holds, named for the message.
    auto tooLong = [&](QStringView datum, const QString &name, const QString &AID, const QString &caption) {
        if (datum.size() <= limit) return QString();
        return DataGridChecks::datumTooLong(datum.toString(), limit, name.isEmpty() ? AID : name, caption);
    };
    QStringView datum;
    std::optional<double> number;
    bool otherForm = false;
    for (size_t ri = 0; ri < t.rows.size(); ++ri) {
        const std::vector<QStringView> &row = t.rows[ri];
        const int r = int(ri) + 1;
        const QString name = field(row, 2 + MK).trimmed().toString();
        QString AID;
        if (row.size() >= 2 && !row[0].isEmpty()) {
            AID = row[0].toString();
        } else if (facilitator) {
            do AID = QStringLiteral("A") + QString::number(out.nextAltID++);
            while (given.Exists(AID));
        } else {
            bool blank = true;
            for (QStringView f : row) blank = blank && f.trimmed().isEmpty();
            if (blank) continue;   // an empty line holds nothing to place
            out.error = QStringLiteral("Row %1: No Alternative ID for: %2.  Only the facilitator can add alternatives.")
                            .arg(r + 2)
                            .arg(field(row, 2).toString());
            return out;
        }
        const int at = int(out.aids.size());
        out.aids.push_back(AID);
        out.altOf.push_back(0);

        if (!name.isEmpty()) {
            AltGlobal a;
            a.AID = AID;
            a.AltName = name;
            if (MK) a.MID = field(row, 2).trimmed().toString();
            out.alts.Add(std::move(a), AID);
            out.altOf.back() = out.alts.Count();
        }
        if (t.costs) {
            const int f = 3 + MK + T;
            const QStringView cell = field(row, f);
            if (!cell.isEmpty()) {
                const bool storedForm = Numbers::readStored(raw(cell)).has_value();
                if (!storedForm && !numbers.read(raw(cell))) {
                    out.error = cellError(r, f, cell, QStringLiteral("The 'Costs' column accepts only numbers."));
                    return out;
                }
                if (const QString why = tooLong(cell, name, AID, QStringLiteral("Costs")); !why.isEmpty()) {
                    out.error = cellError(r, f, cell, why);
                    return out;
                }
                QStringView stored = cell;
                if (!storedForm)
                    stored = out.storedForms.emplace_back(Conv::fcnStoredNumberText(cell.toString(), numbers.locale));
                out.data.push_back({at, 0, stored, false, 0.0});
            }
        }
        for (const UDColumn &u : udColumns) {
            const QStringView cell = field(row, u.position);
            if (cell.isEmpty()) continue;
            const QString text = cell.toString();
            const QString why = DataGridChecks::udColumnRefusal(u.dataType, text);
            if (!why.isEmpty()) {
                out.error = cellError(r, u.position, cell, why + QLatin1Char('.'));
                return out;
            }
            clsUDColData d;
            d.AID = AID;
            d.PID = pid;
            d.UID = u.UID;
            d.Data = text;
            out.udCells.push_back(std::move(d));
        }
        const int last = qMin(int(row.size()), l.udCol + M);
        for (int f = l.udCol + 1; f <= last; ++f) {
            const QStringView cell = row[size_t(f - 1)];
            if (cell.isEmpty()) continue;
            const int k = f - l.udCol;
            Objective &o = objectives[size_t(k)];
            const QString why = checkDatum(numbers, o, cell, datum, number, otherForm);
            if (!why.isEmpty()) {
                out.error = cellError(r, f, cell, why);
                return out;
            }
            if (datum.isEmpty()) continue;
            if (const QString longer = tooLong(datum, name, AID, o.caption); !longer.isEmpty()) {
                out.error = cellError(r, f, cell, longer);
                return out;
            }
            if (o.curveUnset && !o.curveReported) {
                o.curveReported = true;
                out.unsetCurves << o.caption;
            }
            // A number given in another locale's form is stored in the C form.
            if (otherForm) {
                const QString stored = Conv::fcnStoredNumberText(datum.toString(), numbers.locale);
                if (QStringView(stored) != datum) datum = out.storedForms.emplace_back(stored);
            }
            PastedDatum d{at, k, datum, false, 0.0};
            if (const std::optional<double> x = valueOf(o, datum, number)) {
                d.hasValue = true;
                d.value = *x;
                ++out.valueCount;
            }
            out.data.push_back(d);
        }
    }
    // A key typed in the text stays as it is, and the keys of alternatives
    // added later lie above it rather than run into it.
    if (highestGiven >= out.nextAltID && highestGiven < std::numeric_limits<int>::max()) out.nextAltID = highestGiven + 1;
    return out;
}

void applyPaste(ModelContext &m, const PasteResult &r, DataGridEdits::PastedRecords *records) {
    DataGridEdits::putPastedData(m, r.aids, r.objectives, r.data, r.valueCount, records);
}

DataGrid::CellRecords pastedCells(const cAltsGlobal &alts, const PasteResult &r, const PasteLayout &l,
                                  const DataGridEdits::PastedRecords &records) {
    DataGrid::CellRecords cells(DataGrid::CellRecords::Placed{}, alts, l.objectives);
    if (records.data.size() != r.data.size() || records.values.size() != r.data.size()) return cells;
    for (size_t i = 0; i < r.data.size(); ++i) {
        const PastedDatum &d = r.data[i];
        const int k = size_t(d.row) < r.altOf.size() ? r.altOf[size_t(d.row)] : 0;
        if (k > 0 && d.objective > 0) cells.place(k, d.objective, records.values[i], records.data[i]);
    }
    return cells;
}

} // namespace DataGridClipboard
