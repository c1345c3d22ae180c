// Helpers of the conversion of models of the older single-file format.
#pragma once
#include <QString>

namespace QV9cvt {

// Splits a path into its folder part, up to and including its last ":", "\"
// or "/" (empty when it has none), and its file part, the rest without its
// trailing blanks. Leading blanks of the file part stay.
void subSplitPath(const QString &path, QString &folder, QString &file);

} // namespace QV9cvt
