// The document pane beside the tree, the information tools, and the commands
// that open the current element's note or document in an editor window.
#include "documents/DocumentCommands.h"
#include "engine/ClusterInput.h"

#include "hierarchy/TreeViews.h"
#include "documents/DocumentKeys.h"
#include "documents/DocumentPane.h"
#include "documents/DocumentSupport.h"
#include "documents/DocumentsHost.h"
#include "documents/frmRTF.h"
#include "shell/WindowHandle.h"
#include "model/ModelContext.h"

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
#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"

#include <QTimer>
#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QMouseEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>

using namespace Documents;

namespace {

// Null both for a null pointer and for a text box of another class; storedForm and setStoredForm
// choose their branch by that.
RichTextEdit *richBox(QTextEdit *e) { return qobject_cast<RichTextEdit *>(e); }

// The stored form of a box's content (RTF for our boxes, plain text otherwise).
QString storedForm(QTextEdit *e) {
    // A box that does not exist reads as empty text, so callers need no test of their own.
    if (!e) return QString();
    if (RichTextEdit *r = richBox(e)) return r->textRTF();
    return RichText::write(*e->document());
}

// Counterpart of storedForm: it branches on the box's class in the same way, so content written by
// one can be read back by the other. A null box is ignored.
void setStoredForm(QTextEdit *e, const QString &text) {
    if (!e) return;
    if (RichTextEdit *r = richBox(e)) r->setTextRTF(text);
    else RichText::read(*e->document(), text);
}

// The names are looked up with Item, not Find, so there is no null result to test for. Callers
// pass the key of an element that has a definition; subEditDocument checks the first letter to
// choose between the two lookups.
QString nodeName(ModelContext &m, const QString &nid) { return m.mcNodeDefs.Item(nid).NodeName; }
QString altName(ModelContext &m, const QString &aid) { return m.mcAltsGlobal.Item(aid).AltName; }

} // namespace

namespace {
// Each model's documents' commands, as long as they live.
QHash<const ModelContext *, DocumentCommands *> &allCommands() {
    // Being local to the function, the table is built on first use, so it exists before the first
    // constructor adds to it.
    static QHash<const ModelContext *, DocumentCommands *> all;
    return all;
}
} // namespace

// w refers to the host that mHost owns, so mHost has to be declared before w in the class: members
// are initialized in the order of declaration. The entry made here is what of() finds, and the
// destructor takes it out again.
DocumentCommands::DocumentCommands(ModelContext &model, std::unique_ptr<DocumentsHost> host)
    : m(model), mHost(std::move(host)), w(*mHost) {
    allCommands().insert(&m, this);
}

DocumentCommands::~DocumentCommands() { allCommands().remove(&m); }

// Null for a model whose commands are not built yet or already gone.
DocumentCommands *DocumentCommands::of(const ModelContext &model) { return allCommands().value(&model, nullptr); }

// Both results are dereferenced untested: call this only for a window that has a model whose
// commands are alive.
DocumentCommands &documentCommandsOf(frmMain &window) { return *DocumentCommands::of(*modelOf(&window)); }

QTextEdit *DocumentCommands::rtTVDoc() { return w.rtTVDoc(); }
QTextEdit *DocumentCommands::RichTextBackup() { return w.RichTextBackup(); }
QString DocumentCommands::mDocID() { return w.mDocID(); }

void DocumentCommands::saveModel() { w.mnuFileSave_Click(); }

// The id goes in as a local copy, so m.mPID keeps its value whatever the call does with its
// argument.
QString DocumentCommands::personName() {
    float pid = m.mPID;
    return w.fPersonsName(pid);
}

// Empty when there is no alternatives list.
QString DocumentCommands::altOfListRow() {
    return w.flxAlts() ? DocumentSupport::altOfListRow(m, w.flxAlts()->Row()) : QString();
}

// Records where a note was opened, so that its record is created for the
// element its key names even after the user moved on.
void DocumentCommands::keepIds(const QString &key, const QStringList &ids) {
    // Only the first opening records its ids. A later request for a note that is still open finds
    // the property set and leaves it, and without an open window of that key nothing happens.
    if (frmRTF **w = mcOpenNotes.Find(key))
        if (!(*w)->property("qvNoteIds").isValid()) (*w)->setProperty("qvNoteIds", ids);
}

