// The document pane beside the tree, the information tools, and the commands
// that open the current element's note or document in an editor window.
#include "hierarchy/TreeViews.h"
#include "documents/DocumentKeys.h"
#include "documents/DocumentPane.h"
#include "documents/DocumentSupport.h"
#include "documents/frmRTF.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/strBas.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QTimer>
#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>

using namespace Documents;

namespace {

// Null for a plain QTextEdit and for a null pointer, so callers can use the result as the test for
// one of our boxes.
RichTextEdit *richBox(QTextEdit *e) { return qobject_cast<RichTextEdit *>(e); }

// The stored form of a box's content (RTF for our boxes, plain text otherwise).
QString storedForm(QTextEdit *e) {
    if (!e) return QString();
    if (RichTextEdit *r = richBox(e)) return r->textRTF();
    return RichText::write(*e->document());
}

// The counterpart of storedForm: both choose by the same test, so what one box gives another of
// its kind can take back.
void setStoredForm(QTextEdit *e, const QString &text) {
    if (!e) return;
    if (RichTextEdit *r = richBox(e)) r->setTextRTF(text);
    else RichText::read(*e->document(), text);
}

QString personName(frmMain &m) {
    // fPersonsName takes its argument by reference; the copy keeps mPID out of its reach.
    float pid = m.mPID;
    return m.fPersonsName(pid);
}

QString nodeName(frmMain &m, const QString &nid) { return m.mcNodeDefs.Item(nid).NodeName; }
QString altName(frmMain &m, const QString &aid) { return m.mcAltsGlobal.Item(aid).AltName; }

// Records where a note was opened, so that its record is created for the
// element its key names even after the user moved on.
void keepIds(frmMain &m, const QString &key, const QStringList &ids) {
    // Find gives null when no window is open under the key. The identifiers recorded first are
    // kept: asking again for a note that is already open does not replace them.
    if (frmRTF **w = m.mcOpenNotes.Find(key))
        if (!(*w)->property("qvNoteIds").isValid()) (*w)->setProperty("qvNoteIds", ids);
}

} // namespace

// ============================================================================
// ---- the pane ----
// ============================================================================

DocumentPane::DocumentPane(frmMain &main) : QObject(&main), m(main) {
    // Both objects are needed: focus events go to the text box itself, mouse events to its
    // viewport.
    if (m.rtTVDoc) {
        m.rtTVDoc->installEventFilter(this);
        m.rtTVDoc->viewport()->installEventFilter(this);
    }
}

// Style 0 is no frame, 2 a plain box two pixels wide, and every other value a sunken panel;
// LostFocus passes 6 for that last case. Either frame may be missing.
void DocumentPane::setFrames(int holder, int right) {
    auto apply = [](QFrame *f, int style) {
        if (!f) return;
        switch (style) {
        case 0: f->setFrameStyle(QFrame::NoFrame); break;
        case 2: f->setFrameStyle(QFrame::Box | QFrame::Plain), f->setLineWidth(2); break;
        default: f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken), f->setLineWidth(1); break;
        }
    };
    apply(m.vsRichTextHolder, holder);
    apply(m.vsElTVTopRight2, right);
}

// Besides the focus event, loadDocument and saveDocumentPaneBeforeSave call this directly, so it
// must not assume that the focus has really moved.
void DocumentPane::LostFocus() {
    setFrames(0, 6);
    lastFailure.clear();
    // Without a model file there is nowhere to write; the changed flag is left as it is.
    if (m.mAppFilename.isEmpty()) return;
    if (!m.mDocChanged || !m.mFacilitator) {
        // A participant's change of the pane is dropped.
        m.mDocChanged = false;
        return;
    }
    try {
        // Thrown inside the try so that a closed database ends like a failed write: the flag stays
        // set and the user gets the message.
        if (!m.mAdoCn) throw QvError(QStringLiteral("The model database is not open."));
        // Writes under mDocID, whatever the tree has selected by now. Whoever moves mDocID to
        // another element must therefore save first, or the text lands on the wrong one.
        writeDocument(*m.mAdoCn, m.mDocID, storedForm(m.rtTVDoc), m.rtTVDoc->toPlainText().isEmpty(),
                      QDateTime::currentDateTime(), nullptr);
        m.mDocChanged = false;
        m.mNotSaved = true;
    } catch (const QvError &e) {
        // The document stays changed, so the next save tries again.
        lastFailure = saveFailedMessage(e.message());
        Prompt::MsgBox(lastFailure, Prompt::vbExclamation, QString(), &m);
    }
}

