/*
 * Builds a fixed-size dialog by hand, loads it from the startup settings and the main window's
 * keypad state, and then reacts to edits. The handlers are connected before the loading, so
 * filling a field already runs its checks and may write a corrected value back. Text and spin bar
 * feed each other, and mSettingSpin is raised while a handler moves a spin so that the spin does
 * not answer by rewriting the text. The technographer and wave fields are checked when they lose
 * the focus, which reaches them through eventFilter, while the keypad count and the interval are
 * checked at each change.
 */
#include "group/frmKeypadSettings.h"
#include "platform/EventPump.h"

#include "group/frmKeypadTemplates.h"

#include "common/Globals.h"
#include "help/Help.h"
#include "shell/TabSupport.h"
#include "common/StartupSettings.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

constexpr int HelpTopic = 54;

// Layout numbers are in twips; x and width take the horizontal scale, y and height the vertical
// one.
QRect twipsRect(int x, int y, int w, int h) {
    return QRect(Twips::toPixelsX(x), Twips::toPixelsY(y), Twips::toPixelsX(w), Twips::toPixelsY(h));
}

// The whole number at the start of a field's text; 0 when there is none.
int fieldNumber(const QLineEdit *box) {
    // A fraction is cut toward zero, and the limits come before the cast because converting a
    // double outside int's range is undefined. A parsed 99999999999 gives 2147483647.
    double v = 0;
    if (!StartupSettings::fcnLeadingNumber(box->text(), v)) return 0;
    return int(std::clamp(std::trunc(v), -2147483647.0, 2147483647.0));
}

// The page step is 1 like the single step, so a click in the trough also moves the value by one.
QScrollBar *newSpin(QWidget *parent, int max) {
    auto *s = new QScrollBar(Qt::Vertical, parent);
    s->setRange(0, max);
    s->setSingleStep(1);
    s->setPageStep(1);
    return s;
}

// A caption before its field. Where the desktop's font is wider than the
// one the layout was drawn for, the caption's font shrinks until the caption
// fits before the field instead of being cut.
QLabel *label(const QString &text, QWidget *buddy, QWidget *parent, const QRect &where) {
    // The buddy does two jobs: the caption's & shortcut focuses the field, and the constructor
    // later finds the field through it to work out how much room the caption has.
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    l->setGeometry(where);
    return l;
}

// A widget put at where; answers it.
template <typename W>
W *placed(W *w, const QRect &where) {
    w->setGeometry(where);
    return w;
}

// A whole-number field, the spin bar that steps it up to max, and the
// caption before the field, made in that order.
void numberField(QLineEdit *&box, QScrollBar *&spin, QWidget *parent, int max, const QRect &boxAt,
                 const QRect &spinAt, const QString &caption, const QRect &captionAt) {
    // The box and spin go straight into the caller's members through the references. The caption
    // comes last because it needs the finished box as its buddy.
    box = placed(new QLineEdit(parent), boxAt);
    spin = placed(newSpin(parent, max), spinAt);
    label(caption, box, parent, captionAt);
}

// Shrinks in quarter points until the caption fits or the font reaches 6 points, so a caption
// starting at 8.25 takes at most nine steps. One still too wide at 6 points is left at that size.
// The & is taken out before measuring because it shows as an underline and takes no width.
void fitCaption(QLabel *l, int room) {
    l->resize(room, l->height());
    QFont f = l->font();
    while (f.pointSizeF() > 6.0 && QFontMetrics(f).horizontalAdvance(l->text().remove(QLatin1Char('&'))) > room) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        l->setFont(f);
    }
}

} // namespace

