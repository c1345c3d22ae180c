/*
 * Shows the People table in an editable grid above a panel that holds the SELECT choosing its
 * rows, and wraps that view in a dialog with menus. bind() is the way in: it runs a query,
 * rearranges the columns and refills the grid, leaving mShownQuery and mFields to describe what is
 * shown. Edits go out cell by cell through acceptEdit() and deleteKey(), under a
 * ModelChanges::Origin naming the view, while other changes come back through a ChangeFollower and
 * redrawRows(). The dialog's loadWindow() records the starting person, query and timer state that
 * closingCheck() and unloadWindow() later compare or restore.
 */
#include "group/ParticipantsView.h"
#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"
#include "platform/EscapeClose.h"

#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "group/ParticipantAccess.h"
#include "group/Participants.h"
#include "help/Help.h"
#include "model/ModelContext.h"
#include "common/StartupSettings.h"
#include "model/People.h"
#include "model/Schema.h"
#include "model/SqlChecks.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "model/ops/GroupEdits.h"

#include <QApplication>
#include <algorithm>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTimer>

namespace {

// Applied by the All button, and also the fallback in showTable() when the model's active query
// cannot be bound.
const QString kAllPeople = QStringLiteral("Select * from People order by PID");
// Yes is stored as -1, so the test is for anything but zero; comparing with 1 would find nobody.
const QString kParticipating = QStringLiteral("Select * from People where Participating <> 0 order by PID ");

// The standard columns first, in the order the facilitator reads them.
QStringList arrangedFields(QStringList fields) {
    // Removes the field from the list and returns it in the query's own spelling, so what is left
    // in the end is exactly the columns without a fixed place. An absent field gives an empty
    // string and is skipped, which lets a query select only some of the columns.
    auto take = [&](const char *name) -> QString {
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return fields.takeAt(i);
        return QString();
    };
    QStringList front;
    for (const char *n : {"PID", "PersonName", "Email", "Location"})
        if (QString f = take(n); !f.isEmpty()) front << f;
    QStringList back;
    for (const char *n : {"Organization", "LastChanged"})
        if (QString f = take(n); !f.isEmpty()) back << f;
    // Eval goes straight after Participating, or last of the middle group when that column is
    // absent. It is taken out before the search, so its removal cannot shift the position found.
    // PID, Eval, Age, Participating, LastChanged: the middle shrinks to Age, Participating, at is
    // 1, Eval goes in at 2, and the result is PID, Age, Participating, Eval, LastChanged.
    const QString eval = take("Eval");
    if (!eval.isEmpty()) {
        int at = -1;
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).compare(QLatin1String("Participating"), Qt::CaseInsensitive) == 0) at = i;
        fields.insert(at < 0 ? fields.size() : at + 1, eval);
    }
    return front + fields + back;
}

