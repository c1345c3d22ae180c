#include "documents/frmRTF.h"
#include "model/ModelChanges.h"
#include "platform/EscapeClose.h"

#include "common/Globals.h"
#include "common/LongInputBox.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/clsMousePointer.h"
#include "documents/DocumentKeys.h"
#include "documents/DocumentCommands.h"
#include "shell/WindowHandle.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/SafeWrite.h"
#include "platform/db/Connection.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/prompt.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/twips.h"

#include <QTimer>
#include <QDir>
#include <QPdfWriter>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace {

QString trimRight(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// An answer of an input box titled "Hyperlink", trailing blanks removed; empty for a cancel.
QString askLink(QWidget *owner, const QString &prompt, const QString &def = QString()) {
    bool cancelled = false;
    const QString a = Prompt::InputBox(prompt, QStringLiteral("Hyperlink"), def, &cancelled, owner);
    return cancelled ? QString() : trimRight(a);
}

int toTwipsX(int px) { return int(std::lround(Twips::fromPixelsX(px))); }
int toTwipsY(int px) { return int(std::lround(Twips::fromPixelsY(px))); }

const QString kPlacementSection = QStringLiteral("NoteWindow");

// The text the next window loads directly; null when it copies the hand-over box.
const QString *gStoredText = nullptr;

// The placement settings waiting for the end of a batch, and how many batches are open.
QMap<QString, int> gPendingPlacement;
int gPlacementBatches = 0;

// Writes a placement setting unless it holds the value already.
void writePlacement(const QString &key, int value) {
    if (Registry::fcnGetSetting(kPlacementSection, key, QString()) != QString::number(value))
        Registry::subSaveSetting(kPlacementSection, key, value);
}

// The documents' commands over a model, or of the program's main window; null without them.
DocumentCommands *commandsOf(const ModelContext *m) { return m ? DocumentCommands::of(*m) : nullptr; }
DocumentCommands *commandsOf(const QPointer<frmMain> &window) { return commandsOf(modelOf(window)); }

} // namespace

frmRTF::StoredText::StoredText(const QString &text) { gStoredText = &text; }

frmRTF::StoredText::~StoredText() { gStoredText = nullptr; }

frmRTF::PlacementBatch::PlacementBatch() { ++gPlacementBatches; }

frmRTF::PlacementBatch::~PlacementBatch() {
    if (--gPlacementBatches > 0) return;
    const QMap<QString, int> pending = std::exchange(gPendingPlacement, {});
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) writePlacement(it.key(), it.value());
}

frmRTF::frmRTF(ModelContext *model, QWidget *owner) : QMainWindow(owner, Qt::Window), mModel(model) {
    EscapeClose::install(this, [this] { close(); });
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmRTF"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    vsElCaption = new QLabel(central);
    vsElCaption->setObjectName(QStringLiteral("vsElCaption"));
    vsElCaption->setWordWrap(true);
    vsElCaption->setFrameShape(QFrame::StyledPanel);
    vsElCaption->setMargin(3);
    vsElCaption->installEventFilter(this);
    rtfData = new RichTextEdit(central);
    rtfData->setObjectName(QStringLiteral("rtfData"));
    rtfData->installEventFilter(this);
    rtfData->viewport()->installEventFilter(this);
    layout->addWidget(vsElCaption);
    layout->addWidget(rtfData, 1);
    setCentralWidget(central);
    buildMenus();
    connect(rtfData, &QTextEdit::textChanged, this, &frmRTF::rtfData_Change);
    resize(480, 360);
}

frmRTF::~frmRTF() = default;

