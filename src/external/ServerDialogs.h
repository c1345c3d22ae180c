// The server model dialogs: open a model kept in a server database, create a
// new one there, and save the open model into a new server database. Each is
// shown through the prompt layer (Prompt::ExecDialog) under its own class
// name as tag, and gives its result in Tag: "CANCEL" after Cancel, Esc or the
// close box, "" after an accepted OK. A scripted accept runs the OK checks as
// the OK button does, so a script fills the fields and presses OK.
//
// Server and database names are trimmed once, on OK, and the trimmed names
// are used for every test, creation and stored member. Passwords and user
// names are used as typed. A password goes to the connect calls and the
// model's in-memory member only.
//
// Each dialog acts on the model it was made for and asks the rest of its
// host (external/ExternalWindowHost.h): a main window's over the window,
// which parents the dialogs and their messages.
#pragma once
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class ExternalWindowHost;
class ModelContext;

// Server, authentication, user and password: the part the three share.
class ServerLogonDialog : public QDialog {
    Q_OBJECT
public:
    QString Tag = QStringLiteral("CANCEL");
    QComboBox *cmbServers = nullptr;
    QRadioButton *optAuth[2] = {nullptr, nullptr};   // 0 own account, 1 server login
    QLabel *lblUser = nullptr, *lblPassword = nullptr;
    QLineEdit *txtUser = nullptr, *txtPassword = nullptr;

    bool trusted() const;
    QString server() const;   // trimmed
    void accept() override;   // the OK checks; closes only when they pass
    void reject() override;   // Tag "CANCEL"
    // Selects the authentication option; user name and password are enabled
    // for a server login only.
    void selectAuth(bool trustedLogon);

protected:
    // parent: the host's window when none is given.
    ServerLogonDialog(ModelContext &m, std::shared_ptr<ExternalWindowHost> host, QWidget *parent);
    // The server list: "(local)" and the last server used.
    void fillServers(const QString &lastServer);
    void onAuthChanged();
    // The logon test with the trimmed server; shows its own message.
    bool testLogon();
    // Puts the server's databases in the list. The name typed stays unless
    // the server has names and firstOverTyped is set or nothing was typed:
    // then the first is chosen. A server that does not answer leaves the
    // list as it was and gives its reason.
    std::optional<QString> listDatabases(QComboBox *list, bool firstOverTyped);
    virtual bool runOK() = 0;
    ModelContext &mModel;
    std::shared_ptr<ExternalWindowHost> mHost;
};

class frmOpenModel : public ServerLogonDialog {
    Q_OBJECT
public:
    // kind: the storage kind to open (3 a server model).
    frmOpenModel(ModelContext &m, std::shared_ptr<ExternalWindowHost> host, int kind, QWidget *parent = nullptr);
    QLabel *lblLocationURL = nullptr, *lblWebModel = nullptr, *lblSqlServer = nullptr, *lblAskYourSQL = nullptr, *Label2 = nullptr,
           *lblModelNameInstructions = nullptr;
    QLineEdit *txtModelLocation = nullptr, *txtWebModel = nullptr;
    QGroupBox *frameSQLServer = nullptr;
    QComboBox *cmbModelName = nullptr;
    QPushButton *cmdRefresh = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;
    QLineEdit *txtSQLUser() const { return txtUser; }
    QLineEdit *txtSQLPassword() const { return txtPassword; }
    // Fills the model list with the server's databases.
    void cmdRefresh_Click();
    // While a data-grid column is being linked: only that the database opens is checked.
    bool mExternalDatabase = false;
    // The choice of an outside database (DatabaseOpen): OK writes the
    // mapping state's outside-database members, not its model's connection.
    bool mOutsideChoice = false;

protected:
    bool runOK() override;

private:
    void subPopulateModelList();
    int mKind;
};

class frmCreateSQLDB : public ServerLogonDialog {
    Q_OBJECT
public:
    frmCreateSQLDB(ModelContext &m, std::shared_ptr<ExternalWindowHost> host, QWidget *parent = nullptr);
    QLineEdit *txtDatabaseName = nullptr;
    QLineEdit *txtDataBasePath = nullptr;   // never shown: receives the server's data folder
    QPushButton *cmdCreateDB = nullptr, *cmdCancel = nullptr;
    // True when the user agreed to replace an existing model of that name.
    bool mOverwrite = false;

protected:
    bool runOK() override;
};

class frmConvert2SQL : public ServerLogonDialog {
    Q_OBJECT
public:
    frmConvert2SQL(ModelContext &m, std::shared_ptr<ExternalWindowHost> host, QWidget *parent = nullptr);
    QLineEdit *txtAccessFile = nullptr;   // never shown: the open model's file
    QComboBox *cmbModelName = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
    // Lists the server's databases (an entry of the server list picked).
    void cmbServers_Click();
    // The name proposed for the copy of a model: after the last "/" or "\",
    // without the extension after the last "." (a name without one stays
    // whole), then "Sql"; a server model's database name gets "new".
    static QString proposedName(const QString &modelName, bool serverModel);

protected:
    bool runOK() override;

private:
    // The open model's connection, the copy's source.
    QString mFromServer, mFromDatabase, mFromUser, mFromPassword;
    bool mFromTrusted = false;
    int mFromKind = 0;
};

namespace ServerDialogs {
// The logon part of a server form, from a row of a grid `columns` wide: the
// two authentication options across it, then the user name and password,
// each with its label in the first column.
void addLogonRows(QGridLayout *g, int row, int columns, QRadioButton *const options[2], QLabel *userLabel, QLineEdit *user,
                  QLabel *passwordLabel, QLineEdit *password);
// The open command's choice of a server model: true when the user accepted
// one, which is then in the model's connection members.
bool chooseServerModel(ModelContext &m, std::shared_ptr<ExternalWindowHost> host);
// The dialog that choice shows, built for the model and not yet shown.
frmOpenModel *serverModelChoice(ModelContext &m, std::shared_ptr<ExternalWindowHost> host);
// The host's choice of an outside database on a server (DatabaseOpen(3)):
// true when accepted, the choice then in the mapping state's mExt... members;
// the open model is not touched.
bool chooseOutsideDatabase(ModelContext &m, std::shared_ptr<ExternalWindowHost> host);
// The dialog that choice shows, built for the model and not yet shown.
frmOpenModel *outsideDatabaseChoice(ModelContext &m, std::shared_ptr<ExternalWindowHost> host);
// The server and database the next open dialog starts from (a recent-models
// entry "server>database"); used once.
void presetNextOpen(const QString &server, const QString &database);
// The new-server-model command.
void newServerModel(ModelContext &m, std::shared_ptr<ExternalWindowHost> host);
// The save-as-server-model and convert commands: the dialog, then the new
// model open in the model's place.
void saveAsServerModel(ModelContext &m, std::shared_ptr<ExternalWindowHost> host);
}
