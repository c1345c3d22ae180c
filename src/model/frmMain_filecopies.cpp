// Save As, model copies, delete, compress and the server-model commands.
#include "mainwindow/frmMain.h"

void frmMain::mnuFileSaveAs_Click() { subCommandNotImplemented(mCommandKey); }
// Copies nothing: errCode comes back true whatever the arguments, and the name passed by reference
// is unchanged.
void frmMain::subCopyModel(bool, const QString &, QString &, bool &errCode) { errCode = true; }
// Reports failure the same way, so a caller must test errCode before relying on a copy.
void frmMain::subCopyModelfromSQL(bool, const QString &, QString &, bool &errCode) { errCode = true; }
void frmMain::mnuFileDelete_Click() { subCommandNotImplemented(mCommandKey); }
void frmMain::mnuFileNewSQLModel() { subCommandNotImplemented(mCommandKey); }
void frmMain::mnuFileConvert() { subCommandNotImplemented(mCommandKey); }
void frmMain::mnuFileCompress() { subCommandNotImplemented(mCommandKey); }
