// The pairwise view's controls and the mapping between the scale and a judgment.
#include "assessment/PairwiseView.h"

#include "assessment/GraphicalScale.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "assessment/JudgmentGridRead.h"
#include "documents/InfoDocsBeside.h"
#include "common/ProcessState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QSlider>
#include <algorithm>
#include <cmath>

// Both colours are kept beside the texts because the colour tells the side: a "3" in red is the
// opposite judgment of a "3" in black, so undoing the text alone could restore the wrong one.
ChangedJudgment &cChangedJudgments::Add(int Row, int col, const QString &PriorJudgment, const QColor &PriorCellColor,
                                        const QString &NewJudgment, const QColor &NewCellColor, const QString &sKey) {
    ChangedJudgment r;
    r.Row = Row;
    r.col = col;
    r.PriorJudgment = PriorJudgment;
    r.PriorCellColor = PriorCellColor;
    r.NewJudgment = NewJudgment;
    r.NewCellColor = NewCellColor;
    return mItems.Add(r, sKey);
}

PairwiseView::PairwiseView(ModelContext &model, QObject *parent, std::unique_ptr<PairwiseInput> input)
    : QObject(parent), mcChangedJudgments(std::make_unique<cChangedJudgments>()), m(model), mInput(std::move(input)) {
    setObjectName(QStringLiteral("PairwiseView"));
}

PairwiseView::~PairwiseView() = default;

namespace {

// Mouse presses and releases of a scale label, reported with the label's index.
class LabelMouse : public QObject {
public:
    // The filter is parented to the label it watches, so it goes when the label goes. It holds the
    // input by reference, so the input has to live as long as the label can still get mouse
    // events.
    LabelMouse(PairwiseInput &in, int index, QObject *parent) : QObject(parent), in(in), index(index) {}
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(e);
            // Any button but the right one is reported as 1, the middle button included.
            const int button = me->button() == Qt::RightButton ? 2 : 1;
            if (e->type() == QEvent::MouseButtonPress)
                in.Label1_MouseDown(index, button);
            else
                in.Label1_MouseUp(index, button);
            // A handled press or release stops here and does not travel on to the widget around
            // the label.
            return true;
        }
        return false;
    }

private:
    PairwiseInput &in;
    int index;
};

// Mouse presses and releases of a verbal scale label, and a click on the frame
// around them (index 0).
class VerbalMouse : public QObject {
public:
    VerbalMouse(PairwiseInput &in, int index, QObject *parent) : QObject(parent), in(in), index(index) {}
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(e);
            const int button = me->button() == Qt::RightButton ? 2 : 1;
            if (index == 0) {
                // The press is consumed without a call, so one click on the frame gives one
                // report, on release. A click on a word is consumed by that label's own filter and
                // never arrives here as a click on the frame.
                if (e->type() == QEvent::MouseButtonRelease) in.frameVerbScale_Click();
            } else if (e->type() == QEvent::MouseButtonPress) {
                in.lblvrb_MouseDown(index, button);
            } else {
                in.lblvrb_MouseUp(index, button);
            }
            return true;
        }
        return false;
    }

private:
    PairwiseInput &in;
    int index;
};

// Geometry of the verbal scale in twips inside its frame (whose top lies 330 above the pane).
struct VerbalPlace {
    int left, top, width, height;
};
// Indexed by the slider's position, entry 0 being a filler. The tops grow with the index so that
// each place lies beside its position on the vertical slider: place 1 at 465 is the topmost, place
// 17 at 3405 the lowest.
constexpr VerbalPlace kVerbal[18] = {{0, 0, 0, 0},        {660, 465, 990, 240},  {555, 630, 900, 210},  {690, 840, 900, 240},
                                     {630, 1035, 900, 165}, {660, 1170, 900, 240}, {540, 1365, 900, 210}, {660, 1530, 900, 240},
                                     {615, 1725, 900, 210}, {660, 1920, 900, 240}, {540, 2110, 900, 200}, {660, 2295, 900, 240},
                                     {570, 2460, 900, 210}, {690, 2655, 900, 240}, {585, 2850, 900, 180}, {690, 3015, 900, 240},
                                     {765, 3210, 900, 210}, {690, 3405, 900, 240}};

