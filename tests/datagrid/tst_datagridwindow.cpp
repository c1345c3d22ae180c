// The data grid's tests that work the main window itself: its tools and
// their commands, its tabs and the views they enter, its keys, its menus'
// popups, its values grid and the list beside its tree, the switch to the
// combined participant, the data wizard over the current window. Each part
// keeps the helpers of the tests it came with in a namespace of its own; the
// data grid's tests on a model are the folder's other files.
#include "DataGridWindow.h"
#include "CombineFixture.h"
#include "AssessmentFixture.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "SampleWindow.h"
#include "assessment/AssessmentCommands.h"
#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridTotals.h"
#include "datagrid/DataLinking.h"
#include "datagrid/ValuesGridView.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "datagrid/frmWizGrids.h"
#include "engine/EngineSupport.h"
#include "group/CombineData.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/TreeSupport.h"
#include "model/EngineScratch.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/StructuringEdits.h"
#include "platform/db/Connection.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"
#include "shell/TabSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tests_datagridwindow {

// ---- tst_datagridaids.cpp ----
namespace aidsTests {
namespace {
const QChar kCancel(27);

struct Aids : WindowGrid {
    QvTest::Prompts prompts;
    Aids() {
        m.model().mFacilitator = true;
        showDataGrid();
        gProcess().gfrmMain = &m;
    }
    ~Aids() { gProcess().gfrmMain = nullptr; }
    // The long input box answered with a text; list mode picks the name from the list.
    void answer(const QString &text, bool *listShown = nullptr, QString *shownDefault = nullptr) {
        prompts->expectDialog(QStringLiteral("frmLongInputBox"), true, [=](QDialog &d) {
            auto &box = static_cast<frmLongInputBox &>(d);
            if (listShown) *listShown = box.listMode();
            if (shownDefault) *shownDefault = box.Text1->text();
            if (box.listMode()) box.cmbFindAlternative->setCurrentText(text);
            else box.Text1->setText(text);
        });
    }
    void yesNo(int button, const char *text) { prompts->expectMessage(button, QString::fromLatin1(text)); }
    QStringList order() { return QvTest::alternativeKeys(m); }
};

} // namespace
} // namespace aidsTests

// ---- tst_datagridclipboard.cpp ----
namespace clipboardTests {
namespace {

struct Board : WindowGrid {
    Board() {
        asFacilitator();
        fractionPrices();
        datum("A2", "N3", "I1", 1.0);
        ratings(2);
        tool("ID_DataEditUndo");
        enterDataGrid();
    }
    static QString clip() { return QGuiApplication::clipboard()->text(); }
    void at(int r, const char *nid) { g.Select(r, col(nid)); }
    void cell(const char *what) { m.dataGridCommands().subDataCellCopyPaste(QString::fromLatin1(what)); }
};


} // namespace
} // namespace clipboardTests

// ---- tst_datagridcolumns.cpp ----
namespace columnsTests {
namespace {

// The sample model opened for the facilitator, on its data grid.
struct SampleWindow : QvTest::SampleModelWindow {
    void open(const QString &folder) {
        openSample(folder);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
    }
    FlexGrid &g() { return *m.flxData; }
    // The saved model opened again in another window, this one's file closed.
    void reopenIn(SampleWindow &again, const QString &folder) {
        again.path = path;
        m.model().mAdoCn->Close();
        again.open(folder);
    }
    void add(const QString &heading) {
        QvTest::Prompts p;
        p->expectInput(heading, QStringLiteral("Enter Column Heading"));
        m.tlbMain_ToolClick(QStringLiteral("ID_DataEditAddColumn"));
        QV_VERIFY_PROMPTS(p);
    }
    int scalar(const QString &sql, const QVariantList &values = {}) { return m.model().mAdoCn->Scalar(sql, values).toInt(); }
    QStringList backups() {
        QStringList out;
        for (const auto &b : m.model().mcBackups) out << b.Description;
        return out;
    }
};

// The data grid fixture on a model file, for the plain columns and the levels.
struct Columns : WindowFileGrid {
    Columns() {
        m.model().mFacilitator = true;
        fill();
    }
    // Alternatives A1.. get these user keys (more alternatives are added as needed).
    void keys(const QStringList &keys) {
        for (int i = m.model().mcAltsGlobal.Count() + 1; i <= keys.size(); ++i)
            alt(QStringLiteral("A%1").arg(i), QStringLiteral("Alt %1").arg(i));
        fill();
        m.dataGridCommands().subInsertDataGridColumn(1, 0, QString());
        for (int i = 0; i < keys.size(); ++i) g.setTextMatrix(i + 2, m.model().mposUDAID, keys.at(i));
    }
};

} // namespace
} // namespace columnsTests

// ---- tst_datagridextract.cpp ----
namespace extractTests {
namespace {

cAltsActive list(const QStringList &aids) {
    cAltsActive out;
    for (const QString &a : aids) out.Add(a, a);
    return out;
}

void extract(frmMain &m, const QStringList &aids, bool forAll, bool prompt) {
    std::vector<int> rows(size_t(aids.size()), 0);
    m.dataGridCommands().subExtractAlternativesFromDataGrid(QStringList(), list(aids), rows, forAll, prompt);
}

double prty(const frmMain &m, const char *key) { return m.model().mcAltsPrty.Item(QString::fromLatin1(key)).Lpriority; }

// The fixture with a parent N6 of two covering objectives N7 and N8 with
// data formulas, and values of A1 and A2 below them.
struct Parent : WindowGrid {
    explicit Parent(bool oneChild = false) {
        node("N1", "N6", "Site", 0.1, true);
        node("N6", "N7", "Size", 0.5, true);
        if (!oneChild) node("N6", "N8", "Light", 0.5, true);
        value("A1", "N7", 2);
        value("A2", "N7", 2);
        value("A1", "N8", 1);
        value("A2", "N8", 3);
    }
    void curve(const char *wrt, const QString &type, const QString &low, const QString &high, const QString &ge) {
        QvTest::addRangedFormula(m.model().store().mcLLcritFormulas, QString::fromLatin1(wrt), type, low, high, QStringLiteral("0")).GE = ge;
    }
    int judgmentsUnder(const char *wrt) {
        int n = 0;
        for (const auto &j : m.model().mcJudgments) n += j.WRT == QLatin1String(wrt);
        return n;
    }
};

// The sample model opened (on the combined participant, as it opens without a name).
struct SampleWindow : QvTest::SampleModelWindow {
    void open(const QString &folder) {
        openSample(folder);
    }
    double stored(int pid, const char *aid, const char *wrt) {
        return m.model().mAdoCn
            ->Scalar(QStringLiteral("SELECT Lpriority FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?"), {pid, aid, wrt})
            .toDouble();
    }
    int count(const QString &sql) { return m.model().mAdoCn->Scalar(sql).toInt(); }
};

} // namespace
} // namespace extractTests

// ---- tst_datagridfill.cpp ----
namespace fillTests {

} // namespace fillTests

// ---- tst_datagridimport.cpp ----
namespace importTests {
namespace {
struct Import : WindowGrid {
    Import() {
        m.model().mFacilitator = true;
        ratings(2);
        showDataGrid();   // the grid on screen draws what an import changed
        m.model().changes().setUnsavedByHand(false);
        m.model().mAltDataChanged = false;
    }
    QString file(const QByteArray &content) {
        const QString path = QvTest::tempPath(QStringLiteral("import.txt"));
        QvTest::writeFile(path, content);
        return path;
    }
    // Imports quietly (no confirmation) from a file with `content`.
    void run(const QByteArray &content) {
        QString path = file(content);
        m.dataGridCommands().mnuDataEditPasteFromFile(path, true);
        QCoreApplication::processEvents();   // the grid draws what the import changed
    }
    QString data(const char *aid, const char *wrt) {
        const AltData *d = m.model().mcAltsData.Find(QString::fromLatin1(aid) + QString::fromLatin1(wrt));
        return d ? d->Data : QStringLiteral("<none>");
    }
};
} // namespace
} // namespace importTests

// ---- tst_datagridlink.cpp ----
namespace linkTests {
using DataLinking::LinkedAlt;
using Functions::SingleMatrix;

namespace {

struct Linking {
    ModelContext m;
    std::vector<LinkedAlt> alts;
    Linking(std::initializer_list<std::pair<const char *, double>> values) {
        for (const auto &[aid, v] : values) alts.push_back({QString::fromLatin1(aid), v});
    }
    // Stored as the model keeps it: the lower AID (character code) first.
    void judge(const char *n1, const char *n2, double j) {
        QvTest::addJudgmentRecord(m.store().mcJudgments, QStringLiteral("N2"), QString::fromLatin1(n1), QString::fromLatin1(n2), j);
    }
    SingleMatrix matrix(int method, int k = 1) const {
        return DataLinking::fcnBuildLinkingMatrix(m.mcJudgments, QStringLiteral("N2"), alts, method, k);
    }
    DataLinking::Rescaled rescale(int method, int k = 1) const {
        return DataLinking::fcnRescaledLinkedValues(int(alts.size()), matrix(method, k), alts);
    }
};

// The pairwise objective Fit (N4) of the grid fixture with the values 0.5,
// 1 and 0.25, selected in the tree.
struct LinkWindow : WindowGrid {
    QvTest::Prompts prompts;
    LinkWindow() {
        value("A1", "N4", 0.5);
        value("A2", "N4", 1.0);
        value("A3", "N4", 0.25);
        select("N4");
    }
    // As entering a cell of the objective's column leaves it.
    void select(const char *nid) {
        TreeSupport::selectNode(m.model(), TreeSupport::treeNode(m.model(), QString::fromLatin1(nid)));
        m.model().mCurrentObjFormulaKey = QString::fromLatin1(nid);
    }
    double val(const char *aid) { return m.model().mcAltsValues.Item(QString::fromLatin1(aid) + QStringLiteral("N4")).Value; }
    const Judgment *jdg(const char *n1, const char *n2) {
        return m.model().mcJudgments.Find(QStringLiteral("N4") + QString::fromLatin1(n1) + QString::fromLatin1(n2));
    }
    void judge(const char *n1, const char *n2, double j) {
        QvTest::addJudgmentRecord(m.model().store().mcJudgments, QStringLiteral("N4"), QString::fromLatin1(n1), QString::fromLatin1(n2), j);
    }
    // The dialog answered: cells typed over, then the button pressed.
    void dialog(QList<std::pair<QPoint, QString>> typed, const QString &button = QStringLiteral("GO"),
                std::function<void(frmLinkingAltsinDatagrid &)> look = {}) {
        prompts->expectDialog(QStringLiteral("frmLinkingAltsinDatagrid"), true, [=](QDialog &d) {
            auto &dlg = static_cast<frmLinkingAltsinDatagrid &>(d);
            if (look) look(dlg);
            for (const auto &[cell, text] : typed) dlg.grid->setTextMatrix(cell.x(), cell.y(), text);
            dlg.choose(button);
        });
    }
    void run() {
        m.dataGridCommands().mnuDataAssessLinkViaPairwise();
        QVERIFY(prompts->allAnswered());
    }
};

} // namespace
} // namespace linkTests

// ---- tst_datagridmouse.cpp ----
namespace mouseTests {
namespace {
struct Mouse : WindowGrid {
    Mouse() {
        m.model().mFacilitator = true;
        showDataGrid();
        m.model().changes().setUnsavedByHand(false);
    }
    // A right-click on a cell; true when a popup menu was shown (and closed).
    bool rightClick(int r, int c) {
        bool saw = false;
        QTimer::singleShot(100, &m, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                saw = true;
                popup->close();
            }
        });
        const QRect cell = g.CellRect(r, c);
        if (cell.isEmpty()) return false;
        QTest::mouseMove(g.viewport(), cell.center());
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, cell.center());
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, cell.center());
        QTest::qWait(150);
        return saw;
    }
    bool checked(int r) { return g.Cell(flexcpChecked, r, m.model().mposAlts).toInt() == flexChecked; }
    bool refused(int r, int c) {
        bool cancel = false;
        m.dataGridCommands().flxData_BeforeEdit(r, c, cancel);
        return cancel;
    }
};
} // namespace
} // namespace mouseTests

