// The host of a program's session: a main window of its own, whose events
// reach the session and whose members do the work.
#include "automation/Session.h"
#include "automation/SessionHost.h"
#include "common/ProcessState.h"
#include "hierarchy/HierarchyCommands.h"
#include "assessment/AssessmentCommands.h"
#include "shell/TabSupport.h"
#include "mainwindow/SessionWindow.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/StartingUpHostOver.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"

#include <QLabel>
#include <QPointer>

class SessionHostOverMain final : public SessionHost {
public:
    SessionHostOverMain() : mFm(new frmMain()), mCommands(sessionWindow(*mFm)) {}

    ModelContext *model() override { return mFm ? &mFm->model() : nullptr; }
    frmMain *window() override { return mFm.data(); }
    SessionWindow &commands() override { return *mCommands; }
    HierarchyCommands &hierarchy() override { return mFm->hierarchyCommands(); }
    AssessmentCommands &assessment() override { return *mFm->assessment(); }
    QString selectedKey() override { return Tabs::selectedKey(*mFm); }

    void attach(Session &s) override {
        mFm->mFrmParentSession = &s;
        // The window's events reach the session synchronously, in the order raised.
        QObject::connect(mFm, &frmMain::frmMainEvent, &s, &Session::onFrmMainEvent, Qt::DirectConnection);
        QObject::connect(mFm, &frmMain::frmMainPIDchanged, &s, &Session::onFrmMainPIDchanged, Qt::DirectConnection);
        QObject::connect(mFm, &frmMain::frmMainActiveSessionChanged, &s, &Session::onFrmMainActiveSessionChanged,
                         Qt::DirectConnection);
        QObject::connect(mFm, &frmMain::frmMainSessionModelChanged, &s, &Session::onFrmMainSessionModelChanged,
                         Qt::DirectConnection);
        QObject::connect(mFm, &frmMain::frmMainCurrentNodeChanged, &s, &Session::onFrmMainCurrentNodeChanged,
                         Qt::DirectConnection);
        QObject::connect(mFm, &frmMain::frmMainActiveSessionClosed, &s, &Session::onFrmMainActiveSessionClosed,
                         Qt::DirectConnection);
        QObject::connect(mFm, &frmMain::frmMainTVDragDropFromAnotherSession, &s,
                         &Session::onFrmMainTVDragDropFromAnotherSession, Qt::DirectConnection);
        mFm->Form_Load();   // hidden; now the current main window
    }
    void detach(Session &s) override {
        if (!mFm) return;
        unloadSplash();
        mFm->disconnect(&s);
        mFm->hide();
        // No module may reach a window whose session has ended.
        if (gProcess().gfrmMain == mFm) gProcess().gfrmMain = nullptr;
        // The session may end inside one of its window's own event handlers (a
        // host ending it from an event): the window goes once control is back in
        // the event loop.
        mFm->deleteLater();
    }

    QWidget *promptParent() override { return mFm.data(); }
    void showWindow(bool modal) override { mFm->subShowWindow(modal); }
    void show() override { mFm->show(); }
    void hide() override { mFm->hide(); }
    bool isVisible() override { return mFm->isVisible(); }
    void setTag(const QString &tag) override { mFm->setProperty("Tag", tag); }
    bool coverShown() override { return mFm->pCover && mFm->pCover->isVisible(); }
    void coverOff() override { mFm->pCoverOn(false); }
    bool hideSplashScreen() override { return mFm->mbHideSplashScreen; }
    void setHideSplashScreen(bool value) override { mFm->mbHideSplashScreen = value; }
    void showSplash() override {
        if (!mFm->mFrmSplash) mFm->mFrmSplash = new frmSplash();
        mFm->mFrmSplash->show();
    }
    void unloadSplash() override {
        if (!mFm || !mFm->mFrmSplash) return;
        mFm->mFrmSplash->hide();
        mFm->mFrmSplash->deleteLater();
        mFm->mFrmSplash = nullptr;
    }

    void formLoad() override { StartingUpOver::subFormLoad(*mFm); }
    void initialize() override { ModelLoadingOver::Initialize(*mFm); }
    void startMain() override { StartingUpOver::main(*mFm); }
    void fileLoad() override { ModelLoadingOver::subFileLoad(*mFm); }
    void fileClose() override { FileCommandsOver::mnuFileClose_Click(*mFm); }
    bool fileInUse(const QString &path) override { return FileCommandsOver::fcnFileInUse(*mFm, path); }
    void fileRevert(qint16 &revertTo) override { RevertingOver::subDoFileRevert(*mFm, revertTo); }

    TreeControl *currentTree() override { return mFm->mtv; }
    bool isMainTree(const TreeControl *tree) override { return tree == mFm->TV1 || tree == mFm->TV2; }
    void insertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                 cInfoDocuments &documents) override {
        mFm->hierarchyCommands().QvcInsertCollectionOfNodesBelowCurrentNode(plex, judgments, altPriorities, documents);
    }
    void insertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                              cInfoDocuments &documents) override {
        mFm->hierarchyCommands().QvcInsertCollectionOfNodesAtCurrentNode(plex, judgments, altPriorities, documents);
    }

private:
    QPointer<frmMain> mFm;
    std::unique_ptr<SessionWindow> mCommands;
};

std::unique_ptr<SessionHost> sessionHostOverMain() { return std::make_unique<SessionHostOverMain>(); }
