// The start-up dialog: a new model by one of two modelling methods, or an
// existing one from the recent models, the sample models or a file dialog. It
// opens nothing while it is up; its closing step (subClosing) hands the choice
// to its host's file commands. Shown with Prompt::ExecDialog under the
// tag "frmWelcome".
#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class ModelContext;

// The folder of the sample models, shared by the dialog and the open
// command's samples source.
namespace Samples {
// The machine-wide setting "SamplesPath" when it names a folder (the dialog
// form first drops one trailing separator), else the program's folder's
// "qvSamples", else its "samples" (where the build puts the sample model);
// empty when none of them exists. Asks nothing.
QString fcnSamplesFolder(bool dialogForm);
// "Could not find qvSamples directory." ... ; true for Yes.
bool fcnAskToFindSamples(QWidget *parent);
// The program's folder; tests may point it elsewhere (empty restores it).
QString programFolder();
void setProgramFolder(const QString &folder);
// The machine-wide "SamplesPath": where the next lookup of the samples stops.
void subSaveSamplesFolder(const QString &folder);
} // namespace Samples

// What the dialog asks of the window it was shown for, each method named
// after the window member it reaches. Over a main window it is
// WelcomeOverWindow (hosts/FileCommandsHostOver.cpp), whose window may go
// while the dialog's choice runs: model() is then null.
class WelcomeHost {
public:
    virtual ~WelcomeHost() = default;
    virtual ModelContext *model() = 0;              // null once the window is gone
    virtual void setMfrmWelcomeLoaded(bool loaded) = 0;
    virtual void setMWelcomeNewDirect(int method) = 0;   // 1 direct, 2 structuring
    // The road of a click on the window's tool key, with its guards and its
    // report of a failure.
    virtual void tlbMain_ToolClick(const QString &key) = 0;
    virtual int fcnSaveAndContinueOrRevert() = 0;
    virtual void subRevertToLastSave() = 0;
    virtual void subFileLoad() = 0;                  // the window's load of mAppFilename
    virtual void setOptionsForBlankTV() = 0;
    virtual void vsElButtonClusterViewPane_Click() = 0;
};

// The file dialogs' texts in the classic form the commands keep in
// frmMain::mFileDialogFilter ("All Files (*.*)|*.*|...").
namespace FileDialogText {
// The classic filter as the platform's file dialog takes it
// ("All Files (*.*);;..."), the entry at 1-based position index first so
// that the dialog starts with it.
QString qtFilter(const QString &classic, int index);
// A typed drive path "C:.\Models\a.ahp" without its "." ("C:\Models\a.ahp");
// any other path as it is.
QString repairDrivePath(const QString &path);
} // namespace FileDialogText

class frmWelcome : public QDialog {
    Q_OBJECT
public:
    explicit frmWelcome(std::unique_ptr<WelcomeHost> host, QWidget *parent = nullptr);
    ~frmWelcome() override;

    enum class ListMode { None, Recent, Samples, Direct, Structuring };
    // What an entry of the list stands for (item data).
    enum EntryKind { Browse = 1, RecentModel = 2, SampleModel = 3, Line = 4 };

    bool mCancelled = false;
    bool mInMethodClick = false;

    // Starts a showing afresh: options, list and mCancelled as on a new load.
    void Form_Load();
    // Acts on the choice once the dialog has closed (accepted false: Esc, the
    // close box or Cancel); the host's mfrmWelcomeLoaded is false afterwards.
    void subClosing(bool accepted);

    ListMode listMode() const { return mListMode; }
    QString samplesFolder() const { return mSamplesFolder; }

    QRadioButton *optNew = nullptr;
    QGroupBox *fraModellingMethod = nullptr;
    QRadioButton *optModellingMethod[3] = {nullptr, nullptr, nullptr};   // 1 direct, 2 structuring
    QRadioButton *optExisting = nullptr;
    QGroupBox *fraOpenExisting = nullptr;
    QRadioButton *optDBSource[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};   // 0 recent, 1 browse, 5 samples
    QListWidget *lvwModels = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void optNew_Click();
    void optModellingMethod_Click(int index);
    void optDBSource_Click(int index);
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void done(int r) override;

private:
    void subFillModelList(ListMode mode);
    void addEntry(const QString &text, int kind, const QVariant &value, bool icon, bool model);
    QListWidgetItem *selectedEntry() const;
    void runCommand(const QString &key);
    void openSample(const QString &file);

    std::unique_ptr<WelcomeHost> mHost;
    ListMode mListMode = ListMode::None;
    QString mSamplesFolder;       // the folder whose models the list shows; empty when none was found
    bool mClosed = false;         // done() has run for this showing
};