void frmRTF::buildMenus() {
    auto act = [this](QMenu *menu, const QString &text, auto slot, const QKeySequence &keys = {}) {
        QAction *a = menu->addAction(text);
        if (!keys.isEmpty()) a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileInsert = act(file, QStringLiteral("&Insert"), [this] { mnuFileInsert_Click(); });
    mnuFileNew = act(file, QStringLiteral("&New"), [this] { mnuFileNew_Click(); });
    act(file, QStringLiteral("Save&As"), [this] { mnuFileSaveAs_Click(); });
    act(file, QStringLiteral("&Print"), [this] { mnuFilePrint_Click(); });
    mnuFileAbandon = act(file, QStringLiteral("A&bandon changes"), [this] { mnuFileAbandon_Click(); });
    act(file, QStringLiteral("&Close"), [this] { close(); });
    // The model's save key saves the model here too, this text with it, as
    // File > Save of the main window does.
    auto *save = new QAction(this);
    save->setShortcut(QKeySequence::Save);
    save->setShortcutContext(Qt::WindowShortcut);
    connect(save, &QAction::triggered, this, [this] {
        if (DocumentCommands *c = commandsOf(mModel)) c->saveModel();
    });
    addAction(save);

    // The edit items act on the window's active text box; anything else beeps.
    auto onText = [](auto textEdit, auto lineEdit) {
        QWidget *w = QApplication::focusWidget();
        if (auto *t = qobject_cast<QTextEdit *>(w)) textEdit(t);
        else if (auto *l = qobject_cast<QLineEdit *>(w)) lineEdit(l);
        else QApplication::beep();
    };
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    act(edit, QStringLiteral("&Find"), [this] { mnuEditFind_Click(); });
    QAction *undo =
        act(edit, QStringLiteral("&Undo"), [onText] { onText([](QTextEdit *t) { t->undo(); }, [](QLineEdit *l) { l->undo(); }); },
            QKeySequence(Qt::CTRL | Qt::Key_Y));
    // The desktop's undo key undoes here too; Ctrl+Y stays the one the menu names.
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(QKeySequence::Undo)});
    edit->addSeparator();
    act(edit, QStringLiteral("Cu&t"), [onText] { onText([](QTextEdit *t) { t->cut(); }, [](QLineEdit *l) { l->cut(); }); },
        QKeySequence(Qt::CTRL | Qt::Key_X));
    act(edit, QStringLiteral("&Copy"), [onText] { onText([](QTextEdit *t) { t->copy(); }, [](QLineEdit *l) { l->copy(); }); });
    act(edit, QStringLiteral("&Paste"), [onText] { onText([](QTextEdit *t) { t->paste(); }, [](QLineEdit *l) { l->paste(); }); });
    act(edit, QStringLiteral("&Delete"), [onText] {
        onText([](QTextEdit *t) { t->textCursor().removeSelectedText(); }, [](QLineEdit *l) { l->del(); });
    });
    edit->addSeparator();

    QMenu *link = menuBar()->addMenu(QStringLiteral("&Hyperlink"));
    act(link, QStringLiteral("&Add"), [this] { mnuHyperlinkAdd_Click(); });
    act(link, QStringLiteral("&Convert"), [this] { mnuHyperlinkConvert_Click(); });
    act(link, QStringLiteral("&Edit"), [this] { mnuHyperLinkEdit_Click(); });
    act(link, QStringLiteral("&Delete"), [this] { mnuHyperlinkDelete_Click(); });

    mnuFormat = menuBar()->addMenu(QStringLiteral("F&ormat"));
    act(mnuFormat, QStringLiteral("&Font"), [this] { mnuFormatFont_Click(); }, QKeySequence(Qt::CTRL | Qt::Key_F));
    act(mnuFormat, QStringLiteral("&Bold"), [this] { toolClick(QStringLiteral("Bold")); }, QKeySequence(Qt::CTRL | Qt::Key_B));
    act(mnuFormat, QStringLiteral("&Italic"), [this] { toolClick(QStringLiteral("Italic")); }, QKeySequence(Qt::CTRL | Qt::Key_I));
    act(mnuFormat, QStringLiteral("Under&line"), [this] { toolClick(QStringLiteral("Underline")); },
        QKeySequence(Qt::CTRL | Qt::Key_U));

    // The popup of the right button: one item whose submenu holds the link commands.
    mnuHyperlinkPopup = new QMenu(this);
    QMenu *sub = mnuHyperlinkPopup->addMenu(QStringLiteral("Hyperlink"));
    act(sub, QStringLiteral("&Add"), [this] { mnuHyperlinkAdd_Click(); });
    act(sub, QStringLiteral("&Convert"), [this] { mnuHyperlinkConvert_Click(); });
    act(sub, QStringLiteral("&Edit"), [this] { mnuHyperLinkEdit_Click(); });
    act(sub, QStringLiteral("&Delete"), [this] { mnuHyperlinkDelete_Click(); });

    tbToolBar = addToolBar(QStringLiteral("tbToolBar"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    struct Button {
        const char *key, *icon, *tip;
    };
    static const Button buttons[] = {
        {"New", "document-new", "New"},           {"Open", "document-open", "Insert"},
        {"SaveAs", "document-save-as", "Save As"}, {"Print", "document-print", "Print"},
        {"Cut", "edit-cut", "Cut"},                {"Copy", "edit-copy", "Copy"},
        {"Paste", "edit-paste", "Paste"},          {"FONTS", "preferences-desktop-font", "Font"},
        {"Bold", "format-text-bold", "Bold"},      {"Italic", "format-text-italic", "Italic"},
        {"Underline", "format-text-underline", "Underline"},
        {"AlignLeft", "format-justify-left", "Align Left"},
        {"Center", "format-justify-center", "Center"},
        {"AlignRight", "format-justify-right", "Align Right"}};
    for (const Button &b : buttons) {
        QAction *a = tbToolBar->addAction(QIcon::fromTheme(QString::fromLatin1(b.icon)), QString::fromLatin1(b.tip));
        a->setObjectName(QString::fromLatin1(b.key));
        const QString key = QString::fromLatin1(b.key);
        connect(a, &QAction::triggered, this, [this, key] { toolClick(key); });
    }
}

// ---- loading and placement ----

void frmRTF::Load() {
    if (mLoaded) return;
    mLoaded = true;
    DocumentCommands *m = commandsOf(mModel);
    {
        const bool wasIE = IE;
        IE = true;
        rtfData->clear();
        if (const QString *stored = std::exchange(gStoredText, nullptr)) rtfData->setTextRTF(*stored);
        else if (m && m->RichTextBackup()) m->subCopyPasteRichText(m->RichTextBackup(), rtfData);
        // An unedited box gives back the text it was given, without writing it out.
        mOpeningContent = rtfData->textRTF();
        if (rtfData->document()->isEmpty()) {
            // Text typed into an empty box takes this font.
            QTextCharFormat f;
            f.setFontPointSize(12);
            f.setFontWeight(QFont::Bold);
            rtfData->setCurrentCharFormat(f);
        }
        IE = wasIE;
    }
    const QString &section = kPlacementSection;
    const int current = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    const int state = Registry::fcnGetSetting(section, QStringLiteral("WindowState"), QString::number(current)).toInt();
    if (state == 2) {
        setWindowState(Qt::WindowMaximized);
    } else {
        // A stored minimised state opens the window in the normal state.
        // A value that is stored stays as it is; one that is missing or not a
        // number is stored as the window opens (each write rewrites the file).
        auto read = [&](const char *key, int def) {
            bool ok = false;
            const QString name = QString::fromLatin1(key);
            const double v = Registry::fcnGetSetting(section, name, QString()).toDouble(&ok);
            if (ok) return int(std::lround(v));
            Registry::subSaveSetting(section, name, def);
            return def;
        };
        const int left = read("WindowLeft", toTwipsX(x()));
        const int top = read("WindowTop", toTwipsY(y()));
        const int wT = read("WindowWidth", toTwipsX(width()));
        const int hT = read("WindowHeight", toTwipsY(height()));
        move(Twips::toPixelsX(left), Twips::toPixelsY(top));
        resize(std::max(120, Twips::toPixelsX(wT)), std::max(90, Twips::toPixelsY(hT)));
    }
    if (!mcHyperlinks) mcHyperlinks = std::make_unique<CHyperlinks>();
    mcHyperlinks->RichTextBox = rtfData;
    setProperty("HelpContextID", 860);
    for (QWidget *w : findChildren<QWidget *>()) w->setProperty("HelpContextID", 860);
}

void frmRTF::setCaptionText(const QString &text) {
    vsElCaption->setText(text);
    SetCaptionHeight();
}

double frmRTF::captionFontSize() const { return vsElCaption->font().pointSizeF(); }

void frmRTF::setCaptionFontSize(double points) {
    QFont f = vsElCaption->font();
    f.setPointSizeF(points);
    vsElCaption->setFont(f);
}

void frmRTF::SetCaptionHeight() {
    const QFontMetrics fm(vsElCaption->font());
    const double w = Twips::fromPixelsX(fm.horizontalAdvance(vsElCaption->text()));
    const double h = fm.height();
    const double paneWidth = std::max(1.0, Twips::fromPixelsX(std::max(1, vsElCaption->width())));
    const int lines = int((w + 600) / paneWidth) + 1;
    vsElCaption->setFixedHeight(int(lines * h) + 2 * vsElCaption->margin() + 2);
}

void frmRTF::changeEvent(QEvent *e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) activated();
}

