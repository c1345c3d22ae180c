// What a session asks of the window it drives: the model it works on, the
// window's commands behind the host's members, and the few window parts the
// session's own members show, hide or load through. The program's sessions
// run over a main window (SessionHostOverMain.cpp); a session over a model
// alone has a host that holds the model and no window.
#pragma once
#include "automation/ObjectModel.h"

#include <QString>
#include <memory>

class AssessmentCommands;
class HierarchyCommands;
class ModelContext;
class QWidget;
class Session;
class SessionWindow;
class TreeControl;
class frmMain;

class SessionHost {
public:
    virtual ~SessionHost() = default;

    // The model the session works on; null once its window is gone.
    virtual ModelContext *model() = 0;
    // The main window, null where the session has none.
    virtual frmMain *window() = 0;
    // The window's commands a member runs.
    virtual SessionWindow &commands() = 0;
    // The hierarchy's commands over the model, its revert copy first among them.
    virtual HierarchyCommands &hierarchy() = 0;
    // The assessment's commands over the model.
    virtual AssessmentCommands &assessment() = 0;
    // The key of the node the tree shows selected, or empty.
    virtual QString selectedKey() = 0;
    // The session's start and end: the window's events reach it, the window
    // loads hidden and becomes the current one; at the end it goes.
    virtual void attach(Session &session) = 0;
    virtual void detach(Session &session) = 0;

    // ---- the window shown ----
    virtual QWidget *promptParent() = 0;   // the window a message stands over
    virtual void showWindow(bool modal) = 0;   // modal returns when it is closed
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() = 0;
    virtual void setTag(const QString &tag) = 0;
    virtual bool coverShown() = 0;   // the "Please wait..." cover
    virtual void coverOff() = 0;
    virtual bool hideSplashScreen() = 0;
    virtual void setHideSplashScreen(bool value) = 0;
    virtual void showSplash() = 0;
    virtual void unloadSplash() = 0;

    // ---- the model's load, close and revert ----
    virtual void formLoad() = 0;   // the start-up's first stage
    virtual void initialize() = 0;   // the blank window without a model
    virtual void startMain() = 0;   // the start-up's rest
    virtual void fileLoad() = 0;   // loads the model named
    virtual void fileClose() = 0;
    virtual bool fileInUse(const QString &path) = 0;
    virtual void fileRevert(qint16 &revertTo) = 0;

    // ---- the tree ----
    virtual TreeControl *currentTree() = 0;   // a group assessment window's while one is in use
    virtual bool isMainTree(const TreeControl *tree) = 0;   // one of the model view's own
    virtual void insertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                         cInfoDocuments &documents) = 0;
    virtual void insertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                      cInfoDocuments &documents) = 0;
};

// The host over a new main window, which the session owns for its whole life.
std::unique_ptr<SessionHost> sessionHostOverMain();