// ============================================================================
// ---- the pane ----
// ============================================================================

DocumentPane::DocumentPane(DocumentCommands &commands, ModelContext &model, DocumentsHost &host)
    : QObject(host.frmMainWidget()), d(commands), m(model), w(host) {
    // Two filters are needed because the focus events arrive at the box itself while the mouse
    // events arrive at its viewport; eventFilter tells them apart by the watched object.
    if (w.rtTVDoc()) {
        w.rtTVDoc()->installEventFilter(this);
        w.rtTVDoc()->viewport()->installEventFilter(this);
    }
    mFollower = new ChangeFollower(
        m.changes(), [](const ModelChange &c) { return c.kind == ModelChange::Documents; },
        [this](const ChangeFollower::Pending &p) {
            // The key is read when the change is delivered, not when the follower was made, so it
            // is the element shown at that moment.
            const QString shown = w.mDocID();
            if (shown.isEmpty() || m.mAppFilename.isEmpty()) return;
            // A change that lists its documents matters only if the shown one is among them: with
            // N3 shown, a change of N5 stops here and a change of N3 goes on to the reload.
            if (!p.whole(ModelChange::Documents) && !p.ids(ModelChange::Documents).contains(shown)) return;
            // A change typed into the pane and not written yet is kept: its save comes first.
            if (m.mDocChanged) return;
            // showStoredDocument fills the box with m.mIE set, so this refill is not taken for
            // typing.
            Guards::Quietly("DocumentPane: a document written elsewhere", [&] { d.showStoredDocument(shown); });
        },
        this);
    // This has to be the same pointer that LostFocus hands to ModelChanges::Origin, or the pane
    // would answer its own save with a reload.
    mFollower->setEditor(this);
}

// A style of 0 takes the frame away, 2 draws a plain box two pixels wide, and any other number
// gives the thin sunken panel. A press in the pane sets 2 and 2; LostFocus sets 0 and 6, so the
// right frame goes back to the sunken panel.
void DocumentPane::setFrames(int holder, int right) {
    auto apply = [](QFrame *f, int style) {
        if (!f) return;
        switch (style) {
        case 0: f->setFrameStyle(QFrame::NoFrame); break;
        case 2: f->setFrameStyle(QFrame::Box | QFrame::Plain), f->setLineWidth(2); break;
        default: f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken), f->setLineWidth(1); break;
        }
    };
    apply(w.vsRichTextHolder(), holder);
    apply(w.vsElTVTopRight2(), right);
}

// This is the pane's save routine as well as its focus handler: loadDocument and
// saveDocumentPaneBeforeSave call it directly, with no focus event involved. It writes only when a
// file is open, the text was changed and the user is the facilitator.
void DocumentPane::LostFocus() {
    setFrames(0, 6);
    // Cleared on each run, so after the call it is empty unless this very attempt failed.
    lastFailure.clear();
    if (m.mAppFilename.isEmpty()) return;
    if (!m.mDocChanged || !m.mFacilitator) {
        // A participant's change of the pane is dropped.
        m.mDocChanged = false;
        return;
    }
    try {
        // Thrown inside the try so that a missing database ends like a failed write: the message
        // is shown and the text stays marked as changed.
        if (!m.mAdoCn) throw QvError(QStringLiteral("The model database is not open."));
        // The pane wrote what it shows: its follower passes the change by.
        const ModelChanges::Origin mine(m.changes(), this);
        // The text goes under the key that w.mDocID() gives now, so a caller that moves to another
        // element must save before it sets the new key. Emptiness is judged by the plain text:
        // markup around no characters counts as empty.
        writeDocument(m, w.mDocID(), storedForm(w.rtTVDoc()), w.rtTVDoc()->toPlainText().isEmpty(),
                      QDateTime::currentDateTime(), nullptr);
        m.mDocChanged = false;
    } catch (const QvError &e) {
        // The document stays changed, so the next save tries again.
        lastFailure = saveFailedMessage(e.message());
        Prompt::MsgBox(lastFailure, Prompt::vbExclamation, QString(), w.frmMainWidget());
    }
}

