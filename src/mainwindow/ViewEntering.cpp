// Entering a view: the second half of the main tab switch. For the tab being
// entered it sets the toolbar mode, builds or refreshes the view's grid, makes
// the right tree current, selects what the view shows, starts the focus timer,
// shows or hides the wait cover and sets the strip's help topic.
#include "hierarchy/TreeViews.h"
#include "mainwindow/frmMain.h"

#include "assessment/RatingsView.h"
#include "assessment/UtilityCurveView.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "datagrid/DataGridView.h"
#include "engine/EngineSupport.h"
#include "model/ModelContext.h"
#include "shell/TabSupport.h"
#include "mainwindow/ViewEntering.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "model/ops/GroupEdits.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/FormulaGridView.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/ValuesGridView.h"
#include "documents/DocumentCommands.h"
#include "external/MappingCommands.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>

namespace {

// These five are switched as a set, according to whether the hierarchy stands beside the data
// grid.
const std::array<const char *, 5> kDataTreeTools{"ID_ViewExpandAll", "ID_ViewContractAll", "ID_ViewThruLevel",
                                                 "ID_ViewRedraw", "ID_ViewAutoRedraw"};

void setDataTreeTools(frmMain &m, bool on) {
    for (const char *k : kDataTreeTools) Tabs::setToolEnabled(m, QString::fromLatin1(k), on);
}

// A tool change made by the program, which the command dispatch must not take for a click.
template <typename F>
void programToolChange(frmMain &m, F &&f) {
    // The guard lasts to the end of the scope, so the flag is down for all of f, including the
    // commands that f calls.
    FlagGuard<bool> program(m.model().mStateWasChangedByUser, false);
    f();
}

// Starting a timer that already runs begins its interval anew, so entering views in quick
// succession leaves one pending shot, not several.
void startGridFocusTimer(frmMain &m) {
    if (m.tmrGridFocus) m.tmrGridFocus->start(m.mTmrGridFocusInterval);
}

void hideCoverIfVisible(frmMain &m) {
    if (Tabs::coverVisible(m)) m.pCoverOn(false, false, QString());
}

// The covering objective of a data-grid column, or empty for a column that has none.
QString colNID(const frmMain &m, int index) {
    // Index 0 counts as no column: with four entries in the list, 1 to 3 are answered and
    // everything else gives an empty key. Tabs::selectKey refuses an empty key, so the result can
    // go straight to it.
    if (index < 1 || index >= int(m.model().mDataGridColNIDs.size())) return QString();
    return m.model().mDataGridColNIDs[index];
}

// Serves tabs 1 to 3. Unlike the values, formulas and model views, it raises the wait cover and
// returns with it still up, having started the focus timer.
void enterPairwise(frmMain &m, int NewTab) {
    if (!Tabs::coverVisible(m)) m.pCoverOn(true, NewTab != 3, QString());
    startGridFocusTimer(m);
    // While ratings are being assessed the return tab keeps its earlier value, so that a pass
    // through the pairwise tabs for them does not overwrite it.
    if (!m.mAssessingRatings) m.mPairwiseReturnTab = NewTab;
    m.SetMainToolbar(QStringLiteral("PAIRWISEMODES"));
    Tabs::setHelpContext(m.Tab1, NewTab == 1 ? 864 : NewTab == 2 ? 861 : 865);
    // The clamp keeps the index within the three grids: a mode of 0 uses grid 1.
    if (FlexGrid *flex = m.Flex[std::clamp<int>(m.model().mFlexMode, 1, 3)]) flex->setFixedCols(0);
}

void enterValues(frmMain &m, bool &ignoreErrors) {
    m.SetMainToolbar(QStringLiteral("ALTVALUES"));
    // From here on a fault reaches the tab switch, even when the data grid was the view left and
    // had made faults harmless.
    ignoreErrors = false;
    // With no alternatives' values at hand, the data grid's switch-in runs before the values
    // grid's. The toolbar mode is set a second time after it, so that ALTVALUES holds whatever
    // that call did to the tools.
    if (m.model().mcAltsValues.Count() == 0) {
        m.mExitSetMainTlb = m.mExitNoteIcon = true;
        m.dataGridCommands().subSwitchInAltDataGrid();
        m.SetMainToolbar(QStringLiteral("ALTVALUES"));
        m.mExitSetMainTlb = m.mExitNoteIcon = false;
    }
    m.valuesGridView()->subSwitchInValuesGrid();
    // Run quietly so that a fault here cannot leave the wait cover standing; the next line takes
    // it down.
    Guards::Quietly("enterValues", [&] { m.assessment()->subShowPairwiseTabs(Tabs::selectedKey(m), 6); });
    hideCoverIfVisible(m);
}

// The row to show depends on the view left: from the model view it is found by the selected node's
// key, from the data grid by the current column. From any other view the grid keeps the row it has
// after the switch-in.
void enterFormulas(frmMain &m, int OldTab, bool &ignoreErrors) {
    ignoreErrors = false;
    m.formulaGridView()->subSwitchInFormulaGrid();
    if (FlexGrid *formulas = m.flxFormulas) {
        if (OldTab == 0) {
            const QString key = Tabs::selectedKey(m);
            // Row 0 is skipped and the search ends at the first empty cell in column 0, so keys
            // must stand without gaps from row 1 down. Case is ignored; without a match the
            // current row stays.
            for (int r = 1; r < formulas->Rows() && !key.isEmpty(); ++r) {
                const QString cell = formulas->TextMatrix(r, 0);
                if (cell.isEmpty()) break;
                if (cell.compare(key, Qt::CaseInsensitive) == 0) {
                    formulas->setRow(r);
                    break;
                }
            }
        } else if (OldTab == 8) {
            FlexGrid *data = m.flxData;
            if (data && data->Col() > m.model().mposUDCol + 1) {
                // Formula rows run parallel to the data columns right of mposUDCol: with mposUDCol
                // at 5, column 8 gives row 3. The row is taken only if the formula grid has it.
                const int row = data->Col() - m.model().mposUDCol;
                if (row < formulas->Rows()) formulas->setRow(row);
            }
        }
        const int row = formulas->Row();
        // A row of -1 means that no row is current, and there is nothing to scroll to.
        if (row != -1 && !formulas->RowIsVisible(row)) formulas->setTopRow(row);
    }
    m.assessment()->subShowPairwiseTabs(Tabs::selectedKey(m), 7);
    hideCoverIfVisible(m);
    Tabs::setHelpContext(m.Tab1, 32);
}

// The hierarchy beside the grid stands in the data page's left pane, not over the window.
void placeDataTree(frmMain &m) {
    // Asked on every entry to the data grid; once the tree stands in the pane the parent test
    // makes this a no-op.
    QWidget *left = m.vsElDataBottomLeft;
    if (!m.TV2 || !left || m.TV2->parentWidget() == left) return;
    m.TV2->setParent(left);
    if (auto *l = qobject_cast<QBoxLayout *>(left->layout())) l->addWidget(m.TV2, 1);
    else m.TV2->setGeometry(left->rect());
}

// The order matters: the tree beside the grid is prepared and made current first, then the grid is
// switched in, then the saved toggles are applied, and only then are column, row, focus and sizes
// settled, since the toggles can change which columns show. It leaves ignoreErrors true for the
// finishing touches.
void enterDataGrid(frmMain &m, int OldTab, bool &ignoreErrors) {
    FlagGuard<bool> entering(m.mEnteringDataGrid, true);
    // On a large model the fill and the fitting of the rows to their texts
    // take seconds: one window for both, the fill counting in the first part
    // of its bar, the rows' ticks moving the rest.
    const int rows = m.model().mcAltsGlobal.Count();
    ProgressWindow progress(m.model().mFlxDataUpToDate ? QObject::tr("Showing the data grid...") : QObject::tr("Filling the data grid..."), &m,
                            ProgressWindow::usuallyQuick());
    constexpr int kFilled = 30, kBar = 100;   // the fill's part of the bar, by its time beside the rows'
    // The tick figure grows with the alternatives, by whole-number division: 1000 of them give
    // 1000 / 64 + 8 = 23. When the grid is already up to date the first part has no width, because
    // there is no fill to count.
    progress.countTicks(0, m.model().mFlxDataUpToDate ? 0 : kFilled, kBar, rows / 64 + 8, progress.text());
    const QString hierarchyTool = QStringLiteral("ID_ViewDataHierarchy");
    const bool report = Engine::calcState().gPrintingModelReport;
    placeDataTree(m);

    // The hierarchy beside the grid, prepared when it is empty or the hierarchy changed.
    if (m.TV2 && (m.TV2->NodeCount() == 0 || m.model().mTVchanged)) {
        // The hierarchy tool is switched on first and may be switched off again below; its state
        // then decides both the copying and which tree becomes current.
        programToolChange(m, [&] {
            Tabs::setToolState(m, hierarchyTool, 1);
            setDataTreeTools(m, true);
            Tabs::setToolState(m, QStringLiteral("ID_DataTotalColumnNormalizeWhat_0"), 1);
        });
        // The cover goes up and the events are run before the copying, so that it gets painted;
        // the copy itself would hold up the painting.
        if (!Tabs::coverVisible(m)) m.pCoverOn(true, false, QString());
        Guards::DoEvents(m.model().mCallFromDoEvents);
        // A large hierarchy is not copied beside the grid.
        if (m.TV1 && m.TV1->NodeCount() >= 200) {
            // The limit is on TV1's nodes: 199 are copied, 200 are not. With the tool at 0 both
            // tests below fail, so nothing is copied and the current tree is not switched to TV2.
            programToolChange(m, [&] {
                Tabs::setToolState(m, hierarchyTool, 0);
                setDataTreeTools(m, false);
                if (m.vsElDataBottomLeft) m.vsElDataBottomLeft->hide();
            });
        }
        if (Tabs::toolState(m, hierarchyTool) != 0) {
            setDataTreeTools(m, true);
            m.hierarchyCommands().subCopyTv(m.TV1, m.TV2);
        }
    }
    if (m.TV2 && Tabs::toolState(m, hierarchyTool) != 0) {
        setDataTreeTools(m, true);
        // The key must be read before the current tree changes, because selectedKey asks whichever
        // tree is current. It is selected again in the second tree only while a model report is
        // printed.
        const QString remembered = Tabs::selectedKey(m);
        TreeViews::mtv(m.model()) = m.TV2;
        if (report) Tabs::selectKey(m, remembered);
        // Nodes are numbered from 1, so the count is tested first. A first node whose image reads
        // as 0 brings on a full redraw before the refresh.
        if (TreeViews::mtv(m.model())->NodeCount() > 0 && TreeViews::mtv(m.model())->Nodes(1).Image().toInt() == 0) m.hierarchyCommands().subRedraw();
        m.hierarchyCommands().subTVrefresh();
    }
    m.dataGridCommands().subSwitchInAltDataGrid();
    // With no node selected the first one is taken, so that there is a key for the document loaded
    // next. An empty tree gives no key and no document is loaded.
    if (Tabs::selectedNode(m).isNull()) Tabs::selectFirst(m);
    if (const QString key = Tabs::selectedKey(m); !key.isEmpty()) m.mDocuments->loadDocument(key);
    m.assessment()->subShowPairwiseTabs(QString(), 8);

    // The view toggles kept when the grid was last left.
    auto restore = [&](const char *key, bool wanted, auto &&command) {
        const QString k = QString::fromLatin1(key);
        // The command runs only when the tool disagrees with the kept setting; run regardless, a
        // command that toggles would turn a correct view round. Example: costs wanted and the tool
        // at 0 sets the tool to 1 and runs the command once; on the next entry nothing happens.
        if ((Tabs::toolState(m, k) != 0) == wanted) return;
        Tabs::setToolState(m, k, wanted ? 1 : 0);
        command();
    };
    programToolChange(m, [&] {
        restore("ID_ViewDataTotalCost_1", m.model().mShowTotals, [&] { m.dataGridCommands().mnuViewDataTotalCost_Click(1); });
        restore("ID_ViewDataTotalCost_2", m.model().mShowCosts, [&] { m.dataGridCommands().mnuViewDataTotalCost_Click(2); });
        restore("ID_ViewDataHierarchy", m.model().mShowTreeview, [&] {
            // The tree's tools follow the setting before the command runs, so they are enabled or
            // disabled together with the tree.
            setDataTreeTools(m, m.model().mShowTreeview);
            m.hierarchyCommands().mnuViewDataHierarchy_Click();
        });
    });
    // Without such columns the kept setting is not consulted: the tool is put to 0 and no command
    // runs. The map key below is handled the same way.
    if (m.model().mUDColsExist)
        restore("ID_ViewUDcolumns", m.model().mShowUDcolumns, [&] { m.dataGridCommands().subToggleUDcolumns(); });
    else
        Tabs::setToolState(m, QStringLiteral("ID_ViewUDcolumns"), 0);
    if (m.model().mMappingExists)
        restore("ID_ViewMapKey", m.model().mShowMapKey, [&] { m.mMapping->mnuViewMapKey_Click(); });
    else
        Tabs::setToolState(m, QStringLiteral("ID_ViewMapKey"), 0);

    FlexGrid *data = m.flxData;
    if (data && m.model().mposAlts < data->Cols()) data->setColWidth(m.model().mposAlts, m.model().mDataAltsColWidth);
    // Only on coming from the model view does the column follow the tree's selection; from other
    // views the grid's own column is kept.
    if (OldTab == 0) m.assessment()->setFlxDataColFromTreeviewPosition();
    if (data && data->Cols() > 0) {
        // A current column of -1 means none, and the last one is taken. A column out of sight is
        // scrolled to the left edge instead. Row 2 is chosen only when the grid has at least three
        // rows.
        if (data->Col() == -1)
            data->setCol(data->Cols() - 1);
        else if (!data->ColIsVisible(data->Col()))
            data->setLeftCol(data->Col());
        if (data->Rows() > 2) data->setRow(2);
    }

    // From here to the status text, faults of the grid's finishing touches are ignored.
    ignoreErrors = true;
    // Each touch from here on has its own Quietly, so that a fault in one does not cost the ones
    // after it.
    Guards::Quietly("enterDataGrid", [&] {
        if (data) data->setFocus();
        startGridFocusTimer(m);
        Tabs::setHelpContext(m.Tab1, 310);
    });
    // This part moves the bar from 30 to 100. For 1000 alternatives the tick figure is 3 * (1000 /
    // 256) + 8 = 17.
    progress.countTicks(kFilled, kBar, kBar, 3 * (rows / 256) + 8, QObject::tr("Fitting the data grid's rows to their texts..."));
    Guards::Quietly("enterDataGrid", [&] { m.dataGridCommands().subAutoSizeDataGridColumns({m.model().mposIndex, m.model().mposCosts}); });
    if (data) {
        Guards::Quietly("enterDataGrid", [&] {
            // In row-height mode AutoSize changes the rows, not the columns: the columns given,
            // from the one after mposUDCol to the last, are those whose texts the rows must hold.
            // It therefore follows the sizing of columns above.
            data->setAutoSizeMode(flexAutoSizeRowHeight);
            if (m.model().mposUDCol + 1 < data->Cols()) data->AutoSize(m.model().mposUDCol + 1, data->Cols() - 1);
        });
        Guards::Quietly("enterDataGrid", [&] {
            // A current column at or left of mposUDCol is moved to the first column after it,
            // provided there is one.
            if (data->Col() <= m.model().mposUDCol && m.model().mposUDCol + 1 < data->Cols()) data->setCol(m.model().mposUDCol + 1);
        });
    }
    Guards::Quietly("enterDataGrid", [&] { m.dataGridCommands().subSetDataGridSelectionMode(); });
    m.mIEDGScroll = true;
    if (data) Guards::Quietly("enterDataGrid", [&] {
        // Done after the sizing, which can push the current cell out of sight.
        if (data->Col() >= 0 && !data->ColIsVisible(data->Col())) data->ShowCell(data->Row(), data->Col());
    });
    if (OldTab == 0) Guards::Quietly("enterDataGrid", [&] { m.dataGridCommands().subUpdateGridColsDefs(); });
    Guards::Quietly("enterDataGrid", [&] { m.mMapping->subPlaceMapIndicators(); });
    // The names take the room the sized columns leave beside them.
    if (data && m.model().mposAlts < data->Cols()) DataGrid::fitNamesColumnWhenLaidOut(*data, m.model().mposAlts);
    Guards::Quietly("enterDataGrid", [&] {
        programToolChange(m, [&] {
            Tabs::setToolVisible(m, QStringLiteral("ID_PicInfoYes"), false);
            Tabs::setToolVisible(m, QStringLiteral("ID_PicInfoNo"), false);
            Tabs::setToolVisible(m, QStringLiteral("ID_PicShowInfoDocs"), true);
        });
    });
}

// The selection is settled first, because the formula, its bounds and the plot are all taken from
// the selected node. With no node selected the curve is left untouched, and only the toolbar and
// the help topic change.
void enterUtilityCurve(frmMain &m, int OldTab) {
    m.SetMainToolbar(QStringLiteral("UTILITYCURVE"));
    FlagGuard<bool> ie(m.model().mIE, true);

    // The covering objective that the view being left showed.
    if (OldTab == 7) {
        // A formula grid row is itself the index into the column list, whereas a data column must
        // first lose mposUDCol: with 5 there, column 8 reads entry 3. A row or column without an
        // objective yields an empty key and leaves the selection alone.
        if (FlexGrid *formulas = m.flxFormulas) Tabs::selectKey(m, colNID(m, formulas->Row()));
    } else if (OldTab == 8 && !Engine::calcState().gPrintingModelReport) {
        FlexGrid *data = m.flxData;
        if (data && data->Col() > m.model().mposUDCol) Tabs::selectKey(m, colNID(m, data->Col() - m.model().mposUDCol));
    }

    Guards::Quietly("enterUtilityCurve", [&] {
        const TreeNode node = Tabs::selectedNode(m);
        if (node.isNull()) return;
        const QString key = node.Key();
        // An objective without a formula gets an empty one, whose bounds read as 0 to 1.
        const llCritFormula *f = &GroupEdits::ensureFormula(m.model(), key);
        m.model().mCurrentObjFormulaKey = key;
        // The type when the editing began; a type command that opened the tab sets its own afterwards.
        m.model().mOrigFormulaType = f->FType;
        UtilityCurveView &curve = *m.utilityCurveView();
        curve.mDecreasing = f->FType.trimmed() == QLatin1String("2");
        // Stored numbers are read with the C locale, so a decimal point means the same on every
        // machine. The text boxes below show them in the user's locale; the two must not be mixed.
        curve.mLow = Globals::fcnToSingle(f->Low, QLocale::c());
        curve.mHigh = Globals::fcnToSingle(f->High, QLocale::c());
        // Equal or reversed bounds would give a range of nothing or less, so 0 to 1 takes their
        // place: 5 and 5 become 0 and 1. Written as a negated test, it also catches a NaN, for
        // which every ordered comparison is false.
        if (!(curve.mHigh - curve.mLow > 0)) {
            curve.mLow = 0;
            curve.mHigh = 1;
        }
        const float c = Globals::fcnToSingle(f->Curvature, QLocale::c());
        // The curvature is stored relative to the range: bounds 0 and 200 with 0.5 give mn = 100.
        // Exactly 0 means a straight line, and mn then keeps its former value. The bounds must be
        // settled before this.
        if (c != 0) {
            curve.mLinear = false;
            curve.mn = (curve.mHigh - curve.mLow) * c;
        } else {
            curve.mLinear = true;
        }
        QCheckBox *chkLinear = curve.chkLinear;
        QLineEdit *txtLow = curve.txtLow, *txtHigh = curve.txtHigh;
        if (chkLinear) chkLinear->setChecked(curve.mLinear);
        if (txtLow) txtLow->setText(Conv::CStr(curve.mLow, QLocale()));
        if (txtHigh) txtHigh->setText(Conv::CStr(curve.mHigh, QLocale()));
        // A box that does not exist counts as filled, so only an existing, empty box leads to the
        // request for values.
        const bool bothHoldText = (!txtLow || !txtLow->text().isEmpty()) && (!txtHigh || !txtHigh->text().isEmpty());
        if (bothHoldText) {
            m.utilityCurveView()->setDataForPlot(1500);
            // While a report is printed the plot's data are still computed, but the curve is not
            // drawn here.
            if (!Engine::calcState().gPrintingModelReport) m.utilityCurveView()->subSetupAndDrawUtilCurve();
        } else {
            m.subEnterHighLowValues();
        }
        if (!m.model().mbInvisible && !m.isVisible()) m.show();
        // Index 0 is the increasing button and 1 the decreasing one.
        if (QRadioButton *rb = curve.rbIncDec[curve.mDecreasing ? 1 : 0]) rb->setChecked(true);
        if (curve.vsElucCaption) curve.vsElucCaption->setText(node.Text());
    });
    Tabs::setHelpContext(m.Tab1, 18);
}

void enterRatings(frmMain &m, bool &ignoreErrors) {
    const QString key = Tabs::selectedKey(m);
    m.assessment()->setOrigIntensitiesCollection(key);
    // A window under 7500 twips high grows to 7800; at 15 twips to the pixel, 480 pixels (7200
    // twips) become 520. The width stays, and a maximized window is left alone.
    if (!m.isMaximized() && Twips::fromPixelsY(m.height()) < 7500) m.resize(m.width(), Twips::toPixelsY(7800));
    Guards::Quietly("enterRatings", [&] {
        // Cleared first, so that an objective without a formula does not leave the previous
        // objective's key in force.
        m.model().mCurrentObjFormulaKey.clear();
        if (m.model().mcLLcritFormulas.Exists(key)) m.model().mCurrentObjFormulaKey = key;
        const llCritFormula *f = m.model().fcnCurrentObjFormula();
        const QString ftype = f ? f->FType.trimmed() : QString();
        // Only types 4 (ratings) and 5 (step) have this view. The return leaves just the lambda:
        // the steps after it still run for other types.
        if (ftype != QLatin1String("4") && ftype != QLatin1String("5")) return;
        const bool ratings = ftype == QLatin1String("4");
        m.SetMainToolbar(ratings ? QStringLiteral("RATINGS") : QStringLiteral("STEP"));
        m.assessment()->setupRatingsFlex();
        RatingsView *v = m.ratingsView();
        for (QObject *control : std::initializer_list<QObject *>{v->flxRatings, v->lstIntensities, v->cmdIntensititesSort,
                                                                  v->cmdRatingsAssess, v->cmdRatingsTabExit})
            Tabs::setHelpContext(control, ratings ? 4 : 35);
    });
    ignoreErrors = false;
    if (FlexGrid *ratings = m.mRatings ? m.mRatings->flxRatings : nullptr) {
        // Each step is taken only if the grid is large enough: with a single row the current row
        // ends at 0, with two or more at 1.
        if (ratings->Rows() > 0) ratings->setRow(0);
        if (ratings->Rows() > 1) ratings->setRow(1);
        if (ratings->Cols() > 1) ratings->setCol(1);
    }
    Tabs::setHelpContext(m.Tab1, 4);
}

// Pending changes from the data grid are brought in first, so that the tree and its priorities are
// refreshed from the new figures. Toolbar, selection and focus follow, and the cover comes down
// near the end.
void enterModelView(frmMain &m, bool &ignoreErrors) {
    const bool deferred = Engine::calcState().gDeferCalculate || gProcess().gDeferCalculations;
    // While calculation is deferred this is put off and the need stays noted. Otherwise faults
    // count again from here, and the selection is put back afterwards in case the replacement
    // moved it. During a report the replacement itself is skipped.
    if (m.model().mNeedsReExtraction && !deferred) {
        ignoreErrors = false;
        const QString remembered = Tabs::selectedKey(m);
        if (!Engine::calcState().gPrintingModelReport) m.dataGridCommands().ReplaceAltsFromDataGrid(true);
        Tabs::selectKey(m, remembered);
    }
    auto step = [&](auto &&f) {
        // The flag is read at each step. Coming from the data grid with nothing to re-extract, a
        // failed refresh of the tree still lets the toolbar and the selection be set; with the
        // flag down, the first fault ends the entering.
        if (ignoreErrors) Guards::Quietly("enterModelView", f);
        else f();
    };
    step([&] {
        m.hierarchyCommands().subTVrefresh();
        m.hierarchyCommands().updatePriorityTxts();
    });
    startGridFocusTimer(m);
    step([&] {
        m.SetMainToolbar(QStringLiteral("TREEVIEW"));
        // The structuring panes beside the tree have tool states of their own.
        auto shown = [](const QWidget *w) { return w && !w->isHidden(); };
        // Has to follow the TREEVIEW mode, since it adjusts the tools for the pane. If both panes
        // are shown, the cluster pane wins.
        if (shown(m.vsElClusterHolder))
            m.subSetToolbarForClusterView();
        else if (shown(m.vsElAltProConHolder))
            m.subSetToolbarForProConPane();
    });
    step([&] {
        if (Tabs::selectedNode(m).isNull()) Tabs::selectFirst(m);
        m.assessment()->subShowPairwiseTabs(Tabs::selectedKey(m), 0);
    });
    Guards::Quietly("enterModelView", [&] {
        if (TreeViews::mtv(m.model()) && TreeViews::mtv(m.model())->isVisible()) TreeViews::mtv(m.model())->setFocus();
    });
    // During a report the cover is left up.
    if (!Engine::calcState().gPrintingModelReport) hideCoverIfVisible(m);
    m.mEnteredTabFrom = 0;
    Tabs::setHelpContext(m.Tab1, 859);
}

// Declared ahead because Tabs::enterView calls it. The definition further down is in the same
// unnamed namespace, as all such blocks in one source file are.
void enterTab(frmMain &m, int OldTab, int NewTab, bool &ignoreErrors);

} // namespace

