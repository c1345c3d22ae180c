// The participant combo of a main window on the sample model: the model's
// people in PID order with the one shown selected; choosing another shows
// that participant's instance, saving or asking about unsaved changes first;
// the picker, the tree frame's colour, the guards of edits in a combined
// instance, the password command and the offer to defer large calculations;
// closing the model empties the combo and the alternatives list beside the tree.
#include "ModelFixture.h"
#include "ModelDump.h"
#include "StoredPriorities.h"
#include "model/EngineScratch.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "assessment/PairwiseView.h"
#include "group/Participants.h"
#include "group/ParticipantsView.h"
#include "group/frmPersonSwitch.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/TreeViews.h"
#include "shell/WindowHandle.h"
#include "assessment/AssessmentCommands.h"
#include "shell/WindowParts.h"
#include "assessment/AssessmentCommands.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QTextEdit>
#include <QComboBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace tests_personcombo {

namespace {

struct SampleWindow {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);
    ToolCombo combo() const { return WindowParts::tlbMain(window)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox(); }

    // Opens a fresh copy of the sample model, logging in under name (empty: the facilitator).
    // With passwords, the facilitator has "BOSS", Dana "DANA" and Sam "SAM",
    // and the login answers with name's own.
    // The file may be changed first by change.
    void open(QvTest::Prompts &p, const QString &name, bool passwords = false,
              const std::function<void(db::Connection &)> &change = {}) {
        static int copies = 0;
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("combo%1").arg(++copies)) +
                                                      QStringLiteral("/Sample.ahp"));
        if (change) {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            change(cn);
            cn.Close();
        }
        if (passwords) {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            for (const auto &[pid, word] : {std::pair{0, "BOSS"}, {2, "DANA"}, {3, "SAM"}})
                cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = ?"),
                           {Globals::fcnScramblePassword(QString::fromLatin1(word)), pid});
            cn.Close();
            p->expectInput(name, QStringLiteral("Enter name"));
            if (name == QLatin1String("Facilitator")) p->expectInput(QStringLiteral("boss"), QStringLiteral("Enter Facilitator Password"));
            else p->expectInput(name.section(QLatin1Char(' '), 0, 0).toUpper(), QStringLiteral("Enter Password"));
            QvTest::loadInWindow(window, path);
            return;
        }
        p->expectInput(name, QStringLiteral("Enter name"));
        // An empty name says whom the model opens for.
        if (name.isEmpty()) p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
        QvTest::loadInWindow(window, path);
    }
    ~SampleWindow() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    // Chooses a name in the combo as the user does.
    void choose(const QString &name) {
        WindowCalls::tlbMain_ComboDropDown(window, QStringLiteral("ID_cmbPerson"));
        combo().setText(name);
        WindowCalls::tlbMain_ComboCloseUp(window, QStringLiteral("ID_cmbPerson"));
    }
    QVariant db(const QString &sql, const QVariantList &params = {}) { return m.mAdoCn->Scalar(sql, params); }
    // The participant's stored judgment of the goal's first pair, and the same in memory.
    static constexpr const char *kPair = "SELECT J FROM Judgments WHERE PID = ? AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'";
    Judgment *shownPair() { return m.store().mcJudgments.Find(QStringLiteral("N1N2N3")); }
    bool toolVisible(const char *key) { return WindowParts::tlbMain(window)->Tools(QString::fromLatin1(key)).Visible(); }
    QColor frame() { return WindowParts::vsELTVholder(window)->palette().color(QPalette::Window); }
    int border() { return WindowParts::vsELTVholder(window)->layout()->contentsMargins().left(); }
};

} // namespace