// Every path returns false, so the box still gets the event and handles the caret, the selection
// and its own focus as usual.
bool DocumentPane::eventFilter(QObject *watched, QEvent *e) {
    QTextEdit *pane = w.rtTVDoc();
    if (!pane) return false;
    if (watched == pane && e->type() == QEvent::FocusOut) {
        LostFocus();
    } else if (watched == pane->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            if (!m.mAppFilename.isEmpty()) {
                setFrames(2, 2);
                if (TreeViews::mtv(m) && TreeViews::mtv(m)->NodeCount() > 0) {
                    // Taken at the press, so the window opens with the right the user had when
                    // clicking.
                    const bool locked = !m.mFacilitator;
                    // The window opens only after the press has been fully handled. The timer
                    // captures the commands and not this pane, because deletePane may delete the
                    // pane before the timer fires; it is dropped if the main widget goes first.
                    QTimer::singleShot(0, w.frmMainWidget(), [docs = &d, locked] { docs->subEditDocument(locked); });
                }
            }
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            d.CheckForURLandLaunch(pane);
        }
    }
    return false;
}

// ============================================================================
// ---- loadDocument and the information tools ----
// ============================================================================

void DocumentCommands::loadDocument(const QString &objectID) {
    // While the host has this flag up the call does nothing at all: the shown key, the tabs and
    // the pane stay as they are.
    if (w.mIeLoadDocument()) return;
    QTextEdit *rtTVDoc = w.rtTVDoc();
    // The pane object is made at the first load that has a text box, since its constructor hooks
    // into that box and its follower.
    if (!mDocumentPane && rtTVDoc) {
        mDocumentPane = new DocumentPane(*this, m, w);
        QObject::connect(rtTVDoc, &QTextEdit::textChanged, w.frmMainWidget(), [model = &m] {
            // The pane's own state: its text differs from what it was filled
            // with, until its save writes it (the save's op notes the change).
            if (!model->mIE) model->mDocChanged = true;
        });
    }
    // This must come before setDocID, because the save writes under the current key. When N3 was
    // edited and N5 is clicked, the text is stored as N3's and only then does the key become N5;
    // in the other order it would overwrite N5's document.
    if (m.mDocChanged && mDocumentPane) mDocumentPane->LostFocus();
    w.setDocID(objectID);
    // The pairwise tabs suit the element shown; the tree's click then applies
    // its own rule for the priorities tab on top of this one.
    w.subShowPairwiseTabs(objectID, w.currentTab());
    Guards::Quietly("loadDocument", [&] {
        QWidget *focus = QApplication::focusWidget();
        // The focus can rest on a child of the control, such as its viewport, so descendants count
        // as well as the control itself.
        const auto inside = [&](QWidget *w) { return focus && w && (focus == w || w->isAncestorOf(focus)); };
        const bool treeHasFocus = inside(TreeViews::mtv(m));
        const QString *note = nullptr;
        bool lookedUp = false;
        if (inside(w.flxAlts())) {
            // An alternative's own note is kept under its key followed by N1, so the note of A2 is
            // looked up as A2N1.
            note = noteOf(m, AltNoteFromList, altOfListRow() + QStringLiteral("N1"));
            lookedUp = true;
        } else if (treeHasFocus) {
            note = noteOf(m, NodeNote, w.selectedKey());
            lookedUp = true;
        }
        // The pairwise grid or any other control leaves the note indicator as it is.
        if (lookedUp) {
            // A missing record and an empty note look the same to the user: both show the tool for
            // no note.
            const bool has = note && !note->isEmpty();
            w.NoteIcon(has);
            w.setNoteYes(has);
        }
        // This leaves only the guarded block. The element is already in the pane, so a repeated
        // click in the tree costs no query; forgetPaneDocument empties the mark when the next
        // click has to read again.
        if (treeHasFocus && objectID == w.mInfoDocLoaded() && !objectID.isEmpty()) return;
        showStoredDocument(objectID);
    });
}

