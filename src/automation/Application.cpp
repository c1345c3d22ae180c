#include "automation/Application.h"

#include "automation/Session.h"
#include "automation/SessionSupport.h"
#include "mainwindow/SessionWindow.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/file/SavedState.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "model/UnsavedWork.h"
#include "platform/EventPump.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QScopeGuard>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What stands at path when it is there but is not a file ("a folder", "a
// FIFO", ...), followed through links; empty when nothing is there (or a
// link leads nowhere) or it is a file.
QString kindOfNonFile(const QString &path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode)) return QString();
    if (S_ISDIR(st.st_mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("a FIFO");
    if (S_ISSOCK(st.st_mode)) return QStringLiteral("a socket");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("a device");
    return QStringLiteral("a special file");
}

[[noreturn]] void failObjectNotSet() {
    throw QvError(91, QStringLiteral("Object variable or With block variable not set"));
}

// The signals that end the program keeping its unsaved work: the handler
// only writes the signal's number into the pipe, which the event loop reads.
int gEndPipe[2] = {-1, -1};
const Application *gEndsWithTheDesktop = nullptr;   // the Application that installed the handler

extern "C" void onEndSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(gEndPipe[1], &number, 1);
    errno = saved;
}

// The end of the display. The X server gone (a logout without a session
// manager, a crashed desktop, a dropped remote session), the platform
// warns that its connection broke and ends the program at once, from the
// event loop: the warning is the last moment anything of ours runs. Every
// warning asks the connection whether it broke (the library that holds it
// is the platform's, looked up in the process), and a broken one ends the
// program here, the unsaved work kept as at SIGTERM.
Application *gEndsWithTheDisplay = nullptr;
QtMessageHandler gPreviousHandler = nullptr;
using ConnectionError = int (*)(void *);

bool displayConnectionBroke() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    static const auto hasError = reinterpret_cast<ConnectionError>(::dlsym(RTLD_DEFAULT, "xcb_connection_has_error"));
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return hasError && x11 && x11->connection() && hasError(x11->connection()) != 0;
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    static bool ending = false;
    if (gPreviousHandler) gPreviousHandler(type, context, text);
    else std::fprintf(stderr, "%s\n", qPrintable(text));
    // Only the user's thread runs the end: the platform's warning comes from it.
    if (type == QtDebugMsg || type == QtInfoMsg || ending || !gEndsWithTheDisplay || !qGuiApp ||
        QThread::currentThread() != qGuiApp->thread() || !displayConnectionBroke())
        return;
    ending = true;
    gEndsWithTheDisplay->subEndKeepingUnsavedWork(1);
}

// The sessions whose windows are open, each window once.
QList<SessionPtr> openSessions(const cSessions &sessions) {
    QList<SessionPtr> out;
    QList<const frmMain *> windows;
    for (const SessionPtr &s : sessions.NewEnum()) {
        const frmMain *w = s ? s->FormMain() : nullptr;
        if (w && !WindowParts::fcnUnloaded(*w) && !windows.contains(w)) {
            windows << w;
            out << s;
        }
    }
    return out;
}

// A model in the middle of a write: the copy waits for the write to end,
// so that it is taken from a whole state of the file.
bool writing(const ModelContext &m) {
    return m.mInsubFileSave || (m.mAdoCn && m.mAdoCn->isOpen() && m.mAdoCn->inTransaction());
}

// A model in the middle of a command's writes (a question it waits on
// between them): the working copy holds part of the command.
bool partWayThroughACommand(const ModelContext &m) { return m.mAdoCn && m.mAdoCn->isOpen() && m.mAdoCn->commandUnderWay(); }

} // namespace

