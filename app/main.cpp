// The host program: starts the component and opens one session on the model
// named on the command line (taken whole when it names a file, else its first
// comma-separated item), or on "startup.ahp" in the current folder; without
// one, an empty main window. The program ends when its last window closes,
// or when the desktop session ends (see Application::subEndWithTheDesktop).
#include "automation/Application.h"
#include "automation/Session.h"
#include "common/Globals.h"
#include "help/UpdateCheck.h"
#include "mainwindow/frmMain.h"
#include "platform/HeapSettings.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

QString modelFromCommandLine(const QStringList &arguments) {
    QStringList args = arguments;
    if (!args.isEmpty()) args.removeFirst();
    QString first = Globals::fcnModelPathFromArguments(args);
    if (first.isEmpty()) {
        const QString startup = QDir::current().filePath(QStringLiteral("startup.ahp"));
        if (QFileInfo::exists(startup)) first = startup;
    }
    return first;
}

// ---- a scripted run -------------------------------------------------------------
// For tests of the whole program: when QV_PROMPT_SCRIPT names a file, its lines
// answer the program's prompts in order instead of the user, and every prompt
// asked is written to standard error ("prompt: <kind>: <text>"), as is one that
// the script did not expect (answered with Cancel). Lines: "message ok|cancel|
// yes|no|abort|retry|ignore", "input <text>", "input-cancel", "open <path>",
// "save <path>", "folder <path>" (an empty path cancels), "dialog <tag>
// accept|cancel"; blank lines and lines starting with "#" are skipped. A last
// line "exit" or "close" ends the first main window shown, once every answer
// was used, through File > Exit or its close box.

class EchoingResponder : public Prompt::Responder {
public:
    explicit EchoingResponder(std::shared_ptr<Prompt::ScriptedResponder> script) : mScript(std::move(script)) {}
    Prompt::Reply answer(const Prompt::Request &request, QWidget *parent) override {
        const QString what = request.kind == Prompt::Kind::Custom ? request.tag : request.text;
        std::fprintf(stderr, "prompt: %s: %s\n", qPrintable(Prompt::kindName(request.kind)),
                     qPrintable(QString(what).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stderr);
        return mScript->answer(request, parent);
    }

private:
    std::shared_ptr<Prompt::ScriptedResponder> mScript;
};

void reportUnexpected(const QString &what) {
    std::fprintf(stderr, "unexpected %s\n", qPrintable(what));
    std::fflush(stderr);
}

// Reads the script; returns the closing action ("exit", "close" or empty).
QString installScript(const QString &path, std::shared_ptr<Prompt::ScriptedResponder> &script) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        reportUnexpected(QStringLiteral("script file: ") + path);
        return QString();
    }
    script = std::make_shared<Prompt::ScriptedResponder>();
    QString ending;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (word == QLatin1String("message")) {
            static const QStringList buttons{"", "ok", "cancel", "abort", "retry", "ignore", "yes", "no"};
            const int button = int(buttons.indexOf(rest.trimmed().toLower()));
            script->expectMessage(button > 0 ? button : Prompt::vbOK);
        } else if (word == QLatin1String("input")) {
            script->expectInput(rest);
        } else if (word == QLatin1String("input-cancel")) {
            script->expectInputCancel();
        } else if (word == QLatin1String("open") || word == QLatin1String("save") || word == QLatin1String("folder")) {
            const Prompt::Kind kind = word == QLatin1String("open")   ? Prompt::Kind::OpenFile
                                      : word == QLatin1String("save") ? Prompt::Kind::SaveFile
                                                                      : Prompt::Kind::Folder;
            script->expectFile(kind, rest.trimmed());
        } else if (word == QLatin1String("dialog")) {
            script->expectDialog(rest.section(QLatin1Char(' '), 0, 0),
                                 rest.section(QLatin1Char(' '), 1).trimmed() == QLatin1String("accept"));
        } else if (word == QLatin1String("exit") || word == QLatin1String("close")) {
            ending = word;
        } else {
            reportUnexpected(QStringLiteral("script line: ") + line);
        }
    }
    Prompt::setFailureHook(&reportUnexpected);
    Prompt::setResponder(std::make_shared<EchoingResponder>(script));
    return ending;
}

// Ends the first main window shown once the script has been used up.
void scheduleEnding(const QString &ending, const std::shared_ptr<Prompt::ScriptedResponder> &script) {
    if (ending.isEmpty() || !script) return;
    auto *timer = new QTimer(qApp);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, ending, script] {
        if (!script->allAnswered()) return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *m = qobject_cast<frmMain *>(w);
            if (!m || !m->isVisible() || m->fcnUnloaded()) continue;
            timer->stop();
            if (ending == QLatin1String("exit")) m->tlbMain_ToolClick(QStringLiteral("ID_FileExit"));
            else m->close();
            return;
        }
    });
    timer->start();
}

} // namespace

int main(int argc, char **argv) {
    HeapSettings::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(Version::text());
    // The program ends when its sessions have ended, not when a window hides.
    app.setQuitOnLastWindowClosed(false);

    std::shared_ptr<Prompt::ScriptedResponder> script;
    QString ending;
    if (const QString path = qEnvironmentVariable("QV_PROMPT_SCRIPT"); !path.isEmpty()) ending = installScript(path, script);

    Application component;
    component.setStartupPathOfCaller(QDir::currentPath());
    // A logout or shutdown asks as a close does, and SIGTERM, SIGHUP, SIGINT
    // or SIGQUIT keep the unsaved work in a copy the next start offers.
    component.subEndWithTheDesktop();
    auto quitWhenNoneLeft = [&component] {
        for (const SessionPtr &s : component.Sessions()->NewEnum())
            if (s->FormMain() && !s->FormMain()->fcnUnloaded()) return;
        QCoreApplication::quit();
    };

    const QString model = modelFromCommandLine(QCoreApplication::arguments());
    SessionPtr session = component.CreateSession();
    if (!model.isEmpty()) {
        // "Model Not Found" or a model that does not load: the session is gone
        // and an empty window follows.
        const SessionPtr tried = session;
        component.OpenSessionWithExistingModel(session, QFileInfo(model).absoluteFilePath());
        // A model that is not found leaves its session in the collection with
        // a window nobody will see or close: this program has no use for it,
        // and it must not keep the program running once the empty window closes.
        if (!session && tried->FormMain() && !tried->FormMain()->fcnUnloaded()) tried->FormMain()->subDiscardWindow();
    }
    if (!session) session = component.CreateSession();
    if (session->ModelName().isEmpty()) session->OpenExistingModel();
    QObject::connect(session.get(), &Session::ActiveSessionClosed, &app, quitWhenNoneLeft, Qt::QueuedConnection);
    if (session->FormMain()->fcnUnloaded()) return 0;

    scheduleEnding(ending, script);
    const int rc = app.exec();
    // Whatever is still open ends without further questions.
    for (const SessionPtr &s : component.Sessions()->NewEnum()) s->FormMain()->subDiscardWindow();
    return rc;
}
