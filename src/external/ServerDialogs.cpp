/*
 * Asks for a SQL Server logon and a database name, and opens, creates or copies models on the
 * server. The three dialogs share ServerLogonDialog: its accept calls the dialog's runOK, where
 * false keeps the dialog open, and its reject sets Tag to "CANCEL", which the commands at the end
 * test. A model choice is left in the model's connection members, an outside database in the
 * window's MappingState. Creating and saving as go further: they build the database under a
 * covered window, close the model that was open and load the new one through openServerModel.
 */
#include "external/ServerDialogs.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "common/clsMousePointer.h"
#include "external/MappingState.h"
#include "external/ServerPrompts.h"
#include "model/ModelChanges.h"
#include "model/SQLServer.h"
#include "external/ExternalWindowHost.h"
#include "model/ModelContext.h"
#include "model/Login.h"
#include "hierarchy/TreeNodes.h"
#include "model/records.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/HierarchyEdits.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("Quorvane");
const QString kAskAdmin = QStringLiteral("Ask your SQL Server administrator which authentication mode your server uses");
const QString kHint = QStringLiteral("To connect to Microsoft SQL Server, you must specifiy the server, user name and password.");
const QString kNoModelName = QStringLiteral("No Model Name was entered. Enter a Model Name or Cancel.");
const QString kExistsQuestion = QStringLiteral("The model chosen already exists on this server. Do wish to overwrite it?");
const QString kNotAModel =
    QStringLiteral("The database chosen exists and is not a Quorvane model; it is not overwritten. Enter another name or Cancel.");

void exclaim(const QString &text, QWidget *parent) { Prompt::MsgBox(text, Prompt::vbOKOnly | Prompt::vbExclamation, kTitle, parent); }

QLineEdit *passwordBox(QWidget *parent) {
    auto *e = new QLineEdit(parent);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

// The model's connection members name the server model.
void nameServerModel(ModelContext &model, const QString &server, const QString &name, bool trusted, const QString &user,
                     const QString &password) {
    // Fills the five logon members and nothing else; mDbSource and mLocation are left to the
    // caller.
    model.mSQLSERVER = server;
    model.mModelName = name;
    model.mDbWindowsAuthentication = trusted;
    model.mDbUserID = user;
    model.mdbPassword = password;
}

// The model, closed, opens the server model just made.
void openServerModel(ModelContext &model, ExternalWindowHost &host, const QString &server, const QString &name, bool trusted,
                     const QString &user, const QString &password) {
    // A source of 3 marks a server model. All members must be in place before subFileLoad, which
    // takes no arguments and works from the model.
    model.mDbSource = 3;
    nameServerModel(model, server, name, trusted, user, password);
    model.mAbort = 0;
    Login::forgetRole(model);
    model.setmAppFilename();
    host.subFileLoad();
}

// The window is covered while a model is built: the dialog has gone and the
// screen is drawn before the work starts.
void coverWindow(ModelContext &model, ExternalWindowHost &host) {
    // Callers have to lift the cover themselves when the build fails; both do so with
    // pCoverOn(false).
    host.pCoverOn(true);
    Guards::DoEvents(model.mCallFromDoEvents);
}

} // namespace

// ============================================================================
// ---- the shared part ----
// ============================================================================

ServerLogonDialog::ServerLogonDialog(ModelContext &m, std::shared_ptr<ExternalWindowHost> host, QWidget *parent)
    : QDialog(parent ? parent : host->window()), mModel(m), mHost(std::move(host)) {
    // The base class is initialised before mHost, so host->window() is still valid there although
    // the pointer is moved into mHost afterwards.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cmbServers = new QComboBox(this);
    cmbServers->setEditable(true);
    // A typed server name can be used but is not added to the list.
    cmbServers->setInsertPolicy(QComboBox::NoInsert);
    // Index 0 is Windows authentication and index 1 a SQL Server login, an order that trusted,
    // selectAuth and addLogonRows rely on. The captions are set by each dialog.
    optAuth[0] = new QRadioButton(this);
    optAuth[1] = new QRadioButton(this);
    lblUser = new QLabel(QStringLiteral("&Username:"), this);
    lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    txtUser = new QLineEdit(this);
    txtPassword = passwordBox(this);
    lblUser->setBuddy(txtUser);
    lblPassword->setBuddy(txtPassword);
    // A switch from one option to the other fires for both buttons. The handler may run twice
    // because it only derives the enabled state from the second option.
    for (QRadioButton *o : optAuth) connect(o, &QRadioButton::toggled, this, [this] { onAuthChanged(); });
}

