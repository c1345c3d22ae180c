#include "assessment/FormulaGridView.h"

#include "assessment/FormulaViewHost.h"
#include "model/Formulas.h"
#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/strBas.h"
#include "hierarchy/TreeSupport.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "hierarchy/TreeNodes.h"
#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QBoxLayout>
#include <QCursor>
#include <QScopeGuard>
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "model/ops/AssessmentEdits.h"
#include "model/ops/DataGridEdits.h"

namespace {

constexpr int kTypeCol = 2;
constexpr int kFirstIntensityCol = 3;

bool isCurve(const QString &t) { return t == Formulas::Increasing || t == Formulas::Decreasing; }
bool isScale(const QString &t) { return t == Formulas::Ratings || t == Formulas::Step; }

} // namespace

FormulaGridView::FormulaGridView(frmMain &m, std::unique_ptr<FormulaViewHost> host)
    : QObject(widgetOf(&m)), m(m), model(*modelOf(&m)), mHost(std::move(host)) {
    setObjectName(QStringLiteral("FormulaGridView"));
    auto wants = [this](const ModelChange &c) {
        // The grid lists the covering objectives: a change of the hierarchy
        // leaves it out of date, filled whole as its tab is next entered.
        if (c.kind == ModelChange::Nodes && c.tree != ModelChange::Trash) model.mFlxFormulasUpToDate = false;
        return c.kind == ModelChange::Formulas;
    };
    auto redraw = [this](const ChangeFollower::Pending &p) {
        // A grid not filled yet, or out of date, is filled whole as its tab is entered.
        if (!flxFormulas || !model.mFlxFormulasUpToDate) return;
        for (int r = 1; r <= lastObjectiveRow() && r < flxFormulas->Rows(); ++r) {
            const QString key = objectiveOf(r);
            if (p.names(ModelChange::Formulas, key)) writeRow(r, model.mcLLcritFormulas.Find(key), true);
        }
    };
    mFollower = new ChangeFollower(model.changes(), wants, redraw, this);
    mFollower->setEditor(this);
}

FormulaGridView::~FormulaGridView() = default;

const std::vector<int> &FormulaGridView::offeredTypes() {
    static const std::vector<int> types{1, 2, 3, 4, 5, 8};
    return types;
}

QString FormulaGridView::typeList() {
    QStringList words;
    for (int t : offeredTypes()) words << Formulas::typeName(t);
    return words.join(QLatin1Char('|'));
}

void FormulaGridView::subCreateControls(QWidget *page) {
    auto *layout = qobject_cast<QBoxLayout *>(page->layout());
    if (!layout) layout = new QVBoxLayout(page);
    flxFormulas = new FlexGrid(page);
    flxFormulas->setObjectName(QStringLiteral("flxFormulas"));
    flxFormulas->setRows(50);
    flxFormulas->setCols(13);
    flxFormulas->setFixedRows(1);
    flxFormulas->setFixedCols(2);
    flxFormulas->setSelectionMode(flexSelectionFree);
    flxFormulas->setAllowUserResizing(flexResizeBoth);
    flxFormulas->setEditable(flexEDKbdMouse);
    layout->addWidget(flxFormulas, 1);

    connect(flxFormulas, &FlexGrid::BeforeEdit, this,
            [this](int row, int col, bool &cancel) { flxFormulas_BeforeEdit(row, col, cancel); });
    connect(flxFormulas, &FlexGrid::ChangeEdit, this, [this] { flxFormulas_ChangeEdit(); });
    connect(flxFormulas, &FlexGrid::EnterCell, this, [this] { flxFormulas_EnterCell(); });
    // No handler after an edit: a word picked in the type cell runs its command
    // as it is picked, which records and notes the formula it changes; a
    // declined or unknown word changes no formula the save writes.
    connect(flxFormulas, &FlexGrid::MouseDown, this,
            [this](int b, int s, double x, double y) { flxFormulas_MouseDown(b, s, x, y); });
    connect(flxFormulas, &FlexGrid::MouseMove, this,
            [this](int b, int s, double x, double y) { flxFormulas_MouseMove(b, s, x, y); });
    connect(flxFormulas, &FlexGrid::DblClick, this, [this] { flxFormulas_DblClick(); });
}

