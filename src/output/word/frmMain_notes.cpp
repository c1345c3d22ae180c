// The main window's member for the notes of all active participants in one document.
#include "mainwindow/frmMain.h"

#include "output/word/ParticipantsNotes.h"

void frmMain::subOpenParticipantsNoteswithWord() { ParticipantsNotes::subOpenParticipantsNoteswithWord(*this); }