// Returns false on every path, so the box still handles each event itself; the filter only adds to
// it.
bool DocumentPane::eventFilter(QObject *watched, QEvent *e) {
    QTextEdit *pane = m.rtTVDoc;
    if (!pane) return false;
    if (watched == pane && e->type() == QEvent::FocusOut) {
        LostFocus();
    } else if (watched == pane->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            if (!m.mAppFilename.isEmpty()) {
                setFrames(2, 2);
                // The editor needs a tree with at least one node; without it a click only sets the
                // frames.
                if (TreeViews::mtv(m) && TreeViews::mtv(m)->NodeCount() > 0) {
                    const bool locked = !m.mFacilitator;
                    // The zero timer lets the box finish with the press before the editor opens
                    // from the event loop. With the window as context object, the call is dropped
                    // if the window is gone by then. The lock is decided at the moment of the
                    // press.
                    QTimer::singleShot(0, &m, [mw = &m, locked] { mw->subEditDocument(locked); });
                }
            }
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            m.CheckForURLandLaunch(pane);
        }
    }
    return false;
}

// ============================================================================
// ---- loadDocument and the information tools ----
// ============================================================================

void frmMain::loadDocument(const QString &objectID) {
    // While this flag is set the call does nothing at all: no save, no change of mDocID.
    if (mIeLoadDocument) return;
    // The pane is made on the first load, and the signal is connected in the same branch so that
    // it is connected once. Text changed by the program under mIE does not count as the user's
    // edit.
    if (!mDocumentPane && rtTVDoc) {
        mDocumentPane = new DocumentPane(*this);
        connect(rtTVDoc, &QTextEdit::textChanged, this, [this] {
            if (!mIE) mDocChanged = true;
        });
    }
    // Must come before the next line: LostFocus writes under mDocID, which still names the element
    // the text belongs to.
    if (mDocChanged && mDocumentPane) mDocumentPane->LostFocus();
    mDocID = objectID;
    // The pairwise tabs suit the element shown; the tree's click then applies
    // its own rule for the priorities tab on top of this one.
    subShowPairwiseTabs(objectID, Tabs::currentTab(*this));
    Guards::Quietly("loadDocument", [&] {
        // The focus decides whose note the indicator is about: the alternative of the current row
        // when it is in the list, the selected node when it is in the tree.
        QWidget *focus = QApplication::focusWidget();
        const auto inside = [&](QWidget *w) { return focus && w && (focus == w || w->isAncestorOf(focus)); };
        const bool treeHasFocus = inside(mtv);
        const QString *note = nullptr;
        bool lookedUp = false;
        if (inside(flxAlts)) {
            note = noteOf(*this, AltNoteFromList, DocumentSupport::altOfListRow(*this) + QStringLiteral("N1"));
            lookedUp = true;
        } else if (treeHasFocus) {
            note = noteOf(*this, NodeNote, DocumentSupport::selectedKey(*this));
            lookedUp = true;
        }
        // The pairwise grid or any other control leaves the note indicator as it is.
        if (lookedUp) {
            const bool has = note && !note->isEmpty();
            NoteIcon(has);
            mNoteYes = has;
        }
        // A click on the node already shown ends here, after the note indicator was brought up to
        // date. Clearing mInfoDocLoaded, as forgetPaneDocument does, is what makes the next load
        // read again. The return leaves only the lambda.
        if (treeHasFocus && objectID == mInfoDocLoaded && !objectID.isEmpty()) return;
        std::optional<QString> doc;
        try {
            // With the database closed doc stays empty, which is treated below like an element
            // without a document.
            if (mAdoCn && mAdoCn->isOpen()) doc = readDocument(*mAdoCn, objectID);
        } catch (const QvError &) {
            doc.reset();   // a failed query shows no document
        }
        // Held to the end of the lambda, so filling the box does not set mDocChanged through the
        // textChanged connection.
        FlagGuard<bool> ie(mIE, true);
        if (!rtTVDoc) return;
        // The pane already shows this stored text, unedited: reading it again
        // would only lay out the same document anew (each move in a judgment
        // grid loads the parent's document).
        const bool same = objectID == mInfoDocLoaded && RichText::isUnedited(*rtTVDoc->document()) &&
                          RichText::write(*rtTVDoc->document()) == doc.value_or(QString());
        // doc has to be tested as well: a missing document compares equal to an empty box through
        // value_or, yet it needs the other icon and belongs in the next branch.
        if (same && doc) {
            InfoIcon(true);
            mInfoYes = true;
        } else if (!doc) {
            setStoredForm(rtTVDoc, QString());
            // On the first tab this also clears mInfoDocLoaded. mInfoYes is set here as well,
            // because InfoIcon leaves it alone on other tabs or when the icon is already right.
            InfoIcon(false);
            mInfoYes = false;
        } else {
            setStoredForm(rtTVDoc, *doc);
            InfoIcon(true);
            mInfoYes = true;
            // Recorded only once the text is in the box, since the early return above relies on
            // it.
            mInfoDocLoaded = objectID;
        }
    });
}

