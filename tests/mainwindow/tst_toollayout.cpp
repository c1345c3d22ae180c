// The main window's toolbar layout: the control built from the layout's data
// (bands, menus, captions, kinds, checked tools, shortcuts, the tools placed
// nowhere), and on a real main window offscreen: case-insensitive lookups,
// option groups, a tool standing in two menus, menus reporting their own keys,
// the context menus opened hidden, layout buttons without a command, the
// reach of shortcuts and the names the commands go by.
#include "QvTest.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/toolbar/ToolLayout.h"
#include "model/ModelContext.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <memory>

namespace tests_toollayout {

namespace {

// The control as the layout builds it, on a plain window.
struct Built {
    QMainWindow window;
    ToolbarControl *bar = new ToolbarControl(&window);
    Built() { ToolLayout::build(*bar); }
};

QStringList keysOf(const ToolBand &band) { return band.Keys(); }

QStringList gReached;
void record(const QString &handler, int arg) { gReached << QStringLiteral("%1(%2)").arg(handler).arg(arg); }

struct Hook {
    Hook() {
        gReached.clear();
        frmMain::gCommandHook = &record;
    }
    ~Hook() { frmMain::gCommandHook = nullptr; }
};

// The QActions that show one tool, in every menu and bar where it stands.
QList<QAction *> actionsOf(ToolbarControl &bar, const QString &key) {
    QList<QAction *> found;
    for (const ToolEntry &e : bar.Tools(key).Entries()) found << e.Band().widget()->actions().at(e.Index() - 1);
    return found;
}

// Picks the entry of that caption in the pop-up menu open now.
void pickInPopup(const QString &caption) {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction *a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == caption) {
            menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    menu->close();
}

} // namespace

class TestToolLayout : public QObject {
    Q_OBJECT

private slots:
    // The counts the layout is made of: 424 tools of four kinds, 54 menus with 381 entries.
    void sizes() {
        Built b;
        QCOMPARE(b.bar->ToolCount(), 424);
        int buttons = 0, states = 0, menus = 0, combos = 0, entries = 0, separators = 0;
        for (const QString &key : b.bar->ToolKeys()) {
            const Tool t = b.bar->Tools(key);
            switch (t.Kind()) {
            case ToolKind::Button: ++buttons; break;
            case ToolKind::StateButton: ++states; break;
            case ToolKind::Combo: ++combos; break;
            case ToolKind::Menu:
                ++menus;
                entries += t.Menu().Count();
                separators += int(t.Menu().Keys().count(QStringLiteral("separator")));
                break;
            }
        }
        QCOMPARE(buttons, 331);
        QCOMPARE(states, 38);
        QCOMPARE(menus, 54);
        QCOMPARE(combos, 1);
        QCOMPARE(entries, 381);
        QCOMPARE(separators, 42);
    }

