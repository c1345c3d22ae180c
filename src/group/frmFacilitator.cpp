/*
 * A modal window for editing pages of facilitator commands, each with a title and ten commands.
 * All edits go straight into the shared table that KeypadCode::facilitatorCommands returns, and OK
 * writes that table to the settings. The spinner decides which page is shown and edited, while the
 * page box feeds the page number remembered for ratings or pairwise. While open, the window takes
 * over the group window's keypad port with its own receiver, and done gives it up again on every
 * way of closing.
 */
#include "group/frmFacilitator.h"

#include "common/Globals.h"
#include "common/Registry.h"
#include "group/GroupPrint.h"
#include "group/KeypadVotes.h"
#include "shell/WindowParts.h"
#include "common/StartupSettings.h"
#include "platform/keypads/KeypadReceiver.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The guarded pointer turns null by itself when the window is destroyed, so current never returns
// a dangling one.
QPointer<frmFacilitator> &openWindow() {
    static QPointer<frmFacilitator> w;
    return w;
}

// Points into the process-wide values, so writing through it changes the remembered page. Other
// keypad kinds have no such page and give null, which each caller checks.
qint16 *kindPage() {
    StartupSettings::ProcessValues &pv = StartupSettings::values();
    switch (KeypadCode::globals().gKeypadWindowKind) {
    case KeypadCode::kwRatings: return &pv.gRatFacilitatorPage;
    case KeypadCode::kwPairwise: return &pv.gPairFacilitatorPage;
    default: return nullptr;
    }
}

const QColor ButtonFace(240, 240, 240), LightBlue(173, 216, 230);

} // namespace

frmFacilitator *frmFacilitator::current() { return openWindow(); }

void frmFacilitator::showPages(frmMain &main) {
    // The dialog lives on the stack and is gone when the modal loop ends; nothing may keep its
    // address beyond this call except through a guarded pointer.
    frmFacilitator dlg(main, widgetOf(&main));
    Prompt::ExecDialog(dlg, QStringLiteral("frmFacilitator"));
}

