// The main window's keys and timers: the window sees every key press before
// its controls (Esc, and on the priorities tab also Enter, closes the
// priorities, formula and ratings views; any key hides a forgotten wait
// cover); the focus timer hands the focus from the tab strip to the view; the
// status timer keeps the status bar on the tab under the pointer; the autosave
// timer saves unsaved changes at the chosen interval. The window holds one
// (frmMain::windowKeys()) and keeps forwarders of the members the rest of the
// program names; it reaches the window only through WindowKeysHost.
#pragma once
#include <QObject>
#include <QString>
#include <memory>

class FlexGrid;
class ModelContext;
class QLabel;
class QTimer;
class QWidget;
class TabStrip;

// What the keys and timers ask of their window; each method is named after
// the window member it reaches.
class WindowKeysHost {
public:
    virtual ~WindowKeysHost() = default;
    virtual QWidget *widget() = 0;             // the window itself
    virtual TabStrip *Tab1() = 0;
    virtual QLabel *pCover() = 0;
    virtual void pCoverOn(bool turnOn, bool hideText, const QString &text) = 0;
    virtual QTimer *tmrGridFocus() = 0;
    virtual QTimer *tmrStatusBarFromTab() = 0;
    virtual FlexGrid *Flex(int mode) = 0;      // the judgment grid of a mode, 1 to 3
    virtual FlexGrid *flxData() = 0;
    virtual bool printPreviewShown() = 0;      // mfrmPrint is loaded and visible
    virtual int mEnteredTabFrom() = 0;
    virtual bool comparingIntensities() = 0;   // the assessment's cluster is an objective's intensities
    virtual void setMDiscardTabChanges(bool discard) = 0;
    virtual void cmdRatingsTabExit_Click() = 0;
    virtual void mnuGoDataGrid_Click() = 0;
    virtual void mnuGoModelView_Click() = 0;
    virtual void setStatusBarAndToolTips(int tab) = 0;
    virtual void subShowHelpForFocus() = 0;
};

class WindowKeys : public QObject {
public:
    WindowKeys(ModelContext &m, std::unique_ptr<WindowKeysHost> host, QObject *parent);
    ~WindowKeys() override;

    void subInstallKeyPreview();             // the window sees every key press before its controls
    void subConnectTimers(QTimer *gridFocus, QTimer *statusBarFromTab, QTimer *autoSave);
    void Form_KeyPress(qint16 &KeyAscii);    // 0 on return: the key is consumed
    void tmrGridFocus_Timer();
    void tmrStatusBarFromTab_Timer();
    void tmrAutoSave_Timer();
    void subShowHelpForFocus() { w.subShowHelpForFocus(); }   // F1, seen first by the key preview
    bool mSkipTreeFocusOnce = false;         // the next focus tick on the model view leaves the focus
    qint64 mLastSaveTick = 0;                // autosave: ms tick of the last save, 0 before the first tick
    bool mSaveGuard = false;

private:
    ModelContext &m;
    std::unique_ptr<WindowKeysHost> mHost;
    WindowKeysHost &w;
    QObject *mKeyPreview = nullptr;          // sees every key press of the window first, once installed
};
