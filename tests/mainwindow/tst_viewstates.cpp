// The tools of the assessment and data views on a real main window offscreen,
// reached through the view-mode switch as the tabs reach them: per view, user
// and window state the tools, captions, shortcuts, menu-bar headings and tabs
// offered, the data grid's menus put back once however often it is entered,
// and the group tools' keys moving between the pairwise tabs and the grid.
#include "ModelFixture.h"
#include "model/EngineScratch.h"
#include "QvTest.h"
#include "ToolCheck.h"
#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "model/ModelContext.h"
#include "mainwindow/PrioritiesPane.h"
#include "mainwindow/toolbar/ToolStates.h"
#include "hierarchy/LoadTreeControl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"
#include "assessment/AssessmentCommands.h"

#include <QCheckBox>
#include <QFile>
#include <QMap>
#include <QScopedValueRollback>
#include <QToolButton>
#include <memory>

namespace tests_viewstates {

namespace {

// A main window on a model file with the goal N1 over the covering
// objectives N2 (a step function) and N3 (an increasing curve), the data
// grid's columns 6 and 7 showing them, and two global alternatives. The
// facilitator is logged in; the model has no participants until asked.
struct Window {
    // Members are destroyed in reverse order, so the window goes first and the model file outlives
    // it. Declared after owner, the file would be taken away while the window still had its path
    // and connection.
    QvTest::ModelFile file;
    std::unique_ptr<frmMain> owner = std::make_unique<frmMain>();
    // Shorthand for the owned window; it must stay below owner, because it is initialised from it.
    // Being a plain reference, it also lets the const helpers reach the window's tools and tabs.
    frmMain &m = *owner;

    // Fills the tree, the stores and the model's fields directly instead of opening a model
    // through the window. No view mode is set here, so a test has to call to() before it looks at
    // tools or tabs.
    Window() {
        m.show();
        m.mtv = m.TV1;
        // N1 gets an empty parent key and becomes the root; N2 and N3 hang under it, so N1 must
        // come first in the list.
        for (const char *key : {"N1", "N2", "N3"}) {
            LoadTree::AddNode(*m.TV1, QLatin1String(key) == QLatin1String("N1") ? QString() : QStringLiteral("N1"),
                              QString::fromLatin1(key), QStringLiteral("Node ") + QLatin1String(key));
            // Each node is entered in mcNodeDefs and in mcNodeinfo under the same key as in the
            // tree, so a lookup by node key finds it in all three.
            NodeDefs d;
            d.NID = QString::fromLatin1(key);
            m.model().store().mcNodeDefs.Add(d, d.NID);
            NodeInfo r;
            r.NID = d.NID;
            m.model().store().mcNodeinfo.Add(r, d.NID);
        }
        // The goal is the selected node from the start; participantAfterDocumentsToggle runs a
        // command with this selection and then looks at the flag of N1.
        m.TV1->setSelectedItem(m.TV1->Nodes(QStringLiteral("N1")));
        QvTest::addAlternative(m.model(), QStringLiteral("A1"), QStringLiteral("One"));
        QvTest::addAlternative(m.model(), QStringLiteral("A2"), QStringLiteral("Two"));
        // The two types differ so that the views can be told apart by the editor they offer: type
        // 5 brings tab 10, type 1 brings tab 9.
        formula(QStringLiteral("N2"), QStringLiteral("5"));
        formula(QStringLiteral("N3"), QStringLiteral("1"));
        // The list is counted from the column mposUDCol, which is set to 5 below: column 6 is
        // entry 6 - 5 = 1, N2, and column 7 is entry 2, N3. Entry 0 is a filler, and a change to
        // mposUDCol or to this list moves the objectives to other columns.
        m.model().mDataGridColNIDs = {QString(), QStringLiteral("N2"), QStringLiteral("N3")};
        m.flxData = new FlexGrid(&m);
        m.flxData->setRows(3);
        // Eight columns are numbered 0 to 7, which just covers the two objectives. Tests that need
        // a column beyond them raise the count to 9 first.
        m.flxData->setCols(8);
        m.model().mposUDCol = 5;
        m.model().mAppFilename = file.path();
        m.model().mAdoCn = file.connection();
        m.model().mDbSource = 1;
        m.model().mFacilitator = true;
        // The next free person number is 1, so nobody has been entered yet; participants() moves
        // it on.
        m.model().mNextPersonID = 1;
    }
    // Gives the objective wrt a formula of the given type, replacing the one it has. The old entry
    // is removed first because the store is keyed by the objective; on the constructor's calls
    // there is nothing to remove.
    void formula(const QString &wrt, const QString &type) {
        if (m.model().store().mcLLcritFormulas.Exists(wrt)) m.model().store().mcLLcritFormulas.Remove(wrt);
        llCritFormula f;
        f.WRT = wrt;
        f.FType = type;
        m.model().store().mcLLcritFormulas.Add(f, wrt);
    }
    // The combined participant and two others.
    void participants() {
        // The rows go into the file's own People table, with -1 as the true value of Combined.
        // Person 1 is therefore the combined participant, which is what the setup word pid1
        // selects, while pid3 selects an ordinary one.
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined) VALUES (?, ?, ?)"),
                      {{1, QStringLiteral("Combined"), -1}, {2, QStringLiteral("P2"), 0}, {3, QStringLiteral("P3"), 0}});
        // One above the highest number just inserted, 3. The table and this counter have to agree,
        // so another row here needs a higher value too.
        m.model().mNextPersonID = 4;
    }
    // The result is a handle on the window's tool, not a copy of its state: apply() hides and
    // ticks tools through it.
    Tool tool(const QString &key) const { return m.tlbMain->Tools(key); }
    // A withdrawn tab keeps its place and only gets a caption that starts with a hyphen, so the
    // tab numbers in the tables stay the same in every view.
    bool tabShown(int tab) const { return !m.Tab1->TabCaption(tab).startsWith(QLatin1Char('-')); }
    // Forgets the mode last set before asking for the new one, so that a switch to the mode
    // already showing is also made from a blank start. dataGridMenusOnce and normalizeBox ask for
    // the same mode twice running and depend on this.
    void to(const QString &mode) {
        m.mMainToolbarSetTo.clear();
        m.SetMainToolbar(mode);
    }
    QStringList menuBar() const { return QvTest::menuBarCaptions(*m.tlbMain); }
    QString sharedShortcut() const { return QvTest::sharedShortcut(*m.tlbMain); }
    // The window state a row names, one word each.
    void apply(const QString &setup) {
        // Words are applied from left to right and empty ones skipped, so an empty setup changes
        // nothing. With "participants,pid3,col6" the three people are inserted, person 3 becomes
        // the current one and the grid's current column becomes 6. The words with an argument are
        // cut after their prefix: "hide:ID_DataEditRatings" hides ID_DataEditRatings.
        for (const QString &word : setup.split(u',', Qt::SkipEmptyParts)) {
            if (word == QLatin1String("participants")) participants();
            else if (word == QLatin1String("pid1")) m.model().mPID = 1;
            else if (word == QLatin1String("pid3")) m.model().mPID = 3;
            else if (word == QLatin1String("combined")) m.model().mIsCombinedChecked = true;
            else if (word == QLatin1String("apVD")) m.model().mAllowViewIndivData = true;
            else if (word == QLatin1String("ratings")) m.mAssessingRatings = true;
            else if (word == QLatin1String("intensities")) m.assessment()->compareIntensities(true);
            else if (word == QLatin1String("server")) m.model().mDbSource = 2;
            else if (word == QLatin1String("auto")) gProcess().gAutoAdvance = true;
            else if (word == QLatin1String("across")) m.model().mDataMoveNextDirection = 1;
            else if (word == QLatin1String("oneAlt")) m.model().store().mcAltsGlobal.Remove(QStringLiteral("A2"));
            else if (word == QLatin1String("udcols")) m.model().mUDColsExist = true;
            else if (word == QLatin1String("people")) m.mfrmPeopleLoaded = true;
            else if (word == QLatin1String("info")) m.model().mInfoYes = true;
            else if (word == QLatin1String("prosCons")) m.model().mAllProConsLoaded = true;
            else if (word == QLatin1String("mapping")) m.model().mMappingExists = true;
            else if (word == QLatin1String("noLink")) m.model().mbLinkAltsInDataGrid = false;
            else if (word == QLatin1String("noStructuring")) gProcess().gEnableStructuring = false;
            else if (word.startsWith(QLatin1String("col"))) m.flxData->setCol(word.mid(3).toInt());
            else if (word.startsWith(QLatin1String("hide:"))) tool(word.mid(5)).setVisible(false);
            else if (word.startsWith(QLatin1String("checked:"))) {
                // Marks the tick as set by the program and not by the user while setState runs;
                // the former value comes back at the end of this branch.
                QScopedValueRollback<bool> quiet(m.model().mStateWasChangedByUser, false);
                tool(word.mid(8)).setState(1);
            } else QFAIL(qPrintable(QStringLiteral("unknown setup ") + word));
        }
    }
};

