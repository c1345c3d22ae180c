// The data grid as clipboard text, apart from any window: reading the
// tab-separated text that the grid's copy writes (or a spreadsheet gives
// back), and turning it into the alternatives and data of the current
// participant. Every cell is checked before anything is written, so a text
// with one bad cell changes nothing in the model.
#pragma once
#include "datagrid/DataGridTotals.h"
#include "model/ops/DataGridEdits.h"
#include "model/records.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <deque>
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

// One datum of a paste, checked: the text row's alternative, the objective,
// what is stored and the value its formula gives.
using PastedDatum = DataGridEdits::PastedDatum;

// What a paste puts in place of the old records, or why it cannot. Every
// cell has been checked when it is made; applyPaste then only writes.
struct PasteResult {
    QString error;                                // the first bad cell or row, and why; empty when all passed
    cAltsGlobal alts;                             // the new global alternatives, by AID
    std::vector<QString> aids;                    // each text row's alternative (empty for a row that places nothing)
    std::vector<int> altOf;                       // each text row's position among alts, 0 for none
    std::vector<QString> objectives;              // 0 for the costs ("N0"), 1..M the covering objectives' NIDs
    std::vector<PastedDatum> data;                // the new data, in text order (notes are kept from the old data)
    int valueCount = 0;                           // how many of them have a value
    std::vector<clsUDColData> udCells;            // user-defined cells to add or overwrite, in text order
    // Objectives with an increasing or decreasing curve whose range is not
    // set: their data get no value. Their captions, in the order met.
    QStringList unsetCurves;
    int nextAltID = 1;                            // mNextAltID after the new alternatives took their keys
    // The C form of the numbers given in another form ("0,35"), which their
    // data point into: a deque keeps each text where it is as more are added.
    std::deque<QString> storedForms;
};

// Checks the paste of `text` for the participant shown in `m` and gathers
// what it writes (nothing in `m` changes). A text that is not as wide as the
// layout, or holds no data row, gives no records and no error: the caller
// tells those apart. The result points into the text and into `m`'s
// intensities: both must stay as they are until it is applied.
PasteResult buildPaste(const ModelContext &m, const PasteText &text, const PasteLayout &layout);

// Puts the checked paste's data and values in place of the participant's:
// afterwards they are the pasted data and, by the objectives' formulas,
// their values, nothing else. When the pasted data (or values) are the same
// keys as the old ones, the old records are written over where they stand;
// otherwise the collection is built anew, notes taken from the old data.
// The alternatives, user-defined cells and next key are the caller's.
// `records`, when given, gets the record each datum and value stands in.
void applyPaste(ModelContext &m, const PasteResult &result, DataGridEdits::PastedRecords *records = nullptr);

// The cells' records of an applied paste, placed by the rows and objectives
// the paste gave them (no collection is walked): alternative k of `alts`
// (the paste's, now the model's) under objective j of the layout.
DataGrid::CellRecords pastedCells(const cAltsGlobal &alts, const PasteResult &result, const PasteLayout &layout,
                                  const DataGridEdits::PastedRecords &records);

// The number of covering objectives a text of this width carries.
inline int objectiveFields(const PasteText &t, const PasteLayout &l) { return t.fieldCount - l.udCol; }

} // namespace DataGridClipboard
