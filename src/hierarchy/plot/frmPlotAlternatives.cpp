#include "hierarchy/plot/frmPlotAlternatives.h"
#include "hierarchy/plot/PlotAlternativesHost.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/Registry.h"
#include "datagrid/DataGridTotals.h"
#include "engine/ModelSynthesis.h"
#include "engine/Synthesis.h"
#include "help/Help.h"
#include "shell/TabSupport.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <exception>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"

namespace {

const QString kPlacement = QStringLiteral("PlotAltsWindow");
const QString kTitle = QStringLiteral("Quorvane");

// A number as the range boxes hold it.
std::optional<double> boxNumber(const QLineEdit *box) { return Conv::fcnParseNumber(box->text(), QLocale::c()); }

QString label15(const QString &text) { return text.trimmed().left(15); }

QFont titleFont() {
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

// The chart view: arrow keys scroll the chart, as its scroll bar would.
class PlotView : public QChartView {
public:
    using QChartView::QChartView;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Left) return chart()->scroll(-20, 0);
        if (event->key() == Qt::Key_Right) return chart()->scroll(20, 0);
        QChartView::keyPressEvent(event);
    }
};

} // namespace

QColor frmPlotAlternatives::paletteColor(int point) {
    static const QColor palette[16] = {
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255)};
    return palette[point <= 15 ? point : point % 15];
}

