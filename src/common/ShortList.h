// A list a message gives (rows, files, names) kept to a few lines: the
// first items as they come, then how many more there are, so that a
// refusal of a million rows stays a message a screen can show and is built
// as fast as a short one. Items are counted, not kept, past the few shown.
//
//   ShortList rows;
//   for (...) if (bad) rows.add(QStringLiteral("row %1: ...").arg(r));
//   if (!rows.isEmpty()) say("These rows were refused:\n" + rows.text());
//   // "row 3: ...\nrow 9: ...\n... and 999,990 more"
#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

class ShortList {
public:
    // How many items a message shows unless it asks for another number.
    static constexpr int kShown = 10;

    explicit ShortList(int shown = kShown) : mShown(shown < 0 ? 0 : shown) {}

    void add(const QString &item) {
        if (mItems.size() < mShown) mItems << item;
        ++mCount;
    }
    void addAll(const QStringList &items) {
        for (const QString &i : items) add(i);
    }
    bool isEmpty() const { return mCount == 0; }
    qint64 count() const { return mCount; }                 // every item added
    qint64 more() const { return mCount - mItems.size(); }   // the items not shown
    const QStringList &shown() const { return mItems; }

    // The items shown, joined by separator, and then "... and N more" on a
    // line (or after the separator) of its own when some were left out.
    QString text(const QString &separator = QStringLiteral("\n")) const {
        QString out = mItems.join(separator);
        if (more() > 0) {
            if (!out.isEmpty()) out += separator;
            out += QStringLiteral("... and %1 more").arg(QLocale(QLocale::English).toString(more()));
        }
        return out;
    }

    // The same for a list already made.
    static QString of(const QStringList &items, const QString &separator = QStringLiteral("\n"), int shown = kShown) {
        ShortList l(shown);
        l.addAll(items);
        return l.text(separator);
    }

private:
    int mShown;
    qint64 mCount = 0;
    QStringList mItems;
};
