// The main window's documents members other code calls: forwarders to the
// window's documents commands (documents/DocumentCommands.h).
#include "mainwindow/frmMain.h"

#include "documents/DocumentCommands.h"

void frmMain::loadDocument(const QString &objectID) { mDocuments->loadDocument(objectID); }

void frmMain::saveDocumentPaneBeforeSave() { mDocuments->saveDocumentPaneBeforeSave(); }

void frmMain::subEditDocument(bool locked) { mDocuments->subEditDocument(locked); }

void frmMain::subEditNote() { mDocuments->subEditNote(); }

void frmMain::mnuViewInformation_Click() { mDocuments->mnuViewInformation_Click(); }

void frmMain::qvcEditNoteForObjective(const QString &NID, int Top, int Left, int Height, int Width) {
    mDocuments->qvcEditNoteForObjective(NID, Top, Left, Height, Width);
}

void frmMain::qvcEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top, int Left, int Height, int Width) {
    mDocuments->qvcEditNoteForDatagridCell(AID, NID, Top, Left, Height, Width);
}

void frmMain::qvcEditInformationDocumentforObjective(const QString &NID) {
    mDocuments->qvcEditInformationDocumentforObjective(NID);
}

void frmMain::OpenInfoOrNote(int DocType, const QString &DocID, QTextEdit *rtb, const QString &Caption, bool Locked,
                             bool Invisible) {
    mDocuments->OpenInfoOrNote(DocType, DocID, rtb, Caption, Locked, Invisible);
}

bool frmMain::subCloseAllInfoDocsAndNotes() { return mDocuments->subCloseAllInfoDocsAndNotes(); }

void frmMain::PositionInfoDoc(const QString &ID, const QString &role) { mDocuments->PositionInfoDoc(ID, role); }

void frmMain::subCloseInfoDocsForDataGridCell() { mDocuments->subCloseInfoDocsForDataGridCell(); }

void frmMain::subCloseInfoDocsForCurrentPair() { mDocuments->subCloseInfoDocsForCurrentPair(); }

void frmMain::mnuToggleInfoDocsDuringPairwise() { mDocuments->mnuToggleInfoDocsDuringPairwise(); }

void frmMain::ShowDGInfoDocs() { mDocuments->ShowDGInfoDocs(); }

void frmMain::subShowInfoDocsDuringPairwise() { mDocuments->subShowInfoDocsDuringPairwise(); }

void frmMain::subShowInfoDocsDuringDataGrid() { mDocuments->subShowInfoDocsDuringDataGrid(); }

void frmMain::mnuDataEditInfo_Click() { mDocuments->mnuDataEditInfo_Click(); }
