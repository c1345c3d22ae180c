// The host program: starts the component and opens one session on the model
// named by the first comma-separated item of the command line, or on
// "startup.ahp" in the current folder; without one, an empty main window.
#include "automation/Application.h"
#include "automation/Session.h"
#include "mainwindow/UpdateCheck.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString modelFromCommandLine(const QStringList &arguments) {
    QStringList args = arguments;
    if (!args.isEmpty()) args.removeFirst();
    QString first = args.join(QLatin1Char(' ')).section(QLatin1Char(','), 0, 0).trimmed();
    if (first.size() >= 2 && first.startsWith(QLatin1Char('"')) && first.endsWith(QLatin1Char('"')))
        first = first.mid(1, first.size() - 2);
    if (first.isEmpty()) {
        const QString startup = QDir::current().filePath(QStringLiteral("startup.ahp"));
        if (QFileInfo::exists(startup)) first = startup;
    }
    return first;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(Version::text());
    // The program ends when its sessions have ended, not when a window hides.
    app.setQuitOnLastWindowClosed(false);

    Application component;
    component.setStartupPathOfCaller(QDir::currentPath());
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
        component.OpenSessionWithExistingModel(session, QFileInfo(model).absoluteFilePath());
    }
    if (!session) session = component.CreateSession();
    if (session->ModelName().isEmpty()) session->OpenExistingModel();
    QObject::connect(session.get(), &Session::ActiveSessionClosed, &app, quitWhenNoneLeft, Qt::QueuedConnection);
    if (session->FormMain()->fcnUnloaded()) return 0;

    const int rc = app.exec();
    // Whatever is still open ends without further questions.
    for (const SessionPtr &s : component.Sessions()->NewEnum()) s->FormMain()->subDiscardWindow();
    return rc;
}