void frmMain::saveDocumentPaneBeforeSave() {
    // A save started by key or menu may leave the focus in the pane, and then no focus event would
    // write the text. LostFocus drops out by itself when nothing has changed.
    if (mDocumentPane) mDocumentPane->LostFocus();
}

void frmMain::InfoIcon(bool onn) {
    if (!tlbMain) return;
    // The two icons belong to the first tab. On any other both are hidden, and mInfoYes and
    // mInfoDocLoaded keep their values.
    if (Tabs::currentTab(*this) != 0) {
        Tabs::setToolVisible(*this, QStringLiteral("ID_PicInfoYes"), false);
        Tabs::setToolVisible(*this, QStringLiteral("ID_PicInfoNo"), false);
        return;
    }
    Guards::Quietly("InfoIcon", [&] {
        const bool lock = !mWindowSwitchInProgress && !mOpeningModel;
        // While a model opens, redrawing is neither stopped here nor started again at the end, so
        // the opening keeps control of it.
        if (lock) tlbMain->setRedraw(false);
        Tool yes = tlbMain->Tools(QStringLiteral("ID_PicInfoYes"));
        Tool no = tlbMain->Tools(QStringLiteral("ID_PicInfoNo"));
        if (onn) {
            // The tools are touched only when the icon really changes, so repeated calls do not
            // switch them to and fro.
            if (!yes.Visible()) {
                yes.setVisible(true);
                mInfoYes = true;
                no.setVisible(false);
            }
        } else {
            if (!no.Visible()) {
                yes.setVisible(false);
                Tabs::setToolVisible(*this, QStringLiteral("ID_PicShowInfoDocs"), false);
                mInfoYes = false;
                no.setVisible(true);
            }
            // Outside the visibility test on purpose: the record is cleared even when the "no"
            // icon was showing already.
            mInfoDocLoaded.clear();
        }
        if (!mOpeningModel) tlbMain->setRedraw(true);
    });
}

// ============================================================================
// ---- copying rich text ----
// ============================================================================

