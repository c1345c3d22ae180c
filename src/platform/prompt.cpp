/*
 * Turns each question into a Request and brings back a Reply, whoever gives the answer. Helpers
 * such as MsgBox and GetColor fill the Request and pass it through ask() to put(), which prepares
 * the screen and then turns to the installed responder or, without one, to the installed dialogs.
 * Responder, dialogs, hooks and close hold are process-wide state, so what one caller installs
 * applies to every later question. ScriptedResponder at the end answers from a queue filled
 * beforehand and records what it was asked.
 */
#include "platform/prompt.h"
#include "platform/EventPump.h"
#include "platform/PromptHold.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <vector>

namespace Prompt {

namespace {

// A function static is built at its first use, so an initializer in another file can install
// something as the library loads, whatever the order in which files are initialized.
std::shared_ptr<Responder> &current() {
    static std::shared_ptr<Responder> r;
    return r;
}
FailureHook &failureHook() {
    static FailureHook h = nullptr;
    return h;
}
// A plain pointer, not owned here: the installed object must outlive every question that may reach
// it.
Responder *&installedDialogs() {
    static Responder *d = nullptr;
    return d;
}
CloseHold &installedCloseHold() {
    static CloseHold h;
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
    // Because of the copy, a hook removed by an earlier one still runs in this round, and one
    // added now first runs at the next prompt.
    for (const auto &h : hooks)
        if (h.second) h.second();
}

// A question waits for the user: it shows the ordinary pointer, also under
// a command's wait pointer, which comes back once the question is answered.
class OrdinaryPointer {
public:
    // Override cursors form a stack. mOn remembers whether one was pushed, so the destructor pops
    // exactly that one even if the conditions change while the question waits.
    OrdinaryPointer() : mOn(QGuiApplication::overrideCursor() != nullptr && !EventPump::stoppedForGood()) {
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

// Ids count up from 1 and hooks run in the order they were added.
int addPromptShowingHook(std::function<void()> hook) {
    static int next = 0;
    showingHooks().emplace_back(++next, std::move(hook));
    return next;
}

// An id that is not in the list leaves it unchanged.
void removePromptShowingHook(int id) {
    auto &hooks = showingHooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const auto &h) { return h.first == id; }), hooks.end());
}

void setResponder(std::shared_ptr<Responder> r) { current() = std::move(r); }
std::shared_ptr<Responder> responder() { return current(); }
void setFailureHook(FailureHook hook) { failureHook() = hook; }

void setDialogs(Responder *dialogs) { installedDialogs() = dialogs; }
void setCloseHold(CloseHold hold) { installedCloseHold() = std::move(hold); }

// The locals end in reverse order after the answer is in: first the close hold is released, then
// the pointer goes back.
Reply put(const Request &request, QWidget *parent, const std::function<Reply()> &shown) {
    const OrdinaryPointer pointer;
    const std::shared_ptr<void> held =
        installedCloseHold() ? installedCloseHold()(parent, request.kind != Kind::Custom) : std::shared_ptr<void>();
    runShowingHooks();
    // The local shared pointer keeps the responder alive through answer(), even if setResponder()
    // replaces it meanwhile.
    if (auto r = current()) return r->answer(request, parent);
    return shown();
}

Reply ask(const Request &request, QWidget *parent) {
    return put(request, parent, [&] {
        if (Responder *dialogs = installedDialogs()) return dialogs->answer(request, parent);
        // No window system's dialogs in this process: nobody to answer.
        Reply none;
        // A Reply starts out as vbOK, so without this line an unanswerable question would count as
        // accepted.
        none.button = vbCancel;
        return none;
    });
}

// The text a message shows: the statement behind a database failure (from a
// line beginning "Statement: " on) is for the log, never for the user.
static QString fcnShownText(const QString &text) {
    // "Save failed\nStatement: SELECT 1" becomes "Save failed". The line break in the pattern
    // keeps the same word inside a sentence from cutting the text.
    const qsizetype statement = text.indexOf(QLatin1String("\nStatement: "));
    return statement < 0 ? text : text.left(statement).trimmed();
}

// The text is cut before the request is made, so a script matches against what the user would see.
// Style is a sum of flags: vbYesNo + vbQuestion is 4 + 32 = 36.
int MsgBox(const QString &text, int style, const QString &title, QWidget *parent) {
    Request rq;
    rq.kind = Kind::Message;
    rq.text = fcnShownText(text);
    rq.style = style;
    rq.title = titleOr(title);
    return ask(rq, parent).button;
}

// An empty field confirmed with OK and a cancel both return an empty string; only `cancelled`
// tells them apart.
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

// The caption goes into the title and rq.text stays empty, so a scripted file dialog has no text
// to match.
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

// `color` supplies the starting value and changes only on success. A reply accepted without a
// valid colour, as a default Reply is, counts as a cancel.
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
// The button keeps its default vbOK, so even an empty text is an accepted answer.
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
// An empty path queues a cancel, in line with the file helpers, where an empty result means the
// same.
ScriptedResponder &ScriptedResponder::expectFile(Kind kind, const QString &path) {
    Reply r;
    r.text = path;
    r.button = path.isEmpty() ? vbCancel : vbOK;
    return expect(kind, r);
}
// The tag is queued as the text to look for, since answer() searches the tag rather than the text
// for custom dialogs.
ScriptedResponder &ScriptedResponder::expectDialog(const QString &tag, bool accept, std::function<void(QDialog &)> fill) {
    Reply r;
    r.button = accept ? vbOK : vbCancel;
    r.fill = std::move(fill);
    return expect(Kind::Custom, r, tag);
}

// The request is recorded before any check, so asked() also lists the prompts that failed.
Reply ScriptedResponder::answer(const Request &rq, QWidget *) {
    mAsked.append(rq);
    // A failure is noted, passed to the hook and answered with Cancel, so the calling code goes on
    // along its cancel path.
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
    // The entry is used up even when it does not match. With Message then Input queued, a first
    // Input prompt fails against Message, and a second one meets the Input entry.
    mQueue.pop_front();
    if (e.kind != rq.kind) return fail(QStringLiteral("expected a %1").arg(kindName(e.kind)));
    const QString &hay = rq.kind == Kind::Custom ? rq.tag : rq.text;
    // A part of the text is enough and case is ignored: "SAVE" matches "Do you want to save?".
    if (!e.textContains.isEmpty() && !hay.contains(e.textContains, Qt::CaseInsensitive))
        return fail(QStringLiteral("expected text containing \"%1\"").arg(e.textContains));
    return e.reply;
}

} // namespace Prompt
