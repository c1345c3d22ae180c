// Linking alternatives' values through pairwise ratios: the matrix each
// method builds from value ratios and stored judgments, the span test and
// the rescaled values; the command with its dialog scripted;
// the extraction of the alternatives the host selected.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
#include "AssessmentRecords.h"
#include "QvTest.h"
#include "common/Conversions.h"
#include "datagrid/DataLinking.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

#include <QtTest>

namespace tests_datagridlink {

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
struct LinkWindow : Grid {
    QvTest::Prompts prompts;
    LinkWindow() {
        value("A1", "N4", 0.5);
        value("A2", "N4", 1.0);
        value("A3", "N4", 0.25);
        select("N4");
    }
    // As entering a cell of the objective's column leaves it.
    void select(const char *nid) {
        TreeSupport::selectNode(model, TreeSupport::treeNode(model, QString::fromLatin1(nid)));
        model.mCurrentObjFormulaKey = QString::fromLatin1(nid);
    }
    double val(const char *aid) { return model.mcAltsValues.Item(QString::fromLatin1(aid) + QStringLiteral("N4")).Value; }
    const Judgment *jdg(const char *n1, const char *n2) {
        return model.mcJudgments.Find(QStringLiteral("N4") + QString::fromLatin1(n1) + QString::fromLatin1(n2));
    }
    void judge(const char *n1, const char *n2, double j) {
        QvTest::addJudgmentRecord(model.store().mcJudgments, QStringLiteral("N4"), QString::fromLatin1(n1), QString::fromLatin1(n2), j);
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
        commands().mnuDataAssessLinkViaPairwise();
        QVERIFY(prompts->allAnswered());
    }
};

} // namespace

