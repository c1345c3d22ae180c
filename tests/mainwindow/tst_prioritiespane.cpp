// The priorities pane of tab 4 over a model and the parts of a window it
// draws into: the texts of the footer lines, the listed elements with their
// bars, "Normalize", sorting, the hidden ideal alternative, the participant's
// name and the layout.
#include "ModelFixture.h"
#include "ModelTree.h"
#include "QvTest.h"

#include "mainwindow/PrioritiesPane.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace tests_prioritiespane {

namespace {

// The parts of a window the pane asks for, over a widget never shown: the
// tab pages (the pane goes into page 4), the tabs as the window has them,
// its toolbar with only the tools a test adds, its width that widget's.
struct PaneParts {
    // Declared first so that it exists before the members that take its address and is destroyed
    // after them.
    QWidget window;
    // Owned by the window through Qt's parent link, so nothing here deletes it.
    QStackedWidget *pages = new QStackedWidget(&window);
    TabStrip tabs{&window};
    ToolbarControl bar{&window};
    // Null until Pane's constructor body sets it, because the pane itself is built after these
    // parts.
    PrioritiesPane *pane = nullptr;
    // PaneHost::ShowHideTab appends to this for show requests only; a request to hide a tab leaves
    // no trace.
    QList<int> tabsShown;

    PaneParts() {
        // One page for each of the twelve captions below, so a page and its tab share an index:
        // "&Priorities" is the fifth caption, index 4, and the pane's grid is looked for on page
        // 4.
        for (int i = 0; i < 12; ++i) pages->addWidget(new QWidget(pages));
        for (const char *c : {"&Model View", "&Numerical", "&Verbal", "&Graphical", "&Priorities", "&Synthesis", "-&Values",
                              "-&Formulas", "&Data Grid", "-&Utility Curve", "-&Ratings", "-P&articipants"})
            tabs.AddTab(QString::fromUtf8(c));
    }
};

// The synthesis's first connection makes the pane, as the window's does;
// the cluster shown is never an objective's intensities.
class PaneHost final : public PrioritiesPaneHost {
public:
    // Keeps a reference, so the parts must outlive the host and the pane that holds it.
    explicit PaneHost(PaneParts &parts) : p(parts) {}
    QStackedWidget *TabPages() override { return p.pages; }
    TabStrip *Tab1() override { return &p.tabs; }
    ToolbarControl *tlbMain() override { return &p.bar; }
    void ShowHideTab(int tab, bool show) override {
        if (show) p.tabsShown << tab;
    }
    // Needs p.pane to be set already. The flag lets repeated connections through this host create
    // the pane once.
    void subConnectSynthesisEvents() override {
        if (!mConnected) p.pane->subCreatePrioritiesPane();
        mConnected = true;
    }
    // Read live from the window, so a test that resizes the window changes what the pane sees at
    // its next layout.
    int width() const override { return p.window.width(); }
    bool comparingIntensities() override { return false; }

private:
    PaneParts &p;
    bool mConnected = false;
};

// The fixture every test starts from: a model whose tree holds only the goal N1, and a created but
// unfilled pane. Tests add nodes or alternatives, then call show() to fill the grid.
struct Pane {
    QvTest::ModelAndTree model;
    ModelContext &m = *model.context;
    PaneParts parts;
    // Must stay below model, m and parts: members are built in declaration order and this one uses
    // all three. Being last, it is also destroyed first, while they still exist.
    PrioritiesPane pane{m, std::make_unique<PaneHost>(parts), &parts.window};

