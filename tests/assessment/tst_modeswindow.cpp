// Judgment modes on the real main window (offscreen): enforcing a mode and
// lifting it again and the tab commands, each entering the tab's view as the
// window's tab switch does, and the commands reached from the window's
// toolbar; tst_modes.cpp has the commands and the compare-mode dialog over a
// model alone.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseFixture.h"
#include "assessment/frmSetCompareMode.h"
#include "automation/ObjectModel.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace tests_modeswindow {

namespace {

const QString kSetMode = QStringLiteral("frmSetCompareMode");

// Goal N1 over `children` children N2.. (or over none, with `alts` active
// alternatives), its rows in a model file for participants 0, 2 and 3.
struct Modes : PairwiseWindow {
    QvTest::ModelFile file;
    explicit Modes(int children, int alts = 0) {
        m.model().mbQuiet = true;
        m.model().mAdoCn = file.connection();
        for (int i = 1; i <= 3; ++i) tool(qPrintable(QStringLiteral("ID_AssessmentTypeSelect_%1").arg(i)), ToolKind::StateButton);
        tool("ID_AssessmentTypeSelect_4", ToolKind::StateButton);
        node(QString(), "N1", "Goal", 1, false);
        for (int i = 2; i <= children + 1; ++i) node("N1", QStringLiteral("N%1").arg(i), QStringLiteral("E%1").arg(i));
        for (int i = 1; i <= alts; ++i) alt(QStringLiteral("A%1").arg(i), QStringLiteral("Alt %1").arg(i));
        file.exec("DELETE FROM NodeInfo");
        file.execRows("INSERT INTO NodeInfo (PID, NID, JMode, JType, JQMode) VALUES (?, 'N1', ?, ?, ?)",
                      {{0, "", "", ""}, {2, "G", "P", "2"}, {3, "", "", ""}});
        file.exec("DELETE FROM NodeDefs");
        file.exec("INSERT INTO NodeDefs (NID, NodeName, EnforceMode) VALUES ('N1', 'Goal', 0)");
        m.ShowHideAllTabs(true);
        select(QStringLiteral("N1"));
    }
    ~Modes() { m.model().mAdoCn.reset(); }
    NodeInfo &info() { return m.model().store().mcNodeinfo.Item(QStringLiteral("N1")); }
    void codes(const QString &mode, const QString &type, const QString &q = QString()) {
        info().jMode = mode;
        info().jType = type;
        info().jQMode = q;
    }
    // "1" for each of the pairwise tabs 1 to 3 that shows, "0" for each hidden.
    QString shown() {
        QString s;
        for (int t = 1; t <= 3; ++t) s += m.Tab1->TabCaption(t).startsWith(QLatin1Char('-')) ? '0' : '1';
        return s;
    }
    QString row(int pid) {
        const QVariant mode = file.scalar("SELECT JMode FROM NodeInfo WHERE NID = 'N1' AND PID = ?", {pid});
        const QVariant type = file.scalar("SELECT JType FROM NodeInfo WHERE NID = 'N1' AND PID = ?", {pid});
        const QVariant q = file.scalar("SELECT JQMode FROM NodeInfo WHERE NID = 'N1' AND PID = ?", {pid});
        return mode.toString() + type.toString() + q.toString();
    }
    bool enforcedRow() { return file.scalar("SELECT EnforceMode FROM NodeDefs WHERE NID = 'N1'").toInt() != 0; }
    int tab() { return m.Tab1->CurrTab(); }
    void openPairwise(const QString &mode) {
        m.assessment()->showMode(mode);
        m.assessment()->subAssessmentPairwise();
    }
};

// What the dialog showed when it opened: the checked mode and type options
// (1..3), whether Graphical was enabled and the enforce box.
struct Shown {
    int mode = 0, type = 0;
    bool graphicalEnabled = false, enforce = false;
};

// Scripts the dialog: notes what it shows, then chooses mode and type options
// (0 leaves them) and the enforce box (-1 leaves it) before OK or Cancel.
void script(QvTest::Prompts &p, Shown &seen, bool ok, int mode = 0, int type = 0, int enforce = -1) {
    p->expectDialog(kSetMode, ok, [&seen, mode, type, enforce](QDialog &d) {
        auto &dlg = static_cast<frmSetCompareMode &>(d);
        for (int i = 1; i <= 3; ++i) {
            if (dlg.optMode[i]->isChecked()) seen.mode = i;
            if (dlg.optType[i]->isChecked()) seen.type = i;
        }
        seen.graphicalEnabled = dlg.optMode[3]->isEnabled();
        seen.enforce = dlg.chkEnforceMode->isChecked();
        if (mode) dlg.optMode[mode]->click();
        if (type) dlg.optType[type]->click();
        if (enforce >= 0 && dlg.chkEnforceMode->isChecked() != bool(enforce)) dlg.chkEnforceMode->click();
    });
}

} // namespace

