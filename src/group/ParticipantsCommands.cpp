// The participants table's Edit commands: adding participants, copying a
// participant to new ones or his judgments and data onto existing ones,
// deleting participants, enabling group use, and the table as text. The rows
// are written by group/Participants.h, each command's writes in one
// transaction; here the questions, the revert copy and the refresh.
#include "group/ParticipantsView.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/MBform.h"
#include "common/clsMousePointer.h"
#include "group/Participants.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/People.h"
#include "model/SqlChecks.h"
#include "model/ops/GroupEdits.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>

namespace {

// The leading number of an answer ("3x" is 3), 0 when it has none.
double leadingValue(const QString &s) {
    static const QRegularExpression num(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const auto mt = num.match(s);
    return mt.hasMatch() ? mt.captured(0).trimmed().toDouble() : 0.0;
}

// A count typed by the user, rounded half to even; 0 for anything else.
int countOf(const QString &answer) {
    const QString t = answer.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    if (!ok || v < 0.5) return 0;
    try {
        return Conv::CLng(v);
    } catch (const QvError &) {
        return 0;   // beyond a whole number's range: no count at all
    }
}

// A count typed that is no whole number of 1 or more: nothing is added, and
// the user is told so (an empty answer or Cancel is no count and says nothing).
void refuseCount(const QString &answer, QWidget *owner) {
    Prompt::MsgBox(QStringLiteral("\"%1\" is not a number of participants: type a whole number of 1 or more. No participant was added.")
                       .arg(answer.trimmed()),
                   Prompt::vbOKOnly, QString(), owner);
}

QStringList generatedNames(int first, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QStringLiteral("P%1").arg(first + i);
    return out;
}

struct Listed {
    float pid;
    QString name;
};

} // namespace

// ---- helpers of the commands ----------------------------------------------------

namespace {

// The rows the participants query lists, in its order.
QList<Listed> listedPeople(ModelContext &model) {
    QList<Listed> out;
    const QString sql = SqlChecks::activePeopleQuery(model.mPeopleActive, SqlChecks::NoPeopleQuery::Everyone);
    db::Recordset rs;
    SqlChecks::openPeopleQuery(rs, sql, *model.mAdoCn);
    for (; !rs.eof(); rs.MoveNext())
        out.append({rs.value(QStringLiteral("PID")).toFloat(), rs.value(QStringLiteral("PersonName")).toString()});
    return out;
}

// One menu command of the table: one ModelChanges::Command, and the table
// drawn as it ends.
class OwnCommand {
public:
    OwnCommand(ParticipantsView &view, ModelContext &m) : mView(view), mCommand(m.changes()) {}
    ~OwnCommand() { mView.drawChangesNow(); }
    OwnCommand(const OwnCommand &) = delete;
    OwnCommand &operator=(const OwnCommand &) = delete;

private:
    ParticipantsView &mView;
    const ModelChanges::Command mCommand;
};

// Makes a command's writes to the participants; a failure is shown and gives
// false. Once written (the write notes its own change, and the table follows
// it when the command is done), the list is marked changed.
template <typename Write>
bool peopleWritten(ParticipantsView &view, Write write) {
    try {
        write();
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly | Prompt::vbExclamation, QString(), &view);
        return false;
    }
    ParticipantsView::gPeopleListChanged = true;
    return true;
}

// Adds n participants named after their numbers (with the copies add asks
// for), says when the numbers pass the last keypad, and shows the table
// again. False when nothing was added; the message has been shown.
bool addNumberedPeople(ParticipantsView &view, ModelContext &model, GroupWindowHost &host, int n, Participants::NewPeople add) {
    const int first = model.mNextPersonID == 1 ? 2 : model.mNextPersonID;
    host.subKeypadLimitMessage(first, first + n - 1, &view);
    add.names = generatedNames(first, n);
    if (!peopleWritten(view, [&] { Participants::addPeople(model, add); })) return false;
    model.mPeopleUpdated = true;
    return true;
}

} // namespace

// ---- adding ------------------------------------------------------------------------

void ParticipantsView::mnuEditAddNPeople_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    // The table is drawn once, when the command is done.
    const OwnCommand command(*this, m);
    if (!m.mAdoCn) return;
    const QString answer = Prompt::InputBox(QStringLiteral("Enter number of Participants to add"), QStringLiteral("Adding Participants"),
                                            QString(), nullptr, this);
    const int n = countOf(answer);
    if (n < 1) {
        if (!answer.trimmed().isEmpty()) refuseCount(answer, this);
        return;
    }
    clsMousePointer pointer;
    pointer.SetCursor();
    if (addNumberedPeople(*this, m, *mHost, n, {})) emit peopleChanged();
}

