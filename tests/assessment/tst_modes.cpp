// Judgment modes and comparison types over a model alone, on the real
// pairwise view and compare-mode dialog (offscreen): the dialog's presets and
// what its OK stores in memory and in the model file, cancelling, the
// comparison-type commands and the automation's enforce flag.
// tst_modeswindow.cpp has enforcing a mode, the tab commands and the
// window's toolbar, which enter a tab's view as the window does.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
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
struct Modes : PairwiseModel {
    QvTest::ModelFile file;
    explicit Modes(int children, int alts = 0) {
        model.mbQuiet = true;
        model.mAdoCn = file.connection();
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
        showAllTabs();
        select(QStringLiteral("N1"));
    }
    ~Modes() { model.mAdoCn.reset(); }
    NodeInfo &info() { return model.store().mcNodeinfo.Item(QStringLiteral("N1")); }
    void codes(const QString &mode, const QString &type, const QString &q = QString()) {
        info().jMode = mode;
        info().jType = type;
        info().jQMode = q;
    }
    // "1" for each of the pairwise tabs 1 to 3 that shows, "0" for each hidden.
    QString shown() {
        QString s;
        for (int t = 1; t <= 3; ++t) s += tabs.TabCaption(t).startsWith(QLatin1Char('-')) ? '0' : '1';
        return s;
    }
    QString row(int pid) {
        const QVariant mode = file.scalar("SELECT JMode FROM NodeInfo WHERE NID = 'N1' AND PID = ?", {pid});
        const QVariant type = file.scalar("SELECT JType FROM NodeInfo WHERE NID = 'N1' AND PID = ?", {pid});
        const QVariant q = file.scalar("SELECT JQMode FROM NodeInfo WHERE NID = 'N1' AND PID = ?", {pid});
        return mode.toString() + type.toString() + q.toString();
    }
    bool enforcedRow() { return file.scalar("SELECT EnforceMode FROM NodeDefs WHERE NID = 'N1'").toInt() != 0; }
    int tab() { return tabs.CurrTab(); }
    void openPairwise(const QString &mode) {
        assessment()->showMode(mode);
        assessment()->subAssessmentPairwise();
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
        f.assessment()->showType(stored[1]);
        QvTest::Prompts p;
        Shown seen;
        script(p, seen, true);
        f.assessment()->mnuAssessmentSetMode_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(seen.mode, mode);
        QCOMPARE(seen.type, type);
        QCOMPARE(seen.graphicalEnabled, graphicalEnabled);
        QCOMPARE(f.info().jMode + f.info().jType + f.info().jQMode, saved);
        QVERIFY(f.info().Changed);
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        QCOMPARE(f.assessment()->mode() + f.assessment()->type() + f.assessment()->questionnaireMode(), saved);
        // The participant's own row has the codes; the others keep theirs.
        QCOMPARE(f.row(0), saved);
        QCOMPARE(f.row(2), QStringLiteral("GP2"));
        if (stored[1] != f.assessment()->type()) QVERIFY(f.host().mvElWRT() && f.host().mvElWRT()->text().startsWith(QStringLiteral("Compare the relative ")));
    }

    // On the tree view the codes and the tabs change, the current tab does not.
    void onTreeView() {
        Modes f(3);
        QCOMPARE(f.tab(), 0);
        QvTest::Prompts p;
        Shown seen;
        script(p, seen, true, 3, 0, 1);
        f.assessment()->mnuAssessmentSetMode_Click();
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
        f.assessment()->showMode(QStringLiteral("N"));
        f.model.changes().setUnsavedByHand(false);
        QvTest::Prompts p;
        Shown seen;
        if (warning.isEmpty())
            script(p, seen, false, 3, 3, 1);
        else
            p->expectMessage(Prompt::vbOK, warning);
        f.assessment()->mnuAssessmentSetMode_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.info().jMode + f.info().jType + f.info().jQMode, QStringLiteral("NI2"));
        QVERIFY(!f.info().Changed);
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
        QCOMPARE(f.assessment()->mode(), QStringLiteral("N"));
        QVERIFY(!f.model.mcNodeDefs.Item(QStringLiteral("N1")).EnforceMode);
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
        frmSetCompareMode dlg(&f.window);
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
        f.assessment()->showType(QStringLiteral("C"));
        f.info().Changed = false;
        f.tool("ID_AssessmentTypeSelect_1").setState(1);
        f.assessment()->mnuAssessmentTypeSelect_Click(n);
        QString s;
        for (int i = 1; i <= 4; ++i) s += QString::number(f.state(qPrintable(QStringLiteral("ID_AssessmentTypeSelect_%1").arg(i))));
        QCOMPARE(s, states);
        QCOMPARE(f.assessment()->type(), type);
        QCOMPARE(f.info().jType, type);
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        QVERIFY(f.model.mJdgInClusterChanged);
        QVERIFY(f.model.mStateWasChangedByUser);
        QCOMPARE(f.tab(), 1);
        QVERIFY(f.host().mvElWRT());
        const char *word = n == 1 ? "importance" : n == 2 ? "preference" : n == 3 ? "likelihood" : "cost";
        QVERIFY2(f.host().mvElWRT()->text().contains(QString::fromLatin1(word)), qPrintable(f.host().mvElWRT()->text()));
        // Nothing reaches the model file until the save.
        QCOMPARE(f.row(0), QString());
    }

    void typeCommandOnOneNodeTree() {
        Modes f(0);
        f.assessment()->showType(QStringLiteral("I"));
        f.model.changes().setUnsavedByHand(false);
        f.tool("ID_AssessmentTypeSelect_2").setState(1);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("There are no alternatives or elements below current node to compare"));
        f.assessment()->mnuAssessmentTypeSelect_Click(2);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.state("ID_AssessmentTypeSelect_2"), 0);
        QCOMPARE(f.assessment()->type(), QStringLiteral("I"));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
    }

    // The automation's enforce flag: in memory only; an unknown node fails back and changes nothing.
    void automationEnforce() {
        Modes f(3);
        f.model.changes().setUnsavedByHand(false);
        QVnode r;
        r.NID = QStringLiteral("N1");
        f.assessment()->QVCSetNodeEnforceMode(r.NID, true);
        QVERIFY(f.model.mcNodeDefs.Item(QStringLiteral("N1")).EnforceMode);
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        QVERIFY(!f.enforcedRow());
        QCOMPARE(f.shown(), QStringLiteral("111"));
        r.NID = QStringLiteral("N99");
        f.model.changes().setUnsavedByHand(false);
        QVERIFY_THROWS_EXCEPTION(QvError, f.assessment()->QVCSetNodeEnforceMode(r.NID, false));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);   // refused: nothing changed
    }

};

QV_TEST_MAIN(tst_Modes)

} // namespace tests_modes
#include "tst_modes.moc"