frmPlotAlternatives::frmPlotAlternatives(ModelContext &model, std::shared_ptr<PlotAlternativesHost> host, QWidget *parent)
    : QDialog(parent), mModel(model), mHost(std::move(host)), m(*mHost) {
    setWindowTitle(QStringLiteral("Plot Alternatives"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(651, 461);   // 9765 x 6915 twips
    mPlotWhat = qint16(m.plotWhat());
    // The data grid's current cell says what to plot only while the grid is the view shown.
    mFromDataGrid = m.dataGridShown();

    mToolbar = new QToolBar(this);
    mChart = new QChart();
    mChart->legend()->hide();
    cfxPlotAlts = new PlotView(mChart, this);
    cfxPlotAlts->setRenderHint(QPainter::Antialiasing);
    cfxPlotAlts->setFocusPolicy(Qt::StrongFocus);

    fraViewAlts = new QGroupBox(QStringLiteral("View Alternatives"), this);
    txtFrom = new QLineEdit(QStringLiteral("1"), fraViewAlts);
    txtTo = new QLineEdit(QStringLiteral("1"), fraViewAlts);
    auto *viewRow = new QHBoxLayout(fraViewAlts);
    viewRow->addWidget(new QLabel(QStringLiteral("From:"), fraViewAlts));
    viewRow->addWidget(txtFrom);
    viewRow->addWidget(new QLabel(QStringLiteral("To:"), fraViewAlts));
    viewRow->addWidget(txtTo);

    fraScaleAxises = new QGroupBox(this);
    auto *scaleRow = new QHBoxLayout(fraScaleAxises);
    const char *const captions[5] = {nullptr, "X min", "X max", "Y min =", "Y max ="};
    for (int i = 1; i <= 4; ++i) {
        auto *label = new QLabel(QString::fromLatin1(captions[i]), fraScaleAxises);
        txtZoomIn[i] = new QLineEdit(fraScaleAxises);
        scaleRow->addWidget(label);
        scaleRow->addWidget(txtZoomIn[i]);
        if (i <= 2) {
            label->hide();
            txtZoomIn[i]->hide();
        }
    }
    fraScaleAxises->hide();

    cmdApply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply->setDefault(true);
    cmdApply->setAutoDefault(true);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fraViewAlts);
    bottom->addWidget(fraScaleAxises);
    bottom->addWidget(cmdApply, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 4);
    layout->addWidget(mToolbar);
    layout->addWidget(cfxPlotAlts, 1);
    layout->addLayout(bottom);

    for (QLineEdit *box : {txtFrom, txtTo, txtZoomIn[1], txtZoomIn[2], txtZoomIn[3], txtZoomIn[4]}) {
        box->installEventFilter(this);
        box->setMaximumWidth(70);
        connect(box, &QLineEdit::textEdited, this, [this, box] { txtRange_Change(box); });
    }
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(mChart, &QChart::plotAreaChanged, this, [this] { placeLabels(); });
}

frmPlotAlternatives::~frmPlotAlternatives() = default;

// ============================================================================
// ---- load, placement, close ----
// ============================================================================

void frmPlotAlternatives::Form_Load() {
    subPlaceWindow();
    if (m.flxData()) {
        mSavedGridRedraw = m.flxData()->Redraw();
        m.flxData()->setRedraw(true);
    }
    saveTotals();
    fcnPlotChosenKind();
    sizeForPointLabels();
    subSetupChartToolbar(mPlotWhat);
    Tabs::setHelpContext(this, HelpContext);
    for (QWidget *w : findChildren<QWidget *>()) Tabs::setHelpContext(w, HelpContext);
}

// The totals of this window's model, taken now: the process-wide copy may
// belong to another open model. On the data grid they are the grid's totals
// column; elsewhere the synthesis from the goal, as the list beside the tree
// shows it for the goal.
void frmPlotAlternatives::saveTotals() {
    mTotals.clear();
    try {
        if (mFromDataGrid) {
            DataGrid::TotalsRequest req;
            req.ideal = mModel.mSynIdeal != 0;
            req.normalize = m.normalizeMode();
            req.row = 0;
            mTotals = DataGrid::computeTotals(mModel, req).sums;
        } else {
            mTotals = synthesisFromGoal();
        }
    } catch (const std::exception &) {
        mTotals.clear();   // every entry then reads as 0, and the cell's text is used
    }
}

// The synthesis of the active alternatives from the goal in the model's
// mode, by the alternatives' places (1..N, entry 0 unused); an alternative
// not active has none.
std::vector<double> frmPlotAlternatives::synthesisFromGoal() const {
    ModelContext &model = mModel;
    const int n = model.mcAltsGlobal.Count();
    std::vector<double> out(size_t(n) + 1, 0.0);
    if (!TreeViews::mtv(model) || TreeViews::mtv(model)->NodeCount() == 0 || model.mcAltsActive.Count() == 0) return out;
    const Engine::ModelHierarchy mh = Engine::modelHierarchy(model.hierarchy(), model.mcNodeinfo);
    const int goal = mh.indexOf(TreeViews::mtv(model)->Nodes(1).Key());
    if (goal < 0) return out;
    Synthesis::Alternatives alts;
    QStringList aids;
    for (const QString &aid : model.mcAltsActive) {
        const AltGlobal *g = model.mcAltsGlobal.Find(aid);
        aids << aid;
        alts.names << (g ? g->AltName : QString());
        alts.infeasible.push_back(g && g->Infeasible);
    }
    alts.local.resize(mh.h.nodes.size());
    for (size_t i = 0; i < mh.h.nodes.size(); ++i) {
        if (!mh.h.nodes[i].children.empty()) continue;
        auto &v = alts.local[i];
        v.assign(size_t(aids.size()), 0.0f);
        for (int k = 0; k < aids.size(); ++k)
            if (const AltPrty *a = model.mcAltsPrty.Find(aids[k] + mh.h.nodes[i].nid)) v[size_t(k)] = float(a->Lpriority);
    }
    const Synthesis::Result r = Synthesis::synthesizeFrom(mh.h, goal, alts, model.mSynIdeal != 0, false);
    QHash<QString, double> byAid;
    for (int k = 0; k < aids.size() && size_t(k + 1) < r.priorities.size(); ++k) byAid.insert(aids[k].toUpper(), r.priorities[size_t(k + 1)]);
    for (int k = 1; k <= n; ++k) out[size_t(k)] = byAid.value(model.mcAltsGlobal.Item(k).AID.toUpper(), 0.0);
    return out;
}

int frmPlotAlternatives::currentColumn() const {
    FlexGrid *g = m.flxData();
    return mFromDataGrid && g ? g->Col() : mModel.mposTotals;
}

// The alternative plotted alone: the data grid's current row there; in the
// model view the alternative of the list's current row beside the tree,
// else the first. Empty when there is none.
QString frmPlotAlternatives::singleAlternative() const {
    ModelContext &model = mModel;
    FlexGrid *g = m.flxData();
    if (mFromDataGrid) {
        // Column 0 of an alternative's row holds its key, also after the rows were sorted.
        const int row = g->Row();
        return row >= 0 && row < g->Rows() ? g->TextMatrix(row, 0) : QString();
    }
    const int active = model.mcAltsActive.Count();
    if (active == 0) return model.mcAltsGlobal.Count() > 0 ? model.mcAltsGlobal.Item(1).AID : QString();
    // The ideal alternative leaves the list while it is hidden.
    const int offset = model.mHideIdealAlternative && model.mcAltsActive.Item(1).compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0 ? 2 : 1;
    FlexGrid *list = m.flxAlts();
    const int row = list && model.mShowAlternativesOrChildren == 1 ? std::max(0, list->Row()) : 0;
    const int pos = std::clamp(row + offset, offset, active);
    return pos >= 1 ? model.mcAltsActive.Item(pos) : QString();
}

void frmPlotAlternatives::subPlaceWindow() {
    if (windowState() != Qt::WindowNoState) return;
    QScreen *screen = m.widget()->screen() ? m.widget()->screen() : QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    auto centre = [&](int w, int h) {
        resize(w, h);
        move(s.left() + (s.width() - w) / 2, s.top() + (s.height() - h) / 2);
    };
    if (mPlotWhat == 3) return centre(int(s.width() * 0.9), int(s.height() * 0.9));
    auto read = [&](const char *key, int pixels, bool x) {
        const QString def = QString::number(x ? Twips::fromPixelsX(pixels) : Twips::fromPixelsY(pixels));
        const double twips = std::round(Globals::fcnToDouble(Registry::fcnGetSetting(kPlacement, QString::fromLatin1(key), def), QLocale::c()));
        return x ? Twips::toPixelsX(twips) : Twips::toPixelsY(twips);
    };
    const int left = read("WindowLeft", x() - s.left(), true);
    const int top = read("WindowTop", 0, false);
    const int width = read("WindowWidth", this->width(), true);
    const int height = read("WindowHeight", this->height(), false);
    if (left >= 0 && top >= 0 && width > 0 && height > 0 && left + width <= s.width() && top + height <= s.height()) {
        resize(width, height);
        move(s.left() + left, s.top() + top);
    } else {
        centre(s.width() / 2, s.height() / 2);
    }
}

void frmPlotAlternatives::savePlacement() {
    if (mPlacementSaved) return;
    mPlacementSaved = true;
    if (windowState() != Qt::WindowNoState) return;
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->availableGeometry() : QRect();
    Registry::subSaveSetting(kPlacement, QStringLiteral("WindowTop"), QString::number(qint64(Twips::fromPixelsY(y() - s.top()))));
    Registry::subSaveSetting(kPlacement, QStringLiteral("WindowLeft"), QString::number(qint64(Twips::fromPixelsX(x() - s.left()))));
    Registry::subSaveSetting(kPlacement, QStringLiteral("WindowWidth"), QString::number(qint64(Twips::fromPixelsX(width()))));
    Registry::subSaveSetting(kPlacement, QStringLiteral("WindowHeight"), QString::number(qint64(Twips::fromPixelsY(height()))));
}

void frmPlotAlternatives::closeEvent(QCloseEvent *event) {
    savePlacement();
    QDialog::closeEvent(event);
}

void frmPlotAlternatives::done(int result) {
    savePlacement();
    if (m.flxData()) m.flxData()->setRedraw(mSavedGridRedraw);
    QDialog::done(result);
}

// ============================================================================
// ---- drawing ----
// ============================================================================

bool frmPlotAlternatives::fcnPlotChosenKind() {
    ModelContext &model = mModel;
    switch (mPlotWhat) {
    case 1: {
        const int col = currentColumn();
        subPlotPriorities(col == model.mposTotals ? 1 : col > model.mposTotals ? 2 : 0);
        if (model.mAbort) {
            model.mAbort = false;
            return false;
        }
        return true;
    }
    case 2: PlotSingleAlternative(); return true;
    case 3: subPlotBenefitsVsCosts(); return true;
    default: return true;
    }
}

void frmPlotAlternatives::resetChart(bool line) {
    mChart->removeAllSeries();
    for (QAbstractAxis *a : mChart->axes()) {
        mChart->removeAxis(a);
        delete a;
    }
    for (QGraphicsSimpleTextItem *l : mLabels) delete l;
    mLabels.clear();
    mLabelTexts.clear();
    mLabelPoints.clear();
    mPointLabels.clear();
    if (line) {
        auto *s = new QLineSeries;
        s->setPointsVisible(true);
        s->setMarkerSize(9);
        s->setColor(QColor(0, 0, 128));
        mSeries = s;
    } else {
        auto *s = new QScatterSeries;
        s->setMarkerSize(8);
        s->setColor(Qt::black);
        s->setBorderColor(Qt::black);
        mSeries = s;
    }
    mChart->addSeries(mSeries);
    mAxisY = new QValueAxis;
    mChart->addAxis(mAxisY, Qt::AlignLeft);
    mSeries->attachAxis(mAxisY);
    connect(mAxisY, &QValueAxis::rangeChanged, this, [this] { placeLabels(); });
}

// The point axis of charts 1 and 2: a label per point, at the point. The axis
// holds only the labels of the points in its visible range, laid out again
// whenever the range moves: a model of thousands of alternatives shows ten at
// a time, and an axis that laid out every label would take minutes and
// hundreds of megabytes to draw them off screen. The labels stand upright, so
// that a name of fifteen characters is shown whole however close the points.
void frmPlotAlternatives::setPointAxisLabels(const QStringList &labels) {
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsAngle(-90);
    axis->setStartValue(0);
    mPointLabels = labels;
    mAxisX = axis;
    mChart->addAxis(mAxisX, Qt::AlignBottom);
    mSeries->attachAxis(mAxisX);
    connect(mAxisX, &QValueAxis::rangeChanged, this, [this] {
        showVisibleLabels();
        placeLabels();
    });
    showVisibleLabels();
}

void frmPlotAlternatives::showVisibleLabels() {
    auto *axis = qobject_cast<QCategoryAxis *>(mAxisX);
    if (!axis || mPlacingPointLabels) return;
    FlagGuard<bool> placing(mPlacingPointLabels, true);
    for (const QString &l : axis->categoriesLabels()) axis->remove(l);
    const int n = int(mPointLabels.size());
    const int first = std::max(1, int(std::ceil(axis->min())));
    const int last = std::min(n, int(std::floor(axis->max())));
    if (first > last) return;
    // Labels that read alike are told apart by invisible marks, since an axis
    // keeps one entry per text.
    QSet<QString> seen;
    for (int p = first; p <= last; ++p) {
        QString text = mPointLabels[p - 1].toHtmlEscaped();
        while (seen.contains(text)) text += QChar(0x200B);
        seen.insert(text);
        axis->append(text, p);
    }
}

QStringList frmPlotAlternatives::shownPointLabels() const {
    QStringList out;
    if (auto *axis = qobject_cast<QCategoryAxis *>(mAxisX))
        for (QString l : axis->categoriesLabels()) out << l.remove(QChar(0x200B));
    return out;
}

// The value axis of charts 1 and 2 from 0 to a round number above the
// largest value, with round steps between: 1, 2, 2.5 or 5 times a power of
// ten, at most five of them.
void frmPlotAlternatives::setRoundValueRange(double top) {
    const double want = top > 0 && std::isfinite(top) ? top * 1.1 : 1;
    double step = std::pow(10.0, std::floor(std::log10(want / 5)));
    for (const double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (std::ceil(want / (step * f) - 1e-9) <= 5) {
            step *= f;
            break;
        }
    }
    const int intervals = std::max(1, int(std::ceil(want / step - 1e-9)));
    int decimals = 0;
    while (decimals < 9 && std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    mAxisY->setRange(0, step * intervals);
    mAxisY->setTickCount(intervals + 1);
    mAxisY->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

void frmPlotAlternatives::setVisibleRange(double from, double to) {
    if (mAxisX) mAxisX->setRange(from - 0.5, to + 0.5);
}

void frmPlotAlternatives::setTitles(const QString &title, const QString &yTitle, const QString &xTitle) {
    QFont f = titleFont();
    for (QValueAxis *a : {mAxisY, mAxisX}) {
        if (!a) continue;
        a->setTitleFont(f);
        a->setTitleBrush(Qt::black);
    }
    if (mAxisY) mAxisY->setTitleText(yTitle);
    if (mAxisX) mAxisX->setTitleText(xTitle);
    // Names of the model are text, not markup.
    mChart->setTitle(title.toHtmlEscaped());
    QFont tf(QStringLiteral("Arial"), 14);
    tf.setBold(true);
    mChart->setTitleFont(tf);
    mChart->setTitleBrush(Qt::black);
}

void frmPlotAlternatives::subPlotPriorities(qint16 mode) {
    ModelContext &model = mModel;
    resetChart(true);
    fraViewAlts->setTitle(QStringLiteral("View Alternatives"));
    fraViewAlts->show();
    fraScaleAxises->hide();
    FlexGrid *g = mFromDataGrid ? m.flxData() : nullptr;
    const int col = currentColumn();
    const int n = model.mcAltsGlobal.Count();
    // The alternatives plotted: those checked, or all when none or all are.
    std::vector<int> plotted;
    for (int k = 1; k <= n; ++k)
        if (m.AltIsSelected(qint16(k + 1))) plotted.push_back(k);
    if (plotted.empty() || int(plotted.size()) == n) {
        plotted.clear();
        for (int k = 1; k <= n; ++k) plotted.push_back(k);
    }
    const bool columnValues = mode != 1 && col != model.mposAlts && col != model.mposTotals;
    const QString wrt = columnValues && g ? g->ColKey(col) : QString();
    QList<QPointF> points;
    QStringList labels;
    bool failed = false;
    try {
        for (int k : plotted) {
            const AltGlobal &a = model.mcAltsGlobal.Item(k);
            double v = 0;
            if (columnValues) {
                if (const AltValue *r = model.mcAltsValues.Find(a.AID + wrt)) v = float(r->Value);
            } else {
                v = size_t(k) < mTotals.size() ? float(mTotals[size_t(k)]) : 0.0;
                if (v == 0 && g && k + 1 < g->Rows() && model.mposTotals < g->Cols())
                    v = Globals::fcnToSingle(g->TextMatrix(k + 1, model.mposTotals));
            }
            points << QPointF(points.size() + 1, v);
            labels << label15(a.AltName);
        }
    } catch (const std::exception &e) {
        failed = true;
        Prompt::MsgBox(QStringLiteral("Unexpected error occured when plotting.\n") + QString::fromUtf8(e.what()),
                       Prompt::vbCritical, kTitle, this);
    }
    mSeries->replace(points);
    // The colours in one change: one per point would redraw the series every time.
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> colours;
    colours.reserve(points.size());
    for (int p = 0; p < points.size(); ++p) colours[p][QXYSeries::PointConfiguration::Color] = paletteColor(p);
    mSeries->setPointsConfiguration(colours);
    setPointAxisLabels(labels);
    double top = 0;
    mAllValuesZero = true;
    for (const QPointF &p : points) {
        top = std::max(top, p.y());
        if (p.y() != 0) mAllValuesZero = false;
    }
    setRoundValueRange(top);
    // The title names the node whose figures are plotted: the column's
    // objective as the tree shows it, whichever node is selected in the tree
    // (the grid's current column stays where it was when another node is
    // clicked in the tree beside the grid).
    QString title = QStringLiteral("Total");
    if (columnValues) {
        TreeControl *tree = TreeViews::mtv(model);
        if (tree && !wrt.isEmpty() && tree->Nodes().Exists(wrt)) title = tree->Nodes(wrt).Text();
        else if (g) title = g->TextMatrix(0, col).trimmed();
    }
    setTitles(title, QStringLiteral("Priorities"), QStringLiteral("Alternatives"));
    const int count = int(points.size());
    txtTo->setText(QString::number(count > 15 ? 10 : count));
    txtFrom->setText(QStringLiteral("1"));
    setVisibleRange(1, count > 15 ? 10 : count);
    (void)failed;
}

void frmPlotAlternatives::PlotSingleAlternative() {
    ModelContext &model = mModel;
    resetChart(true);
    fraViewAlts->setTitle(QStringLiteral("View Objectives"));
    fraViewAlts->show();
    fraScaleAxises->hide();
    const QString aid = singleAlternative();
    KeyedCollection<TreeNode> leaves;
    if (TreeViews::mtv(model) && TreeViews::mtv(model)->NodeCount() > 0) {
        int levels = 0, level = 0;
        Nodes::Traverse(model, TreeViews::mtv(model)->Nodes(1), levels, nullptr, &leaves, false, level);
    }
    QList<QPointF> points;
    QStringList labels;
    QString objective;
    try {
        for (int i = leaves.Count(); i >= 1; --i) {
            const TreeNode &o = leaves.Item(i);
            objective = o.Text();
            double v = 0;
            if (const AltValue *r = model.mcAltsValues.Find(aid + o.Key())) v = float(r->Value);
            points << QPointF(points.size() + 1, v);
            labels << label15(o.Text());
        }
    } catch (const std::exception &e) {
        const QvError *q = dynamic_cast<const QvError *>(&e);
        Prompt::MsgBox(QStringLiteral("Unexpected error occured when plotting data for '%1'. Aborting operation.\n"
                                      "See the log file QV.log for details, or ask for help at %2.")
                           .arg(objective, Globals::fcnSupportAddress()),
                       Prompt::vbOKOnly, QString(), this);
        Globals::subWriteLog(QStringLiteral("RTE %1 in PlotSingleAlternative: %2")
                                 .arg(q ? q->number() : 0)
                                 .arg(QString::fromUtf8(e.what())));
    }
    mSeries->replace(points);
    setPointAxisLabels(labels);
    double top = 0;
    for (const QPointF &p : points) top = std::max(top, p.y());
    setRoundValueRange(top);
    const AltGlobal *alt = aid.isEmpty() ? nullptr : model.mcAltsGlobal.Find(aid);
    const QString name = alt ? alt->AltName.trimmed() : QString();
    // "Covering Objectives" names the axis of the objectives' labels.
    setTitles(name, QStringLiteral("Priorities"), QStringLiteral("Covering Objectives"));
    const int count = int(points.size());
    txtTo->setText(QString::number(count > 15 ? 10 : count));
    txtFrom->setText(QStringLiteral("1"));
    setVisibleRange(1, count > 15 ? 10 : count);
}

void frmPlotAlternatives::subPlotBenefitsVsCosts() {
    ModelContext &model = mModel;
    resetChart(false);
    fraViewAlts->hide();
    fraScaleAxises->show();
    mAxisX = new QValueAxis;
    mChart->addAxis(mAxisX, Qt::AlignBottom);
    mSeries->attachAxis(mAxisX);
    FlexGrid *g = m.flxData();
    const int n = model.mcAltsGlobal.Count();
    QList<QPointF> points;
    double maxBenefit = 0, maxCost = 0;
    for (int d = 0; d < n; ++d) {
        const int row = d + 2;
        auto cell = [&](int col) {
            return g && row < g->Rows() && col < g->Cols() ? g->TextMatrix(row, col) : QString();
        };
        const double benefit = double(Globals::fcnToSingle(cell(model.mposTotals))) * 100;
        const double cost = Globals::fcnToSingle(cell(model.mposCosts));
        points << QPointF(cost, benefit);
        maxBenefit = std::max(maxBenefit, benefit);
        maxCost = std::max(maxCost, cost);
        const QString name = cell(model.mposAlts).trimmed();
        auto *label = new QGraphicsSimpleTextItem(name, mChart);   // plain text, never markup
        label->setZValue(10);
        mLabels << label;
        mLabelTexts << name;
        mLabelPoints.push_back(QPointF(cost, benefit));
    }
    mSeries->replace(points);
    mAxisY->setRange(0, 1.1 * maxBenefit);
    mAxisX->setRange(0, 1.3 * maxCost);
    txtZoomIn[1]->setText(QStringLiteral("0"));
    txtZoomIn[2]->setText(QString::number(Conv::CLng(1.3 * maxCost)));
    txtZoomIn[3]->setText(QStringLiteral("0"));
    txtZoomIn[4]->setText(QString::number(Conv::CLng(1.1 * maxBenefit)));
    setTitles(QStringLiteral("Benefits vs Costs"), QStringLiteral("Benefits"), QStringLiteral("Costs"));
    connect(mAxisX, &QValueAxis::rangeChanged, this, [this] {
        placeLabels();
        cfxPlotAlts_Scrolled();
    });
    mLastScrollMin = mAxisX->min();
    placeLabels();
}

// The name labels stand beside their points: moved whenever the plot area or
// an axis changes.
void frmPlotAlternatives::placeLabels() {
    if (mLabels.isEmpty() || !mSeries) return;
    const QRectF area = mChart->plotArea();
    for (int i = 0; i < mLabels.size(); ++i) {
        const QPointF at = mChart->mapToPosition(mLabelPoints[size_t(i)], mSeries);
        QGraphicsSimpleTextItem *l = mLabels[i];
        const QRectF r = l->boundingRect();
        l->setPos(at.x() + 5, at.y() - r.height() / 2);
        l->setVisible(area.contains(at));
    }
}

// Scrolling right hides the labels of points that went out at the left;
// scrolling back shows them again.
void frmPlotAlternatives::cfxPlotAlts_Scrolled() {
    if (mPlotWhat != 3 || !mAxisX) return;
    const double min = mAxisX->min();
    if (min > mLastScrollMin) {
        for (int i = 0; i < mLabels.size(); ++i)
            if (!mLabels[i]->text().isEmpty() && mLabelPoints[size_t(i)].x() < min + 1) mLabels[i]->setText(QString());
    } else if (min < mLastScrollMin) {
        for (int i = 0; i < mLabels.size(); ++i)
            if (mLabels[i]->text().isEmpty() && mLabelPoints[size_t(i)].x() >= min - 1) mLabels[i]->setText(mLabelTexts[i]);
    }
    mLastScrollMin = min;
    placeLabels();
}

// ============================================================================
// ---- toolbar ----
// ============================================================================

void frmPlotAlternatives::subSetupChartToolbar(int kind) {
    mToolbar->clear();
    auto add = [&](const QString &text, const char *icon, auto &&f) {
        QAction *a = mToolbar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), text);
        a->setToolTip(text);
        connect(a, &QAction::triggered, this, f);
    };
    if (kind == 1 && currentColumn() > mModel.mposTotals &&
        m.toolState(QStringLiteral("ID_ViewDataTotalCost_1")) == 1) {
        add(QStringLiteral("Totals Column"), "view-sort-descending", [this] { cfxPlotAlts_ToolCommand(1); });
        add(QStringLiteral("Current Column"), "view-sort-ascending", [this] { cfxPlotAlts_ToolCommand(2); });
    }
    add(QStringLiteral("Print"), "document-print", [this] { printChart(); });
    add(QStringLiteral("Copy"), "edit-copy", [this] { copyChart(); });
    if (kind == 1 || kind == 3) {
        add(QStringLiteral("Close"), "window-close", [this] { cfxPlotAlts_ToolCommand(4); });
        add(QStringLiteral("Help"), "help-contents", [this] { cfxPlotAlts_ToolCommand(3); });
    }
}

QStringList frmPlotAlternatives::toolbarCommands() const {
    QStringList out;
    for (QAction *a : mToolbar->actions())
        if (!a->isSeparator()) out << a->text();
    return out;
}

void frmPlotAlternatives::cfxPlotAlts_ToolCommand(int command) {
    switch (command) {
    case 1: subPlotPriorities(1); break;
    case 2: subPlotPriorities(2); break;
    case 3: modHTMLHelp::subShowChartHelp(); break;
    case 4: close(); break;
    default: break;
    }
}

void frmPlotAlternatives::printChart() {
    Printing::PageDocument doc;
    const QImage image = cfxPlotAlts->grab().toImage();
    const double w = doc.pageWidth() * 0.8;
    doc.picture(image, QSizeF(w, w * image.height() / std::max(1, image.width())));
    Printing::printWithDialog(doc, this, windowTitle());
}

void frmPlotAlternatives::copyChart() { QGuiApplication::clipboard()->setImage(cfxPlotAlts->grab().toImage()); }

// ============================================================================
// ---- range boxes ----
// ============================================================================

void frmPlotAlternatives::txtRange_Change(QLineEdit *box) {
    const QString t = box->text();
    if (t.isEmpty()) return;
    const QChar c = t.back();
    if (c.isDigit() && c.unicode() < 128) return;
    if (c == QLatin1Char('.') || (c == QLatin1Char('-') && t.size() == 1)) return;
    Prompt::MsgBox(QStringLiteral("Invalid character '%1'").arg(c), Prompt::vbExclamation | Prompt::vbOKOnly, kTitle, this);
    box->setText(t.left(t.size() - 1));
    box->setCursorPosition(int(box->text().size()));
}

bool frmPlotAlternatives::txtRange_Validate(QLineEdit *box) {
    if (boxNumber(box)) return false;
    Prompt::MsgBox(QStringLiteral("Wrong value"), Prompt::vbOKOnly, kTitle, this);
    return true;
}

void frmPlotAlternatives::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (mGrownForTexts) return;
    mGrownForTexts = true;
    growForChartTexts();
}

