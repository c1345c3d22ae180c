// The group commands that add participants, copy one participant's
// judgments and data to another and replicate the data shown to everyone.
// The rows are written by group/Participants.h, each change in one
// transaction; these commands ask, take the revert copy and refresh. Also the
// participants table: the participants window and the table on the
// participants tab.
#include "group/GroupCommands.h"

#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "group/GroupHost.h"
#include "group/Participants.h"
#include "group/ParticipantsView.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "model/ops/GroupEdits.h"
#include "platform/db/Connection.h"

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

int firstNewPID(const ModelContext &m) { return ModelFields::nextPersonID(m) == 1 ? 2 : ModelFields::nextPersonID(m); }

} // namespace

void GroupCommands::subKeypadLimitMessage(int fromPID, int toPID, QWidget *owner) {
    if (fromPID <= Participants::kHighestKeypad + 1 && toPID >= Participants::kHighestKeypad + 1)
        Prompt::MsgBox(QStringLiteral("Only keypad numbers up to 250 can be used"), Prompt::vbOKOnly, QStringLiteral("Quorvane"),
                       owner ? owner : w.frmMainWidget());
}

qint16 GroupCommands::QvcCopyPerson(float fromPID, const QString &ToName, bool bcopyJudgments, bool bcopyData) {
    // The copy is made from the database: the participant shown is saved first.
    if (fromPID == ModelFields::pid(m) && ModelFields::editsNotInWorkingCopy(m)) {
        ModelFields::saveIntoWorkingCopy(m);
        if (ModelFields::editsNotInWorkingCopy(m)) throw QvError(QvError::Generic, QStringLiteral("The model could not be saved: no participant was copied."));
    }
    const int pid = firstNewPID(m);
    subKeypadLimitMessage(pid, pid);
    Participants::NewPeople add;
    add.names = {ToName};
    add.copyFrom = fromPID;
    const QList<Participants::FieldValue> carried = Participants::copiedFields(m, fromPID);
    add.fields = [carried](int) { return carried; };
    add.copyJudgments = bcopyJudgments;
    add.copyData = bcopyData;
    const QList<int> pids = Participants::addPeople(m, add);
    GroupEdits::setExistingProperty(m, QStringLiteral("NextPersonID"), QString::number(ModelFields::nextPersonID(m)));
    ModelFields::peopleUpdated(m) = true;
    return qint16(pids.value(0));
}

void GroupCommands::QvcAddPeople(const QVariantList &colOfPeople) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    if (colOfPeople.isEmpty()) return;
    const int first = firstNewPID(m);
    subKeypadLimitMessage(first, first + int(colOfPeople.size()) - 1);
    Participants::NewPeople add;
    add.names = namesOf(colOfPeople);
    Participants::addPeople(m, add);
    ModelFields::peopleUpdated(m) = true;
}

void GroupCommands::QvcAddPeopleAndSetDesignatedFields(const QVariantList &colOfPeople, const QVariantList &colOfFieldNames,
                                                       const QVariantList &colOfFieldValues) {
    if (colOfPeople.isEmpty()) return;
    const int first = firstNewPID(m);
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
    // An open participants table follows the addition.
    Participants::addPeople(m, add);
    ModelFields::peopleUpdated(m) = true;
}

void GroupCommands::QvcChangePersonDesignatedFields(int PID, const QVariantList &colOfFieldNames, const QVariantList &colOfFieldValues) {
    Participants::setPersonFields(m, float(PID), fieldsOf(colOfFieldNames, colOfFieldValues));
    ModelFields::peopleUpdated(m) = true;
}

void GroupCommands::mnuEditReplicateData_Click() {
    if (Prompt::MsgBox(QStringLiteral("This will replace all data and values for each participant.  Proceed?"),
                       Prompt::vbOKCancel | Prompt::vbDefaultButton2, QStringLiteral("Replicate Data"), w.frmMainWidget()) != Prompt::vbOK)
        return;
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before replicating all data and values for each participant"), QStringLiteral("The replication")))
        return;
    clsMousePointer pointer;
    pointer.SetCursor();
    Participants::replicateData(m);
}

// ---- the participants table ----

void GroupCommands::mnuGoPeople_Click() {
    // A new window each time; the earlier one, if any, is let go.
    if (frmPeople *earlier = w.mFrmPeople()) earlier->deleteLater();
    w.newPeopleWindow()->loadWindow();
    Prompt::ExecDialog(*w.mFrmPeople(), QStringLiteral("frmPeople"));
    if (frmPeople *people = w.mFrmPeople()) people->unloadWindow();
}

frmPeople *GroupCommands::QvcPeopleTableLoad() {
    if (!w.mFrmPeople()) w.newPeopleWindow()->loadWindow();
    return w.mFrmPeople();
}

// The participants window stays loaded, hidden, after it closes or after a
// report or a host loaded it; it shows the model it was loaded for, so a
// model that replaces that one lets it go (a report would otherwise list the
// earlier model's participants). A window on screen is the user's: it goes
// with its own close.
void GroupCommands::subLetGoOfKeptPeopleWindow() {
    if (frmPeople *kept = w.mFrmPeople(); kept && !kept->isVisible()) {
        kept->deleteLater();
        w.setFrmPeople(nullptr);
    }
    if (!w.mFrmPeople()) w.setPeopleLoaded(false);
}

frmPeople *GroupCommands::QvcPeopleTableShow() {
    frmPeople *people = QvcPeopleTableLoad();
    people->show();
    return people;
}

void GroupCommands::QvcPeopleTableUnload() {
    frmPeople *people = w.mFrmPeople();
    if (!people) return;
    people->hide();
    people->unloadWindow();
}

void GroupCommands::takeOpenParticipantsEntry() {
    if (frmPeople *people = w.mFrmPeople(); people && people->view) people->view->takeOpenEntry();
    if (mPeopleTab) mPeopleTab->takeOpenEntry();
}

void GroupCommands::subShowParticipantsTab() {
    QStackedWidget *TabPages = w.TabPages();
    if (!TabPages || TabPages->count() < 12) return;
    if (!mPeopleTab) {
        QWidget *page = TabPages->widget(11);
        mPeopleTab = w.newParticipantsView(page);
        auto *l = qobject_cast<QBoxLayout *>(page->layout());
        if (!l) l = new QVBoxLayout(page);
        l->addWidget(mPeopleTab, 1);
        // The tab has no window to close; Close leaves for the model view.
        GroupHost *host = &w;
        QObject::connect(mPeopleTab, &ParticipantsView::closeRequested, w.frmMainWidget(), [host] { host->mnuGoModelView_Click(); });
    }
    mPeopleTab->mPIDWhenOpened = ModelFields::pid(m);
    Guards::Quietly("subShowParticipantsTab", [this] { mPeopleTab->showTable(); });
}