Application::Application() : mcSessions(std::make_shared<cSessions>()) {
    // Each relay passes the collection's arguments on unchanged, at once.
    connect(mcSessions.get(), &cSessions::SessionEvent, this, &Application::SessionEvent, Qt::DirectConnection);
    connect(mcSessions.get(), &cSessions::SessionModelChanged, this, &Application::SessionModelChanged,
            Qt::DirectConnection);
    connect(mcSessions.get(), &cSessions::CurrentNodeChanged, this, &Application::CurrentNodeChanged,
            Qt::DirectConnection);
    connect(mcSessions.get(), &cSessions::ActiveSessionChanged, this, &Application::ActiveSessionChangedTo,
            Qt::DirectConnection);
    connect(mcSessions.get(), &cSessions::SessionTVDragDropFromAnotherSession, this,
            &Application::SessionTVDragDropFromAnotherSession, Qt::DirectConnection);
    // After the relay above, so that a host hears of the drop before the copy runs.
    connect(mcSessions.get(), &cSessions::SessionTVDragDropFromAnotherSession, this,
            &Application::subAnswerDropFromAnotherSession, Qt::DirectConnection);
}

Application::~Application() {
    // A host may still hold the collection; it stops relaying to us.
    mcSessions->disconnect(this);
    if (gEndsWithTheDesktop == this) {
        // Nobody reads the pipe any more: the signals end the program as they did before.
        for (const int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE}) ::signal(number, SIG_DFL);
        if (gEndsWithTheDisplay == this) {
            qInstallMessageHandler(gPreviousHandler);
            gEndsWithTheDisplay = nullptr;
        }
        ::close(gEndPipe[0]);
        ::close(gEndPipe[1]);
        gEndPipe[0] = gEndPipe[1] = -1;
        gEndsWithTheDesktop = nullptr;
    }
}

SessionPtr Application::CreateSession() {
    SessionPtr s = mcSessions->Add(QString::number(mNextSessionID));
    s->setSessionID(mNextSessionID);
    s->mStartupPathOfCaller = QVariant(mStartupPathOfCaller);
    if (mNextSessionID == std::numeric_limits<qint16>::max())
        throw QvError(6, QStringLiteral("Overflow"));
    ++mNextSessionID;
    if (mWebForm) s->setWebForm(true);
    if (mAllModal) s->setAllModal(true);
    return s;
}

void Application::OpenSessionWithExistingModel(SessionPtr &s, const QString &ModelPathFile) {
    if (!s) failObjectNotSet();
    SessionPtr keep = s;   // alive for the whole call, whatever the host's handlers do
    mActiveSession = keep;
    if (!ModelPathFile.isEmpty()) keep->setModelName(ModelPathFile);
    if (!keep->ModelExists(keep->ModelName())) {
        // A file that is there but did not open has had its reason told; only
        // a model that is not there is reported as not found.
        if (!keep->FileExists(ModelPathFile)) {
            // The message names the path asked for; something there that is
            // not a file (a folder, a FIFO, a device, a link to one) is said
            // for what it is: it was found.
            const QString shown = QDir::toNativeSeparators(ModelPathFile.isEmpty() ? keep->ModelName() : ModelPathFile);
            const QString kind = kindOfNonFile(ModelPathFile);
            Globals::subWriteLog(QStringLiteral("OpenSessionWithExistingModel: ") +
                                     (kind.isEmpty() ? QStringLiteral("Model Not Found: ") : QStringLiteral("not a file: ")) + ModelPathFile,
                                 QFileInfo(ModelPathFile).fileName(), false);
            if (kind.isEmpty())
                Prompt::MsgBox(QStringLiteral("Model Not Found") + QStringLiteral("\n\n") + shown, Prompt::vbOKOnly);
            else
                Prompt::MsgBox(QStringLiteral("Not a Model File") + QStringLiteral("\n\n") + shown +
                                   QStringLiteral("\nThis is there, but it is %1, not a model file.").arg(kind),
                               Prompt::vbOKOnly);
        }
        s = nullptr;
        return;
    }
    keep->OpenExistingModel(QString());
    if (!keep->ModelName().isEmpty()) return;
    // The opening failed. The session leaves the collection, and so does the
    // blank window the opening may have shown for it: nobody could reach it.
    s = nullptr;
    keep->window().subDiscardWindow();
    const int i = fcnSessionIndex(keep);
    if (i > 0) mcSessions->Remove(i);
    subActivateFirstRemaining();
}

