// The allocation main window offscreen beside a real main window: opened by
// the command over the main window's data grid, the renames it follows, the
// report viewers its toolbar opens beside the main window, and the closing
// with the save question that keeps the main window open meanwhile.
// tst_allocationwindow.cpp has the window over a model alone.
#include "CostGridWindow.h"
#include "WindowEditorFixture.h"

#include "allocation/AllocationOpening.h"
#include "mainwindow/hosts/AllocationHostOver.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/reports/frmBXreportViewer.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmBXViewModelSpecs.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/StartupSettings.h"
#include "platform/db/Connection.h"
#include "platform/twips.h"
#include "model/ModelChanges.h"
#include "model/ops/HierarchyEdits.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

namespace tests_allocationwindowwindow {

namespace {
using Rows = QList<QVresourceAllocation::AlternativeRow>;

// Four alternatives: under a budget of 100 the best is A1 and A2 (0.75 of 1).
Rows fourAlts() {
    return {{"A1", "North", "0.4", "50"}, {"A2", "East", "0.35", "40"}, {"A3", "South", "0.15", "30"}, {"A4", "West", "0.1", "20"}};
}

// A main window with a model file and an allocation window on these
// alternatives, loaded as the engine's opening loads it. The budget timer
// armed by the load is stopped so that each test solves when it says.
struct Win : QvTest::WindowAllocationFixture {
    explicit Win(const Rows &rows = fourAlts(), double budget = 100, const std::function<void(QVresourceAllocation &)> &setup = {})
        : WindowAllocationFixture(setup, rows, budget) {}
};

// A main window whose data grid holds the alternatives, for the opening command.
// Sites 1.. costing 10, 20, ...
struct GridWin : WindowCostGrid {
    explicit GridWin(int count) {
        gProcess().gShowFullPath = false;
        gProcess().gShowGlobalAltIDs = false;
        QStringList names;
        for (int i = 0; i < count; ++i) names << QStringLiteral("Site %1").arg(i + 1);
        fill(names, steps(count, 10));
    }
    frmBX *window() {
        const auto &engine = Allocation::mBXCls(model);
        return engine ? dynamic_cast<frmBX *>(engine->mFrmBX.get()) : nullptr;
    }
};

} // namespace

class tst_allocationwindowwindow : public QObject {
    Q_OBJECT
private slots:
    void init() { StartupSettings::values().gBXMainFontSize = 8; }

    // ---- opening ----------------------------------------------------------------

    void openingThroughTheCommand() {
        GridWin f(3);
        f.model.mNextPersonID = 2;
        f.tool("ID_cmbPerson", ToolKind::Combo).ComboBox().setText(QStringLiteral("Ann"));
        QvTest::Prompts p;
        Allocation::subResourceAllocationWithoutExcel(f.model, allocationHostOver(f.m));
        frmBX *w = f.window();
        QVERIFY(w);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w->windowTitle(), QStringLiteral("Quorvane Allotrix     /tmp/fixture.ahp    Ann"));
        QCOMPARE(w->flxBX().Rows(), 4);
        QCOMPARE(w->flxBX().TextMatrix(2, 1), QStringLiteral("2"));
        QCOMPARE(w->flxBX().TextMatrix(3, 5), QStringLiteral("30"));
        // A budget of 0 shows an empty box; no constraints hide their pane.
        QCOMPARE(w->txtBudgetLimit->text(), QString());
        QVERIFY(!w->mParentBX->mBudgetLimitsChanged);
        QVERIFY(w->vsConstraintHolder->isHidden());
        QVERIFY(w->ckAutoSolve->isChecked() && w->ckFeasibilitySwitch->isChecked());

        // A second run brings the same window forward; the main window stays open.
        const auto engine = Allocation::mBXCls(f.model);
        Allocation::subResourceAllocationWithoutExcel(f.model, allocationHostOver(f.m));
        QCOMPARE(Allocation::mBXCls(f.model), engine);
        QCOMPARE(f.window(), w);
        QVERIFY(!f.m.close());
        QV_VERIFY_PROMPTS(p);
        // Once it is closed, the main window no longer waits for it.
        w->BXClose();
        QVERIFY(!Allocation::mBXCls(f.model));
        QVERIFY(!Allocation::fcnAllocationKeepsMainOpen(f.model));
    }