    // The two bands in their order; the button bar's tooltips.
    void bands() {
        Built b;
        QCOMPARE(keysOf(b.bar->Toolbars("Menu")),
                 (QStringList{"ID_File", "ID_TVEdit", "ID_AssessmentEdit", "ID_ValueEdit", "ID_EditRichText", "ID_DataEdit",
                              "ID_FormulaEdit", "ID_CalculatedEdit", "ID_Compare", "ID_DataAssess", "ID_InconTop",
                              "ID_Synthesize", "ID_Sens", "ID_View", "ID_Go", "ID_Plot", "ID_Tools", "ID_Debug",
                              "ID_FormulaType", "ID_DataInterchange", "ID_DataTotalColumn", "ID_Help",
                              "ID_DataCellCopyPaste", "ID_RightClickDragDropInTV", "ID_DragDropBetweenModels",
                              "ID_DataMoveAlt", "ID_MappingRightClick"}));
        const QString sep = QStringLiteral("separator");
        QCOMPARE(keysOf(b.bar->Toolbars("Standard")),
                 (QStringList{"ID_PicNew", "ID_PicOpen", "ID_PicSave", "ID_PicRevert", sep, "ID_PicPrint", "ID_PicPreview", sep,
                              "ID_PicPairwise", "ID_picPairwiseIndividuals", "ID_picRatingsIndividuals", "ID_picPlotAlts", sep,
                              "ID_PicNextRow", "ID_PicNextCol", "ID_PicCalculateGreen", "ID_PicCalculateRed",
                              "ID_PicCalculateYellow", "ID_PicNoteNo", "ID_PicNoteYellow", "ID_PicNoteYes", "ID_PicInfoNo",
                              "ID_PicInfoYes", "ID_PicShowInfoDocs", "ID_PicInvert", "ID_PicErase", "ID_Reorder", sep,
                              "ID_PicRedraw", "ID_chkAutoRedraw", "ID_PicFontUp", "ID_PicFontDown", sep,
                              "ID_picLinktoExternalDB", "ID_picAllotrix", sep, "ID_PicParticipants", sep, "ID_cmbPerson"}));
        // Every button of the bar has a tooltip; a few as the user reads them.
        for (const QString &key : keysOf(b.bar->Toolbars("Standard")))
            if (key != sep) QVERIFY2(!b.bar->Tools(key).ToolTipText().isEmpty(), qPrintable(key));
        QCOMPARE(b.bar->Tools("ID_PicPreview").ToolTipText(), QStringLiteral("Print preview"));
        QCOMPARE(b.bar->Tools("ID_PicCalculateRed").ToolTipText(), QStringLiteral("Can't calculate yet"));
        QCOMPARE(b.bar->Tools("ID_picPairwiseIndividuals").Caption(), QStringLiteral("airwise Individuals"));
        QCOMPARE(b.bar->Tools("ID_PicRedraw").Caption(), QString());
        QCOMPARE(b.bar->Tools("ID_cmbPerson").Kind(), ToolKind::Combo);
    }

    // "&File": the recent files between two separators, the exit last.
    void fileMenu() {
        Built b;
        const QStringList file = keysOf(b.bar->Tools("ID_File").Menu());
        QCOMPARE(file.size(), 25);
        const int first = int(file.indexOf("ID_FileMRU_1"));
        QCOMPARE(file.mid(first - 1, 8), (QStringList{"separator", "ID_FileMRU_1", "ID_FileMRU_2", "ID_FileMRU_3", "ID_FileMRU_4",
                                                     "ID_FileMRU_5", "ID_FileMRU_6", "separator"}));
        QCOMPARE(file.lastIndexOf("separator"), first + 6);
        QCOMPARE(file.last(), QStringLiteral("ID_FileExit"));
        QVERIFY(file.contains("ID_FileSQL") && file.contains("ID_FileInput/Output"));
    }

    // Entry captions: the two "Edit-Asmt" entries read otherwise than their tools.
    void entryCaptions_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("tool");
        QTest::newRow("freeze") << "ID_AssessmentEdit" << "ID_EditAssessFreezeJudgments" << "&Freeze Judgments" << "Free&ze Judgments";
        QTest::newRow("structural") << "ID_AssessmentEdit" << "ID_Structuraladjust" << "&Structural Adjust" << "&Structural adjust";
        QTest::newRow("misspelt") << "ID_Go" << "ID_CompareNumerical" << "&Numerical Assesment" << "&Numerical Assesment";
        QTest::newRow("edit menu") << "Menu" << "ID_TVEdit" << "Edit-TV" << "Edit-TV";
        QTest::newRow("submenu") << "ID_TVEdit" << "ID_EditAlterntive" << "&Alternative" << "&Alternative";
    }
    void entryCaptions() {
        QFETCH(QString, menu);
        QFETCH(QString, key);
        QFETCH(QString, entry);
        QFETCH(QString, tool);
        Built b;
        const ToolBand band = menu == QLatin1String("Menu") ? b.bar->Toolbars(menu) : b.bar->Tools(menu).Menu();
        QCOMPARE(band.Tools(key).Caption(), entry);
        QCOMPARE(b.bar->Tools(key).Caption(), tool);
    }

