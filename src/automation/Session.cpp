#include "automation/Session.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/EventPump.h"
#include "platform/richtext/RichText.h"

#include "automation/MValidatePointer.h"
#include "automation/SessionHost.h"
#include "automation/SessionSupport.h"
#include "automation/cSessions.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "common/strBas.h"
#include "mainwindow/frmMain.h"
#include "model/FileUtils.h"
#include "model/UnsavedWork.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/HierarchyEdits.h"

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

Session::Session() : Session(sessionHostOverMain()) {}

Session::Session(std::unique_ptr<SessionHost> host) : mHost(std::move(host)) {
    mFm = mHost->window();
    mHost->attach(*this);
    gProcess().gRegBaseKey = QStringLiteral("Software\\Quorvane\\QV version 8");
    mSessionOpened = true;
}

Session::~Session() { mHost->detach(*this); }

frmMain *Session::FormMain() const { return mFm.data(); }

ModelContext *Session::model() const { return mHost->model(); }

SessionWindow &Session::window() const { return mHost->commands(); }

HierarchyCommands &Session::hierarchy() const { return mHost->hierarchy(); }

Session *SessionSupport::sessionOf(const frmMain &window) { return window.mFrmParentSession.data(); }

void Session::SetParentPtr(quintptr address) {
    if (mParentPtr != 0)
        throw QvError(static_cast<int>(0x80000700u), QStringLiteral("Pointer already initialized"));
    mParentPtr = address;
}

// ============================================================================
// ---- model name and connection ----
// ============================================================================

QString Session::ModelName() const { return model() ? m().mAppFilename : QString(); }

void Session::setModelName(const QVariant &value) {
    m().mAppFilename = value.toString();
    GlobalConnectionSetup(m().mAppFilename);
}

void Session::GlobalConnectionSetup(const QString &ModelName) { m().setModelFile(ModelName); }

bool Session::FileExists(const QVariant &fileName) {
    if (fileName.typeId() != QMetaType::QString) return false;
    const QString name = fileName.toString();
    if (name.isEmpty()) return false;
    QFileInfo fi(name);
    return fi.exists() && fi.isFile();
}

QString Session::SessionParent() const { return m().mSessionParent; }
void Session::setSessionParent(const QString &value) { m().mSessionParent = value; }
// Unsaved is what the model file lacks, a command's writes into the working
// copy included: a host that saves only when this says so loses nothing.
// Setting it marks or clears the edits in memory; the writes a save has not
// published yet still count until one does.
bool Session::NotSavedFlag() const { return UnsavedWork::any(m()); }
void Session::setNotSavedFlag(bool value) { m().changes().setUnsavedByHand(value); }

// ============================================================================
// ---- model lifecycle ----
// ============================================================================

void Session::OpenExistingModel(const QString &sessionModelName) {
    // A host handler run by the pumps below may release the session.
    auto self = weak_from_this().lock();
    subShowSplash();
    m().mSessionID = mSessionID;
    m().mPID = float(mModelPID);
    if (!sessionModelName.isEmpty()) m().mAppFilename = sessionModelName;
    mHost->formLoad();
    const QString named = m().mAppFilename;
    // A model the load opened keeps its connection: its working copy holds
    // what the load wrote there (a newcomer's registration, an upgrade's
    // layout), which a connection set up anew would take from the file
    // without it.
    const bool loaded = !named.isEmpty() && m().mDbSource == 1 && m().mAdoCn && m().mAdoCn->isOpen() &&
                        FileUtils::samePath(m().mAdoCn->filePath(), named);
    if (loaded) {
        m().mLocation.clear();
        m().mModelName = named;
    }
    const bool opened = loaded || m().setModelFile(named);
    if (named.isEmpty() || (!opened && FileExists(named))) {
        // No model named, or the load failed: a blank window that offers what
        // can be done without a model.
        m().mAppFilename.clear();
        if (!WebForm() && !Invisible().toBool()) mHost->showWindow(AllModal());
        mHost->initialize();
        mHost->startMain();
    } else if (opened) {
        m().mSessionID = mSessionID;
        mHost->startMain();
        if (!WebForm() && !Invisible().toBool())
            mHost->showWindow(AllModal());
        else if (WebForm())
            mHost->showWindow(true);
    } else {
        setModelName(QString());
    }
    subUnloadSplash();
}