// Geometry of the numerical scale in twips inside its frame: label lefts.
constexpr int kLabelLeft[18] = {0,    240,  500,  750,  970,  1230, 1450, 1680, 1920, 2130,
                                2370, 2600, 2800, 3080, 3300, 3520, 3750, 3960};

} // namespace

QString PairwiseView::labelCaption(int i) {
    if (i < 1 || i > 17) return QString();
    // Counts down to the middle and up again without a second 1: label 1 gives 9, label 9 gives 1,
    // label 10 gives 2 and label 17 gives 9. These are the numbers judgmentOfPosition gives,
    // without their side.
    return QString::number(i <= 9 ? 10 - i : i - 8);
}

QString PairwiseView::verbalCaption(int i) {
    static const char *const words[] = {"Extreme", "", "Very Strong", "", "Strong", "", "Moderate", "", "Equal"};
    if (i < 1 || i > 17) return QString();
    // The nine words serve both halves, read backwards below the middle: place 11 takes entry 6,
    // "Moderate", as place 7 does, and place 17 takes entry 0, "Extreme". Only place 9 reads the
    // last entry, "Equal".
    return QString::fromLatin1(words[i <= 9 ? i - 1 : 17 - i]);
}

// Entry 0 of pages is not read. A null page is skipped and leaves its tab's pointers null, which
// is why clearCluster and setSliderPosition test theirs before use.
void PairwiseView::subCreateControls(QWidget *pages[4]) {
    for (int t = 1; t <= 3; ++t) {
        QWidget *page = pages[t];
        if (!page) continue;
        auto *layout = qobject_cast<QBoxLayout *>(page->layout());
        if (!layout) layout = new QVBoxLayout(page);
        if (t == 3) {
            // The graphical scale brings its own names and with-respect-to text.
            graphical = new GraphicalScale(*mInput, page);
            // The labels belong to the graphical scale; they are also entered here so that code
            // going over the tabs by index, such as clearCluster, treats all three alike.
            lblLeft[3] = graphical->lblLeftGraph;
            lblRight[3] = graphical->lblRightGraph;
            lblWrt[3] = graphical->vsELPairwiseGraphWrt;
            layout->addWidget(graphical);
            addGrid(t, page, layout);
            continue;
        }
        static const char *const left[] = {"", "lblLeftNum", "lblLeftVerb", "lblLeftGraph"};
        static const char *const right[] = {"", "lblRightNum", "lblRightVerb", "lblRightGraph"};
        static const char *const wrt[] = {"", "vsElPairwiseNumWrt", "vsELPairwiseVrbBottomLeft", "vsELPairwiseGraphWrt"};
        auto *upper = new QWidget(page);
        upper->setObjectName(QStringLiteral("vsElPairwiseUpper%1").arg(t));
        auto *row = new QHBoxLayout(upper);
        lblLeft[t] = new QLabel(upper);
        lblLeft[t]->setObjectName(QString::fromLatin1(left[t]));
        lblLeft[t]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblLeft[t]->setWordWrap(true);
        lblRight[t] = new QLabel(upper);
        lblRight[t]->setObjectName(QString::fromLatin1(right[t]));
        lblRight[t]->setWordWrap(true);
        row->addWidget(lblLeft[t], 1);
        if (t == 1) {
            frmNumerical = new QFrame(upper);
            frmNumerical->setObjectName(QStringLiteral("frmNumerical"));
            // Its own size when there is room; a narrow window may clip it rather than grow.
            frmNumerical->setFixedHeight(Twips::toPixelsY(1350));
            frmNumerical->setMinimumWidth(0);
            frmNumerical->setMaximumWidth(Twips::toPixelsX(4335));
            frmNumerical->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            for (int i = 1; i <= 17; ++i) {
                auto *l = new QLabel(labelCaption(i), frmNumerical);
                l->setObjectName(QStringLiteral("Label1_%1").arg(i));
                l->setAlignment(Qt::AlignCenter);
                l->setGeometry(Twips::toPixelsX(kLabelLeft[i]), Twips::toPixelsY(240), Twips::toPixelsX(i == 16 ? 220 : 250),
                               Twips::toPixelsY(195));
                if (i != 9) l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
                l->installEventFilter(new LabelMouse(*mInput, i, l));
                Label1[i] = l;
            }
            Slider[1] = new QSlider(Qt::Horizontal, frmNumerical);
            Slider[1]->setObjectName(QStringLiteral("Slider1"));
            Slider[1]->setRange(1, 17);
            Slider[1]->setTickPosition(QSlider::TicksBelow);
            Slider[1]->setTickInterval(1);
            Slider[1]->setPageStep(1);
            // Position 9 is the middle of 1..17 and stands for equal preference. Range and value
            // are set before valueChanged is connected, so building the slider is not reported as
            // a user's move.
            Slider[1]->setValue(9);
            Slider[1]->setGeometry(Twips::toPixelsX(135), Twips::toPixelsY(495), Twips::toPixelsX(4095), Twips::toPixelsY(510));
            // valueChanged also comes from keys, the wheel and the program, hence the test of
            // mSettingSlider. The handler is given only the tab and has to read the new position
            // from the slider.
            connect(Slider[1], &QSlider::valueChanged, this, [this](int) {
                if (!mSettingSlider) mInput->Slider_Scroll(1);
            });
            // sliderPressed carries no button, so the left one (1) is reported.
            connect(Slider[1], &QSlider::sliderPressed, this, [this] { mInput->Slider_MouseDown(1, 1); });
            row->addWidget(frmNumerical, 4);
        }
        if (t == 2) {
            // The verbal pane: the row element's name at the top, the column
            // element's at the bottom, the with-respect-to text between them,
            // and the vertical scale to the right.
            row->removeWidget(lblLeft[t]);
            auto *pane = new QWidget(upper);
            pane->setObjectName(QStringLiteral("vsELPairwiseVrbPane"));
            auto *col = new QVBoxLayout(pane);
            col->setContentsMargins(0, 0, 0, 0);
            lblLeft[t]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            lblRight[t]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            lblWrt[t] = new QLabel(pane);
            lblWrt[t]->setObjectName(QString::fromLatin1(wrt[t]));
            lblWrt[t]->setAlignment(Qt::AlignCenter);
            lblWrt[t]->setWordWrap(true);
            // The name labels were created as children of upper; adding them to this column makes
            // them children of pane, which places them from here on.
            col->addWidget(lblLeft[t], 1);
            col->addWidget(lblWrt[t], 1);
            col->addWidget(lblRight[t], 1);
            row->addWidget(pane, 5);
            frameVerbScale = new QFrame(upper);
            frameVerbScale->setObjectName(QStringLiteral("frameVerbScale"));
            int frameWidth = Twips::toPixelsX(1740);
            frameVerbScale->installEventFilter(new VerbalMouse(*mInput, 0, frameVerbScale));
            // The frame's top lies 330 twips above the pane: its contents move up by as much.
            const int up = 330;
            for (int i = 1; i <= 17; ++i) {
                auto *l = new QLabel(verbalCaption(i), frameVerbScale);
                l->setObjectName(QStringLiteral("lblvrb_%1").arg(i));
                // A word wider than its place at this font keeps its whole caption.
                const int width = std::max(Twips::toPixelsX(kVerbal[i].width), l->sizeHint().width());
                l->setGeometry(Twips::toPixelsX(kVerbal[i].left), Twips::toPixelsY(kVerbal[i].top - up), width,
                               Twips::toPixelsY(kVerbal[i].height));
                // right() is the last pixel inside the label, so the width needed is one more: a
                // label at 60 that is 100 wide has right() 159 and needs a frame of 160. The frame
                // grows with its widest word so that no caption is cut.
                frameWidth = std::max(frameWidth, l->geometry().right() + 1);
                if (i == 9) l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
                l->installEventFilter(new VerbalMouse(*mInput, i, l));
                lblvrb[i] = l;
            }
            Slider[2] = new QSlider(Qt::Vertical, frameVerbScale);
            Slider[2]->setObjectName(QStringLiteral("Slider2"));
            Slider[2]->setRange(1, 17);
            // Position 1 (row element extreme) at the top.
            Slider[2]->setInvertedAppearance(true);
            // Goes with the inverted appearance: the Up key and the wheel then lower the value and
            // so move the handle up. With the appearance alone inverted they would move it the
            // wrong way.
            Slider[2]->setInvertedControls(true);
            Slider[2]->setTickPosition(QSlider::TicksRight);
            Slider[2]->setTickInterval(1);
            Slider[2]->setPageStep(1);
            Slider[2]->setValue(9);
            Slider[2]->setGeometry(Twips::toPixelsX(45), Twips::toPixelsY(345 - up), Twips::toPixelsX(630), Twips::toPixelsY(3345));
            connect(Slider[2], &QSlider::valueChanged, this, [this](int) {
                if (!mSettingSlider) mInput->Slider_Scroll(2);
            });
            connect(Slider[2], &QSlider::sliderPressed, this, [this] { mInput->Slider_MouseDown(2, 1); });
            // Set only after the loop, when the widest label is known.
            frameVerbScale->setFixedSize(frameWidth, Twips::toPixelsY(4395 - 330));
            row->addWidget(frameVerbScale, 0);
            // upper gets exactly the frame's height on the next line, so a margin above or below
            // would leave the frame too little room.
            row->setContentsMargins(row->contentsMargins().left(), 0, row->contentsMargins().right(), 0);
            upper->setFixedHeight(frameVerbScale->height());
        } else {
            row->addWidget(lblRight[t], 1);
        }
        layout->addWidget(upper);
        // The verbal tab already has its with-respect-to text inside the pane.
        if (t != 2) {
            lblWrt[t] = new QLabel(page);
            lblWrt[t]->setObjectName(QString::fromLatin1(wrt[t]));
            lblWrt[t]->setAlignment(Qt::AlignCenter);
            lblWrt[t]->setWordWrap(true);
            layout->addWidget(lblWrt[t]);
        }
        addGrid(t, page, layout);
    }
    // The shown-tab pointers start on the numerical tab. setSliderPosition moves whichever slider
    // mvSlider points at, so the pointer has to be changed before another tab's slider is set.
    mvLblLeft = lblLeft[1];
    mvLblRight = lblRight[1];
    mvElWRT = lblWrt[1];
    mvSlider = Slider[1];
}