class tst_modeswindow : public QObject {
    Q_OBJECT
private slots:
    // Enforcing a mode on a pairwise tab imposes the codes on every row, shows
    // only that tab and switches to it; lifting it again writes only the
    // current participant's row and shows all three tabs.
    void enforceAndLift() {
        Modes f(3);
        f.openPairwise(QStringLiteral("V"));
        QCOMPARE(f.tab(), 2);
        QvTest::Prompts p;
        Shown seen;
        script(p, seen, true, 2, 3, 1);
        f.m.assessment()->mnuAssessmentSetMode_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.m.model().mcNodeDefs.Item(QStringLiteral("N1")).EnforceMode);
        QVERIFY(f.enforcedRow());
        for (int pid : {0, 2, 3}) QCOMPARE(f.row(pid), QStringLiteral("NL2"));
        QCOMPARE(f.shown(), QStringLiteral("100"));
        QCOMPARE(f.tab(), 1);
        QCOMPARE(f.m.model().mFlexMode, qint16(1));
        QVERIFY(!f.m.mSwitchingModes);

        Shown again;
        script(p, again, true, 1, 0, 0);
        f.m.assessment()->mnuAssessmentSetMode_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(again.enforce);
        QCOMPARE(again.mode, 2);
        QVERIFY(!f.m.model().mcNodeDefs.Item(QStringLiteral("N1")).EnforceMode);
        QVERIFY(!f.enforcedRow());
        QCOMPARE(f.row(0), QStringLiteral("VL2"));
        QCOMPARE(f.row(2), QStringLiteral("NL2"));
        QCOMPARE(f.row(3), QStringLiteral("NL2"));
        QCOMPARE(f.shown(), QStringLiteral("111"));
        QCOMPARE(f.tab(), 2);
    }

    // The toolbar's keys reach the commands.
    void fromToolbar() {
        Modes f(3);
        QvTest::Prompts p;
        f.m.tlbMain_ToolClick(QStringLiteral("ID_AssessmentTypeSelect_3"));
        QCOMPARE(f.info().jType, QStringLiteral("L"));
        // The new type marks the cluster for recording, which leaving its tab offers.
        p->expectMessage(Prompt::vbYes, QStringLiteral("Record judgments?"));
        f.m.tlbMain_ToolClick(QStringLiteral("ID_CompareVerbal"));
        QCOMPARE(f.tab(), 2);
        Shown seen;
        script(p, seen, true, 2);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_AssessmentSetMode"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.tab(), 1);
        QCOMPARE(f.info().jMode, QStringLiteral("N"));
    }

    // The tab commands switch tabs whatever the enforce flag; the tab adopts
    // its mode, kept for the participant unless the node is enforced.
    void tabCommands_data() {
        QTest::addColumn<int>("command");   // 1 numerical, 2 verbal, 3 graphical
        QTest::addColumn<bool>("enforced");
        QTest::addColumn<QString>("stored");
        QTest::newRow("verbal") << 2 << false << "V";
        QTest::newRow("graphical") << 3 << false << "G";
        QTest::newRow("numerical, enforced") << 1 << true << "V";
    }
    void tabCommands() {
        QFETCH(int, command);
        QFETCH(bool, enforced);
        QFETCH(QString, stored);
        Modes f(3);
        f.codes(QStringLiteral("V"), QStringLiteral("I"), QStringLiteral("2"));
        f.m.model().store().mcNodeDefs.Item(QStringLiteral("N1")).EnforceMode = enforced;
        f.openPairwise(enforced ? QStringLiteral("V") : QStringLiteral("N"));
        if (!enforced) f.info().jMode = QStringLiteral("V");
        if (command == 1) f.m.assessment()->mnuCompareNumerical_Click();
        if (command == 2) f.m.assessment()->mnuCompareVerbal_Click();
        if (command == 3) f.m.assessment()->mnuCompareGraphical_Click();
        QCOMPARE(f.tab(), command);
        QCOMPARE(f.m.assessment()->mode(), QString(QLatin1Char("NVG"[command - 1])));
        QCOMPARE(f.info().jMode, stored);
        QCOMPARE(f.m.model().mFlexMode, qint16(command));
        QVERIFY(!f.m.mSwitchingModes);
        QCOMPARE(f.m.judgmentFlex()->Rows(), 4);
    }
};

QV_TEST_MAIN(tst_modeswindow)

} // namespace tests_modeswindow
#include "tst_modeswindow.moc"