// ============================================================================
// ---- loading and showing ----
// ============================================================================

QString FormulaGridView::objectiveOf(int row) const {
    return row >= 1 && row < int(modelOf(&m)->mDataGridColNIDs.size()) ? modelOf(&m)->mDataGridColNIDs[size_t(row)] : QString();
}

int FormulaGridView::lastObjectiveRow() const { return std::max(0, int(modelOf(&m)->mDataGridColNIDs.size()) - 1); }

// The objective's intensities from column 3 on, in the collection's order; a
// step shows its lower bound after its name. More than the grid holds widen it.
void FormulaGridView::writeIntensities(int row, const QString &WRT, const QString &ftype) {
    const auto list = Formulas::objectiveIntensities(model.mcLLcritIntensities, WRT);
    const int needed = kFirstIntensityCol + int(list.size());
    if (needed > flxFormulas->Cols()) flxFormulas->setCols(needed);
    int c = kFirstIntensityCol;
    for (const llCritIntensity *i : list) {
        const Intensity *named = model.mcIntensities.Find(i->IID);
        QString text = named ? named->IntensityName : i->IID;
        if (ftype == Formulas::Step) text += QLatin1Char('|') + Conv::CStr(i->StepGE, QLocale());
        flxFormulas->setTextMatrix(row, c++, text);
    }
}

void FormulaGridView::LLcritFormulasLoad(KeyedCollection<TreeNode> &objectives) {
    if (model.mFlxFormulasUpToDate) {
        for (const TreeNode &n : mKept) objectives.Add(n, n.Key());
        return;
    }
    TreeNode first = TreeSupport::firstNode(TreeViews::mtv(model));
    if (first.isNull()) first = TreeSupport::firstNode(WindowParts::TV1(m));
    for (const TreeNode &n : CoveringObjectives::nodes(first)) objectives.Add(n, n.Key());

    const int count = objectives.Count();
    flxFormulas->setRows(count + 1);
    // The objectives' keys are in place before any row is written, so that a
    // row that fails leaves no objective without its key.
    std::vector<QString> keys(size_t(count) + 1);
    for (int r = 1; r <= count; ++r) keys[size_t(r)] = objectives.Item(r).Key();
    modelOf(&m)->mDataGridColNIDs = keys;
    const bool fullPath = gProcess().gShowFullPath;
    for (int r = 1; r <= count; ++r) {
        const TreeNode n = objectives.Item(r);
        const QString key = keys[size_t(r)];
        flxFormulas->setTextMatrix(r, 0, key);
        flxFormulas->setTextMatrix(r, 1, fullPath ? WindowParts::shorten(m, strBas::fcnStripPriorityTextOfPath(n.FullPath()), 0) : n.Text());
        const llCritFormula *f = model.mcLLcritFormulas.Find(key);
        if (!f) continue;
        const QString t = f->FType.trimmed();
        if (!t.isEmpty()) flxFormulas->setTextMatrix(r, kTypeCol, Formulas::typeName(t));
        if (isCurve(t)) {
            const QString fields[] = {f->Low, f->High, f->Curvature};
            for (int i = 0; i < 3; ++i)
                if (!fields[i].isEmpty()) flxFormulas->setTextMatrix(r, kFirstIntensityCol + i, fields[i]);
        } else if (isScale(t)) {
            writeIntensities(r, key, t);
        }
    }
    model.mFlxFormulasUpToDate = true;
    mKept = KeyedCollection<TreeNode>();
    for (const TreeNode &n : objectives) mKept.Add(n, n.Key());
}

void FormulaGridView::setFormulaRowText(int row) { writeRow(row, model.fcnCurrentObjFormula(), false); }