// ---- tst_datagridmoverow.cpp ----
namespace moverowTests {
namespace {
struct Move : WindowGrid {
    QvTest::Prompts prompts;
    Move() {
        m.model().mFacilitator = true;
        showDataGrid();
        m.model().changes().setUnsavedByHand(false);
    }
    // Ctrl and the left button on a row's name, released over another row;
    // the popup's entry is chosen by its caption. Answers whether a popup showed.
    bool drag(int from, int to, Qt::KeyboardModifiers atDrop = Qt::ControlModifier, const QString &entry = "&Move here") {
        bool popup = false;
        QTimer::singleShot(50, &m, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) return;
            popup = true;
            if (entry == QLatin1String("Esc")) return QTest::keyClick(menu, Qt::Key_Escape);
            for (QAction *a : menu->actions())
                if (a->text() == entry) menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint start = g.CellRect(from, m.model().mposAlts).center();
        const QPoint end = g.CellRect(to, m.model().mposAlts).center();
        QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ControlModifier, start);
        QTest::mouseMove(g.viewport(), end);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, atDrop, end);
        QTest::qWait(120);
        return popup;
    }
    QStringList order() { return QvTest::alternativeKeys(m); }
    QStringList column(int c) {
        QStringList out;
        for (int r = 2; r <= m.model().mcAltsGlobal.Count() + 1; ++r) out << g.TextMatrix(r, c).trimmed();
        return out;
    }
};
} // namespace
} // namespace moverowTests

// ---- tst_replacealts.cpp ----
namespace replacealtsTests {
namespace {

struct Replace : WindowGrid {
    QvTest::ModelFile file;
    FlexGrid &vg;
    Replace() : vg(*m.flxValues) {
        saveTo(file);
        m.model().mNextAltID = 11;
        alt("A10", "Barn");
        tool("ID_ViewPriorityFillsOff", ToolKind::StateButton);
        enterDataGrid();
        m.valuesGridView()->subSwitchInValuesGrid();
    }
    void people() {
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, ?, ?)"),
                      {{1, "Combined", -1, -1}, {2, "Ann", 0, -1}});
    }
    // Marks exactly these data grid rows.
    void mark(const QList<int> &rows) {
        for (int r = 2; r <= m.model().mcAltsGlobal.Count() + 1; ++r)
            g.setCell(flexcpChecked, r, m.model().mposAlts, int(rows.contains(r) ? flexChecked : flexUnchecked));
    }
    // Selects exactly these values grid rows.
    void choose(const QList<int> &rows) {
        for (int r = 1; r < vg.Rows(); ++r) vg.setIsSelected(r, rows.contains(r));
    }
    QStringList active() { return QvTest::activeAlternatives(m); }
    double lp(const char *aid, const char *wrt) {
        const AltPrty *p = m.model().mcAltsPrty.Find(QString::fromLatin1(aid) + QString::fromLatin1(wrt));
        return p ? p->Lpriority : -1.0;
    }
    double storedLp(int pid, const char *aid, const char *wrt) {
        const QVariant v = file.scalar(QStringLiteral("SELECT Lpriority FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?"),
                                       {pid, aid, wrt});
        return v.isNull() ? -1.0 : v.toDouble();
    }
    void judge(const char *wrt, const char *n1, const char *n2, double j) {
        QvTest::addJudgmentRecord(m.model().store().mcJudgments, QString::fromLatin1(wrt), QString::fromLatin1(n1), QString::fromLatin1(n2), j);
    }
    void replaceFromValues(bool allParticipants = false) {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace existing active alternatives. Proceed?"));
        if (allParticipants) p->expectMessage(Prompt::vbYes, QStringLiteral("Extract for all Participants?"));
        m.dataGridCommands().ReplaceAltsFromAltsValueGrid();
        QV_VERIFY_PROMPTS(p);
    }
};

bool near(double a, double b) { return std::abs(a - b) < 1e-5; }

} // namespace
} // namespace replacealtsTests

// ---- tst_valuesgrid.cpp ----
namespace valuesgridTests {
namespace {
struct Values : WindowGrid {
    FlexGrid &vg;
    Values() : vg(*m.flxValues) {
        m.model().mFmtStr = QStringLiteral("0.000");
        m.model().mNextAltID = 4;
        m.valuesGridView()->subSwitchInValuesGrid();
    }
    QString cell(int r, const char *nid) { return vg.TextMatrix(r, vg.ColIndex(QString::fromLatin1(nid))); }
    QString f(double x) { return DataGridSupport::fmt(m, x); }
};
} // namespace
} // namespace valuesgridTests

// ---- tst_datagridcombine.cpp ----
namespace combineTests {
namespace {

using Combine = CombineOver<WindowGrid>;

} // namespace
} // namespace combineTests

// ---- tst_datagridfollow.cpp ----
namespace followTests {
namespace {

struct Follow : WindowGrid {
    Follow() {
        asFacilitator();
        showDataGrid();
        QCOMPARE(Tabs::currentTab(m), 8);
        QCoreApplication::processEvents();
        markGrid();
        m.model().changes().setUnsavedByHand(false);
    }
    // A text no fill writes: it stays for as long as the grid is not filled again.
    void markGrid() { g.setTextMatrix(0, m.model().mposCosts, kMark); }
    bool filledSinceMarked() { return g.TextMatrix(0, m.model().mposCosts) != kMark; }
    static inline const QString kMark = QStringLiteral("not filled since");
};

using Edit = std::function<void(Follow &)>;

} // namespace

} // namespace followTests
} // namespace tests_datagridwindow
Q_DECLARE_METATYPE(tests_datagridwindow::followTests::Edit)
namespace tests_datagridwindow {
namespace followTests {
} // namespace followTests

// ---- tst_datagridrefresh.cpp ----
namespace refreshTests {
namespace {

struct Stale : WindowGrid {
    Stale() {
        asFacilitator();
        m.model().mNextPersonID = 1;   // no participants: the command asks nothing more
        m.model().mFmtStr = QStringLiteral("0.0000");
        m.Tab1->setCurrTab(8);
        m.Tab1->setCurrTab(0);
        // The goal's four objectives judged equal: each gets a quarter.
        const QStringList kids{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4"), QStringLiteral("N5")};
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j) Engine::addJudgment(m.model(), QStringLiteral("N1"), kids[i], kids[j], 1.0, QStringLiteral("0"));
    }
    // The totals column of every alternative's row.
    QStringList totals() {
        QStringList out;
        for (int k = 1; k <= m.model().mcAltsGlobal.Count(); ++k) out << g.TextMatrix(k + 1, m.model().mposTotals);
        return out;
    }
    // The totals the model's priorities give, as the grid writes them.
    QStringList expectedTotals() {
        DataGrid::TotalsRequest req;
        req.ideal = m.model().mSynIdeal != 0;
        const DataGrid::TotalsResult r = DataGrid::computeTotals(m.model(), req);
        QStringList out;
        for (int k = 1; k <= m.model().mcAltsGlobal.Count(); ++k)
            out << (r.action[size_t(k)] == DataGrid::TotalCell::Write ? DataGridSupport::fmt(m, r.shown[size_t(k)]) : QString());
        return out;
    }
    void recalculate() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, "This will recalculate the entire model");
        m.assessment()->mnuAssessRecalculateEntireModel_Click();
        QV_VERIFY_PROMPTS(p);
        // The grid follows the recalculation's change as the event loop runs.
        QCoreApplication::processEvents();
    }
};

} // namespace
} // namespace refreshTests

// ---- tst_datagridundo.cpp ----
namespace undoTests {
namespace {
struct Undo : WindowGrid {
    Undo() {
        asFacilitator();
        fractionPrices();
        ratings(1);
        tool("ID_DataEditUndo");
        enterDataGrid();
    }
    bool undoEnabled() { return m.tlbMain->Tools(QStringLiteral("ID_DataEditUndo")).Enabled(); }
    void undo() { m.tlbMain_ToolClick(QStringLiteral("ID_DataEditUndo")); }
};
} // namespace
} // namespace undoTests

// ---- tst_datawizard.cpp ----
namespace datawizardTests {
namespace {
struct Wizard : WindowGrid {
    QvTest::Prompts prompts;
    Wizard() {
        asFacilitator();
        enterDataGrid();
        m.show();
        gProcess().gfrmMain = &m;
    }
    ~Wizard() {
        close();
        gProcess().gfrmMain = nullptr;
    }
    frmWizGrids *open() {
        m.tlbMain_ToolClick(QStringLiteral("ID_AlternativeDataWizard"));
        return frmWizGrids::instance();
    }
    void close() {
        if (frmWizGrids *w = frmWizGrids::instance()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QString ftype(const char *nid) { return m.model().mcLLcritFormulas.Item(QString::fromLatin1(nid)).FType.trimmed(); }
};
} // namespace
} // namespace datawizardTests

class tst_datagridwindow : public QObject {
    Q_OBJECT
private slots:
    // No move to the next cell after an entry (the defaults, which the aids'
    // tests of tst_datagridaids.cpp ask for).
    void initTestCase() {
        gProcess().gMoveNextPending = false;
        gProcess().gAutoAdvance = false;
    }

    // ---- tst_datagridaids.cpp ----
    // An empty row at the current row; the name typed there makes the alternative at that place.
    void insertsAnEmptyRowForANewAlternative() {
        using namespace aidsTests;
        Aids f;
        const int rows = f.g.Rows();
        f.g.Select(3, f.col("N2"));
        f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditInsertAlternative"));
        QVERIFY(f.v().mNewAltRowPending);
        QCOMPARE(f.g.Rows(), rows + 1);
        QCOMPARE(f.g.Row(), 3);
        QCOMPARE(f.g.Col(), f.m.model().mposAlts);
        QCOMPARE(f.g.TextMatrix(3, 0), QString());
        QCOMPARE(f.g.TextMatrix(4, 0), QStringLiteral("A2"));
        QCOMPARE(f.g.RowHeight(3), f.g.RowHeight(4) + 10);

        f.g.setTextMatrix(3, f.m.model().mposAlts, QStringLiteral("Barn"));
        f.m.dataGridCommands().flxData_AfterEdit(3, f.m.model().mposAlts);
        QVERIFY(!f.v().mNewAltRowPending);
        const QString aid = f.g.TextMatrix(3, 0);
        QCOMPARE(f.order(), (QStringList{"A1", aid, "A2", "A3"}));
        QCOMPARE(f.g.TextMatrix(5, f.m.model().mposIndex), QStringLiteral("4"));
    }

    // ---- tst_datagridclipboard.cpp ----
    // The values grid: rows 0 to the number of alternatives, every column; no grid, no copy.
    void valuesGridText() {
        using namespace clipboardTests;
        Board f;
        FlexGrid *own = f.m.flxValues;
        f.m.flxValues = nullptr;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        f.m.dataGridCommands().mnuValuesEditCopy_Click();
        QCOMPARE(f.clip(), QStringLiteral("before"));
        FlexGrid values;
        values.setRows(6);
        values.setCols(3);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c) values.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        f.m.flxValues = &values;
        f.m.dataGridCommands().mnuValuesEditCopy_Click();
        f.m.flxValues = own;
        QCOMPARE(f.clip(), QStringLiteral("0.0\t0.1\t0.2\r1.0\t1.1\t1.2\r2.0\t2.1\t2.2\r3.0\t3.1\t3.2\r"));
    }