void Application::OpenSessionWithNewModel(SessionPtr &s, QString &PathFileModelName, const QString &GoalDescription,
                                          bool Invisible) {
    if (!s) failObjectNotSet();
    SessionPtr keep = s;
    mActiveSession = keep;
    keep->OpenNewModel(PathFileModelName, GoalDescription);
    if (keep->ModelName().isEmpty()) {
        EndSession(keep);   // the session the creation failed in, whatever became active meanwhile
        return;
    }
    keep->setInvisible(Invisible);
}

void Application::EndSession(SessionPtr s) {
    if (!s) failObjectNotSet();
    s->Terminate();
    if (!s->ModelName().isEmpty()) {
        // The user kept the window open; a session nobody could be asked in
        // stays open only because its save failed, and its host is told.
        const ModelContext *m = modelOf(s->FormMain());
        if (m && m->mPromptAssumeOK && UnsavedWork::any(*m) && !WindowParts::fcnUnloaded(*s->FormMain()))
            throw QvError(QvError::Generic, QStringLiteral("The session was not ended: the changes to %1 could not be saved, and "
                                                           "they are still open in it.")
                                                .arg(m->mAppFilename));
        return;
    }
    const int i = fcnSessionIndex(s);
    if (i > 0) mcSessions->Remove(i);
    subActivateFirstRemaining();
    // The ended window must not stay the current main window.
    frmMain *ended = s->FormMain();
    auto &g = gProcess().gfrmMain;
    if (g.isNull() || windowOf(g) == ended || WindowParts::fcnUnloaded(*windowOf(g)))
        g = guardedWindow(mActiveSession ? mActiveSession->FormMain() : nullptr);
}

bool Application::subCommitSessions(bool interactive) {
    for (const SessionPtr &s : openSessions(*mcSessions)) {
        ModelContext *w = modelOf(s->FormMain());
        // Without the user the changes are saved as a close that cannot ask
        // saves them; a save that fails keeps them open, and the end that
        // follows (SIGTERM) keeps them in a recovery copy.
        SessionSupport::UnattendedPrompts unattended(*s->FormMain(), !interactive);
        // What is still open on the screen counts, taken as the close takes it.
        if (!w->mAppFilename.isEmpty()) w->windowHooks().takeOpenEntryBeforeSave();
        if (!SavedState::hasUnsavedWork(*w)) continue;
        const int answer = s->window().fcnSaveAndContinueOrRevert(!interactive);
        // Cancelled, or a save that failed and the user keeps the session
        // (the save and the question have said so): the end stops here.
        if (answer == Prompt::vbCancel) return false;
        if (answer == Prompt::vbNo) {
            // Left without its changes, as its close leaves it.
            FlagGuard<bool> closing(w->mClosingWindow, true);
            s->window().subRevertToLastSave();
        }
    }
    return true;
}