// The row's type word and its curve's range or its intensities, from f (none:
// empty). A stored NONE formula shows its word as the filled grid does; the
// edited one being followed up does not.
void FormulaGridView::writeRow(int row, const llCritFormula *f, bool showNone) {
    if (!flxFormulas || row < 1 || row >= flxFormulas->Rows()) return;
    for (int c = kTypeCol; c < flxFormulas->Cols(); ++c) flxFormulas->setTextMatrix(row, c, QString());
    if (!f) return;
    const QString t = f->FType.trimmed();
    const QString word = Formulas::typeName(t);
    if (!word.isEmpty() && (showNone || word != QLatin1String("NONE"))) flxFormulas->setTextMatrix(row, kTypeCol, word);
    if (isCurve(t)) {
        const QString fields[] = {f->Low, f->High, f->Curvature};
        for (int i = 0; i < 3; ++i)
            if (!fields[i].isEmpty()) flxFormulas->setTextMatrix(row, kFirstIntensityCol + i, fields[i]);
    } else if (isScale(t)) {
        writeIntensities(row, f->WRT, t);
    }
}

void FormulaGridView::subSwitchInFormulaGrid() {
    WindowParts::SetMainToolbar(m, QStringLiteral("LLCRITFORMULAS"));
    FlexGrid *g = flxFormulas;
    if (!g) return;
    if (!model.mFlxFormulasUpToDate) g->Clear();
    g->setRedraw(false);
    static const char *const headings[] = {"Covering Objectives / Formulas", "Type", "Low / I1", "High / I2", "Curve / I3"};
    for (int c = 1; c <= 5; ++c) g->setTextMatrix(0, c, QString::fromLatin1(headings[c - 1]));
    for (int c = 6; c < g->Cols(); ++c) g->setTextMatrix(0, c, QStringLiteral("I%1").arg(c - 2));
    if (!modelOf(&m)->mDataGridFontName.isEmpty()) g->setFontName(modelOf(&m)->mDataGridFontName);
    g->setColWidth(0, 0);
    g->setColWidth(1, 4000);
    if (!model.mFlxFormulasUpToDate) {
        KeyedCollection<TreeNode> objectives;
        LLcritFormulasLoad(objectives);
    }
    model.mFlxFormulasUpToDate = true;
    g->setRedraw(true);
    flxFormulas_EnterCell();
    Guards::Quietly("subSwitchInFormulaGrid", [&] { g->setFocus(); });
}

// ============================================================================
// ---- the grid's notifications ----
// ============================================================================

void FormulaGridView::flxFormulas_BeforeEdit(int row, int col, bool &cancel) {
    // The type column is the only editable one.
    if (col != kTypeCol) {
        cancel = true;
        flxFormulas->setComboList(QString());
        return;
    }
    flxFormulas->setComboList(typeList());
    const QString text = flxFormulas->TextMatrix(row, col);
    // The cell as it stands, which a declined change puts back.
    mFlxFormulasPriorText = text;
    if (text.isEmpty()) {
        model.mOrigFormulaType.clear();
        return;
    }
    for (int t : offeredTypes())
        if (Formulas::typeName(t) == text) model.mOrigFormulaType = QString::number(t);
}

// A word picked from the type cell's list is a formula-type command for the row.
void FormulaGridView::flxFormulas_ChangeEdit() {
    FlexGrid *g = flxFormulas;
    if (g->Col() != kTypeCol) return;
    const QString word = g->EditText();
    // The cell keeps its text: the command writes the new row, or puts the old one back when declined.
    g->FinishEditing(false);
    Guards::Quietly("flxFormulas_ChangeEdit", [&] { Tabs::selectKey(m, objectiveOf(g->Row())); });
    int code = 0;
    for (int t : offeredTypes())
        if (Formulas::typeName(t) == word) code = t;
    if (code == 0) return;
    const ModelChanges::Origin mine(model.changes(), this);
    model.setNewCurrentObjFormula(Tabs::selectedKey(m)).FType = QString::number(code);
    WindowParts::subFormulaType(m, code, false);
    if (Tabs::coverVisible(m)) WindowParts::pCoverOn(m, false);
}

