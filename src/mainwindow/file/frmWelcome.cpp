// The start-up dialog and the sample models.
#include "mainwindow/file/frmWelcome.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/Login.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kBrowseEntry = QStringLiteral("Browse existing files...");
const QString kSamplesBaseKey = QStringLiteral("Software\\Quorvane");
const QString kSamplesSection = QStringLiteral("QV version 8");
const QString kSamplesValue = QStringLiteral("SamplesPath");

// Holds the folder set by setProgramFolder; the static is made at the first call, so there is no
// order of start-up to mind. Empty means that no folder was set.
QString &programFolderOverride() {
    static QString folder;
    return folder;
}

bool isFolder(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// A radio button of an option group unselected by the program (the group
// itself never lets the user clear its last selection).
void clearOption(QRadioButton *b) {
    if (!b || !b->isChecked()) return;
    // An auto-exclusive button refuses to be unchecked while it is the checked one of its group,
    // so the rule is lifted for the change and put back at once. Without the last step the next
    // click in the group would leave two buttons checked. setChecked does not emit clicked, so no
    // handler of this dialog runs.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

// A recent model file as the list shows it: its path without the file's
// extension. Only the file name's last "." counts, so folders with dots in
// their names ("Data.2004", "~/.models") are shown whole.
QString recentDisplay(const QString &value) {
    if (value.contains(QLatin1Char('>'))) return value;
    // In "/m/car.ahp" the last slash is at 2 and the dot at 6, which gives "/m/car". In "/m/.ahp"
    // the dot at 3 directly follows the slash, so the name is kept whole. Without a slash the
    // position is -1, and "car.ahp" becomes "car".
    const qsizetype slash = std::max(value.lastIndexOf(QLatin1Char('/')), value.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = value.lastIndexOf(QLatin1Char('.'));
    return dot > slash + 1 ? value.left(dot) : value;
}

} // namespace

// ============================================================================
// ---- the file dialogs' texts ----
// ============================================================================

namespace FileDialogText {

// Rewrites a filter made of description and pattern pairs into Qt's form and puts the entry chosen
// by index, counted from 1, first, where a Qt file dialog starts. "Models (*.ahp)|*.ahp|All
// files|*.*" with index 2 becomes "All files (*.*);;Models (*.ahp)".
QString qtFilter(const QString &classic, int index) {
    const QStringList parts = classic.split(QLatin1Char('|'));
    QStringList entries;
    // Goes by pairs; a last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The text from the first "(" on is cut off, because the patterns are added in brackets
        // again below and would appear twice.
        const QString description = parts[i].section(QLatin1Char('('), 0, 0).trimmed();
        QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() && patterns.isEmpty()) continue;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << description + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    // An index outside the list, such as 0, leaves the order as it is. It counts the entries kept,
    // so a pair skipped as empty above moves the later ones up by one.
    if (index >= 1 && index <= entries.size()) entries.move(index - 1, 0);
    return entries.join(QStringLiteral(";;"));
}

// Removes the dot between a drive and its separator: "C:.\models" becomes "C:\models". "C:.models"
// has no separator after the dot and is returned unchanged, as is any other path.
QString repairDrivePath(const QString &path) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:\\.[\\\\/]"));
    if (drive.match(path).hasMatch()) return path.left(2) + path.mid(3);
    return path;
}

} // namespace FileDialogText

// ============================================================================
// ---- the samples folder ----
// ============================================================================

namespace Samples {

QString programFolder() {
    const QString &o = programFolderOverride();
    return o.isEmpty() ? QCoreApplication::applicationDirPath() : o;
}

// An empty folder takes the override away, and programFolder gives the application's own folder
// again.
void setProgramFolder(const QString &folder) { programFolderOverride() = folder; }

void subSaveSamplesFolder(const QString &folder) {
    Registry::MachineWide machine(kSamplesBaseKey);
    Registry::subSaveSetting(kSamplesSection, kSamplesValue, folder);
}

// Tries the stored folder first, then "qvSamples" and "samples" in the program folder, and returns
// an empty string when none exists. A stored path that is no longer a folder is passed over but
// stays stored.
QString fcnSamplesFolder(bool dialogForm) {
    QString path;
    {
        // The block ends the life of machine right after the read, so the folder checks below run
        // without it.
        Registry::MachineWide machine(kSamplesBaseKey);
        path = Registry::fcnGetSetting(kSamplesSection, kSamplesValue, QString());
    }
    // One closing separator is dropped, so "C:\qv\" becomes "C:\qv"; a path of a single character,
    // such as "/", is left alone.
    if (dialogForm && path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) path.chop(1);
    if (isFolder(path)) return path;
    const QString program = programFolder();
    for (const QString &name : {QStringLiteral("qvSamples"), QStringLiteral("samples")}) {
        const QString candidate = QDir(program).filePath(name);
        if (isFolder(candidate)) return candidate;
    }
    return QString();
}

bool fcnAskToFindSamples(QWidget *parent) {
    return Prompt::MsgBox(QStringLiteral("Could not find qvSamples directory.\nDo you want to find it youself?"),
                          Prompt::vbYesNo | Prompt::vbExclamation, QStringLiteral("Quorvane"), parent) == Prompt::vbYes;
}

} // namespace Samples