bool ServerLogonDialog::trusted() const { return optAuth[0]->isChecked(); }
// Trimmed here, so tests and stored values that use it never carry stray blanks.
QString ServerLogonDialog::server() const { return cmbServers->currentText().trimmed(); }

void ServerLogonDialog::fillServers(const QString &lastServer) {
    cmbServers->clear();
    cmbServers->addItem(QStringLiteral("(local)"));
    // The last server is added only if it is neither blank nor the local entry already listed:
    // "(local)" gives one item, "SRV1" gives two.
    if (!lastServer.trimmed().isEmpty() && lastServer.trimmed() != QLatin1String("(local)")) cmbServers->addItem(lastServer);
}

void ServerLogonDialog::selectAuth(bool trustedLogon) {
    optAuth[trustedLogon ? 0 : 1]->setChecked(true);
    // Called directly because setting an option that is already checked sends no toggled signal,
    // and the fields would keep their old state.
    onAuthChanged();
}

void ServerLogonDialog::onAuthChanged() {
    // With neither option chosen the login fields are disabled, as they are under Windows
    // authentication, while trusted() is false.
    const bool login = optAuth[1]->isChecked();
    for (QWidget *c : {static_cast<QWidget *>(lblUser), static_cast<QWidget *>(lblPassword), static_cast<QWidget *>(txtUser),
                       static_cast<QWidget *>(txtPassword)})
        c->setEnabled(login);
}

bool ServerLogonDialog::testLogon() {
    return ServerPrompts::testServerLogon(server(), trusted(), txtUser->text(), txtPassword->text(), this);
}

std::optional<QString> ServerLogonDialog::listDatabases(QComboBox *list, bool firstOverTyped) {
    // Returns nothing on success and the error text on failure. The names are fetched before the
    // list is touched, so a failure leaves the list and the typed text as they were.
    QStringList names;
    try {
        names = SQLServer::fcnServerDatabases(server(), trusted(), txtUser->text(), txtPassword->text());
    } catch (const QvError &e) {
        return e.message();
    }
    // Kept aside because clearing the list also clears the text in its edit field.
    const QString typed = list->currentText();
    list->clear();
    list->addItems(names);
    // With "Plan" typed and the server listing A and B, firstOverTyped selects A; without it
    // "Plan" stays. An empty list puts the typed text back in both cases.
    if (!names.isEmpty() && (firstOverTyped || typed.isEmpty())) list->setCurrentIndex(0);
    else list->setEditText(typed);
    return std::nullopt;
}

void ServerLogonDialog::accept() {
    clsMousePointer pointer;
    pointer.SetCursor();
    // The dialog's own runOK does the checks and stores the result; only its true lets the dialog
    // close.
    if (!runOK()) return;   // the dialog stays open with its fields
    // An empty Tag means accepted to the callers, so a "CANCEL" left from an earlier use must go.
    Tag.clear();
    QDialog::accept();
}

void ServerLogonDialog::reject() {
    // The Escape key and the window's close button end here too, so they count as Cancel.
    Tag = QStringLiteral("CANCEL");
    QDialog::reject();
}

// ============================================================================
// ---- open ----
// ============================================================================

