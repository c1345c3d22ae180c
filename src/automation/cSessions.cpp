/*
 * Keeps sessions in a collection counted from 1 and passes what they report on as Qt signals. The
 * collection's address is registered for its whole lifetime, and each session added is given that
 * address as a plain number, which doesn't keep the collection alive. A report comes back through
 * RaiseSessionEvent with the session's own address, and is emitted only if that session is still a
 * member.
 */
#include "automation/cSessions.h"

#include "automation/MValidatePointer.h"
#include "automation/Session.h"

cSessions::cSessions() {
    MValidatePointer::AddPointer(reinterpret_cast<quintptr>(this));
}

cSessions::~cSessions() {
    // Sessions that outlive the collection must find nothing at this address.
    MValidatePointer::RemovePointer(reinterpret_cast<quintptr>(this));
}

SessionPtr cSessions::Add(const QString &Key, const QString &sKey) {
    Q_UNUSED(sKey);
    // The key is checked before the session (and its window) is made.
    if (!Key.isEmpty() && mCol.Exists(Key))
        throw QvError(QvError::KeyAlreadyExists,
                      QStringLiteral("This key is already associated with an element of this collection"));
    auto s = std::make_shared<Session>();
    s->SetParentPtr(reinterpret_cast<quintptr>(this));
    s->setKey(Key);
    // Filed under the key the session itself reports. An empty key has skipped the duplicate check
    // above.
    mCol.Add(s, s->Key());
    return s;
}

SessionPtr cSessions::Item(int index) const { return mCol.Item(index); }

SessionPtr cSessions::Item(const QString &key) const { return mCol.Item(key); }

// A string is always taken as a key, so "2" looks up the key "2" while the number 2 asks for the
// second session.
SessionPtr cSessions::Item(const QVariant &vntIndexKey) const {
    if (vntIndexKey.typeId() == QMetaType::QString) return Item(vntIndexKey.toString());
    bool ok = false;
    int i = vntIndexKey.toInt(&ok);
    if (!ok) throw QvError(QvError::TypeMismatch, QStringLiteral("Type mismatch"));
    return Item(i);
}

int cSessions::Count() const { return mCol.Count(); }

void cSessions::Remove(int index) {
    // With three sessions, 0 and 4 both return here without an error; removal by key relies on
    // this too.
    if (index < 1 || index > mCol.Count()) return;
    // Keep the session alive until the collection is consistent again: its
    // release may run code that looks at this collection.
    SessionPtr keep = mCol.Item(index);
    mCol.Remove(index);
}

void cSessions::Remove(const QString &key) { Remove(mCol.IndexOf(key)); }

// Unlike Item, a value that is neither text nor convertible to a number is ignored rather than
// thrown on.
void cSessions::Remove(const QVariant &vntIndexKey) {
    if (vntIndexKey.typeId() == QMetaType::QString) {
        Remove(vntIndexKey.toString());
        return;
    }
    bool ok = false;
    int i = vntIndexKey.toInt(&ok);
    if (ok) Remove(i);
}

// The list shares ownership, so a caller can remove sessions while walking it.
QList<SessionPtr> cSessions::NewEnum() const {
    QList<SessionPtr> out;
    for (const SessionPtr &s : mCol) out.append(s);
    return out;
}

void cSessions::RaiseSessionEvent(int index, qint16 SessionID, quintptr address, const QVariant &argument) {
    bool member = false;
    for (int i = 1; i <= mCol.Count(); ++i) {
        // The address is only compared, never dereferenced, so no object need still live there.
        if (reinterpret_cast<quintptr>(mCol.Item(i).get()) == address) {
            member = true;
            break;
        }
    }
    if (!member) return;
    // Hold this collection for the duration: a handler may release it.
    auto self = weak_from_this().lock();
    // CurrentNodeChanged carries just the argument, without the session's ID; an unknown index
    // emits nothing.
    switch (index) {
    case ev_SessionChanged: emit ActiveSessionChanged(SessionID); break;
    case ev_SessionModelChanged: emit SessionModelChanged(SessionID); break;
    case ev_CurrentNodeChanged: emit CurrentNodeChanged(argument); break;
    case ev_SessionEvent: emit SessionEvent(SessionID); break;
    case ev_SessionTVDragDropFromAnotherSession: emit SessionTVDragDropFromAnotherSession(SessionID, argument); break;
    default: break;
    }
}
