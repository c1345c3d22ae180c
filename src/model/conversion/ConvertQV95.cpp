#include "model/conversion/ConvertQV95.h"
#include "common/ShortList.h"
#include "model/ModelChanges.h"
#include "platform/EventPump.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "model/ModelFiles.h"
#include "model/SchemaCheck.h"
#include "model/conversion/QV9Data.h"
#include "model/conversion/QV9Ratings.h"
#include "model/conversion/QV9Tables.h"
#include "model/conversion/QV9cvt.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/richtext/CodePages.h"
#include "model/ModelStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ConvertQV95 {

namespace {
bool gCancelRequested = false;
const QString Section = QStringLiteral("Conversion");
} // namespace

QString converterProgram() {
    const QString fallback = QCoreApplication::applicationDirPath() + QStringLiteral("/v9conv");
    const QString set = Registry::fcnGetSetting(Section, QStringLiteral("Converter"), fallback).trimmed();
    return set.isEmpty() ? fallback : set;
}

int converterSeconds() {
    bool ok = false;
    const int s = Registry::fcnGetSetting(Section, QStringLiteral("ConverterSeconds"), QStringLiteral("600")).toInt(&ok);
    return ok && s > 0 ? s : 600;
}

void cancelRunning() { gCancelRequested = true; }

} // namespace ConvertQV95

namespace {

void say(ModelContext &m, const QString &text) { m.questions().say(text); }


// The converter as a program file: a bare name is looked for in the
// program's folder, then on the search path.
QString resolvedProgram(const QString &program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo fi(program);
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    QString found = QStandardPaths::findExecutable(program, {QCoreApplication::applicationDirPath()});
    if (found.isEmpty()) found = QStandardPaths::findExecutable(program);
    return found;
}

enum class RunEnd { Done, Cancelled, Failed };

// What is kept of the converter's standard error: the message shows its
// first 2,000 characters, so a little more than that many bytes is all that
// is ever held, however much it writes.
constexpr qsizetype kErrorBytesKept = 8192;

// The most participants a group model's common file may list: each one is
// a run of the converter, so a file that lists more is not converted for them.
constexpr int kMostParticipants = 100;

// The processes a converter run starts, wherever they go: for the run the
// program is a subreaper, so a process the converter leaves behind (one that
// moved to a group or session of its own included) becomes the program's
// child instead of another's. Whatever descends from the program and did not
// before the run, and does not descend from what did, is the run's.
class RunProcesses {
public:
    RunProcesses() {
        int was = 0;
        if (::prctl(PR_GET_CHILD_SUBREAPER, &was, 0, 0, 0) == 0) mWasSubreaper = was != 0;
        ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
        mBefore = descendants({});
    }
    ~RunProcesses() {
        endAll();
        if (!mWasSubreaper) ::prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
    }
    RunProcesses(const RunProcesses &) = delete;
    RunProcesses &operator=(const RunProcesses &) = delete;