// Shows what the database holds for the key and sets the information tools to match. No value in
// doc means no document, or a database that is closed or failed; an empty string is a document
// that exists and has no text, and the two take different branches below.
void DocumentCommands::showStoredDocument(const QString &objectID) {
    QTextEdit *rtTVDoc = w.rtTVDoc();
    std::optional<QString> doc;
    try {
        if (m.mAdoCn && m.mAdoCn->isOpen()) doc = readDocument(*m.mAdoCn, objectID);
    } catch (const QvError &) {
        doc.reset();   // a failed query shows no document
    }
    // Stays set until the method returns. The textChanged handler from loadDocument would
    // otherwise mark each fill as a user's change, and the next save would write it back.
    FlagGuard<bool> ie(m.mIE, true);
    if (!rtTVDoc) return;
    // The pane already shows this stored text, unedited: reading it again
    // would only lay out the same document anew (each move in a judgment
    // grid loads the parent's document).
    const bool same = objectID == w.mInfoDocLoaded() && RichText::isUnedited(*rtTVDoc->document()) &&
                      RichText::write(*rtTVDoc->document()) == doc.value_or(QString());
    // The test of doc is needed because a missing document compares as an empty string: an empty
    // pane would otherwise pass as showing a stored document and light the information tool.
    if (same && doc) {
        InfoIcon(true);
        m.mInfoYes = true;
    } else if (!doc) {
        // The box is emptied so that the previous element's text does not stay under the new key.
        setStoredForm(rtTVDoc, QString());
        InfoIcon(false);
        m.mInfoYes = false;
    } else {
        setStoredForm(rtTVDoc, *doc);
        InfoIcon(true);
        m.mInfoYes = true;
        // Noted only after the fill succeeded; both the comparison above and the shortcut in
        // loadDocument rely on this mark to name the text really in the box.
        w.setInfoDocLoaded(objectID);
    }
}

// Writes an edit that is still pending in the pane, so that it is in the database before the model
// is saved.
void DocumentCommands::saveDocumentPaneBeforeSave() {
    if (mDocumentPane) mDocumentPane->LostFocus();
}

// The pointer is cleared so that the callers' tests skip the pane and the next loadDocument builds
// a new one.
void DocumentCommands::deletePane() {
    delete mDocumentPane;
    mDocumentPane = nullptr;
}

// The result tells whether the two tools were switched: the new state if so, no value if they
// already stood right. With the yes tool hidden, a call with on gives true, and the same call
// repeated gives no value.
std::optional<bool> Documents::showNoteTools(ToolbarControl &bar, bool on) {
    Tool yes = bar.Tools(QStringLiteral("ID_PicNoteYes"));
    Tool no = bar.Tools(QStringLiteral("ID_PicNoteNo"));
    if (on && !yes.Visible()) {
        yes.setVisible(true);
        no.setVisible(false);
        return true;
    }
    if (!on && !no.Visible()) {
        no.setVisible(true);
        yes.setVisible(false);
        return false;
    }
    return std::nullopt;
}

void DocumentCommands::InfoIcon(bool onn) {
    ToolbarControl *tlbMain = w.tlbMain();
    if (!tlbMain) return;
    // The information tools belong to the first tab. Elsewhere both are hidden, and the mark of
    // the loaded document is left alone.
    if (w.currentTab() != 0) {
        w.setToolVisible(QStringLiteral("ID_PicInfoYes"), false);
        w.setToolVisible(QStringLiteral("ID_PicInfoNo"), false);
        return;
    }
    Guards::Quietly("InfoIcon", [&] {
        // Redraw is held back so that the two tools change together; during a window switch or
        // while a model opens this method does not turn it off.
        const bool lock = !w.mWindowSwitchInProgress() && !m.mOpeningModel;
        if (lock) tlbMain->setRedraw(false);
        Tool yes = tlbMain->Tools(QStringLiteral("ID_PicInfoYes"));
        Tool no = tlbMain->Tools(QStringLiteral("ID_PicInfoNo"));
        if (onn) {
            if (!yes.Visible()) {
                yes.setVisible(true);
                m.mInfoYes = true;
                no.setVisible(false);
            }
        } else {
            if (!no.Visible()) {
                yes.setVisible(false);
                w.setToolVisible(QStringLiteral("ID_PicShowInfoDocs"), false);
                m.mInfoYes = false;
                no.setVisible(true);
            }
            // Outside the test above on purpose: the mark is emptied even when the tool was
            // already right, so the next load of the same element reads it again.
            w.setInfoDocLoaded(QString());
        }
        if (!m.mOpeningModel) tlbMain->setRedraw(true);
    });
}