void frmRTF::activated() {
    // Readers get the reading and printing commands only.
    const bool locked = rtfData->isReadOnly();
    mnuFileInsert->setVisible(!locked);
    mnuFileNew->setVisible(!locked);
    mnuFileAbandon->setVisible(!locked);
    mnuFormat->menuAction()->setVisible(!locked);
    tbToolBar->setVisible(!locked);
    QFont f = vsElCaption->font();
    f.setFamily(QStringLiteral("Tahoma"));
    vsElCaption->setFont(f);
    SetCaptionHeight();
    DocumentCommands *g = commandsOf(gProcess().gfrmMain);
    if (g && g->mcOpenInfoDocs.Count() == 1) raise();
}

// ---- the caption's font ----

void frmRTF::vsElCaption_MouseUp(Qt::MouseButton button) {
    double size = captionFontSize();
    if (button == Qt::LeftButton) size = size < 36 ? size + 4 : 36;
    else if (button == Qt::RightButton) size = size > 10 ? size - 4 : 8;
    setCaptionFontSize(size);
    const QString text = vsElCaption->text();
    vsElCaption->clear();
    vsElCaption->setText(text);
    SetCaptionHeight();
    gNoteCaptionFontSize = size;
}

// ---- change tracking and saving ----

void frmRTF::rtfData_Change() {
    if (IE) return;
    ModelContext *m = mModel;
    if (!m) return;
    // mDocChanged is the window's own state: its text differs from what it
    // last saved. The model counts as unsaved from the first keystroke on, as
    // the text's own edit (the window's close and the model's save put it in).
    const ModelChanges::Origin mine(ModelFields::changes(*m), this);
    if (mDocType != Documents::InfoDoc) {
        mDocChanged = true;
        DocumentEdits::markTextTyped(*m, mDocIDinRTF);
        return;
    }
    // A reader's change of a document is never kept.
    if (!ModelFields::facilitator(*m) || mDocChanged) return;
    if (mDocIDinRTF == commandsOf(mModel)->mDocID() && !ModelFields::infoYes(*m)) {
        // The document exists from its first keystroke.
        if (!storeFirstRow()) return;
    }
    mDocChanged = true;
    DocumentEdits::markTextTyped(*m, mDocIDinRTF);
}