    // Kills every process of the run (the converter, whose end QProcess
    // collects, given as converter) and collects those that became ours.
    void endAll(pid_t converter = 0) {
        if (converter > 0) mConverter = converter;
        // A process may start another while the last is killed: again until none is left.
        for (int round = 0; round < 100; ++round) {
            const QSet<pid_t> run = descendants(mBefore);
            QSet<pid_t> living;
            for (pid_t pid : run)
                if (!reaped(pid)) living.insert(pid);
            if (living.isEmpty()) break;
            for (pid_t pid : living) ::kill(pid, SIGKILL);
            ::usleep(round < 10 ? 1000 : 20000);
        }
    }

private:
    // True once pid is gone or a zombie that was the program's to collect.
    bool reaped(pid_t pid) {
        if (pid == mConverter) return stateOf(pid) == 'Z' || stateOf(pid) == 0;
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno == ECHILD) {
            // Not our child: a zombie is its parent's to collect.
            const char st = stateOf(pid);
            return st == 0 || st == 'Z';
        }
        return false;
    }
    static char stateOf(pid_t pid) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        const QByteArray text = f.read(512);
        const qsizetype close = text.lastIndexOf(')');
        return close < 0 || close + 2 >= text.size() ? 0 : text.at(close + 2);
    }
    // The program's descendants that are not in, and do not descend from, apart.
    static QSet<pid_t> descendants(const QSet<pid_t> &apart) {
        QHash<pid_t, pid_t> parent;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const pid_t pid = pid_t(entry.toInt(&number));
            if (!number) continue;
            QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray text = f.read(512);
            const qsizetype close = text.lastIndexOf(')');
            if (close < 0) continue;
            const QList<QByteArray> fields = text.mid(close + 2).split(' ');
            if (fields.size() > 1) parent.insert(pid, pid_t(fields.at(1).toInt()));
        }
        const pid_t self = ::getpid();
        QSet<pid_t> out;
        for (auto it = parent.cbegin(); it != parent.cend(); ++it) {
            bool ours = false, kept = false;
            pid_t at = it.key();
            for (int depth = 0; depth < 4096 && at > 1; ++depth) {
                if (apart.contains(at)) kept = true;
                const pid_t up = parent.value(at, 0);
                if (up == self) {
                    ours = true;
                    break;
                }
                at = up;
            }
            if (ours && !kept) out.insert(it.key());
        }
        return out;
    }

    bool mWasSubreaper = false;
    QSet<pid_t> mBefore;
    pid_t mConverter = 0;
};

// Runs the converter on file and waits for it, with the time limit and a
// Cancel. A failure is shown when the result is Failed, or, when failure is
// given, put there instead. Every process the converter started is ended
// with it, at the limit, on Cancel and when it finishes.
RunEnd runConverter(ModelContext &m, const QString &program, const QString &shownName, const QString &file, QString *failure = nullptr) {
    auto fail = [&](const QString &text) {
        if (failure) *failure = text;
        else say(m, text);
        return RunEnd::Failed;
    };
    // The standard error comes through a pipe of the run's own, read as it
    // comes: the process object would hold all of it, and would read on for as
    // long as anything the converter left behind keeps writing.
    int errPipe[2] = {-1, -1};
    if (::pipe2(errPipe, O_CLOEXEC) != 0)
        return fail(QStringLiteral("The conversion utility '%1' could not be started: no pipe for its messages.").arg(shownName));
    const auto closeRead = qScopeGuard([&] { ::close(errPipe[0]); });
    ::fcntl(errPipe[0], F_SETFL, ::fcntl(errPipe[0], F_GETFL) | O_NONBLOCK);
    QByteArray errors;
    auto takeErrors = [&] {
        char chunk[65536];
        for (int reads = 0; reads < 16; ++reads) {
            const ssize_t n = ::read(errPipe[0], chunk, sizeof chunk);
            if (n <= 0) break;
            if (errors.size() < kErrorBytesKept) errors.append(chunk, qMin<qsizetype>(n, kErrorBytesKept - errors.size()));
        }
    };

    RunProcesses processes;
    QProcess p;
    p.setProgram(program);
    p.setArguments({file});
    p.setWorkingDirectory(QFileInfo(file).absolutePath());
    p.setStandardInputFile(QProcess::nullDevice());
    // Its output says nothing the conversion uses.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // The converter leads a process group of its own, so that stopping it
    // stops at once whatever it started and left there.
    const int errWrite = errPipe[1];
    p.setChildProcessModifier([errWrite] {
        ::setpgid(0, 0);
        ::dup2(errWrite, STDERR_FILENO);
    });
    p.start();
    ::close(errPipe[1]);
    if (!p.waitForStarted(30000))
        return fail(QStringLiteral("The conversion utility '%1' could not be started: %2").arg(shownName, p.errorString()));
    const pid_t converter = pid_t(p.processId());
    ConvertQV95::gCancelRequested = false;
    const QString converting = QStringLiteral("Converting %1...").arg(QFileInfo(file).fileName());
    const auto shown = m.questions().progressWindow(converting, ProgressWindow::Options{true, 500});
    ProgressWindow &progress = *shown;
    const qint64 limit = qint64(ConvertQV95::converterSeconds()) * 1000;
    QElapsedTimer clock;
    clock.start();
    while (p.state() != QProcess::NotRunning) {
        if (ConvertQV95::gCancelRequested || clock.elapsed() > limit) {
            const bool cancelled = ConvertQV95::gCancelRequested;
            if (converter > 0) ::kill(-converter, SIGKILL);
            p.kill();
            processes.endAll(converter);
            p.waitForFinished(5000);
            ConvertQV95::gCancelRequested = false;
            if (cancelled) return RunEnd::Cancelled;
            return fail(QStringLiteral("The conversion utility '%1' did not finish within %2 seconds and was stopped.")
                            .arg(shownName)
                            .arg(limit / 1000));
        }
        pollfd wait{errPipe[0], POLLIN, 0};
        ::poll(&wait, 1, 50);
        takeErrors();
        p.waitForFinished(0);
        if (!progress.count(0, 0, converting)) ConvertQV95::cancelRunning();
        EventPump::run();
    }
    // What it left running ends with it.
    processes.endAll(converter);
    takeErrors();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString text = QStringLiteral("The conversion utility '%1' failed (exit code %2).").arg(shownName).arg(p.exitCode());
        const QString why = QString::fromLocal8Bit(errors).trimmed();
        if (!why.isEmpty()) text += QLatin1Char('\n') + why.left(2000);
        return fail(text);
    }
    return RunEnd::Done;
}

