// Linking alternatives' values through pairwise ratios on a main window: the
// command with its dialog scripted, whose update of the grid reads the
// window's formula grid. The rest is on a model, in tst_datagridlink.cpp.
#include "DataGridWindow.h"
#include "AssessmentFixture.h"
#include "QvTest.h"
#include "common/Conversions.h"
#include "datagrid/DataLinking.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridlinkwindow {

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

class tst_datagridlinkwindow : public QObject {
    Q_OBJECT
private slots:
    // Without a judgment the ratios give the values back; the dialog shows
    // them as artificial entries and nothing is stored.
    void calculateUnchanged() {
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

};

QV_TEST_MAIN(tst_datagridlinkwindow)

} // namespace tests_datagridlinkwindow
#include "tst_datagridlinkwindow.moc"
