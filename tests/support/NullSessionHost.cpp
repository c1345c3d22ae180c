/*
 * Drives a session over a loaded model with no main window. The host turns the session's requests
 * into calls on the loaded model's own file, tree and hierarchy commands, and ModelSession joins
 * the two and opens a file through them with the login prompt answered by a script. sessionSample
 * supplies such a file as a fresh copy.
 */
#include "NullSessionHost.h"
#include "NullHostParts.h"
#include "QvTest.h"

#include "assessment/AssessmentCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "model/ModelContext.h"
#include "platform/prompt.h"

namespace QvTest {

ModelContext *NullSessionHost::model() { return &mLoaded.model; }
QString NullSessionHost::selectedKey() { return NullHostParts::shownKey(mLoaded.model); }
void NullSessionHost::showWindow(bool modal) {
    // Throws before mShown is set, so a refused modal show does not count as shown.
    if (modal) NullHostParts::missing("the main window shown modally");
    mShown = true;
}

void NullSessionHost::formLoad() { mLoaded.subFormLoad(); }
void NullSessionHost::initialize() { mLoaded.Initialize(); }
void NullSessionHost::startMain() { mLoaded.main(); }
void NullSessionHost::fileLoad() { mLoaded.subFileLoad(); }
void NullSessionHost::fileClose() { mLoaded.files.commands.mnuFileClose_Click(); }
bool NullSessionHost::fileInUse(const QString &path) { return mLoaded.files.commands.fcnFileInUse(path); }
void NullSessionHost::fileRevert(qint16 &revertTo) { mLoaded.files.reverting.subDoFileRevert(revertTo); }

TreeControl *NullSessionHost::currentTree() { return mLoaded.mtv(); }
// Compares addresses, so a different control showing the same model is not the main tree.
bool NullSessionHost::isMainTree(const TreeControl *tree) { return tree == mLoaded.mtv(); }
void NullSessionHost::insertCollectionOfNodesBelowCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                              cInfoDocuments &documents) {
    mLoaded.hierarchy().QvcInsertCollectionOfNodesBelowCurrentNode(plex, judgments, altPriorities, documents);
}
void NullSessionHost::insertCollectionOfNodesAtCurrentNode(cNodes &plex, cJudgments &judgments, cAltPriorities &altPriorities,
                                                           cInfoDocuments &documents) {
    mLoaded.hierarchy().QvcInsertCollectionOfNodesAtCurrentNode(plex, judgments, altPriorities, documents);
}

QString sessionSample(const QString &name) {
    // Built once, on the first call, and reused; tests get copies, so their changes do not reach
    // the master.
    static const QString master = buildSampleModel(tempPath(QStringLiteral("session-master/Sample.ahp")));
    return freshCopy(master, name);
}

ModelSession::ModelSession() : mSession(std::make_shared<Session>(std::make_unique<NullSessionHost>(loaded))) {}
// Lets go of the session in the destructor's body, while loaded, which the host refers to, is
// still alive whatever the order of the members.
ModelSession::~ModelSession() { mSession.reset(); }

void ModelSession::open(const QString &path) {
    // The earlier responder is kept and put back at the end, so the script answers prompts during
    // this open and no later ones.
    const auto before = Prompt::responder();
    auto login = std::make_shared<Prompt::ScriptedResponder>();
    login->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    Prompt::setResponder(login);
    mSession->setHideSplashScreen(true);
    // Must precede the open, as the path reaches it in no other way.
    mSession->setModelName(path);
    mSession->OpenExistingModel(QString());
    Prompt::setResponder(before);
}

} // namespace QvTest
