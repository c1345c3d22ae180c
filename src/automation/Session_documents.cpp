// Information documents and notes a host writes and reads. A document is
// written to the model file at once, in one transaction with its stamp; a
// note of the participant shown waits in memory for the next save, and a
// note of anyone else goes into that participant's row at once.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "common/Conversions.h"
#include "documents/DocumentKeys.h"
#include "documents/DocumentSupport.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "model/ops/DocumentWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/richtext/CodePages.h"
#include "platform/richtext/ControlWords.h"
#include "platform/richtext/RichText.h"
#include "model/ops/AutomationEdits.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <cmath>

namespace {

enum NoteKind { NodeNote = 0, AlternativeNote = 1 };

db::Connection &connectionOf(ModelContext *m) {
    if (!m || !ModelFields::connection(*m) || !ModelFields::connection(*m)->isOpen())
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("No model is open."));
    return *ModelFields::connection(*m);
}

// A document belongs to a node or an alternative of the model, and is kept
// under the element's own spelling of its key.
QString checkElement(ModelContext *m, const QString &key) {
    return SessionSupport::requireId(m, SessionSupport::IdOf::Element, key, "NID");
}

// Plain text as RTF body text: the three special characters escaped,
// characters outside ASCII as code-page bytes or unicode escapes, and line
// breaks as paragraph ends.
QString escapedText(const QString &t) {
    QString out;
    out.reserve(t.size() + 16);
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out.append(QLatin1Char('\\')).append(c);
        } else if (u == '\r' || u == '\n') {
            if (u == '\r' && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n')) ++i;
            out.append(QLatin1String("\\par "));
        } else if (u < 0x80) {
            out.append(c);
        } else if (const int b = RichText::CodePages::toCp1252(u); b >= 0) {
            out.append(QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0')));
        } else {
            out.append(QStringLiteral("\\u%1?").arg(int(qint16(u))));
        }
    }
    return out;
}

// The clipboard as rich text: RTF as it stands, otherwise its plain text wrapped.
QString clipboardRichText() {
    const QMimeData *md = QGuiApplication::clipboard()->mimeData();
    if (md) {
        for (const char *format : {"text/rtf", "application/rtf"}) {
            const QString f = QString::fromLatin1(format);
            if (md->hasFormat(f)) return QString::fromLatin1(md->data(f));
        }
    }
    return Session::wrappedDocument(md && md->hasText() ? md->text() : QString());
}

} // namespace

QString Session::wrappedDocument(const QString &T) {
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}\r\n"
                          "\\viewkind4\\uc1\\pard\\b\\f0\\fs24 ") +
           escapedText(T) + QStringLiteral("\r\n\\par }\r\n");
}

void Session::StoreInfoDoc(const QString &NID, const QString &rtf) {
    SessionSupport::requireModelWrite(model(), "StoreInfoDoc");
    connectionOf(model());
    const QString nid = checkElement(model(), NID);
    Documents::writeDocument(*model(), nid, rtf, false, QDateTime::currentDateTime(), nullptr);
    DocumentSupport::forgetPaneDocument(*FormMain());
}

void Session::InsertInfoDoc(const QString &NID, QString &Infodoc) {
    SessionSupport::requireModelWrite(model(), "InsertInfoDoc");
    const QString wrapped = wrappedDocument(Infodoc);
    StoreInfoDoc(NID, wrapped);
    Infodoc = wrapped;
}

void Session::InsertInfoDocFromClipboard(const QString &NID) {
    SessionSupport::requireModelWrite(model(), "InsertInfoDocFromClipboard");
    StoreInfoDoc(NID, clipboardRichText());
}

void Session::storeNote(const char *member, const QString &PID, int kind, const QString &key, const QString &rtf) {
    connectionOf(model());
    const QString element =
        SessionSupport::requireId(model(), kind == NodeNote ? SessionSupport::IdOf::Node : SessionSupport::IdOf::Alternative,
                                  key, kind == NodeNote ? "NID" : "AID");
    // The participant shown is in People: only another number needs the look-up.
    bool isNumber = false;
    const double number = PID.trimmed().toDouble(&isNumber);
    const bool shown = isNumber && number == double(ModelFields::pid(*model()));
    const float pid = shown ? ModelFields::pid(*model())
                            : SessionSupport::requireId(model(), SessionSupport::IdOf::Participant, PID, "PID").toFloat();
    SessionSupport::requireInstanceWrite(model(), member, pid);
    if (pid == ModelFields::pid(*model())) {
        // The participant shown: the record changes in memory; without a
        // record there is no note, and nothing changed.
        if (kind == NodeNote) AutomationEdits::setNodeNote(*model(), element, rtf);
        else AutomationEdits::setAlternativeNote(*model(), element, rtf);
        return;
    }
    const int rows = kind == NodeNote ? DocumentWrites::storeNodeNote(*model(), int(pid), element, rtf)
                                      : DocumentWrites::storeAltNote(*model(), int(pid), element, QStringLiteral("N1"), rtf);
    if (rows == 0)
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("Participant %1 has no row for \"%2\"; the note was not stored.").arg(PID, element));
}

