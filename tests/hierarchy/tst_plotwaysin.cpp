// The alternatives plot opened on the sample, as the facilitator opens it,
// from each place it can be asked from: the model view with the goal or
// another node selected (also after the data grid was left on an
// objective's column), and the data grid on its totals column and on an
// objective's column. Each time the chart shows the figures the model
// gives for that view: the synthesis from the goal, as the pane beside the
// tree shows it, or the grid's column.
#include "SampleWindow.h"
#include "mainwindow/hosts/PlotAlternativesHostOver.h"

#include "common/Globals.h"
#include "engine/ModelSynthesis.h"
#include "engine/Synthesis.h"
#include "hierarchy/plot/frmPlotAlternatives.h"
#include "shell/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "datagrid/DataGridCommands.h"
#include "hierarchy/HierarchyCommands.h"

#include <QtCharts/QChart>
#include <QtCharts/QXYSeries>
#include "hierarchy/ModelNodes.h"

namespace tests_plotwaysin {

namespace {

struct Plotted {
    QString title;
    QList<double> values;
};

Plotted plot(frmMain &m, int kind = 1) {
    Plotted out;
    QvTest::Prompts p;
    p->expectDialog(QStringLiteral("frmPlotAlternatives"), true, [&](QDialog &d) {
        auto &w = static_cast<frmPlotAlternatives &>(d);
        out.title = w.chart()->title();
        for (const QPointF &pt : w.series()->points()) out.values << pt.y();
    });
    m.mPlotWhat = qint16(kind);
    PlotAlternatives::subPlotAlternatives(*modelOf(&m), plotAlternativesHostOver(m));
    [&] { QV_VERIFY_PROMPTS(p); }();
    return out;
}

// The model's synthesis from the goal for every alternative, in the model's
// order, worked out here from the hierarchy and the stored local priorities.
QList<double> synthesisFromGoal(frmMain &m) {
    const Engine::ModelHierarchy mh = Engine::modelHierarchy(m.model().hierarchy(), m.model().mcNodeinfo);
    Synthesis::Alternatives alts;
    QStringList aids;
    for (const QString &aid : m.model().mcAltsActive) {
        aids << aid;
        alts.names << m.model().mcAltsGlobal.Item(aid).AltName;
        alts.infeasible.push_back(false);
    }
    alts.local.resize(mh.h.nodes.size());
    for (size_t i = 0; i < mh.h.nodes.size(); ++i) {
        if (!mh.h.nodes[i].children.empty()) continue;
        alts.local[i].assign(size_t(aids.size()), 0.0f);
        for (int k = 0; k < aids.size(); ++k)
            if (const AltPrty *a = m.model().mcAltsPrty.Find(aids[k] + mh.h.nodes[i].nid)) alts.local[i][size_t(k)] = float(a->Lpriority);
    }
    const Synthesis::Result r = Synthesis::synthesizeFrom(mh.h, mh.indexOf(QStringLiteral("N1")), alts, m.model().mSynIdeal != 0, false);
    QList<double> out;
    for (const AltGlobal &a : m.model().mcAltsGlobal) {
        const qsizetype k = aids.indexOf(a.AID);
        out << (k >= 0 && size_t(k + 1) < r.priorities.size() ? float(r.priorities[size_t(k + 1)]) : 0.0);
    }
    return out;
}

// The column of the data grid whose key is an objective named name.
int columnOf(frmMain &m, const QString &name) {
    FlexGrid &g = *m.flxData;
    for (int c = 0; c < g.Cols(); ++c) {
        const NodeDefs *d = m.model().mcNodeDefs.Find(g.ColKey(c));
        if (d && d->NodeName == name) return c;
    }
    return -1;
}

QString keyOf(frmMain &m, const QString &name) {
    for (const NodeDefs &d : m.model().mcNodeDefs)
        if (d.NodeName == name) return d.NID;
    return QString();
}

bool near(const QList<double> &a, const QList<double> &b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (qAbs(a[i] - b[i]) > 1e-5) return false;
    return true;
}

QString shown(const QList<double> &v) {
    QStringList t;
    for (double x : v) t << QString::number(x, 'f', 4);
    return t.join(QLatin1Char(' '));
}

} // namespace

class tst_PlotWaysIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The model view plots the totals the model gives, whatever the data
    // grid was left showing: never held up, and never a column left over.
    void fromTheModelView_data() {
        QTest::addColumn<bool>("gridFirst");
        QTest::addColumn<QString>("selected");
        QTest::newRow("fresh, goal") << false << QString();
        QTest::newRow("grid left on a column, goal") << true << QString();
        QTest::newRow("grid left on a column, another node") << true << QStringLiteral("Facilities");
    }
    void fromTheModelView() {
        QFETCH(bool, gridFirst);
        QFETCH(QString, selected);
        QvTest::SampleModelWindow s;
        s.openSample(QStringLiteral("plotwaysin"));
        frmMain &m = s.m;
        m.resize(1400, 900);
        m.show();
        if (gridFirst) {
            m.dataGridCommands().mnuGoDataGrid_Click();
            const int col = columnOf(m, QStringLiteral("Annual cost"));
            QVERIFY(col > m.model().mposTotals);
            m.flxData->setCol(col);
            m.mnuGoModelView_Click();
        }
        QCOMPARE(Tabs::currentTab(m), 0);
        // The node clicked in the tree, as the user selects it.
        QVERIFY(Tabs::selectKey(m, selected.isEmpty() ? QStringLiteral("N1") : keyOf(m, selected)));
        m.hierarchyCommands().TV_NodeClick(1, Tabs::selectedNode(m));
        const Plotted p = plot(m);
        const QList<double> want = synthesisFromGoal(m);
        QVERIFY2(near(p.values, want), qPrintable(shown(p.values) + QStringLiteral(" for ") + shown(want)));
        QVERIFY(!p.values.contains(0.0));
        QCOMPARE(p.title, QStringLiteral("Total"));
        // What the list beside the tree shows for the goal.
        if (selected.isEmpty()) {
            FlexGrid &pane = *m.flxAlts;
            QCOMPARE(pane.Rows(), p.values.size());
            for (int r = 0; r < pane.Rows(); ++r)
                QVERIFY2(qAbs(Globals::fcnToSingle(pane.TextMatrix(r, 1)) - p.values[r]) < 0.0006,
                         qPrintable(pane.TextMatrix(r, 1) + QStringLiteral(" shown, plotted ") + shown(p.values)));
        }
    }

