// The coordinator of the sensitivity windows of one main window. It holds
// every number they show: the priorities handed over by the main window's
// sensitivity command, the working copies that a weight drag changes, the
// criteria's current and home weights, the alternatives' names, costs and
// colours. It opens, arranges, closes and repaints its five windows, which
// reach each other only through it.
//
// Indexes: criteria 1..mNumCrit, alternatives 1..mNumAlt, criterion 0 the
// overall priority; element 0 of every array exists and stays empty. An index
// outside an array throws QvError (SubscriptOutOfRange).
//
// The coordinator works on the numbers it was handed for its own model: its
// synthesis mode, its main window and its windows, never those of whichever
// main window happens to be current. What it asks of that window (the person
// box, the owner of its questions, the not-available message) goes through
// the sensitivity commands' host it is made with; a coordinator made without
// a model and a host (the graphs' own tests) asks nothing.
#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

class ModelContext;
class QPainter;
class SensWindow;
class SensitivityHost;
class QWidget;

// The kinds of sensitivity window, the index of frmSens and frmLoaded.
enum SensitivityWindowKind {
    kindPerformance = 1,
    kindDynamic = 2,
    kindGradient = 3,
    kindDifference = 4,
    kindTwoD = 5
};

class SensClass : public QObject {
    Q_OBJECT
public:
    explicit SensClass(QObject *parent = nullptr);
    // The coordinator of the main window whose model and sensitivity host these are.
    SensClass(ModelContext &model, SensitivityHost &host, QObject *parent = nullptr);
    ~SensClass() override;

    // The model of the main window that owns the coordinator, or none.
    ModelContext *model() const { return mModel; }
    // The window's model and host are going: from now on the coordinator asks neither.
    void letGoOfOwner();

    // ---- public members the windows read and write ----
    int mPerfUpdateNeeded = 0;
    int mSS = 0;                          // 0 the handover order, -1 sorted by overall priority
    bool mUpdateChanges = false;          // a repaint relay runs
    QVariant mLeftBorderMargin, mBottomBorderMargin, mRightBorderMargin, mTopBorderMargin;
    bool mInitialized = false;            // the working arrays are built
    qint32 mLastY = 0, mLastX = 0;
    int mNumCrit = 0;
    int mNumAlt = 0;
    int mNNmax = 0;                       // what the windows size their own arrays for
    float mMymult = 0.0f;                 // top of the vertical priority scale
    int mTickDivisor = 0;
    int mChld = 0;                        // the criterion whose weight changes
    int mLegendOn = 0;
    QString mGlossWidth;
    int mOverlapAlt = 0;
    int mNumOfChars = 0;
    int mPatternsOn = 0;
    bool mIE = false;
    bool mPrintingDynamic = false;
    QString mTypeSens;
    QString mForNodesBelow;
    int mSynIdeal = 0;                    // non-zero ideal, 0 distributive
    QString gGraphToPrint;
    bool gSensPrintingOn = false, gPrintToPrinter = false, gPrintToFile = false, gCopyToClipboard = false;
    bool gfrmPrintLoaded = false;
    int vpOrientation = 0;
    // The print page while a graph is composed onto it (twips), and the mapping
    // of window points onto it.
    QPainter *mPrintPage = nullptr;
    double mPrintLeftMargin = 0, gPrintScale = 1, gPrintScaleY = 1, gPrintTop = 0;
    double mPrintRight = 0;   // the page's right margin (twips); 0 for no limit

