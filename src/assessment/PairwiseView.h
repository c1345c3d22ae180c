// The pairwise view of the main tabs 1 to 3: the judgment grids, the captions
// of the current pair, the numerical scale with its slider and the undo list
// of grid changes (the cluster a grid was built for is the assessment's:
// assessment/GridCluster.h). frmMain creates it into the tab pages and forwards its pairwise members to it;
// a test makes it over a model alone.
#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/JudgmentMatrix.h"
#include "platform/KeyedCollection.h"

class ModelContext;
class FlexGrid;
class QLabel;
class QSlider;
class QFrame;
class QWidget;
class QBoxLayout;
class GraphicalScale;

// The window's handlers of what the user does on the pairwise view: the
// scales' labels, the sliders, the graphical scale's bars and the judgment
// grids (Index: the tab, 1 numerical, 2 verbal, 3 graphical). The window that
// makes the view gives them; the view only reports.
class PairwiseInput {
public:
    virtual ~PairwiseInput() = default;
    virtual void Label1_MouseDown(int Index, int Button) = 0;   // a press on a numerical scale label
    virtual void Label1_MouseUp(int Index, int Button) = 0;
    virtual void frameVerbScale_Click() = 0;
    virtual void lblvrb_MouseDown(int Index, int Button) = 0;   // a press on a verbal scale label
    virtual void lblvrb_MouseUp(int Index, int Button) = 0;
    virtual void Slider_Scroll(int Index) = 0;
    virtual void Slider_MouseDown(int Index, int Button) = 0;
    virtual void bar_MouseDown(int Index, int Button, double X) = 0;
    virtual void bar_MouseMove(int Index, int Button, double X) = 0;
    virtual void bar_MouseUp(int Index, int Button, double X) = 0;
    virtual void lblGraph_MouseMove(double X) = 0;   // over a name or the with-respect-to text
    virtual void lblGraph_MouseUp() = 0;
    virtual void Flex_EnterCell(int Index) = 0;
    virtual void Flex_ValidateEdit(int Index, int Row, int Col, bool &Cancel) = 0;
    virtual void Flex_AfterEdit(int Index, int Row, int Col) = 0;
    virtual void Flex_KeyDown(int Index, int &KeyCode, int Shift) = 0;
    virtual void Flex_KeyUp(int Index) = 0;
    virtual void Flex_KeyPressEdit(int Index, int Row, int Col, int &KeyAscii) = 0;
    virtual void Flex_MouseMove(int Index, int Button, int Shift, double X, double Y) = 0;
    virtual void Flex_MouseDown(int Index, int Button, int Shift, double X, double Y) = 0;
    virtual void Flex_MouseUp(int Index, int Button, int Shift, double X, double Y) = 0;
};

// One changed cell of the judgment grid, as the undo takes it back.
struct ChangedJudgment {
    int Row = 0;
    int col = 0;
    QString PriorJudgment;
    QColor PriorCellColor;
    QString NewJudgment;
    QColor NewCellColor;
};

// The undo list: the order of adding, the last change at position Count.
class cChangedJudgments {
public:
    ChangedJudgment &Add(int Row, int col, const QString &PriorJudgment, const QColor &PriorCellColor,
                         const QString &NewJudgment, const QColor &NewCellColor, const QString &sKey = QString());
    ChangedJudgment &Item(int index) { return mItems.Item(index); }
    ChangedJudgment &Item(const QString &key) { return mItems.Item(key); }
    int Count() const { return mItems.Count(); }
    void Remove(int index) { mItems.Remove(index); }
    void Remove(const QString &key) { mItems.Remove(key); }
    auto begin() { return mItems.begin(); }
    auto end() { return mItems.end(); }

private:
    KeyedCollection<ChangedJudgment> mItems;
};

class PairwiseView : public QObject {
    Q_OBJECT
public:
    // The view of the model m, owned by parent (the window that shows it).
    PairwiseView(ModelContext &m, QObject *parent, std::unique_ptr<PairwiseInput> input);
    ~PairwiseView() override;

