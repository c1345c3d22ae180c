// The window's side of the participants: the switch between participants'
// instances (the save offer, the combo and its list of the model's
// participants in PID order, the picker, the tree frame's colour) and the
// password commands. The guards of edits in a combined instance, the
// recalculation and the propagation for every participant are the group
// commands' (GroupCommands_participants.cpp). The database work is in
// group/Participants.cpp.
#include "mainwindow/frmMain.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "common/clsColors.h"
#include "engine/EngineSupport.h"
#include "group/ParticipantAccess.h"
#include "group/Participants.h"
#include "group/ParticipantsView.h"
#include "group/frmPersonSwitch.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "model/ModelChanges.h"
#include "model/People.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QLayout>
#include <QTextEdit>
#include "hierarchy/ModelNodes.h"

namespace {

const QColor kBlack(0, 0, 0);

QStringList peopleNames(frmMain &m, QList<float> *pids = nullptr) {
    QStringList names;
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) return names;
    for (const Person &p : People::readPeople(*m.mAdoCn)) {
        names << p.PersonName;
        if (pids) *pids << float(p.PID);
    }
    return names;
}

void paint(QWidget *w, const QColor &c) {
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// ---- switching ----

bool frmMain::participantSwitchSaved(float newPID) {
    if (mNotSaved && mPID == 0 && newPID != 0) {
        // The facilitator's own work is kept without a question.
        if (fcnSaveAndContinueOrRevert(true) == Prompt::vbYes) mUserMadeChanges = false;
        if (mNotSaved && !mAppFilename.isEmpty()) return false;
    } else if (mNotSaved) {
        // Every user is asked: the rows shown would otherwise be replaced unsaved.
        const bool save = mPromptAssumeOK ||
                          Prompt::MsgBox(QStringLiteral("Do you wish to save changes you made for this participant? "),
                                         Prompt::vbYesNo | Prompt::vbDefaultButton2, QString(), this) == Prompt::vbYes;
        if (save) {
            subFileSave();
            // The save has said what failed; the participant shown stays with his rows.
            if (mNotSaved) return false;
        }
        changes().saved();
    }
    // Sensitivity windows show the participant they were opened for; group windows stay.
    subCloseAllSens();
    return true;
}

void frmMain::participantShown() {
    if (!mInsubFileLoad) {
        mMainToolbarSetTo.clear();
        const int tab = Tabs::currentTab(*this);
        if (tab == 0) SetMainToolbar(QStringLiteral("TREEVIEW"));
        else if (tab == 8) SetMainToolbar(QStringLiteral("ALTSDATA"));
    }
    // Documents are edited only in the facilitator's own instance.
    if (rtTVDoc) rtTVDoc->setReadOnly(true);
    Tabs::setToolVisible(*this, QStringLiteral("ID_EditRichTextCommands_2"), true);
    Tabs::setToolVisible(*this, QStringLiteral("ID_EditRichTextCommands_1"), mPID == 0);
    subSetTVHolderColor();
    // The load draws the tree itself once the model is read.
    if (mOpeningModel || !mtv) return;
    Guards::Quietly("subChangePerson: tree", [&] { subTVrefresh(); });
    Guards::Quietly("subChangePerson: focus", [&] { TreeSupport::focusTree(mtv); });
    Guards::Quietly("subChangePerson: selection", [&] {
        if (mtv->SelectedItem().isNull()) Tabs::selectFirst(*this);
    });
    Guards::Quietly("subChangePerson: document", [&] { loadDocument(Tabs::selectedKey(*this)); });
    Guards::Quietly("subChangePerson: priorities", [&] { updatePriorityTxts(); });
    Guards::Quietly("subChangePerson: focus", [&] {
        if (isActiveWindow() && mtv->isVisible() && Tabs::currentTab(*this) == 0) mtv->setFocus();
    });
}

void frmMain::cmbPerson_Click() {
    if (mIE) return;
    const QString text = Tabs::toolText(*this, QStringLiteral("ID_cmbPerson"));
    QList<float> pids;
    const QStringList names = peopleNames(*this, &pids);
    float pid = 0;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(text, Qt::CaseInsensitive) == 0) {
            pid = pids[i];
            break;
        }
    // A participant reaches another instance only with its password.
    if (!Participants::mayShowParticipant(*this, pid, true)) {
        reloadCmbPersonAndSetIndex();
        return;
    }
    QVariant p = double(pid);
    {
        FlagGuard<bool> load(mInsubFileLoad, true);
        subChangePerson(p);
    }
    // A switch that did not happen (the save failed) shows the participant shown again.
    if (mPID != pid) reloadCmbPersonAndSetIndex();
    setAppCaption();
    const int tab = Tabs::currentTab(*this);
    if (tab == 8) {
        subSwitchInAltDataGrid();
        SetMainToolbar(QStringLiteral("ALTSDATA"));
    } else if (tab == 0) {
        SetMainToolbar(QStringLiteral("TREEVIEW"));
    }
}