    // ---- handover and set-up ----
    void passData(int NumAlt, int NumCrit, const std::vector<std::vector<float>> &Priority,
                  const std::vector<QString> &Costs, const std::vector<QString> &AltName,
                  const std::vector<bool> &LnlInfeas, const std::vector<QString> &Ssens, const std::vector<float> &OW,
                  bool SynIdeal, const QString &WRT, const QString &ForNodesBelow, const QString &kind);
    // The model's figures for the same analysis, taken again after the model
    // changed under the open windows (the follower of the sensitivity
    // commands): figures that differ from those held become the home of
    // every window, which draws them afresh. False, with nothing taken, when
    // the counts are not those the windows were built for.
    bool takeModelFigures(int NumAlt, int NumCrit, const std::vector<std::vector<float>> &Priority,
                          const std::vector<QString> &Costs, const std::vector<QString> &AltName,
                          const std::vector<bool> &LnlInfeas, const std::vector<QString> &Ssens, const std::vector<float> &OW);
    void Initialize1(const QString &Stype = QString());
    void Initialize2();
    QVariant ModelName() const { return mModelName; }
    void setModelName(const QVariant &name) { mModelName = name.toString(); }

    // ---- arrays ----
    float OrigPriorities(int i, int j) const;
    void setOrigPriorities(int i, int j, float v);
    float Priority(int i, int j) const;
    void setPriority(int i, int j, float v);
    // The working priorities: the rows as handed over, undivided in ideal
    // mode as well, so that the overall row stays the weighted sum of the
    // criteria's rows as a weight moves, and its division by its sum is the
    // ideal synthesis at the weights then.
    float UNPriority(int i, int j) const;
    void setUNPriority(int i, int j, float v);
    float SAVEPriority(int i, int j) const;
    void setSAVEPriority(int i, int j, float v);
    float C3(int i, int j) const;
    void setC3(int i, int j, float v);
    float OrigWeights(int i) const;
    void setOrigWeights(int i, float v);
    float OW(int i) const;
    void setOW(int i, float v);
    float w(int i) const;
    void setW(int i, float v);
    QString AltName(int i) const;
    void setAltName(int i, const QString &v);
    QString Ssens(int i) const;
    void setSsens(int i, const QString &v);
    QString ObjName(int i) const;
    void setObjName(int i, const QString &v);
    QString AltInfeas(int i) const;            // "True" or "False"
    void setAltInfeas(int i, const QString &v);
    QString LnlInfeas(int i) const;            // "True" or "False"
    void setLnlInfeas(int i, const QString &v);
    QString Costs(int i) const;
    void setCosts(int i, const QString &v);
    int Color(int i) const;
    void setColor(int i, int v);
    int NumObj() const { return int(mObjName.size()) - 1; }
    // The colour alternative j is drawn in: the palette colour of Color(j)
    // for 1 to 9, the colour of C3 from 10 on.
    QColor altColor(int j) const;
    // What criterion i's drawn row times its weight adds to the drawn overall
    // row, per unit: 1 in distributive mode; in ideal mode, where each row is
    // drawn divided by its own sum, that sum over the overall row's sum. The
    // parts of an alternative's overall priority, w(i) x Priority(i, j) x
    // overallShare(i), add up to Priority(0, j) in both modes.
    float overallShare(int i) const;

    // ---- weight algebra ----
    void AltWeightsCalc(float &delta);
    // The overall row as the windows draw it (1..mNumAlt) were criterion c's
    // weight x and the others kept their proportions: what AltWeightsCalc
    // leaves in Priority(0, j) at that weight, without moving any. In ideal
    // mode the row is divided by its sum at that weight, so it is no straight
    // line of x.
    std::vector<float> overallAtWeight(int c, float x);
    void CritWeightsCalc(float delta, int chld);
    void setWeightsBack();
    void resetPriority();
    void HomeJudgments();
    // AAray is indexed (row, column) from 1.
    void Get_Y_Scale_Multiplier(const std::vector<std::vector<float>> &AAray, int NumCols, int numRows);
    static float scaleTop(float largest);

    // ---- windows ----
    void DoIt(const QString &Stype);
    void Window(const QString &what);
    void ArrangeWindows(int WindowFormat = 1);
    void CloseAllSensWindows();
    void Update_Screens(qint32 WindowID = 0);
    SensWindow *frmSens(int i) const;
    void setFrmSens(int i, SensWindow *window);   // a window of kind i; null fails
    QVariant frmLoaded(int i) const;
    void setFrmLoaded(int i, const QVariant &value);
    static QVariant SensFrmNumber(const QString &formName);
    void SetMenuVisible() {}
    void UpdateStatusBar(const QVariant &, const QString &) {}
    void ToggleSort();
    void subArrangeLegendLabels(SensWindow &window);

