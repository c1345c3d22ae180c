// Hyperlinks of a document or note. A link has no marker in the rich text:
// its text is shown blue and underlined, and which text opens which address
// is held beside it, in the window's collection, and stored by pair key.
#pragma once
#include "platform/KeyedCollection.h"

#include <QString>

class QTextEdit;

class CHyperlink {
public:
    QString LinkText;   // as shown: blanks inside replaced by "_"
    QString LinkURL;
    // Opens the address through Globals::fcnOpenLink (http, https, mailto,
    // an existing document file); false when it is refused.
    bool OpenLink() const;
};

class CHyperlinks {
public:
    QTextEdit *RichTextBox = nullptr;   // the box the collection writes into

    // The link text: every blank but a first or last one becomes "_".
    static QString linkText(const QString &text);
    // Adds a link and writes it into the box at the selection: blue,
    // underlined, followed by one blank.
    CHyperlink &Add(const QString &text, const QString &url, const QString &key = QString());
    // Adds a link without touching the box (stored links of a loaded text).
    CHyperlink &AddObjectOnly(const QString &text, const QString &url, const QString &key = QString());
    CHyperlink &Item(int index) { return mLinks.Item(index); }
    CHyperlink &Item(const QString &key) { return mLinks.Item(key); }
    int Count() const { return mLinks.Count(); }
    void Remove(int index) { mLinks.Remove(index); }
    void Remove(const QString &key) { mLinks.Remove(key); }
    auto begin() { return mLinks.begin(); }
    auto end() { return mLinks.end(); }
    auto begin() const { return mLinks.begin(); }
    auto end() const { return mLinks.end(); }

    // The first link whose trimmed text is the word (letter case included); 0 when none.
    int indexOfWord(const QString &word) const;

private:
    KeyedCollection<CHyperlink> mLinks;
};

namespace Hyperlinks {
// The word at the caret of a plain text: fields split at blank, tab and
// carriage return; a line feed at the start of the field is dropped. A caret
// between a word and a separator belongs to the word before it.
QString wordAt(const QString &plain, int caret);
} // namespace Hyperlinks
