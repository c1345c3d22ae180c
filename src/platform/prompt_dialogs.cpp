// The real dialogs behind every prompt: message and input boxes, the file,
// folder, colour and font dialogs and a dialog of our own shown modally.
// They are installed as the library loads (prompt.cpp, which asks them, uses
// no widget).
#include "platform/prompt.h"
#include "platform/PromptHold.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace Prompt {

namespace {

QString shownTitle(const QString &t) { return t.isEmpty() ? QString::fromLatin1(ProductName) : t; }

// An input box wide enough to show its whole title (beside the frame's own
// buttons) and a comfortable field; never wider than the screen.
int inputBoxWidth(const QDialog &dlg) {
    const QFontMetrics fm(dlg.font());
    int w = std::max(fm.horizontalAdvance(dlg.windowTitle()) + fm.height() * 8, fm.averageCharWidth() * 48);
    if (const QScreen *s = dlg.screen()) w = std::min(w, s->availableGeometry().width() - 40);
    return w;
}

} // namespace

std::unique_ptr<QMessageBox> messageBox(const Request &rq, QWidget *parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(shownTitle(rq.title));
    box->setText(rq.text);
    // A text of more lines than the screen holds (a list of names) shows
    // those that fit and how many more there are; the whole text is under
    // Show Details, and the buttons stay on the screen.
    {
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
        const QStringList lines = rq.text.split(lineEnd);
        const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        const int spacing = std::max(1, QFontMetrics(box->font()).lineSpacing());
        const int room = screen ? std::max(5, (screen->availableGeometry().height() * 2 / 3) / spacing) : 30;
        if (lines.size() > room) {
            const int shown = room - 2;
            box->setText(lines.mid(0, shown).join(QLatin1Char('\n')) + QLatin1Char('\n') +
                         QObject::tr("... and %n more (Show Details... lists them all)", nullptr, int(lines.size() - shown)));
            box->setDetailedText(rq.text);
        }
    }
    switch (rq.style & 0x70) {
    case vbCritical: box->setIcon(QMessageBox::Critical); break;
    case vbQuestion: box->setIcon(QMessageBox::Question); break;
    case vbExclamation: box->setIcon(QMessageBox::Warning); break;
    case vbInformation: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    // The box sizes itself by its text; a longer title would be cut in the
    // title bar, so a spacer across the layout keeps it as wide as the
    // title needs (the input boxes' rule).
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(inputBoxWidth(*box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

std::unique_ptr<QInputDialog> inputBox(const Request &rq, QWidget *parent) {
    auto dlg = std::make_unique<QInputDialog>(parent);
    dlg->setInputMode(QInputDialog::TextInput);
    dlg->setWindowTitle(shownTitle(rq.title));
    dlg->setLabelText(rq.text);
    dlg->setTextEchoMode(rq.masked ? QLineEdit::Password : QLineEdit::Normal);
    dlg->setTextValue(rq.defaultText);
    // A long line of the text wraps: on one line it would take the box past
    // a small screen's edge, with its buttons and its title bar's.
    if (auto *label = dlg->findChild<QLabel *>()) label->setWordWrap(true);
    // The box's layout keeps it at its contents' size: the field sets the width.
    if (auto *field = dlg->findChild<QLineEdit *>()) field->setMinimumWidth(inputBoxWidth(*dlg));
    return dlg;
}

namespace {

class WidgetResponder : public Responder {
public:
    Reply answer(const Request &rq, QWidget *parent) override {
        Reply r;
        switch (rq.kind) {
        case Kind::Message: r.button = messageBox(rq, parent); break;
        case Kind::Input: {
            const std::unique_ptr<QInputDialog> made = Prompt::inputBox(rq, parent);
            QInputDialog &dlg = *made;
            const bool ok = dlg.exec() == QDialog::Accepted;
            r.text = ok ? dlg.textValue() : QString();
            r.button = ok ? vbOK : vbCancel;
            break;
        }
        case Kind::OpenFile: r = fileName(false, rq, parent); break;
        case Kind::SaveFile: r = fileName(true, rq, parent); break;
        case Kind::Folder:
            r.text = QFileDialog::getExistingDirectory(parent, rq.title, rq.defaultText);
            r.button = r.text.isEmpty() ? vbCancel : vbOK;
            break;
        case Kind::Color: {
            QColor c = QColorDialog::getColor(QColor(rq.defaultText), parent, rq.title);
            r.button = c.isValid() ? vbOK : vbCancel;
            r.color = c;
            break;
        }
        case Kind::Font: {
            bool ok = false;
            QFont f;
            f.fromString(rq.defaultText);
            r.font = QFontDialog::getFont(&ok, f, parent, rq.title);
            r.button = ok ? vbOK : vbCancel;
            break;
        }
        case Kind::Printer:
        case Kind::Custom:
            r.button = vbCancel;
            break;
        }
        return r;
    }

private:
    // The open or save dialog's path; Cancel when none was chosen. The
    // dialog's own list gives its size, type and date columns the room their
    // texts need ("39.5 MiB", not "39....MiB"); the names take the rest.
    static Reply fileName(bool save, const Request &rq, QWidget *parent) {
        Reply r;
        QFileDialog dlg(parent, rq.title, rq.defaultText, rq.filter);
        dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!rq.selectedFilter.isEmpty()) dlg.selectNameFilter(rq.selectedFilter);
        for (QTreeView *list : dlg.findChildren<QTreeView *>()) {
            QHeaderView *h = list->header();
            h->setStretchLastSection(false);
            h->setSectionResizeMode(QHeaderView::ResizeToContents);
            h->setSectionResizeMode(0, QHeaderView::Stretch);
        }
        if (dlg.exec() == QDialog::Accepted) r.text = dlg.selectedFiles().value(0);
        r.button = r.text.isEmpty() ? vbCancel : vbOK;
        return r;
    }

    static int messageBox(const Request &rq, QWidget *parent) {
        const std::unique_ptr<QMessageBox> made = Prompt::messageBox(rq, parent);
        QMessageBox &box = *made;
        QList<QPair<QMessageBox::StandardButton, int>> buttons;
        switch (rq.style & 0x7) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
        }
        QMessageBox::StandardButtons set;
        for (auto &b : buttons) set |= b.first;
        box.setStandardButtons(set);
        int def = (rq.style >> 8) & 0x3;
        if (def < buttons.size()) box.setDefaultButton(buttons[def].first);
        int clicked = box.exec();
        for (auto &b : buttons)
            if (b.first == clicked) return b.second;
        // Closed with Escape or the window's close box.
        return box.escapeButton() ? vbCancel : buttons.last().second;
    }
};

WidgetResponder &dialogs() {
    static WidgetResponder d;
    return d;
}

// Refuses every close of the windows it watches while it lives.
class CloseRefusal : public QObject {
public:
    explicit CloseRefusal(const QList<QWidget *> &windows) {
        for (QWidget *w : windows) w->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::Close) return false;
        event->ignore();
        return true;
    }
};

std::shared_ptr<void> holdClosing(QWidget *parent, bool parentsWindowToo) {
    if (!parent) parent = QApplication::activeWindow();
    if (!parent) return {};
    QList<QWidget *> windows;
    QWidget *w = parentsWindowToo ? parent->window() : (parent->parentWidget() ? parent->parentWidget()->window() : nullptr);
    for (; w && !windows.contains(w); w = w->parentWidget() ? w->parentWidget()->window() : nullptr) windows << w;
    if (windows.isEmpty()) return {};
    return std::make_shared<CloseRefusal>(windows);
}

// Installed as the library loads, before any prompt can be put.
struct InstallDialogs {
    InstallDialogs() {
        setDialogs(&dialogs());
        setCloseHold(&holdClosing);
    }
} gInstallDialogs;

} // namespace

int ExecDialog(QDialog &dialog, const QString &tag) {
    // Its owners stay while it is open, also while a script fills it.
    const std::shared_ptr<void> held = holdClosing(&dialog, false);
    Request rq;
    rq.kind = Kind::Custom;
    rq.tag = tag;
    rq.title = dialog.windowTitle();
    int shown = -1;
    Reply r = put(rq, &dialog, [&] {
        shown = dialog.exec();
        return Reply{};
    });
    if (shown >= 0) return shown;
    if (r.fill) r.fill(dialog);
    if (r.accepted()) {
        dialog.accept();
        return QDialog::Accepted;
    }
    dialog.reject();
    return QDialog::Rejected;
}

} // namespace Prompt
