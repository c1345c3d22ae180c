// Every message box, input box, confirmation and file, colour, font or printer
// dialog of the component goes through here, so that tests can answer them in
// order with a scripted responder and logic never opens a dialog by itself.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

class QDialog;
class QMessageBox;
class QInputDialog;
class QWidget;

namespace Prompt {

// Buttons and icons of a message box; the values are the classic message-box flags.
enum Style : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
// Answers of a message box.
enum Answer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The title of every message box; a constant of this header, so the model
// library, which links no prompt, may name it too (the wait window's title).
inline constexpr char ProductName[] = "Quorvane";

enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Color, Font, Printer, Custom };
QString kindName(Kind k);

// One question put to the user.
struct Request {
    Kind kind = Kind::Message;
    QString text;        // prompt or message
    QString title;
    int style = vbOKOnly;
    QString defaultText; // input boxes, file dialogs (start path)
    QString filter;      // file dialogs
    QString selectedFilter; // file dialogs: the entry of filter shown first (empty: the first)
    QString tag;         // custom prompts: a name that identifies the dialog
    bool masked = false; // password entry
};

// What the user answered.
struct Reply {
    int button = vbOK;   // message boxes; vbCancel for a cancelled dialog of any kind
    QString text;        // input text, chosen path
    QColor color;
    QFont font;
    // Custom dialogs: run on the dialog before it "closes", to fill its controls as a user would.
    std::function<void(QDialog &)> fill;
    bool accepted() const { return button != vbCancel; }
};

// Who answers: the real dialogs in the program, a script in tests.
class Responder {
public:
    virtual ~Responder() = default;
    virtual Reply answer(const Request &request, QWidget *parent) = 0;
};

// Installs a responder for the process (nullptr restores the real dialogs).
void setResponder(std::shared_ptr<Responder> responder);
std::shared_ptr<Responder> responder();

// The message box the real dialogs show for a request, built and not shown:
// its icon, text and title, at least as wide as its title needs.
std::unique_ptr<QMessageBox> messageBox(const Request &request, QWidget *parent = nullptr);
// The input box the real dialogs show for a request, built and not shown:
// its text wrapped, at least as wide as its title needs.
std::unique_ptr<QInputDialog> inputBox(const Request &request, QWidget *parent = nullptr);

// Generic entry: every helper below goes through it.
Reply ask(const Request &request, QWidget *parent = nullptr);

// How every question is put (ask, and ExecDialog for a dialog of our own):
// the prompt-showing hooks run and the ordinary pointer shows while it waits;
// the installed responder answers, else shown() puts the real dialog up.
Reply put(const Request &request, QWidget *parent, const std::function<Reply()> &shown);
// The real dialogs (prompt_dialogs.cpp), installed as the library loads;
// without them a question nobody scripted is answered Cancel.
void setDialogs(Responder *dialogs);

// Message box; returns one of Answer. Title defaults to the product name.
int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = QString(), QWidget *parent = nullptr);
// Input box; cancelled is set when the user cancelled (the result is then empty).
QString InputBox(const QString &promptText, const QString &title = QString(), const QString &defaultText = QString(),
                 bool *cancelled = nullptr, QWidget *parent = nullptr, bool masked = false);
// File dialogs; an empty result is a cancel.
QString GetOpenFileName(const QString &caption, const QString &startPath, const QString &filter, QWidget *parent = nullptr);
QString GetSaveFileName(const QString &caption, const QString &startPath, const QString &filter, QWidget *parent = nullptr);
QString GetExistingDirectory(const QString &caption, const QString &startPath, QWidget *parent = nullptr);
// Colour and font dialogs; false when cancelled.
bool GetColor(QColor &color, const QString &caption = QString(), QWidget *parent = nullptr);
bool GetFont(QFont &font, const QString &caption = QString(), QWidget *parent = nullptr);
// A dialog of our own shown modally. tag names it for scripts. Returns
// QDialog::Accepted or QDialog::Rejected; a script may fill the dialog first.
int ExecDialog(QDialog &dialog, const QString &tag);

// A scripted responder for tests: answers queued replies in order, checks the
// kind (and, when given, a piece of the text), and reports anything unexpected
// through the failure hook, which the test support points at the test framework.
class ScriptedResponder : public Responder {
public:
    struct Expectation {
        Kind kind;
        Reply reply;
        QString textContains;
    };
    ScriptedResponder &expect(Kind kind, const Reply &reply, const QString &textContains = QString());
    ScriptedResponder &expectMessage(int button, const QString &textContains = QString());
    ScriptedResponder &expectInput(const QString &text, const QString &textContains = QString());
    ScriptedResponder &expectInputCancel(const QString &textContains = QString());
    ScriptedResponder &expectFile(Kind kind, const QString &path);
    ScriptedResponder &expectDialog(const QString &tag, bool accept, std::function<void(QDialog &)> fill = {});

    Reply answer(const Request &request, QWidget *parent) override;

    bool allAnswered() const { return mQueue.empty(); }
    int pending() const { return int(mQueue.size()); }
    const QList<Request> &asked() const { return mAsked; }   // every request seen, in order
    const QStringList &failures() const { return mFailures; }

private:
    std::deque<Expectation> mQueue;
    QList<Request> mAsked;
    QStringList mFailures;
};

// Functions run just before any prompt is put to the user (or to a script),
// so that a window that stays on top, like the splash, can give way to it.
// add returns an id for remove.
int addPromptShowingHook(std::function<void()> hook);
void removePromptShowingHook(int id);

// Called with a description whenever a scripted responder sees a prompt it did
// not expect. The test support sets it to fail the running test.
using FailureHook = void (*)(const QString &what);
void setFailureHook(FailureHook hook);

} // namespace Prompt
