// The alternatives plot window: one chart of the open model's alternatives,
// drawn when the window loads: 1 the alternatives' priorities (totals, or the
// values under the data grid's current column), 2 one alternative's values
// under the covering objectives, 3 benefits against costs with a name beside
// every point. It reads the main window's model and grid and writes nothing
// back; the grid's current cell counts only while the grid is the view
// shown: from the model view the totals are the synthesis from the goal and
// the single alternative the one current beside the tree. Its toolbar
// redraws chart 1, prints, copies, helps and closes; range boxes below the
// chart set the visible range or the axis ranges.
#pragma once
#include <QDialog>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <memory>
#include <vector>

class ModelContext;
class PlotAlternativesHost;
class QAction;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QValueAxis;
class QXYSeries;

class frmPlotAlternatives : public QDialog {
    Q_OBJECT
public:
    frmPlotAlternatives(ModelContext &model, std::shared_ptr<PlotAlternativesHost> host, QWidget *parent = nullptr);
    ~frmPlotAlternatives() override;

    void Form_Load();

    // Drawing.
    bool fcnPlotChosenKind();
    void subPlotPriorities(qint16 mode);   // 1 totals, 2 (or 0) the current column
    void PlotSingleAlternative();
    void subPlotBenefitsVsCosts();

    // Commands: 1 Totals Column, 2 Current Column, 3 Help, 4 Close.
    void cfxPlotAlts_ToolCommand(int command);
    void cfxPlotAlts_Scrolled();
    void cmdApply_Click();
    // Checks of the range boxes: the last character typed, and the text when
    // the box is left (true: the focus must stay).
    void txtRange_Change(QLineEdit *box);
    bool txtRange_Validate(QLineEdit *box);

    // What the chart shows, for the window's own commands and for tests.
    QChart *chart() const { return mChart; }
    QChartView *chartView() const { return cfxPlotAlts; }
    QXYSeries *series() const { return mSeries; }
    QValueAxis *valueAxis() const { return mAxisY; }   // axis 0
    QValueAxis *pointAxis() const { return mAxisX; }   // axis 2
    QStringList pointLabels() const { return mPointLabels; }       // one per point
    QStringList shownPointLabels() const;                          // those the axis lays out now
    QList<QGraphicsSimpleTextItem *> nameLabels() const { return mLabels; }
    QToolBar *toolbar() const { return mToolbar; }
    QStringList toolbarCommands() const;
    bool allValuesZero() const { return mAllValuesZero; }

    QGroupBox *fraViewAlts = nullptr;
    QGroupBox *fraScaleAxises = nullptr;
    QLineEdit *txtFrom = nullptr;
    QLineEdit *txtTo = nullptr;
    QLineEdit *txtZoomIn[5] = {};   // 1 to 4
    QPushButton *cmdApply = nullptr;

    static constexpr int HelpContext = 93;
    // The 16 colours of chart 1's points.
    static QColor paletteColor(int point);

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void sizeForPointLabels();
    void growForChartTexts();
    void settleChart();
    void subPlaceWindow();
    void subSetupChartToolbar(int kind);
    void resetChart(bool line);
    void setPointAxisLabels(const QStringList &labels);
    void showVisibleLabels();
    void setRoundValueRange(double top);
    void setVisibleRange(double from, double to);
    void setTitles(const QString &title, const QString &yTitle, const QString &xTitle);
    void placeLabels();
    void printChart();
    void copyChart();
    void saveTotals();
    std::vector<double> synthesisFromGoal() const;
    int currentColumn() const;          // the data grid's current column there, else the totals column
    QString singleAlternative() const;  // the AID chart 2 plots
    void savePlacement();

    ModelContext &mModel;
    std::shared_ptr<PlotAlternativesHost> mHost;
    PlotAlternativesHost &m;
    int mPlotWhat = 0;
    bool mFromDataGrid = false;   // opened while the data grid is the view shown
    QChartView *cfxPlotAlts = nullptr;
    QChart *mChart = nullptr;
    QXYSeries *mSeries = nullptr;
    QValueAxis *mAxisY = nullptr;
    QValueAxis *mAxisX = nullptr;
    QToolBar *mToolbar = nullptr;
    QStringList mPointLabels;
    QList<QGraphicsSimpleTextItem *> mLabels;
    QStringList mLabelTexts;
    std::vector<QPointF> mLabelPoints;
    std::vector<double> mTotals;   // 1..N: this model's totals when the window opened
    double mLastScrollMin = 0;
    bool mAllValuesZero = false;
    bool mSavedGridRedraw = true;
    bool mValidating = false;
    bool mPlacementSaved = false;
    bool mPlacingPointLabels = false;
    bool mGrownForTexts = false;
};

namespace PlotAlternatives {
// The plot of the kind mPlotWhat asks for, shown modally; " No alternatives"
// when the model has none.
void subPlotAlternatives(ModelContext &model, std::shared_ptr<PlotAlternativesHost> host);
} // namespace PlotAlternatives
