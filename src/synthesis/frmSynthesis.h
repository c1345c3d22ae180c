// The synthesis window: the overall priorities of one synthesis of the open
// model, as a summary (a heading and one row per result with its priority
// and a bar) and as details down the levels of the hierarchy.
//
// It is made over the model it shows and the host of the main window it
// asks for the rest (SynthesisWindowHost). A main window owns at most one, in
// frmMain::mFrmSynthesis. The opener sets mParentFrmMain and mSynWhat, then loads the window (Load, which fills the
// summary) and shows it, or uses it unseen (copying the summary). Closing by
// any means (menu, Esc, Enter, the close box, done()) unloads it: the
// placement is saved and the window can be loaded again.
#pragma once
#include "synthesis/SynthesisDetailsOwner.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ChangeFollower;
class FlexGrid;
class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolBar;
class ModelContext;
class SynthesisWindowHost;
class TabStrip;
class frmMain;

class frmSynthesis : public QDialog, public SynthesisDetailsOwner {
    Q_OBJECT
public:
    frmSynthesis(ModelContext &model, std::unique_ptr<SynthesisWindowHost> host, QWidget *parent = nullptr);
    ~frmSynthesis() override;

    // The process-wide window that the debug command shows as it stands,
    // made over the model and host of the first to ask.
    static frmSynthesis *defaultInstance(ModelContext &model, std::unique_ptr<SynthesisWindowHost> host);
    // Process-wide: printing or a print preview is being prepared. While it
    // or the model report (Engine::calcState().gPrintingModelReport) is on,
    // the window leaves the pointer, the covers and its closing message alone.
    static bool &gPrintingOn();

    // ---- set by the opener, read by the fills and by printing ----
    qint16 mSynWhat = 0;             // 1 from the goal, 2 from the current node, 3 through level 2; 0 nothing
    QPointer<frmMain> mParentFrmMain;
    bool mAbort = false;             // a fill could not show a result
    bool mPrintSynthesisOn = false;  // the window's print command is running
    int mLevels = 0;                 // levels of the last fill
    int mNumResults = 0;             // results of the last summary
    std::vector<double> mPriorities; // 0..mNumResults as the summary lists them
    QString mAltsCaption;            // heading of the details' alternatives column
    QString mSummaryText;            // the summary as clipboard text

    // ---- controls ----
    QMenuBar *menuBar = nullptr;
    QAction *mnuFilePrint = nullptr, *mnuFilePrintPreview = nullptr, *mnuFileClose = nullptr;
    QAction *mnuEditCopyToClipboard = nullptr, *mnuEditPivotTableCreate = nullptr;
    QToolBar *tbSynthesis = nullptr;
    QAction *tbFontUp = nullptr, *tbFontDown = nullptr;   // buttons 1 and 2
    QWidget *frmSynthButtons = nullptr;
    QRadioButton *optSynIdeal[3] = {nullptr, nullptr, nullptr};   // 1 distributive, 2 ideal
    TabStrip *TabSynthesis = nullptr;                // 0 summary, 1 details
    QStackedWidget *vsElSynTabHolder = nullptr;      // one page per tab
    QWidget *vsElSynSummaryFlx = nullptr;            // the summary page
    QPushButton *cmdPrioritiesSort[3] = {nullptr, nullptr, nullptr};   // name, priority, unsort
    FlexGrid *flxSynSummaryCaptions = nullptr;
    FlexGrid *flxSynSummary = nullptr;
    QWidget *vsElSynSummary = nullptr;               // holds the summary grid; lays it out on resize
    QWidget *vsElSynDetails = nullptr;               // the details page
    class SynthesisDetails *mDetails = nullptr;      // the details view inside it, when there is one
    QLabel *pSynCover = nullptr;                     // the window's wait cover

    // ---- lifecycle ----
    void Load();                        // runs Form_Load unless the window is loaded
    bool isLoaded() const { return mLoaded; }
    void unloadWindow();                // closes and unloads, as the close command does
    void Form_Load();
    void Form_QueryUnload();
    void mnuFileClose_Click();
    void Form_KeyPress(int &KeyAscii);  // Esc and Enter close the window
    void Form_Activate() {}

    // ---- mode, tabs, fonts, layout, cover ----
    void optSynIdeal_Click(int Index);
    void TabSynthesis_Switch(int OldTab, int NewTab, bool &Cancel);
    int currentTab() const override;
    void setCurrentTab(int tab) override;
    void tbSynthesis_ButtonClick(int Button);
    void vsElSynSummary_ResizeChildren();
    void SynCoverOn(bool turnOn, bool blankCaption, const QString &message = QString());

    // ---- summary ----
    void subSynthesisSummary();
    void cmdPrioritiesSort_Click(int Index);

    // ---- the details view, copy and print (reached through the details view) ----
    void subSynthesisDetails();
    FlexGrid *flxSynDetails() const;
    void mnuEditCopyToClipboard_Click();
    void mnuFilePrint_Click() override;
    void mnuFilePrintPreview_Click() override;
    void mnuEditPivotTableCreate_Click();

    // The model the fills read and the host of its main window.
    ModelContext &model() const override { return mModel; }
    SynthesisWindowHost &host() const { return *mHost; }

    // ---- what the details view reads and sets (SynthesisDetailsOwner) ----
    qint16 synWhat() const override { return mSynWhat; }
    QString altsCaption() const override { return mAltsCaption; }
    void setAbort(bool abort) override { mAbort = abort; }
    void setLevels(int levels) override { mLevels = levels; }
    QWidget *ownerWidget() override { return this; }

public:
    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void doEvents(bool guardMain);
    // While loaded the window follows its model's changes: what the summary
    // and the details show is filled again once the command that changed
    // it is done. Made by the load, dropped by the unload.
    void followModel();
    void redrawFollowed();
    void setCaptionsHeight(int twips);
    void fitCaptions();

    ModelContext &mModel;
    const std::unique_ptr<SynthesisWindowHost> mHost;
    bool mLoaded = false;
    QPointer<ChangeFollower> mFollower;
    bool mRedrawing = false;   // the follower fills: the opening's note of judgments missing stays unsaid
    bool mIgnoreTabSwitch = false;
    bool mInLayout = false;
};