// The grid is emptied and hidden before connectGrid, so none of the handlers hears of this first
// sizing.
void PairwiseView::addGrid(int t, QWidget *page, QBoxLayout *layout) {
    Flex[t] = new FlexGrid(page);
    Flex[t]->setObjectName(QStringLiteral("Flex%1").arg(t));
    Flex[t]->setEditable(flexEDKbdMouse);
    // No cluster until one is built: the grid's calculations find nothing to read.
    Flex[t]->setRows(0);
    Flex[t]->setCols(0);
    Flex[t]->setVisible(false);
    layout->addWidget(Flex[t], 1);
    connectGrid(t);
}

void PairwiseView::connectGrid(int t) {
    FlexGrid *g = Flex[t];
    // First, so that every later handler of a change finds the judgment held.
    connect(g, &FlexGrid::CellChanged, this, [this, t](int r, int c) { textChanged(t, r, c); });
    connect(g, &FlexGrid::EnterCell, this, [this, t] { mInput->Flex_EnterCell(t); });
    connect(g, &FlexGrid::LeaveCell, this, [this, t] { InfoDocs::Flex_LeaveCell(m, t); });
    // cancel, like key and ch in the handlers below, goes through by reference: the handler
    // answers the grid by changing it. That needs a direct call; a queued connection would answer
    // too late.
    connect(g, &FlexGrid::ValidateEdit, this, [this, t](int r, int c, bool &cancel) { mInput->Flex_ValidateEdit(t, r, c, cancel); });
    connect(g, &FlexGrid::AfterEdit, this, [this, t](int r, int c) { mInput->Flex_AfterEdit(t, r, c); });
    connect(g, &FlexGrid::KeyDown, this, [this, t](int &key, int shift) { mInput->Flex_KeyDown(t, key, shift); });
    connect(g, &FlexGrid::KeyUp, this, [this, t](int &, int) { mInput->Flex_KeyUp(t); });
    connect(g, &FlexGrid::KeyPressEdit, this, [this, t](int r, int c, int &ch) { mInput->Flex_KeyPressEdit(t, r, c, ch); });
    // A click opens the cell's editor, so Alt+I inverts there too: what was
    // typed is taken first (a refused entry has said why), an editor with
    // nothing typed leaves the cell's judgment as it is, and no "i" is typed.
    connect(g, &FlexGrid::KeyDownEdit, this, [this, g, t](int, int, int &key, int shift) {
        // shift has to be exactly 4, so Alt together with another modifier is left to the editor.
        if (key != Qt::Key_I || shift != 4) return;
        key = 0;
        if (!g->FinishEditing(!g->EditText().trimmed().isEmpty())) return;
        // key is already 0 for the editor, so the handler gets a variable of its own holding the
        // I; what it writes there does not go back to the grid.
        int invert = Qt::Key_I;
        mInput->Flex_KeyDown(t, invert, shift);
    });
    connect(g, &FlexGrid::MouseMove, this,
            [this, t](int button, int shift, double x, double y) { mInput->Flex_MouseMove(t, button, shift, x, y); });
    // The header cells name the elements: a press on the current one (the start
    // of a priority-bar drag) opens no editor there.
    connect(g, &FlexGrid::BeforeEdit, this, [](int r, int c, bool &cancel) {
        if (r == 0 || c == 0) cancel = true;
    });
    connect(g, &FlexGrid::MouseDown, this, [this, t](int button, int shift, double x, double y) { mInput->Flex_MouseDown(t, button, shift, x, y); });
    connect(g, &FlexGrid::MouseUp, this, [this, t](int button, int shift, double x, double y) { mInput->Flex_MouseUp(t, button, shift, x, y); });
}

