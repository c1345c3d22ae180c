// The model's copies over a main window: its model and the host over the
// window's own parts (mainwindow/file/ModelCopies.h).
#pragma once

class QString;
class frmMain;

namespace ModelCopiesOver {
void mnuFileSaveAs_Click(frmMain &window);
void subCopyModel(frmMain &window, bool prompt, const QString &from, QString &copyTo, bool &errCode);
void subCopyModelfromSQL(frmMain &window, bool prompt, const QString &from, QString &copyTo, bool &errCode);
void mnuFileDelete_Click(frmMain &window);
void mnuFileNewSQLModel(frmMain &window);
void mnuFileConvert(frmMain &window);
void SaveAsSQLModel(frmMain &window);   // a model file saved, then copied to a server model
void mnuFileCompress(frmMain &window);
}