// The order matters: widgets, fonts, caption fitting, connections, then values. Loading also
// corrects what it reads: a port of 0, a wave below 1 and a keypad count below the technographer's
// number are changed at their source, not just on screen.
frmKeypadSettings::frmKeypadSettings(KeypadCode::MainKeypadState &main, QWidget *parent)
    : QDialog(parent), mMain(main) {
    StartupSettings::ProcessValues &pv = StartupSettings::values();
    setObjectName(QStringLiteral("frmKeypadSettings"));
    setWindowTitle(QStringLiteral("Keypad Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    QFont plain = bold;
    plain.setBold(false);   // said outright, so it does not inherit the window's bold
    bold.setBold(true);
    setFont(bold);

    // 1. The panel is the whole client area.
    KeypadDefaults = new QFrame(this);
    KeypadDefaults->setObjectName(QStringLiteral("KeypadDefaults"));
    // A plain child widget does not paint its own background, so without this the grey set in the
    // palette would not show.
    KeypadDefaults->setAutoFillBackground(true);
    QPalette pal = KeypadDefaults->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    KeypadDefaults->setPalette(pal);
    KeypadDefaults->setGeometry(twipsRect(0, 0, 5655, 5655));
    setFixedSize(KeypadDefaults->size());

    Frame1 = new QGroupBox(QStringLiteral("Group Mode"), KeypadDefaults);
    Frame1->setGeometry(twipsRect(240, 120, 3735, 2415));
    Frame2 = new QGroupBox(KeypadDefaults);
    Frame2->setGeometry(twipsRect(240, 2640, 3735, 2115));

    numberField(txtMaxNumKeypads, spinMaxNumKeypads, Frame1, 32767, twipsRect(2040, 240, 540, 360),
                twipsRect(2640, 240, 375, 495), QStringLiteral("Ma&ximum # Keypads"), twipsRect(100, 300, 1900, 300));

    KeyPadPortCombo = placed(new QComboBox(Frame1), twipsRect(600, 720, 1455, 315));
    label(QStringLiteral("&Port"), KeyPadPortCombo, Frame1, twipsRect(100, 720, 480, 300));

    numberField(txtFKP, SpinFKP, Frame1, 32767, twipsRect(2040, 1250, 435, 360), twipsRect(2520, 1250, 375, 495),
                QStringLiteral("T&echnographer Keypad"), twipsRect(105, 1245, 1900, 300));
    numberField(Wave, WaveSpin, Frame1, 32767, twipsRect(1440, 1800, 435, 360), twipsRect(1920, 1800, 375, 495),
                QStringLiteral("&Wave Number"), twipsRect(120, 1800, 1300, 300));

    chkKPoffMove = placed(new QCheckBox(QStringLiteral("&KP Off when move"), Frame2), twipsRect(120, 120, 3400, 375));
    chkAutoKeypad = placed(new QCheckBox(QStringLiteral("AutoKeypa&d"), Frame2), twipsRect(120, 555, 3400, 375));
    Anonymous = placed(new QCheckBox(QStringLiteral("&Anonymous"), Frame2), twipsRect(120, 1005, 3400, 375));
    numberField(txtInterval, scrInterval, Frame2, 65, twipsRect(2160, 1500, 435, 285), twipsRect(2730, 1440, 375, 435),
                QStringLiteral("&Refresh Interval (seconds) :"), twipsRect(120, 1530, 2000, 300));
    // Two digits are enough for the limit of 65; 66 to 99 can still be typed and are pulled back
    // by txtInterval_Change.
    txtInterval->setMaxLength(2);

    cmdTemplates = placed(new QPushButton(QStringLiteral("&Templates"), KeypadDefaults), twipsRect(4200, 240, 1152, 420));
    cmdOk = placed(new QPushButton(QStringLiteral("&Ok"), KeypadDefaults), twipsRect(270, 4980, 1152, 420));
    cmdCancel = placed(new QPushButton(QStringLiteral("Cancel"), KeypadDefaults), twipsRect(1560, 4980, 1152, 420));
    cmdHelp = placed(new QPushButton(QStringLiteral("&Help"), KeypadDefaults), twipsRect(2880, 4980, 1152, 420));
    // No default button: Enter presses nothing.
    for (QPushButton *b : {cmdTemplates, cmdOk, cmdCancel, cmdHelp}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Only the two group boxes keep the bold font, for their titles. This runs before the fitting
    // below, which measures each caption in the font it will be shown in.
    for (QWidget *w : KeypadDefaults->findChildren<QWidget *>())
        if (w != Frame1 && w != Frame2) w->setFont(plain);
    // Caption and field share a parent, so their x positions can be subtracted; 2 pixels stay free
    // between them.
    for (QLabel *l : KeypadDefaults->findChildren<QLabel *>())
        if (QWidget *field = l->buddy()) fitCaption(l, field->x() - l->x() - 2);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdDefaults_Click(0); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdDefaults_Click(1); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdDefaults_Click(2); });
    connect(cmdTemplates, &QPushButton::clicked, this, &frmKeypadSettings::cmdTemplates_Click);

    // The fields filter their characters; the spins write their value into their field.
    for (QLineEdit *box : {txtFKP, Wave}) {
        // These two only filter characters while typing. Their value checks wait for the focus to
        // leave, so a half-typed number is not replaced.
        connect(box, &QLineEdit::textChanged, this, [box] { Globals::subDigitsOnlyTextBox(box); });
    }
    connect(txtMaxNumKeypads, &QLineEdit::textChanged, this, &frmKeypadSettings::txtMaxNumKeypads_Change);
    connect(txtInterval, &QLineEdit::textChanged, this, &frmKeypadSettings::txtInterval_Change);
    const std::pair<QScrollBar *, QLineEdit *> pairs[] = {
        {spinMaxNumKeypads, txtMaxNumKeypads}, {SpinFKP, txtFKP}, {WaveSpin, Wave}};
    // The guard keeps a spin moved by code from writing to its field. Without it, emptying the
    // keypad field would send its spin to 0 and put a "0" into the field being typed in. The box =
    // box capture is there because C++17 lambdas cannot capture a structured binding directly.
    for (const auto &[spin, box] : pairs) {
        connect(spin, &QScrollBar::valueChanged, this, [this, box = box](int v) {
            if (!mSettingSpin) box->setText(QString::number(v));
        });
    }
    // The setting is in milliseconds and the spin in seconds: 30 is stored as 30000. Setting the
    // text then runs txtInterval_Change, which stores the same value and finds the spin already in
    // place.
    connect(scrInterval, &QScrollBar::valueChanged, this, [this](int v) {
        if (mSettingSpin) return;
        StartupSettings::values().gAutoRefreshInterval = v * 1000;
        txtInterval->setText(QString::number(v));
    });
    // The interval field is left out because it has no work to do on losing the focus; each change
    // is applied at once.
    for (QWidget *w : {static_cast<QWidget *>(txtMaxNumKeypads), static_cast<QWidget *>(txtFKP),
                       static_cast<QWidget *>(Wave), static_cast<QWidget *>(KeyPadPortCombo)})
        w->installEventFilter(this);

    // 2-3. The ports; a stored 0 becomes port 1.
    for (int p = 1; p <= 4; ++p) KeyPadPortCombo->addItem(QStringLiteral("COM%1").arg(p));
    if (pv.gKeypadComPort == 0) pv.gKeypadComPort = 1;
    // The list index is one less than the port, so port 3 selects index 2, "COM3". A stored number
    // outside 1 to 4 shows COM1.
    KeyPadPortCombo->setCurrentIndex(pv.gKeypadComPort >= 1 && pv.gKeypadComPort <= 4 ? pv.gKeypadComPort - 1 : 0);
    // 4-5.
    txtFKP->setText(QString::number(pv.gKeypadTechnographer));
    // mSettingSpin is off during loading, so a spin that moves here writes its value back to the
    // field. For a number within the spin's range that is the text already there.
    setSpin(SpinFKP, pv.gKeypadTechnographer);
    chkKPoffMove->setChecked(pv.gKeypadsOffWhenMove);
    chkAutoKeypad->setChecked(pv.gAutoKeypad);
    Anonymous->setChecked(mMain.anonymous);
    // 6. The wave is at least 1, in the main window too.
    if (mMain.waveNumber < 1) mMain.waveNumber = 1;
    Wave->setText(QString::number(mMain.waveNumber));
    setSpin(WaveSpin, mMain.waveNumber);
    // 7. Room for the technographer's keypad among the keypads.
    if (pv.gKeypadMaxNum < pv.gKeypadTechnographer) pv.gKeypadMaxNum = pv.gKeypadTechnographer;
    // With 20 keypads stored and technographer keypad 30, the count is already 30 when it is
    // shown.
    txtMaxNumKeypads->setText(QString::number(pv.gKeypadMaxNum));
    txtMaxNumKeypads_Change();
    // 8.
    const int seconds = pv.gAutoRefreshInterval / 1000;
    // The change handler is connected by now, so the whole seconds are also written back: a stored
    // 1500 shows as 1 and becomes 1000.
    txtInterval->setText(QString::number(seconds));
    setSpin(scrInterval, seconds);
    // 9.
    recordPort();
    // Read from the widgets after the corrections above, so where a wave of 0 was stored, Cancel
    // brings back 1.
    mSavedAnonymous = Anonymous->isChecked();
    mSavedWave = Wave->text();
    mSavedTechnographer = txtFKP->text();
    // 10-11.
    Tabs::setHelpContext(this, HelpTopic);
    for (QWidget *w : findChildren<QWidget *>()) Tabs::setHelpContext(w, HelpTopic);
    Globals::subCenterForm(this);
}

// A spin that moves emits valueChanged at once, so a handler working from a field's text must
// raise mSettingSpin around this call.
void frmKeypadSettings::setSpin(QScrollBar *spin, int value) {
    spin->setValue(std::clamp(value, spin->minimum(), spin->maximum()));
}

void frmKeypadSettings::txtMaxNumKeypads_Change() {
    Globals::subDigitsOnlyTextBox(txtMaxNumKeypads);
    const int n = fieldNumber(txtMaxNumKeypads);
    // Stepping the spin from 499 to 500 writes "500", which is replaced by "499"; the nested call
    // then puts the spin back to 499 with the guard raised. The outer call returns so that it does
    // not set the spin to 500 afterwards.
    if (n > MaxKeypads) {
        txtMaxNumKeypads->setText(QString::number(MaxKeypads));   // runs this again
        return;
    }
    // The driver reads the spin: it always holds the field's number.
    mSettingSpin = true;
    setSpin(spinMaxNumKeypads, n);
    mSettingSpin = false;
}

void frmKeypadSettings::txtInterval_Change() {
    Globals::subDigitsOnlyTextBox(txtInterval);
    const int v = fieldNumber(txtInterval);
    // Replacing the text runs this method again, and that inner call stores the setting. For "70"
    // it stores 65000, and the outer call must leave without storing 70000. An emptied field
    // counts as 0.
    if (v > 65) {
        txtInterval->setText(QStringLiteral("65"));
        return;
    }
    if (v < 0) {
        txtInterval->setText(QStringLiteral("0"));
        return;
    }
    StartupSettings::values().gAutoRefreshInterval = v * 1000;
    mSettingSpin = true;
    setSpin(scrInterval, v);
    mSettingSpin = false;
}

// Keypad 0 is exempt from the clash rule. The replacement search starts at 1, not at the number
// typed: with participants on keypads 1, 2 and 3, a technographer on 2 is moved to 4. The setting
// is written here, on leaving the field, without waiting for OK.
void frmKeypadSettings::txtFKP_LostFocus() {
    int t = fieldNumber(txtFKP);
    if (t < 0) t = 0;
    if (t != 0 && std::find(mMain.activeKeypads.begin(), mMain.activeKeypads.end(), t) != mMain.activeKeypads.end()) {
        Prompt::MsgBox(QStringLiteral("One or more participants have same KP number as Technographer. Will assign first unused number."),
                       Prompt::vbOKOnly, QString(), this);
        // Only the technographer's number moves; waves play no part.
        const size_t n = std::min(mMain.activeKeypads.size(), mMain.activePIDs.size());
        // Slots with a participant ID of 0 do not count as used. The loop must end, since n slots
        // can hold at most n different numbers and one of 1 to n + 1 is therefore free.
        for (t = 1;; ++t) {
            bool used = false;
            for (size_t i = 0; i < n && !used; ++i) used = mMain.activePIDs[i] != 0 && mMain.activeKeypads[i] == t;
            if (!used) break;
        }
    }
    // The spin's maximum of 32767 is also the largest qint16, so the cast below keeps the value;
    // 40000 is stored as 32767.
    t = std::min(t, SpinFKP->maximum());
    txtFKP->setText(QString::number(t));
    StartupSettings::values().gKeypadTechnographer = qint16(t);
    mSettingSpin = true;
    setSpin(SpinFKP, t);
    mSettingSpin = false;
}

// An empty field reads as 0 and so becomes 1. Only the field and its spin change here;
// mMain.waveNumber is not written.
void frmKeypadSettings::Wave_LostFocus() {
    int w = fieldNumber(Wave);
    if (w < 1) {
        // A wave below 1 holds nobody's votes.
        w = 1;
        Wave->setText(QStringLiteral("1"));
    }
    mSettingSpin = true;
    setSpin(WaveSpin, w);
    mSettingSpin = false;
}

// Stores a port number, not a list index: COM3 at index 2 is kept as 3, and Cancel subtracts the 1
// again.
void frmKeypadSettings::recordPort() {
    KeypadCode::globals().gKeypadPortChosen = qint16(KeyPadPortCombo->currentIndex() + 1);
}

void frmKeypadSettings::cmdDefaults_Click(int index) {
    switch (index) {
    case 0:
        hide();
        EventPump::run();
        accept();
        break;
    case 1:
        // The widgets are put back before the dialog hides, because they are read after a Cancel
        // too.
        KeyPadPortCombo->setCurrentIndex(KeypadCode::globals().gKeypadPortChosen - 1);
        Anonymous->setChecked(mSavedAnonymous);
        Wave->setText(mSavedWave);
        txtFKP->setText(mSavedTechnographer);
        hide();
        reject();
        break;
    case 2:
        modHTMLHelp::subShowHelpContext(HelpTopic);
        break;
    default:
        break;
    }
}

void frmKeypadSettings::cmdTemplates_Click() {
    // The dialog lives on the stack, so it is destroyed, and removed from its parent, when this
    // method returns.
    frmKeypadTemplates templates(this);
    Prompt::ExecDialog(templates, QStringLiteral("frmKeypadTemplates"));
}

bool frmKeypadSettings::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn && (watched == txtMaxNumKeypads || watched == txtFKP || watched == Wave)) {
        // The box is also the timer's context object, so the delayed call is dropped if the box is
        // destroyed first.
        auto *box = static_cast<QLineEdit *>(watched);
        // After the focus event has placed the cursor, or the click would undo the selection.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        // Another window taking the focus (a message box, a list's popup) is
        // no leaving of the field.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        const bool left = why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
        // The port is recorded whatever the reason for losing the focus: it only copies the list's
        // index, so repeating it does no more than store the same number.
        if (watched == txtFKP) {
            if (left) txtFKP_LostFocus();
        } else if (watched == Wave) {
            if (left) Wave_LostFocus();
        } else if (watched == KeyPadPortCombo) recordPort();
    }
    // Passing the event on, instead of returning true, lets the fields still do their own focus
    // handling.
    return QDialog::eventFilter(watched, event);
}

void frmKeypadSettings::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    // Escape takes the same path as the Cancel button, so the saved values are put back; QDialog's
    // own handling would only reject.
    case Qt::Key_Escape:
        event->accept();
        cmdDefaults_Click(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    case Qt::Key_F1:
        event->accept();
        modHTMLHelp::subShowHelpContext(HelpTopic);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void frmKeypadSettings::changeEvent(QEvent *event) {
    // ActivationChange comes both when the window gains and when it loses activation, so the
    // second test picks out the loss.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) recordPort();
    QDialog::changeEvent(event);
}