// A host may name a file that is already there: a model in use anywhere is
// never replaced, any other file only after the user's explicit Yes.
bool Session::fcnReplaceExistingFile(const QString &path) {
    if (QFileInfo(path).isDir() || FileUtils::samePath(path, m().mAppFilename) || mHost->fileInUse(path)) {
        Prompt::MsgBox(QStringLiteral("A new model cannot be made in the place of\n") + path +
                           QStringLiteral("\nbecause it is a folder or a model that is open in a session or program."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), mHost->promptParent());
        return false;
    }
    return Prompt::MsgBox(QStringLiteral("The file already exists:\n") + path +
                              QStringLiteral("\n\nReplace it with a new, empty model?"),
                          Prompt::vbYesNo | Prompt::vbExclamation | Prompt::vbDefaultButton2, QStringLiteral("File already exists"),
                          mHost->promptParent()) == Prompt::vbYes;
}

void Session::OpenNewModel(QString &PathFileModelName, const QString &GoalDescription) {
    auto self = weak_from_this().lock();
    mHost->setTag(QString());
    m().mSessionID = mSessionID;
    mHost->formLoad();
    if (!PathFileModelName.isEmpty()) {
        const QString filePart = QFileInfo(PathFileModelName).fileName();
        if (QFileInfo(filePart).suffix().toUpper() != QLatin1String("AHP"))
            PathFileModelName += QStringLiteral(".ahp");
    }
    m().mNewModelFileName = PathFileModelName;
    m().mNewModelGoalDescription = GoalDescription;
    if (PathFileModelName.isEmpty()) {
        // The new-file command asks the user for a name and a goal.
        window().mnuFileNew_Click();
    } else if (QFileInfo::exists(PathFileModelName) &&
               !fcnReplaceExistingFile(PathFileModelName)) {
        // An existing file is replaced only when the user says so; the model stays as it was.
    } else {
        const QString name = PathFileModelName;
        const QFileInfo fi(name);
        m().mAppFilename = name;
        // The connection opens on folder and file name.
        m().mLocation = fi.fileName() == name ? QString() : name.left(name.size() - fi.fileName().size());
        m().mModelName = fi.fileName();
        m().mAppFilename.clear();
        m().mCreatingNewDB = true;
        m().mDbSource = 1;
        QString newFile = name;
        int errCode = 0;
        m().mAbort = 0;
        m().CreateNewDB(newFile, errCode);
        if (errCode != 0 || m().mAbort) {
            if (mHost->coverShown()) mHost->coverOff();
            return;
        }
        m().mAppFilename = name;
        m().DeleteBackupFolder();
        mHost->fileLoad();
        if (!GoalDescription.isEmpty() && GoalDescription != QString(QChar(27))) {
            try {
                EventPump::run();
                const QString goal = QStringLiteral("Goal: ") + GoalDescription;
                TreeControl *tv = mHost->currentTree();
                if (tv && tv->NodeCount() > 0) {
                    TreeNode first = tv->Nodes(1);
                    first.setText(goal);
                    HierarchyEdits::setNodeName(m(), first.Key(), goal);
                } else {
                    HierarchyEdits::setNodeName(m(), QStringLiteral("N1"), goal);
                }
            } catch (...) {
                // The model stays open with the goal as the creator made it.
            }
        }
    }
    m().mOpeningModel = false;
    m().mCreatingNewDB = false;
    setModelName(m().mAppFilename);
    if (ModelName().isEmpty()) {
        window().mnuFileExit_Click();
        return;
    }
    if (!Invisible().toBool()) mHost->show();
}

