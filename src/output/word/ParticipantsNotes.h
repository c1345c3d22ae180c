// The participants' notes report: every non-empty note of the model (on
// objectives, on judgments, on alternatives and on data cells) of the active
// participants, in one document under up to four section headings, saved
// where the user chooses and handed to the desktop's opener.
//
// The work is windowless and goes in three steps: the four note sets are read
// once each and the entries collected from them (objectives in the tree's
// node order, alternatives in collection order, within one key the order the
// database gives), the entries are laid out on the document layer, and the
// document is written whole beside the target and renamed over it. A row
// that names something the model does not have is passed over.
#pragma once
#include "platform/office/WordDoc.h"

#include <QString>
#include <QStringList>
#include <vector>

class ModelContext;
class PrintWindowHost;
namespace db { class Connection; }

namespace ParticipantsNotes {

// One note as a set gives it: the participant, the row's keys and the note.
struct NoteRow {
    int pid = 0;
    QString key;    // NID of an objective note, N1 of a judgment, AID of an alternative or data note
    QString n2;     // N2 of a judgment
    QString wrt;    // WRT of a judgment, an alternative or a data note
    QString note;   // the rich text as stored
};

// The four note sets, each in the order the database gives its rows.
struct NoteSets {
    std::vector<NoteRow> objectives, alternatives, data, judgments;
    bool anyRows() const { return !objectives.empty() || !alternatives.empty() || !data.empty() || !judgments.empty(); }
};

// The query texts of the sets for a data-source kind, in the order
// objectives, alternatives, data, judgments; a kind without them throws QvError.
QStringList noteQueries(int dbSource);
// Every set read once; throws QvError on failure.
NoteSets readNoteSets(db::Connection &cn, int dbSource);

// One entry of the document: its item line, the participant's name, the note.
struct Entry {
    QString item;
    QString participant;
    QString note;
};

// The entries by section; a section other than the first is written only
// when its set has rows, whether or not it has entries.
struct Sections {
    std::vector<Entry> objectives, judgments, alternatives, data;
    bool judgmentsWritten = false, alternativesWritten = false, dataWritten = false;
};

// The entries of the sets for the model's tree, alternatives, node
// definitions and loaded active participants (m.ActivePID). Each
// participant is looked up in People once. Throws QvError on failure.
Sections collect(ModelContext &m, const NoteSets &sets);

// The document of the sections: headings, item, participant and spacer
// lines, and the notes with their formats.
Office::WordDoc layout(const Sections &sections);

// The report written to path, short of the dialog and the opener.
struct Outcome {
    enum Kind { Written, NoNotes, WriteFailed, Cancelled } kind = Written;
    bool diskFull = false;   // for WriteFailed
    QString why;             // for WriteFailed
};
// Reads the sets; none with rows: NoNotes and nothing written. Otherwise loads
// the active participants, collects, lays out and writes the document whole
// or not at all; a Cancel on the running command's window before the write:
// Cancelled and nothing written. Other failures throw QvError.
Outcome writeReport(ModelContext &m, const QString &path);

// The command on the model m: the save dialog, the report, its messages
// (owned by the host's window) and the opener; a target another session or
// program holds, as the host tells, is refused.
void subOpenParticipantsNoteswithWord(ModelContext &m, PrintWindowHost &host);

} // namespace ParticipantsNotes
