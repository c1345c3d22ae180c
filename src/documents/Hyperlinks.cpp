#include "documents/Hyperlinks.h"

#include "common/Globals.h"

#include <QTextCursor>
#include <QTextEdit>

bool CHyperlink::OpenLink() const { return Globals::fcnOpenLink(LinkURL); }

QString CHyperlinks::linkText(const QString &text) {
    QString t = text;
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
        if (t.at(i) == QLatin1Char(' ')) t[i] = QLatin1Char('_');
    return t;
}

CHyperlink &CHyperlinks::AddObjectOnly(const QString &text, const QString &url, const QString &key) {
    CHyperlink l;
    l.LinkText = linkText(text);
    l.LinkURL = url;
    return mLinks.Add(l, key);
}

CHyperlink &CHyperlinks::Add(const QString &text, const QString &url, const QString &key) {
    CHyperlink &l = AddObjectOnly(text, url, key);
    if (RichTextBox) {
        QTextCursor c = RichTextBox->textCursor();
        QTextCharFormat look = c.charFormat();
        look.setForeground(QColor(0, 0, 255));
        look.setFontUnderline(true);
        // The text carries its address too, so that the document keeps it
        // wherever it goes (a Word document made of the hierarchy).
        QTextCharFormat link = look;
        link.setAnchor(true);
        link.setAnchorHref(l.LinkURL);
        c.beginEditBlock();
        c.insertText(l.LinkText, link);
        QTextCharFormat after = look;
        after.clearForeground();
        after.setFontUnderline(false);
        c.insertText(QStringLiteral(" "), look);
        c.endEditBlock();
        RichTextBox->setTextCursor(c);
        RichTextBox->setCurrentCharFormat(after);
        RichTextBox->setFocus();
    }
    return l;
}

int CHyperlinks::indexOfWord(const QString &word) const {
    int i = 0;
    for (const CHyperlink &l : mLinks) {
        ++i;
        if (l.LinkText.trimmed() == word) return i;
    }
    return 0;
}

namespace Hyperlinks {

QString wordAt(const QString &plain, int caret) {
    // A paragraph end is a carriage return and a line feed: the line feed
    // that would begin the next field is dropped, so it separates too.
    auto sep = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    const int n = int(plain.size());
    int pos = std::clamp(caret, 0, n);
    // A caret right after a word (before a separator or the end) takes that word.
    if (pos > 0 && (pos == n || sep(plain.at(pos))) && !sep(plain.at(pos - 1))) --pos;
    if (pos >= n || sep(plain.at(pos))) return QString();
    int s = pos, e = pos;
    while (s > 0 && !sep(plain.at(s - 1))) --s;
    while (e < n && !sep(plain.at(e))) ++e;
    return plain.mid(s, e - s);
}

} // namespace Hyperlinks