frmOpenModel::frmOpenModel(ModelContext &m, std::shared_ptr<ExternalWindowHost> host, int kind, QWidget *parent)
    : ServerLogonDialog(m, std::move(host), parent), mKind(kind) {
    // Builds the full form, location and web rows included; the functions that prepare the dialog
    // for a server or an outside database hide what they do not need.
    ModelContext &model = mModel;
    setWindowTitle(QStringLiteral("Open Model"));
    lblLocationURL = new QLabel(QStringLiteral("&Location (URL)"), this);
    txtModelLocation = new QLineEdit(this);
    lblWebModel = new QLabel(QStringLiteral("Web Model Name (DSN)"), this);
    txtWebModel = new QLineEdit(this);
    lblSqlServer = new QLabel(QStringLiteral("&SQL Server"), this);
    frameSQLServer = new QGroupBox(QStringLiteral("SQL Server Authentication"), this);
    lblAskYourSQL = new QLabel(kAskAdmin, frameSQLServer);
    lblAskYourSQL->setWordWrap(true);
    optAuth[0]->setText(QStringLiteral("&Windows Authentication"));
    optAuth[1]->setText(QStringLiteral("S&QL Server Authentication"));
    Label2 = new QLabel(QStringLiteral("&Model Name"), this);
    cmbModelName = new QComboBox(this);
    cmbModelName->setEditable(true);
    cmbModelName->setInsertPolicy(QComboBox::NoInsert);
    // As wide as the longest name the server lists (the dialog grows with
    // it), and room for a name of two dozen characters typed in.
    cmbModelName->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbModelName->setMinimumContentsLength(24);
    connect(cmbModelName->model(), &QAbstractItemModel::rowsInserted, this, [this] {
        // The layout is brought up to date first so that sizeHint counts the new names. expandedTo
        // lets the dialog grow but never shrink. The layout is checked because this is connected
        // before one exists.
        if (layout()) layout()->activate();
        resize(size().expandedTo(sizeHint()));
    });
    cmdRefresh = new QPushButton(QStringLiteral("Populate"), this);
    lblModelNameInstructions = new QLabel(
        QStringLiteral("Select SQL Server, set authentication settings, and click Populate to populate Model Name drop-down list"), this);
    lblModelNameInstructions->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOK->setDefault(true);
    lblLocationURL->setBuddy(txtModelLocation);
    lblSqlServer->setBuddy(cmbServers);
    Label2->setBuddy(cmbModelName);

    auto *frame = new QGridLayout(frameSQLServer);
    frame->addWidget(lblAskYourSQL, 0, 0, 1, 2);
    // The logon block takes rows 1 to 4 of the frame, below the note in row 0.
    ServerDialogs::addLogonRows(frame, 1, 2, optAuth, lblUser, txtUser, lblPassword, txtPassword);
    auto *g = new QGridLayout(this);
    int r = 0;
    g->addWidget(lblLocationURL, r, 0);
    g->addWidget(txtModelLocation, r++, 1, 1, 2);
    g->addWidget(lblWebModel, r, 0);
    g->addWidget(txtWebModel, r++, 1, 1, 2);
    g->addWidget(lblSqlServer, r, 0);
    g->addWidget(cmbServers, r++, 1, 1, 2);
    g->addWidget(frameSQLServer, r++, 0, 1, 3);
    g->addWidget(Label2, r, 0);
    g->addWidget(cmbModelName, r, 1);
    g->addWidget(cmdRefresh, r++, 2);
    g->addWidget(lblModelNameInstructions, r++, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    g->addLayout(buttons, r, 0, 1, 3);
    lblWebModel->hide();
    txtWebModel->hide();

    connect(cmdOK, &QPushButton::clicked, this, &frmOpenModel::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOpenModel::reject);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmOpenModel::cmdRefresh_Click);

    // Load: the window's last connection; the password the window holds in
    // memory (it is never kept beyond the session).
    if (mKind == 3) fillServers(model.mSQLSERVER);
    // The list had to be filled first, as filling clears the server box and would wipe a text set
    // earlier.
    txtModelLocation->setText(model.mLocation);
    cmbServers->setEditText(model.mSQLSERVER);
    // Without Windows authentication no option is ticked here, so the login fields start disabled
    // until selectAuth or the user picks one.
    if (model.mDbWindowsAuthentication) selectAuth(true);
    else onAuthChanged();
    txtUser->setText(model.mDbUserID);
    txtPassword->setText(model.mdbPassword);
}

void frmOpenModel::cmdRefresh_Click() {
    // A logon that fails ends the refresh before the list is asked for, so the names already
    // listed stay.
    if (!testLogon()) return;
    subPopulateModelList();
}

void frmOpenModel::subPopulateModelList() {
    clsMousePointer pointer;
    pointer.SetCursor();
    // Here the first name found replaces whatever was typed. A failure is reported only while the
    // dialog is on screen; filled in advance, the list just stays as it was.
    if (const auto why = listDatabases(cmbModelName, true); why && isVisible()) exclaim(*why, this);
}