    Pane() {
        // Set before the pane is created, since the host reaches the pane through this pointer.
        parts.pane = &pane;
        parts.pane->subCreatePrioritiesPane();
        node(QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
    }
    // A node in the tree and its definition, without a priority record.
    void node(const QString &parent, const QString &key, const QString &text, bool structuralAdjust = false) {
        QvTest::addNode(m, parent, key, text, 0, false);
        // The definition is looked up by key, so addNode has to come first.
        m.store().mcNodeDefs.Item(key).StructuralAdjust = structuralAdjust;
    }
    void alt(const QString &aid, const QString &name) { QvTest::addAlternative(m, aid, name); }
    // Shows the cluster under key with these element keys and priorities, as
    // the calculate command hands them over.
    void show(const QString &key, const QStringList &elements, const QList<double> &priorities, float incon = 0,
              int missing = 0) {
        // The cluster's key is not among the arguments of ShowPriorities, so the tree selection
        // carries it and must be set before the fill.
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(key));
        // Starts with one empty entry so that element keys count from 1 while the priorities count
        // from 0: N2 and N3 give {"", "N2", "N3"} beside two priorities.
        std::vector<QString> keys(1);
        for (const QString &e : elements) keys.push_back(e);
        QVariantList list;
        // Handed over in single precision, which is why bars such as 60 and 40 are compared with a
        // tolerance.
        for (double p : priorities) list << QVariant(float(p));
        pane.ShowPriorities(int(priorities.size()), list, incon, missing, keys);
    }
    FlexGrid *g() { return pane.flxPriorities; }
    QString t(int r, int c) { return g()->TextMatrix(r, c); }
    double bar(int r) { return g()->Cell(flexcpFloodPercent, r, 3).toDouble(); }
    // The element rows' names, priorities and positions, top to bottom.
    QStringList rows() {
        QStringList out;
        // Row 0 is the heading and row 1 the path, so n elements fill rows 2 to n + 1; three
        // elements are rows 2 to 4.
        for (int r = 2; r <= pane.mNumPrioritiesShown + 1; ++r)
            out << t(r, 0) + QLatin1Char('|') + t(r, 1) + QLatin1Char('|') + t(r, 2);
        return out;
    }
    // A goal with n children N2.. named C1.., and the cluster shown.
    void children(int n, float incon, int missing, bool structuralAdjust = false) {
        // N1 exists since the constructor; its flag is set before show() so that the fill finds
        // it.
        m.store().mcNodeDefs.Item(QStringLiteral("N1")).StructuralAdjust = structuralAdjust;
        QStringList keys;
        QList<double> p;
        for (int i = 1; i <= n; ++i) {
            keys << QStringLiteral("N%1").arg(i + 1);
            node(QStringLiteral("N1"), keys.last(), QStringLiteral("C%1").arg(i));
            // Equal shares that add up to 1, as the footer tests care about the number of elements
            // and not their values.
            p << 1.0 / n;
        }
        show(QStringLiteral("N1"), keys, p, incon, missing);
    }
};

} // namespace