class tst_PersonCombo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The facilitator sees every row; a participant sees the facilitator's row
    // only once the facilitator has worked in it (it has no date in the sample).
    void listsThePeopleAndTheOneShown_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("people");
        const QStringList all = {"Facilitator", "Combined", "Dana Reyes", "Sam Okafor"};
        QTest::newRow("facilitator by name") << "Facilitator" << "Facilitator" << all;
        QTest::newRow("facilitator, no name: the combined participant") << "" << "Combined" << all;
        QTest::newRow("participant") << "Sam Okafor" << "Sam Okafor" << QStringList({"Combined", "Dana Reyes", "Sam Okafor"});
    }
    void listsThePeopleAndTheOneShown() {
        QFETCH(QString, login);
        QFETCH(QString, shown);
        QFETCH(QStringList, people);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, login);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.m.mAppFilename.isEmpty());
        QCOMPARE(w.combo().Items(), people);
        QCOMPARE(w.combo().Text(), shown);
        // The model view offers the list to the facilitator only.
        QCOMPARE(WindowParts::tlbMain(w.window)->Tools(QStringLiteral("ID_cmbPerson")).Visible(), people.contains(QStringLiteral("Facilitator")));
        QCOMPARE(WindowParts::tlbMain(w.window)->Tools(QStringLiteral("ID_cmbPerson")).ToolTipText(), QStringLiteral("List of Participants"));
        QCOMPARE(modelOf(&w.window)->mIsCombinedChecked, shown == QLatin1String("Combined"));
        QVERIFY(!w.m.mIE);
    }

    // A changed list of participants refreshes the tree's or the data grid's
    // tools, never another view's; the mark is cleared either way.
    void changedListRefreshesTools_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("tools");
        QTest::newRow("another view") << 4 << "PRIORITIES";
        QTest::newRow("the tree") << 0 << "TREEVIEW";
    }
    void changedListRefreshesTools() {
        QFETCH(int, tab);
        QFETCH(QString, tools);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        WindowParts::Tab1(w.window)->setCurrTab(tab);
        WindowCalls::mMainToolbarSetTo(w.window) = QStringLiteral("PRIORITIES");
        ParticipantsView::gPeopleListChanged = true;
        WindowParts::reloadCmbPersonAndSetIndex(w.window);
        QCOMPARE(WindowParts::mMainToolbarSetTo(w.window), tools);
        QVERIFY(!ParticipantsView::gPeopleListChanged);
        QV_VERIFY_PROMPTS(p);
    }

    // The instance shown follows the combo; the tree frame says whose it is
    // and documents are unlocked only in the facilitator's own.
    void choosingAnotherShowsTheirInstance_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("target");
        QTest::addColumn<float>("pid");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("border");
        QTest::newRow("facilitator at a participant") << "Facilitator" << "dana reyes" << 2.0f << QColor(102, 153, 204) << 6;
        QTest::newRow("facilitator at the combined") << "Facilitator" << "Combined" << 1.0f << QColor(255, 204, 0) << 6;
        QTest::newRow("facilitator at his own") << "" << "Facilitator" << 0.0f << QColor(255, 255, 255) << 1;
        QTest::newRow("participant at the combined") << "Sam Okafor" << "Combined" << 1.0f << QColor(153, 0, 0) << 6;
        QTest::newRow("participant at another") << "Sam Okafor" << "Dana Reyes" << 2.0f << QColor(0, 0, 102) << 6;
    }
    void choosingAnotherShowsTheirInstance() {
        QFETCH(QString, login);
        QFETCH(QString, target);
        QFETCH(float, pid);
        QFETCH(QColor, colour);
        QFETCH(int, border);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, login);
        QSignalSpy changed(widgetOf(&w.window), SIGNAL(frmMainPIDchanged()));
        w.choose(target);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, pid);
        QCOMPARE(w.combo().Text().toLower(), target.toLower());
        QCOMPARE(changed.count(), 1);
        const int stored = w.db(QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = ?"), {qint64(pid)}).toInt();
        QCOMPARE(w.m.mcJudgments.Count(), stored);
        for (const Judgment &j : w.m.mcJudgments) QCOMPARE(j.PID.toFloat(), pid);
        QCOMPARE(modelOf(&w.window)->mIsCombinedChecked, pid == 1.0f);
        QCOMPARE(w.frame(), colour);
        QCOMPARE(w.border(), border);
        QVERIFY(WindowCalls::rtTVDoc(w.window)->isReadOnly());
        QVERIFY(w.toolVisible("ID_EditRichTextCommands_2"));
        QCOMPARE(w.toolVisible("ID_EditRichTextCommands_1"), pid == 0.0f);
        QVERIFY(!w.m.mIE && !w.m.mInsubFileLoad);
        QVERIFY(widgetOf(&w.window)->windowTitle().contains(w.combo().Text()));
    }

    // A participant reaches another instance only with the password that
    // the login asks for it: the facilitator's for the facilitator's and the
    // combined instance, the other participant's own for hers. Three wrong
    // entries or a cancel keep her where she was.
    void aParticipantSwitchesOnlyWithThePassword_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("entries");   // "" cancels
        QTest::addColumn<float>("pid");
        QTest::newRow("combined, right") << "Combined" << "Enter Facilitator Password" << QStringList{"boss"} << 1.0f;
        QTest::newRow("combined, three wrong") << "Combined" << "Enter Facilitator Password" << QStringList{"a", "b", "SAM"} << 3.0f;
        QTest::newRow("combined, cancelled") << "Combined" << "Enter Facilitator Password" << QStringList{""} << 3.0f;
        QTest::newRow("no such name: the facilitator") << "Nobody" << "Enter Facilitator Password" << QStringList{"x", ""} << 3.0f;
        QTest::newRow("another, right") << "Dana Reyes" << "Enter Password" << QStringList{"x", "dana"} << 2.0f;
        QTest::newRow("another, her own password") << "Dana Reyes" << "Enter Password" << QStringList{"SAM", "", } << 3.0f;
    }
    void aParticipantSwitchesOnlyWithThePassword() {
        QFETCH(QString, target);
        QFETCH(QString, prompt);
        QFETCH(QStringList, entries);
        QFETCH(float, pid);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Sam Okafor"), true);
        QCOMPARE(w.m.mPID, 3.0f);
        QVERIFY(!w.m.mFacilitator);
        for (int i = 0; i < int(entries.size()); ++i) {
            const QString &e = entries[i];
            if (e.isEmpty()) {
                p->expectInputCancel(prompt);
                continue;
            }
            p->expectInput(e, prompt);
            // Only the last entry of a switch that goes through is right; each wrong one is told.
            if (!(i + 1 == int(entries.size()) && pid != 3.0f)) p->expectMessage(Prompt::vbOK, QStringLiteral("The password is not correct"));
        }
        w.choose(target);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, pid);
        QCOMPARE(w.combo().Text(), Participants::personName(w.m, w.m.mPID));
        for (const Judgment &j : w.m.mcJudgments) QCOMPARE(j.PID.toFloat(), pid);
        QVERIFY(!w.m.mFacilitator);
    }

    // Her own instance needs no second entry; the picker takes the same road
    // as the combo; the facilitator is never asked.
    void switchesThatAskNothing() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Sam Okafor"), true);
        p->expectInput(QStringLiteral("DANA"), QStringLiteral("Enter Password"));
        w.choose(QStringLiteral("Dana Reyes"));
        QCOMPARE(w.m.mPID, 2.0f);
        w.choose(QStringLiteral("Sam Okafor"));
        QCOMPARE(w.m.mPID, 3.0f);
        p->expectDialog(QStringLiteral("frmPersonSwitch"), true, [](QDialog &d) {
            auto &picker = static_cast<frmPersonSwitch &>(d);
            picker.choose(1);   // Combined
        });
        p->expectInputCancel(QStringLiteral("Enter Facilitator Password"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        QCOMPARE(w.m.mPID, 3.0f);
        QV_VERIFY_PROMPTS(p);

        QvTest::Prompts q;
        SampleWindow f;
        f.open(q, QStringLiteral("Facilitator"), true);
        QVERIFY(f.m.mFacilitator);
        f.choose(QStringLiteral("Dana Reyes"));
        QCOMPARE(f.m.mPID, 2.0f);
        f.choose(QStringLiteral("Combined"));
        QCOMPARE(f.m.mPID, 1.0f);
        QV_VERIFY_PROMPTS(q);
    }

    // The facilitator's own changes are saved without a question; between
    // other instances the user is asked, and No drops the changes.
    void unsavedChangesBeforeASwitch() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.shownPair()->j = 8;
        w.shownPair()->Changed = true;
        w.m.mJdgChanged = true;
        w.m.changes().setUnsavedByHand(true);
        w.m.mUserMadeChanges = true;
        w.choose(QStringLiteral("Sam Okafor"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 3.0f);
        // Saved into the working copy: still the user's to save into the file.
        QVERIFY(!w.m.mEditsNotInWorkingCopy && w.m.mUserMadeChanges);
        for (const Judgment &j : w.m.mcJudgments) QCOMPARE(j.PID, QStringLiteral("3"));
        QCOMPARE(w.db(QString::fromLatin1(SampleWindow::kPair), {0}).toDouble(), 8.0);

        const double sam = w.db(QString::fromLatin1(SampleWindow::kPair), {3}).toDouble();
        w.shownPair()->j = 7;
        w.shownPair()->Changed = true;
        w.m.mJdgChanged = true;
        w.m.changes().setUnsavedByHand(true);
        p->expectMessage(Prompt::vbNo, QStringLiteral("Do you wish to save changes you made for this participant? "));
        w.choose(QStringLiteral("Dana Reyes"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 2.0f);
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
        QCOMPARE(w.db(QString::fromLatin1(SampleWindow::kPair), {3}).toDouble(), sam);
        QCOMPARE(w.shownPair()->j, w.db(QString::fromLatin1(SampleWindow::kPair), {2}).toDouble());

        // A host's switch takes the question as answered Yes.
        w.shownPair()->j = 6;
        w.shownPair()->Changed = true;
        w.m.mJdgChanged = true;
        w.m.changes().setUnsavedByHand(true);
        w.m.mPromptAssumeOK = true;
        QVariant three = 3.0;
        w.m.subChangePerson(three);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.db(QString::fromLatin1(SampleWindow::kPair), {2}).toDouble(), 6.0);
        QCOMPARE(w.m.mPID, 3.0f);
    }

    // A save that fails keeps the participant shown with his unsaved rows.
    void failedSaveKeepsTheParticipant() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.choose(QStringLiteral("Sam Okafor"));
        w.m.mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Judgments BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        w.m.mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuseChange BEFORE UPDATE ON Judgments BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        w.shownPair()->j = 7;
        w.shownPair()->Changed = true;
        w.m.mJdgChanged = true;
        w.m.changes().setUnsavedByHand(true);
        p->expectMessage(Prompt::vbYes, QStringLiteral("Do you wish to save changes you made for this participant? "));
        p->expectMessage(Prompt::vbOK);
        w.choose(QStringLiteral("Dana Reyes"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 3.0f);
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        QCOMPARE(w.shownPair()->j, 7.0);
        QCOMPARE(w.combo().Text(), QStringLiteral("Sam Okafor"));
    }

    void pickerSwitches() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        p->expectDialog(QStringLiteral("frmPersonSwitch"), false);
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        QCOMPARE(WindowCalls::mSwitchToPerson(w.window), qint16(-1));
        QCOMPARE(w.m.mPID, 0.0f);
        QStringList listed;
        p->expectDialog(QStringLiteral("frmPersonSwitch"), true, [&](QDialog &d) {
            auto &picker = static_cast<frmPersonSwitch &>(d);
            for (int i = 0; i < picker.lstPeople->topLevelItemCount(); ++i) listed << picker.lstPeople->topLevelItem(i)->text(1);
            QCOMPARE(picker.chosen(), 0);   // the one shown
            QTest::keyClick(&picker, Qt::Key_4);
        });
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(listed, QStringList({"Facilitator", "Combined", "Dana Reyes", "Sam Okafor"}));
        QCOMPARE(WindowCalls::mSwitchToPerson(w.window), qint16(3));
        QCOMPARE(w.m.mPID, 3.0f);
        QCOMPARE(Participants::personName(w.m, w.m.mPID), QStringLiteral("Sam Okafor"));
    }

    // Edits in a combined instance: the facilitator may allow them until the
    // next switch; a participant and a frozen cluster are refused.
    void editsInTheCombinedInstance() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.choose(QStringLiteral("Combined"));
        QVERIFY(modelOf(&w.window)->mIsCombinedChecked);
        p->expectMessage(Prompt::vbNo, QStringLiteral("Normally data is not entered into a Combined Model"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Frozen"));
        QVERIFY(!WindowCalls::fcnAllowDataEntryInCombined(w.window, false));
        p->expectMessage(Prompt::vbYes, QStringLiteral("Normally judgments are not made in a Combined Model because they can be "
                                                       "easily overwritten.  Do you want to allow judgments now?"));
        QVERIFY(WindowCalls::fcnAllowJudgmentsInCombined(w.window, false));
        QVERIFY(WindowCalls::fcnAllowJudgmentsInCombined(w.window, false));   // no second question
        p->expectMessage(Prompt::vbOK, QStringLiteral("Judgments are frozen"));
        QVERIFY(!WindowCalls::fcnAllowJudgmentsInCombined(w.window, true));
        WindowParts::assessment(w.window)->compareIntensities(true);
        QVERIFY(WindowCalls::fcnAllowJudgmentsInCombined(w.window, true));
        WindowParts::assessment(w.window)->compareIntensities(false);
        QV_VERIFY_PROMPTS(p);

        SampleWindow sam;
        sam.open(p, QStringLiteral("Sam Okafor"));
        sam.choose(QStringLiteral("Combined"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Judgments are frozen"));
        QVERIFY(!WindowCalls::fcnAllowJudgmentsInCombined(sam.window, false));
        QV_VERIFY_PROMPTS(p);
    }

    void passwordCommand() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.choose(QStringLiteral("Sam Okafor"));
        auto stored = [&](int pid) { return w.db(QStringLiteral("SELECT Password FROM People WHERE PID = ?"), {pid}).toString(); };
        const QString facilitator = stored(0);
        // Cancelling the second entry changes nothing.
        p->expectInput(QStringLiteral("abc"), QStringLiteral("Enter New Password for: Sam Okafor"));
        p->expectInputCancel(QStringLiteral("Verify New Password"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditPassword"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(stored(3).isEmpty());
        // A mismatch asks the same participant again.
        p->expectInput(QStringLiteral("abc"), QStringLiteral("Enter New Password for: Sam Okafor"));
        p->expectInput(QStringLiteral("abd"), QStringLiteral("Verify New Password"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Doesn't match.  Try Again"));
        p->expectInput(QStringLiteral("abc"), QStringLiteral("Enter New Password for: Sam Okafor"));
        p->expectInput(QStringLiteral("abc"), QStringLiteral("Verify New Password"));
        w.m.changes().setUnsavedByHand(false);
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditPassword"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("ABC"), stored(3)));
        // Kept as a salted hash, never as the password itself (a random hash may
        // happen to hold the letters, so no search for them).
        QVERIFY(Globals::fcnIsPasswordHash(stored(3)));
        QVERIFY(stored(3).compare(QStringLiteral("ABC"), Qt::CaseInsensitive) != 0);
        QCOMPARE(stored(0), facilitator);
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        for (const Prompt::Request &r : p->asked())
            if (r.text.contains(QStringLiteral("Password"))) QVERIFY(r.masked);

        // The facilitator's own row; nothing twice removes the password.
        w.m.changes().setUnsavedByHand(false);
        w.choose(QStringLiteral("Facilitator"));
        p->expectInput(QStringLiteral("Key"), QStringLiteral("Enter New Facilitator Password"));
        p->expectInput(QStringLiteral("Key"), QStringLiteral("Verify New Facilitator Password"));
        p->expectInput(QString(), QStringLiteral("Enter New Password for: Sam Okafor"));
        p->expectInput(QString(), QStringLiteral("Verify New Password"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditPassword"));
        QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("key"), stored(0)));
        w.m.changes().setUnsavedByHand(false);
        w.choose(QStringLiteral("Sam Okafor"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_EditPassword"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(stored(3).isEmpty());
    }

    // A cluster of more than 15 children offers to defer; a deferred call is
    // skipped unless forced, and a No is never asked again in the window.
    void largeClustersOfferToDefer() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        bool &defer = gProcess().gDeferCalculations;
        defer = false;
        const TreeNode goal = TreeSupport::treeNode(w.m, QStringLiteral("N1"));
        auto facilitatorGoalPriority = [&] {
            return w.db(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N2'")).toDouble();
        };
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = 0.123 WHERE PID = 2 AND NID = 'N2'"));
        for (int i = 0; i < 13; ++i)
            QvTest::addNode(w.m, QStringLiteral("N1"), QStringLiteral("N%1").arg(100 + i), QStringLiteral("Extra %1").arg(i));
        QCOMPARE(TreeSupport::childCount(goal), 16);
        p->expectMessage(Prompt::vbYes, QStringLiteral("The calculations can take a long time for large matrices.  Do you wish to "
                                                       "set the Calculate option to Manual?"));
        WindowCalls::CalculateWRTForAllPlayers(w.window, goal, false);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(defer);
        QVERIFY(w.m.mNeedsRecalculation);
        QCOMPARE(facilitatorGoalPriority(), 0.123);
        WindowCalls::CalculateWRTForAllPlayers(w.window, goal, true);   // deferred, but forced
        QVERIFY(facilitatorGoalPriority() != 0.123);

        defer = false;
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = 0.123 WHERE PID = 2 AND NID = 'N2'"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("The calculations can take a long time"));
        WindowCalls::CalculateWRTForAllPlayers(w.window, goal, false);
        QVERIFY(facilitatorGoalPriority() != 0.123);
        WindowCalls::CalculateWRTForAllPlayers(w.window, goal, false);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!defer);
    }

    // The judgment grid shows the judgments in memory, each as how strongly
    // the row element is preferred (red: the column element, by the reciprocal).
    void gridShowsTheJudgmentsInMemory() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        TreeNode goal = TreeSupport::treeNode(w.m, QStringLiteral("N1"));
        WindowParts::subSetupJudgmentFlex(w.window, goal);
        w.m.store().mcJudgments.Find(QStringLiteral("N1N2N3"))->j = 0.25;
        w.m.store().mcJudgments.Find(QStringLiteral("N1N2N4"))->j = 0;
        w.m.store().mcJudgments.Find(QStringLiteral("N1N3N4"))->j = 2.5;
        WindowCalls::LoadFlexforClusterForCombined(w.window, goal);
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("4.0"));
        QCOMPARE(g->Cell(flexcpForeColor, 1, 2).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(g->TextMatrix(1, 3), QString());
        QCOMPARE(g->TextMatrix(2, 3), QStringLiteral("2.5"));
        QCOMPARE(g->Cell(flexcpForeColor, 2, 3).value<QColor>(), QColor(0, 0, 0));

        // A cluster of fewer than two elements leaves the grid as it was.
        w.m.store().mcAltsActive = cAltsActive();
        TreeNode leaf = TreeSupport::treeNode(w.m, QStringLiteral("N5"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("There must be two or more objectives or alternatives below current node to compare"));
        WindowCalls::LoadFlexforClusterForCombined(w.window, leaf);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(leaf.isNull());
        QVERIFY(w.m.mAbort != 0);
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("4.0"));
    }

    // The judgment of the grid's current cell reaches every participant to
    // combine and the combined one; recording the grid then recalculates the
    // cluster for every participant.
    void judgmentPropagatedFromTheGrid() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        TreeNode goal = TreeSupport::treeNode(w.m, QStringLiteral("N1"));
        WindowParts::subSetupJudgmentFlex(w.window, goal);
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        g->setTextMatrix(1, 2, QStringLiteral("3.0"));
        WindowParts::pairwiseView(w.window)->setReciprocal(g, 1, 2, true);
        g->setRow(1);
        g->setCol(2);
        const double dana = w.db(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N2'")).toDouble();
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPropogatetoActiveParticipants"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(WindowCalls::mPropogatedJudgments(w.window));
        for (int pid : {1, 2, 3})
            QVERIFY2(qAbs(w.db(QString::fromLatin1(SampleWindow::kPair), {pid}).toDouble() - 1.0 / 3) < 1e-6, qPrintable(QString::number(pid)));
        QVERIFY(qAbs(w.shownPair()->j - 1.0 / 3) < 1e-6);
        WindowCalls::subRecordJudgmentsInFlex(w.window);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!WindowCalls::mPropogatedJudgments(w.window));
        QVERIFY(w.db(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = 2 AND NID = 'N2'")).toDouble() < dana);
    }

    // A current cell that holds no judgment (empty, not a number, a red 0)
    // propagates nothing: it says so, and every participant's judgment of the
    // pair, the file and the judgment shown stay as they were.
    void cellWithoutAJudgmentPropagatesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << "abc" << false;
        QTest::newRow("red 0") << "0" << true;
    }
    void cellWithoutAJudgmentPropagatesNothing() {
        QFETCH(QString, text);
        QFETCH(bool, red);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        QV_VERIFY_PROMPTS(p);
        TreeNode goal = TreeSupport::treeNode(w.m, QStringLiteral("N1"));
        WindowParts::subSetupJudgmentFlex(w.window, goal);
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        g->setTextMatrix(1, 2, text);
        WindowParts::pairwiseView(w.window)->setReciprocal(g, 1, 2, red);
        g->setRow(1);
        g->setCol(2);
        const QString path = w.m.mAppFilename;
        const QByteArray file = QvTest::fileHash(path);
        QList<double> before;
        for (int pid : {0, 1, 2, 3}) before << w.db(QString::fromLatin1(SampleWindow::kPair), {pid}).toDouble();
        QCOMPARE(before[2], 3.0);   // Dana's own judgment of the pair
        const double shown = w.shownPair()->j;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The current cell holds no judgment to propagate"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPropogatetoActiveParticipants"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!WindowCalls::mPropogatedJudgments(w.window));
        QList<double> after;
        for (int pid : {0, 1, 2, 3}) after << w.db(QString::fromLatin1(SampleWindow::kPair), {pid}).toDouble();
        QCOMPARE(after, before);
        QCOMPARE(w.shownPair()->j, shown);
        QCOMPARE(QvTest::fileHash(path), file);
    }

    // Propagate as the user works it on the Numerical tab: a click on the
    // cell (Delete and a click on it again), the command, then Ctrl+S with
    // the grid recorded or not. An emptied cell propagates nothing and the
    // file stays as it was; a filled one copies its whole value, not the
    // text the grid rounds, and every participant's stored priorities of
    // the cluster are those of his stored judgments, in the working copy at
    // once and in the saved file.
    void propagateFromTheNumericalTab_data() {
        QTest::addColumn<double>("facilitator");   // his judgment of Location over Facilities
        QTest::addColumn<QString>("erase");        // the cell emptied in its editor or by Delete, a value typed in its editor, or none
        QTest::addColumn<int>("record");           // the answer to "Record judgments?" after the propagation
        QTest::newRow("emptied in its editor, Yes") << 2.0 << "editor" << int(Prompt::vbYes);
        QTest::newRow("emptied in its editor, No") << 2.0 << "editor" << int(Prompt::vbNo);
        QTest::newRow("emptied on the cell, Yes") << 2.0 << "cell" << int(Prompt::vbYes);
        QTest::newRow("emptied on the cell, No") << 2.0 << "cell" << int(Prompt::vbNo);
        QTest::newRow("filled, Yes") << 2.0 << "" << int(Prompt::vbYes);
        QTest::newRow("filled, No") << 2.0 << "" << int(Prompt::vbNo);
        QTest::newRow("more digits than shown, No") << 6.14302 << "" << int(Prompt::vbNo);
        QTest::newRow("a reciprocal with more digits, Yes") << 1.0 / 3.0 << "" << int(Prompt::vbYes);
        // 5 typed into the editor the click opened, the cell not left.
        QTest::newRow("typed in its editor, No") << 5.0 << "typed" << int(Prompt::vbNo);
    }
    void propagateFromTheNumericalTab() {
        QFETCH(double, facilitator);
        QFETCH(QString, erase);
        QFETCH(int, record);
        const bool typed = erase == QLatin1String("typed");
        const bool erased = !erase.isEmpty() && !typed;
        QvTest::Prompts p;
        SampleWindow w;
        // The facilitator's judgment of the pair, his priorities left as they were.
        w.open(p, QStringLiteral("Facilitator"), false, [&](db::Connection &cn) {
            if (!typed)
                cn.Execute(QStringLiteral("UPDATE Judgments SET J = ? WHERE PID = 0 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'"),
                           {facilitator});
        });
        QV_VERIFY_PROMPTS(p);
        const QString path = w.m.mAppFilename;
        QWidget *shown = widgetOf(&w.window);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        TreeViews::mtv(w.m)->setSelectedItem(TreeViews::mtv(w.m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_CompareNumerical"));
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        QVERIFY(g->isVisible());
        const QRect cell = g->CellRect(1, 2);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        if (erased) {
            if (erase == QLatin1String("cell")) {
                if (g->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            } else {
                // The editor the click opened, emptied with Backspace.
                QVERIFY(g->IsEditing());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                for (int k = 0; k < 3; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            }
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            if (g->IsEditing()) QCOMPARE(g->EditText(), QString());
            else QCOMPARE(g->TextMatrix(1, 2), QString());
        }
        if (typed) {
            QVERIFY(g->IsEditing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            for (int k = 0; k < 3; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            QTest::keyClick(QApplication::focusWidget(), '5');
            QVERIFY(g->IsEditing());
        }
        QCOMPARE(qMakePair(g->Row(), g->Col()), qMakePair(1, 2));
        const QByteArray file = QvTest::fileHash(path);
        const QStringList ids{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")};
        QList<double> before;
        for (int pid : {1, 2, 3}) before << w.db(QString::fromLatin1(SampleWindow::kPair), {pid}).toDouble();
        if (erased) p->expectMessage(Prompt::vbOK, QStringLiteral("The current cell holds no judgment to propagate"));
        // The grid shown again with the judgments propagated asks first.
        else p->expectMessage(record, QStringLiteral("Record judgments?"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPropogatetoActiveParticipants"));
        QV_VERIFY_PROMPTS(p);
        for (int k = 0; k < 3; ++k) {
            const double j = w.db(QString::fromLatin1(SampleWindow::kPair), {k + 1}).toDouble();
            if (erased) QCOMPARE(j, before[k]);
            else QVERIFY2(std::abs(j - facilitator) <= 1e-12 * facilitator, qPrintable(QStringLiteral("PID %1: %2").arg(k + 1).arg(j, 0, 'g', 17)));
        }
        // What Propagate wrote is calculated with it, and the facilitator
        // shown has the priorities his judgments give.
        for (int pid : {0, 2, 3}) {
            const QString off = QvTest::disagreement(QvTest::storedPriorities(*w.m.mAdoCn, pid, ids),
                                                     QvTest::eigenOfStoredJudgments(*w.m.mAdoCn, pid, QStringLiteral("N1"), ids));
            QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("PID %1 in the working copy: ").arg(pid) + off));
        }
        std::vector<double> shownPriorities;
        for (const QString &id : ids) shownPriorities.push_back(w.m.mcNodeinfo.Find(id)->Lpriority);
        const QString shownOff = QvTest::disagreement(shownPriorities, QvTest::storedPriorities(*w.m.mAdoCn, 0, ids));
        QVERIFY2(shownOff.isEmpty(), qPrintable(QStringLiteral("shown: ") + shownOff));
        if (erased) QCOMPARE(QvTest::fileHash(path), file);

        QVERIFY(QvTest::saveModel(w.window));
        w.m.mAdoCn->Close();
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        for (int pid : {0, 2, 3}) {
            const QString off = QvTest::disagreement(QvTest::storedPriorities(cn, pid, ids),
                                                     QvTest::eigenOfStoredJudgments(cn, pid, QStringLiteral("N1"), ids));
            QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("PID %1 in the file: ").arg(pid) + off));
        }
        const double own = cn.Scalar(QString::fromLatin1(SampleWindow::kPair), {2}).toDouble();
        if (erased) QCOMPARE(own, 3.0);   // Dana's own judgment of the pair
        else QVERIFY(std::abs(own - facilitator) <= 1e-12 * facilitator);
        cn.Close();
    }

    // Two participants of the same name: the one picked by his place in the
    // combo's list or in the picker is the one shown, and the list marks him.
    void sameNamePickedByPosition_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("fromTheOther");   // the first Dana Reyes shown before
        QTest::newRow("the combo's list") << "combo" << false;
        QTest::newRow("the combo's list, from the other of the name") << "combo" << true;
        QTest::newRow("the picker") << "picker" << false;
        QTest::newRow("the picker, from the other of the name") << "picker" << true;
    }
    void sameNamePickedByPosition() {
        QFETCH(QString, how);
        QFETCH(bool, fromTheOther);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Organization, Combined, Participating) "
                                           "VALUES (4, 'Dana Reyes', 'Sales', 0, -1)"));
        WindowParts::reloadCmbPersonAndSetIndex(w.window);
        QCOMPARE(w.combo().Items(), QStringList({"Facilitator", "Combined", "Dana Reyes", "Sam Okafor", "Dana Reyes"}));
        if (fromTheOther) {
            w.choose(QStringLiteral("Dana Reyes"));
            QCOMPARE(w.m.mPID, 2.0f);
        }
        if (how == QLatin1String("combo")) {
            QComboBox *box = nullptr;
            for (QComboBox *cb : widgetOf(&w.window)->findChildren<QComboBox *>())
                if (!box && cb->count() == 5 && cb->itemText(4) == QLatin1String("Dana Reyes")) box = cb;
            QVERIFY(box);
            box->showPopup();
            box->view()->setCurrentIndex(box->model()->index(4, 0));
            QTest::keyClick(box->view(), Qt::Key_Return);
            QTRY_COMPARE(w.m.mPID, 4.0f);
        } else {
            p->expectDialog(QStringLiteral("frmPersonSwitch"), true,
                            [&](QDialog &d) { QTest::keyClick(&static_cast<frmPersonSwitch &>(d), Qt::Key_5); });
            WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        }
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 4.0f);
        QCOMPARE(w.combo().ListIndex(), 4);
        QCOMPARE(w.combo().Text(), QStringLiteral("Dana Reyes"));
        // The box the user sees marks the same row.
        int marked = -1;
        for (QComboBox *cb : widgetOf(&w.window)->findChildren<QComboBox *>())
            if (cb->count() == 5 && cb->itemText(4) == QLatin1String("Dana Reyes")) marked = cb->currentIndex();
        QCOMPARE(marked, 4);
        // And back to the first of the name by his place.
        p->expectDialog(QStringLiteral("frmPersonSwitch"), true,
                        [&](QDialog &d) { QTest::keyClick(&static_cast<frmPersonSwitch &>(d), Qt::Key_3); });
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_GoPersonSwitch"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.m.mPID, 2.0f);
        QCOMPARE(w.combo().ListIndex(), 2);
    }

    void closingEmptiesTheModelsLists() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QString());
        QVERIFY(WindowParts::flxAlts(w.window)->Rows() > 0);
        QVERIFY(!WindowParts::flxAlts(w.window)->TextMatrix(0, 0).isEmpty());
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_FileClose"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.m.mAppFilename.isEmpty());
        QCOMPARE(WindowParts::flxAlts(w.window)->Rows(), 0);
        QCOMPARE(w.combo().ListCount(), 0);
        QVERIFY(WindowCalls::lblSynMode(w.window)->text().isEmpty());
        QVERIFY(WindowCalls::lblTreeviewLeftHeader(w.window)->text().isEmpty());
    }
};

QV_TEST_MAIN(tst_PersonCombo)

} // namespace tests_personcombo
#include "tst_personcombo.moc"
