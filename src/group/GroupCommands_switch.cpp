// The group commands' side of the participants: the switch between
// participants' instances (the save offer, the combo and its list of the
// model's participants in PID order, the picker, the tree frame's colour) and
// the password commands. The guards of edits in a combined instance, the
// recalculation and the propagation for every participant are in
// GroupCommands_participants.cpp. The database work is in
// group/Participants.cpp.
#include "group/GroupCommands.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/clsColors.h"
#include "engine/EngineSupport.h"
#include "group/GroupHost.h"
#include "group/ParticipantAccess.h"
#include "group/Participants.h"
#include "group/ParticipantsView.h"
#include "group/frmPersonSwitch.h"
#include "hierarchy/TreeSupport.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/GroupEdits.h"
#include "model/People.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QLayout>
#include <QTextEdit>

namespace {

const QColor kBlack(0, 0, 0);

QStringList peopleNames(ModelContext &m, QList<float> *pids = nullptr) {
    QStringList names;
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) return names;
    for (const Person &p : People::readPeople(*m.mAdoCn)) {
        names << p.PersonName;
        if (pids) *pids << float(p.PID);
    }
    return names;
}

// The rows the participant combo lists, in its order: a participant user
// sees the facilitator's row only once the facilitator has worked in it.
struct ComboPeople {
    QStringList names;
    QList<float> pids;
    QList<bool> combined;
};
ComboPeople comboPeople(const ModelContext &m) {
    ComboPeople out;
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) return out;
    for (const Person &p : People::readPeople(*m.mAdoCn)) {
        const float pid = float(p.PID);
        const bool shown = m.mFacilitator || m.mPID == 0 || pid != 0 || !p.LastChanged.isNull();
        if (!shown) continue;
        out.names << p.PersonName;
        out.pids << pid;
        out.combined << p.Combined;
    }
    return out;
}

const QString kPersonCombo = QStringLiteral("ID_cmbPerson");