// Entering a row shows the editor tabs and tools its formula has.
void FormulaGridView::flxFormulas_EnterCell() {
    // Changes nothing: the formulas are only written afresh at the next save
    // (an edit that follows notes itself).
    model.mLLcritFormulasChanged = true;
    int type = 0;
    Guards::Quietly("flxFormulas_EnterCell", [&] {
        if (const llCritFormula *f = model.mcLLcritFormulas.Find(objectiveOf(flxFormulas->Row())))
            type = f->FType.trimmed().toInt();
    });
    const bool curve = type == 1 || type == 2;
    Tabs::setToolVisible(m, QStringLiteral("ID_FormulaUtilityCurve"), curve);
    WindowParts::ShowHideTab(m, 9, curve);
    Tabs::setToolVisible(m, QStringLiteral("ID_FormulasRatings"), type == 4);
    Tabs::setToolVisible(m, QStringLiteral("ID_FormulasStep"), type == 5);
    WindowParts::ShowHideTab(m, 10, type == 4 || type == 5);
}

void FormulaGridView::flxFormulas_MouseDown(int button, int, double, double) {
    Guards::Quietly("flxFormulas_MouseDown", [&] {
        if (button != 2 || flxFormulas->MouseCol() != kTypeCol) return;
        const int row = flxFormulas->MouseRow();
        if (row < 0) return;
        flxFormulas->setRow(row);
        flxFormulas->setCol(kTypeCol);
        ToolbarControl *tools = WindowParts::tlbMain(m);
        if (row >= flxFormulas->FixedRows() && tools && tools->ToolExists(QStringLiteral("ID_FormulaType")))
            tools->PopupMenu(QStringLiteral("ID_FormulaType"), QCursor::pos());
    });
}

void FormulaGridView::flxFormulas_MouseMove(int, int, double, double) {
    flxFormulas->setToolTip(flxFormulas->MouseCol() == kTypeCol
                                ? QStringLiteral("Enter Formula Type or press Right Mouse button")
                                : QStringLiteral("Type column is only editable column on this grid"));
}

void FormulaGridView::flxFormulas_DblClick() {
    if (flxFormulas->Row() < 1) return;
    const int row = flxFormulas->MouseRow();
    Guards::Quietly("flxFormulas_DblClick", [&] {
        if (WindowParts::flxData(m) && WindowParts::flxData(m)->Cols() >= row + 1) WindowParts::flxData(m)->setCol(row + model.mposUDCol);
    });
    if (WindowParts::Tab1(m)) WindowParts::Tab1(m)->setCurrTab(8);
}

// ============================================================================
// ---- copy and paste ----
// ============================================================================

void FormulaGridView::mnuFormulaEditCopy_Click() { mFormulaCopyRow = flxFormulas->Row(); }

