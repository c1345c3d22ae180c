// The dialog "Map Data Grid Column to External Database": links the data
// grid's current column to one field of a table in a database file or in a
// database on a server (PostgreSQL, or an ODBC data source given as "odbc:"
// and its name), with the key field that holds the alternatives' map
// identifiers. Shown through the prompt layer under the tag "CreateMapping";
// a scripted accept presses OK. OK stores the link in the column's
// definition only when its checks pass; Cancel, Esc and the close box store
// nothing. Each use reads the source through a connection of its own.
#pragma once
#include "external/ExternalConnection.h"
#include "model/records.h"

#include <QDialog>

class FlexGrid;
class ModelContext;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmMain;

class frmCreateMapping : public QDialog {
    Q_OBJECT
public:
    // defs: the window's own definitions (definitions added here stay there);
    // parentNIDs: the parent node of each covering-objective column.
    // The grid's column definitions are the model's: the dialog adds the
    // ones the grid's columns lack and stores the link through its operations.
    frmCreateMapping(frmMain &w, ModelContext &model, const KeyedCollection<QString> &parentNIDs, FlexGrid &grid);
    ~frmCreateMapping() override;
    // Opens the dialog for the grid's current column, shows it modally and
    // stores the link when it closed by OK.
    void run();
    // Fills the dialog for the grid's current column as run() does before it
    // shows it; false for a column without a definition to link.
    bool prepare();

    QGroupBox *fraDIHolder = nullptr, *frmSQLServer = nullptr;
    QLabel *Label10 = nullptr, *lblSQLBrowse = nullptr, *lblSQLServer = nullptr, *lblUserName = nullptr, *lblPassword = nullptr,
           *lblRefresh = nullptr, *lblDatabase = nullptr, *Label22 = nullptr, *lblTableName = nullptr, *Label1 = nullptr,
           *lblKeyFieldName = nullptr;
    QComboBox *cboDBtype = nullptr, *cboSQLServer = nullptr, *cboDatabase = nullptr, *cboTableName = nullptr,
              *cboFieldName = nullptr, *cboKeyFieldName = nullptr;
    QRadioButton *optAuthenticate[2] = {nullptr, nullptr};   // 0 own account, 1 server login
    QLineEdit *txtUserName = nullptr, *txtPassword = nullptr, *txtNewPath = nullptr;
    QPushButton *cmdSQLBrowse = nullptr, *cmdRefresh = nullptr, *cmdNewBrowse = nullptr, *cmdNewClearPath = nullptr,
                *cmdOK = nullptr, *cmdCancel = nullptr;

    // The dialog's state.
    QString mColumnKey, mColumnName, mConnection, mTableName, mFieldName, mKeyFieldName, mServer, mDatabase, mUserName,
        mPassword;
    qint16 mDatabaseType = 0, mAuthentication = 0;
    bool mCancelled = false;

    // The reactions, public for the tests' scripts.
    void cboDBtype_Click();
    void optAuthenticate_Click();
    void cmdSQLBrowse_Click();
    void cmdRefresh_Click();
    void cboDatabase_Click();
    void txtNewPath_Change();
    void txtNewPath_Validate();
    void cmdNewBrowse_Click();
    void cmdNewClearPath_Click();
    void cboTableName_Click();
    void cboFieldName_Click();
    void cboKeyFieldName_Click();
    // The typed character c in list: true when it selected an entry (the key is then swallowed).
    bool subComboTypeAhead(QComboBox *list, const QString &c);
    // quiet: a source that cannot be read leaves the lists empty without a
    // message (the lists a typed path fills as it is typed).
    void subLoadExternalLists(bool quiet = false);
    bool fcnValidateMapping();
    bool fcnBrowseExternalDatabase();

    void accept() override;   // OK: stores and closes only when its checks pass
    void reject() override;   // Cancel and Esc
    void done(int result) override;   // every way the dialog closes

protected:
    void closeEvent(QCloseEvent *e) override;   // the close box: as Cancel
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void formLoad();
    void storeLink();
    void accessLayout();
    void serverLayout();
    bool accessSelected() const;
    bool serverSelected() const;
    bool trusted() const;
    void clearLists();
    void subLoadFieldList();
    void subLoadKeyFieldList();
    void subLoadServerDatabases();
    void subLoadAvailableServers();
    // The server checks, on PostgreSQL or on an ODBC data source.
    bool testLogon(const QString &server, bool trusted, const QString &user, const QString &password);
    bool canOpen(const QString &server, const QString &database, bool trusted, const QString &user, const QString &password);
    void showWarning(const QString &text);
    void plain(const QString &text);

    frmMain &mW;
    ModelContext &mModel;
    const cColumnDefs &mDefs;
    const KeyedCollection<QString> &mParents;
    FlexGrid &mGrid;
    ExternalConnection mCn;   // the source the lists are read from
    bool mLoading = false;    // the lists' reactions do nothing meanwhile
    bool mStore = false;      // closed by OK
    bool mClosing = false;    // the dialog is closing: leaving the path box checks nothing
};
