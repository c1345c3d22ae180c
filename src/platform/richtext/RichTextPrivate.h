// What the reader, the writer and the editor of the rich-text layer share.
#pragma once
#include <QObject>
#include <QPainter>
#include <QStringList>
#include <QTextObjectInterface>

class QTextDocument;

namespace RichText::Private {

// Header groups kept for the writer (style sheet, information, generator ...).
QStringList headerGroups(const QTextDocument &doc);
void setHeaderGroups(QTextDocument &doc, const QStringList &groups);

// Paints a placeholder as a small framed box with a question mark.
class PlaceholderPainter : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override { return QSizeF(18, 14); }
    void drawObject(QPainter *p, const QRectF &rect, QTextDocument *, int, const QTextFormat &) override {
        p->save();
        p->setPen(QColor(128, 128, 128));
        p->drawRect(rect.adjusted(1, 1, -2, -2));
        p->drawText(rect, Qt::AlignCenter, QStringLiteral("?"));
        p->restore();
    }
};

} // namespace RichText::Private
