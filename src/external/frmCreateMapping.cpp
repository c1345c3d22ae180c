/*
 * Links the data grid's current column to a table, field and key field in a SQLite file or on a
 * SQL Server. run prepares the form, shows it, and writes the link after OK has set mStore; the
 * link is not touched before that. The lists are read through mCn in a fixed order, since the
 * table decides the fields. mLoading silences the handlers while code fills the boxes, and
 * mClosing silences the path check while the dialog goes away. MappingState keeps the last stored
 * values, which the next unlinked column opens with.
 */
#include "external/frmCreateMapping.h"

#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "common/modCheckers.h"
#include "model/LinkPassword.h"
#include "external/MappingState.h"
#include "model/ModelChanges.h"
#include "model/SQLServer.h"
#include "external/ServerDialogs.h"
#include "external/ServerPrompts.h"
#include "external/ExternalWindowHost.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/ExternalEdits.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Quorvane");
// Database files: SQLite's, model files included (Access files are refused).
const QString kAccess = QStringLiteral("Database file (SQLite)");
// accessSelected and serverSelected compare the type list's text with these two names, and
// formLoad adds them in the order file, server, so index 0 is the file and index 1 the server.
const QString kServer = QStringLiteral("MS SQL Server");
const QString kNoDatabase =
    QStringLiteral("The database chosen does not exist on this server. Enter a new database and/or SQL Server or Cancel.");
const QString kWrongInput = QStringLiteral("Wrong input. Select item from the drop-down list.");

// The lists are editable, so their text need not be one of their entries. NoInsert keeps Enter
// from adding typed text as an entry, which would make hasSelection accept it.
QComboBox *list(QWidget *parent) {
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);   // the dialog's own type-ahead
    return c;
}

// The last entry equal to text (letter case counts), or -1.
int lastEqual(const QComboBox *c, const QString &text) {
    // The search runs from the end, so of equal entries the last wins: with "a", "b", "a" and the
    // text "a" the answer is 2.
    for (int i = c->count() - 1; i >= 0; --i)
        if (c->itemText(i) == text) return i;
    return -1;
}

// True when the list's text is one of its entries (not typed).
bool hasSelection(const QComboBox *c) { return c->currentIndex() >= 0 && lastEqual(c, c->currentText()) >= 0; }

// An index of -1 selects nothing, and the text is then emptied as well, so that nothing typed or
// shown earlier stays in the box.
void selectOrNone(QComboBox *c, int index) {
    c->setCurrentIndex(index);
    if (index < 0) c->setEditText(QString());
}

// One entry, selected: the opening's display of a stored value.
void single(QComboBox *c, const QString &text) {
    c->clear();
    c->addItem(text);
    c->setCurrentIndex(0);
}

} // namespace

