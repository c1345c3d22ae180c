// The entry point of a hosting program: it numbers and creates the sessions,
// remembers the active one, passes the host's switches to every new session,
// and relays the events of its sessions as its own.
#pragma once
#include "automation/cSessions.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    QVariant StartupPathOfCaller() const { return mStartupPathOfCaller; }
    void setStartupPathOfCaller(const QVariant &value) { mStartupPathOfCaller = value.toString(); }
    bool WebForm() const { return mWebForm; }
    void setWebForm(bool value) { mWebForm = value; }
    bool AllModal() const { return mAllModal; }
    void setAllModal(bool value) { mAllModal = value; }

    // Creates and registers a new session under the next number; numbers are
    // never reused.
    SessionPtr CreateSession();
    // Opens an existing model file in s; on failure s comes back empty.
    void OpenSessionWithExistingModel(SessionPtr &s, const QString &ModelPathFile = QString());
    // Creates a new model file in s and opens it; PathFileModelName receives the
    // name as created. A creation that fails ends the session.
    void OpenSessionWithNewModel(SessionPtr &s, QString &PathFileModelName, const QString &GoalDescription,
                                 bool Invisible);
    // Ends the session through its exit command and removes it; nothing changes
    // when the user keeps the window open. A session whose closing save fails
    // stays open with its changes, and one that nobody could be asked in
    // (its prompts assumed) throws QvError saying so.
    void EndSession(SessionPtr s);

    std::shared_ptr<cSessions> Sessions() const { return mcSessions; }
    SessionPtr ActiveSession() const { return mActiveSession; }
    // Makes the session active and its main window the current main window.
    void setActiveSession(const SessionPtr &s);
    // 1-based position of the active session in Sessions, or an empty variant.
    QVariant ActiveSessionIndex() const;
    void setActiveSessionIndex(const QVariant &) {}   // accepted and ignored

    qint16 NextSessionID() const { return mNextSessionID; }

    // The end of the desktop session. The session manager's request to keep
    // the work (commitData), when the user may be asked: each session with
    // changes asks as its close asks; false when the end is to be stopped (the
    // user cancelled, or a save failed and the session stays open with its
    // changes). Without the user each is saved as a close that cannot ask
    // saves it; false when a save failed, and the session keeps its changes.
    bool subCommitSessions(bool interactive);
    // The system's request to end (SIGTERM) or a hang-up (SIGHUP): every
    // session's open changes go into a recovery copy that the next start
    // offers as unsaved work, the model files untouched; then the program
    // ends with exitCode. What could not be kept is logged.
    [[noreturn]] void subEndKeepingUnsavedWork(int exitCode);
    // From now on the two requests above reach subCommitSessions and
    // subEndKeepingUnsavedWork through the event loop (the signal handler
    // only writes to a pipe). For the program's one Application.
    void subEndWithTheDesktop();

    // Copies the plex at frmSession's selected node into toSession's model,
    // below its selected node or in its place; both sessions are switched to
    // the facilitator first. A number that names no open session fails.
    void session2sessionCOPYPLEXBELOW(qint16 &frmSession, qint16 &toSession);
    void session2sessionCOPYPLEXTO(qint16 &frmSession, qint16 &toSession);

signals:
    void ApplicationEvent(const QVariant &obj);   // part of the interface; never raised
    void SessionEvent(qint16 SessionID);
    void SessionModelChanged(qint16 SessionID);
    void CurrentNodeChanged(const QVariant &CurrentNode);
    void ActiveSessionChangedTo(qint16 SessionID);
    void SessionTVDragDropFromAnotherSession(qint16 SessionID, const QVariant &MouseButton);

private:
    void subCopyPlexBetweenSessions(qint16 frmSession, qint16 toSession, bool replace);
    // This program is its own host: a node of one session dropped on another
    // session's tree is copied as the drop menu chose, once the event has
    // been raised.
    void subAnswerDropFromAnotherSession(qint16 SessionID, const QVariant &CopyOrReplace);
    int fcnSessionIndex(const SessionPtr &s) const;
    void subActivateFirstRemaining();

    std::shared_ptr<cSessions> mcSessions;
    SessionPtr mActiveSession;
    qint16 mNextSessionID = 1;
    QString mStartupPathOfCaller;
    bool mWebForm = false;
    bool mAllModal = false;
};
