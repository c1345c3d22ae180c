// The data grid's tests on a model alone: the small model of the data
// grid's tests (DataGridCells.h) in a tree of its own, and the data grid's
// commands over the data grid's null host holding the real grid: the data
// grid view in a widget of the fixture's, the cover, a toolbar with the
// window's tools (as they are before any view sets them), the window's
// tabs, and the assessment's commands that store a typed cell. A test that works the main window itself takes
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
        mAssessment = std::make_unique<AssessmentCommands>(m, nullAssessmentHost(m, {}, nullptr, &mCommands->host()));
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

struct Grid : ModelTree, QvTest::DataGridModelParts, DataGridSteps<Grid> {
    FlexGrid &g;
    Grid() : QvTest::DataGridModelParts(model), g(*mCommands->host().dataGridView()->flxData) {
        buildSmallModel();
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
    // A typed entry stored as the grid's edit check stores it once it has
    // accepted the entry.
    void put(int r, const char *nid, const QString &text) {
        const int c = col(nid);
        g.Select(r, c);
        g.setTextMatrix(r, c, text);
        assessment().subProcessFlxData();
        assessment().subFlxDataToValuesViaFormulas(r - 1, c - model.mposUDCol);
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