// Looks without making anything: cells on or below the diagonal, in header row 0 or past their
// run's end give null. Cell (2, 5) is entry 5 - 2 - 1 = 2 of row 2's run.
const PairwiseView::HeldCell *PairwiseView::HeldCells::find(int r, int c) const {
    if (r < 1 || c <= r || size_t(r) >= rows.size()) return nullptr;
    const std::vector<HeldCell> &run = rows[size_t(r)];
    const size_t i = size_t(c - r - 1);
    return i < run.size() ? &run[i] : nullptr;
}

// Callers must have checked r >= 1 and c > r, since a smaller c would wrap to a huge index.
// Growing a run can move it, so the reference returned holds only until the next call.
PairwiseView::HeldCell &PairwiseView::HeldCells::at(int r, int c) {
    if (size_t(r) >= rows.size()) rows.resize(size_t(r) + 1);
    std::vector<HeldCell> &run = rows[size_t(r)];
    const size_t i = size_t(c - r - 1);
    if (i >= run.size()) run.resize(i + 1);
    return run[i];
}

// The readers and writers of held judgments reach them through here, which is where a changed grid
// size is noticed and the held cells are cut to fit; held is mutable so that const readers can do
// this too. A grid that is not one of the view's three gives null.
PairwiseView::HeldCells *PairwiseView::heldOf(const FlexGrid *g) const {
    for (int t = 1; t <= 3; ++t) {
        if (!g || Flex[t] != g) continue;
        HeldCells &h = held[t];
        if (h.nRows != g->Rows() || h.nCols != g->Cols()) {
            // The cells the grid cut off go; cells it gains hold nothing yet.
            const int rows = std::min(h.nRows, g->Rows()), cols = std::min(h.nCols, g->Cols());
            if (h.rows.size() > size_t(std::max(rows, 0))) h.rows.resize(size_t(std::max(rows, 0)));
            for (size_t r = 1; r < h.rows.size(); ++r) {
                std::vector<HeldCell> &run = h.rows[r];
                // Row r has cols - 1 - r cells right of the diagonal: in a grid of 5 columns row 2
                // keeps 2, for columns 3 and 4. Rows near the bottom would come out negative and
                // keep none.
                const size_t keep = size_t(std::max(cols - 1 - int(r), 0));
                if (run.size() > keep) run.resize(keep);
            }
            h.nRows = g->Rows();
            h.nCols = g->Cols();
        }
        return &h;
    }
    return nullptr;
}

