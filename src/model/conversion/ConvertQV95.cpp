#include "model/conversion/ConvertQV95.h"

#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "hierarchy/restructure/Restructure.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "model/ModelFiles.h"
#include "model/conversion/QV9Ratings.h"
#include "model/conversion/QV9Tables.h"
#include "model/conversion/QV9cvt.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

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

const QString Quorvane = QStringLiteral("Quorvane");

void say(frmMain &m, const QString &text) { Prompt::MsgBox(text, Prompt::vbOKOnly, Quorvane, &m); }

void caption(frmMain &m, const QString &text) {
    if (m.pCover && !m.pCover->isVisible()) m.pCoverOn(true);
    if (m.pCover) m.pCover->setText(text);
    QCoreApplication::processEvents();
}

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

// Runs the converter on file and waits for it, with the time limit and a
// Cancel; a failure has been shown when the result is Failed.
RunEnd runConverter(frmMain &m, const QString &program, const QString &shownName, const QString &file) {
    QProcess p;
    p.setProgram(program);
    p.setArguments({file});
    p.setWorkingDirectory(QFileInfo(file).absolutePath());
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(30000)) {
        say(m, QStringLiteral("The conversion utility '%1' could not be started: %2").arg(shownName, p.errorString()));
        return RunEnd::Failed;
    }
    ConvertQV95::gCancelRequested = false;
    QProgressDialog progress(QStringLiteral("Converting %1...").arg(QFileInfo(file).fileName()), QStringLiteral("Cancel"), 0, 0, &m);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QObject::connect(&progress, &QProgressDialog::canceled, [] { ConvertQV95::cancelRunning(); });
    const qint64 limit = qint64(ConvertQV95::converterSeconds()) * 1000;
    QElapsedTimer clock;
    clock.start();
    QByteArray errors;
    while (p.state() != QProcess::NotRunning) {
        if (ConvertQV95::gCancelRequested || clock.elapsed() > limit) {
            const bool cancelled = ConvertQV95::gCancelRequested;
            p.kill();
            p.waitForFinished(5000);
            ConvertQV95::gCancelRequested = false;
            if (cancelled) return RunEnd::Cancelled;
            say(m, QStringLiteral("The conversion utility '%1' did not finish within %2 seconds and was stopped.")
                       .arg(shownName)
                       .arg(limit / 1000));
            return RunEnd::Failed;
        }
        p.waitForFinished(50);
        errors += p.readAllStandardError();
        p.readAllStandardOutput();
        QCoreApplication::processEvents();
    }
    errors += p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString text = QStringLiteral("The conversion utility '%1' failed (exit code %2).").arg(shownName).arg(p.exitCode());
        const QString why = QString::fromLocal8Bit(errors).trimmed();
        if (!why.isEmpty()) text += QLatin1Char('\n') + why.left(2000);
        say(m, text);
        return RunEnd::Failed;
    }
    return RunEnd::Done;
}

// Copies the file and the side files of the folder that begin with prefix.
bool copySideFiles(const QString &folder, const QString &file, const QString &prefix, const QString &to) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    bool ok = QFile::copy(dir.filePath(file), QDir(to).filePath(file));
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files)) {
        if (fi.fileName() == file || !fi.fileName().startsWith(prefix)) continue;
        ok = QFile::copy(fi.absoluteFilePath(), QDir(to).filePath(fi.fileName())) && ok;
    }
    return ok;
}

} // namespace

