// The command table of the main window: which key runs which handler, with
// which argument, and the few steps the dispatch takes itself around them.
// Keys are compared exactly, letter for letter as the layout spells them
// ("ID_EditIsertSibling", "ID_EditAlterntive" and the like are spelt so on
// purpose). A numbered family is one row whose members pass their number.
#include "hierarchy/TreeSupport.h"
#include "mainwindow/CommandTable.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "mainwindow/Help.h"
#include "mainwindow/frmMain.h"
#include "model/LoadTree.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QHash>
#include <QTimer>

using Exit = frmMain::CommandExit;

namespace {

constexpr int NOARG = -1;   // the handler takes no argument (what a test hook is told)

using Run = Exit (*)(frmMain &m, int n);

struct Table {
    std::vector<CommandTable::Menu> menus;
    std::vector<CommandTable::Entry> entries;
    std::vector<Run> runs;                 // by row
    QHash<QString, int> byKey;             // exact key -> entry
};

// ---- what the rows share ---------------------------------------------------------

// Runs a handler, or, while a test hook is set, only reports it.
template <class F> void reach(frmMain &m, const char *name, int arg, F &&f) {
    (void)m;
    if (frmMain::gCommandHook) {
        frmMain::gCommandHook(QString::fromLatin1(name), arg);
        return;
    }
    f();
}

// A handler whose feature is not in this build: says so and changes nothing.
void notYet(frmMain &m, const char *name, int arg) {
    if (frmMain::gCommandHook) {
        frmMain::gCommandHook(QString::fromLatin1(name), arg);
        return;
    }
    m.subCommandNotImplemented(m.mCommandKey);
}

int tab(const frmMain &m) { return m.Tab1 ? m.Tab1->CurrTab() : 0; }

void pulse(frmMain &m) {
    if (!m.tlbMain) return;
    m.tlbMain->setRedraw(true);
    m.tlbMain->setRedraw(false);
}

bool shown(const QWidget *w) { return w && w->isVisible(); }

void focusQuiet(QWidget *w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// A tool change made by the program, not reported as the user's.
template <class F> void programTools(frmMain &m, F &&f) {
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    Guards::Quietly("fcnRunCommand", f);
}

Tool toolOf(frmMain &m, const char *key) {
    const QString k = QString::fromLatin1(key);
    if (!m.tlbMain || !m.tlbMain->ToolExists(k)) return Tool();
    return m.tlbMain->Tools(k);
}

void setToolShown(frmMain &m, const char *key, bool visible, bool enabled) {
    Tool t = toolOf(m, key);
    if (t.isNull()) return;
    t.setVisible(visible);
    t.setEnabled(enabled);
}

// The next-cell direction buttons of the data grid: exactly one is shown.
void setMoveDirection(frmMain &m, qint16 direction) {
    programTools(m, [&] {
        setToolShown(m, "ID_PicNextRow", direction == 0, direction == 0);
        setToolShown(m, "ID_PicNextCol", direction != 0, direction != 0);
    });
    pulse(m);
    m.mDataMoveNextDirection = direction;
    Registry::subSaveSetting(QStringLiteral("Option"), QStringLiteral("DataMoveNextDirection"), int(direction));
}

// The auto-redraw pair: the other tool takes the state of the clicked one.
Exit autoRedrawPair(frmMain &m, const char *clicked, const char *other) {
    if (!m.tlbMain) return Exit::Tail;
    m.tlbMain->setRedraw(true);
    const Tool c = toolOf(m, clicked);
    Tool o = toolOf(m, other);
    if (!c.isNull() && !o.isNull()) programTools(m, [&] { o.setState(c.State()); });
    m.tlbMain->setRedraw(false);
    return Exit::Tail;
}

// The trash-can window, modeless, its bottom right corner on the main window's.
Exit showTrashCan(frmMain &m) {
    reach(m, "frmTC", NOARG, [&] {
        if (!m.mFrmTC) {
            m.mFrmTC = new frmTC(&m);
            m.mFrmTC->setWindowFlag(Qt::Window, true);
            m.mFrmTC->mParentFrmMain = &m;
        }
        frmTC *w = m.mFrmTC;
        w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        w->show();
        const QRect main = m.frameGeometry();
        const QRect own = w->frameGeometry();
        w->move(main.left() + main.width() - own.width(), main.top() + main.height() - own.height());
        w->raise();
        w->activateWindow();   // so that Esc reaches it at once
    });
    return Exit::Tail;
}

// The covering objectives of the whole hierarchy in pre-order: the lowest nodes.
void fillCoveringObjectives(frmMain &m) {
    const TreeNode first = TreeSupport::firstNode(m);
    if (first.isNull()) return;
    for (const TreeNode &n : TreeSupport::plexPreOrder(first))
        if (TreeSupport::childCount(n) == 0) m.mcLLcritWhileInFlxData.Add(TreeSupport::keyOf(n));
}

// The formula-type heading: refuse a frozen covering objective, offer "None"
// only where the selected node is not compared pairwise.
Exit formulaTypeHeading(frmMain &m) {
    // The mapping tools' preparation comes with linked external data.
    int c = 0;
    if (tab(m) == 7) {
        if (FlexGrid *g = m.flxFormulas) c = g->Row();
    } else if (tab(m) == 8) {
        if (FlexGrid *g = m.flxData) c = g->Col() - m.mposUDCol;
    }
    if (c > 0) {
        if (m.mcLLcritWhileInFlxData.Count() == 0) fillCoveringObjectives(m);
        if (c <= m.mcLLcritWhileInFlxData.Count()) {
            const QString nid = m.mcLLcritWhileInFlxData.Item(c);
            if (m.mcNodeDefs.Exists(nid) && m.mcNodeDefs.Item(nid).ProtectedJudgments) {
                Prompt::MsgBox(QStringLiteral("Frozen"), Prompt::vbOKOnly, QString(), &m);
                return Exit::LeaveAndPulse;
            }
        }
    }
    QString ftype;
    const TreeNode sel = TreeSupport::selectedNode(m);
    if (!sel.isNull()) {
        const QString nid = TreeSupport::keyOf(sel);
        if (m.mcLLcritFormulas.Exists(nid)) ftype = m.mcLLcritFormulas.Item(nid).FType.trimmed();
    }
    const bool pairwise = ftype == QLatin1String("9");
    programTools(m, [&] { setToolShown(m, "ID_FormType_8", !pairwise, !pairwise); });
    return Exit::Tail;
}

// ---- the table ----------------------------------------------------------------------

#define CALL(name, arg, expr)                                   \
    [](frmMain &m, int n) -> Exit {                             \
        (void)n;                                                \
        reach(m, name, arg, [&] { expr; });                     \
        return Exit::Tail;                                      \
    }
#define TODO(name, arg)                                         \
    [](frmMain &m, int n) -> Exit {                             \
        (void)n;                                                \
        notYet(m, name, arg);                                   \
        return Exit::Tail;                                      \
    }
#define NOTHING [](frmMain &, int) -> Exit { return Exit::Tail; }
// Facilitator-only rows: a participant's click leaves at once, without the tail.
#define FACILITATOR(name)                                       \
    [](frmMain &m, int) -> Exit {                               \
        if (!m.mFacilitator) return Exit::Leave;                \
        reach(m, #name, NOARG, [&] { m.name(); });              \
        return Exit::Tail;                                      \
    }
#define FACILITATOR_TODO(name)                                  \
    [](frmMain &m, int) -> Exit {                               \
        if (!m.mFacilitator) return Exit::Leave;                \
        notYet(m, name, NOARG);                                 \
        return Exit::Tail;                                      \
    }

struct KeyCaption {
    const char *key;
    const char *caption;
};

class Builder {
public:
    explicit Builder(Table &t) : t(t) {}

    void menu(const char *key, const char *caption, const char *parent, bool visible = true) {
        t.menus.push_back({QString::fromLatin1(key), QString::fromUtf8(caption), QString::fromLatin1(parent), visible});
    }
    void in(const char *menuKey) { mMenu = QString::fromLatin1(menuKey); }

    void row(std::initializer_list<KeyCaption> keys, Run run, ToolKind kind = ToolKind::Button,
             const char *group = nullptr) {
        const int r = int(t.runs.size());
        t.runs.push_back(run);
        for (const KeyCaption &kc : keys) add(QString::fromLatin1(kc.key), QString::fromUtf8(kc.caption), 0, r, kind, group);
    }
    // Members from..to of a numbered family: the key pattern holds %1; captions
    // one per member, or one pattern with %1.
    void family(const char *pattern, int from, int to, const QStringList &captions, Run run,
                ToolKind kind = ToolKind::Button, const char *group = nullptr) {
        const int r = int(t.runs.size());
        t.runs.push_back(run);
        for (int i = from; i <= to; ++i) {
            QString c = captions.size() == to - from + 1 ? captions.at(i - from) : captions.value(0).arg(i);
            add(QString::fromLatin1(pattern).arg(i), c, i, r, kind, group);
        }
    }
    // Members listed one by one (families with gaps), each with its number.
    void numbered(std::initializer_list<std::pair<int, KeyCaption>> keys, Run run, ToolKind kind = ToolKind::Button,
                  const char *group = nullptr) {
        const int r = int(t.runs.size());
        t.runs.push_back(run);
        for (const auto &p : keys)
            add(QString::fromLatin1(p.second.key), QString::fromUtf8(p.second.caption), p.first, r, kind, group);
    }
    // A menu heading with an entry of its own: the tool is the menu's, the row runs on its click.
    void heading(const char *key, Run run) {
        const int r = int(t.runs.size());
        t.runs.push_back(run);
        QString caption;
        for (const CommandTable::Menu &m : t.menus)
            if (m.key == QLatin1String(key)) caption = m.caption;
        const QString keep = mMenu;
        mMenu = QStringLiteral("#heading");
        add(QString::fromLatin1(key), caption, 0, r, ToolKind::Menu, nullptr);
        mMenu = keep;
    }
    void hide(std::initializer_list<const char *> keys) {
        for (const char *k : keys) t.entries[t.byKey.value(QString::fromLatin1(k))].visible = false;
    }

private:
    void add(const QString &key, const QString &caption, int n, int r, ToolKind kind, const char *group) {
        Q_ASSERT(!t.byKey.contains(key));
        CommandTable::Entry e;
        e.key = key;
        e.caption = caption;
        e.menu = mMenu;
        e.n = n;
        e.row = r;
        e.kind = kind;
        if (group) e.group = QString::fromLatin1(group);
        t.byKey.insert(key, int(t.entries.size()));
        t.entries.push_back(e);
    }
    Table &t;
    QString mMenu;
};

const QStringList kDigits = {QStringLiteral("&%1")};

void buildPictures(Builder &b) {
    b.in("");
    b.row({{"ID_PicNew", "New"}}, CALL("mnuFileNew_Click", NOARG, m.mnuFileNew_Click()));
    b.row({{"ID_PicOpen", "Open"}}, CALL("mnuFileOpen_Click", 1, m.mnuFileOpen_Click(1)));
    b.row({{"ID_PicSave", "Save"}}, CALL("mnuFileSave_Click", NOARG, m.mnuFileSave_Click()));
    b.row({{"ID_PicCut", "Cut"}, {"ID_PicCopy", "Copy"}, {"ID_PicPaste", "Paste"}}, NOTHING);
    b.row({{"ID_PicSpell", "Spelling"}}, NOTHING);
    b.row({{"ID_PicPrint", "Print"}}, TODO("mnuFilePrint_Click", NOARG));
    b.row({{"ID_PicPreview", "Print Preview"}}, TODO("mnuFilePrintPreview_Click", NOARG));
    b.row({{"ID_PicRevert", "Revert"}}, CALL("mnuAssessmentEdit_Click", 4, m.mnuAssessmentEdit_Click(4)));
    b.row({{"ID_PicPairwise", "Pairwise"}}, CALL("mnuEditAssessmentPairwise_Click", NOARG, m.mnuEditAssessmentPairwise_Click()));
    b.row({{"ID_PicParticipants", "Participants"}}, CALL("mnuGoPeople_Click", NOARG, m.mnuGoPeople_Click()));
    b.row({{"ID_PicFontUp", "Larger Font"}}, CALL("mnuPicFontUp_Click", NOARG, m.mnuPicFontUp_Click()));
    b.row({{"ID_PicFontDown", "Smaller Font"}}, CALL("mnuPicFontDown_Click", NOARG, m.mnuPicFontDown_Click()));
    b.row({{"ID_PicShowInfoDocs", "Information Documents"}}, [](frmMain &m, int) -> Exit {
        const int t = tab(m);
        if (t >= 1 && t <= 3) notYet(m, "mnuToggleInfoDocsDuringPairwise", NOARG);
        else if (t == 8) notYet(m, "ShowDGInfoDocs", NOARG);   // then Form_Resize when the documents show
        return Exit::Tail;
    });
    b.row({{"ID_PicInvert", "Invert"}}, CALL("InvertCell", NOARG, {
              m.InvertCell();
              if (FlexGrid *g = m.judgmentFlex(); g && g->isVisible()) g->setFocus();
          }));
    b.row({{"ID_PicCalculateGreen", "Calculate"}, {"ID_PicCalculateYellow", "Calculate"}, {"ID_PicCalculateRed", "Calculate"}},
          CALL("mnuAssessmentCalculate_Click", 0, m.mnuAssessmentCalculate_Click(false, false)));
    // An erase moves on after the delay whatever the auto-advance option.
    b.row({{"ID_PicErase", "Erase"}}, CALL("eraseJudgment", NOARG, {
              m.eraseJudgment();
              m.subStartMoveNextDelay();
          }));
    b.row({{"ID_PicRedraw", "Redraw"}}, CALL("subRedraw", NOARG, m.subRedraw()));
    b.row({{"ID_PicNextCol", "Enter Moves Down"}}, [](frmMain &m, int) -> Exit {
        setMoveDirection(m, 0);
        return Exit::Tail;
    });
    b.row({{"ID_PicNextRow", "Enter Moves Right"}}, [](frmMain &m, int) -> Exit {
        setMoveDirection(m, 1);
        return Exit::Tail;
    });
    b.row({{"ID_PicTrashCan", "Trash Can"}}, [](frmMain &m, int) -> Exit { return showTrashCan(m); });
    b.row({{"ID_PicNoteNo", "Note"}, {"ID_PicNoteYes", "Note"}, {"ID_PicNoteYellow", "Note"}},
          CALL("subEditNote", NOARG, m.subEditNote()));
    b.row({{"ID_PicInfoYes", "Information"}}, [](frmMain &m, int) -> Exit {
        if (tab(m) == 8) notYet(m, "mnuDataEditInfo_Click", NOARG);
        else reach(m, "mnuEditInformation_Click", NOARG, [&] { m.mnuEditInformation_Click(); });
        return Exit::Tail;
    });
    b.row({{"ID_PicInfoNo", "Information"}}, [](frmMain &m, int) -> Exit {
        if (!m.mFacilitator) return Exit::Tail;
        if (tab(m) == 8) notYet(m, "mnuDataEditInfo_Click", NOARG);
        else reach(m, "mnuEditInformation_Click", NOARG, [&] { m.mnuEditInformation_Click(); });
        return Exit::Tail;
    });
    b.row({{"ID_picViewDiagram", "Hierarchy Diagram"}}, TODO("subShowHierarchyDiagram", NOARG));
    b.row({{"ID_picLinktoExternalDB", "External Database"}}, TODO("subSetupMappingTools", NOARG));
    b.row({{"ID_picRatingsIndividuals", "Ratings of Individuals"}},
          CALL("mnuSwitchToCombinedAndDataIndividual_Click", NOARG, m.mnuSwitchToCombinedAndDataIndividual_Click()));
    b.row({{"ID_picPairwiseIndividuals", "Pairwise of Individuals"}},
          CALL("QvcAssessmentPairwiseIndividuals", NOARG, m.QvcAssessmentPairwiseIndividuals()));
    b.row({{"ID_picAllotrix", "Resource Allocation"}}, TODO("subResourceAllocationWithoutExcel", NOARG));
    b.row({{"ID_picPlotAlts", "Plot Alternatives"}}, TODO("subPlotAlternatives", 1));
    b.row({{"ID_chkAutoRedraw", "Auto Redra&w"}},
          [](frmMain &m, int) -> Exit { return autoRedrawPair(m, "ID_chkAutoRedraw", "ID_ViewAutoRedraw"); },
          ToolKind::StateButton);
    b.hide({"ID_PicCut", "ID_PicCopy", "ID_PicPaste", "ID_PicSpell", "ID_PicCalculateYellow", "ID_PicCalculateRed",
            "ID_PicNextCol", "ID_PicNoteYes", "ID_PicNoteYellow", "ID_PicInfoYes"});
    // No tool of the layout carries "ID_chk"; its entry stays reachable.
    b.in("#none");
    b.row({{"ID_chk", "Redraw"}}, CALL("mnuChkRedraw_Click", NOARG, m.mnuChkRedraw_Click()));
}

void buildFile(Builder &b) {
    b.menu("ID_File", "&File", "");
    b.menu("ID_FileIO", "&Import/Export", "ID_File");
    b.in("ID_File");
    b.row({{"ID_FileNew", "&New"}}, CALL("mnuFileNew_Click", NOARG, m.mnuFileNew_Click()));
    b.row({{"ID_FileOpen", "&Open"}}, CALL("mnuFileOpen_Click", 1, m.mnuFileOpen_Click(1)));
    b.row({{"ID_FileOpenRemoteDSN", "Open &Web Model"}}, CALL("mnuFileOpen_Click", 2, m.mnuFileOpen_Click(2)));
    b.row({{"ID_FileOpenSQL", "&Open SQL Model"}}, CALL("mnuFileOpen_Click", 3, m.mnuFileOpen_Click(3)));
    b.row({{"ID_FileOpenSQLRemote", "Open S&QL Web Model"}}, CALL("mnuFileOpen_Click", 4, m.mnuFileOpen_Click(4)));
    b.row({{"ID_FileNewSQLModel", "&New SQL Model"}}, CALL("mnuFileNewSQLModel", NOARG, m.mnuFileNewSQLModel()));
    b.row({{"ID_File_Convert", "&Convert To SQL"}}, CALL("mnuFileConvert", NOARG, m.mnuFileConvert()));
    b.row({{"ID_SaveAsSQLModel", "Save &As SQL Model"}}, CALL("SaveAsSQLModel", NOARG, m.SaveAsSQLModel()));
    b.row({{"ID_FileSave", "&Save"}}, CALL("mnuFileSave_Click", NOARG, m.mnuFileSave_Click()));
    b.row({{"ID_FileSaveAs", "Save &As"}}, CALL("mnuFileSaveAs_Click", NOARG, m.mnuFileSaveAs_Click()));
    b.row({{"ID_FileClose", "&Close"}}, CALL("mnuFileClose_Click", NOARG, m.mnuFileClose_Click()));
    b.row({{"ID_FileCompress", "&Compress"}}, CALL("mnuFileCompress", NOARG, m.mnuFileCompress()));
    b.row({{"ID_FileDelete", "&Delete"}}, CALL("mnuFileDelete_Click", NOARG, m.mnuFileDelete_Click()));
    b.row({{"ID_FileRestoreFromBackup", "Restore from Back&up"}},
          CALL("munFileRestoreFromBackup", NOARG, m.munFileRestoreFromBackup()));
    b.row({{"ID_FileConvertToCompleteHierarchy", "Convert to Co&mplete Hierarchy"}},
          TODO("mnuFileConvertToCompleteHierarchy_Click", NOARG));
    b.row({{"ID_FileConvertToIncompleteHierarchy", "Convert to &Incomplete Hierarchy"}},
          TODO("mnuFileConvertToIncompleteHierarchy_Click", NOARG));
    b.row({{"ID_FilePrintPreview", "Print Pre&view"}}, TODO("mnuFilePrintPreview_Click", NOARG));
    b.row({{"ID_FilePrint", "&Print"}}, TODO("mnuFilePrint_Click", NOARG));
    b.row({{"ID_FilePrintOptions", "Print &Report"}}, TODO("mnuPrintReports", NOARG));
    b.family("ID_FileMRU_%1", 1, 6, kDigits, CALL("mnuFileMRU_Click", n, m.mnuFileMRU_Click(n)));
    b.hide({"ID_FileMRU_1", "ID_FileMRU_2", "ID_FileMRU_3", "ID_FileMRU_4", "ID_FileMRU_5", "ID_FileMRU_6"});
    b.in("ID_FileIO");
    b.row({{"ID_FileIODatabyInstanceToExcel", "&Data by Instance to Excel"}}, TODO("mnuFileIODataByInstanceToExcel", NOARG));
    b.row({{"ID_FileIOValuesbyInstanceToExcel", "&Values by Instance to Excel"}},
          TODO("mnuFileIOValuesByInstanceToExcel", NOARG));
    b.row({{"ID_FileIOValuesbyInstancetoExcelPivotTable", "V&alues by Instance to Excel Pivot Table"}},
          TODO("mnuFileIOValuesByInstanceToExcelPivotTable", NOARG));
    b.row({{"ID_FileIOPrioritiesbyInstancetoExcel", "&Priorities by Instance to Excel"}},
          TODO("mnuFileIOPrioritiesByInstanceToExcel", NOARG));
    b.row({{"ID_FileIOPrioritiesbyInstancetoExcelPivotTable", "P&riorities by Instance to Excel Pivot Table"}},
          TODO("mnuFileIOPrioritiesByInstanceToExcelPivotTable", NOARG));
    b.row({{"ID_FileIOTotalsbyInstancetoExcel", "&Totals by Instance to Excel"}},
          TODO("mnuFileIOTotalsByInstanceToExcel", NOARG));
    b.row({{"ID_FileIOTotalsbyInstancetoExcelPivotTable", "T&otals by Instance to Excel Pivot Table"}},
          TODO("mnuFileIOTotalsByInstanceToExcelPivotTable", NOARG));
    b.row({{"ID_CreateExcelAltInstancePivotTable", "Totals and &Ranks by Instances to Excel Pivot Table"}},
          TODO("mnuEditAltInstancePivotTableCreate_click", NOARG));
    b.row({{"ID_FileIOtoWord", "&To Word"}}, TODO("DoOutputToWord", NOARG));
    b.row({{"ID_FileIOfromWord", "&From Word"}}, TODO("DoInputFromWord", NOARG));
    b.row({{"ID_FileIOtoExcel", "To/From &Excel"}}, TODO("DoOutputToExcel", NOARG));
    b.row({{"ID_FileIOfromExcel", "From E&xcel"}}, TODO("DoInputFromExcel", NOARG));
    b.in("ID_File");
    b.row({{"ID_FileExit", "E&xit"}}, [](frmMain &m, int) -> Exit {
        reach(m, "mnuFileExit_Click", NOARG, [&] {
            QPointer<frmMain> self(&m);
            m.mnuFileExit_Click();
            if (self && m.fcnUnloaded()) m.mExitUnloaded = true;
        });
        return Exit::Tail;
    });
}

void buildEdit(Builder &b) {
    b.menu("ID_Edit", "&Edit", "");
    b.menu("ID_EditSortCluster", "S&ort Cluster", "ID_Edit");
    b.menu("ID_EditCombine", "Co&mbine Participants", "ID_Edit");
    b.menu("ID_EditRollup", "&Rollup", "ID_Edit");
    b.menu("ID_EditRichText", "Information &Document", "ID_Edit");
    b.menu("ID_EditAlterntive", "&Alternative", "ID_Edit");
    b.in("ID_Edit");
    b.row({{"ID_EditInsertChild", "Insert &Child of Current Node"}}, CALL("mnuEditInsertChild_Click", NOARG, m.mnuEditInsertChild_Click()));
    b.row({{"ID_EditIsertSibling", "Insert &Sibling of Current Node"}}, CALL("mnuEditInsertSibling_Click", NOARG, m.mnuEditInsertSibling_Click()));
    b.row({{"ID_EditPasteChildrenFromClipboard", "&Paste Children from Clipboard"}},
          CALL("mnuEditPasteChildrenFromClipboard_Click", NOARG, m.mnuEditPasteChildrenFromClipboard_Click()));
    b.row({{"ID_EditDeleteNode", "&Delete Node"}}, [](frmMain &m, int) -> Exit {
        if (shown(m.vsElClusterHolder)) notYet(m, "subDeleteSelectedItem", 0);
        else reach(m, "mnuEditDeleteNode_Click", NOARG, [&] { m.mnuEditDeleteNode_Click(); });
        return Exit::Tail;
    });
    b.row({{"ID_EditPlexToTrashCan", "Copy Ple&x to Trash Can"}}, CALL("mnuEditPlexToTrashCan_Click", NOARG, m.mnuEditPlexToTrashCan_Click()));
    b.row({{"ID_EditItem", "&Edit Node"}}, [](frmMain &m, int) -> Exit {
        if (shown(m.vsELTVholder)) reach(m, "mnuEditItem_Click", NOARG, [&] { m.mnuEditItem_Click(); });
        else if (shown(m.vsElClusterHolder)) notYet(m, "subEditItemText", 4);
        return Exit::Tail;
    });
    b.row({{"ID_EditFind", "&Find"}}, CALL("mnuEditFind_Click", NOARG, m.mnuEditFind_Click()));
    b.row({{"ID_EditEmptyTrash", "Empty &Trash Can"}}, CALL("mnuEditEmptyTrash_Click", NOARG, m.mnuEditEmptyTrash_Click()));
    b.row({{"ID_EditPassword", "Pass&word"}}, CALL("mnuEditPassword_Click", NOARG, m.mnuEditPassword_Click()));
    b.row({{"ID_EditInformation", "&Information"}}, CALL("mnuEditInformation_Click", NOARG, m.mnuEditInformation_Click()));
    b.row({{"ID_EditNote", "&Note"}}, CALL("mnuEditNote_Click", NOARG, m.mnuEditNote_Click()));
    b.row({{"ID_EditRevert", "Re&vert"}}, CALL("mnuEditRevert_Click", NOARG, m.mnuEditRevert_Click()));
    b.row({{"ID_EditAssessmentPairwise", "&Pairwise Assessment"}}, CALL("mnuEditAssessmentPairwise_Click", NOARG, m.mnuEditAssessmentPairwise_Click()));
    b.row({{"ID_Structuraladjust", "&Structural Adjust"}}, CALL("mnuStructuralAdjust_Click", NOARG, m.mnuStructuralAdjust_Click()), ToolKind::StateButton);
    b.row({{"ID_EditAssessFreezeJudgments", "&Freeze Judgments"}}, FACILITATOR(mnuFreezeJudgments));
    b.row({{"ID_EditAttachNodeImage", "Attach Node Image"}}, TODO("frmImageSelect", NOARG));
    b.row({{"ID_EditAttachAltImage", "Attach Alternative Image"}}, TODO("frmImageSelect", NOARG));
    b.in("ID_EditSortCluster");
    b.row({{"ID_EditSortClusterByName", "by &Name"}}, CALL("mnuEditSortClusterByName_Click", NOARG, m.mnuEditSortClusterByName_Click()));
    b.row({{"ID_EditSortClusterByPriority", "by &Priority"}}, CALL("mnuEditSortClusterByPriority", NOARG, m.mnuEditSortClusterByPriority(TreeSupport::selectedNode(m))));
    b.in("ID_EditCombine");
    b.family("ID_EditCombineWhat_%1", 1, 3, {"&Entire Hierarchy", "&Plex", "&Current Node"},
             [](frmMain &m, int n) -> Exit {
                 reach(m, "mnuEditCombineWhat_Click", n, [&] {
                     m.mnuEditCombineWhat_Click(n);
                     if (n == 1) focusQuiet(m.mtv);
                 });
                 return Exit::Tail;
             });
    b.in("ID_EditRollup");
    b.family("ID_EditRollupWhat_%1", 1, 2, {"&Current Node Only", "Current Node and All &Peers"},
             TODO("mnuEditRollupWhat_Click", n));
    b.in("ID_EditRichText");
    b.family("ID_EditRichTextCommands_%1", 1, 2, {"&Editor", "&View"},
             CALL("mnuEditRichTextCommands_Click", n, m.mnuEditRichTextCommands_Click(n)));
    b.heading("ID_EditAlterntive", [](frmMain &m, int) -> Exit {
        const bool pcs = shown(m.vsElTvRightPCs);
        programTools(m, [&] { setToolShown(m, "ID_EditalternativeX_6", !pcs, !pcs); });
        // The rest of the menu's preparation comes with the toolbar states.
        return Exit::Tail;
    });
    b.in("ID_EditAlterntive");
    b.numbered({{1, {"ID_EditalternativeX_1", "Ins&ert"}},
                {2, {"ID_EditalternativeX_2", "Inac&tivate"}},
                {4, {"ID_EditalternativeX_4", "Inactivate A&ll"}},
                {3, {"ID_EditalternativeX_3", "Edit Alternative &Name"}},
                {6, {"ID_EditalternativeX_6", "View Children of Current Node"}}},
               CALL("mnuEditAlternativeX_Click", n, m.mnuEditAlternativeX_Click(n)));
    b.in("#none");
    b.row({{"ID_ModelviewEditInsertColumnInAlts", "Insert Column"}}, TODO("subInsertDataGridColumn", 2));
}

void buildAssessment(Builder &b) {
    b.menu("ID_Assessment", "A&ssessment", "");
    b.menu("ID_AssessmentType", "&Type", "ID_Assessment");
    b.menu("ID_AssessmentEdit", "&Edit", "ID_Assessment");
    b.menu("ID_Inconsistency", "&Inconsistency", "ID_Assessment");
    b.menu("ID_Synthesize", "S&ynthesize", "ID_Assessment");
    b.menu("ID_Sensitivity", "Se&nsitivity", "ID_Assessment");
    b.in("ID_Assessment");
    b.row({{"ID_AssessmentPairwise", "&Pairwise"}}, CALL("mnuAssessmentPairwise_Click", NOARG, m.mnuAssessmentPairwise_Click()));
    // Reorder inverts mReorderB4Compare before the pairwise entry runs.
    b.row({{"ID_Reorder", "&Reorder"}}, CALL("mnuAssessmentPairwise_Click", NOARG, m.mnuReorder_Click()));
    b.row({{"ID_AssessmentQuestionnaire", "&Questionnaire"}}, CALL("mnuAssessmentQuestionnaire_Click", NOARG, m.mnuAssessmentQuestionnaire_Click()));
    b.row({{"ID_AssessmentDirect", "&Direct"}}, CALL("mnuAssessmentDirect_Click", NOARG, m.mnuAssessmentDirect_Click()));
    b.row({{"ID_AssessmentSetMode", "&Set Mode"}}, CALL("mnuAssessmentSetMode_Click", NOARG, m.mnuAssessmentSetMode_Click()));
    b.row({{"ID_CompareNumerical", "&Numerical Assesment"}}, CALL("mnuCompareNumerical_Click", NOARG, m.mnuCompareNumerical_Click()));
    b.row({{"ID_CompareVerbal", "&Verbal Assessment"}}, CALL("mnuCompareVerbal_Click", NOARG, m.mnuCompareVerbal_Click()));
    b.row({{"ID_CompareGraphical", "&Graphical Assessment"}}, CALL("mnuCompareGraphical_Click", NOARG, m.mnuCompareGraphical_Click()));
    b.row({{"ID_AssessmentCalculate", "Ca&lculate"}},
          CALL("mnuAssessmentCalculate_Click", 0, m.mnuAssessmentCalculate_Click(false, false)));
    b.row({{"ID_AssessRecalculateEntireModel", "Calculate for enti&re model"}},
          CALL("mnuAssessRecalculateEntireModel_Click", NOARG, m.mnuAssessRecalculateEntireModel_Click()));
    b.row({{"ID_AssessmentEraseNode", "&Erase Node's Judgments"}}, CALL("mnuAssessmentEraseNode_Click", NOARG, m.mnuAssessmentEraseNode_Click()));
    b.row({{"ID_AssessmentErasePlex", "Erase Judgments for Entire Ple&x"}}, CALL("mnuAssessmentErasePlex_Click", NOARG, m.mnuAssessmentErasePlex_Click()));
    b.row({{"ID_AssessmentPost", "P&ost"}}, CALL("subPostJudgmentsInFlex", NOARG, m.subPostJudgmentsInFlex()));
    b.row({{"ID_AssessmentPropogatetoActiveParticipants", "&Propagate to Active Participants"}},
          CALL("subPropogateJudgments", NOARG, m.subPropogateJudgments()));
    // The group pairwise window, opened for the combined participant.
    b.row({{"ID_AssessmentPairwiseIndividual", "Pairwise Indi&viduals"}},
          CALL("QvcAssessmentPairwiseIndividuals", NOARG, m.QvcAssessmentPairwiseIndividuals()));
    b.row({{"ID_SwitchToCombinedAndAssessmentIndividual", "Switch to Combined for Pairwise Indi&viduals"}},
          CALL("QvcAssessmentPairwiseIndividuals", NOARG, m.QvcAssessmentPairwiseIndividuals()));
    b.row({{"ID_CalculatedEditCopyToClipboard", "&Copy to Clipboard"}},
          CALL("mnuCalculatedEditCopyToClipboard", NOARG, m.mnuCalculatedEditCopyToClipboard()));
    b.in("ID_AssessmentType");
    b.family("ID_AssessmentTypeSelect_%1", 1, 4, {"&Importance", "&Preference", "&Likelihood", "&Other"},
             CALL("mnuAssessmentTypeSelect_Click", n, m.mnuAssessmentTypeSelect_Click(n)));
    b.in("ID_AssessmentEdit");
    b.numbered({{1, {"ID_AssessmentEditInfoDocs", "&Information Documents"}},
                {2, {"ID_AssessmentEditX_2", "&Note"}},
                {3, {"ID_AssessmentEditX_3", "&Undo"}},
                {4, {"ID_AssessmentEditX_4", "Re&vert"}}},
               CALL("mnuAssessmentEdit_Click", n, m.mnuAssessmentEdit_Click(n)));
    b.row({{"ID_AssessmentEditCopyToClipboard", "&Copy to Clipboard"}},
          CALL("mnuAssmentEditCopyToClipboard", NOARG, m.mnuAssmentEditCopyToClipboard()));
    b.row({{"ID_AssessmentEditPasteJudgmentsFromClipboard", "&Paste from Clipboard"}},
          CALL("mnuAssessmentEditPasteJudgmentsFromClipboard", 0, {
              bool noPrompt = false;
              m.mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt);
          }));
    b.in("ID_Inconsistency");
    b.family("ID_inc_%1", 1, 9, {"&1st", "&2nd", "&3rd", "&4th", "&5th", "&6th", "&7th", "&8th", "&9th"},
             CALL("mnuInconsistencyLocate_Click", n, m.mnuInconsistencyLocate_Click(n)));
    b.row({{"ID_bestfit", "&Best Fit"}}, CALL("mnuBestFit_Click", NOARG, m.mnuBestFit_Click()));
    b.row({{"ID_DisplayInconsistencies", "&Inconsistencies"}},
          CALL("mnuDisplayInconsistencies", NOARG, m.mnuDisplayInconsistencies()));
    b.in("ID_Synthesize");
    b.family("ID_SynthesizeFrom_%1", 1, 2, {"With Respect to &Goal", "With Respect to &Current Node"},
             CALL("mnuSynthesize_Click", n, m.mnuSynthesize_Click(n)));
    b.row({{"ID_SynthesizeThruLevel2", "Synthesize&Thru"}}, CALL("mnuSynthesize_Click", 3, m.mnuSynthesize_Click(3)));
    b.in("ID_Sensitivity");
    b.family("ID_SensDo_%1", 1, 6, {"&Performance", "&Dynamic", "&Gradient", "&Head_to_head", "&2D", "&Open Four Graphs"},
             CALL("mnuSensDo_Click", n, m.mnuSensDo_Click(qint16(n))));
}

void buildData(Builder &b) {
    b.menu("ID_Data", "&Data", "");
    b.menu("ID_EditSelectDeselect", "Se&lect", "ID_Data");
    b.menu("ID_DataEditSort", "S&ort", "ID_Data");
    b.menu("ID_DataEditCombine", "Com&bine", "ID_Data");
    b.menu("ID_DataEditErase", "E&rase", "ID_Data");
    b.menu("ID_DataEditColumns", "User Defined &Columns", "ID_Data");
    b.menu("ID_FormulaType", "F&ormula Type", "ID_Data");
    b.menu("ID_DataCell", "Cell", "#popup");
    b.in("ID_Data");
    b.row({{"ID_DataEditCopy", "&Copy All to Clipboard"}}, CALL("mnuDataEditCopy_Click", 0, m.mnuDataEditCopy_Click(false)));
    b.row({{"ID_DataEditPaste", "&Paste All from Clipboard"}}, CALL("mnuDataEditPaste_Click", 0, m.mnuDataEditPaste_Click(false)));
    b.row({{"ID_DataEditPasteFromFile", "Paste All From Tab Delimited File"}}, CALL("mnuDataEditPasteFromFile", 0, { QString path; m.mnuDataEditPasteFromFile(path, false); }));
    b.row({{"ID_DataEditUndo", "&Undo"}}, CALL("mnuDataEditUndo_Click", NOARG, m.mnuDataEditUndo_Click()));
    b.row({{"ID_DataEditRevert", "Re&vert"}}, CALL("mnuDataEditRevert_Click", NOARG, m.mnuDataEditRevert_Click()));
    b.row({{"ID_DataClearall", "Data Clear &All"}}, CALL("mnuDataClearAll_Click", NOARG, m.mnuDataClearAll_Click()));
    b.row({{"ID_DataLoadFromDB", "&Load altData From Database"}}, CALL("mnuDataLoadFromDB_Click", NOARG, m.mnuDataLoadFromDB_Click()));
    b.row({{"ID_EditReplicateData", "&Replicate to All Participants"}}, CALL("mnuEditReplicateData_Click", NOARG, m.mnuEditReplicateData_Click()));
    b.row({{"ID_EditDataFreezeJudgments", "Free&ze Judgments"}}, FACILITATOR(mnuFreezeData));
    b.row({{"ID_DataEditAlternative", "Edit Alternative Na&me"}}, CALL("mnuEditAltName_Click", NOARG, m.mnuEditAltName_Click(QStringLiteral("Data Grid"))));
    b.row({{"ID_DataEditDeleteAlternative", "&Delete Alternative"}}, CALL("mnuDataEditDeleteAlternative_Click", 0, m.mnuDataEditDeleteAlternative_Click(false)));
    b.row({{"ID_DataEditFindAlternative", "Find Alternative"}}, CALL("mnuDataEditFindAlternative_Click", NOARG, m.mnuDataEditFindAlternative_Click()));
    b.row({{"ID_DataEditInsertAlternative", "Insert Alternative"}}, CALL("mnuDataEditInsertAlternative_Click", NOARG, m.mnuDataEditInsertAlternative_Click()));
    b.row({{"ID_DataEditExtractToHierarchy", "E&xtract Selected To Hierarchy"}},
          CALL("mnuDataEditExtractToHierarchy_Click", NOARG, m.mnuDataEditExtractToHierarchy_Click()));
    b.row({{"ID_DataEditInfoDocs", "&Information Documents"}}, TODO("mnuDataEditInfo_Click", NOARG));
    b.row({{"ID_DataEditNote", "&Note"}}, CALL("mnuEditNote_Click", NOARG, m.mnuEditNote_Click()));
    b.row({{"ID_DataEditFormulaType", "&Formula Type"}}, CALL("mnuDataEditFormulaType_Click", NOARG, m.mnuDataEditFormulaType_Click()));
    b.row({{"ID_DataEditUtilityCurve", "Utilit&y Curve"}}, CALL("mnuDataEditUtilityCurve_Click", NOARG, m.mnuDataEditUtilityCurve_Click()));
    b.row({{"ID_DataEditRatings", "Ratin&gs"}}, CALL("mnuDataEditRatings_Click", NOARG, m.mnuDataEditRatings_Click()));
    b.row({{"ID_DataEditStep", "Step"}}, CALL("mnuDataEditStep_Click", NOARG, m.mnuDataEditStep_Click()));
    b.row({{"ID_DataAssessIndividual", "Indi&viduals"}},
          CALL("mnuDataAssessIndividual_click", NOARG, m.subDataAssessIndividualAsCombined()));
    b.row({{"ID_SwitchToCombinedAndDataIndividual", "Switch to Combined for Indi&viduals"}},
          CALL("mnuSwitchToCombinedAndDataIndividual_Click", NOARG, m.mnuSwitchToCombinedAndDataIndividual_Click()));
    b.row({{"ID_DataAssessLinkViaPairwise", "&LinkViaPairwise"}}, CALL("mnuDataAssessLinkViaPairwise", NOARG, m.mnuDataAssessLinkViaPairwise()));
    // Posting writes what the data grid changed; without the grid there is nothing to post.
    b.row({{"ID_DataGridPost", "Po&st"}}, TODO("subPostDataGrid", NOARG));
    b.row({{"ID_DataGridCellPropogateDatatoActiveParticipants", "&Propagate to Active Participants"}},
          CALL("subPropogateCellData", NOARG, m.subPropogateCellData()));
    b.row({{"ID_AlternativeDataWizard", "&Data/Ratings Wizard"}}, CALL("mnuAlternativeDataWizard_Click", NOARG, m.mnuAlternativeDataWizard_Click()));
    b.in("ID_EditSelectDeselect");
    b.family("ID_EditSelectDeselectAll_%1", 0, 1, {"&Select All", "Deselec&t All"}, CALL("mnuEditSelectDeselectAll_Click", n, m.mnuEditSelectDeselectAll_Click(n)));
    b.in("ID_DataEditSort");
    b.family("ID_DataEditSort_%1", 0, 1, {"&Ascending", "&Descending"}, CALL("mnuDataEditSort_Click", n, m.mnuDataEditSort_Click(n)));
    const QStringList coveringChoice = {"&All Covering Objectives", "Covering Objectives of Selected &Parent Plex",
                                        "&Only Selected Covering"};
    b.in("ID_DataEditCombine");
    b.family("ID_DataEditCombineWhat_%1", 1, 3, coveringChoice, CALL("mnuDataEditCombineWhat_Click", n, m.mnuDataEditCombineWhat_Click(n)));
    b.in("ID_DataEditErase");
    b.family("ID_DataEditEraseWhat_%1", 1, 3, coveringChoice, CALL("mnuDataEditEraseWhat_Click", n, m.mnuDataEditEraseWhat_Click(n)));
    b.in("ID_DataEditColumns");
    b.row({{"ID_DataEditInsertColumnInDG", "Ins&ert UDAID Column"}}, CALL("subInsertDataGridColumn", 1, m.subInsertDataGridColumn(1, 0, QString())));
    b.row({{"ID_DataEditAddColumn", "&Add"}}, CALL("subAddUDColumn", NOARG, m.subAddUDColumn()));
    b.row({{"ID_DataEditDeleteColumn", "&Delete"}}, CALL("subDeleteUDColumn", NOARG, m.subDeleteUDColumn()));
    b.row({{"ID_DataEditRenameColumn", "&Edit Name"}}, CALL("subRenameUDColumn", NOARG, m.subRenameUDColumn()));
    b.numbered({{1, {"ID_DataEditMoveRight", "Move &Right"}}, {2, {"ID_DataEditMoveLeft", "Move &Left"}}},
               CALL("subMoveUDColumn", n, m.subMoveUDColumn(n == 1 ? QStringLiteral("Right") : QStringLiteral("Left"))));
    b.heading("ID_FormulaType", [](frmMain &m, int) -> Exit { return formulaTypeHeading(m); });
    b.in("ID_FormulaType");
    b.numbered({{1, {"ID_FormType_1", "... &Increasing"}},
                {2, {"ID_FormType_2", "... &Decreasing"}},
                {3, {"ID_FormType_3", "... Dir&ect"}},
                {4, {"ID_FormType_4", "... &Ratings"}},
                {5, {"ID_FormType_5", "... &Step"}},
                {8, {"ID_FormType_8", "... &None"}}},
               CALL("MnuFormType_Click", n, m.MnuFormType_Click(n)));
    b.in("ID_DataCell");
    b.numbered({{1, {"ID_DataCellCopy", "&Copy"}}, {2, {"ID_DataCellPaste", "&Paste"}}}, CALL("subDataCellCopyPaste", n, m.subDataCellCopyPaste(n == 1 ? QStringLiteral("Copy") : QStringLiteral("Paste"))));
}

void buildFormulas(Builder &b) {
    b.menu("ID_Formulas", "Fo&rmulas", "");
    b.in("ID_Formulas");
    b.row({{"ID_FormulaEditFormulaType", "&Formula Type"}}, CALL("mnuFormulaEditFormulaType_Click", NOARG, m.mnuFormulaEditFormulaType_Click()));
    b.row({{"ID_FormulaEditCopy", "&Copy Formula"}}, CALL("mnuFormulaEditCopy_Click", NOARG, m.mnuFormulaEditCopy_Click()));
    b.row({{"ID_FormulaEditPaste", "&Paste Formula"}}, CALL("mnuFormulaEditPaste_Click", NOARG, m.mnuFormulaEditPaste_Click()));
    b.row({{"ID_FormulasStep", "&Step Formula"}}, CALL("mnuFormulasStep_Click", NOARG, m.mnuFormulasStep_Click()));
    b.row({{"ID_FormulasRatings", "&Ratings"}}, CALL("mnuFormulasRatings_Click", NOARG, m.mnuFormulasRatings_Click()));
    b.row({{"ID_FormulaEditRevert", "Re&vert"}}, CALL("mnuEditRevert_Click", NOARG, m.mnuEditRevert_Click()));
    b.row({{"ID_ValueEditCopy", "&Copy to Clipboard"}}, CALL("mnuValuesEditCopy_Click", NOARG, m.mnuValuesEditCopy_Click()));
}

void buildView(Builder &b) {
    b.menu("ID_View", "&View", "");
    b.menu("ID_ViewThruLevel", "&Thru Level", "ID_View");
    b.menu("ID_ViewLocalGlobalPriorities", "&Priorities", "ID_View");
    b.menu("ID_ViewMode", "Synthesis &Mode", "ID_View");
    b.menu("ID_ViewDataGrid", "&Data Grid", "ID_View");
    b.menu("ID_ViewUserDefinedColumns", "User &Defined Columns", "ID_ViewDataGrid");
    // The outline levels of the alternatives: a popup of the user-key column's heading.
    b.menu("ID_ViewAlternativesByLevels", "Alternatives by levels", "#popup");
    b.menu("ID_ViewLevelWOdetails", "Level &w/o details", "ID_ViewAlternativesByLevels");
    b.menu("ID_ViewDetailsOnly", "&Details only for level...", "ID_ViewAlternativesByLevels");
    b.menu("ID_ViewLevelAndDescendants", "&Level and descendants", "ID_ViewAlternativesByLevels");
    b.menu("ID_DataTotalColumnNormalizeWhat", "&Normalize Totals", "ID_ViewDataGrid");
    b.in("ID_View");
    b.heading("ID_View", NOTHING);   // its preparation of the menu comes with the toolbar states
    b.row({{"ID_ViewTrashCan", "Trash Ca&n"}}, CALL("mnuViewTrashCan_Click", NOARG, m.mnuViewTrashCan_Click()));
    b.row({{"ID_ViewExpandAll", "E&xpand All"}}, CALL("mnuViewExpandAll_Click", NOARG, m.mnuViewExpandAll_Click()));
    b.row({{"ID_ViewContractAll", "Collapse A&ll"}}, CALL("mnuViewContractAll_Click", NOARG, m.mnuViewContractAll_Click()));
    b.row({{"ID_ViewRedraw", "&Redraw"}}, CALL("mnuViewRedraw_Click", NOARG, m.mnuViewRedraw_Click()));
    b.row({{"ID_ViewAutoRedraw", "Auto-Redra&w"}},
          [](frmMain &m, int) -> Exit { return autoRedrawPair(m, "ID_ViewAutoRedraw", "ID_chkAutoRedraw"); },
          ToolKind::StateButton);
    b.row({{"ID_ViewAltsOrChildren", "Vie&w Alternatives or Children"}}, CALL("mnuViewAltsOrChildren_Click", NOARG, m.mnuViewAltsOrChildren_Click()));
    b.row({{"ID_ViewPriorityFills", "Priority &Fills"}}, CALL("mnuViewPriorityFills_Click", NOARG, m.mnuViewPriorityFills_Click()), ToolKind::StateButton,
          "PriorityFills");
    b.row({{"ID_ViewPriorityFillsOff", "A&ssessed Indicators"}},
          CALL("mnuViewPriorityFillsOff_click", NOARG, m.mnuViewPriorityFillsOff_click()), ToolKind::StateButton,
          "PriorityFills");
    b.row({{"ID_ViewAlts/Children/InfoDocs", "Alts/C&hildren/InfoDocs Pane"}},
          CALL("mnuViewAltsAndInfoDocs", NOARG, m.mnuViewAltsAndInfoDocs()), ToolKind::StateButton, "RightPane");
    b.row({{"ID_ViewAllProsCons", "All Pr&os/Cons Pane"}}, CALL("mnuViewAllProCons", NOARG, m.mnuViewAllProCons()),
          ToolKind::StateButton, "RightPane");
    b.row({{"ID_ViewTreeview", "&Treeview Pane"}}, CALL("subViewTreeviewPane", NOARG, m.subViewTreeviewPane()));
    b.row({{"ID_ViewClusterView", "Affinity Dia&gramming"}}, CALL("subViewClusterViewPane", NOARG, m.subViewClusterViewPane()));
    b.row({{"ID_ViewAlternativeProCon", "Alternati&ve Pro/Con Pane"}},
          CALL("subViewAlternativeProConPane", NOARG, m.subViewAlternativeProConPane()));
    b.row({{"ID_ViewInformation", "Information"}}, CALL("mnuViewInformation_Click", NOARG, m.mnuViewInformation_Click()));
    b.row({{"ID_ViewHierarchicalView", "Hierarch&y View"}}, TODO("frmOrgView", NOARG));
    b.in("ID_ViewThruLevel");
    b.family("ID_ViewThruLevel_%1", 1, 9, kDigits, CALL("mnuViewThruLevel_Click", n, m.mnuViewThruLevel_Click(n)));
    b.in("ID_ViewLocalGlobalPriorities");
    b.family("ID_ViewLocalGlobalPriorities_%1", 0, 4, {"&None", "&Local", "&Global", "&Both Local and Global", "Bars &Only"},
             CALL("mnuViewLocalGlobalPriorities_Click", n, m.mnuViewLocalGlobalPriorities_Click(n)), ToolKind::StateButton, "LocalGlobal");
    b.in("ID_ViewMode");
    b.row({{"ID_ViewModeIdeal", "&Ideal"}}, [](frmMain &m, int) -> Exit {
        reach(m, "mnuViewMode_Click", 2, [&] {
            FlagGuard<bool> ie(m.mIE, true);
            m.mnuViewMode_Click(2);
        });
        return Exit::Tail;
    }, ToolKind::StateButton, "SynMode");
    b.row({{"ID_ViewModeDistributive", "&Distributive"}}, CALL("mnuViewMode_Click", 1, m.mnuViewMode_Click(1)), ToolKind::StateButton, "SynMode");
    b.in("ID_ViewDataGrid");
    b.family("ID_ViewDataTotalCost_%1", 1, 2, {"&Totals Column", "&Costs Column"}, CALL("mnuViewDataTotalCost_Click", n, m.mnuViewDataTotalCost_Click(n)),
             ToolKind::StateButton);
    b.row({{"ID_DataViewDataValues", "Value&s"}}, CALL("mnuDataViewDataValues_Click", NOARG, m.mnuDataViewDataValues_Click()), ToolKind::StateButton);
    // The tree beside the data grid is switched by the grid's own view; the command comes with the grid.
    b.row({{"ID_ViewDataHierarchy", "Tr&eeview Pane"}}, TODO("mnuViewDataHierarchy_Click", NOARG), ToolKind::StateButton);
    b.family("ID_ViewFormulaMustsChoice_%1", 1, 2, {"&Formulas", "&Musts"}, CALL("mnuViewFormulaMustsChoice_Click", n, m.mnuViewFormulaMustsChoice_Click(n)),
             ToolKind::StateButton, "FormulaMusts");
    b.row({{"ID_ViewMapKey", "Map &Key Column"}}, TODO("mnuViewMapKey_Click", NOARG), ToolKind::StateButton);
    b.in("ID_ViewUserDefinedColumns");
    b.heading("ID_ViewUserDefinedColumns", NOTHING);
    b.row({{"ID_ViewUDcolumns", "User &Defined Columns"}}, CALL("subToggleUDcolumns", NOARG, m.subToggleUDcolumns()), ToolKind::StateButton);
    // The family's tools (one per user-defined column, and 0 and 999) pass the
    // column number in their tag; the dispatch hands it over as n.
    b.row({{"ID_ViewUDCol_", "Column"}}, TODO("subViewUDColumn", n));
    b.in("ID_ViewAlternativesByLevels");
    b.row({{"ID_ViewLevelsAll", "&All Levels"}}, CALL("subViewAllLevels", NOARG, m.subViewAllLevels()));
    b.in("ID_ViewLevelWOdetails");
    b.family("ID_ViewLevel%1", 1, 9, kDigits, CALL("subViewLevel", n, m.subViewLevel(QString::number(n), 0)));
    b.in("ID_ViewDetailsOnly");
    b.family("ID_%1ViewLevelDetailsOnly", 1, 9, kDigits, CALL("subViewLevel", 20 + n, m.subViewLevel(QString::number(n), 2)));
    b.in("ID_ViewLevelAndDescendants");
    b.family("ID_%1ViewLevelWithDesc", 1, 9, kDigits, CALL("subViewLevel", 10 + n, m.subViewLevel(QString::number(n), 1)));
    b.in("ID_ViewAlternativesByLevels");
    b.row({{"ID_ViewLevel0", "&Close All Levels"}}, CALL("subViewLevel", 0, m.subViewLevel(QStringLiteral("None"), 0)));
    b.in("ID_DataTotalColumnNormalizeWhat");
    b.family("ID_DataTotalColumnNormalizeWhat_%1", 0, 3, {"&Un-normalize", "% of Ma&ximum", "&Priority", "&Multiple of Minimum"},
             CALL("mnuDataTotalColumnNormalizeWhat_Click", n, m.mnuDataTotalColumnNormalizeWhat_Click(n)), ToolKind::StateButton, "NormalizeTotals");
}

void buildGo(Builder &b) {
    b.menu("ID_Go", "&Go", "");
    b.in("ID_Go");
    b.row({{"ID_Go_ModelView", "&ModelView"}}, CALL("mnuGoModelView_Click", NOARG, m.mnuGoModelView_Click()));
    b.row({{"ID_NextUnassessed", "&Next Unassessed"}}, CALL("mnuNextUnassessed_Click", 0, m.mnuNextUnassessed_Click(false)));
    b.row({{"ID_Go_DataGrid", "&Data Grid"}}, CALL("mnuGoDataGrid_Click", NOARG, m.mnuGoDataGrid_Click()));
    b.row({{"ID_GoFormulaGrid", "&Formulas"}}, CALL("mnuGoFormulaGrid_Click", NOARG, m.mnuGoFormulaGrid_Click()));
    b.row({{"ID_GoValuesGrid", "Va&lues Grid"}}, CALL("mnuGoValuesGrid_Click", NOARG, m.mnuGoValuesGrid_Click()));
    b.row({{"ID_GoPeople", "&Participants Table"}}, CALL("mnuGoPeople_Click", NOARG, m.mnuGoPeople_Click()));
    b.row({{"ID_GoPersonSwitch", "Per&son"}}, CALL("subPersonSwitch", NOARG, m.subPersonSwitch()));
}

void buildTools(Builder &b) {
    b.menu("ID_Tools", "&Tools", "");
    b.menu("ID_DataInterchange", "&Mapping", "ID_Tools");
    b.menu("ID_ResourceAllocation", "&Allotrix", "ID_Tools");
    b.menu("ID_Plot", "&Plot", "ID_Tools");
    b.in("ID_Tools");
    b.row({{"ID_Options", "&Options"}}, CALL("mnuOptions_Click", NOARG, m.mnuOptions_Click()));
    b.in("ID_DataInterchange");
    // The heading's own preparation of the mapping tools comes with linked external data.
    b.heading("ID_DataInterchange", NOTHING);
    b.row({{"ID_DataMapSelectedColumntoExternalSource", "&Add/Change Mapping of Selected Column to External Database"},
           {"ID_MappingAddChange", "... &Add/Change"}},
          TODO("mnuMappingAddChange_Click", 0));
    b.row({{"ID_MappingDelete", "... De&lete"}, {"ID_MappingDel", "&Delete Mapping for Selected Column"}},
          TODO("mnuMappingDelete_Click", NOARG));
    b.numbered({{1, {"ID_DataImportDatafor", "Im&port Data for..."}}, {2, {"ID_DataExportDatafor", "E&xport Data for..."}}},
               TODO("mnuDataImportExportData_Click", n));
    b.in("ID_ResourceAllocation");
    b.heading("ID_ResourceAllocation", NOTHING);
    b.row({{"ID_ResourceAllocationUsingSolver", "&Basic"}}, TODO("subResourceAllocationUsingSolver", NOARG));
    b.row({{"ID_subResourceAllocationWithoutExcel", "&Advanced"}}, TODO("subResourceAllocationWithoutExcel", NOARG));
    b.row({{"ID_subResourceAllocationUsingXA", "Advanced &Excel Interface"}}, TODO("subResourceAllocationUsingXA", NOARG));
    b.in("ID_Plot");
    b.row({{"ID_PlotAlternatives", "Plot &Alternatives"}}, TODO("subPlotAlternatives", 1));
    b.row({{"ID_PlotSingleAlternative", "Plot &Single Alternative"}}, TODO("subPlotAlternatives", 2));
    b.row({{"ID_PlotCostsvsBenefits", "&Benefits vs Costs"}}, TODO("subPlotAlternatives", 3));
}

void buildHelp(Builder &b) {
    b.menu("ID_Help", "&Help", "");
    b.in("ID_Help");
    b.row({{"ID_HelpContents", "&Contents and Index"}}, CALL("subShowHelpContents", NOARG, modHTMLHelp::subShowHelpContents()));
    b.row({{"ID_HelpQuickStartGuide", "&Quick Start Guide"}}, CALL("subShowHelpQuickStartGuide", NOARG, modHTMLHelp::subShowHelpQuickStartGuide()));
    b.row({{"ID_HelpTutorial", "&Tutorials"}}, CALL("subShowHelpTutorials", NOARG, modHTMLHelp::subShowHelpTutorials()));
    b.row({{"ID_HelpArtofModeling", "Art of &Modeling"}}, CALL("subShowHelpArtOfModeling", NOARG, modHTMLHelp::subShowHelpArtOfModeling()));
    b.row({{"ID_HelpQvOnWeb", "Quorvane on the &Web"}}, CALL("subLaunchWebPage", 0, modHTMLHelp::subLaunchWebPage(&m, QString(), QString())));
    b.row({{"ID_UpdateOnWeb", "&Updates on the Web"}}, CALL("subLaunchWebPage", 1, modHTMLHelp::subLaunchWebPage(&m, QStringLiteral("BETA7"), QString())));
    b.row({{"ID_HelpCheckForUpdate", "Check For Quorvane &Update"}}, CALL("subCheckForUpdate", NOARG, modHTMLHelp::subCheckForUpdate()));
    b.row({{"ID_HelpSamplesHtml", "&Sample Models"}}, CALL("mnuHelpSamplesHtml_Click", NOARG, m.mnuHelpSamplesHtml_Click()));
    b.row({{"ID_HelpSampleModels", "Sample Models &Directory"}}, CALL("mnuFileOpen_Click", 5, m.mnuFileOpen_Click(5)));
    b.row({{"ID_HelpAbout", "&About"}}, CALL("subShowAbout", NOARG, modHTMLHelp::subShowAbout()));
}

void buildPopups(Builder &b) {
    b.menu("ID_RightClickDragDropInTV", "Drop", "#popup");
    b.menu("ID_DragDropBetweenModels", "Drop from Another Model", "#popup");
    b.menu("ID_DataMoveAlt", "Move", "#popup");
    b.in("ID_RightClickDragDropInTV");
    b.numbered({{1, {"ID_CopyPlex/NodehereasChild", "&Copy here as Child"}},
                {2, {"ID_MovePlex/NodehereasChild", "&Move here as Child"}},
                {3, {"ID_MovePlex/NodehereasNextSibling", "Move here as &Next Sibling"}},
                {4, {"ID_CopyAllDescendants", "Copy &All Descendants"}},
                {5, {"ID_RightClickDragDropInTVCancel", "C&ancel"}}},
               CALL("subTreeviewDragDropChoice", n, m.subTreeviewDragDropChoice(n)));
    // The other model's drop handler reads the answer once its popup has closed.
    b.in("ID_DragDropBetweenModels");
    b.row({{"ID_CopyPlexBelowSelectedNode", "&Copy plex below selected node"}},
          [](frmMain &, int) -> Exit { frmMain::gDragDropBetweenModelsChoice = QStringLiteral("COPY"); return Exit::Tail; });
    b.row({{"ID_ReplaceSelectedNodeWithPlex", "&Replace selected node with plex"}},
          [](frmMain &, int) -> Exit { frmMain::gDragDropBetweenModelsChoice = QStringLiteral("REPLACE"); return Exit::Tail; });
    b.row({{"ID_CancelDragDropBetweenModels", "C&ancel"}},
          [](frmMain &, int) -> Exit { frmMain::gDragDropBetweenModelsChoice = QStringLiteral("CANCEL"); return Exit::Tail; });
    // The data grid's drop popup: the code that opened it treats mAbort as the cancel.
    b.in("ID_DataMoveAlt");
    b.row({{"ID_DataMovehere", "&Move here"}}, NOTHING);
    b.row({{"ID_DataMoveCancel", "&Cancel"}}, [](frmMain &m, int) -> Exit {
        m.mAbort = -1;
        return Exit::Tail;
    });
}

void buildDebug(Builder &b) {
    // Test commands: the menu is not shown to users.
    b.menu("ID_Debug", "&Debug", "", false);
    b.in("ID_Debug");
    b.row({{"ID_Test", "&Test miscl"}}, CALL("mnuTest_Click", NOARG, m.mnuTest_Click()));
    b.row({{"ID_TestTraversePostOrder", "TestTraversePostOrder"}}, CALL("mnuTestTraversePostOrder_Click", NOARG, m.mnuTestTraversePostOrder_Click()));
    b.row({{"ID_TestTraverseByLevel", "TestTraverseBy&Level"}}, CALL("mnuTestTraverseByLevel_Click", NOARG, m.mnuTestTraverseByLevel_Click()));
    b.row({{"ID_DebugTmpDataToValues", "tmpDataTo&Values"}}, CALL("mnuDebugTmpDataToValues_Click", NOARG, m.mnuDebugTmpDataToValues_Click()));
    b.row({{"ID_DebugSynDetailPrep", "&SynthesisDetailPrep"}},
          CALL("mnuDebugSynDetailPrep_Click", NOARG, m.mnuDebugSynDetailPrep_Click()));
    b.row({{"ID_TmpNewFrmMain", "Test&NewFRmMains"}}, CALL("mnuTmpNewFrmMain_Click", NOARG, m.mnuTmpNewFrmMain_Click()));
    b.row({{"ID_ToExel", "To &Excel"}, {"ID_CollectionOfCollections", "&CollectionOfCollections"}},
          CALL("subCommandNotImplemented", NOARG, m.subCommandNotImplemented(m.mCommandKey)));
}

#undef CALL
#undef TODO
#undef NOTHING
#undef FACILITATOR_TODO
#undef FACILITATOR

const Table &table() {
    static const Table t = [] {
        Table t;
        Builder b(t);
        buildPictures(b);
        buildFile(b);
        buildEdit(b);
        buildAssessment(b);
        buildData(b);
        buildFormulas(b);
        buildView(b);
        buildGo(b);
        buildTools(b);
        buildHelp(b);
        buildPopups(b);
        buildDebug(b);
        return t;
    }();
    return t;
}

QString withoutAccessKeys(QString text) {
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

} // namespace

namespace CommandTable {

const std::vector<Menu> &menus() { return table().menus; }
const std::vector<Entry> &entries() { return table().entries; }

const Entry *find(const QString &key) {
    const Table &t = table();
    const auto it = t.byKey.constFind(key);
    return it == t.byKey.constEnd() ? nullptr : &t.entries[*it];
}

QString caption(const QString &key) {
    if (const Entry *e = find(key)) return withoutAccessKeys(e->caption);
    for (const Menu &m : menus())
        if (m.key == key) return withoutAccessKeys(m.caption);
    return QString();
}

QString menuPath(const QString &menuKey) {
    QStringList path;
    QString key = menuKey;
    for (int depth = 0; depth < 16 && !key.isEmpty(); ++depth) {
        const Menu *found = nullptr;
        for (const Menu &m : menus())
            if (m.key == key) found = &m;
        if (!found || found->parent == QLatin1String("#popup")) {
            if (found) path.prepend(withoutAccessKeys(found->caption));
            break;
        }
        path.prepend(withoutAccessKeys(found->caption));
        key = found->parent;
    }
    return path.join(QStringLiteral(" > "));
}

} // namespace CommandTable

// ============================================================================
// ---- command dispatch and table: the entries ----
// ============================================================================

frmMain::CommandExit frmMain::fcnRunCommand(const QString &key, int udColumn) {
    const CommandTable::Entry *e = CommandTable::find(key);
    if (!e) return CommandExit::Tail;   // headings, separators, the combo, tools without a command
    const int n = key == QLatin1String("ID_ViewUDCol_") ? udColumn : e->n;
    return table().runs[e->row](*this, n);
}

QString frmMain::fcnCommandCaption(const QString &key) { return CommandTable::caption(key); }

QStringList frmMain::fcnCommandKeys() {
    QStringList keys;
    for (const CommandTable::Entry &e : CommandTable::entries()) keys << e.key;
    return keys;
}

void frmMain::subCommandNotImplemented() { subCommandNotImplemented(mCommandKey); }

QString frmMain::fcnCommandName(const QString &key) const {
    const CommandTable::Entry *e = CommandTable::find(key);
    // The user-defined-column tools are one family of the table.
    if (!e && key.startsWith(QLatin1String("ID_ViewUDCol_"))) e = CommandTable::find(QStringLiteral("ID_ViewUDCol_"));
    // A tool's caption as shown (the program may change it, the data grid names its columns).
    QString caption;
    Guards::Quietly("fcnCommandName", [&] {
        if (tlbMain && !key.isEmpty() && tlbMain->ToolExists(key)) caption = tlbMain->Tools(key).Caption();
    });
    if (caption.isEmpty() && e) caption = e->caption;
    caption = withoutAccessKeys(caption).trimmed();
    while (caption.startsWith(QLatin1Char('.'))) caption.remove(0, 1);   // "... Increasing" reads "Increasing"
    caption = caption.trimmed();
    if (caption.startsWith(QLatin1String("ID_"))) caption.clear();         // a key is no name for the user
    if (!e) return caption;
    if (e->menu == QLatin1String("#heading")) return CommandTable::menuPath(key);
    const QString where = e->menu.startsWith(QLatin1Char('#')) ? QString() : CommandTable::menuPath(e->menu);
    if (caption.isEmpty()) return where;
    return where.isEmpty() ? caption : where + QStringLiteral(" > ") + caption;
}

void frmMain::subCommandNotImplemented(const QString &key) {
    // The command did nothing, so a check mark that the click moved goes back.
    Guards::Quietly("subCommandNotImplemented", [&] {
        if (tlbMain && !key.isEmpty()) tlbMain->UndoClickState(key);
    });
    const QString command = fcnCommandName(key);
    const QString name = command.isEmpty() ? QStringLiteral("This command") : QStringLiteral("\"%1\"").arg(command);
    Prompt::MsgBox(name + QStringLiteral(" is not available in this version of Quorvane."), Prompt::vbInformation,
                   QString(), this);
}

void frmMain::mnuTmpNewFrmMain_Click() {
    Prompt::MsgBox(QStringLiteral("stop"), Prompt::vbOKOnly, QString(), this);
    // A further main window that no session owns: it receives no model.
    auto *w = new frmMain();
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    w->show();
}
