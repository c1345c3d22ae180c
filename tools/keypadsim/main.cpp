// keypadsim: a keypad receiver without hardware. It speaks the program's
// keypad protocol on a local socket (found by the program as receiver port N)
// or on a pseudo-terminal that the program opens as a serial port, and sends
// the keys typed on its console as presses of participants' keypads.
#include "platform/keypads/KeypadLink.h"
#include "platform/keypads/KeypadSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

using Keypads::KeypadSimulator;

namespace {

// The stream is built on the first call and then shared by all console output, so nothing is set
// up before it is needed.
QTextStream &out() {
    static QTextStream s(stdout);
    return s;
}

// Qt::endl flushes as well as ending the line, so a message shows at once even when stdout is a
// pipe and would otherwise be held in a buffer.
void say(const QString &text) {
    out() << text << Qt::endl;
}

const char *const Help =
    "Commands, one a line:\n"
    "  <keypad> <key>          keypad presses key (1-9, 0 for 10, *, #, A-Z)\n"
    "  <from>-<to> <key>       every keypad in the range presses key\n"
    "  random <from>-<to>      every keypad in the range presses a key from 1 to 9\n"
    "  help                    this text\n"
    "  quit                    end the simulator";

// Reads "7" as the range 7 to 7 and "3-7" as 3 to 7. Both outputs may be written even when the
// result is false, so use them only after true.
bool range(const QString &text, int &from, int &to) {
    const QStringList p = text.split(QLatin1Char('-'));
    bool ok1 = false, ok2 = false;
    if (p.size() == 1) {
        from = to = p[0].toInt(&ok1);
        return ok1 && from >= 1;
    }
    if (p.size() != 2) return false;
    from = p[0].toInt(&ok1);
    to = p[1].toInt(&ok2);
    // Ends are inclusive and must not be reversed: "7-3" is refused. The difference caps one
    // command at 10000 keypads, so "1-10000" passes (9999) and "1-10001" does not. A leading
    // minus, as in "-5", leaves an empty first part that fails to convert.
    return ok1 && ok2 && from >= 1 && to >= from && to - from < 10000;
}

// Runs one console line. The checks go from general to specific: quit and help work at any time,
// while presses need a program that is receiving.
void command(KeypadSimulator &sim, const QString &line) {
    const QStringList w = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty()) return;
    if (w[0] == QLatin1String("quit") || w[0] == QLatin1String("exit")) {
        QCoreApplication::quit();
        return;
    }
    // Both press forms have exactly two words, so any other count gets the help text. Spaces
    // inside a range count too: "3 - 7 5" is four words.
    if (w[0] == QLatin1String("help") || w.size() != 2) {
        say(QString::fromLatin1(Help));
        return;
    }
    if (!sim.receiving()) {
        say(QStringLiteral("The program is not receiving: switch its keypads on first."));
        return;
    }
    const bool random = w[0] == QLatin1String("random");
    int from = 0, to = 0;
    // The range is the second word after "random" but the first word in the other form.
    if (!range(random ? w[1] : w[0], from, to)) {
        say(QStringLiteral("Not a keypad number or range: %1").arg(random ? w[1] : w[0]));
        return;
    }
    int sent = 0;
    for (int k = from; k <= to; ++k) {
        // The upper bound of bounded() is exclusive, so this draws 1 to 9, afresh for each keypad.
        const QString key = random ? QString::number(QRandomGenerator::global()->bounded(1, 10)) : w[1];
        if (sim.press(k, key)) ++sent;
    }
    // The range and the receiving state have been checked by now, so when no press was accepted
    // the message points to the key.
    if (sent == 0) say(QStringLiteral("Nothing sent: a key is one of 0-9, A-Z, a-z, * or #."));
    else say(QStringLiteral("%1 key(s) sent").arg(sent));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("keypadsim"));
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("A keypad receiver on the console, for keypad sessions without hardware."));
    cl.addHelpOption();
    QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")},
                            QStringLiteral("Receiver port number the program is set to (default 1)."), QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Serve a pseudo-terminal (a serial device) instead of a local socket."));
    QCommandLineOption socket(QStringLiteral("socket"), QStringLiteral("Listen on this socket path instead of the port's usual one."), QStringLiteral("path"));
    cl.addOptions({port, pty, socket});
    // Prints the help or an option error and ends the process itself, so the code below sees only
    // options that parsed.
    cl.process(app);

    bool ok = false;
    const int n = cl.value(port).toInt(&ok);
    // Checked in every mode, because the number also appears in the pseudo-terminal message. Bad
    // arguments exit with 2, a failure to open the link with 1.
    if (!ok || n < 1 || n > 99) {
        std::fprintf(stderr, "keypadsim: the port is a number from 1 to 99\n");
        return 2;
    }

    KeypadSimulator sim;
    QString error;
    // The pseudo-terminal takes precedence: with both options given, the socket path is not used.
    if (cl.isSet(pty)) {
        QString slave;
        if (!sim.openPseudoTerminal(slave, error)) {
            std::fprintf(stderr, "keypadsim: no pseudo-terminal: %s\n", qPrintable(error));
            return 1;
        }
        say(QStringLiteral("Serial device %1. In the settings, section \"Keypads\", set \"COM%2\" to that path.").arg(slave).arg(n));
    } else {
        const QString path = cl.isSet(socket) ? cl.value(socket) : Keypads::simulatorSocketPath(n);
        if (!sim.listenLocal(path, error)) {
            std::fprintf(stderr, "keypadsim: cannot listen at %s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
        say(QStringLiteral("Listening as receiver port COM%1 (%2).").arg(n).arg(path));
    }
    QObject::connect(&sim, &KeypadSimulator::programConnected, [] { say(QStringLiteral("Program connected.")); });
    QObject::connect(&sim, &KeypadSimulator::programDisconnected, [] { say(QStringLiteral("Program disconnected.")); });
    // A facilitator number of 0 is shown as "none".
    QObject::connect(&sim, &KeypadSimulator::startedReceiving, [](int keypads, int facilitator) {
        say(QStringLiteral("Receiving: %1 keypad(s), technographer keypad %2.")
                .arg(keypads).arg(facilitator ? QString::number(facilitator) : QStringLiteral("none")));
    });
    QObject::connect(&sim, &KeypadSimulator::stoppedReceiving, [] { say(QStringLiteral("Stopped receiving.")); });
    QObject::connect(&sim, &KeypadSimulator::lineIgnored, [](const QString &line) {
        say(QStringLiteral("Ignored from the program: %1").arg(line));
    });
    say(QString::fromLatin1(Help));

    // Holds input that has no line end yet. The handler below captures it, the notifier and the
    // simulator by reference, which works because they live in main until exec() returns.
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[1024];
        const ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
        if (got <= 0) {   // end of input
            // A descriptor at its end stays readable, so the notifier would keep firing until the
            // event loop stops.
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending += QByteArray(buf, int(got));
        qsizetype lf;
        // One read can bring several lines or part of one: "3 5\n4" runs "3 5" and keeps "4" for
        // the next read.
        while ((lf = pending.indexOf('\n')) >= 0) {
            command(sim, QString::fromLocal8Bit(pending.left(lf)));
            pending.remove(0, lf + 1);
        }
        // Only an unfinished line is left here, so this limits how much input without a line end
        // can pile up.
        if (pending.size() > 4096) pending.clear();
    });
    return app.exec();
}