// The leading number of a text, 0 when it has none.
double leadingNumber(const QString &s) {
    // Anchored at the start only, so trailing text is ignored: "12abc" gives 12 and ".5" gives
    // 0.5, while "abc" and a blank text give 0. Exponents are not part of the pattern, so "1e3"
    // gives 1. Callers cannot tell a typed 0 from no number at all.
    static const QRegularExpression num(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const auto mt = num.match(s);
    return mt.hasMatch() ? mt.captured(0).trimmed().toDouble() : 0.0;
}

// A view's SELECT text as stored by createView, without the trailing semicolon.
QString bodyOf(const QString &createSql) {
    // The lazy match ends the head at the first AS that follows the view's name, so an alias
    // further on survives: "CREATE VIEW A AS SELECT PID AS n FROM People" becomes "SELECT PID AS n
    // FROM People". DotMatchesEverything lets the head run over line breaks. A text without such a
    // head is only trimmed.
    static const QRegularExpression head(QStringLiteral("^\\s*create\\s+view\\s+.+?\\s+as\\s+"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString s = createSql;
    s.remove(head);
    return s.trimmed();
}

// Brings two query texts to a form in which they can be compared: outer blanks and every closing
// semicolon go, so "select 1 ; ; " becomes "select 1". Letter case and inner spacing still count
// as differences.
QString comparable(QString s) {
    s = s.trimmed();
    while (s.endsWith(QLatin1Char(';'))) s = s.chopped(1).trimmed();
    return s;
}

// Both branches ignore letter case in the name, and the server branch looks only in the current
// schema. The name is passed as a bound parameter, so quotes in what the user typed need no
// escaping here.
bool viewExists(db::Connection &cn, const QString &name) {
    if (cn.isServer())
        return cn.Scalar(QStringLiteral("SELECT count(*) FROM information_schema.views WHERE table_schema = current_schema() "
                                        "AND lower(table_name) = lower(?)"),
                         {name})
                   .toInt() > 0;
    return cn.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"), {name})
               .toInt() > 0;
}

// A column name the user gives: letters, digits and underscores, not
// starting with a digit, at most 64 characters. Quoted as well wherever it is used.
bool plainIdentifier(const QString &name) {
    // The classes are spelled out to keep to ASCII: an accented letter is refused, as are blanks
    // and quotes. One leading character plus up to 63 more makes the limit of 64.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return ident.match(name).hasMatch();
}

// Only the name is raised to upper case, so the entries of the list must be written in upper case
// already; a mixed-case entry would never match.
bool isOneOf(const QString &name, std::initializer_list<const char *> names) {
    const QString up = name.toUpper();
    for (const char *n : names)
        if (up == QLatin1String(n)) return true;
    return false;
}

} // namespace

// ---- the view ----------------------------------------------------------------

ParticipantsView::ParticipantsView(ModelContext &model, std::shared_ptr<GroupWindowHost> host, QWidget *parent)
    : QWidget(parent), m(model), mHost(std::move(host)) {
    setObjectName(QStringLiteral("ParticipantsView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);

    gridPeople = new FlexGrid(split);
    gridPeople->setObjectName(QStringLiteral("gridPeople"));
    gridPeople->setFixedRows(1);
    gridPeople->setFixedCols(1);
    gridPeople->setEditable(flexEDKbdMouse);
    split->addWidget(gridPeople);

    auto *panel = new QWidget(split);
    auto *pl = new QHBoxLayout(panel);
    txtSQL = new QPlainTextEdit(panel);
    txtSQL->setObjectName(QStringLiteral("txtSQL"));
    pl->addWidget(txtSQL, 1);
    auto *side = new QVBoxLayout;
    pl->addLayout(side);
    // The panel is the parent and so owns the button; the layout passed in only places it.
    auto button = [&](const char *name, const char *caption, QLayout *into) {
        auto *b = new QPushButton(QString::fromUtf8(caption), panel);
        b->setObjectName(QString::fromLatin1(name));
        into->addWidget(b);
        return b;
    };
    auto *row1 = new QHBoxLayout;
    side->addLayout(row1);
    cmdQOk[0] = button("cmdQOk0", "Appl&y", row1);
    cmdQOk[1] = button("cmdQOk1", "Rever&t", row1);
    cmdQOk[2] = button("cmdQOk2", "&Close", row1);
    auto *row2 = new QHBoxLayout;
    side->addLayout(row2);
    cmdAll = button("cmdAll", "&All", row2);
    cmdParticipate = button("cmdParticipate", "Part&icip.", row2);
    cmdSaveDelete[0] = button("cmdSaveDelete0", "&Save", row2);
    cmdSaveDelete[1] = button("cmdSaveDelete1", "&Delete", row2);
    // Edits in the grid are written as they are made; these two keep and
    // remove named queries, which is easy to mistake for saving the table.
    cmdSaveDelete[0]->setToolTip(QStringLiteral("Save the SQL query above under a name"));
    cmdSaveDelete[1]->setToolTip(QStringLiteral("Delete the saved query chosen in the list"));
    auto *row3 = new QHBoxLayout;
    side->addLayout(row3);
    row3->addWidget(new QLabel(QStringLiteral("Queries:"), panel));
    cbQPquerydefs = new QComboBox(panel);
    cbQPquerydefs->setObjectName(QStringLiteral("cbQPquerydefs"));
    row3->addWidget(cbQPquerydefs, 1);
    lblCount = new QLabel(panel);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    row3->addWidget(lblCount);
    cmdCombine = button("cmdCombine", "Com&bine Individuals", side);
    split->addWidget(panel);
    split->setStretchFactor(0, 1);

    connect(cmdQOk[0], &QPushButton::clicked, this, [this] { applyPeopleQuerySQL(); });
    connect(cmdQOk[1], &QPushButton::clicked, this, [this] { revertQuery(); });
    connect(cmdQOk[2], &QPushButton::clicked, this, [this] { emit closeRequested(); });
    connect(cmdAll, &QPushButton::clicked, this, [this] { applyStandard(kAllPeople); });
    connect(cmdParticipate, &QPushButton::clicked, this, [this] { applyStandard(kParticipating); });
    connect(cmdSaveDelete[0], &QPushButton::clicked, this, [this] { saveQuery(); });
    connect(cmdSaveDelete[1], &QPushButton::clicked, this, [this] { deletePeopleQuery(); });
    // The window closes only after a completed combine. An aborted one returns false and leaves
    // the table open.
    connect(cmdCombine, &QPushButton::clicked, this, [this] { if (combineIndividuals()) emit closeRequested(); });
    // The activated signal comes only from a choice by the user, so setQueryList() can move the
    // current index without a query being applied in answer.
    connect(cbQPquerydefs, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseQuery(i); });

    // A refused key is handed back to the grid by setting keyAscii to 0 through the reference.
    connect(gridPeople, &FlexGrid::KeyPressEdit, this, [this](int, int col, int &keyAscii) {
        if (!keyTypedInEditor(col)) keyAscii = 0;
    });
    connect(gridPeople, &FlexGrid::ValidateEdit, this, [this](int row, int col, bool &cancel) {
        if (!acceptEdit(row, col, gridPeople->EditText())) cancel = true;
    });
    // While a cell is being edited the key belongs to the text in its editor; only outside of
    // editing does it clear the whole field.
    connect(gridPeople, &FlexGrid::KeyDown, this, [this](int &keyCode, int) {
        if (keyCode == 46 && !gridPeople->IsEditing()) deleteKey();
    });
    connect(gridPeople, &FlexGrid::DblClick, this,
            [this] { participantDoubleClicked(gridPeople->MouseRow(), gridPeople->MouseCol()); });

    // The table shows the rows of People: every change of the participants
    // (their rows, fields, weights, the columns) is drawn once its command is
    // done. The view's own edits are drawn as it makes them.
    mFollower = new ChangeFollower(
        m.changes(), [](const ModelChange &c) { return c.kind == ModelChange::Participants; },
        [this](const ChangeFollower::Pending &) { redrawRows(); }, this);
    mFollower->setEditor(this);
}

void ParticipantsView::drawChangesNow() {
    if (mFollower) mFollower->drawNow();
}

void ParticipantsView::redrawRows() {
    // A table not on screen is bound anew when it is shown (the participants
    // tab as it is entered); the participants window a host has loaded
    // follows also while it is hidden, since the host may read it.
    if (mShownQuery.isEmpty() || !gridPeople || (!isVisible() && !qobject_cast<frmPeople *>(window()))) return;
    ++mFollowedDraws;
    // The position is read before the rebind, which refills the grid, and is then held within the
    // new size. With row 9 current and six participants left, Rows() is 7 with the heading, so row
    // 6 becomes current. With only the heading left, the row is not set at all.
    const int row = gridPeople->Row(), col = gridPeople->Col();
    rebindQuietly();
    const int rows = gridPeople->Rows(), cols = gridPeople->Cols();
    if (rows > 1 && row >= 1) gridPeople->setRow(std::min(row, rows - 1));
    if (cols > 1 && col >= 1) gridPeople->setCol(std::min(col, cols - 1));
}

namespace {
// The participants' yes/no fields (stored -1 and 0) by the model's schema.
bool isYesNoField(const QString &field) {
    // The answer comes from the schema and not from the stored values, so a field the schema does
    // not list is handled as ordinary text by both bind() and acceptEdit().
    const Schema::Table *t = Schema::findTable(QStringLiteral("People"));
    const Schema::Column *c = t ? t->column(field) : nullptr;
    return c && c->kind == Schema::Kind::YesNo;
}
// A field with no value stays blank instead of reading No, so the user can tell "not answered"
// from 0. Any other number than zero reads Yes, which covers -1 as well as 1.
QString yesNoText(const QVariant &v) {
    if (v.isNull() || v.toString().isEmpty()) return QString();
    return v.toDouble() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
}
} // namespace

// A field the query does not select gives Cols(), one past the last column, and not -1;
// showTable() tests for that before it reads a cell. The heading must match in letter case too.
int ParticipantsView::colOfFieldInPeopleGrid(const QString &fieldName) const {
    const int cols = gridPeople->Cols();
    for (int c = 0; c < cols; ++c)
        if (gridPeople->TextMatrix(0, c) == fieldName) return c;
    return cols;
}

// Reads the whole result into memory before it touches mShownQuery, mFields or the grid. A query
// that throws therefore leaves the former table complete and still matching its field list, which
// applyPeopleQuerySQL() relies on when it tries out a text. Throws as well when the model has no
// open connection.
void ParticipantsView::bind(const QString &sql) {
    if (!m.mAdoCn) throw QvError(QStringLiteral("The model is not open"));
    db::Recordset rs;
    SqlChecks::openPeopleQuery(rs, sql, *m.mAdoCn);
    QStringList fields;
    for (int i = 0; i < rs.FieldCount(); ++i) fields << rs.FieldName(i);
    fields = arrangedFields(fields);
    std::vector<QStringList> rows;
    while (!rs.eof()) {
        QStringList r;
        for (const QString &f : fields) {
            // Values are fetched by name because the fields have been rearranged and no longer
            // follow the recordset's column numbers.
            const QVariant v = rs.value(f);
            // The stored password never reaches the screen.
            if (f.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
                r << (v.toString().isEmpty() ? QString() : QStringLiteral("********"));
            else if (isYesNoField(f))
                r << yesNoText(v);
            else
                r << v.toString();
        }
        rows.push_back(r);
        rs.MoveNext();
    }
    rs.Close();
    mShownQuery = sql;
    mFields = fields;
    // Drawing is held off until the grid is complete. The rows are cut back to the heading before
    // the column count changes, so no cell of the old table is carried over into the new columns.
    gridPeople->setRedraw(false);
    gridPeople->setRows(1);
    gridPeople->setCols(int(fields.size()) + 1);
    gridPeople->setRows(int(rows.size()) + 1);
    gridPeople->setTextMatrix(0, 0, QString());
    // Grid column 0 is the fixed one hidden below, so field i stands in column i + 1. The edit
    // handlers turn this round with mFields.at(col - 1): grid column 1 is mFields.at(0), which is
    // PID whenever the query selects it.
    for (int c = 0; c < fields.size(); ++c) {
        gridPeople->setTextMatrix(0, c + 1, fields.at(c));
        gridPeople->setColKey(c + 1, fields.at(c));
    }
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < fields.size(); ++c) gridPeople->setTextMatrix(r + 1, c + 1, rows[size_t(r)].at(c));
    gridPeople->setCell(flexcpAlignment, 0, 0, 0, gridPeople->Cols() - 1, flexAlignCenterCenter);
    // Every column as wide as its heading and its widest cell, with a little room.
    if (gridPeople->Cols() > 1) gridPeople->AutoSize(1, gridPeople->Cols() - 1, false, 120);
    gridPeople->setColWidth(0, 0);
    gridPeople->setColHidden(0, true);
    gridPeople->setRedraw(true);
}

// Runs the query the grid shows, which is not read from mPeopleActive, so a refresh keeps the
// user's present selection of columns and rows. bind() receives a reference to the same member it
// assigns at the end; assigning the string to itself leaves it as it was.
void ParticipantsView::rebindQuietly() {
    Guards::Quietly("ParticipantsView::rebind", [this] { bind(mShownQuery); });
}

// Prepares the table for opening: binds the active query, makes the current person's row current,
// warns about a keypad conflict, and only then fills the query panel, so that the panel shows the
// query that was settled on.
void ParticipantsView::showTable() {
    ModelContext &model = m;
    if (model.mPeopleActive.isEmpty()) model.mPeopleActive = QStringLiteral("select * from People order by PID");
    try {
        bind(model.mPeopleActive);
    } catch (const QvError &e) {
        // A query that cannot run gives way to every participant; one that was
        // refused or stopped is named, so the user knows why the list changed.
        model.mPeopleActive = kAllPeople;
        if (e.number() == QvError::InvalidProcedureCall)
            Prompt::MsgBox(e.message() + QStringLiteral(": every participant is shown."), Prompt::vbOKOnly | Prompt::vbExclamation,
                           QString(), this);
        Guards::Quietly("ParticipantsView::showTable", [this] { bind(kAllPeople); });
    }
    const int pidCol = colOfFieldInPeopleGrid(QStringLiteral("PID"));
    // A blank PID cell converts to 0 and would match a current person numbered 0, hence the test
    // for an empty text. The cursor goes to column 2, the first one past PID, which is the name
    // when the query selects both. If the query leaves the current person out, the grid's position
    // is not changed here.
    for (int r = 1; r < gridPeople->Rows(); ++r) {
        if (pidCol < gridPeople->Cols() && gridPeople->TextMatrix(r, pidCol).toFloat() == model.mPID &&
            !gridPeople->TextMatrix(r, pidCol).isEmpty()) {
            gridPeople->setRow(r);
            if (gridPeople->Cols() > 2) gridPeople->setCol(2);
            break;
        }
    }
    // A technographer number of 0 or less turns the check off. Only rows the active query shows
    // are examined, and the first conflict ends the search, so the user gets one warning however
    // many there are. Nothing is altered; new conflicts are refused in acceptEdit().
    const int tech = StartupSettings::values().gKeypadTechnographer;
    int kp = -1;
    for (int c = 0; c < gridPeople->Cols(); ++c)
        if (gridPeople->TextMatrix(0, c).toUpper() == QLatin1String("KEYPAD")) kp = c;
    if (tech > 0 && kp >= 0) {
        for (int r = 1; r < gridPeople->Rows(); ++r)
            if (!gridPeople->TextMatrix(r, kp).isEmpty() && leadingNumber(gridPeople->TextMatrix(r, kp)) == tech) {
                Prompt::MsgBox(QStringLiteral("Warning: one or more participants have same KP number as Technographer"),
                               Prompt::vbOKOnly, QString(), this);
                break;
            }
    }
    // Taken after the fallback above, so Revert goes back to the query that replaced a failing one
    // and not to the failing text. closingCheck() compares against the same value to decide
    // whether the query has to be stored.
    mPeopleActiveWhenOpened = model.mPeopleActive;
    txtSQL->setPlainText(model.mPeopleActive);
    setQueryList();
}

// ---- editing ---------------------------------------------------------------------

bool ParticipantsView::keyTypedInEditor(int col) {
    // PID is what every write uses to find the participant, so typing over it is stopped at the
    // key. acceptEdit() refuses the column again for an entry that reaches it without a key having
    // been typed.
    if (gridPeople->TextMatrix(0, col) != QLatin1String("PID")) return true;
    Prompt::MsgBox(QStringLiteral("This field cannot be changed."), Prompt::vbOKOnly, QString(), this);
    return false;
}

// Checks an entry and, if it passes, writes it to the model at once; there is no later save step
// for the table. Returning false makes the grid's ValidateEdit handler cancel the entry, so every
// path that stored nothing has to return false, or the cell would show a value the model does not
// have.
bool ParticipantsView::acceptEdit(int row, int col, const QString &entry) {
    ModelContext &model = m;
    if (row < 1 || row >= gridPeople->Rows() || col < 1 || col > mFields.size()) return false;
    const QString field = mFields.at(col - 1);
    const QString header = field.toUpper();
    // Column 1 is refused whatever it holds, and PID is refused wherever it stands. The cursor
    // moves on to column 2, where one exists, to leave the user on a column that may be edited.
    if (col == 1 || header == QLatin1String("PID")) {
        if (gridPeople->Cols() > 2) gridPeople->setCol(2);
        return false;
    }
    if (header == QLatin1String("KEYPAD")) {
        // A blank entry or plain text counts as 0 and passes the tests below, so a keypad number
        // can be taken away from a participant. An entry of 250 goes on to the search for another
        // holder, 251 is refused. A technographer number of 0 means there is none to clash with.
        const double k = leadingNumber(entry);
        const int t = StartupSettings::values().gKeypadTechnographer;
        if (t != 0 && k == t) {
            Prompt::MsgBox(QStringLiteral("Can't assign same number as Technographer keypad number"), Prompt::vbOKOnly,
                           QString(), this);
            return false;
        }
        if (k > 250) {
            Prompt::MsgBox(QStringLiteral("Only keypad numbers up to 250 can be used"), Prompt::vbOKOnly,
                           QStringLiteral("Quorvane"), this);
            return false;
        }
        // A keypad belongs to one participant: votes from it could not be told
        // apart otherwise. Every participant counts, also those the active
        // query leaves out of the grid.
        if (k > 0 && model.mAdoCn) {
            const float self = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PID"))).toFloat();
            QString other;
            bool clash = false;
            for (const People::KeypadHolder &h : People::keypadHolders(*model.mAdoCn)) {
                // The participant's own row is passed over, so entering the number already held is
                // no clash.
                if (h.PID.toFloat() == self) continue;
                const QString kp = h.Keypad.toString();
                // Holders without a number are passed over. Both sides go through leadingNumber(),
                // so a stored "07" and a typed "7" count as the same keypad.
                if (kp.trimmed().isEmpty() || leadingNumber(kp) != k) continue;
                clash = true;
                other = h.PersonName.toString();
                break;
            }
            if (clash) {
                Prompt::MsgBox(QStringLiteral("Keypad number %1 is already assigned to %2.").arg(k).arg(other),
                               Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
                return false;
            }
        }
    }
    const QString pidText = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PID")));
    const float pid = pidText.toFloat();
    // Comparing with the cell's present text lets the user open the name of participant 1 and
    // leave it unchanged without getting the message.
    if (header == QLatin1String("PERSONNAME") && pid == 1 && entry != gridPeople->TextMatrix(row, col)) {
        Prompt::MsgBox(QStringLiteral("The P1 instance is used for storing combined judgments and/or data and cannot be renamed."),
                       Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
        return false;
    }
    // A yes/no field shows Yes or No and stores -1 or 0.
    QVariant stored = entry.isEmpty() ? QVariant() : QVariant(entry);
    // An empty entry is stored as null in any field, never as an empty string. For a yes/no field
    // the words are matched after trimming and without regard to case: " Y " and "1" store -1,
    // "No" and "0" store 0, an empty or blank entry stores null, and "maybe" is refused before
    // anything is written.
    if (isYesNoField(field)) {
        const QString e = entry.trimmed().toLower();
        if (e.isEmpty()) stored = QVariant();
        else if (e == QLatin1String("yes") || e == QLatin1String("y") || e == QLatin1String("true") || e == QLatin1String("-1") ||
                 e == QLatin1String("1"))
            stored = -1;
        else if (e == QLatin1String("no") || e == QLatin1String("n") || e == QLatin1String("false") || e == QLatin1String("0"))
            stored = 0;
        else {
            Prompt::MsgBox(QStringLiteral("Enter Yes or No in %1.").arg(field), Prompt::vbOKOnly, QString(), this);
            return false;
        }
    }
    // The cell shows the entry already: the table is not drawn again for it.
    const ModelChanges::Origin mine(model.changes(), this);
    try {
        // The password is branched off first so that the typed text never goes through
        // setPersonField(), which writes a field's value as given.
        if (header == QLatin1String("PASSWORD")) {
            // Kept only in the hashed form; the grid shows a mask.
            Participants::setPassword(model, pid, entry);
            // The editor's text is exchanged for the mask before the entry is accepted; otherwise
            // the cell would go on showing the password just typed. An emptied password leaves a
            // blank cell, the same picture bind() gives.
            gridPeople->setEditText(entry.isEmpty() ? QString() : QStringLiteral("********"));
        } else if (!GroupWrites::setPersonField(model, pid, field, stored)) {
            participantGone();
            return false;
        } else if (isYesNoField(field)) {
            // Whatever spelling was typed, the cell ends up with the words bind() would show: "y"
            // becomes Yes and "0" becomes No.
            gridPeople->setEditText(yesNoText(stored));
        }
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
        return false;
    }
    return true;
}

// With no cell in edit there is nothing to take and the answer is true. Otherwise the open entry
// is finished through the grid, and its result tells the caller whether to go on.
bool ParticipantsView::takeOpenEntry() {
    if (!gridPeople || !gridPeople->IsEditing()) return true;
    return gridPeople->FinishEditing(true);
}

// Called when setPersonField() returns false. Coming from acceptEdit(), control is still inside
// the grid's ValidateEdit signal, and refilling the grid there would take the cell away from under
// its editor; the zero timer puts the redraw off until the event loop runs again. The view is the
// timer's context object, so nothing is called if it is destroyed first.
void ParticipantsView::participantGone() {
    Prompt::MsgBox(QStringLiteral("This participant is no longer in the model: nothing was stored. The table shows the "
                                  "participants as they are now."),
                   Prompt::vbOKOnly, QString(), this);
    // Drawn once the grid's editor has closed.
    QTimer::singleShot(0, this, [this] { redrawRows(); });
}

// Sets the field of the current cell to null, then binds the table again. The fields named in the
// list are passed over without a message.
void ParticipantsView::deleteKey() {
    ModelContext &model = m;
    const int row = gridPeople->Row(), col = gridPeople->Col();
    if (row < 1 || row >= gridPeople->Rows() || col < 1 || col > mFields.size()) return;
    const QString header = gridPeople->TextMatrix(0, col);
    for (const char *keep : {"LastChanged", "Participating", "Combined", "PersonName", "PID"})
        if (header == QLatin1String(keep)) return;
    const QString field = mFields.at(col - 1);
    const QVariant pid = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PID"))).toDouble();
    const ModelChanges::Origin mine(model.changes(), this);   // drawn below, the cell kept
    try {
        // A query may show a column that is only an alias or an expression; People has no such
        // field, so there is nothing to clear.
        if (!model.mAdoCn || !model.mAdoCn->ColumnExists(QStringLiteral("People"), field)) return;
        if (!GroupWrites::setPersonField(model, pid, field, QVariant())) {
            participantGone();
            return;
        }
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // The refill loses the cursor, so it is put back. The bounds are tested because the
    // participant may have dropped out of the result: with a query on age<20, clearing the age
    // removes the row.
    rebindQuietly();
    if (row < gridPeople->Rows()) gridPeople->setRow(row);
    if (col < gridPeople->Cols()) gridPeople->setCol(col);
}

void ParticipantsView::participantDoubleClicked(int row, int col) {
    if (row < 1 || row >= gridPeople->Rows() || col < 0 || col >= gridPeople->Cols()) return;
    const QString header = gridPeople->TextMatrix(0, col);
    if (header != QLatin1String("PID") && header != QLatin1String("PersonName")) return;
    QVariant pid = gridPeople->TextMatrix(row, colOfFieldInPeopleGrid(QStringLiteral("PID"))).toFloat();
    // Permission is asked before anything visible happens; a refusal leaves the window, the cursor
    // and the main window as they were.
    if (!Participants::mayShowParticipant(m, pid.toFloat(), true)) return;
    emit hideRequested(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mHost->pCoverOn(true);
    Guards::DoEvents(m.mCallFromDoEvents);
    try {
        m.subChangePerson(pid);
        if (mHost->currentTab() == 8) mHost->subSwitchInAltDataGrid();
    } catch (...) {
        // Every step taken before the switch is undone here as well as on the normal path. Qt
        // keeps override cursors on a stack, so each one set needs its own restore, or the wait
        // cursor would stay. The exception then goes on to the caller.
        QApplication::restoreOverrideCursor();
        mHost->pCoverOn(false);
        emit hideRequested(false);
        throw;
    }
    QApplication::restoreOverrideCursor();
    mHost->pCoverOn(false);
    emit hideRequested(false);
}

// Returns true when the combine ran to its end, which the button takes as leave to close the
// window.
bool ParticipantsView::combineIndividuals() {
    ModelContext &model = m;
    rebindQuietly();
    mHost->mnuEditCombineWhat_Click(1);
    // The abort flag belongs to the model and outlives this call, so it is cleared once it has
    // been noticed; left set, it would make the next combine look aborted too.
    if (model.mAbort != 0) {
        model.mAbort = 0;
        return false;
    }
    // The main window's data grid is refilled only if the combine left it marked as out of date,
    // and the mark is set afterwards so that the work is not done twice.
    if (!model.mFlxDataUpToDate) {
        mHost->subSetDataGridWithData();
        model.mFlxDataUpToDate = true;
    }
    return true;
}

void ParticipantsView::addCombinedToPeopleTable() {
    ModelContext &model = m;
    if (!model.mAdoCn) return;
    // The counter is raised to at least 1 before the combined participant is added; a higher value
    // is kept.
    if (model.mNextPersonID < 1) model.mNextPersonID = 1;
    Participants::addCombined(model);
}

void ParticipantsView::refresh() { rebindQuietly(); }

// ---- columns of People ---------------------------------------------------------------

bool ParticipantsView::addColumn(const QString &name, const QString &type, int size) {
    ModelContext &model = m;
    if (!model.mAdoCn || name.isEmpty()) return false;
    if (model.mAdoCn->ColumnExists(QStringLiteral("People"), name)) {
        Prompt::MsgBox(QStringLiteral("Field already exists in table"), Prompt::vbOKOnly, QString(), this);
        return false;
    }
    if (!plainIdentifier(name)) {
        Prompt::MsgBox(QStringLiteral("A column name takes letters, digits and underscores only"), Prompt::vbOKOnly, QString(),
                       this);
        return false;
    }
    // The weight column is single precision whatever type the caller passes. The dialog forces the
    // same choice, but this method can be called without it.
    const QString t = name.compare(QLatin1String("WEIGHT"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Single") : type;
    // Only String needs a size: "String" with 0 is refused, "Long" with 0 is accepted. The type
    // names are compared exactly, and an unknown one returns false without a message.
    const bool known = t == QLatin1String("Integer") || t == QLatin1String("Long") || t == QLatin1String("Single") ||
                       t == QLatin1String("Double") || (t == QLatin1String("String") && size > 0);
    if (!known) return false;
    bool ok = true;
    const ModelChanges::Origin mine(model.changes(), this);   // bound below
    try {
        GroupWrites::addPeopleColumn(model, name, t, size);
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
        ok = false;
    }
    // Bound after a failure too, so the grid shows the columns as they are now. A new column
    // appears only if the active query selects it, as "select *" does.
    Guards::Quietly("addColumn", [this] { bind(m.mPeopleActive); });
    return ok;
}

void ParticipantsView::mnuEditAddField_Click() {
    frmAddField dlg(this);
    Prompt::ExecDialog(dlg, QStringLiteral("frmAddField"));
    // The dialog's results are read from its members after it has closed. The size arrives as
    // text, and a blank one becomes 0 in the call below.
    if (dlg.mCancel || dlg.mFieldName.isEmpty()) return;
    addColumn(dlg.mFieldName, dlg.mFieldType, int(leadingNumber(dlg.mFieldLength)));
}

void ParticipantsView::mnuEditDeleteField_Click() {
    ModelContext &model = m;
    const int col = gridPeople->Col();
    if (!model.mAdoCn || col < 1 || col > mFields.size()) return;
    const QString name = gridPeople->TextMatrix(0, col);
    // The heading is compared without regard to case, so a query that spells one of these columns
    // differently does not open a way to delete it.
    if (isOneOf(name, {"PID", "PERSONNAME", "COMBINED", "LASTCHANGED", "PARTICIPATING", "KEYPAD", "WAVE", "EVAL",
                       "EVALCLUSTER", "PASSWORD"})) {
        Prompt::MsgBox(name + QStringLiteral(" cannot be deleted"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (Prompt::MsgBox(QStringLiteral("OK to delete field ") + name, Prompt::vbOKCancel, QString(), this) != Prompt::vbOK) return;
    // The name is a column the table has, never the header's text as typed.
    const ModelChanges::Origin mine(model.changes(), this);   // drawn below
    Guards::Quietly("mnuEditDeleteField_Click", [&] {
        // The heading is looked up among the real columns of People. One that is merely an alias
        // in the query finds no match, and nothing is dropped.
        for (const db::ColumnInfo &c : model.mAdoCn->Columns(QStringLiteral("People")))
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
                GroupWrites::dropPeopleColumn(model, c.name);
                break;
            }
    });
    rebindQuietly();
}

void ParticipantsView::mnuEditRenameField_Click() {
    ModelContext &model = m;
    const int col = gridPeople->Col();
    if (!model.mAdoCn || col < 1 || col > mFields.size()) return;
    const QString name = gridPeople->TextMatrix(0, col);
    if (isOneOf(name, {"PID", "PERSONNAME", "COMBINED", "LASTCHANGED", "PARTICIPATING", "KEYPAD", "WAVE", "PASSWORD"})) {
        Prompt::MsgBox(name + QStringLiteral(" cannot be renamed"), Prompt::vbOKOnly, QString(), this);
    } else {
        const QString to = Prompt::InputBox(QStringLiteral("New Name:"), QStringLiteral("Rename column ") + name + QStringLiteral("to:"),
                                            name, nullptr, this).trimmed();
        // A blank answer or the old name unchanged means there is nothing to do, and the table is
        // not bound again.
        if (!to.isEmpty() && to != name) {
            const ModelChanges::Origin mine(model.changes(), this);   // drawn below
            try {
                // Thrown so that a bad name and a failed rename are reported by the same message
                // box below.
                if (!plainIdentifier(to))
                    throw QvError(QStringLiteral("A column name takes letters, digits and underscores only"));
                if (model.mDbSource == 1 && model.mAdoCn->ColumnExists(QStringLiteral("People"), name))
                    GroupWrites::renamePeopleColumn(model, name, to);
            } catch (const QvError &e) {
                Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
            }
            rebindQuietly();
        }
    }
    gridPeople->setFocus();
}

// ---- the query panel -------------------------------------------------------------

void ParticipantsView::applyPeopleQuerySQL() {
    ModelContext &model = m;
    const QString text = txtSQL->toPlainText();
    if (!text.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        Prompt::MsgBox(QStringLiteral("Only 'SELECT' SQL command is permitted when creating a custom query"),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        return;
    }
    const QString before = mShownQuery.isEmpty() ? model.mPeopleActive : mShownQuery;
    // The text is tried out in the grid first and becomes the model's active query only if bind()
    // succeeded.
    try {
        bind(text);
        const ModelChanges::Origin mine(model.changes(), this);   // its rows are shown
        GroupEdits::setActivePeopleQuery(model, text);
        setQueryList();
        // Rows() counts the heading, so five participants give 6 rows and the label reads 5 Recs.
        // A query that finds nobody is still applied; the label is emptied and the user is told.
        const int n = gridPeople->Rows() - 1;
        lblCount->setText(n < 1 ? QString() : QStringLiteral(" %1 Recs.").arg(n));
        if (n < 1) Prompt::MsgBox(QStringLiteral("No records match."), Prompt::vbOKOnly, QString(), this);
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
        // A failure in bind() leaves mShownQuery alone, but one after it finds the new text in
        // place already, so both the model's query and the shown one are set back before the
        // rebind. The text box keeps what the user wrote, so it can be corrected.
        model.mPeopleActive = before;
        mShownQuery = before;
        rebindQuietly();
    }
}

void ParticipantsView::revertQuery() {
    txtSQL->setPlainText(mPeopleActiveWhenOpened);
    applyPeopleQuerySQL();
}

void ParticipantsView::applyStandard(const QString &sql) {
    txtSQL->setPlainText(sql);
    applyPeopleQuerySQL();
}

// Gives pairs of name and SELECT text; the CREATE VIEW head is cut off so that the text can be put
// into the query box and run as it is.
QList<QPair<QString, QString>> ParticipantsView::savedQueries(db::Connection &cn) {
    QList<QPair<QString, QString>> out;
    for (const auto &v : GroupWrites::storedPeopleQueries(cn)) out.append({v.first, bodyOf(v.second)});
    return out;
}

QList<QPair<QString, QString>> ParticipantsView::standardQueries() {
    // The closing semicolons and blanks are harmless here: listedQueries() passes each text
    // through comparable() before it is listed.
    static const char *const defaults[][2] = {
        {"QP_AllPeople", "SELECT * FROM People ORDER BY PID; "},
        {"QP_Compound_Example", "SELECT * FROM People WHERE Participating=true and keypad<=3; "},
        {"QP_Female", "SELECT * FROM People WHERE Sex='F'; "},
        {"QP_Male", "SELECT * FROM People WHERE Sex='M'; "},
        {"QP_Participating", "SELECT * FROM People WHERE Participating= True; "},
        {"QP_Under_20", "SELECT * FROM People WHERE age<20; "},
        {"QP_AllButFacilitatorAndCombined", "SELECT * FROM People WHERE PID > 1 ORDER BY PID; "},
        {"QP_FacilitatorAndCombinedOnly", "SELECT * FROM People WHERE PID <= 1 ORDER BY PID; "},
    };
    QList<QPair<QString, QString>> out;
    for (const auto &d : defaults) out.append({QString::fromLatin1(d[0]), QString::fromLatin1(d[1])});
    return out;
}

QList<QPair<QString, QString>> ParticipantsView::listedQueries(db::Connection &cn) const {
    // The stored queries first, then the standard ones that no stored query
    // of the same name replaces. The standard ones are the program's own:
    // opening the window writes nothing into the model file.
    QList<QPair<QString, QString>> out = savedQueries(cn);
    for (const auto &d : standardQueries()) {
        if (mDroppedStandard.contains(d.first, Qt::CaseInsensitive)) continue;
        const bool stored = std::any_of(out.cbegin(), out.cend(), [&](const QPair<QString, QString> &v) {
            return v.first.compare(d.first, Qt::CaseInsensitive) == 0;
        });
        if (!stored) out.append({d.first, comparable(d.second)});
    }
    return out;
}

void ParticipantsView::setQueryList() {
    ModelContext &model = m;
    cbQPquerydefs->setCurrentIndex(-1);
    if (model.mDbSource != 1 || !model.mAdoCn) return;
    QList<QPair<QString, QString>> views;
    Guards::Quietly("setQueryList", [&] { views = listedQueries(*model.mAdoCn); });
    // chooseQuery() returns at once while this flag is set, so filling the list can never apply a
    // query.
    FlagGuard<bool> g(mFillingQueryList, true);
    cbQPquerydefs->clear();
    // The entry whose text equals the active query becomes the current one; if several do, the
    // last wins. With none, -1 leaves the box without a selection, as for a text the user wrote by
    // hand.
    int match = -1;
    const QString active = comparable(model.mPeopleActive);
    for (int i = 0; i < views.size(); ++i) {
        cbQPquerydefs->addItem(views.at(i).first);
        if (comparable(views.at(i).second) == active) match = i;
    }
    cbQPquerydefs->setCurrentIndex(match);
}

// The stored queries are read anew for each choice, so the text applied is the one the model holds
// now. The name is copied out of the box first, because applying the query refills that same box
// through setQueryList(); the index means nothing after that, and the loop is left at once.
void ParticipantsView::chooseQuery(int index) {
    if (mFillingQueryList || !m.mAdoCn || index < 0) return;
    const QString name = cbQPquerydefs->itemText(index);
    QList<QPair<QString, QString>> views;
    Guards::Quietly("chooseQuery", [&] { views = listedQueries(*m.mAdoCn); });
    for (const auto &v : views)
        if (v.first == name) {
            txtSQL->setPlainText(v.second);
            applyPeopleQuerySQL();
            return;
        }
}

void ParticipantsView::saveQuery() {
    ModelContext &model = m;
    if (!model.mAdoCn) return;
    // Goes round again only when the user declines to replace an existing query, so that another
    // name can be given. Every other outcome returns.
    for (;;) {
        const QString name = Globals::fcnLongInputBox(QStringLiteral("Enter name for Query"), QStringLiteral("People Query Name"),
                                                      QString(), 40, false);
        // An empty answer or one made up of character 27 alone ends the save with nothing stored.
        if (name.isEmpty() || name == QString(QChar(27))) return;
        // What is stored is the text in the box, which need not have been applied yet; it is
        // checked here for that reason, before the model is touched.
        const QString text = txtSQL->toPlainText();
        try {
            SqlChecks::checkedPeopleQuery(text);
        } catch (const QvError &e) {
            // Only a plain query of the participants table is kept.
            Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
            return;
        }
        if (viewExists(*model.mAdoCn, name)) {
            if (Prompt::MsgBox(QStringLiteral("Replace existing query?"), Prompt::vbYesNo, QStringLiteral("Query Already Exists"),
                               this) != Prompt::vbYes)
                continue;
            Guards::Quietly("saveQuery", [&] { GroupWrites::storePeopleQuery(model, name, text, true); });
        } else {
            Guards::Quietly("saveQuery", [&] { GroupWrites::storePeopleQuery(model, name, text, false); });
        }
        setQueryList();
        return;
    }
}

void ParticipantsView::deletePeopleQuery() {
    ModelContext &model = m;
    if (!model.mAdoCn) return;
    const QString name = cbQPquerydefs->currentText();
    if (Prompt::MsgBox(QStringLiteral("Delete query ") + name + QStringLiteral("?"), Prompt::vbYesNo,
                       QStringLiteral("Delete Query Definition"), this) != Prompt::vbYes)
        return;
    Guards::Quietly("deletePeopleQuery", [&] {
        // A standard query has no view in the model, so there is nothing to drop and the name is
        // merely remembered below. Where a stored query had replaced a standard one of the same
        // name, the view is dropped and the standard one is hidden as well, so it does not
        // reappear in its place.
        if (viewExists(*model.mAdoCn, name)) GroupWrites::dropPeopleQuery(model, name);
    });
    // A standard query leaves the list until the window opens again.
    for (const auto &d : standardQueries())
        if (d.first.compare(name, Qt::CaseInsensitive) == 0) mDroppedStandard << d.first;
    setQueryList();
}

// ---- the add-column dialog ----------------------------------------------------------

frmAddField::frmAddField(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddField"));
    setWindowTitle(QStringLiteral("Add Field"));
    auto *form = new QFormLayout(this);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    // The same limit as in plainIdentifier(), so a name cannot be refused later for its length
    // alone.
    txtName->setMaxLength(64);
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    cmbType->addItems({QStringLiteral("Integer"), QStringLiteral("Long"), QStringLiteral("Single"), QStringLiteral("Double"),
                       QStringLiteral("String")});
    // No type is chosen at the start, which keeps Add disabled until the user has picked one.
    cmbType->setCurrentIndex(-1);
    txtSize = new QLineEdit(this);
    txtSize->setObjectName(QStringLiteral("txtSize"));
    txtSize->setEnabled(false);
    form->addRow(QStringLiteral("&Name:"), txtName);
    form->addRow(QStringLiteral("&Type:"), cmbType);
    form->addRow(QStringLiteral("&Size:"), txtSize);
    auto *buttons = new QHBoxLayout;
    cmdAdd = new QPushButton(QStringLiteral("&Add Field"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setDefault(true);
    cmdAdd->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    // Add needs a name, a type and a size above zero. "Age" with Integer has the preset size 2 and
    // can be added; with String the size starts at 0, so Add stays off until a number is entered.
    // WEIGHT does not depend on the size box.
    auto enable = [this] {
        const bool weight = txtName->text().compare(QLatin1String("WEIGHT"), Qt::CaseInsensitive) == 0;
        cmdAdd->setEnabled(!txtName->text().isEmpty() && cmbType->currentIndex() >= 0 &&
                           (weight || leadingNumber(txtSize->text()) > 0));
    };
    connect(txtName, &QLineEdit::textChanged, this, [this, enable](const QString &name) {
        // The participant weight is always single precision.
        const bool weight = name.compare(QLatin1String("WEIGHT"), Qt::CaseInsensitive) == 0;
        // A type box that is disabled at this moment means the name was WEIGHT until now. Only
        // then are the forced type and size cleared, as when WEIGHT grows into WEIGHTS; editing
        // any other name keeps what the user chose.
        if (weight) {
            cmbType->setCurrentText(QStringLiteral("Single"));
            txtSize->setText(QStringLiteral("4"));
        } else if (!cmbType->isEnabled()) {
            cmbType->setCurrentIndex(-1);
            txtSize->clear();
        }
        // Set after the type, because changing the type runs the handler below, which switches the
        // size box on or off by itself.
        cmbType->setEnabled(!weight);
        txtSize->setEnabled(!weight && cmbType->currentText() == QLatin1String("String"));
        enable();
    });
    connect(cmbType, &QComboBox::currentTextChanged, this, [this, enable](const QString &type) {
        // The sizes of the number types are fixed and only shown. No type at all finds no entry
        // and gives an empty size.
        static const QHash<QString, QString> sizes = {{QStringLiteral("Integer"), QStringLiteral("2")},
                                                      {QStringLiteral("Long"), QStringLiteral("4")},
                                                      {QStringLiteral("Single"), QStringLiteral("4")},
                                                      {QStringLiteral("Double"), QStringLiteral("8")}};
        const bool text = type == QLatin1String("String");
        txtSize->setText(text ? QStringLiteral("0") : sizes.value(type));
        txtSize->setEnabled(text);
        enable();
    });
    connect(txtSize, &QLineEdit::textChanged, this, enable);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        txtName->clear();
        mCancel = true;
        reject();
    });
}

// The entries are copied into members before accept(), since those are what the caller reads once
// the dialog has closed. A size with no leading number counts as zero and is refused for String.
void frmAddField::cmdAdd_Click() {
    if (cmbType->currentText() == QLatin1String("String") && leadingNumber(txtSize->text()) == 0) {
        Prompt::MsgBox(QStringLiteral("Field size cannot be zero for string"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    mFieldName = txtName->text();
    mFieldType = cmbType->currentText();
    mFieldLength = txtSize->text();
    accept();
}

// Escape and the window's close button end here too, without the Cancel button's handler.
// mFieldName is filled only by cmdAdd_Click(), so an empty one means nothing was added and the
// dialog counts as cancelled.
void frmAddField::reject() {
    if (mFieldName.isEmpty()) mCancel = true;
    QDialog::reject();
}

// ---- the participants window --------------------------------------------------------

frmPeople::frmPeople(ModelContext &model, std::shared_ptr<GroupWindowHost> host, QWidget *parent)
    : QDialog(parent), m(model), mHost(std::move(host)) {
    EscapeClose::install(this, [this] { mnuFileClose_Click(); });
    setObjectName(QStringLiteral("frmPeople"));
    setWindowTitle(QStringLiteral("Participants"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto *l = new QVBoxLayout(this);
    // The view gets the member mHost and not the parameter, which was moved from in the
    // initializer list and is empty by now.
    view = new ParticipantsView(model, mHost, this);
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Print"), this, [this] { mnuPrint_Click(); });
    file->addAction(QStringLiteral("Print Pre&view"), this, [this] { mnuPrintPreview_Click(); });
    file->addSeparator();
    file->addAction(QStringLiteral("&Close"), this, [this] { mnuFileClose_Click(); });
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEditGroupEnable = edit->addAction(QStringLiteral("&Group enable"), view, [this] {
        view->mnuEditGroupEnable_Click();
        mnuEditGroupEnable->setVisible(false);
    });
    edit->addAction(QStringLiteral("&Add N Participants"), view, [this] { view->mnuEditAddNPeople_Click(); });
    edit->addAction(QStringLiteral("C&opy to N new participants"), view, [this] { view->mnuEditCopytoNpeople_Click(); });
    edit->addAction(QStringLiteral("&Delete Participant"), view, [this] { view->mnuEditDeletePeople_Click(); });
    edit->addAction(QStringLiteral("D&elete All Active Participants"), view, [this] { view->mnuEditDeleteAll_Click(); });
    edit->addSeparator();
    edit->addAction(QStringLiteral("Copy &Judgments/Data to existing participants"), view,
                    [this] { view->mnuCopyJudgmentsAndData_Click(); });
    edit->addAction(QStringLiteral("&Copy Participant table to Clipboard"), view, [this] { view->mnuCopyToClipboard_Click(); });
    edit->addSeparator();
    QMenu *columns = edit->addMenu(QStringLiteral("Col&umn"));
    columns->addAction(QStringLiteral("&Add Column"), view, [this] { view->mnuEditAddField_Click(); });
    columns->addAction(QStringLiteral("&Delete Column"), view, [this] { view->mnuEditDeleteField_Click(); });
    columns->addAction(QStringLiteral("&Rename Column"), view, [this] { view->mnuEditRenameField_Click(); });
    QMenu *query = bar->addMenu(QStringLiteral("&Query"));
    // These entries click the panel's buttons instead of calling the methods, so menu and panel
    // share one path; a disabled button makes its menu entry do nothing as well.
    query->addAction(QStringLiteral("&All"), view, [this] { view->cmdAll->click(); });
    query->addAction(QStringLiteral("Part&icipating"), view, [this] { view->cmdParticipate->click(); });
    query->addAction(QStringLiteral("Appl&y SQL query"), view, [this] { view->cmdQOk[0]->click(); });
    query->addAction(QStringLiteral("&Revert to original query"), view, [this] { view->cmdQOk[1]->click(); });
    query->addAction(QStringLiteral("&Save SQL query"), view, [this] { view->cmdSaveDelete[0]->click(); });
    query->addAction(QStringLiteral("&Delete SQL query"), view, [this] { view->cmdSaveDelete[1]->click(); });
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Contents and Index"), this, [] { modHTMLHelp::subShowHelpContents(); });
    help->addAction(QStringLiteral("&Quick Start Guide"), this, [] { modHTMLHelp::subShowHelpQuickStartGuide(); });
    help->addAction(QStringLiteral("&Tutorials"), this, [] { modHTMLHelp::subShowHelpTutorials(); });
    help->addAction(QStringLiteral("Quorvane on the &Web"), this,
                    [this] { modHTMLHelp::subLaunchWebPage(this, QString(), QString()); });
    help->addAction(QStringLiteral("&About"), this, [] { modHTMLHelp::subShowAbout(); });
    // Follows the same rule as loadWindow(): the entry is offered only while mNextPersonID is at
    // most 1.
    connect(view, &ParticipantsView::peopleChanged, this, [this] {
        if (m.mNextPersonID > 1) mnuEditGroupEnable->setVisible(false);
    });
    l->setMenuBar(bar);
    l->addWidget(view);
    resize(760, 500);   // room for a dozen rows above the query panel
    connect(view, &ParticipantsView::closeRequested, this, [this] { close(); });
    // The window stays on screen while the main window switches to the
    // participant double-clicked: hiding a modal window ends its modal loop,
    // so the closing steps would run at once, and showing it again after that
    // left a modal window behind that kept all input from the main window.
    connect(view, &ParticipantsView::hideRequested, this, [this](bool hide) {
        // The false half of the signal comes once the switch is over, also after it failed, so the
        // caption names the person the main window shows now.
        if (!hide) setCaption();
    });
}

void frmPeople::setCaption() {
    setWindowTitle(QStringLiteral("Participants     ") + m.mAppFilename + QStringLiteral("    ") +
                   mHost->toolText(QStringLiteral("ID_cmbPerson")));
}

// Must run before the window is used: it tells the host that the window is loaded, records what
// the closing steps compare with, and fills the table.
void frmPeople::loadWindow() {
    mHost->setPeopleLoaded(true);
    mnuEditGroupEnable->setVisible(m.mNextPersonID <= 1);
    view->mPIDWhenOpened = m.mPID;
    setCaption();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Guards::Quietly("frmPeople::loadWindow", [this] { view->showTable(); });
    QApplication::restoreOverrideCursor();
    move(0, 50);
    // Automatic saving is paused while the window is open. Whether it was running is read before
    // the stop, so unloadWindow() restarts it only if it had been on.
    mAutoSaveWasOn = mHost->tmrAutoSave() && mHost->tmrAutoSave()->isActive();
    if (mHost->tmrAutoSave()) mHost->tmrAutoSave()->stop();
}

// Keeps the changed query and settles the current person. It is called from closeEvent(), done()
// and unloadWindow(), because any of them may come first; mChecked lets only the first call act.
// The flag is set before the work, so a step that throws is not tried again. Nothing is done while
// the program is ending.
void frmPeople::closingCheck() {
    ModelContext &model = m;
    if (mChecked || model.mEnding) return;
    mChecked = true;
    // The property is written only if the active query differs from the one the window opened
    // with, so looking at the table and closing it leaves the stored query alone.
    if (model.mPeopleActive != view->mPeopleActiveWhenOpened)
        GroupEdits::setExistingProperty(model, QStringLiteral("qPeopleActive"), model.mPeopleActive);
    if (model.mPID != view->mPIDWhenOpened) {
        QVariant pid = model.mPID;
        model.subChangePerson(pid);
    }
}

// Hands control back to the main window, once. The closing check comes first, since it may change
// the person that the host's list and caption are then brought up to date with. While the program
// is ending, the host is not called at all.
void frmPeople::unloadWindow() {
    if (mUnloaded) return;
    Guards::Quietly("frmPeople::closingCheck", [this] { closingCheck(); });
    mUnloaded = true;
    if (m.mEnding) return;
    mHost->reloadCmbPersonAndSetIndex();
    mHost->setAppCaption();
    mHost->setPeopleLoaded(false);
    if (mHost->tmrAutoSave() && mAutoSaveWasOn) mHost->tmrAutoSave()->start();
}

// The base class answers a close by calling reject(), which leads on to done(), so the closing
// check is reached a second time there; mChecked turns that into nothing.
void frmPeople::closeEvent(QCloseEvent *e) {
    Guards::Quietly("frmPeople::closingCheck", [this] { closingCheck(); });
    QDialog::closeEvent(e);
}

// Common end of every way to close the dialog. unloadWindow() comes after QDialog::done(), so the
// window is hidden already when the host refreshes its list of persons and its caption.
void frmPeople::done(int r) {
    Guards::Quietly("frmPeople::closingCheck", [this] { closingCheck(); });
    QDialog::done(r);
    unloadWindow();
}
