// The edits of the open model in memory that a host session and the
// questionnaire window make: the records of a pair a host's cell is bound to,
// node and alternative notes, a node's comparison type, a judgment
// put back as it was, intensities, their uses and formulas. Each edit marks
// the records and the model's flags it always has; one that notes its change
// says so. The database itself is written by the save (or by AutomationWrites).
#pragma once
#include "engine/JudgmentWrite.h"
#include "model/records.h"

#include <QString>

class ModelContext;

namespace AutomationEdits {

// ---- data ------------------------------------------------------------------------
// The pair's data record; a pair without one gets blank data and value
// records first (unmarked: a pair left so writes nothing). A pair's datum and
// value themselves are written by DataGridEdits.
// Notes nothing: blank records, unmarked: a pair left so writes nothing.
const AltData &ensureDataRecords(ModelContext &m, const QString &aid, const QString &wrt);

// ---- notes, modes and judgments ------------------------------------------------
// The node's (NodeInfo) or the alternative's (its priority record under N1)
// note, marked changed and noted (Documents, the element, the participant
// shown); false, with nothing changed or noted, where there is no record.
bool setNodeNote(ModelContext &m, const QString &nid, const QString &note);
bool setAlternativeNote(ModelContext &m, const QString &aid, const QString &note);
// The node's comparison type (jType); a node without a record is passed over.
// Notes nothing: a step of the questionnaire's edits (QuestionnaireEdits), which note.
void setNodeJudgmentType(ModelContext &m, const QString &nid, const QString &type);
// A host's judgment "a over b is j" under wrt for the participant shown,
// written into the judgments as how says (Engine::writeJudgment); one that
// wrote anything marks the judgments for the save and notes its change
// (Judgments, wrt, the participant shown); one that wrote nothing, neither.
Engine::JudgmentWritten writeJudgment(ModelContext &m, const QString &wrt, const QString &a, const QString &b, double j,
                                      const Engine::JudgmentWrite &how);
// The judgment under key (WRT & N1 & N2) gets j and its Changed mark back;
// a pair without a record is passed over.
// Notes nothing: a step of the questionnaire's taking back (QuestionnaireEdits), which notes.
void restoreJudgment(ModelContext &m, const QString &key, double j, bool changed);

// ---- intensities and formulas ----------------------------------------------------
// The intensity under its IID, replacing one that has it (then at the end of
// the collection); the formulas are marked changed (intensities are written
// with them) and the change is noted (Formulas).
void setIntensity(ModelContext &m, Intensity value);
// The objective's use of an intensity under WRT & IID, replacing one that
// has them (then at the end); the formulas are marked changed and the change
// is noted (Formulas, WRT). (Each takes its record by value: it may be the
// one it replaces.)
void setFormulaIntensity(ModelContext &m, llCritIntensity use);
// The objective's formula, replaced where it stands (else added); the
// formulas are marked changed and the change is noted (Formulas, WRT).
void setFormula(ModelContext &m, const llCritFormula &formula);

} // namespace AutomationEdits
