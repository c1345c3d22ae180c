#include "automation/Session.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/EventPump.h"
#include "platform/richtext/RichText.h"

#include "automation/MValidatePointer.h"
#include "automation/SessionSupport.h"
#include "automation/cSessions.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/strBas.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/frmSplash.h"
#include "model/FileUtils.h"
#include "model/UnsavedWork.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/HierarchyEdits.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/StartingUpHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QTextDocument>
#include <QTimer>
#include <cmath>

// ============================================================================
// ---- construction and identity ----
// ============================================================================

Session::Session() {
    mFm = new frmMain();
    mFm->mFrmParentSession = this;
    mWindow = sessionWindow(*mFm);
    // The window's events reach the session synchronously, in the order raised.
    connect(mFm, &frmMain::frmMainEvent, this, &Session::onFrmMainEvent, Qt::DirectConnection);
    connect(mFm, &frmMain::frmMainPIDchanged, this, &Session::onFrmMainPIDchanged, Qt::DirectConnection);
    connect(mFm, &frmMain::frmMainActiveSessionChanged, this, &Session::onFrmMainActiveSessionChanged,
            Qt::DirectConnection);
    connect(mFm, &frmMain::frmMainSessionModelChanged, this, &Session::onFrmMainSessionModelChanged,
            Qt::DirectConnection);
    connect(mFm, &frmMain::frmMainCurrentNodeChanged, this, &Session::onFrmMainCurrentNodeChanged,
            Qt::DirectConnection);
    connect(mFm, &frmMain::frmMainActiveSessionClosed, this, &Session::onFrmMainActiveSessionClosed,
            Qt::DirectConnection);
    connect(mFm, &frmMain::frmMainTVDragDropFromAnotherSession, this,
            &Session::onFrmMainTVDragDropFromAnotherSession, Qt::DirectConnection);
    mFm->Form_Load();   // hidden; now the current main window
    gProcess().gRegBaseKey = QStringLiteral("Software\\Quorvane\\QV version 8");
    mSessionOpened = true;
}

Session::~Session() {
    if (!mFm) return;
    subUnloadSplash();
    mFm->disconnect(this);
    mFm->hide();
    // No module may reach a window whose session has ended.
    if (gProcess().gfrmMain == mFm) gProcess().gfrmMain = nullptr;
    // The session may end inside one of its window's own event handlers (a
    // host ending it from an event): the window goes once control is back in
    // the event loop.
    mFm->deleteLater();
}

frmMain *Session::FormMain() const { return mFm.data(); }

ModelContext *Session::model() const { return mFm ? &mFm->model() : nullptr; }

Session *SessionSupport::sessionOf(const frmMain &window) { return window.mFrmParentSession.data(); }

void Session::SetParentPtr(quintptr address) {
    if (mParentPtr != 0)
        throw QvError(static_cast<int>(0x80000700u), QStringLiteral("Pointer already initialized"));
    mParentPtr = address;
}

// ============================================================================
// ---- model name and connection ----
// ============================================================================

QString Session::ModelName() const { return mFm ? mFm->model().mAppFilename : QString(); }

void Session::setModelName(const QVariant &value) {
    mFm->model().mAppFilename = value.toString();
    GlobalConnectionSetup(mFm->model().mAppFilename);
}

void Session::GlobalConnectionSetup(const QString &ModelName) { mFm->model().setModelFile(ModelName); }

bool Session::FileExists(const QVariant &fileName) {
    if (fileName.typeId() != QMetaType::QString) return false;
    const QString name = fileName.toString();
    if (name.isEmpty()) return false;
    QFileInfo fi(name);
    return fi.exists() && fi.isFile();
}

QString Session::SessionParent() const { return mFm->model().mSessionParent; }
void Session::setSessionParent(const QString &value) { mFm->model().mSessionParent = value; }
// Unsaved is what the model file lacks, a command's writes into the working
// copy included: a host that saves only when this says so loses nothing.
// Setting it marks or clears the edits in memory; the writes a save has not
// published yet still count until one does.
bool Session::NotSavedFlag() const { return UnsavedWork::any(mFm->model()); }
void Session::setNotSavedFlag(bool value) { mFm->model().changes().setUnsavedByHand(value); }

// ============================================================================
// ---- model lifecycle ----
// ============================================================================

