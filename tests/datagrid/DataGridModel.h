// The data grid's tests on a model alone: the small model of
// DataGridFixture.h (goal N1 over Price N2 direct 0.5, Quality N3 ratings
// 0.3, Fit N4 pairwise 0.2 and Misc N5 with no formula; alternatives A1..A3
// with data, values and a cost) in a tree of its own, and the data grid's
// commands over the data grid's null host holding the real grid: the data
// grid view in a widget of the fixture's, the cover, a toolbar with the
// window's tools (as they are before any view sets them), the window's tabs, and the assessment's commands
// that store a typed cell. A test that works the main window itself takes
// DataGridWindow.h instead, whose helpers are the same.
#pragma once
#include "DataGridCells.h"
#include "ModelFixture.h"
#include "ModelTree.h"
#include "NullHosts.h"
#include "NullHostsAreas.h"
#include "NullHostsHierarchy.h"
#include "QvTest.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "common/ProcessState.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "model/ModelStore.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "mainwindow/toolbar/ToolLayout.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>
#include <memory>

namespace QvTest {
// The keys of the model's alternatives, in its order.
inline QStringList alternativeKeys(const ModelContext &m) {
    QStringList out;
    for (const AltGlobal &a : m.mcAltsGlobal) out << a.AID;
    return out;
}

// The window parts the data grid's host holds, and the commands over them,
// made before the fixture's steps.
struct DataGridModelParts {
    QWidget window;   // the grid's page: the band above, the grid below
    QWidget *band = new QWidget(&window);
    QWidget *holder = new QWidget(&window);
    QLabel *cover = new QLabel(&window);
    ToolbarControl tlbMain{nullptr};
    TabStrip Tab1;
    DataGridParts parts;
    std::unique_ptr<DataGridCommands> mCommands;
    std::unique_ptr<AssessmentCommands> mAssessment;

    explicit DataGridModelParts(ModelContext &m) {
        auto *page = new QVBoxLayout(&window);
        band->setMinimumHeight(80);
        page->addWidget(band);
        new QVBoxLayout(holder);
        page->addWidget(holder, 1);
        window.resize(1000, 600);
        cover->hide();
        for (const char *c : {"&Model View", "&Numerical", "&Verbal", "&Graphical", "&Priorities", "&Synthesis", "-&Values",
                              "-&Formulas", "&Data Grid", "-&Utility Curve", "-&Ratings", "-P&articipants"})
            Tab1.AddTab(QString::fromUtf8(c));
        ToolLayout::build(tlbMain);
        parts.window = &window;
        parts.gridHolder = holder;
        parts.band = band;
        parts.pCover = cover;
        parts.tlbMain = &tlbMain;
        parts.Tab1 = &Tab1;
        mCommands = dataGridCommands(m, &parts);
        mAssessment = std::make_unique<AssessmentCommands>(m, nullAssessmentHost(m, {}, &mCommands->host()));
        parts.assessment = mAssessment.get();
    }
    // The commands go before the widgets their view lives in.
    ~DataGridModelParts() {
        mAssessment.reset();
        mCommands.reset();
    }
    DataGridModelParts(const DataGridModelParts &) = delete;
    DataGridModelParts &operator=(const DataGridModelParts &) = delete;
};
} // namespace QvTest