bool frmRTF::storeFirstRow() {
    ModelContext *m = mModel;
    if (!m || !ModelFields::connection(*m) || ModelFields::appFilename(*m).isEmpty()) return false;
    db::Connection &cn = *ModelFields::connection(*m);
    try {
        if (!cn.isOpen()) ModelFields::reopenConnection(*m);
        if (!cn.ColumnExists(QStringLiteral("Documents"), QStringLiteral("MODIFIED"))) {
            // An older file without the stamp column: add it through the schema, on a second connection.
            try {
                DocumentWrites::addDocumentStampColumn(cn);
            } catch (const QvError &) {
                Prompt::MsgBox(QStringLiteral("An error occured in the table 'Documents'when adding 'MODIFIED' column."),
                               Prompt::vbOKOnly, QString(), this);
                return false;
            }
        }
        Documents::writeDocument(*m, mDocIDinRTF, rtfData->textRTF(), false, QDateTime::currentDateTime(), nullptr);
    } catch (const QvError &e) {
        Prompt::MsgBox(QStringLiteral("An unexpected error occured in the table 'Documents'.\n") + e.message(),
                       Prompt::vbOKOnly, QString(), this);
        return false;
    }
    commandsOf(mModel)->InfoIcon(true);
    return true;
}

bool frmRTF::saveDocument() {
    ModelContext *m = mModel;
    clsMousePointer pointer;
    pointer.SetCursor();
    QList<Documents::Link> links;
    if (mcHyperlinks)
        for (const CHyperlink &l : *mcHyperlinks) links.append({l.LinkText, l.LinkURL});
    try {
        if (!ModelFields::connection(*m)) throw QvError(QStringLiteral("The model database is not open."));
        const ModelChanges::Origin mine(ModelFields::changes(*m), this);
        Documents::writeDocument(*m, mDocIDinRTF, rtfData->textRTF(), rtfData->text().isEmpty(),
                                 QDateTime::currentDateTime(), &links);
    } catch (const QvError &e) {
        Prompt::MsgBox(Documents::saveFailedMessage(e.message()), Prompt::vbExclamation, QString(), this);
        return false;   // the text stays changed
    }
    mLinksWritten = true;
    commandsOf(mModel)->SaveInfoOrNote(mDocIDinRTF, mDocType);
    mLinksWritten = false;
    mDocChanged = false;
    ModelFields::docChanged(*m) = false;
    return true;
}

