// The alternatives plot window over the filled data grid of a model: no
// alternatives, the priorities chart (selections, column values, missing
// records, labels, palette, visible range, titles, the window's own totals),
// the single alternative chart, benefits against costs with its name labels,
// the toolbar of each kind, the range boxes and Apply, and the placement.
#include "../datagrid/DataGridModel.h"
#include "NullHostsPlot.h"

#include "common/Globals.h"
#include "common/Registry.h"
#include "datagrid/DataGridTotals.h"
#include "hierarchy/plot/frmPlotAlternatives.h"
#include "platform/tabs/TabStrip.h"
#include "platform/twips.h"
#include "model/ModelStore.h"

#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <functional>

namespace tests_plotalternatives {

namespace {

using Look = std::function<void(frmPlotAlternatives &)>;

// A model with no alternatives, over the data grid's null host.
struct Bare : ModelTree, QvTest::DataGridModelParts {
    // Bases are built in the order they are listed, so the model that comes with ModelTree exists
    // by the time the grid's parts take it. Swapping the two bases would hand over a model not yet
    // built.
    Bare() : QvTest::DataGridModelParts(model) {}
};

// The data grid is the view shown, as when the plot is asked from there:
// the strip is put on its page without running the switch, which would
// fill the grid again over what the test set up.
void onDataGrid(TabStrip &tabs) {
    // The blocker drops the strip's signals until the function returns, so a later tab change by
    // the test or the code is signalled again.
    const QSignalBlocker quiet(&tabs);
    tabs.setCurrTab(8);
}

// The plot of a kind asked of the model, over its grid.
template <class F> void subPlotAlternatives(F &f, int kind) {
    // A template, because both Bare and Grid are passed here; f must offer model, mCommands and
    // parts. Kind 1 is the priorities chart, 2 the single alternative, 3 benefits against costs.
    QvTest::PlotRequest ask;
    ask.kind = kind;
    PlotAlternatives::subPlotAlternatives(f.model, QvTest::nullPlotAlternativesHost(ask, *f.mCommands, f.parts));
}

// Opens the plot of a kind from the data grid and looks at it while it is open.
void plot(Grid &f, int kind, const Look &look) {
    // The tab is set before the request, so that the plot is asked with the grid as the view
    // shown. Which column or row is current is left to the caller.
    onDataGrid(f.Tab1);
    QvTest::Prompts p;
    // The checks in look run inside the dialog handler. If the window never opened they would be
    // skipped without a trace, so seen records that the handler ran.
    bool seen = false;
    // The expectation has to stand before the request below, because the handler runs while that
    // call is still in progress. The cast inside it relies on the dialog's name matching its
    // class.
    p->expectDialog(QStringLiteral("frmPlotAlternatives"), true, [&](QDialog &d) {
        seen = true;
        look(static_cast<frmPlotAlternatives &>(d));
    });
    subPlotAlternatives(f, kind);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(seen);
}

// The plot of this kind refused with the message.
template <class F> void refused(F &f, int kind, const QString &message) {
    onDataGrid(f.Tab1);
    QvTest::Prompts p;
    // Only the message is expected, with its exact text; no dialog is announced, unlike in plot().
    p->expectMessage(Prompt::vbOK, message);
    subPlotAlternatives(f, kind);
    QV_VERIFY_PROMPTS(p);
}

// The y values in the order of the points; the x positions are dropped, so tests that care about
// them read the series or the axis instead.
QList<double> values(frmPlotAlternatives &w) {
    QList<double> out;
    for (const QPointF &p : w.series()->points()) out << p.y();
    return out;
}

// Takes a grid row, not an alternative's number: alternative k stands in row k + 1, so Tower, Park
// and Loft are rows 2, 3 and 4.
void check(Grid &f, int row, bool on) {
    f.g.setCell(flexcpChecked, row, f.model.mposAlts, int(on ? flexChecked : flexUnchecked));
}

// The texts that the chart's scene shows, as the user reads them.
QStringList shownTexts(QChart *chart) {
    QStringList out;
    // The chart must already be in a scene. QGraphicsSimpleTextItem does not derive from
    // QGraphicsTextItem, so the name labels of the benefits chart are not among these texts.
    for (QGraphicsItem *i : chart->scene()->items())
        if (auto *t = dynamic_cast<QGraphicsTextItem *>(i)) out << t->toPlainText();
    return out;
}

} // namespace

// Each test builds its own model and opens the window through plot(), so the tests share no grid.
// What they do share is process-wide: the totals in gDataGridTotals and the stored window
// settings. A slot ending in _data supplies the rows for the test of the same name.
class tst_PlotAlternatives : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noAlternatives() {
        Bare f;
        f.node(QString(), "N1", "Goal", 1, true);
        refused(f, 1, QStringLiteral(" No alternatives"));
    }

