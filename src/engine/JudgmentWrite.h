// Writing one judgment of the participant shown into the judgments
// collection: the one place where a pair is put in order, its value inverted
// with it, and a record found or added under WRT + N1 + N2. The writers
// differ in what a missing judgment (0) and an unchanged value do; each says
// so through JudgmentWrite.
#pragma once
#include <QString>

class ModelContext;

namespace Engine {

struct JudgmentWrite {
    // A judgment of 0 (missing).
    enum class Missing {
        Stored,     // written like any other value: into a record, or as a new record
        NotAdded,   // empties an existing record; no record is added for it
        Removes,    // takes an existing record out; no record is added for it
        Ignored,    // leaves everything as it is
    };
    // The value a record already holds.
    enum class Same {
        Marks,         // written again, the record marked changed
        LeavesAlone,   // the record and its mark stay as they are
    };
    Missing missing = Missing::Stored;
    Same same = Same::Marks;
    // An existing record gets the changed mark; off where the caller has
    // written the model file's row itself.
    bool marksExisting = true;
    // A new record gets the changed mark; off where the rows are stored already.
    bool marksAdded = true;
    // The value, once in the pair's order, is read back from its text of
    // fifteen significant digits, as a value typed into the grid is kept.
    bool fifteenDigits = false;
    // The participant text of a new record (empty: none).
    QString pid;
};

enum class JudgmentWritten { Nothing, Added, Updated, Removed };

// Writes "a over b is j" under WRT. The pair is put in character-code order
// (the smaller identifier first), j inverted when it is swapped (0 stays 0).
JudgmentWritten writeJudgment(ModelContext &m, const QString &WRT, const QString &a, const QString &b, double j,
                              const JudgmentWrite &how);

// The shown participant's number as a new judgment's text ("0" for the facilitator).
QString participantText(float pid);

} // namespace Engine
