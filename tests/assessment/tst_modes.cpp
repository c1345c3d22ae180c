// Judgment modes and comparison types on a real main window (offscreen): the
// compare-mode dialog's presets and what its OK stores in memory and in the
// model file, enforcing a mode and lifting it again, cancelling, the
// comparison-type commands, the tab commands and the automation's enforce flag.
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

namespace tests_modes {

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

class tst_Modes : public QObject {
    Q_OBJECT
private slots:
    // The dialog's presets by the stored codes and the cluster, and what OK
    // stores when the user changes nothing.
    void presets_data() {
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("alts");
        QTest::addColumn<QStringList>("stored");   // jMode, jType, jQMode
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("graphicalEnabled");
        QTest::addColumn<QString>("saved");        // jMode + jType + jQMode after OK
        QTest::newRow("two children") << 2 << 0 << QStringList{"", "", ""} << 3 << 1 << true << "GI2";
        QTest::newRow("two alternatives") << 0 << 2 << QStringList{"", "", ""} << 3 << 2 << true << "GP2";
        QTest::newRow("five children") << 5 << 0 << QStringList{"", "", ""} << 1 << 1 << true << "VI2";
        QTest::newRow("stored numerical likelihood") << 3 << 0 << QStringList{"N", "L", ""} << 2 << 3 << true << "NL2";
        QTest::newRow("stored questionnaire mode") << 3 << 0 << QStringList{"Q", "I", ""} << 1 << 1 << true << "VI2";
        QTest::newRow("questionnaire flag") << 3 << 0 << QStringList{"V", "I", "Q"} << 1 << 1 << false << "VIQ";
        QTest::newRow("cost type") << 3 << 0 << QStringList{"V", "C", "2"} << 1 << 1 << true << "VI2";
        QTest::newRow("risk type, alternatives") << 0 << 3 << QStringList{"V", "R", "2"} << 1 << 2 << true << "VP2";
    }
    void presets() {
        QFETCH(int, children);
        QFETCH(int, alts);
        QFETCH(QStringList, stored);
        QFETCH(int, mode);
        QFETCH(int, type);
        QFETCH(bool, graphicalEnabled);
        QFETCH(QString, saved);
        Modes f(children, alts);
        f.codes(stored[0], stored[1], stored[2]);
        f.m.assessment()->showType(stored[1]);
        QvTest::Prompts p;
        Shown seen;
        script(p, seen, true);
        f.m.assessment()->mnuAssessmentSetMode_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(seen.mode, mode);
        QCOMPARE(seen.type, type);
        QCOMPARE(seen.graphicalEnabled, graphicalEnabled);
        QCOMPARE(f.info().jMode + f.info().jType + f.info().jQMode, saved);
        QVERIFY(f.info().Changed);
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(f.m.assessment()->mode() + f.m.assessment()->type() + f.m.assessment()->questionnaireMode(), saved);
        // The participant's own row has the codes; the others keep theirs.
        QCOMPARE(f.row(0), saved);
        QCOMPARE(f.row(2), QStringLiteral("GP2"));
        if (stored[1] != f.m.assessment()->type()) QVERIFY(f.m.mvElWRT && f.m.mvElWRT->text().startsWith(QStringLiteral("Compare the relative ")));
    }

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

    // On the tree view the codes and the tabs change, the current tab does not.
    void onTreeView() {
        Modes f(3);
        QCOMPARE(f.tab(), 0);
        QvTest::Prompts p;
        Shown seen;
        script(p, seen, true, 3, 0, 1);
        f.m.assessment()->mnuAssessmentSetMode_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.info().jMode, QStringLiteral("G"));
        QCOMPARE(f.shown(), QStringLiteral("001"));
        QCOMPARE(f.tab(), 0);
    }