    void prioritiesChart() {
        Grid f;
        f.fill();
        // The grid's current column decides what kind 1 plots; on the totals column the chart is
        // titled "Total".
        f.g.setCol(f.model.mposTotals);
        QList<double> totals;
        // The plotted values are copied out, since the window is to be used only inside the look,
        // while the comparison with the cells follows after it closes.
        plot(f, 1, [&](frmPlotAlternatives &w) {
            QCOMPARE(w.series()->count(), 3);   // all checked: every alternative
            QCOMPARE(w.pointLabels(), (QStringList{"Tower", "Park", "Loft"}));
            QCOMPARE(w.chart()->title(), QStringLiteral("Total"));
            QCOMPARE(w.valueAxis()->titleText(), QStringLiteral("Priorities"));
            QCOMPARE(w.pointAxis()->titleText(), QStringLiteral("Alternatives"));
            QCOMPARE(w.txtFrom->text(), QStringLiteral("1"));
            QCOMPARE(w.txtTo->text(), QStringLiteral("3"));
            totals = values(w);
        });
        // The totals as computed; the cells show them rounded.
        for (int k = 1; k <= 3; ++k)
            QVERIFY(qAbs(totals[k - 1] - Globals::fcnToSingle(f.g.TextMatrix(k + 1, f.model.mposTotals))) < 0.001);
        // Two checked: those two, in the model's order.
        check(f, 4, true);
        check(f, 2, true);
        // Row 3 is Park. With it cleared, alternatives 1 and 3 remain, and the labels close up to
        // two instead of leaving a gap.
        check(f, 3, false);
        plot(f, 1, [&](frmPlotAlternatives &w) { QCOMPARE(w.pointLabels(), (QStringList{"Tower", "Loft"})); });
        // None checked: every alternative again.
        for (int row = 2; row <= 4; ++row) check(f, row, false);
        plot(f, 1, [&](frmPlotAlternatives &w) { QCOMPARE(w.series()->count(), 3); });
    }

    void columnValuesAndMissingRecords() {
        Grid f;
        f.fill();
        // The key is the alternative's ID followed by the node's ID. The removal comes after
        // fill(), so the window meets a record that is really absent and must plot 0 for it,
        // keeping Park's place between the others.
        f.model.store().mcAltsValues.Remove(QStringLiteral("A2N4"));   // Park has no value under Fit
        f.g.setCol(f.col("N4"));
        f.select("N4");
        plot(f, 1, [&](frmPlotAlternatives &w) {
            // The plotted figures have single precision, so the expected ones are narrowed in the
            // same way: float(0.6), for example, is about 0.60000002 as a double and not equal to
            // 0.6.
            QCOMPARE(values(w), (QList<double>{float(0.1234567891), 0, 0}));
            QCOMPARE(w.chart()->title(), QStringLiteral("Fit"));
            // One value other than zero is enough: Tower's 0.123 counts although the other two are
            // 0.
            QVERIFY(!w.allValuesZero());
        });
    }