void Application::subEndKeepingUnsavedWork(int exitCode) {
    // Nothing lets the event loop run again: the end may come from inside it
    // (the display gone), and no command that waits there goes on.
    EventPump::stopForGood();
    for (const SessionPtr &s : openSessions(*mcSessions)) {
        ModelContext *w = modelOf(s->FormMain());
        // A write that was under way when the display went cannot be let
        // finish: what the working copy held before it is what a later
        // start offers.
        if (writing(*w)) {
            Globals::subWriteLog(QStringLiteral("subEndKeepingUnsavedWork: the program ended during a write; the recovery is "
                                                "left to the next start"),
                                 w->mModelName, false);
            continue;
        }
        // Nor can a command that waits between its writes: the next start
        // offers what the working copy held before it.
        if (partWayThroughACommand(*w)) {
            Globals::subWriteLog(QStringLiteral("subEndKeepingUnsavedWork: the program ended part-way through a command; the "
                                                "recovery is left to the next start"),
                                 w->mModelName, false);
            continue;
        }
        // Nobody is asked anything now; the recovery copy takes what is
        // still open on the screen with the answers the close takes by default.
        SessionSupport::UnattendedPrompts unattended(*s->FormMain(), true);
        QString why;
        if (!RecoveryCopy::leave(*w, why))
            Globals::subWriteLog(QStringLiteral("subEndKeepingUnsavedWork: the unsaved changes are lost: ") + why, w->mModelName, false);
        else if (!w->mKeepRevertCopies && !SavedState::hasUnsavedWork(*w))
            // Nothing was left unsaved: the session's copies go, as at its
            // close, and the next start has nothing to recover.
            Guards::Quietly("subEndKeepingUnsavedWork", [&] { w->DeleteBackupFolder(); });
    }
    std::fflush(nullptr);
    // Nothing else runs: no closing question, no command that was waiting
    // on a dialog goes on to write the model file.
    ::_exit(exitCode);
}

