// Edits of the open model in memory that the main window makes itself: the
// mode chosen on the assessment tabs, the ideal alternative leaving the lists,
// the records of alternatives the model no longer lists, the settings the
// options dialog puts into the model, and the revert copies the start finds. They change the records the next save writes, and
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

// Whether the ideal alternative is kept in the data grid, a property the
// model stores; noted as a change of its properties, the value it has
// already changes and notes nothing (false).
bool setIdealAlternativeInDataGrid(ModelContext &m, bool shown);

// The model's settings for its participants: how they open it (0 closed,
// 1 open, 2 with the registration password), what is copied to a new one,
// the registration password in its stored (scrambled) form, what they may
// view of each other.
struct ParticipantSettings {
    int openOption = 0;
    int copyToParticipants = 0;
    QString newUserPassword;
    bool viewIndividualPairwise = false;
    bool viewIndividualData = false;
};
// The model's participant settings become s, as the options dialog puts them
// into the model when it closes; noted as a change of its properties when one
// of them differs, settings the model has already change and note nothing (false).
bool setParticipantSettings(ModelContext &m, const ParticipantSettings &s);

} // namespace WindowEdits