    // Menus without entries, and what stands nowhere.
    void emptyMenusAndToolsPlacedNowhere() {
        Built b;
        for (const char *key : {"ID_ViewRightPane", "ID_ViewRightPaneID_Tool1", "ID_ViewUserDefinedColumns"})
            QCOMPARE(b.bar->Tools(key).Menu().Count(), 0);
        QVERIFY(b.bar->Tools("ID_View").Menu().Exists("ID_ViewUserDefinedColumns"));
        QStringList nowhere;
        for (const QString &key : b.bar->ToolKeys())
            if (b.bar->Tools(key).Entries().isEmpty()) nowhere << key;
        QStringList expected{"ID_AssessmentEditX_1", "ID_EditExtractSelectAll", "ID_DataEditInfo",
                             "ID_FormulaEditUtilityCurve", "ID_AssessmentType", "ID_AssessmentEditNote",
                             "ID_AlternativeDataWizard", "ID_PicSpell", "ID_PicCut", "ID_PicCopy", "ID_PicPaste",
                             "ID_PicTrashCan", "ID_BarMRU", "ID_HelpArtofModeling", "ID_ViewRightPane",
                             "ID_ViewRightPaneID_Tool1", "ID_Tool1", "ID_Treeview", "ID_Clasterview",
                             "ID_AlternativePro/Con", "ID_FreezeJudgments", "ID_UpdateOnWeb",
                             "ID_AssessmentAlternativeClusters", "ID_DataEditInsertColumnInDG",
                             "ID_DataEditInsertAlternative", "ID_ViewAlternativesByLevels", "ID_picViewDiagram",
                             "ID_Icon", "ID_EditAttachNodeImage", "ID_EditAttachAltImage", "ID_picSaveonExit",
                             "ID_Itemsfromtheoldmenu", "ID_FileIOfromExcel", "ID_FileCloseSQLModel",
                             "ID_FileDeleteSQLModel", "ID_SaveSQLModel", "ID_ExportAllMappedCoveringObjectives",
                             "ID_ExportMappedCoveringObjectivesofSelectedParentPlex",
                             "ID_ExportOnlySelectedCovering", "ID_ExportMappedUserDefinedColumns",
                             "ID_ImportAllMappedCoveringObjectives",
                             "ID_ImportMappedCoveringObjectivesofSelectedParentPlex",
                             "ID_ImportOnlySelectedCovering", "ID_ImportMappedUserDefinedColumns"};
        nowhere.sort();
        expected.sort();
        QCOMPARE(nowhere, expected);
        for (const char *key : {"ID_AlternativeDataWizard", "ID_AssessmentTypeSelect_1", "ID_HelpArtofModeling", "ID_UpdateOnWeb",
                                "ID_FileIOfromExcel", "ID_picViewDiagram", "ID_PicTrashCan"})
            QVERIFY2(b.bar->ToolExists(key), key);
        QCOMPARE(b.bar->Tools("ID_PicTrashCan").ToolTipText(), QStringLiteral("Trash can"));
    }

    // The four tools checked in the layout, and the option groups.
    void checkedToolsAndGroups() {
        Built b;
        QStringList checked;
        for (const QString &key : b.bar->ToolKeys())
            if (b.bar->Tools(key).State() == 1) checked << key;
        checked.sort();
        QCOMPARE(checked, (QStringList{"ID_ViewAlts/Children/InfoDocs", "ID_ViewFormulaMustsChoice_1", "ID_ViewModeIdeal",
                                       "ID_ViewTreeview"}));
        QCOMPARE(b.bar->Tools("ID_ViewPriorityFillsOff").Group(), QStringLiteral("ViewPriorityFills"));
        QCOMPARE(b.bar->Tools("ID_ViewAllProsCons").Group(), QStringLiteral("ModelViewRightPane"));
        QCOMPARE(b.bar->Tools("ID_ViewClusterView").Group(), QStringLiteral("ModelviewLeftPane"));
        QCOMPARE(b.bar->Tools("ID_ViewFormulaMustsChoice_2").Group(), QStringLiteral("formulamustswants"));
        QVERIFY(b.bar->Tools("ID_ViewLocalGlobalPriorities_2").Group().isEmpty());
        QVERIFY(b.bar->Tools("ID_ViewModeDistributive").Group().isEmpty());
    }

