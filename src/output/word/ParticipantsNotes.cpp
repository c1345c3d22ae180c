/*
 * Turns the notes that participants attached to objectives, judgments, alternatives and data into
 * one Word document and opens it. The rows pass through separate stages: they are read from the
 * database, matched to the tree, the alternatives and the people, laid out as paragraphs, and then
 * written to the chosen path. Each stage hands on plain values, so the layout needs neither the
 * database nor the tree. Once a target is chosen, problems travel up as an exception or as the
 * kind of an Outcome, and only the outermost function turns them into messages.
 */
#include "output/word/ParticipantsNotes.h"

#include "common/Globals.h"
#include "common/clsMousePointer.h"
#include "common/modCheckers.h"
#include "common/strBas.h"
#include "engine/ActiveParticipants.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "model/FileUtils.h"
#include "output/print/PrintWindowHost.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/office/Workbook.h"
#include "platform/office/Zip.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/People.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <optional>
#include "hierarchy/TreeViews.h"

namespace ParticipantsNotes {

namespace {

const QString kQuorvane = QStringLiteral("Quorvane");
const QString kGeneralFailure = QStringLiteral("Error occured in subOpenParticipantsNoteswithWord");
const QString kDiskFull = QString::fromLatin1(Office::kDiskFull);

// Paragraph spacing in twips: 20 points, 12 points.
constexpr int Space20 = 400, Space12 = 240;

// Keys of the model compare without letter case.
QString fold(const QString &key) { return key.toCaseFolded(); }

// The column of a set by name, whatever case the database reports it in.
int column(const QStringList &names, const char *name) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
    // A missing column ends the whole report, as reading on would need an index that does not
    // exist.
    throw QvError(QvError::Generic, QStringLiteral("The notes query returned no %1 column.").arg(QLatin1String(name)));
}

// Reads one set; only rows whose note is neither empty nor missing are kept,
// whatever the query already tested.
std::vector<NoteRow> readSet(db::Connection &cn, const QString &sql, const char *keyColumn, bool judgment, bool withWrt) {
    std::vector<NoteRow> rows;
    QStringList names;
    // An index of -1 means not looked up, or not part of this set; n2 and wrt keep it when the
    // caller did not ask for them, and the fields of the row then stay empty.
    int pid = -1, key = -1, n2 = -1, wrt = -1, note = -1;
    cn.forEachRow(sql, {}, names, [&](QVariant *v) {
        // The column names are known only once the query runs, so the positions are found at the
        // first row and reused for the rest. A set without rows never gets here, and its columns
        // are not checked.
        if (note < 0) {
            pid = column(names, "PID");
            key = column(names, keyColumn);
            note = column(names, "NOTE");
            if (judgment) n2 = column(names, "N2");
            if (withWrt) wrt = column(names, "WRT");
        }
        NoteRow r;
        r.note = v[note].toString();
        // A database null also converts to an empty string, so this one test covers both cases.
        if (r.note.isEmpty()) return;
        r.pid = v[pid].toInt();
        r.key = v[key].toString();
        if (n2 >= 0) r.n2 = v[n2].toString();
        if (wrt >= 0) r.wrt = v[wrt].toString();
        rows.push_back(std::move(r));
    });
    return rows;
}

// The rows of a set by their key, each key's rows in the set's order.
QHash<QString, std::vector<const NoteRow *>> byKey(const std::vector<NoteRow> &rows) {
    // The index holds pointers into rows, so the vector must outlive it and must not grow or be
    // reordered meanwhile. Keys are folded here, and a lookup must fold its key as well or it will
    // miss.
    QHash<QString, std::vector<const NoteRow *>> out;
    out.reserve(qsizetype(rows.size()));
    for (const NoteRow &r : rows) out[fold(r.key)].push_back(&r);
    return out;
}

// Participants' names from People, each participant read once; none for a
// participant without a row there.
class People {
public:
    // Keeps only a reference to the connection, which has to stay open for as long as names are
    // asked for.
    explicit People(db::Connection &cn) : mCn(cn) {}
    // The result points into the cache, and a later call that adds a participant may move it. Copy
    // the name before asking for the next one, as the walks in collect do.
    const QString *name(int pid) {
        auto it = mNames.find(pid);
        if (it == mNames.end()) {
            std::optional<QString> found;
            // The leading colons reach the model's People and not this class. A participant
            // without a name is cached as an empty optional, so the database is not asked again
            // for each of that person's notes.
            if (const std::optional<QVariant> stored = ::People::nameOf(mCn, pid)) found = stored->toString();
            it = mNames.insert(pid, found);
        }
        return it->has_value() ? &**it : nullptr;
    }

private:
    db::Connection &mCn;
    QHash<int, std::optional<QString>> mNames;
};

// Expects the document to hold at least one paragraph, which must be true of a fresh one too,
// since the last paragraph is examined before anything is added.
void heading(Office::WordDoc &doc, const QString &text, bool first) {
    // A heading takes the empty paragraph a note leaves behind; after a
    // section without entries it starts a paragraph of its own.
    if (!doc.paragraphs.back().runs.isEmpty()) doc.appendParagraphMark();
    doc.appendText(text);
    Office::Paragraph &p = doc.paragraphs.back();
    // The first heading starts the document and gets no space above it.
    if (!first) p.spaceBefore = Space20;
    p.alignment = Office::AlignCentre;
    // Replaces the 12 points that entry() gave this paragraph when the heading reuses the empty
    // one after a note.
    p.spaceAfter = Space20;
}

// Opens a new paragraph for the text and returns it for further formatting. Finish with the
// reference before adding another paragraph, as entry() does with the item line.
Office::Paragraph &line(Office::WordDoc &doc, const QString &text, int spaceAfter) {
    doc.appendParagraphMark();
    doc.appendText(text);
    Office::Paragraph &p = doc.paragraphs.back();
    p.spaceAfter = spaceAfter;
    return p;
}

void entry(Office::WordDoc &doc, const Entry &e) {
    Office::Paragraph &item = line(doc, e.item, Space20);
    item.alignment = Office::AlignLeft;
    item.leftIndent = 0;
    line(doc, QStringLiteral("Participant:  ") + e.participant, Space20);
    line(doc, QStringLiteral(" "), 0);
    // The note's paragraphs from the rich-text layer, then the empty
    // paragraph that ends it.
    doc.appendParagraphMark();
    // Remembered so that the test after the note can tell whether the rich text added anything. A
    // note that comes out without text leaves the paragraph just opened empty, and that one then
    // serves as the closing paragraph instead of a second being added.
    const int before = doc.count();
    doc.appendRichText(e.note);
    if (doc.count() > before || !doc.paragraphs.back().runs.isEmpty()) doc.appendParagraphMark();
    doc.paragraphs.back().spaceAfter = Space12;
}

// The target the user chooses; empty when there is none to write.
QString chooseTarget(ModelContext &m, PrintWindowHost &host, QWidget *owner) {
    Prompt::Request rq;
    rq.kind = Prompt::Kind::SaveFile;
    rq.title = QStringLiteral("Save model as");
    rq.defaultText = QDir(Office::documentsFolder()).filePath(QStringLiteral("Notes"));
    rq.filter = QStringLiteral("All Files (*);;Quorvane (*.docx)");
    rq.selectedFilter = QStringLiteral("Quorvane (*.docx)");
    const Prompt::Reply r = Prompt::ask(rq, owner);
    if (!r.accepted() || r.text.isEmpty()) return QString();
    QString path = r.text;
    // Only a name without any suffix is completed: "Notes" becomes "Notes.docx", while "Notes.v2"
    // counts as having one and is kept.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".docx");
        // The dialog asked about the name it was given, not about this one.
        if (QFileInfo::exists(path) &&
            Prompt::MsgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                           Prompt::vbYesNo | Prompt::vbExclamation, kQuorvane, owner) != Prompt::vbYes)
            return QString();
    }
    // Renaming the document over a model that is open would lose that model.
    if (!ModelFields::appFilename(m).isEmpty() && FileUtils::samePath(path, ModelFields::appFilename(m))) {
        Prompt::MsgBox(QStringLiteral("The notes cannot be saved over the open model:\n") + QDir::toNativeSeparators(path) +
                           QStringLiteral("\n\nChoose another name."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, kQuorvane, owner);
        return QString();
    }
    // Checked before any note is read, so the user learns of a locked file at once and not after
    // the report has been put together.
    if (QFileInfo::exists(path) && host.fcnFileInUse(path)) {
        Prompt::MsgBox(QStringLiteral("The file is open in another session or program and cannot be replaced:\n") +
                           QDir::toNativeSeparators(path),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), owner);
        return QString();
    }
    return path;
}

} // namespace