// The chart gives its upright point labels their whole length once it is
// about three and a half times as tall as the longest of them with its axis
// title: before it is first shown, so that it is laid out once at the size
// it needs, the window is made as much taller as that asks, within its
// screen. What the chart still shortens once shown is given room then.
void frmPlotAlternatives::sizeForPointLabels() {
    QScreen *screen = m.widget()->screen() ? m.widget()->screen() : QGuiApplication::primaryScreen();
    if (!screen || !mAxisX || mPointLabels.isEmpty() || windowState() != Qt::WindowNoState || !layout()) return;
    const QFontMetricsF labels(mAxisX->labelsFont());
    double longest = 0;
    for (const QString &l : shownPointLabels()) longest = std::max(longest, labels.horizontalAdvance(l));
    const QFontMetricsF titles(mAxisX->titleFont()), heading(mChart->titleFont());
    const int wanted = int(std::ceil(3.5 * (longest + titles.height()) + heading.height() + 40));
    // The chart's height from the window's, without laying the window out.
    const int others = layout()->sizeHint().height() - cfxPlotAlts->sizeHint().height();
    const int grow = wanted - (height() - others);
    if (grow <= 0) return;
    const QMargins frame = Globals::fcnFrameMargins(this);
    const int most = screen->availableGeometry().height() - frame.top() - frame.bottom();
    resize(width(), std::min(most, height() + grow));
}