    // The fifteen shortcuts; Ctrl+P is the pairwise command's, printing has none.
    void shortcuts() {
        Built b;
        const QHash<QString, int> expected = {
            {"ID_FileNew", 14}, {"ID_FileSave", 19}, {"ID_FileOpen", 15}, {"ID_EditInsertChild", 8}, {"ID_EditIsertSibling", 2},
            {"ID_EditalternativeX_1", 9}, {"ID_AssessmentPairwise", 16}, {"ID_AssessmentCalculate", 12}, {"ID_Go_ModelView", 10},
            {"ID_Go_DataGrid", 4}, {"ID_EditSelectDeselectAll_0", 1}, {"ID_EditSelectDeselectAll_1", 20},
            {"ID_SwitchToCombinedAndAssessmentIndividual", 21}, {"ID_DataEditFindAlternative", 6}, {"ID_AssessmentQuestionnaire", 17}};
        QHash<QString, int> found;
        for (const QString &key : b.bar->ToolKeys())
            if (const int code = b.bar->Tools(key).Shortcut()) found.insert(key, code);
        QCOMPARE(found, expected);
    }

    // Every key of the command table is a tool of the layout, but for those no
    // tool carries (the redraw key, the alternatives' column insert, the
    // user-defined columns' family, made at run time).
    void commandKeysAreLayoutTools() {
        Built b;
        for (const QString &key : frmMain::fcnCommandKeys()) {
            if (key == QLatin1String("ID_chk") || key == QLatin1String("ID_ModelviewEditInsertColumnInAlts") ||
                key == QLatin1String("ID_ViewUDCol_"))
                continue;
            QVERIFY2(ToolLayout::find(key), qPrintable(key));
            QVERIFY2(b.bar->ToolExists(key) && b.bar->Tools(key).Key() == key, qPrintable(key));
        }
    }

    // ---- on the main window ----

    // Keys are found without regard to case; a click reports the exact key.
    void lookupsIgnoreCase_data() {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("key");
        QTest::newRow("edit menu") << "ID_TvEdit" << "ID_TVEdit";
        QTest::newRow("model view") << "ID_Go_Modelview" << "ID_Go_ModelView";
        QTest::newRow("plot button") << "ID_PicPlotAlts" << "ID_picPlotAlts";
        QTest::newRow("save button") << "id_picsave" << "ID_PicSave";
    }
    void lookupsIgnoreCase() {
        QFETCH(QString, asked);
        QFETCH(QString, key);
        frmMain m;
        QCOMPARE(m.tlbMain->Tools(asked).Key(), key);
    }

    // The first states: the test menu and the context menus off the bar, one
    // picture of each one-at-a-time set, check marks from the settings.
    void firstStates() {
        frmMain m;
        ToolbarControl &bar = *m.tlbMain;
        for (const char *key : {"ID_Debug", "ID_DataCellCopyPaste", "ID_RightClickDragDropInTV", "ID_DragDropBetweenModels",
                                "ID_DataMoveAlt", "ID_MappingRightClick", "ID_PicCalculateRed", "ID_PicCalculateYellow",
                                "ID_PicNoteYes", "ID_PicInfoYes", "ID_PicNextCol"})
            QVERIFY2(!bar.Tools(key).Visible(), key);
        for (const char *key : {"ID_PicNoteNo", "ID_PicInfoNo", "ID_PicCalculateGreen", "ID_PicNextRow", "ID_File", "ID_TVEdit"})
            QVERIFY2(bar.Tools(key).Visible(), key);
        QCOMPARE(bar.Tools(QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(m.model().mViewLocalGlobal)).State(), 1);
        QCOMPARE(bar.Tools("ID_ViewModeIdeal").State(), m.model().mSynIdeal != 0 ? 1 : 0);
        QCOMPARE(bar.Tools("ID_ViewModeDistributive").State(), m.model().mSynIdeal != 0 ? 0 : 1);
        QVERIFY(m.menuBar() == bar.menuBar("Menu"));
    }

