// The command dispatch of the main window on a real frmMain: the guards in
// their order, the common tail and its scope (a failing handler gives back
// pointer, cover and nesting count), the keys of the command table with their
// numbered families and the tag rule, the entries with steps of their own,
// and the tools as the layout builds them.
#include "QvTest.h"
#include "common/Registry.h"
#include "engine/EngineSupport.h"
#include "mainwindow/frmMain.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QSignalSpy>

namespace tests_dispatch {

namespace {

// What the table's entries reached while the hook was set.
QStringList gReached;
void (*gDuringHandler)() = nullptr;

void record(const QString &handler, int arg) {
    gReached << QStringLiteral("%1(%2)").arg(handler).arg(arg);
    if (gDuringHandler) gDuringHandler();
}

struct Hook {
    Hook() {
        gReached.clear();
        gDuringHandler = nullptr;
        frmMain::gCommandHook = &record;
    }
    ~Hook() {
        frmMain::gCommandHook = nullptr;
        gDuringHandler = nullptr;
    }
};

frmMain *gWin = nullptr;

bool coverShown(frmMain &m) { return m.pCover && !m.pCover->isHidden(); }

} // namespace

class TestDispatch : public QObject {
    Q_OBJECT

private slots:
    void init() {
        gWin = new frmMain();
        gWin->mtv->setVisible(true);
    }
    void cleanup() {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        delete gWin;
        gWin = nullptr;
    }

    // The keys of the table are tools of the layout, in its menus.
    void toolsFromTheLayout() {
        frmMain &m = *gWin;
        ToolbarControl &bar = *m.tlbMain;
        for (const char *key : {"ID_FileExit", "ID_EditIsertSibling", "ID_inc_9", "ID_SensDo_6", "ID_3ViewLevelWithDesc",
                                "ID_EditalternativeX_6", "ID_FormType_8", "ID_PicNextRow",
                                "ID_CancelDragDropBetweenModels", "ID_cmbPerson"})
            QVERIFY2(bar.ToolExists(QString::fromLatin1(key)), key);
        QCOMPARE(bar.Tools(QStringLiteral("ID_FileExit")).Caption(), QStringLiteral("E&xit"));
        QCOMPARE(bar.Tools(QStringLiteral("ID_CompareNumerical")).Caption(), QStringLiteral("&Numerical Assesment"));
        // The data grid makes the user-defined columns' tools; no tool carries the redraw key.
        QVERIFY(!bar.ToolExists(QStringLiteral("ID_ViewUDCol_999")));
        QVERIFY(!bar.ToolExists(QStringLiteral("ID_chk")));
        // The File menu holds its commands; the input/output submenu sits among them.
        const QStringList file = bar.Tools(QStringLiteral("ID_File")).Menu().Keys();
        QVERIFY(file.contains(QStringLiteral("ID_FileOpen")));
        QVERIFY(file.contains(QStringLiteral("ID_FileInput/Output")));
        QCOMPARE(file.last(), QStringLiteral("ID_FileExit"));
        QVERIFY(bar.Tools(QStringLiteral("ID_FileInput/Output")).Menu().Keys().contains(QStringLiteral("ID_FileIOtoWord")));
        QVERIFY(bar.Tools(QStringLiteral("ID_FormulaType")).Menu().Keys().contains(QStringLiteral("ID_FormType_8")));
        QVERIFY(m.menuBar() == bar.menuBar(QStringLiteral("Menu")));
        // Exactly one of each exclusive picture pair shows at first.
        QVERIFY(bar.Tools(QStringLiteral("ID_PicNoteNo")).Visible() != bar.Tools(QStringLiteral("ID_PicNoteYes")).Visible());
        QVERIFY(bar.Tools(QStringLiteral("ID_PicNextRow")).Visible() != bar.Tools(QStringLiteral("ID_PicNextCol")).Visible());
    }