bool frmOpenModel::runOK() {
    if (mKind == 3) {
        // The checks run from the general to the particular: the logon, then a name, then the
        // database itself. Each failure returns false, so the user can correct the fields and try
        // again.
        if (!testLogon()) return false;
        if (cmbModelName->currentText().isEmpty()) {
            exclaim(mExternalDatabase ? QStringLiteral("No Database name was entered. Enter a Database name or Cancel.") : kNoModelName, this);
            return false;
        }
        const QString s = server(), name = cmbModelName->currentText().trimmed(), u = txtUser->text(), p = txtPassword->text();
        if (mExternalDatabase) {
            // An outside database only has to open. A model must exist and also be a model
            // database, and the two failures have messages of their own.
            if (!SQLServer::fcnCanOpenDatabase(s, name, trusted(), u, p)) {
                exclaim(QStringLiteral("The database chosen does not exist on this server. Enter a new database and/or SQL Server or Cancel."), this);
                return false;
            }
        } else {
            if (!SQLServer::fcnDatabaseExists(s, name, trusted(), u, p)) {
                exclaim(QStringLiteral("The model chosen does not exist on this server. Enter a new Model Name and/or SQL Server or Cancel."), this);
                return false;
            }
            if (!SQLServer::fcnIsModelDatabase(s, name, trusted(), u, p)) {
                exclaim(QStringLiteral("The model chosen is not a valid Quorvane database. Enter the Model Name of a valid model or Cancel."), this);
                return false;
            }
        }
        // The names the tests used are the names kept.
        cmbServers->setEditText(s);
        cmbModelName->setEditText(name);
    }
    // Both flags are cleared only once the checks have passed, so a failed try is repeated under
    // the same rules. mExternalDatabase chooses the checks, while mOutsideChoice chooses where the
    // result goes; the branch below therefore cannot test the flag just cleared.
    mExternalDatabase = false;
    MappingState &state = mHost->mappingState();
    state.g_blnExternalDatabase = false;
    // An outside database is the mapping's, not the window's model: its
    // logon goes to the mapping's members.
    if (mOutsideChoice) {
        state.mExtSQLSERVER = cmbServers->currentText();
        state.mExtModelName = cmbModelName->currentText();
        state.mExtDbWindowsAuthentication = trusted();
        state.mExtDbUserID = txtUser->text();
        state.mExtdbPassword = txtPassword->text();
        return true;
    }
    mModel.mLocation = txtModelLocation->text();
    // Only the members are filled here; the dialog opens nothing itself.
    nameServerModel(mModel, cmbServers->currentText(), cmbModelName->currentText(), trusted(), txtUser->text(), txtPassword->text());
    return true;
}

// ============================================================================
// ---- new ----
// ============================================================================

namespace {

// The rows the new and save-as dialogs share, in a frame without caption.
void layOutServerForm(ServerLogonDialog &d, QWidget *nameBox, QLabel *nameLabel, QPushButton *ok, QPushButton *cancel) {
    // The logon widgets were made as children of the dialog; adding them to the frame's layout
    // moves them into the frame.
    auto *frame = new QGroupBox(&d);
    auto *hint = new QLabel(kHint, frame);
    hint->setWordWrap(true);
    auto *lblServer = new QLabel(QStringLiteral("&Server:"), frame);
    lblServer->setBuddy(d.cmbServers);
    nameLabel->setBuddy(nameBox);
    auto *ask = new QLabel(kAskAdmin, frame);
    ask->setWordWrap(true);
    d.optAuth[0]->setText(QStringLiteral("Use &Windows Authentication"));
    d.optAuth[1]->setText(QStringLiteral("Use S&QL Server Authentication"));
    auto *g = new QGridLayout(frame);
    int r = 0;
    g->addWidget(hint, r++, 0, 1, 2);
    g->addWidget(lblServer, r, 0);
    g->addWidget(d.cmbServers, r++, 1);
    g->addWidget(nameLabel, r, 0);
    g->addWidget(nameBox, r++, 1);
    g->addWidget(ask, r++, 0, 1, 2);
    g->addWidget(d.optAuth[0], r++, 0, 1, 2);
    g->addWidget(d.optAuth[1], r++, 0, 1, 2);
    g->addWidget(d.lblUser, r, 0);
    g->addWidget(d.txtUser, r++, 1);
    g->addWidget(d.lblPassword, r, 0);
    g->addWidget(d.txtPassword, r++, 1);
    auto *v = new QVBoxLayout(&d);
    v->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    ok->setDefault(true);
    // accept and reject are virtual, so these connections reach the versions in ServerLogonDialog,
    // and with them runOK and Tag.
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
}

// An existing database of the name: a model may be replaced after the user
// agrees; anything else is never touched. False keeps the dialog open.
bool mayReplace(ServerLogonDialog &d, const QString &name, bool &overwrite) {
    // There are three outcomes: no such database gives true with overwrite false, a database that
    // is not a model gives false, and a model gives true with overwrite set once the user agrees.
    overwrite = false;
    const QString s = d.server(), u = d.txtUser->text(), p = d.txtPassword->text();
    if (!SQLServer::fcnDatabaseExists(s, name, d.trusted(), u, p)) return true;
    // Tested before the question is put, so the user is never offered to overwrite a database that
    // is not a model.
    if (!SQLServer::fcnIsModelDatabase(s, name, d.trusted(), u, p)) {
        exclaim(kNotAModel, &d);
        return false;
    }
    if (Prompt::MsgBox(kExistsQuestion, Prompt::vbOKCancel | Prompt::vbExclamation, kTitle, &d) != Prompt::vbOK) return false;
    overwrite = true;
    return true;
}

} // namespace

