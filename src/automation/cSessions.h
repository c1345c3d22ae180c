// The sessions of one Application: creates every session, keeps it under a
// text key, hands sessions out by position or key, and raises the collection's
// events on behalf of its member sessions.
#pragma once
#include "platform/KeyedCollection.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

class Session;
using SessionPtr = std::shared_ptr<Session>;

// The event index a session passes when it reports to its collection.
enum EVENT_INDEXES : int {
    ev_SessionChanged = 0,
    ev_SessionModelChanged = 1,
    ev_CurrentNodeChanged = 2,
    ev_SessionEvent = 3,
    ev_SessionTVDragDropFromAnotherSession = 4
};

class cSessions : public QObject, public std::enable_shared_from_this<cSessions> {
    Q_OBJECT
public:
    cSessions();
    ~cSessions() override;

    // Creates a session, links it to this collection and stores it under Key.
    // sKey has no effect. A key already taken fails with error 457 and
    // creates nothing.
    SessionPtr Add(const QString &Key, const QString &sKey = QString());
    // The member at a 1-based position or under a key; a position out of range
    // or an unknown key fails with the collection's error.
    SessionPtr Item(int index) const;
    SessionPtr Item(const QString &key) const;
    SessionPtr Item(const QVariant &vntIndexKey) const;
    int Count() const;
    // Removes a member; a position or key that matches nothing is ignored.
    void Remove(int index);
    void Remove(const QString &key);
    void Remove(const QVariant &vntIndexKey);

    // Members in the order they were added (a copy, so that a loop survives
    // a session ending inside it).
    QList<SessionPtr> NewEnum() const;
    auto begin() const { return mCol.begin(); }
    auto end() const { return mCol.end(); }

    // Called by a member session when it reports; raises nothing unless the
    // address is that of one of the members.
    void RaiseSessionEvent(int index, qint16 SessionID, quintptr address, const QVariant &argument);

signals:
    void ActiveSessionChanged(qint16 SessionID);
    void SessionModelChanged(qint16 SessionID);
    void CurrentNodeChanged(const QVariant &CurrentNode);
    void SessionTVDragDropFromAnotherSession(qint16 SessionID, const QVariant &CopyOrReplace);
    void SessionEvent(qint16 SessionID);

private:
    KeyedCollection<SessionPtr> mCol;
};
