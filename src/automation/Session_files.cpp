// The session's file dialogs, its new models made from a list of names, and
// the last-change time of the participant shown.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "common/Globals.h"
#include "shell/WindowParts.h"
#include "model/FileUtils.h"
#include "mainwindow/file/frmWelcome.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelFields.h"

namespace {

const QString kOpenFilter = QStringLiteral("All Files (*.*)|*.*|") + QString::fromLatin1(Prompt::ProductName) +
                            QStringLiteral("(*.ahp, *.ahb)|*.ahp;*.ahb|QV Backup files(*.ahb)|*.ahb|QV 9.5 (*.qv1)|*.qv1|");

} // namespace

QString Session::ModelOpenDialog() {
    // Nobody could pick a file: the host hears "" at once.
    if (fcnUnattended()) return QString();
    auto self = weak_from_this().lock();
    const QString chosen =
        Prompt::GetOpenFileName(QStringLiteral("Open"), ModelFields::location(*model()), FileDialogText::qtFilter(kOpenFilter, 2), widgetOf(mFm));
    if (chosen.isEmpty()) return QString();
    return FileDialogText::repairDrivePath(chosen);
}

QString Session::ModelWelcomeDialog() {
    if (fcnUnattended()) return QString();
    auto self = weak_from_this().lock();
    window().subShowWelcomeDialog();
    if (!model()) return QString();
    return ModelOpenDialog();
}

// The names become children of the selected node in list order; empty names
// after the first are left out. False when nothing could be added.
static bool addChildrenToCurrentNode(frmMain &m, SessionWindow &window, const QStringList &names) {
    ModelContext &model = *modelOf(&m);
    if (names.isEmpty() || !TreeViews::mtv(model)) return false;
    const TreeNode parent = TreeViews::mtv(model)->SelectedItem();
    if (parent.isNull()) return false;
    bool added = false;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0 && names.at(i).isEmpty()) continue;
        TreeNode node;
        window.subAddChild(parent, names.at(i), node);
        added = added || !node.isNull();
    }
    if (added) TreeViews::mtv(model)->setSelectedItem(parent);
    return added;
}

void Session::NewModelFromList(QString &PathFileModelName, const QString &GoalDescription, const QString &AltsOrObjs,
                               const QStringList &cList) {
    auto self = weak_from_this().lock();
    // Prompts of a session that was hidden or a web form before the call stay unanswered.
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (!PathFileModelName.isEmpty()) {
        QString folder, file, base, extension;
        FileUtils::pathFile(PathFileModelName, folder, file);
        Functions::subSplitFileExtension(file, base, extension);
        if (extension.toUpper() != QLatin1String("AHP")) PathFileModelName += QStringLiteral(".ahp");
    }
    ModelFields::newModelFileName(*modelOf(FormMain())) = PathFileModelName;
    ModelFields::newModelGoalDescription(*modelOf(FormMain())) = GoalDescription;
    // A hidden window's new-model command takes the two values instead of asking.
    setInvisible(true);
    window().mnuFileNew_Click();
    if (!model()) return;
    setModelName(ModelFields::appFilename(*model()));
    if (ModelName().isEmpty()) {
        window().mnuFileExit_Click();
        if (model()) setInvisible(false);
        return;
    }
    if (AltsOrObjs == QLatin1String("A")) {
        RedrawDataGrid();
        WindowParts::subViewClusterViewPane(*FormMain());
        widgetOf(mFm)->show();
        window().subViewAlternativeProConPane();
    } else if (AltsOrObjs == QLatin1String("O")) {
        if (!addChildrenToCurrentNode(*FormMain(), window(), cList))
            Prompt::MsgBox(QStringLiteral("Operation failed"), Prompt::vbOKOnly, QString(), widgetOf(mFm));
        WindowParts::subViewClusterViewPane(*FormMain());
    }
    setInvisible(false);
}

QString Session::ModelLastSavedDateTime() { return ModelFields::lastSavedDateTime(*model()); }