    // Cancel and too few elements change nothing at all.
    void nothingChanges_data() {
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("alts");
        QTest::addColumn<QString>("warning");   // empty: the dialog opens and is cancelled
        QTest::newRow("cancel") << 3 << 0 << QString();
        QTest::newRow("one child") << 1 << 0 << QStringLiteral("There should be at least to elements to compare");
        QTest::newRow("one alternative") << 0 << 1 << QStringLiteral("There should be at least two elements to compare");
    }
    void nothingChanges() {
        QFETCH(int, children);
        QFETCH(int, alts);
        QFETCH(QString, warning);
        Modes f(children, alts);
        f.codes(QStringLiteral("N"), QStringLiteral("I"), QStringLiteral("2"));
        f.m.assessment()->showMode(QStringLiteral("N"));
        f.m.model().changes().setUnsavedByHand(false);
        QvTest::Prompts p;
        Shown seen;
        if (warning.isEmpty())
            script(p, seen, false, 3, 3, 1);
        else
            p->expectMessage(Prompt::vbOK, warning);
        f.m.assessment()->mnuAssessmentSetMode_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.info().jMode + f.info().jType + f.info().jQMode, QStringLiteral("NI2"));
        QVERIFY(!f.info().Changed);
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(f.m.assessment()->mode(), QStringLiteral("N"));
        QVERIFY(!f.m.model().mcNodeDefs.Item(QStringLiteral("N1")).EnforceMode);
        QCOMPARE(f.row(0), QString());
        QCOMPARE(f.shown(), QStringLiteral("111"));
    }

    // The dialog's own close asks whether to keep the setting.
    void closeBoxAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("yes keeps") << int(Prompt::vbYes) << int(QDialog::Accepted);
        QTest::newRow("no cancels") << int(Prompt::vbNo) << int(QDialog::Rejected);
    }
    void closeBoxAsks() {
        QFETCH(int, answer);
        QFETCH(int, result);
        Modes f(3);
        frmSetCompareMode dlg(&f.m);
        dlg.show();
        QvTest::Prompts p;
        p->expectMessage(answer, QStringLiteral("Save current setting?"));
        dlg.close();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(dlg.result(), result);
        QVERIFY(!dlg.isVisible());
    }

    // The comparison-type commands: the tools, the node's type in memory, the
    // caption; from the tree view the pairwise view opens.
    void typeCommand_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("states");   // tools 1 to 4 after the click
        QTest::newRow("importance") << 1 << "I" << "1000";
        QTest::newRow("preference") << 2 << "P" << "0100";
        QTest::newRow("likelihood") << 3 << "L" << "0010";
        QTest::newRow("other keeps the type") << 4 << "C" << "0001";
    }
    void typeCommand() {
        QFETCH(int, n);
        QFETCH(QString, type);
        QFETCH(QString, states);
        Modes f(3);
        f.codes(QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("2"));
        f.m.assessment()->showType(QStringLiteral("C"));
        f.info().Changed = false;
        f.tool("ID_AssessmentTypeSelect_1").setState(1);
        f.m.assessment()->mnuAssessmentTypeSelect_Click(n);
        QString s;
        for (int i = 1; i <= 4; ++i) s += QString::number(f.state(qPrintable(QStringLiteral("ID_AssessmentTypeSelect_%1").arg(i))));
        QCOMPARE(s, states);
        QCOMPARE(f.m.assessment()->type(), type);
        QCOMPARE(f.info().jType, type);
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        QVERIFY(f.m.model().mJdgInClusterChanged);
        QVERIFY(f.m.model().mStateWasChangedByUser);
        QCOMPARE(f.tab(), 1);
        QVERIFY(f.m.mvElWRT);
        const char *word = n == 1 ? "importance" : n == 2 ? "preference" : n == 3 ? "likelihood" : "cost";
        QVERIFY2(f.m.mvElWRT->text().contains(QString::fromLatin1(word)), qPrintable(f.m.mvElWRT->text()));
        // Nothing reaches the model file until the save.
        QCOMPARE(f.row(0), QString());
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

    void typeCommandOnOneNodeTree() {
        Modes f(0);
        f.m.assessment()->showType(QStringLiteral("I"));
        f.m.model().changes().setUnsavedByHand(false);
        f.tool("ID_AssessmentTypeSelect_2").setState(1);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("There are no alternatives or elements below current node to compare"));
        f.m.assessment()->mnuAssessmentTypeSelect_Click(2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.state("ID_AssessmentTypeSelect_2"), 0);
        QCOMPARE(f.m.assessment()->type(), QStringLiteral("I"));
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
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

    // The automation's enforce flag: in memory only; an unknown node fails back and changes nothing.
    void automationEnforce() {
        Modes f(3);
        f.m.model().changes().setUnsavedByHand(false);
        QVnode r;
        r.NID = QStringLiteral("N1");
        f.m.assessment()->QVCSetNodeEnforceMode(r.NID, true);
        QVERIFY(f.m.model().mcNodeDefs.Item(QStringLiteral("N1")).EnforceMode);
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        QVERIFY(!f.enforcedRow());
        QCOMPARE(f.shown(), QStringLiteral("111"));
        r.NID = QStringLiteral("N99");
        f.m.model().changes().setUnsavedByHand(false);
        QVERIFY_THROWS_EXCEPTION(QvError, f.m.assessment()->QVCSetNodeEnforceMode(r.NID, false));
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);   // refused: nothing changed
    }
};

QV_TEST_MAIN(tst_Modes)

} // namespace tests_modes
#include "tst_modes.moc"
