// Creation of a new model database.
#include "mainwindow/frmMain.h"
#include "platform/db/Connection.h"

// Makes no database: ErrCode comes back as -1, mAbort is raised, and newFile keeps what the caller
// passed in.
void frmMain::CreateNewDB(QString &newFile, int &ErrCode) { (void)newFile; ErrCode = -1; mAbort = 1; }
void frmMain::CreateNewAccessDB(const QString &newFile, int &ErrCode) { (void)newFile; ErrCode = -1; mAbort = 1; }
void frmMain::subTableAdd(db::Connection &cat, const QString &tableName) { (void)cat; (void)tableName; }