// What the user sees of the tools, tabs and pane buttons, one line each by a
// sortable name: for every tool its shown (v), enabled (e) and checked (c)
// states, its shortcut (k) and caption, and every place it stands (band,
// position, caption).
QMap<QString, QString> snapshot(frmMain &m) {
    // A QMap keeps its keys sorted, so two snapshots list their lines in the same order whatever
    // order the window hands out its tools in. The recorded file depends on that.
    QMap<QString, QString> s;
    for (const QString &key : m.tlbMain->ToolKeys()) {
        const Tool t = m.tlbMain->Tools(key);
        QStringList places;
        for (const ToolEntry &e : t.Entries())
            places << QStringLiteral("%1:%2:%3").arg(e.Band().Name()).arg(e.Index()).arg(e.Caption());
        s.insert(QStringLiteral("tool ") + key, QStringLiteral("v%1 e%2 c%3 k%4 \"%5\"")
                                                   .arg(int(t.Visible())).arg(int(t.Enabled())).arg(t.State())
                                                   .arg(t.Shortcut()).arg(t.Name()));
        // Kept apart from the tool's own line, so a tool that only moves to another band or
        // position changes this line alone.
        s.insert(QStringLiteral("places ") + key, places.join(u','));
    }
    // The number is padded to two digits to sort as a number: "tab 02" comes before "tab 10",
    // while "tab 2" would come after it.
    for (int tab = 0; tab < m.Tab1->Tabs(); ++tab)
        s.insert(QStringLiteral("tab %1").arg(tab, 2, 10, QLatin1Char('0')), m.Tab1->TabCaption(tab));
    // The check box belongs to the priorities pane, which may not have been created yet; a null
    // pointer stands in for it then.
    const std::pair<const char *, QWidget *> controls[] = {
        {"vsElButtonTreeViewPane", m.vsElButtonTreeViewPane},     {"vsElButtonClusterViewPane", m.vsElButtonClusterViewPane},
        {"vsElButtonProConPane", m.vsElButtonProConPane},         {"vsElButtonAltsDocPane", m.vsElButtonAltsDocPane},
        {"vsElButtonAllProsConsPane", m.vsElButtonAllProsConsPane}, {"vsElButtonAddAlternative", m.vsElButtonAddAlternative},
        {"chkNormalize", m.mPrioritiesPane ? m.mPrioritiesPane->chkNormalize : nullptr},
    };
    // A control that does not exist is recorded as "none", which keeps it distinct from one that
    // exists and is hidden. Its later creation thus shows up as a change.
    for (const auto &[name, widget] : controls)
        s.insert(QStringLiteral("control ") + QLatin1String(name),
                 widget ? QStringLiteral("hidden=%1 appearance=%2").arg(int(widget->isHidden())).arg(widget->property("Appearance").toString())
                        : QStringLiteral("none"));
    // Flags that belong to no tool, gathered in one line. trashShown is 0 both when there is no
    // trash tree and when it is hidden.
    s.insert(QStringLiteral("window"), QStringLiteral("comparingIntensities=%1 assessingRatings=%2 infoDoc=\"%3\" trashShown=%4")
                                           .arg(int(m.assessment()->comparingIntensities())).arg(int(m.mAssessingRatings))
                                           .arg(m.mInfoDocLoaded).arg(int(m.mtvTrash && !m.mtvTrash->isHidden())));
    return s;
}

} // namespace

