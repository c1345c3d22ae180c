// A host program's view of the session members: each acts on its own
// session's main window, keeps to its guards (no model, a hidden session),
// never blocks a host that cannot answer, and rations password checks.
#include "ModelFixture.h"
#include "QvTest.h"
#include "automation/Application.h"
#include "automation/PasswordAttempts.h"
#include "automation/Session.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "group/ParticipantsView.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <functional>

namespace {

int serial() {
    static int n = 0;
    return ++n;
}

// A copy of the sample model in a folder of its own.
QString sampleModel() {
    const QString dir = QvTest::tempPath(QStringLiteral("m%1").arg(serial()));
    QDir().mkpath(dir);
    return QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
}

enum class State { NoModel, Hidden, Loaded };

// Two sessions of one host: "other" always has the sample open; "target" is
// in the state of the case.
struct Host {
    Application app;
    SessionPtr target, other;
    explicit Host(State state) {
        // The login asks a shown window's user for a name: the facilitator's.
        const auto before = Prompt::responder();
        auto login = std::make_shared<Prompt::ScriptedResponder>();
        Prompt::setResponder(login);
        other = app.CreateSession();
        other->setHideSplashScreen(true);
        login->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        app.OpenSessionWithExistingModel(other, sampleModel());
        target = app.CreateSession();
        target->setHideSplashScreen(true);
        if (state == State::Hidden) target->setInvisible(true);
        if (state == State::Loaded) login->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        if (state != State::NoModel) app.OpenSessionWithExistingModel(target, sampleModel());
        Prompt::setResponder(before);
        ok = other && target && login->failures().isEmpty() && login->allAnswered() &&
             (state == State::NoModel) == target->ModelName().isEmpty();
    }
    bool ok = false;
    ~Host() {
        for (SessionPtr *s : {&target, &other})
            if (*s && (*s)->FormMain()) {
                (*s)->setNotSavedFlag(false);
                app.EndSession(*s);
            }
    }
    frmMain &t() const { return *target->FormMain(); }
    frmMain &o() const { return *other->FormMain(); }
};



// One member called on the target session and the effect it must have on
// the target's window (and not on the other session's). An empty answer
// of check is a pass; anything else says what went wrong.
struct MemberCase {
    const char *name;
    std::function<void(Session &)> call;
    std::function<QString(Host &, State)> check;
};

QString expect(bool ok, const QString &what) { return ok ? QString() : what; }

QString selected(const frmMain &m) {
    return m.mtv && !m.mtv->SelectedItem().isNull() ? m.mtv->SelectedItem().Key() : QString();
}

const std::vector<MemberCase> &memberCases() {
    static const std::vector<MemberCase> cases = {
        {"coverOn",
         [](Session &s) { s.setCoverOn(true); },
         [](Host &h, State) {
             return expect(!h.t().pCover->isHidden() && h.t().mDontTurnPcoverOff && h.target->coverOn() &&
                               h.o().pCover->isHidden() && !h.o().mDontTurnPcoverOff,
                           "the cover is pinned on the target alone");
         }},
        {"CoverScreenMsg",
         [](Session &s) { s.setCoverScreenMsg(QStringLiteral("Busy")); },
         [](Host &h, State) {
             return expect(h.t().pCover->text() == "Busy" && h.target->CoverScreenMsg() == "Busy" &&
                               h.o().pCover->text() != "Busy",
                           "the cover text changes on the target alone");
         }},
        {"ToggleTVUpperLeftButtonBar",
         [](Session &s) { s.ToggleTVUpperLeftButtonBar(false); },
         [](Host &h, State) {
             return expect(h.t().vsElLblPrtyObjectivesHolder->isHidden() && !h.o().vsElLblPrtyObjectivesHolder->isHidden(),
                           "the left strip is hidden on the target alone");
         }},
        {"ToggleTVUpperRightButtonBar",
         [](Session &s) { s.ToggleTVUpperRightButtonBar(false); },
         [](Host &h, State) {
             return expect(h.t().vsELtvRightTopTop->isHidden() && !h.o().vsELtvRightTopTop->isHidden(),
                           "the right strip is hidden on the target alone");
         }},
        {"ToggleFormMainMenuBar",
         [](Session &s) { s.ToggleFormMainMenuBar(false); },
         [](Host &h, State) {
             return expect(h.t().tlbMain->menuBar("MenuBar")->isHidden() && !h.o().tlbMain->menuBar("MenuBar")->isHidden(),
                           "the menu bar is hidden on the target alone");
         }},
        {"ModelQuietMode",
         [](Session &s) { s.setModelQuietMode(true); },
         [](Host &h, State) { return expect(h.t().mbQuiet && !h.o().mbQuiet && h.target->ModelQuietMode(), "quiet"); }},
        {"ModelJudgmentOrder",
         [](Session &s) { s.setModelJudgmentOrder(5); },
         [](Host &h, State) {
             return expect(h.t().mOptJdgOrder == 5 && h.o().mOptJdgOrder != 5 && h.target->ModelJudgmentOrder() == 5,
                           "order 5 is kept without a range check");
         }},
        {"OptAutoSave off",
         [](Session &s) {
             s.setAutoSaveEvery(7);
             s.setOptAutoSave(false);
         },
         [](Host &h, State) {
             return expect(h.target->AutoSaveEvery() == 0 && h.o().mOptAutoSaveEvery != 0, "autosave stops on the target");
         }},
        {"SynthesisIdealMode",
         [](Session &s) { s.setSynthesisIdealMode(false); },
         [](Host &h, State) {
             return expect(h.target->ModelSynthesisMode() == "Distributive Mode" && h.o().mSynIdeal != 0,
                           "distributive on the target alone");
         }},
        {"MoveToNodeID",
         [](Session &s) { s.setEventObject(s.MoveToNodeID(QStringLiteral("N3"))); },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(h.target->EventObject().toInt() != 0, "no tree: an error status");
             return expect(h.target->EventObject().toInt() == 0 && selected(h.t()) == "N3" && selected(h.o()) != "N3",
                           "N3 is selected in the target alone");
         }},
        {"MoveToNodeNumber",
         [](Session &s) { s.setEventObject(s.MoveToNodeNumber(2)); },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(h.target->EventObject().toInt() != 0, "no tree: an error status");
             return expect(h.target->EventObject().toInt() == 0 && selected(h.t()) == h.t().mtv->Nodes(2).Key() &&
                               selected(h.o()) == "N1",
                           "the second node is selected in the target alone");
         }},
        {"goDataView",
         [](Session &s) { s.goDataView(); },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(h.o().Tab1->CurrTab() == 0, "the other window stays");
             return expect(h.t().Tab1->CurrTab() == 8 && h.o().Tab1->CurrTab() == 0 &&
                               h.target->ModelActiveWindow() == "DATAGRID" && h.t().pCover->isHidden(),
                           "the target shows its data grid, the cover as it was");
         }},
        {"ModelPID",
         [](Session &s) { s.setModelPID(3); },
         [](Host &h, State st) {
             if (st == State::NoModel)
                 return expect(h.target->ModelPID() == 3 && h.t().mPID == 0, "recorded for the opening");
             return expect(h.target->ModelPID() == 3 && h.t().mPID == 3 && h.o().mPID == 0 && h.other->ModelPID() == 0,
                           "the target shows participant 3");
         }},
        {"AssessCalculate",
         [](Session &s) { s.setEventObject(s.AssessCalculate(true) ? s.AssessCalculate(true)->Count() : -1); },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(h.target->EventObject().toInt() == -1, "none without a model");
             return expect(h.target->EventObject().toInt() == 3, "the goal's three priorities");
         }},
        {"CalculateWRT",
         [](Session &s) {
             const auto c = s.CalculateWRT(QStringLiteral("N2"));
             s.setEventObject(c ? c->Count() : -1);
         },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(h.target->EventObject().toInt() == -1, "none without a model");
             return expect(h.target->EventObject().toInt() == 2, "the two priorities below N2");
         }},
        {"RedrawDataGrid",
         [](Session &s) {
             frmMain &m = *s.FormMain();
             if (m.mAdoCn) {
                 m.dataGridView();
                 m.flxData->setRows(std::max(m.flxData->Rows(), 3));
                 m.flxData->setTextMatrix(2, m.mposAlts, QStringLiteral("stale"));
             }
             s.setEventObject(s.RedrawDataGrid());
         },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(h.target->EventObject() == false, "false");
             return expect(h.target->EventObject() == false &&
                               h.t().flxData->TextMatrix(2, h.t().mposAlts) == h.t().mcAltsGlobal.Item(1).AltName,
                           "the target's grid is filled again and the answer is false");
         }},
    };
    return cases;
}

} // namespace

class tst_SessionMembers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { PasswordAttempts::reset(); }
    void cleanup() {
        gProcess().gInvisible = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- each member on its own window ------------------------------------------

    void membersActOnTheirOwnWindow_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("state");
        const auto &cases = memberCases();
        for (int i = 0; i < int(cases.size()); ++i) {
            QTest::addRow("%s, no model", cases[size_t(i)].name) << i << int(State::NoModel);
            QTest::addRow("%s, hidden", cases[size_t(i)].name) << i << int(State::Hidden);
            QTest::addRow("%s, loaded", cases[size_t(i)].name) << i << int(State::Loaded);
        }
    }
    void membersActOnTheirOwnWindow() {
        QFETCH(int, index);
        QFETCH(int, state);
        const MemberCase &c = memberCases()[size_t(index)];
        Host h{State(state)};
        QVERIFY(h.ok);
        QvTest::Prompts p;   // no member here asks anything
        c.call(*h.target);
        const QString failure = c.check(h, State(state));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!h.t().mPromptAssumeOK);
    }
};

QV_TEST_MAIN(tst_SessionMembers)
#include "tst_sessionmembers.moc"
