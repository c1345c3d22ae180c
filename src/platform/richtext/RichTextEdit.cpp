#include "platform/richtext/RichTextEdit.h"

#include "platform/richtext/RichText.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {
const QString kRtf = QStringLiteral("text/rtf");
const QString kAppRtf = QStringLiteral("application/rtf");
} // namespace

RichTextEdit::RichTextEdit(QWidget *parent) : QTextEdit(parent) {
    RichText::registerPlaceholders(*document());
}

QString RichTextEdit::textRTF() const { return RichText::write(*document()); }

void RichTextEdit::setTextRTF(const QString &text) {
    RichText::read(*document(), text);
    moveCursor(QTextCursor::Start);
}

QString RichTextEdit::text() const { return document()->toPlainText(); }

QString RichTextEdit::selectedRTF() const {
    const QTextCursor c = textCursor();
    return c.hasSelection() ? RichText::selectionRtf(c) : QString();
}

void RichTextEdit::insertRTF(const QString &text) {
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    RichText::insert(c, text);
    c.endEditBlock();
    setTextCursor(c);
}

QMimeData *RichTextEdit::createMimeDataFromSelection() const {
    auto *mime = new QMimeData;
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) return mime;
    const QByteArray rtf = RichText::selectionRtf(c).toLatin1();   // the writer's output is ASCII
    mime->setData(kRtf, rtf);
    mime->setData(kAppRtf, rtf);
    QString plain = c.selection().toPlainText();
    plain.replace(QChar(QChar::ObjectReplacementCharacter), QString());
    mime->setText(plain);
    return mime;
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData *source) const {
    return source && (source->hasFormat(kRtf) || source->hasFormat(kAppRtf) || source->hasText());
}

void RichTextEdit::insertFromMimeData(const QMimeData *source) {
    if (!source || isReadOnly()) return;
    const QString format = source->hasFormat(kRtf) ? kRtf : source->hasFormat(kAppRtf) ? kAppRtf : QString();
    if (!format.isEmpty()) {
        // RTF is 7-bit text; bytes above that are taken as Latin-1 like any reader would.
        const QString rtf = QString::fromLatin1(source->data(format));
        if (RichText::isRtf(rtf)) {
            insertRTF(rtf);
            ensureCursorVisible();
            return;
        }
    }
    if (source->hasText()) {
        textCursor().insertText(source->text());
        ensureCursorVisible();
    }
}