// The content goes across directly, formatting and pictures included; the
// user's clipboard is left as it was.
void frmMain::subCopyPasteRichText(QTextEdit *rFrom, QTextEdit *rTo) {
    if (!rFrom || !rTo) return;
    Guards::Quietly("subCopyPasteRichText", [&] {
        // The target may be a locked box; its state is remembered so that it ends as it began.
        const bool wasReadOnly = rTo->isReadOnly();
        rTo->setReadOnly(false);
        // An empty target takes over the whole document; one with content keeps it and gets the
        // text at its caret.
        if (rTo->document()->isEmpty()) {
            setStoredForm(rTo, storedForm(rFrom));
        } else {
            QTextCursor c = rTo->textCursor();
            RichText::insert(c, storedForm(rFrom));
        }
        rTo->setReadOnly(wasReadOnly);
    });
}

// ============================================================================
// ---- opening documents and notes ----
// ============================================================================

void frmMain::subEditDocument(bool locked) {
    if (mAppFilename.isEmpty() || !RichTextBackup) return;
    if (rtTVDoc && !rtTVDoc->toPlainText().isEmpty()) {
        // Without this the copy would find leftover text in the hidden box and insert into it
        // instead of replacing it.
        RichTextBackup->clear();
        subCopyPasteRichText(rtTVDoc, RichTextBackup);
    } else {
        setStoredForm(RichTextBackup, QString());
    }
    QString caption;
    // The first letter of the identifier tells alternatives from nodes; anything else opens with
    // an empty caption.
    if (mDocID.startsWith(QLatin1Char('A'), Qt::CaseInsensitive)) caption = altName(*this, mDocID);
    else if (mDocID.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) caption = nodeName(*this, mDocID);
    OpenInfoOrNote(InfoDoc, mDocID, RichTextBackup, caption, locked, false);
}

