// The data-and-notes workbook of one alternative: one sheet listing, for the
// shown participant, every covering objective with its place in the
// hierarchy, the datum, the note of the data cell and the objective's
// information document, written for filling in (rating cells get a drop-down
// of their intensities, whose entries sit on the hidden sheet "Lists") and
// read back into the data grid.
//
// The import is one step: the whole sheet is read and checked before
// anything is stored, and a store that fails part-way puts the participant's
// data and values back as they were.
#pragma once
#include "platform/office/Workbook.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class Session;
class frmMain;

namespace DataNotesWorkbook {

// Column numbers from 1 = column A; in any order, not necessarily adjacent.
struct Columns {
    int nid = 1, objective = 2, data = 3, note = 4, infoDoc = 5;
};

// The longest text a cell holds, and the mark a longer text is cut with.
constexpr int kCellLimit = 32767;
inline const QString kCutMark = QStringLiteral("[cut]");

// ---- the sheet, from what the model gives ------------------------------------------

struct Objective {
    QString nid;
    QString pathText;   // the tree path below the goal, one indented line per level
    QString datum;      // the stored datum, or empty
    QString note;       // plain text
    QString infoDoc;    // plain text
    bool rating = false;
    // The objective's scale in its order: IID and entry ("Excellent:   .500").
    std::vector<std::pair<QString, QString>> scale;
};

struct Content {
    qint32 pid = 0;
    QString participantName;
    QString aid;               // as the caller typed it
    QString alternativeName;
    bool hasAltInfoDoc = false;
    QString altInfoDoc;
    QString instanceLabel, alternativeLabel;   // already given their defaults
    std::vector<Objective> objectives;
};

// "Excellent:   .500": the name trimmed and cut to 20 characters, the priority in the user's locale.
QString intensityEntry(const QString &name, double priority);

// The workbook: the filled sheet first (active), the hidden "Lists" when a
// rating cell has a list. Texts longer than a cell holds are cut with
// kCutMark; cut receives the cells' addresses ("D7").
Office::Workbook layout(const Content &c, const Columns &cols, QStringList *cut = nullptr);
void layout(Office::Workbook &book, const Content &c, const Columns &cols, QStringList *cut = nullptr);

// What the sheet of alternative aid shows for the shown participant: its
// data as the grid holds them (saved or not), notes and documents as plain
// text. An AID naming no alternative throws QvError.
Content contentOf(Session &s, const QString &aid, const QString &instanceLabel, const QString &alternativeLabel);

// The export on the open model: lays out the alternative's sheet for the
// shown participant, writes it under a new name in the export folder and
// hands it to the opener. An empty label is given its default, which the
// caller's variable receives. An AID naming no alternative throws QvError
// before any file is written.
void exportWorkbook(Session &s, const QString &aid, const Columns &cols, QString &instanceLabel, QString &alternativeLabel);

// ---- reading it back ------------------------------------------------------------------

struct ImportRow {
    int row = 0;
    QString wrt;     // in the model's spelling
    QString datum;   // cut before its first ":"
    QString note;    // the cell's text, or the model's rich note it renders
};

struct ImportPlan {
    qint32 pid = 0;
    QString aid;     // in the model's spelling
    std::vector<ImportRow> rows;
};

// Reads the workbook's active sheet and checks every row against the model.
// An empty result when every row can be stored; else the message for the
// user, naming the file and every refused row (nothing is then to be stored).
QString readWorkbook(Session &s, const QString &path, const Columns &cols, ImportPlan &plan);

// Stores the rows in order; when one fails, the shown participant's data,
// values and change flags are put back as they were and the failure passes on.
using StoreRow = std::function<void(const QString &aid, const ImportRow &row)>;
void storeRows(frmMain &m, const ImportPlan &plan, const StoreRow &store);

// The import on the open model: silent for a missing file; a refused file
// gets its message (thrown as QvError when nobody can answer a prompt); a
// participant other than the shown one is told in a visible session that is
// no web form, and the rows go to the shown participant; one grid refill.
void importWorkbook(Session &s, const QString &path, const Columns &cols, bool unattended);

} // namespace DataNotesWorkbook