void Session::OpenExistingModel(const QString &sessionModelName) {
    // A host handler run by the pumps below may release the session.
    auto self = weak_from_this().lock();
    subShowSplash();
    mFm->model().mSessionID = mSessionID;
    mFm->model().mPID = float(mModelPID);
    if (!sessionModelName.isEmpty()) mFm->model().mAppFilename = sessionModelName;
    StartingUpOver::subFormLoad(*mFm);
    const QString named = mFm->model().mAppFilename;
    // A model the load opened keeps its connection: its working copy holds
    // what the load wrote there (a newcomer's registration, an upgrade's
    // layout), which a connection set up anew would take from the file
    // without it.
    const bool loaded = !named.isEmpty() && mFm->model().mDbSource == 1 && mFm->model().mAdoCn && mFm->model().mAdoCn->isOpen() &&
                        FileUtils::samePath(mFm->model().mAdoCn->filePath(), named);
    if (loaded) {
        mFm->model().mLocation.clear();
        mFm->model().mModelName = named;
    }
    const bool opened = loaded || mFm->model().setModelFile(named);
    if (named.isEmpty() || (!opened && FileExists(named))) {
        // No model named, or the load failed: a blank window that offers what
        // can be done without a model.
        mFm->model().mAppFilename.clear();
        if (!WebForm() && !Invisible().toBool()) mFm->subShowWindow(AllModal());
        ModelLoadingOver::Initialize(*mFm);
        StartingUpOver::main(*mFm);
    } else if (opened) {
        mFm->model().mSessionID = mSessionID;
        StartingUpOver::main(*mFm);
        if (!WebForm() && !Invisible().toBool())
            mFm->subShowWindow(AllModal());
        else if (WebForm())
            mFm->subShowWindow(true);
    } else {
        setModelName(QString());
    }
    subUnloadSplash();
}

// A host may name a file that is already there: a model in use anywhere is
// never replaced, any other file only after the user's explicit Yes.
bool Session::fcnReplaceExistingFile(const QString &path) {
    if (QFileInfo(path).isDir() || FileUtils::samePath(path, mFm->model().mAppFilename) || FileCommandsOver::fcnFileInUse(*mFm, path)) {
        Prompt::MsgBox(QStringLiteral("A new model cannot be made in the place of\n") + path +
                           QStringLiteral("\nbecause it is a folder or a model that is open in a session or program."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), mFm);
        return false;
    }
    return Prompt::MsgBox(QStringLiteral("The file already exists:\n") + path +
                              QStringLiteral("\n\nReplace it with a new, empty model?"),
                          Prompt::vbYesNo | Prompt::vbExclamation | Prompt::vbDefaultButton2, QStringLiteral("File already exists"),
                          mFm) == Prompt::vbYes;
}

void Session::OpenNewModel(QString &PathFileModelName, const QString &GoalDescription) {
    auto self = weak_from_this().lock();
    mFm->setProperty("Tag", QString());
    mFm->model().mSessionID = mSessionID;
    StartingUpOver::subFormLoad(*mFm);
    if (!PathFileModelName.isEmpty()) {
        const QString filePart = QFileInfo(PathFileModelName).fileName();
        if (QFileInfo(filePart).suffix().toUpper() != QLatin1String("AHP"))
            PathFileModelName += QStringLiteral(".ahp");
    }
    mFm->model().mNewModelFileName = PathFileModelName;
    mFm->model().mNewModelGoalDescription = GoalDescription;
    if (PathFileModelName.isEmpty()) {
        // The new-file command asks the user for a name and a goal.
        FileCommandsOver::mnuFileNew_Click(*mFm);
    } else if (QFileInfo::exists(PathFileModelName) &&
               !fcnReplaceExistingFile(PathFileModelName)) {
        // An existing file is replaced only when the user says so; the model stays as it was.
    } else {
        const QString name = PathFileModelName;
        const QFileInfo fi(name);
        mFm->model().mAppFilename = name;
        // The connection opens on folder and file name.
        mFm->model().mLocation = fi.fileName() == name ? QString() : name.left(name.size() - fi.fileName().size());
        mFm->model().mModelName = fi.fileName();
        mFm->model().mAppFilename.clear();
        mFm->model().mCreatingNewDB = true;
        mFm->model().mDbSource = 1;
        QString newFile = name;
        int errCode = 0;
        mFm->model().mAbort = 0;
        mFm->model().CreateNewDB(newFile, errCode);
        if (errCode != 0 || mFm->model().mAbort) {
            if (mFm->pCover && mFm->pCover->isVisible()) mFm->pCoverOn(false);
            return;
        }
        mFm->model().mAppFilename = name;
        mFm->model().DeleteBackupFolder();
        ModelLoadingOver::subFileLoad(*mFm);
        if (!GoalDescription.isEmpty() && GoalDescription != QString(QChar(27))) {
            try {
                EventPump::run();
                const QString goal = QStringLiteral("Goal: ") + GoalDescription;
                TreeControl *tv = mFm->mtv;
                if (tv && tv->NodeCount() > 0) {
                    TreeNode first = tv->Nodes(1);
                    first.setText(goal);
                    HierarchyEdits::setNodeName(mFm->model(), first.Key(), goal);
                } else {
                    HierarchyEdits::setNodeName(mFm->model(), QStringLiteral("N1"), goal);
                }
            } catch (...) {
                // The model stays open with the goal as the creator made it.
            }
        }
    }
    mFm->model().mOpeningModel = false;
    mFm->model().mCreatingNewDB = false;
    setModelName(mFm->model().mAppFilename);
    if (ModelName().isEmpty()) {
        mFm->mnuFileExit_Click();
        return;
    }
    if (!Invisible().toBool()) mFm->show();
}