void FormulaGridView::mnuFormulaEditPaste_Click() {
    // The paste writes its rows and leaves the grid to be filled again.
    const ModelChanges::Origin mine(model.changes(), this);
    FlexGrid *g = flxFormulas;
    g->setRedraw(false);
    mHost->setIeSwitchInAltsDataGrid(true);
    auto closing = [&] {
        mHost->setKeepDataGridColumn(false);
        if (!model.mFlxDataUpToDate) WindowParts::subSetDataGridWithData(m);
        g->setRedraw(true);
        mHost->setIeSwitchInAltsDataGrid(false);
    };

    const int lastObjective = lastObjectiveRow();
    const int first = g->Row();
    int last = g->RowSel();
    if (first < 1 || first > lastObjective || mFormulaCopyRow < 1 || mFormulaCopyRow > lastObjective) {
        closing();
        return;
    }
    last = std::min(last, lastObjective);
    const QString source = objectiveOf(mFormulaCopyRow);
    mHost->setOrigIntensitiesCollection(objectiveOf(first));

    const llCritFormula *found = model.mcLLcritFormulas.Find(source);
    const QString type = found ? found->FType.trimmed() : Formulas::NoFormula;
    if (!found && Prompt::MsgBox(QStringLiteral("OK to remove formulas?"), Prompt::vbYesNo, QString(), widgetOf(&m)) != Prompt::vbYes) {
        g->setRedraw(true);
        mHost->setIeSwitchInAltsDataGrid(false);
        return;
    }
    // The source's fields, read before any target (the source among them) changes.
    const llCritFormula src = found ? *found : llCritFormula();
    if (!WindowParts::fcnRevertCopyFirst(m, QStringLiteral("Before pasting formulas"), QStringLiteral("The paste of formulas"))) {
        closing();
        return;
    }

    const int code = type.toInt();
    if (code == 8 || code == 0) {
        const bool wasPasting = mHost->setPastingFormulas(true);
        const auto pasting = qScopeGuard([&] { mHost->setPastingFormulas(wasPasting); });
        for (int b = first; b <= last; ++b) {
            const QString key = objectiveOf(b);
            const llCritFormula *f = model.mcLLcritFormulas.Find(key);
            if (!f) continue;
            // The follow-up drops what the earlier type needed.
            model.mOrigFormulaType = f->FType;
            DataGridEdits::setFormulaType(model, key, Formulas::NoFormula);
            model.setCurrentObjFormula(key);
            mHost->checkAnDoFormulaAddition();
            g->setRow(b);
            WindowParts::AfterFormulaChange(m);
        }
        // The erased formulas were noted as each was recorded.
        model.mNeedsReExtraction = model.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
        closing();
        return;
    }

    // The source's scale: its intensities and the judgments among them.
    std::vector<llCritIntensity> intensities;
    std::vector<Judgment> judgments;
    if (isScale(type)) {
        for (const llCritIntensity *i : Formulas::objectiveIntensities(model.mcLLcritIntensities, source)) intensities.push_back(*i);
        for (const Judgment &j : model.mcJudgments)
            if (j.WRT.compare(source, Qt::CaseInsensitive) == 0) judgments.push_back(j);
    }

    bool pasted = false;
    {
        const bool wasPasting = mHost->setPastingFormulas(true);
        const auto pasting = qScopeGuard([&] { mHost->setPastingFormulas(wasPasting); });
        for (int b = first; b <= last; ++b) {
            const QString key = objectiveOf(b);
            AssessmentEdits::copyFormulaFields(model, key, src);
            model.setCurrentObjFormula(key);
            for (int c = kFirstIntensityCol; c < g->Cols(); ++c) g->setTextMatrix(b, c, QString());
            if (isScale(type)) {
                AssessmentEdits::removeIntensitiesOf(model, key);
                for (const llCritIntensity &s : intensities) {
                    llCritIntensity copy = s;
                    copy.WRT = key;
                    if (type != Formulas::Step) copy.StepGE = 0;
                    if (model.mcLLcritIntensities.Exists(key + s.IID)) AssessmentEdits::setIntensityScale(model, key, s.IID, s.Lpriority);
                    else AssessmentEdits::addObjectiveIntensity(model, copy);
                }
                writeIntensities(b, key, type);
                for (const Judgment &j : judgments) {
                    Judgment copy = j;
                    copy.WRT = key;
                    copy.Changed = true;
                    AssessmentEdits::addJudgmentUnlessPresent(model, copy);
                }
            } else {
                const QString fields[] = {src.Low, src.High, src.Curvature, src.GE, src.LE};
                for (int i = 0; i < 5; ++i) g->setTextMatrix(b, kFirstIntensityCol + i, fields[i]);
            }
            g->setTextMatrix(b, kTypeCol, Formulas::typeName(type));
            // The targets keep their data: the source's type is the type the follow-up compares with.
            model.mOrigFormulaType = src.FType;
            model.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
            mHost->subDataToValuesViaFormulas(key);
            // Every participant's values follow each target, not only the last one's.
            if (b < last) WindowParts::AfterFormulaChange(m);
            pasted = true;
        }
    }
    mHost->setKeepDataGridColumn(true);
    Guards::Quietly("mnuFormulaEditPaste_Click", [&] {
        FlexGrid *grid = WindowParts::flxData(m);
        if (grid && last + model.mposUDCol < grid->Cols()) grid->setCol(last + model.mposUDCol);
    });
    // Without a target the current formula is none of the paste's: no follow-up runs for it.
    if (pasted) WindowParts::AfterFormulaChange(m);
    model.mFlxFormulasUpToDate = false;
    WindowParts::subSwitchInAltDataGrid(m);
    WindowParts::calcTotals(m, 0);
    WindowParts::SetMainToolbar(m, QStringLiteral("LLCRITFORMULAS"));
    closing();
}