frmCreateSQLDB::frmCreateSQLDB(ModelContext &m, std::shared_ptr<ExternalWindowHost> host, QWidget *parent)
    : ServerLogonDialog(m, std::move(host), parent) {
    ModelContext &model = mModel;
    setWindowTitle(QStringLiteral("Create SQL Model"));
    // Takes away the close button that the shared constructor asked for.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    txtDatabaseName = new QLineEdit(this);
    // Never shown: it carries the server's data path from runOK into the model's members.
    txtDataBasePath = new QLineEdit(this);
    txtDataBasePath->hide();
    cmdCreateDB = new QPushButton(QStringLiteral("Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    layOutServerForm(*this, txtDatabaseName, new QLabel(QStringLiteral("Model &Name"), this), cmdCreateDB, cmdCancel);
    fillServers(model.mSQLSERVER);
    // Set after fillServers, which empties the box first.
    cmbServers->setEditText(model.mSQLSERVER.isEmpty() ? QStringLiteral("(local)") : model.mSQLSERVER);
    selectAuth(model.mDbWindowsAuthentication);
    // A stored user name and password are offered only for a SQL Server login; under Windows
    // authentication the boxes stay empty.
    if (!model.mDbWindowsAuthentication) {
        txtUser->setText(model.mDbUserID);
        txtPassword->setText(model.mdbPassword);
    }
    // The signal comes when the user picks a server, not when the code sets the text. The result
    // is not used here, since runOK tests the logon again.
    connect(cmbServers, &QComboBox::activated, this, [this] { testLogon(); });
}

bool frmCreateSQLDB::runOK() {
    ModelContext &model = mModel;
    if (!testLogon()) return false;
    // Catches an empty box; the second test, after trimming, catches a name made of blanks alone.
    if (txtDatabaseName->text().isEmpty()) {
        exclaim(kNoModelName, this);
        return false;
    }
    const QString name = txtDatabaseName->text().trimmed();
    if (name.isEmpty()) {
        exclaim(kNoModelName, this);
        return false;
    }
    // The answer is kept in mOverwrite because newServerModel needs it after the dialog has ended.
    if (!mayReplace(*this, name, mOverwrite)) return false;
    txtDataBasePath->setText(ServerPrompts::serverDataPath(server(), trusted(), txtUser->text(), txtPassword->text(), this));
    cmbServers->setEditText(server());
    txtDatabaseName->setText(name);
    // From here the members describe the new model although another may still be open.
    // newServerModel therefore saves the old values before showing the dialog.
    model.mDbSource = 3;
    model.mLocation = txtDataBasePath->text();
    nameServerModel(model, server(), name, trusted(), txtUser->text(), txtPassword->text());
    model.mDBPath = txtDataBasePath->text();
    return true;
}

// ============================================================================
// ---- save as ----
// ============================================================================

frmConvert2SQL::frmConvert2SQL(ModelContext &m, std::shared_ptr<ExternalWindowHost> host, QWidget *parent)
    : ServerLogonDialog(m, std::move(host), parent) {
    // The connection of the open model is copied into the mFrom members as the source of the copy,
    // separate from the fields, which name the target.
    ModelContext &model = mModel;
    setWindowTitle(QStringLiteral("Save as SQL Server model"));
    txtAccessFile = new QLineEdit(this);
    txtAccessFile->hide();
    cmbModelName = new QComboBox(this);
    cmbModelName->setEditable(true);
    cmbModelName->setInsertPolicy(QComboBox::NoInsert);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    layOutServerForm(*this, cmbModelName, new QLabel(QStringLiteral("Model &Name"), this), cmdOK, cmdCancel);

    // This hidden field holds the open model's file name, which runOK uses as the source when the
    // model is of kind 1.
    txtAccessFile->setText(model.mAppFilename);
    fillServers(model.mSQLSERVER);
    mFromServer = model.mSQLSERVER;
    mFromDatabase = model.mModelName;
    mFromTrusted = model.mDbWindowsAuthentication;
    mFromUser = model.mDbUserID;
    mFromPassword = model.mdbPassword;
    mFromKind = model.mModelDataType;
    selectAuth(mFromTrusted);
    if (!mFromTrusted) {
        txtUser->setText(mFromUser);
        txtPassword->setText(mFromPassword);
    }
    cmbServers->setEditText(model.mSQLSERVER.isEmpty() ? QStringLiteral("(local)") : model.mSQLSERVER);
    // A server model always gets a proposal; another kind gets one only if it has a name.
    if (mFromKind == 3 || !model.mModelName.isEmpty()) cmbModelName->setEditText(proposedName(model.mModelName, mFromKind == 3));
    connect(cmbServers, &QComboBox::activated, this, &frmConvert2SQL::cmbServers_Click);
}

QString frmConvert2SQL::proposedName(const QString &modelName, bool serverModel) {
    // A server model has no path or extension to strip: "Budget" becomes "Budgetnew".
    if (serverModel) return modelName + QStringLiteral("new");
    if (modelName.isEmpty()) return {};
    // Either slash may end the folder part. With none, both searches give -1 and the name is taken
    // from position 0. "C:\models\Budget.v2.mdb" gives "Budget.v2.mdb", then "Budget.v2" after the
    // last dot, and finally "Budget.v2Sql".
    QString base = modelName.mid(std::max(modelName.lastIndexOf(u'/'), modelName.lastIndexOf(u'\\')) + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    // A dot in first place does not count as the start of an extension, so ".plan" becomes
    // ".planSql" and not just "Sql".
    if (dot > 0) base.truncate(dot);
    return base + QStringLiteral("Sql");
}

void frmConvert2SQL::cmbServers_Click() {
    if (!testLogon()) return;
    clsMousePointer pointer;
    pointer.SetCursor();
    // Passing false keeps the proposed or typed name; the list is only there to choose from.
    if (const auto why = listDatabases(cmbModelName, false)) exclaim(*why, this);
}

bool frmConvert2SQL::runOK() {
    if (!testLogon()) return false;
    const QString name = cmbModelName->currentText().trimmed();
    if (cmbModelName->currentText().isEmpty() || name.isEmpty()) {
        exclaim(kNoModelName, this);
        return false;
    }
    // Replacing the open model's own database would drop what the copy reads.
    if (mFromKind == 3 && SQLServer::fcnSameServer(mFromServer, server()) && mFromDatabase == name) {
        // The test applies to a source of kind 3 and needs both the same server and the same
        // database name; the same name on another server is allowed.
        exclaim(QStringLiteral("The is the same model that you have open. Select another or Cancel."), this);
        return false;
    }
    bool overwrite = false;
    if (!mayReplace(*this, name, overwrite)) return false;

    // The target is read from the fields once, and the copy and the later opening both use these
    // values.
    const QString s = server(), u = txtUser->text(), p = txtPassword->text();
    const bool t = trusted();
    // The dialog goes before the long work starts, and from here on messages belong to the host's
    // window instead.
    hide();
    coverWindow(mModel, *mHost);
    clsMousePointer pointer;
    pointer.SetCursor();
    const QString file = txtAccessFile->text();
    QString why;
    {
        // The copy can stop at any table: the new database is built under a
        // passing name and dropped, and the open model is only read.
        ProgressWindow progress(QObject::tr("Copying the model to the server database %1...").arg(name), mHost->window(),
                                ProgressWindow::cancellable());
        // The copy writes to the name passed in as temp, not to the chosen one. Its text is the
        // error, and empty means success. Kind 1 reads from the file, kind 3 from the server
        // database noted in the constructor.
        why = SQLServer::buildDatabase(s, name, t, u, p, overwrite, [&](const QString &temp) -> QString {
            if (mFromKind == 1) return SQLServer::fcnCopyAccessModelToSQL(file, s, temp, t, u, p, &mModel);
            if (mFromKind == 3)
                return SQLServer::fcnCopySQLModelToSQL(mFromServer, mFromDatabase, mFromTrusted, mFromUser, mFromPassword, s, temp, t, u,
                                                       p, &mModel);
            return {};
        });
    }
    // The inner block has ended, so the progress window is gone before a message appears.
    if (!why.isEmpty()) {
        exclaim(why, mHost->window());
        mHost->pCoverOn(false);
        Tag.clear();
        // True although the copy failed: the dialog is already hidden and has to end rather than
        // wait for another try.
        return true;   // the open model stays open and unchanged
    }
    // The new model takes the window's place.
    mHost->mnuFileClose_Click();
    // The target is passed as local copies, so nothing the close does to the model's members can
    // change it.
    openServerModel(mModel, *mHost, s, name, t, u, p);
    return true;
}

// ============================================================================
// ---- the commands ----
// ============================================================================

namespace ServerDialogs {

namespace {
// Shared by all windows and good for one use: presetNextOpen fills them and the next
// serverModelChoice empties them.
QString gPresetServer, gPresetDatabase;
}

void addLogonRows(QGridLayout *g, int row, int columns, QRadioButton *const options[2], QLabel *userLabel, QLineEdit *user,
                  QLabel *passwordLabel, QLineEdit *password) {
    // Takes four rows starting at row. With row 1 and two columns, the options span rows 1 and 2,
    // the user name is in row 3 and the password in row 4, each box filling the one column beside
    // its label.
    g->addWidget(options[0], row, 0, 1, columns);
    g->addWidget(options[1], row + 1, 0, 1, columns);
    g->addWidget(userLabel, row + 2, 0);
    g->addWidget(user, row + 2, 1, 1, columns - 1);
    g->addWidget(passwordLabel, row + 3, 0);
    g->addWidget(password, row + 3, 1, 1, columns - 1);
}

void presetNextOpen(const QString &server, const QString &database) {
    gPresetServer = server;
    gPresetDatabase = database;
}

frmOpenModel *serverModelChoice(ModelContext &model, std::shared_ptr<ExternalWindowHost> host) {
    // The caller owns the dialog; chooseServerModel holds it in a unique_ptr. With no parent
    // given, the host's window becomes the parent.
    auto *d = new frmOpenModel(model, std::move(host), 3);
    d->setWindowTitle(QStringLiteral("Open SQL Model"));
    for (QWidget *c : {static_cast<QWidget *>(d->lblLocationURL), static_cast<QWidget *>(d->txtModelLocation),
                       static_cast<QWidget *>(d->lblWebModel), static_cast<QWidget *>(d->txtWebModel)})
        c->hide();
    d->cmbServers->setEditText(model.mSQLSERVER.isEmpty() ? QStringLiteral("(local)") : model.mSQLSERVER);
    // A preset wins over the model's own server and name. Otherwise the name is filled in only if
    // the current model came from a server, so a file's name is not offered as a database.
    if (!gPresetServer.isEmpty()) {
        d->cmbServers->setEditText(gPresetServer);
        d->cmbModelName->setEditText(gPresetDatabase);
    } else if (model.mDbSource == 3) {
        d->cmbModelName->setEditText(model.mModelName);
    }
    // Emptied at once, so a preset does not come back at the next opening.
    gPresetServer.clear();
    gPresetDatabase.clear();
    d->selectAuth(model.mDbWindowsAuthentication);
    // The constructor has filled in the model's login, which means nothing under Windows
    // authentication.
    if (model.mDbWindowsAuthentication) {
        d->txtUser->clear();
        d->txtPassword->clear();
    }
    return d;
}

bool chooseServerModel(ModelContext &m, std::shared_ptr<ExternalWindowHost> host) {
    const std::unique_ptr<frmOpenModel> d(serverModelChoice(m, std::move(host)));
    Prompt::ExecDialog(*d, QStringLiteral("frmOpenModel"));
    // True means that runOK accepted the choice and the model's members already hold it; opening
    // the model is left to the caller.
    return d->Tag != QLatin1String("CANCEL");
}

frmOpenModel *outsideDatabaseChoice(ModelContext &m, std::shared_ptr<ExternalWindowHost> host) {
    // Taken before host is moved away. The reference stays good because the dialog keeps the host,
    // which gives access to the state.
    const MappingState &state = host->mappingState();
    auto *d = new frmOpenModel(m, std::move(host), 3);
    d->mOutsideChoice = true;
    // The checks follow the state's flag, while mOutsideChoice alone sends the result to the
    // mapping's members.
    d->mExternalDatabase = state.g_blnExternalDatabase;
    d->setWindowTitle(QStringLiteral("Open External Database"));
    d->Label2->setText(QStringLiteral("Database"));
    for (QWidget *c : {static_cast<QWidget *>(d->lblLocationURL), static_cast<QWidget *>(d->txtModelLocation),
                       static_cast<QWidget *>(d->lblWebModel), static_cast<QWidget *>(d->txtWebModel)})
        c->hide();
    // The constructor filled the fields from the window's model. They are all replaced here by the
    // outside database chosen last, so the model's logon is not offered for it.
    d->cmbServers->clear();
    d->cmbServers->addItem(state.mExtSQLSERVER.isEmpty() ? QStringLiteral("(local)") : state.mExtSQLSERVER);
    d->cmbServers->setCurrentIndex(0);
    d->cmbModelName->clear();
    if (!state.mExtModelName.isEmpty()) d->cmbModelName->addItem(state.mExtModelName);
    d->cmbModelName->setEditText(state.mExtModelName);
    d->selectAuth(state.mExtDbWindowsAuthentication);
    d->txtUser->setText(state.mExtDbUserID);
    d->txtPassword->setText(state.mExtdbPassword);
    return d;
}

bool chooseOutsideDatabase(ModelContext &m, std::shared_ptr<ExternalWindowHost> host) {
    const std::unique_ptr<frmOpenModel> d(outsideDatabaseChoice(m, std::move(host)));
    Prompt::ExecDialog(*d, QStringLiteral("frmOpenModel"));
    // On true the choice is in the mExt members of the mapping state, and the model's members are
    // unchanged.
    return d->Tag != QLatin1String("CANCEL");
}

void newServerModel(ModelContext &model, std::shared_ptr<ExternalWindowHost> host) {
    // Unsaved work is settled before anything else: 2 gives up the command, and 7 first takes the
    // model back to its last save.
    const int r = host->fcnSaveAndContinueOrRevert(false);
    if (r == 2) return;
    if (r == 7) host->subRevertToLastSave();

    // Saved before the dialog, whose runOK writes the new model's values over these members while
    // the old model may still be open.
    const int prevSource = model.mDbSource;
    const QString prevLocation = model.mLocation, prevName = model.mModelName, prevServer = model.mSQLSERVER, prevUser = model.mDbUserID;
    const bool prevTrusted = model.mDbWindowsAuthentication;
    frmCreateSQLDB d(model, host);
    d.txtDatabaseName->clear();
    Prompt::ExecDialog(d, QStringLiteral("frmCreateSQLDB"));
    if (d.Tag == QLatin1String("CANCEL")) {
        // After a revert, cancelling the dialog closes the model as well; otherwise it stays open.
        if (r == 7) host->mnuFileClose_Click();
        return;
    }
    // The dialog has left the new model's logon in the window's members.
    const QString server = model.mSQLSERVER, name = model.mModelName, user = model.mDbUserID, password = model.mdbPassword;
    // Together with the strings above this is a local copy, used again after the closes below,
    // whatever these do to the members.
    const bool trusted = model.mDbWindowsAuthentication;
    coverWindow(model, *host);
    clsMousePointer pointer;
    pointer.SetCursor();
    // A model open on the database being replaced lets go of it first.
    const bool replacingOpen = d.mOverwrite && prevSource == 3 && SQLServer::fcnSameServer(prevServer, server) && prevName == name &&
                               model.mAdoCn && model.mAdoCn->isOpen();
    // Closed early only if the user agreed to overwrite and the open model sits on that very
    // database: source 3, same server, same name, connection open. In other cases it stays open
    // until the new database exists.
    if (replacingOpen) host->mnuFileClose_Click();
    // Named again because the close may have come in between, and createServerModel takes its
    // target from the model.
    nameServerModel(model, server, name, trusted, user, password);
    // An empty text means success, anything else is the message to show.
    const QString why = SQLServer::createServerModel(model, d.mOverwrite);
    if (!why.isEmpty()) {
        exclaim(why, host->window());
        // Restored only while the old model is still open. If it was closed to be replaced, the
        // old values would describe nothing.
        if (!replacingOpen && model.mAdoCn && model.mAdoCn->isOpen()) {
            // The open model stays; so does its description.
            model.mDbSource = prevSource;
            model.mLocation = prevLocation;
            model.mModelName = prevName;
            model.mSQLSERVER = prevServer;
            model.mDbUserID = prevUser;
            model.mDbWindowsAuthentication = prevTrusted;
        }
        host->pCoverOn(false);
        return;
    }
    // The new database exists by now, so giving up the old model no longer risks being left with
    // neither.
    if (!replacingOpen) host->mnuFileClose_Click();
    openServerModel(model, *host, server, name, trusted, user, password);
    // subFileLoad gives no result here, so success is read from the model: it needs a file name
    // and an open connection. Otherwise what is left is closed and no goal is asked for.
    if (model.mAppFilename.isEmpty() || !model.mAdoCn || !model.mAdoCn->isOpen()) {
        model.mAppFilename.clear();
        host->mnuFileClose_Click();
        return;
    }
    QString goal = model.mNewModelGoalDescription;
    // A description set beforehand is used without asking, and a model marked mbInvisible never
    // brings up the box.
    if (goal.isEmpty() && !model.mbInvisible)
        goal = Globals::fcnLongInputBox(QStringLiteral("Enter a description for your goal:"), QStringLiteral("Goal Description"), QString(), 0, false);
    // Character 27 is Escape; an answer of just that counts as no description, and the first node
    // keeps its name.
    if (!goal.isEmpty() && goal != QString(QChar(27))) {
        const QString text = QStringLiteral("Goal: ") + goal;
        TreeNode first = TreeSupport::firstNode(model);
        if (!first.isNull()) {
            // The tree and the model are both given the new text, so they agree: "Lower cost"
            // becomes "Goal: Lower cost" in each.
            first.setText(text);
            HierarchyEdits::setNodeName(model, first.Key(), text);
        }
    }
}

void saveAsServerModel(ModelContext &m, std::shared_ptr<ExternalWindowHost> host) {
    // The copy, the messages and the opening of the new model all happen in the dialog's runOK, so
    // Tag needs no test here.
    frmConvert2SQL d(m, std::move(host));
    Prompt::ExecDialog(d, QStringLiteral("frmConvert2SQL"));
}

} // namespace ServerDialogs
