// The recent models of the File menu: six entries in the menu, the newest
// four kept in the settings store. Entry n lives in the tool "ID_FileMRU_n":
// its tag holds the model's name as the window names it, its caption is
// "&n " and the name, and it is shown only while it holds a model.
#include "mainwindow/file/FileCommands.h"
#include "mainwindow/file/frmWelcome.h"
#include "external/ServerDialogs.h"
#include "model/FileUtils.h"
#include "model/Login.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/modCheckers.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kMenuEntries = 6;
constexpr int kStoredEntries = 4;

QString mruKey(int n) { return QStringLiteral("ID_FileMRU_%1").arg(n); }

Tool mruTool(FileCommandsHost &w, int n) {
    ToolbarControl *tools = w.tlbMain();
    if (!tools || !tools->ToolExists(mruKey(n))) return Tool();
    return tools->Tools(mruKey(n));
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

void FileCommands::LoadRecentFiles() {
    // The stored entries as they are, gaps included, until the next rebuild.
    for (int n = 1; n <= kStoredEntries; ++n) {
        const QString path = Registry::fcnGetSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile%1").arg(n), QString());
        if (path.isEmpty()) continue;
        Tool t = mruTool(w, n);
        if (t.isNull()) continue;
        showEntry(t, n, path);
    }
}

void FileCommands::UpdateFileList(const QString &infile) {
    QStringList list;
    int found = -1;
    for (int n = 1; n <= kMenuEntries; ++n) {
        Tool t = mruTool(w, n);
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

void FileCommands::AddToFileMenu(const QStringList &fileList, int numFile) {
    int shown = 0;
    for (int j = 1; j <= kMenuEntries; ++j) {
        Tool t = mruTool(w, j);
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
            Tool to = mruTool(w, shown);
            showEntry(to, shown, entry);
        } else {
            t.setCaption(QString());
        }
    }
}

void FileCommands::SaveRecentFiles() {
    // Each write of the store is synced to disk, which an open waits for:
    // an entry that already holds its text is left as it is (reopening the
    // newest model writes nothing).
    const QString section = QStringLiteral("Recent");
    for (int n = 1; n <= kStoredEntries; ++n) {
        Tool t = mruTool(w, n);
        const QString text = !t.isNull() && t.Visible() ? t.Tag().toString() : QString();
        const QString key = QStringLiteral("MRUFile%1").arg(n);
        if (Registry::fcnGetSetting(section, key, QString()) == text) continue;
        Registry::subSaveSetting(section, key, text);
    }
}

void FileCommands::mnuFileMRU_Click(int n) {
    Tool t = mruTool(w, n);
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
                       Prompt::vbOKOnly | Prompt::vbInformation, QString(), w.promptParent());
        return;
    }

    m.mOpeningModel = true;
    const int r = w.fcnSaveAndContinueOrRevert(false);
    if (r == 2) {
        m.mOpeningModel = false;
        return;
    }
    if (r == 7) w.subRevertToLastSave();

    m.mLocation.clear();
    m.mSQLSERVER.clear();
    m.mModelName.clear();
    FileUtils::pathFile(fields.size() == 1 ? fields.value(0) : entry.trimmed(), m.mLocation, m.mModelName);
    m.mDbSource = 1;
    m.setmAppFilename();
    m.DeleteBackupFolder();
    m.mAbort = 0;
    Login::forgetRole(m);
    w.subFileLoad();

    TreeControl *tree = w.mtv();
    w.vsElButtonPanesVisible(tree && tree->NodeCount() > 0 && gProcess().gEnableStructuring);

    if (m.mAbort || m.mAppFilename.isEmpty() || !m.mAdoCn || !m.mAdoCn->isOpen()) {
        // The load has said why; the window is blank, with the tools of a blank model.
        m.mAppFilename.clear();
        mnuFileClose_Click();
        w.setOptionsForBlankTV();
        m.mAbort = 0;
    }
    m.mOpeningModel = false;
    TabStrip *tabs = w.Tab1();
    if (tabs && tabs->CurrTab() != 0) tabs->setCurrTab(0);
    tree = w.mtv();
    if (tree && tree->isVisible()) tree->setFocus();
}

void FileCommands::subShowWelcomeDialog() {
    frmWelcome &dlg = w.mfrmWelcome();
    dlg.Form_Load();
    const int result = Prompt::ExecDialog(dlg, QStringLiteral("frmWelcome"));
    dlg.hide();
    dlg.subClosing(result == QDialog::Accepted);
}

void FileCommands::subSetSamplesFilter(const QString &kind) {
    if (kind != QLatin1String("SAMPLES")) return;
    w.mFileDialogFilter() = QStringLiteral("All Files (*.*)|*.*|") + QString::fromLatin1(Prompt::ProductName) +
                        QStringLiteral("(*.ahp, *.ahb)|*.ahp;*.ahb|QV Backup files(*.ahb)|*.ahb|QV 9.5 (*.qv1)|*.qv1|");
}

void FileCommands::getSampleFileName(bool &ok) {
    QString folder = Samples::fcnSamplesFolder(false);
    if (folder.isEmpty()) {
        if (!Samples::fcnAskToFindSamples(w.promptParent())) {
            ok = false;
            return;
        }
        folder = Samples::programFolder();
    }
    const QString filter = w.mFileDialogFilter().isEmpty()
                               ? QStringLiteral("All Files (*.*)|*.*|Quorvane(*.ahp, *.ahb)|*.ahp;*.ahb|")
                               : w.mFileDialogFilter();
    const QString chosen =
        Prompt::GetOpenFileName(QStringLiteral("Open"), QDir(folder).path() + QLatin1Char('/'), FileDialogText::qtFilter(filter, 2), w.promptParent());
    // The folder the dialog started in is where the next lookup stops.
    Samples::subSaveSamplesFolder(folder);
    if (chosen.isEmpty()) {
        ok = false;
        return;
    }
    const QString repaired = FileDialogText::repairDrivePath(chosen);
    m.mAppFilename.clear();
    m.mModelName = repaired;
    ModelFiles::splitPath(repaired, m.mLocation, m.mModelName);
}