// Copies the file and the side files of the folder that begin with prefix.
bool copySideFiles(const QString &folder, const QString &file, const QString &prefix, const QString &to) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    bool ok = QFile::copy(dir.filePath(file), QDir(to).filePath(file));
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files)) {
        if (fi.fileName() == file || !fi.fileName().startsWith(prefix, Qt::CaseInsensitive)) continue;
        ok = QFile::copy(fi.absoluteFilePath(), QDir(to).filePath(fi.fileName())) && ok;
    }
    return ok;
}

// The file of that name in dir, found without regard to case (the older
// format's files come from a system that ignores it); empty when none.
QString sideFile(const QString &dir, const QString &name) {
    const QDir d(dir);
    if (d.exists(name)) return d.filePath(name);
    for (const QString &f : d.entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0) return d.filePath(f);
    return QString();
}

// A participant of the common file and what his conversion left.
struct Participant {
    int pid = 0;          // in the converted model
    QString number;       // two digits or more: his files' names
    QString name;
    QList<QV9cvt::DirectValue> values;
    bool converted = false;
};

// The steps after the facilitator's first save, on the copies in dir.
struct Conversion {
    ModelContext &m;
    ConvertQV95::WindowSide &win;
    QString program, shownName, dir, base, prefix;
    QList<Participant> people;
    QStringList failed;   // participants named at the end

    void save() {
        m.changes().note(ModelChange::Nodes);   // the converted model, all of it, is the save's
        m.subFileSave();
    }
    bool saved() const { return !m.mEditsNotInWorkingCopy; }

    void switchTo(int pid) {
        QVariant p(pid);
        m.subChangePerson(p);
    }

    // Shows each converted participant in turn (participant k of the common
    // file), runs work, which answers the caption of his save, and saves
    // him; the facilitator is shown again at the end. False when a save failed.
    template <class Work>
    bool eachParticipant(Work work) {
        for (int k = 1; k <= people.size(); ++k) {
            const Participant &p = people[k - 1];
            if (!p.converted) continue;
            switchTo(p.pid);
            win.caption(work(k, p));
            save();
            if (!saved()) return false;
        }
        if (!people.isEmpty()) switchTo(0);
        return true;
    }

