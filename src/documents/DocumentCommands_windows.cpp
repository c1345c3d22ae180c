// The editor windows of documents and notes: opening (one window per text,
// raised or closed when asked for again), closing through one routine, and
// saving what a window holds.
#include "documents/DocumentCommands.h"

#include "documents/DocumentKeys.h"
#include "documents/DocumentSupport.h"
#include "documents/DocumentsHost.h"
#include "documents/frmRTF.h"
#include "model/ModelFields.h"

#include "common/Guards.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "model/ModelChanges.h"
#include "model/ops/DocumentEdits.h"
#include "model/ops/HierarchyEdits.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTextCursor>

using namespace Documents;

void DocumentCommands::OpenInfoOrNote(int DocType, const QString &DocID, QTextEdit * /*rtb: the window loads its text*/,
                                      const QString &Caption, bool Locked, bool Invisible) {
    const bool note = DocType != InfoDoc;
    KeyedCollection<frmRTF *> &registry = note ? mcOpenNotes : mcOpenInfoDocs;
    if (frmRTF **open = registry.Find(DocID)) {
        // Asked for again: raised, or closed when it is already the last one opened of its family.
        frmRTF *w = *open;
        QString &last = note ? mLastOpenedNote : mLastOpenedInfoDoc;
        if (last.compare(DocID, Qt::CaseInsensitive) != 0) {
            Guards::Quietly("OpenInfoOrNote: raise", [&] {
                if (w->isVisible()) {
                    w->raise();
                    w->activateWindow();
                    w->rtfData->setFocus();
                }
            });
            last = DocID;
        } else {
            w->unloadWindow();
        }
        (note ? mLastOpenedInfoDoc : mLastOpenedNote).clear();
        return;
    }
    QTextEdit *rtTVDoc = w.rtTVDoc();
    ToolbarControl *tlbMain = w.tlbMain();
    auto *w = this->w.newDocumentWindow();
    registry.Add(w, DocID);
    Guards::Quietly("OpenInfoOrNote: prepare", [&] {
        w->mDocType = DocType;
        w->mDocIDinRTF = DocID;
        w->Load();
        w->setCaptionText(Caption);
        w->setWindowTitle(note ? QStringLiteral("Note") : QStringLiteral("Information Document"));
        if (frmRTF::gNoteCaptionFontSize != 0) w->setCaptionFontSize(frmRTF::gNoteCaptionFontSize);
        // A text too large to show shows a line saying so instead: typed
        // over, that line would replace the stored text when saved.
        w->rtfData->setReadOnly(Locked || !RichText::tooLargeToShow(*w->rtfData->document()).isEmpty());
        QTextCursor c = w->rtfData->textCursor();
        // The window holds the text it was handed by now: rtb's, or the stored text read into it directly.
        const int length = int(w->rtfData->toPlainText().size());
        if (!Locked && length == 1) c.movePosition(QTextCursor::End);
        else if (rtTVDoc) c.setPosition(std::min(rtTVDoc->textCursor().position(), w->rtfData->document()->characterCount() - 1));
        w->rtfData->setTextCursor(c);
        if (tlbMain) w->setWindowIcon(tlbMain->Tools(note ? QStringLiteral("ID_PicNoteYes") : QStringLiteral("ID_PicInfoYes")).Picture());
        if (note) {
            mLastOpenedNote = DocID;
            mLastOpenedInfoDoc.clear();
        } else {
            mLastOpenedInfoDoc = DocID;
            mLastOpenedNote.clear();
        }
        const QString P = pairKey(DocType, DocID);
        if (DocScreenLocation *loc = mcDocScreenLocations.Find(P)) {
            QPoint at = w->pos();
            if (loc->E2 >= 0) at.setX(Twips::toPixelsX(loc->E2));
            if (loc->E3 >= 0) at.setY(Twips::toPixelsY(loc->E3));
            w->move(at);
        } else {
            // New windows cascade down and to the right.
            DocScreenLocation e;
            e.E1 = P;
            if (mcDocScreenLocations.Count() == 0) {
                e.E2 = e.E3 = e.wid = e.Hei = 2000;
            } else {
                const DocScreenLocation &prev = mcDocScreenLocations.Item(mcDocScreenLocations.Count());
                e.E2 = prev.E2 + 500, e.E3 = prev.E3 + 500, e.wid = prev.wid + 500, e.Hei = prev.Hei + 500;
            }
            mcDocScreenLocations.Add(e, P);
            w->move(Twips::toPixelsX(e.E2), Twips::toPixelsY(e.E3));
        }
    });
    // The stored links; a failure to read them goes to the caller.
    if (db::Connection *cn = ModelFields::connection(m); cn && cn->isOpen() && pairKeyFits(DocType, DocID))
        for (const Link &l : readLinks(*cn, pairKey(DocType, DocID))) w->mcHyperlinks->AddObjectOnly(l.text, l.url);
    if (Invisible) return;
    if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != w) {
        // A modal window is up: the editor opens modal too and is gone when closed.
        QPointer<frmRTF> guard(w);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QEventLoop loop;
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (guard) loop.exec();
        return;
    }
    w->show();
}

