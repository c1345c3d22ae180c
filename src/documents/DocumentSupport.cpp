/*
 * Turns a row of the alternatives list into an alternative's identifier, and writes the missing
 * record of a note from the identifiers its key joins.
 */
#include "documents/DocumentSupport.h"

#include "documents/DocumentCommands.h"
#include "documents/DocumentKeys.h"
#include "model/ModelFields.h"
#include "model/ops/DocumentEdits.h"
#include "platform/KeyedCollection.h"

namespace DocumentSupport {

QString altOfListRow(ModelContext &model, int row) {
    int index = row + 1;
    const KeyedCollection<QString> &active = ModelFields::activeAlternatives(model);
    // The skip applies only while A0 stands first: row 0 then gives index 2, otherwise index 1. A
    // row past the end gives an empty string.
    if (ModelFields::hideIdealAlternative(model) && active.Count() > 0 &&
        active.Item(1).compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0)
        index = row + 2;
    if (index < 1 || index > active.Count()) return QString();
    return active.Item(index);
}

QStringList splitKey(const QString &key) {
    QStringList out;
    for (QChar c : key) {
        // "A3N12" gives "A3" and "N12". The isEmpty test opens a first part even for a key that
        // begins with a digit, so last() always has an element.
        if (c.isLetter() || out.isEmpty()) out.append(QString());
        out.last().append(c);
    }
    return out;
}

void createNoteRecord(ModelContext &model, int kind, const QString &key, const QStringList &recorded, const QString &note) {
    using namespace Documents;
    QStringList ids = recorded.join(QString()) == key ? recorded : splitKey(key);
    const QString pid = QString::number(int(ModelFields::pid(model)));
    switch (kind) {
    case AltNoteFromGrid: case AltNoteFromList: case AltNoteFromPairwise: {
        // "A3N1" is the note of alternative "A3"; a key without the ending writes nothing.
        if (!key.endsWith(QLatin1String("N1"), Qt::CaseInsensitive)) return;
        DocumentEdits::addAlternativeNote(model, key, key.left(key.size() - 2), QStringLiteral("N1"), pid, note);
        break;
    }
    case CellNote: {
        // Identifiers that do not make a pair end the call silently, with no record written.
        if (ids.size() != 2) return;
        DocumentEdits::addCellNote(model, key, ids[0], ids[1], note);
        break;
    }
    case JudgmentNote: {
        if (ids.size() != 3) return;
        DocumentEdits::addJudgmentNote(model, key, ids[0], ids[1], ids[2], pid, note);
        break;
    }
    default: break;   // a node always has its record
    }
}

// The window's record of what the pane read is cleared by the pane's commands.
void forgetPaneDocument(frmMain &m) { documentCommandsOf(m).forgetPaneDocument(); }

} // namespace DocumentSupport
