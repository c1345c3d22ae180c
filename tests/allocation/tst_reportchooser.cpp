// The allocation reports chooser offscreen: its single reports in index
// order on the screen, the section boxes and their enabling, None and All,
// the action each button leaves for the Reports command, and the selection
// kept from one showing to the next.
#include "OpenAllocation.h"

#include "allocation/reports/frmBXreports.h"

#include <QCheckBox>
#include <QLayout>
#include <QPushButton>

namespace tests_reportchooser {

using namespace OpenAllocationFixture;

namespace {
// One custom constraint "Risk" when withConstraint.
std::function<void(QVresourceAllocation &)> constraints(bool withConstraint) {
    return [withConstraint](QVresourceAllocation &e) {
        if (!withConstraint) return;
        e.Constraints.redim(1, e.numAlts());
        e.Constraints(1, 0) = QStringLiteral("Risk");
    };
}
QList<bool> boxes(const frmBXreports &d) {
    QList<bool> out;
    for (QCheckBox *b : d.sectionBoxes()) out << frmBXreports::chosen(b);
    return out;
}
} // namespace

class tst_reportchooser : public QObject {
    Q_OBJECT
private slots:
    void layoutAndLoad_data() {
        QTest::addColumn<bool>("withConstraint");
        QTest::newRow("no constraint") << false;
        QTest::newRow("one constraint") << true;
    }
    void layoutAndLoad() {
        QFETCH(bool, withConstraint);
        OpenAllocation f(fourAlts(), 100, constraints(withConstraint));
        frmBXreports d(f.w);
        d.mParentBXfrm = f.w;
        d.mParentBX = &f.e();
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmBXreports"), true, [&](QDialog &) {
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.windowTitle(), QStringLiteral("Allotrix Reports"));
            // Relevant Constraints (6) stands above Increasing Budgets (5).
            QVERIFY(d.btnRunReport[6]->y() < d.btnRunReport[5]->y());
            QVERIFY(d.btnRunReport[4]->y() < d.btnRunReport[6]->y());
            QCOMPARE(d.lblRptName[6]->text(), QStringLiteral("Relevant Constraints"));
            QCOMPARE(d.lblRptName[5]->text(), QStringLiteral("Increasing Budgets"));
            QCOMPARE(boxes(d), QList<bool>(9, true));
            QCOMPARE(d.ckPrintConstraints->isEnabled(), withConstraint);
            d.cmdPrintCancel_Click();
        });
        d.showModal();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(d.mReportDo, qint16(0));
    }

    // None then Preview/Export leaves 1 and every box cleared; the next
    // showing finds them so; All checks the disabled constraints box too;
    // Print leaves 2.
    void actionsAndSelectionKept() {
        OpenAllocation f;
        frmBXreports d(f.w);
        d.mParentBXfrm = f.w;
        d.mParentBX = &f.e();
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmBXreports"), true, [&](QDialog &) {
            d.cmdSelect_Click(0);
            d.cmdPreviewPrint_Click(1);
        });
        d.showModal();
        QCOMPARE(d.mReportDo, qint16(1));
        QCOMPARE(boxes(d), QList<bool>(9, false));

        p->expectDialog(QStringLiteral("frmBXreports"), true, [&](QDialog &) {
            QCOMPARE(boxes(d), QList<bool>(9, false));
            QVERIFY(!d.ckPrintConstraints->isEnabled());
            d.cmdSelect_Click(1);
            d.ckPrintGroups->setChecked(false);
            d.cmdPreviewPrint_Click(2);
        });
        d.showModal();
        QCOMPARE(d.mReportDo, qint16(2));
        QList<bool> expected(9, true);
        expected[3] = false;
        QCOMPARE(boxes(d), expected);
        QV_VERIFY_PROMPTS(p);
    }

    // Close, Esc and the close box all answer 0, whatever was chosen before.
    void closing_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Close") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void closing() {
        QFETCH(int, how);
        OpenAllocation f;
        frmBXreports d(f.w);
        d.mParentBXfrm = f.w;
        d.mParentBX = &f.e();
        d.mReportDo = 2;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (how == 0) d.cmdPrintCancel->click();
        else if (how == 1) QTest::keyClick(&d, Qt::Key_Escape);
        else d.close();
        QCOMPARE(d.mReportDo, qint16(0));
        QVERIFY(d.isHidden());
    }
};

QV_TEST_MAIN(tst_reportchooser)

} // namespace tests_reportchooser

#include "tst_reportchooser.moc"