    // Each node's document file (prefix, node number, ".prn"; the goal is 0)
    // as its information document, read as Windows-1252 text.
    void importNodeDocuments() {
        ModelContext &model = m;
        win.caption(QStringLiteral("Processing any .prn files"));
        QHash<QString, QString> files;   // folded name -> path
        for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files)) files.insert(fi.fileName().toCaseFolded(), fi.absoluteFilePath());
        db::Transaction tr(*model.mAdoCn);
        for (const NodeDefs &d : model.mcNodeDefs) {
            const QString number = d.NID == QLatin1String("N1") ? QStringLiteral("0") : d.NID.mid(1);
            const QString path = files.value((prefix + number + QStringLiteral(".prn")).toCaseFolded());
            if (path.isEmpty()) continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) throw QvError(QStringLiteral("The document file %1 could not be read.").arg(f.fileName()));
            model.mAdoCn->Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC) VALUES (?, ?)"),
                                  {d.NID, RichText::CodePages::decode(f.readAll(), 1252)});
        }
        tr.commit();
        win.caption(QStringLiteral("Please wait..."));
    }

    // The participants of the common file: their rows, each one's own file
    // converted and his node states and judgments saved. False when the
    // conversion must stop (a Cancel, or a save that failed).
    bool importParticipants(const QString &common) {
        ModelContext &model = m;
        struct Row {
            QVariant number, name, keypad, wave, participating, password;
        };
        QList<Row> rows;
        const QString commonName = QFileInfo(common).fileName();
        const QString facilitatorOnly = QStringLiteral(" The model is converted for the facilitator only.");
        try {
            db::Connection cn(db::Connection::fileConnectionString(common));
            cn.Open();
            try {
                SchemaCheck::requireTables(cn, {QStringLiteral("People")}, QStringLiteral("The participants' file ") + commonName);
            } catch (const QvError &e) {
                say(m, e.message() + facilitatorOnly);
                return true;
            }
            db::Recordset rs;
            rs.Open(QStringLiteral("SELECT PID, Name, Keypad, Wave, Participating, Password FROM People LIMIT ?"), cn,
                    {kMostParticipants + 1});
            for (; !rs.EOF_(); rs.MoveNext())
                rows << Row{rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5)};
            rs.Close();
            cn.Close();
        } catch (const QvError &) {
            say(m, QStringLiteral("The participants' file %1 cannot be read; the model is converted for the facilitator only.")
                       .arg(commonName));
            return true;
        }
        if (rows.size() > kMostParticipants) {
            say(m, QStringLiteral("The participants' file %1 lists more than %2 participants, the most a conversion takes.")
                           .arg(commonName)
                           .arg(kMostParticipants) +
                       facilitatorOnly);
            return true;
        }
        // No participants listed: a model of one user.
        if (rows.isEmpty()) return true;

        gProcess().gConvertingOlderModel = true;
        const bool leavesDiffer = QV9cvt::gbLeavesDiffer;
        model.mNextPersonID = 1;
        model.mAdoCn->Execute(QStringLiteral("DELETE FROM People"));
        model.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), {0, QStringLiteral("Facilitator")});
        win.caption(QStringLiteral("Saving for Facilitator"));
        save();
        if (!saved()) return false;
        model.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined) VALUES (?, ?, ?)"),
                              {1, QStringLiteral("Combined"), true});
        model.mJdgChanged = true;
        win.caption(QStringLiteral("Saving for Combined"));
        model.mPID = 1;
        save();
        if (!saved()) return false;

        model.mNextPersonID = 2;
        for (const Row &r : rows) {
            Participant p;
            p.pid = model.mNextPersonID;
            p.number = QStringLiteral("%1").arg(r.number.toLongLong(), 2, 10, QLatin1Char('0'));
            p.name = QV9cvt::fitName(r.name.toString().trimmed(), 50);   // People.PersonName
            const QString clear = r.password.toString().trimmed();
            QString why;
            try {
                model.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Keypad, Wave, Participating, Password) "
                                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                                      {p.pid, p.name, r.keypad, r.wave, r.participating,
                                       clear.isEmpty() ? QString() : Globals::fcnScramblePassword(clear)});
            } catch (const QvError &e) {
                // Without his row there is no one to save for.
                failed << p.name + QStringLiteral(": ") + e.message();
                people << p;
                ++model.mNextPersonID;
                continue;
            }
            model.mPID = float(p.pid);
            win.caption(QStringLiteral("Preprocess for ") + p.name + QStringLiteral("..."));
            const QString own = QDir(dir).filePath(prefix + p.number);
            QFile::remove(own + QStringLiteral(".mdb"));
            if (runConverter(m, program, shownName, own, &why) == RunEnd::Cancelled) return false;
            win.caption(QStringLiteral("Please wait..."));
            model.store().mcNodeinfo.Clear();
            model.store().mcJudgments.Clear();
            model.store().mcAltsData.Clear();
            if (why.isEmpty()) {
                win.caption(QStringLiteral("Convert QV 9.5 File for ") + p.name + QStringLiteral("..."));
                const QString mdb = sideFile(dir, prefix + p.number + QStringLiteral(".mdb"));
                if (mdb.isEmpty()) why = QStringLiteral("the conversion utility did not produce the converted data");
                else {
                    try {
                        QV9cvt::subConvertQV9Tables(model, mdb, p.values);
                        p.converted = true;
                    } catch (const QvError &e) {
                        why = e.message();
                        model.store().mcNodeinfo.Clear();
                        model.store().mcJudgments.Clear();
                    }
                }
            }
            if (!p.converted) failed << (p.name.isEmpty() ? p.number : p.name) + QStringLiteral(": ") + why;
            win.caption(QStringLiteral("Saving for ") + p.name + QStringLiteral("..."));
            model.mJdgChanged = true;
            save();
            if (!saved()) return false;
            win.caption(QStringLiteral("Please wait..."));
            people << p;
            ++model.mNextPersonID;
        }
        QV9cvt::gbLeavesDiffer = leavesDiffer;
        switchTo(0);
        return true;
    }

    // Rating scales and ratings, for the facilitator and every participant.
    bool ratings(const QString &mdb) {
        ModelContext &model = m;
        model.mSynIdeal = -1;
        win.caption(QStringLiteral("Converting Ratings..."));
        QV9cvt::ConvertLLCritToIntensities(m);
        QV9cvt::subConvertQV9Ratings(m, mdb);
        m.windowHooks().subDataToValuesViaFormulas(QString());
        win.caption(QStringLiteral("Save after Converting Ratings"));
        save();
        if (!saved()) return false;
        if (!people.isEmpty()) {
            // The combined participant starts from the facilitator's data.
            win.caption(QStringLiteral("Save for Combined after Converting Ratings"));
            model.mPID = 1;
            model.mAltDataChanged = true;
            model.mAltValuesChanged = true;
            save();
            if (!saved()) return false;
        }
        const bool each = eachParticipant([this](int k, const Participant &p) {
            QV9cvt::subConvertQV9Ratings(m, sideFile(dir, prefix + p.number + QStringLiteral(".mdb")));
            m.windowHooks().subDataToValuesViaFormulas(QString());
            return QStringLiteral("Save for P%1 after Converting Ratings").arg(k);
        });
        win.caption(QStringLiteral("Please wait..."));
        return each;
    }

    // The alternatives as global alternatives, and the direct values as
    // their data, for the facilitator and every participant.
    bool completeHierarchy(const QList<QV9cvt::DirectValue> &values) {
        ModelContext &model = m;
        win.caption(QStringLiteral("Converting to Complete Hierarchy..."));
        if (!win.convertToCompleteHierarchy()) return false;
        win.caption(QStringLiteral("Converting any Hierarchy Data after Converting to Complete Hierarchy"));
        const HierarchyTree &tree = model.hierarchy();
        const QStringList leaves = tree.isEmpty() ? QStringList() : tree.leavesInPreOrder(tree.node(0).key);
        Functions::subConvertQV9HierarchyData(m, values, leaves);
        model.mLLcritFormulasChanged = true;
        win.caption(QStringLiteral("Save for P0 after Converting to Complete Hierarchy"));
        save();
        if (!saved()) return false;
        const bool each = eachParticipant([this, &leaves](int k, const Participant &p) {
            win.caption(QStringLiteral("Convert Hierarchy Data for P%1 after Converting to Complete Hierarchy").arg(k));
            Functions::subConvertQV9HierarchyData(m, p.values, leaves);
            return QStringLiteral("Save for P%1 after Converting to Complete Hierarchy").arg(k);
        });
        win.caption(QStringLiteral("Please wait..."));
        return each;
    }
};

} // namespace

