// Reading the data grid's clipboard text and building the records of a paste.
#include "datagrid/DataGridClipboard.h"
#include "datagrid/DataGridChecks.h"

#include "model/Formulas.h"
#include "common/Conversions.h"
#include "model/LoadRead.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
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
    o.formula = m.mcLLcritFormulas.Find(WRT);
    if (o.formula) o.type = o.formula->FType.trimmed().toInt();
    const QString ftype = o.formula ? o.formula->FType.trimmed() : Formulas::NoFormula;
    o.kind = ftype == Formulas::Ratings                                      ? Objective::Kind::Ratings
             : ftype == Formulas::Step                                       ? Objective::Kind::Step
             : ftype == Formulas::Direct || ftype == Formulas::Pairwise      ? Objective::Kind::Number
             : ftype == Formulas::Increasing || ftype == Formulas::Decreasing ? Objective::Kind::Curve
                                                                             : Objective::Kind::None;
    if (o.kind == Objective::Kind::Ratings || o.kind == Objective::Kind::Step)
        o.intensities = Formulas::objectiveIntensities(m.mcLLcritIntensities, WRT);
    if (o.kind == Objective::Kind::Curve) o.curveUnset = o.formula->Low.isEmpty() || o.formula->High.isEmpty();
    if (o.type != 4) return o;
    for (const llCritIntensity *li : Formulas::objectiveIntensities(m.mcLLcritIntensities, WRT)) {
        const int at = int(o.iids.size());
        o.iids.push_back(&li->IID);
        // Two intensities of one name: the first in the objective's order is meant.
        if (const Intensity *in = m.mcIntensities.Find(li->IID)) {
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
    // A number in the C form, the form it is stored in.
    static std::optional<double> readStored(const QString &text) { return Conv::fcnParseNumber(text, QLocale::c()); }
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
    out.nextAltID = m.mNextAltID;
    const int M = int(l.objectives.size()) - 1;
    if (t.rows.empty() || objectiveFields(t, l) != M) return out;
    if (int(t.rows.size()) > kMaxRows) {
        out.error = QStringLiteral("The clipboard holds %1 rows of data; at most %2 rows can be pasted.")
                        .arg(QLocale().toString(qlonglong(t.rows.size())), QLocale().toString(kMaxRows));
        return out;
    }
    const int MK = t.mapKey ? 1 : 0, T = t.total ? 1 : 0;
    const bool facilitator = int(m.mPID) == 0;
    const Numbers numbers;
    const int limit = DataGridChecks::dataLimit(m);
    out.aids.reserve(t.rows.size());
    out.data.reserve(t.rows.size() * size_t(qMax(M, 0) + (t.costs ? 1 : 0)));
    const QString pid = QString::number(int(m.mPID));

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
        for (const clsUDColDefs &d : m.mcUDColsDefs) {
            const clsGridColumn *g = m.mcGridColsDefs.Find(d.UID);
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

        if (!name.isEmpty()) {
            AltGlobal a;
            a.AID = AID;
            a.AltName = name;
            if (MK) a.MID = field(row, 2).trimmed().toString();
            out.alts.Add(std::move(a), AID);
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

namespace {
// Two keys alike; a string shared with the other is so without a look at its letters.
bool alike(const QString &a, const QString &b) {
    return a.size() == b.size() && (a.constData() == b.constData() || QStringView(a) == QStringView(b));
}

// A datum's text written over the old one, in the old one's room where it
// has enough and shares it with no other string (as cheap as comparing the
// two); a shared or short one is replaced only when the texts differ.
void overwrite(QString &old, QStringView text) {
    if (old.isDetached() && old.capacity() >= text.size()) {
        old.resize(text.size());
        std::copy(text.begin(), text.end(), old.data());
    } else if (QStringView(old) != text) {
        old = text.toString();
    }
}
} // namespace

void applyPaste(ModelContext &m, const PasteResult &r) {
    const size_t N = r.data.size();
    const size_t width = r.objectives.size();
    // Each old record is written over by the pasted datum of its alternative
    // and objective, spelt alike, found through a table by the text's row and
    // the objective, whatever order the records stand in (an open gives them
    // sorted by key). With as many old records as pasted ones, every old one
    // finding its own (the old keys are distinct) means they are the same
    // keys. When one finds none, the collection is built anew from the paste
    // after all: what was written over is dropped with it, and the notes it
    // gives the new records are untouched.
    bool dataInPlace = N > 0 && m.mcAltsData.Count() == int(N);
    bool valuesInPlace = r.valueCount > 0 && m.mcAltsValues.Count() == r.valueCount;
    QHash<QString, int> rowOf, objectiveOf;
    std::vector<int> datumAt;   // by row * width + objective: the pasted datum's index, -1 for none
    if (dataInPlace || valuesInPlace) {
        rowOf.reserve(qsizetype(r.aids.size()));
        for (size_t i = 0; i < r.aids.size(); ++i) rowOf.insert(r.aids[i], int(i));
        objectiveOf.reserve(qsizetype(width));
        for (size_t k = 0; k < width; ++k) objectiveOf.insert(r.objectives[k], int(k));
        // Keys that do not tell rows or objectives apart: no table.
        if (size_t(rowOf.size()) != r.aids.size() || size_t(objectiveOf.size()) != width) dataInPlace = valuesInPlace = false;
        datumAt.assign(r.aids.size() * width, -1);
        for (size_t i = 0; i < N; ++i) datumAt[size_t(r.data[i].row) * width + size_t(r.data[i].objective)] = int(i);
    }
    // Walks a collection's old records in their order, each written over by
    // `write` with its pasted datum; false as soon as one has none.
    auto writeOver = [&](auto &collection, auto &&write) {
        // An alternative's records mostly stand together, and its objectives
        // in the text's order: the row of the record before and the next
        // objective are tried before the look-ups.
        const QString *lastAID = nullptr;
        int row = -1, k = -1;
        for (auto &old : collection) {
            if (!lastAID || !alike(old.AID, *lastAID)) {
                row = rowOf.value(old.AID, -1);
                lastAID = &old.AID;
            }
            if (++k >= int(width) || !alike(r.objectives[size_t(k)], old.WRT)) k = objectiveOf.value(old.WRT, -1);
            if (row < 0 || k < 0) return false;
            const int i = datumAt[size_t(row) * width + size_t(k)];
            if (i < 0 || !write(old, r.data[size_t(i)])) return false;
        }
        return true;
    };
    if (dataInPlace)
        dataInPlace = writeOver(m.store().mcAltsData, [](AltData &rec, const PastedDatum &d) {
            overwrite(rec.Data, d.data);
            if (!rec.AltName.isEmpty()) rec.AltName.clear();
            rec.Changed = true;
            return true;
        });
    if (valuesInPlace)
        valuesInPlace = writeOver(m.store().mcAltsValues, [](AltValue &rec, const PastedDatum &d) {
            if (!d.hasValue) return false;
            rec.Value = d.value;
            if (!rec.AltName.isEmpty()) rec.AltName.clear();
            if (!rec.WRTname.isEmpty()) rec.WRTname.clear();
            rec.Changed = true;
            return true;
        });
    if (dataInPlace && valuesInPlace) return;

    // What is built anew is built aside, sized first, each key made once for
    // both collections; the notes come from the old data.
    bool notes = false;
    if (!dataInPlace)
        for (const AltData &d : m.mcAltsData)
            if (!d.Note.isEmpty()) {
                notes = true;
                break;
            }
    cAltData data;
    cAltValues values;
    if (!dataInPlace) data.reserve(int(N));
    if (!valuesInPlace) values.reserve(r.valueCount);
    for (const PastedDatum &d : r.data) {
        if (dataInPlace && !d.hasValue) continue;
        const QString &AID = r.aids[size_t(d.row)];
        const QString &WRT = r.objectives[size_t(d.objective)];
        const QString key = AID + WRT;
        if (!dataInPlace) {
            AltData rec;
            rec.AID = AID;
            rec.WRT = WRT;
            rec.Data = d.data.toString();
            if (notes)
                if (const AltData *old = m.mcAltsData.Find(key)) rec.Note = old->Note;
            rec.Changed = true;
            data.Add(std::move(rec), key);
        }
        if (!d.hasValue || valuesInPlace) continue;
        AltValue rec;
        rec.AID = AID;
        rec.WRT = WRT;
        rec.Value = d.value;
        rec.Changed = true;
        values.Add(std::move(rec), key);
    }
    if (!dataInPlace) m.store().mcAltsData = std::move(data);
    if (!valuesInPlace) m.store().mcAltsValues = std::move(values);
}

} // namespace DataGridClipboard
