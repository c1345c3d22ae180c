// The main window's output members other code calls: the print commands'
// forwarders (output/print/PrintCommands.h), the totals of every active
// participant that the by-participant spreadsheets are built on, and the
// notes of all active participants in one word-processor document. The work
// of the last two lives in their own folders (output/excel/ByParticipant.h,
// output/word/ParticipantsNotes.h).
#include "mainwindow/frmMain.h"

#include "output/excel/ByParticipant.h"
#include "output/print/PrintCommands.h"
#include "output/word/ParticipantsNotes.h"

void frmMain::mnuFilePrintPreview_Click() { mPrint->mnuFilePrintPreview_Click(); }

void frmMain::mnuFilePrint_Click() { mPrint->mnuFilePrint_Click(); }

void frmMain::QvcModelDgAltTotalsByInstance(cParticipantsTotals &cModelParticipantsTotals) {
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(*this, cModelParticipantsTotals);
}

void frmMain::subOpenParticipantsNoteswithWord() { ParticipantsNotes::subOpenParticipantsNoteswithWord(*this); }