void paint(QWidget *w, const QColor &c) {
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// ---- switching ----

bool GroupCommands::participantSwitchSaved(float newPID) {
    // While a group window is open the main window works for the combined
    // participant: the window writes its means into what the main window
    // shows, so another participant shown would take them as his own.
    if (newPID != m.mPID && newPID != 1 && (w.mfrmPairIndivLoaded() || w.mfrmRatIndivLoaded())) {
        // The refusal is read over the panes it is about, not over the wait cover.
        if (w.coverVisible()) w.pCoverOn(false);
        Prompt::MsgBox(QStringLiteral("Close the group window before you show another participant: while it is open the main "
                                      "window shows the combined participant."),
                       Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return false;
    }
    if (m.mEditsNotInWorkingCopy && m.mPID == 0 && newPID != 0) {
        // The facilitator's own work is kept without a question, in the
        // working copy: the model file waits for the user's save.
        m.subSaveIntoWorkingCopy();
        if (m.mEditsNotInWorkingCopy && !m.mAppFilename.isEmpty()) return false;
    } else if (m.mEditsNotInWorkingCopy) {
        // Every user is asked: the rows shown would otherwise be replaced unsaved.
        const bool save = m.mPromptAssumeOK ||
                          Prompt::MsgBox(QStringLiteral("Do you wish to save changes you made for this participant? "),
                                         Prompt::vbYesNo | Prompt::vbDefaultButton2, QString(), w.frmMainWidget()) == Prompt::vbYes;
        if (save) {
            m.subSaveIntoWorkingCopy();
            // The save has said what failed; the participant shown stays with his rows.
            if (m.mEditsNotInWorkingCopy) return false;
        }
        m.changes().saved();
    }
    // Sensitivity windows show the participant they were opened for.
    w.subCloseAllSens();
    return true;
}

void GroupCommands::participantShown() {
    if (!m.mInsubFileLoad) {
        w.forgetMainToolbarMode();
        const int tab = w.currentTab();
        if (tab == 0) w.SetMainToolbar(QStringLiteral("TREEVIEW"));
        else if (tab == 8) w.SetMainToolbar(QStringLiteral("ALTSDATA"));
    }
    // Documents are edited only in the facilitator's own instance.
    if (QTextEdit *rtTVDoc = w.rtTVDoc()) rtTVDoc->setReadOnly(true);
    w.setToolVisible(QStringLiteral("ID_EditRichTextCommands_2"), true);
    w.setToolVisible(QStringLiteral("ID_EditRichTextCommands_1"), m.mPID == 0);
    subSetTVHolderColor();
    // The load draws the tree itself once the model is read.
    TreeControl *&mtv = TreeViews::mtv(m);
    if (m.mOpeningModel || !mtv) return;
    Guards::Quietly("subChangePerson: tree", [&] { w.subTVrefresh(); });
    Guards::Quietly("subChangePerson: focus", [&] { TreeSupport::focusTree(mtv); });
    Guards::Quietly("subChangePerson: selection", [&] {
        if (mtv->SelectedItem().isNull()) w.selectFirst();
    });
    Guards::Quietly("subChangePerson: document", [&] { w.loadDocument(w.selectedKey()); });
    Guards::Quietly("subChangePerson: priorities", [&] { w.updatePriorityTxts(); });
    Guards::Quietly("subChangePerson: focus", [&] {
        if (w.isActiveWindow() && mtv->isVisible() && w.currentTab() == 0) mtv->setFocus();
    });
}

void GroupCommands::cmbPerson_Click() {
    if (m.mIE) return;
    const QString text = w.toolText(kPersonCombo);
    float pid = 0;
    // The place picked in the list says who, so that two participants of one
    // name are told apart; a name typed is looked up.
    ToolbarControl *tlbMain = w.tlbMain();
    const int at = tlbMain && tlbMain->ToolExists(kPersonCombo) ? tlbMain->Tools(kPersonCombo).ComboBox().ListIndex() : -1;
    const ComboPeople listed = comboPeople(m);
    if (at >= 0 && at < listed.names.size() && listed.names[at].compare(text, Qt::CaseInsensitive) == 0) {
        pid = listed.pids[at];
    } else {
        QList<float> pids;
        const QStringList names = peopleNames(m, &pids);
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(text, Qt::CaseInsensitive) == 0) {
                pid = pids[i];
                break;
            }
    }
    // A participant reaches another instance only with its password.
    if (!Participants::mayShowParticipant(m, pid, true)) {
        reloadCmbPersonAndSetIndex();
        return;
    }
    QVariant p = double(pid);
    {
        FlagGuard<bool> load(m.mInsubFileLoad, true);
        m.subChangePerson(p);
    }
    // A switch that did not happen (the save failed) shows the participant shown again.
    if (m.mPID != pid) reloadCmbPersonAndSetIndex();
    w.setAppCaption();
    const int tab = w.currentTab();
    if (tab == 8) {
        w.subSwitchInAltDataGrid();
        w.SetMainToolbar(QStringLiteral("ALTSDATA"));
    } else if (tab == 0) {
        w.SetMainToolbar(QStringLiteral("TREEVIEW"));
    }
}

void GroupCommands::subPersonSwitch() {
    QList<float> pids;
    const QStringList names = peopleNames(m, &pids);
    frmPersonSwitch picker(w.frmMainWidget());
    picker.setPeople(names, int(pids.indexOf(m.mPID)));
    mSwitchToPerson = Prompt::ExecDialog(picker, QStringLiteral("frmPersonSwitch")) == QDialog::Accepted ? qint16(picker.chosen())
                                                                                                         : qint16(-1);
    w.pCoverOn(true, false, QString());
    Guards::DoEvents(m.mCallFromDoEvents);
    ToolbarControl *tlbMain = w.tlbMain();
    if (!tlbMain || !tlbMain->ToolExists(QStringLiteral("ID_cmbPerson"))) {
        w.pCoverOn(false, false, QString());
        return;
    }
    ToolCombo combo = tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ComboBox();
    if (combo.ListIndex() >= 0) w.setPersonComboIndex(qint16(combo.ListIndex()));
    if (mSwitchToPerson >= 0 && mSwitchToPerson < names.size()) {
        // The participant picked is found in the combo's rows by his number:
        // a participant's combo lists fewer rows, and names may repeat.
        const ComboPeople listed = comboPeople(m);
        const int i = listed.names == combo.Items() ? int(listed.pids.indexOf(pids[mSwitchToPerson]))
                                                    : int(combo.Items().indexOf(names[mSwitchToPerson]));
        if (i >= 0) {
            {
                FlagGuard<bool> program(m.mIE, true);
                combo.setListIndex(i);
            }
            cmbPerson_Click();
        }
    }
    w.pCoverOn(false, false, QString());
}

void GroupCommands::subSetTVHolderColor() {
    const clsColors &c = clsColors::instance();
    QColor frame;
    if (m.mFacilitator)
        frame = m.mPID == 0 ? QColor(255, 255, 255) : clsColors::toColor(m.mIsCombinedChecked ? c.qvDarkYellow : c.qvLightBlue);
    else
        frame = clsColors::toColor(m.mIsCombinedChecked ? c.qvDarkRed : c.qvDarkBlue);
    const int border = m.mFacilitator && m.mPID == 0 ? 1 : 6;
    QWidget *vsELTVholder = w.vsELTVholder();
    paint(vsELTVholder, frame);
    if (vsELTVholder && vsELTVholder->layout()) vsELTVholder->layout()->setContentsMargins(border, border, border, border);
    paint(w.vsELDataBottomRight(), QApplication::palette().color(QPalette::Button));
}


// ---- passwords ----

namespace {

// One masked entry of at most 25 characters; false when the user cancelled.
bool askMasked(QWidget *owner, const QString &prompt, const QString &title, QString &answer) {
    bool cancelled = false;
    answer = Prompt::InputBox(prompt, title, QString(), &cancelled, owner, true);
    if (cancelled || answer == QString(QChar(27))) return false;
    answer.truncate(25);
    return true;
}

} // namespace

void GroupCommands::mnuEditPassword_Click() {
    const bool facilitator = m.mPID == 0;
    const QString title = facilitator ? QStringLiteral("Facilitator Password") : QStringLiteral("Change Password");
    const QString first = facilitator ? QStringLiteral("Enter New Facilitator Password")
                                      : QStringLiteral("Enter New Password for: ") + w.toolText(QStringLiteral("ID_cmbPerson"));
    const QString second = facilitator ? QStringLiteral("Verify New Facilitator Password") : QStringLiteral("Verify New Password");
    for (;;) {
        QString entry, again;
        if (!askMasked(w.frmMainWidget(), first, title, entry)) return;
        if (!askMasked(w.frmMainWidget(), second, title, again)) return;
        if (entry == again) {
            Participants::setPassword(m, m.mPID, entry);
            return;
        }
        Prompt::MsgBox(QStringLiteral("Doesn't match.  Try Again"), Prompt::vbOKCancel, QStringLiteral("Password Does Not Match"),
                       w.frmMainWidget());
    }
}

// The switch to the combined participant that the combine commands make
// before they write the combined participant's judgments.
bool GroupCommands::subSaveAndSwitchToCombined() {
    // Without an open model there is no combined participant to save or show.
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) return false;
    // Dating the combined participant notes its change, so the save below writes.
    Participants::touchCombinedParticipant(m);
    m.mIE = true;
    m.subSaveIntoWorkingCopy();
    if (m.mEditsNotInWorkingCopy) {
        // The save said what failed; switching would drop the unsaved rows.
        m.mIE = false;
        return false;
    }
    // The combined participant is shown from here on: its rows, the session's
    // participant and the window's caption follow.
    m.mIE = false;
    GroupEdits::showCombinedForCombining(m);
    w.setAppCaption();
    m.mPeopleUpdated = true;
    return true;
}