    // Option groups compare their names exactly: the two pane groups are two.
    void paneGroups() {
        frmMain m;
        ToolbarControl &bar = *m.tlbMain;
        bar.Tools("ID_ViewTreeview").setState(1);
        bar.Tools("ID_ViewAlts/Children/InfoDocs").setState(1);
        bar.Tools("ID_ViewClusterView").setState(1);
        QCOMPARE(bar.Tools("ID_ViewTreeview").State(), 0);
        QCOMPARE(bar.Tools("ID_ViewAlternativeProCon").State(), 0);
        QCOMPARE(bar.Tools("ID_ViewAlts/Children/InfoDocs").State(), 1);
        bar.Tools("ID_ViewAllProsCons").setState(1);
        QCOMPARE(bar.Tools("ID_ViewAlts/Children/InfoDocs").State(), 0);
        QCOMPARE(bar.Tools("ID_ViewClusterView").State(), 1);
    }

    // A tool's state shows wherever it stands: hiding a formula type hides both its entries.
    void toolInTwoMenus() {
        frmMain m;
        const QList<QAction *> both = actionsOf(*m.tlbMain, "ID_FormType_1");
        QCOMPARE(both.size(), 2);
        QVERIFY(both.at(0)->isVisible() && both.at(1)->isVisible());
        m.tlbMain->Tools("ID_FormType_1").setVisible(false);
        QVERIFY(!both.at(0)->isVisible() && !both.at(1)->isVisible());
        QCOMPARE(actionsOf(*m.tlbMain, "ID_DataTotalColumnNormalizeWhat_2").size(), 2);
    }

    // The two "&Assessment" menus and the two "&Normalize" menus report their own keys when the user opens them.
    void sameCaptionMenusReportTheirKeys() {
        frmMain m;
        QSignalSpy clicks(m.tlbMain, &ToolbarControl::ToolClick);
        for (const char *key : {"ID_Compare", "ID_DataAssess", "ID_DataTotalColumnNormalize", "ID_MappingNormalizeTotals"}) {
            auto *menu = qobject_cast<QMenu *>(m.tlbMain->Tools(key).Menu().widget());
            QVERIFY(menu);
            emit menu->aboutToShow();
        }
        QStringList keys;
        for (const QList<QVariant> &c : clicks) keys << c.at(0).toString();
        QCOMPARE(keys, (QStringList{"ID_Compare", "ID_DataAssess", "ID_DataTotalColumnNormalize", "ID_MappingNormalizeTotals"}));
        QCOMPARE(m.tlbMain->Tools("ID_Compare").Caption(), m.tlbMain->Tools("ID_DataAssess").Caption());
    }