bool frmRTF::saveNow() {
    ModelContext *m = mModel;
    if (!m || ModelFields::appFilename(*m).isEmpty()) return true;
    if (mDocType == Documents::InfoDoc && ModelFields::facilitator(*m) && mDocChanged) return saveDocument();
    if (!mDocChanged) return true;
    try {
        commandsOf(mModel)->SaveInfoOrNote(mDocIDinRTF, mDocType);
    } catch (const QvError &e) {
        Prompt::MsgBox(Documents::saveFailedMessage(e.message()), Prompt::vbExclamation, QString(), this);
        return false;
    }
    mDocChanged = false;
    ModelFields::docChanged(*m) = false;
    return true;
}

void frmRTF::rememberPlacement() {
    if (mPlacementKept) return;
    mPlacementKept = true;
    DocumentCommands *m = commandsOf(mModel);
    // Only what differs is written: each write rewrites the settings file.
    auto save = [](const QString &key, int value) {
        if (gPlacementBatches > 0) gPendingPlacement.insert(key, value);
        else writePlacement(key, value);
    };
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    save(QStringLiteral("WindowState"), state);
    const QRect g = geometry();
    const QPoint p = pos();
    const int left = toTwipsX(p.x()), top = toTwipsY(p.y()), width = toTwipsX(g.width()), height = toTwipsY(g.height());
    if (state == 0) {
        save(QStringLiteral("WindowTop"), top);
        save(QStringLiteral("WindowLeft"), left);
        save(QStringLiteral("WindowWidth"), width);
        save(QStringLiteral("WindowHeight"), height);
    }
    if (!m) return;
    // Role members are 16-bit: a value beyond that is not stored.
    auto keep = [](qint16 &member, int v) {
        if (v >= -32768 && v <= 32767) member = qint16(v);
    };
    if (Tag.isEmpty()) {
        if (auto *loc = m->mcDocScreenLocations.Find(Documents::pairKey(mDocType, mDocIDinRTF))) {
            loc->E2 = left;
            loc->E3 = top;
            loc->wid = width;
            loc->Hei = height;
        }
    } else if (Tag == QLatin1String("ROW")) {
        keep(m->mShowInfoDocsRWidth, width), keep(m->mShowInfoDocsRLeft, left);
        keep(m->mShowInfoDocsRHeight, height), keep(m->mShowInfoDocsRTop, top);
    } else if (Tag == QLatin1String("COL")) {
        keep(m->mShowInfoDocsCWidth, width), keep(m->mShowInfoDocsCLeft, left);
        keep(m->mShowInfoDocsCHeight, height), keep(m->mShowInfoDocsCTop, top);
    } else if (Tag == QLatin1String("WRT")) {
        keep(m->mShowInfoDocsWRTWidth, width), keep(m->mShowInfoDocsWRTLeft, left);
        keep(m->mShowInfoDocsWRTHeight, height), keep(m->mShowInfoDocsWRTTop, top);
    }
}

void frmRTF::park() {
    rememberPlacement();
    mParked = true;
}

void frmRTF::unpark() {
    mParked = false;
    mPlacementKept = false;
}

bool frmRTF::unloadWindow() {
    if (mClosed) return true;
    mClosingByProgram = true;
    close();
    if (!mClosed) {
        // A window that took no close event runs the closing steps directly.
        QCloseEvent e;
        closeEvent(&e);
        deleteLater();
    }
    return mLastSaveOk;
}

void frmRTF::closeEvent(QCloseEvent *e) {
    if (mClosed) {
        e->accept();
        return;
    }
    clsMousePointer pointer;
    pointer.SetCursor();
    mLastSaveOk = saveNow();
    if (!mLastSaveOk && !mClosingByProgram) {
        // The one refused close: a user's close whose text could not be saved.
        e->ignore();
        return;
    }
    mClosed = true;
    DocumentCommands *m = commandsOf(mModel);
    if (rtfData->text().isEmpty()) {
        IE = true;
        rtfData->clear();
        IE = false;
    }
    rememberPlacement();
    if (m) {
        DocumentCommands *g0 = commandsOf(gProcess().gfrmMain);
        const bool mainIsClosing = (g0 ? g0 : m)->mInSubCloseInfoOrMemo;
        // A parked window is out of the registry already, where another window may hold its key.
        if (!mainIsClosing && !mParked) m->subCloseInfoOrMemo(mDocIDinRTF, mDocType);
        if (m->rtTVDoc()) m->rtTVDoc()->moveCursor(QTextCursor::Start);
    }
    IE = true;
    rtfData->clear();
    IE = false;
    e->accept();
}

// ---- events of the text and the caption ----

