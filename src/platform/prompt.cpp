#include "platform/prompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace Prompt {

const char *const ProductName = "Quorvane";

namespace {

std::shared_ptr<Responder> &current() {
    static std::shared_ptr<Responder> r;
    return r;
}
FailureHook &failureHook() {
    static FailureHook h = nullptr;
    return h;
}

QString titleOr(const QString &t) { return t.isEmpty() ? QString::fromLatin1(ProductName) : t; }

std::vector<std::pair<int, std::function<void()>>> &showingHooks() {
    static std::vector<std::pair<int, std::function<void()>>> hooks;
    return hooks;
}

void runShowingHooks() {
    // A hook may remove itself (or another): run over a copy.
    const auto hooks = showingHooks();
    for (const auto &h : hooks)
        if (h.second) h.second();
}

// A question waits for the user: it shows the ordinary pointer, also under
// a command's wait pointer, which comes back once the question is answered.
class OrdinaryPointer {
public:
    OrdinaryPointer() : mOn(QGuiApplication::overrideCursor() != nullptr) {
        if (mOn) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~OrdinaryPointer() {
        if (mOn) QGuiApplication::restoreOverrideCursor();
    }
    OrdinaryPointer(const OrdinaryPointer &) = delete;
    OrdinaryPointer &operator=(const OrdinaryPointer &) = delete;

private:
    bool mOn;
};

// The real dialogs.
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
    box->setWindowTitle(titleOr(rq.title));
    box->setText(rq.text);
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

namespace {

class WidgetResponder : public Responder {
public:
    Reply answer(const Request &rq, QWidget *parent) override {
        Reply r;
        switch (rq.kind) {
        case Kind::Message: r.button = messageBox(rq, parent); break;
        case Kind::Input: {
            QInputDialog dlg(parent);
            dlg.setInputMode(QInputDialog::TextInput);
            dlg.setWindowTitle(titleOr(rq.title));
            dlg.setLabelText(rq.text);
            dlg.setTextEchoMode(rq.masked ? QLineEdit::Password : QLineEdit::Normal);
            dlg.setTextValue(rq.defaultText);
            // The box's layout keeps it at its contents' size: the field sets the width.
            if (auto *field = dlg.findChild<QLineEdit *>()) field->setMinimumWidth(inputBoxWidth(dlg));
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

} // namespace

QString kindName(Kind k) {
    switch (k) {
    case Kind::Message: return QStringLiteral("message box");
    case Kind::Input: return QStringLiteral("input box");
    case Kind::OpenFile: return QStringLiteral("open-file dialog");
    case Kind::SaveFile: return QStringLiteral("save-file dialog");
    case Kind::Folder: return QStringLiteral("folder dialog");
    case Kind::Color: return QStringLiteral("colour dialog");
    case Kind::Font: return QStringLiteral("font dialog");
    case Kind::Printer: return QStringLiteral("printer dialog");
    case Kind::Custom: return QStringLiteral("dialog");
    }
    return QString();
}

int addPromptShowingHook(std::function<void()> hook) {
    static int next = 0;
    showingHooks().emplace_back(++next, std::move(hook));
    return next;
}

void removePromptShowingHook(int id) {
    auto &hooks = showingHooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const auto &h) { return h.first == id; }), hooks.end());
}

void setResponder(std::shared_ptr<Responder> r) { current() = std::move(r); }
std::shared_ptr<Responder> responder() { return current(); }
void setFailureHook(FailureHook hook) { failureHook() = hook; }

Reply ask(const Request &request, QWidget *parent) {
    const OrdinaryPointer pointer;
    runShowingHooks();
    if (auto r = current()) return r->answer(request, parent);
    static WidgetResponder widgets;
    return widgets.answer(request, parent);
}

// The text a message shows: the statement behind a database failure (from a
// line beginning "Statement: " on) is for the log, never for the user.
static QString fcnShownText(const QString &text) {
    const qsizetype statement = text.indexOf(QLatin1String("\nStatement: "));
    return statement < 0 ? text : text.left(statement).trimmed();
}

int MsgBox(const QString &text, int style, const QString &title, QWidget *parent) {
    Request rq;
    rq.kind = Kind::Message;
    rq.text = fcnShownText(text);
    rq.style = style;
    rq.title = titleOr(title);
    return ask(rq, parent).button;
}

QString InputBox(const QString &promptText, const QString &title, const QString &defaultText, bool *cancelled,
                 QWidget *parent, bool masked) {
    Request rq;
    rq.kind = Kind::Input;
    rq.text = promptText;
    rq.title = titleOr(title);
    rq.defaultText = defaultText;
    rq.masked = masked;
    Reply r = ask(rq, parent);
    if (cancelled) *cancelled = !r.accepted();
    return r.accepted() ? r.text : QString();
}

static QString fileDialog(Kind kind, const QString &caption, const QString &start, const QString &filter, QWidget *parent) {
    Request rq;
    rq.kind = kind;
    rq.title = caption;
    rq.defaultText = start;
    rq.filter = filter;
    Reply r = ask(rq, parent);
    return r.accepted() ? r.text : QString();
}

QString GetOpenFileName(const QString &caption, const QString &startPath, const QString &filter, QWidget *parent) {
    return fileDialog(Kind::OpenFile, caption, startPath, filter, parent);
}
QString GetSaveFileName(const QString &caption, const QString &startPath, const QString &filter, QWidget *parent) {
    return fileDialog(Kind::SaveFile, caption, startPath, filter, parent);
}
QString GetExistingDirectory(const QString &caption, const QString &startPath, QWidget *parent) {
    return fileDialog(Kind::Folder, caption, startPath, QString(), parent);
}

bool GetColor(QColor &color, const QString &caption, QWidget *parent) {
    Request rq;
    rq.kind = Kind::Color;
    rq.title = caption;
    rq.defaultText = color.name();
    Reply r = ask(rq, parent);
    if (!r.accepted() || !r.color.isValid()) return false;
    color = r.color;
    return true;
}

bool GetFont(QFont &font, const QString &caption, QWidget *parent) {
    Request rq;
    rq.kind = Kind::Font;
    rq.title = caption;
    rq.defaultText = font.toString();
    Reply r = ask(rq, parent);
    if (!r.accepted()) return false;
    font = r.font;
    return true;
}

int ExecDialog(QDialog &dialog, const QString &tag) {
    const OrdinaryPointer pointer;
    runShowingHooks();
    if (!current()) return dialog.exec();
    Request rq;
    rq.kind = Kind::Custom;
    rq.tag = tag;
    rq.title = dialog.windowTitle();
    Reply r = current()->answer(rq, &dialog);
    if (r.fill) r.fill(dialog);
    if (r.accepted()) {
        dialog.accept();
        return QDialog::Accepted;
    }
    dialog.reject();
    return QDialog::Rejected;
}

// ---- scripted responder ------------------------------------------------------

ScriptedResponder &ScriptedResponder::expect(Kind kind, const Reply &reply, const QString &textContains) {
    mQueue.push_back({kind, reply, textContains});
    return *this;
}
ScriptedResponder &ScriptedResponder::expectMessage(int button, const QString &textContains) {
    Reply r;
    r.button = button;
    return expect(Kind::Message, r, textContains);
}
ScriptedResponder &ScriptedResponder::expectInput(const QString &text, const QString &textContains) {
    Reply r;
    r.text = text;
    return expect(Kind::Input, r, textContains);
}
ScriptedResponder &ScriptedResponder::expectInputCancel(const QString &textContains) {
    Reply r;
    r.button = vbCancel;
    return expect(Kind::Input, r, textContains);
}
ScriptedResponder &ScriptedResponder::expectFile(Kind kind, const QString &path) {
    Reply r;
    r.text = path;
    r.button = path.isEmpty() ? vbCancel : vbOK;
    return expect(kind, r);
}
ScriptedResponder &ScriptedResponder::expectDialog(const QString &tag, bool accept, std::function<void(QDialog &)> fill) {
    Reply r;
    r.button = accept ? vbOK : vbCancel;
    r.fill = std::move(fill);
    return expect(Kind::Custom, r, tag);
}

Reply ScriptedResponder::answer(const Request &rq, QWidget *) {
    mAsked.append(rq);
    auto fail = [&](const QString &why) {
        QString what = QStringLiteral("%1 (\"%2\"): %3").arg(kindName(rq.kind), rq.kind == Kind::Custom ? rq.tag : rq.text, why);
        mFailures.append(what);
        if (failureHook()) failureHook()(what);
        Reply cancel;
        cancel.button = vbCancel;
        return cancel;
    };
    if (mQueue.empty()) return fail(QStringLiteral("unexpected prompt"));
    Expectation e = mQueue.front();
    mQueue.pop_front();
    if (e.kind != rq.kind) return fail(QStringLiteral("expected a %1").arg(kindName(e.kind)));
    const QString &hay = rq.kind == Kind::Custom ? rq.tag : rq.text;
    if (!e.textContains.isEmpty() && !hay.contains(e.textContains, Qt::CaseInsensitive))
        return fail(QStringLiteral("expected text containing \"%1\"").arg(e.textContains));
    return e.reply;
}

} // namespace Prompt