    // Keys of the table, its numbered families and the tag rule: the handler reached and its argument.
    void routing_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("tag");
        QTest::addColumn<QString>("reached");
        const QVariant none;
        auto row = [&](const char *key, const char *reached, const QVariant &tag = QVariant()) {
            QTest::newRow(key) << QString::fromLatin1(key) << tag << QString::fromLatin1(reached);
        };
        row("ID_PicOpen", "mnuFileOpen_Click(1)");
        row("ID_FileOpenSQL", "mnuFileOpen_Click(3)");
        row("ID_FileOpenSQLRemote", "mnuFileOpen_Click(4)");
        row("ID_HelpSampleModels", "mnuFileOpen_Click(5)");
        row("ID_FileMRU_4", "mnuFileMRU_Click(4)");
        row("ID_FileClose", "mnuFileClose_Click(-1)");
        row("ID_PicCalculateRed", "mnuAssessmentCalculate_Click(0)");
        row("ID_PicRevert", "mnuAssessmentEdit_Click(4)");
        row("ID_AssessmentEditInfoDocs", "mnuAssessmentEdit_Click(1)");
        row("ID_AssessmentEditX_3", "mnuAssessmentEdit_Click(3)");
        row("ID_inc_7", "mnuInconsistencyLocate_Click(7)");
        row("ID_EditCombineWhat_2", "mnuEditCombineWhat_Click(2)");
        row("ID_SensDo_6", "mnuSensDo_Click(6)");
        row("ID_SynthesizeFrom_2", "mnuSynthesize_Click(2)");
        row("ID_SynthesizeThruLevel2", "mnuSynthesize_Click(3)");
        row("ID_ViewThruLevel_9", "mnuViewThruLevel_Click(9)");
        row("ID_ViewLocalGlobalPriorities_0", "mnuViewLocalGlobalPriorities_Click(0)");
        row("ID_ViewLocalGlobalPriorities_4", "mnuViewLocalGlobalPriorities_Click(4)");
        row("ID_EditalternativeX_6", "mnuEditAlternativeX_Click(6)");
        row("ID_FormType_8", "MnuFormType_Click(8)");
        row("ID_DataEditSort_0", "mnuDataEditSort_Click(0)");
        row("ID_EditSelectDeselectAll_1", "mnuEditSelectDeselectAll_Click(1)");
        row("ID_DataTotalColumnNormalizeWhat_3", "mnuDataTotalColumnNormalizeWhat_Click(3)");
        // Outline levels: the argument is mode * 10 + level.
        row("ID_ViewLevel0", "subViewLevel(0)");
        row("ID_ViewLevel3", "subViewLevel(3)");
        row("ID_3ViewLevelWithDesc", "subViewLevel(13)");
        row("ID_9ViewLevelDetailsOnly", "subViewLevel(29)");
        row("ID_DataImportDatafor", "mnuDataImportExportData_Click(1)");
        row("ID_DataExportDatafor", "mnuDataImportExportData_Click(2)");
        row("ID_DataEditMoveLeft", "subMoveUDColumn(2)");
        row("ID_MappingDel", "mnuMappingDelete_Click(-1)");
        row("ID_RightClickDragDropInTVCancel", "subTreeviewDragDropChoice(5)");
        row("ID_DataEditNote", "mnuEditNote_Click(-1)");
        row("ID_EditRichTextCommands_2", "mnuEditRichTextCommands_Click(2)");
        row("ID_picPlotAlts", "subPlotAlternatives(1)");
        row("ID_PlotAlternatives", "subPlotAlternatives(1)");
        row("ID_PlotCostsvsBenefits", "subPlotAlternatives(3)");
        row("ID_Go_ModelView", "mnuGoModelView_Click(-1)");
        row("ID_Options", "mnuOptions_Click(-1)");
        row("ID_NextUnassessed", "mnuNextUnassessed_Click(0)");
        row("ID_PicFontDown", "mnuPicFontDown_Click(-1)");
        // The tag rule of the user-defined columns' family.
        row("ID_ViewUDCol_A", "subViewUDColumn(12)", QStringLiteral("UDC12"));
        row("ID_ViewUDCol_B", "subViewUDColumn(0)", 0);
        row("ID_ViewUDCol_C", "subViewUDColumn(999)", 999);
        row("ID_ViewUDCol_D", "subViewUDColumn(0)", QStringLiteral("0"));
        row("ID_ViewUDCol_999", "subViewUDColumn(7)", QStringLiteral("U  7x"));
        // Keys are exact: another case, a heading, a tool without an entry run
        // nothing; a button of the layout without a command says so.
        row("id_fileopen", "");
        row("ID_File", "");
        row("ID_PicCut", "");
        row("ID_DataMovehere", "");
        row("ID_ViewUserDefinedColumns", "");
        row("ID_ResourceAllocation", "");
        row("ID_FileCloseSQLModel", "subCommandNotImplemented(-1)");
        row("ID_1ViewAltThruLevel", "subCommandNotImplemented(-1)");
    }
    void routing() {
        QFETCH(QString, key);
        QFETCH(QVariant, tag);
        QFETCH(QString, reached);
        frmMain &m = *gWin;
        Hook hook;
        QvTest::Prompts p;
        m.pCoverOn(true);
        m.tlbMain_ToolClick(key, tag);
        QCOMPARE(gReached.join(QLatin1Char(';')), reached);
        QCOMPARE(m.mCommandDepth, qint16(0));
        // Every way through the tail hides the cover at the outermost command.
        QVERIFY(!coverShown(m));
        QVERIFY(!QGuiApplication::overrideCursor());
        QV_VERIFY_PROMPTS(p);
    }

