// Extracting alternatives of the data grid into the hierarchy: the chosen
// alternatives become the active ones with priorities from their values,
// the offer to derive a parent's priorities from the values below it, and
// the pass for every participant, which writes all of them or none.
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
#include "assessment/AssessmentCommands.h"
#include "model/EngineScratch.h"
#include "AssessmentRecords.h"

#include "platform/tabs/TabStrip.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QLabel>
#include <QtTest>

namespace tests_datagridextract {

namespace {

cAltsActive list(const QStringList &aids) {
    cAltsActive out;
    for (const QString &a : aids) out.Add(a, a);
    return out;
}

void extract(Grid &f, const QStringList &aids, bool forAll, bool prompt) {
    std::vector<int> rows(size_t(aids.size()), 0);
    f.commands().subExtractAlternativesFromDataGrid(QStringList(), list(aids), rows, forAll, prompt);
}

// The fixture with a parent N6 of two covering objectives N7 and N8 with
// data formulas, and values of A1 and A2 below them.
struct Parent : Grid {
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
        QvTest::addRangedFormula(model.store().mcLLcritFormulas, QString::fromLatin1(wrt), type, low, high, QStringLiteral("0")).GE = ge;
    }
    int judgmentsUnder(const char *wrt) {
        int n = 0;
        for (const auto &j : model.mcJudgments) n += j.WRT == QLatin1String(wrt);
        return n;
    }
};

} // namespace

class tst_datagridextract : public QObject {
    Q_OBJECT
private slots:
    // The view stays on the data views and goes to the tree from any other.
    void tabAfterwards_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("after");
        QTest::newRow("data grid") << 8 << 8;
        QTest::newRow("formulas") << 7 << 7;
        QTest::newRow("ratings") << 10 << 10;
        QTest::newRow("pairwise") << 1 << 0;
    }
    void tabAfterwards() {
        QFETCH(int, from);
        QFETCH(int, after);
        Grid f;
        // The strip moves without the work of leaving and entering views.
        f.host().setDiscardTabChanges(true);
        f.Tab1.setCurrTab(from);
        QCOMPARE(f.Tab1.CurrTab(), from);
        extract(f, {"A1"}, false, false);
        QCOMPARE(f.Tab1.CurrTab(), after);
    }

    // Which parents are offered and what the answer does.
    void transform_data() {
        QTest::addColumn<QString>("secondType");
        QTest::addColumn<QString>("secondHigh");
        QTest::addColumn<QString>("secondGE");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<int>("answer");   // 0 not asked
        QTest::addColumn<bool>("transformed");
        QTest::newRow("same curve, yes") << "1" << "10" << "" << true << int(Prompt::vbYes) << true;
        QTest::newRow("differ only in GE") << "1" << "10" << "3" << true << int(Prompt::vbYes) << true;
        QTest::newRow("answered no") << "1" << "10" << "" << true << int(Prompt::vbNo) << false;
        QTest::newRow("differ in High") << "1" << "20" << "" << true << 0 << false;
        QTest::newRow("differ in type") << "2" << "10" << "" << true << 0 << false;
        QTest::newRow("no prompt allowed") << "1" << "10" << "" << false << 0 << false;
    }
    void transform() {
        QFETCH(QString, secondType);
        QFETCH(QString, secondHigh);
        QFETCH(QString, secondGE);
        QFETCH(bool, prompt);
        QFETCH(int, answer);
        QFETCH(bool, transformed);
        Parent f;
        f.curve("N7", "1", "0", "10", "");
        f.curve("N8", secondType, "0", secondHigh, secondGE);
        QvTest::Prompts p;
        if (answer)
            p->expectMessage(answer,
                      QStringLiteral("Do you want the priorities of the nodes below Site\r\n calculated based on the "
                                     "alternative data values?"));
        extract(f, {"A1", "A2"}, false, prompt);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.judgmentsUnder("N6") > 0, transformed);
        if (transformed) {
            // Value sums 4 and 4: equal priorities.
            QCOMPARE(f.model.mcNodeinfo.Item("N7").Lpriority, f.model.mcNodeinfo.Item("N8").Lpriority);
        }
    }

    // A parent whose first child is rated, or with one child, is never offered.
    void transformNotOffered_data() {
        QTest::addColumn<QString>("firstType");
        QTest::addColumn<bool>("oneChild");
        QTest::newRow("ratings") << "4" << false;
        QTest::newRow("pairwise") << "9" << false;
        QTest::newRow("one child") << "1" << true;
    }
    void transformNotOffered() {
        QFETCH(QString, firstType);
        QFETCH(bool, oneChild);
        Parent f(oneChild);
        f.curve("N7", firstType, "0", "10", "");
        if (!oneChild) f.curve("N8", firstType, "0", "10", "");
        QvTest::Prompts p;
        extract(f, {"A1", "A2"}, false, true);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.judgmentsUnder("N6"), 0);
    }

};

QV_TEST_MAIN(tst_datagridextract)

} // namespace tests_datagridextract
#include "tst_datagridextract.moc"
