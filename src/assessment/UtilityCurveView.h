// The utility-curve tab (tab 9): the editor of an increasing or decreasing
// curve's range, shape and direction, and its plot, which the mouse bends. The
// main window creates it into the tab's page. The curve being edited (mLow,
// mHigh, mn, mLinear, mDecreasing) is the editor's own: the tab's entry loads
// it from the objective's formula and Apply stores it back.
#pragma once
#include <QObject>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "assessment/UtilityCurvePlot.h"

class ChangeFollower;
class FormulaViewHost;
class ModelContext;
struct llCritFormula;
class frmMain;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QPainter;
class QRectF;

// The plot's surface: it keeps what was last drawn on it until the next drawing.
class UtilityCurveCanvas : public QWidget {
    Q_OBJECT
public:
    explicit UtilityCurveCanvas(QWidget *parent = nullptr);
    QPixmap picture;   // what was drawn last; shown on every repaint

signals:
    void mouseDown(int button, QPointF pos);
    void mouseMove(int button, QPointF pos);
    void mouseUp(int button, QPointF pos);
    void resized();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool event(QEvent *e) override;
};

class UtilityCurveView : public QObject {
    Q_OBJECT
public:
    UtilityCurveView(frmMain &m, std::unique_ptr<FormulaViewHost> host);
    ~UtilityCurveView() override;
    void subCreateControls(QWidget *page);

    // Controls.
    QGroupBox *frameUtilityIncDec = nullptr;
    QRadioButton *rbIncDec[2] = {nullptr, nullptr};
    QCheckBox *chkLinear = nullptr;
    QLineEdit *txtHigh = nullptr, *txtLow = nullptr;
    QPushButton *cmdUCApply = nullptr, *cmdUtilityTabExit = nullptr;
    QLabel *vsElucCaption = nullptr;
    UtilityCurveCanvas *picUC = nullptr;
    QLabel *lblXYcoordinates = nullptr;

    UtilityCurvePlot plot;

    // Editor state besides the curve.
    bool mUCPlotFailed = false;                    // the last computation of points failed
    float mUCPrevHigh = 0, mUCPrevLow = 0;         // each box's value before its last commit
    float mUCHighOnFocus = 0, mUCLowOnFocus = 0;   // each box's value when it got the focus, or at its commit
    bool mUCApplied = false;                       // applied since the tab was last closed
    bool mUCDragging = false;                      // drawing held: a press on the plot, until the fit ends or Apply

    // Events of the controls (the program calls them as the controls would).
    void txtHigh_Change() { filterLastCharacter(txtHigh); }
    void txtLow_Change() { filterLastCharacter(txtLow); }
    void txtHigh_GotFocus();
    void txtLow_GotFocus();
    void txtHigh_LostFocus();
    void txtLow_LostFocus();
    // The editor holds an edit of its own not recorded yet (a box being
    // committed, a bend under way, a change applied or typed).
    bool holdsOwnEdit() const;

    void cmdUCApply_Click();
    void chkLinear_Click();
    void rbIncDec_Click(int index);
    void cmdUtilityTabExit_Click();
    void QVCrecordUtilityCurveChanges();
    // A save or the recovery takes the curve being edited on the tab, typed,
    // applied or bent and not yet recorded, as Close records it; the tab
    // stays up with the curve, which is now the stored one.
    void takeOpenEdit();

    // The plot: points, set-up of the frame and drawing.
    void setDataForPlot(int numPoints);
    void subSetupAndDrawUtilCurve();
    void subDrawCurve();
    // The curve drawn onto another surface (a printed page), rect in twips.
    void subDrawUtilCurve(QPainter &painter, const QRectF &rect);
    void picUC_Resize();

    // The mouse on the plot (positions in the canvas's pixels).
    void picUC_MouseDown(int button, const QPointF &pos);
    void picUC_MouseMove(int button, const QPointF &pos);
    void picUC_MouseUp(int button, const QPointF &pos);

    // The number pattern for the stored Low and High.
    static QString fmtString(float v);
    // The stored texts of the curve being edited, in the C locale.
    static QString storedLowHigh(float v);
    static QString storedCurvature(float n, float low, float high);

    // The largest number of bending steps of one release; a fit that has not
    // reached the point by then ends with the curve it has.
    static constexpr int kMaxFitSteps = 200;
    static constexpr int kFitPoints = 1500;   // the points of each step of a fit

    // The curve being edited: its range, curvature (in data units) and shape.
    float mLow = 0, mHigh = 1, mn = 0;
    bool mLinear = true, mDecreasing = false;

private:
    frmMain &m;
    ModelContext &model;   // the same window's model
    std::unique_ptr<FormulaViewHost> mHost;   // the window's services the editor runs
    bool mFiltering = false;     // the filter is removing a character
    bool mCommitting = false;    // a box is being committed
    bool mFitting = false;       // a release is bending the curve
    // Shows the formula's curve changed elsewhere while the tab is up and
    // holds no edit of its own.
    ChangeFollower *mFollower = nullptr;
    void followChanges();
    // The curve of the formula, changed elsewhere, loaded into the editor as
    // the tab's entry loads it (its direction, range, 0 to 1 where it has
    // none, and shape), shown in the boxes and drawn; the controls set
    // quietly, so that the loading is no edit of the user's.
    void showChangedCurve(const llCritFormula &f);
    void filterLastCharacter(QLineEdit *box);
    void commitHigh();
    void commitLow();
    void showInBox(QLineEdit *box, float v);
    void recordCurve(bool leaveTab = true);
    bool holdsACurve();
    void leaveFormulaAsItWas();
    bool curveUnchanged();       // the curve is still the stored one
    void showReadout(const QPointF &pos);
    // The points for the editor's curve; on failure the message, and with
    // putBackRange the range before the failing edit.
    bool computePoints(int numPoints, bool putBackRange);
    void fitThrough(const QPointF &pos);
};