// Runs on a change of a cell's text and makes the text the judgment again. A writer with an
// unrounded value therefore has to set the text first and call holdWhole after it; the other way
// round the rounded text would win. The reciprocal flag is left alone, as the text does not tell
// it.
void PairwiseView::textChanged(int t, int r, int c) {
    if (r < 1 || c <= r) return;
    const QString text = Flex[t]->TextMatrix(r, c);
    HeldCell &cell = heldOf(Flex[t])->at(r, c);
    cell.entered = !text.isEmpty();
    cell.shown = cell.entered ? Globals::fcnGridDouble(text) : 0.0;
    cell.whole = false;
}

// `each` gets the same matrix object on every call, so it must copy what it wants to keep. It must
// not write judgments into this grid either: that can resize the run being walked.
void PairwiseView::eachJudgment(const FlexGrid *g, int n, const std::function<void(int, int, const JudgmentMatrix &)> &each) const {
    // A cell outside the grid is refused as reading it is.
    if (n >= g->Rows() || n >= g->Cols())
        for (int i = 1; i <= n; ++i)
            for (int k = i + 1; k <= n; ++k)
                if (i >= g->Rows() || k >= g->Cols()) (void)g->TextMatrix(i, k);
    // The held runs would pass over a cell outside the grid in silence; that is why the loop above
    // asks the grid for its text and drops the answer.
    const HeldCells *h = heldOf(g);
    if (!h) return;
    JudgmentMatrix one(1);
    for (int i = 1; i <= n && size_t(i) < h->rows.size(); ++i) {
        const std::vector<HeldCell> &run = h->rows[size_t(i)];
        // A run ends at its last held cell: with 3 entries in row 2 the last column is 5, or n if
        // that is less. The columns after it hold nothing, so they are not visited.
        const int last = std::min(n, i + int(run.size()));
        for (int k = i + 1; k <= last; ++k)
            if (const HeldCell &cell = run[size_t(k - i - 1)]; cell.entered) {
                one.set(0, 1, cell.shown, cell.reciprocal);
                each(i, k, one);
            }
    }
}

