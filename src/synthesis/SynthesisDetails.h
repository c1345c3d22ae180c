// The details tab of the synthesis window: one row for every pair of a
// covering objective and a shown alternative, the objectives' names on the
// path from the goal one column per level, the alternative and its weighted
// priority. "Show Totals" inserts total rows per level, "Outline" gives those
// totals collapse buttons, "By Alternatives" groups the rows by alternative.
//
// The weights are the synthesis's own: an alternative's rows add up to the
// priority the summary shows for it (cost and risk objectives inverted,
// objectives not yet assessed contributing nothing, the hidden ideal
// alternative left out and the rest renormalised). A fill reads the model
// and never changes it: in particular a distributive
// fill that starts at a node of global priority 0 shows its weights relative
// to that node instead of switching the model to ideal mode.
//
// The synthesis window embeds the widget through create() and calls its
// commands below; a fill then reads the model of the window's main window.
// Standing alone a pane reads the model it was made over, or else the
// current main window's. A fill takes mSynWhat (1
// from the goal, 2 or 3 from the tree's selected node) and the heading of the
// alternatives' column from the window, and reports the levels and whether
// it found nothing back to it.
#pragma once
#include "synthesis/SynthesisDetailsTable.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class ModelContext;
class SynthesisDetailsOwner;
class FlexGrid;
class QCheckBox;
class QFrame;

namespace Synthesis { struct Hierarchy; struct Alternatives; }

class SynthesisDetails : public QWidget {
    Q_OBJECT
public:
    // The details pane for the synthesis window `owner` (which may be null:
    // the details then read the current main window alone).
    static SynthesisDetails *create(SynthesisDetailsOwner *owner);
    explicit SynthesisDetails(SynthesisDetailsOwner *owner = nullptr, QWidget *parent = nullptr);
    // The details pane of the model m, with no synthesis window.
    explicit SynthesisDetails(ModelContext &m, QWidget *parent = nullptr);
    ~SynthesisDetails() override;

    // ---- what a fill computes, without widgets --------------------------------
    // One data row and the rows of a fill (synthesis/SynthesisDetailsTable.h).
    using Row = SynthesisDetailsRow;
    using Table = SynthesisDetailsTable;
    // The rows of a synthesis from `start` (node index of h): leaves in tree
    // order, within a leaf the shown alternatives in their order. Alternatives
    // with shown[k] false (zero-based) get no rows and no share. In both modes
    // the weights of all rows sum to 1 unless every one is 0.
    static Table computeTable(const Synthesis::Hierarchy &h, int start, const Synthesis::Alternatives &alts,
                              const std::vector<bool> &shown, bool ideal);
    // The same from a model's tree and records (mSynWhat as below).
    static Table computeTable(ModelContext &m, int synWhat);

    // ---- state the window reads -------------------------------------------------
    qint16 mSynWhat = 1;          // 1 start at the goal; 2 or 3 at the tree's selected node
    bool mAbort = false;          // the last fill found nothing to show
    int mLevels = 0;              // levels of the whole tree after a fill that found rows
    QString mAltsCaption = QStringLiteral("Alts");
    double mSynDetailsFontSize = 0;   // the font size chosen for the details; 0 or less none
    Table mTable;                 // the data rows of the last fill, in tree order

    // The last choices of the check boxes, read by the printing of the synthesis.
    static bool gSynByAlts;
    static bool gSynShowTotals;
    static bool gSynOutline;

    // ---- controls -------------------------------------------------------------------
    QFrame *vsElSynDetailsCommandButtonHolder = nullptr;
    QCheckBox *chkShowTotals = nullptr;
    QCheckBox *chkOutline = nullptr;
    QCheckBox *chkByAlts = nullptr;
    FlexGrid *flxSynDetails = nullptr;

    // ---- commands of the synthesis window -----------------------------------------
    void subSynthesisDetails();               // fills the grid
    void mnuEditCopyToClipboard_Click();      // the details to the clipboard
    void mnuFilePrintPreview_Click();         // the window's current tab in a preview
    void mnuFilePrint_Click();                // ... to the printer or a PDF file
    void mnuEditPivotTableCreate_Click();     // the details as a workbook

    // ---- operations -------------------------------------------------------------------
    void subShowTotals(int showTotals);       // 0 removes the totals, 1 shows them, others leave them
    void subByAlts(int value);                // 1 groups by alternative, 0 undoes it
    void adjustColOne();                      // fits column 1 to the pane
    void subAutoSort();                       // removes the totals and sorts the rows
    void chkOutline_Click();
    void chkByAlts_Click();
    void chkShowTotals_Click();
    void flxSynDetails_AfterMoveColumn();
    void flxSynDetails_AfterUserResize(int row, int col);

    SynthesisDetailsOwner *owner() const { return mOwner; }
    ModelContext *model() const;              // the model the fills read, or null

private:
    void commonTail();
    // The size the user chose on every cell, the last column fitted to it.
    void applyChosenFontSize();
    bool printJob(bool preview);
    int paneWidth() const;
    int checkValue(const QCheckBox *box) const;

    SynthesisDetailsOwner *mOwner = nullptr;
    ModelContext *mModel = nullptr;   // the model of a pane standing alone
    int altsColPosition = 0;
    bool detailsSizedOnce = false;
};