struct Grid : ModelTree, QvTest::DataGridModelParts {
    FlexGrid &g;
    Grid() : QvTest::DataGridModelParts(model), g(*mCommands->host().dataGridView()->flxData) {
        gProcess().gShowFullPath = false;
        gProcess().gShowGlobalAltIDs = false;
        model.mShowNoneAidOrIndex = 2;
        model.mDataGridFontsize = 10;
        outline(R"(
            N1 1 Goal
              N2 0.5 Price
              N3 0.3 Quality
              N4 0.2 Fit
              N5 0 Misc
        )");
        formula("N2", "3");
        formula("N3", "4");
        formula("N4", "9");
        Intensity in;
        in.IID = QStringLiteral("I1");
        in.IntensityName = QStringLiteral("Excellent");
        model.store().mcIntensities.Add(in, in.IID);
        alt("A1", "  Tower ");
        alt("A2", "Park");
        alt("A3", "Loft");
        datum("A1", "N2", "12", 0.6);
        datum("A2", "N2", "8", 0.4);
        datum("A3", "N2", "0", 0.0);
        datum("A1", "N3", "I1", 1.0);
        datum("A2", "N3", "X9", 0.0);
        value("A1", "N4", 0.1234567891);
        value("A2", "N4", 0.0);
        datum("A1", "N0", "12.0", 12);
    }
    DataGridCommands &commands() { return *mCommands; }
    AssessmentCommands &assessment() { return *mAssessment; }
    DataGridHost &host() { return mCommands->host(); }
    // A tool of the toolbar, added when missing; its state.
    Tool tool(const char *key, ToolKind kind = ToolKind::Button) {
        const QString k = QString::fromLatin1(key);
        if (!tlbMain.ToolExists(k)) tlbMain.AddTool(k, k, kind);
        return tlbMain.Tools(k);
    }
    int state(const char *key) { return tlbMain.Tools(QString::fromLatin1(key)).State(); }
    // The first n of the rating intensities Excellent I1, Fair I2 and Poor
    // I3, intensity i with priority 1/i, under each of the objectives wrts.
    void ratings(int n, std::initializer_list<const char *> wrts = {"N3"}) {
        const char *const names[] = {"Excellent", "Fair", "Poor"};
        for (int i = 1; i <= n; ++i)
            for (const char *wrt : wrts)
                intensity(QString::fromLatin1(wrt), QStringLiteral("I%1").arg(i), QString::fromLatin1(names[i - 1]), 1.0 / i);
    }
    void value(const QString &aid, const QString &wrt, double v) {
        AltValue r;
        r.AID = aid;
        r.WRT = wrt;
        r.Value = v;
        if (AltValue *old = model.store().mcAltsValues.Find(aid + wrt)) *old = r;
        else model.store().mcAltsValues.Add(r, aid + wrt);
    }
    void datum(const QString &aid, const QString &wrt, const QString &data, double v) {
        AltData d;
        d.AID = aid;
        d.WRT = wrt;
        d.Data = data;
        if (AltData *old = model.store().mcAltsData.Find(aid + wrt)) *old = d;
        else model.store().mcAltsData.Add(d, aid + wrt);
        value(aid, wrt, v);
    }
    // The user is the facilitator, working as participant pid.
    void asFacilitator(float pid = 0) {
        model.mFacilitator = true;
        model.mPID = pid;
    }
    // Price typed as the fractions 0.6 for A1 and 0.4 for A2.
    void fractionPrices() {
        datum("A1", "N2", "0.6", 0.6);
        datum("A2", "N2", "0.4", 0.4);
    }
    // The data grid entered, as the switch to its tab enters it: from then on
    // the cell events do their work.
    void enterDataGrid() {
        parts.enteringDataGrid = true;
        commands().subSwitchInAltDataGrid();
    }
    // The grid entered, its page shown and the data grid's tab (8) current,
    // as for a user working in it.
    void showDataGrid() {
        enterDataGrid();
        window.show();
        Tab1.setCurrTab(8);
    }
    // Misc (N5) becomes an increasing curve from 0 to 100.
    void miscCurve() {
        formula("N5", "1");
        llCritFormula &f = model.store().mcLLcritFormulas.Item(QStringLiteral("N5"));
        f.Low = QStringLiteral("0");
        f.High = QStringLiteral("100");
    }
    // A typed entry stored as the grid's edit check stores it once it has
    // accepted the entry.
    void put(int r, const char *nid, const QString &text) {
        const int c = col(nid);
        g.Select(r, c);
        g.setTextMatrix(r, c, text);
        assessment().subProcessFlxData();
        assessment().subFlxDataToValuesViaFormulas(r - 1, c - model.mposUDCol);
    }
    // A user-defined column U1 of this name in the grid column of the map
    // key; answers that column.
    int userColumnAtTheMapKey(const QString &name) {
        clsGridColumn def;
        def.ColumnKey = QStringLiteral("U1");
        def.ColumnName = name;
        def.UserDefined = true;
        model.store().mcGridColsDefs.Add(def, def.ColumnKey);
        g.setColKey(model.mposMID, def.ColumnKey);
        return model.mposMID;
    }
    // Every alternative as "AID=name", in the model's order.
    QStringList altNames() {
        QStringList out;
        for (const AltGlobal &a : model.mcAltsGlobal) out << a.AID + QLatin1Char('=') + a.AltName;
        return out;
    }
    // The stored datum and value of an alternative under an objective, by
    // their key (AID and WRT joined); "<none>" and -1 where there is none.
    QString data(const char *key) {
        const AltData *d = model.mcAltsData.Find(QString::fromLatin1(key));
        return d ? d->Data : QStringLiteral("<none>");
    }
    double value(const char *key) {
        const AltValue *v = model.mcAltsValues.Find(QString::fromLatin1(key));
        return v ? v->Value : -1;
    }
    // The facilitator's model file behind the model, for the commands that
    // save: its properties are read so that the save writes them back, and
    // the save does not recalculate first.
    void saveTo(QvTest::ModelFile &file) {
        model.mAdoCn = file.connection();
        model.loadModelProperties();
        gProcess().gRecalculateBeforeSave = false;
        model.mAppFilename = file.path();
        model.mDbSource = 1;
        model.mPID = 0;
        model.mFacilitator = true;
    }
    DataGridView &v() { return *host().dataGridView(); }
    int col(const char *nid) { return g.ColIndex(QString::fromLatin1(nid)); }
    QString text(int r, const char *nid) { return g.TextMatrix(r, col(nid)); }
    double flood(int r, int c) { return g.Cell(flexcpFloodPercent, r, c).toDouble(); }
    QColor fore(int r, int c) { return g.Cell(flexcpForeColor, r, c).value<QColor>(); }
    void fill() { commands().subSetDataGridWithData(); }
};

// The data grid fixture over a model file, whose tables the grid's commands
// read and write.
struct FileGrid : Grid {
    QvTest::ModelFile file;
    FileGrid() {
        model.mAdoCn = file.connection();
        model.mDbSource = 1;
    }
    // A column's texts in the alternatives' rows, down to the first row
    // without an index.
    QStringList column(int c) {
        QStringList out;
        for (int r = 2; r < g.Rows() && !g.TextMatrix(r, 0).isEmpty(); ++r) out << g.TextMatrix(r, c);
        return out;
    }
};

