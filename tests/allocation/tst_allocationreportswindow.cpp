// The allocation window's report commands beside a real main window: Print
// Preview opens a viewer each time, and the main report of many alternatives
// shows its progress by every path that makes it, the viewers it leaves
// owned by the main window. tst_allocationreports.cpp has the reports over
// a model alone.
#include "WindowEditorFixture.h"
#include "mainwindow/frmMain.h"
#include "PageCheck.h"

#include "allocation/reports/ARbxGridTables.h"
#include "mainwindow/hosts/AllocationHostOver.h"
#include "allocation/reports/ARbxMain.h"
#include "allocation/reports/frmBXreportViewer.h"
#include "allocation/reports/frmBXreports.h"
#include "allocation/reports/frmBxReportExport.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmDepend.h"
#include "allocation/windows/frmFundingPools.h"
#include "allocation/windows/frmGroup.h"
#include "allocation/windows/frmIncreasingBudgets.h"
#include "allocation/windows/frmRisks.h"
#include "common/ConvDate.h"
#include "platform/QvError.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/reports/ReportDocument.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QLabel>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <optional>
#include <QTreeWidget>

namespace tests_allocationreportswindow {

using namespace ReportEngine;

namespace {

struct Win : QvTest::WindowAllocationFixture {
    using WindowAllocationFixture::WindowAllocationFixture;
    ReportPages mainReport(ARbxMain *keep = nullptr) {
        ARbxMain local;
        ARbxMain &r = keep ? *keep : local;
        r.mMain = AllocationParent(m.model(), allocationHostOver(m));
        r.mParentBXfrm = w;
        r.mParentBX = &e();
        r.Setup();
        return r.run();
    }
};

} // namespace

class tst_AllocationReportsWindow : public QObject {
    Q_OBJECT
private slots:
    void printPreviewOpensAViewerEachTime() {
        Win f;
        f.quiet();
        f.w->mnuFileSolve_Click();
        const QString before = QDir::current().absoluteFilePath(QStringLiteral("tmp.tmp"));
        f.w->mnuFilePrint_Click(2);
        f.w->mnuFilePrint_Click(2);
        const QList<frmBXreportViewer *> viewers = f.m.findChildren<frmBXreportViewer *>();
        QCOMPARE(viewers.size(), 2);
        for (frmBXreportViewer *v : viewers) {
            QVERIFY(v->isVisible() && !v->isModal());
            QCOMPARE(v->pageCount(), 1);
            QVERIFY(PageCheck::read(ReportEngine::pageDocument(v->pages()), 1).has(QStringLiteral("North")));
        }
        QVERIFY(!QFile::exists(before));
        for (frmBXreportViewer *v : viewers) v->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.m.findChildren<frmBXreportViewer *>().isEmpty());
        // Print: the document in the preview window.
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("ReportPreview"), false);
        f.w->mnuFilePrint_Click(1);
        QV_VERIFY_PROMPTS(p);
    }

    // The main report of many alternatives, by the report list, Print, Print
    // Preview and the Reports chooser's Preview/Export and Print: a window
    // titled for it is up while the report is laid out and its pages drawn
    // for showing or printing, its bar moving on with that work and short of
    // its end, and it is gone before the pages are shown or the print dialog
    // comes up. Every reading of the test's clock is a second after the one
    // before (the window is due at its first chance) and notes the bar. The
    // editors' own reports, by their Print and Print Preview (the
    // dependencies editor's Print shows the preview window), take the same
    // window, their grids holding a row for every alternative, as do those
    // the report list shows alone (the increasing budgets' schedules).
    void mainReportShowsItsProgress_data() {
        QTest::addColumn<int>("route");
        QTest::newRow("report list's main report") << 0;
        QTest::newRow("print") << 1;
        QTest::newRow("print preview") << 2;
        QTest::newRow("chooser's preview") << 3;
        QTest::newRow("chooser's print") << 4;
        QTest::newRow("risks' print") << 5;
        QTest::newRow("risks' preview") << 6;
        QTest::newRow("groups' print") << 7;
        QTest::newRow("groups' preview") << 8;
        QTest::newRow("funding pools' print") << 9;
        QTest::newRow("funding pools' preview") << 10;
        QTest::newRow("increasing budgets' print") << 11;
        QTest::newRow("increasing budgets' preview") << 12;
        QTest::newRow("dependencies' print") << 13;
        QTest::newRow("dependencies' preview") << 14;
        QTest::newRow("report list's increasing budgets") << 15;
    }
    void mainReportShowsItsProgress() {
        QFETCH(int, route);
        Win::Rows rows;
        for (int k = 1; k <= 400; ++k) rows.append({QStringLiteral("A%1").arg(k), QStringLiteral("Site %1").arg(k), QStringLiteral("0.0025"), QStringLiteral("1")});
        std::optional<Win> made;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("AutoSolve and Feasibility Switch will be initially set false"));
            made.emplace(std::function<void(QVresourceAllocation &)>{}, rows, 100);
            QV_VERIFY_PROMPTS(p);
        }
        Win &f = *made;
        f.quiet();
        f.w->mnuFileSolve_Click();
        // An editor's report: its Print (1) or Print Preview (2), once the
        // clock is set; the editor goes when the test ends.
        const bool editorPrints = route >= 5 && route <= 14 && route % 2 == 1;
        std::function<void()> editorReport;
        std::function<void()> closeEditor;
        const auto every = [](FlexGrid &g, int rows) {
            // A row for every alternative, each of its cells named.
            g.setRows(std::max(g.Rows(), rows));
            for (int r = g.FixedRows(); r < g.Rows(); ++r)
                for (int c = 0; c < g.Cols(); ++c)
                    if (g.TextMatrix(r, c).isEmpty()) g.setTextMatrix(r, c, QStringLiteral("Site %1").arg(r));
        };
        switch ((route - 5) / 2) {
        case 0: {
            QPointer<frmRisks> d = qobject_cast<frmRisks *>(Allocation::QvcOpenBxRisksReturnForm(f.m.model()));
            QVERIFY(d && d->flxRisks->Rows() > 400);
            editorReport = [d, editorPrints] { d->mnuPrint_Click(editorPrints ? 1 : 2); };
            closeEditor = [d] { if (d) d->close(); };
            break;
        }
        case 1: {
            QPointer<frmGroup> g = frmGroup::create(*f.w);
            every(*g->flxGroups, 401);
            editorReport = [g, editorPrints] { g->mnuPrint_Click(editorPrints ? 1 : 2); };
            closeEditor = [g] { if (g) { g->Form_Unload(); delete g.data(); } };
            break;
        }
        case 2: {
            QPointer<frmFundingPools> p = frmFundingPools::create(*f.w);
            every(*p->flxPools, 401);
            editorReport = [p, editorPrints] { p->mnuPrint_Click(editorPrints ? 1 : 2); };
            closeEditor = [p] { if (p) { p->Form_Unload(); delete p.data(); } };
            break;
        }
        case 3: {
            QPointer<frmIncreasingBudgets> ib = new frmIncreasingBudgets(*f.w);
            f.w->mFrmIncreasingBudgets = ib;
            ib->showWindow(false);
            editorReport = [ib, editorPrints] { ib->mnuPrint_Click(editorPrints ? 1 : 2); };
            closeEditor = [ib, &f] {
                if (ib) { ib->close(); delete ib.data(); }
                f.w->mFrmIncreasingBudgets = nullptr;
            };
            break;
        }
        case 4: {
            QPointer<frmDepend> d = qobject_cast<frmDepend *>(Allocation::QvcOpenBxDependenciesReturnForm(f.m.model()));
            QVERIFY(d);
            // "No Dependencies": every alternative.
            editorReport = [d, editorPrints] { editorPrints ? d->mnuPrint_Click(5) : d->mnuPrintPreview_Click(5); };
            closeEditor = [d] { if (d) d->close(); };
            break;
        }
        default: break;
        }
        const auto editorGone = qScopeGuard([&] { if (closeEditor) closeEditor(); });
        const auto shown = [] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QProgressDialog *>(t); d && d->isVisible() && d->objectName() == QLatin1String(ProgressWindow::WindowName))
                    return d;
            return static_cast<QProgressDialog *>(nullptr);
        };
        qint64 ms = 0;
        QList<int> bar;
        int maximum = 0;
        QString title;
        ProgressWindow::setClock([&] {
            if (const QProgressDialog *d = shown()) {
                if (bar.isEmpty() || bar.last() != d->value()) bar << d->value();
                maximum = d->maximum();
                title = d->windowTitle();
            }
            return ms += 1000;
        });
        const auto back = qScopeGuard([] { ProgressWindow::setClock({}); });
        bool upAtThePreview = false;
        int printDialogs = 0;
        Printing::setPrintDialog([&](QPrinter &, int, QWidget *) {
            ++printDialogs;
            upAtThePreview = upAtThePreview || shown() != nullptr;
            return false;
        });
        const auto noPrinting = qScopeGuard([] { Printing::setPrintDialog({}); });
        {
            QvTest::Prompts p;
            if (route < 2 || route == 13 || route == 15) p->expectDialog(QStringLiteral("ReportPreview"), false, [&](QDialog &) { upAtThePreview = shown() != nullptr; });
            if (route >= 5 && route <= 14 && !editorPrints)
                p->expectDialog(QStringLiteral("frmBXreportViewer"), true, [&](QDialog &d) {
                    upAtThePreview = shown() != nullptr;
                    QVERIFY(qobject_cast<frmBXreportViewer *>(&d)->pageCount() > 5);
                });
            if (route == 3 || route == 4) {
                p->expectDialog(QStringLiteral("frmBXreports"), true, [&](QDialog &d) {
                    auto *chooser = qobject_cast<frmBXreports *>(&d);
                    chooser->cmdSelect_Click(0);
                    chooser->ckPrintMain->setChecked(true);
                    chooser->cmdPreviewPrint_Click(route == 3 ? 1 : 2);
                });
                if (route == 3)
                    p->expectDialog(QStringLiteral("frmBXreportViewer"), true, [&](QDialog &d) {
                        upAtThePreview = shown() != nullptr;
                        QVERIFY(qobject_cast<frmBXreportViewer *>(&d)->pageCount() > 5);
                    });
                p->expectDialog(QStringLiteral("frmBXreports"), true, [](QDialog &d) { qobject_cast<frmBXreports *>(&d)->cmdPrintCancel_Click(); });
            }
            if (route == 0) f.w->DoReport(0);
            else if (route <= 2) f.w->mnuFilePrint_Click(route);
            else if (route <= 4) f.w->mnuFileReports_Click();
            else if (route == 15) f.w->DoReport(5);
            else editorReport();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(printDialogs, route == 4 || (editorPrints && route != 13) ? 1 : 0);
        QStringList seen;
        for (int v : bar) seen << QString::number(v);
        QCOMPARE(title, QStringLiteral("Making the allocation report"));
        QVERIFY2(bar.size() >= 10 && std::is_sorted(bar.begin(), bar.end()) && bar.last() < maximum,
                 qPrintable(seen.join(QLatin1Char(' ')) + QStringLiteral(" of %1").arg(maximum)));
        QVERIFY(!upAtThePreview);
        QVERIFY(!shown());
        for (frmBXreportViewer *v : f.m.findChildren<frmBXreportViewer *>()) {
            QVERIFY(v->isVisible() && v->pageCount() > 5);
            v->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QV_TEST_MAIN(tst_AllocationReportsWindow)

} // namespace tests_allocationreportswindow
#include "tst_allocationreportswindow.moc"
