// A host program's view of the session members: each acts on its own
// session's main window, keeps to its guards (no model, a hidden session),
// never blocks a host that cannot answer, and rations password checks.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "automation/Application.h"
#include "automation/PasswordAttempts.h"
#include "automation/Session.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "group/ParticipantsView.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <cmath>
#include <functional>

namespace tests_sessionmembers {

namespace {

// The test's session ends without what was written into its working copy:
// the closing asks for it, and is told No.
void leavingUnsaved(QvTest::Prompts &p) {
    // Host's destructor queues these answers just before EndSession, so both are ready when the
    // closing asks. Answering No to the save question drops the case's edits.
    p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes"));
    p->expectMessage(Prompt::vbYes, QString());   // the participant's "abandon", the facilitator's "quit without saving"
}


int serial() {
    // The counter lives as long as the process and the first call returns 1. newModelFromList
    // builds a folder name from it (new1, new2 and so on), so a data row does not find the model
    // file an earlier row left behind.
    static int n = 0;
    return ++n;
}

// A copy of the sample model in a folder of its own (the sample is built once).
QString sampleModel() { return QvTest::sampleCopy(); }

// Stores a participant's password form in a model file, as the model's
// People row holds it.
void storePassword(const QString &model, int pid, const QVariant &stored) {
    // Callers do this on their copy of the sample before a session opens it, so the login and the
    // password checks meet the new value from the start. The two values are bound in the order of
    // the question marks: the password first, then the PID.
    db::Connection cn(db::Connection::fileConnectionString(model));
    cn.Open();
    cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = ?"), {stored, pid});
}

// The window's data grid shown with "stale" written into its first
// alternative's cell, so a test sees whether the grid was filled again.
void showStaleGrid(frmMain &m) {
    WindowParts::dataGridView(m);
    // Row 2 is written next, so the grid needs rows 0 to 2. The maximum adds rows to a smaller
    // grid and leaves a larger one alone: 2 rows become 3, while 10 stay 10.
    WindowParts::flxData(m)->setRows(std::max(WindowParts::flxData(m)->Rows(), 3));
    // Row 2 is where the RedrawDataGrid check later looks for the first alternative's name, so a
    // refill has to overwrite this very cell.
    WindowParts::flxData(m)->setTextMatrix(2, modelOf(&m)->mposAlts, QStringLiteral("stale"));
}

// NoModel opens nothing, Hidden makes the session invisible before the opening, and Loaded opens
// the model in a shown window that asks for a login name. Test data carries the state as an int
// and casts it back.
enum class State { NoModel, Hidden, Loaded };

// Two sessions of one host: "target" in the state of the case, and "other",
// made last, whose window is the current main window.
struct Host {
    // The application is declared before the sessions, so it is built before them and destroyed
    // after them. The destructor's body still needs it to end both sessions.
    Application app;
    SessionPtr target, other;
    explicit Host(State state) {
        // The login asks a shown window's user for a name: the facilitator's.
        const auto before = Prompt::responder();
        // The scripted responder is installed just for the making of the sessions. The responder
        // found before is put back at the end, so a case's own prompts do not mix with the login.
        auto login = std::make_shared<Prompt::ScriptedResponder>();
        Prompt::setResponder(login);
        target = app.CreateSession();
        target->setHideSplashScreen(true);
        // This must come before the opening: a hidden session opens without a login question, and
        // no answer is queued for one. An unexpected question would show up in the responder's
        // failures and leave ok false.
        if (state == State::Hidden) target->setInvisible(true);
        if (state == State::Loaded) login->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        if (state != State::NoModel) app.OpenSessionWithExistingModel(target, sampleModel());
        // The other session's window is the process's current main window
        // from here on: a member that used it would change the wrong window.
        other = app.CreateSession();
        Prompt::setResponder(before);
        // A QVERIFY in a constructor would leave just the constructor, so the outcome is kept for
        // the test to check. The model clause compares two truths: without a model both sides are
        // true, with one both are false. If a Loaded opening quietly failed, the name would be
        // empty, false would meet true, and ok would be false. The last clause proves that the
        // target is not the current main window, which the own-window checks depend on.
        ok = other && target && login->failures().isEmpty() && login->allAnswered() &&
             (state == State::NoModel) == target->ModelName().isEmpty() &&
             windowOf(gProcess().gfrmMain) == other->FormMain();
    }
    // This initializer runs before the constructor's body although it stands below it, so the
    // value assigned there is the one that remains.
    bool ok = false;
    // A failed QVERIFY returns from the test, and this still runs, so a broken case does not leave
    // its sessions to the next one.
    ~Host() {
        // The loop goes over the addresses of the two handles, so EndSession receives the members
        // themselves and not copies. The target goes first, then the other session.
        for (SessionPtr *s : {&target, &other})
            if (*s && (*s)->FormMain()) {
                (*s)->setNotSavedFlag(false);
                // The answers are queued anew for each session, inside the loop, so what one
                // closing leaves unanswered does not carry over to the second.
                QvTest::Prompts leave;
                leavingUnsaved(leave);
                app.EndSession(*s);
            }
    }
    // The pointer is followed without a check, so a test verifies ok before it calls this. The
    // same goes for the function below.
    frmMain &t() const { return *target->FormMain(); }
    frmMain &o() const { return *other->FormMain(); }
};



// One member called on the target session and the effect it must have on
// the target's window (and not on the other session's). An empty answer
// of check is a pass; anything else says what went wrong.
struct MemberCase {
    // The name starts the labels of the data rows: membersActOnTheirOwnWindow_data makes three
    // from it, one for each state.
    const char *name;
    // The call and the check share no variables. A call whose result matters stores it as the
    // session's event object, where the check reads it.
    std::function<void(Session &)> call;
    // The state is passed in because many members answer differently without a model. Checks that
    // ignore it expect the same effect in all three states.
    std::function<QString(Host &, State)> check;
};

// A condition that holds gives an empty text, which membersActOnTheirOwnWindow takes as a pass.
// Otherwise the description becomes the failure message.
QString expect(bool ok, const QString &what) { return ok ? QString() : what; }

QString selected(frmMain &m) {
    // A window without a tree and a tree without a selection both give an empty text. That lets
    // the checks ask about the other session's window, where no model is open, without a guard of
    // their own.
    return TreeViews::mtv(*modelOf(&m)) && !TreeViews::mtv(*modelOf(&m))->SelectedItem().isNull() ? TreeViews::mtv(*modelOf(&m))->SelectedItem().Key() : QString();
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// Runs a member that may fail; a failure leaves the text "error" as the
// session's event object, for the check to read.
void keepError(Session &s, const std::function<void()> &member) {
    // The old event object is cleared first, so a result from an earlier call cannot be taken for
    // this one's.
    s.setEventObject(QVariant());
    try {
        // When the member's result goes straight into setEventObject, a failure is thrown while
        // the argument is still being worked out. The setter is then not reached, and the text
        // stored by the handler below is what the check finds.
        member();
    } catch (const QvError &) {
        // Just QvError is turned into a readable result. Another kind of exception passes through
        // and fails the test.
        s.setEventObject(QStringLiteral("error"));
    }
}

// Results such as true or the new PID 4 turn into other texts, and an event object that was not
// set turns into an empty one, so none of them reads as a failure.
bool failed(const Session &s) { return s.EventObject().toString() == "error"; }

// A value read from the session's own model connection; empty without one.
QVariant scalar(frmMain &m, const QString &sql) {
    // Without a connection the answer is an invalid value, which toInt reads as 0. A count taken
    // from a session without a model therefore looks like an empty table and not like an error.
    if (!modelOf(&m)->mAdoCn || !modelOf(&m)->mAdoCn->isOpen()) return QVariant();
    // This connection belongs to the session's working copy, not to the model file, so a change
    // shows here before the user saves. switchAwayFromTheFacilitatorSavesFirstWithoutAsking
    // depends on the difference.
    return modelOf(&m)->mAdoCn->Scalar(sql);
}

bool hasRevertPoint(frmMain &m, const QString &description) {
    // The list of backups counts from 1, so the last index is Count itself. The description has to
    // match in full, not in part.
    for (int i = 1; i <= modelOf(&m)->mcBackups.Count(); ++i)
        if (modelOf(&m)->mcBackups.Item(i).Description == description) return true;
    return false;
}

// The names in the toolbar's participant list.
QStringList personCombo(frmMain &m) {
    QStringList out;
    ToolCombo combo = WindowParts::tlbMain(m)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox();
    // The combo counts from 0, unlike the model's collections, which start at 1.
    for (int i = 0; i < combo.ListCount(); ++i) out << combo.List(i);
    return out;
}

const std::vector<MemberCase> &memberCases() {
    // The table is built on the first call and kept for the whole run. The data function hands out
    // indexes into it and the test looks them up again, so both must see the same cases in the
    // same order.
    static const std::vector<MemberCase> cases = {
        {"coverOn",
         [](Session &s) { s.setCoverOn(true); },
         [](Host &h, State) {
             // isHidden reads the widget's own state. isVisible would also be false for a shown
             // cover inside a hidden window, and this check has to hold for hidden sessions too.
             // The cover's state and the pin are tested apart, since a cover could be up without
             // being pinned.
             return expect(!WindowParts::pCover(h.t())->isHidden() && WindowCalls::mDontTurnPcoverOff(h.t()) && h.target->coverOn() &&
                               WindowParts::pCover(h.o())->isHidden() && !WindowCalls::mDontTurnPcoverOff(h.o()),
                           "the cover is pinned on the target alone");
         }},
        {"CoverScreenMsg",
         [](Session &s) { s.setCoverScreenMsg(QStringLiteral("Busy")); },
         [](Host &h, State) {
             // The text is read from the widget and from the session's property, so a property
             // that merely remembers the value without showing it would fail.
             return expect(WindowParts::pCover(h.t())->text() == "Busy" && h.target->CoverScreenMsg() == "Busy" &&
                               WindowParts::pCover(h.o())->text() != "Busy",
                           "the cover text changes on the target alone");
         }},
        {"ToggleTVUpperLeftButtonBar",
         [](Session &s) { s.ToggleTVUpperLeftButtonBar(false); },
         [](Host &h, State) {
             return expect(WindowCalls::vsElLblPrtyObjectivesHolder(h.t())->isHidden() && !WindowCalls::vsElLblPrtyObjectivesHolder(h.o())->isHidden(),
                           "the left strip is hidden on the target alone");
         }},
        {"ToggleTVUpperRightButtonBar",
         [](Session &s) { s.ToggleTVUpperRightButtonBar(false); },
         [](Host &h, State) {
             return expect(WindowCalls::vsELtvRightTopTop(h.t())->isHidden() && !WindowCalls::vsELtvRightTopTop(h.o())->isHidden(),
                           "the right strip is hidden on the target alone");
         }},
        {"ToggleFormMainMenuBar",
         [](Session &s) { s.ToggleFormMainMenuBar(false); },
         [](Host &h, State) {
             return expect(WindowParts::tlbMain(h.t())->menuBar("Menu")->isHidden() && !WindowParts::tlbMain(h.o())->menuBar("Menu")->isHidden(),
                           "the menu bar is hidden on the target alone");
         }},
        {"ModelQuietMode",
         [](Session &s) { s.setModelQuietMode(true); },
         [](Host &h, State) { return expect(modelOf(&h.t())->mbQuiet && !modelOf(&h.o())->mbQuiet && h.target->ModelQuietMode(), "quiet"); }},
        {"ModelIgnoreMinimumWindowSizeLimit",
         [](Session &s) { s.setModelIgnoreMinimumWindowSizeLimit(true); },
         [](Host &h, State) {
             // Lifting the limit must not pin the wait cover as a side effect, hence the last
             // condition.
             return expect(h.target->ModelIgnoreMinimumWindowSizeLimit() && !h.other->ModelIgnoreMinimumWindowSizeLimit() &&
                               !WindowCalls::mDontTurnPcoverOff(h.t()),
                           "the size limit is lifted on the target alone");
         }},
        {"ModelJudgmentOrder",
         [](Session &s) { s.setModelJudgmentOrder(5); },
         [](Host &h, State) {
             // A number outside the usual choices is stored as it comes.
             // optionValuesAreCheckedAndShared shows the other side: a text that is no number is
             // refused.
             return expect(modelOf(&h.t())->mOptJdgOrder == 5 && modelOf(&h.o())->mOptJdgOrder != 5 && h.target->ModelJudgmentOrder() == 5,
                           "order 5 is kept without a range check");
         }},
        {"OptAutoSave off",
         [](Session &s) {
             // An interval of 7 is set first so that switching autosave off has something to
             // clear. The check then finds 0 on the target, while the other session still has an
             // interval.
             s.setAutoSaveEvery(7);
             s.setOptAutoSave(false);
         },
         [](Host &h, State) {
             return expect(h.target->AutoSaveEvery() == 0 && modelOf(&h.o())->mOptAutoSaveEvery != 0, "autosave stops on the target");
         }},
        {"SynthesisIdealMode",
         [](Session &s) { s.setSynthesisIdealMode(false); },
         [](Host &h, State) {
             return expect(h.target->ModelSynthesisMode() == "Distributive Mode" && modelOf(&h.o())->mSynIdeal != 0,
                           "distributive on the target alone");
         }},
        {"MoveToNodeID",
         [](Session &s) { s.setEventObject(s.MoveToNodeID(QStringLiteral("N3"))); },
         [](Host &h, State st) {
             // An unknown place is reported by a status and not by an exception: 0 means the node
             // was selected, another number means it was not.
             if (st == State::NoModel) return expect(h.target->EventObject().toInt() != 0, "no tree: an error status");
             return expect(h.target->EventObject().toInt() == 0 && selected(h.t()) == "N3" && selected(h.o()) != "N3",
                           "N3 is selected in the target alone");
         }},
        {"MoveToNodeNumber",
         [](Session &s) { s.setEventObject(s.MoveToNodeNumber(2)); },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(h.target->EventObject().toInt() != 0, "no tree: an error status");
             // The argument is a position in the tree, counted from 1, so the expected key is read
             // from the tree itself. The other window has no model and must still have nothing
             // selected.
             return expect(h.target->EventObject().toInt() == 0 && selected(h.t()) == TreeViews::mtv(*modelOf(&h.t()))->Nodes(2).Key() &&
                               selected(h.o()).isEmpty(),
                           "the second node is selected in the target alone");
         }},
        {"goDataView",
         [](Session &s) { s.goDataView(); },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(WindowParts::Tab1(h.o())->CurrTab() == 0, "the other window stays");
             // Tab 8 is where the data grid sits here, and the untouched window stays on tab 0.
             // The cover was down before the command, so it has to be down afterwards.
             return expect(WindowParts::Tab1(h.t())->CurrTab() == 8 && WindowParts::Tab1(h.o())->CurrTab() == 0 &&
                               h.target->ModelActiveWindow() == "DATAGRID" && WindowParts::pCover(h.t())->isHidden(),
                           "the target shows its data grid, the cover as it was");
         }},
        {"ViewTreeViewPane",
         [](Session &s) { s.ViewTreeViewPane(); },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(WindowParts::pCover(h.t())->isHidden(), "the cover as it was");
             const FlexGrid &g = *WindowParts::flxAlts(h.t());
             // Column widths are in twips and the widget's width is in pixels, so the width is
             // converted before the comparison. At 15 twips to a pixel a list of 200 pixels is
             // 3000 twips, and the two columns may add up to 2999, 3000 or 3001, which leaves room
             // for rounding.
             const int list = int(std::lround(Twips::fromPixelsX(g.width())));
             return expect(WindowParts::pCover(h.t())->isHidden() && std::abs(g.ColWidth(0) + g.ColWidth(1) - list) <= 1,
                           "the names' column takes the rest of the list, the cover as it was");
         }},
        {"ModelPID",
         [](Session &s) { s.setModelPID(3); },
         [](Host &h, State st) {
             // Without a model there is no participant to switch to: the session keeps the 3 while
             // the window's model stays at 0. participantSetBeforeOpeningOpensTheModelAsThem shows
             // the kept value being used.
             if (st == State::NoModel)
                 return expect(h.target->ModelPID() == 3 && modelOf(&h.t())->mPID == 0, "recorded for the opening");
             return expect(h.target->ModelPID() == 3 && modelOf(&h.t())->mPID == 3 && modelOf(&h.o())->mPID == 0 && h.other->ModelPID() == 0,
                           "the target shows participant 3");
         }},
        {"AssessCalculate",
         [](Session &s) { s.setEventObject(s.AssessCalculate(true) ? s.AssessCalculate(true)->Count() : -1); },
         [](Host &h, State st) {
             // The call stores -1 when no collection comes back. A count cannot be negative, so an
             // empty collection would still be told apart from none.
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
        {"CopyDataGridToClipboard",
         [](Session &s) {
             frmMain &m = *s.FormMain();
             // The stale mark goes into the column of the alternatives' names, so it is written
             // just when a model is open. Without one the copy runs on the grid as it is.
             if (modelOf(&m)->mAdoCn) {
                 // A grid out of date is filled again before the copy.
                 showStaleGrid(m);
                 // The grid is declared out of date after the stale text is in place. The copy
                 // then has a reason to fill it again, and a copy that skipped this would carry
                 // "stale" to the clipboard.
                 modelOf(&m)->mFlxDataUpToDate = false;
             }
             // The clipboard outlives a case. A known text is put there first, so a copy that did
             // nothing is noticed and what an earlier case left is not taken for a result.
             QGuiApplication::clipboard()->setText(QStringLiteral("before"));
             keepError(s, [&] { s.CopyDataGridToClipboard(); });
         },
         [](Host &h, State st) {
             if (st == State::NoModel)
                 return expect(!failed(*h.target) && clipboardText() != "before", "the empty grid is copied");
             const QString text = clipboardText();
             // The first alternative's name proves that the grid was filled from the model, and
             // the missing "stale" that the old content is gone. The tab proves that more than one
             // column was copied.
             return expect(!failed(*h.target) && text.contains(modelOf(&h.t())->mcAltsGlobal.Item(1).AltName) &&
                               !text.contains("stale") && text.contains('\t'),
                           "the target's filled grid is on the clipboard");
         }},
        {"PasteDataGridFromClipboard",
         [](Session &s) {
             frmMain &m = *s.FormMain();
             if (modelOf(&m)->mAdoCn) {
                 // The text to paste is made from the session's own copy with one name changed.
                 // Its layout is therefore the one the copy produces, and the changed name is what
                 // the check can find again.
                 s.CopyDataGridToClipboard();
                 QString text = clipboardText();
                 text.replace(modelOf(&m)->mcAltsGlobal.Item(1).AltName, QStringLiteral("Pasted tower"));
                 QGuiApplication::clipboard()->setText(text);
             }
             // This also runs without a model, with whatever the clipboard holds by then. Pasting
             // must then change nothing and raise no error.
             keepError(s, [&] { s.PasteDataGridFromClipboard(); });
         },
         [](Host &h, State st) {
             if (st == State::NoModel)
                 return expect(!failed(*h.target) && modelOf(&h.t())->mcAltsGlobal.Count() == 0,
                               "nothing to paste into without a model");
             bool pasted = false;
             // All the alternatives are searched, so the check does not depend on the place the
             // pasted one takes.
             for (int i = 1; i <= modelOf(&h.t())->mcAltsGlobal.Count(); ++i)
                 pasted = pasted || modelOf(&h.t())->mcAltsGlobal.Item(i).AltName == "Pasted tower";
             // The new name alone is not enough: the paste must also mark the target as edited,
             // leave the other session unmarked, and store a revert point so that the user can go
             // back.
             return expect(!failed(*h.target) && pasted && modelOf(&h.t())->mEditsNotInWorkingCopy && !modelOf(&h.o())->mEditsNotInWorkingCopy &&
                               hasRevertPoint(h.t(), "Before pasting data from clipboard to data grid"),
                           "the target's alternatives come from the clipboard, after a revert copy");
         }},
        {"AddPeople",
         [](Session &s) {
             keepError(s, [&] { s.setEventObject(s.AddPeople({QStringLiteral("Ann Lee"), QStringLiteral("Bo Chen")})); });
         },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(failed(*h.target), "no model: the window's error");
             // The sample's next free number is 4, so two new names get 4 and 5 and the next
             // number becomes 6. The query counts just rows with these names and these numbers, so
             // a wrong numbering gives less than 2.
             return expect(h.target->EventObject() == true &&
                               scalar(h.t(), "SELECT count(*) FROM People WHERE PersonName IN ('Ann Lee', 'Bo Chen') "
                                             "AND PID IN (4, 5)").toInt() == 2 &&
                               h.target->NextPersonID().toInt() == 6 && personCombo(h.t()).contains("Bo Chen") &&
                               hasRevertPoint(h.t(), "Before Adding People") && modelOf(&h.o())->mNextPersonID != 6,
                           "two participants in the target's model and list, after a revert copy");
         }},
        {"AddPeopleAndSetDesignatedFields",
         [](Session &s) {
             keepError(s, [&] {
                 // Fields and values are paired by position: the first value goes to Organization,
                 // the second, a number, to Wave.
                 s.AddPeopleAndSetDesignatedFields({QStringLiteral("Ann Lee")}, {QStringLiteral("Organization"), QStringLiteral("Wave")},
                                                   {QStringLiteral("Finance"), 3});
             });
         },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(failed(*h.target), "no model: the window's error");
             // Both fields are read in one query. In SQL a null part makes the whole joined text
             // null, so one missing field is enough to fail the comparison with "Finance/3".
             return expect(scalar(h.t(), "SELECT Organization || '/' || Wave FROM People WHERE PersonName = 'Ann Lee'") ==
                                   "Finance/3" &&
                               personCombo(h.t()).contains("Ann Lee") && hasRevertPoint(h.t(), "Before Adding People"),
                           "the new participant has the fields, after a revert copy");
         }},
        {"ChangePersonDesignatedFields",
         [](Session &s) {
             keepError(s, [&] {
                 s.ChangePersonDesignatedFields(2, {QStringLiteral("PersonName")}, {QStringLiteral("Dana Ruiz")});
             });
         },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(failed(*h.target), "no model: the window's error");
             // The new name must reach the table and the toolbar's list. The missing revert point
             // is part of the rule here: a change of fields stores none under the description that
             // adding people uses.
             return expect(scalar(h.t(), "SELECT PersonName FROM People WHERE PID = 2") == "Dana Ruiz" &&
                               personCombo(h.t()).contains("Dana Ruiz") && !hasRevertPoint(h.t(), "Before Adding People"),
                           "participant 2 renamed in the target's model and list, without a revert copy");
         }},
        {"CopyPerson",
         [](Session &s) { keepError(s, [&] { s.setEventObject(s.CopyPerson(2, QStringLiteral("Dana copy"), true, false)); }); },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(failed(*h.target), "no model: the window's error");
             // The answer is the copy's new PID, 4. The two flags in the call ask for the
             // judgments and not for the data, so the judgments are compared with participant 2's
             // own number, whatever the sample holds, and the data rows must be 0.
             return expect(h.target->EventObject().toInt() == 4 &&
                               scalar(h.t(), "SELECT PersonName FROM People WHERE PID = 4") == "Dana copy" &&
                               scalar(h.t(), "SELECT count(*) FROM Judgments WHERE PID = 4").toInt() ==
                                   scalar(h.t(), "SELECT count(*) FROM Judgments WHERE PID = 2").toInt() &&
                               scalar(h.t(), "SELECT count(*) FROM AltsData WHERE PID = 4").toInt() == 0,
                           "participant 4 with 2's judgments and no data");
         }},
        {"RedrawDataGrid",
         [](Session &s) {
             frmMain &m = *s.FormMain();
             if (modelOf(&m)->mAdoCn) {
                 // The up-to-date mark is left alone here, unlike in the clipboard case: a redraw
                 // has to fill the grid even when it is not marked as out of date.
                 showStaleGrid(m);
             }
             s.setEventObject(s.RedrawDataGrid());
         },
         [](Host &h, State st) {
             if (st == State::NoModel) return expect(h.target->EventObject() == false, "false");
             // False comes back with and without a model, so the answer says nothing about
             // success. The first alternative's name in place of "stale" is the real proof.
             return expect(h.target->EventObject() == false &&
                               WindowParts::flxData(h.t())->TextMatrix(2, modelOf(&h.t())->mposAlts) == modelOf(&h.t())->mcAltsGlobal.Item(1).AltName,
                           "the target's grid is filled again and the answer is false");
         }},
    };
    return cases;
}

} // namespace