void frmMain::subPersonSwitch() {
    QList<float> pids;
    const QStringList names = peopleNames(*this, &pids);
    frmPersonSwitch picker(this);
    picker.setPeople(names, int(pids.indexOf(mPID)));
    mSwitchToPerson = Prompt::ExecDialog(picker, QStringLiteral("frmPersonSwitch")) == QDialog::Accepted ? qint16(picker.chosen())
                                                                                                         : qint16(-1);
    pCoverOn(true, false, QString());
    Guards::DoEvents(mCallFromDoEvents);
    if (!tlbMain || !tlbMain->ToolExists(QStringLiteral("ID_cmbPerson"))) {
        pCoverOn(false, false, QString());
        return;
    }
    ToolCombo combo = tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ComboBox();
    if (combo.ListIndex() >= 0) mPersonComboIndex = qint16(combo.ListIndex());
    if (mSwitchToPerson >= 0 && mSwitchToPerson < names.size()) {
        // The combo lists the same rows in the same order, so the position is
        // its index; a participant's combo lists fewer rows, found by name.
        const QString name = names[mSwitchToPerson];
        const bool samePositions = combo.ListCount() == names.size();
        for (int i = 0; i < combo.ListCount(); ++i)
            if (samePositions ? i == mSwitchToPerson : combo.List(i) == name) {
                {
                    FlagGuard<bool> program(mIE, true);
                    combo.setListIndex(i);
                }
                cmbPerson_Click();
                break;
            }
    }
    pCoverOn(false, false, QString());
}

void frmMain::subSetTVHolderColor() {
    const clsColors &c = clsColors::instance();
    QColor frame;
    if (mFacilitator)
        frame = mPID == 0 ? QColor(255, 255, 255) : clsColors::toColor(mIsCombinedChecked ? c.qvDarkYellow : c.qvLightBlue);
    else
        frame = clsColors::toColor(mIsCombinedChecked ? c.qvDarkRed : c.qvDarkBlue);
    const int border = mFacilitator && mPID == 0 ? 1 : 6;
    paint(vsELTVholder, frame);
    if (vsELTVholder && vsELTVholder->layout()) vsELTVholder->layout()->setContentsMargins(border, border, border, border);
    paint(vsELDataBottomRight, QApplication::palette().color(QPalette::Button));
}


// ---- passwords ----

namespace {

// One masked entry of at most 25 characters; false when the user cancelled.
bool askMasked(frmMain &m, const QString &prompt, const QString &title, QString &answer) {
    bool cancelled = false;
    answer = Prompt::InputBox(prompt, title, QString(), &cancelled, &m, true);
    if (cancelled || answer == QString(QChar(27))) return false;
    answer.truncate(25);
    return true;
}

} // namespace

void frmMain::mnuEditPassword_Click() {
    const bool facilitator = mPID == 0;
    const QString title = facilitator ? QStringLiteral("Facilitator Password") : QStringLiteral("Change Password");
    const QString first = facilitator ? QStringLiteral("Enter New Facilitator Password")
                                      : QStringLiteral("Enter New Password for: ") + Tabs::toolText(*this, QStringLiteral("ID_cmbPerson"));
    const QString second = facilitator ? QStringLiteral("Verify New Facilitator Password") : QStringLiteral("Verify New Password");
    for (;;) {
        QString entry, again;
        if (!askMasked(*this, first, title, entry)) return;
        if (!askMasked(*this, second, title, again)) return;
        if (entry == again) {
            Participants::setPassword(*this, mPID, entry);
            return;
        }
        Prompt::MsgBox(QStringLiteral("Doesn't match.  Try Again"), Prompt::vbOKCancel, QStringLiteral("Password Does Not Match"), this);
    }
}

// The switch to the combined participant that the combine commands make
// before they write the combined participant's judgments.
bool frmMain::subSaveAndSwitchToCombined() {
    if (mAdoCn && mAdoCn->isOpen()) Participants::touchCombinedParticipant(*this);
    mIE = true;
    changes().note(ModelChange::Participants);
    subFileSave();
    if (mNotSaved) {
        // The save said what failed; switching would drop the unsaved rows.
        mIE = false;
        return false;
    }
    // The combined participant is shown from here on: its rows, the session's
    // participant and the window's caption follow.
    mJdgChanged = true;
    mAltValuesChanged = true;
    mIE = false;
    QVariant combined = 1.0;
    subChangePerson(combined);
    setAppCaption();
    mPeopleUpdated = true;
    return true;
}

// ---- the participant combo of the toolbar: the one shown selected ----

void frmMain::reloadCmbPersonAndSetIndex() {
    const QString key = QStringLiteral("ID_cmbPerson");
    if (!tlbMain || !tlbMain->ToolExists(key) || !mAdoCn || !mAdoCn->isOpen()) return;
    FlagGuard<bool> program(mIE, true);
    FlagGuard<bool> notTheUser(mStateWasChangedByUser, false);
    Tool person = tlbMain->Tools(key);
    ToolCombo combo = person.ComboBox();
    person.setVisible(false);
    int selected = 0;
    QStringList names;
    for (const Person &p : People::readPeople(*mAdoCn)) {
        const float pid = float(p.PID);
        if (pid == mPID) {
            mIsCombinedChecked = p.Combined;
            selected = int(names.size());
        }
        // A participant user sees the facilitator's row only once the facilitator has worked in it.
        const bool shown = mFacilitator || mPID == 0 || pid != 0 || !p.LastChanged.isNull();
        if (!shown) continue;
        names << p.PersonName;
    }
    // The list goes in whole: filled name by name, the box would be refilled once for every participant.
    combo.setItems(names);
    if (!names.isEmpty()) combo.setListIndex(selected);
    person.setVisible(true);
    // A new participant shown, or a changed list, gives the tree or the data grid their tools again.
    if (ParticipantsView::gPeopleListChanged || selected != mPersonComboIndex) {
        const int tab = Tab1 ? Tab1->CurrTab() : 0;
        if (tab == 0 || tab == 8) {
            mDontRefreshToolbar = false;
            SetMainToolbar(tab == 0 ? QStringLiteral("TREEVIEW") : QStringLiteral("ALTSDATA"));
            mDontRefreshToolbar = true;
        }
        ParticipantsView::gPeopleListChanged = false;
    }
}
