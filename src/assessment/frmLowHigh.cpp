// The low and high values dialog.
#include "assessment/frmLowHigh.h"

#include "assessment/UtilityCurveView.h"
#include "shell/WindowParts.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// A number as the user types it (the user's locale), or as the program writes it.
bool readsAsNumber(const QString &text, double &value) {
    // The user's locale is tried first, so a text both locales can read takes the user's meaning:
    // where the comma is the decimal sign, 1,500 is 1.5 and not 1500. Blanks around the number are
    // ignored; an empty text fails in both.
    bool ok = false;
    value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

} // namespace

// Without an explicit parent the dialog belongs to the main window's widget. The main window is
// kept as a guarded pointer, so both button handlers test it before use.
frmEnterHighLowValues::frmEnterHighLowValues(frmMain *parentFrmMain, QWidget *parent)
    : QDialog(parent ? parent : widgetOf(parentFrmMain)), mParentFrmMain(guardedWindow(parentFrmMain)) {
    setObjectName(QStringLiteral("frmEnterHighLowValues"));
    setWindowTitle(QStringLiteral("Quorvane 2000"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Utility Range"), this);
    auto *form = new QFormLayout(frame);
    txtLow = new QLineEdit(frame);
    txtHigh = new QLineEdit(frame);
    auto *lblLow = new QLabel(QStringLiteral("&Low X value"), frame);
    auto *lblHigh = new QLabel(QStringLiteral("&High X value"), frame);
    lblLow->setBuddy(txtLow);
    lblHigh->setBuddy(txtHigh);
    form->addRow(lblLow, txtLow);
    form->addRow(lblHigh, txtHigh);
    layout->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // A QDialog makes its push buttons auto-default, which would let Enter press one of them from
    // a text box. Both properties are switched off to match keyPressEvent.
    for (QPushButton *b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmEnterHighLowValues::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEnterHighLowValues::cmdCancel_Click);
}

// Checks run low, high, then order, and only the first problem is reported, with its box focused
// and selected. Equal values are refused: 5 and 5 fail, 5 and 6 pass.
void frmEnterHighLowValues::cmdOK_Click() {
    double low = 0, high = 0;
    QString problem;
    QLineEdit *wrong = nullptr;
    if (!readsAsNumber(txtLow->text(), low)) {
        problem = QStringLiteral("Please enter a number for the low X value.");
        wrong = txtLow;
    } else if (!readsAsNumber(txtHigh->text(), high)) {
        problem = QStringLiteral("Please enter a number for the high X value.");
        wrong = txtHigh;
    } else if (!(low < high)) {
        // The negated comparison also lands here when either value is NaN, because every
        // comparison with NaN is false.
        problem = QStringLiteral("Low cannot equal or exceed high");
        wrong = txtLow;
    }
    if (wrong) {
        // The dialog stays open with what was typed; the editor receives nothing.
        Prompt::MsgBox(problem, Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), this);
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    // The editor gets the texts as typed, not the parsed numbers. Both boxes must be filled before
    // its apply command runs, since that command works on the editor's own boxes.
    if (frmMain *m = windowOf(mParentFrmMain)) {
        if (UtilityCurveView *editor = WindowParts::mUtilityCurve(*m)) {
            if (QLineEdit *high = editor->txtHigh) high->setText(txtHigh->text());
            if (QLineEdit *low = editor->txtLow) low->setText(txtLow->text());
        }
        WindowParts::utilityCurveView(*m)->cmdUCApply_Click();
    }
    accept();
}

void frmEnterHighLowValues::cmdCancel_Click() {
    // The tab is switched back while the dialog is still open; reject then ends the modal call.
    if (frmMain *m = windowOf(mParentFrmMain))
        if (TabStrip *tabs = WindowParts::Tab1(*m)) tabs->setCurrTab(WindowParts::mEnteredTabFrom(*m));
    reject();
}

void frmEnterHighLowValues::keyPressEvent(QKeyEvent *e) {
    // QDialog itself would reject on Esc and look for a default button on Enter, so these keys are
    // consumed here. Other keys keep their usual handling.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
