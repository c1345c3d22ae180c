// One participant's rows: loading them into the window and writing the
// alternatives' data and values back.
#include "mainwindow/frmMain.h"

void frmMain::loadIndivInfo(float) {}

void frmMain::subChangePerson(QVariant &) {}

void frmMain::SaveAltDataAll(db::Recordset &, bool &) {}
void frmMain::SaveAltValuesAll(db::Recordset &, bool &) {}
void frmMain::SaveAltDataOnlyChanged(db::Recordset &, bool &) {}
void frmMain::SaveAltValuesOnlyChanged(db::Recordset &, bool &) {}
void frmMain::subPostDataGrid() {}