    // The windows of this coordinator that are loaded, in the order they loaded.
    QList<SensWindow *> loadedWindows() const;
    // The screen factor ArrangeWindows last recognised (0 before any).
    double screenFactor() const { return mScreenFactor; }
    // What the graphs take from the main window, empty or nothing without
    // one: the text of its person box, its reference path, whether all its
    // windows are modal, and a pass of its own event pump.
    QString mainPersonText() const;
    QString mainWRT() const;
    bool allModal() const;
    void pumpMainEvents() const;

signals:
    // The last open window closed.
    void allWindowsClosed();

private:
    void allocate();
    void takeOriginals(int NumAlt, int NumCrit, const std::vector<std::vector<float>> &Priority,
                       const std::vector<QString> &Costs, const std::vector<QString> &AltName,
                       const std::vector<bool> &LnlInfeas, const std::vector<QString> &Ssens, const std::vector<float> &OW);
    void rebuildShown();
    void sendToWindows(const QString &word, const QList<SensWindow *> &windows);
    void openWindow(int kind, bool modal, bool onlyLoad);
    void notAvailable(int kind);
    // The window of a kind, or the message that this build has none.
    void openIfAvailable(int kind, bool modal, bool onlyLoad);
    // The kinds of the four graphs this build has; told when it has none.
    QList<int> fourAvailable();
    // The loaded ones of the four windows shown, kinds 1, 2, 4 and 3 in turn.
    void showFour(const QList<int> &kinds);
    // Each criterion's priorities of the alternatives scaled to sum to one (the ideal mode).
    void normalisePriorities();
    void setMainSensOpen(bool open);
    // What a drag of one criterion starts from: the other weights' shares and
    // each alternative's overall priority without that criterion, so that a
    // weight moved to 0 or 1 and back returns exactly where it was.
    struct DragBase {
        bool valid = false;
        int chld = 0;
        std::vector<float> share;   // per criterion, of 1 - w(chld)
        std::vector<float> rest;    // per alternative
    };
    void ensureBase(int chld);
    DragBase mBase;

    // The owner's widget: the parent of the questions, its screen, its visibility.
    QWidget *ownerWidget() const;

    ModelContext *mModel = nullptr;
    SensitivityHost *mHost = nullptr;
    QString mModelName;
    double mScreenFactor = 0;
    std::vector<std::vector<float>> mOrigPriorities, mPriority, mUNPriority, mSAVEPriority;
    std::vector<std::vector<int>> mC3;
    std::vector<float> mOrigWeights, mOW, mW;
    std::vector<QString> mOrigAltName, mAltName, mObjName, mSsens, mOrigCosts, mCosts;
    std::vector<bool> mAltInfeas, mLnlInfeas;
    std::vector<int> mColor;
    std::array<QPointer<SensWindow>, 6> mWindows;
    std::array<int, 6> mLoaded{};
};

// The coordinator of the current main window.
extern QPointer<SensClass> gSensClass;

namespace SensLayout {

// The screen factor of a screen size in pixels: 1 for the sizes the window
// layout was made for, 1.28 for 800 x 600, else the factor seen before.
double screenFactor(const QSize &pixels, double previous);
// Where ArrangeWindows puts n windows on a screen of W by H twips; empty when
// n is not 2 to 5 (nothing moves). fifthLeft is window 5's Left before.
std::vector<QRect> arrange(int n, int W, int H, double factor, int fifthLeft = 0);

// A legend label's place in twips.
struct LegendBox {
    double left = 0, top = 0, width = 0, height = 0;
};
// Stacks labels 1..n (boxes[0] unused): the places from the lowest label on
// the screen upwards; with overlap false each label that reaches into the
// one below is moved up onto it. Returns the label indexes in that order.
std::vector<int> arrangeLegend(std::vector<LegendBox> &boxes, bool overlap);

} // namespace SensLayout
