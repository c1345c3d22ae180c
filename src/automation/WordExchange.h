// The Word exchange document: the hierarchy or the alternatives written as
// paragraphs of named styles (a level style or "Heading 1" for a name,
// "QVhidden" for an identifier, "QVInfoDoc" and "QVNote" for the texts,
// "Normal" between blocks), and such a document read back into names,
// information documents and notes.
//
// The writers build the document in memory (Office::WordDoc) through the
// steps below, then write it under a new name in the export folder and hand
// it to the desktop's opener. The reader parses and checks the whole file
// first, writes every stored text in one transaction, and changes the model
// in memory only after the commit: a file it cannot use changes nothing.
#pragma once
#include "platform/office/WordDoc.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class frmMain;
class Session;
class TreeNode;

// The options of the Word exports.
struct QV2WordSpecs {
    bool Borders = false;
};

namespace WordExchange {

// A session's part of the exchange: the document an export is building, the
// style the border operations work on, and the hierarchy writer's numbering.
struct State {
    std::unique_ptr<Office::WordDoc> doc;
    Office::WordStyle *paragraphFormat = nullptr;
    int lastDepth = 0;
    std::vector<int> counters;   // by depth; grows with the plex, no depth is refused
    QString pidName;             // the current participant's name for the lead-ins
};

struct PlexOptions {
    bool Infodocs = false, Notes = false, NotesForActivePartipants = false, IncludeHiddenNIDs = false,
         NumberHierarchy = false;
};

struct AltOptions {
    bool Infodocs = false, Notes = false, NotesForActivePartipants = false, IncludeHiddenAIDs = false,
         ExtractedOnly = false;
};

// ---- the steps both writers share --------------------------------------------------
// The header (file name, participant, last saved) and footer (folder, page
// of pages, user) of the document being built.
void subSetupWordHeaderFooter(Session &s, State &st);
// The eight styles; variant 2 when the export writes documents or notes.
// No options count as no borders.
void subSetupWordStyles(State &st, qint16 variant, const QV2WordSpecs *specs);
// Ends the last paragraph and makes it "Normal". Fails without a document.
void WORDinsertNormalCR(State &st);
// A border on the style held in st.paragraphFormat; fails while it holds none.
void WordStyleBorderShadow(State &st, qint32 colour);
void WordStyleBorderUnderline(State &st, qint32 colour);
// The text less its last character when it has more than one.
QString fcnDropLastChar(QString &text);

// ---- the writers ---------------------------------------------------------------------
// The documents in memory (a start node of null: the tree's first node).
// Failures throw QvError; st holds no document afterwards either way.
Office::WordDoc plexDocument(Session &s, frmMain &m, State &st, const TreeNode *fromNode, const QV2WordSpecs *specs,
                             const PlexOptions &o);
Office::WordDoc alternativesDocument(Session &s, frmMain &m, State &st, const QV2WordSpecs *specs,
                                     const AltOptions &o);
// Writes the document as "<model> <tag>.docx" in the export folder and opens
// it; the path, or empty after telling the user why nothing was written.
QString deliver(frmMain &m, const Office::WordDoc &doc, const QString &tag);

// ---- the reader ------------------------------------------------------------------------
enum class Target { Hierarchy, Alternatives };

struct Note {
    QString pidText;   // the participant named by the lead-in, as read
    QString id;
    QString rtf;
};

// What a document asks of the model, found before anything changes.
struct Reading {
    std::vector<std::pair<QString, QString>> names;   // id, new name
    std::vector<std::pair<QString, QString>> documents;   // id, rich text
    std::vector<Note> notes;
    QStringList unknownIds;   // each once, in document order
    int knownIds = 0;
    // The texts too large to show (id, what they hold too much of): not converted.
    std::vector<std::pair<QString, QString>> tooLarge;
    bool cancelled = false;   // step answered false: the reading stopped there
};

// Walks the paragraphs; known(id) tells whether the model has the element.
// step(done, total) is told how far the walk is through the paragraphs
// before each text is converted, and stops it by answering false.
Reading readBlocks(const Office::WordDoc &doc, Target target, const std::function<bool(const QString &)> &known,
                   const std::function<bool(int, int)> &step = {});

// The reading itself: a missing file returns at once; anything else the
// user is told about, and a file that cannot be used changes nothing.
void readDocument(Session &s, frmMain &m, const QString &path, Target target);

} // namespace WordExchange
