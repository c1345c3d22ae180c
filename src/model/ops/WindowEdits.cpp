/*
 * Edits an open model's records and settings in memory. Records are written through m.store(), and
 * the settings are members of the model set directly. The setters compare with the present value
 * first, so a choice that alters nothing leaves no change noted and returns false. Pruning goes by
 * the global list as it stands, so that list must be final before it runs.
 */
#include "model/ops/WindowEdits.h"

#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"

namespace WindowEdits {

void chooseNodeMode(ModelContext &m, const QString &nid, const QString &mode) {
    if (NodeInfo *r = m.store().mcNodeinfo.Find(nid)) {
        if (r->jMode == mode) return;
        r->jMode = mode;
        r->Changed = true;
        // Has to stand before the note: it covers the changes noted while it lives, here to the
        // end of the block.
        ModelChanges::NotUserChanges viewing(m.changes());
        m.changes().note(ModelChange::Judgments, nid, m.mPID);
    }
}

void removeIdealAlternativeFromLists(ModelContext &m) {
    // Positions count from 1, and the count is tested first because the active list may be empty.
    if (m.mcAltsActive.Count() > 0 && m.mcAltsActive.Item(1).compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0)
        m.store().mcAltsActive.Remove(1);
    // Goes by position, not by AID: call only while A0 leads the global list, or another
    // alternative is removed.
    m.store().mcAltsGlobal.Remove(1);
    m.changes().note(ModelChange::Alternatives, QStringLiteral("A0"));
}

void removeRecordsOfUnlistedAlternatives(ModelContext &m) {
    const QString ideal = QStringLiteral("A0");
    // A0 is exempt by name because it may have left the global list while its records are kept.
    auto orphan = [&](const QString &aid) { return aid.compare(ideal, Qt::CaseInsensitive) != 0 && !m.mcAltsGlobal.Exists(aid); };
    auto prune = [&](auto &collection) {
        // Runs from the end because a removal moves later records down: with orphans at 2 and 3,
        // going upward would remove 2 and then skip the other, now at 2.
        for (int i = collection.Count(); i >= 1; --i)
            if (orphan(collection.Item(i).AID)) collection.Remove(i);
    };
    prune(m.store().mcAltsPrty);
    prune(m.store().mcAltsValues);
    prune(m.store().mcAltsData);
    m.changes().note(ModelChange::Data);
}

void forgetRevertCopies(ModelContext &m) { m.store().mcBackups = cBackups(); }

void listRevertCopy(ModelContext &m, const QString &description, qint16 number, const QString &time) {
    m.store().mcBackups.Add(description, number, time, QString::number(number));
}

bool chooseSynthesisMode(ModelContext &m, bool ideal) {
    // Any nonzero mSynIdeal counts as ideal, so a held 1 stays 1 when ideal is chosen again.
    if ((m.mSynIdeal != 0) == ideal) return false;
    m.mSynIdeal = ideal ? -1 : 0;
    m.changes().note(ModelChange::Properties);
    return true;
}

bool setIdealAlternativeInDataGrid(ModelContext &m, bool shown) {
    if (m.mIdealAltInDataGrid == shown) return false;
    m.mIdealAltInDataGrid = shown;
    m.changes().note(ModelChange::Properties);
    return true;
}

bool setParticipantSettings(ModelContext &m, const ParticipantSettings &s) {
    if (m.mOpenOption == s.openOption && m.mCopyToPartcipantOption == s.copyToParticipants &&
        m.mNewUserPassword == s.newUserPassword && m.mAllowViewIndivPairwise == s.viewIndividualPairwise &&
        m.mAllowViewIndivData == s.viewIndividualData)
        return false;
    m.mOpenOption = s.openOption;
    m.mCopyToPartcipantOption = s.copyToParticipants;
    m.mNewUserPassword = s.newUserPassword;
    m.mAllowViewIndivPairwise = s.viewIndividualPairwise;
    m.mAllowViewIndivData = s.viewIndividualData;
    m.changes().note(ModelChange::Properties);
    return true;
}

} // namespace WindowEdits
