// One open model with its main window. The session owns exactly one frmMain
// for its whole life, reaches the model only through it, and turns the
// window's events into its own events and into reports to its collection.
#pragma once
#include "automation/PlexRecords.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class frmMain;
class TreeControl;

class Session : public QObject, public std::enable_shared_from_this<Session> {
    Q_OBJECT
public:
    // Creates and loads the main window (hidden); it becomes the current main window.
    Session();
    ~Session() override;

    // ---- identity -----------------------------------------------------------------
    QString Key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }
    qint16 SessionID() const { return mSessionID; }
    void setSessionID(qint16 id) { mSessionID = id; }
    bool SessionOpened() const { return mSessionOpened; }
    QVariant mStartupPathOfCaller;             // the host's start-up folder
    // Links the session to its collection once; a second call fails with
    // error 0x80000700 "Pointer already initialized".
    void SetParentPtr(quintptr address);
    quintptr ParentPtr() const { return mParentPtr; }
    int mModelPID = 0;                         // the participant shown, as the window last reported it

    // ---- the main window ----------------------------------------------------------
    frmMain *FormMain() const;
    void setForm(const QVariant &) {}          // accepted and ignored

    // ---- model name and connection ------------------------------------------------
    // The window's mAppFilename; empty while no model is open.
    QString ModelName() const;
    // Stores the name and prepares the window's connection to it.
    void setModelName(const QVariant &value);
    void GlobalConnectionSetup(const QString &ModelName);
    bool ModelExists(const QString &ModelName) const { return FileExists(ModelName); }
    // False for an empty name, a value that is not text, or a missing file.
    static bool FileExists(const QVariant &fileName);
    QString SessionParent() const;
    void setSessionParent(const QString &value);
    bool NotSavedFlag() const;
    void setNotSavedFlag(bool value);

    // ---- model lifecycle ----------------------------------------------------------
    // Opens the model named by the argument or by ModelName; failure leaves ModelName empty.
    void OpenExistingModel(const QString &sessionModelName = QString());
    // Creates a model file (".ahp" added where needed; the caller's text receives
    // the final name) with the goal "Goal: " + GoalDescription, and opens it.
    void OpenNewModel(QString &PathFileModelName, const QString &GoalDescription);
    bool fcnReplaceExistingFile(const QString &path);   // asks before a new model takes an existing file's place
    // The exit command of the window; false when refused because a group
    // assessment window's tree is current.
    bool ModelExit();
    // The exit command of the window; the user may keep it open.
    void Terminate();
    // Closes the model with every confirmation taken as answered yes; the window stays.
    void ModelClose();
    // Puts the model back as it was when it was opened (its first revert copy).
    void RevertToOriginal();

    // ---- display ------------------------------------------------------------------
    void Show();
    void ShowNonModal();
    void ShowModal();                          // returns when the user closes the window
    void Hide();
    bool WebForm() const;
    void setWebForm(bool value);
    bool AllModal() const;
    void setAllModal(bool value);
    QVariant HideSplashScreen() const;
    void setHideSplashScreen(const QVariant &value);
    QVariant Invisible() const;
    void setInvisible(const QVariant &value);  // hides or shows the session's windows
    // Shows the splash for at least 1000 ms, pumping events, unless the session
    // is hidden, a web form, all-modal, or the splash is switched off.
    void subShowSplash();

    // ---- events -------------------------------------------------------------------
    QVariant EventObject() const { return mEventObject; }
    void setEventObject(const QVariant &value) { mEventObject = value; }
    // The window's current hierarchy tree (a group assessment window's while one is in use).
    TreeControl *Treeview() const;
    // Reports an activation to the collection, as an activation of the window does.
    void ActiveSessionChanged();

    // ---- plexes between sessions ------------------------------------------------
    // Copies of the open model's data for a copy into another session: the
    // selected node's plex in level order with each node's note and document,
    // every judgment and alternative's priority of the participant shown, and
    // every information document of the model.
    cNodes ModelNodesOfCurrentPlex() const;
    cJudgments ModelJudgments() const;
    cAltPriorities ModelAltPriorities() const;
    cInfoDocuments ModelInfoDocuments() const;
    // For Application only: hand the four collections to the window, which
    // inserts the plex below its selected node or in its place.
    void InsertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                 cInfoDocuments &documents);
    void InsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                              cInfoDocuments &documents);

signals:
    void SessionEvent();
    void ActiveSessionChanged(qint16 SessionID);   // part of the interface; never raised
    void SessionModelChanged(qint16 SessionID);    // part of the interface; never raised
    void CurrentNodeChanged(const QVariant &CurrentNode);
    void ActiveSessionClosed();

private:
    void subNotifyParent(int index, const QVariant &argument = QVariant());
    void subUnloadSplash();

    void onFrmMainEvent(const QVariant &value);
    void onFrmMainPIDchanged();
    void onFrmMainActiveSessionChanged();
    void onFrmMainSessionModelChanged(int sessionID);
    void onFrmMainCurrentNodeChanged(const QVariant &node);
    void onFrmMainActiveSessionClosed();
    void onFrmMainTVDragDropFromAnotherSession(TreeControl *Source, TreeControl *Destination,
                                               const QString &CopyOrReplace);

    QPointer<frmMain> mFm;
    QString mKey;
    qint16 mSessionID = 0;
    bool mSessionOpened = false;
    quintptr mParentPtr = 0;
    QVariant mEventObject;
};
