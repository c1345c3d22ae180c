// A rich-text box: a QTextEdit whose stored form is RTF (the rich-text layer)
// and which exchanges "text/rtf" and "application/rtf" with the clipboard,
// with plain text beside them.
#pragma once
#include <QTextEdit>

class RichTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextEdit(QWidget *parent = nullptr);

    // The stored form: the text it was given while unedited, else RTF.
    QString textRTF() const;
    void setTextRTF(const QString &text);
    // The plain text, paragraphs joined by "\n".
    QString text() const;

    // The selection's RTF (empty without a selection).
    QString selectedRTF() const;
    // Replaces the selection by an RTF (or plain) text.
    void insertRTF(const QString &text);

protected:
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
