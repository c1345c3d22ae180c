/*
 * Asks for a name and one of three types, and lets the dialog end as accepted only when a type is
 * chosen and the name is filled and short enough. setType and chosenType translate between the
 * type codes and the radio buttons, with 0 standing for no choice. OK runs through accept, which
 * on a refusal shows a message and leaves the dialog open. Cancel and Esc run through reject,
 * which marks Tag before the dialog ends, so the caller can tell the two apart afterwards. OK and
 * Cancel sit in no layout and are positioned by placeButtons on showing and resizing.
 */
#include "allocation/windows/frmGroupSetType.h"

#include "platform/prompt.h"
#include "platform/twips.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

frmGroupSetType::frmGroupSetType(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGroupSetType"));
    // A fixed dialog without caption text, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *l = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Enter/Edit Group Name and Type"), this);
    QFont hf(QStringLiteral("Tahoma"));
    hf.setPointSizeF(14.25);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);
    l->addWidget(heading);
    txtGroupName = new QLineEdit(this);
    txtGroupName->setObjectName(QStringLiteral("txtGroupName"));
    l->addWidget(txtGroupName);

    auto *frame = new QGroupBox(QStringLiteral("Group Type"), this);
    auto *fl = new QGridLayout(frame);
    // The blank entry at 0 lets the type code itself serve as the index, here and in optGroupType.
    static const char *const captions[] = {
        nullptr, " <=1 (&LE1) The number of alternatives selected from the group has to be less than or equal to 1",
        "  = 1 (&EQ1):  The number of alternatives selected from the group has to be equal to 1.",
        ">= 1 (&GE1):  The number of alternatives selected from the group has to be at least 1"};
    for (int k = 1; k <= 3; ++k) {
        auto *icon = new QLabel(frame);
        icon->setPixmap(typeIcon(k));
        optGroupType[k] = new QRadioButton(QString::fromLatin1(captions[k]), frame);
        fl->addWidget(icon, k - 1, 0);
        fl->addWidget(optGroupType[k], k - 1, 1);
        // Choosing a type while the dialog shows goes on to the name.
        connect(optGroupType[k], &QRadioButton::clicked, this, [this] {
            if (isVisible()) txtGroupName->setFocus();
        });
    }
    l->addWidget(frame);

    auto *buttons = new QWidget(this);
    // The two buttons are in no layout, so without this minimum the panel would ask for no height
    // and they could be squeezed out of view.
    buttons->setMinimumHeight(Twips::toPixelsY(500));
    cmdOK = new QPushButton(QStringLiteral("OK"), buttons);
    // As the default button, OK is also what Enter in the name box presses.
    cmdOK->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), buttons);
    l->addWidget(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

int frmGroupSetType::chosenType() const {
    for (int k = 1; k <= 3; ++k)
        if (optGroupType[k]->isChecked()) return k;
    return 0;
}

void frmGroupSetType::setType(int code) {
    // Exclusive buttons cannot all be cleared one by one.
    for (int k = 1; k <= 3; ++k) optGroupType[k]->setAutoExclusive(false);
    // setType(2) checks the second option and clears the others; setType(0) leaves all three
    // clear, and chosenType then returns 0.
    for (int k = 1; k <= 3; ++k) optGroupType[k]->setChecked(k == code);
    for (int k = 1; k <= 3; ++k) optGroupType[k]->setAutoExclusive(true);
}

// The checks run in order and stop at the first failure, so the user sees one message at a time.
// QDialog::accept is reached when all have passed.
void frmGroupSetType::accept() {
    if (chosenType() == 0) {
        Prompt::MsgBox(QStringLiteral("Select a group type or cancel"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    if (txtGroupName->text().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("Enter a Group name"), Prompt::vbOKOnly, QString(), this);
        txtGroupName->setFocus();
        return;
    }
    // The model's table keeps names of up to 255 characters: a longer one
    // would not survive the save.
    if (txtGroupName->text().size() > MaxNameLength) {
        Prompt::MsgBox(QStringLiteral("A group name can have at most %1 characters.").arg(MaxNameLength), Prompt::vbOKOnly, QString(), this);
        txtGroupName->setFocus();
        return;
    }
    QDialog::accept();
}

void frmGroupSetType::reject() {
    // Set before QDialog::reject, which ends the dialog and notifies its listeners: they can
    // already rely on cancelled().
    Tag = QString(QChar(27));
    QDialog::reject();
}

QPixmap frmGroupSetType::typeIcon(int code) {
    static const char *const marks[] = {nullptr, "\u2264" "1", "=1", "\u2265" "1"};
    static const QColor colours[] = {QColor(), QColor(0, 112, 192), QColor(0, 150, 80), QColor(200, 110, 0)};
    // Has to come before the two arrays are indexed, since they hold entries for 0 to 3 alone.
    if (code < 1 || code > 3) return QPixmap();
    QPixmap p(24, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours[code]);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 23, 15), 3, 3);
    painter.setPen(Qt::white);
    QFont f = QApplication::font();
    // A size in pixels keeps the mark inside the 16-pixel-high icon whatever the application
    // font's size is.
    f.setPixelSize(11);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, QString::fromUtf8(marks[code]));
    return p;
}

// Works from the right edge inwards: OK first, then Cancel to its left, 300 twips (20 pixels at 96
// dpi) apart. Both get OK's size.
void frmGroupSetType::placeButtons() {
    QWidget *holder = cmdOK->parentWidget();
    const int right = holder->width() - Twips::toPixelsX(300);
    const QSize s = cmdOK->sizeHint();
    cmdOK->setGeometry(right - s.width(), 4, s.width(), s.height());
    Cancel->setGeometry(cmdOK->x() - Twips::toPixelsX(300) - s.width(), 4, s.width(), s.height());
}

void frmGroupSetType::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    if (isMinimized()) return;
    if (QScreen *s = screen() ? screen() : QApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // Each resize centres the dialog again in the part of the screen that task bars leave
        // free.
        move(a.center() - QPoint(width() / 2, height() / 2));
    }
    placeButtons();
}

void frmGroupSetType::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The panel may have got its final width after the last resize event, so the buttons are
    // placed once more on showing.
    placeButtons();
}
