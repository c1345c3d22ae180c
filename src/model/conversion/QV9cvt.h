// Helpers of the conversion of models of the older single-file format.
#pragma once
#include <QString>

namespace QV9cvt {

// Splits a path into its folder part, up to and including its last ":", "\"
// or "/" (empty when it has none), and its file part, the rest without its
// trailing blanks. Leading blanks of the file part stay.
void subSplitPath(const QString &path, QString &folder, QString &file);

// Path codes of the older format's nodes: five decimal digits, one per level
// below the goal, each the node's slot (1 to 9) among its parent's children,
// the rest 0 (the goal is 0; the third child of 12000 is 12300).
// The level of a code: the number of its leading digits before the first 0
// (0 for the goal, 3 for 12300).
qint16 fcnCodeLevel(qint32 code);
// The code cut to its first `level` digits, the others 0; for a well-formed
// code of that level the code itself.
qint32 fcnCodePrefix(qint32 code, qint16 level);

// A name cut to the width of the model's column for it; each name cut is
// counted in gNamesShortened, so that one notice can tell of them all.
QString fitName(const QString &name, int width);
extern int gNamesShortened;

} // namespace QV9cvt