class tst_datagridlink : public QObject {
    Q_OBJECT
private slots:
    void ratiosAloneGiveTheValuesBack_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("k");
        QTest::newRow("primary diagonal") << 1 << 1;
        QTest::newRow("two diagonals") << 2 << 2;
        QTest::newRow("every cell, clear") << 3 << 1;
        QTest::newRow("every cell, keep") << 4 << 1;
    }
    void ratiosAloneGiveTheValuesBack() {
        QFETCH(int, method);
        QFETCH(int, k);
        const Linking l{{"A1", 0.5}, {"A2", 0.8}, {"A3", 0.2}, {"A4", 0.4}};
        const auto r = l.rescale(method, k);
        QCOMPARE(r.failure, QString());
        QCOMPARE(int(r.values.size()), 5);
        for (int p = 1; p <= 4; ++p) QVERIFY(qAbs(r.values[p] - float(l.alts[p - 1].value)) < 1e-5f);
    }

    void placesArtificialEntriesByMethod() {
        const Linking l{{"A1", 0.5}, {"A2", 0.25}, {"A3", 1.0}};
        SingleMatrix a = l.matrix(1);
        QCOMPARE(a[1][2], 2.0f);
        QCOMPARE(a[2][3], 0.25f);
        QCOMPARE(a[1][3], 0.0f);
        a = l.matrix(2, 2);
        QCOMPARE(a[1][3], 0.5f);
        QCOMPARE(l.matrix(3), l.matrix(4));
        QCOMPARE(l.matrix(3)[1][3], 0.5f);
        // Nothing on or below the diagonal.
        for (int p = 0; p <= 3; ++p)
            for (int q = 0; q <= p; ++q) QCOMPARE(l.matrix(4)[p][q], 0.0f);
    }

    void realEntriesDisplaceArtificials() {
        Linking l{{"A1", 0.5}, {"A2", 0.25}, {"A3", 1.0}};
        l.judge("A1", "A3", 3.0);
        // Method 1: only the entry of row q - 1 makes way.
        SingleMatrix a = l.matrix(1);
        QCOMPARE(a[1][2], 2.0f);
        QCOMPARE(a[2][3], 0.0f);
        QCOMPARE(a[1][3], 3.0f);
        QCOMPARE(l.rescale(1).failure, QString());
        // Method 2 with one diagonal: the whole column is cleared first.
        l.judge("A1", "A2", 4.0);
        a = l.matrix(2, 1);
        QCOMPARE(a[1][2], 4.0f);
        QCOMPARE(a[1][3], 3.0f);
        QCOMPARE(a[2][3], 0.0f);
        // Method 3 with a real entry in every column: reals only, still spanning.
        a = l.matrix(3);
        QCOMPARE(a[2][3], 0.0f);
        QCOMPARE(a[1][2], 4.0f);
        const auto r = l.rescale(3);
        QCOMPARE(r.failure, QString());
        // A1 is preferred 4 to A2 and 3 to A3: it gets the largest value.
        QCOMPARE(r.values[1], 1.0f);
        QVERIFY(r.values[2] < r.values[3]);
        // Method 4 keeps the artificial entries beside the reals.
        a = l.matrix(4);
        QCOMPARE(a[2][3], 0.25f);
        QCOMPARE(a[1][3], 3.0f);
    }

    void zeroJudgmentStillDisplaces() {
        Linking l{{"A1", 0.5}, {"A2", 0.25}, {"A3", 1.0}};
        l.judge("A1", "A3", 0.0);
        const SingleMatrix a = l.matrix(1);
        QCOMPARE(a[1][3], 0.0f);
        QCOMPARE(a[2][3], 0.0f);
        QCOMPARE(l.rescale(1).failure, QStringLiteral("Does't span"));
        QCOMPARE(l.rescale(4).failure, QString());
    }

    void pairOrderFollowsCharacterCodes() {
        // "A10" sorts before "A2": the record is A10 over A2, seen from A2 inverted.
        Linking l{{"A2", 0.5}, {"A10", 0.5}};
        l.judge("A10", "A2", 4.0);
        QCOMPARE(l.matrix(4)[1][2], 0.25f);
    }

    void edgeCounts() {
        QCOMPARE(Linking{}.rescale(1).failure, QStringLiteral("Does't span"));
        const auto one = Linking{{"A1", 0.7}}.rescale(1);
        QCOMPARE(one.failure, QString());
        QCOMPARE(one.values[1], 0.7f);
        // Two alternatives judged equal share the largest value.
        Linking tie{{"A1", 0.3}, {"A2", 0.9}, {"A3", 0.1}};
        tie.judge("A1", "A2", 1.0);
        const auto r = tie.rescale(1);
        QCOMPARE(r.values[1], 0.9f);
        QCOMPARE(r.values[2], 0.9f);
    }

    void negativeValuesStayAsTheyWere() {
        // Nothing above 0 to scale to: the values come back, not a row of zeros.
        const Linking l{{"A1", -0.5}, {"A2", -0.25}};
        const auto r = l.rescale(4);
        QCOMPARE(r.failure, QString());
        QCOMPARE(r.values[1], -0.5f);
        QCOMPARE(r.values[2], -0.25f);
    }

    void entryTextReadsBack() {
        for (float x : {0.5f, 2.0f, 1.0f / 3.0f, 123456.7f, 1e-7f}) {
            const QString t = DataLinking::shortestText(x);
            QCOMPARE(t.toFloat(), x);
            QVERIFY(DataLinking::sameEntry(x, t.toDouble()));
        }
        QCOMPARE(DataLinking::shortestText(0.5f), QStringLiteral("0.5"));
        QVERIFY(!DataLinking::sameEntry(2.0f, 2.001));
    }

    // Cancel, an empty method answer and an empty number of diagonals change nothing.
    void endsWithoutChange_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("cancel") << QStringList{QStringLiteral("1")} << true;
        QTest::newRow("no method") << QStringList{QStringLiteral("x"), QString()} << false;
        QTest::newRow("bad diagonals") << QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("x"),
                                                      QStringLiteral("4"), QString()} << false;
    }
    void endsWithoutChange() {
        QFETCH(QStringList, answers);
        QFETCH(bool, dialog);
        LinkWindow f;
        for (const QString &a : answers) f.prompts->expectInput(a);
        if (dialog) f.dialog({{QPoint(1, 3), QStringLiteral("4")}}, QStringLiteral("CANCEL"));
        f.run();
        QCOMPARE(f.model.mcJudgments.Count(), 0);
        QCOMPARE(f.val("A3"), 0.25);
        QVERIFY(!f.host().mLinkingDialog());
    }

    // An objective without values: an empty dialog, and Calculate says so; typed judgments stay.
    void doesNotSpan() {
        LinkWindow f;
        f.select("N5");
        f.prompts->expectInput(QStringLiteral("3"));
        f.dialog({}, QStringLiteral("GO"), [](frmLinkingAltsinDatagrid &d) { QCOMPARE(d.grid->Rows(), 1); });
        f.prompts->expectMessage(Prompt::vbOK, QStringLiteral("Does't span"));
        f.run();
        QVERIFY(f.host().mLinkingDialog());
        QVERIFY(!f.host().mLinkingDialog()->isVisible());
    }

    // The host's selection becomes the active alternatives, even a single one;
    // with none selected only the flags are cleared.
    void extractSelected() {
        Grid f;
        f.fill();
        f.model.mNeedsReExtraction = true;
        f.model.mcAltsSelected.Clear();
        f.commands().QvcExtractSelectedAlternatives(false);
        QVERIFY(!f.model.mNeedsReExtraction);
        QCOMPARE(f.model.mcAltsActive.Count(), 3);
        f.model.mcAltsSelected.Add(QStringLiteral("A3"), QStringLiteral("A3"));
        f.model.mcAltsSelected.Add(QStringLiteral("A9"), QStringLiteral("A9"));
        f.commands().QvcExtractSelectedAlternatives(true);
        QCOMPARE(f.model.mcAltsActive.Count(), 1);
        QCOMPARE(f.model.mcAltsActive.Item(1), QStringLiteral("A3"));
        QCOMPARE(f.model.mcAltsSelected.Count(), 2);
    }
};

QV_TEST_MAIN(tst_datagridlink)

} // namespace tests_datagridlink
#include "tst_datagridlink.moc"
