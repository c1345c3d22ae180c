// The spreadsheet exports of a decision built by the tree's insert commands
// on a model alone, the active alternatives marked: its workbooks agree with
// the data grid's totals (the commands on the sample model: tst_excelexport).
#include "QvTest.h"
#include "ModelFixture.h"
#include "NullHostsAreas.h"
#include "NullHostsHierarchy.h"
#include "XlsxRead.h"
#include "DiskLimits.h"

#include "common/Registry.h"
#include "datagrid/DataGridTotals.h"
#include "output/excel/ByParticipant.h"
#include "output/excel/ExcelExports.h"
#include "output/excel/WorkbookHost.h"
#include "platform/db/Connection.h"
#include "platform/office/Workbook.h"
#include "platform/QvError.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

namespace tests_excelexportwindow {

namespace {

// A supplier decision made the way a user makes it: a goal alone, then
// every objective added by the tree's insert commands (never read from a
// file). Price .4, Quality .3 (Defect rate .75, Certification .25), Delivery .2,
// Service .1; three alternatives with values under every covering objective;
// the facilitator alone takes part.
struct Supplier : HierarchyModel {
    QvTest::ModelFile f;
    Supplier() {
        model.mAdoCn = f.connection();
        model.mFacilitator = true;
        model.mPID = 0;
        model.mPeopleActive = QStringLiteral("Select * from People where PID = 0");
        node(QString(), "N1", "Goal", 1);
        model.mNextNodeID = 2;
        const QString price = insertChild("N1", "Price"), quality = insertChild("N1", "Quality");
        const QString delivery = insertSibling(quality, "Delivery"), service = insertSibling(delivery, "Service");
        const QString defects = insertChild(quality, "Defect rate"), certification = insertSibling(defects, "Certification");
        const std::pair<QString, double> local[] = {{price, 0.4}, {quality, 0.3}, {delivery, 0.2}, {service, 0.1},
                                                    {defects, 0.75}, {certification, 0.25}};
        for (const auto &[nid, lp] : local) model.store().mcNodeinfo.Item(nid).Lpriority = lp;
        covering = {price, defects, certification, delivery, service};
        alt("A1", "Alpha");
        alt("A2", "Beta");
        alt("A3", "Gamma");
        const double v[3][5] = {{1, 0.4, 1, 0.6, 1}, {0.6, 1, 0.2, 1, 0.5}, {0.4, 0.6, 0.5, 0.4, 1}};
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 5; ++j) {
                AltValue a;
                a.AID = QStringLiteral("A%1").arg(k + 1);
                a.WRT = covering[size_t(j)];
                a.Value = v[k][j];
                model.store().mcAltsValues.Add(a, a.AID + a.WRT);
            }
    }
    // The insert commands' own workers, with the name the user then types.
    QString insertChild(const QString &parent, const QString &name) {
        TreeNode added;
        commands().subAddChild(tn(parent), name, added);
        return added.Key();
    }
    QString insertSibling(const QString &peer, const QString &name) {
        TreeNode added;
        commands().subAddSibling(tn(peer), name, added);
        return added.Key();
    }
    std::vector<QString> covering;
};

bool near(const QList<double> &a, const QList<double> &b, double within = 1e-9) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > within) return false;
    return true;
}

QString listText(const QList<double> &v) {
    QStringList out;
    for (double d : v) out << QString::number(d, 'g', 10);
    return out.join(' ');
}