// ============================================================================
// ---- copying rich text ----
// ============================================================================

// The content goes across directly, formatting and pictures included; the
// user's clipboard is left as it was.
void DocumentCommands::subCopyPasteRichText(QTextEdit *rFrom, QTextEdit *rTo) {
    if (!rFrom || !rTo) return;
    Guards::Quietly("subCopyPasteRichText", [&] {
        // A locked target is opened for the copy and gets its former state back at the end.
        const bool wasReadOnly = rTo->isReadOnly();
        rTo->setReadOnly(false);
        // An empty target takes over the whole content; one with text keeps it and receives the
        // copy at its cursor. subEditDocument clears its box first and so gets the replacement.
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

void DocumentCommands::subEditDocument(bool locked) {
    // The window gets the pane's text and not the stored one, so what was typed and not saved yet
    // goes along. RichTextBackup is the box that hands content over to OpenInfoOrNote, and each
    // caller has to fill or empty it before the call.
    QTextEdit *RichTextBackup = w.RichTextBackup();
    QTextEdit *rtTVDoc = w.rtTVDoc();
    if (m.mAppFilename.isEmpty() || !RichTextBackup) return;
    if (rtTVDoc && !rtTVDoc->toPlainText().isEmpty()) {
        RichTextBackup->clear();
        subCopyPasteRichText(rtTVDoc, RichTextBackup);
    } else {
        // Without this the box would still carry the content of an earlier opening.
        setStoredForm(RichTextBackup, QString());
    }
    const QString mDocID = w.mDocID();
    QString caption;
    if (mDocID.startsWith(QLatin1Char('A'), Qt::CaseInsensitive)) caption = altName(m, mDocID);
    else if (mDocID.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) caption = nodeName(m, mDocID);
    OpenInfoOrNote(InfoDoc, mDocID, RichTextBackup, caption, locked, false);
}

// Only the facilitator gets the window unlocked.
void DocumentCommands::mnuEditInformation_Click() { subEditDocument(!m.mFacilitator); }

void DocumentCommands::mnuEditRichTextCommands_Click(int Index) {
    // Index 1 opens the document for editing and 2 opens it locked; any other is ignored.
    if (Index != 1 && Index != 2) return;
    subEditDocument(Index == 2);
}

void DocumentCommands::mnuEditNote_Click() { subEditNote(); }

// Works out which note is meant from the tree in use, then the tab, then the focus or the grid's
// cell, and hands kind, key, caption and ids to the local open. A place that has no note returns
// without a window, in some cases after a message.
void DocumentCommands::subEditNote() {
    TreeControl *mtv = TreeViews::mtv(m);
    QTextEdit *RichTextBackup = w.RichTextBackup();
    if (!mtv || !RichTextBackup) return;
    auto open = [&](int kind, const QString &key, const QString &caption, const QStringList &ids) {
        // Emptied first, so a note that is missing or cannot be read opens blank and not with the
        // text of the one before.
        setStoredForm(RichTextBackup, QString());
        Guards::Quietly("subEditNote: read", [&] {
            if (const QString *n = noteOf(m, kind, key)) setStoredForm(RichTextBackup, *n);
        });
        OpenInfoOrNote(kind, key, RichTextBackup, caption, false, false);
        // Has to follow the opening, because the ids are stored as a property on the note's
        // window.
        keepIds(key, ids);
    };
    const QString tree = mtv->objectName();
    const int tab = w.currentTab();
    const QString sel = w.selectedKey();
    // Opens the note of the pair in the grid's current cell. Row and column index the cluster's
    // keys directly, so both are checked against its size, and a cell with an empty key on either
    // side has no note.
    auto judgmentNote = [&](FlexGrid *g, const QString &wrt, const QString &wrtCaption) {
        const int r = g->Row(), c = g->Col();
        const Engine::LaidOutCluster &cluster = w.gridCluster();
        if (r < 0 || c < 0 || r >= int(cluster.keys.size()) || c >= int(cluster.keys.size())) return;
        const QString a = cluster.key(r), b = cluster.key(c);
        if (a.isEmpty() || b.isEmpty()) return;
        // The first key decides for both lookups: the elements of a pair are taken to be of one
        // kind.
        const bool alts = a.startsWith(QLatin1Char('A'), Qt::CaseInsensitive);
        auto name = [&](const QString &id) { return (alts ? altName(m, id) : nodeName(m, id)).left(8).trimmed(); };
        const QString key = judgmentKey(wrt, a, b);
        const QString caption = name(a) + QStringLiteral(" vs. ") + name(b) + QStringLiteral(" w.r.t. ") +
                                wrtCaption.left(8).trimmed() + QStringLiteral(" for ") + personName();
        // The ids are recorded smaller key first, so the cells on both sides of the diagonal give
        // the same record: a = N5 and b = N3 yield the parent, N3, N5. The order is that of
        // strings, so N10 comes before N9.
        const bool ordered = a.compare(b, Qt::CaseSensitive) <= 0;
        open(JudgmentNote, key, caption, {wrt, ordered ? a : b, ordered ? b : a});
    };
    if (tree == QLatin1String("TV")) {
        if (tab == 0) {
            QWidget *focus = QApplication::focusWidget();
            QWidget *active = QApplication::activeWindow();
            const bool pairWindow = active && active->objectName() == QLatin1String("frmPairIndiv");
            const auto inside = [&](QWidget *w) { return focus && w && (focus == w || w->isAncestorOf(focus)); };
            // An active pair window, the tree or the document pane all mean the selected node's
            // note; the focus in the alternatives list means that row's alternative. With the
            // focus elsewhere nothing opens.
            if (pairWindow || inside(mtv) || inside(w.rtTVDoc())) {
                if (sel.isEmpty()) return;
                const TreeNode n = w.selectedNode();
                open(NodeNote, sel, strBas::fcnStripPriorityText(n.Text()) + QStringLiteral(" for ") + personName(), {sel});
            } else if (inside(w.flxAlts())) {
                const QString aid = altOfListRow();
                if (aid.isEmpty()) return;
                open(AltNoteFromList, aid + QStringLiteral("N1"), altName(m, aid) + QStringLiteral(" for ") + personName(),
                     {aid, QStringLiteral("N1")});
            }
            return;
        }
        if (tab >= 1 && tab <= 3) {
            // The flex mode picks one of three grids; any other mode leaves no grid and the
            // command ends.
            FlexGrid *g = (m.mFlexMode >= 1 && m.mFlexMode <= 3) ? w.Flex(m.mFlexMode) : nullptr;
            if (!g || g->Row() == 0 || w.comparingIntensities()) return;
            // Any other column is a judgment between two elements; column 0 stands for the row's
            // element alone and leads to its own note below.
            if (g->Col() != 0) {
                judgmentNote(g, sel, w.selectedNode().Text());
                return;
            }
            const int r = g->Row();
            if (r < 0 || r >= int(w.gridCluster().keys.size())) return;
            const QString el = w.gridCluster().key(r);
            if (el.isEmpty()) return;
            if (el.startsWith(QLatin1Char('A'), Qt::CaseInsensitive))
                open(AltNoteFromPairwise, el + QStringLiteral("N1"),
                     altName(m, el).left(8).trimmed() + QStringLiteral(" for ") + personName(), {el, QStringLiteral("N1")});
            else
                open(NodeNoteFromPairwise, el, nodeName(m, el).left(8).trimmed() + QStringLiteral(" for ") + personName(),
                     {el});
            return;
        }
        if (FlexGrid *flxData = w.flxData(); tab == 8 && flxData) {
            const int col = flxData->Col(), row = flxData->Row();
            if (col == m.mposTotals || col == m.mposCosts) {
                Prompt::MsgBox(QStringLiteral("Move to one of the covering objectives columns."), Prompt::vbOKOnly,
                               QStringLiteral("Quorvane"), w.frmMainWidget());
                return;
            }
            // Alternatives start at row 2, so the last one is at the count plus one: with 5
            // alternatives, rows 2 to 6 pass.
            if (row < 2 || row > m.mcAltsGlobal.Count() + 1) return;
            const QString aid = flxData->TextMatrix(row, 0);
            if (col == m.mposAlts) {
                open(AltNoteFromGrid, aid + QStringLiteral("N1"),
                     altName(m, aid).trimmed() + QStringLiteral(" Alternative for ") + personName(), {aid, QStringLiteral("N1")});
                return;
            }
            // The column's distance from mposUDCol is the index into the node ids. With mposUDCol
            // at 4, column 5 reads entry 1; entry 0 is never reached because the column must lie
            // to the right. A distance past the end of the list falls through to the message.
            const int k = col - m.mposUDCol;
            if (col > m.mposUDCol && k < int(m.mDataGridColNIDs.size())) {
                const QString wrt = m.mDataGridColNIDs[size_t(k)];
                const QString caption = altName(m, aid).left(10) + QStringLiteral(" / ") +
                                        (mtv->Nodes().Exists(wrt) ? mtv->Nodes(wrt).Text() : nodeName(m, wrt)) +
                                        QStringLiteral(" for ") + personName();
                // The key is simply the two ids joined, A2 and N5 giving A2N5; the ids are passed
                // separately as well, so nobody has to split it again.
                open(CellNote, aid + wrt, caption, {aid, wrt});
                return;
            }
            Prompt::MsgBox(QStringLiteral("Select objective (column) you want to make a note for"), Prompt::vbOKOnly,
                           QStringLiteral("Quorvane"), w.frmMainWidget());
        }
        return;
    }
    if (tree == QLatin1String("TVpairIndiv")) {
        FlexGrid *g = (m.mFlexMode >= 1 && m.mFlexMode <= 3) ? w.Flex(m.mFlexMode) : nullptr;
        if (g) judgmentNote(g, sel, w.selectedNode().Text());
        return;
    }
    if (tree == QLatin1String("TVratIndiv")) {
        // In this window the alternative and the objective come from the model's current ids and
        // not from a grid cell; both are needed to form the key.
        if (m.mAID.isEmpty() || m.mWRT.isEmpty()) return;
        open(CellNote, m.mAID + m.mWRT,
             altName(m, m.mAID).left(10) + QStringLiteral(" / ") + nodeName(m, m.mWRT) + QStringLiteral(" for ") +
                 personName(),
             {m.mAID, m.mWRT});
    }
}

void DocumentCommands::mnuViewInformation_Click() {
    const int tab = w.currentTab();
    FlexGrid *flxData = w.flxData();
    if (tab == 0) {
        subEditDocument(true);
    } else if (tab >= 1 && tab <= 3) {
        w.mnuEditInformation_Click();
    } else if (tab == 8 && flxData) {
        // The document has to be loaded first, since subEditDocument copies the pane and uses its
        // key. The column of alternatives leads to the row's alternative, any other to the
        // selected node.
        if (flxData->Col() == m.mposAlts) loadDocument(flxData->TextMatrix(flxData->Row(), 0));
        else loadDocument(w.selectedKey());
        subEditDocument(true);
    }
}

// ============================================================================
// ---- automation entries ----
// ============================================================================

void DocumentCommands::placeNote(const QString &key, int Top, int Left, int Height, int Width) {
    // Measures are in twips, and 0 means leave as it is: a Top of 300 with the rest 0 moves the
    // window vertically only. With all four 0 the window is not even looked up, so a note closed
    // meanwhile raises no error.
    if (!Top && !Left && !Height && !Width) return;
    frmRTF *w = mcOpenNotes.Item(key);   // closed by a second request: the collection's error
    if (Top) w->move(w->x(), Twips::toPixelsY(Top));
    if (Left) w->move(Twips::toPixelsX(Left), w->y());
    if (Width) w->resize(Twips::toPixelsX(Width), w->height());
    if (Height) w->resize(w->width(), Twips::toPixelsY(Height));
}

void DocumentCommands::qvcEditNoteForObjective(const QString &NID, int Top, int Left, int Height, int Width) {
    QTextEdit *RichTextBackup = w.RichTextBackup();
    if (!RichTextBackup) return;
    // Emptied before the lookup, so if that fails the box holds nothing of an earlier note.
    setStoredForm(RichTextBackup, QString());
    setStoredForm(RichTextBackup, m.mcNodeinfo.Item(NID).Note);   // a node without information fails the call
    OpenInfoOrNote(NodeNote, NID, RichTextBackup, nodeName(m, NID) + QStringLiteral(" for ") + personName(), false, false);
    keepIds(NID, {NID});
    placeNote(NID, Top, Left, Height, Width);
}

void DocumentCommands::qvcEditNoteForDatagridCell(const QString &AID, const QString &NID, int Top, int Left, int Height, int Width) {
    QTextEdit *RichTextBackup = w.RichTextBackup();
    if (!RichTextBackup) return;
    setStoredForm(RichTextBackup, QString());
    Guards::Quietly("qvcEditNoteForDatagridCell", [&] {
        // A cell without a record is no error here: its note opens empty.
        if (const AltData *r = m.mcAltsData.Find(AID + NID)) setStoredForm(RichTextBackup, r->Note);
    });
    const QString caption = altName(m, AID).left(10) + QStringLiteral(" / ") + nodeName(m, NID) +
                            QStringLiteral(" for ") + personName();
    OpenInfoOrNote(CellNote, AID + NID, RichTextBackup, caption, false, false);
    keepIds(AID + NID, {AID, NID});
    placeNote(AID + NID, Top, Left, Height, Width);
}

void DocumentCommands::qvcEditInformationDocumentforObjective(const QString &NID) {
    QTextEdit *RichTextBackup = w.RichTextBackup();
    if (!RichTextBackup) return;
    QString caption;
    // A document that is already open is neither read nor given a caption; the call below then
    // passes the box as it stands and an empty caption.
    if (!InfodocIsOpen(NID)) {
        std::optional<QString> doc;
        if (m.mAdoCn && m.mAdoCn->isOpen()) doc = readDocument(*m.mAdoCn, NID);
        setStoredForm(RichTextBackup, doc.value_or(QString()));
        caption = nodeName(m, NID);
    }
    OpenInfoOrNote(InfoDoc, NID, RichTextBackup, caption, !m.mFacilitator, false);
    Guards::Quietly("qvcEditInformationDocumentforObjective", [&] {
        // The tag makes PositionInfoDoc treat the window as the middle one of the three, and lets
        // closeWithRatingsWindow close it, which passes over windows without a tag.
        if (frmRTF **w = mcOpenInfoDocs.Find(NID)) (*w)->Tag = QStringLiteral("WRT");
    });
}

// ============================================================================
// ---- links typed as text ----
// ============================================================================

void DocumentCommands::CheckForURLandLaunch(QTextEdit *rtb) {
    if (!rtb) return;
    const QString plain = rtb->toPlainText();
    const int caret = rtb->textCursor().position();
    auto sep = [](QChar c) { return c.isSpace(); };
    // Both ends start at the caret and move out to the nearest white space or the end of the text.
    // In "ab cd ef" with the caret at 4, s stops at 3 and e at 5, which gives "cd".
    int s = std::clamp(caret, 0, int(plain.size())), e = s;
    while (s > 0 && !sep(plain.at(s - 1))) --s;
    while (e < plain.size() && !sep(plain.at(e))) ++e;
    const QString word = plain.mid(s, e - s);
    const QString upper = word.toUpper();
    // An address typed as text opens only through the link check: nothing else runs.
    for (const char *scheme : {"HTTP://", "HTTPS://", "FILE://", "MAILTO:"}) {
        // The scheme may begin inside the word, so a bracket or quote before it is cut off, while
        // characters after the address stay. The schemes are tried in the order listed, and the
        // first one found ends the search.
        const qsizetype at = upper.indexOf(QLatin1String(scheme));
        if (at >= 0) {
            Globals::fcnOpenLink(word.mid(at));
            return;
        }
    }
}

// With the mark empty, the next load of the same element passes both shortcuts, the one in
// loadDocument and the comparison in showStoredDocument, and fills the pane from the database.
void DocumentCommands::forgetPaneDocument() { w.setInfoDocLoaded(QString()); }