void ConvertQV95::convert(ModelContext &m, WindowSide &win) {
    ModelContext &model = m;
    // Ending after a refusal or a failure: a blank model.
    auto end = [&m, &win] {
        ModelContext &mc = m;
        mc.mAbort = 0;
        gProcess().gConvertingOlderModel = false;
        win.coverOff();
        mc.mAdoCn.reset();
        mc.Initialize();
        mc.mAppFilename.clear();
        mc.mDbSource = 0;
        win.blankWindow();
    };
    const QString source = model.mAppFilename;
    // Declined before anything has changed: the window keeps what it had.
    if (!m.questions().convertOlderModel()) {
        model.mAbort = 0;
        return;
    }
    win.showFirstTab();
    model.Initialize();
    QString folder, file;
    QV9cvt::subSplitPath(source, folder, file);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? file.left(dot) : file;
    const QString prefix = base.left(3);
    const QString target = folder + base + QStringLiteral(".ahp");
    if (QFileInfo::exists(target) &&
        !m.questions().replaceConvertedModel(folder + base + QStringLiteral(".ahp"))) {
        end();
        return;
    }
    const QString named = ConvertQV95::converterProgram();
    const QString program = resolvedProgram(named);
    if (program.isEmpty()) {
        say(m, QStringLiteral("Can not convert file: the convertion utility '%1' is not installed").arg(named));
        end();
        return;
    }

    // The conversion works on copies in a folder of its own, in the
    // session's working folder, which the next start removes when a kill
    // leaves it.
    QString workFolder;
    try {
        workFolder = db::Connection::sessionWorkFolder();
    } catch (const QvError &) {
    }
    QTemporaryDir work(workFolder.isEmpty() ? QDir::tempPath() + QStringLiteral("/quorvane-convert-XXXXXX")
                                            : QDir(workFolder).filePath(QStringLiteral("convert-XXXXXX")));
    if (!work.isValid() || !copySideFiles(folder, file, prefix, work.path())) {
        say(m, QStringLiteral("The file %1 could not be copied for its conversion.").arg(source));
        end();
        return;
    }
    win.caption(QStringLiteral("Preprocess for ") + folder + base + QStringLiteral("..."));
    const QString copy = QDir(work.path()).filePath(file);
    const RunEnd run = runConverter(m, program, named, Globals::fcnShortPathName(copy));
    if (run != RunEnd::Done) {
        end();
        return;
    }
    win.caption(QStringLiteral("Please wait..."));
    const QString mdb = QDir(work.path()).filePath(base + QStringLiteral(".mdb"));
    bool hasTables = false;
    QString refused;
    if (QFileInfo::exists(mdb)) {
        try {
            db::Connection cn(db::Connection::fileConnectionString(mdb));
            cn.Open();
            try {
                SchemaCheck::requireTables(cn, {QStringLiteral("QVrec"), QStringLiteral("Glossary")},
                                           QStringLiteral("The converted data ") + QFileInfo(mdb).fileName());
            } catch (const QvError &e) {
                refused = e.message();
            }
            hasTables = refused.isEmpty() && cn.TableExists(QStringLiteral("QVrec")) && cn.TableExists(QStringLiteral("Glossary"));
            cn.Close();
        } catch (const QvError &) {
            hasTables = false;
        }
    }
    if (!refused.isEmpty()) {
        say(m, refused);
        end();
        return;
    }
    if (!hasTables) {
        say(m, QStringLiteral("The conversion utility did not produce the converted data for %1.").arg(file));
        end();
        return;
    }

    // The hierarchy, node states and judgments.
    if (model.mHierarchyViews) model.mHierarchyViews->setHierarchyVisible(false);
    win.caption(QStringLiteral("Converting QV 9.5 File"));
    QList<QV9cvt::DirectValue> values;
    QV9cvt::gNamesShortened = 0;
    try {
        QV9cvt::subConvertQV9Tables(model, mdb, values);
    } catch (const QvError &e) {
        if (model.mHierarchyViews) model.mHierarchyViews->setHierarchyVisible(true);
        say(m, e.message());
        end();
        return;
    }
    if (model.mHierarchyViews) {
        model.mHierarchyViews->setHierarchyVisible(true);
        model.mHierarchyViews->selectFirst();
    }

    // The new model, built in the work folder.
    const QString built = QDir(work.path()).filePath(base + QStringLiteral(".ahp"));
    model.mDbSource = 1;
    model.mLocation = work.path() + QLatin1Char('/');
    model.mModelName = base + QStringLiteral(".ahp");
    model.mAppFilename = built;
    model.mNextNodeID = 2;
    win.caption(QStringLiteral("Creating New Database"));
    QString newFile = built;
    int err = 0;
    model.CreateNewDB(newFile, err);
    if (model.mAbort || err != 0 || !model.mAdoCn || !model.mAdoCn->isOpen()) {
        end();
        return;
    }
    try {
        model.mAdoCn->Execute(QStringLiteral("DELETE FROM People"));
        model.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), {0, QStringLiteral("Facilitator")});
    } catch (const QvError &e) {
        say(m, e.message());
        end();
        return;
    }
    model.changes().note(ModelChange::Participants);
    model.mJdgChanged = true;
    model.subFileSave();
    if (model.mEditsNotInWorkingCopy) {
        end();
        return;
    }
    win.caption(QStringLiteral("Please wait..."));

    Conversion steps{m, win, program, named, work.path(), base, prefix, {}, {}};
    try {
        steps.importNodeDocuments();
        const QString common = sideFile(work.path(), prefix + QStringLiteral(".cmn"));
        if (base.mid(3, 2) == QLatin1String("00") && !common.isEmpty() && !steps.importParticipants(common)) {
            end();
            return;
        }
        // The participants' passes are over: from here on the structure is
        // the model's own and every save writes it.
        gProcess().gConvertingOlderModel = false;

        if (!sideFile(work.path(), base + QStringLiteral(".wk1")).isEmpty()) {
            if (!steps.ratings(mdb)) {
                end();
                return;
            }
        } else if (!QV9cvt::gbLeavesDiffer) {
            if (!steps.completeHierarchy(values)) {
                end();
                return;
            }
        }
    } catch (const QvError &e) {
        say(m, e.message());
        end();
        return;
    }
    if (!steps.failed.isEmpty())
        say(m, QStringLiteral("These participants could not be converted and have no judgments or data:\n") + ShortList::of(steps.failed));
    if (QV9cvt::gNamesShortened > 0)
        say(m, QStringLiteral("%1 names were longer than the model allows and were shortened.").arg(QV9cvt::gNamesShortened));

    // Into the user's folder in one step, unless that model is open somewhere.
    model.mAdoCn.reset();
    model.subCompactDatabase(built);
    if (win.fileInUse(target)) {
        say(m, QStringLiteral("The model %1 is open and cannot be replaced by the converted model.").arg(target));
        end();
        return;
    }
    const QString beside = ModelFiles::temporaryBeside(target, QStringLiteral("converted"));
    // Named in the session's folder while the model is made beside its
    // target: a later start removes what a run killed meanwhile left there.
    const auto unmark = qScopeGuard([mark = model.fcnMarkCopyBeside(target)] { ModelContext::subRemoveCopyMark(mark); });
    try {
        const auto intent = ModelFiles::holdAgainstWriters(target);
        try {
            ModelFiles::copyBesideTarget(built, beside, target);
        } catch (const QvError &e) {
            throw QvError(QStringLiteral("The converted model could not be written to %1.\n%2").arg(folder, e.message()));
        }
        ModelFiles::replaceFile(beside, target);
    } catch (const QvError &e) {
        ModelFiles::removeQuietly(beside);
        say(m, e.message());
        end();
        return;
    }
    gProcess().gConvertingOlderModel = false;

    // Open it as any model is opened.
    model.Initialize();
    model.mDbSource = 1;
    model.mLocation = folder;
    model.mModelName = base + QStringLiteral(".ahp");
    model.mAppFilename = target;
    model.mAbort = 0;
    win.openConverted();
}
