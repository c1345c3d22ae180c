// The main window's member for the notes of all active participants in one document.
#include "mainwindow/frmMain.h"

#include "output/report/frmReports.h"

void frmMain::subOpenParticipantsNoteswithWord() { Reports::subOpenParticipantsNoteswithWord(*this); }