    // Controls, by tab (index 1 numerical, 2 verbal, 3 graphical; 0 unused).
    FlexGrid *Flex[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel *lblLeft[4] = {nullptr, nullptr, nullptr, nullptr};    // lblLeftNum, lblLeftVerb, lblLeftGraph
    QLabel *lblRight[4] = {nullptr, nullptr, nullptr, nullptr};   // lblRightNum, lblRightVerb, lblRightGraph
    QLabel *lblWrt[4] = {nullptr, nullptr, nullptr, nullptr};     // vsElPairwiseNumWrt, ..BottomLeft, ..GraphWrt
    QFrame *frmNumerical = nullptr;
    QLabel *Label1[18] = {};                                      // 1..17 over the slider's positions
    QSlider *Slider[3] = {nullptr, nullptr, nullptr};             // Slider(1) numerical, Slider(2) verbal
    // The verbal scale: the words (and the unlabelled places between them) 1..17
    // beside the vertical Slider(2), position 1 at the top.
    QFrame *frameVerbScale = nullptr;
    QLabel *lblvrb[18] = {};
    // The graphical scale: the two bars and the pie (its names and
    // with-respect-to text are lblLeft[3], lblRight[3] and lblWrt[3]).
    GraphicalScale *graphical = nullptr;

    // The pointers at the shown tab's controls (mvLblLeft, mvLblRight, mvElWRT, mvSlider).
    QLabel *mvLblLeft = nullptr, *mvLblRight = nullptr, *mvElWRT = nullptr;
    QSlider *mvSlider = nullptr;

    // The undo list and the cell the last synchronisation left current.
    std::unique_ptr<cChangedJudgments> mcChangedJudgments;
    int mFlexPriorRow = 0, mFlexPriorCol = 0;
    QString mFlexPriorJudgment;
    QColor mFlexPriorCellColor;

    // The typed, unrecorded judgments of each grid, kept as each judgment cell
    // is written: its text as it changes (typed, pasted, set), whether it is a
    // reciprocal as the writers say. The computations read them here; the red
    // colour is only how a grid shows a reciprocal.
    // The cells above the diagonal of rows and columns 1..n; a grid smaller
    // than that is refused as reading its cells is.
    JudgmentMatrix judgments(const FlexGrid *g, int n) const;
    // The same cells' entered judgments, row by row, each given to `each`
    // with its pair (i, k) and as `one` holding it at (0, 1): what reads
    // them once needs no matrix of the whole grid.
    void eachJudgment(const FlexGrid *g, int n, const std::function<void(int i, int k, const JudgmentMatrix &one)> &each) const;
    // How strongly the row's element is preferred to the column's by one
    // cell, as it is now (0 for a cell emptied or never filled).
    double ratioAt(const FlexGrid *g, int r, int c) const;
    bool isReciprocal(const FlexGrid *g, int r, int c) const;
    // A judgment cell whose text shows rounded a value its writer knows
    // whole (a stored judgment, a group mean): the cell holds the whole
    // value until its text is changed.
    void holdWhole(const FlexGrid *g, int r, int c, double shown);
    // Whether the cell still holds the whole value its writer gave it.
    bool holdsWhole(const FlexGrid *g, int r, int c) const;
    // Whether a judgment cell stands for its reciprocal, shown in red.
    void setReciprocal(FlexGrid *g, int r, int c, bool reciprocal);
    // The same for the grid's current cell.
    void setCurrentReciprocal(FlexGrid *g, bool reciprocal);
    // A grid cleared of its texts and colours holds no judgments.
    void forgetJudgments(const FlexGrid *g);
    // One judgment cell of a grid being filled: its text, the judgment it
    // shows, whole (0 for none), and whether it stands for a reciprocal.
    struct FilledCell {
        int r = 0, c = 0;
        QString text;
        double shown = 0.0;
        bool reciprocal = false;
    };
    // Writes the cells into the grid, texts and colours, and holds their
    // judgments whole as writing each in turn and holdWhole would (a cell
    // written twice keeps the last), without a change event each: a large
    // cluster's millions of cells. written hears every so many cells how
    // many are written (for a progress bar).
    void fillJudgments(FlexGrid *g, const std::vector<FilledCell> &cells,
                       const std::function<void(size_t)> &written = {});

    // Builds the controls into the pages of tabs 1 to 3 (each page's view container).
    void subCreateControls(QWidget *pages[4]);
    // Sets the slider from the program: no user move, nothing is written.
    void setSliderPosition(int position);
    // No cluster shown: the grids and their captions empty, as before the first
    // cluster was built (a model that is left takes its cluster with it).
    void clearCluster();

    // Position of the scale and the judgment it writes: 1..9 favour the row
    // element (10 - p, black), 10..17 the column element (p - 8, red).
    static double judgmentOfPosition(int position, bool &red);
    static QString textOfPosition(int position, bool &red);
    // The scale's position for a cell's text and colour (9 for an empty or unreadable cell).
    static int positionOfCell(const QString &text, bool red);
    // The scale's caption of label i (1..17).
    static QString labelCaption(int i);
    // The verbal scale's caption of label i (1..17); the places between two words have none.
    static QString verbalCaption(int i);

    // True while the program sets the slider (its valueChanged is no user move).
    bool mSettingSlider = false;

private:
    ModelContext &m;
    std::unique_ptr<PairwiseInput> mInput;
    struct HeldCell {
        double shown = 0.0;
        bool entered = false;
        bool reciprocal = false;
        bool whole = false;   // shown is a value its writer knew whole, not yet changed in the cell
    };
    // The cells above the diagonal, a row's in one flat run: row r's cell c
    // at r's run[c - r - 1]. A run holds the cells up to its last written
    // one; a cell past its run's end holds nothing.
    struct HeldCells {
        std::vector<std::vector<HeldCell>> rows;   // by row
        int nRows = 0, nCols = 0;                  // the grid's size the cells were kept for
        const HeldCell *find(int r, int c) const;
        HeldCell &at(int r, int c);                // made (empty) on first use
    };
    // A grid made smaller drops the cells it cuts off: so do the held ones.
    mutable HeldCells held[4];
    HeldCells *heldOf(const FlexGrid *g) const;
    void textChanged(int index, int r, int c);
    void addGrid(int index, QWidget *page, QBoxLayout *layout);
    void connectGrid(int index);
};