// The position in the list is the contract: objectives, alternatives, data, judgments, which
// readNoteSets picks by index. The two groups of data sources differ only in how the test for an
// empty note is written; keep their columns alike, since readSet looks for the same names in both.
// Any other source number throws.
QStringList noteQueries(int dbSource) {
    if (dbSource == 1 || dbSource == 2)
        return {QStringLiteral("select NOTE,PID, NID  from NodeInfo where NOTE<>''"),
                QStringLiteral("select PID,AID, WRT, NOTE from AltsPrty where NOTE<>''"),
                QStringLiteral("select PID,AID, WRT, NOTE from AltsData where NOTE<>''"),
                QStringLiteral("select PID, WRT, N1, N2, NOTE from Judgments where NOTE<>''")};
    if (dbSource == 3 || dbSource == 4)
        return {QStringLiteral("select NOTE,PID, NID  from NodeInfo where NOTE not like''"),
                QStringLiteral("select PID,AID, WRT, NOTE from AltsPrty where NOTE not like''"),
                QStringLiteral("select PID,AID, WRT, NOTE from AltsData where NOTE not like''"),
                QStringLiteral("select PID, WRT, N1, N2, NOTE from Judgments where NOTE not like''")};
    throw QvError(QvError::Generic, QStringLiteral("The notes cannot be read from a model of data source %1.").arg(dbSource));
}