void DocumentCommands::subCloseInfoOrMemo(const QString &DocID, int DocType) {
    FlagGuard<bool> closing(mInSubCloseInfoOrMemo, true);
    frmRTF *w = nullptr;
    if (DocType != InfoDoc) {
        if (frmRTF **p = mcOpenNotes.Find(DocID)) {
            w = *p;
            mcOpenNotes.Remove(DocID);
        }
        HierarchyEdits::markRecordedNodeChanged(m, DocID);
    } else if (frmRTF **p = mcOpenInfoDocs.Find(DocID)) {
        w = *p;
        mcOpenInfoDocs.Remove(DocID);
    }
    if (w) Guards::Quietly("subCloseInfoOrMemo", [&] { w->unloadWindow(); });
}

bool DocumentCommands::subCloseAllInfoDocsAndNotes() {
    closeParked();
    bool allSaved = true;
    for (KeyedCollection<frmRTF *> *registry : {&mcOpenInfoDocs, &mcOpenNotes}) {
        while (registry->Count() > 0) {
            frmRTF *w = registry->Item(1);
            const QString key = registry->KeyAt(1);
            allSaved = w->unloadWindow() && allSaved;
            // A window whose close handler did not take it out of the registry leaves it here.
            if (registry->Exists(key) && registry->Item(key) == w) registry->Remove(key);
        }
    }
    return allSaved;
}

bool DocumentCommands::storeOpenEditors() {
    bool allStored = true;
    for (KeyedCollection<frmRTF *> *registry : {&mcOpenInfoDocs, &mcOpenNotes})
        for (int i = 1; i <= registry->Count(); ++i) allStored = registry->Item(i)->saveNow() && allStored;
    return allStored;
}

bool DocumentCommands::InfodocIsOpen(const QString &key) const { return mcOpenInfoDocs.Exists(key); }

void DocumentCommands::SaveInfoOrNote(const QString &DocID, int DocType) {
    frmRTF *const *found = DocType == InfoDoc ? mcOpenInfoDocs.Find(DocID) : mcOpenNotes.Find(DocID);
    if (!found) return;
    DocumentsHost &host = w;
    frmRTF *w = *found;
    // The links are rewritten for every kind and every user; a failure goes to the window.
    if (!w->mLinksWritten) {
        QList<Link> links;
        for (const CHyperlink &l : *w->mcHyperlinks) links.append({l.LinkText, l.LinkURL});
        if (db::Connection *cn = ModelFields::connection(m); cn && cn->isOpen()) replaceLinks(m, DocType, DocID, links);
    }
    if (DocType == InfoDoc) {
        // The document's row is written (and its change noted) by the window
        // before this runs; the pane's own mark of a document changed goes up
        // here and is cleared by the window once its save is through.
        if (w->mDocChanged) ModelFields::docChanged(m) = true;
        // The group pairwise window's document box takes the text; the
        // document pane follows the document's change itself.
        Guards::Quietly("SaveInfoOrNote: document views", [&] {
            if (w->mDocIDinRTF != DocID) return;
            QTextEdit *mRTF = host.mRTF();
            if (host.mfrmPairIndivLoaded() && mRTF) {
                mRTF->clear();
                subCopyPasteRichText(w->rtfData, mRTF);
                mRTF->moveCursor(QTextCursor::Start);
            }
        });
        return;
    }
    if (w->mDocIDinRTF != DocID) {
        host.NoteIcon(false);
        return;
    }
    bool hasText = false;
    Guards::Quietly("SaveInfoOrNote: note", [&] {
        hasText = !w->rtfData->text().isEmpty();
        const QString text = hasText ? w->rtfData->textRTF() : QString();
        if (DocumentEdits::setNote(m, noteRecordOf(DocType), DocID, text)) return;
        // A missing record is created for the element the key names, from the
        // identifiers the window kept when it opened.
        DocumentSupport::createNoteRecord(m, DocType, DocID, w->property("qvNoteIds").toStringList(), text);
    });
    host.NoteIcon(hasText);
}
