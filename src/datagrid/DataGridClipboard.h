// The data grid as clipboard text, apart from any window: reading the
// tab-separated text that the grid's copy writes (or a spreadsheet gives
// back), and turning it into the alternatives and data of the current
// participant. Every cell is checked while the new records are built aside,
// so a text with one bad cell changes nothing in the model.
#pragma once
#include "model/records.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class ModelContext;

namespace DataGridClipboard {

// The most data rows one paste takes.
constexpr int kMaxRows = 50000;

// Clipboard text cut into lines and fields. Lines end with CR, LF or CR LF;
// a last line without an ending counts too. Lines before the first one that
// begins with "AID" (the header) are skipped; every line after it is a data
// row, empty lines included. The views point into the text that was read,
// which must outlive them.
struct PasteText {
    bool header = false;                          // a header line was found
    bool mapKey = false, total = false, costs = false;   // the header holds "Map Key", "Total", "Costs"
    std::vector<std::vector<QStringView>> rows;   // each data row's tab-separated fields, from field 1
    int fieldCount = 0;                           // the most fields of a row with at least three
};
PasteText readPasteText(QStringView text);

// The grid's layout the fields are placed by: field f of a row is grid
// column f for the user-defined and covering-objective columns.
struct PasteLayout {
    int udCol = 5;                                // mposUDCol: covering objective k is field udCol + k
    std::vector<QString> objectives;              // 1..M, the covering objectives' NIDs in grid order
    std::vector<QString> captions;                // 1..M, their names for messages
    bool userDefinedColumns = false;              // the grid has user-defined columns
};

// The records a paste puts in place of the old ones, or why it cannot.
struct PasteResult {
    QString error;                                // the first bad cell or row, and why; empty when all passed
    cAltsGlobal alts;                             // the new global alternatives, by AID
    cAltData data;                                // the new data (costs as WRT "N0"), notes kept from the old data
    std::vector<clsUDColData> udCells;            // user-defined cells to add or overwrite, in text order
    // The values of the new data by their objectives' formulas, as the
    // recompute of every datum gives them (only the pasted cells have data).
    cAltValues values;
    // Objectives with an increasing or decreasing curve whose range is not
    // set: their data get no value. Their captions, in the order met.
    QStringList unsetCurves;
    int nextAltID = 1;                            // mNextAltID after the new alternatives took their keys
};

// Builds the paste of `text` for the participant shown in `m` (nothing in
// `m` changes). A text that is not as wide as the layout, or holds no data
// row, gives empty records and no error: the caller tells those apart.
PasteResult buildPaste(const ModelContext &m, const PasteText &text, const PasteLayout &layout);

// The number of covering objectives a text of this width carries.
inline int objectiveFields(const PasteText &t, const PasteLayout &l) { return t.fieldCount - l.udCol; }

} // namespace DataGridClipboard