bool frmRTF::eventFilter(QObject *watched, QEvent *e) {
    if (watched == vsElCaption && e->type() == QEvent::MouseButtonRelease) {
        vsElCaption_MouseUp(static_cast<QMouseEvent *>(e)->button());
        return false;
    }
    if (watched == rtfData && e->type() == QEvent::FocusOut) {
        saveNow();
        return false;
    }
    // Ctrl+Y is this window's Undo: the text box would take it as its redo
    // and keep it from the menu's command.
    if (watched == rtfData && e->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(e)->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
        e->ignore();
        return true;
    }
    if (watched == rtfData->viewport()) {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
            mnuHyperlinkPopup->popup(static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            QTimer::singleShot(0, this, [this] { rtfData_Click(); });
            return false;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            if (DocumentCommands *m = commandsOf(mModel)) {
                QPointer<frmRTF> self(this);
                QTimer::singleShot(0, this, [self, m] {
                    if (self) m->CheckForURLandLaunch(self->rtfData);
                });
            }
            return false;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

int frmRTF::currentCaretWordLink() const {
    if (!mcHyperlinks) return 0;
    const QString word = Hyperlinks::wordAt(rtfData->text(), rtfData->textCursor().position());
    if (word.isEmpty()) return 0;
    return mcHyperlinks->indexOfWord(word);
}

void frmRTF::rtfData_Click() {
    if (rtfData->textCursor().hasSelection()) return;
    if (const int i = currentCaretWordLink()) mcHyperlinks->Item(i).OpenLink();
}

// ---- toolbar ----

void frmRTF::toolClick(const QString &key) {
    const QString k = key.toUpper();
    QTextCursor c = rtfData->textCursor();
    if (k == QLatin1String("NEW")) mnuFileNew_Click();
    else if (k == QLatin1String("OPEN")) mnuFileInsert_Click();
    else if (k == QLatin1String("SAVEAS")) mnuFileSaveAs_Click();
    else if (k == QLatin1String("PRINT")) mnuFilePrint_Click();
    else if (k == QLatin1String("CUT")) rtfData->cut();
    else if (k == QLatin1String("COPY")) rtfData->copy();
    else if (k == QLatin1String("PASTE")) rtfData->paste();
    else if (k == QLatin1String("FONTS")) mnuFormatFont_Click();
    else if (k == QLatin1String("BOLD")) {
        QTextCharFormat f;
        f.setFontWeight(c.charFormat().fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
        rtfData->mergeCurrentCharFormat(f);
    } else if (k == QLatin1String("ITALIC")) {
        QTextCharFormat f;
        f.setFontItalic(!c.charFormat().fontItalic());
        rtfData->mergeCurrentCharFormat(f);
    } else if (k == QLatin1String("UNDERLINE")) {
        QTextCharFormat f;
        f.setFontUnderline(!c.charFormat().fontUnderline());
        rtfData->mergeCurrentCharFormat(f);
    } else if (k == QLatin1String("ALIGNLEFT")) rtfData->setAlignment(Qt::AlignLeft);
    else if (k == QLatin1String("CENTER")) rtfData->setAlignment(Qt::AlignHCenter);
    else if (k == QLatin1String("ALIGNRIGHT")) rtfData->setAlignment(Qt::AlignRight);
    else if (k == QLatin1String("COLOR")) {
        QColor colour = c.charFormat().foreground().color();
        if (Prompt::GetColor(colour, QString(), this)) {
            QTextCharFormat f;
            f.setForeground(colour);
            rtfData->mergeCurrentCharFormat(f);
        }
    }
}

// ---- file commands ----

void frmRTF::mnuFileNew_Click() {
    rtfData->clear();
    mcHyperlinks = std::make_unique<CHyperlinks>();
    mcHyperlinks->RichTextBox = rtfData;
}

void frmRTF::mnuFileInsert_Click() {
    const QString path = Prompt::GetOpenFileName(QStringLiteral("Insert"), QString(), QString(), this);
    if (path.isEmpty()) return;
    clsMousePointer pointer;
    pointer.SetCursor();
    IE = true;
    const QFileInfo fi(path);
    const QString suffix = fi.suffix().toLower();
    static const QStringList pictures = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("gif"), QStringLiteral("bmp")};
    QImage image;
    QByteArray bytes;
    if (pictures.contains(suffix)) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
        image.loadFromData(bytes);
    }
    if (!image.isNull()) {
        // A picture goes in as a picture: png and jpeg as they are, gif and bmp as png.
        QString kind = suffix == QLatin1String("png") ? QStringLiteral("png")
                       : (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) ? QStringLiteral("jpeg")
                                                                                              : QString();
        if (kind.isEmpty()) {
            bytes.clear();
            QBuffer buf(&bytes);
            buf.open(QIODevice::WriteOnly);
            image.save(&buf, "PNG");
            kind = QStringLiteral("png");
        }
        const QString name = QStringLiteral("qvpict:insert:") + QString::number(qHash(bytes), 16);
        rtfData->document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(image.width());
        f.setHeight(image.height());
        f.setProperty(RichText::PictureBytesProperty, bytes);
        f.setProperty(RichText::PictureKindProperty, kind);
        rtfData->textCursor().insertImage(f);
    } else {
        // Any other file goes in as a link to it: nothing is embedded or run.
        if (!mcHyperlinks) mcHyperlinks = std::make_unique<CHyperlinks>();
        mcHyperlinks->RichTextBox = rtfData;
        mcHyperlinks->Add(fi.fileName(), QUrl::fromLocalFile(fi.absoluteFilePath()).toString());
    }
    // The window's own state: its text is to be saved (the model is marked when it is).
    mDocChanged = true;
    IE = false;
}

void frmRTF::mnuFileSaveAs_Click() {
    const QString path = Prompt::GetSaveFileName(QStringLiteral("Save As"), QString(), QString(), this);
    if (path.isEmpty()) return;
    if (const QString why = SafeWrite::writeFile(path, rtfData->textRTF().toLatin1()); !why.isEmpty())
        Prompt::MsgBox(tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why), Prompt::vbExclamation,
                       QString(), this);
}

void frmRTF::mnuFilePrint_Click() {
    QPrinter printer;
    if (!Printing::runPrintDialog(printer, 1, this)) return;
    const QTextCursor c = rtfData->textCursor();
    QTextDocument part;
    if (c.hasSelection()) {
        part.setDefaultFont(rtfData->document()->defaultFont());
        QTextCursor(&part).insertFragment(c.selection());
        for (QTextBlock b = part.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QString n = it.fragment().charFormat().toImageFormat().name();
                    part.addResource(QTextDocument::ImageResource, QUrl(n),
                                     rtfData->document()->resource(QTextDocument::ImageResource, QUrl(n)));
                }
    }
    const auto printOn = [&](QPagedPaintDevice &device) {
        if (c.hasSelection()) part.print(&device);
        else rtfData->print(&device);
    };
    // Printing to a file writes the PDF through a checked temporary, never
    // by its name, and tells when it could not.
    const QString file = printer.outputFileName();
    if (file.isEmpty()) {
        printOn(printer);
        return;
    }
    SafeWrite::File out(file);
    QString why;
    if (!out.open(QIODevice::WriteOnly)) {
        why = out.errorString();
    } else {
        {
            QPdfWriter pdf(&out);
            pdf.setPageLayout(printer.pageLayout());
            pdf.setResolution(printer.resolution());
            printOn(pdf);
        }
        if (!out.commit()) why = out.errorString();
    }
    if (!why.isEmpty())
        Prompt::MsgBox(tr("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(file), why), Prompt::vbExclamation,
                       QString(), this);
}

void frmRTF::mnuFileAbandon_Click() {
    // Emptying and refilling count as changes, so the closing save writes the opening content.
    rtfData->clear();
    rtfData->setTextRTF(mOpeningContent);
    close();
}

// ---- find and font ----

void frmRTF::mnuEditFind_Click() {
    QTextCursor c = rtfData->textCursor();
    const QString answer =
        Globals::fcnLongInputBox(QStringLiteral("Find:"), QStringLiteral("Quorvane"), c.selectedText(), 0, false);
    if (answer.isEmpty() || answer == QString(QChar(27))) return;
    const QTextCursor found = rtfData->document()->find(answer, c.selectionStart());
    if (!found.isNull()) rtfData->setTextCursor(found);
}

void frmRTF::mnuFormatFont_Click() {
    QTextCursor c = rtfData->textCursor();
    if (!c.hasSelection()) {
        Prompt::MsgBox(QStringLiteral("No text selected"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // The dialog shows the first character's format.
    QTextCursor first(rtfData->document());
    first.setPosition(c.selectionStart());
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QTextCharFormat cf = first.charFormat();
    QFont font = cf.font();
    if (!Prompt::GetFont(font, QStringLiteral("Font"), this)) return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{font.family()});
    if (font.pointSizeF() > 0) f.setFontPointSize(font.pointSizeF());
    f.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(font.italic());
    f.setFontStrikeOut(font.strikeOut());
    f.setFontUnderline(font.underline());
    c.mergeCharFormat(f);
}

// ---- hyperlinks ----

// Links are stored under the text's pair key, whose column is 16 characters
// wide. A longer key is never cut (it would name another text), so such a
// text takes no links; the text itself still saves.
bool frmRTF::linksFitThisText() {
    if (Documents::pairKeyFits(mDocType, mDocIDinRTF)) return true;
    Prompt::MsgBox(QStringLiteral("This text cannot hold hyperlinks: its key \"") + Documents::pairKey(mDocType, mDocIDinRTF) +
                       QStringLiteral("\" is longer than %1 characters. The text itself is saved as usual.")
                           .arg(Documents::PairKeyWidth),
                   Prompt::vbExclamation, QStringLiteral("Hyperlink"), this);
    return false;
}

void frmRTF::mnuHyperlinkAdd_Click() {
    if (!linksFitThisText()) return;
    const QString url = askLink(this, QStringLiteral("URL to link to:"));
    if (url.isEmpty()) return;
    const QString text = askLink(this, QStringLiteral("Text to insert as the hyperlink:"));
    if (text.isEmpty()) return;
    if (!mcHyperlinks) mcHyperlinks = std::make_unique<CHyperlinks>();
    mcHyperlinks->RichTextBox = rtfData;
    mcHyperlinks->Add(text, url);
}

void frmRTF::mnuHyperlinkConvert_Click() {
    if (!linksFitThisText()) return;
    const QString selection = rtfData->textCursor().selectedText();
    if (trimRight(selection).isEmpty()) {
        Prompt::MsgBox(QStringLiteral("You must select the text you want to convert"), Prompt::vbCritical,
                       QStringLiteral("Hyperlink"), this);
        return;
    }
    const QString url = askLink(this, QStringLiteral("URL to link to:"));
    if (url.isEmpty()) return;
    if (!mcHyperlinks) mcHyperlinks = std::make_unique<CHyperlinks>();
    mcHyperlinks->RichTextBox = rtfData;
    mcHyperlinks->Add(selection, url);
}

void frmRTF::mnuHyperLinkEdit_Click() {
    const int i = currentCaretWordLink();
    if (!i) return;
    CHyperlink &l = mcHyperlinks->Item(i);
    const QString url = askLink(this, QStringLiteral("Change URL to link to:"), l.LinkURL);
    if (url.isEmpty()) return;
    l.LinkURL = url;
    // The word around the caret carries the new address.
    const QString plain = rtfData->text();
    const int caret = rtfData->textCursor().position();
    int s = caret, e = caret;
    while (s > 0 && plain.at(s - 1) != QLatin1Char('\n') && plain.at(s - 1) != QLatin1Char(' ')) --s;
    while (e < plain.size() && plain.at(e) != QLatin1Char('\n') && plain.at(e) != QLatin1Char(' ')) ++e;
    QTextCursor c(rtfData->document());
    c.setPosition(s);
    c.setPosition(e, QTextCursor::KeepAnchor);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(l.LinkURL);
    c.mergeCharFormat(link);
}

void frmRTF::mnuHyperlinkDelete_Click() {
    const int i = currentCaretWordLink();
    if (!i) return;
    const QString url = mcHyperlinks->Item(i).LinkURL;
    if (Prompt::MsgBox(QStringLiteral("Delete URL ") + url, Prompt::vbYesNoCancel, QStringLiteral("Delete Hyperlink"), this) !=
        Prompt::vbYes)
        return;
    mcHyperlinks->Remove(i);
    // The word around the caret goes back to plain text: blanks for its underscores, black, not underlined.
    const QString plain = rtfData->text();
    const int caret = rtfData->textCursor().position();
    int s = caret;
    while (s > 0 && plain.at(s - 1) != QLatin1Char('\n') && plain.at(s - 1) != QLatin1Char(' ')) --s;
    int e = s;
    QTextCursor c(rtfData->document());
    c.beginEditBlock();
    while (e < plain.size() && plain.at(e) != QLatin1Char('\n') && plain.at(e) != QLatin1Char(' ')) {
        if (plain.at(e) == QLatin1Char('_')) {
            c.setPosition(e);
            c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            c.insertText(QStringLiteral(" "));
        }
        ++e;
    }
    c.setPosition(s);
    c.setPosition(e, QTextCursor::KeepAnchor);
    QTextCharFormat plainFormat;
    plainFormat.setForeground(QColor(0, 0, 0));
    plainFormat.setFontUnderline(false);
    plainFormat.setAnchor(false);
    plainFormat.setAnchorHref(QString());
    c.mergeCharFormat(plainFormat);
    c.endEditBlock();
}