    // The other model is opened read-only and stays byte for byte as it was;
    // its data of this participant replace ours where alternative and
    // objective (or the costs) match.
    void dataFromAnotherModel() {
        using namespace clipboardTests;
        Board f;
        f.showDataGrid();   // the grid on screen draws what the command changed
        QvTest::ModelFile other;
        other.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)"),
                       {{0, "A1", "N2", "0.9"}, {0, "A9", "N2", "0.5"}, {2, "A2", "N2", "0.1"}, {0, "A2", "N0", "77"}});
        other.close();
        const QByteArray before = QvTest::fileHash(other.path());
        const QDateTime modified = QFileInfo(other.path()).lastModified();
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, other.path());
        p->expectMessage(Prompt::vbYes, QStringLiteral("Replace all values with data from database?"));
        f.m.dataGridCommands().mnuDataLoadFromDB_Click();
        QV_VERIFY_PROMPTS(p);
        QCoreApplication::processEvents();   // the grid draws what the command changed
        QCOMPARE(f.data("A1N2"), QStringLiteral("0.9"));
        QCOMPARE(f.value("A1N2"), 0.9);
        QCOMPARE(f.data("A2N2"), QStringLiteral("0.4"));   // another participant's datum
        QCOMPARE(f.data("A2N0"), QStringLiteral("77"));
        QVERIFY(!f.m.model().mcAltsData.Exists("A9N2"));           // no such alternative here
        QCOMPARE(f.text(2, "N2"), QStringLiteral("0.9"));
        QVERIFY(f.m.model().mAltDataChanged && f.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(QvTest::fileHash(other.path()), before);
        QCOMPARE(QFileInfo(other.path()).lastModified(), modified);
        QVERIFY(!QFileInfo::exists(other.path() + QStringLiteral("-journal")));
    }

    // Refusals of a cell paste, each with its message; nothing changes. The
    // cell is copied and pasted with Ctrl+C and Ctrl+V on the grid.
    void cellRefused_data() {
        using namespace clipboardTests;
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("frozen");
        QTest::newRow("into another ratings column") << "N2" << "" << "N3" << "Cannot copy to another objective" << false;
        QTest::newRow("pairwise column") << "N2" << "" << "N4" << "A formula must be defined for a column in order to enter data."
                                         << false;
        QTest::newRow("nothing copied") << "N2" << "<empty>" << "N2" << "Nothing to copy" << false;
        QTest::newRow("frozen objective") << "N2" << "" << "N2" << "Frozen" << true;
        QTest::newRow("longer than the file holds") << "N2" << "0.1234567890123456" << "N2"
                                                    << "The data of \"Loft\" under \"Price\" can be at most 15 characters" << false;
        QTest::newRow("nothing copied, ratings") << "N2" << "<empty>" << "N3" << "Nothing to copy" << false;
    }
    void cellRefused() {
        using namespace clipboardTests;
        QFETCH(QString, source);
        QFETCH(QString, copied);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(bool, frozen);
        Board f;
        if (frozen) {
            NodeDefs def;
            def.NID = target;
            if (!f.m.model().store().mcNodeDefs.Exists(target)) f.m.model().store().mcNodeDefs.Add(def, target);
            f.m.model().store().mcNodeDefs.Item(target).ProtectedJudgments = true;
        }
        f.at(2, source.toLatin1().constData());
        QTest::keyClick(&f.g, Qt::Key_C, Qt::ControlModifier);
        if (copied == QLatin1String("<empty>")) f.m.mCellCopyText.clear();
        else if (!copied.isEmpty()) f.m.mCellCopyText = copied;
        f.at(4, target.toLatin1().constData());
        const QString shown = f.text(4, target.toLatin1().constData());
        const int data = f.m.model().mcAltsData.Count();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message);
        QTest::keyClick(&f.g, Qt::Key_V, Qt::ControlModifier);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.text(4, target.toLatin1().constData()), shown);
        QCOMPARE(f.m.model().mcAltsData.Count(), data);
    }

    // ---- tst_datagridcolumns.cpp ----
    // Columns named with quotes and SQL-like text are added right of the
    // costs, renamed, moved, hidden and deleted; what is left comes back
    // after a save and a reload, and a deleted column's key is never reused.
    void userDefinedColumnsSavedAndReadBack() {
        using namespace columnsTests;
        SampleWindow w;
        w.open(QStringLiteral("udcols"));
        frmMain &m = w.m;
        FlexGrid &g = w.g();
        QVERIFY(m.model().mFacilitator);
        const int costs = m.model().mposCosts;
        QCOMPARE(m.model().mposUDCol, costs);
        const int firstObjective = g.ColIndex(QStringLiteral("N5"));
        QCOMPARE(firstObjective, costs + 1);

        const QString quoted = QStringLiteral("Owner's \"pick\"");
        const QString sqlish = QStringLiteral("x'); DROP TABLE UDColsData; --");
        w.add(quoted);
        QCOMPARE(m.model().mposUDCol, costs + 1);
        QCOMPARE(g.ColIndex(QStringLiteral("U1")), costs + 1);
        QCOMPARE(g.TextMatrix(1, costs + 1), quoted);
        QCOMPARE(g.ColIndex(QStringLiteral("N5")), costs + 2);
        QCOMPARE(w.backups().last(), QStringLiteral("Before adding column"));
        w.add(sqlish);
        w.add(QStringLiteral("Zeta"));
        QCOMPARE(m.model().mposUDCol, costs + 3);
        QCOMPARE(g.ColIndex(QStringLiteral("U3")), costs + 3);
        QCOMPARE(m.model().mcGridColsDefs.Item(QStringLiteral("N5")).ColumnPos, qint16(costs + 4));
        QCOMPARE(w.m.tlbMain->Tools(QStringLiteral("ID_ViewUDcolumns")).State(), 1);

        // Cells of two participants in the second column, one typed.
        g.Select(2, costs + 2);
        g.setTextMatrix(2, costs + 2, QStringLiteral("typed"));
        m.dataGridCommands().flxData_AfterEdit(2, costs + 2);
        addUDCell(m.model(), QStringLiteral("2"), QStringLiteral("A1"), QStringLiteral("U2"), QStringLiteral("Dana's"));
        g.Select(3, costs + 1);
        g.setTextMatrix(3, costs + 1, QStringLiteral("kept"));
        m.dataGridCommands().flxData_AfterEdit(3, costs + 1);

        // Rename the first column.
        const QString renamed = QStringLiteral("It's \"new\"");
        g.Select(2, costs + 1);
        {
            QvTest::Prompts p;
            p->expectInput(renamed, QStringLiteral("Change name of Column ") + quoted + QStringLiteral(" to: "));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditRenameColumn"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(g.TextMatrix(1, costs + 1), renamed);
        QCOMPARE(m.model().mcUDColsDefs.Item(QStringLiteral("U1")).UDColName, renamed);
        QCOMPARE(w.backups().last(), QStringLiteral("Before renaming column"));

        // Zeta changes places with the second column.
        g.Select(2, costs + 3);
        m.tlbMain_ToolClick(QStringLiteral("ID_DataEditMoveLeft"));
        QCOMPARE(g.ColIndex(QStringLiteral("U3")), costs + 2);
        QCOMPARE(g.ColIndex(QStringLiteral("U2")), costs + 3);
        QCOMPARE(m.model().mcUDColsDefs.Item(QStringLiteral("U2")).UDColPosition, qint16(costs + 3));
        QCOMPARE(g.TextMatrix(2, costs + 3), QStringLiteral("typed"));
        QCOMPARE(g.Col(), costs + 3);   // the cursor keeps its column

        // Hidden and shown again.
        m.tlbMain->Tools(QStringLiteral("ID_ViewUDcolumns")).setState(0);
        m.tlbMain_ToolClick(QStringLiteral("ID_ViewUDcolumns"));
        for (int c = costs + 1; c <= costs + 3; ++c) QCOMPARE(g.ColWidth(c), 0);
        m.tlbMain->Tools(QStringLiteral("ID_ViewUDcolumns")).setState(1);
        m.tlbMain_ToolClick(QStringLiteral("ID_ViewUDcolumns"));
        for (int c = costs + 1; c <= costs + 3; ++c) QVERIFY(g.ColWidth(c) > 0);

        // One column by the tool of its position (its tag carries the number), then none and all.
        const int one = costs + 2;
        const QString oneKey = QStringLiteral("ID_ViewUDCol_%1").arg(one);
        Tool oneTool = m.tlbMain->AddTool(oneKey, QStringLiteral("Column"), ToolKind::StateButton);
        oneTool.setTag(QStringLiteral("UDC%1").arg(one));
        m.tlbMain->Tools(QStringLiteral("ID_ViewUserDefinedColumns")).Menu().Add(oneKey);
        oneTool.setState(0);
        m.tlbMain_ToolClick(oneKey);
        QCOMPARE(g.ColWidth(one), 0);
        QVERIFY(g.ColWidth(costs + 1) > 0 && g.ColWidth(costs + 3) > 0);
        oneTool.setState(1);
        m.tlbMain_ToolClick(oneKey);
        QVERIFY(g.ColWidth(one) > 0);
        for (int all : {0, 999}) {
            const QString key = QStringLiteral("ID_ViewUDCol_%1").arg(all);
            m.tlbMain->AddTool(key, QString::number(all)).setTag(all);
            m.tlbMain->Tools(QStringLiteral("ID_ViewUserDefinedColumns")).Menu().Add(key);
            m.tlbMain_ToolClick(key);
            for (int c = costs + 1; c <= costs + 3; ++c) QCOMPARE(g.ColWidth(c) > 0, all == 999);
        }

        // Deleting the column with the SQL-like name: its rows go at once, for every participant.
        g.Select(2, costs + 3);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete field ") + sqlish);
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditDeleteColumn"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.backups().last(), QStringLiteral("Before deleting column"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsData WHERE UID = ?"), {"U2"}), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsDefs WHERE UID = ?"), {"U2"}), 0);
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsDefs")), 2);
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsData WHERE UID = ?"), {"U1"}), 1);
        QVERIFY(!m.model().mcUDColsData.Exists(QStringLiteral("2A1U2")));
        QCOMPARE(m.model().mposUDCol, costs + 2);
        QCOMPARE(g.ColIndex(QStringLiteral("U2")), -1);
        QCOMPARE(g.ColIndex(QStringLiteral("N5")), costs + 3);
        QCOMPARE(m.model().mcGridColsDefs.Item(QStringLiteral("N5")).ColumnPos, qint16(costs + 3));

        // A new column takes the next number, not the deleted one's.
        w.add(QStringLiteral("Last"));
        QCOMPARE(g.ColIndex(QStringLiteral("U4")), costs + 3);
        m.model().changes().setUnsavedByHand(true);
        m.model().subFileSave();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);

        SampleWindow again;
        w.reopenIn(again, QStringLiteral("udcols"));
        frmMain &a = again.m;
        FlexGrid &ag = again.g();
        QCOMPARE(a.model().mNextUDColID, qint16(5));
        QCOMPARE(a.model().mposUDCol, costs + 3);
        QCOMPARE(ag.ColIndex(QStringLiteral("U1")), costs + 1);
        QCOMPARE(ag.ColIndex(QStringLiteral("U3")), costs + 2);
        QCOMPARE(ag.ColIndex(QStringLiteral("U4")), costs + 3);
        QCOMPARE(ag.ColIndex(QStringLiteral("N5")), costs + 4);
        QCOMPARE(ag.TextMatrix(1, costs + 1), renamed);
        QCOMPARE(ag.TextMatrix(3, costs + 1), QStringLiteral("kept"));
        QVERIFY(a.model().mcUDColsDefs.Exists(QStringLiteral("U3")));
        QVERIFY(!a.model().mcUDColsDefs.Exists(QStringLiteral("U2")));
        QVERIFY(a.model().mUDColsExist);

        // Deleting every user-defined column brings the objectives back right of the costs.
        for (int i = 0; i < 3; ++i) {
            ag.Select(2, costs + 1);
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete field "));
            a.tlbMain_ToolClick(QStringLiteral("ID_DataEditDeleteColumn"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(a.model().mposUDCol, costs);
        QCOMPARE(ag.ColIndex(QStringLiteral("N5")), costs + 1);
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM UDColsData")), 0);
        QVERIFY(a.model().mUDColsExist);
    }

    // Posting writes the participant's changed data at once; the values wait for the next save.
    void postWritesTheChangedData() {
        using namespace columnsTests;
        SampleWindow w;
        w.open(QStringLiteral("post"));
        frmMain &m = w.m;
        QVERIFY(m.model().mcAltsData.Count() > 0);
        AltData &a = m.model().store().mcAltsData.Item(1);
        a.Data = QStringLiteral("42");
        a.Changed = true;
        m.model().mAltDataChanged = true;
        m.model().mAltValuesChanged = true;
        {
            QvTest::Prompts p;
            m.tlbMain_ToolClick(QStringLiteral("ID_DataGridPost"));
            QV_VERIFY_PROMPTS(p);
        }
        const QString stored = m.model().mAdoCn->Scalar(QStringLiteral("SELECT Data FROM AltsData WHERE AID = ? AND WRT = ? AND PID = ?"),
                                                {a.AID, a.WRT, int(m.model().mPID)}).toString();
        QCOMPARE(stored, QStringLiteral("42"));
        QVERIFY(!a.Changed);
        QVERIFY(!m.model().mAltDataChanged);
        QVERIFY(m.model().mAltValuesChanged);
    }

    // What changes nothing and takes no revert point: an empty heading, a
    // cancelled box, a cancelled delete, a delete or rename on an objective.
    void refusedChangesLeaveTheModel() {
        using namespace columnsTests;
        SampleWindow w;
        w.open(QStringLiteral("udrefused"));
        frmMain &m = w.m;
        FlexGrid &g = w.g();
        w.add(QStringLiteral("Notes"));
        const QStringList backups = w.backups();
        const int cols = g.Cols(), udCol = m.model().mposUDCol;
        {
            QvTest::Prompts p;
            p->expectInput(QString(), QStringLiteral("Enter Column Heading"));
            p->expectInputCancel(QStringLiteral("Enter Column Heading"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditAddColumn"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditAddColumn"));
            g.Select(2, m.model().mposCosts + 1);
            p->expectMessage(Prompt::vbCancel, QStringLiteral("OK to delete field Notes"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditDeleteColumn"));
            p->expectInput(QString(), QStringLiteral("Change name of Column Notes"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditRenameColumn"));
            // An objective's column is no user-defined field: nothing is asked.
            g.Select(2, g.ColIndex(QStringLiteral("N5")));
            m.dataGridCommands().subDeleteUDColumn();
            m.dataGridCommands().subRenameUDColumn();
            m.dataGridCommands().subMoveUDColumn(QStringLiteral("Left"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.backups(), backups);
        QCOMPARE(g.Cols(), cols);
        QCOMPARE(m.model().mposUDCol, udCol);
        QCOMPARE(m.model().mcUDColsDefs.Item(QStringLiteral("U1")).UDColName, QStringLiteral("Notes"));
        QVERIFY(m.model().mcGridColsDefs.Exists(QStringLiteral("N5")));

        // A delete the file refuses takes none of the column's rows, and the grid keeps it.
        addUDCell(m.model(), QStringLiteral("2"), QStringLiteral("A1"), QStringLiteral("U1"), QStringLiteral("x"));
        m.model().changes().setUnsavedByHand(true);
        m.model().subFileSave();
        m.model().mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON DataMapping BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        g.Select(2, m.model().mposCosts + 1);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete field Notes"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("The column could not be deleted"));
            m.tlbMain_ToolClick(QStringLiteral("ID_DataEditDeleteColumn"));
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsData WHERE UID = 'U1'")), 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT count(*) FROM UDColsDefs WHERE UID = 'U1'")), 1);
        QVERIFY(m.model().mcUDColsData.Exists(QStringLiteral("2A1U1")));
        QCOMPARE(g.ColIndex(QStringLiteral("U1")), m.model().mposCosts + 1);
        QCOMPARE(m.model().mposUDCol, udCol);
    }

    // The user-key column is a field of the model's alternatives; an
    // existing field is refused, and a level column adds no field.
    void plainColumns() {
        using namespace columnsTests;
        Columns f;
        const int totals = f.m.model().mposTotals, udCol = f.m.model().mposUDCol;
        {
            QvTest::Prompts p;
            f.m.dataGridCommands().subInsertDataGridColumn(1, qint16(f.m.model().mposAlts + 1), QStringLiteral("Level 1"));
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!f.file.cn().ColumnExists(QStringLiteral("AltsGlobal"), QStringLiteral("Level 1")));
        QCOMPARE(f.m.model().mposTotals, qint16(totals + 1));
        f.fill();   // a refill drops the level column
        QCOMPARE(f.m.model().mposTotals, qint16(totals));
        QCOMPARE(f.m.model().mposUDCol, qint16(udCol));

        f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditInsertColumnInDG"));
        QVERIFY(f.file.cn().ColumnExists(QStringLiteral("AltsGlobal"), QStringLiteral("UDAID")));
        QVERIFY(f.v().mAltsTableExtended);
        QCOMPARE(f.m.model().mposUDAID, qint16(totals));
        QCOMPARE(f.m.model().mposTotals, qint16(totals + 1));
        QCOMPARE(f.m.model().mposUDCol, qint16(udCol + 1));
        QCOMPARE(f.g.TextMatrix(1, f.m.model().mposUDAID), QStringLiteral("UDAID"));
        // The objectives' columns are still addressed through mposUDCol.
        QCOMPARE(f.col("N2"), f.m.model().mposUDCol + 1);
        f.fill();
        QCOMPARE(f.text(2, "N2"), QStringLiteral("12"));
        QCOMPARE(f.g.TextMatrix(1, f.m.model().mposTotals), QStringLiteral("Total"));
        QCOMPARE(f.m.model().mposUDAID, qint16(totals));

        const int cols = f.g.Cols();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Field already exists in the table"));
        f.m.dataGridCommands().subInsertDataGridColumn(1, 0, QStringLiteral("udaid"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.g.Cols(), cols);
        QCOMPARE(f.m.model().mposTotals, qint16(totals + 1));
    }

    // The grid's own columns stay out of the positions the model keeps;
    // the user keys typed into their column come back with the model.
    void savedPositionsLeaveOutGridColumns() {
        using namespace columnsTests;
        SampleWindow w;
        w.open(QStringLiteral("udpositions"));
        frmMain &m = w.m;
        const int totals = m.model().mposTotals, costs = m.model().mposCosts, udCol = m.model().mposUDCol;
        w.add(QStringLiteral("Notes"));
        m.dataGridCommands().subInsertDataGridColumn(1, 0, QString());
        const QString aid = w.g().TextMatrix(2, 0);
        w.g().Select(2, m.model().mposUDAID);
        w.g().setTextMatrix(2, m.model().mposUDAID, QStringLiteral("1.1"));
        m.dataGridCommands().flxData_AfterEdit(2, m.model().mposUDAID);
        m.dataGridCommands().subViewAllLevels();
        QCOMPARE(m.model().mAltLevelCount, qint16(1));
        QCOMPARE(m.model().mposTotals, qint16(totals + 2));
        m.model().changes().setUnsavedByHand(true);
        m.model().subFileSave();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        auto property = [&](const char *name) {
            return w.scalar(QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = ?"), {name});
        };
        QCOMPARE(property("posTotals"), totals);
        QCOMPARE(property("posCosts"), costs);
        QCOMPARE(property("posUDCol"), udCol + 1);
        QCOMPARE(w.scalar(QStringLiteral("SELECT UDColPosition FROM UDColsDefs WHERE UID = 'U1'")), costs + 1);
        QCOMPARE(m.model().mAdoCn->Scalar(QStringLiteral("SELECT UDAID FROM AltsGlobal WHERE AID = ?"), {aid}).toString(),
                 QStringLiteral("1.1"));

        SampleWindow again;
        w.reopenIn(again, QStringLiteral("udpositions"));
        frmMain &a = again.m;
        FlexGrid &ag = again.g();
        QVERIFY(a.model().mposUDAID > 0);
        QCOMPARE(ag.TextMatrix(1, a.model().mposUDAID), QStringLiteral("UDAID"));
        QCOMPARE(ag.TextMatrix(2, a.model().mposUDAID), QStringLiteral("1.1"));
        QCOMPARE(a.model().mposTotals, qint16(totals + 1));
        QCOMPARE(ag.TextMatrix(1, a.model().mposTotals), QStringLiteral("Total"));
        QCOMPARE(ag.ColIndex(QStringLiteral("U1")), costs + 2);
        QCOMPARE(ag.ColIndex(QStringLiteral("N5")), costs + 3);
        a.dataGridCommands().subViewAllLevels();
        QCOMPARE(a.model().mAltLevelCount, qint16(1));
        // Saved again, the positions are still the model's own.
        a.model().changes().setUnsavedByHand(true);
        a.model().subFileSave();
        QVERIFY(!a.model().mEditsNotInWorkingCopy);
        QCOMPARE(again.scalar(QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = 'posTotals'")), totals);
        QCOMPARE(again.scalar(QStringLiteral("SELECT UDColPosition FROM UDColsDefs WHERE UID = 'U1'")), costs + 1);
    }

    // Showing levels: a number above the deepest is the deepest; details
    // only for the deepest hides them all; closing hides without removing.
    void showingLevels_data() {
        using namespace columnsTests;
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");   // levels 1..3 as 1/0
        QTest::newRow("only 2") << "2" << 0 << "010";
        QTest::newRow("above the deepest") << "9" << 0 << "001";
        QTest::newRow("2 and deeper") << "2" << 1 << "011";
        QTest::newRow("deeper than 1") << "1" << 2 << "011";
        QTest::newRow("details only for the deepest") << "3" << 2 << "000";
        QTest::newRow("none") << "None" << 0 << "000";
        QTest::newRow("all") << "All" << 0 << "111";
    }
    void showingLevels() {
        using namespace columnsTests;
        QFETCH(QString, level);
        QFETCH(int, mode);
        QFETCH(QString, shown);
        Columns f;
        f.keys({"1.1.1.1", "1", "2.1"});
        f.m.dataGridCommands().subViewLevel(level, qint16(mode));   // builds them first
        QCOMPARE(int(f.m.model().mAltLevelCount), 3);
        QString got;
        for (int n = 1; n <= 3; ++n) got += f.g.ColWidth(f.m.model().mposAlts + n) > 0 ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, shown);
        const int cols = f.g.Cols();
        f.m.tlbMain_ToolClick(QStringLiteral("ID_ViewLevelsAll"));
        QCOMPARE(f.g.Cols(), cols);
        for (int n = 1; n <= 3; ++n) QVERIFY(f.g.ColWidth(f.m.model().mposAlts + n) > 0);
    }

    // ---- tst_datagridextract.cpp ----
    // The values under a data formula become the priorities, the ideal
    // alternative counting as 1; an alternative with value 0 goes dormant;
    // objectives judged pairwise or without a formula take the judgments.
    void prioritiesFromValues() {
        using namespace extractTests;
        WindowGrid f;
        f.alt("A0", "IDEAL");
        f.tool("ID_ViewPriorityFillsOff", ToolKind::StateButton).setState(0);
        f.m.model().mNeedsReExtraction = f.m.mNeedsReExtractionFormulaChange = true;
        f.m.model().mFlxDataUpToDate = true;
        f.m.model().mbLinkAltsInDataGrid = true;
        extract(f.m, {"A0", "A1", "A2", "A3", "A9"}, false, true);

        QCOMPARE(QvTest::activeAlternatives(f.m), (QStringList{"A0", "A1", "A2", "A3"}));
        QCOMPARE(f.m.flxAlts->Rows(), 4);
        // Direct formula: 1 (ideal) + 0.6 + 0.4 + 0.
        QVERIFY(qAbs(prty(f.m, "A0N2") - 0.5) < 1e-6);
        QVERIFY(qAbs(prty(f.m, "A1N2") - 0.3) < 1e-6);
        QVERIFY(qAbs(prty(f.m, "A2N2") - 0.2) < 1e-6);
        QCOMPARE(prty(f.m, "A3N2"), 0.0);
        QVERIFY(f.m.model().mcAltsPrty.Item("A3N2").Dormant);
        QVERIFY(f.m.model().mcAltsPrty.Item("A0N2").Dormant);
        QVERIFY(!f.m.model().mcAltsPrty.Item("A1N2").Dormant);
        // Ratings: A1 1, A2 0, A3 without a value.
        QVERIFY(qAbs(prty(f.m, "A1N3") - 0.5) < 1e-6);
        QCOMPARE(prty(f.m, "A2N3"), 0.0);
        // Pairwise (N4) and no formula (N5): no judgments, so the fills go off.
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 1);
        QVERIFY(f.m.model().mJdgChanged && f.m.model().mEditsNotInWorkingCopy);
        QVERIFY(!f.m.model().mNeedsReExtraction && !f.m.mNeedsReExtractionFormulaChange && !f.m.model().mFlxDataUpToDate);
        QVERIFY(!f.m.assessment()->comparingIntensities());
    }

    // Every participant gets the new alternatives' priorities from his own
    // values, each saved; the shown participant is loaded again at the end.
    void forEveryParticipant() {
        using namespace extractTests;
        SampleWindow w;
        w.open(QStringLiteral("extractall"));
        frmMain &m = w.m;
        const float start = m.model().mPID;
        extract(m, {"A1", "A2", "A3"}, true, false);
        QCOMPARE(m.model().mPID, start);
        QCOMPARE(QvTest::activeAlternatives(m), (QStringList{"A1", "A2", "A3"}));
        QCOMPARE(w.count(QStringLiteral("SELECT count(*) FROM AltsActive")), 3);
        // Participant 2's floor space values 1/12, 1/2 and 2/3 (sum 1.25).
        QVERIFY(qAbs(w.stored(2, "A1", "N7") - 0.0833333333 / 1.25) < 1e-6);
        QVERIFY(qAbs(w.stored(2, "A2", "N7") - 0.4) < 1e-6);
        QVERIFY(qAbs(w.stored(2, "A3", "N7") - 0.6666666667 / 1.25) < 1e-6);
        QVERIFY(qAbs(w.stored(3, "A2", "N7") - 0.5 / (0.0833333333 + 0.5 + w.m.model().mAdoCn->Scalar(
                                                              "SELECT ALTVALUE FROM AltsValues WHERE PID = 3 AND AID = 'A3' AND WRT = 'N7'")
                                                              .toDouble())) < 1e-6);
        QCOMPARE(m.vsELStatusBar->text(), QString());
        QVERIFY(!m.model().mSavingForParticipants);
    }

    // A participant whose rows cannot be written: no other participant's
    // are; the participant shown keeps his extraction, saved with whatever
    // the model had unsaved before.
    void forEveryParticipantAllOrNothing() {
        using namespace extractTests;
        SampleWindow w;
        w.open(QStringLiteral("extractnone"));
        frmMain &m = w.m;
        const double before = w.stored(2, "A1", "N7");
        for (const char *event : {"INSERT", "UPDATE"})
            m.model().mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON AltsPrty WHEN NEW.PID = 3 "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(QLatin1String(event)));
        const QString aid = m.model().mcAltsGlobal.Item(5).AID;
        m.model().store().mcAltsGlobal.Item(5).AltName = QStringLiteral("Renamed before");
        m.model().changes().setUnsavedByHand(true);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("The model could not be saved"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("could not be extracted for every participant"));
            extract(m, {"A1", "A2"}, true, false);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.count(QStringLiteral("SELECT count(*) FROM AltsActive")), 2);
        QCOMPARE(w.stored(2, "A1", "N7"), before);
        QCOMPARE(m.model().mAdoCn->Scalar(QStringLiteral("SELECT AltName FROM AltsGlobal WHERE AID = ?"), {aid}).toString(),
                 QStringLiteral("Renamed before"));
        QCOMPARE(QvTest::activeAlternatives(m), (QStringList{"A1", "A2"}));
        QCOMPARE(m.model().mPID, 1.0f);
        QVERIFY(!m.model().mSavingForParticipants);
    }

    // ---- tst_datagridfill.cpp ----
    // The mode switched while another tab is shown: entering the grid shows
    // the new mode's name over totals of that mode.
    void modeSwitchedElsewhereReachesTheGrid() {
        using namespace fillTests;
        WindowGrid f;
        f.m.model().mSynIdeal = -1;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposAlts), QStringLiteral("Ideal mode"));
        const double idealTotal = gDataGridTotals[1];
        f.m.Tab1->setCurrTab(4);
        f.m.hierarchyCommands().mnuViewMode_Click(1);
        QCOMPARE(f.m.model().mSynIdeal, qint16(0));
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposAlts), QStringLiteral("Distributive mode"));
        QVERIFY(gDataGridTotals[1] != idealTotal);
    }

    // The grid's totals column: the mode's name, a normalisation chosen with
    // and without marked rows, and the click on the mode's name.
    void totalsInTheGrid() {
        using namespace fillTests;
        WindowGrid f;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposAlts), QStringLiteral("Ideal mode"));
        QCOMPARE(f.fore(0, f.m.model().mposAlts), QColor(0, 0, 255));
        const double s1 = 0.5 * 0.6 + 0.3 + 0.2 * 0.1234567891, s2 = 0.5 * 0.4;
        QVERIFY(qAbs(gDataGridTotals[1] - s1) < 1e-9);
        // Only A1 and A3 marked: A2's total is emptied.
        f.g.setCell(flexcpChecked, 3, f.m.model().mposAlts, int(flexUnchecked));
        f.m.dataGridCommands().mnuDataTotalColumnNormalizeWhat_Click(1);
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposTotals), QStringLiteral("%Max"));
        QCOMPARE(f.g.TextMatrix(3, f.m.model().mposTotals), QString());
        QCOMPARE(f.g.TextMatrix(2, f.m.model().mposTotals), DataGridSupport::fmt(f.m, 1.0));
        QCOMPARE(f.m.tlbMain->Tools(QStringLiteral("ID_DataTotalColumnNormalizeWhat_1")).State(), 1);
        QCOMPARE(f.m.tlbMain->Tools(QStringLiteral("ID_DataTotalColumnNormalizeWhat_0")).State(), 0);
        // Chosen while nothing is marked: every row takes part, even when marked later.
        f.m.dataGridCommands().CheckCollectionOfAlternativesInDataGrid(KeyedCollection<QString>());
        QCOMPARE(f.v().cSelectedAlts.Count(), 0);
        f.m.dataGridCommands().mnuDataTotalColumnNormalizeWhat_Click(1);
        f.g.setCell(flexcpChecked, 2, f.m.model().mposAlts, int(flexChecked));
        f.m.dataGridCommands().calcTotals(0);
        QCOMPARE(f.g.TextMatrix(3, f.m.model().mposTotals), DataGridSupport::fmt(f.m, s2 / s1));
        f.m.dataGridCommands().mnuDataTotalColumnNormalizeWhat_Click(0);
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposTotals), QString());
        QCOMPARE(f.g.TextMatrix(3, f.m.model().mposTotals), DataGridSupport::fmt(f.m, s2));

        // A click elsewhere records the cell; a click on the mode's name switches the mode.
        f.m.model().mShowTotals = true;
        f.tool("ID_ViewDataTotalCost_1", ToolKind::StateButton).setState(1);
        f.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        f.m.Tab1->setCurrTab(8);
        f.g.setColWidth(f.m.model().mposAlts, 2000);
        f.g.Select(3, 7);
        f.m.dataGridCommands().flxData_Click();
        QCOMPARE(f.v().mDataPriorRow, 3);
        QCOMPARE(f.v().mDataPriorCol, 7);
        const QRect mode = f.g.CellRect(0, f.m.model().mposAlts);
        QVERIFY(!mode.isEmpty());
        QTest::mouseMove(f.g.viewport(), mode.center());
        QTest::mouseClick(f.g.viewport(), Qt::LeftButton, {}, mode.center());
        QCOMPARE(f.m.model().mSynIdeal, qint16(0));
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposAlts), QStringLiteral("Distributive mode"));
        QCOMPARE(f.g.Row(), 3);
        QCOMPARE(f.g.Col(), 7);
    }

    // The sample model as the user opens it: its data under each objective and its totals.
    void sampleModel() {
        using namespace fillTests;
        std::unique_ptr<frmMain> owner = std::make_unique<frmMain>();
        frmMain &m = *owner;
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("grid")) + QStringLiteral("/Sample.ahp"));
        {
            QvTest::Prompts p;
            QvTest::loadWithoutName(m, path, *p);
        }
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
        FlexGrid &g = *m.flxData;
        QVERIFY(g.isVisible());
        QCOMPARE(m.dataGridCommands().LLCritWRTArray(), (std::vector<QString>{QString(), "N5", "N6", "N7", "N8", "N4"}));
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("A1"));
        QCOMPARE(g.TextMatrix(2, m.model().mposAlts), QStringLiteral("Downtown tower"));
        // The sample opens on the combined participant, who is shown values; the own data show the data.
        QCOMPARE(int(m.model().mPID), 1);
        const double a1n7 = m.model().mcAltsValues.Item(QStringLiteral("A1N7")).Value;
        QCOMPARE(g.TextMatrix(2, g.ColIndex(QStringLiteral("N7"))), DataGridSupport::fmt(m, float(a1n7)));
        m.model().mPID = 0;
        m.model().mIsCombinedChecked = false;
        m.model().loadIndivInfo(0);
        m.dataGridCommands().subSetDataGridWithData();
        QCOMPARE(g.TextMatrix(2, g.ColIndex(QStringLiteral("N7"))), QStringLiteral("900"));
        QCOMPARE(g.TextMatrix(2, g.ColIndex(QStringLiteral("N6"))), QStringLiteral("Excellent"));
        QCOMPARE(g.TextMatrix(0, g.ColIndex(QStringLiteral("N7"))), QStringLiteral("INCR"));
        // The totals of the grid are the model's weighted sums.
        DataGrid::TotalsRequest r;
        r.ideal = m.model().mSynIdeal != 0;
        r.cellShown = [&](int k, int j) { return !g.TextMatrix(k + 1, m.model().mposUDCol + j).isEmpty(); };
        const DataGrid::TotalsResult res = DataGrid::computeTotals(m.model(), r);
        for (int k = 1; k <= m.model().mcAltsGlobal.Count(); ++k) {
            QVERIFY(res.sums[size_t(k)] > 0);
            QVERIFY(qAbs(gDataGridTotals[size_t(k)] - res.sums[size_t(k)]) < 1e-12);
        }
        if (m.model().mAdoCn) m.model().mAdoCn->Close();
    }

    // Tab 8 shows the grid itself.
    void theTabShowsTheGrid() {
        using namespace fillTests;
        WindowGrid f;
        f.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        f.m.dataGridCommands().mnuGoDataGrid_Click();
        QCOMPARE(f.m.Tab1->CurrTab(), 8);
        QVERIFY(f.g.isVisible());
        QCOMPARE(f.text(2, "N2"), QStringLiteral("12"));
        QVERIFY(!f.m.vsELDataBottomRight->findChild<QLabel *>(QStringLiteral("lblNotAvailable")));
    }

    // ---- tst_datagridimport.cpp ----
    // Without a path the user confirms and picks a file; cancelling either changes nothing.
    void confirmAndPick() {
        using namespace importTests;
        Import f;
        const QString path = f.file("New\t1\t\t\t\n");
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, QStringLiteral("Replace entire datagrid"));
            QString none;
            f.m.dataGridCommands().mnuDataEditPasteFromFile(none, false);
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Replace entire datagrid")).expectFile(Prompt::Kind::OpenFile, QString());
            QString none;
            f.m.dataGridCommands().mnuDataEditPasteFromFile(none, false);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.m.model().mcAltsGlobal.Count(), 3);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Replace entire datagrid")).expectFile(Prompt::Kind::OpenFile, path);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditPasteFromFile"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.altNames(), QStringList({"A1=New"}));
    }

    // ---- tst_datagridlink.cpp ----
    // Without a judgment the ratios give the values back; the dialog shows
    // them as artificial entries and nothing is stored.
    void calculateUnchanged() {
        using namespace linkTests;
        LinkWindow f;
        f.prompts->expectInput(QStringLiteral("1"), QStringLiteral("'4' artificals in every cell"));
        f.dialog({}, QStringLiteral("GO"), [](frmLinkingAltsinDatagrid &d) {
            QCOMPARE(d.grid->Rows(), 4);
            QCOMPARE(d.grid->TextMatrix(0, 2), QStringLiteral("Park"));
            QCOMPARE(d.grid->TextMatrix(1, 2), QStringLiteral("0.5"));
            QCOMPARE(d.grid->TextMatrix(1, 3), QStringLiteral("2"));
            QCOMPARE(d.grid->Cell(flexcpBackColor, 1, 2).value<QColor>(), QColor(255, 0, 255));
            QCOMPARE(d.grid->Cell(flexcpBackColor, 2, 1).value<QColor>(), QColor(2, 0, 0));
        });
        f.run();
        QCOMPARE(f.m.model().mcJudgments.Count(), 0);
        QVERIFY(qAbs(f.val("A1") - 0.5) < 1e-6);
        QVERIFY(qAbs(f.val("A2") - 1.0) < 1e-6);
        QVERIFY(qAbs(f.val("A3") - 0.25) < 1e-6);
        QVERIFY(!f.m.mLinkingDialog);
        // The pairwise column's bars are light yellow at value x 100.
        QCOMPARE(f.flood(3, f.col("N4")), 100.0);
        QCOMPARE(f.g.Cell(flexcpFloodColor, 3, f.col("N4")).value<QColor>(), DataGridSupport::lightYellow());
    }

    // A typed ratio becomes the participant's judgment and bends the values.
    void typedRatioIsStoredAndLinked() {
        using namespace linkTests;
        LinkWindow f;
        f.m.model().mPID = 2;
        f.prompts->expectInput(QStringLiteral("1"));
        f.dialog({{QPoint(1, 3), QStringLiteral("4")}});
        f.run();
        const Judgment *j = f.jdg("A1", "A3");
        QVERIFY(j);
        QCOMPARE(j->j, 4.0);
        QCOMPARE(j->PID, QStringLiteral("2"));
        QVERIFY(j->Changed && f.m.model().mJdgChanged && f.m.model().mAltValuesChanged && f.m.model().mEditsNotInWorkingCopy);
        // A1 : A2 stays 0.5 from the data, A1 : A3 is 4: A2 keeps the largest value.
        QVERIFY(qAbs(f.val("A2") - 1.0) < 1e-5);
        QVERIFY(qAbs(f.val("A1") - 0.5) < 1e-5);
        QVERIFY(qAbs(f.val("A3") - 0.125) < 1e-5);
    }

    // A typed ratio is kept as a judgment typed into the judgment grid is:
    // read as a single, put in the pair's order and inverted with it in
    // double precision, then kept to its fifteen significant digits. A10
    // sorts before A2, so the cell of A2 over A10 is stored reversed.
    void typedRatioKeptAsTheGridKeepsIt_data() {
        using namespace linkTests;
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<double>("stored");
        auto grid = [](double v) { return Conv::CStr(v).toDouble(); };
        QTest::newRow("whole number") << QPoint(1, 3) << "4" << "A1A3" << 4.0;
        QTest::newRow("a tenth, as a single") << QPoint(1, 3) << "0.1" << "A1A3" << grid(double(0.1f));
        QTest::newRow("reversed, a third") << QPoint(2, 4) << "3" << "A10A2" << grid(1.0 / 3.0);
        QTest::newRow("reversed, the reciprocal of a single") << QPoint(2, 4) << "0.7" << "A10A2" << grid(1.0 / double(0.7f));
    }
    void typedRatioKeptAsTheGridKeepsIt() {
        using namespace linkTests;
        QFETCH(QPoint, cell);
        QFETCH(QString, typed);
        QFETCH(QString, pair);
        QFETCH(double, stored);
        LinkWindow f;
        f.alt("A10", "Barn");
        f.value("A10", "N4", 0.5);
        f.m.model().mPID = 2;
        f.prompts->expectInput(QStringLiteral("1"));
        f.dialog({{cell, typed}});
        f.run();
        const Judgment *j = f.m.model().mcJudgments.Find(QStringLiteral("N4") + pair);
        QVERIFY(j);
        QCOMPARE(j->j.value(), stored);
        QCOMPARE(j->PID, QStringLiteral("2"));
        QVERIFY(j->Changed);
    }

    // A real entry shows in its own style; 0 over it removes it, 0 over a
    // ratio stores nothing, an emptied cell does neither.
    void zeroAndEmptyCells() {
        using namespace linkTests;
        LinkWindow f;
        f.judge("A1", "A3", 3.0);
        f.judge("A2", "A3", 5.0);
        f.prompts->expectInput(QStringLiteral("4"));
        f.dialog({{QPoint(1, 3), QStringLiteral("0")}, {QPoint(1, 2), QStringLiteral("0")}, {QPoint(2, 3), QString()}},
                 QStringLiteral("GO"), [](frmLinkingAltsinDatagrid &d) {
                     QCOMPARE(d.grid->TextMatrix(1, 3), QStringLiteral("3"));
                     QCOMPARE(d.grid->Cell(flexcpBackColor, 1, 3).value<QColor>(), QColor(255, 255, 255));
                     QVERIFY(d.grid->Cell(flexcpFontBold, 1, 3).toBool());
                 });
        f.run();
        QVERIFY(!f.jdg("A1", "A3"));
        QVERIFY(!f.jdg("A1", "A2"));
        QCOMPARE(f.jdg("A2", "A3")->j, 5.0);
    }

    // Erase removes every judgment of the objective, keeps the typed one and links by method 1.
    void eraseThenCalculate() {
        using namespace linkTests;
        LinkWindow f;
        f.judge("A2", "A3", 5.0);
        f.prompts->expectInput(QStringLiteral("4"));
        f.dialog({{QPoint(1, 3), QStringLiteral("4")}}, QStringLiteral("ERASE"));
        f.run();
        QCOMPARE(f.m.model().mcJudgments.Count(), 1);
        QCOMPARE(f.jdg("A1", "A3")->j, 4.0);
        QVERIFY(qAbs(f.val("A3") - 0.125) < 1e-5);
    }

    // Only the marked alternatives are shown; every valued one is linked.
    void markedAlternativesOnly() {
        using namespace linkTests;
        LinkWindow f;
        f.m.dataGridCommands().subSetDataGridWithData();
        for (int r = 2; r <= 4; ++r) f.g.setCell(flexcpChecked, r, f.m.model().mposAlts, int(r == 3 ? flexUnchecked : flexChecked));
        f.prompts->expectInput(QStringLiteral("1"));
        f.dialog({{QPoint(1, 2), QStringLiteral("8")}}, QStringLiteral("GO"), [](frmLinkingAltsinDatagrid &d) {
            QCOMPARE(d.grid->Rows(), 3);
            QCOMPARE(d.grid->TextMatrix(0, 2), QStringLiteral("Loft"));
        });
        f.run();
        QCOMPARE(f.jdg("A1", "A3")->j, 8.0);
        QVERIFY(qAbs(f.val("A2") - 1.0) < 1e-5);
    }

    // ---- tst_datagridmouse.cpp ----
    // Headings without a popup, and a covering objective's for a participant, put the cursor on row 2.
    void rightClickHeadings_data() {
        using namespace mouseTests;
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<int>("row");
        QTest::newRow("AID") << "AID" << true << false << 2;
        QTest::newRow("index") << "Index" << true << false << 2;
        QTest::newRow("map key") << "MID" << true << false << 2;
        QTest::newRow("objective, facilitator") << "N2" << true << true << 1;
        QTest::newRow("objective, participant") << "N2" << false << false << 2;
        QTest::newRow("name") << "Alternat" << true << true << 2;
    }
    void rightClickHeadings() {
        using namespace mouseTests;
        QFETCH(QString, column);
        QFETCH(bool, facilitator);
        QFETCH(bool, popup);
        QFETCH(int, row);
        Mouse f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        f.m.model().mFacilitator = facilitator;
        const int c = f.g.ColIndex(column);
        f.g.setColWidth(0, 800);
        f.g.setColWidth(1, 800);
        f.g.setColWidth(2, 800);
        f.g.ShowCell(2, c);
        QCOMPARE(f.rightClick(1, c), popup);
        QCOMPARE(f.g.Row(), row);
        QCOMPARE(f.g.Col(), c);
        QCOMPARE(f.m.mButton, 0);
        QVERIFY(!f.v().mAddingDataRow);
        QCOMPARE(f.v().mDataPopupCol, 0);
    }

    void clickMenuIncreasing() {
        using namespace mouseTests;
        Mouse f;
        f.g.Select(2, f.m.model().mposAlts);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace any existing data."));
        f.m.dataGridCommands().subClickMenu(QStringLiteral("MNUINCREASING"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.g.Col(), f.m.model().mposUDCol + 1);
        QCOMPARE(f.m.model().mcLLcritFormulas.Find("N2")->FType.trimmed(), QStringLiteral("1"));
    }

    // ---- tst_datagridmoverow.cpp ----
    // Cancel, a drop without Ctrl alone, and drops outside the alternatives move nothing.
    void dropsThatMoveNothing_data() {
        using namespace moverowTests;
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("popup");
        QTest::newRow("cancel") << 4 << int(Qt::ControlModifier) << "&Cancel" << true;
        QTest::newRow("popup dismissed") << 4 << int(Qt::ControlModifier) << "Esc" << true;
        QTest::newRow("no ctrl") << 4 << int(Qt::NoModifier) << "" << false;
        QTest::newRow("ctrl and shift") << 4 << int(Qt::ControlModifier | Qt::ShiftModifier) << "" << false;
        QTest::newRow("ctrl and alt") << 4 << int(Qt::ControlModifier | Qt::AltModifier) << "" << false;
        QTest::newRow("spare row") << 6 << int(Qt::ControlModifier) << "" << false;
    }
    void dropsThatMoveNothing() {
        using namespace moverowTests;
        QFETCH(int, to);
        QFETCH(int, modifiers);
        QFETCH(QString, entry);
        QFETCH(bool, popup);
        Move f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        QCOMPARE(f.drag(2, to, Qt::KeyboardModifiers(modifiers), entry), popup);
        QCOMPARE(f.order(), (QStringList{"A1", "A2", "A3"}));
        QCOMPARE(f.column(0), (QStringList{"A1", "A2", "A3"}));
        QVERIFY(!f.v().mDataMouseBlocked);
        QCOMPARE(f.m.model().mAbort, 0);
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
        if (popup) QCOMPARE(f.g.Row(), 2);
        // The grid's other handlers work again: a right-click toggles a selection mark.
        f.m.dataGridCommands().flxData_MouseDown(1, 0, 0, 0);
        QVERIFY(!f.v().mDataMouseBlocked);
    }

    // ---- tst_replacealts.cpp ----
    // The selected rows of the values grid become the active alternatives, with
    // priorities from the values, and stay so through a save and a reload.
    void fromValuesGrid() {
        using namespace replacealtsTests;
        Replace f;
        f.choose({1, 3});
        QList<ModelChange> heard;
        QObject::connect(&f.m.model().changes(), &ModelChanges::changed, [&](const ModelChange &c) { heard << c; });
        f.replaceFromValues();
        QCOMPARE(f.active(), (QStringList{"A1", "A3"}));
        // The active set chosen is a change of the alternatives; the tree and
        // the list beside it draw the priorities from the one change of the
        // whole model's priorities at the end.
        QVERIFY(!heard.isEmpty());
        QVERIFY(std::any_of(heard.begin(), heard.end(), [](const ModelChange &c) { return c.kind == ModelChange::Alternatives; }));
        QCOMPARE(heard.last().kind, ModelChange::Priorities);
        QVERIFY(heard.last().id.isEmpty() && heard.last().pid == ModelChange::AnyParticipant);
        QCOMPARE(f.m.flxAlts->Rows(), 2);
        QCOMPARE(f.m.flxAlts->TextMatrix(0, 0), f.m.model().mcAltsGlobal.Item(QStringLiteral("A1")).AltName);
        QVERIFY(near(f.lp("A1", "N2"), 1.0));   // direct: 0.6 and 0
        QVERIFY(near(f.lp("A3", "N2"), 0.0));
        QVERIFY(f.m.model().mcAltsPrty.Item(QStringLiteral("A3N2")).Dormant);
        QVERIFY(near(f.lp("A1", "N3"), 1.0));   // ratings: A3 has no value
        QVERIFY(!f.m.model().mcNodeinfo.Item(QStringLiteral("N4")).Assessed);   // pairwise without judgments
        QCOMPARE(f.state("ID_ViewPriorityFillsOff"), 1);
        QCOMPARE(Tabs::currentTab(f.m), 0);
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(f.m.model().mShowAlternativesOrChildren, 1);

        f.m.model().subFileSave();
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
        QvTest::OpenModel again(f.file.path(), 0);
        QVERIFY(again.opened);
        QStringList reloaded;
        for (const QString &a : again.m.mcAltsActive) reloaded << a;
        QCOMPARE(reloaded, (QStringList{"A1", "A3"}));
        QVERIFY(near(again.m.mcAltsPrty.Item(QStringLiteral("A1N2")).Lpriority, 1.0));
        QVERIFY(again.m.mcAltsPrty.Item(QStringLiteral("A3N2")).Dormant);
    }

    // Judgments among the new active alternatives: a pair stored as (A10, A2)
    // with 4 gives A2 a quarter of A10 when A2 comes first; an unlinked
    // alternative leaves the objective unassessed and its priorities as they were.
    void fromValuesGridJudgments() {
        using namespace replacealtsTests;
        Replace f;
        f.judge("N4", "A10", "A2", 4.0);
        f.prty("A1", "N4", 0.7);
        f.choose({2, 4});
        f.replaceFromValues();
        QCOMPARE(f.active(), (QStringList{"A2", "A10"}));
        QVERIFY(near(f.lp("A2", "N4"), 0.2));
        QVERIFY(near(f.lp("A10", "N4"), 0.8));
        QVERIFY(f.m.model().mcNodeinfo.Item(QStringLiteral("N4")).Assessed);

        f.choose({1, 2, 4});
        f.replaceFromValues();
        QVERIFY(!f.m.model().mcNodeinfo.Item(QStringLiteral("N4")).Assessed);
        QVERIFY(near(f.lp("A1", "N4"), 0.7));
        QVERIFY(near(f.lp("A2", "N4"), 0.2));
    }

    // ---- tst_valuesgrid.cpp ----
    // Going to the values tab fills the grid and selects the active alternatives' rows.
    void switchInSelectsActive() {
        using namespace valuesgridTests;
        Values v;
        v.m.model().store().mcAltsActive.Clear();
        v.m.model().store().mcAltsActive.Add(QStringLiteral("A3"));
        v.m.model().store().mcAltsActive.Add(QStringLiteral("A1"));
        v.value("A3", "N2", 0.5);
        v.m.assessment()->mnuGoValuesGrid_Click();
        QCOMPARE(v.m.Tab1->CurrTab(), 6);
        QCOMPARE(v.cell(3, "N2"), v.f(0.5));
        QVERIFY(v.vg.IsSelected(1));
        QVERIFY(!v.vg.IsSelected(2));
        QVERIFY(v.vg.IsSelected(3));
        QCOMPARE(v.vg.SelectionMode(), flexSelectionListBox);
    }

    // ---- tst_datagridcombine.cpp ----
    // The combined datum and value of A1 under one objective after combining everything.
    void means_data() {
        using namespace combineTests;
        QTest::addColumn<QList<double>>("weights");   // Ann, Bob, Cy
        QTest::addColumn<bool>("weighted");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("data");            // empty: no combined datum
        QTest::addColumn<double>("value");            // negative: no combined value
        const QList<double> none{0, 0, 0};
        QTest::newRow("equal, one without a row") << none << false << QStringList{"2|A1|N2|4|0.4", "3|A1|N2|6|0.6"} << "N2" << "5." << 0.5;
        QTest::newRow("weighted") << QList<double>{0.75, 0.25, 0} << true << QStringList{"2|A1|N2|1|0.1", "3|A1|N2|3|0.3"} << "N2" << "1.5" << 0.15;
        QTest::newRow("weights not used") << QList<double>{0.75, 0.25, 0} << false << QStringList{"2|A1|N2|1|0.1", "3|A1|N2|3|0.3"} << "N2" << "2." << 0.2;
        QTest::newRow("weight 0 changes nothing") << QList<double>{0.5, 0.5, 0} << true
                                                  << QStringList{"2|A1|N2|2|0.2", "3|A1|N2|4|0.4", "4|A1|N2|100|1"} << "N2" << "3." << 0.3;
        QTest::newRow("only weightless rows") << QList<double>{1, 0, 0} << true << QStringList{"3|A1|N2|4|0.4"} << "N2" << "0" << 0.0;
        QTest::newRow("not a number counts 0") << none << false << QStringList{"2|A1|N2|abc|0", "3|A1|N2|4|0.4"} << "N2" << "2." << 0.2;
        QTest::newRow("five decimals stored") << none << false << QStringList{"2|A1|N2|1|0.123456", "3|A1|N2|2|0.123458"} << "N2" << "1.5" << 0.12346;
        QTest::newRow("ratings: mean of the values") << none << false << QStringList{"2|A1|N3|I1|0.8", "3|A1|N3||0.4"} << "N3" << ".6" << 0.6;
        QTest::newRow("ratings: only those who rated") << none << false << QStringList{"2|A1|N3|I1|0.8"} << "N3" << ".8" << 0.8;
        QTest::newRow("step at the mean datum") << none << false << QStringList{"2|A1|N5|2|0.1", "3|A1|N5|24|1"} << "N5" << "13." << 0.5;
        QTest::newRow("costs by leading number") << none << false << QStringList{"2|A1|N0|12 kg|", "3|A1|N0|8|"} << "N0" << "10." << -1.0;
        QTest::newRow("nobody's row") << none << false << QStringList{"0|A1|N2|9|0.9"} << "N2" << "" << -1.0;
    }
    void means() {
        using namespace combineTests;
        QFETCH(QList<double>, weights);
        QFETCH(bool, weighted);
        QFETCH(QStringList, rows);
        QFETCH(QString, wrt);
        QFETCH(QString, data);
        QFETCH(double, value);
        Combine f(weights);
        f.rows(rows);
        f.m.model().mbWeightByPlayer = !weighted;   // the answer decides, whatever was chosen before
        const bool anyWeight = std::any_of(weights.begin(), weights.end(), [](double w) { return w != 0; });
        f.combine(1, anyWeight, weighted);
        QCOMPARE(f.combinedData("A1", wrt).toString(), data);
        const QVariant v = f.combinedValue("A1", wrt);
        if (value < 0) QVERIFY(v.isNull());
        else QVERIFY2(std::abs(v.toDouble() - value) < 1e-9, qPrintable(v.toString()));
        // The window now shows the combined participant, with the combined values.
        QCOMPARE(int(f.m.model().mPID), 1);
        if (value >= 0) QVERIFY(std::abs(f.m.model().mcAltsValues.Item(QStringLiteral("A1") + wrt).Value - value) < 1e-9);
        QVERIFY(f.m.model().mNeedsReExtraction);
        // The values grid shows the combined participant's values.
        f.m.valuesGridView()->subSwitchInValuesGrid();
        if (value >= 0 && wrt != QLatin1String("N0"))
            QCOMPARE(f.m.flxValues->TextMatrix(1, f.m.flxValues->ColIndex(wrt)), DataGridSupport::fmt(f.m, value));
    }

    // What each scope rewrites: earlier combined rows of a combined objective go
    // for alternatives nobody has a row for; combined costs stay.
    void scopes_data() {
        using namespace combineTests;
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("column");     // the data grid's current column
        QTest::addColumn<QString>("selected");   // the tree's selected node
        QTest::addColumn<QStringList>("combined");
        QTest::newRow("everything") << 1 << "N2" << "N2" << QStringList{"N0", "N2", "N3"};
        QTest::newRow("parent of a covering objective") << 2 << "N2" << "N3" << QStringList{"N2", "N3"};
        QTest::newRow("the column") << 3 << "N3" << "N3" << QStringList{"N3"};
        QTest::newRow("the cost column") << 3 << "Costs" << "N3" << QStringList{"N0"};
        QTest::newRow("plex with the costs current") << 2 << "Costs" << "N3" << QStringList{"N0"};
        QTest::newRow("the names' column: nothing") << 3 << "Alternat" << "N3" << QStringList{};
    }
    void scopes() {
        using namespace combineTests;
        QFETCH(int, what);
        QFETCH(QString, column);
        QFETCH(QString, selected);
        QFETCH(QStringList, combined);
        Combine f;
        f.rows({"2|A1|N2|4|0.4", "2|A1|N3|I1|0.8", "2|A1|N0|12|", "1|A3|N2|9|0.9", "1|A3|N0|7|"});
        f.g.Select(2, f.g.ColIndex(column));
        f.select(selected);
        f.combine(what);
        QStringList got;
        for (const char *wrt : {"N0", "N2", "N3"})
            if (!f.combinedData("A1", QString::fromLatin1(wrt)).isNull()) got << QString::fromLatin1(wrt);
        QCOMPARE(got, combined);
        // A3's old combined datum of N2 goes when N2 is combined; its combined cost stays.
        QCOMPARE(f.combinedData("A3", "N2").isNull(), combined.contains("N2"));
        QCOMPARE(f.combinedData("A3", "N0").toString(), QStringLiteral("7"));
    }

    // The hierarchy's combine shows the combined participant first: the combined
    // values replace the shown ones in memory, and their objectives count as assessed.
    void combinedShownTakesTheValues() {
        using namespace combineTests;
        Combine f;
        f.rows({"2|A1|N2|4|0.4", "3|A1|N2|6|0.6", "2|A2|N3|I1|0.8"});
        QVariant combined = 1.0;
        f.m.model().subChangePerson(combined);
        QCOMPARE(int(f.m.model().mPID), 1);
        f.m.model().store().mcNodeinfo.Item(QStringLiteral("N2")).Assessed = false;
        const Engine::ActiveParticipants active = IndivBas::subLoadActiveParticipants(f.m.model());
        QVERIFY(active.count > 0);
        f.m.dataGridCommands().combineAltDataValues(1, active);
        QCOMPARE(f.m.model().mcAltsValues.Count(), 2);
        QVERIFY(std::abs(f.m.model().mcAltsValues.Item(QStringLiteral("A1N2")).Value - 0.5) < 1e-9);
        QVERIFY(std::abs(f.m.model().mcAltsValues.Item(QStringLiteral("A2N3")).Value - 0.8) < 1e-9);
        QVERIFY(f.m.model().mcNodeinfo.Item(QStringLiteral("N2")).Assessed);
        QVERIFY(f.m.model().mcNodeinfo.Item(QStringLiteral("N2")).Changed);
    }

    // A combined datum reads back as the mean it stores, whatever the user's
    // separators: with a decimal comma, "1.5" would read as 15.
    void storedDatumReadsBack_data() {
        using namespace combineTests;
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("mean");
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("decimal comma") << german << QStringList{"2|A1|N2|1|0.1", "3|A1|N2|2|0.2"} << 1.5;
        QTest::newRow("decimal comma, whole") << german << QStringList{"2|A1|N2|4|0.4", "3|A1|N2|6|0.6"} << 5.0;
        QTest::newRow("mean 0") << QLocale::c() << QStringList{"2|A1|N2|0|0", "3|A1|N2|0|0"} << 0.0;
        QTest::newRow("mean below the last decimal") << QLocale::c() << QStringList{"2|A1|N2|0.0000001|0", "3|A1|N2|0|0"} << 0.0;
    }
    void storedDatumReadsBack() {
        using namespace combineTests;
        QFETCH(QLocale, locale);
        QFETCH(QStringList, rows);
        QFETCH(double, mean);
        const QLocale before;
        QLocale::setDefault(locale);
        Combine f;
        f.rows(rows);
        f.combine(1);
        const QString datum = f.combinedData("A1", "N2").toString();
        const std::optional<double> read = Conv::fcnParseNumber(datum);
        QLocale::setDefault(before);
        QVERIFY2(read && std::abs(*read - mean) < 1e-9, qPrintable(datum));
        QVERIFY(std::abs(f.combinedValue("A1", "N2").toDouble() - mean / 10.0) < 1e-9);
    }

    // Undo gives the last edited cell its text, datum, value and total back, last edit first.
    void undo() {
        using namespace combineTests;
        Combine f;
        f.m.model().mFmtStr = QStringLiteral("0.000");
        f.tool("ID_DataEditUndo");
        const int c = f.col("N2");
        auto edit = [&](int r, const QString &text) {
            f.g.Select(r, c);
            f.g.EditCell();
            f.g.setEditText(text);
            QVERIFY(f.g.FinishEditing(true));
        };
        edit(3, QStringLiteral("0.3"));   // a datum its direct formula takes as the value
        f.v().mcChangedData = cChangedData();
        const QString total = f.g.TextMatrix(3, f.m.model().mposTotals);
        edit(4, QStringLiteral("0.2"));
        edit(3, QStringLiteral("0.9"));
        QCOMPARE(f.v().mcChangedData.Count(), 2);
        QVERIFY(f.g.TextMatrix(3, f.m.model().mposTotals) != total);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditUndo"));
        QCOMPARE(f.g.TextMatrix(3, c), QStringLiteral("0.3"));
        QCOMPARE(f.m.model().mcAltsData.Item(QStringLiteral("A2N2")).Data, QStringLiteral("0.3"));
        QCOMPARE(f.m.model().mcAltsValues.Item(QStringLiteral("A2N2")).Value, 0.3);
        QCOMPARE(f.g.TextMatrix(3, f.m.model().mposTotals), total);
        QVERIFY(f.m.tlbMain->Tools(QStringLiteral("ID_DataEditUndo")).Enabled());
        f.m.dataGridCommands().mnuDataEditUndo_Click();
        QCOMPARE(f.g.TextMatrix(4, c), QStringLiteral("0"));
        QCOMPARE(f.m.model().mcAltsData.Item(QStringLiteral("A3N2")).Data, QStringLiteral("0"));
        QCOMPARE(f.v().mcChangedData.Count(), 0);
        QVERIFY(!f.m.tlbMain->Tools(QStringLiteral("ID_DataEditUndo")).Enabled());
        f.m.dataGridCommands().mnuDataEditUndo_Click();   // nothing left: nothing happens
        QCOMPARE(f.g.TextMatrix(4, c), QStringLiteral("0"));
    }

    // ---- tst_datagridfollow.cpp ----
    void editsAreDrawnOnceAfterTheirCommand_data() {
        using namespace followTests;
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("shown");     // the grid's tab is current
        QTest::addColumn<bool>("refilled");  // the grid is filled again
        QTest::addColumn<QString>("a1");     // what A1's Price cell shows at the end

        const Edit alone = [](Follow &f) { DataGridEdits::setAlternativeCell(f.m.model(), QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("15"), 0.9); };
        QTest::newRow("an operation alone") << alone << true << true << QStringLiteral("15");
        QTest::newRow("an operation alone, grid hidden") << alone << false << false << QStringLiteral("12");
        QTest::newRow("a command of two edits") << Edit([](Follow &f) {
            ModelChanges::Command command(f.m.model().changes());
            DataGridEdits::setAlternativeCell(f.m.model(), QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("15"), 0.9);
            QCoreApplication::processEvents();
            QVERIFY(!f.filledSinceMarked());   // nothing drawn while the command runs
            QVERIFY(!f.m.model().mFlxDataUpToDate);    // but the grid is known to be stale
            DataGridEdits::setAlternativeCell(f.m.model(), QStringLiteral("A2"), QStringLiteral("N2"), QStringLiteral("7"), 0.3);
        }) << true << true << QStringLiteral("15");
        QTest::newRow("the import of the alternatives' rows") << Edit([](Follow &f) {
            cAltsGlobal alts;
            AltGlobal a;
            a.AID = QStringLiteral("A1");
            a.AltName = QStringLiteral("Tower");
            alts.Add(a, a.AID);
            DataGridEdits::replaceWithImported(f.m.model(), alts, {{QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("31")}});
        }) << true << true << QStringLiteral("31");
        // The grid's own edit: the typed cost is in its cell already.
        QTest::newRow("a cost typed into the grid") << Edit([](Follow &f) {
            f.g.Select(2, f.m.model().mposCosts);
            f.g.setTextMatrix(2, f.m.model().mposCosts, QStringLiteral("250"));
            f.m.dataGridCommands().flxData_AfterEdit(2, f.m.model().mposCosts);
            QCOMPARE(f.data("A1N0"), QStringLiteral("250"));
            QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        }) << true << false << QStringLiteral("12");
        QTest::newRow("a change the grid does not show") << Edit([](Follow &f) {
            cPC pc;
            pc.PCid = 901;
            pc.PC4A = 1;
            pc.PCtype = QStringLiteral("PRO");
            StructuringEdits::addProCon(f.m.model(), pc);
            QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        }) << true << false << QStringLiteral("12");
    }

    void editsAreDrawnOnceAfterTheirCommand() {
        using namespace followTests;
        QFETCH(Edit, edit);
        QFETCH(bool, shown);
        QFETCH(bool, refilled);
        QFETCH(QString, a1);
        Follow f;
        if (QTest::currentTestFailed()) return;
        if (!shown) {
            f.m.Tab1->setCurrTab(0);
            QCoreApplication::processEvents();
            f.markGrid();
        }
        QVERIFY(f.m.model().mFlxDataUpToDate);

        edit(f);
        if (QTest::currentTestFailed()) return;
        QCoreApplication::processEvents();   // the user's event loop
        QCOMPARE(f.filledSinceMarked(), refilled);
        QCOMPARE(f.m.model().mFlxDataUpToDate, shown);   // a hidden grid waits for its tab, marked
        if (shown) {
            QCOMPARE(f.text(2, "N2"), a1);
            return;
        }
        // The hidden grid is filled as its tab is entered, with the edit.
        QVERIFY(!f.filledSinceMarked());
        f.m.Tab1->setCurrTab(8);
        QCoreApplication::processEvents();
        QVERIFY(f.filledSinceMarked());
        QVERIFY(f.m.model().mFlxDataUpToDate);
        QCOMPARE(f.text(2, "N2"), QStringLiteral("15"));
    }

    // ---- tst_datagridrefresh.cpp ----
    void afterRecalculation_data() {
        using namespace refreshTests;
        QTest::addColumn<bool>("shown");
        QTest::newRow("grid hidden") << false;
        QTest::newRow("grid shown") << true;
    }
    void afterRecalculation() {
        using namespace refreshTests;
        QFETCH(bool, shown);
        Stale f;
        if (shown) f.m.Tab1->setCurrTab(8);
        const QStringList before = f.totals();
        QCOMPARE(before, f.expectedTotals());
        // A mark no fill writes: it stays for as long as the grid is not filled again.
        f.g.setTextMatrix(0, f.m.model().mposCosts, QStringLiteral("not filled since"));

        f.recalculate();
        const QStringList now = f.expectedTotals();
        QVERIFY(now != before);   // the new priorities move the totals
        if (shown) {
            QVERIFY(f.m.model().mFlxDataUpToDate);
            QCOMPARE(f.totals(), now);
            QVERIFY(f.g.TextMatrix(0, f.m.model().mposCosts).isEmpty());
            return;
        }
        // Nobody sees the grid: it is left as it was, marked out of date.
        QVERIFY(!f.m.model().mFlxDataUpToDate);
        QCOMPARE(f.totals(), before);
        QCOMPARE(f.g.TextMatrix(0, f.m.model().mposCosts), QStringLiteral("not filled since"));

        f.m.Tab1->setCurrTab(8);
        QVERIFY(f.m.model().mFlxDataUpToDate);
        QCOMPARE(f.totals(), now);
        QVERIFY(f.g.TextMatrix(0, f.m.model().mposCosts).isEmpty());
        QCOMPARE(f.text(2, "N2"), QStringLiteral("12"));   // the data are shown again as well
        QCOMPARE(f.text(2, "N3"), QStringLiteral("Excellent"));
    }

    // ---- tst_datagridundo.cpp ----
    // Three edits of three cells come back in reverse order, with their data and values;
    // an edit that leaves the text as it was adds nothing.
    void reverseOrder() {
        using namespace undoTests;
        Undo f;
        f.put(2, "N2", QStringLiteral("0.9"));
        f.put(3, "N2", QStringLiteral("0.1"));
        f.put(2, "N3", QStringLiteral("0.5"));
        f.put(4, "N2", QStringLiteral("0"));   // as it was
        QCOMPARE(f.v().mcChangedData.Count(), 3);
        QVERIFY(f.undoEnabled());

        QCOMPARE(f.data("A1N3"), QStringLiteral("0.5"));
        f.undo();
        QCOMPARE(f.text(2, "N3"), QStringLiteral("Excellent"));
        QCOMPARE(f.data("A1N3"), QStringLiteral("I1"));   // the rating's name is its intensity again
        QCOMPARE(f.value("A1N3"), 1.0);
        QCOMPARE(f.text(3, "N2"), QStringLiteral("0.1"));
        QCOMPARE(f.g.Row(), 2);
        QCOMPARE(f.g.Col(), f.col("N3"));
        f.undo();
        QCOMPARE(f.text(3, "N2"), QStringLiteral("0.4"));
        QCOMPARE(f.data("A2N2"), QStringLiteral("0.4"));
        QCOMPARE(f.value("A2N2"), 0.4);
        QCOMPARE(f.text(2, "N2"), QStringLiteral("0.9"));
        QVERIFY(f.undoEnabled());
        f.undo();
        QCOMPARE(f.text(2, "N2"), QStringLiteral("0.6"));
        QCOMPARE(f.value("A1N2"), 0.6);
        QCOMPARE(f.v().mcChangedData.Count(), 0);   // undoing adds no entry of its own
        QVERIFY(!f.undoEnabled());
        f.undo();                                    // an empty list: nothing
        QCOMPARE(f.text(2, "N2"), QStringLiteral("0.6"));
    }

    // Sorting the rows gives the remembered row numbers to other
    // alternatives: the list is emptied rather than undo the wrong one.
    void sortForgetsTheList() {
        using namespace undoTests;
        Undo f;
        f.put(2, "N2", QStringLiteral("0.1"));
        QCOMPARE(f.v().mcChangedData.Count(), 1);
        f.g.Select(2, f.col("N2"));
        f.m.dataGridCommands().mnuDataEditSort_Click(0);
        QCOMPARE(f.v().mcChangedData.Count(), 0);
        QVERIFY(!f.undoEnabled());
        f.undo();
        QCOMPARE(f.data("A1N2"), QStringLiteral("0.1"));
        QCOMPARE(f.data("A2N2"), QStringLiteral("0.4"));
    }

    // Setting the grid up again empties the list and disables the tool.
    void switchInResets() {
        using namespace undoTests;
        Undo f;
        f.put(2, "N2", QStringLiteral("0.9"));
        QCOMPARE(f.v().mcChangedData.Count(), 1);
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        QCOMPARE(f.v().mcChangedData.Count(), 0);
        QVERIFY(!f.undoEnabled());
    }

    // The list by position and by key; a position or key it does not hold, and a key given twice, throw.
    void listByPositionAndKey() {
        using namespace undoTests;
        cChangedData list;
        list.Add(2, 6, QStringLiteral("a"), QStringLiteral("b"));
        ChangedData &added = list.Add(3, 7, QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("k"));
        QCOMPARE(&list.Item(list.Count()), &added);
        QCOMPARE(list.Item(QStringLiteral("K")).PriorData, QStringLiteral("c"));
        QVERIFY_THROWS_EXCEPTION(QvError, list.Add(1, 1, QString(), QString(), QStringLiteral("k")));
        QVERIFY_THROWS_EXCEPTION(QvError, list.Item(3));
        QVERIFY_THROWS_EXCEPTION(QvError, list.Remove(QStringLiteral("missing")));
        list.Remove(1);
        QCOMPARE(list.Count(), 1);
        QCOMPARE(list.Item(1).Row, 3);
        int rows = 0;
        for (const ChangedData &d : list) rows += d.Row;
        QCOMPARE(rows, 3);
    }

    // ---- tst_datawizard.cpp ----
    void onlyTheFacilitatorsOwnRow() {
        using namespace datawizardTests;
        Wizard f;
        f.m.model().mPID = 2;
        QVERIFY(!f.open());
        f.m.model().mPID = 0;
        QVERIFY(f.open());
    }

    // One window: opened again it comes forward on its page; closed, it opens anew on page 0 at the top right.
    void oneWindowAtTheTopRight() {
        using namespace datawizardTests;
        Wizard f;
        frmWizGrids *w = f.open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Data/Ratings Wizard"));
        QStringList captions;
        for (int i = 0; i < w->SSTab1->count(); ++i) captions << w->SSTab1->tabText(i);
        QCOMPARE(captions, (QStringList{"Step 1", "Step 2a", "Step 2b", "Step 2c", "Step 3"}));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(w->frameGeometry().top(), screen.top());
        QCOMPARE(w->frameGeometry().right(), screen.right());

        w->SSTab1->setCurrentIndex(2);
        QCOMPARE(f.open(), w);
        QCOMPARE(w->SSTab1->currentIndex(), 2);

        f.close();
        QVERIFY(!frmWizGrids::instance());
        w = f.open();
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->frameGeometry().top(), screen.top());
        QCOMPARE(w->frameGeometry().right(), screen.right());
    }

    // Next and Continued walk the pages; the other buttons show the data and formulas grids.
    void buttonsTurnPagesAndShowTheGrids() {
        using namespace datawizardTests;
        Wizard f;
        frmWizGrids *w = f.open();
        for (QToolButton *next : {w->cmdNext0, w->cmdNext1, w->cmdNext2, w->cmdNext3}) {
            const int page = w->SSTab1->currentIndex();
            QVERIFY(next->isVisible());
            next->click();
            QCOMPARE(w->SSTab1->currentIndex(), page + 1);
        }
        f.m.Tab1->setCurrTab(0);
        w->cmdShowDataGrid->click();
        QCOMPARE(f.m.Tab1->CurrTab(), 8);
        w->cmdShowFormulas3->click();
        QCOMPARE(f.m.Tab1->CurrTab(), 7);
        f.m.Tab1->setCurrTab(0);
        w->cmdShowFormulas4->click();
        QCOMPARE(f.m.Tab1->CurrTab(), 7);
    }

    // On a data column the column itself becomes INCREASING, without a word.
    void increasingOnADataColumn() {
        using namespace datawizardTests;
        Wizard f;
        frmWizGrids *w = f.open();
        f.m.Tab1->setCurrTab(8);
        f.g.Select(2, f.col("N5"));
        w->cmdIncreasing_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.ftype("N5"), QStringLiteral("1"));
        QCOMPARE(f.g.Col(), f.col("N5"));
    }

    // On the names' column the notice comes first, then the first objective's column becomes INCREASING.
    void increasingFromTheNamesColumn() {
        using namespace datawizardTests;
        Wizard f;
        f.m.model().store().mcLLcritFormulas.Remove(QStringLiteral("N2"));
        for (const char *aid : {"A1", "A2", "A3"}) f.m.model().store().mcAltsData.Remove(QString::fromLatin1(aid) + QStringLiteral("N2"));
        f.fill();
        frmWizGrids *w = f.open();
        f.m.Tab1->setCurrTab(8);
        f.g.Select(2, f.m.model().mposAlts);
        f.prompts->expectMessage(Prompt::vbOK,
                                 QStringLiteral("Will automatically position to a column corresponding to a lowest level subobjective."));
        w->cmdIncreasing_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.g.Col(), f.m.model().mposUDCol + 1);
        QCOMPARE(f.ftype("N2"), QStringLiteral("1"));

        // From another tab: the data grid comes first, its column keeps the command.
        f.g.Select(2, f.col("N5"));
        // Leaving the data grid for the model view offers to extract the marked alternatives first.
        f.prompts->expectMessage(Prompt::vbNo, QStringLiteral("Extract selected alternatives?"));
        f.m.Tab1->setCurrTab(0);
        w->cmdIncreasing_Click();
        QV_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(f.ftype("N5"), QStringLiteral("1"));
    }
};

QV_TEST_MAIN(tst_datagridwindow)

} // namespace tests_datagridwindow

#include "tst_datagridwindow.moc"