JudgmentMatrix PairwiseView::judgments(const FlexGrid *g, int n) const {
    JudgmentMatrix out(n);
    // The number and its flag are copied as they stand, not as a ratio, so the matrix keeps on
    // which side each judgment was given.
    eachJudgment(g, n, [&](int i, int k, const JudgmentMatrix &one) { out.set(i, k, one.shown(0, 1), one.reciprocal(0, 1)); });
    return out;
}

// The text is read only so that the grid refuses a cell outside it. The number is the held one: a
// mean of 2.8284 shown as 2.83 counts as 2.8284 until the cell is changed.
double PairwiseView::ratioAt(const FlexGrid *g, int r, int c) const {
    (void)g->TextMatrix(r, c);
    const HeldCells *h = heldOf(g);
    const HeldCell *cell = h ? h->find(r, c) : nullptr;
    if (!cell || !cell->entered) return 0.0;
    JudgmentMatrix one(1);
    one.set(0, 1, cell->shown, cell->reciprocal);
    return one.ratio(0, 1);
}

// Answers for an emptied cell too: clearing the text leaves the flag as it was last set.
bool PairwiseView::isReciprocal(const FlexGrid *g, int r, int c) const {
    const HeldCells *h = heldOf(g);
    const HeldCell *cell = h ? h->find(r, c) : nullptr;
    return cell && cell->reciprocal;
}

