// Edits of the open model in memory that the main window makes itself: the
// mode chosen on the assessment tabs, the ideal alternative leaving the lists,
// the records of alternatives the model no longer lists, and the revert
// copies the start finds. They change the records the next save writes, and
// each notes its change as it is made (a mode chosen for a node without its
// record changes nothing and notes nothing). The revert copies are the
// window's list of the copies on disk, no part of the model the save writes:
// listing them notes nothing.
#pragma once
#include <QString>

class ModelContext;

namespace WindowEdits {

// The judgment mode the user chose for the node, marked changed for the
// save. Nothing for a node without its record. Choosing a tab only views the
// judgments: the mode goes with the next save, and by itself leaves the
// model as saved as it was (the closing asks nothing for it).
void chooseNodeMode(ModelContext &m, const QString &nid, const QString &mode);

// The ideal alternative (the first listed) leaves the global alternatives,
// and the active ones when it leads them too.
void removeIdealAlternativeFromLists(ModelContext &m);

// The shown participant's priorities, values and data of alternatives the
// model no longer lists go; the ideal alternative's stay.
void removeRecordsOfUnlistedAlternatives(ModelContext &m);

// The list of revert copies is emptied.
// Notes nothing: the list of revert copies kept beside the model, no edit of the user's.
void forgetRevertCopies(ModelContext &m);
// A revert copy joins the list, under its number as text.
// Notes nothing: the list of revert copies kept beside the model, no edit of the user's.
void listRevertCopy(ModelContext &m, const QString &description, qint16 number, const QString &time);

// The synthesis mode the user chose (ideal or distributive), noted as a change
// of the model's properties; the mode it has already changes and notes nothing (false).
bool chooseSynthesisMode(ModelContext &m, bool ideal);

// A setting of the model's (how participants open it, what is copied to
// them, what they may view) edited in the options dialog, which puts the
// settings into the model as it closes: the model is unsaved from the edit
// on, noted as a change of its properties.
void editModelSettings(ModelContext &m);

} // namespace WindowEdits