void ParticipantsView::mnuEditCopytoNpeople_Click() {
    // The table is drawn once, when the command is done.
    const OwnCommand command(*this, m);
    ModelContext &model = m;
    if (!model.mAdoCn) return;
    const int row = gridPeople->Row();
    if (row < 1 || row >= gridPeople->Rows()) {
        Prompt::MsgBox(QStringLiteral("Select one or more people first."), Prompt::vbOKOnly, QString(), this);
        return;
    }
    const float source = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PID"))).toFloat();
    const QString name = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PersonName")));
    if (source != 0 && Prompt::MsgBox(QStringLiteral("Copy from ") + name + QStringLiteral("?"), Prompt::vbYesNo,
                                      QStringLiteral("Copy from..."), this) != Prompt::vbYes)
        return;
    const QString answer = Prompt::InputBox(QStringLiteral("How many copies?"), QString(), QString(), nullptr, this);
    const int n = countOf(answer);
    if (n < 1 && !answer.trimmed().isEmpty()) {
        refuseCount(answer, this);
        return;
    }
    if (n >= 1) {
        // The copy is made from the database: the participant shown is saved first.
        if (source == model.mPID && model.mEditsNotInWorkingCopy) {
            model.subSaveIntoWorkingCopy();
            if (model.mEditsNotInWorkingCopy) return;   // the save said what failed
        }
        Participants::NewPeople add;
        add.copyFrom = source;
        const QList<Participants::FieldValue> carried = Participants::copiedFields(model, source);
        add.fields = [carried](int) { return carried; };
        add.copyJudgments = Prompt::MsgBox(QStringLiteral("Copy Existing Judgments and Priorities in Decision Hierarchy?"),
                                           Prompt::vbYesNo, QStringLiteral("Copy existing judgments or make your own:"),
                                           this) == Prompt::vbYes;
        add.copyData = Prompt::MsgBox(QStringLiteral("Copy Any Existing Data ?"), Prompt::vbYesNo,
                                      QStringLiteral("Copy any existing data:"), this) == Prompt::vbYes;
        clsMousePointer pointer;
        pointer.SetCursor();
        if (!addNumberedPeople(*this, m, *mHost, n, add)) return;
    }
    emit peopleChanged();
}

// ---- deleting ----------------------------------------------------------------------

void ParticipantsView::mnuEditDeletePeople_Click() {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    // The table is drawn once, when the command is done.
    const OwnCommand command(*this, m);
    ModelContext &model = m;
    if (!model.mAdoCn) return;
    const int row = gridPeople->Row();
    if (row < 1 || row >= gridPeople->Rows()) return;
    const float pid = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PID"))).toFloat();
    const QString name = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PersonName")));
    if (pid == 0 || pid == 1) {
        Prompt::MsgBox(pid == 0 ? QStringLiteral("Facilitator cannot be deleted.") : QStringLiteral("Combined cannot be deleted."),
                       Prompt::vbOKOnly, QString(), this);
        return;
    }
    // The participant shown keeps his rows in memory and writes them back
    // at the next save: he is not deleted from under the main window.
    if (pid == model.mPID) {
        Prompt::MsgBox(name + QStringLiteral(" is shown in the main window and cannot be deleted.  Switch to another "
                                             "participant first."),
                       Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("OK to delete ") + name + QStringLiteral("? "), Prompt::vbYesNo, QString(), this) !=
        Prompt::vbYes)
        return;
    if (!peopleWritten(*this, [&] { Participants::deletePerson(model, pid); })) return;
    Guards::DoEvents(model.mCallFromDoEvents);
    // The cursor stays on the row's place (the last row when it was the
    // last) as the table is drawn again at the command's end.
    if (gridPeople->Cols() > 2) gridPeople->setCol(2);
    emit peopleChanged();
}

void ParticipantsView::mnuEditDeleteAll_Click() {
    // The table is drawn once, when the command is done.
    const OwnCommand command(*this, m);
    ModelContext &model = m;
    if (!model.mAdoCn) return;
    if (Prompt::MsgBox(QStringLiteral("OK to delete all active participants? "), Prompt::vbYesNo, QString(), this) != Prompt::vbYes)
        return;
    const bool deleted = peopleWritten(*this, [&] {
        if (model.mPID > 1 && People::isParticipating(*model.mAdoCn, qint64(model.mPID)))
            throw QvError(QvError::Generic, QStringLiteral("The participant shown in the main window is active and cannot be "
                                                           "deleted.  Switch to another participant first."));
        Participants::deleteActivePeople(model);
    });
    if (!deleted) return;
    emit peopleChanged();
}

void ParticipantsView::mnuEditGroupEnable_Click() {
    if (!m.mAdoCn) return;
    try {
        addCombinedToPeopleTable();
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
        return;
    }
    ParticipantsView::gPeopleListChanged = true;
    emit peopleChanged();
    applyPeopleQuerySQL();
}

// ---- copying judgments and data onto existing participants ---------------------------