// Works out which note is meant from the current tree, the tab and the focus or grid cell. Every
// case ends in the open helper with a kind, a key, a caption and the identifiers the key joins.
void frmMain::subEditNote() {
    if (!mtv || !RichTextBackup) return;
    auto open = [&](int kind, const QString &key, const QString &caption, const QStringList &ids) {
        // Emptied first, so that a note that is missing or cannot be read opens blank and not with
        // the text of the previous one.
        setStoredForm(RichTextBackup, QString());
        Guards::Quietly("subEditNote: read", [&] {
            if (const QString *n = noteOf(*this, kind, key)) setStoredForm(RichTextBackup, *n);
        });
        OpenInfoOrNote(kind, key, RichTextBackup, caption, false, false);
        // Must follow the opening, because keepIds looks the window up among the open notes.
        keepIds(*this, key, ids);
    };
    const QString tree = mtv->objectName();
    const int tab = Tabs::currentTab(*this);
    const QString sel = DocumentSupport::selectedKey(*this);
    auto judgmentNote = [&](FlexGrid *g, const QString &wrt, const QString &wrtCaption) {
        const int r = g->Row(), c = g->Col();
        // Row and column index the same list: cell (1, 2) compares ClusterNIDs[1] with
        // ClusterNIDs[2]. Cells outside the list, or without an identifier, have no note.
        if (r < 0 || c < 0 || r >= int(ClusterNIDs.size()) || c >= int(ClusterNIDs.size())) return;
        const QString a = ClusterNIDs[size_t(r)], b = ClusterNIDs[size_t(c)];
        if (a.isEmpty() || b.isEmpty()) return;
        // One test serves both names, as the two elements come from the same cluster.
        const bool alts = a.startsWith(QLatin1Char('A'), Qt::CaseInsensitive);
        auto name = [&](const QString &id) { return (alts ? altName(*this, id) : nodeName(*this, id)).left(8).trimmed(); };
        const QString key = judgmentKey(wrt, a, b);
        const QString caption = name(a) + QStringLiteral(" vs. ") + name(b) + QStringLiteral(" w.r.t. ") +
                                wrtCaption.left(8).trimmed() + QStringLiteral(" for ") + personName(*this);
        // Ordering the two makes a cell and its mirror record the same identifiers. The order is
        // that of text, not of number: "N10" comes before "N2".
        const bool ordered = a.compare(b, Qt::CaseSensitive) <= 0;
        open(JudgmentNote, key, caption, {wrt, ordered ? a : b, ordered ? b : a});
    };
    if (tree == QLatin1String("TV")) {
        if (tab == 0) {
            QWidget *focus = QApplication::focusWidget();
            QWidget *active = QApplication::activeWindow();
            const bool pairWindow = active && active->objectName() == QLatin1String("frmPairIndiv");
            const auto inside = [&](QWidget *w) { return focus && w && (focus == w || w->isAncestorOf(focus)); };
            // The group pairwise window counts as the tree here, and so does the document pane:
            // each of them means the selected node's note.
            if (pairWindow || inside(mtv) || inside(rtTVDoc)) {
                if (sel.isEmpty()) return;
                const TreeNode n = Tabs::selectedNode(*this);
                open(NodeNote, sel, strBas::fcnStripPriorityText(n.Text()) + QStringLiteral(" for ") + personName(*this), {sel});
            } else if (inside(flxAlts)) {
                const QString aid = DocumentSupport::altOfListRow(*this);
                if (aid.isEmpty()) return;
                open(AltNoteFromList, aid + QStringLiteral("N1"), altName(*this, aid) + QStringLiteral(" for ") + personName(*this),
                     {aid, QStringLiteral("N1")});
            }
            return;
        }
        if (tab >= 1 && tab <= 3) {
            FlexGrid *g = (mFlexMode >= 1 && mFlexMode <= 3) ? Flex[mFlexMode] : nullptr;
            // Row 0 holds no judgment, and a cluster of intensities takes no notes.
            if (!g || g->Row() == 0 || mComparingIntensities) return;
            // A cell right of column 0 is a judgment about a pair; column 0 names one element and
            // leads to that element's own note below.
            if (g->Col() != 0) {
                judgmentNote(g, sel, Tabs::selectedNode(*this).Text());
                return;
            }
            const int r = g->Row();
            if (r < 0 || r >= int(ClusterNIDs.size())) return;
            const QString el = ClusterNIDs[size_t(r)];
            if (el.isEmpty()) return;
            if (el.startsWith(QLatin1Char('A'), Qt::CaseInsensitive))
                open(AltNoteFromPairwise, el + QStringLiteral("N1"),
                     altName(*this, el).left(8).trimmed() + QStringLiteral(" for ") + personName(*this), {el, QStringLiteral("N1")});
            else
                open(NodeNoteFromPairwise, el, nodeName(*this, el).left(8).trimmed() + QStringLiteral(" for ") + personName(*this),
                     {el});
            return;
        }
        if (tab == 8 && flxData) {
            const int col = flxData->Col(), row = flxData->Row();
            // These two columns belong to no objective, so the user is told where to go instead.
            if (col == mposTotals || col == mposCosts) {
                Prompt::MsgBox(QStringLiteral("Move to one of the covering objectives columns."), Prompt::vbOKOnly,
                               QStringLiteral("Quorvane"), this);
                return;
            }
            // Rows 0 and 1 are headings: with five alternatives the valid rows are 2 to 6. Column
            // 0 of such a row holds the alternative's identifier.
            if (row < 2 || row > mcAltsGlobal.Count() + 1) return;
            const QString aid = flxData->TextMatrix(row, 0);
            if (col == mposAlts) {
                open(AltNoteFromGrid, aid + QStringLiteral("N1"),
                     altName(*this, aid).trimmed() + QStringLiteral(" Alternative for ") + personName(*this), {aid, QStringLiteral("N1")});
                return;
            }
            // The offset from mposUDCol is the index into the column identifiers: with mposUDCol
            // at 4, column 6 gives index 2. A column at or before mposUDCol, or past the list,
            // falls through to the message.
            const int k = col - mposUDCol;
            if (col > mposUDCol && k < int(mDataGridColNIDs.size())) {
                const QString wrt = mDataGridColNIDs[size_t(k)];
                const QString caption = altName(*this, aid).left(10) + QStringLiteral(" / ") +
                                        (mtv->Nodes().Exists(wrt) ? mtv->Nodes(wrt).Text() : nodeName(*this, wrt)) +
                                        QStringLiteral(" for ") + personName(*this);
                open(CellNote, aid + wrt, caption, {aid, wrt});
                return;
            }
            Prompt::MsgBox(QStringLiteral("Select objective (column) you want to make a note for"), Prompt::vbOKOnly,
                           QStringLiteral("Quorvane"), this);
        }
        return;
    }
    if (tree == QLatin1String("TVpairIndiv")) {
        // Outside modes 1 to 3 there is no judgment grid, and Flex must not be indexed.
        FlexGrid *g = (mFlexMode >= 1 && mFlexMode <= 3) ? Flex[mFlexMode] : nullptr;
        if (g) judgmentNote(g, sel, Tabs::selectedNode(*this).Text());
        return;
    }
    if (tree == QLatin1String("TVratIndiv")) {
        // In the ratings tree the cell comes from mAID and mWRT instead of a grid position; with
        // either of them empty no cell is known.
        if (mAID.isEmpty() || mWRT.isEmpty()) return;
        open(CellNote, mAID + mWRT,
             altName(*this, mAID).left(10) + QStringLiteral(" / ") + nodeName(*this, mWRT) + QStringLiteral(" for ") +
                 personName(*this),
             {mAID, mWRT});
    }
}