namespace Tabs {

void enterView(frmMain &m, int OldTab, int NewTab, bool &, bool &ignoreErrors) {
    // Faults pass to the switch unless leaving the data grid made them harmless
    // and the view entered has not ended that.
    try {
        // The flag goes by reference, so the catch below judges by what the entered view made of
        // it, not by its value at the call.
        enterTab(m, OldTab, NewTab, ignoreErrors);
    } catch (const std::exception &e) {
        // The bare throw passes on the original exception with its own type; a copy of e would be
        // cut down to std::exception.
        if (!ignoreErrors) throw;
        Guards::quietlyFailed("Tab1_Switch", QString::fromUtf8(e.what()));
    }
}

} // namespace Tabs

namespace {

void enterTab(frmMain &m, int OldTab, int NewTab, bool &ignoreErrors) {
    // The numbers are the strip's page indexes; 5 and any other number without a case change
    // nothing.
    switch (NewTab) {
    case 0: enterModelView(m, ignoreErrors); break;
    case 1:
    case 2:
    case 3: enterPairwise(m, NewTab); break;
    case 4:
        m.SetMainToolbar(QStringLiteral("PRIORITIES"));
        m.assessment()->subShowPairwiseTabs(QString(), 4);
        // Coming from the ratings tab is noted here; the flag is only ever raised in this
        // function, not lowered.
        if (OldTab == 10) m.mPrioritiesFromRatings = true;
        Tabs::setHelpContext(m.Tab1, 7);
        break;
    case 6: enterValues(m, ignoreErrors); break;
    case 7: enterFormulas(m, OldTab, ignoreErrors); break;
    case 8: enterDataGrid(m, OldTab, ignoreErrors); break;
    case 9: enterUtilityCurve(m, OldTab); break;
    case 10: enterRatings(m, ignoreErrors); break;
    case 11:
        m.SetMainToolbar(QStringLiteral("PARTICIPANTS"));
        m.mGroup->subShowParticipantsTab();
        break;
    default: break;
    }
}

} // namespace
