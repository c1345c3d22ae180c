// The main window's members that add participants, copy one participant's
// judgments and data to another and replicate the data shown to everyone.
// The rows are written by group/Participants.h, each change in one
// transaction; these members ask, take the revert copy and refresh. Also the
// window's side of the participants table: the participants window and the
// table on the participants tab.
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "group/Participants.h"
#include "group/ParticipantsView.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "model/ModelChanges.h"

#include <QBoxLayout>
#include <QStackedWidget>

namespace {

QStringList namesOf(const QVariantList &items) {
    QStringList out;
    for (const QVariant &v : items) out << v.toString();
    return out;
}

bool isList(const QVariant &v) {
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

// The fields for one participant: the j-th name with the j-th value; a value
// that is missing skips its field.
QList<Participants::FieldValue> fieldsOf(const QVariantList &names, const QVariantList &values) {
    QList<Participants::FieldValue> out;
    for (int j = 0; j < names.size() && j < values.size(); ++j) out.append({names.at(j).toString(), values.at(j)});
    return out;
}

int firstNewPID(const frmMain &m) { return m.mNextPersonID == 1 ? 2 : m.mNextPersonID; }

} // namespace

void frmMain::subKeypadLimitMessage(int fromPID, int toPID, QWidget *owner) {
    if (fromPID <= Participants::kHighestKeypad + 1 && toPID >= Participants::kHighestKeypad + 1)
        Prompt::MsgBox(QStringLiteral("Only keypad numbers up to 250 can be used"), Prompt::vbOKOnly, QStringLiteral("Quorvane"),
                       owner ? owner : this);
}

qint16 frmMain::QvcCopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData) {
    // The copy is made from the database: the participant shown is saved first.
    if (fromPID == mPID && mNotSaved) {
        subFileSave();
        if (mNotSaved) throw QvError(QvError::Generic, QStringLiteral("The model could not be saved: no participant was copied."));
    }
    const int pid = firstNewPID(*this);
    subKeypadLimitMessage(pid, pid);
    Participants::NewPeople add;
    add.names = {ToName};
    add.copyFrom = fromPID;
    const QList<Participants::FieldValue> carried = Participants::copiedFields(*this, fromPID);
    add.fields = [carried](int) { return carried; };
    add.copyJudgments = bcopyJudgments;
    add.copyData = bcopyData;
    const QList<int> pids = Participants::addPeople(*this, add);
    if (auto *p = mcProperties.Find(QStringLiteral("NextPersonID"))) p->Value = QString::number(mNextPersonID);
    changes().note(ModelChange::Participants);
    mPeopleUpdated = true;
    return qint16(pids.value(0));
}

void frmMain::QvcAddPeople(const QVariantList &colOfPeople) {
    if (colOfPeople.isEmpty()) return;
    const int first = firstNewPID(*this);
    subKeypadLimitMessage(first, first + int(colOfPeople.size()) - 1);
    Participants::NewPeople add;
    add.names = namesOf(colOfPeople);
    Participants::addPeople(*this, add);
    changes().note(ModelChange::Participants);
    mPeopleUpdated = true;
}

void frmMain::QvcAddPeopleAndSetDesignatedFields(const QVariantList &colOfPeople, const QVariantList &colOfFieldNames,
                                                 const QVariantList &colOfFieldValues) {
    if (colOfPeople.isEmpty()) return;
    const int first = firstNewPID(*this);
    subKeypadLimitMessage(first, first + int(colOfPeople.size()) - 1);
    // One list of values for everyone, or one list per participant: the first item tells.
    const bool perPerson = !colOfFieldValues.isEmpty() && isList(colOfFieldValues.first());
    Participants::NewPeople add;
    add.names = namesOf(colOfPeople);
    add.fields = [&](int i) {
        if (!perPerson) return fieldsOf(colOfFieldNames, colOfFieldValues);
        return i < colOfFieldValues.size() ? fieldsOf(colOfFieldNames, colOfFieldValues.at(i).toList())
                                           : QList<Participants::FieldValue>();
    };
    Participants::addPeople(*this, add);
    changes().note(ModelChange::Participants);
    mPeopleUpdated = true;
    if (mFrmPeople) mFrmPeople->view->refresh();
}

void frmMain::QvcChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) {
    Participants::setPersonFields(*this, float(PID), fieldsOf(colOfFieldNames, colOfFieldValues));
    mPeopleUpdated = true;
    if (mFrmPeople) mFrmPeople->view->refresh();
}

void frmMain::mnuEditReplicateData_Click() {
    if (Prompt::MsgBox(QStringLiteral("This will replace all data and values for each participant.  Proceed?"),
                       Prompt::vbOKCancel | Prompt::vbDefaultButton2, QStringLiteral("Replicate Data"), this) != Prompt::vbOK)
        return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before replicating all data and values for each participant"), QStringLiteral("The replication")))
        return;
    clsMousePointer pointer;
    pointer.SetCursor();
    Participants::replicateData(*this);
}

// ---- the participants table ----

void frmMain::mnuGoPeople_Click() {
    // A new window each time; the earlier one, if any, is let go.
    if (mFrmPeople) mFrmPeople->deleteLater();
    mFrmPeople = new frmPeople(*this, this);
    mFrmPeople->loadWindow();
    Prompt::ExecDialog(*mFrmPeople, QStringLiteral("frmPeople"));
    if (mFrmPeople) mFrmPeople->unloadWindow();
}

frmPeople *frmMain::QvcPeopleTableLoad() {
    if (!mFrmPeople) {
        mFrmPeople = new frmPeople(*this, this);
        mFrmPeople->loadWindow();
    }
    return mFrmPeople;
}

// The participants window stays loaded, hidden, after it closes or after a
// report or a host loaded it; it shows the model it was loaded for, so a
// model that replaces that one lets it go (a report would otherwise list the
// earlier model's participants). A window on screen is the user's: it goes
// with its own close.
void subLetGoOfKeptPeopleWindow(frmMain &m) {
    if (m.mFrmPeople && !m.mFrmPeople->isVisible()) {
        m.mFrmPeople->deleteLater();
        m.mFrmPeople = nullptr;
    }
    if (!m.mFrmPeople) m.mfrmPeopleLoaded = false;
}

frmPeople *frmMain::QvcPeopleTableShow() {
    frmPeople *w = QvcPeopleTableLoad();
    w->show();
    return w;
}

void frmMain::QvcPeopleTableUnload() {
    if (!mFrmPeople) return;
    mFrmPeople->hide();
    mFrmPeople->unloadWindow();
}

void frmMain::subShowParticipantsTab() {
    if (!TabPages || TabPages->count() < 12) return;
    if (!mPeopleTab) {
        QWidget *page = TabPages->widget(11);
        mPeopleTab = new ParticipantsView(*this, page);
        auto *l = qobject_cast<QBoxLayout *>(page->layout());
        if (!l) l = new QVBoxLayout(page);
        l->addWidget(mPeopleTab, 1);
        // The tab has no window to close; Close leaves for the model view.
        connect(mPeopleTab, &ParticipantsView::closeRequested, this, [this] { mnuGoModelView_Click(); });
    }
    mPeopleTab->mPIDWhenOpened = mPID;
    Guards::Quietly("subShowParticipantsTab", [this] { mPeopleTab->showTable(); });
}