void Session::StoreNodeNote(const QString &PID, const QString &NID, const QString &rtf) {
    storeNote("StoreNodeNote", PID, NodeNote, NID, rtf);
}

void Session::StoreAlternativeNote(const QString &PID, const QString &AID, const QString &rtf) {
    storeNote("StoreAlternativeNote", PID, AlternativeNote, AID, rtf);
}

void Session::InsertNoteForTreeviewNodeFromClipboard(const QString &PID, const QString &NID) {
    storeNote("InsertNoteForTreeviewNodeFromClipboard", PID, NodeNote, NID, clipboardRichText());
}

void Session::InsertNoteForAlternativeFromClipboard(const QString &PID, const QString &AID) {
    storeNote("InsertNoteForAlternativeFromClipboard", PID, AlternativeNote, AID, clipboardRichText());
}

void Session::InfoDocChangeFontSize(const QString &NID, const QVariant &FromFontSize, const QVariant &ToFontSize) {
    bool okFrom = false, okTo = false;
    const double from = FromFontSize.toDouble(&okFrom), to = ToFontSize.toDouble(&okTo);
    if (!okFrom || !okTo || !std::isfinite(from) || !std::isfinite(to) || from <= 0 || to <= 0 || from > 1638 ||
        to > 1638)
        throw QvError(QvError::TypeMismatch, QStringLiteral("A font size is a number of points above 0."));
    SessionSupport::requireModelWrite(model(), "InfoDocChangeFontSize");
    if (from == to) return;
    db::Connection &cn = connectionOf(model());
    const QString nid = checkElement(model(), NID);
    const std::optional<QString> doc = Documents::readDocument(cn, nid);
    if (doc) {
        const QString changed = RichText::replaceControlWord(*doc, QStringLiteral("fs"), int(std::lround(from * 2)),
                                                             int(std::lround(to * 2)));
        DocumentWrites::changeDocumentText(*model(), nid, changed, Documents::modificationStamp(QDateTime::currentDateTime()));
    }
    DocumentSupport::forgetPaneDocument(*FormMain());
}

void Session::InsertNoteForTreeViewNode(const QString &WRT, const QString &Note) {
    SessionSupport::requireId(model(), SessionSupport::IdOf::Node, WRT, "WRT");
    SessionSupport::requireInstanceWrite(model(), "InsertNoteForTreeViewNode", ModelFields::pid(*model()));
    ModelFields::nodeInfos(*model()).Item(WRT);   // a node without a record fails here
    AutomationEdits::setNodeNote(*model(), WRT, Note);
}

void Session::InfoDocChangeRichText(const QString &NID, const QString &RichText) {
    SessionSupport::requireModelWrite(model(), "InfoDocChangeRichText");
    connectionOf(model());
    const QString nid = checkElement(model(), NID);
    DocumentWrites::changeDocumentText(*model(), nid, RichText, Documents::modificationStamp(QDateTime::currentDateTime()));
    DocumentSupport::forgetPaneDocument(*FormMain());
}

QVInfoDocument Session::ModelInfoDoc(const QString &NID) const {
    QVInfoDocument d;
    if (!model() || !ModelFields::connection(*model()) || !ModelFields::connection(*model())->isOpen()) return d;
    QStringList names;
    bool found = false;
    ModelFields::connection(*model())->forEachRow(QStringLiteral("SELECT INFODOC, MODIFIED FROM Documents WHERE NID = ?"), {NID}, names,
                            [&](QVariant *v) {
                                if (found) return;
                                found = true;
                                d.NodeID = NID;
                                d.RichText = v[0].toString();
                                d.Text = RichText::plainText(d.RichText);
                                d.Modified = Documents::modificationTime(v[1]);
                            });
    return d;
}

void Session::setModelInfoDoc(const QString &NID, const QVInfoDocument &doc) {
    SessionSupport::requireModelWrite(model(), "ModelInfoDoc");
    if (RichText::isRtf(doc.RichText)) {
        StoreInfoDoc(NID, doc.RichText);
        return;
    }
    QString text = doc.RichText;
    InsertInfoDoc(NID, text);
}
