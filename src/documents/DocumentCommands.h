// The main window's documents and notes: the document pane beside the tree
// and the information tools, the editor windows of documents and notes
// (one per text, registered by its key) and the documents shown beside an
// assessment. A text is a kind (0 information document, 1..7 notes by where
// they were opened) and a key (documents/DocumentKeys.h). Each open text has
// one editor window, registered by its key: documents in mcOpenInfoDocs,
// notes in mcOpenNotes; every close goes through subCloseInfoOrMemo. Built
// and held by the main window with its model and its host; the bodies live in
// DocumentCommands_pane.cpp, _windows.cpp and _beside.cpp.
#pragma once
#include "platform/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DocumentPane;
class DocumentsHost;
class ModelContext;
class QTextEdit;
class QWidget;
class ToolbarControl;
class frmMain;
class frmRTF;

namespace Documents {
// The note tools of a toolbar ("ID_PicNoteYes", "ID_PicNoteNo") show whether
// the current element has a note: the element's note mark when they changed,
// nothing when they said so already.
std::optional<bool> showNoteTools(ToolbarControl &bar, bool on);
} // namespace Documents

class DocumentCommands {
public:
    DocumentCommands(ModelContext &model, std::unique_ptr<DocumentsHost> host);
    ~DocumentCommands();
    DocumentCommands(const DocumentCommands &) = delete;
    DocumentCommands &operator=(const DocumentCommands &) = delete;
    // The commands built over a model, null when there are none.
    static DocumentCommands *of(const ModelContext &model);

    // ---- the pane and the information tools (DocumentCommands_pane.cpp) ----
    void loadDocument(const QString &objectID);      // the element's information document beside the tree
    void saveDocumentPaneBeforeSave();               // the pane's changed document is written first
    void InfoIcon(bool onn);                         // the information tools show whether it has one
    void subEditDocument(bool locked);               // the document editor for the pane's element
    void subEditNote();                              // the note editor for the current element
    // The commands that open them: read-only unless the facilitator works;
    // 1 read-only, 2 for editing.
    void mnuEditInformation_Click();
    void mnuEditRichTextCommands_Click(int Index);
    void mnuEditNote_Click();
    void mnuViewInformation_Click();
    // Copies the whole formatted content of one box into another (callers empty rTo first).
    void subCopyPasteRichText(QTextEdit *rFrom, QTextEdit *rTo);
    void qvcEditNoteForObjective(const QString &NID, int Top = 0, int Left = 0, int Height = 0, int Width = 0);
    void qvcEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top = 0, int Left = 0, int Height = 0,
                                    int Width = 0);
    void qvcEditInformationDocumentforObjective(const QString &NID);
    // Opens the web or file address under the caret, through Globals::fcnOpenLink only.
    void CheckForURLandLaunch(QTextEdit *rtb);
    // The pane forgets which stored document it shows.
    void forgetPaneDocument();
    // The pane shows the stored document of the element (none: empty) and the
    // information tools say whether it has one; a pane already showing that
    // stored text unedited is left as it is.
    void showStoredDocument(const QString &objectID);
    // The pane's events end (the window's end, while the model is still here).
    void deletePane();

    // ---- the editor windows (DocumentCommands_windows.cpp) ----
    // rtb holds the text to show (RichTextBackup in practice).
    void OpenInfoOrNote(int DocType, const QString &DocID, QTextEdit *rtb, const QString &Caption, bool Locked,
                        bool Invisible = false);
    void subCloseInfoOrMemo(const QString &DocID, int DocType);
    // Saves an open window's hyperlinks and note, or refreshes the views of its document.
    void SaveInfoOrNote(const QString &DocID, int DocType);
    // Closes every document window, then every note window; each saves as it closes.
    // False when a document could not be saved and its window stays open.
    bool subCloseAllInfoDocsAndNotes();
    // What every open document and note window holds, stored as its close
    // stores it, the windows left open: a save takes it first. False when a
    // text could not be stored (its window has said why).
    bool storeOpenEditors();
    bool InfodocIsOpen(const QString &key) const;

    // ---- documents beside the pairwise comparison and the data grid (DocumentCommands_beside.cpp) ----
    void PositionInfoDoc(const QString &ID, const QString &role);
    void subCloseInfoDocsForDataGridCell();
    void subCloseInfoDocsForCurrentPair();
    void mnuToggleInfoDocsDuringPairwise();
    void ShowDGInfoDocs();
    void subShowInfoDocsDuringPairwise();
    void subShowInfoDocsDuringDataGrid();
    void mnuDataEditInfo_Click();
    void Flex_LeaveCell(int index);                  // InfoDocs::Flex_LeaveCell
    void closeParked();                              // InfoDocs::closeParked
    void holdParked();                               // InfoDocs::ParkedHold begins
    void releaseParked();                            // and ends
    void placeForRatingsWindow();                    // InfoDocs::placeForRatingsWindow
    void closeWithRatingsWindow();                   // InfoDocs::closeWithRatingsWindow

    // ---- state ----
    KeyedCollection<frmRTF *> mcOpenInfoDocs;  // open document windows by key
    KeyedCollection<frmRTF *> mcOpenNotes;     // open note windows by key (without the kind)
    struct DocScreenLocation {
        QString E1;                                  // the pair key
        int E2 = 0, E3 = 0;                          // left, top (twips)
        int wid = 0, Hei = 0;
    };
    KeyedCollection<DocScreenLocation> mcDocScreenLocations;   // by pair key, until the next model
    QString mLastOpenedInfoDoc, mLastOpenedNote;
    bool mInSubCloseInfoOrMemo = false;
    // Where the documents beside an assessment stood, by role (twips).
    qint16 mShowInfoDocsRWidth = 0, mShowInfoDocsRLeft = 0, mShowInfoDocsRHeight = 0, mShowInfoDocsRTop = 0;
    qint16 mShowInfoDocsCWidth = 0, mShowInfoDocsCLeft = 0, mShowInfoDocsCHeight = 0, mShowInfoDocsCTop = 0;
    qint16 mShowInfoDocsWRTWidth = 0, mShowInfoDocsWRTLeft = 0, mShowInfoDocsWRTHeight = 0, mShowInfoDocsWRTTop = 0;
    bool mInShowInfoDocsDuringDataGrid = false;

    // What the editor windows read of the main window.
    QTextEdit *rtTVDoc();                            // the document pane
    QTextEdit *RichTextBackup();                     // the hand-over box
    QString mDocID();                                // the element the pane belongs to
    void saveModel();                                // the model's File > Save, as the window's key gives it

private:
    ModelContext &m;
    std::unique_ptr<DocumentsHost> mHost;
    DocumentsHost &w;
    DocumentPane *mDocumentPane = nullptr;     // the pane's events (documents/DocumentPane.h)

    QString personName();
    QString altOfListRow();
    void keepIds(const QString &key, const QStringList &ids);
    void placeNote(const QString &key, int Top, int Left, int Height, int Width);
    frmRTF *takeParked(const QString &key, const QString &text, bool locked);
    void openTagged(const QString &key, const QString &role, bool locked, bool pumpFirst = false);
    void showWindow(const QString &key);
    void closeIfOpen(const QString &key);
    QWidget *hostWindow();
};

// The documents' commands of a main window: those built over its model.
DocumentCommands &documentCommandsOf(frmMain &window);