// Each test function, and each data row, builds its own Pane, so no model, sort order or checked
// box carries over.
class tst_PrioritiesPane : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void footerLines_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<float>("incon");
        QTest::addColumn<int>("missing");
        QTest::addColumn<bool>("adjust");
        QTest::addColumn<QStringList>("footer");   // rows n + 2 .. n + 4
        QTest::newRow("15 elements, ratio 0") << 15 << 0.0f << 0 << false
            << QStringList{" Inconsistency = 0", "      with 0  missing judgments.", ""};
        // With 16 elements both the ratio of 0.2 and the structural adjustment line are left out,
        // although the flag is on. The missing line moves up to the first footer row and the other
        // two stay blank.
        QTest::newRow("16 elements: missing line only") << 16 << 0.2f << 3 << true
            << QStringList{"       3  missing judgments.", "", ""};
        QTest::newRow("ratio 0.004") << 3 << 0.004f << 0 << false
            << QStringList{" Inconsistency = 0.004", "      with 0  missing judgments.", ""};
        QTest::newRow("ratio 0.00123") << 3 << 0.00123f << 0 << false
            << QStringList{" Inconsistency = 0.00123", "      with 0  missing judgments.", ""};
        // A ratio of this size is shown with two decimals, 0.0712 as 0.07, while the small ratios
        // 0.004 and 0.00123 above keep all their digits.
        QTest::newRow("ratio 0.0712") << 3 << 0.0712f << 0 << false
            << QStringList{" Inconsistency = 0.07", "      with 0  missing judgments.", ""};
        // Exactly one missing judgment takes the singular, and 0.1 is padded to 0.10.
        QTest::newRow("ratio 0.1, one missing") << 3 << 0.1f << 1 << false
            << QStringList{" Inconsistency = 0.10", "      with 1  missing judgment.", ""};
        QTest::newRow("structural adjustment") << 2 << 0.0f << 0 << true
            << QStringList{" Inconsistency = 0", "      with 0  missing judgments.", " Structural Adjust is On"};
    }
    void footerLines() {
        QFETCH(int, n);
        QFETCH(float, incon);
        QFETCH(int, missing);
        QFETCH(bool, adjust);
        QFETCH(QStringList, footer);
        Pane p;
        p.children(n, incon, missing, adjust);
        // Two rows above the elements and three footer rows below: 15 elements make 20 rows.
        QCOMPARE(p.g()->Rows(), n + 5);
        QCOMPARE(p.g()->Cols(), 4);
        QCOMPARE(p.pane.mNumPrioritiesShown, n);
        QCOMPARE((QStringList{p.t(n + 2, 1), p.t(n + 3, 1), p.t(n + 4, 1)}), footer);
    }

    void childrenWithPathAndBars() {
        Pane p;
        // The bracketed figures after a name belong to the node's text in the tree; both the path
        // and the element list are expected without them.
        p.node("N1", "N2", "Location (L: .600 G: .600)");
        p.node("N2", "N3", "Commute");
        p.node("N3", "N4", "Cost (L: .500)");
        p.node("N3", "N5", "Access");
        p.node("N3", "N6", "A name that is much longer than thirty characters");
        p.show("N3", {"N4", "N5", "N6"}, {0.5, 0.3, 0.2});
        QCOMPARE(p.t(0, 1), QStringLiteral("Priorities with respect to: "));
        // The whole path is one cell, its levels parted by carriage returns and each indented
        // three spaces more than the one before.
        QCOMPARE(p.t(1, 1), QStringLiteral("Goal\r      >Location\r         >Commute"));
        // A long name is kept whole: the pane elides it in its column (whole
        // in its tooltip) and a printout wraps it, neither cuts it short.
        QCOMPARE(p.rows(), (QStringList{"1|Cost|.500", "2|Access|.300", "3|A name that is much longer than thirty characters|.200"}));
        // Bars are relative to the largest priority: .5 fills the cell, .3 / .5 gives 60 and .2 /
        // .5 gives 40.
        QCOMPARE(p.bar(2), 100.0);
        QVERIFY(qAbs(p.bar(3) - 60.0) < 1e-4);
        QVERIFY(qAbs(p.bar(4) - 40.0) < 1e-4);
        QCOMPARE(p.g()->Cell(flexcpFontBold, 2, 1).toBool(), true);
        QCOMPARE(p.g()->Cell(flexcpForeColor, 2, 1).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(p.g()->Cell(flexcpFloodColor, 2, 3).value<QColor>(), QColor(0, 0, 102));
        // Only the model owner, participant 0: no name at the top right.
        QCOMPARE(p.t(0, 3), QString());
        QCOMPARE(p.parts.tabs.CurrTab(), 4);
        QCOMPARE(p.parts.pages->widget(4)->findChild<FlexGrid *>(QStringLiteral("flxPriorities")), p.g());
    }

    void normalizeAndSortKeepValuesInTheirRows() {
        Pane p;
        p.node("N1", "N2", "Beta");
        p.node("N1", "N3", "Alpha");
        p.node("N1", "N4", "Gamma");
        p.show("N1", {"N2", "N3", "N4"}, {0.3, 0.2, 0.5});
        p.pane.chkNormalize->setChecked(true);
        // setChecked() does not emit clicked(), so the handler is called by hand.
        p.pane.chkNormalize_Click();
        // Normalizing divides by the largest value, not by the sum: .3 / .5 = .600, .2 / .5 = .400
        // and .5 / .5 = 1.000.
        QCOMPARE(p.rows(), (QStringList{"1|Beta|.600", "2|Alpha|.400", "3|Gamma|1.000"}));
        // Index 1 sorts by priority, largest first; below, 0 sorts by name and 2 restores the
        // original positions.
        p.pane.cmdPrioritiesSort_Click(1);
        QCOMPARE(p.rows(), (QStringList{"3|Gamma|1.000", "1|Beta|.600", "2|Alpha|.400"}));
        QCOMPARE(p.bar(2), 100.0);   // the bar moved with Gamma
        p.pane.chkNormalize->setChecked(false);
        p.pane.chkNormalize_Click();
        // Unchecking after a sort must give each element its own value back. Filling by row number
        // would put Beta's .300 beside Gamma in the top row.
        QCOMPARE(p.rows(), (QStringList{"3|Gamma|.500", "1|Beta|.300", "2|Alpha|.200"}));
        p.pane.cmdPrioritiesSort_Click(0);
        QCOMPARE(p.rows(), (QStringList{"2|Alpha|.200", "1|Beta|.300", "3|Gamma|.500"}));
        p.pane.cmdPrioritiesSort_Click(2);
        QCOMPARE(p.rows(), (QStringList{"1|Beta|.300", "2|Alpha|.200", "3|Gamma|.500"}));
        QVERIFY(qAbs(p.bar(2) - 60.0) < 1e-4);
        // The next fill honours the checked box; the footer stays below the elements.
        p.pane.chkNormalize->setChecked(true);
        p.show("N1", {"N2", "N3", "N4"}, {0.25, 0.25, 0.5});
        QCOMPARE(p.rows(), (QStringList{"1|Beta|.500", "2|Alpha|.500", "3|Gamma|1.000"}));
        // Row 5 is n + 2 for three elements, the first footer row.
        QCOMPARE(p.t(5, 1), QStringLiteral(" Inconsistency = 0"));
    }

    void allZeroGetsNoBars() {
        Pane p;
        p.node("N1", "N2", "A");
        p.node("N1", "N3", "B");
        p.pane.chkNormalize->setChecked(true);
        // The largest value is 0 here, so there is nothing to divide by. With the box checked,
        // both this fill and the click below must still yield .000.
        p.show("N1", {"N2", "N3"}, {0, 0});
        QCOMPARE(p.rows(), (QStringList{"1|A|.000", "2|B|.000"}));
        QCOMPARE(p.bar(2), 0.0);
        p.pane.chkNormalize_Click();
        QCOMPARE(p.t(2, 2), QStringLiteral(".000"));
    }

    void hiddenIdealAlternative_data() {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("childrenCluster");
        QTest::addColumn<QStringList>("rows");
        // The hidden alternative keeps its row with all three cells blank, hence "||", and the
        // others keep positions 2 and 3. Their shares are rescaled to add up to 1: .3 / (.3 + .2)
        // = .600 and .2 / .5 = .400.
        QTest::newRow("alternatives, A0 hidden") << true << false << QStringList{"||", "2|Alt one|.600", "3|Alt two|.400"};
        QTest::newRow("alternatives, A0 shown") << false << false
                                                << QStringList{"1|Ideal|.500", "2|Alt one|.300", "3|Alt two|.200"};
        // Hiding applies to alternatives only; in a cluster of child nodes the first element stays
        // and nothing is rescaled.
        QTest::newRow("children listed complete") << true << true << QStringList{"1|X|.500", "2|Y|.300", "3|Z|.200"};
    }
    void hiddenIdealAlternative() {
        QFETCH(bool, hide);
        QFETCH(bool, childrenCluster);
        QFETCH(QStringList, rows);
        Pane p;
        p.alt("A0", "Ideal");
        // The surrounding blanks are deliberate: the rows expect the name trimmed.
        p.alt("A1", " Alt one ");
        p.alt("A2", "Alt two");
        p.m.mHideIdealAlternative = hide;
        p.node("N1", "N2", "Objective");
        if (childrenCluster) {
            // The digit in the key picks the letter: N3 gives X, N4 gives Y and N5 gives Z.
            for (const char *k : {"N3", "N4", "N5"}) p.node("N2", k, QString(QChar('X' + (k[1] - '3'))));
            p.show("N2", {"N3", "N4", "N5"}, {0.5, 0.3, 0.2});
        } else {
            p.show("N2", {"A0", "A1", "A2"}, {0.5, 0.3, 0.2});
        }
        QCOMPARE(p.rows(), rows);
        if (hide && !childrenCluster) {
            // Row 2 is the blank one, so the largest visible element is in row 3. Normalizing then
            // works on the rescaled shares: .4 / .6 = .667.
            QCOMPARE(p.bar(3), 100.0);
            p.pane.chkNormalize->setChecked(true);
            p.pane.chkNormalize_Click();
            QCOMPARE(p.rows(), (QStringList{"||", "2|Alt one|1.000", "3|Alt two|.667"}));
        }
    }

    void participantName() {
        Pane p;
        ToolbarControl *bar = &p.parts.bar;
        // The toolbar starts without tools, so the participant combo is added before it is used.
        if (!bar->ToolExists(QStringLiteral("ID_cmbPerson"))) bar->AddTool(QStringLiteral("ID_cmbPerson"), QString(), ToolKind::Combo);
        ToolCombo box = bar->Tools(QStringLiteral("ID_cmbPerson")).ComboBox();
        box.Clear();
        box.AddItem(QStringLiteral("Facilitator"));
        box.setListIndex(0);
        p.node("N1", "N2", "A");
        p.node("N1", "N3", "B");
        p.show("N1", {"N2", "N3"}, {0.5, 0.5});
        QCOMPARE(p.t(0, 3), QString());
        box.AddItem(QStringLiteral("Dana"));
        box.setListIndex(1);
        // Filled again with the same numbers, so the only difference is the participant now
        // chosen, at index 1.
        p.show("N1", {"N2", "N3"}, {0.5, 0.5});
        QCOMPARE(p.t(0, 3), QStringLiteral("Dana"));
        QCOMPARE(p.g()->Cell(flexcpAlignment, 0, 3).toInt(), int(flexAlignRightCenter));
    }

    void layoutOfANarrowGrid() {
        Pane p;
        p.node("N1", "N2", "A");
        p.node("N1", "N3", "B");
        p.show("N1", {"N2", "N3"}, {0.5, 0.5});
        p.parts.window.resize(1000, 700);
        p.g()->resize(200, 300);   // far narrower than a third of the window
        // Qt holds back resize events for a widget that is not shown, so the layout handler is
        // called directly.
        p.pane.vsELCalculatedPriorities_ResizeChildren();
        // The bar column is measured from the window's width, not the grid's. At 15 twips a pixel,
        // 1000 pixels are 15000 twips and the column 4950, more than the whole 3000 of the grid,
        // which leaves the name column nothing.
        const int third = int(std::lround(0.33 * Twips::fromPixelsX(1000)));
        QCOMPARE(p.g()->ColWidth(3), third);
        QCOMPARE(p.g()->ColWidth(1), 0);   // never below 0
        // Stretching the last column would override the width just checked.
        QVERIFY(!p.g()->ExtendLastCol());
        // The path row holds its levels plus three lines.
        const int h = int(Twips::fromPixelsY(QFontMetrics(p.g()->font()).height()));
        // The path is only the goal, one level, so 1 + 3 = 4 lines; the few twips of slack absorb
        // rounding.
        QVERIFY(qAbs(p.g()->RowHeight(1) - 4 * h) <= 4);
        // A grid that does not match the last fill is left alone.
        p.g()->setRows(3);
        p.g()->setColWidth(3, 123);
        p.pane.vsELCalculatedPriorities_ResizeChildren();
        QCOMPARE(p.g()->ColWidth(3), 123);
    }

    void sortButtonsAndScrollTip() {
        Pane p;
        p.node("N1", "N2", "B");
        p.node("N1", "N3", "A");
        p.show("N1", {"N2", "N3"}, {0.4, 0.6});
        // Real clicks, unlike the direct handler calls in the other tests, also check that each
        // button is connected to its own sort index.
        QTest::mouseClick(p.pane.cmdPrioritiesSort[1], Qt::LeftButton);
        QCOMPARE(p.rows(), (QStringList{"2|A|.600", "1|B|.400"}));
        QTest::mouseClick(p.pane.cmdPrioritiesSort[2], Qt::LeftButton);
        QCOMPARE(p.rows(), (QStringList{"1|B|.400", "2|A|.600"}));
        p.g()->setTextMatrix(2, 1, QStringLiteral("  padded  "));
        // The tip comes from the name cell of the row passed in, with its blanks trimmed.
        p.pane.flxPriorities_BeforeScrollTip(2);
        QCOMPARE(p.g()->ScrollTipText(), QStringLiteral("padded"));
    }
};

QV_TEST_MAIN(tst_PrioritiesPane)

} // namespace tests_prioritiespane
#include "tst_prioritiespane.moc"
