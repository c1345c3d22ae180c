// The start-up dialog and the sample models.
#include "mainwindow/frmMain.h"

void frmMain::subShowWelcomeDialog() {}
void frmMain::subSetSamplesFilter(const QString &) {}
void frmMain::getSampleFileName(bool &ok) { ok = false; }