// ============================================================================
// ---- the dialog ----
// ============================================================================

frmWelcome::frmWelcome(std::unique_ptr<WelcomeHost> host, QWidget *parent) : QDialog(parent), mHost(std::move(host)) {
    // Builds and connects the widgets; the starting choice, the flags and the list are set by
    // Form_Load, which has to run before the dialog is used.
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    QStyle *st = style();
    const int iconSize = st->pixelMetric(QStyle::PM_SmallIconSize);
    auto iconLabel = [&](QStyle::StandardPixmap which, QWidget *owner) {
        auto *l = new QLabel(owner);
        l->setPixmap(st->standardIcon(which).pixmap(iconSize * 2, iconSize * 2));
        return l;
    };
    auto option = [](const QString &name, const QString &caption, QWidget *owner) {
        auto *b = new QRadioButton(caption, owner);
        b->setObjectName(name);
        return b;
    };
    auto *layout = new QVBoxLayout(this);

    auto *newRow = new QHBoxLayout;
    newRow->addWidget(iconLabel(QStyle::SP_FileIcon, this));
    // Qt keeps radio buttons exclusive among those with the same parent. optNew and optExisting
    // share the dialog, while the methods and the sources each have a group box, so a choice in
    // one set does not clear the others. The click handlers do that through clearOption.
    optNew = option(QStringLiteral("optNew"), QStringLiteral("Create &new model"), this);
    newRow->addWidget(optNew, 1);
    layout->addLayout(newRow);

    fraModellingMethod = new QGroupBox(QStringLiteral("Choose modeling method"), this);
    fraModellingMethod->setObjectName(QStringLiteral("fraModellingMethod"));
    auto *methods = new QVBoxLayout(fraModellingMethod);
    const QStyle::StandardPixmap methodIcons[3] = {QStyle::SP_CustomBase, QStyle::SP_FileDialogDetailedView,
                                                   QStyle::SP_FileDialogContentsView};
    const char *const methodCaptions[3] = {"", "&Direct", "S&tructuring"};
    // Slot 0 of both arrays is a filler, so that i is at once the number of the button, its icon
    // and its caption.
    for (int i = 1; i <= 2; ++i) {
        auto *row = new QHBoxLayout;
        row->addWidget(iconLabel(methodIcons[i], fraModellingMethod));
        optModellingMethod[i] = option(QStringLiteral("optModellingMethod%1").arg(i), QString::fromLatin1(methodCaptions[i]),
                                       fraModellingMethod);
        row->addWidget(optModellingMethod[i], 1);
        methods->addLayout(row);
    }
    layout->addWidget(fraModellingMethod);

    auto *existingRow = new QHBoxLayout;
    existingRow->addWidget(iconLabel(QStyle::SP_DialogOpenButton, this));
    optExisting = option(QStringLiteral("optExisting"), QStringLiteral("Open &existing model"), this);
    existingRow->addWidget(optExisting, 1);
    layout->addLayout(existingRow);

    fraOpenExisting = new QGroupBox(this);
    fraOpenExisting->setObjectName(QStringLiteral("fraOpenExisting"));
    auto *sources = new QHBoxLayout(fraOpenExisting);
    optDBSource[0] = option(QStringLiteral("optDBSource0"), QStringLiteral("&Recent"), fraOpenExisting);
    optDBSource[5] = option(QStringLiteral("optDBSource5"), QStringLiteral("&Samples"), fraOpenExisting);
    optDBSource[1] = option(QStringLiteral("optDBSource1"), QStringLiteral("&Browse"), fraOpenExisting);
    // Sets the order on screen: Recent, Samples, Browse. The indices are those that
    // optDBSource_Click switches on; no button is made here for 2 to 4, so loops over the sources
    // must name 0, 1 and 5 and not count through.
    for (int i : {0, 5, 1}) sources->addWidget(optDBSource[i]);
    layout->addWidget(fraOpenExisting);

    lvwModels = new QListWidget(this);
    lvwModels->setObjectName(QStringLiteral("lvwModels"));
    lvwModels->setIconSize(QSize(iconSize, iconSize));
    lvwModels->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(lvwModels, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWelcome::cmdCancel_Click);
    connect(lvwModels, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        lvwModels->setCurrentItem(item);
        accept();
    });
    // The handlers hang on clicked, which setChecked does not emit. They can therefore check and
    // clear buttons without calling each other, but code that selects an option has to call the
    // handler itself.
    connect(optNew, &QRadioButton::clicked, this, &frmWelcome::optNew_Click);
    for (int i = 1; i <= 2; ++i)
        connect(optModellingMethod[i], &QRadioButton::clicked, this, [this, i] { optModellingMethod_Click(i); });
    for (int i : {0, 1, 5})
        connect(optDBSource[i], &QRadioButton::clicked, this, [this, i] { optDBSource_Click(i); });
    for (QWidget *w : {static_cast<QWidget *>(optNew), static_cast<QWidget *>(optModellingMethod[1]),
                       static_cast<QWidget *>(optModellingMethod[2]), static_cast<QWidget *>(optDBSource[0]),
                       static_cast<QWidget *>(optDBSource[1]), static_cast<QWidget *>(optDBSource[5]),
                       static_cast<QWidget *>(lvwModels)})
        w->installEventFilter(this);

    setFixedSize(Twips::toPixelsX(5415), Twips::toPixelsY(6000));
}