frmCreateMapping::frmCreateMapping(frmMain &w, ModelContext &model, const KeyedCollection<QString> &parentNIDs, FlexGrid &grid)
    : QDialog(widgetOf(&w)), mW(w), mModel(model), mDefs(ModelFields::gridColsDefs(model)), mParents(parentNIDs), mGrid(grid) {
    setWindowTitle(QStringLiteral("Map Data Grid Column to External Database"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fraDIHolder = new QGroupBox(this);
    Label10 = new QLabel(QStringLiteral("Select database type"), fraDIHolder);
    cboDBtype = list(fraDIHolder);
    frmSQLServer = new QGroupBox(QStringLiteral("SQL Server"), fraDIHolder);
    lblSQLBrowse = new QLabel(QStringLiteral("Type in the SQL Server name or click Browse to see those available on your network.  "
                                             "Browsing the network or searching for a non-existent server can take up to a minute"),
                              frmSQLServer);
    lblSQLBrowse->setWordWrap(true);
    lblSQLServer = new QLabel(QStringLiteral("SQL Server"), frmSQLServer);
    cboSQLServer = list(frmSQLServer);
    cmdSQLBrowse = new QPushButton(QStringLiteral("Browse"), frmSQLServer);
    optAuthenticate[0] = new QRadioButton(QStringLiteral("Windows Authentication"), frmSQLServer);
    optAuthenticate[1] = new QRadioButton(QStringLiteral("SQL Server Authentication"), frmSQLServer);
    // Windows Authentication is the start value; both buttons share frmSQLServer as parent, so Qt
    // lets only one of them be checked.
    optAuthenticate[0]->setChecked(true);
    lblUserName = new QLabel(QStringLiteral("UserName"), frmSQLServer);
    txtUserName = new QLineEdit(frmSQLServer);
    lblPassword = new QLabel(QStringLiteral("Password"), frmSQLServer);
    txtPassword = new QLineEdit(frmSQLServer);
    txtPassword->setEchoMode(QLineEdit::Password);
    lblRefresh = new QLabel(QStringLiteral("After selecting your SQL Server and setting its Authentication, click Refresh to "
                                           "populate the Database drop-down box"),
                            frmSQLServer);
    lblRefresh->setWordWrap(true);
    lblDatabase = new QLabel(QStringLiteral("Database"), frmSQLServer);
    cboDatabase = list(frmSQLServer);
    cmdRefresh = new QPushButton(QStringLiteral("Refresh"), frmSQLServer);
    Label22 = new QLabel(QStringLiteral("Type or Browse to the external database"), fraDIHolder);
    txtNewPath = new QLineEdit(fraDIHolder);
    cmdNewBrowse = new QPushButton(QStringLiteral("&Browse"), fraDIHolder);
    lblTableName = new QLabel(QStringLiteral("&Table name"), fraDIHolder);
    cboTableName = list(fraDIHolder);
    Label1 = new QLabel(QStringLiteral("&Field name"), fraDIHolder);
    cboFieldName = list(fraDIHolder);
    lblKeyFieldName = new QLabel(QStringLiteral("&Key field name:"), fraDIHolder);
    cboKeyFieldName = list(fraDIHolder);
    cmdNewClearPath = new QPushButton(QStringLiteral("C&lear"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOK->setDefault(true);
    // This form's own buttons and buddies: the open dialog's read alike but
    // join other fields.
    lblSQLServer->setBuddy(cboSQLServer);
    lblUserName->setBuddy(txtUserName);
    lblPassword->setBuddy(txtPassword);
    lblDatabase->setBuddy(cboDatabase);
    Label22->setBuddy(txtNewPath);
    lblTableName->setBuddy(cboTableName);
    Label1->setBuddy(cboFieldName);
    lblKeyFieldName->setBuddy(cboKeyFieldName);

    auto *s = new QGridLayout(frmSQLServer);
    s->addWidget(lblSQLBrowse, 0, 0, 1, 3);
    s->addWidget(lblSQLServer, 1, 0);
    s->addWidget(cboSQLServer, 1, 1);
    s->addWidget(cmdSQLBrowse, 1, 2);
    // The logon rows start at row 2 and the next row used here is 6, so rows 2 to 5 are left to
    // them.
    ServerDialogs::addLogonRows(s, 2, 3, optAuthenticate, lblUserName, txtUserName, lblPassword, txtPassword);
    s->addWidget(lblRefresh, 6, 0, 1, 3);
    s->addWidget(lblDatabase, 7, 0);
    s->addWidget(cboDatabase, 7, 1);
    s->addWidget(cmdRefresh, 7, 2);
    auto *g = new QGridLayout(fraDIHolder);
    // r moves on only with the last widget of a row: Label10 and cboDBtype both land in row 0, and
    // the r++ in the second call makes the server group row 1. A widget added to a row must go
    // before the call that holds r++.
    int r = 0;
    g->addWidget(Label10, r, 0);
    g->addWidget(cboDBtype, r++, 1, 1, 2);
    g->addWidget(frmSQLServer, r++, 0, 1, 3);
    g->addWidget(Label22, r++, 0, 1, 3);
    g->addWidget(txtNewPath, r, 0, 1, 2);
    g->addWidget(cmdNewBrowse, r++, 2);
    g->addWidget(lblTableName, r, 0);
    g->addWidget(cboTableName, r++, 1, 1, 2);
    g->addWidget(Label1, r, 0);
    g->addWidget(lblKeyFieldName, r++, 1, 1, 2);
    g->addWidget(cboFieldName, r, 0);
    g->addWidget(cboKeyFieldName, r++, 1, 1, 2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(fraDIHolder);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdNewClearPath);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    v->addLayout(buttons);
    // At 15 twips to the pixel, 7065 / 15 = 471 and 7305 / 15 = 487.
    resize(471, 487);   // 7065 by 7305 twips

    // activated and clicked come from the user only, not from setCurrentIndex or setChecked. Code
    // that changes a list or an option itself must therefore call the handler or do its work, as
    // formLoad and subComboTypeAhead do. textChanged is different: it also fires on setText, which
    // is why txtNewPath_Change looks at mLoading.
    connect(cboDBtype, &QComboBox::activated, this, [this] { cboDBtype_Click(); });
    for (QRadioButton *o : optAuthenticate)
        connect(o, &QRadioButton::clicked, this, [this] { optAuthenticate_Click(); });
    connect(cmdSQLBrowse, &QPushButton::clicked, this, [this] { cmdSQLBrowse_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cboDatabase, &QComboBox::activated, this, [this] { cboDatabase_Click(); });
    connect(txtNewPath, &QLineEdit::textChanged, this, [this] { txtNewPath_Change(); });
    connect(txtNewPath, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box for the buttons that do not check it (Cancel, Clear,
        // Browse, the type list) leaves it unchecked.
        QWidget *to = focusWidget();
        // focusWidget already names the box that is getting the focus, which is how the check
        // knows where the user is going. A hidden or closing dialog is skipped too, or a message
        // could appear over a window that is on its way out.
        if (mClosing || to == cmdCancel || to == cmdNewClearPath || to == cmdNewBrowse || to == cboDBtype || !isVisible()) return;
        txtNewPath_Validate();
    });
    connect(cmdNewBrowse, &QPushButton::clicked, this, [this] { cmdNewBrowse_Click(); });
    connect(cmdNewClearPath, &QPushButton::clicked, this, [this] { cmdNewClearPath_Click(); });
    connect(cboTableName, &QComboBox::activated, this, [this] { cboTableName_Click(); });
    connect(cboFieldName, &QComboBox::activated, this, [this] { cboFieldName_Click(); });
    connect(cboKeyFieldName, &QComboBox::activated, this, [this] { cboKeyFieldName_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmCreateMapping::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCreateMapping::reject);
    // Type-ahead is for the four lists whose text must be an entry. The server and database boxes
    // are left out because a name that is not listed may be typed there.
    for (QComboBox *c : {cboDBtype, cboTableName, cboFieldName, cboKeyFieldName}) c->lineEdit()->installEventFilter(this);
}

// The child widgets are deleted by the base class, after this class's own part is gone, so a late
// signal from the path box would run a handler on members that no longer exist.
frmCreateMapping::~frmCreateMapping() {
    // A dialog destroyed while shown takes the focus from the path box; its
    // check is for a user leaving the box, not for a window going away.
    if (txtNewPath) QObject::disconnect(txtNewPath, nullptr, this, nullptr);
}

void frmCreateMapping::plain(const QString &text) { Prompt::MsgBox(text, Prompt::vbOKOnly, QString(), this); }
void frmCreateMapping::showWarning(const QString &text) { Prompt::MsgBox(text, Prompt::vbOKOnly | Prompt::vbExclamation, kTitle, this); }

// The index is tested as well as the text, so with no type selected both this and serverSelected
// are false.
bool frmCreateMapping::accessSelected() const { return cboDBtype->currentIndex() >= 0 && cboDBtype->currentText() == kAccess; }
bool frmCreateMapping::serverSelected() const { return cboDBtype->currentIndex() >= 0 && cboDBtype->currentText() == kServer; }
bool frmCreateMapping::trusted() const { return optAuthenticate[0]->isChecked(); }

// Empties the boxes but leaves mTableName, mFieldName and mKeyFieldName alone, so that the next
// subLoadExternalLists can select the same names again if the new source has them.
void frmCreateMapping::clearLists() {
    for (QComboBox *c : {cboTableName, cboFieldName, cboKeyFieldName}) {
        c->clear();
        c->setEditText(QString());
    }
}

// ---- opening ----

bool frmCreateMapping::prepare() {
    if (mGrid.Col() < 0) return false;
    const QString key = mGrid.ColKey(mGrid.Col());
    // The grid's own columns (outline levels, the user key) have no definition to link.
    if (key.isEmpty() || key.startsWith(QLatin1Char('~'))) return false;
    formLoad();
    return true;
}

void frmCreateMapping::run() {
    if (!prepare()) return;
    Prompt::ExecDialog(*this, QStringLiteral("CreateMapping"));
    // The link is written only after the dialog has closed, and only if accept got through all its
    // checks.
    if (mStore) storeLink();
}

void frmCreateMapping::formLoad() {
    // While this is set, the setText calls below do not make txtNewPath_Change clear the lists or
    // open a file.
    mLoading = true;
    // done sets this at each closing, so it has to be taken back for the path check to work when
    // the form is opened again.
    mClosing = false;
    mTableName.clear();
    mFieldName.clear();
    mKeyFieldName.clear();
    mColumnName.clear();
    mColumnKey.clear();
    mConnection.clear();
    mUserName.clear();
    mPassword.clear();
    mAuthentication = 1;
    for (QLineEdit *e : {txtUserName, txtPassword, txtNewPath}) e->clear();
    for (QComboBox *c : {cboDBtype, cboSQLServer, cboDatabase, cboTableName, cboFieldName, cboKeyFieldName}) c->clear();

    // A definition for every grid column that has none yet.
    for (int i = 0; i < mGrid.Cols(); ++i) {
        const QString key = mGrid.ColKey(i);
        // Columns without a key or with the grid's own "~" keys are passed over, as in prepare,
        // and a column that already has a definition keeps it with its link.
        if (key.isEmpty() || key.startsWith(QLatin1Char('~')) || mDefs.Exists(key)) continue;
        clsGridColumn d;
        d.ColumnKey = key;
        QString heading = mGrid.TextMatrix(1, i);
        d.ColumnName = modCheckers::fcnLastLineOf(heading);
        d.ColumnPos = qint16(i);
        d.ColumnDataType = qint16(mGrid.ColDataType(i));
        // A parent is looked up only for columns to the right of udCol, and ColumnParentID keeps
        // its default when mParents has no entry for the key.
        if (i > ModelFields::udCol(*modelOf(&mW)))
            if (const QString *p = mParents.Find(key)) d.ColumnParentID = *p;
        DataGridEdits::addGridColumnDefinition(mModel, d);
    }
    // The loop above makes sure that the current column has a definition by now; prepare has
    // already refused the keys that the loop skips.
    const clsGridColumn &def = mDefs.Item(mGrid.ColKey(mGrid.Col()));
    QString name = def.ColumnName;
    mColumnName = modCheckers::fcnLastLineOf(name);
    mColumnKey = def.ColumnKey;

    // The values come from the first source that has a connection: the column's own link, then the
    // last mapping stored, then defaults for a local server and a database file. A column without
    // a link thus opens with the table and fields of the one linked before it, and the user need
    // only change the field.
    if (!def.ColumnConnection.isEmpty()) {
        mConnection = def.ColumnConnection;
        mTableName = def.ExTableName;
        mFieldName = def.ExFieldName;
        mKeyFieldName = def.ExKeyFieldName;
        mDatabaseType = def.ExDatabaseType;
        mServer = def.ExServer;
        mDatabase = def.ExDatabaseName;
        mAuthentication = def.ExAuthentication;
        mUserName = def.ExUserName;
        mPassword = def.ExPassword;
    } else if (const MappingState &state = MappingState::of(mW); !state.mLastShownConnection.isEmpty()) {
        mConnection = state.mLastShownConnection;
        mDatabase = state.mLastShownDatabase;
        mDatabaseType = state.mLastShownDatabaseType;
        mServer = state.mLastShownServer;
        mAuthentication = state.mLastShownAuthentication;
        mUserName = state.mLastShownUserName;
        mPassword = state.mLastShownPassword;
        mTableName = state.mLastShownTableName;
        mFieldName = state.mLastShownFieldName;
        mKeyFieldName = state.mLastShownKeyFieldName;
    } else {
        mDatabase.clear();
        mDatabaseType = 1;
        mServer = QStringLiteral("(local)");
        mAuthentication = 1;
    }

    txtNewPath->setText(mConnection);
    // An authentication value of 1 means Windows and picks button 0; other values pick button 1,
    // the SQL Server login.
    optAuthenticate[mAuthentication == 1 ? 0 : 1]->setChecked(true);
    txtUserName->setText(mUserName);
    txtPassword->setText(mPassword);
    single(cboDatabase, mDatabase);
    single(cboTableName, mTableName);
    single(cboFieldName, mFieldName);
    single(cboKeyFieldName, mKeyFieldName);
    fraDIHolder->setTitle(QStringLiteral("Create mapping for ") + mColumnName);
    cboDBtype->addItems({kAccess, kServer});
    // This has to follow the choice of mServer above, because it selects that name in the list.
    subLoadAvailableServers();

    // Type 1 is the database file and 3 is the server; 0, a type never set, is taken as a file.
    // With another value no type is selected and neither layout is applied.
    if (mDatabaseType == 1 || mDatabaseType == 0) {
        mDatabaseType = 1;
        cboDBtype->setCurrentIndex(0);
        accessLayout();
    } else if (mDatabaseType == 3) {
        cboDBtype->setCurrentIndex(1);
        serverLayout();
        // The boxes were filled above whatever the authentication was; with a Windows logon they
        // are emptied again, while mUserName and mPassword keep their values.
        const bool login = mAuthentication != 1;
        txtUserName->setText(login ? mUserName : QString());
        txtPassword->setText(login ? mPassword : QString());
        // The stored server may not be in the list, and then the first entry was selected; writing
        // the text shows the stored name all the same. The later code reads the text, not the
        // index.
        cboSQLServer->setEditText(mServer);
    } else {
        selectOrNone(cboDBtype, -1);
    }
    mLoading = false;

    // Only now, with the boxes filled and mLoading off, is a known source opened to read its real
    // lists. Without a connection nothing is opened, and the lists hold just their single empty
    // entries.
    if (!mConnection.isEmpty()) {
        if (accessSelected()) {
            if (QFileInfo(mConnection).isFile()) {
                txtNewPath->setText(mConnection);
                subLoadExternalLists();
            } else {
                Prompt::MsgBox(QStringLiteral("Specified database ") + mConnection + QStringLiteral(" does not exist anymore.") +
                                   QLatin1Char('\r') + QStringLiteral("It was either deleted or moved to another place.") +
                                   QLatin1Char('\r'),
                               Prompt::vbOKOnly, QStringLiteral("Cannot Create Mapping for ") + mColumnName, this);
                // The missing file is dropped from the box, so OK asks for a path instead of going
                // on with the old one.
                txtNewPath->clear();
                clearLists();
            }
        } else if (serverSelected()) {
            txtNewPath->clear();
            // The table and field boxes are emptied before the logon, so a failed one leaves no
            // stored names standing as if they had been read.
            clearLists();
            const bool t = mAuthentication == 1;
            // testLogon shows its own message, so there is no else branch here. canOpen is silent,
            // and its failure is reported below.
            if (testLogon(mServer, t, mUserName, mPassword)) {
                if (canOpen(mServer, mDatabase, t, mUserName, mPassword)) {
                    single(cboDatabase, mDatabase);
                    subLoadExternalLists();
                } else {
                    showWarning(kNoDatabase);
                    clearLists();
                }
            }
        }
    }
    // The focus goes to the box the user is most likely to change: the path for a file, the
    // database for a server. The other one is disabled by the layout.
    if (accessSelected()) txtNewPath->setFocus();
    else if (serverSelected()) cboDatabase->setFocus();
}

void frmCreateMapping::accessLayout() {
    // Each control is disabled by itself, not just the group. Qt keeps such a child disabled when
    // its parent is enabled again, so serverLayout must enable each one by itself too.
    for (QWidget *c : std::initializer_list<QWidget *>{frmSQLServer, lblSQLBrowse, cmdSQLBrowse, lblSQLServer, cboSQLServer,
                                                        optAuthenticate[0], optAuthenticate[1], lblUserName, txtUserName,
                                                        lblPassword, txtPassword, lblRefresh, lblDatabase, cboDatabase, cmdRefresh})
        c->setEnabled(false);
    for (QWidget *c : std::initializer_list<QWidget *>{Label22, txtNewPath, cmdNewBrowse}) c->setEnabled(true);
}

void frmCreateMapping::serverLayout() {
    for (QWidget *c : std::initializer_list<QWidget *>{frmSQLServer, lblSQLBrowse, cmdSQLBrowse, lblSQLServer, cboSQLServer,
                                                        optAuthenticate[0], optAuthenticate[1], lblRefresh, lblDatabase,
                                                        cboDatabase, cmdRefresh})
        c->setEnabled(true);
    // The login boxes follow the chosen authentication, so they are not in the list above; the
    // option must be set before this runs.
    const bool login = optAuthenticate[1]->isChecked();
    for (QWidget *c : std::initializer_list<QWidget *>{lblUserName, txtUserName, lblPassword, txtPassword}) c->setEnabled(login);
    for (QWidget *c : std::initializer_list<QWidget *>{Label22, txtNewPath, cmdNewBrowse}) c->setEnabled(false);
}

// ---- the type and the server group ----

void frmCreateMapping::cboDBtype_Click() {
    clsMousePointer pointer;
    pointer.SetCursor();
    if (serverSelected()) {
        // mDatabaseType still holds the type in force before the click, so this block runs only on
        // a change from file to server. Choosing the server again keeps the server, the database
        // and the lists as they are. The type must not be set before this test.
        if (mDatabaseType == 1) {
            cboSQLServer->setEditText(mServer);
            optAuthenticate[mAuthentication == 1 ? 0 : 1]->setChecked(true);
            txtUserName->setText(mUserName);
            txtPassword->setText(mPassword);
            cboDatabase->clear();
            cboDatabase->setEditText(QString());
            clearLists();
        }
        mDatabaseType = 3;
        // Emptying a filled path box fires txtNewPath_Change, which clears the lists and then
        // stops because the file type is no longer selected.
        txtNewPath->clear();
        MappingState::of(mW).g_blnExternalDatabase = true;
        serverLayout();
        if (optAuthenticate[0]->isChecked()) {
            txtUserName->clear();
            txtPassword->clear();
        } else {
            txtUserName->setText(mUserName);
            txtPassword->setText(mPassword);
        }
    } else if (accessSelected()) {
        // Tables and fields read from the server do not belong to a file, so they go; choosing the
        // file type a second time keeps the lists.
        if (mDatabaseType == 3) clearLists();
        mDatabaseType = 1;
        accessLayout();
    }
}

// Switching to Windows empties both boxes. Switching back brings the values from mUserName and
// mPassword, which come from opening the form or the last accepted OK, not from what was typed in
// between.
void frmCreateMapping::optAuthenticate_Click() {
    const bool login = optAuthenticate[1]->isChecked();
    for (QWidget *c : std::initializer_list<QWidget *>{lblUserName, txtUserName, lblPassword, txtPassword}) c->setEnabled(login);
    txtUserName->setText(login ? mUserName : QString());
    txtPassword->setText(login ? mPassword : QString());
}

void frmCreateMapping::subLoadAvailableServers() {
    // Nothing is searched on the network: the local server, the last one
    // used, and this machine's ODBC data sources.
    cboSQLServer->clear();
    cboSQLServer->addItem(QStringLiteral("(local)"));
    const QString last = ModelFields::sqlServer(*modelOf(&mW)).trimmed();
    // The last server used is added only if it is not the local entry, which is already there.
    // With "(local)" stored, the list holds it once.
    if (!last.isEmpty() && last != QLatin1String("(local)")) cboSQLServer->addItem(last);
    for (const QString &dsn : ExternalLink::odbcSources()) cboSQLServer->addItem(QStringLiteral("odbc:") + dsn);
    // The server in mServer is selected if the list has it; otherwise the first entry, "(local)",
    // is.
    const int i = lastEqual(cboSQLServer, mServer);
    cboSQLServer->setCurrentIndex(i >= 0 ? i : 0);
}

void frmCreateMapping::cmdSQLBrowse_Click() {
    clsMousePointer pointer;
    pointer.SetCursor();
    subLoadAvailableServers();
}

// A name that stands for an ODBC source is tested by opening it with no database named; other
// names go through the SQL Server logon. Either way the user sees the reason for a failure, so
// callers just stop on false.
bool frmCreateMapping::testLogon(const QString &server, bool trustedLogon, const QString &user, const QString &password) {
    if (ExternalLink::odbcSource(server).isEmpty())
        return ServerPrompts::testServerLogon(server.trimmed(), trustedLogon, user, password, this);
    try {
        // The test uses a connection of its own, so mCn and the source it has open are not
        // disturbed.
        ExternalConnection probe;
        probe.open(3, ExternalLink::serverConnection(server, QString(), trustedLogon, user), password);
        return true;
    } catch (const QvError &e) {
        showWarning(e.message());
        return false;
    }
}

// Works like testLogon but names the database and says nothing on failure; the callers show
// kNoDatabase. They call testLogon first, so that a failed logon is not reported as a missing
// database.
bool frmCreateMapping::canOpen(const QString &server, const QString &database, bool trustedLogon, const QString &user,
                               const QString &password) {
    if (ExternalLink::odbcSource(server).isEmpty())
        return SQLServer::fcnCanOpenDatabase(server.trimmed(), database, trustedLogon, user, password);
    try {
        ExternalConnection probe;
        probe.open(3, ExternalLink::serverConnection(server, database, trustedLogon, user), password);
        return true;
    } catch (const QvError &) {
        return false;
    }
}

void frmCreateMapping::cmdRefresh_Click() {
    // The logon is tried first, so a refused one gives a single message and leaves the database
    // and table lists as they were.
    if (!testLogon(cboSQLServer->currentText().trimmed(), trusted(), txtUserName->text(), txtPassword->text())) return;
    subLoadServerDatabases();
    subLoadExternalLists();
}

void frmCreateMapping::subLoadServerDatabases() {
    const QString server = cboSQLServer->currentText().trimmed();
    // An ODBC data source names its database itself: the box keeps what was typed.
    if (!ExternalLink::odbcSource(server).isEmpty()) return;
    clsMousePointer pointer;
    pointer.SetCursor();
    QStringList names;
    // The names are fetched before the box is cleared, so a failure leaves the old databases in
    // place.
    try {
        names = SQLServer::fcnServerDatabases(server, trusted(), txtUserName->text(), txtPassword->text());
    } catch (const QvError &e) {
        showWarning(e.message());
        return;
    }
    cboDatabase->clear();
    cboDatabase->addItems(names);
    // The first database becomes current, and cmdRefresh_Click then reads the tables of that one.
    if (!names.isEmpty()) cboDatabase->setCurrentIndex(0);
}

void frmCreateMapping::cboDatabase_Click() { subLoadExternalLists(); }

// ---- the database file ----

void frmCreateMapping::txtNewPath_Change() {
    if (mLoading) return;
    // The lists belong to the old path, so each edit empties them, even when the new text names no
    // file yet.
    clearLists();
    // A typed path fills the lists once it names a database file, as a
    // picked one does; what it cannot read is said by the path's check.
    const QString path = txtNewPath->text().trimmed();
    if (!accessSelected() || path.isEmpty() || !QFileInfo(path).isFile() || !ExternalWindowHost::over(mW)->FileExists(path) ||
        ExternalLink::isAccessFile(path))
        return;
    // Setting mConnection here lets txtNewPath_Validate see that the path has been read and not
    // open it twice.
    mConnection = path;
    // The read is quiet because the user may still be typing. If it fails the lists stay empty,
    // and leaving the box then reads the file again, this time with the message.
    subLoadExternalLists(true);
    mTableName = cboTableName->currentText().trimmed();
    mFieldName = cboFieldName->currentText().trimmed();
    mKeyFieldName = cboKeyFieldName->currentText().trimmed();
}

// Runs when the user leaves the path box or presses Enter in it. The checks go from empty to
// missing to already read, and only a path that passes them is opened.
void frmCreateMapping::txtNewPath_Validate() {
    const QString path = txtNewPath->text().trimmed();
    if (path.isEmpty()) {
        plain(QStringLiteral("Type in or use 'Browse' button to define path to external database"));
        return;
    }
    if (!ExternalWindowHost::over(mW)->FileExists(path)) {
        plain(QStringLiteral("File does not exist"));
        return;
    }
    // Both the same path and a filled table list are needed: after a failed quiet read the path
    // matches but the list is empty, so the read is repeated and its error shown.
    if (path == mConnection && cboTableName->count() > 0 && !cboTableName->currentText().isEmpty()) return;   // already read
    mConnection = path;
    subLoadExternalLists();
    mTableName = cboTableName->currentText().trimmed();
    mFieldName = cboFieldName->currentText().trimmed();
    mKeyFieldName = cboKeyFieldName->currentText().trimmed();
}

void frmCreateMapping::cmdNewClearPath_Click() {
    txtNewPath->clear();
    clearLists();
}

bool frmCreateMapping::fcnBrowseExternalDatabase() {
    // The file dialog starts at the path in the box, or at the last connection when the box is
    // empty. Cancelling gives an empty name and leaves mConnection unchanged.
    const QString start = !txtNewPath->text().isEmpty() ? txtNewPath->text() : mConnection;
    const QString chosen = Prompt::GetOpenFileName(
        QStringLiteral("Open External Database"), start,
        QStringLiteral("Database Files (*.db *.sqlite *.sqlite3 *.db3 *.ahp *.ahb);;Quorvane Models (*.ahp);;QV Backups (*.ahb);;"
                       "All Files (*)"),
        this);
    if (chosen.isEmpty()) return false;
    if (chosen != mConnection) mConnection = chosen;
    return true;
}

void frmCreateMapping::cmdNewBrowse_Click() {
    if (!fcnBrowseExternalDatabase() || !ExternalWindowHost::over(mW)->FileExists(mConnection)) return;
    // A changed text fires txtNewPath_Change, which may already read the file quietly. The call
    // below reads it again so that an error is shown; it is also the only read when the text was
    // the same as before.
    txtNewPath->setText(mConnection);
    subLoadExternalLists();
    cmdOK->setFocus();
}

// ---- the lists ----

void frmCreateMapping::subLoadExternalLists(bool quiet) {
    // The flag makes the change and click handlers return at once while the boxes are being
    // refilled.
    FlagGuard<bool> loading(mLoading, true);
    try {
        if (accessSelected()) {
            modCheckers::subOpenExternalConnection(mCn, mDatabaseType, mConnection);
        } else if (serverSelected()) {
            const QString server = cboSQLServer->currentText().trimmed();
            // The password is no part of mConnection; it is handed to open separately and kept in
            // its own member.
            mConnection = ExternalLink::serverConnection(server, cboDatabase->currentText(), trusted(), txtUserName->text());
            mCn.open(3, mConnection, txtPassword->text());
        }
        const QStringList tables = modExternalConnections::fcnExternalTableNames(mCn);
        cboTableName->clear();
        cboTableName->addItems(tables);
        if (!tables.isEmpty()) {
            // The wanted table is kept if it exists, else the first is taken. With "Customers" and
            // "Orders", "Orders" gives index 1 and an unknown name gives 0.
            const int i = lastEqual(cboTableName, mTableName);
            cboTableName->setCurrentIndex(i >= 0 ? i : 0);
        }
        // The fields must be those of the table now shown, which may not be the one asked for, so
        // the member is updated before they are read.
        mTableName = cboTableName->currentText();
        const QStringList fields = mTableName.isEmpty() ? QStringList() : modExternalConnections::fcnExternalFieldNames(mCn, mTableName);
        cboFieldName->clear();
        cboFieldName->addItems(fields);
        if (!fields.isEmpty()) {
            const int i = lastEqual(cboFieldName, mFieldName);
            cboFieldName->setCurrentIndex(i >= 0 ? i : 0);
        }
        cboKeyFieldName->clear();
        cboKeyFieldName->addItems(fields);
        // Unlike the table and the field, the key field has no first-entry fallback. An unknown
        // key leaves the box empty, and OK then asks for it, so a wrong key is not taken
        // unnoticed.
        selectOrNone(cboKeyFieldName, lastEqual(cboKeyFieldName, mKeyFieldName));
    } catch (const QvError &e) {
        // A source that cannot be read leaves the lists empty.
        clearLists();
        if (!quiet) showWarning(e.message());
    }
}

// Opens the source again and fills the fields of the chosen table. It does not catch errors;
// cboTableName_Click does.
void frmCreateMapping::subLoadFieldList() {
    FlagGuard<bool> loading(mLoading, true);
    if (accessSelected() || serverSelected())
        mCn.open(mDatabaseType, mConnection, serverSelected() ? txtPassword->text() : QString());
    mTableName = cboTableName->currentText();
    cboFieldName->clear();
    for (const QString &f : modExternalConnections::fcnExternalFieldNames(mCn, mTableName))
        if (f != QLatin1String("AID")) cboFieldName->addItem(f);
    const int i = lastEqual(cboFieldName, mFieldName);
    // The first field is the fallback; for a table with no fields to offer, -1 leaves the box
    // empty.
    selectOrNone(cboFieldName, i >= 0 ? i : (cboFieldName->count() > 0 ? 0 : -1));
}

// Reads through mCn and mTableName as subLoadFieldList left them, so it has to run after that
// method.
void frmCreateMapping::subLoadKeyFieldList() {
    FlagGuard<bool> loading(mLoading, true);
    cboKeyFieldName->clear();
    cboKeyFieldName->addItems(modExternalConnections::fcnExternalFieldNames(mCn, mTableName));
    selectOrNone(cboKeyFieldName, lastEqual(cboKeyFieldName, mKeyFieldName));
}

void frmCreateMapping::cboTableName_Click() {
    if (mLoading) return;
    mTableName = cboTableName->currentText();
    if (mTableName.isEmpty()) return;
    // The old names belong to the old table. With them cleared, the lists below normally start at
    // the first field and with no key chosen.
    mFieldName.clear();
    mKeyFieldName.clear();
    try {
        subLoadFieldList();
        mFieldName = cboFieldName->currentText();
        subLoadKeyFieldList();
        mKeyFieldName = cboKeyFieldName->currentText();
    } catch (const QvError &e) {
        // Without its fields the new table cannot be linked, so both boxes are emptied and OK will
        // refuse them.
        for (QComboBox *c : {cboFieldName, cboKeyFieldName}) c->clear();
        showWarning(e.message());
    }
}

void frmCreateMapping::cboFieldName_Click() {
    if (!mLoading) mFieldName = cboFieldName->currentText();
}

void frmCreateMapping::cboKeyFieldName_Click() {
    if (!mLoading) mKeyFieldName = cboKeyFieldName->currentText();
}

// Completes what is typed from the list's entries. With the caret after "Or" and "d" typed, the
// prefix is "Ord"; the entry "Orders" is selected, its text shown, and "ers" marked, so the next
// key carries on from "Ord". False means that no entry starts that way.
bool frmCreateMapping::subComboTypeAhead(QComboBox *c, const QString &typed) {
    QLineEdit *e = c->lineEdit();
    const QString prefix = e->text().left(e->cursorPosition()) + typed;
    const int i = c->findText(prefix, Qt::MatchStartsWith);   // letter case ignored
    if (i < 0) return false;
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, so the handler a mouse choice would run is called
    // here.
    if (c == cboDBtype) cboDBtype_Click();
    else if (c == cboTableName) cboTableName_Click();
    else if (c == cboFieldName) cboFieldName_Click();
    else if (c == cboKeyFieldName) cboKeyFieldName_Click();
    const QString whole = c->itemText(i);
    e->setText(whole);
    // The caret after the prefix, the rest of the entry selected.
    e->setCursorPosition(int(whole.size()));
    // Moving back by the length of the rest, 6 - 3 = 3 for "Orders" and "Ord", puts the caret
    // where the next call cuts its prefix.
    e->cursorBackward(true, int(whole.size() - prefix.size()));
    return true;
}

bool frmCreateMapping::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const QString text = k->text();
        // Keys without a printable character, such as Backspace, the arrows and Ctrl shortcuts, go
        // on to the box as usual.
        if (!text.isEmpty() && text.at(0).isPrint())
            for (QComboBox *c : {cboDBtype, cboTableName, cboFieldName, cboKeyFieldName})
                if (watched == c->lineEdit()) return subComboTypeAhead(c, text);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- OK, Cancel, closing ----

bool frmCreateMapping::fcnValidateMapping() {
    if (accessSelected()) {
        const QString path = txtNewPath->text().trimmed();
        if (path.isEmpty()) {
            plain(QStringLiteral("Enter path to external database"));
            txtNewPath->setFocus();
            return false;
        }
        if (!ExternalWindowHost::over(mW)->FileExists(path)) {
            plain(QStringLiteral("File does not exist"));
            txtNewPath->setFocus();
            return false;
        }
        if (ExternalLink::isAccessFile(path)) {
            showWarning(QString::fromLatin1(ExternalLink::kAccessRefused));
            txtNewPath->setFocus();
            return false;
        }
        // A path typed and not yet read is read now, as Browse reads the file it picks.
        if (path != mConnection || cboTableName->count() == 0) {
            mConnection = path;
            subLoadExternalLists();
            mTableName = cboTableName->currentText().trimmed();
            mFieldName = cboFieldName->currentText().trimmed();
            mKeyFieldName = cboKeyFieldName->currentText().trimmed();
        }
    }
    struct Check {
        QComboBox *list;
        const char *empty;
    };
    // The order is table, field, key field, so the user is sent to the box on which the later ones
    // depend.
    for (const Check &c : {Check{cboTableName, "Enter table name"}, Check{cboFieldName, "Enter field name"},
                           Check{cboKeyFieldName, "Enter field name"}}) {
        if (c.list->currentText().trimmed().isEmpty()) {
            plain(QString::fromLatin1(c.empty));
            c.list->setFocus();
            return false;
        }
        // Text that is no entry is refused, and letter case counts: "orders" does not pass for
        // "Orders".
        if (!hasSelection(c.list)) {
            c.list->lineEdit()->selectAll();
            Prompt::MsgBox(kWrongInput, Prompt::vbOKOnly | Prompt::vbCritical, kTitle, this);
            c.list->setFocus();
            return false;
        }
    }
    return true;
}

// Checks everything and copies the boxes into the members, which storeLink later writes. Each
// failed check returns with the dialog still open and mStore not set.
void frmCreateMapping::accept() {
    if (accessSelected()) {
        if (!fcnValidateMapping()) return;
        mConnection = txtNewPath->text().trimmed();
        mTableName = cboTableName->currentText().trimmed();
        mFieldName = cboFieldName->currentText().trimmed();
        mKeyFieldName = cboKeyFieldName->currentText().trimmed();
        if (!ExternalWindowHost::over(mW)->FileExists(mConnection)) {
            // The file went away since it was checked: a new one is made, or nothing is stored.
            if (!modCheckers::fcnCreateExternalAccessDatabase(mConnection, mTableName, mFieldName, 0, this)) {
                plain(QStringLiteral("QV was unable to create new database."));
                return;
            }
            plain(QStringLiteral("New database has been created successfully."));
            mCn.close();
        }
    } else if (serverSelected()) {
        clsMousePointer pointer;
        pointer.SetCursor();
        const QString server = cboSQLServer->currentText().trimmed();
        // The boxes may have been edited since Refresh, so the logon and the database are tested
        // again with the values about to be stored.
        if (!testLogon(server, trusted(), txtUserName->text(), txtPassword->text())) return;
        if (cboDatabase->currentText().isEmpty()) {
            showWarning(QStringLiteral("No Model Name was entered. Enter a Model Name or Cancel."));
            return;
        }
        const QString database = cboDatabase->currentText().trimmed();
        if (!canOpen(server, database, trusted(), txtUserName->text(), txtPassword->text())) {
            showWarning(kNoDatabase);
            return;
        }
        if (!fcnValidateMapping()) return;
        // Only a SQL Server login stores a password, so its length does not matter with Windows
        // Authentication.
        if (!trusted() && !LinkPassword::fits(txtPassword->text())) {
            showWarning(QStringLiteral("The password is too long to be stored with the link. Use a shorter password or Cancel."));
            txtPassword->setFocus();
            return;
        }
        // The connection is built anew with the trimmed database name; the one used for reading
        // the lists had the text as typed.
        mConnection = ExternalLink::serverConnection(server, database, trusted(), txtUserName->text());
        mDatabaseType = 3;
        mServer = server;
        mDatabase = database;
        mAuthentication = trusted() ? 1 : 0;
        // With Windows Authentication the name and password are stored empty, so values left from
        // an earlier login do not get into the link.
        mUserName = trusted() ? QString() : txtUserName->text();
        mPassword = trusted() ? QString() : txtPassword->text();
        mTableName = cboTableName->currentText().trimmed();
        mFieldName = cboFieldName->currentText().trimmed();
        mKeyFieldName = cboKeyFieldName->currentText().trimmed();
        mCn.close();
    }
    // This comes after the last check, because run and closeEvent both take mStore as the sign
    // that a complete link is waiting.
    mStore = true;
    QDialog::accept();
}

// Cancel and Esc both end here. mStore is cleared so that run writes nothing.
void frmCreateMapping::reject() {
    MappingState::of(mW).g_blnExternalDatabase = false;
    mCancelled = true;
    mStore = false;
    QDialog::reject();
}

void frmCreateMapping::done(int result) {
    // Closing moves the focus out of the path box, which is no user leaving it.
    mClosing = true;
    QDialog::done(result);
}

void frmCreateMapping::closeEvent(QCloseEvent *e) {
    // The close box stores nothing: a half-edited link is no link.
    if (!mStore) {
        MappingState::of(mW).g_blnExternalDatabase = false;
        mCancelled = true;
    }
    QDialog::closeEvent(e);
}

void frmCreateMapping::storeLink() {
    // Only the link's own fields are filled in; the column to change is named by mColumnKey, not
    // by this object.
    clsGridColumn link;
    link.ColumnConnection = mConnection;
    link.ExTableName = mTableName;
    link.ExFieldName = mFieldName;
    link.ExKeyFieldName = mKeyFieldName;
    link.ExDatabaseType = mDatabaseType;
    link.ExServer = mServer;
    link.ExDatabaseName = mDatabase;
    link.ExAuthentication = mAuthentication;
    link.ExUserName = mUserName;
    link.ExPassword = mPassword;
    // When the link is not set, the method ends before the mapping flag, the last shown values and
    // the indicator are touched.
    if (!ExternalEdits::setColumnLink(mModel, mColumnKey, link)) return;
    if (!link.ColumnConnection.isEmpty()) ModelFields::mappingExists(*modelOf(&mW)) = true;
    MappingState &state = MappingState::of(mW);
    // These are the values formLoad falls back on for a column that has no link, so a field added
    // to the link must be added in both places.
    state.mLastShownConnection = mConnection;
    state.mLastShownDatabase = mDatabase;
    state.mLastShownDatabaseType = mDatabaseType;
    state.mLastShownServer = mServer;
    state.mLastShownAuthentication = mAuthentication;
    state.mLastShownUserName = mUserName;
    state.mLastShownPassword = mPassword;
    state.mLastShownTableName = mTableName;
    state.mLastShownFieldName = mFieldName;
    state.mLastShownKeyFieldName = mKeyFieldName;
    Mapping::MapIndicatorAdd(mW);
}