    // The tree beside the grid may have another node selected than the
    // grid's current column: the title still names the column's objective,
    // as the tree shows it, whose values are plotted.
    void titleNamesTheColumnsNode_data() {
        QTest::addColumn<QString>("selected");
        // The three rows differ in the selected node alone and expect the same title and values,
        // which shows that the selection has no say.
        QTest::newRow("the goal") << QStringLiteral("N1");
        QTest::newRow("another objective") << QStringLiteral("N2");
        QTest::newRow("the column's objective") << QStringLiteral("N4");
    }
    void titleNamesTheColumnsNode() {
        QFETCH(QString, selected);
        Grid f;
        f.fill();
        // The tree's text is made to differ from the plain name "Fit", so the title can only match
        // if it was taken from the tree.
        f.tn(QStringLiteral("N4")).setText(QStringLiteral("Fit (L: .200)"));
        f.g.setCol(f.col("N4"));
        f.select(selected);
        plot(f, 1, [&](frmPlotAlternatives &w) {
            QCOMPARE(w.chart()->title(), QStringLiteral("Fit (L: .200)"));
            QCOMPARE(values(w), (QList<double>{float(0.1234567891), 0, 0}));
        });
    }

    void labelsPaletteAndVisibleRange_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("to");
        // These two counts stand on either side of the limit: up to 15 alternatives are all in
        // view at first, while from 16 the view opens on the first 10.
        QTest::newRow("15") << 15 << "15";
        QTest::newRow("16") << 16 << "10";
    }
    void labelsPaletteAndVisibleRange() {
        QFETCH(int, count);
        QFETCH(QString, to);
        Grid f;
        // The grid already has three alternatives, so numbering starts at 4 and count is the
        // total. The blanks around the name test the label: leading ones are removed, then 15
        // characters are kept, giving "An alternative " with its last blank.
        for (int k = 4; k <= count; ++k) f.alt(QStringLiteral("A%1").arg(k), QStringLiteral("  An alternative named %1 ").arg(k));
        f.fill();
        f.g.setCol(f.model.mposTotals);
        plot(f, 1, [&](frmPlotAlternatives &w) {
            QCOMPARE(w.series()->count(), count);
            QCOMPARE(w.pointLabels().last(), QStringLiteral("An alternative "));
            QCOMPARE(w.txtTo->text(), to);
            // Points stand at 1, 2, 3 and so on, and the axis leaves half a unit on either side.
            // With 10 in view it runs from 0.5 to 10.5.
            QCOMPARE(w.pointAxis()->min(), 0.5);
            QCOMPARE(w.pointAxis()->max(), to.toInt() + 0.5);
            // Point indexes start at 0, so this is the second point. Its colour is the one that
            // palette entry 16 gives below.
            QCOMPARE(w.series()->pointConfiguration(1).value(QXYSeries::PointConfiguration::Color).value<QColor>(),
                     QColor(0, 0, 128));
        });
        QCOMPARE(frmPlotAlternatives::paletteColor(0), QColor(0, 0, 0));
        QCOMPARE(frmPlotAlternatives::paletteColor(15), QColor(255, 255, 255));
        QCOMPARE(frmPlotAlternatives::paletteColor(16), QColor(0, 0, 128));
        QCOMPARE(frmPlotAlternatives::paletteColor(29), QColor(255, 255, 0));
        // Index 30 lies just past the last entry checked above and gives black again, like entry
        // 0.
        QCOMPARE(frmPlotAlternatives::paletteColor(30), QColor(0, 0, 0));
    }

    // The value axis runs to a round number above the largest value, its
    // marks at round steps.
    void roundValueAxis_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<QString>("marks");
        // A value of exactly 1.0 still gets a further step above it, up to 1.25, so the highest
        // point does not touch the top edge.
        QTest::newRow("1.0") << 1.0 << "0.00 0.25 0.50 0.75 1.00 1.25";
        QTest::newRow("0.6") << 0.6 << "0.0 0.2 0.4 0.6 0.8";
        QTest::newRow("0.0312") << 0.0312 << "0.00 0.01 0.02 0.03 0.04";
        // With nothing above zero there is no largest value to scale by, and the axis falls back
        // to 0 to 1 so that it still has a length.
        QTest::newRow("all zero") << 0.0 << "0.0 0.2 0.4 0.6 0.8 1.0";
    }
    void roundValueAxis() {
        QFETCH(double, top);
        QFETCH(QString, marks);
        Grid f;
        f.fill();
        f.g.setCol(f.col("N4"));
        f.select("N4");
        // The record is changed after fill(), so the cell keeps its old figure and the chart has
        // to read the stored value. The other alternatives have 0 under this objective, which
        // makes top the largest value.
        f.model.store().mcAltsValues.Item("A1N4").Value = top;
        plot(f, 1, [&](frmPlotAlternatives &w) {
            QValueAxis *y = w.valueAxis();
            QCOMPARE(y->min(), 0.0);
            QStringList shown;
            // Ticks include both ends, so there is one interval fewer than ticks: 0 to 0.8 with 5
            // ticks gives 0.8 / 4 = 0.2. Each mark is then printed with the axis's own format,
            // which also checks the number of decimals.
            const double step = (y->max() - y->min()) / (y->tickCount() - 1);
            for (int i = 0; i < y->tickCount(); ++i)
                shown << QString::asprintf(qPrintable(y->labelFormat()), y->min() + i * step);
            QCOMPARE(shown.join(QLatin1Char(' ')), marks);
            QVERIFY(y->max() >= top);
        });
    }

    // Of many alternatives the point axis lays out the labels of the points
    // in view only, and follows the view; the names are shown whole.
    void labelsOfThePointsInView() {
        Grid f;
        // These names share their first 15 characters, so their labels all read "Downtown tower ".
        // The tests below therefore count labels and do not tell them apart.
        for (int k = 4; k <= 300; ++k) f.alt(QStringLiteral("A%1").arg(k), QStringLiteral("Downtown tower %1").arg(k));
        f.fill();
        f.g.setCol(f.model.mposTotals);
        plot(f, 1, [&](frmPlotAlternatives &w) {
            // The window keeps a label for every alternative, while shownPointLabels() has those
            // in view: the first 10 here, as there are more than 15 points.
            QCOMPARE(w.pointLabels().size(), 300);
            QCOMPARE(w.shownPointLabels(),
                     (QStringList{"Tower", "Park", "Loft", "Downtown tower ", "Downtown tower ", "Downtown tower ",
                                  "Downtown tower ", "Downtown tower ", "Downtown tower ", "Downtown tower "}));
            // Both ends belong to the range, so 296 to 300 leaves 5 labels.
            w.txtFrom->setText(QStringLiteral("296"));
            w.txtTo->setText(QStringLiteral("300"));
            w.cmdApply_Click();
            QCOMPARE(w.shownPointLabels().size(), 5);
            w.resize(900, 600);
            w.show();
            // The labels get their final text when the chart is laid out, so the window is shown
            // and its events are run before the scene is read.
            QApplication::processEvents();
            QStringList texts = shownTexts(w.chart());
            // Zero-width spaces and the blank left at the cut are taken off first, as either would
            // make the comparison with "Downtown tower" fail.
            for (QString &t : texts) t = t.remove(QChar(0x200B)).trimmed();
            QCOMPARE(texts.count(QStringLiteral("Downtown tower")), 5);   // whole, never cut to "Downtown t..."
            for (const QString &t : texts) QVERIFY2(!t.endsWith(QStringLiteral("...")), qPrintable(t));
            w.grab().save(QStringLiteral("/tmp/views-plot.png"));
        });
    }

    void namesAreText() {
        Grid f;
        f.alt("A4", "<b>x");
        f.fill();
        f.g.setCol(f.model.mposTotals);
        plot(f, 1, [&](frmPlotAlternatives &w) {
            w.resize(900, 600);
            w.show();
            QApplication::processEvents();
            // A name read as markup would come back from toPlainText() as a bare "x". Finding the
            // tag in the text shows that it was drawn as typed.
            QVERIFY2(shownTexts(w.chart()).contains(QStringLiteral("<b>x")), qPrintable(shownTexts(w.chart()).join('|')));
        });
    }

    void ownModelsTotals() {
        Grid a, b;
        b.value("A1", "N2", 0.1);
        b.value("A2", "N2", 0.9);
        a.fill();
        b.fill();   // the process-wide totals are now b's
        a.g.setCol(a.model.mposTotals);
        // Row 3 is the second alternative: index 1 in the plotted values, which count from 0, and
        // index 2 in gDataGridTotals.
        const QString shownA = a.g.TextMatrix(3, a.model.mposTotals);
        plot(a, 1, [&](frmPlotAlternatives &w) {
            QCOMPARE(float(values(w)[1]), Globals::fcnToSingle(shownA));
        });
        // Makes the check above mean something: if both models had the same total here, plotting
        // the wrong one would pass unnoticed.
        QVERIFY(Globals::fcnToSingle(shownA) != float(gDataGridTotals.at(2)));
    }

    void singleAlternative() {
        Grid f;
        f.fill();
        f.g.setRow(2);   // Tower
        plot(f, 2, [&](frmPlotAlternatives &w) {
            // The objectives run from the last to the first, with Price (N2) at the end; the
            // values below follow the same order.
            QCOMPARE(w.pointLabels(), (QStringList{"Misc", "Fit", "Quality", "Price"}));
            QCOMPARE(values(w), (QList<double>{0, float(0.1234567891), 1.0, float(0.6)}));
            QCOMPARE(w.chart()->title(), QStringLiteral("Tower"));
            QCOMPARE(w.pointAxis()->titleText(), QStringLiteral("Covering Objectives"));
            QCOMPARE(w.fraViewAlts->title(), QStringLiteral("View Objectives"));
            QCOMPARE(w.toolbarCommands(), (QStringList{"Print", "Copy"}));
        });
        // The current row picks the alternative for kind 2, and row 1 holds none, so the request
        // ends in a message instead of a window.
        f.g.setRow(1);   // a heading row
        refused(f, 2, QStringLiteral("Select an alternative's row"));
    }

    void benefitsVsCosts() {
        Grid f;
        f.fill();
        check(f, 2, false);   // checked or not, every alternative is plotted
        const double costs[] = {10, 100, 40};
        for (int k = 1; k <= 3; ++k) f.g.setTextMatrix(k + 1, f.model.mposCosts, QString::number(costs[k - 1]));
        // The totals are written into the cells as text after fill(), and the chart takes them
        // from there. A benefit is the total times 100, so "0.5" becomes 50, and "x", which is no
        // number, counts as 0.
        f.g.setTextMatrix(2, f.model.mposTotals, QStringLiteral("0.5"));
        f.g.setTextMatrix(3, f.model.mposTotals, QStringLiteral("0.3"));
        f.g.setTextMatrix(4, f.model.mposTotals, QStringLiteral("x"));
        plot(f, 3, [&](frmPlotAlternatives &w) {
            QCOMPARE(w.series()->count(), 3);
            QCOMPARE(w.series()->at(0), QPointF(10, 50));
            QCOMPARE(w.series()->at(2), QPointF(40, 0));
            // The axes leave room beyond the largest figures: 50 * 1.1 = 55 for benefits and 100 *
            // 1.3 = 130 for costs.
            QCOMPARE(w.valueAxis()->max(), 55.0);
            QCOMPARE(w.pointAxis()->max(), 130.0);
            // The boxes are numbered from 1: cost from and to, then benefit from and to.
            QCOMPARE(w.txtZoomIn[2]->text(), QStringLiteral("130"));
            QCOMPARE(w.txtZoomIn[4]->text(), QStringLiteral("55"));
            QCOMPARE(w.chart()->title(), QStringLiteral("Benefits vs Costs"));
            QCOMPARE(w.toolbarCommands(), (QStringList{"Print", "Copy", "Close", "Help"}));
            // isVisibleTo() tells whether the frame would show along with its window, so the check
            // holds even before show() is called.
            QVERIFY(!w.fraViewAlts->isVisibleTo(&w));
            // Labels follow their points when the chart is resized.
            w.show();
            QApplication::processEvents();
            QGraphicsSimpleTextItem *park = w.nameLabels().at(1);
            QCOMPARE(park->text(), QStringLiteral("Park"));
            // The point's place is worked out afresh on each call, so the same test serves before
            // and after the resize. The 30 pixels allow for the label's offset from its point.
            auto near = [&] {
                const QPointF at = w.chart()->mapToPosition(QPointF(100, 30), w.series());
                return (park->pos() - at).manhattanLength() < 30;
            };
            QVERIFY(near());
            w.resize(w.width() + 200, w.height() + 100);
            QApplication::processEvents();
            QVERIFY(near());
            // Scrolling right past Tower (cost 10) hides its label; back shows it.
            w.pointAxis()->setRange(20, 150);
            // A label out of view is emptied, not removed, so Park stays at index 1 and Tower's
            // text can return to the same item.
            QCOMPARE(w.nameLabels().at(0)->text(), QString());
            QCOMPARE(w.nameLabels().at(1)->text(), QStringLiteral("Park"));
            w.pointAxis()->setRange(0, 130);
            QCOMPARE(w.nameLabels().at(0)->text(), QStringLiteral("Tower"));
        });
    }

    void zeroCosts() {
        Grid f;
        f.fill();
        for (int k = 1; k <= 3; ++k) f.g.setTextMatrix(k + 1, f.model.mposCosts, QStringLiteral("0"));
        plot(f, 3, [&](frmPlotAlternatives &w) {
            // The room on the cost axis is a factor, so with a largest cost of 0 the axis ends at
            // 0 too.
            QCOMPARE(w.pointAxis()->max(), 0.0);
            QCOMPARE(w.txtZoomIn[2]->text(), QStringLiteral("0"));
        });
    }

    void toolbarAndRedraw() {
        Grid f;
        f.fill();
        f.g.setCol(f.col("N2"));
        f.select("N2");
        f.tool("ID_ViewDataTotalCost_1", ToolKind::StateButton).setState(1);
        plot(f, 1, [&](frmPlotAlternatives &w) {
            QCOMPARE(w.toolbarCommands(), (QStringList{"Totals Column", "Current Column", "Print", "Copy", "Close", "Help"}));
            QCOMPARE(w.chart()->title(), QStringLiteral("Price"));
            // A changed box that has not been applied: the redraw by the toolbar command must put
            // it back to 1.
            w.txtFrom->setText(QStringLiteral("2"));
            // Commands count from 1 in toolbar order, so 1 is "Totals Column" and 2 is "Current
            // Column".
            w.cfxPlotAlts_ToolCommand(1);
            QCOMPARE(w.chart()->title(), QStringLiteral("Total"));
            QCOMPARE(w.txtFrom->text(), QStringLiteral("1"));
            // Showing the totals does not lose the column the window was opened on; this command
            // brings Price back with its values.
            w.cfxPlotAlts_ToolCommand(2);
            QCOMPARE(w.chart()->title(), QStringLiteral("Price"));
            QCOMPARE(values(w), (QList<double>{float(0.6), float(0.4), 0}));
        });
        f.g.setCol(f.model.mposTotals);
        // On the totals column itself there is nothing to switch to, so the toolbar leaves that
        // command out.
        plot(f, 1, [&](frmPlotAlternatives &w) { QVERIFY(!w.toolbarCommands().contains("Totals Column")); });
    }

    void typingChecks_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");   // the text kept; differs when refused
        QTest::newRow("a letter") << "12" << "a" << "12";
        QTest::newRow("a lone minus") << "" << "-" << "-";
        QTest::newRow("minus after a digit") << "5" << "-" << "5";
        QTest::newRow("a point") << "1" << "." << "1.";
        // Typing is checked character by character, so a second point passes here; that the whole
        // is no number comes out on leaving the box or on Apply.
        QTest::newRow("two points") << "1." << "." << "1..";
    }
    void typingChecks() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Grid f;
        f.fill();
        plot(f, 1, [&](frmPlotAlternatives &w) {
            QvTest::Prompts p;
            // A row whose text ends as it began stands for a refused character, and that is when
            // the message is due.
            if (after == before) p->expectMessage(Prompt::vbOK, QStringLiteral("Invalid character '%1'").arg(typed));
            // The box passes through its earlier text before the new character arrives, since that
            // text is what a refusal has to restore.
            w.txtFrom->setText(before);
            w.txtFrom->setText(before + typed);
            w.txtRange_Change(w.txtFrom);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(w.txtFrom->text(), after);
            // The cursor must end up behind the last character, also after a refusal, so that
            // typing can go on.
            QCOMPARE(w.txtFrom->cursorPosition(), int(after.size()));
        });
    }

    void leavingAndApply() {
        Grid f;
        for (int k = 4; k <= 12; ++k) f.alt(QStringLiteral("A%1").arg(k), QStringLiteral("Alt %1").arg(k));
        f.fill();
        plot(f, 1, [&](frmPlotAlternatives &w) {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Wrong value"));   // leaving the box
            p->expectMessage(Prompt::vbOK, QStringLiteral("Wrong value"));   // Apply
            w.txtTo->setText(QStringLiteral("1..5"));
            // A result of true means that the text was refused. Apply then checks the box again
            // for itself, hence the second message.
            QVERIFY(w.txtRange_Validate(w.txtTo));
            w.cmdApply_Click();
            QV_VERIFY_PROMPTS(p);
            w.txtFrom->setText(QStringLiteral("3"));
            w.txtTo->setText(QStringLiteral("8"));
            // Both ends get the half unit: 3 to 8 becomes 2.5 to 8.5.
            w.cmdApply_Click();
            QCOMPARE(w.pointAxis()->min(), 2.5);
            QCOMPARE(w.pointAxis()->max(), 8.5);
            // A range that turns over is refused and the axis stays.
            QvTest::Prompts q;
            q->expectMessage(Prompt::vbOK, QStringLiteral("Wrong value"));
            w.txtFrom->setText(QStringLiteral("9"));
            w.txtTo->setText(QStringLiteral("4"));
            w.cmdApply_Click();
            QV_VERIFY_PROMPTS(q);
            QCOMPARE(w.pointAxis()->min(), 2.5);
        });
    }

    void applyAxisRanges_data() {
        QTest::addColumn<QString>("box4");
        QTest::addColumn<double>("xMax");
        QTest::addColumn<double>("yMax");
        QTest::addColumn<bool>("wrong");
        QTest::newRow("all four") << "55" << 130.0 << 55.0 << false;
        // Without box 4 the cost axis is still changed, but ends at 130 * 1.3 = 169, while the
        // benefit axis keeps its range and the message appears. The -1 stands for that unchanged
        // maximum, which is known only once the window is open.
        QTest::newRow("box 4 empty") << "" << 169.0 << -1.0 << true;
    }
    void applyAxisRanges() {
        QFETCH(QString, box4);
        QFETCH(double, xMax);
        QFETCH(double, yMax);
        QFETCH(bool, wrong);
        Grid f;
        f.fill();
        for (int k = 1; k <= 3; ++k) f.g.setTextMatrix(k + 1, f.model.mposCosts, QString::number(10 * k));
        plot(f, 3, [&](frmPlotAlternatives &w) {
            // Read before Apply, as it is the value that the refused row has to find again at the
            // end.
            const double yBefore = w.valueAxis()->max();
            const QString boxes[] = {"0", "130", "0", box4};
            for (int i = 0; i < 4; ++i) w.txtZoomIn[i + 1]->setText(boxes[i]);
            QvTest::Prompts p;
            if (wrong) p->expectMessage(Prompt::vbOK, QStringLiteral("Wrong value"));
            w.cmdApply_Click();
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(w.pointAxis()->min(), 0.0);
            QCOMPARE(w.pointAxis()->max(), xMax);
            QCOMPARE(w.valueAxis()->min(), 0.0);
            QCOMPARE(w.valueAxis()->max(), yMax < 0 ? yBefore : yMax);
        });
    }

    void placementAtClose() {
        // Stored before the window opens, because the size is taken up on opening.
        Registry::subSaveSetting(QStringLiteral("PlotAltsWindow"), QStringLiteral("WindowWidth"), QStringLiteral("999999"));
        Grid f;
        f.fill();
        QRect placed;
        plot(f, 1, [&](frmPlotAlternatives &w) {
            // A stored size wider than the screen gives half the screen.
            const QRect s = w.screen()->availableGeometry();
            QCOMPARE(w.width(), s.width() / 2);
            // A size of its own, different from the one it opened with, so that the stored width
            // can only come from this resize.
            w.resize(500, 400);
            placed = w.geometry();
        });
        // Read after the window has closed, when the width has been written over the 999999 from
        // the start. It is kept in twips, not pixels, hence the conversion of the 500.
        QCOMPARE(Registry::fcnGetSetting(QStringLiteral("PlotAltsWindow"), QStringLiteral("WindowWidth"), QString()),
                 QString::number(qint64(Twips::fromPixelsX(500))));
    }
};

QV_TEST_MAIN(tst_PlotAlternatives)
} // namespace tests_plotalternatives
#include "tst_plotalternatives.moc"