frmWelcome::~frmWelcome() = default;

// Puts the dialog back to its starting state, "Open existing" with the recent models, whatever an
// earlier showing left behind.
void frmWelcome::Form_Load() {
    setWindowTitle(QStringLiteral("Welcome to Quorvane"));
    mCancelled = false;
    mInMethodClick = false;
    // Were this still true from an earlier closing, Enter on a source would fill the list but no
    // longer close the dialog.
    mClosed = false;
    mSamplesFolder.clear();
    setResult(0);
    clearOption(optNew);
    for (int i = 1; i <= 2; ++i) clearOption(optModellingMethod[i]);
    for (int i : {0, 1, 5}) clearOption(optDBSource[i]);
    optExisting->setChecked(true);
    optDBSource[0]->setChecked(true);
    optDBSource_Click(0);
    subFillModelList(ListMode::Recent);
    // Taken back by the guard object in subClosing.
    if (mHost->model()) mHost->setMfrmWelcomeLoaded(true);
}

void frmWelcome::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // The screen's own left and top must be added, or a dialog on a second screen would jump
        // to the first. On a screen 1920 wide that starts at 1920, a window 361 wide goes to 1920
        // + 779 = 2699.
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    // A list that cannot take the focus leaves it where it is.
    lvwModels->setVisible(true);
    lvwModels->setFocus(Qt::OtherFocusReason);
}

void frmWelcome::done(int r) {
    // Set before the dialog ends, so that eventFilter can tell whether a source's click has closed
    // it.
    mClosed = true;
    QDialog::done(r);
}

bool frmWelcome::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent *>(e)->key();
    // Other keys keep their usual meaning, such as the arrows in the list.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, e);
    for (int i : {0, 1, 5}) {
        if (watched != optDBSource[i]) continue;
        // That source's click first; Browse has closed the dialog already.
        optDBSource[i]->setChecked(true);
        optDBSource_Click(i);
        // Browse accepts within its click, and so does Samples when the user agrees to look for
        // the folder; a second accept would finish the dialog twice.
        if (!mClosed) accept();
        return true;
    }
    // The list, the new-model option and the methods close the dialog as OK does.
    accept();
    return true;
}

void frmWelcome::cmdCancel_Click() {
    // subClosing treats a set flag as a cancel even if it is told that the dialog was accepted.
    mCancelled = true;
    reject();
}

void frmWelcome::optNew_Click() {
    // While a method is being chosen the call is ignored, since it would put method 1 in place of
    // the chosen one.
    if (mInMethodClick) return;
    // A new model needs a method, so the first is taken until the user picks another.
    optModellingMethod[1]->setChecked(true);
    optModellingMethod_Click(1);
}