void ParticipantsView::mnuCopyJudgmentsAndData_Click() {
    // The table is drawn once, when the command is done.
    const OwnCommand command(*this, m);
    ModelContext &model = m;
    if (!model.mAdoCn) return;
    const int row = gridPeople->Row();
    if (row < 1 || row >= gridPeople->Rows()) return;
    const float source = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PID"))).toFloat();
    const QString name = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PersonName")));
    if (source != 0 && Prompt::MsgBox(QStringLiteral("Copy from ") + name + QStringLiteral("?"), Prompt::vbYesNo,
                                      QStringLiteral("Copy from Person ...."), this) != Prompt::vbYes)
        return;
    const QString answer = Prompt::InputBox(QStringLiteral("Destination.  Enter Person ID, Person Name, or 'ALL'..."),
                                            QStringLiteral("Copy from ") + name, QString(), nullptr, this);
    if (answer.isEmpty()) return;

    QList<Listed> listed;
    try {
        listed = listedPeople(m);
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // The destination: everyone, or the first listed row that the answer names
    // by number or by name (the name without regard to case).
    float destination = -2;
    if (answer.toUpper() == QLatin1String("ALL")) {
        destination = -1;
    } else {
        const double number = leadingValue(answer);
        for (const Listed &p : listed) {
            if ((answer == QLatin1String("0") && p.pid == 0) || (number != 0 && double(p.pid) == number) ||
                p.name.compare(answer, Qt::CaseInsensitive) == 0) {
                destination = p.pid;
                break;
            }
        }
    }
    if (destination == -2) {
        Prompt::MsgBox(QStringLiteral("Person not defined."), Prompt::vbOKOnly, QString(), this);
        if (gridPeople->Rows() > 1 && gridPeople->Cols() > 2) {
            gridPeople->setRow(1);
            gridPeople->setCol(2);
        }
        return;
    }
    if (destination == source) {
        Prompt::MsgBox(QStringLiteral("From and to can't be the same"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // The copy is made from the database: the participant shown is saved first.
    if (source == model.mPID && model.mEditsNotInWorkingCopy) {
        model.subSaveIntoWorkingCopy();
        if (model.mEditsNotInWorkingCopy) return;   // the save said what failed
    }
    QVariant choice;
    MBform::MBformsub(QStringLiteral("Copy participant judgments and/or data:"), QStringLiteral("Judgments, Data or both?"), 3,
                      {QString(), QStringLiteral("&Judgments and priorities (in hierarchy) only"), QStringLiteral("&Data only"),
                       QStringLiteral("&Both")},
                      1, choice);
    const int chosen = choice.toInt();
    if (chosen < 1 || chosen > 3) return;
    const bool judgments = chosen == 1 || chosen == 3;
    const bool data = chosen == 2 || chosen == 3;

    if (!mHost->fcnRevertCopyFirst(QStringLiteral("Before copying judgments/data to other participants."),
                                   QStringLiteral("The copy of judgments and data")))
        return;
    {
        clsMousePointer pointer;
        pointer.SetCursor();
        try {
            // Every destination or none: one transaction for all of them.
            QList<float> destinations;
            if (destination == -1) {
                for (const Listed &p : listed)
                    if (p.pid != source && p.pid != 0) destinations << p.pid;
            } else {
                destinations << destination;
            }
            Participants::copyPersonRowsToEach(model, source, destinations, judgments, data);
        } catch (const QvError &e) {
            Prompt::MsgBox(QStringLiteral("Nothing was copied: ") + e.message(), Prompt::vbOKOnly | Prompt::vbExclamation,
                           QString(), this);
            return;
        }
    }
    if (row < gridPeople->Rows()) gridPeople->setRow(row);
    // The participant shown may have been a destination: his rows come again.
    // A reload that fails is said: the window would otherwise show, and save
    // back, the rows the copy replaced.
    if (source != model.mPID) {
        try {
            // The tree, the priorities and the data grid follow the reading.
            GroupEdits::reloadParticipantShown(model);
        } catch (const QvError &e) {
            Prompt::MsgBox(QStringLiteral("The copy was made, but the participant shown could not be read again: ") +
                               e.message(),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
        }
    }
    if (model.mPeopleActive.isEmpty()) model.mPeopleActive = QStringLiteral("select * from People order by PID");
}

// ---- the table as text ------------------------------------------------------------------

QList<QStringList> ParticipantsView::tableCells() const {
    QList<QStringList> out;
    const int password = colOfFieldInPeopleGrid(QStringLiteral("Password"));
    for (int r = 0; r < gridPeople->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < gridPeople->Cols(); ++c)
            cells << (r > 0 && c == password ? QString() : gridPeople->TextMatrix(r, c));
        out << cells;
    }
    return out;
}

QString ParticipantsView::tableText() const {
    QStringList lines;
    for (const QStringList &cells : tableCells()) lines << cells.join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\r'));
}

void ParticipantsView::mnuCopyToClipboard_Click() {
    QClipboard *cb = QApplication::clipboard();
    cb->clear();
    cb->setText(tableText());
}