// Opens the document locked on the first tab and the data grid; the pairwise tabs pass on to the
// edit command.
void frmMain::mnuViewInformation_Click() {
    const int tab = Tabs::currentTab(*this);
    if (tab == 0) {
        subEditDocument(true);
    } else if (tab >= 1 && tab <= 3) {
        mnuEditInformation_Click();
    } else if (tab == 8 && flxData) {
        // The pane is loaded first because subEditDocument takes its text and key from there. In
        // the alternatives column the row's alternative is meant, in any other column the selected
        // node.
        if (flxData->Col() == mposAlts) loadDocument(flxData->TextMatrix(flxData->Row(), 0));
        else loadDocument(DocumentSupport::selectedKey(*this));
        subEditDocument(true);
    }
}

// ============================================================================
// ---- automation entries ----
// ============================================================================

namespace {
void placeNote(frmMain &m, const QString &key, int Top, int Left, int Height, int Width) {
    // Zero stands for "not given". With all four zero the function returns before the lookup
    // below, which fails for a window that is not open.
    if (!Top && !Left && !Height && !Width) return;
    frmRTF *w = m.mcOpenNotes.Item(key);   // closed by a second request: the collection's error
    // Each step takes the other coordinate or dimension from the window as it now stands, so a
    // value given alone changes nothing else.
    if (Top) w->move(w->x(), Twips::toPixelsY(Top));
    if (Left) w->move(Twips::toPixelsX(Left), w->y());
    if (Width) w->resize(Twips::toPixelsX(Width), w->height());
    if (Height) w->resize(w->width(), Twips::toPixelsY(Height));
}
} // namespace

void frmMain::qvcEditNoteForObjective(const QString &NID, int Top, int Left, int Height, int Width) {
    if (!RichTextBackup) return;
    // Emptied before the lookup, so that when the lookup fails no earlier text is left in the
    // hidden box.
    setStoredForm(RichTextBackup, QString());
    setStoredForm(RichTextBackup, mcNodeinfo.Item(NID).Note);   // a node without information fails the call
    OpenInfoOrNote(NodeNote, NID, RichTextBackup, nodeName(*this, NID) + QStringLiteral(" for ") + personName(*this), false, false);
    keepIds(*this, NID, {NID});
    placeNote(*this, NID, Top, Left, Height, Width);
}

