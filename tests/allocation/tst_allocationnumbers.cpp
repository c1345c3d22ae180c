// The numbers of a solved allocation as its window shows them: the benefits,
// the base case's maximum, their ratio and a partly funded share, each in
// its pattern (digits only where significant, the point always written:
// .56, 1., 56.) and with the room its text needs at the desktop's font and
// at 125 %, the fraction's bar clear of its "=".
#include "OpenAllocation.h"

#include "allocation/windows/frmBX.h"

#include <QLabel>

namespace tests_allocationnumbers {

using namespace OpenAllocationFixture;

namespace {
// Alternatives as "name benefit cost", keyed A1, A2, ...
Rows alternatives(const QStringList &specs) {
    Rows rows;
    for (int i = 0; i < specs.size(); ++i) {
        const QStringList p = specs[i].split(QLatin1Char(' '));
        rows << QVresourceAllocation::AlternativeRow{QStringLiteral("A%1").arg(i + 1), p[0], p[1], p[2]};
    }
    return rows;
}
struct Font {
    QFont was = QApplication::font();
    explicit Font(int percent) {
        QFont f = was;
        f.setPointSizeF(was.pointSizeF() * percent / 100.0);
        QApplication::setFont(f);
    }
    ~Font() { QApplication::setFont(was); }
};
} // namespace

class tst_allocationnumbers : public QObject {
    Q_OBJECT
private slots:
    void ratioPanelShowsNumbersWhole_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("budget");
        QTest::addColumn<int>("partial");   // row with the Partial box, 0 none
        QTest::addColumn<QString>("benefits");
        QTest::addColumn<QString>("baseCase");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("share");   // the partial row's Funded cell
        const QStringList halves{"North 0.56 10", "East 0.44 10"};
        const QStringList large{"North 123456.789 900000000", "East 98765.4321 800000000", "South 56 1234567890"};
        for (int percent : {100, 125}) {
            const QString at = QStringLiteral(", %1 %").arg(percent);
            QTest::newRow(qPrintable("0.56 of 1" + at)) << percent << halves << 10.0 << 0 << ".56" << "1." << "56." << QString();
            QTest::newRow(qPrintable("all of 1" + at)) << percent << halves << 20.0 << 0 << "1." << "1." << "100." << QString();
            QTest::newRow(qPrintable("half of one funded" + at))
                << percent << halves << 15.0 << 2 << ".78" << "1." << "78." << ".5";
            QTest::newRow(qPrintable("large numbers" + at))
                << percent << large << 1800000000.0 << 0 << "222222.2211" << "222278.2211" << "99.97" << QString();
        }
    }
    void ratioPanelShowsNumbersWhole() {
        QFETCH(int, percent);
        QFETCH(QStringList, rows);
        QFETCH(double, budget);
        QFETCH(int, partial);
        QFETCH(QString, benefits);
        QFETCH(QString, baseCase);
        QFETCH(QString, ratio);
        QFETCH(QString, share);
        Font font(percent);
        OpenAllocation f(alternatives(rows), budget);
        f.quiet();
        if (partial) f.bx().setCell(flexcpChecked, partial, 6, flexChecked);
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w));
        QvTest::Prompts p;
        f.w->mnuFileSolve_Click();
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.w->lblBenefits->text(), benefits);
        QCOMPARE(f.w->lblBaseCaseMaxBenefit->text(), baseCase);
        QCOMPARE(f.w->lblBenPct->text(), ratio);
        if (partial) QCOMPARE(f.bx().TextMatrix(partial, 3), share);
        // Each number has the room its text needs, and the bar ends before the "=".
        for (QLabel *l : {f.w->lblBenefits, f.w->lblBaseCaseMaxBenefit, f.w->lblBenPct, f.w->lblEqual})
            QVERIFY2(l->width() >= l->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(l->text()).arg(l->width()).arg(l->sizeHint().width())));
        QVERIFY2(f.w->lblDivby->geometry().right() < f.w->lblEqual->geometry().left(),
                 qPrintable(QStringLiteral("bar to %1, = from %2").arg(f.w->lblDivby->geometry().right()).arg(f.w->lblEqual->geometry().left())));
    }

    // The custom constraints' pane opens, after a constraint is added or
    // renamed, as wide as its columns: every name and number in it whole and
    // its last column inside the pane.
    void constraintsPaneFitsItsColumns_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("renamed");
        for (int percent : {100, 125}) {
            const QString at = QStringLiteral(", %1 %").arg(percent);
            QTest::newRow(qPrintable("short name" + at)) << percent << "Risk" << QString();
            QTest::newRow(qPrintable("longer name" + at)) << percent << "Risk of delay" << QString();
            QTest::newRow(qPrintable("renamed longer" + at)) << percent << "Staff" << "Staff hours in the first year";
        }
    }
    void constraintsPaneFitsItsColumns() {
        QFETCH(int, percent);
        QFETCH(QString, added);
        QFETCH(QString, renamed);
        Font font(percent);
        QStringList many;
        for (int i = 1; i <= 40; ++i) many << QStringLiteral("Site%1 0.%1 %2").arg(i).arg(1000 * i);
        OpenAllocation f(alternatives(many), 1e7);
        f.quiet();
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w));
        QvTest::Prompts p;
        p->expectInput(added, QStringLiteral("Constraint name:"));
        f.w->mnuConstraintAdd_Click();
        FlexGrid &g = f.w->flxBx2();
        QCOMPARE(g.Cols(), 2);
        if (!renamed.isEmpty()) {
            g.setCol(1);
            p->expectInput(renamed, QStringLiteral("Change name of Constraint"));
            f.w->mnuConstraintRename_Click();
        }
        for (int r = 1; r <= 4; ++r) g.setTextMatrix(r, 1, QString::number(1234.5 * r));
        f.w->mnuFileSolve_Click();
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.w->vsConstraintHolder->isVisible());
        const QRect last = g.CellRect(0, 1);
        QVERIFY2(!last.isEmpty() && last.right() < g.viewport()->width(),
                 qPrintable(QStringLiteral("column to %1 of %2").arg(last.right()).arg(g.viewport()->width())));
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                if (!g.CellRect(r, c).isEmpty() && !g.TextMatrix(r, c).isEmpty())
                    QVERIFY2(!g.CellTextCut(r, c), qPrintable(QStringLiteral("%1 in %2, %3").arg(g.TextMatrix(r, c)).arg(r).arg(c)));
    }
};

QV_TEST_MAIN(tst_allocationnumbers)

} // namespace tests_allocationnumbers

#include "tst_allocationnumbers.moc"