void PairwiseView::holdWhole(const FlexGrid *g, int r, int c, double shown) {
    HeldCells *h = heldOf(g);
    // Cells off the judgments' triangle or outside the grid are ignored here, not refused as
    // ratioAt's are.
    if (!h || r < 1 || c <= r || r >= g->Rows() || c >= g->Cols()) return;
    HeldCell &cell = h->at(r, c);
    // Zero means no judgment, so it leaves the cell not entered and not whole. The reciprocal flag
    // is not touched and has to come from setReciprocal.
    cell.entered = shown != 0.0;
    cell.shown = shown;
    cell.whole = cell.entered;
}

bool PairwiseView::holdsWhole(const FlexGrid *g, int r, int c) const {
    const HeldCells *h = heldOf(g);
    const HeldCell *cell = h ? h->find(r, c) : nullptr;
    return cell && cell->entered && cell->whole;
}

// Flag and colour are written together: the calculations read the flag and the user sees the
// colour, so colouring a cell in some other way would show a side that nothing calculates with.
// For a header or a cell below the diagonal only the colour is set.
void PairwiseView::setReciprocal(FlexGrid *g, int r, int c, bool reciprocal) {
    if (HeldCells *h = heldOf(g); h && r >= 1 && c > r && r < g->Rows() && c < g->Cols()) h->at(r, c).reciprocal = reciprocal;
    g->setCell(flexcpForeColor, r, c, reciprocal ? JudgmentGrid::reciprocalColor() : QColor(0, 0, 0));
}

void PairwiseView::setCurrentReciprocal(FlexGrid *g, bool reciprocal) {
    const int r = g->Row(), c = g->Col();
    if (HeldCells *h = heldOf(g); h && r >= 1 && c > r && r < g->Rows() && c < g->Cols()) h->at(r, c).reciprocal = reciprocal;
    g->setCellForeColor(reciprocal ? JudgmentGrid::reciprocalColor() : QColor(0, 0, 0));
}

// Drops the reciprocal flags along with the numbers, which emptying the cells' texts one by one
// would not do. The noted grid size stays as it is, and the grid's own texts and colours are not
// changed.
void PairwiseView::forgetJudgments(const FlexGrid *g) {
    if (HeldCells *h = heldOf(g)) h->rows = {};
}