TreeControl *Session::Treeview() const { return mHost->currentTree(); }

bool Session::ModelExit() {
    // A group assessment window's tree is current: it must close first.
    TreeControl *tv = mHost->currentTree();
    if (tv && !mHost->isMainTree(tv)) {
        Prompt::MsgBox(QStringLiteral("Can't exit until other forms are closed"), Prompt::vbOKOnly, QString(), mHost->promptParent());
        return false;
    }
    const bool invisible = Invisible().toBool();
    const bool remembered = m().mPromptAssumeOK;
    if (invisible) m().mPromptAssumeOK = true;
    window().mnuFileExit_Click();
    m().mPromptAssumeOK = invisible ? remembered : false;
    return true;
}

void Session::Terminate() {
    auto self = weak_from_this().lock();
    window().mnuFileExit_Click();
}

void Session::ModelClose() {
    auto self = weak_from_this().lock();
    m().mPromptAssumeOK = true;
    mHost->fileClose();
    if (model()) m().mPromptAssumeOK = false;
}

void Session::RevertToOriginal() {
    SessionSupport::requireModelWrite(model(), "RevertToOriginal");
    auto self = weak_from_this().lock();
    // The revert's own pointer guard puts back the pointer shown before.
    qint16 revertTo = 1;
    mHost->fileRevert(revertTo);
}

// ============================================================================
// ---- display ----
// ============================================================================

void Session::Show() { mHost->showWindow(false); }
void Session::ShowNonModal() { mHost->showWindow(false); }
void Session::ShowModal() {
    auto self = weak_from_this().lock();
    mHost->showWindow(true);
}
void Session::Hide() { mHost->hide(); }

bool Session::WebForm() const { return m().mWebForm; }
void Session::setWebForm(bool value) { m().mWebForm = value; }
bool Session::AllModal() const { return m().mAllModal; }
void Session::setAllModal(bool value) { m().mAllModal = value; }
QVariant Session::HideSplashScreen() const { return mHost->hideSplashScreen(); }
void Session::setHideSplashScreen(const QVariant &value) { mHost->setHideSplashScreen(value.toBool()); }
QVariant Session::Invisible() const { return m().mbInvisible; }

void Session::setInvisible(const QVariant &value) {
    const bool v = value.toBool();
    m().mbInvisible = v;
    if (ModelName().isEmpty()) return;
    if (v) {
        if (m().mNextNodeID != 0) mHost->hide();
        gProcess().gInvisible = true;
    } else {
        if (m().mNextNodeID != 0 && !mHost->isVisible()) {
            mHost->show();
            mHost->coverOff();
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
    mHost->showSplash();
    QElapsedTimer t;
    t.start();
    // Pump until a full second has passed; a host's handlers may run meanwhile.
    while (t.elapsed() < 1000) {
        QEventLoop loop;
        QTimer::singleShot(int(1000 - t.elapsed()), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void Session::subUnloadSplash() { mHost->unloadSplash(); }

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

void Session::onFrmMainPIDchanged() { mModelPID = int(std::nearbyint(m().mPID)); }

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
    if (!model()) return out;
    for (const AltPrty &p : m().mcAltsPrty) out.Add(p, p.AID + p.WRT);
    return out;
}

void Session::InsertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                      cInfoDocuments &documents) {
    SessionSupport::requireModelWrite(model(), "InsertCollectionOfNodesBelowCurrentNode");
    auto self = weak_from_this().lock();
    mHost->insertCollectionOfNodesBelowCurrentNode(plex, judgments, altPriorities, documents);
}

void Session::InsertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                   cInfoDocuments &documents) {
    SessionSupport::requireModelWrite(model(), "InsertCollectionOfNodesAtCurrentNode");
    auto self = weak_from_this().lock();
    mHost->insertCollectionOfNodesAtCurrentNode(plex, judgments, altPriorities, documents);
}