    // The open window follows its alternatives: a rename made elsewhere is
    // shown once the command that made it is done, unless the window holds
    // renames of its own not yet written back, which stay.
    void followsRenamesMadeElsewhere() {
        GridWin f(3);
        QvTest::Prompts p;
        Allocation::subResourceAllocationWithoutExcel(f.model, allocationHostOver(f.m));
        frmBX *w = f.window();
        QVERIFY(w);
        QVresourceAllocation &e = *w->mParentBX;
        auto shown = [&](const QString &aid) {
            for (int r = 1; r < w->flxBX().Rows(); ++r)
                if (w->flxBX().TextMatrix(r, 0) == aid) return w->flxBX().TextMatrix(r, 2);
            return QString();
        };
        QCOMPARE(shown(QStringLiteral("A2")), QStringLiteral("Site 2"));
        {
            const ModelChanges::Command command(f.model.changes());
            QVERIFY(HierarchyEdits::renameAlternative(f.model, QStringLiteral("A2"), QStringLiteral("Harbour")));
            QCoreApplication::processEvents();
            QCOMPARE(shown(QStringLiteral("A2")), QStringLiteral("Site 2"));
        }
        QCOMPARE(shown(QStringLiteral("A2")), QStringLiteral("Harbour"));
        QCOMPARE(e.AltName[2], QStringLiteral("Harbour"));
        QVERIFY(!e.mAltNamesChanged);

        e.AltName[1] = QStringLiteral("Mine");
        e.mAltNamesChanged = true;
        QVERIFY(HierarchyEdits::renameAlternative(f.model, QStringLiteral("A3"), QStringLiteral("Quay")));
        QCoreApplication::processEvents();
        QCOMPARE(e.AltName[1], QStringLiteral("Mine"));
        QCOMPARE(e.AltName[3], QStringLiteral("Site 3"));
        e.mAltNamesChanged = false;
        QV_VERIFY_PROMPTS(p);
        w->BXClose();
    }

    void toolbarKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("viewers");
        QTest::newRow("placeholder") << "SolvePlaceHolder" << QString() << 0;
        QTest::newRow("unknown") << "close" << QString() << 0;
        // Print Preview opens a viewer beside the window, asking nothing.
        QTest::newRow("print preview") << "Print" << QString() << 1;
        QTest::newRow("reports") << "Reports" << "frmBXreports" << 0;
    }
    void toolbarKeys() {
        QFETCH(QString, key);
        QFETCH(QString, dialog);
        QFETCH(int, viewers);
        Win f;
        QvTest::Prompts p;
        // The chooser, closed at once.
        if (!dialog.isEmpty()) p->expectDialog(dialog, false);
        f.w->vbTlbBX_ToolClick(key);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(Allocation::mBXCls(f.model));
        QCOMPARE(int(f.m.findChildren<frmBXreportViewer *>().size()), viewers);
    }

    // ---- closing ------------------------------------------------------------------

    void closing_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes") << int(Prompt::vbYes) << false << true << true;
        QTest::newRow("no") << int(Prompt::vbNo) << false << true << false;
        QTest::newRow("cancel") << int(Prompt::vbCancel) << false << false << false;
        QTest::newRow("failing save") << int(Prompt::vbYes) << true << false << false;
    }
    void closing() {
        QFETCH(int, answer);
        QFETCH(bool, readOnly);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        Win f;
        f.quiet();
        f.w->txtBudgetLimit->setText(QStringLiteral("120"));
        f.w->tmrBudgetChange->stop();
        f.model.changes().setUnsavedByHand(false);
        const QString path = f.file.path();
        if (readOnly) {
            auto ro = std::make_shared<db::Connection>(db::Connection::fileConnectionString(path) + QStringLiteral(";Mode=Read"));
            ro->Open();
            f.model.mAdoCn = ro;
        }
        const QStringList before = QvTest::everyRow(f.file.cn());
        QvTest::Prompts p;
        p->expectMessage(answer, QStringLiteral("Save Costs, Dependencies, Constraints, Funding Pools, Risks & Musts back to Quorvane Model?"));
        if (readOnly) p->expectMessage(Prompt::vbOK, QStringLiteral("read-only"));
        f.w->BXClose();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(!Allocation::mBXCls(f.model), closes);
        QCOMPARE(f.model.mEditsNotInWorkingCopy, written);
        QCOMPARE(f.file.cn().TableExists(QStringLiteral("BXBudgetLimits")), written);
        if (written) QCOMPARE(f.file.scalar(QStringLiteral("SELECT \"Limit\" FROM BXBudgetLimits")).toDouble(), 120.0);
        if (!closes) {
            QVERIFY(f.e().mBudgetLimitsChanged);
            QCOMPARE(QvTest::everyRow(f.file.cn()), before);
            // The main window waits for the allocation and says nothing.
            QVERIFY(!f.m.close());
            QV_VERIFY_PROMPTS(p);
            f.e().mBudgetLimitsChanged = false;
            f.w->BXClose();
            QVERIFY(!Allocation::mBXCls(f.model));
        }
    }
};

QV_TEST_MAIN(tst_allocationwindowwindow)
} // namespace tests_allocationwindowwindow
#include "tst_allocationwindowwindow.moc"