NoteSets readNoteSets(db::Connection &cn, int dbSource) {
    const QStringList q = noteQueries(dbSource);
    NoteSets s;
    // The column named here becomes the key the rows are grouped by later. The two flags ask for
    // N2, which only judgments have, and for WRT, which objectives lack.
    s.objectives = readSet(cn, q[0], "NID", false, false);
    s.alternatives = readSet(cn, q[1], "AID", false, true);
    s.data = readSet(cn, q[2], "AID", false, true);
    s.judgments = readSet(cn, q[3], "N1", true, true);
    return s;
}

// Matches the raw rows to the model and produces the finished texts. Each section is walked in the
// order of the tree or of the alternatives, and the rows are looked up by key, so the order of the
// query matters only among notes on the same item. Rows whose key is not found in the model drop
// out without a message.
Sections collect(ModelContext &m, const NoteSets &sets, const Engine::ActiveParticipants &participants) {
    if (!TreeViews::mtv(m)) throw QvError(QvError::Generic, QStringLiteral("The model has no hierarchy."));
    if (!ModelFields::connection(m)) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    TreeControl &tv = *TreeViews::mtv(m);
    const TreeNodes nodes = tv.Nodes();
    const int nodeCount = nodes.Count();
    People people(*ModelFields::connection(m));
    // Decides whether a participant's notes are included; it is tested separately from the name,
    // and with one exception among the judgments below both must hold.
    auto active = [&](int pid) { return modCheckers::fcnIsActivePID(pid, participants.pids); };
    auto stripped = [&](const QString &key) { return strBas::fcnStripPriorityText(tv.Nodes(key).Text()); };
    Sections out;

    // Objectives, in the tree's node order.
    {
        const auto index = byKey(sets.objectives);
        // Tree nodes are counted from 1, so the last index is nodeCount itself.
        for (int i = 1; i <= nodeCount; ++i) {
            const TreeNode node = nodes.Item(i);
            const auto it = index.constFind(fold(node.Key()));
            if (it == index.cend()) continue;
            for (const NoteRow *r : *it) {
                const QString *name = people.name(r->pid);
                // A participant who has no name in the model is left out even when active.
                if (!name || !active(r->pid)) continue;
                out.objectives.push_back({QStringLiteral("Objective:  ") + strBas::fcnStripPriorityText(node.Text()), *name, r->note});
            }
        }
    }

    // Judgments: between objectives in the tree's node order, then between
    // alternatives in the alternatives' order.
    out.judgmentsWritten = !sets.judgments.empty();
    if (out.judgmentsWritten) {
        // One index serves both walks, because the first element of a judgment may be the key of a
        // node or of an alternative. The first walk finds the former and the second the latter.
        const auto index = byKey(sets.judgments);
        for (int i = 1; i <= nodeCount; ++i) {
            const TreeNode node = nodes.Item(i);
            const auto it = index.constFind(fold(node.Key()));
            if (it == index.cend()) continue;
            for (const NoteRow *r : *it) {
                // Both other keys are looked up in the tree to build the text, so a row that
                // refers to a node no longer there has to be skipped first.
                if (!nodes.Exists(r->n2) || !nodes.Exists(r->wrt)) continue;
                const QString *name = people.name(r->pid);
                if (!name || !active(r->pid)) continue;
                // For nodes shown as Cost and Speed under Goal the text reads "Judgment:  Cost /
                // Speed wrt to Goal", with the priorities stripped from all three names.
                out.judgments.push_back({QStringLiteral("Judgment:  ") + strBas::fcnStripPriorityText(node.Text()) +
                                             QStringLiteral(" / ") + stripped(r->n2) + QStringLiteral(" wrt to ") + stripped(r->wrt),
                                         *name, r->note});
            }
        }
        for (const AltGlobal &a : ModelFields::altsGlobal(m)) {
            const auto it = index.constFind(fold(a.AID));
            if (it == index.cend()) continue;
            for (const NoteRow *r : *it) {
                const QString *name = people.name(r->pid);
                // Here a participant named exactly "Combined" is let in even when not active. The
                // other walks have no such exception.
                if (!name || !(active(r->pid) || *name == QLatin1String("Combined"))) continue;
                const AltGlobal *other = ModelFields::altsGlobal(m).Find(r->n2);
                const NodeDefs *wrt = ModelFields::nodeDefs(m).Find(r->wrt);
                // The second alternative and the objective come from the model's own tables and
                // not from the tree; a row missing either one cannot be named and is skipped.
                if (!other || !wrt) continue;
                out.judgments.push_back({a.AltName + QStringLiteral(" / ") + other->AltName + QStringLiteral(" wrt to ") + wrt->NodeName,
                                         *name, r->note});
            }
        }
    }

    // Alternatives' notes and data notes, in the alternatives' order.
    auto alternativesWalk = [&](const std::vector<NoteRow> &rows, std::vector<Entry> &into, bool data) {
        // The same walk serves two sections. With data set, a row also needs an objective that is
        // in the tree, because the text names it; without data the WRT value is not looked at.
        const auto index = byKey(rows);
        for (const AltGlobal &a : ModelFields::altsGlobal(m)) {
            const auto it = index.constFind(fold(a.AID));
            if (it == index.cend()) continue;
            for (const NoteRow *r : *it) {
                const QString *name = people.name(r->pid);
                if (!name || !active(r->pid)) continue;
                if (!data) {
                    into.push_back({QStringLiteral("Alternative:  ") + a.AltName, *name, r->note});
                } else if (nodes.Exists(r->wrt)) {
                    // The covering objective as the tree shows it, priorities included.
                    into.push_back({QStringLiteral("Data:  ") + a.AltName + QStringLiteral(" / ") + tv.Nodes(r->wrt).Text(), *name,
                                    r->note});
                }
            }
        }
    };
    // As with judgments, this flag and the one for data are taken before any filtering.
    out.alternativesWritten = !sets.alternatives.empty();
    if (out.alternativesWritten) alternativesWalk(sets.alternatives, out.alternatives, false);
    out.dataWritten = !sets.data.empty();
    if (out.dataWritten) alternativesWalk(sets.data, out.data, true);
    return out;
}

