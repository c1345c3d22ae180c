// Reading a tab-delimited file of alternatives for the data grid's import,
// apart from any window: the file is checked and all of its lines are sorted
// into accepted and rejected ones before anything in the model is touched.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace DataGridImport {

// The most lines one import takes (the grid's row counter is 16-bit).
constexpr int kMaxLines = 32767;

struct ReadResult {
    bool ok = false;          // false: the file is refused, `error` says why
    QString error;
    QStringList lines;        // accepted lines in file order
    bool costField = false;   // the accepted lines carry a cost after the name
};

// Reads `path` and accepts each non-empty line of `objectives` + 1 fields
// (name and data) or `objectives` + 2 fields (name, cost and data). For any
// other line `mismatch` is asked with the line's text: true skips the line,
// false stops reading (the lines accepted so far stand). A file that mixes
// both layouts, holds binary data or more than kMaxLines lines is refused.
ReadResult readTabDelimited(const QString &path, int objectives, const std::function<bool(const QString &)> &mismatch);

// The first `count` fields of a line at its tabs; the last field is the rest
// of the line, missing fields are empty.
QStringList splitFields(const QString &line, int count);

} // namespace DataGridImport
