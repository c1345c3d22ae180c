#include "common/LongInputBox.h"
#include "platform/EventPump.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/ModelFacts.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace {

const QString kAutoMatch = QStringLiteral("AutoMatch");
const QString kCursorAtEnd = QStringLiteral("|H");
constexpr double DesignHeight = 1875;
constexpr int kFramePx = 16;   // room for the window's frame beside the box

void placeTwips(QWidget *w, double left, double top, double width, double height) {
    w->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
}

} // namespace

int &frmLongInputBox::HelpContextID() {
    static int id = 0;
    return id;
}

frmLongInputBox::frmLongInputBox(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLongInputBox"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);   // the system's menu colour

    Label1 = new QLabel(QStringLiteral("Message"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(Label1, 120, 90, 3285, 1185);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(Text1, 60, 1380, 3630, 375);

    cmbFindAlternative = new QComboBox(this);
    cmbFindAlternative->setObjectName(QStringLiteral("cmbFindAlternative"));
    cmbFindAlternative->setEditable(true);
    cmbFindAlternative->setInsertPolicy(QComboBox::NoInsert);
    cmbFindAlternative->setCompleter(nullptr);   // completion is ours
    cmbFindAlternative->lineEdit()->installEventFilter(this);
    // A name picked from the list is shown from its beginning too.
    connect(cmbFindAlternative, &QComboBox::activated, this, [this] { selectFromStart(cmbFindAlternative->lineEdit()); });
    placeTwips(cmbFindAlternative, 60, 1380, 1815, 315);
    cmbFindAlternative->hide();

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    placeTwips(Command1, 3555, 15, 960, 495);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setAutoDefault(false);
    placeTwips(Cancel, 3570, 600, 960, 495);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(Twips::toPixelsX(4635), Twips::toPixelsY(DesignHeight));
}

void frmLongInputBox::prepare(const QString &prompt, const QString &title, const QString &defaultText, qint16 maxLength,
                              bool password) {
    mListMode = defaultText == kAutoMatch;
    QString text = defaultText;
    if (!mListMode) {
        // Text mode.
        cmbFindAlternative->hide();
        Text1->show();
        Text1->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
        Text1->setMaxLength(maxLength > 0 ? maxLength : 32767);
    } else {
        // List mode: the global alternatives of the current main window, first one chosen.
        Text1->hide();
        cmbFindAlternative->show();
        cmbFindAlternative->clear();
        if (const ModelFacts *m = currentModelFacts()) cmbFindAlternative->addItems(m->globalAlternativeNames());
        if (cmbFindAlternative->count() > 0) cmbFindAlternative->setCurrentIndex(0);
        else cmbFindAlternative->setEditText(QString());
    }

    // Width: a run of maxLength capital letters "A" in the window's font; never
    // wider than the screen's free area with the window's frame, and 5000
    // twips while it measures below 3870.
    QFontMetricsF fm(font());
    double w = std::round(fm.horizontalAdvance(QString(qMax<int>(0, maxLength), QLatin1Char('A'))) * Twips::perPixelX());
    w = qMin(w, Twips::fromPixelsX(Globals::fcnAvailableScreen(this).width() - kFramePx));
    mWidthTwips = w < 3870 ? 5000 : w;
    setFixedSize(Twips::toPixelsX(mWidthTwips), Twips::toPixelsY(DesignHeight));
    QWidget *input = mListMode ? static_cast<QWidget *>(cmbFindAlternative) : Text1;
    QRect g = input->geometry();
    input->setGeometry(g.x(), g.y(), Twips::toPixelsX(mWidthTwips - 300), g.height());

    // What the first paint shows: prompt, title, then the default.
    Label1->setText(prompt.trimmed());
    setWindowTitle(title.trimmed());
    text = text.trimmed();
    bool cursorAtEnd = text.endsWith(kCursorAtEnd);
    if (cursorAtEnd) text.chop(kCursorAtEnd.size());
    if (!mListMode) Text1->setText(text);
    mCursorAtEnd = cursorAtEnd;
    mAnswered = false;
    mResult = QString(QChar(27));
    showSelection();
}

// The field's text selected, or on request the cursor after it; done again
// when the box is shown, since taking the focus may change the selection.
void frmLongInputBox::showSelection() {
    if (!mListMode) {
        Text1->setFocus();
        if (mCursorAtEnd) {
            Text1->deselect();
            Text1->setCursorPosition(Text1->text().size());
        } else {
            selectFromStart(Text1);
        }
    } else {
        cmbFindAlternative->setFocus();
        selectFromStart(cmbFindAlternative->lineEdit());
    }
}

// The whole text selected with the cursor before it: a text longer than the
// field shows its beginning, not its end.
void frmLongInputBox::selectFromStart(QLineEdit *e) {
    const int n = int(e->text().size());
    e->setSelection(n, -n);
}

// Showing a dialog hands the focus to its field as if by Tab, which selects
// the whole text; the requested selection is put back afterwards.
void frmLongInputBox::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (visible) showSelection();
}

void frmLongInputBox::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    const QRect r = Globals::fcnAvailableScreen(this);
    if (!r.isEmpty()) move(r.left() + (r.width() - frameGeometry().width()) / 2, r.top() + (r.height() - frameGeometry().height()) / 2);
    // The two buttons stand one above the other at the right edge.
    int cancelLeft = width() - Cancel->width() - Twips::toPixelsX(300);
    Cancel->move(cancelLeft, Cancel->y());
    Command1->move(cancelLeft, Command1->y());
}

void frmLongInputBox::done(int r) {
    // The first answer counts: OK or Cancel, or how the box was closed.
    if (mAnswered) {
        QDialog::done(r);
        return;
    }
    mAnswered = true;
    if (r == QDialog::Accepted)
        mResult = Text1->isVisibleTo(this) ? Text1->text() : cmbFindAlternative->currentText();
    else
        mResult = QString(QChar(27));
    QDialog::done(r);
}

bool frmLongInputBox::complete(const QString &typed) {
    QLineEdit *e = cmbFindAlternative->lineEdit();
    int cursor = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    QString probe = e->text().left(cursor) + typed;
    for (int i = 0; i < cmbFindAlternative->count(); ++i) {
        QString entry = cmbFindAlternative->itemText(i);
        if (entry.startsWith(probe, Qt::CaseInsensitive)) {
            cmbFindAlternative->setCurrentIndex(i);
            e->setText(entry);
            e->setSelection(entry.size(), -(entry.size() - probe.size()));
            return true;
        }
    }
    return false;
}

bool frmLongInputBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == cmbFindAlternative->lineEdit() && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        QString t = k->text();
        if (!t.isEmpty() && t.at(0).isPrint() && complete(t)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace Globals {

QString fcnLongInputBox(const QString &prompt, const QString &title, const QString &defaultText, qint16 maxLength,
                        bool password) {
    frmLongInputBox box(currentWindowWidget());
    box.prepare(prompt, title, defaultText, maxLength, password);
    Prompt::ExecDialog(box, QStringLiteral("frmLongInputBox"));
    frmLongInputBox::HelpContextID() = 0;
    EventPump::run();
    return box.result();
}

} // namespace Globals