    // The guards run in their order, each leaving the counter as it found it.
    void guardsInOrder() {
        frmMain &m = *gWin;
        Hook hook;
        QvTest::Prompts p;
        const QString key = QStringLiteral("ID_inc_1");

        // 1: the hourglass drops the click before anything else, also the ignore flag.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m.mIgnoreNextToolClick = true;
        m.tlbMain_ToolClick(key);
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(m.mIgnoreNextToolClick);
        QVERIFY(gReached.isEmpty());

        // 2: exactly one click is dropped (before the pumping guard looks).
        m.model().mCallFromDoEvents = true;
        m.tlbMain_ToolClick(key);
        QVERIFY(!m.mIgnoreNextToolClick);
        m.tlbMain_ToolClick(key);   // 3: dropped while the program pumps events
        m.model().mCallFromDoEvents = false;
        QVERIFY(gReached.isEmpty());
        m.tlbMain_ToolClick(key);
        QCOMPARE(gReached, QStringList{QStringLiteral("mnuInconsistencyLocate_Click(1)")});

        // 5: a state the program set is no command: the update switch is pulsed, nothing runs.
        gReached.clear();
        QSignalSpy redraw(m.tlbMain, &ToolbarControl::RedrawChanged);
        m.model().mStateWasChangedByUser = false;
        m.mNodeBeingAdded = QStringLiteral("N9");   // 6 comes later: no message
        m.tlbMain_ToolClick(key);
        QCOMPARE(redraw.count(), 2);
        QCOMPARE(redraw.at(0).at(0).toBool(), true);
        QCOMPARE(redraw.at(1).at(0).toBool(), false);
        QVERIFY(gReached.isEmpty());
        QCOMPARE(m.mCommandDepth, qint16(0));
        // ... and while the window ends, the switch is left alone.
        redraw.clear();
        m.model().mEnding = true;
        m.tlbMain_ToolClick(key);
        QCOMPARE(redraw.count(), 0);
        m.model().mEnding = false;
        m.model().mStateWasChangedByUser = true;

        // 6: node entry mode refuses every command, the exit included.
        for (const char *k : {"ID_inc_1", "ID_FileExit"}) {
            p->expectMessage(Prompt::vbOK, QStringLiteral("The node entry mode is being terminated."));
            m.tlbMain_ToolClick(QString::fromLatin1(k));
            QCOMPARE(m.mCommandDepth, qint16(0));
        }
        QVERIFY(gReached.isEmpty());
        QVERIFY(!m.fcnUnloaded());
        m.mNodeBeingAdded.clear();
        QV_VERIFY_PROMPTS(p);
    }

