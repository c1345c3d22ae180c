// Replacing the active alternatives from the values grid's selected rows on a
// main window, with the list beside the tree and the tab the command switches
// to. The rest is on a model, in tst_replacealts.cpp.
#include "DataGridWindow.h"
#include "AssessmentFixture.h"
#include "ModelFixture.h"
#include "shell/TabSupport.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"
#include "datagrid/ValuesGridView.h"

#include <QtTest>
#include <algorithm>
#include <cmath>

namespace tests_replacealtswindow {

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

class tst_replacealtswindow : public QObject {
    Q_OBJECT
private slots:
    // The selected rows of the values grid become the active alternatives, with
    // priorities from the values, and stay so through a save and a reload.
    void fromValuesGrid() {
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

};

QV_TEST_MAIN(tst_replacealtswindow)

} // namespace tests_replacealtswindow
#include "tst_replacealtswindow.moc"