// Goes over the cells three times: to check their places, to size the runs and to write. A grid
// that is not the view's own still gets its texts and colours, but nothing is held for it.
void PairwiseView::fillJudgments(FlexGrid *g, const std::vector<FilledCell> &cells, const std::function<void(size_t)> &written) {
    HeldCells *h = heldOf(g);
    const int rows = g->Rows(), cols = g->Cols();
    // A cell outside the grid is refused as writing it is, before any is written.
    for (const FilledCell &f : cells)
        if (f.r < 0 || f.r >= rows || f.c < 0 || f.c >= cols) g->setTextMatrix(f.r, f.c, f.text);
    // Each row's run made whole at once rather than grown cell by cell.
    if (h) {
        if (h->rows.size() < size_t(rows)) h->rows.resize(size_t(rows));
        for (const FilledCell &f : cells)
            if (f.r >= 1 && f.c > f.r) {
                std::vector<HeldCell> &run = h->rows[size_t(f.r)];
                // Sized for the whole row: with 6 columns row 1 gets 4 entries, for columns 2 to
                // 5.
                if (run.size() < size_t(cols - 1 - f.r)) run.resize(size_t(cols - 1 - f.r));
            }
    }
    const QVariant red = JudgmentGrid::reciprocalColor(), black = QColor(0, 0, 0);
    // Blocks the grid's signals until the method returns, also while written is called.
    // textChanged does not run then, so the loop has to fill the held cells itself, and nothing
    // connected to CellChanged hears of these writes.
    const QSignalBlocker quiet(g);
    size_t done = 0;
    for (const FilledCell &f : cells) {
        // The low 14 bits are zero once in 16384 cells: 40000 cells are reported at 16384 and
        // 32768, and the remainder is not. Cells skipped by the next line are counted as well.
        if (written && (++done & 0x3fff) == 0) written(done);
        if (f.r < 1 || f.c <= f.r) continue;
        g->setCell(flexcpForeColor, f.r, f.c, f.reciprocal ? red : black);
        g->setTextMatrix(f.r, f.c, f.text);
        // The run can be indexed directly below because the sizing pass has already made it long
        // enough for every column of the grid.
        if (!h) continue;
        // The cell holds the judgment whole, as holdWhole does.
        HeldCell &cell = h->rows[size_t(f.r)][size_t(f.c - f.r - 1)];
        cell.reciprocal = f.reciprocal;
        cell.entered = f.shown != 0.0;
        cell.shown = f.shown;
        cell.whole = cell.entered;
    }
}

void PairwiseView::clearCluster() {
    for (int t = 1; t <= 3; ++t) {
        held[t] = HeldCells();
        if (Flex[t]) {
            Flex[t]->setRows(0);
            Flex[t]->setCols(0);
        }
        // A tab whose page was null has no labels.
        for (QLabel *l : {lblLeft[t], lblRight[t], lblWrt[t]})
            if (l) l->clear();
    }
    // Positions count from 1, and taking the last one each time leaves the others where they are.
    if (mcChangedJudgments)
        while (mcChangedJudgments->Count() > 0) mcChangedJudgments->Remove(mcChangedJudgments->Count());
}

void PairwiseView::setSliderPosition(int position) {
    if (!mvSlider) return;
    // The earlier state is put back rather than false, so a call made while the flag is already
    // set does not clear it for the outer one. setValue emits valueChanged before it returns, so
    // the flag covers the whole report.
    const bool was = mSettingSlider;
    mSettingSlider = true;
    mvSlider->setValue(position);
    mSettingSlider = was;
}

// Position 7 gives 3 in black, 9 gives 1 in black, and 12 gives 4 in red.
double PairwiseView::judgmentOfPosition(int position, bool &red) {
    red = position >= 10;
    return red ? position - 8 : 10 - position;
}

// The text alone does not tell the side: positions 8 and 10 both write 2, so the caller has to
// store red with it.
QString PairwiseView::textOfPosition(int position, bool &red) {
    return Conv::Format(judgmentOfPosition(position, red), QStringLiteral("#.0#"));
}

int PairwiseView::positionOfCell(const QString &text, bool red) {
    const double t = Globals::fcnGridSingle(text);
    // Without this an empty black cell would come out as 10 - 0 = 10, a 2 for the column element.
    if (t == 0.0) return 9;
    // Halves go to the even neighbour.
    return int(std::nearbyint(red ? t + 8.0 : 10.0 - t));
}
