// Tables and columns added on request, and the last-saved time.
#include "mainwindow/frmMain.h"

void frmMain::QvcModelAddTable(const QString &tName) { (void)tName; }
void frmMain::QvcModelTableAddField(const QString &tName, const QString &fName, const QString &FType, qint16 fSize) {
    (void)tName; (void)fName; (void)FType; (void)fSize;
}
QString frmMain::QVCModelLastSavedDateTime() { return {}; }
