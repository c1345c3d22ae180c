// The questionnaire window: every pair of the current node's cluster on one
// row of a paper-style two-sided scale (9 .. 1 .. 9), the left element's name,
// the scale and the right element's name. Marking a scale cell is the pair's
// judgment: the window edits the shown participant's judgments of the main
// window in memory, rebuilds the main judgment grid after every change, keeps
// each pair as it was before its first change here (for Cancel and for the
// main window's "No" to recording), and hands the cluster back through the
// main window's scale synchronisation when it closes.
//
// The main window's questionnaire command shows it modally for the tree's
// selected node; the print job prints its grid as shown.
#pragma once
#include "model/records.h"
#include "output/report/QuestionnaireWindowHost.h"
#include "platform/KeyedCollection.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class FlexGrid;
class QLabel;
class QPushButton;
class QWidget;
class ToolbarControl;
class ModelContext;

class frmQuestionnaire : public QDialog {
    Q_OBJECT
public:
    // The questionnaire of the model m, asking the main window that shows it through host.
    frmQuestionnaire(ModelContext &m, std::unique_ptr<QuestionnaireWindowHost> host, QWidget *parent = nullptr);
    ~frmQuestionnaire() override;

    // The window that is loaded now, if any (the main window's answer "No"
    // to recording reverts it).
    static frmQuestionnaire *current();

    // ---- scale arithmetic ----
    // How strongly a row's left element is preferred when column c
    // (2 <= c <= 18) is marked: 11 - c left of the "1", 1 / (c - 9) right of it.
    static double scaleValue(int col);
    // The column a judgment marks (j: how strongly the left element is
    // preferred); -1 for none (j = 0). Between two scale points the nearer,
    // exactly halfway the odd one.
    static int markedColumn(double j);

    // ---- building ----
    void Form_Load();
    void subSetQuestionnaireGrid();
    void subSetQuestionnaireLabels();
    void subShowCompareType();
    // Rows none of whose scale cells is marked.
    qint16 NumMissingJudgmentsInQuest() const;

    // ---- commands ----
    void flxQuestionnaire_Click();
    void flxQuestionnaire_KeyPress(int keyAscii);
    void flxQuestionnaire_KeyDown(int keyCode);
    void cmdInvert_Click();
    void cmdCalculate_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Esc anywhere in the window.
    void Form_KeyPress(int keyAscii);
    void tlbQ_ToolClick(const QString &key);
    void RevertToOriginal();
    // Closes the window by program code: nothing is handed back.
    void unload();
    bool isUnloaded() const { return mUnloaded; }

    // ---- controls ----
    ToolbarControl *tlbQ = nullptr;
    QWidget *vsElQuestionnaire = nullptr;
    QLabel *lblComment = nullptr, *lblFactorA = nullptr, *lblVersus = nullptr, *lblFactorB = nullptr, *lblWRT = nullptr;
    FlexGrid *flxQuestionnaire = nullptr;
    QWidget *VSElasticCompareTerms = nullptr;
    QLabel *IntnLbl[6] = {};   // 1 to 5
    QPushButton *cmdInvert = nullptr, *cmdCalculate = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;

    // ---- state ----
    QString mWRT;                 // the node whose cluster is shown
    QString mCompareType;         // how this window compares it: "I", "P" or "L" (its node's type, else "I")
    QString mN1, mN2;             // the pair being handled, mN1 the smaller key
    bool mBuilding = false;
    bool mSkipNextResize = false;
    bool mSettingTools = false;
    KeyedCollection<Judgment> mcOriginalJudgments;   // pairs as before their first change here
    KeyedCollection<int> mcChangedRows, mcChangedCols;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    ModelContext &mModel;
    std::unique_ptr<QuestionnaireWindowHost> mHost;   // what the window asks of the main window
    bool mLoaded = false;
    bool mUnloaded = false;
    // The main window's change flags before the window's first change, and
    // whether anything other than judgments may have changed since.
    bool mFlagsKept = false;
    bool mNotSavedBefore = false, mJdgChangedBefore = false;
    bool mOtherChange = false;
    bool mChangedHere = false;      // a judgment or the comparison type changed here since opening or the last revert
    int mReverts = 0;               // reverts so far
    QSize mOpenSize;                // as it opened, grown to its texts
    double mGridFontAtOpen = 0;     // the grid's font size then, points
    int mNameWidthAllowance = 30;   // twips off each name column: 30, or 170 with a scroll bar

    void createControls();
    void createTools();
    void keepFlagsBeforeFirstChange();
    bool judgmentGuard();
    void subRecordJudgmentFromGrid(bool erase);
    void orderPairOfRow(int row);
    QString pairKey() const;
    void markRow(int row, int col);
    void setBorder(bool on);
    void fitColumns();
    void setNameWidths(int allowance);
    void openWideEnoughForNames();
    void layoutWindow();
    void fitLabelHeight(QLabel *label);
    void subHandBackJudgments();
    void subCalculate();
    void subSetCompareType(int n);
    void subEditInformation();
    void subEditJudgmentNote();
    void subGo(int tab);
    void subGoModelView();
    bool subPrintPreview();   // false when the job printed nothing
    void subPrint();
    void rebuildMainGrid();
    void setTypeTools(int n);
};
