// The tree brought up to date with the model, on a model with its tree and
// the controls beside it: captions by priority view,
// assessed indicators and priority fills, the all-assessed flag and the
// automatic switch of the image kind, the view and image-kind commands, the
// conversion tools and the tree font's image size.
#include "NullHostsHierarchy.h"
#include "hierarchy/HierarchyCommands.h"

#include "common/ProcessState.h"
#include "mainwindow/frmOptions.h"
#include "model/ModelChanges.h"
#include "model/ModelStore.h"
#include "model/ops/HierarchyEdits.h"
#include "mainwindow/AltsList.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"

namespace tests_captions {

namespace {

// The controls of the window the captions' commands draw on, held by the test.
struct CaptionControls {
    QLabel caption;   // above the tree
    QLabel synMode;   // above the list
    FlexGrid list;    // beside the tree
};

// A model with its tree, the hierarchy's commands over it and the controls
// beside the tree (made first, gone last).
// The tools the captions' commands set are on its toolbar as the window lays
// them out: the image kinds one option group, the priority views state buttons.
struct CaptionModel : CaptionControls, HierarchyModel {
    // The CaptionControls base is listed first because its widgets must exist before
    // HierarchyModel is set up, and C++ destroys bases in reverse order. Their addresses therefore
    // stay valid for as long as the model and its commands hold them.
    CaptionModel() {
        parts = {&caption, &list, &synMode};
        // The two fill tools share one group, so the tests set just the wanted one to 1 before a
        // refresh and later check that the other reads 0.
        for (const char *key : {"ID_ViewPriorityFills", "ID_ViewPriorityFillsOff"})
            tool(key, ToolKind::StateButton).setGroup(QStringLiteral("ViewPriorityFills"));
        // The number in each key is the view number, 0 to 4. These tools get no group here, so
        // viewCommand() checks all five states after every change of view.
        for (int v = 0; v <= 4; ++v) tool(qPrintable(QString("ID_ViewLocalGlobalPriorities_%1").arg(v)), ToolKind::StateButton);
    }
};

} // namespace

// Each test builds its own CaptionModel, so no tree, tool state or flag carries over from one to
// the next. The process-wide state behind gProcess() and the default locale are the exceptions.
class tst_Captions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before every test and every data row. The C locale fixes the decimal
    // separator as a point, which the expected captions such as "0.000" depend on.
    void init() { QLocale::setDefault(QLocale::c()); }