class tst_SessionMembers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Failed password checks are counted for the whole process. Without the reset, the wrong
    // password of one data row could hold back the right one in the next row.
    void init() { PasswordAttempts::reset(); }
    void cleanup() {
        // The hidden state is also kept for the whole process. A case that ran a hidden session
        // must not leave the next one hidden.
        gProcess().gInvisible = false;
        // Objects given to deleteLater are normally destroyed when control returns to the event
        // loop. Sending these events by hand destroys them now, before the next case creates its
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the wait cover and the active view -------------------------------------

    void paneCommandsKeepTheCoverAsItWas() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        frmMain &w = h.t();
        h.target->goDataView();
        QVERIFY(WindowParts::pCover(w)->isHidden());
        // Going back to the model view first makes the next goDataView a real change of view, this
        // time under a pinned cover.
        h.target->GoModelView();
        h.target->setCoverScreenMsg(QStringLiteral("Host working"));
        h.target->setCoverOn(true);
        h.target->goDataView();
        QVERIFY(!WindowParts::pCover(w)->isHidden());
        // The command puts its own wait text over the host's "Host working" and does not put it
        // back. What it must keep is the cover itself, which the host has pinned.
        QCOMPARE(WindowParts::pCover(w)->text(), QString("Please wait..."));
        h.target->ViewClusterViewPane();
        QVERIFY(h.target->coverOn());
        // Releasing the cover must do two things: take it down and clear the pin, or later
        // commands would still leave it up.
        h.target->setCoverOn(false);
        QVERIFY(WindowParts::pCover(w)->isHidden());
        QVERIFY(!WindowCalls::mDontTurnPcoverOff(w));
    }

    void activeWindowName_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("ratingsOpen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no mode") << "" << false << "";
        // An open ratings window counts just while the window is in data mode. In tree mode the
        // answer stays TREEVIEW, although the flag is true in this row.
        QTest::newRow("tree") << "TREEVIEW" << true << "TREEVIEW";
        QTest::newRow("data grid") << "ALTSDATA" << false << "DATAGRID";
        QTest::newRow("group ratings") << "ALTSDATA" << true << "DATAINDIV";
    }
    void activeWindowName() {
        QFETCH(QString, mode);
        QFETCH(bool, ratingsOpen);
        QFETCH(QString, expected);
        Application app;
        SessionPtr s = app.CreateSession();
        // The mode is written straight into the window, so the naming rule is tested without a
        // model and without the commands that would normally set it.
        WindowCalls::mMainToolbarSetTo(*s->FormMain()) = mode;
        WindowCalls::setRatIndivLoaded(*s->FormMain(), ratingsOpen);
        QCOMPARE(s->ModelActiveWindow().toString(), expected);
        // The flag was set without a ratings window behind it, so it is taken back before the
        // session and its window go.
        WindowCalls::setRatIndivLoaded(*s->FormMain(), false);
    }

    // ---- a host that cannot answer ----------------------------------------------

    // In a hidden session or a web form no member waits for an answer: the
    // dialogs answer "" at once, the window's own questions are not put.
    void unattendedSessionsNeverAsk_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("webForm");
        for (const char *m : {"GoPeopleTableView", "ModelOpenDialog", "ModelWelcomeDialog", "InsertAlternative",
                              "EditCurrentAlternative", "GoModelView"}) {
            // Six members with two ways of being unattended give twelve rows.
            QTest::addRow("%s, hidden", m) << QString::fromLatin1(m) << false;
            QTest::addRow("%s, web form", m) << QString::fromLatin1(m) << true;
        }
    }
    void unattendedSessionsNeverAsk() {
        QFETCH(QString, member);
        QFETCH(bool, webForm);
        // The web form rows use a shown window with its model loaded, so the web form flag alone
        // has to keep the questions away. The hidden rows leave that flag off and test the
        // invisible session by itself.
        Host h{webForm ? State::Loaded : State::Hidden};
        QVERIFY(h.ok);
        if (webForm) h.target->setWebForm(true);
        frmMain &w = h.t();
        const int alternatives = modelOf(&w)->mcAltsGlobal.Count();
        QvTest::Prompts p;   // nothing may reach the user
        // Members that return nothing leave this text as it is. The dialogs replace it, and the
        // check below then accepts just an empty answer.
        QString answer = QStringLiteral("untouched");
        if (member == "GoPeopleTableView") h.target->GoPeopleTableView();
        if (member == "ModelOpenDialog") answer = h.target->ModelOpenDialog();
        if (member == "ModelWelcomeDialog") answer = h.target->ModelWelcomeDialog();
        if (member == "InsertAlternative") h.target->InsertAlternative();
        if (member == "EditCurrentAlternative") h.target->EditCurrentAlternative();
        if (member == "GoModelView") h.target->GoModelView();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(p->asked().isEmpty());
        QVERIFY(answer == "untouched" || answer.isEmpty());
        QVERIFY(!WindowParts::mFrmPeople(w));
        QCOMPARE(modelOf(&w)->mcAltsGlobal.Count(), alternatives);
        // The mark that makes prompts answer themselves must be down again once the member
        // returns. Left up, it would also answer later questions that a user ought to see.
        QVERIFY(!modelOf(&w)->mPromptAssumeOK);
        // The flag is taken back before Host's destructor closes the session, so the closing runs
        // as for an ordinary one.
        h.target->setWebForm(false);
    }

    void openDialogAnswersThePathChosen_data() {
        QTest::addColumn<QStringList>("chosen");   // one answer per call, "" cancels
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a path") << QStringList{"/models/a.ahp"} << QStringList{"/models/a.ahp"};
        // The dot after the drive's colon is dropped: C:.\Models\a.ahp comes back as
        // C:\Models\a.ahp.
        QTest::newRow("a drive path with ':.'") << QStringList{"C:.\\Models\\a.ahp"} << QStringList{"C:\\Models\\a.ahp"};
        // The second call must answer an empty text and not repeat the path of the first.
        QTest::newRow("cancelled after a choice") << QStringList{"/models/a.ahp", ""} << QStringList{"/models/a.ahp", ""};
    }
    void openDialogAnswersThePathChosen() {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, expected);
        Host h{State::Loaded};
        QVERIFY(h.ok);
        QvTest::Prompts p;
        // The answers are queued before the first call, in the order in which the dialogs will
        // take them.
        for (const QString &c : chosen) p->expectFile(Prompt::Kind::OpenFile, c);
        QStringList answers;
        for (int i = 0; i < chosen.size(); ++i) answers << h.target->ModelOpenDialog();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(answers, expected);
        // The dialog is offered the model's own location as its starting text.
        QCOMPARE(p->asked().first().defaultText, modelOf(&h.t())->mLocation);
    }

    void welcomeDialogThenTheOpenDialog() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        QvTest::Prompts p;
        // The welcome dialog is answered with false, and the path then comes from the open dialog
        // that follows it.
        p->expectDialog(QStringLiteral("frmWelcome"), false);
        p->expectFile(Prompt::Kind::OpenFile, QStringLiteral("/models/b.ahp"));
        QCOMPARE(h.target->ModelWelcomeDialog(), QString("/models/b.ahp"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!WindowCalls::mfrmWelcome(h.o()));
    }

    void totalsNormalisationFromTheTools_data() {
        QTest::addColumn<int>("checked");   // 0: none
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << 0 << "Un-normalized";
        QTest::newRow("maximum") << 1 << "% of Maximum";
        QTest::newRow("priority") << 2 << "Priority";
        QTest::newRow("minimum") << 3 << "Multiple of Minimum";
    }
    void totalsNormalisationFromTheTools() {
        QFETCH(int, checked);
        QFETCH(QString, expected);
        Application app;
        SessionPtr s = app.CreateSession();
        ToolbarControl &tools = *WindowParts::tlbMain(*s->FormMain());
        // At most one of the three tools is on. For 0 no index matches, so all three are off, and
        // the answer must be the one for no normalisation.
        for (int i = 1; i <= 3; ++i)
            tools.Tools(QStringLiteral("ID_DataTotalColumnNormalizeWhat_%1").arg(i)).setState(i == checked ? 1 : 0);
        QCOMPARE(s->TotalsNormalizedAs(), expected);
    }

    // ---- participants -------------------------------------------------------------

    void participantByNumberOrName_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("refused");   // fails naming the value, nothing switched
        QTest::newRow("empty text is the facilitator") << QVariant(QString()) << 0 << false;
        QTest::newRow("a number") << QVariant(3) << 3 << false;
        QTest::newRow("a numeric text") << QVariant(QStringLiteral("3")) << 3 << false;
        QTest::newRow("an exact name") << QVariant(QStringLiteral("Sam Okafor")) << 3 << false;
        // Names are matched with their case. This spelling finds nobody, so the call fails and
        // participant 2 stays.
        QTest::newRow("the name in other case") << QVariant(QStringLiteral("sam okafor")) << 2 << true;
        QTest::newRow("a number of nobody") << QVariant(99) << 2 << true;
        // A null is neither a participant nor an error: the call returns quietly and participant 2
        // stays.
        QTest::newRow("null") << QVariant::fromValue(nullptr) << 2 << false;
    }
    void participantByNumberOrName() {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QFETCH(bool, refused);
        Host h{State::Hidden};
        QVERIFY(h.ok);
        // The test starts from participant 2 because the accepted values lead to 0 or 3. A call
        // that did nothing would therefore be noticed in these rows.
        h.target->setModelPID(2);
        QCOMPARE(modelOf(&h.t())->mPID, 2.0f);
        QStringList seen;
        // The observer is connected after the first switch, so it records just the one under test.
        WindowCalls::frmMainPIDchanged(*h.target->FormMain(), this, [&] { seen << QStringLiteral("pid"); });
        QSignalSpy hostEvents(&h.app, &Application::SessionEvent);
        QString why;
        try {
            h.target->setModelPID(value);
        } catch (const QvError &e) {
            why = e.message();
        }
        QCOMPARE(!why.isEmpty(), refused);
        // The message has to name the refused value, for instance 99, so that the host can tell
        // which one was wrong.
        if (refused) QVERIFY2(why.contains(value.toString()), qPrintable(why));
        QCOMPARE(h.target->ModelPID().toInt(), expected);
        QCOMPARE(modelOf(&h.t())->mPID, float(expected));
        // The window reports the switch to its session only; the host hears nothing.
        QCOMPARE(seen, expected == 2 ? QStringList{} : QStringList{"pid"});
        QCOMPARE(hostEvents.count(), 0);
        QCOMPARE(modelOf(&h.o())->mPID, 0.0f);
        // Both marks must be down again after a refused switch as well as after a successful one,
        // so they are checked in all rows.
        QVERIFY(!WindowParts::mSwitchingModes(h.t()));
        QVERIFY(!modelOf(&h.t())->mPromptAssumeOK);
    }

    void participantSetBeforeOpeningOpensTheModelAsThem() {
        Application app;
        SessionPtr s = app.CreateSession();
        s->setInvisible(true);
        // With no model open the number is just recorded. The window's model still says 0, and the
        // opening below takes the 3 from the record.
        s->setModelPID(3);
        QCOMPARE(s->ModelPID().toInt(), 3);
        QCOMPARE(modelOf(s->FormMain())->mPID, 0.0f);
        app.OpenSessionWithExistingModel(s, sampleModel());
        QVERIFY(s && !s->ModelName().isEmpty());
        QCOMPARE(modelOf(s->FormMain())->mPID, 3.0f);
        QCOMPARE(s->ModelPIDname().toString(), QString("Sam Okafor"));
        // Reading the name also stores it in the session, and the next lines depend on that.
        QCOMPARE(s->mModelPIDname, QString("Sam Okafor"));
        // The number is written past the setter, so nothing checks it. Asking for the name of 42
        // must then fail, and the name read before must not be lost.
        s->mModelPID = 42;
        QVERIFY_THROWS_EXCEPTION(QvError, s->ModelPIDname());
        QCOMPARE(s->mModelPIDname, QString("Sam Okafor"));
        app.EndSession(s);
    }

    // A session opened for a participant is not moved by its host to an
    // instance that the login guards with another password: the host is told so.
    void participantSessionSwitchesOnlyToUnguardedInstances() {
        const QString path = sampleModel();
        storePassword(path, 0, Globals::fcnScramblePassword("BOSS"));
        Application app;
        SessionPtr s = app.CreateSession();
        s->setInvisible(true);
        s->setModelPID(3);
        app.OpenSessionWithExistingModel(s, path);
        QVERIFY(s && !s->ModelName().isEmpty());
        QCOMPARE(modelOf(s->FormMain())->mPID, 3.0f);
        QVERIFY(!modelOf(s->FormMain())->mFacilitator);
        for (const int guarded : {0, 1}) {
            // A refusal has to leave the window and the session's record both at 3. Recording the
            // new number before the check would make the second comparison fail.
            QVERIFY_THROWS_EXCEPTION(QvError, s->setModelPID(guarded));
            QCOMPARE(modelOf(s->FormMain())->mPID, 3.0f);
            QCOMPARE(s->ModelPID().toInt(), 3);
        }
        s->setModelPID(2);   // Dana has no password
        QCOMPARE(modelOf(s->FormMain())->mPID, 2.0f);
        app.EndSession(s);
    }

    void switchAwayFromTheFacilitatorSavesFirstWithoutAsking() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        frmMain &w = h.t();
        h.target->setDecisionStep(6);
        // Setting the step does not mark the model as changed, as optionValuesAreCheckedAndShared
        // shows, so the host's own mark is needed before the switch has something to save.
        h.target->setNotSavedFlag(true);
        QvTest::Prompts p;   // no question during the switch
        h.target->setModelPID(QStringLiteral("Dana Reyes"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(modelOf(&w)->mPID, 2.0f);
        // Saved into the session's working copy; the model file waits for the
        // user's save, and until then the host is told the model is unsaved.
        QVERIFY(h.target->NotSavedFlag());
        // The value is read through a separate connection, so it shows what is in the file and not
        // what the session has in memory. The connection gives up its lock before it opens,
        // because the session still has the file in use.
        const auto step = [](const QString &file) {
            db::Connection cn(db::Connection::fileConnectionString(file));
            cn.setHoldsLock(false);
            cn.Open();
            return cn.Scalar(QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = 'DecisionStep'")).toInt();
        };
        QCOMPARE(step(modelOf(&w)->mAdoCn->databasePath()), 6);
        QVERIFY(step(h.target->ModelName()) != 6);
        modelOf(&w)->subFileSave();
        // After the user's save the same reading finds 6 in the model file, which shows that the
        // difference before came from the missing save and not from a wrong query.
        QCOMPARE(step(h.target->ModelName()), 6);
    }

    void passwordCheck_data() {
        QTest::addColumn<QVariant>("stored");     // People.Password of participant 2; invalid: Null
        QTest::addColumn<QVariant>("pid");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("expected");
        // The stored form comes from a mixed-case word. The rows below enter it in lower and in
        // upper case, and both must match.
        const QVariant hashed = Globals::fcnScramblePassword(QStringLiteral("Secret"));
        QTest::newRow("no password: anything passes") << QVariant() << QVariant(2) << "whatever" << true;
        QTest::newRow("right, lower case") << hashed << QVariant(2) << "secret" << true;
        QTest::newRow("right, upper case") << hashed << QVariant(QStringLiteral("2")) << "SECRET" << true;
        QTest::newRow("wrong") << hashed << QVariant(2) << "secrets" << false;
        // An empty stored password is not the same as none. With a null in the table any entry
        // passes, but an empty text is matched by an empty entry and refuses "x".
        QTest::newRow("empty stored, empty entered") << QVariant(QString("")) << QVariant(2) << "" << true;
        QTest::newRow("empty stored, text entered") << QVariant(QString("")) << QVariant(2) << "x" << false;
        // The password is right but no row has PID 9, so the answer is false and not an error.
        QTest::newRow("nobody has the PID") << hashed << QVariant(9) << "Secret" << false;
        QTest::newRow("a PID that is no number") << QVariant() << QVariant(QStringLiteral("two")) << "x" << false;
    }
    void passwordCheck() {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, pid);
        QFETCH(QString, entered);
        QFETCH(bool, expected);
        const QString model = sampleModel();
        // An invalid value stands for "no password" in the data table. It is turned into a typed
        // null here, so that the column receives a NULL.
        storePassword(model, 2, stored.isValid() ? stored : QVariant(QMetaType::fromType<QString>()));
        Application app;
        SessionPtr s = app.CreateSession();
        // Without a model the answer is false even for a right entry. This call must not count as
        // a failed attempt either: the check below follows at once, and a pause would make the
        // rows with a right password fail.
        QVERIFY(!s->CheckPassword(2, entered));   // no model
        s->setInvisible(true);
        app.OpenSessionWithExistingModel(s, model);
        QVERIFY(s);
        QCOMPARE(s->CheckPassword(pid, entered), expected);
        app.EndSession(s);
    }

    // The model file as last saved, read again for a password check, whose
    // People has become an endless view since the session opened it: it is
    // refused with a message naming it, not read, and left as it was.
    void passwordCheckRefusesAViewUnderPeople() {
        const QString model = sampleModel();
        Application app;
        SessionPtr s = app.CreateSession();
        s->setInvisible(true);
        app.OpenSessionWithExistingModel(s, model);
        QVERIFY(s);
        // Adds the view or takes it away while the session stays open, through a connection that
        // holds no lock. Each direction has a fixed order, since a table and a view cannot share
        // the name People: the table moves aside before the view is made, and the view is dropped
        // before the table gets its name back.
        const auto plant = [&](bool on) {
            db::Connection cn(db::Connection::fileConnectionString(model));
            cn.setHoldsLock(false);
            cn.Open();
            if (on) {
                cn.Execute(QStringLiteral("ALTER TABLE People RENAME TO PeopleRows"));
                // The recursive part has no end condition, so it goes on with 1, 2, 3 and so on,
                // and each number is joined with the people's rows. A reader that tried to fetch
                // them all would not come back.
                cn.Execute(QStringLiteral("CREATE VIEW People AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                          "SELECT p.* FROM PeopleRows p, c"));
            } else {
                cn.Execute(QStringLiteral("DROP VIEW People"));
                cn.Execute(QStringLiteral("ALTER TABLE PeopleRows RENAME TO People"));
            }
        };
        plant(true);
        // The hash is taken after the view is in place, so a difference later can come just from
        // the check itself.
        const QByteArray before = QvTest::fileHash(model);
        QString message;
        try {
            s->CheckPassword(2, QStringLiteral("guess"));
        } catch (const QvError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(QStringLiteral("holds People (a view) where a table of that name belongs")), qPrintable(message));
        QCOMPARE(QvTest::fileHash(model), before);
        // The table is put back before the session ends, so the closing finds the model as it was
        // opened.
        plant(false);
        app.EndSession(s);
    }

    // A failed check holds the next one back for a pause, and a run of
    // failures for much longer: the member is no guessing oracle.
    void failedPasswordChecksAreRationed() {
        PasswordAttempts::Policy &policy = PasswordAttempts::policy();
        // The policy is a reference to a setting of the whole process, so a copy is kept and
        // written back at the end of the test.
        const PasswordAttempts::Policy before = policy;
        // Waits far longer than any real pause between two calls, passed on the rationing's own clock.
        policy = {3, 150000, 1500000};
        const QString model = sampleModel();
        storePassword(model, 2, Globals::fcnScramblePassword(QStringLiteral("Secret")));
        Application app;
        SessionPtr s = app.CreateSession();
        s->setInvisible(true);
        app.OpenSessionWithExistingModel(s, model);
        QVERIFY(s);
        QVERIFY(!s->CheckPassword(2, QStringLiteral("guess")));
        // The password is right and is refused all the same, because the failure just before it
        // started the pause.
        QVERIFY(!s->CheckPassword(2, QStringLiteral("Secret")));   // inside the pause
        // The clock moves 200000 against a pause of 150000, so the next check is judged on the
        // password again.
        PasswordAttempts::advanceClock(200000);
        QVERIFY(s->CheckPassword(2, QStringLiteral("Secret")));
        // The pause is passed before each guess, so all three are real failures and not refusals
        // by the pause. The third reaches the policy's limit of 3.
        for (int i = 0; i < 3; ++i) {
            PasswordAttempts::advanceClock(200000);
            QVERIFY(!s->CheckPassword(2, QStringLiteral("guess")));
        }
        // 200000 would be enough for the ordinary pause but not for the long one of 1500000, so
        // even the right password is turned down.
        PasswordAttempts::advanceClock(200000);
        QVERIFY(!s->CheckPassword(2, QStringLiteral("Secret")));   // refused for the long while
        // Together with the 200000 before, the clock is now 1600000 past the last guess, beyond
        // the 1500000. The refused call in between must not start the wait again: counted from
        // there, 1400000 would be too little.
        PasswordAttempts::advanceClock(1400000);
        QVERIFY(s->CheckPassword(2, QStringLiteral("Secret")));
        policy = before;
        app.EndSession(s);
    }

    void facilitatorRoleNeedsTheSuppliedPassword() {
        const QString model = sampleModel();
        storePassword(model, 0, Globals::fcnScramblePassword(QStringLiteral("Owner")));
        Application app;
        SessionPtr s = app.CreateSession();
        s->setInvisible(true);
        s->setModelPID(2);
        app.OpenSessionWithExistingModel(s, model);
        QVERIFY(s);
        frmMain &w = *s->FormMain();
        QVERIFY(!s->FacilitatorFlag().toBool());
        QvTest::Prompts p;
        s->setUserSuppliedPassword(QStringLiteral("wrong"));
        // A wrong password does not raise an error here. The role simply stays as it was, and the
        // attempt counts as a failure.
        s->setFacilitatorFlag(true);
        QVERIFY(!modelOf(&w)->mFacilitator);
        // The failure started a pause, so the clock moves just past it. Without this the right
        // password below would be refused as well.
        PasswordAttempts::advanceClock(PasswordAttempts::policy().pauseMs + 50);
        s->setUserSuppliedPassword(QStringLiteral("owner"));
        // The password is never handed back.
        QCOMPARE(s->UserSuppliedPassword().toString(), QString());
        WindowCalls::mMainToolbarSetTo(w) = QStringLiteral("TREEVIEW");
        s->setFacilitatorFlag(true);
        QVERIFY(s->FacilitatorFlag().toBool());
        QVERIFY(WindowParts::pCover(w)->isHidden());
        // An invalid value takes the role away again, and giving it up needs no password.
        s->setFacilitatorFlag(QVariant());
        QVERIFY(!modelOf(&w)->mFacilitator);
        QV_VERIFY_PROMPTS(p);
        app.EndSession(s);
    }

    // ---- navigation -----------------------------------------------------------------

    void navigationKeepsTheSelectionOnFailure() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        TreeControl &tv = *TreeViews::mtv(*modelOf(&h.t()));
        QCOMPARE(h.target->MoveToNodeNumber(1), 0);
        QCOMPARE(selected(h.t()), QString("N1"));
        // Numbers run from 1 to the count of nodes, so 0 and the count plus one are the nearest
        // values outside on either side.
        QVERIFY(h.target->MoveToNodeNumber(0) != 0);
        QVERIFY(h.target->MoveToNodeNumber(tv.NodeCount() + 1) != 0);
        QVERIFY(h.target->MoveToNodeID(QStringLiteral("N99")).toInt() != 0);
        QCOMPARE(selected(h.t()), QString("N1"));
        // Each read is a new record of the same node.
        const auto first = h.target->ModelCurrentQVNode();
        const auto second = h.target->ModelCurrentQVNode();
        QVERIFY(first && second && first != second);
        QCOMPARE(first->NID, QString("N1"));
        QCOMPARE(second->NodeName, first->NodeName);
        // The record carries nothing but a node's ID, so the node is found by that alone.
        auto other = std::make_shared<QVnode>();
        other->NID = QStringLiteral("N4");
        h.target->setModelCurrentQVNode(other);
        QCOMPARE(selected(h.t()), QString("N4"));
        other->NID = QStringLiteral("N99");
        // The assignment of a record fails with an error, where MoveToNodeID would answer a status
        // for the same unknown ID.
        QVERIFY_THROWS_EXCEPTION(QvError, h.target->setModelCurrentQVNode(other));
        TreeControl foreign;
        // The foreign node has the key N2, which the window's own tree also holds. The refusal
        // must therefore rest on the tree the node belongs to, not on its key.
        const TreeNode stranger = foreign.Nodes().Add(TreeNode(), tvwLast, QStringLiteral("N2"), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(QvError, h.target->setModelCurrentTVNode(stranger));
        QCOMPARE(h.target->ModelCurrentTVNode().Key(), QString("N4"));
        // Off the model view nothing moves.
        h.target->goDataView();
        QVERIFY(!h.target->MoveToNextUnassessed().isValid());
        QCOMPARE(selected(h.t()), QString("N4"));
    }

    void noNodeRecordOnAFreshSession() {
        Application app;
        SessionPtr s = app.CreateSession();
        // A session without a model answers with nothing and raises no error, so a host may ask at
        // any time.
        QVERIFY(!s->ModelCurrentQVNode());
        QCOMPARE(s->NextUnassessedTopDown(), QString());
    }

    void hostTreeBorrowsTheWindowsTree() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        frmMain &w = h.t();
        TreeControl *own = TreeViews::mtv(*modelOf(&w));
        QObject notATree;
        try {
            // QFAIL returns from the test if the object is accepted. Otherwise the error number
            // tells a wrong type from another failure.
            h.target->TreeviewRefresh(&notATree);
            QFAIL("an object that is no tree was taken");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), int(QvError::TypeMismatch));
        }
        // The refused call must leave the window with its own tree and not with a half-made
        // exchange.
        QCOMPARE(TreeViews::mtv(*modelOf(&w)), own);
        TreeControl host;
        // The nodes are copied in the tree's own order. A child is added under its parent's key,
        // so the parent has to be in the new tree already when its child comes.
        for (int i = 1; i <= own->NodeCount(); ++i) {
            const TreeNode n = own->Nodes(i);
            const TreeNode parent = n.Parent();
            // All nodes get a "?" as their text, so the real text can get there just through the
            // session's call below.
            if (parent.isNull()) host.Nodes().Add(TreeNode(), tvwLast, n.Key(), QStringLiteral("?"));
            else host.Nodes().Add(parent.Key(), tvwChild, n.Key(), QStringLiteral("?"));
        }
        h.target->TreeviewResetAndExpand(&host);
        // The window works on the host's tree during the call and must have its own back
        // afterwards. The filled texts and the pictures stay with the host's tree.
        QCOMPARE(TreeViews::mtv(*modelOf(&w)), own);
        QCOMPARE(host.Nodes(QStringLiteral("N2")).Text(), own->Nodes(QStringLiteral("N2")).Text());
        QCOMPARE(host.ImageCount(), own->ImageCount());
    }

    // ---- data grid columns ---------------------------------------------------------

    void coveringObjectiveColumns() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        h.target->goDataView();
        frmMain &w = h.t();
        QVERIFY(WindowParts::flxData(w));
        const std::vector<QString> cols = modelOf(&w)->mDataGridColNIDs;
        // Entries 1 and 2 are used below, so there must be at least two objectives besides entry
        // 0, which belongs to no objective.
        QVERIFY(cols.size() > 2);
        const int n = int(cols.size()) - 1;
        // The current column is first the one with the alternatives' names. It belongs to no
        // objective, so the answer is empty.
        WindowParts::flxData(w)->setCol(modelOf(&w)->mposAlts);
        QCOMPARE(h.target->ModelCurrentDataCoveringObjective(), QString());
        h.target->MoveNextCoveringObjective();
        QCOMPARE(WindowParts::flxData(w)->Col(), int(modelOf(&w)->mposAlts));
        // From the names' column a step forward stays put, as just checked, while a step back goes
        // to the last objective. With 5 entries that is entry 4.
        h.target->MovePriorCoveringObjective();
        QCOMPARE(h.target->ModelCurrentDataCoveringObjective(), cols[size_t(n)]);
        h.target->MoveNextCoveringObjective();   // the last one: stays
        QCOMPARE(h.target->ModelCurrentDataCoveringObjective(), cols[size_t(n)]);
        h.target->setModelCurrentDataCoveringObjective(cols[1]);
        QCOMPARE(h.target->ModelCurrentDataCoveringObjective(), cols[1]);
        h.target->MovePriorCoveringObjective();  // the first one: stays
        QCOMPARE(h.target->ModelCurrentDataCoveringObjective(), cols[1]);
        h.target->MoveNextCoveringObjective();
        QCOMPARE(h.target->ModelCurrentDataCoveringObjective(), cols[2]);
        // N1 is a node of the tree but has no column of its own in the grid. The assignment must
        // fail and leave the current column where it was.
        QVERIFY_THROWS_EXCEPTION(QvError, h.target->setModelCurrentDataCoveringObjective(QStringLiteral("N1")));
        QCOMPARE(h.target->ModelCurrentDataCoveringObjective(), cols[2]);
        // The alternative's ID is read from column 0 of the grid's current row.
        QCOMPARE(h.target->ModelCurrentDataAlternativeAID(), WindowParts::flxData(w)->TextMatrix(WindowParts::flxData(w)->Row(), 0));
    }

    // ---- options ----------------------------------------------------------------------

    void synthesisModeFromAHostValue_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");   // empty: refused
        QTest::newRow("true") << QVariant(true) << "Ideal Mode";
        QTest::newRow("-1") << QVariant(-1) << "Ideal Mode";
        // The number 1 is not taken for true: in these rows just the boolean true and -1 give the
        // ideal mode.
        QTest::newRow("1") << QVariant(1) << "Distributive Mode";
        QTest::newRow("false") << QVariant(false) << "Distributive Mode";
        QTest::newRow("text") << QVariant(QStringLiteral("ideal")) << "";
    }
    void synthesisModeFromAHostValue() {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        Application app;
        SessionPtr s = app.CreateSession();
        // The session starts in the ideal mode, so the rows that expect the distributive mode need
        // a real change, and the refused text can be seen to have changed nothing.
        s->setSynthesisIdealMode(true);
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(QvError, s->setModelSynthesisMode(value));
            QCOMPARE(s->ModelSynthesisMode().toString(), QString("Ideal Mode"));
            return;
        }
        s->setModelSynthesisMode(value);
        QCOMPARE(s->ModelSynthesisMode().toString(), expected);
        QCOMPARE(s->SynthesisIdealMode(), expected == "Ideal Mode");
    }

    void optionValuesAreCheckedAndShared() {
        Application app;
        SessionPtr a = app.CreateSession();
        SessionPtr b = app.CreateSession();
        a->setModelAutoAdvance(true);
        // Auto advance is set through one session and read through the other, in both directions,
        // so it is an option of the program and not of one session.
        QVERIFY(b->ModelAutoAdvance());
        a->setModelAutoAdvance(false);
        QVERIFY(!b->ModelAutoAdvance());
        a->setDataMoveNextDiretion(AcrossRows);
        try {
            // 70000 does not fit into 16 bits, whose largest signed value is 32767. The expected
            // number 6 is the classic Basic error for an overflow, and the old value must survive.
            a->setDataMoveNextDiretion(70000);
            QFAIL("70000 was taken");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), 6);
        }
        QCOMPARE(a->DataMoveNextDiretion(), int(AcrossRows));
        a->setModelJudgmentOrder(2);
        QVERIFY_THROWS_EXCEPTION(QvError, a->setModelJudgmentOrder(QStringLiteral("diagonal")));
        QCOMPARE(a->ModelJudgmentOrder().toInt(), 2);
        a->setAutoSaveEvery(5);
        // Switching autosave on keeps an interval that is already set: it stays at 5.
        a->setOptAutoSave(true);
        QCOMPARE(a->AutoSaveEvery().toInt(), 5);
        a->setNotSavedFlag(false);
        a->setDecisionStep(4);
        a->setNextIntensityID(12);
        // Setting the step and the next ID has not marked the model as unsaved. A host that wants
        // them stored sets the flag itself, as decisionValuesTravelWithTheSave does.
        QVERIFY(!a->NotSavedFlag());
        QCOMPARE(a->DecisionStep(), qint16(4));
        QCOMPARE(a->NextIntensityID().toInt(), 12);
        // Unlike auto advance, the decision step belongs to one session: the second still has 0.
        QCOMPARE(b->DecisionStep(), qint16(0));
    }

    void decisionValuesTravelWithTheSave() {
        Host h{State::Hidden};
        QVERIFY(h.ok);
        // The path is read now because the session that knows it is closed and ended below.
        const QString model = h.target->ModelName();
        h.target->setDecisionStep(4);
        h.target->setDecisionBottomUp(true);
        h.target->setNotSavedFlag(true);   // the host marks the change
        h.target->ModelClose();            // saves without asking
        h.app.EndSession(h.target);
        // The new session takes the old one's place in Host, so the destructor ends this one. As
        // it is a new session, the values compared below can come just from the file.
        h.target = h.app.CreateSession();
        h.target->setInvisible(true);
        h.app.OpenSessionWithExistingModel(h.target, model);
        QVERIFY(h.target);
        QCOMPARE(h.target->DecisionStep(), qint16(4));
        QVERIFY(h.target->DecisionBottomUp());
    }

    // ---- feature windows ------------------------------------------------------------

    void participantsWindowAndItsBars() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        QvTest::Prompts p;
        // Nothing to act on yet: no error, no change.
        h.target->ToggleFormPeopleMenuBar(false);
        h.target->ToggleFormPeopleQueryPane(false);
        p->expectDialog(QStringLiteral("frmPeople"), false);
        h.target->GoPeopleTableView();
        QV_VERIFY_PROMPTS(p);
        frmPeople *people = h.target->PeopleTableLoad();
        QVERIFY(people);
        // Loading the window again must return the one that already exists and not build a second.
        QCOMPARE(h.target->PeopleTableLoad(), people);
        QVERIFY(!WindowParts::mFrmPeople(h.o()));
        h.target->ToggleFormPeopleMenuBar(false);
        auto *bar = qobject_cast<QMenuBar *>(people->layout()->menuBar());
        QVERIFY(bar);
        // The bar itself stays in the layout. What is switched off are its menus, so they are
        // tested one by one.
        for (QAction *menu : bar->actions()) QVERIFY(!menu->isVisible());
        h.target->ToggleFormPeopleQueryPane(false);
        // The pane is reached through the parent of the SQL text field, so moving that field to
        // another parent would break this test.
        QVERIFY(people->view->txtSQL->parentWidget()->isHidden());
        h.target->ToggleFormPeopleQueryPane(true);
        QVERIFY(!people->view->txtSQL->parentWidget()->isHidden());
        h.target->PeopleTableUnload();
    }

    void sensitivityWindowsBeforeAnyCommand() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        // Asking for these windows must not create them. The last check of the test confirms it:
        // after the five questions and the two commands, the object that manages the windows still
        // does not exist.
        QVERIFY(!h.target->SensitivityPerformanceForm());
        QVERIFY(!h.target->SensitivityDynamicForm());
        QVERIFY(!h.target->SensitivityGradientForm());
        QVERIFY(!h.target->SensitivityDifferenceForm());
        QVERIFY(!h.target->Sensitivity2DForm());
        h.target->SensitivityMakeAllInvisible(true);
        h.target->SensitivtyCloseAll();
        QVERIFY(!WindowCalls::mSensClass(h.t()));
    }

    void synthesisOfAHiddenSessionHidesAgain() {
        Host h{State::Hidden};
        QVERIFY(h.ok);
        QvTest::Prompts p;
        // The window is checked before and after, because the calculation may show it in between
        // but has to leave it hidden.
        QVERIFY(!widgetOf(&h.t())->isVisible());
        h.target->Syntheisize();
        QVERIFY(!widgetOf(&h.t())->isVisible());
        QVERIFY(h.target->Invisible().toBool());
        Application app;
        SessionPtr blank = app.CreateSession();
        // This session has no model. The prompts made above are still watching, so a question or
        // message from here would fail the test too.
        blank->Syntheisize();   // no model: nothing
        QV_VERIFY_PROMPTS(p);
    }

    // ---- resource allocation editors ------------------------------------------------

    void allocationEditorsNeedAnOpenAllocation_data() {
        QTest::addColumn<QString>("member");
        for (const char *m : {"AllotrixDependenciesForm", "AllotrixRisksForm"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void allocationEditorsNeedAnOpenAllocation() {
        QFETCH(QString, member);
        Application app;
        SessionPtr s = app.CreateSession();
        QvTest::Prompts p;
        try {
            if (member == "AllotrixDependenciesForm") s->AllotrixDependenciesForm();
            else s->AllotrixRisksForm();
            // QFAIL returns from the test, so the handler below runs just for a real error. The
            // failure must reach the host as an error with this text and not as a message box,
            // which the empty list of prompts proves.
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.message(), QStringLiteral("No resource allocation is open."));
        }
        QV_VERIFY_PROMPTS(p);
    }

    void groupWindowsClosedAnswerNothing() {
        Application app;
        SessionPtr s = app.CreateSession();
        QVERIFY(s->PairIndivForm().isNull());
        QVERIFY(s->RatIndivForm().isNull());
        QCOMPARE(s->ModelCurrentDataIndivAlternative().toInt(), 0);
        QvTest::Prompts p;
        // With no group window open these calls have nothing to act on. They must return without
        // an error or a question, and the calculations answer an invalid value.
        s->MoveDownInDataIndivAssessments();
        s->AssessDataIndividualsMoveTop();
        s->AssessPairwiseIndividualsMoveNextPair();
        s->AssessPairwiseIndividualsMovePriorPair();
        QVERIFY(!s->AssessPairwiseIndividualsCalculate().isValid());
        QVERIFY(!s->AssessDataIndividualsCalculate().isValid());
        QVERIFY(!s->AssessPairwiseIndividualsCalculateAndShowPriorities().isValid());
        QV_VERIFY_PROMPTS(p);
    }

    // The group ratings window of the session: opened, moved and closed
    // through the session's members, the other session untouched.
    void groupRatingsWindowOfTheSession() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        QvTest::Prompts p;
        // The query leaves out PIDs 0 and 1, so the group window works with the participants from
        // 2 upwards.
        modelOf(&h.t())->mPeopleActive = QStringLiteral("SELECT * FROM People WHERE PID > 1 ORDER BY PID");
        h.target->goDataView();
        h.target->setModelCurrentDataCoveringObjective(QStringLiteral("N5"));
        // The first alternative stands in row 2, so row 3 is the second one, and the window must
        // open on number 2.
        WindowParts::flxData(h.t())->setRow(3);
        p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        h.target->AssessDataIndividual();
        // A QPointer becomes null when its window is destroyed, so the test does not hold on to a
        // deleted one.
        QPointer<frmRatIndiv> w = h.target->RatIndivForm();
        QVERIFY(w);
        QVERIFY(w->attached());
        QVERIFY(h.other->RatIndivForm().isNull());
        QCOMPARE(h.target->ModelActiveWindow().toString(), QString("DATAINDIV"));
        QCOMPARE(h.target->ModelCurrentDataIndivAlternative().toInt(), 2);
        h.target->AssessDataIndividualsMoveTop();
        QCOMPARE(h.target->ModelCurrentDataIndivAlternative().toInt(), 1);
        h.target->AssessDataIndividualsMoveDown();
        QCOMPARE(h.target->ModelCurrentDataIndivAlternative().toInt(), 2);
        // This member has another name but the same effect as AssessDataIndividualsMoveTop, so it
        // must lead from 2 back to 1.
        h.target->MoveTopInDataIndivAssessments();
        QCOMPARE(h.target->ModelCurrentDataIndivAlternative().toInt(), 1);
        h.target->CloseDataIndiv();
        // Closing does not destroy the window at once. The pending deletion is carried out here,
        // before the answers for a closed window are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(h.target->ModelCurrentDataIndivAlternative().toInt(), 0);
        QCOMPARE(h.target->ModelActiveWindow().toString(), QString("DATAGRID"));
        h.target->MoveDownInDataIndivAssessments();   // closed: nothing
        QV_VERIFY_PROMPTS(p);
    }

    void groupPairwiseWindowOfTheSession_data() {
        // The column holds a plain int because the test's enum is not registered with Qt's type
        // system. The test casts it back.
        QTest::addColumn<int>("state");
        QTest::newRow("shown") << int(State::Loaded);
        QTest::newRow("hidden") << int(State::Hidden);
    }
    void groupPairwiseWindowOfTheSession() {
        QFETCH(int, state);
        Host h{State(state)};
        QVERIFY(h.ok);
        QvTest::Prompts p;
        modelOf(&h.t())->mPeopleActive = QStringLiteral("SELECT * FROM People WHERE PID > 1 ORDER BY PID");
        // The goal is selected first, since the comparison works on the pairs below the current
        // node.
        h.target->MoveToNodeID(QStringLiteral("N1"));
        // A shown window asks its user; a hidden one takes the default.
        if (State(state) == State::Loaded) p->expectMessage(Prompt::vbNo, "Weight judgments by participant priorities?");
        h.target->AssessPairwiseIndividuals();
        QPointer<frmPairIndiv> w = h.target->PairIndivForm();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w);
        QVERIFY(h.other->PairIndivForm().isNull());
        // The pair is read anew at each call. The window pointer is verified again after the first
        // move, because a move that closed the window would leave it null here.
        const auto pair = [&] { return qMakePair(w->mPairRow, w->mPairCol); };
        const auto first = pair();
        h.target->AssessPairwiseIndividualsMoveNextPair();
        QVERIFY(w);
        const auto second = pair();
        QVERIFY(second != first);
        h.target->AssessPairwiseIndividualsMovePriorPair();
        // One step forward and one back must end on the very pair the window opened with.
        QCOMPARE(pair(), first);
        // The unsaved state is cleared first, so the mark found further down stems from the
        // calculation and not from something earlier.
        modelOf(&h.t())->changes().setUnsavedByHand(false);
        QVERIFY(!h.target->AssessPairwiseIndividualsCalculateAndShowPriorities().isValid());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Calculating and showing the priorities closes the window as well, which is visible once
        // the pending deletion has run.
        QVERIFY(h.target->PairIndivForm().isNull());
        QVERIFY(modelOf(&h.t())->mEditsNotInWorkingCopy);
        QVERIFY(!modelOf(&h.o())->mEditsNotInWorkingCopy);
        QVERIFY(WindowParts::pCover(h.t())->isHidden());
        // Closed: the moves and the calculation find nothing to act on.
        h.target->AssessPairwiseIndividualsMoveNextPair();
        h.target->AssessPairwiseIndividualsCalculateAndShowPriorities();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!modelOf(&h.t())->mPromptAssumeOK);
    }

    void addingNobodyChangesNothing() {
        Host h{State::Loaded};
        QVERIFY(h.ok);
        QvTest::Prompts p;
        // Both numbers are taken before the calls: empty lists must add no participant and store
        // no revert point either.
        const int people = scalar(h.t(), "SELECT count(*) FROM People").toInt();
        const int points = modelOf(&h.t())->mcBackups.Count();
        QVERIFY(!h.target->AddPeople({}));
        h.target->AddPeopleAndSetDesignatedFields({}, {QStringLiteral("Wave")}, {2});
        // A participant is named here but no field, so there is nothing to change.
        h.target->ChangePersonDesignatedFields(2, {}, {});
        QCOMPARE(scalar(h.t(), "SELECT count(*) FROM People").toInt(), people);
        QCOMPARE(modelOf(&h.t())->mcBackups.Count(), points);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- new models from a list ---------------------------------------------------

    void newModelFromList_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("children");
        // The empty entry in the list is skipped: four entries make three children, in the order
        // given.
        QTest::newRow("objectives") << "m" << "O" << QStringList{"Cost", "", "Risk", "Time"} << "m.ahp" << "m.ahp"
                                    << QStringList{"Cost", "Risk", "Time"};
        // The kind must be a capital O for the list to be used. The path keeps its ending in
        // capitals, while the file looked for on disk is m.ahp.
        QTest::newRow("lower-case o adds nothing") << "m.AHP" << "o" << QStringList{"Cost"} << "m.AHP" << "m.ahp"
                                                   << QStringList{};
        // Another ending is not replaced: m.txt becomes m.txt.ahp.
        QTest::newRow("alternatives ignore the list") << "m.txt" << "A" << QStringList{"Cost"} << "m.txt.ahp"
                                                      << "m.txt.ahp" << QStringList{};
        // The failure is reported by a message, but the model exists all the same, with its goal
        // and no children. The checks below therefore apply to this row too.
        QTest::newRow("an empty list fails") << "m" << "O" << QStringList{} << "m.ahp" << "m.ahp" << QStringList{};
    }
    void newModelFromList() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QStringList, list);
        QFETCH(QString, expectedName);
        QFETCH(QString, file);
        QFETCH(QStringList, children);
        const QString dir = QvTest::tempPath(QStringLiteral("new%1").arg(serial()));
        QDir().mkpath(dir);
        Application app;
        SessionPtr s = app.CreateSession();
        QSignalSpy modelChanged(&app, &Application::SessionModelChanged);
        QvTest::Prompts p;
        if (kind == "O" && list.isEmpty()) p->expectMessage(Prompt::vbOK, "Operation failed");
        // The window's own word on the panes of a model without alternatives.
        if (kind == "A") p->expectMessage(Prompt::vbOK, "no active alternatives");
        // The variable is not constant because the member writes the completed path back into it:
        // "m" goes in, and the comparison below expects "m.ahp".
        QString path = dir + QLatin1Char('/') + name;
        s->NewModelFromList(path, QStringLiteral("Car"), kind, list);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(path, dir + QLatin1Char('/') + expectedName);
        QVERIFY(QFileInfo::exists(dir + QLatin1Char('/') + file));
        frmMain &w = *s->FormMain();
        QVERIFY(!s->ModelName().isEmpty());
        QVERIFY(!s->Invisible().toBool());
        QVERIFY(widgetOf(&w)->isVisible());
        const TreeNode goal = TreeViews::mtv(*modelOf(&w))->Nodes(QStringLiteral("N1"));
        QCOMPARE(goal.Text(), QString("Goal: Car"));
        QStringList names;
        // The children's names come from the node definitions, looked up by the tree's key, so
        // this also proves that the tree and the definitions belong together.
        for (const TreeNode &c : goal.ChildNodes()) names << modelOf(&w)->mcNodeDefs.Item(c.Key()).NodeName;
        QCOMPARE(names, children);
        // The signal may come more than once while a model is made, so at least one is asked for.
        // The first must carry this session's number.
        QVERIFY(modelChanged.count() >= 1);
        QCOMPARE(modelChanged.first().first().value<qint16>(), s->SessionID());
        s->ModelClose();
        app.EndSession(s);
    }

    // ---- each member on its own window ------------------------------------------

    void membersActOnTheirOwnWindow_data() {
        // Rows carry an index because the case itself holds functions and is not a type that Qt's
        // test table knows.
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
        // The prompts are made after Host, so the login question of a shown session is not counted
        // against the member.
        QvTest::Prompts p;   // no member here asks anything
        // An error thrown here is not caught and would fail the row. Cases in which an error is a
        // possible outcome wrap their member in keepError.
        c.call(*h.target);
        const QString failure = c.check(h, State(state));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QV_VERIFY_PROMPTS(p);
        // Checked for all members and states: none may leave the automatic answering switched on
        // in the target's window.
        QVERIFY(!modelOf(&h.t())->mPromptAssumeOK);
    }
};

QV_TEST_MAIN(tst_SessionMembers)

} // namespace tests_sessionmembers
#include "tst_sessionmembers.moc"