// Builds the document from the sections alone, in a fixed order.
Office::WordDoc layout(const Sections &s) {
    Office::WordDoc doc;
    auto section = [&](const QString &title, const std::vector<Entry> &entries, bool first) {
        heading(doc, title, first);
        for (const Entry &e : entries) entry(doc, e);
    };
    // The objectives heading is written even when there are no entries, so the document always
    // starts with it; each other section appears only when its flag is set.
    section(QStringLiteral("Notes for Objectives"), s.objectives, true);
    if (s.judgmentsWritten) section(QStringLiteral("Notes for Judgments"), s.judgments, false);
    if (s.alternativesWritten) section(QStringLiteral("Notes for Alternatives"), s.alternatives, false);
    if (s.dataWritten) section(QStringLiteral("Notes for Alternatives/Covering Objectives Data"), s.data, false);
    return doc;
}

// Runs all the stages and reports the result through the Outcome; a model that is not open, or a
// query that fails, leaves by exception instead. It shows no messages, so the caller must look at
// the kind that comes back.
Outcome writeReport(ModelContext &m, const QString &path) {
    if (!ModelFields::connection(m) || !ModelFields::connection(m)->isOpen()) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    const NoteSets sets = readNoteSets(*ModelFields::connection(m), ModelFields::dbSource(m));
    Outcome o;
    // Asked about the rows as read. Notes that are all filtered out later still lead to a
    // document, made up of headings only.
    if (!sets.anyRows()) {
        o.kind = Outcome::NoNotes;
        return o;
    }
    // Without a progress window nothing can be cancelled, so the report also runs when no such
    // window is open.
    auto cancelled = [] {
        const ProgressWindow *w = ProgressWindow::current();
        return w && w->cancelled();
    };
    if (cancelled()) {
        o.kind = Outcome::Cancelled;
        return o;
    }
    const Engine::ActiveParticipants participants = IndivBas::subLoadActiveParticipants(m);
    clsMousePointer hourglass;
    hourglass.SetCursor();
    const Office::WordDoc doc = layout(collect(m, sets, participants));
    // Asked again because matching and layout may have taken a while; this is the last point at
    // which stopping leaves the target file untouched.
    if (cancelled()) {
        o.kind = Outcome::Cancelled;
        return o;
    }
    // The document is written whole in one go, which cannot stop halfway.
    if (ProgressWindow *w = ProgressWindow::current()) w->cancelNoLonger();
    int code = 0;
    // On failure the reason goes into o.why for the log, and the code only decides whether the
    // disk was full. On success the kind keeps the value it was created with.
    if (!doc.write(path, &o.why, &code)) {
        o.kind = Outcome::WriteFailed;
        o.diskFull = Office::isDiskFull(code);
    }
    return o;
}