    void captionsByView_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("local");   // of the node; its parent's is 0.5
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << 0 << "Cost" << 0.25 << true << "Cost";
        // A priority below 1 is written without a leading zero, so 0.25 becomes ".250".
        QTest::newRow("local") << 1 << "Cost" << 0.25 << true << "Cost (L: .250)";
        // A local priority of 0 means not judged yet: the single-value views then add no group at
        // all, unlike the view with both values below.
        QTest::newRow("local, unjudged") << 1 << "Cost" << 0.0 << true << "Cost";
        QTest::newRow("local, no record") << 1 << "Cost" << -1.0 << false << "Cost";
        // The global value is the product down the path: 0.25 of the node times 0.5 of its parent
        // gives .125.
        QTest::newRow("global") << 2 << "Cost" << 0.25 << true << "Cost (G: .125)";
        QTest::newRow("global, unjudged") << 2 << "Cost" << 0.0 << true << "Cost";
        QTest::newRow("both") << 3 << "Cost" << 0.25 << true << "Cost (L: .250 G: .125)";
        QTest::newRow("both, whole") << 3 << "Cost" << 1.0 << true << "Cost (L: 1.000 G: .500)";
        // With both values shown, a zero does get its group, and it is written "0.000" with a
        // leading zero, where the judged rows have ".250".
        QTest::newRow("both, unjudged: locale form") << 3 << "Cost" << 0.0 << true << "Cost (L: 0.000 G: 0.000)";
        QTest::newRow("bars only") << 4 << "Cost" << 0.25 << true << "Cost";
        // A name may already end in a priority group. It is cut off before the new one is added,
        // otherwise the caption would carry both .900 and .250.
        QTest::newRow("stored group stripped") << 1 << "Cost (L: .900)" << 0.25 << true << "Cost (L: .250)";
        // With nothing to show in the global view the name is used unchanged, so here the stored
        // group survives, although the row above strips it.
        QTest::newRow("stored group kept as fallback") << 2 << "Cost (L: .900)" << 0.0 << true << "Cost (L: .900)";
        // View 0 removes the stored group and also trims the blanks around the name.
        QTest::newRow("stored group, none view") << 0 << " Cost (G: .1) " << 0.25 << true << "Cost";
        // View 7 is outside 0 to 4, so the refresh leaves the node's text untouched. That is why
        // captionsByView() first sets the text to "as added" rather than to the name.
        QTest::newRow("out of range view keeps") << 7 << "Cost" << 0.25 << true << "as added";
    }
    void captionsByView() {
        QFETCH(int, view);
        QFETCH(QString, name);
        QFETCH(double, local);
        QFETCH(bool, record);
        QFETCH(QString, caption);
        CaptionModel f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "Parent", 0.5, true);
        // A priority of -1 asks the fixture for a node without a record, which is a different case
        // from a record holding 0.
        f.node("N2", "N3", name, record ? local : -1, true);
        f.tn("N3").setText("as added");
        f.model.mViewLocalGlobal = view;
        f.commands().subTVrefresh();
        QCOMPARE(f.text("N3"), caption);
        // The goal keeps its caption in every view; the refresh never piles groups up.
        QCOMPARE(f.text("N1"), QString("Goal"));
        f.commands().subTVrefresh();
        QCOMPARE(f.text("N3"), caption);
    }

    // The number of decimals is set both as a count and as a pattern. Both nodes hang directly
    // under the goal, whose priority is 1, so local and global agree: 0.33333 gives .33 twice, and
    // the zero keeps its leading digit as 0.00.
    void decimalsFollowThePattern() {
        CaptionModel f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "A", 0.33333, true);
        f.node("N1", "N3", "B", 0.0, true);
        f.model.mNumOfDecimalsInMV = 2;
        f.model.mFmtStrMV = "##.#0";
        f.model.mViewLocalGlobal = 3;
        f.commands().subTVrefresh();
        QCOMPARE(f.text("N2"), QString("A (L: .33 G: .33)"));
        QCOMPARE(f.text("N3"), QString("B (L: 0.00 G: 0.00)"));
    }

    // Indicators are images 1 and 2 for an assessed parent and leaf, 3 and 4 for unassessed ones.
    // Fills run from 5 to 30: 5 plus 25 times the local priority, rounded half to even.
    void images_data() {
        QTest::addColumn<bool>("fills");
        QTest::addColumn<int>("alternatives");
        QTest::addColumn<double>("local");
        QTest::addColumn<bool>("assessed");
        QTest::addColumn<bool>("leaf");
        QTest::addColumn<int>("image");
        QTest::addColumn<bool>("notAll");
        QTest::newRow("parent assessed") << false << 2 << 0.5 << true << false << 1 << false;
        QTest::newRow("parent unassessed") << false << 0 << 0.5 << false << false << 3 << true;
        QTest::newRow("leaf, two alternatives, assessed") << false << 2 << 0.5 << true << true << 2 << false;
        QTest::newRow("leaf, two alternatives, unassessed") << false << 2 << 0.5 << false << true << 4 << true;
        // An unassessed leaf gets image 4 only from two alternatives on. With one it looks
        // assessed (2) yet still makes the model unfinished; with none, as in the next row, it
        // does neither.
        QTest::newRow("leaf, one alternative, unassessed") << false << 1 << 0.5 << false << true << 2 << true;
        QTest::newRow("leaf, no alternatives, unassessed") << false << 0 << 0.5 << false << true << 2 << false;
        QTest::newRow("fill 0") << true << 2 << 0.0 << true << true << 5 << false;
        QTest::newRow("fill .02") << true << 2 << 0.02 << true << true << 5 << false;
        // 25 times .5 is 12.5, which rounds to the even 12, and 5 + 12 = 17. In the same way .02
        // gives 0.5, then 0, then image 5.
        QTest::newRow("fill .5") << true << 2 << 0.5 << true << true << 17 << false;
        QTest::newRow("fill 1") << true << 2 << 1.0 << true << true << 30 << false;
        // 25 times .3 is 7.5, which rounds up to the even 8 and gives 13. For .1 in the next row,
        // 2.5 rounds down to 2 and gives 7, so plain half-up rounding would fail there.
        QTest::newRow("fill .3, half to even") << true << 2 << 0.3 << true << true << 13 << false;
        QTest::newRow("fill .1, half to even") << true << 2 << 0.1 << true << true << 7 << false;
        // The fill shows only the priority, so image 17 is the same as for an assessed node. The
        // unfinished state is still recorded in mNotAllEvaluated.
        QTest::newRow("fill, unassessed leaf with alternatives") << true << 2 << 0.5 << false << true << 17 << true;
        QTest::newRow("fill, unassessed leaf without alternatives") << true << 0 << 0.5 << false << true << 17 << false;
        QTest::newRow("fill, unassessed parent") << true << 0 << 0.5 << false << false << 17 << true;
    }
    void images() {
        QFETCH(bool, fills);
        QFETCH(int, alternatives);
        QFETCH(double, local);
        QFETCH(bool, assessed);
        QFETCH(bool, leaf);
        QFETCH(int, image);
        QFETCH(bool, notAll);
        CaptionModel f;
        for (int i = 1; i <= alternatives; ++i) f.alt(QString("A%1").arg(i), QString("Alt %1").arg(i));
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "X", local, assessed);
        f.node("N1", "N3", "Y", 0.5, true);   // three nodes: no forced indicators
        // A child under N2 turns it from a leaf into a parent, which selects the other pair of
        // indicators.
        if (!leaf) f.node("N2", "N4", "X1", 1, true);
        f.node("N3", "N5", "Y1", 1, true);
        f.tool(fills ? "ID_ViewPriorityFills" : "ID_ViewPriorityFillsOff").setState(1);
        // Without this setting the refresh would choose the kind itself, and a fills row with an
        // unassessed node would be switched to indicators before its image could be checked.
        f.host().setSettingViewPriorityFills(true);   // keep the kind chosen here
        f.commands().subTVrefresh();
        QCOMPARE(f.image("N2"), image);
        QCOMPARE(f.model.mNotAllEvaluated, notAll);
        if (fills) QCOMPARE(f.image("N1"), 30);
    }

    // N2 has a child, so it is drawn with the parent images: 1 when counted as assessed, 3 when
    // not.
    void missingRecordIsCreated_data() {
        QTest::addColumn<int>("alternatives");
        QTest::addColumn<int>("image");
        QTest::addColumn<bool>("notAll");
        QTest::newRow("no alternatives: counted assessed") << 0 << 1 << false;
        QTest::newRow("with alternatives: not assessed") << 2 << 3 << true;
    }
    void missingRecordIsCreated() {
        QFETCH(int, alternatives);
        QFETCH(int, image);
        QFETCH(bool, notAll);
        CaptionModel f;
        for (int i = 1; i <= alternatives; ++i) f.alt(QString("A%1").arg(i), QString("Alt %1").arg(i));
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "X", -1);          // no record, one child
        f.node("N2", "N3", "X1", 1, true);
        f.node("N1", "N4", "Y", 0.5, true);
        f.node("N4", "N5", "Y1", 1, true);
        f.model.mPID = 3;
        f.tool("ID_ViewPriorityFillsOff").setState(1);
        f.host().setSettingViewPriorityFills(true);
        f.commands().subTVrefresh();
        QCOMPARE(f.image("N2"), image);
        QCOMPARE(f.model.mNotAllEvaluated, notAll);
        // The refresh itself added this record: it takes the model's mPID as text, is not assessed
        // and has priority 0, even in the row where the node was just counted as assessed.
        const NodeInfo &r = f.model.mcNodeinfo.Item("N2");
        QCOMPARE(r.PID, QString("3"));
        QVERIFY(!r.Assessed);
        QCOMPARE(r.Lpriority, 0.0);
        // From the next refresh on the record decides.
        f.commands().subTVrefresh();
        // In the row without alternatives the image changes from 1 to 3 here, because the new
        // record says not assessed and a parent needs no alternatives to count as unfinished.
        QCOMPARE(f.image("N2"), 3);
        QVERIFY(f.model.mNotAllEvaluated);
    }

    void automaticImageKind() {
        CaptionModel f;
        f.twoBranches();
        f.alt("A1", "x");
        f.alt("A2", "y");
        f.commands().subTVrefresh();   // everything judged: fills
        QCOMPARE(f.state("ID_ViewPriorityFills"), 1);
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 0);
        // Image 20 is 5 + 15, the fill for a priority of about .6 (25 times .6 is 15).
        QCOMPARE(f.image("N2"), 20);
        QVERIFY(!f.model.mNotAllEvaluated);

        // One unassessed leaf is enough to end the fills. The two alternatives added above matter
        // here, since with fewer the leaf would not get image 4.
        f.model.store().mcNodeinfo.Item("N5").Assessed = false;
        f.commands().subTVrefresh();   // back to indicators
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 1);
        QCOMPARE(f.state("ID_ViewPriorityFills"), 0);
        QCOMPARE(f.image("N5"), 4);
        QVERIFY(f.model.mStateWasChangedByUser);
        QVERIFY(!f.commands().mTVRefreshing);

        // The user's fills hold for that command's refresh only.
        f.tool("ID_ViewPriorityFills").setState(1);
        // The tool's state is set before the handler is called, because the refresh inside it
        // reads the state to choose the kind of image.
        f.commands().mnuViewPriorityFills_Click();
        QCOMPARE(f.image("N5"), 30);
        QCOMPARE(f.state("ID_ViewPriorityFills"), 1);
        QVERIFY(f.model.mTVchanged);
        // The setting is false again once the command is done, so the next plain refresh applies
        // the automatic rule and returns to indicators.
        QVERIFY(!f.host().mSettingViewPriorityFills());
        f.commands().subTVrefresh();
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 1);
        QCOMPARE(f.image("N5"), 4);

        // While a node is being entered the indicators are not forced.
        f.tool("ID_ViewPriorityFills").setState(1);
        f.host().setNodeBeingAdded("N5");
        f.commands().subTVrefresh();
        QCOMPARE(f.state("ID_ViewPriorityFills"), 1);
    }

    // Both nodes are assessed, yet a tree of only two nodes counts as not fully evaluated, so a
    // plain refresh turns the fills off.
    void smallTreeCountsAsUnfinished() {
        CaptionModel f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "Only", 1, true);
        f.tool("ID_ViewPriorityFills").setState(1);
        f.commands().subTVrefresh();
        QVERIFY(f.model.mNotAllEvaluated);
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 1);
        f.tool("ID_ViewPriorityFills").setState(1);
        f.commands().mnuViewPriorityFills_Click();   // the command's own refresh skips the rule
        QVERIFY(!f.model.mNotAllEvaluated);
        QCOMPARE(f.state("ID_ViewPriorityFills"), 1);
    }

    // Which conversion is offered depends on the active alternatives: to a complete hierarchy
    // while there are none, to an incomplete one as soon as there is one. The other tool is both
    // hidden and disabled.
    void conversionTools() {
        CaptionModel f;
        f.twoBranches();
        Tool complete = f.tool("ID_FileConvertToCompleteHierarchy"), incomplete = f.tool("ID_FileConvertToIncompleteHierarchy");
        f.commands().subTVrefresh();
        QVERIFY(complete.Visible() && complete.Enabled());
        QVERIFY(!incomplete.Visible() && !incomplete.Enabled());
        f.alt("A1", "x");
        f.commands().subTVrefresh();
        QVERIFY(!complete.Visible() && !complete.Enabled());
        QVERIFY(incomplete.Visible() && incomplete.Enabled());
        // Removing the alternatives would normally swap the tools back. With the file name empty
        // as well, the refresh must leave them as the previous one set them.
        f.model.store().mcAltsActive.Clear();
        f.model.mAppFilename.clear();   // no model path: they stay as they are
        f.commands().subTVrefresh();
        QVERIFY(!complete.Visible());
        QVERIFY(incomplete.Visible());
    }

    void viewCommand() {
        CaptionModel f;
        f.twoBranches();
        f.select("N4");
        // Every step differs from the one before, and the last is view 1, so the caption checked
        // after the loop is the local form.
        for (int view : {3, 4, 0, 2, 1}) {
            f.commands().mnuViewLocalGlobalPriorities_Click(view);
            QCOMPARE(f.model.mViewLocalGlobal, view);
            QCOMPARE(gProcess().gShowPrioritiesAndHistogram, view >= 1 && view <= 3);
            for (int v = 0; v <= 4; ++v)
                QCOMPARE(f.state(qPrintable(QString("ID_ViewLocalGlobalPriorities_%1").arg(v))), v == view ? 1 : 0);
            QVERIFY(f.model.mTVchanged && !f.model.mFlxDataUpToDate);
        }
        QCOMPARE(f.text("N4"), QString("A1 (L: 1.000)"));
        QVERIFY(f.tn("N2").Expanded());   // the selected node was brought into view
    }

    void fontSizePicksTheImageList() {
        CaptionModel f;
        f.twoBranches();
        f.commands().subSetTreeImageList(false);   // as the window's tree is connected when it is made
        QCOMPARE(f.mtv()->iconSize(), QSize(16, 16));
        QCOMPARE(f.mtv()->ImageCount(), 34);
        QStringList log;
        QvTest::Prompts p;
        // Opens the options dialog, enters a size and a font and calls the two handlers by hand,
        // logging the image width and whether the tree was redrawn.
        auto pick = [&](const QString &size, const QString &font) {
            p->expectDialog("frmOptions", true, [&, size, font](QDialog &d) {
                auto &o = static_cast<frmOptions &>(d);
                // Signals are blocked so that filling the boxes does not run the handlers early;
                // each then runs only through the direct call below.
                const QSignalBlocker b1(o.cmbFontSize), b2(o.cmbFontName);
                o.cmbFontSize->setEditable(true);
                o.cmbFontSize->setEditText(size);
                o.cmbFontName->setEditable(true);
                o.cmbFontName->setEditText(font);
                const int before = f.image("N2");
                // Image 99 is a marker: a refresh of the tree overwrites it, so finding it
                // afterwards proves that the size change caused no redraw.
                f.tn("N2").setImage(99);
                f.commands().cmbFontSize_Click();
                log << QString("%1:%2:%3").arg(size).arg(f.mtv()->iconSize().width()).arg(f.image("N2") == 99 ? "kept" : "redrawn");
                f.tn("N2").setImage(before);
                f.commands().cmbFontName_Click();
            });
            // The dialog's answer has to be registered before this call, since the options command
            // opens the dialog and the steps above run inside it.
            f.commands().mnuOptions_Click();
        };
        pick("16", "Serif");
        pick("18", "Serif");
        pick("20", "Serif");
        pick("12", "Sans");
        // The images go from 16 to 32 pixels between font sizes 16 and 18. The tree is redrawn
        // only when that width changes: 16 and 20 keep the current images, while 18 and 12 cross
        // the limit.
        QCOMPARE(log, (QStringList{"16:16:kept", "18:32:redrawn", "20:32:kept", "12:16:redrawn"}));
        QCOMPARE(f.mtv()->font().pointSizeF(), 12.0);
        QCOMPARE(f.list.FontSize(), 12.0);
        QCOMPARE(f.mtv()->font().family(), QString("Sans"));
        QCOMPARE(f.held("mCalledOptionsFromTab").toInt(), 0);
        QV_VERIFY_PROMPTS(p);
        // While the program changes views the handlers do nothing.
        f.model.mIE = true;
        f.commands().cmbFontSize_Click();
        QCOMPARE(f.mtv()->iconSize(), QSize(16, 16));
    }

    // A node renamed or an alternative changed elsewhere (a model operation
    // alone, a host's call) brings the captions, the priority list and the
    // alternatives' names up to date when the command that made the change
    // is done, not while it runs.
    void followTheModelsChanges_data() {
        QTest::addColumn<int>("edit");
        QTest::newRow("a node renamed") << 0;
        QTest::newRow("an alternative renamed") << 1;
        QTest::newRow("outside any command") << 2;
    }
    void followTheModelsChanges() {
        QFETCH(int, edit);
        CaptionModel f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "Parent", 0.5, true);
        f.node("N2", "N3", "Cost", 0.25, true);
        f.alt("A1", "North");
        f.alt("A2", "South");
        // The list must be filled first, so that its row 0 holds "North" and a later change to it
        // can be seen.
        f.host().subSetAltFlxText();
        f.model.mViewLocalGlobal = 1;
        f.commands().subTVrefresh();
        QCOMPARE(f.text("N3"), QString("Cost (L: .250)"));
        if (edit == 2) {
            // With no command open, the rename puts the bare name in the tree at once, and the
            // priority group returns only when the event loop runs.
            f.model.renameHierarchyNode("N3", "Price", "Price");
            QCOMPARE(f.text("N3"), QString("Price"));   // as the model named it
            QCoreApplication::processEvents();
            QCOMPARE(f.text("N3"), QString("Price (L: .250)"));
            return;
        }
        {
            // This object marks a command as running for as long as the block lasts. The checks
            // inside the block see the state before the update, and those after it see the result
            // of the object's destruction.
            const ModelChanges::Command command(f.model.changes());
            if (edit == 0) f.model.renameHierarchyNode("N3", "Price", "Price");
            if (edit == 1) QVERIFY(HierarchyEdits::renameAlternative(f.model, "A1", "Northeast"));
            // A renamed node already shows its bare name here, without the group; renaming an
            // alternative leaves the node's caption as it was.
            QCOMPARE(f.text("N3"), QString(edit == 0 ? "Price" : "Cost (L: .250)"));
            QCOMPARE(f.list.TextMatrix(0, 0), QString("North"));
        }
        // Each edit changes only its own display: renaming the node leaves "North" in the list,
        // and renaming the alternative leaves the caption of N3 alone.
        QCOMPARE(f.text("N3"), QString(edit == 0 ? "Price (L: .250)" : "Cost (L: .250)"));
        QCOMPARE(f.list.TextMatrix(0, 0), QString(edit == 1 ? "Northeast" : "North"));
    }
};

QV_TEST_MAIN(tst_Captions)

} // namespace tests_captions
#include "tst_captions.moc"