void Application::subEndWithTheDesktop() {
    if (gEndPipe[0] >= 0) return;
    if (::pipe2(gEndPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    gEndsWithTheDesktop = this;
    auto *notifier = new QSocketNotifier(gEndPipe[0], QSocketNotifier::Read, this);
    auto ending = std::make_shared<int>(0);   // the signal being handled, 0 before one came
    auto end = std::make_shared<std::function<void()>>();
    *end = [this, ending, end] {
        // A window in the middle of a write is let finish it first.
        for (const SessionPtr &s : openSessions(*mcSessions))
            if (writing(*modelOf(s->FormMain()))) {
                QTimer::singleShot(50, this, [end] { (*end)(); });
                return;
            }
        subEndKeepingUnsavedWork(128 + *ending);
    };
    connect(notifier, &QSocketNotifier::activated, this, [ending, end] {
        unsigned char number = 0;
        bool got = false;
        while (::read(gEndPipe[0], &number, 1) == 1) got = true;
        if (!got || *ending != 0) return;
        *ending = number;
        (*end)();
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // An interrupt or a quit from the terminal ends the program as the
    // system's request does: the unsaved work is kept, never dropped.
    for (const int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) ::sigaction(number, &action, nullptr);
    // A write to a display (or a pipe) whose other end is gone fails with
    // EPIPE instead of ending the program on the spot: the display's end is
    // then seen as a broken connection, whose end keeps the unsaved work.
    ::signal(SIGPIPE, SIG_IGN);
    gEndsWithTheDisplay = this;
    gPreviousHandler = qInstallMessageHandler(onMessage);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
            const bool interactive = manager.allowsInteraction();
            // Only the user stops the end of the desktop session.
            if (!subCommitSessions(interactive) && interactive) manager.cancel();
            if (interactive) manager.release();
        }, Qt::DirectConnection);
}

void Application::subActivateFirstRemaining() {
    mActiveSession = mcSessions->Count() > 0 ? mcSessions->Item(1) : nullptr;
}

void Application::setActiveSession(const SessionPtr &s) {
    mActiveSession = s;
    gProcess().gfrmMain = guardedWindow(s ? s->FormMain() : nullptr);
    if (!gProcess().gfrmMain.isNull()) Globals::subSetPlacementWindow(widgetOf(gProcess().gfrmMain));
}

QVariant Application::ActiveSessionIndex() const {
    QVariant result;
    if (!mActiveSession) return result;
    for (int i = 1; i <= mcSessions->Count(); ++i) {
        if (mcSessions->Item(i)->SessionID() == mActiveSession->SessionID()) {
            result = QVariant::fromValue<qint16>(qint16(i));
            break;
        }
    }
    return result;
}

int Application::fcnSessionIndex(const SessionPtr &s) const {
    for (int i = 1; i <= mcSessions->Count(); ++i)
        if (mcSessions->Item(i)->SessionID() == s->SessionID()) return i;
    return 0;
}

// ---- plexes between sessions ----------------------------------------------------

namespace {

// Shows the facilitator's records in the session's window. Unsaved changes of
// the participant shown are saved first; a model that cannot be saved is not
// switched, and nothing is copied.
void showFacilitator(Session &s) {
    ModelContext *m = modelOf(s.FormMain());
    if (!m || m->mPID == 0) return;
    if (m->mEditsNotInWorkingCopy) {
        m->subSaveIntoWorkingCopy();
        if (m->mEditsNotInWorkingCopy)
            throw QvError(QvError::Generic, QStringLiteral("The model of session %1 could not be saved.").arg(s.SessionID()));
    }
    QVariant facilitator = 0.0;
    m->subChangePerson(facilitator);
}

} // namespace

void Application::subCopyPlexBetweenSessions(qint16 frmSession, qint16 toSession, bool replace) {
    SessionPtr from = mcSessions->Item(QString::number(frmSession));
    showFacilitator(*from);
    SessionPtr to = mcSessions->Item(QString::number(toSession));
    showFacilitator(*to);
    cNodes plex = from->ModelNodesOfCurrentPlex();
    // The judgments travel exactly as stored (the host's copy passes them through single precision).
    cJudgments judgments = from->Judgments();
    cAltPriorities priorities = from->ModelAltPriorities();
    cInfoDocuments documents = from->ModelInfoDocuments();
    // The participants both models share travel with the plex (their rows are read from the source's model).
    frmMain *target = to->FormMain();
    modelOf(target)->mPlexSourceConnection = modelOf(from->FormMain())->mAdoCn;
    const auto done = qScopeGuard([target] { modelOf(target)->mPlexSourceConnection.reset(); });
    if (replace) to->InsertCollectionOfNodesAtCurrentNode(plex, judgments, priorities, documents);
    else to->InsertCollectionOfNodesBelowCurrentNode(plex, judgments, priorities, documents);
}

void Application::session2sessionCOPYPLEXBELOW(qint16 &frmSession, qint16 &toSession) {
    subCopyPlexBetweenSessions(frmSession, toSession, false);
}

void Application::session2sessionCOPYPLEXTO(qint16 &frmSession, qint16 &toSession) {
    subCopyPlexBetweenSessions(frmSession, toSession, true);
}

void Application::subAnswerDropFromAnotherSession(qint16 SessionID, const QVariant &CopyOrReplace) {
    const QString choice = CopyOrReplace.toString();
    if (choice != QLatin1String("COPY") && choice != QLatin1String("REPLACE")) return;
    // The source is the session whose window holds the dragged node.
    const TreeNode dragged = TreeDragManager::instance().SourceNode();
    QWidget *sourceWindow = dragged.isNull() || !dragged.tree() ? nullptr : dragged.tree()->window();
    qint16 from = 0;
    for (const SessionPtr &s : mcSessions->NewEnum())
        if (s->FormMain() && widgetOf(s->FormMain()) == sourceWindow) from = s->SessionID();
    if (from == 0 || from == SessionID) return;
    qint16 to = SessionID;
    frmMain *target = mcSessions->Item(QString::number(to))->FormMain();
    try {
        if (choice == QLatin1String("COPY")) session2sessionCOPYPLEXBELOW(from, to);
        else session2sessionCOPYPLEXTO(from, to);
    } catch (const QvError &e) {
        // The drop is a user's action: the user hears why it stopped; the revert copy is the way back.
        Globals::subWriteLog(QStringLiteral("Copy of a plex between sessions: ") + e.message());
        Prompt::MsgBox(QStringLiteral("The plex could not be copied: ") + e.message(), Prompt::vbExclamation,
                       QStringLiteral("Quorvane"), widgetOf(target));
    }
}
