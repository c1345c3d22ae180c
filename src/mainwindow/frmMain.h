// The main window of one session and the context of its open model. Each area
// of the system defines its members in its own folder (frmMain_<area>.cpp);
// this header stays light: forward declarations, no heavy includes.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QString>

class Session;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // ---- session link (automation) ---------------------------------------------
    QPointer<Session> mFrmParentSession;
    int mSessionID = -1;
    bool mWebForm = false;
    bool mAllModal = false;
    bool mPromptAssumeOK = false;
};
