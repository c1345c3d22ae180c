// A session over a model alone: the session's host holds a
// QvTest::LoadedModel (NullHostsLoading.h), whose load, start-up, file
// commands, tree and the hierarchy's and assessment's commands the
// session's members reach as they reach the window's (NullSessionWindow.cpp);
// nothing is shown (the model is said to be shown or hidden as the session
// last asked, the splash and the cover are never there). A member that
// reaches a part of the main window a model alone does not have (the data
// grid, the synthesis and the other windows of the areas, the panes, a modal
// window) throws QvTest::MissingHostPart naming it.
//
//   QvTest::ModelSession s;
//   s.open(path);                            // as the host opens it for the facilitator
//   s->setInvisible(true);
//   s->AddChildrenToCurrentNode({"New"});
#pragma once
#include "NullHostsLoading.h"

#include "automation/Session.h"
#include "automation/SessionHost.h"
#include "mainwindow/SessionWindow.h"

#include <memory>

namespace QvTest {

// The window's commands over the model alone.
std::unique_ptr<SessionWindow> nullSessionWindow(LoadedModel &loaded);

class NullSessionHost final : public SessionHost {
public:
    explicit NullSessionHost(LoadedModel &loaded) : mLoaded(loaded), mCommands(nullSessionWindow(loaded)) {}

    ModelContext *model() override;
    frmMain *window() override { return nullptr; }
    SessionWindow &commands() override { return *mCommands; }
    HierarchyCommands &hierarchy() override { return mLoaded.hierarchy(); }
    AssessmentCommands &assessment() override { return mLoaded.assessment(); }
    QString selectedKey() override;
    void attach(Session &) override {}
    void detach(Session &) override {}

    QWidget *promptParent() override { return nullptr; }
    void showWindow(bool modal) override;
    void show() override { mShown = true; }
    void hide() override { mShown = false; }
    bool isVisible() override { return mShown; }
    void setTag(const QString &) override {}
    bool coverShown() override { return false; }
    void coverOff() override {}
    bool hideSplashScreen() override { return mHideSplash; }
    void setHideSplashScreen(bool value) override { mHideSplash = value; }
    void showSplash() override {}
    void unloadSplash() override {}

    void formLoad() override;
    void initialize() override;
    void startMain() override;
    void fileLoad() override;
    void fileClose() override;
    bool fileInUse(const QString &path) override;
    void fileRevert(qint16 &revertTo) override;

    TreeControl *currentTree() override;
    bool isMainTree(const TreeControl *tree) override;
    void insertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                 cInfoDocuments &documents) override;
    void insertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                              cInfoDocuments &documents) override;

private:
    LoadedModel &mLoaded;
    std::unique_ptr<SessionWindow> mCommands;
    bool mHideSplash = false;
    bool mShown = false;
};

// A fresh copy of the bundled sample model, named name in a folder of its
// own, for a session to open.
QString sessionSample(const QString &name = QStringLiteral("Sample.ahp"));

// A loaded model alone and a session over it, held as a host holds its
// sessions; the session goes before the model.
class ModelSession {
public:
    ModelSession();
    ~ModelSession();
    ModelSession(const ModelSession &) = delete;
    ModelSession &operator=(const ModelSession &) = delete;

    // Opens the model file at path as a host opens it for the facilitator
    // (the login's name prompt answered "0"), with no splash.
    void open(const QString &path);

    LoadedModel loaded;
    ModelContext &model() { return loaded.model; }
    Session &session() { return *mSession; }
    Session *operator->() { return mSession.get(); }
    std::shared_ptr<Session> shared() { return mSession; }

private:
    std::shared_ptr<Session> mSession;
};

} // namespace QvTest