void frmMain::qvcEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top, int Left, int Height, int Width) {
    if (!RichTextBackup) return;
    setStoredForm(RichTextBackup, QString());
    Guards::Quietly("qvcEditNoteForDatagridCell", [&] {
        // The key is the two identifiers joined: "A3" and "N12" give "A3N12". A cell without a
        // record opens an empty note, and the identifiers kept below allow its record to be
        // created later.
        if (const AltData *r = mcAltsData.Find(AID + NID)) setStoredForm(RichTextBackup, r->Note);
    });
    const QString caption = altName(*this, AID).left(10) + QStringLiteral(" / ") + nodeName(*this, NID) +
                            QStringLiteral(" for ") + personName(*this);
    OpenInfoOrNote(CellNote, AID + NID, RichTextBackup, caption, false, false);
    keepIds(*this, AID + NID, {AID, NID});
    placeNote(*this, AID + NID, Top, Left, Height, Width);
}

void frmMain::qvcEditInformationDocumentforObjective(const QString &NID) {
    if (!RichTextBackup) return;
    QString caption;
    // The stored document is read, and the caption made, only when no window shows this node yet.
    if (!InfodocIsOpen(NID)) {
        std::optional<QString> doc;
        if (mAdoCn && mAdoCn->isOpen()) doc = readDocument(*mAdoCn, NID);
        setStoredForm(RichTextBackup, doc.value_or(QString()));
        caption = nodeName(*this, NID);
    }
    // Anyone but the facilitator gets the document locked.
    OpenInfoOrNote(InfoDoc, NID, RichTextBackup, caption, !mFacilitator, false);
    Guards::Quietly("qvcEditInformationDocumentforObjective", [&] {
        // "WRT" is the role by which the placement beside an assessment finds this window's
        // position. It can be set only after the opening; with no window under the key nothing
        // happens.
        if (frmRTF **w = mcOpenInfoDocs.Find(NID)) (*w)->Tag = QStringLiteral("WRT");
    });
}

// ============================================================================
// ---- links typed as text ----
// ============================================================================

void frmMain::CheckForURLandLaunch(QTextEdit *rtb) {
    if (!rtb) return;
    const QString plain = rtb->toPlainText();
    const int caret = rtb->textCursor().position();
    auto sep = [](QChar c) { return c.isSpace(); };
    // The range starts empty at the caret and grows both ways to the nearest white space. A caret
    // at the end of a word takes that word; one between two blanks gives an empty word, which
    // matches no scheme.
    int s = std::clamp(caret, 0, int(plain.size())), e = s;
    while (s > 0 && !sep(plain.at(s - 1))) --s;
    while (e < plain.size() && !sep(plain.at(e))) ++e;
    const QString word = plain.mid(s, e - s);
    // Only the search uses the upper-case copy; the link is cut from the original, since letter
    // case can matter in an address.
    const QString upper = word.toUpper();
    // An address typed as text opens only through the link check: nothing else runs.
    for (const char *scheme : {"HTTP://", "HTTPS://", "FILE://", "MAILTO:"}) {
        // The scheme may stand inside the word: an opening bracket before it is cut off, while
        // anything after the address stays. The schemes are tried in the order of the list, and
        // the first one found ends the search, whatever its position.
        const qsizetype at = upper.indexOf(QLatin1String(scheme));
        if (at >= 0) {
            Globals::fcnOpenLink(word.mid(at));
            return;
        }
    }
}

// Defined beside the pane, since it clears the window's own record of what the pane read.
void DocumentSupport::forgetPaneDocument(frmMain &m) { m.mInfoDocLoaded.clear(); }