void frmWelcome::optModellingMethod_Click(int index) {
    {
        FlagGuard<bool> inClick(mInMethodClick, true);
        optNew->setChecked(true);
    }
    clearOption(optExisting);
    // The sources sit in another group box, so checking optNew does not clear them.
    for (int i : {0, 1, 5}) clearOption(optDBSource[i]);
    subFillModelList(index == 2 ? ListMode::Structuring : ListMode::Direct);
}

// Makes the source's choice consistent with the other groups, then fills the list or closes the
// dialog. The button itself is expected to be checked already, by the click or by the caller.
void frmWelcome::optDBSource_Click(int index) {
    clearOption(optNew);
    for (int i = 1; i <= 2; ++i) clearOption(optModellingMethod[i]);
    optExisting->setChecked(true);
    switch (index) {
    case 0:
        subFillModelList(ListMode::Recent);
        break;
    case 1:
        accept();   // the closing step shows the file dialog
        break;
    case 5: {
        // The list is hidden while the folder is looked for; subFillModelList shows it again. When
        // no folder is found it stays hidden until another option is chosen.
        lvwModels->setVisible(false);
        const QString folder = Samples::fcnSamplesFolder(true);
        if (!folder.isEmpty()) {
            mSamplesFolder = folder;
            subFillModelList(ListMode::Samples);
        } else {
            mSamplesFolder.clear();
            // With Yes the dialog closes, and subClosing, finding no samples folder, runs the
            // samples command. With No the dialog stays open.
            if (Samples::fcnAskToFindSamples(this)) accept();
        }
        break;
    }
    default:
        break;
    }
}

// Adds a row that carries what subClosing needs to act on it: its kind, and a value that is the
// stored number for a recent model and the full file name for a sample. Made with the list as
// parent, the item is added to it and owned by it.
void frmWelcome::addEntry(const QString &text, int kind, const QVariant &value, bool icon, bool model) {
    auto *item = new QListWidgetItem(text, lvwModels);
    item->setData(Qt::UserRole, kind);
    item->setData(Qt::UserRole + 1, value);
    if (icon) item->setIcon(style()->standardIcon(model ? QStyle::SP_FileIcon : QStyle::SP_DirOpenIcon));
}

void frmWelcome::subFillModelList(ListMode mode) {
    lvwModels->clear();
    // Kept in step with the rows, because subClosing trusts an entry's kind only together with the
    // mode it belongs to.
    mListMode = mode;
    switch (mode) {
    case ListMode::Recent:
        addEntry(kBrowseEntry, Browse, QVariant(), true, false);
        for (int n = 1; n <= 6; ++n) {
            const QString v = Registry::fcnGetSetting(QStringLiteral("Recent"), QStringLiteral("MRUFile%1").arg(n), QString());
            // The row keeps the stored number n, not its place in the list. With entries 1 and 3
            // stored, the third row, after the browse entry, carries 3 and later runs
            // ID_FileMRU_3.
            if (!v.isEmpty()) addEntry(recentDisplay(v), RecentModel, n, true, true);
        }
        break;
    case ListMode::Samples: {
        addEntry(kBrowseEntry, Browse, QVariant(), true, false);
        const QStringList files = QDir(mSamplesFolder).entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        for (const QString &f : files) {
            // Case does not matter, so "Car.AHP" is listed too; it is shown as "Car", while the
            // row keeps the name as it is on disk for opening.
            if (!f.endsWith(QLatin1String(".ahp"), Qt::CaseInsensitive)) continue;
            addEntry(f.left(f.lastIndexOf(QLatin1Char('.'))), SampleModel, f, true, true);
        }
        break;
    }
    case ListMode::Direct:
        // A line of information and not a choice: subClosing goes by the option buttons for a new
        // model and does not look at the list.
        addEntry(QStringLiteral("Starts new model in Model View pane"), Line, QVariant(), false, false);
        break;
    case ListMode::Structuring:
        addEntry(QStringLiteral("Starts new model in Affinity Diagramming pane"), Line, QVariant(), false, false);
        break;
    case ListMode::None:
        break;
    }
    lvwModels->setVisible(true);
    lvwModels->setEnabled(true);
    if (mode == ListMode::Recent || mode == ListMode::Samples) lvwModels->setFocus(Qt::OtherFocusReason);
}

// Without a selection the first row counts, which in the recent and sample lists is the browse
// entry, so a plain OK leads to a file dialog. Null comes back for an empty list.
QListWidgetItem *frmWelcome::selectedEntry() const {
    const QList<QListWidgetItem *> sel = lvwModels->selectedItems();
    if (!sel.isEmpty()) return sel.first();
    return lvwModels->count() > 0 ? lvwModels->item(0) : nullptr;
}