// ---- the participant combo of the toolbar: the one shown selected ----

void GroupCommands::reloadCmbPersonAndSetIndex() {
    const QString key = QStringLiteral("ID_cmbPerson");
    ToolbarControl *tlbMain = w.tlbMain();
    if (!tlbMain || !tlbMain->ToolExists(key) || !m.mAdoCn || !m.mAdoCn->isOpen()) return;
    FlagGuard<bool> program(m.mIE, true);
    FlagGuard<bool> notTheUser(m.mStateWasChangedByUser, false);
    Tool person = tlbMain->Tools(key);
    ToolCombo combo = person.ComboBox();
    person.setVisible(false);
    const ComboPeople listed = comboPeople(m);
    const QStringList &names = listed.names;
    int selected = int(listed.pids.indexOf(m.mPID));
    if (selected >= 0) m.mIsCombinedChecked = listed.combined[selected];
    else selected = 0;
    // The list goes in whole: filled name by name, the box would be refilled once for every participant.
    combo.setItems(names);
    if (!names.isEmpty()) combo.setListIndex(selected);
    person.setVisible(true);
    // A new participant shown, or a changed list, gives the tree or the data grid their tools again.
    if (ParticipantsView::gPeopleListChanged || selected != w.mPersonComboIndex()) {
        const int tab = w.Tab1() ? w.Tab1()->CurrTab() : 0;
        if (tab == 0 || tab == 8) {
            w.setDontRefreshToolbar(false);
            w.SetMainToolbar(tab == 0 ? QStringLiteral("TREEVIEW") : QStringLiteral("ALTSDATA"));
            w.setDontRefreshToolbar(true);
        }
        ParticipantsView::gPeopleListChanged = false;
    }
}