QString folderFor(const QString &name) {
    const QString dir = QvTest::tempPath(name);
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class tst_excelexportwindow : public QObject {
    Q_OBJECT
private slots:

    void init() { Office::setOpener([](const QString &) { return true; }); }
    void cleanup() { Office::setOpener(nullptr); }

    // The by-participant workbooks of a model whose objectives were all added
    // in this session tell what the data grid tells: each objective weighs
    // its global priority (Defect rate .3 x .75), the list's objectives have
    // their path and the computed table its sums, and the formatted sheets
    // start the objectives in column C. Under either locale, in either mode.
    void supplierWorkbooksAgreeWithTheDataGrid_data() {
        QTest::addColumn<bool>("distributive");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<double>>("expected");
        // Ideal: .4 x 1 + .225 x .4 + .075 x 1 + .2 x .6 + .1 x 1 = .785 for Alpha, and so on.
        const QList<double> ideal{0.785, 0.73, 0.5125};
        // Distributive: each value over its column's sum (2, 2, 1.7, 2, 2.5).
        const QList<double> distributive{0.4 * 0.5 + 0.225 * 0.2 + 0.075 / 1.7 + 0.2 * 0.3 + 0.1 * 0.4,
                                         0.4 * 0.3 + 0.225 * 0.5 + 0.075 * 0.2 / 1.7 + 0.2 * 0.5 + 0.1 * 0.2,
                                         0.4 * 0.2 + 0.225 * 0.3 + 0.075 * 0.5 / 1.7 + 0.2 * 0.2 + 0.1 * 0.4};
        for (const char *loc : {"C", "de_DE"}) {
            QTest::addRow("ideal, %s", loc) << false << loc << ideal;
            QTest::addRow("distributive, %s", loc) << true << loc << distributive;
        }
    }

    void supplierWorkbooksAgreeWithTheDataGrid() {
        QFETCH(bool, distributive);
        QFETCH(QString, locale);
        QFETCH(QList<double>, expected);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Supplier f;
        f.model.mSynIdeal = distributive ? 0 : -1;
        const QString exports = folderFor(QStringLiteral("exports-supplier-%1-%2").arg(distributive).arg(locale));
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
        QStringList opened;
        Office::setOpener([&](const QString &path) { opened << path; return true; });

        // The data grid's own totals are the hand figures (its values are singles).
        DataGrid::TotalsRequest r;
        r.ideal = !distributive;
        r.cellShown = [](int, int) { return true; };
        const DataGrid::TotalsResult grid = DataGrid::computeTotals(f.model, r);
        QList<double> gridTotals;
        for (int k = 1; k <= 3; ++k) gridTotals << grid.sums[size_t(k)];
        QVERIFY2(near(gridTotals, expected, 1e-7), qPrintable(listText(gridTotals)));

        QvTest::Prompts p;
        ExcelExports::DgAltTotalsByInstanceToExcelFormatted(f.model, *QvTest::nullWorkbookHost(f.model));
        ExcelExports::DgAltPrioritiesByInstanceToExcel(f.model, *QvTest::nullWorkbookHost(f.model), true);
        ExcelExports::DgAltPrioritiesByInstanceToExcelFormatted(f.model, *QvTest::nullWorkbookHost(f.model));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(opened.size(), 3);

        QvTest::XlsxFile totals;
        QVERIFY(totals.open(opened[0]));
        QCOMPARE(totals.cell("C1"), QStringLiteral("Total Priority"));
        QList<double> written;
        for (const char *ref : {"C2", "C3", "C4"}) {
            QVERIFY(totals.isNumber(ref));
            written << totals.cell(ref).toDouble();
        }
        QVERIFY2(near(written, gridTotals, 1e-7), qPrintable(listText(written)));

        // The list: Quality above Defect rate, the priority a number, in the
        // model's mode (Alpha's price and defect rate over their column sums,
        // 2 and 2, in distributive mode); the computed table sums every
        // alternative's contributions to the totals above.
        const double priceSum = distributive ? 2 : 1, defectSum = distributive ? 2 : 1;
        QvTest::XlsxFile list;
        QVERIFY(list.open(opened[1]));
        QCOMPARE(list.cell("C1"), QStringLiteral("WRT1"));
        QCOMPARE(list.cell("D1"), QStringLiteral("WRT2"));
        QCOMPARE(list.cell("E1"), QStringLiteral("Priority"));
        QCOMPARE(list.cell("C2"), QStringLiteral("Price"));
        QVERIFY(std::abs(list.cell("E2").toDouble() - 0.4 / priceSum) < 1e-9);
        QCOMPARE(list.cell("C3"), QStringLiteral("Quality"));
        QCOMPARE(list.cell("D3"), QStringLiteral("Defect rate"));
        QVERIFY(std::abs(list.cell("E3").toDouble() - 0.3 * 0.75 * 0.4 / defectSum) < 1e-9);
        QString grand;
        for (int row = 4; row < 40 && grand.isEmpty(); ++row)
            if (list.cell(QStringLiteral("F%1").arg(row)) == QStringLiteral("Grand Total"))
                for (int col = 0; col < 20; ++col) {
                    const QString ref = QChar(u'G' + col) + QString::number(row);
                    if (!list.cell(ref).isEmpty()) grand = list.cell(ref);
                }
        QVERIFY(std::abs(grand.toDouble() - (expected[0] + expected[1] + expected[2])) < 1e-7);

        // The formatted priorities: the objectives from C, every block framed to their last column.
        QvTest::XlsxFile formatted;
        QVERIFY(formatted.open(opened[2]));
        QCOMPARE((QStringList{formatted.cell("C1"), formatted.cell("D1"), formatted.cell("G1"), formatted.cell("H1")}),
                 (QStringList{"Price", "Defect rate", "Service", ""}));
        QVERIFY(std::abs(formatted.cell("C2").toDouble() - 0.4 / priceSum) < 1e-9);
        QVERIFY(std::abs(formatted.cell("D2").toDouble() - 0.225 * 0.4 / defectSum) < 1e-9);
        QCOMPARE(formatted.rotation("G1"), 57);
        QCOMPARE(formatted.borders("G1"), (QStringList{"", "thin", "thin", "thin"}));
        QCOMPARE(formatted.borders("G2"), (QStringList{"", "thin", "thin", "thin"}));
        QCOMPARE(formatted.borders("H2").value(1), QString());
    }

};

QV_TEST_MAIN(tst_excelexportwindow)

} // namespace tests_excelexportwindow
#include "tst_excelexportwindow.moc"