    // The hourglass is up while a command runs and the counter says how deep it is.
    void hourglassAndDepthDuringCommand() {
        frmMain &m = *gWin;
        Hook hook;
        static frmMain *win = nullptr;
        static int depthInside = 0;
        static bool hourglassInside = false;
        win = &m;
        gDuringHandler = [] {
            depthInside = win->mCommandDepth;
            const QCursor *c = QGuiApplication::overrideCursor();
            hourglassInside = c && c->shape() == Qt::WaitCursor;
        };
        m.tlbMain_ToolClick(QStringLiteral("ID_bestfit"));
        QCOMPARE(depthInside, 1);
        QVERIFY(hourglassInside);
        QVERIFY(!QGuiApplication::overrideCursor());
        // While the model report prints, the report restores the pointer itself.
        Engine::calcState().gPrintingModelReport = true;
        m.tlbMain_ToolClick(QStringLiteral("ID_bestfit"));
        Engine::calcState().gPrintingModelReport = false;
        QVERIFY(QGuiApplication::overrideCursor());
        QGuiApplication::restoreOverrideCursor();
    }

    // A command started from inside another leaves the cover to the outer one.
    void innerCommandKeepsTheCover() {
        frmMain &m = *gWin;
        Hook hook;
        static frmMain *win = nullptr;
        static bool coverAfterInner = false;
        static int innerDepth = 0;
        win = &m;
        gDuringHandler = [] {
            if (innerDepth) return;
            win->pCoverOn(true);
            // The running handler resets the pointer and a popup's pick comes through.
            QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
            gDuringHandler = [] { innerDepth = win->mCommandDepth; };
            win->tlbMain_ToolClick(QStringLiteral("ID_MappingAddChange"));
            coverAfterInner = coverShown(*win);
        };
        m.tlbMain_ToolClick(QStringLiteral("ID_Options"));
        QCOMPARE(gReached, (QStringList{QStringLiteral("mnuOptions_Click(-1)"), QStringLiteral("mnuMappingAddChange_Click(-1)")}));
        QCOMPARE(innerDepth, 2);
        QVERIFY(coverAfterInner);
        QVERIFY(!coverShown(m));
        QCOMPARE(m.mCommandDepth, qint16(0));
    }

