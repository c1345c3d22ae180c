// Reads the cells of an .xlsx workbook that anyone may have written: the
// sheet that was active when it was saved, found through the package's
// relationships, with its texts (shared or inline, runs joined), numbers (as
// C-locale text, "0.35"), booleans and error values. Parts are inflated with
// the zip layer's limits, a part with a document type declaration is refused,
// and the file is never written.
#pragma once
#include <QHash>
#include <QString>

namespace Office {

struct ReadSheet {
    QString name;
    // Row and column from 1 -> the cell's text; cells without a value are absent.
    QHash<quint64, QString> cells;
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 20) | quint32(col); }
    QString text(int row, int col) const { return cells.value(key(row, col)); }
};

struct ReadControl;

// The active sheet of the workbook at path; false with why (in the user's
// words, without the file's name) when the file is no workbook we can read,
// holds more elements than readLimits() let through, or control's Cancel
// stopped the reading (which may run on a worker thread).
bool readActiveSheet(const QString &path, ReadSheet &out, QString *why = nullptr, ReadControl *control = nullptr);

// "B12" -> row 12, column 2; false for anything else.
bool parseCellRef(QStringView ref, int &row, int &col);

} // namespace Office