    // The data grid plots what it shows: its totals column, or the values of
    // the objective whose column is current, under that objective's name.
    void fromTheDataGrid_data() {
        QTest::addColumn<QString>("column");
        QTest::newRow("totals") << QString();
        QTest::newRow("Annual cost") << QStringLiteral("Annual cost");
    }
    void fromTheDataGrid() {
        QFETCH(QString, column);
        QvTest::SampleModelWindow s;
        s.openSample(QStringLiteral("plotwaysin-grid"));
        frmMain &m = s.m;
        m.resize(1400, 900);
        m.show();
        m.dataGridCommands().mnuGoDataGrid_Click();
        QCOMPARE(Tabs::currentTab(m), 8);
        FlexGrid &g = *m.flxData;
        const int col = column.isEmpty() ? m.model().mposTotals : columnOf(m, column);
        QVERIFY(col >= 0);
        g.setCol(col);
        if (!column.isEmpty()) QVERIFY(Tabs::selectKey(m, g.ColKey(col)));
        const Plotted p = plot(m);
        // The objective's name as the tree shows it.
        QVERIFY2(p.title.startsWith(column.isEmpty() ? QStringLiteral("Total") : column), qPrintable(p.title));
        QList<double> want;
        for (int k = 1; k <= m.model().mcAltsGlobal.Count(); ++k) {
            if (column.isEmpty()) {
                want << Globals::fcnToSingle(g.TextMatrix(k + 1, m.model().mposTotals));
            } else {
                const AltValue *v = m.model().mcAltsValues.Find(m.model().mcAltsGlobal.Item(k).AID + g.ColKey(col));
                want << (v ? float(v->Value) : 0.0);
            }
        }
        // The cells show the totals rounded.
        for (qsizetype i = 0; i < want.size(); ++i)
            QVERIFY2(qAbs(p.values[i] - want[i]) < (column.isEmpty() ? 0.001 : 1e-6),
                     qPrintable(shown(p.values) + QStringLiteral(" for ") + shown(want)));
        QVERIFY(!p.values.contains(0.0));
    }

    // One alternative's values: the data grid's current row there, the
    // list's current alternative in the model view, whatever row the grid
    // was left on.
    void singleAlternative_data() {
        QTest::addColumn<bool>("onGrid");
        QTest::addColumn<QString>("name");
        QTest::newRow("data grid") << true << QStringLiteral("Old town loft");
        QTest::newRow("model view") << false << QStringLiteral("Airport business center");
    }
    void singleAlternative() {
        QFETCH(bool, onGrid);
        QFETCH(QString, name);
        QvTest::SampleModelWindow s;
        s.openSample(QStringLiteral("plotwaysin-single"));
        frmMain &m = s.m;
        m.resize(1400, 900);
        m.show();
        m.dataGridCommands().mnuGoDataGrid_Click();
        m.flxData->setRow(onGrid ? 5 : 2);   // Old town loft, or Downtown tower left current
        if (!onGrid) {
            m.mnuGoModelView_Click();
            m.flxAlts->setRow(2);   // Airport business center
        }
        QString aid;
        for (const AltGlobal &a : m.model().mcAltsGlobal)
            if (a.AltName == name) aid = a.AID;
        const Plotted p = plot(m, 2);
        QCOMPARE(p.title, name);
        QList<double> want;
        KeyedCollection<TreeNode> leaves;
        int levels = 0, level = 0;
        Nodes::Traverse(m.model(), m.mtv->Nodes(1), levels, nullptr, &leaves, false, level);
        for (int i = leaves.Count(); i >= 1; --i) {
            const AltValue *v = m.model().mcAltsValues.Find(aid + leaves.Item(i).Key());
            want << (v ? float(v->Value) : 0.0);
        }
        QVERIFY2(near(p.values, want), qPrintable(shown(p.values) + QStringLiteral(" for ") + shown(want)));
    }
};

QV_TEST_MAIN(tst_PlotWaysIn)
} // namespace tests_plotwaysin
#include "tst_plotwaysin.moc"