// Chooses the target first, so that backing out of the dialog costs no database work, then runs
// the report and tells the user about a failure.
void subOpenParticipantsNoteswithWord(ModelContext &m, PrintWindowHost &host) {
    QWidget *owner = host.frmMainWidget();
    const QString path = chooseTarget(m, host, owner);
    if (path.isEmpty()) return;
    Outcome o;
    try {
        // Lives inside the try block, so the progress window is gone before any message box below
        // appears, whether the report returns or throws.
        ProgressWindow progress(QObject::tr("Writing the participants' notes to %1...").arg(QFileInfo(path).fileName()), owner,
                                ProgressWindow::cancellable());
        o = writeReport(m, path);
    } catch (const std::exception &e) {
        // The details go to the log only, while the user gets the general text.
        Globals::subWriteLog(QStringLiteral("subOpenParticipantsNoteswithWord: ") + QString::fromUtf8(e.what()));
        Prompt::MsgBox(kGeneralFailure, Prompt::vbOKOnly, QString(), owner);
        return;
    }
    switch (o.kind) {
    case Outcome::NoNotes:
        Prompt::MsgBox(QStringLiteral("No notes"), Prompt::vbOKOnly, kQuorvane, owner);
        return;
    case Outcome::WriteFailed:
        Globals::subWriteLog(QStringLiteral("subOpenParticipantsNoteswithWord: %1 could not be written: %2").arg(path, o.why));
        // A full disk has its own text, since that is something the user can act on; every other
        // write failure shares the general one.
        Prompt::MsgBox(o.diskFull ? kDiskFull : kGeneralFailure, Prompt::vbOKOnly, QString(), owner);
        return;
    case Outcome::Written:
    case Outcome::Cancelled:   // nothing was written, nothing to tell
        break;
    }
    if (!Office::openFile(path))
        Prompt::MsgBox(QObject::tr("No program could open the document. It is in %1.").arg(QDir::toNativeSeparators(path)),
                       Prompt::vbInformation, kQuorvane, owner);
}

} // namespace ParticipantsNotes