void Functions::subConvertQV95Model(frmMain &m) {
    // Ending after a refusal or a failure: a blank model.
    auto end = [&m] {
        m.mAbort = 0;
        gProcess().gConvertingOlderModel = false;
        m.pCoverOn(false);
        m.mAdoCn.reset();
        m.Initialize();
        m.mAppFilename.clear();
        m.mDbSource = 0;
        m.setOptionsForBlankTV();
    };
    const QString source = m.mAppFilename;
    // Declined before anything has changed: the window keeps what it had.
    if (Prompt::MsgBox(QStringLiteral("File will be converted from QV 9.5 format."), Prompt::vbOKCancel, Quorvane, &m) != Prompt::vbOK) {
        m.mAbort = 0;
        return;
    }
    if (m.Tab1 && m.Tab1->CurrTab() != 0) m.Tab1->setCurrTab(0);
    m.Initialize();
    QString folder, file;
    QV9cvt::subSplitPath(source, folder, file);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? file.left(dot) : file;
    const QString prefix = base.left(3);
    const QString target = folder + base + QStringLiteral(".ahp");
    if (QFileInfo::exists(target) &&
        Prompt::MsgBox(folder + base + QStringLiteral(".ahp already exists. Replace?"), Prompt::vbOKCancel, Quorvane, &m) != Prompt::vbOK) {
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

    // The conversion works on copies in a folder of its own.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/quorvane-convert-XXXXXX"));
    if (!work.isValid() || !copySideFiles(folder, file, prefix, work.path())) {
        say(m, QStringLiteral("The file %1 could not be copied for its conversion.").arg(source));
        end();
        return;
    }
    caption(m, QStringLiteral("Preprocess for ") + folder + base + QStringLiteral("..."));
    const QString copy = QDir(work.path()).filePath(file);
    const RunEnd run = runConverter(m, program, named, Globals::fcnShortPathName(copy));
    if (run != RunEnd::Done) {
        end();
        return;
    }
    caption(m, QStringLiteral("Please wait..."));
    const QString mdb = QDir(work.path()).filePath(base + QStringLiteral(".mdb"));
    bool hasTables = false;
    if (QFileInfo::exists(mdb)) {
        try {
            db::Connection cn(db::Connection::fileConnectionString(mdb));
            cn.Open();
            hasTables = cn.TableExists(QStringLiteral("QVrec")) && cn.TableExists(QStringLiteral("Glossary"));
            cn.Close();
        } catch (const QvError &) {
            hasTables = false;
        }
    }
    if (!hasTables) {
        say(m, QStringLiteral("The conversion utility did not produce the converted data for %1.").arg(file));
        end();
        return;
    }

    // The hierarchy, node states and judgments.
    if (m.mtv) m.mtv->setVisible(false);
    caption(m, QStringLiteral("Converting QV 9.5 File"));
    QList<QV9cvt::DirectValue> values;
    try {
        QV9cvt::subConvertQV9Tables(m, mdb, values);
    } catch (const QvError &e) {
        if (m.mtv) m.mtv->setVisible(true);
        say(m, e.message());
        end();
        return;
    }
    if (m.mtv) {
        m.mtv->setVisible(true);
        if (m.mtv->Nodes().Count() > 0) m.mtv->setSelectedItem(m.mtv->Nodes(1));
    }

    // The new model, built in the work folder.
    const QString built = QDir(work.path()).filePath(base + QStringLiteral(".ahp"));
    m.mDbSource = 1;
    m.mLocation = work.path() + QLatin1Char('/');
    m.mModelName = base + QStringLiteral(".ahp");
    m.mAppFilename = built;
    m.mNextNodeID = 2;
    caption(m, QStringLiteral("Creating New Database"));
    QString newFile = built;
    int err = 0;
    m.CreateNewDB(newFile, err);
    if (m.mAbort || err != 0 || !m.mAdoCn || !m.mAdoCn->isOpen()) {
        end();
        return;
    }
    try {
        m.mAdoCn->Execute(QStringLiteral("DELETE FROM People"));
        m.mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), {0, QStringLiteral("Facilitator")});
    } catch (const QvError &e) {
        say(m, e.message());
        end();
        return;
    }
    m.mNotSaved = true;
    m.mJdgChanged = true;
    m.subFileSave();
    if (m.mNotSaved) {
        end();
        return;
    }
    caption(m, QStringLiteral("Please wait..."));

    const bool rated = QFileInfo::exists(QDir(work.path()).filePath(base + QStringLiteral(".wk1")));
    if (rated) {
        m.mSynIdeal = -1;
        caption(m, QStringLiteral("Converting Ratings..."));
        try {
            QV9cvt::ConvertLLCritToIntensities(m);
            QV9cvt::subConvertQV9Ratings(m, mdb);
        } catch (const QvError &e) {
            say(m, e.message());
            end();
            return;
        }
        m.subDataToValuesViaFormulas(QString());
        m.mNotSaved = true;
        caption(m, QStringLiteral("Save after Converting Ratings"));
        m.subFileSave();
        if (m.mNotSaved) {
            end();
            return;
        }
        caption(m, QStringLiteral("Please wait..."));
    } else if (!QV9cvt::gbLeavesDiffer) {
        caption(m, QStringLiteral("Converting to Complete Hierarchy..."));
        if (!Restructure::subConvertToCompleteHierarchy(m)) {
            end();
            return;
        }
        m.mNotSaved = true;
        caption(m, QStringLiteral("Save for P0 after Converting to Complete Hierarchy"));
        m.subFileSave();
        if (m.mNotSaved) {
            end();
            return;
        }
        caption(m, QStringLiteral("Please wait..."));
    }

    // Into the user's folder in one step, unless that model is open somewhere.
    m.mAdoCn.reset();
    m.subCompactDatabase(built);
    if (m.fcnFileInUse(target)) {
        say(m, QStringLiteral("The model %1 is open and cannot be replaced by the converted model.").arg(target));
        end();
        return;
    }
    const QString beside = ModelFiles::temporaryBeside(target, QStringLiteral("converted"));
    try {
        if (!QFile::copy(built, beside)) throw QvError(QStringLiteral("The converted model could not be written to %1.").arg(folder));
        ModelFiles::replaceFile(beside, target);
    } catch (const QvError &e) {
        ModelFiles::removeQuietly(beside);
        say(m, e.message());
        end();
        return;
    }
    gProcess().gConvertingOlderModel = false;

    // Open it as any model is opened.
    m.Initialize();
    m.mDbSource = 1;
    m.mLocation = folder;
    m.mModelName = base + QStringLiteral(".ahp");
    m.mAppFilename = target;
    m.mAbort = 0;
    m.subFileLoad();
    m.pCoverOn(false);
    if (m.tlbMain) {
        const bool ideal = m.mSynIdeal != 0;
        m.mStateWasChangedByUser = false;
        Tabs::setToolState(m, QStringLiteral("ID_ViewModeIdeal"), ideal ? 1 : 0);
        Tabs::setToolState(m, QStringLiteral("ID_ViewModeDistributive"), ideal ? 0 : 1);
        m.mStateWasChangedByUser = true;
    }
}