    // A context menu hidden on the menu bar opens as a pop-up and its entry runs.
    void hiddenContextMenuOpens_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reached");
        QTest::newRow("data cell") << "ID_DataCellCopyPaste" << "&Copy" << "subDataCellCopyPaste(1)";
        QTest::newRow("tree drop") << "ID_RightClickDragDropInTV" << "C&ancel" << "subTreeviewDragDropChoice(5)";
        QTest::newRow("alternatives by levels") << "ID_ViewAlternativesByLevels" << "&Close All Levels" << "subViewLevel(0)";
    }
    void hiddenContextMenuOpens() {
        QFETCH(QString, menu);
        QFETCH(QString, entry);
        QFETCH(QString, reached);
        frmMain m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        Hook hook;
        QVERIFY(menu == QLatin1String("ID_ViewAlternativesByLevels") || !m.tlbMain->Tools(menu).Visible());
        QTimer::singleShot(50, [entry] { pickInPopup(entry); });
        m.tlbMain->PopupMenu(menu, m.mapToGlobal(QPoint(20, 20)));
        QCOMPARE(gReached, QStringList{reached});
    }

    // A button of the layout without a command says so; menus and the combo stay silent.
    void layoutToolsWithoutCommand() {
        frmMain m;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("\"Formula Type\" is not available in this version of Quorvane."));
        m.tlbMain_ToolClick(QStringLiteral("ID_FFormulaType"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("\"Icon\" is not available"));
        m.tlbMain_ToolClick(QStringLiteral("ID_Icon"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("\"All Mapped Covering Objectives\" is not available"));
        m.tlbMain_ToolClick(QStringLiteral("ID_ExportAllMappedCoveringObjectives"));
        for (const char *silent : {"ID_ViewRightPane", "ID_Sens", "ID_cmbPerson", "separator", "ID_NoSuchTool"})
            m.tlbMain_ToolClick(QString::fromLatin1(silent));
        QCOMPARE(m.mCommandDepth, qint16(0));
        QV_VERIFY_PROMPTS(p);
    }

    // The names the commands go by: the captions shown now, a picture button's tooltip.
    void commandNames_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("edit menu as the view shows it") << "ID_EditInsertChild" << "Edit > Insert Child of Current Node";
        QTest::newRow("picture button") << "ID_PicNew" << "New";
        QTest::newRow("picture button, internal caption") << "ID_PicCalculateYellow" << "Can calculate with missing judgments";
        QTest::newRow("submenu") << "ID_DataTotalColumnNormalizeWhat_1" << "Mapping > Normalize > % of Maximum";
        QTest::newRow("leading dots") << "ID_FormType_3" << "Formula Type > Direct";
        QTest::newRow("context menu") << "ID_DataCellCopy" << "Copy";
        QTest::newRow("menu opened as a pop-up only") << "ID_ViewLevel3" << "Alternatives by levels > Level w/o details > 3";
        QTest::newRow("placed nowhere") << "ID_PicTrashCan" << "Trash can";
        QTest::newRow("menu") << "ID_FormulaType" << "Formula Type";
    }
    void commandNames() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        frmMain m;
        // The model view captions its edit menu so.
        m.tlbMain->Toolbars("Menu").Tools("ID_TVEdit").setCaption(QStringLiteral("&Edit"));
        QCOMPARE(m.fcnCommandName(key), name);
    }

    // A shortcut works only while the user can reach its tool: Ctrl+L of the
    // calculate command does nothing while "&Assessment" is hidden.
    void shortcutOfToolInHiddenMenu() {
        frmMain m;
        m.show();
        QApplication::setActiveWindow(&m);
        if (!QTest::qWaitForWindowActive(&m)) QSKIP("the platform activates no window");
        Hook hook;
        Tool calculate = m.tlbMain->Tools("ID_AssessmentCalculate");
        QVERIFY(calculate.ShortcutLive());
        QTest::keyClick(&m, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(gReached, QStringList{"mnuAssessmentCalculate_Click(0)"});
        m.tlbMain->Tools("ID_Compare").setVisible(false);
        QVERIFY(!calculate.ShortcutLive());
        QTest::keyClick(&m, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(gReached.size(), 1);
        // No two reachable tools share a key.
        QHash<int, QString> live;
        m.tlbMain->Tools("ID_Compare").setVisible(true);
        for (const QString &key : m.tlbMain->ToolKeys()) {
            const Tool t = m.tlbMain->Tools(key);
            if (!t.ShortcutLive()) continue;
            QVERIFY2(!live.contains(t.Shortcut()), qPrintable(key + " and " + live.value(t.Shortcut())));
            live.insert(t.Shortcut(), key);
        }
        QCOMPARE(live.value(16), QStringLiteral("ID_AssessmentPairwise"));
    }
};

QV_TEST_MAIN(TestToolLayout)

} // namespace tests_toollayout
#include "tst_toollayout.moc"
