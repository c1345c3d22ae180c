// Start-up of a main window: the preparation that every opening runs
// (subFormLoad) and the rest of the start-up (main).
#include "mainwindow/frmMain.h"

#include "common/Options.h"
#include "common/ProcessState.h"
#include "mainwindow/frmSplash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

bool fcnIsExistingFile(const QString &path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

// The first comma-separated item of the process's command line (the program's
// own name left out), without surrounding blanks and quotes.
QString fcnCommandLineModel() {
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    const QString line = args.join(QLatin1Char(' '));
    QString first = line.section(QLatin1Char(','), 0, 0).trimmed();
    if (first.size() >= 2 && first.startsWith(QLatin1Char('"')) && first.endsWith(QLatin1Char('"')))
        first = first.mid(1, first.size() - 2);
    return first;
}

} // namespace

// ============================================================================
// ---- window lifecycle: start-up ----
// ============================================================================

void frmMain::subFormLoad() {
    Form_Load();
    gProcess().gRegBaseKey = QStringLiteral("Software\\Quorvane\\QV version 8");
    try {
        Options::subReadProgramOptions(*this);
    } catch (...) {
        // Settings that cannot be read keep their defaults.
    }
    Initialize();
    if (fcnIsExistingFile(mAppFilename)) {
        // The connection is described by the file named, whatever was set before.
        if (mDbSource != 1 || mLocation + mModelName != mAppFilename) {
            mDbSource = 1;
            mLocation.clear();
            mModelName = mAppFilename;
            mAdoCn.reset();
        }
        subFileLoad();
    } else {
        mAppFilename.clear();
        mLocation.clear();
        mModelName.clear();
    }
}

void frmMain::main() {
    // The model path: the one given, else the first item of the command line,
    // else "startup.ahp" in the current folder when it exists.
    QString path = mAppFilename;
    if (path.isEmpty()) path = fcnCommandLineModel();
    if (path.isEmpty()) {
        const QString startup = QDir::current().filePath(QStringLiteral("startup.ahp"));
        if (fcnIsExistingFile(startup)) path = startup;
    }
    if (mFrmSplash) {
        mFrmSplash->hide();
        mFrmSplash->deleteLater();
        mFrmSplash = nullptr;
    }
    if (mWebForm) {
        // A web form opens its model here; the name stays only when the load keeps it.
        if (mAppFilename != path) {
            mAppFilename = path;
            mDbSource = 1;
            mLocation.clear();
            mModelName = path;
            mAdoCn.reset();
        }
        if (!mAppFilename.isEmpty()) subFileLoad();
        return;
    }
    pCoverOn(false);
}
