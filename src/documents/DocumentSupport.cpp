#include "documents/DocumentSupport.h"

#include "documents/DocumentCommands.h"
#include "documents/DocumentKeys.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

namespace DocumentSupport {

QString altOfListRow(ModelContext &model, int row) {
    int index = row + 1;
    if (model.mHideIdealAlternative && model.mcAltsActive.Count() > 0 &&
        model.mcAltsActive.Item(1).compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0)
        index = row + 2;
    if (index < 1 || index > model.mcAltsActive.Count()) return QString();
    return model.mcAltsActive.Item(index);
}

QStringList splitKey(const QString &key) {
    QStringList out;
    for (QChar c : key) {
        if (c.isLetter() || out.isEmpty()) out.append(QString());
        out.last().append(c);
    }
    return out;
}

void markChanged(ModelContext &model, int kind, const QString &key) {
    using namespace Documents;
    switch (kind) {
    case AltNoteFromGrid: case AltNoteFromList: case AltNoteFromPairwise:
        if (AltPrty *r = model.store().mcAltsPrty.Find(key)) r->Changed = true;
        break;
    case CellNote:
        if (AltData *r = model.store().mcAltsData.Find(key)) r->Changed = true;
        break;
    case NodeNote: case NodeNoteFromPairwise:
        if (NodeInfo *r = model.store().mcNodeinfo.Find(key)) r->Changed = true;
        break;
    case JudgmentNote:
        if (Judgment *r = model.store().mcJudgments.Find(key)) r->Changed = true;
        break;
    default: break;
    }
}

void createNoteRecord(ModelContext &model, int kind, const QString &key, const QStringList &recorded, const QString &note) {
    using namespace Documents;
    QStringList ids = recorded.join(QString()) == key ? recorded : splitKey(key);
    const QString pid = QString::number(int(model.mPID));
    switch (kind) {
    case AltNoteFromGrid: case AltNoteFromList: case AltNoteFromPairwise: {
        if (!key.endsWith(QLatin1String("N1"), Qt::CaseInsensitive)) return;
        AltPrty r;
        r.AID = key.left(key.size() - 2);
        r.WRT = QStringLiteral("N1");
        r.PID = pid;
        r.Note = note;
        r.Changed = true;
        model.store().mcAltsPrty.Add(r, key);
        break;
    }
    case CellNote: {
        if (ids.size() != 2) return;
        AltData r;
        r.AID = ids[0];
        r.WRT = ids[1];
        r.Note = note;
        r.Changed = true;
        model.store().mcAltsData.Add(r, key);
        break;
    }
    case JudgmentNote: {
        if (ids.size() != 3) return;
        Judgment r;
        r.WRT = ids[0];
        r.N1 = ids[1];
        r.N2 = ids[2];
        r.PID = pid;
        r.Note = note;
        r.j = 0;
        r.Changed = true;
        model.store().mcJudgments.Add(r, key);
        break;
    }
    default: break;   // a node always has its record
    }
}

// The window's record of what the pane read is cleared by the pane's commands.
void forgetPaneDocument(frmMain &m) { documentCommandsOf(m).forgetPaneDocument(); }

} // namespace DocumentSupport