TreeControl *Session::Treeview() const { return mFm->mtv; }

bool Session::ModelExit() {
    // A group assessment window's tree is current: it must close first.
    TreeControl *tv = mFm->mtv;
    if (tv && tv != mFm->TV1 && tv != mFm->TV2) {
        Prompt::MsgBox(QStringLiteral("Can't exit until other forms are closed"), Prompt::vbOKOnly, QString(), mFm);
        return false;
    }
    const bool invisible = Invisible().toBool();
    const bool remembered = mFm->model().mPromptAssumeOK;
    if (invisible) mFm->model().mPromptAssumeOK = true;
    mFm->mnuFileExit_Click();
    mFm->model().mPromptAssumeOK = invisible ? remembered : false;
    return true;
}

void Session::Terminate() {
    auto self = weak_from_this().lock();
    mFm->mnuFileExit_Click();
}

void Session::ModelClose() {
    auto self = weak_from_this().lock();
    mFm->model().mPromptAssumeOK = true;
    FileCommandsOver::mnuFileClose_Click(*mFm);
    if (mFm) mFm->model().mPromptAssumeOK = false;
}

void Session::RevertToOriginal() {
    SessionSupport::requireModelWrite(FormMain(), "RevertToOriginal");
    auto self = weak_from_this().lock();
    // The revert's own pointer guard puts back the pointer shown before.
    qint16 revertTo = 1;
    RevertingOver::subDoFileRevert(*mFm, revertTo);
}

// ============================================================================
// ---- display ----
// ============================================================================

void Session::Show() { mFm->subShowWindow(false); }
void Session::ShowNonModal() { mFm->subShowWindow(false); }
void Session::ShowModal() {
    auto self = weak_from_this().lock();
    mFm->subShowWindow(true);
}
void Session::Hide() { mFm->hide(); }

bool Session::WebForm() const { return mFm->model().mWebForm; }
void Session::setWebForm(bool value) { mFm->model().mWebForm = value; }
bool Session::AllModal() const { return mFm->model().mAllModal; }
void Session::setAllModal(bool value) { mFm->model().mAllModal = value; }
QVariant Session::HideSplashScreen() const { return mFm->mbHideSplashScreen; }
void Session::setHideSplashScreen(const QVariant &value) { mFm->mbHideSplashScreen = value.toBool(); }
QVariant Session::Invisible() const { return mFm->model().mbInvisible; }

void Session::setInvisible(const QVariant &value) {
    const bool v = value.toBool();
    mFm->model().mbInvisible = v;
    if (ModelName().isEmpty()) return;
    if (v) {
        if (mFm->model().mNextNodeID != 0) mFm->hide();
        gProcess().gInvisible = true;
    } else {
        if (mFm->model().mNextNodeID != 0 && !mFm->isVisible()) {
            mFm->show();
            mFm->pCoverOn(false);
        }
        gProcess().gInvisible = false;
    }
    // The sensitivity windows hide and show with the main window.
    SensitivityMakeAllInvisible(v);
}