    // A handler that lets a failure through: pointer, cover and counter are restored and the user is told.
    void failingHandlerRestoresState() {
        frmMain &m = *gWin;
        Hook hook;
        QvTest::Prompts p;
        static frmMain *win = nullptr;
        win = &m;
        gDuringHandler = [] {
            win->pCoverOn(true);
            throw QvError(5, QStringLiteral("broken on purpose"));
        };
        p->expectMessage(Prompt::vbOK, QStringLiteral("broken on purpose"));
        m.tlbMain_ToolClick(QStringLiteral("ID_bestfit"));
        QCOMPARE(m.mCommandDepth, qint16(0));
        QVERIFY(!coverShown(m));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!m.tlbMain->Redraw());
        QV_VERIFY_PROMPTS(p);
        // The next command runs normally.
        gDuringHandler = nullptr;
        gReached.clear();
        m.tlbMain_ToolClick(QStringLiteral("ID_bestfit"));
        QCOMPARE(gReached.size(), 1);
    }

    // Entries that leave without the tail: the counter comes down, the cover stays.
    void facilitatorOnlyEntries() {
        frmMain &m = *gWin;
        Hook hook;
        for (const char *key : {"ID_EditAssessFreezeJudgments", "ID_EditDataFreezeJudgments"}) {
            m.model().mFacilitator = false;
            m.pCoverOn(true);
            m.tlbMain_ToolClick(QString::fromLatin1(key));
            QVERIFY(gReached.isEmpty());
            QCOMPARE(m.mCommandDepth, qint16(0));
            QVERIFY(coverShown(m));
            m.model().mFacilitator = true;
            m.tlbMain_ToolClick(QString::fromLatin1(key));
            QCOMPARE(gReached.size(), 1);
            QVERIFY(!coverShown(m));
            gReached.clear();
        }
        // The participant's information picture runs nothing but the tail.
        m.model().mFacilitator = false;
        m.tlbMain_ToolClick(QStringLiteral("ID_PicInfoNo"));
        QVERIFY(gReached.isEmpty());
        m.model().mFacilitator = true;
        m.tlbMain_ToolClick(QStringLiteral("ID_PicInfoNo"));
        QCOMPARE(gReached, QStringList{QStringLiteral("mnuEditInformation_Click(-1)")});
    }

    // The formula-type heading: "Frozen" for a frozen covering objective at the
    // cursor, "None" offered only where the node is not compared pairwise.
    void formulaTypeHeading() {
        frmMain &m = *gWin;
        QvTest::Prompts p;
        LoadTree::AddNode(*m.mtv, QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
        for (const char *k : {"N2", "N3"}) {
            LoadTree::AddNode(*m.mtv, QStringLiteral("N1"), QString::fromLatin1(k), QString::fromLatin1(k));
            NodeDefs d;
            d.NID = QString::fromLatin1(k);
            d.Parent = QStringLiteral("N1");
            d.ProtectedJudgments = QLatin1String(k) == QLatin1String("N3");
            m.model().store().mcNodeDefs.Add(d, d.NID);
        }
        llCritFormula f;
        f.WRT = QStringLiteral("N2");
        f.FType = QStringLiteral("9");
        m.model().store().mcLLcritFormulas.Add(f, f.WRT);
        Tool none = m.tlbMain->Tools(QStringLiteral("ID_FormType_8"));

        m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N2")));
        m.tlbMain_ToolClick(QStringLiteral("ID_FormulaType"));
        QVERIFY(!none.Visible());
        QVERIFY(!none.Enabled());
        m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N3")));
        m.tlbMain_ToolClick(QStringLiteral("ID_FormulaType"));
        QVERIFY(none.Visible());
        QVERIFY(none.Enabled());

        // On the data grid, the column of the frozen objective refuses.
        auto *data = new FlexGrid(&m);
        m.flxData = data;
        data->setRows(3);
        data->setCols(m.model().mposUDCol + 3);
        m.Tab1->setCurrTab(8);
        QCOMPARE(m.Tab1->CurrTab(), 8);
        data->setCol(m.model().mposUDCol + 2);   // covering objective 2: N3
        m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N2")));
        QSignalSpy redraw(m.tlbMain, &ToolbarControl::RedrawChanged);
        p->expectMessage(Prompt::vbOK, QStringLiteral("Frozen"));
        m.pCoverOn(true);
        m.tlbMain_ToolClick(QStringLiteral("ID_FormulaType"));
        QCOMPARE(m.model().mcLLcritWhileInFlxData.Count(), 2);
        QVERIFY(none.Enabled());      // the refusal skips the rest
        QVERIFY(coverShown(m));       // and the tail
        QCOMPARE(m.mCommandDepth, qint16(0));
        QVERIFY(redraw.count() >= 2);
        QCOMPARE(redraw.last().at(0).toBool(), false);
        // Before the first covering objective nothing is refused.
        data->setCol(m.model().mposUDCol);
        m.tlbMain_ToolClick(QStringLiteral("ID_FormulaType"));
        QVERIFY(!none.Visible());
        QV_VERIFY_PROMPTS(p);
    }

    // Inline entries: the next-cell direction, the auto-redraw pair, the popup answers.
    void inlineEntries() {
        frmMain &m = *gWin;
        Tool col = m.tlbMain->Tools(QStringLiteral("ID_PicNextCol"));
        Tool row = m.tlbMain->Tools(QStringLiteral("ID_PicNextRow"));
        const bool colBefore = col.Visible(), rowBefore = row.Visible();
        m.tlbMain_ToolClick(QStringLiteral("ID_PicNextCol"));
        QVERIFY(row.Visible() && row.Enabled() && !col.Visible());
        QCOMPARE(m.model().mDataMoveNextDirection, qint16(0));
        QCOMPARE(Registry::fcnGetSetting(QStringLiteral("Option"), QStringLiteral("DataMoveNextDirection"), QString()), QStringLiteral("0"));
        m.tlbMain_ToolClick(QStringLiteral("ID_PicNextRow"));
        QVERIFY(col.Visible() && col.Enabled() && !row.Visible());
        QCOMPARE(m.model().mDataMoveNextDirection, qint16(1));
        QCOMPARE(Registry::fcnGetSetting(QStringLiteral("Option"), QStringLiteral("DataMoveNextDirection"), QString()), QStringLiteral("1"));
        m.tlbMain_ToolClick(QStringLiteral("ID_PicNextCol"));
        QCOMPARE(col.Visible(), colBefore);
        QCOMPARE(row.Visible(), rowBefore);

        // The toolbar applies the clicked state first; the other tool follows it.
        Tool menuTool = m.tlbMain->Tools(QStringLiteral("ID_ViewAutoRedraw"));
        Tool barTool = m.tlbMain->Tools(QStringLiteral("ID_chkAutoRedraw"));
        menuTool.setState(1);
        m.tlbMain_ToolClick(QStringLiteral("ID_ViewAutoRedraw"));
        QCOMPARE(barTool.State(), 1);
        barTool.setState(0);
        m.tlbMain_ToolClick(QStringLiteral("ID_chkAutoRedraw"));
        QCOMPARE(menuTool.State(), 0);
        QVERIFY(m.model().mStateWasChangedByUser);

        m.tlbMain_ToolClick(QStringLiteral("ID_ReplaceSelectedNodeWithPlex"));
        QCOMPARE(frmMain::gDragDropBetweenModelsChoice, QStringLiteral("REPLACE"));
        m.tlbMain_ToolClick(QStringLiteral("ID_CancelDragDropBetweenModels"));
        QCOMPARE(frmMain::gDragDropBetweenModelsChoice, QStringLiteral("CANCEL"));
        m.model().mAbort = 0;
        m.tlbMain_ToolClick(QStringLiteral("ID_DataMoveCancel"));
        QCOMPARE(m.model().mAbort, -1);
    }

    // A test command that does nothing says so by name and changes nothing; a
    // member of the user-defined-column family runs its column's member.
    void notImplementedNamesTheCommand() {
        frmMain &m = *gWin;
        QvTest::Prompts p;
        m.model().changes().setUnsavedByHand(false);
        p->expectMessage(Prompt::vbOK, QStringLiteral("\"Debug > To Excel\""));
        m.tlbMain_ToolClick(QStringLiteral("ID_ToExel"));
        // A member of the user-defined-column family, by its caption, where the data grid places it.
        m.tlbMain->AddTool(QStringLiteral("ID_ViewUDCol_0"), QStringLiteral("&None")).setTag(0);
        m.tlbMain->Tools(QStringLiteral("ID_ViewUserDefinedColumns")).Menu().Add(QStringLiteral("ID_ViewUDCol_0"));
        m.tlbMain_ToolClick(QStringLiteral("ID_ViewUDCol_0"));
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        QCOMPARE(m.mCommandDepth, qint16(0));
        QV_VERIFY_PROMPTS(p);
    }

    // Commands are named as the user finds them: the menu path and captions
    // shown now, a picture button's tooltip, a family member's caption; never
    // by their key.
    void commandNames_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("menu entry") << "ID_Structuraladjust" << "Edit-Asmt > Structural Adjust";
        QTest::newRow("menu entry, edit menu as shown") << "ID_EditItem" << "Edit > Edit Node";
        QTest::newRow("submenu entry") << "ID_ViewThruLevel_2" << "View > Thru Level > 2";
        QTest::newRow("a user-defined column") << "ID_ViewUDCol_Cost" << "View > User Defined Columns > Cost";
        QTest::newRow("numbered level") << "ID_ViewLevel3" << "Alternatives by levels > Level w/o details > 3";
        QTest::newRow("leading dots") << "ID_FormType_1" << "Formula Type > Increasing";
        QTest::newRow("picture button") << "ID_PicPreview" << "Print preview";
        QTest::newRow("popup") << "ID_DataCellCopy" << "Copy";
        QTest::newRow("heading") << "ID_FormulaType" << "Formula Type";
        QTest::newRow("unknown key") << "ID_NoSuchCommand" << "";
    }
    void commandNames() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        frmMain &m = *gWin;
        m.tlbMain->AddTool(QStringLiteral("ID_ViewUDCol_Cost"), QStringLiteral("Cost")).setTag(QStringLiteral("UDC3"));
        m.tlbMain->Tools(QStringLiteral("ID_ViewUserDefinedColumns")).Menu().Add(QStringLiteral("ID_ViewUDCol_Cost"));
        m.tlbMain->Toolbars(QStringLiteral("Menu")).Tools(QStringLiteral("ID_TVEdit")).setCaption(QStringLiteral("&Edit"));
        QCOMPARE(m.fcnCommandName(key), name);
        for (const QString &k : frmMain::fcnCommandKeys()) {
            if (!m.tlbMain->ToolExists(k)) continue;   // keys that no tool carries
            const QString n = m.fcnCommandName(k);
            QVERIFY2(!n.isEmpty() && !n.contains(QLatin1String("ID_")) && !n.contains(QLatin1Char('&')), qPrintable(k + ": " + n));
        }
        // No entry or button shows a key as its caption or tip.
        for (QAction *a : m.findChildren<QAction *>())
            QVERIFY2(!a->text().contains(QLatin1String("ID_")) && !a->toolTip().contains(QLatin1String("ID_")),
                     qPrintable(a->text() + " / " + a->toolTip()));
    }

    // A command that is not available says so and changes no state: the check
    // mark that the user's click moved is put back, its option group's too.
    // A command that works keeps the new state.
    void notAvailableLeavesCheckMarks_data() {
        QTest::addColumn<QString>("menu");         // the menu the user picks from
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stateBefore");
        QTest::addColumn<QString>("groupChecked"); // the member of its group checked before
        QTest::addColumn<QString>("message");      // empty: the command works
        QTest::newRow("structural adjust works") << "ID_AssessmentEdit" << "ID_Structuraladjust" << 0 << "" << "";
        QTest::newRow("totals column works") << "ID_View" << "ID_ViewDataTotalCost_1" << 1 << "" << "";
        QTest::newRow("costs column works") << "ID_View" << "ID_ViewDataTotalCost_2" << 0 << "" << "";
        QTest::newRow("treeview pane works") << "ID_View" << "ID_ViewDataHierarchy" << 1 << "" << "";
        QTest::newRow("musts work") << "ID_ViewFormulasMusts" << "ID_ViewFormulaMustsChoice_2" << 0 << "" << "";
        QTest::newRow("map key column works") << "ID_View" << "ID_ViewMapKey" << 0 << "" << "";
        QTest::newRow("normalize totals works") << "ID_DataTotalColumnNormalize" << "ID_DataTotalColumnNormalizeWhat_1" << 0
                                                << "" << "";
        QTest::newRow("auto-redraw works") << "ID_View" << "ID_ViewAutoRedraw" << 0 << "" << "";
    }
    void notAvailableLeavesCheckMarks() {
        QFETCH(QString, menu);
        QFETCH(QString, key);
        QFETCH(int, stateBefore);
        QFETCH(QString, groupChecked);
        QFETCH(QString, message);
        frmMain &m = *gWin;
        Tool tool = m.tlbMain->Tools(key);
        tool.setState(stateBefore);
        if (!groupChecked.isEmpty()) m.tlbMain->Tools(groupChecked).setState(1);
        auto *menuWidget = m.findChild<QMenu *>(menu);
        QVERIFY(menuWidget);
        QAction *entry = nullptr;
        const QString caption = m.tlbMain->Tools(menu).Menu().Tools(key).Caption();
        for (QAction *a : menuWidget->actions())
            if (a->text() == caption) entry = a;
        QVERIFY(entry);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, QLatin1Char('"') + message + QStringLiteral("\" is not available"));
        entry->trigger();   // the user picks the entry
        QV_VERIFY_PROMPTS(p);
        const int expected = message.isEmpty() ? 1 - stateBefore : stateBefore;
        QCOMPARE(tool.State(), expected);
        QCOMPARE(entry->isChecked(), expected == 1);
        if (!groupChecked.isEmpty()) QCOMPARE(m.tlbMain->Tools(groupChecked).State(), 1);
        if (key == QLatin1String("ID_ViewAutoRedraw"))
            QCOMPARE(m.tlbMain->Tools(QStringLiteral("ID_chkAutoRedraw")).State(), expected);
        QCOMPARE(m.mCommandDepth, qint16(0));
    }

    // Once the exit command has unloaded the window, the tail touches nothing.
    void exitEndsWithoutTail() {
        frmMain &m = *gWin;
        QvTest::Prompts p;
        m.pCoverOn(true);
        m.tlbMain_ToolClick(QStringLiteral("ID_FileExit"));
        QVERIFY(m.fcnUnloaded());
        QVERIFY(m.mExitUnloaded);
        QCOMPARE(m.mCommandDepth, qint16(1));
        QV_VERIFY_PROMPTS(p);
    }

    // The participant combo and the toolbar's mouse events.
    void comboAndMouse() {
        frmMain &m = *gWin;
        ToolCombo combo = m.tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ComboBox();
        combo.AddItem(QStringLiteral("Facilitator"));
        combo.AddItem(QStringLiteral("Combined"));
        combo.setListIndex(1);
        m.tlbMain_ComboDropDown(QStringLiteral("ID_cmbPerson"));
        QCOMPARE(m.mPersonComboText, QStringLiteral("Combined"));
        QCOMPARE(m.mPersonComboIndex, qint16(1));
        // The same participant again: the cover only flashes.
        m.tlbMain_ComboCloseUp(QStringLiteral("ID_cmbPerson"));
        QVERIFY(!coverShown(m));
        // A program change of the combo leaves the cover for the next command's tail.
        m.model().mStateWasChangedByUser = false;
        m.tlbMain_ComboDropDown(QStringLiteral("ID_cmbPerson"));
        combo.setListIndex(0);
        m.tlbMain_ComboCloseUp(QStringLiteral("ID_cmbPerson"));
        QVERIFY(coverShown(m));
        QCOMPARE(m.mPersonComboText, QStringLiteral("Combined"));
        m.model().mStateWasChangedByUser = true;
        m.tlbMain_ToolClick(QStringLiteral("ID_File"));
        QVERIFY(!coverShown(m));

        m.tlbMain_MouseDown(1, 0, -50, -50);
        QVERIFY(m.mNoTreeDrag);
        m.tlbMain_MouseDown(2, 0, -50, -50);
        QVERIFY(!m.mNoTreeDrag);
        m.tlbMain->setRedraw(false);
        m.tlbMain_MouseUp(2, 0, 0, 0);
        QVERIFY(!m.tlbMain->Redraw());
        m.tlbMain_MouseUp(1, 0, 0, 0);
        QVERIFY(m.tlbMain->Redraw());
    }

    // A real click on a picture button reaches the dispatch through the toolbar's signal.
    void userClickReachesDispatch() {
        frmMain &m = *gWin;
        Hook hook;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QToolBar *bar = m.tlbMain->toolBar(QStringLiteral("Standard"));
        QToolButton *calculate = nullptr;
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            if (b->isVisible() && b->toolTip() == QLatin1String("Calculate")) calculate = b;
        QVERIFY(calculate);
        QTest::mouseClick(calculate, Qt::LeftButton);
        QCOMPARE(gReached, QStringList{QStringLiteral("mnuAssessmentCalculate_Click(0)")});
    }
};

QV_TEST_MAIN(TestDispatch)

} // namespace tests_dispatch
#include "tst_dispatch.moc"