frmFacilitator::frmFacilitator(frmMain &main, QWidget *parent) : QDialog(parent), mMain(main), mHost(groupWindowHost(main)) {
    setObjectName(QStringLiteral("frmFacilitator"));
    setWindowTitle(QStringLiteral("Facilitator Menus"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(Twips::toPixelsX(11490), Twips::toPixelsY(6225));
    auto *outer = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Print"), this, &frmFacilitator::mnuFilePrint_Click);
    file->addAction(QStringLiteral("Print Pre&view"), this, &frmFacilitator::mnuFilePrintPreview_Click);
    file->addAction(QStringLiteral("&Close"), this, &frmFacilitator::cmdOK_Click);
    outer->setMenuBar(menu);

    auto *head = new QHBoxLayout;
    txtTitle = new QLineEdit(this);
    auto *menuLabel = new QLabel(QStringLiteral("&Menu"), this);
    menuLabel->setBuddy(txtTitle);
    txtPage = new QLineEdit(QStringLiteral("1"), this);
    txtPage->setMaximumWidth(Twips::toPixelsX(700));
    spinPage = new QScrollBar(Qt::Vertical, this);
    // The range reaches far beyond the last page on purpose of the handler: a step above 10 has to
    // arrive in spinPage_Change to be wrapped to 1.
    spinPage->setRange(0, 32767);
    spinPage->setFixedHeight(txtPage->sizeHint().height());
    cCommands = new QComboBox(this);
    cCommands->setObjectName(QStringLiteral("cCommands"));
    auto *cmdLabel = new QLabel(QStringLiteral("Commands:"), this);
    head->addWidget(menuLabel);
    head->addWidget(txtTitle, 2);
    head->addWidget(txtPage);
    head->addWidget(spinPage);
    head->addWidget(cmdLabel);
    head->addWidget(cCommands, 2);
    outer->addLayout(head);

    auto *rows = new QGridLayout;
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPointSizeF(13.5);
    // Rows are numbered from 1 like the table's commands, so element 0 of both label arrays is
    // unused and the grid row is i - 1.
    for (int i = 1; i <= 10; ++i) {
        auto *n = new QLabel(QString::number(i), this);
        QFont b = big;
        b.setBold(true);
        n->setFont(b);
        auto *t = new QLabel(this);
        t->setFont(big);
        t->setAutoFillBackground(true);
        t->setFrameShape(QFrame::Panel);
        t->setObjectName(QStringLiteral("lblText%1").arg(i));
        // A QLabel has no click signal, so eventFilter turns mouse presses into row selections.
        t->installEventFilter(this);
        lblButton[std::size_t(i)] = n;
        lblText[std::size_t(i)] = t;
        rows->addWidget(n, i - 1, 0);
        rows->addWidget(t, i - 1, 1);
    }
    outer->addLayout(rows, 1);
    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdDefaults = new QPushButton(QStringLiteral("&Defaults"), this);
    buttons->addStretch();
    for (QPushButton *b : {cmdOK, cmdCancel, cmdDefaults}) buttons->addWidget(b);
    outer->addLayout(buttons);

    Reply3 = KeypadCode::newReceiver(this);
    connect(cmdOK, &QPushButton::clicked, this, &frmFacilitator::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFacilitator::cmdCancel_Click);
    connect(cmdDefaults, &QPushButton::clicked, this, &frmFacilitator::cmdDefaults_Click);
    connect(txtTitle, &QLineEdit::textChanged, this, &frmFacilitator::txtTitle_Change);
    connect(txtPage, &QLineEdit::textChanged, this, &frmFacilitator::txtPage_Change);
    connect(spinPage, &QScrollBar::valueChanged, this, &frmFacilitator::spinPage_Change);
    connect(cCommands, &QComboBox::activated, this, [this] { cCommands_Click(); });
    connect(Reply3, &Keypads::KeypadReceiver::FacilitatorKey, this, &frmFacilitator::Reply3_FacilitatorKey);

    // Loading: the pages of the kind now served, then the receiver taken over.
    KeypadCode::FacilitatorTable &table = KeypadCode::facilitatorCommands();
    // The shared table is emptied and read again at each opening, which also drops edits left in
    // it by an earlier cancel. It must be filled before the pull-down and the page are built from
    // it.
    table = KeypadCode::emptyFacilitatorTable();
    KeypadCode::subLoadFacilitatorCommands(table);
    setCommandPullDown();
    KeypadCode::KeypadWindow *group = KeypadCode::servedWindow(mMain);
    qint16 *page = kindPage();
    // A remembered page of 0 or less opens page 1, as does a keypad kind that remembers none.
    int start = page ? *page : 1;
    if (start <= 0) start = 1;
    {
        // The spinner is set before subShowPage because the title is stored under the spinner's
        // page. Its signal is blocked so that the page is not shown twice.
        const QSignalBlocker b(spinPage);
        spinPage->setValue(start);
    }
    subShowPage(start);
    {
        // Blocked so that merely opening the window neither rewrites the remembered page nor
        // touches the group window's status panel.
        const QSignalBlocker b(txtPage);
        txtPage->setText(QString::number(start));
    }
    // Showing the first page has already set the flag through txtTitle_Change; without this reset,
    // OK would save pages nobody touched.
    mbChanged = false;
    if (!group) {
        Reply3->setCommPort(0);
    } else {
        Keypads::KeypadReceiver &rx = group->receiver();
        // Read before the port is released, so that it tells what the group window was doing.
        // Reply3 gets the same port and settings next and starts receiving only if the other
        // receiver was.
        const bool wasReceiving = rx.KeypadState() == 1;
        rx.ReleasePort();
        Reply3->setCommPort(rx.CommPort());
        Reply3->setGroupScan(rx.GroupScan());
        Reply3->setFacilitator(rx.Facilitator());
        Reply3->setNumKeyPads(rx.NumKeyPads());
        if (wasReceiving) {
            Reply3->setKeypadState(1);
            if (!Reply3->ReplySystemFound())
                Prompt::MsgBox(QStringLiteral("Receiver Not Found"), Prompt::vbOKOnly, QString(), this);
        }
    }
    // Announced last, when the port has already changed hands and the pages are filled.
    mHost->setFacilitatorLoaded(true);
    openWindow() = this;
}

frmFacilitator::~frmFacilitator() {
    // Repeats what done does, for a window destroyed without having been closed through it.
    mHost->setFacilitatorLoaded(false);
}

// The clamp keeps the result usable as an index into the table's pages 0 to 10, although the
// spinner itself can go higher.
int frmFacilitator::shownPage() const { return std::clamp(spinPage->value(), 0, 10); }

void frmFacilitator::subShowPage(int page) {
    const KeypadCode::FacilitatorTable &t = KeypadCode::facilitatorCommands();
    // In each page element 0 is the title and 1 to 10 are the commands. A table without exactly 11
    // pages is left undisplayed.
    if (page < 0 || page > 10 || t.size() != 11) return;
    // The flag silences the signal from setText, and the handler is then called by hand, so it
    // runs exactly once even when the text stays the same. It writes to shownPage(), so the
    // spinner must already stand on this page; else the title would land in another one. It also
    // marks the pages as changed.
    mShowing = true;
    txtTitle->setText(t[std::size_t(page)][0]);
    mShowing = false;
    // Showing a page stores its title again, as the title box's change does.
    txtTitle_Change();
    for (int i = 1; i <= 10; ++i) lblText[std::size_t(i)]->setText(t[std::size_t(page)][std::size_t(i)]);
}

// Offers each distinct command of pages 1 to 10 once; titles and page 0 are left out.
void frmFacilitator::setCommandPullDown() {
    const KeypadCode::FacilitatorTable &t = KeypadCode::facilitatorCommands();
    QStringList items;
    for (int p = 1; p <= 10 && p < int(t.size()); ++p)
        for (int e = 1; e <= 10; ++e)
            if (!t[std::size_t(p)][std::size_t(e)].isEmpty()) items << t[std::size_t(p)][std::size_t(e)];
    // The single space sorts ahead of ordinary command text, so index 0 below selects a blank
    // choice instead of a command.
    items << QStringLiteral(" ");
    items.sort();
    items.removeDuplicates();
    // Refilling the list does not run cCommands_Click, because activated is emitted only for a
    // choice by the user.
    cCommands->clear();
    cCommands->addItems(items);
    cCommands->setCurrentIndex(0);
}

// Every row is repainted, so the former selection loses its colour without being remembered; a
// selection of 0 highlights none.
void frmFacilitator::paintRows() {
    for (int i = 1; i <= 10; ++i) {
        QPalette p = lblText[std::size_t(i)]->palette();
        p.setColor(QPalette::Window, i == mSelectedRow ? LightBlue : ButtonFace);
        lblText[std::size_t(i)]->setPalette(p);
    }
}

void frmFacilitator::lblText_Click(int row) {
    mSelectedRow = qint16(row);
    paintRows();
}

void frmFacilitator::cCommands_Click() {
    // Without a selected row there is no place for the command, and the choice is ignored.
    if (mSelectedRow < 1 || mSelectedRow > 10) return;
    KeypadCode::facilitatorCommands()[std::size_t(shownPage())][std::size_t(mSelectedRow)] = cCommands->currentText();
    subShowPage(shownPage());
    mbChanged = true;   // the window's own: its pages are written to the settings on OK
}

void frmFacilitator::txtTitle_Change() {
    // While subShowPage fills the box, the text comes from the table and is not an edit.
    if (mShowing) return;
    KeypadCode::FacilitatorTable &t = KeypadCode::facilitatorCommands();
    if (t.size() != 11) return;
    t[std::size_t(shownPage())][0] = txtTitle->text();
    mbChanged = true;   // the window's own: its pages are written to the settings on OK
}

void frmFacilitator::spinPage_Change() {
    int v = spinPage->value();
    if (v > 10) {
        // Going up from page 10 gives 11, which becomes 1. The blocker keeps the correction from
        // entering this handler a second time.
        const QSignalBlocker b(spinPage);
        spinPage->setValue(1);
        v = 1;
    }
    // Changing the text runs txtPage_Change, which remembers the page and updates the status
    // panel.
    txtPage->setText(QString::number(v));
    subShowPage(v);
    // The selection is set to 0 just for painting. The highlight disappears on the new page, yet
    // the row number survives: with row 4 chosen before, the next command picked still goes to row
    // 4.
    const qint16 keep = mSelectedRow;
    mSelectedRow = 0;
    paintRows();
    mSelectedRow = keep;
}

void frmFacilitator::txtPage_Change() {
    // Kinds without a remembered page stop here. For the others the number is held within 0 to 10,
    // so typing 35 remembers page 10.
    qint16 *page = kindPage();
    if (!page) return;
    *page = qint16(std::clamp(int(Globals::fcnToDouble(txtPage->text())), 0, 10));
    if (KeypadCode::KeypadWindow *w = KeypadCode::servedWindow(mMain))
        w->setStatusPanel(7, QStringLiteral("Page ") + txtPage->text());
}

void frmFacilitator::cmdDefaults_Click() {
    if (Prompt::MsgBox(QStringLiteral("Replace current facilitator menus with defaults"), Prompt::vbYesNo, QString(), this) !=
        Prompt::vbYes)
        return;
    // The defaults depend on the keypad kind and replace the shared table at once. The pull-down
    // and the page follow, since both are copies of its text.
    KeypadCode::subSetDefaultCommands(KeypadCode::facilitatorCommands(), KeypadCode::globals().gKeypadWindowKind);
    setCommandPullDown();
    subShowPage(shownPage());
    mbChanged = true;   // the window's own: its pages are written to the settings on OK
}

void frmFacilitator::cmdOK_Click() {
    // An unchanged table is not written, and closing goes on through accept to done.
    if (mbChanged) KeypadCode::subSaveFacilitatorCommands(KeypadCode::facilitatorCommands());
    accept();
}

// The edits stay in the shared table; cancelling only leaves the settings unwritten, and the next
// opening reads the pages anew.
void frmFacilitator::cmdCancel_Click() { reject(); }

// OK, Cancel and the title bar's close button all end here, so the page number is saved even when
// the commands are not.
void frmFacilitator::done(int result) {
    if (qint16 *page = kindPage()) {
        const QString section = KeypadCode::globals().gKeypadWindowKind == KeypadCode::kwRatings
                                    ? QStringLiteral("Ratings") : QStringLiteral("Pairwise");
        const QString key = KeypadCode::globals().gKeypadWindowKind == KeypadCode::kwRatings
                                ? QStringLiteral("RatFacilitatorPage") : QStringLiteral("PairIndivFacilitatorPage");
        Registry::subSaveSetting(section, key, QString::number(*page));
    }
    // Receiving stops and the port is given up before the host learns that the window is gone, so
    // the port is free by the time it reacts.
    Reply3->setKeypadState(0);
    Reply3->ReleasePort();
    mHost->setFacilitatorLoaded(false);
    // Cleared only if it still names this window, so a later one would keep its registration.
    if (openWindow() == this) openWindow() = nullptr;
    QDialog::done(result);
}

void frmFacilitator::Reply3_FacilitatorKey(const QString &key) {
    // Key 0 acts as OK, including the save; other keys only bring up the message, and no command
    // is run from here.
    if (key == QLatin1String("0")) cmdOK_Click();
    else Prompt::MsgBox(QStringLiteral("Close Facilitator Menu Before executing commands"), Prompt::vbOKOnly, QString(), this);
}

bool frmFacilitator::eventFilter(QObject *watched, QEvent *event) {
    // A press of any mouse button selects the row. The event is passed on afterwards, so the label
    // still receives it.
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 1; i <= 10; ++i)
            if (watched == lblText[std::size_t(i)]) lblText_Click(i);
    return QDialog::eventFilter(watched, event);
}

// Both print through the shared print window's job: the page shown, as a
// heading and the table of its ten commands.
void frmFacilitator::mnuFilePrint_Click() {
    frmPrint &w = frmPrint::shared();
    // The print window is shared, so its parent is set anew for each job before printing starts.
    w.mParentFrmMain = guardedWindow(&mMain);
    GroupPrint::toPrinter(w, mMain, 7, false);
}

void frmFacilitator::mnuFilePrintPreview_Click() {
    auto &ps = gProcess();
    frmPrint &w = frmPrint::shared();
    w.mParentFrmMain = guardedWindow(&mMain);
    // Print_ActiveControl takes no argument, so what to print has to be set beforehand; it is the
    // same number that direct printing passes.
    ps.gPrintCaller = 7;
    // The job closes this (modal) window and shows the preview in its place.
    WindowParts::WindowFlagGuard previewing(mMain, WindowParts::mPreviewingOn, WindowParts::setPreviewingOn, true);
    w.Print_ActiveControl();
    // The abort has been dealt with once the call returns; clearing the flag keeps it from being
    // taken for an abort of the next job.
    if (ps.gPrintAborted) ps.gPrintAborted = false;
}