// Lays the window and its chart out now rather than at the next pass of the event loop.
void frmPlotAlternatives::settleChart() {
    if (QLayout *l = layout()) l->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The chart shortens (with "...") a title or an axis label it has no room
// for: the window opens as much larger as its screen allows until the
// chart shows them as given, taller for the upright labels and titles,
// wider for the level ones. The points' own labels are the names' first 15
// characters; this gives those 15 their room.
void frmPlotAlternatives::growForChartTexts() {
    QScreen *screen = this->screen();
    if (!screen || windowState() != Qt::WindowNoState || !mChart->scene()) return;
    const QMargins frame = Globals::fcnFrameMargins(this);
    const QSize most = screen->availableGeometry().size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const int step = std::max(8, fontMetrics().height() * 2);
    // What the longest point label shown needs beyond what the chart shows
    // of it: the first step grows by that, so the window is laid out a few
    // times only.
    const QFontMetricsF labelMetrics(mAxisX ? mAxisX->labelsFont() : font());
    double longest = 0;
    for (const QString &l : shownPointLabels()) longest = std::max(longest, labelMetrics.horizontalAdvance(l));
    for (int round = 0; round < 50; ++round) {
        settleChart();
        bool wider = false;
        double taller = 0;
        for (const QGraphicsItem *item : mChart->scene()->items()) {
            const auto *t = dynamic_cast<const QGraphicsTextItem *>(item);
            if (!t || !t->isVisible() || !t->toPlainText().endsWith(QLatin1String("..."))) continue;
            if (std::fmod(std::abs(t->rotation()), 180.0) > 45)
                taller = std::max({taller, double(step), longest - t->boundingRect().width()});
            else
                wider = true;
        }
        QSize next = size();
        if (wider) next.setWidth(std::min(most.width(), width() + step));
        if (taller > 0) next.setHeight(std::min(most.height(), height() + int(std::ceil(taller))));
        if (next == size()) break;
        resize(next);
    }
    Globals::subKeepOnScreen(this);
}

bool frmPlotAlternatives::eventFilter(QObject *watched, QEvent *event) {
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusOut && !mValidating && box->isVisible()) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            mValidating = true;
            if (txtRange_Validate(box)) box->setFocus();
            mValidating = false;
        }
    } else if (box && (box == txtFrom || box == txtTo) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !boxNumber(box)) {
            mValidating = true;
            txtRange_Validate(box);
            mValidating = false;
            return true;   // Apply does not run on a wrong value
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPlotAlternatives::cmdApply_Click() {
    auto wrong = [this] { Prompt::MsgBox(QStringLiteral("Wrong value"), Prompt::vbOKOnly, kTitle, this); };
    const auto from = boxNumber(txtFrom), to = boxNumber(txtTo);
    if (!from || !to) return wrong();
    if (fraViewAlts->isVisible() || mPlotWhat != 3) {
        if (*from > *to) return wrong();   // the range would turn over
        setVisibleRange(*from, *to);
        return;
    }
    std::optional<double> box[5];
    for (int i = 1; i <= 4; ++i) box[i] = boxNumber(txtZoomIn[i]);
    double xMin = mAxisX->min(), xMax = mAxisX->max(), yMin = mAxisY->min(), yMax = mAxisY->max();
    if (box[1]) xMin = *box[1];
    if (box[2]) xMax = 1.3 * *box[2];
    if (box[3]) yMin = *box[3];
    if (box[4]) yMax = 1.1 * *box[4];
    const bool all = box[1] && box[2] && box[3] && box[4];
    if (all) {
        xMin = *box[1];
        xMax = *box[2];
        yMin = *box[3];
        yMax = *box[4];
    }
    // An axis whose minimum would pass its maximum stays as it was.
    bool turned = false;
    if (xMin <= xMax) mAxisX->setRange(xMin, xMax);
    else turned = true;
    if (yMin <= yMax) mAxisY->setRange(yMin, yMax);
    else turned = true;
    if (!all || turned) wrong();
}

// ============================================================================
// ---- how the main window opens it ----
// ============================================================================

namespace PlotAlternatives {

void subPlotAlternatives(ModelContext &model, std::shared_ptr<PlotAlternativesHost> host) {
    PlotAlternativesHost &m = *host;
    if (model.mcAltsGlobal.Count() == 0) {
        Prompt::MsgBox(QStringLiteral(" No alternatives"), Prompt::vbOKOnly, QString(), m.widget());
        return;
    }
    if (m.plotWhat() == 2 && m.dataGridShown()) {
        // On the data grid only an alternative's row can be plotted: not a heading, not past the last.
        const int row = m.flxData()->Row();
        if (row < 2 || row > model.mcAltsGlobal.Count() + 1) {
            Prompt::MsgBox(QStringLiteral("Select an alternative's row in the data grid first."), Prompt::vbOKOnly,
                           QString(), m.widget());
            return;
        }
    }
    QWidget *parent = m.widget();
    frmPlotAlternatives w(model, std::move(host), parent);
    w.Form_Load();
    Prompt::ExecDialog(w, QStringLiteral("frmPlotAlternatives"));
}

} // namespace PlotAlternatives
