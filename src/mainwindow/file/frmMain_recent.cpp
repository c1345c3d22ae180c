// The recent models of the File menu: six entries in the menu, the newest
// four kept in the settings store. Entry n lives in the tool "ID_FileMRU_n":
// its tag holds the model's name as the window names it, its caption is
// "&n " and the name, and it is shown only while it holds a model.
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/file/frmWelcome.h"
#include "external/ServerDialogs.h"
#include "model/Login.h"
#include "model/ModelFiles.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/modCheckers.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "mainwindow/hosts/RevertingHostOver.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

namespace {

constexpr int kMenuEntries = 6;
constexpr int kStoredEntries = 4;

QString mruKey(int n) { return QStringLiteral("ID_FileMRU_%1").arg(n); }

Tool mruTool(frmMain &w, int n) {
    if (!w.tlbMain || !w.tlbMain->ToolExists(mruKey(n))) return Tool();
    return w.tlbMain->Tools(mruKey(n));
}

// Entry n shows text (the caption doubles any "&" so that it is shown, not taken as a key).
void showEntry(Tool &t, int n, const QString &text) {
    t.setTag(text);
    t.setCaption(QStringLiteral("&%1 ").arg(n) + modCheckers::fcnDoubleAmpersands(text));
    t.setVisible(true);
}

void clearEntry(Tool &t) {
    t.setVisible(false);
    t.setTag(QString());
    t.setCaption(QString());
}

bool sameEntry(const QString &a, const QString &b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

} // namespace

void frmMain::LoadRecentFiles() {
    // The stored entries as they are, gaps included, until the next rebuild.
    for (int n = 1; n <= kStoredEntries; ++n) {
        const QString path = Registry::fcnGetSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile%1").arg(n), QString());
        if (path.isEmpty()) continue;
        Tool t = mruTool(*this, n);
        if (t.isNull()) continue;
        showEntry(t, n, path);
    }
}

void frmMain::UpdateFileList(const QString &infile) {
    QStringList list;
    int found = -1;
    for (int n = 1; n <= kMenuEntries; ++n) {
        Tool t = mruTool(*this, n);
        if (t.isNull()) continue;
        const QString entry = t.Tag().toString();
        if (!entry.isEmpty() && list.size() < kMenuEntries) {
            if (found < 0 && sameEntry(entry, infile)) found = int(list.size());
            list << entry;
        }
        clearEntry(t);
    }
    if (found >= 0) {
        list.move(found, 0);
    } else {
        list.prepend(infile);
        if (list.size() > kMenuEntries) list.removeLast();
    }
    AddToFileMenu(list, int(list.size()));
}

void frmMain::AddToFileMenu(const QStringList &fileList, int numFile) {
    int shown = 0;
    for (int j = 1; j <= kMenuEntries; ++j) {
        Tool t = mruTool(*this, j);
        if (t.isNull()) continue;
        t.setVisible(false);
        t.setTag(QString());
        if (j > numFile || j > fileList.size()) {
            t.setCaption(QString());
            continue;
        }
        const QString entry = fileList.at(j - 1).trimmed();
        // A database model's name cannot be tested as a file and stays.
        if (!entry.isEmpty() && (FileExists(entry) || entry.contains(QLatin1Char('>')))) {
            ++shown;
            Tool to = mruTool(*this, shown);
            showEntry(to, shown, entry);
        } else {
            t.setCaption(QString());
        }
    }
}

void frmMain::SaveRecentFiles() {
    // Each write of the store is synced to disk, which an open waits for:
    // an entry that already holds its text is left as it is (reopening the
    // newest model writes nothing).
    const QString section = QStringLiteral("Recent");
    for (int n = 1; n <= kStoredEntries; ++n) {
        Tool t = mruTool(*this, n);
        const QString text = !t.isNull() && t.Visible() ? t.Tag().toString() : QString();
        const QString key = QStringLiteral("MRUFile%1").arg(n);
        if (Registry::fcnGetSetting(section, key, QString()) == text) continue;
        Registry::subSaveSetting(section, key, text);
    }
}

void frmMain::mnuFileMRU_Click(int n) {
    Tool t = mruTool(*this, n);
    const QString entry = t.isNull() ? QString() : t.Tag().toString();
    if (entry.isEmpty()) return;

    QStringList fields = entry.split(QLatin1Char('>'));
    for (QString &f : fields) f = f.trimmed();
    // A file whose own name holds ">" is still a file.
    if (fields.size() == 2 && !entry.contains(QLatin1String("//")) && !QFileInfo(entry.trimmed()).isFile()) {
        // A server model: the open dialog, filled in; the password is asked again.
        ServerDialogs::presetNextOpen(fields.value(0), fields.value(1));
        mnuFileOpen_Click(3);
        return;
    }
    if (fields.size() >= 2 && !QFileInfo(entry.trimmed()).isFile()) {
        // Web models come with the web route; nothing changes here.
        const char *what = fields.size() == 3 ? "Web SQL Server" : entry.contains(QLatin1String("//")) ? "Web" : "SQL Server";
        Prompt::MsgBox(QString::fromLatin1(what) + QStringLiteral(" models are not available in this version of Quorvane."),
                       Prompt::vbOKOnly | Prompt::vbInformation, QString(), this);
        return;
    }

    mOpeningModel = true;
    const int r = fcnSaveAndContinueOrRevert(false);
    if (r == 2) {
        mOpeningModel = false;
        return;
    }
    if (r == 7) RevertingOver::subRevertToLastSave(*this);

    mLocation.clear();
    mSQLSERVER.clear();
    mModelName.clear();
    pathFile(fields.size() == 1 ? fields.value(0) : entry.trimmed(), mLocation, mModelName);
    mDbSource = 1;
    setmAppFilename();
    DeleteBackupFolder();
    mAbort = 0;
    Login::forgetRole(*this);
    ModelLoadingOver::subFileLoad(*this);

    const bool panes = mtv && mtv->NodeCount() > 0 && gProcess().gEnableStructuring;
    for (QToolButton *b : {vsElButtonTreeViewPane, vsElButtonClusterViewPane, vsElButtonProConPane, vsElButtonAltsDocPane,
                           vsElButtonAllProsConsPane})
        if (b) b->setVisible(panes);

    if (mAbort || mAppFilename.isEmpty() || !mAdoCn || !mAdoCn->isOpen()) {
        // The load has said why; the window is blank, with the tools of a blank model.
        mAppFilename.clear();
        mnuFileClose_Click();
        setOptionsForBlankTV();
        mAbort = 0;
    }
    mOpeningModel = false;
    if (Tab1 && Tab1->CurrTab() != 0) Tab1->setCurrTab(0);
    if (mtv && mtv->isVisible()) mtv->setFocus();
}

// ============================================================================
// ---- the main window's side of the welcome dialog (file/frmWelcome.h) ----
// ============================================================================

void WelcomeWindow::setMfrmWelcomeLoaded(frmMain &m, bool loaded) { m.mfrmWelcomeLoaded = loaded; }
void WelcomeWindow::setMWelcomeNewDirect(frmMain &m, int method) { m.mWelcomeNewDirect = method; }
int WelcomeWindow::fcnSaveAndContinueOrRevert(frmMain &m) { return m.fcnSaveAndContinueOrRevert(); }
void WelcomeWindow::subRevertToLastSave(frmMain &m) { RevertingOver::subRevertToLastSave(m); }
void WelcomeWindow::vsElButtonClusterViewPane_Click(frmMain &m) { m.vsElButtonClusterViewPane_Click(); }

void frmMain::subShowWelcomeDialog() {
    auto *dlg = qobject_cast<frmWelcome *>(mfrmWelcome.data());
    if (!dlg) {
        dlg = new frmWelcome(this);
        mfrmWelcome = dlg;
    }
    dlg->mParentFrmMain = this;
    dlg->Form_Load();
    const int result = Prompt::ExecDialog(*dlg, QStringLiteral("frmWelcome"));
    dlg->hide();
    dlg->subClosing(result == QDialog::Accepted);
}

void frmMain::subSetSamplesFilter(const QString &kind) {
    if (kind != QLatin1String("SAMPLES")) return;
    mFileDialogFilter = QStringLiteral("All Files (*.*)|*.*|") + QString::fromLatin1(Prompt::ProductName) +
                        QStringLiteral("(*.ahp, *.ahb)|*.ahp;*.ahb|QV Backup files(*.ahb)|*.ahb|QV 9.5 (*.qv1)|*.qv1|");
}

void frmMain::getSampleFileName(bool &ok) {
    QString folder = Samples::fcnSamplesFolder(false);
    if (folder.isEmpty()) {
        if (!Samples::fcnAskToFindSamples(this)) {
            ok = false;
            return;
        }
        folder = Samples::programFolder();
    }
    const QString filter = mFileDialogFilter.isEmpty()
                               ? QStringLiteral("All Files (*.*)|*.*|Quorvane(*.ahp, *.ahb)|*.ahp;*.ahb|")
                               : mFileDialogFilter;
    const QString chosen =
        Prompt::GetOpenFileName(QStringLiteral("Open"), QDir(folder).path() + QLatin1Char('/'), FileDialogText::qtFilter(filter, 2), this);
    // The folder the dialog started in is where the next lookup stops.
    Samples::subSaveSamplesFolder(folder);
    if (chosen.isEmpty()) {
        ok = false;
        return;
    }
    const QString repaired = FileDialogText::repairDrivePath(chosen);
    mAppFilename.clear();
    mModelName = repaired;
    ModelFiles::splitPath(repaired, mLocation, mModelName);
}
