#include "automation/WordExchange.h"
#include "common/ShortList.h"

#include "automation/Session.h"
#include "common/Registry.h"
#include "common/clsMousePointer.h"
#include "common/strBas.h"
#include "documents/DocumentKeys.h"
#include "documents/DocumentSupport.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "model/ops/DocumentWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/office/Workbook.h"
#include "platform/office/WordDoc.h"
#include "platform/office/Zip.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"
#include "common/Globals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <chrono>
#include <future>
#include <map>
#include <optional>
#include "hierarchy/TreeViews.h"

namespace WordExchange {

namespace {

const QString kQuorvane = QStringLiteral("Quorvane");
const QString kHidden = QStringLiteral("QVhidden");
const QString kInfoDoc = QStringLiteral("QVInfoDoc");
const QString kNote = QStringLiteral("QVNote");
const QString kNormal = QStringLiteral("Normal");

// The widest name the model's NodeName and AltName columns hold.
constexpr int NameWidth = 255;

Office::WordDoc &documentOf(State &st) {
    if (!st.doc)
        throw QvError(QvError::Generic, QStringLiteral("No Word export is running: there is no document to write to."));
    return *st.doc;
}

Office::WordStyle &formatOf(State &st) {
    if (!st.paragraphFormat)
        throw QvError(QvError::Generic, QStringLiteral("No paragraph format is held: there is no style to put a border on."));
    return *st.paragraphFormat;
}

// The four distances of both borders, in points from the text.
void borderDistances(Office::WordStyle &s) {
    s.spaceTop = 1;
    s.spaceLeft = 4;
    s.spaceBottom = 1;
    s.spaceRight = 4;
    s.shadow = true;
}

Office::WordStyle &freshStyle(Office::WordDoc &doc, const QString &name) {
    doc.deleteStyle(name);   // there is usually none
    Office::WordStyle &s = doc.addStyle(name);
    s.basedOn = s.next = kNormal;
    return s;
}

// A rich text at the end of the document in style S; the paragraph it began at.
int transfer(Office::WordDoc &doc, const QString &rtf, const QString &style) {
    const int n = doc.count();
    doc.appendRichText(rtf);
    doc.setStyle(n, doc.count(), style);
    return n;
}

// The links the model keeps, by the key of their document, read once.
using StoredLinks = QHash<QString, QList<Documents::Link>>;
StoredLinks storedLinks(frmMain &m) {
    StoredLinks out;
    ModelContext &model = *modelOf(&m);
    if (!ModelFields::connection(model)) return out;
    QStringList names;
    ModelFields::connection(model)->forEachRow(QStringLiteral("SELECT HID, Text, URL FROM Hyperlinks"), {}, names, [&](QVariant *v) {
        out[v[0].toString()].append({v[1].toString(), v[2].toString()});
    });
    return out;
}

QList<Documents::Link> linksOf(const StoredLinks &stored, const QString &key) {
    if (stored.isEmpty() || !Documents::pairKeyFits(Documents::InfoDoc, key)) return {};
    return stored.value(Documents::pairKey(Documents::InfoDoc, key));
}

// The runs that show a stored link's text alone take its address.
void anchorRuns(Office::Paragraph &p, const QList<Documents::Link> &links) {
    for (Office::Run &r : p.runs) {
        if (!r.link.isEmpty() || r.text.trimmed().isEmpty()) continue;
        for (const Documents::Link &l : links)
            if (r.text.trimmed() == l.text.trimmed() && !l.url.isEmpty()) {
                r.link = l.url;
                break;
            }
    }
}

// An information document with the links the model keeps for it: a link
// stored as its text alone (its address in the model's links) goes to Word
// with its address, as one made in this session does.
int transferDocument(Office::WordDoc &doc, const StoredLinks &stored, const QString &key, const QString &rtf) {
    const int n = transfer(doc, rtf, kInfoDoc);
    const QList<Documents::Link> links = linksOf(stored, key);
    for (int i = std::max(1, n); i <= doc.count() && !links.isEmpty(); ++i) anchorRuns(doc.paragraph(i), links);
    return n;
}

// The lead-in typed at the head of a note that began at paragraph n: in 8
// points, not bold, centred; the author's number hidden when asked for.
void leadIn(Office::WordDoc &doc, int n, bool hiddenIds, int pid, const QString &separator, const QString &name) {
    Office::Paragraph &p = doc.insertParagraphAt(n);
    Office::RunFormat f;
    f.size = 8;
    if (hiddenIds) {
        Office::RunFormat h = f;
        h.hidden = true;
        p.runs.append(Office::textRun(QStringLiteral("PID") + QString::number(pid) + separator, h));
    }
    p.runs.append(Office::textRun(name + QStringLiteral(" Note"), f));
    p.alignment = Office::AlignCentre;
}

// A stored note of another participant; empty unless exactly one row holds it.
QString storedNote(frmMain &m, const QString &sql, const QVariantList &params) {
    QStringList names;
    int rows = 0;
    QString note;
    ModelFields::connection(*modelOf(&m))->forEachRow(sql, params, names, [&](QVariant *values) {
        ++rows;
        note = values[0].toString();
    });
    return rows == 1 ? note : QString();
}

QString participantName(Session &s) {
    try {
        return s.ModelPIDname().toString();
    } catch (const QvError &) {
        return QString();   // a current participant missing from the participants has no name to print
    }
}

int variantOf(bool infodocs, bool notes, bool notesForActive) { return infodocs || notes || notesForActive ? 2 : 1; }

// The style set-up, header and footer of a new document.
void beginDocument(Session &s, State &st, const QV2WordSpecs *specs, int variant) {
    st.doc = std::make_unique<Office::WordDoc>();
    st.paragraphFormat = nullptr;
    subSetupWordHeaderFooter(s, st);
    subSetupWordStyles(st, qint16(variant), specs);
    st.pidName = participantName(s);
}

// A node id as the key columns compare it (COLLATE NOCASE folds ASCII only).
QString keyFold(const QString &id) {
    QString out = id;
    for (QChar &c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(char16_t(c.unicode() - 'a' + 'A'));
    return out;
}

struct HierarchyWriter {
    Session &s;
    frmMain &m;
    State &st;
    Office::WordDoc &doc;
    const PlexOptions &o;
    cNodes nodes;
    cParticipants active;
    // Each other participant's stored notes by node, read in one query
    // instead of one a node: a note counts when exactly one row holds it.
    std::map<int, QHash<QString, QString>> storedNotes;
    StoredLinks links = storedLinks(m);

    const QHash<QString, QString> &storedNotesOf(int pid) {
        if (const auto it = storedNotes.find(pid); it != storedNotes.end()) return it->second;
        QHash<QString, std::pair<int, QString>> rows;
        QStringList names;
        ModelFields::connection(*modelOf(&m))->forEachRow(QStringLiteral("SELECT NID, Note FROM NodeInfo WHERE PID = ?"), {pid}, names,
                             [&](QVariant *values) {
                                 auto &r = rows[keyFold(values[0].toString())];
                                 ++r.first;
                                 r.second = values[1].toString();
                             });
        QHash<QString, QString> notes;
        notes.reserve(rows.size());
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            if (it->first == 1) notes.insert(it.key(), it->second);
        return storedNotes.emplace(pid, std::move(notes)).first->second;
    }

    QString numberText(int d) {
        if (!o.NumberHierarchy) return QString();
        if (st.counters.size() < size_t(d + 1)) st.counters.resize(size_t(d + 1), 0);
        if (d < st.lastDepth) {
            std::fill(st.counters.begin() + d + 1, st.counters.end(), 0);
            ++st.counters[size_t(d)];
        } else if (d == st.lastDepth) {
            ++st.counters[size_t(d)];
        }
        QString t;
        for (int k = 1; k <= d; ++k) t += QString::number(st.counters[size_t(k)] + 1) + QLatin1Char('.');
        st.lastDepth = d;
        return t + QLatin1Char(' ');
    }

    void write(const TreeNode &node, int &d) {
        if (node.isNull()) return;
        const QString nid = node.Key();
        const QVnode *rec = nodes.Find(nid);
        if (!rec) throw QvError(QvError::Generic, QStringLiteral("The node %1 has no record.").arg(nid));
        if (d == 1) WORDinsertNormalCR(st);
        const QString number = numberText(d);
        if (o.IncludeHiddenNIDs) {
            doc.appendText(nid);
            doc.setStyle(doc.count(), kHidden);
            doc.appendParagraphMark();
        }
        doc.appendText(number + node.Text());
        doc.setStyle(doc.count(), QStringLiteral("QVL%1").arg(std::min(d + 1, 5)));
        doc.appendParagraphMark();
        if (o.Infodocs && !rec->Infodoc.RichText.isEmpty()) {
            WORDinsertNormalCR(st);
            transferDocument(doc, links, nid, rec->Infodoc.RichText);
            doc.appendParagraphMark();
        }
        if ((o.Notes || o.NotesForActivePartipants) && !rec->Note.RichText.isEmpty()) {
            WORDinsertNormalCR(st);
            const int n = transfer(doc, rec->Note.RichText, kNote);
            leadIn(doc, n, o.IncludeHiddenNIDs, s.mModelPID, QStringLiteral(":"), st.pidName);
            doc.appendParagraphMark();
            WORDinsertNormalCR(st);
        }
        if (o.NotesForActivePartipants) {
            for (const QVParticipant &p : active) {
                if (p.PID == s.mModelPID) continue;
                const QString note = storedNotesOf(p.PID).value(keyFold(nid));
                if (note.isEmpty()) continue;
                WORDinsertNormalCR(st);
                const int n = transfer(doc, note, kNote);
                leadIn(doc, n, o.IncludeHiddenNIDs, p.PID, QStringLiteral(": "), p.Name);
                doc.appendParagraphMark();
            }
        }
        ++d;
        for (const TreeNode &child : node.ChildNodes()) write(child, d);
        --d;
    }
};

} // namespace

// ---- the shared steps ------------------------------------------------------------------

void subSetupWordHeaderFooter(Session &s, State &st) {
    Office::WordDoc &doc = documentOf(st);
    const QFileInfo fi(s.ModelName());
    const QString file = fi.fileName();
    // The folder with its trailing separator; none for a name without one.
    QString folder = s.ModelName().contains(QLatin1Char('/')) ? QDir::toNativeSeparators(fi.path()) : QString();
    if (!folder.isEmpty() && !folder.endsWith(QDir::separator())) folder += QDir::separator();
    const QString user = Registry::fcnGetSetting(QStringLiteral("Version"), QStringLiteral("UserName"), QStringLiteral("Unknown"));
    QString participant;
    const cParticipants people = s.ModelParticipants();
    if (people.Count() > 1)
        if (const QVParticipant *p = people.Find(QString::number(s.mModelPID))) participant = p->Name;
    doc.header = {Office::textRun(file + QLatin1Char('\t') + participant + QLatin1Char('\t') + s.ModelLastSavedDateTime())};
    doc.footer = {Office::textRun(folder + QStringLiteral("\tPage ")), Office::fieldRun(QStringLiteral("PAGE "), QStringLiteral("1")),
                  Office::textRun(QStringLiteral(" of ")), Office::fieldRun(QStringLiteral("SECTIONPAGES "), QStringLiteral("1")),
                  Office::textRun(QLatin1Char('\t') + user)};
}

void subSetupWordStyles(State &st, qint16 variant, const QV2WordSpecs *specs) {
    Office::WordDoc &doc = documentOf(st);
    doc.styles.reserve(doc.styles.size() + 8);   // the held style stays where it is while the others are added
    const bool borders = specs && specs->Borders;
    static const double sizes1[] = {16, 14, 12, 10, 9};
    static const double sizes2[] = {14, 14, 14, 12, 12};
    for (int n = 1; n <= 5; ++n) {
        Office::WordStyle &s = freshStyle(doc, QStringLiteral("QVL%1").arg(n));
        s.font = QStringLiteral("Arial");
        s.italic = 0;
        if (variant == 1) {
            s.size = sizes1[n - 1];
            s.bold = n <= 2 ? 1 : 0;
            if (n <= 2) {
                st.paragraphFormat = &s;
                if (borders) WordStyleBorderShadow(st, 0);
            }
        } else {
            s.size = sizes2[n - 1];
            s.bold = 1;
            st.paragraphFormat = &s;
            if (borders) {
                if (n <= 2) WordStyleBorderShadow(st, 0);
                else WordStyleBorderUnderline(st, 0);
            }
        }
        if (n <= 2) s.spaceBefore = 6 * 20;
        s.leftIndent = (n - 1) * 288;   // 0.2 inch a level, in twips
        s.outlineLevel = n;
    }
    for (const auto &[name, colour] : {std::pair{kInfoDoc, 16711680}, std::pair{kNote, 13421619}}) {
        Office::WordStyle &s = freshStyle(doc, name);
        st.paragraphFormat = &s;
        if (borders) WordStyleBorderShadow(st, colour);
        s.outlineLevel = 7;
    }
    Office::WordStyle &hidden = freshStyle(doc, kHidden);
    hidden.font = QStringLiteral("Arial");
    hidden.size = 6;
    hidden.hidden = true;
    // The styles were added after the one held: re-point it at its style, which may have moved.
    st.paragraphFormat = doc.style(kNote);
}

void WORDinsertNormalCR(State &st) {
    Office::WordDoc &doc = documentOf(st);
    const int n = doc.count();
    doc.appendParagraphMark();
    doc.setStyle(n, kNormal);
}

void WordStyleBorderShadow(State &st, qint32 colour) {
    Office::WordStyle &s = formatOf(st);
    s.borders = Office::BorderLeft | Office::BorderRight | Office::BorderTop | Office::BorderBottom;
    s.borderColour = Office::rgbOfColourNumber(colour);
    s.borderWidth = 0.5;
    borderDistances(s);
}

void WordStyleBorderUnderline(State &st, qint32 colour) {
    Office::WordStyle &s = formatOf(st);
    s.borders = Office::BorderBottom;
    s.borderColour = Office::rgbOfColourNumber(colour);
    s.borderWidth = 0.5;
    borderDistances(s);
}

QString fcnDropLastChar(QString &text) {
    if (text.size() > 1) text.chop(1);
    return text;
}

// ---- the writers -------------------------------------------------------------------------

Office::WordDoc plexDocument(Session &s, frmMain &m, State &st, const TreeNode *fromNode, const QV2WordSpecs *specs,
                             const PlexOptions &o) {
    ModelContext &model = *modelOf(&m);
    const auto done = qScopeGuard([&] {
        st.doc.reset();
        st.paragraphFormat = nullptr;
    });
    if (!TreeViews::mtv(model) || TreeViews::mtv(model)->Nodes().Count() == 0) throw QvError(QvError::Generic, QStringLiteral("The model has no hierarchy."));
    const TreeNode start = fromNode && !fromNode->isNull() ? *fromNode : TreeViews::mtv(model)->Nodes(1);
    beginDocument(s, st, specs, variantOf(o.Infodocs, o.Notes, o.NotesForActivePartipants));
    // The writer carries the rich texts only: their plain texts are not built.
    HierarchyWriter w{s, m, st, *st.doc, o, s.ModelNodes(false), {}, {}};
    if (o.NotesForActivePartipants) w.active = s.ModelParticipantsActive();
    int depth = 0;
    w.write(start, depth);
    return std::move(*st.doc);
}

Office::WordDoc alternativesDocument(Session &s, frmMain &m, State &st, const QV2WordSpecs *specs,
                                     const AltOptions &o) {
    const auto done = qScopeGuard([&] {
        st.doc.reset();
        st.paragraphFormat = nullptr;
    });
    beginDocument(s, st, specs, variantOf(o.Infodocs, o.Notes, o.NotesForActivePartipants));
    Office::WordDoc &doc = *st.doc;
    cActiveAlts actives;
    if (o.ExtractedOnly) actives = s.ModelActiveAlternatives();
    const cGlobalAlternatives alts = s.ModelGlobalAlternatives();
    cParticipants active;
    if (o.NotesForActivePartipants) active = s.ModelParticipantsActive();
    const StoredLinks links = o.Infodocs ? storedLinks(m) : StoredLinks();
    for (const QVglobalAlt &a : alts) {
        if (o.ExtractedOnly && !actives.Exists(a.AID)) continue;
        if (o.IncludeHiddenAIDs) {
            doc.appendText(a.AID);
            doc.setStyle(doc.count(), kHidden);
            doc.appendParagraphMark();
        }
        doc.appendText(a.AlternativeName);
        doc.appendParagraphMark();
        doc.setStyle(doc.count() - 1, QStringLiteral("Heading 1"));
        if (o.Infodocs && !a.Infodoc.RichText.isEmpty()) {
            WORDinsertNormalCR(st);
            transferDocument(doc, links, a.AID, a.Infodoc.RichText);
            doc.appendParagraphMark();
            WORDinsertNormalCR(st);
        }
        if ((o.Notes || o.NotesForActivePartipants) && !a.Note.RichText.isEmpty()) {
            WORDinsertNormalCR(st);
            const int n = transfer(doc, a.Note.RichText, kNote);
            leadIn(doc, n, o.IncludeHiddenAIDs, s.mModelPID, QStringLiteral(":"), st.pidName);
            doc.appendParagraphMark();
            WORDinsertNormalCR(st);
        }
        if (o.NotesForActivePartipants) {
            for (const QVParticipant &p : active) {
                if (p.PID == s.mModelPID) continue;
                const QString note = storedNote(
                    m, QStringLiteral("SELECT Note FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?"),
                    {p.PID, a.AID, QStringLiteral("N1")});
                if (note.isEmpty()) continue;
                WORDinsertNormalCR(st);
                const int n = transfer(doc, note, kNote);
                leadIn(doc, n, o.IncludeHiddenAIDs, p.PID, QStringLiteral(": "), p.Name);
                doc.appendParagraphMark();
            }
        }
    }
    doc.setStyle(doc.count(), kNormal);
    return std::move(doc);
}

QString deliver(frmMain &m, const Office::WordDoc &doc, const QString &tag) {
    const QString folder = Office::exportFolder();
    QDir().mkpath(folder);
    QString base = QFileInfo(ModelFields::appFilename(*modelOf(&m))).completeBaseName();
    base = base.isEmpty() ? tag : base + QLatin1Char(' ') + tag;
    QString path = QDir(folder).filePath(base + QStringLiteral(".docx"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = QDir(folder).filePath(QStringLiteral("%1 (%2).docx").arg(base).arg(n));
    QString why;
    bool written = false;
    {
        clsMousePointer mp;
        mp.SetCursor();
        written = doc.write(path, &why);
    }
    if (!written) {
        Globals::subWriteLog(QStringLiteral("Word export: %1 could not be written: %2").arg(path, why));
        Prompt::MsgBox(QObject::tr("The document %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why),
                       Prompt::vbExclamation, kQuorvane, widgetOf(&m));
        return QString();
    }
    if (!Office::openFile(path))
        Prompt::MsgBox(QObject::tr("No program could open the document. It is in %1.").arg(QDir::toNativeSeparators(path)),
                       Prompt::vbInformation, kQuorvane, widgetOf(&m));
    return path;
}

// ---- the reader -----------------------------------------------------------------------------

namespace {

// What a text of paragraphs first to last holds too much of to be shown
// (RichText::showLimits()), counted before it is converted; empty when it fits.
QString tooLargeText(const Office::WordDoc &doc, int first, int last) {
    qint64 characters = 0, pictures = 0, pictureBytes = 0;
    for (int k = first; k <= last; ++k)
        for (const Office::Run &run : doc.paragraph(k).runs) {
            characters += run.text.size();
            if (!run.picture.isEmpty()) {
                ++pictures;
                pictureBytes += run.picture.size();
            }
        }
    // A picture is stored as two hexadecimal digits a byte.
    return RichText::tooLargeReason(characters + 2 * pictureBytes, last - first + 1, characters, pictures);
}

} // namespace

Reading readBlocks(const Office::WordDoc &doc, Target target, const std::function<bool(const QString &)> &known,
                   const std::function<bool(int, int)> &step) {
    Reading r;
    const QChar letter = target == Target::Hierarchy ? QLatin1Char('N') : QLatin1Char('A');
    QString currentId, participant;
    bool haveId = false, currentKnown = false;
    int blockStart = 0;
    QSet<QString> unknown;
    const int count = doc.count();
    for (int i = 1; i <= count; ++i) {
        const Office::Paragraph &p = doc.paragraph(i);
        if (p.style == kHidden && p.text().startsWith(letter)) {
            QString text = p.text();
            currentId = fcnDropLastChar(text);
            haveId = true;
            currentKnown = known(currentId);
            blockStart = 0;
            if (currentKnown) ++r.knownIds;
            else if (!unknown.contains(currentId)) {
                unknown.insert(currentId);
                r.unknownIds << currentId;
            }
            if (i < count) {
                ++i;
                QString name = doc.paragraph(i).text();
                fcnDropLastChar(name);
                if (currentKnown) r.names.emplace_back(currentId, name);
            }
            continue;
        }
        if (!haveId) continue;
        const bool info = p.style == kInfoDoc, note = p.style == kNote;
        if (!info && !note) continue;
        if (blockStart == 0) {
            blockStart = info ? i : i + 1;
            if (note) {
                const QString lead = p.text();
                const qsizetype at = lead.indexOf(QLatin1String("PID"));
                const qsizetype colon = at < 0 ? -1 : lead.indexOf(QLatin1Char(':'), at + 3);
                if (colon >= 0) participant = lead.mid(at + 3, colon - at - 3);
            }
        }
        if (i < count && doc.paragraph(i + 1).style == p.style) continue;
        if (currentKnown && blockStart <= i) {
            if (step && !step(i, count)) {
                r.cancelled = true;
                return r;
            }
            if (const QString why = tooLargeText(doc, blockStart, i); !why.isEmpty()) {
                r.tooLarge.emplace_back(currentId, why);
            } else {
                const QString rtf = doc.richText(blockStart, i);
                if (info) r.documents.emplace_back(currentId, rtf);
                else r.notes.push_back({participant, currentId, rtf});
            }
        }
        blockStart = 0;
    }
    return r;
}

namespace {

// Two rich texts that show the same: the same text and formats once both
// have been through the document's conversion.
// The stored text a against the one read back, b: the stored text with the
// addresses of its stored links, as the export wrote it.
bool sameText(const QString &a, const QString &b, const QList<Documents::Link> &links = {}) {
    if (a == b) return true;
    if (RichText::plainText(a).trimmed() != RichText::plainText(b).trimmed()) return false;
    std::vector<Office::Paragraph> pa = Office::paragraphsOfRichText(a);
    const std::vector<Office::Paragraph> pb = Office::paragraphsOfRichText(b);
    if (pa.empty() || pb.empty()) return pa.empty() && pb.empty();
    if (!links.isEmpty())
        for (Office::Paragraph &p : pa) anchorRuns(p, links);
    return Office::richTextOfParagraphs(pa.data(), pa.data() + pa.size()) ==
           Office::richTextOfParagraphs(pb.data(), pb.data() + pb.size());
}

// The bytes of the pictures a rich text shows, at every place it shows one.
qint64 pictureBytesOf(const QString &rtf) {
    if (!rtf.contains(QLatin1String("\\pict"))) return 0;
    QTextDocument d;
    RichText::read(d, rtf);
    qint64 total = 0;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat())
                total += f.property(RichText::PictureBytesProperty).toByteArray().size() * it.fragment().length();
        }
    return total;
}

// The document read on a worker thread: a large file takes a while, and the
// progress window keeps painting meanwhile and takes the user's Cancel,
// which stops the reader at its next element.
bool readWordFile(const QString &path, Office::WordDoc &doc, QString &why, ProgressWindow &progress) {
    Office::ReadControl control;
    const QString text = QObject::tr("Reading %1...").arg(QFileInfo(path).fileName());
    auto done = std::async(std::launch::async, [&] { return Office::WordDoc::read(path, doc, &why, &control); });
    while (done.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
        if (!progress.count(control.permille.load(std::memory_order_relaxed), 1000, text)) control.cancel = true;
    return done.get();
}

// A Cancel while the texts are stored: the transaction is rolled back.
struct Cancelled {};

// The participant a lead-in names, when it is someone other than the one shown.
bool otherParticipant(frmMain &m, const QString &pidText, int &pid) {
    bool isNumber = false;
    const float v = pidText.trimmed().toFloat(&isNumber);
    if (!isNumber || v == float(ModelFields::pid(*modelOf(&m)))) return false;
    pid = int(v);
    return true;
}

QString currentName(frmMain &m, Target t, const QString &id) {
    if (t == Target::Hierarchy) {
        const NodeDefs *d = ModelFields::nodeDef(*modelOf(&m), id);
        return d ? d->NodeName : QString();
    }
    const AltGlobal *a = ModelFields::altsGlobal(*modelOf(&m)).Find(id);
    return a ? a->AltName : QString();
}

const QString *currentNote(frmMain &m, Target t, const QString &id) {
    if (t == Target::Hierarchy) {
        const ::NodeInfo *r = ModelFields::nodeInfo(*modelOf(&m), id);
        return r ? &r->Note : nullptr;
    }
    const AltPrty *r = ModelFields::altsPrty(*modelOf(&m)).Find(id + QStringLiteral("N1"));
    return r ? &r->Note : nullptr;
}

} // namespace

void readDocument(Session &s, frmMain &m, const QString &path, Target target) {
    ModelContext &model = *modelOf(&m);
    if (!Session::FileExists(path)) return;
    clsMousePointer hourglass;
    hourglass.SetCursor();
    const QString shown = QDir::toNativeSeparators(path);
    std::optional<ProgressWindow> progress;
    auto tell = [&](const QString &text, int icon) {
        progress.reset();
        Prompt::MsgBox(text, icon, kQuorvane, widgetOf(&m));
    };
    if (!ModelFields::connection(model) || !ModelFields::connection(model)->isOpen()) {
        tell(QObject::tr("No model is open: %1 was not read.").arg(shown), Prompt::vbExclamation);
        return;
    }
    const QString cancelled = QObject::tr("The reading of %1 was cancelled. Nothing was changed.").arg(shown);
    progress.emplace(QObject::tr("Reading %1...").arg(QFileInfo(path).fileName()), widgetOf(&m), ProgressWindow::cancellable());
    Office::WordDoc doc;
    QString why;
    const bool read = readWordFile(path, doc, why, *progress);
    // A Cancel the reader did not meet (it had just finished) still holds.
    if (progress->cancelled()) {
        tell(cancelled, Prompt::vbInformation);
        return;
    }
    if (!read) {
        tell(QObject::tr("%1 could not be read: %2. Nothing was changed.").arg(shown, why), Prompt::vbExclamation);
        return;
    }
    // The snapshot of the model's elements, taken once before reading.
    QSet<QString> ids;
    if (target == Target::Hierarchy) {
        for (const QVnode &n : s.ModelNodes()) ids.insert(n.NID.toUpper());
    } else {
        for (const AltGlobal &a : ModelFields::altsGlobal(model)) ids.insert(a.AID.toUpper());
    }
    const QString converting = QObject::tr("Converting the texts of %1...").arg(QFileInfo(path).fileName());
    const Reading r = readBlocks(
        doc, target, [&](const QString &id) { return ids.contains(id.toUpper()); },
        [&](int done, int total) { return progress->count(done, total, converting); });
    if (r.cancelled) {
        tell(cancelled, Prompt::vbInformation);
        return;
    }
    if (!r.tooLarge.empty()) {
        ShortList texts;
        for (const auto &[id, what] : r.tooLarge) texts.add(QObject::tr("the text of %1 holds %2").arg(id, what));
        tell(QObject::tr("%1 was not read: %2, more than a text shown here may hold. Nothing was changed.")
                 .arg(shown, texts.text(QStringLiteral("; "))),
             Prompt::vbExclamation);
        return;
    }
    if (r.knownIds == 0) {
        tell(QObject::tr("%1 holds no %2 of this model. Nothing was changed.")
                 .arg(shown, target == Target::Hierarchy ? QObject::tr("node") : QObject::tr("alternative")),
             Prompt::vbExclamation);
        return;
    }
    for (const auto &[id, name] : r.names) {
        const QString n = target == Target::Hierarchy ? strBas::fcnStripPriorityText(name) : name;
        if (n.trimmed().isEmpty() || n == QLatin1String("\r") || n.size() > NameWidth) {
            tell(QObject::tr("The name of %1 in %2 is %3; a name must hold 1 to %4 characters. Nothing was changed.")
                     .arg(id, shown, n.trimmed().isEmpty() || n == QLatin1String("\r") ? QObject::tr("empty")
                                                                                         : QObject::tr("too long"))
                     .arg(NameWidth),
                 Prompt::vbExclamation);
            return;
        }
    }

    // Everything that goes to the file, in one transaction, noted once it has committed.
    db::Connection &cn = *ModelFields::connection(model);
    int passedOver = 0;
    QStringList changedDocuments, changedNotes, renamed;
    std::vector<const Note *> inMemory;
    bool documentsWritten = false;
    // The pictures the read adds to the model have a limit no real document
    // meets: a picture shown at many places is stored at each.
    qint64 addedPictures = 0;
    auto addPictures = [&](const QString &rtf) {
        addedPictures += pictureBytesOf(rtf);
        const qint64 limit = Office::readLimits().addedPictureBytes;
        if (addedPictures > limit)
            throw std::runtime_error(QObject::tr("Its pictures would add more than %1 to the model, far more than any document "
                                                 "brings.")
                                         .arg(Office::megabytes(limit))
                                         .toStdString());
    };
    const int texts = int(r.documents.size() + r.notes.size());
    int stored = 0;
    const QString storing = QObject::tr("Storing the texts of %1...").arg(QFileInfo(path).fileName());
    auto next = [&] {
        if (!progress->count(stored++, texts, storing)) throw Cancelled{};
    };
    const StoredLinks links = r.documents.empty() ? StoredLinks() : storedLinks(m);
    try {
        DocumentWrites::TextsBatch batch(model);
        const double now = Documents::modificationStamp(QDateTime::currentDateTime());
        for (const auto &[id, rtf] : r.documents) {
            next();
            const std::optional<QString> old = Documents::readDocument(cn, id);
            if (old && sameText(*old, rtf, linksOf(links, id))) continue;
            addPictures(rtf);
            batch.storeDocument(id, rtf, now);
            documentsWritten = true;
            changedDocuments << id;
        }
        for (const Note &n : r.notes) {
            next();
            int pid = 0;
            if (!otherParticipant(m, n.pidText, pid)) {
                const QString *old = currentNote(m, target, n.id);
                if (old && sameText(*old, n.rtf)) continue;
                addPictures(n.rtf);
                inMemory.push_back(&n);
                changedNotes << n.id;
                continue;
            }
            // Only the facilitator replaces another participant's stored note.
            if (!ModelFields::facilitator(model)) {
                ++passedOver;
                continue;
            }
            const QString sql = target == Target::Hierarchy
                                    ? QStringLiteral("SELECT Note FROM NodeInfo WHERE PID = ? AND NID = ?")
                                    : QStringLiteral("SELECT Note FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?");
            QVariantList key{pid, n.id};
            if (target == Target::Alternatives) key << QStringLiteral("N1");
            if (sameText(storedNote(m, sql, key), n.rtf)) continue;
            addPictures(n.rtf);
            changedNotes << QStringLiteral("%1 (P%2)").arg(n.id).arg(pid);
            if (target == Target::Hierarchy) batch.storeNodeNote(pid, n.id, n.rtf);
            else batch.storeAltNote(pid, n.id, n.rtf);
        }
        batch.commit();
    } catch (const Cancelled &) {
        tell(cancelled, Prompt::vbInformation);
        return;
    } catch (const std::exception &e) {
        Globals::subWriteLog(QStringLiteral("Word import of %1 failed: %2").arg(path, QString::fromUtf8(e.what())));
        tell(QObject::tr("Nothing was changed: %1 could not be read into the model. %2").arg(shown, QString::fromUtf8(e.what())),
             Prompt::vbExclamation);
        return;
    }

    progress.reset();
    // The pane reads a document written here afresh.
    if (documentsWritten) DocumentSupport::forgetPaneDocument(m);
    for (const auto &[id, name] : r.names) {
        const QString n = target == Target::Hierarchy ? strBas::fcnStripPriorityText(name) : name;
        const QString old = currentName(m, target, id);
        if (n == old) continue;
        renamed << QStringLiteral("%1 \"%2\" to \"%3\"").arg(id, old, n);
        if (target == Target::Hierarchy) {
            QVnode node;
            node.NID = id;
            s.setModelNodeName(node, n);
        } else {
            QVglobalAlt alt;
            alt.AID = id;
            s.setModelAlternativeName(alt, n);
        }
    }
    for (const Note *n : inMemory) {
        if (target == Target::Hierarchy) s.StoreNodeNote(n->pidText, n->id, n->rtf);
        else s.StoreAlternativeNote(n->pidText, n->id, n->rtf);
    }
    // A renamed node shows its priorities again at once.
    if (target == Target::Hierarchy && !renamed.isEmpty()) WindowParts::subTVrefresh(m);
    const TreeNode selected = s.ModelCurrentTVNode();
    if (!selected.isNull()) s.MoveToNodeID(selected.Key());

    // What changed, each list cut to a few names.
    auto few = [](const QStringList &items) { return ShortList::of(items, QStringLiteral(", ")); };
    QStringList told;
    if (!renamed.isEmpty() || !changedDocuments.isEmpty() || !changedNotes.isEmpty()) {
        told << QObject::tr("Read from %1:").arg(shown);
        if (!renamed.isEmpty()) told << QObject::tr("Renamed: %1.").arg(few(renamed));
        if (!changedDocuments.isEmpty()) told << QObject::tr("Documents replaced: %1.").arg(few(changedDocuments));
        if (!changedNotes.isEmpty()) told << QObject::tr("Notes replaced: %1.").arg(few(changedNotes));
    }
    if (!r.unknownIds.isEmpty())
        told << QObject::tr("Not in this model, passed over: %1.").arg(few(r.unknownIds));
    if (passedOver > 0)
        told << QObject::tr("%1 note(s) of other participants were passed over: only the facilitator replaces them.")
                    .arg(passedOver);
    if (!told.isEmpty()) tell(told.join(QLatin1Char('\n')), Prompt::vbInformation);
}

} // namespace WordExchange
