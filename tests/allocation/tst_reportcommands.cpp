// The allocation window's report commands on the layouts: the Reports
// command's passes through the chooser (nothing chosen, every section in
// order, printing nothing), the single reports the chooser's buttons ask
// for, and an editor's print preview; no editor stays loaded.
#include "OpenAllocation.h"

#include "allocation/reports/frmBXreportViewer.h"
#include "allocation/reports/frmBXreports.h"
#include "allocation/windows/frmDepend.h"

#include <QCheckBox>

namespace tests_reportcommands {

using namespace OpenAllocationFixture;

namespace {
QStringList contents(QDialog &d) {
    QStringList out;
    auto *v = qobject_cast<frmBXreportViewer *>(&d);
    if (!v) return {QStringLiteral("not a viewer")};
    for (const auto &e : v->pages().contents) out << e.title;
    return out;
}
frmBXreports *chooserOf(QDialog &d) { return qobject_cast<frmBXreports *>(&d); }
} // namespace

class tst_reportcommands : public QObject {
    Q_OBJECT
private slots:
    // None then Preview/Export: "Nothing selected" and the chooser again with
    // its boxes cleared; then only the main report; then Close.
    void nothingSelectedThenOneSection() {
        OpenAllocation f;
        f.w->mnuFileSolve_Click();
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmBXreports"), true, [](QDialog &d) {
            chooserOf(d)->cmdSelect_Click(0);
            chooserOf(d)->cmdPreviewPrint_Click(1);
        });
        p->expectMessage(Prompt::vbOK, QStringLiteral("Nothing selected"));
        p->expectDialog(QStringLiteral("frmBXreports"), true, [](QDialog &d) {
            frmBXreports *c = chooserOf(d);
            QVERIFY(!frmBXreports::chosen(c->ckPrintMain) && !frmBXreports::chosen(c->ckPrintGroups));
            c->ckPrintMain->setChecked(true);
            c->cmdPreviewPrint_Click(1);
        });
        QStringList shown;
        p->expectDialog(QStringLiteral("frmBXreportViewer"), true, [&](QDialog &d) { shown = contents(d); });
        // Print with every box cleared: nothing to print.
        p->expectDialog(QStringLiteral("frmBXreports"), true, [](QDialog &d) {
            chooserOf(d)->cmdSelect_Click(0);
            chooserOf(d)->cmdPreviewPrint_Click(2);
        });
        p->expectMessage(Prompt::vbOK, QStringLiteral("Nothing selected"));
        p->expectDialog(QStringLiteral("frmBXreports"), true, [](QDialog &d) { chooserOf(d)->cmdPrintCancel_Click(); });
        f.w->mnuFileReports_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(shown, QStringList({"Main"}));
    }

    // Every section, in the chooser's order; the constraints section is left
    // out without a constraint; no editor is loaded afterwards.
    void allSections() {
        OpenAllocation f;
        f.w->mnuFileSolve_Click();
        QVERIFY(f.e().SolutionFeasible());
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmBXreports"), true, [](QDialog &d) {
            chooserOf(d)->cmdSelect_Click(1);
            chooserOf(d)->cmdPreviewPrint_Click(1);
        });
        QStringList shown;
        p->expectDialog(QStringLiteral("frmBXreportViewer"), true, [&](QDialog &d) { shown = contents(d); });
        p->expectDialog(QStringLiteral("frmBXreports"), true, [](QDialog &d) { chooserOf(d)->cmdPrintCancel_Click(); });
        f.w->mnuFileReports_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(shown, QStringList({"Main", "Depends On", "Mutually Exclusive", "Groups", "Funding Pools", "Relevancies",
                                     "Increasing Budgets -- Funded by Alternative", "Increasing Budgets -- Alternatives Funded",
                                     "Pareto Chart"}));
        QVERIFY(!f.w->mFrmDepend && !f.w->mFrmGroup && !f.w->mFrmFundingPools && !f.w->mFrmIncreasingBudgets);
    }

    // The chooser's single reports: no constraints gives only the message;
    // the dependencies report opens the viewer under its caption.
    void singleReports() {
        OpenAllocation f;
        QvTest::Prompts p;
        QString caption;
        p->expectDialog(QStringLiteral("frmBXreports"), true, [](QDialog &d) {
            chooserOf(d)->btnRunReport_Click(1);
            chooserOf(d)->btnRunReport_Click(2);
            chooserOf(d)->btnRunReport_Click(7);
            chooserOf(d)->cmdPrintCancel_Click();
        });
        p->expectMessage(Prompt::vbOK, QStringLiteral("No constraints"));
        p->expectDialog(QStringLiteral("frmBXreportViewer"), true, [&](QDialog &d) {
            caption = d.windowTitle();
            QCOMPARE(contents(d), QStringList({"Depends On", "Mutually Exclusive"}));
        });
        f.w->mnuFileReports_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(caption, QStringLiteral("Quorvane Dependencies Report"));
        QVERIFY(!f.w->mFrmDepend);
    }

    // The dependencies editor's preview of its "No Dependencies" listing.
    void editorPreview() {
        OpenAllocation f;
        auto *d = qobject_cast<frmDepend *>(Allocation::QvcOpenBxDependenciesReturnForm(f.model));
        QVERIFY(d);
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmBXreportViewer"), true, [](QDialog &v) {
            QCOMPARE(contents(v), QStringList({"No Dependencies"}));
            QCOMPARE(qobject_cast<frmBXreportViewer *>(&v)->pageCount(), 1);
        });
        d->mnuPrintPreview_Click(5);
        QV_VERIFY_PROMPTS(p);
        d->close();
    }
};

QV_TEST_MAIN(tst_reportcommands)

} // namespace tests_reportcommands

#include "tst_reportcommands.moc"