void Session::subShowSplash() {
    if (AllModal() || WebForm() || HideSplashScreen().toBool() || Invisible().toBool() ||
        gProcess().gInvisible)
        return;
    auto self = weak_from_this().lock();
    if (!mFm->mFrmSplash) mFm->mFrmSplash = new frmSplash();
    mFm->mFrmSplash->show();
    QElapsedTimer t;
    t.start();
    // Pump until a full second has passed; a host's handlers may run meanwhile.
    while (t.elapsed() < 1000) {
        QEventLoop loop;
        QTimer::singleShot(int(1000 - t.elapsed()), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void Session::subUnloadSplash() {
    if (!mFm || !mFm->mFrmSplash) return;
    mFm->mFrmSplash->hide();
    mFm->mFrmSplash->deleteLater();
    mFm->mFrmSplash = nullptr;
}

// ============================================================================
// ---- event relay ----
// ============================================================================

void Session::ActiveSessionChanged() { subNotifyParent(ev_SessionChanged); }

void Session::subNotifyParent(int index, const QVariant &argument) {
    if (mParentPtr == 0 || MValidatePointer::IsValidPointer(mParentPtr) == -1) return;
    auto *raw = reinterpret_cast<cSessions *>(mParentPtr);
    // A counted reference for the one call, where the host shares the collection.
    std::shared_ptr<cSessions> parent = raw->weak_from_this().lock();
    raw->RaiseSessionEvent(index, mSessionID, reinterpret_cast<quintptr>(this), argument);
}

void Session::onFrmMainEvent(const QVariant &value) {
    auto self = weak_from_this().lock();
    mEventObject = value;
    subNotifyParent(ev_SessionEvent);
    emit SessionEvent();
}

void Session::onFrmMainPIDchanged() { mModelPID = int(std::nearbyint(mFm->model().mPID)); }

void Session::onFrmMainActiveSessionChanged() {
    auto self = weak_from_this().lock();
    subNotifyParent(ev_SessionChanged);
}

void Session::onFrmMainSessionModelChanged(int) {
    auto self = weak_from_this().lock();
    subNotifyParent(ev_SessionModelChanged);
}

void Session::onFrmMainCurrentNodeChanged(const QVariant &node) {
    auto self = weak_from_this().lock();
    subNotifyParent(ev_CurrentNodeChanged, node);
    emit CurrentNodeChanged(node);
}

void Session::onFrmMainActiveSessionClosed() {
    auto self = weak_from_this().lock();
    emit ActiveSessionClosed();
}

void Session::onFrmMainTVDragDropFromAnotherSession(TreeControl *Source, TreeControl *Destination,
                                                    const QString &CopyOrReplace) {
    Q_UNUSED(Destination);
    auto self = weak_from_this().lock();
    // The source session's current node becomes the node the drag started at.
    const TreeNode dragged = TreeDragManager::instance().SourceNode();
    if (Source && !dragged.isNull() && dragged.tree() == Source && dragged.Exists()) Source->setSelectedItem(dragged);
    subNotifyParent(ev_SessionTVDragDropFromAnotherSession, CopyOrReplace);
}

// ============================================================================
// ---- plexes between sessions ----
// ============================================================================

cAltPriorities Session::ModelAltPriorities() const {
    cAltPriorities out;
    if (!mFm) return out;
    for (const AltPrty &p : mFm->model().mcAltsPrty) out.Add(p, p.AID + p.WRT);
    return out;
}

void Session::InsertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                      cInfoDocuments &documents) {
    SessionSupport::requireModelWrite(FormMain(), "InsertCollectionOfNodesBelowCurrentNode");
    auto self = weak_from_this().lock();
    mFm->hierarchyCommands().QvcInsertCollectionOfNodesBelowCurrentNode(plex, judgments, altPriorities, documents);
}

void Session::InsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                   cInfoDocuments &documents) {
    SessionSupport::requireModelWrite(FormMain(), "InsertCollectionOfNodesAtCurrentNode");
    auto self = weak_from_this().lock();
    mFm->hierarchyCommands().QvcInsertCollectionOfNodesAtCurrentNode(plex, judgments, altPriorities, documents);
}