// Each test, and each row of a table, builds its own Window, so nothing set on a window or its
// model reaches the next row. Only the process-wide flags outlive it, and cleanup() puts those
// back. The class is declared in a source file with Q_OBJECT, so the moc include at the end must
// stay.
class tst_ViewStates : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and every data row, also after a failed one. It
    // undoes the setup words "auto" and "noStructuring", which write to process state; a new word
    // that does the same needs its reset here.
    void cleanup() {
        gProcess().gAutoAdvance = false;
        gProcess().gEnableStructuring = true;
    }

    // Tools by view, user and state: -1 in shortcut means not looked at.
    void viewTools_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("shortcut");
        // Shown and enabled are separate expectations, since a tool can be hidden and still
        // enabled. A shortcut of 0 is a real expectation, that the tool has no key, unlike the
        // default.
        auto row = [](const char *name, const char *mode, bool fac, const char *setup, const char *key, bool shown,
                      bool enabled, int shortcut = -1) {
            QTest::newRow(name) << QString::fromLatin1(mode) << fac << QString::fromLatin1(setup) << QString::fromLatin1(key)
                                << shown << enabled << shortcut;
        };
        // Pairwise tabs.
        row("pw fac structural adjust", "PAIRWISEMODES", true, "", "ID_Structuraladjust", true, true);
        row("pw part structural adjust", "PAIRWISEMODES", false, "", "ID_Structuraladjust", false, false);
        row("pw part freeze", "PAIRWISEMODES", false, "", "ID_EditAssessFreezeJudgments", false, false);
        row("pw fac view menu", "PAIRWISEMODES", true, "", "ID_View", false, false);
        row("pw part view menu", "PAIRWISEMODES", false, "", "ID_View", true, true);
        row("pw fac revert, file", "PAIRWISEMODES", true, "", "ID_PicRevert", true, true);
        // Compare with the row above: the same user on a server model loses sight of the tool, but
        // it stays enabled.
        row("pw fac revert, server", "PAIRWISEMODES", true, "server", "ID_PicRevert", false, true);
        row("pw part revert", "PAIRWISEMODES", false, "", "ID_PicRevert", false, true);
        row("pw fac formulas", "PAIRWISEMODES", true, "", "ID_GoFormulaGrid", true, true);
        // With the ratings flag set, the ways out to the formulas and to the model view are taken
        // away, not just greyed.
        row("pw fac formulas, intensities from ratings", "PAIRWISEMODES", true, "ratings", "ID_GoFormulaGrid", false, false);
        row("pw fac model view, intensities from ratings", "PAIRWISEMODES", true, "ratings", "ID_Go_ModelView", false, false);
        // Shortcuts are control codes, the letter's place in the alphabet: W is the 23rd letter
        // and U the 21st, hence 23 here and 21 in the next row.
        row("pw fac combined: individuals on Ctrl+W", "PAIRWISEMODES", true, "participants,pid1",
            "ID_AssessmentPairwiseIndividual", true, true, 23);
        row("pw fac other: switch on Ctrl+U", "PAIRWISEMODES", true, "participants,pid3",
            "ID_SwitchToCombinedAndAssessmentIndividual", true, true, 21);
        // Person 3 is current, but participants() has not run and the next person number is still
        // 1. The model counts as having no group, so the switch is withheld and its key is 0.
        row("pw fac other, alone: no switch", "PAIRWISEMODES", true, "pid3", "ID_SwitchToCombinedAndAssessmentIndividual",
            false, false, 0);
        row("pw part combined: no individuals", "PAIRWISEMODES", false, "participants,pid1",
            "ID_AssessmentPairwiseIndividual", false, false);
        row("pw fac propagate", "PAIRWISEMODES", true, "participants", "ID_AssessmentPropogatetoActiveParticipants", true, true);
        // Same state as the row above except for the comparison of intensities, which alone takes
        // the tool away.
        row("pw fac propagate, intensities", "PAIRWISEMODES", true, "participants,intensities",
            "ID_AssessmentPropogatetoActiveParticipants", false, false);
        row("pw part propagate", "PAIRWISEMODES", false, "participants", "ID_AssessmentPropogatetoActiveParticipants", false,
            false);
        row("pw fac documents, intensities", "PAIRWISEMODES", true, "intensities", "ID_PicShowInfoDocs", false, true);
        // Tree editing keeps its place in the menu and is greyed, unlike the tools that the rows
        // above expect to be gone.
        row("pw tree editing greyed", "PAIRWISEMODES", true, "", "ID_EditInsertChild", true, false);
        // Priorities.
        row("pri fac group button, participants", "PRIORITIES", true, "participants", "ID_picPairwiseIndividuals", true, true);
        // Without participants the button is only hidden and stays enabled; for a participant, in
        // the next row, it is disabled as well.
        row("pri fac group button, alone", "PRIORITIES", true, "", "ID_picPairwiseIndividuals", false, true);
        row("pri part group button", "PRIORITIES", false, "participants", "ID_picPairwiseIndividuals", false, false);
        row("pri formulas", "PRIORITIES", false, "", "ID_GoFormulaGrid", true, true);
        row("pri verbal, intensities from ratings", "PRIORITIES", false, "ratings", "ID_CompareVerbal", true, true);
        row("pri note", "PRIORITIES", true, "", "ID_AssessmentEditNote", true, true);
        // Synthesis and values.
        row("syn fac data grid", "SYNTHESIS", true, "", "ID_Go_DataGrid", true, true);
        row("syn part synthesis mode", "SYNTHESIS", false, "", "ID_ViewMode", true, true);
        row("syn part model view", "SYNTHESIS", false, "", "ID_Go_ModelView", false, false);
        row("syn tree editing greyed", "SYNTHESIS", false, "", "ID_EditalternativeX_1", true, false);
        row("val edit menu", "ALTVALUES", false, "", "ID_ValueEdit", true, true);
        row("val assessment", "ALTVALUES", true, "", "ID_Compare", false, false);
        // Formulas.
        row("form fac view menu", "LLCRITFORMULAS", true, "", "ID_View", false, false);
        row("form part formula type", "LLCRITFORMULAS", false, "", "ID_FormulaType", true, true);
        row("form itself", "LLCRITFORMULAS", true, "", "ID_GoFormulaGrid", false, false);
        row("form part revert", "LLCRITFORMULAS", false, "", "ID_PicRevert", false, true);
        // Data grid, facilitator.
        row("data fac output", "ALTSDATA", true, "", "ID_FileInput/Output", true, true);
        row("data fac alternative name", "ALTSDATA", true, "", "ID_DataEditAlternative", true, true);
        row("data fac user columns", "ALTSDATA", true, "udcols", "ID_ViewUDcolumns", true, true);
        row("data fac user columns, none", "ALTSDATA", true, "", "ID_ViewUDcolumns", false, false);
        // The pair shows what the hierarchy tick does: the command is there in both rows, and is
        // live only when ID_ViewDataHierarchy was ticked before the grid was entered.
        row("data fac tree off: expand greyed", "ALTSDATA", true, "", "ID_ViewExpandAll", true, false);
        row("data fac tree on: expand", "ALTSDATA", true, "checked:ID_ViewDataHierarchy", "ID_ViewExpandAll", true, true);
        // The tool is hidden before the switch, and with the people window loaded the grid has to
        // leave it hidden while it is enabled.
        row("data fac ratings editor, people window", "ALTSDATA", true, "people,hide:ID_DataEditRatings", "ID_DataEditRatings",
            false, true);
        row("data fac next row", "ALTSDATA", true, "auto", "ID_PicNextRow", true, true);
        // The direction decides which of the two tools is offered: "across" sets it to 1, which
        // shows the column tool and, in the next row, hides the row tool without disabling it.
        row("data fac next column", "ALTSDATA", true, "auto,across", "ID_PicNextCol", true, true);
        row("data fac next row, across", "ALTSDATA", true, "auto,across", "ID_PicNextRow", false, true);
        row("data fac synthesis mode, totals", "ALTSDATA", true, "auto,checked:ID_ViewDataTotalCost_1", "ID_ViewMode", true,
            true);
        // Both totals must be ticked. The next row ticks only the first and loses the plot.
        row("data fac benefits vs costs", "ALTSDATA", true, "checked:ID_ViewDataTotalCost_1,checked:ID_ViewDataTotalCost_2",
            "ID_PlotCostsvsBenefits", true, true);
        row("data fac benefits vs costs, no costs", "ALTSDATA", true, "checked:ID_ViewDataTotalCost_1",
            "ID_PlotCostsvsBenefits", false, false);
        row("data fac combine", "ALTSDATA", true, "participants", "ID_DataEditCombine", true, true);
        row("data fac participant list", "ALTSDATA", true, "participants", "ID_cmbPerson", true, true);
        // Removing A2 leaves A1 alone. The method menu is then greyed but kept, whereas the link
        // to the pairwise tabs, two rows on, disappears.
        row("data fac allotrix, one alternative", "ALTSDATA", true, "oneAlt", "ID_ResourceAllocation", true, false);
        row("data fac allotrix", "ALTSDATA", true, "", "ID_picAllotrix", true, true);
        row("data fac link, one alternative", "ALTSDATA", true, "oneAlt", "ID_DataAssessLinkViaPairwise", false, false);
        row("data fac combined: individuals on Ctrl+W", "ALTSDATA", true, "participants,pid1", "ID_DataAssessIndividual", true,
            true, 23);
        row("data fac combined: no values", "ALTSDATA", true, "participants,pid1", "ID_DataViewDataValues", false, false);
        row("data fac other: switch on Ctrl+U", "ALTSDATA", true, "participants,pid3",
            "ID_SwitchToCombinedAndDataIndividual", true, true, 21);
        // Propagation depends on the current column: 2 lies before the objectives, while 6 in the
        // next row shows N2 and has judgments to pass on.
        row("data fac other, name column: no propagation", "ALTSDATA", true, "participants,pid3,col2",
            "ID_DataGridCellPropogateDatatoActiveParticipants", false, false);
        row("data fac other, data column: propagation", "ALTSDATA", true, "participants,pid3,col6",
            "ID_DataGridCellPropogateDatatoActiveParticipants", true, true);
        // Data grid, participant.
        row("data part combined, may view", "ALTSDATA", false, "participants,pid3,combined,apVD", "ID_DataAssessIndividual",
            true, true, 23);
        // Differs from the row above only by the missing "apVD", so it is the permission to view
        // individual data that brings the tool and its key.
        row("data part combined, may not", "ALTSDATA", false, "participants,pid3,combined", "ID_DataAssessIndividual", false,
            false);
        row("data part insert alternative", "ALTSDATA", false, "", "ID_EditalternativeX_1", true, false);
        row("data part formula type", "ALTSDATA", false, "", "ID_FormulaType", false, false);
        row("data part tree off: thru level hidden", "ALTSDATA", false, "", "ID_ViewThruLevel", false, true);
        row("data part tree off: auto-redraw greyed", "ALTSDATA", false, "", "ID_ViewAutoRedraw", true, false);
        row("data part erase", "ALTSDATA", false, "pid3", "ID_DataEditErase", true, true);
        // The combined participant's data are not a participant's to erase: the same command that
        // is offered for person 3 is withheld for person 1.
        row("data part erase, combined", "ALTSDATA", false, "pid1", "ID_DataEditErase", false, false);
        row("data part combine", "ALTSDATA", false, "participants", "ID_DataEditCombine", false, false);
        row("data part output", "ALTSDATA", false, "", "ID_FileInput/Output", false, false);
        // The editors of one formula only take away.
        row("ratings go", "RATINGS", true, "", "ID_Go", false, false);
        // Hidden but left enabled, unlike ID_Go in the rows around it, which is expected to be
        // both hidden and disabled.
        row("step pairwise picture", "STEP", false, "", "ID_PicPairwise", false, true);
        row("curve go", "UTILITYCURVE", false, "", "ID_Go", false, false);
        row("curve tree editing greyed", "UTILITYCURVE", true, "", "ID_EditDeleteNode", true, false);
    }
    void viewTools() {
        QFETCH(QString, mode);
        QFETCH(bool, facilitator);
        QFETCH(QString, setup);
        QFETCH(QString, key);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        QFETCH(int, shortcut);
        Window w;
        // Set before the first switch, so the tree view is already laid out for the right user.
        w.m.model().mFacilitator = facilitator;
        // The model view clears the comparisons of intensities: the state
        // is set as the view is left.
        w.to(QStringLiteral("TREEVIEW"));
        w.apply(setup);
        w.to(mode);
        const Tool t = w.tool(key);
        QCOMPARE(t.Visible(), shown);
        QCOMPARE(t.Enabled(), enabled);
        if (shortcut >= 0) QCOMPARE(t.Shortcut(), shortcut);
        // Checked in every row, whichever tool it names: an empty answer means no two tools hold
        // the same key. A key given to one tool without being taken from another fails here.
        QVERIFY2(w.sharedShortcut().isEmpty(), qPrintable(w.sharedShortcut()));
    }

    // The tabs each view offers by its state.
    void viewTabs_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("shown");    // tabs offered, as digits separated by blanks
        QTest::addColumn<QString>("hidden");
        QTest::newRow("pairwise, intensities from ratings") << "PAIRWISEMODES" << true << "ratings" << "1 2 3" << "0 7 8";
        QTest::newRow("priorities fac") << "PRIORITIES" << true << "" << "0 4" << "9";
        QTest::newRow("priorities part") << "PRIORITIES" << false << "" << "0" << "4 7";
        // No digit in the shown column means the first loop of viewTabs has nothing to check, and
        // the row tests only that tab 0 is gone.
        QTest::newRow("priorities, intensities") << "PRIORITIES" << false << "ratings" << "" << "0";
        QTest::newRow("formulas, step") << "LLCRITFORMULAS" << true << "" << "0 7 8 10" << "5 9";
        QTest::newRow("data fac, step column") << "ALTSDATA" << true << "col6" << "0 7 8 10" << "5 9";
        // Column 7 shows N3, an increasing curve of type 1, so tab 9 is offered where the step
        // column in the row above gets tab 10.
        QTest::newRow("data fac, curve column") << "ALTSDATA" << true << "col7" << "0 7 8 9" << "5 10";
        QTest::newRow("data fac, name column") << "ALTSDATA" << true << "col2" << "0 7 8" << "5 9 10";
        // Column 8 would be entry 8 - 5 = 3, but the list of objectives ends at entry 2. The
        // column has no objective, so neither formula editor is offered, and tab 7 is missing from
        // the tabs looked for.
        QTest::newRow("data fac, beyond the objectives") << "ALTSDATA" << true << "col8" << "0 8" << "9 10";
        QTest::newRow("data part, step column") << "ALTSDATA" << false << "col6" << "0 8" << "5 7 9 10";
        QTest::newRow("ratings fac") << "RATINGS" << true << "" << "10" << "0 1 2 3 4 7 8 9";
        QTest::newRow("step part") << "STEP" << false << "" << "0 10" << "1 2 3 4 7 8 9";
        QTest::newRow("curve") << "UTILITYCURVE" << false << "" << "9" << "0 7 8 10";
    }
    void viewTabs() {
        QFETCH(QString, mode);
        QFETCH(bool, facilitator);
        QFETCH(QString, setup);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        Window w;
        w.m.model().mFacilitator = facilitator;
        // Makes column 8 a real column; with the fixture's eight columns "col8" would lie outside
        // the grid.
        w.m.flxData->setCols(9);
        // The formulas view goes by this key and not by the grid's column. N2 is the step
        // function, hence tab 10 in its row.
        w.m.model().mCurrentObjFormulaKey = QStringLiteral("N2");
        w.to(QStringLiteral("TREEVIEW"));
        w.apply(setup);
        w.to(mode);
        for (const QString &tab : shown.split(u' ', Qt::SkipEmptyParts)) QVERIFY2(w.tabShown(tab.toInt()), qPrintable(tab));
        for (const QString &tab : hidden.split(u' ', Qt::SkipEmptyParts)) QVERIFY2(!w.tabShown(tab.toInt()), qPrintable(tab));
        // Tab 11 is offered in none of the listed views, so it is checked once here and left out
        // of the table.
        QVERIFY(!w.tabShown(11));
    }

    // The formulas view offers the editor of the current formula's type and
    // withdraws none: no formula, or a type that is no number, changes nothing.
    void formulaEditorTab_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("tab9");
        QTest::addColumn<bool>("tab10");
        // Types 4 and 5 share tab 10, types 1 and 2 share tab 9, and type 3 has neither.
        QTest::newRow("ratings") << "4" << false << true;
        QTest::newRow("step") << "5" << false << true;
        QTest::newRow("increasing") << "1" << true << false;
        QTest::newRow("decreasing") << "2" << true << false;
        QTest::newRow("direct") << "3" << false << false;
        QTest::newRow("no number") << "" << false << false;
        // The hyphen is this table's own mark, not a type: it makes the test leave N2 alone and
        // point the current key at an objective without a formula.
        QTest::newRow("no formula") << "-" << false << false;
    }
    void formulaEditorTab() {
        QFETCH(QString, type);
        QFETCH(bool, tab9);
        QFETCH(bool, tab10);
        Window w;
        w.m.model().mCurrentObjFormulaKey = QStringLiteral("N2");
        // N9 is in no store. N2 keeps its step formula, so tab 10 would appear if the view fell
        // back on it.
        if (type == QLatin1String("-")) w.m.model().mCurrentObjFormulaKey = QStringLiteral("N9");
        else w.formula(QStringLiteral("N2"), type);
        // Since the formulas view withdraws no editor tab, an expected false rests on both tabs
        // being withdrawn before it is entered. The tree view comes first to give each row the
        // same start.
        w.to(QStringLiteral("TREEVIEW"));
        w.to(QStringLiteral("LLCRITFORMULAS"));
        QCOMPARE(w.tabShown(9), tab9);
        QCOMPARE(w.tabShown(10), tab10);
    }

    // The headings of the menu bar and which edit menu reads "&Edit".
    void menuBarHeadings_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<QString>("editMenu");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("pairwise fac") << "PAIRWISEMODES" << true << "ID_AssessmentEdit"
                                      << QStringList{"&File", "&Edit", "&Assessment", "I&nconsistency"};
        QTest::newRow("pairwise part") << "PAIRWISEMODES" << false << "ID_AssessmentEdit"
                                       << QStringList{"&File", "&Edit", "&Assessment", "I&nconsistency"};
        QTest::newRow("priorities") << "PRIORITIES" << false << "ID_CalculatedEdit"
                                    << QStringList{"&File", "&Edit", "&Assessment"};
        QTest::newRow("values") << "ALTVALUES" << true << "ID_ValueEdit" << QStringList{"&File", "&Edit", "&View", "&Go"};
        QTest::newRow("formulas") << "LLCRITFORMULAS" << true << "ID_FormulaEdit"
                                  << QStringList{"&File", "&Edit", "&Go", "&Tools", "F&ormula Type"};
        QTest::newRow("data fac") << "ALTSDATA" << true << "ID_DataEdit"
                                  << QStringList{"&File", "&Edit", "&Assessment", "&View", "&Go", "&Plot", "&Tools"};
        QTest::newRow("data part") << "ALTSDATA" << false << "ID_DataEdit"
                                   << QStringList{"&File", "&Edit", "&Assessment", "&View", "&Go", "&Plot", "&Tools"};
        // An empty editMenu means that no heading may read "&Edit" at all, and the lookup of the
        // menu's entry is skipped.
        QTest::newRow("synthesis") << "SYNTHESIS" << false << "" << QStringList{"&File", "&Assessment", "&View", "&Go"};
        QTest::newRow("ratings") << "RATINGS" << true << "" << QStringList{"&File", "&View", "&Tools", "&Help"};
    }
    void menuBarHeadings() {
        QFETCH(QString, mode);
        QFETCH(bool, facilitator);
        QFETCH(QString, editMenu);
        QFETCH(QStringList, first);
        Window w;
        w.m.model().mFacilitator = facilitator;
        w.to(QStringLiteral("TREEVIEW"));
        w.to(mode);
        const QStringList bar = w.menuBar();
        // Only the leading headings are compared, as many as the row lists, so menus further right
        // may differ without failing the row. The message prints the whole bar.
        QVERIFY2(bar.mid(0, first.size()) == first, qPrintable(bar.join(u'|')));
        // Exactly one edit menu may show: a second means that the menu of the view just left is
        // still in the bar.
        QCOMPARE(bar.count(QStringLiteral("&Edit")), editMenu.isEmpty() ? 0 : 1);
        if (!editMenu.isEmpty()) {
            // The caption is read from the entry in the menu bar, as the same tool can be
            // captioned differently elsewhere; being shown and enabled is a matter of the tool
            // itself.
            const ToolEntry e = w.m.tlbMain->Toolbars(QStringLiteral("Menu")).Tools(editMenu);
            QCOMPARE(e.Caption(), QStringLiteral("&Edit"));
            QVERIFY(e.tool().Visible() && e.tool().Enabled());
        }
        // The edit menus may appear under their common caption only. One of these names in the bar
        // means that a menu was shown without being given its heading.
        for (const char *other : {"Edit-TV", "Edit-Asmt", "Edit-Data", "Edit-Form", "Edit-Val", "Edit-RTF", "Edit-Prior"})
            QVERIFY2(!bar.contains(QString::fromLatin1(other)), qPrintable(bar.join(u'|')));
    }

    // The data grid's menus go back once however often it is entered, and
    // leave with the grid.
    void dataGridMenusOnce() {
        Window w;
        // Six entries in a row with no other view between them. If a menu were inserted on each
        // entry without a look at what is there, the count below would be 6 and not 1.
        for (int i = 0; i < 3; ++i) {
            w.to(QStringLiteral("ALTSDATA"));
            w.to(QStringLiteral("ALTSDATA"));
        }
        // The band is held across the switch to the tree view further down, and both bar and
        // methods are read again there: they are live views of the toolbars, not copies.
        const ToolBand bar = w.m.tlbMain->Toolbars(QStringLiteral("Menu"));
        QCOMPARE(bar.Keys().count(QStringLiteral("ID_DataAssess")), 1);
        QCOMPARE(bar.Tools(QStringLiteral("ID_DataAssess")).Index(), 8);
        const ToolBand methods = w.tool(QStringLiteral("ID_ResourceAllocation")).Menu();
        QStringList captions;
        // Entries in a band are numbered from 1, so the loop includes Count().
        for (int i = 1; i <= methods.Count(); ++i) captions << methods.Item(i).Caption();
        QCOMPARE(captions, (QStringList{"&Basic", "&Advanced", "Advanced &Excel Interface"}));
        QCOMPARE(w.tool(QStringLiteral("ID_EditalternativeX_1")).Name(), QStringLiteral("Ins&ert Alternative"));
        QCOMPARE(w.m.tlbMain->Tools(QStringLiteral("ID_File")).Menu().Tools(QStringLiteral("ID_FileInput/Output")).Caption(),
                 QStringLiteral("O&utput"));
        // The way back: the menu leaves the bar, the list of methods is emptied and the insert
        // tool gets its old caption. Without this a leftover would be met by the next view.
        w.to(QStringLiteral("TREEVIEW"));
        QVERIFY(!bar.Exists(QStringLiteral("ID_DataAssess")));
        QCOMPARE(methods.Count(), 0);
        QCOMPARE(w.tool(QStringLiteral("ID_EditalternativeX_1")).Name(), QStringLiteral("&Insert"));
    }

    // The data grid forgets the loaded document for both users.
    void dataGridForgetsTheDocument_data() {
        QTest::addColumn<bool>("facilitator");
        QTest::newRow("facilitator") << true;
        QTest::newRow("participant") << false;
    }
    void dataGridForgetsTheDocument() {
        QFETCH(bool, facilitator);
        Window w;
        w.m.model().mFacilitator = facilitator;
        // The field is filled before the switch, so finding it empty afterwards shows that
        // entering the grid cleared it.
        w.m.mInfoDocLoaded = QStringLiteral("N2");
        w.to(QStringLiteral("ALTSDATA"));
        QVERIFY(w.m.mInfoDocLoaded.isEmpty());
    }

    // The priorities pane's normalising follows what it shows.
    void normalizeBox() {
        Window w;
        // The pane and its check box are made on request; they have to exist before the view is
        // set, or there would be nothing to hide.
        w.m.prioritiesPane().subCreatePrioritiesPane();
        w.m.mAssessingRatings = true;
        w.to(QStringLiteral("PRIORITIES"));
        QVERIFY(w.m.prioritiesPane().chkNormalize->isHidden());
        // The second switch to the same view has to bring the box back, which shows that the view
        // sets it both ways and does not only hide it.
        w.m.mAssessingRatings = false;
        w.to(QStringLiteral("PRIORITIES"));
        QVERIFY(!w.m.prioritiesPane().chkNormalize->isHidden());
    }

    // Ctrl+W and Ctrl+U follow the group tools between the pairwise tabs and
    // the data grid, and back.
    void groupKeysMove_data() {
        QTest::addColumn<QString>("pid");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("pairwiseTool");
        QTest::addColumn<QString>("gridTool");
        QTest::newRow("combined, Ctrl+W") << "pid1" << 23 << "ID_AssessmentPairwiseIndividual" << "ID_DataAssessIndividual";
        QTest::newRow("another, Ctrl+U") << "pid3" << 21 << "ID_SwitchToCombinedAndAssessmentIndividual"
                                         << "ID_SwitchToCombinedAndDataIndividual";
    }
    void groupKeysMove() {
        QFETCH(QString, pid);
        QFETCH(int, code);
        QFETCH(QString, pairwiseTool);
        QFETCH(QString, gridTool);
        Window w;
        // The people and the current person are set once, before any switch. What moves the key
        // afterwards is the view alone.
        w.apply(QStringLiteral("participants,") + pid);
        // The second round matters: it catches a key that the pairwise tool gives up to the grid
        // and does not get back.
        for (int round = 0; round < 2; ++round) {
            w.to(QStringLiteral("PAIRWISEMODES"));
            QCOMPARE(w.tool(pairwiseTool).Shortcut(), code);
            // Holding the code is not enough; the key must also be live in the view just entered.
            QVERIFY(w.tool(pairwiseTool).ShortcutLive());
            // The tool of the other view must have let go of the key, or both would claim it. The
            // same is checked the other way round after the switch to the grid.
            QCOMPARE(w.tool(gridTool).Shortcut(), 0);
            QVERIFY2(w.sharedShortcut().isEmpty(), qPrintable(w.sharedShortcut()));
            w.to(QStringLiteral("ALTSDATA"));
            QCOMPARE(w.tool(gridTool).Shortcut(), code);
            QVERIFY(w.tool(gridTool).ShortcutLive());
            QCOMPARE(w.tool(pairwiseTool).Shortcut(), 0);
            QVERIFY2(w.sharedShortcut().isEmpty(), qPrintable(w.sharedShortcut()));
        }
    }

    // Every tool, tab and pane button after each view mode, for both users and
    // a range of window states, against the record in viewstates.golden: the
    // tables may be spelt another way, but they must leave the same states.
    // Each state runs one window through the modes in turn and records what
    // changed at each step (so cells a table keeps are seen too). To record the
    // file again after a change meant to alter the states, run the test with
    // QV_WRITE_GOLDEN=1 and read the difference before committing it.
    void everyToolByMode() {
        // Combinations of the words that Window::apply understands. Their order is part of the
        // record, which is compared line by line, so adding, moving or renaming one means
        // recording the file again.
        const char *const setups[] = {
            "",
            "participants",
            "participants,pid1",
            "participants,pid3",
            "participants,pid1,combined,apVD",
            "participants,pid3,col6",
            "ratings",
            "intensities,participants",
            "server",
            "auto",
            "auto,across,checked:ID_ViewDataTotalCost_1",
            "oneAlt,udcols,people,mapping,noLink",
            "col6",
            "col7",
            "checked:ID_ViewDataHierarchy,checked:ID_ViewDataTotalCost_1,checked:ID_ViewDataTotalCost_2",
            "info,prosCons,hide:ID_PicInfoYes",
            "noStructuring",
        };
        QStringList record;
        for (const char *setup : setups) {
            for (const bool facilitator : {true, false}) {
                // Starts a section, for example "== ratings fac"; the comparison below uses these
                // two leading characters to say where a difference lies.
                record << QStringLiteral("== %1 %2").arg(QLatin1String(setup), facilitator ? u"fac" : u"part");
                Window w;
                w.m.model().mFacilitator = facilitator;
                w.m.flxData->setCols(9);
                w.m.model().mCurrentObjFormulaKey = QStringLiteral("N2");
                // Unlike viewTools, the state is set before the first switch, so the tree view and
                // all later steps work on it.
                w.apply(QString::fromLatin1(setup));
                // The switches clear these two; each step starts with them as the state asks.
                const bool ratings = w.m.mAssessingRatings, intensities = w.m.assessment()->comparingIntensities();
                // Taken after the setup, so what the setup itself changed is not recorded; the
                // first step lists only what the switch to the tree view does.
                QMap<QString, QString> before = snapshot(w.m);
                // Runs one action and records its effect: the two flags are put back, the action
                // runs, and each line that differs from the snapshot before it is added under the
                // step's name. The new snapshot then becomes the base, so a step that changes
                // nothing leaves just its "-- " line.
                auto step = [&](const QString &name, auto &&run) {
                    w.m.mAssessingRatings = ratings;
                    w.m.assessment()->compareIntensities(intensities);
                    run();
                    const QMap<QString, QString> after = snapshot(w.m);
                    record << QStringLiteral("-- ") + name;
                    for (auto it = after.cbegin(); it != after.cend(); ++it)
                        if (before.value(it.key()) != it.value()) record << it.key() + u' ' + it.value();
                    before = after;
                };
                step(QStringLiteral("TREEVIEW"), [&] { w.to(QStringLiteral("TREEVIEW")); });
                // This and the next step call the window's own functions instead of switching the
                // mode, so they work on top of the tree view set just before.
                step(QStringLiteral("cluster view"), [&] { w.m.subSetToolbarForClusterView(); });
                step(QStringLiteral("pro/con pane"), [&] { w.m.subSetToolbarForProConPane(); });
                // Ends on 0, which is the value the mode steps below then run with.
                for (const int shown : {1, 2, 0}) {
                    step(QStringLiteral("alts or children %1").arg(shown), [&] {
                        w.m.model().mShowAlternativesOrChildren = shown;
                        ToolStates::subSetAltsOrChildrenMenus(w.m);
                    });
                }
                // ALTSDATA and PRIORITIES come twice, each time from a different view: the grid is
                // entered from the formulas and then from the tree view, the priorities from the
                // pairwise tabs and then from the grid. What a view leaves untouched depends on
                // the one before it, so the order matters as much as the list.
                for (const char *mode : {"PAIRWISEMODES", "PRIORITIES", "SYNTHESIS", "ALTVALUES", "LLCRITFORMULAS",
                                         "ALTSDATA", "RATINGS", "STEP", "UTILITYCURVE", "PARTICIPANTS", "TREEVIEW",
                                         "ALTSDATA", "PRIORITIES"})
                    step(QString::fromLatin1(mode), [&] { w.to(QString::fromLatin1(mode)); });
                // Sets the pairwise tools a second time on top of the mode switch, passing the
                // user on; participantAfterDocumentsToggle checks the same sequence by name for a
                // participant.
                step(QStringLiteral("pairwise tools, this user"), [&] {
                    w.to(QStringLiteral("PAIRWISEMODES"));
                    ToolStates::SetToolbarForPairwiseModes(w.m, w.m.model().mFacilitator);
                });
            }
        }
        // The path leads into the source tree, not the build folder, so a new recording replaces
        // the file that is kept with the sources.
        const QString path = QStringLiteral(QV_SOURCE_DIR "/tests/mainwindow/viewstates.golden");
        // Only the presence of the variable counts: set to 0 it still writes. The test then ends
        // without comparing anything, so a pass in this mode says nothing about the states.
        if (qEnvironmentVariableIsSet("QV_WRITE_GOLDEN")) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(record.join(u'\n').toUtf8() + '\n');
            return;
        }
        // Opened without text translation, as for writing, so line ends are plain newlines. If a
        // checkout turned them into carriage return and newline, each line would keep the extra
        // character and differ.
        QFile in(path);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
        // Skipping empty parts drops the one after the final newline, which the record does not
        // have. Both lists then have the same length when nothing changed.
        const QStringList golden = QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QString section;
        // Runs to the end of the longer list. value() gives an empty string past the end of the
        // shorter one, so a line too many or too few fails like a changed one.
        for (qsizetype i = 0; i < std::max(golden.size(), record.size()); ++i) {
            const QString want = golden.value(i), got = record.value(i);
            // Keeps the place for the message. A "== " line starts afresh; a "-- " line keeps the
            // text before the first bar and replaces the step, giving for example "== ratings
            // fac|-- STEP".
            if (want.startsWith(QLatin1String("== ")) || want.startsWith(QLatin1String("-- ")))
                section = want.startsWith(QLatin1String("== ")) ? want : section.section(u'|', 0, 0) + u'|' + want;
            // The first difference ends the test. Later ones are often only shifted lines, so the
            // recorded file has to be read as a whole.
            QVERIFY2(want == got, qPrintable(QStringLiteral("%1 line %2: recorded \"%3\", now \"%4\"")
                                                 .arg(section).arg(i + 1).arg(want, got)));
        }
    }

    // The documents toggle sets the pairwise tools again with mFacilitator: a
    // participant gets no structural adjustment, and its command changes nothing.
    void participantAfterDocumentsToggle() {
        Window w;
        w.m.model().mFacilitator = false;
        w.to(QStringLiteral("PAIRWISEMODES"));
        // The mode switch has already set these tools once; this repeats the call with the
        // participant's flag, and the tools checked below must stay hidden.
        ToolStates::SetToolbarForPairwiseModes(w.m, w.m.model().mFacilitator);
        for (const char *key : {"ID_Structuraladjust", "ID_EditAssessFreezeJudgments", "ID_PicRevert", "ID_GoFormulaGrid"})
            QVERIFY2(!w.tool(QString::fromLatin1(key)).Visible(), key);
        // Put to a known value, so that a command that did take effect would be seen as true
        // below.
        w.m.model().store().mcNodeDefs.Item(QStringLiteral("N1")).StructuralAdjust = false;
        {
            // Ticks the tool as a click would leave it, without the change counting as the user's.
            // The command is then called by hand, so it runs at a known point and finds the tick
            // already set.
            QScopedValueRollback<bool> quiet(w.m.model().mStateWasChangedByUser, false);
            w.tool(QStringLiteral("ID_Structuraladjust")).setState(1);
        }
        w.m.assessment()->mnuStructuralAdjust_Click();
        QVERIFY(!w.m.model().mcNodeDefs.Item(QStringLiteral("N1")).StructuralAdjust);
        QCOMPARE(w.tool(QStringLiteral("ID_Structuraladjust")).State(), 0);   // the click is taken back
        // The refused command must not mark the cluster's judgments as changed either.
        QVERIFY(!w.m.model().mJdgInClusterChanged);
    }
};

QV_TEST_MAIN(tst_ViewStates)

} // namespace tests_viewstates
#include "tst_viewstates.moc"