// The file commands run the road of a click on their tool, with its guards and
// its report of a failure.
void frmWelcome::runCommand(const QString &key) {
    if (mHost->model()) mHost->tlbMain_ToolClick(key);
}

void frmWelcome::openSample(const QString &file) {
    if (!mHost->model()) return;
    // A model still open is left as every command leaves one.
    const int answer = mHost->fcnSaveAndContinueOrRevert();
    // On 2 the open model stays and no sample is loaded; on 7 the last saved state is put back
    // first; any other answer goes straight on to the sample.
    if (answer == 2) return;
    if (answer == 7) mHost->subRevertToLastSave();
    // Asked for again, because the steps above can end with the model gone; a pointer taken before
    // them could be stale.
    ModelContext *m = mHost->model();
    if (!m) return;
    ModelContext &model = *m;
    QString folder = QDir::fromNativeSeparators(mSamplesFolder);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    // The closing slashes were stripped so that exactly one is added here: on Windows
    // "C:\qv\samples\" gives "C:/qv/samples/". The full name below is joined from location and
    // name, so both must be set before it.
    model.mLocation = folder + QLatin1Char('/');
    model.mModelName = file;
    model.mDbSource = 1;
    model.mAppFilename = model.mLocation + model.mModelName;
    model.DeleteBackupFolder();
    Login::forgetRole(model);
    mHost->subFileLoad();
}

// Carries out the choice after the dialog has ended. The model is tested again after each step
// that can run other code, since a command or a pending event may take it away.
void frmWelcome::subClosing(bool accepted) {
    if (!mHost->model()) return;
    struct Unloaded {
        WelcomeHost &host;
        // Runs on every return below, so no branch has to clear the flag itself; it is skipped
        // when the model is gone by then.
        ~Unloaded() {
            if (host.model()) host.setMfrmWelcomeLoaded(false);
        }
    } unloaded{*mHost};

    if (!accepted || mCancelled) {
        mHost->setOptionsForBlankTV();
        return;
    }
    hide();
    // Lets the hiding take effect on screen before a command opens a dialog of its own.
    Guards::DoEvents(mHost->model()->mCallFromDoEvents);
    if (!mHost->model()) return;

    // Tested before the sources; the click handlers keep a checked optNew and a checked source
    // from occurring together.
    if (optNew->isChecked()) {
        if (optModellingMethod[1]->isChecked()) {
            // Set before the command, so that the value is there while the new model is being
            // made.
            mHost->setMWelcomeNewDirect(1);
            runCommand(QStringLiteral("ID_FileNew"));
        } else if (optModellingMethod[2]->isChecked()) {
            mHost->setMWelcomeNewDirect(2);
            gProcess().gEnableStructuring = true;
            runCommand(QStringLiteral("ID_FileNew"));
            ModelContext *m = mHost->model();
            if (!m) return;
            // An abandoned model leaves mAbort set; it is cleared here so that it does not carry
            // over to a later command, and the structuring pane is not opened.
            if (m->mAbort) m->mAbort = 0;   // the new model was abandoned
            else mHost->vsElButtonClusterViewPane_Click();
        }
        return;
    }

    const QListWidgetItem *entry = selectedEntry();
    const int kind = entry ? entry->data(Qt::UserRole).toInt() : 0;
    if (optDBSource[0]->isChecked()) {
        // A recent entry opens the recent model it was read from, also when
        // the stored list has a gap before it.
        if (mListMode == ListMode::Recent && kind == RecentModel)
            runCommand(QStringLiteral("ID_FileMRU_%1").arg(entry->data(Qt::UserRole + 1).toInt()));
        else
            runCommand(QStringLiteral("ID_FileOpen"));
    } else if (optDBSource[1]->isChecked()) {
        runCommand(QStringLiteral("ID_FileOpen"));
    } else if (optDBSource[5]->isChecked()) {
        // Without a samples folder, or on the browse entry, the samples file
        // dialog lets the user look for one.
        if (mListMode == ListMode::Samples && kind == SampleModel && !mSamplesFolder.isEmpty())
            Guards::Quietly("frmWelcome", [&] { openSample(entry->data(Qt::UserRole + 1).toString()); });
        else
            runCommand(QStringLiteral("ID_HelpSampleModels"));
    }
}
