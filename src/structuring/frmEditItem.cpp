/*
 * Sets up a fixed-size dialog with one visible text field, whose content the caller reads from
 * Text1[1] once the dialog closes. The constructor lays out all widgets and routes the buttons and
 * Enter to Command1_Click, which closes with the text kept, or Command2_Click, which clears both
 * fields before closing. The base class's reject() is overridden to run Command2_Click, so Esc
 * takes the same path as Cancel.
 */
#include "structuring/frmEditItem.h"

#include "platform/twips.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

namespace {
// Horizontal and vertical measures go through separate conversions, because the two axes may
// differ in pixels per twip.
QRect twipsRect(int l, int t, int w, int h) {
    return {Twips::toPixelsX(l), Twips::toPixelsY(t), Twips::toPixelsX(w), Twips::toPixelsY(h)};
}
} // namespace

frmEditItem::frmEditItem(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmEditItem"));
    setWindowTitle(QStringLiteral("Edit"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setFixedSize(Twips::toPixelsX(8760), Twips::toPixelsY(690));
    // Index 0 of Text1 and Label1 stays null; code that walks these arrays has to start at 1.
    Text1[1] = new QLineEdit(this);
    Text1[1]->setGeometry(twipsRect(120, 120, 6255, 285));
    Text1[2] = new QLineEdit(QStringLiteral("Text1"), this);
    Text1[2]->setGeometry(twipsRect(1920, 1320, 1455, 285));
    Label1[1] = new QLabel(this);
    Label1[1]->move(Twips::toPixelsX(120), Twips::toPixelsY(960));
    Label1[2] = new QLabel(this);
    Label1[2]->move(Twips::toPixelsX(120), Twips::toPixelsY(1440));
    // The second field and the two labels lie below the window's one line:
    // they are never shown, so a window grown to its texts does not reveal them.
    Text1[2]->hide();
    Label1[1]->hide();
    Label1[2]->hide();
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setGeometry(twipsRect(6600, 72, 675, 450));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setGeometry(twipsRect(7320, 72, 720, 450));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Enter in the text field confirms.
    connect(Text1[1], &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
    connect(Text1[2], &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
}

void frmEditItem::Command1_Click() { accept(); }

void frmEditItem::Command2_Click() {
    Text1[1]->clear();
    Text1[2]->clear();
    // The base version is named explicitly: the overridden reject() calls this method, so a plain
    // reject() would recurse without end.
    QDialog::reject();
}

void frmEditItem::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    Text1[1]->setFocus();
}
